// The crack check's supports on the largest slab the stores hold: every foundation-beam line carries
// a support moment and is checked with the bottom bars at it, the report written and each width
// drawn, at a quarter, a half and the full limit, each support counting the bottom bars that the
// index hands it (`listed`) and of those the entries it counts (`entries`); the elements' part is
// measured by the crack inputs' benchmark.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "drawings/crack_check.h"
#include "drawings/crack_inputs.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"

namespace {

void BM_CrackCheckOfEverySupport(benchmark::State& state) {
  qmbench::BenchFolder folder("crack-check");
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qm::CCALCREIN.method = 1;
  qm::CCALCREIN.steel_grade = 2;
  int supports = 0;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
    qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
    if (r.kind == qm::kNetLineFree || r.origin != qm::kOriginFoundationBeam) continue;
    r.support_value = 12000;
    if (r.left_top != qm::kNoSlabLevel || r.right_top != qm::kNoSlabLevel) ++supports;
  }
  // What the index hands the supports and what they count of it.
  long listed = 0, entries = 0;
  {
    const qm::SupportBarIndex index;
    std::vector<int32_t> d(qm::kMaxCountedBars);
    std::vector<float> n(qm::kMaxCountedBars), nu(qm::kMaxCountedBars);
    for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
      const qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
      if (r.kind == qm::kNetLineFree || r.origin != qm::kOriginFoundationBeam) continue;
      int32_t count = 0;
      float cover = 0;
      qm::GET_BEAMSIDEREIN(l, count, d, n, nu, cover, index);
      listed += static_cast<long>(index.of(l).size());
      entries += count;
    }
  }
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    qm::CALC_SLAB_CRACKVALUE();
    clock.stop();
  }
  if (supports == 0) state.SkipWithError("no support with slab beside it");
  state.counters["supports"] = supports;
  state.counters["bars"] = qm::CREINSITE.count;
  state.counters["listed"] = static_cast<double>(listed);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["step_ms"] = clock.best_seconds() * 1e3;
  qmbench::size_of_run(state, supports);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_CrackCheckOfEverySupport)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

}  // namespace
