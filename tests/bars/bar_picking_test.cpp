// Picking laid bars on the example raft with bars: the pick loop driven through the stand-in's input
// queue in every mode, with the lists read before each input; the targets' selection rules and item
// filters; the pick segments of rows; the highlighting; and a window over a full bar store.
// The rows' coordinates come from the fixture (tests/fixtures/demo_bars.h): on the top layer row 1
// runs east at y = 9200 (its representative bar), row 2 north at x = 12800, row 3 (support bars)
// east at y = 9000 from x = 4500 to 7500, row 6 (a free bar) east at y = 14200 from 13000 to 16300 (its middle bar);
// on the bottom layer row 4 east at y = 8800 from 40 to 6648, row 7 at y = 11600 from 11000 to
// 13000, and group 5 retracted north at x = 9150.
#include "bars/bar_picking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bars/bar_drawing.h"
#include "fixtures/demo_raft_session.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/entry.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/recio/recio.h"
#include "platform/render/figure_render.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

// The lists a pick fills, as a caller holds them.
struct PickLists {
  int16_t list[kPickListRoom] = {};
  int16_t kinds[kPickListRoom] = {};
  float points[2 * kPickListRoom] = {};
};

struct Pick {
  int16_t number, kind;
  float x, y;
  bool operator==(const Pick&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pick& p) {
  return os << "{" << p.number << ", " << p.kind << ", " << p.x << ", " << p.y << "}";
}

std::vector<Pick> picks_of(const PickLists& l) {
  std::vector<Pick> out;
  for (int32_t k = 0; k < std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom); ++k)
    out.push_back({l.list[k], l.kinds[k], l.points[2 * k], l.points[2 * k + 1]});
  return out;
}

// The stand-in host, reading the lists before every input (what the previous input left), and
// answering the first polygon inputs with no corner when asked to.
class StepHost : public qmp::HeadlessGraphics {
 public:
  const PickLists* lists = nullptr;
  std::vector<std::vector<Pick>> before_input;
  int32_t empty_polygons = 0;

  void op_GETPOINT(int32_t& cursor, float& x0, float& y0, float& x, float& y, int32_t& status) override {
    // The second point of a line through two points is tracked: only the first input counts.
    if (status != 2) note();
    HeadlessGraphics::op_GETPOINT(cursor, x0, y0, x, y, status);
  }
  void op_GETWINDOW(float& x1, float& y1, float& x2, float& y2, int32_t& status) override {
    note();
    HeadlessGraphics::op_GETWINDOW(x1, y1, x2, y2, status);
  }
  void op_GETFENCE(int32_t& n, float* x, float* y, int32_t& status) override {
    note();
    if (empty_polygons > 0) {
      --empty_polygons;
      n = 0;
      status = 0;
      return;
    }
    HeadlessGraphics::op_GETFENCE(n, x, y, status);
  }

 private:
  void note() {
    if (lists) before_input.push_back(picks_of(*lists));
  }
};

class BarPicking : public qmtest::DemoRaftSession {
 protected:
  BarPicking() : DemoRaftSession(step_host_) {}
  void SetUp() override {
    DemoRaftSession::SetUp();
    step_host_.lists = &lists_;
  }

  // Runs the pick of TARGET on layer CODE and answers STATUS.
  int32_t pick(int32_t target, int32_t code) {
    int32_t status = 99;
    SNAP_REIN(target, code, lists_.list, lists_.kinds, lists_.points, status);
    return status;
  }

  std::vector<int16_t> numbers() const {
    std::vector<int16_t> out;
    for (const Pick& p : picks_of(lists_)) out.push_back(p.number);
    return out;
  }

  // The lines on the highlight layer, in drawing order.
  std::vector<qmp::Entity> highlight_lines() const {
    std::vector<qmp::Entity> out;
    for (const qmp::Entity& e : host_.current_figure().entities)
      if (e.pen.layer == CLAYREIN.highlight_layer && e.kind == qmp::EntityKind::Line) out.push_back(e);
    return out;
  }

  // Gives every row its drawing site on the working drawing: its first bar line.
  static void drawing_sites_at_first_bars() {
    for (int32_t i = 1; i <= CREINSITE.count; ++i) {
      float* sp = CREINSITE.bar(i).site_points;
      site_start_x(sp, kSiteDrawing) = site_start_x(sp, kSiteFirst);
      site_start_y(sp, kSiteDrawing) = site_start_y(sp, kSiteFirst);
      site_end_x(sp, kSiteDrawing) = site_end_x(sp, kSiteFirst);
      site_end_y(sp, kSiteDrawing) = site_end_y(sp, kSiteFirst);
    }
  }

  static int32_t top_x_colour() { return CREINPARA.layers[kTopXBars].colour; }

  StepHost step_host_;
  PickLists lists_;
};

TEST_F(BarPicking, EveryModeOnTheTopLayerWithTheListsBeforeEachInput) {
  answers({"point 6000 9200",                  // row 1
           "point 12800 3000",                 // row 2
           "point 6000 9200",                  // row 1 again: unpicked
           "point 1000 1000",                  // nothing there
           "tab", "dialog mode3",              // the window
           "window 4000 8000 8000 10000",      // row 3 inside; row 1 only crosses it
           "tab", "dialog mode4",              // the polygon
           "fence 12000 13000 17000 13000 17000 15000 12000 15000",  // the free bar
           "tab", "dialog mode1",              // a crossing line
           "point 6000 8500", "point 6000 9500",  // crosses row 1 (picked) and row 3 (unpicked)
           "end"});
  EXPECT_EQ(pick(0, 1), -1);
  const std::vector<std::vector<Pick>> expected = {
      {},
      {{1, 0, 6000, 9200}},
      {{1, 0, 6000, 9200}, {2, 0, 12800, 3000}},
      {{2, 0, 12800, 3000}},  // the point of row 2 moved up with it
      {{2, 0, 12800, 3000}},  // after the click on nothing (before Tab)
      {{2, 0, 12800, 3000}},  // the window
      {{2, 0, 12800, 3000}, {3, 0, 0, 0}},
      {{2, 0, 12800, 3000}, {3, 0, 0, 0}},  // the polygon
      {{2, 0, 12800, 3000}, {3, 0, 0, 0}, {6, 0, 0, 0}},
      {{2, 0, 12800, 3000}, {3, 0, 0, 0}, {6, 0, 0, 0}},  // the first point of the line
      {{2, 0, 12800, 3000}, {6, 0, 0, 0}, {1, 0, 0, 0}},  // before the end
  };
  EXPECT_EQ(step_host_.before_input, expected);
  EXPECT_EQ(picks_of(lists_), expected.back()) << "the end keeps the picks";
  EXPECT_TRUE(script_.shows("prompt: 提示:您刚才没有选中钢筋."));
  for (const char* shown : {"prompt: 请用光标选取: 删除的钢筋(亮色--钢筋线),[Tab]切换捕捉方式, [Esc]结束选取",
                            "prompt: 请用窗口选取: 删除的钢筋", "prompt: 请用围区选取: 删除的钢筋",
                            "prompt: 请用两点选取: 删除的钢筋"}) {
    EXPECT_TRUE(script_.shows(shown)) << shown;
  }

  // The highlight layer holds the three picks in colour 15, row 3 (unpicked last) redrawn first.
  std::vector<qmp::Entity> lit;
  for (const qmp::Entity& e : highlight_lines())
    if (e.pen.colour == 15) lit.push_back(e);
  // The figure holds the plan in millimetres.
  ASSERT_EQ(lit.size(), 3u);
  EXPECT_NEAR(lit[0].x[0], 12800.0, 1.0);  // row 2, its representative bar
  EXPECT_NEAR(lit[1].y[0], 14200.0, 1.0);  // the free bar, its middle bar
  EXPECT_NEAR(lit[2].y[0], 9200.0, 1.0);   // row 1
  bool in_layer_colour = false;
  for (const qmp::Entity& e : highlight_lines())
    if (e.pen.colour == top_x_colour() && std::fabs(e.y[0] - 9000.0) < 1.0) in_layer_colour = true;
  EXPECT_TRUE(in_layer_colour) << "row 3, unpicked, is drawn in its layer's colour";

  qmp::Figure only_highlight;
  for (const qmp::Entity& e : host_.current_figure().entities)
    if (e.pen.layer == CLAYREIN.highlight_layer) only_highlight.add(e);
  std::filesystem::create_directories(qmtest::binary_dir() / "pictures");
  std::string error;
  const std::string picture = (qmtest::binary_dir() / "pictures" / "bar-picking-highlight.png").string();
  if (!qmp::render_figure(only_highlight, nullptr, host_.layers(), picture, error)) ADD_FAILURE() << error;
}

TEST_F(BarPicking, TheModeChosenLastIsTheFirstModeOfTheNextPick) {
  answers({"tab", "dialog mode3", "esc"});
  EXPECT_EQ(pick(6, 0), -1);
  answers({"window 4000 8000 8000 10000", "esc"});
  EXPECT_EQ(pick(0, 1), -1);
  EXPECT_EQ(numbers(), std::vector<int16_t>{3}) << "Esc keeps the picks";
  answers({"tab", "dialog esc", "window 4000 8000 8000 10000", "end"});
  EXPECT_EQ(pick(7, 1), -1);
  EXPECT_EQ(numbers(), std::vector<int16_t>{3}) << "Cancel keeps the window; every pick starts afresh";
}

TEST_F(BarPicking, AWindowUnpicksWhatItHoldsAlreadyAndPicksTheRest) {
  answers({"point 6000 9000",  // row 3 by its representative bar
           "tab", "dialog mode3", "window 4000 8500 17000 15000", "end"});
  EXPECT_EQ(pick(0, 1), -1);
  EXPECT_EQ(numbers(), std::vector<int16_t>{6});
}

TEST_F(BarPicking, TheSelectionRulesOfTheTargets) {
  struct Case {
    const char* name;
    int32_t target, code;
    std::vector<const char*> script;
    int32_t status;
    std::vector<Pick> picks;
  } cases[] = {
      {"modify: a bar and a group, then at once",
       2, 2, {"tab", "dialog mode3", "window -100 -100 18100 18100"}, 0, {{4, 0, 0, 0}, {5, 1, 0, 0}}},
      {"modify: an empty window returns", 2, 2, {"window 20000 20000 21000 21000"}, 0, {}},
      {"copy: the first cursor hit", 3, 1, {"tab", "dialog mode2", "point 12800 3000"}, 0, {{2, 0, 12800, 3000}}},
      // Codes of 10 or more: the support bars and the free bar, no through bar and no group.
      {"same size", 17, 0, {"tab", "dialog mode3", "window -100 -100 18100 18100", "end"}, -1,
       {{3, 0, 0, 0}, {6, 0, 0, 0}}},
      {"join", 18, 1, {"window -100 -100 18100 18100", "end"}, -1, {{3, 0, 0, 0}, {6, 0, 0, 0}}},
      {"delete: every shown row of the layer", 0, 2, {"window -100 -100 18100 18100", "end"}, -1,
       {{4, 0, 0, 0}, {7, 0, 0, 0}, {5, 1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* a : c.script) script_.answer(a);
    EXPECT_EQ(pick(c.target, c.code), c.status);
    EXPECT_EQ(picks_of(lists_), c.picks);
    EXPECT_FALSE(script_.left_over());
  }
}

TEST_F(BarPicking, LabelPositionsEndWhenAtMostOneIsPicked) {
  drawing_sites_at_first_bars();
  answers({"point 6000 6200"});  // row 3's first bar line, its drawing site
  EXPECT_EQ(pick(5, 1), 0);
  EXPECT_EQ(numbers(), std::vector<int16_t>{3});

  // Two in a window keep the loop going; unpicking one with the cursor ends it.
  answers({"tab", "dialog mode3", "window 4000 6000 17000 15000", "tab", "dialog mode2", "point 6000 6200"});
  EXPECT_EQ(pick(5, 1), 0);
  EXPECT_EQ(numbers(), std::vector<int16_t>{6});
  EXPECT_EQ(step_host_.before_input.back(), (std::vector<Pick>{{3, 0, 0, 0}, {6, 0, 0, 0}}));
}

TEST_F(BarPicking, TheDrawnFlagDecidesOnTheWorkingDrawing) {
  drawing_sites_at_first_bars();
  struct Case {
    int32_t target;
    int8_t drawn;
    bool picked;
  } cases[] = {{19, 1, true}, {19, 0, false}, {20, 1, false}, {20, 0, true}, {21, 0, true},
               {21, 1, true}, {8, 0, false},  {8, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "target " << c.target << " drawn " << int{c.drawn});
    CREINSITE.bar(3).drawn = c.drawn;
    answers({"point 6000 6200", "end"});
    EXPECT_EQ(pick(c.target, 1), -1);
    EXPECT_EQ(numbers(), c.picked ? std::vector<int16_t>{3} : std::vector<int16_t>{});
  }
}

TEST_F(BarPicking, APolygonWithoutCornersGoesOnAsWindowInput) {
  step_host_.empty_polygons = 1;
  answers({"tab", "dialog mode4", "window 4000 8000 8000 10000", "end"});
  EXPECT_EQ(pick(0, 1), -1);
  EXPECT_EQ(numbers(), std::vector<int16_t>{3});
  // The prompt still names the polygon after the empty polygon.
  const std::string t = script_.transcript();
  const size_t last = t.rfind("prompt: 请用");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(t.compare(last, std::strlen("prompt: 请用围区"), "prompt: 请用围区"), 0) << t;
}

TEST_F(BarPicking, AFullStoreFillsTheListsToTheirRoomAndNoFurther) {
  REIN_RECORD row = CREINSITE.bar(3);
  for (int32_t i = 1; i <= kMaxBars; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    r = row;
    r.bar_count = 1;
    for (int which : {kSiteFirst, kSiteLast}) {
      site_start_y(r.site_points, which) = site_end_y(r.site_points, which) = 100.0f + 5.0f * static_cast<float>(i);
    }
  }
  CREINSITE.count = kMaxBars;
  PickLists* guarded = &lists_;
  answers({"tab", "dialog mode3", "window 0 0 18000 18000", "window 0 0 18000 107", "end"});
  EXPECT_EQ(pick(0, 1), -1);
  ASSERT_EQ(CLAYREIN.picked_bar_count, kPickListRoom - 1) << "the first row was picked again: unpicked";
  EXPECT_EQ(guarded->list[0], 2);
  EXPECT_EQ(guarded->list[kPickListRoom - 2], kPickListRoom);
}

TEST(BarPickSegments, TheRepresentativeBarOfARow) {
  qmtest::reset_module_and_host();
  set_CLAYREIN_defaults();
  struct Case {
    int8_t code;
    int16_t n;
    int32_t angle;
    float y;  // the first bar at y = 0, the last at y = 800: y = 800 f
  } cases[] = {
      {1, 5, 0, 600},     {2, 5, 0, 200},     {1, 5, 27000, 200}, {2, 5, 27000, 600}, {3, 5, 0, 200},
      {11, 5, 0, 400},    {1, 1, 0, 0},       {11, 0, 0, 360},    {1, 0, 0, 480},     {2, 0, 0, 440},
      {1, 0, 27000, 440}, {2, 0, 27000, 480}, {1, 2, 0, 800},     {2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << int{c.code} << " n " << c.n << " angle " << c.angle);
    REIN_RECORD& w = CREINSITE.working;
    w = REIN_RECORD{};
    w.code = c.code;
    w.bar_count = c.n;
    w.angle = c.angle;
    w.placement = 1;
    float* sp = w.site_points;
    site_end_x(sp, kSiteFirst) = site_end_x(sp, kSiteLast) = 3000.0f;
    site_start_y(sp, kSiteLast) = site_end_y(sp, kSiteLast) = 800.0f;
    site_start_x(sp, kSiteDrawing) = 7.0f;
    float x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    GET_SONREINSITE(0, kViewBarPages, 0, x1, y1, x2, y2);
    EXPECT_NEAR(y1, c.y, 1e-3);
    EXPECT_NEAR(y2, c.y, 1e-3);
    EXPECT_NEAR(x2, 3000.0f, 1e-3);
    GET_SONREINSITE(0, kViewWorkingDrawing, 0, x1, y1, x2, y2);
    EXPECT_EQ(x1, 7.0f) << "the drawing site";
  }
  CLAYREIN.representative_choice = 1;
  float x1 = 0, y1 = -1, x2 = 0, y2 = -1;
  GET_SONREINSITE(0, kViewBarPages, 0, x1, y1, x2, y2);
  EXPECT_EQ(y1, 0.0f) << "the first bar";
  qmtest::reset_module_and_host();
}

TEST(BarPickSegments, ASupportRowAlongAnArcIsPickedOnItsRay) {
  qmtest::reset_module_and_host();
  qmp::ScopedHeadlessGraphics host;
  set_CLAYREIN_defaults();
  // An arc of radius 5000 about node 1 at the origin, from node 2 (5000, 0) to node 3 (0, 5000);
  // three support bars from the one along the x axis to the one along the y axis, 4500 to 5500
  // from the centre. The middle one (t = 1, f = 0.5) lies on the ray at 45 degrees (worked by hand).
  set_net_node_xy(1, 0, 0);
  set_net_node_xy(2, 5000, 0);
  set_net_node_xy(3, 0, 5000);
  CNETDATA.netline_count = 1;
  NETLINE_RECORD& l = CNETDATA.line(1);
  l.kind = kNetLineMainSide;
  l.node_i = 2;
  l.node_j = 3;
  l.arc_centre = 1;
  l.radius = 50000;
  l.arc_start = 0;
  l.arc_end = 90000;
  REIN_RECORD& r = CREINSITE.bar(1);
  r.in_use = 1;
  r.shown = 1;
  r.drawn = 1;
  r.code = 11;
  r.placement = 1;
  r.bar_count = 3;
  r.first_line = r.second_line = 1;
  float* sp = r.site_points;
  site_start_x(sp, kSiteFirst) = 4500.0f;
  site_end_x(sp, kSiteFirst) = 5500.0f;
  site_start_y(sp, kSiteLast) = 4500.0f;
  site_end_y(sp, kSiteLast) = 5500.0f;
  CREINSITE.count = 1;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_SONREINSITE(1, kViewBarPages, 1, x1, y1, x2, y2);
  const float s = static_cast<float>(std::sqrt(0.5));
  EXPECT_NEAR(x1, 4500.0f * s, 0.05f);
  EXPECT_NEAR(y1, 4500.0f * s, 0.05f);
  EXPECT_NEAR(x2, 5500.0f * s, 0.05f);
  EXPECT_NEAR(y2, 5500.0f * s, 0.05f);

  // A click on the ray picks it; the chord between the first and the last bar lies elsewhere.
  qmtest::ScriptedAnswers script;
  script.answer("point 3500 3500");
  script.answer("end");
  PickLists lists;
  int32_t status = 0;
  SNAP_REIN(0, 1, lists.list, lists.kinds, lists.points, status);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 1);
  EXPECT_EQ(lists.list[0], 1);
  qmtest::reset_module_and_host();
}

TEST(BarPickRules, TheRepeatRuleAndTheDisplayFilters) {
  qmtest::reset_module_and_host();
  int16_t list[4] = {3, 5, 3, 0}, kinds[4] = {0, 0, 1, 0};
  int32_t count = 3;
  CHECK_SNAPREIN(list, kinds, count);
  EXPECT_EQ(count, 3) << "a group of the number of a bar is another item";
  list[3] = 5;
  count = 4;
  CHECK_SNAPREIN(list, kinds, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list[1], -5);

  CREINSITE.bar(1).angle = 9000;  // a Y row
  CMOTHERREIN.group(1).angle = 0;
  struct Case {
    int32_t kind_filter, direction_filter, n, code, flag_in, flag;
  } cases[] = {{0, 0, 1, 21, 0, 1}, {1, 0, 1, 10, 0, 1}, {1, 0, 1, 11, 0, 0}, {2, 0, 1, 20, 0, 1},
               {3, 0, 1, 19, 0, 0}, {0, 1, 1, 1, 0, 0},  {0, 2, 1, 1, 0, 1},  {0, 1, 1, 1, 1, 1},
               {0, 7, 1, 1, 0, 1}};
  for (const Case& c : cases) {
    CLAYREIN.kind_filter = c.kind_filter;
    CLAYREIN.direction_filter = c.direction_filter;
    int32_t flag = c.flag_in;
    CHECK_REIN_PROPERTY(c.n, c.code, flag);
    EXPECT_EQ(flag, c.flag) << c.kind_filter << " " << c.direction_filter << " " << c.code << " " << c.flag_in;
  }
  qmtest::reset_module_and_host();
}

TEST(BarPickPrompt, TheTextsOfTheTargetsWithinTheirRoom) {
  struct Case {
    int32_t mode, target;
    const char* text;  // UTF-8, up to its backslash
  } cases[] = {
      {2, 0, "请用光标选取: 删除的钢筋(亮色--钢筋线),[Tab]切换捕捉方式, [Esc]结束选取\\"},
      {1, 17, "请用两点选取: 相同尺寸(1主)的支座钢筋(亮色--钢筋线),[Tab]切换捕捉方式, [Esc]结束\\"},
      {4, 20, "请用围区选取: 图面上--需要画的钢筋(亮色--钢筋线),[Tab]切换捕捉方式, [Esc]结束\\"},
      {3, 21, "请用窗口选取: 校核的钢筋(亮色--钢筋线),[Tab]切换捕捉方式, [Esc]结束选取\\"},
  };
  for (const Case& c : cases) {
    char text[kBarPickPromptRoom + 1];
    std::memset(text, '#', sizeof text);
    GET_SNAPREINPROMPT(c.mode, c.target, text);
    const std::string gbk = GBK(c.text);
    EXPECT_EQ(std::string(text, gbk.size()), gbk) << c.target;
    EXPECT_EQ(std::string(text + gbk.size(), kBarPickPromptRoom - gbk.size()),
              std::string(kBarPickPromptRoom - gbk.size(), ' '));
    EXPECT_EQ(text[kBarPickPromptRoom], '#') << "written past the room";
  }
  char kept[kBarPickPromptRoom];
  std::memset(kept, 'k', sizeof kept);
  GET_SNAPREINPROMPT(2, 12, kept);
  EXPECT_EQ(kept[0], 'k') << "a target without a text leaves it";

  char short_text[9];
  std::memset(short_text, '#', sizeof short_text);
  compose_pick_prompt(short_text, 7, {GBK("请用"), "ab", GBK("光标")});
  EXPECT_EQ(std::string(short_text, 8), GBK("请用") + "ab #") << "a character that does not fit is left out";
}

}  // namespace
