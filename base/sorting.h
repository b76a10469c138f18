// Small array routines the bar, net and drawing code runs on its own lists: selection sorts whose tie
// rules callers depend on (companion arrays are read afterwards), list compaction, length rounding.
#pragma once
#include <cstdint>

namespace qm {

// Arrays are the module's 1-based lists: the pointer addresses element 1 (a[0] is a(1)), the count
// travels separately. A count below 2 leaves a sort alone; a count of 0 or less leaves any list alone.

// Ascending; among equal keys the first one found is taken.
void RANGE_INTEGERMINTOMAX(int16_t* a, const int32_t& n);
void RANGE_INTEGER4MINTOMAX(int32_t* a, const int32_t& n);
void RANGE_INTEGER4MINTOMAX2(int32_t* a, int32_t* b, const int32_t& n);
void SOLVE_RANGE(int32_t* a, float* b, float* c, float* key, const int32_t& n);
// SOLVE_RANGE moves the entries as the selection sort does, step for step; a long list finds each
// step's entry in a tree of minima (n log n in all). This is the selection sort itself, the
// reference it is held to.
void solve_range_by_plain_scan(int32_t* a, float* b, float* c, float* key, const int32_t& n);

// By y when kind = 2, else by x, ascending; among equal keys the last one found is taken. The other
// coordinate and the index follow.
void RANGE_COOR_MINTOMAX(const int32_t& kind, const int32_t& n, float* x, float* y, int16_t* index);

// kind = 1: y descending, the last of equal keys taken; other kinds: x ascending, the first taken.
// Only the key and the index move; the other coordinate stays where it is.
void RANGE_COORXY(const int32_t& kind, const int32_t& n, float* x, float* y, int16_t* index);

// Turns a closed polygon's corner list, keeping its cyclic order, so that it starts at the corner of
// lowest y (y within 0.01 counts as equal, then the lower x wins). Needs only the n corners.
void SORT_REGIONCOOR(float* x, float* y, const int32_t& n);

void EXCHANGE_INTDATA(int32_t& i, int32_t& j);
void ZEROI(int32_t* a, const int32_t& n);

// Removes the zero entries, keeping the order of the rest, and lowers n by their number.
void DEL_ZEROI2(int32_t& n, int16_t* a);

// Rounds a length in millimetres by its last digit: 0..3 down, 4..7 to 5, 8 and 9 up to the next 10.
void QUZHENG(int32_t& length);

// Anchorage and lap length (mm) of a bar: steel grade 1..3, concrete class (the C number), diameter,
// seismic class, lap factor. A concrete class outside 10..84 has no tensile strength in the table:
// both lengths are then 0.
void GET_REINFIXLEN(const int32_t& grade, const int32_t& concrete, const int32_t& diameter,
                    const int32_t& seismic, const float& lap_factor, int32_t& anchorage,
                    int32_t& lap);

}  // namespace qm
