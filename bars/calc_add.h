// The commands of the computed-bar page that add or join items they pick: regions by clicked
// corners, copies of regions, bands by their two end points, and the join of two supports.
#pragma once

namespace qm {

void ADD_CALC_REGIONREIN();     // "QM_ADDREGIONREIN"
void ADD_CALC_REGIONREINOLD();  // "QM_ADDREGIONREINOLD": a copy turned by 2 degrees
void ADD_CALC_BANDREIN();       // "QM_ADDBANDREIN"
void LINK_CALCSIDEREIN();       // "QM_LINKSIDEREIN"

}  // namespace qm
