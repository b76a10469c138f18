// Leaving the net page after an edit: the rows and bar groups on lines that the merge joins into
// others follow them, through merges of merges, while rows on deleted lines are still dropped.
#include "bars/net_tidy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;

constexpr qmtest::SideLevels kNoSlab{kNoSlabLevel, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel};

class NetTidy : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
  }
  void TearDown() override {
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }
  static REIN_RECORD& row(int32_t i, int8_t code, int8_t placement, int16_t first, int16_t second) {
    REIN_RECORD& r = CREINSITE.bar(i);
    r = {};
    r.in_use = 1;
    r.code = code;
    r.placement = placement;
    r.first_line = first;
    r.second_line = second;
    CREINSITE.count = std::max(CREINSITE.count, i);
    return r;
  }
  static std::vector<int16_t> listed(const int16_t* lines, int16_t count) { return {lines, lines + count}; }
  qmtest::StepNet net_;
};

TEST_F(NetTidy, RowsAndGroupsOnMergedLinesFollowTheLineTheyLiveOnIn) {
  // Three collinear ordinary lines, numbered against their order along y = 0: node 2 merges lines 2
  // and 3 into line 2, then node 3 merges lines 1 and 2 into line 1, which runs from x 0 to 9000.
  net_.node(1, 0, 0).node(2, 3000, 0).node(3, 6000, 0).node(4, 9000, 0);
  net_.node(5, 0, 5000).node(6, 9000, 5000).node(7, 0, 9000).node(8, 9000, 9000);
  net_.line(3, 1, 2, kNoSlab);
  net_.line(2, 2, 3, kNoSlab);
  net_.line(1, 3, 4, kNoSlab);
  net_.line(5, 5, 6, kNoSlab);
  net_.line(4, 7, 8, kNoSlab).kind = kNetLineFree;  // deleted by the user

  row(1, 12, 1, 3, 3);  // a support row of the bottom layer on the first piece
  row(2, 2, 1, 2, 5);   // a through row of the bottom layer from the middle piece to line 5
  row(3, 22, 2, 3, 0);  // a free bar placed by points, which names no bounding line
  row(4, 1, 1, 4, 5);   // a through row of the top layer on the deleted line
  CMOTHERREIN.count = 2;
  MOTHER_RECORD& group = CMOTHERREIN.group(1);
  group.in_use = 1;
  const int16_t starts[] = {3, 1, 2}, ends[] = {2};
  std::copy(std::begin(starts), std::end(starts), group.start_lines);
  group.start_count = 3;
  group.end_lines[0] = ends[0];
  group.end_count = 1;
  group.start_line = 3;
  group.end_line = 2;
  MOTHER_RECORD& unused = CMOTHERREIN.group(2);
  unused.start_lines[0] = 3;
  unused.start_count = 1;
  CEDITSTACK.net_changed = 1;

  // A mark on each of the six bar layers, to tell which layers are drawn again.
  for (int32_t host_layer : CLAYREIN.bar_layers) {
    CFG_PEN(host_layer, 0, 0, 7, 0);
    CFG_LINE(0.0f, 0.0f, 1.0f, 1.0f);
  }
  REFORM_NETLINE_INFORMATION();

  ASSERT_EQ(CNETDATA.line(1).kind, kNetLineOrdinary);
  EXPECT_EQ(CNETDATA.line(1).node_i, 1);
  EXPECT_EQ(CNETDATA.line(1).node_j, 4);
  EXPECT_EQ(CNETDATA.line(2).kind, kNetLineFree);
  EXPECT_EQ(CNETDATA.line(3).kind, kNetLineFree);

  EXPECT_EQ(CREINSITE.bar(1).in_use, 1);
  EXPECT_EQ(CREINSITE.bar(1).first_line, 1);
  EXPECT_EQ(CREINSITE.bar(1).second_line, 1);
  EXPECT_EQ(CREINSITE.bar(2).in_use, 1);
  EXPECT_EQ(CREINSITE.bar(2).first_line, 1);
  EXPECT_EQ(CREINSITE.bar(2).second_line, 5);
  EXPECT_EQ(CREINSITE.bar(3).first_line, 3) << "a free bar is left as it is";
  EXPECT_EQ(CREINSITE.bar(4).in_use, 0) << "a row on a deleted line is still dropped";

  EXPECT_EQ(listed(group.start_lines, group.start_count), std::vector<int16_t>{1}) << "named once";
  EXPECT_EQ(group.start_lines[1], 0);
  EXPECT_EQ(listed(group.end_lines, group.end_count), std::vector<int16_t>{1});
  EXPECT_EQ(group.start_line, 1);
  EXPECT_EQ(group.end_line, 1);
  EXPECT_EQ(unused.start_lines[0], 3) << "a free group slot is not touched";

  // Only the layer of the dropped row, the top layer, is drawn again: its X and Y layers are cleared,
  // the bottom layer's rows stay as they were drawn.
  const auto& drawn = qmp::headless_graphics().current_figure().entities;
  for (int32_t k = 0; k < 6; ++k) {
    const int32_t host_layer = CLAYREIN.bar_layers[k];
    const bool marked = std::any_of(drawn.begin(), drawn.end(), [&](const qmp::Entity& e) {
      return e.pen.layer == host_layer && e.x == std::vector<double>{0, 1};
    });
    EXPECT_EQ(marked, k >= 2) << "host layer " << host_layer;
  }
}

}  // namespace
