// "QM_DRAWSECTION": the engineer picks two points, the cut's crossings are found, the section is
// stored and drawn. Sections are redrawn from the store whenever the drawing on screen was replaced.
#include "drawings/section_command.h"

#include <algorithm>
#include <cmath>

#include "base/cfg.h"
#include "base/drawing_pen.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "dialogs/display_dialogs.h"
#include "drawings/section_bars.h"
#include "drawings/section_crossings.h"
#include "drawings/section_dimensions.h"
#include "drawings/section_figure.h"
#include "drawings/section_pieces.h"
#include "drawings/section_store.h"
#include "drawings/working_drawing.h"
#include "net/net_add_lines.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

constexpr int32_t kDisplayMode = 7;
constexpr float kDegree = 3.14159265f / 180.0f;
constexpr int32_t kFreePoints = 1;

int32_t stored_count() { return std::clamp(CSECTION.count, 0, kMaxSections); }

// The outline lists of one dragged section.
struct OutlineLists {
  float top_x[kOutlineTopRoom], top_y[kOutlineTopRoom];
  int32_t ntop = 0;
  float bot_x[kOutlineBottomRoom], bot_y[kOutlineBottomRoom];
  int32_t nbot = 0;
};

// A dragged section at (px, py) in the current drawing modes, in the order the drag, its release and
// the redraw share: the outline, then, for a numbered section, its dimensions and the plan mark.
void draw_dragged_section(int32_t slot, const float* x, const float* y, float px, float py, OutlineLists& o) {
  DRAW_QUILLMAR_SECTIONFIGURE_MOVE(slot, px, py, o.top_x, o.top_y, o.ntop, o.bot_x, o.bot_y, o.nbot);
  if (CSECTION.start_number <= 0) return;
  DRAW_SECTIONSIZE(slot, px, py, o.top_x, o.top_y, o.ntop, o.bot_x, o.bot_y, o.nbot);
  DRAW_PLATSECTNO(slot, x, y);
  DRAW_SECTIONREIN(slot, px, py, o.top_x, o.top_y, o.ntop, o.bot_x, o.bot_y, o.nbot);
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
    GET_SECTION_REINNO(no);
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

void DRAW_SECTIONFIGURE_MOVE(const int32_t& no, const float* x, const float* y, float& px, float& py) {
  OutlineLists lists;
  {
    const DragModes kept;
    CFG_STOREMODE(0);
    CFG_XORMODE(1);
    const int32_t no_cursor = 0;
    InputAnswer answer = InputAnswer::Move;
    while (answer == InputAnswer::Move)
      answer = track_point(no_cursor, 0.0f, 0.0f, px, py,
                           [&](const float& gx, const float& gy) { draw_dragged_section(no, x, y, gx, gy, lists); });
    if (answer == InputAnswer::Esc) {
      // Nothing of it was drawn: the slot is free again and its number goes to the next section.
      CSECTION.section(no).in_use = 0;
      return;
    }
  }
  int32_t kept_store = qmp::kReadBack;
  CFG_STOREMODE(kept_store);
  CFG_STOREMODE(1);
  draw_dragged_section(no, x, y, px, py, lists);
  if (CSECTION.start_number > 0) ++CSECTION.start_number;
  CFG_STOREMODE(kept_store);
}

void DRAW_PLATSECTNO(const int32_t& no, const float* x, const float* y) {
  float a = 0.0f;
  CFG_ANGLE(a, x[0], y[0], x[1], y[1]);
  char text[16];
  std::fill(text, text + sizeof text, ' ');
  int32_t digits = 0;
  LINKNUB(CSECTION.start_number, text, sizeof text, digits);
  const TEXT_SIZE& t = CREINPARA.text_sizes[kTextSectionNumber];
  const float s = CLAYREIN.drawing_scale, w = t.width * s, h = t.height * s;
  const float half = (digits * 0.5f + 2.0f) * w;
  const float c = std::cos(a * kDegree), sn = std::sin(a * kDegree);
  CFG_PEN(kSectionLayer, 0, 2, 12, section_tag(no));
  for (int32_t end = 0; end < 2; ++end) {
    CFG_LINE(x[end] - half * c, y[end] - half * sn, x[end] + half * c, y[end] + half * sn);
    CFG_TEXT(digits, text, sizeof text, x[end], y[end], w, h, 2, 1, a);
  }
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
    GET_SECTION_REINNO(i);
    if (s.placement == 0) {
      DRAW_SECTIONFIGURE_FIX(i, x, y);
    } else {
      OutlineLists lists;
      draw_dragged_section(i, x, y, s.placed_x, s.placed_y, lists);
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
