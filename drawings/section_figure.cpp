// The section figures drawn from the crossing list: in place over the plan, and dragged to a free
// place of the drawing with its axes, chain and title.
#include "drawings/section_figure.h"

#include <algorithm>
#include <cmath>

#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/plane_geometry.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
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

// N points give n - 1 lines, so a list of one point or none draws nothing. The lift raises the
// whole run and draws the formwork copy from the same points.
void draw_segments(const float* x, const float* y, int32_t n, float lift = 0.0f) {
  for (int32_t i = 0; i + 1 < n; ++i) CFG_LINE(x[i], y[i] + lift, x[i + 1], y[i + 1] + lift);
}

// The pens of a dragged section's parts, all on the section layer with its tag.
void axis_pen(int32_t tag) { CFG_PEN(kSectionLayer, 2, 1, 7, tag); }
void label_pen(int32_t tag) { CFG_PEN(kSectionLayer, 0, 1, 7, tag); }
void title_pen(int32_t tag) { CFG_PEN(kSectionLayer, 0, 2, 12, tag); }
void outline_pen(int32_t tag) { CFG_PEN(kSectionLayer, 0, 1, kOutlineColour, tag); }

// Appends n points to an output list of `room` points; what finds no room is left out.
void append(float* to_x, float* to_y, int32_t& count, int32_t room, const float* x, const float* y, int32_t n) {
  // The count carries on from where the piece before left it, which is how several pieces end up
  // in one list.
  for (int32_t i = 0; i < n && count < room; ++i, ++count) {
    to_x[count] = x[i];
    to_y[count] = y[i];
  }
}

// The point where the cut meets crossing 1's net line.
void first_line_point(const float* x, const float* y, float& px, float& py) {
  float lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  GET_NETLINE_REALCOOR(CSECTION.crossing(1).netline, lx1, ly1, lx2, ly2, r, xc, yc, a1, a2);
  px = x[0];
  py = y[0];
  if (r > kStraightBelowRadius) {
    // The projection works on copies because the cut's ends are const here; its result is read
    // back from the first pair.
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
    // The marker kNoSlabLevel is the starting value and takes part in the minimum, so a real
    // bottom replaces it just when it is the smaller number.
    v.lowest_bottom = std::min({v.lowest_bottom, c.left_bottom, c.right_bottom});
    for (int32_t top : {c.left_top, c.right_top})
      if (top != kNoSlabLevel && (v.highest_top == kNoSlabLevel || top > v.highest_top)) v.highest_top = top;
  }
  // With no crossings all three levels stay at kNoSlabLevel, so callers test the crossing count
  // before they draw from them.
  if (n >= 1) v.reference = std::min(CSECTION.crossing(1).left_bottom, CSECTION.crossing(1).right_bottom);
  return v;
}

// The reference has to be set before the first y_of call, which reads it. With y0 = 0, reference
// 3000, lowest 2500 and highest 3600, the depth is 1100, y_low is -500 - 1700 = -2200 and
// axis_head is 600 + 1000 = 1600.
DraggedLayout dragged_layout(const float& y0) {
  DraggedLayout d;
  const SectionLevels levels = section_levels();
  d.scale = CLAYREIN.drawing_scale;
  d.reference = levels.reference;
  d.lowest = levels.lowest_bottom;
  d.highest = levels.highest_top;
  d.depth = d.highest - d.lowest;
  d.extension = CREINPARA.dim_extension * d.scale;
  d.radius = CREINPARA.axis_circle_radius * d.scale;
  const int32_t* dims = CSECTION.dim_switches;  // beam widths, beam heights, bottom, top, levels
  d.layout_a = CDRAWPARA.section_bar_option != 0 && CSECTION.formwork_only == 0 && (dims[0] == 1 || dims[2] == 1);
  d.y_low = d.y_of(d.lowest, y0) - 1700.0f;
  // The two layouts exchange places: with y_low at -2200 and an extension of 400, layout A puts
  // the chain at -2200 and the axis foot at -2600, while the other puts the foot at -2200 and the
  // chain at -1800.
  d.axis_foot = d.layout_a ? d.y_low - d.extension : d.y_low;
  d.chain_line = d.layout_a ? d.y_low : d.y_low + d.extension;
  d.axis_head = d.y_of(d.highest, y0) + 1000.0f;
  // Shifting by the depth plus 2000 leaves the copy's lowest bottom 2000 above the highest top of
  // the figure below it.
  d.copy_shift = static_cast<float>(d.depth) + 2000.0f;
  return d;
}

void DRAW_QUILLMAR_SECTIONFIGURE_MOVE(const int32_t& slot, const float& x0, const float& y0, float* top_x,
                                      float* top_y, int32_t& ntop, float* bot_x, float* bot_y, int32_t& nbot) {
  ntop = nbot = 0;
  const int32_t n = std::clamp(CSECTION.crossing_count, 0, kMaxSectionCrossings);
  if (n == 0) return;
  const DraggedLayout d = dragged_layout(y0);
  const int32_t tag = section_tag(slot);
  const bool formwork = CSECTION.formwork_only == 1;
  // x(k) of each net line and a(k) of each axis.
  float xk[kMaxSectionCrossings], ak[kMaxSectionCrossings];
  // Net lines stand at the running sum of the distances, axes at their beam offset from them.
  // Distances 3000 and 4000 with offsets 0, 100 and 0 give net lines at 0, 3000 and 7000 and axes
  // at 0, 3100 and 7000.
  for (int32_t k = 0, x = 0; k < n; ++k) {
    xk[k] = x0 + static_cast<float>(x);
    ak[k] = xk[k] + static_cast<float>(CSECTION.crossings[k].beam_offset);
    x += CSECTION.crossings[k].distance_to_next;
  }

  // Axis lines and their circled labels; a crossing without a label counts in the chain only.
  axis_pen(tag);
  for (int32_t k = 0; k < n; ++k) {
    const CROSSING_RECORD& c = CSECTION.crossings[k];
    if (LEN_CHAR(c.label, sizeof c.label) < 1) continue;
    CFG_LINE(ak[k], d.axis_foot, ak[k], d.axis_head);
    // The axis goes on 500 above its first part and ends 1000 above the copy's highest top, as the
    // first part does over the original.
    if (formwork) CFG_LINE(ak[k], d.axis_head + 500.0f, ak[k], d.axis_head + d.copy_shift);
    label_pen(tag);
    const float before = k > 0 ? static_cast<float>(CSECTION.crossings[k - 1].distance_to_next) : 0.0f;
    const float after = k + 1 < n ? static_cast<float>(c.distance_to_next) : 0.0f;
    // The circle's centre lies one radius below the foot, so the axis line ends on the circle. The
    // outermost axes pass 0 for the neighbour they lack.
    LABELAC(ak[k], d.axis_foot - d.radius, d.radius, c.label, 0.0f, before, after);
    axis_pen(tag);
  }

  // The chain from axis to axis.
  label_pen(tag);
  if (n >= 2) {
    int32_t lengths[kMaxSectionCrossings], values[kMaxSectionCrossings];
    for (int32_t i = 0; i + 1 < n; ++i) {
      const CROSSING_RECORD& c = CSECTION.crossings[i];
      // The spacing is measured between axes, not net lines: distances 3000 and 4000 with offsets
      // 0, 100 and 0 give 3100 and 3900, which matches the positions in ak.
      lengths[i] = values[i] = c.distance_to_next - c.beam_offset + CSECTION.crossings[i + 1].beam_offset;
    }
    const TEXT_SIZE& t = CREINPARA.text_sizes[kTextComponentDimension];
    LABSIZE(ak[0], d.chain_line, lengths, values, n - 1, t.width * d.scale, t.height * d.scale, 0.0f, d.scale, -1,
            4.0f * d.scale);
  }

  // The title "n-n", underlined. Numbers of any length are written whole.
  const int32_t number = CSECTION.start_number;
  if (number >= 1) {
    title_pen(tag);
    char title[24];
    std::fill(title, title + sizeof title, ' ');
    int32_t c = 0;
    // c is the running length: number 12 gives "12-12" with c = 5, and the underline then reaches
    // six character widths to each side of the centre.
    LINKNUB(number, title, sizeof title, c);
    title[c++] = '-';
    LINKNUB(number, title, sizeof title, c);
    const TEXT_SIZE& t = CREINPARA.text_sizes[kTextDetailTitle];
    const float w = t.width * d.scale;
    const float tx = (x0 + xk[n - 1]) / 2.0f;
    // Layout A has its axis foot one extension lower, so the title drops by the same amount and
    // stays 1200 below the circles in both layouts.
    const float ty = d.y_low - 2.0f * d.radius - 1200.0f - (d.layout_a ? d.extension : 0.0f);
    CFG_TEXT(c, title, sizeof title, tx, ty, w, t.height * d.scale, 2, 1, 0.0f);
    CFG_LINE(tx - (c + 1) * w, ty - 10.0f, tx + (c + 1) * w, ty - 10.0f);
  }

  // The outline, piece by piece, with its ends and its copy for the formwork.
  outline_pen(tag);
  SlabPiece piece;
  // The walker empties the piece once this callback returns, so drawing and copying to the
  // caller's lists both happen inside it. The cleanup comes first so that the drawn and the
  // returned outlines agree.
  walk_slab_pieces(x0, y0, d.reference, piece, [&](SlabPiece& p) {
    DEL_UPDORECOVERLINE(p.top_x, p.top_y, p.ntop, 1, kOutlineTopRoom);
    draw_segments(p.top_x, p.top_y, p.ntop);
    if (formwork) draw_segments(p.top_x, p.top_y, p.ntop, d.copy_shift);
    DEL_UPDORECOVERLINE(p.bot_x, p.bot_y, p.nbot, 2, kOutlineBottomRoom);
    draw_segments(p.bot_x, p.bot_y, p.nbot);
    if (formwork) draw_segments(p.bot_x, p.bot_y, p.nbot, d.copy_shift);
    if (p.ntop >= 1 && p.nbot >= 1) {
      // Closes one end of the piece. A slab edge gets a line from bottom to top; an open end runs
      // both lines to one x, measured from the bottom point, so a break symbol can stand upright
      // between them even where the top and bottom points differ in x.
      auto end = [&](int32_t bottom, int32_t top, bool open, float run) {
        const float bx = p.bot_x[bottom], by = p.bot_y[bottom], tx = p.top_x[top], ty = p.top_y[top];
        auto draw_at = [&](float lift) {
          if (!open) {
            CFG_LINE(bx, by + lift, tx, ty + lift);
            return;
          }
          const float ex = bx + run;
          CFG_LINE(bx, by + lift, ex, by + lift);
          CFG_LINE(tx, ty + lift, ex, ty + lift);
          BREAK_L(ex, by + lift, 0.0f, ty - by, ex, by + lift, kBreakUpright);
        };
        draw_at(0.0f);
        if (formwork) draw_at(d.copy_shift);
      };
      end(0, 0, p.started_open, -kOpenEndRun);
      end(p.nbot - 1, p.ntop - 1, p.ended_open, kOpenEndRun);
    }
    // The returned lists hold the slab's own points; the 1000 runs at open ends are drawn but not
    // added.
    append(top_x, top_y, ntop, kOutlineTopRoom, p.top_x, p.top_y, p.ntop);
    append(bot_x, bot_y, nbot, kOutlineBottomRoom, p.bot_x, p.bot_y, p.nbot);
  });
  label_pen(tag);
}

void DRAW_SECTIONFIGURE_FIX(const int32_t& no, const float* x, const float* y) {
  // The first call reads the current store mode into kept_store, the second switches to mode 1.
  // Both ways out of the function put the kept mode back, and a new early return has to do so too.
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
  // Moves the origin at right angles to the cut so that the lowest bottom, not the reference
  // level, lies on it. With reference 3000 and lowest 2500 the origin moves up 500, and a bottom
  // at 2500 comes back down onto the cut.
  const float lift = static_cast<float>(levels.reference - levels.lowest_bottom);
  const float ox = px + lift * std::cos(a + 90.0f * 0.0174533f);
  const float oy = py + lift * std::sin(a + 90.0f * 0.0174533f);
  const int32_t tag = section_tag(no);
  const int32_t fill = CSECTION.fill_colour;

  SlabPiece piece;
  // The piece is built as if the cut were horizontal, with its origin at (ox, oy), and is turned
  // about that point afterwards.
  walk_slab_pieces(ox, oy, levels.reference, piece, [&](SlabPiece& p) {
    DEL_UPDORECOVERLINE(p.top_x, p.top_y, p.ntop, 1, kOutlineTopRoom);
    DEL_UPDORECOVERLINE(p.bot_x, p.bot_y, p.nbot, 2, kOutlineBottomRoom);
    // The code below reads the first and last point of both lists, so a piece with an empty list
    // is passed over.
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
    // The end values are read before the points are added, since adding changes the counts they
    // are indexed by.
    if (p.ended_open) {
      const float ex = p.bot_x[p.nbot - 1] + kOpenEndRun;
      const float ty = p.top_y[p.ntop - 1], by = p.bot_y[p.nbot - 1];
      p.add_top(ex, ty);
      p.add_bottom(ex, by);
    }
    // Turning comes after the open ends are extended, because those runs are measured along x and
    // would leave the cut's direction if added later.
    COORDINATE_CONVERSION(ox, oy, a, p.top_x, p.top_y, p.ntop);
    COORDINATE_CONVERSION(ox, oy, a, p.bot_x, p.bot_y, p.nbot);
    CFG_PEN(kSectionLayer, 0, 1, kOutlineColour, tag);
    const int32_t first_bottom = 0, last_bottom = p.nbot - 1, first_top = 0, last_top = p.ntop - 1;
    auto break_at = [&](int32_t bottom, int32_t top) {
      float h = 0.0f;
      // After the turn a difference in y no longer gives the slab's thickness, so the distance
      // between the two end points is used.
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
      // Leaves the callback for this piece; the walk goes on with the next one.
      return;
    }
    CFG_PEN(kSectionLayer, 0, 1, fill, tag);
    float fx[kOutlineFillRoom], fy[kOutlineFillRoom];
    int32_t nf = 0;
    // The polygon follows the bottom forwards and the top backwards, so its edge goes once round
    // the slab. Taking both lists forwards would make the sides cross. The arrays have room for
    // both lists at their fullest.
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
