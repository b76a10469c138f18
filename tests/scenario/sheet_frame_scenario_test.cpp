// An engineer puts sheet frames on the working drawing of the example project: sheet #2 lengthened by
// a quarter, dragged and placed; a turned one given up with Esc during the drag; the turned one placed
// after all. The transcript shows the dialog as the engineer saw it, the exported drawing holds the
// frames and their sheet blocks where they were put.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixtures/reviewed_dumps.h"
#include "fixtures/sheet_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/dxf_reader.h"

namespace {

struct Box {
  double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
};

Box box_of(const qmp::Figure& f, size_t first, size_t count) {
  Box b;
  for (size_t i = first; i < first + count && i < f.entities.size(); ++i)
    for (size_t k = 0; k < f.entities[i].x.size(); ++k) {
      b.x1 = std::min(b.x1, f.entities[i].x[k]), b.y1 = std::min(b.y1, f.entities[i].y[k]);
      b.x2 = std::max(b.x2, f.entities[i].x[k]), b.y2 = std::max(b.y2, f.entities[i].y[k]);
    }
  return b;
}

void expect_box(const Box& got, const Box& want, const char* what) {
  EXPECT_NEAR(got.x1, want.x1, 1e-2) << what;
  EXPECT_NEAR(got.y1, want.y1, 1e-2) << what;
  EXPECT_NEAR(got.x2, want.x2, 1e-2) << what;
  EXPECT_NEAR(got.y2, want.y2, 1e-2) << what;
}

qmp::Figure read(const std::filesystem::path& file) {
  qmp::Figure f;
  std::string error;
  EXPECT_TRUE(qmp::read_dxf_file(file.string(), f, error)) << file << ": " << error;
  return f;
}

TEST(SheetFrameScenario, FramesArePlacedOnTheWorkingDrawingAndEscPlacesNone) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  auto reviewed = qmtest::run_qmhost_reviewed(dir.path(),
                                "load\n"
                                "dialog ok\n"
                                "page ID_QUILLMAR_TOTALREIN enter\n"
                                "cmd QM_FRAME\n"
                                "dialog look sheet=1 lengthening=2\n"
                                "dialog ok\n"
                                "move 12000 8000\n"
                                "move 20000 -5000\n"
                                "point -10000 -20000\n"
                                "export-preview sketch.png\n"
                                "export-preview sketch.txt\n"
                                "export one.dxf\n"
                                "export one.png\n"
                                "export one.txt\n"
                                "cmd QM_FRAME\n"
                                "dialog ok turn=1\n"
                                "move 1000 1000\n"
                                "esc\n"
                                "export after_esc.dxf\n"
                                "cmd QM_FRAME\n"
                                "dialog ok\n"
                                "move 70000 0\n"
                                "point 75000 -20000\n"
                                "export both.dxf\n"
                                "export both.png\n"
                                "export both.txt\n",
                                qmtest::reviewed_dir("sheet-frame"));
  const auto& run = reviewed.run;
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_TRUE(reviewed.dumps);
  const std::string& t = run.transcript;
  size_t opened = t.find("dialog \"输入图纸尺寸\"\n  sheet: combo \"图纸号\" = 0 [0 \"#1\"");
  ASSERT_NE(opened, std::string::npos) << t;
  size_t answered = t.find("  answered look sheet=1 lengthening=2\n", opened);
  ASSERT_NE(answered, std::string::npos) << t;
  for (const char* field : {"  b: real \"B\" = \"420.0\" (greyed)\n", "  l: real \"L\" = \"742.5\" (greyed)\n",
                            "  c: real \"C\" = \"10.0\" (greyed)\n", "  a: real \"A\" = \"25.0\" (greyed)\n"})
    EXPECT_NE(t.find(field, answered), std::string::npos) << field << t;
  EXPECT_NE(t.find("exported preview: sketch.png"), std::string::npos);
  // The next frame's dialog opens on the sheet the last one kept.
  size_t second = t.find("command \"QM_FRAME\"", answered);
  ASSERT_NE(second, std::string::npos) << t;
  EXPECT_EQ(t.find("  sheet: combo \"图纸号\" = ", second), t.find("  sheet: combo \"图纸号\" = 1", second)) << t;

  // Worked by hand: #2 lengthened by 2/8 is L 742.5, B 420; at 1:100 the inner frame is
  // 100 (742.5 - 35) = 70750 by 100 (420 - 20) = 40000, its lower-left corner on the click.
  const size_t title = qmtest::title_block_figure().entities.size();
  const size_t countersign = qmtest::countersign_block_figure().entities.size();
  const size_t frame = 6 + title + countersign;
  qmp::Figure one = read(dir / "one.dxf");
  ASSERT_EQ(one.entities.size(), frame);
  expect_box(box_of(one, 0, 1), {-10000, -20000, 60750, 20000}, "inner frame");
  expect_box(box_of(one, 1, 1), {-12500, -21000, 61750, 21000}, "sheet edge");
  expect_box(box_of(one, 6, title), {42750, -20000, 60750, -15200}, "title block");
  expect_box(box_of(one, 6 + title, countersign), {-12000, 12500, -10000, 20000}, "countersign block");
  EXPECT_EQ(read(dir / "after_esc.dxf").entities.size(), frame) << "Esc during the drag placed nothing";

  // The turned frame stands 40000 wide and 70750 tall; its title block lies turned in the upper
  // right inner corner, its countersign block under the lower-left inner corner.
  qmp::Figure both = read(dir / "both.dxf");
  ASSERT_EQ(both.entities.size(), 2 * frame);
  expect_box(box_of(both, frame, 1), {75000, -20000, 115000, 50750}, "turned inner frame");
  expect_box(box_of(both, frame + 6, title), {110200, 32750, 115000, 50750}, "turned title block");
  expect_box(box_of(both, frame + 6 + title, countersign), {75000, -22000, 82500, -20000}, "turned countersign block");
  EXPECT_TRUE(std::filesystem::exists(dir / "both.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "sketch.png"));
}

}  // namespace
