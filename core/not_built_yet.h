// Routines of the module that the dispatcher and the life cycle already call but whose own work has
// not been built yet. Each one says in the transcript that it was reached and does nothing else; it
// is never reported as done. When a routine is built it moves out of this file to its own folder,
// under the same name, and this list shrinks to empty.
#pragma once
#include <cstdint>

namespace qm {

// Start-up, pages and shut-down.
void INIT_QUILLMAR_DATA(int32_t& choice);
void QUILLMAR_EXIT(int32_t& choice);
void OnMenuPage(const char* page_id, int32_t enter);

// Host utility follow-ups.
void ReadDimTextLayerInfo();

// Parameter and display commands.
void SHEET_CELLPARA();
void SOLVE_DRAWREIN_PARA();
void SHEET_SETREINPARA();
void SET_CHOOSEREINLIB();
void GET_SECTFIGURE_PARA();

// Net editor.
void ADD_TWOPOINT_NETLINE();
void ADD_POINTLINE_NETLINE();
void ADD_CONTINUE_NETLINE();
void ADD_RECTANGLE_NETLINE();
void DEL_NETLINE();
void RESUME_DEL_NETLINE();
void DLG_TEXT_HEIGHT();
void SHOW_CODE(int32_t& flag);
void SET_SPANREIN_NETLINE();
void DEL_SPANREIN_NETLINE();
void DEL_SPANREIN_NETLINENODE();
void ADD_SPANREIN_NETLINENODE();
void FIND_NODE_MEMBNO(int32_t& kind);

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

// Bars.
void EDIT_QUILLMAR_REING(int32_t& code);
void SET_MADENG_REIN();
void DEL_MADENG_REIN();
void MODI_MADENG_REIN();
void MODI_MADENG_REINAREA();

// Drawings, crack check, 3-D view.
void CALC_SLAB_CRACK();
void SHOW_CRACKFILE();
void WORKING_CONTENT(int32_t& code);
void INSERT_WORKINGFRAME();
void DRAW_QUILLMAR_SECTIONFIGURE();
void DELE_SECTIONFIGURE();
void MOVE_SECTIONFIGURE();
void LOOK_OPENGL();
void EXIT_LOOK_OPENGL(int32_t& mode);

// Help.
void SHOW_HELP();

// Net-line spans and beam kinds, which reading an older slab data file works out afresh.
void SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
void DESIDE_BEAMKIND();

// Net-changed flag of the edit stacks, set after every net-editing command.
void SET_NET_CHANGED_FLAG();

}  // namespace qm
