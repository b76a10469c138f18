// Bar-group creation: the record of a new group from the layout state, its representative piece and
// automatic end sizes cut at the slab outline, the marks of its rows, and a group's segment for
// drawing and picking.
#pragma once
#include <cstdint>

namespace qm {

// Makes a new group from CLAYREIN and the current group: EXPANDED into its expanded byte, USEREND 1
// when the user entered the end sizes. Freed group numbers are taken first. With every one of the
// 1000 slots in use it warns on the prompt line, makes nothing and leaves the current group 0, so
// the caller lays nothing. A deleted group's number handed out again leaves the bar undo list, so that
// no resume revives the deleted group's rows into the new one.
void SAVE_MOTHERDATA(const int32_t& expanded, const int32_t& userend);

// The representative piece of the current group from CLAYREIN: N1, N2 its start-side and end-side
// lines, its first and last bar into the group's site points; FOUND 1 when a bar meets both sides.
void SOLVE_MOTHERREINSITE(int32_t& n1, int32_t& n2, int32_t& found);

// The marks of the current group's rows, in slot order: mark, mark + 0.1, ... or, with ten rows or
// more, mark + 0.01, ...
void SOLVE_SONREINCODE();

// A segment of a group: SOURCE 0 the working group record, else group GROUP; SET 1 the representative
// bar (the first bar when the representative choice is 1), 2 the drawing site, 3 the last bar.
void GET_MOTHERREINSITE(const int32_t& code, const int32_t& source, const int32_t& set, const int32_t& group,
                        float& x1, float& y1, float& x2, float& y2);

// Where the representative bar of N bars of CODE at ANGLE (hundredths of a degree) lies, as a fraction
// of the way from the first bar to the last: the staggered middle one, so that the top and the
// bottom bars of one place are seen apart; for a count of 0 (a width) a fixed fraction.
float representative_position(int32_t code, int32_t n, int32_t angle);

}  // namespace qm
