// The size-label and content-label commands of the working drawing. Both pick with the working
// drawing's layer scope, change the labels of what was picked, and end by drawing the working
// drawing and its schedule again, which numbers the rows afresh.
#include "drawings/label_commands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "bars/bar_labels.h"
#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "base/drawing_pen.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/display_dialogs.h"
#include "drawings/bar_schedule.h"
#include "drawings/working_drawing.h"
#include "drawings/working_groups.h"
#include "platform/host/graphics.h"

namespace qm {

namespace {

constexpr int32_t kSizeLabelTarget = 9;     // "选取: 尺寸标注的支座筋"
constexpr int32_t kContentLabelTarget = 8;  // "选取: 移动、标注的钢筋"
constexpr int32_t kLabelSizes = 0;          // the size dialog's "标注尺寸"; 1 deletes them
constexpr int32_t kKeepContent = 0;         // the content dialog's "原标注内容不变"
constexpr int32_t kNoContent = 5;           // "不标注": style 0
constexpr int32_t kBarEditorForm = 1;       // the sheet form of the bar editor's commands
constexpr int32_t kGroupLabel = 1;          // MODE of the content-label drag: a group

bool group_slot(int32_t g) { return g >= 1 && g <= kMaxBarGroups; }
bool row_slot(int32_t r) { return r >= 1 && r <= kMaxBars; }

// The command's own pick lists, with the pick points of the cursor mode.
struct Picks {
  std::vector<int16_t> list = std::vector<int16_t>(kPickListRoom);
  std::vector<int16_t> kinds = std::vector<int16_t>(kPickListRoom);
  std::vector<float> points = std::vector<float>(2 * static_cast<size_t>(kPickListRoom));
  int32_t count = 0;

  void pick(int32_t target) {
    int32_t status = 0;
    const int32_t scope = CLAYREIN.drawing_scope;
    SNAP_REIN(target, scope, list.data(), kinds.data(), points.data(), status);
    count = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
  }
};

// A pick made with the cursor has its point; the other modes leave (0, 0). (A click on the line x = 0
// or y = 0, where a raft often has its outer grid lines, is a cursor pick too.)
bool cursor_pick(float x, float y) { return x != 0.0f || y != 0.0f; }

// The row's drawing line or the group's drawing site.
float* drawing_points(int32_t mode, int32_t n) {
  return mode == kGroupLabel ? CMOTHERREIN.group(n).site_points : CREINSITE.bar(n).site_points;
}

LinePlace place_of(int32_t mode, int32_t n, float x, float y) {
  float* p = drawing_points(mode, n);
  return place_on_line(site_start_x(p, kSiteDrawing), site_start_y(p, kSiteDrawing), site_end_x(p, kSiteDrawing),
                       site_end_y(p, kSiteDrawing), x, y);
}

// A group's content label is drawn from its representative row, the row the working drawing drew it
// with: its position goes to that row too, else the label would stay where it was, dragged or not.
void set_group_label_position(int32_t g, float t) {
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  m.label_position = t;
  if (row_slot(m.drawing_bar)) CREINSITE.bar(m.drawing_bar).label_position = t;
}

// The end of both commands: the working drawing and its schedule drawn again in the drawing's scopes.
void redraw_working_drawing() {
  const bool editor_form = CDRAWPARA.bar_command_switch == kBarEditorForm;
  if (editor_form) OPEN_MATHERREIN();
  CEDITSTACK.next_mark = 1.0f;
  CLAYREIN.picked_bar_count = 0;
  if (CWORKDRAW.scope_words[1] >= 0) {
    CLAYREIN.direction_filter = CWORKDRAW.scope_words[0];
    CLAYREIN.drawing_scope = CWORKDRAW.scope_words[1];
    const int32_t whole_drawing = 1;
    DRAW_QUILLMAR_WORKINGREINSITE(whole_drawing);
    if (CWORKDRAW.schedule_flag >= 0) {
      const int32_t at_kept_place = 0;
      REDRAW_REINTABLE(at_kept_place);
    }
  }
  if (editor_form) CLOSE_MATHERREIN();
}

void end_of_picks() {
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
}

// Row R's size label switched by CHOICE, dragged first when it is the only pick.
void size_label_of_row(int32_t r, int32_t choice, bool alone) {
  REIN_RECORD& row = CREINSITE.bar(r);
  if (row.code < 10 || row.placement == 2) return;
  if (row.size_label_switch == 1) {
    CREINSITE.working = row;
    const int32_t erase = 0;
    LABEL_SIDEREINSIZE(r, erase);
  }
  if (choice != kLabelSizes) {
    row.size_label_switch = 0;
    return;
  }
  row.size_label_switch = 1;
  CREINSITE.working = row;
  if (alone) {
    ADJUST_SIZESITE(r);
    row = CREINSITE.working;
  }
  const int32_t draw = 1;
  LABEL_SIDEREINSIZE(r, draw);
}

// The content style of a dialog choice: 1 to 4 as they are, "不标注" 0; "原标注内容不变" keeps it.
void set_style(int8_t& style, int32_t choice) {
  if (choice >= 1 && choice <= 4) style = static_cast<int8_t>(choice);
  if (choice == kNoContent) style = 0;
}

}  // namespace

void ADD_DEL_REINSIZE() {
  const SavedPen pen;
  CLAYREIN.kind_filter = 0;
  DLG_REINSIZE_LABEL(CNETDATA.size_label_mode);
  const int32_t choice = CNETDATA.size_label_mode;
  Picks picks;
  for (;;) {
    picks.pick(kSizeLabelTarget);
    if (picks.count == 0) break;
    const bool alone = picks.count == 1;
    for (int32_t k = 0; k < picks.count; ++k) {
      const int32_t item = picks.list[k];
      if (item <= 0) continue;
      int32_t r = item;
      if (picks.kinds[k] == kPickedGroup) {
        if (!group_slot(item)) continue;
        MOTHER_RECORD& m = CMOTHERREIN.group(item);
        m.size_label_switch = static_cast<int8_t>(choice == kLabelSizes ? 1 : 0);
        r = m.drawing_bar;
        // A group the working drawing never drew has no row to carry its label.
        if (!row_slot(r)) continue;
        float* from = m.site_points;
        float* to = CREINSITE.bar(r).site_points;
        site_start_x(to, kSiteDrawing) = site_start_x(from, kSiteDrawing);
        site_start_y(to, kSiteDrawing) = site_start_y(from, kSiteDrawing);
        site_end_x(to, kSiteDrawing) = site_end_x(from, kSiteDrawing);
        site_end_y(to, kSiteDrawing) = site_end_y(from, kSiteDrawing);
      } else if (!row_slot(r)) {
        continue;
      }
      size_label_of_row(r, choice, alone);
    }
    end_of_picks();
  }
  // The pen the command found draws the redraw: the erasing pen of the labels (colour 0) would erase
  // the schedule as it is drawn.
  pen.restore();
  redraw_working_drawing();
}

void ADD_DEL_REINCONTENT() {
  const SavedPen pen;
  CLAYREIN.kind_filter = 0;
  DLG_REINCONTENT(CNETDATA.content_label_style);
  const int32_t choice = CNETDATA.content_label_style;
  Picks picks;
  for (;;) {
    picks.pick(kContentLabelTarget);
    if (picks.count == 0) break;
    const bool alone = picks.count == 1;
    for (int32_t k = 0; k < picks.count; ++k) {
      const int32_t item = picks.list[k];
      if (item <= 0) continue;
      float px = picks.points[2 * static_cast<size_t>(k)], py = picks.points[2 * static_cast<size_t>(k) + 1];
      const int32_t erase = 0, draw = 1;
      if (picks.kinds[k] == kPickedGroup) {
        if (!group_slot(item)) continue;
        prompt(GBK("警告: 布该钢筋时没有扩展,标注内容不一定正确!\\"), 45);
        MOTHER_RECORD& m = CMOTHERREIN.group(item);
        LABEL_MOTHERREINCONTEXT_STRING(item, erase);
        set_style(m.content_label_style, choice);
        if (cursor_pick(px, py)) {
          if (alone) ADJUST_NOTESITE(kGroupLabel, item, px, py);
          set_group_label_position(item, place_of(kGroupLabel, item, px, py).t);
        }
        LABEL_MOTHERREINCONTEXT_STRING(item, draw);
        continue;
      }
      if (!row_slot(item)) continue;
      REIN_RECORD& row = CREINSITE.bar(item);
      CREINSITE.working = row;
      LABEL_REINCONTEXT_STRING(item, erase);
      set_style(row.content_label_style, choice);
      if (cursor_pick(px, py)) {
        const int32_t row_label = 0;
        if (alone) ADJUST_NOTESITE(row_label, item, px, py);
        row.label_position = place_of(row_label, item, px, py).t;
      }
      CREINSITE.working = row;
      LABEL_REINCONTEXT_STRING(item, draw);
    }
    end_of_picks();
  }
  // The pen the command found draws the redraw: the erasing pen of the labels (colour 0) would erase
  // the schedule as it is drawn.
  pen.restore();
  redraw_working_drawing();
}

void TEMP_LABLE_CONTENT(const int32_t& mode, const int32_t& n, const float& x, const float& y) {
  const LinePlace p = place_of(mode, n, x, y);
  int8_t& side = mode == kGroupLabel ? CMOTHERREIN.group(n).bottom_through : CREINSITE.bar(n).bottom_through;
  if (p.d > 0.0f) {
    float a = 0.0f;
    CFG_ANGLE(a, p.fx, p.fy, x, y);
    side = static_cast<int8_t>(a > 0.0f && a <= 180.0f ? 0 : 1);
  }
  const int32_t draw = 1;
  if (mode == kGroupLabel) {
    set_group_label_position(n, p.t);
    LABEL_MOTHERREINCONTEXT_STRING(n, draw);
    return;
  }
  REIN_RECORD& row = CREINSITE.bar(n);
  row.label_position = p.t;
  CREINSITE.working = row;
  LABEL_REINCONTEXT_STRING(n, draw);
}

void ADJUST_NOTESITE(const int32_t& mode, const int32_t& n, float& x, float& y) {
  if (mode == kGroupLabel ? !group_slot(n) : !row_slot(n)) return;
  const int8_t style =
      mode == kGroupLabel ? CMOTHERREIN.group(n).content_label_style : CREINSITE.bar(n).content_label_style;
  if (style == 0) return;
  int32_t exclusive = qmp::kReadBack;
  CFG_XORMODE(exclusive);
  CFG_XORMODE(1);
  const GhostDrawing ghost = [mode, n](const float& gx, const float& gy) { TEMP_LABLE_CONTENT(mode, n, gx, gy); };
  for (;;) {
    const InputAnswer answer = track_point(0, 0.0f, 0.0f, x, y, ghost);
    if (answer != InputAnswer::Move) break;
  }
  CFG_XORMODE(std::as_const(exclusive));
}

}  // namespace qm
