// The dimensions and level marks of a dragged, numbered section: the steps and slopes of its bottom,
// the steps of its top, its beams' widths split at the axis and the heights by which they stand out,
// and the slab's total height with level marks at its lowest bottom and its highest top.
#pragma once
#include <cstdint>

namespace qm {

// The section of the current crossing list drawn at (X0, Y0) with these outline lists (as
// DRAW_QUILLMAR_SECTIONFIGURE_MOVE filled them; kOutlineTopRoom and kOutlineBottomRoom points): the
// lists first run on past open ends, then the dimensions the section settings ask for are drawn
// with the current pen. A dimension whose outline segment is not found is left out.
void DRAW_SECTIONSIZE(const int32_t& slot, const float& x0, const float& y0, float* top_x, float* top_y,
                      int32_t& ntop, float* bot_x, float* bot_y, int32_t& nbot);

// One level mark for the level line at height Y from X: the line, the triangle on it (above for DIR
// 1, below for -1), the leader and the NCH characters of TEXT in the size W, H.
void LABEL_LEVEL(const float& x, const float& y, const char* text, const int32_t& nch, const float& w,
                 const float& h, const float& scale, const int32_t& dir);

// TEXT (room for ten characters) := the level V (metres) with three decimals, NCH := its length.
void CONVERT_LEVEL(const float& v, char* text, int32_t& nch);

// Appends V to LIST(1..N) unless it is kNoSlabLevel or already listed, or the list of `room` is full.
void ADD_SLABLEVEL(int32_t* list, int32_t& n, const int32_t& v, const int32_t& room);

// IDX := the first a in 1..N-1 whose segment XS(a)..XS(a+1) runs left to right (by 0.01 or more) and
// holds X: MODE -1 XS(a) < X <= XS(a+1), 0 XS(a) < X < XS(a+1), 1 XS(a) <= X < XS(a+1); 0 when none.
void XI_SITENO(const float* xs, const int32_t& n, const float& x, int32_t& idx, const int32_t& mode);

}  // namespace qm
