// The support-bar command: the picks of a group, its site on the plan, the sheet with its re-picks,
// the laying of each confirmed group; the site sketch in the sheet's picture.
#include "bars/side_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bars/bar_groups.h"
#include "bars/end_size_sketch.h"
#include "bars/netline_picking.h"
#include "bars/span_command.h"
#include "bars/support_layout.h"
#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

// Runs the support-bar dialogue as a loop around one shared state, CLAYREIN, which holds the
// picked lines, the reference node, the signed offset and spacing, and the arms.
// SET_QUILLMAR_SIDEREIN fills the lines and the node, draws the site, opens the sheet on a
// SideSheetState, and on OK writes the values back and lays the group. The sheet gets the two
// REGET routines and the picture routine through side_sheet_calls, and they work on that same
// state. A site is taken away by drawing it in colour 0 with the values last stored, so
// DRAW_SIDEREIN_SITE keeps its arguments in the state.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr float kArcAbove = 2.0f;           // a line of a larger radius is an arc
constexpr float kEndAngleTolerance = 0.2f;  // degrees: the reference node at this end of the arc
constexpr int32_t kDefaultArm = 500;
constexpr int32_t kArrowWidth = 2, kArrowColour = 2;
constexpr int32_t kMarkWidth = 6, kMarkColour = 5;
constexpr int32_t kPictureColour = 15;
constexpr float kSketchMargin = 1000.0f;
constexpr int32_t kSupportTarget = 0;

// The range is tested before the store is read, so a 0 or a number past kMaxNetLines never reaches
// line().
bool live_line(int32_t l) { return l >= 1 && l <= kMaxNetLines && CNETDATA.line(l).kind != kNetLineFree; }

// The difference of two directions in degrees, 0 to 180.
double turn_between(double a, double b) {
  // Directions either side of 0 must come out close: 350 and 10 differ by 340, which becomes 20.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// Adds one turn at most, so the input must not lie below -360; values of 360 and more pass
// unchanged.
double positive_degrees(double a) { return a < 0.0 ? a + 360.0 : a; }

// Also refreshes ref_points from the node, in the erasing pass as well as in the drawing one.
void mark_reference(int32_t colour) {
  const int32_t type = 0, tag = 1;
  CFG_PEN(CLAYREIN.highlight_layer, type, kMarkWidth, colour, tag);
  CLAYREIN.ref_points[0] = net_node_x(CLAYREIN.ref_node);
  CLAYREIN.ref_points[1] = net_node_y(CLAYREIN.ref_node);
  CFG_MARKPOINT(CLAYREIN.ref_points[0], CLAYREIN.ref_points[1]);
}

// The first bar of each picked line, across it from arm A on one side to arm B on the other, with
// the laying arrow at its foot OFFSET along the line; answers the direction d of the last line (the
// bar of that line runs at d - 90).
double draw_first_bars(int32_t offset, int32_t spacing, int32_t arm1, int32_t arm2, int32_t colour) {
  const LayReinBlock& s = CLAYREIN;
  const int32_t n = std::clamp(s.start_count, 0, kPickedNetLineRoom);
  const int32_t first = n > 0 ? s.start_lines[0] : 0;
  // The end is decided once, on the head line, and then used for all the lines: if the reference
  // node is node i there, each line is measured from its own node i, else from its node j. The
  // head of the list must therefore be the line that carries the reference node.
  const bool side_i = live_line(first) && s.ref_node == CNETDATA.line(first).node_i;
  const double a = arm1 > 0 ? arm1 : kDefaultArm, b = arm2 > 0 ? arm2 : kDefaultArm;
  double d = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t l = s.start_lines[k];
    if (!live_line(l)) continue;
    const NETLINE_RECORD& line = CNETDATA.line(l);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
    double fx = 0.0, fy = 0.0, g = 0.0;
    if (r < kArcAbove) {
      float dir = 0.0f;
      CFG_ANGLE(dir, net_node_x(line.node_i), net_node_y(line.node_i), net_node_x(line.node_j),
                net_node_y(line.node_j));
      // The direction is folded into 0 to 180, so the way the line was drawn does not matter: one
      // running down at 270 gives d = 90, and a positive offset then moves the foot up.
      d = dir > 180.0f ? dir - 180.0 : dir;
      const int32_t base = side_i ? line.node_i : line.node_j;
      fx = net_node_x(base) + offset * std::cos(d * kDegree);
      fy = net_node_y(base) + offset * std::sin(d * kDegree);
      g = positive_degrees(d - 90.0);
    } else {
      const int32_t end = side_i ? line.node_i : line.node_j;
      float to_end = 0.0f;
      CFG_ANGLE(to_end, xc, yc, net_node_x(end), net_node_y(end));
      const double s0 = turn_between(to_end, a1) <= kEndAngleTolerance ? a1 : a2;
      // The offset is an arc length here: 500 on a radius of 10000 is 0.05 radian, so the foot
      // turns by about 2.86 degrees from the end's angle.
      const double foot = s0 + offset / r / kDegree;
      fx = xc + r * std::cos(foot * kDegree);
      fy = yc + r * std::sin(foot * kDegree);
      // The tangent is taken on the side that matches the folded straight case: a foot at 180
      // gives d = 90, one at 45 gives 135. A foot at 300 gives 390, a full turn above 30, which
      // the sines and cosines below do not mind.
      d = foot >= 270.0 || foot <= 90.0 ? foot + 90.0 : foot - 90.0;
      g = foot > 90.0 && foot <= 270.0 ? foot : positive_degrees(d - 90.0);
    }
    const double up = (d + 90.0) * kDegree, down = (d - 90.0) * kDegree;
    const float sx = static_cast<float>(fx + a * std::cos(up)), sy = static_cast<float>(fy + a * std::sin(up));
    const float ex = static_cast<float>(fx + b * std::cos(down)), ey = static_cast<float>(fy + b * std::sin(down));
    DRAW_DIRECTION(s.highlight_layer, kArrowWidth, colour, sx, sy, ex, ey, static_cast<float>(fx),
                   static_cast<float>(fy), spacing, static_cast<float>(g));
  }
  return d;
}

// If no picked line is live, draw_first_bars answers 0 and the angle becomes 270.
void set_bar_angle(double d) { CLAYREIN.angle = static_cast<float>(positive_degrees(d - 90.0)); }

// The support-bar command's sheet, on copies of the layout state's values until a group stands.
struct SideSheetState {
  int32_t grade = 0, diameter = 0, spacing = 0, count = 0, offset = 0, cover = 0;
  float mark = 0.0f;
  // number_ok has two uses: it carries marks_by_user into the sheet and brings back 1 for OK.
  int32_t user_sizes = 0, direction = 1, expanded = 1, number_ok = 0;
  // Four groups of three values, handed to the sheet as four arrays; entries 0 and 6 later become
  // the two arms.
  int32_t ends[12] = {};
};

void open_side_sheet(SideSheetState& v) {
  LayReinBlock& s = CLAYREIN;
  const int32_t text_switch = 0, form = CDRAWPARA.bar_command_switch;
  // The support values, the lap class and the current group go in from the shared blocks
  // themselves, not as copies held in v.
  SHEET_SIDEREIN(v.grade, v.diameter, v.spacing, v.count, v.offset, s.support_values[0], s.support_values[1],
                 v.mark, v.user_sizes, CLAPPARA.lap_class, v.ends, v.ends + 3, v.ends + 6, v.ends + 9, v.direction,
                 v.expanded, text_switch, s.current_group, v.cover, form, v.number_ok, side_sheet_calls());
}

}  // namespace

void SET_QUILLMAR_SIDEREIN(const int32_t& code, const int32_t& place) {
  LayReinBlock& s = CLAYREIN;
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  // The pick filters are switched off for this command and put back at the end. The loop is left
  // only by break or by its condition, so the restoring lines are always reached.
  const int32_t kind_filter = s.kind_filter, direction_filter = s.direction_filter;
  s.kind_filter = 0;
  s.direction_filter = 0;
  s.current_code = code;
  s.start_count = 0;
  s.end_count = 0;

  while (room_for_a_group()) {
    int32_t node = 0, status = 0;
    s.start_count = 0;
    SNAP_SITE_NET(kSupportTarget, s.start_count, s.start_lines, node, status);
    // The picker returns only when the picking was ended or escaped: no line, no group.
    if (s.start_count <= 0) break;
    // Besides giving the node, this puts its line at the head of start_lines, which
    // draw_first_bars depends on.
    GET_REFERENCE_POINT(s.start_count, s.start_lines, node);
    if (node == 0) break;
    s.ref_node = node;
    const int32_t draw = 1;
    DRAW_SIDEREIN_SITE(s.support_values[0], s.offset, s.spacing, s.support_reference_values[0],
                       s.support_reference_values[1], draw);

    SideSheetState v;
    v.grade = s.grade;
    v.diameter = s.diameter;
    v.count = s.bar_count;
    v.cover = CREINPARA.cover;
    v.mark = s.group_mark;
    std::copy(std::begin(s.end_sizes), std::end(s.end_sizes), v.ends);
    v.user_sizes = CREINPARA.end_sizes_by_user;
    // The state keeps the laying direction as the sign of spacing and offset, the sheet as a
    // separate value: spacing -200 with offset -50 opens as 200, 50 and direction -1. A spacing of
    // 0 counts as direction 1.
    v.offset = std::abs(s.offset);
    v.direction = s.spacing < 0 ? -1 : 1;
    v.spacing = std::abs(s.spacing);
    // Both sides of the group are the same lines, as the bars lie across them; the copy is limited
    // to the room of the lists.
    s.end_count = s.start_count;
    std::copy(s.start_lines, s.start_lines + std::clamp(s.start_count, 0, kPickedNetLineRoom), s.end_lines);
    s.current_code = code;
    s.current_group = 1;  // lets the sheet's check box be changed
    v.expanded = 1;
    for (;;) {
      // Set again before each opening, since the last one left its answer here. The other entries
      // stay in v, so a refused sheet reopens with what the user typed.
      v.number_ok = CREINPARA.marks_by_user;
      open_side_sheet(v);
      const char* refused = v.number_ok == 1 ? layout_refusal(v.spacing, v.count) : nullptr;
      if (!refused) break;
      step_prompt(GBK(refused));
    }

    // The signs go back on before the site is removed, and this happens on a cancelled sheet too:
    // 150 with direction -1 is stored as -150.
    s.spacing = v.spacing * v.direction;
    s.offset = v.offset * v.direction;
    s.direction_sign = v.direction;
    // Lap class 0 gives 1.2, class 1 gives 1.4 and class 2 gives 1.6.
    s.lap_factor = 1.2f + 0.2f * static_cast<float>(CLAPPARA.lap_class);
    const int32_t remove = 0;
    DRAW_SIDEREIN_SITE(s.support_values[0], s.offset, s.spacing, s.support_reference_values[0],
                       s.support_reference_values[1], remove);
    if (v.number_ok != 1) break;

    s.grade = v.grade;
    s.diameter = v.diameter;
    s.bar_count = v.count;
    s.group_mark = v.mark;
    CREINPARA.cover = v.cover;
    // Without sizes by the user the state's own end sizes stand, and the arms below are read from
    // those.
    if (v.user_sizes == 1) std::copy(std::begin(v.ends), std::end(v.ends), s.end_sizes);
    s.support_reference_values[0] = s.end_sizes[0];
    s.support_reference_values[1] = s.end_sizes[6];
    SAVE_MOTHERDATA(v.expanded, v.user_sizes);
    // With current_group at 0 the group's data has been saved above, but no rows are solved or
    // drawn.
    if (s.current_group != 0) {
      s.new_rows_shown = 0;
      SOLVE_SIDEREIN_INFORMATION0(code, place, v.user_sizes);
      if (CREINPARA.marks_by_user == 1) SOLVE_SONREINCODE();
      draw_confirmed_group(v.expanded);
    }
    s.start_count = 0;
    s.end_count = 0;
    CFG_CLEARLAYER(s.highlight_layer);
    CFG_REDRAW();
  }

  // Lists are still filled here when the reference pick or the sheet was given up; a laid group
  // has emptied them already.
  if (s.start_count > 0 || s.end_count > 0) {
    unpick_picked_lists();
    s.start_count = 0;
    s.end_count = 0;
  }
  CFG_CLEARLAYER(s.highlight_layer);
  CFG_REDRAW();
  s.kind_filter = kind_filter;
  s.direction_filter = direction_filter;
}

void DRAW_SIDEREIN_SITE(const int32_t& support, const int32_t& offset, const int32_t& spacing, const int32_t& arm1,
                        const int32_t& arm2, const int32_t& flag) {
  LayReinBlock& s = CLAYREIN;
  CFG_CLEARLAYER(s.highlight_layer);
  // The first call reads the current mode into the variable, which is used to put it back after
  // the drawing.
  int32_t store_mode = 9999;
  CFG_STOREMODE(store_mode);
  CFG_STOREMODE(1);
  const int32_t colour = flag == 1 ? s.content_word : 0;
  for (int32_t k = 0, n = std::clamp(s.start_count, 0, kPickedNetLineRoom); k < n; ++k)
    DRAW_NETLINE(s.start_lines[k], 2, colour);
  mark_reference(flag == 1 ? kMarkColour : 0);
  const double d = draw_first_bars(offset, spacing, arm1, arm2, flag == 1 ? kArrowColour : 0);
  CFG_STOREMODE(store_mode);
  // Stored after the drawing, since callers may pass these very fields by reference; the next
  // removal reads them from here.
  s.support_values[0] = support;
  s.offset = offset;
  s.spacing = spacing;
  s.support_reference_values[0] = arm1;
  s.support_reference_values[1] = arm2;
  set_bar_angle(d);
}

void REGET_SIDE_REFERENCE_POINT(const int32_t& support, const int32_t& offset, const int32_t& spacing,
                                const int32_t& arm1, const int32_t& arm2) {
  LayReinBlock& s = CLAYREIN;
  const int32_t old = s.ref_node;
  int32_t node = 0;
  GET_REFERENCE_POINT(s.start_count, s.start_lines, node);
  const int32_t remove = 0, draw = 1;
  // The removal has to run with the node the site was drawn with, so the new one is set only
  // between the two drawings. If the pick was escaped, the second drawing brings the site back at
  // the old node.
  s.ref_node = old;
  DRAW_SIDEREIN_SITE(s.support_values[0], s.offset, s.spacing, s.support_reference_values[0],
                     s.support_reference_values[1], remove);
  if (node != 0) s.ref_node = node;
  DRAW_SIDEREIN_SITE(support, offset, spacing, arm1, arm2, draw);
}

void REGET_SIDEREIN_DISTANCE(const int32_t& support, const int32_t& offset, const int32_t& spacing,
                             const int32_t& arm1, const int32_t& arm2) {
  LayReinBlock& s = CLAYREIN;
  const int32_t remove = 0, draw = 1;
  // The order matters: this call uses the stored values, and the next one overwrites them with the
  // sheet's.
  DRAW_SIDEREIN_SITE(s.support_values[0], s.offset, s.spacing, s.support_reference_values[0],
                     s.support_reference_values[1], remove);
  DRAW_SIDEREIN_SITE(support, offset, spacing, arm1, arm2, draw);
}

void DRAWSIDEREINSITEPICTURE(const int32_t& width, const int32_t& height, const int32_t& spacing,
                             const int32_t& offset) {
  const LayReinBlock& s = CLAYREIN;
  // Starts as an inverted box, which stays inverted when no line is live. Only end nodes widen it,
  // so the bulge of an arc and the bars have just the margin to reach into.
  float xmin = 100000.0f, ymin = 100000.0f, xmax = -100000.0f, ymax = -100000.0f;
  const int32_t n = std::clamp(s.start_count, 0, kPickedNetLineRoom);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t l = s.start_lines[k];
    if (!live_line(l)) continue;
    for (int32_t node : {int32_t{CNETDATA.line(l).node_i}, int32_t{CNETDATA.line(l).node_j}}) {
      xmin = std::min(xmin, net_node_x(node));
      xmax = std::max(xmax, net_node_x(node));
      ymin = std::min(ymin, net_node_y(node));
      ymax = std::max(ymax, net_node_y(node));
    }
  }
  if (xmin > xmax) return;  // no line to sketch

  int32_t store_mode = 9999;
  CFG_STOREMODE(store_mode);
  CFG_STOREMODE(0);
  CFG_SETVIEWPORT(0, width - 1, 0, height - 1, 8);
  // With xmin 4000 and xmax 10000 the window is 8000 wide and the shift is -3000, which puts the
  // leftmost node at 1000, one margin in.
  CFG_SETWINDOW(width, height, xmax - xmin + 2.0f * kSketchMargin, ymax - ymin + 2.0f * kSketchMargin,
                kSketchMargin - xmin, kSketchMargin - ymin);
  CFG_PEN(s.highlight_layer, 4, 1, kPictureColour, 1);
  for (int32_t k = 0; k < n; ++k) DRAW_NETLINE(s.start_lines[k], 2, kPictureColour);
  mark_reference(kMarkColour);
  // The arms come from the layout state because the sheet passes only spacing and offset. Those
  // two are not stored here, but the bar angle is.
  const double d = draw_first_bars(offset, spacing, s.support_reference_values[0], s.support_reference_values[1],
                                   kArrowColour);
  set_bar_angle(d);
  CFG_STOREMODE(store_mode);
}

const SideSheetCalls& side_sheet_calls() {
  // Built on the first call and kept for the whole run, so the reference may be held; the order of
  // the entries must follow the fields of SideSheetCalls.
  static const SideSheetCalls calls{REGET_SIDE_REFERENCE_POINT, REGET_SIDEREIN_DISTANCE, DRAWSIDEREINSITEPICTURE,
                                    DRAWREINENDSIZE};
  return calls;
}

}  // namespace qm
