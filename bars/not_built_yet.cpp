// Placeholders: each says it was reached; see bars/not_built_yet.h.
#include "bars/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void SET_MADENG_REIN() { report_not_built("SET_MADENG_REIN"); }
void DEL_MADENG_REIN() { report_not_built("DEL_MADENG_REIN"); }
void MODI_MADENG_REIN() { report_not_built("MODI_MADENG_REIN"); }
void MODI_MADENG_REINAREA() { report_not_built("MODI_MADENG_REINAREA"); }

}  // namespace qm
