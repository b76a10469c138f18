// Plane geometry routines in 4-byte reals. Direction angles, distances and segment crossings are the
// host's answers, as everywhere else in the module, so a routine and its caller agree on them.
#include "base/plane_geometry.h"

#include <cmath>

#include "base/cfg.h"

namespace qm {
namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

// Half-width of the window around an arc's end angles, in degrees.
constexpr float kArcEndWindow = 0.002f;

float square(float v) { return v * v; }

// The other two answers these routines take from the host besides the direction: the distance, and
// whether two segments cross within a tolerance (both position flags positive).
float host_distance(float x1, float y1, float x2, float y2) { return CFG_DIST(x1, y1, x2, y2); }

bool host_segments_cross(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2,
                         float by2, float tolerance) {
  float x = 0.0f, y = 0.0f;
  int32_t f1 = 0, f2 = 0;
  CFG_SEGINTERSECT(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, tolerance, x, y, f1, f2);
  return f1 > 0 && f2 > 0;
}

}  // namespace

float host_direction(float x1, float y1, float x2, float y2) {
  float a = 0.0f;
  CFG_ANGLE(a, x1, y1, x2, y2);
  return a;
}

void TWOPOINTDISTANCE(const float& x1, const float& y1, const float& x2, const float& y2, float& d) {
  d = std::sqrt(square(x2 - x1) + square(y2 - y1));
}

float point_distance(float x1, float y1, float x2, float y2) {
  float d = 0.0f;
  TWOPOINTDISTANCE(x1, y1, x2, y2, d);
  return d;
}

void POINT_ALF_LINE(const float& x, const float& y, const float& angle, int32_t& kind, float& slope,
                    float& intercept) {
  // Both tests take |angle|: near -pi/2 is vertical too, near plus or minus pi falls through to kind 3.
  if (std::fabs(angle) < 0.01f) {
    kind = 1;
    slope = 0.0f;
    intercept = y;
  } else if (std::fabs(std::fabs(angle) - 1.5707964f) < 0.01f) {
    kind = 2;
    slope = 2.0e9f;
    intercept = x;
  } else {
    kind = 3;
    slope = std::tan(angle);
    intercept = y - slope * x;
  }
}

void PXLINE(const float& x1, const float& y1, const float& x2, const float& y2, const float& offset,
            int32_t& kind, float& slope, float& intercept) {
  // 2 mm: node coordinates of one grid line differ by less than that when the line is meant straight.
  if (std::fabs(x1 - x2) < 2.0f) {
    kind = 2;
  } else if (std::fabs(y1 - y2) < 2.0f) {
    kind = 1;
  } else {
    kind = 3;
    float a = host_direction(x1, y1, x2, y2);
    if (a >= 180.0f) a -= 180.0f;
    if (a > 89.0f && a < 91.0f) kind = 2;
  }
  // The offset goes to the left of the direction P1 to P2 for every kind, as a net line's offset
  // does. The sign used to follow the order of the coordinates alone, which put the offset of a
  // falling line drawn right to left, and of a near-horizontal or near-vertical line with a slight
  // backward step, on the right-hand side.
  if (kind == 1) {
    const float h = x2 > x1 ? offset : -offset;
    slope = 0.0f;
    intercept = y1 + h;
  } else if (kind == 2) {
    const float h = y2 >= y1 ? offset : -offset;
    slope = 2.0e10f;
    intercept = x1 - h;
  } else {
    const float h = x2 > x1 ? offset : -offset;
    slope = (y2 - y1) / (x2 - x1);
    const float t = std::atan(slope);
    intercept = y1 - slope * x1 + h / std::cos(t);
  }
}

void CZLINE(const float& x, const float& y, const int32_t& kind, const float& slope, int32_t& kind2,
            float& slope2, float& intercept2) {
  if (kind == 1 || (kind == 3 && slope == 0.0f)) {
    kind2 = 2;
    slope2 = 0.0f;
    intercept2 = x;
  } else if (kind == 2) {
    kind2 = 1;
    slope2 = 1.0e10f;
    intercept2 = y;
  } else if (kind == 3) {
    kind2 = 3;
    slope2 = -1.0f / slope;
    intercept2 = y - slope2 * x;
  }
}

void POINT_YK(const float& x, const float& y, const int32_t& kind, const float& slope, float& intercept) {
  if (kind == 1) {
    intercept = y;
  } else if (kind == 2) {
    intercept = x;
  } else if (kind == 3) {
    intercept = y - slope * x;
  }
}

void SOLVECOO(float& x, float& y, const int32_t& kind1, const float& slope1, const float& intercept1,
              const int32_t& kind2, const float& slope2, const float& intercept2, int32_t& flag) {
  // A caller-built kind-3 line of slope 0 is a horizontal: dividing by its slope would give no point.
  const int32_t k1 = kind1 == 3 && slope1 == 0.0f ? 1 : kind1;
  const int32_t k2 = kind2 == 3 && slope2 == 0.0f ? 1 : kind2;
  flag = 0;
  if (k1 == k2 && (k1 != 3 || slope1 == slope2)) return;
  if (k1 == 1 && k2 == 2) {
    x = intercept2;
    y = intercept1;
  } else if (k1 == 1 && k2 == 3) {
    x = (intercept1 - intercept2) / slope2;
    y = intercept1;
  } else if (k1 == 2 && k2 == 1) {
    x = intercept1;
    y = intercept2;
  } else if (k1 == 2 && k2 == 3) {
    x = intercept1;
    y = slope2 * intercept1 + intercept2;
  } else if (k1 == 3 && k2 == 1) {
    x = (intercept2 - intercept1) / slope1;
    y = intercept2;
  } else if (k1 == 3 && k2 == 2) {
    x = intercept2;
    y = slope1 * intercept2 + intercept1;
  } else if (k1 == 3 && k2 == 3) {
    x = (intercept2 - intercept1) / (slope1 - slope2);
    y = slope1 * x + intercept1;
  } else {
    return;  // a kind outside 1..3 meets nothing
  }
  flag = 1;
}

void GET_POINTTOLINEDST(const float& x1, const float& y1, const float& x2, const float& y2,
                        const float& px, const float& py, float& d, float& fx, float& fy) {
  int32_t kind = 0, kind2 = 0, flag = 0;
  float slope = 0.0f, intercept = 0.0f, slope2 = 0.0f, intercept2 = 0.0f;
  PXLINE(x1, y1, x2, y2, 0.0f, kind, slope, intercept);
  CZLINE(px, py, kind, slope, kind2, slope2, intercept2);
  SOLVECOO(fx, fy, kind, slope, intercept, kind2, slope2, intercept2, flag);
  TWOPOINTDISTANCE(fx, fy, px, py, d);
}

void MIDPOINT(const float& px, const float& py, const float& x1, const float& y1, const float& x2,
              const float& y2, const float& tolerance, int32_t& flag) {
  flag = 0;
  float d = 0.0f, fx = 0.0f, fy = 0.0f;
  GET_POINTTOLINEDST(x1, y1, x2, y2, px, py, d, fx, fy);
  if (d > tolerance) return;
  float length = 0.0f, d1 = 0.0f, d2 = 0.0f;
  TWOPOINTDISTANCE(x1, y1, x2, y2, length);
  TWOPOINTDISTANCE(x1, y1, px, py, d1);
  TWOPOINTDISTANCE(x2, y2, px, py, d2);
  if (std::fabs(length - d1 - d2) >= tolerance) return;
  if (d1 < tolerance) {
    flag = 1;  // the first end wins when both are within the tolerance
  } else if (d2 < tolerance) {
    flag = 2;
  } else {
    flag = 3;
  }
}

void CHECK_TOUCHSNAP(const int32_t& n, const float* x, const float* y, const float& x1,
                     const float& y1, const float& x2, const float& y2, int32_t& hit) {
  hit = 0;
  for (int32_t i = 0; i < n; ++i) {
    // The closing side (corner n to corner 1) comes first.
    const int32_t a = i == 0 ? n - 1 : i - 1;
    const int32_t b = i == 0 ? 0 : i;
    if (host_segments_cross(x1, y1, x2, y2, x[a], y[a], x[b], y[b], 10.0f)) {
      hit = 1;
      return;
    }
  }
}

void COORDINATE_CONVERSION(const float& x0, const float& y0, const float& angle, float* x, float* y,
                           const int32_t& n) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  for (int32_t i = 0; i < n; ++i) {
    const float dx = x[i] - x0;
    const float dy = y[i] - y0;
    x[i] = x0 + dx * c - dy * s;
    y[i] = y0 + dx * s + dy * c;
  }
}

void GET_ARC_XYC_DEGSE(const float& x1, const float& y1, const float& x2, const float& y2,
                       const float& radius, float& xc, float& yc, float& a1, float& a2) {
  const float h = host_distance(x1, y1, x2, y2) / 2.0f;
  // |R^2 - h^2|: a radius shorter than half the chord still gets an answer, not a failure.
  const float s = std::sqrt(std::fabs(radius * radius - h * h));
  const float t = std::atan2(y2 - y1, x2 - x1);
  const float mx = x1 + h * std::cos(t);
  const float my = y1 + h * std::sin(t);
  const float w = radius >= 0.0f ? s : -s;
  const float n = t + 90.0f * kDegree;
  xc = mx + w * std::cos(n);
  yc = my + w * std::sin(n);
  const float d1 = host_direction(xc, yc, x1, y1);
  const float d2 = host_direction(xc, yc, x2, y2);
  if (radius > 0.0f) {
    a1 = d1;
    a2 = d2;
  } else {
    a1 = d2;
    a2 = d1;
  }
  if (a2 < a1) a2 += 360.0f;
}

void GET_LINE_CIRCLE_POINT(const float& xc, const float& yc, const float& r, const int32_t& kind,
                           const float& slope, const float& intercept, const float& tolerance,
                           float* x, float* y, int32_t& count) {
  count = 0;
  if (kind == 2) {
    x[0] = intercept;
    x[1] = intercept;
    const float e = r * r - square(intercept - xc);
    if (std::fabs(e) < tolerance) {
      count = 1;
      y[0] = yc;
      y[1] = yc;
    } else if (e > 0.0f) {
      count = 2;
      y[0] = yc + std::sqrt(e);
      y[1] = yc - std::sqrt(e);
    }
  } else if (kind == 1 || kind == 3) {
    const float m = kind == 1 ? 0.0f : slope;
    const float a = m * m + 1.0f;
    const float bq = 2.0f * m * (intercept - yc) - 2.0f * xc;
    const float cq = square(intercept - yc) + xc * xc - r * r;
    float disc = bq * bq - 4.0f * a * cq;
    if (std::fabs(disc) < tolerance) disc = 0.0f;
    if (disc < 0.0f) return;
    count = 2;
    const float root = std::sqrt(disc);
    x[0] = (root - bq) / (2.0f * a);
    x[1] = -(bq + root) / (2.0f * a);
    y[0] = m * x[0] + intercept;
    y[1] = m * x[1] + intercept;
  }
}

namespace {

// Is direction `dir` (the host's, 0 to below 360) within the window of an arc end? `inclusive` takes
// a difference of exactly the window as inside. An arc that starts at 0 also owns the directions
// just below 360: the window at its start reaches across the wrap, not only the one at its end.
bool at_arc_end(float dir, float a1, float a2, bool inclusive) {
  auto near = [&](float v) {
    const float e1 = std::fabs(v - a1);
    const float e2 = std::fabs(v - a2);
    return inclusive ? (e1 <= kArcEndWindow || e2 <= kArcEndWindow)
                     : (e1 < kArcEndWindow || e2 < kArcEndWindow);
  };
  return near(dir) || (dir < a1 && near(dir + 360.0f)) || near(dir - 360.0f);
}

// Shared by both arc routines: circle candidates, each slot examined also when the circle routine
// found a single (tangent) point, accepted ones packed in candidate order.
template <typename Accept>
void arc_points(const float& xc, const float& yc, const float& r, const int32_t& kind,
                const float& slope, const float& intercept, const float& tolerance, float* x,
                float* y, int32_t& count, Accept accept) {
  count = 0;
  float cx[2] = {0.0f, 0.0f};
  float cy[2] = {0.0f, 0.0f};
  int32_t found = 0;
  GET_LINE_CIRCLE_POINT(xc, yc, r, kind, slope, intercept, tolerance, cx, cy, found);
  if (found == 0) return;
  for (int i = 0; i < 2; ++i) {
    if (accept(host_direction(xc, yc, cx[i], cy[i]))) {
      x[count] = cx[i];
      y[count] = cy[i];
      ++count;
    }
  }
}

}  // namespace

void GET_LINE_ARC_POINT(const float& xc, const float& yc, const float& r, const float& a1,
                        const float& a2, const int32_t& kind, const float& slope,
                        const float& intercept, const float& tolerance, float* x, float* y,
                        int32_t& count) {
  arc_points(xc, yc, r, kind, slope, intercept, tolerance, x, y, count, [&](float dir) {
    if (at_arc_end(dir, a1, a2, false)) return true;
    const float raised = dir < a1 ? dir + 360.0f : dir;
    return a1 <= raised && raised <= a2;
  });
}

void GET_LINE_ARC_POINT1(const float& xc, const float& yc, const float& r, const float& a1,
                         const float& a2, const int32_t& kind, const float& slope,
                         const float& intercept, const float& tolerance, float* x, float* y,
                         int32_t& count) {
  arc_points(xc, yc, r, kind, slope, intercept, tolerance, x, y, count,
             [&](float dir) { return at_arc_end(dir, a1, a2, true); });
}

namespace {

// Of two crossings, the one nearer P1 when `nearer`, else the farther; equal distances give the second.
void choose(const float* px, const float* py, const float& x1, const float& y1, bool nearer, float& x,
            float& y) {
  float d1 = 0.0f, d2 = 0.0f;
  TWOPOINTDISTANCE(px[0], py[0], x1, y1, d1);
  TWOPOINTDISTANCE(px[1], py[1], x1, y1, d2);
  const bool first = nearer ? d1 < d2 : d1 > d2;
  x = first ? px[0] : px[1];
  y = first ? py[0] : py[1];
}

// Where the line through P1 and P2 crosses the arc, as GET_LINE_ARC_POINT finds it; the count.
int32_t line_arc_points(const float& xc, const float& yc, const float& r, const float& a1, const float& a2,
                        const float& x1, const float& y1, const float& x2, const float& y2,
                        const float& tolerance, float* px, float* py) {
  int32_t kind = 0, count = 0;
  float slope = 0.0f, intercept = 0.0f;
  PXLINE(x1, y1, x2, y2, 0.0f, kind, slope, intercept);
  GET_LINE_ARC_POINT(xc, yc, r, a1, a2, kind, slope, intercept, tolerance, px, py, count);
  return count;
}

}  // namespace

void GET_LINEARC_INTERPOINT(const float& xc, const float& yc, const float& r, const float& a1,
                            const float& a2, const float& x1, const float& y1, const float& x2,
                            const float& y2, const float& tolerance, float& x, float& y,
                            int32_t& select) {
  float px[2] = {0.0f, 0.0f};
  float py[2] = {0.0f, 0.0f};
  const int32_t count = line_arc_points(xc, yc, r, a1, a2, x1, y1, x2, y2, tolerance, px, py);
  const bool nearer = select == 1;
  select = 1;
  if (count == 0) {
    select = 0;
  } else if (count == 1) {
    x = px[0];
    y = py[0];
  } else {
    choose(px, py, x1, y1, nearer, x, y);
  }
}

void GET_LINEARC_INTERSECT(const float& xc, const float& yc, const float& r, const float& a1,
                           const float& a2, const float& x1, const float& y1, const float& x2,
                           const float& y2, const float& tolerance, float& x, float& y,
                           int32_t& select) {
  float px[2] = {0.0f, 0.0f};
  float py[2] = {0.0f, 0.0f};
  const int32_t count = line_arc_points(xc, yc, r, a1, a2, x1, y1, x2, y2, tolerance, px, py);
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t on = 0;
    MIDPOINT(px[i], py[i], x1, y1, x2, y2, tolerance, on);
    if (on != 0) {
      px[kept] = px[i];
      py[kept] = py[i];
      ++kept;
    }
  }
  const bool nearer = select == 1;
  select = kept;
  if (kept == 1) {
    x = px[0];
    y = py[0];
  } else if (kept == 2) {
    choose(px, py, x1, y1, nearer, x, y);
  }
}

}  // namespace qm
