// The chairs and ties of the chair and tie-bar areas in the bar schedule: one chair row and one tie
// row per area, counted on the area's net area. The areas show on the working drawing only as these
// rows.
#pragma once
#include <cstdint>

namespace qm {

// Merges the chair row and the tie row of every area in use, in slot order, into the schedule and
// keeps the marks they get in the area. MODE is the numbering mode of the working drawing: under
// user numbers (1) a row carries the area's second mark, which nothing sets; a second mark below
// 0.01 makes the row's mark one above the highest mark in the schedule at that moment, so that
// chairs and ties never merge into a row of bars or into each other.
void FORM_MADENG_LINKREIN(const int32_t& mode);

}  // namespace qm
