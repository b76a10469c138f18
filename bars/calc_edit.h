// The edit commands of the computed-bar page: each picks items of one kind, opens the kind's edit
// dialog on the first pick with its live preview, writes the confirmed groups into every pick and
// redraws, until the picking ends. Nothing reaches "RAFTREIN.CAL" before the page is left.
#pragma once

namespace qm {

void MODIFY_CALC_REGIONREIN();   // "QM_MODIREGIONREIN"
void MODIFY_CALC_SIDEREIN();     // "QM_MODISIDEREIN"
void MODIFY_CALC_COLUBOTREIN();  // "QM_MODICOLUBOTREIN"
void MODIFY_CALC_BANDREIN();     // "QM_MODIBANDREIN"

}  // namespace qm
