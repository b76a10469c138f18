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

}  // namespace
