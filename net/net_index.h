// The lookups of the net that a pass adding many nodes and lines makes over and over (forming the
// net, the import of computed results): the node at a point, the line between two nodes, the nodes
// near a segment, the lines at a node, the lines near a point. Indexed, each answers exactly what its
// plain scan of the stores answers (the first match in number order, the same 25 mm snap, the same
// rule for taking over a node number at the limit); the plain lookups are kept beside them as the
// reference the tests hold the indexes to.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qm {

class NetLookups {
 public:
  // INDEXED false: every lookup scans the stores as the routines of net/net_nodes.h do.
  explicit NetLookups(bool indexed);

  // Takes the net as it stands. A pass calls it again after a step that changed lines, nodes or used
  // flags without telling (a merge of the net, a clearing of the used flags).
  void rebuild();

  // ADD_NODENO.
  void add_node(float& x, float& y, int32_t& n, int32_t& is_new);
  // ADD_NETLINE: the first live line between i and j in either order, 0 when none.
  int32_t line_between(int32_t i, int32_t j);
  // Line l (at most the line count) changed its kind, its nodes or its arc centre. Lines appended
  // behind the count are taken when the count has grown past them.
  void line_changed(int32_t l);

  // The nodes 1..node count that may lie in the box, in number order: every node inside it, and
  // every node whose place is not a number (the caller's test decides); all of them when the box is
  // not a number or reaches over more cells than there are nodes.
  void nodes_in_box(float x0, float y0, float x1, float y1, std::vector<int32_t>& out);
  // The live lines 1..line count that end at node n or turn about it, in number order (plain: every
  // line 1..line count, for the caller's test).
  void lines_at(int32_t n, std::vector<int32_t>& out);
  // The live lines 1..line count that may come within REACH of the point (x, y), in number order: a
  // straight line (a radius below kStraightBelowRadius) by the segment between its nodes, an arc by
  // its whole circle about its centre node, as the host's float distances measure them; every line
  // whose place is not a number is among them, and all lines are when the point or REACH is not a
  // number. Plain: every line 1..line count, for the caller's test. A line's place is taken when the
  // index is told of the line; moving a node a live line ends at or turns about needs a rebuild.
  void lines_near(float x, float y, float reach, std::vector<int32_t>& out);

  bool indexed() const { return indexed_; }

 private:
  struct Keys {  // what the line indexes hold of a line, as they hold it
    bool registered = false;
    int16_t i = 0, j = 0, centre = 0;
    // The line's box for lines_near, widened for the rounding of the host's distances; `always`
    // when a coordinate is not a finite number.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool always = false;
  };

  int64_t cell_of(float x, float y) const;
  void place_node(int32_t m);
  void unplace_node(int32_t m);
  int32_t node_within_snap(float x, float y);
  int32_t free_node_number();
  void sync_lines();
  void register_line(int32_t l);
  void unregister_line(int32_t l);
  void start_line_grid();
  int32_t line_column(double x) const;
  int32_t line_row(double y) const;
  void list_line(int32_t l, bool in);

  bool indexed_;
  // Nodes: cells of cell_ mm (never smaller than the snap), node m in cell node_cell_[m].
  double cell_ = 1.0;
  int32_t node_count_ = 0;
  std::unordered_map<int64_t, std::vector<int32_t>> cells_;
  std::vector<int64_t> node_cell_;
  std::vector<int32_t> not_a_number_;  // nodes whose place is not a finite number, ascending
  // Lines 1..lines_taken_: by node pair, by node, and how many live lines end at or turn about a node.
  int32_t lines_taken_ = 0;
  std::vector<Keys> keys_;
  std::unordered_map<uint32_t, std::vector<int32_t>> pairs_;
  std::vector<std::vector<int32_t>> at_node_;
  std::vector<int32_t> ends_;
  // No node number below this is free (a used flag of 0 and no live line at it).
  int32_t free_from_ = 1;
  // The live lines by their boxes, in cells over the nodes' extent as it was when the first
  // lines_near came (a box beyond it is listed in the border cells, where a point beyond it also
  // looks); built then, so that passes that never ask pay nothing for it.
  bool line_grid_ = false;
  double grid_x0_ = 0, grid_y0_ = 0, grid_cell_ = 1;
  int32_t grid_nx_ = 0, grid_ny_ = 0;
  float extent_[4] = {0, 0, 0, 0};  // the nodes' extent at the last rebuild: x0, y0, x1, y1
  std::vector<std::vector<int32_t>> line_cells_;
  std::vector<int32_t> lines_always_;  // ascending
};

}  // namespace qm
