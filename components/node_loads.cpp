// The node-load store. It lives as long as the library; nothing of it is saved, the host fills it
// afresh.
#include "components/node_loads.h"

#include <algorithm>
#include <set>

#include "blocks/data_blocks.h"
#include "components/line_loads.h"

namespace qm {

// Holds the node loads, one record per node and load key, and serves the host's routines that set,
// add, read, sort, renumber and delete them. Updates pass through Store, which keeps no record for
// a load set to zero. Positions handed out hold only until the list is changed or sorted, and a
// node's records are sure to form one run only after SORTLOADDATA. The key list is a snapshot that
// updates here do not refresh.
CNodeLoadManager NodeLoadManager;

namespace {

const ModuleStatePiece kNodeLoadPiece("node-load store", [] { NodeLoadManager.Clear(); });

// The third argument lands in front: 1, 2, 3, 4, 5 are stored as 3, 1, 2, 4, 5.
CLoadVector5 FromArguments(float a3, float a4, float a5, float a6, float a7) {
  CLoadVector5 v;
  v.c[0] = a5;
  v.c[1] = a3;
  v.c[2] = a4;
  v.c[3] = a6;
  v.c[4] = a7;
  return v;
}

}  // namespace

void CNodeLoadManager::Store(int32_t node, int32_t key, const CLoadVector5& v, bool add) {
  // Only the incoming load is tested, not the sum: adding -5 to a lone 5 leaves a record of zeros.
  const bool zero = v.Equals(0.0f);
  if (add && zero) return;
  CNodeLoadRecord* r = loads.First(node, key);
  if (zero) {
    if (r) loads.Remove(r);
  } else if (!r) {
    loads.Append(node, key, v);
  } else if (add) {
    r->load.AddInPlace(v);
  } else {
    r->load = v;
  }
}

// The set merges node and line keys in ascending order without duplicates: node keys 402, 401 and
// line key 401 give 401, 402.
void CNodeLoadManager::RebuildLoadKeys() {
  std::set<int32_t> keys;
  loads.ForEach([&](const CNodeLoadRecord& r) { keys.insert(r.key); });
  LineLoadManager.loads.ForEach([&](const CLineLoadRecord& r) { keys.insert(r.key); });
  load_keys.assign(keys.begin(), keys.end());
}

void CNodeLoadManager::Clear() {
  loads.Clear();
  formulas.clear();
  std::fill(std::begin(chosen), std::end(chosen), 0);
  chosen_count = 0;
  load_keys.clear();
}

void UPDATALOADSDATA(const int32_t& source, const int32_t& kase, const float& a3, const float& a4, const float& a5,
                     const float& a6, const float& a7, const int32_t& node) {
  NodeLoadManager.Store(node, LoadKey(source, kase), FromArguments(a3, a4, a5, a6, a7), false);
}

void ADDLOADSDATA(const int32_t& source, const int32_t& kase, const float& a3, const float& a4, const float& a5,
                  const float& a6, const float& a7, const int32_t& node) {
  NodeLoadManager.Store(node, LoadKey(source, kase), FromArguments(a3, a4, a5, a6, a7), true);
}

void SORTLOADDATA() { NodeLoadManager.loads.Sort(); }

void GETLOADNUMBYNODENUM(const int32_t& node, int32_t& first, int32_t& count) {
  NodeLoadManager.loads.Run(node, first, count);
}

void GETLOADDATABYNUM(const int32_t& position, int32_t& key, float* vector) {
  DeliverRecord(NodeLoadManager.loads.At(position), vector, nullptr, &key);
}

void GETLOADDATABYNODENUMANDTYPE(const int32_t& node, const int32_t& key, float* vector) {
  DeliverRecord(NodeLoadManager.loads.First(node, key), vector);
}

// Counts from 1, unlike GETLOADDATABYNUM, which counts from 0; widening before the subtraction
// keeps the smallest int32 from overflowing.
void GETONETYPENODELOAD(const int32_t& i, float* vector, int32_t& node, int32_t& key) {
  DeliverRecord(NodeLoadManager.loads.At(static_cast<int64_t>(i) - 1), vector, &node, &key);
}

int32_t NUMBEROFTYPENODELOAD() { return NodeLoadManager.loads.Size(); }

int32_t IFHAVEAPPNODELOAD() {
  return NodeLoadManager.loads.Any([](const CNodeLoadRecord& r) { return IsAdditionalKey(r.key); }) ? 1 : 0;
}

void DELLOADDATABYNODENUMANDTYPE(const int32_t& source, const int32_t& kase, const int32_t& node) {
  if (CNodeLoadRecord* r = NodeLoadManager.loads.First(node, LoadKey(source, kase))) NodeLoadManager.loads.Remove(r);
}

void DELLOADDATABYNODENUM(const int32_t& node) {
  const int32_t n = node;
  NodeLoadManager.loads.RemoveIf([n](const CNodeLoadRecord& r) { return r.node == n; });
}

// Mode 1 keeps only keys 101 and 102 and leaves the first formula's flag alone; any other mode
// drops every load and clears that flag too. The chosen list itself is not rebuilt here.
void DELNODELOADDATA(const int32_t& mode) {
  auto& formulas = NodeLoadManager.formulas;
  for (size_t f = 1; f < formulas.size(); ++f) formulas[f]->chosen = 0;
  if (mode == 1) {
    NodeLoadManager.loads.RemoveIf(
        [](const CNodeLoadRecord& r) { return r.key != kAdditionalDeadKey && r.key != kAdditionalLiveKey; });
    return;
  }
  NodeLoadManager.loads.Clear();
  // Without formulas there is no first formula to clear.
  if (!formulas.empty()) formulas[0]->chosen = 0;
}

void EXCHANGEADDNODELOAD(const int32_t* map, const int32_t& n) {
  // A record whose node lies below 1 is dropped like one beyond n: the map has no entry for it.
  const int32_t count = n;
  // With map {2, 0, 1}, node 1 becomes 2, node 2 loses its loads and node 3 becomes 1. Keys other
  // than 101 and 102 are dropped whatever the map says, and the list no longer counts as sorted.
  NodeLoadManager.loads.RenumberOrRemove([&](CNodeLoadRecord& r) {
    if (r.key != kAdditionalDeadKey && r.key != kAdditionalLiveKey) return false;
    if (r.node < 1 || r.node > count || map[r.node - 1] == 0) return false;
    r.node = map[r.node - 1];
    return true;
  });
}

int32_t IGETTYPENODELOADGROPNUM() { return static_cast<int32_t>(NodeLoadManager.load_keys.size()); }

int32_t IGETTYPENODELOADGROP(const int32_t& i) {
  const auto& keys = NodeLoadManager.load_keys;
  // Positions run from 1; 0 answers one outside the list.
  return i >= 1 && static_cast<size_t>(i) <= keys.size() ? keys[static_cast<size_t>(i) - 1] : 0;
}

void GETNODELOADBYSOURCEANDCASE(const int32_t& node, const int32_t& source, const int32_t& kase, float* vector) {
  int32_t key = LoadKey(source, kase);
  GETLOADDATABYNODENUMANDTYPE(node, key, vector);
}

void LISTNODELOADKEYS(const int32_t& node, int32_t& n, int32_t* keys, char* names, int32_t length) {
  // On an unsorted list this covers only the node's first unbroken run of records.
  ListKeysWithNames(NodeLoadManager.loads.KeysOfRun(node), n, keys, names, length);
}

}  // namespace qm
