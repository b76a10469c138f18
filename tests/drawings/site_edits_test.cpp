// Moving a row's drawing line and removing site labels on the working drawing, on the net of
// working_net.h with scripted moves, clicks and Esc: the parallel mode inside, before the first and
// beyond the last bar, a row whose first and last bars lie on one line, the arc mode (radial, cut at the
// arc and lengthened by the end segments, the label kept at its radius, the jump onto the outer bars, a
// range across 0 degrees), a free row after an arc row, one bar refused, one drawing left of the moved
// row (also past entity 9999); and the rows that lose their site label. Worked by hand.
#include "drawings/site_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/interaction.h"
#include "drawings/working_bar.h"
#include "drawings/working_drawing.h"
#include "platform/host/script_queue.h"
#include "platform/ui_script.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

constexpr double kDeg = 3.14159265358979323846 / 180.0;

class SiteEdits : public qmtest::WorkingNet {
 protected:
  void SetUp() override {
    WorkingNet::SetUp();
    CFG_STOREMODE(1);
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    WorkingNet::TearDown();
  }

  // The working record stored in SLOT, formed and drawn as the working drawing leaves it.
  static void lay(int32_t slot) {
    form(slot);
    DRAW_WORKING_SINGLEREINSITE(slot, 0, 2);
  }
  // A free row of three bars in SLOT, its first bar from (X, Y) 3000 long at 0 degrees, the last one
  // ACROSS above it.
  static void free_row(int32_t slot, float x, float y, float across) {
    REIN_RECORD& w = between(21, 3);
    w.placement = 2;
    w.first_line = w.second_line = 0;
    float* p = w.site_points;
    for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
      const float dy = which == kSiteLast ? across : which == kSiteDrawing ? across / 2 : 0.0f;
      site_start_x(p, which) = x;
      site_start_y(p, which) = y + dy;
      site_end_x(p, which) = x + 3000.0f;
      site_end_y(p, which) = y + dy;
    }
    lay(slot);
  }
  void answers(std::initializer_list<std::string> lines) {
    for (const std::string& l : lines) script_.answer(l);
  }
  static std::string at(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }
  static std::string polar(double r, double degrees) { return at(r * std::cos(degrees * kDeg), r * std::sin(degrees * kDeg)); }

  static std::vector<float> drawing_line(int32_t slot) {
    float* sp = CREINSITE.bar(slot).site_points;
    return {site_start_x(sp, kSiteDrawing), site_start_y(sp, kSiteDrawing), site_end_x(sp, kSiteDrawing),
            site_end_y(sp, kSiteDrawing)};
  }
  static void expect_line(const std::vector<float>& got, double x1, double y1, double x2, double y2, double tol = 1.0) {
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[0], x1, tol);
    EXPECT_NEAR(got[1], y1, tol);
    EXPECT_NEAR(got[2], x2, tol);
    EXPECT_NEAR(got[3], y2, tol);
  }
  // The bar polylines the figure holds with the tag of SLOT.
  static size_t drawings_of(int32_t slot) {
    size_t n = 0;
    for (const Entity& e : of(EntityKind::Polyline)) n += e.pen.tag == bar_entity_tag(slot) ? 1 : 0;
    return n;
  }
  static size_t site_labels_of(int32_t slot) {
    size_t n = 0;
    for (const Entity& e : of(EntityKind::Dimension)) n += e.pen.tag == bar_entity_tag(slot) ? 1 : 0;
    return n;
  }

  qmtest::ScriptedAnswers script_;
};

// Top X bars between x = 0 and x = 6000 from node 1: five bars 200 apart, the first at y = 1000, the
// last at 1800 (W = 800); their drawing line runs from x = 0 - 300 to 6000 + 300 as the row's first
// and last bars do, so only its y is given here.
TEST_F(SiteEdits, TheParallelModePlacesTheLineAsTheCursorLiesBetweenTheBars) {
  struct Case {
    const char* name;
    double cursor_y, line_y;
  } cases[] = {
      {"halfway", 1400, 1400}, {"a quarter", 1200, 1200}, {"on the last bar", 1800, 1800},
      {"before the first, within the width", 500, 1000}, {"far before the first", -3000, 1000},
      {"beyond the last", 2500, 1800},
  };
  between(1, 5, 1000);
  lay(1);
  const std::vector<float> first = drawing_line(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answers({"move " + at(3000, c.cursor_y), "point " + at(3000, c.cursor_y)});
    MOVE_QUILLMAR_SONREINSITE(1);
    const std::vector<float> line = drawing_line(1);
    expect_line(line, first[0], c.line_y, first[2], c.line_y);
    EXPECT_EQ(drawings_of(1), 1u);
  }
  // Moves and Esc: the line as it was before the drag.
  const std::vector<float> kept = drawing_line(1);
  answers({"move " + at(3000, 1100), "move " + at(3000, 1700), "esc"});
  MOVE_QUILLMAR_SONREINSITE(1);
  EXPECT_EQ(drawing_line(1), kept);
  EXPECT_EQ(drawings_of(1), 1u) << "drawn again at its old place";
}

TEST_F(SiteEdits, ARowOfOneBarIsRefusedAndARowWithoutWidthStaysOnItsFirstBar) {
  between(1, 1, 1000);
  lay(1);
  const std::vector<float> kept = drawing_line(1);
  MOVE_QUILLMAR_SONREINSITE(1);
  EXPECT_NE(script_.transcript().find("prompt: 对不起，单根钢筋无移动空间 !"), std::string::npos);
  EXPECT_EQ(drawing_line(1), kept);

  // A free row whose first and last bar lie on one line: W = 0.
  free_row(2, 1000, 4000, 0.0f);
  answers({"point " + at(2000, 4500)});
  MOVE_QUILLMAR_SONREINSITE(2);
  expect_line(drawing_line(2), 1000, 4000, 4000, 4000, 0.01);
}

// The support row along the arc of radius 3000 about node 1 (line 5): bars radial at 9.55, 15.28 and
// 21.01 degrees, reaching 600 inside the arc and 900 outside.
TEST_F(SiteEdits, AnArcRowTurnsAboutTheCentreIsCutAtTheArcAndLengthenedByItsEnds) {
  on_arc(3, 500, 300);
  lay(1);
  REIN_RECORD& r = CREINSITE.bar(1);
  ASSERT_EQ(r.drawing_ref_node, r.ref_node);
  // The label point 3300 from the centre.
  r.drawing_label_points[0] = static_cast<float>(3300 * std::cos(15.28 * kDeg));
  r.drawing_label_points[1] = static_cast<float>(3300 * std::sin(15.28 * kDeg));
  struct Case {
    double cursor_angle, line_angle;
    bool snapped;
  } cases[] = {{12.0, 12.0, false}, {20.0, 20.0, false}, {40.0, 21.0085, true}, {2.0, 9.5493, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor_angle);
    answers({"move " + polar(3000, c.cursor_angle), "point " + polar(1500, c.cursor_angle)});
    MOVE_QUILLMAR_SONREINSITE(1);
    const double a = c.line_angle * kDeg;
    if (c.snapped) {
      // The outer bar's own line, neither cut nor lengthened.
      float* sp = r.site_points;
      const int which = c.cursor_angle > 21 ? kSiteLast : kSiteFirst;
      EXPECT_FLOAT_EQ(site_start_x(sp, kSiteDrawing), site_start_x(sp, which));
      EXPECT_FLOAT_EQ(site_end_y(sp, kSiteDrawing), site_end_y(sp, which));
      EXPECT_NEAR(std::atan2(site_end_y(sp, which), site_end_x(sp, which)), a, 1e-4);
    } else {
      expect_line(drawing_line(1), 2400 * std::cos(a), 2400 * std::sin(a), 3900 * std::cos(a), 3900 * std::sin(a));
    }
    EXPECT_NEAR(std::hypot(r.drawing_label_points[0], r.drawing_label_points[1]), 3300.0, 0.5);
    EXPECT_NEAR(std::atan2(r.drawing_label_points[1], r.drawing_label_points[0]), a, 1e-3);
    EXPECT_EQ(drawings_of(1), 1u);
  }

  // A free row moved next is placed in the parallel mode, whatever the arc row left.
  free_row(2, 1000, 4000, 400.0f);
  answers({"point " + at(2500, 4100)});
  MOVE_QUILLMAR_SONREINSITE(2);
  expect_line(drawing_line(2), 1000, 4100, 4000, 4100, 0.01);
}

// A row whose bars run from 350 to 10 degrees about node 1: the range crosses 0.
TEST_F(SiteEdits, AnArcRangeAcrossZeroDegreesTakesACursorJustAboveZeroAsInside) {
  on_arc(3, 500, 300);
  lay(1);
  REIN_RECORD& r = CREINSITE.bar(1);
  float* sp = r.site_points;
  for (const auto& [which, degrees] : {std::pair{kSiteFirst, 350.0}, std::pair{kSiteLast, 10.0}}) {
    site_start_x(sp, which) = static_cast<float>(2400 * std::cos(degrees * kDeg));
    site_start_y(sp, which) = static_cast<float>(2400 * std::sin(degrees * kDeg));
    site_end_x(sp, which) = static_cast<float>(3900 * std::cos(degrees * kDeg));
    site_end_y(sp, which) = static_cast<float>(3900 * std::sin(degrees * kDeg));
  }
  struct Case {
    double cursor_angle, line_angle;
  } cases[] = {{0.5, 0.5}, {5.0, 5.0}, {355.0, -1}, {20.0, -2}, {300.0, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor_angle);
    answers({"point " + polar(3000, c.cursor_angle)});
    MOVE_QUILLMAR_SONREINSITE(1);
    const std::vector<float> line = drawing_line(1);
    if (c.line_angle >= 0) {
      const double a = c.line_angle * kDeg;
      expect_line(line, 2400 * std::cos(a), 2400 * std::sin(a), 3900 * std::cos(a), 3900 * std::sin(a));
    } else if (c.line_angle == -1) {
      // 355 degrees lies in the range but off the arc (0 to 90): the site runs from the centre to
      // the radius, nothing to cut it, then lengthened.
      const double a = 355.0 * kDeg;
      expect_line(line, -600 * std::cos(a), -600 * std::sin(a), 3900 * std::cos(a), 3900 * std::sin(a));
    } else {
      // Beyond the range: 20 degrees is nearer the last bar (10), 300 nearer the first (350).
      const int which = c.line_angle == -2 ? kSiteLast : kSiteFirst;
      expect_line(line, site_start_x(sp, which), site_start_y(sp, which), site_end_x(sp, which), site_end_y(sp, which),
                  0.01);
    }
  }
}

TEST_F(SiteEdits, AMovedRowIsDrawnOnceAlsoPastEntity9999) {
  // Ten thousand entities of another drawing before the row's.
  const int32_t layer = 30000, type = 0, width = 1, colour = 1, tag = 7;
  CFG_PEN(layer, type, width, colour, tag);
  for (int k = 0; k < 10000; ++k) CFG_LINE(0.0f, static_cast<float>(k), 1.0f, static_cast<float>(k));
  between(1, 5, 1000);
  lay(1);
  ASSERT_GT(drawn().back().id, 9999);
  for (double y : {1200.0, 1600.0}) {
    answers({"point " + at(3000, y)});
    MOVE_QUILLMAR_SONREINSITE(1);
    EXPECT_EQ(drawings_of(1), 1u);
    EXPECT_NEAR(drawing_line(1)[1], y, 1.0);
  }
  EXPECT_EQ(CLAYREIN.pen_tag, bar_entity_tag(1));
  EXPECT_EQ(CLAYREIN.ref_node, 1);
}

// Rows 1 to 3 with site labels, row 4 without, row 5 a free row with its switch on, a window over all.
TEST_F(SiteEdits, RemovingSiteLabelsTakesOnlyRowsWithALabelLaidBetweenNetLines) {
  for (int32_t slot = 1; slot <= 4; ++slot) {
    between(1, 3, 500 + 1000 * slot);
    CREINSITE.working.site_label_flag = slot <= 3 ? 1 : 0;
    lay(slot);
  }
  free_row(5, 1000, 5200, 400.0f);
  CREINSITE.bar(5).site_label_flag = 1;
  for (int32_t slot = 1; slot <= 3; ++slot) ASSERT_GT(site_labels_of(slot), 0u) << slot;
  const size_t others = drawn().size() - site_labels_of(1) - site_labels_of(2) - site_labels_of(3);
  answers({"tab", "dialog mode3", "window " + at(-1000, -1000) + " " + at(8000, 8000), "end"});
  DEL_LABEL_QUILLMAR_WORKINGREINSITE();
  for (int32_t slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(CREINSITE.bar(slot).site_label_flag, 0) << slot;
    EXPECT_EQ(site_labels_of(slot), 0u) << slot;
    EXPECT_EQ(drawings_of(slot), 1u) << slot;
  }
  EXPECT_EQ(CREINSITE.bar(5).site_label_flag, 1) << "a free row is passed over";
  EXPECT_EQ(drawings_of(5), 1u);
  size_t on_highlight = 0;
  for (const Entity& e : drawn()) on_highlight += e.pen.layer == CLAYREIN.highlight_layer ? 1 : 0;
  EXPECT_EQ(on_highlight, 0u);
  EXPECT_EQ(drawn().size(), others);
}

}  // namespace
