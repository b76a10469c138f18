// The section figures drawn from the crossing list: in place over the plan.
#include "drawings/section_figure.h"

#include <algorithm>
#include <cmath>

#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/plane_geometry.h"
#include "blocks/param_blocks.h"
#include "drawings/outline_cleanup.h"
#include "drawings/section_pieces.h"
#include "drawings/section_store.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

constexpr int32_t kOutlineColour = 15;
constexpr int32_t kSolidFill = 31;
constexpr float kOpenEndRun = 1000.0f;  // an open end runs this far past the outermost bottom point
constexpr int32_t kBreakUpright = 2;
constexpr float kFirstLineTolerance = 10.0f;

void draw_segments(const float* x, const float* y, int32_t n) {
  for (int32_t i = 0; i + 1 < n; ++i) CFG_LINE(x[i], y[i], x[i + 1], y[i + 1]);
}

// The point where the cut meets crossing 1's net line.
void first_line_point(const float* x, const float* y, float& px, float& py) {
  float lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  GET_NETLINE_REALCOOR(CSECTION.crossing(1).netline, lx1, ly1, lx2, ly2, r, xc, yc, a1, a2);
  px = x[0];
  py = y[0];
  if (r > kStraightBelowRadius) {
    float sx = x[0], sy = y[0], ex = x[1], ey = y[1];
    int32_t flag = 0;
    CFG_SEGPROJECT(xc, yc, r, a1, a2, sx, sy, ex, ey, kFirstLineTolerance, flag);
    px = sx;
    py = sy;
  } else {
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(lx1, ly1, lx2, ly2, x[0], y[0], x[1], y[1], kFirstLineTolerance, px, py, f1, f2);
  }
}

}  // namespace

SectionLevels section_levels() {
  SectionLevels v;
  const int32_t n = std::clamp(CSECTION.crossing_count, 0, kMaxSectionCrossings);
  for (int32_t k = 1; k <= n; ++k) {
    const CROSSING_RECORD& c = CSECTION.crossing(k);
    v.lowest_bottom = std::min({v.lowest_bottom, c.left_bottom, c.right_bottom});
    for (int32_t top : {c.left_top, c.right_top})
      if (top != kNoSlabLevel && (v.highest_top == kNoSlabLevel || top > v.highest_top)) v.highest_top = top;
  }
  if (n >= 1) v.reference = std::min(CSECTION.crossing(1).left_bottom, CSECTION.crossing(1).right_bottom);
  return v;
}

void DRAW_SECTIONFIGURE_FIX(const int32_t& no, const float* x, const float* y) {
  int32_t kept_store = qmp::kReadBack;
  CFG_STOREMODE(kept_store);
  CFG_STOREMODE(1);
  const SectionLevels levels = section_levels();
  if (CSECTION.crossing_count <= 0) {
    CFG_STOREMODE(kept_store);
    return;
  }
  float px = 0.0f, py = 0.0f;
  first_line_point(x, y, px, py);
  float a_degrees = 0.0f;
  CFG_ANGLE(a_degrees, x[0], y[0], x[1], y[1]);
  const float a = a_degrees * 0.0174533f;
  const float lift = static_cast<float>(levels.reference - levels.lowest_bottom);
  const float ox = px + lift * std::cos(a + 90.0f * 0.0174533f);
  const float oy = py + lift * std::sin(a + 90.0f * 0.0174533f);
  const int32_t tag = section_tag(no);
  const int32_t fill = CSECTION.fill_colour;

  SlabPiece piece;
  walk_slab_pieces(ox, oy, levels.reference, piece, [&](SlabPiece& p) {
    DEL_UPDORECOVERLINE(p.top_x, p.top_y, p.ntop, 1, kOutlineTopRoom);
    DEL_UPDORECOVERLINE(p.bot_x, p.bot_y, p.nbot, 2, kOutlineBottomRoom);
    if (p.ntop < 1 || p.nbot < 1) return;
    // Open ends run past the outermost bottom point, both lists at that point's x.
    if (p.started_open && p.ntop < kOutlineTopRoom && p.nbot < kOutlineBottomRoom) {
      const float ex = p.bot_x[0] - kOpenEndRun;
      std::copy_backward(p.top_x, p.top_x + p.ntop, p.top_x + p.ntop + 1);
      std::copy_backward(p.top_y, p.top_y + p.ntop, p.top_y + p.ntop + 1);
      std::copy_backward(p.bot_x, p.bot_x + p.nbot, p.bot_x + p.nbot + 1);
      std::copy_backward(p.bot_y, p.bot_y + p.nbot, p.bot_y + p.nbot + 1);
      p.top_x[0] = ex;
      p.bot_x[0] = ex;
      ++p.ntop;
      ++p.nbot;
    }
    if (p.ended_open) {
      const float ex = p.bot_x[p.nbot - 1] + kOpenEndRun;
      const float ty = p.top_y[p.ntop - 1], by = p.bot_y[p.nbot - 1];
      p.add_top(ex, ty);
      p.add_bottom(ex, by);
    }
    COORDINATE_CONVERSION(ox, oy, a, p.top_x, p.top_y, p.ntop);
    COORDINATE_CONVERSION(ox, oy, a, p.bot_x, p.bot_y, p.nbot);
    CFG_PEN(kSectionLayer, 0, 1, kOutlineColour, tag);
    const int32_t first_bottom = 0, last_bottom = p.nbot - 1, first_top = 0, last_top = p.ntop - 1;
    auto break_at = [&](int32_t bottom, int32_t top) {
      float h = 0.0f;
      TWOPOINTDISTANCE(p.bot_x[bottom], p.bot_y[bottom], p.top_x[top], p.top_y[top], h);
      BREAK_L(p.bot_x[bottom], p.bot_y[bottom], a, h, p.bot_x[bottom], p.bot_y[bottom], kBreakUpright);
    };
    if (p.started_open) break_at(first_bottom, first_top);
    if (p.ended_open) break_at(last_bottom, last_top);
    if (fill == 0) {
      draw_segments(p.top_x, p.top_y, p.ntop);
      draw_segments(p.bot_x, p.bot_y, p.nbot);
      if (!p.started_open) CFG_LINE(p.bot_x[0], p.bot_y[0], p.top_x[0], p.top_y[0]);
      if (!p.ended_open) CFG_LINE(p.bot_x[last_bottom], p.bot_y[last_bottom], p.top_x[last_top], p.top_y[last_top]);
      return;
    }
    CFG_PEN(kSectionLayer, 0, 1, fill, tag);
    float fx[kOutlineFillRoom], fy[kOutlineFillRoom];
    int32_t nf = 0;
    for (int32_t i = 0; i < p.nbot; ++i, ++nf) {
      fx[nf] = p.bot_x[i];
      fy[nf] = p.bot_y[i];
    }
    for (int32_t i = p.ntop - 1; i >= 0; --i, ++nf) {
      fx[nf] = p.top_x[i];
      fy[nf] = p.top_y[i];
    }
    CFG_HATCH(nf, fx, fy, kSolidFill);
  });
  CFG_STOREMODE(kept_store);
}

}  // namespace qm
