// The modify command: the pick, the item loaded into the layout state, its context on the plan, the
// sheet of its kind, and the three ways out (Cancel, the group sent back, the item laid again).
#include "bars/modify_bars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bars/band_command.h"
#include "bars/bar_drawing.h"
#include "bars/bar_groups.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "bars/beam_sites.h"
#include "bars/end_sizes.h"
#include "bars/free_bars.h"
#include "bars/netline_picking.h"
#include "bars/side_command.h"
#include "bars/span_command.h"
#include "bars/support_layout.h"
#include "bars/through_division.h"
#include "base/cfg.h"
#include "base/dimensions.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/bar_sheets.h"
#include "dialogs/prompt_dialogs.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int32_t kPickToModify = 2;  // "选取: 修改的钢筋", one item
constexpr int32_t kPickEnded = -1;
constexpr int32_t kArrowWidth = 2, kArrowColour = 2;
constexpr int32_t kMarkWidth = 6, kMarkColour = 5;
constexpr int32_t kFullStoreCode = 10;
constexpr int32_t kSupportCodes = 10;  // codes from here on are support bars
constexpr int32_t kEditorForm = 1;
constexpr int32_t kItemGroup = 0, kItemRow = 1;

float* reference_point() { return CLAYREIN.ref_points; }
float* arrow_segment() { return CLAYREIN.ref_points + 2; }

// What the command keeps of one pick besides the layout state: the item, its code, the sheet's
// magnitudes and switches, and the band values that only the band sheet edits.
struct Pick {
  int32_t n = 0;
  bool group = false;
  int32_t code = 0;
  int32_t spacing = 0, offset = 0;  // magnitudes, as the sheets take them
  int32_t direction = 1;
  int32_t user_sizes = 0, expanded = 0, kind = kItemGroup, number_ok = 0;
  int32_t no_middle = 0, tail = 0, middle_spacing = 0;
};

void copy_list(const int16_t* from, int32_t count, int32_t room, int32_t& to_count, int16_t* to) {
  to_count = std::clamp(count, 0, room);
  std::copy(from, from + to_count, to);
}

void take_arrow(const float (&site)[12]) {
  float* a = arrow_segment();
  float p[12];
  std::copy(std::begin(site), std::end(site), p);
  a[0] = site_start_x(p, kSiteFirst);
  a[1] = site_start_y(p, kSiteFirst);
  a[2] = site_end_x(p, kSiteFirst);
  a[3] = site_end_y(p, kSiteFirst);
}

// The layout state from the group or the row, as the sheets and the layouts read it.
void load_item(Pick& p, int32_t& place) {
  LayReinBlock& s = CLAYREIN;
  if (p.group) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(p.n);
    s.grade = m.grade;
    s.diameter = m.diameter;
    s.spacing = m.spacing;
    s.bar_count = m.bar_count;
    s.angle = static_cast<float>(m.angle * 0.01);
    s.offset = m.offset;
    s.band_flag = m.band_flag;
    s.ref_node = m.ref_node;
    copy_list(m.start_lines, m.start_count, kMaxGroupNetLines, s.start_count, s.start_lines);
    copy_list(m.end_lines, m.end_count, kMaxGroupNetLines, s.end_count, s.end_lines);
    take_arrow(m.site_points);
    take_end_sizes(m.start_end, m.start_angles, m.far_end, m.far_angles);
    s.group_mark = m.mark;
    s.current_group = p.n;
    s.support_values[0] = 0;
    s.support_values[1] = 1;
    p.no_middle = m.band_word;
    s.band_grade = m.band_grade;
    s.band_diameter = m.band_diameter;
    s.band_real = m.band_real;
    p.tail = m.band_offset;
    p.middle_spacing = std::abs(m.band_spacing);
    CREINPARA.cover = m.cover;
    CDRAWPARA.draw_factor1 = m.drawing_scale;
    CDRAWPARA.draw_factor2 = m.second_drawing_scale;
    p.user_sizes = m.user_end_sizes;
    p.code = m.code;
    p.kind = kItemGroup;
    place = 1;
  } else {
    const REIN_RECORD& r = CREINSITE.bar(p.n);
    s.grade = r.grade;
    s.diameter = r.diameter;
    s.spacing = r.spacing;
    s.bar_count = r.bar_count;
    s.angle = static_cast<float>(r.angle * 0.01);
    s.offset = r.offset;
    s.band_flag = 0;
    s.ref_node = r.ref_node;
    s.start_count = 1;
    s.start_lines[0] = r.first_line;
    s.end_count = 1;
    s.end_lines[0] = r.second_line;
    take_arrow(r.site_points);
    take_end_sizes(r.start_end, r.start_angles, r.far_end, r.far_angles);
    s.group_mark = r.mark;
    s.current_group = r.group;
    s.support_values[0] = 0;
    s.support_values[1] = 0;
    CREINPARA.cover = r.cover;
    p.user_sizes = 1;
    p.code = r.code;
    p.kind = kItemRow;
    place = r.placement;
  }
  reference_point()[0] = net_node_x(s.ref_node);
  reference_point()[1] = net_node_y(s.ref_node);
  s.direction_sign = s.spacing < 0 ? -1 : 1;
  p.direction = s.direction_sign;
  p.spacing = std::abs(s.spacing);
  p.offset = std::abs(s.offset);
}

bool within_arc(double angle, double a1, double a2) {
  auto turn = [](double a) {
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
  };
  const double a = turn(angle), lo = turn(a1), hi = turn(a2);
  return lo <= hi ? a >= lo && a <= hi : a >= lo || a <= hi;
}

// Where the arrow stands: the middle of the arrow segment for through and band bars, the reference
// point moved by the offset across the bars for support bars.
void arrow_foot(const Pick& p, int32_t offset, float& x, float& y) {
  const float* a = arrow_segment();
  if (p.code < kSupportCodes) {
    x = 0.5f * (a[0] + a[2]);
    y = 0.5f * (a[1] + a[3]);
    return;
  }
  const double b = (CLAYREIN.angle + 90.0) * kDegree;
  x = static_cast<float>(reference_point()[0] + offset * std::cos(b));
  y = static_cast<float>(reference_point()[1] + offset * std::sin(b));
}

void draw_arrow(const Pick& p, int32_t colour, int32_t spacing, int32_t offset) {
  const float* a = arrow_segment();
  float x = 0.0f, y = 0.0f;
  arrow_foot(p, offset, x, y);
  DRAW_DIRECTION(CLAYREIN.highlight_layer, kArrowWidth, colour, a[0], a[1], a[2], a[3], x, y, spacing,
                 CLAYREIN.angle);
}

void mark_reference(int32_t colour) {
  const int32_t type = 0, tag = 1;
  CFG_PEN(CLAYREIN.highlight_layer, type, kMarkWidth, colour, tag);
  CFG_MARKPOINT(reference_point()[0], reference_point()[1]);
}

// The item's lines, reference node and laying arrow on the highlight layer. A support item of
// negative spacing shows its arrow from the other end; an arc support's angle is turned into the
// arc's range, and stays so.
void show_context(const Pick& p) {
  LayReinBlock& s = CLAYREIN;
  if (s.spacing < 0 && p.code > kSupportCodes) {
    float* a = arrow_segment();
    std::swap(a[0], a[2]);
    std::swap(a[1], a[3]);
    float turned = 0.0f;
    CFG_ANGLE(turned, a[0], a[1], a[2], a[3]);
    s.angle = turned;
  }
  int32_t store_mode = 9999;
  CFG_STOREMODE(store_mode);
  CFG_STOREMODE(1);
  for (int32_t k = 0; k < s.start_count; ++k) draw_netline_picked(s.start_lines[k]);
  for (int32_t k = 0; k < s.end_count; ++k) draw_netline_picked(s.end_lines[k]);
  mark_reference(kMarkColour);
  const int32_t first = s.start_count > 0 ? s.start_lines[0] : 0;
  if (p.code >= kSupportCodes && first >= 1 && first <= kMaxNetLines && CNETDATA.line(first).arc_centre != 0) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(first, x1, y1, x2, y2, r, xc, yc, a1, a2);
    if (!within_arc(s.angle, a1, a2)) s.angle = static_cast<float>(std::fmod(s.angle + 180.0, 360.0));
  }
  draw_arrow(p, kArrowColour, s.spacing, s.offset);
  CFG_STOREMODE(store_mode);
}

// The depth of slab at the item: the deeper of its two lines.
int32_t depth_at_item() {
  const LayReinBlock& s = CLAYREIN;
  int32_t depth = 0;
  for (int32_t l : {s.start_count > 0 ? int32_t{s.start_lines[0]} : 0, s.end_count > 0 ? int32_t{s.end_lines[0]} : 0})
    if (l >= 1 && l <= kMaxNetLines) depth = std::max(depth, netline_slab_depth(CNETDATA.line(l)));
  return depth;
}

void open_sheet(Pick& p) {
  LayReinBlock& s = CLAYREIN;
  const int32_t check_enabled = s.current_group;
  p.expanded = 0;
  p.number_ok = CREINPARA.marks_by_user;
  int32_t* e = s.end_sizes;
  if (p.code >= kSupportCodes) {
    SHEET_SIDEREIN(s.grade, s.diameter, p.spacing, s.bar_count, p.offset, s.support_values[0], s.support_values[1],
                   s.group_mark, p.user_sizes, CLAPPARA.lap_class, e, e + 3, e + 6, e + 9, p.direction, p.expanded,
                   p.kind, check_enabled, CREINPARA.cover, kEditorForm, p.number_ok, side_sheet_calls());
  } else if (s.band_flag == 1) {
    SHEET_SLABBANDREIN(s.grade, s.diameter, p.spacing, s.bar_count, s.angle, p.offset, s.support_values[0],
                       s.support_values[1], s.group_mark, p.user_sizes, CLAPPARA.lap_class, e, e + 3, e + 6, e + 9,
                       p.direction, p.expanded, p.kind, check_enabled, CREINPARA.cover, kEditorForm, p.no_middle,
                       p.tail, s.band_grade, s.band_diameter, p.middle_spacing, s.band_real, p.number_ok,
                       span_sheet_calls());
  } else {
    SHEET_SPANREIN(s.grade, s.diameter, p.spacing, s.bar_count, s.angle, p.offset, s.support_values[0],
                   s.support_values[1], s.group_mark, p.user_sizes, CLAPPARA.lap_class, e, e + 3, e + 6, e + 9,
                   p.direction, p.expanded, p.kind, check_enabled, CREINPARA.cover, kEditorForm, p.number_ok,
                   span_sheet_calls());
  }
}

// The item drawn as it is stored: Cancel, and the full store's way back.
void draw_item(const Pick& p) {
  if (p.group) {
    const int32_t kept = CLAYREIN.current_group;
    copy_group_display_mode(p.n);
    CMOTHERREIN.working = CMOTHERREIN.group(p.n);
    CLAYREIN.current_group = p.n;
    DRAW_SINGLEMOTHERREIN();
    CLAYREIN.current_group = kept;
  } else {
    CREINSITE.working = CREINSITE.bar(p.n);
    const int32_t draw = 1;
    DRAW_SINGLESLABREIN(draw);
  }
}

// "回归(删除-还原)": the row stays as it is; its group goes back to one symbol.
void retract_group_of_row(const Pick& p) {
  LayReinBlock& s = CLAYREIN;
  const int32_t g = s.current_group;
  if (g < 1 || g > kMaxBarGroups) return;
  s.colour_switch = 0;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.shown == 0 || r.group != g) continue;
    CREINSITE.working = r;
    const int32_t draw = 1;
    DRAW_SINGLESLABREIN(draw);
    r.shown = 0;
  }
  clear_bar_layers(p.code);
  s.colour_switch = 1;
  CMOTHERREIN.group(g).expanded = 0;
}

// What the command puts back when the store cannot take the item whole again.
struct KeptStores {
  ReinSiteBlock bars;
  MotherReinBlock groups;
  int32_t deleted_count = 0;
  int16_t deleted[kEditStackRoom] = {};
};

std::unique_ptr<KeptStores> keep_stores() {
  auto k = std::make_unique<KeptStores>();
  k->bars = CREINSITE;
  k->groups = CMOTHERREIN;
  k->deleted_count = CEDITSTACK.deleted_bar_count;
  std::copy(std::begin(CEDITSTACK.deleted_bars), std::end(CEDITSTACK.deleted_bars), k->deleted);
  return k;
}

void put_back(const KeptStores& k) {
  CREINSITE = k.bars;
  CMOTHERREIN = k.groups;
  CEDITSTACK.deleted_bar_count = k.deleted_count;
  std::copy(std::begin(k.deleted), std::end(k.deleted), CEDITSTACK.deleted_bars);
}

// OK: the old item taken away and laid again from the layout state. False when the store refused a
// row: both stores are then as they were before.
bool lay_again(const Pick& p, const int32_t& place, int32_t spacing, int32_t offset) {
  LayReinBlock& s = CLAYREIN;
  const auto kept = keep_stores();
  const int32_t refused = bar_slots_refused();
  s.spacing = spacing;
  s.offset = offset;
  const int32_t ref_node = s.ref_node;
  s.colour_switch = 0;
  if (p.group) {
    // The band values the sheet edited go with the group, or it would take back whatever the last
    // band left in the layout state and lose its tail and its middle strip.
    if (s.band_flag == 1) {
      s.band_word = p.no_middle;
      s.band_offset = p.tail;
      s.band_spacing = p.middle_spacing * p.direction;
    }
    draw_item(p);
    CMOTHERREIN.group(p.n).in_use = 0;
    for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i)
      if (CREINSITE.bar(i).group == p.n) CREINSITE.bar(i).in_use = 0;
    SAVE_MOTHERDATA(p.expanded, p.user_sizes);
  } else {
    draw_item(p);
    CREINSITE.bar(p.n).in_use = 0;
  }
  s.new_rows_shown = 0;
  s.colour_switch = 1;
  clear_bar_layers(p.code);
  s.offset = offset;
  s.ref_node = ref_node;

  if (p.group && s.current_group == 0) {
    put_back(*kept);
    return false;
  }
  if (p.code >= kSupportCodes) {
    SOLVE_SIDEREIN_INFORMATION0(p.code, place, p.user_sizes);
  } else if (s.band_flag == 1) {
    int32_t dist = offset, column = spacing, middle = p.middle_spacing * p.direction;
    if (p.no_middle == 0) SOLVE_YESSPANSLABBAND_REIN(p.code, place, p.user_sizes, dist, column, p.tail, middle);
    else SOLVE_NOSPANSLABBAND_REIN(p.code, place, p.user_sizes, dist, p.tail);
  } else {
    SOLVE_SPANREIN_INFORMATION(p.code, place, p.user_sizes);
  }
  if (bar_slots_refused() != refused) {
    put_back(*kept);
    return false;
  }

  const int8_t shown = static_cast<int8_t>(p.group ? p.expanded : 1);
  if (p.group && s.band_flag != 1 && CREINPARA.marks_by_user == 1) SOLVE_SONREINCODE();
  // The rows of the item: those of its group, or, for a row of no group, those the laying stored.
  const int32_t g = s.current_group;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1) continue;
    const REIN_RECORD& before = kept->bars.bar(i);
    const bool laid = before.in_use != 1 || r.bar_count != before.bar_count || r.offset != before.offset;
    if (g >= 1 ? r.group != g : !laid || r.group != 0) continue;
    CREINSITE.working = r;
    SOLVE_BEAMBOTTOMREIN();
    r = CREINSITE.working;
    r.shown = shown;
  }
  return true;
}

void modify_item(Pick& p, int32_t& place, int16_t* list, int16_t* kinds) {
  LayReinBlock& s = CLAYREIN;
  load_item(p, place);
  if (!p.group && (place == 2 || place == 3)) {
    MODI_FREEREIN(p.n, p.code, place);
    return;
  }
  show_context(p);
  const int32_t depth = s.slab_depth;
  s.slab_depth = depth_at_item();
  s.current_code = p.code;
  open_sheet(p);

  const int32_t spacing = p.spacing * p.direction, offset = p.offset * p.direction;
  s.direction_sign = p.direction;
  s.lap_factor = 1.2f + 0.2f * static_cast<float>(CLAPPARA.lap_class);
  s.slab_depth = depth;
  s.picked_bar_count = 1;
  list[0] = static_cast<int16_t>(-list[0]);
  SHOW_SNAPREIN(list, kinds, kViewBarPages);
  int32_t store_mode = 9999;
  CFG_STOREMODE(store_mode);
  CFG_STOREMODE(1);
  unpick_picked_lists();
  mark_reference(0);
  draw_arrow(p, 0, spacing, offset);
  CFG_STOREMODE(store_mode);
  CFG_CLEARLAYER(s.highlight_layer);

  if (p.number_ok != 1) {
    draw_item(p);
    return;
  }
  if (p.kind == kItemRow && p.expanded == 1) {
    retract_group_of_row(p);
  } else if (!lay_again(p, place, spacing, offset)) {
    clear_bar_layers(p.code);
    int32_t code = kFullStoreCode, count = 1;
    int32_t values[1] = {kMaxBars};
    DLG_PROMPT(code, values, count);
  }
  DRAW_QUILLMAR_REIN(p.code);
}

}  // namespace

void MODIFY_QUILLMAR_REIN(const int32_t& code, int32_t& place) {
  LayReinBlock& s = CLAYREIN;
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  std::vector<int16_t> list(kPickListRoom), kinds(kPickListRoom);
  std::vector<float> points(2 * kPickListRoom);
  for (;;) {
    s.colour_switch = 0;
    int32_t status = 0;
    SNAP_REIN(kPickToModify, code, list.data(), kinds.data(), points.data(), status);
    s.colour_switch = 1;
    if (s.picked_bar_count > 0 && list[0] > 0) {
      Pick p;
      p.n = list[0];
      p.group = kinds[0] == kPickedGroup;
      if (p.group ? p.n <= kMaxBarGroups : p.n <= kMaxBars) {
      const int32_t band_flag = s.band_flag;
      modify_item(p, place, list.data(), kinds.data());
      // A band group loads the band flag; left at 1, the next through group would be saved as a band.
      s.band_flag = band_flag;
    }
    }
    CFG_CLEARLAYER(s.highlight_layer);
    CFG_REDRAW();
    s.start_count = 0;
    s.end_count = 0;
    if (status == kPickEnded) {
      s.bar_count = 0;
      return;
    }
  }
}

}  // namespace qm
