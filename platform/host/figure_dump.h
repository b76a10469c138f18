// A figure as plain text, one entity a line in drawing order, so that a test can compare what was
// drawn with a dump a person has reviewed. Nothing in it depends on the run or the machine: no
// addresses, no times, no folders; numbers are rounded to 0.01 mm (0.01 degree for angles).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/host/figure.h"

namespace qmp {

// The dump's text. Lines starting with '#' describe the figure (its file name without the folder,
// the layers switched off, where the overlay begins); every other line is one entity:
//   KIND "LAYER" tag=T colour=C type=L width=W GEOMETRY...
// LAYER is the layer's name in UTF-8, or "L" and its number when it has none (as in the DXF file).
// `overlay` (may be null) is the transient drawing, dumped after the stored entities.
std::string dump_text(const Figure& figure, const std::vector<Entity>* overlay,
                      const std::map<int32_t, LayerState>& layers);

// Writes dump_text to `path`; false with a reason when the file cannot be written.
bool write_dump(const Figure& figure, const std::vector<Entity>* overlay, const std::map<int32_t, LayerState>& layers,
                const std::string& path, std::string& error);

}  // namespace qmp
