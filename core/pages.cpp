// Menu pages. Entering a page throws away what was drawn on the slab drawing: it becomes a fresh copy
// of the host figure, on which the page draws its own content.
#include "core/pages.h"

#include <cstring>

#include "bars/bar_editor.h"
#include "bars/net_tidy.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/bar_schedule.h"
#include "drawings/plan_figure.h"
#include "net/calc_display.h"
#include "net/calc_rein_file.h"
#include "net/net_display.h"

namespace qm {
namespace {

// Turns the host's menu-page events into the work of entering or leaving a page. OnMenuPage looks
// the page id up in a table, calls that row's enter or leave routine, then records the page and
// flag in CNETDATA. The routines share their state through the global blocks, and QUILLMAR_EXIT
// later reads the recorded page to decide whether the working drawing replaces the host figure.
struct PageRow {
  const char* id;
  int32_t page;
  void (*enter)();
  void (*leave)();
};

const PageRow kPages[] = {
    {"ID_QUILLMAR_NET", kPageNet, INTO_NET_INIT, EXIT_NET_INIT},
    {"ID_QUILLMAR_MODIREIN", kPageComputedBars, INTO_MODI_CALC_REIN_INIT, EXIT_MODI_CALC_REIN_INIT},
    {"ID_QUILLMAR_UPREIN", kPageTopBars, INTO_UP_REIN_INIT, EXIT_UP_REIN_INIT},
    {"ID_QUILLMAR_MIDREIN", kPageMiddleBars, INTO_MID_REIN_INIT, EXIT_MID_REIN_INIT},
    {"ID_QUILLMAR_DOREIN", kPageBottomBars, INTO_DO_REIN_INIT, EXIT_DO_REIN_INIT},
    {"ID_QUILLMAR_TOTALREIN", kPageWorkingDrawing, INTO_WORKING_INIT, EXIT_WORKING_INIT},
};

void open_page() {
  open_plan_page();
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
}

void enter_bar_page(int32_t bar_layer) {
  open_page();
  // Set before the drawing call, which receives this same field by reference.
  CNETDATA.current_bar_layer = bar_layer;
  int32_t all = 1;
  SHOW_REIN_CONTENT(all, CNETDATA.current_bar_layer);
  CSECTION.shown_flag = 0;
}

// Needs no layer number, so one routine serves the top, middle and bottom bar pages.
void leave_bar_page() {
  int32_t erase = 0;
  DEL_REINTABLE(erase);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  HIDE_REINTABLE_WND();
  CNETDATA.current_page = kPageNone;
}

}  // namespace

void SET_WORKITEM(int32_t& page, int32_t& flag) {
  CNETDATA.current_page = page;
  CNETDATA.page_enter_flag = flag;
}

void MENU_PREINIT(int32_t& page, int32_t& flag) { SET_WORKITEM(page, flag); }

void OnMenuPage(const char* page_id, int32_t enter) {
  if (!page_id) return;
  // Any nonzero value becomes 1, so an enter of 5 still passes the test for 1 below and is stored
  // as 1.
  int32_t flag = enter != 0 ? 1 : 0;
  for (const auto& row : kPages) {
    if (std::strcmp(page_id, row.id) != 0) continue;
    if (flag == 1) row.enter();
    else row.leave();
    int32_t page = row.page;
    // Runs after the page routine and so has the last word: after a leave, current_page holds the
    // page just left with flag 0, even where the routine had set kPageNone.
    SET_WORKITEM(page, flag);
    return;
  }
}

void INTO_NET_INIT() { open_page(); }

void EXIT_NET_INIT() {
  REFORM_NETLINE_INFORMATION();
  CSECTION.shown_flag = 0;
  CNETDATA.current_page = kPageNone;
}

void INTO_MODI_CALC_REIN_INIT() {
  open_page();
  READ_CALCREIN();
  SHOW_CALCREINDATA();
}

void EXIT_MODI_CALC_REIN_INIT() {
  // Comes before the layers are cleared and the plan figure is reopened.
  WRITE_CALCREIN();
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_CLEARLAYER(CLAYREIN.computed_layer);
  CFG_REDRAW();
  REOPEN_PLANFIGURE();
  DELETE_SECTION_DETAIL();
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
}

void INTO_UP_REIN_INIT() { enter_bar_page(1); }
// The layer numbers do not follow the page order: middle bars are 3 and bottom bars are 2.
void INTO_MID_REIN_INIT() { enter_bar_page(3); }
void INTO_DO_REIN_INIT() { enter_bar_page(2); }
void EXIT_UP_REIN_INIT() { leave_bar_page(); }
void EXIT_MID_REIN_INIT() { leave_bar_page(); }
void EXIT_DO_REIN_INIT() { leave_bar_page(); }
void EXIT_SET_REIN() { leave_bar_page(); }

}  // namespace qm
