// printf-style formatting of the dialogs' GBK texts: the format is written in UTF-8 in the source
// and converted once; '%' never occurs inside a GBK double-byte character, so formatting is safe.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

namespace qm {

std::string FORMAT_GBK(const char* utf8_format, ...);

// The GBK texts of a list of UTF-8 literals (radio buttons, list entries).
std::vector<std::string> gbk_list(std::initializer_list<const char*> utf8);

}  // namespace qm
