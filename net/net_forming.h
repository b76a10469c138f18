// Forming the net of a new slab from the host's foundation model: one net line per foundation beam,
// grid segment and wall, the slab blocks of the raft regions, and the slab-outline lines that cut and
// replace what lies on the regions' edges. Every later edit of the net starts from what this leaves.
#pragma once
#include <cstdint>

namespace qm {

// Tolerance of the outline stage: points within it are one node, lines within it lie on an edge.
inline constexpr float kOutlineTolerance = 25.0f;
// Working lists of the outline stage and of one wall's division.
inline constexpr int32_t kMaxOutlineSegments = 3000;
inline constexpr int32_t kMaxEdgePoints = 3000;
inline constexpr int32_t kMaxWallDivision = 100;

// The whole forming. A model that exceeds a store forms what fits and names the limits that stopped
// it in a message; no store is written past its end.
void FORM_QUILLMAR_USEDATA();
// The same forming with every lookup a plain scan of the stores: the reference the indexes of
// FORM_QUILLMAR_USEDATA (nodes by cells, lines by node pair and by box) are held to.
void form_net_by_plain_scan();

// Arc data of the grid segment a-b of grid line g: for an arc grid line its centre node, radius and
// the angles (degrees) from the centre to a and to b, the second raised by 360 when below the first;
// for a straight one centre 0 and zeros.
void GET_AXIS_ARC(const int32_t& g, const int32_t& a, const int32_t& b, int32_t& centre, float& radius,
                  float& a1, float& a2);

// The nodes at which a wall from I to J is divided: I, the marked nodes lying on it (within 10 of it
// and more than 10 from both ends) by their distance from I, then J. list holds kMaxWallDivision
// numbers; marks[m - 1] is the mark of node m.
void GET_WALL_DIVIDESEGMENT(const int32_t& I, const int32_t& J, int32_t& count, int32_t* list,
                            const int32_t* marks);

// Sorts the n points by their distance from point 1 (a selection sort; equal keys keep their order).
void TAXIS_NODE(float* X, float* Y, const int32_t& n);

// Splits the net lines that the outline segments cross, and frees the axis lines lying along them.
// Points are pairs (x, y) per segment; slopes and corner values as 16-bit words; bulges reals.
void GET_DIVIDE_POINT(const int32_t& n, const float* start, const float* end, const int16_t* slope,
                      const int16_t* corner, const float* bulge);
// The same splitting with every net line asked of the host for every segment: what the net lines'
// boxes skip must make no difference, and this is the reference that shows it.
void divide_points_by_plain_scan(const int32_t& n, const float* start, const float* end, const float* bulge);
// Frees the axis lines lying along the outline segments: only the lines whose boxes lie near a
// straight segment are tested.
void SOLVE_SLABSIDENETLINE_OVERLAP(const int32_t& n, const float* start, const float* end, const int16_t* slope,
                                   const int16_t* corner, const float* bulge);
// The same with every line tested for every segment.
void slab_side_overlap_by_plain_scan(const int32_t& n, const float* start, const float* end, const float* bulge);

}  // namespace qm
