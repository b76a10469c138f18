// Base elevations of upright components: at what level every column, wall, FWA wall and column cap
// starts (on its isolated footing or pile cap, on the strip footing, beam or raft region that carries
// it), computed into the base-elevation table of the drawing work block, and the two lookups the
// drawings read: the base of one column and the upper elevation, the top of every wall and column.
// All levels are millimetres.
#pragma once
#include <cstdint>

namespace qm {

// An entry above this counts as unset; the computation starts every entry at kUnsetElevation.
inline constexpr float kUnsetElevation = 10000000.0f;
inline constexpr float kUnsetAbove = 9999998.0f;

// The lengths of the table's four sections and of the node elevations of one computation. The
// sections are laid back to back within the table's room, so a count that would pass it is cut to
// what is left (no entry is written past the room).
struct ElevationCounts {
  int32_t columns = 0, walls = 0, fwa_walls = 0, caps = 0, nodes = 0;
};

// Sets the four section starts and the total from the current counts; then mode 0 marks the table
// cleared (flag cell -1, total 0), mode 1 computes it and hands the wall, FWA-wall and column-cap
// sections with their lengths to the component store and the column-cap store, mode 2 sets the flag
// cell to 0; any other mode does nothing more.
void CBELV(const int32_t& mode);

// The computation: every entry of the four sections (entry k of a section at [k - 1]). Isolated
// footings and pile caps first, then the horizontal components, then the raft regions, then what is
// left over from the node elevations, and the column caps last of all. The upper elevation is not
// touched.
void COUNTELVB(float* colelv, float* wallelv, float* fwaelv, float* capelv, float& upper,
               const ElevationCounts& counts);

// Spreads the top level of every component of one horizontal type to what stands on it: the columns
// at its ends (fcol = 1), the walls and FWA walls along its grid line that it spans (fwall, ffwa), its
// two end nodes (fnode). nodeelv holds one entry per node (node n at [n - 1]); big is the unset mark.
void COUNTBOTELVBYHZCMP(const int32_t& type, float* colelv, float* wallelv, float* fwaelv, float* nodeelv,
                        const int32_t& fcol, const int32_t& fwall, const int32_t& ffwa, const int32_t& fnode,
                        const float& big, const ElevationCounts& counts);

// The nesting level of every raft region (region i at level[i - 1]; level holds one entry per region
// of the model's region table): 1 for a top-level region, one more than its parent's for a region
// inside another; nlev the deepest level. A region whose chain of parents reaches no top-level region
// keeps level 0.
void RAFTLEVEL(int32_t& nlev, int32_t* level);

// The upper elevation in millimetres; 0.0 while the host has stored none.
float GETUPELV();

// The base elevation of column i as the last computation left it; 0.0 before any computation and for
// a column outside 1..that computation's column count.
float GETCOLUMNBASEQ(const int32_t& i);

}  // namespace qm
