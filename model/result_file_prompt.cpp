// The result file's messages go to the host's prompt line, with the host's short wait so the user
// sees them before the next one.
#include "model/result_file_prompt.h"

#include "base/cfg.h"
#include "base/interaction.h"

namespace qm {

void ShowResultFilePrompt(const char* buffer, int32_t length) {
  if (!buffer || length <= 0) return;
  prompt(std::string_view(buffer, static_cast<size_t>(length)));
  CFG_MSGWAIT(1, 30);
}

}  // namespace qm
