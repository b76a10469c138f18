// The net's lookups, indexed or by plain scan.
#include "net/net_index.h"

#include <algorithm>
#include <cmath>

#include "blocks/net_data.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

// The stored counts are clamped so that loops over records stay inside the stores even when a
// count is negative or too large.
int32_t line_limit() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }
int32_t node_limit() { return std::clamp(CNETDATA.node_count, 0, kMaxNetNodes); }

// Two marks that cell_of cannot return: it keeps the column within 2^30 either way, while these
// values would need a column of -2^31.
constexpr int64_t kNotANumberCell = INT64_MIN;
constexpr int64_t kNoCell = INT64_MIN + 1;

void all_up_to(int32_t count, std::vector<int32_t>& out) {
  out.resize(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) out[static_cast<size_t>(k)] = k + 1;
}

// Lists stay ascending and free of duplicates, so inserting a number twice changes nothing and the
// first match found in a list is the lowest.
void insert_sorted(std::vector<int32_t>& v, int32_t x) {
  auto it = std::lower_bound(v.begin(), v.end(), x);
  if (it == v.end() || *it != x) v.insert(it, x);
}
void erase_sorted(std::vector<int32_t>& v, int32_t x) {
  auto it = std::lower_bound(v.begin(), v.end(), x);
  if (it != v.end() && *it == x) v.erase(it);
}

// The same key for both directions of a line: (7, 3) and (3, 7) both give 3 * 65536 + 7 = 196615.
// Going through uint16_t keeps the sign bits of a negative low number out of the upper half.
uint32_t pair_key(int16_t a, int16_t b) {
  const int16_t lo = std::min(a, b), hi = std::max(a, b);
  return static_cast<uint32_t>(static_cast<uint16_t>(lo)) << 16 | static_cast<uint16_t>(hi);
}

// The distinct nodes a line ends at or turns about that a node number can name.
int32_t nodes_of(int16_t i, int16_t j, int16_t centre, int32_t* out) {
  // Repeats are dropped so that a line naming one node twice counts once there, both on
  // registering and on unregistering. out needs room for three numbers.
  int32_t n = 0;
  for (int32_t node : {int32_t{i}, int32_t{j}, int32_t{centre}})
    if (node >= 1 && node <= kMaxNetNodes && std::find(out, out + n, node) == out + n) out[n++] = node;
  return n;
}

}  // namespace

NetLookups::NetLookups(bool indexed) : indexed_(indexed) { rebuild(); }

// Throws away every index and builds it again from the stores. Needed when node numbers or
// coordinates have changed in ways the incremental calls cannot follow.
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
  extent_[0] = x0;
  extent_[1] = y0;
  extent_[2] = x1;
  extent_[3] = y1;
  const double extent = any ? std::max(double(x1) - x0, double(y1) - y0) : 0.0;
  // With 100 nodes over an extent of 50000 the side is 50000 / 10 = 5000, unless twice the snap is
  // larger.
  cell_ = std::max(2.0 * kNodeSnap, extent / std::sqrt(std::max(node_count_, 1)));
  cells_.clear();
  node_cell_.assign(static_cast<size_t>(kMaxNetNodes) + 1, kNoCell);
  not_a_number_.clear();
  for (int32_t m = 1; m <= node_count_; ++m) place_node(m);

  // Counting from zero makes the sync_lines call at the end register every line anew. The line
  // grid is only dropped here; lines_near builds it on first need, from the new extent.
  lines_taken_ = 0;
  keys_.assign(static_cast<size_t>(kMaxNetLines) + 1, Keys{});
  pairs_.clear();
  at_node_.assign(static_cast<size_t>(kMaxNetNodes) + 1, {});
  ends_.assign(static_cast<size_t>(kMaxNetNodes) + 1, 0);
  free_from_ = 1;
  line_grid_ = false;
  line_cells_.clear();
  lines_always_.clear();
  sync_lines();
}

// Packs the column into the upper and the row into the lower 32 bits: cell (2, -1) becomes
// 0x2FFFFFFFF, and shifting and narrowing give 2 and -1 back. The clamp keeps the casts defined
// and leaves room for the neighbours at plus and minus one. The point must not be NaN.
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

// Finds the node by the cell remembered in node_cell_, not by its coordinates, which may have
// changed since it was placed.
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

// Returns the lowest-numbered node whose x and y each differ from the point's by less than the
// snap, or 0. That is a square test, not a distance, and the lowest number is what a scan upward
// from 1 meets first.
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
  // Nine cells suffice because a cell is at least two snaps wide. The order of cells does not
  // matter, since consider keeps the lowest number.
  for (int64_t i = cx - 1; i <= cx + 1; ++i)
    for (int64_t j = cy - 1; j <= cy + 1; ++j) {
      auto it = cells_.find(static_cast<int64_t>(static_cast<uint64_t>(i) << 32 ^ static_cast<uint32_t>(j)));
      if (it == cells_.end()) continue;
      for (int32_t m : it->second) consider(m);
    }
  for (int32_t m : not_a_number_) consider(m);
  return best;
}

// Resumes at free_from_ instead of 1; unregister_line moves that mark back when a node loses its
// last line. Returns 0 when no number is free. The lines are synced first so that ends_ also
// counts those added since the last call.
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

// On a hit, x and y are overwritten with the found node's coordinates and is_new is 0, so the
// caller goes on with the point actually stored.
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
  // Numbers are appended while the store has room; only a full store reuses a free one.
  const int32_t slot = count < kMaxNetNodes ? count + 1 : free_node_number();
  // A reused number is still listed in its old cell. It has to leave before place_node overwrites
  // node_cell_, or the old cell would keep it for good.
  if (slot != 0 && slot <= count) unplace_node(slot);
  take_node_number(slot, x, y, n, is_new);
  if (n == 0) return;
  place_node(n);
  // Without this the next call would take the appended node for an unknown one and list it a
  // second time.
  node_count_ = node_limit();
}

int32_t NetLookups::line_between(int32_t i, int32_t j) {
  if (!indexed_) {
    int32_t l = 0;
    ADD_NETLINE(i, j, l);
    return l;
  }
  // The key holds 16-bit numbers; narrowing 65537 would turn it into 1 and find another node's
  // line.
  if (i < INT16_MIN || i > INT16_MAX || j < INT16_MIN || j > INT16_MAX) return 0;
  sync_lines();
  auto it = pairs_.find(pair_key(static_cast<int16_t>(i), static_cast<int16_t>(j)));
  if (it == pairs_.end()) return 0;
  for (int32_t l : it->second) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    // The lists reflect the line as it was registered, so the record is asked again and an entry
    // that no longer fits is passed over.
    if (r.kind != kNetLineFree && ((r.node_i == i && r.node_j == j) || (r.node_i == j && r.node_j == i))) return l;
  }
  return 0;
}

// To be called after a line's record was altered in place: sync_lines notices only a changed
// count. The old values need not be given, as unregister_line works from the saved keys.
void NetLookups::line_changed(int32_t l) {
  if (!indexed_) return;
  sync_lines();
  if (l < 1 || l > lines_taken_) return;
  unregister_line(l);
  register_line(l);
}

// Brings the registered lines level with the store's count, removing from the top or adding at the
// end.
void NetLookups::sync_lines() {
  const int32_t count = line_limit();
  for (; lines_taken_ > count; --lines_taken_) unregister_line(lines_taken_);
  for (; lines_taken_ < count; ++lines_taken_) register_line(lines_taken_ + 1);
}

void NetLookups::register_line(int32_t l) {
  const NETLINE_RECORD& r = CNETDATA.line(l);
  Keys& k = keys_[static_cast<size_t>(l)];
  // This copy is what unregister_line later undoes, whatever the record says by then. A free line
  // is stored as unregistered and enters no list.
  k = Keys{r.kind != kNetLineFree, r.node_i, r.node_j, r.arc_centre};
  if (!k.registered) return;
  if (line_grid_) list_line(l, true);
  insert_sorted(pairs_[pair_key(k.i, k.j)], l);
  int32_t nodes[3];
  for (int32_t e = 0, n = nodes_of(k.i, k.j, k.centre, nodes); e < n; ++e) {
    // An arc's centre counts like an end, which keeps its number from being handed out while the
    // arc lives.
    ++ends_[static_cast<size_t>(nodes[e])];
    insert_sorted(at_node_[static_cast<size_t>(nodes[e])], l);
  }
}

void NetLookups::unregister_line(int32_t l) {
  Keys& k = keys_[static_cast<size_t>(l)];
  if (!k.registered) return;
  if (line_grid_) list_line(l, false);
  erase_sorted(pairs_[pair_key(k.i, k.j)], l);
  int32_t nodes[3];
  for (int32_t e = 0, n = nodes_of(k.i, k.j, k.centre, nodes); e < n; ++e) {
    const size_t node = static_cast<size_t>(nodes[e]);
    if (--ends_[node] == 0) free_from_ = std::min(free_from_, nodes[e]);
    erase_sorted(at_node_[node], l);
  }
  k.registered = false;
}

// Gives candidates, not an exact answer: whole cells are taken, so the caller must still test each
// node. The numbers come out ascending, as in a full scan.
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
  // Visiting more cells than there are nodes costs more than listing them all. With 100 nodes the
  // limit is 116: a box of 10 by 10 cells is looked up, one of 11 by 11 returns every node.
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

// In plain mode, or for a number outside the store, every line is returned, free ones included, so
// callers must check each record themselves.
void NetLookups::lines_at(int32_t n, std::vector<int32_t>& out) {
  if (!indexed_ || n < 1 || n > kMaxNetNodes) {
    all_up_to(line_limit(), out);
    return;
  }
  sync_lines();
  out = at_node_[static_cast<size_t>(n)];
}

namespace {

// A hundred-thousandth of the largest coordinate more than a millimetre: far more than the rounding
// of the host's float distances and of the sums in double here.
double rounding_room(double a, double b, double c, double d) {
  // A largest coordinate of 200000 gives 1 + 2 = 3.
  return 1.0 + 1e-5 * std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
}

}  // namespace

void NetLookups::start_line_grid() {
  // About one line a cell, over the nodes' extent; a box beyond it is clamped into the border cells.
  const int32_t across =
      std::clamp(static_cast<int32_t>(std::ceil(std::sqrt(std::max({lines_taken_, node_count_, 1})))), 1, 256);
  grid_x0_ = extent_[0];
  grid_y0_ = extent_[1];
  const double wide = double(extent_[2]) - extent_[0], high = double(extent_[3]) - extent_[1];
  // For 10000 lines across is 100; an extent of 50000 by 20000 then gives cells of 500, in 100
  // columns and 40 rows. The floor of 1 avoids dividing by zero when all nodes coincide.
  grid_cell_ = std::max({wide / across, high / across, 1.0});
  grid_nx_ = std::clamp(static_cast<int32_t>(std::ceil(wide / grid_cell_)), 1, across);
  grid_ny_ = std::clamp(static_cast<int32_t>(std::ceil(high / grid_cell_)), 1, across);
  line_cells_.assign(static_cast<size_t>(grid_nx_) * static_cast<size_t>(grid_ny_), {});
  lines_always_.clear();
  line_grid_ = true;
  for (int32_t l = 1; l <= lines_taken_; ++l)
    if (keys_[static_cast<size_t>(l)].registered) list_line(l, true);
}

// Lines and queries are clamped alike, so a line beyond the extent and a query near it still meet
// in a border cell. Comparing before the cast keeps the cast in range.
int32_t NetLookups::line_column(double x) const {
  const double f = std::floor((x - grid_x0_) / grid_cell_);
  return !(f > 0.0) ? 0 : f >= grid_nx_ - 1 ? grid_nx_ - 1 : static_cast<int32_t>(f);
}
int32_t NetLookups::line_row(double y) const {
  const double f = std::floor((y - grid_y0_) / grid_cell_);
  return !(f > 0.0) ? 0 : f >= grid_ny_ - 1 ? grid_ny_ - 1 : static_cast<int32_t>(f);
}

// Entering computes the box from the record and its nodes; leaving reuses the stored box, so
// exactly the cells filled before are emptied. When a node of a line moves, the box stays as it
// was until line_changed or rebuild.
void NetLookups::list_line(int32_t l, bool in) {
  Keys& k = keys_[static_cast<size_t>(l)];
  if (in) {
    // The place as the line stands: its radius read as the net-line geometry reads it.
    const NETLINE_RECORD& r = CNETDATA.line(l);
    const float radius = static_cast<float>(r.radius) * 0.1f;
    double xa, ya, xb, yb;
    if (radius < kStraightBelowRadius) {
      xa = net_node_x(r.node_i), ya = net_node_y(r.node_i), xb = net_node_x(r.node_j), yb = net_node_y(r.node_j);
    } else {
      // The box of the full circle holds the arc whatever its angles, at the price of some extra
      // candidates.
      const double xc = net_node_x(r.arc_centre), yc = net_node_y(r.arc_centre);
      xa = xc - radius, xb = xc + radius, ya = yc - radius, yb = yc + radius;
    }
    // A box with a coordinate that is not finite fits no cell, so such a line goes into
    // lines_always_ and is returned by every grid query.
    k.always = !(std::isfinite(xa) && std::isfinite(ya) && std::isfinite(xb) && std::isfinite(yb));
    const double room = k.always ? 0.0 : rounding_room(xa, ya, xb, yb);
    k.x0 = std::min(xa, xb) - room;
    k.x1 = std::max(xa, xb) + room;
    k.y0 = std::min(ya, yb) - room;
    k.y1 = std::max(ya, yb) + room;
  }
  if (k.always) {
    if (in) insert_sorted(lines_always_, l);
    else erase_sorted(lines_always_, l);
    return;
  }
  for (int32_t j = line_row(k.y0); j <= line_row(k.y1); ++j)
    for (int32_t i = line_column(k.x0); i <= line_column(k.x1); ++i) {
      std::vector<int32_t>& cell = line_cells_[static_cast<size_t>(j) * static_cast<size_t>(grid_nx_) + static_cast<size_t>(i)];
      if (in) cell.push_back(l);
      else cell.erase(std::find(cell.begin(), cell.end(), l));
    }
}

// Returns, ascending, the lines whose widened boxes touch the square of half-side reach around the
// point. A box can touch where the line itself does not, so callers still measure the distance.
void NetLookups::lines_near(float x, float y, float reach, std::vector<int32_t>& out) {
  if (!indexed_ || !(std::isfinite(x) && std::isfinite(y) && std::isfinite(reach))) {
    all_up_to(line_limit(), out);
    return;
  }
  sync_lines();
  if (!line_grid_) start_line_grid();
  const double q = std::fabs(double(reach)) + rounding_room(x, y, 0.0, 0.0);
  const double x0 = x - q, x1 = x + q, y0 = y - q, y1 = y + q;
  out.clear();
  for (int32_t j = line_row(y0); j <= line_row(y1); ++j)
    for (int32_t i = line_column(x0); i <= line_column(x1); ++i)
      for (int32_t l : line_cells_[static_cast<size_t>(j) * static_cast<size_t>(grid_nx_) + static_cast<size_t>(i)]) {
        const Keys& k = keys_[static_cast<size_t>(l)];
        if (!(x1 < k.x0 || x0 > k.x1 || y1 < k.y0 || y0 > k.y1)) out.push_back(l);
      }
  out.insert(out.end(), lines_always_.begin(), lines_always_.end());
  std::sort(out.begin(), out.end());
  // A line spanning several cells was collected once from each; sorting has put the repeats side
  // by side.
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace qm
