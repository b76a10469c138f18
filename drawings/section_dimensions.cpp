// The dimensions and level marks of dragged sections, drawn from the outline lists and the crossings.
#include "drawings/section_dimensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/gbk.h"
#include "base/sorting.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/section_figure.h"
#include "drawings/section_pieces.h"

namespace qm {
namespace {

constexpr float kOpenEndRun = 1000.0f;
// Four levels a crossing: the list holds every level a full crossing list can give.
constexpr int32_t kLevelRoom = 4 * kMaxSectionCrossings;

int32_t nearest(float v) { return static_cast<int32_t>(std::lround(v)); }

// A 1-based view of an outline list.
struct List {
  float* x;
  float* y;
  int32_t& n;
  int32_t room;
  float X(int32_t i) const { return x[i - 1]; }
  float Y(int32_t i) const { return y[i - 1]; }
  bool has(int32_t i) const { return i >= 1 && i <= n; }
  void push_front(float px, float py) {
    if (n >= room) return;
    std::copy_backward(x, x + n, x + n + 1);
    std::copy_backward(y, y + n, y + n + 1);
    x[0] = px;
    y[0] = py;
    ++n;
  }
  void push_back(float px, float py) {
    if (n >= room) return;
    x[n] = px;
    y[n] = py;
    ++n;
  }
};

struct Sizes {
  float s, tw, th;
};

// One dimension of `length` along `angle`, or a chain of the entries given; nothing for no entry.
void upright_dimension(const Sizes& z, float x, float y, int32_t length, int32_t side, float overshoot) {
  int32_t lengths[1] = {length}, values[1] = {length};
  LABSIZE(x, y, lengths, values, 1, z.tw, z.th, 90.0f, z.s, side, overshoot);
}
void chain(const Sizes& z, float x, float y, int32_t* lengths, int32_t n) {
  if (n <= 0) return;
  int32_t values[2] = {lengths[0], n > 1 ? lengths[1] : 0};
  LABSIZE(x, y, lengths, values, n, z.tw, z.th, 0.0f, z.s, -1, 4.0f * z.s);
}

}  // namespace

void XI_SITENO(const float* xs, const int32_t& n, const float& x, int32_t& idx, const int32_t& mode) {
  idx = 0;
  for (int32_t a = 1; a < n; ++a) {
    const float lo = xs[a - 1], hi = xs[a];
    if (std::fabs(lo - hi) < 0.01f || lo > hi) continue;
    const bool in = mode < 0 ? (lo < x && x <= hi) : mode == 0 ? (lo < x && x < hi) : (lo <= x && x < hi);
    if (in) {
      idx = a;
      return;
    }
  }
}

void ADD_SLABLEVEL(int32_t* list, int32_t& n, const int32_t& v, const int32_t& room) {
  if (v == kNoSlabLevel || n >= room) return;
  for (int32_t i = 0; i < n; ++i)
    if (list[i] == v) return;
  list[n++] = v;
}

void CONVERT_LEVEL(const float& v, char* text, int32_t& nch) {
  constexpr int32_t kRoom = 10;
  std::memset(text, ' ', kRoom);
  if (std::fabs(v) < 0.0001f) {
    const std::string& zero = GBK("±0.000");
    nch = static_cast<int32_t>(std::min<size_t>(zero.size(), kRoom));
    std::memcpy(text, zero.data(), nch);
    return;
  }
  const int width = v > 0.0f ? (v < 10.0f ? 5 : 6) : (v > -10.0f ? 6 : 7);
  char buf[32];
  // A level of 100 m or more does not fit its field; it is written whole, as far as the ten go.
  const int made = std::snprintf(buf, sizeof buf, "%*.3f", width, static_cast<double>(v));
  nch = std::clamp(made, 0, kRoom);
  std::memcpy(text, buf, nch);
}

void LABEL_LEVEL(const float& x, const float& y, const char* text, const int32_t& nch, const float& w,
                 const float& h, const float& scale, const int32_t& dir) {
  const float s = 3.0f * scale, xp = x + w, d = static_cast<float>(dir);
  CFG_LINE(xp - s, y, xp + s, y);
  CFG_LINE(xp, y, xp - s, y + d * s);
  CFG_LINE(xp, y, xp + s, y + d * s);
  CFG_LINE(xp - s, y + d * s, xp + 8.0f * w, y + d * s);
  CFG_TEXT(nch, text, nch, xp + w, y + d * s, w, h, 3, dir == 1 ? 1 : 3, 0.0f);
}

void DRAW_SECTIONSIZE(const int32_t&, const float& x0, const float& y0, float* top_x, float* top_y,
                      int32_t& ntop, float* bot_x, float* bot_y, int32_t& nbot) {
  const int32_t n = std::clamp(CSECTION.crossing_count, 0, kMaxSectionCrossings);
  if (n == 0) return;
  List top{top_x, top_y, ntop, kOutlineTopRoom}, bot{bot_x, bot_y, nbot, kOutlineBottomRoom};
  if (top.n < 1 || bot.n < 1) return;
  const CROSSING_RECORD& first = CSECTION.crossing(1);
  const CROSSING_RECORD& last = CSECTION.crossing(n);
  const bool open_start = first.left_top != kNoSlabLevel, open_end = last.right_top != kNoSlabLevel;
  // The right end, where the outline ends as drawn (the break of an open end 1000 beyond it).
  const float right_end = std::max(top.X(top.n), bot.X(bot.n)) + (open_end ? kOpenEndRun : 0.0f);

  // Step 1: the lists run on to the breaks of open ends.
  if (open_start) {
    const float xmin = std::min(top.X(1), bot.X(1)) - kOpenEndRun;
    top.push_front(xmin, top.Y(1));
    bot.push_front(xmin, bot.Y(1));
  }
  if (open_end) {
    const float xmax = std::max(top.X(top.n), bot.X(bot.n)) + kOpenEndRun;
    top.push_back(xmax, top.Y(top.n));
    bot.push_back(xmax, bot.Y(bot.n));
  }
  if (CDRAWPARA.section_dim_word == 0) return;

  const DraggedLayout d = dragged_layout(y0);
  const TEXT_SIZE& component = CREINPARA.text_sizes[kTextComponentDimension];
  const TEXT_SIZE& level = CREINPARA.text_sizes[kTextLevelLabel];
  const Sizes z{d.scale, component.width * d.scale, component.height * d.scale};
  const float lw = level.width * d.scale, lh = level.height * d.scale;
  const float bottom_line = d.y_of(d.lowest, y0) - 1700.0f + 1.8f * z.th + (d.layout_a ? 0.0f : 200.0f);
  const int32_t* sw = CSECTION.dim_switches;  // beam widths, beam heights, bottom, top, levels
  float xk[kMaxSectionCrossings];
  for (int32_t k = 0, run = 0; k < n; ++k) {
    xk[k] = x0 + static_cast<float>(run);
    run += CSECTION.crossings[k].distance_to_next;
  }

  // Step 3: the bottom's steps and slopes, on the side of the higher bottom.
  if (sw[2] == 1) {
    for (int32_t k = 0; k < n; ++k) {
      const CROSSING_RECORD& c = CSECTION.crossings[k];
      int32_t i = 0;
      if (c.left_slope > 0.001f) {
        XI_SITENO(bot.x, bot.n, xk[k], i, -1);
        if (i == 0 || !bot.has(i - 1)) continue;
        int32_t h = nearest(bot.Y(i - 1) - bot.Y(i));
        if (h == 0) {
          ++i;
          if (!bot.has(i)) continue;
          h = nearest(bot.Y(i - 1) - bot.Y(i));
        }
        upright_dimension(z, bot.X(i - 1) - z.th, bot.Y(i), h, 1, 2.0f * z.s);
        int32_t entries[2], m = 0;
        const int32_t w = nearest(bot.X(i) - bot.X(i - 1));
        if (w > 1) entries[m++] = w;
        if (c.left_step > 0) entries[m++] = c.left_step;
        chain(z, bot.X(i - 1), bottom_line, entries, m);
      } else if (c.right_slope > 0.001f) {
        XI_SITENO(bot.x, bot.n, xk[k], i, 1);
        if (i == 0 || !bot.has(i + 2)) continue;
        int32_t h = nearest(bot.Y(i + 2) - bot.Y(i + 1));
        if (h == 0) {
          --i;
          if (!bot.has(i)) continue;
          h = nearest(bot.Y(i + 2) - bot.Y(i + 1));
        }
        upright_dimension(z, bot.X(i + 2) + 1.5f * z.th, bot.Y(i + 1), h, -1, 2.0f * z.s);
        int32_t entries[2], m = 0;
        if (c.right_step > 0) entries[m++] = c.right_step;
        const int32_t w = nearest(bot.X(i + 2) - bot.X(i + 1));
        if (w > 1) entries[m++] = w;
        chain(z, bot.X(i + 1) - static_cast<float>(c.right_step), bottom_line, entries, m);
      }
    }
  }

  // Step 4: the top's steps, on the side of the higher top. Where a beam stands on the line the
  // segment over it is the beam's top, and the points beside it give no step of the slab (a height
  // of the wrong sign): the beam's heights dimension that place, so a step that is not there upwards
  // from the lower top is not drawn.
  if (sw[3] == 1) {
    for (int32_t k = 0; k < n; ++k) {
      const CROSSING_RECORD& c = CSECTION.crossings[k];
      if (c.left_top == kNoSlabLevel || c.right_top == kNoSlabLevel || c.left_top == c.right_top) continue;
      int32_t i = 0;
      if (c.left_top > c.right_top) {
        XI_SITENO(top.x, top.n, xk[k], i, 1);
        if (i == 0 || !top.has(i - 1)) continue;
        const int32_t h = nearest(top.Y(i - 1) - top.Y(i));
        if (h > 0) upright_dimension(z, top.X(i) + 1.5f * z.th, top.Y(i), h, -1, 2.0f * z.s);
      } else {
        XI_SITENO(top.x, top.n, xk[k], i, -1);
        if (i == 0 || !top.has(i + 2)) continue;
        const int32_t h = nearest(top.Y(i + 2) - top.Y(i + 1));
        if (h > 0) upright_dimension(z, top.X(i + 1) - z.th, top.Y(i + 1), h, 1, 2.0f * z.s);
      }
    }
  }

  // Step 5: each beam's width, split at its axis.
  if (sw[0] == 1) {
    for (int32_t k = 0; k < n; ++k) {
      const CROSSING_RECORD& c = CSECTION.crossings[k];
      if (c.beam_width <= 100) continue;
      const int32_t half = c.beam_width / 2, e = c.beam_offset;
      int32_t entries[2] = {half + e, c.beam_width - (half + e)};
      chain(z, xk[k] - static_cast<float>(half), bottom_line, entries, 2);
    }
  }

  // Step 6: the heights by which beams stand out, at their upright faces.
  if (sw[1] == 1 && top.n >= 3) {
    for (int32_t k = 0; k < n; ++k) {
      if (CSECTION.crossings[k].beam_width <= 100) continue;
      int32_t i = 0;
      XI_SITENO(top.x, top.n, xk[k], i, 0);
      if (i == 0) continue;
      const bool left_face = top.has(i - 1), right_face = top.has(i + 2);
      const int32_t left_h = left_face ? nearest(top.Y(i) - top.Y(i - 1)) : 0;
      const int32_t right_h = right_face ? nearest(top.Y(i + 1) - top.Y(i + 2)) : 0;
      auto left = [&] {
        if (!left_face || nearest(top.X(i) - top.X(i - 1)) != 0) return;
        if (left_h > 5) upright_dimension(z, top.X(i - 1) - z.th, top.Y(i - 1), left_h, 1, 2.0f * z.s);
        else if (left_h < -5) upright_dimension(z, top.X(i) + 1.5f * z.th, top.Y(i), -left_h, -1, 2.0f * z.s);
      };
      auto right = [&] {
        if (!right_face || nearest(top.X(i + 2) - top.X(i + 1)) != 0) return;
        if (right_h > 5) upright_dimension(z, top.X(i + 2) + 1.5f * z.th, top.Y(i + 2), right_h, -1, 2.0f * z.s);
        else if (right_h < -5) upright_dimension(z, top.X(i + 1) - z.th, top.Y(i + 1), -right_h, 1, 2.0f * z.s);
      };
      if (i == 1) {
        right();
      } else if (i == top.n - 1) {
        left();
      } else {
        left();
        if (std::abs(left_h - right_h) > 2) right();
      }
    }
  }

  // Step 7: the total height and the marks of the lowest bottom and the highest top.
  if (sw[4] == 1) {
    int32_t levels[kLevelRoom];
    int32_t m = 0;
    for (int32_t k = 0; k < n; ++k) {
      const CROSSING_RECORD& c = CSECTION.crossings[k];
      for (const int32_t v : {c.left_top, c.left_bottom, c.right_top, c.right_bottom})
        ADD_SLABLEVEL(levels, m, v, kLevelRoom);
    }
    if (m < 2) return;
    for (int32_t i = 0; i < m; ++i) levels[i] -= d.lowest;
    RANGE_INTEGER4MINTOMAX(levels, m);
    const int32_t total = levels[m - 1] - levels[0];
    const float yl = d.y_of(d.lowest, y0);
    int32_t lengths[1] = {total}, values[1] = {total};
    LABSIZE(right_end + 3.0f * z.th, yl, lengths, values, 1, z.tw, z.th, 90.0f, z.s, -1, 4.0f * z.s);
    const float mark_x = right_end + 3.0f * z.th + z.tw;
    char text[10];
    int32_t nch = 0;
    CONVERT_LEVEL(static_cast<float>(d.lowest) * 0.001f, text, nch);
    LABEL_LEVEL(mark_x, yl, text, nch, lw, lh, d.scale, -1);
    CONVERT_LEVEL(static_cast<float>(d.lowest + total) * 0.001f, text, nch);
    LABEL_LEVEL(mark_x, yl + static_cast<float>(total), text, nch, lw, lh, d.scale, 1);
  }
}

}  // namespace qm
