// The section command of the working drawing: cuts picked on the plan, their sections stored and
// drawn in place or dragged to their place; and all stored sections erased and drawn again when the
// drawing was replaced.
#pragma once
#include <cstdint>

namespace qm {

// Command "QM_DRAWSECTION": the bars numbered without drawing, then the section loop.
void DRAW_QUILLMAR_SECTIONFIGURE();
void DRAW_SECTIONFIGURE();

// Drags section NO of the cut x(1..2), y(1..2) from (PX, PY): its ghost follows the cursor, and
// where it is released it is drawn for good and the next number is taken. Esc leaves nothing drawn
// and frees the section's slot; PX, PY keep their values.
void DRAW_SECTIONFIGURE_MOVE(const int32_t& no, const float* x, const float* y, float& px, float& py);

// The section mark of the plan at both ends of the cut: the number SECT_NEXTNO on a line along it.
void DRAW_PLATSECTNO(const int32_t& no, const float* x, const float* y);

// Draws every stored section again from its cut; a cut that crosses nothing any more is skipped.
void DRAW_OLDSECTIONFIGURE();
// Erases the drawing of every stored section; the store stays.
void DELE_OLDSECTIONFIGURE();

}  // namespace qm
