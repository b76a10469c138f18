// Net paths of the automatic layout: the lines found, made and cut along a straight path between two
// nodes, the lines a bar line crosses nearest its ends by the band layout's and the through-bar
// layout's rules, the start corner and the sweep of a group over a polygon, and the layout state's
// two lists. Expected lines are worked by hand from each case's coordinates.
#include "net/net_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/largest_slab.h"
#include "fixtures/step_net.h"
#include "net/net_index.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_blocks.h"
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

// A net for many paths: a 15 x 15 lattice of 3000 mm bays whose even rows are lines of three bays
// (paths along them cut them) and whose odd rows and columns miss some bays (paths add them), the
// same pair twice, freed lines, nodes 20 mm off the odd rows (path points), 40 mm off (not) and one
// unused 10 mm off, an arc of radius 9000 with nodes on it (paths along its chords take the arc),
// a node whose place is no number. AT_LIMIT fills the line store with lines far away, every
// hundredth slot free, so that paths run out of slots part way.
void path_net(bool at_limit) {
  qmtest::StepNet net;
  auto at = [](int32_t i, int32_t j) { return 1 + i + 15 * j; };
  for (int32_t j = 0; j < 15; ++j)
    for (int32_t i = 0; i < 15; ++i) net.node(at(i, j), 3000.0f * i, 3000.0f * j);
  int32_t l = 0;
  auto line = [&](int32_t a, int32_t b) {
    NETLINE_RECORD& r = net.line(++l, a, b, kLevels);
    r.origin = kOriginFoundationBeam;
    r.width = 400;
    return l;
  };
  for (int32_t j = 0; j < 15; j += 2)
    for (int32_t i = 0; i < 14; i += 3) line(at(i, j), at(std::min(i + 3, 14), j));
  for (int32_t j = 1; j < 15; j += 2)
    for (int32_t i = 0; i < 14; ++i)
      if ((i + j) % 4 != 0) line(at(i, j), at(i + 1, j));
  for (int32_t i = 0; i < 15; ++i)
    for (int32_t j = 0; j < 14; ++j)
      if ((i * 3 + j) % 5 != 0) line(at(i, j), at(i, j + 1));
  line(at(1, 1), at(2, 2));
  line(at(3, 3), at(3, 4));  // the pair of an earlier line again
  CNETDATA.line(line(at(5, 5), at(6, 6))).kind = kNetLineFree;
  int32_t n = 225;
  for (int32_t j = 1; j < 15; j += 2)
    for (int32_t i = 0; i < 14; i += 2) {
      net.node(++n, 3000.0f * i + 1500.0f, 3000.0f * j + 20.0f);
      net.node(++n, 3000.0f * i + 700.0f, 3000.0f * j - 40.0f);
    }
  net.node(++n, 4500.0f, 3010.0f);
  CNETDATA.used(n) = 0;
  const int32_t centre = ++n;
  net.node(centre, 60000.0f, 60000.0f);
  for (double degrees : {0.0, 90.0, 15.0, 40.0, 65.0, 80.0}) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    net.node(++n, static_cast<float>(60000.0 + 9000.0 * std::cos(a)), static_cast<float>(60000.0 + 9000.0 * std::sin(a)));
  }
  net.arc(++l, centre + 1, centre + 2, centre, 9000.0f, 0.0f, 90.0f, kLevels);
  net.node(++n, std::numeric_limits<float>::quiet_NaN(), 100.0f);
  line(at(0, 0), n);
  // A row of 80 nodes 100 apart at y = -5000, every other pair joined, under an arc of radius
  // 1000 m that runs within 8 mm of them: a path along the row lists the arc for every pair not
  // joined, once, in a list longer than a search of it is worth.
  const int32_t row = n + 1;
  for (int32_t k = 0; k < 80; ++k) net.node(++n, 100.0f * static_cast<float>(k), -5000.0f);
  for (int32_t k = 0; k + 1 < 80; k += 2) line(row + k, row + k + 1);
  const double big = 1.0e6, half = std::asin(4000.0 / big) * 180.0 / 3.14159265358979323846;
  const int32_t big_centre = ++n;
  net.node(big_centre, 3950.0f, static_cast<float>(-5000.0 + 4.0 - big));
  for (double degrees : {90.0 - half, 90.0 + half}) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    net.node(++n, static_cast<float>(3950.0 + big * std::cos(a)), static_cast<float>(-5000.0 + 4.0 - big + big * std::sin(a)));
  }
  net.arc(++l, n - 1, n, big_centre, static_cast<float>(big), static_cast<float>(90.0 - half), static_cast<float>(90.0 + half),
          kLevels);
  if (!at_limit) return;
  n += 1;
  net.node(n, -1.0e6f, -1.0e6f).node(n + 1, -1.0e6f + 3000.0f, -1.0e6f);
  while (l < kMaxNetLines) {
    const int32_t f = line(n, n + 1);
    if (f % 100 == 0) CNETDATA.line(f).kind = kNetLineFree;
  }
}

struct PathAsked {
  int32_t ni, nj, room;
};

std::vector<PathAsked> paths_asked() {
  std::vector<PathAsked> asked;
  auto at = [](int32_t i, int32_t j) { return 1 + i + 15 * j; };
  uint32_t seed = 99;
  auto next = [&](uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % m);
  };
  const int32_t steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (int k = 0; k < 600; ++k) {
    const int32_t* d = steps[next(4)];
    const int32_t length = 1 + next(4), i = next(15), j = next(15);
    const int32_t i2 = i + d[0] * length, j2 = j + d[1] * length;
    if (i2 < 0 || i2 >= 15 || j2 < 0 || j2 >= 15) continue;
    const bool reversed = next(2) == 1;
    asked.push_back({reversed ? at(i2, j2) : at(i, j), reversed ? at(i, j) : at(i2, j2), k % 17 == 0 ? 2 : 100});
  }
  // Along the arc's chords, from its ends and between nodes on it; onto the node at no number; a
  // node to itself.
  const int32_t centre = 225 + 2 * 7 * 7 + 2;
  for (auto [a, b] : {std::pair{3, 4}, {4, 5}, {3, 6}, {1, 3}, {6, 2}, {5, 4}}) asked.push_back({centre + a, centre + b, 100});
  asked.push_back({1, centre + 7, 100});
  asked.push_back({centre + 7, 2, 100});
  asked.push_back({17, 17, 100});
  const int32_t row = centre + 8;
  asked.push_back({row, row + 79, 100});
  asked.push_back({row + 79, row, 100});
  asked.push_back({row + 3, row + 70, 40});
  return asked;
}

struct PathAnswer {
  std::vector<int32_t> list;
  int32_t ok;
  bool operator==(const PathAnswer& o) const { return list == o.list && ok == o.ok; }
};

struct NetAndNodes {
  std::unique_ptr<NetDataBlock> net = std::make_unique<NetDataBlock>(CNETDATA);
  std::unique_ptr<qmp::XyHvFdtBlock> nodes = std::make_unique<qmp::XyHvFdtBlock>(qmp::CXY_HV_FDT);
  void put() const {
    CNETDATA = *net;
    qmp::CXY_HV_FDT = *nodes;
  }
  bool operator==(const NetAndNodes& o) const {
    return std::memcmp(net.get(), o.net.get(), sizeof *net) == 0 && std::memcmp(nodes.get(), o.nodes.get(), sizeof *nodes) == 0;
  }
};

TEST_F(NetPaths, PathsThroughTheLookupsAnswerAndChangeTheNetAsThePlainPath) {
  for (bool at_limit : {false, true}) {
    SCOPED_TRACE(at_limit ? "the line store full but for a few slots" : "room for lines");
    qmtest::reset_module_and_host();
    qmp::TranscriptCapture transcript;
    path_net(at_limit);
    const NetAndNodes start;
    const std::vector<PathAsked> asked = paths_asked();
    auto run = [&](NetLookups& lookups) {
      std::vector<PathAnswer> answers;
      for (const PathAsked& a : asked) {
        std::vector<int32_t> list(static_cast<size_t>(a.room), -1);
        int32_t n = -1, ok = -1;
        GET_MEMBNOARR(lookups, a.ni, a.nj, list.data(), n, a.room, ok);
        list.resize(static_cast<size_t>(std::max(n, 0)));
        answers.push_back({list, ok});
      }
      return answers;
    };
    NetLookups plain(false);
    const std::vector<PathAnswer> want = run(plain);
    const NetAndNodes plain_net;
    start.put();
    NetLookups indexed(true);
    const std::vector<PathAnswer> got = run(indexed);
    ASSERT_EQ(got.size(), want.size());
    int32_t refused = 0, long_paths = 0;
    size_t longest = 0;
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_TRUE(got[k] == want[k]) << "path " << k << " from " << asked[k].ni << " to " << asked[k].nj;
      refused += want[k].ok == 0;
      long_paths += want[k].list.size() >= 3;
      longest = std::max(longest, want[k].list.size());
      std::vector<int32_t> sorted = want[k].list;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "path " << k << " names a line twice";
    }
    EXPECT_TRUE(NetAndNodes() == plain_net) << "the nets differ";
    // The case means something only when paths cut, added and took lines, some ran out of room,
    // and at the limit the store ran full.
    int32_t live_before = 0;
    for (int32_t l = 1; l <= start.net->netline_count; ++l) live_before += start.net->line(l).kind != kNetLineFree;
    EXPECT_GT(live_lines(), live_before + 20);
    EXPECT_GT(long_paths, 30);
    EXPECT_GT(longest, 40u) << "the row under the flat arc";
    EXPECT_GT(refused, 5);
    if (at_limit) {
      EXPECT_TRUE(transcript.contains("网线太多> 5000 !"));
    }
  }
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

TEST_F(NetPaths, BarLinesLookedUpInTheLineBoxesFindWhatThePlainScanFinds) {
  // A quarter of the largest slab (a lattice of beam lines, outline edges on the blocks' sides, split
  // lines), with a line whose node is no number and a line ending 0.5 mm and one 1.5 mm short of a
  // bar line along y = 3000 (inside and outside the crossing tolerance).
  qmtest::load_largest_slab(0.25);
  qmp::install_headless_graphics();
  NetDataBlock& net = CNETDATA;
  auto add = [&](float x1, float y1, float x2, float y2) {
    const int32_t a = ++net.node_count, b = ++net.node_count;
    set_net_node_xy(a, x1, y1);
    set_net_node_xy(b, x2, y2);
    NETLINE_RECORD& r = net.line(++net.netline_count);
    clear_netline_record(r);
    r.kind = kNetLineOrdinary;
    r.node_i = static_cast<int16_t>(a);
    r.node_j = static_cast<int16_t>(b);
  };
  add(3100, 3000.5f, 3100, 5000);
  add(3300, 3001.5f, 3300, 5000);
  add(std::numeric_limits<float>::quiet_NaN(), 0, 4000, 4000);
  qmp::CXY_HV_FDT.node_count = net.node_count;
  const BandLineBoxes boxes;
  float extent = 0;
  for (int32_t n = 1; n <= net.node_count; ++n)
    if (std::isfinite(net_node_x(n))) extent = std::max(extent, net_node_x(n));
  uint32_t seed = 12345;
  auto next = [&seed](float range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * range;
  };
  struct Line {
    float x1, y1, x2, y2;
  };
  std::vector<Line> lines = {{0, 3000, 6000, 3000}, {3000, 3000, 3000, 3000}, {-500, 6000, 12000, 6000},
                             {6000, -100, 6000, 12100}, {0, 0, extent, extent}, {6000, 6000, 6000, 6000}};
  for (int k = 0; k < 3000; ++k) {
    const float x = next(extent * 1.1f) - 0.05f * extent, y = next(extent * 1.1f) - 0.05f * extent;
    // Along x, along y, or any way; short and long.
    const float len = k % 2 == 0 ? next(15000.0f) : next(extent);
    const int kind = k % 3;
    const float a = kind == 0 ? 0.0f : kind == 1 ? 1.5707964f : next(6.2831855f);
    lines.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a)});
  }
  int32_t found = 0;
  for (const Line& b : lines) {
    int32_t p1 = -1, p2 = -1, i1 = -1, i2 = -1;
    GET_SLABBAND_MEMBNO(b.x1, b.y1, b.x2, b.y2, p1, p2);
    GET_SLABBAND_MEMBNO(boxes, b.x1, b.y1, b.x2, b.y2, i1, i2);
    ASSERT_EQ(i1, p1) << b.x1 << "," << b.y1 << " to " << b.x2 << "," << b.y2;
    ASSERT_EQ(i2, p2) << b.x1 << "," << b.y1 << " to " << b.x2 << "," << b.y2;
    found += p1 != 0 ? 1 : 0;
  }
  EXPECT_GT(found, 2000) << "most bar lines cross the lattice";
  int32_t l1 = 0, l2 = 0;
  GET_SLABBAND_MEMBNO(boxes, 3050, 3000, 3400, 3000, l1, l2);
  EXPECT_EQ(l1, net.netline_count - 2) << "0.5 mm short is within the tolerance";
  EXPECT_EQ(l2, net.netline_count - 2) << "1.5 mm short is not";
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
