// The net on its layer, finding a node or a line by number, and what leaving the net page tidies.
#include "net/net_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "bars/net_tidy.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "core/commands.h"
#include "core/startup.h"
#include "fixtures/model_builder.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

using qmp::EntityKind;

class NetDisplay : public ::testing::Test {
 protected:
  NetDisplay() : in_project_(project_.path()) {}
  void SetUp() override {
    qmtest::reset_module_and_host();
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
    qmtest::reset_module_and_host();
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

TEST_F(NetDisplay, AnArcLinesNumberSitsOnTheArcAtItsMeanAngle) {
  int32_t flag = 1;
  qm::SHOW_CODE(flag);
  const auto& es = qmp::headless_graphics().current_figure().entities;
  size_t arcs = 0;
  for (const auto& arc : es) {
    if (arc.kind != EntityKind::Arc || arc.pen.layer != qm::CLAYREIN.net_layer) continue;
    ++arcs;
    double r = arc.size[0], mean = (arc.size[1] + arc.size[2]) * 0.5 * 3.14159265358979 / 180.0;
    double x = arc.x[0] + r * std::cos(mean), y = arc.y[0] + r * std::sin(mean);
    bool numbered = std::any_of(es.begin(), es.end(), [&](const qmp::Entity& e) {
      return e.kind == EntityKind::CodeMark && std::hypot(e.x[0] - x, e.y[0] - y) < 1e-3 * r;
    });
    EXPECT_TRUE(numbered) << "arc at " << arc.x[0] << ", " << arc.y[0];
  }
  EXPECT_GT(arcs, 0u);
}

TEST_F(NetDisplay, NumberCommandsDrawTheNetWithNumbersOfTheSizeSet) {
  struct Case {
    const char* command;
    std::vector<std::string> answer;  // the text-height dialog's, none for the plain redraw
    float size;
  } cases[] = {
      {"QM_NET_ZH", {"ok", "height=3.5"}, 3.5f},
      {"QM_NET_ZH", {"cancel", "height=9"}, 3.5f},  // Cancel keeps the size and still draws the numbers
      {"QM_NET_SHOWCODE", {}, 3.5f},
  };
  const int32_t layer = qm::CLAYREIN.net_layer;
  int32_t lines = live_lines([](const auto&) { return true; });
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + (c.answer.empty() ? "" : c.answer[0]));
    int32_t no_numbers = 0;
    qm::SHOW_CODE(no_numbers);
    ASSERT_EQ(count(layer, EntityKind::CodeMark), 0u);
    if (!c.answer.empty()) answer(c.answer);
    int32_t n = static_cast<int32_t>(std::strlen(c.command));
    qm::RAFTCMD(c.command, n);
    EXPECT_TRUE(qmp::ScriptQueue::instance().empty());
    EXPECT_FLOAT_EQ(qm::CLAYREIN.text_factor, c.size);
    EXPECT_EQ(count(layer, EntityKind::CodeMark), static_cast<size_t>(3 * lines));
    // The mark gets the size times the drawing scale, in the plan millimetres the figure holds.
    const double height = c.size * qm::CLAYREIN.drawing_scale;
    EXPECT_EQ(count(layer, EntityKind::CodeMark, [&](const auto& e) { return std::fabs(e.size[0] - height) < 1e-4 * height; }),
              static_cast<size_t>(3 * lines));
  }
}

TEST_F(NetDisplay, FindsANodeOrALineByNumberAndMarksItAndAnswersANumberThatNamesNothing) {
  const int32_t marks = qm::CLAYREIN.highlight_layer;
  const int32_t nodes = qm::CNETDATA.node_count, lines = qm::CNETDATA.netline_count;
  int32_t freed = lines;
  qm::CNETDATA.line(freed).kind = qm::kNetLineFree;
  struct Case {
    int32_t which;
    std::string number;
    size_t circles, lines;  // the marks after it: a refused number leaves those of the case before
    std::string message;    // the answer to a number that names nothing
  } cases[] = {
      {1, "1", 1, 0, ""},
      {2, "1", 1, 1, ""},
      {1, "0", 1, 1, "节点号 0 不存在 (本网格的节点号为 1 至 " + std::to_string(nodes) + ")"},
      {1, std::to_string(nodes + 1), 1, 1, "节点号 " + std::to_string(nodes + 1) + " 不存在"},
      {2, "99999", 1, 1, "杆件号 99999 不存在 (本网格的杆件号为 1 至 " + std::to_string(lines) + ")"},
      {2, "-3", 1, 1, "杆件号 -3 不存在"},
      {2, std::to_string(freed), 1, 1, "杆件 " + std::to_string(freed) + " 已删除"},
      {1, std::to_string(nodes), 1, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.which) + " " + c.number);
    transcript_.clear();
    answer({"ok", "number=" + c.number});
    if (!c.message.empty()) qmp::ScriptQueue::instance().push({"msgbox", {"ok"}, 0});
    int32_t which = c.which;
    qm::FIND_NODE_MEMBNO(which);
    EXPECT_TRUE(qmp::ScriptQueue::instance().empty());
    EXPECT_EQ(count(marks, EntityKind::Circle), c.circles);
    EXPECT_EQ(count(marks, EntityKind::Line), c.lines);
    if (!c.message.empty()) {
      EXPECT_TRUE(transcript_.contains("message box [] " + c.message)) << transcript_.text();
    }
  }
  EXPECT_TRUE(transcript_.contains("请输入: 查找的节点号"));
  answer({"cancel"});
  int32_t which = 1;
  qm::FIND_NODE_MEMBNO(which);
  EXPECT_EQ(count(marks, EntityKind::Circle), 0u) << "Cancel ends without a mark";
}

TEST_F(NetDisplay, LeavingTheNetPageFreesBarsOnDeletedLinesButNotFreeBars) {
  int32_t gone = 1;
  while (qm::CNETDATA.line(gone).kind == qm::kNetLineFree) ++gone;
  int32_t kept = gone + 1;
  while (qm::CNETDATA.line(kept).kind == qm::kNetLineFree) ++kept;
  // A row's bar code is kind x 10 + layer; its placement says how it was laid. A free bar of the same
  // bar layer in slot 2 shows whether that layer was drawn again.
  struct Case {
    int8_t code, placement;
    bool on_start_side;  // the deleted line bounds the start side, else the end side
    bool freed;
    int32_t redrawn;  // the bar layer drawn again (1 top, 2 bottom, 3 middle), or 0
  } cases[] = {
      {1, 1, true, true, 1},    // through bar, top layer
      {12, 1, false, true, 2},  // support bar, bottom layer, by its end side
      {3, 0, true, true, 3},    // middle layer
      {5, 1, true, true, 3},    // any other layer counts as the middle
      {21, 1, true, true, 1},   // the placement decides, not the kind
      {21, 2, true, false, 0},  // free bar placed by points
      {22, 3, true, false, 0},  // column-bottom bar of the automatic layout
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " placed " + std::to_string(c.placement));
    qm::CNETDATA.line(gone).kind = 1;
    qm::CREINSITE.count = 2;
    auto& bar = qm::CREINSITE.bar(1);
    bar = {};
    bar.in_use = 1;
    bar.code = c.code;
    bar.placement = c.placement;
    bar.first_line = static_cast<int16_t>(c.on_start_side ? gone : kept);
    bar.second_line = static_cast<int16_t>(c.on_start_side ? kept : gone);
    const int32_t layer = c.code % 10 == 1 || c.code % 10 == 2 ? c.code % 10 : 3;
    auto& witness = qm::CREINSITE.bar(2);
    witness = {};
    witness.in_use = 1;
    witness.code = static_cast<int8_t>(20 + layer);
    witness.placement = 2;
    witness.grade = 2;
    witness.diameter = 12;
    witness.bar_count = 1;
    witness.display_mode = 1;
    witness.shown = 1;
    witness.site_points[6] = 1000.0f;  // the first bar from (0, 0) to (1000, 0)
    qm::CNETDATA.line(gone).kind = qm::kNetLineFree;
    qm::CEDITSTACK.net_changed = 1;
    qm::CEDITSTACK.deleted_line_count = 1;
    for (int32_t host_layer : qm::CLAYREIN.bar_layers) {
      int32_t type = 0, width = 0, colour = 7, tag = 0, lasting = 1;
      qm::CFG_PEN(host_layer, type, width, colour, tag);
      qm::CFG_STOREMODE(lasting);
      float x1 = 0, y1 = 0, x2 = 1, y2 = 1;
      qm::CFG_LINE(x1, y1, x2, y2);
    }
    qm::REFORM_NETLINE_INFORMATION();
    EXPECT_EQ(bar.in_use, c.freed ? 0 : 1);
    // The X and Y host layers of the redrawn bar layer (top, bottom, middle) are cleared, no others,
    // and the X layer holds the witness again.
    for (int32_t k = 0; k < 6; ++k) {
      int32_t host_layer = qm::CLAYREIN.bar_layers[k];
      const bool redrawn = k / 2 + 1 == c.redrawn;
      auto scribble = [](const qmp::Entity& e) { return e.pen.tag == 0; };
      EXPECT_EQ(count(host_layer, EntityKind::Line, scribble), redrawn ? 0u : 1u) << host_layer;
      EXPECT_EQ(count(host_layer, EntityKind::Polyline), redrawn && k % 2 == 0 ? 1u : 0u) << host_layer;
      qm::CFG_CLEARLAYER(host_layer);
    }
    EXPECT_EQ(qm::CEDITSTACK.net_changed, 0);
    EXPECT_EQ(qm::CEDITSTACK.deleted_line_count, 0);
  }
}

// Splits a straight ordinary line at a new node in its middle: a pair that the merge joins again.
int32_t split_a_straight_line() {
  int32_t l = 1;
  for (;; ++l) {
    const auto& r = qm::CNETDATA.line(l);
    if (r.kind != qm::kNetLineFree && r.kind != qm::kNetLineMainSide && r.arc_centre == 0 && r.radius == 0) break;
  }
  qm::NETLINE_RECORD& first = qm::CNETDATA.line(l);
  int32_t node = ++qmp::CXY_HV_FDT.node_count;
  qm::CNETDATA.node_count = node;
  for (int k = 0; k < 2; ++k)
    qmp::CXY_HV_FDT.xy[node - 1][k] =
        (qmp::CXY_HV_FDT.xy[first.node_i - 1][k] + qmp::CXY_HV_FDT.xy[first.node_j - 1][k]) * 0.5f;
  int32_t second = ++qm::CNETDATA.netline_count;
  qm::CNETDATA.line(second) = first;
  qm::CNETDATA.line(second).node_i = static_cast<int16_t>(node);
  first.node_j = static_cast<int16_t>(node);
  return second;
}

TEST_F(NetDisplay, LeavingTheNetPageMergesAndRegeneratesOnlyAfterEdits) {
  const int32_t second = split_a_straight_line();
  for (int32_t changed : {0, 1}) {  // without edits first: the split pair is still there for the second
    SCOPED_TRACE(changed ? "edited" : "not edited");
    for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
      qm::CNETDATA.line(l).left_bottom = 0;
      qm::CNETDATA.line(l).right_top = 0;
    }
    int32_t zero = 0, layer = 1, colour = 7;
    qm::CFG_PEN(layer, zero, zero, colour, zero);  // a layer of the host's own, which nothing clears
    qm::CFG_STOREMODE(zero);
    qm::CFG_REDRAW();
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    qm::CFG_LINE(x1, y1, x2, y2);  // transient: gone only when the screen is regenerated
    ASSERT_EQ(qmp::headless_graphics().transient().size(), 1u);
    qm::CEDITSTACK.net_changed = changed;
    qm::REFORM_NETLINE_INFORMATION();
    EXPECT_EQ(qm::CNETDATA.line(second).kind == qm::kNetLineFree, changed == 1) << "merged";
    EXPECT_EQ(qmp::headless_graphics().transient().empty(), changed == 1) << "regenerated";
    bool levels = false;
    for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l)
      levels = levels || qm::CNETDATA.line(l).left_bottom != 0 || qm::CNETDATA.line(l).right_top != 0;
    EXPECT_TRUE(levels) << "levels and spans are recomputed either way";
  }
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
