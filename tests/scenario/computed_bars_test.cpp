// The computed-bar page of the example raft as an engineer sees it: entering the page draws the
// computed reinforcement of "RAFTREIN.CAL" (the one the plate import writes, and a hand-written one
// with supports, column bottoms and bands, tests/fixtures/computed-bars/RAFTREIN.CAL), the display
// dialog chooses what is shown, and leaving the page writes the label lines that were drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/calcrein_block.h"
#include "fixtures/module_reset.h"
#include "fixtures/plate_results.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "net/calc_rein_file.h"

namespace {

using qmtest::read_file;

std::filesystem::path example_project(const qmtest::ScratchDir& dir) {
  qmtest::copy_example_project(dir.path());
  return dir.path();
}

// The entity lines of a dump, without its "#" lines and without the entities of one layer.
std::vector<std::string> entities(const std::string& dump, const std::string& without_layer) {
  std::vector<std::string> out;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.find(" \"" + without_layer + "\" ") != std::string::npos) continue;
    out.push_back(line);
  }
  return out;
}

TEST(ComputedBars, TheHandWrittenFileIsDrawnOnEntryChosenByTheDisplayDialogAndWrittenAsDrawn) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  std::filesystem::copy_file(qmtest::source_dir() / "tests" / "fixtures" / "computed-bars" / "RAFTREIN.CAL",
                             project / "RAFTREIN.CAL");
  auto r = qmtest::run_qmhost_reviewed(project, read_file(project / "computed-bars.qms"),
                                       qmtest::reviewed_dir("computed-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  EXPECT_NE(t.find("dialog \"设显示内容\""), std::string::npos) << t;

  // What the first picture holds (the figure holds the plan in millimetres).
  const std::string first = read_file(project / "computed-bars.txt");
  for (const char* drawn : {
           // region 1 over the whole raft: its label line across the centre, both faces
           "line \"L10070\" tag=1 colour=10 type=0 width=2 18000.00,9000.00 0.00,9000.00",
           "align=1,1 \"1-T:12@200\"", "align=1,3 \"1-B:12@200\"",
           // region 3 at 27000: bars at 90 degrees
           "9000.00,3000.00 h=160.00 w=200.00 angle=90.00 align=1,1 \"3-T:20@200\"",
           // the support on axis x = 6000: bars across it with "d@s" and its lengths
           "line \"L10070\" tag=1 colour=11 type=0 width=1 4500.00,9000.00 7500.00,9000.00",
           "\"20@200\"", "\"1500-1500\"", "\"1200-1800\"",
           // a column bottom's two rectangles
           "polyline \"L10070\" tag=1 colour=12 type=0 width=1 4800.00,5400.00 7200.00,5400.00 7200.00,6600.00 4800.00,6600.00 4800.00,5400.00",
           // the band along y = 3000: 100 mm to either side, its overhangs, its real widths in the texts
           "polyline \"L10070\" tag=1 colour=13 type=0 width=1 -500.00,2900.00 18300.00,2900.00 18300.00,3100.00 -500.00,3100.00 -500.00,2900.00",
           "\"T:C20@100[1000]-S16@200\"", "\"B:C18@150[800]-S14@200\"",
           // the title 2000 below the lowest node
           "text \"L10070\" tag=1 colour=15 type=0 width=3 9000.00,-2000.00"}) {
    EXPECT_NE(first.find(drawn), std::string::npos) << drawn << "\n" << first;
  }
  EXPECT_NE(first.find("板面、板底区域钢筋"), std::string::npos);

  // Top face only, supports hidden: no bottom texts, no region 2 (bottom bars only), no support.
  const std::string top = read_file(project / "computed-bars-top.txt");
  EXPECT_NE(top.find("\"板面区域钢筋\""), std::string::npos);
  EXPECT_EQ(top.find("-B:"), std::string::npos);
  EXPECT_EQ(top.find("\"2-T:"), std::string::npos);
  EXPECT_EQ(top.find("colour=11"), std::string::npos);
  EXPECT_NE(top.find("\"L10015\""), std::string::npos) << "the shown regions' outlines with numbered corners";

  // Entering again gives the same picture, without the corner numbers of the display command.
  EXPECT_EQ(entities(read_file(project / "computed-bars-again.txt"), "L10015"), entities(top, "L10015"));

  // The file written holds the label lines that were drawn.
  qmtest::reset_module_and_host();
  {
    qmtest::CurrentDir here(project);
    qm::READ_CALCREIN();
  }
  const qm::CalcReinBlock& c = qm::CCALCREIN;
  ASSERT_EQ(c.region_count, 3);
  const float expected[3][4] = {{18000, 9000, 0, 9000}, {9000, 12000, 9000, 6000}, {9000, 6000, 9000, 0}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(c.regions[i].label_line[k], expected[i][k], 0.01f) << i << " " << k;
  EXPECT_EQ(c.support_count, 4);
  EXPECT_EQ(c.column_bottom_count, 2);
  EXPECT_EQ(c.band_count, 3);
  qmtest::reset_module_and_host();
}

TEST(ComputedBars, ThePlateImportOfTheExampleIsDrawnWhenThePageIsEntered) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  ASSERT_TRUE(qmtest::write_plate_results(project / "TOSGT1.ZF", qmtest::two_bay_plate_results()));
  auto r = qmtest::run_qmhost_reviewed(project,
                                       "load\n"
                                       "dialog ok\n"
                                       "cmd QM_CALCDATA\n"
                                       "dialog ok\n"
                                       "page ID_QUILLMAR_MODIREIN enter\n"
                                       "export computed-import.png\n"
                                       "export computed-import.txt\n"
                                       "page ID_QUILLMAR_MODIREIN leave\n"
                                       "close\n"
                                       "dialog ok choice=1\n"
                                       "unload\n",
                                       qmtest::reviewed_dir("computed-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string dump = read_file(project / "computed-import.txt");
  // Three regions (the east bay twice, X and Y), the column bottoms without bars drawn as nothing.
  for (const char* drawn : {"\"1-T:20@200\"", "\"1-B:0@0\"", "\"2-T:16@150\"", "\"3-T:14@200\"", "\"3-B:10@100\""})
    EXPECT_NE(dump.find(drawn), std::string::npos) << drawn << "\n" << dump;
  EXPECT_EQ(dump.find("colour=12"), std::string::npos) << "no column bottom has bars";
  qmtest::reset_module_and_host();
}

TEST(ComputedBars, EditsOfRegionsSupportsBandsAndColumnBottomsAreDrawnAndWrittenWhenThePageIsLeft) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  std::filesystem::copy_file(qmtest::source_dir() / "tests" / "fixtures" / "computed-bars" / "RAFTREIN.CAL",
                             project / "RAFTREIN.CAL");
  auto r = qmtest::run_qmhost_reviewed(project, read_file(project / "computed-edits.qms"),
                                       qmtest::reviewed_dir("computed-bars"), "--trace");
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  // The dialogs with their values, in the order the engineer met them; after each typed value the
  // preview clears the highlight layer and draws the picks there in colour 15.
  size_t at = 0;
  for (const char* shown : {
           "dialog \"编辑区域钢筋\"", "top_bars: text \"直径-间距\" = \"12@200\"", "answered ok top_bars=16@150",
           "host CFG_CLEARLAYER(10015)", "host CFG_PEN(10015, 0, 1, 15, 1)", "top_bars: text \"直径-间距\" = \"16@150\"",
           "answered nodes bottom_bars=14@200", "prompt: 请用光标选取: 要移动的角点,[Esc]结束选取",
           // reopened with what was typed
           "bottom_bars: text \"直径-间距\" = \"14@200\"", "answered cancel", "dialog \"编辑支座钢筋\"",
           "bars: text \"直径-间距\" = \"20@200\"", "answered cancel", "answered ok bars=20@150",
           "dialog \"编辑板带钢筋\"", "upper: text \"上侧宽度\" = \"1000\" (hidden)",
           "answered ok column_top=25@100 column_bottom=22@150", "dialog \"编辑柱下短筋\"",
           "柱下筋两个方向配筋间的角度太小 !", "answered ok angle2=41"}) {
    const size_t found = t.find(shown, at);
    ASSERT_NE(found, std::string::npos) << shown << "\n" << t.substr(at, 3000);
    at = found;
  }
  // Entering again draws what the file now holds: the picture of the edits.
  EXPECT_EQ(entities(read_file(project / "computed-edits-again.txt"), "L10015"),
            entities(read_file(project / "computed-edits.txt"), "L10015"));

  qmtest::reset_module_and_host();
  {
    qmtest::CurrentDir here(project);
    qm::READ_CALCREIN();
  }
  const qm::CalcReinBlock& c = qm::CCALCREIN;
  auto node_at = [&](int32_t n) { return std::vector<float>{c.node_x[n - 1], c.node_y[n - 1]}; };
  // Region 1: top 16@150 and bottom 14@200; corner 3 on the net node (12000, 12000), a corner
  // inserted on the south edge at (9000, -3000); the corner moved in the third pass is back.
  const qm::REGIONREIN_RECORD& g = c.regions[0];
  EXPECT_EQ(g.diameters[0], 16);
  EXPECT_EQ(g.spacings[0], 150);
  EXPECT_EQ(g.diameters[1], 14);
  ASSERT_EQ(g.corner_count, 5);
  const std::vector<std::vector<float>> corners = {{0, 0}, {9000, -3000}, {18000, 0}, {12000, 12000}, {0, 18000}};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(node_at(g.corners[k]), corners[static_cast<size_t>(k)]) << k;
  // Supports 1 and 2: Cancel left both, OK wrote the first one's values into both.
  EXPECT_EQ(c.supports[0].diameter, 20);
  EXPECT_EQ(c.supports[0].spacing, 150);
  EXPECT_EQ(c.supports[1].diameter, 20);
  EXPECT_EQ(c.supports[1].spacing, 150);
  EXPECT_EQ(c.supports[2].spacing, 200) << "not picked";
  // The column strips of all three bands; their widths untouched (more than one band picked).
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.bands[i].words[15], 25) << i;
    EXPECT_EQ(c.bands[i].words[16], 22) << i;
    EXPECT_EQ(c.bands[i].words[17], 100) << i;
    EXPECT_EQ(c.bands[i].words[18], 150) << i;
  }
  EXPECT_EQ(c.bands[0].words[3], 1000);
  // The column bottom: 30 and 41 degrees.
  EXPECT_EQ(c.column_bottoms[0].angles[0], 3000);
  EXPECT_EQ(c.column_bottoms[0].angles[1], 4100);
  qmtest::reset_module_and_host();
}

TEST(ComputedBars, RegionsAndABandAddedByHandBeforeAnyImportAreDrawnAndWritten) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  auto r = qmtest::run_qmhost_reviewed(project, read_file(project / "computed-add-new.qms"),
                                       qmtest::reviewed_dir("computed-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  size_t at = 0;
  for (const char* shown : {"对不起, 没有计算程序生成的配筋结果.", "command \"QM_ADDREGIONREINALL\"",
                            "top_bars: text \"直径-间距\" = \"20@200\"", "bottom_bars: text \"直径-间距\" = \"20@200\"",
                            "command \"QM_ADDREGIONREIN\"", "answered cancel", "command \"QM_ADDREGIONREINOLD\"",
                            "angle: text \"钢筋角度\" = \"2.00\"", "command \"QM_ADDBANDREIN\"",
                            "start: text \"始端外挑长\" = \"500\""}) {
    const size_t found = t.find(shown, at);
    ASSERT_NE(found, std::string::npos) << shown << "\n" << t.substr(at, 3000);
    at = found;
  }
  // Entering again draws the same; the file dropped the region given up, so the copy is region 3 now.
  std::string first = read_file(project / "computed-add-new.txt");
  for (size_t p = first.find("\"4-"); p != std::string::npos; p = first.find("\"4-", p)) first[p + 1] = '3';
  EXPECT_EQ(entities(read_file(project / "computed-add-new-again.txt"), "L10015"), entities(first, "L10015"));

  qmtest::reset_module_and_host();
  {
    qmtest::CurrentDir here(project);
    qm::READ_CALCREIN();
  }
  const qm::CalcReinBlock& c = qm::CCALCREIN;
  // The outline region, the clicked one and the copy; the one cancelled is dropped from the file.
  ASSERT_EQ(c.region_count, 3);
  EXPECT_EQ(c.regions[0].corner_count, 4);
  EXPECT_EQ(c.regions[0].grades[0], 2) << "no import set the header's grade";
  EXPECT_EQ(c.regions[1].corner_count, 4);
  EXPECT_EQ(c.node_x[c.regions[1].corners[2] - 1], 6000.0f);
  EXPECT_EQ(c.node_y[c.regions[1].corners[2] - 1], 6000.0f);
  EXPECT_EQ(c.regions[2].angle, 200);
  ASSERT_EQ(c.band_count, 1);
  const int16_t* w = c.bands[0].words;
  EXPECT_EQ(c.node_y[w[1] - 1], 15000.0f);
  EXPECT_EQ(c.node_x[w[2] - 1], 18000.0f);
  // The overhangs in the first three entries; entries 4 and 5 keep 500.
  EXPECT_EQ(std::vector<int16_t>(w + 5, w + 15), (std::vector<int16_t>{500, 500, 500, 500, 500, 500, 500, 500, 500, 500}));
  qmtest::reset_module_and_host();
}

TEST(ComputedBars, ARegionEnteredTwiceIsMarkedAndTwoParallelSupportsAreJoined) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  std::filesystem::copy_file(qmtest::source_dir() / "tests" / "fixtures" / "computed-bars" / "RAFTREIN.CAL",
                             project / "RAFTREIN.CAL");
  auto r = qmtest::run_qmhost_reviewed(project, read_file(project / "computed-add.qms"),
                                       qmtest::reviewed_dir("computed-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  EXPECT_NE(r.run.transcript.find("区域钢筋或板带钢筋有重叠现象存在 !"), std::string::npos);
  // Region 2's label line marked in the highlight colour.
  EXPECT_NE(read_file(project / "computed-repeat.txt").find("line \"L10015\" tag=1 colour=15 type=0 width=3 9000.00,12000.00 9000.00,6000.00"),
            std::string::npos);
  const std::string link = read_file(project / "computed-link.txt");
  // Support 1 reaches across support 2: its right arm 1800 + 6000.
  EXPECT_NE(link.find("line \"L10070\" tag=1 colour=11 type=0 width=1 4500.00,9000.00 13800.00,9000.00"), std::string::npos);
  EXPECT_NE(link.find("\"1500-7800\""), std::string::npos);
  EXPECT_EQ(link.find("\"18@150\""), std::string::npos) << "support 2 is no longer drawn";
  EXPECT_EQ(entities(read_file(project / "computed-link-again.txt"), "L10015"), entities(link, "L10015"));
  qmtest::reset_module_and_host();
}

}  // namespace
