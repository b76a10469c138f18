// Placeholders: each says it was reached; see core/not_built_yet.h.
#include "core/not_built_yet.h"

#include <string>

#include "platform/host/transcript.h"

namespace qm {
namespace {
void reached(const char* routine) { qmp::transcript(std::string("  reached ") + routine + " (not built yet)"); }
void reached(const char* routine, int32_t arg) {
  qmp::transcript(std::string("  reached ") + routine + "(" + std::to_string(arg) + ") (not built yet)");
}
}  // namespace

void INIT_QUILLMAR_DATA(int32_t& choice) { reached("INIT_QUILLMAR_DATA", choice); }
void QUILLMAR_EXIT(int32_t& choice) { reached("QUILLMAR_EXIT", choice); }
void OnMenuPage(const char* page_id, int32_t enter) {
  qmp::transcript(std::string("  reached OnMenuPage ") + (page_id ? page_id : "") + (enter ? " enter" : " leave") + " (not built yet)");
}
void ReadDimTextLayerInfo() { reached("ReadDimTextLayerInfo"); }
void SHEET_CELLPARA() { reached("SHEET_CELLPARA"); }
void SOLVE_DRAWREIN_PARA() { reached("SOLVE_DRAWREIN_PARA"); }
void SHEET_SETREINPARA() { reached("SHEET_SETREINPARA"); }
void SET_CHOOSEREINLIB() { reached("SET_CHOOSEREINLIB"); }
void GET_SECTFIGURE_PARA() { reached("GET_SECTFIGURE_PARA"); }
void ADD_TWOPOINT_NETLINE() { reached("ADD_TWOPOINT_NETLINE"); }
void ADD_POINTLINE_NETLINE() { reached("ADD_POINTLINE_NETLINE"); }
void ADD_CONTINUE_NETLINE() { reached("ADD_CONTINUE_NETLINE"); }
void ADD_RECTANGLE_NETLINE() { reached("ADD_RECTANGLE_NETLINE"); }
void DEL_NETLINE() { reached("DEL_NETLINE"); }
void RESUME_DEL_NETLINE() { reached("RESUME_DEL_NETLINE"); }
void DLG_TEXT_HEIGHT() { reached("DLG_TEXT_HEIGHT"); }
void SHOW_CODE(int32_t& flag) { reached("SHOW_CODE", flag); }
void SET_SPANREIN_NETLINE() { reached("SET_SPANREIN_NETLINE"); }
void DEL_SPANREIN_NETLINE() { reached("DEL_SPANREIN_NETLINE"); }
void DEL_SPANREIN_NETLINENODE() { reached("DEL_SPANREIN_NETLINENODE"); }
void ADD_SPANREIN_NETLINENODE() { reached("ADD_SPANREIN_NETLINENODE"); }
void FIND_NODE_MEMBNO(int32_t& kind) { reached("FIND_NODE_MEMBNO", kind); }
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
void EDIT_QUILLMAR_REING(int32_t& code) { reached("EDIT_QUILLMAR_REING", code); }
void SET_MADENG_REIN() { reached("SET_MADENG_REIN"); }
void DEL_MADENG_REIN() { reached("DEL_MADENG_REIN"); }
void MODI_MADENG_REIN() { reached("MODI_MADENG_REIN"); }
void MODI_MADENG_REINAREA() { reached("MODI_MADENG_REINAREA"); }
void CALC_SLAB_CRACK() { reached("CALC_SLAB_CRACK"); }
void SHOW_CRACKFILE() { reached("SHOW_CRACKFILE"); }
void WORKING_CONTENT(int32_t& code) { reached("WORKING_CONTENT", code); }
void INSERT_WORKINGFRAME() { reached("INSERT_WORKINGFRAME"); }
void DRAW_QUILLMAR_SECTIONFIGURE() { reached("DRAW_QUILLMAR_SECTIONFIGURE"); }
void DELE_SECTIONFIGURE() { reached("DELE_SECTIONFIGURE"); }
void MOVE_SECTIONFIGURE() { reached("MOVE_SECTIONFIGURE"); }
void LOOK_OPENGL() { reached("LOOK_OPENGL"); }
void EXIT_LOOK_OPENGL(int32_t& mode) { reached("EXIT_LOOK_OPENGL", mode); }
void SHOW_HELP() { reached("SHOW_HELP"); }
void SOLVE_NETLINE_LEFTRIGHT_SPANLEN() { reached("SOLVE_NETLINE_LEFTRIGHT_SPANLEN"); }
void DESIDE_BEAMKIND() { reached("DESIDE_BEAMKIND"); }
void SET_NET_CHANGED_FLAG() { reached("SET_NET_CHANGED_FLAG"); }

}  // namespace qm
