// The short texts the module draws and shows (file names, prompts, marks, dimension and label texts)
// are composed in fixed-length GBK buffers with a count of the characters in use; these routines
// append numbers in the Fortran edits the texts have always had (I7 for integers, F8.d for reals).
#pragma once
#include <cstdint>

namespace qm {

// A text travels as its address and its declared length (the buffer's capacity). The appending
// routines write at positions L+1.. and raise L by what they wrote; a number that does not fit the
// room left is cut at the end of the buffer, so nothing is ever written past it.

// Appends n as an I7 edit without its leading blanks; numbers outside -999999..9999999 give "*******".
void LINKNUB(const int32_t& n, char* text, const int32_t& text_len, int32_t& L);

// Appends r as an F8.d edit without its leading blanks; d is 1 or 2 as asked, 3 for any other value.
// A value that needs more than 8 characters gives "********".
void LINKREAL(const float& r, char* text, const int32_t& text_len, int32_t& L, const int32_t& decimals);

// Writes n at the start of text with exactly its own digits (at most 6, else six asterisks), a minus
// sign first when negative; L := the length written. The characters after L are left as they were.
void CHANGE_NUBTOCHAR(const int32_t& n, char* text, const int32_t& text_len, int32_t& L);

// Position of the last character above code 32 (blanks, NULs and control characters trail off);
// bytes of multi-byte GBK characters count as text.
int32_t LEN_CHAR(const char* text, const int32_t& text_len);

}  // namespace qm
