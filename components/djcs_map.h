// The footing-parameter map: nine raw words per id that the host stores and the footing-parameter
// labels read back, and the forwarder of the column-cap map.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

namespace qm {

// Nine 4-byte words kept bit for bit: the labels read word 2 as an integer and the others as reals,
// so a word is copied, never converted.
struct DJCS_RECORD {
  uint32_t words[9] = {};
};
static_assert(sizeof(DJCS_RECORD) == 36, "nine 4-byte words");

class CDjcsMap {
 public:
  virtual ~CDjcsMap() = default;
  // Overwrites the record of id, or enters a new one.
  void Set(int32_t id, const DJCS_RECORD& rec);
  // The record of id; null when there is none.
  const DJCS_RECORD* Find(int32_t id) const;
  size_t Count() const { return records_.size(); }
  void Clear() { records_.clear(); }

 private:
  std::map<int32_t, std::unique_ptr<DJCS_RECORD>> records_;
};

extern CDjcsMap DjcsMap;

// rec addresses nine 4-byte words (declared as reals, as the labels mostly read them).
void SETDJCS(const int32_t& id, const float* rec);
// An id without a record gives nine zero words.
void GETDJCS(const int32_t& id, float* rec);
// Forwards to the column-cap map (`MAPINT4REC`) with the same three arguments.
void COUNTCOLCAPIPBYCOL(const int32_t& mode, const int32_t& n, int32_t* map);

}  // namespace qm
