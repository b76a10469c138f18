// File units, the replacing write, and the file messages of the slab data and schedule files.
#include "slabfile/slab_file_io.h"

#include <filesystem>
#include <system_error>

#include "base/gbk.h"
#include "base/replacing_write.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"
#include "platform/ui/message_box.h"

namespace qm::slab_file {
namespace rio = qmp::recio;

int32_t take_unit() { return take_file_unit(); }
void give_back_unit(int32_t unit) { give_back_file_unit(unit); }

bool write_replacing(std::string_view name, const std::function<int(int unit)>& write_records) {
  return write_file_replacing(name, rio::Form::Unformatted, write_records);
}

bool keep_copy(std::string_view name, std::string_view suffix, std::string& copy_name) {
  const std::string_view original = rio::trimmed_name(name);
  copy_name = std::string(original) + std::string(suffix);
  std::error_code error;
  std::filesystem::copy_file(rio::resolve_name(original), rio::resolve_name(copy_name),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) return false;
  qmp::transcript_gbk("file copied: ", std::string(original) + " -> " + copy_name);
  return true;
}

void show_file_message(const std::string& gbk_text) {
  qmp::MessageBoxGbk(gbk_text, GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
}

}  // namespace qm::slab_file
