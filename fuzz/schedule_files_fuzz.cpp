// Fuzzes the bar-schedule reader: each input is "Quillmar.TAB" and "Inquire.TAB" in turn. The
// schedule must end either read whole, with a count inside its store, or refused (a message box says
// so) and empty; the file must be closed again.
#include <cstdint>

#include "blocks/reintable_block.h"
#include "fixtures/module_reset.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "slabfile/schedule_files.h"

namespace {

using qmfuzz::check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("tab");
  qmfuzz::ScratchFolder here;
  qmfuzz::count_message_boxes();
  qmtest::reset_module_and_host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  for (int32_t k : {1, 2}) {
    qmfuzz::put_file(k == 1 ? "Quillmar.TAB" : "Inquire.TAB", data, size);
    // A schedule of the last input is in the block: a refused file must not leave it there.
    qm::CREINTABLE.row_count = 7;
    qmfuzz::message_boxes = 0;
    qm::READ_REINTABLEDATA(k);
    const int32_t rows = qm::CREINTABLE.row_count;
    check(rows >= 0 && rows <= qm::kMaxReinTableRows, "the schedule's row count is outside its store");
    if (qmfuzz::message_boxes != 0) check(rows == 0, "a refused schedule file left rows");
    check(!qmfuzz::file_unit_left_open(), "the schedule file was left open");
  }
  return 0;
}
