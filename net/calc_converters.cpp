// Region and column-bottom converters of the elastic-foundation-beam import, and the saturating
// conversions through which the analysis's numbers reach the 2- and 4-byte fields of the records.
#include "net/calc_converters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "net/calc_display.h"
#include "net/calc_import.h"
#include "net/net_nodes.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// The analysis writes 90.0 degrees for bars along y; the net's regions keep them at 270.0.
constexpr int32_t kAnalysisY = 900;
constexpr int32_t kRegionY = 2700;
// A column bar this close to 90 degrees has its two lengths the other way round.
constexpr double kAlongYTolerance = 0.001;
constexpr float kFootTolerance = 1.0f;

template <class T>
T held(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

// Column c (from 1) of row `row` (from 1) of a column-major table of `rows` rows.
template <class T>
T at(const T* table, int32_t rows, int32_t column, int32_t row) {
  return table[static_cast<std::size_t>(rows) * static_cast<std::size_t>(column - 1) + static_cast<std::size_t>(row - 1)];
}

float distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace

int32_t nearest_int32(double v) { return held<int32_t>(std::round(v)); }
int32_t truncated_int32(double v) { return held<int32_t>(std::trunc(v)); }
int16_t nearest_int16(double v) { return held<int16_t>(std::round(v)); }
int16_t truncated_int16(double v) { return held<int16_t>(std::trunc(v)); }

void split_bar_value(const float& v, int16_t& diameter, int16_t& spacing) {
  const double value = v;
  const double whole = std::trunc(value);
  diameter = held<int16_t>(whole);
  spacing = std::isfinite(value) ? nearest_int16((value - whole) * 1000.0) : int16_t{0};
}

namespace {

bool convert_regions(bool indexed, const int32_t& nblk, const int32_t* table, const float* corner_x,
                     const float* corner_y, const float* strips) {
  CalcReinBlock& r = CCALCREIN;
  ComputedNodeLookup nodes(indexed);
  for (int32_t k = 1; k <= nblk; ++k) {
    if (r.region_count >= kMaxCalcRegions) {
      refuse_import(GBK("区域钢筋超过 ") + std::to_string(kMaxCalcRegions) + GBK(" 个!"));
      return false;
    }
    int32_t angle = at(table, kBeamRegionRows, 4, k);
    if (angle == kAnalysisY) angle = kRegionY;
    REGIONREIN_RECORD g{};
    g.angle = held<int32_t>(static_cast<double>(angle) * 10.0);
    const int32_t corners = at(table, kBeamRegionRows, 5, k);
    g.corner_count = static_cast<int16_t>(corners);
    for (int32_t j = 1; j <= corners; ++j) {
      int32_t node = 0;
      nodes.find(r.node_count, r.node_x, r.node_y, at(corner_x, kBeamRegionRows, j, k),
                 at(corner_y, kBeamRegionRows, j, k), node);
      if (node == 0) {
        refuse_import(GBK("计算节点超过 ") + std::to_string(kMaxCalcNodes) + GBK(" 个, 区域角点无法存入!"));
        return false;
      }
      g.corners[j - 1] = static_cast<int16_t>(node);
    }
    // A face of value 0 still gets its one layer, of diameter 0: no bars there.
    g.layer_counts[0] = g.layer_counts[1] = 1;
    split_bar_value(strips[kBeamStripRows + k - 1], g.diameters[0], g.spacings[0]);
    split_bar_value(strips[k - 1], g.diameters[1], g.spacings[1]);
    g.grades[0] = g.grades[1] = held<int16_t>(r.steel_grade);
    r.regions[r.region_count++] = g;
  }
  return true;
}

}  // namespace

bool CONVERT_REGIONREIN(const int32_t& nblk, const int32_t* table, const float* corner_x, const float* corner_y,
                        const float* strips) {
  return convert_regions(true, nblk, table, corner_x, corner_y, strips);
}

bool convert_regions_by_plain_scan(const int32_t& nblk, const int32_t* table, const float* corner_x,
                                   const float* corner_y, const float* strips) {
  return convert_regions(false, nblk, table, corner_x, corner_y, strips);
}

namespace {

// Band results: an element runs along its region when the two angles differ by less than 0.3 degree
// over a half-turn (tenths).
constexpr int32_t kHalfTurnTenths = 1800;
constexpr int32_t kAlongRegionTenths = 2;
constexpr float kBandPolygonTolerance = 1.0f;
// A foot lies on a segment when the two pieces it cuts add up to the segment within this.
constexpr float kOnSegmentTolerance = 1.0f;
// Within this of the direction a quarter turn past the band's, the other item lies on its upper side.
constexpr float kSideTolerance = 0.1f;
// A neighbour up to this far gives half its distance as the width, one farther a quarter.
constexpr int32_t kHalfWidthUpTo = 2000;
// A net line up to this far gives its whole distance; one nearer than the least distance is the band's own.
constexpr int32_t kNetWidthAsItIs = 1000;
constexpr float kLeastNetLineDistance = 10.0f;
// An overhang reaches the outline at most this far.
constexpr int32_t kLongestOverhang = 2000;
constexpr int32_t kNoCrossing = -100;

struct BandAxis {
  float px = 0, py = 0, qx = 0, qy = 0;
  float length = 0;
  float theta = 0;  // degrees, from the first node to the second
};

BandAxis band_axis(const int16_t* w) {
  BandAxis a;
  const int32_t n1 = band_word(w, kBandNode1), n2 = band_word(w, kBandNode2);
  if (calc_node_in_list(n1)) a.px = calc_node_x(n1), a.py = calc_node_y(n1);
  if (calc_node_in_list(n2)) a.qx = calc_node_x(n2), a.qy = calc_node_y(n2);
  a.length = distance(a.px, a.py, a.qx, a.qy);
  CFG_ANGLE(a.theta, a.px, a.py, a.qx, a.qy);
  return a;
}

// Whether the direction PHI, from a band towards another item, points to the band's upper side.
bool on_upper_side(float phi, float theta) {
  float psi = phi - 90.0f;
  if (psi < 0.0f) psi += 360.0f;
  const float d = std::fabs(psi - theta);
  return std::min(d, 360.0f - d) < kSideTolerance;
}

bool foot_on_segment(float x1, float y1, float x2, float y2, float length, float fx, float fy) {
  return std::fabs(length - distance(x1, y1, fx, fy) - distance(fx, fy, x2, y2)) <= kOnSegmentTolerance;
}

// H rounded to the band's spacing S, up or down; a spacing of 0 leaves nothing to round to.
int32_t down_to_spacing(int32_t h, int32_t s) { return s > 0 ? h / s * s : h; }
int32_t up_to_spacing(int32_t h, int32_t s) {
  if (s <= 0 || h % s == 0) return h;
  return (h / s + 1) * s;
}
int32_t part_of_distance(int32_t w) { return nearest_int32(w <= kHalfWidthUpTo ? w / 2.0 : w / 4.0); }

// Sides: 0 upper (theta + 90), 1 lower (theta - 90).
constexpr int kUpper = 0, kLower = 1;
int32_t width_word(int side) { return side == kUpper ? kBandUpperWidth : kBandLowerWidth; }

// The nearest of each side kept in NEAREST (-1 for none) as D comes.
void keep_nearest(float nearest[2], int side, float d) {
  if (nearest[side] < 0.0f || d < nearest[side]) nearest[side] = d;
}

// Phase 2: the widths of the bands FIRST .. LAST - 1 (one region's) from each other.
void widths_from_neighbours(int32_t first, int32_t last) {
  CalcReinBlock& r = CCALCREIN;
  for (int32_t b = first; b < last; ++b) {
    int16_t* w = r.bands[b].words;
    const BandAxis pq = band_axis(w);
    const int32_t s = band_word(w, kBandColumnSpacings + 1);
    float nearest[2] = {-1.0f, -1.0f};
    for (int32_t c = first; c < last; ++c) {
      if (c == b) continue;
      const BandAxis uv = band_axis(r.bands[c].words);
      float mx = 0, my = 0, fx = 0, fy = 0, d = 0, phi = 0;
      if (pq.length < uv.length) {
        mx = (pq.px + pq.qx) / 2.0f, my = (pq.py + pq.qy) / 2.0f;
        CFG_PTSEGDIST(uv.px, uv.py, uv.qx, uv.qy, mx, my, kOnSegmentTolerance, fx, fy, d);
        if (!foot_on_segment(uv.px, uv.py, uv.qx, uv.qy, uv.length, fx, fy)) continue;
        CFG_ANGLE(phi, mx, my, fx, fy);
      } else {
        mx = (uv.px + uv.qx) / 2.0f, my = (uv.py + uv.qy) / 2.0f;
        CFG_PTSEGDIST(pq.px, pq.py, pq.qx, pq.qy, mx, my, kOnSegmentTolerance, fx, fy, d);
        if (!foot_on_segment(pq.px, pq.py, pq.qx, pq.qy, pq.length, fx, fy)) continue;
        CFG_ANGLE(phi, fx, fy, mx, my);
      }
      keep_nearest(nearest, on_upper_side(phi, pq.theta) ? kUpper : kLower, d);
    }
    for (int side : {kUpper, kLower}) {
      const int32_t dist = nearest[side] < 0.0f ? 0 : nearest_int32(nearest[side]);
      if (dist <= 0) continue;
      const int32_t h = part_of_distance(dist);
      const int32_t width = dist > kHalfWidthUpTo ? up_to_spacing(h, s) : down_to_spacing(h, s);
      band_word(w, width_word(side)) = held<int16_t>(width);
    }
  }
}

// Phase 3: a width still 0 from the nearest net line beside the band on that side.
void widths_from_the_net() {
  CalcReinBlock& r = CCALCREIN;
  const int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  for (int32_t b = 0, n = std::clamp(r.band_count, 0, kMaxCalcBands); b < n; ++b) {
    int16_t* w = r.bands[b].words;
    if (band_word(w, kBandUpperWidth) != 0 && band_word(w, kBandLowerWidth) != 0) continue;
    const BandAxis pq = band_axis(w);
    const int32_t s = band_word(w, kBandColumnSpacings + 1);
    float nearest[2] = {-1.0f, -1.0f};
    for (int32_t l = 1; l <= lines; ++l) {
      const NETLINE_RECORD& line = CNETDATA.line(l);
      if (line.kind == kNetLineFree) continue;
      const float mx = (net_node_x(line.node_i) + net_node_x(line.node_j)) / 2.0f;
      const float my = (net_node_y(line.node_i) + net_node_y(line.node_j)) / 2.0f;
      float fx = 0, fy = 0, d = 0, phi = 0;
      CFG_PTSEGDIST(pq.px, pq.py, pq.qx, pq.qy, mx, my, kOnSegmentTolerance, fx, fy, d);
      if (d < kLeastNetLineDistance || !foot_on_segment(pq.px, pq.py, pq.qx, pq.qy, pq.length, fx, fy)) continue;
      CFG_ANGLE(phi, fx, fy, mx, my);
      keep_nearest(nearest, on_upper_side(phi, pq.theta) ? kUpper : kLower, d);
    }
    for (int side : {kUpper, kLower}) {
      int16_t& width = band_word(w, width_word(side));
      if (width != 0) continue;
      const int32_t dist = nearest[side] < 0.0f ? 0 : nearest_int32(nearest[side]);
      width = held<int16_t>(dist <= kNetWidthAsItIs ? dist : up_to_spacing(part_of_distance(dist), s));
    }
  }
}

// Phase 4: the five overhangs of each end up to the outline of the band's region.
void overhangs(const int32_t& nblk, const int32_t* table, const float* corner_x, const float* corner_y) {
  CalcReinBlock& r = CCALCREIN;
  std::vector<float> x, y;
  for (int32_t b = 0, n = std::clamp(r.band_count, 0, kMaxCalcBands); b < n; ++b) {
    int16_t* w = r.bands[b].words;
    const int32_t k = band_word(w, kBandSource);
    x.clear();
    y.clear();
    if (k >= 1 && k <= std::min(nblk, kBeamRegionRows)) {
      const int32_t corners = std::clamp(at(table, kBeamRegionRows, 5, k), 0, kBeamRegionCorners);
      for (int32_t j = 1; j <= corners; ++j) {
        x.push_back(at(corner_x, kBeamRegionRows, j, k));
        y.push_back(at(corner_y, kBeamRegionRows, j, k));
      }
    }
    const int32_t corners = static_cast<int32_t>(x.size());
    const BandAxis pq = band_axis(w);
    int32_t axis_start = 0, axis_end = 0;
    GET_BANDTWOENDPOINT(pq.px, pq.py, pq.qx, pq.qy, corners, x.data(), y.data(), axis_start, axis_end);
    band_word(w, kBandStartOverhangs + 1) = held<int16_t>(axis_start);
    band_word(w, kBandEndOverhangs + 1) = held<int16_t>(axis_end);
    const double t = pq.theta * kDegree;
    const double ux = -std::sin(t), uy = std::cos(t);  // towards the upper side
    // The axis moved by BY across (negative: towards the lower side); an edge line that reaches
    // the cap while the axis stops short of it takes the axis's reach.
    auto edge = [&](double by, int32_t which) {
      const float dx = static_cast<float>(by * ux), dy = static_cast<float>(by * uy);
      int32_t e1 = 0, e2 = 0;
      GET_BANDTWOENDPOINT(pq.px + dx, pq.py + dy, pq.qx + dx, pq.qy + dy, corners, x.data(), y.data(), e1, e2);
      if (e1 == kLongestOverhang && axis_start < kLongestOverhang) e1 = axis_start;
      if (e2 == kLongestOverhang && axis_end < kLongestOverhang) e2 = axis_end;
      band_word(w, kBandStartOverhangs + which) = held<int16_t>(e1);
      band_word(w, kBandEndOverhangs + which) = held<int16_t>(e2);
    };
    const double upper = band_word(w, kBandUpperWidth), lower = band_word(w, kBandLowerWidth);
    edge(-lower, 0);
    edge(-1.5 * lower, 3);
    edge(upper, 2);
    edge(1.5 * upper, 4);
  }
}

}  // namespace

void GET_BANDTWOENDPOINT(const float& x1, const float& y1, const float& x2, const float& y2, const int32_t& n,
                         const float* px, const float* py, int32_t& d1, int32_t& d2) {
  d1 = d2 = kNoCrossing;
  for (int32_t e = 0; e < n; ++e) {
    const int32_t from = e == 0 ? n - 1 : e - 1;
    float cx = 0, cy = 0;
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(x1, y1, x2, y2, px[from], py[from], px[e], py[e], kOnSegmentTolerance, cx, cy, f1, f2);
    if (f2 <= 0) continue;
    const float to1 = distance(x1, y1, cx, cy), to2 = distance(x2, y2, cx, cy);
    const bool first = to1 <= to2;
    int32_t& d = first ? d1 : d2;
    const float reach = std::min(first ? to1 : to2, static_cast<float>(kLongestOverhang));
    if (d < 0 || reach < static_cast<float>(d)) d = nearest_int32(reach);
  }
  if (d1 < 0) d1 = 0;
  if (d2 < 0) d2 = 0;
}

bool COVERT_BANDREIN(const int32_t& nblk, const int32_t* table, const float* corner_x, const float* corner_y,
                     const float* column_strips, const float* middle_strips, const int32_t& elements,
                     const int32_t* element_table) {
  CalcReinBlock& r = CCALCREIN;
  const int16_t grade = held<int16_t>(r.steel_grade);
  const int32_t element_count = std::clamp(elements, 0, kBeamElementRows);
  auto element = [&](int32_t column, int32_t e) { return at(element_table, kBeamElementRows, column, e); };
  std::vector<float> x, y;
  std::vector<int32_t> selected;
  std::vector<bool> taken;
  for (int32_t k = 1; k <= std::min(nblk, kBeamRegionRows); ++k) {
    int16_t bars[8] = {};  // column strip top, bottom, middle strip top, bottom: diameter, spacing each
    split_bar_value(column_strips[kBeamStripRows + k - 1], bars[0], bars[1]);
    split_bar_value(column_strips[k - 1], bars[2], bars[3]);
    split_bar_value(middle_strips[kBeamStripRows + k - 1], bars[4], bars[5]);
    split_bar_value(middle_strips[k - 1], bars[6], bars[7]);
    int32_t angle = at(table, kBeamRegionRows, 4, k);
    if (angle == kAnalysisY) angle = kRegionY;
    const int32_t corners = std::clamp(at(table, kBeamRegionRows, 5, k), 0, kBeamRegionCorners);
    x.assign(static_cast<std::size_t>(corners), 0.0f);
    y.assign(static_cast<std::size_t>(corners), 0.0f);
    for (int32_t j = 1; j <= corners; ++j) {
      x[static_cast<std::size_t>(j - 1)] = at(corner_x, kBeamRegionRows, j, k);
      y[static_cast<std::size_t>(j - 1)] = at(corner_y, kBeamRegionRows, j, k);
    }
    auto inside = [&](int32_t node) {
      if (!calc_node_in_list(node) || corners == 0) return false;
      int32_t f = 0;
      CFG_PTINPOLYTOL(corners, x.data(), y.data(), calc_node_x(node), calc_node_y(node), f, kBandPolygonTolerance);
      return f != 0;
    };

    selected.clear();
    for (int32_t e = 1; e <= element_count; ++e) {
      // The remainder over a half-turn, 0 .. 1799: 901 against 2700 differs by 1.
      int64_t d = (static_cast<int64_t>(element(1, e)) - angle) % kHalfTurnTenths;
      if (d < 0) d += kHalfTurnTenths;
      if (d > kAlongRegionTenths && d < kHalfTurnTenths - kAlongRegionTenths) continue;
      if (inside(element(2, e)) && inside(element(3, e))) selected.push_back(e);
    }
    taken.assign(selected.size(), false);
    const int32_t first_band = r.band_count;
    // The first not taken that continues the chain, found from the start of the list every time.
    auto continuing = [&](int32_t line, int32_t match_column, int32_t node) -> int32_t {
      for (std::size_t t = 0; t < selected.size(); ++t)
        if (!taken[t] && element(5, selected[t]) == line && element(match_column, selected[t]) == node)
          return static_cast<int32_t>(t);
      return -1;
    };
    for (std::size_t t = 0; t < selected.size(); ++t) {
      if (taken[t]) continue;
      taken[t] = true;
      const int32_t e = selected[t], line = element(5, e);
      int32_t a = element(2, e), b = element(3, e);
      for (int32_t before = continuing(line, 3, a); before >= 0; before = continuing(line, 3, a)) {
        taken[static_cast<std::size_t>(before)] = true;
        a = element(2, selected[static_cast<std::size_t>(before)]);
      }
      for (int32_t after = continuing(line, 2, b); after >= 0; after = continuing(line, 2, b)) {
        taken[static_cast<std::size_t>(after)] = true;
        b = element(3, selected[static_cast<std::size_t>(after)]);
      }
      if (r.band_count >= kMaxCalcBands) {
        refuse_import(GBK("板带钢筋超过 ") + std::to_string(kMaxCalcBands) + GBK(" 个!"));
        return false;
      }
      BANDREIN_RECORD band{};
      int16_t* w = band.words;
      band_word(w, kBandSource) = static_cast<int16_t>(k);
      band_word(w, kBandNode1) = static_cast<int16_t>(a);
      band_word(w, kBandNode2) = static_cast<int16_t>(b);
      for (int32_t f = 0; f < 2; ++f) {
        band_word(w, kBandColumnDiameters + f) = bars[2 * f];
        band_word(w, kBandColumnSpacings + f) = bars[2 * f + 1];
        band_word(w, kBandColumnGrades + f) = grade;
        band_word(w, kBandMiddleDiameters + f) = bars[4 + 2 * f];
        band_word(w, kBandMiddleSpacings + f) = bars[4 + 2 * f + 1];
        band_word(w, kBandMiddleGrades + f) = grade;
      }
      r.bands[r.band_count++] = band;
    }
    widths_from_neighbours(first_band, r.band_count);
  }
  widths_from_the_net();
  overhangs(nblk, table, corner_x, corner_y);
  return true;
}

void CONVERT_COLUBOTREIN(const int32_t& n, const int32_t* node_table, const float* column_bars) {
  CalcReinBlock& r = CCALCREIN;
  r.column_bottom_count = n;
  for (int32_t k = 1; k <= n; ++k) {
    COLUBOTREIN_RECORD& c = r.column_bottoms[k - 1];
    const float nx = r.node_x[k - 1], ny = r.node_y[k - 1];
    const double dx = at(node_table, kBeamNodeRows, 2, k), dy = at(node_table, kBeamNodeRows, 3, k);
    const double a = at(node_table, kBeamNodeRows, 4, k) * kDegree;
    const double cx = nx + dx * std::cos(a) - dy * std::sin(a);
    const double cy = ny + dx * std::sin(a) + dy * std::cos(a);
    for (int32_t p = 0; p < 2; ++p) {
      c.diameters[p] = 0;
      auto column = [&](int32_t q) { return at(column_bars, kBeamNodeRows, 5 * p + q, k); };
      const float value = column(1);
      if (value == 0.0f) continue;
      const double angle = column(5);
      c.angles[p] = nearest_int32(angle * 100.0);
      split_bar_value(value, c.diameters[p], c.spacings[p]);
      c.grades[p] = held<int16_t>(r.steel_grade);
      const int32_t width = nearest_int32(column(4));
      c.upper_widths[p] = c.lower_widths[p] = held<int16_t>(width / 2);
      const double l2 = nearest_int32(column(2)), l3 = nearest_int32(column(3));
      const bool along_y = std::abs(angle - 90.0) <= kAlongYTolerance;
      const double e1 = along_y ? l3 : l2, e2 = along_y ? l2 : l3;
      const double ux = std::cos(angle * kDegree), uy = std::sin(angle * kDegree);
      const float sx = static_cast<float>(cx - e1 * ux), sy = static_cast<float>(cy - e1 * uy);
      const float ex = static_cast<float>(cx + e2 * ux), ey = static_cast<float>(cy + e2 * uy);
      float fx = 0.0f, fy = 0.0f, d = 0.0f;
      CFG_PTSEGDIST(sx, sy, ex, ey, nx, ny, kFootTolerance, fx, fy, d);
      c.left_lengths[p] = nearest_int16(distance(sx, sy, fx, fy));
      c.right_lengths[p] = nearest_int16(distance(fx, fy, ex, ey));
    }
  }
}

}  // namespace qm
