// The direction class of a bar angle and the points of a bar's end shapes.
#include <gtest/gtest.h>

#include "blocks/bar_stores.h"
#include "fixtures/fresh_blocks.h"
#include "net/netline_geometry.h"

namespace {

using namespace qm;

TEST(BarDirection, AnglesNearTheDiagonalsFallOnTheirSide) {
  struct Case {
    float degrees;
    int32_t want;
  } cases[] = {{45.00f, 1}, {225.00f, 1}, {45.02f, 2}, {-44.99f, 2}, {-44.98f, 1}, {0.0f, 1}, {90.0f, 2},
               {180.0f, 1}, {270.0f, 2}, {314.99f, 2}, {315.0f, 1}, {405.0f, 1}, {405.01f, 2}, {134.99f, 2}};
  for (const auto& c : cases) {
    int32_t dir = 0;
    GET_REIN_DIRECTION(c.degrees, dir);
    EXPECT_EQ(dir, c.want) << c.degrees;
  }
}

class BarEnds : public qmtest::FreshBlocks {};

TEST_F(BarEnds, EachEndWalksItsSegmentsFromTheBarEnd) {
  // Start end: 100 along the bar's back direction, then 200 turned +90 degrees; far end: a count
  // of 0 with 300 at 45 degrees. Bar angle 0. Points worked by hand (cos 45 x 300 = 212.132).
  REIN_RECORD& w = CREINSITE.working;
  const int16_t start[4] = {2, 100, 200, 0}, far[4] = {0, 300, 0, 0};
  std::copy_n(start, 4, w.start_end);
  std::copy_n(far, 4, w.far_end);
  w.start_angles[1] = 9000;
  w.far_angles[0] = 4500;
  w.far_angles[1] = 1234;
  struct Case {
    int32_t end, n, second;
    float x[2], y[2];
  } cases[] = {
      {1, 2, 9000, {-100.0f, -100.0f}, {0.0f, -200.0f}},
      {-1, 2, 9000, {-100.0f, -100.0f}, {0.0f, 200.0f}},
      {2, 1, 1234, {212.132f, 0.0f}, {212.132f, 0.0f}},
      {-2, 1, 1234, {212.132f, 0.0f}, {-212.132f, 0.0f}},
  };
  for (const auto& c : cases) {
    int32_t n = -1, second = -1;
    float x[3] = {}, y[3] = {};
    const float angle = 0.0f;
    GET_REINEND_COOR(angle, c.end, n, second, x, y);
    EXPECT_EQ(n, c.n) << c.end;
    EXPECT_EQ(second, c.second) << c.end;
    for (int k = 0; k < c.n; ++k) {
      EXPECT_NEAR(x[k], c.x[k], 0.01) << c.end << " segment " << k + 1;
      EXPECT_NEAR(y[k], c.y[k], 0.01) << c.end << " segment " << k + 1;
    }
  }
  EXPECT_EQ(w.far_end[0], 1) << "a segment count of 0 is written back as 1";
  EXPECT_EQ(w.start_end[0], 2);
}

TEST_F(BarEnds, ADamagedCountWalksNoMoreThanThreeSegments) {
  REIN_RECORD& w = CREINSITE.working;
  const int16_t far[4] = {9, 10, 20, 30};
  std::copy_n(far, 4, w.far_end);
  int32_t n = 0, second = 0;
  float x[4] = {0, 0, 0, -7}, y[4] = {};
  const float angle = 0.0f;
  const int32_t end = 2;
  GET_REINEND_COOR(angle, end, n, second, x, y);
  EXPECT_EQ(n, 9);
  EXPECT_NEAR(x[2], 60.0f, 1e-3);
  EXPECT_EQ(x[3], -7.0f);
}

}  // namespace
