// The small marks of drawn bars that the bar pages, the working drawing and the shape sketches share:
// the hook of a grade-1 bar end, the stroke at the end of other grades, and a text written along a
// segment. They sit with the bars, the lowest folder that every one of their callers sees.
#pragma once
#include <cstdint>

namespace qm {

// The end mark of a grade-1 bar at (X2, Y2), the bar arriving from (X1, Y1): a half-circle hook of
// radius SIZE / 2 ahead of the end, on the left of the bar's direction for SIDE 1 and on the right
// otherwise, and a tail of half its size pointing back along the bar. Drawn with the current pen.
void DRAW_I_REINEND(const float& x1, const float& y1, const float& x2, const float& y2, const float& size,
                    const int32_t& side);

// The end mark of the other grades: a stroke SIZE long from (X2, Y2) at 135 x SIDE degrees to the
// direction from (X1, Y1) to (X2, Y2).
void DRAW_II_REINEND(const float& x1, const float& y1, const float& x2, const float& y2, const float& size,
                     const int32_t& side);

// The first N characters of TEXT (its room TEXT_SIZE) centred on the segment (X1, Y1)-(X2, Y2) and
// turned along it, kept readable (the angle folded into -89.9 to 90.1 degrees); character height H
// and width W. Nothing when N is below 1.
void DRAWZFBYLINE(const int32_t& n, const char* text, int32_t text_size, const float& h, const float& w,
                  const float& x1, const float& y1, const float& x2, const float& y2);

}  // namespace qm
