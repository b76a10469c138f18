// The true geometry of a net line: its two ends, or for an arc its centre, radius and end angles,
// with the line's offset applied while the layout state's offset switch is on. Nearly every routine
// of the net and of the bars reads lines through this one place.
#pragma once
#include <cstdint>

namespace qm {

// A line whose radius (the stored tenths times 0.1) is below this is straight.
inline constexpr float kStraightBelowRadius = 10.0f;

// Line l = 0 (or a number outside the store) returns with every result untouched. A straight line
// gives its ends, R = A1 = A2 = 0 and leaves XC, YC alone; an arc its centre node, radius, angles in
// degrees and the ends on it.
void GET_NETLINE_REALCOOR(const int32_t& l, float& x1, float& y1, float& x2, float& y2, float& r, float& xc,
                          float& yc, float& a1, float& a2);

}  // namespace qm
