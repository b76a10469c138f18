// Routines of the bar layout and editing that the dispatcher, the life cycle and the page switches
// already call but whose own work has not been built yet. Each one says in the transcript that it was
// reached and does nothing else; it is never reported as done. When a routine is built it moves out of
// this file into its topic's file, under the same name, and this list shrinks to empty.
#pragma once
#include <cstdint>

namespace qm {

void SET_MADENG_REIN();
void DEL_MADENG_REIN();
void MODI_MADENG_REIN();
void MODI_MADENG_REINAREA();

// The commands the bar editor runs by code.
void MODIFY_QUILLMAR_REINSIZE(const int32_t& code);
void COPY_QUILLMAR_REIN(int32_t& code, int32_t& kind);
void SHOW_INQUIRE_SETTING_REINCODE(const int32_t& layer, float& mark, int16_t* list, int16_t* kinds);
void SNAP_INQUIRE_REINNO(const int32_t& layer, const int32_t& target, int16_t* list, int16_t* kinds);
void SOLVE_SIDEREIN_LINK(int32_t& layer);
void SOLVE_SIDEREIN_SAMESIZE(int32_t& layer);

// The last step of the automatic layout: the column strips and middle strips of the computed bands.
void DRAW_CALC_BANDREIN();

// The size labels of support bars on the working drawing.

}  // namespace qm
