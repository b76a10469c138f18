// The node-load store of the carried foundation code: one record per node, load source and case,
// with five components each, filled by the host from its analysis and from the engineer's
// additional loads. The manager also holds the combination formulas that turn them into design
// loads. The host reaches it only through the routines below; nothing in the module calls them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/load_keys.h"
#include "components/load_list.h"
#include "components/load_vectors.h"

namespace qm {

class CNodeLoadRecord {
 public:
  virtual ~CNodeLoadRecord() = default;
  CLoadVector5 load;
  int32_t node = 0;  // as the host gives it
  int32_t key = 0;   // case + 100 x source
  int32_t Place() const { return node; }
  void SetPlace(int32_t n) { node = n; }
};

// A combination formula such as ZUT基本组合:1.20*恒+1.40*活 (GBK). Chosen is 1 while the formula
// is in the chosen list; marked is 1 for the marked-formula list (a leading "*" in the formula file).
class CComFormula {
 public:
  std::string text;
  int32_t chosen = 0;
  int32_t marked = 0;
};

constexpr int32_t kChosenFormulaRoom = 1000;

class CNodeLoadManager {
 public:
  virtual ~CNodeLoadManager() = default;

  LoadRecordList<CNodeLoadRecord> loads;
  // The formulas in file or generation order (0-based positions).
  std::vector<std::unique_ptr<CComFormula>> formulas;
  // The formula positions of the chosen formulas, in formula order; entries addressed from 1.
  int32_t chosen[kChosenFormulaRoom] = {};
  int32_t chosen_count = 0;
  // The distinct keys of all node and line loads, ascending, as the last choice of formulas found them.
  std::vector<int32_t> load_keys;

  // Sets (add = false) or adds to the load of (node, key); an all-zero vector deletes the record
  // when setting and does nothing when adding.
  void Store(int32_t node, int32_t key, const CLoadVector5& v, bool add);
  // Rebuilds the load-key list from the node loads, then the line loads.
  void RebuildLoadKeys();
  void Clear();
};

extern CNodeLoadManager NodeLoadManager;

// ---- the interface routines: every argument by reference, vectors as five 4-byte reals c0..c4 ----
// The components arrive as arguments 3 to 7 and are stored as c0 = a5, c1 = a3, c2 = a4, c3 = a6,
// c4 = a7. An all-zero vector deletes the record of (node, key).
void UPDATALOADSDATA(const int32_t& source, const int32_t& kase, const float& a3, const float& a4, const float& a5,
                     const float& a6, const float& a7, const int32_t& node);
// Adds to the load of (node, key), creating it when missing; an all-zero vector does nothing.
void ADDLOADSDATA(const int32_t& source, const int32_t& kase, const float& a3, const float& a4, const float& a5,
                  const float& a6, const float& a7, const int32_t& node);
void SORTLOADDATA();
// The 0-based position of the node's first record and the number of consecutive records from there.
void GETLOADNUMBYNODENUM(const int32_t& node, int32_t& first, int32_t& count);
// The record at a 0-based position; key 0 and zeros outside the list.
void GETLOADDATABYNUM(const int32_t& position, int32_t& key, float* vector);
// The vector of the first record of (node, key); zeros when there is none.
void GETLOADDATABYNODENUMANDTYPE(const int32_t& node, const int32_t& key, float* vector);
// Record i (from 1); every output 0 outside 1..count.
void GETONETYPENODELOAD(const int32_t& i, float* vector, int32_t& node, int32_t& key);
int32_t NUMBEROFTYPENODELOAD();
// 1 when some record holds an additional load (source 1).
int32_t IFHAVEAPPNODELOAD();
void DELLOADDATABYNODENUMANDTYPE(const int32_t& source, const int32_t& kase, const int32_t& node);
void DELLOADDATABYNODENUM(const int32_t& node);
// Clears the chosen flag of every formula but the first; mode 1 keeps only the additional dead and
// live loads (keys 101 and 102), any other mode deletes every record and clears the first formula too.
void DELNODELOADDATA(const int32_t& mode);
// Walking from the last record to the first: an additional dead or live load at node k in 1..n
// with map(k) != 0 moves to node map(k); every other record is deleted.
void EXCHANGEADDNODELOAD(const int32_t* map, const int32_t& n);
int32_t IGETTYPENODELOADGROPNUM();
// Key i (from 1) of the load-key list; 0 outside it.
int32_t IGETTYPENODELOADGROP(const int32_t& i);

// Two routines of the store that the host's library carries without a caller, named here:
// the vector of the node's first record of (source, case), zeros when there is none;
void GETNODELOADBYSOURCEANDCASE(const int32_t& node, const int32_t& source, const int32_t& kase, float* vector);
// and the keys of the node's records (its run, as GETLOADNUMBYNODENUM finds it) with the load-case
// name of each (GBK, zero-terminated in a 256-byte slot of names). As many records are listed as the
// names text has whole slots; n is their number.
void LISTNODELOADKEYS(const int32_t& node, int32_t& n, int32_t* keys, char* names, int32_t length);

}  // namespace qm
