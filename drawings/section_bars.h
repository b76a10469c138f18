// The bars of a section: the laid rows that run along its cut, listed once per section drawn, so that
// the section shows them at their levels with their labels.
#pragma once
#include <cstdint>

namespace qm {

// The cut-bar list of CSECTION := the rows of the bar store that section NO shows, in store order: in
// use, laid between net lines (free and column-bottom rows never), of more than one bar (or a count
// of 0, a fill), running within 2 degrees of the cut either way; a through row whose layout area the
// cut passes through, any other row whose first bounding line the cut crosses. The first 100 are
// kept. The bar store's working record serves as scratch.
void GET_SECTION_REINNO(const int32_t& no);

// FOUND := 1 when the cut (x1, y1)-(x2, y2) with its midpoint (xm, ym) passes through the layout
// area of the working record: the quadrilateral of its first and last bar's start and end points
// holds a cut end or the midpoint, or the cut crosses one of its sides inside both; else 0.
void CHECK_SECTION_SPANREIN(const float& x1, const float& y1, const float& x2, const float& y2, const float& xm,
                            const float& ym, int32_t& found);

// The bars listed for section NO drawn in its frame at (PX, PY), with the section's outline lists
// (upper and lower, x ascending, as the dimensions left them): each bar at its level between the
// lines it runs from and to (or the section's ends), with its bends and end marks, a formwork shift
// higher when the formwork is drawn apart; then their labels. Nothing in bar mode 0.
void DRAW_SECTIONREIN(const int32_t& no, const float& px, const float& py, const float* upper_x,
                      const float* upper_y, const int32_t& upper_n, const float* lower_x, const float* lower_y,
                      const int32_t& lower_n);

// SIDE(1..N) := the side each label point (X, Y) is labelled on: 1 above the upper outline when it is
// nearer to it than to the lower, 2 below the lower; 0 when no segment of either lies over it.
void GET_CODESITEFLAG(const int32_t& n, const float* x, const float* y, const float* upper_x, const float* upper_y,
                      const int32_t& upper_n, const float* lower_x, const float* lower_y, const int32_t& lower_n,
                      int32_t* side);

}  // namespace qm
