// Headless message box: the text to the transcript, the answer from the script queue.
#include "platform/ui/message_box.h"

#include <string>

#include "platform/host/encoding.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace qmp {
namespace {
const char* buttons(MsgBoxStyle style) {
  switch (style) {
    case MsgBoxStyle::Ok: return "ok";
    case MsgBoxStyle::OkCancel: return "ok/cancel";
    case MsgBoxStyle::YesNo: return "yes/no";
    case MsgBoxStyle::YesNoCancel: return "yes/no/cancel";
  }
  return "ok";
}

MsgBoxResult escape_answer(MsgBoxStyle style) {
  switch (style) {
    case MsgBoxStyle::Ok: return MsgBoxResult::Ok;
    case MsgBoxStyle::YesNo: return MsgBoxResult::No;
    default: return MsgBoxResult::Cancel;
  }
}

bool allowed(MsgBoxStyle style, const std::string& word, MsgBoxResult& out) {
  if (word == "ok" && (style == MsgBoxStyle::Ok || style == MsgBoxStyle::OkCancel)) out = MsgBoxResult::Ok;
  else if (word == "cancel" && (style == MsgBoxStyle::OkCancel || style == MsgBoxStyle::YesNoCancel)) out = MsgBoxResult::Cancel;
  else if (word == "yes" && (style == MsgBoxStyle::YesNo || style == MsgBoxStyle::YesNoCancel)) out = MsgBoxResult::Yes;
  else if (word == "no" && (style == MsgBoxStyle::YesNo || style == MsgBoxStyle::YesNoCancel)) out = MsgBoxResult::No;
  else return false;
  return true;
}
}  // namespace

MsgBoxResult MessageBoxGbk(std::string_view gbk_text, std::string_view gbk_caption, MsgBoxStyle style) {
  transcript("message box [" + gbk_to_utf8(gbk_caption) + "] " + gbk_to_utf8(gbk_text) + " (" + buttons(style) + ")");
  auto& queue = ScriptQueue::instance();
  auto answer = queue.take({"msgbox"}, "a message-box answer");
  MsgBoxResult result = escape_answer(style);
  if (answer) {
    std::string word = answer->args.empty() ? "" : answer->args[0];
    if (!allowed(style, word, result)) {
      queue.fail("script line " + std::to_string(answer->line) + ": the message box has no button \"" + word + "\"");
      result = escape_answer(style);
    }
  }
  static const char* names[] = {"", "ok", "cancel", "", "", "", "yes", "no"};
  transcript(std::string("  answered ") + names[static_cast<int>(result)] + (answer ? "" : " (Esc)"));
  return result;
}

}  // namespace qmp
