// Deleting and moving sections already drawn: the engineer picks any entity of a section (its
// outline, a dimension, a bar, a label or a mark on the plan), which names the section by its tag.
#pragma once

namespace qm {

// "QM_DELSECTION": each picked section is taken off the drawing and its slot freed for the next
// section; the section count stays. Esc ends.
void DELE_SECTIONFIGURE();

// "QM_MOVESECTION": each picked section is erased and dragged from where it stands to a new place,
// where it is drawn again as a dragged section with its number, dimensions and bars. Esc ends.
void MOVE_SECTIONFIGURE();

}  // namespace qm
