// Fuzzes the record-file runtime's readers on one damaged file: unformatted records, direct-access
// statements and list-directed text must each end in a status, never a crash, an overrun or a hang.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/scratch_folder.h"
#include "platform/recio/recio.h"

namespace {

const std::string& scratch_file() {
  // Read by its full path from the folder the fuzzer runs in; the folder goes when the fuzzer ends.
  static std::string path = [] {
    qmfuzz::ScratchFolder::make("recio");
    return qmfuzz::ScratchFolder::scratch() + "/input.bin";
  }();
  return path;
}

namespace rio = qmp::recio;

void read_unformatted() {
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Unformatted;
  if (rio::open(31, scratch_file(), spec) != rio::kOk) return;
  int16_t i2 = 0;
  int32_t i4[3] = {};
  float r4[5] = {};
  char text[7];
  for (int n = 0; n < 64; ++n) {
    int status = (n % 3 == 0) ? rio::read_record(31, {rio::into(i2), rio::into(i4, 3)})
                 : (n % 3 == 1) ? rio::read_record(31, {rio::into(r4, 5), rio::into(text)})
                                : [] {
                                    std::vector<uint8_t> whole;
                                    return rio::read_record(31, whole);
                                  }();
    if (status == rio::kEndOfFile || status == rio::kDamaged) break;
  }
  rio::close(31);
}

void read_direct() {
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  spec.form = rio::Form::Unformatted;
  spec.access = rio::Access::Direct;
  spec.record_length = 4;
  if (rio::open(32, scratch_file(), spec) != rio::kOk) return;
  int32_t words[9] = {};
  int16_t halves[3] = {};
  int64_t record = 1;
  for (int n = 0; n < 64; ++n) {
    if (rio::read_direct(32, record, {rio::into(words, 1 + n % 9), rio::into(halves, n % 3)}) != rio::kOk) break;
    // Follow the file's own numbers as the model reader does with its group addresses.
    int64_t next = words[0] > 0 ? words[0] : rio::next_record(32);
    record = next > 0 && next < (int64_t(1) << 40) ? next : 1;
  }
  rio::close(32);
}

void read_list(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t counts[4] = {};
  float reals[6] = {};
  int16_t shorts[2] = {};
  char name[12];
  double wide = 0;
  const rio::ListItem items[] = {rio::item(std::span<int32_t>(counts)), rio::item(std::span<float>(reals)),
                                 rio::text_item(name, sizeof name), rio::item(std::span<int16_t>(shorts)),
                                 rio::item(wide)};
  rio::read_list_text(text, items);
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Old;
  if (rio::open(33, scratch_file(), spec) != rio::kOk) return;
  for (int n = 0; n < 32; ++n) {
    int32_t a = 0;
    float b = 0;
    if (rio::read_list(33, {rio::item(a), rio::item(b), rio::text_item(name, 5)}) == rio::kEndOfFile) break;
  }
  std::string line;
  while (rio::read_line(33, line) == rio::kOk) {
  }
  rio::close(33);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::put_file(scratch_file().c_str(), data, size);
  read_unformatted();
  read_direct();
  read_list(data, size);
  return 0;
}
