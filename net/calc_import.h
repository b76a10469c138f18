// The import of the computed reinforcement ("QM_CALCDATA"): which analysis results the project folder
// holds, the engineer's choice of method, and the routines every method shares: the computed-node
// look-up, the snapping of a result point onto the net and the column-bottom records of the host's
// columns. An import that cannot finish leaves the computed blocks and "RAFTREIN.CAL" as they were.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class NetLookups;

// Two result points closer than this in x and in y (both strictly) are one computed node.
inline constexpr float kCalcNodeMerge = 2.0f;
// A result point closer than this to a flagged net node is moved onto it.
inline constexpr float kCalcNodeSnap = 20.0f;

// The command "QM_CALCDATA": deletes the crack report, asks before reading the results again, picks
// the method from the result files present and the stored method word, runs it, and recomputes the
// levels and spans of the net lines. A method that cannot finish puts the computed blocks back as the
// command found them (method word included) and leaves "RAFTREIN.CAL" untouched.
void CONVERTCALCRESULTDATA();

// K := the first of the N computed nodes (in list order) within the merge distance of (XP, YP) in x
// and in y; else the point is appended (N grows by 1) and K := N. With the list full (5000 nodes) and
// no node there, K := 0 and nothing is written: the caller refuses its import.
void GET_TMPNODENO(int32_t& n, float* x, float* y, const float& xp, const float& yp, int32_t& k);

// GET_TMPNODENO for a pass that looks many points up in one computed-node list (the corners of the
// regions): the nodes are kept in square cells twice the merge distance wide, so a point meets only
// the nodes of its cell and of the eight around it. The answers and the list are GET_TMPNODENO's.
// Nodes the list gained without it are taken at the next call; a list that got shorter, or another
// list, is taken afresh. INDEXED false: GET_TMPNODENO itself, the reference the tests hold it to.
class ComputedNodeLookup {
 public:
  explicit ComputedNodeLookup(bool indexed) : indexed_(indexed) {}
  void find(int32_t& n, float* x, float* y, const float& xp, const float& yp, int32_t& k);

 private:
  void place(int32_t i);

  bool indexed_;
  const float* x_ = nullptr;
  const float* y_ = nullptr;
  int32_t taken_ = 0;  // nodes 0..taken_ - 1 of the list are in the cells
  std::unordered_map<int64_t, std::vector<int32_t>> cells_;  // each in list order
};

// Moves (XP, YP) onto the nearest net node whose FLAG (6000 words, node n at n - 1) is not 0 when
// that node lies closer than the snap distance. A node at a squared distance below 1.1 ends the search
// at once; of equal distances the lower node number wins.
void GET_STRUCTURESYSTEM_COOR(const int32_t* flag, float& xp, float& yp);

// GET_STRUCTURESYSTEM_COOR for a pass that moves many result points while the net's nodes and FLAG
// stay as they are: only the nodes NET finds near the point are measured, besides the first flagged
// node, which the scan measures first whatever its distance. The points move as the scan moves them.
// Plain lookups give the scan itself.
class ResultPointSnap {
 public:
  ResultPointSnap(NetLookups& net, const int32_t* flag);
  void snap(float& xp, float& yp);

 private:
  NetLookups& net_;
  const int32_t* flag_;
  int32_t first_ = 0;  // the first flagged node, 0 when none
  std::vector<int32_t> near_;
};

// Replaces the column-bottom records by one per column of the host, in the host's order: flag 1, the
// column's node as a computed node, GRADE in both directions, no bars, lengths or widths (the angles
// are left as they stand). False, with a message and nothing written, when the host holds more
// columns than the 1000 records or the computed-node list cannot take their positions; the import
// then puts the blocks back.
bool NODE_COLUMN_FLAG(const int32_t& grade);

// FLAG(n) := 1 for both end nodes of every live net line, 0 for every other of the 6000 net nodes:
// the nodes that attract result points.
void flag_live_net_nodes(int32_t* flag);

// The message box of an import that stops: WHY (GBK) and that the computed results stay as they were.
void refuse_import(const std::string& why);

}  // namespace qm
