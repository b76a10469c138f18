// Base elevations of columns, walls, FWA walls and column caps. The levels come from the host's model
// blocks (isolated footings, pile caps, raft regions and zones), the component store (the horizontal
// components and their sections) and the column-cap store; the table lives in the drawing work block
// CVTDRAW, whose upper-elevation cell is the host's to set.
#include "components/base_elevations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "base/cfg.h"
#include "blocks/component_blocks.h"
#include "blocks/data_blocks.h"
#include "blocks/model_blocks.h"
#include "components/drawing_items.h"
#include "components/pile_cap_drawings.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "model/raft_outline.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

// Levels below this mark count as never stored.
constexpr float kNotComputed = -10000000.0f;
// A column cap's stored elevation above this has not been set yet.
constexpr float kCapElevationSet = 10000.0f;
// The host's point-in-outline tests count a point within a thousandth of a millimetre of the outline
// as on it; a node farther than this outside an outline's box is outside the outline.
constexpr float kBoxMargin = 1.0f;

// The column count of the last computation: GETCOLUMNBASEQ answers within it.
int32_t computed_columns = 0;
const ModuleStatePiece kBaseElevationsPiece("base elevations", [] { computed_columns = 0; });

bool unset(float v) { return v > kUnsetAbove; }

int32_t node_count() { return std::clamp(qmp::CXY_HV_FDT.node_count, 0, std::min(qmp::kHostMaxNodes, kMaxModelNodes)); }

int32_t column_count() { return std::clamp(qmp::CHVGJBZ.column_count, 0, std::min(qmp::kHostMaxColumns, kMaxColumns)); }

bool node_in(int32_t n, const ElevationCounts& c) { return n >= 1 && n <= c.nodes; }

// The column standing at or covering node n, 0 for none (or one outside the column table).
int32_t column_at(int32_t n, const ElevationCounts& c) {
  if (!node_in(n, c)) return 0;
  const int32_t col = CCOLWALLINEPOINT.column_on_node[n - 1];
  return col >= 1 && col <= c.columns ? col : 0;
}

// The reference of component (type, i): section, end nodes, grid line; all 0 for none.
struct Reference {
  int32_t section = 0, ni = 0, nj = 0, axis = 0;
};
Reference reference_of(int32_t type, int32_t i) {
  int32_t rec[5] = {0, 0, 0, 0, 0};
  GETENTITYDATA(type, i, rec);
  return {rec[0], rec[1], rec[2], rec[3]};
}

int32_t place_on_axis(int32_t node, int32_t axis) {
  return CFG_WALLCOUNTGEOM(node, axis, CJAN.axis_nodes, CJAN.axis_index);
}

// The model's nodes ordered by x, so that an outline is tested only against the nodes of its box.
class NodesByX {
 public:
  explicit NodesByX(int32_t nodes) {
    order_.reserve(static_cast<size_t>(nodes));
    // A node without a finite place lies in no outline, and would break the order.
    for (int32_t n = 1; n <= nodes; ++n) {
      const float* xy = qmp::CXY_HV_FDT.xy[n - 1];
      if (std::isfinite(xy[0]) && std::isfinite(xy[1])) order_.push_back({xy[0], n});
    }
    std::sort(order_.begin(), order_.end());
  }
  // Calls visit(node, x, y) for every node within the box of the n points, widened by the margin.
  template <class Visit>
  void within_box(int32_t n, const float* x, const float* y, Visit visit) const {
    if (n < 1) return;
    const auto [x0, x1] = std::minmax_element(x, x + n);
    const auto [y0, y1] = std::minmax_element(y, y + n);
    const float ylo = *y0 - kBoxMargin, yhi = *y1 + kBoxMargin;
    auto it = std::lower_bound(order_.begin(), order_.end(), std::pair<float, int32_t>{*x0 - kBoxMargin, 0});
    for (; it != order_.end() && it->first <= *x1 + kBoxMargin; ++it) {
      const float py = qmp::CXY_HV_FDT.xy[it->second - 1][1];
      if (py >= ylo && py <= yhi) visit(it->second, it->first, py);
    }
  }

 private:
  std::vector<std::pair<float, int32_t>> order_;
};

// Step 2: a node with an isolated footing gives its level to the column at the node and to the node
// that carries the footing.
void isolated_footings(float* colelv, float* nodeelv, const ElevationCounts& c) {
  for (int32_t n = 1; n <= c.nodes; ++n) {
    int32_t k = n;
    int32_t t = CRAFTLOAD.cap_words[n - 1].kind;
    if (t < 0) {
      k = -t;
      if (!node_in(k, c)) continue;
      t = CRAFTLOAD.cap_words[k - 1].kind;
    }
    if (t <= 0 || t > kMaxCapKinds) continue;
    const float level = 1000.0f * CRAFTLOAD.cap_kinds[t - 1].level;
    if (const int32_t col = column_at(n, c)) colelv[col - 1] = level;
    nodeelv[k - 1] = level;
  }
}

// Step 3: a pile cap gives its level to the column at its node and to every column still unset whose
// node lies inside the outline of its first step.
void pile_caps(float* colelv, float* nodeelv, const ElevationCounts& c, const NodesByX& nodes) {
  const int32_t placements = std::clamp(qmp::CIDAIS.count, 0, qmp::kHostMaxCapTypes);
  const int32_t types = std::clamp(qmp::CDAIS.count, 0, qmp::kHostMaxPileCaps);
  auto record = [](int32_t p) {
    qmp::DAIS_PLACE_RECORD r;
    std::memcpy(&r, qmp::CIDAIS.names[p - 1], sizeof r);
    return r;
  };
  for (int32_t i = 1; i <= placements; ++i) {
    qmp::DAIS_PLACE_RECORD r = record(i);
    if (r.cap_type < 0) {
      if (r.cap_type < -placements) continue;
      r = record(-r.cap_type);
    }
    const int32_t t = r.cap_type;
    if (t <= 0 || t > types || !node_in(r.node, c)) continue;
    const float level = 1000.0f * qmp::CDAIS.caps[t - 1].word4;
    if (const int32_t col = column_at(r.node, c)) colelv[col - 1] = level;
    nodeelv[r.node - 1] = level;
    float x[kCapOutlineRoom], y[kCapOutlineRoom];
    int32_t n = 0;
    DAISPOLY(i, 1, n, x, y);
    n = std::clamp(n, 0, kCapStepVertices);
    nodes.within_box(n, x, y, [&](int32_t node, float px, float py) {
      const int32_t col = column_at(node, c);
      if (col == 0 || !unset(colelv[col - 1])) return;
      int32_t inside = 0;
      CFG_PTINPOLY(n, x, y, px, py, inside);
      if (inside == 0) return;
      colelv[col - 1] = level;
      nodeelv[node - 1] = level;
    });
  }
}

// Step 5: the raft regions, innermost first. A node still unset inside a region takes the region's
// top; the end nodes of its straight edges take it whatever they held, so that a node on an outer
// region's edge ends with the outer region's level.
void raft_regions(float* nodeelv, const ElevationCounts& c, const NodesByX& nodes) {
  const int32_t regions = std::clamp(CIRAFT.region_count, 0, kMaxRaftRegions);
  if (regions == 0) return;
  std::vector<int32_t> level(static_cast<size_t>(regions));
  int32_t deepest = 0;
  RAFTLEVEL(deepest, level.data());
  std::vector<float> x(kRaftPolyRoom), y(kRaftPolyRoom), work(kRaftPolyRoom);
  for (int32_t lv = deepest; lv >= 1; --lv) {
    for (int32_t k = 1; k <= regions; ++k) {
      if (level[static_cast<size_t>(k - 1)] != lv) continue;
      int32_t n = 0;
      RAFTPOLY(k, n, x.data(), y.data(), work.data(), 1, 1, kRaftPolyRoom);
      n = std::clamp(n, 0, kRaftPolyRoom);
      const RAFT_REGION_RECORD& region = CIRAFT.region(k);
      // A zone outside the zone table stands at level 0, as the region's drawing has it.
      const RAFT_ZONE_RECORD zone =
          region.zone >= 1 && region.zone <= kMaxRaftZones ? CRAFT.zone(region.zone) : RAFT_ZONE_RECORD{};
      const float top = 1000.0f * zone.bottom_level + zone.thickness;
      nodes.within_box(n, x.data(), y.data(), [&](int32_t node, float px, float py) {
        if (!unset(nodeelv[node - 1])) return;
        int32_t inside = 0;
        CFG_RAFTTEST(n, x.data(), y.data(), px, py, inside);
        if (inside == 1) nodeelv[node - 1] = top;
      });
      const int32_t edges = std::clamp(region.edge_count, 0, kMaxRegionEdges);
      for (int32_t e = 1; e <= edges; ++e) {
        int32_t a = 0, b = 0, centre = 0;
        float xa = 0, ya = 0, xb = 0, yb = 0, offset = 0;
        GETRAFTCOORD(k, 1, e, a, b, xa, ya, xb, yb, centre, offset, 1);
        if (centre != 0) continue;
        for (int32_t end : {a, b})
          if (node_in(end, c)) nodeelv[end - 1] = top;
      }
    }
  }
}

// Step 7: a wall still unset stands on its end nodes: the mean of two levels, the one level of one,
// 0.0 on neither.
void walls_on_nodes(int32_t type, float* elv, int32_t count, const float* nodeelv, const ElevationCounts& c) {
  for (int32_t w = 1; w <= count; ++w) {
    if (!unset(elv[w - 1])) continue;
    const Reference r = reference_of(type, w);
    const float a = node_in(r.ni, c) ? nodeelv[r.ni - 1] : kUnsetElevation;
    const float b = node_in(r.nj, c) ? nodeelv[r.nj - 1] : kUnsetElevation;
    if (!unset(a) && !unset(b)) elv[w - 1] = 0.5f * (a + b);
    else if (!unset(a) || !unset(b)) elv[w - 1] = std::min(a, b);
    else elv[w - 1] = 0.0f;
  }
}

// Step 8: a column cap stands at its stored elevation once it has one, else on its node; its column
// starts on the cap's top. The cap's elevation is handed back to the column-cap store.
void column_caps(float* colelv, float* capelv, const float* nodeelv, const ElevationCounts& c) {
  const int32_t caps = INT4RECNUM();
  for (int32_t k = 1; k <= caps; ++k) {
    int32_t node = 0, column = 0, type = 0;
    float stored = 0.0f;
    const int32_t base = 1;
    GETINT4RECB(k, node, column, type, stored, base);
    float elevation = 0.0f;
    if (stored <= kCapElevationSet) elevation = stored;
    else if (node_in(node, c) && !unset(nodeelv[node - 1])) elevation = nodeelv[node - 1];
    if (k <= c.caps) capelv[k - 1] = elevation;
    // The cap type's index counts from 0: asked with base 0, which needs no type + 1 of any index.
    int32_t f1 = 0, f2 = 0, height = 0, f4 = 0;
    const int32_t from_zero = 0;
    GETINT4RECA(type, f1, f2, height, f4, from_zero);
    if (column >= 1 && column <= c.columns) colelv[column - 1] = static_cast<float>(height) + elevation;
    SETINT4REC(node, column, elevation, type);
  }
}

}  // namespace

void RAFTLEVEL(int32_t& nlev, int32_t* level) {
  const int32_t regions = std::clamp(CIRAFT.region_count, 0, kMaxRaftRegions);
  int32_t n = 1, assigned = 0;
  for (int32_t i = 1; i <= regions; ++i) {
    level[i - 1] = 0;
    if (CIRAFT.region(i).link >= 0) {
      level[i - 1] = 1;
      ++assigned;
    }
  }
  while (assigned < regions) {
    int32_t found = 0;
    for (int32_t i = 1; i <= regions; ++i) {
      const int32_t link = CIRAFT.region(i).link;
      if (level[i - 1] != 0 || link >= 0 || link < -regions) continue;
      if (level[-link - 1] == n) {
        level[i - 1] = n + 1;
        ++found;
      }
    }
    // A chain of parents that never reaches a top-level region would be passed over for ever.
    if (found == 0) break;
    assigned += found;
    ++n;
  }
  nlev = n;
}

void COUNTBOTELVBYHZCMP(const int32_t& type, float* colelv, float* wallelv, float* fwaelv, float* nodeelv,
                        const int32_t& fcol, const int32_t& fwall, const int32_t& ffwa, const int32_t& fnode,
                        const float& big, const ElevationCounts& counts) {
  const ElevationCounts& c = counts;
  // The walls of each grid line in their order, with the places of their two ends along it.
  struct Placed {
    int32_t w, b1, b2;
  };
  auto walls_by_axis = [](int32_t wall_type, int32_t count) {
    std::vector<std::pair<int32_t, Placed>> list;
    for (int32_t w = 1; w <= count; ++w) {
      const Reference r = reference_of(wall_type, w);
      list.push_back({r.axis, {w, place_on_axis(r.ni, r.axis), place_on_axis(r.nj, r.axis)}});
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return list;
  };
  std::vector<std::pair<int32_t, Placed>> walls, fwas;
  if (fwall == 1) walls = walls_by_axis(kTypeWall, c.walls);
  if (ffwa == 1) fwas = walls_by_axis(kTypeFwaWall, c.fwa_walls);
  auto on_axis = [](const std::vector<std::pair<int32_t, Placed>>& list, int32_t axis) {
    auto lo = std::lower_bound(list.begin(), list.end(), axis, [](const auto& e, int32_t a) { return e.first < a; });
    auto hi = std::upper_bound(lo, list.end(), axis, [](int32_t a, const auto& e) { return a < e.first; });
    return std::make_pair(lo, hi);
  };
  const float still_unset = big - 2.0f;

  const int32_t components = GetHzComponentTypeCount(type);
  for (int32_t i = 1; i <= components; ++i) {
    const Reference r = reference_of(type, i);
    int32_t section = r.section;
    // A component that borrows its section keeps its own ends and grid line.
    if (section < 0) section = reference_of(type, negated_item(section)).section;
    const int32_t a1 = place_on_axis(r.ni, r.axis), a2 = place_on_axis(r.nj, r.axis);
    const int32_t record[1] = {section};
    const float top = 1000.0f * GetHzCmpntSecHeight(type, record);
    const float column_level =
        type == kTypeStripFooting ? static_cast<float>(IGETTJSECH(section)) + 1000.0f * GetTjSecBottomValue(record)
                                  : top;
    if (fcol == 1)
      for (int32_t end : {r.ni, r.nj})
        if (const int32_t col = column_at(end, c); col != 0 && colelv[col - 1] > still_unset)
          colelv[col - 1] = column_level;
    auto spanned = [&](const Placed& p, const float* elv) { return elv[p.w - 1] > still_unset && p.b2 >= a2 && p.b1 <= a1; };
    if (fwall == 1) {
      const auto [lo, hi] = on_axis(walls, r.axis);
      for (auto it = lo; it != hi; ++it)
        if (spanned(it->second, wallelv)) wallelv[it->second.w - 1] = top;
    }
    if (ffwa == 1) {
      const auto [lo, hi] = on_axis(fwas, r.axis);
      for (auto it = lo; it != hi; ++it)
        if (spanned(it->second, fwaelv)) {
          fwaelv[it->second.w - 1] = top;
          break;
        }
    }
    if (fnode == 1)
      for (int32_t end : {r.ni, r.nj})
        if (node_in(end, c)) nodeelv[end - 1] = top;
  }
}

void COUNTELVB(float* colelv, float* wallelv, float* fwaelv, float* capelv, float& upper,
               const ElevationCounts& counts) {
  const ElevationCounts& c = counts;
  std::fill(colelv, colelv + c.columns, kUnsetElevation);
  std::fill(wallelv, wallelv + c.walls, kUnsetElevation);
  std::fill(fwaelv, fwaelv + c.fwa_walls, kUnsetElevation);
  std::fill(capelv, capelv + c.caps, kUnsetElevation);
  std::vector<float> nodeelv(static_cast<size_t>(c.nodes), kUnsetElevation);
  const NodesByX nodes(c.nodes);

  isolated_footings(colelv, nodeelv.data(), c);
  pile_caps(colelv, nodeelv.data(), c, nodes);

  struct Spread {
    int32_t type, fcol, fwall, ffwa, fnode;
  };
  static constexpr Spread kSpreads[] = {
      {kTypeWallBeam, 1, 0, 0, 0},
      {kTypeStripFooting, 1, 1, 1, 1},
      {kTypeFoundationBeam, 1, 1, 1, 1},
      {kTypeTieBeam, 0, 1, 1, 0},
  };
  for (const Spread& s : kSpreads)
    COUNTBOTELVBYHZCMP(s.type, colelv, wallelv, fwaelv, nodeelv.data(), s.fcol, s.fwall, s.ffwa, s.fnode,
                       kUnsetElevation, c);

  raft_regions(nodeelv.data(), c, nodes);

  for (int32_t col = 1; col <= c.columns; ++col) {
    if (!unset(colelv[col - 1])) continue;
    const int32_t node = qmp::CHVGJBZ.columns[col - 1].node;
    const float level = node_in(node, c) ? nodeelv[static_cast<size_t>(node - 1)] : kUnsetElevation;
    colelv[col - 1] = unset(level) ? 0.0f : level;
  }
  walls_on_nodes(kTypeWall, wallelv, c.walls, nodeelv.data(), c);
  walls_on_nodes(kTypeFwaWall, fwaelv, c.fwa_walls, nodeelv.data(), c);

  column_caps(colelv, capelv, nodeelv.data(), c);
}

void CBELV(const int32_t& mode) {
  VtDrawBlock& t = CVTDRAW;
  // The sections back to back after the flag cell, each within what the room has left.
  ElevationCounts c;
  int32_t left = kElevationTableRoom - 1;
  auto take = [&left](int32_t wanted) {
    const int32_t n = std::clamp(wanted, 0, left);
    left -= n;
    return n;
  };
  c.columns = take(column_count());
  c.walls = take(qmp::CHVGJBZ.wall_count);
  c.fwa_walls = take(GetHzComponentTypeCount(kTypeFwaWall));
  c.caps = take(INT4RECNUM());
  c.nodes = node_count();
  t.column_start = 1;
  t.wall_start = t.column_start + c.columns;
  t.fwa_start = t.wall_start + c.walls;
  t.cap_start = t.fwa_start + c.fwa_walls;
  t.total = t.cap_start + c.caps;

  switch (mode) {
    case 0:
      t.vtelv[0] = -1.0f;
      t.total = 0;
      break;
    case 1: {
      float* walls = t.vtelv + t.wall_start;
      float* fwas = t.vtelv + t.fwa_start;
      float* caps = t.vtelv + t.cap_start;
      COUNTELVB(t.vtelv + t.column_start, walls, fwas, caps, t.upelv, c);
      SETWALLELVPTR(walls, c.walls);
      SETFWALLELVPTR(fwas, c.fwa_walls);
      SETCOLCAPPTR(caps, c.caps);
      computed_columns = c.columns;
      break;
    }
    case 2:
      t.vtelv[0] = 0.0f;
      break;
    default:
      break;
  }
}

float GETUPELV() { return CVTDRAW.upelv >= kNotComputed ? CVTDRAW.upelv : 0.0f; }

float GETCOLUMNBASEQ(const int32_t& i) {
  if (i < 1 || i > computed_columns) return 0.0f;
  // The host may have written the start since; the table is read only within its room.
  const int64_t at = static_cast<int64_t>(CVTDRAW.column_start) + i - 1;
  return at >= 1 && at < kElevationTableRoom ? CVTDRAW.vtelv[at] : 0.0f;
}

}  // namespace qm
