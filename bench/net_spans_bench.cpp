// Levels and spans of the largest regular net the stores hold (a 49 by 49 grid of beam lines, 4900
// lines), and forming that net from a host model of the same grid.
#include <benchmark/benchmark.h>

#include "core/data_blocks.h"
#include "core/net_data.h"
#include "core/net_forming.h"
#include "core/net_levels.h"
#include "fixtures/net_models.h"
#include "model/int_rec_stores.h"
#include "model/model_blocks.h"
#include "platform/host/graphics.h"

namespace {

void largest_net() {
  qm::reset_all_data_blocks();
  qmp::install_headless_graphics();
  qmtest::beam_grid_net(49, 6000.0f);
  qm::CRAFT.zone(1).thickness = 500.0f;
  qm::CRAFT.zone(1).bottom_level = -1.5f;
}

void BM_SpansOfTheLargestNet(benchmark::State& state) {
  largest_net();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  for (auto _ : state) qm::SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  state.counters["lines"] = qm::CNETDATA.netline_count;
}
BENCHMARK(BM_SpansOfTheLargestNet)->Unit(benchmark::kMillisecond);

void BM_LevelsOfTheLargestNet(benchmark::State& state) {
  largest_net();
  for (auto _ : state) qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
}
BENCHMARK(BM_LevelsOfTheLargestNet)->Unit(benchmark::kMillisecond);

void BM_FormingTheLargestGridModel(benchmark::State& state) {
  qm::reset_all_data_blocks();
  const qmtest::ModelBuilder model = qmtest::beam_grid_model(49, 6000.0f);
  for (auto _ : state) {
    state.PauseTiming();
    qm::reset_all_data_blocks();
    qmtest::load_model_blocks(model);
    state.ResumeTiming();
    qm::FORM_QUILLMAR_USEDATA();
  }
  state.counters["lines"] = qm::CNETDATA.netline_count;
}
BENCHMARK(BM_FormingTheLargestGridModel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
