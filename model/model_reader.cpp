// Reading the host model: the file through the record-file runtime into an image, then (only when it
// was read without fault) the image into the blocks and the stores.
#include "model/model_reader.h"

#include <string>

#include "platform/recio/recio.h"

namespace qm {

namespace recio = qmp::recio;

namespace {

// The direct-access records of the open model file.
class RecioRecordSource : public WqRecordSource {
 public:
  explicit RecioRecordSource(int unit) : unit_(unit) {}
  bool read_records(int32_t record, void* dst, std::size_t bytes) override {
    return recio::read_direct(unit_, record, {recio::Bytes{dst, bytes}}) == recio::kOk;
  }

 private:
  int unit_;
};

// A free unit number for the file. The host hands these out (CFG_GETUNIT and CFG_FREEUNIT); until
// the module's host wrappers reach this reader, the first unit from 60 up that no file holds serves,
// which is what the host's answer amounts to.
int take_unit() {
  for (int u = 60; u < 1000; ++u)
    if (u != 914 && !recio::inquire_unit(u).opened) return u;
  return 0;
}
void give_back_unit(int /*unit*/) {}

constexpr std::string_view kModelFileName = "wqdat.wq";

}  // namespace

WqParseResult read_model_file(std::string_view project_folder, WqModelImage& image) {
  image = WqModelImage{};
  WqParseResult result;
  std::string name(kModelFileName);
  if (!recio::exists(name) && !project_folder.empty()) name = std::string(project_folder) + name;
  int unit = take_unit();
  recio::OpenSpec spec;
  spec.status = recio::FileStatus::Old;
  spec.form = recio::Form::Unformatted;
  spec.access = recio::Access::Direct;
  spec.record_length = 4;
  spec.action = recio::Action::Read;
  if (unit == 0 || recio::open(unit, name, spec) != recio::kOk) {
    give_back_unit(unit);
    result.status = 1;
    result.reason = "the model file cannot be opened";
    return result;
  }
  RecioRecordSource source(unit);
  result = parse_wq_model(source, image);
  recio::close(unit);
  give_back_unit(unit);
  return result;
}

}  // namespace qm
