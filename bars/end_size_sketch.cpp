// The end-size sketch of the bar dialogs: the section at the end's net line and the end shape with
// its lengths, in the picture's own window.
#include "bars/end_size_sketch.h"

#include <algorithm>
#include <cmath>

#include "bars/bar_end_marks.h"
#include "bars/end_sizes.h"
#include "bars/slab_steps.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr float kFar = 15000.0f;  // lines that run on out of the picture
constexpr int32_t kLengthRoom = 10;

struct Point {
  float x, y;
};

void pen(int32_t type, int32_t width, int32_t colour) {
  int32_t layer = 1, tag = 1;
  CFG_PEN(layer, type, width, colour, tag);
}

void line(Point p, Point q) { CFG_LINE(p.x, p.y, q.x, q.y); }

// A face angle of 0 counts as 90 degrees here, so a step divided by this tangent gives a run of
// practically 0 instead of a division by zero.
float tan_of(int32_t hundredths) { return static_cast<float>(std::tan(division_angle(hundredths) * 0.01 * kDegree)); }

// The length L written along the segment P-Q moved by `shift` across it, upwards for a positive
// shift (for an upright segment towards +x).
void length_text(int32_t length, Point p, Point q, float shift, float t) {
  char text[kLengthRoom] = {};
  int32_t n = 0, value = length;
  CFG_NUMTEXT(n, text, kLengthRoom, value);
  float dx = q.x - p.x, dy = q.y - p.y;
  const float d = std::hypot(dx, dy);
  // A segment of no length keeps this upward normal, which avoids dividing by zero.
  float nx = 0.0f, ny = 1.0f;
  if (d > 0.0f) {
    nx = -dy / d;
    ny = dx / d;
    // The normal is turned to point up, or to +x on an upright segment, so the sign of the shift
    // means the same whichever way P-Q was drawn.
    if (ny < 0.0f || (ny == 0.0f && nx < 0.0f)) {
      nx = -nx;
      ny = -ny;
    }
  }
  pen(1, 1, 10);
  const float h = 0.8f * t;
  DRAWZFBYLINE(n, text, kLengthRoom, h, t, p.x + shift * nx, p.y + shift * ny, q.x + shift * nx, q.y + shift * ny);
}

}  // namespace

// S mirrors the x axis, so the start end reaches left and the far end right. It multiplies the
// sines too: at the start end (S = -1) a segment at -90 degrees goes up.
void DRAWREINENDSIZE(const int32_t& width, const int32_t& height, const int32_t* l, const float* a, const int32_t* l2,
                     const float* a2, const int32_t& mode, const int32_t& s, const int32_t& offset) {
  const LayReinBlock& st = CLAYREIN;
  const int32_t code = st.current_code;
  float theta = st.angle;
  // Seen from the far end, outward is the bar's direction turned round, so that `beyond` is the
  // side past the shown end in both modes. An angle of 270 becomes 450, then 90.
  if (mode != 1) {
    theta += 180.0f;
    if (theta >= 360.0f) theta -= 360.0f;
  }
  const bool has_lines = st.start_count > 0;
  const int32_t n_line = mode == 1 ? st.start_lines[0] : st.end_lines[0];
  NetLineSide beyond{}, own{};
  if (has_lines) {
    int32_t top = 0, bottom = 0;
    // A missing far line goes in as 0, for which GET_REINMIDPOINT_LEVEL leaves both levels at 0.
    const int32_t first = st.start_lines[0], last = st.end_count > 0 ? st.end_lines[0] : 0;
    GET_REINMIDPOINT_LEVEL(first, last, st.angle, st.ref_node, st.offset, top, bottom);
    GET_NETLINE_INFORMAT(code, n_line, theta, top, bottom, beyond, own);
  }
  const float sf = static_cast<float>(s);
  const float depth = static_cast<float>(st.slab_depth);

  // The window: the shown end's reach along the bar, at least three depths, with a margin.
  float xs[3] = {}, x = 0.0f;
  for (int k = 0; k < 3; ++k) {
    x += sf * static_cast<float>(l[k]) * static_cast<float>(std::cos(a[k] * kDegree));
    xs[k] = x;
  }
  // The large constants only lose the comparison; the 0 on the other side keeps the net line in
  // the range. At the far end, lengths 300, 200, 0 at 0, 90, 0 degrees give 0 to 300, and with a
  // depth of 200 the window is 600 + 500 = 1100 wide.
  float lo = std::min({xs[0], xs[1], xs[2], mode == 1 ? 100000.0f : 0.0f});
  float hi = std::max({xs[0], xs[1], xs[2], mode == 1 ? 0.0f : -100000.0f});
  float window_w = std::max(hi - lo, 3.0f * depth) + 500.0f;
  float window_h = (depth < 2500.0f ? depth + 500.0f : depth + 1000.0f) + 500.0f;

  // The mode held before is kept for the last statement to put back, so a return added in between
  // would leave mode 0 set.
  int32_t saved_mode = 9999;
  CFG_STOREMODE(saved_mode);
  int32_t temporary = 0;
  CFG_STOREMODE(temporary);
  int32_t x0 = 0, x1 = width - 1, y0v = 0, y1 = height - 1, viewport_mode = 8;
  CFG_SETVIEWPORT(x0, x1, y0v, y1, viewport_mode);
  const int32_t layer = code % 10;
  const float f = layer == kLayerTop ? 0.55f : layer == kLayerBottom ? 0.45f : 0.5f;
  int32_t w = width, h = height;
  float ox = window_w * 0.5f, oy = window_h * f;
  CFG_SETWINDOW(w, h, window_w, window_h, ox, oy);
  const float t = 2.5f * st.drawing_scale;
  const float y0 = -30.0f * static_cast<float>(offset);

  pen(4, 1, 7);
  line({0.0f, y0 - 5000.0f}, {0.0f, y0 + 5000.0f});

  // The section; free bars have no net line of their own, so no section is drawn for them.
  if (has_lines && code / 10 != kKindFree) {
    const float c = static_cast<float>(CREINPARA.cover);
    const float t1 = static_cast<float>(beyond.top), b1 = static_cast<float>(beyond.bottom);
    const float t2 = static_cast<float>(own.top), b2 = static_cast<float>(own.bottom);
    const float w1 = static_cast<float>(beyond.raw_width), w2 = static_cast<float>(own.raw_width);
    // The top face yt is placed from the bar, which stays at y0. The drawn slab is one cover
    // deeper than the real one, which leaves a bar 2c from its face: for code 2 with t2 = 0, b2 =
    // -300, c = 40, yt is y0 + 260 and the bottom y0 - 80.
    float yt = y0 + 2.0f * c;
    switch (code) {
      case 2: yt = y0 + (t2 - b2) - c; break;
      case 3: yt = y0 + (t2 - b2) / 2.0f; break;
      // A support bar is placed by the lower of the two top faces, for code 12 by the lower
      // bottom, and for code 13 by the middle of the side whose bottom is lower.
      case 11: yt = y0 + 2.0f * c + (t1 < t2 ? t2 - t1 : 0.0f); break;
      case 12: yt = y0 + t2 - std::min(b1, b2) - c; break;
      case 13: yt = b1 >= b2 ? y0 + (t2 - b2) / 2.0f : y0 + (t1 - b1) / 2.0f + (t2 - t1); break;
      default: break;
    }
    const float bottom2 = yt - (t2 - b2) - c;
    const bool own_goes_on = own.span != 0 || own.step_kind != 0;
    pen(4, 1, 15);
    line({0.0f, yt}, {(own_goes_on ? -kFar : kFar) * sf, yt});
    const float y1s = yt - (t2 - t1);
    const float bottom1 = y1s - (t1 - b1) - c;
    // v is the lower of the two drawn bottoms, the level of the flat part at the net line.
    const float v = b1 > b2 ? bottom1 - (b1 - b2) : bottom1;
    if (beyond.span == 0 && beyond.step_kind == 0) {
      line({0.0f, yt}, {0.0f, bottom2});
    } else {
      const float e = own_goes_on ? kFar : 0.0f;
      line({0.0f, y1s}, {e * sf, y1s});
      // The higher bottom meets the sloping face here: a step of 200 at 45 degrees ends 200 past
      // w1.
      const float xb = b1 <= b2 ? sf * w1 : sf * (w1 + (b1 - b2) / tan_of(beyond.face_angle));
      line({e * sf, bottom1}, {xb, bottom1});
      if (b1 > b2) line({xb, bottom1}, {sf * w1, bottom1 - (b1 - b2)});
      if (w1 != 0.0f) line({sf * w1, v}, {0.0f, v});
      if (w2 != 0.0f) line({0.0f, v}, {-sf * w2, v});
    }
    if (b2 > b1) {
      const float x2 = -sf * w2 - sf * (b2 - b1) / tan_of(own.face_angle);
      line({-sf * w2, v}, {x2, bottom2});
      line({x2, bottom2}, {-kFar * sf, bottom2});
    } else {
      line({-sf * w2, bottom2}, {-kFar * sf, bottom2});
    }
  }

  // The end shape from the net line, and the bar behind it.
  Point p[4] = {{0.0f, y0}};
  for (int k = 1; k <= 3; ++k) {
    const double ak = a[k - 1] * kDegree;
    p[k] = {p[k - 1].x + sf * static_cast<float>(l[k - 1] * std::cos(ak)),
            p[k - 1].y + sf * static_cast<float>(l[k - 1] * std::sin(ak))};
  }
  pen(1, 2, 13);
  // A negative first length means the bar stops short of the net line: with -150 at 0 degrees the
  // far end's bar starts at x = -150.
  Point q = l[0] >= 0 ? p[0] : Point{p[1].x, y0};
  if (code < 10) {
    line(q, {-kFar * sf, y0});
  } else {
    for (int j = 1; j <= 3; ++j) {
      const double aj = a2[j - 1] * kDegree;
      const Point next{q.x - sf * static_cast<float>(l2[j - 1] * std::cos(aj)),
                       q.y - sf * static_cast<float>(l2[j - 1] * std::sin(aj))};
      // Undrawn segments still move q on, so the next one starts at the right place.
      if ((j == 1 && l2[0] >= 0) || (j > 1 && l2[j - 1] > 0)) line(q, next);
      q = next;
    }
  }
  const bool second_up = sf * a[1] > 0.0f;
  if (l[0] >= 0) {
    pen(1, 2, 10);
    line(p[0], p[1]);
  }
  // The text goes on the side away from the second segment; -2t rather than -t leaves room for its
  // height of 0.8t below the line.
  length_text(l[0], p[0], p[1], l[1] != 0 && second_up ? -2.0f * t : t, t);
  for (int k = 2; k <= 3; ++k) {
    if (l[k - 1] <= 0) continue;
    // length_text leaves its own pen set, so the shape's pen is chosen again for each segment.
    pen(1, 2, 10);
    line(p[k - 1], p[k]);
    const float shift = k == 2 ? 0.0f : second_up ? t : -2.0f * t;
    length_text(l[k - 1], p[k - 1], p[k], shift, t);
  }
  CFG_STOREMODE(saved_mode);
}

}  // namespace qm
