// Dividing a through-bar group into stored rows: the count rules, the runs between the side lines,
// the splits at slab steps and beam sites, joining onto stored rows, the pieces that cannot bound a
// bar, the redraw of the whole layer after a join, and a bar store that fills in the middle of a
// group. Expected rows are worked by hand from the fixtures' coordinates.
#include "bars/through_division.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "bars/bar_groups.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/bar_layers.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/layout_raft.h"
#include "fixtures/step_net.h"
#include "fixtures/test_paths.h"
#include "model/int_rec_stores.h"
#include "net/net_display.h"
#include "platform/host/headless_graphics.h"
#include "platform/render/figure_render.h"

namespace {

using namespace qm;

constexpr int32_t kBarColour = 3, kLabelColour = 5;
constexpr int32_t kMarkerColour = 6;

// What a stored row is checked by.
struct Row {
  int16_t first, second, node;
  int32_t offset;
  int16_t count;
  int32_t angle = 0;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{" << r.first << "->" << r.second << " node " << r.node << " offset " << r.offset << " count "
           << r.count << " angle " << r.angle << "}";
}

std::vector<Row> rows_of(int32_t group) {
  std::vector<Row> out;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != group) continue;
    out.push_back({r.first_line, r.second_line, r.ref_node, r.offset, r.bar_count, r.angle});
  }
  return out;
}

// The bar layers and the label text as the bar pages have them.
void set_bar_page_defaults() {
  qmtest::set_test_bar_layers(100.0f, kBarColour, kLabelColour);
  CREINPARA.text_sizes[kTextBarLabel] = {2.5f, 3.5f};
  CREINPARA.bar_circle_radius = 4.0f;
  CREINPARA.cover = 40;
  std::fill(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), 35);
  CREINPARA.split_at_levels = 1;
  CREINPARA.deduct_at_beams = 0;
  CLAYREIN.grade = 2;
  CLAYREIN.diameter = 16;
  CLAYREIN.concrete_grade = 30;
  CLAYREIN.new_rows_shown = 1;
  CLAYREIN.new_group_display_mode = 2;
}

// The group to lay: its code, sides, reference node, angle and the three values of the sheet.
struct Group {
  int32_t code;
  std::vector<int16_t> start;
  int32_t ref;
  std::vector<int16_t> end;
  float angle;
  int32_t offset, spacing, count;
  int32_t userend = 1;
};

// As the through-bar command lays a confirmed group: the layout state, the group record, the rows.
int32_t lay(const Group& g) {
  LayReinBlock& s = CLAYREIN;
  s.current_code = g.code;
  s.start_count = static_cast<int32_t>(g.start.size());
  std::copy(g.start.begin(), g.start.end(), s.start_lines);
  s.end_count = static_cast<int32_t>(g.end.size());
  std::copy(g.end.begin(), g.end.end(), s.end_lines);
  s.ref_node = g.ref;
  s.angle = g.angle;
  s.offset = g.offset;
  s.spacing = g.spacing;
  s.bar_count = g.count;
  s.direction_sign = g.spacing < 0 ? -1 : 1;
  if (g.userend == 1) {
    const int32_t sizes[12] = {100, 0, 0, 0, 0, 0, 150, 0, 0, 0, 0, 0};
    std::copy_n(sizes, 12, s.end_sizes);
  }
  const int32_t expanded = 1;
  SAVE_MOTHERDATA(expanded, g.userend);
  const int32_t place = 1;
  SOLVE_SPANREIN_INFORMATION(g.code, place, g.userend);
  return s.current_group;
}

std::vector<qmp::Entity> on_layer(int32_t layer) {
  std::vector<qmp::Entity> out;
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
    if (e.pen.layer == layer) out.push_back(e);
  return out;
}

// A line in a colour no bar is drawn in, on LAYER: it stays unless the layer is cleared.
void marker_on(int32_t layer) {
  CFG_PEN(layer, 0, 1, kMarkerColour, 0);
  CFG_LINE(-500.0f, -500.0f, -400.0f, -400.0f);
}
bool marker_kept(int32_t layer) {
  for (const qmp::Entity& e : on_layer(layer))
    if (e.pen.colour == kMarkerColour) return true;
  return false;
}

// The net and the bar layers as a picture in the build tree, for the person who reviews the test.
void picture(const std::string& name) {
  int32_t numbers = 1;
  SHOW_CODE(numbers);
  std::filesystem::create_directories(qmtest::binary_dir() / "pictures");
  const std::string path = (qmtest::binary_dir() / "pictures" / (name + ".png")).string();
  std::string error;
  const qmp::HeadlessGraphics& host = qmp::headless_graphics();
  if (!qmp::render_figure(host.current_figure(), nullptr, host.layers(), path, error)) ADD_FAILURE() << error;
}

// The layout raft of the fixtures. Net lines by their ends: the west side W (node 1 at (0, 0) to 6
// at (0, 6000)), the east side E (4 to 5), the north side N (6 to 5), the south side in three pieces
// S1 (1 to 2, x 0..6000), S2 (2 to 3, 6000..9000), S3 (3 to 4); the inner main sides I6 (2 to 7,
// x = 6000), I9 (3 to 8, x = 9000) and IN (7 to 8, y = 3000); the beam line from 9 (1500, 4500) to
// 10 (4500, 4500) and the grid lines across it, C1 (11 at (1500, 3500) to 9) and C4 (13 at
// (4500, 3500) to 10).
class ThroughDivision : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    Int3RecStore.clear();
    ASSERT_TRUE(qmtest::form_layout_raft(zones_));
    qmp::headless_graphics().reset();
    set_bar_page_defaults();
    W = line(0, 0, 0, 6000);
    E = line(12000, 0, 12000, 6000);
    N = line(0, 6000, 12000, 6000);
    S1 = line(0, 0, 6000, 0);
    S2 = line(6000, 0, 9000, 0);
    S3 = line(9000, 0, 12000, 0);
    I6 = line(6000, 0, 6000, 3000);
    I9 = line(9000, 0, 9000, 3000);
    IN = line(6000, 3000, 9000, 3000);
    C1 = line(1500, 3500, 1500, 4500);
    C4 = line(4500, 3500, 4500, 4500);
    for (int32_t l : {W, E, N, S1, S2, S3, I6, I9, IN, C1, C4}) ASSERT_NE(l, 0);
  }
  void TearDown() override {
    Int3RecStore.clear();
    FreshBlocks::TearDown();
  }
  static int16_t line(float ax, float ay, float bx, float by) {
    return static_cast<int16_t>(qmtest::net_line_between(ax, ay, bx, by));
  }
  // X bars from the west side to the east side, laid northwards from node 1.
  Group x_bars(int32_t code, int32_t offset, int32_t spacing, int32_t count) const {
    return {code, {W}, 1, {E}, 0.0f, offset, spacing, count};
  }

  qmtest::LayoutRaftZones zones_;
  int16_t W = 0, E = 0, N = 0, S1 = 0, S2 = 0, S3 = 0, I6 = 0, I9 = 0, IN = 0, C1 = 0, C4 = 0;
};

TEST_F(ThroughDivision, ASplitBarGivesOneRowPerPieceAndItsNeighboursStayARun) {
  // Bottom bars at y = 2800, 3200, 3600, 4000. The first crosses I6 and I9 (bottom -2000 beside
  // -2200) and is cut into three pieces, each referred to the south node of its start line (the
  // piece lies at its angle + 90 degrees from it); the other three pass north of the zone.
  const int32_t g = lay(x_bars(2, 2800, 400, 4));
  const std::vector<Row> want = {
      {W, I6, 1, 2800, 1}, {I6, I9, 2, 2800, 1}, {I9, E, 3, 2800, 1}, {W, E, 1, 3200, 3}};
  EXPECT_EQ(rows_of(g), want);
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.bottom_through, 1);
    EXPECT_EQ(r.placement, 1);
    EXPECT_EQ(r.spacing, 400);
    EXPECT_EQ(r.grade, 2);
    EXPECT_EQ(r.diameter, 16);
    EXPECT_EQ(r.cover, 40);
    EXPECT_EQ(r.display_mode, 2);
    EXPECT_EQ(r.shown, 1);
    EXPECT_EQ(r.created, 1);
    // The user's end sizes: 100 on past the start line, 150 past the end line, straight.
    EXPECT_EQ(std::vector<int16_t>(r.start_end, r.start_end + 4), (std::vector<int16_t>{1, 100, 0, 0}));
    EXPECT_EQ(std::vector<int16_t>(r.far_end, r.far_end + 4), (std::vector<int16_t>{1, 150, 0, 0}));
    // The drawing wrote the first bar with its ends run on.
    const float y = r.bar_count == 1 ? 2800.0f : 3200.0f;
    EXPECT_NEAR(site_start_y(r.site_points, kSiteFirst), y, 0.05);
    EXPECT_NEAR(site_end_y(r.site_points, kSiteFirst), y, 0.05);
  }
  const float starts[4] = {-100, 6000 - 100, 9000 - 100, -100}, ends[4] = {6150, 9150, 12150, 12150};
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_NEAR(site_start_x(CREINSITE.bar(i).site_points, kSiteFirst), starts[i - 1], 0.05) << i;
    EXPECT_NEAR(site_end_x(CREINSITE.bar(i).site_points, kSiteFirst), ends[i - 1], 0.05) << i;
  }
  EXPECT_EQ(CLAYREIN.bar_count, 4) << "a count by number stays";
  picture("through-division-split");
}

TEST_F(ThroughDivision, WhatSplitsDependsOnTheLayerAndTheLevelsThatDiffer) {
  // The same group as above, by layer: top bars compare the top levels, the others the bottoms.
  struct Case {
    const char* what;
    qmtest::LayoutRaftZones zones;
    int32_t code;
    int32_t split_switch;
    bool split;
  } cases[] = {
      {"equal tops, bottoms differ: top bars", {}, 1, 1, false},
      {"equal tops, bottoms differ: bottom bars", {}, 2, 1, true},
      {"equal tops, bottoms differ: middle bars", {}, 3, 1, true},
      {"tops differ, equal bottoms: top bars", {600.0f, -2.0f, 800.0f, -2.0f}, 1, 1, true},
      {"tops differ, equal bottoms: bottom bars", {600.0f, -2.0f, 800.0f, -2.0f}, 2, 1, false},
      {"tops differ, equal bottoms: middle bars", {600.0f, -2.0f, 800.0f, -2.0f}, 3, 1, false},
      {"the split switch off: bottom bars", {}, 2, 0, false},
      {"the split switch off: top bars where the tops differ", {600.0f, -2.0f, 800.0f, -2.0f}, 1, 0, false},
  };
  for (const auto& c : cases) {
    zones_ = c.zones;
    TearDown();
    SetUp();
    CREINPARA.split_at_levels = c.split_switch;
    const int32_t g = lay(x_bars(c.code, 2800, 400, 4));
    const std::vector<Row> split = {
        {W, I6, 1, 2800, 1}, {I6, I9, 2, 2800, 1}, {I9, E, 3, 2800, 1}, {W, E, 1, 3200, 3}};
    const std::vector<Row> whole = {{W, E, 1, 2800, 4}};
    EXPECT_EQ(rows_of(g), c.split ? split : whole) << c.what;
  }
}

TEST_F(ThroughDivision, NeighbouringSplitBarsJoinPieceByPieceAndTheLayerIsRedrawn) {
  // Bars at 2500, 2700, 2900 are split alike: the pieces of the second and third bar continue the
  // first bar's pieces one spacing on and join them; 3100 and 3300 form a run of their own.
  const int32_t bottom_x = CLAYREIN.bar_layers[2];
  marker_on(bottom_x);
  const int32_t g = lay(x_bars(2, 2500, 200, 5));
  const std::vector<Row> want = {{W, I6, 1, 2500, 3}, {I6, I9, 2, 2500, 3}, {I9, E, 3, 2500, 3}, {W, E, 1, 3100, 2}};
  EXPECT_EQ(rows_of(g), want);
  EXPECT_EQ(CREINSITE.count, 4) << "joined pieces take no slot";
  EXPECT_FALSE(marker_kept(bottom_x)) << "a join clears the layer and draws it whole";
  // Four rows of all their bars (3 + 3 + 3 + 2 bars) and one label each.
  int32_t bars = 0;
  for (const qmp::Entity& e : on_layer(bottom_x)) bars += e.kind == qmp::EntityKind::Polyline ? 1 : 0;
  EXPECT_EQ(bars, 11);
  picture("through-division-joined");
}

TEST_F(ThroughDivision, ANewGroupContinuingAStoredRowJoinsItAndTheLayerIsRedrawn) {
  const int32_t first = lay(x_bars(1, 3200, 200, 3));
  ASSERT_EQ(rows_of(first), (std::vector<Row>{{W, E, 1, 3200, 3}}));
  const int32_t top_x = CLAYREIN.bar_layers[0];
  marker_on(top_x);
  // The first bar of the next group lies one spacing past the stored row's last bar.
  const int32_t second = lay(x_bars(1, 3800, 200, 2));
  EXPECT_EQ(rows_of(first), (std::vector<Row>{{W, E, 1, 3200, 5}}));
  EXPECT_TRUE(rows_of(second).empty());
  EXPECT_FALSE(marker_kept(top_x));

  // A group that continues nothing keeps the layer and draws its own rows.
  marker_on(top_x);
  const int32_t third = lay(x_bars(1, 5000, 200, 2));
  EXPECT_EQ(rows_of(third), (std::vector<Row>{{W, E, 1, 5000, 2}}));
  EXPECT_TRUE(marker_kept(top_x));
}

TEST_F(ThroughDivision, ACountOfZeroFillsTheStartSideAndIsKept) {
  // Offset 3650 leaves 2350 of the west side ahead: nearest(2350 / 200) + 1 = 13 bars, of which the
  // thirteenth (at y = 6050) lies past the side and is left out.
  const int32_t g = lay(x_bars(1, 3650, 200, 0));
  EXPECT_EQ(rows_of(g), (std::vector<Row>{{W, E, 1, 3650, 12}}));
  EXPECT_EQ(CLAYREIN.bar_count, 0);
  EXPECT_NEAR(CLAYREIN.ref_points[2], 0.0f, 0.01);
  EXPECT_NEAR(CLAYREIN.ref_points[3], 3650.0f, 0.01);
  EXPECT_NEAR(CLAYREIN.ref_points[4], 15000.0f, 0.01);
  EXPECT_NEAR(CLAYREIN.ref_points[5], 3650.0f, 0.01);

  // A width of 1200 at 200: six spacings and one bar; it is the count again afterwards.
  const int32_t w = lay(x_bars(2, 3300, -200, 1200));
  // Laid southwards from 3300: 3300 and 3100 whole, 2900 .. 2100 cut at I6 and I9. A piece joins
  // the piece one spacing north of it; the joined row keeps its old first bar until it is drawn
  // again, so the piece after compares with that bar and starts a row of its own: the pieces come
  // in pairs. Drawn, each row is laid northwards from its southern bar.
  EXPECT_EQ(rows_of(w), (std::vector<Row>{{W, E, 1, 3100, 2},
                                          {W, I6, 1, 2700, 2}, {I6, I9, 2, 2700, 2}, {I9, E, 3, 2700, 2},
                                          {W, I6, 1, 2300, 2}, {I6, I9, 2, 2300, 2}, {I9, E, 3, 2300, 2},
                                          {W, I6, 1, 2100, 1}, {I6, I9, 2, 2100, 1}, {I9, E, 3, 2100, 1}}));
  EXPECT_EQ(CLAYREIN.bar_count, 1200);
}

TEST_F(ThroughDivision, AutomaticEndSizesStopACoverShortOfTheOutlineAndBend) {
  // Top bars in the 600 mm slab: each end stops 40 short of the outline and bends down by 20 x 16.
  Group top = x_bars(1, 3200, 200, 2);
  top.userend = 0;
  const int32_t g = lay(top);
  ASSERT_EQ(rows_of(g), (std::vector<Row>{{W, E, 1, 3200, 2}}));
  const REIN_RECORD& r = CREINSITE.bar(1);
  EXPECT_EQ(std::vector<int16_t>(r.start_end, r.start_end + 4), (std::vector<int16_t>{2, -40, 320, 0}));
  EXPECT_EQ(std::vector<int32_t>(r.start_angles, r.start_angles + 3), (std::vector<int32_t>{0, 9000, 0}));
  EXPECT_EQ(std::vector<int16_t>(r.far_end, r.far_end + 4), (std::vector<int16_t>{2, -40, 320, 0}));
  EXPECT_EQ(std::vector<int32_t>(r.far_angles, r.far_angles + 3), (std::vector<int32_t>{0, -9000, 0}));
}

TEST_F(ThroughDivision, BarsAlongTheBeamAreSplitAtItsEndsAndTheirMiddleLeftOut) {
  // Bars at 3200, 3800, 4400, 5000, 5600; the one at 4400 runs along the beam (within its
  // half-width of 199) and crosses the caps at x = 1500 and 4500, where C1 and C4 end: it is cut
  // there, the piece on the beam is left out (freed), the others are referred to the south ends of
  // C1 and C4. Its neighbours are whole runs.
  CREINPARA.deduct_at_beams = 1;
  const int32_t g = lay(x_bars(1, 3200, 600, 5));
  const std::vector<Row> want = {{W, E, 1, 3200, 2}, {W, C1, 1, 4400, 1}, {C4, E, 13, 900, 1}, {W, E, 1, 5000, 2}};
  EXPECT_EQ(rows_of(g), want);
  ASSERT_GE(CREINSITE.count, 3);
  const REIN_RECORD& on_beam = CREINSITE.bar(3);
  EXPECT_EQ(on_beam.in_use, 0);
  EXPECT_EQ(on_beam.first_line, C1);
  EXPECT_EQ(on_beam.second_line, C4);
  EXPECT_EQ(on_beam.ref_node, 11);
  EXPECT_EQ(on_beam.offset, 900);
  picture("through-division-beam");

  // Without the split the bar stays in its row and is left out of it there.
  TearDown();
  SetUp();
  CREINPARA.deduct_at_beams = 1;
  CREINPARA.split_at_levels = 0;
  const int32_t whole = lay(x_bars(1, 3200, 600, 5));
  EXPECT_EQ(rows_of(whole), (std::vector<Row>{{W, E, 1, 3200, 5}}));
  EXPECT_EQ(CREINSITE.bar(1).left_out_count, 1);
  EXPECT_EQ(CREINSITE.bar(1).left_out[0], 3);
}

TEST_F(ThroughDivision, EachPairOfSideLinesGivesARunAndABarMissingASideIsLeftOut) {
  // Top Y bars from the south pieces to the north side, laid westwards from node 4 (a positive
  // spacing lays at 90 + 90 degrees): x = 11000, 10000 on S3; 9000, at the node S2 shares with S3,
  // takes S2, the first of the two in the list, and starts a run with 8000 and 7000; 6000 takes S1
  // likewise and runs on to 0; the last, at -1000, meets no side. Each run is referred to the end
  // of its start line that lies behind its laying side (node 4, 3, 2), the last two on their bars.
  const Group y{1, {S1, S2, S3}, 4, {N}, 90.0f, 1000, 1000, 13};
  const int32_t g = lay(y);
  const std::vector<Row> want = {{S3, N, 4, 1000, 2, 9000}, {S2, N, 3, 0, 3, 9000}, {S1, N, 2, 0, 7, 9000}};
  EXPECT_EQ(rows_of(g), want);
}

TEST_F(ThroughDivision, AFullStoreKeepsEveryRowAndStopsTheGroup) {
  // 2999 rows of free bars in use: the first piece takes slot 3000, the second finds none.
  CREINSITE.count = kMaxBars - 1;
  for (int32_t i = 1; i < kMaxBars; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    r.in_use = 1;
    r.code = 21;
    r.placement = 2;
    r.diameter = static_cast<int16_t>(i % 30000);
  }
  const int32_t g = lay(x_bars(2, 2800, 400, 4));
  EXPECT_EQ(rows_of(g), (std::vector<Row>{{W, I6, 1, 2800, 1}}));
  EXPECT_EQ(CREINSITE.count, kMaxBars);
  for (int32_t i = 1; i < kMaxBars; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    ASSERT_TRUE(r.in_use == 1 && r.code == 21 && r.diameter == static_cast<int16_t>(i % 30000)) << i;
  }
  EXPECT_EQ(qmp::headless_graphics().prompt_line(), GBK("警告：存放布置钢筋信息的空间已满 3000 !"));
  EXPECT_EQ(CLAYREIN.bar_count, 4);
}

TEST(ThroughGroupCount, CountsByNumberByWidthAndByTheStartSide) {
  // The start side x = 0 from y = 0 to 6000; the first bar runs east at y = OFFSET.
  struct Case {
    const char* what;
    int32_t count, spacing, direction, offset, want;
  } cases[] = {
      {"2350 ahead at 200: nearest(11.75) + 1", 0, 200, 1, 3650, 13},
      {"laid south: 3650 ahead", 0, -200, -1, 3650, 19},
      {"nothing ahead: one bar", 0, 200, 1, 6500, 1},
      {"width 1200: 6 spacings + 1", 1200, 200, 1, 0, 7},
      {"width 1100: 5, short of it, so 6, + 1", 1100, 200, 1, 0, 7},
      {"width, negative spacing", 1200, -200, -1, 0, 7},
      {"a number", 5, 200, 1, 0, 5},
      {"500 is still a number", 500, 200, 1, 0, 500},
      {"a negative count lays nothing", -3, 200, 1, 0, 0},
      {"a spacing of 0 lays nothing", 1200, 0, 1, 0, 0},
      {"a spacing of 0 fills nothing", 0, 0, 1, 3650, 0},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmtest::StepNet net;
    net.node(1, 0, 0).node(2, 0, 6000);
    net.line(1, 1, 2, {400, 0, 400, 0});
    CLAYREIN.start_count = 1;
    CLAYREIN.start_lines[0] = 1;
    CLAYREIN.angle = 0.0f;
    CLAYREIN.bar_count = c.count;
    CLAYREIN.spacing = c.spacing;
    CLAYREIN.direction_sign = c.direction;
    const float points[4] = {0.0f, static_cast<float>(c.offset), 15000.0f, static_cast<float>(c.offset)};
    std::copy_n(points, 4, CLAYREIN.ref_points + 2);
    EXPECT_EQ(through_group_bar_count(), c.want) << c.what;
  }
  qmtest::reset_module_and_host();
}

// A square slab 6000 x 6000 between the start line A (x = 0, node 1 to 2) and the end line B
// (x = 6000, node 3 to 4); main sides between two bottom levels are added by each test.
class DivisionPieces : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_bar_page_defaults();
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 6000, 0).node(4, 6000, 6000);
    net_.line(1, 1, 2, kSlab);
    net_.line(2, 3, 4, kSlab);
    net_.block(1, 1, 400.0f, 0.0f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
    next_node_ = 5;
    next_line_ = 3;
  }
  // A main side from (x1, y1) to (x2, y2) with bottom 0 on its left and -200 on its right.
  int16_t main_side(float x1, float y1, float x2, float y2) {
    const int32_t i = next_node_++, j = next_node_++;
    net_.node(i, x1, y1).node(j, x2, y2);
    NETLINE_RECORD& l = net_.line(next_line_, i, j, {400, 0, 200, -200});
    l.kind = kNetLineMainSide;
    return static_cast<int16_t>(next_line_++);
  }
  static int32_t lay_east(int32_t offset, int32_t spacing, int32_t count) {
    return lay({2, {1}, 1, {2}, 0.0f, offset, spacing, count});
  }
  static constexpr qmtest::SideLevels kSlab{400, 0, 400, 0};
  qmtest::StepNet net_;
  int32_t next_node_ = 0, next_line_ = 0;
};

TEST_F(DivisionPieces, ACrossingCloseToAnEndOfTheBarIsWhereTheBarEnds) {
  // A bar east along y = 1000 from line 1 to line 2 and one main side crossing it at x. A straight
  // side counts only strictly within the bar, more than the host's 2 mm from its ends; an arc side
  // counts at least 1 mm from them. Each test side is slanted or curved, so that a short piece
  // beside line 1 or 2 does not run along it. The second piece is referred to the end of the side
  // behind its laying side.
  struct Case {
    const char* what;
    bool arc;
    float x;
    bool split;
  } cases[] = {
      {"straight, 0.5 from the start", false, 0.5f, false},
      {"straight, 1.5 from the start", false, 1.5f, false},
      {"straight, 2.5 from the start", false, 2.5f, true},
      {"straight, 1.5 from the end", false, 5998.5f, false},
      {"straight, 2.5 from the end", false, 5997.5f, true},
      {"straight, in the middle", false, 3000.0f, true},
      {"an arc 0.5 from the start", true, 0.5f, false},
      {"an arc 1.5 from the start", true, 1.5f, true},
      {"an arc 0.5 from the end", true, 5999.5f, false},
      {"an arc 1.5 from the end", true, 5998.5f, true},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    int16_t m = 0;
    int16_t behind = 5;  // the side's node i, for a straight side at (x - 1000, 0)
    if (!c.arc) {
      m = main_side(c.x - 1000, 0, c.x + 1000, 2000);
    } else {
      // A half circle of radius 1000 whose point nearest the bar's end is at x: its west half near
      // the start (node i at its top, 90 degrees), its east half near the end (node i at its foot,
      // 270 degrees).
      const bool near_start = c.x < 3000.0f;
      const float cx = near_start ? c.x + 1000 : c.x - 1000;
      net_.node(5, cx, 1000).node(6, cx, near_start ? 2000 : 0).node(7, cx, near_start ? 0 : 2000);
      NETLINE_RECORD& l = net_.arc(3, 6, 7, 5, 1000.0f, near_start ? 90.0f : 270.0f, near_start ? 270.0f : 450.0f,
                                   {400, 0, 200, -200});
      l.kind = kNetLineMainSide;
      m = 3;
      behind = near_start ? 7 : 6;
    }
    const int32_t g = lay_east(1000, 200, 1);
    const std::vector<Row> split = {{1, m, 1, 1000, 1}, {m, 2, behind, 1000, 1}};
    const std::vector<Row> whole = {{1, 2, 1, 1000, 1}};
    EXPECT_EQ(rows_of(g), c.split ? split : whole) << c.what;
  }
}

TEST_F(DivisionPieces, APieceBetweenTwoLinesAlongOneAnotherIsDroppedAndRedrawsTheLayer) {
  // Main sides at x = 3000 from y = 0 to 1000 (M1) and on to 2000 (M2), and from 4000 to 5000 (M3)
  // and on to 6000 (M4). A bar through their common node crosses both at one point: the piece
  // between them lies on no slab and is dropped, which counts as a join. The start side in two
  // lines, A1 (y 0..3000) and A2 (3000..6000), makes bars below and above y = 3000 separate runs.
  const int16_t m1 = main_side(3000, 0, 3000, 1000), m2 = main_side(3000, 1000, 3000, 2000);
  const int16_t m3 = main_side(3000, 4000, 3000, 5000), m4 = main_side(3000, 5000, 3000, 6000);
  net_.node(20, 0, 3000);
  net_.line(1, 1, 20, kSlab);
  net_.line(next_line_, 20, 2, kSlab);
  const int16_t a1 = 1, a2 = static_cast<int16_t>(next_line_++);
  struct Case {
    const char* what;
    int32_t offset, spacing, count;
    std::vector<Row> want;
    bool redrawn;
  } cases[] = {
      {"one run through a common node", 1000, 200, 1, {{a1, m1, 1, 1000, 1}, {m2, 2, 7, 0, 1}}, true},
      {"two runs, each through one", 1000, 4000, 2,
       {{a1, m1, 1, 1000, 1}, {m2, 2, 7, 0, 1}, {a2, m3, 20, 2000, 1}, {m4, 2, 11, 0, 1}}, true},
      {"a bar crossing one of them", 1500, 200, 1, {{a1, m2, 1, 1500, 1}, {m2, 2, 7, 500, 1}}, false},
  };
  for (const auto& c : cases) {
    for (int32_t i = 1; i <= kMaxBars; ++i) CREINSITE.bar(i) = REIN_RECORD{};
    CREINSITE.count = 0;
    qmp::headless_graphics().reset();
    const int32_t bottom_x = CLAYREIN.bar_layers[2];
    marker_on(bottom_x);
    const int32_t g = lay({2, {a1, a2}, 1, {2}, 0.0f, c.offset, c.spacing, c.count});
    EXPECT_EQ(rows_of(g), c.want) << c.what;
    EXPECT_EQ(marker_kept(bottom_x), !c.redrawn) << c.what;
  }
}

TEST_F(DivisionPieces, APieceIsValidUnlessItsLinesAreOneOrAlongOneAnother) {
  net_.node(10, 3000, 0).node(11, 3000, 6000).node(12, 3000, 7000).node(13, 3000, -1000);
  net_.node(14, 3020, 0).node(15, 3030, 6000).node(16, 2000, 0).node(17, 4000, 6000);
  net_.line(3, 10, 11, kSlab);  // x = 3000
  net_.line(4, 11, 12, kSlab);  // on along it
  net_.line(5, 10, 13, kSlab);  // along it the other way
  net_.line(6, 14, 15, kSlab);  // nearly parallel, 20 mm off
  net_.line(7, 16, 17, kSlab);  // across at an angle
  net_.node(18, 3000, 3000);
  net_.arc(8, 10, 11, 18, 3000.0f, 270.0f, 450.0f, kSlab);  // an arc through the same ends
  net_.node(19, 2999.9f, -1000);
  net_.line(9, 10, 19, kSlab);  // back along it, 179.99 degrees round
  struct Case {
    int16_t first, second;
    int32_t valid;
  } cases[] = {{3, 3, 0}, {3, 4, 0}, {3, 5, 0}, {5, 3, 0}, {3, 9, 0},
               {3, 6, 1}, {3, 7, 1}, {1, 2, 1}, {8, 3, 1}, {3, 8, 1}};
  for (const auto& c : cases) {
    CREINSITE.working.first_line = c.first;
    CREINSITE.working.second_line = c.second;
    int32_t valid = -1;
    CHECK_SETREIN_VALID(valid);
    EXPECT_EQ(valid, c.valid) << c.first << " and " << c.second;
  }
}

TEST_F(DivisionPieces, TheReferenceNodeLiesBehindTheBarsLayingSide) {
  // The bar's laying side is its angle + 90 degrees: a bar east along y = 1000 is measured from the
  // south end of line 1, a bar west from the north end of line 2.
  struct Case {
    const char* what;
    float x1, y1, x2, y2;
    int32_t line, want;
  } cases[] = {
      {"east from A", 0, 1000, 6000, 1000, 1, 1},
      {"west from B", 6000, 1000, 0, 1000, 2, 4},
      {"north-east from A", 0, 1000, 6000, 4000, 1, 1},
      {"south-west from B", 6000, 5000, 0, 2000, 2, 4},
  };
  for (const auto& c : cases) {
    int32_t node = 0;
    GET_NEWREFERANCEPOINT(c.x1, c.y1, c.x2, c.y2, c.line, node);
    EXPECT_EQ(node, c.want) << c.what;
  }
}

TEST_F(DivisionPieces, ASideIsMetAlongTheProbesWholeLineAndTheOuterCrossingKept) {
  // Start side: line 1 (x = 0) and a line at x = -500; end side: line 2 and a line at x = 5000.
  net_.node(30, -500, 0).node(31, -500, 6000).node(32, 5000, 0).node(33, 5000, 6000);
  net_.line(3, 30, 31, kSlab);
  net_.line(4, 32, 33, kSlab);
  CLAYREIN.start_count = 2;
  CLAYREIN.start_lines[0] = 1;
  CLAYREIN.start_lines[1] = 3;
  CLAYREIN.end_count = 2;
  CLAYREIN.end_lines[0] = 4;
  CLAYREIN.end_lines[1] = 2;
  REIN_RECORD& w = CREINSITE.working;
  w = REIN_RECORD{};
  // A probe from x = 1000 to 3000: both sides lie off it, behind P1 and beyond P2.
  float x = 0.0f, y = 0.0f;
  int32_t l = -1;
  const int32_t none = 0, open = 1;
  GET_START_NETNO(1000.0f, 2000.0f, 3000.0f, 2000.0f, x, y, l, none);
  EXPECT_EQ(l, 3) << "the crossing farthest from P2";
  EXPECT_NEAR(x, -500.0, 0.01);
  EXPECT_NEAR(site_start_x(w.site_points, kSiteFirst), -500.0, 0.01) << "no run open: the row's start";
  GET_END_NETNO(1000.0f, 2000.0f, 3000.0f, 2000.0f, x, y, l, open);
  EXPECT_EQ(l, 2) << "the crossing farthest from P1";
  EXPECT_NEAR(x, 6000.0, 0.01);
  EXPECT_EQ(site_end_x(w.site_points, kSiteFirst), 0.0f) << "a run open: its first bar's end is kept";
  // A probe past the ends of the side lines meets nothing.
  l = -1;
  GET_START_NETNO(1000.0f, 6100.0f, 3000.0f, 6100.0f, x, y, l, none);
  EXPECT_EQ(l, 0);
}

}  // namespace
