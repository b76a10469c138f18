// Picking computed items on the hand-written stores of tests/fixtures/computed_bars.h through the
// stand-in's input queue: the cursor and the line through two points, Tab to the mode dialog, Esc,
// a second pick unpicking, overlapping items, the region content, deleted supports, column bottoms
// back in the cursor mode after the window choice, and a line over a full support store.
#include "bars/calc_picking.h"

#include <gtest/gtest.h>

#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "fixtures/computed_bars.h"
#include "fixtures/demo_raft_session.h"
#include "net/calc_display.h"

namespace {

using namespace qm;

class CalcPicking : public qmtest::DemoRaftSession {
 protected:
  CalcPicking() : DemoRaftSession(plain_host_) {}
  void SetUp() override {
    DemoRaftSession::SetUp();
    qmtest::CurrentDir in(project_.path());
    qmtest::read_computed_bars(project_.path());
    SHOW_CALCREINDATA();  // the label lines the regions are picked by
  }

  using Picker = void (*)(const int32_t&, int32_t&, int16_t*, int32_t&);
  std::vector<int16_t> pick(Picker picker, int32_t code, int32_t expected_status = -1) {
    int32_t status = 99;
    picker(code, count_, list_.data(), status);
    EXPECT_EQ(status, expected_status);
    return std::vector<int16_t>(list_.begin(), list_.begin() + std::max(count_, 0));
  }
  size_t marks() const {
    size_t n = 0;
    for (const qmp::Entity& e : host_.current_figure().entities) n += e.pen.layer == CLAYREIN.highlight_layer ? 1 : 0;
    return n;
  }

  qmp::HeadlessGraphics plain_host_;
  int32_t count_ = 0;
  std::vector<int16_t> list_ = std::vector<int16_t>(2000, 0);  // exactly the pick list's room
};

TEST_F(CalcPicking, TheCursorTakesTheFirstItemHitAndASecondPickUnpicksIt) {
  // Regions 2 and 3 have their label lines on x = 9000, meeting at (9000, 6000): the earlier is taken.
  answers({"point 9000 6000", "point 4000 9000", "point 9000 6000", "point 17000 17000", "end"});
  EXPECT_EQ(pick(SNAP_REGIONSITE, 10), (std::vector<int16_t>{1}));
  EXPECT_TRUE(script_.shows("prompt: 请用光标选取: 要修改的区域钢筋,[Tab]键切换捕捉方式,[Esc]结束选取"));
  EXPECT_EQ(marks(), 1u) << "the label line of region 1";
  answers({"point 3000 3000", "end"});
  EXPECT_EQ(pick(SNAP_BANDSITE, 7), (std::vector<int16_t>{1})) << "the list starts empty on every call";
}

TEST_F(CalcPicking, ALineThroughTwoPointsTakesEveryItemItCrossesInStoreOrder) {
  struct Case {
    const char* what;
    Picker picker;
    int32_t code;
    std::vector<const char*> script;
    std::vector<int16_t> picked;
  } cases[] = {
      // Crosses region 2's label line at (9000, 7000) and region 1's at (9333, 9000); not region 3's.
      {"regions", SNAP_REGIONSITE, 12, {"tab", "dialog mode1", "point 10000 13000", "point 8000 1000", "end"}, {1, 2}},
      {"supports", SNAP_SIDESITE, 8, {"tab", "dialog mode1", "point 15000 15000", "point 3000 15000", "end"}, {1, 2}},
      // A second line over support 2 unpicks it.
      {"supports twice", SNAP_SIDESITE, 14,
       {"point 3000 15000", "point 15000 15000", "point 11000 16000", "point 13000 16000", "end"}, {1}},
      {"bands", SNAP_BANDSITE, 7, {"tab", "dialog mode1", "point 14000 1000", "point 16000 4000", "end"}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* a : c.script) script_.answer(a);
    EXPECT_EQ(pick(c.picker, c.code), c.picked);
    EXPECT_FALSE(script_.left_over());
  }
  EXPECT_TRUE(script_.shows("prompt: 请用两点选取: 已存在的区域钢筋,"));
  EXPECT_TRUE(script_.shows("prompt: 请用两点选取: 连通的相邻支座筋(网线),"));
}

TEST_F(CalcPicking, EscDropsThePicksAndTheirMarksEndKeepsThem) {
  answers({"point 4000 9000", "esc"});
  EXPECT_EQ(pick(SNAP_REGIONSITE, 10), (std::vector<int16_t>{}));
  EXPECT_EQ(marks(), 0u);
  // The two-point input reports Esc as the end: the picks stay.
  answers({"tab", "dialog mode1", "point 3000 15000", "point 15000 15000", "esc"});
  EXPECT_EQ(pick(SNAP_SIDESITE, 8), (std::vector<int16_t>{1, 2}));
}

TEST_F(CalcPicking, RegionContentAndDeletedItems) {
  // Region 2 has bottom bars only: with the top face shown it cannot be picked.
  CLAYREIN.region_direction = 1;
  answers({"point 9000 11000", "end"});
  EXPECT_EQ(pick(SNAP_REGIONSITE, 10), (std::vector<int16_t>{}));
  CLAYREIN.region_direction = 0;
  answers({"point 9000 11000", "end"});
  EXPECT_EQ(pick(SNAP_REGIONSITE, 10), (std::vector<int16_t>{2}));
  // A deleted support is still picked by its line; a band without column-strip bars is not.
  CCALCREIN.supports[2].diameter = 0;
  answers({"point 3000 6000", "end"});
  EXPECT_EQ(pick(SNAP_SIDESITE, 8), (std::vector<int16_t>{3}));
  CCALCREIN.bands[0].words[kBandColumnDiameters - 1] = 0;
  CCALCREIN.bands[0].words[kBandColumnDiameters] = 0;
  answers({"point 3000 3000", "end"});
  EXPECT_EQ(pick(SNAP_BANDSITE, 7), (std::vector<int16_t>{}));
}

TEST_F(CalcPicking, ColumnBottomsGoBackToTheCursorAfterTheWindowChoice) {
  // The centre node must lie inside the pick square; a click beside it takes nothing.
  answers({"point 6000 6000", "point 7500 7500", "tab", "dialog mode3"});
  EXPECT_EQ(pick(SNAP_COLUBOTSITE, 13, 0), (std::vector<int16_t>{})) << "the window ends the call with no picks";
  EXPECT_TRUE(script_.shows("prompt: 请用光标选取: 要修改的柱下短筋,"));
  answers({"point 12000 12000", "end"});
  EXPECT_EQ(pick(SNAP_COLUBOTSITE, 13), (std::vector<int16_t>{2})) << "the next call picks by the cursor";
}

TEST_F(CalcPicking, ALineOverAFullSupportStoreFillsThePickListAndNoMore) {
  CCALCREIN.support_count = kMaxCalcSupports;
  for (int32_t i = 0; i < kMaxCalcSupports; ++i) {
    CCALCREIN.supports[i] = CCALCREIN.supports[0];
    CCALCREIN.supports[i].diameter = static_cast<int16_t>(i % 3 == 0 ? 0 : 20);  // deleted ones among them
  }
  answers({"tab", "dialog mode1", "point 3000 9000", "point 9000 9100", "end"});
  const std::vector<int16_t> picked = pick(SNAP_SIDESITE, 8);
  ASSERT_EQ(picked.size(), 2000u);
  EXPECT_EQ(picked.front(), 1);
  EXPECT_EQ(picked.back(), 2000);
}

}  // namespace
