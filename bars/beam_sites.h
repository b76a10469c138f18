// Leaving slab bars out where they would lie along a foundation beam: the beam's own bars take their
// place. Which bars of a row lie along a beam, the row shortened by those at its two ends, and the net
// lines at which a through bar is split where it runs onto or off a beam.
#pragma once
#include <cstdint>

namespace qm {

// The left-out list of the working bar record's row, when the design parameters deduct bars at
// foundation-beam sites: its bars along beams, those at the two ends of the row taken off (the
// offset moves away from zero by the leading ones), at most 19 kept (the prompt line says when more
// were found). A row whose every bar lies along beams is freed.
void SOLVE_BEAMBOTTOMREIN();

// RESULT := 2 when the bar (X1, Y1)-(X2, Y2) lies along a foundation beam: it runs along a beam line
// within the beam's half-width, crossing both end caps of its strip, or one of them with more than
// 500 mm or 0.49 of its length on the beam; else 0 or 1 (the caps crossed).
void CHECK_BEAMBOTTOMREIN(const float& x1, const float& y1, const float& x2, const float& y2, int32_t& result);

// Appends to the crossing list (N entries of LINES, XS, YS, room for ROOM) the net lines that the
// bar crosses where it runs onto or off a beam it lies along: at each end cap it crosses (node i's
// first), the first straight line ending at the cap's node that the bar crosses, with the crossing;
// a line already in the list is not added again, and nothing is written once the list is full.
void DIVIDE_BEAMBOTTOMREIN(const float& x1, const float& y1, const float& x2, const float& y2, int32_t& n,
                           int32_t* lines, float* xs, float* ys, const int32_t& room);

}  // namespace qm
