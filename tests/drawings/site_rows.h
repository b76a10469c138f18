// Rows of bars placed straight into the bar store with their drawn site points, as the working
// drawing leaves them, for the tests of what reads the drawn bars.
#pragma once
#include <cmath>
#include <cstdint>

#include "blocks/bar_stores.h"
#include "drawings/working_bar.h"

namespace qmtest {

// A row of COUNT bars of the given code whose first bar runs from (x1, y1) to (x2, y2); the others lie
// one spacing apart towards the angle plus 90 degrees (minus 90 for a negative spacing). Answers its
// number in the store.
inline int32_t add_site_row(int32_t code, int16_t diameter, int8_t grade, float x1, float y1, float x2, float y2,
                            int16_t spacing, int16_t count, int16_t cover) {
  constexpr double kPi = 3.14159265358979323846;
  const int32_t b = ++qm::CREINSITE.count;
  qm::REIN_RECORD& r = qm::CREINSITE.bar(b);
  r = qm::REIN_RECORD{};
  r.in_use = 1;
  r.code = static_cast<int8_t>(code);
  r.grade = grade;
  r.diameter = diameter;
  r.spacing = spacing;
  r.bar_count = count;
  r.cover = cover;
  const double a = std::atan2(y2 - y1, x2 - x1);
  double deg = a * 180.0 / kPi;
  if (deg < 0) deg += 360.0;
  r.angle = static_cast<int32_t>(std::lround(deg * 100.0));
  const float across = static_cast<float>(count - 1) * spacing;
  const float ox = static_cast<float>(-std::sin(a)) * across, oy = static_cast<float>(std::cos(a)) * across;
  float* p = r.site_points;
  qm::site_start_x(p, qm::kSiteFirst) = x1;
  qm::site_start_y(p, qm::kSiteFirst) = y1;
  qm::site_end_x(p, qm::kSiteFirst) = x2;
  qm::site_end_y(p, qm::kSiteFirst) = y2;
  qm::site_start_x(p, qm::kSiteLast) = x1 + ox;
  qm::site_start_y(p, qm::kSiteLast) = y1 + oy;
  qm::site_end_x(p, qm::kSiteLast) = x2 + ox;
  qm::site_end_y(p, qm::kSiteLast) = y2 + oy;
  return b;
}

}  // namespace qmtest
