// Reading the host model at its limits: 8000 nodes, 7900 grid segments, a column on every node and a
// wall on every segment, so that the column claims and wall marks run over their largest tables.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "blocks/model_blocks.h"
#include "fixtures/model_builder.h"
#include "model/component_store.h"
#include "model/int_rec_stores.h"
#include "model/model_reader.h"
#include "model/tj_section.h"
#include "platform/host/host_blocks.h"

namespace {
namespace fs = std::filesystem;

qmtest::ModelBuilder largest_model() {
  qmtest::ModelBuilder b;
  constexpr int kRows = 100, kPerRow = 80;
  int section = b.column_section(500, 500);
  int wall = b.wall_section(240);
  for (int r = 0; r < kRows; ++r) {
    std::vector<int> row;
    for (int i = 0; i < kPerRow; ++i) row.push_back(b.node(6000.0f * i, 6000.0f * r));
    b.straight_grid_line(row);
    for (int n : row) b.column(n, section);
    for (int i = 1; i < kPerRow; ++i) b.wall(row[static_cast<std::size_t>(i) - 1], row[static_cast<std::size_t>(i)], wall);
  }
  return b;
}

void BM_ReadLargestModel(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "qm_model_reader_bench";
  fs::create_directories(dir);
  const fs::path previous = fs::current_path();
  largest_model().write(dir / "wqdat.wq");
  fs::current_path(dir);
  for (auto _ : state) {
    qm::reset_model_blocks();
    qmp::reset_host_blocks();
    qm::Int3RecStore.clear();
    qm::HzComponentStore.Clear();
    qm::TjSectionTable.Clear();
    int32_t status = -1;
    qm::RDWQDAT(status);
    benchmark::DoNotOptimize(status);
  }
  fs::current_path(previous);
  fs::remove_all(dir);
}
BENCHMARK(BM_ReadLargestModel)->Unit(benchmark::kMillisecond);

}  // namespace
