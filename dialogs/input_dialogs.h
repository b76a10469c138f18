// Dialogs that take numbers, sizes or points: the number to find of a node, a net line (member) or
// a bar, the sheet of a drawing frame, the next point of a chain of net lines, and the size and place
// of a rectangle of net lines.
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

// The sketch of the coordinate dialog, drawn by the net's routine into the picture: its width and
// height in pixels, the previous point and the new point.
using LineSketchDrawing = void (*)(const int32_t& width, const int32_t& height, const float& x1, const float& y1,
                                   const float& x2, const float& y2);
// The sketch of the rectangle dialog: the picture's size, the rotation (degrees), the length and the
// width (mm).
using RectangleSketchDrawing = void (*)(const int32_t& width, const int32_t& height, const float& angle,
                                        const int32_t& length, const int32_t& rect_width);

// The next point of a chain after the previous point (x1, y1): typed as a point (mode 0), as
// increments from the previous point (1) or as a length and an angle in degrees (2). The new point
// (x2, y2) comes in as the dialog's first value. ok := 0, and on OK the mode and the new point are
// written back and ok := 1. `sketch` draws the segment.
void DLG_NODE_COORD(int32_t& mode, const float& x1, const float& y1, float& x2, float& y2, int32_t& ok,
                    LineSketchDrawing sketch);

// A rectangle of net lines: length and width (mm), rotation (degrees), insertion point, and how it is
// placed: "光标选取" (dragged with the cursor) comes preset from mode 1. mode := 2 before the dialog
// opens and stays 2 on Cancel, every other value as it was; on OK the five values are written back
// and mode := 1 with "光标选取" set, else 0. `sketch` draws the rectangle.
void DLG_RECT_SIZE(int32_t& length, int32_t& width, float& angle, float& x0, float& y0, int32_t& mode,
                   RectangleSketchDrawing sketch);

// `kind` 2 asks for a member (net line), any other value for a node; ok := 1 on OK, else 0.
void DLG_FIND_NODE_MEMB(int32_t& number, int32_t& kind, int32_t& ok);
void DLG_FIND_REINNO(int32_t& number, int32_t& ok);

}  // namespace qm
