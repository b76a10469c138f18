// Hiding and showing bars on the square net of working_net.h, the layers of a scope, and the find
// command's schedule mode and number. Layer numbers from the fixture: record k is 20000 + k.
#include "drawings/hidden_bars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/working_drawing.h"
#include "fixtures/test_paths.h"
#include "platform/ui_script.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;

// Each test lays bars on the net through bar() and group_of(), queues the answers in script_, runs
// a command and then reads back the drawn switches in the stores and the layer states of the
// headless graphics. The commands work on global blocks, so SetUp sets the switches again for each
// test after the base class has done its part.
class HiddenBars : public qmtest::WorkingNet {
 protected:
  void SetUp() override {
    WorkingNet::SetUp();
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    CLAPPARA.lap_count_switch = 1;
    CREINPARA.marks_by_user = 1;
    CFG_STOREMODE(1);
  }
  void TearDown() override {
    // The schedule window goes while the scratch project is still the current directory; that
    // directory is left before the base class tears down.
    CLOSE_REINTABLE_WND();
    EXPECT_FALSE(script_.failed()) << script_.failure();
    in_project_.reset();
    WorkingNet::TearDown();
  }
  // The mark goes on the working record before form(slot), the drawing number on the slot's own
  // record after it.
  static REIN_RECORD& bar(int32_t slot, int16_t n, int32_t offset, float mark) {
    between(1, n, offset);
    CREINSITE.working.mark = mark;
    form(slot);
    CREINSITE.bar(slot).drawing_number = mark;
    return CREINSITE.bar(slot);
  }
  // The member gets shown = 0, so it is the group's line that stands for it. The group record is
  // cleared first, which lets a test call this again for the same group without leftovers.
  static MOTHER_RECORD& group_of(int32_t g, int32_t member) {
    CREINSITE.bar(member).group = static_cast<int16_t>(g);
    CREINSITE.bar(member).shown = 0;
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    m = MOTHER_RECORD{};
    m.in_use = 1;
    m.code = 1;
    m.drawn = 1;
    m.mark = 8.0f;
    m.drawing_bar = static_cast<int16_t>(member);
    // The count is only ever raised, so a lower group number does not cut off higher groups.
    CMOTHERREIN.count = std::max(CMOTHERREIN.count, g);
    return m;
  }
  static bool on(int32_t layer) { return qmp::headless_graphics().layer_on(layer); }

  // Declared before in_project_: members are destroyed in reverse order, so the directory is left
  // before it is removed.
  qmtest::ScratchDir project_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(HiddenBars, TheScopesLayersAreSwitchedInTheirOrder) {
  struct Case {
    int32_t layer_scope, direction_scope;
    std::vector<int32_t> records;  // switched, in this order
  } cases[] = {
      {0, 0, {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7}},
      {2, 1, {8, 9}},
      {3, 2, {6, 7}},
      {1, 0, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.layer_scope << ", " << c.direction_scope);
    CLAYREIN.drawing_scope = c.layer_scope;
    CLAYREIN.direction_filter = c.direction_scope;
    // Every layer starts on, so a layer found off below was switched by this case and not by the
    // one before. With scopes 2 and 1, just 20008 and 20009 may be off.
    for (int32_t k = 0; k < kBarLayerCount; ++k) CFG_LAYERONOFF(CREINPARA.layers[k].number, 1);
    OPEN_CLOSE_LAYER(0);
    for (int32_t k = 0; k < kBarLayerCount; ++k) {
      const bool switched = std::find(c.records.begin(), c.records.end(), k) != c.records.end();
      EXPECT_EQ(on(CREINPARA.layers[k].number), !switched) << k;
    }
    OPEN_CLOSE_LAYER(1);
    for (int32_t k = 0; k < kBarLayerCount; ++k) EXPECT_TRUE(on(CREINPARA.layers[k].number)) << k;
  }
}

TEST_F(HiddenBars, AGroupIsHiddenAndShownWithItsRepresentative) {
  bar(1, 5, 1000, 3.0f);
  bar(2, 5, 3000, 8.1f);
  for (bool from_slab_file : {false, true}) {
    SCOPED_TRACE(from_slab_file ? "representative to be found again" : "representative stored");
    MOTHER_RECORD& m = group_of(1, 2);
    if (from_slab_file) m.drawing_bar = -1;  // as a reread slab data file leaves it
    // The first pass ends with bar 1 still hidden, so both bars are shown again before the redraw.
    CREINSITE.bar(1).drawn = CREINSITE.bar(2).drawn = 1;
    const int32_t all = 1;
    DRAW_QUILLMAR_WORKINGREINSITE(all);
    // The group (its line at y 3000 + 4 x 200 x 0.7 + 100 = 3660, drawn by its member) and the bar
    // (1660) picked by points, then an empty pick.
    script_.answer("point 3000 " + std::to_string(CREINSITE.bar(2).site_points[3 + kSiteDrawing]));
    script_.answer("point 3000 " + std::to_string(CREINSITE.bar(1).site_points[3 + kSiteDrawing]));
    script_.answer("end");
    script_.answer("end");
    CHOOSE_NODRAW_REIN();
    EXPECT_EQ(CMOTHERREIN.group(1).drawn, 0);
    EXPECT_EQ(CREINSITE.bar(2).drawn, 0) << "the representative with it";
    EXPECT_EQ(CREINSITE.bar(1).drawn, 0);
    EXPECT_FALSE(on(CLAYREIN.hidden_layer));

    // Only the group is picked this time, so bar 1 tests that showing is limited to what was
    // picked.
    script_.answer("point 3000 " + std::to_string(CREINSITE.bar(2).site_points[3 + kSiteDrawing]));
    script_.answer("end");
    script_.answer("end");
    RECOVER_NODRAW_REIN();
    EXPECT_EQ(CMOTHERREIN.group(1).drawn, 1);
    EXPECT_EQ(CREINSITE.bar(2).drawn, 1);
    EXPECT_EQ(CREINSITE.bar(1).drawn, 0) << "not picked: still hidden";
  }
}

TEST_F(HiddenBars, AShowStoppedMidPickLeavesTheLayersAsTheyWere) {
  bar(1, 5, 1000, 3.0f).drawn = 0;
  const int32_t all = 1;
  DRAW_QUILLMAR_WORKINGREINSITE(all);
  // The hidden layer starts off, as it is outside the command; the checks below want that same
  // state back.
  CFG_LAYERONOFF(CLAYREIN.hidden_layer, 0);
  // No answer at all: the pick gets Esc at once, as a script that stops does.
  RECOVER_NODRAW_REIN();
  for (int32_t k = 0; k < kBarLayerCount; ++k) EXPECT_TRUE(on(CREINPARA.layers[k].number)) << k;
  EXPECT_FALSE(on(CLAYREIN.hidden_layer));
  EXPECT_EQ(CREINSITE.bar(1).drawn, 0);
}

TEST_F(HiddenBars, TheFindKeepsTheScheduleModeAndOffersTheLastNumber) {
  bar(1, 5, 1000, 3.0f);
  bar(2, 5, 3000, 4.0f);
  // Mode 1 is the one that opens the schedule viewer in a same-number check, so a find that did
  // not set it aside would show the window.
  CLAYREIN.check_table_mode = 1;
  script_.answer("dialog ok number=0");  // opens the dialog again without a search
  script_.answer("dialog ok number=3");
  script_.answer("dialog ok number=4");
  script_.answer("dialog cancel");
  FIND_REINNO();
  EXPECT_EQ(CLAYREIN.check_table_mode, 1);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 1);
  // The list holds slots, not marks: number 4 was given to the bar in slot 2.
  EXPECT_EQ(CEDITSTACK.picked_first[0], 2) << "the second number replaced the first";
  EXPECT_FALSE(reintable_viewer_exists()) << "no schedule while finding";
  EXPECT_FLOAT_EQ(CEDITSTACK.next_mark, 4.0f);
  // This only records the dialog, whose number field must offer the 4 searched last; with no
  // answer left after it, the command ends by Esc.
  script_.answer("dialog look");
  FIND_REINNO();
  EXPECT_TRUE(script_.shows("= \"4\"")) << script_.transcript();
  EXPECT_EQ(CLAYREIN.check_table_mode, 1) << "also after Esc";
}

}  // namespace
