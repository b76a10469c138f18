// The band converter of the elastic-foundation-beam import: elements chained into bands along each
// region's direction, the widths from the neighbouring bands and from the net, the overhangs up to
// the region's outline, and a full band store. The analysis's tables are filled as the import reads
// them (column-major, 1-based rows); every expected value is worked by hand from the coordinates.
#include "net/calc_converters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/module_reset.h"
#include "net/calc_display.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

// The tables of one import: regions, their corners and bar values, and the elements.
struct BandTables {
  std::vector<int32_t> regions = std::vector<int32_t>(kBeamRegionRows * kBeamRegionColumns);
  std::vector<float> corner_x = std::vector<float>(kBeamRegionRows * kBeamRegionCorners);
  std::vector<float> corner_y = std::vector<float>(kBeamRegionRows * kBeamRegionCorners);
  std::vector<float> column_strips = std::vector<float>(2 * kBeamStripRows);
  std::vector<float> middle_strips = std::vector<float>(2 * kBeamStripRows);
  std::vector<int32_t> elements = std::vector<int32_t>(kBeamElementRows * 6);
  int32_t region_count = 0, element_count = 0;

  // A region of angle ANGLE (tenths) with its corners; bars as diameter + spacing / 1000.
  void region(int32_t angle, std::initializer_list<std::array<float, 2>> corners, float column_bottom = 20.2f,
              float column_top = 16.15f, float middle_bottom = 14.2f, float middle_top = 12.2f) {
    const int32_t k = ++region_count;
    regions[static_cast<std::size_t>(3 * kBeamRegionRows + k - 1)] = angle;
    regions[static_cast<std::size_t>(4 * kBeamRegionRows + k - 1)] = static_cast<int32_t>(corners.size());
    int32_t j = 0;
    for (const auto& c : corners) {
      const std::size_t at = static_cast<std::size_t>(kBeamRegionRows * j++ + k - 1);
      corner_x[at] = c[0];
      corner_y[at] = c[1];
    }
    column_strips[static_cast<std::size_t>(k - 1)] = column_bottom;
    column_strips[static_cast<std::size_t>(kBeamStripRows + k - 1)] = column_top;
    middle_strips[static_cast<std::size_t>(k - 1)] = middle_bottom;
    middle_strips[static_cast<std::size_t>(kBeamStripRows + k - 1)] = middle_top;
  }
  void element(int32_t i, int32_t j, int32_t angle, int32_t line) {
    const int32_t e = ++element_count;
    auto put = [&](int32_t column, int32_t v) { elements[static_cast<std::size_t>(kBeamElementRows * (column - 1) + e - 1)] = v; };
    put(1, angle);
    put(2, i);
    put(3, j);
    put(5, line);
  }
  bool convert() {
    return COVERT_BANDREIN(region_count, regions.data(), corner_x.data(), corner_y.data(), column_strips.data(),
                           middle_strips.data(), element_count, elements.data());
  }
};

class BandConverter : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    CCALCREIN.steel_grade = 3;
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  // A computed node, numbered as the analysis numbers its nodes.
  static int32_t node(float x, float y) {
    const int32_t k = ++CCALCREIN.node_count;
    CCALCREIN.node_x[k - 1] = x;
    CCALCREIN.node_y[k - 1] = y;
    return k;
  }
  // A net line between two new net nodes.
  static void net_line(float x1, float y1, float x2, float y2) {
    int32_t n[2] = {};
    const float xy[2][2] = {{x1, y1}, {x2, y2}};
    for (int e = 0; e < 2; ++e) {
      n[e] = ++CNETDATA.node_count;
      set_net_node_xy(n[e], xy[e][0], xy[e][1]);
      CNETDATA.used(n[e]) = 1;
    }
    const int32_t l = ++CNETDATA.netline_count;
    clear_netline_record(CNETDATA.line(l));
    CNETDATA.line(l).kind = kNetLineOrdinary;
    CNETDATA.line(l).node_i = static_cast<int16_t>(n[0]);
    CNETDATA.line(l).node_j = static_cast<int16_t>(n[1]);
  }
  static int16_t word(int32_t band, int32_t p) { return band_word(CCALCREIN.bands[band - 1].words, p); }

  qmtest::ScriptedAnswers script_;
};

// A square region 20 m wide around the origin.
constexpr std::initializer_list<std::array<float, 2>> kSquare = {
    {-10000, -10000}, {10000, -10000}, {10000, 10000}, {-10000, 10000}};

TEST_F(BandConverter, CollinearElementsOfOneLineInsideTheRegionBecomeOneBand) {
  BandTables t;
  t.region(0, {{0, -3000}, {7000, -3000}, {7000, 3000}, {0, 3000}}, 20.2f, 16.15f, 14.2f, 12.25f);
  const int32_t a = node(0, 0), b = node(3000, 0), c = node(6000, 0), outside = node(9000, 0);
  const int32_t d = node(1000, 2000), e = node(5000, 2000);
  // The later piece first: the chain is found backwards from it; the piece running out of the
  // region starts nothing; an element of another line beside them is a band of its own.
  t.element(b, c, 0, 7);
  t.element(a, b, 0, 7);
  t.element(c, outside, 0, 7);
  t.element(d, e, 0, 8);
  ASSERT_TRUE(t.convert());
  ASSERT_EQ(CCALCREIN.band_count, 2);
  EXPECT_EQ(word(1, kBandSource), 1);
  EXPECT_EQ(word(1, kBandNode1), a) << "node 1, on the outline, is inside within the tolerance";
  EXPECT_EQ(word(1, kBandNode2), c);
  EXPECT_EQ(word(2, kBandNode1), d);
  EXPECT_EQ(word(2, kBandNode2), e);
  // Column strips from "TEX_23" (top at 40 + k, bottom at k), middle strips from "TEY_23", top first.
  const int16_t bars[] = {16, 20, 150, 200, 3, 3, 12, 14, 250, 200, 3, 3};
  for (int p = 0; p < 12; ++p) EXPECT_EQ(word(1, kBandColumnDiameters + p), bars[p]) << "word " << kBandColumnDiameters + p;
}

TEST_F(BandConverter, ElementsWithinAThirdOfADegreeOfTheRegionOverAHalfTurnAreSelected) {
  // Worked by hand: the difference in tenths over a half-turn, 0 .. 1799; 0, 1, 2, 1798 and 1799 pass.
  // A region of 900 is taken as 2700: 901 - 2700 = -1799, which is 1.
  struct Case {
    int32_t region, element;
    bool selected;
  } const cases[] = {
      {900, 901, true},  {900, 903, false}, {900, 899, true},  {900, 898, true},   {900, 897, false},
      {900, 2701, true}, {900, 2703, false}, {2700, 901, true}, {0, 1799, true},   {0, 1797, false},
      {0, 1800, true},   {0, 3, false},     {0, -1, true},     {450, 2252, true}, {450, 2253, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.region) + " against " + std::to_string(c.element));
    CCALCREIN.node_count = 0;
    CCALCREIN.band_count = 0;
    BandTables t;
    t.region(c.region, kSquare);
    t.element(node(0, -1000), node(0, 1000), c.element, 1);
    ASSERT_TRUE(t.convert());
    EXPECT_EQ(CCALCREIN.band_count, c.selected ? 1 : 0);
  }
}

TEST_F(BandConverter, NeighbouringBandsGiveHalfTheirDistanceRoundedDownOrAQuarterRoundedUp) {
  // Two bands along x, DISTANCE apart, spacing S of the bottom column strip. Up to 2000 apart half the
  // distance rounded down to S, above it a quarter rounded up: 3000 / 4 = 750 -> 800 at 200; 1600 / 2
  // = 800 -> 800 at 200, 750 at 150. Spacing 0 leaves the width as computed. The sides facing away
  // find neither a band nor a net line and stay 0.
  struct Case {
    float distance;
    float bottom;
    int16_t width;
  } const cases[] = {{3000, 20.2f, 800}, {1600, 20.2f, 800}, {1600, 20.15f, 750},
                     {3000, 20.15f, 750}, {3100, 20.2f, 800}, {1600, 20.0f, 800}, {2500, 20.0f, 625}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " at " + std::to_string(c.bottom));
    CCALCREIN.node_count = 0;
    CCALCREIN.band_count = 0;
    BandTables t;
    t.region(0, kSquare, c.bottom);
    t.element(node(-5000, 0), node(5000, 0), 0, 1);
    t.element(node(-5000, c.distance), node(5000, c.distance), 0, 2);
    ASSERT_TRUE(t.convert());
    ASSERT_EQ(CCALCREIN.band_count, 2);
    EXPECT_EQ(word(1, kBandUpperWidth), c.width);
    EXPECT_EQ(word(2, kBandLowerWidth), c.width);
    EXPECT_EQ(word(1, kBandLowerWidth), 0);
    EXPECT_EQ(word(2, kBandUpperWidth), 0);
  }
}

TEST_F(BandConverter, AShorterBandCountsOnlyBesideTheLongerAndBandsOfOtherRegionsNotAtAll) {
  BandTables t;
  t.region(0, kSquare);
  t.region(0, {{-10000, 10000}, {10000, 10000}, {10000, 20000}, {-10000, 20000}});
  // A long band, a short one 1200 above its middle, one 1000 below it but beyond its end, and one of
  // the second region 1500 above the short one.
  t.element(node(-8000, 0), node(8000, 0), 0, 1);
  t.element(node(-1000, 1200), node(1000, 1200), 0, 2);
  t.element(node(8500, -1000), node(9500, -1000), 0, 3);
  t.element(node(-1000, 12000), node(1000, 12000), 0, 4);
  ASSERT_TRUE(t.convert());
  ASSERT_EQ(CCALCREIN.band_count, 4);
  EXPECT_EQ(word(1, kBandUpperWidth), 600) << "1200 / 2, a multiple of 200";
  EXPECT_EQ(word(2, kBandLowerWidth), 600);
  EXPECT_EQ(word(1, kBandLowerWidth), 0) << "the band below lies past the long band's end";
  EXPECT_EQ(word(3, kBandUpperWidth), 0) << "the long band's midpoint is not beside the short one";
  EXPECT_EQ(word(2, kBandUpperWidth), 0) << "the band of the other region is no neighbour";
  EXPECT_EQ(word(4, kBandSource), 2);
}

TEST_F(BandConverter, AWidthStillZeroComesFromTheNearestNetLineBesideTheBand) {
  // Below: up to 1000 the whole distance; above it half (up to 2000) or a quarter, rounded up to the
  // bottom column-strip spacing of 200. A line under 10 from the axis is the band's own, one whose
  // midpoint's foot is off the axis is not beside it.
  struct Case {
    float below, above;
    int16_t lower, upper;
  } const cases[] = {{800, 1500, 800, 800}, {1000, 2500, 1000, 800}, {1001, 2000, 600, 1000}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.below) + " / " + std::to_string(c.above));
    qmtest::reset_module_and_host();
    CCALCREIN.steel_grade = 3;
    if (c.below > 0) net_line(-3000, -c.below, 3000, -c.below);
    if (c.above > 0) net_line(-3000, c.above, 3000, c.above);
    net_line(-4000, 5, 4000, 5);
    net_line(6000, -300, 9000, -300);
    BandTables t;
    t.region(0, kSquare);
    t.element(node(-5000, 0), node(5000, 0), 0, 1);
    ASSERT_TRUE(t.convert());
    ASSERT_EQ(CCALCREIN.band_count, 1);
    EXPECT_EQ(word(1, kBandLowerWidth), c.lower);
    EXPECT_EQ(word(1, kBandUpperWidth), c.upper);
  }
}

TEST(BandEnds, EachCrossingWithTheOutlineBelongsToTheNearerEndAndReachesAtMost2000) {
  qmtest::reset_module_and_host();
  qmp::install_headless_graphics();
  // The line from (0, 0) to (1000, 0). Worked by hand from the crossings with the upright edges.
  struct Case {
    std::vector<float> x, y;
    int32_t d1, d2;
  } const cases[] = {
      {{-500, 3500, 3500, -500}, {-1000, -1000, 1000, 1000}, 500, 2000},  // 500 before, 2500 beyond
      {{-3000, 1200, 1200, -3000}, {-1000, -1000, 1000, 1000}, 2000, 200},
      {{300, 1500, 1500, 300}, {-1000, -1000, 1000, 1000}, 300, 500},      // an edge between the ends
      {{-500, 3500, 3500, -500}, {100, 100, 1000, 1000}, 0, 0},            // the line misses the outline
      {{}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t d1 = -1, d2 = -1;
    GET_BANDTWOENDPOINT(0.0f, 0.0f, 1000.0f, 0.0f, static_cast<int32_t>(c.x.size()), c.x.data(), c.y.data(), d1, d2);
    EXPECT_EQ(d1, c.d1) << c.x.size() << " corners from " << (c.x.empty() ? 0.0f : c.x[0]);
    EXPECT_EQ(d2, c.d2);
  }
  qmp::uninstall_graphics();
}

TEST_F(BandConverter, FiveOverhangsEachEndAndTheAxisReachWhereAnEdgeLineRunsToTheCap) {
  // An L-shaped outline: west of x = 0 it reaches 5000 further out below y = -200. The band from
  // (1000, 0) to (9000, 0) gets 500 on each side from the net lines along it. On the axis and above,
  // 1000 to x = 0 and to x = 10000; the lower edge lines (y = -500 and -750) reach the cap of 2000
  // westwards, where the axis stops at 1000: they take the axis's 1000.
  net_line(1000, -500, 9000, -500);
  net_line(1000, 500, 9000, 500);
  BandTables t;
  t.region(0, {{-5000, -3000}, {10000, -3000}, {10000, 3000}, {0, 3000}, {0, -200}, {-5000, -200}});
  t.element(node(1000, 0), node(9000, 0), 0, 1);
  ASSERT_TRUE(t.convert());
  ASSERT_EQ(CCALCREIN.band_count, 1);
  EXPECT_EQ(word(1, kBandLowerWidth), 500);
  EXPECT_EQ(word(1, kBandUpperWidth), 500);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(word(1, kBandStartOverhangs + k), 1000) << "start " << k + 1;
    EXPECT_EQ(word(1, kBandEndOverhangs + k), 1000) << "end " << k + 1;
  }

  // The same outline with the axis past the notch: the axis reaches the cap too, and the lower
  // edges keep theirs.
  qmtest::reset_module_and_host();
  CCALCREIN.steel_grade = 3;
  net_line(1000, -500, 9000, -500);
  net_line(1000, 500, 9000, 500);
  BandTables u;
  u.region(0, {{-5000, -3000}, {10000, -3000}, {10000, 3000}, {0, 3000}, {0, 200}, {-5000, 200}});
  u.element(node(1000, 0), node(9000, 0), 0, 1);
  ASSERT_TRUE(u.convert());
  EXPECT_EQ(word(1, kBandStartOverhangs + 1), 2000) << "the axis";
  EXPECT_EQ(word(1, kBandStartOverhangs), 2000) << "the lower edge";
  EXPECT_EQ(word(1, kBandStartOverhangs + 3), 2000) << "1.5 times the lower width";
  EXPECT_EQ(word(1, kBandStartOverhangs + 2), 1000) << "the upper edge meets x = 0 above y = 200";
  EXPECT_EQ(word(1, kBandStartOverhangs + 4), 1000);
}

TEST_F(BandConverter, MoreBandsThanTheStoreHoldsRefuseTheImport) {
  BandTables t;
  t.region(0, kSquare);
  for (int32_t k = 0; k <= kMaxCalcBands; ++k)
    t.element(node(-5000, -9000 + 150.0f * k), node(5000, -9000 + 150.0f * k), 0, k + 1);
  script_.answer("msgbox ok");
  EXPECT_FALSE(t.convert());
  EXPECT_TRUE(script_.shows("板带钢筋超过 100 个!")) << script_.transcript();
  EXPECT_TRUE(script_.shows("计算配筋结果没有读入, 原有的计算配筋结果保持不变."));
  EXPECT_EQ(CCALCREIN.band_count, kMaxCalcBands) << "the import puts the blocks back";
}

}  // namespace
