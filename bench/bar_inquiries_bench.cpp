// The bar checks on the largest slab the stores hold (3000 rows, 1000 groups): the mark check over
// every row with every row carrying the mark, and the pick check of every group at once (a window
// over the whole slab), each beside the floor of one pass over the rows; at a quarter, a half and
// the full limit.
#include <benchmark/benchmark.h>

#include <string>

#include "base/cfg.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "drawings/bar_inquiries.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "platform/host/script_queue.h"

namespace {

// The floor: one pass over the rows, each row's mark read and its drawing number written.
double row_pass_floor() {
  return qmbench::best_seconds(5, [] {
    float sum = 0.0f;
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
      if (r.in_use != 1) continue;
      sum += r.mark;
      r.drawing_number = r.mark;
    }
    benchmark::DoNotOptimize(sum);
  });
}

void load(benchmark::State& state) {
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::CLAYREIN.check_table_mode = 0;  // the highlights alone: the inquiry schedule is its own step
}

void BM_MarkCheckOverEveryRow(benchmark::State& state) {
  qmbench::QuietHost host;
  load(state);
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    r.mark = 4.0f;
    r.shown = 1;
  }
  int32_t found = 0;
  qmbench::StepClock clock;
  for (auto _ : state) {
    qm::CFG_CLEARLAYER(qm::CLAYREIN.highlight_layer);
    found = 0;
    clock.start();
    for (const int32_t layer : {1, 2, 3}) {
      float mark = 4.0f;
      qm::SHOW_INQUIRE_SETTING_REINCODE(layer, mark, qm::CEDITSTACK.picked_first, qm::CEDITSTACK.picked_second);
      found += qm::CLAYREIN.picked_bar_count;
    }
    clock.stop();
  }
  state.counters["rows_found"] = found;
  qmbench::beside_floor(state, clock, row_pass_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_MarkCheckOverEveryRow)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

void BM_PickCheckOfEveryGroup(benchmark::State& state) {
  qmbench::QuietHost host;
  load(state);
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) qm::CMOTHERREIN.group(g).expanded = 0;
  qmp::ScriptQueue& queue = qmp::ScriptQueue::instance();
  int32_t picked = 0;
  qmbench::StepClock clock;
  for (auto _ : state) {
    qm::CFG_CLEARLAYER(qm::CLAYREIN.highlight_layer);
    // A window over the whole slab, then the pick ended.
    queue.clear();
    queue.push({"tab", {}, 1});
    queue.push({"dialog", {"mode3"}, 2});
    queue.push({"window", {"-1000000", "-1000000", "1000000", "1000000"}, 3});
    queue.push({"end", {}, 4});
    const int32_t any_layer = 0, bar_pages = 7;
    clock.start();
    qm::SNAP_INQUIRE_REINNO(any_layer, bar_pages, qm::CEDITSTACK.picked_first, qm::CEDITSTACK.picked_second);
    clock.stop();
    picked = qm::CLAYREIN.picked_bar_count;
  }
  queue.clear();
  if (picked < qm::CMOTHERREIN.count / 2) state.SkipWithError("the window did not pick the groups");
  state.counters["items_picked"] = picked;
  qmbench::beside_floor(state, clock, row_pass_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_PickCheckOfEveryGroup)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

}  // namespace
