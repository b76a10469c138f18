// Nodes and net lines of the slab's net: finding or adding a node at a point, finding the net line
// between two nodes, the fixed node order of a line, the slab block under a point, and the merging of
// collinear lines through nodes where only two lines meet. Every other part of the net builds on
// these, so their tolerances and tie rules (the first match in number order wins) are kept exactly.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

// A point closer than this in x and in y (both strictly) is the node already there.
inline constexpr float kNodeSnap = 25.0f;

// Plan coordinates of node n of the host's node block; (0, 0) for a number outside the block, so
// that a damaged node word never reads past it.
float net_node_x(int32_t n);
float net_node_y(int32_t n);
void set_net_node_xy(int32_t n, float x, float y);

// Finds the first node (in number order) within the snap of (x, y) or adds one; x, y move onto the
// node found. is_new = 1 when a node was added. With all 6000 numbers in use and none free the point
// cannot be stored: n = 0, is_new = 0, the prompt line says so and nothing is written.
void ADD_NODENO(float& x, float& y, int32_t& n, int32_t& is_new);

// The last step of ADD_NODENO, after its search: the point becomes node SLOT (raising the node count
// when SLOT lies past it, its used flag set), or with SLOT 0 (every number in use) the prompt line
// says the store is full, n = 0 and nothing is written.
void take_node_number(int32_t slot, float x, float y, int32_t& n, int32_t& is_new);

// The first live line between nodes i and j in either order (l = 0 when none). Adds nothing.
void ADD_NETLINE(const int32_t& i, const int32_t& j, int32_t& l);
// The first live line stored exactly as (i, j).
void GET_NETLINENO(const int32_t& i, const int32_t& j, int32_t& l);

// Puts i and j into the order every net line keeps: the smaller x first, or for a vertical line the
// lower node first; swapped = 1 when they were exchanged.
void GET_NETLINENODENO_I_J(int32_t& i, int32_t& j, int32_t& swapped);

// The slab block that contains the point (boundary within 2 mm included), -1 when none; of several,
// the one with the smallest region word, so an inner region wins over the region around it.
void GET_XY_BLOCKNO(const float& x, const float& y, int32_t& b);

// The same block lookup for a pass that asks it many times while the blocks stay as they are: each
// block's box, widened past the 2 mm tolerance, is taken once and kept in a grid of cells, and only
// the blocks whose box holds the point go to the host's polygon test, in number order with the same
// tie rule, so every answer is the one GET_XY_BLOCKNO gives. Build it after the blocks last changed.
class SlabBlockIndex {
 public:
  SlabBlockIndex();
  int32_t find(float x, float y) const;

 private:
  struct Box {
    float x_min, x_max, y_min, y_max;
    bool always;  // a corner that is not a finite number: no box, the host decides
  };
  int32_t column(float x) const;
  int32_t row(float y) const;

  std::vector<Box> boxes_;  // block k at k - 1; an empty block gets no box and is never inside
  // Cells over the boxes, each listing in number order the blocks whose box reaches it; the blocks
  // without a box of numbers apart.
  std::vector<std::vector<int32_t>> cells_;
  std::vector<int32_t> always_;
  float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, cell_ = 1;
  int32_t nx_ = 0, ny_ = 0;
};

// One merge of two net lines: line `gone` was freed, its geometry lives on in line `kept`.
struct NetLineMerge {
  int32_t kept;
  int32_t gone;
};

// Merges pairs of collinear straight lines through nodes where exactly two live lines meet.
void MERGE_NETLINE();
// The same merge, telling each pair merged, in the order merged (a line kept by one merge can be
// the one gone in a later one), so that what names a line merged away can follow it.
void MERGE_NETLINE(std::vector<NetLineMerge>& merged);
// The same merge with each merged line looked up by a scan of the whole store: the reference the
// lookup by node is held to.
void merge_netlines_by_plain_scan();

// Keeps, of count candidate points P and Q, those whose direction from the centre lies in a1..a2.
void CHECK_CIRXP(const float& xc, const float& yc, const float& a1, const float& a2, float& px, float& py,
                 float& qx, float& qy, int32_t& count);

}  // namespace qm
