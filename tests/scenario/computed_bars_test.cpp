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

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path example_project(const qmtest::ScratchDir& dir) {
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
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

  // What the first picture holds (the figure is in sheet millimetres, the plan at 1:100).
  const std::string first = read_file(project / "computed-bars.txt");
  for (const char* drawn : {
           // region 1 over the whole raft: its label line across the centre, both faces
           "line \"L10070\" tag=1 colour=10 type=0 width=2 180.00,90.00 0.00,90.00",
           "align=1,1 \"1-T:12@200\"", "align=1,3 \"1-B:12@200\"",
           // region 3 at 27000: bars at 90 degrees
           "90.00,30.00 h=1.60 w=2.00 angle=90.00 align=1,1 \"3-T:20@200\"",
           // the support on axis x = 6000: bars across it with "d@s" and its lengths
           "line \"L10070\" tag=1 colour=11 type=0 width=1 45.00,90.00 75.00,90.00",
           "\"20@200\"", "\"1500-1500\"", "\"1200-1800\"",
           // a column bottom's two rectangles
           "polyline \"L10070\" tag=1 colour=12 type=0 width=1 48.00,54.00 72.00,54.00 72.00,66.00 48.00,66.00 48.00,54.00",
           // the band along y = 3000: 100 mm to either side, its overhangs, its real widths in the texts
           "polyline \"L10070\" tag=1 colour=13 type=0 width=1 -5.00,29.00 183.00,29.00 183.00,31.00 -5.00,31.00 -5.00,29.00",
           "\"T:C20@100[1000]-S16@200\"", "\"B:C18@150[800]-S14@200\"",
           // the title 2000 below the lowest node
           "text \"L10070\" tag=1 colour=15 type=0 width=3 90.00,-20.00"}) {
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
  EXPECT_EQ(c.band_count, 2);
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

}  // namespace
