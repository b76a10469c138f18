// The laid bars in the host's 3-D view: every bar that the page and the display filters let through
// built as a round solid at its height, with its bent ends and the hook or stub at each tip, each bar
// layer and direction on a 3-D layer of its own; and the small point and matrix routines of the view.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// A point of the model, mm; z is the level.
struct Point3f {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The laid bars into the model being built (after the net, before the view is switched open): each
// row of the store in order, copied into the working bar record, which is left holding the last one.
void draw_bars_3d();

// The end chain of the working bar record's end END (1 the start end, 2 the far end) for the bar
// direction ANG (radians): N := its segment count (a stored 0 is read as 1 and written back; a
// damaged count is walked as at most 3), SIGN := the stored angle of its second segment (hundredths
// of a degree), PTS(1..N) := the running sums of its segments from the bar end, each segment rising
// by its elevation angle (the stored angles negated at the start end, which runs backwards).
void GET_REINEND_COOR3D(const float& ang, const int32_t& end, int32_t& n, int32_t& sign, Point3f* pts);

// Cuts every piece of the polyline P(1..N) whose largest coordinate difference D is over 5000 into
// floor(D / 5000 + 1) equal parts, in place: N grows, and P with it when it has no room.
void DIVIDE_BAR_SEGMENT(std::vector<Point3f>& p, int32_t& n);

// The polygon section of radius R with N corners, the first at angle ROT (radians): X, Y(1) the
// centre, (2..N+1) the corners, (N+2) the first corner again. With N below 3 the lists stay as they
// are.
void DIVIDE_CIRCLETOPOLY(const float& r, const float& rot, const int32_t& n, float* x, float* y);

// The 180-degree hook at the tip (X, Y, Z): a half circle of diameter S (the drawing scale) rising
// from the tip (SIDE 1) or falling (-1) and bulging towards -DIR along the bar, then a tail of S/2
// back towards +DIR; tilted by TILT about the bar's cross axis, then turned by TURN (degrees) about
// the vertical. N := 6 points into OUT, the tip first.
void DRAW_I_RE3D(const int32_t& dir, const float& x, const float& y, const float& z, const float& tilt,
                 const float& turn, const int32_t& side, int32_t& n, Point3f* out);

// The 45-degree stub at the tip: 0.707 S towards +DIR and as much up (SIDE 1) or down, turned as the
// hook. N := 2 points into OUT, the tip first.
void DRAW_II_RE3D(const int32_t& dir, const float& x, const float& y, const float& z, const float& tilt,
                  const float& turn, const int32_t& side, int32_t& n, Point3f* out);

// Turns (X, Y, Z) in place by the 3 x 3 matrix M stored by columns (M11, M21, M31, M12, ...):
// X' = M11 X + M21 Y + M31 Z, Y' = M12 X + M22 Y + M32 Z, Z' = M13 X + M23 Y + M33 Z.
void GET_MATRIX_COOR(const float* m, float& x, float& y, float& z);

// M := the turn by ANG (radians) about AXIS (1 x, 2 y, any other z) as GET_MATRIX_COOR applies it.
void CHANGE_MATRIX(const int32_t& axis, const float& ang, float* m);

// OUT(k) := IN(k) + (DX, DY, DZ) for k = 1 to N.
void PARALLELISM_MOVE(const float& dx, const float& dy, const float& dz, const Point3f* in, Point3f* out,
                      const int32_t& n);

}  // namespace qm
