// The same-number check on the square net of working_net.h: what it finds and skips, the pick lists
// it fills, the rows it writes to "Inquire.TAB", its bound, and the check command around it (the
// proposal, the forced switch and its end). Counts worked by hand from the layouts below.
#include "drawings/inquiry_schedule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bars/bar_picking.h"
#include "blocks/reintable_block.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/working_commands.h"
#include "fixtures/test_paths.h"
#include "platform/ui_script.h"
#include "slabfile/schedule_files.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;

constexpr int32_t kNoSchedule = 0, kInViewer = 1;

class MarkCheck : public qmtest::WorkingNet {
 protected:
  void SetUp() override {
    WorkingNet::SetUp();
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    CLAPPARA.lap_count_switch = 1;
    CLAYREIN.check_colour = 4;
    CLAYREIN.check_table_mode = kInViewer;
    CREINPARA.marks_by_user = 1;
  }
  void TearDown() override {
    CLOSE_REINTABLE_WND();
    EXPECT_FALSE(script_.failed()) << script_.failure();
    in_project_.reset();
    WorkingNet::TearDown();
  }

  // N top X bars (CODE) between lines 1 and 2 in SLOT, marked MARK on the working drawing.
  static REIN_RECORD& bar(int32_t slot, int16_t n, float mark, int8_t code = 1, int32_t offset = 1000) {
    between(code, n, offset);
    CREINSITE.working.mark = mark;
    form(slot);
    REIN_RECORD& r = CREINSITE.bar(slot);
    r.drawing_number = mark;
    return r;
  }
  // Collapsed group G numbered MARK with two members of 3 bars each in slots FIRST and FIRST + 1.
  static MOTHER_RECORD& group(int32_t g, float mark, int32_t first) {
    for (int32_t k = 0; k < 2; ++k) {
      REIN_RECORD& r = bar(first + k, 3, mark + 0.1f * (k + 1), 1, 3000 + 800 * k);
      r.group = static_cast<int16_t>(g);
      r.shown = 0;
    }
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    m = MOTHER_RECORD{};
    m.in_use = 1;
    m.code = 1;
    m.drawn = 1;
    m.mark = mark;
    m.drawing_bar = static_cast<int16_t>(first);
    CMOTHERREIN.count = std::max(CMOTHERREIN.count, g);
    return m;
  }
  static int32_t check(float mark) {
    SHOW_INQUIRE_WORKING_REINCODE(mark, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
    return CLAYREIN.picked_bar_count;
  }
  static size_t highlights() {
    size_t n = 0;
    for (const qmp::Entity& e : drawn()) n += e.pen.layer == CLAYREIN.highlight_layer;
    return n;
  }
  // The bars the rows of "Inquire.TAB" count, and its row count.
  static int32_t bars_in_inquiry(int32_t& rows) {
    int32_t inquiry = 0, n = 0;
    READ_REINTABLEDATA(inquiry);
    rows = CREINTABLE.row_count;
    for (int32_t i = 1; i <= rows; ++i) n += CREINTABLE.row(i).bar_count;
    return n;
  }

  qmtest::ScratchDir project_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(MarkCheck, BarsAndACollapsedGroupAreFoundAndTheGroupStandsForItsMembersInTheRows) {
  bar(1, 5, 5.0f);
  bar(2, 4, 5.0f, 1, 2000);
  bar(3, 2, 5.0f, 2);  // a top Y bar, in the both-directions scope
  bar(4, 6, 6.0f);     // another mark
  group(1, 5.0f, 5);
  ASSERT_EQ(check(5.0f), 4);
  const int16_t* list = CEDITSTACK.picked_first;
  const int16_t* kinds = CEDITSTACK.picked_second;
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], 2);
  EXPECT_EQ(list[2], 3);
  EXPECT_EQ(list[3], 1);
  EXPECT_EQ(kinds[0], kPickedBar);
  EXPECT_EQ(kinds[2], kPickedBar);
  EXPECT_EQ(kinds[3], kPickedGroup);
  EXPECT_GT(highlights(), 4u) << "middle lines and the bars' highlights";
  EXPECT_TRUE(reintable_viewer_shown());
  int32_t rows = 0;
  // 5 + 4 + 2 bars and the group's two members of 3; the bar marked 6 is not among them.
  EXPECT_EQ(bars_in_inquiry(rows), 5 + 4 + 2 + 3 + 3);
  EXPECT_GE(rows, 2);
  // Formed alone, the rows of one bar; the store's row count is given back.
  CREINTABLE.row_count = 17;
  const int16_t one[] = {4};
  FORM_INQUIRE_REINTABLE(one, 1);
  EXPECT_EQ(CREINTABLE.row_count, 17);
  EXPECT_EQ(bars_in_inquiry(rows), 6);
  EXPECT_EQ(rows, 1);
}

TEST_F(MarkCheck, AMarkMatchesWithinAHundredth) {
  struct Case {
    float carried;
    bool found;
  } cases[] = {{5.0f, true}, {4.995f, true}, {5.009f, true}, {5.02f, false}, {4.98f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carried);
    bar(1, 3, c.carried);
    EXPECT_EQ(check(5.0f), c.found ? 1 : 0);
  }
}

TEST_F(MarkCheck, OtherScopesHiddenBarsAndExpandedGroupsAreSkipped) {
  struct Case {
    const char* what;
    void (*make)();
    int32_t layer_scope, direction_scope;
  } cases[] = {
      {"a bottom bar under the top scope", [] { bar(1, 3, 5.0f, 2); }, 1, 0},
      {"a top bar under the bottom scope", [] { bar(1, 3, 5.0f, 1); }, 2, 0},
      {"an X bar under the Y scope", [] { bar(1, 3, 5.0f, 1); }, 0, 2},
      {"a hidden bar", [] { bar(1, 3, 5.0f).drawn = 0; }, 0, 0},
      {"a group member drawn in its group", [] { bar(1, 3, 5.0f).shown = 0; }, 0, 0},
      {"a group the engineer expanded", [] { group(1, 5.0f, 1).expanded = 1; }, 0, 0},
      {"a hidden group", [] { group(1, 5.0f, 1).drawn = 0; }, 0, 0},
      {"a group without a member in use", [] {
         group(1, 5.0f, 1);
         CREINSITE.bar(1).in_use = CREINSITE.bar(2).in_use = 0;
       }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CREINSITE.bar(1) = CREINSITE.bar(2) = REIN_RECORD{};
    CMOTHERREIN.group(1) = MOTHER_RECORD{};
    c.make();
    CLAYREIN.drawing_scope = c.layer_scope;
    CLAYREIN.direction_filter = c.direction_scope;
    EXPECT_EQ(check(5.0f), 0);
    EXPECT_FALSE(reintable_viewer_shown());
  }
}

TEST_F(MarkCheck, AGroupReadFromTheSlabFileIsFoundByItsStoredLine) {
  MOTHER_RECORD& m = group(1, 5.0f, 1);
  m.drawing_bar = -1;  // as a reread slab data file leaves it
  for (int i = 0; i < 4; ++i) m.site_points[i] = 0.0f;
  EXPECT_EQ(check(5.0f), 1) << "the member nearest the members' centre stands for it";
}

TEST_F(MarkCheck, TheListsStopAtTwoThousandWithAWarning) {
  CLAYREIN.check_table_mode = kNoSchedule;
  bar(1, 1, 5.0f);
  for (int32_t slot = 2; slot <= 2001; ++slot) CREINSITE.bar(slot) = CREINSITE.bar(1);
  CREINSITE.count = 2001;
  EXPECT_EQ(check(5.0f), kPickListRoom);
  EXPECT_TRUE(script_.shows("同号钢筋超过2000")) << script_.transcript();
  EXPECT_FALSE(reintable_viewer_exists()) << "schedule mode 0: only the highlights";
}

TEST_F(MarkCheck, TheCommandProposesOneAndEndsAtTheFirstCodeBelowEighteen) {
  bar(1, 3, 2.0f);
  bar(2, 3, 7.0f, 1, 2000);
  CREINPARA.marks_by_user = 0;
  CEDITSTACK.next_mark = 4.0f;
  script_.answer("dialog ok number=7");
  WORKING_CONTENT(18);
  EXPECT_TRUE(script_.shows("校核的钢筋号(1-7)")) << script_.transcript();
  EXPECT_FLOAT_EQ(CEDITSTACK.next_mark, 7.0f);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 1);
  EXPECT_EQ(CREINPARA.marks_by_user, 1) << "forced during the check";
  EXPECT_TRUE(reintable_viewer_shown());
  // Another check proposes 1 again; the switch it set aside is still the engineer's.
  script_.answer("dialog cancel");
  WORKING_CONTENT(18);
  EXPECT_FLOAT_EQ(CEDITSTACK.next_mark, 1.0f);
  // A full redraw does not end the check: it numbers with the engineer's setting and comes back forced.
  WORKING_CONTENT(24);
  EXPECT_EQ(CREINPARA.marks_by_user, 1);
  EXPECT_TRUE(same_number_check_active());
  WORKING_CONTENT(14);
  EXPECT_FALSE(same_number_check_active());
  EXPECT_EQ(CREINPARA.marks_by_user, 0) << "the engineer's automatic numbering is back";
  EXPECT_FALSE(reintable_viewer_shown());
  EXPECT_EQ(highlights(), 0u);
  // A code below 18 without a check changes nothing.
  CREINPARA.marks_by_user = 1;
  WORKING_CONTENT(9);
  EXPECT_EQ(CREINPARA.marks_by_user, 1);
}

TEST_F(MarkCheck, WithoutMarkedBarsTheLargestIsZeroAndOneIsProposed) {
  script_.answer("dialog look");
  script_.answer("dialog cancel");
  WORKING_CONTENT(18);
  EXPECT_TRUE(script_.shows("校核的钢筋号(1-0)")) << script_.transcript();
  EXPECT_FLOAT_EQ(CEDITSTACK.next_mark, 1.0f);
}

}  // namespace
