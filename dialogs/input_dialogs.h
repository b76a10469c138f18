// Dialogs that take numbers or sizes: the number to find of a node, a net line (member) or a bar,
// and the sheet of a drawing frame.
#pragma once
#include <cstdint>

namespace qm {

// The frame sketch of the sheet-size dialog, drawn by the working drawing's routine into the
// picture: its width and height in pixels, then the turn switch, the inner length L - C - A, the
// inner width B - 2C, the margin C and the binding margin A (paper millimetres).
using FrameSketchDrawing = void (*)(const int32_t& width, const int32_t& height, const int32_t& turn,
                                    const float& length, const float& inner_width, const float& margin,
                                    const float& binding);

// The sheet of a frame: sheet index 0..4 (#1 to #4, then the user's own sheet), the widening and
// lengthening indexes 0..7 (factors 1 + i/8 of sheets #1 to #4), the short side B, the long side L,
// the margin C and the binding margin A (mm), the turn switch. B and L come in as the user sheet's
// sizes; C and A come from the table. On OK every value is written back and ok := 1, else ok := 0
// and nothing changes. `sketch` draws the frame preview.
void DLG_SHEET_SIZE(int32_t& sheet, int32_t& widening, int32_t& lengthening, float& b, float& l, float& c, float& a,
                    int32_t& turn, int32_t& ok, FrameSketchDrawing sketch);

// `kind` 2 asks for a member (net line), any other value for a node; ok := 1 on OK, else 0.
void DLG_FIND_NODE_MEMB(int32_t& number, int32_t& kind, int32_t& ok);
void DLG_FIND_REINNO(int32_t& number, int32_t& ok);

}  // namespace qm
