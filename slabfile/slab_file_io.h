// What the slab data file and the bar-schedule files share: file units from the host, and a write
// that reaches the file's name only when it is complete, so a failed save never costs the old file.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qm::slab_file {

// A unit number from the host for one file, given back when the file is closed.
int32_t take_unit();
void give_back_unit(int32_t unit);

// Writes NAME (a module name: GBK, trailing blanks ignored) through WRITE_RECORDS on an unformatted
// sequential unit. The records go to a temporary file beside it, which replaces NAME only after the
// last record was written and the file closed; on any failure the temporary file is removed, NAME
// is as it was, and the answer is false.
bool write_replacing(std::string_view name, const std::function<int(int unit)>& write_records);

// Keeps NAME beside itself under NAME plus SUFFIX, or, when an earlier kept file has that name, NAME
// plus SUFFIX and 2, 3, ...: an earlier kept file is never written over. keep_copy copies, keep_renamed
// renames; false (and nothing changed) when it could not.
bool keep_copy(std::string_view name, std::string_view suffix, std::string& copy_name);
bool keep_renamed(std::string_view name, std::string_view suffix, std::string& kept_name);

// A message box with the module's GBK text and an OK button.
void show_file_message(const std::string& gbk_text);

}  // namespace qm::slab_file
