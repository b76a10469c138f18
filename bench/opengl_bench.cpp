// The 3-D view on the largest slab the stores hold: "OPEN_OPENGL" with the beams shown (every net
// line with its levels computed, the beam lines as solids), and the model it leaves exported as the
// host's OBJ mesh and as a picture, each beside the floor of one pass over the net, at a quarter, a
// half and the full limit.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "drawings/opengl_view.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/model3d_export.h"
#include "platform/host/script_queue.h"
#include "platform/render/figure_render.h"

namespace {

// The largest slab with its levels, as it stands after start-up, and the net's display settings.
void largest_slab_with_levels(benchmark::State& state) {
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
}

// The engineer's answer to the option dialog: show the beams.
void answer_show_beams() { qmp::ScriptQueue::instance().push({"dialog", {"ok", "choice=1"}, 1}); }

void BM_ThreeDViewOfTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  largest_slab_with_levels(state);
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    answer_show_beams();
    state.ResumeTiming();
    clock.start();
    qm::LOOK_OPENGL();
    clock.stop();
  }
  const auto& g = qmp::headless_graphics();
  if (!g.view3d_open() || g.model3d().empty()) state.SkipWithError("the view did not open on a model");
  int solids = 0;
  for (const auto& e : g.model3d()) solids += e.kind == qmp::EntityKind::Face3D;
  if (solids == 0) state.SkipWithError("no beam was shown");
  state.counters["items"] = static_cast<double>(g.model3d().size());
  state.counters["solids"] = solids;
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_ThreeDViewOfTheLargestSlab)->Apply(qmbench::at_quarter_half_full);

// The model of the view written as the host's export-3d verb writes it.
template <bool kPicture>
void export_model(benchmark::State& state) {
  qmbench::BenchFolder folder(kPicture ? "export_3d_png" : "export_3d_obj");
  qmbench::QuietHost host;
  largest_slab_with_levels(state);
  answer_show_beams();
  qm::LOOK_OPENGL();
  const auto& g = qmp::headless_graphics();
  if (!g.model3d_built()) {
    state.SkipWithError("no model was built");
    return;
  }
  std::string error;
  bool ok = true;
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    ok = kPicture ? qmp::render_figure(qmp::model_seen_from_south_east(g.model3d()), nullptr, {}, "view.png", error)
                  : qmp::write_obj(g.model3d(), g.model3d_layers(), "view.obj", error);
    clock.stop();
  }
  if (!ok) state.SkipWithError(error.c_str());
  state.counters["items"] = static_cast<double>(g.model3d().size());
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
  qmtest::reset_module_and_host();
}

void BM_ExportThreeDModelAsMesh(benchmark::State& state) { export_model<false>(state); }
void BM_ExportThreeDModelAsPicture(benchmark::State& state) { export_model<true>(state); }
BENCHMARK(BM_ExportThreeDModelAsMesh)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_ExportThreeDModelAsPicture)->Apply(qmbench::at_quarter_half_full);

}  // namespace
