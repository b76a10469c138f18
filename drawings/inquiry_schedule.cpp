// The same-number check of the working drawing and the schedule of inquired bars.
#include "drawings/inquiry_schedule.h"

#include <cmath>
#include <utility>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "base/cfg.h"
#include "base/drawing_pen.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/reintable_block.h"
#include "drawings/bar_inquiries.h"
#include "drawings/working_drawing.h"
#include "drawings/working_groups.h"
#include "platform/host/graphics.h"
#include "slabfile/schedule_files.h"

namespace qm {
namespace {

constexpr float kSameMark = 0.01f;
constexpr int8_t kExpandedForRoutine = 2;   // a group expanded only for the time of a routine

bool carries(float value, float mark) { return std::fabs(value - mark) <= kSameMark; }

// The middle line (drawing site) of laid bar SLOT.
void draw_middle_line(int32_t slot) {
  const int32_t laid = 1, site = kViewWorkingDrawing;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_SONREINSITE(laid, site, slot, x1, y1, x2, y2);
  CFG_LINE(x1, y1, x2, y2);
}

// The pick lists are full: what was found beyond them is not highlighted.
void warn_full() { prompt(GBK("警告: 同号钢筋超过2000, 其余未显示 !\\")); }

}  // namespace

void SHOW_INQUIRE_WORKING_REINCODE(float& mark, int16_t* list, int16_t* kinds) {
  const SavedPen caller_pen;
  int32_t store = qmp::kReadBack;
  CFG_STOREMODE(store);
  CFG_STOREMODE(1);
  const int32_t layer = CLAYREIN.highlight_layer;
  const auto pen = [&] { CFG_PEN(layer, CLAYREIN.line_type, CLAYREIN.bar_width, CLAYREIN.check_colour, CLAYREIN.pen_tag); };
  int32_t& count = CLAYREIN.picked_bar_count;
  count = 0;
  bool full = false;
  const auto append = [&](int32_t slot, int16_t kind) {
    if (count >= kPickListRoom) {
      full = true;
      return false;
    }
    list[count] = static_cast<int16_t>(slot);
    kinds[count] = kind;
    ++count;
    return true;
  };

  for (int32_t i = 1, n = bar_slot_limit(); i <= n && !full; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.shown == 0 || r.drawn == 0 || !carries(r.drawing_number, mark)) continue;
    if (!in_drawing_scope(r.code, r.angle)) continue;
    if (!append(i, kPickedBar)) break;
    highlight_checked_row(i, kViewWorkingDrawing);
  }

  for (int32_t g = 1, n = bar_group_limit(); g <= n && !full; ++g) {
    const MOTHER_RECORD& m = CMOTHERREIN.group(g);
    // 0 collapsed, 2 expanded only while a routine runs; any other value the engineer expanded.
    if (m.in_use != 1 || (m.expanded != 0 && m.expanded != kExpandedForRoutine) || m.drawn == 0) continue;
    if (!carries(m.mark, mark) || !in_drawing_scope(m.code, m.angle)) continue;
    // A group whose representative cannot be found again has nothing drawn to stand for it.
    const int32_t rep = group_representative(g);
    if (rep < 1) continue;
    if (!append(g, kPickedGroup)) break;
    pen();
    draw_middle_line(rep);
  }
  if (full) warn_full();

  if (count > 0) {
    // Room for every bar slot: the found bars and the members of the found groups are distinct bars.
    std::vector<int16_t> bars;
    bars.reserve(kMaxBars);
    for (int32_t k = 0; k < count; ++k) {
      if (kinds[k] == kPickedBar) {
        bars.push_back(list[k]);
        continue;
      }
      for (int32_t slot : group_members(list[k]))
        if (static_cast<int32_t>(bars.size()) < kMaxBars) bars.push_back(static_cast<int16_t>(slot));
    }
    show_inquiry_schedule(bars.data(), static_cast<int32_t>(bars.size()));
  }
  CFG_STOREMODE(std::as_const(store));
}

void FORM_INQUIRE_REINTABLE(const int16_t* list, const int32_t& n) {
  const int32_t kept_rows = CREINTABLE.row_count;
  CREINTABLE.row_count = 0;
  for (REINTABLE_ROW& row : CREINTABLE.rows) row.bar_count = 0;
  const int32_t merge_only = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t slot = list[k];
    if (slot < 1 || slot > kMaxBars) continue;
    form_and_merge_bar(slot, merge_only);
  }
  int32_t inquiry = 0;
  WRITE_REINTABLEDATA(inquiry);
  CREINTABLE.row_count = kept_rows;
}

}  // namespace qm
