// The raft regions of the host model drawn for the host: as outlines on the plan (a region lower than
// the region it lies in a second time, dashed) or as solids at their levels in the 3-D model, with
// the regions inside a region as its holes. The convention of components/drawing_items.h.
#pragma once
#include <cstdint>

namespace qm {

// Items are the raft regions, then the pits after them.
void DRW_RAFT(const int32_t& n);
void ERASE_RAFT(const int32_t& n);

// A solid of a polygon with holes from (xa, ya, za) to (xb, yb, zb). x and y count from 0: the
// outline is points 1 to start[0] - 1, hole h points start[h - 1] to start[h] - 1. Each ring's side
// walls are drawn, then both faces; code div 10 = 2 leaves out the face at za, 1 the face at zb;
// code mod 10 is the host's style.
void BAR3D_C(const int32_t& nholes, const int32_t* start, const float* x, const float* y, const float& xa,
             const float& ya, const float& za, const float& xb, const float& yb, const float& zb, const int32_t& flag,
             const int32_t& code);

}  // namespace qm
