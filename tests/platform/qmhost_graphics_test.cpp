// qmhost installs the headless graphics object as the m_pCfg the plug-in sees: with --trace the
// wrappers are seen reaching it, export writes the open figure, and export-3d the 3-D view's model.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/test_paths.h"

namespace {

TEST(QmhostGraphics, TraceShowsTheModulesWrappersReachingTheStandIn) {
  qmtest::ScratchDir dir;
  const std::string script = "load\ncmd QM_NET_SHOWCODE\n";
  auto traced = qmtest::run_qmhost(dir.path(), script, "--trace");
  ASSERT_EQ(traced.exit_code, 0) << traced.transcript;
  EXPECT_NE(traced.transcript.find("host CFG_REDRAW()"), std::string::npos) << traced.transcript;
  // The same script without the flag, so the host CFG_ lines can only come from --trace.
  auto quiet = qmtest::run_qmhost(dir.path(), script);
  ASSERT_EQ(quiet.exit_code, 0) << quiet.transcript;
  EXPECT_EQ(quiet.transcript.find("host CFG_"), std::string::npos) << quiet.transcript;
}

TEST(QmhostGraphics, ExportWritesTheOpenFigureInEachFormat) {
  qmtest::ScratchDir dir;
  auto run = qmtest::run_qmhost(
      dir.path(), "load\nexport plan.dxf\nexport plan.png\nexport plan.svg\nexport plan.pdf\nexport plan.txt\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  for (const char* name : {"plan.dxf", "plan.png", "plan.svg", "plan.pdf", "plan.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_NE(run.transcript.find(std::string("exported: ") + name), std::string::npos) << name;
  }
  // The text format accepts --overlay and reports the overlay's entities in a count of their own.
  auto overlay = qmtest::run_qmhost(dir.path(), "load\nexport both.txt --overlay\n");
  ASSERT_EQ(overlay.exit_code, 0) << overlay.transcript;
  EXPECT_NE(overlay.transcript.find(" entities, 0 in the overlay)"), std::string::npos)
      << overlay.transcript;
  // Three ways to be refused: an unknown format, --overlay on a format that does not take it, and
  // an unknown option. Each gets the usage line.
  for (const char* line : {"export plan.bmp", "export plan.dxf --overlay", "export plan.txt --later"}) {
    auto bad = qmtest::run_qmhost(dir.path(), std::string("load\n") + line + "\n");
    EXPECT_EQ(bad.exit_code, 1) << line;
    EXPECT_NE(bad.transcript.find("script line 2: usage: export"), std::string::npos) << bad.transcript;
  }
}

TEST(QmhostGraphics, ExportOfTheThreeDModelNeedsOneToHaveBeenBuilt) {
  qmtest::ScratchDir dir;
  auto none = qmtest::run_qmhost(dir.path(), "load\nexport-3d view.obj\n");
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_NE(none.transcript.find("script line 2: no 3-D model has been built to export to view.obj"), std::string::npos)
      << none.transcript;
  EXPECT_FALSE(std::filesystem::exists(dir / "view.obj"));
  // No model has been built here either, yet the answer is the usage line: the file's extension is
  // checked before the model.
  auto wrong = qmtest::run_qmhost(dir.path(), "load\nexport-3d view.dxf\n");
  EXPECT_EQ(wrong.exit_code, 1);
  EXPECT_NE(wrong.transcript.find("usage: export-3d FILE.obj|png"), std::string::npos) << wrong.transcript;
  // With no slab the model is empty but built: the mesh and the picture are written all the same.
  auto empty = qmtest::run_qmhost(dir.path(), "load\ncmd OPEN_OPENGL\ndialog ok\nexport-3d view.obj\nexport-3d view.png\n");
  ASSERT_EQ(empty.exit_code, 0) << empty.transcript;
  EXPECT_NE(empty.transcript.find("exported 3-D model: view.obj (0 items)"), std::string::npos) << empty.transcript;
  // The script never names view.mtl; exporting view.obj writes it alongside.
  for (const char* name : {"view.obj", "view.mtl", "view.png"}) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
}

}  // namespace
