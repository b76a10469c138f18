// How a routine that is not built yet answers when it is reached: one line in the host's transcript,
// so a script shows where the module's work still stops.
#pragma once
#include <cstdint>

namespace qm {

void report_not_built(const char* routine);
void report_not_built(const char* routine, int32_t argument);
void report_not_built(const char* routine, int32_t first, int32_t second);

}  // namespace qm
