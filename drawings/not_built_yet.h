// Routines of the working drawing, the sections and the crack check that the dispatcher, the life cycle and the page switches
// already call but whose own work has not been built yet. Each one says in the transcript that it was
// reached and does nothing else; it is never reported as done. When a routine is built it moves out of
// this file into its topic's file, under the same name, and this list shrinks to empty.
#pragma once
#include <cstdint>

namespace qm {

void CALC_SLAB_CRACK();
void SHOW_CRACKFILE();
void WORKING_CONTENT(int32_t& code);
void DRAW_QUILLMAR_SECTIONFIGURE();
void DELE_SECTIONFIGURE();
void MOVE_SECTIONFIGURE();
void DRAW_QUILLMAR_WORKINGREINSITE(int32_t& all);
void REDRAW_REINTABLE(int32_t& mode);
void DEL_REINTABLE(int32_t& mode);
void HIDE_REINTABLE_WND();
void CLOSE_REINTABLE_WND();
void DELE_OLDSECTIONFIGURE();
void DRAW_OLDSECTIONFIGURE();

}  // namespace qm
