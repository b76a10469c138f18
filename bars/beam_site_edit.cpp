// The beam-site command: the pick loop over laid rows, the left-out list of the picked row edited in
// its dialog, and the row's layer drawn again with the list it was given.
#include "bars/beam_site_edit.h"

#include <algorithm>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "dialogs/beam_site_dialog.h"

namespace qm {
namespace {

constexpr int32_t kPickToModify = 2;  // the picker's target "选取: 修改的钢筋", one item
constexpr int32_t kPickEnded = -1;

// A row's left-out list as the dialog takes it and hands it back.
struct LeftOutList {
  int32_t count = 0;
  int32_t positions[kMaxLeftOutBars] = {};
};

// The dialog on the row's list. It shows at most 19 positions; a row that holds more (only an older
// or damaged slab data file gives one) keeps them all on Cancel.
bool ask_left_out_list(const REIN_RECORD& row, LeftOutList& list) {
  list.count = std::clamp(static_cast<int32_t>(row.left_out_count), 0, kMaxLeftOutBars);
  std::copy(row.left_out, row.left_out + list.count, list.positions);
  const int32_t largest = row.bar_count;
  int32_t ok = 0;
  DLG_BEAMSITE_DEDUCT(list.count, list.positions, largest, ok);
  list.count = std::clamp(list.count, 0, kBeamSiteListRoom);
  return ok == 1;
}

// The row's drawing is taken away, the row takes the list, and its bar layer is drawn again.
void give_row_list(int32_t n, const LeftOutList& list) {
  REIN_RECORD& row = CREINSITE.bar(n);
  CREINSITE.working = row;
  CLAYREIN.colour_switch = 0;
  const int32_t draw = 1;
  DRAW_SINGLESLABREIN(draw);
  row.left_out_count = static_cast<int16_t>(list.count);
  for (int32_t k = 0; k < list.count; ++k) row.left_out[k] = static_cast<int16_t>(list.positions[k]);
  const int32_t code = row.code;
  clear_bar_layers(code);
  CLAYREIN.colour_switch = 1;
  DRAW_QUILLMAR_REIN(code);
}

}  // namespace

void MODIFY_QUILLMAR_BEAMSITEREIN(const int32_t& layer) {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  std::vector<int16_t> picked(kPickListRoom), kinds(kPickListRoom);
  std::vector<float> points(2 * kPickListRoom);
  for (;;) {
    CLAYREIN.colour_switch = 1;
    int32_t status = 0;
    SNAP_REIN(kPickToModify, layer, picked.data(), kinds.data(), points.data(), status);
    if (CLAYREIN.picked_bar_count > 0 && picked[0] > 0) {
      const int32_t n = picked[0];
      LeftOutList list;
      bool ok = false;
      if (kinds[0] != kPickedBar) {
        prompt(GBK("该钢筋还没有展开, 选取无效, 重选 !\\"));
      } else if (n <= kMaxBars) {
        ok = ask_left_out_list(CREINSITE.bar(n), list);
      }
      // The pick's highlight goes: its entry, unpicked, is drawn in its own colour and dropped.
      CLAYREIN.picked_bar_count = 1;
      picked[0] = static_cast<int16_t>(-picked[0]);
      SHOW_SNAPREIN(picked.data(), kinds.data(), kViewBarPages);
      CFG_CLEARLAYER(CLAYREIN.highlight_layer);
      if (ok) give_row_list(n, list);
    }
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    CLAYREIN.start_count = 0;
    CLAYREIN.end_count = 0;
    if (status == kPickEnded) return;
  }
}

}  // namespace qm
