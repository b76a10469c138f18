// Saving the working drawing on the largest slab the stores hold (3000 rows, 1000 groups, none of
// them labelled, every mark its own): the unlabelled-bar report, which judges every candidate by its mark,
// beside the floor of one pass over the rows; and the whole save ("QM_WORKSAVE": the report, the dialog,
// title and frame, the redraw with its schedule, the copy and the plan drawn again); at a quarter, a
// half and the full limit.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "base/cfg.h"
#include "base/text_layers.h"
#include "bench/harness.h"
#include "bench/working_drawing_slab.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/plan_figure.h"
#include "drawings/unlabelled_bars.h"
#include "drawings/working_commands.h"
#include "drawings/working_drawing.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "platform/host/script_queue.h"
#include "platform/recio/recio.h"

namespace {

using qmbench::answer;

void put_name(qm::NameField& field, const std::string& name) {
  std::memset(field.text, ' ', sizeof field.text);
  std::memcpy(field.text, name.data(), name.size());
  field.text[name.size()] = '\0';
  field.length = static_cast<int32_t>(name.size());
}

// The slab at FRACTION, every row a bar of its own and every group collapsed, none labelled, each
// with a mark of its own: the most the report can list and compare.
void load_unlabelled_slab(double fraction) {
  qmtest::load_largest_slab(fraction);
  qm::set_CLAYREIN_defaults();
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    r.shown = r.drawn = 1;
    r.second_site_flag = 1;
    r.size_label_switch = r.content_label_style = 0;
    r.drawing_number = r.mark = static_cast<float>(i);
  }
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) {
    qm::MOTHER_RECORD& m = qm::CMOTHERREIN.group(g);
    m.expanded = 0;
    m.drawn = 1;
    m.size_label_switch = m.content_label_style = 0;
    m.mark = static_cast<float>(qm::kMaxBars + g);
  }
}

// The floor: one pass over the rows reading what the report reads.
double one_pass_over_rows() {
  return qmbench::best_seconds(5, [] {
    float sum = 0.0f;
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
      sum += r.drawing_number * static_cast<float>(r.size_label_switch + r.content_label_style);
    }
    benchmark::DoNotOptimize(sum);
  });
}

void BM_UnlabelledBarReport(benchmark::State& state) {
  const qmbench::BenchFolder folder("unlabelled-bars");
  qmbench::QuietHost host;
  load_unlabelled_slab(qmbench::fraction_of(state));
  const double floor_seconds = one_pass_over_rows();
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    qm::CHECK_SIDEREIN_LABLESIZE();
    clock.stop();
  }
  const qm::UnlabelledMarks marks = qm::unlabelled_marks();
  if (marks.contents.size() != static_cast<size_t>(qm::CREINSITE.count + qm::CMOTHERREIN.count))
    state.SkipWithError("a row or a group was not listed");
  state.counters["listed"] = static_cast<double>(marks.contents.size());
  qmbench::beside_floor(state, clock, floor_seconds);
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_UnlabelledBarReport)->Apply(qmbench::at_quarter_half_full);

// The slab on the working-drawing page: its drawing opened as a copy of the host's figure, drawn,
// with a schedule at its place.
void open_working_drawing(double fraction) {
  load_unlabelled_slab(fraction);
  qm::ReadDimTextLayerInfo();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  put_name(qm::CFILENAMES.project, "BENCH");
  put_name(qm::CFILENAMES.slab_drawing, "BENCH-RAFT1.T");
  put_name(qm::CFILENAMES.host_figure, "HOSTPLAN.T");
  qm::CFILENAMES.sheet_index = 0;
  qm::CFILENAMES.sheet_b = 594.0f;
  qm::CFILENAMES.sheet_l = 841.0f;
  qm::CFG_RESETXFORM();
  qm::CFG_SAVEFIG();
  qm::REGET_PLANFIGURE(qm::CFILENAMES.slab_drawing.text, qm::CFILENAMES.slab_drawing.length);
  qm::CFG_STOREMODE(1);
  qm::CWORKDRAW.schedule_flag = 0;
  const int32_t whole = 1;
  qm::DRAW_QUILLMAR_WORKINGREINSITE(whole);
}

void BM_SaveTheWorkingDrawing(benchmark::State& state) {
  const qmbench::BenchFolder folder("working-save");
  qmbench::QuietHost host;
  const double fraction = qmbench::fraction_of(state);
  qmbench::StepClock clock;
  int run = 0;
  bool saved = true;
  for (auto _ : state) {
    state.PauseTiming();
    host.reset();
    open_working_drawing(fraction);
    const std::string name = "PLAN" + std::to_string(++run);
    answer("dialog", {"ok", "name=" + name, "frame=1"});
    answer("point", {"0", "0"});
    answer("msgbox", {"ok"});
    state.ResumeTiming();
    clock.start();
    const int32_t save = 23;
    qm::WORKING_CONTENT(save);
    clock.stop();
    saved = saved && qmp::recio::exists(name + ".T");
  }
  if (!saved) state.SkipWithError("a drawing was not saved");
  state.counters["entities"] = static_cast<double>(qmbench::figure_entities());
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmp::ScriptQueue::instance().clear();
  qmtest::reset_module_and_host();
}
// Each run draws the working drawing afresh outside the clock, so a few runs are enough.
BENCHMARK(BM_SaveTheWorkingDrawing)
    ->ArgName("quarters")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
