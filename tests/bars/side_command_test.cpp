// The support-bar command: the site of a group on the plan case by case (straight lines and arcs,
// from either end, both laying directions), where the site puts the first bar against where the
// layout lays it, and the command as an engineer answers it: the reference node picked again or
// escaped, the refresh, the reversed direction, Cancel, a negative distance, Esc at the reference
// node, a refused spacing and a full store. Expected values are worked by hand from the fixture.
#include "bars/side_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bars/bar_groups.h"
#include "bars/support_layout.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/bar_layers.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

void set_bar_page_defaults() {
  qmtest::set_test_bar_layers(100.0f, 3, 3);
  CREINPARA.cover = 40;
  CDRAWPARA.bar_command_switch = 1;
  std::fill(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), 35);
  CLAYREIN.concrete_grade = 30;
}

// Line 1 from node 1 (0, 0) to node 2 (6000, 0); line 2 from node 3 (0, 6000) down to node 1;
// line 3 an arc about node 4 (0, 0)... placed at (20000, 0): radius 3000 from 0 to 90 degrees,
// node 5 (23000, 0) to node 6 (20000, 3000); line 4 from node 2 to node 7 (6000, 6000); line 5
// from node 3 to node 7. One slab over the square 0..6000.
class SideCommand : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_bar_page_defaults();
    const qmtest::SideLevels slab{0, -500, 0, -500};
    net_.node(1, 0, 0).node(2, 6000, 0).node(3, 0, 6000).node(4, 20000, 0).node(5, 23000, 0).node(6, 20000, 3000);
    net_.node(7, 6000, 6000);
    net_.line(1, 1, 2, slab);
    net_.line(2, 3, 1, slab);
    net_.arc(3, 5, 6, 4, 3000.0f, 0.0f, 90.0f, slab);
    net_.line(4, 2, 7, slab);
    net_.line(5, 3, 7, slab);
    net_.block(1, 1, 500.0f, -0.5f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over());
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  // The lines drawn on the highlight layer, in order.
  static std::vector<qmp::Entity> highlight_lines() {
    std::vector<qmp::Entity> out;
    for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
      if (e.pen.layer == CLAYREIN.highlight_layer && e.kind == qmp::EntityKind::Line) out.push_back(e);
    return out;
  }
  void run() {
    from_ = script_.transcript().size();
    const int32_t code = 11, place = 1;
    SET_QUILLMAR_SIDEREIN(code, place);
  }
  size_t sheets_shown() const {
    size_t n = 0;
    const std::string t = script_.transcript().substr(from_);
    for (size_t at = t.find("dialog \"支座钢筋信息\""); at != std::string::npos; at = t.find("dialog \"支座钢筋信息\"", at + 1))
      ++n;
    return n;
  }
  static std::vector<const REIN_RECORD*> rows() {
    std::vector<const REIN_RECORD*> out;
    for (int32_t i = 1; i <= CREINSITE.count; ++i)
      if (CREINSITE.bar(i).in_use == 1) out.push_back(&CREINSITE.bar(i));
    return out;
  }

  qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
  size_t from_ = 0;
};

TEST_F(SideCommand, TheSiteOfEachCaseOnTheRecordedEntities) {
  const double foot = 300.0 / 3000.0 / kDegree;  // 5.73 degrees round the arc
  struct Case {
    const char* what;
    int16_t line, ref;
    int32_t offset, spacing;
    double fx, fy;     // the foot of the first bar
    double d;          // the direction at the foot: the bar runs from d + 90 (arm 600) to d - 90 (arm 400)
    double arrow;      // where the arrow points
    double angle;      // the bar angle left in the layout state
  } cases[] = {
      {"straight, from node i", 1, 1, 300, 200, 300, 0, 0, 0, 270},
      // From node j the foot lies OFFSET beyond it, away from node i.
      {"straight, from node j", 1, 2, 300, 200, 6300, 0, 0, 0, 270},
      {"straight, laid the other way", 1, 1, -300, -200, -300, 0, 0, 180, 270},
      // Line 2 runs from (0, 6000) down to (0, 0): 270 degrees, brought to 90.
      {"straight, downwards from node i", 2, 3, 300, 200, 0, 6300, 90, 90, 0},
      {"straight, downwards from node j", 2, 1, 300, -200, 0, 300, 90, -90, 0},
      {"arc, from its first end", 3, 5, 300, 200, 20000 + 3000 * std::cos(foot * kDegree),
       3000 * std::sin(foot * kDegree), 90 + foot, 90 + foot, foot},
      {"arc, from its second end", 3, 6, 300, 200, 20000 + 3000 * std::cos((90 + foot) * kDegree),
       3000 * std::sin((90 + foot) * kDegree), foot, 180 + foot, 270 + foot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qmp::headless_graphics().reset();
    CLAYREIN.start_count = 1;
    CLAYREIN.start_lines[0] = c.line;
    CLAYREIN.ref_node = c.ref;
    const int32_t support = 3, draw = 1;
    DRAW_SIDEREIN_SITE(support, c.offset, c.spacing, 600, 400, draw);
    const std::vector<qmp::Entity> lines = highlight_lines();
    ASSERT_GE(lines.size(), 4u);
    const qmp::Entity& bar = lines[lines.size() - 4];
    const qmp::Entity& shaft = lines[lines.size() - 3];
    const double up = (c.d + 90) * kDegree, down = (c.d - 90) * kDegree;
    EXPECT_NEAR(bar.x[0], c.fx + 600 * std::cos(up), 0.5);
    EXPECT_NEAR(bar.y[0], c.fy + 600 * std::sin(up), 0.5);
    EXPECT_NEAR(bar.x[1], c.fx + 400 * std::cos(down), 0.5);
    EXPECT_NEAR(bar.y[1], c.fy + 400 * std::sin(down), 0.5);
    // The shaft starts at the foot and runs 1500 (a quarter of 1000 is less than 1000) the laying way.
    EXPECT_NEAR(shaft.x[0], c.fx, 0.5);
    EXPECT_NEAR(shaft.y[0], c.fy, 0.5);
    EXPECT_NEAR(shaft.x[1], c.fx + 1500 * std::cos(c.arrow * kDegree), 0.5);
    EXPECT_NEAR(shaft.y[1], c.fy + 1500 * std::sin(c.arrow * kDegree), 0.5);
    EXPECT_NEAR(CLAYREIN.angle, c.angle, 0.01);
    EXPECT_EQ(CLAYREIN.support_values[0], support);
    EXPECT_EQ(CLAYREIN.offset, c.offset);
    EXPECT_EQ(CLAYREIN.spacing, c.spacing);
    EXPECT_EQ(CLAYREIN.support_reference_values[0], 600);
    EXPECT_EQ(CLAYREIN.support_reference_values[1], 400);
    // Drawn again with the flag 0 it is gone.
    const int32_t remove = 0;
    DRAW_SIDEREIN_SITE(support, c.offset, c.spacing, 600, 400, remove);
    for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
      EXPECT_NE(e.pen.layer, CLAYREIN.highlight_layer) << "left on the highlight layer";
  }
}

TEST_F(SideCommand, FromNodeJTheSiteShowsTheFirstBarBeyondItWhileTheLayoutLaysItTowardsNodeI) {
  CLAYREIN.start_count = CLAYREIN.end_count = 1;
  CLAYREIN.start_lines[0] = CLAYREIN.end_lines[0] = 1;
  CLAYREIN.ref_node = 2;
  const int32_t draw = 1;
  DRAW_SIDEREIN_SITE(0, 300, 200, 600, 400, draw);
  const std::vector<qmp::Entity> lines = highlight_lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NEAR(lines[lines.size() - 4].x[0], 6300.0, 0.5) << "the site: 300 beyond node j";
  CLAYREIN.current_code = 11;
  CLAYREIN.bar_count = 3;
  CLAYREIN.end_sizes[0] = 600;  // given by the user: a line along the slab's edge has no spans to size from
  CLAYREIN.end_sizes[6] = 400;
  SAVE_MOTHERDATA(1, 1);
  SOLVE_SIDEREIN_INFORMATION0(11, 1, 1);
  ASSERT_EQ(rows().size(), 1u);
  const REIN_RECORD& r = *rows()[0];
  EXPECT_EQ(r.ref_node, 2);
  EXPECT_EQ(r.offset, 300);
  EXPECT_NEAR(CLAYREIN.ref_points[2], 5700.0f, 0.5f) << "the layout: 300 from node j towards node i";
}

TEST_F(SideCommand, TheReferenceNodeRePickedOrEscapedAndTheRefresh) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    int16_t ref;
    int32_t offset;
  } cases[] = {
      {"picked again", {"dialog ref_point", "point 6000 0"}, 2, 200},
      {"escaped", {"dialog ref_point", "esc"}, 1, 200},
      {"refreshed with a new distance", {"dialog refresh distance=450"}, 1, 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // The end sizes given by the user: a line along the slab's edge has no spans to size from.
    CREINPARA.end_sizes_by_user = 1;
    CLAYREIN.end_sizes[0] = 600;
    CLAYREIN.end_sizes[6] = 400;
    for (const char* a : {"point 3000 0", "end", "point 0 0"}) script_.answer(a);
    for (const std::string& a : c.answers) script_.answer(a);
    for (const char* a : {"dialog ok count=2", "esc"}) script_.answer(a);
    run();
    EXPECT_EQ(sheets_shown(), 2u);
    ASSERT_EQ(CMOTHERREIN.count, 1);
    EXPECT_EQ(CMOTHERREIN.group(1).ref_node, c.ref);
    EXPECT_EQ(CMOTHERREIN.group(1).offset, c.offset);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->bar_count, 2);
    EXPECT_EQ(rows()[0]->code, 11);
  }
}

TEST_F(SideCommand, ReversingClosesTheSheetRedrawsTheSiteAndOpensItWithTheNewDirection) {
  for (const char* a : {"point 3000 0", "end", "point 0 0", "dialog direction", "dialog cancel"})
    script_.answer(a);
  run();
  EXPECT_EQ(sheets_shown(), 2u);
  // The site was drawn three times: before the sheet, after the reversal, and taken away.
  EXPECT_EQ(CLAYREIN.spacing, -200) << "the sheet's direction, kept on Cancel";
  EXPECT_EQ(CLAYREIN.offset, -200);
  EXPECT_EQ(CMOTHERREIN.count, 0);
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
    EXPECT_NE(e.pen.layer, CLAYREIN.highlight_layer) << "nothing left highlighted";
}

TEST_F(SideCommand, CancelAfterARefreshReturnsTheValuesTypedBeforeIt) {
  for (const char* a : {"point 3000 0", "end", "point 0 0", "dialog refresh distance=-300 spec=B14-150",
                        "dialog cancel count=9"})
    script_.answer(a);
  run();
  EXPECT_EQ(CLAYREIN.offset, 300) << "typed as -300, shown as 300";
  EXPECT_EQ(CLAYREIN.spacing, 150);
  EXPECT_EQ(CLAYREIN.bar_count, 0) << "only on OK";
  EXPECT_NE(script_.transcript().find("distance: integer \"距离(mm)\" = \"300\""), std::string::npos);
}

TEST_F(SideCommand, EscAtTheReferenceNodeLeavesNothingHighlighted) {
  for (const char* a : {"point 3000 0", "end", "esc"}) script_.answer(a);
  run();
  EXPECT_EQ(sheets_shown(), 0u);
  EXPECT_EQ(CLAYREIN.start_count, 0);
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
    EXPECT_NE(e.pen.layer, CLAYREIN.highlight_layer);
}

TEST_F(SideCommand, ARefusedSpacingOpensTheSheetAgainAndAFullStoreShowsThePrompt) {
  for (const char* a : {"point 3000 0", "end", "point 0 0", "dialog ok spec=B14-0", "dialog cancel"}) script_.answer(a);
  run();
  EXPECT_EQ(sheets_shown(), 2u);
  EXPECT_NE(script_.transcript().find("钢筋间距不能为0"), std::string::npos);
  EXPECT_EQ(CMOTHERREIN.count, 0);

  CMOTHERREIN.count = kMaxBarGroups;
  for (int32_t g = 1; g <= kMaxBarGroups; ++g) CMOTHERREIN.group(g).in_use = 1;
  script_.answer("dialog ok");
  run();
  EXPECT_NE(script_.transcript().find(" 板钢筋空间已满(3000)，不能布钢筋 !", from_), std::string::npos);
  EXPECT_EQ(script_.transcript().find("支座钢筋定位边", from_), std::string::npos);
}

TEST_F(SideCommand, TwoLinesMakeOneGroupOfTwoRowsWithTheArmsOfTheSheet) {
  CREINPARA.end_sizes_by_user = 1;
  for (const char* a : {"point 3000 0", "point 0 3000", "end", "point 0 0",
                        "dialog ok count=3 left_size1=700 right_size1=500", "esc"})
    script_.answer(a);
  run();
  ASSERT_EQ(CMOTHERREIN.count, 1);
  ASSERT_EQ(rows().size(), 2u);
  for (const REIN_RECORD* r : rows()) {
    EXPECT_EQ(r->group, 1);
    EXPECT_EQ(r->bar_count, 3);
    EXPECT_EQ(r->start_end[1], 700);
    EXPECT_EQ(r->far_end[1], 500);
    EXPECT_EQ(r->shown, 1);
  }
  EXPECT_EQ(CLAYREIN.support_reference_values[0], 700) << "the arms are the first lengths of the ends";
  EXPECT_EQ(CLAYREIN.support_reference_values[1], 500);
  EXPECT_EQ(CMOTHERREIN.group(1).end_count, 2) << "the end side is a copy of the support lines";
}

}  // namespace
