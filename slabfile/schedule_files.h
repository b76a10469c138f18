// The bar schedule between commands: "Quillmar.TAB" for the whole working drawing, "Inquire.TAB"
// for the bars of an inquiry; and setting the old files aside when a new slab is formed.
#pragma once
#include <cstdint>

namespace qm {

// K = 1: "Quillmar.TAB"; any other K: "Inquire.TAB". Writes the row count and rows 1..count.
void WRITE_REINTABLEDATA(int32_t& K);
// K as above. The schedule is empty (count 0) when the file is missing or cannot be read whole.
void READ_REINTABLEDATA(int32_t& K);
// Deletes "Quillmar.TAB"; keeps the slab data file renamed beside it ("NAME.OLD", "NAME.OLD2", ...)
// and says so on the prompt line; "Inquire.TAB" stays.
void DEL_REINTABLE_FILE();
// Kept for the callers that name it; it has nothing to do.
void ALLPLASHTORAFT();

}  // namespace qm
