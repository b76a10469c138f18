// Drawing bars on a bar page, checked on the entities the stand-in host records: the representative
// bar, all bars and the left-out ones, the label, mirrored ends, end marks, erasing, the display
// filters, retracted groups, rows placed by points, and the rows that drawing frees or changes.
// Expected coordinates are worked by hand from the fixture's net.
#include "bars/bar_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/bar_layers.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

constexpr int32_t kBarColour = 3, kLabelColour = 5;

// Lines 1 (x = 0) and 2 (x = 6000) from y = 0 to 6000 bound bars running east; lines 3 (y = 0) and
// 4 (y = 6000) bound bars running north or south. One slab block covers the square.
class BarDrawing : public qmtest::FreshBlocks {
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
    net_.block(1, 1, 400.0f, 0.0f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
    qmtest::set_test_bar_layers(100.0f, kBarColour, kLabelColour);
    CREINPARA.text_sizes[kTextBarLabel] = {2.5f, 3.5f};
    CREINPARA.bar_circle_radius = 4.0f;
  }

  // A row of N bars of code CODE between lines 1 and 2 from node 1, the first at OFFSET.
  static REIN_RECORD& row(int8_t code, int16_t n, int32_t offset = 1000) {
    REIN_RECORD& w = CREINSITE.working;
    w = REIN_RECORD{};
    w.in_use = 1;
    w.code = code;
    w.placement = 1;
    w.grade = 2;
    w.diameter = 16;
    w.spacing = 200;
    w.bar_count = n;
    w.first_line = 1;
    w.second_line = 2;
    w.ref_node = 1;
    w.offset = offset;
    w.display_mode = 1;
    w.shown = 1;
    w.start_end[0] = w.far_end[0] = 1;
    w.start_end[1] = w.far_end[1] = 300;
    return w;
  }

  static void draw(int32_t mode = 1) { DRAW_SINGLESLABREIN(mode); }

  static std::vector<Entity> of(EntityKind kind) {
    std::vector<Entity> out;
    for (const Entity& e : qmp::headless_graphics().current_figure().entities)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  static void clear() {
    qmp::headless_graphics().reset();
  }

  qmtest::StepNet net_;
};

TEST_F(BarDrawing, TheRepresentativeBarIsStaggeredBetweenTopAndBottom) {
  // Ten bars from offset 1000 at 200: bar k lies 1000 + 200 k across. Index 6 for the top at 0
  // degrees, 4 for the bottom; at 270 degrees (bars running south from line 4 to line 3, across
  // towards +x) the two swap. The representative choice 1 takes the first bar.
  struct Case {
    int8_t code;
    int32_t angle, choice;
    float across;
  } cases[] = {
      {1, 0, 2, 2200.0f}, {2, 0, 2, 1800.0f}, {1, 27000, 2, 1800.0f},
      {2, 27000, 2, 2200.0f}, {12, 0, 2, 2000.0f}, {1, 0, 1, 1000.0f},
  };
  for (const auto& c : cases) {
    clear();
    CLAYREIN.representative_choice = c.choice;
    REIN_RECORD& w = row(c.code, 10);
    if (c.angle == 27000) {
      w.angle = 27000;
      w.first_line = 4;
      w.second_line = 3;
      w.ref_node = 2;  // (0, 6000): across is +x
    }
    if (c.code == 12) w.second_line = w.first_line;
    draw();
    std::vector<Entity> bars = of(EntityKind::Polyline);
    ASSERT_EQ(bars.size(), 1u) << "display mode 1 draws the representative alone";
    const Entity& b = bars[0];
    const double across = c.angle == 27000 ? b.x[0] : b.y[0];
    EXPECT_NEAR(across, c.across, 0.05) << "code " << int(c.code) << " at " << c.angle;
    EXPECT_EQ(b.pen.width, CLAYREIN.bar_width);
    EXPECT_EQ(b.pen.colour, kBarColour);
  }
}

TEST_F(BarDrawing, AllBarsAreDrawnThinExceptTheRepresentativeAndLeftOutOnesAreSkipped) {
  REIN_RECORD& w = row(1, 10);
  w.display_mode = 2;
  w.left_out_count = 2;
  w.left_out[0] = 3;
  w.left_out[1] = 8;
  draw();
  std::vector<Entity> bars = of(EntityKind::Polyline);
  ASSERT_EQ(bars.size(), 8u);
  int32_t strong = 0;
  for (const Entity& b : bars) {
    const int32_t k = static_cast<int32_t>(std::lround((b.y[0] - 1000.0) / 200.0));
    EXPECT_NE(k, 2) << "position 3 is left out";
    EXPECT_NE(k, 7) << "position 8 is left out";
    if (k == 6) {
      ++strong;
      EXPECT_EQ(b.pen.width, 2);
      EXPECT_EQ(b.pen.colour, kBarColour);
    } else {
      EXPECT_EQ(b.pen.width, 1);
      EXPECT_EQ(b.pen.colour, 8);
    }
    EXPECT_EQ(b.pen.layer, CLAYREIN.bar_layers[0]) << "the top X page layer";
  }
  EXPECT_EQ(strong, 1);
  // On a bar page the bars and their label share the page layer, which takes the two records' names in
  // turn: the label's last.
  EXPECT_EQ(qmp::headless_graphics().layers().at(CLAYREIN.bar_layers[0]).name, "BARS2");
}

TEST_F(BarDrawing, TheLabelCountsTheBarsLaidAndWritesTheGradeSymbol) {
  struct Case {
    int16_t n, left_out;
    int8_t grade;
    std::string text;
  } cases[] = {
      {12, 2, 2, "10\x83" "16@200"},
      {12, 0, 3, "12\x84" "16@200"},
      {1, 0, 1, "\x82" "16"},
  };
  for (const auto& c : cases) {
    clear();
    REIN_RECORD& w = row(1, c.n);
    w.grade = c.grade;
    w.left_out_count = c.left_out;
    for (int16_t k = 0; k < c.left_out; ++k) w.left_out[k] = static_cast<int16_t>(k + 1);
    draw();
    std::vector<Entity> texts = of(EntityKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].pen.colour, kLabelColour);
    EXPECT_EQ(texts[0].halign, 2);
    EXPECT_NEAR(texts[0].x[0], 3000.0, 0.05) << "the middle of the representative bar";
    EXPECT_NEAR(texts[0].size[0], 350.0, 0.01) << "the text height times the drawing scale";
  }
}

TEST_F(BarDrawing, EndsKeepTheirSideOnTheDrawingWhenTheBarRunsWest) {
  // A start end bent by +90 degrees: at 0 degrees its bend turns from the base direction 180 to 270,
  // down the drawing; a bar at 180 degrees has its shapes mirrored, so its bend goes down as well.
  for (int32_t angle : {0, 18000}) {
    clear();
    REIN_RECORD& w = row(2, 1);
    w.start_end[0] = 2;
    w.start_end[2] = 200;
    w.start_angles[1] = 9000;
    if (angle == 18000) {
      w.angle = 18000;
      w.first_line = 2;
      w.second_line = 1;
      w.ref_node = 4;  // (6000, 6000): across at 270 degrees is -y
      w.offset = 5000;
    }
    draw();
    std::vector<Entity> bars = of(EntityKind::Polyline);
    ASSERT_EQ(bars.size(), 1u);
    const Entity& b = bars[0];
    ASSERT_EQ(b.x.size(), 3u);
    EXPECT_NEAR(b.y[1], 1000.0, 0.05) << angle;
    EXPECT_NEAR(b.y[0], 800.0, 0.05) << "the bend goes down at " << angle;
    EXPECT_NEAR(b.x[0], angle == 0 ? -300.0 : 6300.0, 0.05);
  }
}

TEST_F(BarDrawing, EndMarksFollowTheGradeAndTheLayer) {
  // Straight ends: the bottom layer's marks point up into the slab, the top layer's down. Grade 1
  // draws a half-circle hook of radius scale / 2, the others a stroke of the drawing scale.
  struct Case {
    int8_t code, grade;
    EntityKind mark;
    double up;  // +1 the marks point up, -1 down
  } cases[] = {
      {2, 2, EntityKind::Line, 1}, {2, 1, EntityKind::Arc, 1}, {1, 3, EntityKind::Line, -1},
      {1, 1, EntityKind::Arc, -1}, {3, 4, EntityKind::Line, 1},
  };
  for (const auto& c : cases) {
    clear();
    REIN_RECORD& w = row(c.code, 1);
    w.grade = c.grade;
    draw();
    const std::vector<Entity> marks = of(c.mark);
    ASSERT_EQ(marks.size(), 2u) << int(c.code) << "/" << int(c.grade);
    if (c.mark == EntityKind::Line) {
      // Strokes from the ends (-300, 1000) and (6300, 1000) at 135 degrees to the bar, inwards.
      for (const Entity& m : marks) {
        EXPECT_NEAR(m.y[1] - m.y[0], c.up * 100.0 * std::sqrt(0.5), 0.05);
        EXPECT_NEAR(std::fabs(m.x[1] - m.x[0]), 100.0 * std::sqrt(0.5), 0.05);
        EXPECT_LT((m.x[1] - m.x[0]) * (m.x[0] - 3000.0), 0.0) << "the stroke turns back along the bar";
      }
    } else {
      for (const Entity& m : marks) {
        EXPECT_NEAR(m.size[0], 50.0, 0.01);
        EXPECT_NEAR(m.y[0], 1000.0 + c.up * 50.0, 0.05) << "the hook's centre beside the end";
      }
    }
  }
}

TEST_F(BarDrawing, ColourSwitchOffAndEraseModeDrawInColourZero) {
  row(1, 5);
  draw();
  ASSERT_EQ(of(EntityKind::Polyline).size(), 1u);
  ASSERT_EQ(of(EntityKind::Text).size(), 1u);
  CLAYREIN.colour_switch = 0;
  row(1, 5);
  draw();
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.empty()) << "drawn again in colour 0";
  CLAYREIN.colour_switch = 1;
  REIN_RECORD& w = row(1, 5);
  w.display_mode = 2;
  draw();
  EXPECT_EQ(of(EntityKind::Polyline).size(), 5u);
  row(1, 5).display_mode = 2;
  draw(3);
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.empty()) << "mode 3 erases the thin bars too";
}

TEST_F(BarDrawing, TheKindAndDirectionFiltersLeaveRowsOut) {
  struct Case {
    int32_t kind, direction;
    int8_t code;
    bool across_y;  // the row runs north (a Y bar)
    bool drawn;
  } cases[] = {
      {0, 0, 1, false, true},   {1, 0, 1, false, true},   {2, 0, 1, false, false}, {2, 0, 11, false, true},
      {1, 0, 11, false, false}, {3, 0, 21, false, true},  {3, 0, 11, false, false}, {0, 1, 1, false, true},
      {0, 2, 1, false, false},  {0, 2, 1, true, true},    {0, 1, 1, true, false},
  };
  for (const auto& c : cases) {
    clear();
    CLAYREIN.kind_filter = c.kind;
    CLAYREIN.direction_filter = c.direction;
    REIN_RECORD& w = row(c.code, 3);
    if (c.code >= 20) {
      w.placement = 2;
      w.site_points[0] = 0.0f;
      w.site_points[3] = 1000.0f;
      w.site_points[6] = 4000.0f;
      w.site_points[9] = 1000.0f;
    }
    if (c.code / 10 == 1) w.second_line = w.first_line;
    if (c.across_y) {
      w.angle = 9000;
      w.first_line = 3;
      w.second_line = 4;
      w.ref_node = 3;  // (6000, 0): across at 180 degrees is -x
    }
    draw();
    EXPECT_EQ(of(EntityKind::Polyline).empty(), !c.drawn)
        << "kind filter " << c.kind << ", direction filter " << c.direction << ", code " << int(c.code);
  }
}

TEST_F(BarDrawing, DrawingFreesOrMendsRowsAsTheRulesSay) {
  // A through row whose two bounding lines are one line is freed.
  row(1, 3).second_line = 1;
  draw();
  EXPECT_EQ(CREINSITE.working.in_use, 0);
  EXPECT_TRUE(qmp::headless_graphics().current_figure().entities.empty());

  // A negative spacing is turned positive: the first bar moves to where the last one was.
  REIN_RECORD& w = row(1, 4, 3000);
  w.spacing = -200;
  draw();
  EXPECT_EQ(CREINSITE.working.spacing, 200);
  EXPECT_EQ(CREINSITE.working.offset, 2400);
  EXPECT_NEAR(site_start_y(CREINSITE.working.site_points, kSiteFirst), 2400.0, 0.05);
  EXPECT_NEAR(site_start_y(CREINSITE.working.site_points, kSiteLast), 3000.0, 0.05);
  EXPECT_NEAR(site_start_x(CREINSITE.working.site_points, kSiteFirst), -300.0, 0.05)
      << "the site points carry the first end segments";
  EXPECT_NEAR(site_end_x(CREINSITE.working.site_points, kSiteFirst), 6300.0, 0.05);

  // A support row keeps its negative spacing.
  REIN_RECORD& s = row(11, 4, 3000);
  s.second_line = s.first_line;
  s.spacing = -200;
  draw();
  EXPECT_EQ(CREINSITE.working.spacing, -200);
}

TEST_F(BarDrawing, ARadialRowLosesTheBarsItsArcNoLongerMeets) {
  // Start line 5: an arc of radius 5000 about node 5 (0, 0) from 0 to 90 degrees; end line 6 the
  // arc of 7000. Bars at spacing 1000 turn by 1000 / 5000 rad (11.46 degrees) each. The offset puts
  // the middle bar's probe through the centre, so the row lies in the slab.
  const qmtest::SideLevels slab{400, 0, 400, 0};
  net_.node(5, 0, 0).node(6, 5000, 0).node(7, 0, 5000).node(8, 7000, 0).node(9, 0, 7000);
  net_.arc(5, 6, 7, 5, 5000.0f, 0.0f, 90.0f, slab);
  net_.arc(6, 8, 9, 5, 7000.0f, 0.0f, 90.0f, slab);
  net_.block(1, 1, 400.0f, 0.0f, {{-1000, -1000}, {8000, -1000}, {8000, 8000}, {-1000, 8000}});
  struct Case {
    int32_t angle;
    int16_t n;
    int32_t middle;               // the middle bar's offset, which the row's lying in the slab is tested at
    std::vector<int16_t> counts;  // after each drawing; 0 the row is freed
  } cases[] = {
      {8000, 3, 0, {2, 1, 1}},  // the second bar, at 91.46 degrees, is off the arc each time
      {9500, 2, -1000, {0}},    // the first bar is off the arc (the middle probe meets it at 83.5),
                                // then the first of what is left: both go in one drawing
  };
  for (const auto& c : cases) {
    REIN_RECORD& w = row(1, c.n);
    w.first_line = 5;
    w.second_line = 6;
    w.ref_node = 5;
    w.spacing = 1000;
    w.angle = c.angle;
    for (std::size_t k = 0; k < c.counts.size(); ++k) {
      const int32_t offset = c.middle - (CREINSITE.working.bar_count - 1) * 1000 / 2;
      CREINSITE.working.offset = offset;
      draw();
      if (c.counts[k] == 0) {
        EXPECT_EQ(CREINSITE.working.in_use, 0) << c.angle;
        EXPECT_EQ(CREINSITE.working.offset, offset + 1000) << "the lost first bar moves the row on";
        EXPECT_EQ(CREINSITE.working.angle, c.angle + 1146) << "by 0.2 rad, 11.46 degrees";
        continue;
      }
      EXPECT_EQ(CREINSITE.working.in_use, 1) << c.angle << " drawing " << k;
      EXPECT_EQ(CREINSITE.working.bar_count, c.counts[k]) << c.angle << " drawing " << k;
      // The first bar runs radially from the start arc, its start end 300 further in.
      float* sp = CREINSITE.working.site_points;
      EXPECT_NEAR(std::hypot(site_start_x(sp, kSiteFirst), site_start_y(sp, kSiteFirst)), 4700.0, 0.5);
      EXPECT_NEAR(std::hypot(site_end_x(sp, kSiteFirst), site_end_y(sp, kSiteFirst)), 7300.0, 0.5);
    }
  }
}

TEST_F(BarDrawing, RowsPlacedByPointsAreDrawnFromThem) {
  // A column-bottom row of the automatic layout (placement 3) names a net node as its first bounding
  // line; it is drawn from its points like a free bar: three bars 150 apart from (1000, 1000) to
  // (2000, 1000), each next one 100 longer.
  REIN_RECORD& w = row(2, 3);
  w.placement = 3;
  w.first_line = 5001;
  w.second_line = 0;
  w.spacing = 150;
  w.length_step = 100;
  w.display_mode = 2;
  w.start_end[1] = w.far_end[1] = 0;
  float* sp = w.site_points;
  site_start_x(sp, kSiteFirst) = 1000.0f;
  site_start_y(sp, kSiteFirst) = 1000.0f;
  site_end_x(sp, kSiteFirst) = 2000.0f;
  site_end_y(sp, kSiteFirst) = 1000.0f;
  draw();
  EXPECT_EQ(CREINSITE.working.in_use, 1);
  std::vector<Entity> bars = of(EntityKind::Polyline);
  ASSERT_EQ(bars.size(), 3u);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_NEAR(bars[i].y[0], 1000.0 + 150.0 * i, 0.05);
    EXPECT_NEAR(bars[i].x[1] - bars[i].x[0], 1000.0 + 100.0 * i, 0.05);
  }
  EXPECT_NEAR(site_end_x(CREINSITE.working.site_points, kSiteFirst), 2000.0, 0.01) << "the points stay";
}

TEST_F(BarDrawing, ARetractedGroupIsDrawnAsOneBarWithItsLabel) {
  // Group 3: a top through group of 10 bars from offset 1000, retracted; its two rows are drawn
  // nothing (shown 0) but recomputed. The group's bar is its representative (t = 6 / 9 of the way
  // from the first bar at y 1000 to the last at y 2800), shortened by the end lengths it was
  // extended by.
  MOTHER_RECORD& m = CMOTHERREIN.group(3);
  CMOTHERREIN.count = 3;
  m.in_use = 1;
  m.code = 1;
  m.expanded = 0;
  m.display_mode = 1;
  m.grade = 2;
  m.diameter = 16;
  m.spacing = 200;
  m.bar_count = 10;
  m.start_line = 1;
  m.end_line = 2;
  m.start_end[0] = m.far_end[0] = 1;
  m.start_end[1] = m.far_end[1] = 300;
  const float sp[12] = {-300, 0, -300, 1000, 0, 2800, 6300, 0, 6300, 1000, 0, 2800};
  std::copy_n(sp, 12, m.site_points);
  CREINSITE.count = 2;
  for (int32_t i = 1; i <= 2; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    r = row(1, 5, 1000 + (i - 1) * 1000);
    r.group = 3;
    r.shown = 0;
    r.display_mode = 2;
  }
  const int32_t top = 1;
  DRAW_QUILLMAR_REIN(top);
  std::vector<Entity> bars = of(EntityKind::Polyline);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(bars[0].y[0], 2200.0, 0.05);
  EXPECT_NEAR(bars[0].x[0], -300.0, 0.05);
  EXPECT_NEAR(bars[0].x[1], 6300.0, 0.05);
  EXPECT_EQ(bars[0].pen.width, 2);
  std::vector<Entity> texts = of(EntityKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "10\x83" "16@200");
  EXPECT_EQ(CREINSITE.bar(1).display_mode, 1) << "the rows take the group's display mode";
  EXPECT_NEAR(site_start_y(CREINSITE.bar(2).site_points, kSiteFirst), 2000.0, 0.05) << "rows are recomputed";
  EXPECT_EQ(CLAYREIN.current_group, 0) << "the current group is put back";

  // A retracted group drawn with all bars shows its rows thin beneath its one bar, without their
  // labels, and leaves them retracted.
  clear();
  m.display_mode = 2;
  DRAW_QUILLMAR_REIN(top);
  bars = of(EntityKind::Polyline);
  EXPECT_EQ(bars.size(), 11u);
  EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const Entity& e) { return e.pen.colour == 8; }), 10);
  EXPECT_EQ(of(EntityKind::Text).size(), 1u);
  EXPECT_EQ(CREINSITE.bar(1).shown, 0);
}

TEST(BarLayers, EachCodeAndDirectionHasItsPairOfRecords) {
  qmtest::reset_module_and_host();
  set_CLAYREIN_defaults();
  for (int32_t k = 0; k < kBarLayerCount; ++k) {
    CREINPARA.layers[k].number = 100 + k;
    CREINPARA.layers[k].colour = k;
  }
  struct Case {
    int32_t code, dir;
    int32_t bar_record, page_layer;
  } cases[] = {
      {1, 1, 0, 10010}, {11, 2, 2, 10011}, {3, 1, 4, 10030}, {23, 2, 6, 10031}, {2, 1, 8, 10020}, {12, 2, 10, 10021},
  };
  for (const auto& c : cases) {
    for (int32_t page : {1, 6}) {
      int32_t bar_colour = -1, bar_layer = -1, label_colour = -1, label_layer = -1;
      GET_DRAWREIN_LAYERNO(c.code, c.dir, bar_colour, bar_layer, label_colour, label_layer, page);
      EXPECT_EQ(bar_colour, c.bar_record) << c.code;
      EXPECT_EQ(label_colour, c.bar_record + 1) << c.code;
      EXPECT_EQ(bar_layer, page == 1 ? c.page_layer : 100 + c.bar_record) << c.code;
      EXPECT_EQ(label_layer, page == 1 ? c.page_layer : 101 + c.bar_record) << c.code;
    }
  }
  qmtest::reset_module_and_host();
}

}  // namespace
