// Picking model elements by cursor: the pile cap whose top step holds a point, and the linear
// component of a type whose grid segment (straight or arc) passes under it.
#pragma once
#include <cstdint>

namespace qm {

// The first node (in node order) whose cap's first step contains the point; 0 when none.
void GETDJBYCURSOR(const float& x, const float& y, int32_t& node);

// The first component of `type`, among its first `count`, whose grid segment passes within the
// host's snap aperture of the point; 0 when none.
void GETHZCOMPONETBYCURSOR(const int32_t& type, const float& x, const float& y, int32_t& index,
                           const int32_t& count);

// 1 when the point lies within `tolerance` of the segment from node a to node b, or, with a centre
// node, of the arc about it from a counter-clockwise to b; else 0. A point at the arc's centre lies
// on the arc only when the arc's radius is below the tolerance.
int32_t IFLAGP_IN_GRID(const float& x, const float& y, const int32_t& a, const int32_t& b, const int32_t& centre,
                       const float& tolerance);

}  // namespace qm
