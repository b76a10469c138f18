// The UI driver: what stands between a modal dialog, a message box or the modeless window and the
// person who answers them. The headless driver (the default) writes each dialog to the transcript
// and answers it from the host script; tests may put a driver of their own in its place.
#pragma once
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

namespace qmp {

class UiDriver {
 public:
  virtual ~UiDriver() = default;
  // Works the window until it has ended (its own handlers end it; the driver never returns early).
  virtual void run_modal(ModalWindow& window) = 0;
  virtual MsgBoxResult message_box(std::string_view gbk_text, std::string_view gbk_caption, MsgBoxStyle style,
                                   MsgBoxIcon icon) = 0;
  virtual void modeless_changed(const ModelessWindow& window, std::string_view what) = 0;
};

UiDriver& ui_driver();
// Puts a driver in place (null restores the headless one); returns the one that was there.
UiDriver* set_ui_driver(UiDriver* driver);

// Answers from the script queue: "dialog BUTTON id=value ..." for a dialog or sheet, "msgbox WORD"
// for a message box. An empty queue answers Esc. An answer naming a control the window lacks, a
// control a person could not change (greyed or hidden), or a value it cannot take fails the run
// with the answer's script line; the window then gets Esc so the command still ends.
class HeadlessUiDriver : public UiDriver {
 public:
  void run_modal(ModalWindow& window) override;
  MsgBoxResult message_box(std::string_view gbk_text, std::string_view gbk_caption, MsgBoxStyle style,
                           MsgBoxIcon icon) override;
  void modeless_changed(const ModelessWindow& window, std::string_view what) override;

  // Writes the caption and every control (id, kind, label, value) to the transcript; a grid follows
  // its line with one line per row.
  static void write_window(const ModalWindow& window);
};

}  // namespace qmp
