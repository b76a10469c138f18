// The computed reinforcement on the computed-bar page, drawn from the hand-written stores of
// tests/fixtures/computed_bars.h: the texts and positions of each kind of item, the region content,
// label lines of outlines the centre line meets once or nowhere, skipped supports, band widths, the
// highlight with and without corner numbers, and the title.
#include "net/calc_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/computed_bars.h"
#include "fixtures/demo_raft_session.h"

namespace {

using namespace qm;
using qmp::EntityKind;

class CalcDisplay : public qmtest::DemoRaftSession {
 protected:
  CalcDisplay() : DemoRaftSession(plain_host_) {}
  void SetUp() override {
    DemoRaftSession::SetUp();
    qmtest::CurrentDir in(project_.path());
    qmtest::read_computed_bars(project_.path());
    ASSERT_EQ(CCALCREIN.region_count, 3);
  }

  std::vector<const qmp::Entity*> on(int32_t layer, EntityKind kind) const {
    std::vector<const qmp::Entity*> out;
    const auto& es = host_.current_figure().entities;
    for (size_t k = 0; k < es.size(); ++k)
      if (es[k].pen.layer == layer && es[k].kind == kind) out.push_back(&es[k]);
    return out;
  }
  // The texts of a layer in drawing order, as UTF-8 where they are Chinese.
  std::vector<std::string> texts(int32_t layer) const {
    std::vector<std::string> out;
    for (const qmp::Entity* e : on(layer, EntityKind::Text)) out.push_back(e->text);
    return out;
  }
  const qmp::Entity* text(const std::string& t) const {
    const auto& es = host_.current_figure().entities;
    for (size_t k = 0; k < es.size(); ++k)
      if (es[k].kind == EntityKind::Text && es[k].text == t) return &es[k];
    return nullptr;
  }
  // The point in plan millimetres of an entity's point k (the figure holds the plan in millimetres).
  static double px(const qmp::Entity* e, int k = 0) { return e->x[static_cast<size_t>(k)]; }
  static double py(const qmp::Entity* e, int k = 0) { return e->y[static_cast<size_t>(k)]; }

  void clear_figure() {
    CFG_CLEARLAYER(CLAYREIN.computed_layer);
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  }

  qmp::HeadlessGraphics plain_host_;
};

TEST_F(CalcDisplay, RegionContentChoosesTheRegionsTheirTextsAndTheTitle) {
  struct Case {
    int32_t content;
    std::vector<std::string> region_texts;
    const char* title;
  } cases[] = {
      {0, {"1-T:12@200", "1-B:12@200", "2-T:0@0", "2-B:16@150", "3-T:20@200", "3-B:0@0"}, "板面、板底区域钢筋"},
      {1, {"1-T:12@200", "3-T:20@200"}, "板面区域钢筋"},  // region 2 has bottom bars only
      {2, {"1-B:12@200", "2-B:16@150"}, "板底区域钢筋"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    clear_figure();
    CLAYREIN.region_direction = c.content;
    SHOW_CALCREINDATA();
    std::vector<std::string> regions;
    for (const qmp::Entity* e : on(CLAYREIN.computed_layer, EntityKind::Text))
      if (e->pen.colour == kCalcRegionColour) regions.push_back(e->text);
    EXPECT_EQ(regions, c.region_texts);
    const qmp::Entity* title = text(GBK(c.title));
    ASSERT_NE(title, nullptr);
    // Midway over the nodes (0 to 18000), 2000 below the lowest; alignment 2, 1.
    EXPECT_NEAR(px(title), 9000.0, 0.01);
    EXPECT_NEAR(py(title), -2000.0, 0.01);
    EXPECT_EQ(title->pen.colour, kCalcHighlightColour);
  }
}

TEST_F(CalcDisplay, LabelLinesAnglesAndTextsOfTheRegions) {
  SHOW_CALCREINDATA();
  // Region 1, angle 0: the centre line through (0, 9000) meets the west and east edges; P1 lies
  // farthest along the bars (worked by hand).
  const float* l1 = CCALCREIN.regions[0].label_line;
  EXPECT_NEAR(l1[0], 18000.0f, 0.01f);
  EXPECT_NEAR(l1[1], 9000.0f, 0.01f);
  EXPECT_NEAR(l1[2], 0.0f, 0.01f);
  EXPECT_NEAR(l1[3], 9000.0f, 0.01f);
  const qmp::Entity* top1 = text("1-T:12@200");
  ASSERT_NE(top1, nullptr);
  EXPECT_NEAR(px(top1), 9000.0, 0.01);
  EXPECT_NEAR(py(top1), 9000.0, 0.01);
  EXPECT_EQ(top1->valign, 1);
  EXPECT_EQ(text("1-B:12@200")->valign, 3);
  // Texts at 0.8 s and s, s = 2.0 x the drawing scale.
  EXPECT_NEAR(top1->size[0], 0.8 * 2.0 * CLAYREIN.drawing_scale, 0.01);
  EXPECT_NEAR(top1->size[1], 2.0 * CLAYREIN.drawing_scale, 0.01);
  // Region 3 at 27000: drawn at 90 degrees, label line from (9000, 6000) down to (9000, 0).
  const qmp::Entity* top3 = text("3-T:20@200");
  ASSERT_NE(top3, nullptr);
  EXPECT_NEAR(top3->size[2], 90.0, 0.01);
  EXPECT_NEAR(CCALCREIN.regions[2].label_line[1], 6000.0f, 0.01f);
  EXPECT_NEAR(CCALCREIN.regions[2].label_line[3], 0.0f, 0.01f);
}

TEST_F(CalcDisplay, ACentreLineMeetingTheOutlineOnceOrNowhereGivesALabelLineOfZeroLength) {
  struct Case {
    const char* what;
    std::vector<int16_t> corners;
    int32_t angle;
    float x, y;  // where the label line lies
  } cases[] = {
      // Two corners: the edge there and back is met at one point, (3000, 3000).
      {"met once", {1, 13}, 0, 3000, 3000},
      // Two corners along the bar direction: the centre line runs along the edge and meets nothing; the
      // label line is the centre point (0, 0), its texts there.
      {"met nowhere", {1, 5}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_figure();
    REGIONREIN_RECORD& r = CCALCREIN.working_region;
    r = CCALCREIN.regions[0];
    r.corner_count = static_cast<int16_t>(c.corners.size());
    for (size_t k = 0; k < c.corners.size(); ++k) r.corners[k] = c.corners[k];
    r.angle = c.angle;
    r.label_line[0] = r.label_line[1] = r.label_line[2] = r.label_line[3] = -1.0f;
    CFG_PEN(CLAYREIN.computed_layer, 0, 2, kCalcRegionColour, 1);
    SHOW_SINGLEREGIONDATA(7, 0, kCalcRegionColour);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.label_line[k], k % 2 == 0 ? c.x : c.y, 0.01f) << k;
    const qmp::Entity* t = text("7-T:12@200");
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(px(t), c.x, 0.01);
    EXPECT_NEAR(py(t), c.y, 0.01);
  }
}

TEST_F(CalcDisplay, SupportsAcrossTheirLineAndTheOnesNotDrawn) {
  CCALCREIN.supports[2].left_length = 0;
  CCALCREIN.supports[2].right_length = 0;  // support 3: bars but no lengths
  CCALCREIN.supports[3].diameter = 0;      // support 4: deleted
  SHOW_CALCREINDATA();
  std::vector<const qmp::Entity*> lines;
  for (const qmp::Entity* e : on(CLAYREIN.computed_layer, EntityKind::Line))
    if (e->pen.colour == kCalcSupportColour) lines.push_back(e);
  ASSERT_EQ(lines.size(), 2u);
  // Support 1 runs north along x = 6000 (90 degrees, not above 90.01): bars at 0 degrees, from
  // 1500 west of its midpoint (6000, 9000) to 1500 east.
  EXPECT_NEAR(px(lines[0], 0), 4500.0, 0.01);
  EXPECT_NEAR(px(lines[0], 1), 7500.0, 0.01);
  EXPECT_NEAR(py(lines[0], 0), 9000.0, 0.01);
  // Support 2 along x = 12000: left 1200 to the west, right 1800 to the east.
  EXPECT_NEAR(px(lines[1], 0), 10800.0, 0.01);
  EXPECT_NEAR(px(lines[1], 1), 13800.0, 0.01);
  const qmp::Entity* bars = text("18@150");
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->halign, 2);
  EXPECT_EQ(bars->valign, 1);
  EXPECT_NE(text("1200-1800"), nullptr);
  EXPECT_EQ(text("16@200"), nullptr);
  EXPECT_EQ(text("1500-1500") != nullptr, true) << "support 1 only";
}

TEST_F(CalcDisplay, BandsAre200WideOnThePageWithTheirRealWidthsInTheTextsAndHighlightedAtFullWidth) {
  SHOW_CALCREINDATA();
  std::vector<const qmp::Entity*> page;
  for (const qmp::Entity* e : on(CLAYREIN.computed_layer, EntityKind::Polyline))
    if (e->pen.colour == kCalcBandColour) page.push_back(e);
  ASSERT_EQ(page.size(), 3u);
  // Band 1 along y = 3000 from x = -500 (start overhang) to 18300 (end overhang), 100 to each side.
  EXPECT_NEAR(px(page[0], 0), -500.0, 0.01);
  EXPECT_NEAR(py(page[0], 0), 2900.0, 0.01);
  EXPECT_NEAR(px(page[0], 1), 18300.0, 0.01);
  EXPECT_NEAR(py(page[0], 2), 3100.0, 0.01);
  const qmp::Entity* top = text("T:C20@100[1000]-S16@200");
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(py(top), 3100.0, 0.01);
  EXPECT_EQ(top->valign, 1);
  EXPECT_EQ(text("B:C18@150[800]-S14@200")->valign, 3);

  // Highlighted (WIDE 1): the band at its own widths, the texts turned to the inside.
  CLAYREIN.picked_bar_count = 1;
  CEDITSTACK.picked_first[0] = 1;
  clear_figure();
  SHOW_SELECTBAND();
  const auto lit = on(CLAYREIN.highlight_layer, EntityKind::Polyline);
  ASSERT_EQ(lit.size(), 1u);
  EXPECT_NEAR(py(lit[0], 0), 2200.0, 0.01);
  EXPECT_NEAR(py(lit[0], 2), 4000.0, 0.01);
  EXPECT_EQ(lit[0]->pen.colour, kCalcHighlightColour);
  std::vector<int32_t> valigns;
  for (const qmp::Entity* e : on(CLAYREIN.highlight_layer, EntityKind::Text)) valigns.push_back(e->valign);
  EXPECT_EQ(valigns, (std::vector<int32_t>{3, 1}));
}

TEST_F(CalcDisplay, ColumnBottomsAsTwoRectanglesWithTheirTexts) {
  SHOW_CALCREINDATA();
  std::vector<const qmp::Entity*> rects;
  for (const qmp::Entity* e : on(CLAYREIN.computed_layer, EntityKind::Polyline))
    if (e->pen.colour == kCalcColumnBottomColour) rects.push_back(e);
  ASSERT_EQ(rects.size(), 4u);
  // Node 13 (6000, 6000), direction 2 at 90 degrees: left 1000, right 1000, upper 500, lower 500.
  EXPECT_NEAR(px(rects[1], 0), 6500.0, 0.05);
  EXPECT_NEAR(py(rects[1], 0), 5000.0, 0.05);
  EXPECT_NEAR(py(rects[1], 1), 7000.0, 0.05);
  const qmp::Entity* t = text("14@200");
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->size[2], 90.0, 0.01);
  EXPECT_NE(text("1200-1200"), nullptr);
}

TEST_F(CalcDisplay, OneHighlightedRegionHasNumberedCornersTwoHaveNone) {
  for (int32_t picks : {1, 2}) {
    SCOPED_TRACE(picks);
    clear_figure();
    CLAYREIN.picked_bar_count = picks;
    CEDITSTACK.picked_first[0] = 1;
    CEDITSTACK.picked_first[1] = 3;
    SHOW_SELECTREGION();
    EXPECT_EQ(CNETDATA.computed_region_word, picks) << "left at the pick count";
    const auto circles = on(CLAYREIN.highlight_layer, EntityKind::Circle);
    EXPECT_EQ(circles.size(), picks == 1 ? 4u : 0u);
    EXPECT_EQ(texts(CLAYREIN.highlight_layer).size(), picks == 1 ? 6u : 4u);  // corner numbers and bar texts
    for (const qmp::Entity* e : on(CLAYREIN.computed_layer, EntityKind::Line)) {
      EXPECT_EQ(e->pen.colour, 0);
      EXPECT_EQ(e->pen.line_type, 3);
      EXPECT_EQ(e->pen.width, 3);
    }
  }
}

TEST_F(CalcDisplay, NoTitleWithoutRegionsOrWithRegionsHidden) {
  for (bool hidden : {false, true}) {
    clear_figure();
    if (hidden) CLAYREIN.regions_shown = 0;
    else CCALCREIN.region_count = 0;
    SHOW_CALCREINDATA();
    for (const qmp::Entity* e : on(CLAYREIN.computed_layer, EntityKind::Text))
      EXPECT_NE(e->pen.colour, kCalcHighlightColour) << e->text;
    EXPECT_FALSE(on(CLAYREIN.computed_layer, EntityKind::Text).empty()) << "the other items are drawn";
  }
}

TEST_F(CalcDisplay, TheDisplayCommandRedrawsWithNumberedCornersAndKeepsTheSwitches) {
  answers({"dialog ok faces=1 supports=0"});
  SET_CALC_REGIONREINSTATUS();
  EXPECT_EQ(CLAYREIN.region_direction, 1);
  EXPECT_EQ(CLAYREIN.supports_shown, 0);
  EXPECT_EQ(CNETDATA.computed_region_word, 0);
  // Regions 1 and 3 shown: 4 numbered corners each.
  EXPECT_EQ(on(CLAYREIN.highlight_layer, EntityKind::Circle).size(), 8u);
  for (const qmp::Entity* e : on(CLAYREIN.computed_layer, EntityKind::Line))
    EXPECT_NE(e->pen.colour, kCalcSupportColour);
  answers({"dialog cancel regions=0"});
  SET_CALC_REGIONREINSTATUS();
  EXPECT_EQ(CLAYREIN.regions_shown, 1) << "changed only on OK";
}

}  // namespace
