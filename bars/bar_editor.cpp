// The content of a bar page and the undoing of the highlights the checks leave.
#include "bars/bar_editor.h"

#include <algorithm>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "dialogs/display_dialogs.h"

namespace qm {

void unpick_check_list(int32_t n) {
  n = std::clamp(n, 0, kPickListRoom);
  for (int32_t k = 0; k < n; ++k) CEDITSTACK.picked_first[k] = static_cast<int16_t>(-CEDITSTACK.picked_first[k]);
  SHOW_SNAPREIN(CEDITSTACK.picked_first, CEDITSTACK.picked_second, kViewBarPages);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
}

void SHOW_REIN_CONTENT(const int32_t& ask, const int32_t& layer) {
  if (ask == 0) {
    int32_t ok = 1;  // the bar pages' choices: through, support and free bars
    DLG_SUMMARY_RANGE(CLAYREIN.kind_filter, CLAYREIN.direction_filter, ok);
    if (ok != 1) return;
    for (int32_t host_layer : CLAYREIN.bar_layers) CFG_CLEARLAYER(host_layer);
    CFG_REDRAW();
  }
  DRAW_QUILLMAR_REIN(layer);
}

void SOLVE_PREREIN_CONTENT() {
  if (CNETDATA.prev_content_count <= 0) return;
  unpick_check_list(CNETDATA.prev_content_count);
  CNETDATA.prev_content_count = 0;
}

}  // namespace qm
