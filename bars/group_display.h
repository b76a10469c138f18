// Bar groups shown expanded, as their rows of bars, or retracted, as one group symbol: switched on
// one bar layer by the dialog's choice or by picking, or for all three layers at once. Only the
// picture changes: the expanded byte of each group and the shown byte of its rows.
#pragma once
#include <cstdint>

namespace qm {

// "QM_REIN_STATUS" on bar layer LAYER (1 top, 2 bottom, 3 middle): the dialog with the kept choice;
// 0 expands every retracted group of the layer, 1 retracts every expanded one (a group between one
// start-side and one end-side line stays as it is; a retracted group no row in use carries is
// freed), 2 switches the groups picked. Cancel changes nothing.
void EXPAND_RETRACT_REIN(const int32_t& layer);

// Picks laid bars and retracted groups of LAYER and switches each group met once, until a pick takes
// no group.
void CHOOSE_EXPAND_RETRACT_REIN(const int32_t& layer);

// Retracts every through-bar group in use that is expanded, but a group between exactly one start-side
// and one end-side line; a group retracted that no row in use carries is freed. Nothing is drawn:
// "QM_REINSTATUS" and the automatic layout draw the layers afterwards.
void retract_through_groups();

// "QM_REINSTATUS": on all three layers at once, alternately retracts the through-bar groups (as choice
// 1 does, but no support group) and expands every group; the kept choice follows (1 after
// retracting, 0 after expanding).
void SHOW_QUILLMAR_REIN();

}  // namespace qm
