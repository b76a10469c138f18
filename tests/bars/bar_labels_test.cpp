// Size and content labels of the working bar record on the entities the stand-in host records: the
// dimensions of a support row either side of its support line, the drag of its side and distance, the
// content text, circle and remark by style, the text angle, and the place of a point along a line.
// Expected values are worked by hand from the fixture's net and the drawing scale 100.
#include "bars/bar_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/encoding.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

constexpr int32_t kLabelColour = 5, kComputedLayer = 777;

// Lines 1 (x = 0) and 2 (x = 6000) from y = 0 to 6000, 3 (y = 0) and 4 (y = 6000).
class BarLabels : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    const qmtest::SideLevels slab{400, 0, 400, 0};
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 6000, 0).node(4, 6000, 6000);
    net_.line(1, 1, 2, slab);
    net_.line(2, 3, 4, slab);
    net_.line(3, 1, 3, slab);
    net_.line(4, 2, 4, slab);
    set_CLAYREIN_defaults();
    CLAYREIN.drawing_scale = 100.0f;
    CLAYREIN.computed_layer = kComputedLayer;
    for (int32_t k = 0; k < kBarLayerCount; ++k) {
      LAYER_RECORD& r = CREINPARA.layers[k];
      r.number = 20000 + k;
      r.colour = k % 2 == 0 ? 3 : kLabelColour;
      std::snprintf(r.name, sizeof r.name, "LAYER%d", k + 1);
      r.name_length = static_cast<int32_t>(std::strlen(r.name));
    }
    CREINPARA.text_sizes[kTextBarLabel] = {3.0f, 2.0f};
    CREINPARA.text_sizes[kTextComponentDimension] = {3.0f, 2.1f};
    CREINPARA.bar_circle_radius = 3.0f;
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  // The working record: a support row of code 11 on line 2 (or a row of CODE) with its drawing line.
  static REIN_RECORD& working(float x1, float y1, float x2, float y2, int8_t code = 11) {
    REIN_RECORD& w = CREINSITE.working;
    w = REIN_RECORD{};
    w.in_use = w.drawn = w.shown = 1;
    w.code = code;
    w.placement = 1;
    w.first_line = w.second_line = 2;
    w.grade = 2;
    w.diameter = 16;
    w.bar_count = 12;
    w.spacing = w.drawing_spacing = 200;
    w.size_label_offset = 6.0f;
    w.drawing_number = 7.0f;
    w.label_position = 0.5f;
    site_start_x(w.site_points, kSiteDrawing) = x1;
    site_start_y(w.site_points, kSiteDrawing) = y1;
    site_end_x(w.site_points, kSiteDrawing) = x2;
    site_end_y(w.site_points, kSiteDrawing) = y2;
    return w;
  }
  static std::vector<Entity> of_kind(EntityKind kind) {
    std::vector<Entity> out;
    for (const Entity& e : qmp::headless_graphics().current_figure().entities)
      if (e.kind == kind) out.push_back(e);
    return out;
  }

  qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
};

// The dimensions from the lower left end of the drawing line: the support line x = 6000 inside the
// line gives two, in order away from that end; at one end one.
TEST_F(BarLabels, ASupportRowIsDimensionedEitherSideOfItsSupportLine) {
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    std::vector<std::string> texts;
    float first_x;  // where the chain starts
  } cases[] = {
      {"cut inside", 4800, 1000, 7200, 1000, {"1200", "1200"}, 4800},
      {"drawn from the east: from the lower left all the same", 7500, 1000, 5000, 1000, {"1000", "1500"}, 5000},
      {"the support line at its start", 6000, 1000, 7500, 1000, {"1500"}, 6000},
      {"the support line at its end", 4000, 1000, 6000, 1000, {"2000"}, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qmp::headless_graphics().reset();
    working(c.x1, c.y1, c.x2, c.y2);
    LABEL_SIDEREINSIZE(3, 1);
    const std::vector<Entity> dims = of_kind(EntityKind::Dimension);
    ASSERT_EQ(dims.size(), c.texts.size());
    for (size_t i = 0; i < dims.size(); ++i) EXPECT_EQ(dims[i].text, c.texts[i]) << i;
    EXPECT_NEAR(dims[0].x[0], c.first_x, 0.5);
    // 6 drawing units of 100 above the line (state 0: the side of the dimension direction + 90).
    EXPECT_NEAR(dims[0].y[0], 1600.0, 0.5);
    EXPECT_EQ(dims[0].pen.layer, 20001) << "the top X label layer";
    EXPECT_EQ(dims[0].pen.colour, kLabelColour);
    EXPECT_EQ(dims[0].pen.tag, 100030);
  }
}

// A row that is not shown puts its size label with the computed bars; erasing draws in colour 0; a
// free row draws none and says why.
TEST_F(BarLabels, HiddenErasedAndFreeRows) {
  REIN_RECORD& w = working(4800, 1000, 7200, 1000);
  w.drawn = 0;
  LABEL_SIDEREINSIZE(3, 1);
  const std::vector<Entity> dims = of_kind(EntityKind::Dimension);
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_EQ(dims[0].pen.layer, kComputedLayer);
  LABEL_SIDEREINSIZE(3, 0);
  EXPECT_TRUE(of_kind(EntityKind::Dimension).empty()) << "drawn again in colour 0";

  qmp::headless_graphics().reset();
  working(4800, 1000, 7200, 1000, 21).placement = 2;
  LABEL_SIDEREINSIZE(3, 1);
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.empty());
  EXPECT_TRUE(script_.shows("自由筋，不能标注尺寸 !"));
}

// The drag: the side by where the cursor is, the distance in drawing units held within 3 to 10.
TEST_F(BarLabels, DraggingTheSizeLabelSetsItsSideAndDistance) {
  struct Case {
    const char* answer;
    int8_t state;
    float offset;
  } cases[] = {
      {"point 6000 1200", 0, 3.0f},   // 2 units above: raised to 3
      {"point 6000 1500", 0, 5.0f},
      {"point 6000 -300", 1, 10.0f},  // 13 units below: lowered to 10, the other side
      {"point 5000 700", 1, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    REIN_RECORD& w = working(4800, 1000, 7200, 1000);
    script_.answer("move 6000 5000");
    script_.answer(c.answer);
    ADJUST_SIZESITE(3);
    EXPECT_EQ(w.size_label_state, c.state);
    EXPECT_NEAR(w.size_label_offset, c.offset, 1e-4);
    EXPECT_TRUE(qmp::headless_graphics().transient().empty()) << "the ghosts erased";
    EXPECT_EQ(qmp::headless_graphics().xor_mode(), 0);
  }
}

// The content label by style: the text (count for style 2 only, the grade symbol 131, diameter,
// spacing), the circled mark in front of it, a free row's remark under it.
TEST_F(BarLabels, TheContentLabelByStyle) {
  struct Case {
    const char* what;
    int8_t style;
    int16_t count, left_out;
    int8_t placement;
    std::vector<std::string> texts;  // the mark's digits when circled
    size_t circles;
  } cases[] = {
      {"style 1", 1, 12, 0, 1, {"7", "\x83" "16@200"}, 1},
      {"style 2 with 2 left out", 2, 12, 2, 1, {"7", "10\x83" "16@200"}, 1},
      {"one bar: symbol and diameter only", 2, 1, 0, 1, {"7", "\x83" "16"}, 1},
      {"style 3 the text only", 3, 12, 0, 1, {"\x83" "16@200"}, 0},
      {"style 4 the circle only", 4, 12, 0, 1, {"7"}, 1},
      {"style 0 nothing", 0, 12, 0, 1, {}, 0},
      {"style 0 of a free row: its remark", 0, 12, 0, 2, {"CORNER"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qmp::headless_graphics().reset();
    REIN_RECORD& w = working(1000, 3000, 5000, 3000, 1);
    w.content_label_style = c.style;
    w.bar_count = c.count;
    w.left_out_count = c.left_out;
    w.placement = c.placement;
    std::memcpy(w.remark, "CORNER    ", 10);
    LABEL_REINCONTEXT_STRING(3, 1);
    std::vector<std::string> texts;
    for (const Entity& e : of_kind(EntityKind::Text)) texts.push_back(e.text);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(of_kind(EntityKind::Circle).size(), c.circles);
  }
}

// The text stands V = 3 x 100 + 40 = 340 across the line at the label position, its circle U in
// front of it; its angle reads from left to right; a row laid at 270 degrees writes at 90.
TEST_F(BarLabels, TheContentLabelsPlaceAndAngle) {
  struct Case {
    const char* what;
    float x2, y2;
    int32_t row_angle;  // hundredths
    float text_angle;
  } cases[] = {
      {"east", 5000, 3000, 0, 0.0f},
      {"at 200 degrees: turned to 20", 1000 - 4000 * std::cos(0.349066f), 3000 - 4000 * std::sin(0.349066f), 0, 20.0f},
      {"laid at 270 degrees", 1000, -1000, 27000, 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qmp::headless_graphics().reset();
    REIN_RECORD& w = working(1000, 3000, c.x2, c.y2, 1);
    w.angle = c.row_angle;
    w.content_label_style = 3;
    LABEL_REINCONTEXT_STRING(3, 1);
    const std::vector<Entity> texts = of_kind(EntityKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].size[2], c.text_angle, 1e-2);
  }
  qmp::headless_graphics().reset();
  REIN_RECORD& w = working(1000, 3000, 5000, 3000, 1);
  w.content_label_style = 1;
  w.bottom_through = 1;
  LABEL_REINCONTEXT_STRING(3, 1);
  const std::vector<Entity> texts = of_kind(EntityKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  // The middle of the line, 340 below it (the other side); the circle 7 x 300 / 2 + 300 = 1350 in
  // front of the text of 7 characters.
  EXPECT_NEAR(texts[1].x[0], 3000.0, 0.1);
  EXPECT_NEAR(texts[1].y[0], 3000.0 - 340.0, 0.1);
  const std::vector<Entity> circles = of_kind(EntityKind::Circle);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0].x[0], 3000.0 - 1350.0, 0.1);
  EXPECT_FLOAT_EQ(CEDITSTACK.next_mark, 7.0f) << "the number passed through the running drawing number";
}

// The place of a point along a line: before the start negative, beyond the end above 1, held within
// -0.5 and 1.5; a line of no length gives 0.
TEST_F(BarLabels, ThePlaceOfAPointAlongTheLine) {
  struct Case {
    float x1, x2, px;
    float t;
  } cases[] = {{1000, 5000, 2000, 0.25f}, {1000, 5000, 0, -0.25f}, {1000, 5000, -2000, -0.5f},
               {1000, 5000, 8000, 1.5f},  {1000, 5000, 6000, 1.25f}, {3000, 3000, 5000, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.px);
    const LinePlace p = place_on_line(c.x1, 3000, c.x2, 3000, c.px, 3500);
    EXPECT_NEAR(p.t, c.t, 1e-5);
    if (c.x1 != c.x2) {
      EXPECT_NEAR(p.d, 500.0f, 1e-3);
    }
  }
}

}  // namespace
