// Deleting and resuming bars on the example raft with bars (tests/fixtures/demo_bars.h), picked with
// the cursor on the segment each item is picked by: a retracted group with a row freed earlier (the
// store closes up, the undo list and the rest of the picks keep naming their rows, the resume revives
// only the rows in use), the undo list through the bar editor's commands, a group number handed out
// again, a full list, a net edit on the net page, and the resume of an empty list.
#include "bars/delete_resume.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/bar_groups.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "bars/net_tidy.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "core/entry.h"
#include "drawings/bar_editor.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

// The fixture's slots: 1 top X (group 1), 2 top Y (group 2), 3 support bars (group 3), 4 bottom X
// (group 4), 5 bottom Y of the retracted group 5, 6 the free bar (top), 7 the column-bottom row (bottom).
constexpr int32_t kTop = 1, kBottom = 2;
constexpr int32_t kRows = 7;

class DeleteResume : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_with_bars(project_.path(), error)) << error;
    qmtest::CurrentDir in_project(project_.path());
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    qmp::install_headless_graphics();
    qm::PluginEventRecord event{"", 0, 0};
    qm::DispatchPluginEvent(qm::kEventLoad, &event);
    ASSERT_EQ(CREINSITE.count, kRows);
    ASSERT_EQ(CMOTHERREIN.group(5).expanded, 0);
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }

  // A click on the middle of the segment the bar pages pick row N (or retracted group -N) by.
  void click_on(int32_t item) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int32_t stored = 1, view = kViewBarPages;
    if (item > 0) {
      GET_SONREINSITE(stored, view, item, x1, y1, x2, y2);
    } else {
      const int32_t representative = 1;
      GET_MOTHERREINSITE(CMOTHERREIN.group(-item).code, stored, representative, -item, x1, y1, x2, y2);
    }
    script_.answer("point " + std::to_string((x1 + x2) / 2) + " " + std::to_string((y1 + y2) / 2));
  }
  // "QM_REIN_DEL" on LAYER picking these items (rows, or negated groups) and ending.
  int32_t delete_items(int32_t layer, std::initializer_list<int32_t> items) {
    for (int32_t item : items) click_on(item);
    script_.answer("end");
    int32_t changed = 0;
    DELETE_QUILLMAR_REIN(CEDITSTACK.deleted_bar_count, CEDITSTACK.deleted_bars, layer, changed);
    return changed;
  }
  static void resume() { RESUME_QUILLMAR_REIN(CEDITSTACK.deleted_bar_count, CEDITSTACK.deleted_bars); }
  static std::vector<int16_t> undo_list() {
    return {CEDITSTACK.deleted_bars, CEDITSTACK.deleted_bars + CEDITSTACK.deleted_bar_count};
  }
  static std::vector<int> in_use() {
    std::vector<int> out;
    for (int32_t i = 1; i <= CREINSITE.count; ++i) out.push_back(CREINSITE.bar(i).in_use);
    return out;
  }

  qmtest::ScratchDir project_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(DeleteResume, RowsComeBackInTheReverseOrderOfPickingAndAnEmptyListSaysSo) {
  EXPECT_EQ(delete_items(kTop, {6, 1, 2}), 1);
  EXPECT_EQ(undo_list(), (std::vector<int16_t>{6, 1, 2}));
  EXPECT_EQ(in_use(), (std::vector<int>{0, 0, 1, 1, 1, 0, 1}));
  const std::vector<int> after[] = {{0, 1, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 1, 1, 1}};
  for (const auto& want : after) {
    resume();
    EXPECT_EQ(in_use(), want);
  }
  EXPECT_EQ(CEDITSTACK.deleted_bar_count, 0);
  const std::string before = script_.transcript();
  resume();
  EXPECT_NE(script_.transcript().find("prompt: 提示：没有可恢复的钢筋。", before.size()), std::string::npos);
  EXPECT_EQ(in_use(), (std::vector<int>(kRows, 1)));
}

TEST_F(DeleteResume, NothingPickedChangesNothing) {
  script_.answer("end");
  int32_t changed = 7;
  DELETE_QUILLMAR_REIN(CEDITSTACK.deleted_bar_count, CEDITSTACK.deleted_bars, kTop, changed);
  EXPECT_EQ(changed, 7);
  EXPECT_EQ(CEDITSTACK.deleted_bar_count, 0);
  EXPECT_EQ(in_use(), (std::vector<int>(kRows, 1)));
}

// Slot 2 is made a row of the retracted group 5 that was freed earlier (as a modification that laid
// the group again under its number leaves one): deleting the group takes it out of the store, and
// every later slot moves down one.
TEST_F(DeleteResume, ARetractedGroupWithARowFreedEarlierClosesUpTheStoreAndRevivesOnlyItsRowsInUse) {
  EXPECT_EQ(delete_items(kTop, {6}), 1);  // the free bar, deleted before: slot 6 on the list
  CREINSITE.bar(2).group = 5;
  CREINSITE.bar(2).in_use = 0;
  const float column_bottom_mark = CREINSITE.bar(7).mark, bottom_x_mark = CREINSITE.bar(4).mark;

  EXPECT_EQ(delete_items(kBottom, {-5, 4, 7}), 1);
  EXPECT_EQ(CREINSITE.count, kRows - 1);
  EXPECT_EQ(CMOTHERREIN.group(5).in_use, 0);
  // The free bar went from 6 to 5, the bottom X row from 4 to 3, the column-bottom row from 7 to 6.
  EXPECT_EQ(undo_list(), (std::vector<int16_t>{5, -5, 3, 6}));
  ASSERT_EQ(CLAYREIN.picked_bar_count, 3);
  EXPECT_EQ(std::vector<int16_t>(CEDITSTACK.picked_first, CEDITSTACK.picked_first + 3), (std::vector<int16_t>{5, 3, 6}));
  EXPECT_EQ(std::vector<int16_t>(CEDITSTACK.picked_second, CEDITSTACK.picked_second + 3), (std::vector<int16_t>{1, 0, 0}));
  EXPECT_EQ(CREINSITE.bar(3).mark, bottom_x_mark);
  EXPECT_EQ(CREINSITE.bar(6).mark, column_bottom_mark);
  EXPECT_EQ(in_use(), (std::vector<int>{1, 1, 0, 0, 0, 0}));

  for (int k = 0; k < 3; ++k) resume();
  EXPECT_EQ(CMOTHERREIN.group(5).in_use, 1);
  EXPECT_EQ(in_use(), (std::vector<int>{1, 1, 1, 1, 0, 1}));
  int32_t rows_of_5 = 0;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) rows_of_5 += CREINSITE.bar(i).group == 5 ? 1 : 0;
  EXPECT_EQ(rows_of_5, 1) << "the row freed before the deletion is gone";
  EXPECT_EQ(CREINSITE.bar(4).group, 5);
  EXPECT_EQ(CREINSITE.bar(4).shown, 0) << "the group's row stays retracted";
  resume();
  EXPECT_EQ(in_use(), (std::vector<int>(kRows - 1, 1)));
}

// The bar editor empties the list only when a layout stores a new row (a stand-in lays here).
struct LayoutStandIn {
  static inline bool store = false;
  static void lay(const int32_t&, const int32_t&) {
    if (!store) return;
    int32_t n = 0;
    GET_REIN_SITENO(n);
    CREINSITE.bar(n) = CREINSITE.bar(1);
  }
};

TEST_F(DeleteResume, TheEditorsNextCommandKeepsOrEmptiesTheList) {
  const BarLayoutCommands kept = bar_layout_commands();
  bar_layout_commands() = {LayoutStandIn::lay, LayoutStandIn::lay, LayoutStandIn::lay, LayoutStandIn::lay};
  struct Case {
    const char* name;
    int32_t next_code;
    bool stores;
    int32_t entries_after;
  } cases[] = {
      {"a through group storing rows", 3, true, 0},
      {"a through group storing nothing", 3, false, 2},
      {"a resume", 13, false, 1},
      {"another delete", 12, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNETDATA.current_bar_layer = kTop;
    CEDITSTACK.deleted_bar_count = 0;
    for (int32_t i = 1; i <= CREINSITE.count; ++i) CREINSITE.bar(i).in_use = 1;
    click_on(1);
    click_on(2);
    script_.answer("end");
    EDIT_QUILLMAR_REING(12);
    ASSERT_EQ(CEDITSTACK.deleted_bar_count, 2);
    LayoutStandIn::store = c.stores;
    if (c.next_code == 12) script_.answer("end");
    EDIT_QUILLMAR_REING(c.next_code);
    EXPECT_EQ(CEDITSTACK.deleted_bar_count, c.entries_after);
  }
  bar_layout_commands() = kept;
}

TEST_F(DeleteResume, AGroupStoredUnderADeletedGroupsNumberDropsItsEntry) {
  delete_items(kTop, {6});
  delete_items(kBottom, {-5});
  EXPECT_EQ(undo_list(), (std::vector<int16_t>{6, -5}));
  CLAYREIN.current_code = 2;
  SAVE_MOTHERDATA(1, 0);
  ASSERT_EQ(CLAYREIN.current_group, 5) << "the freed number is taken first";
  EXPECT_EQ(undo_list(), (std::vector<int16_t>{6}));
  resume();
  EXPECT_EQ(CREINSITE.bar(5).in_use, 0) << "the old group's row is not revived into the new group";
  EXPECT_EQ(CREINSITE.bar(6).in_use, 1);
}

TEST_F(DeleteResume, AFullListDropsItsOldestEntryForEachNewOne) {
  for (int32_t k = 0; k < kEditStackRoom; ++k) CEDITSTACK.deleted_bars[k] = static_cast<int16_t>(k % 2 == 0 ? 3 : -3);
  CEDITSTACK.deleted_bars[1] = 4;
  CEDITSTACK.deleted_bar_count = kEditStackRoom;
  delete_items(kTop, {6});
  ASSERT_EQ(CEDITSTACK.deleted_bar_count, kEditStackRoom);
  EXPECT_EQ(CEDITSTACK.deleted_bars[0], 4) << "the oldest entry went";
  EXPECT_EQ(CEDITSTACK.deleted_bars[kEditStackRoom - 1], 6);
  resume();
  EXPECT_EQ(CREINSITE.bar(6).in_use, 1) << "the newest deletion is undone first";
}

TEST_F(DeleteResume, ANetEditLeavesAnEmptyListWhenTheNetPageIsLeft) {
  delete_items(kBottom, {4});
  ASSERT_EQ(undo_list(), (std::vector<int16_t>{4}));
  // The row's start line (x = 0 of the west bay) deleted on the net page.
  CNETDATA.line(CREINSITE.bar(4).first_line).kind = 0;
  CEDITSTACK.net_changed = 1;
  REFORM_NETLINE_INFORMATION();
  EXPECT_EQ(CEDITSTACK.deleted_bar_count, 0);
  resume();
  EXPECT_EQ(CREINSITE.bar(4).in_use, 0) << "no row comes back between lines that are gone";

  // Leaving the page with the net as it was keeps the list.
  delete_items(kTop, {6});
  REFORM_NETLINE_INFORMATION();
  EXPECT_EQ(undo_list(), (std::vector<int16_t>{6}));
}

}  // namespace
