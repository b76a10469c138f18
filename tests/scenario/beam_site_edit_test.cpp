// The bars left out at foundation-beam sites, edited on the bottom-bar page as an engineer does it:
// the example raft with a row of bottom Y bars across the foundation beam of grid line 2, laid with
// the deduction switch on, so that its bar on the beam is left out. The engineer gives that bar back
// and leaves out another, cancels a second edit, saves and reloads; with the switch off the command
// does nothing. Each drawing is compared with its reviewed dump; the pictures beside the dumps are
// what a person looked at.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fixtures/demo_bars.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"

namespace {

// The row of group 6 (tests/fixtures/demo_bars.h): 13 bars north from x = 7200 westwards to 4800, its
// representative bar (the seventh from the west, bar 6) at x = 6200, which is where the row is
// picked; bar 7 lies on the beam at x = 6000 and bar 9 at x = 5600. Group 5, retracted, is drawn as
// one bar at x = 9150.
constexpr const char* kPickRow = "point 6200 15000\n";
constexpr const char* kPickRetractedGroup = "point 9150 15000\n";

using qmtest::between;

size_t occurrences(const std::string& t, const std::string& what) {
  size_t n = 0;
  for (size_t at = t.find(what); at != std::string::npos; at = t.find(what, at + what.size())) ++n;
  return n;
}

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BeamSiteEdit, TheEngineerGivesBackTheBarOnTheBeamAndLeavesOutAnother) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_beam_site_bars(dir.path(), 1, error)) << error;
  const std::string script = std::string() +
                             "load\n"
                             "dialog ok\n"  // the old slab data file
                             "page ID_QUILLMAR_DOREIN enter\n"
                             "export beam-sites.txt\n"
                             "export beam-sites.png\n"
                             "cmd QM_REIN_BEAMSITE\n" +
                             kPickRetractedGroup +  // refused, and the pick is asked again
                             kPickRow +
                             "dialog add number=9\n"
                             "dialog remove list=0\n"  // bar 7, on the beam, is drawn again
                             "dialog ok\n" +
                             kPickRow +
                             "dialog add number=3\n"
                             "dialog cancel\n"
                             "esc\n"
                             "export beam-sites-edited.txt\n"
                             "export beam-sites-edited.png\n"
                             "cmd BAKUP\n"
                             "page ID_QUILLMAR_DOREIN leave\n"
                             "close\n"
                             "dialog ok choice=1\n"  // saved already
                             "unload\n"
                             "load\n"
                             "dialog ok\n"
                             "page ID_QUILLMAR_DOREIN enter\n"
                             "export beam-sites-reloaded.txt\n"
                             "cmd QM_REIN_BEAMSITE\n" +
                             kPickRow +
                             "dialog cancel\n"
                             "end\n"
                             "close\n"
                             "dialog ok choice=1\n"
                             "unload\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), script, qmtest::reviewed_dir("beam-sites"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;

  // The group: its message, then the pick prompt again and no dialog in between.
  const std::string refused = between(t, "point 9150 15000", "point 6200 15000");
  EXPECT_NE(refused.find("prompt: 该钢筋还没有展开, 选取无效, 重选 !"), std::string::npos) << refused;
  EXPECT_NE(refused.find("选取: 修改的钢筋"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("dialog"), std::string::npos) << refused;

  // The row opens the dialog with the list the layout left it.
  const std::string first = between(t, "point 6200 15000", "answered ok");
  EXPECT_NE(first.find("list: list \"扣除的钢筋序号表\" = -1 [0 \" 7\"]"), std::string::npos) << first;
  EXPECT_NE(first.find("list: list \"扣除的钢筋序号表\" = -1 [0 \" 7\", 1 \" 9\"]"), std::string::npos) << first;
  // The second edit is cancelled and the Esc at the next pick ends the command.
  const std::string second = between(t, "answered ok", "exported: beam-sites-edited.txt");
  EXPECT_NE(second.find("list: list \"扣除的钢筋序号表\" = -1 [0 \" 9\"]"), std::string::npos) << second;
  EXPECT_NE(second.find("answered cancel"), std::string::npos) << second;

  // Reloaded, the row keeps the edited list.
  const std::string reloaded = between(t, "exported: beam-sites-reloaded.txt", "answered cancel");
  EXPECT_NE(reloaded.find("list: list \"扣除的钢筋序号表\" = -1 [0 \" 9\"]"), std::string::npos) << reloaded;

  // The drawings: the edit changed the bottom layer, the cancelled edit and the reload nothing more.
  EXPECT_NE(file_text(dir.path() / "beam-sites.txt"), file_text(dir.path() / "beam-sites-edited.txt"));
}

TEST(BeamSiteEdit, WithTheSwitchOffTheCommandIsRefusedAndNothingElseHappens) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_beam_site_bars(dir.path(), 0, error)) << error;
  const std::string script =
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_DOREIN enter\n"
      "export beam-sites-off.txt\n"
      "export beam-sites-off.png\n"
      "cmd QM_REIN_BEAMSITE\n"
      "export beam-sites-off-after.txt\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), script, qmtest::reviewed_dir("beam-sites"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string command = between(r.run.transcript, "command \"QM_REIN_BEAMSITE\"", "exported: beam-sites-off-after.txt");
  EXPECT_NE(command.find("prompt: 对不起，布筋参数中地梁处钢筋不扣除,不操作!"), std::string::npos) << command;
  EXPECT_EQ(command.find("选取"), std::string::npos) << command;
  EXPECT_EQ(command.find("dialog"), std::string::npos) << command;
  // The command and its refusal, nothing more.
  EXPECT_EQ(occurrences(command, "\n"), 2u) << command;
  EXPECT_EQ(file_text(dir.path() / "beam-sites-off.txt"), file_text(dir.path() / "beam-sites-off-after.txt"));
}

}  // namespace
