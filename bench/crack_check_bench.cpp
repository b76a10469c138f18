// The crack check's supports on the largest slab the stores hold, its rows drawn once as the layouts
// draw them (which gives them their site points) and every foundation-beam line carrying a support
// moment, at a quarter, a half and the full limit: the bottom bars counted at every support, walked
// over the whole bar store per support (the reference) and through the index built once in the step,
// and the whole check with its report and its widths drawn. The elements' part is measured by the
// crack inputs' benchmark.
#include <benchmark/benchmark.h>

#include <vector>

#include "bars/bar_drawing.h"
#include "base/cfg.h"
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

// The largest slab with its levels and its rows drawn; the supports with slab beside them.
std::vector<int32_t> largest_slab_with_supports(benchmark::State& state) {
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qm::CFG_STOREMODE(1);
  for (int32_t layer : {1, 2}) qm::DRAW_QUILLMAR_REIN(layer);
  qm::CCALCREIN.method = 1;
  qm::CCALCREIN.steel_grade = 2;
  std::vector<int32_t> supports;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
    qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
    if (r.kind == qm::kNetLineFree || r.origin != qm::kOriginFoundationBeam) continue;
    r.support_value = 12000;
    if (r.left_top != qm::kNoSlabLevel || r.right_top != qm::kNoSlabLevel) supports.push_back(l);
  }
  if (supports.empty()) state.SkipWithError("no support with slab beside it");
  return supports;
}

void every_support(benchmark::State& state, bool indexed) {
  qmbench::BenchFolder folder("crack-supports");
  qmbench::QuietHost host;
  const std::vector<int32_t> supports = largest_slab_with_supports(state);
  std::vector<int32_t> d(qm::kMaxCountedBars);
  std::vector<float> n(qm::kMaxCountedBars), nu(qm::kMaxCountedBars);
  long entries = 0;
  qmbench::StepClock clock;
  for (auto _ : state) {
    entries = 0;
    clock.start();
    float cover = 0.0f;
    if (indexed) {
      const qm::SupportBarIndex index;
      for (int32_t l : supports) {
        int32_t count = 0;
        qm::GET_BEAMSIDEREIN(l, count, d, n, nu, cover, index);
        entries += count;
      }
    } else {
      for (int32_t l : supports) {
        int32_t count = 0;
        qm::GET_BEAMSIDEREIN(l, count, d, n, nu, cover);
        entries += count;
      }
    }
    clock.stop();
  }
  if (entries == 0) state.SkipWithError("no bar was counted at any support");
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["step_ms"] = clock.best_seconds() * 1e3;
  qmbench::size_of_run(state, static_cast<int>(supports.size()));
  qmtest::reset_module_and_host();
}

// The walk over the whole store per support: the reference the index is held to.
void BM_CrackInputsOfEverySupport(benchmark::State& state) { every_support(state, false); }
BENCHMARK(BM_CrackInputsOfEverySupport)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

void BM_CrackInputsOfEverySupportByIndex(benchmark::State& state) { every_support(state, true); }
BENCHMARK(BM_CrackInputsOfEverySupportByIndex)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

// The check as "QM_CRACK" runs it once the plan is shown: every support counted, its row written and
// its width drawn, the report written whole.
void BM_CrackCheckOfEverySupport(benchmark::State& state) {
  qmbench::BenchFolder folder("crack-check");
  qmbench::QuietHost host;
  const std::vector<int32_t> supports = largest_slab_with_supports(state);
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    qm::CALC_SLAB_CRACKVALUE();
    clock.stop();
  }
  state.counters["supports"] = static_cast<double>(supports.size());
  state.counters["step_ms"] = clock.best_seconds() * 1e3;
  qmbench::size_of_run(state, static_cast<int>(supports.size()));
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_CrackCheckOfEverySupport)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

}  // namespace
