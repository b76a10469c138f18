// Where the result file's refusals and warnings are shown. The file's routines compose an
// 80-character message buffer; this one routine puts it before the user.
#pragma once
#include <cstdint>

namespace qm {

// Shows the composed message buffer (GBK, LENGTH characters, ending in the prompt's backslash) on the
// host's prompt line, followed by the host's short message wait (1, 30).
void ShowResultFilePrompt(const char* buffer, int32_t length);

}  // namespace qm
