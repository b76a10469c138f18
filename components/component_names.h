// Display names of horizontal components' sections from the host model's name tables, and the
// material labels of strip-footing kinds.
#pragma once
#include <cstdint>

namespace qm {

// Each writes the section's name without trailing blanks into name[0..length), then a zero character
// and blanks to the end; a blank or unknown entry gives an empty text. A name that fills the whole
// buffer leaves no room for the zero character: readers take at most length characters.
void GETTJNAME(int32_t& id, char* name, int32_t length);
void GETFBEAMNAME(int32_t& id, char* name, int32_t length);
void GETLBEAMNAME(int32_t& id, char* name, int32_t length);
void GETQBEAMNAME(int32_t& id, char* name, int32_t length);

// The material label of a strip-footing kind, blank-padded to length (a 32-character text); any
// other kind writes nothing.
void TJKINDCHAR(int32_t& kind, char* text, int32_t& length);

}  // namespace qm
