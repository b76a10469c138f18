// Region and column-bottom converters of the elastic-foundation-beam import, and the saturating
// conversions through which the analysis's numbers reach the 2- and 4-byte fields of the records.
#include "net/calc_converters.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/calcrein_block.h"
#include "net/calc_import.h"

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
