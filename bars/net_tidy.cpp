// Leaving the net page: the edited net merged, the bars whose bounding net lines are gone dropped and
// their layers redrawn, and the lines' levels and spans worked out afresh. It sits with the bars
// because it changes them; the net below knows nothing of bars.
#include "bars/net_tidy.h"

#include <algorithm>
#include <string>

#include "bars/bar_drawing.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_display.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"

namespace qm {

void REFORM_NETLINE_INFORMATION() {
  CFG_CLEARPROMPT();
  prompt(GBK("正在处理数据,请稍后!\\"));
  if (CEDITSTACK.net_changed == 1) MERGE_NETLINE();

  bool redraw_layer[4] = {};
  int32_t bars = std::clamp(CREINSITE.count, 0, kMaxBars);
  int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  auto line_gone = [&](int16_t l) { return l >= 1 && l <= lines && CNETDATA.line(l).kind == kNetLineFree; };
  for (int32_t i = 1; i <= bars; ++i) {
    REIN_RECORD& bar = CREINSITE.bar(i);
    // Only rows laid between net lines (placement 0 or 1) hang on them; free bars placed by points
    // (2) and the column-bottom bars of the automatic layout (3) stay where they are.
    if (bar.in_use == 0 || bar.placement >= 2) continue;
    if (line_gone(bar.first_line) || line_gone(bar.second_line)) {
      bar.in_use = 0;
      int32_t layer = bar.code % 10;
      redraw_layer[layer == 1 ? 1 : layer == 2 ? 2 : 3] = true;
    }
  }
  for (int32_t layer = 1; layer <= 3; ++layer) {
    if (!redraw_layer[layer]) continue;
    int32_t first = (layer - 1) * 2;  // the X and Y host layers of bar layer 1 top, 2 bottom, 3 middle
    CFG_CLEARLAYER(CLAYREIN.bar_layers[first]);
    CFG_CLEARLAYER(CLAYREIN.bar_layers[first + 1]);
    int32_t which = layer;
    DRAW_QUILLMAR_REIN(which);
  }
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  if (CEDITSTACK.net_changed == 1) CFG_REDRAW();
  GET_NETLINE_LEFTRIGHT_ELEVATION();
  SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  CFG_CLEARPROMPT();
  CEDITSTACK.net_changed = 0;
  CEDITSTACK.deleted_line_count = 0;
}

}  // namespace qm
