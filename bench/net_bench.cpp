// The whole-slab steps over the net of the largest slab, each alone so that a slow one shows itself,
// beside the floor of one pass over the net (the geometry of every line), at a quarter, a half and
// the full limit of the stores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/harness.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "core/init_data.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "model/model_reader.h"
#include "net/net_forming.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/host_blocks.h"

namespace {

int live_lines() {
  int n = 0;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) n += qm::CNETDATA.line(l).kind != qm::kNetLineFree;
  return n;
}

// The net's lines and node flags, put back before every run of a step that changes them.
struct NetCopy {
  NetCopy() : lines(qm::CNETDATA.lines, qm::CNETDATA.lines + qm::kMaxNetLines),
              used(qm::CNETDATA.node_used, qm::CNETDATA.node_used + qm::kMaxNetNodes),
              count(qm::CNETDATA.netline_count) {}
  void put_back() const {
    std::memcpy(qm::CNETDATA.lines, lines.data(), sizeof qm::CNETDATA.lines);
    std::memcpy(qm::CNETDATA.node_used, used.data(), sizeof qm::CNETDATA.node_used);
    qm::CNETDATA.netline_count = count;
  }
  std::vector<qm::NETLINE_RECORD> lines;
  std::vector<int32_t> used;
  int32_t count;
};

void BM_MergeNetLines(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  const NetCopy net;
  const int before = live_lines();
  int after = before;
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    net.put_back();
    state.ResumeTiming();
    clock.start();
    qm::MERGE_NETLINE();
    clock.stop();
    after = live_lines();
  }
  if (after >= before) state.SkipWithError("the split beam lines were not merged");
  state.counters["merged"] = before - after;
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, net.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_MergeNetLines)->Apply(qmbench::at_quarter_half_full);

// Forming alone on the largest model the reader takes: the model read and the defaults set once, the
// net and the host's node block put back before every run. At the reader's full limits the model
// holds more than the net's stores, so forming stops at them (and says so): the full row is forming
// at the net's limits, the quarter and half rows forming of a net that fits.
void BM_FormNet(benchmark::State& state) {
  qmbench::BenchFolder folder("form_net");
  qmbench::QuietHost host;
  const double f = qmbench::fraction_of(state);
  qmtest::largest_model(f).write("wqdat.wq");
  qmbench::as_just_loaded();
  int32_t status = -1;
  qm::RDWQDAT(status);
  if (status != 0) {
    state.SkipWithError("the largest model was not read");
    return;
  }
  qm::INITDATA();
  qm::CNETDATA.block_count = std::clamp(qm::CIRAFT.region_count, 0, qm::kMaxSlabBlocks);
  qm::CNETDATA.node_count = std::clamp(qmp::CXY_HV_FDT.node_count, 0, qm::kMaxNetNodes);
  auto net = std::make_unique<qm::NetDataBlock>(qm::CNETDATA);
  auto nodes = std::make_unique<qmp::XyHvFdtBlock>(qmp::CXY_HV_FDT);
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    qm::CNETDATA = *net;
    qmp::CXY_HV_FDT = *nodes;
    host.reset();
    state.ResumeTiming();
    clock.start();
    qm::FORM_QUILLMAR_USEDATA();
    clock.stop();
  }
  if (qm::CNETDATA.netline_count == 0) state.SkipWithError("forming gave no net");
  // 1 when forming met a store's limit and said so (the model holds more than the net can).
  state.counters["at_limits"] = host.transcript_contains("只形成了容纳得下的部分") ? 1 : 0;
  state.counters["net_lines"] = qm::CNETDATA.netline_count;
  state.counters["net_nodes"] = qm::CNETDATA.node_count;
  state.counters["net_blocks"] = qm::CNETDATA.block_count;
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CJAN.grid_segment_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_FormNet)->Apply(qmbench::at_quarter_half_full);

// The three whole-net passes after forming, each alone on the largest slab; they change only what
// they compute, so every run starts from the same net.
template <void (*Step)()>
void whole_net_step(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();  // the spans and beam kinds read the levels
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    Step();
    clock.stop();
  }
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
}

void BM_LevelsOfNetLines(benchmark::State& state) {
  whole_net_step<qm::GET_NETLINE_LEFTRIGHT_ELEVATION>(state);
  int with_slab = 0;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) with_slab += qm::CNETDATA.line(l).left_top != qm::kNoSlabLevel;
  if (with_slab == 0) state.SkipWithError("no line found a slab beside it");
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_LevelsOfNetLines)->Apply(qmbench::at_quarter_half_full);

void BM_SpansAndNeighbours(benchmark::State& state) {
  whole_net_step<qm::SOLVE_NETLINE_LEFTRIGHT_SPANLEN>(state);
  int bounded = 0;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) bounded += qm::CNETDATA.span(l).left_span > 0;
  if (bounded == 0) state.SkipWithError("no line found a span");
  state.counters["spans"] = bounded;
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_SpansAndNeighbours)->Apply(qmbench::at_quarter_half_full);

void BM_BeamKinds(benchmark::State& state) {
  whole_net_step<qm::DESIDE_BEAMKIND>(state);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_BeamKinds)->Apply(qmbench::at_quarter_half_full);

}  // namespace
