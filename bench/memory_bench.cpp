// Peak memory of a slab at the stores' limits loaded from its data file, measured in a fresh process
// (qm_bench runs itself with the probe flag) so that nothing an earlier benchmark touched counts;
// beside the floor of the blocks the slab lives in.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/harness.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "core/slab_read.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "platform/host/host_blocks.h"
#include "slabfile/slab_file.h"

namespace qmbench {

namespace {

constexpr const char* kSlabFile = "FULL-WQRAFT1.REI";

// The name is held Fortran-style: blank-padded over the whole field, with its length beside it and
// no closing nul. The parent and the probe both call this, so the file written by one is the file
// read by the other.
void name_slab_file() {
  qm::NameField& f = qm::CFILENAMES.slab_data;
  std::memset(f.text, ' ', sizeof f.text);
  std::memcpy(f.text, kSlabFile, std::strlen(kSlabFile));
  f.length = static_cast<int32_t>(std::strlen(kSlabFile));
}

}  // namespace

// The baseline is taken after the host is set up and before the read, so peak minus baseline is
// what the loading added. VmHWM is the highest resident size the process ever reached, so it also
// catches buffers freed before the read returns. The four printed numbers must keep the order and
// types of the parent's sscanf.
int run_memory_probe() {
  QuietHost host;
  const long baseline = status_kb("VmRSS");
  name_slab_file();
  qm::READ_QUILLMARREIN_DATA();
  const long peak = status_kb("VmHWM");
  const auto heap = mallinfo2().uordblks;
  std::printf("%ld %ld %zu %d\n", baseline, peak, heap, qm::CNETDATA.netline_count);
  return 0;
}

namespace {

void BM_PeakMemoryOfLoadedSlab(benchmark::State& state) {
  BenchFolder folder("peak_memory");
  {
    // The slab reaches the probe only through the data file; the parent's stores are reset before
    // measuring starts.
    QuietHost host;
    qmtest::load_largest_slab(1.0);
    name_slab_file();
    qm::WRITE_QUILLMARREIN_DATA();
    qmtest::reset_module_and_host();
  }
  long baseline = 0, peak = 0;
  std::size_t heap = 0;
  int lines = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe for the probe");
      return;
    }
    // The exec replaces the memory image the fork copied, so the parent's pages do not count. If
    // it fails, _exit leaves without running the parent's exit handlers, and the empty output
    // fails the check below.
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl("/proc/self/exe", "qm_bench", kMemoryProbeFlag, static_cast<char*>(nullptr));
      _exit(127);
    }
    // While the parent holds a write end open, the read loop never sees end of file and would
    // hang.
    close(out[1]);
    char text[256] = {};
    std::size_t got = 0;
    // A pipe may deliver the line in pieces, so reading goes on until end of file or an error; the
    // last byte stays zero to close the string for sscanf.
    for (ssize_t r; got + 1 < sizeof text && (r = read(out[0], text + got, sizeof text - 1 - got)) > 0;)
      got += static_cast<std::size_t>(r);
    close(out[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (std::sscanf(text, "%ld %ld %zu %d", &baseline, &peak, &heap, &lines) != 4 || lines != qm::kMaxNetLines) {
      state.SkipWithError("the probe did not load the slab at the limits");
      return;
    }
  }
  const double blocks = static_cast<double>(sizeof qm::CNETDATA + sizeof qm::CREINSITE + sizeof qm::CMOTHERREIN +
                                            sizeof qmp::CXY_HV_FDT);
  // The status values are in kB: a baseline of 10240 and a peak of 51200 give 40 MB loaded.
  const double loaded = 1024.0 * static_cast<double>(peak - baseline);
  state.counters["peak_MB"] = peak / 1024.0;
  state.counters["loaded_MB"] = loaded / 1048576.0;
  state.counters["heap_MB"] = static_cast<double>(heap) / 1048576.0;
  state.counters["floor_MB"] = blocks / 1048576.0;
  state.counters["x_floor"] = loaded / blocks;
}
BENCHMARK(BM_PeakMemoryOfLoadedSlab)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace qmbench
