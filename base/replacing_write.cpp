// The replacing write and the host's file units.
#include "base/replacing_write.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "base/cfg.h"
#include "platform/host/transcript.h"

namespace qm {
namespace rio = qmp::recio;

// Without a host graphics object the host's unit operation answers nothing; these files then use
// one unit of their own, which is safe because none of them holds a file open across another call.
namespace {
constexpr int32_t kUnitWithoutHost = 61;
}

int32_t take_file_unit() {
  int32_t unit = kUnitWithoutHost;
  CFG_GETUNIT(unit);
  return unit;
}
void give_back_file_unit(int32_t unit) { CFG_FREEUNIT(unit); }

bool write_file_replacing(std::string_view name, rio::Form form, const std::function<int(int unit)>& write_records,
                          rio::LineEnd line_end) {
  const std::string_view target = rio::trimmed_name(name);
  if (target.empty()) return false;
  const std::string temporary = std::string(target) + ".TMP";

  const int32_t unit = take_file_unit();
  rio::OpenSpec spec;
  spec.status = rio::FileStatus::Unknown;
  spec.form = form;
  spec.access = rio::Access::Sequential;
  spec.action = rio::Action::Write;
  spec.line_end = line_end;
  int status = rio::open(unit, temporary, spec);
  if (status == rio::kOk) {
    status = write_records(unit);
    int closed = rio::close(unit, status == rio::kOk ? rio::Disposition::Keep : rio::Disposition::Delete);
    if (status == rio::kOk) status = closed;
  }
  give_back_file_unit(unit);
  if (status != rio::kOk) {
    rio::remove_file(temporary);
    return false;
  }
  // An existing file is found whatever the case of its name, and replaced under that spelling.
  std::error_code error;
  std::filesystem::rename(rio::resolve_name(temporary), rio::resolve_name(target), error);
  if (error) {
    rio::remove_file(temporary);
    return false;
  }
  // The runtime told of the temporary file; the host's record of files shows where it went.
  qmp::transcript_gbk("file renamed: ", temporary + " -> " + std::string(target));
  return true;
}

}  // namespace qm
