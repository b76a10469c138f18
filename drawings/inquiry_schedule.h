// The same-number check: every bar and collapsed group of the working drawing that carries a mark,
// highlighted, and the schedule rows of what was found shown in the viewer or placed on the plan;
// and the rows of a list of bars written to "Inquire.TAB".
#pragma once
#include <cstdint>

namespace qm {

// Highlights the bars (kind 0) and collapsed groups (kind 1) marked MARK (within 0.01) in the layer
// and direction scopes of CLAYREIN, skipping hidden bars and groups the engineer expanded; LIST and
// KINDS (2000 entries) and the pick count take them, and a prompt says so when more are found. With
// the check's schedule mode 2 their schedule is placed by the engineer on the plan, with any other
// positive mode shown in the viewer; a group stands for its member bars in the rows.
void SHOW_INQUIRE_WORKING_REINCODE(float& mark, int16_t* list, int16_t* kinds);

// The schedule rows of the N bars whose slots LIST holds, formed under the current user-numbers
// switch and written to "Inquire.TAB"; the schedule store's row count is as before afterwards.
void FORM_INQUIRE_REINTABLE(const int16_t* list, const int32_t& n);

}  // namespace qm
