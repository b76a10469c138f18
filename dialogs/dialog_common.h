// What every dialog launcher of the module shares: the conversions at the launcher's boundary, the
// bar-specification text of the bar dialogs, the colour names, the Enter key of the bar dialogs,
// the reopen loop of the dialogs that hand a pick on the drawing back to their caller, and the help hook.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

namespace qm {

// Radio groups cross as 0-based indexes; a few launchers take the caller's choice from 1.
inline int32_t CHOICE_FROM_ONE_IN(int32_t value) { return value - 1; }
inline int32_t CHOICE_FROM_ONE_OUT(int32_t index) { return index + 1; }

// Bend angles: integer hundredths of a degree outside, degrees inside.
float BEND_ANGLE_IN(int32_t hundredths);
int32_t BEND_ANGLE_OUT(float degrees);

// A bar number typed in an edit box comes back cut to one decimal.
float BAR_NUMBER_OUT(float value);

// The diameters a bar may have, in millimetres, ascending.
constexpr int kAllowedDiameters[] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40, 50};
bool IS_ALLOWED_DIAMETER(int32_t diameter);

// The bar-specification field ("B12-200"): grade letter A..D, diameter, "-", spacing.
constexpr int kReinSpecBuffer = 43;  // the working buffer's characters, without its terminator
// Reads the field's text over the previous grade, diameter and spacing, keeping each one the text
// does not give validly, and writes the field back in its one form.
void SOLVE_REINSPEC_TEXT(std::string& field_text, int32_t& grade, int32_t& diameter, int32_t& spacing);
std::string FORM_REINSPEC_TEXT(int32_t grade, int32_t diameter, int32_t spacing);
// The field's cleaning, which other cells that hold a number share: upper case, blanks dropped at
// both ends, only the characters up to '>', '@' to 'D' and the bytes of GBK characters kept, every
// run of one repeated character that is not a digit collapsed. (The separator, or the "0" another
// caller names as its extra kept character, lies below '>' and is kept in any case.)
std::string clean_reinspec_text(std::string text);
// The first run of digits in a text; false when there is none or it has more than nine digits.
bool first_number_in(const std::string& text, int32_t& out);

// The host's colour numbers 0..15 by name (GBK), as two dialogs list them.
constexpr int kColourCount = 16;
const std::string& COLOUR_NAME(int colour);

// The Enter key of the bar dialogs: the focus moves on instead of the dialog ending.
bool ENTER_MOVES_FOCUS(qmp::Dialog& dialog);

// End codes of a reopen loop, kept by the dialog object: 0 OK, 1 Cancel, 2 and more a pick.
constexpr int32_t kReopenOk = 0;
constexpr int32_t kReopenCancel = 1;
// A pick button sets the dialog's end code and calls this to close the window at once.
void END_FOR_PICK(qmp::ModalWindow& window, int32_t& end_code, int32_t pick_code);

// Runs the window until it ends with OK or Cancel; after each pick code it calls pick(code) (the
// window is closed meanwhile) and shows the same window again, its values as they were left.
template <class Window, class Pick>
int32_t RUN_REOPEN_LOOP(Window& window, int32_t& end_code, Pick&& pick) {
  for (;;) {
    end_code = kReopenOk;
    int result = window.run_modal();
    if (result == qmp::kEndOk) end_code = kReopenOk;
    else if (result == qmp::kEndCancel || end_code < 2) end_code = kReopenCancel;
    if (end_code < 2) return end_code;
    pick(end_code);
  }
}

// A number typed in a field: blanks after it allowed. Anything else (empty, letters, a number no
// 4-byte real holds) is false and `out` stays.
bool read_real_number(const std::string& text, float& out);

// A whole number typed in a cell or field: blanks around it, an optional sign, digits, within 32
// bits. Anything else (empty, letters, too many digits) is false and `out` stays.
bool read_whole_number(const std::string& text, int32_t& out);

// The help hook: showing help is left out; the hook does nothing.
void SHOW_HELP_STUB(const char* text, int32_t& length);

}  // namespace qm
