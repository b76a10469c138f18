// The live preview: drawing goes into the picture control at its size and back to the plan after,
// a repaint draws it afresh, and the last preview can be exported as a picture.
#include <gtest/gtest.h>

#if __has_include(<cairo.h>)
#include <cairo.h>
// Chooses the branch of the PNG export test: with the cairo header at hand the file is read back,
// without it the export is expected to fail with an error text.
#define QM_TEST_READS_PNG 1
#endif

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cfg.h"
#include "dialogs/dialog_preview.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui/preview_export.h"
#include "platform/ui_script.h"

namespace {

// Smallest dialog that has a live preview: one length drives a line and a circle. The paint
// routine records its calls and the size it was given, so the tests can check them after the
// dialog has closed.
class SketchDlg : public qmp::Dialog {
 public:
  float length = 100;
  int32_t drawn_width = 0, drawn_height = 0;
  int paints = 0;
  SketchDlg() : Dialog("sketch") {
    add_edit_real("length", "L");
    add_picture("sketch", 160, 120);
    add_button("ok", "OK");
  }
  void do_exchange(qmp::DataExchange& dx) override { dx.real("length", length); }
  void on_edit_change(const std::string& id) override {
    // exchange(true) has to come first, as it brings the typed text into length, which the paint
    // routine reads. If the exchange fails, the picture stays as it was.
    if (id == "length" && exchange(true)) repaint("sketch");
  }
  void on_paint_picture(const std::string& id) override {
    qm::PAINT_DIALOG_PREVIEW(*this, id, [this](int32_t& w, int32_t& h) {
      ++paints;
      drawn_width = w;
      drawn_height = h;
      // CFG_LINE and CFG_CIRCLE get named variables here, not literals. The radius follows the
      // length, so 250 gives 62.5.
      float x1 = 0, y1 = 0, x2 = length, y2 = 0, r = length / 4;
      qm::CFG_LINE(x1, y1, x2, y2);
      qm::CFG_CIRCLE(x2, y2, r);
    });
  }
};

class DialogPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    qmp::headless_graphics().reset();
    qmp::install_headless_graphics();
  }
  void TearDown() override { qmp::uninstall_graphics(); }
  qmtest::ScriptedAnswers script_;
};

// Two paints of two entities each must leave two entities, not four, since a repaint starts the
// picture afresh.
TEST_F(DialogPreview, DrawsIntoThePictureAtItsSizeAndThenBackOntoThePlan) {
  script_.answer("dialog ok length=250");
  SketchDlg dlg;
  dlg.run_modal();
  EXPECT_EQ(dlg.drawn_width, 160);
  EXPECT_EQ(dlg.drawn_height, 120);
  EXPECT_EQ(dlg.paints, 2);  // on opening, and again after the change
  const auto& preview = qmp::headless_graphics().preview(dlg.surface("sketch")->device);
  ASSERT_EQ(preview.size(), 2u);  // the repaint replaced the first picture
  // The end of the line is at the typed 250, not at the initial 100, so this is the second paint.
  EXPECT_NEAR(preview[0].x[1], 250.0f, 1e-4);
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.empty());
  // A line drawn after the dialog must land on the plan. The picture is counted again below to
  // show that it did not grow.
  float x1 = 0, y1 = 0, x2 = 10, y2 = 10;
  qm::CFG_LINE(x1, y1, x2, y2);
  EXPECT_EQ(qmp::headless_graphics().current_figure().entities.size(), 1u);
  EXPECT_EQ(preview.size(), 2u);
}

// No answer is queued, so nothing is edited and the one paint is that of the opening. TearDown
// uninstalls the graphics a second time after this test.
TEST_F(DialogPreview, WithoutAHostObjectTheRoutineStillRunsAndDrawsNothing) {
  qmp::uninstall_graphics();
  SketchDlg dlg;
  dlg.run_modal();
  EXPECT_EQ(dlg.paints, 1);
  EXPECT_TRUE(qmp::headless_graphics().preview(dlg.surface("sketch")->device).empty());
}

TEST_F(DialogPreview, TheLastPreviewIsExportedAsAPictureOfThePicturesWidth) {
  qmtest::ScratchDir dir;
  SketchDlg dlg;
  dlg.run_modal();
  std::string file = (dir / "preview.png").string();
  std::string error;
  bool written = qmp::export_last_preview(file, error);
#ifdef QM_TEST_READS_PNG
  ASSERT_TRUE(written) << error;
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  // The tolerance lets the exported width lie between 144 and 176 pixels.
  EXPECT_NEAR(cairo_image_surface_get_width(png), 160, 16);
  cairo_surface_destroy(png);
#else
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
#endif
}

TEST_F(DialogPreview, TheLastPreviewIsExportedAsATextDumpOfWhatWasDrawnIntoIt) {
  qmtest::ScratchDir dir;
  script_.answer("dialog ok length=250");
  SketchDlg dlg;
  dlg.run_modal();
  std::string file = (dir / "preview.txt").string();
  std::string error;
  ASSERT_TRUE(qmp::export_last_preview(file, error)) << error;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The repainted picture only: the line and the circle at the length typed.
  EXPECT_EQ(text.str(),
            "# figure \"preview\": 2 entities\n"
            "line \"L0\" tag=0 colour=7 type=0 width=1 0.00,0.00 250.00,0.00\n"
            "circle \"L0\" tag=0 colour=7 type=0 width=1 250.00,0.00 r=62.50\n");
}

}  // namespace
