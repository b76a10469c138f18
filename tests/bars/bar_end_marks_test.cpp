// The end marks of bars and the text along a segment, on the entities the stand-in host records.
// Expected values worked by hand.
#include "bars/bar_end_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/fresh_blocks.h"
#include "platform/host/headless_graphics.h"

namespace {

using qmp::Entity;
using qmp::EntityKind;

class EndMarks : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
  }
  static const std::vector<Entity>& drawn() { return qmp::headless_graphics().current_figure().entities; }
};

TEST_F(EndMarks, AGradeOneHookIsAHalfCircleAheadOfTheEndWithATailBack) {
  // A bar arriving at (1000, 0) from the west, size 100: radius 50; side 1 puts the hook's centre at
  // (1000, 50), the arc from -90 to 90 degrees, and the tail from (1000, 100) back to (950, 100).
  // Side -1 mirrors it below the bar.
  for (int32_t side : {1, -1}) {
    qmp::headless_graphics().reset();
    qm::DRAW_I_REINEND(0.0f, 0.0f, 1000.0f, 0.0f, 100.0f, side);
    ASSERT_EQ(drawn().size(), 2u);
    const Entity& arc = drawn()[0];
    const Entity& tail = drawn()[1];
    ASSERT_EQ(arc.kind, EntityKind::Arc);
    EXPECT_NEAR(arc.x[0], 1000.0, 0.01);
    EXPECT_NEAR(arc.y[0], 50.0 * side, 0.01);
    EXPECT_NEAR(arc.size[0], 50.0, 0.01);
    EXPECT_NEAR(arc.size[1], -90.0, 0.01);
    EXPECT_NEAR(arc.size[2], 90.0, 0.01);
    ASSERT_EQ(tail.kind, EntityKind::Line);
    EXPECT_NEAR(tail.x[0], 1000.0, 0.01);
    EXPECT_NEAR(tail.y[0], 100.0 * side, 0.01);
    EXPECT_NEAR(tail.x[1], 950.0, 0.01);
    EXPECT_NEAR(tail.y[1], 100.0 * side, 0.01);
  }
}

TEST_F(EndMarks, OtherGradesDrawAStrokeAt135Degrees) {
  // From (0, 1000) arriving from (0, 0) (direction 90): side 1 turns the stroke to 225 degrees,
  // side -1 to -45.
  struct Case {
    int32_t side;
    float x, y;
  } cases[] = {{1, -70.71f, 929.29f}, {-1, 70.71f, 929.29f}};
  for (const auto& c : cases) {
    qmp::headless_graphics().reset();
    qm::DRAW_II_REINEND(0.0f, 0.0f, 0.0f, 1000.0f, 100.0f, c.side);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_NEAR(drawn()[0].x[0], 0.0, 0.01);
    EXPECT_NEAR(drawn()[0].y[0], 1000.0, 0.01);
    EXPECT_NEAR(drawn()[0].x[1], c.x, 0.01) << c.side;
    EXPECT_NEAR(drawn()[0].y[1], c.y, 0.01) << c.side;
  }
}

TEST_F(EndMarks, ATextAlongASegmentIsCentredAndKeptReadable) {
  // The segment's direction folded into -89.9 .. 90.1 degrees; a segment of no length writes flat.
  struct Case {
    float x2, y2, angle;
  } cases[] = {
      {100, 0, 0},      {-100, 0, 0},    {0, 100, 90},    {0, -100, 90},  {100, 100, 45},
      {-100, 100, -45}, {100, -100, -45}, {0, 0, 0},
  };
  const std::string text = "1250";
  for (const auto& c : cases) {
    qmp::headless_graphics().reset();
    qm::DRAWZFBYLINE(4, text.c_str(), 10, 2.0f, 2.5f, 0.0f, 0.0f, c.x2, c.y2);
    ASSERT_EQ(drawn().size(), 1u);
    const Entity& t = drawn()[0];
    EXPECT_EQ(t.text, text);
    EXPECT_NEAR(t.size[2], c.angle, 0.01) << c.x2 << "," << c.y2;
    EXPECT_NEAR(t.x[0], c.x2 / 2, 0.01);
    EXPECT_NEAR(t.y[0], c.y2 / 2, 0.01);
    EXPECT_NEAR(t.size[0], 2.0, 0.01) << "the height first";
    EXPECT_EQ(t.halign, 2);
  }
  qmp::headless_graphics().reset();
  qm::DRAWZFBYLINE(0, text.c_str(), 10, 2.0f, 2.5f, 0.0f, 0.0f, 100.0f, 0.0f);
  EXPECT_TRUE(drawn().empty()) << "no characters, no text";
  qm::DRAWZFBYLINE(2, text.c_str(), 10, 2.0f, 2.5f, 0.0f, 0.0f, 100.0f, 0.0f);
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(drawn()[0].text, "12");
}

}  // namespace
