// Steel statistics and the report "Quillmar.Txt": the sums of a table of schedule rows, slot by slot,
// and the report of a fixture schedule compared byte for byte with golden files worked out by hand.
#include "drawings/steel_statistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "blocks/steel_stat_block.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/program_launcher.h"
#include "platform/ui_script.h"
#include "slabfile/schedule_files.h"

namespace {

using namespace qm;

// A schedule row: mark, count, grade, diameter, shape, the sizes w8..w14, length step w15, w16, code,
// the deducted positions and the number of layouts merged.
struct Row {
  float mark;
  int32_t count, grade, diameter, shape;
  std::vector<int32_t> sizes;
  int32_t step, straight, code;
  std::vector<int32_t> deducted = {};
  int32_t merged = 1;
};

REINTABLE_ROW row_of(const Row& r) {
  REINTABLE_ROW w{};
  w.mark = r.mark;
  w.labelled = 1;
  w.bar_count = r.count;
  w.grade = r.grade;
  w.diameter = r.diameter;
  w.spacing = 200;
  w.shape = r.shape;
  for (size_t k = 0; k < r.sizes.size(); ++k) w.sizes[k] = r.sizes[k];
  w.length_step = r.step;
  w.straight_length = r.straight;
  w.code = r.code;
  w.deducted_count = static_cast<int32_t>(r.deducted.size());
  for (size_t k = 0; k < r.deducted.size(); ++k) w.deducted[k] = r.deducted[k];
  w.merged_layouts = r.merged;
  w.first_layout_count = r.count;
  return w;
}

class SteelStatistics : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    qmp::clear_launched_programs();
    qmp::set_launch_result(33);
    // C30: concrete class 3. Joints by grade: diameters up to 14, 25, 32 and 50 mm in four bands;
    // grade 1 ties up to 25 and welds on one side above, on stock bars of 9000 and 8000; grades 2
    // and 3 tie up to 25 and screw above, on stock bars of 9000. The tied lap of HRB400 up to 25 mm
    // in C30 at the lap class 1.2 is 35 d; every other factor 0 (so 300).
    CLAYREIN.concrete_grade = 30;
    CLAPPARA.lap_class = 0;
    CLAPPARA.lap[lap_index(7, 3, 0)] = 35;
    const JOINT_GRADE joints[3] = {{{14, 25, 32, 50}, {0, 0, 1, 1}, {9000, 9000, 8000, 8000}},
                                   {{14, 25, 32, 50}, {0, 0, 5, 5}, {9000, 9000, 9000, 9000}},
                                   {{14, 25, 32, 50}, {0, 0, 4, 4}, {9000, 9000, 9000, 9000}}};
    for (int g = 0; g < 3; ++g) CLAPPARA.joints[g] = joints[g];
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::set_launch_result(33);
    in_project_.reset();
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  static void schedule(const std::vector<Row>& rows) {
    CREINTABLE.row_count = static_cast<int32_t>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) CREINTABLE.rows[i] = row_of(rows[i]);
  }
  // The rows written to "Quillmar.TAB", as the working drawing leaves them.
  static void schedule_file(const std::vector<Row>& rows) {
    schedule(rows);
    int32_t whole = 1;
    WRITE_REINTABLEDATA(whole);
    CREINTABLE.row_count = 0;
  }
  static const STEELSTAT_ROW& slot(int32_t grade, int32_t diameter) {
    return CSTEELSTAT.slot(steel_stat_slot(grade, diameter));
  }
  std::vector<unsigned char> report() const {
    std::ifstream in(project_ / "Quillmar.Txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<unsigned char> golden(const std::string& name) { return qmtest::golden_report(name); }

  qmtest::ScratchDir project_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
  qmtest::ScriptedAnswers script_;
};

// The sums of single rows, each worked by hand from the length, joint and weight rules with the lap
// parameters of the fixture.
TEST_F(SteelStatistics, EachRowAddsItsBarsToTheSlotOfItsGradeAndDiameter) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    int32_t layer, grade, diameter, joints;
    float length, weight;  // m, kg
  } cases[] = {
      // Shape 17 of 6000 (M(6000) + 0 + 0), no joint on a stock bar of 9000; 8 bars of 0.888 kg/m.
      {"10 bars, 2 deducted, one layout: 8 bars once",
       {{1, 10, 2, 12, 17, {6000}, 0, 6000, 1, {3, 4}}}, 0, 2, 12, 0, 48.0f, 42.624f},
      // The varying size 1 of shape 17: 3000, 3100 and 3200, each a bar of its own.
      {"the varying row", {{2, 3, 2, 12, 17, {3000}, 100, 3200, 1}}, 0, 2, 12, 0, 9.3f, 8.2584f},
      // Its bars at positions 2 left out: 3000 and 3200.
      {"the varying row, one bar deducted", {{2, 3, 2, 12, 17, {3000}, 100, 3200, 1, {2}}}, 0, 2, 12, 0, 6.2f,
       5.5056f},
      // Shape 3 of grade 1: INT(2400 + 12.5 x 10) = 2525 and shape 17 of 6000, in one slot.
      {"two shapes of one grade and diameter share a slot",
       {{1, 4, 1, 10, 3, {2400}, 0, 2400, 1}, {2, 2, 1, 10, 17, {6000}, 0, 6000, 2}}, 0, 1, 10, 0, 22.1f,
       13.6357f},
      // Shape 1 of 17920 + 400 + 400 = 18720 on stock bars of 9000: 3 pieces, 2 tied joints of
      // 35 x 25 = 875; 20470 of 3.85 kg/m; 8 bars in each of 2 layouts.
      {"grade 3, diameter 25 in slot 125, tied joints",
       {{5, 10, 3, 25, 1, {17920, 400, 400}, 0, 17920, 2, {4, 5}, 2}}, 0, 3, 25, 32, 327.52f, 1260.952f},
      // Shape 3 of INT(12000 + 350) = 12350 on stock bars of 8000: one welded joint of 10 x 28.
      {"a welded joint", {{7, 40, 1, 28, 3, {12000}, 0, 12000, 2}}, 0, 1, 28, 40, 505.2f, 2440.116f},
      {"a layer that is not asked for adds nothing", {{1, 10, 2, 12, 17, {6000}, 0, 6000, 1}}, 2, 2, 12, 0, 0.0f,
       0.0f},
      {"every bar deducted", {{1, 2, 2, 12, 17, {6000}, 0, 6000, 1, {1, 2}}}, 0, 2, 12, 0, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    schedule(c.rows);
    STAT_REIN_VALUE(c.layer);
    const STEELSTAT_ROW& s = slot(c.grade, c.diameter);
    EXPECT_EQ(s.joints, c.joints);
    EXPECT_NEAR(s.length, c.length, 1e-3);
    EXPECT_NEAR(s.weight, c.weight, 1e-3);
    if (c.length > 0) {
      EXPECT_EQ(s.grade, c.grade);
      EXPECT_EQ(s.diameter, c.diameter);
    }
    int32_t used = 0;
    for (const STEELSTAT_ROW& any : CSTEELSTAT.slots) used += any.grade != 0;
    EXPECT_EQ(used, c.length > 0 ? 1 : 0) << "no other slot";
  }
  EXPECT_EQ(steel_stat_slot(3, 25), 125);
}

// A row whose grade or diameter has no slot (a damaged or old schedule file) adds nothing anywhere
// and is said on the prompt line; the rows beside it count.
TEST_F(SteelStatistics, ARowOutsideTheSlotsAddsNothingAndWarns) {
  schedule({{3, 5, 0, 12, 17, {6000}, 0, 6000, 1},
            {4, 5, 2, 60, 17, {6000}, 0, 6000, 1},
            {5, 5, 5, 12, 17, {6000}, 0, 6000, 1},
            {6, 1, 2, 12, 17, {6000}, 0, 6000, 1}});
  STAT_REIN_VALUE(0);
  int32_t used = 0;
  for (const STEELSTAT_ROW& s : CSTEELSTAT.slots) used += s.grade != 0;
  EXPECT_EQ(used, 1);
  EXPECT_NEAR(slot(2, 12).length, 6.0f, 1e-4);
  for (const char* mark : {"3", "4", "5"})
    EXPECT_TRUE(script_.shows(std::string("警告: 钢筋编号 ") + mark + " 的级别或直径超出统计范围, 未计入统计!")) << mark;
}

// The fixture schedule: rows of the three layers, grades 1 to 3, a row of varying length, a row with
// deducted bars merged from two layouts, and bars long enough for joints. The golden files
// (tests/drawings/golden) were laid out by hand from these sums, worked with the rules of the
// lengths, joints and weights:
//   top:    slot 10 (grade 1, d 10): mark 2, 25 bars of shape 3, INT(2400 + 125) = 2525 mm:
//           63.125 m; 0.617 kg/m: 25 x 1.557925 = 38.948 -> 38.95.
//           slot 62 (grade 2, d 12): mark 1, 30 bars of shape 17, 6000 mm: 180 m, 30 x 5.328 =
//           159.84 kg; mark 3, the free bars of 3000, 3100, 3200: 9.3 m, 8.2584 kg;
//           189.300 m, 168.0984 -> 168.10. Subtotal 38.95 + 168.10 = 207.05.
//   middle: slot 64 (grade 2, d 14): mark 4, 19 bars of 6720: 127.680 m; 1.208 kg/m: 19 x 8.11776 =
//           154.237 -> 154.24.
//   bottom: slot 28 (grade 1, d 28): mark 7, 40 bars of INT(12000 + 350) = 12350 on stock bars of
//           8000: one welded joint each, 10 x 28 = 280: 12630 mm, 505.200 m, 40 joints; 4.83 kg/m:
//           40 x 61.0029 = 2440.116 -> 2440.12.
//           slot 120 (grade 3, d 20): mark 6, 29 bars of shape 21, 360 + 6608 = 6968: 202.072 m;
//           2.466 kg/m: 29 x 17.183088 = 498.310 -> 498.31.
//           slot 125 (grade 3, d 25): mark 5, 10 bars with 2 deducted in 2 layouts, shape 1 of
//           17920 + 400 + 400 = 18720 on stock bars of 9000: 2 tied joints of 35 x 25 = 875, 20470 mm;
//           16 bars: 327.520 m, 32 joints; 3.85 kg/m: 16 x 78.8095 = 1260.952 -> 1260.95.
//           Subtotal 2440.12 + 498.31 + 1260.95 = 4199.38.
//   total:  207.05 + 154.24 + 4199.38 = 4560.67 (scope 0); 207.05 (scope 1, the top alone).
//   joints of every layer: slot 28, "单面焊", 40; slot 125, "绑扎接头", 32.
const std::vector<Row> kFixture = {
    {1, 30, 2, 12, 17, {6000}, 0, 6000, 1},
    {2, 25, 1, 10, 3, {2400}, 0, 2400, 11},
    {3, 3, 2, 12, 17, {3000}, 100, 3200, 21},
    {4, 19, 2, 14, 17, {6720}, 0, 6720, 3},
    {5, 10, 3, 25, 1, {17920, 400, 400}, 0, 17920, 2, {4, 5}, 2},
    {6, 29, 3, 20, 21, {360, 6608}, 0, 6608, 2},
    {7, 40, 1, 28, 3, {12000}, 0, 12000, 2},
};

TEST_F(SteelStatistics, TheReportOfTheWholeRaftAndOfTheTopLayer) {
  struct Case {
    int32_t scope;
    const char* golden;
  } cases[] = {{0, "steel-statistics-all.txt"}, {1, "steel-statistics-top.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    schedule_file(kFixture);
    qmp::clear_launched_programs();
    WRITEQUILLMARSTEELTXTFILE(c.scope);
    EXPECT_EQ(report(), golden(c.golden));
    EXPECT_EQ(qmp::launched_programs(), std::vector<std::string>{"NOTEPAD.EXE .\\Quillmar.Txt"});
    EXPECT_EQ(CREINTABLE.row_count, 7) << "the rows read from the schedule file";
  }
  EXPECT_TRUE(script_.shows("launch program \"NOTEPAD.EXE .\\Quillmar.Txt\" (show mode 5)"));
  // Afterwards the statistics are those of every layer, as the joint list took them.
  EXPECT_NEAR(slot(2, 14).length, 127.68f, 1e-3);
}

// A slot's weight is rounded to 2 decimals before it is written and summed: two slots of 12.346 kg
// (one bar of 7824 mm at 1.578 kg/m, grades 2 and 3) are written 12.35 and add up to 24.70, where
// their own sum is 24.69.
TEST_F(SteelStatistics, WeightsAreRoundedBeforeTheyAreSummed) {
  schedule_file({{1, 1, 2, 16, 17, {7824}, 0, 7824, 1}, {2, 1, 3, 16, 17, {7824}, 0, 7824, 1}});
  WRITEQUILLMARSTEELTXTFILE(0);
  const std::vector<unsigned char> bytes = report();
  const std::string text = qmp::gbk_to_utf8(std::string(bytes.begin(), bytes.end()));
  EXPECT_NE(text.find("         2            16                7.824           12.35\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("         3            16                7.824           12.35\r\n"), std::string::npos);
  EXPECT_NE(text.find("小计(kg):                24.70\r\n"), std::string::npos);
  EXPECT_NE(text.find("总用钢量(kg):                                      24.70\r\n"), std::string::npos);
}

// Without schedule rows there is only the warning; a report that cannot be written is said in a
// message, and in neither case is a viewer started.
TEST_F(SteelStatistics, NoRowsOrAnUnwritableReportStartNoViewer) {
  WRITEQUILLMARSTEELTXTFILE(0);
  EXPECT_TRUE(script_.shows("警告: 无相应的钢筋信息,不能形成钢筋表!"));
  EXPECT_FALSE(std::filesystem::exists(project_ / "Quillmar.Txt"));
  EXPECT_TRUE(qmp::launched_programs().empty());

  // A folder where the report would go: the finished report cannot take its name.
  schedule_file(kFixture);
  std::filesystem::create_directory(project_ / "Quillmar.Txt");
  script_.answer("msgbox ok");
  WRITEQUILLMARSTEELTXTFILE(0);
  EXPECT_TRUE(script_.shows("钢筋统计文件无法写入, 原文件保持不变: Quillmar.Txt"));
  EXPECT_TRUE(qmp::launched_programs().empty());
  EXPECT_TRUE(std::filesystem::is_directory(project_ / "Quillmar.Txt"));
}

}  // namespace
