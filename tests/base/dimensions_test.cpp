// Dimensions, labels and marks drawn into the stand-in's figure and read back from it: the chain's
// compaction and placement codes, the parameter block, label texts and sizes, the laying arrow, the
// break line, and the erasing of marks by position (which entities go and which stay).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/gbk.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"

namespace {

using qmp::Entity;
using qmp::EntityKind;

// Checks the dimension, label and mark drawing of qm by calling it with a headless host behind
// m_pCfg and reading the entities back from that host's current figure. The Drawing fixture
// installs the host and offers helpers that filter entities by kind. A table-driven test resets
// the host for a case, calls one drawing function and compares the figure with the row. Parameter
// blocks are recorded on the way, as the dimension call passes through the host. The erasing tests
// start from a fixed set of tagged marks and compare the tags left.
constexpr float kNear = 0.01f;

// The stand-in's graphics object, also keeping the ten words of every dimension's parameter block,
// which the figure does not store.
class BlockRecordingHost : public qmp::HeadlessGraphics {
 public:
  // One entry per dimension, in drawing order. The base class's reset() does not know this member,
  // so a test that reuses the host clears it as well.
  std::vector<std::vector<float>> blocks;
  void op_DIMLINE(int32_t& c, const char* text, int32_t text_size, const float* block, float& x1, float& y1,
                  float& x2, float& y2, int32_t& zero, float& r1, float& r2, int32_t& code) override {
    // Copied at once, because the pointer belongs to the caller. Forwarding to the base class is
    // what puts the dimension into the figure; without it of_kind would find none.
    blocks.emplace_back(block, block + 10);
    HeadlessGraphics::op_DIMLINE(c, text, text_size, block, x1, y1, x2, y2, zero, r1, r2, code);
  }
};

class Drawing : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    previous_ = m_pCfg;
    m_pCfg = &host_;
    qm::CREINPARA.dim_extension = 2.0f;  // paper millimetres; the chains below are drawn at scale 100
  }
  void TearDown() override {
    // host_ dies with the fixture, so the global pointer has to let go of it before the object is
    // gone.
    m_pCfg = previous_;
    FreshBlocks::TearDown();
  }
  const std::vector<Entity>& entities() const { return host_.current_figure().entities; }
  std::vector<const Entity*> of_kind(EntityKind kind) const {
    // The pointers go into the figure's own vector and keep its drawing order, so dims[0] is the
    // first one drawn. Drawing or erasing can leave them dangling: take the list after the last
    // such call.
    std::vector<const Entity*> out;
    for (const Entity& e : entities()) {
      if (e.kind == kind) out.push_back(&e);
    }
    return out;
  }
  void pen(int32_t layer, int32_t tag) {
    int32_t type = 0, width = 1, colour = 7;
    qm::CFG_PEN(layer, type, width, colour, tag);
  }
  // The figure every erasing case starts from; each entity carries its own tag.
  void draw_marks() {
    auto line = [](float x1, float y1, float x2, float y2) { qm::CFG_LINE(x1, y1, x2, y2); };
    pen(10015, 1);
    line(0, 0, 1000, 0);
    pen(10015, 2);
    line(0, 500, 1000, 500);
    pen(20, 3);
    // The same end points as tag 1 on another layer, so the layer range alone decides between
    // them. The polyline (tag 8) covers this stretch too, and the circle (tag 7) shares its centre
    // with the arc (tag 6), so a match that ignored the kind would erase too much.
    line(0, 0, 1000, 0);
    pen(10015, 4);
    float px = 200, py = 200;
    qm::CFG_MARKPOINT(px, py);
    pen(10015, 5);
    px = 400, py = 400;
    qm::CFG_MARKPOINT(px, py);
    pen(10015, 6);
    float xc = 3000, yc = 3000, r = 500, a1 = 0, a2 = 90;
    qm::CFG_ARC(xc, yc, r, a1, a2);
    pen(10015, 7);
    qm::CFG_CIRCLE(xc, yc, r);
    pen(10015, 8);
    int32_t n = 2;
    float x[] = {0, 1000}, y[] = {0, 0};
    qm::CFG_POLYLINE(n, x, y);
  }
  BlockRecordingHost host_;
  qmp::HostGraphics* previous_ = nullptr;
};

using Labsize = Drawing;
using Labarcsize = Drawing;
using Labelr = Drawing;
using Labelac = Drawing;
using DrawDirection = Drawing;
using BreakL = Drawing;
using Delxblks = Drawing;

TEST_F(Labsize, DropsZeroValuesAndChoosesThePlacementCode) {
  struct Case {
    const char* what;
    std::vector<int32_t> length, value;
    std::vector<float> ends;  // x of each dimension's end along the chain
    std::vector<std::string> texts;
    std::vector<int32_t> codes;
    std::vector<int32_t> length_after, value_after;  // the caller's lists afterwards (first entries)
  };
  // At width 100 the text 100 takes 300 and does not fit a length of 100, while 2000 takes 400 and
  // fits. In a chain of two, a first text that is too wide changes its code from 1000 to 1600; the
  // same misfit in second place, or in a chain of three, leaves 1000.
  const Case cases[] = {
      {"a zero item goes with its length", {1000, 0, 500}, {1000, 0, 500}, {1000, 1500},
       {"1000", "500"}, {1000, 1000}, {1000, 500}, {1000, 500}},
      {"a zero value takes its length along", {1000, 500}, {1000, 0}, {1000}, {"1000"}, {1000},
       {1000}, {1000}},
      {"two items, the first text wider than its length", {100, 2000}, {100, 2000}, {100, 2100},
       {"100", "2000"}, {1600, 1000}, {100, 2000}, {100, 2000}},
      {"three such items stay centred", {100, 100, 100}, {100, 100, 100}, {100, 200, 300},
       {"100", "100", "100"}, {1000, 1000, 1000}, {100, 100, 100}, {100, 100, 100}},
      {"the second text too wide counts for nothing", {2000, 100}, {2000, 100}, {2000, 2100},
       {"2000", "100"}, {1000, 1000}, {2000, 100}, {2000, 100}},
      {"all zero: nothing", {300}, {0}, {}, {}, {}, {300}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host_.reset();
    std::vector<int32_t> length = c.length, value = c.value;
    const int32_t n = static_cast<int32_t>(length.size());
    // Character width 100: a text of c digits is c * 100 wide.
    qm::LABSIZE(0.0f, 50.0f, length.data(), value.data(), n, 100.0f, 150.0f, 0.0f, 100.0f, -1,
                500.0f);
    const auto dims = of_kind(EntityKind::Dimension);
    ASSERT_EQ(dims.size(), c.ends.size());
    float start = 0.0f;
    for (size_t i = 0; i < dims.size(); ++i) {
      EXPECT_NEAR(dims[i]->x[0], start, kNear);
      EXPECT_NEAR(dims[i]->x[1], c.ends[i], kNear);
      EXPECT_NEAR(dims[i]->y[0], 50.0f, kNear);
      EXPECT_NEAR(dims[i]->y[1], 50.0f, kNear);
      EXPECT_EQ(dims[i]->text, c.texts[i]);
      EXPECT_EQ(dims[i]->number, c.codes[i]);
      // The next dimension has to begin where this one ended, so a dropped zero item may leave no
      // gap.
      start = c.ends[i];
    }
    // std::equal runs over the expected entries, so the tail of a compacted list is not compared:
    // when {1000, 0, 500} shrinks to {1000, 500}, the third slot may hold anything.
    EXPECT_TRUE(std::equal(c.length_after.begin(), c.length_after.end(), length.begin()));
    EXPECT_TRUE(std::equal(c.value_after.begin(), c.value_after.end(), value.begin()));
  }
}

TEST_F(Labsize, RunsAlongTheAngleWithTheBlockOfItsSide) {
  struct Case {
    int32_t side;
    float angle;
    std::vector<float> block;
    float x_end, y_end;
  };
  // Overshoot 2.0 at scale 100 is 200; extension 500.
  const Case cases[] = {
      {-1, 90.0f, {80, 120, 100, 0, -500, 200, 0, -500, 200, 0}, 0.0f, 1500.0f},
      {1, 0.0f, {80, 120, 100, 0, -200, 500, 0, -200, 500, 0}, 1500.0f, 0.0f},
      {0, 30.0f, {80, 120, 100, 0, -200, 500, 0, -200, 500, 0}, 1299.038f, 750.0f},
  };
  for (const auto& c : cases) {
    host_.reset();
    host_.blocks.clear();
    int32_t length[] = {1000, 500}, value[] = {1000, 500};
    qm::LABSIZE(0.0f, 0.0f, length, value, 2, 80.0f, 120.0f, c.angle, 100.0f, c.side, 500.0f);
    ASSERT_EQ(host_.blocks.size(), 2u);
    for (size_t w = 0; w < 10; ++w) EXPECT_NEAR(host_.blocks[0][w], c.block[w], kNear) << "word " << w;
    const auto dims = of_kind(EntityKind::Dimension);
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_NEAR(dims[1]->x[1], c.x_end, kNear);
    EXPECT_NEAR(dims[1]->y[1], c.y_end, kNear);
    EXPECT_NEAR(dims[0]->size[0], 120.0f, kNear);  // the text height goes with the block
  }
}

TEST_F(Labsize, AChainHoldsAtMostNinetyNineDimensions) {
  std::vector<int32_t> length(120, 100), value(120, 100);
  qm::LABSIZE(0.0f, 0.0f, length.data(), value.data(), 120, 10.0f, 10.0f, 0.0f, 1.0f, 1, 10.0f);
  EXPECT_EQ(of_kind(EntityKind::Dimension).size(), 99u);
}

TEST_F(Labarcsize, ArcLengthsTurnIntoAnglesAboutTheCentre) {
  struct Case {
    int32_t side;
    std::vector<float> block;
  };
  // Radius 1000; overshoot 200, extension 500.
  const Case cases[] = {
      {-1, {80, 120, 200, 1200, 1000, 500, 0, 1000, 500, 0}},
      {1, {80, 120, 200, 1500, 1000, 200, 0, 1000, 200, 0}},
  };
  for (const auto& c : cases) {
    host_.reset();
    host_.blocks.clear();
    int32_t length[] = {1571, 0, 785}, value[] = {1571, 0, 785};
    qm::LABARCSIZE(length, value, 3, 1000.0f, 30.0f, 50.0f, 60.0f, 80.0f, 120.0f, 100.0f, c.side,
                   500.0f);
    const auto dims = of_kind(EntityKind::Dimension);
    ASSERT_EQ(dims.size(), 2u);
    ASSERT_EQ(host_.blocks.size(), 2u);
    for (size_t w = 0; w < 10; ++w) EXPECT_NEAR(host_.blocks[1][w], c.block[w], kNear) << "word " << w;
    // Length over radius is an angle in radians: 1571 / 1000 = 1.571, about 90.01 degrees, so the
    // first arc ends near 120.01. The second starts exactly there, because the zero item between
    // them takes up no angle.
    const float first_end = 30.0f + 1.571f / (3.14159265f / 180.0f);
    for (const Entity* d : dims) {
      EXPECT_EQ(d->number, 1023);
      EXPECT_NEAR(d->x[0], 50.0f, kNear);
      EXPECT_NEAR(d->y[0], 60.0f, kNear);
    }
    EXPECT_NEAR(dims[0]->size[2], 30.0f, 1e-3f);
    EXPECT_NEAR(dims[0]->size[3], first_end, 1e-3f);
    EXPECT_NEAR(dims[1]->size[2], first_end, 1e-3f);
    EXPECT_NEAR(dims[1]->size[3], first_end + 0.785f / (3.14159265f / 180.0f), 1e-3f);
    EXPECT_EQ(dims[0]->text, "1571");
    EXPECT_EQ(dims[1]->text, "785");
    EXPECT_EQ(length[1], 785);  // compacted in place
  }
}

TEST_F(Labelr, WholeNumbersAndDecimalsWithoutATrailingZero) {
  struct Case {
    float value;
    std::string text;  // empty: the circle alone
    float size;        // s, as a factor of the radius
  };
  // The factor shrinks as the text grows: 7 gets 1.2, 12 gets 1.1, 2.5 gets 0.8, 123.45 gets 0.55.
  // The sign takes a place too, so -3 is sized like 12. Rounding can shorten a text, as 2.5996
  // does to 2.6, or leave none, as with 0.0004.
  const Case cases[] = {
      {12.0f, "12", 1.1f},   {2.04f, "2.04", 0.7f}, {2.5f, "2.5", 0.8f},  {2.5996f, "2.6", 0.8f},
      {0.0004f, "", 0.0f},   {7.0f, "7", 1.2f},     {10.0f, "10", 1.1f},  {1.1f, "1.1", 0.8f},
      {0.5f, "0.5", 0.8f},   {-3.0f, "-3", 1.1f},   {123.45f, "123.45", 0.55f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    host_.reset();
    // Radius 100 * 2.
    qm::LABELR(300.0f, 400.0f, 100.0f, c.value, 2.0f, 15.0f);
    const auto circles = of_kind(EntityKind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0]->size[0], 200.0f, kNear);
    EXPECT_NEAR(circles[0]->x[0], 300.0f, kNear);
    const auto texts = of_kind(EntityKind::Text);
    if (c.text.empty()) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, c.text);
    const float s = c.size * 200.0f;
    EXPECT_NEAR(texts[0]->size[0], 0.7f * s, kNear);
    EXPECT_NEAR(texts[0]->size[1], s, kNear);
    EXPECT_NEAR(texts[0]->size[2], 15.0f, kNear);
    EXPECT_EQ(texts[0]->halign, 2);
    EXPECT_EQ(texts[0]->valign, 2);
  }
}

TEST_F(Labelac, CentreMovedByTheHostAndTextSizedByItsLength) {
  // LABELAC gets a bare pointer without a length, so the texts in the table are filled up to five
  // bytes: two for this character and three blanks.
  const std::string gbk = qm::GBK("钢") + "   ";
  struct Case {
    const char* what;
    std::string text;
    float d1, d2;
    float xc, yc;
    float size;
  };
  // Radius 300 at (1000, 2000), angle 90.
  const Case cases[] = {
      {"no neighbours: stays", "AB   ", 0, 0, 1000, 2000, 1.1f},
      {"a near previous label moves it by r - d1/2", "AB   ", 200, 0, 1000, 2200, 1.1f},
      {"the next one's move replaces it", "AB   ", 200, 400, 1000, 1900, 1.1f},
      {"a neighbour at 2r is not near", "AB   ", 600, 600, 1000, 2000, 1.1f},
      {"one character", "A    ", 0, 0, 1000, 2000, 1.2f},
      {"three characters", "ABC  ", 0, 0, 1000, 2000, 0.9f},
      {"five characters", "ABCDE", 0, 0, 1000, 2000, 0.8f},
      {"a GBK character counts its two bytes", gbk, 0, 0, 1000, 2000, 1.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host_.reset();
    qm::LABELAC(1000.0f, 2000.0f, 300.0f, c.text.data(), 90.0f, c.d1, c.d2);
    const auto circles = of_kind(EntityKind::Circle);
    const auto texts = of_kind(EntityKind::Text);
    ASSERT_EQ(circles.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(circles[0]->x[0], c.xc, kNear);
    EXPECT_NEAR(circles[0]->y[0], c.yc, kNear);
    EXPECT_NEAR(texts[0]->x[0], c.xc, kNear);
    EXPECT_NEAR(texts[0]->y[0], c.yc, kNear);
    EXPECT_NEAR(texts[0]->size[1], c.size * 300.0f, kNear);
    EXPECT_NEAR(texts[0]->size[0], 0.7f * c.size * 300.0f, kNear);
    EXPECT_EQ(texts[0]->text, c.text.substr(0, c.text.find_last_not_of(' ') + 1));
  }
}

TEST_F(DrawDirection, ArrowAtLeastFifteenHundredLongOnTheChosenSide) {
  struct Case {
    float base_length;
    int32_t side;
    float tip_y, barb_y, barb1_x, barb2_x;  // barb 1 is a quarter turn left of the arrow
  };
  // h is a quarter of the base length but at least 1000, so 2000 / 4 = 500 is raised. The tip lies
  // at 1.5 * h, the barbs at 0.9 * h and 0.3 * h to either side of x = 1000: for h = 2000 that is
  // 3000, 1800, 400 and 1600. Side -1 negates y and swaps the barbs.
  const Case cases[] = {
      {2000, 1, 1500, 900, 700, 1300},     // h = 1000, its floor
      {8000, 1, 3000, 1800, 400, 1600},    // h = 8000 / 4
      {2000, 0, 1500, 900, 700, 1300},     // 0 counts as the left side
      {2000, -1, -1500, -900, 1300, 700},
  };
  for (const auto& c : cases) {
    host_.reset();
    qm::DRAW_DIRECTION(10015, 2, 2, 0.0f, 0.0f, c.base_length, 0.0f, 1000.0f, 0.0f, c.side, 0.0f);
    const auto lines = of_kind(EntityKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (const Entity* l : lines) {
      EXPECT_EQ(l->pen.layer, 10015);
      EXPECT_EQ(l->pen.line_type, 0);
      EXPECT_EQ(l->pen.width, 2);
      EXPECT_EQ(l->pen.colour, 2);
      EXPECT_EQ(l->pen.tag, 1);
    }
    EXPECT_NEAR(lines[0]->x[1], c.base_length, kNear);
    // The shaft from (1000, 0) to the tip, then both barbs ending at the tip.
    EXPECT_NEAR(lines[1]->x[0], 1000.0f, kNear);
    EXPECT_NEAR(lines[1]->y[1], c.tip_y, kNear);
    EXPECT_NEAR(lines[2]->x[0], c.barb1_x, kNear);
    EXPECT_NEAR(lines[2]->y[0], c.barb_y, kNear);
    EXPECT_NEAR(lines[3]->x[0], c.barb2_x, kNear);
    EXPECT_NEAR(lines[3]->y[0], c.barb_y, kNear);
    for (int i = 2; i < 4; ++i) {
      EXPECT_NEAR(lines[i]->x[1], 1000.0f, kNear);
      EXPECT_NEAR(lines[i]->y[1], c.tip_y, kNear);
    }
  }
}

TEST_F(DrawDirection, ArrowHeadIsATriangleOneUnitLong) {
  qm::DRAW_ARROW(10.0f, 0.0f, 0.0f);
  const auto lines = of_kind(EntityKind::Line);
  ASSERT_EQ(lines.size(), 3u);
  // Rows are start x, start y, end x, end y. With the tip at (10, 0) and angle 0 the head's base
  // lies at x = 9, a sixth of a unit to either side; the third line closes it.
  const float want[3][4] = {{9, -1.0f / 6, 10, 0}, {10, 0, 9, 1.0f / 6}, {9, -1.0f / 6, 9, 1.0f / 6}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lines[i]->x[0], want[i][0], 1e-4f);
    EXPECT_NEAR(lines[i]->y[0], want[i][1], 1e-4f);
    EXPECT_NEAR(lines[i]->x[1], want[i][2], 1e-4f);
    EXPECT_NEAR(lines[i]->y[1], want[i][3], 1e-4f);
  }
}

TEST_F(BreakL, ZigzagInTheMiddleTurnedAboutTheBasePoint) {
  struct Case {
    int32_t kind;
    float angle;
    std::vector<float> x, y;  // the six points joined
  };
  // BREAK_L takes its angle in radians, unlike LABSIZE and LABARCSIZE, which take degrees.
  const float q = 3.14159265f / 2.0f;
  // The zigzag is centred on the line: 500 -/+ 93.75 gives 406.25 and 593.75, and 500 -/+ 46.875
  // gives the peaks. Kind 2 lengthens both ends equally, so the middle stays at 500. Kind 3 draws
  // nothing.
  const Case cases[] = {
      {1, 0.0f, {0, 406.25f, 453.125f, 546.875f, 593.75f, 1000}, {0, 0, 175, -175, 0, 0}},
      // Along y with 200 beyond each end, then turned a quarter: (x, y) becomes (-y, x).
      {2, q, {200, -406.25f, -453.125f, -546.875f, -593.75f, -1200}, {0, 0, 175, -175, 0, 0}},
      {3, 0.0f, {}, {}},
  };
  for (const auto& c : cases) {
    host_.reset();
    qm::BREAK_L(0.0f, 0.0f, c.angle, 1000.0f, 0.0f, 0.0f, c.kind);
    const auto lines = of_kind(EntityKind::Line);
    ASSERT_EQ(lines.size(), c.x.empty() ? 0u : 5u);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i]->x[0], c.x[i], kNear);
      EXPECT_NEAR(lines[i]->y[0], c.y[i], kNear);
      EXPECT_NEAR(lines[i]->x[1], c.x[i + 1], kNear);
      EXPECT_NEAR(lines[i]->y[1], c.y[i + 1], kNear);
    }
  }
}

TEST_F(Delxblks, ErasesExactlyTheEntitiesAtTheGivenPoints) {
  struct Case {
    const char* what;
    int32_t low, high, code;
    std::vector<float> x, y;
    std::vector<int32_t> erased;  // tags
  };
  // Aperture 100: the tolerance is 30.
  const Case cases[] = {
      {"one point cannot place a line", 10015, 10015, 2, {1000}, {0}, {}},
      {"either order of the two ends", 10015, 10015, 2, {1010, 0}, {10, 0}, {1}},
      {"an end 31 away is too far", 10015, 10015, 2, {1031, 0}, {0, 0}, {}},
      {"only the layers of the range", 10, 30, 2, {0, 1000}, {0, 0}, {3}},
      {"both layers in range", 20, 10015, 2, {0, 1000}, {0, 0}, {1, 3}},
      {"a pair further down the list", 10015, 10015, 2, {0, 0, 1000}, {500, 0, 0}, {1}},
      {"a point mark within 30 in x and y", 10015, 10015, 1, {220}, {175}, {4}},
      {"a point mark only by the first point", 10015, 10015, 1, {231, 400}, {200, 400}, {}},
      {"an arc by its centre, not the circle there", 10015, 10015, 7, {3010}, {2990}, {6}},
      {"a circle by its centre", 10015, 10015, 5, {3000, 0}, {0, 3000}, {}},
      {"a circle by its centre, the second point", 10015, 10015, 5, {0, 2980}, {0, 3000}, {7}},
      {"polylines are never erased", 10015, 10015, 4, {0, 1000}, {0, 0}, {}},
      {"no points", 10015, 10015, 2, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host_.reset();
    host_.set_aperture(100.0f);
    draw_marks();
    // This may be 0, and the data pointers of empty vectors may then be null, so the count has to
    // keep the callee from reading them.
    const int32_t n = static_cast<int32_t>(c.x.size());
    qm::DELXBLKS(c.low, c.high, c.code, n, c.x.data(), c.y.data());
    std::vector<int32_t> left;
    for (const Entity& e : entities()) left.push_back(e.pen.tag);
    std::vector<int32_t> want;
    // The bound is the number of entities draw_marks makes; a further mark there needs it raised.
    // Comparing ordered lists also shows a survivor that changed its place.
    for (int32_t tag = 1; tag <= 8; ++tag) {
      if (std::find(c.erased.begin(), c.erased.end(), tag) == c.erased.end()) want.push_back(tag);
    }
    EXPECT_EQ(left, want);
  }
}

TEST_F(Delxblks, DeletePointAndDeleteDirectionEraseTheirMarks) {
  host_.set_aperture(100.0f);
  draw_marks();
  qm::DELETE_POINT(10015, 190.0f, 210.0f);
  // A line and its head as DELETE_DIRECTION looks for them: P1 (0, 0), P2 (1000, 0), angle 0.
  pen(10070, 9);
  // The four lines share tag 9, so one left behind would show up at the end. The first has the
  // same end points as tags 1 and 3, which lie on other layers and must survive.
  const float head[4][4] = {{0, 0, 1000, 0}, {900, 200, 900, -200}, {900, 200, 1000, 0}, {1000, 0, 900, -200}};
  for (const auto& s : head) {
    float a = s[0], b = s[1], cc = s[2], d = s[3];
    qm::CFG_LINE(a, b, cc, d);
  }
  qm::DELETE_DIRECTION(10070, 0.0f, 0.0f, 1000.0f, 0.0f, 0.0f);
  std::vector<int32_t> left;
  for (const Entity& e : entities()) left.push_back(e.pen.tag);
  EXPECT_EQ(left, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8}));
}

}  // namespace
