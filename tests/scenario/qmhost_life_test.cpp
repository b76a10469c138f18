// qmhost drives the plug-in as the host does: registration, commands, close and unload.
#include <gtest/gtest.h>

#include "fixtures/model_builder.h"
#include "fixtures/test_paths.h"

namespace {

// Matches may overlap, as the search resumes one character after each hit: "aa" is found twice in
// "aaa".
size_t count(const std::string& text, const std::string& fragment) {
  size_t n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

TEST(QmhostLife, RunsCommandsAndTheShutDownOnceThroughThePlugin) {
  qmtest::ScratchDir dir;
  qmtest::small_raft_model().write(dir / "wqdat.wq");
  // The unknown QM_NOPE must not fail the run: the exit code expected below is still 0.
  auto run = qmtest::run_qmhost(dir.path(),
                                "load\n"
                                "cmd qm_rein_span\n"
                                "cmd \"BAKUP  \"\n"
                                "cmd QM_NOPE\n"
                                "cmd EXIT\n"
                                "close\n"
                                "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  // This 91 and the one in the unregister line below change together when a command is added or
  // removed. The unregister line is not counted here, since "group" stands between its "register"
  // and the name.
  EXPECT_EQ(count(run.transcript, "register PLG-QM "), 91u);
  EXPECT_EQ(count(run.transcript, "通长筋起始定位边"), 1u) << "the through-bar command, through the bar editor";
  // The shut-down's save question: asked at the close, not again at the unload.
  EXPECT_EQ(count(run.transcript, "不存数据"), 1u);
  EXPECT_EQ(count(run.transcript, "unregister group PLG-QM (91 commands)"), 1u);
  // A missing "event 4" would give npos, the largest value, and fail here; that the question is
  // present was checked by its count above.
  EXPECT_LT(run.transcript.find("event 4"), run.transcript.find("不存数据"));
}

TEST(QmhostLife, FailsWithTheLineOfAVerbItDoesNotKnow) {
  qmtest::ScratchDir dir;
  // Blank and comment lines count towards the reported number: load is 1, the blank 2, the comment
  // 3, the bad verb 4.
  auto run = qmtest::run_qmhost(dir.path(), "load\n\n# a comment\nfrobnicate now\nclose\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.transcript.find("script line 4: unknown verb \"frobnicate\""), std::string::npos) << run.transcript;
  EXPECT_EQ(run.transcript.find("event 4"), std::string::npos) << "the script stops at the bad line";
}

TEST(QmhostLife, FailsWhenAnAnswerIsLeftOver) {
  qmtest::ScratchDir dir;
  auto run = qmtest::run_qmhost(dir.path(), "load\ncmd EXIT\npoint 1 2\nclose\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.transcript.find("script line 3"), std::string::npos) << run.transcript;
}

TEST(QmhostLife, NumbersInAScriptAreWholeWords) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"point 1 2x", "\"2x\" is not a number"},
      {"event 3 X 1.5 0", "usage: event TYPE NAME VALUE FLAG"},
      {"event 3 X 4294967296 0", "usage: event TYPE NAME VALUE FLAG"},  // beyond a 32-bit word
      {"launch-result \"\"", "usage: launch-result N"},
      {"launch-result 40k", "usage: launch-result N"},
  };
  for (const Case& c : cases) {
    qmtest::ScratchDir dir;
    auto run = qmtest::run_qmhost(dir.path(), std::string(c.line) + "\n");
    EXPECT_EQ(run.exit_code, 1) << c.line;
    EXPECT_NE(run.transcript.find(std::string("script line 1: ") + c.message), std::string::npos)
        << c.line << "\n" << run.transcript;
  }
}

TEST(QmhostLife, CalculatorStartIsRecordedNeverRun) {
  qmtest::ScratchDir dir;
  // The result 0 makes the second start fail, so two launches are recorded but one failure; the
  // lower-case name reaches the same command.
  auto run = qmtest::run_qmhost(dir.path(), "load\ncmd CALCULAT\nlaunch-result 0\ncmd calculat\nunload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_EQ(count(run.transcript, "launch program \"CALC.EXE\""), 2u);
  EXPECT_EQ(count(run.transcript, "failed to start"), 1u);
}

}  // namespace
