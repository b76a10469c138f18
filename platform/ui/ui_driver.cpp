// The headless UI driver: dialogs and message boxes to the transcript, answers from the script.
#include "platform/ui/ui_driver.h"

#include <string>

#include "platform/host/encoding.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace qmp {
namespace {

// Stands in for the person at the screen: windows and message boxes are written to the transcript,
// and their answers are taken from the script queue. A modal run writes the window, takes one
// answer, sets its values, presses its button and writes the window again until it has finished.
// An answer that is absent or cannot be carried out ends in Esc, so a run does not wait for input.
// Callers reach the driver in use through one accessor, and another driver can be put in its
// place.
HeadlessUiDriver& headless() {
  static HeadlessUiDriver driver;
  return driver;
}

// Null stands for the headless driver. The pointer is not owned, so a driver put here must outlive
// its use.
UiDriver*& current() {
  static UiDriver* driver = nullptr;
  return driver;
}

// One transcript line per control, so a dialog's text with line breaks shows them as \n.
std::string one_line(std::string_view gbk) {
  std::string utf8 = gbk_to_utf8(gbk), out;
  for (char c : utf8) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return "\"" + out + "\"";
}

// The visible and enabled lists may be shorter than the items; an item without an entry counts as
// visible and enabled. A hidden item is marked only as hidden, even if it is greyed as well.
std::string items_text(const Control& c) {
  std::string out = " [";
  for (size_t i = 0; i < c.items.size(); ++i) {
    if (i) out += ", ";
    out += std::to_string(i) + " " + one_line(c.items[i]);
    if (i < c.item_visible.size() && !c.item_visible[i]) out += " (hidden)";
    else if (i < c.item_enabled.size() && !c.item_enabled[i]) out += " (greyed)";
  }
  return out + "]";
}

std::string control_line(const Control& c) {
  std::string line = "  " + c.id + ": " + control_kind_name(c.kind) + " " + one_line(c.label);
  switch (c.kind) {
    case ControlKind::EditInt:
    case ControlKind::EditReal:
    case ControlKind::EditText: line += " = " + one_line(c.text); break;
    case ControlKind::Check: line += " = " + std::to_string(c.value); break;
    case ControlKind::Radio:
    case ControlKind::Combo:
    case ControlKind::List: line += " = " + std::to_string(c.value) + items_text(c); break;
    case ControlKind::Picture: line += " " + std::to_string(c.width) + "x" + std::to_string(c.height); break;
    case ControlKind::Grid: line += " " + c.grid.transcript_summary(); break;
    case ControlKind::ScrollBar:
      line += " = " + std::to_string(c.value) + " [" + std::to_string(c.range_min) + ".." + std::to_string(c.range_max) + "]";
      break;
    default: break;
  }
  if (!c.visible) line += " (hidden)";
  else if (!c.enabled) line += " (greyed)";
  return line;
}

const char* style_buttons(MsgBoxStyle style) {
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

// Writes the result only when the word names a button of this style; on false the caller's value
// is untouched. The words are matched exactly, in lower case.
bool allowed(MsgBoxStyle style, const std::string& word, MsgBoxResult& out) {
  if (word == "ok" && (style == MsgBoxStyle::Ok || style == MsgBoxStyle::OkCancel)) out = MsgBoxResult::Ok;
  else if (word == "cancel" && (style == MsgBoxStyle::OkCancel || style == MsgBoxStyle::YesNoCancel)) out = MsgBoxResult::Cancel;
  else if (word == "yes" && (style == MsgBoxStyle::YesNo || style == MsgBoxStyle::YesNoCancel)) out = MsgBoxResult::Yes;
  else if (word == "no" && (style == MsgBoxStyle::YesNo || style == MsgBoxStyle::YesNoCancel)) out = MsgBoxResult::No;
  else return false;
  return true;
}

}  // namespace

UiDriver& ui_driver() { return current() ? *current() : headless(); }

// Returns the driver that was in use, never null, so a caller can hand it back later to restore
// it. The headless driver is stored as null, and passing null selects it as well.
UiDriver* set_ui_driver(UiDriver* driver) {
  UiDriver* previous = current() ? current() : &headless();
  current() = driver == &headless() ? nullptr : driver;
  return previous;
}

void HeadlessUiDriver::write_window(const ModalWindow& window) {
  transcript("dialog " + one_line(window.caption_text()));
  std::string page;
  for (const auto& shown : window.shown_controls()) {
    // The title starts out empty, so a plain dialog, whose controls carry no page title, gets no
    // page line.
    if (shown.page_title != page) {
      page = shown.page_title;
      transcript(" page " + one_line(page));
    }
    transcript(control_line(*shown.control));
    if (shown.control->kind == ControlKind::Grid)
      for (const auto& row : shown.control->grid.transcript_rows()) transcript("    " + row);
  }
}

// The window's own handlers run inside these calls and may end it at any point, which is why the
// finished state is asked again after each step.
void HeadlessUiDriver::run_modal(ModalWindow& window) {
  auto& queue = ScriptQueue::instance();
  write_window(window);
  while (!window.finished()) {
    auto answer = queue.take({"dialog"}, "a dialog answer");
    // No answer, or one without a button word, counts as Esc. The loop is left even if the dialog
    // refuses it, and the check after the loop then closes the dialog.
    if (!answer || answer->args.empty()) {
      transcript("  answered Esc");
      window.person_escape();
      break;
    }
    const std::string where = "script line " + std::to_string(answer->line) + ": ";
    std::string error;
    std::string text = "  answered";
    for (const auto& a : answer->args) text += " " + a;
    transcript(text);
    // The first argument is the button and the rest are ID=VALUE pairs, set in script order before
    // the button is pressed. The first error stops the remaining pairs.
    for (size_t i = 1; i < answer->args.size() && error.empty(); ++i) {
      const std::string& pair = answer->args[i];
      // Splits at the first equals sign, so a value may contain more of them: A=b=c sets A to b=c.
      size_t eq = pair.find('=');
      if (eq == std::string::npos) error = "\"" + pair + "\" is not ID=VALUE";
      else error = window.person_set(std::string_view(pair).substr(0, eq), std::string_view(pair).substr(eq + 1));
      // A handler may close the dialog while a value is being set. The button can then no longer
      // be pressed, so this is reported as a script error.
      if (error.empty() && window.finished())
        error = "the dialog closed before \"" + answer->args[0] + "\" was pressed";
    }
    if (error.empty()) {
      const std::string& button = answer->args[0];
      if (button == "esc") window.person_escape();
      else if (button == "enter") window.person_enter();
      // "look": the person sets the values and reads the dialog again without pressing anything.
      else if (button != "look") error = window.person_press(button);
    }
    // After an error the run ends here and takes no further answers from the script for this
    // dialog.
    if (!error.empty()) {
      queue.fail(where + error);
      transcript("  error: " + error + "; the dialog gets Esc");
      if (!window.finished()) window.person_escape();
      break;
    }
    // Shows what the answer changed, such as controls the handlers hid or greyed, before the next
    // answer is taken.
    if (!window.finished()) write_window(window);
  }
  // A dialog that refuses even Esc would hold the command for ever; the host closes it.
  if (!window.finished()) window.force_end(kEndCancel);
}

MsgBoxResult HeadlessUiDriver::message_box(std::string_view gbk_text, std::string_view gbk_caption, MsgBoxStyle style,
                                           MsgBoxIcon icon) {
  const char* icon_text = icon == MsgBoxIcon::Question ? ", question icon" : "";
  transcript("message box [" + gbk_to_utf8(gbk_caption) + "] " + gbk_to_utf8(gbk_text) + " (" + style_buttons(style) +
             icon_text + ")");
  auto& queue = ScriptQueue::instance();
  auto answer = queue.take({"msgbox"}, "a message-box answer");
  // The Esc result is the starting value and stays when the script has no answer.
  MsgBoxResult result = escape_answer(style);
  if (answer) {
    std::string word = answer->args.empty() ? "" : answer->args[0];
    // A word the box has no button for, including an empty one, is reported to the queue, and the
    // box is answered as by Esc.
    if (!allowed(style, word, result)) {
      queue.fail("script line " + std::to_string(answer->line) + ": the message box has no button \"" + word + "\"");
      result = escape_answer(style);
    }
  }
  // Indexed by the numeric value of the result, so Yes, which is 6, finds "yes"; the empty entries
  // fill values the enum does not use. A new result needs an entry at its own number.
  static const char* names[] = {"", "ok", "cancel", "", "", "", "yes", "no"};
  transcript(std::string("  answered ") + names[static_cast<int>(result)] + (answer ? "" : " (Esc)"));
  return result;
}

void HeadlessUiDriver::modeless_changed(const ModelessWindow& window, std::string_view what) {
  transcript("window " + one_line(window.caption()) + " " + std::string(what));
}

}  // namespace qmp
