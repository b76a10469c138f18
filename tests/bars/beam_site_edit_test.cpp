// The beam-site command on the example raft with bars (tests/fixtures/demo_bars.h), driven through
// the stand-in's input queue: what a row holding more positions than the dialog shows keeps, and what
// a pick of a retracted group leaves behind. Row 4 (bottom X bars of the west bay, 29 bars, all
// drawn) is picked on its representative bar at y = 8800; group 5, retracted, at x = 9150.
#include "bars/beam_site_edit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "fixtures/demo_raft_session.h"

namespace {

using namespace qm;

class BeamSiteEdit : public qmtest::DemoRaftSession {
 protected:
  BeamSiteEdit() : DemoRaftSession(host_here_) {}
  void SetUp() override {
    DemoRaftSession::SetUp();
    CREINPARA.deduct_at_beams = 1;
  }

  std::vector<int16_t> left_out(int32_t n) const {
    const REIN_RECORD& r = CREINSITE.bar(n);
    return {r.left_out, r.left_out + std::clamp<int32_t>(r.left_out_count, 0, kMaxLeftOutBars)};
  }

  size_t highlighted() const {
    size_t n = 0;
    for (const qmp::Entity& e : host_.current_figure().entities) n += e.pen.layer == CLAYREIN.highlight_layer;
    return n;
  }

  qmp::HeadlessGraphics host_here_;
};

TEST_F(BeamSiteEdit, ARowHoldingMorePositionsThanTheDialogShowsKeepsThemOnCancelAndTakesTheShownOnOk) {
  REIN_RECORD& row = CREINSITE.bar(4);
  ASSERT_EQ(row.bar_count, 29);
  std::vector<int16_t> held(25);
  std::iota(held.begin(), held.end(), int16_t{2});  // 2 .. 26, as only an old or damaged file holds
  row.left_out_count = 25;
  std::copy(held.begin(), held.end(), row.left_out);
  row.left_out[25] = 99;  // past the list: never written

  answers({"point 3000 8800", "dialog cancel", "esc"});
  MODIFY_QUILLMAR_BEAMSITEREIN(kLayerBottom);
  EXPECT_EQ(left_out(4), held) << "Cancel keeps all 25";

  answers({"point 3000 8800", "dialog ok", "esc"});
  MODIFY_QUILLMAR_BEAMSITEREIN(kLayerBottom);
  EXPECT_EQ(left_out(4), std::vector<int16_t>(held.begin(), held.begin() + 19)) << "OK writes the 19 shown";
  EXPECT_EQ(row.left_out[19], 21) << "the positions past the new count stay as they were";
  EXPECT_EQ(row.left_out[25], 99);
  EXPECT_EQ(row.in_use, 1);
  EXPECT_EQ(row.bar_count, 29) << "the list is edited, the row keeps its bars";
  EXPECT_TRUE(script_.shows("18 \"20\"]"));
}

TEST_F(BeamSiteEdit, AGroupPickedIsRefusedAndTheCommandLeavesNoHighlightNorPickedLines) {
  const std::vector<int16_t> before = left_out(4);
  CLAYREIN.start_count = 3;
  CLAYREIN.end_count = 2;
  CLAYREIN.colour_switch = 0;
  answers({"point 9150 15000", "point 3000 8800", "dialog add number=5", "dialog ok", "end"});
  MODIFY_QUILLMAR_BEAMSITEREIN(kLayerBottom);
  EXPECT_TRUE(script_.shows("prompt: 该钢筋还没有展开, 选取无效, 重选 !"));
  EXPECT_EQ(left_out(4), (std::vector<int16_t>{5, 10, 11})) << "the row picked after the group is edited";
  EXPECT_NE(left_out(4), before);
  EXPECT_EQ(highlighted(), 0u);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 0);
  EXPECT_EQ(CLAYREIN.start_count, 0);
  EXPECT_EQ(CLAYREIN.end_count, 0);
  EXPECT_EQ(CLAYREIN.colour_switch, 1) << "bars are drawn in their colours again";
}

}  // namespace
