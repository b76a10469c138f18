// Band bars on the largest slab the stores hold (5000 net lines, 2900 rows already laid in 967
// groups): one band five bays wide between the lattice's first two columns laid by
// `SOLVE_YESSPANSLABBAND_REIN` with column strips of 100 bars and a middle strip of 99 (each strip
// laid, taken back and laid again), beside the floor of laying one through group of 300 bars over the
// same band with `SOLVE_SPANREIN_INFORMATION`. The stores are put back before every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "bars/band_command.h"
#include "bars/bar_groups.h"
#include "bars/through_division.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"

namespace {

constexpr int32_t kRowsLaid = 2900;
constexpr float kBay = 6000.0f;
constexpr int kBandBays = 5;

// The lines of the column x = X from y = 0 to the band's far side, in the order a pick would give.
void pick_column(float x, int16_t* lines, int32_t& count) {
  count = 0;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
    const qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
    if (r.kind == qm::kNetLineFree) continue;
    const float xi = qm::net_node_x(r.node_i), xj = qm::net_node_x(r.node_j);
    const float yi = qm::net_node_y(r.node_i), yj = qm::net_node_y(r.node_j);
    if (xi != x || xj != x || std::max(yi, yj) > kBandBays * kBay) continue;
    lines[count++] = static_cast<int16_t>(l);
  }
}

// The slab with 2900 rows: the rows past them freed, the group count cut to the last group in use.
void slab_with_rows_laid() {
  qmtest::load_largest_slab(1.0);
  int32_t last_group = 0;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    if (i > kRowsLaid) r.in_use = 0;
    else last_group = std::max(last_group, int32_t{r.group});
  }
  qm::CMOTHERREIN.count = last_group;
  qm::set_CLAYREIN_defaults();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qm::SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  qm::CREINPARA.cover = 40;
  std::fill(std::begin(qm::CREINPARA.anchorage), std::end(qm::CREINPARA.anchorage), 35);
  qm::LayReinBlock& s = qm::CLAYREIN;
  s.concrete_grade = 30;
  s.drawing_scale = 100.0f;
  pick_column(0.0f, s.start_lines, s.start_count);
  pick_column(kBay, s.end_lines, s.end_count);
  s.ref_node = 1;  // (0, 0), the lattice's first node
  s.angle = 0.0f;
  s.direction_sign = 1;
  s.current_code = 2;
  s.diameter = 16;
  s.grade = 2;
}

// The layout state of one group laid across the band: the first bar 100 from the reference row.
void state_for(int32_t count, int32_t spacing) {
  qm::LayReinBlock& s = qm::CLAYREIN;
  s.offset = 100;
  s.spacing = spacing;
  s.bar_count = count;
  s.new_rows_shown = 0;
}

int32_t bars_in_group(int32_t group) {
  int32_t n = 0;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    if (r.in_use == 1 && r.group == group) n += r.bar_count;
  }
  return n;
}

struct Stores {
  qm::ReinSiteBlock bars;
  qm::MotherReinBlock groups;
  qm::LayReinBlock layout;
  void keep() {
    bars = qm::CREINSITE;
    groups = qm::CMOTHERREIN;
    layout = qm::CLAYREIN;
  }
  void put_back() const {
    qm::CREINSITE = bars;
    qm::CMOTHERREIN = groups;
    qm::CLAYREIN = layout;
  }
};

void BM_LayOneBandOnTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  slab_with_rows_laid();
  const auto kept = std::make_unique<Stores>();
  kept->keep();
  const int32_t code = 2, place = 1, userend = 0, tail = 100;
  qmbench::StepClock clock;
  int32_t band_bars = 0;
  for (auto _ : state) {
    kept->put_back();
    // Column strips of ceil-width(10000 - 100, 100) = 9900: 100 bars each; the middle strip's space
    // 30000 - 10000 - 9900 - 100 - 200 = 9800: 99 bars.
    state_for(10000, 100);
    qm::CLAYREIN.band_spacing = 100;
    qm::CLAYREIN.band_diameter = 14;
    qm::CLAYREIN.band_grade = 2;
    qm::CLAYREIN.band_flag = 1;
    int32_t dist = 100, spacing = 100, spacing2 = 100;
    clock.start();
    qm::SAVE_MOTHERDATA(1, userend);
    qm::SOLVE_YESSPANSLABBAND_REIN(code, place, userend, dist, spacing, tail, spacing2);
    clock.stop();
    band_bars = bars_in_group(qm::CMOTHERREIN.count);
  }
  if (band_bars != 299) state.SkipWithError("the band is not 100 + 99 + 100 bars");

  // The floor: one through group of 300 bars over the same band.
  qmbench::StepClock floor;
  int32_t through_bars = 0;
  for (int k = 0; k < 5; ++k) {
    kept->put_back();
    state_for(300, 100);
    floor.start();
    qm::SAVE_MOTHERDATA(1, userend);
    qm::SOLVE_SPANREIN_INFORMATION(code, place, userend);
    floor.stop();
    through_bars = bars_in_group(qm::CMOTHERREIN.count);
  }
  if (through_bars != 300) state.SkipWithError("the through group is not 300 bars");
  state.counters["band_bars"] = band_bars;
  qmbench::beside_floor(state, clock, floor.best_seconds());
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_LayOneBandOnTheLargestSlab)->Unit(benchmark::kMillisecond);

}  // namespace
