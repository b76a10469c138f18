// Bar groups switched between expanded and retracted on the example raft with groups to switch
// (tests/fixtures/demo_bars.h): which groups each rule takes (the dialog's three choices on one layer,
// "QM_REINSTATUS" on all), what their rows get, which groups are freed, the pick loop's group list
// (a group once, a free bar and a row of a freed or unknown group nothing), Cancel, and the choice
// word the two commands share.
#include "bars/group_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "core/entry.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

// The fixture's groups: 1 and 2 bottom through bars over two lines on a side, 3 bottom through bars
// between one start-side and one end-side line, 4 bottom support bars on two lines, 5 top through
// bars over two lines.
constexpr int32_t kGroups = 5;
constexpr int32_t kBottom = 2;

class GroupDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_with_groups_to_switch(project_.path(), error)) << error;
    load();
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    unload();
  }

  // The slab as the file holds it, on the bottom layer.
  void load() {
    qmtest::CurrentDir in_project(project_.path());
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    qmp::install_headless_graphics();
    qm::PluginEventRecord event{"", 0, 0};
    qm::DispatchPluginEvent(qm::kEventLoad, &event);
    ASSERT_EQ(CMOTHERREIN.count, kGroups);
    ASSERT_EQ(CREINSITE.count, 9);
    CNETDATA.current_bar_layer = kBottom;
  }
  static void unload() {
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }

  // "QM_REIN_STATUS" on the bottom layer with this answer to its dialog, or "QM_REINSTATUS" (-1).
  void switch_groups(int32_t choice) {
    if (choice < 0) {
      SHOW_QUILLMAR_REIN();
      return;
    }
    script_.answer("dialog ok mode=" + std::to_string(choice));
    EXPAND_RETRACT_REIN(kBottom);
  }

  void answers(std::initializer_list<const char*> lines) {
    for (const char* l : lines) script_.answer(l);
  }

  // The expanded and in-use bytes of groups 1 to 5.
  static std::vector<int> expanded() {
    std::vector<int> out;
    for (int32_t g = 1; g <= kGroups; ++g) out.push_back(CMOTHERREIN.group(g).expanded);
    return out;
  }
  static std::vector<int> in_use() {
    std::vector<int> out;
    for (int32_t g = 1; g <= kGroups; ++g) out.push_back(CMOTHERREIN.group(g).in_use);
    return out;
  }
  static std::vector<int> shown() {
    std::vector<int> out;
    for (int32_t i = 1; i <= CREINSITE.count; ++i) out.push_back(CREINSITE.bar(i).shown);
    return out;
  }
  // Every row in use of a group in use shows what its group shows.
  static void rows_follow_their_groups() {
    for (int32_t i = 1; i <= CREINSITE.count; ++i) {
      const REIN_RECORD& r = CREINSITE.bar(i);
      if (r.in_use != 1 || r.group < 1 || r.group > kGroups || CMOTHERREIN.group(r.group).in_use != 1) continue;
      EXPECT_EQ(r.shown, CMOTHERREIN.group(r.group).expanded) << "row " << i << " of group " << r.group;
    }
  }
  static void delete_rows_of(int32_t g) {
    for (int32_t i = 1; i <= CREINSITE.count; ++i)
      if (CREINSITE.bar(i).group == g) CREINSITE.bar(i).in_use = 0;
  }
  // Every group retracted, its rows with a site the working drawing has formed.
  static void retract_every_group() {
    for (int32_t g = 1; g <= kGroups; ++g) CMOTHERREIN.group(g).expanded = 0;
    for (int32_t i = 1; i <= CREINSITE.count; ++i) {
      REIN_RECORD& r = CREINSITE.bar(i);
      r.shown = 0;
      r.site_formed = 1;
      r.second_site_flag = 1;
    }
  }

  qmtest::ScratchDir project_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(GroupDisplay, EachRuleTakesItsGroups) {
  struct Case {
    const char* name;
    bool retracted_before;
    int32_t choice;  // of "QM_REIN_STATUS" on the bottom layer; -1 "QM_REINSTATUS"
    std::vector<int> expanded;
  } cases[] = {
      // One start-side and one end-side line (group 3) stays expanded under both retract rules; the
      // support group 4 is retracted by choice 1 only; the top group 5 by "QM_REINSTATUS" only.
      {"choice 1", false, 1, {0, 0, 1, 0, 1}},
      {"QM_REINSTATUS retracting", false, -1, {0, 0, 1, 1, 0}},
      // Expanding takes every group of the layer, or every group, support groups too.
      {"choice 0", true, 0, {1, 1, 1, 1, 0}},
      {"QM_REINSTATUS expanding", true, -1, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    if (c.retracted_before) retract_every_group();
    CLAYREIN.expand_state = c.retracted_before ? 1 : 2;  // what "QM_REINSTATUS" reads as a toggle
    switch_groups(c.choice);
    EXPECT_EQ(expanded(), c.expanded);
    EXPECT_EQ(in_use(), (std::vector<int>{1, 1, 1, 1, 1}));
    rows_follow_their_groups();
    if (c.retracted_before) {
      for (int32_t i = 1; i <= CREINSITE.count; ++i) {
        const REIN_RECORD& r = CREINSITE.bar(i);
        const bool expanded_now = r.shown == 1;
        EXPECT_EQ(r.site_formed, expanded_now ? 0 : 1) << "the working drawing forms an expanded row's site again: " << i;
        EXPECT_EQ(r.second_site_flag, expanded_now ? 0 : 1) << i;
      }
    }
  }
}

TEST_F(GroupDisplay, ARetractedGroupWithoutRowsIsFreedAndNoOtherIs) {
  struct Case {
    const char* name;
    bool retracted_before;
    int32_t choice;
    std::vector<int32_t> emptied;  // groups whose rows were all deleted
    std::vector<int> in_use;
  } cases[] = {
      // Group 2 is retracted and freed; 3 (one line each side) and 5 (the top layer) are not retracted.
      {"choice 1", false, 1, {2, 3, 5}, {1, 0, 1, 1, 1}},
      // Group 1 is retracted and freed; the support group 4 is not retracted.
      {"QM_REINSTATUS retracting", false, -1, {1, 4}, {0, 1, 1, 1, 1}},
      {"choice 0", true, 0, {2}, {1, 1, 1, 1, 1}},
      {"QM_REINSTATUS expanding", true, -1, {2, 5}, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    if (c.retracted_before) retract_every_group();
    CLAYREIN.expand_state = c.retracted_before ? 1 : 2;
    for (int32_t g : c.emptied) delete_rows_of(g);
    switch_groups(c.choice);
    EXPECT_EQ(in_use(), c.in_use);
  }
}

TEST_F(GroupDisplay, PickedGroupsAreSwitchedOnceAndAFreeBarOrAnUnknownGroupGivesNone) {
  // A free bar in the south-east bay, a row naming a freed group (group 2's, the group freed while
  // its rows stayed, as a damaged file could leave them) and one naming no group of the store.
  REIN_RECORD& free = CREINSITE.bar(10);
  free = REIN_RECORD{};
  free.in_use = free.shown = 1;
  free.code = 22;
  free.placement = 2;
  free.bar_count = 1;
  free.spacing = 200;
  for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
    site_start_x(free.site_points, which) = 14000;
    site_start_y(free.site_points, which) = 2000;
    site_end_x(free.site_points, which) = 17000;
    site_end_y(free.site_points, which) = 2000;
  }
  CREINSITE.count = 10;
  CMOTHERREIN.group(2).in_use = 0;
  CREINSITE.bar(5).group = 1500;  // group 3's row
  std::vector<int> shown_then = shown();
  shown_then[0] = shown_then[1] = 0;
  answers({// Both rows of group 1, the free bar, the row of the freed group 2, the row of group 1500.
           "point 3000 8800", "point 3000 14800", "point 15500 2000", "point 3200 9000", "point 3000 2800", "end",
           // A pick of nothing ends it.
           "end"});
  const int32_t layer = kBottom;
  CHOOSE_EXPAND_RETRACT_REIN(layer);
  EXPECT_EQ(expanded(), (std::vector<int>{0, 1, 1, 1, 1})) << "group 1 switched once, nothing else";
  EXPECT_EQ(in_use(), (std::vector<int>{1, 0, 1, 1, 1}));
  EXPECT_EQ(shown(), shown_then);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 0);
  EXPECT_FALSE(script_.shows("您刚才没有选中钢筋")) << "every point picked a row";
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
    EXPECT_NE(e.pen.layer, CLAYREIN.highlight_layer) << "the picks' highlight is taken away";

  // Group 1 picked by its group symbol is expanded again, its rows' sites to be formed anew.
  CREINSITE.bar(1).site_formed = CREINSITE.bar(2).site_formed = 1;
  answers({"point 3000 8800", "end", "end"});
  CHOOSE_EXPAND_RETRACT_REIN(layer);
  EXPECT_EQ(expanded(), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(CREINSITE.bar(1).shown, 1);
  EXPECT_EQ(CREINSITE.bar(2).shown, 1);
  EXPECT_EQ(CREINSITE.bar(1).site_formed, 0);
  EXPECT_EQ(CREINSITE.bar(2).site_formed, 0);
}

TEST_F(GroupDisplay, CancelChangesNothingAndTheChoiceIsKeptForBothCommands) {
  const std::vector<int> before = expanded();
  script_.answer("dialog cancel mode=1");
  EXPAND_RETRACT_REIN(kBottom);
  EXPECT_EQ(expanded(), before);
  EXPECT_EQ(shown(), (std::vector<int>(9, 1)));
  EXPECT_EQ(CLAYREIN.expand_state, 2) << "the start-up choice stays";

  // Choice 1 is kept: "QM_REINSTATUS" then reads it as having retracted and expands.
  script_.answer("dialog ok mode=1");
  EXPAND_RETRACT_REIN(kBottom);
  EXPECT_EQ(CLAYREIN.expand_state, 1);
  SHOW_QUILLMAR_REIN();
  EXPECT_EQ(expanded(), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(CLAYREIN.expand_state, 0);
  SHOW_QUILLMAR_REIN();
  EXPECT_EQ(expanded(), (std::vector<int>{0, 0, 1, 1, 0}));
  EXPECT_EQ(CLAYREIN.expand_state, 1);
  // And the dialog proposes what "QM_REINSTATUS" left.
  script_.answer("dialog cancel");
  EXPAND_RETRACT_REIN(kBottom);
  EXPECT_TRUE(script_.shows("mode: radio \"\" = 1")) << script_.transcript();
}

}  // namespace
