// Placeholders: each says it was reached; see net/not_built_yet.h.
#include "net/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void COVERT_BANDREIN(const int32_t&, const int32_t*, const float*, const float*, const float*, const float*,
                     const int32_t&, const int32_t*) {
  report_not_built("COVERT_BANDREIN");
}
void SOLVE_CALC_BANDREIN_NEXTNO() { report_not_built("SOLVE_CALC_BANDREIN_NEXTNO"); }
void MERGE_BAND_COLUMN_SPAN() { report_not_built("MERGE_BAND_COLUMN_SPAN"); }

}  // namespace qm
