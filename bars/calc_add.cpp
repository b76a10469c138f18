// The adding and joining commands of the computed-bar page.
#include "bars/calc_add.h"

#include <algorithm>
#include <cmath>

#include "bars/calc_picking.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/messages.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "net/calc_add.h"
#include "net/calc_display.h"
#include "net/calc_rein_file.h"

namespace qm {
namespace {

const char* const kFull = "已超界，不能增加 !";

// The pickers and the commands share this list: a picker writes record numbers here and their
// count into CLAYREIN.picked_bar_count, so the next pick overwrites the last one.
int16_t* pick_list() { return CEDITSTACK.picked_first; }

// Takes the display switch by reference and sets it before drawing; a switch that is already on
// costs no redraw.
void show_switched_on(int32_t& shown) {
  if (shown != 0) return;
  shown = 1;
  SHOW_CALCREINDATA();
}

}  // namespace

// Loops until a pick ends with status -1 or the store is full. The two flags live outside the
// loop, so whatever edit_new_region leaves in them carries over to the next region.
void ADD_CALC_REGIONREIN() {
  show_switched_on(CLAYREIN.regions_shown);
  int32_t ftop = 1, fbottom = 1;
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  for (;;) {
    int32_t code = 9, status = 0;
    SNAP_REGIONNODE(code, CLAYREIN.picked_bar_count, pick_list(), status);
    // One entry more than a region's corners is let through, because a closed outline repeats its
    // first node at the end. Nodes 5, 8, 9, 5 come in as n = 4 and are stored as three corners.
    int32_t n = std::clamp(CLAYREIN.picked_bar_count, 0, kMaxCalcRegionCorners + 1);
    if (status != 0 || n == 0) {
      if (status == -1) return;
      continue;
    }
    if (n > 1 && pick_list()[n - 1] == pick_list()[0]) --n;
    int32_t slot = 0;
    // The slot is asked for before anything is written; 0 means none is free and ends the command.
    GET_SAVEREGIONNO(slot);
    if (slot == 0) {
      prompt(GBK(kFull));
      return;
    }
    set_new_region(slot, n, pick_list());
    edit_new_region(slot, ftop, fbottom);
  }
}

void ADD_CALC_REGIONREINOLD() {
  if (CCALCREIN.region_count <= 0) {
    int32_t code = 13;
    ShowMessageByCode(code);
    return;
  }
  show_switched_on(CLAYREIN.regions_shown);
  int32_t ftop = 1, fbottom = 1;
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  for (;;) {
    int32_t status = 0;
    SNAP_REGIONSITE(12, CLAYREIN.picked_bar_count, pick_list(), status);
    // Unlike the corner pick, a region that arrives together with status -1 is still copied; only
    // an empty pick ends the command.
    if (CLAYREIN.picked_bar_count <= 0) {
      if (status == -1) return;
      continue;
    }
    const int32_t from = pick_list()[0];
    if (from < 1 || from > kMaxCalcRegions) continue;
    int32_t slot = 0;
    GET_SAVEREGIONNO(slot);
    if (slot == 0) {
      prompt(GBK(kFull));
      return;
    }
    REGIONREIN_RECORD& copy = CCALCREIN.regions[slot - 1];
    copy = CCALCREIN.regions[from - 1];
    // The copy gets one layer in each of its two bar sets, then a region direction of 1 or 2 keeps
    // only the first or the second set by zeroing the other diameter.
    copy.layer_counts[0] = copy.layer_counts[1] = 1;
    if (CLAYREIN.region_direction == 1) copy.diameters[1] = 0;
    if (CLAYREIN.region_direction == 2) copy.diameters[0] = 0;
    // Angles are stored in hundredths of a degree: 1500 becomes 1700, which is 15 turned to 17
    // degrees.
    copy.angle += 200;
    edit_new_region(slot, ftop, fbottom);
  }
}

void ADD_CALC_BANDREIN() {
  show_switched_on(CLAYREIN.bands_shown);
  int32_t fcolumn = 1, fmiddle = 1;
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  for (;;) {
    int32_t status = 0;
    SNAP_BANDNODE(11, CLAYREIN.picked_bar_count, pick_list(), status);
    if (status != 0 || CLAYREIN.picked_bar_count < 2) {
      if (status == -1) return;
      continue;
    }
    CFG_CLEARPROMPT();
    const int32_t n1 = pick_list()[0], n2 = pick_list()[1];
    int32_t slot = 0;
    GET_SAVEBANDNO(slot);
    if (slot == 0) {
      prompt(GBK(kFull));
      return;
    }
    set_new_band(slot, n1, n2);
    edit_new_band(slot, fcolumn, fmiddle);
  }
}

void LINK_CALCSIDEREIN() {
  if (CCALCREIN.support_count <= 0) {
    int32_t code = 12;
    ShowMessageByCode(code);
    return;
  }
  show_switched_on(CLAYREIN.supports_shown);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  for (;;) {
    int32_t status = 0;
    SNAP_SIDESITE(14, CLAYREIN.picked_bar_count, pick_list(), status);
    if (CLAYREIN.picked_bar_count <= 0) {
      if (status == -1) return;
      continue;
    }
    if (CLAYREIN.picked_bar_count < 2) continue;
    CFG_CLEARPROMPT();
    int32_t side = 0;
    float dist = 0.0f;
    CHECK_TWOSIDEREIN_PARALLEL(side, dist);
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    if (side == 0) {
      CFG_REDRAW();
      continue;
    }
    SIDEREIN_RECORD& a = CCALCREIN.supports[pick_list()[0] - 1];
    SIDEREIN_RECORD& b = CCALCREIN.supports[pick_list()[1] - 1];
    // The second support stays in the store with its lengths, but without bars; the first one
    // takes over its reach.
    b.diameter = 0;
    b.spacing = 0;
    // The sign of side picks which length of the first support grows. With b.right_length 1200 and
    // dist 2999.995 the sum is 4199.995; the added 0.01 lets truncation give 4200 instead of 4199.
    if (side > 0) a.right_length = static_cast<int32_t>(std::trunc(b.right_length + dist + 0.01f));
    else a.left_length = static_cast<int32_t>(std::trunc(b.left_length + dist + 0.01f));
    SHOW_CALCREINDATA();
    CFG_REDRAW();
  }
}

}  // namespace qm
