// The load stores as the host fills them on the largest model: 20 load keys at every node and 9 on
// every grid segment, handed over in no order, each load set twice (the second time the store finds
// the record it set), then sorted and every node's or segment's run looked up; beside the floor of
// sorting the same records as plain values, at a quarter, a half and the full limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/harness.h"
#include "components/line_loads.h"
#include "components/load_formulas.h"
#include "components/node_loads.h"
#include "fixtures/largest_slab.h"

namespace {

struct Load {
  int32_t place, source, kase;
};

// Every (place, source, case) of the step, shuffled as the host's analysis hands them over.
std::vector<Load> shuffled_loads(int32_t places, const std::vector<std::pair<int32_t, int32_t>>& keys) {
  std::vector<Load> loads;
  loads.reserve(static_cast<size_t>(places) * keys.size());
  for (int32_t p = 1; p <= places; ++p)
    for (auto [s, c] : keys) loads.push_back({p, s, c});
  std::shuffle(loads.begin(), loads.end(), std::mt19937(20261219));
  return loads;
}

// The floor: the same records as plain values, sorted by place and key.
double sort_floor(const std::vector<Load>& loads) {
  return qmbench::best_seconds(3, [&] {
    std::vector<Load> copy = loads;
    std::sort(copy.begin(), copy.end(), [](const Load& a, const Load& b) {
      return a.place != b.place ? a.place < b.place : a.source * 100 + a.kase < b.source * 100 + b.kase;
    });
    benchmark::DoNotOptimize(copy.data());
  });
}

void BM_NodeLoadsOfTheLargestModel(benchmark::State& state) {
  const int32_t nodes = qmtest::reader_limit_counts(qmbench::fraction_of(state)).nodes;
  std::vector<std::pair<int32_t, int32_t>> keys = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
  for (int32_t c = 1; c <= 7; ++c) keys.push_back({4, c}), keys.push_back({5, c});
  const std::vector<Load> loads = shuffled_loads(nodes, keys);
  qmbench::StepClock clock;
  bool whole = true;
  for (auto _ : state) {
    state.PauseTiming();
    qmbench::as_just_loaded();
    state.ResumeTiming();
    clock.start();
    for (int pass = 1; pass <= 2; ++pass)
      for (Load l : loads) {
        float a3 = static_cast<float>(pass), a4 = 0, a5 = static_cast<float>(l.kase), a6 = 0, a7 = 0;
        qm::UPDATALOADSDATA(l.source, l.kase, a3, a4, a5, a6, a7, l.place);
      }
    qm::SORTLOADDATA();
    for (int32_t n = 1; n <= nodes; ++n) {
      int32_t first = 0, count = 0;
      qm::GETLOADNUMBYNODENUM(n, first, count);
      whole &= count == static_cast<int32_t>(keys.size());
    }
    clock.stop();
  }
  if (!whole || qm::NUMBEROFTYPENODELOAD() != static_cast<int32_t>(loads.size()))
    state.SkipWithError("a node's run is not all its loads");
  qmbench::beside_floor(state, clock, sort_floor(loads));
  qmbench::size_of_run(state, static_cast<int>(loads.size()));
  qmbench::as_just_loaded();
}
BENCHMARK(BM_NodeLoadsOfTheLargestModel)->Apply(qmbench::at_quarter_half_full);

void BM_LineLoadsOfTheLargestModel(benchmark::State& state) {
  const int32_t segments = qmtest::reader_limit_counts(qmbench::fraction_of(state)).grid_segments;
  std::vector<std::pair<int32_t, int32_t>> keys = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
  for (int32_t c = 1; c <= 5; ++c) keys.push_back({4, c});
  const std::vector<Load> loads = shuffled_loads(segments, keys);
  qmbench::StepClock clock;
  bool whole = true;
  for (auto _ : state) {
    state.PauseTiming();
    qmbench::as_just_loaded();
    state.ResumeTiming();
    clock.start();
    for (int pass = 1; pass <= 2; ++pass)
      for (Load l : loads) {
        float w1 = static_cast<float>(pass), w2 = static_cast<float>(l.kase), w3 = 0;
        benchmark::DoNotOptimize(qm::ADDLINELOADSDATA(l.source, l.kase, w1, w2, w3, l.place));
      }
    qm::SORTLINELOADDATA();
    for (int32_t s = 1; s <= segments; ++s) {
      int32_t first = 0, count = 0;
      qm::GETLINELOADNUMBYMESHNUM(s, first, count);
      whole &= count == static_cast<int32_t>(keys.size());
    }
    clock.stop();
  }
  if (!whole || qm::NUMBEROFTYPELINELOAD() != static_cast<int32_t>(loads.size()))
    state.SkipWithError("a segment's run is not all its loads");
  qmbench::beside_floor(state, clock, sort_floor(loads));
  qmbench::size_of_run(state, static_cast<int>(loads.size()));
  qmbench::as_just_loaded();
}
BENCHMARK(BM_LineLoadsOfTheLargestModel)->Apply(qmbench::at_quarter_half_full);

}  // namespace

namespace {

// The combinations on the largest model: the 824 default formulas chosen by what 20 load keys at
// every node support, then the design load of every chosen formula at every node; beside the floor
// of reading every node's run once per chosen formula, at a quarter, a half and the full limit.
void BM_DesignLoadsOfTheLargestModel(benchmark::State& state) {
  qmbench::BenchFolder folder("design_loads");
  qmbench::QuietHost host;
  qmbench::as_just_loaded();
  const int32_t nodes = qmtest::reader_limit_counts(qmbench::fraction_of(state)).nodes;
  std::vector<std::pair<int32_t, int32_t>> keys = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
  for (int32_t c = 1; c <= 7; ++c) keys.push_back({4, c}), keys.push_back({5, c});
  for (int32_t n = 1; n <= nodes; ++n)
    for (auto [s, c] : keys) {
      float a3 = 1, a4 = 0, a5 = static_cast<float>(n % 97 + c), a6 = 0, a7 = 0;
      int32_t source = s, kase = c, node = n;
      qm::UPDATALOADSDATA(source, kase, a3, a4, a5, a6, a7, node);
    }
  qm::SORTLOADDATA();
  qm::WRITEDEFAULTCOMFORMULAWQ();  // the 824 defaults, written into the bench folder
  qmbench::StepClock clock;
  double total = 0;
  for (auto _ : state) {
    clock.start();
    qm::CHOICECOMFORMULA();
    const int32_t chosen = qm::NLOAD();
    for (int32_t n = 1; n <= nodes; ++n)
      for (int32_t i = 1; i <= chosen; ++i) {
        float v[5];
        qm::GETDESIGNLOADDATA(n, i, v);
        total += v[0];
      }
    clock.stop();
  }
  benchmark::DoNotOptimize(total);
  const int32_t chosen = qm::NLOAD();
  if (chosen == 0 || host.transcript_contains("公式中荷载名称不规范")) state.SkipWithError("the defaults were not evaluated");
  const double floor = qmbench::best_seconds(3, [&] {
    double sum = 0;
    for (int32_t n = 1; n <= nodes; ++n)
      for (int32_t i = 1; i <= chosen; ++i) {
        int32_t first = 0, count = 0;
        qm::GETLOADNUMBYNODENUM(n, first, count);
        for (int32_t p = first; p < first + count; ++p) {
          int32_t key = 0;
          float v[5];
          qm::GETLOADDATABYNUM(p, key, v);
          sum += v[0];
        }
      }
    benchmark::DoNotOptimize(sum);
  });
  state.counters["chosen"] = chosen;
  qmbench::beside_floor(state, clock, floor);
  qmbench::size_of_run(state, nodes * chosen);
  qmbench::as_just_loaded();
}
BENCHMARK(BM_DesignLoadsOfTheLargestModel)->Apply(qmbench::at_quarter_half_full);

}  // namespace
