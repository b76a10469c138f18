// Which laid rows a section shows.
#include "drawings/section_bars.h"

#include <algorithm>
#include <cmath>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "drawings/section_crossings.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

constexpr int32_t kLaidBetweenLines = 2;  // placement bytes below this: between net lines
constexpr int32_t kAlongCutDegrees = 2;

// Within two degrees of the cut's direction, or of its reverse.
bool runs_along(float bar_degrees, float cut_degrees) {
  const int32_t n = static_cast<int32_t>(std::lround(std::fmod(std::fabs(bar_degrees - cut_degrees), 180.0f)));
  return n <= kAlongCutDegrees || n >= 180 - kAlongCutDegrees;
}

}  // namespace

void GET_SECTION_REINNO(const int32_t& no) {
  CSECTION.cut_bar_count = 0;
  if (no < 1 || no > kMaxSections) return;
  const SECTION_RECORD& s = CSECTION.section(no);
  float a = 0.0f;
  CFG_ANGLE(a, s.cut_start_x, s.cut_start_y, s.cut_end_x, s.cut_end_y);
  const float xm = (s.cut_start_x + s.cut_end_x) * 0.5f, ym = (s.cut_start_y + s.cut_end_y) * 0.5f;
  for (int32_t i = 1, n = std::clamp(CREINSITE.count, 0, kMaxBars); i <= n; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 0 || r.placement >= kLaidBetweenLines || r.bar_count == 1) continue;
    if (!runs_along(r.angle * 0.01f, a)) continue;
    int32_t found = 0;
    if (r.code < 10) {
      CREINSITE.working = r;
      CHECK_SECTION_SPANREIN(s.cut_start_x, s.cut_start_y, s.cut_end_x, s.cut_end_y, xm, ym, found);
    } else {
      int32_t dist = 0;
      GET_NETNO_ORDER(r.first_line, found, dist);
    }
    if (found == 0) continue;
    // The list is full: further rows are not shown.
    if (CSECTION.cut_bar_count >= kMaxCutBars) break;
    CSECTION.cut_bars[CSECTION.cut_bar_count++] = i;
  }
}

void CHECK_SECTION_SPANREIN(const float& x1, const float& y1, const float& x2, const float& y2, const float& xm,
                            const float& ym, int32_t& found) {
  found = 0;
  float* p = CREINSITE.working.site_points;
  // Round the area: the first bar's start and end, then the last bar's end and start.
  const float qx[4] = {site_start_x(p, kSiteFirst), site_end_x(p, kSiteFirst), site_end_x(p, kSiteLast),
                       site_start_x(p, kSiteLast)};
  const float qy[4] = {site_start_y(p, kSiteFirst), site_end_y(p, kSiteFirst), site_end_y(p, kSiteLast),
                       site_start_y(p, kSiteLast)};
  const int32_t corners = 4;
  const float px[3] = {x1, x2, xm}, py[3] = {y1, y2, ym};
  for (int32_t k = 0; k < 3; ++k) {
    int32_t f = 0;
    CFG_PTINPOLY(corners, qx, qy, px[k], py[k], f);
    if (f == 1) {
      found = 1;
      return;
    }
  }
  const float tol = 1.0f;
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t a = (k + 3) % 4;  // the sides 4-1, 1-2, 2-3, 3-4
    float x = 0.0f, y = 0.0f;
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(x1, y1, x2, y2, qx[a], qy[a], qx[k], qy[k], tol, x, y, f1, f2);
    if (f1 == 3 && f2 == 3) {
      found = 1;
      return;
    }
  }
}

}  // namespace qm
