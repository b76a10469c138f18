// Net-line levels, spans and beam kinds.
#include "net/net_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Normals reach 100 m to each side; crossings count within 10 mm; nearer bounding lines than 50 mm
// are the line's own neighbourhood and ignored.
constexpr float kReach = 100000.0f;
constexpr float kCrossTolerance = 10.0f;
constexpr float kIgnoredBelow = 50.0f;

int32_t line_count() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }
int32_t nearest(double v) { return static_cast<int32_t>(std::lround(v)); }

// Direction of a line from node I to node J.
float line_direction(const NETLINE_RECORD& r) {
  return host_direction(net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j), net_node_y(r.node_j));
}

// The probe point: the middle of the arc, or of the two ends.
void probe_point(const NetLineGeometry& g, float& px, float& py) {
  if (g.r > 10.0f) {
    const double m = (g.a1 + g.a2) / 2.0 * kDegree;
    px = static_cast<float>(g.xc + g.r * std::cos(m));
    py = static_cast<float>(g.yc + g.r * std::sin(m));
  } else {
    px = (g.x1 + g.x2) / 2.0f;
    py = (g.y1 + g.y2) / 2.0f;
  }
}

int16_t level_word(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, kNoSlabLevel - 1)); }

void side_levels(const SlabBlockIndex& blocks, float x, float y, int16_t& bottom, int16_t& top) {
  const int32_t b = blocks.find(x, y);
  if (b <= 0) return;
  const int32_t zone = CNETDATA.block(b).zone;
  if (zone < 1 || zone > kMaxRaftZones) return;
  const RAFT_ZONE_RECORD& z = CRAFT.zone(zone);
  const int32_t low = nearest(1000.0 * z.bottom_level);
  bottom = level_word(low);
  top = level_word(low + static_cast<int32_t>(z.thickness + 0.01f));
}

// Cells over the candidate lines, each listing the lines whose box (widened by the crossing
// tolerance) overlaps it. A query walks, column by column (or row by row for a steep line), the cells
// an infinite line passes, so every line it can cross within the tolerance is among the answers.
class CandidateGrid {
 public:
  void build(const std::vector<NetLineGeometry>& geo, const std::vector<char>& candidate) {
    const int32_t n = static_cast<int32_t>(geo.size()) - 1;
    boxes_.assign(static_cast<size_t>(n) + 1, Box{});
    bool any = false;
    Box all;
    for (int32_t m = 1; m <= n; ++m) {
      if (!candidate[m]) continue;
      Box b = box_of(geo[m]);
      boxes_[m] = b;
      if (!any) {
        all = b;
        any = true;
      } else {
        all.x0 = std::min(all.x0, b.x0);
        all.y0 = std::min(all.y0, b.y0);
        all.x1 = std::max(all.x1, b.x1);
        all.y1 = std::max(all.y1, b.y1);
      }
    }
    cells_.clear();
    stamp_.assign(static_cast<size_t>(n) + 1, 0);
    query_ = 0;
    if (!any) {
      nx_ = ny_ = 0;
      return;
    }
    all_ = all;
    const double extent = std::max({all.x1 - all.x0, all.y1 - all.y0, 1.0});
    cell_ = std::max(extent / kCellsAcross, 200.0);
    nx_ = std::max(1, static_cast<int32_t>(std::ceil((all.x1 - all.x0) / cell_)));
    ny_ = std::max(1, static_cast<int32_t>(std::ceil((all.y1 - all.y0) / cell_)));
    cells_.assign(static_cast<size_t>(nx_) * ny_, {});
    for (int32_t m = 1; m <= n; ++m) {
      if (!candidate[m]) continue;
      const Box& b = boxes_[m];
      const int32_t i0 = col(b.x0), i1 = col(b.x1);
      const int32_t j0 = std::clamp(row(b.y0), 0, ny_ - 1), j1 = std::clamp(row(b.y1), 0, ny_ - 1);
      for (int32_t j = j0; j <= j1; ++j)
        for (int32_t i = i0; i <= i1; ++i) cells_[static_cast<size_t>(j) * nx_ + i].push_back(m);
    }
  }

  // The candidate lines near the infinite line through (px, py) in direction (dx, dy), handed to
  // VISIT ring by ring: the columns (rows, for a steep line) the line passes, outward from the one
  // of (px, py), the lines of each ring that no earlier ring gave, ascending, with the distance along
  // the line within which every candidate the line crosses has been given. VISIT answers whether
  // to go on.
  template <class Visit>
  void walk_outward(double px, double py, double dx, double dy, Visit visit) {
    if (nx_ == 0) return;
    ++query_;
    std::vector<int32_t>& ring = ring_;
    auto take = [&](int32_t i, int32_t j) {
      for (int32_t m : cells_[static_cast<size_t>(j) * nx_ + i]) {
        if (stamp_[m] == query_) continue;
        stamp_[m] = query_;
        ring.push_back(m);
      }
    };
    const bool along_x = std::fabs(dx) >= std::fabs(dy);
    const int32_t count = along_x ? nx_ : ny_;
    const double origin = along_x ? all_.x0 : all_.y0, from = along_x ? px : py, step = along_x ? dx : dy;
    auto strip = [&](int32_t k) {  // column k (row k) where the line passes it
      if (along_x) {
        const double xa = all_.x0 + k * cell_, xb = xa + cell_;
        const double ya = py + (xa - px) * dy / dx, yb = py + (xb - px) * dy / dx;
        const int32_t j0 = row(std::min(ya, yb) - kSlack), j1 = row(std::max(ya, yb) + kSlack);
        for (int32_t j = std::max(j0, 0); j <= std::min(j1, ny_ - 1); ++j) take(k, j);
      } else {
        const double ya = all_.y0 + k * cell_, yb = ya + cell_;
        const double xa = px + (ya - py) * dx / dy, xb = px + (yb - py) * dx / dy;
        const int32_t i0 = col(std::min(xa, xb) - kSlack), i1 = col(std::max(xa, xb) + kSlack);
        for (int32_t i = std::max(i0, 0); i <= std::min(i1, nx_ - 1); ++i) take(i, k);
      }
    };
    const double f = std::floor((from - origin) / cell_);
    if (!std::isfinite(f) || !std::isfinite(step) || step == 0.0) {
      // No place to walk out from: every strip at once, as one ring that covers everything.
      ring.clear();
      for (int32_t k = 0; k < count; ++k) strip(k);
      std::sort(ring.begin(), ring.end());
      visit(ring, std::numeric_limits<double>::infinity());
      return;
    }
    const int32_t start = static_cast<int32_t>(std::clamp(f, 0.0, double(count - 1)));
    for (int32_t k = 0;; ++k) {
      const int32_t lo = start - k, hi = start + k;
      if (lo < 0 && hi >= count) return;
      ring.clear();
      if (hi < count) strip(hi);
      if (lo >= 0 && lo != hi) strip(lo);
      std::sort(ring.begin(), ring.end());
      // The strips not yet walked begin at these edges; a crossing in them lies at least as far along.
      double covered = std::numeric_limits<double>::infinity();
      if (hi + 1 < count) covered = std::min(covered, std::fabs(origin + (hi + 1) * cell_ - from) / std::fabs(step));
      if (lo - 1 >= 0) covered = std::min(covered, std::fabs(origin + lo * cell_ - from) / std::fabs(step));
      if (!visit(ring, covered)) return;
    }
  }

  // Every candidate line near the infinite line, ascending.
  void near_line(double px, double py, double dx, double dy, std::vector<int32_t>& out) {
    out.clear();
    walk_outward(px, py, dx, dy, [&](const std::vector<int32_t>& ring, double) {
      out.insert(out.end(), ring.begin(), ring.end());
      return true;
    });
    std::sort(out.begin(), out.end());
  }

 private:
  static constexpr double kCellsAcross = 128.0;
  // Rounding room where the line runs along a cell border; the boxes carry a millimetre of their own.
  static constexpr double kSlack = 0.5;
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  static Box box_of(const NetLineGeometry& g) {
    Box b{std::min(g.x1, g.x2), std::min(g.y1, g.y2), std::max(g.x1, g.x2), std::max(g.y1, g.y2)};
    if (g.r > 10.0f) {
      // The arc's extreme points in the four axis directions that lie on its angle range.
      for (int32_t q = -360; q <= 720; q += 90) {
        if (q < g.a1 || q > g.a2) continue;
        const double x = g.xc + g.r * std::cos(q * kDegree), y = g.yc + g.r * std::sin(q * kDegree);
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
    }
    const double pad = kCrossTolerance + 1.0;
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
  }
  int32_t col(double x) const {
    const double f = std::floor((x - all_.x0) / cell_);
    if (!(f > 0.0)) return 0;
    return f >= nx_ - 1 ? nx_ - 1 : static_cast<int32_t>(f);
  }
  int32_t row(double y) const {
    const double f = std::floor((y - all_.y0) / cell_);
    if (!(f > -1.0)) return -1;  // also for NaN
    if (f > ny_) return ny_;
    return static_cast<int32_t>(f);
  }

  std::vector<Box> boxes_;
  std::vector<std::vector<int32_t>> cells_;
  std::vector<int32_t> stamp_, ring_;
  int32_t query_ = 0, nx_ = 0, ny_ = 0;
  double cell_ = 1.0;
  Box all_;
};

}  // namespace

void GET_NETLINE_LEFTRIGHT_ELEVATION() {
  const int32_t count = line_count();
  const SlabBlockIndex blocks;
  for (int32_t l = 1; l <= kMaxNetLines; ++l) {
    NETLINE_RECORD& r = CNETDATA.line(l);
    r.left_bottom = r.right_bottom = r.left_top = r.right_top = kNoSlabLevel;
  }
  for (int32_t l = 1; l <= count; ++l) {
    NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    const NetLineGeometry g = netline_geometry(l);
    float px = 0, py = 0;
    probe_point(g, px, py);
    const float d = g.r > 10.0f ? 100.0f : 10.0f;
    const double a = line_direction(r);
    const double left = (a + 90.0) * kDegree, right = (a - 90.0) * kDegree;
    side_levels(blocks, static_cast<float>(px + d * std::cos(left)), static_cast<float>(py + d * std::sin(left)),
                r.left_bottom, r.left_top);
    side_levels(blocks, static_cast<float>(px + d * std::cos(right)), static_cast<float>(py + d * std::sin(right)),
                r.right_bottom, r.right_top);
  }
  int32_t deepest = 0;
  for (int32_t l = 1; l <= count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    deepest = std::max(deepest, netline_slab_depth(r));
  }
  CLAYREIN.slab_depth = deepest;
}

int32_t netline_slab_depth(const NETLINE_RECORD& r) {
  const int32_t low = std::min(r.left_bottom, r.right_bottom);
  if (low == kNoSlabLevel) return 0;
  int32_t top;
  if (r.left_top != kNoSlabLevel && r.right_top != kNoSlabLevel)
    top = std::max(r.left_top, r.right_top);
  else
    top = r.left_top != kNoSlabLevel ? r.left_top : r.right_top;
  return top - low;
}

void SOLVE_NETLINE_LEFTRIGHT_SPANLEN() {
  CLAYREIN.offset_switch = 1;
  const int32_t count = line_count();
  const SlabBlockIndex blocks;
  std::vector<NetLineGeometry> geo(static_cast<size_t>(count) + 1);
  std::vector<char> candidate(static_cast<size_t>(count) + 1, 0);
  for (int32_t m = 1; m <= count; ++m) {
    const NETLINE_RECORD& r = CNETDATA.line(m);
    if (r.kind == kNetLineFree) continue;
    geo[m] = netline_geometry(m);
    // Axis and drawn lines bound no span, nor an outline with a slab on both sides.
    const bool inner_outline =
        r.origin == kOriginOutline && r.left_top != kNoSlabLevel && r.right_top != kNoSlabLevel;
    candidate[m] = r.origin != kOriginAxis && !inner_outline;
  }
  // Straight candidates are met walking out from the probe point and need not be walked past the
  // nearest ones found; an arc candidate's ends, which the distance is taken to, can lie nearer than
  // where it crosses the normal, so every arc near the normal is tested.
  std::vector<char> straight(candidate), arc(candidate);
  for (int32_t m = 1; m <= count; ++m) {
    straight[m] = candidate[m] && !(geo[m].r > 10.0f);
    arc[m] = candidate[m] && geo[m].r > 10.0f;
  }
  CandidateGrid straight_grid, arc_grid;
  straight_grid.build(geo, straight);
  arc_grid.build(geo, arc);
  std::vector<int32_t> near;

  for (int32_t l = 1; l <= count; ++l) {
    NETLINE_SPAN_RECORD& span = CNETDATA.span(l);
    span.left_span = span.right_span = 0;
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    const NetLineGeometry& g = geo[l];
    float a = line_direction(r), px = 0, py = 0;
    probe_point(g, px, py);
    float t = a + 90.0f;
    if (t >= 360.0f) t -= 360.0f;
    float t2 = a - 90.0f;
    if (t2 < 0.0f) t2 += 360.0f;
    const float flx = static_cast<float>(px + kReach * std::cos(t * kDegree));
    const float fly = static_cast<float>(py + kReach * std::sin(t * kDegree));
    const float frx = static_cast<float>(px + kReach * std::cos(t2 * kDegree));
    const float fry = static_cast<float>(py + kReach * std::sin(t2 * kDegree));
    float best_left = 1000000.0f, best_right = 1000000.0f;
    int32_t left_line = 0, right_line = 0;
    const bool l_arc = g.r > 10.0f;

    // The nearest on each side, and of equal distances the first line in number order, as a test
    // of every line in number order finds.
    auto better = [](float dist, int32_t m, float best, int32_t line) { return dist < best || (dist == best && m < line); };
    auto consider = [&](int32_t m) {
      if (m == l) return;
      const NetLineGeometry& h = geo[m];
      float qx[2], qy[2];
      int32_t points = 0;
      if (h.r <= 10.0f) {
        float x = 0, y = 0;
        int32_t f1 = 0, f2 = 0;
        CFG_SEGINTERSECT(flx, fly, frx, fry, h.x1, h.y1, h.x2, h.y2, kCrossTolerance, x, y, f1, f2);
        if (f2 > 0) {
          qx[0] = x;
          qy[0] = y;
          points = 1;
        }
      } else {
        float x = flx, y = fly, x2 = frx, y2 = fry;
        int32_t n = 1;
        CFG_SEGPROJECT(h.xc, h.yc, h.r, h.a1, h.a2, x, y, x2, y2, kCrossTolerance, n);
        n = std::clamp(n, 0, 2);
        qx[0] = x;
        qy[0] = y;
        qx[1] = x2;
        qy[1] = y2;
        points = n;
      }
      for (int32_t k = 0; k < points; ++k) {
        float dist = 0.0f, dir = 0.0f;
        if (l_arc) {
          TWOPOINTDISTANCE(px, py, qx[k], qy[k], dist);
          dir = host_direction(px, py, qx[k], qy[k]);
        } else {
          float f1x = 0, f1y = 0, d1 = 0, f2x = 0, f2y = 0, d2 = 0;
          CFG_PTSEGDIST(g.x1, g.y1, g.x2, g.y2, h.x1, h.y1, kCrossTolerance, f1x, f1y, d1);
          CFG_PTSEGDIST(g.x1, g.y1, g.x2, g.y2, h.x2, h.y2, kCrossTolerance, f2x, f2y, d2);
          if (d1 < d2) {
            dist = d2;
            dir = host_direction(f2x, f2y, h.x2, h.y2);
          } else {
            dist = d1;
            dir = host_direction(f1x, f1y, h.x1, h.y1);
          }
        }
        if (dist < kIgnoredBelow) continue;
        if (std::fabs(t - dir) < 0.1f) {
          if (better(dist, m, best_left, left_line)) {
            best_left = dist;
            left_line = m;
          }
        } else if (better(dist, m, best_right, right_line)) {
          best_right = dist;
          right_line = m;
        }
      }
    };
    const double nx = std::cos(t * kDegree), ny = std::sin(t * kDegree);
    // A straight line the normal crosses at a distance D along it lies at least D - 10 from the line.
    straight_grid.walk_outward(px, py, nx, ny, [&](const std::vector<int32_t>& ring, double covered) {
      for (int32_t m : ring) consider(m);
      return !(left_line != 0 && right_line != 0 && covered - (kCrossTolerance + 1.0) > std::max(best_left, best_right));
    });
    arc_grid.near_line(px, py, nx, ny, near);
    for (int32_t m : near) consider(m);
    auto slab_beside = [&](float angle) {
      const float x = static_cast<float>(px + 100.0 * std::cos(angle * kDegree));
      const float y = static_cast<float>(py + 100.0 * std::sin(angle * kDegree));
      return blocks.find(x, y) > 0;
    };
    if (left_line == 0 || !slab_beside(t)) best_left = 0.0f;
    if (right_line == 0 || !slab_beside(t2)) best_right = 0.0f;
    span.left_span = nearest(best_left);
    span.right_span = nearest(best_right);
    span.left_neighbour = left_line;
    span.right_neighbour = right_line;
  }
  for (int32_t l = count + 1; l <= kMaxNetLines; ++l) CNETDATA.span(l).left_span = CNETDATA.span(l).right_span = 0;
  CLAYREIN.offset_switch = 0;
}

void DESIDE_BEAMKIND() {
  for (int32_t l = 1; l <= kMaxNetLines; ++l) {
    NETLINE_RECORD& r = CNETDATA.line(l);
    r.beam_kind = 0;
    if (l > line_count() || r.kind == kNetLineFree || r.width == 0) continue;
    if (r.left_top == kNoSlabLevel && r.right_top == kNoSlabLevel)
      r.beam_kind = 1;
    else if (r.width == r.beam_value3)
      r.beam_kind = 2;
    else
      r.beam_kind = 3;
  }
}

}  // namespace qm
