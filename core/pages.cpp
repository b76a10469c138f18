// Menu pages and figure switching. Entering a page throws away what was drawn on the slab drawing:
// it becomes a fresh copy of the host figure, on which the page draws its own content.
#include "core/pages.h"

#include <algorithm>
#include <cstring>

#include "core/bar_stores.h"
#include "core/cfg.h"
#include "core/net_data.h"
#include "core/not_built_yet.h"
#include "core/param_blocks.h"
#include "core/startup.h"
#include "core/text_layers.h"
#include "drawings/opengl_view.h"
#include "net/net_display.h"

namespace qm {
namespace {

constexpr int32_t kSectionLayer = 1000;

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

// A name as the host is given it: its trimmed characters followed by a NUL.
void end_name_at_length(NameField& field) {
  int32_t n = CFG_LENTRIM(field.text, kNameFieldLength - 1);
  if (n < 0) n = 0;
  if (n > kNameFieldLength - 1) n = kNameFieldLength - 1;
  field.text[n] = '\0';
}

void clear_section_layer_if_used() {
  int32_t zero = 0, layer = kSectionLayer, count = 0;
  CFG_LAYERCOUNT(zero, layer, count);
  if (count > 0) {
    CFG_CLEARLAYER(layer);
    CFG_REDRAW();
  }
}

// Steps 1 to 3 of opening a page; the net is drawn by the caller.
void open_page_without_net() {
  int32_t mode = 0;
  EXIT_LOOK_OPENGL(mode);
  REOPEN_PLANFIGURE();
  clear_section_layer_if_used();
}

void open_page() {
  open_page_without_net();
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
}

void enter_bar_page(int32_t bar_layer) {
  open_page();
  CNETDATA.current_bar_layer = bar_layer;
  int32_t all = 1;
  SHOW_REIN_CONTENT(all, CNETDATA.current_bar_layer);
  CSECTION.shown_flag = 0;
}

void leave_bar_page() {
  int32_t erase = 0;
  DEL_REINTABLE(erase);
  CFG_CLEARLAYER(CLAYREIN.mark_layer);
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
  int32_t flag = enter != 0 ? 1 : 0;
  for (const auto& row : kPages) {
    if (std::strcmp(page_id, row.id) != 0) continue;
    if (flag == 1) row.enter();
    else row.leave();
    int32_t page = row.page;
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
  WRITE_CALCREIN();
  CFG_CLEARLAYER(CLAYREIN.mark_layer);
  CFG_CLEARLAYER(CLAYREIN.computed_layer);
  CFG_REDRAW();
  REOPEN_PLANFIGURE();
  clear_section_layer_if_used();
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
}

void INTO_UP_REIN_INIT() { enter_bar_page(1); }
void INTO_MID_REIN_INIT() { enter_bar_page(3); }
void INTO_DO_REIN_INIT() { enter_bar_page(2); }
void EXIT_UP_REIN_INIT() { leave_bar_page(); }
void EXIT_MID_REIN_INIT() { leave_bar_page(); }
void EXIT_DO_REIN_INIT() { leave_bar_page(); }
void EXIT_SET_REIN() { leave_bar_page(); }

void INTO_WORKING_INIT() {
  open_page_without_net();
  CWORKDRAW.band_label_mode = 0;
  int32_t off = 0;
  CFG_LAYERONOFF(CLAYREIN.net_layer, off);
  CEDITSTACK.next_mark = 1.0f;
  CLAYREIN.picked_bar_count = 0;
  if (CWORKDRAW.scope_words[0] < 0) {
    CWORKDRAW.scope_words[0] = 0;
    CWORKDRAW.scope_words[1] = 0;
  }
  CLAYREIN.scope_word = CWORKDRAW.scope_words[0];
  CLAYREIN.drawing_scope = CWORKDRAW.scope_words[1];
  int32_t all = 1;
  DRAW_QUILLMAR_WORKINGREINSITE(all);
  if (CWORKDRAW.schedule_flag >= 0) {
    int32_t at_stored_place = 0;
    REDRAW_REINTABLE(at_stored_place);
  }
  CNETDATA.last_edit_code = 0;
}

void EXIT_WORKING_INIT() {
  if (CNETDATA.last_edit_code == 18 || CNETDATA.last_edit_code == 19) {
    int32_t erase = 0;
    DEL_REINTABLE(erase);
    if (CLAYREIN.picked_bar_count > 0) {
      int32_t n = std::min(CLAYREIN.picked_bar_count, kEditStackRoom);
      for (int32_t i = 0; i < n; ++i) {
        CEDITSTACK.picked_first[i] = static_cast<int16_t>(-CEDITSTACK.picked_first[i]);
        CEDITSTACK.picked_second[i] = static_cast<int16_t>(-CEDITSTACK.picked_second[i]);
      }
      int32_t normal = 2;
      SHOW_SNAPREIN(CEDITSTACK.picked_first, CEDITSTACK.picked_second, normal);
    }
    CFG_CLEARLAYER(CLAYREIN.mark_layer);
    HIDE_REINTABLE_WND();
  }
  int32_t on = 1;
  CFG_LAYERONOFF(CLAYREIN.net_layer, on);
  CSECTION.shown_flag = 0;
  CNETDATA.current_page = kPageNone;
}

void REOPEN_PLANFIGURE() {
  // A start-up that the model's limits stopped names no slab drawing: there is nothing to copy the
  // host figure to, and opening a nameless figure would take the host's own drawing off the screen.
  if (!slab_started()) return;
  CFG_RESETXFORM();
  CFG_SAVEFIG();
  end_name_at_length(CFILENAMES.host_figure);
  end_name_at_length(CFILENAMES.slab_drawing);
  CFG_COPYFIG(CFILENAMES.host_figure.text, kNameFieldLength, CFILENAMES.slab_drawing.text, kNameFieldLength);
  REGET_PLANFIGURE(CFILENAMES.slab_drawing.text, CFILENAMES.slab_drawing.length);
  SOLVE_VERSION0508();
}

void SETF9F10() {
  float angles[8] = {-60.0f, -45.0f, -30.0f, 0.0f, 30.0f, 45.0f, 60.0f, 90.0f};
  int32_t n = 8;
  CFG_SETANGLES(n, angles);
  float step = 500.0f, step2 = 500.0f, step3 = 500.0f;
  CFG_SETSTEPS(step, step2, step3);
}

void REGET_PLANFIGURE(const char* name, int32_t& length) {
  CFG_OPENFIG(CNETDATA.host_figure_id, name, kNameFieldLength, length);
  CFG_AFTEROPEN();
  int32_t lasting = 1;
  CFG_STOREMODE(lasting);
  SETF9F10();
  CFG_FIGSETUPA();
  int32_t zero = 0, one = 1;
  CFG_FIGSETUPB(zero);
  CFG_FIGSETUPC(one);
  CFG_ZOOMALL();
  CFG_ZOOMALL();
}

void SOLVE_VERSION0508() {
  int32_t kind = 0;
  if (GetDrawingKind(kind) != 2005) return;
  float s = CLAYREIN.drawing_scale;
  float factor = s != 0.0f ? 1.0f / s : 1.0f;
  float t[9] = {0.0f, 0.0f, 0.0f, factor, factor, factor, 0.0f, 0.0f, 0.0f};
  CFG_SETXFORM(t);
}

void DELETE_SECTION_DETAIL() {
  int32_t zero = 0, layer = kSectionLayer, count = 0;
  CFG_LAYERCOUNT(zero, layer, count);
  if (count >= 1) {
    CFG_CLEARLAYER(layer);
    CFG_REDRAW();
  }
}

}  // namespace qm
