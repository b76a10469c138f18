// Chair and tie-bar areas on small nets: the corners a pick snaps to, the beam strips the net area
// loses, the slots, the texts, and the four commands driven by queued answers. Expected areas are
// worked by hand from the coordinates (square metres; strips w L / 1000 - w², w in metres).
#include "bars/chair_areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

const qmtest::SideLevels kSlab{400, 0, 400, 0};

class ChairAreas : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
    CLAYREIN.drawing_scale = 1.0f;
    CFG_STOREMODE(1);
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  // Nodes 1..4 at the corners of the square (0,0)-(SIDE,SIDE), counter-clockwise from (0,0).
  void square(float side = 6000.0f) {
    net_.node(1, 0, 0).node(2, side, 0).node(3, side, side).node(4, 0, side);
  }
  // A beam (origin 2) of WIDTH from node I to node J as net line L.
  NETLINE_RECORD& beam(int32_t l, int32_t i, int32_t j, int16_t width) {
    NETLINE_RECORD& r = net_.line(l, i, j, kSlab);
    r.origin = kOriginFoundationBeam;
    r.width = width;
    return r;
  }
  // GET_AREACORNERCOOR on the window (x1, y1)-(x2, y2) as the add command forms it, into slot 1.
  int32_t window_area(float x1, float y1, float x2, float y2) {
    float x[kChairPickRoom] = {x1, x2, x2, x1}, y[kChairPickRoom] = {y1, y1, y2, y2};
    int32_t nc = 0;
    GET_AREACORNERCOOR(4, x, y, nc, 1);
    return nc;
  }
  // Area SLOT as the add command stores it on OK, with the default values.
  static MADENG_AREA& stored_area(int32_t slot, std::vector<std::pair<float, float>> corners) {
    MADENG_AREA& a = CMADENG.area(slot);
    a = MADENG_AREA{};
    store_chair_values(ChairValues{}, a);
    a.in_use = 1;
    a.corner_count = static_cast<int16_t>(corners.size());
    for (size_t k = 0; k < corners.size(); ++k) {
      a.x[k] = corners[k].first;
      a.y[k] = corners[k].second;
    }
    CMADENG.count = std::max(CMADENG.count, slot);
    return a;
  }
  std::vector<std::string> texts_drawn() const {
    std::vector<std::string> out;
    for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
      if (e.kind == qmp::EntityKind::Text) out.push_back(e.text);
    return out;
  }

  qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(ChairAreas, AWindowDraggedEitherWayGivesItsFourNodesCounterClockwiseFromTheLowest) {
  square();
  net_.node(5, 3000, 3000);  // inside, nearer to no picked corner than a corner node
  const float lo = -100.0f, hi = 6100.0f;
  const struct {
    float x1, y1, x2, y2;
  } drags[] = {{lo, lo, hi, hi}, {hi, hi, lo, lo}, {lo, hi, hi, lo}, {hi, lo, lo, hi}};
  for (const auto& d : drags) {
    float x[kChairPickRoom] = {d.x1, d.x2, d.x2, d.x1}, y[kChairPickRoom] = {d.y1, d.y1, d.y2, d.y2};
    int32_t nc = 0;
    GET_AREACORNERCOOR(4, x, y, nc, 1);
    ASSERT_EQ(nc, 4) << d.x1 << "," << d.y1;
    const MADENG_AREA& a = CMADENG.area(1);
    const float ex[4] = {0, 6000, 6000, 0}, ey[4] = {0, 0, 6000, 6000};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(a.x[k], ex[k]) << "drag from " << d.x1 << "," << d.y1 << " corner " << k;
      EXPECT_EQ(a.y[k], ey[k]) << "drag from " << d.x1 << "," << d.y1 << " corner " << k;
      EXPECT_EQ(x[k], ex[k]) << "the stored corners come back in the pick";
    }
    EXPECT_FLOAT_EQ(a.net_area, 36.0f);
  }
}

TEST_F(ChairAreas, CornersSnapToTheNearestNodeOnceAndUnusablePicksGiveNoArea) {
  square();
  // Two picked corners beside node 2 give it once: a triangle of half the square.
  {
    float x[kChairPickRoom] = {-50, 6050, 6050, 6050}, y[kChairPickRoom] = {-50, -50, 50, 6050};
    int32_t nc = 0;
    GET_AREACORNERCOOR(4, x, y, nc, 1);
    ASSERT_EQ(nc, 3);
    EXPECT_EQ(CMADENG.area(1).x[1], 6000.0f);
    EXPECT_EQ(CMADENG.area(1).y[2], 6000.0f);
    EXPECT_FLOAT_EQ(CMADENG.area(1).net_area, 18.0f);
  }
  // A window holding two nodes, and a pick whose three nodes lie on a line (plan area 0).
  EXPECT_EQ(window_area(-100, -100, 6100, 100), 2);
  net_.node(5, 3000, 0);
  {
    float x[kChairPickRoom] = {-100, 6100, 6100, 3000, -100}, y[kChairPickRoom] = {-100, -100, 100, 100, 100};
    int32_t nc = -1;
    GET_AREACORNERCOOR(5, x, y, nc, 1);
    EXPECT_EQ(nc, 0);
  }
  // A negative net area: three beams of 4100 along the diagonal take 3 x (4.1 x 8.20 - 4.1²) > 36.
  net_.node(6, 100, 100).node(7, 5900, 5900);
  for (int32_t l = 1; l <= 3; ++l) beam(l, 6, 7, 4100);
  EXPECT_EQ(window_area(-100, -100, 6100, 6100), 0);
  EXPECT_LT(CMADENG.area(1).net_area, 0.0f);
}

TEST_F(ChairAreas, MoreThanTwentyDistinctNodesCannotBeStored) {
  // 21 nodes on a circle, each the nearest to one of 21 picked corners just outside it.
  const int n = 21;
  float x[kChairPickRoom] = {}, y[kChairPickRoom] = {};
  for (int k = 0; k < n; ++k) {
    const double a = 2.0 * 3.14159265358979 * k / n;
    net_.node(k + 1, static_cast<float>(5000 * std::cos(a)), static_cast<float>(5000 * std::sin(a)));
    x[k] = static_cast<float>(5100 * std::cos(a));
    y[k] = static_cast<float>(5100 * std::sin(a));
  }
  int32_t nc = -1;
  GET_AREACORNERCOOR(n, x, y, nc, 1);
  EXPECT_EQ(nc, 0);
  // Twenty of them are stored.
  for (int k = 0; k < 20; ++k) {
    const double a = 2.0 * 3.14159265358979 * k / 20;
    x[k] = static_cast<float>(5100 * std::cos(a));
    y[k] = static_cast<float>(5100 * std::sin(a));
  }
  GET_AREACORNERCOOR(20, x, y, nc, 1);
  EXPECT_EQ(nc, 20);
}

// One beam of 500 in the square 6000 x 6000 (a window round it): what it takes from the 36 m².
TEST_F(ChairAreas, BeamStripsTakenFromTheArea) {
  const struct {
    const char* what;
    float x1, y1, x2, y2;
    float strip;
  } cases[] = {
      {"inside over 4000: 0.5 x 4 - 0.25", 1000, 3000, 5000, 3000, 1.75f},
      {"along an edge, both ends on it: half", 0, 1000, 0, 5000, 0.875f},
      {"across, both ends outside: nothing", -1000, 3000, 7000, 3000, 0.0f},
      {"one end on the outline, one outside: nothing", 6000, 3000, 8000, 3000, 0.0f},
      {"from the outline across the inside: whole", 0, 3000, 6000, 3000, 0.5f * 6.0f - 0.25f},
      {"one end outside: 4000 to the crossing, less half the square", 2000, 2000, 8000, 2000, 0.5f * 4.0f - 0.125f},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    square();
    net_.node(5, c.x1, c.y1).node(6, c.x2, c.y2);
    beam(1, 5, 6, 500);
    ASSERT_EQ(window_area(-100, -100, 6100, 6100), 4) << c.what;
    EXPECT_NEAR(CMADENG.area(1).net_area, 36.0f - c.strip, 1e-4f) << c.what;
  }
}

TEST_F(ChairAreas, ArcBeamsCountByTheirStoredRadiusAndAngles) {
  // An arc about node 5 at (3000, 0) of radius 3000 from 0 to 180 degrees, ends on the south edge:
  // its middle (3000, 3000) is inside, so the whole strip: L = 3000 pi, 0.5 x 3 pi - 0.25.
  square();
  net_.node(5, 3000, 0);
  NETLINE_RECORD& r = beam(1, 1, 2, 500);
  r.arc_centre = 5;
  r.radius = 30000;
  r.arc_start = 0;
  r.arc_end = 180000;
  ASSERT_EQ(window_area(-100, -100, 6100, 6100), 4);
  EXPECT_NEAR(CMADENG.area(1).net_area, 36.0f - (1.5f * 3.14159265f - 0.25f), 1e-4f);
  // Turned to bulge south (180 to 360): its middle is outside, nothing is taken. A wall counts too.
  r.arc_start = 180000;
  r.arc_end = 360000;
  r.origin = kOriginWall;
  ASSERT_EQ(window_area(-100, -100, 6100, 6100), 4);
  EXPECT_FLOAT_EQ(CMADENG.area(1).net_area, 36.0f);
  // A net line that is neither a beam nor a wall takes nothing.
  net_.node(6, 1000, 3000).node(7, 5000, 3000);
  net_.line(2, 6, 7, kSlab).width = 500;
  ASSERT_EQ(window_area(-100, -100, 6100, 6100), 4);
  EXPECT_FLOAT_EQ(CMADENG.area(1).net_area, 36.0f);
}

TEST_F(ChairAreas, SlotsAreReusedBeforeTheCountGrows) {
  int32_t slot = -1;
  GET_MADENGAREANO(slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(CMADENG.count, 1);
  for (int32_t k = 1; k <= kMaxChairAreas; ++k) stored_area(k, {{0, 0}, {1, 0}, {1, 1}});
  GET_MADENGAREANO(slot);
  EXPECT_EQ(slot, 0) << "all 20 in use";
  CMADENG.area(7).in_use = 0;
  GET_MADENGAREANO(slot);
  EXPECT_EQ(slot, 7);
  EXPECT_EQ(CMADENG.count, 20);
  CMADENG.area(7).in_use = 1;
  CMADENG.area(20).in_use = 0;
  CMADENG.count = 19;
  CMADENG.area(19).in_use = 1;
  GET_MADENGAREANO(slot);
  EXPECT_EQ(slot, 20) << "none free up to the count: the count grows";
  EXPECT_EQ(CMADENG.count, 20);
}

TEST_F(ChairAreas, TheTextsOfTheThreeChairTypesAndTheTie) {
  MADENG_AREA a{};
  store_chair_values(ChairValues{}, a);
  EXPECT_EQ(chair_text(a), "A10(2.00)-0:100+2(100+100)");
  EXPECT_EQ(tie_text(a), "A10(2.00)-400+12.5*10");
  ChairValues v;
  v.chair_grade = 2;
  v.chair_diameter = 8;
  v.chair_density = 1.5f;
  v.chair_type = 1;
  v.l1 = 200;
  v.l2 = 150;
  v.tie_grade = 7;
  v.tie_diameter = 6;
  v.tie_density = 0.75f;
  v.tie_l1 = 350;
  store_chair_values(v, a);
  EXPECT_EQ(chair_text(a), "B8(1.50)-1:200+3*150");
  EXPECT_EQ(tie_text(a), "D6(0.75)-350+12.5*6") << "grades beyond 3 are written D";
  a.chair_type = 2;
  a.chair_grade = 3;
  a.chair_diameter = 12;
  EXPECT_EQ(chair_text(a), "C12(1.50)-2:200+4*150");
  // The sheet takes sizes beyond the record's 2-byte words; they are stored at the word's limit.
  v.l1 = 40000;
  store_chair_values(v, a);
  EXPECT_EQ(a.chair_sizes[0], 32767);
}

TEST_F(ChairAreas, AnAreaIsDrawnOnTheHighlightLayerWithItsTwoTexts) {
  stored_area(1, {{0, 0}, {6000, 0}, {6000, 3000}});
  CLAYREIN.text_factor = 2.0f;
  CLAYREIN.drawing_scale = 100.0f;
  DRAW_SINGLEMADENG_INFORMATION(1, 12);
  const auto& list = qmp::headless_graphics().current_figure().entities;
  ASSERT_EQ(list.size(), 5u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(list[k].kind, qmp::EntityKind::Line);
    EXPECT_EQ(list[k].pen.width, 2);
  }
  for (int k = 3; k < 5; ++k) {
    const qmp::Entity& t = list[k];
    EXPECT_EQ(t.pen.layer, CLAYREIN.highlight_layer);
    EXPECT_EQ(t.pen.colour, 12);
    EXPECT_EQ(t.pen.tag, 1);
    EXPECT_EQ(t.pen.width, 1);
    EXPECT_FLOAT_EQ(t.x[0], 4000.0f) << "the mean of the corners";
    EXPECT_FLOAT_EQ(t.y[0], 1000.0f);
    EXPECT_FLOAT_EQ(t.size[0], 160.0f) << "height 0.8 x the code text size x the scale";
    EXPECT_FLOAT_EQ(t.size[1], 200.0f);
    EXPECT_EQ(t.halign, 2);
    EXPECT_EQ(t.valign, k == 3 ? 1 : 3) << "the chair text above the centre, the tie text below";
  }
  EXPECT_EQ(CLAYREIN.pen_tag, 1);
}

TEST_F(ChairAreas, AddingAreasByWindowAndPolygonUntilEsc) {
  square();
  net_.node(5, 12000, 0).node(6, 12000, 6000);
  script_.answer("window -100 -100 6100 6100");
  script_.answer("dialog ok chair_spec=B8 chair_density=1.5 chair_type=1 chair_l1=200 chair_l2=150");
  // Tab to the polygon; an unusable polygon (two nodes) asks for the next one in the same mode.
  script_.answer("tab");
  script_.answer("fence 5900 -100 12100 -100 12100 100");
  script_.answer("fence 5900 -100 12100 -100 12100 6100 5900 6100");
  script_.answer("dialog ok");
  script_.answer("esc");
  SET_MADENG_REIN();
  ASSERT_EQ(CMADENG.count, 2) << "the unusable pick's slot went back before the next was given";
  const MADENG_AREA& a = CMADENG.area(1);
  const MADENG_AREA& b = CMADENG.area(2);
  EXPECT_EQ(a.in_use, 1);
  EXPECT_EQ(a.corner_count, 4);
  EXPECT_EQ(chair_text(a), "B8(1.50)-1:200+3*150");
  EXPECT_EQ(b.in_use, 1);
  EXPECT_EQ(b.corner_count, 4);
  EXPECT_EQ(chair_text(b), chair_text(a)) << "the next area starts with the values of the last";
  EXPECT_FLOAT_EQ(b.net_area, 36.0f);
  EXPECT_TRUE(script_.shows("请用围区选取: 布置马镫和拉接筋的区域"));
  const auto texts = texts_drawn();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "B8(1.50)-1:200+3*150");

  // A new command starts with the values of the slot at the count.
  script_.answer("window -100 -100 6100 6100");
  script_.answer("dialog cancel");
  SET_MADENG_REIN();
  EXPECT_EQ(CMADENG.count, 3);
  EXPECT_EQ(CMADENG.area(3).in_use, 0) << "Cancel frees the slot and ends the command";
  EXPECT_NE(script_.transcript().find("chair_spec: text \"\" = \"B8\""), std::string::npos);

  // The cancelled slot 3 is the slot at the count but was never given values: the next command
  // starts with those of area 2 again, not with a grade and diameter of 0.
  const size_t before = script_.transcript().size();
  script_.answer("window -100 -100 6100 6100");
  script_.answer("dialog ok");
  SET_MADENG_REIN();
  EXPECT_NE(script_.transcript().find("chair_spec: text \"\" = \"B8\"", before), std::string::npos)
      << script_.transcript().substr(before);
  EXPECT_EQ(chair_text(CMADENG.area(3)), "B8(1.50)-1:200+3*150");
}

TEST_F(ChairAreas, AFullStoreShowsMessageFourAndEnds) {
  square();
  for (int32_t k = 1; k <= kMaxChairAreas; ++k) stored_area(k, {{0, 0}, {6000, 0}, {6000, 6000}});
  script_.answer("window -100 -100 6100 6100");
  script_.answer("msgbox ok");
  SET_MADENG_REIN();
  EXPECT_TRUE(script_.shows("布置的马镫区域数已满界(20),不能再布置!"));
  EXPECT_EQ(CMADENG.count, 20);
}

TEST_F(ChairAreas, DeletingFreesEveryAreaHoldingThePoint) {
  stored_area(1, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
  stored_area(2, {{3000, 0}, {9000, 0}, {9000, 6000}, {3000, 6000}});
  stored_area(3, {{6000, 0}, {12000, 0}, {12000, 6000}});
  script_.answer("point 6000 10000");  // in none
  script_.answer("point 6000 3000");   // on the boundary of 1 and 3, inside 2
  script_.answer("point 4000 3000");   // inside 1
  script_.answer("esc");
  DEL_MADENG_REIN();
  EXPECT_EQ(CMADENG.area(1).in_use, 0);
  EXPECT_EQ(CMADENG.area(2).in_use, 0);
  EXPECT_EQ(CMADENG.area(3).in_use, 1);
  // After each deletion the highlight layer holds the areas left, drawn again: at the end area 3.
  const auto& list = qmp::headless_graphics().current_figure().entities;
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].x[1], 6000.0f);
  EXPECT_EQ(list[1].x[1], 12000.0f);
}

TEST_F(ChairAreas, EditingTheDataOfTheLastAreaHoldingThePoint) {
  stored_area(1, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}).net_area = 13.0f;
  stored_area(2, {{3000, 0}, {9000, 0}, {9000, 6000}, {3000, 6000}}).net_area = 13.0f;
  script_.answer("point 4000 3000");
  script_.answer("dialog ok chair_density=2.5 tie_l1=500");
  script_.answer("point 1000 3000");
  script_.answer("dialog cancel chair_density=3");
  script_.answer("tab");
  MODI_MADENG_REIN();
  EXPECT_EQ(CMADENG.area(2).chair_density, 2.5f);
  EXPECT_EQ(CMADENG.area(2).tie_length, 500);
  EXPECT_EQ(CMADENG.area(1).chair_density, 2.0f) << "Cancel changes nothing";
  EXPECT_EQ(CMADENG.area(1).x[2], 6000.0f) << "the corners stay";
  EXPECT_NE(script_.transcript().find("chair_count: text \"\" = \"26\""), std::string::npos) << "13 m² at 2.0";
}

TEST_F(ChairAreas, ReshapingDragsACornerAndFindsTheAreaAgain) {
  square();
  net_.node(5, 0, 12000);
  stored_area(1, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
  script_.answer("point 3000 3000");
  script_.answer("point 200 5800");  // the corner nearest: (0, 6000)
  script_.answer("move 100 8000");
  script_.answer("point 0 12000");
  script_.answer("esc");
  MODI_MADENG_REINAREA();
  const MADENG_AREA& a = CMADENG.area(1);
  ASSERT_EQ(a.in_use, 1);
  ASSERT_EQ(a.corner_count, 4);
  EXPECT_EQ(a.x[3], 0.0f);
  EXPECT_EQ(a.y[3], 12000.0f) << "the dragged corner snapped to the node there";
  EXPECT_FLOAT_EQ(a.net_area, 54.0f) << "the trapezoid (6000 + 12000) / 2 x 6000";
}

TEST_F(ChairAreas, AReshapeLeavingFewerThanThreeCornersFreesTheArea) {
  net_.node(1, 0, 0).node(2, 6000, 0).node(3, 0, 6000);
  stored_area(1, {{0, 0}, {6000, 0}, {0, 6000}});
  script_.answer("point 1000 1000");
  script_.answer("point 0 5900");  // corner (0, 6000) dragged onto (0, 0)
  script_.answer("point 0 0");
  script_.answer("esc");
  MODI_MADENG_REINAREA();
  EXPECT_EQ(CMADENG.area(1).in_use, 0);
}

TEST_F(ChairAreas, AnEscapedDragChangesNothing) {
  square();
  stored_area(1, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}).net_area = 36.0f;
  script_.answer("point 3000 3000");
  script_.answer("point 5900 5900");
  script_.answer("move 7000 7000");
  script_.answer("esc");
  script_.answer("esc");
  MODI_MADENG_REINAREA();
  const MADENG_AREA& a = CMADENG.area(1);
  EXPECT_EQ(a.in_use, 1);
  EXPECT_EQ(a.x[2], 6000.0f);
  EXPECT_EQ(a.y[2], 6000.0f);
}

}  // namespace
