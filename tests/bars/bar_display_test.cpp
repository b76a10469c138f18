// The display modes of a bar page and the coincident-bar check on rows written here: which rows
// coincide (free bars by direction and mid point, rows between net lines by their lines, node, offset
// and angle; always one code, cover and placement), the order of the lists, the layer filter, the
// lists' room; the display choices 0 and 1 on every slot and the switch of picked bars.
#include "bars/bar_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bars/bar_picking.h"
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
constexpr int32_t kEveryLayer = 0;
constexpr int32_t kFromBarPages = 1;

class BarDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::reset_module_and_host();
    set_CLAYREIN_defaults();
    for (LAYER_RECORD& l : CREINPARA.layers) l.colour = 1;
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmtest::reset_module_and_host();
  }

  // A free bar of CODE in slot N: its first bar from (X, Y), LENGTH long at DEGREES.
  static REIN_RECORD& free_bar(int32_t n, int32_t code, float x, float y, double degrees, float length = 3000.0f) {
    REIN_RECORD& r = CREINSITE.bar(n);
    r = REIN_RECORD{};
    r.in_use = r.shown = 1;
    r.code = static_cast<int8_t>(code);
    r.placement = 2;
    r.bar_count = 3;
    r.cover = 40;
    float* p = r.site_points;
    const double a = degrees * kPi / 180.0;
    for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
      site_start_x(p, which) = x;
      site_start_y(p, which) = y;
      site_end_x(p, which) = x + static_cast<float>(length * std::cos(a));
      site_end_y(p, which) = y + static_cast<float>(length * std::sin(a));
    }
    CREINSITE.count = std::max(CREINSITE.count, n);
    return r;
  }
  // A row laid between net lines, with the values the check compares.
  static REIN_RECORD& laid_row(int32_t n, int32_t code, int16_t first, int16_t second, int16_t node, int32_t offset,
                               int32_t angle) {
    REIN_RECORD& r = free_bar(n, code, 0.0f, static_cast<float>(offset), 0.0);
    r.placement = 1;
    r.first_line = first;
    r.second_line = second;
    r.ref_node = node;
    r.offset = offset;
    r.angle = angle;
    return r;
  }
  static std::vector<int16_t> listed() {
    return {CEDITSTACK.picked_first, CEDITSTACK.picked_first + CLAYREIN.picked_bar_count};
  }
  static void check(int32_t filter) {
    CHECK_REINSITE_SUPERPOSITION(filter, CEDITSTACK.picked_first, CEDITSTACK.picked_second, kFromBarPages);
  }

  qmp::ScopedHeadlessGraphics host_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(BarDisplay, CoincidentPairsByPlacement) {
  struct Case {
    const char* name;
    void (*second)();  // writes slot 2 beside the free bar of slot 1 and the support row of slot 3
    bool coincide;
  } cases[] = {
      {"a free bar drawn the other way between the same points",
       [] { free_bar(2, 21, 4000.0f, 1000.0f, 180.0); }, true},
      {"free bars 0.2 degree apart", [] { free_bar(2, 21, 1000.0f, 1000.0f, 0.2); }, false},
      {"free bars whose mid points are 0.2 apart", [] { free_bar(2, 21, 1000.0f, 1000.2f, 0.0); }, false},
      {"free bars 0.05 degree and 0.05 apart",
       [] {  // turned about a mid point 0.05 above the other's
         const double a = 0.05 * kPi / 180.0;
         free_bar(2, 21, static_cast<float>(2500.0 - 1500.0 * std::cos(a)), static_cast<float>(1000.05 - 1500.0 * std::sin(a)),
                  0.05);
       },
       true},
      {"free bars whose mid points are 0.05 apart on either side of a whole millimetre",
       [] { free_bar(2, 21, 1000.0f, 999.95f, 0.0); }, true},
      {"a free bar of the bottom layer", [] { free_bar(2, 22, 1000.0f, 1000.0f, 0.0); }, false},
      {"a free bar of other steel on the same place",
       [] {
         REIN_RECORD& r = free_bar(2, 21, 1000.0f, 1000.0f, 0.0);
         r.diameter = 25;
         r.spacing = 100;
       },
       true},
      {"a free bar of another cover", [] { free_bar(2, 21, 1000.0f, 1000.0f, 0.0).cover = 50; }, false},
      {"a free bar with no bars", [] { free_bar(2, 21, 1000.0f, 1000.0f, 0.0).bar_count = 0; }, false},
      {"a free bar deleted", [] { free_bar(2, 21, 1000.0f, 1000.0f, 0.0).in_use = 0; }, false},
      {"support bars on the same lines, node, offset and angle", [] { laid_row(2, 11, 7, 7, 3, 200, 9000); }, true},
      {"support bars of another cover", [] { laid_row(2, 11, 7, 7, 3, 200, 9000).cover = 50; }, false},
      {"support bars at another offset", [] { laid_row(2, 11, 7, 7, 3, 400, 9000); }, false},
      {"support bars from another node", [] { laid_row(2, 11, 7, 7, 4, 200, 9000); }, false},
      {"support bars at another angle", [] { laid_row(2, 11, 7, 7, 3, 200, 9001); }, false},
      {"support bars on another line", [] { laid_row(2, 11, 7, 8, 3, 200, 9000); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CREINSITE.count = 0;
    free_bar(1, 21, 1000.0f, 1000.0f, 0.0);
    laid_row(3, 11, 7, 7, 3, 200, 9000);  // the support bars' pair; of another placement than a free bar
    c.second();
    check(kEveryLayer);
    EXPECT_EQ(listed(), c.coincide ? std::vector<int16_t>{static_cast<int16_t>(CREINSITE.bar(2).placement == 2 ? 1 : 2)}
                                   : std::vector<int16_t>{});
  }
}

TEST_F(BarDisplay, ThreeCoincidentBarsListTheEarlierOfEachPairAndTheFilterTakesTheLayer) {
  for (int32_t n = 1; n <= 3; ++n) free_bar(n, 22, 500.0f, 500.0f, 45.0);
  free_bar(4, 21, 500.0f, 500.0f, 45.0);
  free_bar(5, 21, 500.0f, 500.0f, 45.0);
  struct Case {
    int32_t filter;
    std::vector<int16_t> listed;
  } cases[] = {{2, {1, 1, 2}}, {1, {4}}, {3, {}}, {kEveryLayer, {1, 1, 2, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    check(c.filter);
    EXPECT_EQ(listed(), c.listed);
    for (int32_t k = 0; k < CLAYREIN.picked_bar_count; ++k) EXPECT_EQ(CEDITSTACK.picked_second[k], kPickedBar);
  }
}

TEST_F(BarDisplay, MorePairsThanTheListsHoldStopAt2000) {
  // 66 bars on one place: 2145 pairs.
  for (int32_t n = 1; n <= 66; ++n) free_bar(n, 21, 0.0f, 0.0f, 30.0);
  check(kEveryLayer);
  ASSERT_EQ(CLAYREIN.picked_bar_count, kPickListRoom);
  EXPECT_EQ(CEDITSTACK.picked_first[0], 1);
  EXPECT_EQ(CEDITSTACK.picked_first[64], 1);
  EXPECT_EQ(CEDITSTACK.picked_first[65], 2);
  // Bar i pairs with the 66 - i after it: bars 1 to 48 give 1992 pairs, bar 49 the last 8.
  EXPECT_EQ(CEDITSTACK.picked_first[kPickListRoom - 1], 49);
  EXPECT_EQ(CEDITSTACK.picked_first[1991], 48);
}

TEST_F(BarDisplay, NothingFoundClearsThePromptAndHighlightsNothing) {
  free_bar(1, 21, 0.0f, 0.0f, 0.0);
  free_bar(2, 21, 0.0f, 5000.0f, 0.0);
  check(kEveryLayer);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 0);
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
    EXPECT_NE(e.pen.layer, CLAYREIN.highlight_layer);
}

TEST_F(BarDisplay, ChoicesZeroAndOneReachEverySlotOfEveryLayer) {
  free_bar(1, 21, 0.0f, 0.0f, 0.0).display_mode = 2;
  free_bar(2, 22, 0.0f, 3000.0f, 0.0).display_mode = 0;
  free_bar(3, 23, 0.0f, 6000.0f, 0.0).in_use = 0;
  CMOTHERREIN.count = 2;
  CMOTHERREIN.group(2).display_mode = 2;
  for (int32_t choice : {0, 1}) {
    CLAYREIN.display_choice = choice;
    RESHOW_REIN(kLayerTop);
    for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(CREINSITE.bar(n).display_mode, choice + 1) << n;
    for (int32_t g = 1; g <= 2; ++g) EXPECT_EQ(CMOTHERREIN.group(g).display_mode, choice + 1) << g;
  }
}

TEST_F(BarDisplay, ChoiceTwoSwitchesEachPickUntilAPickTakesNothing) {
  free_bar(1, 21, 0.0f, 0.0f, 0.0).display_mode = 2;
  free_bar(2, 21, 0.0f, 3000.0f, 0.0).display_mode = 0;
  free_bar(3, 21, 0.0f, 6000.0f, 0.0).display_mode = 1;
  CLAYREIN.display_choice = 2;
  for (const char* a : {"point 1500 0", "point 1500 3000", "end", "point 1500 0", "end", "end"}) script_.answer(a);
  RESHOW_REIN(kLayerTop);
  // Bar 1 switched twice (2, 1, 2), bar 2 from 0 to 2, bar 3 not picked.
  EXPECT_EQ(CREINSITE.bar(1).display_mode, 2);
  EXPECT_EQ(CREINSITE.bar(2).display_mode, 2);
  EXPECT_EQ(CREINSITE.bar(3).display_mode, 1);
  EXPECT_NE(script_.transcript().find("选取: 切换表示的钢筋"), std::string::npos);
}

}  // namespace
