// Sections on the largest net the stores hold (the regular grid of 49 by 49 bays, 4900 beam lines,
// with its levels computed; a quarter and a half of it for the growth): a cut corner to corner,
// crossing 98 lines (a straight cut meets each row and column of the grid once, and where it passes
// a node the two lines there give one crossing), its crossing list, its in-place figure and the ghost
// of it dragged; and the redraw of 100 stored
// sections, each of whose crossings is searched again over the whole net. Beside the floor of one
// pass over the net.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/cfg.h"
#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/section_bars.h"
#include "drawings/section_command.h"
#include "drawings/section_crossings.h"
#include "drawings/section_dimensions.h"
#include "drawings/section_figure.h"
#include "drawings/section_pieces.h"
#include "fixtures/net_models.h"
#include "blocks/model_blocks.h"
#include "fixtures/module_reset.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/headless_graphics.h"

namespace {

struct Box {
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
};

// The grid at its fraction of the lines, with its levels, and the extent of its net. A straight cut
// crosses at most one line of each row and column, so the grid, not the lattice of the largest slab
// (45 nodes a side), lets a cut cross the list's 100 lines.
Box largest_slab_with_levels(benchmark::State& state) {
  qmbench::as_just_loaded();
  qmtest::beam_grid_net(static_cast<int>(std::lround(49.0 * std::sqrt(qmbench::fraction_of(state)))), 6000.0f);
  qm::CRAFT.zone(1).thickness = 500.0f;
  qm::CRAFT.zone(1).bottom_level = -1.5f;
  // Beams of 400 by 900 standing out of the slab of 500: each crossing adds its beam's corners to
  // the outline, which the clean-up then walks.
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) qm::CNETDATA.line(l).beam_value2 = 900;
  qm::set_CLAYREIN_defaults();
  qm::GET_NETLINE_LEFTRIGHT_ELEVATION();
  qm::CNETDATA.current_page = qm::kPageWorkingDrawing;
  Box b;
  for (int32_t n = 1; n <= qm::CNETDATA.node_count; ++n) {
    b.x0 = std::min(b.x0, qm::net_node_x(n));
    b.y0 = std::min(b.y0, qm::net_node_y(n));
    b.x1 = std::max(b.x1, qm::net_node_x(n));
    b.y1 = std::max(b.y1, qm::net_node_y(n));
  }
  return b;
}

// A cut across the slab from its south-west towards its north-east corner, moved up by `shift`:
// it crosses both families of lines, more than the list holds on the whole slab.
void diagonal_cut(const Box& b, float shift, float* x, float* y) {
  x[0] = b.x0 - 1000.0f;
  y[0] = b.y0 - 2500.0f + shift;
  x[1] = b.x1 + 1000.0f;
  y[1] = b.y1 + 2500.0f + shift;
}

void BM_SectionCrossingsOfACutOnTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  const Box box = largest_slab_with_levels(state);
  qmbench::StepClock clock;
  for (auto _ : state) {
    float x[2], y[2];
    diagonal_cut(box, 137.0f, x, y);
    clock.start();
    qm::GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
    clock.stop();
  }
  state.counters["crossings"] = qm::CSECTION.crossing_count;
  if (qm::CSECTION.crossing_count == 0) state.SkipWithError("the cut crossed nothing");
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_SectionCrossingsOfACutOnTheLargestSlab)->Apply(qmbench::at_quarter_half_full);

void BM_InPlaceSectionFigureOnTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  const Box box = largest_slab_with_levels(state);
  float x[2], y[2];
  diagonal_cut(box, 137.0f, x, y);
  qm::GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
  qmbench::StepClock clock;
  size_t entities = 0;
  for (auto _ : state) {
    clock.start();
    qm::DRAW_SECTIONFIGURE_FIX(1, x, y);
    clock.stop();
    state.PauseTiming();
    entities = qmp::headless_graphics().current_figure().entities.size();
    int32_t layer = 1000;
    qm::CFG_CLEARLAYER(layer);
    state.ResumeTiming();
  }
  state.counters["crossings"] = qm::CSECTION.crossing_count;
  state.counters["entities"] = static_cast<double>(entities);
  if (entities == 0) state.SkipWithError("nothing was drawn");
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_InPlaceSectionFigureOnTheLargestSlab)->Apply(qmbench::at_quarter_half_full);

// One ghost of a numbered dragged section, as the drag draws it at every move: the outline with its
// clean-ups, its dimensions and the plan mark, in exclusive-or transient drawing.
void BM_DraggedSectionGhostOnTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  const Box box = largest_slab_with_levels(state);
  float x[2], y[2];
  diagonal_cut(box, 137.0f, x, y);
  qm::GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
  qm::CSECTION.start_number = 1;
  for (int32_t& d : qm::CSECTION.dim_switches) d = 1;
  qm::CDRAWPARA.section_dim_word = 11111;
  int32_t transient = 0, on = 1;
  qm::CFG_STOREMODE(transient);
  qm::CFG_XORMODE(on);
  float top_x[qm::kOutlineTopRoom], top_y[qm::kOutlineTopRoom], bot_x[qm::kOutlineBottomRoom],
      bot_y[qm::kOutlineBottomRoom];
  int32_t ntop = 0, nbot = 0;
  qmbench::StepClock clock;
  size_t entities = 0;
  for (auto _ : state) {
    clock.start();
    qm::DRAW_QUILLMAR_SECTIONFIGURE_MOVE(1, 0.0f, -400000.0f, top_x, top_y, ntop, bot_x, bot_y, nbot);
    qm::DRAW_SECTIONSIZE(1, 0.0f, -400000.0f, top_x, top_y, ntop, bot_x, bot_y, nbot);
    qm::DRAW_PLATSECTNO(1, x, y);
    clock.stop();
    state.PauseTiming();
    entities = qmp::headless_graphics().transient().size();
    qm::CFG_REDRAW();
    state.ResumeTiming();
  }
  state.counters["crossings"] = qm::CSECTION.crossing_count;
  state.counters["entities"] = static_cast<double>(entities);
  if (entities == 0) state.SkipWithError("nothing was drawn");
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_DraggedSectionGhostOnTheLargestSlab)->Apply(qmbench::at_quarter_half_full);

void BM_RedrawOfAHundredStoredSectionsOnTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  const Box box = largest_slab_with_levels(state);
  qm::CSECTION.count = qm::kMaxSections;
  for (int32_t i = 1; i <= qm::kMaxSections; ++i) {
    float x[2], y[2];
    diagonal_cut(box, 137.0f * i, x, y);
    qm::SECTION_RECORD& s = qm::CSECTION.section(i);
    s = qm::SECTION_RECORD{};
    s.cut_start_x = x[0];
    s.cut_start_y = y[0];
    s.cut_end_x = x[1];
    s.cut_end_y = y[1];
    s.in_use = 1;
    s.placement = 0;
  }
  qmbench::StepClock clock;
  size_t entities = 0;
  for (auto _ : state) {
    clock.start();
    qm::DRAW_OLDSECTIONFIGURE();
    clock.stop();
    state.PauseTiming();
    entities = qmp::headless_graphics().current_figure().entities.size();
    int32_t layer = 1000;
    qm::CFG_CLEARLAYER(layer);
    state.ResumeTiming();
  }
  state.counters["entities"] = static_cast<double>(entities);
  if (entities == 0) state.SkipWithError("nothing was drawn");
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CNETDATA.netline_count);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_RedrawOfAHundredStoredSectionsOnTheLargestSlab)->Apply(qmbench::at_quarter_half_full);

// The bars of that dragged section: the cut-bar list chosen from the largest bar store (3000 rows,
// a quarter and a half of them for the growth: support rows on the crossed lines and through rows
// whose area the cut passes, all along the cut, and as many across it), then the listed bars drawn
// with their bends, end marks and labels, and the note table.
void BM_SectionBarsOnTheLargestSlab(benchmark::State& state) {
  qmbench::QuietHost host;
  const Box box = largest_slab_with_levels(state);
  float x[2], y[2];
  diagonal_cut(box, 137.0f, x, y);
  qm::GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
  qm::CSECTION.count = 1;
  qm::SECTION_RECORD& s = qm::CSECTION.section(1);
  s = qm::SECTION_RECORD{};
  s.cut_start_x = x[0];
  s.cut_start_y = y[0];
  s.cut_end_x = x[1];
  s.cut_end_y = y[1];
  s.in_use = 1;
  s.number = 1;
  qm::CSECTION.start_number = 1;
  qm::CDRAWPARA.section_bar_option = 1;
  float a = 0.0f;
  qm::CFG_ANGLE(a, x[0], y[0], x[1], y[1]);
  const int32_t rows = static_cast<int32_t>(std::lround(qm::kMaxBars * qmbench::fraction_of(state)));
  const int32_t crossings = std::max(qm::CSECTION.crossing_count, 1);
  const float mx = (x[0] + x[1]) / 2, my = (y[0] + y[1]) / 2;
  qm::CREINSITE.count = rows;
  for (int32_t i = 1; i <= rows; ++i) {
    qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    r = qm::REIN_RECORD{};
    r.in_use = 1;
    r.placement = 1;
    r.bar_count = 10;
    r.grade = static_cast<int8_t>(1 + i % 3);
    r.diameter = 16;
    r.spacing = 200;
    r.cover = 40;
    r.angle = static_cast<int32_t>(std::lround(a * 100.0f)) + (i % 2 == 0 ? 9000 : 0);
    r.code = static_cast<int8_t>(i % 3 == 0 ? qm::bar_code(qm::kKindThrough, qm::kLayerBottom)
                                            : qm::bar_code(qm::kKindSupport, qm::kLayerTop));
    r.first_line = r.second_line = static_cast<int16_t>(qm::CSECTION.crossing(1 + i % crossings).netline);
    r.start_end[0] = r.far_end[0] = 2;
    r.start_end[1] = r.far_end[1] = 300;
    r.start_end[2] = r.far_end[2] = 200;
    r.start_angles[1] = r.far_angles[1] = 9000;
    float* p = r.site_points;
    qm::site_start_x(p, qm::kSiteFirst) = qm::site_start_x(p, qm::kSiteLast) = mx - 3000;
    qm::site_end_x(p, qm::kSiteFirst) = qm::site_end_x(p, qm::kSiteLast) = mx + 3000;
    qm::site_start_y(p, qm::kSiteFirst) = qm::site_end_y(p, qm::kSiteFirst) = my - 1000;
    qm::site_start_y(p, qm::kSiteLast) = qm::site_end_y(p, qm::kSiteLast) = my + 1000;
  }
  float top_x[qm::kOutlineTopRoom], top_y[qm::kOutlineTopRoom], bot_x[qm::kOutlineBottomRoom],
      bot_y[qm::kOutlineBottomRoom];
  int32_t ntop = 0, nbot = 0;
  qm::DRAW_QUILLMAR_SECTIONFIGURE_MOVE(1, 0.0f, -400000.0f, top_x, top_y, ntop, bot_x, bot_y, nbot);
  qm::DRAW_SECTIONSIZE(1, 0.0f, -400000.0f, top_x, top_y, ntop, bot_x, bot_y, nbot);
  qmbench::StepClock clock;
  size_t entities = 0;
  for (auto _ : state) {
    int32_t layer = 1000;
    qm::CFG_CLEARLAYER(layer);
    const size_t before = qmp::headless_graphics().current_figure().entities.size();
    clock.start();
    qm::GET_SECTION_REINNO(1);
    qm::DRAW_SECTIONREIN(1, 0.0f, -400000.0f, top_x, top_y, ntop, bot_x, bot_y, nbot);
    clock.stop();
    entities = qmp::headless_graphics().current_figure().entities.size() - before;
  }
  state.counters["listed"] = qm::CSECTION.cut_bar_count;
  state.counters["entities"] = static_cast<double>(entities);
  if (qm::CSECTION.cut_bar_count == 0 || entities == 0) state.SkipWithError("no bar was drawn");
  qmbench::beside_floor(state, clock, qmbench::one_pass_floor());
  qmbench::size_of_run(state, rows);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_SectionBarsOnTheLargestSlab)->Apply(qmbench::at_quarter_half_full);

}  // namespace
