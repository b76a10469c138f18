// Placeholders: each says it was reached; see bars/not_built_yet.h.
#include "bars/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void SET_MADENG_REIN() { report_not_built("SET_MADENG_REIN"); }
void DEL_MADENG_REIN() { report_not_built("DEL_MADENG_REIN"); }
void MODI_MADENG_REIN() { report_not_built("MODI_MADENG_REIN"); }
void MODI_MADENG_REINAREA() { report_not_built("MODI_MADENG_REINAREA"); }

void MODIFY_QUILLMAR_REINSIZE(const int32_t& code) { report_not_built("MODIFY_QUILLMAR_REINSIZE", code); }
void RESHOW_REIN(const int32_t& layer) { report_not_built("RESHOW_REIN", layer); }
void DELETE_QUILLMAR_REIN(int32_t&, int16_t*, const int32_t& code, int32_t& changed) {
  report_not_built("DELETE_QUILLMAR_REIN", code, changed);
}
void RESUME_QUILLMAR_REIN(int32_t& count, int16_t*) { report_not_built("RESUME_QUILLMAR_REIN", count); }
void CHECK_REINSITE_SUPERPOSITION(const int32_t& filter, int16_t*, int16_t*, const int32_t& mode) {
  report_not_built("CHECK_REINSITE_SUPERPOSITION", filter, mode);
}
void SOLVE_SIDEREIN_LINK(int32_t& layer) { report_not_built("SOLVE_SIDEREIN_LINK", layer); }
void SOLVE_SIDEREIN_SAMESIZE(int32_t& layer) { report_not_built("SOLVE_SIDEREIN_SAMESIZE", layer); }
void DRAW_CALC_BANDREIN() { report_not_built("DRAW_CALC_BANDREIN"); }

}  // namespace qm
