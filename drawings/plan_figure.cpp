// Figure switching: the slab drawing made a fresh copy of the host figure and opened, the working-drawing
// page entered and left, and the section details taken off. The pages of the shell and the 3-D view
// both come back to the plan through here.
#include "drawings/plan_figure.h"

#include <algorithm>

#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "base/text_layers.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/bar_schedule.h"
#include "drawings/opengl_view.h"
#include "drawings/working_commands.h"
#include "drawings/working_drawing.h"

namespace qm {
namespace {

constexpr int32_t kSectionLayer = 1000;

// A name as the host is given it: its trimmed characters followed by a NUL.
void end_name_at_length(NameField& field) {
  int32_t n = CFG_LENTRIM(field.text, kNameFieldLength - 1);
  if (n < 0) n = 0;
  if (n > kNameFieldLength - 1) n = kNameFieldLength - 1;
  field.text[n] = '\0';
}

}  // namespace

void open_plan_page() {
  int32_t mode = 0;
  EXIT_LOOK_OPENGL(mode);
  REOPEN_PLANFIGURE();
  DELETE_SECTION_DETAIL();
}

void INTO_WORKING_INIT() {
  open_plan_page();
  CWORKDRAW.band_label_mode = 0;
  CFG_LAYERONOFF(CLAYREIN.net_layer, 0);
  CEDITSTACK.next_mark = 1.0f;
  CLAYREIN.picked_bar_count = 0;
  if (CWORKDRAW.scope_words[0] < 0) {
    CWORKDRAW.scope_words[0] = 0;
    CWORKDRAW.scope_words[1] = 0;
  }
  CLAYREIN.direction_filter = CWORKDRAW.scope_words[0];
  CLAYREIN.drawing_scope = CWORKDRAW.scope_words[1];
  const int32_t all = 1;
  DRAW_QUILLMAR_WORKINGREINSITE(all);
  if (CWORKDRAW.schedule_flag >= 0) {
    int32_t at_stored_place = 0;
    REDRAW_REINTABLE(at_stored_place);
  }
  CNETDATA.last_edit_code = 0;
}

void EXIT_WORKING_INIT() {
  const bool redraw_schedule = false;
  end_check_command(redraw_schedule);
  CFG_LAYERONOFF(CLAYREIN.net_layer, 1);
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
  static const float kAngles[8] = {-60.0f, -45.0f, -30.0f, 0.0f, 30.0f, 45.0f, 60.0f, 90.0f};
  CFG_SETANGLES(8, kAngles);
  CFG_SETSTEPS(500.0f, 500.0f, 500.0f);
}

void REGET_PLANFIGURE(const char* name, int32_t& length) {
  CFG_OPENFIG(CNETDATA.host_figure_id, name, kNameFieldLength, length);
  CFG_AFTEROPEN();
  CFG_STOREMODE(1);
  SETF9F10();
  CFG_FIGSETUPA();
  CFG_FIGSETUPB(0);
  CFG_FIGSETUPC(1);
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
  int32_t count = 0;
  CFG_LAYERCOUNT(0, kSectionLayer, count);
  if (count >= 1) {
    CFG_CLEARLAYER(kSectionLayer);
    CFG_REDRAW();
  }
}

}  // namespace qm
