// What every benchmark of the module shares: a scratch project folder, a quiet headless host, the
// timing of a step beside the floor it is compared with in the same run, and the sizes at which a
// whole-slab step is measured (a quarter, a half and the full limit) so that its growth shows.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qmbench {

// A fresh folder under the system's temporary folder, current while it lives.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name);
  ~BenchFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, previous_;
};

// The headless host as m_pCfg, its transcript collected instead of printed, an empty answer queue
// (every dialog keeps its preset, every message box its default), all while it lives.
class QuietHost {
 public:
  QuietHost();
  ~QuietHost();
  // Back to a freshly started host with no pending answers (between two start-ups).
  void reset();
  size_t transcript_lines() const;
  bool transcript_contains(const std::string& utf8) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The module's state as the library had just been loaded: every data block reset and the component
// store emptied. The store lives as long as the library and no routine empties it, so without this a
// benchmark that reads a smaller model after a larger one would form the larger model's beams too.
void as_just_loaded();

// Times the measured step in each iteration of a benchmark. The best run is the figure: on a shared
// machine the mean carries whatever else ran meanwhile, the best run much less of it.
class StepClock {
 public:
  void start() { t0_ = std::chrono::steady_clock::now(); }
  void stop() {
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
    best_ = count_ ? std::min(best_, t) : t;
    ++count_;
  }
  double best_seconds() const { return best_; }

 private:
  std::chrono::steady_clock::time_point t0_;
  double best_ = 0.0;
  int count_ = 0;
};

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it is not there.
long status_kb(const std::string& field);

// The memory one run of a step takes at its height, in a process that ran other steps before: the
// memory freed earlier is handed back to the system and the resident set's high-water mark reset
// (Linux), then the mark after the step is taken over the resident set before it.
class PeakMemory {
 public:
  void start();
  void stop();
  double megabytes() const { return static_cast<double>(kb_) / 1024.0; }

 private:
  long start_kb_ = 0, kb_ = 0;
};

// The best wall-clock time of REPEATS calls of FN, in seconds (after one call to warm caches).
double best_seconds(int repeats, const std::function<void()>& fn);

// The floor of the whole-net steps: one pass over the net's lines, the geometry of each.
double one_pass_floor();

// The row's figures: the step's best run step_ms, the floor's floor_ms and their ratio x_floor.
void beside_floor(benchmark::State& state, const StepClock& step, double floor_seconds);

// The size the step ran at (net lines, model grid segments, file bytes), for the growth table.
void size_of_run(benchmark::State& state, int n);

// Whole-slab steps run at a quarter, a half and the full limit: ->Apply(at_quarter_half_full).
void at_quarter_half_full(benchmark::internal::Benchmark* b);
// Queues the host's answer to the module's next input, as a script line would give it.
void answer(const std::string& verb, std::vector<std::string> args = {});

inline double fraction_of(const benchmark::State& state) { return static_cast<double>(state.range(0)) / 4.0; }

// The child process of the peak-memory benchmark: qm_bench runs itself with this flag in a folder
// holding the slab data file at the limits.
inline constexpr const char* kMemoryProbeFlag = "--qm_memory_probe";
int run_memory_probe();

}  // namespace qmbench
