// The net's lookups, indexed or by plain scan.
#include "net/net_index.h"

#include <algorithm>
#include <cmath>

#include "blocks/net_data.h"
#include "net/net_nodes.h"

namespace qm {

namespace {

int32_t line_limit() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }
int32_t node_limit() { return std::clamp(CNETDATA.node_count, 0, kMaxNetNodes); }

constexpr int64_t kNotANumberCell = INT64_MIN;
constexpr int64_t kNoCell = INT64_MIN + 1;

void all_up_to(int32_t count, std::vector<int32_t>& out) {
  out.resize(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) out[static_cast<size_t>(k)] = k + 1;
}

void insert_sorted(std::vector<int32_t>& v, int32_t x) {
  auto it = std::lower_bound(v.begin(), v.end(), x);
  if (it == v.end() || *it != x) v.insert(it, x);
}
void erase_sorted(std::vector<int32_t>& v, int32_t x) {
  auto it = std::lower_bound(v.begin(), v.end(), x);
  if (it != v.end() && *it == x) v.erase(it);
}

uint32_t pair_key(int16_t a, int16_t b) {
  const int16_t lo = std::min(a, b), hi = std::max(a, b);
  return static_cast<uint32_t>(static_cast<uint16_t>(lo)) << 16 | static_cast<uint16_t>(hi);
}

// The distinct nodes a line ends at or turns about that a node number can name.
int32_t nodes_of(int16_t i, int16_t j, int16_t centre, int32_t* out) {
  int32_t n = 0;
  for (int32_t node : {int32_t{i}, int32_t{j}, int32_t{centre}})
    if (node >= 1 && node <= kMaxNetNodes && std::find(out, out + n, node) == out + n) out[n++] = node;
  return n;
}

}  // namespace

NetLookups::NetLookups(bool indexed) : indexed_(indexed) { rebuild(); }

void NetLookups::rebuild() {
  if (!indexed_) return;
  node_count_ = node_limit();
  // Cells of about one node each where the nodes spread evenly; never smaller than twice the snap,
  // so that every node within the snap of a point lies in the point's cell or a neighbouring one.
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool any = false;
  for (int32_t m = 1; m <= node_count_; ++m) {
    const float x = net_node_x(m), y = net_node_y(m);
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    x0 = any ? std::min(x0, x) : x;
    x1 = any ? std::max(x1, x) : x;
    y0 = any ? std::min(y0, y) : y;
    y1 = any ? std::max(y1, y) : y;
    any = true;
  }
  const double extent = any ? std::max(double(x1) - x0, double(y1) - y0) : 0.0;
  cell_ = std::max(2.0 * kNodeSnap, extent / std::sqrt(std::max(node_count_, 1)));
  cells_.clear();
  node_cell_.assign(static_cast<size_t>(kMaxNetNodes) + 1, kNoCell);
  not_a_number_.clear();
  for (int32_t m = 1; m <= node_count_; ++m) place_node(m);

  lines_taken_ = 0;
  keys_.assign(static_cast<size_t>(kMaxNetLines) + 1, Keys{});
  pairs_.clear();
  at_node_.assign(static_cast<size_t>(kMaxNetNodes) + 1, {});
  ends_.assign(static_cast<size_t>(kMaxNetNodes) + 1, 0);
  free_from_ = 1;
  sync_lines();
}

int64_t NetLookups::cell_of(float x, float y) const {
  constexpr double kFar = 1 << 30;
  const int64_t cx = static_cast<int64_t>(std::clamp(std::floor(x / cell_), -kFar, kFar));
  const int64_t cy = static_cast<int64_t>(std::clamp(std::floor(y / cell_), -kFar, kFar));
  return static_cast<int64_t>(static_cast<uint64_t>(cx) << 32 ^ static_cast<uint32_t>(cy));
}

void NetLookups::place_node(int32_t m) {
  const float x = net_node_x(m), y = net_node_y(m);
  if (!std::isfinite(x) || !std::isfinite(y)) {
    insert_sorted(not_a_number_, m);
    node_cell_[static_cast<size_t>(m)] = kNotANumberCell;
    return;
  }
  const int64_t c = cell_of(x, y);
  cells_[c].push_back(m);
  node_cell_[static_cast<size_t>(m)] = c;
}

void NetLookups::unplace_node(int32_t m) {
  const int64_t c = node_cell_[static_cast<size_t>(m)];
  if (c == kNotANumberCell) {
    erase_sorted(not_a_number_, m);
  } else if (c != kNoCell) {
    std::vector<int32_t>& v = cells_[c];
    v.erase(std::find(v.begin(), v.end(), m));
  }
  node_cell_[static_cast<size_t>(m)] = kNoCell;
}

int32_t NetLookups::node_within_snap(float x, float y) {
  auto within = [&](int32_t m) {
    return std::fabs(x - net_node_x(m)) < kNodeSnap && std::fabs(y - net_node_y(m)) < kNodeSnap;
  };
  int32_t best = 0;
  auto consider = [&](int32_t m) {
    if ((best == 0 || m < best) && within(m)) best = m;
  };
  if (!std::isfinite(x) || !std::isfinite(y)) {
    for (int32_t m = 1; m <= node_count_ && best == 0; ++m) consider(m);
    return best;
  }
  const int64_t c = cell_of(x, y);
  const int64_t cx = c >> 32, cy = static_cast<int32_t>(static_cast<uint32_t>(c));
  for (int64_t i = cx - 1; i <= cx + 1; ++i)
    for (int64_t j = cy - 1; j <= cy + 1; ++j) {
      auto it = cells_.find(static_cast<int64_t>(static_cast<uint64_t>(i) << 32 ^ static_cast<uint32_t>(j)));
      if (it == cells_.end()) continue;
      for (int32_t m : it->second) consider(m);
    }
  for (int32_t m : not_a_number_) consider(m);
  return best;
}

int32_t NetLookups::free_node_number() {
  sync_lines();
  // A used flag can be stale: a number a live line still ends at, or turns about, is no free number.
  for (int32_t m = free_from_; m <= kMaxNetNodes; ++m) {
    if (CNETDATA.used(m) == 0 && ends_[static_cast<size_t>(m)] == 0) {
      free_from_ = m;
      return m;
    }
  }
  free_from_ = kMaxNetNodes + 1;
  return 0;
}

void NetLookups::add_node(float& x, float& y, int32_t& n, int32_t& is_new) {
  if (!indexed_) {
    ADD_NODENO(x, y, n, is_new);
    return;
  }
  // Nodes added since the last call without telling are taken now; a count that went down is new
  // ground.
  const int32_t count = node_limit();
  if (count < node_count_) rebuild();
  for (; node_count_ < count; ++node_count_) place_node(node_count_ + 1);

  if (const int32_t m = node_within_snap(x, y); m != 0) {
    n = m;
    is_new = 0;
    x = net_node_x(m);
    y = net_node_y(m);
    return;
  }
  const int32_t slot = count < kMaxNetNodes ? count + 1 : free_node_number();
  if (slot != 0 && slot <= count) unplace_node(slot);
  take_node_number(slot, x, y, n, is_new);
  if (n == 0) return;
  place_node(n);
  node_count_ = node_limit();
}

int32_t NetLookups::line_between(int32_t i, int32_t j) {
  if (!indexed_) {
    int32_t l = 0;
    ADD_NETLINE(i, j, l);
    return l;
  }
  if (i < INT16_MIN || i > INT16_MAX || j < INT16_MIN || j > INT16_MAX) return 0;
  sync_lines();
  auto it = pairs_.find(pair_key(static_cast<int16_t>(i), static_cast<int16_t>(j)));
  if (it == pairs_.end()) return 0;
  for (int32_t l : it->second) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind != kNetLineFree && ((r.node_i == i && r.node_j == j) || (r.node_i == j && r.node_j == i))) return l;
  }
  return 0;
}

void NetLookups::line_changed(int32_t l) {
  if (!indexed_) return;
  sync_lines();
  if (l < 1 || l > lines_taken_) return;
  unregister_line(l);
  register_line(l);
}

void NetLookups::sync_lines() {
  const int32_t count = line_limit();
  for (; lines_taken_ > count; --lines_taken_) unregister_line(lines_taken_);
  for (; lines_taken_ < count; ++lines_taken_) register_line(lines_taken_ + 1);
}

void NetLookups::register_line(int32_t l) {
  const NETLINE_RECORD& r = CNETDATA.line(l);
  Keys& k = keys_[static_cast<size_t>(l)];
  k = Keys{r.kind != kNetLineFree, r.node_i, r.node_j, r.arc_centre};
  if (!k.registered) return;
  insert_sorted(pairs_[pair_key(k.i, k.j)], l);
  int32_t nodes[3];
  for (int32_t e = 0, n = nodes_of(k.i, k.j, k.centre, nodes); e < n; ++e) {
    ++ends_[static_cast<size_t>(nodes[e])];
    insert_sorted(at_node_[static_cast<size_t>(nodes[e])], l);
  }
}

void NetLookups::unregister_line(int32_t l) {
  Keys& k = keys_[static_cast<size_t>(l)];
  if (!k.registered) return;
  erase_sorted(pairs_[pair_key(k.i, k.j)], l);
  int32_t nodes[3];
  for (int32_t e = 0, n = nodes_of(k.i, k.j, k.centre, nodes); e < n; ++e) {
    const size_t node = static_cast<size_t>(nodes[e]);
    if (--ends_[node] == 0) free_from_ = std::min(free_from_, nodes[e]);
    erase_sorted(at_node_[node], l);
  }
  k.registered = false;
}

void NetLookups::nodes_in_box(float x0, float y0, float x1, float y1, std::vector<int32_t>& out) {
  const int32_t count = node_limit();
  if (!indexed_) {
    all_up_to(count, out);
    return;
  }
  if (count < node_count_) rebuild();
  for (; node_count_ < count; ++node_count_) place_node(node_count_ + 1);
  out.clear();
  if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) {
    all_up_to(count, out);
    return;
  }
  const int64_t a = cell_of(std::min(x0, x1), std::min(y0, y1)), b = cell_of(std::max(x0, x1), std::max(y0, y1));
  const int64_t ax = a >> 32, ay = static_cast<int32_t>(static_cast<uint32_t>(a));
  const int64_t bx = b >> 32, by = static_cast<int32_t>(static_cast<uint32_t>(b));
  if (static_cast<double>(bx - ax + 1) * static_cast<double>(by - ay + 1) > count + 16.0) {
    all_up_to(count, out);
    return;
  }
  for (int64_t i = ax; i <= bx; ++i)
    for (int64_t j = ay; j <= by; ++j) {
      auto it = cells_.find(static_cast<int64_t>(static_cast<uint64_t>(i) << 32 ^ static_cast<uint32_t>(j)));
      if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
  out.insert(out.end(), not_a_number_.begin(), not_a_number_.end());
  std::sort(out.begin(), out.end());
}

void NetLookups::lines_at(int32_t n, std::vector<int32_t>& out) {
  if (!indexed_ || n < 1 || n > kMaxNetNodes) {
    all_up_to(line_limit(), out);
    return;
  }
  sync_lines();
  out = at_node_[static_cast<size_t>(n)];
}

}  // namespace qm
