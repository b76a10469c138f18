// The slab data file at the stores' limits (3000 bars, 1000 groups, 5000 net lines, 6000 nodes,
// 100 blocks), written and read through the record-file runtime, each beside the floor of writing or
// reading the same number of bytes as one record; and the same through the module's routines over the
// global blocks, scratch copies and all.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/harness.h"
#include "blocks/net_data.h"
#include "core/slab_read.h"
#include "fixtures/largest_slab.h"
#include "fixtures/module_reset.h"
#include "fixtures/old_slab_files.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_file.h"
#include "slabfile/slab_file_blocks.h"
#include "slabfile/slab_file_codec.h"

namespace {
namespace sf = qm::slab_file;
namespace rio = qmp::recio;
namespace fs = std::filesystem;

// Every open in these benchmarks and their floors goes through this one unit, so each is closed
// before the next open, the floors' included.
constexpr int kUnit = 88;

// Callers choose just the status: Unknown where a file is written, Old where it is read back. The
// form stays Unformatted, so files written here are read in the form they were written.
rio::OpenSpec spec(rio::FileStatus status) {
  rio::OpenSpec s;
  s.status = status;
  s.form = rio::Form::Unformatted;
  return s;
}

// Serves as untimed set-up for the read benchmark, but runs inside the clock in the full-sample
// round trip, so work added here changes that measurement.
void write_file(const char* name, const sf::SlabImage& slab) {
  rio::open(kUnit, name, spec(rio::FileStatus::Unknown));
  sf::write_image(kUnit, slab);
  rio::close(kUnit);
}

// The floors: the file's bytes as one record, written, and read back.
double floor_write(std::vector<uint8_t>& bytes) {
  // The open and close are inside the timed body because the image benchmarks time theirs too;
  // what separates the two figures is then the cost of the slab's own records.
  return qmbench::best_seconds(5, [&] {
    rio::open(kUnit, "ONE.REI", spec(rio::FileStatus::Unknown));
    rio::write_record(kUnit, {rio::ConstBytes{bytes.data(), bytes.size()}});
    rio::close(kUnit);
  });
}
double floor_read(std::vector<uint8_t>& bytes) {
  return qmbench::best_seconds(5, [&] {
    // Old expects ONE.REI to be there already, so floor_write must run first with a buffer of the
    // same size: the single record read here is the one it left.
    rio::open(kUnit, "ONE.REI", spec(rio::FileStatus::Old));
    rio::read_record(kUnit, {rio::Bytes{bytes.data(), bytes.size()}});
    rio::close(kUnit);
  });
}

void BM_WriteSlabFile(benchmark::State& state) {
  qmbench::BenchFolder folder("write_slab_file");
  qmbench::QuietHost host;
  auto slab = qmtest::largest_slab_image(qmbench::fraction_of(state));
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    rio::open(kUnit, "FULL.REI", spec(rio::FileStatus::Unknown));
    // The result is handed to DoNotOptimize so that the compiler keeps it; the close is timed as
    // part of writing the file.
    benchmark::DoNotOptimize(sf::write_image(kUnit, *slab));
    rio::close(kUnit);
    clock.stop();
  }
  // Only the size matters to the floor: the buffer is zero-filled, not loaded from the file. The
  // size is taken after the loop, once the last close is done.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(fs::file_size("FULL.REI")));
  qmbench::beside_floor(state, clock, floor_write(bytes));
  qmbench::size_of_run(state, static_cast<int>(bytes.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteSlabFile)->Apply(qmbench::at_quarter_half_full);

void BM_ReadSlabFile(benchmark::State& state) {
  qmbench::BenchFolder folder("read_slab_file");
  qmbench::QuietHost host;
  auto slab = qmtest::largest_slab_image(qmbench::fraction_of(state));
  write_file("FULL.REI", *slab);
  // The target is allocated before the clock starts. It begins as a copy of the slab written, so
  // equal contents afterwards would prove nothing; the check below relies on the outcome's kind.
  auto image = std::make_unique<sf::SlabImage>(*slab);
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    rio::open(kUnit, "FULL.REI", spec(rio::FileStatus::Old));
    const auto outcome = sf::read_image(kUnit, *image);
    rio::close(kUnit);
    clock.stop();
    if (outcome.kind != sf::ReadOutcome::Kind::Read) state.SkipWithError("the slab file at the limits did not read back");
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(fs::file_size("FULL.REI")));
  // Called for the file it leaves, its time being dropped: the read floor opens ONE.REI as Old.
  floor_write(bytes);
  qmbench::beside_floor(state, clock, floor_read(bytes));
  qmbench::size_of_run(state, static_cast<int>(bytes.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadSlabFile)->Apply(qmbench::at_quarter_half_full);

// The first slab at the limits: every store full of copies of the sample slab's records.
void BM_WriteAndReadFullSampleSlab(benchmark::State& state) {
  qmbench::BenchFolder folder("full_sample_slab");
  qmbench::QuietHost host;
  // This slab takes no fraction, so the benchmark is registered without the quarter, half and full
  // arguments.
  auto slab = qmtest::full_slab();
  auto image = std::make_unique<sf::SlabImage>(*slab);
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    write_file("FULL.REI", *slab);
    rio::open(kUnit, "FULL.REI", spec(rio::FileStatus::Old));
    benchmark::DoNotOptimize(sf::read_image(kUnit, *image).kind);
    rio::close(kUnit);
    clock.stop();
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(fs::file_size("FULL.REI")));
  // Each run writes the file and reads it back, so the floor is the sum of both passes. The byte
  // count doubles likewise: a file of 1,000,000 bytes counts as 2,000,000 per run.
  const double floor = floor_write(bytes) + floor_read(bytes);
  qmbench::beside_floor(state, clock, floor);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(2 * bytes.size()));
}
BENCHMARK(BM_WriteAndReadFullSampleSlab)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving and restoring through the module's routines: the scratch copy, the checks, the commit.
void name_slab_file() {
  // The field is blanked over its full width first, so nothing of a longer earlier name remains
  // after the 16 characters. No terminator is copied; length carries the extent. The save and
  // restore benchmarks look up the file's size under this same name, so a new name means changing
  // the text, both 16s and those two lookups.
  qm::NameField& f = qm::CFILENAMES.slab_data;
  std::memset(f.text, ' ', sizeof f.text);
  std::memcpy(f.text, "FULL-WQRAFT1.REI", 16);
  f.length = 16;
}

void BM_SaveSlab(benchmark::State& state) {
  qmbench::BenchFolder folder("save_slab");
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  name_slab_file();
  qmbench::StepClock clock;
  for (auto _ : state) {
    clock.start();
    qm::WRITE_QUILLMARREIN_DATA();
    clock.stop();
    // Asked after each save and outside the clock, so one failed run marks the whole benchmark
    // even if later ones succeed.
    if (!qm::LAST_SLAB_WRITE_OK()) state.SkipWithError("the slab at the limits was not saved");
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(fs::file_size("FULL-WQRAFT1.REI")));
  qmbench::beside_floor(state, clock, floor_write(bytes));
  qmbench::size_of_run(state, static_cast<int>(bytes.size()));
  // The module's routines work on the global blocks, which would otherwise carry this slab into
  // the next benchmark; the image benchmarks above keep theirs in local objects.
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_SaveSlab)->Apply(qmbench::at_quarter_half_full);

void BM_RestoreSlab(benchmark::State& state) {
  qmbench::BenchFolder folder("restore_slab");
  qmbench::QuietHost host;
  qmtest::load_largest_slab(qmbench::fraction_of(state));
  name_slab_file();
  // Taken before the loop clears the count, as the value each restore has to bring back.
  const int lines = qm::CNETDATA.netline_count;
  qm::WRITE_QUILLMARREIN_DATA();
  qmbench::StepClock clock;
  for (auto _ : state) {
    // Without this the check below would pass even if the read did nothing: with 4000 lines
    // loaded, the count goes to 0 and only a restore returns it to 4000.
    qm::CNETDATA.netline_count = 0;
    clock.start();
    qm::READ_QUILLMARREIN_DATA();
    clock.stop();
    if (qm::CNETDATA.netline_count != lines) state.SkipWithError("the slab at the limits was not restored");
  }
  std::vector<uint8_t> bytes(static_cast<std::size_t>(fs::file_size("FULL-WQRAFT1.REI")));
  floor_write(bytes);
  qmbench::beside_floor(state, clock, floor_read(bytes));
  qmbench::size_of_run(state, static_cast<int>(bytes.size()));
  qmtest::reset_module_and_host();
}
BENCHMARK(BM_RestoreSlab)->Apply(qmbench::at_quarter_half_full);

}  // namespace
