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

}  // namespace qm
