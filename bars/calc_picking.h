// Picking on the computed-bar page: the items already there (regions by their label lines, supports
// and bands by their lines, column bottoms by their centre nodes) in the two-point or the cursor mode,
// each picker with its own kept mode, and the points of a new region or band.
#pragma once
#include <cstdint>

namespace qm {

// The item pickers. COUNT := 0 first; LIST (room for 2000) then takes the picked record numbers in
// pick order, a second pick of an item unpicking it. CODE is the prompt's target (7 to 14). STATUS 0
// with the picks made, or -1 when the picking ended: End keeps the picks, Esc in the cursor mode drops
// them with their marks. Each keeps its own pick mode: 1 a line through two points (one line takes
// every item it crosses, in store order), 2 the cursor (the first item the pick square meets). Column
// bottoms are picked by the cursor only: a window chosen for them ends the call with COUNT 0 and
// STATUS 0, and the next call starts in the cursor mode.
void SNAP_REGIONSITE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status);
void SNAP_SIDESITE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status);
void SNAP_COLUBOTSITE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status);
void SNAP_BANDSITE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status);

// The corners of a new region (CODE := 9): the first point snapped to a net node in the pick box, the
// next ones from the rubber band, a point under 10 mm from the last ignored, at most 200 corners; the
// end closes the polygon (with more than two points), Esc leaves it as it is. A closed polygon (its
// last point within the pick box of its first) gives STATUS 0 and LIST its corners as computed nodes,
// the first repeated at the end; any other input STATUS -1 and COUNT 0, with no computed node added.
void SNAP_REGIONNODE(int32_t& code, int32_t& count, int16_t* list, int32_t& status);
// The two end points of a new band (CODE as passed, 11), as computed nodes: STATUS 0 and COUNT 2, or
// STATUS -1 and COUNT 0 when the input ended before the second point.
void SNAP_BANDNODE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status);

}  // namespace qm
