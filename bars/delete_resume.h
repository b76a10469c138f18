// Deleting laid bars and bar groups of a bar page, and bringing them back one at a time: the deleted
// records stay in their stores with in-use byte 0, and the bar undo list of CEDITSTACK names them,
// newest last.
#pragma once
#include <cstdint>

namespace qm {

// "QM_REIN_DEL": the user picks laid bars and retracted groups of bar layer CODE (its last digit) and
// ends the pick; each pick is erased, freed and pushed on the undo list COUNT, LIST (a slot, or the
// negated group number). A full list (2000 entries) drops its oldest entry for each new one. CHANGED
// := 1 when something was deleted, and the layer is drawn afresh; else nothing changes. The list is
// the one of CEDITSTACK, which a group deletion renumbers as it closes up the bar store.
void DELETE_QUILLMAR_REIN(int32_t& count, int16_t* list, const int32_t& code, int32_t& changed);

// "QM_REIN_RESUME": the newest entry of the undo list COUNT, LIST comes back into use and is drawn;
// a group with every row that carries its number. An empty list says so on the prompt line.
void RESUME_QUILLMAR_REIN(int32_t& count, int16_t* list);

}  // namespace qm
