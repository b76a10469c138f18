// Placeholders: each says it was reached; see drawings/not_built_yet.h.
#include "drawings/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void FORM_MADENG_LINKREIN(const int32_t& state) { report_not_built("FORM_MADENG_LINKREIN", state); }

}  // namespace qm
