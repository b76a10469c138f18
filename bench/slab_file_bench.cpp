// The slab data file at the stores' limits (3000 bars, 1000 groups, 5000 net lines, 6000 nodes,
// 100 blocks), written and read through the record-file runtime, beside the floor of writing and
// reading the same number of bytes as one record.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/data_blocks.h"
#include "core/net_data.h"
#include "core/slab_file.h"
#include "core/slab_file_blocks.h"
#include "core/slab_file_codec.h"
#include "fixtures/old_slab_files.h"
#include "platform/recio/recio.h"

namespace {
namespace sf = qm::slab_file;
namespace rio = qmp::recio;
namespace fs = std::filesystem;

constexpr int kUnit = 88;

struct BenchFolder {
  BenchFolder() : path(fs::temp_directory_path() / "qm_slab_file_bench") {
    fs::create_directories(path);
    previous = fs::current_path();
    fs::current_path(path);
  }
  ~BenchFolder() {
    fs::current_path(previous);
    fs::remove_all(path);
  }
  fs::path path, previous;
};

rio::OpenSpec spec(rio::FileStatus status) {
  rio::OpenSpec s;
  s.status = status;
  s.form = rio::Form::Unformatted;
  return s;
}

void BM_WriteSlabFileAtLimits(benchmark::State& state) {
  BenchFolder folder;
  auto slab = qmtest::full_slab();
  for (auto _ : state) {
    rio::open(kUnit, "FULL.REI", spec(rio::FileStatus::Unknown));
    benchmark::DoNotOptimize(sf::write_image(kUnit, *slab));
    rio::close(kUnit);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size("FULL.REI")));
}
BENCHMARK(BM_WriteSlabFileAtLimits)->Unit(benchmark::kMillisecond);

void BM_ReadSlabFileAtLimits(benchmark::State& state) {
  BenchFolder folder;
  auto slab = qmtest::full_slab();
  rio::open(kUnit, "FULL.REI", spec(rio::FileStatus::Unknown));
  sf::write_image(kUnit, *slab);
  rio::close(kUnit);
  auto image = std::make_unique<sf::SlabImage>(*slab);
  for (auto _ : state) {
    rio::open(kUnit, "FULL.REI", spec(rio::FileStatus::Old));
    benchmark::DoNotOptimize(sf::read_image(kUnit, *image).kind);
    rio::close(kUnit);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size("FULL.REI")));
}
BENCHMARK(BM_ReadSlabFileAtLimits)->Unit(benchmark::kMillisecond);

// The floor: the same bytes as one record each way.
void BM_SlabFileBytesAsOneRecord(benchmark::State& state) {
  BenchFolder folder;
  auto slab = qmtest::full_slab();
  rio::open(kUnit, "FULL.REI", spec(rio::FileStatus::Unknown));
  sf::write_image(kUnit, *slab);
  rio::close(kUnit);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(fs::file_size("FULL.REI")));
  for (auto _ : state) {
    rio::open(kUnit, "ONE.REI", spec(rio::FileStatus::Unknown));
    rio::write_record(kUnit, {rio::ConstBytes{bytes.data(), bytes.size()}});
    rio::close(kUnit);
    rio::open(kUnit, "ONE.REI", spec(rio::FileStatus::Old));
    rio::read_record(kUnit, {rio::Bytes{bytes.data(), bytes.size()}});
    rio::close(kUnit);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(2 * bytes.size()));
}
BENCHMARK(BM_SlabFileBytesAsOneRecord)->Unit(benchmark::kMillisecond);

}  // namespace

// The same through the module's routines over the global blocks, scratch copies and all.
namespace {

void load_full_slab() {
  qm::reset_all_data_blocks();
  qm::NameField& f = qm::CFILENAMES.slab_data;
  std::memset(f.text, ' ', sizeof f.text);
  std::memcpy(f.text, "FULL-WQRAFT1.REI", 16);
  f.length = 16;
  sf::commit(*qmtest::full_slab());
}

void BM_SaveSlabAtLimits(benchmark::State& state) {
  BenchFolder folder;
  load_full_slab();
  for (auto _ : state) qm::WRITE_QUILLMARREIN_DATA();
  qm::reset_all_data_blocks();
}
BENCHMARK(BM_SaveSlabAtLimits)->Unit(benchmark::kMillisecond);

void BM_RestoreSlabAtLimits(benchmark::State& state) {
  BenchFolder folder;
  load_full_slab();
  qm::WRITE_QUILLMARREIN_DATA();
  for (auto _ : state) qm::READ_QUILLMARREIN_DATA();
  qm::reset_all_data_blocks();
}
BENCHMARK(BM_RestoreSlabAtLimits)->Unit(benchmark::kMillisecond);

}  // namespace
