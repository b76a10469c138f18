// Fuzzes the analysis-result file reader. A good file is written once; each input overwrites words
// of it (pairs of a byte offset and a value), so the damage reaches the header, the directory and
// the regions alike. Every request must end in a refusal or a delivery inside the caller's buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "model/result_file.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

std::vector<uint8_t>& good_file() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

void write_good_file() {
  qm::SETEF_DATAFILENAME("", 0);
  char name[20];
  std::memset(name, ' ', sizeof name);
  qm::WRITE_EFDAT(-1, "OPEN", name, sizeof name, 0);
  const struct {
    const char* name;
    int32_t value;
  } counts[] = {{"NJJ_", 40}, {"NP_", 2}, {"NB_", 3}, {"KBM_", 4}, {"NBZ_", 5}, {"NHZS_", 6}, {"NROM_", 7}};
  for (const auto& c : counts) qm::WRITE_EFDAT(0, c.name, &c.value, 4, -1);
  std::vector<float> values(4000);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i) * 0.5f;
  for (const char* array : {"JXY", "NZ", "BBE", "TP", "PJD", "IBLK", "AREA_S"})
    qm::WRITE_EFDAT(0, array, values.data(), values.size() * 4, -1);
  qm::WRITE_EFDAT(0, "CLOSE", nullptr, 0, -1);
  qmp::recio::close_all();
  std::ifstream in("EF_DATA.ef", std::ios::binary);
  good_file().assign(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qmfuzz::ScratchFolder::make("ef");
  qmfuzz::ScratchFolder here;
  qmp::set_transcript_sink(nullptr);
  write_good_file();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::ScratchFolder here;
  std::vector<uint8_t> file = good_file();
  size_t i = 0;
  // The first byte may cut the file short: a file that ends anywhere must read safely too.
  if (size > 0 && data[0] < 16) file.resize(file.size() * data[0] / 16);
  for (i = 1; i + 8 <= size; i += 8) {
    uint32_t offset, value;
    std::memcpy(&offset, data + i, 4);
    std::memcpy(&value, data + i + 4, 4);
    if (file.size() >= 4) std::memcpy(file.data() + (offset % (file.size() - 3)), &value, 4);
  }
  {
    std::ofstream out("EF_DATA.ef", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  std::memset(&qm::CEFINDEX, 0, sizeof qm::CEFINDEX);
  qm::SETEF_DATAFILENAME("", 0);
  qm::READ_EFDAT(0, "OPEN", nullptr, 0, -1);
  std::vector<float> dest(2048);
  int32_t count = 0;
  for (const char* c : {"NJJ_", "NP_", "NB_", "KBM_", "GBXS_"}) qm::READ_EFDAT(0, c, &count, 4, -1);
  for (const char* array : {"JXY", "NZ", "BBE", "TP", "PJD", "IBLK", "AREA_S", "X123", "JAN", "SAFE"}) {
    qm::READ_EFDAT(0, array, dest.data(), dest.size() * 4, -1);
    qm::READ_EFDAT(2, array, dest.data(), dest.size() * 4, -1);
    qm::READ_EFDAT(0, array, dest.data(), dest.size() * 4, 7);
  }
  qm::READ_EFDAT(0, "CLOSE", nullptr, 0, -1);
  qmp::recio::close_all();
  return 0;
}
