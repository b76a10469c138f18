// The mark check and the pick check of laid bars.
#include "drawings/bar_inquiries.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "drawings/bar_schedule.h"
#include "drawings/not_built_yet.h"
#include "slabfile/schedule_files.h"

namespace qm {
namespace {

// The limit itself is included: for mark 3, a row marked 3.005 is taken and one marked 3.02 is
// not.
constexpr float kMarkTolerance = 0.01f;
constexpr int32_t kWorkingDrawingTarget = 21;
constexpr int32_t kBarPagesTarget = 7;
constexpr int32_t kAllBars = 2;          // the display mode of a highlighted copy
constexpr int32_t kCheckCopyColour = -15;
constexpr int32_t kNoSchedule = 0;
constexpr int32_t kScheduleOnDrawing = 2;

// The check reads back the host's store mode, stores what it draws, and puts the mode back however
// it ends.
class StoringWhileChecking {
 public:
  // The member below is built before this body runs, so the modes are saved before storing is
  // switched on; its destruction brings them back.
  StoringWhileChecking() { CFG_STOREMODE(1); }

 private:
  SavedDrawingModes kept_;
};

// A row highlighted: its pick segment in the check colour, then a copy of it with every bar drawn.
void highlight_row(int32_t slot, int32_t view) {
  // Everything drawn here goes on the highlight layer, which the bar editor clears as a whole when
  // it leaves a check.
  const int32_t layer = CLAYREIN.highlight_layer;
  CFG_PEN(layer, CLAYREIN.line_type, CLAYREIN.bar_width, CLAYREIN.check_colour, CLAYREIN.pen_tag);
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  const int32_t laid = 1;
  GET_SONREINSITE(laid, view, slot, x1, y1, x2, y2);
  CFG_LINE(x1, y1, x2, y2);
  // The display mode is changed on the working copy, so the stored row keeps its own. The drawing
  // call takes no slot, so the working row has to be filled first.
  CREINSITE.working = CREINSITE.bar(slot);
  CREINSITE.working.display_mode = kAllBars;
  SHOW_SINGLESLABREIN(layer, kCheckCopyColour);
}

// Table mode 0 highlights only; 2 lets the engineer place the rows' schedule on the drawing; any other
// mode above 0 shows it in the viewer.
void show_schedule(int16_t* slots, int32_t n) {
  const int32_t mode = CLAYREIN.check_table_mode;
  if (n < 1 || mode <= kNoSchedule) return;
  // The rows are gathered from the slots before the mode decides where they appear, as both
  // outputs need them.
  FORM_INQUIRE_REINTABLE(slots, n);
  if (mode == kScheduleOnDrawing) {
    const int32_t inquiry = 0, placed_by_user = 1;
    float x = 0.0f, y = 0.0f;
    FORM_REINTABLE(inquiry, placed_by_user, x, y);
    return;
  }
  int32_t inquiry = 0;
  READ_REINTABLEDATA(inquiry);
  const int32_t rows = CREINTABLE.row_count;
  SHOW_REINTABLE_WND(rows);
}

// A row has to pass every test: in use, shown, mark, layer, kind and direction. Hidden rows, such
// as those of a folded group, are therefore not found by mark.
bool takes_mark(const REIN_RECORD& r, int32_t layer, float mark) {
  if (r.in_use != 1 || r.shown == 0 || std::fabs(r.mark - mark) > kMarkTolerance) return false;
  if (r.code % 10 != layer || !kind_filter_keeps(r.code)) return false;
  return direction_filter_keeps(direction_of_angle(r.angle));
}

void show_group_rows(int32_t g, int8_t shown) {
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 1 && r.group == g) r.shown = shown;
  }
}

}  // namespace

void SHOW_INQUIRE_SETTING_REINCODE(const int32_t& layer, float& mark, int16_t* list, int16_t* kinds) {
  const StoringWhileChecking storing;
  // The count is the shared pick count itself, so the bar editor can later unpick exactly the rows
  // listed here.
  int32_t& count = CLAYREIN.picked_bar_count;
  count = 0;
  // The scan stops once 2000 rows are listed, so both arrays need that much room and later matches
  // are not highlighted either.
  for (int32_t i = 1, n = bar_slot_limit(); i <= n && count < kInquiryRoom; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (!takes_mark(r, layer, mark)) continue;
    // The drawing number is set before the highlight copies the row, so the copy carries it too.
    r.drawing_number = r.mark;
    highlight_row(i, kViewBarPages);
    list[count] = static_cast<int16_t>(i);
    kinds[count] = kPickedBar;
    ++count;
  }
  show_schedule(list, count);
}

void SNAP_INQUIRE_REINNO(const int32_t& layer, const int32_t& target, int16_t* list, int16_t* kinds) {
  // Two floats are reserved for each entry of the pick list.
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  int32_t status = 0;
  SNAP_REIN(target, layer, list, kinds, points.data(), status);
  // The count is held within the list's room, so the loop below cannot read past the arrays. With
  // no picks the function returns before the store mode is touched.
  const int32_t picks = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
  if (picks == 0) return;

  const StoringWhileChecking storing;
  const int32_t view = target == kWorkingDrawingTarget ? kViewWorkingDrawing : kViewBarPages;
  // The rows are collected apart from the pick list because one picked group can stand for many
  // rows, while the list and its count go on describing the picks.
  std::vector<int16_t> rows;
  rows.reserve(static_cast<size_t>(kInquiryRoom));
  std::vector<int32_t> groups;
  // Rows beyond 2000 are dropped without a message, though a group's rows are still switched to
  // shown.
  auto add = [&rows](int32_t slot) {
    if (static_cast<int32_t>(rows.size()) < kInquiryRoom) rows.push_back(static_cast<int16_t>(slot));
  };
  for (int32_t k = 0; k < picks; ++k) {
    const int32_t n = list[k];
    if (kinds[k] == kPickedBar) {
      if (n >= 1 && n <= kMaxBars) add(n);
      continue;
    }
    if (n < 1 || n > kMaxBarGroups) continue;
    CLAYREIN.current_group = n;
    groups.push_back(n);
    for (int32_t i = 1, last = bar_slot_limit(); i <= last; ++i) {
      REIN_RECORD& r = CREINSITE.bar(i);
      if (r.in_use != 1 || r.group != n) continue;
      // The group's rows are switched on before the highlighting and the schedule use them.
      r.shown = 1;
      add(i);
    }
  }
  for (const int16_t slot : rows) {
    // Only the bar pages' check rewrites the drawing number; for target 21 the rows keep the
    // number they have.
    if (target == kBarPagesTarget) CREINSITE.bar(slot).drawing_number = CREINSITE.bar(slot).mark;
    highlight_row(slot, view);
  }
  show_schedule(rows.data(), static_cast<int32_t>(rows.size()));
  // The groups are folded again only after the schedule is done. Every row in use of such a group
  // ends at 0, including those that found no room in the list.
  for (const int32_t g : groups) show_group_rows(g, 0);
}

}  // namespace qm
