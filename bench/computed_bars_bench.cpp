// The computed-bar page on the largest slab net with every computed store full (5000 computed nodes,
// 100 regions of 200 corners, 2000 supports, 1000 column bottoms, 100 bands): drawing the page, and
// one cursor pick over the 2000 supports that hits the last of them. Beside each, the floor: one host
// line per item drawn or tested.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bars/calc_picking.h"
#include "bench/harness.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/calc_display.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"

namespace {

using namespace qm;

constexpr int32_t kCircles = 20;  // outlines of 200 nodes: nodes 1 to 4000
constexpr int32_t kCircleNodes = kCircles * kMaxCalcRegionCorners;
constexpr int32_t kRowNodes = kMaxCalcNodes - kCircleNodes - 2;  // a row of short supports

// Every store full: the nodes on 20 circles of 200 and a row of 998 below them, the regions on the
// circles in turn, the supports along the row but the last, which lies alone further south (the one
// the pick hits, after testing every other), a column bottom at every fourth node, the bands across
// the circles.
void fill_computed_stores() {
  // The layout state of a slab just started: the page's switches and layers.
  set_CLAYREIN_defaults();
  CalcReinBlock& c = CCALCREIN;
  c.node_count = kMaxCalcNodes;
  for (int32_t k = 0; k < kCircleNodes; ++k) {
    const int32_t circle = k / kMaxCalcRegionCorners, at = k % kMaxCalcRegionCorners;
    const double a = 2.0 * 3.14159265358979 * at / kMaxCalcRegionCorners;
    c.node_x[k] = static_cast<float>(12000.0 * (circle % 5) + 5000.0 * std::cos(a));
    c.node_y[k] = static_cast<float>(12000.0 * (circle / 5) + 5000.0 * std::sin(a));
  }
  for (int32_t k = 0; k < kRowNodes; ++k) {
    c.node_x[kCircleNodes + k] = 100.0f * static_cast<float>(k);
    c.node_y[kCircleNodes + k] = -20000.0f;
  }
  c.node_x[kMaxCalcNodes - 2] = 0.0f;
  c.node_y[kMaxCalcNodes - 2] = -40000.0f;
  c.node_x[kMaxCalcNodes - 1] = 10000.0f;
  c.node_y[kMaxCalcNodes - 1] = -40000.0f;
  c.region_count = kMaxCalcRegions;
  for (int32_t i = 0; i < kMaxCalcRegions; ++i) {
    REGIONREIN_RECORD& r = c.regions[i];
    r.corner_count = kMaxCalcRegionCorners;
    for (int32_t k = 0; k < kMaxCalcRegionCorners; ++k)
      r.corners[k] = static_cast<int16_t>((i % kCircles) * kMaxCalcRegionCorners + k + 1);
    r.layer_counts[0] = r.layer_counts[1] = 1;
    r.diameters[0] = r.diameters[1] = 20;
    r.spacings[0] = r.spacings[1] = 200;
    r.grades[0] = r.grades[1] = 2;
    r.angle = (i % 4) * 4500;
  }
  c.support_count = kMaxCalcSupports;
  for (int32_t i = 0; i < kMaxCalcSupports; ++i) {
    SIDEREIN_RECORD& s = c.supports[i];
    const int32_t n1 = kCircleNodes + 1 + i % (kRowNodes - 1);
    s = {2, static_cast<int16_t>(n1), static_cast<int16_t>(n1 + 1), 20, 200, 2, 1500, 1500, 0};
  }
  c.supports[kMaxCalcSupports - 1].node1 = static_cast<int16_t>(kMaxCalcNodes - 1);
  c.supports[kMaxCalcSupports - 1].node2 = static_cast<int16_t>(kMaxCalcNodes);
  c.column_bottom_count = kMaxCalcColumnBottoms;
  for (int32_t i = 0; i < kMaxCalcColumnBottoms; ++i) {
    COLUBOTREIN_RECORD& b = c.column_bottoms[i];
    b = {};
    b.column_flag = 1;
    b.centre_node = static_cast<int16_t>(4 * i + 1);
    for (int k = 0; k < 2; ++k) {
      b.left_lengths[k] = b.right_lengths[k] = 1200;
      b.upper_widths[k] = b.lower_widths[k] = 600;
      b.angles[k] = k * 9000;
      b.diameters[k] = 16;
      b.spacings[k] = 150;
      b.grades[k] = 2;
    }
  }
  c.band_count = kMaxCalcBands;
  for (int32_t i = 0; i < kMaxCalcBands; ++i) {
    int16_t* w = c.bands[i].words;
    for (int32_t p = 1; p <= 35; ++p) band_word(w, p) = 0;
    band_word(w, kBandNode1) = static_cast<int16_t>(40 * i + 1);
    band_word(w, kBandNode2) = static_cast<int16_t>(40 * i + 101);
    band_word(w, kBandUpperWidth) = band_word(w, kBandLowerWidth) = 1000;
    for (int32_t k = 0; k < 2; ++k) {
      band_word(w, kBandColumnDiameters + k) = 20;
      band_word(w, kBandColumnSpacings + k) = 100;
      band_word(w, kBandMiddleDiameters + k) = 18;
      band_word(w, kBandMiddleSpacings + k) = 200;
    }
  }
}

int32_t items() {
  return kMaxCalcRegions * kMaxCalcRegionCorners + kMaxCalcSupports + 2 * kMaxCalcColumnBottoms + kMaxCalcBands;
}

double one_line_per_item_floor(int32_t n) {
  return qmbench::best_seconds(5, [n] {
    for (int32_t k = 0; k < n; ++k) CFG_LINE(CCALCREIN.node_x[k % kMaxCalcNodes], 0.0f, 1.0f, 1.0f);
    qmp::headless_graphics().reset();
  });
}

void BM_DrawComputedBarPage(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(1.0);
  fill_computed_stores();
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    SHOW_CALCREINDATA();
    clock.stop();
    state.PauseTiming();
    qmp::headless_graphics().reset();
    state.ResumeTiming();
  }
  qmbench::beside_floor(state, clock, one_line_per_item_floor(items()));
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_DrawComputedBarPage)->Unit(benchmark::kMillisecond);

void BM_PickOneSupportOfAFullStore(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(1.0);
  fill_computed_stores();
  const SIDEREIN_RECORD& last = CCALCREIN.supports[kMaxCalcSupports - 1];
  const float x = (calc_node_x(last.node1) + calc_node_x(last.node2)) / 2.0f;
  const float y = calc_node_y(last.node1);
  std::vector<int16_t> list(kMaxCalcSupports, 0);
  qmbench::StepClock clock;
  int32_t count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().push({"point", {std::to_string(x), std::to_string(y)}, 1});
    qmp::ScriptQueue::instance().push({"end", {}, 2});
    state.ResumeTiming();
    clock.start();
    int32_t status = 0;
    SNAP_SIDESITE(8, count, list.data(), status);
    clock.stop();
  }
  if (count != 1 || list[0] != kMaxCalcSupports) state.SkipWithError("the last support was not picked");
  qmbench::beside_floor(state, clock, one_line_per_item_floor(kMaxCalcSupports));
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_PickOneSupportOfAFullStore)->Unit(benchmark::kMillisecond);

}  // namespace
