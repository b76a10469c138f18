// The net on its layer, finding a node or a line by number, and what leaving the net page tidies.
#include "net/net_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/bar_stores.h"
#include "core/data_blocks.h"
#include "core/net_data.h"
#include "core/gbk.h"
#include "core/startup.h"
#include "fixtures/model_builder.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

using qmp::EntityKind;

class NetDisplay : public ::testing::Test {
 protected:
  NetDisplay() : in_project_(project_.path()) {}
  void SetUp() override {
    qm::reset_all_data_blocks();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
    qmtest::small_raft_model().write(project_ / "wqdat.wq");
    int32_t choice = 0;
    qm::INIT_QUILLMAR_DATA(choice);  // a new slab: the net formed from the small raft
    ASSERT_GT(qm::CNETDATA.netline_count, 0);
  }
  void TearDown() override {
    EXPECT_FALSE(qmp::ScriptQueue::instance().failed()) << qmp::ScriptQueue::instance().failure();
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qm::reset_all_data_blocks();
  }
  size_t count(int32_t layer, EntityKind kind, std::function<bool(const qmp::Entity&)> also = nullptr) const {
    const auto& es = qmp::headless_graphics().current_figure().entities;
    return static_cast<size_t>(std::count_if(es.begin(), es.end(), [&](const qmp::Entity& e) {
      return e.pen.layer == layer && e.kind == kind && (!also || also(e));
    }));
  }
  int32_t live_lines(std::function<bool(const qm::NETLINE_RECORD&)> which) const {
    int32_t n = 0;
    for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l)
      if (qm::CNETDATA.line(l).kind != qm::kNetLineFree && which(qm::CNETDATA.line(l))) ++n;
    return n;
  }
  void answer(std::vector<std::string> words) { qmp::ScriptQueue::instance().push({"dialog", std::move(words), 1}); }

  qmtest::ScratchDir project_;
  qmtest::CurrentDir in_project_;
  qmp::TranscriptCapture transcript_;
};

TEST_F(NetDisplay, DrawsEveryLiveLineMainSidesThickerAndNumbersOnlyWhenAsked) {
  const int32_t layer = qm::CLAYREIN.net_layer;
  int32_t flag = 0;
  qm::SHOW_CODE(flag);
  int32_t arcs = live_lines([](const auto& l) { return l.arc_centre != 0; });
  int32_t straight = live_lines([](const auto& l) { return l.arc_centre == 0; });
  int32_t main_sides = live_lines([](const auto& l) { return l.kind == qm::kNetLineMainSide; });
  EXPECT_EQ(count(layer, EntityKind::Line) + count(layer, EntityKind::Arc), static_cast<size_t>(arcs + straight));
  EXPECT_EQ(count(layer, EntityKind::Arc), static_cast<size_t>(arcs));
  EXPECT_EQ(count(layer, EntityKind::CodeMark), 0u);
  const int32_t colour = qm::CLAYREIN.net_colour;
  size_t thick = count(layer, EntityKind::Line, [&](const auto& e) { return e.pen.width == 1 && e.pen.colour == colour + 10; }) +
                 count(layer, EntityKind::Arc, [&](const auto& e) { return e.pen.width == 1 && e.pen.colour == colour + 10; });
  EXPECT_EQ(thick, static_cast<size_t>(main_sides));
  EXPECT_EQ(qmp::headless_graphics().layer_name(layer), qm::GBK("新网线"));

  flag = 1;
  qm::SHOW_CODE(flag);  // clears the layer first: the net is drawn once, now with numbers
  EXPECT_EQ(count(layer, EntityKind::Line) + count(layer, EntityKind::Arc), static_cast<size_t>(arcs + straight));
  EXPECT_EQ(count(layer, EntityKind::CodeMark), static_cast<size_t>(3 * (arcs + straight)));
}

TEST_F(NetDisplay, FindsANodeOrALineByNumberAndMarksIt) {
  const int32_t marks = qm::CLAYREIN.mark_layer;
  struct Case {
    int32_t which;
    const char* number;
    size_t circles, lines;
  } cases[] = {
      {1, "1", 1, 0},
      {2, "1", 1, 1},
      {1, "0", 0, 0},      // outside the nodes: nothing
      {2, "99999", 0, 0},  // outside the lines
  };
  for (const auto& c : cases) {
    answer({"ok", std::string("number=") + c.number});
    int32_t which = c.which;
    qm::FIND_NODE_MEMBNO(which);
    EXPECT_EQ(count(marks, EntityKind::Circle), c.circles) << c.which << " " << c.number;
    EXPECT_EQ(count(marks, EntityKind::Line), c.lines) << c.which << " " << c.number;
  }
  EXPECT_TRUE(transcript_.contains("请输入: 查找的杆件号"));
  answer({"cancel"});
  int32_t which = 1;
  qm::FIND_NODE_MEMBNO(which);
  EXPECT_EQ(count(marks, EntityKind::Circle), 0u) << "Cancel ends without a mark";
}

TEST_F(NetDisplay, LeavingTheNetPageFreesBarsOnDeletedLinesButNotFreeBars) {
  int32_t gone = 1;
  while (qm::CNETDATA.line(gone).kind == qm::kNetLineFree) ++gone;
  qm::CREINSITE.count = 2;
  auto& through = qm::CREINSITE.bar(1);
  through.in_use = 1;
  through.code = 1;  // through bar, top layer
  through.start_line = static_cast<int16_t>(gone);
  auto& free_bar = qm::CREINSITE.bar(2);
  free_bar.in_use = 1;
  free_bar.code = 21;  // free bar, top layer
  free_bar.start_line = static_cast<int16_t>(gone);
  qm::CNETDATA.line(gone).kind = qm::kNetLineFree;
  qm::CEDITSTACK.net_changed = 1;
  qm::CEDITSTACK.deleted_line_count = 1;
  qm::REFORM_NETLINE_INFORMATION();
  EXPECT_EQ(through.in_use, 0);
  EXPECT_EQ(free_bar.in_use, 1);
  EXPECT_EQ(qm::CEDITSTACK.net_changed, 0);
  EXPECT_EQ(qm::CEDITSTACK.deleted_line_count, 0);
}

TEST_F(NetDisplay, UsedFlagsFollowTheLiveLinesAndArcCentres) {
  std::fill(std::begin(qm::CNETDATA.node_used), std::end(qm::CNETDATA.node_used), 1);
  qm::SET_NODEUSEFLAG();
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
    const auto& line = qm::CNETDATA.line(l);
    if (line.kind == qm::kNetLineFree) continue;
    EXPECT_EQ(qm::CNETDATA.used(line.node_i), 1);
    EXPECT_EQ(qm::CNETDATA.used(line.node_j), 1);
    if (line.arc_centre > 0) {
      EXPECT_EQ(qm::CNETDATA.used(line.arc_centre), 1);
    }
  }
  EXPECT_EQ(qm::CNETDATA.used(qm::kMaxNetNodes), 0);
}

}  // namespace
