// The automatic layout on the example raft (3 x 3 bays of 6000 mm, nodes every 6000 from 0 to
// 18000, an arc bulging south of the middle bay): the computed reinforcement is written as
// "RAFTREIN.CAL" by the module's own writer, the command runs with the dialog answered, and the
// stores are compared with what was worked out by hand from the grid.
#include "bars/auto_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/entry.h"
#include "fixtures/demo_bars.h"
#include "fixtures/layout_raft.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "net/calc_rein_file.h"
#include "net/net_add_lines.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

struct Face {
  int16_t layers = 0, diameter = 0, spacing = 0, grade = 2;
};

// A computed node of the raft's grid: (6000 i, 6000 j) is node 1 + i + 4 j.
int16_t grid(int i, int j) { return static_cast<int16_t>(1 + i + 4 * j); }

REGIONREIN_RECORD region(std::initializer_list<int16_t> corners, Face top, Face bottom, int32_t angle) {
  REGIONREIN_RECORD g{};
  g.corner_count = static_cast<int16_t>(corners.size());
  std::copy(corners.begin(), corners.end(), g.corners);
  const Face* faces[2] = {&top, &bottom};
  for (int f = 0; f < 2; ++f) {
    g.layer_counts[f] = faces[f]->layers;
    g.diameters[f] = faces[f]->diameter;
    g.spacings[f] = faces[f]->spacing;
    g.grades[f] = faces[f]->grade;
  }
  g.angle = angle;
  return g;
}

SIDEREIN_RECORD support(int16_t n1, int16_t n2, int16_t d, int16_t s, int32_t left, int32_t right, int32_t moment) {
  SIDEREIN_RECORD r{};
  r.layer = 2;
  r.node1 = n1;
  r.node2 = n2;
  r.diameter = d;
  r.spacing = s;
  r.grade = 3;
  r.left_length = left;
  r.right_length = right;
  r.support_moment = moment;
  return r;
}

struct ColumnDirection {
  int16_t left, right, upper, lower;
  int32_t angle;
  int16_t diameter, spacing;
};

COLUBOTREIN_RECORD column_bottom(int16_t node, ColumnDirection a, ColumnDirection b) {
  COLUBOTREIN_RECORD c{};
  c.column_flag = 1;
  c.centre_node = node;
  const ColumnDirection* d[2] = {&a, &b};
  for (int t = 0; t < 2; ++t) {
    c.left_lengths[t] = d[t]->left;
    c.right_lengths[t] = d[t]->right;
    c.upper_widths[t] = d[t]->upper;
    c.lower_widths[t] = d[t]->lower;
    c.angles[t] = d[t]->angle;
    c.diameters[t] = d[t]->diameter;
    c.spacings[t] = d[t]->spacing;
    c.grades[t] = 2;
  }
  return c;
}

// What "RAFTREIN.CAL" holds for one test.
struct Computed {
  int32_t top_cover = 40, bottom_cover = 40;
  std::vector<REGIONREIN_RECORD> regions;
  std::vector<SIDEREIN_RECORD> supports;
  std::vector<COLUBOTREIN_RECORD> column_bottoms;
};

// One face of a band: column strip, then middle strip (diameter, spacing; grade 3).
struct BandFace {
  int16_t column_diameter = 0, column_spacing = 0, middle_diameter = 0, middle_spacing = 0;
};

// A band between computed nodes N1 and N2 with its widths and overhangs (all five of each end).
BANDREIN_RECORD band(int16_t n1, int16_t n2, int16_t upper, int16_t lower, BandFace top, BandFace bottom,
                     int16_t overhang = 0) {
  BANDREIN_RECORD b{};
  int16_t* w = b.words;
  w[1] = n1;
  w[2] = n2;
  w[3] = upper;
  w[4] = lower;
  for (int k = 5; k < 15; ++k) w[k] = overhang;
  const BandFace* faces[2] = {&top, &bottom};
  for (int f = 0; f < 2; ++f) {
    w[15 + f] = faces[f]->column_diameter;
    w[17 + f] = faces[f]->column_spacing;
    w[19 + f] = 3;
    w[21 + f] = faces[f]->middle_diameter;
    w[23 + f] = faces[f]->middle_spacing;
    w[25 + f] = 3;
  }
  return b;
}

class AutoLayout : public ::testing::Test {
 protected:
  // The example project, or with BARS the example with bars on every layer (tests/fixtures/demo_bars.h).
  void start(bool bars) {
    if (bars) {
      std::string error;
      ASSERT_TRUE(qmtest::write_demo_raft_with_bars_on_every_layer(project_.path(), error)) << error;
    } else {
      std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", project_.path(),
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    here_.emplace(project_.path());
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    PluginEventRecord load{"", 0, 0};
    DispatchPluginEvent(kEventLoad, &load);
    ASSERT_GT(CNETDATA.netline_count, 0);
  }
  void SetUp() override { start(false); }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::ScriptQueue::instance().clear();
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
    here_.reset();
  }

  // Writes the file through the module's writer: the grid's 16 computed nodes, MORE_NODES from 17 on,
  // and the records.
  void write(const Computed& c, const std::vector<BANDREIN_RECORD>& bands = {},
             const std::vector<std::array<float, 2>>& more_nodes = {}) {
    CalcReinBlock& r = CCALCREIN;
    r.method = 1;
    r.top_cover = c.top_cover;
    r.bottom_cover = c.bottom_cover;
    r.node_count = 16 + static_cast<int32_t>(more_nodes.size());
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        r.node_x[grid(i, j) - 1] = 6000.0f * static_cast<float>(i);
        r.node_y[grid(i, j) - 1] = 6000.0f * static_cast<float>(j);
      }
    for (std::size_t k = 0; k < more_nodes.size(); ++k) {
      r.node_x[16 + k] = more_nodes[k][0];
      r.node_y[16 + k] = more_nodes[k][1];
    }
    r.region_count = static_cast<int32_t>(c.regions.size());
    std::copy(c.regions.begin(), c.regions.end(), r.regions);
    r.support_count = static_cast<int32_t>(c.supports.size());
    std::copy(c.supports.begin(), c.supports.end(), r.supports);
    r.column_bottom_count = static_cast<int32_t>(c.column_bottoms.size());
    std::copy(c.column_bottoms.begin(), c.column_bottoms.end(), r.column_bottoms);
    r.band_count = static_cast<int32_t>(bands.size());
    std::copy(bands.begin(), bands.end(), r.bands);
    ASSERT_TRUE(WRITE_CALCREIN());
    reset_CCALCREIN();
  }

  // The command, with the dialog answered by ANSWER.
  void run(const char* answer = "dialog ok expand=1") {
    if (answer != nullptr) script_.answer(answer);
    AUTODRAWCALCREIN();
  }

  qmtest::ScratchDir project_;
  std::optional<qmtest::CurrentDir> here_;
  qmtest::ScriptedAnswers script_;
};

struct Laid {
  int32_t group, code, diameter, count, angle, cover;
  bool operator==(const Laid&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Laid& r) {
  return o << "{group " << r.group << " code " << r.code << " d " << r.diameter << " count " << r.count << " angle "
           << r.angle << " cover " << r.cover << "}";
}

// The rows in use, in slot order.
std::vector<Laid> rows() {
  std::vector<Laid> out;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 1) out.push_back({r.group, r.code, r.diameter, r.bar_count, r.angle, r.cover});
  }
  return out;
}

// The rows in use of GROUP (any group with -1), in slot order.
std::vector<Laid> rows_of(int32_t group) {
  std::vector<Laid> out;
  for (const Laid& l : rows())
    if (group < 0 || l.group == group) out.push_back(l);
  return out;
}

int32_t groups_in_use() {
  int32_t n = 0;
  for (int32_t g = 1; g <= CMOTHERREIN.count; ++g) n += CMOTHERREIN.group(g).in_use != 0 ? 1 : 0;
  return n;
}

TEST(AutoLayoutAngle, ARegionAngleIsBroughtIntoOneHalfTurn) {
  // Worked from the rule: (9000, 27000) turns by a half turn, back by one past 36000; 9000 is 27000.
  const int32_t cases[][2] = {{0, 0},         {4500, 4500},  {9000, 27000}, {10000, 28000}, {18000, 36000},
                              {20000, 2000},  {26999, 8999}, {27000, 27000}, {31500, 31500}, {36000, 36000}};
  for (const auto& c : cases) EXPECT_EQ(layout_region_angle(c[0]), c[1]) << c[0];
}

TEST_F(AutoLayout, EachFaceOfARegionIsLaidAsAGroupOverTheRegion) {
  const Face top{1, 12, 200}, bottom{1, 14, 200}, none{};
  write({40, 50,
         {
             // The whole raft, bars along x: one row each from the west to the east outline edge,
             // 18000 / 200 = 90 bars from y = 200 to 18000.
             region({grid(0, 0), grid(3, 0), grid(3, 3), grid(0, 3)}, top, bottom, 0),
             // The middle bay, bottom bars only at 90 degrees, laid at 270 from its north-west corner
             // eastwards: 6000 / 150 = 40 bars.
             region({grid(1, 1), grid(2, 1), grid(2, 2), grid(1, 2)}, none, {1, 16, 150}, 9000),
             // The south middle bay, top bars only at 180 degrees, laid at 360 from its south-west
             // corner northwards between the beam lines x = 6000 and 12000: 30 bars.
             region({grid(1, 0), grid(2, 0), grid(2, 1), grid(1, 1)}, {1, 20, 200}, none, 18000),
         },
         {},
         {}});
  CREINPARA.cover = 33;
  run();
  EXPECT_EQ(rows_of(-1), (std::vector<Laid>{{1, 1, 12, 90, 0, 40},
                                            {2, 2, 14, 90, 0, 50},
                                            {3, 2, 16, 40, 27000, 50},
                                            {4, 1, 20, 30, 36000, 40}}));
  ASSERT_EQ(CMOTHERREIN.count, 4);
  const int32_t angles[4] = {0, 0, 27000, 36000}, counts[4] = {90, 90, 40, 30};
  for (int32_t g = 1; g <= 4; ++g) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(g);
    EXPECT_EQ(m.angle, angles[g - 1]) << g;
    EXPECT_EQ(m.bar_count, counts[g - 1]) << g << ": the region's own count";
    EXPECT_EQ(m.expanded, 1) << g;
    EXPECT_EQ(m.user_end_sizes, 0) << g;
  }
  // The middle bay's bars from its north side to its south side, the first one spacing east of the
  // north-west corner.
  const REIN_RECORD& middle = CREINSITE.bar(3);
  EXPECT_EQ(middle.first_line, qmtest::net_line_between(6000, 12000, 12000, 12000));
  EXPECT_EQ(middle.second_line, qmtest::net_line_between(6000, 6000, 12000, 6000));
  EXPECT_EQ(middle.ref_node, qmtest::net_node_at(6000, 12000));
  EXPECT_EQ(middle.offset, 150);
  EXPECT_EQ(middle.shown, 1);
  EXPECT_EQ(middle.placement, 1);
  EXPECT_EQ(CREINPARA.cover, 33) << "the cover comes back";
  EXPECT_EQ(CLAYREIN.new_rows_shown, 1);
  EXPECT_EQ(CLAYREIN.expand_state, 0) << "EXPAND on";
  EXPECT_FALSE(script_.shows("reached")) << script_.transcript();
}

TEST_F(AutoLayout, FurtherLayersOfARegionLieOneBarAndTheClearDistanceFurtherIn) {
  // Cover + (k - 1) x (max(d, 25) + d): 40 and 40 + 25 + 20 = 85 for 20 mm bars, 40 + 28 + 28 = 96
  // for 28 mm bars.
  struct Case {
    int16_t diameter;
    int32_t second_cover;
  } const cases[] = {{20, 85}, {28, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter);
    write({50, 40, {region({grid(0, 0), grid(3, 0), grid(3, 3), grid(0, 3)}, {}, {2, c.diameter, 200}, 0)}, {}, {}});
    run();
    EXPECT_EQ(rows_of(-1), (std::vector<Laid>{{1, 2, c.diameter, 90, 0, 40}, {2, 2, c.diameter, 90, 0, c.second_cover}}));
    EXPECT_EQ(CMOTHERREIN.group(2).cover, c.second_cover);
  }
}

TEST_F(AutoLayout, SupportsAreLaidAlongTheirLinesWithTheirReachesAndTheirMoment) {
  struct Case {
    const char* what;
    int16_t n1, n2;
    int32_t left, right;
    int16_t spacing;
    float ref_x, ref_y;   // the reference node of the rows
    int32_t rows, bars;   // rows laid, bars each
    int16_t first, second;  // the first end lengths of every row
    bool diagonal = false;  // a net line from (0, 12000) to (6000, 6000) added beforehand
    bool no_sizes = false;  // the prompt line says a row had no end sizes
  } const cases[] = {
      // x = 6000 from south to north, three lines of the bays: from node i (the lower end), each line
      // 6000 long holding 30 bars from 200 on.
      {"an inner axis", grid(1, 0), grid(1, 3), 1500, 1200, 200, 6000, 0, 3, 30, 1500, 1200},
      // Given the other way round: the nodes are put in the net's order first.
      {"the same axis given north to south", grid(1, 3), grid(1, 0), 1500, 1200, 200, 6000, 0, 3, 30, 1500, 1200},
      // A line from (0, 12000) to (6000, 6000) runs at 315 degrees from node i, above 180: the rows
      // start at node j. 8485 long: from 200 on, 42 bars.
      {"a line down to the east", grid(0, 2), grid(1, 1), 900, 600, 200, 6000, 6000, 1, 42, 900, 600, true},
      // Without that line the path makes it, with no slab levels beside it: the automatic end sizes
      // find nothing, and the row is dropped with the support layout's message.
      {"a line the net lacks", grid(0, 2), grid(1, 1), 900, 600, 200, 0, 0, 0, 0, 0, 0, false, true},
      {"both lengths 0", grid(1, 0), grid(1, 3), 0, 0, 200, 0, 0, 0, 0, 0, 0},
      {"spacing 0, counted as deleted", grid(1, 0), grid(1, 3), 1500, 1200, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    start(false);
    if (c.diagonal) {
      ASSERT_NE(store_new_netline(qmtest::net_node_at(0, 12000), qmtest::net_node_at(6000, 6000), kOriginAxis), 0);
      GET_NETLINE_LEFTRIGHT_ELEVATION();
      SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
    }
    write({40, 45, {}, {support(c.n1, c.n2, 20, c.spacing, c.left, c.right, 4321)}, {}});
    qmp::TranscriptCapture transcript;
    run();
    const std::vector<Laid> laid = rows_of(-1);
    ASSERT_EQ(laid.size(), static_cast<size_t>(c.rows));
    EXPECT_EQ(transcript.contains("该支座筋没有设定尺寸!"), c.no_sizes);
    EXPECT_EQ(groups_in_use(), c.rows > 0 ? 1 : 0) << "a group that laid no row is freed";
    for (int32_t i = 1; i <= c.rows; ++i) {
      const REIN_RECORD& r = CREINSITE.bar(i);
      EXPECT_EQ(r.code, 12) << i;
      EXPECT_EQ(r.bar_count, c.bars) << i;
      EXPECT_EQ(r.cover, 45) << i << ": the bottom cover";
      EXPECT_EQ(r.start_end[1], c.first) << i;
      EXPECT_EQ(r.far_end[1], c.second) << i;
      EXPECT_EQ(r.shown, 1) << i;
      EXPECT_EQ(CNETDATA.line(r.first_line).support_value, 4321) << i << ": the moment in the line's value word";
    }
    if (c.rows == 0) continue;
    EXPECT_EQ(CREINSITE.bar(1).ref_node, qmtest::net_node_at(c.ref_x, c.ref_y));
    const MOTHER_RECORD& m = CMOTHERREIN.group(1);
    EXPECT_EQ(m.code, 12);
    EXPECT_EQ(m.start_end[1], c.first);
    EXPECT_EQ(m.far_end[1], c.second);
    EXPECT_EQ(m.start_count, c.rows);
    EXPECT_EQ(m.end_count, c.rows);
  }
}

TEST_F(AutoLayout, ColumnBottomsAreRowsOfSingleBarsStandingAtTheirNode) {
  write({40, 45,
         {},
         {},
         {
             // Under (6000, 6000): 2400 long, 1200 wide at 150: ceil(1200 / 150) + 1 = 9 bars along x,
             // the first from (4800, 5400); 2000 long, 1000 wide at 200 along y: 6 bars, the first
             // from (6500, 5000), the next ones towards -x.
             column_bottom(grid(1, 1), {1200, 1200, 600, 600, 0, 16, 150}, {1000, 1000, 500, 500, 9000, 14, 200}),
             // Width 0 gives one bar, which the single-bar rule frees; spacing 0 lays nothing.
             column_bottom(grid(2, 2), {1000, 1000, 0, 0, 0, 16, 150}, {1000, 1000, 500, 500, 9000, 14, 0}),
         }});
  CREINPARA.marks_by_user = 1;
  CLAYREIN.group_mark = 7.0f;
  CNETDATA.free_bar_increment = 100;
  run();
  const int32_t node = qmtest::net_node_at(6000, 6000);
  struct Want {
    int16_t count, spacing, diameter;
    int32_t angle;
    float sx, sy, ex, ey;  // the first bar
    float mark;
  } const want[] = {{9, 150, 16, 0, 4800, 5400, 7200, 5400, 7.0f}, {6, 200, 14, 9000, 6500, 5000, 6500, 7000, 8.0f}};
  ASSERT_EQ(rows_of(-1).size(), 2u) << "the row of one bar is freed";
  for (int32_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    const Want& w = want[i - 1];
    REIN_RECORD& r = CREINSITE.bar(i);
    EXPECT_EQ(r.code, 22);
    EXPECT_EQ(r.placement, 3);
    EXPECT_EQ(r.first_line, node) << "the net node in the first bounding line";
    EXPECT_EQ(r.group, 0);
    EXPECT_EQ(r.bar_count, w.count);
    EXPECT_EQ(r.spacing, w.spacing);
    EXPECT_EQ(r.diameter, w.diameter);
    EXPECT_EQ(r.angle, w.angle);
    EXPECT_EQ(r.cover, 45);
    EXPECT_EQ(r.shown, 1);
    EXPECT_FLOAT_EQ(r.mark, w.mark);
    EXPECT_EQ(r.length_step, 100);
    float* sp = r.site_points;
    EXPECT_NEAR(site_start_x(sp, kSiteFirst), w.sx, 0.05);
    EXPECT_NEAR(site_start_y(sp, kSiteFirst), w.sy, 0.05);
    EXPECT_NEAR(site_end_x(sp, kSiteFirst), w.ex, 0.05);
    EXPECT_NEAR(site_end_y(sp, kSiteFirst), w.ey, 0.05);
    // The last bar from the same start, (count - 1) increments longer.
    const double longer = (w.count - 1) * 100.0;
    EXPECT_NEAR(site_end_x(sp, kSiteLast), w.ex + (w.angle == 0 ? longer : 0.0), 0.05);
    EXPECT_NEAR(site_end_y(sp, kSiteLast), w.ey + (w.angle == 0 ? 0.0 : longer), 0.05);
    EXPECT_EQ(r.start_end[0], 1);
    EXPECT_EQ(r.far_end[0], 1);
  }
  EXPECT_FLOAT_EQ(CLAYREIN.group_mark, 10.0f) << "one mark for each row laid, the freed one too";
}

TEST_F(AutoLayout, EarlierBarsOfTheTopAndBottomLayersGoFreeBarsAndTheMiddleLayerStay) {
  TearDown();
  start(true);
  // Before: groups 1 to 5 of the top and bottom layers and the middle group 6; rows 1 to 5 of those
  // groups, the top free bar 6, the column-bottom row 7 and the middle row 8.
  ASSERT_EQ(CREINSITE.count, 8);
  ASSERT_EQ(CREINSITE.bar(6).code, 21);
  ASSERT_EQ(CREINSITE.bar(8).code, 3);
  CEDITSTACK.deleted_bar_count = 1;
  CEDITSTACK.deleted_bars[0] = -5;
  write({40, 40, {}, {support(grid(1, 0), grid(1, 1), 20, 200, 1500, 1500, 0)}, {}});
  run();
  for (int32_t i : {1, 2, 3, 4, 5, 7}) EXPECT_EQ(CREINSITE.bar(i).in_use, 0) << i;
  EXPECT_EQ(CREINSITE.bar(6).in_use, 1) << "the free bar";
  EXPECT_EQ(CREINSITE.bar(8).in_use, 1) << "the middle bars";
  EXPECT_EQ(CREINSITE.bar(8).group, 6);
  EXPECT_EQ(CMOTHERREIN.group(6).in_use, 1);
  // The support group took the lowest group number freed; its one row the next slot.
  ASSERT_EQ(CREINSITE.count, 9);
  EXPECT_EQ(CREINSITE.bar(9).group, 1);
  EXPECT_EQ(CMOTHERREIN.group(1).code, 12);
  for (int32_t g = 2; g <= 5; ++g) EXPECT_EQ(CMOTHERREIN.group(g).in_use, 0) << g;
  EXPECT_EQ(CEDITSTACK.deleted_bar_count, 0) << "the undo list would resume a group under its old number";
}

TEST_F(AutoLayout, AStaleCountAndDirectionOfAnEarlierCommandLayAsIfFreshAndComeBack) {
  // A count of 5 (a through-bar proposal) or 1 (a free bar's) and the laying direction reversed.
  const int32_t cases[][2] = {{5, -1}, {1, 1}, {0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    write({40, 40,
           {region({grid(0, 0), grid(3, 0), grid(3, 3), grid(0, 3)}, {1, 12, 200}, {}, 0)},
           {support(grid(1, 0), grid(1, 1), 20, 200, 1500, 1500, 0)},
           {}});
    CLAYREIN.bar_count = c[0];
    CLAYREIN.direction_sign = c[1];
    run();
    const std::vector<Laid> laid = rows_of(-1);
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_EQ(laid[0].count, 90) << "the region filled";
    EXPECT_EQ(laid[1].count, 30) << "the support line filled";
    EXPECT_EQ(CREINSITE.bar(1).spacing, 200) << "laid towards +90 degrees";
    EXPECT_EQ(CLAYREIN.bar_count, c[0]);
    EXPECT_EQ(CLAYREIN.direction_sign, c[1]);
  }
}

TEST_F(AutoLayout, WithExpandOffThroughGroupsAreRetractedButThoseBetweenTwoSingleLines) {
  write({40, 40,
         {
             // One start line and one end line (the outline's west and east edges): stays expanded.
             region({grid(0, 0), grid(3, 0), grid(3, 3), grid(0, 3)}, {1, 12, 200}, {}, 0),
             // Between the three lines x = 6000 and the three lines x = 12000: retracted.
             region({grid(1, 0), grid(2, 0), grid(2, 3), grid(1, 3)}, {}, {1, 16, 200}, 0),
         },
         {support(grid(1, 0), grid(1, 3), 20, 200, 1500, 1500, 0)},
         {}});
  run("dialog ok");
  ASSERT_EQ(CMOTHERREIN.count, 3);
  EXPECT_EQ(CMOTHERREIN.group(1).expanded, 1);
  EXPECT_EQ(CMOTHERREIN.group(2).expanded, 0);
  EXPECT_EQ(CMOTHERREIN.group(3).expanded, 1) << "support groups are never retracted";
  ASSERT_EQ(CMOTHERREIN.group(2).start_count, 3);
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1) continue;
    EXPECT_EQ(r.shown, r.group == 2 ? 0 : 1) << i;
  }
  EXPECT_EQ(rows_of(2).size(), 3u) << "a row between each pair of bay lines";
  EXPECT_EQ(CLAYREIN.expand_state, 1);
}

TEST_F(AutoLayout, TheRegionOutlinesBecomeNetLinesWhenAsked) {
  // The west column of bays, bars at 90 degrees. The raft's south edge is one outline edge from
  // x = 0 to 18000; asked, the layout cuts it at x = 6000, so the bars run from the north edge to
  // the south edge of the column.
  write({40, 40, {region({grid(0, 0), grid(1, 0), grid(1, 3), grid(0, 3)}, {1, 12, 200}, {}, 9000)}, {}, {}});
  ASSERT_EQ(qmtest::net_line_between(0, 0, 6000, 0), 0);
  run("dialog ok edges=1 expand=1");
  const int32_t south = qmtest::net_line_between(0, 0, 6000, 0);
  ASSERT_NE(south, 0);
  EXPECT_EQ(CNETDATA.line(south).origin, kOriginOutline);
  EXPECT_NE(qmtest::net_line_between(6000, 0, 18000, 0), 0) << "the rest of the edge";
  ASSERT_EQ(rows_of(-1).size(), 1u);
  const REIN_RECORD& r = CREINSITE.bar(1);
  EXPECT_EQ(r.bar_count, 30);
  EXPECT_EQ(r.angle, 27000);
  EXPECT_EQ(CNETDATA.line(r.first_line).node_j, qmtest::net_node_at(6000, 18000)) << "the north edge of the column";
  EXPECT_EQ(r.second_line, south);
}

TEST_F(AutoLayout, TheStoresFillingMidwayStopTheLayoutAndKeepWhatWasLaid) {
  // The bar store holds 2998 middle-layer rows: the two groups of the whole raft's top and bottom
  // bars take the last two slots, and the support finds the store full.
  for (int32_t i = 1; i <= kMaxBars - 2; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    r = REIN_RECORD{};
    r.in_use = 1;
    r.code = 3;
    r.placement = 2;
    r.bar_count = 2;
  }
  CREINSITE.count = kMaxBars - 2;
  write({40, 40,
         {region({grid(0, 0), grid(3, 0), grid(3, 3), grid(0, 3)}, {1, 12, 200}, {1, 14, 200}, 0)},
         {support(grid(1, 0), grid(1, 1), 20, 200, 1500, 1500, 0)},
         {}});
  script_.answer("dialog ok expand=1");
  script_.answer("dialog ok");
  AUTODRAWCALCREIN();
  EXPECT_TRUE(script_.shows("板钢筋空间已满(3000)，不能布钢筋 !")) << script_.transcript();
  EXPECT_EQ(CREINSITE.count, kMaxBars);
  EXPECT_EQ(CREINSITE.bar(kMaxBars - 1).code, 1);
  EXPECT_EQ(CREINSITE.bar(kMaxBars).code, 2);
  EXPECT_EQ(groups_in_use(), 2);
  EXPECT_EQ(CLAYREIN.expand_state, 0) << "the command went on to its end";
}

TEST_F(AutoLayout, WithoutComputedReinforcementOrOnCancelNothingChanges) {
  // No file: the reader says so, and the command says it again.
  script_.answer("msgbox ok");
  script_.answer("msgbox ok");
  run(nullptr);
  EXPECT_EQ(script_.transcript().find("用计算配筋画筏板配筋图"), std::string::npos);

  TearDown();
  start(true);
  write({40, 40, {}, {support(grid(1, 0), grid(1, 1), 20, 200, 1500, 1500, 0)}, {}});
  const auto bars = std::make_unique<ReinSiteBlock>(CREINSITE);
  const auto groups = std::make_unique<MotherReinBlock>(CMOTHERREIN);
  run("dialog cancel");
  EXPECT_EQ(std::memcmp(bars.get(), &CREINSITE, sizeof CREINSITE), 0);
  EXPECT_EQ(std::memcmp(groups.get(), &CMOTHERREIN, sizeof CMOTHERREIN), 0);
}

}  // namespace

namespace {

struct GroupSeen {
  int32_t code, diameter, spacing, count, ref_x, ref_y, offset, angle;
  bool operator==(const GroupSeen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const GroupSeen& g) {
  return o << "{code " << g.code << " d " << g.diameter << " s " << g.spacing << " count " << g.count << " ref ("
           << g.ref_x << ", " << g.ref_y << ") offset " << g.offset << " angle " << g.angle << "}";
}

std::vector<GroupSeen> groups_seen() {
  std::vector<GroupSeen> out;
  for (int32_t g = 1; g <= CMOTHERREIN.count; ++g) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use == 0) continue;
    out.push_back({m.code, m.diameter, m.spacing, m.bar_count, static_cast<int32_t>(std::lround(net_node_x(m.ref_node))),
                   static_cast<int32_t>(std::lround(net_node_y(m.ref_node))), m.offset, m.angle});
  }
  return out;
}

// The rows in use of GROUP: their bar count added up, and whether each carries the band byte.
struct GroupRows {
  int32_t bars = 0, rows = 0, with_band_byte = 0;
  float first_y = 0;  // the first bar of the first row
};
GroupRows rows_of_group(int32_t group) {
  GroupRows out;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != group) continue;
    if (out.rows++ == 0) out.first_y = site_start_y(r.site_points, kSiteFirst);
    out.bars += r.bar_count;
    out.with_band_byte += r.band_byte == 1 ? 1 : 0;
  }
  return out;
}

TEST_F(AutoLayout, AColumnStripIsLaidOnEachFaceOverBothWidthsRaisedToWholeSpacings) {
  // A band along y = 9000 across the raft, 1000 to each side. Bottom: 20 at 150, both widths raised
  // to 1050, (1050 + 1050) div 150 + 1 = 15 bars from y = 7950; top: 16 at 200, 11 bars from 8000.
  // From the reference node at (0, 0), the corner of the west outline edge farthest below the band.
  // A second band of spacing 0 lays nothing.
  write({40, 50, {}, {}, {}},
        {band(17, 18, 1000, 1000, {16, 200, 0, 0}, {20, 150, 0, 0}), band(19, 20, 500, 500, {}, {20, 0, 0, 0})},
        {{0, 9000}, {18000, 9000}, {0, 15000}, {18000, 15000}});
  run();
  EXPECT_EQ(groups_seen(), (std::vector<GroupSeen>{{1, 16, 200, 11, 0, 0, 8000, 0}, {2, 20, 150, 15, 0, 0, 7950, 0}}));
  const GroupRows top = rows_of_group(1), bottom = rows_of_group(2);
  EXPECT_EQ(top.bars, 11);
  EXPECT_EQ(bottom.bars, 15);
  EXPECT_FLOAT_EQ(bottom.first_y, 7950.0f);
  EXPECT_EQ(bottom.with_band_byte, 0) << "column strips carry no band byte";
  EXPECT_EQ(rows_of(1)[0].cover, 40);
  EXPECT_EQ(rows_of(2)[0].cover, 50);
  EXPECT_FALSE(script_.shows("reached")) << script_.transcript();
}

TEST_F(AutoLayout, TheMiddleStripFillsTheGapBetweenTwoBandsWithItsMargins) {
  // Band B along y = 4000 (upper width 1000) and U above it (lower width 1000), column strips 20 and
  // 18 at 200 (the same bars would join U's first row onto B's last), B's middle strip 14 at 200: the
  // gap is the distance less 2000. Worked from the rule: q = gap
  // div 200; a whole number of spacings gives q - 1 bars one spacing in; a rest below 40 gives q - 1
  // bars and half the rest more; a larger rest q + 1 bars at half the rest. The first bar lies at
  // y = 5000 + margin (offset from (0, 0)).
  struct Case {
    int32_t gap, bars, margin;
  } const cases[] = {{200, 0, 0}, {1000, 4, 200}, {1030, 4, 215}, {1050, 6, 25}, {1190, 6, 95}, {150, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    // A fresh project each time: the nodes of one case would catch the next case's bands.
    TearDown();
    start(false);
    const float above = 4000.0f + 2000.0f + static_cast<float>(c.gap);
    write({40, 40, {}, {}, {}},
          {band(17, 18, 1000, 0, {}, {20, 200, 14, 200}), band(19, 20, 0, 1000, {}, {18, 200, 0, 0})},
          {{0, 4000}, {18000, 4000}, {0, above}, {18000, above}});
    run();
    std::vector<GroupSeen> expected = {{2, 20, 200, 6, 0, 0, 4000, 0},
                                       {2, 18, 200, 6, 0, 0, static_cast<int32_t>(above) - 1000, 0}};
    if (c.bars > 0) expected.push_back({2, 14, 200, c.bars, 0, 0, 5000 + c.margin, 0});
    EXPECT_EQ(groups_seen(), expected);
    if (c.bars > 0) {
      const GroupRows middle = rows_of_group(3);
      EXPECT_EQ(middle.bars, c.bars);
      EXPECT_EQ(middle.with_band_byte, middle.rows) << "the middle strip's rows carry the band byte";
      EXPECT_FLOAT_EQ(middle.first_y, 5000.0f + static_cast<float>(c.margin));
    }
    EXPECT_EQ(rows_of_group(1).with_band_byte, 0);
    EXPECT_EQ(CLAYREIN.band_byte, 0);
  }
}

TEST_F(AutoLayout, AMiddleStripLikeTheColumnStripJoinsItAndTheBandStoreKeepsWhatWasRead) {
  // B's middle strip is its column strip (20 at 200), U's is 18 at 200: B's column strip reaches U's,
  // 4000 - 600 = 3400 wide above its axis, (3400 + 0) div 200 + 1 = 18 bars, and no middle strip is
  // laid. The store holds the bands as the file gave them, working words 0, so leaving page 2 would
  // write them so.
  const std::vector<BANDREIN_RECORD> bands = {band(17, 18, 600, 0, {}, {20, 200, 20, 200}),
                                              band(19, 20, 0, 600, {}, {18, 200, 0, 0})};
  write({40, 40, {}, {}, {}}, bands, {{0, 4000}, {18000, 4000}, {0, 8000}, {18000, 8000}});
  run();
  EXPECT_EQ(groups_seen(), (std::vector<GroupSeen>{{2, 20, 200, 18, 0, 0, 4000, 0}, {2, 18, 200, 4, 0, 0, 7400, 0}}));
  ASSERT_EQ(CCALCREIN.band_count, 2);
  for (int b = 0; b < 2; ++b)
    EXPECT_EQ(std::memcmp(CCALCREIN.bands[b].words, bands[static_cast<std::size_t>(b)].words, sizeof bands[0].words), 0)
        << "band " << b + 1;
}

TEST_F(AutoLayout, AStripOfMoreThan500BarsIsGivenAsTheWidthItCovers) {
  // 6000 to each side at spacing 20: 12000 div 20 + 1 = 601 bars, passed as the width 12000.
  write({40, 40, {}, {}, {}}, {band(17, 18, 6000, 6000, {}, {12, 20, 0, 0})}, {{0, 9000}, {18000, 9000}});
  run();
  EXPECT_EQ(groups_seen(), (std::vector<GroupSeen>{{2, 12, 20, 12000, 0, 0, 3000, 0}}));
  EXPECT_EQ(rows_of_group(1).bars, 601);
}

TEST_F(AutoLayout, AFullStoreStopsTheBandsAndKeepsWhatWasLaid) {
  for (int32_t i = 1; i <= kMaxBars - 1; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    r = REIN_RECORD{};
    r.in_use = 1;
    r.code = 3;
    r.placement = 2;
    r.bar_count = 2;
  }
  CREINSITE.count = kMaxBars - 1;
  write({40, 40, {}, {}, {}},
        {band(17, 18, 1000, 0, {16, 200, 0, 0}, {20, 200, 14, 200}), band(19, 20, 0, 1000, {}, {20, 200, 0, 0})},
        {{0, 4000}, {18000, 4000}, {0, 9000}, {18000, 9000}});
  script_.answer("dialog ok expand=1");
  script_.answer("dialog ok");
  AUTODRAWCALCREIN();
  EXPECT_TRUE(script_.shows("板钢筋空间已满(3000)，不能布钢筋 !")) << script_.transcript();
  EXPECT_EQ(groups_seen(), (std::vector<GroupSeen>{{1, 16, 200, 6, 0, 0, 4000, 0}}));
  EXPECT_EQ(CLAYREIN.band_byte, 0);
  EXPECT_EQ(CCALCREIN.bands[0].words[22], 14) << "the store keeps its bands";
}

}  // namespace
