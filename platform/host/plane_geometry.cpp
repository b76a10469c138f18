// Plane geometry of the host's graphics object; the rules are in plane_geometry.h.
#include "platform/host/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace qmp::geom {
namespace {
// Works on values passed in and keeps no state between calls. The small vector helpers at the top
// carry the rest: segment crossings solve with cross products, arc crossings find points on the
// full line or circle and then drop those outside the ranges. Polygon offsetting shifts each edge
// and intersects neighbours, and outline corners do the same for one pair of edges that may be
// straight or circular. Angles are degrees at the interface and radians only around the
// trigonometric calls.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 180.0 / kPi;
// Two directions closer than this (as a sine) are parallel: far below what 4-byte inputs resolve.
constexpr double kParallelSine = 1e-9;

double cross(Point u, Point v) { return u.x * v.y - u.y * v.x; }
double dot(Point u, Point v) { return u.x * v.x + u.y * v.y; }
Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double len(Point u) { return std::hypot(u.x, u.y); }

// fmod keeps the sign of its argument, so -450 first becomes -90 and then 270.
double normalise_degrees(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return a;
}
}  // namespace

float direction_degrees(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (dx == 0.0 && dy == 0.0) return 0.0f;
  float a = static_cast<float>(normalise_degrees(std::atan2(dy, dx) * kDeg));
  // A direction just below 360 can round up to 360.0f; the answer stays below 360.
  if (a >= 360.0f) a = 0.0f;
  return a;
}

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

int32_t position_on_segment(Point p, Point a, Point b, double tol) {
  // "Within" includes the tolerance itself, whatever the last bits of the double arithmetic do.
  tol = tol * (1.0 + 1e-9) + 1e-9;
  // The start is tested before the end, so on a segment shorter than the tolerance a point near
  // both answers 1.
  if (len(sub(p, a)) <= tol) return 1;
  if (len(sub(p, b)) <= tol) return 2;
  Point d = sub(b, a);
  double l2 = dot(d, d);
  if (l2 == 0.0) return 0;
  // The position as a fraction of the segment: with a = (0,0), b = (10,0) and p = (4,0) it is 40 /
  // 100 = 0.4, which answers 3. Distance off the line is not measured here.
  double t = dot(sub(p, a), d) / l2;
  return (t > 0.0 && t < 1.0) ? 3 : 0;
}

Crossing segment_crossing(Point a, Point b, Point c, Point d, double tol) {
  Crossing out;
  Point u = sub(b, a), v = sub(d, c);
  double lu = len(u), lv = len(v);
  double den = cross(u, v);
  // The cross product equals lu * lv times the sine of the angle, so scaling the limit by both
  // lengths makes the test independent of segment size. It also keeps the division below away from
  // zero.
  if (lu == 0.0 || lv == 0.0 || std::fabs(den) <= kParallelSine * lu * lv) {
    out.parallel = true;
    return out;
  }
  // Crossing both sides of a + t*u = c + s*v with v removes s. For (0,0)-(10,0) and (4,-5)-(4,5)
  // this gives 40 / 100 = 0.4, so the point is (4,0) and both flags are 3. The point is returned
  // even when it lies beyond the segments; the flags tell.
  double t = cross(sub(c, a), v) / den;
  out.at = {a.x + t * u.x, a.y + t * u.y};
  out.f1 = position_on_segment(out.at, a, b, tol);
  out.f2 = position_on_segment(out.at, c, d, tol);
  return out;
}

double point_segment_distance(Point p, Point a, Point b) {
  Point d = sub(b, a);
  double l2 = dot(d, d);
  if (l2 == 0.0) return len(sub(p, a));
  // Clamping makes the nearer end answer for points beyond it: for (0,0)-(10,0) and p = (13,4),
  // 1.3 becomes 1 and the distance is 5.
  double t = std::clamp(dot(sub(p, a), d) / l2, 0.0, 1.0);
  return len(sub(p, {a.x + t * d.x, a.y + t * d.y}));
}

Point foot_on_line(Point p, Point a, Point b) {
  Point d = sub(b, a);
  double l2 = dot(d, d);
  if (l2 == 0.0) return a;
  double t = dot(sub(p, a), d) / l2;
  return {a.x + t * d.x, a.y + t * d.y};
}

int32_t point_in_polygon(int n, const float* x, const float* y, Point p, double tol) {
  if (n <= 0) return 0;
  if (tol < 0) tol = 0;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    // The boundary is tested before the parity count, so a point within tolerance answers 2
    // whichever side it is on.
    if (point_segment_distance(p, {x[i], y[i]}, {x[j], y[j]}) <= tol) return 2;
  }
  if (n < 3) return 0;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    double yi = y[i], yj = y[j], xi = x[i], xj = x[j];
    // Counts edges to the right of the point. Treating one end as strict and the other not counts
    // a corner at the point's height once where the outline passes through it, and skips
    // horizontal edges, so yj - yi is never zero below.
    if ((yi > p.y) != (yj > p.y)) {
      double xc = xi + (p.y - yi) * (xj - xi) / (yj - yi);
      if (p.x < xc) inside = !inside;
    }
  }
  return inside ? 1 : 0;
}

bool angle_on_arc(double d, const Arc& arc, double slack) {
  // For an arc from 350 to 370, direction 5 becomes 365 and is accepted. Only one turn is added,
  // and a direction just under the start but within slack stays as it is.
  if (d < arc.a1 - slack) d += 360.0;
  return d >= arc.a1 - slack && d <= arc.a2 + slack;
}

namespace {
// A length tol on a circle of radius r spans tol / r radians, so the same tolerance allows a wider
// angle on a smaller arc.
double slack_degrees(double tol, double r) { return r > 0.0 ? tol / r * kDeg : 0.0; }
double direction_from(Point c, Point p) { return normalise_degrees(std::atan2(p.y - c.y, p.x - c.x) * kDeg); }
}  // namespace

// Solves in distances s along the line from a. For radius 5 about (0,0) and the segment
// (-10,3)-(10,3), s0 is 10, h is 3 and the half chord 4, so s is 6 and 14. Pushing the smaller
// first gives the order from a.
std::vector<Point> arc_segment_crossings(const Arc& arc, Point a, Point b, double tol) {
  std::vector<Point> out;
  Point d = sub(b, a);
  double l = len(d);
  if (l == 0.0 || arc.r <= 0.0) return out;
  Point u{d.x / l, d.y / l};
  // Foot of the centre on the line, and the half chord.
  double s0 = dot(sub(arc.c, a), u);
  Point foot{a.x + s0 * u.x, a.y + s0 * u.y};
  double h = len(sub(arc.c, foot));
  std::vector<double> ss;
  if (h > arc.r + tol) return out;
  // Must come before the square root, whose argument would be negative for a line just outside the
  // circle. The point given is the foot on the line.
  if (h >= arc.r) {
    ss.push_back(s0);  // touching within the tolerance
  } else {
    double w = std::sqrt(arc.r * arc.r - h * h);
    if (w <= 1e-12) ss.push_back(s0);
    else {
      ss.push_back(s0 - w);
      ss.push_back(s0 + w);
    }
  }
  double slack = slack_degrees(tol, arc.r);
  for (double s : ss) {
    if (s < -tol || s > l + tol) continue;
    Point p{a.x + s * u.x, a.y + s * u.y};
    if (!angle_on_arc(direction_from(arc.c, p), arc, slack)) continue;
    out.push_back(p);
  }
  return out;
}

std::vector<Point> arc_arc_crossings(const Arc& first, const Arc& second, double tol) {
  std::vector<Point> out;
  Point dc = sub(second.c, first.c);
  double d = len(dc);
  double r1 = first.r, r2 = second.r;
  if (d == 0.0 || r1 <= 0.0 || r2 <= 0.0) return out;
  // Leaves when the circles are too far apart or one lies inside the other; circles with the same
  // centre have already left, even when they coincide.
  if (d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol) return out;
  // Distance from the first centre along the line of centres to the common chord. Radii 5 and 5
  // with centres 6 apart give a = 3 and a half chord of 4.
  double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  double h2 = r1 * r1 - a * a;
  Point base{first.c.x + a * dc.x / d, first.c.y + a * dc.y / d};
  std::vector<Point> cand;
  // Circles that miss each other within the tolerance give a negative h2; they count as touching,
  // at the point on the line of centres.
  if (h2 <= 1e-12) cand.push_back(base);
  else {
    double h = std::sqrt(h2);
    cand.push_back({base.x - h * dc.y / d, base.y + h * dc.x / d});
    cand.push_back({base.x + h * dc.y / d, base.y - h * dc.x / d});
  }
  double s1 = slack_degrees(tol, r1), s2 = slack_degrees(tol, r2);
  std::vector<std::pair<double, Point>> kept;
  for (Point p : cand) {
    double d1 = direction_from(first.c, p);
    if (!angle_on_arc(d1, first, s1) || !angle_on_arc(direction_from(second.c, p), second, s2)) continue;
    // Repeats the lift made in angle_on_arc so that sorting follows the arc: from a start of 350,
    // direction 5 sorts as 365, after 355.
    if (d1 < first.a1 - s1) d1 += 360.0;
    kept.push_back({d1, p});
  }
  std::sort(kept.begin(), kept.end(), [](auto& l, auto& r) { return l.first < r.first; });
  for (auto& k : kept) out.push_back(k.second);
  return out;
}

void shift_segment(Point a, Point b, double offset, Point& a_out, Point& b_out) {
  Point d = sub(b, a);
  double l = len(d);
  // The direction turned a quarter turn left; a segment of no length has none and stays in place.
  Point n = l > 0.0 ? Point{-d.y / l, d.x / l} : Point{0.0, 0.0};
  a_out = {a.x + offset * n.x, a.y + offset * n.y};
  b_out = {b.x + offset * n.x, b.y + offset * n.y};
}

double signed_area(const std::vector<Point>& c) {
  double s = 0.0;
  for (size_t i = 0; i < c.size(); ++i) s += cross(c[i], c[(i + 1) % c.size()]);
  return s / 2.0;
}

Point centroid(const std::vector<Point>& c) {
  double a = signed_area(c);
  if (c.empty()) return {};
  // Corners in one line enclose no area to divide by, so their mean is used.
  if (std::fabs(a) < 1e-12) {
    Point m;
    for (auto p : c) m = {m.x + p.x, m.y + p.y};
    return {m.x / c.size(), m.y / c.size()};
  }
  double cx = 0, cy = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    Point p = c[i], q = c[(i + 1) % c.size()];
    double k = cross(p, q);
    cx += (p.x + q.x) * k;
    cy += (p.y + q.y) * k;
  }
  // The sums and the area change sign together, so a clockwise polygon gives the same point.
  return {cx / (6 * a), cy / (6 * a)};
}

void offset_polygon(std::vector<Point>& corners, double tol, double distance) {
  size_t n = corners.size();
  bool repeated = n > 1 && len(sub(corners.front(), corners.back())) <= 1e-9;
  if (repeated) --n;
  if (n < 3) return;
  std::vector<Point> c(corners.begin(), corners.begin() + static_cast<long>(n));
  // Outward is to the right of a counter-clockwise walk.
  double side = signed_area(c) >= 0 ? -1.0 : 1.0;
  std::vector<Point> out(n);
  for (size_t i = 0; i < n; ++i) {
    // Neighbours are read from the copy, so corners already moved do not affect later ones.
    Point prev = c[(i + n - 1) % n], cur = c[i], next = c[(i + 1) % n];
    Point pa, pb, na, nb;
    shift_segment(prev, cur, side * distance, pa, pb);
    shift_segment(cur, next, side * distance, na, nb);
    Point u = sub(cur, prev), v = sub(next, cur);
    double lu = len(u), lv = len(v);
    // Nearly parallel edges would meet far away or nowhere, so the corner takes the moved end of
    // the incoming edge, or of the outgoing one when the incoming has no length.
    if (lu == 0.0 || lv == 0.0 || std::fabs(cross(u, v)) <= std::max(tol, kParallelSine) * lu * lv) {
      out[i] = lu > 0.0 ? pb : na;
      continue;
    }
    // For a counter-clockwise square with a corner at (0,0) widened by 1, the moved edges x = -1
    // and y = -1 meet at (-1,-1).
    Crossing k = segment_crossing(pa, pb, na, nb, 0.0);
    out[i] = k.parallel ? pb : k.at;
  }
  for (size_t i = 0; i < n; ++i) corners[i] = out[i];
  if (repeated) corners.back() = out[0];
}

std::vector<Point> rectangle(Point c, double width, double length, double angle) {
  double a = angle / kDeg;
  Point u{std::cos(a), std::sin(a)}, v{-std::sin(a), std::cos(a)};
  const double su[4] = {-0.5, 0.5, 0.5, -0.5}, sv[4] = {-0.5, -0.5, 0.5, 0.5};
  std::vector<Point> out;
  for (int i = 0; i < 4; ++i)
    out.push_back({c.x + su[i] * width * u.x + sv[i] * length * v.x, c.y + su[i] * width * u.y + sv[i] * length * v.y});
  out.push_back(out.front());
  return out;
}

namespace {
// A moved edge as a line (two points) or a circle (centre, radius).
struct Moved {
  bool arc;
  Point p, q;  // the moved ends
  Point c;
  double r;
};
Moved move_edge(const OutlineEdge& e) {
  Moved m{e.arc, {}, {}, e.centre, 0.0};
  if (e.arc) {
    double r = len(sub(e.a, e.centre));
    // A negative offset can bring the radius to zero or below; the crossing helpers then give no
    // points.
    m.r = r + e.offset;
    double da = std::atan2(e.a.y - e.centre.y, e.a.x - e.centre.x), db = std::atan2(e.b.y - e.centre.y, e.b.x - e.centre.x);
    m.p = {e.centre.x + m.r * std::cos(da), e.centre.y + m.r * std::sin(da)};
    m.q = {e.centre.x + m.r * std::cos(db), e.centre.y + m.r * std::sin(db)};
  } else {
    shift_segment(e.a, e.b, e.offset, m.p, m.q);
  }
  return m;
}
// Uses the whole line, not just the segment, because moved edges may have to be extended to meet.
// A touching line gives the same point twice.
std::vector<Point> line_circle(Point p, Point q, Point c, double r) {
  std::vector<Point> out;
  Point d = sub(q, p);
  double l = len(d);
  if (l == 0.0 || r <= 0.0) return out;
  Point u{d.x / l, d.y / l};
  double s0 = dot(sub(c, p), u);
  Point foot{p.x + s0 * u.x, p.y + s0 * u.y};
  double h = len(sub(c, foot));
  if (h > r) return out;
  double w = std::sqrt(std::max(0.0, r * r - h * h));
  out.push_back({foot.x - w * u.x, foot.y - w * u.y});
  out.push_back({foot.x + w * u.x, foot.y + w * u.y});
  return out;
}
// Grid nodes come as 4-byte reals: two ends within this are one node.
constexpr double kSameNode = 1e-3;
// Two moved parallel lines closer than this are one line: the run-joining tolerance of offsets.
constexpr double kSameLine = 0.01;

// The step corners of two parallel straight edges that share a node; false when they share none or
// are moved onto one line (nothing to step).
bool step_corner(const OutlineEdge& e1, const OutlineEdge& e2, const Moved& m1, const Moved& m2, Point& first,
                 Point& second) {
  auto shared = [&](Point n) { return len(sub(n, e2.a)) <= kSameNode || len(sub(n, e2.b)) <= kSameNode; };
  const bool at_first = shared(e1.a);
  if (!at_first && !shared(e1.b)) return false;
  if (len(sub(e1.b, e1.a)) == 0.0 || len(sub(e2.b, e2.a)) == 0.0) return false;
  const Point node = at_first ? e1.a : e1.b;
  const Point own = foot_on_line(node, m1.p, m1.q), other = foot_on_line(node, m2.p, m2.q);
  if (len(sub(own, other)) <= kSameLine) return false;
  // For (0,0)-(10,0) moved by 1 and (10,0)-(20,0) moved by 3, the shared node is edge 1's second,
  // so first is (10,3) and second (10,1).
  first = at_first ? own : other;
  second = at_first ? other : own;
  return true;
}
}  // namespace

bool outline_corner(const OutlineEdge& e1, const OutlineEdge& e2, Point& first, Point& second) {
  Moved m1 = move_edge(e1), m2 = move_edge(e2);
  first = m1.p;
  second = m1.q;
  std::vector<Point> pts;
  if (!m1.arc && !m2.arc) {
    Crossing k = segment_crossing(m1.p, m1.q, m2.p, m2.q, 0.0);
    if (!k.parallel) {
      first = second = k.at;
      return true;
    }
    return step_corner(e1, e2, m1, m2, first, second);
  }
  if (m1.arc && m2.arc) {
    // Full circles are used, so the arcs' own angle ranges do not limit where they meet.
    Arc a{m1.c, m1.r, 0, 360}, b{m2.c, m2.r, 0, 360};
    pts = arc_arc_crossings(a, b, 0.0);
  } else if (m1.arc) {
    pts = line_circle(m2.p, m2.q, m1.c, m1.r);
  } else {
    pts = line_circle(m1.p, m1.q, m2.c, m2.r);
  }
  if (pts.empty()) return false;
  // Candidate 1 is the meeting nearer to edge 1's first node, candidate 2 the one nearer its second.
  auto nearest = [&](Point to) {
    Point best = pts.front();
    for (Point p : pts)
      if (len(sub(p, to)) < len(sub(best, to))) best = p;
    return best;
  };
  // Nearness is measured from the unmoved nodes; with a single meeting both candidates are that
  // point.
  first = nearest(e1.a);
  second = nearest(e1.b);
  return true;
}

std::vector<Point> clip_polygon(const std::vector<Point>& subject, const std::vector<Point>& clip_in) {
  std::vector<Point> clip = clip_in;
  if (clip.size() > 1 && len(sub(clip.front(), clip.back())) <= 1e-9) clip.pop_back();
  if (clip.size() < 3) return subject;
  // The inside test keeps what lies left of each clip edge, which holds only for a
  // counter-clockwise clip.
  if (signed_area(clip) < 0) std::reverse(clip.begin(), clip.end());
  std::vector<Point> out = subject;
  if (out.size() > 1 && len(sub(out.front(), out.back())) <= 1e-9) out.pop_back();
  for (size_t i = 0; i < clip.size() && !out.empty(); ++i) {
    Point a = clip[i], b = clip[(i + 1) % clip.size()];
    auto inside = [&](Point p) { return cross(sub(b, a), sub(p, a)) >= 0; };
    // Each clip edge cuts the result of the one before.
    std::vector<Point> in = out;
    out.clear();
    for (size_t j = 0; j < in.size(); ++j) {
      Point p = in[j], q = in[(j + 1) % in.size()];
      bool pi = inside(p), qi = inside(q);
      if (pi) out.push_back(p);
      // The walk changes side here, so the crossing with the clip edge's full line is added after
      // p, keeping corner order. With the upward edge x = 6, going from (0,0) to (10,0) yields
      // (0,0) and (6,0).
      if (pi != qi) {
        Crossing k = segment_crossing(p, q, a, b, 0.0);
        if (!k.parallel) out.push_back(k.at);
      }
    }
  }
  return out;
}

}  // namespace qmp::geom
