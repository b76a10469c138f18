// The clean-up of a section outline's top or bottom line before it is drawn: the line as collected
// crossing by crossing can run back over itself (a beam corner moved out to a slope's end, slopes
// that overlap), so it is reduced to one simple polyline from its leftmost to its rightmost point
// along its upper or its lower side.
#pragma once
#include <cstdint>

namespace qm {

// The most points and segments the clean-up's own tables hold, points added at crossings included,
// and the most neighbours of one point.
inline constexpr int32_t kCleanupPointRoom = 2048;
inline constexpr int32_t kCleanupSegmentRoom = 2048;
inline constexpr int32_t kCleanupNeighbours = 6;

// The polyline X(1..N), Y(1..N) (x[0] is X(1)) rewritten in place from its start point to its end
// point: MODE 1 keeps the upper line, 2 the lower line. The arrays hold `room` points. A point the
// walk passes twice stands twice. A line that would overflow a table (the caller's room or the
// clean-up's own) is left as collected, and the prompt line says so.
void DEL_UPDORECOVERLINE(float* x, float* y, int32_t& n, const int32_t& mode, const int32_t& room);

// NODE := the first point i (in list order) closer than TOL to (XP, YP); when there is none the point
// is stored as point N + 1 and N grows; NODE := 0 when the list of `room` points is full.
void GET_TEMPNODENO(float* x, float* y, int32_t& n, const float& tol, const float& xp, const float& yp,
                    int32_t& node, const int32_t& room);

}  // namespace qm
