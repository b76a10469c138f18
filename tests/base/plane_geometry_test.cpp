// Plane geometry: the 2 mm and 89..91 degree snapping, offsets to the left of the direction, line
// crossings with their parallel rules, feet of perpendiculars, positions on segments, arcs through two
// points, and lines against circles and arcs with the 0.002 degree end window across the 360 wrap.
// Expected values are worked by hand unless a comment says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/plane_geometry.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"

namespace {

// Tables of hand-worked cases drive the plane geometry routines, which return their results
// through reference parameters or arrays. A line travels as a triple of kind, slope and intercept:
// kind 1 is horizontal at y = intercept, kind 2 vertical at x = intercept, and kind 3 is y = slope
// * x + intercept. PXLINE and POINT_ALF_LINE produce such triples, while CZLINE, SOLVECOO and the
// circle and arc routines take them in. Many outputs are preset to values no case expects, so a
// result that was not written shows up. The fixture must install the headless graphics object
// before a routine runs.
constexpr float kPi = 3.14159265f;
constexpr float kCoord = 0.01f;   // float coordinates of a few thousand millimetres
constexpr float kAngle = 0.001f;  // degrees

// Directions, distances and segment crossings are the host's answers: every case runs with the
// stand-in's graphics object in place.
class PlaneGeometry : public ::testing::Test {
 protected:
  // The suite names declared after this class are aliases of it, so this runs before each test in
  // all of them. Resetting the shared graphics object first keeps one test from depending on what
  // another left in it.
  void SetUp() override {
    qmp::headless_graphics().reset();
    qmp::install_headless_graphics();
  }
};
using PointAlfLine = PlaneGeometry;
using Pxline = PlaneGeometry;
using Czline = PlaneGeometry;
using Solvecoo = PlaneGeometry;
using GetPointToLineDst = PlaneGeometry;
using Midpoint = PlaneGeometry;
using CheckTouchsnap = PlaneGeometry;
using CoordinateConversion = PlaneGeometry;
using GetArcXycDegse = PlaneGeometry;
using GetLineCirclePoint = PlaneGeometry;
using GetLineArcPoint = PlaneGeometry;
using GetLineArcPoint1 = PlaneGeometry;
using GetLinearcPoints = PlaneGeometry;

// The angle is in radians, so 0.009 is about half a degree and still snaps, on either side of
// zero. For kind 3 the intercept comes from the point: at 45 degrees, 200 - 1 * 100 = 100. Near pi
// the slope is almost 0 but the kind stays 3, so a caller can meet a flat line that is not kind 1.
TEST_F(PointAlfLine, SnapsNearTheAxesByTheAngleMagnitude) {
  struct Case {
    float angle;
    int32_t kind;
    float slope, intercept;
  };
  // The line through (100, 200).
  const Case cases[] = {
      {0.009f, 1, 0.0f, 200.0f},
      {-0.009f, 1, 0.0f, 200.0f},
      {1.5707964f + 0.009f, 2, 2.0e9f, 100.0f},
      {-1.5707964f, 2, 2.0e9f, 100.0f},
      {0.7853982f, 3, 1.0f, 100.0f},
      {3.14159f, 3, 0.0f, 200.0f},  // near pi is not caught: kind 3 with a slope of about 0
  };
  for (const auto& c : cases) {
    int32_t kind = 0;
    float slope = -1.0f, intercept = -1.0f;
    qm::POINT_ALF_LINE(100.0f, 200.0f, c.angle, kind, slope, intercept);
    EXPECT_EQ(kind, c.kind) << c.angle;
    // Neighbouring floats near 2.0e9 are 128 apart, so a tolerance of 1 demands exactly the marker
    // slope, whereas a real slope is allowed rounding.
    EXPECT_NEAR(slope, c.slope, c.slope > 1.0e8f ? 1.0f : 1.0e-4f) << c.angle;
    EXPECT_NEAR(intercept, c.intercept, kCoord) << c.angle;
  }
}

// The tests run in a fixed order: x difference under 2, then y difference under 2, then direction
// within 89 to 91 degrees after reduction to half a turn. The limit is strict, so ends exactly 2
// apart in x fall through to the later tests: with y 1000 apart the direction gives vertical, with
// y 1 apart the line becomes horizontal. A snapped line runs through the first point, so swapping
// the ends can move it by almost 2 mm.
TEST_F(Pxline, SnapsToVerticalAndHorizontalWithinTwoMillimetres) {
  // At this length half a degree off vertical is about 8.7 mm in x, well past the 2 mm test, so
  // the 89.5 and 90.5 degree rows can become vertical only through the angle test.
  const float r = 1000.0f;
  const float a905 = 90.5f * kPi / 180.0f, a895 = 89.5f * kPi / 180.0f, a889 = 88.9f * kPi / 180.0f;
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    int32_t kind;
    float slope, intercept;
  };
  const Case cases[] = {
      {"x apart 1.9: vertical through x1, not the mean", 0, 50, 1.9f, 1050, 2, 2.0e10f, 0.0f},
      {"y apart 1.9: horizontal through y1", 10, 300, 1010, 301.9f, 1, 0.0f, 300.0f},
      {"x apart exactly 2: vertical by its direction", 0, 0, 2, 1000, 2, 2.0e10f, 0.0f},  // 89.89 deg
      {"both under 2 mm apart: the vertical test comes first", 5, 5, 6.9f, 6.9f, 2, 2.0e10f, 5.0f},
      {"x 2 apart, y 1 apart: horizontal", 0, 7, 2, 8, 1, 0.0f, 7.0f},
      {"90.5 degrees", 0, 0, r * std::cos(a905), r * std::sin(a905), 2, 2.0e10f, 0.0f},
      {"89.5 degrees", 0, 0, r * std::cos(a895), r * std::sin(a895), 2, 2.0e10f, 0.0f},
      {"269.5 degrees reduces to 89.5", 0, 0, -r * std::cos(a895), -r * std::sin(a895), 2, 2.0e10f,
       0.0f},
      {"88.9 degrees stays sloped", 0, 0, r * std::cos(a889), r * std::sin(a889), 3,
       std::tan(a889), 0.0f},
      {"45 degrees", 100, 0, 1100, 1000, 3, 1.0f, -100.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t kind = 0;
    float slope = 0.0f, intercept = 0.0f;
    qm::PXLINE(c.x1, c.y1, c.x2, c.y2, 0.0f, kind, slope, intercept);
    EXPECT_EQ(kind, c.kind);
    // The vertical marker is 2.0e10 here but 2.0e9 from POINT_ALF_LINE, so code that tells
    // verticals apart should go by the kind and not by the slope value.
    EXPECT_NEAR(slope, c.slope, kind == 2 ? 1.0f : 1.0e-3f);
    EXPECT_NEAR(intercept, c.intercept, kCoord);
  }
}

// The side depends on the order of the two points, even after snapping has thrown the small
// difference away: a line drawn rightward and 1 mm down is stored as horizontal, yet it still
// moves up. For kind 2 the intercept is an x, so a line drawn upward moves to -100.
TEST_F(Pxline, MovesTheLineToTheLeftOfTheDirectionForEveryKind) {
  // An offset is measured at right angles to the line, but the intercept is measured along y. At
  // 45 degrees 100 therefore shifts the intercept by 100 / cos 45 = 141.42, giving 1000 + 141.42
  // for the falling line moved up.
  const float d = 100.0f * std::sqrt(2.0f);
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    int32_t kind;
    float intercept;
  };
  // Offset 100 in every case.
  const Case cases[] = {
      {"rightward: up", 0, 0, 1000, 0, 1, 100.0f},
      {"leftward: down", 1000, 0, 0, 0, 1, -100.0f},
      {"rightward and 1 mm lower: still up", 0, 0, 1000, -1, 1, 100.0f},
      {"upward: towards -x", 0, 0, 0, 1000, 2, -100.0f},
      {"downward: towards +x", 0, 1000, 0, 0, 2, 100.0f},
      {"upward and 1 mm back in x: still towards -x", 0, 0, -1, 1000, 2, -100.0f},
      {"rising to the right: up", 0, 0, 1000, 1000, 3, d},
      {"rising, drawn to the left: down", 1000, 1000, 0, 0, 3, -d},
      {"falling to the right: up", 0, 1000, 1000, 0, 3, 1000.0f + d},
      {"falling, drawn to the left: down", 1000, 0, 0, 1000, 3, 1000.0f - d},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t kind = 0;
    float slope = 0.0f, intercept = 0.0f;
    qm::PXLINE(c.x1, c.y1, c.x2, c.y2, 100.0f, kind, slope, intercept);
    EXPECT_EQ(kind, c.kind);
    EXPECT_NEAR(intercept, c.intercept, kCoord);
  }
}

// Horizontal and vertical swap, with the intercept taken from the matching coordinate of the
// point: x = 30 for a vertical result, y = 40 for a horizontal one. A sloped line gives -1 /
// slope, which has no value at slope 0, so a flat kind 3 has to be answered as a vertical instead.
TEST_F(Czline, PerpendicularThroughThePoint) {
  struct Case {
    int32_t kind;
    float slope;
    int32_t kind2;
    float slope2, intercept2;
  };
  const Case cases[] = {
      {1, 0.0f, 2, 0.0f, 30.0f},
      {2, 2.0e10f, 1, 1.0e10f, 40.0f},
      {3, 2.0f, 3, -0.5f, 55.0f},  // through (30, 40): 40 + 0.5 * 30
      {3, 0.0f, 2, 0.0f, 30.0f},   // a caller-built flat kind 3 is a horizontal
  };
  for (const auto& c : cases) {
    int32_t kind2 = 0;
    float slope2 = -9.0f, intercept2 = -9.0f;
    qm::CZLINE(30.0f, 40.0f, c.kind, c.slope, kind2, slope2, intercept2);
    EXPECT_EQ(kind2, c.kind2);
    // The slope is checked even where the kind makes it meaningless: a horizontal result built
    // from a vertical line carries 1.0e10, so a reader must look at the kind first.
    EXPECT_FLOAT_EQ(slope2, c.slope2);
    EXPECT_NEAR(intercept2, c.intercept2, kCoord);
  }
  float b = 0.0f;
  // POINT_YK finds only the intercept of a line of known kind and slope through the point: 40 - 2
  // * 30 = -20 when sloped, the point's x when vertical and its y when horizontal.
  qm::POINT_YK(30.0f, 40.0f, 3, 2.0f, b);
  EXPECT_FLOAT_EQ(b, -20.0f);
  qm::POINT_YK(30.0f, 40.0f, 2, 0.0f, b);
  EXPECT_FLOAT_EQ(b, 30.0f);
  qm::POINT_YK(30.0f, 40.0f, 1, 0.0f, b);
  EXPECT_FLOAT_EQ(b, 40.0f);
}

// Both argument orders are covered for each mixed pair of kinds. Two sloped lines are solved by
// equating them: 2x + 1 = -x + 4 gives x = 1, y = 3. A horizontal at 5 against y = 2x + 1 gives x
// = (5 - 1) / 2 = 2. A flat kind 3 acts as a horizontal, so it is parallel to kind 1 but crosses
// kind 2.
TEST_F(Solvecoo, CrossesEveryPairOfKindsAndRefusesParallels) {
  struct Case {
    int32_t k1;
    float s1, b1;
    int32_t k2;
    float s2, b2;
    int32_t flag;
    float x, y;
  };
  const float untouched = -777.0f;
  const Case cases[] = {
      {1, 0, 5, 2, 0, 7, 1, 7, 5},
      {1, 0, 5, 3, 2, 1, 1, 2, 5},
      {2, 0, 7, 1, 0, 5, 1, 7, 5},
      {2, 0, 7, 3, 2, 1, 1, 7, 15},
      {3, 2, 1, 1, 0, 5, 1, 2, 5},
      {3, 2, 1, 2, 0, 7, 1, 7, 15},
      {3, 2, 1, 3, -1, 4, 1, 1, 3},
      {3, 1, 0, 3, 1, 9, 0, untouched, untouched},     // equal slopes, no tolerance
      {1, 0, 5, 1, 0, 9, 0, untouched, untouched},
      {2, 0, 5, 2, 0, 9, 0, untouched, untouched},
      {3, 0, 5, 1, 0, 9, 0, untouched, untouched},     // flat kind 3 meets a horizontal: parallel
      {3, 0, 5, 2, 0, 9, 1, 9, 5},
      {1, 0, 5, 3, 0, 9, 0, untouched, untouched},
  };
  for (const auto& c : cases) {
    // Parallel lines give flag 0 and leave x and y as the caller set them, so the flag must be
    // read before the point is used.
    float x = untouched, y = untouched;
    int32_t flag = -1;
    qm::SOLVECOO(x, y, c.k1, c.s1, c.b1, c.k2, c.s2, c.b2, flag);
    EXPECT_EQ(flag, c.flag) << c.k1 << "/" << c.k2;
    EXPECT_NEAR(x, c.x, kCoord) << c.k1 << "/" << c.k2;
    EXPECT_NEAR(y, c.y, kCoord) << c.k1 << "/" << c.k2;
  }
  // The smallest slope difference a 4-byte real holds still gives a (far) crossing.
  float x = 0.0f, y = 0.0f;
  int32_t flag = 0;
  // The slopes differ by about 1.19e-7, so the crossing lies near x = -8.4 million. Equality is
  // tested exactly, and nearly parallel lines yield remote points that the caller has to be ready
  // for.
  qm::SOLVECOO(x, y, 3, 1.0f, 0.0f, 3, 1.0000001f, 1.0f, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_GT(std::fabs(x), 1.0e6f);
}

// The distance is taken to the line after snapping and without end limits, so the foot may lie
// outside the two points given. A line rising 1 in 1000 counts as flat: the foot below (300, 50)
// is (300, 0) and the distance 50, though the unsnapped line is at y = 0.3 there.
TEST_F(GetPointToLineDst, FootOnTheInfiniteSnappedLine) {
  struct Case {
    const char* what;
    float x1, y1, x2, y2, px, py;
    float d, fx, fy;
  };
  // Coincident ends do not fail, because the x difference of 0 passes the vertical test: the line
  // is x = 5, and the point (100, 30) is 95 away with its foot at (5, 30).
  const Case cases[] = {
      {"coincident ends: vertical through x1", 5, 5, 5, 5, 100, 30, 95, 5, 30},
      {"1 mm rise snapped flat", 0, 0, 1000, 1, 300, 50, 50, 300, 0},
      {"diagonal", 0, 0, 1000, 1000, 1000, 0, 707.1068f, 500, 500},
      {"foot beyond the segment", 0, 0, 100, 0, 500, 10, 10, 500, 0},
      {"vertical", 20, 0, 20, 100, -30, 400, 50, 20, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float d = 0.0f, fx = 0.0f, fy = 0.0f;
    qm::GET_POINTTOLINEDST(c.x1, c.y1, c.x2, c.y2, c.px, c.py, d, fx, fy);
    EXPECT_NEAR(d, c.d, kCoord);
    EXPECT_NEAR(fx, c.fx, kCoord);
    EXPECT_NEAR(fy, c.fy, kCoord);
  }
  float d = 0.0f;
  // The differences are 3 and 4, so the distance is 5.
  qm::TWOPOINTDISTANCE(1.0f, 2.0f, 4.0f, 6.0f, d);
  EXPECT_FLOAT_EQ(d, 5.0f);
}

// Flag 1 means at the first end, 2 at the second, 3 on the segment between them and 0 off it. The
// ends take precedence over the interior, so 9.9 along the segment is still the first end.
TEST_F(Midpoint, TellsEndsInteriorAndOff) {
  struct Case {
    float px, py, x2;
    int32_t flag;
  };
  // Segment (0, 0) to (x2, 0), tolerance 10.
  const Case cases[] = {
      {0, 0, 1000, 1},      {1000, 0, 1000, 2}, {500, 3, 1000, 3},   {1015, 0, 1000, 0},
      {500, 11, 1000, 0},   {-5, 0, 1000, 0},   {-4, 0, 1000, 1},    {9.9f, 0, 1000, 1},
      {4, 0, 8, 1},  // both ends within the tolerance: the first wins
      {994, 0, 1000, 2},
  };
  for (const auto& c : cases) {
    int32_t flag = -1;
    // Beyond an end the reach is shorter than the tolerance suggests: -4 is accepted and -5 is
    // not. The distances to the two ends add up to 1008 and 1010, so the excess over the length of
    // 1000 stays under 10 only for -4.
    qm::MIDPOINT(c.px, c.py, 0.0f, 0.0f, c.x2, 0.0f, 10.0f, flag);
    EXPECT_EQ(flag, c.flag) << c.px << "," << c.py << " on 0.." << c.x2;
  }
}

// Only crossings with a side count, not containment, so a segment lying wholly inside gives 0 just
// like one outside. The corner count alone sets how much of the arrays is used: 3 turns the same
// square data into a triangle, and 0 gives no hit.
TEST_F(CheckTouchsnap, SegmentAgainstTheSidesOfAClosedPolygon) {
  const float x[] = {0, 1000, 1000, 0};
  const float y[] = {0, 0, 1000, 1000};
  struct Case {
    const char* what;
    int32_t n;
    float x1, y1, x2, y2;
    int32_t hit;
  };
  const Case cases[] = {
      {"crosses the closing side", 4, -500, 500, 500, 500, 1},
      {"crosses the first side", 4, 500, -500, 500, 500, 1},
      {"wholly inside", 4, 200, 200, 800, 800, 0},
      {"wholly outside", 4, 2000, 0, 2000, 1000, 0},
      {"no corners", 0, -500, 500, 500, 500, 0},
      {"open triangle's missing side is closed", 3, 600, 0, 600, 900, 1},  // crosses (1000,1000)-(0,0)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t hit = -1;
    qm::CHECK_TOUCHSNAP(c.n, x, y, c.x1, c.y1, c.x2, c.y2, hit);
    EXPECT_EQ(hit, c.hit);
  }
}

// The number of host requests shows the order of the search. The side from the last corner back to
// the first is asked before the others, and the search ends at the first hit, so only a miss costs
// one request per corner.
TEST_F(CheckTouchsnap, AsksTheClosingSideFirstAndStopsAtAHit) {
  const float x[] = {0, 1000, 1000, 0};
  const float y[] = {0, 0, 1000, 1000};
  struct Case {
    float x1, y1, x2, y2;
    size_t asked;  // crossings the host was asked for
  };
  const Case cases[] = {
      {-500, 500, 500, 500, 1},  // the closing side (0, 1000)-(0, 0) is hit at once
      {500, -500, 500, 500, 2},  // then the first side
      {200, 200, 800, 800, 4},   // a miss asks every side
  };
  for (const auto& c : cases) {
    // The capture has to be in place before tracing is switched on, and tracing is switched off
    // straight after the call, so the count covers this one call.
    qmp::TranscriptCapture capture;
    qmp::set_trace_host_operations(true);
    int32_t hit = 0;
    qm::CHECK_TOUCHSNAP(4, x, y, c.x1, c.y1, c.x2, c.y2, hit);
    qmp::set_trace_host_operations(false);
    EXPECT_EQ(capture.count("host CFG_SEGINTERSECT("), c.asked);
    // Taking the front of an empty list is undefined, so this has to stop the test before the next
    // check reads it.
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_NE(capture.lines().front().find(", 0, 1000, 0, 0, 10,"), std::string::npos)
        << capture.lines().front();
  }
}

// The arrays are both input and output, and the angle is in radians, positive anticlockwise:
// (1000, 0) turned by a quarter about the origin becomes (0, 1000).
TEST_F(CoordinateConversion, RotatesInPlaceAboutTheBasePoint) {
  std::vector<float> x = {1000, 200}, y = {0, 100};
  qm::COORDINATE_CONVERSION(0.0f, 0.0f, kPi / 2, x.data(), y.data(), 1);
  EXPECT_NEAR(x[0], 0.0f, kCoord);
  EXPECT_NEAR(y[0], 1000.0f, kCoord);
  EXPECT_EQ(x[1], 200.0f);  // beyond n: untouched
  // Shifted pointers hand over just the second point. It lies 100 to the right of the base, so
  // half a turn takes it from (200, 100) to (0, 100).
  qm::COORDINATE_CONVERSION(100.0f, 100.0f, kPi, x.data() + 1, y.data() + 1, 1);
  EXPECT_NEAR(x[1], 0.0f, kCoord);
  EXPECT_NEAR(y[1], 100.0f, kCoord);
  // With a count of 0 nothing may move; had the first point, now at (0, 1000), been turned by 1
  // radian, its x would be about -841.
  qm::COORDINATE_CONVERSION(0.0f, 0.0f, 1.0f, x.data(), y.data(), 0);
  EXPECT_NEAR(x[0], 0.0f, kCoord);
}

// A positive radius puts the centre to the left of the chord's direction and a negative one to the
// right. The angles are in degrees and rise from a1 to a2, so their link to the ends changes with
// the sign: for 2000 the start is at 240 and the end at 300, but for -2000 the end is at 60 and
// the start at 120.
TEST_F(GetArcXycDegse, CentreSideAndAnglesBySignOfRadius) {
  const float s3 = 1000.0f * std::sqrt(3.0f);
  struct Case {
    float radius;
    float xc, yc, a1, a2;
  };
  // Arc from (0, 0) to (2000, 0).
  const Case cases[] = {
      {1000, 1000, 0, 180, 360},
      {-1000, 1000, 0, 0, 180},
      {2000, 1000, s3, 240, 300},
      {-2000, 1000, -s3, 60, 120},
      {500, 1000, 866.0254f, 220.8934f, 319.1066f},  // shorter than the half chord: still answers
  };
  for (const auto& c : cases) {
    float xc = 0.0f, yc = 0.0f, a1 = 0.0f, a2 = 0.0f;
    // With radius 500 and a half chord of 1000, 500 squared - 1000 squared is negative; its size,
    // 750000, gives the expected centre height of 866.03. The angles follow that centre, 180 +
    // 40.8934 and 360 - 40.8934, so the ends are not 500 away from it.
    qm::GET_ARC_XYC_DEGSE(0.0f, 0.0f, 2000.0f, 0.0f, c.radius, xc, yc, a1, a2);
    EXPECT_NEAR(xc, c.xc, kCoord) << c.radius;
    EXPECT_NEAR(yc, c.yc, kCoord) << c.radius;
    EXPECT_NEAR(a1, c.a1, kAngle) << c.radius;
    EXPECT_NEAR(a2, c.a2, kAngle) << c.radius;
  }
}

// The tolerance is compared with a difference of squares, not with a length: at 50.01 from the
// centre, 50.01 squared - 50 squared is about 1.0, which passes 2.0 and fails 0.5. A vertical
// tangent reports one point but fills both slots, while a horizontal tangent reports two equal
// points, so a count of 2 does not prove two different crossings. An unknown kind gives 0.
TEST_F(GetLineCirclePoint, CrossingsTangentsAndTheSquaredTolerance) {
  struct Case {
    const char* what;
    int32_t kind;
    float slope, intercept, tolerance;
    int32_t count;
    float x1, y1, x2, y2;
  };
  // The line y = x + 100 passes through the centre, so its crossings lie 50 away along the
  // diagonal, 35.36 in both x and y.
  const float h = 50.0f / std::sqrt(2.0f);
  // Circle about (100, 200), radius 50.
  const Case cases[] = {
      {"vertical tangent: one point stored twice", 2, 0, 150, 0.001f, 1, 150, 200, 150, 200},
      {"vertical through the centre", 2, 0, 100, 0.001f, 2, 100, 250, 100, 150},
      {"vertical just outside", 2, 0, 151, 0.001f, 0, 0, 0, 0, 0},
      {"0.01 outside, squared miss 1.0 within 2.0", 2, 0, 150.01f, 2.0f, 1, 150.01f, 200, 150.01f,
       200},
      {"0.01 outside, squared miss 1.0 not within 0.5", 2, 0, 150.01f, 0.5f, 0, 0, 0, 0, 0},
      {"horizontal through the centre", 1, 0, 200, 0.001f, 2, 150, 200, 50, 200},
      {"horizontal tangent: two equal points", 1, 0, 250, 0.001f, 2, 100, 250, 100, 250},
      {"sloped through the centre", 3, 1, 100, 0.001f, 2, 100 + h, 200 + h, 100 - h, 200 - h},
      {"no such kind", 7, 0, 100, 0.001f, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float x[2] = {0, 0}, y[2] = {0, 0};
    int32_t count = -1;
    qm::GET_LINE_CIRCLE_POINT(100.0f, 200.0f, 50.0f, c.kind, c.slope, c.intercept, c.tolerance, x,
                              y, count);
    ASSERT_EQ(count, c.count);
    if (count == 0) continue;
    // The order is part of the check: the upper point comes first on a vertical line and the
    // right-hand one on a horizontal or rising line.
    EXPECT_NEAR(x[0], c.x1, kCoord);
    EXPECT_NEAR(y[0], c.y1, kCoord);
    EXPECT_NEAR(x[1], c.x2, kCoord);
    EXPECT_NEAR(y[1], c.y2, kCoord);
  }
}

// A vertical line x = r cos(deg) about the origin meets the circle at +deg and -deg.
float chord_at(float deg) { return 1000.0f * std::cos(deg * kPi / 180.0f); }
// A horizontal line y = r sin(deg) meets it at deg and 180 - deg (exact near 0, where cos is not).
float level_at(float deg) { return 1000.0f * std::sin(deg * kPi / 180.0f); }

TEST_F(GetLineArcPoint, AcceptsTheArcAndItsEndWindowAcrossTheWrap) {
  struct Case {
    const char* what;
    float a1, a2;
    int32_t kind;
    float intercept;
    int32_t count;
    float first_y_sign;  // +1 when the accepted point is the upper one
  };
  const float y5 = 1000.0f * std::sin(5.0f * kPi / 180.0f);
  const Case cases[] = {
      {"350..370 takes 5 degrees raised to 365", 350, 370, 1, y5, 1, 1},
      {"0..90 takes the point at 0", 0, 90, 1, 0.0f, 1, 1},
      {"10..80 takes 9.9985 (within the window)", 10, 80, 2, chord_at(9.9985f), 1, 1},
      {"10..80 refuses 9.9975", 10, 80, 2, chord_at(9.9975f), 0, 0},
      {"0..90 takes 359.9990, just below the start across the wrap", 0, 90, 1, level_at(-0.001f),
       1, -1},
      {"0..90 refuses 359.9970", 0, 90, 1, level_at(-0.003f), 0, 0},
      {"270..360 takes 0.001 raised to 360.001", 270, 360, 1, level_at(0.001f), 1, 1},
      {"a vertical tangent on the arc comes twice", 0, 90, 2, 1000.0f, 2, 1},
      {"the line misses the circle", 0, 360, 2, 1001.0f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float x[2] = {0, 0}, y[2] = {0, 0};
    int32_t count = -1;
    qm::GET_LINE_ARC_POINT(0.0f, 0.0f, 1000.0f, c.a1, c.a2, c.kind, 0.0f, c.intercept, 0.001f, x,
                           y, count);
    // Must stop the case on a mismatch, as the sign check below relies on a point having been
    // stored.
    ASSERT_EQ(count, c.count);
    if (count > 0) {
      // Compares only the side of the x axis, which is enough to tell the two crossings of a
      // vertical line apart; a point at y = 0 passes with either sign.
      EXPECT_GE(y[0] * c.first_y_sign, 0.0f);
    }
  }
}

// Unlike GET_LINE_ARC_POINT, a crossing counts here only when its angle is within the window of
// one of the arc's ends. The vertical line at 10 degrees also meets the circle at -10, and these
// match 370 and 350 after a full turn is added, hence 2.
TEST_F(GetLineArcPoint1, OnlyTheEndsOfTheArc) {
  struct Case {
    const char* what;
    float intercept;
    int32_t count;
  };
  // Arc from -10 (350) to 10 degrees as 350..370; vertical lines about the origin, radius 1000.
  const Case cases[] = {
      {"through both ends", chord_at(10.0f), 2},
      {"0.0015 inside the ends", chord_at(9.9985f), 2},
      {"0.0025 inside the ends", chord_at(9.9975f), 0},
      {"through the middle", 1000.0f * 0.5f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float x[2] = {0, 0}, y[2] = {0, 0};
    int32_t count = -1;
    qm::GET_LINE_ARC_POINT1(0.0f, 0.0f, 1000.0f, 350.0f, 370.0f, 2, 0.0f, c.intercept, 0.001f, x,
                            y, count);
    EXPECT_EQ(count, c.count);
  }
}

// GET_LINEARC_INTERPOINT treats the two points as an infinite line and returns 1 when it finds a
// crossing with the arc, even if there are two. GET_LINEARC_INTERSECT returns how many crossings
// lie on the segment itself. Near and far are measured from the first point: from (-2000, 500) the
// nearer crossing is at x = -866.03, as 1000 squared - 500 squared is 750000.
TEST_F(GetLinearcPoints, ChoosesNearerOrFartherAndCountsOnTheSegment) {
  const float x866 = 866.0254f;
  const float untouched = -777.0f;
  struct Case {
    const char* what;
    bool segment;  // GET_LINEARC_INTERSECT instead of GET_LINEARC_INTERPOINT
    float a1, a2, x1, y1, x2, y2;
    int32_t select_in, select_out;
    float x, y;
  };
  // Circle about the origin, radius 1000.
  const Case cases[] = {
      {"line, nearer", false, 0, 180, -2000, 500, 2000, 500, 1, 1, -x866, 500},
      {"line, farther", false, 0, 180, -2000, 500, 2000, 500, 2, 1, x866, 500},
      {"line beyond the segment still counts", false, 0, 180, -2000, 500, -1500, 500, 1, 1, -x866,
       500},
      {"line misses the upper arc", false, 0, 180, -2000, -500, 2000, -500, 1, 0, untouched,
       untouched},
      {"tie, nearer asked: the second", false, 0, 360, 0, 0, 0, 2000, 1, 1, 0, -1000},
      {"tie, farther asked: the second", false, 0, 360, 0, 0, 0, 2000, 0, 1, 0, -1000},
      {"segment crossing twice, nearer", true, 0, 180, -2000, 500, 2000, 500, 1, 2, -x866, 500},
      {"segment crossing twice, farther", true, 0, 180, -2000, 500, 2000, 500, 0, 2, x866, 500},
      {"segment crossing once", true, 0, 180, -2000, 500, 0, 500, 2, 1, -x866, 500},
      {"segment between the crossings", true, 0, 180, -100, 500, 100, 500, 1, 0, untouched,
       untouched},
      {"segment ending on the arc", true, 0, 180, -x866, 500, 0, 500, 1, 1, -x866, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float x = untouched, y = untouched;
    // The selector goes in as the choice and comes back as the count, so it is copied here and
    // must be set again before another call. Going in, 1 asks for the nearer crossing; 0 and 2
    // both give the farther.
    int32_t select = c.select_in;
    if (c.segment) {
      qm::GET_LINEARC_INTERSECT(0.0f, 0.0f, 1000.0f, c.a1, c.a2, c.x1, c.y1, c.x2, c.y2, 0.01f, x,
                                y, select);
    } else {
      qm::GET_LINEARC_INTERPOINT(0.0f, 0.0f, 1000.0f, c.a1, c.a2, c.x1, c.y1, c.x2, c.y2, 0.01f, x,
                                 y, select);
    }
    EXPECT_EQ(select, c.select_out);
    // When nothing is found the point keeps its preset value. When both crossings are equally far,
    // as from the centre to (0, 1000) and (0, -1000), either choice yields the second one.
    EXPECT_NEAR(x, c.x, kCoord);
    EXPECT_NEAR(y, c.y, kCoord);
  }
}

}  // namespace
