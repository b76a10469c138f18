// Reading the host model: the file through the record-file runtime into an image, then (only when it
// was read without fault) the image into the blocks and the stores.
#include "model/model_reader.h"

#include <cmath>
#include <cstring>
#include <limits>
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

int32_t truncate_to_i32(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

ColumnTableRow column_table_row(const WqColumn& c) {
  return {c.node, c.section, static_cast<float>(c.offset_x), static_cast<float>(c.offset_y),
          static_cast<float>(c.angle)};
}

std::array<int32_t, 2> section_size_row(const WqXY& sizes) {
  return {truncate_to_i32(sizes.x), truncate_to_i32(sizes.y)};
}

CapPlacementRow cap_placement_row(const std::array<int32_t, 5>& w) {
  return {w[0], w[1], static_cast<float>(w[2]), static_cast<float>(w[3]), static_cast<float>(w[4])};
}

void fill_cap_kind_record(const std::array<float, 40>& A, std::array<int32_t, 23>& record) {
  // A(k) and word k counted from 1, as the layout gives them.
  auto a = [&](int k) { return A[static_cast<std::size_t>(k) - 1]; };
  auto word = [&](int k) -> int32_t& { return record[static_cast<std::size_t>(k) - 1]; };
  auto real_word = [&](int k, float v) { std::memcpy(&word(k), &v, 4); };
  int s = truncate_to_i32(a(2));
  if (s < 0) s = 0;
  if (s > wq_room::kCapKindSteps) s = wq_room::kCapKindSteps;
  word(1) = truncate_to_i32(a(1));
  for (int k = 1; k <= s; ++k) {
    word(1 + k) = truncate_to_i32(a(8 + k));
    word(6 + k) = truncate_to_i32(a(8 + s + k));
    word(11 + k) = truncate_to_i32(a(8 + 2 * s + k));
  }
  word(17) = s;
  real_word(18, a(5) / 0.001f);
  real_word(19, a(4) / 1000.0f);
  word(20) = truncate_to_i32(a(7) * 1000.0f);
  word(21) = truncate_to_i32(a(8) * 1000.0f);
  word(22) = truncate_to_i32(-a(9 + 3 * s));
  word(23) = truncate_to_i32(-a(10 + 3 * s));
}

}  // namespace qm
