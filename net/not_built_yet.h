// Routines of the net editor and the computed reinforcement that the dispatcher, the life cycle and the page switches
// already call but whose own work has not been built yet. Each one says in the transcript that it was
// reached and does nothing else; it is never reported as done. When a routine is built it moves out of
// this file into its topic's file, under the same name, and this list shrinks to empty.
#pragma once
#include <cstdint>

namespace qm {

// The band converter of the elastic-foundation-beam import (foundation type 3, result modes 0 and 1):
// until it is built such results give no bands.
void COVERT_BANDREIN(const int32_t& nblk, const int32_t* table, const float* corner_x, const float* corner_y,
                     const float* column_strips, const float* middle_strips, const int32_t& elements,
                     const int32_t* element_table);

// The band steps of the automatic layout: until they are built the computed bands are not laid.
void SOLVE_CALC_BANDREIN_NEXTNO();
void MERGE_BAND_COLUMN_SPAN();

}  // namespace qm
