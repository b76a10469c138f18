// Nodes and net lines: the node snap and its limit, the line lookups and the fixed node order, the
// block lookup and every merge rule, the arc candidate filter, and the geometry of a net line.
// Expected values are worked by hand from the coordinates set up in each case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/host/transcript.h"

namespace {

using namespace qm;

class NetNodes : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
  }
  // Node n at (x, y), the net's node count raised to it.
  static void node(int32_t n, float x, float y) {
    set_net_node_xy(n, x, y);
    if (CNETDATA.node_count < n) CNETDATA.node_count = n;
  }
  static int32_t line(int32_t i, int32_t j, int8_t origin = kOriginAxis, int16_t width = 0, int16_t kind = 1,
                      int32_t radius = 0) {
    int32_t l = ++CNETDATA.netline_count;
    NETLINE_RECORD& r = CNETDATA.line(l);
    clear_netline_record(r);
    r.kind = kind;
    r.node_i = static_cast<int16_t>(i);
    r.node_j = static_cast<int16_t>(j);
    r.origin = origin;
    r.width = width;
    r.radius = radius;
    return l;
  }
  // A line with its nodes in the fixed order.
  static int32_t ordered_line(int32_t i, int32_t j, int8_t origin = kOriginAxis, int16_t width = 0,
                              int16_t kind = 1, int32_t radius = 0) {
    int32_t swapped = 0;
    GET_NETLINENODENO_I_J(i, j, swapped);
    return line(i, j, origin, width, kind, radius);
  }
  static void block(int32_t b, int32_t region_word, std::initializer_list<std::pair<float, float>> corners) {
    RAFTBLOCK_RECORD& k = CNETDATA.block(b);
    k.corner_count = 0;
    for (auto [x, y] : corners) {
      k.x[k.corner_count] = x;
      k.y[k.corner_count] = y;
      ++k.corner_count;
    }
    k.region_word = region_word;
    if (CNETDATA.block_count < b) CNETDATA.block_count = b;
  }
};

TEST_F(NetNodes, NodeSnapIsStrictlyBelow25InBothDirections) {
  struct Case {
    float dx, dy;
    int32_t want_node, want_new;
  } cases[] = {
      {24.9f, 24.9f, 7, 0}, {-24.9f, -24.9f, 7, 0}, {25.0f, 0.0f, 8, 1},
      {0.0f, 25.0f, 8, 1},  {-25.0f, 10.0f, 8, 1},  {0.0f, 0.0f, 7, 0},
  };
  for (const Case& c : cases) {
    reset_CNETDATA();
    for (int32_t n = 1; n <= 7; ++n) node(n, 1000.0f * n, 1000.0f);
    float x = 7000.0f + c.dx, y = 1000.0f + c.dy;
    int32_t n = -1, is_new = -1;
    ADD_NODENO(x, y, n, is_new);
    EXPECT_EQ(n, c.want_node) << c.dx << "," << c.dy;
    EXPECT_EQ(is_new, c.want_new) << c.dx << "," << c.dy;
    if (c.want_new == 0) {
      EXPECT_EQ(x, 7000.0f);  // moved onto the node
      EXPECT_EQ(y, 1000.0f);
    } else {
      EXPECT_EQ(CNETDATA.node_count, 8);
      EXPECT_EQ(net_node_x(8), 7000.0f + c.dx);
      EXPECT_EQ(net_node_y(8), 1000.0f + c.dy);
      EXPECT_EQ(CNETDATA.used(8), 1);
    }
  }
}

TEST_F(NetNodes, FirstNodeInNumberOrderWinsOverTheNearest) {
  node(1, 9000.0f, 0.0f);
  node(2, 9000.0f, 9000.0f);
  node(3, 0.0f, 0.0f);
  node(4, 20.0f, 0.0f);
  float x = 19.0f, y = 0.0f;
  int32_t n = 0, is_new = 0;
  ADD_NODENO(x, y, n, is_new);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x, 0.0f);
}

TEST_F(NetNodes, AtTheLimitAFreeNodeIsReusedAndAFullStoreRefusesWithNothingWritten) {
  struct Case {
    int32_t free_node;  // 0: none free
    int32_t want;
  } cases[] = {{12, 12}, {6000, 6000}, {0, 0}};
  for (const Case& c : cases) {
    reset_CNETDATA();
    qmp::reset_host_blocks();
    CNETDATA.node_count = kMaxNetNodes;
    for (int32_t n = 1; n <= kMaxNetNodes; ++n) {
      set_net_node_xy(n, 100.0f * n, -500.0f);
      CNETDATA.used(n) = n == c.free_node ? 0 : 1;
    }
    qmp::TranscriptCapture t;
    float x = 50.0f, y = 9000.0f;
    int32_t n = -1, is_new = -1;
    ADD_NODENO(x, y, n, is_new);
    EXPECT_EQ(n, c.want);
    EXPECT_EQ(CNETDATA.node_count, kMaxNetNodes);
    if (c.want) {
      EXPECT_EQ(is_new, 1);
      EXPECT_EQ(net_node_y(c.want), 9000.0f);
      EXPECT_EQ(CNETDATA.used(c.want), 1);
    } else {
      EXPECT_EQ(is_new, 0);
      EXPECT_TRUE(t.contains("节点太多> 6000 !"));
      for (int32_t m = 1; m <= qmp::kHostMaxNodes; ++m) ASSERT_NE(qmp::CXY_HV_FDT.xy[m - 1][1], 9000.0f) << m;
      EXPECT_EQ(x, 50.0f);
    }
  }
}

TEST_F(NetNodes, AtTheLimitANodeALiveLineStillEndsAtIsNotTakenOverWhateverItsFlag) {
  reset_CNETDATA();
  qmp::reset_host_blocks();
  CNETDATA.node_count = kMaxNetNodes;
  for (int32_t n = 1; n <= kMaxNetNodes; ++n) {
    set_net_node_xy(n, 100.0f * n, -500.0f);
    CNETDATA.used(n) = 1;
  }
  // Stale flags on 12, 13 and 20: a live line ends at 12, an arc turns about 13, a freed line ends at 20.
  for (int32_t n : {12, 13, 20}) CNETDATA.used(n) = 0;
  CNETDATA.netline_count = 3;
  CNETDATA.line(1).kind = kNetLineOrdinary;
  CNETDATA.line(1).node_i = 11;
  CNETDATA.line(1).node_j = 12;
  CNETDATA.line(2).kind = kNetLineOrdinary;
  CNETDATA.line(2).node_i = 14;
  CNETDATA.line(2).node_j = 15;
  CNETDATA.line(2).arc_centre = 13;
  CNETDATA.line(3).kind = kNetLineFree;
  CNETDATA.line(3).node_i = 20;
  CNETDATA.line(3).node_j = 21;
  float x = 50.0f, y = 9000.0f;
  int32_t n = -1, is_new = -1;
  ADD_NODENO(x, y, n, is_new);
  EXPECT_EQ(n, 20);
  EXPECT_EQ(net_node_y(12), -500.0f) << "the live line's end stays where it is";
  EXPECT_EQ(net_node_y(13), -500.0f);
}

TEST_F(NetNodes, FixedNodeOrderIsByXOrUpwardForVerticalLines) {
  struct Case {
    float xi, yi, xj, yj;
    int32_t swapped;
  } cases[] = {
      {0, 100, 0, 0, 1},      // vertical: the lower node first
      {0, 0, 0, 100, 0},
      {20, 0, 10, 5000, 1},   // 90.11 degrees is not vertical: by x, although I is the lower node
      {10, 5000, 20, 0, 0},
      {500, 0, 0, 0, 1},      // horizontal
      {0, 0, 500, 300, 0},
      {7, 7, 7, 7, 0},        // equal points stay
  };
  for (const Case& c : cases) {
    node(1, c.xi, c.yi);
    node(2, c.xj, c.yj);
    int32_t i = 1, j = 2, swapped = -1;
    GET_NETLINENODENO_I_J(i, j, swapped);
    EXPECT_EQ(swapped, c.swapped) << c.xi << "," << c.yi << " " << c.xj << "," << c.yj;
    EXPECT_EQ(i, c.swapped ? 2 : 1);
    EXPECT_EQ(j, c.swapped ? 1 : 2);
  }
}

TEST_F(NetNodes, LineLookupsSkipFreeLinesAndTakeTheFirstMatch) {
  line(5, 9, kOriginAxis, 0, kNetLineFree);  // 1: free
  line(9, 5);                                // 2
  line(5, 9);                                // 3
  line(5, 9);                                // 4
  struct Case {
    int32_t i, j, undirected, directed;
  } cases[] = {{5, 9, 2, 3}, {9, 5, 2, 2}, {5, 6, 0, 0}, {1, 2, 0, 0}};
  for (const Case& c : cases) {
    int32_t l = -1;
    ADD_NETLINE(c.i, c.j, l);
    EXPECT_EQ(l, c.undirected) << c.i << "-" << c.j;
    GET_NETLINENO(c.i, c.j, l);
    EXPECT_EQ(l, c.directed) << c.i << "-" << c.j;
  }
  EXPECT_EQ(CNETDATA.netline_count, 4);  // lookups add nothing
}

TEST_F(NetNodes, BlockLookupWithToleranceAndTheInnerRegionPreferred) {
  block(1, 0, {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
  block(2, -3, {{2000, 2000}, {4000, 2000}, {4000, 4000}, {2000, 4000}});
  block(3, -3, {{2000, 2000}, {4000, 2000}, {4000, 4000}, {2000, 4000}});  // same word: block 2 stays
  block(4, 5, {{12000, 0}, {14000, 0}, {14000, 2000}, {12000, 2000}});
  struct Case {
    float x, y;
    int32_t want;
  } cases[] = {
      {3000, 3000, 2},   {8000, 8000, 1},    {-1.9f, 500, 1},   {-2.1f, 500, -1},
      {11000, 500, -1},  {13000, 1000, 4},   {14001.5f, 1000, 4},
  };
  for (const Case& c : cases) {
    int32_t b = 0;
    GET_XY_BLOCKNO(c.x, c.y, b);
    EXPECT_EQ(b, c.want) << c.x << "," << c.y;
  }
}

// The index a pass builds once must answer every point exactly as the plain scan does: on edges and
// corners, just inside and just past the tolerance, inside nested and concave regions, over an empty
// block, a two-corner block and a block with a corner that is not a number.
TEST_F(NetNodes, BlockIndexAnswersAsThePlainScan) {
  const float nan = std::nanf("");
  block(1, 0, {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
  block(2, -3, {{2000, 2000}, {4000, 2000}, {4000, 4000}, {2000, 4000}});
  block(3, -3, {{2000, 2000}, {4000, 2000}, {4000, 4000}, {2000, 4000}});
  block(4, 5, {{12000, 0}, {18000, 0}, {18000, 6000}, {15000, 6000}, {15000, 3000}, {12000, 3000}});  // an L
  block(5, -7, {{3000, 3000}, {3500, 3000}, {3500, 3500}});  // a triangle in the nested region
  block(6, 1, {});                                             // no corners: never inside
  block(7, 2, {{20000, 0}, {22000, 0}});                       // two corners: only its edge counts
  block(8, 0, {});
  block(9, 4, {{10000, 0}, {12000, 0}, {12000, 10000}, {10000, 10000}});  // shares an edge with 1 and 4
  struct Case {
    float x, y;
    int32_t want;  // worked by hand; the sweep below is only compared
  } cases[] = {
      {3000, 3000, 5},       {3600, 3600, 2},        {4000, 3000, 2},   {4001.9f, 3000, 2},
      {8000, 8000, 1},       {-1.9f, 500, 1},        {-2.1f, 500, -1},  {-2.0f, -2.0f, -1},
      {10000, 5000, 1},      {11000, 500, 9},        {12000, 1000, 9},  {16000, 5000, 4},
      {13000, 5000, -1},     {15000, 3000, 4},       {18002.5f, 1000, -1},
      {21000, 1.5f, 7},      {21000, 500, -1},       {22001, 0, 7},     {nan, 500, -1},
      {1e30f, 1e30f, -1},
  };
  const SlabBlockIndex sound;
  for (const Case& c : cases) {
    int32_t b = 0;
    GET_XY_BLOCKNO(c.x, c.y, b);
    EXPECT_EQ(b, c.want) << c.x << "," << c.y;
    EXPECT_EQ(sound.find(c.x, c.y), b) << c.x << "," << c.y;
  }
  // A damaged corner leaves the answer to the host, wherever the point is; the index must not guess.
  block(8, 0, {{30000, 0}, {32000, nan}, {32000, 2000}, {30000, 2000}});
  const SlabBlockIndex index;
  for (const Case& c : cases) {
    int32_t b = 0;
    GET_XY_BLOCKNO(c.x, c.y, b);
    EXPECT_EQ(index.find(c.x, c.y), b) << c.x << "," << c.y;
  }
  // A sweep over the whole plan, with offsets that land on, just inside and just past every edge.
  const float offsets[] = {0.0f, 1.0f, 1.99f, 2.0f, 2.01f, 2.5f, 2.99f, 3.0f, 3.01f};
  int32_t asked = 0;
  for (float gx = -1000; gx <= 33000; gx += 500) {
    for (float gy = -1000; gy <= 11000; gy += 500) {
      for (float o : offsets) {
        for (float s : {-1.0f, 1.0f}) {
          const float x = gx + s * o, y = gy - s * o;
          int32_t b = 0;
          GET_XY_BLOCKNO(x, y, b);
          ASSERT_EQ(index.find(x, y), b) << x << "," << y;
          ++asked;
        }
      }
    }
  }
  EXPECT_GT(asked, 30000);
}

// The merge finds each line to merge among its node's lines; the net it leaves must be the one the
// scan of the whole store leaves, on a mixed net: rows and columns cut into pieces at two-line
// nodes (some runs of three and more), lines of other origins and widths, a main side, a column, a
// bent pair, an arc piece and a straight line stored against the fixed order, free lines between
// live ones and a line stored twice.
TEST_F(NetNodes, MergeByNodeListsLeavesTheNetOfThePlainScan) {
  auto at = [](int32_t i, int32_t j) { return 1 + i + 9 * j; };
  for (int32_t i = 0; i < 9; ++i)
    for (int32_t j = 0; j < 9; ++j) node(at(i, j), 1000.0f * i, 1000.0f * j + (i == 4 && j == 6 ? 60.0f : 0.0f));
  for (int32_t j = 0; j < 9; j += 2) {
    for (int32_t i = 0; i + 1 < 9; ++i) {
      const int8_t origin = j == 4 && i >= 5 ? kOriginWall : kOriginAxis;
      const int16_t width = j == 2 && i == 3 ? 300 : 0;
      ordered_line(at(i, j), at(i + 1, j), origin, width, j == 8 && i < 2 ? kNetLineMainSide : 1);
      if (i == 6 && j == 0) line(at(i, j), at(i + 1, j), kOriginAxis, 0, kNetLineFree);
    }
  }
  for (int32_t i = 0; i < 9; i += 4)
    for (int32_t j = 0; j + 1 < 9; ++j) ordered_line(at(i, j), at(i, j + 1));
  ordered_line(at(2, 0), at(3, 0));  // stored twice
  line(at(8, 1), at(7, 1), kOriginAxis, 0, 1, 30000);  // an arc piece against the fixed order
  ordered_line(at(7, 1), at(6, 1));
  line(at(8, 3), at(7, 3));  // a straight line against the fixed order: not found, not merged
  ordered_line(at(7, 3), at(6, 3));
  qmp::CHVGJBZ.column_count = 1;
  qmp::CHVGJBZ.columns[0].node = at(6, 2);
  const int32_t lines = CNETDATA.netline_count;
  std::vector<NETLINE_RECORD> before(CNETDATA.lines, CNETDATA.lines + lines);
  merge_netlines_by_plain_scan();
  std::vector<NETLINE_RECORD> plain(CNETDATA.lines, CNETDATA.lines + lines);
  std::vector<int32_t> plain_used;
  for (int32_t n = 1; n <= CNETDATA.node_count; ++n) plain_used.push_back(CNETDATA.used(n));
  std::copy(before.begin(), before.end(), CNETDATA.lines);
  MERGE_NETLINE();
  int32_t freed = 0;
  for (int32_t l = 1; l <= lines; ++l) {
    EXPECT_EQ(std::memcmp(&CNETDATA.line(l), &plain[l - 1], sizeof(NETLINE_RECORD)), 0) << "net line " << l;
    freed += plain[l - 1].kind == kNetLineFree && before[l - 1].kind != kNetLineFree;
  }
  for (int32_t n = 1; n <= CNETDATA.node_count; ++n) EXPECT_EQ(CNETDATA.used(n), plain_used[n - 1]) << n;
  EXPECT_GT(freed, 20);  // the case merges a lot
}

// Node 2 at the origin; node 1 and node 3 at 3000 from it in the two directions given.
struct MergeCase {
  const char* what;
  float first_angle, far_angle;  // directions from node 2 to node 1 and to node 3, degrees
  int8_t origin1, origin2;
  int16_t width1, width2;
  int32_t radius2;
  bool column, main_side, third_line;
  bool merged;
  int8_t origin;
  int16_t width;
};

TEST_F(NetNodes, MergeRulesAtTwoLineNodes) {
  const MergeCase cases[] = {
      {"straight axis lines", 180, 0, 0, 0, 0, 0, 0, false, false, false, true, 0, 0},
      {"179.5 degrees", 90, 269.5f, 0, 0, 0, 0, 0, false, false, false, true, 0, 0},
      {"181.5 degrees", 90, 271.5f, 0, 0, 0, 0, 0, false, false, false, true, 0, 0},
      {"178.9 degrees", 90, 268.9f, 0, 0, 0, 0, 0, false, false, false, false, 0, 0},
      {"182 degrees", 90, 272.0f, 0, 0, 0, 0, 0, false, false, false, false, 0, 0},
      {"a column at the node", 180, 0, 0, 0, 0, 0, 0, true, false, false, false, 0, 0},
      {"a main side at the node", 180, 0, 0, 0, 0, 0, 0, false, true, false, false, 0, 0},
      {"three lines at the node", 180, 0, 0, 0, 0, 0, 0, false, false, true, false, 0, 0},
      {"beams of different widths", 180, 0, 2, 2, 400, 500, 0, false, false, false, false, 0, 0},
      {"beams of one width", 180, 0, 2, 2, 400, 400, 0, false, false, false, true, 2, 400},
      {"an arc", 180, 0, 0, 0, 0, 0, 60000, false, false, false, false, 0, 0},
      {"axis then wall", 180, 0, 0, 4, 0, 240, 0, false, false, false, true, 4, 240},
      {"wall then axis", 180, 0, 4, 0, 300, 0, 0, false, false, false, true, 4, 300},
      {"wall and beam", 180, 0, 4, 2, 240, 240, 0, false, false, false, false, 0, 0},
  };
  auto at = [](int32_t n, double deg) {
    const double t = deg * 3.14159265358979 / 180.0;
    node(n, static_cast<float>(3000.0 * std::cos(t)), static_cast<float>(3000.0 * std::sin(t)));
  };
  for (const MergeCase& c : cases) {
    reset_CNETDATA();
    qmp::reset_host_blocks();
    at(1, c.first_angle);
    node(2, 0.0f, 0.0f);
    at(3, c.far_angle);
    at(4, c.first_angle - 90.0);
    int32_t l1 = ordered_line(1, 2, c.origin1, c.width1);
    int32_t l2 = ordered_line(2, 3, c.origin2, c.width2, c.main_side ? kNetLineMainSide : kNetLineOrdinary, c.radius2);
    if (c.third_line) ordered_line(2, 4);
    if (c.column) {
      qmp::CHVGJBZ.column_count = 2;
      qmp::CHVGJBZ.columns[1].node = 2;
    }
    MERGE_NETLINE();
    const NETLINE_RECORD& r1 = CNETDATA.line(l1);
    const NETLINE_RECORD& r2 = CNETDATA.line(l2);
    if (c.merged) {
      int32_t i = 1, j = 3, swapped = 0;
      GET_NETLINENODENO_I_J(i, j, swapped);
      EXPECT_EQ(r1.node_i, i) << c.what;
      EXPECT_EQ(r1.node_j, j) << c.what;
      EXPECT_EQ(r1.origin, c.origin) << c.what;
      EXPECT_EQ(r1.width, c.width) << c.what;
      EXPECT_EQ(r2.kind, kNetLineFree) << c.what;
    } else {
      EXPECT_TRUE(r1.node_i == 2 || r1.node_j == 2) << c.what;
      EXPECT_NE(r2.kind, kNetLineFree) << c.what;
    }
    for (int32_t n = 1; n <= 4; ++n)
      EXPECT_EQ(CNETDATA.used(n), c.main_side && (n == 2 || n == 3) ? 1 : 0) << c.what << " node " << n;
  }
}

TEST_F(NetNodes, MergeRunsOnAlongAChainOfCollinearLines) {
  for (int32_t n = 1; n <= 4; ++n) node(n, 1000.0f * n, 500.0f);
  int32_t a = line(1, 2), b = line(2, 3), c = line(3, 4);
  MERGE_NETLINE();
  EXPECT_EQ(CNETDATA.line(a).node_i, 1);
  EXPECT_EQ(CNETDATA.line(a).node_j, 4);
  EXPECT_EQ(CNETDATA.line(b).kind, kNetLineFree);
  EXPECT_EQ(CNETDATA.line(c).kind, kNetLineFree);
}

TEST_F(NetNodes, ArcCandidatesOutsideTheAngleRangeAreDropped) {
  // Centre (0, 0); points at 10, 50 and 100 degrees; range 30..90 closed, not wrapped.
  auto at = [](float deg, float& x, float& y) {
    x = static_cast<float>(1000.0 * std::cos(deg * 3.14159265358979 / 180.0));
    y = static_cast<float>(1000.0 * std::sin(deg * 3.14159265358979 / 180.0));
  };
  struct Case {
    float p, q;
    int32_t count, want_count;
    float want_p;
  } cases[] = {
      {50, 60, 2, 2, 50}, {10, 60, 2, 1, 60}, {50, 100, 2, 1, 50}, {10, 100, 2, 0, 10},
      {10, 60, 1, 0, 10}, {50, 60, 1, 1, 50}, {30, 90, 2, 2, 30},  {350, 60, 2, 1, 60},
  };
  for (const Case& c : cases) {
    float px, py, qx, qy;
    at(c.p, px, py);
    at(c.q, qx, qy);
    float wx, wy;
    at(c.want_p, wx, wy);
    int32_t count = c.count;
    float xc = 0, yc = 0, a1 = 30, a2 = 90;
    CHECK_CIRXP(xc, yc, a1, a2, px, py, qx, qy, count);
    EXPECT_EQ(count, c.want_count) << c.p << " " << c.q;
    if (count > 0) {
      EXPECT_NEAR(px, wx, 1e-3) << c.p << " " << c.q;
      EXPECT_NEAR(py, wy, 1e-3) << c.p << " " << c.q;
    }
  }
}

TEST_F(NetNodes, LineGeometryStraightArcAndOffset) {
  node(1, 0.0f, 0.0f);
  node(2, 3000.0f, 0.0f);
  node(3, 1000.0f, 1000.0f);  // arc centre
  struct Case {
    int32_t radius;  // tenths
    int32_t offset_switch;
    float x1, y1, x2, y2, r;
  } cases[] = {
      {99, 0, 0, 0, 3000, 0, 0},            // 9.9 mm is straight
      {0, 1, 0, 150, 3000, 150, 0},         // offset 150 to the left of 1 -> 2
      {100, 0, 1010, 1000, 1000, 1010, 10}, // 10 mm is an arc: 0 to 90 degrees about node 3
      {20000, 1, 3150, 1000, 1000, 3150, 2000},
  };
  for (const Case& c : cases) {
    int32_t l = line(1, 2);
    NETLINE_RECORD& r = CNETDATA.line(l);
    r.radius = c.radius;
    r.offset = 150;
    r.arc_centre = 3;
    r.arc_start = 0;
    r.arc_end = 90000;
    CLAYREIN.offset_switch = c.offset_switch;
    float x1 = -1, y1 = -1, x2 = -1, y2 = -1, rr = -1, xc = -7, yc = -7, a1 = -1, a2 = -1;
    GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, rr, xc, yc, a1, a2);
    EXPECT_NEAR(x1, c.x1, 1e-2) << c.radius;
    EXPECT_NEAR(y1, c.y1, 1e-2) << c.radius;
    EXPECT_NEAR(x2, c.x2, 1e-2) << c.radius;
    EXPECT_NEAR(y2, c.y2, 1e-2) << c.radius;
    EXPECT_NEAR(rr, c.r, 1e-3) << c.radius;
    if (c.r == 0) {
      EXPECT_EQ(xc, -7.0f);  // the centre is left alone for a straight line
      EXPECT_EQ(a1, 0.0f);
      EXPECT_EQ(a2, 0.0f);
    } else {
      EXPECT_EQ(xc, 1000.0f);
      EXPECT_EQ(yc, 1000.0f);
      EXPECT_NEAR(a2, 90.0f, 1e-4);
    }
  }
  float v[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t zero = 0;
  GET_NETLINE_REALCOOR(zero, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
  for (float f : v) EXPECT_EQ(f, -1.0f);
}

}  // namespace
