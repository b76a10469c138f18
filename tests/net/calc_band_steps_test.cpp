// The neighbours of the computed bands across their direction and the merging of equal strips of
// neighbouring bands, on band records written straight into the store; the expected values are
// worked by hand from the coordinates.
#include "net/calc_band_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/module_reset.h"
#include "net/calc_display.h"
#include "platform/host/graphics.h"

namespace {

using namespace qm;

struct StripBars {
  int16_t diameter = 20, spacing = 200, grade = 3;
};

class BandSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
  }
  void TearDown() override {
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  static int16_t node(float x, float y) {
    const int32_t k = ++CCALCREIN.node_count;
    CCALCREIN.node_x[k - 1] = x;
    CCALCREIN.node_y[k - 1] = y;
    return static_cast<int16_t>(k);
  }
  // A band from (x1, y1) to (x2, y2) with the same column strip on both faces (diameter 0: none).
  static int32_t band(float x1, float y1, float x2, float y2, int16_t upper = 500, int16_t lower = 400,
                      int16_t column_diameter = 20) {
    const int32_t i = ++CCALCREIN.band_count;
    int16_t* w = CCALCREIN.bands[i - 1].words;
    band_word(w, kBandNode1) = node(x1, y1);
    band_word(w, kBandNode2) = node(x2, y2);
    band_word(w, kBandUpperWidth) = upper;
    band_word(w, kBandLowerWidth) = lower;
    for (int f = 0; f < 2; ++f) {
      band_word(w, kBandColumnDiameters + f) = column_diameter;
      band_word(w, kBandColumnSpacings + f) = 200;
      band_word(w, kBandColumnGrades + f) = 3;
    }
    return i;
  }
  static int16_t& word(int32_t i, int32_t p) { return band_word(CCALCREIN.bands[i - 1].words, p); }
};

TEST_F(BandSteps, EachBandFindsTheNearestBandOfItsDirectionAcrossItMoreThan1000Away) {
  const int32_t a = band(-5000, 0, 5000, 0, 500, 400);
  const int32_t b = band(-5000, 3000, 5000, 3000);
  const int32_t c = band(-5000, 3800, 5000, 3800);   // 800 above b: the same strip, no neighbour of b
  const int32_t back = band(5000, 1500, -5000, 1500);  // the other way round: no candidate
  const int32_t bare = band(-5000, 2000, 5000, 2000, 500, 400, 0);  // no column strips
  const int32_t e = band(-5000, 9000, 5000, 9000);
  const int32_t gone = band(-5000, 7000, 5000, 7000);
  word(gone, kBandNode1) = 0;
  // Earlier values of the working words are not kept.
  word(bare, kBandUpperNeighbour) = 99;
  word(bare, kBandUpperDistance) = 99;
  SOLVE_CALC_BANDREIN_NEXTNO();

  struct Expected {
    int32_t band, lower, lower_distance, upper, upper_distance;
  } const expected[] = {
      {a, 0, 0, b, 3000},
      {b, a, 3000, e, 6000},
      {c, a, 3800, e, 5200},
      {back, 0, 0, 0, 0},  // alone in its direction
      {bare, 0, 0, 0, 0},
      {e, c, 5200, 0, 0},
      {gone, 0, 0, 0, 0},
  };
  for (const Expected& x : expected) {
    SCOPED_TRACE(x.band);
    EXPECT_EQ(word(x.band, kBandLowerNeighbour), x.lower);
    EXPECT_EQ(word(x.band, kBandLowerDistance), x.lower_distance);
    EXPECT_EQ(word(x.band, kBandUpperNeighbour), x.upper);
    EXPECT_EQ(word(x.band, kBandUpperDistance), x.upper_distance);
  }
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(word(a, kBandStripUpperWidths + f), 500) << "the column strip's widths start as stored";
    EXPECT_EQ(word(a, kBandStripLowerWidths + f), 400);
  }
  EXPECT_GT(CNETDATA.node_count, 0) << "the bands' nodes are on the net";
}

TEST_F(BandSteps, AShorterBandBesidePartOfALongerOneIsFoundByItsOwnCrossLine) {
  // The long band's cross line at x = 0 misses the short band (x 3000 to 5000); the short band's cross
  // line at x = 4000 crosses the long one, which takes the short band at the distance of its line.
  const int32_t longer = band(-8000, 0, 8000, 0);
  const int32_t shorter = band(3000, 2000, 5000, 2000);
  const int32_t far_out = band(9000, -3000, 10000, -3000);  // beside neither
  SOLVE_CALC_BANDREIN_NEXTNO();
  EXPECT_EQ(word(longer, kBandUpperNeighbour), shorter);
  EXPECT_EQ(word(longer, kBandUpperDistance), 2000);
  EXPECT_EQ(word(shorter, kBandLowerNeighbour), longer);
  EXPECT_EQ(word(shorter, kBandLowerDistance), 2000);
  EXPECT_EQ(word(longer, kBandLowerNeighbour), 0);
  EXPECT_EQ(word(far_out, kBandUpperNeighbour), 0);
}

TEST_F(BandSteps, EqualStripsOfNeighbouringBandsAreMergedByThreeRules) {
  // Band 1 with its upper neighbour 2, 4000 apart; band 1's column strip upper width 500, band 2's
  // column strip lower width 600. Per face, the middle strip of band 1 against the two column strips.
  struct Case {
    const char* rule;
    StripBars middle, neighbour_column;
    int16_t upper, neighbour_lower, middle_diameter;
  } const cases[] = {
      // Middle = own column strip: the column strip reaches the neighbour's, 4000 - 600.
      {"own strip", {20, 200, 3}, {16, 150, 3}, 3400, 600, 0},
      // ... and the neighbour's column strip is the same too: all the way, the neighbour's side 0.
      {"all three equal", {20, 200, 3}, {20, 200, 3}, 4000, 0, 0},
      // Middle = the neighbour's column strip: that one reaches down to band 1's, 4000 - 500.
      {"neighbour's strip", {16, 150, 3}, {16, 150, 3}, 500, 3500, 0},
      // A grade apart from both: nothing merged.
      {"none", {20, 200, 2}, {20, 200, 4}, 500, 600, 20},
  };
  for (int f = 0; f < 2; ++f)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.rule) + (f == 0 ? " top" : " bottom"));
      CCALCREIN.band_count = 0;
      const int32_t b = band(0, 0, 10000, 0), u = band(0, 4000, 10000, 4000);
      word(b, kBandUpperNeighbour) = static_cast<int16_t>(u);
      word(b, kBandUpperDistance) = 4000;
      word(u, kBandLowerNeighbour) = static_cast<int16_t>(b);
      for (int g = 0; g < 2; ++g) {
        word(b, kBandStripUpperWidths + g) = 500;
        word(u, kBandStripLowerWidths + g) = 600;
      }
      word(b, kBandMiddleDiameters + f) = c.middle.diameter;
      word(b, kBandMiddleSpacings + f) = c.middle.spacing;
      word(b, kBandMiddleGrades + f) = c.middle.grade;
      word(u, kBandColumnDiameters + f) = c.neighbour_column.diameter;
      word(u, kBandColumnSpacings + f) = c.neighbour_column.spacing;
      word(u, kBandColumnGrades + f) = c.neighbour_column.grade;
      MERGE_BAND_COLUMN_SPAN();
      EXPECT_EQ(word(b, kBandStripUpperWidths + f), c.upper);
      EXPECT_EQ(word(u, kBandStripLowerWidths + f), c.neighbour_lower);
      EXPECT_EQ(word(b, kBandMiddleDiameters + f), c.middle_diameter);
      // The other face has no middle strip: untouched.
      EXPECT_EQ(word(b, kBandStripUpperWidths + 1 - f), 500);
      EXPECT_EQ(word(u, kBandStripLowerWidths + 1 - f), 600);
    }
}

}  // namespace
