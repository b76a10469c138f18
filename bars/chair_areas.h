// Chair and tie-bar areas: the engineer marks areas of the slab and gives each its chairs (the
// stools that hold the top mat) and its ties between the layers, both as pieces per square metre.
// An area's corners sit at net nodes; its net area is the plan area less the foundation-beam and
// wall strips inside it, and the working drawing counts the pieces on that (drawings/chair_rows.h).
// The four commands add, delete, edit and reshape areas; the areas show on the highlight layer only
// while one of them runs.
#pragma once
#include <cstdint>
#include <string>

#include "blocks/param_blocks.h"

namespace qm {

// A picked polygon reaches the area routines with at most this many corners; its arrays hold twice
// as many, the room the corner sort is given.
inline constexpr int32_t kChairPickCorners = 50;
inline constexpr int32_t kChairPickRoom = 2 * kChairPickCorners;

// The colours of an area shown (15) and of the area being edited (12).
inline constexpr int32_t kChairAreaColour = 15;
inline constexpr int32_t kChairEditColour = 12;

// The eleven values the sheet edits, in its order.
struct ChairValues {
  int32_t chair_grade = 1, chair_diameter = 10;
  float chair_density = 2.0f;
  int32_t l1 = 100, l2 = 100, l3 = 100, chair_type = 0;
  int32_t tie_grade = 1, tie_diameter = 10;
  float tie_density = 2.0f;
  int32_t tie_l1 = 400;
};
ChairValues chair_values_of(const MADENG_AREA& a);
void store_chair_values(const ChairValues& v, MADENG_AREA& a);

// What a command starts with: the defaults while the store was never used (count 0), otherwise the
// values of the slot at the count, in use or not; a slot there that was never given values (a
// cancelled sheet, an unusable pick) gives way to the last one below it that was.
ChairValues starting_chair_values();

// "QM_MADENG_SETAREA": areas by window or polygon (Tab switches) until Esc, the end status, a
// cancelled sheet or a full store (message 4).
void SET_MADENG_REIN();
// "QM_MADENG_DELAREA": every area holding a clicked point is freed, until Esc, the end status or Tab.
void DEL_MADENG_REIN();
// "QM_MADENG_MODIDATA": the sheet on the last area holding a clicked point, until Esc, End or Tab.
void MODI_MADENG_REIN();
// "QM_MADENG_MODIAREA": one corner of the last area holding a clicked point dragged, the area found
// again from the nodes about its new outline, until Esc, End or Tab.
void MODI_MADENG_REINAREA();

// SLOT := a free slot, the first one up to the count, else the count raised by one; 0 when all 20
// are in use.
void GET_MADENGAREANO(int32_t& slot);

// From the picked polygon (N corners in X, Y, room for 2N): the corners of area SLOT at the nearest
// net nodes, counter-clockwise from the lowest one, and its net area. NC := the corner count: below 3
// when fewer distinct nodes were found, 0 when the nodes are more than the record holds, the plan
// area is 0 or the net area negative. With NC > 2, X and Y hold the stored corners on return.
void GET_AREACORNERCOOR(const int32_t& n, float* x, float* y, int32_t& nc, const int32_t& slot);

// Lets the user drag the corner of the polygon nearest to a clicked point: OK := 1 and the corner
// moved, or 0 (Esc, the end status). COLOUR is not used.
void MOVE_AREACORNERCOOR(const int32_t& nc, float* x, float* y, const int32_t& colour, int32_t& ok);

// The area's outline and its two texts on the highlight layer in COLOUR.
void DRAW_SINGLEMADENG_INFORMATION(const int32_t& slot, const int32_t& colour);

// The chair text ("A10(2.00)-0:100+2(100+100)") and the tie text ("A10(2.00)-400+12.5*10"), GBK.
std::string chair_text(const MADENG_AREA& a);
std::string tie_text(const MADENG_AREA& a);

}  // namespace qm
