// The 3-D view of the net on the headless host: which lines make it into the model, at which levels
// and in which colours, arcs in chords, beams as solids, and the command around it (Cancel, a second
// run, the order in which the view is switched open).
#include "drawings/opengl_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "net/net_display.h"
#include "net/net_nodes.h"
#include "platform/host/figure.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace {

using qmp::EntityKind;
constexpr int16_t kNone = qm::kNoSlabLevel;

struct Levels {
  int16_t left_top, left_bottom, right_top, right_bottom;
};

class ThreeDView : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
    qm::set_CLAYREIN_defaults();  // net layer 10007, net colour 4
  }
  void TearDown() override {
    EXPECT_FALSE(qmp::ScriptQueue::instance().failed()) << qmp::ScriptQueue::instance().failure();
    qmp::ScriptQueue::instance().clear();
    qmp::set_trace_host_operations(false);
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }
  static void node(int32_t n, float x, float y) { qm::set_net_node_xy(n, x, y); }
  static qm::NETLINE_RECORD& line(int16_t i, int16_t j, int16_t kind, Levels lv) {
    const int32_t l = ++qm::CNETDATA.netline_count;
    qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
    qm::clear_netline_record(r);
    r.kind = kind;
    r.node_i = i;
    r.node_j = j;
    r.left_top = lv.left_top;
    r.left_bottom = lv.left_bottom;
    r.right_top = lv.right_top;
    r.right_bottom = lv.right_bottom;
    return r;
  }
  // The model of the net alone, built as the command builds it.
  static const std::vector<qmp::Entity>& build() {
    int32_t figure = 9999;
    qm::CFG_CURFIGURE(figure);
    qm::CFG_3DFIGURE(figure);
    qm::SHOW_CODE_OPENGL();
    qm::CFG_3DBEGIN();
    return qmp::headless_graphics().model3d();
  }
  static void answer(std::vector<std::string> words) {
    qmp::ScriptQueue::instance().push({"dialog", std::move(words), 1});
  }
  qmp::TranscriptCapture transcript_;
};

// What one item of the model is: its kind, colour and the levels of its two points.
struct Item {
  EntityKind kind;
  int32_t colour;
  double z1, z2;
};

TEST_F(ThreeDView, EachLineShowsItsSlabEdgesAtItsLevelsOrItsBeam) {
  using K = EntityKind;
  struct Case {
    const char* what;
    int16_t kind;
    Levels levels;
    int16_t beam_width, beam_height;
    int32_t show_beams;
    std::vector<Item> items;  // in drawing order: the two ends, then the top and bottom edges or the beam
  } cases[] = {
      {"slab on the left only", 1, {-1400, -2000, kNone, kNone}, 0, 0, 0,
       {{K::Line3D, 4, -1400, -2000}, {K::Line3D, 4, -1400, -2000}, {K::Line3D, 4, -1400, -1400},
        {K::Line3D, 7, -2000, -2000}}},
      {"slab on the right only", 1, {kNone, kNone, -1200, -1800}, 0, 0, 0,
       {{K::Line3D, 4, -1200, -1800}, {K::Line3D, 4, -1200, -1800}, {K::Line3D, 4, -1200, -1200},
        {K::Line3D, 7, -1800, -1800}}},
      // The lower top (-1400) and the higher bottom (-1900): the edges of the thinner side's overlap.
      {"a step between the sides", 1, {-1400, -2000, -1200, -1900}, 0, 0, 0,
       {{K::Line3D, 4, -1400, -1900}, {K::Line3D, 4, -1400, -1900}, {K::Line3D, 4, -1400, -1400},
        {K::Line3D, 7, -1900, -1900}}},
      {"no slab on either side", 1, {kNone, kNone, kNone, kNone}, 400, 900, 1, {}},
      {"a main side in the net colour plus 10", 11, {-1400, -2000, kNone, kNone}, 0, 0, 0,
       {{K::Line3D, 14, -1400, -2000}, {K::Line3D, 14, -1400, -2000}, {K::Line3D, 14, -1400, -1400},
        {K::Line3D, 7, -2000, -2000}}},
      // The beam's axis at the bottom plus half its height: it stands from -2000 to -1100.
      {"a beam shown", 1, {-1400, -2000, -1400, -2000}, 400, 900, 1,
       {{K::Line3D, 4, -1400, -2000}, {K::Line3D, 4, -1400, -2000}, {K::Face3D, 7, -1550, -1550}}},
      {"a beam not asked for", 1, {-1400, -2000, -1400, -2000}, 400, 900, 0,
       {{K::Line3D, 4, -1400, -2000}, {K::Line3D, 4, -1400, -2000}, {K::Line3D, 4, -1400, -1400},
        {K::Line3D, 7, -2000, -2000}}},
      {"a beam of width 0", 1, {-1400, -2000, -1400, -2000}, 0, 900, 1,
       {{K::Line3D, 4, -1400, -2000}, {K::Line3D, 4, -1400, -2000}, {K::Line3D, 4, -1400, -1400},
        {K::Line3D, 7, -2000, -2000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qm::CNETDATA.netline_count = 0;
    node(1, 0, 0);
    node(2, 6000, 0);
    qm::NETLINE_RECORD& r = line(1, 2, c.kind, c.levels);
    r.width = c.beam_width;
    r.beam_value2 = c.beam_height;
    qm::CLAYREIN.code3d_switch = c.show_beams;
    const auto& model = build();
    ASSERT_EQ(model.size(), c.items.size());
    for (size_t k = 0; k < model.size(); ++k) {
      SCOPED_TRACE(k);
      const qmp::Entity& e = model[k];
      EXPECT_EQ(e.kind, c.items[k].kind);
      EXPECT_EQ(e.pen.colour, c.items[k].colour);
      EXPECT_EQ(e.pen.layer, 10007);
      EXPECT_EQ(e.pen.line_type, 1);
      EXPECT_EQ(e.pen.width, 0);
      EXPECT_EQ(e.pen.tag, 1);
      ASSERT_EQ(e.z.size(), 2u);
      EXPECT_EQ(e.z[0], c.items[k].z1);
      EXPECT_EQ(e.z[1], c.items[k].z2);
    }
    if (c.items.size() < 2) continue;
    // The two vertical edges stand at the line's two ends.
    EXPECT_EQ(model[0].x, (std::vector<double>{0, 0}));
    EXPECT_EQ(model[1].x, (std::vector<double>{6000, 6000}));
    if (c.items.back().kind == K::Face3D) {
      const qmp::Entity& beam = model.back();
      EXPECT_EQ(beam.x, (std::vector<double>{0, 6000}));
      EXPECT_EQ(beam.section_x, (std::vector<double>{0, 200, 200, -200, -200, 200}));
      EXPECT_EQ(beam.section_y, (std::vector<double>{0, -450, 450, 450, -450, -450}));
      EXPECT_EQ(beam.size[0], 1.0) << "factor";
      EXPECT_EQ(beam.number, 2) << "mode";
    }
  }
}

TEST_F(ThreeDView, AnArcIsDrawnInChordsOfEqualAngle) {
  struct Case {
    int32_t sweep_thousandths;
    int32_t chords;  // the integer part of sweep / 5 + 1
    int32_t show_beams;
  } cases[] = {{90000, 19, 0}, {4900, 1, 0}, {95000, 20, 0}, {90000, 19, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweep_thousandths);
    qm::CNETDATA.netline_count = 0;
    const double sweep = c.sweep_thousandths / 1000.0, degree = 3.14159265358979323846 / 180.0;
    node(3, 1000, 2000);  // the centre
    node(1, 1000 + 5000, 2000);
    node(2, static_cast<float>(1000 + 5000 * std::cos(sweep * degree)),
         static_cast<float>(2000 + 5000 * std::sin(sweep * degree)));
    qm::NETLINE_RECORD& r = line(1, 2, 1, {-1400, -2000, kNone, kNone});
    r.arc_centre = 3;
    r.radius = 50000;
    r.arc_start = 0;
    r.arc_end = c.sweep_thousandths;
    r.width = 400;
    r.beam_value2 = 900;
    qm::CLAYREIN.code3d_switch = c.show_beams;
    const auto& model = build();
    const size_t per_chord = c.show_beams ? 1 : 2;
    ASSERT_EQ(model.size(), 2 + per_chord * c.chords);
    for (int32_t k = 0; k < c.chords; ++k) {
      SCOPED_TRACE(k);
      // The top chord in the net colour again after the bottom chord before it; the bottom chord and
      // a beam in colour 7.
      const qmp::Entity& first = model[2 + per_chord * k];
      const qmp::Entity& last = model[2 + per_chord * k + per_chord - 1];
      EXPECT_EQ(first.pen.colour, c.show_beams ? 7 : 4);
      EXPECT_EQ(last.pen.colour, 7);
      EXPECT_EQ(first.kind, c.show_beams ? EntityKind::Face3D : EntityKind::Line3D);
      for (int end = 0; end < 2; ++end) {
        const double a = sweep * (k + end) / c.chords * degree;
        EXPECT_NEAR(first.x[end], 1000 + 5000 * std::cos(a), 0.01);
        EXPECT_NEAR(first.y[end], 2000 + 5000 * std::sin(a), 0.01);
      }
    }
  }
}

TEST_F(ThreeDView, OnlyLiveLinesOfTheStoreAreDrawn) {
  node(1, 0, 0);
  node(2, 6000, 0);
  node(3, 6000, 6000);
  line(1, 2, 1, {-1400, -2000, kNone, kNone});
  line(2, 3, 0, {-1400, -2000, kNone, kNone});  // a free slot
  line(1, 3, 1, {-1400, -2000, kNone, kNone});
  const auto& model = build();
  ASSERT_EQ(model.size(), 8u);
  EXPECT_EQ(model[4].x[0], 0) << "the third line follows the first";
  EXPECT_EQ(model[5].y[0], 6000);
}

TEST_F(ThreeDView, TheCommandBuildsTheModelAndSwitchesTheViewOpenOnIt) {
  node(1, 0, 0);
  node(2, 6000, 0);
  qm::NETLINE_RECORD& beam = line(1, 2, 1, {-1400, -2000, -1400, -2000});
  beam.width = 400;
  beam.beam_value2 = 900;
  // The plan shows the net on the same layer, under a name of its own.
  int32_t no_numbers = 0;
  qm::SHOW_CODE(no_numbers);
  const std::string& plan_name = qm::GBK("平面网线");
  int32_t layer = 10007, chars = static_cast<int32_t>(plan_name.size());
  qm::CFG_LAYERNAME(layer, chars, plan_name.c_str(), chars);
  const size_t plan_items = qmp::headless_graphics().current_figure().entities.size();
  ASSERT_EQ(plan_items, 1u);

  qmp::set_trace_host_operations(true);
  answer({"ok", "choice=1"});
  qm::LOOK_OPENGL();
  qmp::set_trace_host_operations(false);
  EXPECT_EQ(qm::CLAYREIN.code3d_switch, 1) << "the answer is kept for the next time";
  EXPECT_TRUE(qmp::headless_graphics().view3d_open());
  EXPECT_EQ(qmp::headless_graphics().model3d().size(), 3u);
  EXPECT_EQ(qmp::headless_graphics().current_figure().entities.size(), plan_items);
  EXPECT_EQ(qmp::headless_graphics().layer_name(10007), plan_name);
  // After the net: the style, the view switched open, then the extents and the model begun.
  const std::vector<std::string> order = {
      "host CFG_3DFIGURE(", "host CFG_CLEARLAYER(10007)", "host CFG_LAYERNAME(10007, 6, \"新网线\", 6)",
      "host CFG_3DSTYLE(16)", "host CFG_IS3DOPEN()", "host CFG_CLOSE3D()",
      "host CFG_3DEXTENTS(0, 0, 0, -5000, -5000, 5000)", "host CFG_ZOOMALL()", "host CFG_3DBEGIN()",
      "host CFG_3DMODE(0)"};
  size_t at = 0;
  for (const std::string& step : order) {
    while (at < transcript_.lines().size() && transcript_.lines()[at].rfind(step, 0) != 0) ++at;
    ASSERT_LT(at, transcript_.lines().size()) << step;
    ++at;
  }
  size_t switches = 0;
  for (const std::string& l : transcript_.lines()) switches += l == "host CFG_CLOSE3D()";
  EXPECT_EQ(switches, 1u) << "a closed view is switched once";

  // Again, without the beams: the open view is closed first and opened on the new model.
  transcript_.clear();
  answer({"ok", "choice=0"});
  qm::LOOK_OPENGL();
  EXPECT_TRUE(qmp::headless_graphics().view3d_open());
  EXPECT_EQ(qmp::headless_graphics().model3d().size(), 4u);
  EXPECT_TRUE(transcript_.contains("3-D view closed"));
  EXPECT_TRUE(transcript_.contains("3-D view opened: 4 items"));

  // Cancel: nothing is built, the view stays open on the model it shows, the answer stays.
  transcript_.clear();
  answer({"cancel", "choice=1"});
  qm::LOOK_OPENGL();
  EXPECT_TRUE(qmp::headless_graphics().view3d_open());
  EXPECT_EQ(qmp::headless_graphics().model3d().size(), 4u);
  EXPECT_EQ(qm::CLAYREIN.code3d_switch, 0);
  EXPECT_FALSE(transcript_.contains("3-D view"));
}

TEST_F(ThreeDView, CancelOnAClosedViewBuildsNothing) {
  node(1, 0, 0);
  node(2, 6000, 0);
  line(1, 2, 1, {-1400, -2000, kNone, kNone});
  answer({"cancel"});
  qm::LOOK_OPENGL();
  EXPECT_FALSE(qmp::headless_graphics().model3d_built());
  EXPECT_FALSE(qmp::headless_graphics().view3d_open());
}

TEST_F(ThreeDView, TheWorkingDrawingPageShowsEveryBarLayer) {
  struct Case {
    int32_t page, bar_layer_before, bar_layer_after;
  } cases[] = {{qm::kPageWorkingDrawing, 2, 0}, {qm::kPageTopBars, 1, 1}, {qm::kPageBottomBars, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    qm::CNETDATA.current_page = c.page;
    qm::CNETDATA.current_bar_layer = c.bar_layer_before;
    answer({"ok"});
    qm::LOOK_OPENGL();
    EXPECT_EQ(qm::CNETDATA.current_bar_layer, c.bar_layer_after);
  }
}

}  // namespace
