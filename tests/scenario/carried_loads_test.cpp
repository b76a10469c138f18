// The host keeps its loads in the module and calls the carried routines through the plug-in's
// exports: the example project's load script, and the host's own checks of a call's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/test_paths.h"

namespace {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CarriedLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                          std::filesystem::copy_options::recursive);
  }
  qmtest::ScratchDir dir;
};

TEST_F(CarriedLoads, TheExampleProjectsLoadScript) {
  auto run = qmtest::run_qmhost(dir.path(), read_file(dir / "loads.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // Each answer worked from the script's loads by hand (vectors in storage order a5, a3, a4, a6, a7).
  for (const char* answer : {
           "call NUMBEROFTYPENODELOAD()\n  -> result=5\n",
           "call ADDLINELOADSDATA(1, 1, 12.5, 0, 0, 1)\n  -> result=0\n",
           "call ADDLINELOADSDATA(4, 1, 20, 0, 0, 2)\n  -> result=1\n",
           "call GETLOADNUMBYNODENUM(4, ?, ?)\n  -> first=2 count=3\n",
           "call GETLOADDATABYNUM(2, ?, ?5)\n  -> key=101 vector=150,15,0,0,0\n",
           "call GETONETYPENODELOAD(1, ?5, ?, ?)\n  -> vector=40,0,0,0,0 node=2 key=102\n",
           "call LISTNODELOADKEYS(4, ?, ?3, ?768)\n  -> n=3 keys=101,401,402 names=\"  附加恒标准荷载\"\n",
           "call GETLINELOADNUMBYMESHNUM(2, ?, ?)\n  -> first=1 count=1\n",
           "call IHAVENETLOADAROUNDNODE(1)\n  -> result=1\n",
           "call IHAVENETLOADAROUNDNODE(5)\n  -> result=0\n",
           "call GETONETYPENODELOAD(1, ?5, ?, ?)\n  -> vector=40,0,0,0,0 node=20 key=102\n",
           "call GETONETYPENODELOAD(2, ?5, ?, ?)\n  -> vector=150,15,0,0,0 node=40 key=101\n",
           "call GETONETYPELINELOAD(1, ?3, ?, ?)\n  -> vector=12.5,0,0 line=10 key=101\n",
           "call NUMBEROFTYPENODELOAD()\n  -> result=2\n",
           "call NUMBEROFTYPELINELOAD()\n  -> result=1\n",
       })
    EXPECT_NE(run.transcript.find(answer), std::string::npos) << answer << "\n" << run.transcript;
}

TEST_F(CarriedLoads, ACallTheListDoesNotAllowFailsTheRunAtItsLine) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"call NOSUCHROUTINE 1", "\"NOSUCHROUTINE\" is not a routine the plug-in exports"},
      {"call GETLOADNUMBYNODENUM 4 ?", "usage: call GETLOADNUMBYNODENUM node first count"},
      {"call GETLOADNUMBYNODENUM 4.5 ? ?", "node takes an integer or ?, not \"4.5\""},
      {"call GETLOADDATABYNUM 0 ? ?", "vector takes a comma list of numbers or ?N, not \"?\""},
      {"call GETLOADDATABYNUM 0 ?5 ?5", "key takes an integer or ?, not \"?5\""},
      {"call GETTJNAME 1 ?", "name takes a text or ?N, not \"?\""},
      {"call EXCHANGEADDNODELOAD 1,x 2", "map takes a comma list of integers or ?N, not \"1,x\""},
  };
  for (const auto& c : cases) {
    auto run = qmtest::run_qmhost(dir.path(), std::string("call NUMBEROFTYPENODELOAD\n") + c.line + "\n");
    EXPECT_EQ(run.exit_code, 1) << c.line;
    EXPECT_NE(run.transcript.find(std::string("script line 2: ") + c.says), std::string::npos)
        << c.line << "\n" << run.transcript;
  }
  auto run = qmtest::run_qmhost(dir.path(), "call GETTJNAME 1 ?8\ncall GETDJCS 3 ?9\n");
  EXPECT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("  -> name=\"\"\n"), std::string::npos) << "no model read: an empty name";
  EXPECT_NE(run.transcript.find("  -> rec=0,0,0,0,0,0,0,0,0\n"), std::string::npos) << run.transcript;
}

}  // namespace
