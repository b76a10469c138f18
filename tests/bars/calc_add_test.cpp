// Adding computed regions and bands, the duplicate check and the join of supports, on the hand-written
// stores of tests/fixtures/computed_bars.h: the defaults, the slots, the outline walk, the point
// pickers, the duplicates, and the parallel test with its side and overlap.
#include "bars/calc_add.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bars/calc_edit.h"
#include "bars/calc_picking.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/computed_bars.h"
#include "fixtures/demo_raft_session.h"
#include "net/calc_add.h"
#include "net/calc_display.h"
#include "net/net_nodes.h"

namespace {

using namespace qm;

// Every test starts from the demo raft with the computed bars read in and displayed. The helpers
// then write straight into the global stores CCALCREIN, CNETDATA, CLAYREIN and CEDITSTACK, which
// the code under test also reads, so a test only sets up what differs from that start.
class CalcAdd : public qmtest::DemoRaftSession {
 protected:
  CalcAdd() : DemoRaftSession(plain_host_) {}
  void SetUp() override {
    DemoRaftSession::SetUp();
    // Held in a named local so that it lasts until SetUp returns and covers both the reading and
    // the display below.
    qmtest::CurrentDir in(project_.path());
    qmtest::read_computed_bars(project_.path());
    SHOW_CALCREINDATA();
  }
  int32_t add_node(float x, float y) {
    // Node numbers count from 1 while the coordinate arrays count from 0: with node_count at 20
    // the new node is number 21 and its coordinates go to index 20. The room in the arrays is not
    // checked.
    const int32_t n = ++CCALCREIN.node_count;
    CCALCREIN.node_x[n - 1] = x;
    CCALCREIN.node_y[n - 1] = y;
    return n;
  }
  // Supports A (slot 1) and B (slot 2) between the given points, picked in that order.
  void two_supports(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2) {
    SIDEREIN_RECORD& a = CCALCREIN.supports[0];
    SIDEREIN_RECORD& b = CCALCREIN.supports[1];
    a.node1 = static_cast<int16_t>(add_node(ax1, ay1));
    a.node2 = static_cast<int16_t>(add_node(ax2, ay2));
    b.node1 = static_cast<int16_t>(add_node(bx1, by1));
    b.node2 = static_cast<int16_t>(add_node(bx2, by2));
    // A's two arms are equal and B's differ, so a joined length shows which arm of B went into it:
    // 800 + 600 = 1400 for the right, 700 + 600 = 1300 for the left.
    a.left_length = a.right_length = 500;
    b.left_length = 700;
    b.right_length = 800;
    // The picks are entered directly as slot numbers counted from 1. Their order matters: the
    // first is A, which stays, and the second is B, which is measured against it.
    CLAYREIN.picked_bar_count = 2;
    CEDITSTACK.picked_first[0] = 1;
    CEDITSTACK.picked_first[1] = 2;
  }
  // A raft outline of N lines round a circle (the last left out when OPEN), every other line gone.
  void outline_of(int32_t n, bool open) {
    // The fixture's own lines are freed first, otherwise the walk would meet them besides the
    // circle.
    for (int32_t l = 1; l <= kMaxNetLines; ++l) CNETDATA.line(l).kind = kNetLineFree;
    for (int32_t k = 0; k < n; ++k) {
      const double a = 2.0 * 3.14159265358979 * k / n;
      set_net_node_xy(k + 1, static_cast<float>(9000 + 9000 * std::cos(a)), static_cast<float>(9000 + 9000 * std::sin(a)));
    }
    for (int32_t k = 0; k < n - (open ? 1 : 0); ++k) {
      NETLINE_RECORD& r = CNETDATA.line(k + 1);
      r.kind = kNetLineMainSide;
      r.origin = kOriginOutline;
      r.node_i = static_cast<int16_t>(k + 1);
      // The modulo closes the ring: for N = 6 the last line, k = 5, gets 6 % 6 + 1 = node 1.
      r.node_j = static_cast<int16_t>((k + 1) % n + 1);
      // The nodes run anticlockwise, so the left of each line is the inside of the circle: a slab
      // level there, none on the right.
      r.left_bottom = 0;
      r.right_bottom = kNoSlabLevel;
    }
    CNETDATA.netline_count = n;
  }
  qmp::HeadlessGraphics plain_host_;
};

// Content 0 gives bars on both faces, 1 on the top only and 2 on the bottom only; a face left out
// gets diameter 0. A header grade outside the range, here 0 and 7, is replaced by 2.
TEST_F(CalcAdd, ANewRegionTakesTheFacesOfTheRegionContentAndAGradeOfOneToFour) {
  struct Case {
    int32_t content, header_grade;
    int16_t top_d, bottom_d, grade;
  } cases[] = {{0, 3, 20, 20, 3}, {1, 3, 20, 0, 3}, {2, 3, 0, 20, 3}, {0, 0, 20, 20, 2}, {0, 7, 20, 20, 2}};
  const int16_t corners[3] = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content * 10 + c.header_grade);
    CLAYREIN.region_direction = c.content;
    CCALCREIN.steel_grade = c.header_grade;
    // Slot 4 is index 3 of the store.
    set_new_region(4, 3, corners);
    const REGIONREIN_RECORD& r = CCALCREIN.regions[3];
    EXPECT_EQ(r.diameters[0], c.top_d);
    EXPECT_EQ(r.diameters[1], c.bottom_d);
    EXPECT_EQ(r.spacings[0], 200);
    EXPECT_EQ(r.layer_counts[1], 1);
    EXPECT_EQ(r.grades[0], c.grade);
    EXPECT_EQ(r.grades[1], c.grade);
  }
}

TEST_F(CalcAdd, The101stRegionIsRefusedOnlyWhenNoSlotIsFree) {
  CCALCREIN.region_count = kMaxCalcRegions;
  // A corner count of 0 is what marks a region slot as free, so any other number here makes the
  // store full.
  for (int32_t i = 0; i < kMaxCalcRegions; ++i) CCALCREIN.regions[i].corner_count = 4;
  answers({"point 0 0", "point 6000 0", "point 6000 6000", "end"});
  ADD_CALC_REGIONREIN();
  EXPECT_TRUE(script_.shows("prompt: 已超界，不能增加 !"));
  EXPECT_EQ(CCALCREIN.region_count, kMaxCalcRegions);
  // With slots 7 and 9 free the lowest is taken.
  CCALCREIN.regions[6].corner_count = 0;
  CCALCREIN.regions[8].corner_count = 0;
  answers({"point 0 0", "point 6000 0", "point 6000 6000", "end", "dialog ok", "esc"});
  ADD_CALC_REGIONREIN();
  EXPECT_EQ(CCALCREIN.regions[6].corner_count, 3);
  EXPECT_EQ(CCALCREIN.regions[8].corner_count, 0);
}

// The limit is tested from both sides: 200 corners are taken and 201 are refused. In each refused
// case the corner count must come back as 0.
TEST_F(CalcAdd, TheOutlineWalkAddsNothingForAnOpenOutlineNoneOrTooManyCorners) {
  struct Case {
    const char* what;
    int32_t lines;
    bool open;
    int32_t corners;
    const char* said;
  } cases[] = {
      {"closed, 6 lines", 6, false, 6, nullptr},
      {"open", 6, true, 0, "筏板外边线不封闭, 不能增加 !"},
      {"none", 0, false, 0, "没有找到筏板外边线, 不能增加 !"},
      {"201 lines", 201, false, 0, "已超界，不能增加 !"},
      {"200 lines", 200, false, 200, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outline_of(c.lines, c.open);
    // Taken before the call, so that a refused walk can be shown to have left no computed nodes
    // behind.
    const int32_t nodes = CCALCREIN.node_count;
    AUTOFIND_SLABSIDENO();
    EXPECT_EQ(CLAYREIN.picked_bar_count, c.corners);
    if (c.said) {
      EXPECT_TRUE(script_.shows(std::string("prompt: ") + c.said));
      EXPECT_EQ(CCALCREIN.node_count, nodes) << "no computed node added";
    }
  }
}

TEST_F(CalcAdd, ThePointPickersCloseAPolygonOnTheEndAndIgnoreShortSteps) {
  // The status starts at 9, which neither outcome gives (0 is success, -1 nothing picked), so the
  // checks fail if the picker does not write it.
  int32_t code = 0, count = 0, status = 9;
  int16_t list[2000] = {};
  // The third click lies 3.6 mm from the second (3 across, 2 up) and is dropped, so four clicks
  // make three corners.
  answers({"point 0 0", "point 6000 0", "point 6003 2", "point 6000 6000", "end"});
  SNAP_REGIONNODE(code, count, list, status);
  EXPECT_EQ(code, 9);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(count, 4) << "three corners and the first again";
  EXPECT_EQ(list[3], list[0]);
  // Esc leaves the polygon open: nothing, and no computed node added.
  const int32_t nodes = CCALCREIN.node_count;
  answers({"point 2000 2000", "point 4000 2000", "point 4000 4000", "esc"});
  SNAP_REGIONNODE(code, count, list, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CCALCREIN.node_count, nodes);
  // A band's second click 5 mm from the first is ignored and another asked for.
  answers({"point 0 15000", "point 5 15000", "point 18000 15000"});
  SNAP_BANDNODE(11, count, list, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(count, 2);
  // The list holds node numbers from 1, hence the -1 for the coordinate array. The far click at x
  // = 18000 has become the second node, not the one at 5.
  EXPECT_EQ(CCALCREIN.node_x[list[1] - 1], 18000.0f);
  // Ending after one point gives no band, because a band needs both its nodes.
  answers({"point 0 15000", "end"});
  SNAP_BANDNODE(11, count, list, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(count, 0);
}

TEST_F(CalcAdd, ANewBandHasItsOverhangInThreeEntriesUntilItIsEdited) {
  answers({"point 0 15000", "point 18000 15000", "dialog ok start=300 end=400", "esc"});
  ADD_CALC_BANDREIN();
  ASSERT_EQ(CCALCREIN.band_count, 4);
  // This points into the store and is not a copy, so the last check of this test sees what the
  // edit of band 4 wrote.
  const int16_t* w = CCALCREIN.bands[3].words;
  // Words 5 to 9 hold the start overhangs and 10 to 14 the end ones. A new band takes the dialog's
  // value in the first three of each group, and the last two keep 500.
  EXPECT_EQ(std::vector<int16_t>(w + 5, w + 10), (std::vector<int16_t>{300, 300, 300, 500, 500}));
  EXPECT_EQ(std::vector<int16_t>(w + 10, w + 15), (std::vector<int16_t>{400, 400, 400, 500, 500}));
  EXPECT_EQ(band_word(w, kBandColumnGrades), 2);
  // Cancel deletes a new band; its slot stays counted.
  answers({"point 0 16000", "point 18000 16000", "dialog cancel", "esc"});
  ADD_CALC_BANDREIN();
  EXPECT_EQ(CCALCREIN.band_count, 5);
  // A first node of 0 marks the band as deleted, although band_count has gone up to 5.
  EXPECT_EQ(band_word(CCALCREIN.bands[4].words, kBandNode1), 0);
  // Edited, all five entries.
  answers({"point 9000 15000", "end", "dialog ok start=250", "end"});
  MODIFY_CALC_BANDREIN();
  EXPECT_EQ(std::vector<int16_t>(w + 5, w + 10), (std::vector<int16_t>{250, 250, 250, 250, 250}));
}

// Each repeated region is marked once, not each pair: three equal regions form three pairs but
// give two marks. A shift of exactly 1.0 still counts as equal, 1.1 does not.
TEST_F(CalcAdd, DuplicatesAreEqualAnglesWithLabelLinesWithin1AndBandsWithTheSameNodesInOrder) {
  struct Case {
    const char* what;
    int32_t copies;     // of region 1, appended
    float shift;        // of the copies' label lines
    int32_t marked;     // label lines marked
  } cases[] = {{"three equal regions list two", 2, 0.0f, 2}, {"1.0 apart", 1, 1.0f, 1}, {"1.1 apart", 1, 1.1f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Going back to three regions lets each case overwrite the copies the previous one appended.
    CCALCREIN.region_count = 3;
    for (int32_t k = 0; k < c.copies; ++k) {
      REGIONREIN_RECORD& r = CCALCREIN.regions[CCALCREIN.region_count++];
      r = CCALCREIN.regions[0];
      for (float& v : r.label_line) v += c.shift;
    }
    // The marks stay on the highlight layer until it is cleared, and the count below must hold
    // this case's marks only.
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    CCALCREIN.band_count = 3;
    CCALCREIN.bands[3] = CCALCREIN.bands[0];
    std::swap(CCALCREIN.bands[3].words[1], CCALCREIN.bands[3].words[2]);  // the same nodes reversed
    // Band 4 is now counted as a reversed copy of band 1. The case that expects 0 marks shows that
    // it is no duplicate.
    CCALCREIN.band_count = 4;
    CHECK_CALCREIN_REPEAT();
    size_t marks = 0;
    for (const qmp::Entity& e : host_.current_figure().entities) marks += e.pen.layer == CLAYREIN.highlight_layer ? 1 : 0;
    EXPECT_EQ(marks, static_cast<size_t>(c.marked));
  }
  EXPECT_TRUE(script_.shows("区域钢筋或板带钢筋有重叠现象存在 !"));
}

// The side tells which arm of A points at B, 1 for the right and -1 for the left, and does not
// follow the direction from node 1 to node 2. With A at 135 degrees, B at (-424, -424) lies to the
// left of that direction and still gives 1. The offset 424.26 is 600 / √2, so the distance stays
// 600.
TEST_F(CalcAdd, TheParallelTestGivesTheSideTheDistanceAndTheOverlap) {
  struct Case {
    const char* what;
    float b[4];  // B's two nodes; A runs from (0, 0) to (4000, 0) unless said
    float a2x, a2y;
    int32_t side;
    float dist;
  } cases[] = {
      {"B 600 below", {0, -600, 4000, -600}, 4000, 0, 1, 600},
      {"B 600 above", {0, 600, 4000, 600}, 4000, 0, -1, 600},
      // A at 135 degrees: the page draws its right length towards 225 degrees, where B lies.
      {"A at 135 degrees", {-424.26f, -424.26f, -4424.26f, 3575.74f}, -4000, 4000, 1, 600},
      {"A at 135 degrees, B on its left", {424.26f, 424.26f, -3575.74f, 4424.26f}, -4000, 4000, -1, 600},
      {"6 degrees apart", {0, -600, 4000, -600 + 420.4f}, 4000, 0, 0, 0},
      {"overlap of 99 mm", {3901, -600, 7901, -600}, 4000, 0, 0, 0},
      {"overlap of 100 mm", {3900, -600, 7900, -600}, 4000, 0, 1, 600},
      {"collinear, end to end", {4000, 0, 8000, 0}, 4000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case adds four nodes; going back to 20 makes every case use numbers 21 to 24 again.
    CCALCREIN.node_count = 20;
    two_supports(0, 0, c.a2x, c.a2y, c.b[0], c.b[1], c.b[2], c.b[3]);
    int32_t side = 9;
    float dist = -1;
    CHECK_TWOSIDEREIN_PARALLEL(side, dist);
    EXPECT_EQ(side, c.side);
    // The distance is only compared when the supports are found parallel and overlapping.
    if (c.side != 0) {
      EXPECT_NEAR(dist, c.dist, 0.05f);
    }
  }
}

TEST_F(CalcAdd, TheJoinLengthensTheArmTowardsBAndDeletesB) {
  // The worked example: A from (0, 0) to (4000, 0), B 600 below with right length 800: 1400.
  CCALCREIN.node_count = 20;
  two_supports(0, 0, 4000, 0, 0, -600, 4000, -600);
  // The first two picks join A and B. A is then picked alone, which must change nothing: its right
  // length is still 1400 at the end.
  answers({"point 2000 0", "point 2000 -600", "end", "point 2000 0", "end", "end"});
  LINK_CALCSIDEREIN();
  EXPECT_EQ(CCALCREIN.supports[0].right_length, 1400);
  EXPECT_EQ(CCALCREIN.supports[0].left_length, 500);
  // A support is deleted by setting its diameter and spacing to 0.
  EXPECT_EQ(CCALCREIN.supports[1].diameter, 0);
  EXPECT_EQ(CCALCREIN.supports[1].spacing, 0);
  // Above: the left arm, B's left length + 600.
  CCALCREIN.node_count = 20;
  // The first join has zeroed these two values and two_supports does not set them, so B needs them
  // back before it can be joined again.
  CCALCREIN.supports[1].diameter = 20;
  CCALCREIN.supports[1].spacing = 200;
  two_supports(0, 0, 4000, 0, 0, 600, 4000, 600);
  answers({"point 2000 0", "point 2000 600", "end", "end"});
  LINK_CALCSIDEREIN();
  // 700 + 600: the 500 that A had before is replaced, not added.
  EXPECT_EQ(CCALCREIN.supports[0].left_length, 1300);
}

}  // namespace
