// Placeholders: each says it was reached; see core/not_built_yet.h.
#include "core/not_built_yet.h"

#include <string>

#include "platform/host/transcript.h"

namespace qm {
namespace {
// Lets callers run through routines that so far only announce themselves: each function writes one
// line with its own name to the host transcript and returns. No block, drawing or data file
// changes here, so callers go on with the state they had. Arguments passed by reference or pointer
// come back as they were, except the ok of DLG_FIND_NODE_MEMB.
void reached(const char* routine) { qmp::transcript(std::string("  reached ") + routine + " (not built yet)"); }
// Adds the value in brackets: the start-up's WORKING_CONTENT call with 17 is traced as "reached
// WORKING_CONTENT(17) (not built yet)".
void reached(const char* routine, int32_t arg) {
  qmp::transcript(std::string("  reached ") + routine + "(" + std::to_string(arg) + ") (not built yet)");
}
}  // namespace

void SHEET_CELLPARA() { reached("SHEET_CELLPARA"); }
void SHEET_SETREINPARA() { reached("SHEET_SETREINPARA"); }
void ADD_TWOPOINT_NETLINE() { reached("ADD_TWOPOINT_NETLINE"); }
void ADD_POINTLINE_NETLINE() { reached("ADD_POINTLINE_NETLINE"); }
void ADD_CONTINUE_NETLINE() { reached("ADD_CONTINUE_NETLINE"); }
void ADD_RECTANGLE_NETLINE() { reached("ADD_RECTANGLE_NETLINE"); }
void DEL_NETLINE() { reached("DEL_NETLINE"); }
void RESUME_DEL_NETLINE() { reached("RESUME_DEL_NETLINE"); }
void SET_SPANREIN_NETLINE() { reached("SET_SPANREIN_NETLINE"); }
void DEL_SPANREIN_NETLINE() { reached("DEL_SPANREIN_NETLINE"); }
void DEL_SPANREIN_NETLINENODE() { reached("DEL_SPANREIN_NETLINENODE"); }
void ADD_SPANREIN_NETLINENODE() { reached("ADD_SPANREIN_NETLINENODE"); }
void DLG_FIND_NODE_MEMB(int32_t& which, int32_t& number, int32_t& ok) {
  // Cleared on every call, so the caller cannot take a leftover 1 for a successful pick; which and
  // number are not written.
  ok = 0;
  reached("DLG_FIND_NODE_MEMB", which);
}
void CONVERTCALCRESULTDATA() { reached("CONVERTCALCRESULTDATA"); }
void MODIFY_CALC_REGIONREIN() { reached("MODIFY_CALC_REGIONREIN"); }
void MODIFY_CALC_SIDEREIN() { reached("MODIFY_CALC_SIDEREIN"); }
void MODIFY_CALC_COLUBOTREIN() { reached("MODIFY_CALC_COLUBOTREIN"); }
void MODIFY_CALC_BANDREIN() { reached("MODIFY_CALC_BANDREIN"); }
void ADD_CALC_REGIONREINALL() { reached("ADD_CALC_REGIONREINALL"); }
void ADD_CALC_REGIONREIN() { reached("ADD_CALC_REGIONREIN"); }
void LINK_CALCSIDEREIN() { reached("LINK_CALCSIDEREIN"); }
void ADD_CALC_REGIONREINOLD() { reached("ADD_CALC_REGIONREINOLD"); }
void ADD_CALC_BANDREIN() { reached("ADD_CALC_BANDREIN"); }
void SET_CALC_REGIONREINSTATUS() { reached("SET_CALC_REGIONREINSTATUS"); }
void CHECK_CALCREIN_REPEAT() { reached("CHECK_CALCREIN_REPEAT"); }
void SHOW_QUILLMAR_REIN() { reached("SHOW_QUILLMAR_REIN"); }
void AUTODRAWCALCREIN() { reached("AUTODRAWCALCREIN"); }
// The computed-bar page calls this before SHOW_CALCREINDATA; the data in memory stay as they were.
void READ_CALCREIN() { reached("READ_CALCREIN"); }
// Called first when the computed-bar page is left. No file is written, so the call saves nothing
// of that page's work.
void WRITE_CALCREIN() { reached("WRITE_CALCREIN"); }
void SHOW_CALCREINDATA() { reached("SHOW_CALCREINDATA"); }
void EDIT_QUILLMAR_REING(int32_t& code) { reached("EDIT_QUILLMAR_REING", code); }
void SET_MADENG_REIN() { reached("SET_MADENG_REIN"); }
void DEL_MADENG_REIN() { reached("DEL_MADENG_REIN"); }
void MODI_MADENG_REIN() { reached("MODI_MADENG_REIN"); }
void MODI_MADENG_REINAREA() { reached("MODI_MADENG_REINAREA"); }
// Only the first argument is traced. The three bar pages each pass 1, so their lines read the same
// and the bar layer cannot be told from the transcript.
void SHOW_REIN_CONTENT(int32_t& all, int32_t& bar_layer) { reached("SHOW_REIN_CONTENT", all); }
void DRAW_QUILLMAR_REIN(int32_t& bar_layer) { reached("DRAW_QUILLMAR_REIN", bar_layer); }
// Neither pointer is dereferenced, and mode is left out of the traced line.
void SHOW_SNAPREIN(int16_t* first, int16_t* second, int32_t& mode) { reached("SHOW_SNAPREIN"); }
void CALC_SLAB_CRACK() { reached("CALC_SLAB_CRACK"); }
void SHOW_CRACKFILE() { reached("SHOW_CRACKFILE"); }
void WORKING_CONTENT(int32_t& code) { reached("WORKING_CONTENT", code); }
void INSERT_WORKINGFRAME() { reached("INSERT_WORKINGFRAME"); }
void DRAW_QUILLMAR_SECTIONFIGURE() { reached("DRAW_QUILLMAR_SECTIONFIGURE"); }
void DELE_SECTIONFIGURE() { reached("DELE_SECTIONFIGURE"); }
void MOVE_SECTIONFIGURE() { reached("MOVE_SECTIONFIGURE"); }
void LOOK_OPENGL() { reached("LOOK_OPENGL"); }
void DRAW_QUILLMAR_WORKINGREINSITE(int32_t& all) { reached("DRAW_QUILLMAR_WORKINGREINSITE", all); }
void REDRAW_REINTABLE(int32_t& mode) { reached("REDRAW_REINTABLE", mode); }
// Leaving a bar page passes 0 here, before HIDE_REINTABLE_WND is called.
void DEL_REINTABLE(int32_t& mode) { reached("DEL_REINTABLE", mode); }
void HIDE_REINTABLE_WND() { reached("HIDE_REINTABLE_WND"); }
// QUILLMAR_EXIT calls this before it checks that a slab was started, so it has to work with no
// file names set.
void CLOSE_REINTABLE_WND() { reached("CLOSE_REINTABLE_WND"); }

}  // namespace qm
