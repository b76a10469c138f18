// Picking caps and components by cursor; see model_picks.h.
#include "model/model_picks.h"

#include <algorithm>
#include <cmath>

#include "base/cfg.h"
#include "blocks/model_blocks.h"
#include "model/component_interface.h"
#include "model/pile_caps.h"
#include "model/walls_on_segments.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool node_xy(int32_t n, float& x, float& y) {
  if (n < 1 || n > std::clamp<int32_t>(qmp::CXY_HV_FDT.node_count, 0, kMaxModelNodes)) return false;
  x = qmp::CXY_HV_FDT.xy[n - 1][0];
  y = qmp::CXY_HV_FDT.xy[n - 1][1];
  return true;
}

}  // namespace

void GETDJBYCURSOR(const float& x, const float& y, int32_t& node) {
  const int32_t count = std::clamp<int32_t>(qmp::CXY_HV_FDT.node_count, 0, kMaxModelNodes);
  for (int32_t k = 1; k <= count; ++k) {
    if (CRAFTLOAD.cap_words[k - 1].kind == 0) continue;
    float px[5], py[5], xc, yc, angle;
    int32_t found = 0;
    JOINTTODJPOLY(k, px, py, xc, yc, angle, found, 1);
    // A cap word that leads nowhere gives no rectangle to test.
    if (found != 1) continue;
    int32_t inside = 0;
    CFG_PTINPOLY(4, px, py, x, y, inside);
    if (inside != 0) {
      node = k;
      return;
    }
  }
  node = 0;
}

void GETHZCOMPONETBYCURSOR(const int32_t& type, const float& x, const float& y, int32_t& index,
                           const int32_t& count) {
  int32_t cursor = 0;
  float tolerance = 0.0f;
  CFG_GETAPERTURE(cursor, tolerance);
  // Past the store's own count of the type there is nothing to find.
  const int32_t last = std::min(count, GetHzComponentTypeCount(type));
  for (int32_t k = 1; k <= last; ++k) {
    int32_t record[5] = {}, t = type, i = k;
    GETENTITYDATA(t, i, record);
    int32_t first = 0, centre = 0, arc = 0;
    ARCDATA_NOARC_I0(record[3], first, centre, arc);
    if (IFLAGP_IN_GRID(x, y, record[1], record[2], centre, tolerance) == 1) {
      index = k;
      return;
    }
  }
  index = 0;
}

int32_t IFLAGP_IN_GRID(const float& x, const float& y, const int32_t& a, const int32_t& b, const int32_t& centre,
                       const float& tolerance) {
  float xa, ya, xb, yb;
  if (!node_xy(a, xa, ya) || !node_xy(b, xb, yb)) return 0;
  if (centre == 0) {
    float d = tolerance;  // no host: no distance, no pick
    CFG_PTSEGDIST2(d, xa, ya, xb, yb, x, y);
    return d < tolerance ? 1 : 0;
  }
  float xc, yc;
  if (!node_xy(centre, xc, yc)) return 0;
  const float R = CFG_DIST(xc, yc, xa, ya);
  const float r = CFG_DIST(xc, yc, x, y);
  // At the centre the direction of the point is undefined, but its distance from the arc is the
  // radius: it picks the arc only as any other point would, when that distance is within the
  // tolerance. (Taking every click on the centre node as a pick of the arc would hide the
  // components that meet there.)
  if (r == 0.0f) return std::fabs(R - r) < tolerance ? 1 : 0;
  double ta = std::atan2(ya - yc, xa - xc), tb = std::atan2(yb - yc, xb - xc), tp = std::atan2(y - yc, x - xc);
  if (tb <= ta) tb += 2 * kPi;
  if (tp < ta) tp += 2 * kPi;
  return std::fabs(R - r) < tolerance && (tp - ta) * (tb - tp) >= 0 ? 1 : 0;
}

}  // namespace qm
