// Chair and tie-bar areas on the largest slab the stores hold (6000 nodes, 5000 net lines, beams on
// the lines inside the blocks): "QM_MADENG_SETAREA" with one window round the whole slab (every node
// searched for the corners, every line for the beam strips) and the sheet confirmed; and
// "QM_MADENG_MODIAREA" dragging a corner of that area onto its own node, which finds the corners and
// the net area again; beside the floor of one pass over the net lines; at a quarter, a half and the
// full limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bars/chair_areas.h"
#include "base/cfg.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_nodes.h"

namespace {

// A window 100 mm beyond the nodes on every side (a node farther than 1000 m from a picked corner is
// never taken).
std::vector<std::string> whole_slab() {
  float lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
  for (int32_t n = 1; n <= qm::CNETDATA.node_count; ++n) {
    const float x = qm::net_node_x(n), y = qm::net_node_y(n);
    lo_x = n == 1 ? x : std::min(lo_x, x);
    lo_y = n == 1 ? y : std::min(lo_y, y);
    hi_x = n == 1 ? x : std::max(hi_x, x);
    hi_y = n == 1 ? y : std::max(hi_y, y);
  }
  return {std::to_string(lo_x - 100), std::to_string(lo_y - 100), std::to_string(hi_x + 100),
          std::to_string(hi_y + 100)};
}

int32_t beam_lines() {
  int32_t n = 0;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
    const qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
    n += r.kind != qm::kNetLineFree && r.origin >= qm::kOriginFoundationBeam ? 1 : 0;
  }
  return n;
}

void set_up(benchmark::State& state) {
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::CFG_STOREMODE(1);
  if (beam_lines() == 0) state.SkipWithError("the slab has no beam lines");
}

void BM_AddAreaOverTheWholeSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  set_up(state);
  const std::vector<std::string> window = whole_slab();
  qmbench::StepClock clock;
  for (auto _ : state) {
    qm::CMADENG.count = 0;
    qm::CFG_CLEARLAYER(qm::CLAYREIN.highlight_layer);
    qmbench::answer("window", window);
    qmbench::answer("dialog", {"ok"});
    qmbench::answer("esc");
    clock.start();
    qm::SET_MADENG_REIN();
    clock.stop();
  }
  const qm::MADENG_AREA& a = qm::CMADENG.area(1);
  if (a.in_use != 1 || a.corner_count < 3) state.SkipWithError("no area was stored");
  state.counters["corners"] = a.corner_count;
  state.counters["net_m2"] = a.net_area;
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_AddAreaOverTheWholeSlab)->Apply(qmbench::at_quarter_half_full);

void BM_ReshapeAreaOverTheWholeSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  set_up(state);
  const std::vector<std::string> window = whole_slab();
  qmbench::answer("window", window);
  qmbench::answer("dialog", {"ok"});
  qmbench::answer("esc");
  qm::SET_MADENG_REIN();
  const qm::MADENG_AREA& a = qm::CMADENG.area(1);
  if (a.in_use != 1 || a.corner_count < 3) {
    state.SkipWithError("no area was stored");
    return;
  }
  const std::string cx = std::to_string(0.5f * (a.x[0] + a.x[2])), cy = std::to_string(0.5f * (a.y[0] + a.y[2]));
  const std::string x0 = std::to_string(a.x[0]), y0 = std::to_string(a.y[0]);
  qmbench::StepClock clock;
  for (auto _ : state) {
    qmbench::answer("point", {cx, cy});
    qmbench::answer("point", {x0, y0});
    qmbench::answer("point", {x0, y0});
    qmbench::answer("esc");
    clock.start();
    qm::MODI_MADENG_REINAREA();
    clock.stop();
  }
  if (a.in_use != 1) state.SkipWithError("the reshape freed the area");
  state.counters["corners"] = a.corner_count;
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_ReshapeAreaOverTheWholeSlab)->Apply(qmbench::at_quarter_half_full);

}  // namespace
