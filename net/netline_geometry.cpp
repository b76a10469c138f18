// Net-line geometry from the stored record and the node coordinates.
#include "net/netline_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_nodes.h"

namespace qm {

namespace {
// Stored net lines hold node numbers and scaled integers, which are resolved here into float
// coordinates, radii and degrees. Straight lines and arcs part ways at one radius limit, and each
// applies the offset in its own manner. Bar end shapes are walked segment by segment from the
// shared working record, which that walk may also modify.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
}

void GET_NETLINE_REALCOOR(const int32_t& l, float& x1, float& y1, float& x2, float& y2, float& r, float& xc,
                          float& yc, float& a1, float& a2) {
  if (l < 1 || l > kMaxNetLines) return;
  const NETLINE_RECORD& line = CNETDATA.line(l);
  x1 = net_node_x(line.node_i);
  y1 = net_node_y(line.node_i);
  x2 = net_node_x(line.node_j);
  y2 = net_node_y(line.node_j);
  const float d = CLAYREIN.offset_switch != 0 ? static_cast<float>(line.offset) : 0.0f;
  // A stored radius of 99 gives 9.9 and is treated as straight, while 100 gives 10 and is an arc.
  r = static_cast<float>(line.radius) * 0.1f;
  if (r < kStraightBelowRadius) {
    if (d != 0.0f) {
      float a = 0.0f;
      CFG_ANGLE(a, x1, y1, x2, y2);
      // The quarter turn puts a positive offset to the left of the direction from node i to node
      // j: a line along +x with offset 50 moves by +50 in y.
      const double t = (a + 90.0) * kDegree;
      const float dx = static_cast<float>(d * std::cos(t)), dy = static_cast<float>(d * std::sin(t));
      x1 += dx;
      y1 += dy;
      x2 += dx;
      y2 += dy;
    }
    r = 0.0f;
    a1 = 0.0f;
    a2 = 0.0f;
    return;
  }
  xc = net_node_x(line.arc_centre);
  yc = net_node_y(line.arc_centre);
  a1 = static_cast<float>(line.arc_start) * 0.001f;
  a2 = static_cast<float>(line.arc_end) * 0.001f;
  // The offset acts radially and only on the ends: with radius 2000 and offset 50 they lie 2050
  // from the centre, while r stays 2000.
  const double reach = r + d;
  x1 = static_cast<float>(xc + reach * std::cos(a1 * kDegree));
  y1 = static_cast<float>(yc + reach * std::sin(a1 * kDegree));
  x2 = static_cast<float>(xc + reach * std::cos(a2 * kDegree));
  y2 = static_cast<float>(yc + reach * std::sin(a2 * kDegree));
}

NetLineGeometry netline_geometry(int32_t l) {
  NetLineGeometry g;
  GET_NETLINE_REALCOOR(l, g.x1, g.y1, g.x2, g.y2, g.r, g.xc, g.yc, g.a1, g.a2);
  return g;
}

void GET_REIN_DIRECTION(const float& angle, int32_t& dir) {
  const float a = angle;
  // The limits sit 0.01 off the diagonals, so 45, 135, 225 and 315 degrees all count as X bars.
  const bool x_bar = (a > -44.99f && a < 45.01f) || (a > 134.99f && a < 225.01f) || (a > 314.99f && a < 405.01f);
  dir = x_bar ? 1 : 2;
}

void GET_REINEND_COOR(const float& angle, const int32_t& end, int32_t& n, int32_t& second, float* x, float* y) {
  REIN_RECORD& w = CREINSITE.working;
  const bool start = std::abs(end) == 1;
  const double sign = end < 0 ? -1.0 : 1.0;
  int16_t* shape = start ? w.start_end : w.far_end;
  const int32_t* angles = start ? w.start_angles : w.far_angles;
  const double base = start ? angle + 3.14159265358979323846 : angle;
  if (shape[0] == 0) shape[0] = 1;
  n = shape[0];
  second = angles[1];
  // A damaged count never walks past the three segments the shape holds.
  const int32_t walked = std::clamp(n, 0, 3);
  double px = 0.0, py = 0.0;
  for (int32_t k = 0; k < walked; ++k) {
    // Each segment angle is measured from the base direction, not from the previous segment. With
    // angle 0, end 2, lengths 100 and 50 and angles 0 and 9000, the points are (100, 0) and (100,
    // 50); end -2 gives (100, -50) for the second.
    const double a = base + sign * angles[k] * 0.01 * kDegree;
    px += shape[k + 1] * std::cos(a);
    py += shape[k + 1] * std::sin(a);
    x[k] = static_cast<float>(px);
    y[k] = static_cast<float>(py);
  }
}

}  // namespace qm
