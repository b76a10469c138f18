// Placeholders: each says it was reached; see net/not_built_yet.h.
#include "net/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void DEL_NETLINE() { report_not_built("DEL_NETLINE"); }
void RESUME_DEL_NETLINE() { report_not_built("RESUME_DEL_NETLINE"); }
void SET_SPANREIN_NETLINE() { report_not_built("SET_SPANREIN_NETLINE"); }
void DEL_SPANREIN_NETLINE() { report_not_built("DEL_SPANREIN_NETLINE"); }
void DEL_SPANREIN_NETLINENODE() { report_not_built("DEL_SPANREIN_NETLINENODE"); }
void ADD_SPANREIN_NETLINENODE() { report_not_built("ADD_SPANREIN_NETLINENODE"); }
bool CONVERTCALCRESULTDATA_GWP() {
  report_not_built("CONVERTCALCRESULTDATA_GWP");
  return true;
}
void MODIFY_CALC_REGIONREIN() { report_not_built("MODIFY_CALC_REGIONREIN"); }
void MODIFY_CALC_SIDEREIN() { report_not_built("MODIFY_CALC_SIDEREIN"); }
void MODIFY_CALC_COLUBOTREIN() { report_not_built("MODIFY_CALC_COLUBOTREIN"); }
void MODIFY_CALC_BANDREIN() { report_not_built("MODIFY_CALC_BANDREIN"); }
void ADD_CALC_REGIONREINALL() { report_not_built("ADD_CALC_REGIONREINALL"); }
void ADD_CALC_REGIONREIN() { report_not_built("ADD_CALC_REGIONREIN"); }
void LINK_CALCSIDEREIN() { report_not_built("LINK_CALCSIDEREIN"); }
void ADD_CALC_REGIONREINOLD() { report_not_built("ADD_CALC_REGIONREINOLD"); }
void ADD_CALC_BANDREIN() { report_not_built("ADD_CALC_BANDREIN"); }
void SET_CALC_REGIONREINSTATUS() { report_not_built("SET_CALC_REGIONREINSTATUS"); }
void CHECK_CALCREIN_REPEAT() { report_not_built("CHECK_CALCREIN_REPEAT"); }
void SHOW_QUILLMAR_REIN() { report_not_built("SHOW_QUILLMAR_REIN"); }
void AUTODRAWCALCREIN() { report_not_built("AUTODRAWCALCREIN"); }
void SHOW_CALCREINDATA() { report_not_built("SHOW_CALCREINDATA"); }
void LABEL_SLABBAND_REIN() { report_not_built("LABEL_SLABBAND_REIN"); }
void DEL_LABEL_SLABBAND_REIN() { report_not_built("DEL_LABEL_SLABBAND_REIN"); }

}  // namespace qm
