// The six menu pages: what entering and leaving each does. The figure switching they share is in
// drawings/plan_figure.h.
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
void EXIT_SET_REIN();

void SET_WORKITEM(int32_t& page, int32_t& flag);
void MENU_PREINIT(int32_t& page, int32_t& flag);

}  // namespace qm
