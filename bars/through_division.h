// Dividing a through-bar group into stored rows: the bars of the group in the layout state are laid
// one spacing apart, each finds where it crosses the start and the end side, neighbours on the same
// two lines go together as runs, and each run is clipped, split where the slab level changes or it
// runs onto a foundation beam, joined onto the rows it continues, given its end sizes, stored and
// drawn. The through-bar, band-bar, modify and automatic layouts all lay their bars through here.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// Lays, stores and draws the bars of the current group of CLAYREIN: CODE its bar code, PLACE the
// placement of its rows, USEREND 1 when the end sizes were entered by the user. A count or a spacing
// that lays no bar (a negative count, a spacing of 0) stores nothing. When the bar store runs out,
// the row that finds no slot is dropped with the store's warning and the group is laid no further.
void SOLVE_SPANREIN_INFORMATION(const int32_t& code, const int32_t& place, const int32_t& userend);

// Stores the run described by the working bar record (start and end line, reference node, count,
// spacing, angle, the first bar's start and end point): its bars clipped to the two lines, whole runs
// as one row, split bars as one row per piece. MERGED := 1 when a row of the run was joined onto a
// stored row or a piece was dropped as invalid; the slots of the rows stored are appended to
// NEW_ROWS. False when a row found no slot in the bar store (the rest of the run is not stored).
bool DIVIDE_SLABREIN(const int32_t& code, const int32_t& userend, int32_t& merged, std::vector<int32_t>& new_rows);

// The crossing of the probe P1-P2, taken as the whole straight line through the two points, with the
// start-side lines of CLAYREIN (the one farthest from P2) or with the end-side lines (the one
// farthest from P1): X, Y and LINE, LINE 0 when the line meets none. With PREV 0 the crossing is also
// the working bar record's start point (start side) or end point (end side).
void GET_START_NETNO(const float& x1, const float& y1, const float& x2, const float& y2, float& x, float& y,
                     int32_t& line, const int32_t& prev);
void GET_END_NETNO(const float& x1, const float& y1, const float& x2, const float& y2, float& x, float& y,
                   int32_t& line, const int32_t& prev);

// NODE := the end node of net line LINE from which the bar (X1, Y1)-(X2, Y2) lies at its angle plus
// 90 degrees, so that its offset is measured the way the drawing lays it.
void GET_NEWREFERANCEPOINT(const float& x1, const float& y1, const float& x2, const float& y2, const int32_t& line,
                           int32_t& node);

// VALID := 1 when the working bar record's start and end line can bound a bar: 0 when they are one
// line, or two straight lines along one another.
void CHECK_SETREIN_VALID(int32_t& valid);

// The number of bars of the group in CLAYREIN as its count gives it: 0 fills the extent of the start
// side ahead of the first bar in the laying direction (one bar when nothing lies ahead), 1 to 500 is
// the number, above 500 a width covered by whole spacings and one bar more. A negative count or a
// spacing of 0 gives 0. Reads the first foot point and the far point of CLAYREIN.
int32_t through_group_bar_count();

}  // namespace qm
