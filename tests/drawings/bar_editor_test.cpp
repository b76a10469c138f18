// The bar editor's codes: what each code runs with which bar code and placement, the sheet form
// around every command, the refusals, the leaving steps of the checks, and when a layout empties the
// bar undo list (the layouts stood in for through the editor's table).
#include "drawings/bar_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bars/bar_store.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/reintable_viewer.h"
#include "fixtures/module_reset.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

class BarEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    set_CLAYREIN_defaults();
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    bar_layout_commands() = kept_;
    qmtest::reset_module_and_host();
  }

  // A row on bar layer LAYER in slot N with MARK.
  static void lay_row(int32_t n, int32_t layer, float mark) {
    REIN_RECORD& r = CREINSITE.bar(n);
    r = REIN_RECORD{};
    r.in_use = r.shown = 1;
    r.code = static_cast<int8_t>(layer);
    r.mark = mark;
    CREINSITE.count = std::max(CREINSITE.count, n);
  }

  qmp::ScopedHeadlessGraphics host_;
  qmtest::ScriptedAnswers script_;
  const BarLayoutCommands kept_ = bar_layout_commands();
};

TEST_F(BarEditor, EveryCodeReachesItsRoutineWithTheLayersCodeAndPlacement) {
  struct Case {
    int32_t code, layer;
    int32_t deduct, marks;  // the design switches of the beam-site and the same-mark commands
    std::vector<const char*> answers;
    const char* shown;  // in the transcript (UTF-8)
  } cases[] = {
      {2, 1, 0, 0, {"dialog cancel"}, "dialog \"请选择: 显示内容\""},
      {3, 3, 0, 0, {}, "通长筋起始定位边"},  // the through-bar command asks for its start side
      {4, 1, 0, 0, {}, "支座钢筋定位边"},  // the support-bar command asks for its lines
      {5, 2, 0, 0, {}, "prompt: 请用光标点取两点确定: 自由筋(即补充钢筋)的位置"},
      {7, 2, 0, 0, {}, "选取: 修改的钢筋"},  // the modify command picks an item
      {6, 1, 0, 0, {}, "通长筋起始定位边"},  // the band command asks for its start side too
      {8, 1, 0, 0, {}, "prompt: 请用光标选取: 修改尺寸的钢筋端(亮色--钢筋线),按[Tab]切换捕捉方式, [Esc]结束选取"},
      {9, 3, 0, 0, {"dialog cancel"}, "dialog \"钢筋的展开与收回\""},
      {10, 1, 0, 0, {"dialog ok mode=2"}, "选取: 切换表示的钢筋"},
      {11, 2, 0, 0, {}, "选取: 复制的钢筋"},  // the copy picks an item
      {12, 1, 0, 0, {}, "选取: 删除的钢筋"},
      {13, 1, 0, 0, {}, "prompt: 提示：没有可恢复的钢筋。"},
      {14, 2, 0, 0, {}, nullptr},  // finds nothing and says nothing (tests/bars/bar_display_test.cpp)
      {15, 1, 0, 0, {}, "prompt: 对不起，布筋参数中地梁处钢筋不扣除,不操作!"},
      {15, 1, 1, 0, {}, "选取: 修改的钢筋"},  // the beam-site command picks a row
      {16, 1, 0, 0, {"dialog ok"}, "dialog \"设置：校核要求\""},  // the parameter check's form
      {17, 1, 0, 0, {}, "prompt: 对不起，钢筋编号没生成，不能做同号校核!"},
      {17, 1, 0, 1, {"dialog ok"}, "dialog \"校核: 同钢筋编号的信息\""},  // the mark check's form
      {18, 1, 0, 0, {}, "选取: 校核的钢筋"},  // the pick check picks items
      {19, 1, 0, 0, {}, "prompt: 请用光标选取: 两根(1主)要连通的支座钢筋"},
      {20, 3, 0, 0, {}, "prompt: 请用光标选取: 相同尺寸(1主)的支座钢筋"},
  };
  lay_row(1, 1, 4.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " layer " << c.layer);
    CNETDATA.current_bar_layer = c.layer;
    CREINPARA.deduct_at_beams = c.deduct;
    CREINPARA.marks_by_user = c.marks;
    CREINPARA.end_sizes_by_user = 0;
    CDRAWPARA.bar_command_switch = 0;
    for (const char* a : c.answers) script_.answer(a);
    const std::string before = script_.transcript();
    EDIT_QUILLMAR_REING(c.code);
    const std::string run = script_.transcript().substr(before.size());
    if (c.shown != nullptr) {
      EXPECT_NE(run.find(c.shown), std::string::npos) << run;
    }
    EXPECT_EQ(run.find("reached EDIT_QUILLMAR_REING"), std::string::npos);
    EXPECT_EQ(CDRAWPARA.bar_command_switch, 0) << "the sheet form comes back";
    EXPECT_EQ(CREINPARA.end_sizes_by_user, 0) << "the copy's end-size switch comes back";
    EXPECT_EQ(CNETDATA.last_edit_code, c.code);
    EXPECT_FALSE(script_.left_over());
  }
}

// A stand-in for a layout: what it saw, and what it stores.
struct StandIn {
  int32_t code = 0, place = 0, sheet_form = -1;
  int32_t store_in = 0;  // 0 stores nothing, -1 a slot of GET_REIN_SITENO, above 0 changes that row
} stand_in;

void record_layout(const int32_t& code, const int32_t& place) {
  stand_in.code = code;
  stand_in.place = place;
  stand_in.sheet_form = CDRAWPARA.bar_command_switch;
  int32_t n = stand_in.store_in;
  if (n == -1) GET_REIN_SITENO(n);
  if (n >= 1 && n <= kMaxBars) {
    REIN_RECORD& r = CREINSITE.bar(n);
    r.in_use = 1;
    r.bar_count = static_cast<int16_t>(r.bar_count + 1);
  }
}

TEST_F(BarEditor, ALayoutEmptiesTheBarUndoListWhenItStoresANewRow) {
  bar_layout_commands() = {record_layout, record_layout, record_layout, record_layout};
  struct Case {
    const char* name;
    int32_t code, rows, freed, store_in;
    bool emptied;
  } cases[] = {
      {"through bars drawing nothing new", 3, 10, 0, 0, false},
      {"through bars joined onto a row", 3, 10, 0, 5, false},
      {"through bars in a new row", 3, 10, 0, -1, true},
      {"support bars in a new row", 4, 10, 0, -1, true},
      {"free bars in a new row", 5, 10, 0, -1, true},
      {"band bars in a new row", 6, 10, 0, -1, true},
      {"a full store: a freed slot taken, the count as it was", 3, kMaxBars, 2, -1, true},
      {"a full store: nothing new", 4, kMaxBars, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    CNETDATA.current_bar_layer = 1;
    for (int32_t i = 1; i <= c.rows; ++i) lay_row(i, 1, 1.0f);
    // Slots 7 and 8 freed by a delete long ago; the undo list names rows 1 and 2 (deleted and
    // resumed since, say) and group 3.
    for (int32_t i = 0; i < c.freed; ++i) CREINSITE.bar(7 + i).in_use = 0;
    CEDITSTACK.deleted_bars[0] = 1;
    CEDITSTACK.deleted_bars[1] = 2;
    CEDITSTACK.deleted_bars[2] = -3;
    CEDITSTACK.deleted_bar_count = 3;
    stand_in = StandIn{};
    stand_in.store_in = c.store_in;
    CDRAWPARA.bar_command_switch = 0;
    EDIT_QUILLMAR_REING(c.code);
    EXPECT_EQ(stand_in.sheet_form, 1) << "the layout runs in the bar pages' sheet form";
    EXPECT_EQ(CEDITSTACK.deleted_bar_count, c.emptied ? 0 : 3);
    const bool above_count = c.store_in == -1 && c.rows < kMaxBars;
    EXPECT_EQ(CREINSITE.count, c.rows + (above_count ? 1 : 0));
  }
}

TEST_F(BarEditor, LeavingAMarkCheckRedrawsItsBarsUnpickedAndTheSameCheckAgainDoesNot) {
  struct Case {
    int32_t last, code;
    bool left;
  } cases[] = {{17, 3, true}, {18, 17, true}, {17, 17, false}, {18, 18, false}, {12, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.last << " then " << c.code);
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    CNETDATA.current_bar_layer = 1;
    CNETDATA.last_edit_code = c.last;
    CEDITSTACK.picked_first[0] = 1;
    CEDITSTACK.picked_first[1] = 2;
    CLAYREIN.picked_bar_count = 2;
    // A line on the schedule's layer, which erasing the inquiry schedule clears with the layer.
    const std::string& schedule_layer = GBK("钢筋表");
    CFG_SETLAYER(schedule_layer.c_str(), static_cast<int32_t>(schedule_layer.size()));
    CFG_LINE(0.0f, 0.0f, 178.0f, 0.0f);
    const int32_t one_row = 1;
    SHOW_REINTABLE_WND(one_row, nullptr);
    EDIT_QUILLMAR_REING(c.code);
    size_t on_schedule_layer = 0;
    for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
      on_schedule_layer += qmp::headless_graphics().layer_name(e.pen.layer) == schedule_layer;
    EXPECT_EQ(on_schedule_layer == 0, c.left);
    EXPECT_EQ(!reintable_viewer_shown(), c.left) << "leaving the check hides the viewer";
    CLOSE_REINTABLE_WND();
    // Redrawn unpicked, the entries leave the list.
    EXPECT_EQ(CEDITSTACK.picked_first[0], c.left ? -1 : 1);
    EXPECT_EQ(CLAYREIN.picked_bar_count, 0) << "every command starts with no pick";
  }
}

TEST_F(BarEditor, TheMarkChecksFindTheHighestMarkAndProposeTheFirst) {
  // Rows on the top layer with marks 3 and 7.5, one hidden (mark 9) and one on the bottom (mark 12).
  lay_row(1, 1, 3.0f);
  lay_row(2, 1, 7.5f);
  lay_row(3, 1, 9.0f);
  CREINSITE.bar(3).shown = 0;
  lay_row(4, 2, 12.0f);
  CNETDATA.current_bar_layer = 1;
  CREINPARA.marks_by_user = 1;
  for (int run = 0; run < 2; ++run) {
    script_.answer("dialog look");
    script_.answer("dialog ok");
    EDIT_QUILLMAR_REING(17);
    // The check mark is reset before it is proposed, so every same-mark check proposes 1.
    EXPECT_TRUE(script_.shows("校核的钢筋号(1-7.5)")) << script_.transcript();
    EXPECT_FLOAT_EQ(CEDITSTACK.next_mark, 1.0f);
  }
}

TEST_F(BarEditor, LeavingTheParameterCheckUnpicksWhatItRecordedAsHighlighted) {
  CNETDATA.last_edit_code = 16;
  CNETDATA.prev_content_count = 1;
  CEDITSTACK.picked_first[0] = 4;
  CLAYREIN.picked_bar_count = 1;
  CNETDATA.current_bar_layer = 1;
  EDIT_QUILLMAR_REING(9);
  EXPECT_EQ(CNETDATA.prev_content_count, 0);
  EXPECT_EQ(CEDITSTACK.picked_first[0], -4);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 0);
}

}  // namespace
