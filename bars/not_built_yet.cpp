// Placeholders: each says it was reached; see bars/not_built_yet.h.
#include "bars/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void SET_MADENG_REIN() { report_not_built("SET_MADENG_REIN"); }
void DEL_MADENG_REIN() { report_not_built("DEL_MADENG_REIN"); }
void MODI_MADENG_REIN() { report_not_built("MODI_MADENG_REIN"); }
void MODI_MADENG_REINAREA() { report_not_built("MODI_MADENG_REINAREA"); }

void MODIFY_QUILLMAR_REINSIZE(const int32_t& code) { report_not_built("MODIFY_QUILLMAR_REINSIZE", code); }
void COPY_QUILLMAR_REIN(int32_t& code, int32_t& kind) { report_not_built("COPY_QUILLMAR_REIN", code, kind); }
void SHOW_INQUIRE_SETTING_REINCODE(const int32_t& layer, float&, int16_t*, int16_t*) {
  report_not_built("SHOW_INQUIRE_SETTING_REINCODE", layer);
}
void SNAP_INQUIRE_REINNO(const int32_t& layer, const int32_t& target, int16_t*, int16_t*) {
  report_not_built("SNAP_INQUIRE_REINNO", layer, target);
}
void SOLVE_SIDEREIN_LINK(int32_t& layer) { report_not_built("SOLVE_SIDEREIN_LINK", layer); }
void SOLVE_SIDEREIN_SAMESIZE(int32_t& layer) { report_not_built("SOLVE_SIDEREIN_SAMESIZE", layer); }
void DRAW_CALC_BANDREIN() { report_not_built("DRAW_CALC_BANDREIN"); }

}  // namespace qm
