// The bar-shape sketches of the schedule cell, on the entities the stand-in host records: golden entity
// lists (kind, layer, points, text) for a few families worked by hand from the sketch table, the
// varying size against the length rules for every shape, unlisted shapes, and sizes that do not fit.
// The cell: centre (100, 50), 37 wide, 7 high; a = -0.4 is x = 85.2, b = -0.3 is y = 47.9. Texts 2.1
// and 3.0 (the style "构件尺寸").
#include "drawings/shape_sketches.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "drawings/bar_lengths.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/shape_grid.h"
#include "platform/host/headless_graphics.h"

namespace {

using qmp::Entity;
using qmp::EntityKind;

// Draws bar shapes into one fixed schedule cell and compares what the headless graphics recorded
// with expected results. A test passes a shape number and its sizes to sketch(), then reads the
// figure back, mostly through entities(), which turns each entity into a line of text. Those lists
// are compared in drawing order, so a changed order fails as surely as a changed point. Entities
// pile up in the shared figure, so a test that sketches twice resets the graphics in between.
class ShapeSketches : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
  }

  static void sketch(int32_t shape, std::vector<int32_t> s) {
    // The list is padded with zeros to the full number of sizes, so a short list such as {1000}
    // reads as one size and no step. The vector is taken by value because it is resized here and
    // handed on as a plain pointer.
    s.resize(qm::kSketchSizes, 0);
    qm::STEELTABLESTEELSHAPE(3.0f, 2.1f, shape, s.data(), 100.0f, 50.0f, 37.0f, 7.0f);
  }

  // One entity a line: kind, layer ("bars" or "sizes"), points, arc radius and angles, text and angle.
  static std::vector<std::string> entities() {
    const qmp::HeadlessGraphics& g = qmp::headless_graphics();
    std::vector<std::string> out;
    for (const Entity& e : g.current_figure().entities) {
      std::ostringstream line;
      line.setf(std::ios::fixed);
      // Two fixed decimals hide the rounding noise of float coordinates, so 85.2 computed as 100 -
      // 0.4 x 37 compares equal as text.
      line.precision(2);
      const std::string layer = g.layer_name(e.pen.layer);
      const char* kind = e.kind == EntityKind::Line       ? "line"
                         : e.kind == EntityKind::Polyline ? "polyline"
                         : e.kind == EntityKind::Arc      ? "arc"
                         : e.kind == EntityKind::Circle   ? "circle"
                         : e.kind == EntityKind::Text     ? "text"
                                                          : "other";
      // The names are converted with GBK before the comparison, as the recorded layer names are in
      // that encoding. An entity on neither layer gets "?", which matches no expected line.
      line << kind << ' ' << (layer == qm::GBK("钢筋线") ? "bars" : layer == qm::GBK("标注钢筋") ? "sizes" : "?");
      // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0.00"
      // and fail the comparison.
      for (size_t i = 0; i < e.x.size(); ++i) line << ' ' << e.x[i] + 0.0 << ',' << e.y[i] + 0.0;
      if (e.kind == EntityKind::Arc) line << " r=" << e.size[0] << " " << e.size[1] << ".." << e.size[2];
      if (e.kind == EntityKind::Text) line << " \"" << e.text << "\" " << e.size[2] + 0.0;
      out.push_back(line.str());
    }
    return out;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(ShapeSketches, ShapeOneWritesALegItsSizeOnlyWhenItHasOne) {
  sketch(1, {1000, 300, 300});
  EXPECT_EQ(entities(), (Lines{
                            "line bars 85.20,47.90 114.80,47.90",
                            "line bars 85.20,47.90 85.20,52.10",
                            "line bars 114.80,47.90 114.80,52.10",
                            "text sizes 100.00,47.90 \"1000\" 0.00",
                            "text sizes 85.20,50.00 \"300\" 90.00",  // the right leg's equal size is not repeated
                        }));
  qmp::headless_graphics().reset();
  // With the left leg 0, neither its line nor its text appears. The right leg's 300 no longer
  // repeats a written size, so it gets its own text halfway up the leg, at y = 50.
  sketch(1, {1000, 0, 300});
  EXPECT_EQ(entities(), (Lines{
                            "line bars 85.20,47.90 114.80,47.90",
                            "line bars 114.80,47.90 114.80,52.10",
                            "text sizes 100.00,47.90 \"1000\" 0.00",
                            "text sizes 114.80,50.00 \"300\" 90.00",
                        }));
}

TEST_F(ShapeSketches, ShapeThreeHooksBothEndsOfTheLineOfSeventeenAndSevenIsShorterAndLower) {
  // Hooks of size 1 (radius 0.5): at the left end arriving from the right with side -1 the hook
  // stands above the end (centre 0.5 up), its tail half a size back along the line.
  sketch(3, {1000});
  EXPECT_EQ(entities(), (Lines{
                            "polyline bars 85.20,47.90 114.80,47.90",
                            "arc bars 85.20,48.40 r=0.50 90.00..270.00",
                            "line bars 85.20,48.90 85.70,48.90",
                            "arc bars 114.80,48.40 r=0.50 -90.00..90.00",
                            "line bars 114.80,48.90 114.30,48.90",
                            "text sizes 100.00,47.90 \"1000\" 0.00",
                        }));
  qmp::headless_graphics().reset();
  sketch(17, {1000});
  EXPECT_EQ(entities(), (Lines{
                            "polyline bars 85.20,47.90 114.80,47.90",
                            "text sizes 100.00,47.90 \"1000\" 0.00",
                        }));
  qmp::headless_graphics().reset();
  // Shape 7 runs from a = -0.2 to 0.2 at b = -0.2: x = 100 - 0.2 x 37 = 92.6 to 107.4, y = 50 -
  // 0.2 x 7 = 48.6. The hooks keep their radius of 0.5.
  sketch(7, {1000});
  EXPECT_EQ(entities(), (Lines{
                            "polyline bars 92.60,48.60 107.40,48.60",
                            "arc bars 92.60,49.10 r=0.50 90.00..270.00",
                            "line bars 92.60,49.60 93.10,49.60",
                            "arc bars 107.40,49.10 r=0.50 -90.00..90.00",
                            "line bars 107.40,49.60 106.90,49.60",
                            "text sizes 100.00,48.60 \"1000\" 0.00",
                        }));
}

TEST_F(ShapeSketches, ShapesTwentySevenAndThirtySixHookTheirLegsAndThirtySixWritesItsRightLeg) {
  const Lines common = {
      "line bars 85.20,47.90 114.80,47.90",
      "line bars 85.20,47.90 85.20,52.10",
      "line bars 114.80,47.90 114.80,52.10",
      "arc bars 85.70,52.10 r=0.50 0.00..180.00",
      "line bars 86.20,52.10 86.20,51.60",
      "arc bars 114.30,52.10 r=0.50 0.00..180.00",
      "line bars 113.80,52.10 113.80,51.60",
      "text sizes 85.20,50.00 \"300\" 90.00",
      "text sizes 100.00,47.90 \"1000\" 0.00",
  };
  // The sizes are left leg, base, right leg. The right leg differs on purpose: shape 27 leaves its
  // 250 unwritten, while shape 36 adds it as the last text.
  sketch(27, {300, 1000, 250});
  EXPECT_EQ(entities(), common);
  qmp::headless_graphics().reset();
  sketch(36, {300, 1000, 250});
  Lines with_right = common;
  with_right.push_back("text sizes 114.80,50.00 \"250\" 90.00");
  EXPECT_EQ(entities(), with_right);
}

TEST_F(ShapeSketches, ShapeOneThirtySevenWithAStepWritesItsVaryingSizeAsARange) {
  // The sloped leg's projections 300 and 400 are written as its length, 500; s5 beside the right leg,
  // moved t2 + 1 = 4 to the right.
  sketch(137, {1000, 300, 400, 250, 150, 0, 0, 50, 1500});
  // The text follows the leg as drawn, from (92.60, 47.90) to (100.00, 51.40), a rise of 3.5 over
  // 7.4 or about 25.31 degrees. The sizes 300 and 400 have no part in this angle.
  const double slope = std::atan2(3.5, 7.4) * 180.0 / 3.14159265358979;
  std::ostringstream a;
  a.setf(std::ios::fixed);
  a.precision(2);
  a << slope;
  EXPECT_EQ(entities(), (Lines{
                            "polyline bars 85.20,47.90 92.60,47.90 100.00,51.40 114.80,51.40 114.80,47.90",
                            "arc bars 85.20,48.40 r=0.50 90.00..270.00",
                            "line bars 85.20,48.90 85.70,48.90",
                            "arc bars 114.30,47.90 r=0.50 180.00..360.00",
                            "line bars 113.80,47.90 113.80,48.40",
                            "text sizes 107.40,47.90 \"1000-1500\" 0.00",
                            "text sizes 96.30,49.65 \"500\" " + a.str(),
                            "text sizes 88.90,47.90 \"250\" 0.00",
                            "text sizes 118.80,49.65 \"150\" 90.00",
                        }));
}

TEST_F(ShapeSketches, TheSpiralZigzagsAndWritesItsHeightWithoutARange) {
  // The step of 50 and the end value 1500 are given here too, yet the text must stay "1000".
  sketch(464, {1000, 0, 0, 0, 0, 0, 0, 50, 1500});
  EXPECT_EQ(entities(), (Lines{
                            "polyline bars 85.20,49.65 85.20,47.20 88.90,49.65 92.60,47.20 96.30,49.65 100.00,47.20 "
                            "103.70,49.65 107.40,47.20 111.10,49.65 114.80,47.20 114.80,49.65",
                            "text sizes 100.00,49.65 \"1000\" 0.00",
                        }));
}

TEST_F(ShapeSketches, ShapeFourSeventySevenWritesSixSizesOneOfThemMovedLeft) {
  // Six sizes make five texts, since 400 and 300 are joined into the sloped leg's length of 500.
  // The 200 stands 4 to the left of its leg, at 107.40 - 4 = 103.40.
  sketch(477, {300, 400, 300, 1000, 200, 250});
  const double slope = std::atan2(3.5, 7.4) * 180.0 / 3.14159265358979;
  std::ostringstream a;
  a.setf(std::ios::fixed);
  a.precision(2);
  a << slope;
  EXPECT_EQ(entities(), (Lines{
                            "polyline bars 85.20,47.90 92.60,47.90 100.00,51.40 107.40,51.40 107.40,47.90 114.80,47.90",
                            "arc bars 85.20,48.40 r=0.50 90.00..270.00",
                            "line bars 85.20,48.90 85.70,48.90",
                            "arc bars 114.80,48.40 r=0.50 -90.00..90.00",
                            "line bars 114.80,48.90 114.30,48.90",
                            "text sizes 88.90,47.90 \"300\" 0.00",
                            "text sizes 96.30,49.65 \"500\" " + a.str(),
                            "text sizes 103.70,47.90 \"1000\" 0.00",
                            "text sizes 103.40,49.65 \"200\" 90.00",
                            "text sizes 111.10,47.90 \"250\" 0.00",
                        }));
}

TEST_F(ShapeSketches, EveryShapeShowsTheRangeOfTheSizeTheLengthRulesVary) {
  // Sizes told apart by their values; with a step every sketch but the ones without a range writes
  // exactly the size GET_CHENGESEGMENT names as "value-9999", and nothing else as a range.
  const std::vector<int32_t> no_range = {4, 5, 6, 12, 13, 38, 51, 53, 101, 328, 464};
  for (int32_t shape : qmtest::sketched_shapes()) {
    qmp::headless_graphics().reset();
    // Size number k holds 1000 + k, so the text tells which size was varied: for k = 2 it must be
    // "1002-9999". None of the values is negative, so a hyphen can come only from a range.
    sketch(shape, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 50, 9999});
    std::vector<std::string> ranges;
    for (const Entity& e : qmp::headless_graphics().current_figure().entities)
      if (e.kind == EntityKind::Text && e.text.find('-') != std::string::npos) ranges.push_back(e.text);
    int32_t k = 0;
    qm::GET_CHENGESEGMENT(shape, k);
    const bool without = std::find(no_range.begin(), no_range.end(), shape) != no_range.end();
    if (without || k == 0) {
      EXPECT_TRUE(ranges.empty()) << shape;
    } else {
      // Comparing whole lists also fails a sketch that writes its range twice or gives a second
      // size one.
      EXPECT_EQ(ranges, (std::vector<std::string>{std::to_string(1000 + k) + "-9999"})) << shape;
    }
    // Without this check a shape that drew nothing would pass the branch that expects no range.
    EXPECT_FALSE(qmp::headless_graphics().current_figure().entities.empty()) << shape << " has a sketch";
  }
}

TEST_F(ShapeSketches, AShapeWithoutASketchDrawsNothingAndKeepsTheLayer) {
  // Layer 77 is set beforehand so that a pen change made before the shape is found to have no
  // sketch would show.
  qm::CFG_PEN(77, 0, 1, 7, 0);
  for (int32_t shape : {2, 0, 999, -3}) {
    sketch(shape, {1000, 300, 300});
    EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.empty()) << shape;
    EXPECT_EQ(qmp::headless_graphics().pen().layer, 77) << shape;
  }
}

TEST_F(ShapeSketches, SizesOfAnyValueStayWithinTheTextBuffer) {
  // The first size and the range end take the longest forms, 22 characters with the hyphen. Two
  // legs of INT_MAX give a root of about 3.04e9, beyond a 32-bit integer, so the written length
  // stops at 2147483647.
  sketch(137, {INT_MIN, INT_MAX, INT_MAX, -5, 0, 0, 0, INT_MIN, INT_MAX});
  std::vector<std::string> texts;
  for (const Entity& e : qmp::headless_graphics().current_figure().entities)
    if (e.kind == EntityKind::Text) texts.push_back(e.text);
  // The assertion ends the test before the indexing below could run past a shorter list. The
  // fourth text is counted but its content is not compared.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "-2147483648-2147483647");
  EXPECT_EQ(texts[1], "2147483647") << "the sloped leg's length held to what an integer holds";
  EXPECT_EQ(texts[2], "-5");
}

}  // namespace
