// Where a section's cut crosses the net: the cut oriented and squared, the crossed outline and beam
// lines in order along it, and each crossing's levels, steps, slopes and beam as seen along the cut.
// Everything a section draws comes from this list in CSECTION.
#pragma once
#include <cstdint>

namespace qm {

// The crossing list of the cut (x1, y1)-(x2, y2) into CSECTION. The cut may be swapped to run left
// to right and squared to its first or last crossed line; pass copies when it must stay. Lines added
// by hand, axis lines and wall lines are never cut; crossings with no slab on either side and lines
// along the cut are left out; past the list's room the first crossings are kept and the prompt line
// says so.
void GET_INTERFACENETLINEINFORMATION(float& x1, float& y1, float& x2, float& y2);

// Swaps the points of a cut whose direction lies in (90, 270] degrees.
void DECIDE_START_END_NODE(float& x1, float& y1, float& x2, float& y2);

// Turns the cut about its midpoint square to the first crossed net line, or else to the last, when
// its direction is within 5 degrees of square (or parallel) to it; flag := 1 when it moved. A
// straight line through the cut's midpoint gives no direction and is passed over.
void MODI_SECTIONSITE(const float& a, float& x1, float& y1, float& x2, float& y2, const int32_t& first_line,
                      const int32_t& last_line, int32_t& flag);

// One crossing of net line L by a cut of direction A (degrees): its beam, the levels, slopes
// (radians) and step widths of the section's left and right side, and the beam's offset, all as seen
// along the cut. A line along the cut reports no slab on either side.
void GET_NETLINEDATA(const int32_t& line, const float& a, int32_t& beam_width, int32_t& beam_height, const float& x,
                     const float& y, int32_t& left_top, int32_t& left_bottom, float& left_slope, int32_t& left_step,
                     int32_t& right_top, int32_t& right_bottom, float& right_slope, int32_t& right_step,
                     int32_t& offset);

// ORD := the position (1-based) of net line L in the crossing list, or of a straight crossing line
// lying on L; 0 when none. DIST := its distance along the cut from the first crossing.
void GET_NETNO_ORDER(const int32_t& line, int32_t& ord, int32_t& dist);

}  // namespace qm
