// The size-label command on picked bar groups: the group's switch follows the choice and its
// representative row carries the label, on the group's drawing site; a group the working drawing never
// drew has no row and only its switch changes. The drawing's scopes are unset (the layer word -1), so
// the command's closing redraw is left out and what the command itself drew stays to be seen.
#include "drawings/label_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bars/bar_labels.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

// Lines 1 (x = 0) and 2 (x = 6000) from y = 0 to 6000, 3 (y = 0) and 4 (y = 6000). Group 1 of support
// bars across line 2, retracted, drawn on its site from (4800, 1000) to (7200, 1000); row 3 is a member.
class LabelCommandsOnGroups : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    const qmtest::SideLevels slab{400, 0, 400, 0};
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 6000, 0).node(4, 6000, 6000);
    net_.line(1, 1, 2, slab);
    net_.line(2, 3, 4, slab);
    net_.line(3, 1, 3, slab);
    net_.line(4, 2, 4, slab);
    set_CLAYREIN_defaults();
    CLAYREIN.drawing_scale = 100.0f;
    for (int32_t k = 0; k < kBarLayerCount; ++k) {
      LAYER_RECORD& r = CREINPARA.layers[k];
      r.number = 20000 + k;
      r.colour = 5;
      std::snprintf(r.name, sizeof r.name, "LAYER%d", k + 1);
      r.name_length = static_cast<int32_t>(std::strlen(r.name));
    }
    CWORKDRAW.scope_words[0] = CWORKDRAW.scope_words[1] = -1;
    CWORKDRAW.schedule_flag = -1;

    MOTHER_RECORD& m = CMOTHERREIN.group(1);
    m.in_use = m.drawn = 1;
    m.expanded = 0;
    m.code = 11;
    m.size_label_switch = 1;
    CMOTHERREIN.count = 1;
    set_line(m.site_points);
    REIN_RECORD& r = CREINSITE.bar(3);
    r.in_use = r.drawn = 1;
    r.shown = 0;
    r.group = 1;
    r.code = 11;
    r.placement = 1;
    r.first_line = r.second_line = 2;
    r.size_label_switch = 1;
    r.size_label_offset = 6.0f;
    CREINSITE.count = 3;
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }
  static void set_line(float* p) {
    site_start_x(p, kSiteDrawing) = 4800.0f;
    site_start_y(p, kSiteDrawing) = 1000.0f;
    site_end_x(p, kSiteDrawing) = 7200.0f;
    site_end_y(p, kSiteDrawing) = 1000.0f;
  }
  static size_t dimensions() {
    size_t n = 0;
    for (const Entity& e : qmp::headless_graphics().current_figure().entities) n += e.kind == EntityKind::Dimension;
    return n;
  }
  // The dialog's choice, then a window over the group's site.
  void pick_the_group(const char* choice) {
    script_.answer(choice);
    script_.answer("tab");
    script_.answer("dialog mode3");
    script_.answer("window 4000 500 8000 1500");
    script_.answer("end");
  }

  qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(LabelCommandsOnGroups, AGroupLabelsItsRepresentativeRowOnTheGroupsSite) {
  CMOTHERREIN.group(1).drawing_bar = 3;
  CMOTHERREIN.group(1).size_label_switch = 0;
  CREINSITE.bar(3).size_label_switch = 0;
  pick_the_group("dialog ok choice=0");
  ADD_DEL_REINSIZE();
  EXPECT_EQ(CMOTHERREIN.group(1).size_label_switch, 1);
  EXPECT_EQ(CREINSITE.bar(3).size_label_switch, 1);
  EXPECT_FLOAT_EQ(site_start_x(CREINSITE.bar(3).site_points, kSiteDrawing), 4800.0f) << "the group's site";
  EXPECT_EQ(dimensions(), 2u) << "1200 either side of x = 6000";
}

// "删除尺寸标注": the group's switch and its row's go off, and the row's label is erased.
TEST_F(LabelCommandsOnGroups, DeletingTheSizeLabelsOfAGroup) {
  CMOTHERREIN.group(1).drawing_bar = 3;
  set_line(CREINSITE.bar(3).site_points);
  CREINSITE.working = CREINSITE.bar(3);
  LABEL_SIDEREINSIZE(3, 1);
  ASSERT_EQ(dimensions(), 2u);
  pick_the_group("dialog ok choice=1");
  ADD_DEL_REINSIZE();
  EXPECT_EQ(CMOTHERREIN.group(1).size_label_switch, 0);
  EXPECT_EQ(CREINSITE.bar(3).size_label_switch, 0);
  EXPECT_EQ(dimensions(), 0u);
}

// A group whose representative row is 0 was never drawn on the working drawing: no row carries its
// label, only its switch changes.
TEST_F(LabelCommandsOnGroups, AGroupWithoutItsRepresentativeRowIsSkipped) {
  CMOTHERREIN.group(1).drawing_bar = 0;
  pick_the_group("dialog ok choice=1");
  ADD_DEL_REINSIZE();
  EXPECT_EQ(CMOTHERREIN.group(1).size_label_switch, 0);
  EXPECT_EQ(CREINSITE.bar(3).size_label_switch, 1) << "no row touched";
  EXPECT_EQ(dimensions(), 0u);
}

}  // namespace
