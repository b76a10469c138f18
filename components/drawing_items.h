// The calling convention every component drawing shares: DRW_x(0) draws every item of its kind,
// DRW_x(i) item i alone, DRW_x(-i) item i in the background colour 0 (so the host draws over it);
// each item's pen carries the item number as its tag, and an item drawn alone closes its tagged group
// so that the erasing call meets the same group. ERASE_x(0) regenerates the screen, ERASE_x(i) is
// DRW_x(-i).
#pragma once
#include <cstdint>
#include <limits>

#include "base/cfg.h"

namespace qm {

// -n, held within 32 bits (the host may pass any integer).
inline int32_t negated_item(int32_t n) { return n == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -n; }

// Runs draw_one(item, erase) over the items of the call: 1..count for n = 0, else |n| alone (which
// draw_one may find outside its table). draw_one answers whether it began the item's group (set its
// pen); only then does an item drawn alone get its end tag.
template <class DrawOne>
void draw_items(int32_t n, int32_t count, DrawOne draw_one) {
  if (n == 0) {
    for (int32_t i = 1; i <= count; ++i) draw_one(i, false);
    return;
  }
  const bool erase = n < 0;
  if (draw_one(erase ? negated_item(n) : n, erase)) CFG_ENDTAG();
}

// ERASE_x(n): regenerates the screen for 0, else draws item n in the background colour.
template <class Draw>
void erase_items(int32_t n, Draw draw) {
  if (n == 0) {
    CFG_REDRAW();
    return;
  }
  draw(negated_item(n));
}

}  // namespace qm
