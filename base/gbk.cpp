// Cache of converted literals; entries are never removed, so references stay valid.
#include "base/gbk.h"

#include <map>

#include "platform/host/encoding.h"

namespace qm {

const std::string& GBK(std::string_view utf8_literal) {
  static std::map<std::string, std::string, std::less<>> cache;
  auto it = cache.find(utf8_literal);
  if (it == cache.end()) it = cache.emplace(std::string(utf8_literal), qmp::utf8_to_gbk(utf8_literal)).first;
  return it->second;
}

}  // namespace qm
