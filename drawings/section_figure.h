// The section figures: a section drawn in place over the plan, standing on its cut, and (with the
// dragged sections) the outline of a section placed freely on the drawing.
#pragma once
#include <cstdint>

namespace qm {

// Section NO drawn in place on its cut x(1..2), y(1..2) from CSECTION's crossing list: the outline of
// each slab piece turned onto the cut, closed at slab edges, with break symbols at open ends, or
// filled in SECT_FILLCOLOUR. Permanent drawing; the store mode comes back as it was.
void DRAW_SECTIONFIGURE_FIX(const int32_t& no, const float* x, const float* y);

}  // namespace qm
