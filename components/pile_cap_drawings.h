// The host model's pile caps drawn for the host: a placement puts a cap type (a round, rectangular
// or polygon plan of up to three steps, a level and its piles) at a node, moved and turned; on the
// plan the cap's outline, its piles' sections and a label, in 3-D a solid per step and per pile. A
// placement may repeat another. The convention of components/drawing_items.h; items are placements.
#pragma once
#include <cstdint>

namespace qm {

// Most vertices of a cap step, and the room of a step's outline (its vertices and the first again).
inline constexpr int32_t kCapStepVertices = 16;
inline constexpr int32_t kCapOutlineRoom = kCapStepVertices + 1;

// The outline of step `step` of placement ic in plan, following repeats to the placement they name:
// n = 0 for none; n = 1 for a round cap (x[0], y[0] the centre, x[1] the step's diameter); else n
// vertices and the first again (n + 1 points). x and y hold kCapOutlineRoom values.
void DAISPOLY(const int32_t& ic, const int32_t& step, int32_t& n, float* x, float* y);

// The lower ring (points 1 to n) and the upper ring (n + 1 to 2n) of step `step` of placement ic (not
// followed): the lower ring is step - 1's outline when sloped = 1, else the step's own. n = 0 when the
// placement names no cap type. x and y hold 2 kCapStepVertices values.
void DAISPOLYNUM(const int32_t& ic, const int32_t& step, const int32_t& sloped, int32_t& n, float* x, float* y);

// Pile k of placement ic: its type, plan position and angle (radians); ic = 0 takes free pile k of
// CPILE. type = 0 for a pile outside its table.
void DAISPILECOORD(const int32_t& ic, const int32_t& k, int32_t& type, float& x, float& y, float& ang);

// The 2n points of a lower ring (1..n) and an upper ring (n+1..2n) as the strip between them: lower 1,
// upper 1, upper 2, lower 2, lower 3, upper 3, ...
void TAIPTTOPLANLINKPT(const int32_t& n, const float* x, const float* y, const float* z, float* ox, float* oy,
                       float* oz);
// The solid side between the two rings, through the strip.
void DRAWNTAI(const int32_t& n, const float* x, const float* y, const float* z, const int32_t& mode);

void DRW_DAIS(const int32_t& i);
void ERASE_DAIS(const int32_t& i);

}  // namespace qm
