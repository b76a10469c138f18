// The crack check's element inputs at the limits: every one of up to 1000 computed elements (a grid of
// 600 mm panels) against up to 3000 rows of top bars laid as strips over it, at a quarter, a half and
// the full limit of both stores. Walked, each element's count is a pass over the bar store, so the
// step grows with the elements times the bars (n squared here, where both grow; a bar far from the
// element costs a box test); through the index of the elements' bars, built once in the step, each
// element meets only the bars whose boxes reach it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "drawings/crack_inputs.h"
#include "fixtures/module_reset.h"
#include "net/net_nodes.h"

namespace {

constexpr int kColumns = 40, kRows = 25;  // 1000 panels
constexpr float kPanel = 600.0f;

// Elements 1..ELEMENTS of the panel grid and BARS rows of bars, half of them top bars, at random over
// those elements in both directions, each row lying wholly over the elements (its widened region
// aside), so that each element has as many bars over it at every size and the entries grow as the
// slab does.
// With OFF the rows lie beside the elements instead, a slab's width to the east: nothing is counted,
// and what is left of the step is finding that out, the lookup alone.
void crack_slab(int elements, int bars, bool off) {
  qmtest::reset_module_and_host();
  qm::CNETDATA.node_count = (kColumns + 1) * (kRows + 1);
  auto node = [](int i, int j) { return 1 + i + (kColumns + 1) * j; };
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i <= kColumns; ++i) qm::set_net_node_xy(node(i, j), kPanel * i, kPanel * j);
  qm::CalcUnitBlock& u = qm::CCALCUNIT;
  u.unit_count = elements;
  for (int e = 0; e < elements; ++e) {
    const int i = e % kColumns, j = e / kColumns;
    u.first_entry[e] = static_cast<int16_t>(4 * e + 1);
    u.entry_count[e] = 4;
    const int corners[4] = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
    for (int k = 0; k < 4; ++k) u.unit_list[4 * e + k] = static_cast<int16_t>(corners[k]);
    u.area[e] = kPanel * kPanel;
  }
  u.list_length = 4 * elements;
  std::mt19937 random(7);
  // Whole rows of elements only, so the rows of bars lie over elements wherever they are put.
  const float width = kPanel * kColumns, height = kPanel * static_cast<float>(elements / kColumns);
  const float length = 3000.0f;
  std::uniform_int_distribution<int> count(2, 12);
  qm::CREINSITE.count = bars;
  for (int b = 1; b <= bars; ++b) {
    qm::REIN_RECORD& r = qm::CREINSITE.bar(b);
    r.in_use = 1;
    r.code = b % 2 ? 21 : 22;
    r.grade = 3;
    r.diameter = 16;
    r.spacing = 200;
    r.bar_count = static_cast<int16_t>(count(random));
    r.cover = 40;
    const bool along_x = b % 4 < 2;
    r.angle = along_x ? 0 : 9000;
    const float across = 200.0f * (r.bar_count - 1);
    // The first bar's start: the row runs along x (its bars stacked towards +y) or along y (stacked
    // towards -x).
    const float x_over = along_x ? std::uniform_real_distribution<float>(0.0f, width - length)(random)
                                 : std::uniform_real_distribution<float>(across, width)(random);
    const float y0 = along_x ? std::uniform_real_distribution<float>(0.0f, height - across)(random)
                             : std::uniform_real_distribution<float>(0.0f, height - length)(random);
    float* p = r.site_points;
    const float x0 = off ? x_over + 2.0f * width : x_over;
    qm::site_start_x(p, qm::kSiteFirst) = x0;
    qm::site_start_y(p, qm::kSiteFirst) = y0;
    qm::site_end_x(p, qm::kSiteFirst) = along_x ? x0 + length : x0;
    qm::site_end_y(p, qm::kSiteFirst) = along_x ? y0 : y0 + length;
    qm::site_start_x(p, qm::kSiteLast) = along_x ? x0 : x0 - across;
    qm::site_start_y(p, qm::kSiteLast) = along_x ? y0 + across : y0;
    qm::site_end_x(p, qm::kSiteLast) = along_x ? x0 + length : x0 - across;
    qm::site_end_y(p, qm::kSiteLast) = along_x ? y0 + across : y0 + length;
  }
}

void every_element(benchmark::State& state, bool indexed, bool bars_off = false) {
  qmbench::QuietHost host;
  const double f = qmbench::fraction_of(state);
  const int elements = static_cast<int>(1000 * f), bars = static_cast<int>(qm::kMaxBars * f);
  crack_slab(elements, bars, bars_off);
  std::vector<int32_t> d(qm::kMaxCountedBars);
  std::vector<float> n(qm::kMaxCountedBars), nu(qm::kMaxCountedBars), angle(qm::kMaxCountedBars),
      cover(qm::kMaxCountedBars);
  long entries = 0;
  qmbench::StepClock clock;
  for (auto _ : state) {
    entries = 0;
    clock.start();
    if (indexed) {
      const qm::ElementBarIndex index;
      for (int32_t e = 1; e <= elements; ++e) {
        int32_t count = 0;
        qm::GET_SLABINREIN(e, count, d, n, nu, angle, cover, index);
        entries += count;
      }
    } else {
      for (int32_t e = 1; e <= elements; ++e) {
        int32_t count = 0;
        qm::GET_SLABINREIN(e, count, d, n, nu, angle, cover);
        entries += count;
      }
    }
    clock.stop();
  }
  if ((entries == 0) != bars_off) state.SkipWithError(bars_off ? "a bar off the slab was counted" : "no bar was counted over any element");
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["step_ms"] = clock.best_seconds() * 1e3;
  qmbench::size_of_run(state, elements);
  qmtest::reset_module_and_host();
}

// The walk over the whole store per element: the reference the index is held to.
void BM_CrackInputsOfEveryElement(benchmark::State& state) { every_element(state, false); }
BENCHMARK(BM_CrackInputsOfEveryElement)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

void BM_CrackInputsOfEveryElementByIndex(benchmark::State& state) { every_element(state, true); }
BENCHMARK(BM_CrackInputsOfEveryElementByIndex)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

// The lookup alone, both ways: the same rows beside the elements.
void BM_CrackLookupOfEveryElement(benchmark::State& state) { every_element(state, false, true); }
BENCHMARK(BM_CrackLookupOfEveryElement)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

void BM_CrackLookupOfEveryElementByIndex(benchmark::State& state) { every_element(state, true, true); }
BENCHMARK(BM_CrackLookupOfEveryElementByIndex)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

}  // namespace
