// Where the result file's refusals and warnings are shown. The file's routines compose an
// 80-character message buffer; this one routine puts it before the user.
#pragma once
#include <cstdint>

namespace qm {

// Shows the composed message buffer (GBK, LENGTH characters). Until the host's prompt-line wrappers
// are in place it shows the text in a message box; its place is the prompt line with the buffer's
// full length, followed by the host's short message wait (1, 30).
void ShowResultFilePrompt(const char* buffer, int32_t length);

}  // namespace qm
