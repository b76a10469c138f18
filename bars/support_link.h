// Joining two parallel support bars into one, and giving picked bars the end sizes of a master bar:
// the two bar-editor commands that work on pairs and runs of laid rows picked on a bar page.
#pragma once
#include <cstdint>

namespace qm {

// "QM_REIN_LINK" on bar layer LAYER: two parallel bars picked, the first (the master) is lengthened
// along its own line to reach the far end of the second, whose end shape it takes there, and the
// second is freed (it does not go on the undo list); again until a pick gives no parallel pair. The
// layer is drawn afresh once at the end when a join was made; the layout count is left at 0.
void SOLVE_SIDEREIN_LINK(int32_t& layer);

// "QM_REIN_SAME" on bar layer LAYER: every bar picked after the first takes both end shapes of the
// first; again until a pick gives fewer than two bars. The layout count is left at 0.
void SOLVE_SIDEREIN_SAMESIZE(int32_t& layer);

}  // namespace qm
