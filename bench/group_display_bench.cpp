// "QM_REINSTATUS" on the largest slab the stores hold (3000 rows, 1000 groups of three rows, every
// group through bars over two lines on each side): every group retracted and then every group
// expanded, each with the three bar layers drawn again, beside the floor of one pass over the rows
// and, as a counter, the drawing of the three layers alone; at a quarter, a half and the full limit.
#include <benchmark/benchmark.h>

#include "bars/bar_drawing.h"
#include "bars/group_display.h"
#include "base/cfg.h"
#include "base/text_layers.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"

namespace {

// The floor: one pass over the rows, each row's group read and its shown byte written.
double row_pass_floor() {
  return qmbench::best_seconds(5, [] {
    int32_t sum = 0;
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
      if (r.in_use != 1) continue;
      sum += r.group;
      r.shown = r.shown == 0 ? 0 : 1;
    }
    benchmark::DoNotOptimize(sum);
  });
}

int32_t expanded_groups() {
  int32_t n = 0;
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) n += qm::CMOTHERREIN.group(g).expanded == 1 ? 1 : 0;
  return n;
}

void BM_RetractAndExpandEveryGroup(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::ReadDimTextLayerInfo();  // the bar layers' colours, as start-up reads them from the host
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  // The fixture's groups come retracted: expanded once, so that each run retracts and expands all.
  qm::CLAYREIN.expand_state = 1;
  qm::SHOW_QUILLMAR_REIN();
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    qm::SHOW_QUILLMAR_REIN();
    qm::SHOW_QUILLMAR_REIN();
    clock.stop();
  }
  qm::SHOW_QUILLMAR_REIN();
  if (expanded_groups() != 0) state.SkipWithError("not every group was retracted");
  qm::SHOW_QUILLMAR_REIN();
  if (expanded_groups() != qm::CMOTHERREIN.count) state.SkipWithError("not every group was expanded again");
  // What the drawing alone costs: the three layers, every group expanded, drawn once afresh.
  const double draw_seconds = qmbench::best_seconds(3, [] {
    for (const int32_t host_layer : qm::CLAYREIN.bar_layers) qm::CFG_CLEARLAYER(host_layer);
    for (const int32_t layer : {1, 3, 2}) qm::DRAW_QUILLMAR_REIN(layer);
  });
  state.counters["draw_ms"] = 1e3 * draw_seconds;
  state.counters["groups"] = qm::CMOTHERREIN.count;
  qmbench::beside_floor(state, clock, row_pass_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_RetractAndExpandEveryGroup)->Apply(qmbench::at_quarter_half_full);

}  // namespace
