// The component drawings the host calls, on the largest model the reader allows (a quarter, a half and
// the full size): every whole-plan drawing of the horizontal components, the raft regions and the
// node and segment labels, and the raft regions as solids in 3-D. Strip footings stand under every
// wall and each node and segment has its parameters and kind, so that every routine has its most to
// draw. Beside each step, the floor: one host line per grid segment.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench/harness.h"
#include "base/cfg.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/component_drawings.h"
#include "components/djcs_map.h"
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

}  // namespace
