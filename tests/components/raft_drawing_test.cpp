// Raft regions drawn for the host: the small raft's region over the whole 18 m square (zone 1, 600 mm
// from -2.0 m) with a region over the middle bay inside it that lies lower (its own zone, 400 mm from
// -2.5 m), on the plan and as solids; the solid of a polygon with holes. Levels and rings worked by
// hand from the fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/raft_drawing.h"
#include "tests/components/drawing_host.h"

namespace qm {
namespace {

qmtest::ModelBuilder raft_with_inner_region(float inner_step = -1.0f) {
  qmtest::ModelBuilder b = qmtest::small_raft_model();
  // Nodes (i, j) are 1 + i + 4 j; the middle bay runs from (6000, 6000) to (12000, 12000).
  const int z = b.raft_zone(400, -2.5f, inner_step);
  b.raft_region(z, {b.segment(6, 7), b.segment(7, 11), b.segment(10, 11), b.segment(6, 10)}, 0.0f, -1);
  return b;
}

class RaftDrawing : public qmtest::DrawingTest {
 protected:
  std::vector<std::string> Calls(int32_t n) {
    host.calls.clear();
    DRW_RAFT(n);
    return host.calls;
  }
};

const std::string kOuter = " : 0,0 18000,0 18000,18000 0,18000";
const std::string kInner = " : 6000,6000 12000,6000 12000,12000 6000,12000";

TEST_F(RaftDrawing, OnThePlanARegionBelowItsParentShowsItsBottomOutlineDashed) {
  Load(raft_with_inner_region());
  CCMPNTDRAWPARA.state = kDrawStatePlan;
  EXPECT_EQ(Calls(0), (std::vector<std::string>{"PEN 101 1 1 14 1", "RAFTDRAWA 4" + kOuter, "PEN 101 1 1 14 2",
                                                "RAFTDRAWA 4" + kInner, "PEN 101 3 1 6 2", "RAFTDRAWA 4" + kInner}));
  EXPECT_EQ(Calls(-1), (std::vector<std::string>{"PEN 101 1 1 0 1", "RAFTDRAWA 4" + kOuter, "ENDTAG"}));
  // Another state sets the pen and reads the outline, draws nothing, and ends a single call.
  CCMPNTDRAWPARA.state = 1;
  EXPECT_EQ(Calls(2), (std::vector<std::string>{"PEN 101 1 1 14 2", "ENDTAG"}));
  EXPECT_EQ(Calls(0), (std::vector<std::string>{"PEN 101 1 1 14 1", "PEN 101 1 1 14 2"}));
  host.calls.clear();
  ERASE_RAFT(0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"REDRAW"});
}

TEST_F(RaftDrawing, NoRegionsSetNoPen) {
  Load(qmtest::ModelBuilder());
  CCMPNTDRAWPARA.state = kDrawStatePlan;
  EXPECT_TRUE(Calls(0).empty());
}

// In 3-D the outer region has a child: the host combines them (one part, the whole square, stays the
// outline), and the child, inside it, becomes its hole. The child lies below its parent: it stands
// from -2.5 m to its top, -2.1 m, then up to its parent's bottom, -2.0 m, and once more from its
// bottom to the parent's bottom between its outline and its parent's.
TEST_F(RaftDrawing, InThreeDAParentWithItsChildAsAHoleAndAChildReachingUpToItsParent) {
  Load(raft_with_inner_region());
  CCMPNTDRAWPARA.state = kDrawState3D;
  const std::string outer_ring = " : 0,0 0,0 18000,0 18000,18000 0,18000 0,0";
  const std::string inner_ring = " : 6000,6000 6000,6000 12000,6000 12000,12000 6000,12000 6000,6000";
  EXPECT_EQ(Calls(1), (std::vector<std::string>{
                          "PEN 101 1 1 14 1",
                          "RAFTDRAWB 1 4",
                          "RAFTDRAWC 4 3.24e+08",
                          "SOLIDDRAWA 6 -2000..-1400 1 2" + outer_ring,
                          "SOLIDDRAWA 6 -2000..-1400 1 2" + inner_ring,
                          "BAR3D 8@-2000 holes 1 starts 5 9 2 : 0,0 18000,0 18000,18000 0,18000 6000,6000 12000,6000 "
                          "12000,12000 6000,12000",
                          "BAR3D 8@-1400 holes 1 starts 5 9 2 : 0,0 18000,0 18000,18000 0,18000 6000,6000 12000,6000 "
                          "12000,12000 6000,12000",
                          "ENDTAG",
                      }));
  EXPECT_EQ(Calls(2), (std::vector<std::string>{
                          "PEN 101 1 1 14 2",
                          "PEN 101 3 1 6 2",
                          "SOLIDDRAWA 6 -2100..-2000 1 2" + inner_ring,
                          "SOLIDDRAWA 6 -2500..-2100 1 32" + inner_ring,
                          "SOLIDDRAWC 4@-2500 4@-2000 12",
                          "SOLIDDRAWA 6 -2500..-2000 1 2" + inner_ring,
                          "BAR3D 4@-2500 holes 0 starts 5 2" + kInner,
                          "BAR3D 4@-2000 holes 0 starts 5 2" + kInner,
                          "ENDTAG",
                      }));
}

// Neither parent nor child: one solid, or, for a zone whose step height differs from its thickness,
// the lower step at the outline and a solid narrowing to the region's second outline up to the top.
TEST_F(RaftDrawing, InThreeDALoneRegionAndASteppedOne) {
  Load(qmtest::small_raft_model());
  CCMPNTDRAWPARA.state = kDrawState3D;
  EXPECT_EQ(Calls(1), (std::vector<std::string>{"PEN 101 1 1 14 1",
                                                "SOLIDDRAWA 6 -2000..-1400 1 32 : 0,0 0,0 18000,0 18000,18000 0,18000 0,0",
                                                "ENDTAG"}));
  qmtest::ModelBuilder b = qmtest::small_raft_model();
  b.m.raft_zones[0].word5 = 250.0f;
  Load(b);
  CCMPNTDRAWPARA.state = kDrawState3D;
  const auto calls = Calls(1);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1], "SOLIDDRAWA 6 -2000..-1750 1 32 : 0,0 0,0 18000,0 18000,18000 0,18000 0,0");
  EXPECT_EQ(calls[2], "SOLIDDRAWB 4@-1750 4@-1400 12 32");
  // A zone outside CRAFT's table: the region stands at level 0.
  b.m.raft_regions[0].zone = 60;
  Load(b);
  CCMPNTDRAWPARA.state = kDrawState3D;
  EXPECT_EQ(Calls(1)[1], "SOLIDDRAWA 6 0..0 1 32 : 0,0 0,0 18000,0 18000,18000 0,18000 0,0");
}

// A square of 100 with a triangular hole, from level 0 to 300 and moved 1000 along x on the way.
TEST_F(RaftDrawing, BarSolidOfAPolygonWithHoles) {
  qmp::install_headless_graphics();
  m_pCfg = &host;
  const float x[] = {0, 0, 100, 100, 0, 20, 60, 20}, y[] = {0, 0, 0, 100, 100, 20, 20, 60};
  const int32_t start[] = {5, 8};
  const std::string outline = "SOLIDDRAWA 6 0..300 1 2 : 0,0 0,0 100,0 100,100 0,100 0,0";
  const std::string hole = "SOLIDDRAWA 5 0..300 1 2 : 20,20 20,20 60,20 20,60 20,20";
  const std::string face1 = "BAR3D 7@0 holes 1 starts 5 8 2 : 1000,0 1100,0 1100,100 1000,100 1020,20 1060,20 1020,60";
  const std::string face2 = "BAR3D 7@300 holes 1 starts 5 8 2 : 2000,0 2100,0 2100,100 2000,100 2020,20 2060,20 2020,60";
  struct Case {
    int32_t code;
    std::vector<std::string> calls;
  } cases[] = {
      {32, {outline, hole, face1, face2}},
      {22, {outline, hole, face2}},  // the face at the bottom left out
      {12, {outline, hole, face1}},  // the face at the top left out
      {2, {outline, hole, face1, face2}},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    int32_t one = 1, holes = 1;
    float xa = 1000, ya = 0, za = 0, xb = 2000, yb = 0, zb = 300;
    BAR3D_C(holes, start, x, y, xa, ya, za, xb, yb, zb, one, c.code);
    EXPECT_EQ(host.calls, c.calls) << c.code;
  }
}

}  // namespace
}  // namespace qm
