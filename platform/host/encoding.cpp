// GBK <-> UTF-8 through glibc's iconv.
#include "platform/host/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace qmp {
namespace {
// `exact` turns false when a character had no form in the target (or the input was not valid).
std::string convert(std::string_view in, const char* to, const char* from, bool* exact = nullptr) {
  std::string out;
  if (exact) *exact = true;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without a converter only ASCII gets through and every other byte becomes '?', so the result
    // is exact just for pure ASCII input.
    for (char c : in) out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
    if (exact) *exact = out == in;
    return out;
  }
  std::string buf(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  while (src_left > 0) {
    char* dst = buf.data();
    size_t dst_left = buf.size();
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buf.data(), buf.size() - dst_left);
    if (r == static_cast<size_t>(-1)) {
      // The buffer is full, the input is not wrong: what it held is already appended, and the next
      // round goes on from where src stopped.
      if (errno == E2BIG) continue;
      // An invalid or incomplete sequence: show one '?' and step over one byte.
      out += '?';
      if (exact) *exact = false;
      // Stepping by single bytes makes a four-byte emoji bound for GBK come out as four '?'.
      ++src;
      --src_left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}
}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
  std::string out;
  // Start of the stretch not yet converted. Each symbol closes that stretch, adds its own letter
  // and moves this past itself, so it stays 0 only when no symbol was found.
  size_t from = 0;
  for (size_t i = 0; i < gbk.size(); ++i) {
    if (gbk_lead_at(gbk, i)) {
      ++i;
      continue;
    }
    const int grade = grade_symbol_at(gbk, i);
    if (grade == 0) continue;
    out += convert(gbk.substr(from, i - from), "UTF-8", "GBK");
    out += grade_symbol_utf8(grade);
    from = i + 1;
  }
  if (from == 0) return convert(gbk, "UTF-8", "GBK");
  return out + convert(gbk.substr(from), "UTF-8", "GBK");
}
std::string utf8_to_gbk(std::string_view utf8) { return convert(utf8, "GBK", "UTF-8"); }

bool utf8_to_gbk_exact(std::string_view utf8, std::string& gbk) {
  bool exact = false;
  gbk = convert(utf8, "GBK", "UTF-8", &exact);
  return exact;
}

// Looks at two bytes only, so i must stand at the start of a character; a trail byte could pass
// for a lead.
bool gbk_lead_at(std::string_view s, size_t i) {
  if (i + 1 >= s.size()) return false;
  auto lead = static_cast<unsigned char>(s[i]);
  auto trail = static_cast<unsigned char>(s[i + 1]);
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

int grade_symbol_at(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const auto c = static_cast<unsigned char>(s[i]);
  // Byte 131 before the digit 2 (0x32, below the trail range) is grade 2; before the letter A
  // (0x41) it starts a GBK character and gives 0.
  if (c < 130 || c > 133 || gbk_lead_at(s, i)) return 0;
  return c - 129;
}

std::string grade_symbol_utf8(int grade) {
  // U+FF21 FULLWIDTH LATIN CAPITAL LETTER A and on.
  const char third = static_cast<char>(0xA1 + grade - 1);
  return std::string("\xEF\xBC") + third;
}

}  // namespace qmp
