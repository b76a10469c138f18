// The crossings of a section's cut: which lines are cut, in which order and at which distances, how
// the cut is turned square to a beam line, and what each crossing shows along the cut.
#include "drawings/section_crossings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawings/section_net.h"

namespace {

using qmtest::kNone;
using qmtest::LineData;
constexpr double kPi = 3.14159265358979323846;

class SectionCrossings : public qmtest::SectionNet {
 protected:
  struct Cut {
    float x1, y1, x2, y2;
  };
  static Cut cross(Cut c) {
    qm::GET_INTERFACENETLINEINFORMATION(c.x1, c.y1, c.x2, c.y2);
    return c;
  }
  static const qm::CROSSING_RECORD& at(int32_t k) { return qm::CSECTION.crossing(k); }
  static LineData beam(int16_t width, int16_t height) {
    LineData d;
    d.origin = qm::kOriginFoundationBeam;
    d.beam_width = width;
    d.beam_height = height;
    return d;
  }
};

TEST_F(SectionCrossings, TheCutIsOrientedAndItsCrossingsOrderedWithTheirDistances) {
  // Lines at x = 3000, 0 and 7000 (numbered out of order); the cut drawn from right to left.
  upright(3000, {.label = "2"});
  upright(0, {.label = "1"});
  upright(7000, {.label = "3"});
  const Cut c = cross({9000, 1000, -1000, -1000});
  EXPECT_EQ(c.x1, -1000) << "swapped to run left to right";
  EXPECT_EQ(c.x2, 9000);
  ASSERT_EQ(qm::CSECTION.crossing_count, 3);
  // Along the cut of slope 0.2 (11.3 degrees, too far off square to be squared) the lines lie 3000
  // and 4000 apart in x: 3000 and 4000 times sqrt(1.04), 3059.4 and 4079.2.
  EXPECT_EQ(c.y1, -1000);
  EXPECT_EQ(at(1).netline, 2);
  EXPECT_EQ(at(1).distance_to_next, 3059);
  EXPECT_EQ(at(2).netline, 1);
  EXPECT_EQ(at(2).distance_to_next, 4079);
  EXPECT_EQ(at(3).netline, 3);
  EXPECT_EQ(std::string(at(1).label, 5), "1    ");

  // An upright cut runs upwards.
  line(-5000, 1000, 5000, 1000);
  const Cut up = cross({0, 3000, 0, -3000});
  EXPECT_EQ(up.y1, -3000);
  EXPECT_EQ(up.y2, 3000);
}

TEST_F(SectionCrossings, OnlyOutlineAndBeamLinesWithSlabAreCrossings) {
  struct Case {
    const char* what;
    int8_t origin;
    bool cut;
  } cases[] = {{"outline", qm::kOriginOutline, true},
               {"beam", qm::kOriginFoundationBeam, true},
               {"axis or added by hand", qm::kOriginAxis, false},
               {"origin 3", 3, false},
               {"wall", qm::kOriginWall, false}};
  for (const auto& c : cases) {
    SetUp();
    upright(0, {.origin = c.origin});
    cross({-1000, 0, 1000, 0});
    EXPECT_EQ(qm::CSECTION.crossing_count, c.cut ? 1 : 0) << c.what;
    TearDown();
  }
  SetUp();
  // A line added by hand over a beam line: the beam line is the crossing, whatever their order.
  const int32_t added = upright(0, {.origin = qm::kOriginAxis});
  qm::NETLINE_RECORD& r = qm::CNETDATA.line(added);
  const int32_t beam_line = line_between(r.node_i, r.node_j, beam(400, 900));
  cross({-1000, 100, 1000, 0});
  ASSERT_EQ(qm::CSECTION.crossing_count, 1);
  EXPECT_EQ(at(1).netline, beam_line);
}

TEST_F(SectionCrossings, SharedNodesSlablessLinesAndLinesAlongTheCut) {
  // Two lines meeting at a node on the cut: one crossing, the lower-numbered line's.
  line(0, -5000, 0, 0);
  line(0, 0, 0, 5000);
  cross({-1000, -100, 1000, 100});
  ASSERT_EQ(qm::CSECTION.crossing_count, 1);
  EXPECT_EQ(at(1).netline, 1);

  // A line outside the slab between two crossings: left out, the distance across it kept.
  SetUp();
  upright(0);
  upright(1000, {.left_top = kNone, .left_bottom = kNone, .right_top = kNone, .right_bottom = kNone});
  upright(3000);
  cross({-500, 0, 4000, 100});
  ASSERT_EQ(qm::CSECTION.crossing_count, 2);
  EXPECT_EQ(at(1).netline, 1);
  EXPECT_EQ(at(1).distance_to_next, 3000);  // squared to the first line first: 3000 along x
  EXPECT_EQ(at(2).netline, 3);
}

TEST_F(SectionCrossings, ANearlySquareCutIsTurnedSquareAboutItsMidpoint) {
  struct Case {
    const char* what;
    float degrees;  // the cut's direction; the beam line is upright
    float x_start;  // where the cut starts
    bool squared;
    int32_t width;  // of the 400 beam along the cut
  } cases[] = {
      {"3 degrees off square", 3.0f, -1000.0f, true, 400},
      // Crossed at 70 degrees: 400 / sin 70 = 425.7.
      {"20 degrees off square", 20.0f, -1000.0f, false, 426},
      // Crossed at 87 degrees: 400 / sin 87 = 400.5.
      {"3 degrees, midpoint on the line", 3.0f, -2000.0f, false, 401},
  };
  for (const auto& c : cases) {
    SetUp();
    upright(0, beam(400, 900));
    const float t = std::tan(c.degrees * kPi / 180.0);
    const Cut given{c.x_start, 0.0f, 2000.0f, (2000.0f - c.x_start) * t};
    const Cut got = cross(given);
    ASSERT_EQ(qm::CSECTION.crossing_count, 1) << c.what;
    const float mid_y = (given.y1 + given.y2) / 2.0f;
    if (c.squared) {
      // Through the midpoint, at right angles to the line, between the old ends' projections.
      EXPECT_NEAR(got.y1, mid_y, 0.01) << c.what;
      EXPECT_NEAR(got.y2, mid_y, 0.01) << c.what;
      EXPECT_NEAR(got.x1, given.x1, 0.01) << c.what;
      EXPECT_NEAR(got.x2, given.x2, 0.01) << c.what;
    } else {
      EXPECT_EQ(got.y2, given.y2) << c.what;
    }
    EXPECT_EQ(at(1).beam_width, c.width) << c.what;
  }
}

TEST_F(SectionCrossings, WidthsAndSlopesAreSeenAlongTheCut) {
  // A beam line with a deeper bottom on its right (seen from its first node), a step of 300 and a
  // slope word of 100 (45 degrees); the cut at 30 degrees to the line (direction 60 degrees).
  LineData d = beam(400, 900);
  d.left_bottom = -2000;
  d.left_top = -1400;
  d.right_bottom = -2200;
  d.right_top = -1500;
  d.step = 300;
  d.slope = 100;
  d.offset = 50;
  struct Case {
    const char* what;
    bool reversed;  // the line drawn from its upper end, so that its sides swap
    float cut_degrees;
    int32_t width, step, offset;
    double slope;  // radians
  } cases[] = {
      // The line runs up (90 degrees), the cut at 90: the line's left is the section's left.
      {"square", false, 0.0f, 400, 300, 50, kPi / 4},
      // At 30 degrees: 400 / 0.5, 300 / 0.5 and atan(tan 45 x 0.5).
      {"at 30 degrees", false, 60.0f, 800, 600, 100, std::atan(0.5)},
      // Drawn downwards the offset word and the sine both change sign.
      {"square, the line the other way", true, 0.0f, 400, 300, 50, kPi / 4},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.reversed) line(0, 5000, 0, -5000, d);
    else upright(0, d);
    const float t = std::tan(c.cut_degrees * kPi / 180.0);
    cross({-1000, -1000 * t, 1000, 1000 * t});
    ASSERT_EQ(qm::CSECTION.crossing_count, 1) << c.what;
    const qm::CROSSING_RECORD& k = at(1);
    EXPECT_EQ(k.beam_width, c.width) << c.what;
    EXPECT_EQ(k.beam_height, 900) << c.what;
    EXPECT_EQ(k.beam_offset, c.offset) << c.what;
    // The cut runs left to right, so the section's left is the line's own left (-x side) unless the
    // line was drawn downwards.
    const bool own = !c.reversed;
    EXPECT_EQ(k.left_bottom, own ? -2000 : -2200) << c.what;
    EXPECT_EQ(k.right_bottom, own ? -2200 : -2000) << c.what;
    // Only the side with the higher bottom keeps its step and slope.
    const int32_t step_high = c.step, slope_side = own ? 0 : 1;
    EXPECT_EQ(own ? k.left_step : k.right_step, step_high) << c.what;
    EXPECT_EQ(own ? k.right_step : k.left_step, 0) << c.what;
    EXPECT_NEAR(slope_side == 0 ? k.left_slope : k.right_slope, c.slope, 1e-5) << c.what;
    EXPECT_EQ(slope_side == 0 ? k.right_slope : k.left_slope, 0.0f) << c.what;
  }

  // No slab on the left: both steps and slopes 0.
  SetUp();
  d.left_bottom = d.left_top = kNone;
  upright(0, d);
  cross({-1000, 0, 1000, 10});
  EXPECT_EQ(at(1).left_step + at(1).right_step, 0);
  EXPECT_EQ(at(1).left_slope + at(1).right_slope, 0.0f);
}

TEST_F(SectionCrossings, PastTheListsRoomTheFirstCrossingsAreKept) {
  for (int i = 0; i < qm::kMaxSectionCrossings + 1; ++i) upright(100.0f * i);
  cross({-50, 0, 10100, 100});
  EXPECT_EQ(qm::CSECTION.crossing_count, qm::kMaxSectionCrossings);
  EXPECT_EQ(at(qm::kMaxSectionCrossings).netline, qm::kMaxSectionCrossings);
  EXPECT_TRUE(transcript_.contains("只画前 100 根"));
}

TEST_F(SectionCrossings, ANetLineIsFoundOnTheCutByItselfOrByAPieceOfIt) {
  upright(0);
  upright(3000);
  line(6000, -5000, 6000, 0);  // the lower piece of a split line: only it is crossed
  cross({-1000, -100, 9000, -100});
  const int32_t whole = line(6000, -5000, 6000, 5000);
  int32_t ord = -1, dist = -1;
  qm::GET_NETNO_ORDER(2, ord, dist);
  EXPECT_EQ(ord, 2);
  EXPECT_EQ(dist, 3000);
  qm::GET_NETNO_ORDER(whole, ord, dist);
  EXPECT_EQ(ord, 3);
  EXPECT_EQ(dist, 6000);
  qm::GET_NETNO_ORDER(line(20000, -5000, 20000, 5000), ord, dist);
  EXPECT_EQ(ord, 0);
  EXPECT_EQ(dist, 0);
}

}  // namespace
