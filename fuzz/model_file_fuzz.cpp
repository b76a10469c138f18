// Fuzzes the host model file's parser: any bytes must end in a status, never a crash or an overrun.
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/model_reader_image.h"

namespace {

class Bytes : public qm::WqRecordSource {
 public:
  Bytes(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  bool read_records(int32_t record, void* dst, size_t bytes) override {
    if (record < 1) return false;
    size_t at = static_cast<size_t>(record - 1) * 4;
    if (at > n_ || n_ - at < bytes) return false;
    if (bytes) std::memcpy(dst, d_ + at, bytes);
    return true;
  }

 private:
  const uint8_t* d_;
  size_t n_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes src(data, size);
  qm::WqModelImage image;
  qm::parse_wq_model(src, image);
  return 0;
}
