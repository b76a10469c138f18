// Levels and spans of the largest regular net the stores hold (a 49 by 49 grid of beam lines, 4900
// lines, one slab block), and forming that net from a host model of the same grid, each beside the
// floor of one pass over the net.
#include <benchmark/benchmark.h>

#include "bench/harness.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "fixtures/module_reset.h"
#include "fixtures/net_models.h"
#include "model/int_rec_stores.h"
#include "net/net_forming.h"
#include "net/net_levels.h"
#include "platform/host/graphics.h"

namespace {

void largest_net() {
  qmbench::as_just_loaded();
  qmtest::beam_grid_net(49, 6000.0f);
  qm::CRAFT.zone(1).thickness = 500.0f;
  qm::CRAFT.zone(1).bottom_level = -1.5f;
}

void BM_SpansOfTheLargestNet(benchmark::State& state) {
  qmbench::QuietHost host;
  largest_net();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    qm::SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
    clock.stop();
  }
  state.counters["lines"] = qm::CNETDATA.netline_count;
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_SpansOfTheLargestNet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelsOfTheLargestNet(benchmark::State& state) {
  qmbench::QuietHost host;
  largest_net();
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
    clock.stop();
  }
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_LevelsOfTheLargestNet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FormingTheLargestGridModel(benchmark::State& state) {
  qmbench::QuietHost host;
  const qmtest::ModelBuilder model = qmtest::beam_grid_model(49, 6000.0f);
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    qmbench::as_just_loaded();
    qmtest::load_model_blocks(model);
    state.ResumeTiming();
    clock.start();
    qm::FORM_QUILLMAR_USEDATA();
    clock.stop();
  }
  state.counters["lines"] = qm::CNETDATA.netline_count;
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_FormingTheLargestGridModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
