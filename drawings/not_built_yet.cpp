// Placeholders: each says it was reached; see drawings/not_built_yet.h.
#include "drawings/not_built_yet.h"

#include "base/placeholder.h"

namespace qm {

void CHECK_SIDEREIN_LABLESIZE() { report_not_built("CHECK_SIDEREIN_LABLESIZE"); }
void GET_SAVEFILENAME(char*, int32_t&, char*, int32_t&, int32_t& ok) {
  ok = 0;
  report_not_built("GET_SAVEFILENAME");
}

}  // namespace qm
