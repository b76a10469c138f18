// Pictures of a figure: PNG, SVG or PDF drawn with cairo, in the layers' colours on a white sheet,
// Chinese texts through a CJK font, what is switched off left out. Used by the host's export verb
// and by tests that look at what the module drew.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/host/figure.h"

namespace qmp {

// The picture's format follows the file's extension (.png, .svg, .pdf, any case). `overlay` is the
// transient drawing on top of the figure (may be null). The drawing is fitted into a sheet about
// `width_px` wide; with a `window` the picture shows that part of the world alone (no margin),
// what lies outside cut off. Returns false with a reason when the file cannot be made or the host
// was built without cairo.
bool render_figure(const Figure& figure, const std::vector<Entity>* overlay,
                   const std::map<int32_t, LayerState>& layers, const std::string& path, std::string& error,
                   int width_px = 1600, const WorldWindow* window = nullptr);

}  // namespace qmp
