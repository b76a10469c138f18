// Laying a support-bar group into rows: one row per picked support line, its bars at right angles to
// the line (radial on an arc) from the reference node's end, one spacing apart, each reaching one arm
// to either side. The support-bar, modify and automatic layouts call it once the group is saved.
#pragma once
#include <cstdint>

namespace qm {

// Lays, stores and draws one row per support line picked in CLAYREIN for its current group: CODE the
// bar code (11 to 13), PLACE the placement of the rows, USEREND 1 when the user entered the end sizes.
// A line that no bar crosses gets no row; a row with no end sizes at all is dropped with a message on
// the prompt line; a spacing of 0 lays nothing. When the bar store runs out, the row that finds no
// slot is dropped with the store's warning and no further line is laid.
void SOLVE_SIDEREIN_INFORMATION0(const int32_t& code, const int32_t& place, const int32_t& userend);

}  // namespace qm
