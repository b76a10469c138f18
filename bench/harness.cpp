// The benchmark program's own main: runs every benchmark, then prints two tables from the same run:
// each step beside its floor, and how each whole-slab step grew from a quarter to a half to the full
// limit, naming the steps that grow faster than n log n.
#include "bench/harness.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "blocks/net_data.h"
#include "fixtures/module_reset.h"
#include "model/component_store.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace qmbench {

BenchFolder::BenchFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("qm_bench_" + name)), previous_(std::filesystem::current_path()) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

BenchFolder::~BenchFolder() {
  qmp::recio::close_all();
  std::filesystem::current_path(previous_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

struct QuietHost::Impl {
  qmp::TranscriptCapture transcript;
};

QuietHost::QuietHost() : impl_(std::make_unique<Impl>()) {
  qmp::install_headless_graphics();
  reset();
}

QuietHost::~QuietHost() {
  qmp::ScriptQueue::instance().clear();
  qmp::recio::close_all();
  qmp::uninstall_graphics();
}

void QuietHost::reset() {
  qmp::headless_graphics().reset();
  qmp::ScriptQueue::instance().clear();
  qmp::ScriptQueue::instance().clear_failure();
  impl_->transcript.clear();
}

size_t QuietHost::transcript_lines() const { return impl_->transcript.lines().size(); }
bool QuietHost::transcript_contains(const std::string& utf8) const { return impl_->transcript.contains(utf8); }

void as_just_loaded() {
  qmtest::reset_module_and_host();
}

long status_kb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

void PeakMemory::start() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  start_kb_ = status_kb("VmRSS");
}

void PeakMemory::stop() { kb_ = std::max(0L, status_kb("VmHWM") - start_kb_); }

double best_seconds(int repeats, const std::function<void()>& fn) {
  fn();
  double best = 1e30;
  for (int k = 0; k < repeats; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

double one_pass_floor() {
  return best_seconds(5, [] {
    float x1, y1, x2, y2, r, xc = 0, yc = 0, a1, a2, sum = 0;
    for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
      qm::GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
      sum += x1 + y2;
    }
    benchmark::DoNotOptimize(sum);
  });
}

void beside_floor(benchmark::State& state, const StepClock& step, double floor_seconds) {
  const double step_seconds = step.best_seconds();
  state.counters["step_ms"] = 1e3 * step_seconds;
  state.counters["floor_ms"] = 1e3 * floor_seconds;
  state.counters["x_floor"] = floor_seconds > 0 ? step_seconds / floor_seconds : 0.0;
}

void size_of_run(benchmark::State& state, int n) { state.counters["n"] = n; }

void at_quarter_half_full(benchmark::internal::Benchmark* b) {
  // A second of runs at each size: the best of several runs keeps the growth table steady.
  b->ArgName("quarters")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

namespace {

struct Row {
  std::string name;
  std::map<std::string, double> counters;
};

// The console's rows as usual; the runs kept for the two tables printed at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      Row row{r.benchmark_name(), {}};
      for (const auto& [k, c] : r.counters) row.counters[k] = c.value;
      rows_.push_back(std::move(row));
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    print_ratios();
    print_growth();
  }

 private:
  static bool has(const Row& r, const char* k) { return r.counters.count(k) != 0; }

  // Time rows give step_ms and floor_ms; the memory row loaded_MB and floor_MB.
  void print_ratios() const {
    std::printf("\nEach step beside its floor (same run):\n");
    std::printf("  %-60s %12s %12s %10s\n", "step", "figure", "floor", "x floor");
    for (const Row& r : rows_) {
      if (!has(r, "x_floor")) continue;
      const bool time = has(r, "step_ms");
      const double figure = time ? r.counters.at("step_ms") : has(r, "loaded_MB") ? r.counters.at("loaded_MB") : 0.0;
      const double floor = time ? r.counters.at("floor_ms") : has(r, "floor_MB") ? r.counters.at("floor_MB") : 0.0;
      const char* unit = time ? "ms" : "MB";
      std::printf("  %-60s %9.3f %s %9.3f %s %10.2f\n", r.name.c_str(), figure, unit, floor, unit,
                  r.counters.at("x_floor"));
    }
  }

  // Families are the rows that share a name before "/quarters:" and carry a size. The verdict takes
  // the smallest and the largest size measured, so that one noisy doubling does not decide it; a row
  // where the step stopped at a store's limit (at_limits) did less than its size says and is shown
  // but not judged.
  void print_growth() const {
    std::map<std::string, std::vector<const Row*>> families;
    for (const Row& r : rows_) {
      auto at = r.name.find("/quarters:");
      if (at == std::string::npos || !has(r, "n") || !has(r, "step_ms")) continue;
      families[r.name.substr(0, at)].push_back(&r);
    }
    std::printf("\nGrowth from a quarter to a half to the full limit (n log n is the bound; * stopped at a limit):\n");
    std::printf("  %-34s %-27s %-26s %-26s %s\n", "step", "n", "best ms", "x per doubling (n log n)", "exponent");
    std::vector<std::string> faster;
    for (auto& [name, rows] : families) {
      std::sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->counters.at("n") < b->counters.at("n"); });
      auto stopped = [](const Row* r) { return r->counters.count("at_limits") && r->counters.at("at_limits") > 0; };
      auto nlogn = [](double n) { return n * std::log(n); };
      std::string ns, ms, growth;
      const Row* last = nullptr;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        const double n = rows[k]->counters.at("n"), t = rows[k]->counters.at("step_ms");
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%.0f%s", k ? "/" : "", n, stopped(rows[k]) ? "*" : "");
        ns += buf;
        std::snprintf(buf, sizeof buf, "%s%.2f", k ? "/" : "", t);
        ms += buf;
        if (!stopped(rows[k])) last = rows[k];
        if (k == 0) continue;
        const double n0 = rows[k - 1]->counters.at("n"), t0 = rows[k - 1]->counters.at("step_ms");
        if (n0 < 2 || t0 <= 0) continue;
        std::snprintf(buf, sizeof buf, "%s%.2f (%.2f)", k > 1 ? " " : "", t / t0, nlogn(n) / nlogn(n0));
        growth += buf;
      }
      const Row* first = rows.front();
      std::string verdict;
      if (last && last != first && first->counters.at("n") >= 2 && first->counters.at("step_ms") > 0) {
        const double n0 = first->counters.at("n"), n1 = last->counters.at("n");
        const double measured = last->counters.at("step_ms") / first->counters.at("step_ms");
        const double exponent = std::log(measured) / std::log(n1 / n0);
        char buf[160];
        std::snprintf(buf, sizeof buf, "n^%.2f", exponent);
        verdict = buf;
        // A quarter more than n log n allows, so that the noise of a short step is not a finding.
        if (measured > 1.25 * nlogn(n1) / nlogn(n0)) {
          verdict += "  FASTER THAN n log n";
          std::snprintf(buf, sizeof buf, "%s: time grows as n^%.2f", name.c_str(), exponent);
          faster.push_back(buf);
        }
      }
      std::printf("  %-34s %-27s %-26s %-26s %s\n", name.c_str(), ns.c_str(), ms.c_str(), growth.c_str(),
                  verdict.c_str());
    }
    if (faster.empty()) {
      std::printf("  No step grows faster than n log n.\n");
    } else {
      std::printf("\nSteps growing faster than n log n:\n");
      for (const auto& f : faster) std::printf("  %s\n", f.c_str());
    }
  }

  std::vector<Row> rows_;
};

}  // namespace

void answer(const std::string& verb, std::vector<std::string> args) {
  qmp::ScriptQueue::instance().push(qmp::ScriptAnswer{verb, std::move(args), 0});
}

}  // namespace qmbench

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], qmbench::kMemoryProbeFlag) == 0) return qmbench::run_memory_probe();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  qmbench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
