// Walls and strip footings on grid segments: what lies on a stretch of a grid line, whether a grid
// line is an arc, and whether two grid segments run parallel at a common distance. Grid segments are
// numbered as the model file numbers them (the file map of the grid-segment store).
#pragma once
#include <cstdint>

#include "model/col_wall_marks.h"

namespace qm {

// The arc word of a grid line and its centre: arc = 1 and the centre node when the word after the
// grid line's number is negative, else arc = 0 and centre 0. A grid line outside the lists gives
// first entry 0, arc 0, centre 0.
void arc_data_of(int32_t grid_line, const AxisLists& axes, int32_t& first_entry, int32_t& centre, int32_t& arc);

// Whether grid segments a and b run parallel (result 1), are the same (2), are on the same grid line,
// unequal or offset along their length (-1), or neither (0); width is b's distance from a, positive
// to the right of a's direction (for arcs, the difference of the radii).
void parallel_net_width(int32_t a, int32_t b, const AxisLists& axes, const float* node_xy, int32_t node_count,
                        int32_t& result, float& width);

// The routines over the model blocks (CJAN, CXY_HV_FDT, CCOLWALLINEPOINT) and the component store.
void ARCDATA_NOARC_I0(const int32_t& grid_line, int32_t& first_entry, int32_t& centre, int32_t& arc);
void PARALLELNETWIDTH(const int32_t& a, const int32_t& b, int32_t& result, float& width);

// The wall (type 2) or type-7 wall on a grid segment and its thickness; five zeros and 0.0 for none.
void GETWALLBYNET(const int32_t& segment, int32_t* record, float& thickness);
// The first strip footing on the segment's two nodes and grid line; none: index = count + 1 and the
// record (0, first node, second node, grid line, 0).
void GETTJONWAG(const int32_t& segment, int32_t& index, int32_t* record);
// A strip footing's eccentricity relative to the wall on its grid segment.
void GETTJECPARALLELWALL(const int32_t* record, float& eccentricity, const int32_t& sign);
// The thickness code of the wall on a segment in centimetres, or of two walls on one footing:
// first thickness x 100000 + clear gap x 100 + second thickness.
void COUNTWIDTHWALLSONNET(const int32_t& segment, int32_t& code, int32_t& first, int32_t& second);

// The axis lists of CJAN, their counts kept within the block's room.
AxisLists model_axis_lists();

}  // namespace qm
