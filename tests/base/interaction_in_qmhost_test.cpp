// The interaction layer driven through qmhost as an engineer's answers drive it: a plug-in of
// probe commands (tests/plugins/interaction_probe.cpp) runs each primitive once and writes what it
// answered; one table of scripted answers per primitive.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixtures/test_paths.h"

namespace {

struct Row {
  const char* name;
  const char* answers;                 // the script lines after the command, "\n"-separated
  std::vector<std::string> reported;   // the probe's lines: answers, ghosts, modes
  bool script_fails = false;           // an answer of the wrong kind fails the run at its line
};

// The probe's own lines of a run, in order.
std::vector<std::string> reported_lines(const std::string& transcript) {
  std::vector<std::string> out;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("answer ", 0) == 0 || line.rfind("ghost ", 0) == 0 || line.rfind("mode ", 0) == 0)
      out.push_back(line);
  return out;
}

void run_table(const char* command, const std::vector<Row>& rows) {
  const std::string plugin = "--plugin '" + (qmtest::binary_dir() / "bin" / "libqm_interaction_probe.so").string() + "'";
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(command) + ": " + row.name);
    qmtest::ScratchDir dir;
    std::string script = std::string("load\ncmd ") + command + "\n" + row.answers + "\nunload\n";
    qmtest::HostRun run = qmtest::run_qmhost(dir.path(), script, plugin);
    EXPECT_EQ(reported_lines(run.transcript), row.reported) << run.transcript;
    EXPECT_EQ(run.exit_code, row.script_fails ? 1 : 0) << run.transcript;
    // The first answer stands on script line 3: a wrong one is named there.
    if (row.script_fails) {
      EXPECT_NE(run.transcript.find("script line 3: the module asked for"), std::string::npos);
    }
  }
}

TEST(InteractionInQmhost, PointInput) {
  run_table("ASK_POINT", {
                             {"a point", "point 10 20", {"answer Point 10 20"}},
                             {"the end", "end", {"answer End"}},
                             {"tab", "tab", {"answer Tab"}},
                             {"esc", "esc", {"answer Esc"}},
                             {"an empty queue", "", {"answer Esc"}},
                             {"a move while not tracking", "move 1 2", {"answer Esc"}, true},
                             {"a window", "window 0 0 1 1", {"answer Esc"}, true},
                         });
}

// The probe drags from (100, 200) until an answer is no move; the ghost is drawn and erased at the
// place the last input left.
TEST(InteractionInQmhost, TrackedPointInput) {
  run_table("TRACK_POINT",
            {
                {"a point", "point 5 6", {"ghost 0 0", "ghost 0 0", "answer Point 5 6"}},
                {"moves, then a point", "move 1 2\nmove 3 4\npoint 5 6",
                 {"ghost 0 0", "ghost 0 0", "answer Move 1 2", "ghost 1 2", "ghost 1 2", "answer Move 3 4",
                  "ghost 3 4", "ghost 3 4", "answer Point 5 6"}},
                {"a move, then the end", "move 1 2\nend",
                 {"ghost 0 0", "ghost 0 0", "answer Move 1 2", "ghost 1 2", "ghost 1 2", "answer End"}},
                {"a move, then tab", "move 1 2\ntab",
                 {"ghost 0 0", "ghost 0 0", "answer Move 1 2", "ghost 1 2", "ghost 1 2", "answer Tab"}},
                {"a move, then esc", "move 1 2\nesc",
                 {"ghost 0 0", "ghost 0 0", "answer Move 1 2", "ghost 1 2", "ghost 1 2", "answer Esc"}},
                {"an empty queue", "", {"ghost 0 0", "ghost 0 0", "answer Esc"}},
                {"a polygon", "fence 0 0 1 0 1 1", {"ghost 0 0", "ghost 0 0", "answer Esc"}, true},
            });
}

TEST(InteractionInQmhost, WindowInput) {
  run_table("ASK_WINDOW", {
                              {"a window", "window 0 0 10 20", {"answer Point 0 0 10 20"}},
                              {"the end", "end", {"answer End"}},
                              {"tab", "tab", {"answer Tab"}},
                              {"esc", "esc", {"answer Esc"}},
                              {"an empty queue", "", {"answer Esc"}},
                              {"a point", "point 1 2", {"answer Esc"}, true},
                          });
}

TEST(InteractionInQmhost, PolygonInput) {
  run_table("ASK_POLYGON", {
                               {"a polygon", "fence 0 0 10 0 10 10", {"answer Point 3 0 0 10 0 10 10"}},
                               {"the end", "end", {"answer End"}},
                               {"tab", "tab", {"answer Tab"}},
                               {"esc", "esc", {"answer Esc"}},
                               {"an empty queue", "", {"answer Esc"}},
                               {"a window", "window 0 0 1 1", {"answer Esc"}, true},
                           });
}

// A cursor pick whose Tab opens the mode dialog with modes 2 to 4; the pick goes on in the chosen
// mode until the selection ends.
TEST(InteractionInQmhost, TabOpensTheModeDialog) {
  run_table("PICK_MODE",
            {
                {"window chosen, then the end", "tab\ndialog mode3\nend", {"answer Tab", "mode 3", "answer End"}},
                {"chosen, then cancelled", "tab\ndialog mode4\ntab\ndialog esc\nend",
                 {"answer Tab", "mode 4", "answer Tab", "mode 4", "answer End"}},
                {"no answer for the dialog", "tab", {"answer Tab", "mode 2", "answer Esc"}},
                {"a point after the dialog", "tab\ndialog mode2\npoint 1 2", {"answer Tab", "mode 2", "answer Point 1 2"}},
            });
}

}  // namespace
