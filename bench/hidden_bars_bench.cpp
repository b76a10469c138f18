// "QM_NOSHOWREIN" on the working drawing of the largest slab the stores hold (3000 rows, every group
// expanded so that each row is drawn as a bar of its own): every row hidden by window picks of 2000
// items (the pick lists' room), each pick's erase walking the figure once, beside the floor of one walk
// over the figure's entities; at a quarter, a half and the full limit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bars/working_notes.h"
#include "base/cfg.h"
#include "base/text_layers.h"
#include "bench/harness.h"
#include "bench/working_drawing_slab.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "drawings/hidden_bars.h"
#include "drawings/working_drawing.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"

namespace {

constexpr int32_t kItemsPerWindow = 2000;

using qmbench::answer;

using qmbench::draw_working_drawing_of;
using qmbench::entity_walk_floor;
using qmbench::figure_entities;

int32_t shown_rows() {
  int32_t shown = 0;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    shown += r.in_use == 1 && r.drawn != 0 ? 1 : 0;
  }
  return shown;
}

void BM_HideEveryRowByWindowsOf2000(benchmark::State& state) {
  const qmbench::BenchFolder folder("hidden-bars");  // the working drawing writes its schedule file
  qmbench::QuietHost host;
  const double fraction = qmbench::fraction_of(state);
  qmbench::StepClock clock;
  double floor_seconds = 0.0;
  size_t entities = 0;
  int32_t left = 0, windows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host.reset();
    draw_working_drawing_of(fraction);
    if (floor_seconds == 0.0) floor_seconds = entity_walk_floor();
    entities = figure_entities();
    // Each window over the whole slab takes up to 2000 of the rows still shown; the empty pick ends.
    windows = (shown_rows() + kItemsPerWindow - 1) / kItemsPerWindow;
    for (int32_t w = 0; w < windows; ++w) {
      answer("tab");
      answer("dialog", {"mode3"});
      answer("window", {"-1000000", "-1000000", "10000000", "10000000"});
      answer("end");
    }
    answer("end");
    state.ResumeTiming();
    clock.start();
    qm::CHOOSE_NODRAW_REIN();
    clock.stop();
    left = shown_rows();
  }
  if (left != 0) state.SkipWithError("a row was left shown");
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["windows"] = windows;
  qmbench::beside_floor(state, clock, floor_seconds);
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmp::ScriptQueue::instance().clear();
  qmtest::reset_module_and_host();
}
// Each run draws the working drawing afresh outside the clock, so a few runs are enough.
BENCHMARK(BM_HideEveryRowByWindowsOf2000)
    ->ArgName("quarters")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
