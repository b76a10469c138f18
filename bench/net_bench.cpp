// The whole-slab steps over the net of the largest slab, each alone so that a slow one shows itself,
// beside the floor of one pass over the net (the geometry of every line), at a quarter, a half and
// the full limit of the stores.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/harness.h"
#include "core/data_blocks.h"
#include "core/net_data.h"
#include "core/net_nodes.h"
#include "core/netline_geometry.h"
#include "fixtures/largest_slab.h"

namespace {

// One pass over the net: what any whole-net step must at least do.
double one_pass_floor() {
  return qmbench::best_seconds(5, [] {
    float x1, y1, x2, y2, r, xc = 0, yc = 0, a1, a2, sum = 0;
    for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
      qm::GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
      sum += x1 + y2;
    }
    benchmark::DoNotOptimize(sum);
  });
}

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
  qmbench::beside_floor(state, clock.mean_seconds(), one_pass_floor());
  qmbench::size_of_run(state, net.count);
  qm::reset_all_data_blocks();
}
BENCHMARK(BM_MergeNetLines)->Apply(qmbench::at_quarter_half_full);

}  // namespace
