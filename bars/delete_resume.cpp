// Delete and resume on the bar pages. The picks go into the pick lists of CEDITSTACK, because a group
// deletion that takes already-free rows out of the store renumbers those lists (and the undo list)
// as it moves the rows above them down: the picks still to be deleted keep naming their rows.
#include "bars/delete_resume.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"

namespace qm {
namespace {

constexpr int32_t kDeleteTarget = 0;  // "选取: 删除的钢筋", many items
constexpr int32_t kUndoRoom = kEditStackRoom;

// Pushes ENTRY as the newest entry. A full list gives up its oldest entry, so that the newest
// deletions stay undoable and nothing is written past the list.
void push_undo_entry(int32_t& count, int16_t* list, int32_t entry) {
  count = std::clamp(count, 0, kUndoRoom);
  if (count == kUndoRoom) {
    std::memmove(list, list + 1, sizeof(int16_t) * static_cast<size_t>(kUndoRoom - 1));
    --count;
  }
  list[count++] = static_cast<int16_t>(entry);
}

// The picks lose their highlight through a copy; the pick count is then the picks' again.
void unhighlight_picks(int32_t n) {
  std::vector<int16_t> numbers(kPickListRoom), kinds(kPickListRoom);
  show_picks_unpicked(CEDITSTACK.picked_first, CEDITSTACK.picked_second, n, numbers.data(), kinds.data(), kViewBarPages);
  CLAYREIN.picked_bar_count = n;
}

void delete_row(int32_t& count, int16_t* list, int32_t s) {
  push_undo_entry(count, list, s);
  CREINSITE.working = CREINSITE.bar(s);
  const int32_t draw = 1;
  DRAW_SINGLESLABREIN(draw);  // in colour 0 while the colour switch is 0: the row is erased
  CREINSITE.bar(s).in_use = 0;
}

void delete_group(int32_t& count, int16_t* list, int32_t g) {
  push_undo_entry(count, list, -g);
  CLAYREIN.current_group = g;
  CMOTHERREIN.working = CMOTHERREIN.group(g);
  DRAW_SINGLEMOTHERREIN();
  delete_bar_group(g);
}

// Where group entry G of the pick list stands after a group deletion took entries out before it
// (rows that were deleted alone earlier in the same selection and are now gone from the store).
int32_t group_entry_index(int32_t from, int32_t g) {
  for (int32_t j = std::min(from, CLAYREIN.picked_bar_count - 1); j >= 0; --j)
    if (CEDITSTACK.picked_second[j] != kPickedBar && CEDITSTACK.picked_first[j] == g) return j;
  return from;
}

}  // namespace

void DELETE_QUILLMAR_REIN(int32_t& count, int16_t* list, const int32_t& code, int32_t& changed) {
  int16_t* picks = CEDITSTACK.picked_first;
  int16_t* kinds = CEDITSTACK.picked_second;
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  int32_t status = 0;
  SNAP_REIN(kDeleteTarget, code, picks, kinds, points.data(), status);
  const int32_t n = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
  unhighlight_picks(n);

  CLAYREIN.colour_switch = 0;
  int32_t deleted = 0;
  for (int32_t k = 0; k < std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom); ++k) {
    const int32_t item = picks[k];
    if (item <= 0) continue;  // unpicked
    if (kinds[k] == kPickedBar) {
      if (item > kMaxBars || CREINSITE.bar(item).in_use != 1) continue;
      delete_row(count, list, item);
    } else {
      if (item > kMaxBarGroups || CMOTHERREIN.group(item).in_use != 1) continue;
      delete_group(count, list, item);
      k = group_entry_index(k, item);
    }
    ++deleted;
  }
  CLAYREIN.colour_switch = 1;
  if (deleted == 0) return;
  changed = 1;
  clear_bar_layers(code);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  DRAW_QUILLMAR_REIN(code);
}

void RESUME_QUILLMAR_REIN(int32_t& count, int16_t* list) {
  count = std::clamp(count, 0, kUndoRoom);
  if (count == 0) {
    step_prompt(GBK("提示：没有可恢复的钢筋。\\"));
    return;
  }
  const int32_t e = list[count - 1];
  if (e < 1) {
    const int32_t g = -e;
    if (g >= 1 && g <= kMaxBarGroups) {
      CLAYREIN.current_group = g;
      resume_bar_group(g);
      CMOTHERREIN.working = CMOTHERREIN.group(g);
      DRAW_SINGLEMOTHERREIN();
      CMOTHERREIN.group(g) = CMOTHERREIN.working;
    }
  } else if (e <= kMaxBars) {
    REIN_RECORD& r = CREINSITE.bar(e);
    r.in_use = 1;
    CREINSITE.working = r;
    const int32_t draw = 1;
    DRAW_SINGLESLABREIN(draw);  // refreshes its first and last bar lines from the net
    r = CREINSITE.working;
  }
  --count;
}

}  // namespace qm
