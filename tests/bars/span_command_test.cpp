// The through-bar command as an engineer answers it: the picks of a group, the proposed direction,
// the sheet's re-picks (reference node, angle by a line or two nodes, both boundaries, each with a
// pick and with Esc), the reversed direction, Cancel, a refused spacing or count, a full store; and
// the proposal rule of the initial angle case by case. Expected values are worked by hand from the
// fixture's coordinates.
#include "bars/span_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/bar_layers.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "net/net_nodes.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

constexpr int16_t N = kNoSlabLevel;

void set_bar_page_defaults() {
  qmtest::set_test_bar_layers(100.0f, 3, 3);
  CREINPARA.cover = 40;
  CREINPARA.end_sizes_by_user = 0;
  CREINPARA.marks_by_user = 0;
  CLAPPARA.lap_class = 1;
  CDRAWPARA.bar_command_switch = 1;  // the bar editor's form, as the editor sets it
  std::fill(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), 35);
  CLAYREIN.concrete_grade = 30;
}

// Two bays 6000 x 6000: node 1 (0, 0), 2 (0, 6000), 3 (12000, 0), 4 (12000, 6000), 5 (6000, 0),
// 6 (6000, 6000). Lines: 1 west (1-2), 2 east (3-4), 3 and 4 the south halves (1-5, 5-3), 5 and 6
// the north halves (2-6, 6-4), 7 the middle line (5-6). One slab 500 thick with its top at 0.
class SpanCommand : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_bar_page_defaults();
    const qmtest::SideLevels inside{0, -500, 0, -500};
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 12000, 0).node(4, 12000, 6000).node(5, 6000, 0).node(6, 6000, 6000);
    net_.line(1, 1, 2, {N, N, 0, -500}).origin = kOriginOutline;
    net_.line(2, 3, 4, {0, -500, N, N}).origin = kOriginOutline;
    net_.line(3, 1, 5, {0, -500, N, N}).origin = kOriginOutline;
    net_.line(4, 5, 3, {0, -500, N, N}).origin = kOriginOutline;
    net_.line(5, 2, 6, {N, N, 0, -500}).origin = kOriginOutline;
    net_.line(6, 6, 4, {N, N, 0, -500}).origin = kOriginOutline;
    net_.line(7, 5, 6, inside);
    net_.block(1, 1, 500.0f, -0.5f, {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}});
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over());
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  // The picks of one group: the west edge, node 1 (or REF), the east edge; then the sheet's
  // answers; then Esc at the next group's first pick.
  void group(const std::vector<std::string>& sheet, const char* ref = "point 0 0") {
    for (const char* a : {"point 0 3000", "end"}) script_.answer(a);
    script_.answer(ref);
    for (const char* a : {"point 12000 3000", "end"}) script_.answer(a);
    for (const std::string& a : sheet) script_.answer(a);
  }
  void run() {
    from_ = script_.transcript().size();
    const int32_t code = 1, place = 1;
    SET_QUILLMAR_SPANREIN(code, place);
  }
  // The rows in use, in slot order.
  static std::vector<const REIN_RECORD*> rows() {
    std::vector<const REIN_RECORD*> out;
    for (int32_t i = 1; i <= CREINSITE.count; ++i)
      if (CREINSITE.bar(i).in_use == 1) out.push_back(&CREINSITE.bar(i));
    return out;
  }
  // Sheets shown by the last run.
  size_t sheets_shown() const {
    size_t n = 0;
    const std::string t = script_.transcript().substr(from_);
    for (size_t at = t.find("dialog \"通长钢筋信息\""); at != std::string::npos;
         at = t.find("dialog \"通长钢筋信息\"", at + 1))
      ++n;
    return n;
  }

  qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
  size_t from_ = 0;
};

TEST_F(SpanCommand, AConfirmedGroupIsSavedLaidAndDrawnAndTheNextGroupIsAskedFor) {
  group({"dialog ok count=10", "esc"});
  run();
  ASSERT_EQ(CMOTHERREIN.count, 1);
  const MOTHER_RECORD& m = CMOTHERREIN.group(1);
  EXPECT_EQ(m.code, 1);
  EXPECT_EQ(m.expanded, 1);
  EXPECT_EQ(m.spacing, 200);
  EXPECT_EQ(m.offset, 200);
  EXPECT_EQ(m.bar_count, 10);
  EXPECT_EQ(m.ref_node, 1);
  EXPECT_EQ(m.angle, 0) << "from node 1 the east edge's nodes lie at 0 and 26.57 degrees: the smaller";
  ASSERT_EQ(rows().size(), 1u);
  const REIN_RECORD& r = *rows()[0];
  EXPECT_EQ(r.group, 1);
  EXPECT_EQ(r.bar_count, 10);
  EXPECT_EQ(r.first_line, 1);
  EXPECT_EQ(r.second_line, 2);
  EXPECT_EQ(r.shown, 1) << "drawn bar by bar";
  EXPECT_NEAR(CLAYREIN.lap_factor, 1.4f, 1e-6) << "lap class 1";
  EXPECT_EQ(CLAYREIN.start_count, 0);
  EXPECT_EQ(CLAYREIN.end_count, 0);
  const std::string t = script_.transcript();
  EXPECT_NE(t.find("distance: integer \"距离\" = \"200\""), std::string::npos) << t;
  // The next group starts with the start side again; the bars are on their page layer.
  EXPECT_NE(t.find("通长筋起始定位边", t.find("answered ok")), std::string::npos);
  bool drawn = false;
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities) drawn |= e.pen.layer == 10010;
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.size() > 0);
  EXPECT_EQ(CDRAWPARA.bar_command_switch, 1) << "the sheet form as it was";
}

TEST_F(SpanCommand, ADistanceAbove1000IsProposedAs200) {
  for (int32_t kept : {1500, 1000}) {
    SCOPED_TRACE(kept);
    CLAYREIN.offset = kept;
    group({"dialog cancel"});
    run();
    const std::string shown = "distance: integer \"距离\" = \"" + std::to_string(kept > 1000 ? 200 : kept) + "\"";
    EXPECT_NE(script_.transcript().find(shown), std::string::npos) << script_.transcript();
  }
}

TEST_F(SpanCommand, ReversingTheDirectionLaysWithNegativeSpacingAndDistance) {
  // From node 2 at the north-west corner the bars run east, the reversed direction southwards.
  group({"dialog direction", "dialog ok count=3", "esc"}, "point 0 6000");
  run();
  ASSERT_EQ(CMOTHERREIN.count, 1);
  EXPECT_EQ(CMOTHERREIN.group(1).spacing, -200);
  EXPECT_EQ(CMOTHERREIN.group(1).offset, -200);
  EXPECT_EQ(CLAYREIN.direction_sign, -1);
  ASSERT_EQ(rows().size(), 1u);
  // Bars 200, 400 and 600 south of the north edge; drawn, the row starts at its southern bar.
  EXPECT_EQ(rows()[0]->bar_count, 3);
  EXPECT_NEAR(rows()[0]->site_points[3], 5400.0f, 0.5f);
  EXPECT_NEAR(rows()[0]->site_points[5], 5800.0f, 0.5f);
}

TEST_F(SpanCommand, CancelAfterRePicksKeepsSpacingAndDistanceButNotTheNewNodeAndAngle) {
  group({"dialog direction", "dialog ref_point", "point 0 6000", "dialog angle_nodes", "point 0 0",
         "point 6000 6000", "dialog cancel"});
  run();
  EXPECT_EQ(CMOTHERREIN.count, 0);
  EXPECT_EQ(CLAYREIN.spacing, 200) << "as before the sheet";
  EXPECT_EQ(CLAYREIN.offset, 200);
  EXPECT_EQ(CLAYREIN.ref_node, 2) << "what the re-pick made of it";
  EXPECT_NEAR(CLAYREIN.angle, 45.0f, 1e-3) << "node 1 to node 6";
  EXPECT_EQ(sheets_shown(), 4u);
  EXPECT_EQ(CLAYREIN.start_count, 0);
}

TEST_F(SpanCommand, EachRePickWithAPickAndWithEsc) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;  // between the sheet's first run and its OK
    int16_t ref;
    float angle;
    std::vector<int16_t> start, end;  // the group's lists
  } cases[] = {
      {"reference node picked", {"dialog ref_point", "point 0 6000"}, 2, 0.0f, {1}, {2}},
      {"reference node escaped", {"dialog ref_point", "esc"}, 1, 0.0f, {1}, {2}},
      // The middle line runs from node 5 to node 6: 90 degrees; the arrow meets no end line that
      // way and ends 2000 along, so the angle is the line's.
      {"angle by a net line", {"dialog angle_line", "point 6000 3000"}, 1, 90.0f, {1}, {2}},
      {"angle by a net line escaped", {"dialog angle_line", "esc"}, 1, 0.0f, {1}, {2}},
      {"angle by two nodes", {"dialog angle_nodes", "point 0 0", "point 6000 6000"}, 1, 45.0f, {1}, {2}},
      {"angle by two nodes, Tab asks again", {"dialog angle_nodes", "tab", "point 0 0", "tab", "point 6000 6000"},
       1, 45.0f, {1}, {2}},
      {"angle by two nodes, the second escaped", {"dialog angle_nodes", "point 0 0", "esc"}, 1, 0.0f, {1}, {2}},
      {"angle by two nodes, the same node again", {"dialog angle_nodes", "point 0 0", "point 0 0", "point 6000 0"},
       1, 0.0f, {1}, {2}},
      {"start side: the middle line added", {"dialog start_side", "point 6000 3000", "end"}, 1, 0.0f, {1, 7}, {2}},
      {"start side escaped: its first line stays", {"dialog start_side", "esc"}, 1, 0.0f, {1}, {2}},
      {"end side: the middle line added", {"dialog end_side", "point 6000 3000", "end"}, 1, 0.0f, {1}, {2, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    std::vector<std::string> sheet = {"dialog look"};
    sheet.insert(sheet.end(), c.answers.begin(), c.answers.end());
    sheet.push_back("dialog ok count=1");
    sheet.push_back("esc");
    group(sheet);
    run();
    ASSERT_EQ(CMOTHERREIN.count, 1);
    const MOTHER_RECORD& m = CMOTHERREIN.group(1);
    EXPECT_EQ(m.ref_node, c.ref);
    EXPECT_NEAR(m.angle * 0.01f, c.angle, 0.01f);
    EXPECT_EQ(std::vector<int16_t>(m.start_lines, m.start_lines + m.start_count), c.start);
    EXPECT_EQ(std::vector<int16_t>(m.end_lines, m.end_lines + m.end_count), c.end);
    EXPECT_EQ(sheets_shown(), 3u) << "opened again after the pick";
  }
}

TEST_F(SpanCommand, AnEscapedEndSideOfThreeLinesKeepsItsFirst) {
  // The end side: the east edge and both north halves; ordered from node 1 by their middles the
  // north-west half (6708 away) comes first, then the north-east half and the east edge.
  for (const char* a : {"point 0 3000", "end", "point 0 0", "point 12000 3000", "point 3000 6000", "point 9000 6000",
                        "end", "dialog end_side", "esc", "dialog ok count=1", "esc"})
    script_.answer(a);
  run();
  ASSERT_EQ(CMOTHERREIN.count, 1);
  const MOTHER_RECORD& m = CMOTHERREIN.group(1);
  ASSERT_EQ(m.end_count, 1);
  EXPECT_EQ(m.end_lines[0], 5);
}

TEST_F(SpanCommand, TheDirectionByTwoNodesAt250DegreesIs70UntilTheArrowFindsTheEndSide) {
  // Node 7 lies 250 degrees from node 1, on line 8; line 9 runs along y = -6000 south of the slab.
  net_.node(7, 5000.0f * std::cos(250.0f * 3.14159265f / 180.0f), 5000.0f * std::sin(250.0f * 3.14159265f / 180.0f));
  net_.node(8, -10000, -6000).node(9, 5000, -6000);
  net_.line(8, 1, 7, {0, -500, 0, -500});
  net_.line(9, 8, 9, {0, -500, 0, -500});
  struct Case {
    const char* end_pick;
    float angle;
  } cases[] = {
      // The line at 70 degrees through the first bar's start meets the north-west half: 70.
      {"point 3000 6000", 70.0f},
      // It meets y = -6000 the other way round: the arrow runs at 250 degrees.
      {"point -2000 -6000", 250.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end_pick);
    for (const char* a : {"point 0 3000", "end", "point 0 0"}) script_.answer(a);
    script_.answer(c.end_pick);
    for (const char* a : {"end", "dialog angle_nodes", "point 0 0", "point -1710.1 -4698.46", "dialog cancel"})
      script_.answer(a);
    run();
    EXPECT_NEAR(CLAYREIN.angle, c.angle, 0.01f);
    char shown[64];
    std::snprintf(shown, sizeof shown, "angle: text \"输入角度\" = \"%.2f\"", c.angle);
    EXPECT_NE(script_.transcript().find(shown), std::string::npos) << shown;
  }
}

TEST_F(SpanCommand, ATypedCountIsLostByTheStartBoundaryButton) {
  CLAYREIN.bar_count = 4;
  group({"dialog start_side count=25", "esc", "dialog ok", "esc"});
  run();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0]->bar_count, 4);
}

TEST_F(SpanCommand, ASpacingOfZeroOrANegativeCountIsRefusedAndTheSheetOpensAgainWithIt) {
  struct Case {
    const char* answer;
    const char* message;
    const char* shown_again;
  } cases[] = {
      {"dialog ok spec=B16-0", "钢筋间距不能为0", "spec: text \"级别直径-间距\" = \"B16-0\""},
      {"dialog ok count=-1", "钢筋根数不能小于0", "count: integer \"根数\" = \"-1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TearDown();
    SetUp();
    group({c.answer, "dialog cancel"});
    run();
    EXPECT_EQ(CMOTHERREIN.count, 0);
    EXPECT_EQ(sheets_shown(), 2u);
    const std::string t = script_.transcript();
    EXPECT_NE(t.find(c.message), std::string::npos) << t;
    EXPECT_NE(t.find(c.shown_again, t.find(c.message)), std::string::npos);
    EXPECT_EQ(CLAYREIN.bar_count, 0) << "Cancel leaves the count";
    EXPECT_EQ(CLAYREIN.spacing, 200);
  }
}

TEST_F(SpanCommand, WithUserSizesOffTheAutomaticSizesAndWithThemOnTheSheets) {
  CREINPARA.end_sizes_by_user = 1;
  group({"dialog ok count=2 right_size1=700 left_size1=650", "esc"});
  run();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0]->start_end[1], 650);
  EXPECT_EQ(rows()[0]->far_end[1], 700);
  EXPECT_EQ(CMOTHERREIN.group(1).user_end_sizes, 1);
}

TEST_F(SpanCommand, AFullStoreShowsThePromptBeforeTheFirstGroup) {
  CREINSITE.count = kMaxBars;
  for (int32_t i = 1; i <= kMaxBars; ++i) CREINSITE.bar(i).in_use = 1;
  script_.answer("dialog ok");
  run();
  const std::string t = script_.transcript();
  EXPECT_NE(t.find(" 板钢筋空间已满(3000)，不能布钢筋 !"), std::string::npos) << t;
  EXPECT_EQ(t.find("通长筋起始定位边"), std::string::npos) << "nothing is picked";
  EXPECT_EQ(CMOTHERREIN.count, 0);
}

TEST_F(SpanCommand, TheInitialAngleByItsSixCases) {
  // The reference node 1 at the origin; the start line's far node at A0 degrees, the end line's
  // nodes at the two angles given, each 5000 from node 1.
  struct Case {
    float a0, e1, e2;
    float angle;
    int32_t node;  // 3 or 4: the end node taken
  } cases[] = {
      {90, 0, 45, 0, 3},      // a0 > amax, 45 apart: amin
      {270, 10, 60, 60, 4},   // a0 > amax, 210 apart: amax
      {10, 100, 150, 150, 4}, // a0 < amin, 90 apart: amax
      {10, 200, 250, 200, 3}, // a0 < amin, 190 apart: amin
      {90, 45, 135, 45, 3},   // between, amax 45 past it: amin
      {10, 5, 300, 300, 4},   // between, amax 290 past it: amax
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a0 << " " << c.e1 << " " << c.e2);
    auto at = [](float a) { return std::pair{5000.0f * std::cos(a * 3.14159265f / 180.0f), 5000.0f * std::sin(a * 3.14159265f / 180.0f)}; };
    net_.node(2, at(c.a0).first, at(c.a0).second);
    net_.node(3, at(c.e1).first, at(c.e1).second);
    net_.node(4, at(c.e2).first, at(c.e2).second);
    CLAYREIN.ref_node = 1;
    CLAYREIN.start_count = 1;
    CLAYREIN.start_lines[0] = 1;  // 1 to 2
    CLAYREIN.end_count = 1;
    CLAYREIN.end_lines[0] = 2;  // 3 to 4
    GET_INIT_REINANGLE();
    EXPECT_NEAR(CLAYREIN.angle, c.angle, 0.01f);
    EXPECT_EQ(CLAYREIN.end_node, c.node);
  }
}

}  // namespace
