// The line-load store of the carried foundation code: the twin of the node-load store for the
// loads along the grid segments of the host model, three components each. A line is the number of a
// record of the grid-segment store (its first two words are the line's end nodes). The host reaches
// it only through the routines below; nothing in the module calls them.
#pragma once
#include <cstdint>

#include "components/load_keys.h"
#include "components/load_list.h"
#include "components/load_vectors.h"

namespace qm {

class CLineLoadRecord {
 public:
  virtual ~CLineLoadRecord() = default;
  CLoadVector3 load;
  int32_t line = 0;
  int32_t key = 0;  // case + 100 x source
  int32_t Place() const { return line; }
  void SetPlace(int32_t l) { line = l; }
};

class CLineLoadManager {
 public:
  virtual ~CLineLoadManager() = default;
  LoadRecordList<CLineLoadRecord> loads;
};

extern CLineLoadManager LineLoadManager;

// ---- the interface routines: every argument by reference, vectors as three 4-byte reals ----
// Replaces the load of (line, key): its first record is deleted, then, unless w1 and w2 are both 0,
// a new one appended. The result is 1 when nothing was appended, else the new record's 0-based
// position (so 1 also for a record appended at position 1: the host's library answers so).
int32_t ADDLINELOADSDATA(const int32_t& source, const int32_t& kase, const float& w1, const float& w2, const float& w3,
                         const int32_t& line);
void DELLINELOADBYWAGNUMANDTYPE(const int32_t& source, const int32_t& kase, const int32_t& line);
// Mode 1 deletes every record whose source is not 1 (all additional loads stay, unlike the node
// twin); any other mode deletes every record.
void DELLINELOADDATA(const int32_t& mode);
void SORTLINELOADDATA();
void GETLINELOADNUMBYMESHNUM(const int32_t& line, int32_t& first, int32_t& count);
void GETLINELOADDATABYNUM(const int32_t& position, int32_t& key, float* vector);
void GETLINELOADDATA(const int32_t& line, const int32_t& key, float* vector);
void GETONETYPELINELOAD(const int32_t& i, float* vector, int32_t& line, int32_t& key);
int32_t NUMBEROFTYPELINELOAD();
int32_t IFHAVEAPPLINELOAD();
// Walking from the last record to the first: an additional dead load (key 101) on line k in 1..n
// with map(k) != 0 moves to line map(k); every other record, additional live loads included, goes.
void EXCHANGEADDLINELOAD(const int32_t* map, const int32_t& n);
// 1 when some line load lies on a grid segment that ends at the node.
int32_t IHAVENETLOADAROUNDNODE(const int32_t& node);

// The two uncalled routines of the store, named here as their node twins are.
void GETLINELOADBYSOURCEANDCASE(const int32_t& line, const int32_t& source, const int32_t& kase, float* vector);
void LISTLINELOADKEYS(const int32_t& line, int32_t& n, int32_t* keys, char* names, int32_t length);

}  // namespace qm
