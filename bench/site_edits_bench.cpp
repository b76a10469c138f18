// The working drawing of the largest slab the stores hold (3000 rows, every group expanded so that
// each row is drawn): moving the drawing line of one row with a click, and removing the site labels of
// 2000 rows in one window, beside the floor of one walk over the figure's entities (what erasing one
// row's drawing takes); at a quarter, a half and the full limit.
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
#include "drawings/site_edits.h"
#include "drawings/working_drawing.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"

namespace {

constexpr int32_t kLabelledRows = 2000;

using qmbench::answer;

using qmbench::draw_working_drawing_of;
using qmbench::entity_walk_floor;
using qmbench::figure_entities;

void BM_MoveOneRowOnTheWorkingDrawing(benchmark::State& state) {
  const qmbench::BenchFolder folder("site-edits");  // the working drawing writes its schedule file
  qmbench::QuietHost host;
  draw_working_drawing_of(qmbench::fraction_of(state), kLabelledRows);
  const int32_t row = qm::CREINSITE.count / 2;
  float* sp = qm::CREINSITE.bar(row).site_points;
  // Halfway between the first and the last bar's start points, then back: each run places it anew.
  const float x = 0.5f * (qm::site_start_x(sp, qm::kSiteFirst) + qm::site_start_x(sp, qm::kSiteLast));
  const float y = 0.5f * (qm::site_start_y(sp, qm::kSiteFirst) + qm::site_start_y(sp, qm::kSiteLast)) + 500.0f;
  qmbench::StepClock clock;
  for (auto _ : state) {
    answer("point", {std::to_string(x), std::to_string(y)});
    clock.start();
    qm::MOVE_QUILLMAR_SONREINSITE(row);
    clock.stop();
  }
  state.counters["entities"] = static_cast<double>(figure_entities());
  qmbench::beside_floor(state, clock, entity_walk_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_MoveOneRowOnTheWorkingDrawing)->Apply(qmbench::at_quarter_half_full);

void BM_RemoveSiteLabelsOf2000Rows(benchmark::State& state) {
  const qmbench::BenchFolder folder("site-labels");
  qmbench::QuietHost host;
  const double fraction = qmbench::fraction_of(state);
  qmbench::StepClock clock;
  int32_t left = 0;
  double floor_seconds = 0.0;
  size_t entities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host.reset();
    draw_working_drawing_of(fraction, kLabelledRows);
    if (floor_seconds == 0.0) floor_seconds = entity_walk_floor();
    entities = figure_entities();
    answer("tab");
    answer("dialog", {"mode3"});
    answer("window", {"-1000000", "-1000000", "10000000", "10000000"});
    answer("end");
    state.ResumeTiming();
    clock.start();
    qm::DEL_LABEL_QUILLMAR_WORKINGREINSITE();
    clock.stop();
    left = 0;
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) left += qm::CREINSITE.bar(i).site_label_flag;
  }
  if (left != 0) state.SkipWithError("a site label was left");
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["labelled"] = std::min(kLabelledRows, qm::CREINSITE.count);
  qmbench::beside_floor(state, clock, floor_seconds);
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
// Each run draws the working drawing afresh outside the clock, so a few runs are enough.
BENCHMARK(BM_RemoveSiteLabelsOf2000Rows)
    ->ArgName("quarters")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
