// Editing the bars of a laid row that are left out where foundation beams run under it: the command
// the bar pages run when the design parameters leave slab bars out at beam sites.
#pragma once
#include <cstdint>

namespace qm {

// "QM_REIN_BEAMSITE" on bar layer LAYER (1 top, 2 bottom, 3 middle): the engineer picks laid rows
// one at a time and edits each one's list of left-out bars in its dialog; on OK the row takes the
// list and its layer is drawn again. A retracted bar group cannot be edited: the prompt line says so
// and the pick is asked again. The command ends when a pick ends with the end status or Esc.
void MODIFY_QUILLMAR_BEAMSITEREIN(const int32_t& layer);

}  // namespace qm
