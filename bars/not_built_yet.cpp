// Placeholders: each says it was reached; see bars/not_built_yet.h.
#include "bars/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void EDIT_QUILLMAR_REING(int32_t& code) { report_not_built("EDIT_QUILLMAR_REING", code); }
void SET_MADENG_REIN() { report_not_built("SET_MADENG_REIN"); }
void DEL_MADENG_REIN() { report_not_built("DEL_MADENG_REIN"); }
void MODI_MADENG_REIN() { report_not_built("MODI_MADENG_REIN"); }
void MODI_MADENG_REINAREA() { report_not_built("MODI_MADENG_REINAREA"); }
void SHOW_REIN_CONTENT(int32_t& all, int32_t& bar_layer) { report_not_built("SHOW_REIN_CONTENT", all); }

}  // namespace qm
