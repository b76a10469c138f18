// How a bar meets the two sides of a net line (the three layer tables row by row), the outline cut of
// straight bar ends, and the outline crossing of a segment. Every expected value is worked by hand
// from the levels of the case, the cover 40 and the spans 3000 (left) and 4000 (right).
#include "bars/slab_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;
using qmtest::SideLevels;
constexpr int16_t N = kNoSlabLevel;

class SlabSteps : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    CREINPARA.cover = 40;
  }

 public:
  // Line 1 runs north from (0, 0) to (0, 1000): its left side is west, its right side east. A bar at
  // 0 degrees points east, so side 1 is the left side and side 2 the right.
  NETLINE_RECORD& north_line(SideLevels levels) {
    net_.node(1, 0, 0).node(2, 0, 1000);
    return net_.line(1, 1, 2, levels, 3000, 4000);
  }

 protected:
  qmtest::StepNet net_;
};

struct SideWant {
  int32_t span, height, step_kind, bend, top, bottom;
};

void expect_side(const NetLineSide& got, const SideWant& want, const std::string& what) {
  EXPECT_EQ(got.span, want.span) << what << " span";
  EXPECT_EQ(got.height, want.height) << what << " height";
  EXPECT_EQ(got.step_kind, want.step_kind) << what << " step kind";
  EXPECT_EQ(got.bend, want.bend) << what << " bend";
  EXPECT_EQ(got.top, want.top) << what << " top";
  EXPECT_EQ(got.bottom, want.bottom) << what << " bottom";
}

struct LayerCase {
  const char* row;
  int32_t code;
  SideLevels levels;  // left top, left bottom, right top, right bottom
  int32_t top, bottom;  // the levels of the block the bar lies in
  SideWant side1, side2;
};

void run_cases(SlabSteps& t, const LayerCase* cases, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    const LayerCase& c = cases[k];
    t.north_line(c.levels);
    NetLineSide s1{}, s2{};
    const float angle = 0.0f;
    GET_NETLINE_INFORMAT(c.code, 1, angle, c.top, c.bottom, s1, s2);
    expect_side(s1, c.side1, std::string(c.row) + ", side 1");
    expect_side(s2, c.side2, std::string(c.row) + ", side 2");
  }
}

using SlabStepRows = SlabSteps;

TEST_F(SlabStepRows, TopLayer) {
  const LayerCase cases[] = {
      {"equal tops", 1, {1000, 0, 1000, 200}, 1000, 0, {3000, 1000, 0, 0, 1000, 0}, {4000, 800, 0, 0, 1000, 200}},
      {"equal tops, no thickness on the left: height 0 stops", 1, {1000, 1000, 1000, 200}, 1000, 1000,
       {0, 0, 0, 9000, 1000, 1000}, {4000, 800, 0, 0, 1000, 200}},
      {"slab on the right only", 1, {N, N, 1000, 0}, 1000, 0, {0, 1000, 0, 9000, 1000, 0}, {4000, 1000, 0, 0, 1000, 0}},
      {"slab on the left only", 1, {1000, 0, N, N}, 1000, 0, {3000, 1000, 0, 0, 1000, 0}, {0, 1000, 0, 9000, 1000, 0}},
      {"top steps down, bar on the higher side", 1, {1000, 0, 800, -200}, 1000, 0, {3000, 1000, 0, 0, 1000, 0},
       {0, 1200, 1, 9000, 800, -200}},
      {"top steps down, bar on the higher side, bottoms the other way", 1, {1000, 0, 800, 200}, 1000, 0,
       {3000, 1000, 0, 0, 1000, 0}, {0, 1000, 1, 9000, 800, 200}},
      {"top steps down less than two covers below the bottom: stopped on the face", 1, {1000, 600, 650, 250}, 650,
       250, {0, 400, -1, 9000, 1000, 600}, {4000, 400, 0, 0, 650, 250}},
      {"top steps down, bar on the lower side, passes", 1, {1000, 0, 800, -200}, 800, -200,
       {-3000, 800, 0, 0, 1000, 0}, {4000, 1000, 0, 0, 800, -200}},
      {"top steps up, bar on the higher side", 1, {800, -200, 1000, 0}, 1000, 0, {0, 1200, 1, 9000, 800, -200},
       {4000, 1000, 0, 0, 1000, 0}},
      {"top steps up within two covers of the bottom: stopped", 1, {650, 250, 1000, 600}, 650, 250,
       {3000, 400, 0, 0, 650, 250}, {0, 400, -1, 9000, 1000, 600}},
      {"top steps up, bar on the lower side, passes", 1, {800, -200, 1000, 0}, 800, -200,
       {3000, 1000, 0, 0, 800, -200}, {-4000, 800, 0, 0, 1000, 0}},
  };
  run_cases(*this, cases, std::size(cases));
}

TEST_F(SlabStepRows, BottomLayer) {
  const LayerCase cases[] = {
      {"equal bottoms", 2, {1000, 0, 800, 0}, 1000, 0, {3000, 1000, 0, 0, 1000, 0}, {4000, 800, 0, 0, 800, 0}},
      {"slab on the right only", 2, {N, N, 1000, 0}, 1000, 0, {0, 1000, 0, 9000, 1000, 0}, {4000, 1000, 0, 0, 1000, 0}},
      {"slab on the left only", 2, {1000, 0, N, N}, 1000, 0, {3000, 1000, 0, 0, 1000, 0}, {0, 1000, 0, 9000, 1000, 0}},
      // The higher bottom is the left one: its side starts with the vertical face as its bend.
      {"bottom steps down, bar on the higher side, room to pass", 2, {1000, 0, 800, -500}, 1000, 0,
       {3000, 1000, 0, 9000, 1000, 0}, {-4000, 800, 0, 0, 800, -500}},
      {"bottom steps down, bar on the higher side, no room", 2, {1000, 0, 20, -500}, 1000, 0,
       {3000, 1000, 0, 9000, 1000, 0}, {0, 1000, -1, 9000, 20, -500}},
      {"bottom steps down, bar on the lower side", 2, {1000, 0, 800, -500}, 800, -500, {0, 1500, 1, 9000, 1000, 0},
       {4000, 1300, 0, 0, 800, -500}},
      {"bottom steps up, bar on the higher side, room to pass", 2, {800, -500, 1000, 0}, 1000, 0,
       {-3000, 800, 0, 0, 800, -500}, {4000, 1000, 0, 9000, 1000, 0}},
      {"bottom steps up, bar on the higher side, no room", 2, {20, -500, 1000, 0}, 1000, 0,
       {0, 1000, -1, 9000, 20, -500}, {4000, 1000, 0, 9000, 1000, 0}},
      {"bottom steps up, bar on the lower side", 2, {800, -500, 1000, 0}, 800, -500, {3000, 1300, 0, 0, 800, -500},
       {0, 1500, 1, 9000, 1000, 0}},
  };
  run_cases(*this, cases, std::size(cases));
}

TEST_F(SlabStepRows, MiddleLayer) {
  const LayerCase cases[] = {
      {"equal mid levels: the right height is negative", 3, {1000, 0, 1100, -100}, 1000, 0,
       {3000, 500, 0, 9000, 1000, 0}, {4000, -600, 0, 0, 1100, -100}},
      {"slab on the right only", 3, {N, N, 1000, 0}, 1000, 0, {0, 500, 0, 9000, 1000, 0}, {4000, 500, 0, 0, 1000, 0}},
      {"slab on the left only", 3, {1000, 0, N, N}, 1000, 0, {3000, 500, 0, 0, 1000, 0}, {0, 500, 0, 9000, 1000, 0}},
      {"mid steps down, bar on the left, passes", 3, {1000, 0, 900, -100}, 1000, 0, {3000, 500, 0, 9000, 1000, 0},
       {-4000, 400, 0, 0, 900, -100}},
      {"mid steps down, bar on the left, stopped", 3, {1000, 0, 60, -100}, 1000, 0, {3000, 500, 0, 9000, 1000, 0},
       {0, 500, -1, -9000, 60, -100}},
      {"mid steps down, bar on the right, step", 3, {1000, 0, 60, -100}, 60, -100, {0, 1020, 1, 9000, 1000, 0},
       {4000, 80, 0, 0, 60, -100}},
      {"mid steps down, bar on the right, passes", 3, {1000, 0, 900, -100}, 900, -100, {-3000, 600, 0, 9000, 1000, 0},
       {4000, 500, 0, 0, 900, -100}},
      {"mid steps up, bar on the right, passes", 3, {900, -100, 1000, 0}, 1000, 0, {-3000, 400, 0, 0, 900, -100},
       {4000, 500, 0, 9000, 1000, 0}},
      {"mid steps up, bar on the right, stopped", 3, {60, -100, 1000, 0}, 1000, 0, {0, 500, -1, -9000, 60, -100},
       {4000, 500, 0, 9000, 1000, 0}},
      {"mid steps up, bar on the left, step", 3, {60, -100, 1000, 0}, 60, -100, {3000, 80, 0, 0, 60, -100},
       {0, 1020, 1, 9000, 1000, 0}},
      {"mid steps up, bar on the left, passes", 3, {900, -100, 1000, 0}, 900, -100, {3000, 500, 0, 0, 900, -100},
       {-4000, 600, 0, 9000, 1000, 0}},
  };
  run_cases(*this, cases, std::size(cases));
}

TEST_F(SlabSteps, ASlopedFaceGivesItsAngleAndWidthsAlongTheBar) {
  // Top steps down less than two covers below the other bottom, on a face 300 wide at ratio 0.50:
  // across the line (factor 1) the face angle is atan(1 / 0.5) = 63.43 degrees; at 30 degrees to the
  // line (factor sin 60 = 0.866) the ratio along the bar is 0.5774, atan(1.732) = 60.00 degrees, and
  // the width 300 / 0.866 = 346.4.
  struct Case {
    const char* what;
    float angle;
    int32_t face, width;
    bool stopped_side_first;
  } cases[] = {
      {"across the line", 0.0f, 6343, 300, true},
      {"at 30 degrees to the line", 30.0f, 6000, 346, true},
      {"parallel: factor 0, the ratio itself, widths not divided", 90.0f, 6343, 300, false},
  };
  for (const auto& c : cases) {
    NETLINE_RECORD& l = north_line({1000, 600, 650, 250});
    l.outline_corner = -300;  // its magnitude is the width
    l.outline_slope = 50;
    NetLineSide s1{}, s2{};
    GET_NETLINE_INFORMAT(1, 1, c.angle, 650, 250, s1, s2);
    // A bar along the line (90 degrees, la 90) points to the left side: the sides come exchanged.
    const NetLineSide& stopped = c.stopped_side_first ? s1 : s2;
    const NetLineSide& other = c.stopped_side_first ? s2 : s1;
    EXPECT_EQ(stopped.step_kind, -1) << c.what;
    EXPECT_EQ(stopped.face_angle, c.face) << c.what;
    EXPECT_EQ(stopped.bend, c.face) << c.what << ": the face is the bend";
    EXPECT_EQ(stopped.raw_width, c.width) << c.what;
    EXPECT_EQ(stopped.width, c.width) << c.what;
    EXPECT_EQ(stopped.top, 1000) << c.what;
    EXPECT_EQ(other.raw_width, 0) << c.what;
    EXPECT_EQ(other.face_angle, 0) << c.what;
  }
  // A vertical face (ratio 0) reports 9000.
  north_line({1000, 600, 650, 250}).outline_slope = 0;
  NetLineSide s1{}, s2{};
  GET_NETLINE_INFORMAT(1, 1, 0.0f, 650, 250, s1, s2);
  EXPECT_EQ(s1.face_angle, 9000);
}

TEST_F(SlabSteps, ABarPointingTheOtherWayExchangesTheSides) {
  north_line({1000, 0, 800, -200});
  NetLineSide s1{}, s2{};
  GET_NETLINE_INFORMAT(1, 1, 180.0f, 1000, 0, s1, s2);
  expect_side(s1, {0, 1200, 1, 9000, 800, -200}, "the right side is behind a bar pointing west");
  expect_side(s2, {3000, 1000, 0, 0, 1000, 0}, "the left side is ahead");
}

TEST_F(SlabSteps, OutlineNeighboursAreKeptOnlyByTheLevelTest) {
  // Line 2, west of line 1, is the nearest line on the left; line 3 on the right.
  struct Case {
    const char* what;
    int32_t code;
    int8_t origin;
    SideLevels neighbour;  // the levels of line 2
    int32_t want;
  } cases[] = {
      {"top bar: its top at the side's top is kept", 1, kOriginOutline, {1000, 0, N, N}, 2},
      {"top bar: above the side's top and the side above its bottom: dropped", 1, kOriginOutline, {1200, 200, N, N}, 0},
      {"top bar: the side's top at or below its bottom: kept", 1, kOriginOutline, {1500, 1000, N, N}, 2},
      {"top bar: equal tops on both sides: dropped", 1, kOriginOutline, {1000, 0, 1000, 0}, 0},
      {"not an outline edge: dropped", 1, 0, {1000, 0, N, N}, 0},
      {"bottom bar: the side's bottom at its bottom: kept", 2, kOriginOutline, {1000, 0, N, N}, 2},
      {"bottom bar: equal bottoms: dropped", 2, kOriginOutline, {1000, 0, 900, 0}, 0},
      {"bottom bar: between its levels: dropped", 2, kOriginOutline, {1000, -300, N, N}, 0},
  };
  for (const auto& c : cases) {
    net_.node(1, 0, 0).node(2, 0, 1000).node(3, -3000, 0).node(4, -3000, 1000);
    net_.line(1, 1, 2, {1000, 0, 1000, 0}, 3000, 4000, 2, 0);
    net_.line(2, 3, 4, c.neighbour).origin = c.origin;
    NetLineSide s1{}, s2{};
    GET_NETLINE_INFORMAT(c.code, 1, 0.0f, 1000, 0, s1, s2);
    EXPECT_EQ(s1.neighbour, c.want) << c.what;
    EXPECT_EQ(s2.neighbour, 0) << c.what;
  }
}

// The outline cut. The raft lies between the outline lines x = 0 (line 1, no slab west) and x = 6000
// (line 4, no slab east); through bars run east between the inner lines x = 500 (line 2) and x = 5500
// (line 3), at y = 3000 (reference node 5 at (3000, 0), offset 3000).
class OutlineCut : public SlabSteps {
 protected:
  void build(float thickness, bool with_block = true) {
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 500, 0).node(4, 500, 6000).node(5, 3000, 0);
    net_.node(6, 5500, 0).node(7, 5500, 6000).node(8, 6000, 0).node(9, 6000, 6000);
    net_.line(1, 1, 2, {N, N, 1000, 0}).origin = kOriginOutline;
    net_.line(2, 3, 4, {1000, 0, 1000, 0});
    net_.line(3, 6, 7, {1000, 0, 1000, 0});
    net_.line(4, 8, 9, {1000, 0, N, N}).origin = kOriginOutline;
    if (with_block) net_.block(1, 1, thickness, 0.0f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
    REIN_RECORD& w = CREINSITE.working;
    w = REIN_RECORD{};
    w.in_use = 1;
    w.code = 1;
    w.diameter = 16;
    w.first_line = 2;
    w.second_line = 3;
    w.ref_node = 5;
    w.offset = 3000;
    w.angle = 0;
    w.start_end[0] = w.far_end[0] = 1;
    w.start_end[1] = 515;  // reaches x = -15, 15 mm beyond the outline
    w.far_end[1] = 515;    // reaches x = 6015
  }
};

TEST_F(OutlineCut, AStraightEndPastTheOutlineStopsInsideAndBends) {
  // 15 beyond the outline + 40 = 55, raised to 60: 515 - 60 = 455; the bend 12 x 16 = 192 in a 400 mm
  // slab, 20 x 16 = 320 in a 1200 mm slab; with no block at the crossing, 12 diameters.
  struct Case {
    const char* what;
    int8_t code;
    float thickness;
    bool block;
    int32_t bend, start_angle, far_angle;
  } cases[] = {
      {"top bar, 400 mm slab", 1, 400.0f, true, 192, 9000, -9000},
      {"top bar, 1200 mm slab", 1, 1200.0f, true, 320, 9000, -9000},
      {"bottom bar, 500 mm slab", 2, 500.0f, true, 192, -9000, 9000},
      {"middle bar, crossing point outside every block", 3, 400.0f, false, 192, -9000, 9000},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    CREINPARA.cover = 40;
    build(c.thickness, c.block);
    REIN_RECORD& w = CREINSITE.working;
    w.code = c.code;
    CHECK_REINEND_OUT();
    EXPECT_EQ(w.start_end[0], 2) << c.what;
    EXPECT_EQ(w.start_end[1], 455) << c.what;
    EXPECT_EQ(w.start_end[2], c.bend) << c.what;
    EXPECT_EQ(w.start_angles[1], c.start_angle) << c.what;
    EXPECT_EQ(w.far_end[0], 2) << c.what;
    EXPECT_EQ(w.far_end[1], 455) << c.what;
    EXPECT_EQ(w.far_end[2], c.bend) << c.what;
    EXPECT_EQ(w.far_angles[1], c.far_angle) << c.what << ": the far end bends the other way";
  }
}

TEST_F(OutlineCut, BentEndsEmptyEndsEndsInsideAndSupportBarsAreLeftAlone) {
  struct Case {
    const char* what;
    void (*change)(REIN_RECORD&);
  } cases[] = {
      {"a bent end", [](REIN_RECORD& w) { w.start_end[0] = w.far_end[0] = 2; }},
      {"ends of length 0", [](REIN_RECORD& w) { w.start_end[1] = w.far_end[1] = 0; }},
      {"ends inside the outline", [](REIN_RECORD& w) { w.start_end[1] = w.far_end[1] = 400; }},
      {"a support bar", [](REIN_RECORD& w) { w.code = 11; }},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    build(400.0f);
    c.change(CREINSITE.working);
    const REIN_RECORD before = CREINSITE.working;
    CHECK_REINEND_OUT();
    EXPECT_EQ(std::memcmp(&before, &CREINSITE.working, sizeof before), 0) << c.what;
  }
}

TEST_F(SlabSteps, ASegmentCrossesAnOutlineEdgeWithSlabOnOneSide) {
  net_.node(1, 0, 0).node(2, 0, 6000).node(3, 1000, 0).node(4, 1000, 6000);
  net_.node(5, 3000, 3000).node(6, 4000, 3000).node(7, 3000, 4000);
  net_.line(1, 1, 2, {N, N, 1000, 0}).origin = kOriginOutline;
  net_.line(2, 3, 4, {1000, 0, 1000, 0}).origin = kOriginOutline;  // slab on both sides: never a candidate
  net_.arc(3, 6, 7, 5, 1000.0f, 0.0f, 90.0f, {1000, 0, N, N}).origin = kOriginOutline;
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    int32_t found;
    float x, y;
  } cases[] = {
      {"across the west edge", -100, 3000, 100, 3000, 1, 0, 3000},
      {"touching it within 1.0", -100, 3000, -0.5f, 3000, 1, 0, 3000},
      {"stopping 2 short of it", -100, 3000, -2, 3000, 0, 0, 0},
      {"across the line with slab on both sides only", 900, 3000, 1100, 3000, 0, 0, 0},
      // The arc of radius 1000 about (3000, 3000) from 0 to 90 degrees, crossed on its diagonal.
      {"across the arc edge", 3000, 3000, 4000, 4000, 1, 3707.107f, 3707.107f},
  };
  for (const auto& c : cases) {
    int32_t found = -1;
    float x = 0.0f, y = 0.0f;
    GET_SLABSIDE_INTERFACE(c.x1, c.y1, c.x2, c.y2, found, x, y);
    EXPECT_EQ(found, c.found) << c.what;
    if (c.found == 1) {
      EXPECT_NEAR(x, c.x, 0.01) << c.what;
      EXPECT_NEAR(y, c.y, 0.01) << c.what;
    }
  }
}

}  // namespace
