// The host's text styles and reinforcement layers as the module keeps them, the pen of a named host
// layer, and the host's drawing kind. Read at the start of every slab and again after the user has
// changed the host's settings.
#pragma once
#include <cstdint>

#include "platform/host/host_utility.h"

namespace qm {

// The 12 reinforcement layers' host names (UTF-8), in the order of CREINPARA's layer records.
extern const char* const kBarLayerNames[12];

// Dimension settings, text sizes and the 12 layer records of CREINPARA from the host.
void ReadDimTextLayerInfo();

// Sets the host pen to the layer's number, line type, width and colour, tag 0. `layer_name` is a
// NUL-terminated GBK text.
void SetLayerPen(const char* layer_name);

// The pen SetLayerPen sets for what the host answered about a layer: the width truncated, 0 as 1.
struct LayerPen {
  int32_t layer, line_type, width, colour, tag;
};
LayerPen layer_pen_of(const qmp::HostLayerInfo& info);

// The host's drawing kind, in `kind` and as the result.
int32_t GetDrawingKind(int32_t& kind);

}  // namespace qm
