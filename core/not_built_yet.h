// Routines of the module that the dispatcher, the life cycle and the page switches already call but
// whose own work has not been built yet. Each one says in the transcript that it was reached and does
// nothing else; it is never reported as done. When a routine is built it moves out of this file to
// its own folder, under the same name, and this list shrinks to empty.
#pragma once
#include <cstdint>

namespace qm {

// Parameter and display commands.
void SHEET_CELLPARA();
void SHEET_SETREINPARA();

// Net editor.
void ADD_TWOPOINT_NETLINE();
void ADD_POINTLINE_NETLINE();
void ADD_CONTINUE_NETLINE();
void ADD_RECTANGLE_NETLINE();
void DEL_NETLINE();
void RESUME_DEL_NETLINE();
void SET_SPANREIN_NETLINE();
void DEL_SPANREIN_NETLINE();
void DEL_SPANREIN_NETLINENODE();
void ADD_SPANREIN_NETLINENODE();
void DLG_FIND_NODE_MEMB(int32_t& which, int32_t& number, int32_t& ok);

// Computed reinforcement.
void CONVERTCALCRESULTDATA();
void MODIFY_CALC_REGIONREIN();
void MODIFY_CALC_SIDEREIN();
void MODIFY_CALC_COLUBOTREIN();
void MODIFY_CALC_BANDREIN();
void ADD_CALC_REGIONREINALL();
void ADD_CALC_REGIONREIN();
void LINK_CALCSIDEREIN();
void ADD_CALC_REGIONREINOLD();
void ADD_CALC_BANDREIN();
void SET_CALC_REGIONREINSTATUS();
void CHECK_CALCREIN_REPEAT();
void SHOW_QUILLMAR_REIN();
void AUTODRAWCALCREIN();
void READ_CALCREIN();
void WRITE_CALCREIN();
void SHOW_CALCREINDATA();

// Bars.
void EDIT_QUILLMAR_REING(int32_t& code);
void SET_MADENG_REIN();
void DEL_MADENG_REIN();
void MODI_MADENG_REIN();
void MODI_MADENG_REINAREA();
void SHOW_REIN_CONTENT(int32_t& all, int32_t& bar_layer);
void DRAW_QUILLMAR_REIN(int32_t& bar_layer);
void SHOW_SNAPREIN(int16_t* first, int16_t* second, int32_t& mode);

// Drawings, schedule window, crack check, 3-D view.
void CALC_SLAB_CRACK();
void SHOW_CRACKFILE();
void WORKING_CONTENT(int32_t& code);
void INSERT_WORKINGFRAME();
void DRAW_QUILLMAR_SECTIONFIGURE();
void DELE_SECTIONFIGURE();
void MOVE_SECTIONFIGURE();
void LOOK_OPENGL();
void DRAW_QUILLMAR_WORKINGREINSITE(int32_t& all);
void REDRAW_REINTABLE(int32_t& mode);
void DEL_REINTABLE(int32_t& mode);
void HIDE_REINTABLE_WND();
void CLOSE_REINTABLE_WND();

}  // namespace qm
