// Fortran-style number edits for composed texts, done with the C library's fixed-point output so
// rounding is that of the exact binary value (ties follow the C library) in every text alike.
#include "base/text_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace qm {
namespace {

// Copies len characters of s behind L, as many as the buffer holds, and raises L by that many.
void append(const char* s, int32_t len, char* text, int32_t text_len, int32_t& L) {
  if (L < 0 || L >= text_len) return;
  const int32_t room = text_len - L;
  const int32_t n = len < room ? len : room;
  std::memcpy(text + L, s, static_cast<size_t>(n));
  L += n;
}

}  // namespace

void LINKNUB(const int32_t& n, char* text, const int32_t& text_len, int32_t& L) {
  char field[16];
  if (n < -999999 || n > 9999999) {
    std::memcpy(field, "*******", 8);
  } else {
    std::snprintf(field, sizeof field, "%7d", static_cast<int>(n));
  }
  // An I7 field holds blanks only in front: the text is what follows the rightmost blank.
  const char* start = field;
  for (const char* p = field; *p != '\0'; ++p) {
    if (*p == ' ') start = p + 1;
  }
  append(start, static_cast<int32_t>(std::strlen(start)), text, text_len, L);
}

void LINKREAL(const float& r, char* text, const int32_t& text_len, int32_t& L, const int32_t& decimals) {
  const int d = decimals == 1 ? 1 : decimals == 2 ? 2 : 3;
  char field[64];
  int len = 0;
  if (std::isfinite(r)) len = std::snprintf(field, sizeof field, "%8.*f", d, static_cast<double>(r));
  // Not-a-number and infinities have no fixed-point text either: they fill the field like an overflow.
  if (!std::isfinite(r) || len > 8 || len < 0) {
    std::memcpy(field, "********", 9);
    len = 8;
  }
  const char* start = field;
  while (*start == ' ') ++start;
  append(start, static_cast<int32_t>(std::strlen(start)), text, text_len, L);
}

void CHANGE_NUBTOCHAR(const int32_t& n, char* text, const int32_t& text_len, int32_t& L) {
  // The magnitude in 64 bits: |-2147483648| does not fit 32.
  const int64_t m = n < 0 ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
  char field[16];
  int len = 0;
  if (n < 0) field[len++] = '-';
  if (m >= 1000000) {
    std::memcpy(field + len, "******", 6);
    len += 6;
  } else {
    len += std::snprintf(field + len, sizeof field - static_cast<size_t>(len), "%lld",
                         static_cast<long long>(m));
  }
  L = 0;
  append(field, len, text, text_len, L);
}

int32_t LEN_CHAR(const char* text, const int32_t& text_len) {
  int32_t k = text_len;
  while (k > 0 && static_cast<unsigned char>(text[k - 1]) <= 32) --k;
  return k;
}

}  // namespace qm
