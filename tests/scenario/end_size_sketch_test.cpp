// The end-size sketch as the end-size pages of the bar dialogs paint it: a top bar at the raft
// outline, a bottom bar at a step down and a support bar, each with the end sizes the module works
// out for it, painted into a picture through the dialogs' preview protocol. Each sketch is compared
// with its reviewed dump; the pictures beside the dumps are what a person looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bars/end_size_sketch.h"
#include "bars/end_sizes.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/dialog_preview.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/step_net.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui/preview_export.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
constexpr int16_t N = kNoSlabLevel;

// A dialog page with the end-size picture, painting the end of the layout in progress.
class EndSizePage : public qmp::Dialog {
 public:
  int32_t mode = 1;
  EndSizePage() : Dialog("end sizes") {
    add_picture("sketch", 360, 220);
    add_button("ok", "OK");
  }
  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [this](int32_t& w, int32_t& h) {
      const int32_t* e = CLAYREIN.end_sizes;
      const int32_t* shown = mode == 1 ? e : e + 6;
      const int32_t* other = mode == 1 ? e + 6 : e;
      const int32_t l[3] = {shown[0], shown[1], shown[2]}, l2[3] = {other[0], other[1], other[2]};
      const float a[3] = {shown[3] * 0.01f, shown[4] * 0.01f, shown[5] * 0.01f};
      const float a2[3] = {other[3] * 0.01f, other[4] * 0.01f, other[5] * 0.01f};
      const int32_t s = mode == 1 ? -1 : 1, offset = 0;
      DRAWREINENDSIZE(w, h, l, a, l2, a2, mode, s, offset);
    });
  }
};

// A raft from x = 0 to 6000: outline lines 1 (x = 0) and 4 (x = 6000); line 2 at x = 500 with the
// slab going on both ways; line 3 at x = 3000, a step down to the west, where the slab is 700 thick
// from -300 against 400 from 0 to the east.
class EndSizeSketch : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    CLAYREIN.drawing_scale = 100.0f;
    CLAYREIN.grade = 2;
    CLAYREIN.concrete_grade = 30;
    CREINPARA.cover = 40;
    std::fill(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), 35);
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 500, 0).node(4, 500, 6000).node(5, 3000, 0);
    net_.node(6, 3000, 6000).node(7, 6000, 0).node(8, 6000, 6000);
    net_.line(1, 1, 2, {N, N, 400, -300}, 0, 500).origin = kOriginOutline;
    net_.line(2, 3, 4, {400, -300, 400, -300}, 500, 2500, 1, 3);
    net_.line(3, 5, 6, {400, -300, 400, 0}, 2500, 3000, 2, 4);
    net_.line(4, 7, 8, {400, 0, N, N}, 3000, 0).origin = kOriginOutline;
    net_.block(1, 2, 700.0f, -0.3f, {{0, 0}, {3000, 0}, {3000, 6000}, {0, 6000}});
    net_.block(2, 1, 400.0f, 0.0f, {{3000, 0}, {6000, 0}, {6000, 6000}, {3000, 6000}});
  }

  // The layout in progress and its automatic end sizes, as a layout command has them when its sheet
  // opens: bars running east from node 1 at offset 3000.
  static void layout(int8_t code, int16_t first, int16_t second, int32_t diameter, int32_t depth) {
    CLAYREIN.current_code = code;
    CLAYREIN.diameter = diameter;
    CLAYREIN.angle = 0.0f;
    CLAYREIN.ref_node = 1;
    CLAYREIN.offset = 3000;
    CLAYREIN.start_count = CLAYREIN.end_count = 1;
    CLAYREIN.start_lines[0] = first;
    CLAYREIN.end_lines[0] = second;
    CLAYREIN.slab_depth = depth;
    REIN_RECORD& w = CREINSITE.working;
    w = REIN_RECORD{};
    w.in_use = 1;
    w.code = code;
    w.first_line = first;
    w.second_line = second;
    w.ref_node = 1;
    w.offset = 3000;
    w.spacing = 200;
    w.bar_count = 1;
    AUTOFORM_REINENDSIZE();
  }

  qmtest::StepNet net_;
  qmtest::ScratchDir dir_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(EndSizeSketch, TheSectionTheBarAndItsLengthsOfThreeEnds) {
  struct Case {
    const char* name;
    int8_t code;
    int16_t first, second;
    int32_t diameter, mode;
    int32_t shown[3];  // the lengths of the end shown, worked out by the end-size rules
  } cases[] = {
      // A top bar ending at the west outline: a cover short of it, bent down by 20 d (the slab
      // there is 700 thick).
      {"top-at-outline", 1, 1, 3, 16, 1, {-40, 320, 0}},
      // A bottom bar starting at the step: the deeper slab goes on to the west, so it runs la =
      // 35 x 20 = 700 straight into it.
      {"bottom-at-step", 2, 3, 4, 20, 1, {700, 0, 0}},
      // A support bar across line 2, whose west arm meets the outline 500 away: 500 less the cover,
      // and a leg of 700 - 460.
      {"support-bar", 11, 2, 2, 20, 1, {460, 240, 0}},
  };
  qmtest::HostRun exported;
  for (const auto& c : cases) {
    layout(c.code, c.first, c.second, c.diameter, 700);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CLAYREIN.end_sizes[k], c.shown[k]) << c.name;
    EndSizePage page;
    page.mode = c.mode;
    page.run_modal();
    std::string error;
    const std::string dump = (dir_ / (std::string(c.name) + ".txt")).string();
    const std::string picture = (dir_ / (std::string(c.name) + ".png")).string();
    ASSERT_TRUE(qmp::export_last_preview(dump, error)) << error;
    if (!qmp::export_last_preview(picture, error)) ADD_FAILURE() << "no picture of " << c.name << ": " << error;
    exported.transcript += "exported preview: " + std::string(c.name) + ".txt\n";
  }
  EXPECT_TRUE(qmtest::dumps_match_reviewed(exported, dir_.path(), qmtest::reviewed_dir("end-size-sketch")));

  // A free bar has no net line of its own: its sketch draws the bar and its lengths, no section.
  layout(21, 2, 3, 16, 700);
  EndSizePage page;
  page.run_modal();
  const auto& drawn = qmp::headless_graphics().preview(page.surface("sketch")->device);
  EXPECT_FALSE(drawn.empty());
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const qmp::Entity& e) { return e.pen.colour == 15; }), 0);
}

}  // namespace
