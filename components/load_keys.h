// The load key that files every load of the carried load store under its source and case, and the
// load-case names the host shows for the keys.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// key = case + 100 x source. Sources: 1 the engineer's additional loads ("附加"), 2 "HV", 3 "砖混",
// 4 "ZUT", 5 "KQ", 6 "MIRTA", 8 "KELDA". Cases: 1 dead, 2 live, 3 and 4 wind in x and y (KQ: left and
// right wind), 5 and 6 earthquake in x and y (KQ: left and right), 7 vertical earthquake, 8 to 11
// cranes 1 to 4 (KQ only).
constexpr int32_t kAdditionalSource = 1;
constexpr int32_t kAdditionalDeadKey = 101;
constexpr int32_t kAdditionalLiveKey = 102;

// The host may hand any two numbers: the sum wraps as the host's 32-bit arithmetic does instead of
// overflowing.
inline int32_t LoadKey(int32_t source, int32_t kase) {
  return static_cast<int32_t>(static_cast<uint32_t>(kase) + 100u * static_cast<uint32_t>(source));
}
inline int32_t SourceOfKey(int32_t key) { return key / 100; }
inline int32_t CaseOfKey(int32_t key) { return key % 100; }
// The engineer's additional loads, whatever their case.
inline bool IsAdditionalKey(int32_t key) { return SourceOfKey(key) == kAdditionalSource; }

// The load-case name of a key (GBK), such as "  ZUT恒标准荷载"; empty for a key without one.
const std::string& LoadCaseName(int32_t key);

// Slot size of a name in the key listings.
constexpr int32_t kLoadCaseNameSlot = 256;

// Writes keys and their names into the caller's arrays: as many as names has whole slots, each name
// zero-terminated and its slot zero-filled; n is the number written.
void ListKeysWithNames(const std::vector<int32_t>& found, int32_t& n, int32_t* keys, char* names, int32_t length);

}  // namespace qm
