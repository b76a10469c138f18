// Strip-footing cross-section outlines, worked by hand from the footing rules with a host whose
// brick module answers 60 and 60 and which leaves outlines as they are.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "blocks/model_blocks.h"
#include "model/tj_outline.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

using Points = std::vector<std::pair<float, float>>;

// Turns the 1-based outline into pairs, so that a whole outline is compared point by point and in
// order.
Points PointsOf(const OutlinePoints& out) {
  Points p;
  for (int i = 1; i <= out.n; ++i) p.emplace_back(out.X(i), out.Y(i));
  return p;
}

// The block of a section as the section table derives it.
TjParamBlock Block(int kind, float b, float h, float packed_wall, std::vector<std::pair<int, float>> words) {
  TjParamBlock wa;
  wa(1) = packed_wall;
  wa(2) = b;
  wa(4) = static_cast<float>(kind);
  wa(5) = h;
  wa(15) = 1.0f;
  // Given words go in last and may replace one set above, as {4, nan} does with the kind.
  for (auto [i, v] : words) wa(i) = v;
  return wa;
}

class OutlineTest : public SectionHostTest {};

// The rounded number splits by decimal digits and each part is multiplied by ten: 12345678 is 123,
// 456 and 78, giving a = 1230, c = 4560, b = 780 and the sum 6570.
TEST_F(OutlineTest, UnpacksPackedWallWidths) {
  struct Case {
    float v;
    int a, b, c;
    float total;
  } cases[] = {
      {24.4f, 0, 240, 0, 240.0f},
      {24.5f, 0, 250, 0, 250.0f},  // halves away from zero
      {12345678.0f, 1230, 780, 4560, 6570.0f},
      {-24.0f, 0, -240, 0, -240.0f},  // the remainder keeps the dividend's sign
      {0.0f, 0, 0, 0, 0.0f},
  };
  for (auto& c : cases) {
    int32_t a = -1, b = -1, cc = -1;
    float total = -1.0f;
    GETDOUBLEDATA(c.v, a, b, cc, total);
    EXPECT_EQ(a, c.a) << c.v;
    EXPECT_EQ(b, c.b) << c.v;
    EXPECT_EQ(cc, c.c) << c.v;
    EXPECT_FLOAT_EQ(total, c.total) << c.v;
  }
}

TEST_F(OutlineTest, WallFootStepWidths) {
  // The first two answers are half of what the wall lacks to 240: (240 - 180) / 2 = 30 and (240 -
  // 0) / 2 = 120. From 240 up the cases expect the brick module's 60.
  struct Case {
    float w, step;
  } cases[] = {{180, 30}, {0, 120}, {240, 60}, {360, 60}, {600, 60}};
  for (auto& c : cases) {
    float sel = 0.0f, step = -1.0f;
    WALLFOOT(c.w, sel, step);
    EXPECT_FLOAT_EQ(step, c.step) << c.w;
  }
}

TEST_F(OutlineTest, WallFootEndsWithoutABrickModule) {
  NoHost();  // no brick module: the host answers nothing
  float w = 500.0f, sel = 0.0f, step = -1.0f;
  WALLFOOT(w, sel, step);
  EXPECT_FLOAT_EQ(step, 0.0f);
  // A zero step brings the foot no nearer to its edge, so this asks that the outline still ends.
  // The bound of 1100 leaves room over the 1022 points of the step limit tested below.
  TjParamBlock wa = Block(2, 1000, 300, 24, {{7, 1.0f}});
  OutlinePoints out;
  int32_t f = 1;
  TJBRICKSECTION(f, wa, out);
  EXPECT_GT(out.n, 0);
  EXPECT_LT(out.n, 1100);
}

TEST_F(OutlineTest, BrickOutlines) {
  // Rises alternate between 120 and 60, and a full step goes in by 60: in the first case the half
  // width falls 240, 180, 120 while the height goes 300, 420, 480. Off centre, the wall stays at
  // -120 to 120 and the sides differ: the right takes three steps out to 300, while the left has
  // no width to step over, and its second rise runs on to the common top of 600.
  struct Case {
    const char* what;
    TjParamBlock wa;
    Points expect;
  } cases[] = {
      {"kind 2 over a 300 pad",
       Block(2, 1000, 300, 24, {{7, 1.0f}}),
       {{-240, 300}, {-240, 420}, {-180, 420}, {-180, 480}, {-120, 480},
        {120, 480}, {180, 480}, {180, 420}, {240, 420}, {240, 300}}},
      {"kind 1 with a thin pad starts at the bottom",
       Block(1, 600, 150, 24, {}),
       {{-300, 0}, {-300, 120}, {-240, 120}, {-240, 180}, {-180, 180}, {-180, 300}, {-120, 300},
        {120, 300}, {180, 300}, {180, 180}, {240, 180}, {240, 120}, {300, 120}, {300, 0}}},
      {"kind 2 with the wall 100 off centre",
       Block(2, 1000, 300, 24, {{7, 1.0f}, {12, 100.0f}}),
       {{-120, 300}, {-120, 420}, {-120, 420}, {-120, 600}, {120, 600}, {120, 600},
        {180, 600}, {180, 480}, {240, 480}, {240, 420}, {300, 420}, {300, 300}}},
      {"kind 3 one brick step over a concrete base",
       Block(3, 1000, 300, 24, {}),
       {{-180, 300}, {-180, 420}, {-120, 420}, {120, 420}, {180, 420}, {180, 300}}},
      {"kind 5 has no brick outline", Block(5, 1000, 300, 24, {}), {}},
  };
  for (auto& c : cases) {
    OutlinePoints out;
    int32_t f = 1;
    TJBRICKSECTION(f, c.wa, out);
    EXPECT_EQ(PointsOf(out), c.expect) << c.what;
  }
}

TEST_F(OutlineTest, BrickFootOfKind6RisesSevenSteps) {
  TjParamBlock wa = Block(6, 1000, 150, 24, {});
  OutlinePoints out;
  int32_t f = 1;
  TJBRICKSECTION(f, wa, out);
  // The overhang of 500 - 120 = 380 takes seven steps of 60, so the foot reaches 120 + 420 = 540.
  // Four rises of 120 and three of 60 make 660, and 2 * (2 * 7 + 1) gives 30 points, the 15th and
  // 16th being the ends of the top.
  ASSERT_EQ(out.n, 30);
  EXPECT_EQ(PointsOf(out).front(), std::make_pair(-540.0f, 0.0f));
  EXPECT_EQ(std::make_pair(out.X(15), out.Y(15)), std::make_pair(-120.0f, 660.0f));
  EXPECT_EQ(std::make_pair(out.X(16), out.Y(16)), std::make_pair(120.0f, 660.0f));
  EXPECT_EQ(PointsOf(out).back(), std::make_pair(540.0f, 0.0f));
}

TEST_F(OutlineTest, KindThreeHalfWidthFeedsTheConcreteBase) {
  TjParamBlock wa = Block(3, 1000, 300, 24, {{13, 200.0f}, {14, 250.0f}});
  OutlinePoints brick, rc;
  int32_t f = 1;
  // The brick call must come first: it leaves its half width, 120 + 60 = 180, in word 16, and the
  // concrete slope then starts 50 outside it, at 230. Words 13 and 14 are the heights of the left
  // and right ends.
  TJBRICKSECTION(f, wa, brick);
  EXPECT_FLOAT_EQ(wa(16), 180.0f);
  TJRCSECTION(f, wa, rc);
  EXPECT_EQ(PointsOf(rc), (Points{{-500, 0}, {-500, 200}, {-230, 300}, {230, 300}, {500, 250}, {500, 0}}));
}

TEST_F(OutlineTest, RubbleAndConcreteOutlines) {
  // Kind 5: steps 200 wide and 300 high to a 400 top; kind 7: a 600 body of 120 steps on a 300 base.
  TjParamBlock k5 = Block(5, 1000, 300, 24, {{6, 200}, {7, 300}, {8, 400}});
  TjParamBlock k7 = Block(7, 1200, 300, 24, {{8, 300}, {9, 600}, {10, 1200}, {11, 120}, {13, 200}, {14, 200}});
  TjParamBlock k4 = Block(4, 1000, 300, 24, {{8, 700}, {11, 400}, {13, 250}, {14, 250}});
  // For kind 5 the half width goes 500, 300 and then 200, where half the 400 top cuts the last
  // step short. For kind 7 the lower step reaches 300 + 120 = 420, and the base slopes from 420 +
  // 50 = 470. Each case has its own copy of the block, so that 470 does not depend on an earlier
  // rubble call.
  struct Case {
    const char* what;
    TjParamBlock wa;
    bool rubble;
    Points expect;
  } cases[] = {
      {"kind 5 rubble", k5, true,
       {{-500, 0}, {-500, 300}, {-300, 300}, {-300, 600}, {-200, 600}, {-200, 900}, {-120, 900},
        {120, 900}, {200, 900}, {200, 600}, {300, 600}, {300, 300}, {500, 300}, {500, 0}}},
      {"kind 7 rubble body in two steps", k7, true,
       {{-420, 300}, {-420, 600}, {-300, 600}, {-300, 1200}, {-120, 1200},
        {120, 1200}, {300, 1200}, {300, 600}, {420, 600}, {420, 300}}},
      {"kind 7 concrete base 50 wider than the body", k7, false,
       {{-600, 0}, {-600, 200}, {-470, 300}, {470, 300}, {600, 200}, {600, 0}}},
      {"kind 4 inverted T", k4, false,
       {{-500, 0}, {-500, 250}, {-200, 300}, {-200, 700}, {200, 700}, {200, 300}, {500, 250}, {500, 0}}},
      {"kind 8 has no concrete outline", Block(8, 1000, 300, 24, {}), false, {}},
      {"kind 2 has no rubble outline", Block(2, 1000, 300, 24, {}), true, {}},
  };
  for (auto& c : cases) {
    OutlinePoints out;
    int32_t f = 1;
    if (c.rubble) {
      TJRUBBLESECTION(c.wa, out);
    } else {
      TJRCSECTION(f, c.wa, out);
    }
    EXPECT_EQ(PointsOf(out), c.expect) << c.what;
  }
}

TEST_F(OutlineTest, KindSevenStepCount) {
  // Two steps need a base of at least twice the body, here 2 * 600, and a top they fit under: 300
  // + 2 * 300 = 900 fits under 1200 but not under 800.
  struct Case {
    float b, h, step_h, body, top, step_w;
    int steps;
  } cases[] = {
      {1200, 300, 300, 600, 1200, 120, 2},
      {1000, 300, 300, 600, 1200, 120, 1},  // narrower than twice the body
      {1200, 300, 300, 600, 800, 120, 1},   // two steps do not fit under the top
      {1200, 300, 300, 600, 1200, 0, 2},    // no step width: the body is one block wide
  };
  for (auto& c : cases) {
    TjParamBlock wa = Block(7, c.b, c.h, 24, {{8, c.step_h}, {9, c.body}, {10, c.top}, {11, c.step_w}});
    float e = 0.0f;
    EXPECT_EQ(KIND7NSP(wa, e), c.steps) << c.b << " " << c.top << " " << c.step_w;
  }
}

TEST_F(OutlineTest, EccentricityIsCutToTheOverhang) {
  // The limit is the overhang to one side, (1000 - 240) / 2 = 380, for either sign.
  struct Case {
    float ec, expect;
  } cases[] = {{500, 380}, {-500, -380}, {100, 100}, {0, 0}};
  for (auto& c : cases) {
    TjParamBlock wa = Block(2, 1000, 300, 24, {{12, c.ec}});
    float bw = 0, ec = 0;
    int32_t sw = 1;
    GETWALLWIDTHEC(wa, bw, ec, sw);
    EXPECT_FLOAT_EQ(bw, 240.0f);
    EXPECT_FLOAT_EQ(ec, c.expect) << c.ec;
  }
}

TEST_F(OutlineTest, WallFootSwitchWidensTheWall) {
  CWQDAT.wall_foot_switch = 1;
  TjParamBlock wa = Block(2, 1000, 300, 24, {});
  float bw = 0, ec = 0;
  int32_t sw = 1;
  GETWALLWIDTHEC(wa, bw, ec, sw);
  EXPECT_FLOAT_EQ(bw, 360.0f);  // 240 and a 60 step each side
}

TEST_F(OutlineTest, ZeroStepWidthsGiveFiniteOutlines) {
  TjParamBlock k5 = Block(5, 1000, 300, 24, {{6, 0}, {7, 0}, {8, 400}});
  TjParamBlock k7 = Block(7, 1200, 300, 24, {{8, 300}, {9, 600}, {10, 1200}, {11, 0}});
  OutlinePoints a, b;
  TJRUBBLESECTION(k5, a);
  TJRUBBLESECTION(k7, b);
  // Half widths of 500, 400, 300 and 200 make four steps and 2 * (2 * 4 + 1) = 18 points; kind 7
  // keeps its two steps, hence 10.
  EXPECT_EQ(a.n, 18);  // stepped at the 100 the steps are drawn with
  EXPECT_EQ(b.n, 10);
}

TEST_F(OutlineTest, HugeFootingStaysWithinItsStepLimit) {
  TjParamBlock wa = Block(6, 1.0e7f, 150, 24, {});
  OutlinePoints out;
  int32_t f = 1;
  TJBRICKSECTION(f, wa, out);
  // Reaching the edge would take over 83000 steps of 60 a side. The outline stops at 255, with two
  // points for each step and one more for the wall's top on either side.
  EXPECT_EQ(out.n, 2 * (2 * 255 + 1));
}

TEST_F(OutlineTest, DamagedValuesStayInRange) {
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    TjParamBlock wa;
  } cases[] = {
      {"a packed wall width past the integer range", Block(2, 1000, 300, 1.0e20f, {})},
      {"a width that is not a number", Block(6, nan, 150, 24, {})},
      {"an enormous kind-7 body over a tiny step", Block(7, 1.0e30f, 300, 24, {{9, 1.0e30f}, {11, 1.0e-30f}})},
      {"a kind that is not a number", Block(2, 1000, 300, 24, {{4, nan}})},
  };
  // The sizes alone are checked, since no shape is right for such input. The three calls share one
  // block, so a word the brick call writes reaches the next two.
  for (auto& c : cases) {
    OutlinePoints brick, rubble, rc;
    int32_t f = 1;
    TJBRICKSECTION(f, c.wa, brick);
    TJRUBBLESECTION(c.wa, rubble);
    TJRCSECTION(f, c.wa, rc);
    EXPECT_LE(brick.n, 2 * (2 * 255 + 1) + 2) << c.what;
    EXPECT_LE(rubble.n, 4 * 255 + 2) << c.what;
    EXPECT_LE(rc.n, 8) << c.what;
  }
  // Nearest rounds halves away from zero. Values beyond the range stop at the int32 limit on their
  // side and NaN gives 0, where a plain C++ cast would be undefined.
  struct Round {
    float v;
    int32_t nearest, trunc;
  } rounds[] = {{2.5f, 3, 2}, {-2.5f, -3, -2}, {1.0e20f, INT32_MAX, INT32_MAX}, {-1.0e20f, INT32_MIN, INT32_MIN}, {nan, 0, 0}};
  for (auto& r : rounds) {
    EXPECT_EQ(NearestInt(r.v), r.nearest) << r.v;
    EXPECT_EQ(TruncToInt(r.v), r.trunc) << r.v;
  }
}

}  // namespace
}  // namespace qm
