// The whole working drawing: every laid bar numbered in six passes (top X, top Y, middle X, middle Y,
// bottom X, bottom Y) with the bar groups and their piece marks, then the scope the engineer chose
// formed into the schedule, drawn, and written to "Quillmar.TAB".
#pragma once
#include <cstdint>

namespace qm {

// The marks of every bar and group afresh. ALL nonzero: the bar layers and the hidden-bar layer are
// cleared, the scope of the working drawing (CLAYREIN's layer and direction scopes) is formed and
// drawn, its schedule written to "Quillmar.TAB"; under user numbers (CREINPARA) the bars are drawn
// with the numbers the engineer gave them, and bars that carry one number but differ in kind are
// shown. ALL 0 only numbers: nothing is cleared, drawn or written. Without bars only a warning.
// The user-numbers switch, the two scopes and the store mode are as they were afterwards.
void DRAW_QUILLMAR_WORKINGREINSITE(const int32_t& all);

// Gives the members of every group not expanded by the engineer their piece numbers (in their
// user-number field): members of one kind share a piece, the kinds counted 1, 2, 3, ... in slot
// order. Clears the schedule first.
void MERGE_MOTHERREINCODE();

// Whether an item of bar CODE at ANGLE (hundredths of a degree) lies in the drawing's layer scope
// (0 all layers) and direction scope (0 both) of CLAYREIN.
bool in_drawing_scope(int32_t code, int32_t angle);

}  // namespace qm
