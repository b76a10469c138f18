// The component drawings the host calls, on the largest model the reader allows (a quarter, a half and
// the full size): every whole-plan drawing of the horizontal components, the raft regions and the
// node and segment labels, and the raft regions as solids in 3-D. Strip footings stand under every
// wall and each node and segment has its parameters and kind, so that every routine has its most to
// draw. Then the piles in 3-D (the room's 10240 at the full size, each pile's top found under the
// beams and regions) and the pile caps (1024 placements). Beside each step, the floor: one host line
// per grid segment.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bench/harness.h"
#include "base/cfg.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/base_elevations.h"
#include "components/component_drawings.h"
#include "components/djcs_map.h"
#include "components/pile_cap_drawings.h"
#include "components/pile_drawings.h"
#include "components/raft_drawing.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "fixtures/net_models.h"
#include "model/int_rec_stores.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_blocks.h"

namespace {

void load_largest_model(benchmark::State& state) {
  qmtest::ModelBuilder b = qmtest::largest_model(qmbench::fraction_of(state));
  qm::WqStripSection s;
  s.kind = 3;
  s.b = 1200;
  s.h = 400;
  s.bwall = 240;
  const int section = b.strip_section(s);
  for (const qm::WqWall& w : std::vector<qm::WqWall>(b.m.walls)) b.footing(w.first, w.second, section);
  if (!qmtest::load_model_blocks(b)) state.SkipWithError("the largest model does not load");
  for (int32_t n = 1; n <= qmp::CXY_HV_FDT.node_count; ++n) {
    float rec[9] = {1.5f, 0, 1.25f, 0, 0, 0, 0, 0.5f, 0.125f};
    qm::SETDJCS(n, rec);
  }
  for (int32_t s2 = 1; s2 <= std::min(qm::INT3RECNUM(), qm::kMaxGridSegments); ++s2) qm::CVTDRAW.tj_kinds[s2 - 1] = 1 + s2 % 7;
  qm::CCMPNTDRAWPARA.fbeam_names = qm::CCMPNTDRAWPARA.tj_names = 1;
  qm::CCMPNTDRAWPARA.label_scale = 100.0f;
  qm::CCMPNTDRAWPARA.label_size1 = 3.0f;
  qm::CCMPNTDRAWPARA.label_size2 = 2.0f;
}

double one_line_per_segment_floor() {
  return qmbench::best_seconds(5, [] {
    const auto& xy = qmp::CXY_HV_FDT.xy;
    for (int32_t s = 1; s <= qm::INT3RECNUM(); ++s) {
      qm::Int3Rec t{};
      qm::GETINT3REC(s, t);
      qm::CFG_LINE(xy[t[0] - 1][0], xy[t[0] - 1][1], xy[t[1] - 1][0], xy[t[1] - 1][1]);
    }
    qmp::headless_graphics().reset();
  });
}

// One whole-plan drawing; the figure is emptied between runs so that each run draws on a fresh one.
template <void (*kDraw)()>
void plan_drawing(benchmark::State& state) {
  qmbench::QuietHost host;
  load_largest_model(state);
  qm::CCMPNTDRAWPARA.state = qm::kDrawStatePlan;
  qmbench::StepClock clock;
  size_t drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    qmp::headless_graphics().reset();
    state.ResumeTiming();
    clock.start();
    kDraw();
    clock.stop();
    drawn = qmp::headless_graphics().current_figure().entities.size();
  }
  state.counters["entities"] = static_cast<double>(drawn);
  qmbench::beside_floor(state, clock, one_line_per_segment_floor());
  qmbench::size_of_run(state, qm::INT3RECNUM());
  qmtest::reset_module_and_host();
}

constexpr int32_t kAll = 0;
void draw_tj() { qm::DRW_TJ(kAll); }
void draw_wa() { qm::DRW_WA(kAll); }
void draw_fbeam() { qm::DRW_FBEAM(kAll); }
void draw_dl() { qm::DRW_DL(kAll); }
void draw_slabband() { qm::DRW_SLABBAND(kAll); }
void draw_ql() { qm::DRW_QL(kAll); }
void draw_fwa() { qm::DRW_FWA(kAll); }
void draw_raft() { qm::DRW_RAFT(kAll); }
void draw_cs() { qm::DRW_CS(2, kAll); }
void draw_tjkind() { qm::DRW_TJKIND(kAll); }

void BM_PlanStripFootings(benchmark::State& s) { plan_drawing<draw_tj>(s); }
void BM_PlanWalls(benchmark::State& s) { plan_drawing<draw_wa>(s); }
void BM_PlanFoundationBeams(benchmark::State& s) { plan_drawing<draw_fbeam>(s); }
void BM_PlanLBeams(benchmark::State& s) { plan_drawing<draw_dl>(s); }
void BM_PlanSlabBands(benchmark::State& s) { plan_drawing<draw_slabband>(s); }
void BM_PlanQBeams(benchmark::State& s) { plan_drawing<draw_ql>(s); }
void BM_PlanFwaWalls(benchmark::State& s) { plan_drawing<draw_fwa>(s); }
void BM_PlanRaftRegions(benchmark::State& s) { plan_drawing<draw_raft>(s); }
void BM_PlanFootingParameterLabels(benchmark::State& s) { plan_drawing<draw_cs>(s); }
void BM_PlanStripFootingKindLabels(benchmark::State& s) { plan_drawing<draw_tjkind>(s); }
BENCHMARK(BM_PlanStripFootings)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanWalls)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanFoundationBeams)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanLBeams)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanSlabBands)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanQBeams)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanFwaWalls)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanRaftRegions)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanFootingParameterLabels)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanStripFootingKindLabels)->Apply(qmbench::at_quarter_half_full);

void BM_RaftRegionsAsSolids(benchmark::State& state) {
  qmbench::QuietHost host;
  load_largest_model(state);
  qm::CCMPNTDRAWPARA.state = qm::kDrawState3D;
  qmbench::StepClock clock;
  size_t items = 0;
  int32_t figure = 1;
  for (auto _ : state) {
    state.PauseTiming();
    qmp::headless_graphics().reset();
    qm::CFG_3DFIGURE(figure);
    state.ResumeTiming();
    clock.start();
    qm::DRW_RAFT(kAll);
    clock.stop();
    qm::CFG_3DBEGIN();
    items = qmp::headless_graphics().model3d().size();
  }
  if (items == 0) state.SkipWithError("no solid was built");
  state.counters["items"] = static_cast<double>(items);
  qmbench::beside_floor(state, clock, one_line_per_segment_floor());
  qmbench::size_of_run(state, qm::CIRAFT.region_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_RaftRegionsAsSolids)->Apply(qmbench::at_quarter_half_full);

// Piles and caps over the largest model: at fraction f, 10240 f piles on a lattice over the model's
// extent (round and rectangular, every seventh under no type), two cap types (round of two sloped
// steps, four corners of two steps, four piles each) and 1024 f placements at the lattice nodes.
void add_piles_and_caps(double f) {
  auto& types = qmp::CTYPEPILE;
  types.count = 2;
  types.types[0] = {600, 0, 0, 0, 0, 0, 0, 0};
  types.types[1] = {400, 500, 0, 1, 0, 0, 0, 0};
  const int32_t nodes = qmp::CXY_HV_FDT.node_count;
  float x_max = 0, y_max = 0;
  for (int32_t n = 0; n < nodes; ++n) {
    x_max = std::max(x_max, qmp::CXY_HV_FDT.xy[n][0]);
    y_max = std::max(y_max, qmp::CXY_HV_FDT.xy[n][1]);
  }
  const int32_t piles = static_cast<int32_t>(qmp::kHostMaxPiles * f);
  const int32_t across = std::max(1, static_cast<int32_t>(std::sqrt(static_cast<double>(piles))));
  qmp::CPILE.count = piles;
  for (int32_t p = 0; p < piles; ++p) {
    const float x = x_max * static_cast<float>(p % across) / across, y = y_max * static_cast<float>(p / across) / across;
    qmp::CPILE.piles[p] = {p % 7 == 6 ? 0 : 1 + p % 2, x + 137.0f, y + 211.0f, 0.1f * (p % 5)};
    qmp::CPILE.values[p] = 12.0f;
  }
  auto& caps = qmp::CDAIS;
  caps.count = 2;
  qmp::DAIS_RECORD round{}, block{};
  round.outline_kind = 0;
  round.word2 = 11;
  round.step_count = 2;
  round.word4 = -2.5f;
  round.step_integers[0] = 600;
  round.step_integers[1] = 400;
  round.step_x[0][0] = 2400;
  round.step_x[0][1] = 1600;
  block = round;
  block.outline_kind = 4;
  block.word2 = 10;
  const float bx[] = {-1500, 1500, 1500, -1500}, by[] = {-1000, -1000, 1000, 1000};
  for (int k = 0; k < 4; ++k) {
    block.step_x[0][k] = bx[k];
    block.step_y[0][k] = by[k];
    block.step_x[1][k] = bx[k] * 0.6f;
    block.step_y[1][k] = by[k] * 0.6f;
  }
  for (qmp::DAIS_RECORD* c : {&round, &block}) {
    c->pile_count = 4;
    for (int k = 0; k < 4; ++k) c->piles[k] = {2 - (c == &round), bx[k] * 0.6f, by[k] * 0.6f, 0.0f};
  }
  caps.caps[0] = round;
  caps.caps[1] = block;
  const int32_t placements = static_cast<int32_t>(qmp::kHostMaxCapTypes * f);
  qmp::CIDAIS.count = placements;
  for (int32_t c = 0; c < placements; ++c) {
    const qmp::DAIS_PLACE_RECORD r{1 + c % 2, 1 + (c * 7) % nodes, 0.0f, 0.0f, 0.2f * (c % 3)};
    std::memcpy(qmp::CIDAIS.names[c], &r, sizeof r);
    qmp::CIDAIS.values[c] = 15.0f;
  }
}

template <void (*kDraw)(const int32_t&), int32_t kState>
void vertical_drawing(benchmark::State& state) {
  qmbench::QuietHost host;
  load_largest_model(state);
  add_piles_and_caps(qmbench::fraction_of(state));
  qm::CCMPNTDRAWPARA.state = kState;
  qm::CCMPNTDRAWPARA.pile_lengths = 1;
  qmbench::StepClock clock;
  size_t drawn = 0;
  int32_t figure = 1;
  for (auto _ : state) {
    state.PauseTiming();
    qmp::headless_graphics().reset();
    if (kState == qm::kDrawState3D) qm::CFG_3DFIGURE(figure);
    state.ResumeTiming();
    clock.start();
    kDraw(kAll);
    clock.stop();
    qm::CFG_3DBEGIN();
    drawn = kState == qm::kDrawState3D ? qmp::headless_graphics().model3d().size()
                                       : qmp::headless_graphics().current_figure().entities.size();
  }
  if (drawn == 0) state.SkipWithError("nothing was drawn");
  state.counters["items"] = static_cast<double>(drawn);
  qmbench::beside_floor(state, clock, one_line_per_segment_floor());
  qmbench::size_of_run(state, kDraw == qm::DRW_PILE ? qmp::CPILE.count : qmp::CIDAIS.count);
  qmtest::reset_module_and_host();
}

void BM_PilesAsSolids(benchmark::State& s) { vertical_drawing<qm::DRW_PILE, qm::kDrawState3D>(s); }
void BM_PileCapsAsSolids(benchmark::State& s) { vertical_drawing<qm::DRW_DAIS, qm::kDrawState3D>(s); }
void BM_PlanPileCaps(benchmark::State& s) { vertical_drawing<qm::DRW_DAIS, qm::kDrawStatePlan>(s); }
BENCHMARK(BM_PilesAsSolids)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PileCapsAsSolids)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_PlanPileCaps)->Apply(qmbench::at_quarter_half_full);

}  // namespace

// The base elevations over the largest model with the piles' caps above (1024 placements at the full
// size), an isolated footing at every tenth node and a column cap under every tenth column: every node
// is tested against every cap outline and raft region that reaches it.
void BM_BaseElevations(benchmark::State& state) {
  qmbench::QuietHost host;
  load_largest_model(state);
  add_piles_and_caps(qmbench::fraction_of(state));
  qm::CRAFTLOAD.cap_kinds[0].level = -1.8f;
  for (int32_t n = 10; n <= qmp::CXY_HV_FDT.node_count; n += 10) qm::CRAFTLOAD.cap_words[n - 1].kind = 1;
  qm::ADDINT4RECA(1200, 1200, 800, 400);
  for (int32_t c = 10; c <= qmp::CHVGJBZ.column_count; c += 10) {
    int32_t key = qmp::CHVGJBZ.columns[c - 1].node;
    qm::ADDINT4RECB(key, c, 0, 10000000.0f);
  }
  qmbench::StepClock clock;
  const int32_t compute = 1;
  for (auto _ : state) {
    clock.start();
    qm::CBELV(compute);
    clock.stop();
  }
  state.counters["columns"] = static_cast<double>(qmp::CHVGJBZ.column_count);
  state.counters["caps"] = static_cast<double>(qm::INT4RECNUM());
  qmbench::beside_floor(state, clock, one_line_per_segment_floor());
  qmbench::size_of_run(state, qmp::CXY_HV_FDT.node_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_BaseElevations)->Apply(qmbench::at_quarter_half_full);
