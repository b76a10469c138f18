// The bars of the example raft as the bar pages draw them: the slab with bars laid is loaded from
// its slab data file on the stand-in host, and the top and the bottom layer are drawn over the net
// one after the other. Each drawing is compared with its reviewed dump; the pictures beside the dumps
// are what a person looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bars/bar_drawing.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "core/entry.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "platform/host/figure_dump.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/recio/recio.h"
#include "platform/render/figure_render.h"

namespace {

TEST(BarPages, TheLaidBarsOfTheExampleRaftLayerByLayer) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_bars(dir.path(), error)) << error;

  qmtest::HostRun exported;
  exported.exit_code = 0;
  {
    qmtest::CurrentDir in_project(dir.path());
    qmtest::reset_module_and_host();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qmp::ScriptQueue::instance().clear();
    qm::PluginEventRecord load{"", 0, 0};
    qm::DispatchPluginEvent(qm::kEventLoad, &load);  // the old slab data file, as the choice is preset
    EXPECT_EQ(qm::CREINSITE.count, 7) << "every row comes back";
    EXPECT_EQ(qm::CMOTHERREIN.count, 5);

    const qmp::HeadlessGraphics& g = qmp::headless_graphics();
    struct Layer {
      int32_t layer;
      const char* name;
    } layers[] = {{1, "top"}, {2, "bottom"}};
    for (const auto& l : layers) {
      for (int32_t host_layer : qm::CLAYREIN.bar_layers) qm::CFG_CLEARLAYER(host_layer);
      int32_t lasting = 1;
      qm::CFG_STOREMODE(lasting);
      qm::DRAW_QUILLMAR_REIN(l.layer);
      const std::string dump = std::string(l.name) + ".txt", picture = std::string(l.name) + ".png";
      ASSERT_TRUE(qmp::write_dump(g.current_figure(), nullptr, g.layers(), dump, error)) << error;
      if (!qmp::render_figure(g.current_figure(), nullptr, g.layers(), picture, error)) {
        ADD_FAILURE() << "no picture of the " << l.name << " layer: " << error;
      }
      exported.transcript += "exported: " + dump + "\n";
    }
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      EXPECT_EQ(qm::CREINSITE.bar(i).in_use, 1) << "row " << i << " stays laid";
    }
    EXPECT_FALSE(qmp::ScriptQueue::instance().failed()) << qmp::ScriptQueue::instance().failure();
    qmp::ScriptQueue::instance().clear();
    qmp::recio::close_all();
    qmp::uninstall_graphics();
    qmtest::reset_module_and_host();
  }
  EXPECT_TRUE(qmtest::dumps_match_reviewed(exported, dir.path(), qmtest::reviewed_dir("bar-pages")));
}

// The part of a transcript between two of its lines.
using qmtest::between;

// The engineer enters the top-bar page of the slab with bars and narrows what it shows: the page
// draws the top layer; "QM_REIN_CONT" cancelled redraws nothing; with the support bars chosen the
// layer is drawn again with only those.
TEST(BarPages, TheTopBarPageDrawsItsLayerAndShowsTheKindsChosen) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_bars(dir.path(), error)) << error;
  const std::string script =
      "load\n"
      "dialog ok\n"  // the old slab data file
      "page ID_QUILLMAR_UPREIN enter\n"
      "export top-page.txt\n"
      "export top-page.png\n"
      "cmd QM_REIN_CONT\n"
      "dialog cancel\n"
      "export top-page-cancelled.txt\n"
      "cmd QM_REIN_CONT\n"
      "dialog ok position=2\n"  // support bars only
      "export top-page-support.txt\n"
      "export top-page-support.png\n"
      "page ID_QUILLMAR_UPREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"  // leave without saving
      "unload\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), script, qmtest::reviewed_dir("bar-pages"), "--trace");
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  // Entering the page draws the layer: its bars named on their host layers.
  const std::string entering = between(t, "event 12", "exported: top-page.txt");
  EXPECT_NE(entering.find("CFG_POLYLINE"), std::string::npos) << entering;
  // Cancelled: the dialog, and nothing cleared, regenerated or drawn after it.
  const std::string cancelled = between(t, "answered cancel", "exported: top-page-cancelled.txt");
  ASSERT_FALSE(cancelled.empty()) << t;
  for (const char* op : {"CFG_CLEARLAYER", "CFG_REDRAW", "CFG_POLYLINE", "CFG_LINE"})
    EXPECT_EQ(cancelled.find(op), std::string::npos) << op;
  // Chosen: the six bar layers cleared, the screen regenerated, the layer drawn.
  const std::string chosen = between(t, "answered ok", "exported: top-page-support.txt");
  EXPECT_NE(chosen.find("CFG_CLEARLAYER(10010)"), std::string::npos) << chosen;
  EXPECT_NE(chosen.find("CFG_CLEARLAYER(10031)"), std::string::npos);
  EXPECT_NE(chosen.find("CFG_REDRAW"), std::string::npos);
  EXPECT_NE(chosen.find("CFG_POLYLINE"), std::string::npos);
}

}  // namespace
