// The schedule viewer: its states, its scroll range and steps, the offset a re-show keeps, the close
// box, and the rows it paints after the schedule store was refilled. Ranges worked by hand from
// max((rows + 2) x 10, 40).
#include "dialogs/reintable_viewer.h"

#include <gtest/gtest.h>

#include "blocks/reintable_block.h"
#include "fixtures/module_reset.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui/dialog.h"
#include "platform/ui_script.h"

namespace {

using qmp::ScrollAction;

// What the painter saw at its last call.
struct Painted {
  // Counts the paints, so a test can tell a repaint from values left by an earlier one.
  int calls = 0;
  int32_t width = 0, height = 0, rows = 0;
  // The offsets start at -1 because 0 is a real result, expected on the first paint.
  float x = -1, y = -1, first_mark = 0;
};
// Global because the paint callback is a plain function with no argument through which a test
// could hand it an object.
Painted painted;

// Besides its arguments it reads the schedule store as it stands during the paint, which shows the
// rows a real painter would find there.
void record_paint(const int32_t& width, const int32_t& height, const float& x, const float& y) {
  ++painted.calls;
  painted.width = width;
  painted.height = height;
  painted.x = x;
  painted.y = y;
  painted.rows = qm::CREINTABLE.row_count;
  painted.first_mark = qm::CREINTABLE.rows[0].mark;
}

class ReinTableViewer : public ::testing::Test {
 protected:
  // The painted record outlives a test, so it is cleared here along with the module and host
  // state.
  void SetUp() override {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    painted = Painted{};
  }
  // Also runs after tests that closed the viewer themselves, which is fine because closing without
  // one does nothing.
  void TearDown() override { qm::CLOSE_REINTABLE_WND(); }

  // Fills the store before showing, with each mark equal to its row number: show(3) gives marks 1,
  // 2 and 3. A first mark of 1 therefore identifies these rows.
  static void show(int32_t rows) {
    qm::CREINTABLE.row_count = rows;
    for (int32_t i = 1; i <= rows; ++i) qm::CREINTABLE.row(i).mark = static_cast<float>(i);
    qm::SHOW_REINTABLE_WND(rows, record_paint);
  }
  // Needs an existing viewer, since the pointer is null without one. A hidden viewer still counts
  // as existing.
  static qmp::ModelessWindow& window() { return *qmp::current_modeless_window(); }

  // As a member it is built before SetUp and destroyed after TearDown, so it is there for the
  // whole life of the viewer.
  qmtest::ScriptedAnswers script_;
};

TEST_F(ReinTableViewer, HideAndCloseWithoutAViewerDoNothing) {
  qm::HIDE_REINTABLE_WND();
  qm::CLOSE_REINTABLE_WND();
  EXPECT_FALSE(qm::reintable_viewer_exists());
  EXPECT_EQ(qmp::current_modeless_window(), nullptr);
  EXPECT_FALSE(script_.shows("window"));
}

TEST_F(ReinTableViewer, ShowHideAndCloseGoThroughItsThreeStates) {
  show(1);
  EXPECT_TRUE(qm::reintable_viewer_shown());
  EXPECT_TRUE(script_.shows("window \"查看: 钢筋明细表\" created"));
  // One row gives (1 + 2) x 10 = 30, which the lower limit raises to 40.
  EXPECT_TRUE(script_.shows("window \"查看: 钢筋明细表\" shown, scroll 1..40 at 1"));
  EXPECT_EQ(painted.calls, 1) << "shown and painted at once";
  EXPECT_FLOAT_EQ(painted.x, 0.0f);
  // The thumb starts at 1 but the offset at 0; the two agree only once the user scrolls.
  EXPECT_FLOAT_EQ(painted.y, 0.0f) << "both offsets 0 on creation";
  qm::HIDE_REINTABLE_WND();
  EXPECT_TRUE(qm::reintable_viewer_exists());
  EXPECT_FALSE(qm::reintable_viewer_shown());
  show(2);
  EXPECT_TRUE(qm::reintable_viewer_shown());
  qm::CLOSE_REINTABLE_WND();
  EXPECT_FALSE(qm::reintable_viewer_exists());
  EXPECT_TRUE(script_.shows("window \"查看: 钢筋明细表\" destroyed")) << script_.transcript();
}

// The close box and Esc reach the window as one step, which hides it.
TEST_F(ReinTableViewer, TheCloseBoxHidesIt) {
  show(3);
  window().person_close();
  EXPECT_TRUE(qm::reintable_viewer_exists());
  EXPECT_FALSE(qm::reintable_viewer_shown());
  show(3);
  EXPECT_TRUE(qm::reintable_viewer_shown()) << "and a check shows it again";
}

TEST_F(ReinTableViewer, RangeAndStepsAreClamped) {
  struct Case {
    int32_t rows;
    // Applied as a thumb move before the action, since a new viewer always opens at 1.
    int32_t start;          // a thumb position first
    ScrollAction action;
    // A line step is 1 and a page step 40, held within 1 and max: 50 goes to 90, 100 would reach
    // 140 and stops at 120, and 30 would reach -10 and stops at 1.
    int32_t max, expected;
  } cases[] = {
      {1, 1, ScrollAction::LineDown, 40, 2},
      {1, 1, ScrollAction::LineUp, 40, 1},
      {1, 20, ScrollAction::PageDown, 40, 40},
      {1, 30, ScrollAction::PageUp, 40, 1},
      {10, 50, ScrollAction::PageDown, 120, 90},
      {10, 100, ScrollAction::PageDown, 120, 120},
      {10, 50, ScrollAction::PageUp, 120, 10},
      {10, 50, ScrollAction::Top, 120, 1},
      {10, 50, ScrollAction::Bottom, 120, 120},
      {10, 1, ScrollAction::Thumb, 120, 500},  // the thumb beyond the range: clamped below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows from " << c.start);
    show(c.rows);
    qmp::ModelessWindow& w = window();
    EXPECT_EQ(w.scroll_min(), 1);
    EXPECT_EQ(w.scroll_max(), c.max);
    w.person_scroll(ScrollAction::Thumb, c.start);
    // For the thumb row, expected doubles as the position asked for: 500 is sent and 120 must
    // result.
    if (c.action == ScrollAction::Thumb) w.person_scroll(ScrollAction::Thumb, c.expected);
    else w.person_scroll(c.action);
    const int32_t expected = std::min(c.expected, c.max);
    EXPECT_EQ(w.scroll_pos(), expected);
    EXPECT_FLOAT_EQ(painted.y, static_cast<float>(expected)) << "the position is the vertical offset";
    // Closing makes the next row start with a new viewer, so no offset is carried over from this
    // one.
    qm::CLOSE_REINTABLE_WND();
  }
}

TEST_F(ReinTableViewer, AReShowKeepsTheOffsetOnlyUpToTenWithTheThumbAtOne) {
  show(10);
  window().person_scroll(ScrollAction::Thumb, 80);
  EXPECT_FLOAT_EQ(qm::reintable_viewer_offset(), 80.0f);
  show(10);
  EXPECT_EQ(window().scroll_pos(), 1);
  // The re-show cuts 80 to 10 while the thumb returns to 1, so offset and thumb differ until the
  // next scroll.
  EXPECT_FLOAT_EQ(qm::reintable_viewer_offset(), 10.0f);
  EXPECT_FLOAT_EQ(painted.y, 10.0f);
  window().person_scroll(ScrollAction::Thumb, 5);
  show(10);
  EXPECT_FLOAT_EQ(qm::reintable_viewer_offset(), 5.0f) << "an offset up to 10 stays";
}

TEST_F(ReinTableViewer, ItPaintsTheRowsItWasShownWithAfterTheStoreIsRefilled) {
  show(2);
  // A redraw of the whole drawing refills the schedule store with its own rows.
  qm::CREINTABLE.row_count = 30;
  // Marks that show() does not produce here, so the viewer's own rows cannot be mistaken for the
  // refilled ones.
  qm::CREINTABLE.row(1).mark = 99.0f;
  qm::CREINTABLE.row(2).mark = 98.0f;
  // Any scroll repaints, and that is what makes the viewer use its rows again.
  window().person_scroll(ScrollAction::LineDown);
  // The painter reads the store itself, so 2 here and 30 afterwards mean that the viewer puts its
  // own rows in for the paint and then restores what was there.
  EXPECT_EQ(painted.rows, 2);
  EXPECT_FLOAT_EQ(painted.first_mark, 1.0f);
  EXPECT_EQ(qm::CREINTABLE.row_count, 30) << "the store is as the redraw left it";
  EXPECT_FLOAT_EQ(qm::CREINTABLE.row(1).mark, 99.0f);
  EXPECT_FLOAT_EQ(qm::CREINTABLE.row(2).mark, 98.0f);
}

TEST_F(ReinTableViewer, AHiddenViewerTakesNoScroll) {
  show(10);
  qm::HIDE_REINTABLE_WND();
  // Taken after hiding, so that only a paint caused by the scroll could change the count.
  const int calls = painted.calls;
  window().person_scroll(ScrollAction::PageDown);
  EXPECT_EQ(window().scroll_pos(), 1);
  EXPECT_EQ(painted.calls, calls);
}

}  // namespace
