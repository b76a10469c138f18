// The result file's messages go to the host's prompt line, with the host's short wait so the user
// sees them before the next one.
#include "model/result_file_prompt.h"

#include "base/cfg.h"

namespace qm {

void ShowResultFilePrompt(const char* buffer, int32_t length) {
  if (!buffer || length <= 0) return;
  CFG_PROMPT(buffer, length);
  int32_t a = 1, b = 30;
  CFG_MSGWAIT(a, b);
}

}  // namespace qm
