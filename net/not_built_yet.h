// Routines of the net editor and the computed reinforcement that the dispatcher, the life cycle and the page switches
// already call but whose own work has not been built yet. Each one says in the transcript that it was
// reached and does nothing else; it is never reported as done. When a routine is built it moves out of
// this file into its topic's file, under the same name, and this list shrinks to empty.
#pragma once
#include <cstdint>

namespace qm {

void DEL_NETLINE();
void RESUME_DEL_NETLINE();
void SET_SPANREIN_NETLINE();
void DEL_SPANREIN_NETLINE();
void DEL_SPANREIN_NETLINENODE();
void ADD_SPANREIN_NETLINENODE();
// Method 1 of the import; changes nothing and writes nothing, so the import keeps what it did.
bool CONVERTCALCRESULTDATA_GWP();
void MODIFY_CALC_REGIONREIN();
void MODIFY_CALC_SIDEREIN();
void MODIFY_CALC_COLUBOTREIN();
void MODIFY_CALC_BANDREIN();
void ADD_CALC_REGIONREINALL();
void ADD_CALC_REGIONREIN();
void LINK_CALCSIDEREIN();
void ADD_CALC_REGIONREINOLD();
void ADD_CALC_BANDREIN();
void SET_CALC_REGIONREINSTATUS();
void CHECK_CALCREIN_REPEAT();
void SHOW_QUILLMAR_REIN();
void AUTODRAWCALCREIN();
void SHOW_CALCREINDATA();
void LABEL_SLABBAND_REIN();
void DEL_LABEL_SLABBAND_REIN();

}  // namespace qm
