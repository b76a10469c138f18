// Dragged sections drawn on nets built by the tests: the outline of each slab piece with its ends,
// beams, steps and slopes; the axes, their chain and the title; the formwork drawn apart; and one
// section's whole drawing against its reviewed dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "drawings/section_crossings.h"
#include "drawings/section_figure.h"
#include "drawings/section_net.h"
#include "drawings/section_pieces.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "base/cfg.h"
#include "platform/host/figure_dump.h"
#include "platform/render/figure_render.h"

namespace {

using qmp::EntityKind;
using qmtest::kNone;
using qmtest::LineData;
using Point = std::pair<long, long>;
using Segment = std::array<long, 4>;

constexpr LineData kEdgeStart{.left_top = kNone, .left_bottom = kNone, .label = "1"};
constexpr LineData kEdgeEnd{.right_top = kNone, .right_bottom = kNone, .label = "9"};
constexpr int32_t kSlot = 4;

class DraggedSection : public qmtest::SectionNet {
 protected:
  void SetUp() override {
    SectionNet::SetUp();
    qm::CREINPARA.dim_extension = 3.0f;       // E = 300
    qm::CREINPARA.axis_circle_radius = 4.0f;  // R = 400
    qm::CREINPARA.text_sizes[qm::kTextComponentDimension] = {2.0f, 3.0f};
    qm::CREINPARA.text_sizes[qm::kTextDetailTitle] = {5.0f, 7.0f};
    qm::CSECTION.start_number = 7;
  }
  // Crossings of the cut along y = 0 from x1 to x2, then the section drawn at (0, 0).
  void draw(float x1, float x2) {
    float x[2] = {x1, x2}, y[2] = {0, 0};
    qm::GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
    qm::DRAW_QUILLMAR_SECTIONFIGURE_MOVE(kSlot, 0.0f, 0.0f, top_x_, top_y_, ntop_, bot_x_, bot_y_, nbot_);
  }
  std::vector<Point> top() const { return points(top_x_, top_y_, ntop_); }
  std::vector<Point> bottom() const { return points(bot_x_, bot_y_, nbot_); }
  static std::vector<Point> points(const float* x, const float* y, int32_t n) {
    std::vector<Point> out;
    for (int32_t i = 0; i < n; ++i) out.push_back({std::lround(x[i]), std::lround(y[i])});
    return out;
  }
  static std::set<Segment> outline() {
    std::set<Segment> out;
    for (const qmp::Entity& e : drawn(EntityKind::Line, 15)) {
      Segment s{std::lround(e.x[0]), std::lround(e.y[0]), std::lround(e.x[1]), std::lround(e.y[1])};
      if (std::make_pair(s[0], s[1]) > std::make_pair(s[2], s[3])) s = {s[2], s[3], s[0], s[1]};
      out.insert(s);
    }
    return out;
  }
  static size_t count(EntityKind kind, int32_t colour, int32_t line_type = -1) {
    size_t n = 0;
    for (const qmp::Entity& e : drawn(kind, colour)) n += line_type < 0 || e.pen.line_type == line_type;
    return n;
  }
  float top_x_[qm::kOutlineTopRoom], top_y_[qm::kOutlineTopRoom];
  float bot_x_[qm::kOutlineBottomRoom], bot_y_[qm::kOutlineBottomRoom];
  int32_t ntop_ = -1, nbot_ = -1;
};

TEST_F(DraggedSection, TheOutlineOfEachPieceWithItsBeamsStepsAndEnds) {
  LineData upstand{.origin = qm::kOriginFoundationBeam, .beam_width = 400, .beam_height = 900, .label = "2"};
  LineData low_beam = upstand;
  low_beam.beam_height = 500;
  LineData plain{.label = "2"};
  // The right side 200 deeper: the higher left keeps the step of 300 and the slope word 100 (45°).
  LineData stepped = upstand;
  stepped.right_bottom = -200;
  stepped.right_top = 500;
  stepped.step = 300;
  stepped.slope = 100;
  LineData stepped_end = kEdgeEnd;
  stepped_end.left_bottom = -200;
  stepped_end.left_top = 500;

  struct Case {
    const char* what;
    std::vector<std::pair<float, LineData>> lines;
    float x1, x2;
    std::vector<Point> top, bottom;
  } cases[] = {
      // A plain line adds its points on the straight top and bottom only.
      {"plain line", {{0, kEdgeStart}, {3000, plain}, {6000, kEdgeEnd}}, -1000, 7000,
       {{0, 600}, {3000, 600}, {6000, 600}}, {{0, 0}, {3000, 0}, {6000, 0}}},
      // A beam of 500 does not rise above the slab of 600: it is left out.
      {"beam below the top", {{0, kEdgeStart}, {3000, low_beam}, {6000, kEdgeEnd}}, -1000, 7000,
       {{0, 600}, {3000, 600}, {6000, 600}}, {{0, 0}, {3000, 0}, {6000, 0}}},
      {"upstand", {{0, kEdgeStart}, {3000, upstand}, {6000, kEdgeEnd}}, -1000, 7000,
       {{0, 600}, {2800, 600}, {2800, 900}, {3200, 900}, {3200, 600}, {6000, 600}},
       {{0, 0}, {2800, 0}, {3200, 0}, {6000, 0}}},
      // Under the beam the lower bottom; 300 beyond its left face, then up at 45° by 200.
      {"stepped bottom", {{0, kEdgeStart}, {3000, stepped}, {6000, stepped_end}}, -1000, 7000,
       {{0, 600}, {2800, 600}, {2800, 700}, {3200, 700}, {3200, 500}, {6000, 500}},
       {{0, 0}, {2300, 0}, {2500, -200}, {3200, -200}, {6000, -200}}},
      // Two pieces: the output lists hold the first piece's points, then the second's.
      {"two pieces", {{0, kEdgeStart}, {2000, kEdgeEnd}, {4000, kEdgeStart}, {6000, kEdgeEnd}}, -1000, 7000,
       {{0, 600}, {2000, 600}, {4000, 600}, {6000, 600}}, {{0, 0}, {2000, 0}, {4000, 0}, {6000, 0}}},
      {"two open ends", {{3000, plain}}, 0, 6000, {{0, 600}}, {{0, 0}}},
  };
  for (const auto& c : cases) {
    SetUp();
    for (const auto& [x, d] : c.lines) upright(x, d);
    draw(c.x1, c.x2);
    EXPECT_EQ(top(), c.top) << c.what;
    EXPECT_EQ(bottom(), c.bottom) << c.what;
  }
  // The open ends run 1000 out, each with an upright break over the slab's height.
  const std::set<Segment> ends = {{-1000, 0, 0, 0}, {-1000, 600, 0, 600}, {0, 0, 1000, 0}, {0, 600, 1000, 600}};
  std::set<Segment> lines = outline();
  for (const Segment& s : ends) EXPECT_EQ(lines.count(s), 1u) << s[0] << "," << s[1];
  for (long x : {-1000L, 1000L}) {
    EXPECT_EQ(lines.count({x, -200, x, 206}), 1u) << x;  // the symbol's foot: 200 below to h/2 - 93.75
    EXPECT_EQ(lines.count({x, 394, x, 800}), 1u) << x;   // its head: from h/2 + 93.75 to 200 above
  }
  EXPECT_EQ(lines.size(), 4u + 10u) << "no closing edge at an open end";
}

TEST_F(DraggedSection, AxesChainAndTitleFollowTheCrossingsAndTheNumber) {
  // Grid lines 1 and 2 labelled, the beam line between them not; the beam's axis 50 off its line.
  upright(0, kEdgeStart);
  upright(2000, {.origin = qm::kOriginFoundationBeam, .beam_width = 400, .beam_height = 900, .offset = 50});
  upright(6000, {.label = "2"});
  upright(9000, kEdgeEnd);
  draw(-1000, 10000);
  // Axis lines at x = 0, 6000, 9000 from the foot (y_low = 0 - 1700) to the head (600 + 1000).
  std::set<long> axes;
  for (const qmp::Entity& e : drawn(EntityKind::Line, 7))
    if (e.pen.line_type == 2) {
      axes.insert(std::lround(e.x[0]));
      EXPECT_EQ(std::lround(e.y[0]), -1700);
      EXPECT_EQ(std::lround(e.y[1]), 1600);
    }
  EXPECT_EQ(axes, (std::set<long>{0, 6000, 9000}));
  EXPECT_EQ(drawn(EntityKind::Circle).size(), 3u);
  // The chain from axis to axis: 2000 + 50 (to the beam's axis), 4000 - 50, 3000.
  const auto dims = drawn(EntityKind::Dimension);
  ASSERT_EQ(dims.size(), 3u);
  std::vector<long> lengths;
  for (const auto& e : dims) {
    lengths.push_back(std::lround(e.x[1] - e.x[0]));
    EXPECT_EQ(std::lround(e.y[0]), -1700 + 300) << "the chain line E above the foot";
  }
  EXPECT_EQ(lengths, (std::vector<long>{2050, 3950, 3000}));
  // The title 7-7 in the middle between the first and the last net line, under the circles.
  const auto texts = drawn(EntityKind::Text, 12);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "7-7");
  EXPECT_EQ(std::lround(texts[0].x[0]), 4500);
  EXPECT_EQ(std::lround(texts[0].y[0]), -1700 - 800 - 1200);
  EXPECT_EQ(count(EntityKind::Line, 12), 1u) << "the underline";
  EXPECT_EQ(qmp::headless_graphics().pen().colour, 7);
  EXPECT_EQ(qmp::headless_graphics().pen().line_type, 0);

  // Number 0: no title; the axes and the chain stay. A three-digit number is written whole.
  for (int32_t number : {0, 123}) {
    qm::CFG_CLEARLAYER(1000);
    qm::CSECTION.start_number = number;
    draw(-1000, 10000);
    EXPECT_EQ(drawn(EntityKind::Dimension).size(), 3u) << number;
    EXPECT_EQ(drawn(EntityKind::Circle).size(), 3u) << number;
    const auto titles = drawn(EntityKind::Text, 12);
    EXPECT_EQ(titles.size(), number ? 1u : 0u) << number;
    if (number) {
      EXPECT_EQ(titles[0].text, "123-123");
    }
  }

  // One crossing: no chain.
  SetUp();
  upright(3000, {.label = "A"});
  draw(0, 6000);
  EXPECT_TRUE(drawn(EntityKind::Dimension).empty());
  EXPECT_EQ(drawn(EntityKind::Circle).size(), 1u);
}

TEST_F(DraggedSection, TheFormworkDrawnApartRepeatsTheOutlineAndTheUpperAxesAbove) {
  upright(0, kEdgeStart);
  upright(3000, {.origin = qm::kOriginFoundationBeam, .beam_width = 400, .beam_height = 900, .label = "2"});
  upright(6000, kEdgeEnd);
  draw(-1000, 7000);
  const std::set<Segment> once = outline();
  const size_t circles = drawn(EntityKind::Circle).size(), dims = drawn(EntityKind::Dimension).size();
  const size_t axes = count(EntityKind::Line, 7, 2);

  SetUp();
  qm::CSECTION.formwork_only = 1;
  upright(0, kEdgeStart);
  upright(3000, {.origin = qm::kOriginFoundationBeam, .beam_width = 400, .beam_height = 900, .label = "2"});
  upright(6000, kEdgeEnd);
  draw(-1000, 7000);
  // The copy shift is D + 2000: the slab's 600 from its lowest bottom to its highest top, + 2000.
  std::set<Segment> expected = once;
  for (const Segment& s : once) expected.insert({s[0], s[1] + 2600, s[2], s[3] + 2600});
  EXPECT_EQ(outline(), expected);
  EXPECT_EQ(count(EntityKind::Line, 7, 2), 2 * axes);
  for (const qmp::Entity& e : drawn(EntityKind::Line, 7))
    if (e.pen.line_type == 2 && e.y[0] > 0) {
      EXPECT_EQ(std::lround(e.y[0]), 1600 + 500);
      EXPECT_EQ(std::lround(e.y[1]), 1600 + 2600);
    }
  EXPECT_EQ(drawn(EntityKind::Circle).size(), circles);
  EXPECT_EQ(drawn(EntityKind::Dimension).size(), dims);
  EXPECT_EQ(drawn(EntityKind::Text, 12).size(), 1u);
}

// Pieces of the two-piece section with a step and an upstand: its whole drawing as reviewed, each
// entity on the section layer with the section's tag and the pen of its part.
TEST_F(DraggedSection, OneSectionsDrawingAsReviewed) {
  LineData stepped{.right_top = 500, .right_bottom = -200, .origin = qm::kOriginFoundationBeam, .beam_width = 400,
                   .beam_height = 900, .step = 300, .slope = 100, .label = "2"};
  LineData stepped_end{.left_top = 500, .left_bottom = -200, .right_top = kNone, .right_bottom = kNone, .label = "3"};
  upright(0, kEdgeStart);
  upright(3000, stepped);
  upright(6000, stepped_end);
  upright(8000, {.left_top = kNone, .left_bottom = kNone, .label = "4"});
  upright(10000, {.right_top = kNone, .right_bottom = kNone, .label = "5"});
  draw(-1000, 11000);

  struct PenOf {
    int32_t line_type, width, colour;
  };
  for (const qmp::Entity& e : drawn()) {
    EXPECT_EQ(e.pen.layer, 1000);
    EXPECT_EQ(e.pen.tag, 10 * kSlot);
    PenOf want{0, 1, 15};  // the outline
    if (e.kind == EntityKind::Line && e.pen.line_type == 2) want = {2, 1, 7};  // axis lines
    else if (e.kind == EntityKind::Circle || e.kind == EntityKind::Dimension || (e.kind == EntityKind::Text && e.pen.colour == 7))
      want = {0, 1, 7};  // circles, labels and the chain
    else if (e.pen.colour == 12) want = {0, 2, 12};  // the title and its underline
    EXPECT_EQ(e.pen.line_type, want.line_type) << static_cast<int>(e.kind);
    EXPECT_EQ(e.pen.width, want.width) << static_cast<int>(e.kind);
    EXPECT_EQ(e.pen.colour, want.colour) << static_cast<int>(e.kind);
  }

  const std::string fresh = qmp::dump_text(qmp::headless_graphics().current_figure(), nullptr, {});
  const auto reviewed_file = qmtest::source_dir() / "tests" / "drawings" / "reviewed" / "dragged-section.txt";
  if (std::getenv("QM_ACCEPT_DUMPS")) {
    std::ofstream(reviewed_file, std::ios::binary) << fresh;
    std::string error;
    qmp::render_figure(qmp::headless_graphics().current_figure(), nullptr, {},
                       (qmtest::binary_dir() / "dragged-section.png").string(), error);
  }
  std::ifstream in(reviewed_file, std::ios::binary);
  ASSERT_TRUE(in) << reviewed_file;
  std::stringstream reviewed;
  reviewed << in.rdbuf();
  EXPECT_EQ(qmtest::dump_difference(reviewed.str(), fresh), "");
}

}  // namespace
