// The coincident-bar check over every row of the largest slab the stores hold (3000 rows, 1000 groups
// of three rows), beside the floor of one pass over the rows; and "QM_REIN_DEL" taking
// every group of the slab in one window (every group on the top layer for it), beside the floor of one
// pass over the rows per group; at a quarter, a half and the full limit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bars/bar_display.h"
#include "bars/delete_resume.h"
#include "base/text_layers.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "platform/host/script_queue.h"

namespace {

// The floor of the check: one pass over the rows, the values of each that the check compares read.
double row_pass_floor() {
  return qmbench::best_seconds(5, [] {
    int64_t sum = 0;
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
      if (r.in_use != 1 || r.bar_count == 0) continue;
      sum += r.code + r.cover + r.placement + r.first_line + r.second_line + r.ref_node + r.offset + r.angle;
    }
    benchmark::DoNotOptimize(sum);
  });
}

void BM_CoincidenceCheckOverEveryRow(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::ReadDimTextLayerInfo();
  const int32_t every_layer = 0, bar_pages = 1;
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    qm::CHECK_REINSITE_SUPERPOSITION(every_layer, qm::CEDITSTACK.picked_first, qm::CEDITSTACK.picked_second, bar_pages);
    clock.stop();
  }
  state.counters["listed"] = qm::CLAYREIN.picked_bar_count;
  qmbench::beside_floor(state, clock, row_pass_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_CoincidenceCheckOverEveryRow)->Apply(qmbench::at_quarter_half_full);

// The floor of deleting every group: a pass over the rows for each group, each row's group read.
double row_pass_per_group_floor() {
  return qmbench::best_seconds(3, [] {
    int32_t carried = 0;
    for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g)
      for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) carried += qm::CREINSITE.bar(i).group == g ? 1 : 0;
    benchmark::DoNotOptimize(carried);
  });
}

using qmbench::answer;

void BM_DeleteEveryGroupInOnePick(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::ReadDimTextLayerInfo();
  // Every group (retracted, as the fixture lays them) and its rows on the top layer, so that one
  // selection of the top page takes them all.
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) qm::CREINSITE.bar(i).code = qm::kLayerTop;
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) qm::CMOTHERREIN.group(g).code = qm::kLayerTop;
  const auto bars = std::make_unique<qm::ReinSiteBlock>(qm::CREINSITE);
  const auto groups = std::make_unique<qm::MotherReinBlock>(qm::CMOTHERREIN);
  const int32_t top = qm::kLayerTop;
  qmbench::StepClock clock;
  int32_t deleted = 0;
  for (auto _ : state) {
    qm::CREINSITE = *bars;
    qm::CMOTHERREIN = *groups;
    qm::CEDITSTACK.deleted_bar_count = 0;
    answer("tab");
    answer("dialog", {"mode3"});
    answer("window", {"-100000", "-100000", "1000000", "1000000"});
    answer("end");
    int32_t changed = 0;
    clock.start();
    qm::DELETE_QUILLMAR_REIN(qm::CEDITSTACK.deleted_bar_count, qm::CEDITSTACK.deleted_bars, top, changed);
    clock.stop();
    deleted = qm::CEDITSTACK.deleted_bar_count;
  }
  if (deleted != qm::CMOTHERREIN.count) state.SkipWithError("not every group was deleted");
  state.counters["groups"] = qm::CMOTHERREIN.count;
  qmbench::beside_floor(state, clock, row_pass_per_group_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_DeleteEveryGroupInOnePick)->Apply(qmbench::at_quarter_half_full);

}  // namespace
