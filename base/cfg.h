// The module's wrappers of the host's graphics operations: one CFG_ routine per row of the host
// table (platform/host/graphics_ops.h holds the rows and what each argument means). Every routine of
// the module draws, prompts, picks and asks for file units through these, never through `m_pCfg`.
// What the host only reads goes by `const&` (arrays by `const*`), so a caller passes a constant or
// an expression as it stands; what the host writes goes by `&`. With no host graphics object a
// wrapper calls nothing, returns 0 (0.0 for a real result) and leaves its out-arguments as they
// were, so a caller that loops on a status must start it at a value that ends the loop. Prompts and
// the point, window and polygon input go through base/interaction.h, not through these directly.
#pragma once
#include <cstdint>

#include "platform/host/graphics_ops.h"

namespace qm {

#define QM_IN_FORM(T) const T&
#define QM_CFG_DECLARE_PLAIN(name, result, params) result CFG_##name params;
#define QM_CFG_DECLARE_SPECIAL(name, result, params)
#define QM_CFG_DECLARE(name, result, params, args, form) QM_CFG_DECLARE_##form(name, result, params)
QM_HOST_GRAPHICS_OPERATIONS(QM_CFG_DECLARE)
#undef QM_CFG_DECLARE
#undef QM_CFG_DECLARE_SPECIAL
#undef QM_CFG_DECLARE_PLAIN
#undef QM_IN_FORM

// The setting forms of the four rows whose first value 9999 makes the host answer the current
// values: called with variables a wrapper above can read back, called with constants one of these
// sets (the host answers nothing a caller could keep).
void CFG_PEN(const int32_t& layer, const int32_t& line_type, const int32_t& width, const int32_t& colour,
             const int32_t& tag);
void CFG_STOREMODE(const int32_t& mode);
void CFG_XORMODE(const int32_t& on);
void CFG_CURFIGURE(const int32_t& figure);

// The exclusive-or and store modes of the host as a routine found them, read back when it starts and
// put back when it ends, however it ends.
class SavedDrawingModes {
 public:
  SavedDrawingModes() {
    CFG_XORMODE(xor_);
    CFG_STOREMODE(store_);
  }
  ~SavedDrawingModes() {
    if (xor_ != 9999) CFG_XORMODE(xor_);
    if (store_ != 9999) CFG_STOREMODE(store_);
  }
  SavedDrawingModes(const SavedDrawingModes&) = delete;
  SavedDrawingModes& operator=(const SavedDrawingModes&) = delete;

 private:
  int32_t xor_ = 9999, store_ = 9999;
};

// The three wrappers whose arguments differ from what the host receives.

// Writes the integer `value` as decimal digits into `text` and answers their count in `n`. The host
// is given no length (its operation has none), so it writes into a scratch buffer of the wrapper and
// the wrapper copies at most `text_size` characters: a caller's short buffer is never overrun, and
// `n` never exceeds `text_size`.
void CFG_NUMTEXT(int32_t& n, char* text, int32_t text_size, const int32_t& value);

// Sends the host's drawing into the drawing target `dc` (a dialog's picture control) sized to the
// rectangle, which travels by value (on = 1), answering the target that was active before; with
// on = 0 and that answered target drawing goes back to it. Called only by the dialogs.
int32_t CFG_DRAWTODC(const int32_t& dc, int32_t left, int32_t top, int32_t right, int32_t bottom, const int32_t& on);

// Orders the list of record numbers before the integer-triple store deletes by them; the host takes
// the count and the list as they are, not by reference.
void CFG_SORTLIST(const int32_t& n, int32_t* list);

}  // namespace qm
