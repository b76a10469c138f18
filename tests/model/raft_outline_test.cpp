// Raft outline polygons: a rectangle of offset edges, a stepped edge, arc edges walked both ways, the
// tangent corner, the drop of repeated corners, beam-based offsets and pits. Expected corners are
// worked by hand from the fixture's coordinates; tolerances are those of 4-byte reals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "blocks/model_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/module_reset.h"
#include "fixtures/net_models.h"
#include "model/int_rec_stores.h"
#include "model/raft_outline.h"
#include "platform/host/host_blocks.h"
#include "platform/host/transcript.h"

namespace {

using namespace qm;
constexpr float kNear = 0.05f;
// sqrt(4742.6407^2 - 3000^2): where the arc of grid line R moved out by 500 meets x = 6000 or 12000.
constexpr float kArcMeetsGridLine = 3673.2312f;
constexpr float kArcRadius = 4242.6407f;

struct Corner {
  float x, y, a;
  int32_t node;
};

class RaftOutline : public qmtest::FreshBlocks {
 protected:
  void TearDown() override {
    Int3RecStore.clear();
    FreshBlocks::TearDown();
  }
  static std::vector<Corner> polygon(int32_t k, int32_t post = 0, int32_t source = 0, int32_t mode = 1) {
    std::vector<float> X(kRaftPolyRoom), Y(kRaftPolyRoom), A(kRaftPolyRoom);
    std::vector<int32_t> B(kRaftPolyRoom);
    int32_t n = -1;
    RAFTPOLY_J(k, mode, n, X.data(), Y.data(), A.data(), B.data(), post, source, kRaftPolyRoom);
    std::vector<Corner> out;
    for (int32_t i = 0; i < n; ++i) out.push_back({X[i], Y[i], A[i], B[i]});
    return out;
  }
  static void expect_corners(const std::vector<Corner>& got, const std::vector<Corner>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, kNear) << what << " corner " << i;
      EXPECT_NEAR(got[i].y, want[i].y, kNear) << what << " corner " << i;
      EXPECT_NEAR(got[i].a, want[i].a, kNear) << what << " corner " << i;
      EXPECT_EQ(got[i].node, want[i].node) << what << " corner " << i;
    }
  }
};

// A 6000 x 4000 rectangle; grid line A (bottom) runs through a middle node 5 at x = 3000.
qmtest::ModelBuilder rectangle(int32_t bottom_left, int32_t bottom_right) {
  qmtest::ModelBuilder b;
  int n1 = b.node(0, 0), n2 = b.node(6000, 0), n3 = b.node(6000, 4000), n4 = b.node(0, 4000), n5 = b.node(3000, 0);
  b.straight_grid_line({n1, n5, n2}, "A");
  b.straight_grid_line({n2, n3}, "2");
  b.straight_grid_line({n4, n3}, "B");
  b.straight_grid_line({n1, n4}, "1");
  int z = b.raft_zone(500, -1.0f);
  b.raft_region(z, {b.segment(n1, n5), b.segment(n5, n2), b.segment(n2, n3), b.segment(n4, n3), b.segment(n1, n4)});
  // Outward is to the right of the bottom and right edges and to the left of the top and left ones.
  const int32_t offsets[5] = {bottom_left, bottom_right, -500, 500, 500};
  for (int e = 0; e < 5; ++e) {
    b.m.raft_regions[0].edges[e].offset1 = offsets[e];
    b.m.raft_regions[0].edges[e].offset2 = offsets[e] + (offsets[e] < 0 ? -100 : 100);
  }
  return b;
}

TEST_F(RaftOutline, RectangleOfOffsetEdgesAndAStep) {
  struct Case {
    const char* what;
    int32_t bottom_left, bottom_right, mode;
    std::vector<Corner> want;
  } cases[] = {
      {"one run along the bottom",
       -500, -500, 1,
       {{-500, -500, 0, 1}, {6500, -500, 0, 2}, {6500, 4500, 0, 3}, {-500, 4500, 0, 4}}},
      {"the bottom outline of mode 2",
       -500, -500, 2,
       {{-600, -600, 0, 1}, {6600, -600, 0, 2}, {6600, 4600, 0, 3}, {-600, 4600, 0, 4}}},
      // Two runs: the left-hand run ends at the middle node on its own level (y = -500) and the
      // right-hand run starts there on its level (y = -300), so the outline steps at node 5.
      {"a step at the middle node",
       -500, -300, 1,
       {{-500, -500, 0, 1}, {3000, -500, 0, 5}, {3000, -300, 0, 5}, {6500, -300, 0, 2}, {6500, 4500, 0, 3},
        {-500, 4500, 0, 4}}},
  };
  for (const Case& c : cases) {
    qmtest::reset_module_and_host();
    ASSERT_TRUE(qmtest::load_model_blocks(rectangle(c.bottom_left, c.bottom_right)));
    expect_corners(polygon(1, 0, 0, c.mode), c.want, c.what);
  }
}

// The small raft's arc grid line R (about node 17 from node 2 through 18 to node 3) as the south
// side of a region closed by grid lines 3, B and 2; arcs moved 500 outward, straight edges not moved.
qmtest::ModelBuilder arc_region(bool reversed, int32_t arc_offset = 500, int32_t straight_offset = 0) {
  qmtest::ModelBuilder b = qmtest::small_raft_model();
  b.m.raft_regions.clear();
  std::vector<int> ring = {b.segment(2, 18), b.segment(18, 3), b.segment(3, 7), b.segment(6, 7), b.segment(2, 6)};
  if (reversed) ring = {b.segment(2, 6), b.segment(6, 7), b.segment(3, 7), b.segment(18, 3), b.segment(2, 18)};
  b.raft_region(1, ring);
  for (size_t e = 0; e < ring.size(); ++e) {
    const bool arc = ring[e] == b.segment(2, 18) || ring[e] == b.segment(18, 3);
    b.m.raft_regions[0].edges[e].offset1 = arc ? arc_offset : straight_offset;
  }
  return b;
}

TEST_F(RaftOutline, ArcEdgesCarryTheirRadiusSignedByTheWalkingDirection) {
  const float R = kArcRadius + 500.0f, low = 3000.0f - kArcMeetsGridLine;
  struct Case {
    const char* what;
    bool reversed;
    std::vector<Corner> want;
  } cases[] = {
      {"walked along the segments",
       false,
       {{6000, low, R, 2}, {9000, -1242.6407f - 500, R, 18}, {12000, low, 0, 3}, {12000, 6000, 0, 7},
        {6000, 6000, 0, 6}}},
      {"walked against them",
       true,
       {{6000, low, 0, 2}, {6000, 6000, 0, 6}, {12000, 6000, 0, 7}, {12000, low, -R, 3},
        {9000, -1242.6407f - 500, -R, 18}}},
  };
  for (const Case& c : cases) {
    qmtest::reset_module_and_host();
    ASSERT_TRUE(qmtest::load_model_blocks(arc_region(c.reversed)));
    expect_corners(polygon(1), c.want, c.what);
  }
}

TEST_F(RaftOutline, StraightEdgeTouchingAnArcMovesTheNodeInsteadOfIntersecting) {
  // A straight edge from node 18 (the arc's lowest point) east along the tangent: the corner at 18
  // is the node moved by the first run edge's offset, radially for the arc.
  qmtest::ModelBuilder b = qmtest::small_raft_model();
  int east = b.node(15000, -1242.6407f), up = b.node(15000, 6000);
  b.straight_grid_line({18, east}, "T");
  b.straight_grid_line({east, up}, "U");
  b.straight_grid_line({7, up}, "V");
  b.m.raft_regions.clear();
  std::vector<int> ring = {b.segment(18, east), b.segment(east, up), b.segment(7, up), b.segment(6, 7),
                           b.segment(2, 6), b.segment(2, 18)};
  b.raft_region(1, ring);
  const int32_t offsets[6] = {-200, 0, 0, 0, 0, 500};
  for (int e = 0; e < 6; ++e) b.m.raft_regions[0].edges[e].offset1 = offsets[e];
  ASSERT_TRUE(qmtest::load_model_blocks(b));
  std::vector<Corner> got = polygon(1);
  ASSERT_FALSE(got.empty());
  // Run 1 is the tangent edge with offset -200 (to its right, away from the centre): the corner at
  // node 18 lies 200 below it, not where the two moved edges would meet.
  EXPECT_NEAR(got[0].x, 9000.0f, kNear);
  EXPECT_NEAR(got[0].y, -1242.6407f - 200.0f, kNear);
  EXPECT_EQ(got[0].node, 18);
  EXPECT_NEAR(got[0].a, 0.0f, kNear);
}

TEST_F(RaftOutline, EdgeFromTheBeamOnItsSegmentWithANegativeSource) {
  qmtest::ModelBuilder b = rectangle(-500, -500);
  int fs = b.fbeam_section(400, 800, -1.0f);
  b.fbeam(1, 5, fs, 50);
  ASSERT_TRUE(qmtest::load_model_blocks(b));
  struct Case {
    int32_t edge, source;
    float want;
  } cases[] = {
      {1, -1, 50 - 200},  // the beam's eccentricity less half its width: the stored offset is negative
      {2, -1, -1},        // no beam: |source| with the stored offset's sign
      {4, -30, 30},
      {1, 0, -500},       // the stored offset
  };
  for (const Case& c : cases) {
    int32_t a = 0, bb = 0, centre = -1, mode = 1;
    float xa = 0, ya = 0, xb = 0, yb = 0, offset = 0;
    GETRAFTCOORD(1, mode, c.edge, a, bb, xa, ya, xb, yb, centre, offset, c.source);
    EXPECT_FLOAT_EQ(offset, c.want) << c.edge << " " << c.source;
    EXPECT_EQ(centre, 0);
  }
}

TEST_F(RaftOutline, PitsGiveFourStraightCornersBeyondTheRegions) {
  ASSERT_TRUE(qmtest::load_model_blocks(rectangle(-500, -500)));
  CPLASH.count = 2;
  // Pit 2: 2000 by 1000 about (3000, 2000), not turned; the bottom outline widens it by 2 x 100.
  const int32_t pit[9] = {2000, 1000, 0, 0, 100, 0, 3000, 2000, 0};
  std::copy(pit, pit + 9, CPLASH.pits[1]);
  struct Case {
    int32_t mode;
    float half_x, half_y;
  } cases[] = {{1, 1000, 500}, {2, 1100, 600}};
  for (const Case& c : cases) {
    std::vector<Corner> got = polygon(CIRAFT.region_count + 2, 0, 0, c.mode);
    ASSERT_EQ(got.size(), 4u);
    for (const Corner& k : got) {
      EXPECT_NEAR(std::fabs(k.x - 3000.0f), c.half_x, kNear);
      EXPECT_NEAR(std::fabs(k.y - 2000.0f), c.half_y, kNear);
      EXPECT_EQ(k.a, 0.0f);
    }
  }
  EXPECT_TRUE(polygon(CIRAFT.region_count + 3).empty());
}

TEST_F(RaftOutline, CornersPastTheCallersRoomAreCutWithAMessage) {
  ASSERT_TRUE(qmtest::load_model_blocks(rectangle(-500, -300)));
  float X[3], Y[3], A[3];
  int32_t B[3], n = 0;
  qmp::TranscriptCapture t;
  RAFTPOLY_J(1, 1, n, X, Y, A, B, 0, 0, 3);
  EXPECT_LE(n, 3);
  EXPECT_TRUE(t.contains("角点超过 3"));
}

TEST_F(RaftOutline, MovedCornerOfAnEdgeEnd) {
  ASSERT_TRUE(qmtest::load_model_blocks(qmtest::small_raft_model()));
  struct Case {
    int32_t code, centre;
    float offset, want_x, want_y;
  } cases[] = {
      {11, 0, 100, 0, 100},              // straight (0,0)-(6000,0): node a moved to its left
      {12, 0, -100, 6000, -100},         // node b moved to its right
      {11, 17, 500, 6000 - 353.55339f, -353.55339f},  // arc about node 17: node a moved away from it
  };
  for (const Case& c : cases) {
    float x = 0, y = 0, xa = 6000, ya = 0, xb = 12000, yb = 0;
    if (c.centre == 0) {
      xa = 0;
      xb = 6000;
    }
    QXPYN(c.code, xa, ya, xb, yb, c.centre, c.offset, x, y);
    EXPECT_NEAR(x, c.want_x, kNear) << c.code;
    EXPECT_NEAR(y, c.want_y, kNear) << c.code;
  }
}

}  // namespace
