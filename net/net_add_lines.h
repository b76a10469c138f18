// Adding net lines on the net page: a line joining two net nodes, a line from a net node to another
// net line, and what every way of adding lines and several pickers share: a slot for a new line,
// the snap of a point to a net node or a net line, the lines at a node, and the two-point input with
// its rubber band.
#pragma once
#include <cstdint>

namespace qm {

class NetLookups;

// Command "QM_NET_PP_LINE": lines between two existing nodes until the user ends it.
void ADD_TWOPOINT_NETLINE();
// Command "QM_NET_PL_LINE": lines from a node to a net line until the user ends it.
void ADD_POINTLINE_NETLINE();

// l := the slot for a new net line and ok := 1: the next number while the store is below 5000
// lines, else the first freed slot. The slot comes as a never-used record (kind 0, levels "no
// slab", blank label), so a reused slot carries nothing of the line it held, and it leaves the stack
// of deleted lines. With none free the prompt line says so and ok := 0.
void GET_NETDATA_IDLESPACE(int32_t& l, int32_t& ok);

// The answers of the point inputs below (STATUS).
inline constexpr int32_t kPointsGiven = 0;
inline constexpr int32_t kPointsEnded = 1;     // ended or escaped
inline constexpr int32_t kPointsTabFirst = 2;  // Tab at the first point (two-point input only)

// Two points with a rubber band from the first. Mode 0: both snapped to net nodes, and two
// different nodes (a point away from every node, or the second on the first's node, is asked
// again); mode 1: the points as given. x, y hold two points each.
void GET_ADDLINE_TWOPOINTCOOR(float* x, float* y, const int32_t& mode, int32_t& status);

// A net node (the first point, snapped) and a point on a net line (the second); line := that line.
void GET_ADDLINE_ONEPOINTONENETLINE(float* x, float* y, int32_t& line, int32_t& status);

// Snaps (x, y) to the first node of the live lines in line order (node i before node j) that lies
// in the square of half size a around the point; node := it, or 0 with the point unchanged.
void GET_XY_NEAR_POINT(float& x, float& y, const float& a, int32_t& node);

// line := the first live net line (in number order) that the pick polygon of n corners touches, a
// square of half size h around (x, y): a straight line crossing a side, an arc passing within h of
// the point inside its angles; 0 when none.
void GET_XY_NEARNETLINE(const int32_t& n, const float& x, const float& y, const float& h, const float* px,
                        const float* py, int32_t& line);

// The most lines a node can carry: every line of the store.
inline constexpr int32_t kMostLinesAtNode = 5000;
// The live lines that end at node n, with their far nodes and the direction angles from n to them
// (degrees), in ascending order of angle (the first of equal angles first); count := their number.
// The arrays hold `room` entries and no more are written: give them kMostLinesAtNode.
void GET_NODE_NEARPOINT(const int32_t& n, int32_t* lines, int32_t* nodes, float* angles, int32_t& count,
                        const int32_t& room);

// Stores a new straight net line between nodes n1 and n2 in a slot of GET_NETDATA_IDLESPACE: kind
// main side, the nodes in the net's order, the origin given. Nothing is stored (0 answered) when a
// live line joins the two already, when they are one node (a point the node snap took onto the node
// of the other end: a line without a direction), when either is no node, or when the net is full.
int32_t store_new_netline(int32_t n1, int32_t n2, int8_t origin);
// The same for a pass that keeps the net's lookups (net/net_index.h): the line already joining the
// two is asked of NET, which is told of the line stored.
int32_t store_new_netline(NetLookups& net, int32_t n1, int32_t n2, int8_t origin);

// The pen and store mode of the host as a net command found them, put back when it ends.
class SavedPenAndStoreMode {
 public:
  SavedPenAndStoreMode();
  ~SavedPenAndStoreMode();
  SavedPenAndStoreMode(const SavedPenAndStoreMode&) = delete;
  SavedPenAndStoreMode& operator=(const SavedPenAndStoreMode&) = delete;

 private:
  int32_t layer_ = 9999, line_type_ = 0, width_ = 0, colour_ = 0, tag_ = 0;
  int32_t store_mode_ = 9999;
};

// Main sides are drawn in the net colour plus this.
inline constexpr int32_t kMainSideColourStep = 10;
// The pen of the net commands: the net layer, line type 0, width 0, in `colour` (the net colour
// for ghosts, the main-side colour for the lines added).
void set_net_pen(int32_t colour);
// Names the net layer "新网线".
void name_net_layer();

}  // namespace qm
