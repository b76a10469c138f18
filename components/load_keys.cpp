// The load-case names of the load keys, as the host lists them beside a node's or a line's loads.
#include "components/load_keys.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "base/gbk.h"

namespace qm {

namespace {

// Keeps one table from load key to GBK load-case name, answers lookups from it, and copies a list
// of keys with their names into the host's arrays. The table is built on the first LoadCaseName
// call and only read afterwards. A key missing from it is still listed, with an empty name.
std::map<int32_t, std::string> BuildNames() {
  std::map<int32_t, std::string> names;
  auto name = [&](int32_t key, const char* source, const char* kind) {
    names[key] = GBK("  ") + GBK(source) + GBK(kind);
  };
  const struct {
    int32_t source;
    const char* name;
  } two_cases[] = {{1, "附加"}, {2, "HV"}, {3, "砖混"}}, seven_cases[] = {{4, "ZUT"}, {6, "MIRTA"}, {8, "KELDA"}};
  for (const auto& s : two_cases) {
    name(LoadKey(s.source, 1), s.name, "恒标准荷载");
    name(LoadKey(s.source, 2), s.name, "活标准荷载");
  }
  const char* const seven[] = {"恒标准荷载",  "活标准荷载",  "风X标准荷载",     "风Y标准荷载",
                               "地X标准荷载", "地Y标准荷载", "竖向地震标准荷载"};
  for (const auto& s : seven_cases)
    for (int32_t c = 1; c <= 7; ++c) name(LoadKey(s.source, c), s.name, seven[c - 1]);
  const char* const kq[] = {"恒标准荷载",    "活标准荷载",    "左风标准荷载",     "右风标准荷载",
                            "左地标准荷载",  "右地标准荷载",  "竖向地震标准荷载", "吊车标准荷载1",
                            "吊车标准荷载2", "吊车标准荷载3", "吊车标准荷载4"};
  // Case c takes entry c - 1, so key 508 becomes "  KQ吊车标准荷载1".
  for (int32_t c = 1; c <= 11; ++c) name(LoadKey(5, c), "KQ", kq[c - 1]);
  return names;
}

}  // namespace

const std::string& LoadCaseName(int32_t key) {
  static const std::map<int32_t, std::string> names = BuildNames();
  // The result is a reference, so the empty name must outlive the call too.
  static const std::string none;
  auto it = names.find(key);
  return it == names.end() ? none : it->second;
}

void ListKeysWithNames(const std::vector<int32_t>& found, int32_t& n, int32_t* keys, char* names, int32_t length) {
  // A length of 600 holds 600 / 256 = 2 whole slots, so a third key is left out; a negative length
  // lists nothing.
  const int32_t slots = std::max(length, 0) / kLoadCaseNameSlot;
  n = std::min(static_cast<int32_t>(found.size()), slots);
  for (int32_t i = 0; i < n; ++i) {
    keys[i] = found[i];
    char* slot = names + static_cast<size_t>(i) * kLoadCaseNameSlot;
    std::memset(slot, 0, kLoadCaseNameSlot);
    const std::string& name = LoadCaseName(found[i]);
    // Stopping at 255 bytes keeps the slot's last zero as the terminator.
    std::memcpy(slot, name.data(), std::min<size_t>(name.size(), kLoadCaseNameSlot - 1));
  }
}

}  // namespace qm
