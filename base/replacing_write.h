// Files the module writes whole (the slab data file, the schedule files, "RAFTREIN.CAL"): the
// records go to a temporary file that takes the file's name only once it is complete, so a failed
// write never costs the old file. And the host's file units they are written through.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/recio/recio.h"

namespace qm {

// A unit number from the host for one file, given back when the file is closed.
int32_t take_file_unit();
void give_back_file_unit(int32_t unit);

// Writes NAME (a module name: GBK, trailing blanks ignored) through WRITE_RECORDS on a sequential
// unit of FORM (formatted lines ending in LINE_END). The records go to NAME plus ".TMP", which
// replaces NAME only after WRITE_RECORDS answered kOk and the file closed; on any failure the
// temporary file is removed, NAME is as it was, and the answer is false.
bool write_file_replacing(std::string_view name, qmp::recio::Form form,
                          const std::function<int(int unit)>& write_records,
                          qmp::recio::LineEnd line_end = qmp::recio::LineEnd::Lf);

}  // namespace qm
