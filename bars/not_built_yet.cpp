// Placeholders: each says it was reached; see bars/not_built_yet.h.
#include "bars/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void SET_MADENG_REIN() { report_not_built("SET_MADENG_REIN"); }
void DEL_MADENG_REIN() { report_not_built("DEL_MADENG_REIN"); }
void MODI_MADENG_REIN() { report_not_built("MODI_MADENG_REIN"); }
void MODI_MADENG_REINAREA() { report_not_built("MODI_MADENG_REINAREA"); }

void RESHOW_REIN(const int32_t& layer) { report_not_built("RESHOW_REIN", layer); }
void COPY_QUILLMAR_REIN(int32_t& code, int32_t& kind) { report_not_built("COPY_QUILLMAR_REIN", code, kind); }
void DELETE_QUILLMAR_REIN(int32_t&, int16_t*, const int32_t& code, int32_t& changed) {
  report_not_built("DELETE_QUILLMAR_REIN", code, changed);
}
void RESUME_QUILLMAR_REIN(int32_t& count, int16_t*) { report_not_built("RESUME_QUILLMAR_REIN", count); }
void CHECK_REINSITE_SUPERPOSITION(const int32_t& filter, int16_t*, int16_t*, const int32_t& mode) {
  report_not_built("CHECK_REINSITE_SUPERPOSITION", filter, mode);
}
void SHOW_INQUIRE_SETTING_REINCODE(const int32_t& layer, float&, int16_t*, int16_t*) {
  report_not_built("SHOW_INQUIRE_SETTING_REINCODE", layer);
}
void SNAP_INQUIRE_REINNO(const int32_t& layer, const int32_t& target, int16_t*, int16_t*) {
  report_not_built("SNAP_INQUIRE_REINNO", layer, target);
}
void DRAW_CALC_BANDREIN() { report_not_built("DRAW_CALC_BANDREIN"); }

}  // namespace qm
