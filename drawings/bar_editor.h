// The bar editor: every command of the three bar pages that works on laid bars enters here with its
// code, on the current bar layer; the editor prepares the shared state (the sheet form, the checks'
// highlights, the highest mark), runs the command and restores what it changed. It erases the drawn
// bar schedule of the mark checks, so it sits with the drawings.
#pragma once
#include <cstdint>

namespace qm {

// Runs bar-editor command CODE (2 to 20) on the current bar layer; other codes run only the steps
// every code shares.
void EDIT_QUILLMAR_REING(const int32_t& code);

// The layout commands the editor runs (codes 3 to 6, and after a copy): the routines of their own
// names. A test stands in for a layout here; it puts the routines back when it ends.
using LayoutCommand = void (*)(const int32_t& code, const int32_t& place);
struct BarLayoutCommands {
  LayoutCommand through, support, free, band;
};
BarLayoutCommands& bar_layout_commands();

}  // namespace qm
