// Net lines edited where they lie: a deleted line restored from the stack of deleted lines, main sides
// divided at the nodes inside them and merged at the nodes where two of them meet in line, and the
// picker of the purple nodes those two commands offer.
#pragma once
#include <cstdint>
#include <vector>

#include "net/net_index.h"
#include "net/net_nodes.h"

namespace qm {

// Command "QM_NET_RESUME": the newest line of the stack of deleted lines is live again, an edge of
// the raft outline as a main side, any other line as an ordinary line, and drawn on the net layer.
// An entry whose slot holds a live line again (no restore touches one) is dropped on the way; with
// nothing left the prompt line says there is nothing to restore.
void RESUME_DEL_NETLINE();

// Command "QM_NET_DIVIDESIDE": main sides divided at the purple nodes the user picks.
void ADD_SPANREIN_NETLINENODE();

// The candidates of dividing: FLAGS(n) = 2 and LINEOF(n) = the main side for every used node n that
// lies inside a main side (within 10 mm of a straight one and more than 10 mm from its ends; within
// 10 mm of an arc's circle and 0.1 degree inside its angles), the first main side in number order
// keeping a node; all other entries 0. Both arrays hold kMaxNetNodes entries, node n at n - 1.
void GET_CUTNETLINENODE(int32_t* lineof, int32_t* flags);
// The same with the nodes near each main side taken from `lookups` (its nodes must be the net's);
// a lookup by plain scan gives the reference the index is held to.
void find_cut_nodes(NetLookups& lookups, int32_t* lineof, int32_t* flags);

// Picks nodes whose FLAGS entry (node n at n - 1) is 2 in the cursor, window and polygon modes,
// starting in the cursor mode: WHICH 1 asks for nodes to merge at, any other value for nodes to
// divide at. A picked node is appended to LIST (room kPickedNodeRoom, N entries; none past it), its
// entry becomes -2 and its purple mark on the highlight layer is erased. Esc drops the picks (N 0),
// the end status keeps them. STATUS is -1 on return.
inline constexpr int32_t kPickedNodeRoom = 2000;
void SNAP_NODE(const int32_t& which, int32_t* flags, int16_t* list, int32_t& n, int32_t& status);

// The net's part of "QM_NET_MERGESIDE": the nodes where exactly two main sides meet in line (both
// straight in one direction within 0.1 degree, or both arcs of radii within 10 mm about centres
// within 10 mm) are offered as purple nodes; at each node picked the first of its two sides takes
// the far ends of both and the second is freed. `merged` tells each pair in the order merged. The
// node used flags are left set for the ends of main sides only; the highlight layer is cleared and
// the net redrawn.
void merge_main_sides_at_picked_nodes(std::vector<NetLineMerge>& merged);

// The most main sides whose far ends a node keeps for the merge; more are counted, not kept.
inline constexpr int32_t kMergeNeighbourRoom = 6;

}  // namespace qm
