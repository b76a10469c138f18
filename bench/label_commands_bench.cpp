// "QM_TOTALREIN_CHANGECONT" on the largest slab the stores hold (3000 rows, 1000 groups of three rows):
// a window over every row restyles every content label, and the command's closing redraw draws the
// whole working drawing again; beside the floor of one drawing of the working drawing alone, at a
// quarter, a half and the full limit.
#include <benchmark/benchmark.h>

#include <string>

#include "base/text_layers.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/label_commands.h"
#include "drawings/working_drawing.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "platform/host/script_queue.h"

namespace {

constexpr int32_t kCountDiameterSpacing = 2;  // the content dialog's "标注根数-直径-间距"

// The content dialog's choice, the window mode and a window over the whole slab, the end of picking.
void queue_the_picks() {
  qmp::ScriptQueue& q = qmp::ScriptQueue::instance();
  q.clear();
  q.push({"dialog", {"ok", "style=" + std::to_string(kCountDiameterSpacing)}, 1});
  q.push({"tab", {}, 2});
  q.push({"dialog", {"mode3"}, 3});
  q.push({"window", {"-1000000", "-1000000", "1000000", "1000000"}, 4});
  q.push({"end", {}, 5});
}

bool every_label_restyled() {
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    if (r.in_use == 1 && r.shown == 1 && r.content_label_style != kCountDiameterSpacing) return false;
  }
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) {
    const qm::MOTHER_RECORD& m = qm::CMOTHERREIN.group(g);
    if (m.in_use == 1 && m.expanded == 0 && m.content_label_style != kCountDiameterSpacing) return false;
  }
  return true;
}

void BM_ContentLabelsOfEveryRow(benchmark::State& state) {
  // The drawing writes "Quillmar.TAB" where it runs.
  qmbench::BenchFolder folder("content_labels");
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::ReadDimTextLayerInfo();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qm::CWORKDRAW.scope_words[0] = qm::CWORKDRAW.scope_words[1] = 0;
  qm::CWORKDRAW.schedule_flag = -1;
  const int32_t whole_drawing = 1;
  // The drawing the command finds: every row numbered and its drawing site formed.
  qm::DRAW_QUILLMAR_WORKINGREINSITE(whole_drawing);
  const double floor = qmbench::best_seconds(3, [] {
    const int32_t all = 1;
    qm::DRAW_QUILLMAR_WORKINGREINSITE(all);
  });
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    queue_the_picks();
    state.ResumeTiming();
    clock.start();
    qm::ADD_DEL_REINCONTENT();
    clock.stop();
  }
  if (!every_label_restyled()) state.SkipWithError("not every row and group was restyled");
  qmbench::beside_floor(state, clock, floor);
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmp::ScriptQueue::instance().clear();
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_ContentLabelsOfEveryRow)->Apply(qmbench::at_quarter_half_full);

}  // namespace
