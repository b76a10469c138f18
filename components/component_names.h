// Display names of horizontal components' sections from the host model's name tables.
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

}  // namespace qm
