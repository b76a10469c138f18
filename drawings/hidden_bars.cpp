// Hiding and showing bars on the working drawing, the layers of the scope, and the find-mark command.
#include "drawings/hidden_bars.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/input_dialogs.h"
#include "drawings/inquiry_schedule.h"
#include "drawings/working_bar.h"
#include "drawings/working_groups.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

constexpr int32_t kHideTarget = 19;   // the pick offers shown bars and groups only
constexpr int32_t kShowTarget = 20;   // ... hidden ones only
constexpr int32_t kCurrentMarks = 2;  // drawn keyed by the bar's current mark
constexpr int32_t kEnded = -1;

// The number the find command offers: the one typed last, 0 at load.
int32_t find_number = 0;
const ModuleStatePiece kFindNumberPiece("find-mark number", [] { find_number = 0; });

// One pick of TARGET over the layer scope; the items picked (kind, slot) come back in order.
struct Picked {
  int16_t kind;
  int32_t slot;
};
std::vector<Picked> pick(int32_t target, int32_t& status) {
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  CLAYREIN.colour_switch = 1;
  const int32_t scope = CLAYREIN.drawing_scope;
  status = 0;
  SNAP_REIN(target, scope, CEDITSTACK.picked_first, CEDITSTACK.picked_second, points.data(), status);
  std::vector<Picked> out;
  for (int32_t k = 0, n = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom); k < n; ++k)
    if (CEDITSTACK.picked_first[k] > 0) out.push_back({CEDITSTACK.picked_second[k], CEDITSTACK.picked_first[k]});
  return out;
}

// The bar whose drawing stands for a picked item: the bar itself, or a group's representative
// member found again as the drawing finds it (0: none, the item is skipped).
int32_t drawn_bar_of(const Picked& p) {
  if (p.kind == kPickedBar) return p.slot >= 1 && p.slot <= kMaxBars ? p.slot : 0;
  if (p.slot < 1 || p.slot > kMaxBarGroups) return 0;
  return group_representative(p.slot);
}

// The picked items' drawings erased in one walk over the figure, their shown flags set to SHOWN and
// each drawn again: a hidden one on the hidden-bar layer, a shown one on its own layers.
void set_shown(const std::vector<Picked>& picked, int8_t shown) {
  std::vector<int32_t> bars;
  for (const Picked& p : picked)
    if (const int32_t b = drawn_bar_of(p)) bars.push_back(b);
  erase_working_drawings(bars);
  for (const Picked& p : picked) {
    const int32_t b = drawn_bar_of(p);
    if (b == 0) continue;
    CREINSITE.bar(b).drawn = shown;
    if (p.kind == kPickedBar) {
      CREINSITE.working = CREINSITE.bar(b);
      const int32_t set = CREINSITE.working.second_site_flag;
      DRAW_WORKING_SINGLEREINSITE(b, set, kCurrentMarks);
      continue;
    }
    CMOTHERREIN.group(p.slot).drawn = shown;
    CMOTHERREIN.working = CMOTHERREIN.group(p.slot);
    DRAW_WORKING_SINGLEMOTHERREINSITE(p.slot);
  }
}

// While the show command picks, only the hidden bars are in view; the scope's layers come back on
// and the hidden-bar layer off however it ends.
class OnlyHiddenInView {
 public:
  OnlyHiddenInView() {
    OPEN_CLOSE_LAYER(0);
    CFG_LAYERONOFF(CLAYREIN.hidden_layer, 1);
  }
  ~OnlyHiddenInView() {
    OPEN_CLOSE_LAYER(1);
    CFG_LAYERONOFF(CLAYREIN.hidden_layer, 0);
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    CFG_REDRAW();
  }
  OnlyHiddenInView(const OnlyHiddenInView&) = delete;
  OnlyHiddenInView& operator=(const OnlyHiddenInView&) = delete;
};

// The find command forms no schedule; the check's schedule mode is given back however it ends.
class NoScheduleWhileFinding {
 public:
  NoScheduleWhileFinding() : kept_(CLAYREIN.check_table_mode) { CLAYREIN.check_table_mode = 0; }
  ~NoScheduleWhileFinding() { CLAYREIN.check_table_mode = kept_; }
  NoScheduleWhileFinding(const NoScheduleWhileFinding&) = delete;
  NoScheduleWhileFinding& operator=(const NoScheduleWhileFinding&) = delete;

 private:
  int32_t kept_;
};

}  // namespace

void CHOOSE_NODRAW_REIN() {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  CLAYREIN.kind_filter = 0;
  for (;;) {
    int32_t status = 0;
    const std::vector<Picked> picked = pick(kHideTarget, status);
    if (!picked.empty()) {
      set_shown(picked, 0);
      CFG_CLEARLAYER(CLAYREIN.highlight_layer);
      CFG_LAYERONOFF(CLAYREIN.hidden_layer, 0);
      CFG_REDRAW();
      continue;
    }
    if (status == kEnded) break;
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
}

void RECOVER_NODRAW_REIN() {
  const OnlyHiddenInView view;
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  CLAYREIN.kind_filter = 0;
  for (;;) {
    int32_t status = 0;
    const std::vector<Picked> picked = pick(kShowTarget, status);
    if (!picked.empty()) {
      set_shown(picked, 1);
      CFG_CLEARLAYER(CLAYREIN.highlight_layer);
      OPEN_CLOSE_LAYER(0);
      CFG_REDRAW();
      continue;
    }
    if (status == kEnded) break;
  }
}

void OPEN_CLOSE_LAYER(const int32_t& onoff) {
  struct Part {
    int32_t scope, first;
  };
  constexpr Part kOrder[] = {{kLayerTop, kTopXBars}, {kLayerBottom, kBottomXBars}, {kLayerMiddle, kMiddleXBars}};
  const int32_t layer = CLAYREIN.drawing_scope, direction = CLAYREIN.direction_filter;
  int32_t numbers[kBarLayerCount], flags[kBarLayerCount];
  int32_t n = 0;
  for (const Part& part : kOrder) {
    if (layer != 0 && layer != part.scope) continue;
    for (int32_t d = 1; d <= 2; ++d) {
      if (direction != 0 && direction != d) continue;
      const int32_t at = part.first + 2 * (d - 1);
      for (int32_t k = at; k < at + 2 && n < kBarLayerCount; ++k) {
        numbers[n] = CREINPARA.layers[k].number;
        flags[n++] = onoff;
      }
    }
  }
  if (n > 0) CFG_LAYERSONOFF(n, numbers, flags);
}

void FIND_REINNO() {
  const NoScheduleWhileFinding no_schedule;
  int16_t* list = CEDITSTACK.picked_first;
  int16_t* kinds = CEDITSTACK.picked_second;
  CLAYREIN.picked_bar_count = 0;
  for (;;) {
    int32_t ok = 0;
    DLG_FIND_REINNO(find_number, ok);
    if (ok != 1) break;
    if (find_number == 0) continue;
    CEDITSTACK.next_mark = static_cast<float>(find_number);
    const int32_t n = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
    if (n > 0) {
      for (int32_t k = 0; k < n; ++k) list[k] = static_cast<int16_t>(-std::abs(static_cast<int32_t>(list[k])));
      const int32_t view = kViewWorkingDrawing;
      SHOW_SNAPREIN(list, kinds, view);
      CFG_CLEARLAYER(CLAYREIN.highlight_layer);
      CFG_REDRAW();
    }
    float mark = CEDITSTACK.next_mark;
    SHOW_INQUIRE_WORKING_REINCODE(mark, list, kinds);
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
}

}  // namespace qm
