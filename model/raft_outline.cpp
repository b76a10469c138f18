// Raft outline polygons from the regions' grid-segment rings.
#include "model/raft_outline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/model_blocks.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

// Turns a raft region, stored as a ring of grid segments with an offset for each edge, into the
// polygon of its moved outline. The RAFTPOLY entry points lead to region_polygon, which groups
// neighbouring edges into runs, reads edges through GETRAFTCOORD and places corners either by
// moving a node with QXPYN or by the host's intersection. The corners are written straight into
// the caller's arrays, then thinned in place, so the final count is known only at the end. Pits
// take the numbers after the last region and get a plain rectangle instead. Nothing is kept here
// between calls.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

bool node_ok(int32_t n) { return n >= 1 && n <= qmp::kHostMaxNodes; }
// A node number outside the table gives coordinate 0 instead of a read past its ends.
float nx(int32_t n) { return node_ok(n) ? qmp::CXY_HV_FDT.xy[n - 1][0] : 0.0f; }
float ny(int32_t n) { return node_ok(n) ? qmp::CXY_HV_FDT.xy[n - 1][1] : 0.0f; }

// Besides bounding the loops this count sets where pit numbers begin in RAFTPOLY_J, so both must
// use the same clamped value.
int32_t region_count() { return std::clamp(CIRAFT.region_count, 0, kMaxRaftRegions); }


// One edge as the corner rules read it.
struct Edge {
  // The centre is a node number, 0 for a straight edge; grid is the third word of the segment
  // record, equal for edges on one grid line.
  int32_t a = 0, b = 0, grid = 0, centre = 0;
  float xa = 0, ya = 0, xb = 0, yb = 0, offset = 0;
  bool arc() const { return centre != 0; }
};

// The edge number must already lie within the region's edge count: GETRAFTCOORD checks it, but the
// second read of the segment record here does not.
Edge edge_of(int32_t K, int32_t mode, int32_t e, int32_t source) {
  Edge d;
  GETRAFTCOORD(K, mode, e, d.a, d.b, d.xa, d.ya, d.xb, d.yb, d.centre, d.offset, source);
  Int3Rec t{};
  const RAFT_REGION_RECORD& r = CIRAFT.region(K);
  GETINT3RECBYFILENO(r.edges[e - 1], t);
  d.grid = t[2];
  return d;
}

// The straight edge touches the arc edge at the corner node: moving the node by the offset is then
// the corner, where intersecting the two moved edges would be ill-conditioned or miss.
bool tangent_at(const Edge& e, const Edge& p, int32_t corner_node) {
  if (e.arc() == p.arc()) return false;
  const Edge& arc = e.arc() ? e : p;
  const Edge& line = e.arc() ? p : e;
  double phi1 = host_direction(nx(arc.centre), ny(arc.centre), nx(corner_node), ny(corner_node));
  double phi2 = host_direction(line.xa, line.ya, line.xb, line.yb);
  // The cosine is 1 or -1 when the line is square to the radius at the corner: a radius at 0
  // degrees and a line at 90 or 270 both pass. The limit 0.996 allows about 5 degrees either way.
  // Offsets whose sizes differ by less than 5 still go to the intersection.
  double c = std::cos((phi2 - phi1 - 90.0) * kDegree);
  return std::fabs(c) >= 0.996 && std::fabs(std::fabs(e.offset) - std::fabs(p.offset)) >= 5.0;
}

// The meeting of edge 1 and edge 2 for the code; false when the host finds none (the candidates are
// then edge 1's moved ends, which a main corner still takes).
bool meeting(Edge e1, Edge e2, int32_t code, float& x, float& y) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t flag = 0;
  CFG_RAFTCORNERB(e1.xa, e1.ya, e1.xb, e1.yb, e1.centre, e1.offset, e2.xa, e2.ya, e2.xb, e2.yb, e2.centre,
                  e2.offset, x1, y1, x2, y2, code, flag, &qmp::CXY_HV_FDT.xy[0][0]);
  // The units digit of the code picks the candidate: 1 for the end at node a of the first edge, 2
  // for the end at node b.
  if (code % 10 == 1) {
    x = x1;
    y = y1;
  } else {
    x = x2;
    y = y2;
  }
  return flag != 1;
}

// The offset of an edge by the foundation beam on its grid segment: the beam's eccentricity plus half
// its width, on the side of the stored offset; without a beam, |source| on that side.
float beam_edge_offset(const Int3Rec& t, int32_t stored, int32_t source) {
  // Only the sign of the stored offset counts here, and zero counts as positive.
  const float side = stored < 0 ? -1.0f : 1.0f;
  const int32_t beams = std::max(CIFBEAM.count, 0);
  for (int32_t i = 1; i <= beams; ++i) {
    int32_t type = 3, index = i, rec[5] = {0, 0, 0, 0, 0};
    GETENTITYDATA(type, index, rec);
    // The two nodes must match in the same order as well as the grid line; the first beam that
    // matches decides.
    if (rec[1] != t[0] || rec[2] != t[1] || rec[3] != t[2]) continue;
    int32_t section = rec[0], w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0, w7 = 0;
    float w6 = 0.0f;
    GETFBEAMDATA(section, w1, w2, w3, w4, w5, w6, w7);
    // The eccentricity keeps its own sign and only the half width follows the side: eccentricity
    // 50, width 400 and a negative stored offset give 50 - 200 = -150.
    return static_cast<float>(rec[4]) + side * 0.5f * static_cast<float>(w1);
  }
  return side * std::fabs(static_cast<float>(source));
}

// The region's polygon in the caller's arrays (at most room corners); B as 32-bit nodes.
void region_polygon(int32_t K, int32_t mode, int32_t& N, float* X, float* Y, float* A, int32_t* B, int32_t post,
                    int32_t source, int32_t room) {
  N = 0;
  if (K < 1 || K > region_count()) return;
  const RAFT_REGION_RECORD& r = CIRAFT.region(K);
  const int32_t n0 = std::clamp(r.edge_count, 0, kMaxRegionEdges);
  if (n0 == 0) return;
  auto prev = [&](int32_t e) { return e == 1 ? n0 : e - 1; };
  auto next = [&](int32_t e) { return e == n0 ? 1 : e + 1; };
  // Both vectors are indexed by the edge number from 1, so place 0 stays unused.
  std::vector<Int3Rec> seg(static_cast<size_t>(n0) + 1);
  std::vector<int32_t> centre(static_cast<size_t>(n0) + 1);
  for (int32_t e = 1; e <= n0; ++e) {
    GETINT3RECBYFILENO(r.edges[e - 1], seg[e]);
    int32_t c = 0;
    CFG_RAFTCORNERC(seg[e][2], 0, 0, c, CJAN.axis_nodes, CJAN.axis_index);
    centre[e] = c;
  }
  auto offset1 = [&](int32_t e) { return static_cast<float>(r.offsets[e - 1][0]); };
  auto same_line = [&](int32_t e, int32_t f) { return seg[e][2] == seg[f][2]; };

  int32_t s = 1, steps = 0;
  // Backs up to the first edge of the run that holds edge 1, so that a run crossing the end of the
  // list is not split. With five edges where 5 and 1 share line and offset, the start becomes 5.
  // If the walk goes round the whole ring there is no such beginning, and edge 1 serves.
  while (steps < n0 && same_line(s, prev(s)) && std::fabs(offset1(s) - offset1(prev(s))) <= 0.01f) {
    s = prev(s);
    ++steps;
  }
  if (steps >= n0) s = 1;

  // Holds the first edge of each run. An arc edge is never joined to a neighbour, since its
  // corners carry its own radius.
  std::vector<int32_t> runs{s};
  for (int32_t k = 1, e = s; k < n0; ++k) {
    int32_t f = next(e);
    bool joined = same_line(e, f) && centre[e] == 0 && centre[f] == 0 &&
                  std::fabs(offset1(e) - offset1(f)) <= 0.01f;
    if (!joined) runs.push_back(f);
    e = f;
  }

  bool cut = false;
  auto store = [&](float x, float y, float a, int32_t node) {
    // A full array drops the corner but lets the loop go on, so the message after it appears once
    // however many are lost.
    if (N >= room) {
      cut = true;
      return;
    }
    X[N] = x;
    Y[N] = y;
    A[N] = a;
    B[N] = node;
    ++N;
  };

  const int32_t c = static_cast<int32_t>(runs.size());
  for (int32_t k = 0; k < c; ++k) {
    const int32_t E = runs[k], P = prev(E), F = runs[(k + 1) % c];
    Edge e = edge_of(K, mode, E, source), p = edge_of(K, mode, P, source);
    float a = 0.0f;
    // The radius of the moved arc, stored with the corner where the arc begins. It turns negative
    // below when the ring runs the edge from b to a: radius 5000 with offset 200 gives 5200 or
    // -5200. Straight edges carry 0.
    if (e.arc()) a = e.offset + CFG_DIST(e.xa, e.ya, nx(e.centre), ny(e.centre));
    int32_t node, units;
    if (e.b == p.a || e.b == p.b) {
      node = e.b;
      a = -a;
      units = 2;
    } else {
      node = e.a;
      units = 1;
    }
    // The tens digit tells which end of the previous edge lies at the corner, 10 for a and 20 for
    // b. With the previous edge 7 to 8 and this one 8 to 9, the node is 8 and the code 21.
    const int32_t code = (p.a == e.a || p.a == e.b ? 10 : 20) + units;
    float x = 0, y = 0;
    if (tangent_at(e, p, node))
      QXPYN(code, e.xa, e.ya, e.xb, e.yb, e.centre, e.offset, x, y);
    else
      meeting(e, p, code, x, y);
    store(x, y, a, node);

    const int32_t L = prev(F);
    Edge l = edge_of(K, mode, L, source), f = edge_of(K, mode, F, source);
    // Closes the run with its own last edge moved to the corner. The next run stores the corner
    // again from its side: where the two points coincide the later pass drops this one, and where
    // the offset jumps along one line both stay and form the step. Unlike the main corner, it is
    // left out when the host finds no meeting.
    if (l.grid != f.grid || std::fabs(l.offset - f.offset) > 0.1f) {
      int32_t code2, node2;
      if (l.b == f.a || l.b == f.b) {
        code2 = 22;
        node2 = l.b;
      } else {
        code2 = 21;
        node2 = l.a;
      }
      bool met = true;
      if (tangent_at(l, f, node2))
        QXPYN(code2, l.xa, l.ya, l.xb, l.yb, l.centre, l.offset, x, y);
      else
        met = meeting(l, f, code2, x, y);
      if (met) store(x, y, 0.0f, node2);
    }
  }
  if (cut) prompt(GBK(" 筏板区域的边界太复杂, 角点超过 ") + std::to_string(room) + GBK(" 个, 多余的角点未保存 !\\"));

  if (post >= 1 && N > 0) {
    std::vector<float> x2(N), y2(N);
    std::vector<int32_t> b2(N);
    int32_t n2 = 0;
    CFG_RAFTCORNERA(N, X, Y, A, B, n2, x2.data(), y2.data(), b2.data());
    // The result vectors hold N places, so a larger count from the host must not reach the copies.
    n2 = std::clamp(n2, 0, N);
    std::copy(x2.begin(), x2.begin() + n2, X);
    std::copy(y2.begin(), y2.begin() + n2, Y);
    std::copy(b2.begin(), b2.begin() + n2, B);
    N = n2;
  }

  // Repeated corners: the earlier of two that lie together on one node goes. A dropped corner's node
  // reads 0 for the test of the corner before it, as the host's own clean-up leaves it.
  std::vector<char> dropped(static_cast<size_t>(N), 0);
  // The later corner survives because it carries the radius of the edge that starts there. A
  // dropped neighbour can only be met at the wrap from last to first; reading its node as 0 keeps
  // three coinciding corners on node 7 from all vanishing, as the last one stays.
  for (int32_t i = 0; i < N; ++i) {
    const int32_t j = (i + 1) % N;
    const int32_t bj = dropped[j] ? 0 : B[j];
    if (j != i && bj == B[i] && CFG_DIST(X[i], Y[i], X[j], Y[j]) < 5.0f) dropped[i] = 1;
  }
  int32_t kept = 0;
  // Closing the gaps in place works because kept never runs ahead of i.
  for (int32_t i = 0; i < N; ++i) {
    if (dropped[i]) continue;
    X[kept] = X[i];
    Y[kept] = Y[i];
    A[kept] = A[i];
    B[kept] = B[i];
    ++kept;
  }
  N = kept;
}

}  // namespace

// All outputs are zeroed first, so a region or edge out of range reads as a straight edge without
// length or offset. A source of 0 or more takes the stored offset, the second one in mode 2; a
// negative source asks for the beam's edge.
void GETRAFTCOORD(const int32_t& K, const int32_t& mode, const int32_t& e, int32_t& a, int32_t& b, float& xa,
                  float& ya, float& xb, float& yb, int32_t& centre, float& offset, const int32_t& source) {
  a = b = centre = 0;
  xa = ya = xb = yb = offset = 0.0f;
  if (K < 1 || K > kMaxRaftRegions) return;
  const RAFT_REGION_RECORD& r = CIRAFT.region(K);
  if (e < 1 || e > std::clamp(r.edge_count, 0, kMaxRegionEdges)) return;
  Int3Rec t{};
  GETINT3RECBYFILENO(r.edges[e - 1], t);
  CFG_RAFTCORNERC(t[2], 0, 0, centre, CJAN.axis_nodes, CJAN.axis_index);
  const int32_t stored = r.offsets[e - 1][mode == 2 ? 1 : 0];
  if (source >= 0) {
    offset = static_cast<float>(stored);
  } else {
    offset = beam_edge_offset(t, stored, source);
  }
  a = t[0];
  b = t[1];
  xa = nx(a);
  ya = ny(a);
  xb = nx(b);
  yb = ny(b);
}

// Moves one end of the edge by the offset: along the radius for an arc, where a positive offset
// enlarges it, and square to the edge for a line. A line from (0, 0) to (1000, 0) with offset 200
// has its first end moved to (0, 200).
void QXPYN(const int32_t& code, const float& xa, const float& ya, const float& xb, const float& yb,
           const int32_t& centre, const float& offset, float& X, float& Y) {
  const float bx = code % 10 == 1 ? xa : xb, by = code % 10 == 1 ? ya : yb;
  if (centre != 0) {
    const float cx = nx(centre), cy = ny(centre);
    const double r0 = CFG_DIST(xa, ya, cx, cy);
    const double t = host_direction(cx, cy, bx, by) * kDegree;
    X = static_cast<float>(cx + (r0 + offset) * std::cos(t));
    Y = static_cast<float>(cy + (r0 + offset) * std::sin(t));
  } else {
    const double t = (host_direction(xa, ya, xb, yb) + 90.0) * kDegree;
    X = static_cast<float>(bx + offset * std::cos(t));
    Y = static_cast<float>(by + offset * std::sin(t));
  }
}

void PLASHPOLY(const int32_t& I, const int32_t& mode, int32_t& N, float* X, float* Y) {
  N = 0;
  if (I < 1 || I > std::clamp(CPLASH.count, 0, kMaxPits)) return;
  const int32_t* w = CPLASH.pits[I - 1];
  float x0 = static_cast<float>(w[0]), y0 = static_cast<float>(w[1]);
  if (mode != 1) {
    // The margin is added on both sides, hence twice: 1000 by 800 with a margin of 100 becomes
    // 1200 by 1000.
    x0 += 2.0f * static_cast<float>(w[4]);
    y0 += 2.0f * static_cast<float>(w[4]);
  }
  float px = static_cast<float>(w[6]), py = static_cast<float>(w[7]), angle = static_cast<float>(w[8]);
  N = 4;
  CFG_POLYGEOM(px, py, x0, y0, angle, N, X, Y);
  N = std::clamp(N, 0, 4);
}

void RAFTPOLY_J(const int32_t& K, const int32_t& mode, int32_t& N, float* X, float* Y, float* A, int32_t* B,
                const int32_t& post, const int32_t& source, const int32_t& room) {
  N = 0;
  if (K > region_count()) {
    float px[5], py[5];
    int32_t n = 0;
    // With three regions, K = 5 is pit 2. Pit corners have no grid nodes, so B is left untouched
    // on this path.
    PLASHPOLY(K - region_count(), mode, n, px, py);
    n = std::min(n, room);
    for (int32_t i = 0; i < n; ++i) {
      X[i] = px[i];
      Y[i] = py[i];
      A[i] = 0.0f;
    }
    N = n;
    return;
  }
  region_polygon(K, mode, N, X, Y, A, B, post, source, room);
}

void RAFTPOLY_TB(const int32_t& K, const int32_t& mode, int32_t& N, float* X, float* Y, float* A,
                 const int32_t& post, const int32_t& source, const int32_t& room) {
  // The node list is discarded, yet it needs the full room because it is filled alongside X and Y.
  std::vector<int32_t> nodes(std::max(room, 0));
  RAFTPOLY_J(K, mode, N, X, Y, A, nodes.data(), post, source, room);
}

void RAFTPOLY(const int32_t& K, int32_t& N, float* X, float* Y, float* A, const int32_t& post,
              const int32_t& source, const int32_t& room) {
  RAFTPOLY_TB(K, 1, N, X, Y, A, post, source, room);
}

void RAFTPOLY_B(const int32_t& K, int32_t& N, float* X, float* Y, float* A, const int32_t& post,
                const int32_t& source, const int32_t& room) {
  RAFTPOLY_TB(K, 2, N, X, Y, A, post, source, room);
}

void GET_RAFTPOLY_CORNERCOOR(const int32_t& K, const int32_t& mode, int32_t& N, float* X, float* Y, float* A,
                             int16_t* B, const int32_t& post, const int32_t& source, const int32_t& room) {
  std::vector<int32_t> nodes(std::max(room, 0));
  // Goes to the region polygon directly, so a number beyond the regions gives N = 0 here and not a
  // pit.
  region_polygon(K, mode, N, X, Y, A, nodes.data(), post, source, room);
  for (int32_t i = 0; i < N; ++i) B[i] = static_cast<int16_t>(nodes[i]);
}

}  // namespace qm
