// Questions about the raft regions of the host model: which piles, nodes and beams lie in or on a
// region, the slab top at a node, the outline and level of a region inside another, and a pit made
// into a region. They belong to the family's shared raft code; outlines come from the raft outline
// routines with the host's clean-up and the stored offsets.
#pragma once
#include <cstdint>

namespace qm {

// 1 when some pile lies inside or on region K's top outline, else 0 (0 at once without piles).
int32_t IRAFTWITHPILE(const int32_t& K);

// The foundation beams (+index) and slab bands (-index) whose two nodes and midpoint lie in or on
// region K's top outline, chain by chain as the host orders them, with the bottom offset of the
// region's edge under each (0 when no edge has the component's two nodes). count is their number
// (at most room). status 2: beams and bands mixed; else 1, or 0 when some offset is at most 0.1.
void RAFTSIDEFBEAM(const int32_t& K, int32_t* list, float* offsets, int32_t& count, int32_t& status,
                   const int32_t& room);

// Per host node (node n at node_table[n - 1], room for kMaxModelNodes) the last region whose top
// outline holds it, 0 for none; per grid segment by the model file's numbering (room for
// kMaxGridSegments) the first foundation beam lying on it, 0 for none.
void HAVERAFTNJWG(int32_t* node_table, int32_t* segment_table);

// The beam of the first grid segment that ends at the node and carries one in the segment table of
// HAVERAFTNJWG; 0 when none.
int32_t JHAVEFBEAM(const int32_t& node, const int32_t* segment_table);

// The top level (m) of the region that holds the node, regions inside other regions first; 0.0 when
// no region holds it.
void RAFTUPELEVATBYNODE(const int32_t& node, float& level);

// Makes region R from pit I: its zone (the zone count plus I, which must lie within CRAFT's room),
// its header and its link to the region it lies in, and the zone's thickness and bottom level.
// Nothing changes when the pit, the region or the zone record is outside its table.
void PLASHTORAFT(const int32_t& I, const int32_t& R);

// The outline of region K for mode 1 (top), 2 (bottom) or 3 (bottom widened by the slope up to the
// parent's bottom), clipped to its parent region's bottom outline, and the matching level in mm.
// X and Y hold room points.
void SUBRAFTSHAPE(const int32_t& K, const int32_t& mode, int32_t& N, float* X, float* Y, float& level,
                  const int32_t& room);

}  // namespace qm
