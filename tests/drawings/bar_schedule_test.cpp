// The bar schedule on the entities the stand-in host records: its blocks of rows, the cells of a row
// (counts, laps, joints and weight of merged layouts, the bar-spec text), the total, the lap-joint
// table and its merged method cells, the title, placement given up with Esc, the inquiry schedule,
// and the viewer's painter. Expected values are worked by hand from the length, joint and weight
// rules with the lap parameters of the fixture.
#include "drawings/bar_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"
#include "slabfile/schedule_files.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

// A schedule row: mark, count, grade, diameter, spacing, shape, sizes w8.., step w15, w16, deducted
// positions, layouts merged, the first layout's count.
struct Row {
  float mark;
  int32_t count, grade, diameter, spacing, shape;
  std::vector<int32_t> sizes;
  int32_t step = 0, straight = 0;
  std::vector<int32_t> deducted = {};
  int32_t merged = 1, first = 0;
};

REINTABLE_ROW row_of(const Row& r) {
  REINTABLE_ROW w{};
  w.mark = r.mark;
  w.labelled = 1;
  w.bar_count = r.count;
  w.grade = r.grade;
  w.diameter = r.diameter;
  w.spacing = r.spacing;
  w.shape = r.shape;
  for (size_t k = 0; k < r.sizes.size(); ++k) w.sizes[k] = r.sizes[k];
  w.length_step = r.step;
  w.straight_length = r.straight != 0 ? r.straight : r.sizes[0];
  w.code = 1;
  w.deducted_count = static_cast<int32_t>(r.deducted.size());
  for (size_t k = 0; k < r.deducted.size(); ++k) w.deducted[k] = r.deducted[k];
  w.merged_layouts = r.merged;
  w.first_layout_count = r.first != 0 ? r.first : r.count;
  return w;
}

// A plain row: one bar of 2000 mm, 10 mm, grade 1, straight (shape 17).
Row plain(float mark) { return {mark, 1, 1, 10, 200, 17, {2000}}; }

class BarSchedule : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    // C30. Joints: grade 1 ties up to 25 mm and welds by electroslag above, on stock bars of 9000;
    // grade 3 ties, on stock bars of 9000. The tied lap of HRB400 up to 25 mm in C30 at the lap class
    // 1.2 is 35 d; HPB235's (steel type 1) 30 d.
    CLAYREIN.concrete_grade = 30;
    CLAYREIN.drawing_scale = 100.0f;
    CLAPPARA.lap_class = 0;
    CLAPPARA.lap[lap_index(7, 3, 0)] = 35;
    CLAPPARA.lap[lap_index(1, 3, 0)] = 30;
    CLAPPARA.joints[0] = {{14, 25, 32, 50}, {0, 0, 3, 3}, {9000, 9000, 9000, 9000}};
    CLAPPARA.joints[2] = {{14, 25, 32, 50}, {0, 0, 0, 0}, {9000, 9000, 9000, 9000}};
    CREINPARA.bar_circle_radius = 3.0f;
    CREINPARA.text_sizes[kTextBarLabel] = {2.1f, 3.0f};
    CREINPARA.text_sizes[kTextSectionNumber] = {3.5f, 5.0f};
    CREINPARA.text_sizes[kTextDetailTitle] = {3.5f, 5.0f};
    CREINPARA.text_sizes[kTextComponentDimension] = {2.1f, 3.0f};
    CWORKDRAW.schedule_flag = -1;
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    in_project_.reset();
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  static void schedule(const std::vector<Row>& rows) {
    CREINTABLE.row_count = static_cast<int32_t>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) CREINTABLE.rows[i] = row_of(rows[i]);
  }
  // The rows as "Quillmar.TAB" (K = 1) or "Inquire.TAB" (K = 0) keeps them.
  static void schedule_file(const std::vector<Row>& rows, int32_t k = 1) {
    schedule(rows);
    WRITE_REINTABLEDATA(k);
    CREINTABLE.row_count = 0;
  }
  // The texts drawn (UTF-8, the grade symbol as its byte value in brackets) with their place.
  struct Text {
    std::string text;
    double x, y;
    std::string layer;
  };
  static std::vector<Text> texts(const std::vector<Entity>& entities) {
    const qmp::HeadlessGraphics& g = qmp::headless_graphics();
    std::vector<Text> out;
    for (const Entity& e : entities) {
      if (e.kind != EntityKind::Text) continue;
      std::string t;
      for (unsigned char ch : e.text)
        t += ch >= 130 && ch <= 132 && e.text.size() < 12 && t.empty() ? "[" + std::to_string(ch) + "]"
                                                                        : std::string(1, static_cast<char>(ch));
      out.push_back({qmp::gbk_to_utf8(t), e.x[0], e.y[0], qmp::gbk_to_utf8(g.layer_name(e.pen.layer))});
    }
    return out;
  }
  static std::vector<Text> drawn_texts() { return texts(qmp::headless_graphics().current_figure().entities); }
  static std::vector<Text> find(const std::vector<Text>& all, const std::string& t) {
    std::vector<Text> out;
    for (const Text& x : all)
      if (x.text == t) out.push_back(x);
    return out;
  }
  // The texts of row K (from 1) of the first block right of the sketch, H high from origin (0, 0).
  static std::vector<std::string> row_cells(const std::vector<Text>& all, int32_t k, float h = 7.0f) {
    std::vector<std::string> out;
    for (const Text& t : all)
      if (std::abs(t.y + (k - 0.5) * h) < 1e-3 && t.x > 50.0 && t.x < 178.0 &&
          t.layer == "标注钢筋")
        out.push_back(t.text);
    return out;
  }
  static size_t on_layer(const char* name) {
    size_t n = 0;
    const qmp::HeadlessGraphics& g = qmp::headless_graphics();
    for (const Entity& e : g.current_figure().entities) n += g.layer_name(e.pen.layer) == GBK(name);
    return n;
  }

  qmtest::ScratchDir project_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
  qmtest::ScriptedAnswers script_;
};

// 71 rows of 7 fill one block (ANINT(500 / 7) = 71) with the total row under them; the 72nd starts a
// second block 183 to the right that holds it and the total, and has its own header.
TEST_F(BarSchedule, RowsFillBlocksOfSeventyOneEachWithItsHeader) {
  for (int32_t rows : {71, 72}) {
    SCOPED_TRACE(rows);
    qmp::headless_graphics().reset();
    std::vector<Row> r;
    for (int32_t i = 1; i <= rows; ++i) r.push_back(plain(static_cast<float>(i)));
    schedule(r);
    DRAW_QM_STEELTABLEDATA0(0, 0.0f, 0.0f, 0, 7.0f);
    const std::vector<Text> all = drawn_texts();
    const auto headers = find(all, "编号");
    ASSERT_EQ(headers.size(), rows == 71 ? 1u : 2u);
    EXPECT_NEAR(headers[0].x, 6.5f, 1e-4);
    EXPECT_NEAR(headers[0].y, 5.0f, 1e-4);
    const auto total = find(all, "合计:");
    ASSERT_EQ(total.size(), 1u);
    // Under row 71 of the first block, or under row 1 of the second at X6 (142).
    EXPECT_NEAR(total[0].x, rows == 71 ? 142.0f : 183.0f + 142.0f, 1e-3);
    EXPECT_NEAR(total[0].y, rows == 71 ? -71 * 7 - 3.5f : -7 - 3.5f, 1e-3);
    if (rows == 72) {
      EXPECT_NEAR(headers[1].x, 183.0f + 6.5f, 1e-3);
      // Row 72's length in the second block, first row.
      const auto lengths = find(all, "2000");
      EXPECT_NEAR(lengths.back().x, 183.0f + 84.5f, 1e-3);
      EXPECT_NEAR(lengths.back().y, -3.5f, 1e-3);
    }
  }
}

// The cells of one row: specification, length, lap length, joints, bars and weight. Shape 1 of
// 17920 + 400 + 400 = 18720 mm on stock bars of 9000: 2 tied joints of 35 x 25 = 875 a bar.
TEST_F(BarSchedule, ARowShowsTheBarsLapsAndJointsOfAllItsLayoutsBesideTheirWeight) {
  struct Case {
    const char* what;
    Row row;
    std::vector<std::string> cells;
  } cases[] = {
      // 8 bars: 16 joints, 14000 of laps; 3.85 kg/m x (8 x 18720 + 14000) = 630.476 kg.
      {"10 bars, 2 deducted", {1, 10, 3, 25, 200, 1, {17920, 400, 400}, 0, 17920, {4, 5}},
       {"[132]25@200", "18720", "14000", "16", "8", "630"}},
      // Two layouts merged: 16 bars, 32 joints, 28000 of laps, 1260.952 kg.
      {"the same in two layouts", {1, 10, 3, 25, 200, 1, {17920, 400, 400}, 0, 17920, {4, 5}, 2},
       {"[132]25@200", "18720", "28000", "32", "16", "1261"}},
      // A single bar shows no spacing (w120 = 1), nor does a spacing of 10 or less; grade 2 is 131.
      {"a single bar", {1, 1, 2, 12, 200, 17, {6000}, 0, 0, {}, 1, 1}, {"[131]12", "6000", "0", "0", "1", "5"}},
      {"a spacing of 10", {1, 4, 1, 10, 10, 17, {2000}}, {"[130]10", "2000", "0", "0", "4", "5"}},
      // The varying row: 3000, 3100, 3200 without the middle bar: mean ANINT(6200 / 2) = 3100;
      // 0.888 kg/m x 2 x 3100 = 5.5056.
      {"a varying row", {1, 3, 2, 12, 200, 17, {3000}, 100, 3200, {2}}, {"[131]12@200", "3100", "0", "0", "2", "6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qmp::headless_graphics().reset();
    schedule({c.row});
    DRAW_QM_STEELTABLEDATA0(0, 0.0f, 0.0f, 0, 7.0f);
    EXPECT_EQ(row_cells(drawn_texts(), 1), c.cells);
  }
}

// Every bar of a varying row deducted (only a damaged file has one) gives length 0, not a division
// by zero; the sketch of a varying row shows its first and last bars laid.
TEST_F(BarSchedule, TheRowDataOfVaryingRows) {
  schedule({{1, 2, 2, 12, 200, 17, {3000}, 100, 3100, {1, 2}}, {2, 5, 2, 12, 200, 17, {3000}, 100, 3400, {1, 2, 5}}});
  int32_t l = -1, lap = -1, joints = -1;
  GET_STEELDATA(1, l, lap, joints);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(joints, 0);
  int32_t s[kShapeSizeCount] = {3000, 0, 0, 0, 0, 0, 0, 100, 3400};
  ADJUST_STEELSIZE(17, s, 100, 2);
  EXPECT_EQ(s[0], 3200) << "bars 1 and 2 left out at the start";
  EXPECT_EQ(s[8], 3300) << "bar 5 left out at the end";
}

// The total is INT(sum + 0.5) over the unrounded row weights: three rows of 1.234 kg are written 1
// each, and total 4 (3.702), not 3.
TEST_F(BarSchedule, TheTotalRoundsTheSumOfTheUnroundedWeights) {
  schedule({plain(1), plain(2), plain(3)});
  DRAW_QM_STEELTABLEDATA0(0, 0.0f, 0.0f, 0, 7.0f);
  const std::vector<Text> all = drawn_texts();
  EXPECT_EQ(row_cells(all, 1).back(), "1");
  const auto total = find(all, "4");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_NEAR(total[0].x, 166.5f, 1e-3);
  EXPECT_NEAR(total[0].y, -4 * 7 + 3.5f, 1e-3);
}

// The lap-joint table under the last block: three slots of grade 1 tied (10, 12 and 20 mm) then
// two welded by electroslag (28 and 32 mm), each a bar of 12000 on stock bars of 9000 (one joint).
// The schedule of 5 rows from (0, 0): its bottom at -6 x 7, T = -62; the rows from T - 10 = -72 down.
TEST_F(BarSchedule, TheJointTableMergesTheNamesOfOneMethod) {
  std::vector<Row> rows;
  int32_t mark = 1;
  for (int32_t d : {10, 12, 20, 28, 32}) rows.push_back({static_cast<float>(mark++), 1, 1, d, 200, 17, {12000}});
  schedule_file(rows);
  float x = 0.0f, y = 0.0f;
  FORM_REINTABLE(0, 0, x, y);  // nothing of the whole drawing: from the inquiry file
  EXPECT_EQ(on_layer("钢筋表"), 0u) << "no inquiry rows";
  schedule_file(rows, 0);
  FORM_REINTABLE(0, 0, x, y);
  const std::vector<Text> all = drawn_texts();
  // Transform scale 100: what is drawn is stored 100 times its size.
  const auto title = find(all, "钢筋接头表");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NEAR(title[0].y, 100 * (-62 + 5 + 1), 1e-2);
  const auto tied = find(all, "绑扎接头"), welded = find(all, "电渣压力焊");
  ASSERT_EQ(tied.size(), 1u);
  ASSERT_EQ(welded.size(), 1u);
  EXPECT_NEAR(tied[0].x, 100 * 25.0f, 1e-2);
  EXPECT_NEAR(tied[0].y, 100 * (-72 - 3 * 7 + 1.5f * 7), 1e-2);
  EXPECT_NEAR(welded[0].y, 100 * (-72 - 5 * 7 + 7), 1e-2);
  EXPECT_EQ(find(all, "筏板钢筋表").size(), 0u) << "the inquiry schedule has no title";
  EXPECT_EQ(CWORKDRAW.schedule_flag, -1) << "nor does it mark the drawing";

  // Without joints no table.
  qmp::headless_graphics().reset();
  schedule_file({plain(1)}, 0);
  FORM_REINTABLE(0, 0, x, y);
  EXPECT_TRUE(find(drawn_texts(), "钢筋接头表").empty());
  EXPECT_FALSE(find(drawn_texts(), "合计:").empty());
}

// The title follows the layer and direction scopes of the drawing.
TEST_F(BarSchedule, TheTitleNamesTheScopes) {
  struct Case {
    int32_t layer, direction;
    const char* title;
  } cases[] = {{0, 0, "筏板钢筋表"}, {2, 1, "筏板板底纵向钢筋表"}, {3, 2, "筏板板中横向钢筋表"}, {1, 0, "筏板板面钢筋表"}};
  schedule_file({plain(1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    CLAYREIN.drawing_scope = c.layer;
    CLAYREIN.direction_filter = c.direction;
    float x = 300.0f, y = 0.0f;
    FORM_REINTABLE(1, 0, x, y);
    const auto title = find(drawn_texts(), c.title);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].x, 100 * 380.0f, 1e-1);
    EXPECT_NEAR(title[0].y, 100 * 15.0f, 1e-2);
    EXPECT_EQ(CWORKDRAW.schedule_flag, 1);
    EXPECT_GT(on_layer("钢筋表"), 0u);
  }
  // Forming again erased the last one: one title, one header.
  EXPECT_EQ(find(drawn_texts(), "编号").size(), 1u);
}

// Esc while the outline follows the cursor: nothing drawn, the modes and the transform as they
// were, the flag already set and the origin at the last place tracked.
TEST_F(BarSchedule, EscDuringThePlacementDrawsNothing) {
  schedule_file({plain(1)});
  float t[9] = {5.0f, 6.0f, 0.0f, 0.01f, 0.01f, 0.01f, 0.0f, 0.0f, 0.0f};
  CFG_SETXFORM(t);
  CFG_STOREMODE(1);
  CFG_XORMODE(0);
  script_.answer("move 40 -20");
  script_.answer("esc");
  float x = 0.0f, y = 0.0f;
  FORM_REINTABLE(1, 1, x, y);
  EXPECT_EQ(on_layer("钢筋表"), 0u);
  EXPECT_EQ(on_layer("标注钢筋"), 0u);
  EXPECT_TRUE(qmp::headless_graphics().transient().empty()) << "the ghost erased";
  float back[9] = {static_cast<float>(qmp::kReadBack)};
  CFG_SETXFORM(back);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(back[i], t[i]) << i;
  EXPECT_EQ(qmp::headless_graphics().store_mode(), 1);
  EXPECT_EQ(qmp::headless_graphics().xor_mode(), 0);
  EXPECT_EQ(CWORKDRAW.schedule_flag, 1);
  EXPECT_FLOAT_EQ(x, 40.0f);
  EXPECT_FLOAT_EQ(y, -20.0f);
}

// The outline follows the cursor as exclusive-or drawing on the screen and is gone when the click
// places the schedule there; the origin comes back.
TEST_F(BarSchedule, TheOutlineFollowsTheCursorAndTheClickPlacesTheSchedule) {
  schedule_file({plain(1)});
  script_.answer("move 40 -20");
  script_.answer("move 60 -30");
  script_.answer("point 70 -40");
  float x = 0.0f, y = 0.0f;
  FORM_REINTABLE(1, 1, x, y);
  EXPECT_TRUE(qmp::headless_graphics().transient().empty()) << "every ghost erased";
  EXPECT_FLOAT_EQ(x, 70.0f);
  EXPECT_FLOAT_EQ(y, -40.0f);
  const auto title = find(drawn_texts(), "筏板钢筋表");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NEAR(title[0].x, 100 * 150.0f, 1e-1);
  EXPECT_NEAR(title[0].y, 100 * -25.0f, 1e-1);
}

// The viewer's painter: rows 10 high, 50 to a block, never the joint table, on the screen only.
TEST_F(BarSchedule, ThePainterDrawsTenHighRowsFiftyToABlock) {
  std::vector<Row> rows;
  for (int32_t i = 1; i <= 51; ++i) rows.push_back({static_cast<float>(i), 1, 1, 28, 200, 17, {12000}});
  schedule(rows);
  DLG_DRAWREINTABLE(400, 300, 0.0f, 0.0f);
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.empty()) << "nothing stored";
  const std::vector<Text> all = texts(qmp::headless_graphics().transient());
  EXPECT_EQ(find(all, "编号").size(), 2u);
  EXPECT_EQ(row_cells(all, 50, 10.0f).size(), 6u);
  EXPECT_TRUE(row_cells(all, 51, 10.0f).empty()) << "row 51 opens the second block";
  EXPECT_TRUE(find(all, "钢筋接头表").empty());
  EXPECT_EQ(qmp::headless_graphics().store_mode(), 1);
}

}  // namespace
