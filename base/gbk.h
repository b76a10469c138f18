// The module's texts are GBK bytes, as the host expects and the files store; sources are UTF-8.
// GBK("...") converts a literal once and keeps the result for the life of the library.
#pragma once
#include <string>
#include <string_view>

namespace qm {

const std::string& GBK(std::string_view utf8_literal);

}  // namespace qm
