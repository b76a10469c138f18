// The crack check on the example raft as an engineer runs it, from a hand-written beam-method
// "RAFTREIN.CAL" (tests/fixtures/crack-check/RAFTREIN.CAL): top bars both ways over the whole raft,
// bottom support bars on two foundation-beam lines with their moments, four slab elements, laid by
// "QM_AUTOREIN"; "QM_CRACK" writes "CRACK.PRT" as worked out by hand in
// tests/fixtures/crack-check/README.md, and draws the widths; "QM_SHOWCRACKFILE" opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"

namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path crack_fixture(const char* name) {
  return qmtest::source_dir() / "tests" / "fixtures" / "crack-check" / name;
}

TEST(CrackCheckScenario, TheReportIsTheOneWorkedOutByHandAndTheWidthsStandOnThePlanInTheirColours) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  std::filesystem::copy_file(crack_fixture("RAFTREIN.CAL"), dir / "RAFTREIN.CAL",
                             std::filesystem::copy_options::overwrite_existing);
  // An earlier, longer report: the check writes its own from the first line and leaves none of it.
  {
    std::ofstream old(dir / "CRACK.PRT", std::ios::binary);
    for (int i = 0; i < 200; ++i) old << "an earlier report, line " << i << "\r\n";
  }
  auto r = qmtest::run_qmhost_reviewed(dir.path(),
                                       "load\n"
                                       "dialog ok\n"  // a new slab data file
                                       "cmd QM_AUTOREIN\n"
                                       "dialog ok expand=1\n"
                                       "cmd QM_CRACK\n"
                                       "export crack.png\n"
                                       "export crack.txt\n"
                                       "cmd QM_CRACK\n"  // again: the same report
                                       "cmd QM_SHOWCRACKFILE\n"
                                       "close\n"
                                       "dialog ok choice=1\n"
                                       "unload\n",
                                       qmtest::reviewed_dir("crack-check"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string golden = read_file(crack_fixture("CRACK.PRT"));
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(read_file(dir / "CRACK.PRT"), golden);
  EXPECT_NE(r.run.transcript.find("launch program \"NOTEPAD.EXE .\\CRACK.PRT\""), std::string::npos) << r.run.transcript;

  // The widths on the plan: over 0.3 mm in colour 12, else 14; 13.252 does not fit its four
  // characters; the element numbers before the X widths, the Y widths across them.
  const std::string plan = read_file(dir / "crack.txt");
  for (const char* text : {
           "colour=14 type=1 width=1 6000.00,9000.00 h=160.00 w=200.00 angle=90.00 align=2,1 \"0.17\"",
           "colour=14 type=1 width=1 12000.00,3000.00 h=160.00 w=200.00 angle=90.00 align=2,1 \"0.03\"",
           "colour=12 type=1 width=1 9000.00,9000.00 h=160.00 w=200.00 angle=0.00 align=2,3 \"  1:0.49\"",
           "colour=14 type=1 width=1 9000.00,9000.00 h=160.00 w=200.00 angle=90.00 align=3,2 \"0.21\"",
           "colour=14 type=1 width=1 15000.00,9000.00 h=160.00 w=200.00 angle=45.00 align=2,3 \"  3:0.14\"",
           "colour=14 type=1 width=1 15000.00,9000.00 h=160.00 w=200.00 angle=-45.00 align=3,2 \"0.14\"",
           "colour=12 type=1 width=1 9000.00,15000.00 h=160.00 w=200.00 angle=0.00 align=2,3 \"  4:****\""}) {
    EXPECT_NE(plan.find(std::string("text \"L10015\" tag=1 ") + text), std::string::npos) << text << "\n" << plan;
  }
}

TEST(CrackCheckScenario, WithoutAReportTheViewerSaysToRunTheCheckFirst) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto r = qmtest::run_qmhost(dir.path(),
                              "load\n"
                              "dialog ok\n"
                              "cmd QM_SHOWCRACKFILE\n"
                              "msgbox ok\n"
                              "close\n"
                              "dialog ok choice=1\n"
                              "unload\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_NE(r.transcript.find("对不起, 请先执行[裂缝验算] !"), std::string::npos) << r.transcript;
  EXPECT_EQ(r.transcript.find("launch program"), std::string::npos) << r.transcript;
}

// The example's own plate results are no beam method: the check says so before it draws anything.
TEST(CrackCheckScenario, PlateResultsCannotBeCheckedAndNothingIsWritten) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto r = qmtest::run_qmhost(dir.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_MODIREIN enter\n"
                              "msgbox ok\n"
                              "cmd QM_CALCDATA\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_MODIREIN leave\n"
                              "cmd QM_CRACK\n"
                              "msgbox ok\n"
                              "close\n"
                              "dialog ok choice=1\n"
                              "unload\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const size_t at = r.transcript.find("command \"QM_CRACK\"");
  ASSERT_NE(at, std::string::npos) << r.transcript;
  const std::string after = r.transcript.substr(at, r.transcript.find("event 4 (close)", at) - at);
  EXPECT_NE(after.find("对不起, 非梁板法不能做裂缝计算."), std::string::npos) << after;
  EXPECT_EQ(after.find("figure opened"), std::string::npos) << after;
  EXPECT_FALSE(std::filesystem::exists(dir / "CRACK.PRT"));
}

}  // namespace
