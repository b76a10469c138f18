// Picking net lines on the example raft: the pick loop in every mode through the stand-in's input
// queue, the repeat and validity rules of the targets, Esc in each mode, the main-side rule, arcs,
// the full list, and the point routines of the layout commands.
// The example's net (tests/fixtures/demo_bars.h): nodes on a grid of 6000 mm from 0 to 18000; line 1
// runs from node 2 (6000, 0) to node 6 (6000, 6000), line 2 on to node 10 (6000, 12000), line 5
// from node 7 (12000, 6000) to node 11 (12000, 12000), lines 10, 11, 12 along y = 6000 (nodes 5, 6,
// 7, 8), 13, 14, 15 along y = 12000; lines 1 to 26 are ordinary lines (25 and 26 the arcs about node
// 17 at (9000, 3000), radius 4242.6, from node 2 to node 18 (9000, -1242.64) and on to node 3), lines
// 27 to 30 the outline edges (main sides of origin 1); lines 7, 8, 9, 19, 22 to 24 are free slots.
#include "bars/netline_picking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/demo_raft_session.h"
#include "net/net_nodes.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;

class NetLinePicking : public qmtest::DemoRaftSession {
 protected:
  NetLinePicking() : DemoRaftSession(plain_host_) {}
  void SetUp() override {
    DemoRaftSession::SetUp();
    CLAYREIN.current_code = 100;  // every line may be picked
  }

  // Runs the pick of TARGET and answers the lines picked.
  std::vector<int16_t> pick(int32_t target) {
    int32_t status = 0;
    SNAP_SITE_NET(target, count_, list_, node_, status);
    EXPECT_EQ(status, -1);
    return picked();
  }
  std::vector<int16_t> picked() const { return std::vector<int16_t>(list_, list_ + std::max(count_, 0)); }

  // The lines on the highlight layer as the last drawing of each left them: colour and width.
  struct Look {
    int32_t colour, width;
    bool operator==(const Look&) const = default;
  };
  Look look_of(double x1, double y1, double x2, double y2) const {
    Look look{-1, -1};
    for (const qmp::Entity& e : host_.current_figure().entities) {
      if (e.pen.layer != CLAYREIN.highlight_layer || e.kind != qmp::EntityKind::Line) continue;
      // The figure holds the plan in millimetres.
      if (std::fabs(e.x[0] - x1) < 1.0 && std::fabs(e.y[0] - y1) < 1.0 && std::fabs(e.x[1] - x2) < 1.0 &&
          std::fabs(e.y[1] - y2) < 1.0)
        look = {e.pen.colour, e.pen.width};
    }
    return look;
  }

  qmp::HeadlessGraphics plain_host_;
  int32_t count_ = 0, node_ = 0;
  int16_t list_[kPickedNetLineRoom] = {};
};

TEST_F(NetLinePicking, StartEdgesOfThroughBarsInEveryMode) {
  answers({"point 6000 2000",                             // line 1, nearer node 2
           "point 12000 10000",                           // line 5, nearer node 11
           "point 6000 2000",                             // line 1 again: unpicked
           "point 3000 3000",                             // nothing there: asked again
           "tab", "dialog mode3",
           "window 5000 5000 13000 13000",                // lines 2, 11, 14 and line 5 again
           "tab", "dialog mode4",
           "fence 11000 5000 19000 5000 19000 7000 11000 7000",  // line 12
           "tab", "dialog mode1",
           "point 0 6000", "point 6000 6000",             // line 10: a third edge at node 6
           "end"});
  EXPECT_EQ(pick(1), (std::vector<int16_t>{2, 11, 14, 12}));
  EXPECT_EQ(node_, 11) << "the node of the last line clicked";
  for (const char* shown : {"prompt: 请用光标选取: 通长筋起始定位边(网线),[Tab]键切换捕捉方式,[Esc]结束选取",
                            "prompt: 请用窗口选取: 通长筋起始定位边(网线),", "prompt: 请用围区选取: 通长筋起始定位边(网线),",
                            "prompt: 请用两点选取: 通长筋起始定位边(网线),", "prompt: 提示:每个节点上的定位边不能大于2个!"}) {
    EXPECT_TRUE(script_.shows(shown)) << shown;
  }
  // Picked lines in the highlight colour, unpicked ones back in the net colour.
  EXPECT_EQ(look_of(6000, 6000, 6000, 12000), (Look{15, 2}));
  EXPECT_EQ(look_of(6000, 0, 6000, 6000), (Look{CLAYREIN.net_colour, 1}));
  EXPECT_EQ(look_of(12000, 6000, 12000, 12000), (Look{CLAYREIN.net_colour, 1}));
}

TEST_F(NetLinePicking, EscInEachMode) {
  struct Case {
    const char* name;
    std::vector<const char*> script;
    std::vector<int16_t> kept;
    Look line_1;  // how line 1 is left on the highlight layer
  } cases[] = {
      {"cursor: everything unpicked", {"point 6000 2000", "esc"}, {}, {4, 1}},
      {"window: the highlights stay", {"tab", "dialog mode3", "window 5900 -100 6100 6100", "esc"}, {}, {15, 2}},
      {"polygon: the highlights stay", {"tab", "dialog mode4", "fence 5900 -100 6100 -100 6100 6100 5900 6100", "esc"}, {}, {15, 2}},
      {"two points: the picks stay", {"tab", "dialog mode1", "point 6000 -50", "point 6000 6050", "esc"}, {1}, {15, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    count_ = 0;
    for (const char* a : c.script) script_.answer(a);
    EXPECT_EQ(pick(0), c.kept);
    EXPECT_EQ(look_of(6000, 0, 6000, 6000), c.line_1);
    EXPECT_FALSE(script_.left_over());
    for (const char* a : {"tab", "dialog mode2", "esc"}) script_.answer(a);  // back to the cursor
    count_ = 0;
    pick(0);
  }
}

TEST_F(NetLinePicking, OnlyMainSidesBoundThroughBarsWithTheSwitchOn) {
  CREINPARA.locating_edges = 1;
  CLAYREIN.current_code = 1;
  answers({"point 6000 2000", "tab", "dialog mode3", "window -100 -1500 18100 18100", "end"});
  EXPECT_EQ(pick(2), (std::vector<int16_t>{27, 28, 29, 30})) << "no ordinary line, in no mode";
  EXPECT_TRUE(script_.shows("prompt: 请用光标选取: 通长筋终止定位边(板边界黄网线),"));
  // Commands that must reach every line lay with the code 100.
  CLAYREIN.current_code = 100;
  count_ = 0;
  answers({"window 5900 -100 6100 6100", "end"});
  EXPECT_EQ(pick(1), (std::vector<int16_t>{1}));
}

TEST_F(NetLinePicking, TheTargetsRefuseWhatTheirCommandsCannotTake) {
  struct Case {
    int32_t target;
    const char* point;
    int16_t kind11;  // a line made a main side first, or 0
    std::vector<int16_t> picked;
  } cases[] = {
      {4, "point 0 3000", 0, {}},       // an outline edge
      {4, "point 9000 6000", 0, {11}},  // an ordinary line becomes a main side
      {5, "point 0 3000", 0, {}},       // an outline edge is no locating edge to clear
      {5, "point 9000 6000", 0, {}},    // nor an ordinary line
      {5, "point 9000 6000", 11, {11}}, // a main side inside the raft
      {3, "point 0 3000", 0, {27}},     // deleting takes any line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "target " << c.target << " " << c.point);
    if (c.kind11 != 0) CNETDATA.line(c.kind11).kind = kNetLineMainSide;
    count_ = 0;
    answers({c.point, "end"});
    EXPECT_EQ(pick(c.target), c.picked);
    EXPECT_FALSE(script_.shows("prompt: 提示:")) << "refused without a message";
  }
}

TEST_F(NetLinePicking, TheTwoPointModeTakesLinesAlongTheSegmentAndAWindowTakesArcsByTheirEnds) {
  struct Case {
    const char* name;
    std::vector<const char*> script;
    std::vector<int16_t> picked;
  } cases[] = {
      {"along the segment, within the pick box", {"tab", "dialog mode1", "point 6000 -50", "point 6090 6050", "end"},
       {1}},
      {"an end node past the pick box", {"point 6000 -50", "point 6000 5800", "end"}, {}},
      {"crossing lines", {"point 3000 -100", "point 3000 7000", "end"}, {}},
      {"both ends of an arc", {"tab", "dialog mode3", "window 5900 -1300 9100 100", "end"}, {25}},
      {"the middle of an arc only", {"window 7000 -1300 7800 -500", "end"}, {}},
      {"an arc clicked at its middle", {"tab", "dialog mode2", "point 7376 -920", "end"}, {25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    count_ = 0;
    for (const char* a : c.script) script_.answer(a);
    EXPECT_EQ(pick(0), c.picked);
    EXPECT_FALSE(script_.left_over());
  }
}

TEST_F(NetLinePicking, AFullListRefusesTheNextLineAndAFenceOfFiftyCornersPicks) {
  count_ = kPickedNetLineRoom;
  std::fill(list_, list_ + kPickedNetLineRoom, static_cast<int16_t>(30));
  answers({"point 6000 2000", "end"});
  EXPECT_EQ(pick(0).size(), static_cast<size_t>(kPickedNetLineRoom));
  EXPECT_EQ(list_[kPickedNetLineRoom - 1], 30);
  EXPECT_TRUE(script_.shows("prompt: 提示:一次选取的目标太多, 请分多次进行!"));

  // Fifty corners on a circle of 4500 about (9000, 9000) hold nodes 6, 7, 10 and 11 (4243 away).
  std::string fence = "fence";
  for (int k = 0; k < qmp::HeadlessGraphics::kFenceMostCorners; ++k) {
    const double a = 2.0 * 3.14159265358979 * k / qmp::HeadlessGraphics::kFenceMostCorners;
    fence += " " + std::to_string(9000 + 4500 * std::cos(a)) + " " + std::to_string(9000 + 4500 * std::sin(a));
  }
  count_ = 0;
  answers({"tab", "dialog mode4"});
  script_.answer(fence);
  answers({"end"});
  EXPECT_EQ(pick(6), (std::vector<int16_t>{2, 5, 11, 14}));
}

TEST_F(NetLinePicking, AKeptTwoPointModeStartsATargetThatDoesNotOfferIt) {
  answers({"tab", "dialog mode1", "end"});
  pick(1);
  answers({"point 6000 -50", "point 6000 6050", "end"});
  EXPECT_EQ(pick(3), (std::vector<int16_t>{1}));
  // Its mode dialog offers the other three.
  answers({"tab", "dialog mode3", "window 5900 5900 6100 12100", "end"});
  EXPECT_EQ(pick(3), (std::vector<int16_t>{1, 2}));
}

TEST_F(NetLinePicking, TheReferenceNodeMovesItsLineToTheHead) {
  struct Case {
    std::vector<const char*> script;
    int32_t node;
    std::vector<int16_t> list;
  } cases[] = {
      {{"point 3000 6000", "point 11000 6000"}, 7, {11, 1, 14}},  // node 5 is no end of a picked line
      {{"point 12000 5000"}, 7, {11, 1, 14}},                    // line 4 is not picked: its node's line
      {{"point 6000 1000"}, 2, {1, 11, 14}},                     // line 1 stays at the head
      {{"tab", "esc"}, 0, {1, 11, 14}},
  };
  for (const Case& c : cases) {
    const int16_t lines[3] = {1, 11, 14};
    std::copy(lines, lines + 3, list_);
    for (const char* a : c.script) script_.answer(a);
    int32_t node = -1;
    GET_REFERENCE_POINT(3, list_, node);
    EXPECT_EQ(node, c.node);
    EXPECT_EQ(std::vector<int16_t>(list_, list_ + 3), c.list);
    EXPECT_FALSE(script_.left_over());
  }
  EXPECT_TRUE(script_.shows("prompt: 请输入: 起始位参考点(选取目标:网线的节点, 按<Esc>返回)"));
}

TEST_F(NetLinePicking, TheNodeAndLinePointsOfTheLayoutCommands) {
  // The first node of the lowest-numbered line within the pick box, not the nearest one: line 1's
  // node 2 is 4472 from (2000, 2000), node 1 only 2828 (line 27).
  host_.set_pick_box(4500.0f);
  answers({"point 2000 2000"});
  int32_t node = 0, status = 0;
  SNAP_NEARPOINT(node, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(node, 2);
  host_.set_pick_box(100.0f);
  answers({"point 3000 3000", "tab"});
  SNAP_NEARPOINT(node, status);
  EXPECT_EQ(status, 10);

  int32_t line = 0;
  answers({"point 9000 12000", "end"});
  SNAP_NEARLINEPOINT(5, 2, node, line, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(line, 14);
  EXPECT_EQ(node, 10) << "node i on a tie";
  EXPECT_EQ(look_of(6000, 12000, 12000, 12000), (Look{5, 2}));
  SNAP_NEARLINEPOINT(5, 2, node, line, status);
  EXPECT_EQ(status, -1);
}

TEST(NetLineOrder, TheLocatingEdgesByTheDistanceOfTheirMiddlesFromTheReferenceNode) {
  qmtest::reset_module_and_host();
  // Worked by hand from the nodes: midpoints of lines 1 (6000, 3000) 6708 from node 1, 11 (9000,
  // 6000) 10817, 5 (12000, 9000) 15000; lines 10 and 1 are equally far (6708).
  const float nodes[][2] = {{0, 0}, {6000, 0}, {12000, 0}, {0, 6000}, {6000, 6000}, {12000, 6000}, {12000, 12000}};
  for (int n = 0; n < 7; ++n) set_net_node_xy(n + 1, nodes[n][0], nodes[n][1]);
  auto line = [](int l, int i, int j) {
    CNETDATA.line(l).kind = kNetLineOrdinary;
    CNETDATA.line(l).node_i = static_cast<int16_t>(i);
    CNETDATA.line(l).node_j = static_cast<int16_t>(j);
  };
  line(1, 2, 5);
  line(5, 6, 7);
  line(10, 4, 5);
  line(11, 5, 6);
  CNETDATA.netline_count = 11;
  CLAYREIN.ref_node = 1;
  const int16_t start[3] = {5, 1, 11}, end[2] = {10, 1};
  std::copy(start, start + 3, CLAYREIN.start_lines);
  std::copy(end, end + 2, CLAYREIN.end_lines);
  CLAYREIN.start_count = 3;
  CLAYREIN.end_count = 2;
  ARRANGE_START_END_SIDE();
  EXPECT_EQ(std::vector<int16_t>(CLAYREIN.start_lines, CLAYREIN.start_lines + 3), (std::vector<int16_t>{1, 11, 5}));
  EXPECT_EQ(std::vector<int16_t>(CLAYREIN.end_lines, CLAYREIN.end_lines + 2), (std::vector<int16_t>{10, 1}));
  qmtest::reset_module_and_host();
}

TEST(NetLinePrompt, TheTextsOfTheTargetsWithinTheirRoom) {
  struct Case {
    int32_t target, mode, variant;
    const char* text;  // UTF-8, up to its backslash
  } cases[] = {
      {0, 2, 0, "请用光标选取: 支座钢筋定位边(网线),[Tab]键切换捕捉方式,[Esc]结束选取\\"},
      {1, 1, 1, "请用两点选取: 通长筋起始定位边(板边界黄网线),[Tab]键切换捕捉方式,[Esc]结束选取\\"},
      {2, 3, 0, "请用窗口选取: 通长筋终止定位边(网线),[Tab]键切换捕捉方式,[Esc]结束选取\\"},
      {3, 1, 1, "请用两点选取: 要删除的网线,[Tab]键切换捕捉方式,[Esc]结束选取\\"},
      {14, 7, 0, "请用围区选取: 连通的相邻支座筋(网线),[Tab]键切换捕捉方式,[Esc]结束选取\\"},
  };
  for (const Case& c : cases) {
    char text[kNetPickPromptRoom + 1];
    std::memset(text, '#', sizeof text);
    GET_SNAPNETLINEPROMPT(c.target, c.mode, c.variant, text);
    const std::string gbk = GBK(c.text);
    ASSERT_LE(gbk.size(), static_cast<size_t>(kNetPickPromptRoom)) << c.target;
    EXPECT_EQ(std::string(text, gbk.size()), gbk) << c.target;
    EXPECT_EQ(std::string(text + gbk.size(), kNetPickPromptRoom - gbk.size()),
              std::string(kNetPickPromptRoom - gbk.size(), ' '));
    EXPECT_EQ(text[kNetPickPromptRoom], '#') << "written past the room";
  }
  char kept[kNetPickPromptRoom];
  std::memset(kept, 'k', sizeof kept);
  GET_SNAPNETLINEPROMPT(15, 2, 0, kept);
  EXPECT_EQ(kept[0], 'k');
}

}  // namespace
