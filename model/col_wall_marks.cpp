// Column claims per node and wall marks per grid segment, the last step of reading the host model.
#include "model/col_wall_marks.h"

#include <algorithm>
#include <cmath>

#include "blocks/model_blocks.h"
#include "model/int_rec_stores.h"
#include "model/walls_on_segments.h"
#include "platform/host/host_blocks.h"

namespace qm {

// Works out which column claims each node and which wall covers each grid segment, and stores the
// results as 1-based numbers with 0 for none. COUNTWGWA drives it: it clamps the counts held in
// the shared blocks, has the nodes marked first through the column outlines, then gathers the
// stored walls and has the segments marked. Walls and segments are compared by their places along
// a common grid line, never by coordinates. Both marking steps zero their table before filling it,
// so a second run keeps no old marks.
int32_t grid_line_place(int32_t node, int32_t grid_line, const AxisLists& axes) {
  if (grid_line < 1 || grid_line > axes.grid_line_count || !axes.index_list || !axes.node_list) return 0;
  int64_t p = axes.index_list[grid_line - 1];  // 1-based position of the count word
  if (p < 1 || p > axes.node_list_count) return 0;
  int32_t w = axes.node_list[p - 1];
  int64_t first = p + 1, n = w;
  if (w < 0) {  // an arc: minus the node count, then the centre node
    // With the words -3, 9, 4, 5, 6 from p = 10, n becomes 3 and first 12, so centre node 9 is
    // passed over and node 5 gets place 2.
    n = -static_cast<int64_t>(w);
    first = p + 2;
  }
  for (int64_t k = 0; k < n; ++k) {
    int64_t at = first + k;
    if (at > axes.node_list_count) return 0;
    if (axes.node_list[at - 1] == node) return static_cast<int32_t>(k + 1);
  }
  return 0;
}

void column_outline(int32_t i, int32_t& n, float* X, float* Y, const int16_t (*columns)[5], int32_t column_count,
                    const int32_t (*section_sizes)[2], int32_t section_count, const float* node_xy,
                    int32_t node_count) {
  n = 0;
  if (i < 1 || i > column_count) return;
  const int16_t* c = columns[i - 1];
  int32_t node = c[0], section = c[1];
  if (node < 1 || node > node_count || section < 1 || section > section_count) return;
  float b = static_cast<float>(section_sizes[section - 1][0]);
  float h = static_cast<float>(section_sizes[section - 1][1]);
  if (b <= 0 || h <= 0) return;
  const double a = c[4] * M_PI / 180.0;
  const double ca = std::cos(a), sa = std::sin(a);
  // The offset turns with the column: a node at (1000, 1000) with offset (100, 0) and angle 90
  // puts the centre at (1000, 1100).
  const double xc = node_xy[2 * (node - 1)] + c[2] * ca - c[3] * sa;
  const double yc = node_xy[2 * (node - 1) + 1] + c[2] * sa + c[3] * ca;
  const double u[4] = {-b / 2.0, b / 2.0, b / 2.0, -b / 2.0};
  const double v[4] = {-h / 2.0, -h / 2.0, h / 2.0, h / 2.0};
  // The index k % 4 brings the first corner back as the fifth point, which closes the polygon.
  for (int k = 0; k < 5; ++k) {
    X[k] = static_cast<float>(xc + u[k % 4] * ca - v[k % 4] * sa);
    Y[k] = static_cast<float>(yc + u[k % 4] * sa + v[k % 4] * ca);
  }
  n = 5;
}

int32_t point_in_polygon(int32_t n, const float* X, const float* Y, float x, float y) {
  bool inside = false;
  for (int32_t k = 0, j = n - 1; k < n; j = k++) {
    // An edge counts only when exactly one end lies above y. A vertex at that height is therefore
    // not counted twice, and level edges drop out before the division by their height. In a square
    // from 0 to 10, the point (0, 5) is inside and (10, 5) is outside.
    if ((Y[k] > y) != (Y[j] > y)) {
      double xs = X[j] + (static_cast<double>(y) - Y[j]) * (X[k] - X[j]) / (static_cast<double>(Y[k]) - Y[j]);
      if (x < xs) inside = !inside;
    }
  }
  return inside ? 1 : 0;
}

void mark_column_nodes(int32_t column_count, const int16_t (*columns)[5], const int32_t (*section_sizes)[2],
                       int32_t section_count, const float* node_xy, int32_t node_count, int32_t* entry) {
  for (int32_t n = 0; n < node_count; ++n) entry[n] = 0;
  // Own nodes are claimed in a full pass before any outline is tried, so no outline can take a
  // node that carries a column. If columns 2 and 5 both stand on node 7, it gets 5.
  for (int32_t i = 1; i <= column_count; ++i) {
    int32_t node = columns[i - 1][0];
    if (node >= 1 && node <= node_count) entry[node - 1] = i;
  }
  // Nodes ordered by x, so that each outline looks only at the nodes within its extent.
  std::vector<int32_t> by_x(static_cast<std::size_t>(std::max(node_count, 0)));
  for (int32_t n = 0; n < node_count; ++n) by_x[static_cast<std::size_t>(n)] = n + 1;
  auto x_of = [&](int32_t n) { return node_xy[2 * (n - 1)]; };
  std::stable_sort(by_x.begin(), by_x.end(), [&](int32_t a, int32_t b) { return x_of(a) < x_of(b); });
  float X[kColumnOutlineRoom], Y[kColumnOutlineRoom];
  for (int32_t i = 1; i <= column_count; ++i) {
    int32_t np = 0;
    column_outline(i, np, X, Y, columns, column_count, section_sizes, section_count, node_xy, node_count);
    // A column without a usable section still keeps the claim on its own node from the first pass.
    if (np == 0) continue;
    const auto [xmin, xmax] = std::minmax_element(X, X + np);
    const auto [ymin, ymax] = std::minmax_element(Y, Y + np);
    auto from = std::lower_bound(by_x.begin(), by_x.end(), *xmin, [&](int32_t n, float v) { return x_of(n) < v; });
    for (auto it = from; it != by_x.end() && x_of(*it) <= *xmax; ++it) {
      const int32_t n = *it;
      const float x = x_of(n), y = node_xy[2 * (n - 1) + 1];
      // Skipping claimed nodes is what lets the first column win: a free node inside the outlines
      // of columns 2 and 5 gets 2.
      if (entry[n - 1] != 0 || y < *ymin || y > *ymax) continue;
      if (point_in_polygon(np, X, Y, x, y)) entry[n - 1] = i;
    }
  }
}

void mark_wall_segments(const std::vector<WallToMark>& walls, const AxisLists& axes, int32_t segment_count,
                        int32_t* entry) {
  for (int32_t s = 0; s < segment_count; ++s) entry[s] = 0;
  // The file segments of each grid line, in file order, at most 600 a line, with their ends' places.
  struct OnLine {
    int32_t segment, p1, p2;
  };
  std::vector<std::vector<OnLine>> by_line(static_cast<std::size_t>(std::max(axes.grid_line_count, 0)) + 1);
  for (int32_t s = 1; s <= segment_count; ++s) {
    Int3Rec t;
    GETINT3RECBYFILENO(s, t);
    const int32_t g = t[2];
    if (g < 1 || g > axes.grid_line_count) continue;
    auto& list = by_line[static_cast<std::size_t>(g)];
    if (static_cast<int32_t>(list.size()) >= kSegmentsPerGridLine) continue;
    // The places are worked out once per segment, so the wall loop need not search the axis lists
    // again. A segment with an end off the line is stored with place 0 and still uses up one of
    // the line's 600 slots.
    list.push_back({s, grid_line_place(t[0], g, axes), grid_line_place(t[1], g, axes)});
  }
  for (const WallToMark& w : walls) {
    if (w.grid_line < 1 || w.grid_line > axes.grid_line_count) continue;
    const int32_t pa = grid_line_place(w.first, w.grid_line, axes);
    const int32_t pb = grid_line_place(w.second, w.grid_line, axes);
    // A wall whose ends are not both on its grid line covers no stretch of it.
    if (pa == 0 || pb == 0) continue;
    for (const OnLine& o : by_line[static_cast<std::size_t>(w.grid_line)]) {
      if (o.p1 == 0 || o.p2 == 0) continue;
      // First end is compared with first end and second with second. A wall from place 2 to 5
      // marks segments 2-3 and 4-5 but not 5-6, which reaches beyond it.
      if (o.p1 >= pa && o.p2 <= pb) entry[o.segment - 1] = w.mark;
    }
  }
}

void COUNTWGWA(const int32_t& column_count, const int16_t (*columns)[5], const int32_t& wall_count,
               const int32_t& fwa_count, const int16_t (*section_records)[10]) {
  // The host computes a column's outline from its section record; our stand-in of that operation
  // takes the two sizes of the section from the reader's column-section size table.
  (void)section_records;
  const int32_t nodes = std::clamp(qmp::CXY_HV_FDT.node_count, 0, kMaxModelNodes);
  const int32_t columns_in = std::clamp(column_count, 0, kMaxColumns);
  const int32_t sections = std::clamp(CWQMODEL.column_section_count, 0, kMaxColumnSections);
  mark_column_nodes(columns_in, columns, CWQREADBUF.column_section_sizes, sections, &qmp::CXY_HV_FDT.xy[0][0],
                    nodes, CCOLWALLINEPOINT.column_on_node);

  const AxisLists axes = model_axis_lists();
  std::vector<WallToMark> walls;
  for (int32_t w = 1; w <= wall_count + fwa_count; ++w) {
    int32_t rec[5];
    const bool fwa = w > wall_count;
    if (!wall_component_record(fwa ? 7 : 2, fwa ? w - wall_count : w, rec)) continue;
    // With 10 walls of type 2, w = 12 reads type 7 index 2 and gets the mark 10 - 12 = -2. The
    // type-7 walls come last in the list, so they overwrite a type-2 mark on the same segment.
    walls.push_back({rec[1], rec[2], rec[3], fwa ? wall_count - w : w});
  }
  mark_wall_segments(walls, axes, std::clamp(CJAN.grid_segment_count, 0, kMaxGridSegments),
                     CCOLWALLINEPOINT.wall_on_segment);
}

}  // namespace qm
