// The working drawing's command handler, its content dialog and the site-label command.
#include "drawings/working_commands.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bars/band_labels.h"
#include "bars/bar_display.h"
#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "base/cfg.h"
#include "base/drawing_pen.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "base/messages.h"
#include "dialogs/display_dialogs.h"
#include "dialogs/input_dialogs.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/bar_inquiries.h"
#include "drawings/bar_schedule.h"
#include "drawings/hidden_bars.h"
#include "drawings/inquiry_schedule.h"
#include "drawings/label_commands.h"
#include "drawings/plan_figure.h"
#include "drawings/sheet_frame.h"
#include "drawings/unlabelled_bars.h"
#include "drawings/site_edits.h"
#include "drawings/steel_statistics.h"
#include "drawings/working_bar.h"
#include "drawings/working_drawing.h"
#include "platform/host/graphics.h"
#include "platform/recio/recio.h"
#include "slabfile/slab_file_io.h"

namespace qm {

namespace {

constexpr int32_t kSectionLayer = 1000;       // sections and details on the plan
constexpr int32_t kSummaryRangeMode = 2;      // the content dialog's choice of layers, not of kinds
constexpr int32_t kCoincidentCheckMode = 2;   // the coincident-bar check of the working drawing
constexpr int32_t kPickCheckTarget = 21;      // picking bars to check, on the working drawing
constexpr int32_t kSiteLabelTarget = 5;       // picking bars whose site label is set or moved
constexpr int32_t kWholeDrawing = 1;
constexpr int32_t kLastLayout = 1;            // a layout form above this has its lines stored
constexpr float kFootTolerance = 2.0f;

constexpr int32_t kOneNumberCheck = 1;      // the check dialog's mode for one bar number
constexpr int32_t kMessageDrawingSaved = 19;

// The whole drawing's schedule at its kept place, when the drawing has one.
void schedule_at_kept_place() {
  if (CWORKDRAW.schedule_flag < 0) return;
  float x = CWORKDRAW.schedule_x, y = CWORKDRAW.schedule_y;
  const int32_t at_kept_place = 0;
  FORM_REINTABLE(kWholeDrawing, at_kept_place, x, y);
  CWORKDRAW.schedule_x = x;
  CWORKDRAW.schedule_y = y;
}

// The working drawing drawn afresh (codes 2 and 24), with its schedule at the kept place when it has
// one. A redraw during a check numbers with the engineer's own switch, so that the marks (and a
// drawing saved from them) stay the engineer's.
void redraw_working_drawing() {
  const EngineerMarkSwitch engineer_marks;
  CWORKDRAW.band_label_mode = 0;
  DRAW_QUILLMAR_WORKINGREINSITE(kWholeDrawing);
  schedule_at_kept_place();
}

// The copy of the slab drawing under NAME is whole: CFG_COPYFIG answers nothing, so the file itself
// is asked.
bool saved_whole(const char* name) {
  const std::string_view slab(CFILENAMES.slab_drawing.text,
                              static_cast<size_t>(std::clamp(CFILENAMES.slab_drawing.length, 0, kNameFieldLength)));
  const std::string_view saved(name, kNameFieldLength);
  const int64_t size = qmp::recio::file_size(saved);
  return size >= 0 && size == qmp::recio::file_size(slab);
}

// NAME is one of the two figures the save itself goes on to use to put the plan back: the slab
// drawing, which the host's figure overwrites right after the copy, and the host's figure, which is
// copied back as the plan. Saved under either, the drawing would be lost after message 19 had said
// it was saved, or would come back in place of the plan.
bool names_a_figure_in_use(const char* name) {
  const std::filesystem::path chosen = qmp::recio::resolve_name(std::string_view(name, kNameFieldLength));
  for (const NameField* in_use : {&CFILENAMES.slab_drawing, &CFILENAMES.host_figure}) {
    const std::filesystem::path figure = qmp::recio::resolve_name(std::string_view(in_use->text, kNameFieldLength));
    std::error_code ec;
    if (std::filesystem::equivalent(chosen, figure, ec)) return true;
  }
  return false;
}

// Code 23: the report of unlabelled bars, then the drawing with its title, frame and schedule copied
// under the name the engineer chose, and the plan put back on the screen. During a check the drawing
// is numbered with the engineer's own switch, as every redraw of a check is, and the check stays on.
void save_working_drawing() {
  CHECK_SIDEREIN_LABLESIZE();
  char name[kNameFieldLength], title[kNameFieldLength];
  int32_t frame = 0, title_length = 0, ok = 0;
  GET_SAVEFILENAME(name, frame, title, title_length, ok);
  if (ok != 1) return;
  if (names_a_figure_in_use(name)) {
    const std::string_view shown = qmp::recio::trimmed_name(std::string_view(name, kNameFieldLength));
    slab_file::show_file_message(GBK("图形没有保存, 不能存在正在使用的图形文件上: ") + std::string(shown));
    return;
  }
  if (title_length > 1) {
    // The title goes on the frame's layer: on a schedule's layer, which the redraw below clears, the
    // saved drawing would lose it.
    const std::string& layer = GBK("图框");
    CFG_SETLAYER(layer.c_str(), static_cast<int32_t>(layer.size()));
    LABLE_FIGNAME(title, title_length);
  }
  if (frame == 1) INSERT_FIGUREFRAME();
  redraw_working_drawing();

  CFG_RESETXFORM();
  CFG_SAVEFIG();
  CFG_COPYFIG(CFILENAMES.slab_drawing.text, kNameFieldLength, name, kNameFieldLength);
  if (saved_whole(name)) {
    int32_t saved = kMessageDrawingSaved;
    ShowMessageByCode(saved);
  } else {
    const std::string_view shown = qmp::recio::trimmed_name(std::string_view(name, kNameFieldLength));
    slab_file::show_file_message(GBK("图形没有保存, 文件无法写入: ") + std::string(shown));
  }

  CFG_COPYFIG(CFILENAMES.host_figure.text, kNameFieldLength, CFILENAMES.slab_drawing.text, kNameFieldLength);
  REGET_PLANFIGURE(CFILENAMES.slab_drawing.text, CFILENAMES.slab_drawing.length);
  SOLVE_VERSION0508();
  CFG_LAYERONOFF(CLAYREIN.net_layer, 0);
  const EngineerMarkSwitch engineer_marks;
  DRAW_QUILLMAR_WORKINGREINSITE(kWholeDrawing);
}

// Bar SLOT drawn again as the drawing pass drew it, with its label-data-set flag.
void draw_as_drawn(int32_t slot) { draw_working_bar_as_drawn(slot, CREINSITE.bar(slot).second_site_flag); }

// While a check (codes 18 and 19) is on the drawing the marks are the engineer's numbers; the switch
// as the engineer had it waits here, with the largest mark the check can offer.
// The check stays on through the commands 20 to 24, which take the last code's place, so whether one
// is on is kept here rather than read from the last code.
bool check_on = false;
int32_t kept_user_numbers = 0;
float largest_mark = 0.0f;
const ModuleStatePiece kCheckState("working-drawing check", [] {
  check_on = false;
  kept_user_numbers = 0;
  largest_mark = 0.0f;
});

bool is_check(int32_t code) { return code == 18 || code == 19; }

// Step out of a check: its schedule, highlights and viewer go, the switch comes back, and with
// REDRAW_SCHEDULE the drawing's own schedule is drawn again where it was.
void leave_check(bool redraw_schedule) {
  DEL_OLDREINTABLE();
  int32_t& count = CLAYREIN.picked_bar_count;
  if (count > 0) {
    // The schedule drawn afterwards takes the pen as it finds it: the restoring leaves it as it was.
    const SavedPen pen;
    // Only the items are negated: the kinds tell the restoring routine a bar from a group.
    int16_t* list = CEDITSTACK.picked_first;
    for (int32_t k = 0, n = std::min(count, kPickListRoom); k < n; ++k)
      list[k] = static_cast<int16_t>(-std::abs(static_cast<int32_t>(list[k])));
    const int32_t view = kViewWorkingDrawing;
    SHOW_SNAPREIN(list, CEDITSTACK.picked_second, view);
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  HIDE_REINTABLE_WND();
  CREINPARA.marks_by_user = kept_user_numbers;
  check_on = false;
  count = 0;
  if (redraw_schedule) schedule_at_kept_place();
}

// Step into a check. A check while one is on keeps the switch already waiting: the one in force is
// the check's forced 1.
void enter_check() {
  if (!check_on) kept_user_numbers = CREINPARA.marks_by_user;
  check_on = true;
  CEDITSTACK.next_mark = 0.0f;
  CREINPARA.marks_by_user = 1;
  largest_mark = 0.0f;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.shown == 0 || !in_drawing_scope(r.code, r.angle)) continue;
    // The marks as the drawing shows them: the numbers the check searches.
    largest_mark = std::max(largest_mark, r.drawing_number);
  }
  CLAYREIN.picked_bar_count = 0;
}

void refuse_group() {
  prompt(GBK("未展开的钢筋,不能标注!\\"));
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
}

// Bars placed by points have no bounding net line for a site chain to count from.
bool placed_by_points(const REIN_RECORD& r) { return r.placement > kLastLayout; }
void refuse_placed_by_points() { prompt(GBK("对不起，附加钢筋不能标注 !\\")); }

// The label anchor of bar SLOT follows the cursor along its drawn line; Esc puts it back.
void drag_label_anchor(int32_t slot) {
  REIN_RECORD& r = CREINSITE.bar(slot);
  const float kept_x = r.drawing_label_points[0], kept_y = r.drawing_label_points[1];
  float* sp = r.site_points;
  const float x1 = site_start_x(sp, kSiteDrawing), y1 = site_start_y(sp, kSiteDrawing);
  const float x2 = site_end_x(sp, kSiteDrawing), y2 = site_end_y(sp, kSiteDrawing);

  CFG_STOREMODE(0);
  CFG_XORMODE(1);
  const GhostDrawing ghost = [slot](const float&, const float&) { draw_as_drawn(slot); };
  int32_t cursor = 0;
  float h = 0.0f, third = 0.0f;
  CFG_GETPICKBOX(cursor, h, third);
  float x = kept_x, y = kept_y;
  for (;;) {
    const InputAnswer answer = track_point(cursor, 0.0f, 0.0f, x, y, ghost);
    if (answer == InputAnswer::Esc) {
      r.drawing_label_points[0] = kept_x;
      r.drawing_label_points[1] = kept_y;
      break;
    }
    if (answer == InputAnswer::Move || answer == InputAnswer::Point) {
      float fx = 0.0f, fy = 0.0f, d = 0.0f;
      CFG_PTSEGDIST(x1, y1, x2, y2, x, y, kFootTolerance, fx, fy, d);
      r.drawing_label_points[0] = fx;
      r.drawing_label_points[1] = fy;
    }
    if (answer == InputAnswer::Point || answer == InputAnswer::End) break;
  }
  CFG_XORMODE(0);
  CFG_STOREMODE(1);
  draw_as_drawn(slot);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
}

void label_one(int16_t item, int16_t kind) {
  if (item <= 0) return;
  if (kind != kPickedBar) {
    refuse_group();
    return;
  }
  REIN_RECORD& r = CREINSITE.bar(item);
  if (placed_by_points(r)) {
    refuse_placed_by_points();
    r.site_label_flag = 0;
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    CFG_REDRAW();
    return;
  }
  r.site_label_flag = 1;
  erase_working_drawing(item, r.drawn == 0);
  drag_label_anchor(item);
}

void label_several(const int16_t* list, const int16_t* kinds, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const int16_t item = list[k];
    if (item <= 0) continue;
    if (kinds[k] != kPickedBar) {
      prompt(GBK("未展开的钢筋,不能标注!\\"));
      continue;
    }
    REIN_RECORD& r = CREINSITE.bar(item);
    if (placed_by_points(r)) {
      refuse_placed_by_points();
      continue;
    }
    if (r.site_label_flag == 1) continue;
    r.site_label_flag = 1;
    erase_working_drawing(item, r.drawn == 0);
    draw_as_drawn(item);
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
}

// The coincident bars that the check left highlighted are drawn as they were, once another command
// of the page runs.
void leave_coincidence_check(int16_t* list, int16_t* kinds) {
  const int32_t n = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
  if (n > 0) {
    for (int32_t k = 0; k < n; ++k) list[k] = static_cast<int16_t>(-std::abs(static_cast<int32_t>(list[k])));
    SHOW_SNAPREIN(list, kinds, kCoincidentCheckMode);
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  }
  CLAYREIN.picked_bar_count = 0;
}


// Code 18: the number to check, proposed as the one after the last checked (1 after the reset of a
// new check), then the bars that carry it.
void same_number_check(int16_t* list, int16_t* kinds) {
  float& number = CEDITSTACK.next_mark;
  float largest = largest_mark;
  number = number + 1.0f <= largest ? number + 1.0f : 1.0f;
  int32_t mode = kOneNumberCheck;
  DLG_CHECK_REININFO(largest, number, CLAYREIN.check_colour, CLAYREIN.check_table_mode, mode);
  if (mode != 1) return;
  SHOW_INQUIRE_WORKING_REINCODE(number, list, kinds);
}

}  // namespace

void GET_SAVEFILENAME(char* name, int32_t& frame, char* title, int32_t& title_length, int32_t& ok) {
  static const char* const kPositions[] = {"筏板-", "板面-", "板底-", "板中-"};
  frame = 0;
  const int32_t scope = CLAYREIN.drawing_scope, direction = CLAYREIN.direction_filter;
  const std::string& position = GBK(kPositions[scope >= 1 && scope <= 3 ? scope : 0]);
  const std::string& across = GBK(direction == 0 ? "XY" : direction == 1 ? "X向" : "Y向");
  // Every project name the start-up takes fits; a longer one from a damaged block is cut to fit.
  const int32_t room = kSaveNameLength - static_cast<int32_t>(position.size() + across.size());
  const int32_t project = std::clamp(CFILENAMES.project.length, 0, room);
  std::string proposed(CFILENAMES.project.text, static_cast<size_t>(project));
  proposed += position + across;
  std::memset(name, ' ', kNameFieldLength);
  std::memcpy(name, proposed.data(), proposed.size());
  name[proposed.size()] = '\0';
  int32_t name_length = static_cast<int32_t>(proposed.size());

  const std::string& drawing_title = GBK("筏板配筋图");
  std::memset(title, ' ', kNameFieldLength);
  std::memcpy(title, drawing_title.data(), drawing_title.size());
  title[drawing_title.size()] = '\0';
  title_length = static_cast<int32_t>(drawing_title.size());

  FileNamesBlock& sheet = CFILENAMES;
  DLG_SAVE_FILENAME(sheet.sheet_index, sheet.widening_index, sheet.lengthening_index, sheet.sheet_b, sheet.sheet_l,
                    sheet.sheet_c, sheet.sheet_a, sheet.sheet_turned, frame, name_length, ok, name, title_length, title,
                    DRAWFIGUREFRAMEDLG);
  const size_t end = static_cast<size_t>(std::clamp(name_length, 0, kSaveNameLength));
  name[end] = '.';
  name[end + 1] = 'T';
  name[end + 2] = '\0';
}

float check_largest_mark() { return largest_mark; }

bool same_number_check_active() { return check_on; }

void end_check_command(bool redraw_schedule) {
  if (check_on) leave_check(redraw_schedule);
}

EngineerMarkSwitch::EngineerMarkSwitch() {
  if (!check_on) return;
  CREINPARA.marks_by_user = kept_user_numbers;
  swapped_ = true;
}

EngineerMarkSwitch::~EngineerMarkSwitch() {
  if (swapped_ && check_on) CREINPARA.marks_by_user = 1;
}

void WORKING_CONTENT(const int32_t& code) {
  int16_t* list = CEDITSTACK.picked_first;
  int16_t* kinds = CEDITSTACK.picked_second;
  if (CNETDATA.last_edit_code == 3 && code != 3) leave_coincidence_check(list, kinds);
  if (code < 18 && check_on) leave_check(true);
  if (is_check(code)) enter_check();
  CNETDATA.last_edit_code = code;
  switch (code) {
    case 2: {
      int32_t ok = 0;
      const int32_t with_dialog = 0;
      SHOW_CONTENT(with_dialog, ok);
      if (ok != 0) redraw_working_drawing();
      break;
    }
    case 24: redraw_working_drawing(); break;
    case 3: {
      const int32_t scope = CLAYREIN.drawing_scope;
      CHECK_REINSITE_SUPERPOSITION(scope, list, kinds, kCoincidentCheckMode);
      break;
    }
    case 6: MOVE_QUILLMAR_WORKINGREINSITE(); break;
    case 7: LABEL_QUILLMAR_WORKINGREINSITE(); break;
    case 8: DEL_LABEL_QUILLMAR_WORKINGREINSITE(); break;
    case 9: ADD_DEL_REINCONTENT(); break;
    case 10: ADD_DEL_REINSIZE(); break;
    case 11: LABEL_SLABBAND_REIN(); break;
    case 12: DEL_LABEL_SLABBAND_REIN(); break;
    case 15: WRITEQUILLMARSTEELTXTFILE(CLAYREIN.drawing_scope); break;
    case 16: {
      float x = 0.0f, y = 0.0f;
      const int32_t placed_by_user = 1;
      FORM_REINTABLE(kWholeDrawing, placed_by_user, x, y);
      CWORKDRAW.schedule_x = x;
      CWORKDRAW.schedule_y = y;
      break;
    }
    case 17:
      DEL_OLDREINTABLE();
      CWORKDRAW.schedule_flag = -1;
      break;
    case 18: same_number_check(list, kinds); break;
    case 19: {
      const int32_t scope = CLAYREIN.drawing_scope;
      SNAP_INQUIRE_REINNO(scope, kPickCheckTarget, list, kinds);
      break;
    }
    case 20: CHOOSE_NODRAW_REIN(); break;
    case 21: RECOVER_NODRAW_REIN(); break;
    case 22: FIND_REINNO(); break;
    case 23: save_working_drawing(); break;
    default: break;  // 14 and the codes without a command
  }
}

void SHOW_CONTENT(const int32_t& mode, int32_t& ok) {
  if (mode == 0) {
    ok = kSummaryRangeMode;
    DLG_SUMMARY_RANGE(CLAYREIN.drawing_scope, CLAYREIN.direction_filter, ok);
    if (ok == 0) return;
    CWORKDRAW.scope_words[0] = CLAYREIN.direction_filter;
    CWORKDRAW.scope_words[1] = CLAYREIN.drawing_scope;
  }
  for (const LAYER_RECORD& layer : CREINPARA.layers) CFG_CLEARLAYER(layer.number);
  CFG_CLEARLAYER(kSectionLayer);
}

void LABEL_QUILLMAR_WORKINGREINSITE() {
  const DragModes modes;
  int16_t* list = CEDITSTACK.picked_first;
  int16_t* kinds = CEDITSTACK.picked_second;
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  for (;;) {
    int32_t status = 0;
    const int32_t scope = CLAYREIN.drawing_scope;
    SNAP_REIN(kSiteLabelTarget, scope, list, kinds, points.data(), status);
    const int32_t n = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
    if (n == 1)
      label_one(list[0], kinds[0]);
    else if (n > 1)
      label_several(list, kinds, n);
    if (status == -1) break;
  }
}

}  // namespace qm
