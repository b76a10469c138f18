// Fuzzes the bar-schedule reader: each input is "Quillmar.TAB" and "Inquire.TAB" in turn. The
// schedule must end either read whole, with a count inside its store, or refused (a message box says
// so) and empty; the file must be closed again.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "blocks/reintable_block.h"
#include "fixtures/module_reset.h"
#include "fuzz/scratch_folder.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"
#include "slabfile/schedule_files.h"
#include "slabfile/slab_file_io.h"

namespace {

size_t messages = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("tab");
  qmfuzz::ScratchFolder here;
  qmp::set_transcript_sink([](std::string_view line) {
    if (line.rfind("message box", 0) == 0) ++messages;
  });
  qmtest::reset_module_and_host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  for (int32_t k : {1, 2}) {
    {
      FILE* f = std::fopen(k == 1 ? "Quillmar.TAB" : "Inquire.TAB", "wb");
      if (!f) std::abort();
      if (size) std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
    // A schedule of the last input is in the block: a refused file must not leave it there.
    qm::CREINTABLE.row_count = 7;
    messages = 0;
    qm::READ_REINTABLEDATA(k);
    const int32_t rows = qm::CREINTABLE.row_count;
    check(rows >= 0 && rows <= qm::kMaxReinTableRows, "the schedule's row count is outside its store");
    if (messages != 0) check(rows == 0, "a refused schedule file left rows");
    const int32_t unit = qm::slab_file::take_unit();
    const bool left_open = qmp::recio::inquire_unit(unit).opened;
    qm::slab_file::give_back_unit(unit);
    check(!left_open, "the schedule file was left open");
  }
  return 0;
}
