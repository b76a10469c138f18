// Free bars laid by two points through the stand-in's input queue: the angle folded to the right
// half-plane, the default length of a short pick, the record a bar is stored as, the marks given by
// the user, what the command puts back however it ends, the full store before the first bar and once
// it fills, the move button's drag (clicked, cancelled, escaped); and the free-bar sketch on the
// entities the stand-in records for a picture.
#include "bars/free_bars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/module_reset.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

constexpr double kPi = 3.14159265358979323846;

class FreeBars : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    set_CLAYREIN_defaults();
    CLAYREIN.drawing_scale = 100.0f;
    CREINPARA.cover = 40;
    colour_the_layers();
  }
  // The bar layers' colours as the host's settings give them (colour 0 would draw as erasing).
  static void colour_the_layers() {
    for (LAYER_RECORD& l : CREINPARA.layers) l.colour = 1;
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmtest::reset_module_and_host();
  }

  // Runs "QM_REIN_FREE" on the top layer with these answers (an empty queue then ends it with Esc).
  void lay(std::initializer_list<std::string> answers) {
    for (const std::string& a : answers) script_.answer(a);
    const int32_t code = 21, place = 2;
    SET_QUILLMAR_ADDREIN(code, place);
  }

  static qmp::HeadlessGraphics& host() { return qmp::headless_graphics(); }
  static size_t polylines() {
    size_t n = 0;
    for (const qmp::Entity& e : host().current_figure().entities) n += e.kind == qmp::EntityKind::Polyline ? 1 : 0;
    return n;
  }

  qmp::ScopedHeadlessGraphics graphics_;
  qmtest::ScriptedAnswers script_;
};

std::string point(double x, double y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "point %.4f %.4f", x, y);
  return buf;
}

TEST_F(FreeBars, TheBarPointsToTheRightHalfPlaneWhicheverWayItIsPicked) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    double start_x, start_y;  // the start point taken
    int32_t angle;            // hundredths of a degree, as stored
    int32_t length;
  };
  // Worked by hand from the fold: 90 < a <= 270 turns by 180 and starts at the second point.
  const double c9001 = 10000 * std::cos(90.01 * kPi / 180), s9001 = 10000 * std::sin(90.01 * kPi / 180);
  const double c27001 = 10000 * std::cos(270.01 * kPi / 180), s27001 = 10000 * std::sin(270.01 * kPi / 180);
  const Case cases[] = {
      {"left to right", 1000, 2000, 4000, 2000, 1000, 2000, 0, 3000},
      {"right to left", 4000, 2000, 1000, 2000, 1000, 2000, 0, 3000},  // 360 degrees is stored as 0
      {"90 degrees", 2000, 1000, 2000, 11000, 2000, 1000, 9000, 10000},
      {"90.01 degrees", 2000, 1000, 2000 + c9001, 1000 + s9001, 2000 + c9001, 1000 + s9001, 27001, 10000},
      {"270 degrees, straight down", 2000, 11000, 2000, 1000, 2000, 1000, 9000, 10000},
      {"270.01 degrees", 2000, 11000, 2000 + c27001, 11000 + s27001, 2000, 11000, 27001, 10000},
      {"40 apart: 1000 long", 5000, 5000, 5040, 5000, 5000, 5000, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    set_CLAYREIN_defaults();
    lay({point(c.x1, c.y1), point(c.x2, c.y2), "dialog ok"});
    ASSERT_EQ(CREINSITE.count, 1);
    REIN_RECORD& r = CREINSITE.bar(1);
    EXPECT_EQ(r.angle, c.angle);
    EXPECT_NEAR(site_start_x(r.site_points, kSiteFirst), c.start_x, 0.01);
    EXPECT_NEAR(site_start_y(r.site_points, kSiteFirst), c.start_y, 0.01);
    const double a = r.angle * 0.01 * kPi / 180;
    EXPECT_NEAR(site_end_x(r.site_points, kSiteFirst), c.start_x + c.length * std::cos(a), 0.05);
    EXPECT_NEAR(site_end_y(r.site_points, kSiteFirst), c.start_y + c.length * std::sin(a), 0.05);
  }
}

TEST_F(FreeBars, ARowIsStoredAsTheDialogLeftItWithTheBendsAsItsEnds) {
  CNETDATA.current_bar_layer = 1;
  CLAYREIN.new_group_display_mode = 2;
  CLAYREIN.group_mark = 3.0f;
  lay({point(1000, 3000), point(5000, 3000),
       "dialog ok spec=C20-150 count=3 increment=100 note=AB left1=300 left_angle=90 right1=200 right_angle=-45 "
       "right2=150"});
  ASSERT_EQ(CREINSITE.count, 1);
  REIN_RECORD r = CREINSITE.bar(1);
  EXPECT_EQ(r.in_use, 1);
  EXPECT_EQ(r.code, 21);
  EXPECT_EQ(r.placement, 2);
  EXPECT_EQ(r.grade, 3);
  EXPECT_EQ(r.diameter, 20);
  EXPECT_EQ(r.spacing, 150);
  EXPECT_EQ(r.bar_count, 3);
  EXPECT_EQ(r.display_mode, 2);
  EXPECT_EQ(r.length_step, 100);
  EXPECT_EQ(r.group, 0);
  EXPECT_EQ(r.drawn, 1);
  EXPECT_EQ(r.shown, 1);
  EXPECT_EQ(r.created, 1);
  EXPECT_EQ(r.cover, 40);
  EXPECT_EQ(r.mark, 3.0f);
  EXPECT_EQ(std::string(r.remark, sizeof r.remark), "AB        ");
  // Only the bends are ends: the straight lengths go to 0 before the end sizes are stored.
  EXPECT_EQ((std::vector<int16_t>(r.start_end, r.start_end + 4)), (std::vector<int16_t>{2, 0, 300, 0}));
  EXPECT_EQ((std::vector<int32_t>(r.start_angles, r.start_angles + 3)), (std::vector<int32_t>{0, 9000, 0}));
  EXPECT_EQ((std::vector<int16_t>(r.far_end, r.far_end + 4)), (std::vector<int16_t>{3, 0, 200, 150}));
  EXPECT_EQ((std::vector<int32_t>(r.far_angles, r.far_angles + 3)), (std::vector<int32_t>{0, -4500, 0}));
  // The first bar 4000 long from (1000, 3000); the last two spacings across and two steps longer.
  float* p = r.site_points;
  const float first[4] = {site_start_x(p, kSiteFirst), site_start_y(p, kSiteFirst), site_end_x(p, kSiteFirst),
                          site_end_y(p, kSiteFirst)};
  const float last[4] = {site_start_x(p, kSiteLast), site_start_y(p, kSiteLast), site_end_x(p, kSiteLast),
                         site_end_y(p, kSiteLast)};
  const float want_first[4] = {1000, 3000, 5000, 3000}, want_last[4] = {1000, 3300, 5200, 3300};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(first[k], want_first[k], 0.01) << k;
    EXPECT_NEAR(last[k], want_last[k], 0.01) << k;
  }
  // The layout state keeps the dialog's values for the next bar, but not the straight lengths.
  EXPECT_EQ(CLAYREIN.grade, 3);
  EXPECT_EQ(CLAYREIN.bar_count, 3);
  EXPECT_EQ(CNETDATA.free_bar_increment, 100);
  EXPECT_EQ(CLAYREIN.end_sizes[0], 0);
  EXPECT_EQ(CLAYREIN.end_sizes[1], 300);
  EXPECT_EQ(CLAYREIN.end_sizes[4], 9000);
  // All three bars drawn, as the display mode says.
  EXPECT_EQ(polylines(), 3u);
}

TEST_F(FreeBars, MarksGivenByTheUserGrowByOneFromBarToBar) {
  struct Case {
    int32_t marks_by_user;
    std::vector<float> marks;
  } cases[] = {{1, {5, 6, 7}}, {0, {5, 5, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marks_by_user);
    qmtest::reset_module_and_host();
    set_CLAYREIN_defaults();
    CREINPARA.marks_by_user = c.marks_by_user;
    CLAYREIN.group_mark = 5.0f;
    lay({"point 0 0", "point 2000 0", "dialog ok", "point 0 1000", "point 2000 1000", "dialog ok", "point 0 2000",
         "point 2000 2000", "dialog ok"});
    ASSERT_EQ(CREINSITE.count, 3);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(CREINSITE.bar(i).mark, c.marks[static_cast<size_t>(i - 1)]) << i;
  }
}

TEST_F(FreeBars, TheFiltersAndStraightLengthsComeBackHoweverTheCommandEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    int32_t rows;
  } cases[] = {
      {"cancelled in the first dialog", {"point 0 0", "point 2000 0", "dialog cancel"}, 0},
      {"escaped at the points", {"point 0 0", "esc"}, 0},
      {"after a bar", {"point 0 0", "point 2000 0", "dialog ok"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    set_CLAYREIN_defaults();
    CLAYREIN.kind_filter = 2;
    CLAYREIN.direction_filter = 1;
    CLAYREIN.end_sizes[0] = 777;
    CLAYREIN.end_sizes[6] = 555;
    for (const std::string& a : c.answers) script_.answer(a);
    SET_QUILLMAR_ADDREIN(21, 2);
    EXPECT_EQ(CLAYREIN.kind_filter, 2);
    EXPECT_EQ(CLAYREIN.direction_filter, 1);
    EXPECT_EQ(CLAYREIN.end_sizes[0], 777);
    EXPECT_EQ(CLAYREIN.end_sizes[6], 555);
    EXPECT_EQ(CREINSITE.count, c.rows);
  }
}

TEST_F(FreeBars, AFullStoreIsSaidBeforeTheFirstBarAndOnceItFills) {
  struct Case {
    const char* name;
    int32_t rows_in_use, groups_in_use;
    int32_t stored;  // bars laid before the prompt
  } cases[] = {
      {"bar store full", kMaxBars, 0, 0},
      {"group store full", 0, kMaxBarGroups, 0},
      {"one slot left", kMaxBars - 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    set_CLAYREIN_defaults();
    CREINSITE.count = c.rows_in_use;
    for (int32_t i = 1; i <= c.rows_in_use; ++i) CREINSITE.bar(i).in_use = 1;
    CMOTHERREIN.count = c.groups_in_use;
    for (int32_t g = 1; g <= c.groups_in_use; ++g) CMOTHERREIN.group(g).in_use = 1;
    qmtest::ScriptedAnswers script;
    for (int32_t k = 0; k < c.stored; ++k) {
      script.answer("point 0 0");
      script.answer("point 3000 0");
      script.answer("dialog ok");
    }
    script.answer("dialog ok");  // the prompt
    SET_QUILLMAR_ADDREIN(21, 2);
    EXPECT_TRUE(script.shows("板钢筋空间已满(3000)，不能布钢筋 !")) << script.transcript();
    EXPECT_FALSE(script.left_over());
    EXPECT_EQ(CREINSITE.count, std::min(c.rows_in_use + c.stored, kMaxBars));
    if (c.stored > 0) {
      EXPECT_EQ(CREINSITE.bar(kMaxBars).code, 21);
    }
  }
}

TEST_F(FreeBars, TheMoveButtonDragsTheBarBeingAddedAndTheFigureHoldsItOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    int32_t rows;
    float start_x, start_y;
    size_t drawn;  // polylines on the figure afterwards: one per row (one bar shown)
  } cases[] = {
      {"moved and clicked", {"point 1000 1000", "point 4000 1000", "dialog move", "move 1500 1500", "move 1800 2500",
                             "point 2000 3000", "dialog ok"}, 1, 2000, 3000, 1},
      {"moved twice", {"point 1000 1000", "point 4000 1000", "dialog move", "point 2000 3000", "dialog move",
                       "point 6000 7000", "dialog ok"}, 1, 6000, 7000, 1},
      {"cancelled after a move", {"point 1000 1000", "point 4000 1000", "dialog move", "point 2000 3000",
                                  "dialog cancel"}, 0, 0, 0, 0},
      {"the drag escaped", {"point 1000 1000", "point 4000 1000", "dialog move", "move 1500 1500", "esc",
                            "dialog ok"}, 1, 1000, 1000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::reset_module_and_host();
    set_CLAYREIN_defaults();
    colour_the_layers();
    host().reset();
    CLAYREIN.bar_count = 3;
    for (const std::string& a : c.answers) script_.answer(a);
    SET_QUILLMAR_ADDREIN(21, 2);
    ASSERT_EQ(CREINSITE.count, c.rows);
    EXPECT_EQ(polylines(), c.drawn);
    EXPECT_TRUE(host().transient().empty()) << "no ghost is left";
    if (c.rows == 0) continue;
    REIN_RECORD r = CREINSITE.bar(1);
    float* p = r.site_points;
    EXPECT_NEAR(site_start_x(p, kSiteFirst), c.start_x, 0.01);
    EXPECT_NEAR(site_start_y(p, kSiteFirst), c.start_y, 0.01);
    EXPECT_NEAR(site_end_x(p, kSiteFirst), c.start_x + 3000, 0.01);
    EXPECT_NEAR(site_start_y(p, kSiteLast), c.start_y + 400, 0.01) << "the last bar moved with the first";
    // The one bar drawn is the stored row's middle bar.
    for (const qmp::Entity& e : host().current_figure().entities) {
      if (e.kind != qmp::EntityKind::Polyline) continue;
      EXPECT_NEAR(e.x.front(), c.start_x, 0.01);
      EXPECT_NEAR(e.y.front(), c.start_y + 200, 0.01);
    }
  }
}

// The free-bar sketch painted into a picture of 300 x 160 as a dialog paints it: the segments and
// their lengths, and the world window the routine set.
struct Sketch {
  std::vector<qmp::Entity> drawn;
  qmp::WorldWindow window{};
};

Sketch sketch(const int32_t (&l)[3], float left_angle, const int32_t (&r)[3], float right_angle) {
  static int32_t dc = 100;
  ++dc;
  const int32_t w = 300, h = 160;
  const int32_t plan = CFG_DRAWTODC(dc, 0, 0, w, h, 1);
  const float la[3] = {0, left_angle, 0}, ra[3] = {0, right_angle, 0};
  DRAWREINFIGURE(w, h, l, la, r, ra);
  CFG_DRAWTODC(plan, 0, 0, w, h, 0);
  Sketch s;
  s.drawn = qmp::headless_graphics().preview(dc);
  if (const qmp::WorldWindow* win = qmp::headless_graphics().preview_window(dc)) s.window = *win;
  return s;
}

TEST_F(FreeBars, TheSketchDrawsALongStraightPartShortAndWritesItsWholeLength) {
  CFG_STOREMODE(1);
  const Sketch s = sketch({5000, 0, 0}, 0.0f, {0, 0, 0}, 0.0f);
  ASSERT_EQ(s.drawn.size(), 2u);
  EXPECT_EQ(s.drawn[0].kind, qmp::EntityKind::Line);
  EXPECT_EQ(s.drawn[0].x, (std::vector<double>{-1500, 1500}));
  EXPECT_EQ(s.drawn[0].pen.colour, 12);
  EXPECT_EQ(s.drawn[0].pen.width, 2);
  EXPECT_EQ(s.drawn[1].text, "5000");
  EXPECT_EQ(s.drawn[1].pen.colour, 15);
  EXPECT_NEAR(s.drawn[1].size[0], 150.0, 1e-3);
  EXPECT_NEAR(s.drawn[1].size[1], 187.5, 1e-3);
  int32_t store = 9999;
  CFG_STOREMODE(store);
  EXPECT_EQ(store, 1) << "the store mode comes back";
}

TEST_F(FreeBars, TheBarSitsInTheWindowByTheWayItsBendsGo) {
  struct Case {
    const char* name;
    float left, right;
    float f;  // the bar's height in the window, from the bottom, as a fraction
  } cases[] = {
      {"no bends", 0.0f, 0.0f, 0.4f},
      {"both bends down", 90.0f, -90.0f, 0.7f},
      {"both bends up", -30.0f, 30.0f, 0.3f},
      {"one up, one down", 45.0f, 45.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sketch s = sketch({2000, 300, 0}, c.left, {0, 300, 0}, c.right);
    const double height = s.window.y1 - s.window.y0, width = s.window.x1 - s.window.x0;
    EXPECT_NEAR(-s.window.y0 / height, c.f, 1e-4);
    EXPECT_NEAR(-s.window.x0 / width, 0.5, 1e-4) << "the middle of the straight part is the origin";
    // Worked by hand: Ww = 2000 + 300 cos(left) + 300 cos(right) + 1000; Hw at least half of it.
    const double ww = 3000 + 300 * std::cos(c.left * kPi / 180) + 300 * std::cos(c.right * kPi / 180);
    const double yl = -300 * std::sin(c.left * kPi / 180), yr = 300 * std::sin(c.right * kPi / 180);
    EXPECT_NEAR(width, ww, 0.05);
    EXPECT_NEAR(height, std::max(std::max(yl, yr) - std::min(yl, yr) + 1000, ww / 2), 0.05);
  }
}

TEST_F(FreeBars, TheBendsAndTailsStartWhereTheSegmentBeforeThemEnds) {
  // Left: no bend, a tail of 400 from the end of the straight part; right: a bend of 200 up at 45
  // degrees and a tail of 100 after it.
  const Sketch s = sketch({2000, 0, 400}, 90.0f, {0, 200, 100}, 45.0f);
  std::vector<std::vector<double>> lines;
  for (const qmp::Entity& e : s.drawn)
    if (e.kind == qmp::EntityKind::Line) lines.push_back({e.x[0], e.y[0], e.x[1], e.y[1]});
  ASSERT_EQ(lines.size(), 4u);
  const double b = 200 * std::sqrt(0.5);
  const std::vector<std::vector<double>> want = {
      {-1000, 0, 1000, 0}, {-1400, 0, -1000, 0}, {1000, 0, 1000 + b, b}, {1000 + b, b, 1100 + b, b}};
  for (size_t k = 0; k < want.size(); ++k)
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(lines[k][i], want[k][i], 0.01) << k << " " << i;
}

}  // namespace
