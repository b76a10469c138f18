// Net paths for the automatic layout: the net lines on the straight path between two nodes (missing
// pieces added, longer lines cut), the net lines a bar line crosses nearest its ends, and the start
// and end lines of a through-bar group laid over a polygon. The lists they fill are those of the
// layout state.
#pragma once
#include <cstdint>
#include <vector>

namespace qm {

class NetLookups;

// Path points lie within this of the straight path, and a line carries a path's two points when both
// lie within it of the line.
inline constexpr float kPathTolerance = 30.0f;

// n := the number of net lines in `list` that form the straight path from node ni to node nj; lines
// missing on the path are added as main sides of the raft outline's origin, and a longer straight
// line under the path is cut at the path's ends (every piece keeps its fields), whichever way the
// path runs along it. `list` has room for `room` lines. ok := 1, or 0 when the net has no slot for a
// line the path needs or the list no room: the net then holds the pieces made so far, each whole,
// and the list names those found so far.
void GET_MEMBNOARR(const int32_t& ni, const int32_t& nj, int32_t* list, int32_t& n, const int32_t& room,
                   int32_t& ok);
// The same path for a pass that asks for many (the import of computed results): the line between two
// nodes, the nodes near the path, the lines that may carry two of its points and the line a new one
// would repeat are looked up through NET, which the path tells of every line it cuts or adds. The
// answers and the net are GET_MEMBNOARR's.
void GET_MEMBNOARR(NetLookups& net, const int32_t& ni, const int32_t& nj, int32_t* list, int32_t& n,
                   const int32_t& room, int32_t& ok);

// Appends net line l to the start-side list of the layout state (which = 1) or to the end-side list
// (any other value) unless it is there already or the list is full.
void ADD_MEMBARR(const int32_t& l, const int32_t& which);

// l1, l2 := the net lines the bar line P1-P2 crosses nearest P1 and nearest P2, an edge of the raft
// outline before any other line (0 when none).
void GET_SLABBAND_MEMBNO(const float& x1, const float& y1, const float& x2, const float& y2, int32_t& l1,
                         int32_t& l2);
// The live net lines by the boxes of their straight spans (node i to node j), in a grid of cells, for
// a pass that asks GET_SLABBAND_MEMBNO of many bar lines while the lines stay as they are (the band
// layout adds nodes, never lines). A bar line is tested only against the lines whose box, widened
// well past the crossing tolerance, reaches its own, in number order, so every answer is the plain
// scan's; a line whose nodes are no finite numbers is always tested.
class BandLineBoxes {
 public:
  BandLineBoxes();  // the net as it stands
  // The live lines, ascending, whose crossing with the bar line P1-P2 may count.
  void near(float x1, float y1, float x2, float y2, std::vector<int32_t>& out) const;

 private:
  static constexpr float kBoxMargin = 10.0f;
  struct Box {
    bool live = false, always = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  int32_t column(double x) const;
  int32_t row(double y) const;
  std::vector<Box> boxes_;  // line l at l
  std::vector<int32_t> always_;
  std::vector<std::vector<int32_t>> cells_;
  float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  double cell_ = 1000.0;
  int32_t nx_ = 0, ny_ = 0;
};
// GET_SLABBAND_MEMBNO with the lines looked up in BOXES.
void GET_SLABBAND_MEMBNO(const BandLineBoxes& boxes, const float& x1, const float& y1, const float& x2,
                         const float& y2, int32_t& l1, int32_t& l2);

// The same crossings, found as the through-bar layout finds them, appended to the start-side and the
// end-side lists of the layout state.
void GET_SYSTEM_NETLINE(const float& x1, const float& y1, const float& x2, const float& y2);

// The reference node and the start-side and end-side lists of a through-bar group over the polygon
// of n corners (x, y with room for n + 1: it is closed here), the bars at `angle` (hundredths of a
// degree) `spacing` mm apart.
void GET_STARTNODE_STARTMEMB_ENDMEMB(const int32_t& n, const int32_t& angle, const int32_t& spacing, float* x,
                                     float* y);

}  // namespace qm
