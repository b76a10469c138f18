// Adding net lines: the two commands with their scripted answers, the slot of a new line at the
// store's limit, the node and line snaps, the lines at a node, and the two-point input's answers.
// Every expected point is worked by hand from the coordinates of its case.
#include "net/net_add_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "net/net_display.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
using qmp::EntityKind;

constexpr qmtest::SideLevels kNoSlab{kNoSlabLevel, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel};

class NetAddLines : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }
  void answers(std::initializer_list<const char*> lines) {
    for (const char* l : lines) script_.answer(l);
  }
  // Line l from node i to node j, of the kind given.
  static NETLINE_RECORD& line(int32_t l, int32_t i, int32_t j, int16_t kind = kNetLineOrdinary) {
    NETLINE_RECORD& r = net_.line(l, i, j, kNoSlab);
    r.kind = kind;
    return r;
  }
  static std::vector<qmp::Entity> stored(EntityKind kind) {
    std::vector<qmp::Entity> out;
    for (const auto& e : qmp::headless_graphics().current_figure().entities)
      if (e.kind == kind) out.push_back(e);
    return out;
  }

  static inline qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(NetAddLines, TwoNodesAlreadyJoinedAreDrawnButNotStoredAgain) {
  net_.node(1, 0, 0).node(2, 6000, 0).node(3, 6000, 6000);
  line(1, 1, 2);
  line(2, 2, 3);
  answers({"point 10 -20", "move 3000 0", "point 5990 5", "esc"});
  ADD_TWOPOINT_NETLINE();
  EXPECT_EQ(CNETDATA.netline_count, 2);
  const auto drawn = stored(EntityKind::Line);
  ASSERT_EQ(drawn.size(), 1u);
  // Snapped to the two nodes, in the main-side colour on the net layer.
  EXPECT_EQ(drawn[0].x, (std::vector<double>{0, 6000}));
  EXPECT_EQ(drawn[0].y, (std::vector<double>{0, 0}));
  EXPECT_EQ(drawn[0].pen.layer, CLAYREIN.net_layer);
  EXPECT_EQ(drawn[0].pen.colour, CLAYREIN.net_colour + 10);
  EXPECT_EQ(drawn[0].pen.width, 0);
  EXPECT_TRUE(qmp::headless_graphics().transient().empty()) << "the rubber band is erased";
  EXPECT_EQ(qmp::headless_graphics().store_mode(), 1) << "the store mode found is put back";
}

TEST_F(NetAddLines, ANewLineIsAMainSideOfTheUserWithItsNodesInTheNetsOrder) {
  net_.node(1, 6000, 6000).node(2, 0, 0).node(3, 0, 6000);
  line(1, 2, 1);
  line(2, 3, 2);
  // From (6000, 6000) to (0, 6000): the net's order puts the smaller x first.
  answers({"point 6000 6000", "point 0 6000", "esc"});
  ADD_TWOPOINT_NETLINE();
  ASSERT_EQ(CNETDATA.netline_count, 3);
  const NETLINE_RECORD& r = CNETDATA.line(3);
  EXPECT_EQ(r.kind, kNetLineMainSide);
  EXPECT_EQ(r.origin, kOriginAxis);
  EXPECT_EQ(r.radius, 0);
  EXPECT_EQ(r.node_i, 3);
  EXPECT_EQ(r.node_j, 1);
  EXPECT_EQ(r.left_top, kNoSlabLevel);
}

TEST_F(NetAddLines, TwoNodesWithin25OfEachOtherMakeNoLineFromANodeToItself) {
  // With a small aperture the second point snaps onto node 2, which the node lookup then answers
  // as node 1, 10 mm away.
  qmp::headless_graphics().set_aperture(5.0f);
  net_.node(1, 0, 0).node(2, 10, 10).node(3, 6000, 0);
  line(1, 1, 3);
  line(2, 2, 3);
  answers({"point 0 0", "point 10 10", "esc"});
  ADD_TWOPOINT_NETLINE();
  EXPECT_EQ(CNETDATA.netline_count, 2);
  EXPECT_EQ(stored(EntityKind::Line).size(), 1u) << "drawn all the same";
}

TEST_F(NetAddLines, AtTheStoresLimitAFreedArcSlotIsTakenClearedOrTheNetIsFull) {
  for (bool one_freed : {true, false}) {
    SCOPED_TRACE(one_freed ? "one arc slot freed" : "no slot free");
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    net_.node(1, 0, 0).node(2, 6000, 0).node(3, 0, 6000).node(4, 6000, 6000).node(5, 3000, 3000);
    line(1, 1, 3);
    line(2, 2, 4);
    for (int32_t l = 3; l <= kMaxNetLines; ++l) line(l, 3, 4);
    NETLINE_RECORD& old = net_.arc(17, 3, 4, 5, 4242.6f, 45, 135, {100, 0, 100, 0});
    old.support_value = 1234;
    if (one_freed) old.kind = kNetLineFree;

    answers({"point 0 0", "point 6000 0", "esc"});
    ADD_TWOPOINT_NETLINE();
    EXPECT_EQ(CNETDATA.netline_count, kMaxNetLines);
    if (!one_freed) {
      EXPECT_TRUE(script_.shows("prompt: 网线太多> 5000 !")) << script_.transcript();
      EXPECT_EQ(stored(EntityKind::Line).size(), 1u) << "the segment is drawn";
      continue;
    }
    const NETLINE_RECORD& r = CNETDATA.line(17);
    EXPECT_EQ(r.kind, kNetLineMainSide);
    EXPECT_EQ(r.node_i, 1);
    EXPECT_EQ(r.node_j, 2);
    EXPECT_EQ(r.arc_centre, 0);
    EXPECT_EQ(r.arc_start, 0);
    EXPECT_EQ(r.arc_end, 0);
    EXPECT_EQ(r.support_value, 0);
    EXPECT_EQ(r.left_top, kNoSlabLevel);
    EXPECT_EQ(r.right_bottom, kNoSlabLevel);
    EXPECT_EQ(std::string(r.axis_label, 5), "     ");
    // Drawn straight by the net display, and no arc anywhere but where one still is.
    int32_t flag = 0;
    SHOW_CODE(flag);
    EXPECT_TRUE(stored(EntityKind::Arc).empty());
    const auto lines = stored(EntityKind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const qmp::Entity& e) {
      return e.x == std::vector<double>{0, 6000} && e.y == std::vector<double>{0, 0};
    }));
  }
}

TEST_F(NetAddLines, APointAndANetLineFollowTheContinuationThePerpendicularAndThePickDirection) {
  struct Case {
    const char* name;
    float start_x, start_y;       // the start node (an end of a line to the `away` node)
    float away_x, away_y;
    float pick_x, pick_y;         // the point on the target
    bool arc_target;              // the straight y = 10000 from x 0 to 20000, or the arc about (0, 0),
                                  // radius 10000, 0 to 90 degrees
    int16_t target_kind;
    float end_x, end_y;           // the new line's far end; both -1: nothing added
  } cases[] = {
      // The line to (3000, 1000) runs at 243.43 degrees; the new line back from (7000, 10000) at
      // 248.20: within 10 degrees, so it continues that line to y = 10000 at x = 7500.
      {"continuation", 5000, 5000, 3000, 1000, 7000, 10000, false, kNetLineMainSide, 7500, 10000},
      // From (9000, 10000) back at 231.34 degrees: 12.09 from the line, no continuation; the
      // perpendicular foot (5000, 10000) lies well inside the target.
      {"perpendicular foot", 5000, 5000, 3000, 1000, 9000, 10000, false, kNetLineOrdinary, 5000, 10000},
      // The foot (9, 10000) is within 10 of the target's end (0, 10000): the pick direction from
      // (9, 5000) through (4000, 10000) gives the end.
      {"foot within 10 of an end", 9, 5000, 9, 0, 4000, 10000, false, kNetLineOrdinary, 4000, 10000},
      {"foot 30 from an end", 30, 5000, 30, 0, 4000, 10000, false, kNetLineOrdinary, 30, 10000},
      // Along 45 degrees from (3000, 3000) through (5000, 5000) onto the arc at 45 degrees; the pick
      // at 44 degrees looks back at 221.62, 3.38 from the line's 225.
      {"continuation onto an arc", 5000, 5000, 3000, 3000, 7193.4f, 6946.6f, true, kNetLineMainSide, 7071.07f,
       7071.07f},
      // No line near the pick direction and no perpendicular on an arc: the pick direction, y = 5000,
      // meets the arc at 30 degrees.
      {"pick direction onto an arc", 5000, 5000, 5000, 0, 8660.25f, 5000, true, kNetLineOrdinary, 8660.25f, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    net_.node(1, c.start_x, c.start_y).node(2, c.away_x, c.away_y).node(3, 0, 10000).node(4, 20000, 10000);
    net_.node(5, 10000, 0).node(6, 0, 0).node(7, 0, 10000);
    line(1, 2, 1);
    if (c.arc_target) net_.arc(2, 5, 7, 6, 10000, 0, 90, kNoSlab).kind = c.target_kind;
    else line(2, 3, 4, c.target_kind);
    std::string first = "point " + std::to_string(c.start_x) + " " + std::to_string(c.start_y);
    std::string pick = "point " + std::to_string(c.pick_x) + " " + std::to_string(c.pick_y);
    script_.answer(first);
    script_.answer(pick);
    script_.answer("esc");
    ADD_POINTLINE_NETLINE();
    ASSERT_EQ(CNETDATA.netline_count, 3);
    const NETLINE_RECORD& r = CNETDATA.line(3);
    EXPECT_EQ(r.kind, kNetLineMainSide);
    const int32_t far = r.node_i == 1 ? r.node_j : r.node_i;
    EXPECT_NEAR(net_node_x(far), c.end_x, 0.5);
    EXPECT_NEAR(net_node_y(far), c.end_y, 0.5);
    // The target is not split at the new node.
    EXPECT_EQ(CNETDATA.line(2).kind, c.target_kind);
  }
}

TEST_F(NetAddLines, AnEndOnAnExistingNodeOfAMainSideMarksItForTheDivisionOfMainSides) {
  for (int16_t kind : {kNetLineMainSide, kNetLineOrdinary}) {
    SCOPED_TRACE(kind);
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    net_.node(1, 5000, 5000).node(2, 3000, 1000).node(3, 0, 10000).node(4, 20000, 10000).node(5, 7500, 10000);
    CNETDATA.used(5) = 0;  // a node on the target that no line uses
    line(1, 2, 1);
    line(2, 3, 4, kind);
    answers({"point 5000 5000", "point 7000 10000", "esc"});
    ADD_POINTLINE_NETLINE();
    EXPECT_EQ(CNETDATA.netline_count, 3);
    EXPECT_EQ(CNETDATA.line(3).node_j, 5);
    EXPECT_EQ(CNETDATA.used(5), kind == kNetLineMainSide ? 1 : 0);
  }
}

TEST_F(NetAddLines, APointAndALineAlreadyJoinedOrWithoutAnEndAddNothing) {
  net_.node(1, 5000, 5000).node(2, 5000, 10000).node(3, 0, 10000).node(4, 20000, 10000).node(5, 5000, 0);
  net_.node(6, 25000, 5000).node(7, 25000, 0);
  line(1, 1, 2);
  line(2, 3, 4);
  line(3, 5, 1);
  line(4, 7, 6);
  // The perpendicular from (5000, 5000) ends on node 2, already joined: drawn, not stored. A pick
  // away from every line is asked again.
  answers({"point 5000 5000", "point 8000 8000", "point 8000 10000",
           // From (25000, 5000) no line continues, the foot (25000, 10000) is off the target, and
           // the pick direction meets its line at x = 20297, past its end: no end, nothing drawn.
           "point 25000 5000", "point 20250 10050", "esc"});
  ADD_POINTLINE_NETLINE();
  EXPECT_EQ(CNETDATA.netline_count, 4);
  const auto drawn = stored(EntityKind::Line);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].y, (std::vector<double>{5000, 10000}));
}

TEST_F(NetAddLines, ANodeWithTwelveLinesGivesThemSortedByAngleAndNoMoreThanTheRoom) {
  net_.node(1, 0, 0);
  // Twelve spokes every 30 degrees, numbered out of angle order: 7 * k mod 12.
  for (int32_t k = 0; k < 12; ++k) {
    const int32_t step = (7 * k) % 12;
    const double a = step * 30.0 * 3.14159265358979 / 180.0;
    net_.node(2 + k, static_cast<float>(std::round(6000 * std::cos(a))), static_cast<float>(std::round(6000 * std::sin(a))));
    line(1 + k, 1, 2 + k);
  }
  line(13, 2, 3);  // not at node 1
  std::vector<int32_t> lines(kMostLinesAtNode, -7), nodes(kMostLinesAtNode, -7);
  std::vector<float> angles(kMostLinesAtNode, -7);
  int32_t count = 0;
  GET_NODE_NEARPOINT(1, lines.data(), nodes.data(), angles.data(), count, kMostLinesAtNode);
  ASSERT_EQ(count, 12);
  for (int32_t k = 0; k < 12; ++k) {
    EXPECT_NEAR(angles[k], 30.0f * k, 0.01f);
    EXPECT_EQ((7 * (lines[k] - 1)) % 12, k) << "line " << lines[k];
    EXPECT_EQ(nodes[k], lines[k] + 1);
  }
  // A caller with room for 10 gets 10, and nothing past them is written.
  std::fill(lines.begin(), lines.end(), -7);
  GET_NODE_NEARPOINT(1, lines.data(), nodes.data(), angles.data(), count, 10);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(lines[10], -7);

  // The point-and-line command from that node: the pick on y = 8000, past the spokes, looks back at
  // 296.57 degrees, so the continuation runs along the spoke at 300 degrees (line 11) back through
  // the node onto the target at x = -8000 / tan(60) = -4618.80.
  net_.node(20, -20000, 8000).node(21, 20000, 8000);
  line(14, 20, 21);
  answers({"point 0 0", "point -4000 8000", "esc"});
  ADD_POINTLINE_NETLINE();
  ASSERT_EQ(CNETDATA.netline_count, 15);
  const NETLINE_RECORD& r = CNETDATA.line(15);
  EXPECT_NEAR(net_node_x(r.node_i), -4618.80f, 0.5f);
  EXPECT_NEAR(net_node_y(r.node_i), 8000.0f, 0.5f);
}

TEST_F(NetAddLines, TheNodeSnapTakesTheFirstLinesNodeNotTheNearest) {
  struct Case {
    const char* name;
    float x, y;
    int32_t node;
  } cases[] = {
      {"node i of the lowest-numbered live line", 0, 0, 5},
      {"node j when node i is outside", 4900, 4900, 6},
      {"a freed line's nodes are passed over", 20000, 20000, 0},
      {"nothing near", 9000, 0, 0},
  };
  net_.node(5, 100, 100).node(6, 5000, 5000).node(7, 10, 10).node(8, 4950, 4950).node(9, 20000, 20000);
  line(1, 5, 6);
  line(2, 7, 8);
  line(3, 9, 8).kind = kNetLineFree;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float x = c.x, y = c.y;
    int32_t node = -1;
    GET_XY_NEAR_POINT(x, y, 300.0f, node);
    EXPECT_EQ(node, c.node);
    EXPECT_EQ(x, c.node ? net_node_x(c.node) : c.x);
    EXPECT_EQ(y, c.node ? net_node_y(c.node) : c.y);
  }
}

TEST_F(NetAddLines, TheLineUnderTheCursorIsTheFirstStraightLineOrArcItTouches) {
  // An arc about (0, 0) of radius 5000 from 300 to 420 degrees (through 0), one with its two ends on
  // one node, and a straight line.
  net_.node(1, 0, 0).node(2, 2500, -4330.13f).node(3, 2500, 4330.13f).node(4, 5000, 0);
  net_.node(5, 0, 8000).node(6, 9000, 8000);
  net_.arc(1, 4, 4, 1, 5000, 0, 360, kNoSlab);
  net_.arc(2, 2, 3, 1, 5000, 300, 420, kNoSlab);
  line(3, 5, 6);
  struct Case {
    const char* name;
    float x, y;
    int32_t line;
  } cases[] = {
      {"on the arc at 10 degrees, its angle plus 360 inside", 4924, 868, 2},
      {"on the arc at 330 degrees", 4330, -2500, 2},
      {"off the arc's angles", -5000, 0, 0},
      {"off its radius by more than the half size", 5400, 0, 0},
      {"a straight line crossing the square", 3000, 8050, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float h = 300.0f;
    const float px[4] = {c.x - h, c.x + h, c.x + h, c.x - h}, py[4] = {c.y - h, c.y - h, c.y + h, c.y + h};
    int32_t line = -1;
    GET_XY_NEARNETLINE(4, c.x, c.y, h, px, py, line);
    EXPECT_EQ(line, c.line);
  }
}

TEST_F(NetAddLines, TheTwoPointInputAnswersEveryWayTheUserEndsIt) {
  net_.node(1, 0, 0).node(2, 6000, 0).node(3, 6000, 6000);
  line(1, 1, 2);
  line(2, 2, 3);
  struct Case {
    const char* name;
    int32_t mode;
    std::vector<const char*> answers;
    int32_t status;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // when given
  } cases[] = {
      {"Tab at the first point", 0, {"tab"}, kPointsTabFirst},
      {"Esc at the first point", 0, {"esc"}, kPointsEnded},
      {"the end at the first point", 0, {"end"}, kPointsEnded},
      {"Esc during the band", 0, {"point 0 0", "move 10 10", "esc"}, kPointsEnded},
      {"the end during the band", 0, {"point 0 0", "end"}, kPointsEnded},
      {"a first point off the nodes is asked again", 0, {"point 3000 3000", "point 20 20", "point 6100 6100"},
       kPointsGiven, 0, 0, 6000, 6000},
      {"a second point on the first node or off the nodes goes on", 0,
       {"point 0 0", "point 50 0", "point 3000 0", "tab", "move 1 1", "point 6000 -80"}, kPointsGiven, 0, 0, 6000, 0},
      {"raw points", 1, {"point 1 2", "move 7 7", "point 3 4"}, kPointsGiven, 1, 2, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmp::headless_graphics().reset();
    for (const char* a : c.answers) script_.answer(a);
    float x[2] = {-1, -1}, y[2] = {-1, -1};
    int32_t status = -9;
    GET_ADDLINE_TWOPOINTCOOR(x, y, c.mode, status);
    EXPECT_EQ(status, c.status);
    EXPECT_FALSE(script_.left_over());
    EXPECT_TRUE(qmp::headless_graphics().transient().empty()) << "the band leaves nothing behind";
    EXPECT_EQ(qmp::headless_graphics().xor_mode(), 0);
    if (c.status != kPointsGiven) continue;
    EXPECT_EQ(x[0], c.x1);
    EXPECT_EQ(y[0], c.y1);
    EXPECT_EQ(x[1], c.x2);
    EXPECT_EQ(y[1], c.y2);
  }
}

}  // namespace
