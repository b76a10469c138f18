// A dialog opened by a command inside qmhost: shown in the transcript with its controls, and the
// script's answer is what the launcher gives back to the module.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/test_paths.h"

namespace {

TEST(DialogsInQmhost, ShowTheDialogAndCarryTheAnswerBackToTheModule) {
  qmtest::ScratchDir dir;
  // The second run of the command shows the choice the first one stored.
  auto run = qmtest::run_qmhost(dir.path(),
                                "load\n"
                                "cmd QM_CALCRESULT\n"
                                "dialog ok choice=2\n"
                                "cmd QM_CALCRESULT\n"
                                "cmd QM_CALCRESULT\n"
                                "dialog ok nosuch=1\n");
  EXPECT_EQ(run.exit_code, 1) << run.transcript;
  EXPECT_NE(run.transcript.find("dialog \"筏板配筋计算程序\"\n"
                                "  choice: radio \"请选择: 筏板的配筋量\" = 0 [0 \"不采用计算配筋结果\""),
            std::string::npos)
      << run.transcript;
  size_t answered = run.transcript.find("  answered ok choice=2\n");
  ASSERT_NE(answered, std::string::npos) << run.transcript;
  size_t shown_again = run.transcript.find("  choice: radio \"请选择: 筏板的配筋量\" = ", answered);
  ASSERT_NE(shown_again, std::string::npos) << run.transcript;
  EXPECT_EQ(run.transcript.compare(shown_again + std::string("  choice: radio \"请选择: 筏板的配筋量\" = ").size(), 1, "2"), 0)
      << run.transcript;
  EXPECT_NE(run.transcript.find("  answered Esc\n"), std::string::npos);
  EXPECT_NE(run.transcript.find("error: script line 6: the dialog \"筏板配筋计算程序\" has no control \"nosuch\""),
            std::string::npos)
      << run.transcript;
}

TEST(DialogsInQmhost, ExportOfAPreviewNeedsOneToHaveBeenPainted) {
  qmtest::ScratchDir dir;
  auto run = qmtest::run_qmhost(dir.path(), "load\nexport-preview first.png\n");
  EXPECT_EQ(run.exit_code, 1) << run.transcript;
  EXPECT_NE(run.transcript.find("script line 2: cannot export the preview to first.png: no dialog has painted a preview yet"),
            std::string::npos)
      << run.transcript;
  auto wrong = qmtest::run_qmhost(dir.path(), "load\nexport-preview first.svg\n");
  EXPECT_NE(wrong.transcript.find("usage: export-preview FILE.png"), std::string::npos) << wrong.transcript;
  EXPECT_FALSE(std::filesystem::exists(dir / "first.png"));
}

}  // namespace
