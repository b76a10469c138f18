// Net paths for the automatic layout: lines found, added or cut along a straight path, the lines a
// bar line crosses nearest its ends, and the start corner and sweep of a group over a polygon.
#include "net/net_paths.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <vector>

#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_add_lines.h"
#include "net/net_index.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// The through-bar layout's crossing tolerance, and the band layout's, and the sweep's with the
// polygon's edges; the half length of a sweep's scan line; the corner tie of the start corner; the
// tolerance of the test that a start or end line lies in the polygon.
constexpr float kSystemCrossingTolerance = 10.0f;
constexpr float kBandCrossingTolerance = 1.0f;
constexpr float kSweepCrossingTolerance = 1.0f;
constexpr double kScanHalfLength = 200000.0;
constexpr float kCornerTie = 2.0f;
constexpr float kInPolygonTolerance = 10.0f;

int32_t line_limit() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }
int32_t node_limit() { return std::clamp(CNETDATA.node_count, 0, kMaxNetNodes); }

// A slot taken for a copy of `from` (every field), or 0 with the net full.
int32_t slot_with_copy_of(const NETLINE_RECORD& from) {
  int32_t l = 0, ok = 0;
  GET_NETDATA_IDLESPACE(l, ok);
  if (ok != 1) return 0;
  CNETDATA.line(l) = from;
  return l;
}

// The first live line, in line order, that carries both nodes: a straight line with both within the
// path tolerance of its segment, an arc with both within it of its circle and the mean of their
// directions from the centre strictly inside its angles. 0 when none. Both tests ask P within the
// tolerance of the line (of its circle for an arc), so only the lines near P are looked at.
int32_t line_carrying(NetLookups& net, int32_t p, int32_t q, bool& arc, std::vector<int32_t>& near) {
  const float px = net_node_x(p), py = net_node_y(p), qx = net_node_x(q), qy = net_node_y(q);
  net.lines_near(px, py, kPathTolerance, near);
  for (int32_t l : near) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, radius, xc, yc, a1, a2);
    if (radius < kStraightBelowRadius) {
      x1 = net_node_x(r.node_i), y1 = net_node_y(r.node_i), x2 = net_node_x(r.node_j), y2 = net_node_y(r.node_j);
      float dp = 0.0f, dq = 0.0f;
      CFG_PTSEGDIST2(dp, x1, y1, x2, y2, px, py);
      CFG_PTSEGDIST2(dq, x1, y1, x2, y2, qx, qy);
      if (dp <= kPathTolerance && dq <= kPathTolerance) {
        arc = false;
        return l;
      }
      continue;
    }
    if (std::fabs(point_distance(xc, yc, px, py) - radius) > kPathTolerance) continue;
    if (std::fabs(point_distance(xc, yc, qx, qy) - radius) > kPathTolerance) continue;
    float ap = 0.0f, aq = 0.0f;
    CFG_ANGLE(ap, xc, yc, px, py);
    CFG_ANGLE(aq, xc, yc, qx, qy);
    const float mean = (ap + aq) / 2.0f;
    if ((mean > a1 && mean < a2) || (mean + 360.0f > a1 && mean + 360.0f < a2)) {
      arc = true;
      return l;
    }
  }
  return 0;
}

// Cuts the straight line l where the path p-q runs along it, and answers the path's piece (0 with
// the net full, the line then whole as it was). The pieces are taken from the line's node i towards
// its node j, so a path against the line's order is cut as cleanly as one along it: the line keeps
// the piece before the path, a copy the piece after it, and a copy the path's own. NET is told of
// every line changed.
int32_t cut_along_path(NetLookups& net, int32_t l, int32_t p, int32_t q) {
  const NETLINE_RECORD original = CNETDATA.line(l);
  const float ax = net_node_x(original.node_i), ay = net_node_y(original.node_i);
  const float bx = net_node_x(original.node_j), by = net_node_y(original.node_j);
  auto along = [&](int32_t n) {
    return (static_cast<double>(net_node_x(n)) - ax) * (bx - ax) + (static_cast<double>(net_node_y(n)) - ay) * (by - ay);
  };
  int32_t first = p, second = q;
  if (along(q) < along(p)) std::swap(first, second);
  const bool before = first != original.node_i, after = second != original.node_j;

  int32_t rest = 0;
  if (before && after) {
    rest = slot_with_copy_of(original);
    if (rest == 0) return 0;
  }
  const int32_t piece = slot_with_copy_of(original);
  if (piece == 0) {
    if (rest != 0) {
      CNETDATA.line(rest).kind = kNetLineFree;
      net.line_changed(rest);
    }
    return 0;
  }
  int32_t i = first, j = second, swapped = 0;
  GET_NETLINENODENO_I_J(i, j, swapped);
  CNETDATA.line(piece).node_i = static_cast<int16_t>(i);
  CNETDATA.line(piece).node_j = static_cast<int16_t>(j);
  NETLINE_RECORD& kept = CNETDATA.line(l);
  if (before) {
    kept.node_j = static_cast<int16_t>(first);
    if (rest != 0) CNETDATA.line(rest).node_i = static_cast<int16_t>(second);
  } else if (after) {
    kept.node_i = static_cast<int16_t>(second);
  } else {
    kept.kind = kNetLineFree;  // the path covers the whole line, which its copy now is
  }
  for (int32_t changed : {l, rest, piece})
    if (changed != 0) net.line_changed(changed);
  return piece;
}

struct Crossing {
  int32_t line = 0;
  float d = 0.0f;  // from the end it is the candidate of
  bool outline = false;
};

enum class CrossingRules { Band, Layout };

// The net lines, each taken straight from node i to node j, that the bar line P1-P2 crosses nearest
// each end; false when it crosses none. With IN_POLYGON only the lines it answers true for compete.
// With ONLY the lines listed there (in number order) are tested, as a box index finds them.
bool nearest_crossings(const float& x1, const float& y1, const float& x2, const float& y2, CrossingRules rules,
                       Crossing& end1, Crossing& end2, const std::function<bool(int32_t)>& in_polygon = {},
                       const std::vector<int32_t>* only = nullptr) {
  const bool band = rules == CrossingRules::Band;
  const float tolerance = band ? kBandCrossingTolerance : kSystemCrossingTolerance;
  bool any = false;
  // A later crossing against the candidate of one end: d is its distance from that end, other from
  // the other end.
  auto compete = [&](Crossing& candidate, const Crossing& next, float d, float other) {
    if (band && !(d < other)) return;
    if (candidate.outline != next.outline) {
      if (next.outline && (band || d < other)) candidate = {next.line, d, true};
      return;
    }
    if (d < candidate.d) candidate = {next.line, d, next.outline};
  };
  const int32_t count = only != nullptr ? static_cast<int32_t>(only->size()) : line_limit();
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t l = only != nullptr ? (*only)[static_cast<std::size_t>(k - 1)] : k;
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    const float ix = net_node_x(r.node_i), iy = net_node_y(r.node_i), jx = net_node_x(r.node_j), jy = net_node_y(r.node_j);
    float cx = 0.0f, cy = 0.0f;
    int32_t f1 = -1, f2 = -1;
    if (band) CFG_SEGINTERSECT(ix, iy, jx, jy, x1, y1, x2, y2, tolerance, cx, cy, f1, f2);
    else CFG_SEGINTERSECT(x1, y1, x2, y2, ix, iy, jx, jy, tolerance, cx, cy, f1, f2);
    if (f1 <= 0 || f2 <= 0) continue;
    if (in_polygon && !in_polygon(l)) continue;
    const float d1 = point_distance(x1, y1, cx, cy), d2 = point_distance(x2, y2, cx, cy);
    const bool outline = r.origin == kOriginOutline;
    if (!any) {
      end1 = {l, d1, outline};
      end2 = {l, d2, outline};
      any = true;
      continue;
    }
    compete(end1, {l, d1, outline}, d1, d2);
    compete(end2, {l, d2, outline}, d2, d1);
  }
  return any;
}

}  // namespace

void GET_MEMBNOARR(const int32_t& ni, const int32_t& nj, int32_t* list, int32_t& n, const int32_t& room,
                   int32_t& ok) {
  NetLookups plain(false);
  GET_MEMBNOARR(plain, ni, nj, list, n, room, ok);
}

void GET_MEMBNOARR(NetLookups& net, const int32_t& ni, const int32_t& nj, int32_t* list, int32_t& n,
                   const int32_t& room, int32_t& ok) {
  n = 0;
  ok = 1;
  // The lines listed, once the list is long enough for a search of it to cost more than a set.
  std::unordered_set<int32_t> listed;
  constexpr int32_t kSetFrom = 32;
  auto there = [&](int32_t l) {
    if (n < kSetFrom) return std::find(list, list + n, l) != list + n;
    if (listed.empty()) listed.insert(list, list + n);
    return listed.count(l) != 0;
  };
  auto append = [&](int32_t l, bool unless_there) {
    if (unless_there && there(l)) return true;
    if (n >= room) return false;
    list[n++] = l;
    if (!listed.empty()) listed.insert(l);
    return true;
  };
  const int32_t joined = net.line_between(ni, nj);
  if (joined != 0) {
    if (!append(joined, false)) ok = 0;
    return;
  }

  // The path's points: its two nodes and the nodes in use near the straight path between them,
  // in order from ni.
  const float xi = net_node_x(ni), yi = net_node_y(ni), xj = net_node_x(nj), yj = net_node_y(nj);
  const float whole = point_distance(xi, yi, xj, yj);
  std::vector<int32_t> points{ni};
  std::vector<float> px{xi}, py{yi}, key{0.0f};
  const int32_t nodes = node_limit();
  // A node outside the path's box widened by the tolerance (and a millimetre for rounding) lies
  // farther than the tolerance from the path: the host's distance is not asked for it.
  const float reach = kPathTolerance + 1.0f;
  const float x_low = std::min(xi, xj) - reach, x_high = std::max(xi, xj) + reach;
  const float y_low = std::min(yi, yj) - reach, y_high = std::max(yi, yj) + reach;
  std::vector<int32_t> near;
  net.nodes_in_box(x_low, y_low, x_high, y_high, near);
  for (int32_t k : near) {
    if (k > nodes || k == ni || k == nj || CNETDATA.used(k) == 0) continue;
    const float xk = net_node_x(k), yk = net_node_y(k);
    if (xk < x_low || xk > x_high || yk < y_low || yk > y_high) continue;
    float off = 0.0f;
    CFG_PTSEGDIST2(off, xi, yi, xj, yj, xk, yk);
    if (!(off < kPathTolerance)) continue;
    const float from = point_distance(xi, yi, xk, yk);
    if (std::fabs(from + point_distance(xk, yk, xj, yj) - whole) > kPathTolerance) continue;
    points.push_back(k);
    px.push_back(xk);
    py.push_back(yk);
    key.push_back(from);
  }
  points.push_back(nj);
  px.push_back(xj);
  py.push_back(yj);
  key.push_back(whole);
  SOLVE_RANGE(points.data(), px.data(), py.data(), key.data(), static_cast<int32_t>(points.size()));

  for (size_t m = 0; m + 1 < points.size(); ++m) {
    const int32_t p = points[m], q = points[m + 1];
    int32_t l = net.line_between(p, q);
    if (l != 0) {
      if (!append(l, true)) ok = 0;
    } else {
      bool arc = false;
      l = line_carrying(net, p, q, arc, near);
      if (l != 0 && arc) {
        if (!append(l, true)) ok = 0;
      } else {
        // Room in the list first, so that no line is made that the list cannot name.
        const int32_t made = n >= room ? 0 : l != 0 ? cut_along_path(net, l, p, q)
                                               : store_new_netline(net, p, q, kOriginOutline);
        if (made == 0 || !append(made, false)) ok = 0;
      }
    }
    if (ok == 0) return;
  }
}

void ADD_MEMBARR(const int32_t& l, const int32_t& which) {
  int32_t& count = which == 1 ? CLAYREIN.start_count : CLAYREIN.end_count;
  int16_t* lines = which == 1 ? CLAYREIN.start_lines : CLAYREIN.end_lines;
  const int32_t held = std::clamp(count, 0, kPickedNetLineRoom);
  if (std::find(lines, lines + held, static_cast<int16_t>(l)) != lines + held) return;
  if (held >= kPickedNetLineRoom) return;
  lines[held] = static_cast<int16_t>(l);
  count = held + 1;
}

void GET_SLABBAND_MEMBNO(const float& x1, const float& y1, const float& x2, const float& y2, int32_t& l1,
                         int32_t& l2) {
  Crossing end1, end2;
  l1 = l2 = 0;
  if (!nearest_crossings(x1, y1, x2, y2, CrossingRules::Band, end1, end2)) return;
  l1 = end1.line;
  l2 = end2.line;
}

BandLineBoxes::BandLineBoxes() {
  const int32_t count = line_limit();
  boxes_.assign(static_cast<std::size_t>(count) + 1, Box{});
  bool first = true;
  for (int32_t l = 1; l <= count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    const float xs[2] = {net_node_x(r.node_i), net_node_x(r.node_j)}, ys[2] = {net_node_y(r.node_i), net_node_y(r.node_j)};
    Box& b = boxes_[static_cast<std::size_t>(l)];
    b.live = true;
    if (!std::isfinite(xs[0]) || !std::isfinite(xs[1]) || !std::isfinite(ys[0]) || !std::isfinite(ys[1])) {
      b.always = true;
      always_.push_back(l);
      continue;
    }
    b.x0 = std::min(xs[0], xs[1]) - kBoxMargin;
    b.x1 = std::max(xs[0], xs[1]) + kBoxMargin;
    b.y0 = std::min(ys[0], ys[1]) - kBoxMargin;
    b.y1 = std::max(ys[0], ys[1]) + kBoxMargin;
    if (first) {
      x0_ = b.x0, y0_ = b.y0, x1_ = b.x1, y1_ = b.y1;
      first = false;
    }
    x0_ = std::min(x0_, b.x0), y0_ = std::min(y0_, b.y0), x1_ = std::max(x1_, b.x1), y1_ = std::max(y1_, b.y1);
  }
  if (first) return;
  // About one line a cell over the lines' extent, no cell smaller than a metre.
  const double area = (static_cast<double>(x1_) - x0_) * (static_cast<double>(y1_) - y0_);
  cell_ = std::max(1000.0, std::sqrt(area / std::max(count, 1)));
  nx_ = static_cast<int32_t>(std::min(4096.0, std::floor((x1_ - x0_) / cell_) + 1));
  ny_ = static_cast<int32_t>(std::min(4096.0, std::floor((y1_ - y0_) / cell_) + 1));
  cells_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), {});
  for (int32_t l = 1; l <= count; ++l) {
    const Box& b = boxes_[static_cast<std::size_t>(l)];
    if (!b.live || b.always) continue;
    for (int32_t j = row(b.y0), jn = row(b.y1); j <= jn; ++j)
      for (int32_t i = column(b.x0), in = column(b.x1); i <= in; ++i)
        cells_[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(i)].push_back(l);
  }
}

int32_t BandLineBoxes::column(double x) const {
  return static_cast<int32_t>(std::clamp(std::floor((x - x0_) / cell_), 0.0, static_cast<double>(nx_ - 1)));
}
int32_t BandLineBoxes::row(double y) const {
  return static_cast<int32_t>(std::clamp(std::floor((y - y0_) / cell_), 0.0, static_cast<double>(ny_ - 1)));
}

void BandLineBoxes::near(float x1, float y1, float x2, float y2, std::vector<int32_t>& out) const {
  out = always_;
  if (cells_.empty()) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    // No box to look in: every live line, as the plain scan tests them.
    out.clear();
    for (std::size_t l = 1; l < boxes_.size(); ++l)
      if (boxes_[l].live) out.push_back(static_cast<int32_t>(l));
    return;
  }
  const float bx0 = std::min(x1, x2), bx1 = std::max(x1, x2), by0 = std::min(y1, y2), by1 = std::max(y1, y2);
  for (int32_t j = row(by0), jn = row(by1); j <= jn; ++j)
    for (int32_t i = column(bx0), in = column(bx1); i <= in; ++i)
      for (int32_t l : cells_[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(i)]) {
        const Box& b = boxes_[static_cast<std::size_t>(l)];
        if (b.x1 < bx0 || b.x0 > bx1 || b.y1 < by0 || b.y0 > by1) continue;
        out.push_back(l);
      }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void GET_SLABBAND_MEMBNO(const BandLineBoxes& boxes, const float& x1, const float& y1, const float& x2, const float& y2,
                         int32_t& l1, int32_t& l2) {
  std::vector<int32_t> near;
  boxes.near(x1, y1, x2, y2, near);
  Crossing end1, end2;
  l1 = l2 = 0;
  if (!nearest_crossings(x1, y1, x2, y2, CrossingRules::Band, end1, end2, {}, &near)) return;
  l1 = end1.line;
  l2 = end2.line;
}

void GET_SYSTEM_NETLINE(const float& x1, const float& y1, const float& x2, const float& y2) {
  Crossing end1, end2;
  if (!nearest_crossings(x1, y1, x2, y2, CrossingRules::Layout, end1, end2)) return;
  ADD_MEMBARR(end1.line, 1);
  ADD_MEMBARR(end2.line, 2);
}

void GET_STARTNODE_STARTMEMB_ENDMEMB(const int32_t& n, const int32_t& angle, const int32_t& spacing, float* x,
                                     float* y) {
  CLAYREIN.start_count = 0;
  CLAYREIN.end_count = 0;
  if (n < 1) return;
  x[n] = x[0];
  y[n] = y[0];

  // The start corner: lowest for bars along x, leftmost for bars at 270 degrees, otherwise the
  // corner whose line in the bar direction lies lowest.
  const double a = angle * 0.01 * kDegree;
  const double slope = std::tan(a);
  auto intercept = [&](int32_t k) { return static_cast<double>(y[k]) - slope * x[k]; };
  int32_t start = 0;
  for (int32_t k = 1; k < n; ++k) {
    bool better;
    if (angle == 0)
      better = y[k] <= y[start] - kCornerTie || (std::fabs(y[k] - y[start]) < kCornerTie && x[k] < x[start]);
    else if (angle == 27000)
      better = x[k] <= x[start] - kCornerTie || (std::fabs(x[k] - x[start]) < kCornerTie && y[k] > y[start]);
    else
      better = intercept(k) <= intercept(start) - kCornerTie ||
               (std::fabs(intercept(k) - intercept(start)) < kCornerTie && x[k] < x[start]);
    if (better) start = k;
  }
  float sx = x[start], sy = y[start];
  int32_t node = 0, is_new = 0;
  ADD_NODENO(sx, sy, node, is_new);
  CLAYREIN.ref_node = node;

  // The sweep, one scan line a spacing further across the bars each time, while it meets the polygon
  // and no longer than the polygon's extent across the bars allows.
  const double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
  double low = 0.0, high = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    const double across = (x[k] - sx) * vx + (y[k] - sy) * vy;
    low = std::min(low, across);
    high = std::max(high, across);
  }
  const int64_t most_scans = spacing > 0 ? static_cast<int64_t>((high - low) / spacing) + 1 : 0;
  // A line lies in the polygon when the middle of its two nodes does.
  const std::function<bool(int32_t)> inside = [&](int32_t l) {
    if (l < 1 || l > kMaxNetLines) return false;
    const NETLINE_RECORD& r = CNETDATA.line(l);
    const float mx = (net_node_x(r.node_i) + net_node_x(r.node_j)) / 2.0f;
    const float my = (net_node_y(r.node_i) + net_node_y(r.node_j)) / 2.0f;
    int32_t in = 0;
    CFG_PTINPOLYTOL(n, x, y, mx, my, in, kInPolygonTolerance);
    return in != 0;
  };
  for (int64_t k = 1; k <= most_scans; ++k) {
    const double ox = sx + k * spacing * vx, oy = sy + k * spacing * vy;
    const float ax = static_cast<float>(ox - kScanHalfLength * ux), ay = static_cast<float>(oy - kScanHalfLength * uy);
    const float bx = static_cast<float>(ox + kScanHalfLength * ux), by = static_cast<float>(oy + kScanHalfLength * uy);
    bool touched = false;
    int32_t crossings = 0;
    float near_x = 0, near_y = 0, far_x = 0, far_y = 0, near_d = 0, far_d = 0;
    for (int32_t e = 0; e < n; ++e) {
      float cx = 0.0f, cy = 0.0f;
      int32_t f1 = -1, f2 = -1;
      CFG_SEGINTERSECT(ax, ay, bx, by, x[e], y[e], x[e + 1], y[e + 1], kSweepCrossingTolerance, cx, cy, f1, f2);
      if (f2 > 0) touched = true;
      if (f1 + f2 <= 5) continue;
      const float from_start = point_distance(ax, ay, cx, cy), from_end = point_distance(bx, by, cx, cy);
      if (crossings == 0 || from_start < near_d) {
        near_x = cx, near_y = cy, near_d = from_start;
      }
      if (crossings == 0 || from_end < far_d) {
        far_x = cx, far_y = cy, far_d = from_end;
      }
      ++crossings;
    }
    if (!touched && crossings == 0) break;
    // As GET_SYSTEM_NETLINE, but only the lines that can bound the group compete: an outline edge
    // longer than the polygon's side (its middle outside) would win at the side, be dropped below,
    // and leave that side without a line while a line along the side lies inside.
    if (crossings < 2) continue;
    Crossing end1, end2;
    if (!nearest_crossings(near_x, near_y, far_x, far_y, CrossingRules::Layout, end1, end2, inside)) continue;
    ADD_MEMBARR(end1.line, 1);
    ADD_MEMBARR(end2.line, 2);
  }

  // Lines found outside the polygon do not bound the group.
  auto keep_inside = [&](int32_t& count, int16_t* lines) {
    const int32_t held = std::clamp(count, 0, kPickedNetLineRoom);
    for (int32_t k = 0; k < held; ++k)
      if (!inside(lines[k])) lines[k] = 0;
    count = held;
    DEL_ZEROI2(count, lines);
  };
  keep_inside(CLAYREIN.start_count, CLAYREIN.start_lines);
  keep_inside(CLAYREIN.end_count, CLAYREIN.end_lines);
}

}  // namespace qm
