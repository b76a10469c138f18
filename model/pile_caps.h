// Pile caps and the columns that stand on them: the rectangle of one step of a cap, the columns on a
// cap with the common box around them, and whether two cap kinds are the same. The cap words and
// cap kinds are read from CRAFTLOAD, the columns from the host's column block, node positions from
// CXY_HV_FDT; nothing here writes a model block.
#pragma once
#include <cstdint>

namespace qm {

// The closed rectangle of width x length centred at (xc, yc) and turned by angle (radians): five
// points, the first repeated as the fifth, counter-clockwise from the corner (-width/2, -length/2).
void GETRCTGL_P(const float& xc, const float& yc, const float& width, const float& length, const float& angle,
                float* x, float* y);

// The rectangle of step `step` (clamped to the cap's steps) of the cap at `node`, its centre and its
// angle (radians); found = 1 when the node has a cap. A node whose cap word names another node gives
// that node's cap. Without a cap the centre and angle are the column's, and x and y stay untouched.
void JOINTTODJPOLY(const int32_t& node, float* x, float* y, float& xc, float& yc, float& angle, int32_t& found,
                   const int32_t& step);

// The columns standing on the cap of `node` (its own and those of the nodes that belong to its cap),
// ordered inside their common box, and the box. The list holds at most `room` columns.
void COLUMNLIST(const int32_t& node, int32_t* list, int32_t& n, float& x, float& y, float& width, float& length,
                float& angle, const int32_t& room);

// The columns on the first node whose cap word is `kind`; node 0 and n 0 when no node has it.
void DJKINDTOCOLLIST(const int32_t& kind, int32_t& node, int32_t& n, int32_t* list, const int32_t& room);

// The first column standing on the node, 0 when none.
int32_t NO_COLONNODE(const int32_t& node);

// The common box of the n columns of `list` around `node`: its centre, width along the angle, length
// across it, and the angle (radians: mode 1 keeps the angle passed in, any other mode works it out
// from the columns). The list comes back ordered inside the box, along the angle first.
void MANYCOLDATA(const int32_t& node, const int32_t& n, int32_t* list, const int32_t& mode, float& x, float& y,
                 float& width, float& length, float& angle);

// same = 1 when the two cap kinds agree in their steps, offsets and the columns of their first caps.
void EQUALITYDJ(const int32_t& kind1, const int32_t& kind2, int32_t& same);

// The most columns one cap gathers in the routines that keep their own lists.
inline constexpr int32_t kMaxCapColumns = 200;

}  // namespace qm
