// One laid bar on the working drawing, on the entities the stand-in host records: the three lines of a
// layout, its schedule row and mark, the drawn bar with its end marks, the content label and its
// texts, dropped and fully deducted bars. Expected values are worked by hand from the net of
// working_net.h.
#include "drawings/working_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/reintable_block.h"
#include "drawings/plan_figure.h"
#include "fixtures/test_paths.h"
#include "platform/host/host_utility.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

class WorkingBar : public qmtest::WorkingNet {
 protected:
  static float line_y(const REIN_RECORD& r, int which) { return r.site_points[3 + which]; }
  static float line_x(const REIN_RECORD& r, int which) { return r.site_points[which]; }
  static float end_x(const REIN_RECORD& r, int which) { return r.site_points[6 + which]; }
  static float end_y(const REIN_RECORD& r, int which) { return r.site_points[9 + which]; }

  // Lays the working record in SLOT, forms it and draws it with STATE (the label data not set yet).
  static void lay_and_draw(int32_t slot, int32_t state = 2) {
    form(slot);
    const int32_t set = CREINSITE.working.second_site_flag;
    DRAW_WORKING_SINGLEREINSITE(slot, set, state);
  }

  // The content text, told from the mark's text by its grade symbol.
  static std::vector<Entity> content_texts() {
    std::vector<Entity> out;
    for (const Entity& e : of(EntityKind::Text))
      for (char c : e.text)
        if (static_cast<unsigned char>(c) >= 130) {
          out.push_back(e);
          break;
        }
    return out;
  }
};

TEST_F(WorkingBar, StoredLinesPlaceTheRepresentativeNearTheLastBarAcrossAndNearTheFirstUpright) {
  // Lines 1 and 3 1000 apart; horizontal bars (angle 0) take 0.9 of the way, upright ones (9000) 0.1.
  // Radiating lines (first at 0 degrees, last at 90, from the origin) turn the representative 0.9 of
  // the way round, keeping the first line's start and length.
  struct Case {
    int32_t angle;
    int8_t radial;
    float first[4], last[4], rep[4];
  } cases[] = {
      {0, 0, {0, 0, 5000, 0}, {0, 1000, 5000, 1000}, {0, 900, 5000, 900}},
      {9000, 0, {0, 0, 0, 5000}, {1000, 0, 1000, 5000}, {100, 0, 100, 5000}},
      {0, 1, {0, 0, 5000, 0}, {0, 0, 0, 5000}, {0, 0, 5000 * 0.156434f, 5000 * 0.987688f}},
  };
  for (const auto& c : cases) {
    REIN_RECORD& w = between(21, 3);
    w.placement = 2;
    w.angle = c.angle;
    w.moved_flag = c.radial;
    float* sp = w.site_points;
    site_start_x(sp, kSiteFirst) = c.first[0];
    site_start_y(sp, kSiteFirst) = c.first[1];
    site_end_x(sp, kSiteFirst) = c.first[2];
    site_end_y(sp, kSiteFirst) = c.first[3];
    site_start_x(sp, kSiteLast) = c.last[0];
    site_start_y(sp, kSiteLast) = c.last[1];
    site_end_x(sp, kSiteLast) = c.last[2];
    site_end_y(sp, kSiteLast) = c.last[3];
    FORM_SINGLE_REINDATA();
    EXPECT_EQ(w.site_formed, 1);
    EXPECT_NEAR(line_x(w, kSiteDrawing), c.rep[0], 0.05) << c.angle << " radial " << int(c.radial);
    EXPECT_NEAR(line_y(w, kSiteDrawing), c.rep[1], 0.05);
    EXPECT_NEAR(end_x(w, kSiteDrawing), c.rep[2], 0.5);
    EXPECT_NEAR(end_y(w, kSiteDrawing), c.rep[3], 0.5);
    EXPECT_EQ(w.drawing_words[kSiteFirst], 5000);
    // Once placed, the representative stays where it is (a moved one sticks).
    site_start_x(sp, kSiteDrawing) = 77.0f;
    FORM_SINGLE_REINDATA();
    EXPECT_EQ(line_x(w, kSiteDrawing), 77.0f);
  }
}

TEST_F(WorkingBar, ALayoutBetweenLinesPutsItsRepresentativeSevenTenthsAcrossAndHalfASpacingOn) {
  // From node 1 at d = 1000 across (north), bars east from x = 0 to x = 6000:
  //   top, 5 bars at 200: first 1000, representative 1000 + 4 x 200 x 0.7 + 100 = 1660, last 1800;
  //   the same with 2 bars: 1000 + 140 + 25 = 1165; a bottom layout of 5: 1000 + 560 - 100 = 1460;
  //   a single bar: 1000.
  struct Case {
    int8_t code;
    int16_t n;
    float first, rep, last;
  } cases[] = {
      {1, 5, 1000, 1660, 1800}, {1, 2, 1000, 1165, 1200}, {2, 5, 1000, 1460, 1800}, {1, 1, 1000, 1000, 1000},
  };
  for (const auto& c : cases) {
    REIN_RECORD& w = between(c.code, c.n);
    FORM_SINGLE_REINDATA();
    EXPECT_NEAR(line_y(w, kSiteFirst), c.first, 0.05) << int(c.code) << " x " << c.n;
    EXPECT_NEAR(line_y(w, kSiteDrawing), c.rep, 0.05) << int(c.code) << " x " << c.n;
    EXPECT_NEAR(line_y(w, kSiteLast), c.last, 0.05) << int(c.code) << " x " << c.n;
    EXPECT_NEAR(line_x(w, kSiteDrawing), 0.0, 0.05) << "through bars end on their net lines";
    EXPECT_NEAR(end_x(w, kSiteDrawing), 6000.0, 0.05);
    EXPECT_EQ(w.drawing_words[kSiteFirst], 6000);
    EXPECT_EQ(w.drawing_words[kSiteDrawing], 6000);
    EXPECT_NEAR(w.drawing_label_points[0], 4200.0, 0.05) << "the anchor 0.7 along the representative";
    EXPECT_NEAR(w.drawing_label_points[1], c.rep, 0.05);
    EXPECT_EQ(w.drawing_ref_node, 1);
    EXPECT_EQ(w.drawing_offset, 1000);
    EXPECT_EQ(w.drawing_spacing, 200);
    EXPECT_EQ(w.label_angle, 0);
  }
}

TEST_F(WorkingBar, ADistanceNotGivenCountsFromTheFarNodeAndANegativeSpacingFromTheNearerBar) {
  // The bars lie 1000 to 1800 north of node 1 in every case. A negative distance makes node 2
  // (0, 6000) the node used, at 4200 from the last bar (5000 from the first); a negative spacing is
  // normalised and moves the distance used by -200 x 4.
  struct Case {
    int32_t offset;
    int16_t spacing;
    int16_t node;
    int16_t used;
  } cases[] = {
      {1000, 200, 1, 1000},
      {-1000, 200, 2, 4200},   // the nearer bar line
      {1000, -200, 1, 200},    // 1000 - 800
      {-1000, -200, 2, 4200},  // the farther line, 5000, less 800
  };
  for (const auto& c : cases) {
    REIN_RECORD& w = between(1, 5, c.offset);
    w.spacing = c.spacing;
    FORM_SINGLE_REINDATA();
    EXPECT_EQ(w.drawing_ref_node, c.node) << c.offset << " " << c.spacing;
    EXPECT_EQ(w.drawing_offset, c.used) << c.offset << " " << c.spacing;
    EXPECT_EQ(w.drawing_spacing, 200);
    EXPECT_NEAR(line_y(w, kSiteFirst), 1000.0, 0.05);
    EXPECT_NEAR(line_y(w, kSiteLast), 1800.0, 0.05);
  }
}

TEST_F(WorkingBar, ASupportLayoutOnAnArcRunsAlongTheRadiusAndReachesPastTheLine) {
  // Three bars at 300 along the arc of radius 3000 from node 5 (angle 0), the first at 500: theta =
  // 1/6 rad (9.549 degrees); the bottom layer's representative 0.3 of the width on, at theta + 0.06;
  // the last at theta + 0.2. Each runs radially from 600 inside the arc to 900 outside it. The display
  // angle is the radius at the first bar: INT(954.93 + 0.01) = 954.
  REIN_RECORD& w = on_arc(3);
  FORM_SINGLE_REINDATA();
  EXPECT_EQ(w.label_angle, 954);
  EXPECT_EQ(w.drawing_offset, 500);
  const double theta[3] = {1.0 / 6.0, 1.0 / 6.0 + 0.06, 1.0 / 6.0 + 0.2};
  for (int k = 0; k < 3; ++k) {
    const double a = theta[k] + (955 * 0.01 * 3.14159265358979 / 180.0 - 1.0 / 6.0);
    const double px = 3000 * std::cos(theta[k]), py = 3000 * std::sin(theta[k]);
    EXPECT_NEAR(line_x(w, k), px - 600 * std::cos(a), 0.5) << "bar " << k;
    EXPECT_NEAR(line_y(w, k), py - 600 * std::sin(a), 0.5) << "bar " << k;
    EXPECT_NEAR(end_x(w, k), px + 900 * std::cos(a), 0.5) << "bar " << k;
    EXPECT_NEAR(end_y(w, k), py + 900 * std::sin(a), 0.5) << "bar " << k;
  }
  // The anchor 0.3 along the representative: 2400 + 0.3 x 1500 from the centre.
  EXPECT_NEAR(std::hypot(w.drawing_label_points[0], w.drawing_label_points[1]), 2850.0, 0.5);
}

TEST_F(WorkingBar, ABarWhoseFarLineIsMissedKeepsItsLines) {
  // A support layout on the arc whose bars lie beyond its end (100 degrees round): no crossing, so
  // the lines stay as they were and nothing is placed.
  REIN_RECORD& w = on_arc(3, 5200);
  site_start_x(w.site_points, kSiteFirst) = 11.0f;
  FORM_SINGLE_REINDATA();
  EXPECT_EQ(site_start_x(w.site_points, kSiteFirst), 11.0f);
  EXPECT_EQ(w.site_formed, 0);
}

TEST_F(WorkingBar, TheRowIsMergedAndTheMarkAndLabelDefaultsGoIntoBothRecords) {
  between(1, 5);
  lay_and_draw(3, 0);
  EXPECT_EQ(CREINTABLE.row_count, 1);
  const REINTABLE_ROW& row = CREINTABLE.row(1);
  EXPECT_EQ(row.bar_count, 5);
  EXPECT_EQ(row.diameter, 16);
  EXPECT_EQ(row.spacing, 200);
  EXPECT_EQ(row.shape, 17) << "straight ends of grade 2";
  EXPECT_EQ(row.code, 1);
  for (const REIN_RECORD* r : {&CREINSITE.working, &CREINSITE.bar(3)}) {
    EXPECT_FLOAT_EQ(r->drawing_number, 1.0f);
    EXPECT_EQ(r->second_site_flag, 1);
    EXPECT_EQ(r->content_label_style, 1) << "the first bar of its row";
    EXPECT_EQ(r->size_label_switch, 1);
    EXPECT_FLOAT_EQ(r->label_position, 0.5f);
  }
  EXPECT_TRUE(drawn().empty()) << "state 0 draws nothing";
  // The second bar of the same kind joins the row: mark only, style 4, no size labels.
  between(1, 5, 3000);
  lay_and_draw(4, 0);
  EXPECT_EQ(CREINTABLE.row_count, 1);
  EXPECT_EQ(CREINSITE.bar(4).content_label_style, 4);
  EXPECT_EQ(CREINSITE.bar(4).size_label_switch, 0);
  // Label data already set are kept.
  CREINSITE.working = CREINSITE.bar(4);
  CREINSITE.working.content_label_style = 2;
  DRAW_WORKING_SINGLEREINSITE(4, 1, 0);
  EXPECT_EQ(CREINSITE.working.content_label_style, 2);
}

TEST_F(WorkingBar, ANegativeLengthWithoutStepDropsTheBarAndAllDeductedBarsDrawNothing) {
  REIN_RECORD& w = between(1, 5);
  w.start_end[1] = w.far_end[1] = -5000;  // 6000 - 10000 < 0
  lay_and_draw(2);
  EXPECT_EQ(CREINSITE.bar(2).in_use, 0);
  EXPECT_EQ(CREINSITE.working.in_use, 0);
  EXPECT_EQ(CREINTABLE.row_count, 0);
  EXPECT_TRUE(drawn().empty());

  REIN_RECORD& all = between(1, 2);
  all.left_out_count = 2;
  all.left_out[0] = 1;
  all.left_out[1] = 2;
  lay_and_draw(5);
  EXPECT_EQ(CREINSITE.bar(5).in_use, 1);
  EXPECT_FLOAT_EQ(CREINSITE.bar(5).drawing_number, 0.0f) << "no mark";
  EXPECT_TRUE(drawn().empty());
}

TEST_F(WorkingBar, TheBarIsDrawnOnItsLayerWithItsTagAndThePenIsRestored) {
  CFG_PEN(7, 1, 1, 9, 55);
  between(1, 5);
  lay_and_draw(3);
  const std::vector<Entity> bars = of(EntityKind::Polyline);
  ASSERT_EQ(bars.size(), 1u);
  const Entity& b = bars[0];
  // The representative at y = 1660 with its ends of 300 beyond the net lines.
  ASSERT_EQ(b.x.size(), 2u);
  EXPECT_NEAR(b.x[0], -300.0, 0.05);
  EXPECT_NEAR(b.x[1], 6300.0, 0.05);
  EXPECT_NEAR(b.y[0], 1660.0, 0.05);
  EXPECT_EQ(b.pen.layer, 20000) << "top X bars";
  EXPECT_EQ(b.pen.width, CLAYREIN.bar_width);
  EXPECT_EQ(b.pen.colour, qmtest::kBarColour);
  for (const Entity& e : drawn()) {
    EXPECT_EQ(e.pen.tag, 100030) << "every entity of slot 3";
    if (e.kind == EntityKind::Text || e.kind == EntityKind::Circle) {
      EXPECT_EQ(e.pen.layer, 20001) << "top X labels";
    }
  }
  const qmp::Pen& pen = qmp::headless_graphics().pen();
  EXPECT_EQ(pen.layer, 7);
  EXPECT_EQ(pen.tag, 55);
  EXPECT_EQ(qmp::headless_graphics().layer_name(20000), "BARS1");
  EXPECT_EQ(qmp::headless_graphics().layer_name(20001), "BARS2");

  // Hidden from the drawing: the same bar on the hidden-bar layer, label and all.
  qmp::headless_graphics().reset();
  CREINSITE.working = CREINSITE.bar(3);
  CREINSITE.working.drawn = 0;
  DRAW_WORKING_SINGLEREINSITE(3, 1, 2);
  ASSERT_FALSE(drawn().empty());
  for (const Entity& e : drawn()) EXPECT_EQ(e.pen.layer, CLAYREIN.hidden_layer);
}

TEST_F(WorkingBar, OnDrawingKind2005TheBarAndItsLabelAreStoredAtPaperSize) {
  // The stand-in's drawing kind 2005 maps the plan onto the sheet at 1/S: the bar in plan millimetres
  // and its label in paper millimetres times S go through the same transform, so what is stored is
  // the sheet, 1 unit a paper millimetre (the 6600 mm representative 66 long, the text 3.5 high).
  qmtest::ScratchDir project;
  qmtest::CurrentDir in_project(project.path());
  std::ofstream(project / qmp::kHostSettingsFile) << "kind 2005\n";
  SOLVE_VERSION0508();
  REIN_RECORD& w = between(1, 5);
  w.content_label_style = 1;
  w.second_site_flag = 1;
  lay_and_draw(1);
  const std::vector<Entity> bars = of(EntityKind::Polyline);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(bars[0].x[0], -3.0, 0.001);
  EXPECT_NEAR(bars[0].x[1], 63.0, 0.001);
  EXPECT_NEAR(bars[0].y[0], 16.6, 0.001);
  const std::vector<Entity> texts = content_texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0].size[1], 3.5, 0.001);
  EXPECT_NEAR(texts[0].y[0], 16.6 + 3.4, 0.001) << "E = 3 x 100 + 40 plan mm, 3.4 on the sheet";
}

TEST_F(WorkingBar, ContentTextsByCountStyleAndDeduction) {
  // The grade symbol is the byte 129 + grade; numbers have no blanks.
  struct Case {
    int16_t n, spacing, deducted;
    int8_t grade, style;
    std::string text;  // empty: no content text
    bool circle;
  } cases[] = {
      {1, 200, 0, 2, 1, "\x83" "16", true},
      {12, 150, 1, 2, 2, "11\x83" "16@150", true},
      {12, 150, 1, 2, 1, "\x83" "16@150", true},
      {12, 150, 0, 3, 3, "\x84" "16@150", false},
      {12, 150, 0, 2, 4, "", true},
      {12, 150, 0, 2, 0, "", false},
  };
  for (const auto& c : cases) {
    qmp::headless_graphics().reset();
    REIN_RECORD& w = between(1, c.n);
    w.spacing = c.spacing;
    w.grade = c.grade;
    w.left_out_count = c.deducted;
    w.left_out[0] = 3;
    w.content_label_style = c.style;
    w.second_site_flag = 1;
    form(1);
    DRAW_WORKING_SINGLEREINSITE(1, 1, 2);
    const std::vector<Entity> texts = content_texts();
    if (c.text.empty()) {
      EXPECT_TRUE(texts.empty()) << "style " << int(c.style);
    } else {
      ASSERT_EQ(texts.size(), 1u) << c.text;
      EXPECT_EQ(texts[0].text, c.text);
      EXPECT_NEAR(texts[0].size[0], 250.0, 0.01) << "the style's first value times the scale";
      EXPECT_NEAR(texts[0].size[1], 350.0, 0.01);
    }
    EXPECT_EQ(of(EntityKind::Circle).size(), c.circle ? 1u : 0u) << "style " << int(c.style);
  }
}

TEST_F(WorkingBar, TheLabelSitsBesideTheBarOnTheSideItsFlagSays) {
  // Bars east at y = 1660 (5 top bars): M = (3000, 1660), E = 3 x 100 + 40 = 340 to the left of the
  // reading direction (north); the text "16@200" of 6 characters after the symbol (7 in all) is
  // centred at C, the circle D = 7 / 2 x 250 + 1.2 x 300 = 1235 back along the bar from C.
  for (int8_t side : {0, 1}) {
    qmp::headless_graphics().reset();
    REIN_RECORD& w = between(1, 5);
    w.bottom_through = side;
    w.content_label_style = 1;
    w.second_site_flag = 1;
    lay_and_draw(1);
    const std::vector<Entity> texts = content_texts();
    ASSERT_EQ(texts.size(), 1u);
    const double cy = side == 0 ? 1660 + 340 : 1660 - 340;
    EXPECT_NEAR(texts[0].x[0], 3000.0, 0.05);
    EXPECT_NEAR(texts[0].y[0], cy, 0.05) << "side " << int(side);
    EXPECT_EQ(texts[0].halign, 2);
    EXPECT_EQ(texts[0].valign, 2);
    const std::vector<Entity> circles = of(EntityKind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].x[0], 3000.0 - 1235.0, 0.05);
    EXPECT_NEAR(circles[0].y[0], cy, 0.05);
    EXPECT_NEAR(circles[0].size[0], 300.0, 0.01);
  }
}

TEST_F(WorkingBar, TextOnABarRunningLeftIsTurnedToReadFromTheLeftAboutTheSamePoint) {
  // The same line drawn from east to west (at 200 degrees) and from west to east (20 degrees): both
  // texts at 20 degrees; halfway along the line, on the side of 110 degrees... and the west-running one
  // on the side of its own left, 290: E is taken square to the reading direction.
  const double a = 20.0 * 3.14159265358979 / 180.0;
  const float x0 = 1000, y0 = 1000, x1 = x0 + 4000 * static_cast<float>(std::cos(a)),
              y1 = y0 + 4000 * static_cast<float>(std::sin(a));
  double at[2][3];
  for (int k = 0; k < 2; ++k) {
    qmp::headless_graphics().reset();
    REIN_RECORD& w = between(21, 3);
    w.placement = 2;
    w.site_formed = 1;
    w.second_site_flag = 1;
    w.content_label_style = 1;
    w.angle = k == 0 ? 2000 : 20000;
    float* sp = w.site_points;
    for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
      site_start_x(sp, which) = k == 0 ? x0 : x1;
      site_start_y(sp, which) = k == 0 ? y0 : y1;
      site_end_x(sp, which) = k == 0 ? x1 : x0;
      site_end_y(sp, which) = k == 0 ? y1 : y0;
    }
    form(1);
    DRAW_WORKING_SINGLEREINSITE(1, 1, 2);
    const std::vector<Entity> texts = content_texts();
    ASSERT_EQ(texts.size(), 1u);
    at[k][0] = texts[0].x[0];
    at[k][1] = texts[0].y[0];
    at[k][2] = texts[0].size[2];
  }
  EXPECT_NEAR(at[0][2], 20.0, 0.01);
  EXPECT_NEAR(at[1][2], 20.0, 0.01) << "200 degrees reads at 20";
  EXPECT_NEAR(at[0][0], at[1][0], 0.05) << "about the same point";
  EXPECT_NEAR(at[0][1], at[1][1], 0.05);
}

TEST_F(WorkingBar, ANoteIsWrittenUnderTheLabelOfABarPlacedByPoints) {
  REIN_RECORD& w = between(21, 3);
  w.placement = 2;
  w.site_formed = 1;
  w.second_site_flag = 1;
  float* sp = w.site_points;
  for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
    site_start_x(sp, which) = 0;
    site_start_y(sp, which) = 1000;
    site_end_x(sp, which) = 4000;
    site_end_y(sp, which) = 1000;
  }
  w.content_label_style = 1;
  std::memcpy(w.remark, "CORNER    ", 10);
  form(1);
  DRAW_WORKING_SINGLEREINSITE(1, 1, 2);
  bool found = false;
  for (const Entity& e : of(EntityKind::Text)) {
    if (e.text != "CORNER") continue;
    found = true;
    // Below the content text at C = (2000, 1340) by 1.5 x 100 + 350.
    EXPECT_NEAR(e.x[0], 2000.0, 0.05);
    EXPECT_NEAR(e.y[0], 1340.0 - 500.0, 0.05);
  }
  EXPECT_TRUE(found);
}

TEST_F(WorkingBar, EndMarksFollowTheLayerTheSegmentsAndTheDirection) {
  // A mark belongs to the end whose polyline point it is drawn at; on straight ends its side is told
  // by where a hook's centre (grade 1) or a stroke's far end (other grades) lies: above (+1) or below
  // (-1) the bar. 2 marks a mark at a bent end, whose side the leg decides; 0 no mark.
  struct Case {
    int8_t code, grade;
    int32_t angle;
    int16_t segments;
    int32_t second, second_far;  // F of the two ends: the second segment's angle
    int start, far;
  } cases[] = {
      // Grade-1 bottom bar, straight ends: SIDE -1 at the start and +1 at the far end at 0 degrees,
      // the opposite at 180; as the bar runs the other way, both stay on the upper side.
      {2, 1, 0, 1, 0, 0, 1, 1},
      {2, 1, 18000, 1, 0, 0, 1, 1},
      {2, 2, 0, 1, 0, 0, 1, 1},
      // Top, two segments: the start end only when its F is below 0, the far end only above 0; a top
      // bar whose F are the other way round gets no marks. (An end whose F is 0 is no bent end: the
      // shape rules make it straight before it is drawn.)
      {1, 1, 0, 2, -9000, -9000, 2, 0},
      {1, 1, 0, 2, 9000, 9000, 0, 2},
      {1, 2, 0, 2, 9000, -9000, 0, 0},
      // Top, straight ends: +1 at the start and -1 at the far end, both below the bar.
      {1, 1, 0, 1, 0, 0, -1, -1},
      {1, 3, 18000, 1, 0, 0, -1, -1},
  };
  for (const auto& c : cases) {
    qmp::headless_graphics().reset();
    REIN_RECORD& w = between(c.code, 1);
    w.grade = c.grade;
    w.second_site_flag = 1;
    w.content_label_style = 0;
    w.angle = c.angle;
    if (c.angle == 18000) {
      w.first_line = 2;
      w.second_line = 1;
      w.ref_node = 4;  // (6000, 6000): across at 270 degrees is -y
      w.offset = 5000;
    }
    for (int16_t* e : {w.start_end, w.far_end}) {
      e[0] = c.segments;
      e[1] = 300;
      e[2] = c.segments == 2 ? 200 : 0;
    }
    w.start_angles[1] = c.second;
    w.far_angles[1] = c.second_far;
    form(1);
    DRAW_WORKING_SINGLEREINSITE(1, 1, 2);
    const std::vector<Entity> bars = of(EntityKind::Polyline);
    ASSERT_EQ(bars.size(), 1u);
    const Entity& b = bars[0];
    const double bar_y = 1000.0;
    const EntityKind kind = c.grade == 1 ? EntityKind::Arc : EntityKind::Line;
    int start = 0, far = 0;
    for (const Entity& m : of(kind)) {
      // The stroke starts at the end; the hook's centre lies half its size beside it.
      const double mx = m.x[0], my = m.y[0];
      const bool at_start = std::hypot(mx - b.x.front(), my - b.y.front()) < 60.0;
      const bool at_far = std::hypot(mx - b.x.back(), my - b.y.back()) < 60.0;
      ASSERT_TRUE(at_start != at_far) << "a mark at one end";
      const double y = kind == EntityKind::Arc ? m.y[0] : m.y[1];
      const int side = c.segments == 2 ? 2 : y > bar_y + 0.01 ? 1 : y < bar_y - 0.01 ? -1 : 0;
      (at_start ? start : far) = side;
    }
    EXPECT_EQ(start, c.start) << int(c.code) << "/" << int(c.grade) << " at " << c.angle << " F " << c.second;
    EXPECT_EQ(far, c.far) << int(c.code) << "/" << int(c.grade) << " at " << c.angle << " F " << c.second;
  }
}

}  // namespace
