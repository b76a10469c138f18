// What the slab data file and the bar-schedule files share beyond the replacing write and the file
// units of base/replacing_write.h: copies of a file kept beside it, and the file messages.
#pragma once
#include <string>
#include <string_view>

namespace qm::slab_file {

// Keeps NAME beside itself under NAME plus SUFFIX, or, when an earlier kept file has that name, NAME
// plus SUFFIX and 2, 3, ...: an earlier kept file is never written over. keep_copy copies, keep_renamed
// renames; false (and nothing changed) when it could not.
bool keep_copy(std::string_view name, std::string_view suffix, std::string& copy_name);
bool keep_renamed(std::string_view name, std::string_view suffix, std::string& kept_name);

// A message box with the module's GBK text and an OK button.
void show_file_message(const std::string& gbk_text);

}  // namespace qm::slab_file
