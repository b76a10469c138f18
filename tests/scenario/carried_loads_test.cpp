// The host keeps its loads in the module and calls the carried routines through the plug-in's
// exports: the example project's load script, and the host's own checks of a call's words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"

namespace {

using qmtest::read_file;

class CarriedLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::copy_example_project(dir.path());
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
      {"call GETLOADNUMBYNODENUM ? ? ?", "node takes a value (the routine only reads it), not \"?\""},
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

// The host program's folder is the project folder, named in full: the host answers it in 80
// characters, so the project lies in a short folder when the build's scratch folder is deep.
class CarriedFormulas : public ::testing::Test {
 protected:
  void SetUp() override {
    project = scratch.path();
    if (project.string().size() + 1 >= 80) {
      project = std::filesystem::temp_directory_path() / ("qm-formulas-" + std::to_string(::getpid()));
      own_folder = true;
    }
    std::filesystem::create_directories(project);
    std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", project,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    if (own_folder && !HasFailure()) std::filesystem::remove_all(project);
  }
  qmtest::ScratchDir scratch;
  std::filesystem::path project;
  bool own_folder = false;
};

TEST_F(CarriedFormulas, TheDefaultsAndAHandWrittenFormulaFileOnTheExampleProject) {
  auto run = qmtest::run_qmhost(project, read_file(project / "formulas.qms"));
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  ASSERT_TRUE(std::filesystem::exists(project / "ComFml.txt")) << run.transcript;
  EXPECT_EQ(std::filesystem::file_size(project / "ComFml.txt"), read_file(project / "ComFml.txt").size());
  EXPECT_FALSE(std::filesystem::exists(project / "ComFml.wq"));
  // Worked by hand from the script's loads and the defaults' order: the additional loads' four
  // formulas, HV's four, then ZUT's that dead, live and wind in x support.
  for (const char* answer : {
           "call NLOAD()\n  -> result=36\n",
           "call IGETTYPENODELOADGROPNUM()\n  -> result=6\n",
           "call GETSELECTEDCOMFORMULA(8, ?80)\n  -> text=\"HV基本组合:1.35*恒+0.70*1.40*活\"\n",
           "call GETBRIEFCOMFORMULA(8, ?80)\n  -> text=\"HV基本:恒+活\"\n",
           "call IGETFORMULANUMINFACT(8)\n  -> result=7\n",
           "call GETDESIGNLOADDATA(4, 8, ?5)\n  -> vector=18.77,0,0,0,0\n",
           "call GETSELECTEDCOMFORMULA(9, ?80)\n  -> text=\"ZUT标准组合:1.00*恒+1.00*活\"\n",
           "call GETDHZ(4, 9, ?5)\n  -> vector=29,0,0,0,0\n",
           "call GETXHZ(1, 9, ?3)\n  -> vector=15,0,0\n",
           "call GETEFLOADLIST(?, ?1000)\n  -> n=16 list=5,6,7,8,9,14,15,16,17,22,23,24,29,30,31,32 and 984 zeros\n",
       })
    EXPECT_NE(run.transcript.find(answer), std::string::npos) << answer << "\n" << run.transcript;

  // A script that gives the list less room than the routine fills is shown that much; the routine
  // writes into qmhost's guard, never past the buffer (the sanitizer run holds this).
  std::string short_room = read_file(project / "formulas.qms");
  const std::string full_list = "call GETEFLOADLIST ? ?1000\n";
  ASSERT_NE(short_room.find(full_list), std::string::npos);
  short_room.replace(short_room.find(full_list), full_list.size(), "call GETEFLOADLIST ? ?2\n");
  auto shortened = qmtest::run_qmhost(project, short_room);
  ASSERT_EQ(shortened.exit_code, 0) << shortened.transcript;
  EXPECT_NE(shortened.transcript.find("call GETEFLOADLIST(?, ?2)\n  -> n=16 list=5,6\n"), std::string::npos)
      << shortened.transcript;

  // The engineer writes a formula file of their own, with a load name the formulas do not know.
  {
    std::ofstream wq(project / "ComFml.wq", std::ios::binary);
    wq << qmp::utf8_to_gbk("ZUT标准组合:1.00*恒+1.00*活\r\nZUT标准组合:1.00*恒+1.00*活+1.00*雪\r\n"
                           "*HV基本组合:1.35*恒+0.70*1.40*活\r\n");
  }
  auto own = qmtest::run_qmhost(project,
                                "load\n"
                                "dialog ok choice=1\n"
                                "call UPDATALOADSDATA 1 1 0 0 1 0 0 4\n"
                                "call UPDATALOADSDATA 4 1 0 0 20 0 0 4\n"
                                "call UPDATALOADSDATA 4 2 0 0 8 0 0 4\n"
                                "call SORTLOADDATA\n"
                                "call READCOMFORMULAFILE\n"
                                "call CHOICECOMFORMULA\n"
                                "call NLOAD\n"
                                "call GETSELECTEDCOMFORMULA 2 ?80\n"
                                "call GETDESIGNLOADDATA 4 2 ?5\n"
                                "msgbox ok\n");
  ASSERT_EQ(own.exit_code, 0) << own.transcript;
  for (const char* answer : {
           "call NLOAD()\n  -> result=2\n",
           "  -> text=\"ZUT标准组合:1.00*恒+1.00*活+1.00*雪\"\n",
           "公式中荷载名称不规范!请修正!",
           "  -> vector=29,0,0,0,0\n",
       })
    EXPECT_NE(own.transcript.find(answer), std::string::npos) << answer << "\n" << own.transcript;
}

}  // namespace
