// The automatic layout: the computed regions, supports and column bottoms of "RAFTREIN.CAL" laid as
// bars of the top and bottom layers, after the bars laid there before between net lines are freed.
#include "bars/auto_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_groups.h"
#include "bars/bar_store.h"
#include "bars/end_sizes.h"
#include "bars/group_display.h"
#include "bars/not_built_yet.h"
#include "bars/support_layout.h"
#include "bars/through_division.h"
#include "base/cfg.h"
#include "base/messages.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/prompt_dialogs.h"
#include "net/calc_rein_file.h"
#include "net/net_display.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "net/net_paths.h"
#include "net/netline_geometry.h"
#include "net/not_built_yet.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int32_t kNoComputedResults = 9;
constexpr int32_t kStoreFullCode = 10;
constexpr int32_t kBetweenLines = 1;
constexpr int32_t kColumnBottomBars = 3;
constexpr int32_t kColumnBottomCode = 22;  // free bar of the bottom layer
constexpr int32_t kExpanded = 1;
constexpr int32_t kDerivedEnds = 0;
// A further layer of a region lies one bar and the clear distance, at least 25 mm, further in.
constexpr int32_t kLeastClearDistance = 25;
// Counts above this are widths in millimetres.
constexpr int32_t kMostBarsByNumber = 500;
// Node i of an arc lies at its start when its direction from the centre is this close to the start
// angle, either way round the whole turn.
constexpr float kArcEndTolerance = 0.01f;

int16_t to_i16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// Whether computed node K is in the node list, and its point.
bool computed_node(int32_t k, float& x, float& y) {
  const CalcReinBlock& r = CCALCREIN;
  if (k < 1 || k > std::clamp(r.node_count, 0, kMaxCalcNodes)) return false;
  x = r.node_x[k - 1];
  y = r.node_y[k - 1];
  return true;
}

// The net node at computed node K (added when none lies there); 0 when K names no computed node or
// the net has no room for a node. P moves onto the net node.
int32_t net_node_of(int32_t k, float& x, float& y) {
  if (!computed_node(k, x, y)) return 0;
  int32_t n = 0, is_new = 0;
  ADD_NODENO(x, y, n, is_new);
  return n;
}

// Every store is checked before each group (and each column-bottom row): a full store stops the
// layout with the prompt of the layout commands, and what was laid stays.
bool room_for_a_group() {
  int32_t free_space = 0;
  CHECK_IDLESPACE(free_space);
  if (free_space == 1) return true;
  int32_t code = kStoreFullCode, values[1] = {kMaxBars}, count = 1;
  DLG_PROMPT(code, values, count);
  return false;
}

// The rows in use of the current group: shown as drawn bars, and their first end lengths set when
// asked for (a support group's two reaches). A group that laid no row (its bars met no side line,
// or its rows had no end sizes) is freed: it would stay in the store with nothing to draw.
void finish_group_rows(bool set_lengths, int16_t first_length, int16_t second_length) {
  const int32_t g = CLAYREIN.current_group;
  bool any = false;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != g) continue;
    any = true;
    r.shown = 1;
    if (!set_lengths) continue;
    r.start_end[1] = first_length;
    r.far_end[1] = second_length;
  }
  if (!any && g >= 1 && g <= kMaxBarGroups) CMOTHERREIN.group(g).in_use = 0;
}

// The rows in use laid between net lines or as column bottoms on the top and bottom layers: those the
// command frees first and then lays.
bool laid_by_this_command(const REIN_RECORD& r) { return r.in_use == 1 && r.placement != 2 && r.code % 10 <= 2; }

// The earlier bars of the top and bottom layers laid between net lines or as column bottoms, and then
// every group that no row in use carries. True when a row was freed.
bool free_earlier_bars() {
  bool freed = false;
  std::vector<bool> carried(static_cast<std::size_t>(kMaxBarGroups) + 1, false);
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (laid_by_this_command(r)) {
      r.in_use = 0;
      freed = true;
    }
    if (r.in_use == 1 && r.group >= 1 && r.group <= kMaxBarGroups) carried[static_cast<std::size_t>(r.group)] = true;
  }
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) {
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use != 0 && !carried[static_cast<std::size_t>(g)]) m.in_use = 0;
  }
  return freed;
}

// Rows of a single bar laid between net lines or as column bottoms are freed on every layer (a column
// bottom of width 0 gives one).
void free_single_bar_rows() {
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 1 && r.placement != 0 && r.placement != 2 && r.bar_count == 1) r.in_use = 0;
  }
}

void clear_bar_layers() {
  for (const LAYER_RECORD& l : CREINPARA.layers) CFG_CLEARLAYER(l.number);
  for (int k = 0; k < 4; ++k) CFG_CLEARLAYER(CLAYREIN.bar_layers[k]);
}

// The region outlines as net lines: every edge, the closing one first, found on the net or made.
void outlines_into_net() {
  const CalcReinBlock& r = CCALCREIN;
  std::vector<int32_t> lines(static_cast<std::size_t>(kPickedNetLineRoom));
  bool handled = false;
  for (int32_t k = 0, regions = std::clamp(r.region_count, 0, kMaxCalcRegions); k < regions; ++k) {
    const REGIONREIN_RECORD& g = r.regions[k];
    const int32_t n = std::min<int32_t>(g.corner_count, kMaxCalcRegionCorners);
    if (n <= 0) continue;
    handled = true;
    for (int32_t e = 0; e < n; ++e) {
      const int32_t from = g.corners[e == 0 ? n - 1 : e - 1], to = g.corners[e];
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      int32_t ni = net_node_of(from, x1, y1), nj = net_node_of(to, x2, y2);
      // Two corners on one net node have no path between them.
      if (ni == 0 || nj == 0 || ni == nj) continue;
      int32_t swapped = 0, found = 0, ok = 0;
      GET_NETLINENODENO_I_J(ni, nj, swapped);
      GET_MEMBNOARR(ni, nj, lines.data(), found, kPickedNetLineRoom, ok);
    }
  }
  if (!handled) return;
  GET_NETLINE_LEFTRIGHT_ELEVATION();
  SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
}

// The count of a region's group: its bars one spacing apart from the reference corner across the
// whole outline, as a count of 0 fills a start side as wide as the region. A count of 0 itself would
// fill the extent of the start side, and a side line longer than the region (an outline edge along
// several regions) would carry the bars past the region, over the raft.
int32_t region_bar_count(int32_t n, int32_t angle, int32_t spacing, int32_t ref, const float* x, const float* y) {
  const double a = angle * 0.01 * kDegree;
  const double vx = -std::sin(a), vy = std::cos(a);
  const double rx = net_node_x(ref), ry = net_node_y(ref);
  double across = 0.0;
  for (int32_t k = 0; k < n; ++k) across = std::max(across, (x[k] - rx) * vx + (y[k] - ry) * vy);
  const int64_t bars = std::max<int64_t>(std::llround(across / std::abs(spacing)), 1);
  if (bars <= kMostBarsByNumber) return static_cast<int32_t>(bars);
  // Above 500 the count is a width, covered by whole spacings and one bar more.
  return static_cast<int32_t>(std::min<int64_t>((bars - 1) * std::abs(spacing), INT32_MAX));
}

}  // namespace

int32_t layout_region_angle(int32_t hundredths) {
  int32_t a = hundredths;
  if (a > 9000 && a < 27000) {
    a += 18000;
    if (a > 36000) a -= 36000;
  }
  if (a == 9000) a = 27000;
  return a;
}

bool DRAW_CALC_SPANREIN(const int32_t& edges) {
  if (edges == 1) outlines_into_net();
  LayReinBlock& s = CLAYREIN;
  const CalcReinBlock& r = CCALCREIN;
  s.new_rows_shown = 0;
  std::vector<float> x, y;
  for (int32_t k = 0, regions = std::clamp(r.region_count, 0, kMaxCalcRegions); k < regions; ++k) {
    const REGIONREIN_RECORD& g = r.regions[k];
    const int32_t n = std::min<int32_t>(g.corner_count, kMaxCalcRegionCorners);
    if (n <= 0) continue;
    x.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    y.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    bool outline = true;
    for (int32_t c = 0; c < n && outline; ++c)
      outline = computed_node(g.corners[c], x[static_cast<std::size_t>(c)], y[static_cast<std::size_t>(c)]);
    if (!outline) continue;
    for (int32_t layer = kLayerTop; layer <= kLayerBottom; ++layer) {
      const int32_t f = layer - 1;
      const int32_t d = g.diameters[f], spacing = g.spacings[f];
      // A spacing of 0 would lay every bar on the first one: such a layer is not drawn.
      if (d == 0 || spacing == 0) continue;
      const int32_t a = layout_region_angle(g.angle);
      s.diameter = d;
      s.spacing = spacing;
      s.grade = g.grades[f];
      s.current_code = layer;
      s.offset = spacing;
      GET_STARTNODE_STARTMEMB_ENDMEMB(n, a, spacing, x.data(), y.data());
      const int32_t ref = s.ref_node;
      // No start or end line in the outline: no bar could be laid between them.
      if (ref == 0 || s.start_count == 0 || s.end_count == 0) continue;
      s.bar_count = region_bar_count(n, a, spacing, ref, x.data(), y.data());
      const int32_t base_cover = layer == kLayerTop ? r.top_cover : r.bottom_cover;
      for (int32_t bar_layer = 1; bar_layer <= g.layer_counts[f]; ++bar_layer) {
        if (!room_for_a_group()) return false;
        CREINPARA.cover = base_cover + (bar_layer - 1) * (std::max(d, kLeastClearDistance) + d);
        s.angle = static_cast<float>(a) / 100.0f;
        s.ref_node = ref;
        // Each row's end sizes leave its own offset in the layout state: every layer starts afresh.
        s.offset = spacing;
        SAVE_MOTHERDATA(kExpanded, kDerivedEnds);
        if (s.current_group == 0) return false;
        SOLVE_SPANREIN_INFORMATION(layer, kBetweenLines, kDerivedEnds);
        finish_group_rows(false, 0, 0);
      }
    }
  }
  return true;
}

bool DRAW_CALC_SIDEREIN() {
  LayReinBlock& s = CLAYREIN;
  const CalcReinBlock& r = CCALCREIN;
  s.new_rows_shown = 0;
  CREINPARA.cover = r.bottom_cover;
  std::vector<int32_t> lines(static_cast<std::size_t>(kPickedNetLineRoom));
  for (int32_t k = 0, supports = std::clamp(r.support_count, 0, kMaxCalcSupports); k < supports; ++k) {
    const SIDEREIN_RECORD& sr = r.supports[k];
    // A support of spacing 0 counts as deleted, as one of diameter 0 does.
    if (sr.diameter == 0 || sr.spacing == 0 || (sr.left_length == 0 && sr.right_length == 0)) continue;
    if (sr.layer != kLayerTop && sr.layer != kLayerBottom) continue;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t ni = net_node_of(sr.node1, x1, y1), nj = net_node_of(sr.node2, x2, y2);
    if (ni == 0 || nj == 0 || ni == nj) continue;
    int32_t swapped = 0, n = 0, ok = 0;
    GET_NETLINENODENO_I_J(ni, nj, swapped);
    GET_MEMBNOARR(ni, nj, lines.data(), n, kPickedNetLineRoom, ok);
    // With the net full the path is incomplete: the support is not laid on a part of its line.
    if (n == 0 || ok != 1) continue;
    if (!room_for_a_group()) return false;

    const int32_t code = sr.layer + 10;
    s.grade = sr.grade;
    s.diameter = sr.diameter;
    s.spacing = sr.spacing;
    s.offset = sr.spacing;
    s.current_code = code;
    s.start_count = s.end_count = n;
    for (int32_t i = 0; i < n; ++i) {
      s.start_lines[i] = s.end_lines[i] = static_cast<int16_t>(lines[static_cast<std::size_t>(i)]);
      CNETDATA.line(lines[static_cast<std::size_t>(i)]).support_value = sr.support_moment;
    }

    const int32_t first = lines[0];
    const NETLINE_RECORD& line = CNETDATA.line(first);
    int32_t ref = line.node_i;
    int32_t first_length = sr.left_length, second_length = sr.right_length;
    float a = 0.0f;
    CFG_ANGLE(a, net_node_x(line.node_i), net_node_y(line.node_i), net_node_x(line.node_j), net_node_y(line.node_j));
    float lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, radius = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(first, lx1, ly1, lx2, ly2, radius, xc, yc, a1, a2);
    if (radius < kStraightBelowRadius) {
      if (a > 180.0f) ref = line.node_j;
    } else {
      float to_i = 0.0f;
      CFG_ANGLE(to_i, xc, yc, net_node_x(line.node_i), net_node_y(line.node_i));
      const float off = std::fabs(to_i - a1);
      if (off <= kArcEndTolerance || off >= 360.0f - kArcEndTolerance) {
        if (a > 270.0f) std::swap(first_length, second_length);
      } else {
        a += 180.0f;
        if (a > 360.0f) a -= 360.0f;
        ref = line.node_j;
        if (a > 180.0f) std::swap(first_length, second_length);
      }
    }
    s.ref_node = ref;

    SAVE_MOTHERDATA(kExpanded, kDerivedEnds);
    const int32_t g = s.current_group;
    if (g == 0) return false;
    SOLVE_SIDEREIN_INFORMATION0(code, kBetweenLines, kDerivedEnds);
    const int16_t l1 = to_i16(first_length), l2 = to_i16(second_length);
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    m.start_end[1] = l1;
    m.far_end[1] = l2;
    finish_group_rows(true, l1, l2);
  }
  return true;
}

bool DRAW_CALC_COLUBOTREIN() {
  LayReinBlock& s = CLAYREIN;
  const CalcReinBlock& r = CCALCREIN;
  s.new_rows_shown = 0;
  for (int end = 0; end < 2; ++end)
    for (int k = 0; k < 3; ++k) s.end_sizes[6 * end + k] = 0;
  s.current_code = kColumnBottomCode;
  CREINPARA.cover = r.bottom_cover;
  const double g = CNETDATA.free_bar_increment;
  for (int32_t k = 0, bottoms = std::clamp(r.column_bottom_count, 0, kMaxCalcColumnBottoms); k < bottoms; ++k) {
    const COLUBOTREIN_RECORD& c = r.column_bottoms[k];
    // A record without its column is not shown: its centre need not name a computed node.
    if (c.column_flag == 0) continue;
    float px = 0.0f, py = 0.0f;
    const int32_t node = net_node_of(c.centre_node, px, py);
    if (node == 0) continue;
    for (int t = 0; t < 2; ++t) {
      const int32_t spacing = c.spacings[t];
      // A spacing of 0 (or below) divides the width by nothing: such a direction is not drawn.
      if (c.diameters[t] == 0 || spacing <= 0) continue;
      const double width = static_cast<double>(c.upper_widths[t]) + c.lower_widths[t];
      const int64_t count = static_cast<int64_t>(std::ceil(width / spacing)) + 1;
      if (count < 1) continue;
      if (!room_for_a_group()) return false;

      const double theta = c.angles[t] / 100.0 * kDegree;
      const double ux = std::cos(theta), uy = std::sin(theta);
      const double length = static_cast<double>(c.left_lengths[t]) + c.right_lengths[t];
      // From the centre back by the left length, then across to the lower edge (angle - 90).
      const double sx = px - c.left_lengths[t] * ux + c.lower_widths[t] * uy;
      const double sy = py - c.left_lengths[t] * uy - c.lower_widths[t] * ux;
      const int16_t bars = to_i16(count);

      REIN_RECORD& w = CREINSITE.working;
      w = REIN_RECORD{};
      w.in_use = 1;
      w.code = kColumnBottomCode;
      w.placement = kColumnBottomBars;
      w.grade = static_cast<int8_t>(c.grades[t]);
      w.diameter = c.diameters[t];
      w.spacing = to_i16(spacing);
      w.bar_count = bars;
      w.display_mode = static_cast<int8_t>(s.new_group_display_mode);
      int32_t angle = c.angles[t] % 36000;
      w.angle = angle < 0 ? angle + 36000 : angle;
      w.group = 0;
      w.drawn = 1;
      w.created = 1;
      w.shown = 1;
      w.cover = to_i16(CREINPARA.cover);
      w.mark = s.group_mark;
      // The row stands at a net node, which its first bounding line holds.
      w.first_line = static_cast<int16_t>(node);
      // Each next bar the free-bar increment longer, as the drawing site and the last bar say.
      w.length_step = to_i16(std::llround(g));
      std::memset(w.remark, ' ', sizeof w.remark);
      const double longer = static_cast<double>(bars - 1) * g;
      const double reach[3] = {length, length + longer / 2.0, length + longer};
      float* sp = w.site_points;
      for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
        site_start_x(sp, which) = static_cast<float>(sx);
        site_start_y(sp, which) = static_cast<float>(sy);
        site_end_x(sp, which) = static_cast<float>(sx + reach[which] * ux);
        site_end_y(sp, which) = static_cast<float>(sy + reach[which] * uy);
      }
      SET_REINTWOENDSIZE();
      int32_t slot = 0;
      GET_REIN_SITENO(slot);
      if (slot == 0) return false;
      const int32_t draw = 1;
      DRAW_SINGLESLABREIN(draw);
      CREINSITE.bar(slot) = w;
      if (CREINPARA.marks_by_user == 1) s.group_mark += 1.0f;
    }
  }
  return true;
}

void AUTODRAWCALCREIN() {
  SET_NODEUSEFLAG();
  READ_CALCREIN();
  const CalcReinBlock& r = CCALCREIN;
  if (r.column_bottom_count == 0 && r.band_count == 0 && r.support_count == 0 && r.region_count == 0) {
    int32_t code = kNoComputedResults;
    ShowMessageByCode(code);
    return;
  }
  int32_t edges = 0, expand = 0, ok = 0;
  DLG_AUTODRAW_CALCREIN(edges, expand, ok);
  if (ok != 1) return;

  const bool freed = free_earlier_bars();

  // The layout lays with the values it sets, but a count and a direction that an earlier command left
  // as its proposal would lay that many bars, or to the other side: it lays with count 0 (a support
  // fills its line, a region's group takes the region's own count) and direction +1, and gives the
  // engineer's values back, as it does the cover.
  LayReinBlock& s = CLAYREIN;
  const int32_t cover = CREINPARA.cover, count = s.bar_count, sign = s.direction_sign;
  s.bar_count = 0;
  s.direction_sign = 1;
  if (DRAW_CALC_SPANREIN(edges) && DRAW_CALC_SIDEREIN() && DRAW_CALC_COLUBOTREIN()) {
    SOLVE_CALC_BANDREIN_NEXTNO();
    MERGE_BAND_COLUMN_SPAN();
    DRAW_CALC_BANDREIN();
  }
  CREINPARA.cover = cover;
  s.bar_count = count;
  s.direction_sign = sign;
  // Every row of these kinds in use now was laid by this command.
  bool laid = false;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n && !laid; ++i) laid = laid_by_this_command(CREINSITE.bar(i));

  clear_bar_layers();
  if (expand == 0) retract_through_groups();
  free_single_bar_rows();

  // Freed rows and groups, and new ones in reused slots: an undo list from before would bring back a
  // row the layout removed (a group's resume revives every row of its number), or a new group under
  // an old number.
  if (freed || laid) CEDITSTACK.deleted_bar_count = 0;

  s.expand_state = expand == 0 ? 1 : 0;
  s.new_rows_shown = 1;
  DRAW_QUILLMAR_REIN(kLayerTop);
  DRAW_QUILLMAR_REIN(kLayerBottom);
  CFG_REDRAW();
}

}  // namespace qm
