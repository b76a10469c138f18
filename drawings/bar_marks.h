// Bar marks: every bar of the working drawing joins a schedule row of bars cut and bent alike, and the
// row's mark is the bar's mark. Also the two checks of the whole-plan numbering: the largest mark in
// use and the bars that carry one user number but are of different kinds.
#pragma once
#include <cstdint>

namespace qm {

inline constexpr int32_t kMaxSameNumberConflicts = 5;

// Merges the working schedule row into the schedule. With user numbers on (the user-numbers switch of
// CREINPARA is 1) the bar joins the row of its own mark, or a new row kept in ascending mark order;
// otherwise it joins the first row of its kind, or a new row with the next mark. MARK := the bar's
// mark; FIRST := 1 when this bar is the first one handed out for its row since the schedule was
// cleared (and when no row could be made), else 0. A full schedule shows its warning on the prompt
// line and the bar keeps the mark it would have had.
void MERGE_REINNO(float& mark, int32_t& first);

// M := the largest whole part of the marks of the schedule rows, 0 for no rows.
void GET_MAXREINCODE(int32_t& m);

// The bars in use, shown as separate bars and in the working drawing's layer and direction scope
// that carry one user number but different marks: N conflicts (at most 5), NUMBERS(k) the user
// number in tenths, PAIRS(k) the first bar of that number and the first one that differs from it.
void CHECK_SAMECODE_NOTSIZE(int32_t& n, int32_t (&numbers)[kMaxSameNumberConflicts],
                            int16_t (&pairs)[kMaxSameNumberConflicts][2]);

}  // namespace qm
