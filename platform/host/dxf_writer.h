// Figures saved as DXF files: a small writer of release 12 with the GBK code page (ANSI_936), so the
// module's texts and layer names go into the file as the bytes they are.
#pragma once
#include <map>
#include <string>

#include "platform/host/figure.h"

namespace qmp {

// Writes the figure's entities (lines, arcs, circles, texts, polylines, point marks; dimensions as
// their line and text, hatches as closed polylines, 3-D lines and faces with their levels) and a
// LAYER table of the layers used. A layer without a name is called "L" and its number. Returns false
// with a reason when the file cannot be written.
bool write_dxf(const Figure& figure, const std::map<int32_t, LayerState>& layers, const std::string& path,
               std::string& error);

// The layer's name as files show it: its own (GBK), or "L" and its number when it has none.
std::string layer_label(int32_t layer, const std::map<int32_t, LayerState>& layers);

// The DXF text of a figure, as write_dxf writes it.
std::string dxf_text(const Figure& figure, const std::map<int32_t, LayerState>& layers);

// Writes TEXT as the whole file PATH, byte for byte, as the figure files (DXF and dumps) are written.
// Returns false with a reason when the file cannot be opened or written.
bool write_text_file(const std::string& path, const std::string& text, std::string& error);

}  // namespace qmp
