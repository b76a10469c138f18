// The result file's messages, shown through the host platform's message box for now.
#include "model/result_file_prompt.h"

#include <string_view>

#include "platform/ui/message_box.h"

namespace qm {

void ShowResultFilePrompt(const char* buffer, int32_t length) {
  std::string_view text(buffer, length > 0 ? static_cast<size_t>(length) : 0);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  qmp::MessageBoxGbk(text, std::string_view(), qmp::MsgBoxStyle::Ok);
}

}  // namespace qm
