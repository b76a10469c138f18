// Placeholders: each says it was reached; see dialogs/not_built_yet.h.
#include "dialogs/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void SHEET_CELLPARA() { report_not_built("SHEET_CELLPARA"); }

}  // namespace qm
