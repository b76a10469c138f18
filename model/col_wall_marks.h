// Column and wall marks: for every host node the column standing on or around it, and for every grid
// segment the wall that runs over it, worked out once at the end of reading the model so that the
// wall, cap and drawing routines need not test the geometry again.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// The axis lists of the model (group 3 and 4 layout), with their counts.
struct AxisLists {
  const int16_t* node_list = nullptr;   // word k at node_list[k - 1]
  int32_t node_list_count = 0;
  const int32_t* index_list = nullptr;  // grid line g at index_list[g - 1]
  int32_t grid_line_count = 0;
};

// The place of a node along its grid line: its 1-based position among the grid line's nodes, from
// the line's start to its end; 0 when the node is not on the grid line (or the lists are damaged).
int32_t grid_line_place(int32_t node, int32_t grid_line, const AxisLists& axes);

// Outline of column i (1-based) as a closed polygon, for the claim of nodes around it: the rectangle of
// its section's two sizes about the node moved by the column's offset, both turned by the column's
// angle (degrees). n = 0 when the column has no usable section. X and Y hold 100 points.
void column_outline(int32_t i, int32_t& n, float* X, float* Y, const int16_t (*columns)[5], int32_t column_count,
                    const int32_t (*section_sizes)[2], int32_t section_count, const float* node_xy,
                    int32_t node_count);

// 1 when (x, y) lies inside the closed polygon of n points.
int32_t point_in_polygon(int32_t n, const float* X, const float* Y, float x, float y);

// Column entry of every node (entry[n - 1] for node n): step 2 claims a column's own node (a later
// column on the same node wins), step 3 every still unclaimed node inside a column's outline (the
// first column in column order wins).
void mark_column_nodes(int32_t column_count, const int16_t (*columns)[5], const int32_t (*section_sizes)[2],
                       int32_t section_count, const float* node_xy, int32_t node_count, int32_t* entry);

// One wall as the marking sees it: its two nodes, its grid line and the mark its segments get
// (the wall's index for a wall, minus the index for a type-7 wall).
struct WallToMark {
  int32_t first = 0, second = 0, grid_line = 0, mark = 0;
};

// Wall entry of every grid segment by the model file's numbering (entry[s - 1] for file segment s,
// s = 1..segment_count): a segment of the wall's grid line whose two ends lie within the wall's
// ends, by place along the line, takes the wall's mark; a later wall overwrites. At most the first
// 600 segments of a grid line are looked at.
void mark_wall_segments(const std::vector<WallToMark>& walls, const AxisLists& axes, int32_t segment_count,
                        int32_t* entry);

// The marking step of reading the model: column entries of every node and wall entries of every grid
// segment in CCOLWALLINEPOINT, from the staging block's columns and column sections, the node and
// axis blocks, the grid-segment store and the walls of the component store (types 2 and 7). The two
// tables are passed as their first record.
void COUNTWGWA(const int32_t& column_count, const int16_t (*columns)[5], const int32_t& wall_count,
               const int32_t& fwa_count, const int16_t (*section_records)[10]);

// Where the marking finds a wall of the component store: false when there is none of that index.
bool wall_component_record(int32_t type, int32_t index, int32_t* record);

inline constexpr int32_t kColumnOutlineRoom = 100;
inline constexpr int32_t kSegmentsPerGridLine = 600;

}  // namespace qm
