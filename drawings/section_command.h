// The section command of the working drawing: cuts picked on the plan, their sections stored and
// drawn in place or dragged to their place; and all stored sections erased and drawn again when the
// drawing was replaced.
#pragma once
#include <cstdint>

namespace qm {

// Command "QM_DRAWSECTION": the bars numbered without drawing, then the section loop.
void DRAW_QUILLMAR_SECTIONFIGURE();
void DRAW_SECTIONFIGURE();

// Draws every stored section again from its cut; a cut that crosses nothing any more is skipped.
void DRAW_OLDSECTIONFIGURE();
// Erases the drawing of every stored section; the store stays.
void DELE_OLDSECTIONFIGURE();

}  // namespace qm
