// "QM_REIN_MODI" on the largest slab the stores hold (5000 net lines with beam lines, 3000 rows,
// 1000 groups): one retracted group picked by its bar, its sheet confirmed with a spacing of 150,
// the group laid again and its layer drawn afresh, beside the floor of laying that group once
// (`SAVE_MOTHERDATA`, `SOLVE_SPANREIN_INFORMATION`), and, as the counter `draw_ms`, the drawing of the
// group's layer alone. The plan holds all three layers drawn, as the bar pages show them; the
// stores are put back before every run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bars/bar_drawing.h"
#include "bars/bar_groups.h"
#include "bars/bar_store.h"
#include "bars/modify_bars.h"
#include "bars/through_division.h"
#include "base/text_layers.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "platform/host/script_queue.h"

namespace {

constexpr int32_t kGroup = 500;

using qmbench::answer;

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

// The layout state of the group as the modify command loads it, for the floor.
void layout_of_group(int32_t g) {
  const qm::MOTHER_RECORD& m = qm::CMOTHERREIN.group(g);
  qm::LayReinBlock& s = qm::CLAYREIN;
  s.grade = m.grade;
  s.diameter = m.diameter;
  s.spacing = 150;
  s.bar_count = m.bar_count;
  s.angle = static_cast<float>(m.angle * 0.01);
  s.offset = m.offset;
  s.ref_node = m.ref_node;
  s.current_code = m.code;
  s.start_count = m.start_count;
  std::copy(m.start_lines, m.start_lines + m.start_count, s.start_lines);
  s.end_count = m.end_count;
  std::copy(m.end_lines, m.end_lines + m.end_count, s.end_lines);
  s.new_rows_shown = 0;
}

void BM_ModifyOneGroupOnTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(1.0);
  qm::set_CLAYREIN_defaults();
  qm::ReadDimTextLayerInfo();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qm::SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  qm::CREINPARA.cover = 40;
  // Every row drawn once, so that its site points follow the net; the group's bar is its first
  // row's, where the engineer sees and picks it.
  for (const int32_t l : {1, 2, 3}) qm::DRAW_QUILLMAR_REIN(l);
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    if (r.group == kGroup) {
      std::copy(std::begin(r.site_points), std::end(r.site_points), qm::CMOTHERREIN.group(kGroup).site_points);
      break;
    }
  }
  const auto kept = std::make_unique<Stores>();
  kept->keep();
  const qm::MOTHER_RECORD& m = qm::CMOTHERREIN.group(kGroup);
  const int32_t layer = m.code % 10, code = m.code;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  qm::GET_MOTHERREINSITE(code, 1, 1, kGroup, x1, y1, x2, y2);
  const std::string px = std::to_string(std::lround(0.5 * (x1 + x2))), py = std::to_string(std::lround(0.5 * (y1 + y2)));

  qmbench::StepClock clock;
  const int32_t refused = qm::bar_slots_refused();
  bool laid = true;
  for (auto _ : state) {
    kept->put_back();
    answer("point", {px, py});
    answer("dialog", {"ok", "spec=B16-150"});
    answer("esc");
    int32_t place = 0;
    clock.start();
    qm::MODIFY_QUILLMAR_REIN(layer, place);
    clock.stop();
    laid = laid && qm::CMOTHERREIN.group(kGroup).in_use == 1 && qm::CMOTHERREIN.group(kGroup).spacing == 150;
  }
  if (!laid || qm::bar_slots_refused() != refused || qmp::ScriptQueue::instance().failed())
    state.SkipWithError("the group was not laid again");

  qmbench::StepClock floor;
  for (int k = 0; k < 5; ++k) {
    kept->put_back();
    qm::CMOTHERREIN.group(kGroup).in_use = 0;
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i)
      if (qm::CREINSITE.bar(i).group == kGroup) qm::CREINSITE.bar(i).in_use = 0;
    layout_of_group(kGroup);
    floor.start();
    qm::SAVE_MOTHERDATA(0, 0);
    qm::SOLVE_SPANREIN_INFORMATION(code, 1, 0);
    floor.stop();
  }
  // What the layer's drawing alone costs: cleared and drawn afresh, as the command ends.
  kept->put_back();
  const double draw_seconds = qmbench::best_seconds(3, [layer] {
    qm::clear_bar_layers(layer);
    qm::DRAW_QUILLMAR_REIN(layer);
  });
  state.counters["draw_ms"] = 1e3 * draw_seconds;
  qmbench::beside_floor(state, clock, floor.best_seconds());
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_ModifyOneGroupOnTheLargestSlab)->Unit(benchmark::kMillisecond);

}  // namespace
