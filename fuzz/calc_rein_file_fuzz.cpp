// Fuzzes the reader of "RAFTREIN.CAL": each input is the file. The stores must end either read whole,
// every count inside its store, or refused (message 9 in a box) and empty with the header and the
// unit data as they were; the file must be closed again.
#include <cstdint>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "fixtures/module_reset.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "net/calc_rein_file.h"

namespace {

using qmfuzz::check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("cal");
  qmfuzz::ScratchFolder here;
  qmfuzz::count_message_boxes();
  qmtest::reset_module_and_host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  qmfuzz::put_file("RAFTREIN.CAL", data, size);
  // What the last input left, marked so that a refused file can be told from a taken one.
  qm::CCALCREIN.method = -7;
  qm::CLAYREIN.concrete_grade = -7;
  qm::CCALCUNIT.unit_count = 3;
  qm::CCALCUNIT.list_length = 5;
  qmfuzz::message_boxes = 0;
  qm::READ_CALCREIN();
  const qm::CalcReinBlock& r = qm::CCALCREIN;
  const qm::CalcUnitBlock& u = qm::CCALCUNIT;
  check(r.node_count >= 0 && r.node_count <= qm::kMaxCalcNodes, "node count outside its store");
  check(r.region_count >= 0 && r.region_count <= qm::kMaxCalcRegions, "region count outside its store");
  check(r.support_count >= 0 && r.support_count <= qm::kMaxCalcSupports, "support count outside its store");
  check(r.column_bottom_count >= 0 && r.column_bottom_count <= qm::kMaxCalcColumnBottoms,
        "column-bottom count outside its store");
  check(r.band_count >= 0 && r.band_count <= qm::kMaxCalcBands, "band count outside its store");
  check(u.unit_count >= 0 && u.unit_count <= qm::kMaxCalcUnits, "unit count outside its store");
  check(u.list_length >= 0 && u.list_length <= qm::kMaxCalcUnitEntries, "list length outside its store");
  for (int32_t i = 0; i < r.region_count; ++i)
    check(r.regions[i].corner_count >= 0 && r.regions[i].corner_count <= qm::kMaxCalcRegionCorners,
          "a region's corners outside its room");
  if (qmfuzz::message_boxes != 0) {
    check(r.node_count + r.region_count + r.support_count + r.column_bottom_count + r.band_count == 0,
          "a refused file left items");
    check(r.method == -7 && qm::CLAYREIN.concrete_grade == -7, "a refused file changed the header");
    check(u.unit_count == 3 && u.list_length == 5, "a refused file changed the unit data");
  }
  check(!qmfuzz::file_unit_left_open(), "the computed file was left open");
  return 0;
}
