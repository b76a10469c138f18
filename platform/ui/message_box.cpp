// The message box hands itself to the UI driver, which shows it and brings back the answer.
#include "platform/ui/message_box.h"

#include "platform/ui/ui_driver.h"

namespace qmp {

MsgBoxResult MessageBoxGbk(std::string_view gbk_text, std::string_view gbk_caption, MsgBoxStyle style, MsgBoxIcon icon) {
  return ui_driver().message_box(gbk_text, gbk_caption, style, icon);
}

}  // namespace qmp
