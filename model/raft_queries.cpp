// Raft queries over the region outlines; see raft_queries.h.
#include "model/raft_queries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/model_blocks.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "model/raft_outline.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

// A damaged count is cut to the table's limits here, so loops from 1 to region_count() can index
// the region table directly.
int32_t region_count() { return std::clamp(CIRAFT.region_count, 0, kMaxRaftRegions); }
int32_t node_count() { return std::clamp<int32_t>(qmp::CXY_HV_FDT.node_count, 0, kMaxModelNodes); }

// Node numbers start at 1, so node n is row n - 1. On false, x and y are left unset; callers must
// test the result before using them.
bool node_xy(int32_t n, float& x, float& y) {
  if (n < 1 || n > node_count()) return false;
  x = qmp::CXY_HV_FDT.xy[n - 1][0];
  y = qmp::CXY_HV_FDT.xy[n - 1][1];
  return true;
}

// The grid segments by the model file's numbering: the file's own, then those added after it.
int32_t segment_count() {
  // Added segments count only as an unbroken run: the first number for which INT3RECOFFILENO gives
  // 0 ends it.
  int32_t n = Int3RecStore.file_count();
  while (n < kMaxGridSegments && INT3RECOFFILENO(n + 1) != 0) ++n;
  return std::min(n, kMaxGridSegments);
}

// A count of placed components, never beyond what the store holds of the type.
int32_t placed(int32_t block_count, int32_t type) {
  return std::clamp(block_count, 0, std::max(GetHzComponentTypeCount(type), 0));
}

const RAFT_ZONE_RECORD* zone_of(int32_t region) {
  if (region < 1 || region > region_count()) return nullptr;
  int32_t z = CIRAFT.region(region).zone;
  // Tested against the table's limit rather than CRAFT.zone_count, because PLASHTORAFT places pit
  // zones at zone_count + I.
  return z >= 1 && z <= kMaxRaftZones ? &CRAFT.zone(z) : nullptr;
}

// A region outline as the queries use it: the host's clean-up, the stored offsets.
struct Outline {
  std::vector<float> x, y, a;
  int32_t n = 0;
  Outline(int32_t K, int32_t mode) : x(kRaftPolyRoom), y(kRaftPolyRoom), a(kRaftPolyRoom) {
    // The buffers keep their full length; only the first n entries are corners.
    RAFTPOLY_TB(K, mode, n, x.data(), y.data(), a.data(), 1, 1, kRaftPolyRoom);
  }
  // Inside or on the outline.
  bool holds(float px, float py) {
    if (n < 1) return false;
    int32_t result = 0;
    CFG_RAFTTEST(n, x.data(), y.data(), px, py, result);
    return result >= 1;
  }
};

}  // namespace

int32_t IRAFTWITHPILE(const int32_t& K) {
  const int32_t piles = std::clamp(qmp::CPILE.count, 0, qmp::kHostMaxPiles);
  if (piles == 0) return 0;
  Outline top(K, 1);
  if (top.n < 1) return 0;
  for (int32_t p = 1; p <= piles; ++p) {
    int32_t result = 0;
    CFG_RAFTTEST(top.n, top.x.data(), top.y.data(), qmp::CPILE.piles[p - 1].x, qmp::CPILE.piles[p - 1].y, result);
    if (result == 1) return 1;
  }
  return 0;
}

void RAFTSIDEFBEAM(const int32_t& K, int32_t* list, float* offsets, int32_t& count, int32_t& status,
                   const int32_t& room) {
  count = 0;
  // Set before the early returns, so an invalid region or an empty result reads as count 0, status
  // 1.
  status = 1;
  if (K < 1 || K > region_count()) return;
  Outline top(K, 1);
  const int32_t beams = placed(CIFBEAM.count, 3), bands = placed(CISLABBAND.count, 5);
  std::vector<int32_t> ids, inodes, jnodes;
  // One index runs through the beams and then the bands: with 4 beams and 2 bands, i = 5 is band 1
  // and is stored as -1.
  for (int32_t i = 1; i <= beams + bands; ++i) {
    int32_t type = i <= beams ? 3 : 5, index = i <= beams ? i : i - beams, rec[5] = {};
    GETENTITYDATA(type, index, rec);
    float xa, ya, xb, yb;
    if (!node_xy(rec[1], xa, ya) || !node_xy(rec[2], xb, yb)) continue;
    // The midpoint test drops a component whose ends both touch the outline while its middle
    // crosses a recess outside it.
    if (!top.holds(xa, ya) || !top.holds(xb, yb) || !top.holds((xa + xb) / 2, (ya + yb) / 2)) continue;
    ids.push_back(i <= beams ? i : -index);
    inodes.push_back(rec[1]);
    jnodes.push_back(rec[2]);
  }
  int32_t n = static_cast<int32_t>(ids.size());
  if (n == 0) return;

  std::vector<int32_t> order(n), reversed(n), starts(n + 1), picked;
  int32_t ordered = 0, chains = 0, done = 0;
  CFG_SIDEBEAMGEOM(n, inodes.data(), jnodes.data(), order.data(), reversed.data(), ordered, chains, starts.data(),
                   n + 1, done);
  if (done != 1 || chains < 1) return;
  // order holds positions from 1 in ids. picked keeps the same position from 0, in step with list,
  // so the nodes of list[k] can be found again below.
  for (int32_t k = 0; k < std::min(ordered, n) && count < room; ++k) {
    if (order[k] < 1 || order[k] > n) continue;
    picked.push_back(order[k] - 1);
    list[count++] = ids[order[k] - 1];
  }

  // Ids are never 0, so two of the same sign multiply to at least 1 and a beam with a band goes
  // negative (3 and -2 give -6). The 64-bit product cannot overflow. On this return the offsets
  // have not been written.
  for (int32_t k = 1; k < count; ++k)
    if (static_cast<int64_t>(list[0]) * list[k] < 1) {
      status = 2;
      return;
    }
  const RAFT_REGION_RECORD& r = CIRAFT.region(K);
  const int32_t edges = std::clamp(r.edge_count, 0, kMaxRegionEdges);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t a = inodes[picked[k]], b = jnodes[picked[k]];
    offsets[k] = 0.0f;
    for (int32_t e = 1; e <= edges; ++e) {
      // A region edge may run against the component's direction, so either node order matches; the
      // first matching edge supplies the offset.
      Int3Rec t;
      GETINT3RECBYFILENO(r.edges[e - 1], t);
      if ((t[0] == a && t[1] == b) || (t[0] == b && t[1] == a)) {
        offsets[k] = static_cast<float>(r.offsets[e - 1][1]);
        break;
      }
    }
    // A component without a matching edge still has 0 here, so it also brings the status to 0.
    if (std::fabs(offsets[k]) <= 0.1f) status = 0;
  }
}

void HAVERAFTNJWG(int32_t* node_table, int32_t* segment_table) {
  const int32_t nodes = node_count(), segments = segment_count();
  // Only the entries for present nodes and segments are cleared; the rest of both tables keeps its
  // old content.
  std::fill(node_table, node_table + nodes, 0);
  std::fill(segment_table, segment_table + segments, 0);
  for (int32_t k = 1; k <= region_count(); ++k) {
    Outline top(k, 1);
    for (int32_t n = 1; n <= nodes; ++n)
      if (top.holds(qmp::CXY_HV_FDT.xy[n - 1][0], qmp::CXY_HV_FDT.xy[n - 1][1])) node_table[n - 1] = k;
  }
  const int32_t beams = placed(CIFBEAM.count, 3);
  for (int32_t i = 1; i <= beams; ++i) {
    int32_t type = 3, index = i, rec[5] = {};
    GETENTITYDATA(type, index, rec);
    for (int32_t j = 1; j <= segments; ++j) {
      if (segment_table[j - 1] != 0) continue;
      Int3Rec t;
      GETINT3RECBYFILENO(j, t);
      // Unlike the edge match in RAFTSIDEFBEAM, the node order and the third word must agree too.
      // The test for 0 keeps an empty segment record from matching a beam record that is still all
      // zeros.
      if (t[0] == rec[1] && t[1] == rec[2] && t[2] == rec[3] && t[0] != 0) segment_table[j - 1] = i;
    }
  }
}

// The table must have been filled for the present segments: the count is taken afresh here, and a
// segment added since then has an entry that HAVERAFTNJWG did not set.
int32_t JHAVEFBEAM(const int32_t& node, const int32_t* segment_table) {
  const int32_t segments = segment_count();
  for (int32_t j = 1; j <= segments; ++j) {
    if (segment_table[j - 1] == 0) continue;
    Int3Rec t;
    GETINT3RECBYFILENO(j, t);
    if (t[0] == node || t[1] == node) return segment_table[j - 1];
  }
  return 0;
}

void RAFTUPELEVATBYNODE(const int32_t& node, float& level) {
  level = 0.0f;
  float x, y;
  if (!node_xy(node, x, y)) return;
  // Regions inside other regions first, so that a node of an inner region gets its own level.
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t k = 1; k <= region_count(); ++k) {
      // Pass 0 takes regions with a negative link, which names a parent; pass 1 takes those with
      // link 0 or a positive one.
      if ((CIRAFT.region(k).link < 0) != (pass == 0)) continue;
      Outline top(k, 1);
      if (!top.holds(x, y)) continue;
      // Thickness is in mm and levels in m: 800 over a bottom at -5.0 gives -4.2. A region without
      // a valid zone leaves 0.0 and still ends the search.
      if (const RAFT_ZONE_RECORD* z = zone_of(k)) level = z->thickness * 0.001f + z->bottom_level;
      return;
    }
}

// R may lie beyond the current region count. This routine neither raises that count nor fills the
// region's edges and offsets.
void PLASHTORAFT(const int32_t& I, const int32_t& R) {
  if (I < 1 || I > std::clamp(CPLASH.count, 0, kMaxPits) || R < 1 || R > kMaxRaftRegions) return;
  // The pit's zone record comes after the model's zones; CRAFT has room for 51.
  const int64_t zone = static_cast<int64_t>(CRAFT.zone_count) + I;
  // With room for 51 zones and 49 in the model, pit 2 gets zone 51 and pit 3 is refused before
  // anything is written.
  if (zone < 1 || zone > kMaxRaftZones) {
    prompt(GBK(" 坑 ") + std::to_string(I) + GBK(" 未转为筏板区域: 筏板分区超过 ") + std::to_string(kMaxRaftZones) +
           GBK(" 个 !\\"));
    return;
  }
  const int32_t* w = CPLASH.pits[I - 1];
  // The region the pit lies in. The new region itself is no candidate: a region made over the
  // pit's own edges holds the pit's point, and would become its own parent.
  int32_t parent = 0;
  const float px = static_cast<float>(w[6]), py = static_cast<float>(w[7]);
  for (int32_t k = 1; k <= region_count() && parent == 0; ++k) {
    if (k == R) continue;
    Outline top(k, 1);
    if (top.holds(px, py)) parent = k;
  }

  RAFT_REGION_RECORD& r = CIRAFT.region(R);
  r.zone = static_cast<int32_t>(zone);
  r.edge_count = 4;
  // The integer word w[5] carries the bits of a float, so they are copied; a numeric conversion
  // would give a different value.
  std::memcpy(&r.slope, &w[5], sizeof r.slope);
  // A negative link names the parent, and 0 means none. The parent's own link is set to R only if
  // it was 0, so an earlier child or the parent's own parent stays recorded.
  r.link = -parent;
  if (parent > 0 && CIRAFT.region(parent).link == 0) CIRAFT.region(parent).link = R;

  RAFT_ZONE_RECORD& z = CRAFT.zone(static_cast<int32_t>(zone));
  z.thickness = static_cast<float>(w[3]);
  z.bottom_level = 0.0f;
  // The pit slab's top lies w[2] mm below the parent's top, and its bottom w[3] mm lower. Parent
  // bottom -5.0, thickness 800, w[2] = 1000 and w[3] = 500 give -5.7.
  if (parent > 0)
    if (const RAFT_ZONE_RECORD* pz = zone_of(parent))
      z.bottom_level = pz->bottom_level + (pz->thickness - static_cast<float>(w[2]) - static_cast<float>(w[3])) * 0.001f;
}

void SUBRAFTSHAPE(const int32_t& K, const int32_t& mode, int32_t& N, float* X, float* Y, float& level,
                  const int32_t& room) {
  N = 0;
  level = 0.0f;
  if (K < 1 || K > region_count() || room < 1) return;
  {
    std::vector<float> a(static_cast<size_t>(room));
    const int32_t outline_mode = mode == 1 ? 1 : 2, post = 1, source = 1;
    RAFTPOLY_TB(K, outline_mode, N, X, Y, a.data(), post, source, room);
  }
  const RAFT_ZONE_RECORD* kz = zone_of(K);
  const float kb = kz ? kz->bottom_level : 0.0f, kt = kz ? kz->thickness : 0.0f;
  const int32_t link = CIRAFT.region(K).link;
  // A link that points outside the table or at K itself counts as no parent, which skips both
  // widening and clipping.
  const int32_t parent = link < 0 && -link <= region_count() && -link != K ? -link : 0;
  const RAFT_ZONE_RECORD* pz = parent ? zone_of(parent) : nullptr;
  const float pb = pz ? pz->bottom_level : 0.0f;

  if (parent > 0 && N > 0) {
    if (mode == 3) {
      // The distance is the height in mm from this bottom up to the parent's, times the slope:
      // levels -5.7 and -5.0 with slope 0.5 give 350.
      CFG_POLYOFFSET(N, X, Y, 0.001f, (1000.0f * pb - 1000.0f * kb) * CIRAFT.region(K).slope);
    }
    // The clip may add corners: it works in scratch arrays with room to spare, and no more than the
    // caller's room comes back.
    Outline bottom(parent, 2);
    const size_t spare = static_cast<size_t>(N) * 2 + static_cast<size_t>(bottom.n) * 2 + 16;
    std::vector<float> cx(X, X + N), cy(Y, Y + N);
    cx.resize(spare);
    cy.resize(spare);
    // Starts count from 1 with one entry past the end, so a single part of N corners is {1, N +
    // 1}; after the clip their difference is the new corner count.
    int32_t parts = 1, starts[2] = {1, N + 1};
    CFG_RAFTSHAPEGEOM(parts, starts, cx.data(), cy.data(), bottom.n, bottom.x.data(), bottom.y.data(), 0);
    N = std::clamp<int32_t>(starts[1] - starts[0], 0, std::min<int32_t>(room, static_cast<int32_t>(spare)));
    std::copy(cx.begin(), cx.begin() + N, X);
    std::copy(cy.begin(), cy.begin() + N, Y);
  }

  level = 1000.0f * kb;
  if (mode == 1) level += kt;
  // The widened outline lies at the parent's bottom; without a parent it keeps the region's top.
  if (mode == 3) level = parent > 0 ? 1000.0f * pb : level + kt;
}

}  // namespace qm
