// Raft outline polygons: a raft region of the host model is a closed chain of grid segments, each with
// the distances by which the slab's top and bottom edges stand off it; these routines turn it into
// the corner polygon of one outline, with the signed arc radius of each edge and the grid node at
// each corner. Net forming builds the slab blocks and outline lines from it; the raft queries and
// drawings draw and test against it. A pit becomes its four corners through the host's polygon
// operation.
#pragma once
#include <cstdint>

namespace qm {

// Two corners per run of edges at most, and a region has at most 3000 edges: room enough for any
// region before its clean-up. The routines below write at most `room` corners; a region that needs
// more is cut there with a message on the prompt line.
inline constexpr int32_t kRaftPolyRoom = 6000;

// The corner polygon of region K (or, for K beyond the region count, of pit K - region count) for
// outline mode 1 (top) or 2 (bottom). Per corner: X, Y, the bulge A of the edge that starts there
// (0 straight, else the signed radius) and the grid node B. post >= 1 runs the host's clean-up of
// the corner list; source >= 0 takes the stored offsets, a negative source the beam-based ones.
void RAFTPOLY_J(const int32_t& K, const int32_t& mode, int32_t& N, float* X, float* Y, float* A, int32_t* B,
                const int32_t& post, const int32_t& source, const int32_t& room);
// The top outline, the bottom outline and the caller's mode; the corner nodes go to scratch.
void RAFTPOLY(const int32_t& K, int32_t& N, float* X, float* Y, float* A, const int32_t& post,
              const int32_t& source, const int32_t& room);
void RAFTPOLY_B(const int32_t& K, int32_t& N, float* X, float* Y, float* A, const int32_t& post,
                const int32_t& source, const int32_t& room);
void RAFTPOLY_TB(const int32_t& K, const int32_t& mode, int32_t& N, float* X, float* Y, float* A,
                 const int32_t& post, const int32_t& source, const int32_t& room);
// The copy net forming uses: regions only (no pit case), corner nodes as 16-bit words.
void GET_RAFTPOLY_CORNERCOOR(const int32_t& K, const int32_t& mode, int32_t& N, float* X, float* Y, float* A,
                             int16_t* B, const int32_t& post, const int32_t& source, const int32_t& room);

// Edge e of region K: its grid segment's nodes a, b and their coordinates, the arc centre node (0 for
// a straight edge) and the edge's offset for the mode.
void GETRAFTCOORD(const int32_t& K, const int32_t& mode, const int32_t& e, int32_t& a, int32_t& b, float& xa,
                  float& ya, float& xb, float& yb, int32_t& centre, float& offset, const int32_t& source);

// The corner reached by moving an edge's end node (code's units digit 1: node a, else node b) square
// to the edge (radially for an arc) by the offset.
void QXPYN(const int32_t& code, const float& xa, const float& ya, const float& xb, const float& yb,
           const int32_t& centre, const float& offset, float& X, float& Y);

// The four corners of pit I (N = 4; N = 0 for no such pit). X and Y hold at least 5 points.
void PLASHPOLY(const int32_t& I, const int32_t& mode, int32_t& N, float* X, float* Y);

}  // namespace qm
