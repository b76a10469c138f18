// The slab around a net line and around a bar end: how the two sides of a line meet one bar (levels,
// step heights, sloped faces, whether the slab goes on), the cut of a straight bar end that would
// leave the raft outline, and where a segment crosses the outline. Every automatic end size rests
// on these.
#pragma once
#include <cstdint>

namespace qm {

// One side of a net line as one bar meets it.
struct NetLineSide {
  int32_t neighbour;   // the nearest line on this side when it is a raft-outline edge that passes
                       // the level test; else 0
  int32_t span;        // > 0 the slab goes on this far; 0 it stops for this bar; < 0 minus the span
                       // beyond a step the bar passes
  int32_t height;      // the height the end rules use on this side
  int32_t raw_width;   // slope width along the bar, on the side whose bottom is higher; else 0
  int32_t face_angle;  // of the sloped step face there, hundredths of a degree; else 0
  int32_t top;         // levels of this side (with no slab on a side, both report the other's)
  int32_t bottom;
  int32_t step_kind;   // 0, 1 or -1
  int32_t bend;        // angle of a bent end segment here: 9000, -9000, 0 or the face angle
  int32_t width;       // the width the end size uses
};

// The two sides of net line L for a bar of CODE at ANGLE (degrees) lying in the slab block of levels
// TOP and BOTTOM: SIDE1 the side behind the bar direction (the bar arrives from it), SIDE2 the side
// ahead. Called at a bar's start with its angle and at its far end with the angle plus 180, side 1 is
// the side beyond the end.
void GET_NETLINE_INFORMAT(const int32_t& code, const int32_t& l, const float& angle, const int32_t& top,
                          const int32_t& bottom, NetLineSide& side1, NetLineSide& side2);

// Cuts back a straight end of the working bar record (a through bar) that would reach past the raft
// outline: it stops 40 mm or a little more inside and bends by 12 or 20 diameters.
void CHECK_REINEND_OUT();

// FOUND := 1 with the crossing (X, Y) when the segment crosses a raft-outline edge that has slab on
// one side only; else 0.
void GET_SLABSIDE_INTERFACE(const float& x1, const float& y1, const float& x2, const float& y2, int32_t& found,
                            float& x, float& y);

// Crossing of the line P-Q with net line L, tolerance 0: for an arc (ARC := true) the crossing
// nearer to P (NEARER) or the farther one; for a straight line the crossing of the two infinite
// lines. False when there is none (an arc the line misses, a straight line parallel to it).
bool crossing_with_net_line(int32_t l, float px, float py, float qx, float qy, bool nearer, float& x, float& y,
                            bool& arc);

// Thickness in mm of slab block B (its zone's), rounded; -1 for a number outside the blocks.
int32_t slab_block_thickness(int32_t b);

}  // namespace qm
