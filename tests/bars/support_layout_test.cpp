// Laying support-bar rows across their support lines: the first bar and the count along a straight
// line and round an arc, the reference side of the first line, joining, the rows without end sizes,
// the lines no bar crosses, a full bar store, and a group on the example raft. Expected rows are
// worked by hand from the fixtures' coordinates.
#include "bars/support_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_groups.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/entry.h"
#include "fixtures/bar_layers.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "fixtures/test_paths.h"
#include "net/net_nodes.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"
#include "platform/render/figure_render.h"

namespace {

using namespace qm;

constexpr int32_t kMarkerColour = 6;

struct Row {
  int16_t line, node;
  int32_t offset;
  int16_t count;
  int32_t angle;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Row& r) {
  return o << "{line " << r.line << " node " << r.node << " offset " << r.offset << " count " << r.count << " angle "
           << r.angle << "}";
}

std::vector<Row> rows_of(int32_t group) {
  std::vector<Row> out;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != group) continue;
    EXPECT_EQ(r.first_line, r.second_line) << "a support row lies along one line";
    out.push_back({r.first_line, r.ref_node, r.offset, r.bar_count, r.angle});
  }
  return out;
}

std::vector<qmp::Entity> on_layer(int32_t layer) {
  std::vector<qmp::Entity> out;
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
    if (e.pen.layer == layer) out.push_back(e);
  return out;
}

// The support group to lay: its lines, reference node and the sheet's values; the arms 600 (start
// end, at the line direction + 90 degrees) and 400.
struct Group {
  std::vector<int16_t> lines;
  int32_t ref, offset, spacing, count;
  int32_t userend = 1;
  int32_t code = 11;
};

// As the support-bar command lays a confirmed group; NEW_GROUP 0 lays more rows of the current
// group, as the automatic layout does.
int32_t lay(const Group& g, bool new_group = true) {
  LayReinBlock& s = CLAYREIN;
  s.current_code = g.code;
  s.start_count = static_cast<int32_t>(g.lines.size());
  std::copy(g.lines.begin(), g.lines.end(), s.start_lines);
  s.end_count = s.start_count;
  std::copy(g.lines.begin(), g.lines.end(), s.end_lines);
  s.ref_node = g.ref;
  s.offset = g.offset;
  s.spacing = g.spacing;
  s.bar_count = g.count;
  s.direction_sign = g.spacing < 0 ? -1 : 1;
  s.support_reference_values[0] = 600;
  s.support_reference_values[1] = 400;
  if (g.userend == 1) {
    const int32_t sizes[12] = {600, 0, 0, 0, 0, 0, 400, 0, 0, 0, 0, 0};
    std::copy_n(sizes, 12, s.end_sizes);
  }
  if (new_group) {
    const int32_t expanded = 1;
    SAVE_MOTHERDATA(expanded, g.userend);
  }
  const int32_t place = 1;
  SOLVE_SIDEREIN_INFORMATION0(g.code, place, g.userend);
  return s.current_group;
}

// The figure as a picture in the build tree, for the person who reviews the test.
void picture(const std::string& name) {
  std::filesystem::create_directories(qmtest::binary_dir() / "pictures");
  const std::string path = (qmtest::binary_dir() / "pictures" / (name + ".png")).string();
  std::string error;
  const qmp::HeadlessGraphics& host = qmp::headless_graphics();
  if (!qmp::render_figure(host.current_figure(), nullptr, host.layers(), path, error)) ADD_FAILURE() << error;
}

void set_bar_page_defaults() {
  qmtest::set_test_bar_layers(100.0f, 3, 5);
  CREINPARA.text_sizes[kTextBarLabel] = {2.5f, 3.5f};
  CREINPARA.cover = 40;
  CLAYREIN.grade = 2;
  CLAYREIN.diameter = 12;
  CLAYREIN.new_rows_shown = 1;
  CLAYREIN.new_group_display_mode = 2;
}

const qmtest::SideLevels kSlab{400, 0, 400, 0};

// Support lines along the x axis: line 1 from node 1 at (0, 0) to node 2 at (LENGTH, 0); line 2 from
// node 3 at (0, 2000) to node 4 at (LENGTH, 2000); line 3 from node 5 at (0, 4000) to node 6.
class SupportLayout : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_bar_page_defaults();
    lines(1000.0f);
  }
  void lines(float length) {
    for (int32_t k = 0; k < 3; ++k) {
      const float y = 2000.0f * static_cast<float>(k);
      net_.node(2 * k + 1, 0, y).node(2 * k + 2, length, y);
      net_.line(k + 1, 2 * k + 1, 2 * k + 2, kSlab);
    }
  }
  qmtest::StepNet net_;
};

TEST_F(SupportLayout, RowsAlongAStraightLineByTheCountRules) {
  struct Case {
    const char* what;
    float length;
    int32_t ref, offset, spacing, count;
    std::vector<Row> want;
  } cases[] = {
      // D = 1000 - 100 = 900: after the first bar the count jumps to 4, the bar at 100 + 800 still
      // crosses (5), the one at 1100 does not.
      {"count 0, 1000 long, offset 100", 1000.0f, 1, 100, 200, 0, {{1, 1, 100, 5, 27000}}},
      {"width 1200: 6 spacings exactly, + 1", 3000.0f, 1, 100, 200, 1200, {{1, 1, 100, 7, 27000}}},
      {"width 1300: 7 spacings to cover it, + 1", 3000.0f, 1, 100, 200, 1300, {{1, 1, 100, 8, 27000}}},
      {"count 3 where the line holds 2", 400.0f, 1, 100, 200, 3, {{1, 1, 100, 2, 27000}}},
      {"count 3 where it holds them", 1000.0f, 1, 100, 200, 3, {{1, 1, 100, 3, 27000}}},
      {"from node j: towards node i, the bars turned round", 1000.0f, 2, 100, 200, 0, {{1, 2, 100, 5, 9000}}},
      {"laid the other way: the offset keeps its sign", 1000.0f, 1, -100, -200, 0, {{1, 1, -100, 5, 27000}}},
      {"the first bar past the line's end: no row", 1000.0f, 1, 1500, 200, 0, {}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    lines(c.length);
    qmp::TranscriptCapture transcript;
    const int32_t g = lay({{1}, c.ref, c.offset, c.spacing, c.count});
    EXPECT_EQ(rows_of(g), c.want) << c.what;
    EXPECT_EQ(CLAYREIN.bar_count, c.count) << c.what << ": the count as given";
    EXPECT_FALSE(transcript.contains("prompt:")) << c.what << ": nothing to say";
  }
}

TEST_F(SupportLayout, TheFirstBarReachesOneArmEitherSideAndTheRowIsStoredWithItsSizes) {
  const int32_t g = lay({{1}, 1, 100, 200, 0});
  ASSERT_EQ(rows_of(g).size(), 1u);
  // The first bar at x = 100 from 600 north of the line to 400 south of it.
  const float want[4] = {100, 600, 100, -400};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(CLAYREIN.ref_points[2 + k], want[k], 0.01) << k;
  REIN_RECORD& r = CREINSITE.bar(1);
  EXPECT_EQ(r.code, 11);
  EXPECT_EQ(r.placement, 1);
  EXPECT_EQ(r.spacing, 200);
  EXPECT_EQ(r.diameter, 12);
  EXPECT_EQ(r.cover, 40);
  EXPECT_EQ(r.created, 1);
  EXPECT_EQ(r.drawn, 1);
  EXPECT_EQ(r.shown, 1);
  EXPECT_FLOAT_EQ(r.size_label_offset, 6.0f);
  EXPECT_EQ(std::vector<int16_t>(r.start_end, r.start_end + 4), (std::vector<int16_t>{1, 600, 0, 0}));
  EXPECT_EQ(std::vector<int16_t>(r.far_end, r.far_end + 4), (std::vector<int16_t>{1, 400, 0, 0}));
  // The drawing wrote the first and the last bar with their arms.
  float* sp = r.site_points;
  EXPECT_NEAR(site_start_x(sp, kSiteFirst), 100.0, 0.05);
  EXPECT_NEAR(site_start_y(sp, kSiteFirst), 600.0, 0.05);
  EXPECT_NEAR(site_end_y(sp, kSiteFirst), -400.0, 0.05);
  EXPECT_NEAR(site_start_x(sp, kSiteLast), 900.0, 0.05);
  // Five bars across the line, each from y = 600 to -400.
  std::vector<qmp::Entity> bars;
  for (const qmp::Entity& e : on_layer(CLAYREIN.bar_layers[1]))
    if (e.kind == qmp::EntityKind::Polyline) bars.push_back(e);
  ASSERT_EQ(bars.size(), 5u);
  for (std::size_t k = 0; k < bars.size(); ++k) {
    EXPECT_NEAR(bars[k].x[0], 100.0 + 200.0 * static_cast<double>(k), 0.05) << k;
    EXPECT_NEAR(bars[k].y.front(), 600.0, 0.05) << k;
    EXPECT_NEAR(bars[k].y.back(), -400.0, 0.05) << k;
  }
}

TEST_F(SupportLayout, TheReferenceSideOfTheFirstLineHoldsForEveryLine) {
  // Node 2 is node j of line 1: every row starts at its line's node j and runs towards node i.
  const int32_t g = lay({{1, 2, 3}, 2, 100, 200, 0});
  EXPECT_EQ(rows_of(g), (std::vector<Row>{{1, 2, 100, 5, 9000}, {2, 4, 100, 5, 9000}, {3, 6, 100, 5, 9000}}));
  EXPECT_EQ(CLAYREIN.ref_node, 6) << "the last line's";
  EXPECT_EQ(CLAYREIN.end_node, 5);
  EXPECT_NEAR(CLAYREIN.ref_points[2], 900.0, 0.01) << "the last line's first bar";
  EXPECT_NEAR(CLAYREIN.ref_points[3], 4000.0 - 600.0, 0.01);
}

TEST_F(SupportLayout, RowsWithoutEndSizesAreDroppedWithAMessageForEachLine) {
  qmp::TranscriptCapture transcript;
  Group g{{1, 2}, 1, 100, 200, 0};
  std::fill(std::begin(CLAYREIN.end_sizes), std::end(CLAYREIN.end_sizes), 0);
  g.userend = 1;
  CLAYREIN.current_code = 11;
  const int32_t expanded = 1;
  SAVE_MOTHERDATA(expanded, g.userend);
  CLAYREIN.start_count = 2;
  CLAYREIN.start_lines[0] = 1;
  CLAYREIN.start_lines[1] = 2;
  CLAYREIN.ref_node = 1;
  CLAYREIN.offset = 100;
  CLAYREIN.spacing = 200;
  CLAYREIN.bar_count = 0;
  const int32_t code = 11, place = 1;
  SOLVE_SIDEREIN_INFORMATION0(code, place, g.userend);
  EXPECT_TRUE(rows_of(CLAYREIN.current_group).empty());
  EXPECT_EQ(CREINSITE.count, 0) << "no slot taken";
  EXPECT_EQ(transcript.count("网线号:1 该支座筋没有设定尺寸!"), 1u) << transcript.text();
  EXPECT_EQ(transcript.count("网线号:2 该支座筋没有设定尺寸!"), 1u) << transcript.text();
}

TEST_F(SupportLayout, ARowContinuingAStoredRowOfItsGroupJoinsItAndTheGroupIsWorkedOutAgain) {
  // A foundation beam 400 wide across line 1 at x = 900, from y = -300 to 300: a bar at x = 900
  // lies along it over both its caps and is left out, at the end of a row so taken off it.
  CREINPARA.deduct_at_beams = 1;
  CDRAWPARA.bar_command_switch = 1;
  net_.node(10, 900, -300).node(11, 900, 300);
  NETLINE_RECORD& beam = net_.line(4, 10, 11, kSlab);
  beam.origin = kOriginFoundationBeam;
  beam.width = 400;
  const int32_t g = lay({{1}, 1, 100, 200, 2});
  ASSERT_EQ(rows_of(g), (std::vector<Row>{{1, 1, 100, 2, 27000}}));
  const int32_t top_y = CLAYREIN.bar_layers[1];
  CFG_PEN(top_y, 0, 1, kMarkerColour, 0);
  CFG_LINE(-500.0f, -500.0f, -400.0f, -400.0f);
  // More of the same group from 500: the bars at 500, 700 and 900 continue the row one spacing on.
  lay({{1}, 1, 500, 200, 0}, false);
  EXPECT_EQ(CREINSITE.count, 1) << "joined: no new slot";
  EXPECT_EQ(rows_of(g), (std::vector<Row>{{1, 1, 100, 4, 27000}})) << "five bars, the last on the beam taken off";
  bool marker = false;
  int32_t bars = 0;
  for (const qmp::Entity& e : on_layer(top_y)) {
    marker = marker || e.pen.colour == kMarkerColour;
    bars += e.kind == qmp::EntityKind::Polyline ? 1 : 0;
  }
  EXPECT_FALSE(marker) << "the layer was cleared and drawn whole";
  EXPECT_EQ(bars, 4);
}

TEST_F(SupportLayout, AFullStoreKeepsEveryRowAndLaysNoFurtherLine) {
  CREINSITE.count = kMaxBars - 1;
  for (int32_t i = 1; i < kMaxBars; ++i) {
    CREINSITE.bar(i).in_use = 1;
    CREINSITE.bar(i).code = 21;
    CREINSITE.bar(i).placement = 2;
    CREINSITE.bar(i).diameter = static_cast<int16_t>(i);
  }
  qmp::TranscriptCapture transcript;
  const int32_t g = lay({{1, 2, 3}, 1, 100, 200, 0});
  EXPECT_EQ(rows_of(g), (std::vector<Row>{{1, 1, 100, 5, 27000}}));
  for (int32_t i = 1; i < kMaxBars; ++i)
    ASSERT_TRUE(CREINSITE.bar(i).code == 21 && CREINSITE.bar(i).diameter == static_cast<int16_t>(i)) << i;
  EXPECT_EQ(transcript.count("警告：存放布置钢筋信息的空间已满 3000 !"), 1u) << "line 3 is not tried";
}

TEST_F(SupportLayout, ASpacingOfZeroLaysNothing) {
  const int32_t g = lay({{1, 2}, 1, 100, 0, 0});
  EXPECT_TRUE(rows_of(g).empty());
  EXPECT_EQ(CREINSITE.count, 0);
}

// An arc support line: node 1 the centre (0, 0), the quarter circle of radius 2000 from node 2 at
// (2000, 0), 0 degrees, to node 3 at (0, 2000), 90 degrees.
class SupportArc : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_bar_page_defaults();
    net_.node(1, 0, 0).node(2, 2000, 0).node(3, 0, 2000);
    net_.arc(1, 2, 3, 1, 2000.0f, 0.0f, 90.0f, kSlab);
  }
  qmtest::StepNet net_;
};

TEST_F(SupportArc, BarsAreRadialOneSpacingApartAlongTheArc) {
  // From node i, offset 100: the foot at 100 / 2000 rad = 2.8648 degrees, the row's angle 2.86; each
  // next bar 200 / 2000 rad = 5.7296 degrees on. The bar at 2.86 + 15 x 5.7296 = 88.80 degrees still
  // crosses the arc, the next at 94.53 does not: 16 bars. From node j, offset -100 and spacing -200
  // go the other way round: the foot at 87.135, the row's angle -92.86 + 360.
  struct Case {
    const char* what;
    int32_t ref, offset, spacing;
    Row want;
    double first_degrees;
    double inner, outer;  // radii of the drawn bars' ends
  } cases[] = {
      {"counter-clockwise from node i", 2, 100, 200, {1, 2, 100, 16, 286}, 2.86, 1400.0, 2400.0},
      // The row points inwards, so its start end (600) lies outside the arc when drawn.
      {"clockwise from node j", 3, -100, -200, {1, 3, -100, 16, 26714}, 87.14, 1600.0, 2600.0},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    const int32_t g = lay({{1}, c.ref, c.offset, c.spacing, 0});
    EXPECT_EQ(rows_of(g), std::vector<Row>{c.want}) << c.what;
    // The first bar runs out across the arc, 600 inside it to 400 outside.
    const double t = c.first_degrees * 3.14159265358979 / 180.0;
    const double want[4] = {1400 * std::cos(t), 1400 * std::sin(t), 2400 * std::cos(t), 2400 * std::sin(t)};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(CLAYREIN.ref_points[2 + k], want[k], 0.05) << c.what << ", " << k;
    // Drawn, the bars stay on the arc: radial, 5.7296 degrees apart, with their arms across it.
    std::vector<double> turns;
    for (int32_t layer : {CLAYREIN.bar_layers[0], CLAYREIN.bar_layers[1]}) {
      for (const qmp::Entity& e : on_layer(layer)) {
        if (e.kind != qmp::EntityKind::Polyline) continue;
        const double x1 = e.x.front(), y1 = e.y.front(), x2 = e.x.back(), y2 = e.y.back();
        EXPECT_NEAR(x1 * y2 - x2 * y1, 0.0, 0.5 * std::hypot(x2, y2)) << c.what << ": through the centre";
        const double r1 = std::hypot(x1, y1), r2 = std::hypot(x2, y2);
        EXPECT_NEAR(std::min(r1, r2), c.inner, 0.1) << c.what;
        EXPECT_NEAR(std::max(r1, r2), c.outer, 0.1) << c.what;
        turns.push_back(std::atan2(y2 + y1, x2 + x1) * 180.0 / 3.14159265358979);
      }
    }
    ASSERT_EQ(turns.size(), 16u) << c.what;
    std::sort(turns.begin(), turns.end());
    for (std::size_t k = 1; k < turns.size(); ++k) EXPECT_NEAR(turns[k] - turns[k - 1], 5.7296, 0.01) << c.what;
    CFG_PEN(CLAYREIN.net_layer, 0, 1, 4, 0);
    CFG_ARC(0.0f, 0.0f, 2000.0f, 0.0f, 90.0f);
    picture(c.ref == 2 ? "support-layout-arc-counter-clockwise" : "support-layout-arc-clockwise");
    // Drawn again, nothing is lost.
    REIN_RECORD& r = CREINSITE.bar(1);
    CREINSITE.working = r;
    const int32_t draw = 1;
    DRAW_SINGLESLABREIN(draw);
    EXPECT_EQ(CREINSITE.working.bar_count, 16) << c.what;
  }
}

TEST_F(SupportArc, AnOffsetOffTheArcLaysNoRow) {
  // 3200 along the arc lies past its 3141.6.
  const int32_t g = lay({{1}, 2, 3200, 200, 0});
  EXPECT_TRUE(rows_of(g).empty());
}

TEST(SupportLayoutOnTheExampleRaft, OneGroupOnTwoLinesGivesTwoRowsWithTheirArms) {
  qmtest::ScratchDir dir;
  std::error_code ec;
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive, ec);
  ASSERT_FALSE(ec) << ec.message();
  {
    qmtest::CurrentDir in_project(dir.path());
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    PluginEventRecord load{"", 0, 0};
    DispatchPluginEvent(kEventLoad, &load);
    ASSERT_GT(CNETDATA.netline_count, 0);
    // The beam lines x = 6000 and x = 12000 across the middle bay, from their south ends.
    auto node_at = [](float x, float y) {
      for (int32_t n = 1; n <= CNETDATA.node_count; ++n)
        if (std::fabs(net_node_x(n) - x) < 1.0f && std::fabs(net_node_y(n) - y) < 1.0f) return n;
      return 0;
    };
    auto line_between = [&](float x1, float y1, float x2, float y2) {
      const int32_t a = node_at(x1, y1), b = node_at(x2, y2);
      for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
        const NETLINE_RECORD& r = CNETDATA.line(l);
        if (r.kind != kNetLineFree && ((r.node_i == a && r.node_j == b) || (r.node_i == b && r.node_j == a))) return l;
      }
      return 0;
    };
    const int16_t west = static_cast<int16_t>(line_between(6000, 6000, 6000, 12000));
    const int16_t east = static_cast<int16_t>(line_between(12000, 6000, 12000, 12000));
    ASSERT_TRUE(west != 0 && east != 0);
    const int32_t south_west = node_at(6000, 6000);
    ASSERT_EQ(CNETDATA.line(west).node_i, south_west) << "the example's beam line runs north";
    CLAYREIN.grade = 2;
    CLAYREIN.diameter = 14;
    CLAYREIN.new_rows_shown = 1;
    CLAYREIN.new_group_display_mode = 2;
    // The sizes formed from the spans, 6000 on both sides: arms of 5 x rnd(6000 / 20) = 1500.
    const int32_t g = lay({{west, east}, south_west, 200, 200, 0, 0});
    // 200 .. 6000 from the south end: D = 5800 jumps the count to 29, and the bar at the north end
    // still crosses (30).
    const int16_t east_south = static_cast<int16_t>(node_at(12000, 6000));
    EXPECT_EQ(rows_of(g), (std::vector<Row>{{west, static_cast<int16_t>(south_west), 200, 30, 0},
                                            {east, east_south, 200, 30, 0}}));
    // Arms west and east of 1500; the east arm of the second row reaches the raft's east side, an
    // outline edge 6000 away, and stops a cover short of it: 6000 - 40.
    const int16_t east_arm[2] = {1500, 5960};
    for (int32_t i = 1; i <= 2; ++i) {
      const REIN_RECORD& r = CREINSITE.bar(i);
      EXPECT_EQ(std::vector<int16_t>(r.start_end, r.start_end + 2), (std::vector<int16_t>{1, 1500})) << i;
      EXPECT_EQ(std::vector<int16_t>(r.far_end, r.far_end + 2), (std::vector<int16_t>{1, east_arm[i - 1]})) << i;
    }
    int32_t bars = 0;
    for (const qmp::Entity& e : on_layer(CLAYREIN.bar_layers[0])) bars += e.kind == qmp::EntityKind::Polyline ? 1 : 0;
    EXPECT_EQ(bars, 60) << "both rows, every bar";

    picture("support-layout-example-raft");

    qmp::ScriptQueue::instance().clear();
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
}

}  // namespace
