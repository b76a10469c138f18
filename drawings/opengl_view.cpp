// Every command of the module works on the plan drawing, so the 3-D view is closed before it runs.
#include "drawings/opengl_view.h"

#include "bars/not_built_yet.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/plan_figure.h"
#include "net/net_display.h"

namespace qm {

void EXIT_LOOK_OPENGL(int32_t& mode) {
  bool was_open = CFG_IS3DOPEN() != 0;
  if (was_open) CFG_CLOSE3D();
  if (mode != 1 && !was_open) return;
  if (CNETDATA.current_page == kPageWorkingDrawing) {
    INTO_WORKING_INIT();
    return;
  }
  // The host figure copied over the slab drawing, which is opened with the transform of its kind.
  REOPEN_PLANFIGURE();
  // The fresh copy holds no net: it is drawn again as entering a page draws it, then the bars.
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
  int32_t all = 1;
  SHOW_REIN_CONTENT(all, CNETDATA.current_bar_layer);
  CSECTION.shown_flag = 0;
}

}  // namespace qm
