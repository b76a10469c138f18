// The six menu pages: what entering and leaving each does, and the copying and opening of the
// slab drawing as a fresh copy of the host's figure.
#pragma once
#include <cstdint>

namespace qm {

void OnMenuPage(const char* page_id, int32_t enter);

void INTO_NET_INIT();
void EXIT_NET_INIT();
void INTO_MODI_CALC_REIN_INIT();
void EXIT_MODI_CALC_REIN_INIT();
void INTO_UP_REIN_INIT();
void EXIT_UP_REIN_INIT();
void INTO_MID_REIN_INIT();
void EXIT_MID_REIN_INIT();
void INTO_DO_REIN_INIT();
void EXIT_DO_REIN_INIT();
void INTO_WORKING_INIT();
void EXIT_WORKING_INIT();
void EXIT_SET_REIN();

void SET_WORKITEM(int32_t& page, int32_t& flag);
void MENU_PREINIT(int32_t& page, int32_t& flag);
void REOPEN_PLANFIGURE();
void REGET_PLANFIGURE(const char* name, int32_t& length);
void SETF9F10();
void SOLVE_VERSION0508();
void DELETE_SECTION_DETAIL();

}  // namespace qm
