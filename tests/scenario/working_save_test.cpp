// An engineer saves the working drawing of the example raft as a drawing file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures/demo_bars.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"

namespace {

class WorkingSaveScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_for_the_save(dir_.path(), error)) << error;
    std::ofstream(dir_ / "Tarvik.ini") << "kind 2004\n";
  }
  qmtest::ScratchDir dir_;
};

TEST_F(WorkingSaveScenario, Explore) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "cmd QM_TOTALREIN_TABLE\n"
                              "point 200 180\n"
                              "cmd QM_TOTALREIN_CONT\n"
                              "dialog ok position=2 direction=1\n"
                              "cmd QM_WORKSAVE\n"
                              "dialog sheet name=PLAN1 frame=1\n"
                              "dialog ok sheet=1\n"
                              "dialog ok\n"
                              "move 0 0\n"
                              "point -20000 -15000\n"
                              "msgbox ok\n"
                              "export plan.png\n"
                              "export-figure PLAN1.T saved.png\n"
                              "export-figure PLAN1.T saved.txt\n");
  std::cout << r.transcript;
  std::cout << qmtest::read_file(dir_ / "Prompt.TXT");
  FAIL();
}

}  // namespace
