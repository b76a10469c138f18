// The recurring small figures of the drawings, drawn through the host's graphics operations with the
// pen that is current: dimension chains with their number texts, circled labels, the laying-direction
// arrow, an arrow head, the zigzag break line of sections, and erasing temporary marks by position.
#pragma once
#include <cstdint>

namespace qm {

// A chain of n linear dimensions from (x0, y0) along `angle` (degrees), dimension i `length(i)` long
// and labelled with the digits of value(i). Items of value 0 are first removed from both lists in
// place (the caller's count stays as it was). side -1 puts the extension on the first word pair.
void LABSIZE(const float& x0, const float& y0, int32_t* length, int32_t* value, const int32_t& n,
             const float& char_width, const float& char_height, const float& angle,
             const float& scale, const int32_t& side, const float& extension);

// The same chain as arc dimensions on the circle of `radius` about (xc, yc), from `start_angle`
// (degrees); each length is an arc length.
void LABARCSIZE(int32_t* length, int32_t* value, const int32_t& n, const float& radius,
                const float& start_angle, const float& xc, const float& yc, const float& char_width,
                const float& char_height, const float& scale, const int32_t& side,
                const float& extension);

// A circle of radius size * factor at (x, y) with the number in it: a whole number when it is within
// 0.001 of one (0 draws the circle alone), else one or two decimals without a trailing 0.
void LABELR(const float& x, const float& y, const float& size, const float& value,
            const float& factor, const float& angle);

// A circle of `radius` with the first five characters of `text` in it; the host may move its centre
// off its neighbours (angle p, previous and next distance d1, d2).
void LABELAC(const float& x, const float& y, const float& radius, const char* text, const float& p,
             const float& d1, const float& d2);

// Sets its own pen (layer, line type 0, width, colour, tag 1), draws the base line P1-P2 and an arrow
// from (x0, y0) across it, to the left of `angle` (degrees) for side >= 0, to the right for side < 0.
void DRAW_DIRECTION(const int32_t& layer, const int32_t& width, const int32_t& colour, const float& x1,
                    const float& y1, const float& x2, const float& y2, const float& x0,
                    const float& y0, const int32_t& side, const float& angle);

// A closed arrow head 1 unit long with its tip at (x, y), pointing along `angle` (radians).
void DRAW_ARROW(const float& x, const float& y, const float& angle);

// A line `length` long from (xs, ys) with a zigzag in its middle, along x (kind 1) or along y
// (kind 2, overshooting both ends by 200), turned about (x0, y0) by `angle` (radians).
void BREAK_L(const float& x0, const float& y0, const float& angle, const float& length,
             const float& xs, const float& ys, const int32_t& kind);

// Erases the entities of the current figure with the given entity code, on layers low..high, that
// lie at the given points (within 0.3 of the snap aperture).
void DELXBLKS(const int32_t& low_layer, const int32_t& high_layer, const int32_t& entity_code,
              const int32_t& n, const float* x, const float* y);

void DELETE_POINT(const int32_t& layer, const float& x, const float& y);

// Erases a line P1-P2 and the triangular head at its end.
void DELETE_DIRECTION(const int32_t& layer, const float& x1, const float& y1, const float& x2,
                      const float& y2, const float& angle);

}  // namespace qm
