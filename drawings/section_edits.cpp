// Deleting and moving stored sections by a pick of one of their entities.
#include "drawings/section_edits.h"

#include <algorithm>
#include <cstdint>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "drawings/section_bars.h"
#include "drawings/section_command.h"
#include "drawings/section_crossings.h"
#include "drawings/section_store.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

int32_t stored_count() { return std::clamp(CSECTION.count, 0, kMaxSections); }

bool store_empty() {
  if (stored_count() > 0) return false;
  step_prompt(GBK("没有剖面图存在! \\"));
  return true;
}

// One picked entity: true with its tag when the user picked one, false on Esc or an end.
bool pick_entity(int32_t& layer, int32_t& tag) { return ask_entity(layer, tag) == InputAnswer::Point; }

// The slot a picked entity names: its tag is 10 x a stored slot on the section layer. Any other
// entity of that layer (a tag not a multiple of 10, or past the store) names none, so that it never
// frees one section while erasing another, or reaches past the store. 0 when none.
int32_t picked_slot(int32_t layer, int32_t tag) {
  if (layer != kSectionLayer || tag < 10 || tag % 10 != 0) return 0;
  const int32_t slot = tag / 10;
  return slot <= stored_count() ? slot : 0;
}

}  // namespace

void DELE_SECTIONFIGURE() {
  if (store_empty()) return;
  for (;;) {
    step_prompt(GBK("请用光标点取: 要删除的剖面图, [Esc] 中断。\\"));
    int32_t layer = 0, tag = 0;
    if (!pick_entity(layer, tag)) break;
    const int32_t slot = picked_slot(layer, tag);
    if (slot == 0) continue;
    CSECTION.section(slot).in_use = 0;
    DELE_SINGLESECTIONFIGURE(kSectionLayer, tag);
    CFG_REDRAW();
  }
}

void MOVE_SECTIONFIGURE() {
  if (store_empty()) return;
  const int32_t kept_number = CSECTION.start_number;
  // The crossings are found as the section was drawn: at the net lines' offset positions.
  CLAYREIN.offset_switch = 1;
  for (;;) {
    step_prompt(GBK("请用光标点取: 要移动的剖面图, [Esc] 中断。\\"));
    int32_t layer = 0, tag = 0;
    if (!pick_entity(layer, tag)) break;
    const int32_t slot = picked_slot(layer, tag);
    if (slot == 0 || CSECTION.section(slot).in_use == 0) continue;
    DELE_SINGLESECTIONFIGURE(kSectionLayer, tag);
    CFG_REDRAW();
    SECTION_RECORD& s = CSECTION.section(slot);
    float x[2] = {s.cut_start_x, s.cut_end_x}, y[2] = {s.cut_start_y, s.cut_end_y};
    float px = s.placed_x, py = s.placed_y;
    GET_INTERFACENETLINEINFORMATION(x[0], y[0], x[1], y[1]);
    // A cut that crosses no slab line any more leaves the section in the store, off the drawing.
    if (CSECTION.crossing_count <= 0) continue;
    CSECTION.start_number = s.number;
    GET_SECTION_REINNO(slot);
    DRAW_SECTIONFIGURE_MOVE(slot, x, y, px, py);
    if (s.in_use == 0) {
      // Esc while dragging: a new section's slot would be freed, but this one stays in the store
      // where it was, to be drawn again by the next redraw of all sections.
      s.in_use = 1;
      continue;
    }
    s.placed_x = px;
    s.placed_y = py;
    s.spare = 0.0f;
    // Drawn where the engineer put it from now on, also when it was drawn in place before.
    s.placement = 1;
  }
  CSECTION.start_number = kept_number;
  CLAYREIN.offset_switch = 0;
}

}  // namespace qm
