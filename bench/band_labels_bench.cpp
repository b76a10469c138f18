// Band labels on the largest slab the stores hold (5000 net lines, 3000 rows): the 50 labels the
// block holds, each of 100 lines running north, drawn from their records as the working drawing draws
// them, every label measured again; beside the floor of one pass over the rows for each label; at a
// quarter, a half and the full limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bars/band_labels.h"
#include "base/cfg.h"
#include "base/text_layers.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_nodes.h"
#include "platform/host/headless_graphics.h"

namespace {

// The lines running north (node i below node j, one x), in number order.
std::vector<int16_t> lines_running_north() {
  std::vector<int16_t> out;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
    const qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
    if (r.kind == 0 || r.arc_centre != 0) continue;
    const float xi = qm::net_node_x(r.node_i), yi = qm::net_node_y(r.node_i);
    const float xj = qm::net_node_x(r.node_j), yj = qm::net_node_y(r.node_j);
    if (std::fabs(xi - xj) < 0.5f && yj > yi) out.push_back(static_cast<int16_t>(l));
  }
  return out;
}

// 50 labels of 100 lines each, taken in turn from the lines running north.
void store_fifty_labels() {
  const std::vector<int16_t> north = lines_running_north();
  qm::CBANDLABEL.count = qm::kMaxBandLabels;
  for (int32_t s = 0; s < qm::kMaxBandLabels; ++s) {
    qm::BANDLABEL_RECORD& r = qm::CBANDLABEL.labels[s];
    r = qm::BANDLABEL_RECORD{};
    r.in_use = 1;
    r.line_count = static_cast<int8_t>(qm::kMaxBandLabelLines);
    for (int32_t k = 0; k < qm::kMaxBandLabelLines; ++k)
      r.lines[k] = north.empty() ? 0 : north[static_cast<size_t>((s * 7 + k) % static_cast<int32_t>(north.size()))];
    r.x = 0.0f;
    r.y = -5000.0f - 1000.0f * static_cast<float>(s);
  }
}

// The floor: for each label, one pass over the rows, the values of each that the measurement tests.
double row_pass_per_label_floor() {
  return qmbench::best_seconds(3, [] {
    int64_t sum = 0;
    for (int32_t s = 0; s < qm::kMaxBandLabels; ++s)
      for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
        const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
        sum += r.in_use + r.placement + r.code + r.band_byte + r.angle;
      }
    benchmark::DoNotOptimize(sum);
  });
}

size_t label_dimensions() {
  size_t n = 0;
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
    n += e.pen.layer == qm::kBandLabelLayer && e.kind == qmp::EntityKind::Dimension ? 1 : 0;
  return n;
}

void BM_DrawFiftyStoredBandLabels(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::ReadDimTextLayerInfo();
  store_fifty_labels();
  qm::CFG_STOREMODE(1);
  qmbench::StepClock clock;
  size_t dimensions = 0;
  for (auto _ : state) {
    qm::CFG_CLEARLAYER(qm::kBandLabelLayer);
    clock.start();
    for (int32_t s = 1; s <= qm::kMaxBandLabels; ++s) qm::DRAW_SINGLESLABBAND_SIZE(s);
    clock.stop();
    dimensions = label_dimensions();
  }
  if (dimensions == 0) state.SkipWithError("no label was drawn");
  state.counters["dimensions"] = static_cast<double>(dimensions);
  qmbench::beside_floor(state, clock, row_pass_per_label_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_DrawFiftyStoredBandLabels)->Apply(qmbench::at_quarter_half_full);

}  // namespace
