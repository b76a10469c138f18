// The host platform's message box, answered headlessly from the host script ("msgbox yes").
#pragma once
#include <string_view>

namespace qmp {

enum class MsgBoxStyle { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgBoxResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
// The icon beside the text; the transcript names it.
enum class MsgBoxIcon { None, Question };

// Texts are GBK, as the module holds them. With no scripted answer the box gets Esc: Cancel where
// the box has it, Ok on an Ok box, No on a Yes/No box (which a person cannot close any other way
// without choosing).
MsgBoxResult MessageBoxGbk(std::string_view gbk_text, std::string_view gbk_caption, MsgBoxStyle style,
                           MsgBoxIcon icon = MsgBoxIcon::None);

}  // namespace qmp
