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
#include "bars/support_layout.h"
#include "bars/through_division.h"
#include "base/cfg.h"
#include "base/messages.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/prompt_dialogs.h"
#include "net/calc_band_steps.h"
#include "net/calc_display.h"
#include "net/calc_rein_file.h"
#include "net/net_display.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "net/net_paths.h"
#include "net/netline_geometry.h"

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

// ---- bands ----

// The scan lines of a band strip reach the outline this far to the lower side at least, and a middle
// strip's step towards the neighbour is held to this in x and in y.
constexpr float kFarBelowBand = 10000.0f;
constexpr float kMostMiddleStep = 5000.0f;
constexpr float kBandFootTolerance = 1.0f;
// The offset is positive when the strip's edge lies within this of a quarter turn past the band's
// direction, seen from the reference node.
constexpr float kOffsetSideTolerance = 1.0f;

// W rounded up to a whole number of spacings S, a multiple kept; no width, or no spacing to round to,
// leaves it as it is.
int32_t up_to_spacing(int32_t w, int32_t s) {
  if (s <= 0 || w <= 0 || w % s == 0) return w;
  return (w / s + 1) * s;
}

// A count above 500 is read as a width: the strip of that many bars is given as the width it covers.
int32_t count_or_width(int32_t count, int32_t width) { return count > kMostBarsByNumber ? width : count; }

int32_t largest_word(const int16_t* w, std::initializer_list<int32_t> positions) {
  int32_t most = INT32_MIN;
  for (int32_t p : positions) most = std::max<int32_t>(most, band_word(w, p));
  return most;
}

// One scan line from BEFORE short of A to BEYOND past B along the band (unit U): the net lines it
// crosses nearest its two ends join the start-side and the end-side list.
void scan_band_line(const BandLineBoxes& boxes, float ax, float ay, float bx, float by, float ux, float uy,
                    float before, float beyond) {
  int32_t l1 = 0, l2 = 0;
  GET_SLABBAND_MEMBNO(boxes, ax - before * ux, ay - before * uy, bx + beyond * ux, by + beyond * uy, l1, l2);
  if (l1 != 0) ADD_MEMBARR(l1, 1);
  if (l2 != 0) ADD_MEMBARR(l2, 2);
}

// Of the end nodes of the start-side lines (node i before node j, in list order), the one that
// DISTANCE finds nearest, the first of equal ones; 0 with no start-side line.
template <class Distance>
int32_t nearest_start_node(Distance distance) {
  const LayReinBlock& s = CLAYREIN;
  int32_t best = 0;
  float best_d = 0.0f;
  for (int32_t k = 0, n = std::clamp(s.start_count, 0, kPickedNetLineRoom); k < n; ++k) {
    const int32_t l = s.start_lines[k];
    if (l < 1 || l > kMaxNetLines) continue;
    const NETLINE_RECORD& line = CNETDATA.line(l);
    for (int32_t node : {static_cast<int32_t>(line.node_i), static_cast<int32_t>(line.node_j)}) {
      const float d = distance(net_node_x(node), net_node_y(node));
      if (best == 0 || d < best_d) {
        best = node;
        best_d = d;
      }
    }
  }
  return best;
}

float distance_to_line(float px, float py, float ax, float ay, float bx, float by) {
  float fx = 0, fy = 0, d = 0;
  CFG_PTSEGDIST(ax, ay, bx, by, px, py, kBandFootTolerance, fx, fy, d);
  return d;
}

// The offset of node REF to the line A-B: its distance, positive when the line lies on the upper side
// (direction THETA + 90) of the node.
int32_t signed_offset(int32_t ref, float ax, float ay, float bx, float by, float theta) {
  const float px = net_node_x(ref), py = net_node_y(ref);
  float fx = 0, fy = 0, d = 0, phi = 0;
  CFG_PTSEGDIST(ax, ay, bx, by, px, py, kBandFootTolerance, fx, fy, d);
  CFG_ANGLE(phi, px, py, fx, fy);
  phi -= 90.0f;
  if (phi < 0.0f) phi += 360.0f;
  const float apart = std::fabs(phi - theta);
  const int32_t D = static_cast<int32_t>(std::lround(d));
  return std::min(apart, 360.0f - apart) < kOffsetSideTolerance ? D : -D;
}

// One strip of a band as a through-bar group of the layout state's angle and lists. False when a
// store filled.
bool lay_band_strip(int32_t layer, int32_t diameter, int32_t grade, int32_t spacing, int32_t count, int32_t ref,
                    int32_t offset) {
  if (!room_for_a_group()) return false;
  LayReinBlock& s = CLAYREIN;
  s.diameter = diameter;
  s.grade = grade;
  s.spacing = spacing;
  s.bar_count = count;
  s.ref_node = ref;
  s.offset = offset;
  s.current_code = layer;
  SAVE_MOTHERDATA(kExpanded, kDerivedEnds);
  if (s.current_group == 0) return false;
  SOLVE_SPANREIN_INFORMATION(layer, kBetweenLines, kDerivedEnds);
  finish_group_rows(false, 0, 0);
  return true;
}

void set_band_cover(int32_t layer) {
  CREINPARA.cover = layer == kLayerTop ? CCALCREIN.top_cover : CCALCREIN.bottom_cover;
}

// The column strip of face LAYER of band I: from its lower width below the axis to its upper width
// above, whole spacings. False when a store filled.
bool lay_column_strip(const BandLineBoxes& boxes, int32_t i, int32_t layer) {
  const int16_t* w = CCALCREIN.bands[i - 1].words;
  const int32_t f = layer - 1;
  const int32_t d = band_word(w, kBandColumnDiameters + f), sp = band_word(w, kBandColumnSpacings + f);
  // A spacing of 0 would lay every bar on the first.
  if (d == 0 || sp <= 0) return true;
  set_band_cover(layer);
  const int32_t wu = up_to_spacing(band_word(w, kBandStripUpperWidths + f), sp);
  const int32_t wl = up_to_spacing(band_word(w, kBandStripLowerWidths + f), sp);
  LayReinBlock& s = CLAYREIN;
  s.start_count = s.end_count = 0;
  BandOnNet a;
  if (!band_on_net(w, a)) return true;
  s.angle = a.theta;
  const double t = a.theta * kDegree;
  const float ux = static_cast<float>(std::cos(t)), uy = static_cast<float>(std::sin(t));
  const float vx = -uy, vy = ux;  // towards the upper side
  const float before = static_cast<float>(largest_word(w, {kBandStartOverhangs, kBandStartOverhangs + 1, kBandStartOverhangs + 2}));
  const float beyond = static_cast<float>(largest_word(w, {kBandEndOverhangs, kBandEndOverhangs + 1, kBandEndOverhangs + 2}));
  // The lower edge of the strip.
  const float e1x = a.x1 - static_cast<float>(wl) * vx, e1y = a.y1 - static_cast<float>(wl) * vy;
  const float e2x = a.x2 - static_cast<float>(wl) * vx, e2y = a.y2 - static_cast<float>(wl) * vy;
  const int32_t lines = (wu + wl) / sp + 2;
  for (int32_t k = 0; k < lines; ++k) {
    const float o = static_cast<float>(k) * static_cast<float>(sp);
    scan_band_line(boxes, e1x + o * vx, e1y + o * vy, e2x + o * vx, e2y + o * vy, ux, uy, before, beyond);
  }
  if (s.start_count == 0 || s.end_count == 0) return true;
  const float far = std::max(static_cast<float>(wl), kFarBelowBand);
  const float f1x = a.x1 - far * vx, f1y = a.y1 - far * vy, f2x = a.x2 - far * vx, f2y = a.y2 - far * vy;
  const int32_t ref = nearest_start_node([&](float x, float y) { return distance_to_line(x, y, f1x, f1y, f2x, f2y); });
  if (ref == 0) return true;
  const int32_t offset = signed_offset(ref, e1x, e1y, e2x, e2y, a.theta);
  const int32_t count = (wu + wl) / sp + 1;
  return lay_band_strip(layer, d, band_word(w, kBandColumnGrades + f), sp, count_or_width(count, wu + wl), ref, offset);
}

// The bars of a middle strip across a gap of GAP at spacing SM: their count and the margin of the
// first one from the column strip below, the rest shared at both sides.
void middle_strip_bars(int32_t gap, int32_t sm, int32_t& count, int32_t& margin) {
  const int32_t q = gap / sm, rest = gap - q * sm;
  if (rest == 0) {
    count = q - 1;
    margin = sm;
  } else if (static_cast<double>(gap) < q * static_cast<double>(sm) + 0.2 * sm) {
    count = q - 1;
    margin = sm + rest / 2;
  } else {
    count = q + 1;
    margin = rest / 2;
  }
}

// The middle strip of face LAYER between band I and its upper neighbour. False when a store filled.
bool lay_middle_strip(const BandLineBoxes& boxes, int32_t i, int32_t layer) {
  const CalcReinBlock& r = CCALCREIN;
  const int16_t* w = r.bands[i - 1].words;
  const int32_t u = band_word(w, kBandUpperNeighbour);
  if (u < 1 || u > std::clamp(r.band_count, 0, kMaxCalcBands)) return true;
  const int16_t* n = r.bands[u - 1].words;
  const int32_t f = layer - 1;
  const int32_t d = band_word(w, kBandMiddleDiameters + f), sm = band_word(w, kBandMiddleSpacings + f);
  if (d == 0 || sm <= 0) return true;
  set_band_cover(layer);
  const int32_t wb = up_to_spacing(band_word(w, kBandStripUpperWidths + f), band_word(w, kBandColumnSpacings + f));
  const int32_t wn = up_to_spacing(band_word(n, kBandStripLowerWidths + f), band_word(n, kBandColumnSpacings + f));
  const int32_t apart = band_word(w, kBandUpperDistance);
  const int32_t gap = apart - wb - wn;
  if (apart <= 0 || gap < sm) return true;
  LayReinBlock& s = CLAYREIN;
  s.start_count = s.end_count = 0;
  BandOnNet a, b;
  if (!band_on_net(w, a) || !band_on_net(n, b)) return true;
  s.angle = a.theta;
  const double t = a.theta * kDegree;
  const float ux = static_cast<float>(std::cos(t)), uy = static_cast<float>(std::sin(t));
  const float before = static_cast<float>(largest_word(w, {kBandStartOverhangs + 2, kBandStartOverhangs + 4}));
  const float beyond = static_cast<float>(largest_word(w, {kBandEndOverhangs + 2, kBandEndOverhangs + 4}));
  const float before_n = static_cast<float>(largest_word(n, {kBandStartOverhangs, kBandStartOverhangs + 3}));
  const float beyond_n = static_cast<float>(largest_word(n, {kBandEndOverhangs, kBandEndOverhangs + 3}));
  const float ea = std::max(before, before_n), eb = std::max(beyond, beyond_n);
  // From each node of the band towards the neighbour's node of the same end, T of the distance.
  const float o1x = b.x1 - a.x1, o1y = b.y1 - a.y1, o2x = b.x2 - a.x2, o2y = b.y2 - a.y2;
  auto step = [&](float o, float t_) { return std::clamp(o * t_ / static_cast<float>(apart), -kMostMiddleStep, kMostMiddleStep); };
  const int32_t lines = gap / sm + 2;
  for (int32_t k = 0; k < lines; ++k) {
    const float at = static_cast<float>(wb + k * sm);
    scan_band_line(boxes, a.x1 + step(o1x, at), a.y1 + step(o1y, at), a.x2 + step(o2x, at), a.y2 + step(o2y, at), ux, uy, ea, eb);
  }
  if (s.start_count == 0 || s.end_count == 0) return true;
  const float px = a.x1 + kFarBelowBand * uy, py = a.y1 - kFarBelowBand * ux;  // 10000 towards the lower side
  const int32_t ref = nearest_start_node([&](float x, float y) { return std::hypot(x - px, y - py); });
  if (ref == 0) return true;
  const float k = static_cast<float>(wb) / static_cast<float>(apart);
  const int32_t offset = signed_offset(ref, a.x1 + o1x * k, a.y1 + o1y * k, a.x2 + o2x * k, a.y2 + o2y * k, a.theta);
  int32_t count = 0, margin = 0;
  middle_strip_bars(gap, sm, count, margin);
  if (count <= 0) return true;
  return lay_band_strip(layer, d, band_word(w, kBandMiddleGrades + f), sm, count_or_width(count, (count - 1) * sm), ref,
                        offset + margin);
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

bool DRAW_CALC_BANDREIN() {
  LayReinBlock& s = CLAYREIN;
  s.new_rows_shown = 0;
  // Every strip's scan lines meet the same lines: the layout adds nodes, never lines.
  const BandLineBoxes boxes;
  const int32_t n = std::clamp(CCALCREIN.band_count, 0, kMaxCalcBands);
  for (int32_t i = 1; i <= n; ++i) {
    if (band_word(CCALCREIN.bands[i - 1].words, kBandNode1) == 0) continue;
    for (int32_t layer = kLayerTop; layer <= kLayerBottom; ++layer)
      if (!lay_column_strip(boxes, i, layer)) return false;
  }
  // The rows of the middle strips carry the band byte.
  s.band_byte = 1;
  bool room = true;
  for (int32_t i = 1; i <= n && room; ++i) {
    if (!band_has_column_strip(i)) continue;
    for (int32_t layer = kLayerTop; layer <= kLayerBottom && room; ++layer) room = lay_middle_strip(boxes, i, layer);
  }
  s.band_byte = 0;
  return room;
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
    // The band steps fill the working words and merge strips in the band records: they work on the
    // records as read, and the store gets them back, so that leaving page 2 writes the bands as the
    // import or the engineer left them.
    const std::vector<BANDREIN_RECORD> bands(std::begin(CCALCREIN.bands), std::end(CCALCREIN.bands));
    SOLVE_CALC_BANDREIN_NEXTNO();
    MERGE_BAND_COLUMN_SPAN();
    DRAW_CALC_BANDREIN();
    std::copy(bands.begin(), bands.end(), std::begin(CCALCREIN.bands));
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
