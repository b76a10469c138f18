// The band steps of the automatic layout on the largest slab net (5000 lines) with the band store
// full: 100 computed bands, ten columns of ten stacked 12000 apart, each across one column of the
// slab's blocks from outline to outline, with column strips 1000 to each side and a middle strip up
// to the next band, top and bottom. The neighbours
// (`SOLVE_CALC_BANDREIN_NEXTNO`), the merge (`MERGE_BAND_COLUMN_SPAN`) and the layout of every strip
// (`DRAW_CALC_BANDREIN`) from empty bar stores, beside the floor: one pass over the net's lines for
// each scan line the strips take, the crossing of each line with it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bars/auto_layout.h"
#include "base/cfg.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/calc_band_steps.h"
#include "net/calc_display.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"

namespace {

using namespace qm;

constexpr float kBay = 6000.0f;
constexpr int32_t kColumns = 10, kStacked = 10;
constexpr int16_t kHalfWidth = 1000, kSpacing = 200;

// The bands on the lattice's nodes: column c across the c-th block of the first row of blocks, from
// its west edge to its east edge, band r of it along y = 6000 + 12000 r.
void fill_band_store() {
  CalcReinBlock& c = CCALCREIN;
  c.top_cover = c.bottom_cover = 40;
  c.node_count = 0;
  c.band_count = 0;
  for (int32_t col = 0; col < kColumns; ++col) {
    const RAFTBLOCK_RECORD& b = CNETDATA.block(col + 1);
    const float west = *std::min_element(b.x, b.x + b.corner_count), east = *std::max_element(b.x, b.x + b.corner_count);
    for (int32_t r = 0; r < kStacked; ++r) {
      const float y = kBay + 2.0f * kBay * static_cast<float>(r);
      c.node_x[c.node_count] = west;
      c.node_y[c.node_count++] = y;
      c.node_x[c.node_count] = east;
      c.node_y[c.node_count++] = y;
      int16_t* w = c.bands[c.band_count++].words;
      for (int32_t p = 1; p <= 35; ++p) band_word(w, p) = 0;
      band_word(w, kBandNode1) = static_cast<int16_t>(c.node_count - 1);
      band_word(w, kBandNode2) = static_cast<int16_t>(c.node_count);
      band_word(w, kBandUpperWidth) = band_word(w, kBandLowerWidth) = kHalfWidth;
      for (int32_t f = 0; f < 2; ++f) {
        band_word(w, kBandColumnDiameters + f) = 20;
        band_word(w, kBandColumnSpacings + f) = kSpacing;
        band_word(w, kBandColumnGrades + f) = 2;
        band_word(w, kBandMiddleDiameters + f) = 14;
        band_word(w, kBandMiddleSpacings + f) = kSpacing;
        band_word(w, kBandMiddleGrades + f) = 2;
      }
    }
  }
}

// Scan lines of the strips: per band and face (2 x 1000) div 200 + 2 for the column strip, and for
// the nine bands of a column with a neighbour above, (12000 - 2000) div 200 + 2 for the middle strip.
int32_t scan_lines() {
  const int32_t column = 2 * kHalfWidth / kSpacing + 2;
  const int32_t middle = (2 * static_cast<int32_t>(kBay) - 2 * kHalfWidth) / kSpacing + 2;
  return 2 * (kColumns * kStacked * column + kColumns * (kStacked - 1) * middle);
}

double one_pass_per_scan_line_floor(int32_t lines) {
  return qmbench::best_seconds(3, [lines] {
    int32_t hits = 0;
    for (int32_t k = 0; k < lines; ++k) {
      const float y = 5000.0f + static_cast<float>(k % 100);
      for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
        const NETLINE_RECORD& r = CNETDATA.line(l);
        if (r.kind == kNetLineFree) continue;
        float x = 0, yy = 0;
        int32_t f1 = 0, f2 = 0;
        CFG_SEGINTERSECT(net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j), net_node_y(r.node_j), 0.0f, y,
                         12000.0f, y, 1.0f, x, yy, f1, f2);
        hits += f1 > 0 && f2 > 0 ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(hits);
  });
}

void BM_BandStepsOfTheAutomaticLayout(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(1.0);
  set_CLAYREIN_defaults();
  GET_NETLINE_LEFTRIGHT_ELEVATION();
  SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  std::fill(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), 35);
  CLAYREIN.concrete_grade = 30;
  CLAYREIN.drawing_scale = 100.0f;
  CLAYREIN.direction_sign = 1;
  // The bars of the slab gone, as the automatic layout frees them before it lays.
  for (int32_t i = 1; i <= CREINSITE.count; ++i) CREINSITE.bar(i).in_use = 0;
  for (int32_t g = 1; g <= CMOTHERREIN.count; ++g) CMOTHERREIN.group(g).in_use = 0;
  CREINSITE.count = 0;
  CMOTHERREIN.count = 0;
  fill_band_store();
  const auto bands = std::make_unique<CalcReinBlock>(CCALCREIN);
  const auto bars = std::make_unique<ReinSiteBlock>(CREINSITE);
  const auto groups = std::make_unique<MotherReinBlock>(CMOTHERREIN);
  qmbench::StepClock clock;
  int32_t laid = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CCALCREIN = *bands;
    CREINSITE = *bars;
    CMOTHERREIN = *groups;
    state.ResumeTiming();
    clock.start();
    SOLVE_CALC_BANDREIN_NEXTNO();
    MERGE_BAND_COLUMN_SPAN();
    const bool room = DRAW_CALC_BANDREIN();
    clock.stop();
    if (!room) state.SkipWithError("a store filled");
    laid = 0;
    for (int32_t g = 1; g <= CMOTHERREIN.count; ++g) laid += CMOTHERREIN.group(g).in_use != 0 ? 1 : 0;
  }
  // Every column strip of both faces, and the middle strips of the nine bands under a neighbour.
  if (laid != 2 * (kColumns * kStacked + kColumns * (kStacked - 1))) state.SkipWithError("not every strip was laid");
  state.counters["groups"] = laid;
  state.counters["rows"] = CREINSITE.count;
  qmbench::beside_floor(state, clock, one_pass_per_scan_line_floor(scan_lines()));
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_BandStepsOfTheAutomaticLayout)->Unit(benchmark::kMillisecond);

}  // namespace
