// Plane geometry in the slab's drawing plane: distances, straight lines in the three-kind line form,
// their crossings and perpendiculars, arcs through two points, and lines against circles and arcs.
// Net editing, bar layout, bar drawing, sections and net forming all build on these, so tolerances,
// tie rules and degenerate answers are kept exactly; everything is computed in 4-byte reals.
#pragma once
#include <cstdint>

namespace qm {

// Line form (kind, slope, intercept): kind 1 horizontal y = intercept; kind 2 vertical x = intercept;
// kind 3 y = slope * x + intercept. The slope of a kind-1 or kind-2 line is a placeholder no routine
// reads. Arcs are centre, radius and angles in degrees running counter-clockwise from a1 to a2 >= a1
// (a2 may pass 360). Point lists are 1-based lists addressed at element 1 (x[0] is x(1)).

void TWOPOINTDISTANCE(const float& x1, const float& y1, const float& x2, const float& y2, float& d);
// TWOPOINTDISTANCE as a value.
float point_distance(float x1, float y1, float x2, float y2);

// The host's direction of P1 to P2 in degrees, 0 to below 360 counter-clockwise from the x axis: the
// direction these routines and their callers measure by.
float host_direction(float x1, float y1, float x2, float y2);

// The line through (x, y) in direction `angle` (radians): within 0.01 rad of 0 it is horizontal,
// within 0.01 of plus or minus pi/2 vertical (slope 2.0e9), otherwise kind 3.
void POINT_ALF_LINE(const float& x, const float& y, const float& angle, int32_t& kind, float& slope,
                    float& intercept);

// The line through P1 and P2, moved by `offset` to the left of the direction P1 to P2. Ends less than
// 2 mm apart in x make it exactly vertical through x1 (slope 2.0e10), less than 2 mm apart in y exactly
// horizontal through y1; a direction strictly between 89 and 91 degrees (mod 180) is vertical too.
void PXLINE(const float& x1, const float& y1, const float& x2, const float& y2, const float& offset,
            int32_t& kind, float& slope, float& intercept);

// The perpendicular through (x, y) to a line of the given kind and slope (its intercept is not
// needed): a kind-2 result has slope 0.0, a kind-1 result slope 1.0e10.
void CZLINE(const float& x, const float& y, const int32_t& kind, const float& slope, int32_t& kind2,
            float& slope2, float& intercept2);

void POINT_YK(const float& x, const float& y, const int32_t& kind, const float& slope, float& intercept);

// Crossing of two lines: flag 1 and the point, or flag 0 with x and y untouched for parallel lines
// (kind-3 slopes compared exactly). A kind-3 line of slope exactly 0 is taken as the horizontal it is.
void SOLVECOO(float& x, float& y, const int32_t& kind1, const float& slope1, const float& intercept1,
              const int32_t& kind2, const float& slope2, const float& intercept2, int32_t& flag);

// Foot (fx, fy) of the perpendicular from (px, py) onto the infinite line through P1 and P2 (snapped
// as PXLINE snaps it), and its distance d.
void GET_POINTTOLINEDST(const float& x1, const float& y1, const float& x2, const float& y2,
                        const float& px, const float& py, float& d, float& fx, float& fy);

// Where P lies on the segment P1-P2: 0 off it, 1 at its first end, 2 at its second, 3 between.
void MIDPOINT(const float& px, const float& py, const float& x1, const float& y1, const float& x2,
              const float& y2, const float& tolerance, int32_t& flag);

// hit = 1 when the segment crosses a side of the closed polygon (closing side first), within 10 mm.
void CHECK_TOUCHSNAP(const int32_t& n, const float* x, const float* y, const float& x1,
                     const float& y1, const float& x2, const float& y2, int32_t& hit);

// Rotates n points in place about (x0, y0) by `angle` radians, counter-clockwise.
void COORDINATE_CONVERSION(const float& x0, const float& y0, const float& angle, float* x, float* y,
                           const int32_t& n);

// Centre and angles of the arc from P1 to P2 with signed radius: the centre lies left of P1 to P2 for
// a positive radius, right for a negative one; the arc then runs counter-clockwise from a1 to a2.
void GET_ARC_XYC_DEGSE(const float& x1, const float& y1, const float& x2, const float& y2,
                       const float& radius, float& xc, float& yc, float& a1, float& a2);

// Crossings of a line with a full circle. The tolerance is compared with squared quantities (the
// discriminant, or a length squared), not with a length. A tangent point is given twice.
void GET_LINE_CIRCLE_POINT(const float& xc, const float& yc, const float& r, const int32_t& kind,
                           const float& slope, const float& intercept, const float& tolerance,
                           float* x, float* y, int32_t& count);

// Crossings of a line with an arc: a circle point counts when its direction lies on a1..a2 (raised by
// 360 when below a1) or within 0.002 degree of an end.
void GET_LINE_ARC_POINT(const float& xc, const float& yc, const float& r, const float& a1,
                        const float& a2, const int32_t& kind, const float& slope,
                        const float& intercept, const float& tolerance, float* x, float* y,
                        int32_t& count);

// As GET_LINE_ARC_POINT, but only the circle points within 0.002 degree of an end of the arc (0.002
// included): where the line meets the arc's end points.
void GET_LINE_ARC_POINT1(const float& xc, const float& yc, const float& r, const float& a1,
                         const float& a2, const int32_t& kind, const float& slope,
                         const float& intercept, const float& tolerance, float* x, float* y,
                         int32_t& count);

// One crossing of the infinite line through P1 and P2 with the arc. select in: 1 asks for the point
// nearer P1, anything else for the farther (equal distances give the second point); select out: 1
// when a point was found, 0 (x, y untouched) when none.
void GET_LINEARC_INTERPOINT(const float& xc, const float& yc, const float& r, const float& a1,
                            const float& a2, const float& x1, const float& y1, const float& x2,
                            const float& y2, const float& tolerance, float& x, float& y,
                            int32_t& select);

// As GET_LINEARC_INTERPOINT for the segment P1-P2 (ends included); select out is the number of
// crossings on the segment (0, 1 or 2).
void GET_LINEARC_INTERSECT(const float& xc, const float& yc, const float& r, const float& a1,
                           const float& a2, const float& x1, const float& y1, const float& x2,
                           const float& y2, const float& tolerance, float& x, float& y,
                           int32_t& select);

}  // namespace qm
