// Chains and rectangles of net lines: a run of lines drawn point by point, with a dialog for exact
// points, and the four sides of a rectangle sized and turned in a dialog; the two point inputs of the
// chain serve the pickers of the computed-bar page as well.
#pragma once
#include <cstdint>

namespace qm {

// Command "QM_NET_POLY_LINE".
void ADD_CONTINUE_NETLINE();

// The answers of the chain's point inputs (STATUS): 0 a point, 1 ended, 2 Tab, 3 escaped (the
// region picker of the computed-bar page closes a polygon on the end, not on Esc).
inline constexpr int32_t kChainPointGiven = 0;
inline constexpr int32_t kChainEnded = 1;
inline constexpr int32_t kChainTab = 2;
inline constexpr int32_t kChainEscaped = 3;

// One point, snapped to a net node within the snap aperture when one is there.
void GET_NETLINE_FIRSTPOINT(float& x, float& y, int32_t& status);
// The next point after (x1, y1) with a rubber band; Tab opens the coordinate dialog in `mode` (its
// input mode, kept by the caller), whose Cancel goes back to the band. The point given is snapped to
// a net node within the aperture.
void GET_NETLINE_NEXTPOINT(int32_t& mode, const float& x1, const float& y1, float& x2, float& y2,
                           int32_t& status);
// The sketch of the coordinate dialog: the segment from the previous to the new point fitted into a
// picture of w by h pixels, with a small circle at the previous point.
void DRAWFIGURELINEDLG(const int32_t& w, const int32_t& h, const float& x1, const float& y1, const float& x2,
                       const float& y2);

// Command "QM_NET_RECT_LINE" with the rectangle values kept in the edit stacks: length and width
// (mm), rotation (degrees) and placing mode (0 at a typed point, 1 dragged), each kept for the next
// use when the dialog is confirmed.
void ADD_RECTANGLE_NETLINE(int32_t& length, int32_t& width, float& angle, int32_t& mode);

// The answers of the rectangle's drag (STATUS).
inline constexpr int32_t kRectanglePlaced = 1;
inline constexpr int32_t kRectangleCancelled = 2;
// Drags the rectangle centred on (x, y) to its place: status 1 placed at (x, y), 2 cancelled.
void GET_RECTANGLESITE(const int32_t& length, const int32_t& width, const float& angle, float& x, float& y,
                       int32_t& status);
// The five corners (the fifth the first again) of the rectangle centred on (xc, yc), its length
// along the rotation angle (degrees) and its width across it.
void GET_RECTANGLECOOR(const int32_t& length, const int32_t& width, const float& angle, const float& xc,
                       const float& yc, float* x, float* y);
// The sketch of the rectangle dialog, in a picture of w by h pixels.
void DRAWFIGURERECTDLG(const int32_t& w, const int32_t& h, const float& angle, const int32_t& length,
                       const int32_t& width);

}  // namespace qm
