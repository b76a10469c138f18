// The placeholders' one line in the transcript.
#include "base/placeholder.h"

#include <string>

#include "platform/host/transcript.h"

namespace qm {

// Each overload writes one transcript line naming the routine, with its integer arguments if
// given; the name must not be null, as it is appended to a std::string.
void report_not_built(const char* routine) { qmp::transcript(std::string("  reached ") + routine + " (not built yet)"); }

void report_not_built(const char* routine, int32_t argument) {
  qmp::transcript(std::string("  reached ") + routine + "(" + std::to_string(argument) + ") (not built yet)");
}

// Routine X with 3 and 7 gives "reached X(3, 7) (not built yet)", indented by two blanks.
void report_not_built(const char* routine, int32_t first, int32_t second) {
  qmp::transcript(std::string("  reached ") + routine + "(" + std::to_string(first) + ", " + std::to_string(second) +
                  ") (not built yet)");
}

}  // namespace qm
