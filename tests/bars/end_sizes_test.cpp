// Automatic end sizes of through and support bars. Every expected value is worked by hand from the
// rules with cover c = 40, diameter 16 (20 for the support bars) and an anchorage length of 700.
#include "bars/end_sizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bars/slab_steps.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;
// Marks a side without slab in the four levels given to a net line, which read west top, west
// bottom, east top, east bottom for a line running north. So {N, N, t, 0} is an outline edge with
// slab only to its east.
constexpr int16_t N = kNoSlabLevel;
// Radians per whole degree, while the bends in the tables are hundredths of a degree: the 4500 of
// the bottom bar row is the 45 of its tan 45.
constexpr float kRad = 3.14159265f / 180.0f;

// One call and its results. The members from k to code are inputs, but h and g are also
// overwritten by the call, which is why each has a want_ value beside the two pure outputs l1 and
// l3.
struct SpanCase {
  const char* row;
  int32_t k, s, h, w, g, w2, g2, t, b, t2, b2, code;
  int32_t want_l1, want_h, want_l3, want_g;
};

// Two rows worked through. Code 1 "short": H = 800 - 0 - 40 = 760, e = 600 - 0 - 40 = 560, so the
// leg is 700 - 560 = 140. Code 2 "n < la": n = 600 - 200 - 40 = 360, H is n plus the drop between
// the undersides, 360 + (200 + 300) = 860, and the leg is 700 - 360 = 340.
TEST(ThroughBarEnd, EachRowOfTheTable) {
  // la 700, c 40, D 16. A bend angle of 0 is taken as a vertical face in every division.
  const SpanCase cases[] = {
      {"slab goes on", 0, 3000, 500, 0, 0, 0, 0, 1000, 0, 1000, 0, 1, 700, 0, 0, 0},
      {"passes a step, top bar", 0, -3000, 500, 0, 0, 100, 4500, 1000, 0, 800, -300, 1, 600, 0, 0, 0},
      {"passes a step, bottom bar: 300 / tan 45", 0, -3000, 500, 0, 0, 100, 4500, 1000, 0, 800, -300, 2, 300, 0, 0, 0},
      {"S=0 code 1 K=1, room: H = la + (T' - T)", 1, 0, 0, 0, 9000, 0, 0, 1000, 0, 800, -200, 1, -40, 500, 0, 9000},
      {"S=0 code 1 K=1, short: H = T' - B - c, leg la - e", 1, 0, 0, 0, 9000, 0, 0, 600, 0, 800, -200, 1, -40, 760,
       140, 9000},
      {"S=0 code 1 K=-1, along the face: m 350, leg 100, bend turned", -1, 0, 400, 300, 9000, 0, 0, 1000, 600, 650,
       250, 1, 260, 390, 100, -9000},
      {"S=0 code 1 K=-1, bend 0 taken as vertical", -1, 0, 400, 300, 0, 0, 0, 1000, 600, 650, 250, 1, 260, 390, 100,
       0},
      {"S=0 code 1 K=-1, the face run reaches la", -1, 0, 400, 800, 9000, 0, 0, 1000, 600, 650, 250, 1, 700, 0, 0,
       9000},
      {"S=0 code 2 K=1, n >= la", 1, 0, 0, 0, 9000, 0, 0, 1000, 200, 800, -300, 2, -40, 1200, 0, 9000},
      {"S=0 code 2 K=1, n < la", 1, 0, 0, 0, 9000, 0, 0, 600, 200, 800, -300, 2, -40, 860, 340, 9000},
      {"S=0 code 2 K=1, bend 0 taken as vertical", 1, 0, 0, 0, 0, 0, 0, 600, 200, 800, -300, 2, -40, 860, 340, 0},
      {"S=0 code 2 K=-1, v < la", -1, 0, 0, 0, 9000, 0, 9000, 1000, -300, 800, 0, 2, -40, 780, 0, 9000},
      {"S=0 code 2 K=-1, v >= la", -1, 0, 0, 0, 9000, 800, 9000, 1000, -300, 800, 0, 2, -100, 0, 0, 9000},
      {"S=0 code 2 K=-1, bar-side bend 0", -1, 0, 0, 0, 9000, 0, 0, 1000, -300, 800, 0, 2, -40, 780, 0, 9000},
      {"S=0 code 3 K not 0", 1, 0, 300, 200, 9000, 0, 0, 1000, 0, 800, 0, 3, 160, 300, 0, 9000},
      {"S=0 other, 400 high: 12 D", 0, 0, 400, 0, 9000, 0, 0, 400, 0, 400, 0, 1, -40, 232, 0, 9000},
      {"S=0 other, 600 high: 20 D", 0, 0, 600, 0, 9000, 0, 0, 600, 0, 600, 0, 1, -40, 360, 0, 9000},
      {"S=0 other, 1000 high: no bent segment", 0, 0, 1000, 0, 9000, 0, 0, 1000, 0, 1000, 0, 2, -40, 40, 0, 9000},
  };
  for (const auto& c : cases) {
    // h and g are copied because the call writes to them and the table is const. l1 and l3 start
    // at -1, a value no row expects, so an expected 0 proves that the call wrote it.
    int32_t h = c.h, g = c.g, l1 = -1, l3 = -1;
    const int32_t d = 16, la = 700, cover = 40;
    GET_SPANREIN_ENDSIZE(c.k, c.s, h, c.w, g, c.w2, c.g2, c.t, c.b, c.t2, c.b2, kRad, c.code, d, la, la, cover, l1, l3);
    EXPECT_EQ(l1, c.want_l1) << c.row;
    // In the three "S=0 other" rows H is the bend plus one cover: 12 x 16 + 40 = 232, 20 x 16 + 40
    // = 360 and 0 + 40 = 40. The sizes stored by AUTOFORM_REINENDSIZE are without that cover, 192
    // for the 400 slab.
    EXPECT_EQ(h, c.want_h) << c.row;
    EXPECT_EQ(l3, c.want_l3) << c.row;
    // A bend of 0 that is reckoned as a vertical face still comes back as 0; the substitute of 90
    // degrees stays inside the calculation.
    EXPECT_EQ(g, c.want_g) << c.row;
  }
}

// An arm is five times a twentieth of its span, but at least la. A span of 2000 gives 500, raised
// to 700; a span of 600 cannot hold 700, so the arm is 600 - 40 = 560. A passed step counts as
// 2800, whose twentieth is 140, and five times that is again 700.
TEST(SupportBarEnds, ArmsAndTheOutlineNeighbour) {
  struct Case {
    const char* row;
    int32_t s1, s2, n2;
    int32_t want_l1a, want_l1b, want_h2, want_g2;
  } cases[] = {
      {"spans of 6000: arms 5 x rnd(300) = 1500", 6000, 6000, 0, 1500, 1500, 0, 0},
      {"spans of 2000: arm max(500, la) = 700", 2000, 2000, 0, 700, 700, 0, 0},
      {"an arm longer than its span stops a cover short", 600, 6000, 0, 560, 1500, 0, 0},
      {"an outline edge 400 away: 400 - c and a leg", 6000, 400, 7, 1500, 360, 380, 9000},
      {"a passed step counts as 4 la", -100, 6000, 0, 700, 1500, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t s1 = c.s1, s2 = c.s2, h1 = 400, h2 = 400, g1 = 0, g2 = 0, l1a = 0, l3a = 0, l1b = 0, l3b = 0;
    const int32_t k = 0, w = 0, t = 400, b = 0, n1 = 0, code = 11, d = 20, la = 700, cover = 40;
    GET_SIDEREIN_ENDSIZE(k, s1, h1, w, g1, t, b, n1, k, s2, h2, w, g2, t, b, c.n2, kRad, code, d, la, cover, l1a, l3a,
                         l1b, l3b);
    EXPECT_EQ(l1a, c.want_l1a) << c.row;
    EXPECT_EQ(l1b, c.want_l1b) << c.row;
    // Beside the outline neighbour the arm of 360 leaves 700 - 360 = 340 of anchorage for the leg,
    // and the cover on top makes 380.
    EXPECT_EQ(h2, c.want_h2) << c.row;
    EXPECT_EQ(g2, c.want_g2) << c.row;
    // n1 is 0 in every row, so the 400 that goes in must come back as 0: even the arm cut to 560
    // gets no leg without an outline neighbour.
    EXPECT_EQ(h1, 0) << c.row;
  }
}

TEST(StoredEndSizes, AStraightOnSecondSegmentJoinsTheFirst) {
  qmtest::reset_module_and_host();
  // Six words for each end, the start end first: three lengths, then three angles. Word 4 is the
  // start end's bend between its first and second segments; being 0, it makes them one length of
  // 1000 + 300. Word 10 is the same bend of the far end, and its 9000 keeps the segments apart.
  const int32_t sizes[12] = {1000, 300, 0, 0, 0, 0, 200, 150, 80, 0, 9000, 0};
  std::copy_n(sizes, 12, CLAYREIN.end_sizes);
  SET_REINTWOENDSIZE();
  const REIN_RECORD& w = CREINSITE.working;
  EXPECT_EQ(w.start_end[0], 1);
  EXPECT_EQ(w.start_end[1], 1300);
  EXPECT_EQ(w.start_end[2], 0);
  EXPECT_EQ(CLAYREIN.end_sizes[0], 1300) << "the layout state is tidied too";
  EXPECT_EQ(w.far_end[0], 3);
  // The last bend of the far end is 0 too, yet its third segment stays separate: the joining looks
  // at the second segment only.
  EXPECT_EQ(w.far_end[3], 80);
  EXPECT_EQ(w.far_angles[1], 9000);
  qmtest::reset_module_and_host();
}

// A raft from x = 0 to 6000 and y = 0 to 6000, outline lines 1 (x = 0, no slab west) and 4 (x = 6000,
// no slab east); inner lines 2 (x = 500) and 3 (x = 5500); support line 5 (x = 3000). Bars run east at
// y = 3000 (reference node 5 at (3000, 0), offset 3000).
class AutomaticEnds : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    CREINPARA.cover = 40;
    // With the same factor in every entry, la is 35 diameters whichever entry the grades select:
    // 700 for diameter 20, 560 for 16.
    std::fill(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), 35);
    CLAYREIN.grade = 2;
    CLAYREIN.concrete_grade = 30;
  }
  void build(float thickness) {
    const int16_t t = static_cast<int16_t>(thickness);
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 500, 0).node(4, 500, 6000).node(5, 3000, 0);
    net_.node(6, 5500, 0).node(7, 5500, 6000).node(8, 6000, 0).node(9, 6000, 6000).node(10, 3000, 6000);
    net_.line(1, 1, 2, {N, N, t, 0}, 0, 500).origin = kOriginOutline;
    net_.line(2, 3, 4, {t, 0, t, 0}, 500, 2500, 1, 5);
    net_.line(3, 6, 7, {t, 0, t, 0}, 2500, 500, 5, 4);
    net_.line(4, 8, 9, {t, 0, N, N}, 500, 0).origin = kOriginOutline;
    // These spans are set by hand and are not the 3000 between the drawn lines, so that the
    // support arms come to a plain 6000 / 20 x 5 = 1500.
    net_.line(5, 5, 10, {t, 0, t, 0}, 6000, 6000);
    net_.block(1, 1, thickness, 0.0f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
  }
  static void bar(int8_t code, int16_t first, int16_t second) {
    // The working record is where the routines under test find their row. It is cleared first, so
    // nothing from an earlier case stays in the members not set here.
    REIN_RECORD& w = CREINSITE.working;
    w = REIN_RECORD{};
    w.in_use = 1;
    w.code = code;
    w.first_line = first;
    w.second_line = second;
    w.ref_node = 5;
    w.offset = 3000;
    w.spacing = 200;
    w.bar_count = 1;
  }
  static void expect_sizes(const int32_t (&want)[12], const char* what) {
    for (int k = 0; k < 12; ++k) EXPECT_EQ(CLAYREIN.end_sizes[k], want[k]) << what << ", word " << k;
  }
  qmtest::StepNet net_;
};

TEST_F(AutomaticEnds, ATopBarRunsOnWhereTheSlabGoesOn) {
  build(400.0f);
  CLAYREIN.diameter = 20;  // la = 20 x 35 = 700
  bar(1, 2, 3);
  AUTOFORM_REINENDSIZE();
  expect_sizes({700, 0, 0, 0, 0, 0, 700, 0, 0, 0, 0, 0}, "equal tops and a line beyond: la, no bend");
  EXPECT_FLOAT_EQ(CLAYREIN.angle, 0.0f);
  // The test gives 3000 to the working record only, so the layout state must have received it from
  // there.
  EXPECT_EQ(CLAYREIN.offset, 3000);
}

TEST_F(AutomaticEnds, ATopBarAtTheOutlineStopsACoverShortAndBendsByTheSlab) {
  struct Case {
    float thickness;
    int32_t bend;
  } cases[] = {{400.0f, 12 * 16}, {1200.0f, 0}};
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    // Both cases share one fixture object, so the cover, anchorage factors and grades are set
    // again after the reset, before the net is built with the next thickness.
    SetUp();
    build(c.thickness);
    CLAYREIN.diameter = 16;
    bar(1, 1, 4);
    AUTOFORM_REINENDSIZE();
    // The two ends mirror each other, hence the opposite signs of the bends. At 1200 the bent
    // length is 0 but the angle is still stored.
    expect_sizes({-40, c.bend, 0, 0, 9000, 0, -40, c.bend, 0, 0, -9000, 0}, c.thickness > 500 ? "1200 mm" : "400 mm");
  }
}

TEST_F(AutomaticEnds, SupportBarArmsFollowTheSpans) {
  build(400.0f);
  CLAYREIN.diameter = 20;
  bar(11, 5, 5);
  AUTOFORM_REINENDSIZE();
  expect_sizes({1500, 0, 0, 0, 0, 0, 1500, 0, 0, 0, 0, 0}, "spans of 6000");

  // The arm east reaches an outline edge 400 away: 400 - c = 360 and a leg of 700 - 360 = 340.
  net_.node(11, 3400, 0).node(12, 3400, 6000);
  net_.line(6, 11, 12, {400, 0, N, N}).origin = kOriginOutline;
  // The span and the neighbour are changed together: the short span cuts the arm, and the outline
  // neighbour is what adds the leg.
  CNETDATA.span(5).right_span = 400;
  CNETDATA.span(5).right_neighbour = 6;
  AUTOFORM_REINENDSIZE();
  expect_sizes({1500, 0, 0, 0, 0, 0, 360, 340, 0, 0, -9000, 0}, "an outline edge 400 away");

  CNETDATA.span(5).left_span = 0;
  CNETDATA.span(5).right_span = 0;
  // Filling with 5 shows that a line without spans has all twelve words written as 0, not merely
  // left alone.
  std::fill(std::begin(CLAYREIN.end_sizes), std::end(CLAYREIN.end_sizes), 5);
  AUTOFORM_REINENDSIZE();
  expect_sizes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "a support line without spans");
}

TEST_F(AutomaticEnds, TheSlabUnderTheMiddleOfABar) {
  build(400.0f);
  CNETDATA.block(1).zone = 2;
  // The slab's underside is given in metres and the levels come back in millimetres: -1.5 is
  // -1500, and 400 of thickness puts the top at -1100.
  net_.block(1, 2, 400.0f, -1.5f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
  struct Case {
    const char* what;
    int32_t dist, top, bottom;
  } cases[] = {{"on the slab", 3000, -1100, -1500}, {"off the slab", 7000, 0, 0}, {"distance 0 is taken as 2", 0, -1100, -1500}};
  for (const auto& c : cases) {
    // Neither 9 is an expected level, so the zeros off the slab must have been written by the
    // call.
    int32_t top = 9, bottom = 9;
    const int32_t l1 = 2, l2 = 3, node = 5;
    const float angle = 0.0f;
    GET_REINMIDPOINT_LEVEL(l1, l2, angle, node, c.dist, top, bottom);
    EXPECT_EQ(top, c.top) << c.what;
    EXPECT_EQ(bottom, c.bottom) << c.what;
  }
}

TEST_F(AutomaticEnds, ARowOutsideTheSlabIsFreed) {
  build(400.0f);
  // Line 7: an arc of radius 100 about (3000, 3000), which a bar along y = 5000 never meets.
  net_.node(13, 3100, 3000).node(14, 3000, 3100).node(15, 3000, 3000);
  // The arc has slab levels on both sides and y = 5000 is within the raft, which leaves the
  // missing intersection as the reason for freeing that row.
  net_.arc(7, 13, 14, 15, 100.0f, 0.0f, 90.0f, {400, 0, 400, 0});
  struct Case {
    const char* what;
    int16_t first, second;
    int32_t offset;
    int8_t in_use;
  } cases[] = {
      {"in the slab", 2, 3, 3000, 1},
      {"its middle in no slab block", 2, 3, 7000, 0},
      {"an arc line it does not meet", 7, 3, 5000, 0},
  };
  for (const auto& c : cases) {
    // The helper sets in_use to 1 and the offset to 3000, so the case's offset has to follow it,
    // and a 0 afterwards can only come from the check.
    bar(1, c.first, c.second);
    CREINSITE.working.offset = c.offset;
    CREINSITE.working.bar_count = 5;
    CHECK_SETREINVALUE();
    EXPECT_EQ(CREINSITE.working.in_use, c.in_use) << c.what;
  }
}

}  // namespace
