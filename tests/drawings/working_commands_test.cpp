// The working drawing's commands on the square net of working_net.h: the site labels of picked bars
// (one dragged, several at once, groups and bars placed by points refused) and the content dialog.
// Positions worked by hand from the layouts below.
#include "drawings/working_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/net_data.h"
#include "drawings/working_bar.h"
#include "drawings/working_drawing.h"
#include "fixtures/test_paths.h"
#include "platform/ui_script.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

class WorkingCommands : public qmtest::WorkingNet {
 protected:
  void SetUp() override {
    WorkingNet::SetUp();
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    CLAPPARA.lap_count_switch = 1;
    CFG_STOREMODE(1);
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    in_project_.reset();
    WorkingNet::TearDown();
  }

  // Top X bars between lines 1 and 2 in SLOT: N bars from OFFSET, straight ends of 300.
  static REIN_RECORD& row(int32_t slot, int16_t n, int32_t offset) {
    between(1, n, offset);
    CREINSITE.bar(slot) = CREINSITE.working;
    CREINSITE.count = std::max(CREINSITE.count, slot);
    return CREINSITE.bar(slot);
  }
  static void run(int32_t code) { WORKING_CONTENT(code); }
  static void draw_all() {
    const int32_t all = 1;
    DRAW_QUILLMAR_WORKINGREINSITE(all);
  }
  // Where in drawing order the entities of SLOT lie.
  static std::vector<size_t> places_of(int32_t slot) {
    std::vector<size_t> out;
    const std::vector<Entity>& all = drawn();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].pen.tag == bar_entity_tag(slot)) out.push_back(i);
    return out;
  }
  static size_t tagged(int32_t slot, EntityKind kind) {
    size_t n = 0;
    for (const Entity& e : of(kind)) n += e.pen.tag == bar_entity_tag(slot);
    return n;
  }
  size_t occurrences(const std::string& text) const {
    const std::string t = script_.transcript();
    size_t n = 0;
    for (size_t at = t.find(text); at != std::string::npos; at = t.find(text, at + text.size())) ++n;
    return n;
  }
  static float anchor_x(int32_t slot) { return CREINSITE.bar(slot).drawing_label_points[0]; }
  static float anchor_y(int32_t slot) { return CREINSITE.bar(slot).drawing_label_points[1]; }

  qmtest::ScratchDir project_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
  qmtest::ScriptedAnswers script_;
};

// A window over ten bars of which three carry site labels already: the seven others get theirs and
// are drawn again (after everything the three kept), the three stay as they were drawn.
TEST_F(WorkingCommands, AWindowLabelsTheBarsWithoutSiteLabelsAndLeavesTheOthers) {
  for (int32_t k = 0; k < 10; ++k) row(k + 1, 2, 300 + 550 * k).site_label_flag = k % 3 == 0 && k < 9 ? 1 : 0;
  draw_all();
  for (int32_t slot : {1, 4, 7}) ASSERT_GT(tagged(slot, EntityKind::Dimension), 0u) << "labelled before";
  for (int32_t slot : {2, 3, 5, 6, 8, 9, 10}) ASSERT_EQ(tagged(slot, EntityKind::Dimension), 0u);

  script_.answer("tab");
  script_.answer("dialog mode3");
  script_.answer("window -100 -100 6100 6100");
  script_.answer("end");
  run(7);

  EXPECT_EQ(CNETDATA.last_edit_code, 7);
  size_t kept_last = 0, redrawn_first = drawn().size();
  for (int32_t slot = 1; slot <= 10; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(CREINSITE.bar(slot).site_label_flag, 1);
    EXPECT_EQ(tagged(slot, EntityKind::Polyline), 1u) << "drawn once";
    EXPECT_GT(tagged(slot, EntityKind::Dimension), 0u) << "with its site label";
    const std::vector<size_t> at = places_of(slot);
    ASSERT_FALSE(at.empty());
    if (slot == 1 || slot == 4 || slot == 7)
      kept_last = std::max(kept_last, at.back());
    else
      redrawn_first = std::min(redrawn_first, at.front());
  }
  EXPECT_LT(kept_last, redrawn_first) << "only the seven were erased and drawn again";
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.size() > 0);
}

// A bar picked alone is dragged: its label anchor follows the cursor's foot on its drawn line and
// stays where the click put it; a second drag ended with Esc puts the anchor back.
TEST_F(WorkingCommands, ABarPickedAloneHasItsAnchorDraggedAndEscPutsItBack) {
  row(1, 5, 1000);
  draw_all();
  // The representative of five top X bars from 1000 at 200: 1000 + 4 x 200 x 0.7 + 100 = 1660.
  const float y = CREINSITE.bar(1).site_points[3 + kSiteDrawing];
  ASSERT_FLOAT_EQ(y, 1660.0f);
  const float before_x = anchor_x(1);

  script_.answer("point 4000 1660");  // picks the bar
  script_.answer("move 3000 2500");
  script_.answer("move 2000 900");
  script_.answer("point 1500 2000");  // the anchor: the foot (1500, 1660)
  script_.answer("esc");              // no more picks
  run(7);
  EXPECT_FLOAT_EQ(anchor_x(1), 1500.0f);
  EXPECT_FLOAT_EQ(anchor_y(1), 1660.0f);
  EXPECT_NE(before_x, 1500.0f);
  EXPECT_EQ(CREINSITE.bar(1).site_label_flag, 1);
  EXPECT_EQ(tagged(1, EntityKind::Polyline), 1u) << "the ghosts are gone, the bar drawn once for good";
  EXPECT_EQ(qmp::headless_graphics().xor_mode(), 0);
  EXPECT_EQ(qmp::headless_graphics().store_mode(), 1);

  script_.answer("point 4000 1660");
  script_.answer("move 5000 3000");
  script_.answer("esc");  // the drag
  script_.answer("esc");  // the picking
  run(7);
  EXPECT_FLOAT_EQ(anchor_x(1), 1500.0f) << "Esc keeps the anchor the first drag placed";
  EXPECT_FLOAT_EQ(anchor_y(1), 1660.0f);
  EXPECT_EQ(CREINSITE.bar(1).site_label_flag, 1) << "labelled twice, still labelled";
  EXPECT_EQ(tagged(1, EntityKind::Polyline), 1u);
}

// A bar placed by points has no net line to count a site chain from; a collapsed group cannot be
// labelled either. Both are refused with their prompts, alone or among others.
TEST_F(WorkingCommands, BarsPlacedByPointsAndGroupsAreRefused) {
  REIN_RECORD& free = row(1, 3, 1000);
  free.placement = 2;
  free.code = 21;
  float* sp = free.site_points;
  for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
    site_start_x(sp, which) = 1000.0f;
    site_start_y(sp, which) = 4000.0f + 100.0f * which;
    site_end_x(sp, which) = 5000.0f;
    site_end_y(sp, which) = 4000.0f + 100.0f * which;
  }
  row(2, 3, 500);
  MOTHER_RECORD& g = CMOTHERREIN.group(1);
  g.in_use = 1;
  g.code = 1;
  g.drawn = 1;
  g.content_label_style = 1;
  CMOTHERREIN.count = 1;
  CREINSITE.bar(2).group = 1;
  CREINSITE.bar(2).shown = 0;
  row(3, 3, 2500);
  draw_all();
  const std::vector<size_t> free_before = places_of(1);

  script_.answer("point 3000 4100");  // the free bar alone
  script_.answer("esc");
  run(7);
  EXPECT_TRUE(script_.shows("对不起，附加钢筋不能标注 !"));
  EXPECT_EQ(CREINSITE.bar(1).site_label_flag, 0);
  EXPECT_EQ(places_of(1), free_before) << "not erased, not drawn again";

  const float group_y = CREINSITE.bar(2).site_points[3 + kSiteDrawing];
  script_.answer("point 3000 " + std::to_string(group_y));  // the group alone
  script_.answer("esc");
  run(7);
  EXPECT_TRUE(script_.shows("未展开的钢筋,不能标注!"));
  EXPECT_EQ(CREINSITE.bar(2).site_label_flag, 0);

  script_.answer("tab");
  script_.answer("dialog mode3");
  script_.answer("window -100 -100 6100 6100");
  script_.answer("end");
  run(7);
  EXPECT_EQ(occurrences("对不起，附加钢筋不能标注 !"), 2u) << "refused again among others";
  EXPECT_EQ(CREINSITE.bar(1).site_label_flag, 0);
  EXPECT_EQ(CREINSITE.bar(3).site_label_flag, 1) << "the bar between net lines is labelled";
}

// The content dialog: Cancel changes nothing; OK keeps the scopes for the drawing and draws it afresh
// with only what they take.
TEST_F(WorkingCommands, TheContentDialogRedrawsOnlyWhenConfirmed) {
  row(1, 5, 1000);
  REIN_RECORD& bottom = row(2, 5, 3000);
  bottom.code = 2;
  draw_all();
  const size_t entities = drawn().size();
  const float mark = CREINSITE.bar(2).drawing_number;

  script_.answer("dialog cancel position=1");
  run(2);
  EXPECT_EQ(drawn().size(), entities);
  EXPECT_EQ(CLAYREIN.drawing_scope, 0);
  EXPECT_EQ(CWORKDRAW.scope_words[1], 0);

  script_.answer("dialog ok position=1");
  run(2);
  EXPECT_EQ(CLAYREIN.drawing_scope, 1);
  EXPECT_EQ(CWORKDRAW.scope_words[1], 1);
  EXPECT_EQ(CWORKDRAW.scope_words[0], 0);
  EXPECT_EQ(tagged(1, EntityKind::Polyline), 1u);
  EXPECT_EQ(tagged(2, EntityKind::Polyline), 0u) << "the bottom bars are left off the top scope";
  EXPECT_FLOAT_EQ(CREINSITE.bar(2).drawing_number, mark) << "numbered all the same";
}

// Codes without a command of their own change nothing but the last code.
TEST_F(WorkingCommands, CodesWithoutACommandOnlyBecomeTheLastCode) {
  row(1, 5, 1000);
  draw_all();
  const size_t entities = drawn().size();
  const size_t reached = occurrences("reached");
  for (int32_t code : {1, 4, 5, 13, 14, 25, -3}) {
    SCOPED_TRACE(code);
    run(code);
    EXPECT_EQ(CNETDATA.last_edit_code, code);
    EXPECT_EQ(drawn().size(), entities);
  }
  EXPECT_EQ(occurrences("reached"), reached) << "no routine reached";
}

}  // namespace

namespace {

// A check (code 19, nothing picked here) forces the user numbers and finds the largest mark shown in
// the scopes; commands 20 to 24 and a second check leave it on; a code below 18 (1, which has no
// command, here) ends it even after one of them: the switch
// as the engineer had it, the viewer hidden, the drawing's schedule drawn again at its place.
TEST_F(WorkingCommands, ACheckKeepsTheUserNumbersSwitchUntilACodeBelow18EndsIt) {
  row(1, 5, 1000).mark = 3.0f;
  REIN_RECORD& bottom = row(2, 5, 3000);
  bottom.code = 2;
  bottom.mark = 7.0f;
  row(3, 5, 5000).mark = 9.0f;
  CREINSITE.bar(3).shown = 0;  // a retracted group's row: not shown as a separate bar
  draw_all();
  CREINPARA.marks_by_user = 0;
  CEDITSTACK.next_mark = 5.0f;
  CWORKDRAW.schedule_flag = 0;
  CWORKDRAW.schedule_x = 30000.0f;
  CWORKDRAW.schedule_y = 0.0f;

  script_.answer("end");
  run(19);
  EXPECT_EQ(CREINPARA.marks_by_user, 1);
  EXPECT_FLOAT_EQ(CEDITSTACK.next_mark, 0.0f);
  EXPECT_FLOAT_EQ(check_largest_mark(), 7.0f) << "both layers; row 3 is not shown";
  CLAYREIN.drawing_scope = 1;
  script_.answer("end");
  run(19);
  EXPECT_FLOAT_EQ(check_largest_mark(), 3.0f) << "the top layer's";
  CLAYREIN.drawing_scope = 0;
  run(22);
  EXPECT_EQ(CREINPARA.marks_by_user, 1) << "finding a mark does not end the check";
  EXPECT_EQ(occurrences("reached HIDE_REINTABLE_WND"), 0u);

  const std::string title = GBK("筏板钢筋表");
  auto titles = [&] {
    size_t n = 0;
    for (const Entity& e : drawn()) n += e.kind == EntityKind::Text && e.text == title;
    return n;
  };
  const size_t before = titles();
  run(1);
  EXPECT_EQ(CREINPARA.marks_by_user, 0) << "the engineer's switch, not the check's";
  EXPECT_EQ(occurrences("reached HIDE_REINTABLE_WND"), 1u);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 0);
  EXPECT_EQ(titles(), before + 1) << "the schedule drawn again at its place";
  EXPECT_FLOAT_EQ(CWORKDRAW.schedule_x, 30000.0f);

  // No check on: a code below 18 leaves the switch alone.
  CREINPARA.marks_by_user = 1;
  run(1);
  EXPECT_EQ(CREINPARA.marks_by_user, 1);
}

// The coincident-bar check of the page (code 3) on two rows laid on one place: it highlights the
// earlier one; the next command of the page draws it as it was and leaves no pick.
TEST_F(WorkingCommands, TheCoincidenceChecksHighlightsGoWhenAnotherCommandFollows) {
  row(1, 5, 1000);
  row(2, 5, 1000);
  row(3, 5, 3000);
  draw_all();
  auto highlighted = [] {
    size_t n = 0;
    for (const Entity& e : drawn()) n += e.pen.layer == CLAYREIN.highlight_layer ? 1 : 0;
    return n;
  };
  CLAYREIN.drawing_scope = 0;
  for (int32_t next : {3, 14}) {
    SCOPED_TRACE(next);
    run(3);
    ASSERT_EQ(CLAYREIN.picked_bar_count, 1);
    EXPECT_EQ(CEDITSTACK.picked_first[0], 1);
    EXPECT_GT(highlighted(), 0u);
    run(next);
    EXPECT_EQ(CLAYREIN.picked_bar_count, next == 3 ? 1 : 0);
    EXPECT_EQ(highlighted() == 0, next != 3);
  }
}

}  // namespace
