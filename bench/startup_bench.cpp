// Start-up of a new slab on the largest model the reader takes (8000 nodes, 5000 grid lines, 8000
// grid segments, 100 raft regions), and the reading of that model alone, each beside the floor of
// reading the model file's bytes through the record-file runtime as one statement.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "bench/harness.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "core/startup.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "model/model_reader.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"

namespace {
namespace rio = qmp::recio;

constexpr int kUnit = 77;

// The floor: the whole file as one direct-access statement of 4-byte records.
double model_bytes_floor() {
  const auto size = static_cast<std::size_t>(std::filesystem::file_size("wqdat.wq"));
  std::vector<unsigned char> bytes(size);
  return qmbench::best_seconds(5, [&] {
    rio::OpenSpec spec;
    spec.status = rio::FileStatus::Old;
    spec.form = rio::Form::Unformatted;
    spec.access = rio::Access::Direct;
    spec.record_length = 4;
    spec.action = rio::Action::Read;
    rio::open(kUnit, "wqdat.wq", spec);
    rio::read_direct(kUnit, 1, {rio::Bytes{bytes.data(), bytes.size()}});
    rio::close(kUnit);
  });
}

// The model read must be the whole model: a reader that gave up would make any figure meaningless.
bool model_read_whole(const qmtest::LargestModelCounts& want) {
  return qmp::CXY_HV_FDT.node_count == want.nodes && qm::CJAN.grid_line_count == want.grid_lines &&
         qm::CJAN.grid_segment_count == want.grid_segments && qm::CIRAFT.region_count == want.regions;
}

void BM_ReadLargestModel(benchmark::State& state) {
  qmbench::BenchFolder folder("read_model");
  qmbench::QuietHost host;
  const double f = qmbench::fraction_of(state);
  const auto want = qmtest::reader_limit_counts(f);
  qmtest::largest_model(f).write("wqdat.wq");
  qmbench::StepClock clock;
  for (auto _ : state) {
    qmbench::as_just_loaded();
    int32_t status = -1;
    clock.start();
    qm::RDWQDAT(status);
    clock.stop();
    if (status != 0 || !model_read_whole(want)) state.SkipWithError("the largest model was not read whole");
  }
  qmbench::beside_floor(state, clock, model_bytes_floor());
  qmbench::size_of_run(state, want.grid_segments);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_ReadLargestModel)->Apply(qmbench::at_quarter_half_full);

// The whole start-up with the new-file choice: model, defaults, net, levels, spans, beam kinds, the
// slab drawing opened and the net drawn.
void BM_StartUpNewSlab(benchmark::State& state) {
  qmbench::BenchFolder folder("start_up");
  qmbench::QuietHost host;
  const double f = qmbench::fraction_of(state);
  const auto want = qmtest::reader_limit_counts(f);
  qmtest::largest_model(f).write("wqdat.wq");
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    qmbench::as_just_loaded();
    host.reset();
    state.ResumeTiming();
    int32_t choice = -1;
    clock.start();
    qm::INIT_QUILLMAR_DATA(choice);
    clock.stop();
    if (choice != qm::kChoiceNewFile || !model_read_whole(want)) state.SkipWithError("the start-up did not form a new slab");
  }
  // 1 when forming met a store's limit and said so (the model holds more than the net can).
  state.counters["at_limits"] = host.transcript_contains("只形成了容纳得下的部分") ? 1 : 0;
  state.counters["net_lines"] = qm::CNETDATA.netline_count;
  state.counters["net_nodes"] = qm::CNETDATA.node_count;
  qmbench::beside_floor(state, clock, model_bytes_floor());
  qmbench::size_of_run(state, want.grid_segments);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_StartUpNewSlab)->Apply(qmbench::at_quarter_half_full);

}  // namespace
