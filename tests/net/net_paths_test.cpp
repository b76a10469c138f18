// Net paths of the automatic layout: the lines found, made and cut along a straight path between two
// nodes, the lines a bar line crosses nearest its ends by the band layout's and the through-bar
// layout's rules, the start corner and the sweep of a group over a polygon, and the layout state's
// two lists. Expected lines are worked by hand from each case's coordinates.
#include "net/net_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"

namespace {

using namespace qm;

constexpr qmtest::SideLevels kLevels{1200, 600, 1100, 500};

class NetPaths : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
  }
  void TearDown() override {
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }
  // An ordinary beam line with fields of its own, so that pieces can be told to carry them.
  static NETLINE_RECORD& line(int32_t l, int32_t i, int32_t j, int8_t origin = kOriginFoundationBeam) {
    NETLINE_RECORD& r = net_.line(l, i, j, kLevels);
    r.origin = origin;
    r.width = 400;
    r.offset = 50;
    r.support_value = 777;
    return r;
  }
  static std::vector<int32_t> path(int32_t ni, int32_t nj, int32_t& ok, int32_t room = 100) {
    std::vector<int32_t> list(static_cast<size_t>(room), -1);
    int32_t n = -1;
    GET_MEMBNOARR(ni, nj, list.data(), n, room, ok);
    list.resize(static_cast<size_t>(std::max(n, 0)));
    return list;
  }
  static std::pair<int32_t, int32_t> nodes_of(int32_t l) { return {CNETDATA.line(l).node_i, CNETDATA.line(l).node_j}; }
  static int32_t live_lines() {
    int32_t n = 0;
    for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) n += CNETDATA.line(l).kind != kNetLineFree;
    return n;
  }
  static bool same_fields(const NETLINE_RECORD& a, const NETLINE_RECORD& b) {
    return a.kind == b.kind && a.origin == b.origin && a.width == b.width && a.offset == b.offset &&
           a.left_top == b.left_top && a.right_bottom == b.right_bottom && a.support_value == b.support_value;
  }
  static std::vector<int32_t> start_list() {
    return {CLAYREIN.start_lines, CLAYREIN.start_lines + CLAYREIN.start_count};
  }
  static std::vector<int32_t> end_list() { return {CLAYREIN.end_lines, CLAYREIN.end_lines + CLAYREIN.end_count}; }

  static inline qmtest::StepNet net_;
};

TEST_F(NetPaths, TwoJoinedNodesGiveTheirLineAndChangeNothing) {
  net_.node(1, 0, 0).node(2, 6000, 0).node(3, 3000, 0);
  line(1, 2, 1);  // stored against the net's order: found all the same
  int32_t ok = 0;
  EXPECT_EQ(path(1, 2, ok), std::vector<int32_t>{1});
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(CNETDATA.netline_count, 1);
  EXPECT_EQ(nodes_of(1), std::make_pair(2, 1));
}

TEST_F(NetPaths, APathAlongALongerLineCutsItCleanlyWhicheverWayItRuns) {
  // Line 1 from node 1 (0, 0) to node 2 (10000, 0); the path between node 3 (3000, 0) and node 4
  // (7000, 0), or from an end of the line.
  struct Case {
    const char* name;
    int32_t ni, nj;
    std::vector<std::pair<int32_t, int32_t>> pieces;  // every live line afterwards, by number
    int32_t listed;
  } cases[] = {
      {"along its middle", 3, 4, {{1, 3}, {4, 2}, {3, 4}}, 3},
      // Against the line's node order: cut at the path's first point, 1-4 and 3-2 would overlap.
      {"its middle against its order", 4, 3, {{1, 3}, {4, 2}, {3, 4}}, 3},
      {"from its first end", 1, 3, {{3, 2}, {1, 3}}, 2},
      {"to its first end against its order", 3, 1, {{3, 2}, {1, 3}}, 2},
      {"to its last end", 4, 2, {{1, 4}, {4, 2}}, 2},
      {"from its last end against its order", 2, 4, {{1, 4}, {4, 2}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    net_.node(1, 0, 0).node(2, 10000, 0).node(3, 3000, 0).node(4, 7000, 0);
    const NETLINE_RECORD original = line(1, 1, 2);
    int32_t ok = 0;
    const auto listed = path(c.ni, c.nj, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(listed, std::vector<int32_t>{c.listed});
    ASSERT_EQ(CNETDATA.netline_count, static_cast<int32_t>(c.pieces.size()));
    for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
      EXPECT_EQ(nodes_of(l), c.pieces[static_cast<size_t>(l - 1)]) << "line " << l;
      EXPECT_TRUE(same_fields(CNETDATA.line(l), original)) << "line " << l << " keeps the cut line's fields";
    }
  }
}

TEST_F(NetPaths, WithoutALineUnderThePathEachPairOfPointsGetsANewMainSide) {
  struct Case {
    const char* name;
    float x, y;  // a node in use near the path from (0, 0) to (10000, 0)
    std::vector<std::pair<int32_t, int32_t>> made;
  } cases[] = {
      {"29 mm off the path is a path point", 5000, 29, {{1, 3}, {3, 2}}},
      {"31 mm off is not", 5000, 31, {{1, 2}}},
      // 20 mm from the segment, but |1 3| + |3 2| - |1 2| = 40: beyond the path's end.
      {"20 mm past the end is not", 10020, 0, {{1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    net_.node(1, 0, 0).node(2, 10000, 0).node(3, c.x, c.y);
    // Nodes of the net in use; a node out of use near the path is no path point.
    net_.node(4, 2000, 5);
    CNETDATA.used(4) = 0;
    int32_t ok = 0;
    const auto listed = path(1, 2, ok);
    EXPECT_EQ(ok, 1);
    ASSERT_EQ(listed.size(), c.made.size());
    for (size_t k = 0; k < listed.size(); ++k) {
      const NETLINE_RECORD& r = CNETDATA.line(listed[k]);
      EXPECT_EQ(nodes_of(listed[k]), c.made[k]);
      EXPECT_EQ(r.kind, kNetLineMainSide);
      EXPECT_EQ(r.origin, kOriginOutline);
      EXPECT_EQ(r.radius, 0);
      EXPECT_EQ(r.left_top, kNoSlabLevel) << "the other fields are those of a never-used record";
    }
  }
}

TEST_F(NetPaths, AnArcCarryingThePathIsListedOnce) {
  // An arc about (0, 0) of radius 5000 from 0 to 90 degrees, and two nodes on it at 20 and 70
  // degrees: the straight path between them is a chord, and both its points lie on the arc, whose
  // angles hold their mean, 45.
  auto on_arc = [](double degrees) {
    const double a = degrees * 3.14159265358979 / 180.0;
    return std::make_pair(static_cast<float>(5000 * std::cos(a)), static_cast<float>(5000 * std::sin(a)));
  };
  net_.node(1, 0, 0).node(2, 5000, 0).node(3, 0, 5000);
  net_.node(4, on_arc(20).first, on_arc(20).second).node(5, on_arc(70).first, on_arc(70).second);
  net_.arc(1, 2, 3, 1, 5000, 0, 90, kLevels);
  int32_t ok = 0;
  EXPECT_EQ(path(4, 5, ok), std::vector<int32_t>{1});
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(CNETDATA.netline_count, 1);
}

TEST_F(NetPaths, AFullNetIsReportedAndLeavesEveryLineWhole) {
  struct Case {
    const char* name;
    int32_t free_slots;  // at the top of the store
    int32_t ni, nj;
    int32_t ok;
  } cases[] = {
      {"no slot for a new line", 0, 5, 6, 0},
      {"a cut in the middle needs two slots", 1, 3, 4, 0},
      {"two slots are enough", 2, 3, 4, 1},
      {"a cut at an end needs one", 1, 1, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    qmp::TranscriptCapture transcript;
    net_.node(1, 0, 0).node(2, 10000, 0).node(3, 3000, 0).node(4, 7000, 0).node(5, 0, 5000).node(6, 9000, 5000);
    const NETLINE_RECORD original = line(1, 1, 2);
    for (int32_t l = 2; l <= kMaxNetLines - c.free_slots; ++l) line(l, 5, 5);
    for (int32_t l = kMaxNetLines - c.free_slots + 1; l <= kMaxNetLines; ++l) line(l, 5, 5).kind = kNetLineFree;
    CNETDATA.netline_count = kMaxNetLines;
    int32_t ok = -1;
    const auto listed = path(c.ni, c.nj, ok);
    EXPECT_EQ(ok, c.ok);
    if (c.ok == 1) {
      EXPECT_EQ(listed.size(), 1u);
      continue;
    }
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(transcript.contains("网线太多> 5000 !"));
    EXPECT_EQ(nodes_of(1), std::make_pair(1, 2)) << "the line is not cut";
    EXPECT_TRUE(same_fields(CNETDATA.line(1), original));
    EXPECT_EQ(live_lines(), kMaxNetLines - c.free_slots) << "no piece is left behind";
  }
}

TEST_F(NetPaths, AFullListIsReportedBeforeALineIsMade) {
  net_.node(1, 0, 0).node(2, 10000, 0).node(3, 5000, 0);
  int32_t ok = -1;
  const auto listed = path(1, 2, ok, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(listed.size(), 1u);
  EXPECT_EQ(CNETDATA.netline_count, 1) << "the second piece is not made";
}

// A bar line from (0, 0) to (10000, 0) across vertical net lines at the x given.
class BarLineCrossings : public NetPaths {
 protected:
  void vertical(int32_t l, float x, int8_t origin, float low = -1000, float high = 1000) {
    net_.node(2 * l + 10, x, low).node(2 * l + 11, x, high);
    line(l, 2 * l + 10, 2 * l + 11, origin);
  }
};

TEST_F(BarLineCrossings, AnOutlineEdgeWinsOverANearerOrdinaryLine) {
  // In line order: an ordinary line at 1000, outline edges at 2000 and 8000, an ordinary line at 9000.
  vertical(1, 1000, kOriginAxis);
  vertical(2, 2000, kOriginOutline);
  vertical(3, 9000, kOriginAxis);
  vertical(4, 8000, kOriginOutline);
  int32_t l1 = -1, l2 = -1;
  GET_SLABBAND_MEMBNO(0, 0, 10000, 0, l1, l2);
  EXPECT_EQ(l1, 2);
  EXPECT_EQ(l2, 4);
  GET_SYSTEM_NETLINE(0, 0, 10000, 0);
  EXPECT_EQ(start_list(), std::vector<int32_t>{2});
  EXPECT_EQ(end_list(), std::vector<int32_t>{4});
  GET_SYSTEM_NETLINE(0, 0, 10000, 0);
  EXPECT_EQ(start_list(), std::vector<int32_t>{2}) << "no repeats";
}

TEST_F(BarLineCrossings, TheTwoFindersDifferInTheirToleranceAndWhichCrossingsCompete) {
  struct Case {
    const char* name;
    std::vector<std::vector<float>> lines;  // x, origin, low, high
    int32_t band1, band2;                   // GET_SLABBAND_MEMBNO
    std::vector<int32_t> start, end;        // GET_SYSTEM_NETLINE
  } cases[] = {
      // A line ending 5 mm short of the bar line: within the layout's 10 mm, outside the band's 1 mm.
      {"a near miss", {{500, 0, 5, 1000}, {3000, 0, -1000, 1000}}, 2, 2, {1}, {2}},
      // Only the crossings nearer P1 than P2 compete for the band's end 1; all for the layout's.
      {"the nearer to P1 first found nearer P2", {{9000, 0, -1000, 1000}, {8000, 0, -1000, 1000}}, 1, 1, {2}, {1}},
      // The layout's outline edge replaces an ordinary candidate only on its own half.
      {"an outline edge on the far half", {{1000, 0, -1000, 1000}, {9000, 1, -1000, 1000}}, 1, 2, {1}, {2}},
      {"no crossing", {{5000, 0, 50, 1000}}, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    int32_t l = 0;
    for (const auto& v : c.lines) vertical(++l, v[0], static_cast<int8_t>(v[1]), v[2], v[3]);
    int32_t l1 = -1, l2 = -1;
    GET_SLABBAND_MEMBNO(0, 0, 10000, 0, l1, l2);
    EXPECT_EQ(l1, c.band1);
    EXPECT_EQ(l2, c.band2);
    GET_SYSTEM_NETLINE(0, 0, 10000, 0);
    EXPECT_EQ(start_list(), c.start);
    EXPECT_EQ(end_list(), c.end);
  }
}

TEST_F(NetPaths, TheListsKeepALineOnceAndNoMoreThanTheirRoom) {
  for (int32_t l = 1; l <= kPickedNetLineRoom + 5; ++l) ADD_MEMBARR(l, 2);
  ADD_MEMBARR(7, 1);
  ADD_MEMBARR(7, 1);
  EXPECT_EQ(start_list(), std::vector<int32_t>{7});
  EXPECT_EQ(CLAYREIN.end_count, kPickedNetLineRoom);
  EXPECT_EQ(CLAYREIN.end_lines[kPickedNetLineRoom - 1], kPickedNetLineRoom);
}

TEST_F(NetPaths, TheStartCornerFollowsTheBarAngle) {
  struct Case {
    int32_t angle;
    float x, y;
  } cases[] = {
      {0, 0, 0},          // the lowest corner; of two within 2 mm the one further left wins
      {27000, 1, 4001},   // the leftmost; of two within 2 mm the higher stays
      {4500, 6000, 1},    // the lowest intercept y - x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    qmtest::reset_module_and_host();
    float x[5] = {6000, 6000, 1, 0, 0}, y[5] = {1, 4000, 4001, 0, 0};
    GET_STARTNODE_STARTMEMB_ENDMEMB(4, c.angle, 0, x, y);
    ASSERT_GE(CLAYREIN.ref_node, 1);
    EXPECT_EQ(net_node_x(CLAYREIN.ref_node), c.x);
    EXPECT_EQ(net_node_y(CLAYREIN.ref_node), c.y);
    EXPECT_EQ(x[4], x[0]) << "the polygon is closed";
  }
}

TEST_F(NetPaths, TheSweepListsTheLinesAtEachEndOfEveryScanLine) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> polygon;
    std::vector<std::vector<float>> lines;  // x1, y1, x2, y2
    std::vector<int32_t> start, end;
    std::vector<int8_t> origins = {};  // of the first lines; the others are beam lines
  } cases[] = {
      // A rectangle with a line across its middle: every scan line from the left edge to the right.
      {"a rectangle",
       {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}},
       {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {0, 4000, 6000, 4000}, {0, 0, 0, 4000}, {3000, 0, 3000, 4000}},
       {4},
       {2}},
      // An L: the scan lines above its step end at the step's upright.
      {"an L",
       {{0, 0}, {6000, 0}, {6000, 2000}, {3000, 2000}, {3000, 4000}, {0, 4000}},
       {{0, 0, 6000, 0}, {6000, 0, 6000, 2000}, {3000, 2000, 6000, 2000}, {3000, 2000, 3000, 4000},
        {0, 4000, 3000, 4000}, {0, 0, 0, 4000}},
       {6},
       {2, 4}},
      // The left edge is no net line: the scan lines meet a long line whose middle lies outside, which
      // does not compete; the one line left is the nearest to both ends (no bar lies between them).
      {"a line found outside the polygon",
       {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}},
       {{6000, 0, 6000, 4000}, {100, 500, 100, 20000}},
       {1},
       {1}},
      // An outline edge along the left side and beyond it (its middle outside) beside an ordinary line
      // along the side: the outline edge would win, be dropped and leave no start line.
      {"an outline edge longer than the side",
       {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}},
       {{0, -4000, 0, 20000}, {0, 0, 0, 4000}, {6000, 0, 6000, 4000}},
       {2},
       {3},
       {kOriginOutline}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    int32_t node = 0, l = 0;
    for (const auto& v : c.lines) {
      net_.node(node + 1, v[0], v[1]).node(node + 2, v[2], v[3]);
      const size_t k = static_cast<size_t>(l);
      line(++l, node + 1, node + 2, k < c.origins.size() ? c.origins[k] : kOriginFoundationBeam);
      node += 2;
    }
    std::vector<float> x, y;
    for (auto [px, py] : c.polygon) x.push_back(px), y.push_back(py);
    x.push_back(0), y.push_back(0);
    GET_STARTNODE_STARTMEMB_ENDMEMB(static_cast<int32_t>(c.polygon.size()), 0, 1000, x.data(), y.data());
    EXPECT_EQ(start_list(), c.start);
    EXPECT_EQ(end_list(), c.end);
  }
}

TEST_F(NetPaths, ASpacingOfZeroOrBelowEndsTheSweep) {
  net_.node(1, 0, 0).node(2, 0, 4000).node(3, 6000, 0).node(4, 6000, 4000);
  line(1, 1, 2);
  line(2, 3, 4);
  for (int32_t spacing : {0, -200}) {
    float x[5] = {0, 6000, 6000, 0, 0}, y[5] = {0, 0, 4000, 4000, 0};
    GET_STARTNODE_STARTMEMB_ENDMEMB(4, 0, spacing, x, y);
    EXPECT_EQ(CLAYREIN.start_count, 0);
    EXPECT_EQ(CLAYREIN.end_count, 0);
    EXPECT_EQ(net_node_x(CLAYREIN.ref_node), 0.0f);
  }
}

}  // namespace
