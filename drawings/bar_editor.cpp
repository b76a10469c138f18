// The bar editor's codes: the shared preparation and the table of what each code runs.
#include "drawings/bar_editor.h"

#include <algorithm>
#include <vector>

#include "bars/bar_display.h"
#include "bars/bar_drawing.h"
#include "bars/bar_copy.h"
#include "bars/bar_editor.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "bars/band_command.h"
#include "bars/beam_site_edit.h"
#include "bars/delete_resume.h"
#include "bars/end_edit.h"
#include "bars/free_bars.h"
#include "bars/group_display.h"
#include "bars/modify_bars.h"
#include "bars/side_command.h"
#include "bars/span_command.h"
#include "bars/support_link.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/display_dialogs.h"
#include "dialogs/reintable_viewer.h"
#include "drawings/bar_inquiries.h"
#include "drawings/bar_schedule.h"

namespace qm {
namespace {

// What the editor keeps between its commands: the highest mark of the last mark check, which the
// parameter check offers too, and the placement the layout codes set for the modify command.
float highest_mark = 0.0f;
int32_t placement = 0;
// The layout codes and the copy call through this table, so an entry replaced from outside changes
// both.
BarLayoutCommands layout_commands{SET_QUILLMAR_SPANREIN, SET_QUILLMAR_SIDEREIN, SET_QUILLMAR_ADDREIN,
                                  SET_QUILLMAR_SLABBANDREIN};
// The reset covers the mark and the placement only; a replaced layout command stays in the table
// until its caller puts it back.
const ModuleStatePiece kEditorState("bar editor", [] {
  highest_mark = 0.0f;
  placement = 0;
});

constexpr int32_t kBetweenLines = 1;
constexpr int32_t kByPoints = 2;
constexpr int32_t kBarPagesForm = 1;  // the sheet form of the bar pages
constexpr int32_t kTakeFromCount = 0;
constexpr int32_t kParameterCheck = 2;
constexpr int32_t kMarkCheck = 1;
constexpr int32_t kPickCheckTarget = 7;

// The sheet form is the bar pages' while a command runs, and comes back however the command ends.
class BarPagesSheetForm {
 public:
  // The old switch value is kept before it is overwritten. Copying is deleted below because a
  // second object would write the kept value back at its own end.
  BarPagesSheetForm() : kept_(CDRAWPARA.bar_command_switch) { CDRAWPARA.bar_command_switch = kBarPagesForm; }
  ~BarPagesSheetForm() { CDRAWPARA.bar_command_switch = kept_; }
  BarPagesSheetForm(const BarPagesSheetForm&) = delete;
  BarPagesSheetForm& operator=(const BarPagesSheetForm&) = delete;

 private:
  int32_t kept_;
};

// Only the count goes to 0. Codes 12 and 13 both work from this count, so the slots still in the
// array no longer matter.
void empty_bar_undo_list() { CEDITSTACK.deleted_bar_count = 0; }

// The rows in use before a layout: the undo list goes when the layout stored a new row, even in a
// freed slot, where the count stays as it was.
class NewRowWatch {
 public:
  // The flags are taken for all kMaxBars slots, not just up to the current limit, so that any slot
  // looked at after the layout has an earlier flag to compare with.
  NewRowWatch() : count_(CREINSITE.count), in_use_(static_cast<size_t>(kMaxBars)) {
    for (int32_t i = 1; i <= kMaxBars; ++i) in_use_[static_cast<size_t>(i - 1)] = CREINSITE.bar(i).in_use;
  }
  bool stored_a_row() const {
    if (CREINSITE.count != count_) return true;
    // With 50 rows and slot 12 freed, a layout that reuses slot 12 leaves the count at 50, but the
    // flag for slot 12 was not 1 and now is, so the row is found. A layout that only alters rows
    // already in use reports nothing.
    for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i)
      if (CREINSITE.bar(i).in_use == 1 && (i > count_ || in_use_[static_cast<size_t>(i - 1)] != 1)) return true;
    return false;
  }

 private:
  int32_t count_;
  std::vector<int8_t> in_use_;
};

// The placement outlives the call, because code 7 later hands it to the modify command. The watch
// has to be built before the command runs, or the new rows would already be in its snapshot.
void lay(LayoutCommand command, int32_t code, int32_t place) {
  placement = place;
  const NewRowWatch watch;
  command(code, place);
  if (watch.stored_a_row()) empty_bar_undo_list();
}

// The highest mark among the rows shown on the layer that the display filters keep.
void find_highest_mark(int32_t layer) {
  // The search only ever raises highest_mark, so the caller sets it to 0 first; otherwise an old,
  // higher mark would survive.
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.shown == 0 || r.mark < highest_mark || r.code % 10 != layer) continue;
    // The last digit of a code is the layer and the tens are the kind: code 12 is kind 1 on layer
    // 2. Filter value f keeps kind f - 1, so filter 2 keeps code 12 and drops code 2; a filter
    // outside 1 to 3 keeps every kind.
    const int32_t kind = r.code / 10;
    const int32_t f = CLAYREIN.kind_filter;
    if ((f == 1 && kind != 0) || (f == 2 && kind != 1) || (f == 3 && kind != 2)) continue;
    if (CLAYREIN.direction_filter != 0 && direction_of_angle(r.angle) != CLAYREIN.direction_filter) continue;
    highest_mark = r.mark;
  }
}

// The user's end sizes are forced on for both the copy and the layout that follows, then the
// engineer's own setting returns.
void copy_and_lay(int32_t layer) {
  const int32_t kept_switch = CREINPARA.end_sizes_by_user;
  CREINPARA.end_sizes_by_user = 1;
  int32_t copied = layer, kind = 0;
  // This watch spans the copy command as well; the one inside lay starts only after the copy has
  // finished and would miss a row stored by it.
  const NewRowWatch watch;
  COPY_QUILLMAR_REIN(copied, kind);
  // The layout gets the current layer, not the copied variable, and a kind outside 1 to 3 lays
  // nothing.
  switch (kind) {
    case 1: lay(layout_commands.through, layer, kBetweenLines); break;
    case 2: lay(layout_commands.support, layer + 10, kBetweenLines); break;
    case 3: lay(layout_commands.free, layer + 20, kByPoints); break;
    default: break;
  }
  if (watch.stored_a_row()) empty_bar_undo_list();
  // The switch is put back by a plain assignment, so every way out of this function has to pass
  // here.
  CREINPARA.end_sizes_by_user = kept_switch;
}

void same_mark_check(int32_t layer) {
  if (CREINPARA.marks_by_user == 0) {
    prompt(GBK("对不起，钢筋编号没生成，不能做同号校核!\\"));
    return;
  }
  // This is a reference into the shared edit state, so the dialog and the check below work on the
  // stored mark itself. The editor sets it to 0 before code 17, so the step gives 1.
  float& mark = CEDITSTACK.next_mark;
  mark += 1.0f;
  if (mark > highest_mark) mark = 1.0f;
  // The mode goes in as 1 and is compared with 1 afterwards: the check goes ahead unless the
  // dialog has changed it, and the undo list is kept when it does not.
  int32_t mode = kMarkCheck;
  DLG_CHECK_REININFO(highest_mark, mark, CLAYREIN.check_colour, CLAYREIN.check_table_mode, mode);
  if (mode != 1) return;
  empty_bar_undo_list();
  SHOW_INQUIRE_SETTING_REINCODE(layer, mark, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
}

void run_code(int32_t code, int32_t layer) {
  switch (code) {
    case 2: {
      const int32_t ask = 0;
      SHOW_REIN_CONTENT(ask, layer);
      break;
    }
    case 3: lay(layout_commands.through, layer, kBetweenLines); break;
    case 4: lay(layout_commands.support, layer + 10, kBetweenLines); break;
    case 5: lay(layout_commands.free, layer + 20, kByPoints); break;
    case 6: lay(layout_commands.band, layer, kBetweenLines); break;
    // The placement is the one the last layout left: 1 after codes 3, 4 and 6, 2 after code 5, and
    // 0 before any layout.
    case 7: MODIFY_QUILLMAR_REIN(layer, placement); break;
    case 8: MODIFY_QUILLMAR_REINSIZE(layer); break;
    case 9: EXPAND_RETRACT_REIN(layer); break;
    case 10: {
      // The redraw depends on the dialog setting this to 1; left at 0, nothing is redrawn.
      int32_t ok = 0;
      DLG_REIN_LAYDISPLAY(CLAYREIN.display_choice, ok);
      if (ok == 1) RESHOW_REIN(layer);
      break;
    }
    case 11: copy_and_lay(layer); break;
    case 12:
      DELETE_QUILLMAR_REIN(CEDITSTACK.deleted_bar_count, CEDITSTACK.deleted_bars, layer, CNETDATA.delete_word);
      break;
    case 13: RESUME_QUILLMAR_REIN(CEDITSTACK.deleted_bar_count, CEDITSTACK.deleted_bars); break;
    case 14: {
      const int32_t from_bar_pages = 1;
      CHECK_REINSITE_SUPERPOSITION(layer, CEDITSTACK.picked_first, CEDITSTACK.picked_second, from_bar_pages);
      break;
    }
    case 15:
      if (CREINPARA.deduct_at_beams == 0) {
        prompt(GBK("对不起，布筋参数中地梁处钢筋不扣除,不操作!\\"));
        break;
      }
      MODIFY_QUILLMAR_BEAMSITEREIN(layer);
      break;
    case 16: {
      // The highest mark offered here is the one found by the last code 17 or 18, since code 16
      // does not search again.
      int32_t mode = kParameterCheck;
      DLG_CHECK_REININFO(highest_mark, CEDITSTACK.next_mark, CLAYREIN.check_colour, CLAYREIN.check_table_mode, mode);
      break;
    }
    case 17: same_mark_check(layer); break;
    case 18:
      empty_bar_undo_list();
      SNAP_INQUIRE_REINNO(layer, kPickCheckTarget, CEDITSTACK.picked_first, CEDITSTACK.picked_second);
      break;
    case 19: {
      int32_t l = layer;
      SOLVE_SIDEREIN_LINK(l);
      break;
    }
    case 20: {
      int32_t l = layer;
      SOLVE_SIDEREIN_SAMESIZE(l);
      break;
    }
    default: break;
  }
}

}  // namespace

BarLayoutCommands& bar_layout_commands() { return layout_commands; }

void EDIT_QUILLMAR_REING(const int32_t& code) {
  const BarPagesSheetForm sheet_form;
  // The previous code is read before it is overwritten below; the cleaning up depends on which
  // command is being left.
  const int32_t last = CNETDATA.last_edit_code;
  if (last == 16 && code != 16) SOLVE_PREREIN_CONTENT();
  // Leaving a check for any other code clears its traces, including going from 17 to 18. Repeating
  // the same check skips this block.
  if ((last == 17 && code != 17) || (last == 18 && code != 18)) {
    int32_t keep_place = kTakeFromCount;
    DEL_REINTABLE(keep_place);
    // The unpicking needs the old pick count, so it has to come before the count is set to 0.
    if (CLAYREIN.picked_bar_count > 0) unpick_check_list(CLAYREIN.picked_bar_count);
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    HIDE_REINTABLE_WND();
    CLAYREIN.picked_bar_count = 0;
  }
  const int32_t layer = CNETDATA.current_bar_layer;
  // Both checks start from a fresh search on the current layer, with the mark stepping back to its
  // beginning.
  if (code == 17 || code == 18) {
    CEDITSTACK.next_mark = 0.0f;
    highest_mark = 0.0f;
    find_highest_mark(layer);
  }
  CNETDATA.last_edit_code = code;
  // Every command starts with no picks, including a repeated check that skipped the block above.
  CLAYREIN.picked_bar_count = 0;
  run_code(code, layer);
}

}  // namespace qm
