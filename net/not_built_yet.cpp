// Placeholders: each says it was reached; see net/not_built_yet.h.
#include "net/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void COVERT_BANDREIN(const int32_t&, const int32_t*, const float*, const float*, const float*, const float*,
                     const int32_t&, const int32_t*) {
  report_not_built("COVERT_BANDREIN");
}
void ADD_CALC_REGIONREINALL() { report_not_built("ADD_CALC_REGIONREINALL"); }
void ADD_CALC_REGIONREIN() { report_not_built("ADD_CALC_REGIONREIN"); }
void LINK_CALCSIDEREIN() { report_not_built("LINK_CALCSIDEREIN"); }
void ADD_CALC_REGIONREINOLD() { report_not_built("ADD_CALC_REGIONREINOLD"); }
void ADD_CALC_BANDREIN() { report_not_built("ADD_CALC_BANDREIN"); }
void CHECK_CALCREIN_REPEAT() { report_not_built("CHECK_CALCREIN_REPEAT"); }
void SHOW_QUILLMAR_REIN() { report_not_built("SHOW_QUILLMAR_REIN"); }
void SOLVE_CALC_BANDREIN_NEXTNO() { report_not_built("SOLVE_CALC_BANDREIN_NEXTNO"); }
void MERGE_BAND_COLUMN_SPAN() { report_not_built("MERGE_BAND_COLUMN_SPAN"); }

}  // namespace qm
