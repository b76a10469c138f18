// Chains and rectangles of net lines: the corners of a rectangle, the two sketches on the host calls
// they make, the chain's answers (Tab, the coordinate dialog, short steps) and what the rectangle
// stores where it meets the net. Expected points are worked by hand from each case's coordinates.
#include "net/net_chains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
using qmp::EntityKind;

constexpr qmtest::SideLevels kNoSlab{kNoSlabLevel, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel};

// Keeps the window, viewport and display mode a sketch asks for.
class SketchHost : public qmp::HeadlessGraphics {
 public:
  std::vector<std::vector<double>> viewports, windows;
  std::vector<int32_t> modes;
  void op_SETVIEWPORT(int32_t& x0, int32_t& x1, int32_t& y0, int32_t& y1, int32_t& mode) override {
    viewports.push_back({double(x0), double(x1), double(y0), double(y1), double(mode)});
  }
  void op_SETWINDOW(int32_t& w, int32_t& h, float& wx, float& wy, float& ox, float& oy) override {
    windows.push_back({double(w), double(h), wx, wy, ox, oy});
  }
  void op_SETDISPMODE(int32_t& mode) override { modes.push_back(mode); }
};

class NetChains : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    CEDITSTACK.rect_mode = 1;
    CEDITSTACK.rect_length = CEDITSTACK.rect_width = 1000;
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
  static NETLINE_RECORD& line(int32_t l, int32_t i, int32_t j) { return net_.line(l, i, j, kNoSlab); }
  static size_t stored_lines() {
    size_t n = 0;
    for (const auto& e : qmp::headless_graphics().current_figure().entities) n += e.kind == EntityKind::Line;
    return n;
  }
  static void rectangle() {
    ADD_RECTANGLE_NETLINE(CEDITSTACK.rect_length, CEDITSTACK.rect_width, CEDITSTACK.rect_angle, CEDITSTACK.rect_mode);
  }
  static inline qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(NetChains, TheCornersOfARectangleTurnWithItsAngle) {
  struct Case {
    float angle;
    float x[4], y[4];
  } cases[] = {
      // Length 4000, width 2000 about (1000, 500).
      {0, {-1000, 3000, 3000, -1000}, {-500, -500, 1500, 1500}},
      // u = (0.8660, 0.5), v = (-0.5, 0.8660): half length (1732.05, 1000), half width (-500, 866.03).
      {30, {-232.05f, 3232.05f, 2232.05f, -1232.05f}, {-1366.03f, 633.97f, 2366.03f, 366.03f}},
      {90, {2000, 2000, 0, 0}, {-1500, 2500, 2500, -1500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    float x[5] = {}, y[5] = {};
    GET_RECTANGLECOOR(4000, 2000, c.angle, 1000.0f, 500.0f, x, y);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(x[k], c.x[k], 0.01f) << "corner " << k + 1;
      EXPECT_NEAR(y[k], c.y[k], 0.01f) << "corner " << k + 1;
    }
    EXPECT_EQ(x[4], x[0]);
    EXPECT_EQ(y[4], y[0]);
  }
}

TEST_F(NetChains, TheSketchesFitTheirFigureIntoThePicture) {
  struct Case {
    const char* name;
    float x1, y1, x2, y2;
    std::vector<double> window;  // width, height, extent across and up, margins
    double cx, cy, r, ex, ey;   // the circle at the first point, shifted, and the segment's far end
  } cases[] = {
      // Less than 2000 apart either way: a window of 3000 by 3000 with margins of 300.
      {"a short step", 100, 200, 600, 1000, {200, 150, 3000, 3000, 300, 300}, 0, 0, 47.17, 500, 800},
      // 10000 across and 4000 down: 15000 by 6000, margins 1500 and 600; shifted to start at (0, 4000).
      {"a long segment", 0, 0, 10000, -4000, {200, 150, 15000, 6000, 1500, 600}, 0, 4000, 538.52, 10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SketchHost host;
    m_pCfg = &host;
    DRAWFIGURELINEDLG(200, 150, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(host.viewports, (std::vector<std::vector<double>>{{0, 199, 0, 149, 8}}));
    ASSERT_EQ(host.windows.size(), 1u);
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(host.windows[0][k], c.window[k], 0.01) << k;
    EXPECT_EQ(host.modes, std::vector<int32_t>{7});
    const auto& drawn = host.transient();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, EntityKind::Circle);
    EXPECT_NEAR(drawn[0].x[0], c.cx, 0.01);
    EXPECT_NEAR(drawn[0].y[0], c.cy, 0.01);
    EXPECT_NEAR(drawn[0].size[0], c.r, 0.01);
    EXPECT_NEAR(drawn[1].x[1], c.ex, 0.01);
    EXPECT_NEAR(drawn[1].y[1], c.ey, 0.01);
    EXPECT_EQ(host.store_mode(), 1) << "the modes found are put back";
    qmp::install_headless_graphics();
  }

  SketchHost host;
  m_pCfg = &host;
  DRAWFIGURERECTDLG(200, 150, 0.0f, 4000, 2000);
  EXPECT_EQ(host.viewports, (std::vector<std::vector<double>>{{0, 199, 0, 149, 8}}));
  EXPECT_EQ(host.windows, (std::vector<std::vector<double>>{{200, 150, 6000, 3000, 1000, 500}}));
  EXPECT_EQ(host.modes, std::vector<int32_t>{7});
  ASSERT_EQ(host.transient().size(), 4u);
  EXPECT_EQ(host.transient()[0].x, (std::vector<double>{0, 4000}));
  EXPECT_EQ(host.transient()[2].y, (std::vector<double>{2000, 2000}));
  qmp::install_headless_graphics();
}

TEST_F(NetChains, AChainStoresEachStepAndDrawsButDoesNotStoreWhatIsThereAlready) {
  net_.node(1, 0, 0).node(2, 6000, 0).node(3, 6000, 6000);
  line(1, 1, 2);
  answers({"point 10 10",
           // Along the line already there: drawn, not stored.
           "move 3000 0", "point 6000 0",
           // 5 mm on: no new point, asked again.
           "point 6005 0",
           // Tab: the dialog, Cancel, the band again; Tab again and an increment of (0, 6000).
           "tab", "dialog cancel", "tab", "dialog ok mode=1 first=0 second=6000",
           // On to a point of its own.
           "point 9000 6000", "esc"});
  ADD_CONTINUE_NETLINE();
  ASSERT_EQ(CNETDATA.netline_count, 3);
  EXPECT_EQ(CNETDATA.line(2).node_i, 2);
  EXPECT_EQ(CNETDATA.line(2).node_j, 3);
  EXPECT_EQ(CNETDATA.line(3).node_i, 3);
  EXPECT_NEAR(net_node_x(CNETDATA.line(3).node_j), 9000.0f, 1e-3);
  EXPECT_EQ(CNETDATA.line(3).kind, kNetLineMainSide);
  EXPECT_EQ(CNETDATA.line(3).origin, kOriginAxis);
  EXPECT_EQ(stored_lines(), 3u);
  size_t next_prompts = 0;
  for (size_t at = 0; (at = script_.transcript().find("点取增加网线的下一点", at)) != std::string::npos; ++at) ++next_prompts;
  // One prompt per pass: the first step, the short step asked again, the dialog's point, the last
  // point, and the pass Esc ends.
  EXPECT_EQ(next_prompts, 5u);
  EXPECT_TRUE(qmp::headless_graphics().transient().empty());
}

TEST_F(NetChains, TabOrEscAtTheFirstPointEndsTheChain) {
  for (const char* first : {"tab", "esc", "end"}) {
    SCOPED_TRACE(first);
    qmtest::ScriptedAnswers script;
    script.answer(first);
    ADD_CONTINUE_NETLINE();
    EXPECT_FALSE(script.shows("下一点")) << script.transcript();
    EXPECT_FALSE(script.left_over());
  }
}

TEST_F(NetChains, WithTheNetFullAChainSegmentIsDrawnAndARectangleDrawsNothing) {
  net_.node(1, 0, 0).node(2, 6000, 0);
  for (int32_t l = 1; l <= kMaxNetLines; ++l) line(l, 1, 2);
  answers({"point 0 0", "point 0 6000", "esc"});
  ADD_CONTINUE_NETLINE();
  EXPECT_EQ(stored_lines(), 1u);
  EXPECT_TRUE(script_.shows("prompt: 网线太多> 5000 !"));
  answers({"dialog ok cursor=0 x0=20000 y0=20000"});
  rectangle();
  EXPECT_EQ(CNETDATA.netline_count, kMaxNetLines);
  EXPECT_EQ(stored_lines(), 1u);
}

TEST_F(NetChains, ARectangleJoinsTheNodesNearItsCornersAndSkipsSidesThereAlready) {
  // Nodes 20 mm off corners 1 and 2 of a 6000 by 4000 rectangle about (3000, 2000), joined by a line.
  net_.node(1, 20, -20).node(2, 5980, 15);
  line(1, 1, 2);
  answers({"dialog ok cursor=0 x0=3000 y0=2000 length=6000 width=4000"});
  rectangle();
  ASSERT_EQ(CNETDATA.netline_count, 4);
  // Sides 2 to 4, from node 2 up, across and down to node 1.
  EXPECT_EQ(CNETDATA.line(2).node_i, 2);
  EXPECT_EQ(CNETDATA.line(4).node_j, 1);
  EXPECT_EQ(CNETDATA.node_count, 4);
  EXPECT_EQ(stored_lines(), 3u) << "the side already there is not drawn";
  EXPECT_EQ(CEDITSTACK.rect_mode, 0);
  EXPECT_EQ(CEDITSTACK.rect_length, 6000);
}

TEST_F(NetChains, ARectangleShorterThanTheNodeSnapStoresOneLine) {
  answers({"dialog ok cursor=0 x0=5000 y0=5000 length=20 width=1000"});
  rectangle();
  // The short sides come to one node each and are not stored; both long sides join the same two
  // nodes, so the second is there already.
  ASSERT_EQ(CNETDATA.netline_count, 1);
  const NETLINE_RECORD& r = CNETDATA.line(1);
  EXPECT_NE(r.node_i, r.node_j);
  EXPECT_EQ(stored_lines(), 1u);
}

TEST_F(NetChains, TheRectangleIsDraggedIntoPlaceOrCancelled) {
  struct Case {
    const char* name;
    std::vector<const char*> answers;
    int32_t lines;
    float centre_x;  // of the placed rectangle
  } cases[] = {
      {"moves and a click", {"dialog ok", "move 100 100", "move 3000 3000", "point 5000 3000"}, 4, 5000},
      {"Esc", {"dialog ok", "move 100 100", "esc"}, 0, 0},
      {"the end", {"dialog ok", "move 100 100", "end"}, 0, 0},
      {"a zero length counts as Cancel", {"dialog ok length=0"}, 0, 0},
      {"Cancel", {"dialog cancel cursor=0"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    CEDITSTACK.rect_mode = 1;
    CEDITSTACK.rect_length = CEDITSTACK.rect_width = 1000;
    for (const char* a : c.answers) script_.answer(a);
    rectangle();
    EXPECT_EQ(CNETDATA.netline_count, c.lines);
    EXPECT_TRUE(qmp::headless_graphics().transient().empty()) << "the ghost is erased";
    EXPECT_EQ(qmp::headless_graphics().xor_mode(), 0);
    EXPECT_EQ(CEDITSTACK.rect_mode, 1) << "the kept mode";
    EXPECT_EQ(CEDITSTACK.rect_length, 1000) << "a zero length is not kept";
    if (c.lines == 0) continue;
    EXPECT_NEAR(net_node_x(CNETDATA.line(1).node_i), c.centre_x - 500, 1e-3);
  }
}

}  // namespace
