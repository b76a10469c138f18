// The bar-statistics sheet "QM_CELLPARA" on the working drawing of the example raft, as an engineer
// meets it: the bars laid automatically from the plate results, the schedule placed, the lap method of
// the class of the main bars (grade 2, up to 14 mm: the 12 and 14 mm bars) made electroslag pressure
// welding and its stock length 12000, the schedule redrawn with it; a sheet confirmed unchanged, or
// changed on the top page, redraws nothing; the words of the sheet survive a save. Then a bar
// the working drawing does not draw leaves the schedule when the sheet stops counting such bars.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "slabfile/slab_file.h"

namespace {

// The texts of a dump's schedule row that stands at height Y (the row's cells share it).
std::vector<std::string> texts_at_height(const std::string& dump, const std::string& y) {
  std::vector<std::string> out;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("text \"标注钢筋\"", 0) != 0 || line.find("," + y + " ") == std::string::npos) continue;
    const size_t quote = line.rfind('"', line.size() - 2);
    out.push_back(line.substr(quote + 1, line.size() - quote - 2));
  }
  return out;
}

TEST(StatisticsSheetScenario, TheMainBarsWeldedAndLongerStockRedrawTheScheduleAndTheSheetSurvivesASave) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto reviewed = qmtest::run_qmhost_reviewed(
      dir.path(),
      "load\n"
      "dialog ok\n"  // a new slab data file
      "cmd QM_CALCDATA\n"
      "dialog ok\n"
      "cmd QM_AUTOREIN\n"
      "dialog ok edges=1 expand=1\n"
      "page ID_QUILLMAR_TOTALREIN enter\n"
      "cmd QM_TOTALREIN_TABLE\n"
      "move 100 100\n"
      "point 250 150\n"
      "export before.png\n"
      "export before.txt\n"
      // Looked at and confirmed as it stands: nothing to redraw.
      "cmd QM_CELLPARA\n"
      "dialog ok\n"
      // Grade 2 up to 14 mm welded by electroslag pressure, its stock 12000; grade 2's third class up
      // to 25 mm, the lap factor 1.4.
      "cmd QM_CELLPARA\n"
      "dialog ok method_grid[8,2]=3 method_grid[8,3]=12000 method_grid[9,1]=25 factor=1\n"
      "export welded.png\n"
      "export welded.txt\n"
      "page ID_QUILLMAR_TOTALREIN leave\n"
      // On the top page the sheet stores its words and redraws nothing.
      "page ID_QUILLMAR_UPREIN enter\n"
      "cmd QM_CELLPARA\n"
      "dialog ok not_drawn=0\n"
      "page ID_QUILLMAR_UPREIN leave\n"
      "cmd BAKUP\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n",
      qmtest::reviewed_dir("statistics-sheet"));
  const auto& run = reviewed.run;
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_TRUE(reviewed.dumps) << "the schedule after the sheet";
  const std::string& t = run.transcript;

  // The three pages and both grids, with the group rows and every drop-down's choices.
  const std::string first = qmtest::command_part(t, "QM_CELLPARA", 1);
  const std::string choices =
      "[0 \"绑扎\", 1 \"单面焊\", 2 \"双面焊\", 3 \"电渣压力焊\", 4 \"锥螺纹连接\", 5 \"直螺纹连接\", 6 \"对焊\", "
      "7 \"套管挤压\", 8 \"锥螺纹(可调型)\", 9 \"气压焊\"]";
  for (const std::string& fragment : {
           std::string("dialog \"钢筋统计参数\"\n page \"钢筋搭接方式及定长\"\n"
                       "  method_grid: grid \"\" 16x4, widths 60 150 150 150\n"),
           std::string("    level 1: [1,0] \"1\" [1,1-3] \"一级钢筋\" (style 0xFFFF)\n"),
           std::string("    level 1: [6,0] \"6\" [6,1-3] \"二级钢筋\" (style 0x1FFFF)\n"),
           std::string("    level 1: [11,0] \"11\" [11,1-3] \"三级钢筋\" (style 0x1FFFF)\n"),
           "    level 2: [8,0] \"8\" [8,1] \"≤14\" [8,2] \"绑扎\" = 0 " + choices + " [8,3] \"8000\"\n",
           "    level 2: [9,0] \"9\" [9,1] \"≤22\" [9,2] \"锥螺纹连接\" = 4 " + choices + " [9,3] \"8000\"\n",
           std::string(" page \"钢筋搭接长度\"\n  factor: list \"搭接长度修正系数\" = 0 [0 \"1.2(25%)\", 1 \"1.4(50%)\", "
                       "2 \"1.6(100%)\"]\n  lap_grid: grid \"\" 11x8, widths 90 110 90 80 60 60 60 80\n"),
           std::string("  init: button \"初始化搭接长度...\"\n page \"钢筋统计\"\n"
                       "  not_drawn: radio \"施工图上不画的钢筋\" = 1 [0 \"不参加统计\", 1 \"参加统计，列入钢筋统计表中\"]\n"),
       })
    EXPECT_NE(first.find(fragment), std::string::npos) << fragment << "\n" << first;
  EXPECT_EQ(first.find("Quillmar.TAB"), std::string::npos) << "confirmed unchanged: no redraw\n" << first;

  // The change redraws the working drawing and writes its schedule again.
  const std::string second = qmtest::command_part(t, "QM_CELLPARA", 2);
  EXPECT_NE(second.find("file renamed: Quillmar.TAB.TMP -> Quillmar.TAB"), std::string::npos) << second;
  const std::string third = qmtest::command_part(t, "QM_CELLPARA", 3);
  EXPECT_NE(third.find("[8,2] \"电渣压力焊\" = 3 " + choices + " [8,3] \"12000\""), std::string::npos) << third;
  EXPECT_NE(third.find("factor: list \"搭接长度修正系数\" = 1 ["), std::string::npos) << third;
  EXPECT_EQ(third.find("Quillmar.TAB"), std::string::npos) << "on the top page: no redraw\n" << third;
  EXPECT_EQ(third.find("exported"), std::string::npos);

  // The schedule row 3 (the 12 mm top X bars at 200, 18400 long, 60 of them): before, two lapped
  // joints a bar under a stock of 8000, each 36 d = 432 long (HRB335 at C30 under factor 1.2):
  // 120 x 432 = 51840; welded under a stock of 12000, one joint a bar and no lap length. Its weight
  // loses the laps: 60 x (18400 + 864) x 0.888 kg/m = 1026, 60 x 18400 x 0.888 = 980 (0.888 kg/m
  // of a 12 mm bar). The joint table names the welding in place of the tied laps.
  const std::string before = qmtest::read_file(dir / "before.txt"), welded = qmtest::read_file(dir / "welded.txt");
  const std::vector<std::string> row_before = texts_at_height(before, "13250.00"),
                                 row_welded = texts_at_height(welded, "13250.00");
  EXPECT_EQ(row_before, (std::vector<std::string>{"3", "240", "Ｂ12@200", "18400", "51840", "120", "60", "1026"}))
      << before;
  EXPECT_EQ(row_welded, (std::vector<std::string>{"3", "240", "Ｂ12@200", "18400", "0", "60", "60", "980"}))
      << welded;
  EXPECT_NE(before.find("\"绑扎接头\""), std::string::npos);
  EXPECT_EQ(welded.find("\"绑扎接头\""), std::string::npos);
  EXPECT_NE(welded.find("\"电渣压力焊\""), std::string::npos);

  // Read back: the methods, limits, stock lengths, lap class and switch as the engineer left them.
  qmtest::read_example_slab_file(dir.path());
  const qm::JOINT_GRADE& grade2 = qm::CLAPPARA.joints[1];
  EXPECT_EQ(grade2.methods[1], 3);
  EXPECT_EQ(grade2.stock_lengths[1], 12000);
  EXPECT_EQ(grade2.limits[2], 25);
  EXPECT_EQ(grade2.methods[2], 4) << "the classes not touched keep theirs";
  EXPECT_EQ(qm::CLAPPARA.lap_class, 1);
  EXPECT_EQ(qm::CLAPPARA.lap_count_switch, 0);
  qmtest::reset_module_and_host();
}

// With the switch 0 a bar the working drawing does not draw is left out of the schedule as soon as
// the sheet is confirmed; the free bar of the fixture (mark 6) is made such a bar.
TEST(StatisticsSheetScenario, ABarNotDrawnLeavesTheScheduleWhenTheSheetStopsCountingIt) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_bars(dir.path(), error)) << error;
  qmtest::read_example_slab_file(dir.path());
  int32_t free_slot = 0;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i)
    if (qm::CREINSITE.bar(i).in_use == 1 && qm::CREINSITE.bar(i).code == 21) free_slot = i;
  ASSERT_NE(free_slot, 0);
  qm::CREINSITE.bar(free_slot).drawn = 0;
  {
    qmtest::CurrentDir in(dir.path());
    qm::WRITE_QUILLMARREIN_DATA();
    ASSERT_TRUE(qm::LAST_SLAB_WRITE_OK());
  }
  qmtest::reset_module_and_host();

  auto run = qmtest::run_qmhost(dir.path(),
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_TOTALREIN_TABLE\n"
                                "point 250 150\n"
                                "export counted.txt\n"
                                "cmd QM_CELLPARA\n"
                                "dialog ok not_drawn=0\n"
                                "export left-out.txt\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // The free bar: three 12 mm bars at 200 (grade 2), the only row of that text on the schedule.
  const std::string counted = qmtest::read_file(dir / "counted.txt"), left_out = qmtest::read_file(dir / "left-out.txt");
  const std::string free_bar = "text \"标注钢筋\" tag=0 colour=14 type=0 width=1 31150.00,11850.00 h=210.00 w=300.00 "
                               "angle=0.00 align=2,2 \"Ｂ12@200\"";
  EXPECT_NE(counted.find(free_bar), std::string::npos) << counted;
  EXPECT_EQ(left_out.find("\"Ｂ12@200\""), std::string::npos) << left_out;
  EXPECT_NE(left_out.find("\"筏板钢筋表\""), std::string::npos) << "the schedule itself is still there";
}

}  // namespace
