// Forming the net of a new slab: beams, grid segments, walls, slab blocks, then the slab outline.
#include "net/net_forming.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "model/col_wall_marks.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "model/raft_outline.h"
#include "model/walls_on_segments.h"
#include "net/net_index.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/host_blocks.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace {

// Builds the net of a slab in one fixed run: pits become raft regions, beams, grid segments and
// walls add lines or claim existing ones, the lines are merged, and the slab blocks then supply
// the outline. The stages share the global net store, with a NetLookups beside it that finds lines
// by their nodes and nodes by place. A line whose ends move or that is freed is reported to the
// lookups, so later searches see it as it is. The origin of a line decides which source may take
// it over. A full store does not stop the run: it is noted in the shared limits and told at the
// end.
constexpr float T = kOutlineTolerance;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Stored angles are rounded this way,
// while radii are cut by truncate, so the two are not interchangeable.
int32_t nearest(double v) { return static_cast<int32_t>(std::lround(v)); }
int32_t truncate(double v) { return static_cast<int32_t>(v); }
// Values beyond 16 bits stop at the limit instead of wrapping: 40000 is stored as 32767, where a
// plain cast would give -25536.
int16_t word16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// The stores a forming run found too small, named once each in the closing message.
struct Limits {
  bool lines = false, nodes = false, blocks = false, corners = false, segments = false, edge_points = false,
       wall_nodes = false, pits = false;
  bool any() const { return lines || nodes || blocks || corners || segments || edge_points || wall_nodes || pits; }
};
// One set of flags for every stage, raised deep inside them. form_net clears it on entry, so a
// flag raised by a separate call such as GET_DIVIDE_POINT does not reach the next message.
Limits limits;
const ModuleStatePiece kFormingLimitsPiece("forming limits", [] { limits = Limits{}; });

// Gives one message for a whole run, or none when everything fitted. The capacities are written
// out in the texts, so a changed constant needs its text changed too.
void show_limits() {
  if (!limits.any()) return;
  std::string text = GBK("模型超出网格的容量, 只形成了容纳得下的部分:");
  auto add = [&](bool hit, const char* what) {
    if (hit) text += GBK(what);
  };
  add(limits.lines, " 网线 5000;");
  add(limits.nodes, " 节点 6000;");
  add(limits.blocks, " 板块 100;");
  add(limits.corners, " 板块角点 3000;");
  add(limits.segments, " 板边线段 3000;");
  add(limits.edge_points, " 一条板边上的点 3000;");
  add(limits.wall_nodes, " 一道墙上的分点 100;");
  add(limits.pits, " 坑 (区域、节点或轴线表已满);");
  qmp::MessageBoxGbk(text, GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
}

int32_t net_node_count() { return std::clamp(CNETDATA.node_count, 0, kMaxNetNodes); }
// Fails for 0 and for host nodes past the net's capacity, because form_net caps the count. Stages
// use it to skip model items whose ends the net cannot hold.
bool net_node(int32_t n) { return n >= 1 && n <= net_node_count(); }
int32_t line_count() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }

// A cleared line appended after the count; 0 when the store is full.
int32_t append_line() {
  if (CNETDATA.netline_count >= kMaxNetLines) {
    limits.lines = true;
    return 0;
  }
  int32_t l = ++CNETDATA.netline_count;
  // The slot may still hold an earlier line, and callers set only the fields they need, so it is
  // cleared before use.
  clear_netline_record(CNETDATA.line(l));
  return l;
}

// Returns 0 when no node could be given, and notes it for the closing message; callers have to
// test for that. x and y go in by reference, so pass copies where the original values are still
// needed.
int32_t add_node(NetLookups& net, float& x, float& y) {
  int32_t n = 0, is_new = 0;
  net.add_node(x, y, n, is_new);
  if (n == 0) limits.nodes = true;
  return n;
}

// Puts two ends into the order the net stores them in. The swap answer is dropped, so anything
// that depends on the direction has to be worked out before the call.
void order(int32_t& i, int32_t& j) {
  int32_t swapped = 0;
  GET_NETLINENODENO_I_J(i, j, swapped);
}

// ---- step 1: pits ----

// The number of pits made into regions.
int32_t pits_into_regions() {
  const int32_t P = std::clamp(CPLASH.count, 0, kMaxPits);
  if (P == 0) return 0;
  const int32_t R0 = std::clamp(CIRAFT.region_count, 0, kMaxRaftRegions);
  const int32_t G = CJAN.grid_segment_count;
  const int32_t N0 = std::clamp(qmp::CXY_HV_FDT.node_count, 0, qmp::kHostMaxNodes);
  const int32_t A0 = std::clamp(CJAN.grid_line_count, 0, kMaxGridLines);
  const int32_t W0 = std::clamp(CJAN.axis_node_count, 0, kMaxAxisNodeList);
  // Pits that do not fit the region, node or axis tables are left out whole.
  int32_t fit = P;
  fit = std::min(fit, kMaxRaftRegions - R0);
  // Each pit takes four nodes, four axes and sixteen list words, four for each side. With 10 nodes
  // free only 10 / 4 = 2 pits fit, however much room the other tables have.
  fit = std::min(fit, (qmp::kHostMaxNodes - N0) / 4);
  fit = std::min(fit, (kMaxGridLines - A0) / 4);
  fit = std::min(fit, (kMaxAxisNodeList - W0) / 16);
  fit = std::max(fit, 0);
  if (fit < P) limits.pits = true;
  std::vector<float> cx, cy;
  for (int32_t k = 1; k <= fit; ++k) {
    RAFT_REGION_RECORD& r = CIRAFT.region(R0 + k);
    for (int32_t e = 0; e < 4; ++e) {
      // The edges name grid segments that the ADDINT3REC calls below add in the same order. With G
      // = 20, pit 2 gets segments 25 to 28.
      r.edges[e] = G + 4 * (k - 1) + e + 1;
      r.offsets[e][0] = 0;
      r.offsets[e][1] = -CPLASH.pits[k - 1][4];
    }
    float x[5] = {}, y[5] = {};
    int32_t n = 0;
    const int32_t mode = 1;
    PLASHPOLY(k, mode, n, x, y);
    // Each pit puts in exactly four corners, with 0 for any that PLASHPOLY did not give, because
    // the numbering below counts on four per pit.
    for (int32_t i = 0; i < 4; ++i) {
      cx.push_back(i < n ? x[i] : 0.0f);
      cy.push_back(i < n ? y[i] : 0.0f);
    }
  }
  const int32_t corners = 4 * fit;
  for (int32_t i = 1; i <= corners; ++i) {
    qmp::CXY_HV_FDT.xy[N0 + i - 1][0] = cx[i - 1];
    qmp::CXY_HV_FDT.xy[N0 + i - 1][1] = cy[i - 1];
  }
  int32_t w = W0;
  for (int32_t i = 1; i <= corners; ++i) {
    // Every fourth corner closes the ring back to the first of its pit: corner 4 leads to N0 + 1
    // and corner 8 to N0 + 5.
    const int32_t next = (i % 4 == 0) ? N0 + i - 3 : N0 + i + 1;
    // Each side is an axis of its own with four words: the negative axis number, the node count 2
    // and the two nodes. With W0 = 100 the first side fills slots 100 to 103 and its index is 102,
    // which is slot 101 counted from 1.
    CJAN.axis_nodes[w++] = word16(-(A0 + i));
    CJAN.axis_nodes[w++] = 2;
    CJAN.axis_index[A0 + i - 1] = w;  // the position of the word 2
    CJAN.axis_nodes[w++] = word16(N0 + i);
    CJAN.axis_nodes[w++] = word16(next);
    ADDINT3REC({N0 + i, next, A0 + i});
  }
  qmp::CXY_HV_FDT.node_count = N0 + corners;
  CJAN.grid_line_count = A0 + corners;
  // The pit regions stand last in the table, and form_net relies on that when it flags the last
  // blocks as pits.
  CIRAFT.region_count = R0 + fit;
  CJAN.axis_node_count = W0 + 16 * fit;
  return fit;
}

// ---- steps 4 to 7: beams, grid segments, walls ----

void beam_lines() {
  const int32_t beams = std::max(CIFBEAM.count, 0);
  for (int32_t i = 1; i <= beams; ++i) {
    // Type 3 asks for beams, as type 2 does for walls below. Of the answer, word 0 is used as the
    // section, words 1 and 2 as the end nodes and word 4 as the offset.
    int32_t type = 3, index = i, rec[5] = {0, 0, 0, 0, 0};
    GETENTITYDATA(type, index, rec);
    int32_t a = rec[1], b = rec[2];
    if (!net_node(a) || !net_node(b)) continue;
    order(a, b);
    // Beams come first and look for no existing line, so two beams on the same nodes give two
    // lines here.
    const int32_t l = append_line();
    // Each beam needs a new line, so a full store ends the stage; the grid segments go on, because
    // they may still find a line that is there.
    if (l == 0) return;
    int32_t section = rec[0], w1 = 0, w2 = 0, w3 = 0, w4 = 0, w5 = 0, w7 = 0;
    float w6 = 0.0f;
    GETFBEAMDATA(section, w1, w2, w3, w4, w5, w6, w7);
    NETLINE_RECORD& r = CNETDATA.line(l);
    r.kind = kNetLineOrdinary;
    r.node_i = word16(a);
    r.node_j = word16(b);
    r.origin = kOriginFoundationBeam;
    r.width = word16(w1);
    r.beam_value2 = word16(w2);
    r.beam_value3 = word16(w3);
    // w6 is scaled by 1000 before it is added to w2: 600 and -0.25 give 350.
    r.beam_bottom = word16(w2 + nearest(1000.0 * w6));
    r.radius = 0;
    r.offset = word16(rec[4]);
  }
}

// Each grid segment finds the line already joining its nodes or appends one, and in both cases
// writes its arc and axis label there. A beam's line keeps its origin and width and only gains
// these.
void grid_segment_lines(NetLookups& net) {
  const int32_t segments = std::max(CJAN.grid_segment_count, 0);
  for (int32_t i = 1; i <= segments; ++i) {
    Int3Rec t{};
    GETINT3RECBYFILENO(i, t);
    const int32_t a = t[0], b = t[1], g = t[2];
    if (!net_node(a) || !net_node(b) || a == b) continue;
    int32_t centre = 0;
    float R = 0, A1 = 0, A2 = 0;
    // Worked out with the segment's own direction from a to b, before the ends are put in order,
    // so the start angle belongs to a even when the line stores b first.
    GET_AXIS_ARC(g, a, b, centre, R, A1, A2);
    int32_t l = net.line_between(a, b);
    if (l == 0) {
      int32_t p = a, q = b;
      order(p, q);
      l = append_line();
      if (l == 0) continue;  // later segments may still find their line
      NETLINE_RECORD& r = CNETDATA.line(l);
      r.kind = kNetLineOrdinary;
      r.node_i = word16(p);
      r.node_j = word16(q);
      r.origin = kOriginAxis;
      r.radius = 0;
    }
    NETLINE_RECORD& r = CNETDATA.line(l);
    r.arc_centre = word16(centre);
    // Kept in tenths and cut, not rounded: 1234.56 becomes 12345. The angles below are kept in
    // thousandths of a degree and rounded.
    r.radius = truncate(10.0 * R);
    r.arc_start = nearest(1000.0 * A1);
    r.arc_end = nearest(1000.0 * A2);
    if (g >= 1 && g <= kMaxGridLines) std::copy_n(CRAFT.grid_labels[g - 1], 5, r.axis_label);
    // Reported only now that both the ends and the arc centre are set, because lines are looked up
    // by their centre as well, as node_moved does.
    net.line_changed(l);
  }
}

// Declared ahead because wall_lines calls it, while its body stands further down beside the public
// function that shares it.
void wall_division(NetLookups& net, const int32_t& I, const int32_t& J, int32_t& count, int32_t* list,
                   const int32_t* marks);

// A wall claims lines before it adds any. If one line already joins its ends, that line becomes
// the wall's when it came from an axis and is otherwise left as it is. If not, the wall is cut at
// the marked nodes along it, and each piece claims or appends its own line. A beam's line is never
// taken over.
void wall_lines(NetLookups& net, const std::vector<int32_t>& marks) {
  const int32_t walls = std::max(qmp::CHVGJBZ.wall_count, 0);
  for (int32_t i = 1; i <= walls; ++i) {
    int32_t type = 2, index = i, rec[5] = {0, 0, 0, 0, 0};
    GETENTITYDATA(type, index, rec);
    int32_t I = rec[1], J = rec[2];
    if (!net_node(I) || !net_node(J) || I == J) continue;
    order(I, J);
    const int16_t width = word16(truncate(WALL(rec)));
    const int16_t offset = word16(rec[4]);
    int32_t l = net.line_between(I, J);
    if (l != 0) {
      NETLINE_RECORD& r = CNETDATA.line(l);
      if (r.origin == kOriginAxis) {
        r.origin = kOriginWall;
        r.width = width;
        r.offset = offset;
      }
      continue;
    }
    int32_t count = 0, list[kMaxWallDivision] = {};
    wall_division(net, I, J, count, list, marks.data());
    for (int32_t k = 0; k + 1 < count; ++k) {
      const int32_t p = list[k], q = list[k + 1];
      l = net.line_between(p, q);
      if (l == 0) {
        l = append_line();
        if (l == 0) continue;
        NETLINE_RECORD& r = CNETDATA.line(l);
        r.kind = kNetLineOrdinary;
        r.node_i = word16(p);
        r.node_j = word16(q);
        r.origin = kOriginWall;
        r.width = width;
        r.offset = offset;
        r.radius = 0;
      } else if (CNETDATA.line(l).origin != kOriginFoundationBeam) {
        // Here a later wall replaces the width and offset of an earlier one, unlike the undivided
        // case above, where the earlier wall stays.
        NETLINE_RECORD& r = CNETDATA.line(l);
        r.origin = kOriginWall;
        r.width = width;
        r.offset = offset;
      }
    }
  }
}

// ---- step 9: the slab blocks, first pass ----

void first_block_pass(NetLookups& net) {
  // Block k is made from region k, so the two share a number; form_net has already capped this
  // count to the block store.
  const int32_t regions = CNETDATA.block_count;
  std::vector<float> X(kRaftPolyRoom), Y(kRaftPolyRoom), A(kRaftPolyRoom);
  std::vector<int16_t> B(kRaftPolyRoom);
  for (int32_t k = 1; k <= regions; ++k) {
    int32_t n = 0;
    const int32_t mode = 1, post = 0, source = 0, room = kRaftPolyRoom;
    GET_RAFTPOLY_CORNERCOOR(k, mode, n, X.data(), Y.data(), A.data(), B.data(), post, source, room);
    // The work arrays hold more points than a block does, so the rest is cut off and noted rather
    // than written past the block's arrays.
    if (n > kMaxBlockCorners) {
      limits.corners = true;
      n = kMaxBlockCorners;
    }
    const RAFT_REGION_RECORD& region = CIRAFT.region(k);
    RAFTBLOCK_RECORD& blk = CNETDATA.block(k);
    blk.pit_flag = 0;
    blk.zone = region.zone;
    blk.corner_count = n;
    blk.region_word = region.link;
    // The slope is kept in hundredths, and the 0.01 guards against the cut: 0.29 times 100 can
    // come out just under 29 and would be stored as 28. Regions whose link is not negative get a
    // fixed 100.
    blk.slope = region.link < 0 ? truncate(100.0 * region.slope + 0.01) : 100;
    const bool zone_ok = region.zone >= 1 && region.zone <= kMaxRaftZones;
    // A region with a zone number outside the table gets level and thickness 0 instead of reading
    // past the zones.
    blk.bottom_level = zone_ok ? CRAFT.zone(region.zone).bottom_level : 0.0f;
    blk.thickness = zone_ok ? truncate(CRAFT.zone(region.zone).thickness + 0.001) : 0;
    blk.spare = 0;
    for (int32_t j = 0; j < n; ++j) {
      float x = X[j], y = Y[j];
      const int32_t node = add_node(net, x, y);
      // form_net clears the flags just before this pass, so from here flag 1 means a block corner.
      // outline_segments cuts the sides only at such nodes, where blocks touch each other.
      if (node != 0) CNETDATA.used(node) = 1;
      // add_node had x and y by reference, so the block keeps what they hold after the call, not
      // the raw corner from X and Y.
      blk.x[j] = x;
      blk.y[j] = y;
      blk.bulge[j] = A[j];
      blk.edge_value[j] = region.link < 0 ? B[j] : 0;
    }
  }
}

// ---- step 11: the slab outline ----

struct Segment {
  // One piece of a block side between two neighbouring points on it. Slope, corner value and bulge
  // are those of the whole side, repeated on each of its pieces.
  float start[2], end[2];
  int16_t slope, corner;
  // A radius with a sign, not a ratio; a size within the tolerance T means a straight side.
  float bulge;
};

// How far from a segment of length L a point can lie for MIDPOINT to find it on the segment: its
// distances to the two ends add up to less than L + t, so it lies in the ellipse about the ends whose
// half minor axis is this; the rest covers the rounding of the sums in float.
float midpoint_reach(float x1, float y1, float x2, float y2, float t) {
  // The reach is far wider than the tolerance: for a length of 8000 and t = 1 the half axis is
  // sqrt(16001) / 2, about 63.2, and with the additions the result is about 64.3.
  const double length = std::hypot(double(x2) - x1, double(y2) - y1);
  return static_cast<float>(std::sqrt(t * (2.0 * length + t)) / 2.0 + 1.0 + 1e-5 * length);
}

// The nodes that may lie within REACH of the segment, in number order.
void nodes_near(NetLookups& net, float x1, float y1, float x2, float y2, float reach, std::vector<int32_t>& out) {
  net.nodes_in_box(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                   std::max(y1, y2) + reach, out);
}

// Cuts each block side at the corner nodes lying on it. The side's start, the nodes found and its
// end are gathered, sorted by distance from the start, and each neighbouring pair becomes a
// segment. Nodes arrive in number order, so without the sort the pieces would run back and forth.
// A full list ends the walk with the segments gathered so far.
std::vector<Segment> outline_segments(NetLookups& net) {
  std::vector<Segment> segs;
  std::vector<float> px, py;
  std::vector<int32_t> near;
  const int32_t nodes = net_node_count();
  for (int32_t k = 1; k <= CNETDATA.block_count; ++k) {
    const RAFTBLOCK_RECORD& blk = CNETDATA.block(k);
    const int32_t n = std::clamp(blk.corner_count, 0, kMaxBlockCorners);
    for (int32_t j = 0; j < n; ++j) {
      // Side j runs from the corner before it, so side 0 closes the ring: with four corners the
      // sides are 3-0, 0-1, 1-2 and 2-3. The side's bulge and edge value are read at its start, p.
      const int32_t p = j == 0 ? n - 1 : j - 1;
      px.assign(1, blk.x[p]);
      py.assign(1, blk.y[p]);
      nodes_near(net, blk.x[p], blk.y[p], blk.x[j], blk.y[j], midpoint_reach(blk.x[p], blk.y[p], blk.x[j], blk.y[j], T),
                 near);
      for (int32_t m : near) {
        if (m > nodes || CNETDATA.used(m) != 1) continue;
        int32_t flag = 0;
        const float mx = net_node_x(m), my = net_node_y(m);
        MIDPOINT(mx, my, blk.x[p], blk.y[p], blk.x[j], blk.y[j], T, flag);
        // The side's two ends are put in separately, so only answer 3 adds a point here;
        // slab_side_overlap accepts every answer but 0.
        if (flag != 3) continue;
        // One place is kept free for the side's end, which is added after the loop.
        if (static_cast<int32_t>(px.size()) >= kMaxEdgePoints - 1) {
          limits.edge_points = true;
          break;
        }
        px.push_back(mx);
        py.push_back(my);
      }
      px.push_back(blk.x[j]);
      py.push_back(blk.y[j]);
      const int32_t count = static_cast<int32_t>(px.size());
      TAXIS_NODE(px.data(), py.data(), count);
      for (int32_t i = 0; i + 1 < count; ++i) {
        if (static_cast<int32_t>(segs.size()) >= kMaxOutlineSegments) {
          limits.segments = true;
          return segs;
        }
        Segment s{{px[i], py[i]}, {px[i + 1], py[i + 1]}, word16(blk.slope), word16(blk.edge_value[p]),
                  blk.bulge[p]};
        segs.push_back(s);
      }
    }
  }
  return segs;
}

// Makes each segment a main side of the net. An axis or outline line already found between its
// nodes is promoted and keeps its other data. When the line found belongs to a beam or a wall, it
// stays as it is and a separate outline line is appended.
void outline_lines(NetLookups& net, const std::vector<Segment>& segs) {
  for (const Segment& s : segs) {
    float xa = s.start[0], ya = s.start[1], xb = s.end[0], yb = s.end[1];
    int32_t a = add_node(net, xa, ya), b = add_node(net, xb, yb);
    // A segment shorter than the snap has both ends on one node: it would be a line of no length.
    if (a == 0 || b == 0 || a == b) continue;
    int32_t l = net.line_between(a, b);
    if (l != 0 && (CNETDATA.line(l).origin == kOriginAxis || CNETDATA.line(l).origin == kOriginOutline)) {
      CNETDATA.line(l).origin = kOriginOutline;
      CNETDATA.line(l).kind = kNetLineMainSide;
      continue;
    }
    int32_t centre = 0;
    float a1 = 0.0f, a2 = 0.0f;
    // A bulge of either sign makes an arc here, and its centre becomes a node of the net so that
    // the line can name it.
    if (std::fabs(s.bulge) > T) {
      float xc = 0, yc = 0;
      GET_ARC_XYC_DEGSE(xa, ya, xb, yb, s.bulge, xc, yc, a1, a2);
      centre = add_node(net, xc, yc);
    }
    // Ordered only after the arc is worked out, because the signed bulge belongs to the segment's
    // own direction from start to end.
    order(a, b);
    l = append_line();
    if (l == 0) continue;
    NETLINE_RECORD& r = CNETDATA.line(l);
    r.kind = kNetLineMainSide;
    r.node_i = word16(a);
    r.node_j = word16(b);
    r.origin = kOriginOutline;
    r.radius = truncate(10.0 * std::fabs(s.bulge));
    r.outline_slope = s.slope;
    r.outline_corner = s.corner;
    r.arc_centre = word16(centre);
    r.arc_start = nearest(1000.0 * a1);
    r.arc_end = nearest(1000.0 * a2);
  }
}

// Asks for the corners again, with post 1 instead of 0, and replaces only the count and
// coordinates; the other block values stay from the first pass. It runs after the outline lines
// are made, since those rest on the first corners.
void second_block_pass() {
  std::vector<float> X(kRaftPolyRoom), Y(kRaftPolyRoom), A(kRaftPolyRoom);
  std::vector<int16_t> B(kRaftPolyRoom);
  for (int32_t k = 1; k <= CNETDATA.block_count; ++k) {
    int32_t n = 0;
    const int32_t mode = 1, post = 1, source = 0, room = kRaftPolyRoom;
    GET_RAFTPOLY_CORNERCOOR(k, mode, n, X.data(), Y.data(), A.data(), B.data(), post, source, room);
    if (n > kMaxBlockCorners) {
      limits.corners = true;
      n = kMaxBlockCorners;
    }
    RAFTBLOCK_RECORD& blk = CNETDATA.block(k);
    blk.corner_count = n;
    std::copy_n(X.begin(), n, blk.x);
    std::copy_n(Y.begin(), n, blk.y);
  }
}

// The only lines that merging may join. An arc is told by its centre node, so arcs and lines of
// other origins are passed over.
bool straight_outline(const NETLINE_RECORD& r) {
  return r.kind != kNetLineFree && r.origin == kOriginOutline && r.arc_centre == 0;
}

// The single other straight outline line at node n, or 0 when there are none or several.
int32_t single_outline_neighbour(NetLookups& net, int32_t l, int32_t n, int32_t& far, std::vector<int32_t>& at) {
  int32_t found = 0, count = 0;
  net.lines_at(n, at);
  for (int32_t m : at) {
    if (m == l) continue;
    const NETLINE_RECORD& r = CNETDATA.line(m);
    if (!straight_outline(r) || (r.node_i != n && r.node_j != n)) continue;
    // A second neighbour makes the node a junction of the outline, which has to stay a line end.
    if (++count > 1) return 0;
    found = m;
    // Set as soon as one neighbour is seen, so it means something only when the result is not 0.
    far = r.node_i == n ? r.node_j : r.node_i;
  }
  return count == 1 ? found : 0;
}

void merge_outline_lines(NetLookups& net) {
  std::vector<int32_t> at;
  auto direction = [](int32_t p, int32_t q) { return host_direction(net_node_x(p), net_node_y(p), net_node_x(q), net_node_y(q)); };
  auto turn = [](float d1, float d2) {
    float d = std::fabs(d1 - d2);
    // Folds the jump at 360: directions 359.995 and 0.003 differ by 359.992, which becomes 0.008.
    // Differences up to 350 stay unfolded, which is harmless because they are compared with 0.01.
    if (d > 350.0f) d = 360.0f - d;
    return d;
  };
  for (int32_t l = 1; l <= line_count(); ++l) {
    NETLINE_RECORD& r = CNETDATA.line(l);
    if (!straight_outline(r)) continue;
    int32_t a = r.node_i, b = r.node_j;
    // Bounds the growth by the number of lines there can be, so the loop ends whatever the records
    // hold.
    for (int32_t guard = 0; guard < kMaxNetLines; ++guard) {
      int32_t c = 0, m = single_outline_neighbour(net, l, b, c, at);
      // With no neighbour c is still 0, so m is tested before c is used as a node. Meeting the
      // line's other end stops the growth, since joining there would leave a line with both ends
      // on one node.
      if (m == 0 || c == a || turn(direction(a, b), direction(b, c)) >= 0.01f) break;
      CNETDATA.line(m).kind = kNetLineFree;
      // Reported at once, because the next search at the new end must not find the freed line
      // again.
      net.line_changed(m);
      b = c;
    }
    for (int32_t guard = 0; guard < kMaxNetLines; ++guard) {
      int32_t c = 0, m = single_outline_neighbour(net, l, a, c, at);
      if (m == 0 || c == b || turn(direction(c, a), direction(a, b)) >= 0.01f) break;
      CNETDATA.line(m).kind = kNetLineFree;
      net.line_changed(m);
      a = c;
    }
    r.node_i = word16(a);
    r.node_j = word16(b);
    net.line_changed(l);
  }
}


}  // namespace

// Gives the arc of axis g between nodes a and b: the radius is the distance from the centre to a,
// and the angles are the directions from the centre to a and to b. Without an arc the radius and
// both angles are 0.
void GET_AXIS_ARC(const int32_t& g, const int32_t& a, const int32_t& b, int32_t& centre, float& radius,
                  float& a1, float& a2) {
  int32_t first = 0, arc = 0;
  arc_data_of(g, model_axis_lists(), first, centre, arc);
  if (arc == 0) {
    radius = a1 = a2 = 0.0f;
    return;
  }
  a1 = host_direction(net_node_x(centre), net_node_y(centre), net_node_x(a), net_node_y(a));
  a2 = host_direction(net_node_x(centre), net_node_y(centre), net_node_x(b), net_node_y(b));
  // Keeps the end angle at or above the start: directions 350 and 10 become 350 and 370, so that
  // their mean falls on the arc.
  if (a2 < a1) a2 += 360.0f;
  const float cx = net_node_x(centre), cy = net_node_y(centre), ax = net_node_x(a), ay = net_node_y(a);
  TWOPOINTDISTANCE(cx, cy, ax, ay, radius);
}

// The wall division by itself, with unindexed lookups made for this call. The list needs room for
// kMaxWallDivision numbers, and marks needs one entry for each net node.
void GET_WALL_DIVIDESEGMENT(const int32_t& I, const int32_t& J, int32_t& count, int32_t* list,
                            const int32_t* marks) {
  NetLookups plain(false);
  wall_division(plain, I, J, count, list, marks);
}

namespace {

void wall_division(NetLookups& net, const int32_t& I, const int32_t& J, int32_t& count, int32_t* list,
                   const int32_t* marks) {
  float xi = net_node_x(I), yi = net_node_y(I), xj = net_node_x(J), yj = net_node_y(J);
  std::vector<float> key{0.0f};
  list[0] = I;
  count = 1;
  const int32_t nodes = net_node_count();
  // The host's distance is of a double rounded to float: a millimetre more takes every node it finds
  // within 10.
  std::vector<int32_t> near;
  nodes_near(net, xi, yi, xj, yj, 11.0f + 1e-5f * std::max({std::fabs(xi), std::fabs(yi), std::fabs(xj), std::fabs(yj)}),
             near);
  for (int32_t m : near) {
    if (m > nodes || !marks[m - 1]) continue;
    float xm = net_node_x(m), ym = net_node_y(m), d = 0.0f;
    CFG_PTSEGDIST2(d, xi, yi, xj, yj, xm, ym);
    if (d > 10.0f) continue;
    const float from_j = CFG_DIST(xm, ym, xj, yj), from_i = CFG_DIST(xm, ym, xi, yi);
    if (from_j <= 10.0f || from_i <= 10.0f) continue;
    // The last place is kept for J.
    if (count >= kMaxWallDivision - 1) {
      limits.wall_nodes = true;
      break;
    }
    list[count++] = m;
    key.push_back(from_i);
  }
  list[count++] = J;
  key.push_back(CFG_DIST(xi, yi, xj, yj));
  if (count > 2) {
    std::vector<float> b(count), c(count);
    SOLVE_RANGE(list, b.data(), c.data(), key.data(), count);
  }
}

}  // namespace

// Sorts the points by distance from the first one, moving X and Y together. This gives the order
// along a side only because the points lie on it and the first is its start. The first point has
// key 0 and a swap needs a strictly smaller key, so it stays in front.
void TAXIS_NODE(float* X, float* Y, const int32_t& n) {
  if (n <= 2) return;
  std::vector<float> key(n);
  for (int32_t i = 0; i < n; ++i) {
    // Scaling before squaring keeps the float keys moderate: 30000 becomes 30 and its square 900.
    // The keys are all made before the first swap, while X[0] is still the start.
    const float dx = 0.001f * X[i] - 0.001f * X[0], dy = 0.001f * Y[i] - 0.001f * Y[0];
    key[i] = dx * dx + dy * dy;
  }
  for (int32_t i = 0; i < n - 1; ++i) {
    int32_t p = i;
    for (int32_t j = i + 1; j < n; ++j)
      if (key[j] < key[p]) p = j;
    if (p != i) {
      std::swap(key[i], key[p]);
      std::swap(X[i], X[p]);
      std::swap(Y[i], Y[p]);
    }
  }
}

namespace {

// A box round a piece of the net or of the outline: the ends of a straight piece, the whole circle of
// an arc. Every crossing the host reports lies within the tolerance of both pieces, so two pieces
// whose boxes, widened past the tolerance, do not meet cannot cross; the extra millimetre covers the
// rounding of the box comparisons in float.
struct Box {
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool always = false;  // a coordinate that is not a finite number: the host decides

  static Box around(float xa, float ya, float xb, float yb, bool arc, float xc, float yc, float r) {
    constexpr float margin = T + 1.0f;
    Box b;
    if (arc) {
      // An arc is boxed as its full circle, whatever part it covers: centre 0 and radius -500 give
      // -500 to 500. The box may be too large, which costs a test, but it does not lose a
      // crossing.
      r = std::fabs(r);
      xa = xc - r;
      xb = xc + r;
      ya = yc - r;
      yb = yc + r;
    }
    if (!(std::isfinite(xa) && std::isfinite(ya) && std::isfinite(xb) && std::isfinite(yb))) {
      b.always = true;
      return b;
    }
    b.x0 = std::min(xa, xb) - margin;
    b.x1 = std::max(xa, xb) + margin;
    b.y0 = std::min(ya, yb) - margin;
    b.y1 = std::max(ya, yb) + margin;
    return b;
  }
  bool meets(const Box& o) const {
    // Boxes that only touch still meet, and a box marked always meets everything, so doubtful
    // cases go on to the exact test.
    return always || o.always || !(o.x1 < x0 || o.x0 > x1 || o.y1 < y0 || o.y0 > y1);
  }
  // Used where an exact test accepts points further off than the built-in margin covers. A
  // widening that is not finite gives a box that meets everything.
  Box widened(float by) const {
    Box b = *this;
    if (!std::isfinite(by)) b.always = true;
    b.x0 -= by;
    b.x1 += by;
    b.y0 -= by;
    b.y1 += by;
    return b;
  }
};

// The net lines' geometry as the loop over an outline segment finds it, kept up to date as lines are
// split and as a node number is taken over for a new point: a line's geometry changes only then.
// With boxes, the lines are also kept in a grid of cells by their boxes, so that a segment meets only
// the lines whose boxes lie near it; a line whose box moved stays listed where it was too, and every
// line a cell gives is held to its present box.
class LineShapes {
 public:
  // Keeps a reference to the lookups, which have to outlive this object. With boxes false nothing
  // is filtered and each line is offered to each segment.
  LineShapes(bool boxes, NetLookups& net) : boxes_(boxes), net_(net) {}
  // Gives shapes to the lines added since the last call; divide_points calls it for each segment
  // because the one before may have appended copies. The first call also lays out the grid, over
  // the lines there are by then.
  void grow_to(int32_t count) {
    if (boxes_ && cells_.empty()) start_grid(count);
    while (static_cast<int32_t>(geo_.size()) < count) {
      geo_.emplace_back();
      box_.emplace_back();
      refresh(static_cast<int32_t>(geo_.size()));
    }
  }
  // Without boxes the shape is worked out at each request instead of being taken from the store.
  // The reference changes with the line's next refresh, so divide_points takes a copy before it
  // splits.
  const NetLineGeometry& geometry(int32_t l) {
    if (!boxes_) refresh(l);
    return geo_[static_cast<size_t>(l - 1)];
  }
  bool may_cross(int32_t l, const Box& seg) const { return !boxes_ || box_[static_cast<size_t>(l - 1)].meets(seg); }
  // Call it after changing a line's ends or arc. A number past the shapes held is ignored, because
  // grow_to makes that shape later from the record as it then stands.
  void refresh(int32_t l) {
    if (l < 1 || l > static_cast<int32_t>(geo_.size())) return;
    NetLineGeometry& g = geo_[static_cast<size_t>(l - 1)];
    g = netline_geometry(l);
    Box& box = box_[static_cast<size_t>(l - 1)];
    box = Box::around(g.x1, g.y1, g.x2, g.y2, g.r >= T, g.xc, g.yc, g.r);
    if (boxes_) list_in_grid(l, box);
  }
  // Node p now stands elsewhere: every line that ends or is centred there has moved; they are given
  // in MOVED.
  void node_moved(int32_t p, std::vector<int32_t>& moved) {
    moved.clear();
    net_.lines_at(p, at_);
    for (int32_t l : at_) {
      // Leaving at the first number too high needs the lookups to give the lines in rising order.
      if (l > static_cast<int32_t>(geo_.size())) break;
      const NETLINE_RECORD& r = CNETDATA.line(l);
      // The record itself is tested again, so only lines that use p at present are refreshed and
      // reported.
      if (r.node_i == p || r.node_j == p || r.arc_centre == p) {
        refresh(l);
        moved.push_back(l);
      }
    }
  }
  // The lines 1..count whose present box meets BOX, in number order (every one without boxes).
  void meeting(const Box& box, int32_t count, std::vector<int32_t>& out) {
    out.clear();
    count = std::min(count, static_cast<int32_t>(geo_.size()));
    if (!boxes_ || box.always) {
      for (int32_t l = 1; l <= count; ++l) out.push_back(l);
      return;
    }
    // Each query has its own number, and a line stamped with it has been dealt with. A line listed
    // in four cells is thus given once, without clearing the stamps between queries.
    ++query_;
    auto take = [&](int32_t l) {
      if (l > count || stamp_[static_cast<size_t>(l)] == query_) return;
      stamp_[static_cast<size_t>(l)] = query_;
      if (box_[static_cast<size_t>(l - 1)].meets(box)) out.push_back(l);
    };
    // Lines without a finite box are in no cell, so they are offered to every query from their own
    // list.
    for (int32_t l : always_) take(l);
    for (int32_t j = row(box.y0); j <= row(box.y1); ++j)
      for (int32_t i = col(box.x0); i <= col(box.x1); ++i)
        for (int32_t l : cells_[static_cast<size_t>(j) * nx_ + i]) take(l);
    // Cells give their lines cell by cell; the sort restores the number order in which callers
    // work through them.
    std::sort(out.begin(), out.end());
  }

 private:
  // Cells over the lines' boxes as they stand when the grid starts, about one line per cell; a box
  // beyond them is listed in the border cells, where a box beyond them also looks.
  void start_grid(int32_t count) {
    bool any = false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int32_t l = 1; l <= count; ++l) {
      if (CNETDATA.line(l).kind == kNetLineFree) continue;
      const NetLineGeometry g = netline_geometry(l);
      const Box b = Box::around(g.x1, g.y1, g.x2, g.y2, g.r >= T, g.xc, g.yc, g.r);
      if (b.always) continue;
      x0 = any ? std::min(x0, b.x0) : b.x0;
      x1 = any ? std::max(x1, b.x1) : b.x1;
      y0 = any ? std::min(y0, b.y0) : b.y0;
      y1 = any ? std::max(y1, b.y1) : b.y1;
      any = true;
    }
    // The square root of the count gives the cells along the longer side, at most 256. With 2500
    // lines over 100000 by 40000, across is 50, the cell 2000 and the grid 50 by 20.
    const int32_t across = std::clamp(static_cast<int32_t>(std::sqrt(std::max(count, 1))), 1, 256);
    x0_ = x0;
    y0_ = y0;
    // The floor of 1 keeps the divisions below valid when there is no line to measure; the grid is
    // then a single cell.
    cell_ = std::max({(double(x1) - x0) / across, (double(y1) - y0) / across, 1.0});
    nx_ = std::max(1, static_cast<int32_t>(std::ceil((double(x1) - x0) / cell_)));
    ny_ = std::max(1, static_cast<int32_t>(std::ceil((double(y1) - y0) / cell_)));
    cells_.assign(static_cast<size_t>(nx_) * ny_, {});
    // Sized for the full line store at once, since lines are appended while the grid is in use.
    stamp_.assign(static_cast<size_t>(kMaxNetLines) + 1, 0);
  }
  int32_t col(double x) const {
    const double f = std::floor((x - x0_) / cell_);
    // Compared as a double before the cast, so a far coordinate lands in a border column instead
    // of overflowing. The negated test also sends a value that is not a number to column 0.
    return !(f > 0.0) ? 0 : f >= nx_ - 1 ? nx_ - 1 : static_cast<int32_t>(f);
  }
  int32_t row(double y) const {
    const double f = std::floor((y - y0_) / cell_);
    return !(f > 0.0) ? 0 : f >= ny_ - 1 ? ny_ - 1 : static_cast<int32_t>(f);
  }
  void list_in_grid(int32_t l, const Box& b) {
    if (b.always) {
      always_.push_back(l);
      return;
    }
    for (int32_t j = row(b.y0); j <= row(b.y1); ++j)
      for (int32_t i = col(b.x0); i <= col(b.x1); ++i) {
        std::vector<int32_t>& cell = cells_[static_cast<size_t>(j) * nx_ + i];
        // Avoids listing a line twice in a row when it is refreshed in place; other repeats are
        // dropped by the stamp in meeting.
        if (cell.empty() || cell.back() != l) cell.push_back(l);
      }
  }

  bool boxes_;
  NetLookups& net_;
  std::vector<NetLineGeometry> geo_;
  std::vector<Box> box_;
  std::vector<std::vector<int32_t>> cells_;
  std::vector<int32_t> always_, at_;
  // Indexed by the line number itself, with slot 0 unused, while geo_ and box_ are indexed by the
  // number less one.
  std::vector<int32_t> stamp_;
  int32_t query_ = 0, nx_ = 0, ny_ = 0;
  double x0_ = 0, y0_ = 0, cell_ = 1.0;
};

// Splits the net lines where the outline segments cross them. At a crossing inside line l a node P
// is found or made, l keeps the part up to P, and a copy appended behind the present lines takes
// the rest. Copies are left out while their own segment is worked on and take part from the next
// one. Every crossing node is flagged as used, even when nothing is split.
void divide_points(const int32_t n, const float* start, const float* end, const float* bulge, NetLookups& net,
                   LineShapes& shapes) {
  std::vector<int32_t> meeting, moved;
  std::set<int32_t> todo;
  for (int32_t s = 0; s < n; ++s) {
    float sx1 = start[2 * s], sy1 = start[2 * s + 1], sx2 = end[2 * s], sy2 = end[2 * s + 1];
    // Only a positive bulge makes the segment an arc here; a negative one is crossed as its chord.
    const bool seg_arc = bulge[s] > T;
    float scx = 0, scy = 0, sa1 = 0, sa2 = 0, sr = bulge[s];
    if (seg_arc) GET_ARC_XYC_DEGSE(sx1, sy1, sx2, sy2, sr, scx, scy, sa1, sa2);
    const Box seg_box = Box::around(sx1, sy1, sx2, sy2, seg_arc, scx, scy, sr);
    const int32_t L0 = line_count();
    shapes.grow_to(L0);
    // The lines are taken in number order; a line a moved node brings near is taken in its turn.
    shapes.meeting(seg_box, L0, meeting);
    todo.clear();
    todo.insert(meeting.begin(), meeting.end());
    int32_t copies = 0;
    while (!todo.empty()) {
      const int32_t l = *todo.begin();
      todo.erase(todo.begin());
      if (CNETDATA.line(l).kind == kNetLineFree) continue;
      // Tested again here because a node moved during this segment may have changed the line's box
      // since it was listed.
      if (!shapes.may_cross(l, seg_box)) continue;
      NetLineGeometry g = shapes.geometry(l);
      const bool line_arc = g.r >= T;
      float x = 0, y = 0, noted = 0;
      int32_t f1 = 0, f2 = 0;
      if (!seg_arc && !line_arc) {
        CFG_SEGINTERSECT(sx1, sy1, sx2, sy2, g.x1, g.y1, g.x2, g.y2, T, x, y, f1, f2);
      } else if (!seg_arc) {
        // The line's arc goes in 0.001 degree short at each end, so 0 to 90 is asked as 0.001 to
        // 89.999 and its own end points fall outside the range.
        float b1 = g.a1 + 0.001f, b2 = g.a2 - 0.001f, px = sx1, py = sy1, qx = sx2, qy = sy2;
        f1 = 0;
        // The crossing comes back in px and py, so copies go in and the segment's own ends stay
        // intact for the next line.
        CFG_SEGPROJECT(g.xc, g.yc, g.r, b1, b2, px, py, qx, qy, T, f1);
        x = px;
        y = py;
        // The calls with an arc give only f1, so f2 is set to the value the splitting test below
        // asks for.
        f2 = 3;
        noted = host_direction(g.xc, g.yc, x, y);
      } else if (!line_arc) {
        float px = g.x1, py = g.y1, qx = g.x2, qy = g.y2;
        f1 = 0;
        CFG_SEGPROJECT(scx, scy, sr, sa1, sa2, px, py, qx, qy, T, f1);
        x = px;
        y = py;
        f2 = 3;
      } else {
        float cx = scx, cy = scy, b1 = g.a1 + 0.001f, b2 = g.a2 - 0.001f;
        f1 = 0;
        CFG_DIVIDEGEOM(cx, cy, sr, sa1, sa2, g.xc, g.yc, g.r, b1, b2, T, f1);
        x = cx;
        y = cy;
        f2 = 3;
        noted = host_direction(g.xc, g.yc, x, y);
      }
      if (!(f1 > 0 && f2 > 0)) continue;
      const int32_t nodes_before = CNETDATA.node_count;
      int32_t P = 0, is_new = 0;
      net.add_node(x, y, P, is_new);
      if (P == 0) limits.nodes = true;
      if (P == 0) continue;
      // With every number taken, a node no line claims in this pass is given to the new point.
      const bool took_over = is_new == 1 && P <= nodes_before;
      // Has to run on each way out once a number was taken over, after any split of l is complete.
      // Moved lines with a higher number are queued, even if they were not near before; lower ones
      // have had their turn and are left.
      auto follow_the_node = [&] {
        if (!took_over) return;
        shapes.node_moved(P, moved);
        for (int32_t m : moved)
          if (m > l && m <= L0 && shapes.may_cross(m, seg_box)) todo.insert(m);
      };
      CNETDATA.used(P) = 1;
      NETLINE_RECORD& r = CNETDATA.line(l);
      // A crossing at an end of the line needs no split, but its node has already been flagged.
      if (f2 != 3 || P == r.node_i || P == r.node_j) {
        follow_the_node();
        continue;
      }
      const int32_t c = L0 + copies + 1;
      if (c > kMaxNetLines) {
        limits.lines = true;
        follow_the_node();
        continue;
      }
      ++copies;
      NETLINE_RECORD& copy = CNETDATA.line(c);
      copy = r;
      r.node_j = word16(P);
      copy.node_i = word16(P);
      if (line_arc) {
        // Both parts share the crossing's direction from the line's own centre: an arc from 0 to
        // 90000 crossed at 30 degrees becomes 0 to 30000 and 30000 to 90000.
        r.arc_end = nearest(1000.0 * noted);
        copy.arc_start = r.arc_end;
      }
      net.line_changed(l);
      shapes.refresh(l);
      follow_the_node();
    }
    // Raised only after the segment is done, so the copies were outside line_count until now; the
    // next grow_to gives them their shapes.
    CNETDATA.netline_count = L0 + copies;
  }
}

// Axis lines lying along an outline segment are freed. A straight line lies along a straight segment
// only when both its ends are on the segment, so within the segment's box widened by the reach of
// MIDPOINT; an arc segment takes every line, since its rule asks no nearness of the line's ends.
void slab_side_overlap(const int32_t n, const float* start, const float* end, const float* bulge, LineShapes& shapes,
                       NetLookups* net) {
  const int32_t count = line_count();
  shapes.grow_to(count);
  std::vector<int32_t> meeting;
  for (int32_t s = 0; s < n; ++s) {
    float sx1 = start[2 * s], sy1 = start[2 * s + 1], sx2 = end[2 * s], sy2 = end[2 * s + 1];
    const float r = bulge[s];
    const bool seg_arc = r > T;
    float scx = 0, scy = 0, a1 = 0, a2 = 0;
    if (seg_arc) GET_ARC_XYC_DEGSE(sx1, sy1, sx2, sy2, r, scx, scy, a1, a2);
    Box reach;
    reach.always = true;
    if (!seg_arc) reach = Box::around(sx1, sy1, sx2, sy2, false, 0, 0, 0).widened(midpoint_reach(sx1, sy1, sx2, sy2, T));
    shapes.meeting(reach, count, meeting);
    for (int32_t l : meeting) {
      NETLINE_RECORD& line = CNETDATA.line(l);
      // Only lines that came purely from an axis may go; beams and walls along the outline keep
      // their lines.
      if (line.kind == kNetLineFree || line.origin != kOriginAxis) continue;
      const NetLineGeometry& g = shapes.geometry(l);
      const bool same_sort = (r > T && g.r >= T) || (r < T && g.r <= T);
      if (!same_sort || std::fabs(r - g.r) > T) continue;
      bool along = false;
      if (seg_arc) {
        const float e1 = host_direction(scx, scy, g.x1, g.y1), e2 = host_direction(scx, scy, g.x2, g.y2);
        // Both ends may overshoot the segment by 0.1 degree: against 30 to 90, a line from 29.95
        // to 60 lies along it and one from 29.8 does not.
        along = e1 - a1 >= -0.1f && e1 - a2 <= 0.1f && e2 - a1 >= -0.1f && e2 - a2 <= 0.1f;
      } else {
        int32_t f1 = 0, f2 = 0;
        MIDPOINT(g.x1, g.y1, sx1, sy1, sx2, sy2, T, f1);
        MIDPOINT(g.x2, g.y2, sx1, sy1, sx2, sy2, T, f2);
        along = f1 != 0 && f2 != 0;
      }
      if (!along) continue;
      // Freed in place, so the other lines keep their numbers; in a forming run outline_lines
      // comes next and supplies the main side here.
      line.kind = kNetLineFree;
      // The separate entry points pass no lookups, since theirs are dropped when the call ends.
      if (net) net->line_changed(l);
    }
  }
}

// The order matters. Lines are split at the outline first, so that a part lying along it can be
// freed without losing the rest. The main sides are then laid along the segments, and only after
// that are the block corners replaced and straight runs joined, because the segments rest on the
// earlier corners.
void slab_outline(NetLookups& net) {
  std::vector<Segment> segs = outline_segments(net);
  const int32_t n = static_cast<int32_t>(segs.size());
  std::vector<float> start(2 * static_cast<size_t>(n)), end(2 * static_cast<size_t>(n)), bulge(n);
  std::vector<int16_t> slope(n), corner(n);
  for (int32_t s = 0; s < n; ++s) {
    start[2 * s] = segs[s].start[0];
    start[2 * s + 1] = segs[s].start[1];
    end[2 * s] = segs[s].end[0];
    end[2 * s + 1] = segs[s].end[1];
    slope[s] = segs[s].slope;
    corner[s] = segs[s].corner;
    bulge[s] = segs[s].bulge;
  }
  // The lines' shapes the splitting keeps up to date serve the overlap test that follows it.
  LineShapes shapes(net.indexed(), net);
  divide_points(n, start.data(), end.data(), bulge.data(), net, shapes);
  slab_side_overlap(n, start.data(), end.data(), bulge.data(), shapes, &net);
  outline_lines(net, segs);
  second_block_pass();
  merge_outline_lines(net);
}

// Runs all stages on an emptied net. Both settings of indexed go through the same stages and
// differ in how lines and nodes are searched and in which merge is called.
void form_net(bool indexed) {
  limits = Limits{};
  // Has to come first: it adds regions, host nodes and grid segments, which the counts below and
  // the grid stage then read.
  const int32_t pits = pits_into_regions();

  // Counts. The net keeps at most 6000 nodes; a larger host model forms on its first 6000.
  const int32_t host_nodes = std::clamp(qmp::CXY_HV_FDT.node_count, 0, qmp::kHostMaxNodes);
  if (host_nodes > kMaxNetNodes) limits.nodes = true;
  CNETDATA.node_count = std::min(host_nodes, kMaxNetNodes);
  const int32_t regions = std::clamp(CIRAFT.region_count, 0, kMaxRaftRegions);
  if (CIRAFT.region_count > kMaxSlabBlocks) limits.blocks = true;
  CNETDATA.block_count = std::min(regions, kMaxSlabBlocks);
  CLAYREIN.offset_switch = 0;

  // Clears the whole store and not just the lines counted, spans included, so nothing of the
  // former net remains behind the new count.
  for (int32_t l = 1; l <= kMaxNetLines; ++l) {
    clear_netline_record(CNETDATA.line(l));
    CNETDATA.span(l) = NETLINE_SPAN_RECORD{0, 0, 0, 0};
  }
  for (int32_t n = 1; n <= kMaxNetNodes; ++n) CNETDATA.used(n) = 0;
  CNETDATA.netline_count = 0;

  NetLookups net(indexed);
  beam_lines();
  grid_segment_lines(net);

  // Taken before any wall is added, so walls are cut at the ends of beam and grid lines; a node
  // that only walls use does not cut another wall.
  std::vector<int32_t> marks(static_cast<size_t>(std::max(net_node_count(), 1)), 0);
  for (int32_t l = 1; l <= line_count(); ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (net_node(r.node_i)) marks[r.node_i - 1] = 1;
    if (net_node(r.node_j)) marks[r.node_j - 1] = 1;
  }
  wall_lines(net, marks);

  if (indexed)
    MERGE_NETLINE();
  else
    merge_netlines_by_plain_scan();
  // Cleared again so that the flags the first block pass sets stand for block corners alone.
  for (int32_t n = 1; n <= kMaxNetNodes; ++n) CNETDATA.used(n) = 0;
  // The merge works on the store without being given these lookups, so they are built anew before
  // the next search.
  net.rebuild();

  first_block_pass(net);
  // The pits are the last blocks: with 12 blocks and 3 pits, blocks 10 to 12 are flagged. It
  // follows the first block pass because that sets every flag to 0.
  for (int32_t k = std::max(CNETDATA.block_count - pits + 1, 1); pits > 0 && k <= CNETDATA.block_count; ++k)
    CNETDATA.block(k).pit_flag = 1;

  slab_outline(net);

  for (int32_t n = 0; n < kMaxNetNodes; ++n) CNETDATA.node_spare[n] = 0;
  show_limits();
}

}  // namespace

// Splits the lines of the net as it stands, with indexed lookups and boxes made for this call.
// Slope and corner take no part: a split line passes its own values to both halves.
void GET_DIVIDE_POINT(const int32_t& n, const float* start, const float* end, const int16_t* /*slope*/,
                      const int16_t* /*corner*/, const float* bulge) {
  NetLookups net(true);
  LineShapes shapes(true, net);
  divide_points(n, start, end, bulge, net, shapes);
}

// The same splitting with each line offered to each segment, without boxes or an index.
void divide_points_by_plain_scan(const int32_t& n, const float* start, const float* end, const float* bulge) {
  NetLookups net(false);
  LineShapes shapes(false, net);
  divide_points(n, start, end, bulge, net, shapes);
}

// Frees the axis lines along the given segments, using the boxes but no index. Lookups held by the
// caller are not told of the freed lines.
void SOLVE_SLABSIDENETLINE_OVERLAP(const int32_t& n, const float* start, const float* end,
                                   const int16_t* /*slope*/, const int16_t* /*corner*/, const float* bulge) {
  NetLookups net(false);
  LineShapes shapes(true, net);
  slab_side_overlap(n, start, end, bulge, shapes, nullptr);
}

// The same test with no boxes, so each line is compared with each segment.
void slab_side_overlap_by_plain_scan(const int32_t& n, const float* start, const float* end, const float* bulge) {
  NetLookups net(false);
  LineShapes shapes(false, net);
  slab_side_overlap(n, start, end, bulge, shapes, nullptr);
}

void FORM_QUILLMAR_USEDATA() { form_net(true); }
void form_net_by_plain_scan() { form_net(false); }

}  // namespace qm
