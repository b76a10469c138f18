// The menu pages on the headless host: what entering and leaving each page does to the slab drawing,
// the drawing transform of the slab drawing, and putting the plan back when the 3-D view closes.
#include "core/pages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/entry.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/opengl_view.h"
#include "drawings/plan_figure.h"
#include "drawings/working_commands.h"
#include "fixtures/model_builder.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_utility.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

constexpr int32_t kScratchLayer = 5;  // a layer that no page draws on

class Pages : public ::testing::Test {
 protected:
  Pages() : in_project_(project_.path()) {}
  void SetUp() override {
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
    qmtest::small_raft_model().write(project_ / "wqdat.wq");
    std::ofstream(project_ / "WORK.FNM") << "A\r\n";
    event(1);  // load: a new slab, its net drawn on A-RAFT1.T
    ASSERT_GT(qm::CNETDATA.netline_count, 0);
  }
  void TearDown() override {
    EXPECT_FALSE(qmp::ScriptQueue::instance().failed()) << qmp::ScriptQueue::instance().failure();
    qmp::ScriptQueue::instance().clear();
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  void event(int32_t type, const char* name = "", int32_t flag = 0) {
    qm::PluginEventRecord r{name, 0, flag};
    qm::DispatchPluginEvent(type, &r);
  }
  // Something drawn on the slab drawing that only a fresh copy of the host figure takes away.
  void scribble() {
    int32_t layer = kScratchLayer, type = 0, width = 0, colour = 7, tag = 0, lasting = 1;
    qm::CFG_CLEARLAYER(layer);
    qm::CFG_PEN(layer, type, width, colour, tag);
    qm::CFG_STOREMODE(lasting);
    float x1 = 0, y1 = 0, x2 = 1000, y2 = 1000;
    qm::CFG_LINE(x1, y1, x2, y2);
    ASSERT_EQ(on_layer(kScratchLayer), 1u);
  }
  size_t on_layer(int32_t layer) const {
    size_t n = 0;
    for (const auto& e : qmp::headless_graphics().current_figure().entities) n += e.pen.layer == layer;
    return n;
  }
  // A line on the schedule's layer "钢筋表", which erasing the schedule clears whole.
  static void mark_the_schedule_layer() {
    const std::string& name = qm::GBK("钢筋表");
    qm::CFG_SETLAYER(name.c_str(), static_cast<int32_t>(name.size()));
    int32_t lasting = 1;
    qm::CFG_STOREMODE(lasting);
    float x1 = 0, y1 = 0, x2 = 178, y2 = 0;
    qm::CFG_LINE(x1, y1, x2, y2);
  }
  size_t on_schedule_layer() const {
    for (const auto& [number, state] : qmp::headless_graphics().layers())
      if (state.name == qm::GBK("钢筋表")) return on_layer(number);
    return 0;
  }
  // A free bar on each bar layer (placed by its points, so drawn without net lines): 21 top,
  // 22 bottom, 23 middle.
  static void lay_a_free_bar_on_each_layer() {
    for (int32_t layer = 1; layer <= 3; ++layer) {
      qm::REIN_RECORD& r = qm::CREINSITE.bar(layer);
      r = qm::REIN_RECORD{};
      r.in_use = r.shown = r.drawn = r.display_mode = 1;
      r.code = static_cast<int8_t>(20 + layer);
      r.placement = 2;
      r.grade = 2;
      r.diameter = 12;
      r.spacing = 200;
      r.bar_count = 1;
      r.start_end[0] = r.far_end[0] = 1;
      r.site_points[6] = 3000.0f;  // from (0, 0) to (3000, 0)
    }
    qm::CREINSITE.count = 3;
  }
  // Whether anything is drawn on the X layers of the three bar layers (top, bottom, middle).
  std::vector<bool> on_bar_layers() const {
    return {on_layer(qm::CLAYREIN.bar_layers[0]) > 0, on_layer(qm::CLAYREIN.bar_layers[2]) > 0,
            on_layer(qm::CLAYREIN.bar_layers[4]) > 0};
  }
  void open_3d_view() {
    int32_t figure = qm::CNETDATA.host_figure_id;
    qm::CFG_3DFIGURE(figure);
    qm::CFG_3DBEGIN();
    if (qm::CFG_IS3DOPEN() == 0) qm::CFG_CLOSE3D();  // on a built model this opens the view
    ASSERT_EQ(qm::CFG_IS3DOPEN(), 1);
  }

  qmtest::ScratchDir project_;
  qmtest::CurrentDir in_project_;
  qmp::TranscriptCapture transcript_;
};

TEST_F(Pages, EnteringAnyPageDrawsOnAFreshCopyOfTheHostFigure) {
  struct Case {
    const char* id;
    int32_t page;
    bool net_drawn;
    const char* also;  // what the page draws besides, or null
    std::vector<bool> bars = {false, false, false};  // drawn on the top, bottom and middle bar layers
  } cases[] = {
      {"ID_QUILLMAR_NET", 1, true, nullptr},
      {"ID_QUILLMAR_MODIREIN", 2, true, "没有计算程序生成的配筋结果"},  // no "RAFTREIN.CAL" here
      {"ID_QUILLMAR_UPREIN", 3, true, nullptr, {true, false, false}},
      {"ID_QUILLMAR_MIDREIN", 4, true, nullptr, {false, false, true}},
      {"ID_QUILLMAR_DOREIN", 5, true, nullptr, {false, true, false}},
      // The working drawing: every layer, numbered.
      {"ID_QUILLMAR_TOTALREIN", 6, false, nullptr, {true, true, true}},
  };
  lay_a_free_bar_on_each_layer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    scribble();
    transcript_.clear();
    event(12, c.id, 7);  // any nonzero flag enters
    EXPECT_TRUE(transcript_.contains("figure copied: HOSTPLAN.T -> A-RAFT1.T"));
    EXPECT_TRUE(transcript_.contains("figure opened: A-RAFT1.T"));
    EXPECT_EQ(on_layer(kScratchLayer), 0u) << "what was drawn before is gone";
    EXPECT_EQ(on_layer(qm::CLAYREIN.net_layer) > 0, c.net_drawn);
    if (c.also) {
      EXPECT_TRUE(transcript_.contains(c.also));
    }
    EXPECT_EQ(on_bar_layers(), c.bars) << "a bar page draws its own layer";
    EXPECT_EQ(qm::CNETDATA.current_page, c.page);
    EXPECT_EQ(qm::CNETDATA.page_enter_flag, 1);
    event(12, c.id, 0);
    EXPECT_EQ(qm::CNETDATA.current_page, c.page);
    EXPECT_EQ(qm::CNETDATA.page_enter_flag, 0);
  }
}

TEST_F(Pages, SectionsAndDetailsOfTheHostFigureAreLeftOffTheSlabDrawing) {
  for (const char* id : {"ID_QUILLMAR_NET", "ID_QUILLMAR_MODIREIN", "ID_QUILLMAR_DOREIN", "ID_QUILLMAR_TOTALREIN"}) {
    SCOPED_TRACE(id);
    // The host figure gets a detail on layer 1000; the page saves it before copying it.
    qm::REGET_PLANFIGURE(qm::CFILENAMES.host_figure.text, qm::CFILENAMES.host_figure.length);
    int32_t layer = 1000, type = 0, width = 0, colour = 7, tag = 0, lasting = 1;
    qm::CFG_PEN(layer, type, width, colour, tag);
    qm::CFG_STOREMODE(lasting);
    float x = 0, y = 0, r = 500;
    qm::CFG_CIRCLE(x, y, r);
    ASSERT_GE(on_layer(1000), 1u);
    event(12, id, 1);
    EXPECT_TRUE(transcript_.contains("figure opened: A-RAFT1.T"));
    EXPECT_EQ(on_layer(1000), 0u);
    event(12, id, 0);
  }
}

TEST_F(Pages, BarPagesSetTheirBarLayer) {
  struct Case {
    const char* id;
    int32_t bar_layer;
  } cases[] = {{"ID_QUILLMAR_UPREIN", 1}, {"ID_QUILLMAR_MIDREIN", 3}, {"ID_QUILLMAR_DOREIN", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    qm::CSECTION.shown_flag = 1;
    event(12, c.id, 1);
    EXPECT_EQ(qm::CNETDATA.current_bar_layer, c.bar_layer);
    EXPECT_EQ(qm::CSECTION.shown_flag, 0);
    event(12, c.id, 0);
  }
}

TEST_F(Pages, PageIdsAreComparedExactly) {
  for (const char* id : {"id_quillmar_net", "ID_QUILLMAR_NET ", "ID_QUILLMAR", ""}) {
    SCOPED_TRACE(id);
    scribble();
    transcript_.clear();
    event(12, id, 1);
    EXPECT_EQ(qm::CNETDATA.current_page, qm::kPageNone);
    EXPECT_EQ(qm::CNETDATA.page_enter_flag, 0);
    EXPECT_EQ(on_layer(kScratchLayer), 1u);
    EXPECT_FALSE(transcript_.contains("figure copied"));
  }
}

TEST_F(Pages, EnteringTheWorkingDrawingSetsItUpAndRedrawsAStoredSchedule) {
  struct Case {
    int32_t schedule_flag;
    int32_t scopes[2];
    bool schedule_drawn;  // from the rows of the free bars in the scopes
    int32_t kept[2];      // the scope words after the entry, also in the layout state
  } cases[] = {
      {-1, {-1, 5}, false, {0, 0}},  // never drawn: both words start at 0
      {0, {1, 3}, true, {1, 3}},     // X bars of the middle layer
      {4, {0, 0}, true, {0, 0}},
      {4, {0, -1}, false, {0, -1}},  // only the first word tells whether it was drawn; no bar in scope
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.schedule_flag);
    qm::CWORKDRAW.schedule_flag = c.schedule_flag;
    qm::CWORKDRAW.scope_words[0] = c.scopes[0];
    qm::CWORKDRAW.scope_words[1] = c.scopes[1];
    qm::CWORKDRAW.band_label_mode = 1;
    qm::CEDITSTACK.next_mark = 7.0f;
    qm::CLAYREIN.picked_bar_count = 3;
    qm::CNETDATA.last_edit_code = 18;
    lay_a_free_bar_on_each_layer();
    transcript_.clear();
    event(12, "ID_QUILLMAR_TOTALREIN", 1);
    // The bars' rows make a schedule, drawn at the kept place while the drawing has one.
    EXPECT_EQ(on_schedule_layer() > 0, c.schedule_drawn);
    EXPECT_EQ(qm::CWORKDRAW.scope_words[0], c.kept[0]);
    EXPECT_EQ(qm::CWORKDRAW.scope_words[1], c.kept[1]);
    EXPECT_EQ(qm::CLAYREIN.direction_filter, c.kept[0]);
    EXPECT_EQ(qm::CLAYREIN.drawing_scope, c.kept[1]);
    EXPECT_EQ(qm::CWORKDRAW.band_label_mode, 0);
    EXPECT_FLOAT_EQ(qm::CEDITSTACK.next_mark, 1.0f);
    EXPECT_EQ(qm::CLAYREIN.picked_bar_count, 0);
    EXPECT_EQ(qm::CNETDATA.last_edit_code, 0);
    EXPECT_FALSE(qmp::headless_graphics().layer_on(qm::CLAYREIN.net_layer));
    mark_the_schedule_layer();
    const size_t drawn = on_schedule_layer();
    const int32_t one_row = 1;
    qm::SHOW_REINTABLE_WND(one_row, nullptr);
    event(12, "ID_QUILLMAR_TOTALREIN", 0);
    EXPECT_TRUE(qm::reintable_viewer_shown()) << "no checking command ran on the page";
    qm::CLOSE_REINTABLE_WND();
    EXPECT_EQ(on_schedule_layer(), drawn) << "the schedule stays";
  }
}

TEST_F(Pages, EachPageFinishesItsWorkWhenLeft) {
  struct Case {
    const char* id;
    int32_t page;
    void (*leave)();
    std::vector<const char*> reached;  // in this order
    bool viewer_hidden;
    bool schedule_erased;
    bool fresh_copy;                    // the slab drawing made again
    int32_t page_seen;                  // the current page right after the leave routine
  } cases[] = {
      {"ID_QUILLMAR_NET", 1, qm::EXIT_NET_INIT, {}, false, false, false, qm::kPageNone},
      {"ID_QUILLMAR_MODIREIN", 2, qm::EXIT_MODI_CALC_REIN_INIT, {"file renamed: RAFTREIN.CAL.TMP -> RAFTREIN.CAL"}, false,
       true, true, 2},
      {"ID_QUILLMAR_UPREIN", 3, qm::EXIT_UP_REIN_INIT, {}, true, true, false, qm::kPageNone},
      {"ID_QUILLMAR_MIDREIN", 4, qm::EXIT_MID_REIN_INIT, {}, true, true, false, qm::kPageNone},
      {"ID_QUILLMAR_DOREIN", 5, qm::EXIT_DO_REIN_INIT, {}, true, true, false, qm::kPageNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    event(12, c.id, 1);
    int32_t marks = qm::CLAYREIN.highlight_layer, type = 0, width = 0, colour = 7, tag = 0, lasting = 1;
    qm::CFG_PEN(marks, type, width, colour, tag);
    qm::CFG_STOREMODE(lasting);
    float x = 0, y = 0, r = 100;
    qm::CFG_CIRCLE(x, y, r);
    mark_the_schedule_layer();
    const int32_t one_row = 1;
    qm::SHOW_REINTABLE_WND(one_row, nullptr);
    transcript_.clear();
    c.leave();
    EXPECT_EQ(!qm::reintable_viewer_shown(), c.viewer_hidden);
    qm::CLOSE_REINTABLE_WND();
    EXPECT_EQ(on_schedule_layer() == 0, c.schedule_erased);
    EXPECT_EQ(qm::CNETDATA.current_page, c.page_seen);
    EXPECT_EQ(on_layer(qm::CLAYREIN.highlight_layer), 0u) << "the marks are erased";
    size_t at = 0;
    for (const char* step : c.reached) {
      size_t k = at;
      while (k < transcript_.lines().size() && transcript_.lines()[k].find(step) == std::string::npos) ++k;
      ASSERT_LT(k, transcript_.lines().size()) << step;
      at = k + 1;
    }
    EXPECT_EQ(transcript_.contains("figure copied: HOSTPLAN.T -> A-RAFT1.T"), c.fresh_copy);
    EXPECT_GT(on_layer(qm::CLAYREIN.net_layer), 0u) << "the net stays drawn";
    int32_t page = c.page, left = 0;
    qm::SET_WORKITEM(page, left);
  }
}

TEST_F(Pages, LeavingTheWorkingDrawingUndoesOnlyTheCheckingCommands) {
  // Each command runs on the page as the engineer gives it (its dialog or pick ended at once); a
  // checking command leaves its check active until the page is left.
  struct Case {
    int32_t code;
    int32_t picked;
    bool check, bars_redrawn;
  } cases[] = {
      {2, 2, false, false},   // a content command: the drawn schedule stays
      {0, 0, false, false},
      {17, 1, false, false},
      {18, 2, true, true},    // the two checking commands
      {19, 1, true, true},
      {18, 0, true, false},   // nothing picked: no bars to redraw
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    event(12, "ID_QUILLMAR_TOTALREIN", 1);
    qm::CREINPARA.marks_by_user = 0;
    if (c.code != 0) qm::WORKING_CONTENT(c.code);
    EXPECT_EQ(qm::CREINPARA.marks_by_user, c.check ? 1 : 0) << "a check forces user numbers";
    qm::CLAYREIN.picked_bar_count = c.picked;
    qm::CEDITSTACK.picked_first[0] = qm::CEDITSTACK.picked_second[0] = 4;
    qm::CEDITSTACK.picked_first[1] = qm::CEDITSTACK.picked_second[1] = 5;
    qm::CSECTION.shown_flag = 1;
    const int32_t one_row = 1;
    qm::SHOW_REINTABLE_WND(one_row, nullptr);
    mark_the_schedule_layer();
    const size_t drawn = on_schedule_layer();
    transcript_.clear();
    qm::EXIT_WORKING_INIT();
    // Leaving opens a fresh copy of the plan; what stays drawn goes with the page.
    EXPECT_EQ(on_schedule_layer() < drawn, c.check);
    EXPECT_EQ(!qm::reintable_viewer_shown(), c.check);
    qm::CLOSE_REINTABLE_WND();
    EXPECT_EQ(qm::CREINPARA.marks_by_user, 0) << "the engineer's switch is back";
    EXPECT_FALSE(qm::same_number_check_active());
    // The picks redrawn unhighlighted leave the pick list; only the items were negated, the kinds
    // still tell a bar from a group.
    EXPECT_EQ(qm::CLAYREIN.picked_bar_count, c.bars_redrawn ? 0 : c.picked);
    for (int i = 0; i < 2; ++i) {
      int16_t expected = static_cast<int16_t>(4 + i);
      EXPECT_EQ(qm::CEDITSTACK.picked_first[i], c.bars_redrawn && i < c.picked ? -expected : expected) << i;
      EXPECT_EQ(qm::CEDITSTACK.picked_second[i], expected) << i;
    }
    EXPECT_TRUE(qmp::headless_graphics().layer_on(qm::CLAYREIN.net_layer));
    EXPECT_EQ(qm::CSECTION.shown_flag, 0);
    EXPECT_EQ(qm::CNETDATA.current_page, qm::kPageNone);
  }
}

TEST_F(Pages, DrawingKind2005ScalesTheSlabDrawingByTheDrawingScale) {
  struct Case {
    const char* kind_line;  // the host's setting, or null for its default
    float scale;
    float factor;  // the scale factor expected, 1 when no transform is set
  } cases[] = {
      {"kind 2005", 100.0f, 0.01f},
      {"kind 2005", 250.0f, 0.004f},
      {"kind 2004", 100.0f, 1.0f},
      {nullptr, 100.0f, 1.0f},  // the host's default keeps its plan in millimetres
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind_line ? c.kind_line : "the default kind") + ", scale " + std::to_string(c.scale));
    std::filesystem::remove(project_ / qmp::kHostSettingsFile);
    if (c.kind_line) std::ofstream(project_ / qmp::kHostSettingsFile) << c.kind_line << "\n";
    qm::CLAYREIN.drawing_scale = c.scale;
    qm::CFG_RESETXFORM();
    qm::SOLVE_VERSION0508();
    float t[9] = {static_cast<float>(qmp::kReadBack)};
    qm::CFG_SETXFORM(t);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(t[i], 0.0f) << "offset " << i;
      EXPECT_FLOAT_EQ(t[3 + i], c.factor) << "scale " << i;
      EXPECT_FLOAT_EQ(t[6 + i], 0.0f) << "angle " << i;
    }
  }
}

TEST_F(Pages, ClosingTheThreeDViewPutsThePlanOfThePageBack) {
  struct Case {
    bool view_open;
    int32_t mode;
    int32_t page;
    bool restored;
  } cases[] = {
      {false, 0, qm::kPageTopBars, false},  // nothing open, nothing asked
      {true, 0, qm::kPageTopBars, true},
      {false, 1, qm::kPageTopBars, true},   // mode 1 restores even with the view closed
      {true, 1, qm::kPageNone, true},
      {true, 2, qm::kPageTopBars, false},   // any other mode only closes the view
      {false, 0, qm::kPageWorkingDrawing, false},
      {true, 0, qm::kPageWorkingDrawing, true},
      {false, 1, qm::kPageWorkingDrawing, true},
      {true, 2, qm::kPageWorkingDrawing, false},
  };
  // On kind 2005 the slab drawing's transform differs from the reset one, so setting it again shows.
  std::ofstream(project_ / qmp::kHostSettingsFile) << "kind 2005\n";
  lay_a_free_bar_on_each_layer();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.view_open) + " mode " + std::to_string(c.mode) + " page " + std::to_string(c.page));
    if (c.view_open) open_3d_view();
    qm::CNETDATA.current_page = c.page;
    qm::CNETDATA.current_bar_layer = 2;
    qm::CSECTION.shown_flag = 1;
    scribble();
    transcript_.clear();
    int32_t mode = c.mode;
    qm::EXIT_LOOK_OPENGL(mode);
    EXPECT_EQ(qm::CFG_IS3DOPEN(), 0);
    EXPECT_EQ(transcript_.contains("figure copied: HOSTPLAN.T -> A-RAFT1.T"), c.restored);
    EXPECT_EQ(on_layer(kScratchLayer), c.restored ? 0u : 1u);
    bool working = c.page == qm::kPageWorkingDrawing;
    // Every restore replaces the drawing, the working drawing's too: the stored sections are gone.
    EXPECT_EQ(qm::CSECTION.shown_flag, c.restored ? 0 : 1);
    if (c.restored) {
      // The bar page its own layer, the working drawing every layer.
      EXPECT_EQ(on_bar_layers(), (std::vector<bool>{working, true, working})) << "the page's bars drawn again";
    }
    float t[9] = {static_cast<float>(qmp::kReadBack)};
    qm::CFG_SETXFORM(t);
    if (c.restored) {
      EXPECT_FLOAT_EQ(t[3], 1.0f / qm::CLAYREIN.drawing_scale) << "the slab drawing's transform is set again";
    }
  }
}

}  // namespace
