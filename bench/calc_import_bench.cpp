// The largest elastic-foundation-beam import the stores allow, at a quarter, a half and the full
// limit: at full 1000 analysis nodes (a lattice of 29 x 29 at 6000 mm and 159 loose nodes), 2000
// beam elements (the lattice's 1624 and 376 cell diagonals), 20 regions of 200 corners (4000 corner
// nodes: with the analysis nodes the whole computed-node list), and 1000 units, two thirds of them
// 2 x 2 cells and the rest single cells, over a net that carries the lattice's lines in thirds
// (4872 lines, 4089 nodes), so that the units' paths fill 19 992 of the 20 000 entries of the unit
// list. The step is "QM_CALCDATA" reading both files through the record-file runtime.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/harness.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/beam_results.h"
#include "fixtures/module_reset.h"
#include "model/result_file.h"
#include "net/calc_import.h"
#include "net/net_nodes.h"
#include "platform/host/host_blocks.h"

namespace {

constexpr int kSide = 29;  // lattice nodes per side at the full limit
constexpr int kBay = 6000;
constexpr int kThirds = 3;

int side_at(double f) { return std::max(3, static_cast<int>(std::lround(1.0 + (kSide - 1) * std::sqrt(f)))); }

qmtest::BeamResultsSpec largest_beam_results(double f, int side) {
  qmtest::BeamResultsSpec s;
  s.foundation_type = 1;
  auto node = [side](int i, int j) { return 1 + i + side * j; };
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) s.nodes.push_back({kBay * i, kBay * j, (i + j) % 2});
  const int nodes = static_cast<int>(1000 * f), elements = static_cast<int>(2000 * f);
  for (int k = 0; static_cast<int>(s.nodes.size()) < nodes; ++k)
    s.nodes.push_back({kBay * (k % (side - 1)) + 1500, kBay * (k / (side - 1) % (side - 1)) + 4500, 0});
  s.sections = {{0.0f, 0.4f, 0.0f, 0.6f, 0.6f}};
  s.bar_rows = {{20, 1800, 1500, 200}};
  auto element = [&](int a, int b, int angle) {
    qmtest::BeamElementSpec e;
    e.i = a;
    e.j = b;
    e.angle = angle;
    e.bar_row = 1;
    e.moment = 10.0f + static_cast<float>(s.elements.size() % 50);
    s.elements.push_back(e);
  };
  std::vector<std::vector<int>> horizontal(side, std::vector<int>(side)), vertical(side, std::vector<int>(side));
  for (int j = 0; j < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      element(node(i, j), node(i + 1, j), 0);
      horizontal[i][j] = static_cast<int>(s.elements.size());
    }
  for (int i = 0; i < side; ++i)
    for (int j = 0; j + 1 < side; ++j) {
      element(node(i, j), node(i, j + 1), 900);
      vertical[i][j] = static_cast<int>(s.elements.size());
    }
  for (int k = 0; static_cast<int>(s.elements.size()) < elements; ++k) {
    const int i = k % (side - 1), j = k / (side - 1) % (side - 1);
    element(node(i, j), node(i + 1, j + 1), 450);
  }
  const int regions = static_cast<int>(std::lround(20 * f));
  for (int k = 0; k < regions; ++k) {
    qmtest::BeamRegionSpec g;
    g.angle = k % 2 ? 900 : 0;
    g.bottom = 20.2f;
    g.top = 16.15f;
    const double cx = 3000.0 + 7000.0 * k, cy = 3000.0;
    for (int c = 0; c < 200; ++c) {
      const double a = 2.0 * M_PI * c / 200.0;
      g.corners.push_back({static_cast<int32_t>(std::lround(cx + 2100.0 * std::cos(a))),
                           static_cast<int32_t>(std::lround(cy + 2100.0 * std::sin(a)))});
    }
    s.regions.push_back(g);
  }
  const int units = static_cast<int>(1000 * f), large = units * 2 / 3;
  const int cells = side - 1;
  for (int u = 0; u < units; ++u) {
    const int span = u < large ? 2 : 1, room = cells - span + 1;
    const int i = u % room, j = u / room % room;
    qmtest::BeamUnitSpec g;
    g.x = kBay * (i + 0.5f * span);
    g.y = kBay * (j + 0.5f * span);
    g.code = 10000;
    for (int d = 0; d < span; ++d) {
      g.elements.push_back(horizontal[i + d][j]);
      g.elements.push_back(horizontal[i + d][j + span]);
      g.elements.push_back(vertical[i][j + d]);
      g.elements.push_back(vertical[i + span][j + d]);
    }
    g.first_moment = 20.0f;
    g.second_moment = 15.0f;
    s.units.push_back(g);
  }
  return s;
}

// The lattice's grid lines as net lines, each bay in thirds.
void lattice_net(int side) {
  qm::NetDataBlock& n = qm::CNETDATA;
  const int steps = (side - 1) * kThirds;
  std::vector<std::vector<int32_t>> at(steps + 1, std::vector<int32_t>(steps + 1, 0));
  auto node = [&](int p, int q) {
    int32_t& k = at[p][q];
    if (k == 0) {
      k = ++n.node_count;
      qm::set_net_node_xy(k, static_cast<float>(kBay) / kThirds * p, static_cast<float>(kBay) / kThirds * q);
      n.used(k) = 1;
    }
    return k;
  };
  auto line = [&](int32_t a, int32_t b) {
    qm::NETLINE_RECORD& r = n.line(++n.netline_count);
    qm::clear_netline_record(r);
    r.kind = qm::kNetLineOrdinary;
    r.node_i = static_cast<int16_t>(a);
    r.node_j = static_cast<int16_t>(b);
  };
  for (int q = 0; q <= steps; q += kThirds)
    for (int p = 0; p < steps; ++p) line(node(p, q), node(p + 1, q));
  for (int p = 0; p <= steps; p += kThirds)
    for (int q = 0; q < steps; ++q) line(node(p, q), node(p, q + 1));
}

void BM_ImportLargestBeamResults(benchmark::State& state) {
  qmbench::QuietHost host;
  qmbench::BenchFolder folder("beam-import");
  const double f = qmbench::fraction_of(state);
  const int side = side_at(f);
  qmtest::reset_module_and_host();
  qm::SETEF_DATAFILENAME("", 0);
  if (!qmtest::write_beam_results(folder.path(), largest_beam_results(f, side))) {
    state.SkipWithError("the results could not be written");
    return;
  }
  lattice_net(side);
  auto net = std::make_unique<qm::NetDataBlock>(qm::CNETDATA);
  auto nodes = std::make_unique<qmp::XyHvFdtBlock>(qmp::CXY_HV_FDT);
  qmbench::StepClock step;
  for (auto _ : state) {
    state.PauseTiming();
    qm::CNETDATA = *net;
    qmp::CXY_HV_FDT = *nodes;
    std::filesystem::remove(folder.path() / "RAFTREIN.CAL");  // no question before reading again
    state.ResumeTiming();
    step.start();
    qm::CONVERTCALCRESULTDATA();
    step.stop();
  }
  if (!host.transcript_contains("计算配筋结果已成功读取!")) state.SkipWithError("the import did not finish");
  state.counters["nodes"] = qm::CCALCREIN.node_count;
  state.counters["supports"] = qm::CCALCREIN.support_count;
  state.counters["units"] = qm::CCALCUNIT.unit_count;
  state.counters["entries"] = qm::CCALCUNIT.list_length;
  qmbench::beside_floor(state, step, qmbench::one_pass_floor());
  qmbench::size_of_run(state, qm::CCALCUNIT.list_length);
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_ImportLargestBeamResults)->Apply(qmbench::at_quarter_half_full)->Unit(benchmark::kMillisecond);

}  // namespace
