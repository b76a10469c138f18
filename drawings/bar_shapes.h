// Bar shapes for the schedule: the shape number a laid bar takes from its grade, its layer and its two
// ends, and the sizes that describe it. The schedule rows, the bar-kind comparison, the shape sketches
// and the length rules all key on these numbers and sizes.
#pragma once
#include <cstdint>

namespace qm {

// SHAPE := the shape number of the bar in the working bar record (CODE its bar code, GRADE its steel
// grade), 0 when none applies. First normalises both ends of the working record in place: an end
// without a bent leg is straight, and a straight end carries its legs in its first segment.
void GET_REINSHAPENO(const int32_t& code, const int32_t& grade, int32_t& shape);

// The sizes of the working schedule row for the (normalised) ends of the working bar record: w8..w14
// by SHAPE, w15 := STEP and w16 := the straight run of reference bar B. DA and DB are the lengths of
// reference bars A and B. LENGTH := the straight run of bar A, 0 for a shape without sizes. Equal
// hooks turn shape 36 into 27, in SHAPE and in w7. The caller has cleared the row.
void GET_REINSIZE(int32_t& shape, const float& da, const float& db, const int32_t& step, int32_t& length);

// The length change from one bar of a layout of N bars to the next, from the lengths of its
// reference bars A and B; 0 for a single bar.
int32_t layout_length_step(float da, float db, int32_t n);

}  // namespace qm
