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

// The texts of the save dialog are the caller's 256-byte texts: the file name takes at most 253 bytes,
// so that ".T" and a NUL still fit after it, the title at most 255.
inline constexpr int32_t kNameFieldBytes = 256;
inline constexpr int32_t kSaveNameLength = kNameFieldBytes - 3;
inline constexpr int32_t kSaveTitleLength = kNameFieldBytes - 1;

// The file and the title of a saved working drawing, with the sheet of its frame. The sheet values
// come in as DLG_SHEET_SIZE takes them (B and L also the user sheet's sizes); sheets #1 to #4 are
// recomputed from the table on opening, a user sheet keeps the caller's values. NAME and TITLE are
// the caller's 256-byte texts, shown up to their lengths (or a NUL). "设图纸尺寸...", enabled while
// the frame is to be inserted, opens DLG_SHEET_SIZE on the dialog's sheet. OK refuses a name that
// is empty or holds a folder, a drive, a wildcard, ".." or a control character, with a message, and
// asks before an existing "NAME.T" is replaced (No keeps the dialog open). On OK ok := 1, the sheet
// values and the frame switch are written back and the name (without its outer blanks) and the title
// go into the caller's texts, blanks after them, their lengths into NAME_LENGTH and TITLE_LENGTH;
// otherwise ok := 0 and nothing changes. `sketch` draws the sheet dialog's frame preview.
void DLG_SAVE_FILENAME(int32_t& sheet, int32_t& widening, int32_t& lengthening, float& b, float& l, float& c,
                       float& a, int32_t& turn, int32_t& frame, int32_t& name_length, int32_t& ok, char* name,
                       int32_t& title_length, char* title, FrameSketchDrawing sketch);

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
