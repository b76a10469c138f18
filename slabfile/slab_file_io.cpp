// The kept copies and the file messages of the slab data and schedule files.
#include "slabfile/slab_file_io.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "base/gbk.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"
#include "platform/ui/message_box.h"

namespace qm::slab_file {
namespace rio = qmp::recio;

namespace {
// Kept copies of one file are numbered up to here; past it nothing more is kept.
constexpr int kMostKeptFiles = 999;

std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The first of NAME+SUFFIX, NAME+SUFFIX+"2", ... that no file of the folder has, whatever the case
// of its name (the folder is listed once).
bool free_name_beside(std::string_view original, std::string_view suffix, std::string& free_name) {
  const std::filesystem::path file = rio::resolve_name(original);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::set<std::string> taken;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
    taken.insert(lower_ascii(it->path().filename().string()));
  if (error) return false;
  const std::string base = lower_ascii(file.filename().string()) + lower_ascii(std::string(suffix));
  for (int n = 1; n <= kMostKeptFiles; ++n) {
    const std::string number = n == 1 ? std::string() : std::to_string(n);
    if (taken.count(base + number)) continue;
    free_name = std::string(original) + std::string(suffix) + number;
    return true;
  }
  free_name.clear();
  return false;
}
}  // namespace

bool keep_copy(std::string_view name, std::string_view suffix, std::string& copy_name) {
  const std::string_view original = rio::trimmed_name(name);
  if (original.empty() || !free_name_beside(original, suffix, copy_name)) return false;
  std::error_code error;
  std::filesystem::copy_file(rio::resolve_name(original), rio::resolve_name(copy_name),
                             std::filesystem::copy_options::none, error);
  if (error) return false;
  qmp::transcript_gbk("file copied: ", std::string(original) + " -> " + copy_name);
  return true;
}

bool keep_renamed(std::string_view name, std::string_view suffix, std::string& kept_name) {
  const std::string_view original = rio::trimmed_name(name);
  if (original.empty() || !free_name_beside(original, suffix, kept_name)) return false;
  std::error_code error;
  std::filesystem::rename(rio::resolve_name(original), rio::resolve_name(kept_name), error);
  if (error) return false;
  qmp::transcript_gbk("file renamed: ", std::string(original) + " -> " + kept_name);
  return true;
}

void show_file_message(const std::string& gbk_text) {
  qmp::MessageBoxGbk(gbk_text, GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
}

}  // namespace qm::slab_file
