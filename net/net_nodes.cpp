// Nodes and net lines: lookups by number order, the node snap, the block lookup and the merge.
#include "net/net_nodes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/net_data.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

bool node_in_block(int32_t n) { return n >= 1 && n <= qmp::kHostMaxNodes; }

// The net lines that can be live: the count word, never past the store even when damaged.
int32_t line_limit() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }
int32_t node_limit() { return std::clamp(CNETDATA.node_count, 0, kMaxNetNodes); }

float angle_between_nodes(int32_t from, int32_t to) {
  float a = 0.0f;
  CFG_ANGLE(a, net_node_x(from), net_node_y(from), net_node_x(to), net_node_y(to));
  return a;
}

}  // namespace

float net_node_x(int32_t n) { return node_in_block(n) ? qmp::CXY_HV_FDT.xy[n - 1][0] : 0.0f; }
float net_node_y(int32_t n) { return node_in_block(n) ? qmp::CXY_HV_FDT.xy[n - 1][1] : 0.0f; }
void set_net_node_xy(int32_t n, float x, float y) {
  if (!node_in_block(n)) return;
  qmp::CXY_HV_FDT.xy[n - 1][0] = x;
  qmp::CXY_HV_FDT.xy[n - 1][1] = y;
}

void ADD_NODENO(float& x, float& y, int32_t& n, int32_t& is_new) {
  n = 0;
  is_new = 0;
  const int32_t count = node_limit();
  for (int32_t m = 1; m <= count; ++m) {
    if (std::fabs(x - net_node_x(m)) < kNodeSnap && std::fabs(y - net_node_y(m)) < kNodeSnap) {
      n = m;
      x = net_node_x(m);
      y = net_node_y(m);
      return;
    }
  }
  int32_t slot = 0;
  if (count < kMaxNetNodes) {
    slot = count + 1;
  } else {
    // A used flag can be stale (forming clears the flags while lines still end at their nodes):
    // a number that a live line still ends at, or turns about, is no free number, or taking it over
    // would move that line's end.
    std::vector<bool> on_a_line(static_cast<size_t>(kMaxNetNodes) + 1, false);
    const int32_t lines = line_limit();
    auto mark = [&](int32_t node) {
      if (node >= 1 && node <= kMaxNetNodes) on_a_line[static_cast<size_t>(node)] = true;
    };
    for (int32_t k = 1; k <= lines; ++k) {
      const NETLINE_RECORD& r = CNETDATA.line(k);
      if (r.kind == kNetLineFree) continue;
      mark(r.node_i);
      mark(r.node_j);
      mark(r.arc_centre);
    }
    for (int32_t m = 1; m <= kMaxNetNodes && slot == 0; ++m)
      if (CNETDATA.used(m) == 0 && !on_a_line[static_cast<size_t>(m)]) slot = m;
  }
  take_node_number(slot, x, y, n, is_new);
}

void take_node_number(int32_t slot, float x, float y, int32_t& n, int32_t& is_new) {
  n = 0;
  is_new = 0;
  // Every number in use: the point cannot become a node; the caller gets 0 and the net stays whole.
  if (slot == 0) {
    prompt(GBK(" 节点太多> 6000 !\\"));
    return;
  }
  if (slot > node_limit()) CNETDATA.node_count = slot;
  n = slot;
  set_net_node_xy(n, x, y);
  CNETDATA.used(n) = 1;
  is_new = 1;
}

void ADD_NETLINE(const int32_t& i, const int32_t& j, int32_t& l) {
  l = 0;
  const int32_t count = line_limit();
  for (int32_t k = 1; k <= count; ++k) {
    const NETLINE_RECORD& r = CNETDATA.line(k);
    if (r.kind == kNetLineFree) continue;
    if ((r.node_i == i && r.node_j == j) || (r.node_i == j && r.node_j == i)) {
      l = k;
      return;
    }
  }
}

void GET_NETLINENO(const int32_t& i, const int32_t& j, int32_t& l) {
  l = 0;
  const int32_t count = line_limit();
  for (int32_t k = 1; k <= count; ++k) {
    const NETLINE_RECORD& r = CNETDATA.line(k);
    if (r.kind != kNetLineFree && r.node_i == i && r.node_j == j) {
      l = k;
      return;
    }
  }
}

void GET_NETLINENODENO_I_J(int32_t& i, int32_t& j, int32_t& swapped) {
  swapped = 0;
  float a = angle_between_nodes(i, j);
  if (a > 180.0f) a -= 180.0f;
  bool swap;
  if (std::fabs(a - 90.0f) < 0.01f)
    swap = net_node_y(i) > net_node_y(j);
  else
    swap = net_node_x(i) > net_node_x(j);
  if (swap) {
    std::swap(i, j);
    swapped = 1;
  }
}

void GET_XY_BLOCKNO(const float& x, const float& y, int32_t& b) {
  b = -1;
  bool have_best = false;
  int32_t best = 0;
  const int32_t blocks = std::clamp(CNETDATA.block_count, 0, kMaxSlabBlocks);
  for (int32_t k = 1; k <= blocks; ++k) {
    const RAFTBLOCK_RECORD& blk = CNETDATA.block(k);
    int32_t n = std::clamp(blk.corner_count, 0, kMaxBlockCorners);
    if (n == 0) continue;
    int32_t inside = 0;
    CFG_PTINPOLYTOL(n, blk.x, blk.y, x, y, inside, 2.0f);
    if (inside >= 1 && (!have_best || blk.region_word < best)) {
      b = k;
      best = blk.region_word;
      have_best = true;
    }
  }
}

namespace {

// The host's test finds a point inside only when it is within the tolerance of an edge or strictly
// within the corners' span, so a point beyond the box widened by the tolerance is outside. The extra
// millimetre covers the rounding of the box comparisons in float against the host's double distance.
constexpr float kBlockTolerance = 2.0f;
constexpr float kBoxMargin = kBlockTolerance + 1.0f;

}  // namespace

SlabBlockIndex::SlabBlockIndex() {
  const int32_t blocks = std::clamp(CNETDATA.block_count, 0, kMaxSlabBlocks);
  boxes_.resize(static_cast<size_t>(blocks));
  for (int32_t k = 1; k <= blocks; ++k) {
    const RAFTBLOCK_RECORD& blk = CNETDATA.block(k);
    const int32_t n = std::clamp(blk.corner_count, 0, kMaxBlockCorners);
    Box& box = boxes_[static_cast<size_t>(k - 1)];
    box = {1.0f, -1.0f, 1.0f, -1.0f, false};  // empty: no point lies in it
    if (n == 0) continue;
    float x0 = blk.x[0], x1 = blk.x[0], y0 = blk.y[0], y1 = blk.y[0];
    bool finite = true;
    for (int32_t c = 0; c < n && finite; ++c) {
      finite = std::isfinite(blk.x[c]) && std::isfinite(blk.y[c]);
      x0 = std::min(x0, blk.x[c]);
      x1 = std::max(x1, blk.x[c]);
      y0 = std::min(y0, blk.y[c]);
      y1 = std::max(y1, blk.y[c]);
    }
    box = finite ? Box{x0 - kBoxMargin, x1 + kBoxMargin, y0 - kBoxMargin, y1 + kBoxMargin, false}
                 : Box{0.0f, 0.0f, 0.0f, 0.0f, true};
  }
  bool any = false;
  for (const Box& b : boxes_) {
    if (b.always || b.x_min > b.x_max) continue;
    x0_ = any ? std::min(x0_, b.x_min) : b.x_min;
    x1_ = any ? std::max(x1_, b.x_max) : b.x_max;
    y0_ = any ? std::min(y0_, b.y_min) : b.y_min;
    y1_ = any ? std::max(y1_, b.y_max) : b.y_max;
    any = true;
  }
  for (int32_t k = 1; k <= blocks; ++k)
    if (boxes_[static_cast<size_t>(k - 1)].always) always_.push_back(k);
  if (!any) return;
  const int32_t across = std::clamp(2 * static_cast<int32_t>(std::ceil(std::sqrt(blocks))), 1, 64);
  cell_ = std::max({(x1_ - x0_) / across, (y1_ - y0_) / across, 1.0f});
  nx_ = std::clamp(static_cast<int32_t>((x1_ - x0_) / cell_) + 1, 1, across + 1);
  ny_ = std::clamp(static_cast<int32_t>((y1_ - y0_) / cell_) + 1, 1, across + 1);
  cells_.assign(static_cast<size_t>(nx_) * ny_, {});
  for (int32_t k = 1; k <= blocks; ++k) {
    const Box& b = boxes_[static_cast<size_t>(k - 1)];
    if (b.always || b.x_min > b.x_max) continue;
    for (int32_t j = row(b.y_min); j <= row(b.y_max); ++j)
      for (int32_t i = column(b.x_min); i <= column(b.x_max); ++i) cells_[static_cast<size_t>(j) * nx_ + i].push_back(k);
  }
}

int32_t SlabBlockIndex::column(float x) const {
  return std::clamp(static_cast<int32_t>(std::floor((x - x0_) / cell_)), 0, nx_ - 1);
}
int32_t SlabBlockIndex::row(float y) const {
  return std::clamp(static_cast<int32_t>(std::floor((y - y0_) / cell_)), 0, ny_ - 1);
}

int32_t SlabBlockIndex::find(float x, float y) const {
  int32_t b = -1, best = 0;
  bool have_best = false;
  auto consider = [&](int32_t k) {
    const Box& box = boxes_[static_cast<size_t>(k - 1)];
    // Written so that a point that is not a number still goes to the host, as in the plain scan.
    if (!box.always && (x < box.x_min || x > box.x_max || y < box.y_min || y > box.y_max)) return;
    const RAFTBLOCK_RECORD& blk = CNETDATA.block(k);
    int32_t n = std::clamp(blk.corner_count, 0, kMaxBlockCorners);
    if (n == 0) return;
    int32_t inside = 0;
    CFG_PTINPOLYTOL(n, blk.x, blk.y, x, y, inside, kBlockTolerance);
    if (inside >= 1 && (!have_best || blk.region_word < best)) {
      b = k;
      best = blk.region_word;
      have_best = true;
    }
  };
  const int32_t blocks = static_cast<int32_t>(boxes_.size());
  if (!(std::isfinite(x) && std::isfinite(y)) || cells_.empty()) {
    for (int32_t k = 1; k <= blocks; ++k) consider(k);
    return b;
  }
  // Outside every box only the blocks without a box can hold the point.
  static const std::vector<int32_t> none;
  const bool outside = x < x0_ || x > x1_ || y < y0_ || y > y1_;
  const std::vector<int32_t>& cell = outside ? none : cells_[static_cast<size_t>(row(y)) * nx_ + column(x)];
  // Both lists are in number order; they are taken together in number order.
  size_t i = 0, j = 0;
  while (i < cell.size() || j < always_.size()) {
    if (j == always_.size() || (i < cell.size() && cell[i] < always_[j]))
      consider(cell[i++]);
    else
      consider(always_[j++]);
  }
  return b;
}

namespace {

void merge_netlines(bool indexed, std::vector<NetLineMerge>* merged) {
  const int32_t nodes = node_limit();
  const int32_t lines = line_limit();
  for (int32_t n = 1; n <= nodes; ++n) CNETDATA.used(n) = 0;
  auto mark = [&](int32_t n) {
    if (n >= 1 && n <= nodes) CNETDATA.used(n) = 1;
  };
  for (int32_t k = 1; k <= lines; ++k) {
    const NETLINE_RECORD& r = CNETDATA.line(k);
    if (r.kind == kNetLineMainSide) {
      mark(r.node_i);
      mark(r.node_j);
    }
  }
  std::unordered_set<int32_t> column_nodes;
  const int32_t columns = std::clamp(qmp::CHVGJBZ.column_count, 0, qmp::kHostMaxColumns);
  for (int32_t c = 0; c < columns; ++c) column_nodes.insert(qmp::CHVGJBZ.columns[c].node);

  // Lines by node, in line order, kept up to date as lines are merged: the order a scan of every
  // line for each node would meet them in, without that pass over all lines per node.
  std::vector<std::vector<int32_t>> at(static_cast<size_t>(nodes) + 1);
  auto attach = [&](int32_t n, int32_t l) {
    if (n < 1 || n > nodes) return;
    auto& v = at[n];
    v.insert(std::lower_bound(v.begin(), v.end(), l), l);
  };
  auto detach = [&](int32_t n, int32_t l) {
    if (n < 1 || n > nodes) return;
    auto& v = at[n];
    auto it = std::lower_bound(v.begin(), v.end(), l);
    if (it != v.end() && *it == l) v.erase(it);
  };
  for (int32_t k = 1; k <= lines; ++k) {
    const NETLINE_RECORD& r = CNETDATA.line(k);
    if (r.kind == kNetLineFree) continue;
    attach(r.node_i, k);
    if (r.node_j != r.node_i) attach(r.node_j, k);
  }

  // The first live line stored as (p, q): every live line starting at p is among p's lines, which
  // are in line order, so the first there is the first of the whole store.
  auto directed = [&](int32_t p, int32_t q, int32_t& l) {
    if (!indexed || p < 1 || p > nodes) {
      GET_NETLINENO(p, q, l);
      return;
    }
    l = 0;
    for (int32_t k : at[p]) {
      const NETLINE_RECORD& r = CNETDATA.line(k);
      if (r.kind != kNetLineFree && r.node_i == p && r.node_j == q) {
        l = k;
        return;
      }
    }
  };

  for (int32_t n = 1; n <= nodes; ++n) {
    if (CNETDATA.used(n) == 1) continue;
    int32_t ends[3], found = 0;
    for (int32_t l : at[n]) {
      const NETLINE_RECORD& r = CNETDATA.line(l);
      ends[found++] = r.node_i == n ? r.node_j : r.node_i;
      if (found == 3) break;
    }
    if (found != 2) continue;
    if (column_nodes.count(n)) continue;
    int32_t u = ends[0], v = ends[1];
    float a1 = angle_between_nodes(n, u), a2 = angle_between_nodes(n, v);
    int32_t d = static_cast<int32_t>(std::max(a1, a2) - std::min(a1, a2) + 0.01f);
    if (d < 179 || d > 181) continue;
    int32_t p = n, q = u, swapped = 0, l1 = 0, l2 = 0;
    GET_NETLINENODENO_I_J(p, q, swapped);
    directed(p, q, l1);
    p = n;
    q = v;
    GET_NETLINENODENO_I_J(p, q, swapped);
    directed(p, q, l2);
    // A piece of an arc may be stored against the fixed order and is then not found: such a node
    // is left as it is.
    if (l1 == 0 || l2 == 0 || l1 == l2) continue;
    NETLINE_RECORD& r1 = CNETDATA.line(l1);
    NETLINE_RECORD& r2 = CNETDATA.line(l2);
    if (r1.radius != 0 || r2.radius != 0) continue;
    int8_t origin;
    int16_t width;
    if (r1.origin == kOriginAxis && r2.origin == kOriginWall) {
      origin = kOriginWall;
      width = r2.width;
    } else if (r1.origin == kOriginWall && r2.origin == kOriginAxis) {
      origin = kOriginWall;
      width = r1.width;
    } else if (r1.origin == r2.origin && r1.width == r2.width) {
      origin = r1.origin;
      width = r1.width;
    } else {
      continue;
    }
    int32_t i = u, j = v;
    GET_NETLINENODENO_I_J(i, j, swapped);
    detach(r1.node_i, l1);
    detach(r1.node_j, l1);
    detach(r2.node_i, l2);
    detach(r2.node_j, l2);
    r1.node_i = static_cast<int16_t>(i);
    r1.node_j = static_cast<int16_t>(j);
    r1.origin = origin;
    r1.width = width;
    r2.kind = kNetLineFree;
    if (merged) merged->push_back({l1, l2});
    attach(i, l1);
    if (j != i) attach(j, l1);
  }
}

}  // namespace

void MERGE_NETLINE() { merge_netlines(true, nullptr); }
void MERGE_NETLINE(std::vector<NetLineMerge>& merged) { merge_netlines(true, &merged); }
void merge_netlines_by_plain_scan() { merge_netlines(false, nullptr); }

void CHECK_CIRXP(const float& xc, const float& yc, const float& a1, const float& a2, float& px, float& py,
                 float& qx, float& qy, int32_t& count) {
  auto outside = [&](float x, float y) {
    float a = 0.0f;
    CFG_ANGLE(a, xc, yc, x, y);
    return a < a1 || a > a2;
  };
  if (count == 2 && outside(qx, qy)) count = 1;
  if (count > 0 && outside(px, py)) {
    if (count == 1) {
      count = 0;
    } else {
      count = 1;
      px = qx;
      py = qy;
    }
  }
}

}  // namespace qm
