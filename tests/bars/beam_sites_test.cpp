// Slab bars left out along foundation beams: which bars lie along a beam, a row's left-out list and
// its shortened ends, and the lines a through bar is split at where it runs onto or off a beam.
// Expected values worked by hand from the fixture's coordinates.
#include "bars/beam_sites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;

const qmtest::SideLevels kSlab{400, 0, 400, 0};

// Bounding lines 1 (x = 0) and 2 (x = 6000) from y = 0 to 8000; beam lines are added by each test.
class BeamSites : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    CREINPARA.deduct_at_beams = 1;
    CDRAWPARA.bar_command_switch = 1;
    CDRAWPARA.band_switch = 1;
    net_.node(1, 0, 0).node(2, 0, 8000).node(3, 6000, 0).node(4, 6000, 8000);
    net_.line(1, 1, 2, kSlab);
    net_.line(2, 3, 4, kSlab);
    next_node_ = 5;
    next_line_ = 3;
  }
  // A beam line from (x1, y) to (x2, y) of WIDTH, at OFFSET from its net line.
  NETLINE_RECORD& beam(float x1, float x2, float y, int16_t width, int16_t offset = 0) {
    const int32_t i = next_node_++, j = next_node_++;
    net_.node(i, x1, y).node(j, x2, y);
    NETLINE_RECORD& l = net_.line(next_line_++, i, j, kSlab);
    l.origin = kOriginFoundationBeam;
    l.width = width;
    l.offset = offset;
    return l;
  }
  // A top through row of N bars east between lines 1 and 2, bar k at y = 1000 + 200 k, its first
  // site line carrying end segments of 300.
  static REIN_RECORD& row(int16_t n, int16_t spacing = 200) {
    REIN_RECORD& w = CREINSITE.working;
    w = REIN_RECORD{};
    w.in_use = 1;
    w.code = 1;
    w.placement = 1;
    w.bar_count = n;
    w.spacing = spacing;
    w.first_line = 1;
    w.second_line = 2;
    w.offset = 1000;
    const float sp[12] = {-300, 0, 0, 1000, 0, 0, 6300, 0, 0, 1000, 0, 0};
    std::copy_n(sp, 12, w.site_points);
    return w;
  }
  static std::vector<int16_t> left_out() {
    const REIN_RECORD& w = CREINSITE.working;
    return {w.left_out, w.left_out + w.left_out_count};
  }
  static int32_t check(float x1, float y1, float x2, float y2) {
    int32_t result = -1;
    CHECK_BEAMBOTTOMREIN(x1, y1, x2, y2, result);
    return result;
  }

  qmtest::StepNet net_;
  int32_t next_node_ = 0, next_line_ = 0;
};

TEST_F(BeamSites, ABarAlongABeamIsLeftOutByWhatLiesOnIt) {
  // A beam 500 wide (half-width 249) from x = 0 to 6000 along y = 3000; another from 0 to 6000 along
  // y = 5000 that sits 300 off its net line; a beam 100 wide along y = 7000 and an arc of origin 2.
  beam(0, 6000, 3000, 500);
  beam(0, 6000, 4700, 500, 300);
  beam(0, 6000, 7000, 100);
  net_.node(40, 3000, 6000).node(41, 1000, 6500).node(42, 5000, 6500);
  NETLINE_RECORD& arc = net_.arc(next_line_++, 41, 42, 40, 2000.0f, 14.48f, 165.52f, kSlab);
  arc.origin = kOriginFoundationBeam;
  arc.width = 500;
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    int32_t result;
  } cases[] = {
      {"over the whole beam: both caps", -300, 3000, 6300, 3000, 2},
      {"within the half-width", -300, 3240, 6300, 3240, 2},
      {"past the half-width", -300, 3260, 6300, 3260, 0},
      {"400 of 3000 on the beam stays", 5600, 3000, 8600, 3000, 1},
      {"600 of 3000 on the beam goes", 5400, 3000, 8400, 3000, 2},
      {"400 of 800 is more than 0.49 of it", 5600, 3000, 6400, 3000, 2},
      {"the same, from the far end", 6400, 3000, 5600, 3000, 2},
      {"wholly inside the strip: no cap crossed", 1000, 3000, 3000, 3000, 0},
      {"first point off the strip, other end on the beam", 1000, 3262, 5000, 3238, 0},
      {"across the beam", 3000, 2000, 3000, 4000, 0},
      {"the beam at its offset", -300, 5000, 6300, 5000, 2},
      {"the net line of a beam at an offset", -300, 4700, 6300, 4700, 0},
      {"a beam 100 wide is no site", -300, 7000, 6300, 7000, 0},
      {"an arc is no site", 1000, 8000, 5000, 8000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(check(c.x1, c.y1, c.x2, c.y2), c.result) << c.what;
  EXPECT_EQ(CLAYREIN.offset_switch, 0) << "the offset switch is off again";
}

TEST_F(BeamSites, ARowKeepsItsInnerBarsOnBeamsAndLosesThoseAtItsEnds) {
  // Ten bars at y = 1000 .. 2800. Beams 500 wide cover two bars, 300 wide (half-width 149) one.
  struct Case {
    const char* what;
    std::vector<std::pair<float, int16_t>> beams;  // y and width
    int32_t offset;
    std::vector<int16_t> list;
    int16_t count;
    int32_t moved_offset;
  } cases[] = {
      {"bars 1, 2 and 10 on beams", {{1100, 500}, {2800, 300}}, 1000, {}, 7, 1400},
      {"the same below the reference node", {{1100, 500}, {2800, 300}}, -1000, {}, 7, -1400},
      {"bars 2 and 5 on beams", {{1200, 300}, {1800, 300}}, 1000, {2, 5}, 10, 1000},
      {"bars 1 and 4: the first goes, 4 becomes 3", {{1000, 300}, {1600, 300}}, 1000, {3}, 9, 1200},
  };
  for (const auto& c : cases) {
    SetUp();
    for (const auto& [y, width] : c.beams) beam(0, 6000, y, width);
    REIN_RECORD& w = row(10);
    w.offset = c.offset;  // a negative offset moves away from zero the other way
    SOLVE_BEAMBOTTOMREIN();
    EXPECT_EQ(left_out(), c.list) << c.what;
    EXPECT_EQ(CREINSITE.working.bar_count, c.count) << c.what;
    EXPECT_EQ(CREINSITE.working.offset, c.moved_offset) << c.what;
    EXPECT_EQ(CREINSITE.working.in_use, 1) << c.what;
  }
}

TEST_F(BeamSites, TheListIsEmptyWhenNothingIsDeductedOrTheRowWasChosenAutomatically) {
  // A beam over y = 1251 .. 1749: at spacing 200 bars 3 and 4 lie on it, at spacing 50 the last four
  // (y 1300 .. 1450), which leave the row.
  beam(0, 6000, 1500, 500);
  struct Case {
    const char* what;
    int32_t deduct, sheet_form, automatic;
    int16_t spacing;
    std::size_t entries;
    int16_t count;
  } cases[] = {
      {"the switch off", 0, 1, 1, 200, 0, 10},
      {"the bar editor's form", 1, 1, 1, 200, 2, 10},
      {"computed-bar form, automatic choice, spacing 50", 1, 0, 1, 50, 0, 10},
      {"computed-bar form, chosen by hand, spacing 50", 1, 0, 0, 50, 0, 6},
      {"the bar editor's form, spacing 50", 1, 1, 1, 50, 0, 6},
      {"computed-bar form, automatic choice, spacing 200", 1, 0, 1, 200, 2, 10},
  };
  for (const auto& c : cases) {
    CREINPARA.deduct_at_beams = c.deduct;
    CDRAWPARA.bar_command_switch = c.sheet_form;
    CDRAWPARA.band_switch = c.automatic;
    REIN_RECORD& w = row(10, c.spacing);
    w.left_out_count = 3;  // whatever the row held before
    SOLVE_BEAMBOTTOMREIN();
    EXPECT_EQ(left_out().size(), c.entries) << c.what;
    EXPECT_EQ(CREINSITE.working.bar_count, c.count) << c.what;
  }
}

TEST_F(BeamSites, ARowWhollyOnBeamsIsFreedAndALongListIsCutToNineteen) {
  beam(0, 6000, 1200, 1000);  // half-width 499: bars 1 to 3 at 1000, 1200, 1400
  row(3);
  SOLVE_BEAMBOTTOMREIN();
  EXPECT_EQ(CREINSITE.working.in_use, 0);
  EXPECT_EQ(CREINSITE.working.bar_count, 0);

  // Bars 2 to 26 of 30 (y 1200 .. 6000) on a beam of half-width 2401.
  SetUp();
  beam(0, 6000, 3600, 4804);
  row(30);
  SOLVE_BEAMBOTTOMREIN();
  std::vector<int16_t> want;
  for (int16_t k = 2; k <= 20; ++k) want.push_back(k);
  EXPECT_EQ(left_out(), want);
  EXPECT_EQ(CREINSITE.working.bar_count, 30);
  const std::string& shown = qmp::headless_graphics().prompt_line();
  // The numbers right-aligned in four places; the host shows the line without its two leading blanks.
  EXPECT_EQ(shown, GBK("在杆件号") + "   1     2" + GBK("间的梁下扣除钢筋数超界!"));
}

TEST_F(BeamSites, ABarIsSplitAtTheLinesThroughTheCapsOfTheBeamsItRunsAlong) {
  // A beam from node A (2000, 3000) to node B (4000, 3000). At A: the collinear line 4 (parallel,
  // passed over), then line 5 upwards; at B: line 6 downwards and line 7 upwards, of which 6 comes
  // first.
  NETLINE_RECORD& b = beam(2000, 4000, 3000, 500);
  const int32_t a_node = b.node_i, b_node = b.node_j;
  net_.node(30, 0, 3000).node(31, 2000, 6000).node(32, 4000, 0).node(33, 4000, 6000);
  net_.line(4, 30, a_node, kSlab);
  net_.line(5, a_node, 31, kSlab);
  net_.line(6, 32, b_node, kSlab);
  net_.line(7, b_node, 33, kSlab);
  int32_t lines[4] = {}, n = 0;
  float xs[4] = {}, ys[4] = {};
  const int32_t room = 4;
  DIVIDE_BEAMBOTTOMREIN(0.0f, 3000.0f, 6000.0f, 3000.0f, n, lines, xs, ys, room);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(lines[0], 5) << "the cap at node i first";
  EXPECT_NEAR(xs[0], 2000.0f, 0.01);
  EXPECT_EQ(lines[1], 6);
  EXPECT_NEAR(xs[1], 4000.0f, 0.01);
  EXPECT_NEAR(ys[1], 3000.0f, 0.01);

  DIVIDE_BEAMBOTTOMREIN(0.0f, 3000.0f, 6000.0f, 3000.0f, n, lines, xs, ys, room);
  EXPECT_EQ(n, 2) << "each line once";

  int32_t one[1] = {0}, none = 0;
  float x1[1] = {}, y1[1] = {};
  const int32_t room1 = 1;
  DIVIDE_BEAMBOTTOMREIN(0.0f, 3000.0f, 6000.0f, 3000.0f, none, one, x1, y1, room1);
  EXPECT_EQ(none, 1) << "a list of room 1 takes one line and nothing more";
  EXPECT_EQ(one[0], 5);

  // A bar across the beam runs along no beam and is split nowhere.
  n = 0;
  DIVIDE_BEAMBOTTOMREIN(3000.0f, 0.0f, 3000.0f, 6000.0f, n, lines, xs, ys, room);
  EXPECT_EQ(n, 0);
}

}  // namespace
