// What the parts of the record-file runtime share among themselves, not offered to the module.
#pragma once
#include <string>
#include <vector>

namespace qmp::recio {

// Writes the lines one after another on a formatted sequential unit; the first failure ends it.
int write_lines(int unit, const std::vector<std::string>& lines);

}  // namespace qmp::recio
