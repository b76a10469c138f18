// Placeholders: each says it was reached; see drawings/not_built_yet.h.
#include "drawings/not_built_yet.h"

#include <algorithm>
#include <string>

#include "base/placeholder.h"
#include "platform/host/transcript.h"

namespace qm {

void HIDE_REINTABLE_WND() { report_not_built("HIDE_REINTABLE_WND"); }
void FORM_INQUIRE_REINTABLE(const int16_t* list, const int32_t& n) {
  std::string slots;
  for (int32_t k = 0, shown = std::clamp(n, 0, 2000); list && k < shown; ++k) slots += " " + std::to_string(list[k]);
  qmp::transcript("  reached FORM_INQUIRE_REINTABLE(" + std::to_string(n) + ":" + slots + ") (not built yet)");
}
void SHOW_REINTABLE_WND(const int32_t& n) { report_not_built("SHOW_REINTABLE_WND", n); }
void CLOSE_REINTABLE_WND() { report_not_built("CLOSE_REINTABLE_WND"); }
void SHOW_INQUIRE_WORKING_REINCODE(float&, int16_t*, int16_t*) { report_not_built("SHOW_INQUIRE_WORKING_REINCODE"); }
void CHOOSE_NODRAW_REIN() { report_not_built("CHOOSE_NODRAW_REIN"); }
void RECOVER_NODRAW_REIN() { report_not_built("RECOVER_NODRAW_REIN"); }
void FIND_REINNO() { report_not_built("FIND_REINNO"); }
void CHECK_SIDEREIN_LABLESIZE() { report_not_built("CHECK_SIDEREIN_LABLESIZE"); }
void GET_SAVEFILENAME(char*, int32_t&, char*, int32_t&, int32_t& ok) {
  ok = 0;
  report_not_built("GET_SAVEFILENAME");
}
void FORM_MADENG_LINKREIN(const int32_t& state) { report_not_built("FORM_MADENG_LINKREIN", state); }

}  // namespace qm
