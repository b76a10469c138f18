// "QM_REIN_SIZE" on the largest slab the stores hold (3000 rows, 1000 groups of three rows): a window
// over the whole slab picks every end of the top layer the lists take (up to 2000), the dialog gives
// them one shape and the layer is drawn again, beside the floor of that one redraw of the layer; once
// with every group expanded (the rows' ends picked: at the full limit the first 2000 of them) and
// once with every group retracted (the groups' ends, each carried into the group's rows); at a
// quarter, a half and the full limit.
#include <benchmark/benchmark.h>

#include <string>

#include "bars/bar_drawing.h"
#include "bars/end_edit.h"
#include "bars/group_display.h"
#include "base/cfg.h"
#include "base/text_layers.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "platform/host/script_queue.h"

namespace {

constexpr int32_t kTopLayer = 1;
constexpr int16_t kLength1 = 300, kLength2 = 150;

// The floor: the top layer's two host layers cleared and the layer drawn once.
double one_redraw_floor() {
  return qmbench::best_seconds(3, [] { qm::redraw_bar_layer(kTopLayer); });
}

// The user's part: Tab to the window, one window round everything, the end of the picking, the
// dialog's shape, and the end of the next picking, which closes the command.
void answer_one_window_and_one_shape() {
  auto& q = qmp::ScriptQueue::instance();
  q.clear();
  q.push({"tab", {}, 1});
  q.push({"dialog", {"mode3"}, 2});
  q.push({"window", {"-10000000", "-10000000", "10000000", "10000000"}, 3});
  q.push({"end", {}, 4});
  q.push({"dialog", {"ok", "size1=" + std::to_string(kLength1), "size2=" + std::to_string(kLength2), "angle2=90"}, 5});
  q.push({"end", {}, 6});
}

// How many ends of the top layer carry the shape: the rows' (EXPANDED) or the groups' ends.
int32_t shaped_ends(bool expanded) {
  int32_t n = 0;
  const auto shaped = [](const int16_t* e) { return e[1] == kLength1 && e[2] == kLength2 ? 1 : 0; };
  if (expanded) {
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
      if (r.in_use == 1 && r.code % 10 == kTopLayer) n += shaped(r.start_end) + shaped(r.far_end);
    }
  } else {
    for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) {
      const qm::MOTHER_RECORD& m = qm::CMOTHERREIN.group(g);
      if (m.in_use == 1 && m.code % 10 == kTopLayer) n += shaped(m.start_end) + shaped(m.far_end);
    }
  }
  return n;
}

// The ends the window takes: both ends of every row of the layer in use (the fixture's first column
// of bays is out of use once the slab is drawn) or of every group, up to the room of the lists.
int32_t expected_ends(bool expanded) {
  int32_t n = 0;
  if (expanded) {
    for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
      const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
      n += r.in_use == 1 && r.code % 10 == kTopLayer ? 2 : 0;
    }
  } else {
    for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) {
      const qm::MOTHER_RECORD& m = qm::CMOTHERREIN.group(g);
      n += m.in_use == 1 && m.code % 10 == kTopLayer ? 2 : 0;
    }
  }
  return n < qm::kEndPickRoom ? n : qm::kEndPickRoom;
}

void shape_every_end_in_a_window(benchmark::State& state, bool expanded) {
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  qm::set_CLAYREIN_defaults();
  qm::ReadDimTextLayerInfo();  // the bar layers' colours, as start-up reads them from the host
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  // Every row and group shown by one bar, as a slab this size is worked on: the command erases each
  // picked item by drawing it in colour 0, which the stand-in answers with a search of the figure for
  // each line, so with every bar of every row drawn the figure would measure the stand-in's erasing.
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) qm::CREINSITE.bar(i).display_mode = 1;
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) qm::CMOTHERREIN.group(g).display_mode = 1;
  if (expanded) {
    // The fixture's groups come retracted: expanded, so that the rows are shown and picked.
    qm::CLAYREIN.expand_state = 1;
    qm::SHOW_QUILLMAR_REIN();
  }
  for (const int32_t layer : {1, 3, 2}) qm::DRAW_QUILLMAR_REIN(layer);
  qmbench::StepClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    answer_one_window_and_one_shape();
    state.ResumeTiming();
    clock.start();
    qm::MODIFY_QUILLMAR_REINSIZE(kTopLayer);
    clock.stop();
  }
  if (!qmp::ScriptQueue::instance().empty() || qmp::ScriptQueue::instance().failed())
    state.SkipWithError("the command did not take the answers as given");
  else if (shaped_ends(expanded) < expected_ends(expanded))
    state.SkipWithError(("not every end in the window took the shape: " + std::to_string(shaped_ends(expanded)) + " of " +
                         std::to_string(expected_ends(expanded)))
                            .c_str());
  state.counters["ends"] = expected_ends(expanded);
  qmbench::beside_floor(state, clock, one_redraw_floor());
  qmbench::size_of_run(state, qm::CREINSITE.count);
  qmtest::reset_module_and_host();
}

void BM_ShapeEveryRowEndInAWindow(benchmark::State& state) { shape_every_end_in_a_window(state, true); }
void BM_ShapeEveryGroupEndInAWindow(benchmark::State& state) { shape_every_end_in_a_window(state, false); }
BENCHMARK(BM_ShapeEveryRowEndInAWindow)->Apply(qmbench::at_quarter_half_full);
BENCHMARK(BM_ShapeEveryGroupEndInAWindow)->Apply(qmbench::at_quarter_half_full);

}  // namespace
