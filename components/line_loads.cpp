// The line-load store. It lives as long as the library; nothing of it is saved, the host fills it
// afresh.
#include "components/line_loads.h"

#include "blocks/data_blocks.h"
#include "model/int_rec_stores.h"

namespace qm {

// Holds the loads on grid segments in one record list, each record found by its line and a key
// joining source and case. The host adds, deletes, renumbers and reads records through the
// routines here, while the design-load evaluation walks the same list directly. Positions are list
// indexes, so one obtained earlier may name another record after a deletion or a sort.
CLineLoadManager LineLoadManager;

namespace {

const ModuleStatePiece kLineLoadPiece("line-load store", [] { LineLoadManager.loads.Clear(); });

}  // namespace

int32_t ADDLINELOADSDATA(const int32_t& source, const int32_t& kase, const float& w1, const float& w2, const float& w3,
                         const int32_t& line) {
  auto& loads = LineLoadManager.loads;
  // Source 1, case 1 gives key 101. The removal comes before the zero test, which is how a zero
  // load deletes.
  const int32_t key = LoadKey(source, kase);
  if (CLineLoadRecord* r = loads.First(line, key)) loads.Remove(r);
  // The zero test looks at w1 and w2 only: (0, 0, w3) deletes the old load and stores nothing.
  const CLoadVector3 v{w1, w2, w3};
  if (v.Equals(0.0f)) return 1;
  loads.Append(line, key, v);
  return loads.Size() - 1;
}

void DELLINELOADBYWAGNUMANDTYPE(const int32_t& source, const int32_t& kase, const int32_t& line) {
  auto& loads = LineLoadManager.loads;
  if (CLineLoadRecord* r = loads.First(line, LoadKey(source, kase))) loads.Remove(r);
}

void DELLINELOADDATA(const int32_t& mode) {
  if (mode == 1) {
    LineLoadManager.loads.RemoveIf([](const CLineLoadRecord& r) { return !IsAdditionalKey(r.key); });
    return;
  }
  LineLoadManager.loads.Clear();
}

void SORTLINELOADDATA() { LineLoadManager.loads.Sort(); }

void GETLINELOADNUMBYMESHNUM(const int32_t& line, int32_t& first, int32_t& count) {
  LineLoadManager.loads.Run(line, first, count);
}

void GETLINELOADDATABYNUM(const int32_t& position, int32_t& key, float* vector) {
  DeliverRecord(LineLoadManager.loads.At(position), vector, nullptr, &key);
}

void GETLINELOADDATA(const int32_t& line, const int32_t& key, float* vector) {
  DeliverRecord(LineLoadManager.loads.First(line, key), vector);
}

void GETONETYPELINELOAD(const int32_t& i, float* vector, int32_t& line, int32_t& key) {
  // The host counts from 1, the list from 0; widening first keeps the subtraction from overflowing
  // at the smallest 32-bit value.
  DeliverRecord(LineLoadManager.loads.At(static_cast<int64_t>(i) - 1), vector, &line, &key);
}

int32_t NUMBEROFTYPELINELOAD() { return LineLoadManager.loads.Size(); }

int32_t IFHAVEAPPLINELOAD() {
  return LineLoadManager.loads.Any([](const CLineLoadRecord& r) { return IsAdditionalKey(r.key); }) ? 1 : 0;
}

void EXCHANGEADDLINELOAD(const int32_t* map, const int32_t& n) {
  // A record whose line lies below 1 is dropped like one beyond n: the map has no entry for it.
  const int32_t count = n;
  LineLoadManager.loads.RenumberOrRemove([&](CLineLoadRecord& r) {
    if (r.key != kAdditionalDeadKey || r.line < 1 || r.line > count || map[r.line - 1] == 0) return false;
    r.line = map[r.line - 1];
    return true;
  });
}

int32_t IHAVENETLOADAROUNDNODE(const int32_t& node) {
  int32_t found = 0;
  const int32_t segments = INT3RECNUM();
  LineLoadManager.loads.ForEach([&](const CLineLoadRecord& r) {
    // Once a match is found, the remaining records skip the segment lookup; a line outside the
    // segment store never reaches it.
    if (found || r.line < 1 || r.line > segments) return;
    Int3Rec t{};
    GETINT3REC(r.line, t);
    found = t[0] == node || t[1] == node;
  });
  return found;
}

void GETLINELOADBYSOURCEANDCASE(const int32_t& line, const int32_t& source, const int32_t& kase, float* vector) {
  int32_t key = LoadKey(source, kase);
  GETLINELOADDATA(line, key, vector);
}

void LISTLINELOADKEYS(const int32_t& line, int32_t& n, int32_t* keys, char* names, int32_t length) {
  ListKeysWithNames(LineLoadManager.loads.KeysOfRun(line), n, keys, names, length);
}

}  // namespace qm
