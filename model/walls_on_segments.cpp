// Walls and strip footings on grid segments; see walls_on_segments.h.
#include "model/walls_on_segments.h"

#include <cmath>

#include <algorithm>

#include "model/int_rec_stores.h"
#include "model/model_blocks.h"
#include "platform/host/host_blocks.h"

namespace qm {

void arc_data_of(int32_t grid_line, const AxisLists& axes, int32_t& first_entry, int32_t& centre, int32_t& arc) {
  first_entry = centre = arc = 0;
  if (grid_line < 1 || grid_line > axes.grid_line_count || !axes.index_list || !axes.node_list) return;
  int64_t p = axes.index_list[grid_line - 1];
  if (p < 1 || p > axes.node_list_count) return;
  first_entry = axes.node_list[p - 1];
  if (first_entry < 0 && p + 1 <= axes.node_list_count) {
    arc = 1;
    centre = axes.node_list[p];
  }
}

namespace {

struct Pt {
  double x = 0, y = 0;
};

bool node_at(int32_t n, const float* node_xy, int32_t node_count, Pt& p) {
  if (n < 1 || n > node_count) return false;
  p = {node_xy[2 * (n - 1)], node_xy[2 * (n - 1) + 1]};
  return true;
}

}  // namespace

void parallel_net_width(int32_t a, int32_t b, const AxisLists& axes, const float* node_xy, int32_t node_count,
                        int32_t& result, float& width) {
  result = 0;
  width = 0.0f;
  if (a == b) {
    result = 2;
    return;
  }
  Int3Rec sa, sb;
  GETINT3RECBYFILENO(a, sa);
  GETINT3RECBYFILENO(b, sb);
  Pt p1, p2, p3, p4;
  if (!node_at(sa[0], node_xy, node_count, p1) || !node_at(sa[1], node_xy, node_count, p2) ||
      !node_at(sb[0], node_xy, node_count, p3) || !node_at(sb[1], node_xy, node_count, p4))
    return;
  int32_t w, c1, c2, arc1, arc2;
  arc_data_of(sa[2], axes, w, c1, arc1);
  arc_data_of(sb[2], axes, w, c2, arc2);
  if (sa[2] == sb[2]) {
    result = -1;
    return;
  }
  if ((c1 == 0) != (c2 == 0)) return;

  if (c1 == 0) {
    const double t1 = std::atan2(p2.y - p1.y, p2.x - p1.x);
    const double t2 = std::atan2(p4.y - p3.y, p4.x - p3.x);
    const double l1 = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double l2 = std::hypot(p4.x - p3.x, p4.y - p3.y);
    if (std::fabs(std::cos(t1 - t2)) < 0.95) return;
    result = 1;
    if (std::fabs(l1 - l2) > 0.0005 * (l1 + l2)) result = -1;
    const Pt ma{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2}, mb{(p3.x + p4.x) / 2, (p3.y + p4.y) / 2};
    const double dx = mb.x - ma.x, dy = mb.y - ma.y;
    const double tm = std::atan2(-dy, -dx);
    if (std::fabs(std::cos(tm - t1)) > 0.05) {
      result = -1;
      return;
    }
    const double n = t1 - M_PI / 2;
    width = static_cast<float>(std::sin(n) * dy + std::cos(n) * dx);
    return;
  }

  if (c1 != c2) return;
  Pt c;
  if (!node_at(c1, node_xy, node_count, c)) return;
  const double r1 = std::hypot(p1.x - c.x, p1.y - c.y), r2 = std::hypot(p3.x - c.x, p3.y - c.y);
  if (std::fabs(r1 - r2) <= 10) {
    result = -1;
    return;
  }
  width = static_cast<float>(r2 - r1);
  const double b0 = std::atan2(p1.y - c.y, p1.x - c.x);
  double b1 = std::atan2(p2.y - c.y, p2.x - c.x);
  if (b1 < b0) b1 += 2 * M_PI;
  double e0 = std::atan2(p3.y - c.y, p3.x - c.x), e1 = std::atan2(p4.y - c.y, p4.x - c.x);
  if (e0 < b0) e0 += 2 * M_PI;
  if (e1 < b0) e1 += 2 * M_PI;
  if (e0 > b1 && e1 > b1) result = -1;
  if (std::fabs(b0 - e0) > 0.05 || std::fabs(b1 - e1) > 0.05) result = -1;
}

AxisLists model_axis_lists() {
  AxisLists axes;
  axes.node_list = CJAN.axis_nodes;
  axes.node_list_count = std::clamp(CJAN.axis_node_count, 0, kMaxAxisNodeList);
  axes.index_list = CJAN.axis_index;
  axes.grid_line_count = std::clamp(CJAN.grid_line_count, 0, kMaxGridLines);
  return axes;
}

void ARCDATA_NOARC_I0(const int32_t& grid_line, int32_t& first_entry, int32_t& centre, int32_t& arc) {
  arc_data_of(grid_line, model_axis_lists(), first_entry, centre, arc);
}

void PARALLELNETWIDTH(const int32_t& a, const int32_t& b, int32_t& result, float& width) {
  parallel_net_width(a, b, model_axis_lists(), &qmp::CXY_HV_FDT.xy[0][0],
                     std::clamp(qmp::CXY_HV_FDT.node_count, 0, qmp::kHostMaxNodes), result, width);
}

}  // namespace qm
