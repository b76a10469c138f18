// The schedule viewer (查看: 钢筋明细表): the module's one modeless window, showing the schedule of the
// bars just inquired about beside the drawing, with a vertical scroll bar, while the engineer works on.
#pragma once
#include <cstdint>

namespace qm {

// Draws the schedule rows into a picture of WIDTH x HEIGHT pixels from the offsets (X, Y): the
// schedule's own painter, which lives above this folder.
using ReinTablePainter = void (*)(const int32_t& width, const int32_t& height, const float& x, const float& y);

// Creates the viewer when there is none and shows it on the ROWS rows the schedule store holds now:
// the scroll range 1 to max((ROWS + 2) x 10, 40), the position 1, the vertical offset kept up to 10.
// The viewer keeps its own copy of those rows, so that a later refill of the store (a redraw of the
// whole drawing) does not change what it shows.
void SHOW_REINTABLE_WND(const int32_t& rows, ReinTablePainter painter);
// Hides the viewer when there is one.
void HIDE_REINTABLE_WND();
// Destroys the viewer when there is one.
void CLOSE_REINTABLE_WND();

// For the tests and the scripts' checks: whether the viewer exists and is shown, and its offsets.
bool reintable_viewer_exists();
bool reintable_viewer_shown();
float reintable_viewer_offset();

}  // namespace qm
