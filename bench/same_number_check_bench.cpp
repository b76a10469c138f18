// The same-number check on the largest slab the stores hold (3000 bars, 1000 groups): a mark carried
// by two thirds of the bars (2000 at the full limit, the pick lists' room) highlighted and formed into
// "Inquire.TAB" and the viewer, beside the floor of one pass over the bars; at a quarter, a half and
// the full limit.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/inquiry_schedule.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"

namespace {

constexpr float kCheckedMark = 5.0f;

// The floor: one pass over the bars, the fields the check compares read.
double bar_pass_floor() {
  return qmbench::best_seconds(5, [] {
    int64_t found = 0;
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
      found += r.in_use == 1 && r.shown != 0 && r.drawn != 0 && r.drawing_number == kCheckedMark ? r.code + r.angle : 0;
    }
    benchmark::DoNotOptimize(found);
  });
}

void BM_SameNumberCheckIntoTheViewer(benchmark::State& state) {
  qmbench::QuietHost host;
  qmbench::BenchFolder folder("qm-same-number-check");
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::CLAYREIN.check_table_mode = 1;
  qm::CREINPARA.marks_by_user = 1;  // as the check command forces it: the rows keep the marks
  // Two bars in three carry the mark, each drawn as a bar of its own.
  int32_t carriers = 0;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    r.shown = r.drawn = 1;
    r.group = 0;
    r.drawing_number = i % 3 != 0 ? kCheckedMark : 1.0f;
    carriers += i % 3 != 0 && r.in_use == 1;
  }
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) qm::CMOTHERREIN.group(g).mark = 2.0f;
  qmbench::StepClock clock;
  for (auto _ : state) {
    float mark = kCheckedMark;
    clock.start();
    qm::SHOW_INQUIRE_WORKING_REINCODE(mark, qm::CEDITSTACK.picked_first, qm::CEDITSTACK.picked_second);
    clock.stop();
  }
  if (qm::CLAYREIN.picked_bar_count != std::min(carriers, 2000)) state.SkipWithError("not every carrier was found");
  state.counters["found"] = qm::CLAYREIN.picked_bar_count;
  qmbench::beside_floor(state, clock, bar_pass_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qm::CLOSE_REINTABLE_WND();
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_SameNumberCheckIntoTheViewer)->Apply(qmbench::at_quarter_half_full);

}  // namespace
