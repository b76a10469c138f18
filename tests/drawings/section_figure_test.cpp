// Sections drawn in place over the plan: the outline standing on the cut, its ends closed at slab
// edges or broken where the cut ends inside the slab, filled when asked, turned onto the cut.
#include "drawings/section_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "drawings/section_crossings.h"
#include "drawings/section_net.h"

namespace {

using qmp::EntityKind;
using qmtest::kNone;
using qmtest::LineData;
using Segment = std::array<long, 4>;

constexpr LineData kSlabRight{.left_top = kNone, .left_bottom = kNone};
constexpr LineData kSlabLeft{.right_top = kNone, .right_bottom = kNone};

class InPlaceSection : public qmtest::SectionNet {
 protected:
  // Draws section 3 in place for the cut; the cut as the crossing search left it.
  static void draw(float x1, float y1, float x2, float y2) {
    float x[2] = {x1, x2}, y[2] = {y1, y2};
    qm::GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
    qm::DRAW_SECTIONFIGURE_FIX(3, x, y);
  }
  // The lines drawn in the outline's colour, each with its ends in order, rounded to whole units.
  static std::set<Segment> outline() {
    std::set<Segment> out;
    for (const qmp::Entity& e : drawn(EntityKind::Line, 15)) {
      Segment s{std::lround(e.x[0]), std::lround(e.y[0]), std::lround(e.x[1]), std::lround(e.y[1])};
      if (std::make_pair(s[0], s[1]) > std::make_pair(s[2], s[3])) s = {s[2], s[3], s[0], s[1]};
      out.insert(s);
    }
    return out;
  }
  // The five lines of an upright break symbol at (x, y) over the height h.
  static std::set<Segment> upright_break(long x, long y, long h) {
    const double m = y + h / 2.0;
    const std::array<double, 12> p{double(x), y - 200.0,      double(x), m - 93.75, x + 175.0, m - 46.875,
                                   x - 175.0, m + 46.875,     double(x), m + 93.75, double(x), y + h + 200.0};
    std::set<Segment> out;
    for (int i = 0; i < 5; ++i) {
      Segment s{std::lround(p[2 * i]), std::lround(p[2 * i + 1]), std::lround(p[2 * i + 2]), std::lround(p[2 * i + 3])};
      if (std::make_pair(s[0], s[1]) > std::make_pair(s[2], s[3])) s = {s[2], s[3], s[0], s[1]};
      out.insert(s);
    }
    return out;
  }
};

std::set<Segment> joined(std::set<Segment> a, const std::set<Segment>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST_F(InPlaceSection, ASlabOfOneLevelStandsOnTheCutWhicheverWayItWasDrawn) {
  // One slab 600 thick between its edges at x = 0 and 6000: the bottom on the cut, the top 600 above
  // it, closed at both edges; every entity on layer 1000 with the tag 30.
  const std::set<Segment> expected = {{0, 0, 6000, 0}, {0, 600, 6000, 600}, {0, 0, 0, 600}, {6000, 0, 6000, 600}};
  for (bool reversed : {false, true}) {
    SetUp();
    upright(0, kSlabRight);
    upright(6000, kSlabLeft);
    if (reversed) draw(7000, 0, -1000, 0);
    else draw(-1000, 0, 7000, 0);
    EXPECT_EQ(outline(), expected) << reversed;
    for (const qmp::Entity& e : drawn()) {
      EXPECT_EQ(e.pen.layer, 1000);
      EXPECT_EQ(e.pen.tag, 30);
    }
    EXPECT_EQ(qmp::headless_graphics().store_mode(), 1) << "the store mode as it was";
  }
}

TEST_F(InPlaceSection, TheDeepestBottomLiesOnTheCut) {
  // The bottom steps down by 200 at x = 3000 (an upright face: slope word 0); the first crossing's
  // bottom is 0, the deepest -200: the figure stands 200 higher, so that -200 lies on the cut.
  upright(0, kSlabRight);
  upright(3000, {.right_bottom = -200});
  upright(6000, {.left_bottom = -200, .right_top = kNone, .right_bottom = kNone});
  draw(-1000, 0, 7000, 0);
  const std::set<Segment> expected = {{0, 200, 3000, 200}, {3000, 0, 3000, 200}, {3000, 0, 6000, 0},
                                      {0, 800, 3000, 800}, {3000, 800, 6000, 800}, {0, 200, 0, 800},
                                      {6000, 0, 6000, 800}};
  EXPECT_EQ(outline(), expected);
}

TEST_F(InPlaceSection, OpenEndsRunOnAndBreakAndEdgesClose) {
  // A cut inside the slab on both sides of one line: both ends run 1000 past it and break.
  upright(3000);
  draw(0, 0, 6000, 0);
  const std::set<Segment> open = {{2000, 0, 3000, 0}, {3000, 0, 4000, 0}, {2000, 600, 3000, 600}, {3000, 600, 4000, 600}};
  EXPECT_EQ(outline(), joined(joined(open, upright_break(2000, 0, 600)), upright_break(4000, 0, 600)));

  // A cut that leaves the slab and enters it again: two pieces, each closed at its edges.
  SetUp();
  upright(0, kSlabRight);
  upright(2000, kSlabLeft);
  upright(4000, kSlabRight);
  upright(6000, kSlabLeft);
  draw(-1000, 0, 7000, 0);
  const std::set<Segment> two = {{0, 0, 2000, 0}, {0, 600, 2000, 600}, {0, 0, 0, 600}, {2000, 0, 2000, 600},
                                 {4000, 0, 6000, 0}, {4000, 600, 6000, 600}, {4000, 0, 4000, 600}, {6000, 0, 6000, 600}};
  EXPECT_EQ(outline(), two);
}

TEST_F(InPlaceSection, AFilledSectionIsOnePolygonAPieceWithItsBreaksInTheOutlineColour) {
  qm::CSECTION.fill_colour = 3;
  upright(3000);
  draw(0, 0, 6000, 0);
  const auto fills = drawn(EntityKind::Hatch);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].pen.colour, 3);
  EXPECT_EQ(fills[0].number, 31);
  // The bottom list, then the top list backwards.
  const std::vector<double> xs{2000, 3000, 4000, 4000, 3000, 2000}, ys{0, 0, 0, 600, 600, 600};
  EXPECT_EQ(fills[0].x, xs);
  EXPECT_EQ(fills[0].y, ys);
  EXPECT_EQ(outline(), joined(upright_break(2000, 0, 600), upright_break(4000, 0, 600)));
  EXPECT_EQ(drawn(EntityKind::Line).size(), 10u) << "no outline lines with a fill";
}

TEST_F(InPlaceSection, TheFigureIsTurnedOntoTheCutAndStandsOnItsLeft) {
  // A cut running up (90 degrees) across a line at y = 3000: the section's x runs up the cut, its
  // levels to the left of it, -x; the top 600 away.
  line(-5000, 3000, 5000, 3000);
  draw(0, 0, 0, 6000);
  std::set<long> across;
  for (const qmp::Entity& e : drawn(EntityKind::Line, 15)) {
    across.insert(std::lround(e.x[0]));
    across.insert(std::lround(e.x[1]));
  }
  // The outline lies at x = 0 and -600; the breaks reach 200 past both, and 175 either way.
  EXPECT_EQ(*across.begin(), -800);
  EXPECT_EQ(*across.rbegin(), 200);
  std::set<long> top_bottom;
  for (const qmp::Entity& e : drawn(EntityKind::Line, 15))
    if (std::lround(e.x[0]) == std::lround(e.x[1]) && std::fabs(std::fabs(e.y[1] - e.y[0]) - 1000.0) < 0.5)
      top_bottom.insert(std::lround(e.x[0]));
  EXPECT_EQ(top_bottom, (std::set<long>{-600, 0}));
}

TEST_F(InPlaceSection, NoCrossingDrawsNothing) {
  float x[2] = {0, 1000}, y[2] = {0, 0};
  qm::CSECTION.crossing_count = 0;
  qm::DRAW_SECTIONFIGURE_FIX(1, x, y);
  EXPECT_TRUE(drawn().empty());
}

}  // namespace
