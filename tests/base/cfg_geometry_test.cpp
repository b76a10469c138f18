// Conformance of the plane-geometry operations that net forming, picking and raft outlines act on,
// through the module's wrappers, with cases that sit on the tolerances. Expected values are worked
// by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "base/cfg.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;
// Answers are 4-byte reals computed in double: a few units in the last place of a coordinate.
constexpr float kNear = 2e-3f;
const float kRoot3Half = 86.60254f;  // 100 * sin 60

class Geometry : public ::testing::Test {
 protected:
  qmp::ScopedHeadlessGraphics graphics_;
};

TEST_F(Geometry, AngleIsDegreesCounterClockwiseFromZeroUpToBelow360) {
  struct Case {
    float x2, y2, want;
  } cases[] = {{1, 0, 0},       {0, 1, 90},    {-1, 0, 180}, {0, -1, 270}, {-1, -1, 225},
               {1, -1e-9f, 0}, {0, 0, 0},     {1, 1, 45}};
  for (const Case& c : cases) {
    float a = -1, x1 = 0, y1 = 0, x2 = c.x2, y2 = c.y2;
    CFG_ANGLE(a, x1, y1, x2, y2);
    EXPECT_NEAR(a, c.want, 1e-4) << c.x2 << "," << c.y2;
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
  // A direction a hair below +x stays below 360 after rounding to a 4-byte real.
  float a = 0, x1 = 0, y1 = 0, x2 = 1e6f, y2 = -1e-3f;
  CFG_ANGLE(a, x1, y1, x2, y2);
  EXPECT_LT(a, 360.0f);
}

TEST_F(Geometry, DistIsEuclidean) {
  float x1 = 1, y1 = 2, x2 = 4, y2 = 6;
  EXPECT_FLOAT_EQ(CFG_DIST(x1, y1, x2, y2), 5.0f);
}

TEST_F(Geometry, SegmentCrossingFlagsPerSegmentOnTheTolerance) {
  // First segment (0,0)-(100,0); the second is vertical at x from -50 to 50; tolerance 10.
  struct Case {
    float x;
    int32_t f1, f2;
  } cases[] = {
      {50, 3, 3},     // inside both
      {105, 2, 3},    // 5 beyond the second end: within the tolerance of that end
      {110, 2, 3},    // exactly the tolerance away still counts
      {110.5f, 0, 3}, // just beyond the tolerance
      {-4, 1, 3},     // near the first end
      {0, 1, 3},      // on the first end
  };
  for (const Case& c : cases) {
    float x1 = 0, y1 = 0, x2 = 100, y2 = 0, x3 = c.x, y3 = -50, x4 = c.x, y4 = 50, tol = 10, x = 0, y = 0;
    int32_t f1 = 9, f2 = 9;
    CFG_SEGINTERSECT(x1, y1, x2, y2, x3, y3, x4, y4, tol, x, y, f1, f2);
    EXPECT_EQ(f1, c.f1) << c.x;
    EXPECT_EQ(f2, c.f2) << c.x;
    EXPECT_NEAR(x, c.x, kNear);
    EXPECT_NEAR(y, 0.0f, kNear);
  }
  // The crossing of the two lines is answered also when it lies off both segments.
  float x1 = 0, y1 = 0, x2 = 10, y2 = 0, x3 = 50, y3 = 30, x4 = 50, y4 = 20, tol = 10, x = 0, y = 0;
  int32_t f1 = 9, f2 = 9;
  CFG_SEGINTERSECT(x1, y1, x2, y2, x3, y3, x4, y4, tol, x, y, f1, f2);
  EXPECT_EQ(f1, 0);
  EXPECT_EQ(f2, 0);
  EXPECT_NEAR(x, 50.0f, kNear);
  // Parallel lines: both flags negative, the point untouched.
  float p3 = 0, q3 = 10, p4 = 100, q4 = 10;
  x = 7, y = 8;
  x2 = 100;
  CFG_SEGINTERSECT(x1, y1, x2, y2, p3, q3, p4, q4, tol, x, y, f1, f2);
  EXPECT_LT(f1, 0);
  EXPECT_LT(f2, 0);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
}

TEST_F(Geometry, PointToLineGivesTheUnclampedFootAndPointToSegmentTheClampedDistance) {
  struct Case {
    float px, py, fx, fy, line_d, seg_d;
  } cases[] = {
      {50, -20, 50, 0, 20, 20},
      {150, 30, 150, 0, 30, 58.309519f},  // beyond the second end: the segment distance is to that end
      {-30, 40, -30, 0, 40, 50},
  };
  for (const Case& c : cases) {
    float x1 = 0, y1 = 0, x2 = 100, y2 = 0, px = c.px, py = c.py, tol = 10, fx = 0, fy = 0, d = 0;
    CFG_PTSEGDIST(x1, y1, x2, y2, px, py, tol, fx, fy, d);
    EXPECT_NEAR(fx, c.fx, kNear);
    EXPECT_NEAR(fy, c.fy, kNear);
    EXPECT_NEAR(d, c.line_d, kNear);
    float d2 = 0;
    CFG_PTSEGDIST2(d2, x1, y1, x2, y2, px, py);
    EXPECT_NEAR(d2, c.seg_d, kNear);
  }
  // A segment of no length: the distance to its point (how a mark is tested).
  float d = 0, a = 5, b = 5, px = 8, py = 9;
  CFG_PTSEGDIST2(d, a, b, a, b, px, py);
  EXPECT_NEAR(d, 5.0f, kNear);
}

TEST_F(Geometry, PointInPolygonOutsideInsideAndOnTheBoundary) {
  float x[4] = {0, 100, 100, 0}, y[4] = {0, 0, 100, 100};
  struct Case {
    float px, py;
    int32_t exact, tol2;
  } cases[] = {
      {50, 50, 1, 1},    {150, 50, 0, 0},      {100, 50, 2, 2},    {0, 0, 2, 2},
      {100.0005f, 50, 2, 2},                     // within a thousandth: on the boundary
      {100.01f, 50, 0, 2},  {101.5f, 50, 0, 2}, {102.5f, 50, 0, 0}, // the tolerance 2.0 reaches 102
      {98.5f, 50, 1, 2},    {97, 50, 1, 1},
  };
  for (const Case& c : cases) {
    int32_t n = 4, f = 9, g = 9;
    float px = c.px, py = c.py, tol = 2.0f;
    CFG_PTINPOLY(n, x, y, px, py, f);
    CFG_PTINPOLYTOL(n, x, y, px, py, g, tol);
    EXPECT_EQ(f, c.exact) << c.px << "," << c.py;
    EXPECT_EQ(g, c.tol2) << c.px << "," << c.py;
  }
}

TEST_F(Geometry, SegmentAndArcCrossingsWithinTheTolerance) {
  struct Case {
    float a1, a2, x, y, x2, y2, tol;
    int32_t flag;
    float wx, wy, wx2, wy2;
  } cases[] = {
      // Quarter arc 0..90 of radius 100 about the origin.
      {0, 90, 0, 50, 200, 50, 10, 1, kRoot3Half, 50, 200, 50},
      {0, 90, 50, -200, 50, 200, 10, 1, 50, kRoot3Half, 50, 200},  // the crossing at 300 degrees is off the arc
      // The full circle: two crossings, the nearer to the first end first.
      {0, 360, 50, -200, 50, 200, 10, 2, 50, -kRoot3Half, 50, kRoot3Half},
      // The crossing lies 6.6 beyond the segment's end: inside a tolerance of 10, not of 5.
      {0, 90, 0, 50, 80, 50, 10, 1, kRoot3Half, 50, 80, 50},
      {0, 90, 0, 50, 80, 50, 5, 0, 0, 50, 80, 50},
      // The crossing lies 2.86 degrees past the arc's end: 10 mm of arc is 5.7 degrees, 1 mm only 0.57.
      {0, 90, -5, 0, -5, 200, 10, 1, -5, 99.87492f, -5, 200},
      {0, 90, -5, 0, -5, 200, 1, 0, -5, 0, -5, 200},
  };
  for (const Case& c : cases) {
    float xc = 0, yc = 0, r = 100, a1 = c.a1, a2 = c.a2, x = c.x, y = c.y, x2 = c.x2, y2 = c.y2, tol = c.tol;
    int32_t flag = 1;
    CFG_SEGPROJECT(xc, yc, r, a1, a2, x, y, x2, y2, tol, flag);
    EXPECT_EQ(flag, c.flag) << c.x << "," << c.y << " tol " << c.tol;
    EXPECT_NEAR(x, c.wx, kNear);
    EXPECT_NEAR(y, c.wy, kNear);
    EXPECT_NEAR(x2, c.wx2, kNear);
    EXPECT_NEAR(y2, c.wy2, kNear);
  }
}

TEST_F(Geometry, TwoArcsCrossingComesBackInPlaceOfTheFirstCentre) {
  struct Case {
    float xc2, b1, b2;
    int32_t flag;
    float wx, wy;
  } cases[] = {
      {100, 0, 360, 2, 50, kRoot3Half},    // two crossings: the first along the first arc (60 degrees)
      {100, 180, 270, 1, 50, -kRoot3Half}, // the second arc keeps only the lower crossing
      {250, 0, 360, 0, 0, 0},              // circles apart: nothing, the centre unchanged
  };
  for (const Case& c : cases) {
    float xc = 0, yc = 0, r = 100, a1 = 0, a2 = 360, xc2 = c.xc2, yc2 = 0, r2 = 100, b1 = c.b1, b2 = c.b2, tol = 1;
    int32_t flag = -1;
    CFG_DIVIDEGEOM(xc, yc, r, a1, a2, xc2, yc2, r2, b1, b2, tol, flag);
    EXPECT_EQ(flag, c.flag) << c.xc2;
    EXPECT_NEAR(xc, c.wx, kNear);
    EXPECT_NEAR(yc, c.wy, kNear);
  }
}

TEST_F(Geometry, RaftCornerOfTwoOffsetEdges) {
  const float nodes[2] = {0, 0};  // node 1, the arc centre
  struct Case {
    float xa1, ya1, xb1, yb1;
    int32_t c1;
    float o1, xa2, ya2, xb2, yb2;
    int32_t c2;
    float o2;
    int32_t flag;
    float x1, y1, x2, y2;
  } cases[] = {
      // Two straight edges square to each other, each moved 100 to its left: one meeting point.
      {0, 0, 1000, 0, 0, 100, 1000, 0, 1000, 1000, 0, 100, 0, 900, 100, 900, 100},
      // A step: parallel edges at different offsets meet nowhere, but the outline needs a corner on
      // each side of their shared node (1000, 0), edge 2's level first and edge 1's own level as the
      // candidate of edge 1's second node, so that an outline along edge 1 steps there.
      {0, 0, 1000, 0, 0, 100, 1000, 0, 2000, 0, 0, 50, 0, 1000, 50, 1000, 100},
      // The same step seen from the other edge: the shared node is edge 1's first node.
      {1000, 0, 2000, 0, 0, 50, 0, 0, 1000, 0, 0, 100, 0, 1000, 50, 1000, 100},
      // Parallel edges without a shared node, and collinear edges moved onto one line, have no
      // corner: the candidates are edge 1's moved ends.
      {0, 0, 1000, 0, 0, 100, 1500, 0, 2000, 0, 0, 50, 1, 0, 100, 1000, 100},
      {0, 0, 1000, 0, 0, 100, 1000, 0, 2000, 0, 0, 100, 1, 0, 100, 1000, 100},
      // A straight edge against an arc of radius 1000 moved out to 1100: x = 1000 meets it at
      // y = +-458.26; the first candidate is nearer edge 1's first node, the second nearer its second.
      {1000, -1000, 1000, 200, 0, 0, 1000, 0, 0, 1000, 1, 100, 0, 1000, -458.2576f, 1000, 458.2576f},
  };
  for (const Case& c : cases) {
    float xa1 = c.xa1, ya1 = c.ya1, xb1 = c.xb1, yb1 = c.yb1, o1 = c.o1, xa2 = c.xa2, ya2 = c.ya2, xb2 = c.xb2,
          yb2 = c.yb2, o2 = c.o2, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t c1 = c.c1, c2 = c.c2, code = 11, flag = -1;
    CFG_RAFTCORNERB(xa1, ya1, xb1, yb1, c1, o1, xa2, ya2, xb2, yb2, c2, o2, x1, y1, x2, y2, code, flag, nodes);
    EXPECT_EQ(flag, c.flag);
    EXPECT_NEAR(x1, c.x1, kNear);
    EXPECT_NEAR(y1, c.y1, kNear);
    EXPECT_NEAR(x2, c.x2, kNear);
    EXPECT_NEAR(y2, c.y2, kNear);
  }
}

TEST_F(Geometry, RaftCornerListDropsRepeatsAndStraightThroughCorners) {
  float x[6] = {0, 50, 100, 100, 100, 0}, y[6] = {0, 0, 0, 100, 100.0005f, 100};
  float a[6] = {0, 0, 0, 0, 0, 0};
  int32_t b[6] = {1, 2, 3, 4, 5, 6};
  float x2[6] = {}, y2[6] = {};
  int32_t b2[6] = {}, n = 6, n2 = -1;
  CFG_RAFTCORNERA(n, x, y, a, b, n2, x2, y2, b2);
  ASSERT_EQ(n2, 4);
  const int32_t want[4] = {1, 3, 4, 6};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b2[i], want[i]) << i;
  // A corner between two arc edges stays even when it lies straight through.
  float arcs[6] = {0, 250, 0, 0, 0, 0};
  n = 6;
  CFG_RAFTCORNERA(n, x, y, arcs, b, n2, x2, y2, b2);
  EXPECT_EQ(n2, 5);
}

TEST_F(Geometry, GridLineCentreAndPlaceOfANodeFromTheAxisLists) {
  // Grid line 1 straight with nodes 11, 12, 13; grid line 2 an arc about node 99 with nodes 21, 22.
  const int16_t axis[10] = {-1, 3, 11, 12, 13, -2, -2, 99, 21, 22};
  // Grid line 3 points far past the list, as a damaged model file could.
  const int32_t index[3] = {2, 7, 40000};
  struct Case {
    int32_t node, grid, place;
  } cases[] = {{11, 1, 1}, {13, 1, 3}, {21, 1, 0}, {21, 2, 1}, {22, 2, 2}, {99, 2, 0}, {11, 3, 0}};
  for (const Case& c : cases) {
    int32_t node = c.node, grid = c.grid;
    EXPECT_EQ(CFG_WALLCOUNTGEOM(node, grid, axis, index), c.place) << c.node << " on " << c.grid;
  }
  int32_t grid = 1, w1 = 0, w2 = 0, centre = -1;
  CFG_RAFTCORNERC(grid, w1, w2, centre, axis, index);
  EXPECT_EQ(centre, 0);
  grid = 2;
  CFG_RAFTCORNERC(grid, w1, w2, centre, axis, index);
  EXPECT_EQ(centre, 99);
  grid = 3;
  CFG_RAFTCORNERC(grid, w1, w2, centre, axis, index);
  EXPECT_EQ(centre, 0);
}

TEST_F(Geometry, RectangleOutlineOfACapOrAPit) {
  float x = 100, y = 200, w = 40, l = 20, angle = 90, px[5] = {}, py[5] = {};
  int32_t n = 5;
  CFG_POLYGEOM(x, y, w, l, angle, n, px, py);
  ASSERT_EQ(n, 5);
  const float wx[5] = {110, 110, 90, 90, 110}, wy[5] = {180, 220, 220, 180, 180};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(px[i], wx[i], kNear) << i;
    EXPECT_NEAR(py[i], wy[i], kNear) << i;
  }
}

TEST_F(Geometry, ColumnOutlinesFromTheColumnAndSectionBlocks) {
  const float nodes[4] = {0, 0, 1000, 2000};
  static qmp::HvGjBlock sections;
  sections.count = 2;
  sections.sizes[0][0] = 400;
  sections.sizes[0][1] = 600;
  sections.sizes[1][0] = 500;  // round: its diameter
  sections.sizes[1][1] = 0;
  const qmp::COLUMN_PLACE_RECORD columns[3] = {{2, 1, 0, 0, 90}, {1, 2, 10, 20, 0}, {1, 0, 0, 0, 0}};
  struct Case {
    int32_t column, n;
    float x0, y0, x1;
  } cases[] = {
      {1, 4, 1300, 1800, 1300},  // 400 along 90 degrees, 600 across, about node 2: its four corners
      {2, 1, 10, 20, 500},       // a round column: centre at node 1 plus its offset, then the diameter
      {3, 0, -1, -1, -1},        // no section: no outline
      {4, 0, -1, -1, -1},        // past the column count
  };
  for (const Case& c : cases) {
    int32_t column = c.column, n = -1, count = 3;
    float x[5] = {-1, -1, -1, -1, -1}, y[5] = {-1, -1, -1, -1, -1};
    CFG_COLWALLGEOM(column, n, x, y, &sections, columns, nodes, count);
    EXPECT_EQ(n, c.n) << c.column;
    EXPECT_NEAR(x[0], c.x0, kNear) << c.column;
    EXPECT_NEAR(y[0], c.y0, kNear) << c.column;
    EXPECT_NEAR(x[1], c.x1, kNear) << c.column;
  }
  int32_t n = 0;
  float x[5], y[5];
  CFG_COLGEOMA(sections.sizes[0], n, x, y);
  ASSERT_EQ(n, 5);
  EXPECT_NEAR(x[0], -200, kNear);
  EXPECT_NEAR(y[0], -300, kNear);
  float px = 0, py = 0, angle = 0;
  int32_t status = -1;
  CFG_COLGEOMB(&columns[1], nodes, px, py, angle, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(px, 10, kNear);
  EXPECT_NEAR(py, 20, kNear);
}

TEST_F(Geometry, PolygonOffsetWidensWhateverTheOrientation) {
  struct Case {
    float x[5], y[5];
    int32_t n;
    float distance;
    float wx[5], wy[5];
  } cases[] = {
      {{0, 100, 100, 0}, {0, 0, 100, 100}, 4, 10, {-10, 110, 110, -10}, {-10, -10, 110, 110}},
      {{0, 0, 100, 100}, {0, 100, 100, 0}, 4, 10, {-10, -10, 110, 110}, {-10, 110, 110, -10}},
      {{0, 100, 100, 0}, {0, 0, 100, 100}, 4, -10, {10, 90, 90, 10}, {10, 10, 90, 90}},
      // A corner on a straight side moves square to it; a repeated first point stays repeated.
      {{0, 50, 100, 100, 0}, {0, 0, 0, 100, 100}, 5, 10, {-10, 50, 110, 110, -10}, {-10, -10, -10, 110, 110}},
      {{0, 100, 100, 0, 0}, {0, 0, 100, 100, 0}, 5, 10, {-10, 110, 110, -10, -10}, {-10, -10, 110, 110, -10}},
  };
  for (Case& c : cases) {
    float tol = 0.001f, d = c.distance;
    CFG_POLYOFFSET(c.n, c.x, c.y, tol, d);
    for (int i = 0; i < c.n; ++i) {
      EXPECT_NEAR(c.x[i], c.wx[i], kNear) << i;
      EXPECT_NEAR(c.y[i], c.wy[i], kNear) << i;
    }
  }
}

TEST_F(Geometry, ComponentEdgeShiftedToTheLeftForAPositiveOffset) {
  struct Case {
    float x2, y2, offset, ox1, oy1, ox2, oy2;
  } cases[] = {
      {100, 0, 10, 0, 10, 100, 10},
      {100, 0, -10, 0, -10, 100, -10},
      {0, 100, 10, -10, 0, -10, 100},
  };
  for (const Case& c : cases) {
    float x1 = 0, y1 = 0, x2 = c.x2, y2 = c.y2, o = c.offset, ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;
    int32_t mode = 1;
    CFG_CMPNTGEOMB(x1, y1, x2, y2, o, mode, ox1, oy1, ox2, oy2);
    EXPECT_NEAR(ox1, c.ox1, kNear);
    EXPECT_NEAR(oy1, c.oy1, kNear);
    EXPECT_NEAR(ox2, c.ox2, kNear);
    EXPECT_NEAR(oy2, c.oy2, kNear);
  }
  float s = 10, e = 40, f = 1.0f / 3;
  EXPECT_NEAR(CFG_CMPNTREAL(s, e, f), 20.0f, kNear);
}

}  // namespace
