// The section figures: a section drawn in place over the plan, standing on its cut, and (with the
// dragged sections) the outline of a section placed freely on the drawing.
#pragma once
#include <cstdint>

namespace qm {

// Section NO drawn in place on its cut x(1..2), y(1..2) from CSECTION's crossing list: the outline of
// each slab piece turned onto the cut, closed at slab edges, with break symbols at open ends, or
// filled in SECT_FILLCOLOUR. Permanent drawing; the store mode comes back as it was.
void DRAW_SECTIONFIGURE_FIX(const int32_t& no, const float* x, const float* y);

// The section in slot SLOT drawn horizontally with crossing 1's net line at X0 and its reference
// level (the lower of crossing 1's bottoms) at Y0, in the current store and exclusive-or modes: the
// axis lines with their circled labels, the chain between the axes, the title "n-n" of a numbered
// section, and the concrete outline of each slab piece, closed at slab edges and broken at open
// ends; with the formwork drawn apart, the outline and the upper axes once more a copy shift higher.
// The top and bottom outline lists (kOutlineTopRoom and kOutlineBottomRoom points) come back with
// every piece's points, first piece first. The pen is left at line type 0, width 1, colour 7.
void DRAW_QUILLMAR_SECTIONFIGURE_MOVE(const int32_t& slot, const float& x0, const float& y0, float* top_x,
                                      float* top_y, int32_t& ntop, float* bot_x, float* bot_y, int32_t& nbot);

// What a dragged section's figure derives from the crossing list and the section settings.
struct DraggedLayout {
  float scale = 1.0f;        // S
  int32_t reference = 0;     // level at y0
  int32_t lowest = 0, highest = 0;
  int32_t depth = 0;         // D, highest top - lowest bottom
  float extension = 0.0f;    // E
  float radius = 0.0f;       // R, of the axis circles
  bool layout_a = false;     // a dimension line between the outline and the axis chain
  float y_low = 0.0f;
  float axis_foot = 0.0f, chain_line = 0.0f, axis_head = 0.0f;
  float copy_shift = 0.0f;
  float y_of(int32_t level, float y0) const { return y0 + static_cast<float>(level - reference); }
};
DraggedLayout dragged_layout(const float& y0);

}  // namespace qm
