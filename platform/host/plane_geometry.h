// The plane geometry that the host's graphics object answers: directions, distances, crossings of
// segments and arcs, point-in-polygon tests, offsets of edges and polygons. Net forming, picking and
// raft outlines act on these answers, so each is exact to the rule written here and tested on its
// tolerances. Work is done in double precision; the host operations take and give 4-byte reals.
#pragma once
#include <cstdint>
#include <vector>

namespace qmp::geom {

struct Point {
  double x = 0.0, y = 0.0;
};

// Direction from p to q in degrees counter-clockwise from +x, 0 <= a < 360 (also after rounding to a
// 4-byte real); 0 for two equal points.
float direction_degrees(double x1, double y1, double x2, double y2);

double distance(double x1, double y1, double x2, double y2);

// Where point p lies on segment a-b, given that it lies on the segment's line: 1 within tol of a,
// else 2 within tol of b, else 3 strictly between them, else 0.
int32_t position_on_segment(Point p, Point a, Point b, double tol);

// The crossing of the lines through a-b and c-d with a position flag per segment. Parallel lines
// (or a segment of no length) give parallel = true and both flags -1.
struct Crossing {
  bool parallel = false;
  Point at;
  int32_t f1 = -1, f2 = -1;
};
Crossing segment_crossing(Point a, Point b, Point c, Point d, double tol);

// Distance from p to the segment a-b (to a when the segment has no length).
double point_segment_distance(Point p, Point a, Point b);
// Foot of the perpendicular from p on the line through a and b (not clamped; a for no length).
Point foot_on_line(Point p, Point a, Point b);

// 0 outside, 1 inside, 2 within tol of the boundary. The polygon is closed implicitly; a repeated
// first point is harmless. Fewer than 3 corners: only the boundary test applies.
int32_t point_in_polygon(int n, const float* x, const float* y, Point p, double tol);

// An arc: centre, radius, and the angles it runs over counter-clockwise (end may exceed 360).
struct Arc {
  Point c;
  double r = 0.0, a1 = 0.0, a2 = 360.0;
};
// Whether direction d (degrees) lies on the arc's angle range, within `slack` degrees, taking d
// 360 degrees higher when it is below the start.
bool angle_on_arc(double d, const Arc& arc, double slack);

// Crossings of the arc with the segment a-b, each within tol of the segment and of the arc, ordered
// by their distance from a. A line that touches the circle within tol gives one point.
std::vector<Point> arc_segment_crossings(const Arc& arc, Point a, Point b, double tol);
// Crossings of two arcs, each within tol of both, ordered along the first arc from its start.
std::vector<Point> arc_arc_crossings(const Arc& first, const Arc& second, double tol);

// The segment a-b shifted sideways by `offset`, positive to the left of its direction.
void shift_segment(Point a, Point b, double offset, Point& a_out, Point& b_out);

// The polygon (closed implicitly; a repeated first point is kept repeated) widened by `distance`:
// each edge moves outward by it, each corner to the meeting of its two moved edges; a corner whose
// edges are parallel within tol (sine of the angle between them) moves square to them.
void offset_polygon(std::vector<Point>& corners, double tol, double distance);

// Signed area (counter-clockwise positive) and centroid of a closed polygon.
double signed_area(const std::vector<Point>& corners);
Point centroid(const std::vector<Point>& corners);

// The rectangle centred at c, `width` along the direction `angle` (degrees) and `length` across,
// counter-clockwise from the corner at (-width/2, -length/2), with the first corner repeated.
std::vector<Point> rectangle(Point c, double width, double length, double angle);

// An edge of a raft outline: its grid segment a-b, straight or an arc about a centre (counter-
// clockwise from a to b), moved by its offset: to the left of a->b for a straight edge, away from the
// centre for an arc.
struct OutlineEdge {
  Point a, b;
  bool arc = false;
  Point centre;
  double offset = 0.0;
};
// Where two moved edges meet: two candidates, the first the meeting nearer to edge 1's first node,
// the second the one nearer to its second node (the same point for two straight edges).
// Two parallel straight edges that share a node (a stepped edge) have a corner on each moved line:
// the feet of the shared node on them. The candidate of edge 1's end at that node is the foot on
// edge 1's own moved line, the other candidate the foot on edge 2's, so an outline that walks to the
// node along one edge and leaves along the other steps there. Returns false when the edges do not
// meet (parallel lines without a shared node, or moved onto one line; circles apart); the candidates
// are then edge 1's moved ends.
bool outline_corner(const OutlineEdge& e1, const OutlineEdge& e2, Point& first, Point& second);

// Clips the polygon by a convex clipping polygon (Sutherland-Hodgman); exact for convex clips.
std::vector<Point> clip_polygon(const std::vector<Point>& subject, const std::vector<Point>& clip);

}  // namespace qmp::geom
