// The bar-shape sketch of a schedule cell: for every bar-shape number a fixed schematic outline whose
// corners are fractions of the cell, its hook marks, and the sizes written along its segments.
#pragma once
#include <cstdint>

namespace qm {

inline constexpr int32_t kSketchSizes = 9;  // s1..s9: words w8..w16 of a schedule row

// Draws the sketch of SHAPE in the cell centred at (XC, YC), W wide and H high (layout units, paper
// millimetres): the outline and hooks on the layer "钢筋线", the sizes S(1..9) on "标注钢筋", written
// with the text sizes T1, T2 of the style "构件尺寸" (passed in the order T2, T1). S(8) is the length
// step of a layout whose bars change length and S(9) the far end of the varying size, which is then
// written as two numbers joined by "-". A shape without a sketch draws nothing and leaves the current
// layer as it was.
void STEELTABLESTEELSHAPE(const float& t2, const float& t1, const int32_t& shape, const int32_t* s, const float& xc,
                          const float& yc, const float& w, const float& h);

}  // namespace qm
