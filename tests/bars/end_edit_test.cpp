// Editing bar ends on the example raft with bars: the end picker driven through the stand-in's input
// queue (the lists and the highlight layer read before each input), its repeat rule, its modes and
// its full lists; and "QM_REIN_SIZE" writing the entered shape into the picked ends of rows, free
// bars and a retracted group.
// The rows' coordinates come from the fixture (tests/fixtures/demo_bars.h): on the top layer row 3
// (support bars) runs east at y = 9000 from x = 4500 to 7500 (its representative bar), row 6 (a free
// bar of three bars) has its first bar from (13000, 14000) to (16000, 14000) and its representative,
// the middle one, at y = 14200 from 13000 to 16300; on the bottom layer row 4 runs east at y = 8800
// from 40 to 6648, row 7 (column-bottom bars, placement 3) at y = 11600 from 11000 to 13000, and
// group 5 is retracted, north at x = 9150. The raft is 600 thick (zone 1, bottom -2000) everywhere.
#include "bars/end_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bars/bar_groups.h"
#include "bars/bar_picking.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "fixtures/demo_raft_session.h"
#include "fixtures/test_paths.h"
#include "platform/render/figure_render.h"
#include "platform/ui/ui_driver.h"

namespace {

using namespace qm;

struct EndLists {
  int16_t list[kEndPickRoom] = {};
  int16_t ends[kEndPickRoom] = {};
  int16_t kinds[kEndPickRoom] = {};
};

struct Entry {
  int16_t number, end, kind;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "{" << e.number << ", " << e.end << ", " << e.kind << "}";
}

std::vector<Entry> entries_of(const EndLists& l) {
  std::vector<Entry> out;
  for (int32_t k = 0; k < std::clamp(CLAYREIN.picked_bar_count, 0, kEndPickRoom); ++k)
    out.push_back({l.list[k], l.ends[k], l.kinds[k]});
  return out;
}

// A highlight line as the figure holds it (plan millimetres) and its colour.
struct Lit {
  double x1, y1, x2, y2;
  int32_t colour;
  bool operator==(const Lit& o) const {
    return std::fabs(x1 - o.x1) < 1.0 && std::fabs(y1 - o.y1) < 1.0 && std::fabs(x2 - o.x2) < 1.0 &&
           std::fabs(y2 - o.y2) < 1.0 && colour == o.colour;
  }
};

std::ostream& operator<<(std::ostream& os, const Lit& l) {
  return os << "{" << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2 << " c" << l.colour << "}";
}

// The stand-in host, reading the lists and the highlight layer before every input, and answering the
// first polygon inputs with no corner when asked to.
class StepHost : public qmp::HeadlessGraphics {
 public:
  const EndLists* lists = nullptr;
  std::vector<std::vector<Entry>> before_input;
  std::vector<std::vector<Lit>> lit_before_input;
  int32_t empty_polygons = 0, polygons_asked = 0;

  std::vector<Lit> lit() const {
    std::vector<Lit> out;
    for (const qmp::Entity& e : current_figure().entities)
      if (e.pen.layer == CLAYREIN.highlight_layer && e.kind == qmp::EntityKind::Line)
        out.push_back({e.x[0], e.y[0], e.x[1], e.y[1], e.pen.colour});
    return out;
  }
  void op_GETPOINT(int32_t& cursor, float& x0, float& y0, float& x, float& y, int32_t& status) override {
    note();
    HeadlessGraphics::op_GETPOINT(cursor, x0, y0, x, y, status);
  }
  void op_GETWINDOW(float& x1, float& y1, float& x2, float& y2, int32_t& status) override {
    note();
    HeadlessGraphics::op_GETWINDOW(x1, y1, x2, y2, status);
  }
  void op_GETFENCE(int32_t& n, float* x, float* y, int32_t& status) override {
    note();
    ++polygons_asked;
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
    if (!lists) return;
    before_input.push_back(entries_of(*lists));
    lit_before_input.push_back(lit());
  }
};

// The headless dialogs, noting the layout state's slab depth as each dialog opens.
class DepthNotingDriver : public qmp::HeadlessUiDriver {
 public:
  std::vector<int32_t> depths;
  void run_modal(qmp::ModalWindow& window) override {
    depths.push_back(CLAYREIN.slab_depth);
    HeadlessUiDriver::run_modal(window);
  }
};

class EndEdit : public qmtest::DemoRaftSession {
 protected:
  EndEdit() : DemoRaftSession(step_host_) {}
  void SetUp() override {
    DemoRaftSession::SetUp();
    step_host_.lists = &lists_;
    previous_driver_ = qmp::set_ui_driver(&driver_);
  }
  void TearDown() override {
    qmp::set_ui_driver(previous_driver_);
    DemoRaftSession::TearDown();
  }

  int32_t pick(int32_t code) {
    int32_t status = 99;
    const int32_t mode = 0;
    SNAP_REINEND(mode, code, lists_.list, lists_.ends, lists_.kinds, status);
    return status;
  }

  static void expect_end(const int16_t* shape, const int32_t* angles, std::vector<int32_t> want_shape,
                         std::vector<int32_t> want_angles) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(shape[k], want_shape[static_cast<size_t>(k)]) << "shape " << k;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(angles[k], want_angles[static_cast<size_t>(k)]) << "angle " << k;
  }

  // Row N copied into slot M, reversed (pointing west), its bars at Y.
  static void opposite_copy(int32_t n, int32_t m, float y) {
    REIN_RECORD r = CREINSITE.bar(n);
    r.angle = 18000;
    float* sp = r.site_points;
    for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
      std::swap(site_start_x(sp, which), site_end_x(sp, which));
      site_start_y(sp, which) = site_end_y(sp, which) = y;
    }
    CREINSITE.bar(m) = r;
    CREINSITE.count = std::max(CREINSITE.count, m);
  }

  StepHost step_host_;
  DepthNotingDriver driver_;
  qmp::UiDriver* previous_driver_ = nullptr;
  EndLists lists_;
};

TEST_F(EndEdit, TheCursorTakesTheNearerEndAndHighlightsItsHalf) {
  answers({"point 7300 9000",   // near the far end of row 3
           "point 6000 9000",   // exactly in its middle: the start end
           "point 7300 9000",   // the far end again: unpicked, the start end stays
           "point 1000 1000",   // nothing there
           "end"});
  EXPECT_EQ(pick(1), -1);
  const std::vector<std::vector<Entry>> expected = {
      {}, {{3, 2, 0}}, {{3, 2, 0}, {3, 1, 0}}, {{3, 1, 0}}, {{3, 1, 0}}};
  EXPECT_EQ(step_host_.before_input, expected);
  EXPECT_EQ(entries_of(lists_), expected.back()) << "the end status keeps the picks";

  // Picked halves in the check colour; the half unpicked is drawn in its layer's colour.
  const int32_t check = CLAYREIN.check_colour, layer = CREINPARA.layers[kTopXBars].colour;
  ASSERT_EQ(check, 15);
  const std::vector<Lit> far_half = {{6000, 9000, 7500, 9000, check}};
  const std::vector<Lit> both = {{6000, 9000, 7500, 9000, check}, {4500, 9000, 6000, 9000, check}};
  const std::vector<Lit> start_half = {{6000, 9000, 7500, 9000, layer}, {4500, 9000, 6000, 9000, check}};
  EXPECT_EQ(step_host_.lit_before_input[1], far_half);
  EXPECT_EQ(step_host_.lit_before_input[2], both);
  EXPECT_EQ(step_host_.lit_before_input[3], start_half);
  EXPECT_TRUE(script_.shows("prompt: 提示:您刚才没有选中钢筋."));
  EXPECT_TRUE(script_.shows("prompt: 请用光标选取: 修改尺寸的钢筋端(亮色--钢筋线),按[Tab]切换捕捉方式, [Esc]结束选取"));

  qmp::Figure only_highlight;
  for (const qmp::Entity& e : host_.current_figure().entities)
    if (e.pen.layer == CLAYREIN.highlight_layer || e.pen.layer == CLAYREIN.bar_layers[0]) only_highlight.add(e);
  std::filesystem::create_directories(qmtest::binary_dir() / "pictures");
  std::string error;
  const std::string picture = (qmtest::binary_dir() / "pictures" / "end-picking-highlight.png").string();
  if (!qmp::render_figure(only_highlight, nullptr, host_.layers(), picture, error)) ADD_FAILURE() << error;
}

TEST_F(EndEdit, AWindowOrAPolygonTakesEveryEndInsideItAsItsOwnEntry) {
  step_host_.empty_polygons = 1;
  answers({"tab", "dialog mode3",
           "window 4400 8900 7600 9100",  // round row 3: both its ends
           "tab", "dialog mode4",
           // The first polygon comes back with no corner and is asked again; this one holds row 6's
           // start end only.
           "fence 12900 14100 13100 14100 13100 14300 12900 14300",
           "end"});
  EXPECT_EQ(pick(1), -1);
  const std::vector<Entry> want = {{3, 1, 0}, {3, 2, 0}, {6, 1, 0}};
  EXPECT_EQ(entries_of(lists_), want);
  EXPECT_EQ(step_host_.polygons_asked, 3) << "the empty one, the one round the end, the one ended";
  EXPECT_TRUE(script_.shows("mode1: button"));
  EXPECT_TRUE(script_.shows("(greyed)")) << "the line through two points is not offered";
  EXPECT_TRUE(script_.shows("prompt: 请用窗口选取: 修改尺寸的钢筋端"));
  EXPECT_TRUE(script_.shows("prompt: 请用围区选取: 修改尺寸的钢筋端"));
}

TEST_F(EndEdit, EscDropsThePicksAndEveryPickStartsWithTheCursor) {
  answers({"tab", "dialog mode3", "window 4400 8900 7600 9100", "esc"});
  EXPECT_EQ(pick(1), -1);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 0);
  EXPECT_TRUE(step_host_.lit().empty()) << "the highlight layer is cleared";
  answers({"point 7300 9000", "end"});  // the cursor again
  EXPECT_EQ(pick(1), -1);
  EXPECT_EQ(entries_of(lists_), (std::vector<Entry>{{3, 2, 0}}));
}

TEST_F(EndEdit, TheListsTakeTwoThousandEndsAndAnEndInThemIsStillUnpicked) {
  // 1100 copies of row 3 north of the raft, 10 apart: 2200 ends in the window.
  const REIN_RECORD row = CREINSITE.bar(3);
  for (int32_t i = 0; i < 1100; ++i) {
    REIN_RECORD& r = CREINSITE.bar(8 + i);
    r = row;
    for (int which : {kSiteFirst, kSiteDrawing, kSiteLast})
      site_start_y(r.site_points, which) = site_end_y(r.site_points, which) = 30000.0f + 10.0f * i;
  }
  CREINSITE.count = 8 + 1099;
  answers({"tab", "dialog mode3", "window 4000 29990 8000 50000", "tab", "dialog mode2", "point 7300 30000", "end"});
  EXPECT_EQ(pick(1), -1);
  const std::vector<std::vector<Entry>>& seen = step_host_.before_input;
  ASSERT_EQ(seen.size(), 5u);
  ASSERT_EQ(seen[2].size(), 2000u);
  EXPECT_EQ(seen[2].front(), (Entry{8, 1, 0}));
  EXPECT_EQ(seen[2].back(), (Entry{8 + 999, 2, 0})) << "the ends past 2000 are refused";
  ASSERT_EQ(seen[4].size(), 1999u) << "the far end of the first copy, in the full lists, is unpicked";
  EXPECT_EQ(seen[4].front(), (Entry{8, 1, 0}));
  EXPECT_EQ(seen[4][1], (Entry{9, 1, 0}));
}

TEST_F(EndEdit, TheShapeOfTheFirstPickedEndGoesIntoEveryPickedEnd) {
  opposite_copy(7, 8, 12600);  // column-bottom bars pointing west, on the bottom layer
  REIN_RECORD& r3 = CREINSITE.bar(3);
  const int16_t far_length = r3.far_end[1];
  const std::vector<int32_t> start_before = {r3.start_end[0], r3.start_end[1], r3.start_end[2], r3.start_end[3]};
  const std::vector<int32_t> start_angles = {r3.start_angles[0], r3.start_angles[1], r3.start_angles[2]};

  // The far end of row 3: 300 then 150 bent up at 90 degrees.
  answers({"point 7300 9000", "end", "dialog ok size1=300 size2=150 angle2=90", "esc"});
  MODIFY_QUILLMAR_REINSIZE(1);
  EXPECT_TRUE(script_.shows("dialog \"请编辑：钢筋端部尺寸\""));
  EXPECT_TRUE(script_.shows("size1: text \"1:\" = \"" + std::to_string(far_length) + "\""));
  expect_end(r3.far_end, r3.far_angles, {2, 300, 150, 0}, {0, 9000, 0});
  expect_end(r3.start_end, r3.start_angles, start_before, start_angles);

  // The start end of row 4 and the far end of the opposite row 8: the same lengths, the second
  // one's angles of the opposite sign.
  answers({"point 300 8800", "point 11200 12600", "end", "dialog ok size1=500 size2=200 angle2=45", "esc"});
  MODIFY_QUILLMAR_REINSIZE(2);
  expect_end(CREINSITE.bar(4).start_end, CREINSITE.bar(4).start_angles, {2, 500, 200, 0}, {0, 4500, 0});
  expect_end(CREINSITE.bar(8).far_end, CREINSITE.bar(8).far_angles, {2, 500, 200, 0}, {0, -4500, 0});

  // Three lengths of 0: segment count 0, which the drawing of the layer reads, and stores, as one
  // segment of no length (a group keeps the 0: see below). Row 3 now reaches 300 past its line.
  answers({"point 6200 9000", "end", "dialog ok size1= size2= size3=", "esc"});
  MODIFY_QUILLMAR_REINSIZE(1);
  expect_end(r3.far_end, r3.far_angles, {1, 0, 0, 0}, {0, 9000, 0});

  // Cancel changes nothing, and the command goes on picking until a pick gives no end.
  answers({"point 5000 9000", "end", "dialog cancel size1=999", "point 5000 9000", "end", "dialog cancel", "end"});
  MODIFY_QUILLMAR_REINSIZE(1);
  EXPECT_EQ(r3.start_end[1], start_before[1]);
  EXPECT_EQ(CLAYREIN.picked_bar_count, 0);
  EXPECT_TRUE(step_host_.lit().empty());
}

TEST_F(EndEdit, TheDialogTakesTheSlabDepthAtTheFirstRowsLine) {
  CLAYREIN.slab_depth = 1234;
  // Row 3 lies across the line x = 6000, the slab 600 thick on both sides of it; the column-bottom
  // row 7 keeps a node where the other rows hold a line, and the depth stays as it was.
  answers({"point 7300 9000", "end", "dialog cancel", "esc"});
  MODIFY_QUILLMAR_REINSIZE(1);
  answers({"point 12500 11600", "end", "dialog cancel", "esc"});
  MODIFY_QUILLMAR_REINSIZE(2);
  EXPECT_EQ(driver_.depths, (std::vector<int32_t>{600, 1234}));
  EXPECT_EQ(CLAYREIN.slab_depth, 1234) << "put back after the dialog";
}

TEST_F(EndEdit, AGroupsEndMovesItsSitePointsAndItsRows) {
  const int32_t g = 5;
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  ASSERT_EQ(m.expanded, 0);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_MOTHERREINSITE(m.code, 1, 1, g, x1, y1, x2, y2);
  const int16_t old_length = m.far_end[1];
  const float first_end_y = site_end_y(m.site_points, kSiteFirst), last_end_y = site_end_y(m.site_points, kSiteLast);
  const float drawing_end_y = site_end_y(m.site_points, kSiteDrawing);
  const std::string click = "point " + std::to_string(x2) + " " + std::to_string(y2 - 50.0f);
  const std::string grown = "dialog ok size1=" + std::to_string(old_length + 250) + " size2=100 angle2=-90";
  answers({click.c_str(), "end", grown.c_str(), "esc"});
  MODIFY_QUILLMAR_REINSIZE(2);
  expect_end(m.far_end, m.far_angles, {2, old_length + 250, 100, 0}, {0, -9000, 0});
  // The group runs north: its far ends move 250 north, the drawing site stays.
  EXPECT_NEAR(site_end_y(m.site_points, kSiteFirst), first_end_y + 250.0f, 0.01);
  EXPECT_NEAR(site_end_y(m.site_points, kSiteLast), last_end_y + 250.0f, 0.01);
  EXPECT_NEAR(site_end_y(m.site_points, kSiteDrawing), drawing_end_y, 0.01);
  int32_t rows = 0;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.group != g) continue;
    ++rows;
    expect_end(r.far_end, r.far_angles, {2, old_length + 250, 100, 0}, {0, -9000, 0});
  }
  EXPECT_GE(rows, 1);

  // Three lengths of 0: segment count 0; the group's far ends move back by the whole length 1.
  GET_MOTHERREINSITE(m.code, 1, 1, g, x1, y1, x2, y2);
  const std::string again = "point " + std::to_string(x2) + " " + std::to_string(y2 - 50.0f);
  answers({again.c_str(), "end", "dialog ok size1=0 size2=0", "esc"});
  MODIFY_QUILLMAR_REINSIZE(2);
  // (The bend angle, hidden with its segment, goes back as it was.)
  expect_end(m.far_end, m.far_angles, {0, 0, 0, 0}, {0, -9000, 0});
  EXPECT_NEAR(site_end_y(m.site_points, kSiteFirst), first_end_y - old_length, 0.01);
}

TEST_F(EndEdit, AFreeBarsStraightPartEndsWhereTheLengthEnteredSaysFromItsMiddle) {
  struct Case {
    const char* name;
    std::vector<const char*> script;
    const char* shown;  // the length 1 the dialog opens with
    float start_x;      // of the first bar, after
  } cases[] = {
      // The free bar picked at its start: the dialog shows the half of its 3000; with 1000 the
      // straight part starts 1000 before its middle (14500) and ends where it ended.
      {"the free bar first", {"point 13100 14200", "end", "dialog ok size1=1000", "esc"}, "1500", 13500.0f},
      // A support bar first, whose far end opens with its 1500: the free bar's start moves by what
      // the user changed, 1200 - 1500, outwards.
      {"a support bar first",
       {"point 7300 9000", "point 13100 14200", "end", "dialog ok size1=1200", "esc"},
       "1500",
       13300.0f},
  };
  const REIN_RECORD kept = CREINSITE.bar(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CREINSITE.bar(6) = kept;
    const std::string before = script_.transcript();
    for (const char* a : c.script) script_.answer(a);
    MODIFY_QUILLMAR_REINSIZE(1);
    const std::string run = script_.transcript().substr(before.size());
    EXPECT_NE(run.find(std::string("size1: text \"1:\" = \"") + c.shown + "\""), std::string::npos) << run;
    REIN_RECORD& r = CREINSITE.bar(6);
    float* sp = r.site_points;
    EXPECT_NEAR(site_start_x(sp, kSiteFirst), c.start_x, 0.01);
    EXPECT_NEAR(site_start_y(sp, kSiteFirst), 14000.0f, 0.01);
    EXPECT_NEAR(site_end_x(sp, kSiteFirst), 16000.0f, 0.01) << "the far end stays";
    EXPECT_NEAR(site_start_x(sp, kSiteDrawing), c.start_x, 0.01);
    // The last bar, two spacings across and two steps longer, keeps its place beside the first.
    EXPECT_NEAR(site_start_x(sp, kSiteLast), c.start_x, 0.01);
    EXPECT_NEAR(site_start_y(sp, kSiteLast), 14400.0f, 0.01);
    EXPECT_NEAR(site_end_x(sp, kSiteLast), 16600.0f, 0.01);
    EXPECT_EQ(r.start_end[1], 0) << "the end keeps only its bends";
    EXPECT_EQ(r.site_formed, 0);
    EXPECT_EQ(r.in_use, 1);
  }
}

}  // namespace
