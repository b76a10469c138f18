// "QM_DRAWSECTION": the engineer picks two points, the cut's crossings are found, the section is
// stored and drawn. Sections are redrawn from the store whenever the drawing on screen was replaced.
#include "drawings/section_command.h"

#include <algorithm>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "dialogs/display_dialogs.h"
#include "drawings/drawing_pen.h"
#include "drawings/not_built_yet.h"
#include "drawings/section_crossings.h"
#include "drawings/section_figure.h"
#include "drawings/section_pieces.h"
#include "drawings/section_store.h"
#include "drawings/working_drawing.h"
#include "net/net_add_lines.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

constexpr int32_t kDisplayMode = 7;
constexpr int32_t kFreePoints = 1;

int32_t stored_count() { return std::clamp(CSECTION.count, 0, kMaxSections); }

// A dragged section drawn for good at its placed point.
void draw_dragged_section(int32_t slot, const float*, const float*, float px, float py) {
  float top_x[kOutlineTopRoom], top_y[kOutlineTopRoom], bot_x[kOutlineBottomRoom], bot_y[kOutlineBottomRoom];
  int32_t ntop = 0, nbot = 0;
  DRAW_QUILLMAR_SECTIONFIGURE_MOVE(slot, px, py, top_x, top_y, ntop, bot_x, bot_y, nbot);
}

}  // namespace

void DRAW_QUILLMAR_SECTIONFIGURE() {
  // Numbering only: labels in schedule-mark mode show the current marks.
  const int32_t numbers_only = 0;
  DRAW_QUILLMAR_WORKINGREINSITE(numbers_only);
  DRAW_SECTIONFIGURE();
}

void DRAW_SECTIONFIGURE() {
  CLAYREIN.offset_switch = 1;
  if (CSECTION.shown_flag == 0) {
    DELE_OLDSECTIONFIGURE();
    DRAW_OLDSECTIONFIGURE();
    CSECTION.shown_flag = 1;
  }
  DLG_SECTION_PLACE(CSECTION.start_number, CSECTION.placement, CSECTION.fill_colour);

  int32_t kept_store = qmp::kReadBack;
  CFG_STOREMODE(kept_store);
  CFG_STOREMODE(0);
  const SavedPen pen;
  float px = 0.0f, py = 0.0f;
  for (;;) {
    step_prompt(GBK("请用光标: 点取两点确定剖面的位置。\\"));
    CFG_SETDISPMODE(kDisplayMode);
    float x[2] = {}, y[2] = {};
    int32_t status = kPointsEnded;
    GET_ADDLINE_TWOPOINTCOOR(x, y, kFreePoints, status);
    // Tab at the first point offers no other way of picking here: the cut is asked for again.
    if (status == kPointsTabFirst) continue;
    if (status != kPointsGiven) break;
    CFG_LINE(x[0], y[0], x[1], y[1]);
    GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
    if (CSECTION.crossing_count <= 0) continue;
    int32_t no = 0;
    GET_DRAWSECT_SAVENO(no, x, y);
    if (no == 0) break;
    if (CSECTION.placement == 0) {
      DRAW_SECTIONFIGURE_FIX(no, x, y);
    } else {
      px = x[1];
      py = y[1];
      DRAW_SECTIONFIGURE_MOVE(no, x, y, px, py);
    }
    SECTION_RECORD& s = CSECTION.section(no);
    s.placed_x = px;
    s.placed_y = py;
    s.spare = 0.0f;
    pen.restore();
  }
  CFG_STOREMODE(kept_store);
  CFG_SETDISPMODE(kDisplayMode);
  CLAYREIN.offset_switch = 0;
}

void DRAW_OLDSECTIONFIGURE() {
  const SavedPen pen;
  const int32_t kept_number = CSECTION.start_number, kept_placement = CSECTION.placement,
                kept_fill = CSECTION.fill_colour;
  for (int32_t i = 1, n = stored_count(); i <= n; ++i) {
    const SECTION_RECORD& s = CSECTION.section(i);
    if (s.in_use == 0) continue;
    CSECTION.placement = s.placement;
    CSECTION.fill_colour = s.fill_colour;
    CSECTION.start_number = s.number;
    float x[2] = {s.cut_start_x, s.cut_end_x}, y[2] = {s.cut_start_y, s.cut_end_y};
    GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
    if (CSECTION.crossing_count <= 0) continue;
    if (s.placement == 0) {
      DRAW_SECTIONFIGURE_FIX(i, x, y);
    } else {
      draw_dragged_section(i, x, y, s.placed_x, s.placed_y);
    }
    pen.restore();
  }
  CSECTION.start_number = kept_number;
  CSECTION.placement = kept_placement;
  CSECTION.fill_colour = kept_fill;
}

void DELE_OLDSECTIONFIGURE() {
  for (int32_t i = 1, n = stored_count(); i <= n; ++i)
    if (CSECTION.section(i).in_use != 0) DELE_SINGLESECTIONFIGURE(kSectionLayer, section_tag(i));
}

}  // namespace qm
