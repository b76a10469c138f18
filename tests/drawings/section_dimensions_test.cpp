// Dimensions and level marks of dragged sections, on nets built by the tests: which dimension each
// switch draws where, the texts of levels, the segment search, and lists where the search finds
// nothing or an end segment.
#include "drawings/section_dimensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "drawings/section_crossings.h"
#include "drawings/section_figure.h"
#include "drawings/section_net.h"
#include "drawings/section_pieces.h"

namespace {

using qmp::EntityKind;
using qmtest::kNone;
using qmtest::LineData;

constexpr LineData kEdgeStart{.left_top = kNone, .left_bottom = kNone};
constexpr LineData kEdgeEnd{.right_top = kNone, .right_bottom = kNone};

// A dimension drawn: its two ends and its text.
struct Dim {
  long x1, y1, x2, y2;
  std::string text;
  bool operator==(const Dim&) const = default;
};

class SectionDimensions : public qmtest::SectionNet {
 protected:
  void SetUp() override {
    SectionNet::SetUp();
    qm::CREINPARA.text_sizes[qm::kTextComponentDimension] = {2.0f, 3.0f};  // TW 200, TH 300
    qm::CREINPARA.text_sizes[qm::kTextLevelLabel] = {2.5f, 3.5f};
    qm::CREINPARA.dim_extension = 3.0f;
    qm::CSECTION.start_number = 1;
  }
  // The switches in the order of the dimension word's digits.
  static void switches(int beam_widths, int beam_heights, int bottom, int top, int levels) {
    const int d[5] = {beam_widths, beam_heights, bottom, top, levels};
    qm::CDRAWPARA.section_dim_word = 0;
    for (int i = 0; i < 5; ++i) {
      qm::CSECTION.dim_switches[i] = d[i];
      qm::CDRAWPARA.section_dim_word = qm::CDRAWPARA.section_dim_word * 10 + d[i];
    }
  }
  // The section of the cut along y = 0 drawn at (0, 0), its drawing then cleared, then dimensioned.
  void dimension(float x1, float x2) {
    float x[2] = {x1, x2}, y[2] = {0, 0};
    qm::GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
    qm::DRAW_QUILLMAR_SECTIONFIGURE_MOVE(1, 0.0f, 0.0f, top_x_, top_y_, ntop_, bot_x_, bot_y_, nbot_);
    qm::CFG_CLEARLAYER(1000);
    qm::DRAW_SECTIONSIZE(1, 0.0f, 0.0f, top_x_, top_y_, ntop_, bot_x_, bot_y_, nbot_);
  }
  static std::vector<Dim> dims() {
    std::vector<Dim> out;
    for (const qmp::Entity& e : drawn(EntityKind::Dimension))
      out.push_back({std::lround(e.x[0]), std::lround(e.y[0]), std::lround(e.x[1]), std::lround(e.y[1]), e.text});
    return out;
  }
  float top_x_[qm::kOutlineTopRoom], top_y_[qm::kOutlineTopRoom];
  float bot_x_[qm::kOutlineBottomRoom], bot_y_[qm::kOutlineBottomRoom];
  int32_t ntop_ = 0, nbot_ = 0;
};

TEST_F(SectionDimensions, WithEverySwitchOffOnlyTheOpenEndsLengthenTheLists) {
  switches(0, 0, 0, 0, 0);
  upright(3000);
  dimension(0, 6000);
  // The outline of the one crossing is a point each; the lists run to both breaks.
  ASSERT_EQ(ntop_, 3);
  ASSERT_EQ(nbot_, 3);
  EXPECT_EQ(top_x_[0], -1000.0f);
  EXPECT_EQ(top_x_[2], 1000.0f);
  EXPECT_EQ(top_y_[0], 600.0f);
  EXPECT_EQ(bot_y_[2], 0.0f);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(SectionDimensions, TheBottomsStepsTheirHeightsAndRuns) {
  // TH = 300; the bottom dimension line: y(lowest bottom) - 1700 + 1.8 TH + 200.
  LineData beam{.right_top = 400, .right_bottom = -200, .origin = qm::kOriginFoundationBeam, .beam_width = 400,
                .beam_height = 900, .step = 300};
  LineData plain_step{.right_top = 400, .right_bottom = -200, .slope = 100};
  LineData deeper_end = kEdgeEnd;
  deeper_end.left_top = 400;
  deeper_end.left_bottom = -200;
  struct Case {
    const char* what;
    LineData line;
    std::vector<Dim> dims;
  } cases[] = {
      // An upright face (slope word 0) under a beam: the run is 0 and left out; the chain of the
      // step width starts at the top of the face, 300 left of the beam.
      {"upright face", beam, {{2200, -200, 2200, 0, "200"}, {2500, -1160, 2800, -1160, "300"}}},
      // A 45° slope under a line without beam or step width: the first height is 0 and the next
      // segment gives it; the chain holds the slope's run of 200.
      {"slope under the line", plain_step, {{2500, -200, 2500, 0, "200"}, {2800, -1160, 3000, -1160, "200"}}},
  };
  for (const auto& c : cases) {
    SetUp();
    switches(0, 0, 1, 0, 0);
    upright(0, kEdgeStart);
    upright(3000, c.line);
    upright(6000, deeper_end);
    dimension(-1000, 7000);
    EXPECT_EQ(dims(), c.dims) << c.what;
  }
}

TEST_F(SectionDimensions, TopStepsBeamWidthsAndBeamHeights) {
  // The top steps down by 100 at x = 3000, a line without beam: dimensioned right of the step.
  switches(0, 0, 0, 1, 0);
  upright(0, kEdgeStart);
  upright(3000, {.right_top = 500});
  upright(6000, {.left_top = 500, .right_top = kNone, .right_bottom = kNone});
  dimension(-1000, 7000);
  EXPECT_EQ(dims(), (std::vector<Dim>{{3450, 500, 3450, 600, "100"}}));
  // The same step at a beam standing out: the segment over the line is the beam's top, which gives
  // no step of the slab; the beam's heights measure that place.
  SetUp();
  switches(0, 0, 0, 1, 0);
  upright(0, kEdgeStart);
  upright(3000, {.right_top = 500, .origin = qm::kOriginFoundationBeam, .beam_width = 400, .beam_height = 900});
  upright(6000, {.left_top = 500, .right_top = kNone, .right_bottom = kNone});
  dimension(-1000, 7000);
  EXPECT_TRUE(dims().empty());

  // Beam widths: 100 is too narrow; 400 with its axis 50 towards the cut's end splits 250, 150.
  struct Width {
    int16_t width, offset;
    std::vector<Dim> dims;
  } widths[] = {
      {100, 0, {}},
      {400, 50, {{2800, -960, 3050, -960, "250"}, {3050, -960, 3200, -960, "150"}}},
  };
  for (const auto& w : widths) {
    SetUp();
    switches(1, 0, 0, 0, 0);
    upright(0, kEdgeStart);
    upright(3000, {.origin = qm::kOriginFoundationBeam, .beam_width = w.width, .beam_height = 900, .offset = w.offset});
    upright(6000, kEdgeEnd);
    dimension(-1000, 7000);
    EXPECT_EQ(dims(), w.dims) << w.width;
  }

  // Beam heights: faces 300 and 299 differ by at most 2: the left face only; 300 and 200 both; a
  // beam standing out by 5 none.
  struct Height {
    const char* what;
    int16_t right_top, beam_height;
    std::vector<Dim> dims;
  } heights[] = {
      {"faces within 2", 601, 900, {{2500, 600, 2500, 900, "300"}}},
      {"faces apart", 700, 900, {{2500, 600, 2500, 900, "300"}, {3650, 700, 3650, 900, "200"}}},
      {"standing out by 5", 600, 605, {}},
  };
  for (const auto& h : heights) {
    SetUp();
    switches(0, 1, 0, 0, 0);
    upright(0, kEdgeStart);
    upright(3000, {.right_top = h.right_top, .origin = qm::kOriginFoundationBeam, .beam_width = 400,
                   .beam_height = h.beam_height});
    upright(6000, {.left_top = h.right_top, .right_top = kNone, .right_bottom = kNone});
    dimension(-1000, 7000);
    EXPECT_EQ(dims(), h.dims) << h.what;
  }
}

TEST_F(SectionDimensions, TheTotalHeightAndTwoLevelMarks) {
  for (bool deeper : {false, true}) {
    SetUp();
    switches(0, 0, 0, 0, 1);
    upright(0, kEdgeStart);
    // Levels in mm: a slab of 600 from -2000; with a deeper part the east bottom is -2200.
    LineData middle{.left_top = -1400, .left_bottom = -2000, .right_top = -1400,
                    .right_bottom = static_cast<int16_t>(deeper ? -2200 : -2000)};
    qm::NETLINE_RECORD& first = qm::CNETDATA.line(1);
    first.right_top = -1400;
    first.right_bottom = -2000;
    upright(3000, middle);
    upright(6000, {.left_top = -1400, .left_bottom = middle.right_bottom, .right_top = kNone, .right_bottom = kNone});
    dimension(-1000, 7000);
    const int32_t total = deeper ? 800 : 600;
    // At the right end (6000) + 3 TH; the lowest bottom lies at y = its level - the reference level.
    const long y_low = deeper ? -200 : 0;
    EXPECT_EQ(dims(), (std::vector<Dim>{{6900, y_low, 6900, y_low + total, std::to_string(total)}})) << deeper;
    std::vector<std::string> texts;
    for (const qmp::Entity& e : drawn(EntityKind::Text)) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{deeper ? "-2.200" : "-2.000", "-1.400"})) << deeper;
    EXPECT_EQ(drawn(EntityKind::Line).size(), 8u) << "two marks of four lines";
  }
}

TEST_F(SectionDimensions, LevelTextsAtTheirWidths) {
  struct Case {
    int32_t millimetres;
    std::string text;
  } cases[] = {
      {0, qm::GBK("±0.000")}, {-1500, "-1.500"}, {12345, "12.345"},  {9999, "9.999"}, {10000, "10.000"},
      {-9999, "-9.999"},      {-10000, "-10.000"}, {1500, "1.500"},
  };
  for (const auto& c : cases) {
    char text[10];
    int32_t n = -1;
    qm::CONVERT_LEVEL(static_cast<float>(c.millimetres) * 0.001f, text, n);
    EXPECT_EQ(std::string(text, n), c.text) << c.millimetres;
  }
  char text[10];
  int32_t n = -1;
  qm::CONVERT_LEVEL(0.00004f, text, n);
  EXPECT_EQ(n, 7) << "the GBK plus-minus sign counts two bytes";
}

TEST_F(SectionDimensions, TheSegmentOverAPointByMode) {
  // Segments 1 (0, 10), 2 upright, 3 (10, 20), 4 right to left, 5 (15, 30).
  const float xs[6] = {0, 10, 10, 20, 15, 30};
  struct Case {
    float x;
    int32_t below, inside, above;  // modes -1, 0, 1
  } cases[] = {{0, 0, 0, 1}, {10, 1, 0, 3}, {17, 3, 3, 3}, {25, 5, 5, 5}, {30, 5, 0, 0}, {40, 0, 0, 0}};
  for (const auto& c : cases) {
    int32_t i = -1;
    qm::XI_SITENO(xs, 6, c.x, i, -1);
    EXPECT_EQ(i, c.below) << c.x;
    qm::XI_SITENO(xs, 6, c.x, i, 0);
    EXPECT_EQ(i, c.inside) << c.x;
    qm::XI_SITENO(xs, 6, c.x, i, 1);
    EXPECT_EQ(i, c.above) << c.x;
  }
}

TEST_F(SectionDimensions, ASegmentNotFoundOrAtTheListsEndDrawsNothingAndReadsInsideTheLists) {
  // One crossing at x = 0 with steps on both sides and two different tops, the lists crafted so
  // that the segment over it is missing, or the first or the last: no dimension needs a point
  // outside, so none is drawn.
  switches(1, 1, 1, 1, 0);
  qm::CSECTION.crossing_count = 1;
  qm::CROSSING_RECORD& c = qm::CSECTION.crossing(1);
  c = qm::CROSSING_RECORD{};
  c.left_top = kNone;  // no open start: the lists stay as given
  c.left_bottom = kNone;
  c.right_top = kNone;
  c.right_bottom = kNone;
  c.beam_width = 400;
  struct Case {
    const char* what;
    std::vector<float> xs;
    size_t left_step, right_step;  // dimensions drawn with a step on that side
  } cases[] = {
      {"nothing over the crossing", {5, 10}, 2, 2},
      {"the first segment", {-10, 10}, 2, 2},
      // On the left the height, 0 on these flat lists, is left out, but the slope's run of 20
      // between the two points before the crossing is there to be measured.
      {"the last segment", {-20, -10, 10}, 3, 2},
  };
  qm::CFG_PEN(1000, 0, 1, 7, 10);  // as the outline leaves it
  for (const auto& k : cases)
    for (bool left : {true, false}) {
      qm::CFG_CLEARLAYER(1000);
      c.left_slope = left ? 0.5f : 0.0f;
      c.right_slope = left ? 0.0f : 0.5f;
      int32_t nt = static_cast<int32_t>(k.xs.size()), nb = nt;
      std::vector<float> tx(k.xs), ty(k.xs.size(), 600.0f), bx(k.xs), by(k.xs.size(), 0.0f);
      qm::DRAW_SECTIONSIZE(1, 0.0f, 0.0f, tx.data(), ty.data(), nt, bx.data(), by.data(), nb);
      EXPECT_EQ(nt, static_cast<int32_t>(k.xs.size())) << k.what;
      // The beam's two widths need no segment.
      EXPECT_EQ(dims().size(), left ? k.left_step : k.right_step) << k.what << " " << left;
    }
}

}  // namespace
