// Modifying laid bars and bar groups: the engineer picks a group or a row, sees its lines, reference
// node and laying arrow, changes it in the sheet of its kind (through bars, band bars, support bars)
// and it is laid again; a row of an expanded group can instead send its group back to one symbol.
// Free bars and the column-bottom bars placed by their points are edited in the free-bar dialog.
#pragma once
#include <cstdint>

namespace qm {

// "QM_REIN_MODI" on bar layer CODE: one item per pick until the picking ends. PLACE := the placement
// of the last item picked (1 for a group).
void MODIFY_QUILLMAR_REIN(const int32_t& code, int32_t& place);

}  // namespace qm
