// The laid bars in the 3-D view, checked on the solids the stand-in host records: which rows are
// built, their heights and pens, the bars of a row and the one shown of it, their lines between the
// bounding net lines (straight, radial, off an arc), bent ends, splitting and hooks; and the point,
// section and matrix routines of the view. Expected values are worked by hand from the fixture's net.
#include "drawings/bars_3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_blocks.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

constexpr double kPi = 3.14159265358979323846;
constexpr double kNear = 0.05;  // float coordinates of some thousand mm
constexpr int16_t kNone = kNoSlabLevel;
constexpr double kStub = 70.7;  // 0.707 x the drawing scale 100

// One piece of the model: a solid swept from a to b, with its pen.
struct Piece {
  Point3f a, b;
  qmp::Pen pen;
  std::vector<double> section_x, section_y;
  int32_t mode = 0;
  double length() const { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }
};

// Lines 1 (x = 0) and 2 (x = 6000) from y = 0 to 6000 bound bars running east; lines 3 (y = 0) and
// 4 (y = 6000) bound bars running north. The slab runs from -2000 to -1400 on both sides of every
// line; one slab block covers the square.
class Bars3D : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    qmp::CPAPERPARA.drawing_scale = 100.0f;
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 6000, 0).node(4, 6000, 6000);
    net_.line(1, 1, 2, kSlab);
    net_.line(2, 3, 4, kSlab);
    net_.line(3, 1, 3, kSlab);
    net_.line(4, 2, 4, kSlab);
    net_.block(1, 1, 600.0f, -2.0f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
    for (int32_t k = 0; k < kBarLayerCount; ++k) {
      LAYER_RECORD& r = CREINPARA.layers[k];
      r.number = 20000 + k;
      r.colour = 1 + k;
    }
  }
  void TearDown() override {
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  // Row SLOT: N bars of CODE running east between lines 1 and 2 from node 1, the first OFFSET across,
  // 200 apart, all shown, straight ends of 300 (a support bar lies on line 1 alone).
  static REIN_RECORD& row(int32_t slot, int8_t code, int16_t n, int32_t offset = 1000) {
    REIN_RECORD& w = CREINSITE.bar(slot);
    w = REIN_RECORD{};
    w.in_use = 1;
    w.drawn = 1;
    w.code = code;
    w.placement = 1;
    w.grade = 2;
    w.diameter = 16;
    w.spacing = 200;
    w.bar_count = n;
    w.first_line = 1;
    w.second_line = code < 10 ? 2 : 1;
    w.ref_node = 1;
    w.offset = offset;
    w.display_mode = 2;
    w.cover = 40;
    w.shown = 1;
    w.start_end[0] = w.far_end[0] = 1;
    w.start_end[1] = w.far_end[1] = 300;
    // The end of the first bar, as the plan drawing leaves it: east of line 1.
    site_end_x(w.site_points, kSiteFirst) = 6300.0f;
    site_end_y(w.site_points, kSiteFirst) = static_cast<float>(offset);
    CREINSITE.count = std::max(CREINSITE.count, slot);
    return w;
  }

  // The model the walk builds, as its pieces.
  static std::vector<Piece> build() {
    int32_t figure = 9999;
    CFG_CURFIGURE(figure);
    CFG_3DFIGURE(figure);
    draw_bars_3d();
    CFG_3DBEGIN();
    std::vector<Piece> out;
    for (const Entity& e : qmp::headless_graphics().model3d()) {
      EXPECT_EQ(e.kind, EntityKind::Face3D);
      Piece p;
      p.a = {static_cast<float>(e.x[0]), static_cast<float>(e.y[0]), static_cast<float>(e.z[0])};
      p.b = {static_cast<float>(e.x[1]), static_cast<float>(e.y[1]), static_cast<float>(e.z[1])};
      p.pen = e.pen;
      p.section_x = e.section_x;
      p.section_y = e.section_y;
      p.mode = e.number;
      out.push_back(p);
    }
    return out;
  }

  // The runs of the bars: the pieces that are no hooks (hooks are 100 mm or less at drawing scale
  // 100, bars and their ends longer in these tests).
  static std::vector<Piece> runs(const std::vector<Piece>& pieces) {
    std::vector<Piece> out;
    for (const Piece& p : pieces)
      if (p.length() > 101.0) out.push_back(p);
    return out;
  }
  static std::vector<Piece> hooks(const std::vector<Piece>& pieces) {
    std::vector<Piece> out;
    for (const Piece& p : pieces)
      if (p.length() <= 101.0) out.push_back(p);
    return out;
  }
  // The y of every run along x.
  static std::set<long> rows_of(const std::vector<Piece>& pieces) {
    std::set<long> out;
    for (const Piece& p : runs(pieces))
      if (std::fabs(p.a.y - p.b.y) < 0.01) out.insert(std::lround(p.a.y));
    return out;
  }

  static constexpr qmtest::SideLevels kSlab{-1400, -2000, -1400, -2000};
  qmtest::StepNet net_;
};

TEST_F(Bars3D, OneBarIsASolidOfEightCornersAlongItsRunAndEndsAtItsEndSegments) {
  // A top through bar at y = 1000 from line 1 to line 2, its ends running 300 past both: one run
  // from -300 to 6300, split in two (6600 > 5000), at the cover under the top; a stub at each tip.
  row(1, 1, 1).start_end[0] = 0;  // read as one segment
  const std::vector<Piece> pieces = build();
  const std::vector<Piece> bar = runs(pieces);
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_NEAR(bar[0].a.x, -300.0, kNear);
  EXPECT_NEAR(bar[0].b.x, 3000.0, kNear);
  EXPECT_NEAR(bar[1].a.x, 3000.0, kNear);
  EXPECT_NEAR(bar[1].b.x, 6300.0, kNear);
  for (const Piece& p : pieces) {
    EXPECT_EQ(p.mode, 1);
    ASSERT_EQ(p.section_x.size(), 10u);
    EXPECT_EQ(p.section_x[0], 0.0);
    EXPECT_EQ(p.section_y[0], 0.0);
    EXPECT_NEAR(p.section_x[1], 8.0, 1e-5) << "the first corner at 0 degrees, the radius d/2";
    EXPECT_NEAR(p.section_x[3], 0.0, 1e-5);
    EXPECT_NEAR(p.section_y[3], 8.0, 1e-5);
    EXPECT_EQ(p.section_x[9], p.section_x[1]);
    EXPECT_EQ(p.section_y[9], p.section_y[1]);
    // The top X bar record (1st) gives layer and colour; the layout state the line type, the width
    // and the tag.
    EXPECT_EQ(p.pen.layer, 20000);
    EXPECT_EQ(p.pen.colour, 1);
    EXPECT_EQ(p.pen.line_type, CLAYREIN.line_type);
    EXPECT_EQ(p.pen.width, CLAYREIN.bar_width);
    EXPECT_EQ(p.pen.tag, CLAYREIN.pen_tag);
  }
  EXPECT_EQ(bar[0].a.z, -1440.0f);
  EXPECT_EQ(hooks(pieces).size(), 2u);
  EXPECT_EQ(qmp::headless_graphics().model3d_layers().at(20000), GBK("布面筋X"));
  EXPECT_EQ(CREINSITE.bar(1).start_end[0], 0) << "the stored row is not changed";
}

TEST_F(Bars3D, EachBarLayerAndDirectionHasItsRecordAndItsThreeDName) {
  // Bars running north (90 degrees) between lines 3 and 4 are Y bars.
  struct Case {
    int8_t code;
    bool north;
    int32_t record;  // 0-based in CREINPARA
    const char* name;
  } cases[] = {
      {1, false, kTopXBars, "布面筋X"},     {1, true, kTopYBars, "布面筋Y"},
      {3, false, kMiddleXBars, "布中筋X"},  {3, true, kMiddleYBars, "布中筋Y"},
      {2, false, kBottomXBars, "布底筋X"},  {2, true, kBottomYBars, "布底筋Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    REIN_RECORD& w = row(1, c.code, 1);
    if (c.north) {
      w.angle = 9000;
      w.first_line = 3;
      w.second_line = 4;
      w.ref_node = 3;  // (6000, 0): across is -x
      site_end_x(w.site_points, kSiteFirst) = 5000.0f;
      site_end_y(w.site_points, kSiteFirst) = 6300.0f;
    }
    const std::vector<Piece> pieces = build();
    ASSERT_FALSE(pieces.empty());
    const int32_t layer = CREINPARA.layers[c.record].number;
    EXPECT_EQ(pieces[0].pen.layer, layer);
    EXPECT_EQ(pieces[0].pen.colour, CREINPARA.layers[c.record].colour);
    EXPECT_EQ(qmp::headless_graphics().model3d_layers().at(layer), GBK(c.name));
    EXPECT_EQ(GBK(c.name).size(), 7u);
  }
}

TEST_F(Bars3D, TheBarsStandAtTheLevelOfTheirSideOrTheLowerFaceLessOrPlusTheCover) {
  // Line 1 with a step: the left side (x < 0, walking north) from -2100 to -1500, the right side from
  // -2000 to -1300. A through bar east of the line takes the right side; with its far point west of
  // the line the left. A support bar takes the lower top (-1500) or the lower bottom (-2100). A
  // middle bar halfway between the top and the bottom its rule gives, without the cover.
  net_.line(1, 1, 2, {-1500, -2100, -1300, -2000});
  struct Case {
    const char* what;
    int8_t code;
    float far_x;
    float z;
  } cases[] = {
      {"top through bar on the right", 1, 6300.0f, -1340.0f},
      {"top through bar on the left", 1, -6300.0f, -1540.0f},
      {"bottom through bar on the right", 2, 6300.0f, -1960.0f},
      {"bottom through bar on the left", 2, -6300.0f, -2060.0f},
      {"middle through bar on the right", 3, 6300.0f, -1650.0f},
      {"top support bar", 11, 6300.0f, -1540.0f},
      {"bottom support bar", 12, -6300.0f, -2060.0f},
      {"middle support bar", 13, 6300.0f, -1800.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    REIN_RECORD& w = row(1, c.code, 1);
    site_end_x(w.site_points, kSiteFirst) = c.far_x;
    const std::vector<Piece> bar = runs(build());
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar[0].a.z, c.z);
  }
  // A side without slab gives way to the other side; a line without slab on either side places no
  // bar.
  net_.line(1, 1, 2, {kNone, kNone, -1300, -2000});
  REIN_RECORD& w = row(1, 1, 1);
  site_end_x(w.site_points, kSiteFirst) = -6300.0f;
  std::vector<Piece> bar = runs(build());
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(bar[0].a.z, -1340.0f);
  net_.line(1, 1, 2, {kNone, kNone, kNone, kNone});
  row(1, 11, 1);
  EXPECT_TRUE(build().empty());
}

TEST_F(Bars3D, TheWalkTakesTheRowsOfThePageThatTheFiltersLetThrough) {
  struct Case {
    const char* what;
    int32_t bar_layer, kind_scope, direction_scope;
    void (*change)(REIN_RECORD&);
    bool built;
  } cases[] = {
      {"a top bar on the top page", 1, 0, 0, [](REIN_RECORD&) {}, true},
      {"a top bar with every layer shown", 0, 0, 0, [](REIN_RECORD&) {}, true},
      {"a top bar on the bottom page", 2, 0, 0, [](REIN_RECORD&) {}, false},
      {"a free slot", 0, 0, 0, [](REIN_RECORD& w) { w.in_use = 0; }, false},
      {"a free bar placed by its points", 0, 0, 0, [](REIN_RECORD& w) { w.placement = 2; }, false},
      {"a column-bottom bar placed by its points", 0, 0, 0, [](REIN_RECORD& w) { w.placement = 3; }, false},
      {"a row not drawn", 0, 0, 0, [](REIN_RECORD& w) { w.drawn = 0; }, false},
      // The middle bar at y = 7000 lies in no slab block.
      {"a through bar off the slab", 0, 0, 0, [](REIN_RECORD& w) { w.offset = 7000; }, false},
      {"a support bar off the slab block", 0, 0, 0,
       [](REIN_RECORD& w) {
         w.code = 11;
         w.offset = 7000;
       },
       true},
      {"through bars only", 0, 1, 0, [](REIN_RECORD&) {}, true},
      {"support bars only", 0, 2, 0, [](REIN_RECORD&) {}, false},
      {"a support bar with support bars only", 0, 2, 0, [](REIN_RECORD& w) { w.code = 11; }, true},
      {"free bars only", 0, 3, 0, [](REIN_RECORD&) {}, false},
      {"X bars only", 0, 0, 1, [](REIN_RECORD&) {}, true},
      {"Y bars only", 0, 0, 2, [](REIN_RECORD&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNETDATA.current_bar_layer = c.bar_layer;
    CLAYREIN.kind_filter = c.kind_scope;
    CLAYREIN.direction_filter = c.direction_scope;
    REIN_RECORD& w = row(1, 1, 1);
    c.change(w);
    EXPECT_EQ(build().empty(), !c.built);
  }
}

TEST_F(Bars3D, ARowShowsAllItsBarsOrItsRepresentativeAndNeverALeftOutOne) {
  // Seven bars from y = 1000 at 200: the third (2) of a through row, the fourth (3) of a support
  // row, the first with the first-bar setting; with all bars shown the left-out ones are skipped,
  // and a left-out representative is not shown either.
  struct Case {
    const char* what;
    int8_t code;
    int8_t display_mode;
    int32_t choice;
    std::vector<int16_t> left_out;
    std::set<long> rows;
  } cases[] = {
      {"through, the middle one", 1, 1, 2, {}, {1400}},
      {"support, the middle one", 11, 1, 2, {}, {1600}},
      {"through, the first", 1, 1, 1, {}, {1000}},
      {"support, the first", 11, 1, 1, {}, {1000}},
      {"all bars but two", 1, 2, 2, {2, 7}, {1000, 1400, 1600, 1800, 2000}},
      {"the representative left out", 1, 1, 2, {3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLAYREIN.representative_choice = c.choice;
    REIN_RECORD& w = row(1, c.code, 7);
    w.display_mode = c.display_mode;
    w.left_out_count = static_cast<int16_t>(c.left_out.size());
    std::copy(c.left_out.begin(), c.left_out.end(), w.left_out);
    EXPECT_EQ(rows_of(build()), c.rows);
  }
}

TEST_F(Bars3D, ARowLaidBackwardsIsLaidFromItsOtherEnd) {
  // Spacing -200, 10 bars, first bar 5000 across: the same bars from 3200 to 5000 at +200.
  REIN_RECORD& w = row(1, 1, 10, 5000);
  w.spacing = -200;
  std::set<long> expected;
  for (int k = 0; k < 10; ++k) expected.insert(3200 + 200 * k);
  EXPECT_EQ(rows_of(build()), expected);
  EXPECT_EQ(CREINSITE.bar(1).spacing, -200) << "the stored row keeps its direction";
  EXPECT_EQ(CREINSITE.bar(1).offset, 5000);
}

TEST_F(Bars3D, ASupportBarRunsFromItsStartEndBehindTheLineToItsFarEndBeyondIt) {
  // On line 2 (x = 6000), 1000 up from node 3: 1200 behind the crossing and 800 beyond it, in one
  // straight run (the crossing itself is no corner of it).
  REIN_RECORD& w = row(1, 11, 1);
  w.first_line = w.second_line = 2;
  w.ref_node = 3;
  w.start_end[1] = 1200;
  w.far_end[1] = 800;
  const std::vector<Piece> bar = runs(build());
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_NEAR(bar[0].a.x, 4800.0, kNear);
  EXPECT_NEAR(bar[0].b.x, 6800.0, kNear);
  EXPECT_NEAR(bar[0].a.y, 1000.0, kNear);
  EXPECT_NEAR(bar[0].b.y, 1000.0, kNear);
}

TEST_F(Bars3D, TheHookAtATipDependsOnTheLayerAndTheEndShape) {
  // The far end of a grade-2 bar at y = 1000 east to line 2: 300 on at 0 degrees, then (two or three
  // segments) 200 up or down square to the bar, then 300 on. A stub points back along the bar (-x at
  // the far tip) and up or down by 0.707 S; at the end of a rising second leg (two segments) the stub
  // is tilted with the leg by 90 degrees and points down along it. The start tip of one segment:
  // towards +x, down for a top bar, up for the others.
  struct Case {
    const char* what;
    int8_t code;
    int16_t segments;
    int32_t second_angle;  // stored, hundredths
    bool far_hook;
    float far_dx, far_dz;
    float start_dz;
  } cases[] = {
      {"top, one segment", 1, 1, 0, true, -kStub, -kStub, -kStub},
      {"top, a falling second segment", 1, 2, -9000, false, 0, 0, -kStub},
      {"top, a rising second segment", 1, 2, 9000, true, -kStub, -kStub, -kStub},
      {"top, three segments rising", 1, 3, 9000, true, -kStub, -kStub, -kStub},
      {"top, three segments falling", 1, 3, -9000, true, -kStub, kStub, -kStub},
      {"bottom, one segment", 2, 1, 0, true, -kStub, kStub, kStub},
      {"bottom, three segments", 2, 3, 9000, true, -kStub, -kStub, kStub},
      {"middle, two segments falling", 3, 2, -9000, true, kStub, kStub, kStub},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    REIN_RECORD& w = row(1, c.code, 1);
    w.far_end[0] = c.segments;
    w.far_end[2] = 200;
    w.far_end[3] = 300;
    w.far_angles[1] = c.second_angle;
    const std::vector<Piece> pieces = build();
    const std::vector<Piece> bar = runs(pieces), hook = hooks(pieces);
    ASSERT_FALSE(bar.empty());
    const Point3f start = bar.front().a, tip = bar.back().b;
    ASSERT_EQ(hook.size(), c.far_hook ? 2u : 1u);
    EXPECT_EQ(hook[0].a.x, start.x);
    EXPECT_NEAR(hook[0].b.x - start.x, kStub, kNear);
    EXPECT_NEAR(hook[0].b.z - start.z, c.start_dz, kNear);
    if (!c.far_hook) continue;
    EXPECT_EQ(hook[1].a.x, tip.x);
    EXPECT_EQ(hook[1].a.z, tip.z);
    EXPECT_NEAR(hook[1].b.x - tip.x, c.far_dx, kNear);
    EXPECT_NEAR(hook[1].b.z - tip.z, c.far_dz, kNear);
    EXPECT_NEAR(hook[1].b.y, tip.y, kNear);
  }
}

TEST_F(Bars3D, AGradeOneBarGetsHalfCircleHooks) {
  // Diameter S = 100 from the tip, bulging away from the bar, then a tail of S/2 back towards it:
  // five pieces at each tip, the far one the start one's mirror image.
  REIN_RECORD& w = row(1, 2, 1);
  w.grade = 1;
  const std::vector<Piece> hook = hooks(build());
  ASSERT_EQ(hook.size(), 10u);
  const Point3f tip = hook[0].a;
  EXPECT_NEAR(tip.x, -300.0, kNear);
  const double r = 50.0, h = r * std::sqrt(0.5);
  const double expected[5][2] = {{-h, r - h}, {-r, r}, {-h, r + h}, {0, 2 * r}, {r, 2 * r}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(hook[k].b.x - tip.x, expected[k][0], kNear);
    EXPECT_NEAR(hook[k].b.z - tip.z, expected[k][1], kNear);
    EXPECT_NEAR(hook[5 + k].b.x - hook[5].a.x, -expected[k][0], kNear);
    EXPECT_NEAR(hook[5 + k].b.z - hook[5].a.z, expected[k][1], kNear);
  }
}

TEST_F(Bars3D, TheHookRoutinesTurnTheirPointsByTiltAndThenTurn) {
  // Worked by hand with S = 100, r = 50, L = 70.7 at the tip (1000, 2000, -1500).
  struct Case {
    const char* what;
    bool half_circle;
    int32_t dir, side;
    float tilt, turn;
    Point3f last;  // the last point less the tip
  } cases[] = {
      {"hook up", true, 1, 1, 0, 0, {50, 0, 100}},
      {"hook down", true, 1, -1, 0, 0, {50, 0, -100}},
      {"hook of a far tip", true, -1, 1, 0, 0, {-50, 0, 100}},
      {"hook turned a quarter", true, 1, 1, 0, 90, {0, 50, 100}},
      {"stub up", false, 1, 1, 0, 0, {70.7f, 0, 70.7f}},
      {"stub down of a far tip", false, -1, -1, 0, 0, {-70.7f, 0, -70.7f}},
      // x' = x cos t - z sin t, z' = x sin t + z cos t, then about the vertical.
      {"stub tilted a quarter", false, 1, 1, 90, 0, {-70.7f, 0, 70.7f}},
      {"stub tilted and turned", false, 1, 1, 90, 90, {0, -70.7f, 70.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Point3f out[6];
    int32_t n = 0;
    const float x = 1000, y = 2000, z = -1500;
    if (c.half_circle) {
      DRAW_I_RE3D(c.dir, x, y, z, c.tilt, c.turn, c.side, n, out);
    } else {
      DRAW_II_RE3D(c.dir, x, y, z, c.tilt, c.turn, c.side, n, out);
    }
    ASSERT_EQ(n, c.half_circle ? 6 : 2);
    EXPECT_EQ(out[0].x, x);
    EXPECT_EQ(out[0].z, z);
    EXPECT_NEAR(out[n - 1].x - x, c.last.x, 0.01);
    EXPECT_NEAR(out[n - 1].y - y, c.last.y, 0.01);
    EXPECT_NEAR(out[n - 1].z - z, c.last.z, 0.01);
  }
}

TEST_F(Bars3D, PiecesLongerThanFiveThousandInAnyAxisAreCutInEqualParts) {
  struct Case {
    const char* what;
    Point3f to;
    int32_t parts;
  } cases[] = {
      {"5000 stays whole", {5000, 0, 0}, 1},
      {"5001 in two", {0, 5001, 0}, 2},
      {"10000 in three", {0, 0, -10000}, 3},
      {"the largest axis counts", {4000, -5500, 3000}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Point3f> p = {{100, 200, 300}, {100 + c.to.x, 200 + c.to.y, 300 + c.to.z}};
    int32_t n = 2;
    DIVIDE_BAR_SEGMENT(p, n);
    ASSERT_EQ(n, c.parts + 1);
    for (int32_t t = 0; t <= c.parts; ++t) {
      const float f = static_cast<float>(t) / static_cast<float>(c.parts);
      EXPECT_NEAR(p[t].x, 100 + c.to.x * f, 0.01);
      EXPECT_NEAR(p[t].y, 200 + c.to.y * f, 0.01);
      EXPECT_NEAR(p[t].z, 300 + c.to.z * f, 0.01);
    }
  }
  // A bar's polyline, cut in place in a list with room to spare: the points after a cut piece move
  // on, and the list keeps its size.
  std::vector<Point3f> p(10);
  p[0] = {0, 0, 0};
  p[1] = {12000, 0, 0};
  p[2] = {12000, 300, 0};
  p[3] = {12000, 300, 6000};
  int32_t n = 4;
  DIVIDE_BAR_SEGMENT(p, n);
  ASSERT_EQ(n, 7);
  EXPECT_EQ(p.size(), 10u);
  const float xs[7] = {0, 4000, 8000, 12000, 12000, 12000, 12000};
  const float zs[7] = {0, 0, 0, 0, 0, 3000, 6000};
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(p[k].x, xs[k], 0.01);
    EXPECT_NEAR(p[k].z, zs[k], 0.01);
  }
  EXPECT_EQ(p[4].y, 300.0f);

  // Coordinates of a damaged file: a piece of 10^30 is cut in no more than 1000 parts, one without a
  // length stays whole.
  std::vector<Point3f> far = {{0, 0, 0}, {1e30f, 0, 0}, {INFINITY, 0, 0}};
  n = 3;
  DIVIDE_BAR_SEGMENT(far, n);
  EXPECT_EQ(n, 1002);
  EXPECT_EQ(far.back().x, INFINITY);
}

TEST_F(Bars3D, TheEndChainsRiseByTheirAnglesTheStartEndsTheOtherWay) {
  // At bar direction 0: the start end runs towards -x with its stored angles negated (its first
  // segment, stored at -30 degrees, rises by 30); the far end runs towards +x with them as stored.
  REIN_RECORD& w = CREINSITE.working;
  w = REIN_RECORD{};
  const int16_t shape[4] = {2, 1000, 400, 0};
  const int32_t angles[3] = {-3000, 9000, 0};
  std::copy_n(shape, 4, w.start_end);
  std::copy_n(shape, 4, w.far_end);
  std::copy_n(angles, 3, w.start_angles);
  std::copy_n(angles, 3, w.far_angles);
  Point3f pts[3];
  int32_t n = 0, sign = 0;
  const float ang = 0.0f;
  const double c = 1000 * std::cos(kPi / 6), s = 1000 * std::sin(kPi / 6);
  GET_REINEND_COOR3D(ang, 1, n, sign, pts);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(sign, 9000);
  EXPECT_NEAR(pts[0].x, -c, 0.01);
  EXPECT_NEAR(pts[0].z, s, 0.01);
  EXPECT_NEAR(pts[1].x, -c, 0.01);
  EXPECT_NEAR(pts[1].z, s - 400, 0.01);
  GET_REINEND_COOR3D(ang, 2, n, sign, pts);
  EXPECT_NEAR(pts[0].x, c, 0.01);
  EXPECT_NEAR(pts[0].z, -s, 0.01);
  EXPECT_NEAR(pts[1].z, -s + 400, 0.01);
  // A count of 0 is one segment, and is written back; a damaged count walks three at most.
  w.far_end[0] = 0;
  GET_REINEND_COOR3D(ang, 2, n, sign, pts);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(w.far_end[0], 1);
  w.far_end[0] = 40;
  GET_REINEND_COOR3D(ang, 2, n, sign, pts);
  EXPECT_EQ(n, 3);
}

TEST_F(Bars3D, ARadialGroupWhoseFirstBarFallsOffTheArcStartsOneSpacingOn) {
  // Support bars on arc line 5 about node 10 (20000, 0), radius 10000, from 90 to 180 degrees. The
  // group's angle 87 degrees lies off the arc, so it starts one spacing (1000 / 10000 rad = 5.73
  // degrees) on with one bar fewer: 3 bars at 92.73, 98.46, 104.19 degrees, each from 500 inside the
  // arc to 500 outside (its two crossings are one: the circle's other side is off the arc).
  net_.node(10, 20000, 0).node(11, 20000, 10000).node(12, 10000, 0);
  net_.arc(5, 11, 12, 10, 10000.0f, 90.0f, 180.0f, kSlab);
  REIN_RECORD& w = row(1, 11, 4);
  w.first_line = w.second_line = 5;
  w.spacing = 1000;
  w.angle = 8700;
  w.start_end[1] = w.far_end[1] = 500;
  const std::vector<Piece> bar = runs(build());
  ASSERT_EQ(bar.size(), 3u);
  // The crossing of a line nearly upright with the arc comes from the line's slope in single
  // precision: within a millimetre of the circle.
  const double step = 0.1 / (kPi / 180.0), on_circle = 1.0;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const double a = (87.0 + step * (k + 1)) * kPi / 180.0;
    EXPECT_NEAR(bar[k].a.x, 20000 + 9500 * std::cos(a), on_circle);
    EXPECT_NEAR(bar[k].a.y, 9500 * std::sin(a), on_circle);
    EXPECT_NEAR(bar[k].b.x, 20000 + 10500 * std::cos(a), on_circle);
    EXPECT_NEAR(bar[k].b.y, 10500 * std::sin(a), on_circle);
  }
  EXPECT_EQ(CREINSITE.bar(1).bar_count, 4) << "the stored row is not changed";
  EXPECT_EQ(CREINSITE.bar(1).angle, 8700);
  // Every bar off the arc (30 degrees and on, the circle's other side from 210): the row is dropped.
  w.angle = 3000;
  w.bar_count = 3;
  EXPECT_TRUE(build().empty());
}

TEST_F(Bars3D, AThroughRowWhoseFirstBarMissesItsArcStartsOneSpacingOnAtItsAngle) {
  // Bars running west (180 degrees) from arc line 5 (about node 10 at (0, 0), radius 10000, 0 to 90
  // degrees) to line 6 (x = -5000), laid from node 13 (20000, 20000) southwards: the first bar at
  // y = 10100 misses the arc, so the row starts again one spacing (300) on, at y = 9800 and 9500.
  net_.node(10, 0, 0).node(11, 10000, 0).node(12, 0, 10000).node(13, 20000, 20000);
  net_.node(14, -5000, 0).node(15, -5000, 12000);
  net_.arc(5, 11, 12, 10, 10000.0f, 0.0f, 90.0f, kSlab);
  net_.line(6, 14, 15, kSlab);
  net_.block(2, 1, 600.0f, -2.0f, {{-5000, 0}, {10000, 0}, {10000, 12000}, {-5000, 12000}});
  REIN_RECORD& w = row(1, 1, 3, 9900);
  w.first_line = 5;
  w.second_line = 6;
  w.ref_node = 13;
  w.spacing = 300;
  w.angle = 18000;
  site_end_x(w.site_points, kSiteFirst) = -5300.0f;
  site_end_y(w.site_points, kSiteFirst) = 9800.0f;
  const std::vector<Piece> pieces = build();
  EXPECT_EQ(rows_of(pieces), (std::set<long>{9500, 9800}));
  // The start end at the arc, 300 back east of its crossing: x = sqrt(10000^2 - 9800^2) + 300.
  const std::vector<Piece> bar = runs(pieces);
  ASSERT_FALSE(bar.empty());
  EXPECT_NEAR(bar[0].a.x, std::sqrt(1e8 - 9800.0 * 9800.0) + 300.0, kNear);
}

TEST_F(Bars3D, ABarWhoseEndFindsNoCrossingIsLeftOutAndTheNextIsNot) {
  // Bars east from line 1 to arc line 5 (about node 1 at (0, 0), radius 8000, 30 to 90 degrees):
  // the bar at y = 3700 passes below the arc's start (y = 4000) and is left out; those at 4100 and
  // 4500 end on the arc.
  net_.node(11, 6928.2f, 4000).node(12, 0, 8000);
  net_.arc(5, 11, 12, 1, 8000.0f, 30.0f, 90.0f, kSlab);
  REIN_RECORD& w = row(1, 1, 3, 3700);
  w.second_line = 5;
  w.spacing = 400;
  const std::vector<Piece> pieces = build();
  EXPECT_EQ(rows_of(pieces), (std::set<long>{4100, 4500}));
  std::map<long, double> tips;
  for (const Piece& p : runs(pieces)) tips[std::lround(p.b.y)] = std::max<double>(tips[std::lround(p.b.y)], p.b.x);
  for (const auto& [y, x] : tips) EXPECT_NEAR(x, std::sqrt(64e6 - double(y) * y) + 300.0, kNear) << y;
  // A support bar along its own support line (a test line parallel to it) has no start: nothing.
  REIN_RECORD& along = row(1, 11, 1);
  along.first_line = along.second_line = 3;
  EXPECT_TRUE(build().empty());
}

TEST_F(Bars3D, TheSectionAndTheMatrixRoutines) {
  float x[10], y[10];
  std::fill_n(x, 10, 7.0f);
  std::fill_n(y, 10, 7.0f);
  const float r = 10.0f, rot = static_cast<float>(kPi / 4);
  DIVIDE_CIRCLETOPOLY(r, rot, 2, x, y);
  EXPECT_EQ(x[0], 7.0f) << "fewer than three corners leave the lists alone";
  DIVIDE_CIRCLETOPOLY(r, rot, 4, x, y);
  const float h = static_cast<float>(10.0 * std::sqrt(0.5));
  const float ex[6] = {0, h, -h, -h, h, h}, ey[6] = {0, h, h, -h, -h, h};
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(x[k], ex[k], 1e-4) << k;
    EXPECT_NEAR(y[k], ey[k], 1e-4) << k;
  }
  EXPECT_EQ(x[6], 7.0f) << "N + 2 entries";

  // A quarter turn of (1, 2, 3) about each axis, worked by hand.
  struct Case {
    int32_t axis;
    Point3f turned;
  } cases[] = {{1, {1, -3, 2}}, {2, {-3, 2, 1}}, {3, {-2, 1, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    float m[9];
    const float quarter = static_cast<float>(kPi / 2);
    CHANGE_MATRIX(c.axis, quarter, m);
    float px = 1, py = 2, pz = 3;
    GET_MATRIX_COOR(m, px, py, pz);
    EXPECT_NEAR(px, c.turned.x, 1e-5);
    EXPECT_NEAR(py, c.turned.y, 1e-5);
    EXPECT_NEAR(pz, c.turned.z, 1e-5);
  }
  // By columns: M21 (the second value) multiplies Y into X'.
  const float m[9] = {1, 10, 0, 0, 1, 0, 0, 0, 1};
  float px = 1, py = 2, pz = 3;
  GET_MATRIX_COOR(m, px, py, pz);
  EXPECT_EQ(px, 21.0f);
  EXPECT_EQ(py, 2.0f);
}

}  // namespace
