// The drawing title under the plan and the sheet frame of a working drawing: the inner frame, the
// sheet edge, the centring marks, the title block "BTL.T" and the countersign block "HQL.T", placed
// by dragging its outline; and the frame sketch of the sheet-size dialog. Nothing of it is kept in
// the module's data: once placed, the frame is ordinary entities of the host's drawing.
#pragma once
#include <cstdint>

namespace qm {

// The host block numbers of the two sheet blocks.
constexpr int32_t kTitleBlockId = 998;
constexpr int32_t kCountersignBlockId = 997;
// The host layer of the frame lines, and the room of a drawing title.
constexpr int32_t kFrameLayer = 310;
constexpr int32_t kDrawingTitleLength = 256;

// Writes the title (its first `nchars` bytes) and its underline centred under the slab net, in the
// size of the host's text style "图名", on the current layer.
void LABLE_FIGNAME(const char* title, const int32_t& nchars);

// Draws the frame whose inner lower-left corner is (x0, y0): the inner frame `length` by `width`,
// the sheet edge `margin` outside it and `binding` on the binding side, the centring marks reaching
// 5 x `scale` into the frame, and with `blocks` = 1 the two sheet blocks scaled by `scale`. All
// lengths are plan units; `turn` nonzero stands the sheet upright with the binding margin below.
void DRWFRAME(const float& x0, const float& y0, const float& length, const float& width, const float& margin,
              const float& binding, const int32_t& turn, const int32_t& blocks, const int32_t& scale);

// Inserts the drawing file `name` as host block `id`, scaled by `scale`, with one corner on (x, y):
// its right edge when side_x = 1 (else its left), its bottom edge when side_y = -1 (else its top);
// turned by 90 degrees when `turn` is 1. The file is looked for in the current folder, then in the
// host's folder; a file in neither place, or one the host cannot load, is left out.
void ZDRWBTL(const char* name, int32_t name_size, const int32_t& id, const float& x, const float& y,
             const int32_t& side_x, const int32_t& side_y, const int32_t& turn, const int32_t& scale);

// Lets the user drag the frame of the sheet settings of CFILENAMES at the drawing scale and places
// it, with its sheet blocks, where the user clicks; Esc places nothing.
void INSERT_FIGUREFRAME();

// The frame sketch of the sheet-size dialog, in paper millimetres, fitted into the picture.
void DRAWFIGUREFRAMEDLG(const int32_t& width, const int32_t& height, const int32_t& turn, const float& length,
                        const float& inner_width, const float& margin, const float& binding);

// The command "QM_FRAME": the sheet-size dialog on the sheet settings of CFILENAMES, which keep the
// answer for the next frame and the save dialog; on OK the frame is placed.
void INSERT_WORKINGFRAME();

}  // namespace qm
