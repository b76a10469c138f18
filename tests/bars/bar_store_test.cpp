// The bar store's slot rules, row joining and left-out test, and the group deletion that renumbers
// rows while the undo and pick lists still name them.
#include "bars/bar_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/reintable_block.h"
#include "fixtures/fresh_blocks.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;

// The bar store, undo list and pick lists are global blocks, so a test's rows would leak into the
// next one. The fixture therefore starts from fresh blocks and an emptied headless host, whose
// prompt line the slot tests read back. Tests that loop over cases repeat the reset themselves,
// because SetUp runs once per test and not once per case.
class BarStore : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    CLAYREIN.merge_switch = 1;  // as every slab starts
  }
  // Rows 1..n in use, each marked by its diameter so that a moved row is recognised.
  static void fill_rows(int32_t n) {
    // Slots count from 1, and n may be as high as kMaxBars, which still fits the 16-bit diameter.
    // Group and site fields are left alone, so a test that needs them sets them afterwards.
    CREINSITE.count = n;
    for (int32_t i = 1; i <= n; ++i) {
      CREINSITE.bar(i).in_use = 1;
      CREINSITE.bar(i).diameter = static_cast<int16_t>(i);
    }
  }
  // Positive entries name bar slots and negative ones name groups, so -4 stands for group 4. The
  // count doubles as the write index and is zeroed first, so a second call replaces the list
  // instead of extending it.
  static void undo_list(std::initializer_list<int16_t> entries) {
    CEDITSTACK.deleted_bar_count = 0;
    for (int16_t e : entries) CEDITSTACK.deleted_bars[CEDITSTACK.deleted_bar_count++] = e;
  }
  static std::string prompt() { return qmp::headless_graphics().prompt_line(); }
};

// Below the limit the next slot above the count is handed out even when a lower one is free: with
// count 10 and slot 3 freed the answer is 11. Free slots are searched once the count has reached
// kMaxBars, and 0 means that none was found.
TEST_F(BarStore, SlotChoiceTakesTheNextSlotThenTheLowestFreeOneThenNone) {
  struct Case {
    const char* what;
    int32_t count;
    std::initializer_list<int32_t> freed;
    int32_t want;
  } cases[] = {
      {"ten handed out, slot 3 freed: the next one above the count", 10, {3}, 11},
      {"store empty", 0, {}, 1},
      {"count at 3000, slots 3 and 7 free: the lowest", kMaxBars, {7, 3}, 3},
      {"count at 3000, nothing free", kMaxBars, {}, 0},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    fill_rows(c.count);
    for (int32_t f : c.freed) CREINSITE.bar(f).in_use = 0;
    // Starting at -1 keeps an answer that was never written apart from the valid answer 0.
    int32_t n = -1;
    GET_REIN_SITENO(n);
    EXPECT_EQ(n, c.want) << c.what;
    EXPECT_EQ(CREINSITE.count, c.count < kMaxBars ? c.count + 1 : kMaxBars) << c.what;
    // Both sides are booleans: the full-store message must appear exactly when no slot was found,
    // so a wrong message on success fails as well as a missing one on refusal.
    EXPECT_EQ(prompt() == GBK("警告：存放布置钢筋信息的空间已满 3000 !"), c.want == 0) << c.what;
  }
  // Nothing was overwritten by the refused request.
  for (int32_t i = 1; i <= kMaxBars; ++i) ASSERT_EQ(CREINSITE.bar(i).diameter, static_cast<int16_t>(i));
}

TEST_F(BarStore, AFreedSlotHandedOutAgainLeavesTheUndoList) {
  fill_rows(kMaxBars);
  CREINSITE.bar(3).in_use = 0;
  CREINSITE.bar(9).in_use = 0;
  CMOTHERREIN.count = 4;
  // Slot 3 is listed twice, and both entries must go when it is handed out again; otherwise an
  // undo could name the new row as a deleted one. Slot 9 is still free, so its entry stays, and
  // the remaining entries keep their order.
  undo_list({9, 3, -4, 3});
  int32_t n = 0;
  GET_REIN_SITENO(n);
  ASSERT_EQ(n, 3);
  ASSERT_EQ(CEDITSTACK.deleted_bar_count, 2);
  EXPECT_EQ(CEDITSTACK.deleted_bars[0], 9);
  EXPECT_EQ(CEDITSTACK.deleted_bars[1], -4) << "group entries are not slots";
}

TEST_F(BarStore, FreeSpaceNeedsABarSlotAndAGroupSlot) {
  struct Case {
    const char* what;
    int32_t bars, groups, free_bar, free_group, want;
  } cases[] = {
      {"both below their limits", 2999, 999, 0, 0, 1},
      {"bars at 3000, all in use", kMaxBars, 10, 0, 0, 0},
      {"bars at 3000, slot 3000 free", kMaxBars, 10, kMaxBars, 0, 1},
      {"groups at 1000, all in use", 10, kMaxBarGroups, 0, 0, 0},
      {"groups at 1000, group 1 free", 10, kMaxBarGroups, 0, 1, 1},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    fill_rows(c.bars);
    CMOTHERREIN.count = c.groups;
    // The groups are marked in use by hand, since a full count alone does not mean there is no
    // room: a free slot below it still counts.
    for (int32_t g = 1; g <= c.groups; ++g) CMOTHERREIN.group(g).in_use = 1;
    // Zero in the table means that nothing is freed, which works because slots start at 1.
    if (c.free_bar) CREINSITE.bar(c.free_bar).in_use = 0;
    if (c.free_group) CMOTHERREIN.group(c.free_group).in_use = 0;
    int32_t ok = -1;
    CHECK_IDLESPACE(ok);
    EXPECT_EQ(ok, c.want) << c.what;
  }
  EXPECT_TRUE(prompt().empty()) << "the check itself says nothing";
}

// A through row of 5 bars at 200 along Y (angle 90 degrees) whose first bar runs from (0, 0) to
// (0, 6000): the bar normal at angle + 90 degrees points to -x.
REIN_RECORD through_row(float first_x, int16_t spacing) {
  // Fields not set below are zero, including the group and the last bar's site. Spacing and the
  // first bar's position are the parameters, since they decide whether a row continues another.
  REIN_RECORD r{};
  r.in_use = 1;
  r.code = 1;
  r.grade = 2;
  r.diameter = 16;
  r.spacing = spacing;
  r.bar_count = 5;
  r.first_line = 4;
  r.second_line = 9;
  r.ref_node = 12;
  r.angle = 9000;
  r.offset = 100;
  r.site_formed = 1;
  site_start_x(r.site_points, kSiteFirst) = first_x;
  site_start_y(r.site_points, kSiteFirst) = 0.0f;
  site_end_x(r.site_points, kSiteFirst) = first_x;
  site_end_y(r.site_points, kSiteFirst) = 6000.0f;
  return r;
}

// The stored bars lie at x = 0, -200, -400, -600 and -800, so a continuing row starts at -1000. A
// row with spacing -200 starting at x = 200 runs to x = 1000 on the other side. It joins despite
// the opposite sign, and the stored offset moves back by five spacings, from 100 to -900, as the
// joined row now begins there.
TEST_F(BarStore, ARowJoinsTheRowItContinues) {
  // Distances worked by hand: the stored row's first bar lies on x = 0; its five bars at 200 end one
  // spacing before x = -1000 (positive spacing lays towards -x at 90 degrees).
  struct Case {
    const char* what;
    float new_first_x;
    int16_t spacing;
    int8_t grade;
    bool joins;
    int32_t count_after, offset_after;
  } cases[] = {
      {"one spacing beyond the last bar: 1000 mm", -1000.0f, 200, 2, true, 10, 100},
      {"1002.4 mm rounds to 1002, within 2", -1002.4f, 200, 2, true, 10, 100},
      {"1002.6 mm rounds to 1003", -1002.6f, 200, 2, false, 5, 100},
      {"another grade", -1000.0f, 200, 3, false, 5, 100},
      {"a negative spacing one spacing before the first bar (angle - 90 side, +x)", 200.0f, -200, 2, true, 10,
       100 - 200 * 5},
      {"a negative spacing on the wrong side", -200.0f, -200, 2, false, 5, 100},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    CLAYREIN.merge_switch = 1;
    CREINSITE.count = 1;
    CREINSITE.bar(1) = through_row(0.0f, 200);
    CREINSITE.working = through_row(c.new_first_x, c.spacing);
    CREINSITE.working.grade = c.grade;
    CREINSITE.working.group = 7;  // the group is not compared
    // Cleared beforehand so that a 1 after the call can only come from the merge, which marks a
    // row that found no partner as in use.
    CREINSITE.working.in_use = 0;
    MERGE_REINSITE();
    EXPECT_EQ(CREINSITE.working.in_use, c.joins ? 0 : 1) << c.what;
    EXPECT_EQ(CREINSITE.bar(1).bar_count, c.count_after) << c.what;
    EXPECT_EQ(CREINSITE.bar(1).offset, c.offset_after) << c.what;
    // A join changes the bar count, so the stored row's site no longer counts as formed; without a
    // join the flag stays as it was.
    EXPECT_EQ(CREINSITE.bar(1).site_formed, c.joins ? 0 : 1) << c.what;
    EXPECT_EQ(CREINSITE.count, 1) << c.what;
  }
}

// Row 1 would match but is free, and row 2 differs in its second line alone, so the search must
// pass over both and reach row 3.
TEST_F(BarStore, AFreeRowOrAnotherLineIsNoCandidate) {
  CREINSITE.count = 3;
  CREINSITE.bar(1) = through_row(0.0f, 200);
  CREINSITE.bar(1).in_use = 0;
  CREINSITE.bar(2) = through_row(0.0f, 200);
  CREINSITE.bar(2).second_line = 10;
  CREINSITE.bar(3) = through_row(0.0f, 200);
  CREINSITE.working = through_row(-1000.0f, 200);
  MERGE_REINSITE();
  EXPECT_EQ(CREINSITE.working.in_use, 0);
  EXPECT_EQ(CREINSITE.bar(1).bar_count, 5);
  EXPECT_EQ(CREINSITE.bar(2).bar_count, 5);
  EXPECT_EQ(CREINSITE.bar(3).bar_count, 10) << "the first row passing every test takes the new one";

  // With the merge switch off (a band strip laid to be taken back) the row stays a row of its own.
  CLAYREIN.merge_switch = 0;
  CREINSITE.working = through_row(-1000.0f, 200);
  MERGE_REINSITE();
  EXPECT_EQ(CREINSITE.working.in_use, 1);
  EXPECT_EQ(CREINSITE.bar(3).bar_count, 10);
}

// Mode 1 searches the working row's left-out list, while modes 0 and 2 search the given schedule
// row. Row numbers 0 and 1001 answer 0.
TEST_F(BarStore, LeftOutBarsAreFoundInTheWorkingRowOrInAScheduleRow) {
  CREINSITE.working.left_out_count = 3;
  CREINSITE.working.left_out[0] = 4;
  CREINSITE.working.left_out[2] = 9;
  CREINSITE.working.left_out[3] = 11;  // past the count
  REINTABLE_ROW& r = CREINTABLE.row(2);
  r.deducted_count = 1 << 20;  // a damaged file's count: the 100 places are searched, no further
  r.deducted[99] = 6;
  struct Case {
    int32_t mode, k, row, want;
  } cases[] = {{1, 4, 0, 1}, {1, 9, 0, 1}, {1, 11, 0, 0}, {1, 5, 0, 0},
               {2, 6, 2, 1}, {2, 4, 2, 0}, {0, 6, 2, 1}, {2, 6, 0, 0}, {2, 6, 1001, 0}};
  for (const auto& c : cases) {
    // The argument carries the row number in and the answer out, so each case passes a copy.
    int32_t row = c.row;
    CHECK_DELREINNO(c.mode, c.k, row);
    EXPECT_EQ(row, c.want) << "mode " << c.mode << " k " << c.k << " row " << c.row;
  }
}

// Row 10 is already free, so it is removed and rows 11 to 14 move down one slot. Rows 5 and 12 are
// only freed, the latter now in slot 11, so that the group can be resumed. List entries naming
// slot 10 are dropped and higher ones drop by one: 13 becomes 12 in the undo list, and -14 becomes
// -13 in the pick list.
TEST_F(BarStore, DeletingAGroupTakesOutItsFreeRowsAndTheListsFollow) {
  // Rows 1..14; group 2 owns rows 5, 10 and 12, and row 10 was deleted on its own before.
  fill_rows(14);
  CMOTHERREIN.count = 2;
  CMOTHERREIN.group(1).in_use = 1;
  CMOTHERREIN.group(2).in_use = 1;
  for (int32_t i : {5, 10, 12}) CREINSITE.bar(i).group = 2;
  CREINSITE.bar(10).in_use = 0;
  undo_list({10, 13, -1, 4});
  CLAYREIN.picked_bar_count = 4;
  const int16_t picked[] = {11, -14, 2, 10}, kinds[] = {0, 0, 1, 0};
  std::memcpy(CEDITSTACK.picked_first, picked, sizeof picked);
  std::memcpy(CEDITSTACK.picked_second, kinds, sizeof kinds);
  int16_t mine[] = {12, 11, 10, 3};
  int32_t mine_count = 4;
  // A caller's own list is handed over with the address of its count, so that the deletion can
  // renumber and shorten it in place.
  const SlotList held[] = {{mine, nullptr, &mine_count}};

  delete_bar_group(2, held);

  EXPECT_EQ(CMOTHERREIN.group(2).in_use, 0);
  ASSERT_EQ(CREINSITE.count, 13);
  for (int32_t i = 1; i <= 13; ++i)
    EXPECT_EQ(CREINSITE.bar(i).diameter, i < 10 ? i : i + 1) << "slot " << i << " holds the row it followed";
  EXPECT_EQ(CREINSITE.bar(14).in_use, 0) << "the vacated top slot is empty";
  EXPECT_EQ(CREINSITE.bar(5).in_use, 0);
  EXPECT_EQ(CREINSITE.bar(11).in_use, 0) << "old row 12 of the group, freed";
  EXPECT_EQ(CREINSITE.bar(12).in_use, 1);

  ASSERT_EQ(CEDITSTACK.deleted_bar_count, 3);
  EXPECT_EQ(CEDITSTACK.deleted_bars[0], 12);
  EXPECT_EQ(CEDITSTACK.deleted_bars[1], -1);
  EXPECT_EQ(CEDITSTACK.deleted_bars[2], 4);
  ASSERT_EQ(CLAYREIN.picked_bar_count, 3);
  EXPECT_EQ(CEDITSTACK.picked_first[0], 10);
  EXPECT_EQ(CEDITSTACK.picked_first[1], -13) << "an unpicked entry keeps its mark";
  EXPECT_EQ(CEDITSTACK.picked_first[2], 2) << "a group entry is not a slot";
  EXPECT_EQ(CEDITSTACK.picked_second[2], 1);
  ASSERT_EQ(mine_count, 3);
  EXPECT_EQ(mine[0], 11);
  EXPECT_EQ(mine[1], 10);
  EXPECT_EQ(mine[2], 3);

  // Slots 5 and 11 come back into use. Old row 10, deleted on its own earlier, does not return,
  // since its slot was closed up.
  resume_bar_group(2);
  EXPECT_EQ(CMOTHERREIN.group(2).in_use, 1);
  for (int32_t i = 1; i <= 13; ++i)
    EXPECT_EQ(CREINSITE.bar(i).in_use, 1) << "slot " << i << ": only the group's other rows come back, "
                                          << "and every other row stays as it was";
}

// Row 2 belongs to group 1 and serves as the control: neither call for group 2 may touch it.
// Setting the group's display mode is a separate step from copying it to the rows, so the copy has
// to follow the change.
TEST_F(BarStore, ExpandingAndDisplayModeReachEveryRowOfTheGroup) {
  fill_rows(4);
  CMOTHERREIN.count = 2;
  for (int32_t i : {1, 3}) CREINSITE.bar(i).group = 2;
  CREINSITE.bar(2).group = 1;
  set_bar_group_expanded(2, 1);
  EXPECT_EQ(CMOTHERREIN.group(2).expanded, 1);
  EXPECT_EQ(CREINSITE.bar(1).shown, 1);
  EXPECT_EQ(CREINSITE.bar(3).shown, 1);
  EXPECT_EQ(CREINSITE.bar(2).shown, 0);
  CMOTHERREIN.group(2).display_mode = 2;
  copy_group_display_mode(2);
  EXPECT_EQ(CREINSITE.bar(3).display_mode, 2);
  EXPECT_EQ(CREINSITE.bar(2).display_mode, 0);
  set_bar_group_expanded(2, 0);
  EXPECT_EQ(CREINSITE.bar(1).shown, 0);
}

}  // namespace
