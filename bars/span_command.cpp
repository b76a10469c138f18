// The through-bar command and the frame it shares with the band command: the picks of a group, the
// proposed direction and its arrow, the sheet with its re-picks, the laying of a confirmed group.
#include "bars/span_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bars/bar_drawing.h"
#include "bars/bar_groups.h"
#include "bars/bar_store.h"
#include "bars/end_size_sketch.h"
#include "bars/netline_picking.h"
#include "bars/through_division.h"
#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/prompt_dialogs.h"
#include "net/net_nodes.h"

namespace qm {

namespace {

// Angles in the layout state and in the sheet are degrees; this factor is applied only where a
// sine, a cosine or POINT_ALF_LINE needs radians.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int32_t kArrowWidth = 2, kArrowColour = 2;
constexpr int32_t kMarkWidth = 6, kMarkColour = 5;
constexpr int32_t kPictureColour = 15;
// A kept offset above 1000 in either direction is replaced by 200 when a group starts: 1500 and
// -1500 both become 200, while -1000 stays.
constexpr int32_t kLongestProposedDistance = 1000, kProposedDistance = 200;
// How far an end-side line may lie along the arrow, and the arrow without one.
constexpr float kFarthestEnd = 50000.0f, kArrowWithoutEnd = 2000.0f, kLeastArrow = 0.1f;
constexpr float kSketchProbe = 5000.0f, kSketchTolerance = 10.0f, kSketchMargin = 1000.0f;
constexpr int32_t kStartTarget = 1, kEndTarget = 2;
constexpr int32_t kFullStoreCode = 10;
constexpr int32_t kEveryLineCode = 10;  // a current code that lets every live line be picked
constexpr int32_t kTabAnswer = 10;

// The range test comes first because the record is read by that number; a 0 or an outsized entry
// is rejected before CNETDATA is touched.
bool live_line(int32_t l) { return l >= 1 && l <= kMaxNetLines && CNETDATA.line(l).kind != kNetLineFree; }

// ref_points packs three points as x, y pairs: elements 0 and 1 are the reference point, 2 and 3
// the arrow's start, 4 and 5 its end.
float* reference_point() { return CLAYREIN.ref_points; }
float* arrow_segment() { return CLAYREIN.ref_points + 2; }

// The laying arrow of the first bar on the highlight layer: the stored segment, the head at its
// start on the side of the spacing's sign.
void draw_arrow(int32_t colour, int32_t spacing) {
  // The segment and the angle come from the shared state, so the state must be up to date before a
  // draw. To move the arrow, callers first draw it with colour 0 while the old segment, angle and
  // spacing still stand, then change them and draw again.
  const float* a = arrow_segment();
  DRAW_DIRECTION(CLAYREIN.highlight_layer, kArrowWidth, colour, a[0], a[1], a[2], a[3], a[0], a[1], spacing,
                 CLAYREIN.angle);
}

// Draws at the stored reference point, so a call with colour 0 has to come before
// take_reference_point moves that point.
void mark_reference(int32_t colour) {
  const int32_t type = 0, tag = 1;
  CFG_PEN(CLAYREIN.highlight_layer, type, kMarkWidth, colour, tag);
  CFG_MARKPOINT(reference_point()[0], reference_point()[1]);
}

// The reference point moved by DISTANCE across bars of ANGLE (degrees).
void across_from_reference(float angle, int32_t distance, float& x, float& y) {
  // Adding 90 degrees makes a positive distance lie to the left of the bar direction. With the
  // reference at (1000, 500) and angle 0, distance 200 gives (1000, 700) and -200 gives (1000,
  // 300).
  const double b = (angle + 90.0) * kDegree;
  x = static_cast<float>(reference_point()[0] + distance * std::cos(b));
  y = static_cast<float>(reference_point()[1] + distance * std::sin(b));
}

// Where the arrow from S along ANGLE ends: the first end-side line (the straight line through its
// nodes, moved by its offset) that the line of the arrow meets within 50000 of its nearer node and
// not at S; else 2000 along.
void arrow_end(float sx, float sy, float angle, float& ex, float& ey) {
  // A line through a point is the same line turned half round: folded into 0..180 degrees it is
  // taken as the horizontal or upright line it is, not as a slope of millions.
  double folded = std::fmod(static_cast<double>(angle), 180.0);
  // std::fmod keeps the sign of its first argument, so -90 stays -90 and needs the 180 added to
  // become 90; 270 has already come out as 90.
  if (folded < 0.0) folded += 180.0;
  int32_t k1 = 0;
  float s1 = 0.0f, b1 = 0.0f;
  POINT_ALF_LINE(sx, sy, static_cast<float>(folded * kDegree), k1, s1, b1);
  const LayReinBlock& s = CLAYREIN;
  // List order decides, not nearness: the first line that passes the tests ends the search.
  // Nothing checks that the crossing lies ahead of S, so the end may come out behind it, which
  // REGET_REINANGLE allows for.
  for (int32_t k = 0, n = std::clamp(s.end_count, 0, kPickedNetLineRoom); k < n; ++k) {
    const int32_t l = s.end_lines[k];
    if (!live_line(l)) continue;
    const NETLINE_RECORD& r = CNETDATA.line(l);
    const float xi = net_node_x(r.node_i), yi = net_node_y(r.node_i);
    const float xj = net_node_x(r.node_j), yj = net_node_y(r.node_j);
    int32_t k2 = 0, flag = 0;
    float s2 = 0.0f, b2 = 0.0f, x = 0.0f, y = 0.0f;
    PXLINE(xi, yi, xj, yj, static_cast<float>(r.offset), k2, s2, b2);
    SOLVECOO(x, y, k1, s1, b1, k2, s2, b2, flag);
    if (flag == 0) continue;
    float di = 0.0f, dj = 0.0f, ds = 0.0f;
    TWOPOINTDISTANCE(x, y, xi, yi, di);
    TWOPOINTDISTANCE(x, y, xj, yj, dj);
    TWOPOINTDISTANCE(x, y, sx, sy, ds);
    // The nodes only bound how far the line may be prolonged: a crossing 30000 past its nearer
    // node still counts. The least length of 0.1 keeps the arrow from shrinking to a point when S
    // itself lies on the line.
    if (std::min(di, dj) <= kFarthestEnd && ds >= kLeastArrow) {
      ex = x;
      ey = y;
      return;
    }
  }
  // The unfolded angle is used here, because folding would lose which way the arrow points: 270
  // has to go down, not up.
  ex = static_cast<float>(sx + kArrowWithoutEnd * std::cos(angle * kDegree));
  ey = static_cast<float>(sy + kArrowWithoutEnd * std::sin(angle * kDegree));
}

// The arrow segment from the bar angle and the end node, DISTANCE across, as a group starts.
void set_arrow_from_end_node(int32_t distance) {
  // The end node is shifted by the same vector as the reference point, so the arrow stays parallel
  // to the line between the two. Reference (0, 0), end node (6000, 0), angle 0 and distance 200
  // give (0, 200) to (6000, 200). The angle, the end node and the reference point must be set
  // beforehand.
  const LayReinBlock& s = CLAYREIN;
  float* a = arrow_segment();
  across_from_reference(s.angle, distance, a[0], a[1]);
  a[2] = net_node_x(s.end_node) + (a[0] - reference_point()[0]);
  a[3] = net_node_y(s.end_node) + (a[1] - reference_point()[1]);
}

// The point is a copy of the node's coordinates, so this has to follow each change of ref_node, or
// the mark and the arrow stay at the old node.
void take_reference_point() {
  reference_point()[0] = net_node_x(CLAYREIN.ref_node);
  reference_point()[1] = net_node_y(CLAYREIN.ref_node);
}


// A picking status at the angle prompts: Tab asks for that pick again.
template <class Pick>
int32_t pick_unless_tab(Pick&& pick) {
  // Starting from the Tab answer makes the loop ask at least once; any other status ends it and
  // goes to the caller.
  int32_t status = kTabAnswer;
  while (status == kTabAnswer) pick(status);
  return status;
}



// The through-bar command's own sheet and laying.
class ThroughBars : public ThroughLayout {
 public:
  // Confirmed values survive a refusal within one group but not the step to the next, whose sheet
  // opens on the layout state again.
  void new_group() override { confirmed_ = false; }

  // The sheet opens on the layout state, or, after a confirmation that was refused, on what it
  // gave then.
  void sheet(ThroughSheetValues& v) override {
    LayReinBlock& s = CLAYREIN;
    if (!confirmed_) {
      kept_ = {s.grade, s.diameter, s.bar_count, CREINPARA.cover, s.angle, s.group_mark};
      std::copy(std::begin(s.end_sizes), std::end(s.end_sizes), kept_ends_);
    }
    // The sheet works on copies, so when it closes without confirmation the kept values are still
    // those of the previous round.
    Confirmed c = kept_;
    int32_t ends[12];
    std::copy(std::begin(kept_ends_), std::end(kept_ends_), ends);
    const int32_t text_switch = 0, check_enabled = 1, form = CDRAWPARA.bar_command_switch;
    SHEET_SPANREIN(c.grade, c.diameter, v.spacing, c.count, c.angle, v.distance, s.support_values[0],
                   s.support_values[1], c.mark, v.user_sizes, CLAPPARA.lap_class, ends, ends + 3, ends + 6, ends + 9,
                   v.direction, v.expanded, text_switch, check_enabled, c.cover, form, v.number_ok,
                   span_sheet_calls());
    // Leaving here keeps the unconfirmed copies out of kept_; the caller sees the same number_ok
    // and ends the command.
    if (v.number_ok != 1) return;
    confirmed_ = true;
    kept_ = c;
    std::copy(std::begin(ends), std::end(ends), kept_ends_);
  }

  const char* refusal(const ThroughSheetValues& v) const override {
    // The bar count is not part of v, so it is taken from kept_. That is the value just entered,
    // because the caller asks for a refusal only after a confirmed sheet.
    return layout_refusal(v.spacing, kept_.count);
  }

  void lay(const int32_t& code, const int32_t& place, const ThroughSheetValues& v) override {
    LayReinBlock& s = CLAYREIN;
    // The shared state takes the sheet's values only now, after the refusal check, and before
    // SAVE_MOTHERDATA and the solving calls run.
    s.grade = kept_.grade;
    s.diameter = kept_.diameter;
    s.bar_count = kept_.count;
    s.angle = kept_.angle;
    s.group_mark = kept_.mark;
    CREINPARA.cover = kept_.cover;
    // Without user sizes the end sizes in the state are left as they were, whatever the sheet
    // showed.
    if (v.user_sizes == 1) std::copy(std::begin(kept_ends_), std::end(kept_ends_), s.end_sizes);
    SAVE_MOTHERDATA(v.expanded, v.user_sizes);
    // Group 0 after the save means there is no group to solve; draw_confirmed_group then returns
    // on the same number.
    if (s.current_group == 0) return;
    s.new_rows_shown = 0;
    SOLVE_SPANREIN_INFORMATION(code, place, v.user_sizes);
    if (CREINPARA.marks_by_user == 1) SOLVE_SONREINCODE();
  }

 private:
  struct Confirmed {
    int32_t grade = 0, diameter = 0, count = 0, cover = 0;
    float angle = 0.0f, mark = 0.0f;
  } kept_;
  int32_t kept_ends_[12] = {};
  bool confirmed_ = false;
};

}  // namespace

void unpick_picked_lists() {
  // Reads the counts, so it must run before they are set to 0, and it leaves them for the caller
  // to clear.
  LayReinBlock& s = CLAYREIN;
  for (int32_t k = 0, n = std::clamp(s.start_count, 0, kPickedNetLineRoom); k < n; ++k)
    draw_netline_unpicked(s.start_lines[k]);
  for (int32_t k = 0, n = std::clamp(s.end_count, 0, kPickedNetLineRoom); k < n; ++k)
    draw_netline_unpicked(s.end_lines[k]);
}

bool room_for_a_group() {
  // Asked before the first group and again after each one laid; without room the user is prompted
  // with the bar limit and the command's loop ends.
  int32_t ok = 0;
  CHECK_IDLESPACE(ok);
  if (ok == 1) return true;
  int32_t code = kFullStoreCode, count = 1;
  int32_t values[1] = {kMaxBars};
  DLG_PROMPT(code, values, count);
  return false;
}

void draw_confirmed_group(const int32_t& expanded) {
  LayReinBlock& s = CLAYREIN;
  const int32_t g = s.current_group;
  if (g < 1 || g > kMaxBarGroups) return;
  if (expanded == 1) {
    s.new_rows_shown = 1;
    // Slots are walked up to the limit and filtered by in_use and group, since a group's bars need
    // not sit side by side.
    for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
      REIN_RECORD& r = CREINSITE.bar(i);
      if (r.in_use != 1 || r.group != g) continue;
      r.shown = 1;
      // The drawing call takes its bar from the shared working record, so each bar is copied in
      // and then copied back with whatever the call left there. The unexpanded branch does the
      // same with the group record.
      CREINSITE.working = r;
      const int32_t draw = 1;
      DRAW_SINGLESLABREIN(draw);
      r = CREINSITE.working;
    }
    return;
  }
  CMOTHERREIN.working = CMOTHERREIN.group(g);
  DRAW_SINGLEMOTHERREIN();
  CMOTHERREIN.group(g) = CMOTHERREIN.working;
}

const char* layout_refusal(const int32_t& spacing, const int32_t& count) {
  // Only a spacing of exactly 0 and a negative count are refused; a count of 0 passes, and null
  // means the values are accepted.
  if (spacing == 0) return "提示: 钢筋间距不能为0, 请重新输入!\\";
  if (count < 0) return "提示: 钢筋根数不能小于0, 请重新输入!\\";
  return nullptr;
}

void run_through_layout(const int32_t& code, const int32_t& place, ThroughLayout& layout) {
  LayReinBlock& s = CLAYREIN;
  // Filters, group mark and sheet form are changed for the length of the command and put back
  // after the loop. Every early exit inside the loop is a break rather than a return, so that the
  // restoring at the end still runs.
  const int32_t kind_filter = s.kind_filter, direction_filter = s.direction_filter;
  s.kind_filter = 0;
  s.direction_filter = 0;
  const float mark = s.group_mark;
  const int32_t sheet_form = CDRAWPARA.bar_command_switch;
  s.current_code = code;
  if (code % 10 == kLayerMiddle) CDRAWPARA.bar_command_switch = 1;
  layout.begin();

  int32_t store_mode = 9999;
  CFG_STOREMODE(store_mode);
  bool room = room_for_a_group();
  while (room) {
    CFG_CLEARPROMPT();
    CFG_CLEARINPUT();
    layout.new_group();
    int32_t node = 0, status = 0;
    s.start_count = 0;
    SNAP_SITE_NET(kStartTarget, s.start_count, s.start_lines, node, status);
    if (s.start_count <= 0) break;
    s.ref_node = node;
    // The node from the side pick is only provisional; this call settles the reference node, and 0
    // ends the command with the start lines still picked, for the tail to unpick.
    GET_REFERENCE_POINT(s.start_count, s.start_lines, node);
    if (node == 0) break;
    s.ref_node = node;
    CFG_STOREMODE(1);
    take_reference_point();
    mark_reference(kMarkColour);

    int32_t end_node = 0;
    s.end_count = 0;
    SNAP_SITE_NET(kEndTarget, s.end_count, s.end_lines, end_node, status);
    if (s.end_count <= 0) break;
    s.end_node = end_node;
    CFG_STOREMODE(1);
    // The order matters: the sides are arranged first, then the angle is found from them.
    // GET_INIT_REINANGLE also replaces the end node, and the arrow set below needs both results.
    ARRANGE_START_END_SIDE();
    GET_INIT_REINANGLE();

    if (std::abs(s.offset) > kLongestProposedDistance) s.offset = kProposedDistance;
    set_arrow_from_end_node(s.offset);
    draw_arrow(kArrowColour, s.spacing);

    // The arrow's callbacks store the sheet's spacing and distance while it is open; the layout
    // state keeps its own until the group is confirmed.
    const int32_t kept_spacing = s.spacing, kept_offset = s.offset;
    ThroughSheetValues v;
    // The sheet works with magnitudes and a separate direction. A spacing of -150 opens as 150
    // with direction -1; on confirmation spacing and distance both take the direction's sign, so
    // 150 and 50 become -150 and -50.
    v.spacing = std::abs(s.spacing);
    v.distance = std::abs(s.offset);
    v.direction = s.spacing < 0 ? -1 : 1;
    v.user_sizes = CREINPARA.end_sizes_by_user;
    v.expanded = 1;
    for (;;) {
      // number_ok goes in as the marks_by_user switch and comes out as the sheet's answer, so it
      // is set afresh on each round.
      v.number_ok = CREINPARA.marks_by_user;
      layout.sheet(v);
      // An unconfirmed sheet is not checked for refusal and leaves the loop at once; only
      // confirmed values can bring the sheet back.
      const char* refused = v.number_ok == 1 ? layout.refusal(v) : nullptr;
      if (!refused) break;
      step_prompt(GBK(refused));
    }

    // Gives 1.2 for lap class 0, 1.4 for class 1 and 1.6 for class 2.
    s.lap_factor = 1.2f + 0.2f * static_cast<float>(CLAPPARA.lap_class);
    s.direction_sign = v.direction;
    const int32_t spacing = v.spacing * v.direction, distance = v.distance * v.direction;
    unpick_picked_lists();
    mark_reference(0);
    draw_arrow(0, spacing);
    CFG_CLEARLAYER(s.highlight_layer);
    CFG_STOREMODE(store_mode);
    // Undoes what the callbacks stored, so that a cancelled sheet leaves spacing and offset as
    // they were; a confirmed one overwrites them just below.
    s.spacing = kept_spacing;
    s.offset = kept_offset;
    if (v.number_ok != 1) break;

    s.spacing = spacing;
    s.offset = distance;
    layout.lay(code, place, v);
    draw_confirmed_group(v.expanded);
    // Zero counts tell the tail that these lines are already unpicked.
    s.start_count = 0;
    s.end_count = 0;
    CFG_CLEARLAYER(s.highlight_layer);
    CFG_REDRAW();
    room = room_for_a_group();
  }

  // Reached with lines still listed when a pick was broken off or the sheet was not confirmed.
  if (s.start_count > 0 || s.end_count > 0) {
    unpick_picked_lists();
    s.start_count = 0;
    s.end_count = 0;
  }
  CFG_CLEARLAYER(s.highlight_layer);
  CFG_STOREMODE(store_mode);
  CFG_REDRAW();
  s.kind_filter = kind_filter;
  s.direction_filter = direction_filter;
  s.group_mark = mark;
  CDRAWPARA.bar_command_switch = sheet_form;
  layout.end();
}

void SET_QUILLMAR_SPANREIN(const int32_t& code, const int32_t& place) {
  ThroughBars layout;
  run_through_layout(code, place, layout);
}

void GET_INIT_REINANGLE() {
  LayReinBlock& s = CLAYREIN;
  const int32_t r = s.ref_node;
  const float rx = net_node_x(r), ry = net_node_y(r);
  // The far node of the start side, its distance kept in whole millimetres.
  int32_t far = 0, kept = 0;
  for (int32_t k = 0, n = std::clamp(s.start_count, 0, kPickedNetLineRoom); k < n; ++k) {
    const int32_t l = s.start_lines[k];
    if (!live_line(l)) continue;
    for (int32_t node : {int32_t{CNETDATA.line(l).node_i}, int32_t{CNETDATA.line(l).node_j}}) {
      float d = 0.0f;
      TWOPOINTDISTANCE(rx, ry, net_node_x(node), net_node_y(node), d);
      // The distance is kept truncated, so near ties go to the later node: after 5000.7 is kept as
      // 5000, a node at 5000.3 still replaces it. The reference node itself, at distance 0, is
      // never taken.
      if (d > static_cast<float>(kept)) {
        kept = static_cast<int32_t>(d);
        far = node;
      }
    }
  }
  float a0 = 0.0f;
  if (far != 0) CFG_ANGLE(a0, rx, ry, net_node_x(far), net_node_y(far));

  float amax = 0.0f, amin = 1000.0f;
  int32_t nmax = 0, nmin = 0;
  for (int32_t k = 0, n = std::clamp(s.end_count, 0, kPickedNetLineRoom); k < n; ++k) {
    const int32_t l = s.end_lines[k];
    if (!live_line(l)) continue;
    for (int32_t node : {int32_t{CNETDATA.line(l).node_i}, int32_t{CNETDATA.line(l).node_j}}) {
      float a = 0.0f;
      CFG_ANGLE(a, rx, ry, net_node_x(node), net_node_y(node));
      if (a > amax) {
        amax = a;
        nmax = node;
      }
      if (a < amin) {
        amin = a;
        nmin = node;
      }
    }
  }
  // Chooses between the extreme end directions by where the start side a0 lies. Above both: a0 90
  // with ends 10 and 60 takes 10, but a0 300 takes 60, as the gap of 240 runs through 0. Below
  // both: a0 10 with ends 60 and 100 takes 100. Between them: a0 270 with ends 5 and 350 takes 5.
  bool take_min = false;
  if (a0 > amax) take_min = a0 - amax < 180.0f;
  else if (a0 < amin) take_min = !(amin - a0 < 180.0f);
  else take_min = amax - a0 < 180.0f;
  s.angle = take_min ? amin : amax;
  // Replaces the node found by the pick, so that the end node lies in the direction of the chosen
  // angle.
  s.end_node = take_min ? nmin : nmax;
}

void REGET_REINSIDE(const int32_t& side) {
  LayReinBlock& s = CLAYREIN;
  const bool start = side == 1;
  int32_t& count = start ? s.start_count : s.end_count;
  int16_t* list = start ? s.start_lines : s.end_lines;
  // Remembered before the pick overwrites the list. If the new pick comes back empty, the side
  // falls back to this one line, even if it held several before, so a side that had lines is not
  // left without.
  const int16_t first = count > 0 ? list[0] : int16_t{0};
  int32_t node = 0, status = 0;
  SNAP_SITE_NET(start ? kStartTarget : kEndTarget, count, list, node, status);
  if (count <= 0 && first != 0) {
    list[0] = first;
    count = 1;
    draw_netline_picked(first);
  }
}

void REGET_REFERENCE_POINT(float& angle, const int32_t& spacing, const int32_t& distance) {
  LayReinBlock& s = CLAYREIN;
  int32_t store_mode = 9999;
  CFG_STOREMODE(store_mode);
  const int32_t old = s.ref_node;
  int32_t node = 0;
  GET_REFERENCE_POINT(s.start_count, s.start_lines, node);
  // No node, or the same one, returns before anything is erased or changed, the sheet's angle
  // included.
  if (node == 0 || node == old) {
    CFG_STOREMODE(store_mode);
    return;
  }
  CFG_STOREMODE(1);
  // Mark and arrow are erased while the state still holds their old place; only then may the
  // reference node change.
  mark_reference(0);
  draw_arrow(0, s.spacing);
  CFG_CLEARLAYER(s.highlight_layer);
  s.ref_node = node;
  take_reference_point();
  mark_reference(kMarkColour);
  ARRANGE_START_END_SIDE();
  GET_INIT_REINANGLE();
  set_arrow_from_end_node(distance);
  draw_arrow(kArrowColour, spacing);
  s.offset = distance;
  s.spacing = spacing;
  angle = s.angle;
  CFG_STOREMODE(store_mode);
}

void REGET_REINANGLE(const int32_t& code, float& angle, const int32_t& spacing, const int32_t& distance) {
  LayReinBlock& s = CLAYREIN;
  int32_t first = 0, second = 0;
  if (code == 3) {
    step_prompt(GBK("请选取: 与钢筋方向相同的网线, 按[Esc]键放弃\\"));
    const int32_t kept_code = s.current_code;
    // The wider code holds for this pick only and is put back before the status is tested, so
    // giving up cannot leave it set.
    s.current_code = kEveryLineCode;
    int32_t line = 0, node = 0;
    const int32_t no_highlight = 0, width = 1;
    const int32_t status =
        pick_unless_tab([&](int32_t& st) { SNAP_NEARLINEPOINT(no_highlight, width, node, line, st); });
    s.current_code = kept_code;
    if (status != 1 || !live_line(line)) return;
    first = CNETDATA.line(line).node_i;
    second = CNETDATA.line(line).node_j;
  } else if (code == 4) {
    step_prompt(GBK("请选取: 确定钢筋方向的起始节点, 按[Esc]键放弃\\"));
    int32_t status = pick_unless_tab([&](int32_t& st) { SNAP_NEARPOINT(first, st); });
    if (status != 1) return;
    // Two equal nodes give no direction, so the second is asked for until it differs or the user
    // gives up.
    do {
      step_prompt(GBK("请选取: 确定钢筋方向的终止节点, 按[Esc]键放弃\\"));
      status = pick_unless_tab([&](int32_t& st) { SNAP_NEARPOINT(second, st); });
      if (status != 1) return;
    } while (second == first);
  } else {
    return;
  }

  draw_arrow(0, s.spacing);
  s.offset = distance;
  float a = 0.0f;
  CFG_ANGLE(a, net_node_x(first), net_node_y(first), net_node_x(second), net_node_y(second));
  // Folding makes the order of the two nodes irrelevant: 270 becomes 90, and the distance is laid
  // off on the same side either way.
  if (a >= 180.0f) a -= 180.0f;
  float sx = 0.0f, sy = 0.0f, ex = 0.0f, ey = 0.0f;
  across_from_reference(a, distance, sx, sy);
  arrow_end(sx, sy, a, ex, ey);
  float bar = 0.0f;
  // The angle is measured again because arrow_end may have found its crossing behind the start:
  // with a at 90 and the end line below, the bar angle becomes 270.
  CFG_ANGLE(bar, sx, sy, ex, ey);
  s.angle = bar;
  angle = bar;
  float* seg = arrow_segment();
  seg[0] = sx;
  seg[1] = sy;
  seg[2] = ex;
  seg[3] = ey;
  draw_arrow(kArrowColour, spacing);
  s.spacing = spacing;
}

void REDRAW_DIRECTION(const float& angle, const int32_t& spacing, const int32_t& distance) {
  LayReinBlock& s = CLAYREIN;
  // Uses the stored spacing, not the new one, because it must repeat the arrow now on screen; the
  // state is updated after this.
  draw_arrow(0, s.spacing);
  float* seg = arrow_segment();
  across_from_reference(angle, distance, seg[0], seg[1]);
  arrow_end(seg[0], seg[1], angle, seg[2], seg[3]);
  s.angle = angle;
  draw_arrow(kArrowColour, spacing);
  s.spacing = spacing;
  s.offset = distance;
}

void REGET_REIN_DISTANCE(const float& angle, const int32_t& distance, const int32_t& spacing) {
  LayReinBlock& s = CLAYREIN;
  draw_arrow(0, s.spacing);
  float* seg = arrow_segment();
  // The arrow's end is not searched for again but moved: back by the old offset at the old angle,
  // then out by the new distance at the new one. At angle 0, going from 200 to 500 raises it by
  // 300. The stored offset and angle may therefore change only after both sums.
  const double back = (s.angle - 90.0) * kDegree, out = (angle + 90.0) * kDegree;
  across_from_reference(angle, distance, seg[0], seg[1]);
  seg[2] = static_cast<float>(seg[2] + s.offset * std::cos(back) + distance * std::cos(out));
  seg[3] = static_cast<float>(seg[3] + s.offset * std::sin(back) + distance * std::sin(out));
  s.offset = distance;
  s.spacing = spacing;
  s.angle = angle;
  draw_arrow(kArrowColour, spacing);
}

void DRAWSPANREINSITEPICTURE(const int32_t& width, const int32_t& height, const int32_t& spacing,
                             const int32_t& distance, const float& angle) {
  const LayReinBlock& s = CLAYREIN;
  float xmin = 100000.0f, ymin = 100000.0f, xmax = -100000.0f, ymax = -100000.0f;
  auto take_lines = [&](const int16_t* lines, int32_t count, auto&& each) {
    for (int32_t k = 0, n = std::clamp(count, 0, kPickedNetLineRoom); k < n; ++k)
      if (live_line(lines[k])) each(lines[k]);
  };
  auto widen = [&](int32_t l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    for (int32_t node : {int32_t{r.node_i}, int32_t{r.node_j}}) {
      xmin = std::min(xmin, net_node_x(node));
      xmax = std::max(xmax, net_node_x(node));
      ymin = std::min(ymin, net_node_y(node));
      ymax = std::max(ymax, net_node_y(node));
    }
  };
  take_lines(s.start_lines, s.start_count, widen);
  take_lines(s.end_lines, s.end_count, widen);
  // The bounds start inverted, so they are still inverted when neither list held a live line;
  // nothing has been drawn or switched yet.
  if (xmin > xmax) return;  // no line to sketch

  int32_t store_mode = 9999;
  CFG_STOREMODE(store_mode);
  CFG_STOREMODE(0);
  CFG_SETVIEWPORT(0, width - 1, 0, height - 1, 8);
  // Leaves 1000 free on each side: with x from 3000 to 9000 the window is 8000 wide and the shift
  // is -2000, which puts the leftmost node at 1000.
  CFG_SETWINDOW(width, height, xmax - xmin + 2.0f * kSketchMargin, ymax - ymin + 2.0f * kSketchMargin,
                kSketchMargin - xmin, kSketchMargin - ymin);
  CFG_PEN(s.highlight_layer, 4, 1, kPictureColour, 1);
  auto draw = [](int32_t l) { DRAW_NETLINE(l, 2, kPictureColour); };
  take_lines(s.start_lines, s.start_count, draw);
  take_lines(s.end_lines, s.end_count, draw);
  mark_reference(kMarkColour);

  float sx = 0.0f, sy = 0.0f;
  // The sketch computes its own arrow from the arguments and leaves the stored segment alone, as
  // the erasing of the arrow on the plan depends on it.
  across_from_reference(angle, distance, sx, sy);
  float ex = static_cast<float>(sx + kSketchProbe * std::cos(angle * kDegree));
  float ey = static_cast<float>(sy + kSketchProbe * std::sin(angle * kDegree));
  // The probe's end is kept apart from ex and ey, which become the arrow's end. Unlike arrow_end,
  // this tests the segment between the nodes, without offset; with no hit the arrow keeps its full
  // 5000.
  const float px = ex, py = ey;
  for (int32_t k = 0, n = std::clamp(s.end_count, 0, kPickedNetLineRoom); k < n; ++k) {
    const int32_t l = s.end_lines[k];
    if (!live_line(l)) continue;
    const NETLINE_RECORD& r = CNETDATA.line(l);
    float x = 0.0f, y = 0.0f;
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(sx, sy, px, py, net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j),
                     net_node_y(r.node_j), kSketchTolerance, x, y, f1, f2);
    if (f2 >= 0) {
      ex = x;
      ey = y;
      break;
    }
  }
  DRAW_DIRECTION(s.highlight_layer, kArrowWidth, kArrowColour, sx, sy, ex, ey, sx, sy, spacing, angle);
  CFG_STOREMODE(store_mode);
}

const SpanSheetCalls& span_sheet_calls() {
  // The order has to match the members of SpanSheetCalls. REDRAW_DIRECTION and REGET_REIN_DISTANCE
  // have the same parameter types but take spacing and distance in opposite order, so the compiler
  // may not catch a swap of the two.
  static const SpanSheetCalls calls{REDRAW_DIRECTION,    REGET_REFERENCE_POINT,   REGET_REINANGLE, REGET_REINSIDE,
                                    REGET_REIN_DISTANCE, DRAWSPANREINSITEPICTURE, DRAWREINENDSIZE};
  return calls;
}

}  // namespace qm
