// Net-line geometry from the stored record and the node coordinates.
#include "net/netline_geometry.h"

#include <cmath>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_nodes.h"

namespace qm {

namespace {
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
  r = static_cast<float>(line.radius) * 0.1f;
  if (r < kStraightBelowRadius) {
    if (d != 0.0f) {
      float a = 0.0f;
      CFG_ANGLE(a, x1, y1, x2, y2);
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
  const double reach = r + d;
  x1 = static_cast<float>(xc + reach * std::cos(a1 * kDegree));
  y1 = static_cast<float>(yc + reach * std::sin(a1 * kDegree));
  x2 = static_cast<float>(xc + reach * std::cos(a2 * kDegree));
  y2 = static_cast<float>(yc + reach * std::sin(a2 * kDegree));
}

}  // namespace qm
