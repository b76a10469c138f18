// The elastic-foundation-beam import: the reduced support moment, the unit directions, the outline
// walk and its area, the region and column-bottom converters, the import of a beam-slab foundation
// and of foundation type 3 onto a grid net, and damaged or oversized results refused with the blocks,
// the net and the old "RAFTREIN.CAL" as they were.
#include "net/calc_import_beam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/beam_results.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "model/result_file.h"
#include "net/calc_converters.h"
#include "net/calc_import.h"
#include "net/calc_rein_file.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
namespace fs = std::filesystem;

constexpr const char* kSuccess = "prompt: 计算配筋结果已成功读取!";
constexpr const char* kNotRead = "计算配筋结果没有读入, 原有的计算配筋结果保持不变.";
constexpr const char* kNoIndex = "没有找到数据索引";

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int32_t add_line(int32_t i, int32_t j, int16_t kind = kNetLineOrdinary) {
  const int32_t l = ++CNETDATA.netline_count;
  clear_netline_record(CNETDATA.line(l));
  CNETDATA.line(l).kind = kind;
  CNETDATA.line(l).node_i = static_cast<int16_t>(i);
  CNETDATA.line(l).node_j = static_cast<int16_t>(j);
  return l;
}
int32_t add_node(float x, float y) {
  const int32_t n = ++CNETDATA.node_count;
  set_net_node_xy(n, x, y);
  CNETDATA.used(n) = 1;
  return n;
}

// The example raft's 4 x 4 grid of 6000 mm bays as a net: node (i, j) is 1 + i + 4 j, lines along
// the grid between neighbours.
void grid_net() {
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) add_node(6000.0f * i, 6000.0f * j);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) add_line(1 + i + 4 * j, 2 + i + 4 * j);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) add_line(1 + i + 4 * j, 5 + i + 4 * j);
}

class BeamImport : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    SETEF_DATAFILENAME("", 0);
  }
  void TearDown() override { qmtest::reset_module_and_host(); }

  // Runs "QM_CALCDATA" with the beam method preselected and taken.
  static void import(qmtest::ScriptedAnswers& script) {
    if (fs::exists("RAFTREIN.CAL")) script.answer("msgbox yes");
    script.answer("dialog ok");
    CONVERTCALCRESULTDATA();
  }

  qmtest::ScratchDir dir_;
  qmtest::CurrentDir here_{dir_.path()};
};

TEST(SupportMoment, TheFactorFallsFromOneAtAFifthToAHalfAtOne) {
  // Worked by hand: r = B4 / ((B4 + B5) / 2 + B2).
  struct Case {
    double b2, b4, b5;
    double factor;
  } cases[] = {
      {800.0, 200.0, 200.0, 1.0},         // r = 0.2
      {400.0, 600.0, 600.0, 0.875},       // r = 0.6: 1 - 0.78125 x 0.16
      {0.0, 300.0, 300.0, 0.5},           // r = 1.0
      {0.0, 500.0, 100.0, 0.5},           // r = 5/3
      {1000.0, 100.0, 100.0, 1.0},        // r = 1/11
      {0.0, 0.0, 0.0, 1.0},               // no section: a zero denominator
      {-500.0, 200.0, 200.0, 1.0},        // a denominator below 0
  };
  for (const Case& c : cases)
    EXPECT_NEAR(support_moment_factor(c.b2, c.b4, c.b5), c.factor, 1e-12) << c.b2 << " " << c.b4 << " " << c.b5;
  // 12.34 -> 1234 hundredths, times 0.875 = 1079.75, cut toward zero.
  EXPECT_EQ(stored_support_moment(12.34f, 0.875), 1079);
  EXPECT_EQ(stored_support_moment(-12.34f, 0.875), -1079);
  EXPECT_EQ(stored_support_moment(0.125f, 1.0), 13) << "12.5 hundredths round away from zero";
  EXPECT_EQ(stored_support_moment(-0.125f, 1.0), -13);
  EXPECT_EQ(stored_support_moment(3.0e30f, 1.0), std::numeric_limits<int32_t>::max()) << "saturates";
  EXPECT_EQ(stored_support_moment(-3.0e30f, 0.5), std::numeric_limits<int32_t>::min() / 2);
}

TEST(UnitDirection, CodesGiveTheirAngleOrTheirElementsReducedModulo180) {
  struct Case {
    int32_t code, element_angle;
    float degrees;
  } cases[] = {
      {10000 + 1000, 0, -80.0f},   // l = 1000, lowered to -800
      {10000 + 900, 0, 90.0f},     // 900 is not above 900
      {10000, 0, 0.0f},
      {20000 + 450, 0, 45.0f},
      {7, 900, 90.0f},             // h = 0: element 7's angle
      {7, 2700, 90.0f},            // 270 modulo 180
      {7, -2250, -45.0f},          // the remainder keeps the sign
      {-10000 - 500, 0, -50.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(unit_direction(c.code, c.element_angle), c.degrees) << c.code;
}

class OutlineWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    // A 3000 by 2000 rectangle 1-2-3-4 from (1000, 500), a node 5 beyond 2, and a second rectangle
    // 6-7-8-9 apart from it.
    add_node(1000, 500);
    add_node(4000, 500);
    add_node(4000, 2500);
    add_node(1000, 2500);
    add_node(6000, 500);
    add_node(10000, 0);
    add_node(11000, 0);
    add_node(11000, 1000);
    add_node(10000, 1000);
    for (auto [i, j] : {std::pair{1, 2}, {2, 3}, {4, 3}, {1, 4}, {2, 5}, {6, 7}, {7, 8}, {9, 8}, {6, 9}}) add_line(i, j);
  }
  static std::vector<int32_t> walk(std::vector<int32_t> lines) {
    int32_t n = static_cast<int32_t>(lines.size());
    GET_ROOMSIDENODENO(lines.data(), n);
    lines.resize(static_cast<std::size_t>(n));
    return lines;
  }
};

TEST_F(OutlineWalk, ARectangleIsWalkedCounterClockwiseFromItsLowestLeftmostNode) {
  // Lines 3 (4-3) and 1 (1-2) listed out of order: the start is node 1, whose neighbours 2 (0
  // degrees) and 4 (90 degrees): the walk goes to 2 first.
  EXPECT_EQ(walk({3, 2, 4, 1}), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(walk({4, 3, 2, 5, 1}), (std::vector<int32_t>{1, 2, 3, 4})) << "the dangling line 2-5 drops";
  EXPECT_EQ(walk({1, 2, 1, 3, 4, 2}), (std::vector<int32_t>{1, 2, 3, 4})) << "repeated lines count once";
  // Two loops: the walk stays on the loop of the start (the lower one), and ends when a full scan
  // adds no node.
  EXPECT_EQ(walk({6, 7, 8, 9, 1, 2, 3, 4}), (std::vector<int32_t>{6, 7, 8, 9}));
  EXPECT_EQ(walk({1, 2, 5}), std::vector<int32_t>{}) << "every line has a loose end in the end";
  EXPECT_EQ(walk({}), std::vector<int32_t>{});
}

// The walk by the lines at each node against the plain walk on lists of every kind: drawn from a
// small net of a 5 x 5 lattice with its diagonals, lines whose two ends are one node, three lines at
// a node, lines repeated and numbers that are no line; rings listed against their walking order
// (a pass then adds one node) and a list of two thousand lines.
TEST_F(OutlineWalk, TheWalkByTheLinesAtEachNodeGoesAsThePlainWalk) {
  const int32_t base = CNETDATA.node_count;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) add_node(20000.0f + 1000.0f * i, 1000.0f * j);
  auto at = [&](int i, int j) { return base + 1 + i + 5 * j; };
  std::vector<int32_t> pool;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      if (i + 1 < 5) pool.push_back(add_line(at(i, j), at(i + 1, j)));
      if (j + 1 < 5) pool.push_back(add_line(at(i, j), at(i, j + 1)));
      if (i + 1 < 5 && j + 1 < 5) pool.push_back(add_line(at(i, j), at(i + 1, j + 1)));
    }
  pool.push_back(add_line(at(2, 2), at(2, 2)));
  pool.push_back(add_line(at(0, 0), at(0, 0)));
  uint32_t seed = 31337;
  auto next = [&](uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % m;
  };
  std::vector<std::vector<int32_t>> lists;
  for (int k = 0; k < 3000; ++k) {
    std::vector<int32_t> l;
    const uint32_t size = next(k < 2000 ? 12 : 60);
    for (uint32_t m = 0; m < size; ++m) {
      const uint32_t pick = next(100);
      l.push_back(pick < 3 ? static_cast<int32_t>(next(3)) * 6000 - 1 : pool[next(static_cast<uint32_t>(pool.size()))]);
    }
    lists.push_back(l);
  }
  // The lattice's outer ring, and every ring of the lattice, each listed backwards.
  std::vector<int32_t> ring;
  for (int32_t l : pool) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    const float xi = net_node_x(r.node_i), yi = net_node_y(r.node_i), xj = net_node_x(r.node_j), yj = net_node_y(r.node_j);
    const bool straight = xi == xj || yi == yj;
    const bool outer = straight && r.node_i != r.node_j &&
                       ((yi == 0 && yj == 0) || (yi == 4000 && yj == 4000) || (xi == 20000 && xj == 20000) ||
                        (xi == 24000 && xj == 24000));
    if (outer) ring.push_back(l);
  }
  lists.push_back(ring);
  std::reverse(ring.begin(), ring.end());
  lists.push_back(ring);
  std::vector<int32_t> all(pool.rbegin(), pool.rend());
  lists.push_back(all);
  std::vector<int32_t> many;
  for (int k = 0; k < 2000; ++k) many.push_back(pool[next(static_cast<uint32_t>(pool.size()))]);
  lists.push_back(many);

  int32_t walked = 0, emptied = 0;
  for (std::size_t k = 0; k < lists.size(); ++k) {
    std::vector<int32_t> a = lists[k], b = lists[k];
    a.resize(a.size() + 1);
    b.resize(b.size() + 1);
    int32_t na = static_cast<int32_t>(lists[k].size()), nb = na;
    GET_ROOMSIDENODENO(a.data(), na);
    room_side_nodes_by_plain_scan(b.data(), nb);
    ASSERT_EQ(na, nb) << "list " << k;
    a.resize(static_cast<std::size_t>(na));
    b.resize(static_cast<std::size_t>(nb));
    EXPECT_EQ(a, b) << "list " << k;
    walked += na >= 3;
    emptied += na == 0 && !lists[k].empty();
  }
  EXPECT_GT(walked, 500);
  EXPECT_GT(emptied, 500);
}

TEST_F(OutlineWalk, TheAreaOfA3000By2000UnitIsSixMillionSquareMillimetres) {
  const int32_t outline[5] = {1, 2, 3, 4, 1};
  float area = 0.0f;
  CALC_SINGLEREGIONAREA(outline, 4, area);
  EXPECT_FLOAT_EQ(area, 6.0e6f);
  const int32_t clockwise[5] = {1, 4, 3, 2, 1};
  CALC_SINGLEREGIONAREA(clockwise, 4, area);
  EXPECT_FLOAT_EQ(area, 6.0e6f) << "the turn does not matter";

  int32_t list[4] = {5, 6, 0, 0};
  int32_t n = 2, current = 6;
  CHECK_EXIST(list, n, current, 5);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(current, 6) << "already there: nothing changes";
  CHECK_EXIST(list, n, current, 9);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(list[2], 9);
  EXPECT_EQ(current, 9);
}

TEST(BeamConverters, RegionsTurnTheirAngleAndSplitTheirBarValues) {
  qmtest::reset_module_and_host();
  CCALCREIN.steel_grade = 3;
  std::vector<int32_t> table(kBeamRegionRows * kBeamRegionColumns);
  std::vector<float> x(kBeamRegionRows * kBeamRegionCorners), y(x.size()), strips(2 * kBeamStripRows);
  // Region 1 at 90.0 degrees, bottom 20.2, top 0; region 2 at 45.0 degrees with three corners, the
  // first shared with region 1's (within 2 mm).
  table[3 * kBeamRegionRows + 0] = 900;
  table[4 * kBeamRegionRows + 0] = 4;
  table[3 * kBeamRegionRows + 1] = 450;
  table[4 * kBeamRegionRows + 1] = 3;
  const float corners1[4][2] = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
  for (int j = 0; j < 4; ++j) {
    x[static_cast<std::size_t>(kBeamRegionRows * j)] = corners1[j][0];
    y[static_cast<std::size_t>(kBeamRegionRows * j)] = corners1[j][1];
  }
  const float corners2[3][2] = {{3001.5f, 1999.0f}, {5000, 2000}, {5000, 4000}};
  for (int j = 0; j < 3; ++j) {
    x[static_cast<std::size_t>(kBeamRegionRows * j + 1)] = corners2[j][0];
    y[static_cast<std::size_t>(kBeamRegionRows * j + 1)] = corners2[j][1];
  }
  strips[0] = 20.2f;
  strips[1] = 12.1f;
  strips[kBeamStripRows + 1] = 16.15f;
  ASSERT_TRUE(CONVERT_REGIONREIN(2, table.data(), x.data(), y.data(), strips.data()));
  const CalcReinBlock& r = CCALCREIN;
  ASSERT_EQ(r.region_count, 2);
  EXPECT_EQ(r.node_count, 6);
  const REGIONREIN_RECORD& a = r.regions[0];
  EXPECT_EQ(a.angle, 27000) << "900 tenths are taken as 270.0 degrees";
  EXPECT_EQ(a.corner_count, 4);
  EXPECT_EQ(a.layer_counts[0], 1) << "a top of value 0 keeps its one layer";
  EXPECT_EQ(a.diameters[0], 0);
  EXPECT_EQ(a.spacings[0], 0);
  EXPECT_EQ(a.layer_counts[1], 1);
  EXPECT_EQ(a.diameters[1], 20);
  EXPECT_EQ(a.spacings[1], 200);
  EXPECT_EQ(a.grades[0], 3);
  EXPECT_EQ(a.grades[1], 3);
  const REGIONREIN_RECORD& b = r.regions[1];
  EXPECT_EQ(b.angle, 4500);
  ASSERT_EQ(b.corner_count, 3);
  EXPECT_EQ(b.corners[0], 3) << "shares region 1's corner (3000, 2000)";
  EXPECT_EQ(b.diameters[0], 16);
  EXPECT_EQ(b.spacings[0], 150);
  EXPECT_EQ(b.diameters[1], 12);
  EXPECT_EQ(b.spacings[1], 100);

  // The store full: refused with a message, nothing written past it.
  CCALCREIN.region_count = kMaxCalcRegions;
  qmtest::ScriptedAnswers script;
  EXPECT_FALSE(CONVERT_REGIONREIN(1, table.data(), x.data(), y.data(), strips.data()));
  EXPECT_TRUE(script.shows("区域钢筋超过 100 个"));
  EXPECT_EQ(CCALCREIN.region_count, kMaxCalcRegions);
  qmtest::reset_module_and_host();
}

TEST(BeamConverters, ColumnBottomsTurnTheOffsetHalveTheWidthAndMeasureFromTheNodesFoot) {
  qmtest::reset_module_and_host();
  qmp::install_headless_graphics();
  CalcReinBlock& r = CCALCREIN;
  r.steel_grade = 4;
  r.node_count = 2;
  r.node_x[0] = 1000.0f;
  r.node_y[0] = 1000.0f;
  r.node_x[1] = 5000.0f;
  r.node_y[1] = 0.0f;
  std::vector<int32_t> lz(kBeamNodeRows * kBeamNodeColumns);
  std::vector<float> zpj(kBeamNodeRows * kColumnBarColumns);
  auto node = [&](int32_t column, int32_t k) -> int32_t& { return lz[static_cast<std::size_t>(kBeamNodeRows * (column - 1) + k - 1)]; };
  auto bars = [&](int32_t column, int32_t k) -> float& { return zpj[static_cast<std::size_t>(kBeamNodeRows * (column - 1) + k - 1)]; };
  // Node 1: the column centre 300 mm east of the node turned by 90 degrees: (1000, 1300). Direction
  // 1 along x: 16.15, lengths 1200 and 900, width 1001; direction 2 at 90 degrees: 14.2, lengths
  // 1000 and 800 (exchanged: the bar runs from 800 below the centre to 1000 above it), width 1000.
  node(2, 1) = 300;
  node(4, 1) = 90;
  bars(1, 1) = 16.15f;
  bars(2, 1) = 1200.0f;
  bars(3, 1) = 900.0f;
  bars(4, 1) = 1001.0f;
  bars(5, 1) = 0.0f;
  bars(6, 1) = 14.2f;
  bars(7, 1) = 1000.0f;
  bars(8, 1) = 800.0f;
  bars(9, 1) = 1000.0f;
  bars(10, 1) = 90.0f;
  // Node 2: bars in direction 1 only, at 30 degrees, no offset.
  bars(1, 2) = 12.2f;
  bars(2, 2) = 500.4f;
  bars(3, 2) = 700.6f;
  bars(4, 2) = 601.0f;
  bars(5, 2) = 30.0f;
  r.column_bottoms[0].diameters[1] = 99;
  r.column_bottoms[1].diameters[1] = 99;
  CONVERT_COLUBOTREIN(2, lz.data(), zpj.data());
  ASSERT_EQ(r.column_bottom_count, 2);
  const COLUBOTREIN_RECORD& a = r.column_bottoms[0];
  EXPECT_EQ(a.angles[0], 0);
  EXPECT_EQ(a.diameters[0], 16);
  EXPECT_EQ(a.spacings[0], 150);
  EXPECT_EQ(a.grades[0], 4);
  EXPECT_EQ(a.upper_widths[0], 500) << "1001 halved, cut toward zero";
  EXPECT_EQ(a.lower_widths[0], 500);
  // Along x through (1000, 1300) from x = -200 to x = 1900: the node's foot is (1000, 1300).
  EXPECT_EQ(a.left_lengths[0], 1200);
  EXPECT_EQ(a.right_lengths[0], 900);
  EXPECT_EQ(a.angles[1], 9000);
  EXPECT_EQ(a.diameters[1], 14);
  EXPECT_EQ(a.spacings[1], 200);
  EXPECT_EQ(a.upper_widths[1], 500);
  // Along y from y = 1300 - 800 = 500 to 1300 + 1000 = 2300; the foot (1000, 1000) lies 500 from
  // the start and 1300 from the end.
  EXPECT_EQ(a.left_lengths[1], 500);
  EXPECT_EQ(a.right_lengths[1], 1300);
  const COLUBOTREIN_RECORD& b = r.column_bottoms[1];
  EXPECT_EQ(b.angles[0], 3000);
  EXPECT_EQ(b.diameters[0], 12);
  EXPECT_EQ(b.left_lengths[0], 500) << "500.4 rounded";
  EXPECT_EQ(b.right_lengths[0], 701) << "700.6 rounded";
  EXPECT_EQ(b.upper_widths[0], 300);
  EXPECT_EQ(b.diameters[1], 0) << "a second direction of value 0 gets no bars";
  qmtest::reset_module_and_host();
}

TEST(BeamConverters, ConversionsSaturate) {
  int16_t d = 0, s = 0;
  split_bar_value(20.2f, d, s);
  EXPECT_EQ(d, 20);
  EXPECT_EQ(s, 200);
  split_bar_value(1.0e9f, d, s);
  EXPECT_EQ(d, 32767);
  split_bar_value(std::numeric_limits<float>::quiet_NaN(), d, s);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(nearest_int32(2.5), 3);
  EXPECT_EQ(nearest_int32(-2.5), -3);
  EXPECT_EQ(nearest_int32(1.0e20), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(truncated_int16(-40000.7), -32768);
  EXPECT_EQ(nearest_int16(std::numeric_limits<double>::infinity()), 32767);
}

// ---- the import ---------------------------------------------------------------------------------

TEST_F(BeamImport, TheExampleBeamSlabBecomesSupportsARegionColumnBottomsAndFourUnits) {
  grid_net();
  const qmtest::BeamResultsSpec spec = qmtest::example_beam_slab_results();
  ASSERT_TRUE(qmtest::write_beam_results(dir_.path(), spec));
  const int32_t lines_before = CNETDATA.netline_count;
  qmtest::ScriptedAnswers script;
  import(script);
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.shows(kSuccess)) << script.transcript();
  EXPECT_FALSE(script.shows(kNoIndex)) << script.transcript();

  const CalcReinBlock& r = CCALCREIN;
  EXPECT_EQ(r.method, 1);
  EXPECT_EQ(r.foundation_type, 1);
  EXPECT_EQ(r.steel_grade, 2);
  EXPECT_EQ(r.top_cover, 40);
  EXPECT_EQ(r.bottom_cover, 40);
  EXPECT_EQ(CLAYREIN.concrete_grade, 35);
  ASSERT_EQ(r.node_count, 18) << "the analysis nodes; the region's corners are among them";
  EXPECT_EQ(r.node_x[16], 15000.0f);
  EXPECT_EQ(r.node_y[16], 12000.0f);

  ASSERT_EQ(r.support_count, 27);
  struct Support {
    int32_t e;  // 1-based
    int16_t node1, node2, diameter, spacing;
    int32_t left, right, moment;
  } supports[] = {
      // Edge beam 1-2, section 2 (f = 0.5), no bar row: 10.0 kN m -> 500.
      {1, 1, 2, 0, 0, 0, 0, 500},
      // Inner beam 6-7 along x: 12.34 kN m, f = 0.875 -> 1079; left the length at 800 + m.
      {5, 6, 7, 20, 200, 1500, 1800, 1079},
      // Inner beam 6-10 along y, kind 3 and flagged: not reduced, 10 + 18 x 1.5 = 37.0 -> 3700.
      {19, 6, 10, 20, 200, 1800, 1500, 3700},
      // Inner beam 2-6 along y: 10 + 17 x 1.5 = 35.5 -> 3550 x 0.875 = 3106.25 -> 3106.
      {18, 2, 6, 20, 200, 1800, 1500, 3106},
  };
  for (const Support& s : supports) {
    const SIDEREIN_RECORD& g = r.supports[s.e - 1];
    EXPECT_EQ(g.layer, 2) << s.e;
    EXPECT_EQ(g.node1, s.node1) << s.e;
    EXPECT_EQ(g.node2, s.node2) << s.e;
    EXPECT_EQ(g.grade, 2) << s.e;
    EXPECT_EQ(g.diameter, s.diameter) << s.e;
    EXPECT_EQ(g.spacing, s.spacing) << s.e;
    EXPECT_EQ(g.left_length, s.left) << s.e;
    EXPECT_EQ(g.right_length, s.right) << s.e;
    EXPECT_EQ(g.support_moment, s.moment) << s.e;
  }

  ASSERT_EQ(r.region_count, 1);
  const REGIONREIN_RECORD& g = r.regions[0];
  ASSERT_EQ(g.corner_count, 4);
  EXPECT_EQ(g.corners[0], 1) << "(15, -10) snapped onto the net node at (0, 0)";
  EXPECT_EQ(g.corners[1], 4);
  EXPECT_EQ(g.corners[2], 16);
  EXPECT_EQ(g.corners[3], 13);
  EXPECT_EQ(g.angle, 0);
  EXPECT_EQ(g.diameters[0], 16);
  EXPECT_EQ(g.spacings[0], 150);
  EXPECT_EQ(g.diameters[1], 20);
  EXPECT_EQ(g.spacings[1], 200);

  ASSERT_EQ(r.column_bottom_count, 18);
  EXPECT_EQ(r.column_bottoms[0].column_flag, 1);
  EXPECT_EQ(r.column_bottoms[16].column_flag, 0);
  EXPECT_EQ(r.column_bottoms[16].centre_node, 17);
  EXPECT_EQ(r.column_bottoms[16].grades[1], 2);

  const CalcUnitBlock& u = CCALCUNIT;
  ASSERT_EQ(u.unit_count, 4);
  const float directions[4] = {0.0f, 90.0f, -80.0f, 90.0f};
  const float areas[4] = {3.6e7f, 3.6e7f, 3.6e7f, 1.8e7f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(u.direction[k], directions[k]) << k;
    EXPECT_FLOAT_EQ(u.area[k], areas[k]) << k;
    EXPECT_EQ(u.entry_count[k], 4) << k;
    EXPECT_EQ(u.first_entry[k], 1 + 4 * k) << k;
    EXPECT_FLOAT_EQ(u.first_moment[k], spec.units[static_cast<std::size_t>(k)].first_moment) << k;
    EXPECT_FLOAT_EQ(u.second_moment[k], spec.units[static_cast<std::size_t>(k)].second_moment) << k;
  }
  EXPECT_EQ(u.list_length, 16);
  const int16_t first_outline[4] = {1, 2, 6, 5};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(u.unit_list[k], first_outline[k]);
  // The half bay: its east side and the two new nodes on lines C and D are new to the net, which
  // cuts the lines of C and D at x = 15000.
  const int32_t east17 = u.unit_list[13], east18 = u.unit_list[14];
  EXPECT_EQ(u.unit_list[12], 11);
  EXPECT_EQ(u.unit_list[15], 15);
  EXPECT_EQ(net_node_x(east17), 15000.0f);
  EXPECT_EQ(net_node_y(east17), 12000.0f);
  EXPECT_EQ(net_node_y(east18), 18000.0f);
  EXPECT_EQ(CNETDATA.node_count, 18);
  EXPECT_EQ(CNETDATA.netline_count, lines_before + 3) << "two pieces cut off lines C and D, one new line";
  int32_t joined = 0;
  ADD_NETLINE(east17, east18, joined);
  EXPECT_NE(joined, 0);

  // The file holds what the blocks hold.
  auto imported = std::make_unique<CalcReinBlock>(CCALCREIN);
  auto units = std::make_unique<CalcUnitBlock>(CCALCUNIT);
  std::memset(&CCALCREIN, 0, sizeof CCALCREIN);
  std::memset(&CCALCUNIT, 0, sizeof CCALCUNIT);
  READ_CALCREIN();
  EXPECT_EQ(std::memcmp(CCALCREIN.supports, imported->supports, 27 * sizeof(SIDEREIN_RECORD)), 0);
  EXPECT_EQ(CCALCUNIT.unit_count, 4);
  EXPECT_EQ(std::memcmp(CCALCUNIT.unit_list, units->unit_list, 16 * sizeof(int16_t)), 0);
  EXPECT_FLOAT_EQ(CCALCUNIT.area[3], 1.8e7f);
}

TEST_F(BeamImport, TypeThreeWithModeTwoGivesRegionsAndColumnBottomsAndNoUnits) {
  grid_net();
  // An earlier import's units: type 3 walks none of them.
  CCALCUNIT.unit_count = 2;
  CCALCUNIT.list_length = 4;
  CCALCUNIT.entry_count[0] = 4;
  CCALCUNIT.first_entry[0] = 1;
  for (int k = 0; k < 4; ++k) CCALCUNIT.unit_list[k] = static_cast<int16_t>(k + 1);
  ASSERT_TRUE(qmtest::write_beam_results(dir_.path(), qmtest::example_column_bottom_results()));
  const int32_t lines_before = CNETDATA.netline_count;
  qmtest::ScriptedAnswers script;
  import(script);
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.shows(kSuccess)) << script.transcript();
  const CalcReinBlock& r = CCALCREIN;
  EXPECT_EQ(r.foundation_type, 3);
  EXPECT_EQ(r.steel_grade, 3) << "\"IG0_\" replaces the grade";
  ASSERT_EQ(r.region_count, 1);
  EXPECT_EQ(r.regions[0].grades[0], 3);
  ASSERT_EQ(r.support_count, 27);
  EXPECT_EQ(r.supports[0].diameter, 0) << "no support bars for type 3";
  EXPECT_EQ(r.supports[4].support_moment, 1234) << "no section table: unreduced";
  ASSERT_EQ(r.column_bottom_count, 18);
  const COLUBOTREIN_RECORD& turned = r.column_bottoms[5];  // (6000, 6000), centre 100 mm north
  EXPECT_EQ(turned.diameters[0], 16);
  EXPECT_EQ(turned.left_lengths[0], 1200);
  EXPECT_EQ(turned.right_lengths[0], 900);
  EXPECT_EQ(turned.upper_widths[0], 500);
  EXPECT_EQ(turned.left_lengths[1], 700) << "from 800 below the centre (6100) to the node at 6000";
  EXPECT_EQ(turned.right_lengths[1], 1100) << "and on to 1000 above the centre";
  EXPECT_EQ(r.column_bottoms[10].diameters[0], 16);
  EXPECT_EQ(r.column_bottoms[10].diameters[1], 0) << "no bars in its second direction";
  EXPECT_EQ(r.column_bottoms[16].diameters[0], 0) << "no column, no bars";
  EXPECT_EQ(CCALCUNIT.unit_count, 0);
  EXPECT_EQ(CCALCUNIT.list_length, 0);
  EXPECT_EQ(CNETDATA.netline_count, lines_before) << "no units, no net lines";
}

TEST_F(BeamImport, TypeThreeBandResultsGiveABandAlongEachGridLineOfTheRegion) {
  grid_net();
  ASSERT_TRUE(qmtest::write_beam_results(dir_.path(), qmtest::example_band_results()));
  qmtest::ScriptedAnswers script;
  import(script);
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.shows(kSuccess)) << script.transcript();
  const CalcReinBlock& r = CCALCREIN;
  EXPECT_EQ(r.region_count, 0) << "band results give no regions";
  EXPECT_EQ(r.column_bottoms[0].diameters[0], 0) << "the column bars come with the regions of mode 2";
  ASSERT_EQ(r.band_count, 4);
  // Worked by hand from the grid: the elements of each line along x chained from x = 0 to 18000 (the
  // lines at y = 12000 and 18000 through the nodes at x = 15000); 6000 apart, a quarter rounded up to
  // the bottom spacing of 200 gives 1600 on the sides facing a neighbour; the outer sides find no
  // net line beyond them. The outline runs through the band ends: every overhang is 0.
  const int16_t ends[4][2] = {{1, 4}, {5, 8}, {9, 12}, {13, 16}};
  const int16_t widths[4][2] = {{1600, 0}, {1600, 1600}, {1600, 1600}, {0, 1600}};
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b + 1);
    const int16_t* w = r.bands[b].words;
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], ends[b][0]);
    EXPECT_EQ(w[2], ends[b][1]);
    EXPECT_EQ(w[3], widths[b][0]);
    EXPECT_EQ(w[4], widths[b][1]);
    for (int k = 5; k < 15; ++k) EXPECT_EQ(w[k], 0) << "overhang word " << k + 1;
    const int16_t bars[] = {16, 20, 150, 200, 3, 3, 12, 14, 200, 200, 3, 3};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(w[15 + k], bars[k]) << "word " << k + 16;
  }
  // "RAFTREIN.CAL" holds them.
  const std::unique_ptr<CalcReinBlock> imported = std::make_unique<CalcReinBlock>(CCALCREIN);
  READ_CALCREIN();
  ASSERT_EQ(CCALCREIN.band_count, 4);
  for (int b = 0; b < 4; ++b)
    EXPECT_EQ(std::memcmp(CCALCREIN.bands[b].words, imported->bands[b].words, kBandWordsStored * sizeof(int16_t)), 0);
}

TEST_F(BeamImport, ABeamFoundationEndsBeforeAnyOtherNameIsRead) {
  grid_net();
  // Only "M2_" = 0 in the file: any further name would be missing from its index.
  {
    char set_name[20];
    std::memset(set_name, ' ', sizeof set_name);
    WRITE_EFDAT(-1, "OPEN", set_name, sizeof set_name, 1);
    const int32_t zero = 0;
    WRITE_EFDAT(1, "M2_", &zero, 4, 1);
    const int32_t far_record = 4000;
    WRITE_EFDAT(0, "IBLK", &far_record, 4, 1);
    WRITE_EFDAT(-1, "CLOSE", nullptr, 0, 1);
  }
  // Pad the file past the size of an empty one.
  fs::resize_file("EF_DATA.ef", 20000);
  CCALCREIN.top_cover = 25;
  CCALCREIN.bottom_cover = 30;
  CCALCREIN.support_count = 3;
  qmtest::ScriptedAnswers script;
  import(script);
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.shows("本工程为梁式基础,无筏板信息!")) << script.transcript();
  EXPECT_FALSE(script.shows(kNoIndex)) << script.transcript();
  EXPECT_FALSE(script.shows(kSuccess));
  EXPECT_FALSE(fs::exists("RAFTREIN.CAL"));
  EXPECT_EQ(CCALCREIN.top_cover, 40);
  EXPECT_EQ(CCALCREIN.bottom_cover, 40);
  EXPECT_EQ(CCALCREIN.foundation_type, 0);
  EXPECT_EQ(CCALCREIN.support_count, 3) << "nothing converted";
  EXPECT_EQ(CEFINDEX.open_flag, 0) << "the store is closed";
}

TEST_F(BeamImport, WithoutTheCompanionFileMomentsAreZeroNotAnEarlierImports) {
  grid_net();
  ASSERT_TRUE(qmtest::write_beam_results(dir_.path(), qmtest::example_beam_slab_results()));
  {
    qmtest::ScriptedAnswers script;
    import(script);
    ASSERT_EQ(CCALCREIN.supports[4].support_moment, 1079);
  }
  fs::remove("dqwj.ef");
  qmtest::ScriptedAnswers script;
  import(script);
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_TRUE(script.shows(kSuccess)) << script.transcript();
  ASSERT_EQ(CCALCREIN.support_count, 27);
  for (int e = 0; e < 27; ++e) EXPECT_EQ(CCALCREIN.supports[e].support_moment, 0) << e;
  for (int u = 0; u < 4; ++u) {
    EXPECT_EQ(CCALCUNIT.first_moment[u], 0.0f) << u;
    EXPECT_EQ(CCALCUNIT.second_moment[u], 0.0f) << u;
  }
}

TEST_F(BeamImport, NoBarsAtAllGivesMessageTwentyAfterTheFileIsWritten) {
  grid_net();
  qmtest::BeamResultsSpec spec;
  spec.companion = false;
  ASSERT_TRUE(qmtest::write_beam_results(dir_.path(), spec));
  qmtest::ScriptedAnswers script;
  import(script);
  EXPECT_TRUE(script.shows("(在计算程序的菜单中，没有完成[钢筋实配]项菜单的操作所致)")) << script.transcript();
  EXPECT_FALSE(script.shows(kSuccess));
  EXPECT_TRUE(fs::exists("RAFTREIN.CAL"));
}

// ---- refused results --------------------------------------------------------------------------

// A square bay of four nodes, four elements, one region, one unit: the start of each refused case.
qmtest::BeamResultsSpec one_bay() {
  qmtest::BeamResultsSpec s;
  s.nodes = {{0, 0, 1}, {6000, 0, 1}, {6000, 6000, 1}, {0, 6000, 1}};
  s.sections = {{0.0f, 0.4f, 0.0f, 0.6f, 0.6f}};
  s.bar_rows = {{20, 1800, 1500, 200}};
  const int32_t ends[4][2] = {{1, 2}, {2, 3}, {4, 3}, {1, 4}};
  for (int e = 0; e < 4; ++e) {
    qmtest::BeamElementSpec b;
    b.i = ends[e][0];
    b.j = ends[e][1];
    b.angle = e % 2 ? 900 : 0;
    b.bar_row = 1;
    b.moment = 12.0f;
    s.elements.push_back(b);
  }
  qmtest::BeamRegionSpec g;
  g.corners = {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}};
  g.bottom = 20.2f;
  s.regions = {g};
  s.units = {{3000.0f, 3000.0f, 10000, {1, 2, 3, 4}, 10.0f, 5.0f}};
  return s;
}

// Writes one array or count again into the file the fixture wrote.
template <class T>
void patch(const char* name, const std::vector<T>& v, int32_t first_dimension) {
  char set_name[20];
  std::memset(set_name, ' ', sizeof set_name);
  std::memcpy(set_name, "EFDA1.EF", 8);
  WRITE_EFDAT(0, "OPEN", set_name, sizeof set_name, 1);
  WRITE_EFDAT(0, name, v.data(), v.size() * sizeof(T), first_dimension);
  WRITE_EFDAT(-1, "CLOSE", nullptr, 0, 1);
}
void patch_count(const char* name, int32_t v) {
  char set_name[20];
  std::memset(set_name, ' ', sizeof set_name);
  std::memcpy(set_name, "EFDA1.EF", 8);
  WRITE_EFDAT(0, "OPEN", set_name, sizeof set_name, 1);
  WRITE_EFDAT(1, name, &v, 4, 1);
  WRITE_EFDAT(-1, "CLOSE", nullptr, 0, 1);
}

// Another unit holding a file keeps the import from opening it.
constexpr int kHoldingUnit = 77;

void put_bytes(const char* name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// Fills the net far from the bay: nodes up to NODES, joined in pairs by live lines (a node left
// over stays loose), then lines between the first pair up to LINES.
void fill_net(int32_t nodes, int32_t lines) {
  const int32_t first = CNETDATA.node_count + 1;
  while (CNETDATA.node_count < std::max(nodes, first + 1))
    add_node(-1.0e6f - 100.0f * static_cast<float>(CNETDATA.node_count), -1.0e6f);
  for (int32_t n = first; n + 1 <= CNETDATA.node_count; n += 2) add_line(n, n + 1);
  while (CNETDATA.netline_count < lines) add_line(first, first + 1);
}

// "dqwj.ef" of the given records, written through the record-file runtime.
void companion(const std::vector<std::vector<float>>& records) {
  constexpr int kUnit = 62;
  qmp::recio::OpenSpec o;
  o.status = qmp::recio::FileStatus::Replace;
  o.form = qmp::recio::Form::Unformatted;
  ASSERT_EQ(qmp::recio::open(kUnit, "dqwj.ef", o), qmp::recio::kOk);
  for (const auto& r : records) qmp::recio::write_record(kUnit, {qmp::recio::from(r.data(), r.size())});
  qmp::recio::close(kUnit);
}

struct NetBytes {
  int32_t node_count, netline_count;
  std::vector<NETLINE_RECORD> lines;
  std::vector<int32_t> used;
  std::unique_ptr<qmp::XyHvFdtBlock> xy;
  NetBytes()
      : node_count(CNETDATA.node_count),
        netline_count(CNETDATA.netline_count),
        lines(std::begin(CNETDATA.lines), std::end(CNETDATA.lines)),
        used(std::begin(CNETDATA.node_used), std::end(CNETDATA.node_used)),
        xy(std::make_unique<qmp::XyHvFdtBlock>(qmp::CXY_HV_FDT)) {}
  bool same_as_now() const {
    return node_count == CNETDATA.node_count && netline_count == CNETDATA.netline_count &&
           std::memcmp(lines.data(), CNETDATA.lines, sizeof CNETDATA.lines) == 0 &&
           std::memcmp(used.data(), CNETDATA.node_used, sizeof CNETDATA.node_used) == 0 &&
           std::memcmp(xy.get(), &qmp::CXY_HV_FDT, sizeof qmp::CXY_HV_FDT) == 0;
  }
};

TEST_F(BeamImport, DamagedOrOversizedResultsLeaveTheBlocksTheNetAndTheOldFileAsTheyWere) {
  using Spec = qmtest::BeamResultsSpec;
  struct Case {
    const char* what;
    std::function<void(Spec&)> change;  // of the results before they are written
    std::function<void()> after;        // on the files or the net once they are written
    const char* says;
  };
  auto many_nodes = [](Spec& s, int32_t n) {
    while (static_cast<int32_t>(s.nodes.size()) < n) s.nodes.push_back({static_cast<int32_t>(s.nodes.size()) * 10, -5000});
  };
  // A row of 22 net nodes 1000 apart along y = -3000 joined by 21 lines, and an element from its
  // first to its last node: each unit naming it takes 21 entries of the unit list.
  auto long_path = [](Spec& s) {
    s.nodes.push_back({0, -3000});
    s.nodes.push_back({21000, -3000});
    qmtest::BeamElementSpec e;
    e.i = 5;
    e.j = 6;
    s.elements.push_back(e);
    s.units.clear();
    for (int u = 0; u < 953; ++u) s.units.push_back({0.0f, 0.0f, 10000, {5}, 0.0f, 0.0f});
  };
  auto long_net = [] {
    int32_t previous = add_node(0, -3000);
    for (int k = 1; k <= 21; ++k) {
      const int32_t n = add_node(1000.0f * k, -3000);
      add_line(previous, n);
      previous = n;
    }
  };
  const Case cases[] = {
      {"1001 analysis nodes", [&](Spec& s) { many_nodes(s, 1001); }, nullptr, "计算节点数 1001 超过 1000"},
      {"2001 elements",
       [](Spec& s) {
         while (s.elements.size() < 2001) s.elements.push_back(s.elements[0]);
       },
       nullptr, "梁单元数 2001 超过 2000"},
      {"21 regions",
       [](Spec& s) {
         while (s.regions.size() < 21) s.regions.push_back(s.regions[0]);
       },
       nullptr, "板区域数 21 超过 20"},
      {"201 corners", nullptr,
       [] {
         std::vector<int32_t> iblk(kBeamRegionRows * kBeamRegionColumns);
         iblk[4 * kBeamRegionRows] = 201;
         patch("IBLK", iblk, kBeamRegionRows);
       },
       "第 1 个板区域的角点数 201 超过 200"},
      {"a negative corner count", nullptr,
       [] {
         std::vector<int32_t> iblk(kBeamRegionRows * kBeamRegionColumns);
         iblk[4 * kBeamRegionRows] = -1;
         patch("IBLK", iblk, kBeamRegionRows);
       },
       "角点数小于 0"},
      {"1001 units",
       [](Spec& s) {
         while (s.units.size() < 1001) s.units.push_back(s.units[0]);
       },
       nullptr, "板单元数 1001 超过 1000"},
      {"20001 unit-list entries", long_path, long_net, "板单元的网线超过 20000 条"},
      {"an element node outside the node table",
       [](Spec& s) { s.elements[2].j = 5; }, nullptr, "第 3 个梁单元的节点号超出节点表"},
      {"an element node 0", [](Spec& s) { s.elements[0].i = 0; }, nullptr, "第 1 个梁单元的节点号超出节点表"},
      {"a section row outside the table", [](Spec& s) { s.elements[1].section = 202; }, nullptr,
       "第 2 个梁单元的截面号超出截面表"},
      {"a section row 0", [](Spec& s) { s.elements[1].section = 0; }, nullptr, "第 2 个梁单元的截面号超出截面表"},
      {"a support-bar row outside the table", [](Spec& s) { s.elements[3].bar_row = 201; }, nullptr,
       "第 4 个梁单元的支座钢筋号超出钢筋表"},
      {"a unit element outside the elements", [](Spec& s) { s.units[0].elements[2] = 9; }, nullptr,
       "第 1 个板单元的梁单元号超出单元表"},
      {"a unit's range before the list", nullptr,
       [] { patch("KRO", std::vector<int32_t>{0}, 1); }, "第 1 个板单元的单元范围超出单元表"},
      {"a unit's range past the list", nullptr,
       [] { patch("KRO", std::vector<int32_t>{19998}, 1); }, "第 1 个板单元的单元范围超出单元表"},
      {"a negative element count", nullptr, [] { patch("MRO", std::vector<int32_t>{-1}, 1); },
       "第 1 个板单元的单元范围超出单元表"},
      {"a direction code naming no element", [](Spec& s) { s.units[0].code = 5; }, nullptr,
       "第 1 个板单元的方向所指的梁单元超出单元表"},
      {"a unit position that is no number", [](Spec& s) { s.units[0].x = std::numeric_limits<float>::infinity(); },
       nullptr, "第 1 个板单元的坐标不是有效数值"},
      {"a negative node count", nullptr, [] { patch_count("NJJ_", -2); }, "小于 0"},
      {"more sections than the table", nullptr, [] { patch_count("KBM_", 202); }, "截面数 202 超出截面表"},
      {"a companion file cut short", nullptr,
       [] {
         const std::string bytes = file_text("dqwj.ef");
         put_bytes("dqwj.ef", bytes.substr(0, bytes.size() - 6));
       },
       "dqwj.ef 文件有误: 第 3 个记录不完整或已损坏"},
      {"a companion file of two records", nullptr, [] { companion({{1, 2, 3}, {1, 2, 3, 4}}); },
       "dqwj.ef 文件有误: 第 3 个记录缺少"},
      {"a companion record too short for the units", nullptr, [] { companion({{1, 2}, {1, 2, 3, 4}, {0, 0, 0, 0}}); },
       "dqwj.ef 文件有误: 第 1 个记录不完整或已损坏"},
      {"a companion record too short for the elements", nullptr,
       [] { companion({{1, 2, 3}, {1, 2, 3, 4}, {0, 0, 0}}); }, "dqwj.ef 文件有误: 第 3 个记录不完整或已损坏"},
      {"a moment that is no number", [](Spec& s) { s.elements[1].moment = std::numeric_limits<float>::quiet_NaN(); },
       nullptr, "dqwj.ef 文件有误: 弯矩不是有效数值"},
      {"a companion file that cannot be opened", nullptr,
       [] { ASSERT_EQ(qmp::recio::open(kHoldingUnit, "dqwj.ef", {}), qmp::recio::kOk); },
       "dqwj.ef 文件无法打开"},
      // Three corners of the bay 500 mm out, new to the net: the first takes the last number, the
      // second the loose node left over, the third finds none.
      {"a full node store",
       [](Spec& s) {
         s.nodes[1] = {6500, 0, 1};
         s.nodes[2] = {6500, 6500, 1};
         s.nodes[3] = {0, 6500, 1};
       },
       [] { fill_net(kMaxNetNodes - 1, 0); }, "网格节点已满"},
      // The bay's east and west sides missing, one slot free: the first side takes it, the second
      // finds none.
      {"a full net", nullptr,
       [] {
         CNETDATA.line(3).kind = kNetLineFree;
         fill_net(0, kMaxNetLines);
       },
       "网线已满"},
  };
  for (const Case& c : cases) {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    SETEF_DATAFILENAME("", 0);
    for (const char* name : {"EF_DATA.ef", "dqwj.ef", "RAFTREIN.CAL"}) fs::remove_all(name);
    // The bay's net without its east side, which the unit then needs.
    add_node(0, 0);
    add_node(6000, 0);
    add_node(6000, 6000);
    add_node(0, 6000);
    add_line(1, 2);
    add_line(4, 3);
    add_line(1, 4);
    Spec spec = one_bay();
    if (c.change) c.change(spec);
    ASSERT_TRUE(qmtest::write_beam_results(dir_.path(), spec)) << c.what;
    // An earlier import, written.
    CCALCREIN.method = 2;
    CCALCREIN.top_cover = 35;
    CCALCREIN.node_count = 1;
    CCALCREIN.region_count = 1;
    CCALCREIN.regions[0].corner_count = 1;
    CCALCREIN.regions[0].corners[0] = 1;
    CCALCREIN.regions[0].diameters[0] = 12;
    CCALCREIN.regions[0].spacings[0] = 150;
    CCALCUNIT.unit_count = 1;
    CCALCUNIT.area[0] = 5.0f;
    CLAYREIN.concrete_grade = 25;
    ASSERT_TRUE(WRITE_CALCREIN());
    if (c.after) c.after();
    GET_NETLINE_LEFTRIGHT_ELEVATION();
    SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
    const std::string file_before = file_text("RAFTREIN.CAL");
    auto rein = std::make_unique<CalcReinBlock>(CCALCREIN);
    auto units = std::make_unique<CalcUnitBlock>(CCALCUNIT);
    const NetBytes net;

    qmtest::ScriptedAnswers script;
    script.answer("msgbox yes");
    script.answer("dialog ok");
    CONVERTCALCRESULTDATA();
    qmp::recio::close(kHoldingUnit);
    EXPECT_FALSE(script.failed()) << c.what << ": " << script.failure();
    EXPECT_TRUE(script.shows(c.says)) << c.what << "\n" << script.transcript();
    EXPECT_TRUE(script.shows(kNotRead)) << c.what;
    EXPECT_FALSE(script.shows(kSuccess)) << c.what;
    EXPECT_EQ(file_text("RAFTREIN.CAL"), file_before) << c.what;
    EXPECT_EQ(std::memcmp(rein.get(), &CCALCREIN, sizeof CCALCREIN), 0) << c.what;
    EXPECT_EQ(std::memcmp(units.get(), &CCALCUNIT, sizeof CCALCUNIT), 0) << c.what;
    EXPECT_EQ(CLAYREIN.concrete_grade, 25) << c.what;
    EXPECT_TRUE(net.same_as_now()) << c.what;
    EXPECT_EQ(CEFINDEX.open_flag, 0) << c.what;
  }
}

// ---- the lookups against the plain scans --------------------------------------------------------

constexpr int kSide = 7;  // lattice nodes a side
constexpr int kBay = 6000;

int32_t lattice(int i, int j) { return 1 + i + kSide * j; }

// A point on the arc of the mixed net (centre (-20000, 18000), radius 10000) at DEGREES.
std::array<int32_t, 2> on_arc(double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  return {static_cast<int32_t>(std::lround(-20000.0 + 10000.0 * std::cos(a))),
          static_cast<int32_t>(std::lround(18000.0 + 10000.0 * std::sin(a)))};
}

// Results for every lookup the import makes: analysis nodes on the lattice 0, 1 (ending the snap's
// scan), 5 and 15 mm off a net node (snapped), 22 and 26 mm off (not, and the second a node of its
// own); one midway between two net nodes 33 mm apart (the lower number wins); nodes at the cells'
// centres and on an arc of the net; elements along the lattice, to the centres (new lines), along
// the arc's chords (the arc carries them) and one of two nodes 15 mm apart (no path); regions
// whose corners fall within 2 mm of analysis nodes and of each other; units of one cell, of four,
// of the centres' diagonals and of the arc.
qmtest::BeamResultsSpec mixed_results() {
  qmtest::BeamResultsSpec s;
  s.foundation_type = 1;
  const int32_t jitter[6][2] = {{0, 0}, {1, 0}, {3, -4}, {12, 9}, {15, 16}, {26, 0}};
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) {
      const int32_t* d = jitter[(i + 2 * j) % 6];
      s.nodes.push_back({kBay * i + d[0], kBay * j + d[1], (i + j) % 2});
    }
  s.nodes.push_back({6006, 6015, 0});  // between net nodes 1 + 7 + 1 and the tie node
  const int32_t centres = static_cast<int32_t>(s.nodes.size()) + 1;
  for (int j = 0; j + 1 < kSide; ++j)
    for (int i = 0; i + 1 < kSide; ++i) s.nodes.push_back({kBay * i + 3000, kBay * j + 3000, 0});
  const int32_t arc = static_cast<int32_t>(s.nodes.size()) + 1;
  for (double a : {-40.0, -20.0, 0.0, 20.0, 40.0}) s.nodes.push_back({on_arc(a)[0], on_arc(a)[1], 0});
  const int32_t twin = static_cast<int32_t>(s.nodes.size()) + 1;
  s.nodes.push_back({24000 + 3, 24000 + 2, 0});
  s.nodes.push_back({24000 - 12, 24000 - 3, 0});
  s.sections = {{0.0f, 0.4f, 0.0f, 0.6f, 0.6f}};
  s.bar_rows = {{20, 1800, 1500, 200}};
  auto element = [&](int32_t a, int32_t b, int32_t angle) {
    qmtest::BeamElementSpec e;
    e.i = a;
    e.j = b;
    e.angle = angle;
    e.bar_row = 1;
    e.moment = 10.0f + static_cast<float>(s.elements.size() % 40);
    s.elements.push_back(e);
    return static_cast<int32_t>(s.elements.size());
  };
  std::vector<std::vector<int32_t>> h(kSide, std::vector<int32_t>(kSide)), v = h;
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i + 1 < kSide; ++i) h[i][j] = element(lattice(i, j), lattice(i + 1, j), 0);
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j + 1 < kSide; ++j) v[i][j] = element(lattice(i, j), lattice(i, j + 1), 900);
  std::vector<std::array<int32_t, 2>> to_centre;
  for (int j = 0; j + 1 < kSide; ++j)
    for (int i = 0; i + 1 < kSide; ++i) {
      const int32_t c = centres + i + (kSide - 1) * j;
      to_centre.push_back({element(lattice(i, j), c, 450), element(c, lattice(i + 1, j + 1), 450)});
    }
  std::vector<int32_t> chords;
  for (int k = 0; k + 1 < 5; ++k) chords.push_back(element(arc + k, arc + k + 1, 900));
  chords.push_back(element(arc + 4, arc, 900));
  chords.push_back(element(arc + 2, lattice(0, 3), 0));
  const int32_t tiny = element(twin, twin + 1, 0);

  auto unit = [&](float x, float y, std::vector<int32_t> elements) {
    s.units.push_back({x, y, 10000, std::move(elements), 20.0f, 15.0f});
  };
  for (int j = 0; j + 1 < kSide; ++j)
    for (int i = 0; i + 1 < kSide; ++i) {
      if ((i + j) % 3 == 0 && i + 2 < kSide && j + 2 < kSide) {
        unit(kBay * (i + 1.0f), kBay * (j + 1.0f),
             {h[i][j], h[i + 1][j], v[i + 2][j], v[i + 2][j + 1], h[i + 1][j + 2], h[i][j + 2], v[i][j + 1], v[i][j]});
      } else {
        unit(kBay * (i + 0.5f), kBay * (j + 0.5f), {h[i][j], v[i + 1][j], h[i][j + 1], v[i][j], tiny});
      }
      const auto& d = to_centre[static_cast<size_t>(i + (kSide - 1) * j)];
      if ((i + 2 * j) % 4 == 1) unit(kBay * (i + 0.5f), kBay * (j + 0.5f), {h[i][j], v[i + 1][j], d[0], d[1]});
    }
  unit(-11000.0f, 18000.0f, chords);

  const int32_t corner_jitter[4][2] = {{0, 0}, {1, -1}, {2, 0}, {-1, 1}};
  for (int k = 0; k < 4; ++k) {
    qmtest::BeamRegionSpec g;
    g.angle = k % 2 ? 900 : 0;
    g.bottom = 20.2f;
    g.top = 16.15f;
    const int i0 = k % 2 * 3, j0 = k / 2 * 3;
    for (auto [i, j] : {std::pair{0, 0}, {3, 0}, {3, 3}, {0, 3}}) {
      const int32_t* d = corner_jitter[(i + j + k) % 4];
      g.corners.push_back({kBay * (i0 + i) + d[0], kBay * (j0 + j) + d[1]});
    }
    // Beside a cell's centre, no net node near: merged with the centre's computed node across the
    // border of its cell, and a corner of its own 3 mm off.
    g.corners.push_back({kBay * i0 + 3000 - 1, kBay * j0 + 3000 + 1});
    g.corners.push_back({kBay * i0 + 3000 + 3, kBay * j0 + 3000});
    s.regions.push_back(g);
  }
  return s;
}

enum class NetRoom { Some, NodesFull, LinesFull };

// The lattice's lines in thirds, every seventh left out; the two bays of row 2 from x = 6000 as one
// line (paths cut it); a line 33 mm long from the net node at (6000, 6000) (the tie); the arc from
// -60 to 60 degrees about its centre; loose net nodes beside analysis nodes (no lines: not flagged).
// NodesFull fills the node store with loose nodes far away (a new point takes over their numbers),
// LinesFull the line store with lines there (the units' first new line cannot be stored).
void mixed_net(NetRoom room) {
  NetDataBlock& n = CNETDATA;
  const int steps = (kSide - 1) * 3;
  std::vector<std::vector<int32_t>> at(steps + 1, std::vector<int32_t>(steps + 1, 0));
  auto node_at = [&](float x, float y) {
    ++n.node_count;
    set_net_node_xy(n.node_count, x, y);
    n.used(n.node_count) = 1;
    return n.node_count;
  };
  auto node = [&](int p, int q) {
    int32_t& k = at[p][q];
    if (k == 0) k = node_at(2000.0f * p, 2000.0f * q);
    return k;
  };
  int32_t made = 0;
  auto line = [&](int32_t a, int32_t b) {
    if (++made % 7 == 0) return 0;
    return add_line(a, b);
  };
  for (int q = 0; q <= steps; q += 3)
    for (int p = 0; p < steps; ++p)
      if (!(q == 6 && p >= 3 && p < 9)) line(node(p, q), node(p + 1, q));
  add_line(node(3, 6), node(9, 6));
  for (int p = 0; p <= steps; p += 3)
    for (int q = 0; q < steps; ++q) line(node(p, q), node(p, q + 1));
  add_line(node(3, 3), node_at(6012.0f, 6030.0f));
  const int32_t centre = node_at(-20000.0f, 18000.0f);
  const auto a = on_arc(-60.0), b = on_arc(60.0);
  const int32_t arc = add_line(node_at(static_cast<float>(a[0]), static_cast<float>(a[1])),
                               node_at(static_cast<float>(b[0]), static_cast<float>(b[1])));
  CNETDATA.line(arc).arc_centre = static_cast<int16_t>(centre);
  CNETDATA.line(arc).radius = 100000;
  CNETDATA.line(arc).arc_start = 300000;
  CNETDATA.line(arc).arc_end = 420000;
  for (int k = 0; k < kSide; ++k) node_at(6000.0f * k + 4.0f, 6000.0f * k + 4.0f);
  if (room == NetRoom::NodesFull) {
    while (n.node_count < kMaxNetNodes) node_at(-1.0e6f - 10.0f * static_cast<float>(n.node_count), -1.0e6f);
  }
  if (room == NetRoom::LinesFull) {
    const int32_t far1 = node_at(-1.0e6f, -1.0e6f), far2 = node_at(-1.0e6f, -9.0e5f);
    while (n.netline_count < kMaxNetLines) add_line(far1, far2);
  }
}

struct ImportLeft {
  bool finished = false;
  int32_t lines_before = 0, nodes_before = 0;
  std::unique_ptr<CalcReinBlock> rein;
  std::unique_ptr<CalcUnitBlock> units;
  std::unique_ptr<NetDataBlock> net;
  std::unique_ptr<qmp::XyHvFdtBlock> nodes;
  int32_t concrete_grade = 0;
  std::string file, transcript;
};

ImportLeft import_mixed(NetRoom room, bool indexed) {
  qmtest::reset_module_and_host();
  qmp::install_headless_graphics();
  SETEF_DATAFILENAME("", 0);
  fs::remove("RAFTREIN.CAL");
  mixed_net(room);
  qmp::TranscriptCapture transcript;
  ImportLeft left;
  left.lines_before = CNETDATA.netline_count;
  left.nodes_before = CNETDATA.node_count;
  left.finished = indexed ? CONVERTCALCRESULTDATA_GWP() : import_beam_results_by_plain_scan();
  left.rein = std::make_unique<CalcReinBlock>(CCALCREIN);
  left.units = std::make_unique<CalcUnitBlock>(CCALCUNIT);
  left.net = std::make_unique<NetDataBlock>(CNETDATA);
  left.nodes = std::make_unique<qmp::XyHvFdtBlock>(qmp::CXY_HV_FDT);
  left.concrete_grade = CLAYREIN.concrete_grade;
  left.file = fs::exists("RAFTREIN.CAL") ? file_text("RAFTREIN.CAL") : "";
  left.transcript = transcript.text();
  return left;
}

TEST_F(BeamImport, TheImportThroughTheLookupsLeavesWhatThePlainScansLeave) {
  ASSERT_TRUE(qmtest::write_beam_results(dir_.path(), mixed_results()));
  struct Case {
    const char* what;
    NetRoom room;
    bool finishes;
  } cases[] = {{"room in the net", NetRoom::Some, true},
               {"every node number taken", NetRoom::NodesFull, true},
               {"no room for a line", NetRoom::LinesFull, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportLeft plain = import_mixed(c.room, false);
    const ImportLeft indexed = import_mixed(c.room, true);
    EXPECT_EQ(plain.finished, c.finishes) << plain.transcript;
    EXPECT_EQ(indexed.finished, plain.finished);
    EXPECT_EQ(std::memcmp(indexed.rein.get(), plain.rein.get(), sizeof(CalcReinBlock)), 0);
    EXPECT_EQ(std::memcmp(indexed.units.get(), plain.units.get(), sizeof(CalcUnitBlock)), 0);
    EXPECT_EQ(std::memcmp(indexed.net.get(), plain.net.get(), sizeof(NetDataBlock)), 0);
    EXPECT_EQ(std::memcmp(indexed.nodes.get(), plain.nodes.get(), sizeof(qmp::XyHvFdtBlock)), 0);
    EXPECT_EQ(indexed.concrete_grade, plain.concrete_grade);
    EXPECT_EQ(indexed.file, plain.file);
    EXPECT_EQ(indexed.transcript, plain.transcript);
    if (!c.finishes) continue;
    // The case means something only when points snapped and merged, and the units' paths found,
    // cut, made and took lines, over nodes found and made.
    const CalcReinBlock& r = *plain.rein;
    int32_t snapped = 0;
    for (int32_t k = 0; k < kSide * kSide; ++k)
      snapped += std::fmod(r.node_x[k], 2000.0f) == 0.0f && std::fmod(r.node_y[k], 2000.0f) == 0.0f;
    EXPECT_GT(snapped, kSide * kSide / 2);
    EXPECT_LT(snapped, kSide * kSide);
    EXPECT_EQ(r.region_count, 4);
    EXPECT_GT(plain.units->list_length, 150);
    EXPECT_GT(plain.net->netline_count, plain.lines_before + 40);
    if (c.room == NetRoom::Some) {
      EXPECT_GT(plain.net->node_count, plain.nodes_before + 15);
    }
  }
}

}  // namespace
