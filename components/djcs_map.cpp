// The footing-parameter map. It lives as long as the library; nothing of it is saved.
#include "components/djcs_map.h"

#include <cstring>

#include "blocks/data_blocks.h"
#include "model/int_rec_stores.h"

namespace qm {

CDjcsMap DjcsMap;

namespace {
const ModuleStatePiece kDjcsMapPiece("footing-parameter map", [] { DjcsMap.Clear(); });
}  // namespace

void CDjcsMap::Set(int32_t id, const DJCS_RECORD& rec) {
  auto& slot = records_[id];
  if (!slot) slot = std::make_unique<DJCS_RECORD>();
  *slot = rec;
}

const DJCS_RECORD* CDjcsMap::Find(int32_t id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : it->second.get();
}

void SETDJCS(const int32_t& id, const float* rec) {
  DJCS_RECORD r;
  std::memcpy(r.words, rec, sizeof r.words);
  DjcsMap.Set(id, r);
}

void GETDJCS(const int32_t& id, float* rec) {
  // An id without a record has nothing to copy: nine zero words say so.
  const DJCS_RECORD* r = DjcsMap.Find(id);
  const DJCS_RECORD none;
  std::memcpy(rec, r ? r->words : none.words, sizeof none.words);
}

void COUNTCOLCAPIPBYCOL(const int32_t& mode, const int32_t& n, int32_t* map) { MAPINT4REC(mode, n, map); }

}  // namespace qm
