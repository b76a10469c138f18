// Formatting of GBK dialog texts.
#include "dialogs/dialog_text.h"

#include <cstdarg>
#include <cstdio>

#include "base/gbk.h"

namespace qm {

// Turns UTF-8 source literals into GBK dialog text, either through a printf-style formatter that
// measures its result before writing it or entry by entry for a list of labels.
std::string FORMAT_GBK(const char* utf8_format, ...) {
  const std::string& format = GBK(utf8_format);
  va_list args;
  va_start(args, utf8_format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(nullptr, 0, format.c_str(), args);
  va_end(args);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format.c_str(), again);
    out.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return out;
}

std::vector<std::string> gbk_list(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* s : utf8) out.push_back(GBK(s));
  return out;
}

}  // namespace qm
