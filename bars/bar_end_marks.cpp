// End marks of bars and texts along a segment.
#include "bars/bar_end_marks.h"

#include <cmath>

#include "base/cfg.h"
#include "base/plane_geometry.h"

namespace qm {

namespace {

// Finishes drawn bars with marks and text worked out from one segment alone: each method takes the
// direction between the two points, turns it into coordinates or a text angle, and passes these to
// the drawing calls, keeping no state between calls.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

}  // namespace

void DRAW_I_REINEND(const float& x1, const float& y1, const float& x2, const float& y2, const float& size,
                    const int32_t& side) {
  float r = size * 0.5f;
  const float a = host_direction(x1, y1, x2, y2);
  const double s = (side == 1 ? a + 90.0 : a - 90.0) * kDegree;
  // For a bar along +x ending at (0, 0), with SIZE 100 and SIDE 1, the centre is (0, 50), the arc
  // runs from (0, 0) to (0, 100) and the tail ends at (-50, 100).
  float xc = x2 + r * static_cast<float>(std::cos(s)), yc = y2 + r * static_cast<float>(std::sin(s));
  float from = a - 90.0f, to = a + 90.0f;
  CFG_ARC(xc, yc, r, from, to);
  float rx = x2 + 2.0f * r * static_cast<float>(std::cos(s)), ry = y2 + 2.0f * r * static_cast<float>(std::sin(s));
  const double back = (a + 180.0) * kDegree;
  float tx = rx + r * static_cast<float>(std::cos(back)), ty = ry + r * static_cast<float>(std::sin(back));
  CFG_LINE(rx, ry, tx, ty);
}

void DRAW_II_REINEND(const float& x1, const float& y1, const float& x2, const float& y2, const float& size,
                     const int32_t& side) {
  const float a = host_direction(x1, y1, x2, y2);
  // SIDE multiplies the angle here, so the right-hand stroke needs -1; the hook above takes any
  // value but 1 as right.
  const double t = (a + 135.0 * side) * kDegree;
  float sx = x2, sy = y2;
  float ex = x2 + size * static_cast<float>(std::cos(t)), ey = y2 + size * static_cast<float>(std::sin(t));
  CFG_LINE(sx, sy, ex, ey);
}

void DRAWZFBYLINE(const int32_t& n, const char* text, int32_t text_size, const float& h, const float& w,
                  const float& x1, const float& y1, const float& x2, const float& y2) {
  if (n < 1) return;
  const float length = std::hypot(x2 - x1, y2 - y1);
  float angle = length > 0.0001f ? host_direction(x1, y1, x2, y2) : 0.0f;
  // 200 becomes 20 and 135 becomes -45, while 270 becomes 90 and stays there: the 0.1 degree of
  // slack keeps nearly vertical text from flipping.
  if (angle > 180.0f) angle -= 180.0f;
  if (angle <= -89.9f || angle > 90.1f) angle -= 180.0f;
  int32_t nchars = n, halign = 2, valign = 1;
  float x = 0.5f * (x1 + x2), y = 0.5f * (y1 + y2), height = h, width = w;
  CFG_TEXT(nchars, text, text_size, x, y, height, width, halign, valign, angle);
}

}  // namespace qm
