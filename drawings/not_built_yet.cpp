// Placeholders: each says it was reached; see drawings/not_built_yet.h.
#include "drawings/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void CALC_SLAB_CRACK() { report_not_built("CALC_SLAB_CRACK"); }
void SHOW_CRACKFILE() { report_not_built("SHOW_CRACKFILE"); }
void WORKING_CONTENT(int32_t& code) { report_not_built("WORKING_CONTENT", code); }
void DRAW_QUILLMAR_SECTIONFIGURE() { report_not_built("DRAW_QUILLMAR_SECTIONFIGURE"); }
void DELE_SECTIONFIGURE() { report_not_built("DELE_SECTIONFIGURE"); }
void MOVE_SECTIONFIGURE() { report_not_built("MOVE_SECTIONFIGURE"); }
void DRAW_QUILLMAR_WORKINGREINSITE(int32_t& all) { report_not_built("DRAW_QUILLMAR_WORKINGREINSITE", all); }
void REDRAW_REINTABLE(int32_t& mode) { report_not_built("REDRAW_REINTABLE", mode); }
void DEL_REINTABLE(int32_t& mode) { report_not_built("DEL_REINTABLE", mode); }
void HIDE_REINTABLE_WND() { report_not_built("HIDE_REINTABLE_WND"); }
void CLOSE_REINTABLE_WND() { report_not_built("CLOSE_REINTABLE_WND"); }
void DELE_OLDSECTIONFIGURE() { report_not_built("DELE_OLDSECTIONFIGURE"); }
void DRAW_OLDSECTIONFIGURE() { report_not_built("DRAW_OLDSECTIONFIGURE"); }

}  // namespace qm
