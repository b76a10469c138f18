// The 3-D view on the largest slab the stores hold: "OPEN_OPENGL" on the working drawing with the
// beams shown (every net line with its levels computed, the beam lines as solids) and every bar of
// every row drawn (each row shows all its bars), and the model it leaves exported as the host's OBJ
// mesh and as a picture; the time of each and the memory it takes at its height, beside the floor of
// one pass over the bar store, at a quarter, a half and the full limit.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "drawings/opengl_view.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "net/netline_geometry.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/model3d_export.h"
#include "platform/host/script_queue.h"
#include "platform/render/figure_render.h"

namespace {

// The largest slab with its levels, as it stands after start-up, and the net's display settings; on
// the working drawing, where every bar layer is shown. Its rows show all their bars.
void largest_slab_with_levels(benchmark::State& state) {
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qm::CNETDATA.current_page = qm::kPageWorkingDrawing;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) qm::CREINSITE.bar(i).display_mode = 2;
}

// The engineer's answer to the option dialog: show the beams.
void answer_show_beams() { qmp::ScriptQueue::instance().push({"dialog", {"ok", "choice=1"}, 1}); }

// The floor: one pass over the bar store, each row copied into the working record with the geometry
// of its two bounding lines, as the view takes every row.
double bar_store_floor() {
  return qmbench::best_seconds(5, [] {
    float x1, y1, x2, y2, r, xc = 0, yc = 0, a1, a2, sum = 0;
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      qm::CREINSITE.working = qm::CREINSITE.bar(i);
      qm::GET_NETLINE_REALCOOR(qm::CREINSITE.working.first_line, x1, y1, x2, y2, r, xc, yc, a1, a2);
      sum += x1;
      qm::GET_NETLINE_REALCOOR(qm::CREINSITE.working.second_line, x1, y1, x2, y2, r, xc, yc, a1, a2);
      sum += y2;
    }
    benchmark::DoNotOptimize(sum);
  });
}

// What the model holds: its items, the solids among them and those on the bar layers.
void count_model(benchmark::State& state) {
  const auto& g = qmp::headless_graphics();
  int solids = 0, bar_solids = 0;
  for (const auto& e : g.model3d()) {
    if (e.kind != qmp::EntityKind::Face3D) continue;
    ++solids;
    bar_solids += e.number == 1;
  }
  state.counters["items"] = static_cast<double>(g.model3d().size());
  state.counters["solids"] = solids;
  state.counters["bar_solids"] = bar_solids;
  if (solids == bar_solids) state.SkipWithError("no beam was shown");
  if (bar_solids == 0) state.SkipWithError("no bar was shown");
}

void BM_ThreeDViewOfTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  largest_slab_with_levels(state);
  // The memory of the first model built, before the timed runs reuse what it freed.
  qmbench::PeakMemory peak;
  const auto heap_before = mallinfo2().uordblks;
  answer_show_beams();
  peak.start();
  qm::LOOK_OPENGL();
  peak.stop();
  const auto heap_after = mallinfo2().uordblks;
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    answer_show_beams();
    state.ResumeTiming();
    clock.start();
    qm::LOOK_OPENGL();
    clock.stop();
  }
  if (!qmp::headless_graphics().view3d_open() || qmp::headless_graphics().model3d().empty()) {
    state.SkipWithError("the view did not open on a model");
  }
  count_model(state);
  state.counters["peak_MB"] = peak.megabytes();
  state.counters["model_MB"] = heap_after > heap_before ? static_cast<double>(heap_after - heap_before) / 1048576.0 : 0.0;
  qmbench::beside_floor(state, clock, bar_store_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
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
  auto write = [&] {
    return kPicture ? qmp::render_figure(qmp::model_seen_from_south_east(g.model3d()), nullptr, {}, "view.png", error)
                    : qmp::write_obj(g.model3d(), g.model3d_layers(), "view.obj", error);
  };
  qmbench::PeakMemory peak;
  peak.start();
  bool ok = write();
  peak.stop();
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    ok = write() && ok;
    clock.stop();
  }
  if (!ok) state.SkipWithError(error.c_str());
  count_model(state);
  state.counters["peak_MB"] = peak.megabytes();
  qmbench::beside_floor(state, clock, bar_store_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}

void BM_ExportThreeDModelAsMesh(benchmark::State& state) { export_model<false>(state); }
void BM_ExportThreeDModelAsPicture(benchmark::State& state) { export_model<true>(state); }
BENCHMARK(BM_ExportThreeDModelAsMesh)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_ExportThreeDModelAsPicture)->Apply(qmbench::at_quarter_half_full);

}  // namespace
