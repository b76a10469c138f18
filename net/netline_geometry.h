// The true geometry of a net line: its two ends, or for an arc its centre, radius and end angles,
// with the line's offset applied while the layout state's offset switch is on; the direction class
// of a bar angle; the points of an end shape of the working bar record. Nearly every routine of the
// net and of the bars reads lines and bar ends through this one place (it lives with the net so that
// the net's own routines can reach it).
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

// What GET_NETLINE_REALCOOR gives for line l, in one value (all zero for a line outside the store).
struct NetLineGeometry {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  bool arc() const { return r >= kStraightBelowRadius; }
};
NetLineGeometry netline_geometry(int32_t l);

// DIR := 1 (an X bar) when ANGLE (degrees) lies strictly between -44.99 and 45.01, 134.99 and 225.01,
// or 314.99 and 405.01; else 2 (a Y bar).
void GET_REIN_DIRECTION(const float& angle, int32_t& dir);

// The points of one end shape of the working bar record, relative to the bar's end point: END 1 the
// start end (base direction ANGLE + pi, in radians), 2 the far end (ANGLE); -1 and -2 the same with
// the segment angles mirrored. N := the segment count (a stored 0 is written back as 1; at most
// three are walked), SECOND := the second segment's angle, X(k), Y(k) the running sums of the
// segments from (0, 0).
void GET_REINEND_COOR(const float& angle, const int32_t& end, int32_t& n, int32_t& second, float* x, float* y);

}  // namespace qm
