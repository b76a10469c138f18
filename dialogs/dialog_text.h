// printf-style formatting of the dialogs' GBK texts: the format is written in UTF-8 in the source
// and converted once; '%' never occurs inside a GBK double-byte character, so formatting is safe.
#pragma once
#include <string>

namespace qm {

std::string FORMAT_GBK(const char* utf8_format, ...);

}  // namespace qm
