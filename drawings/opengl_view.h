// Closing the host's 3-D view and putting the plan drawing of the current page back.
#pragma once
#include <cstdint>

namespace qm {

void EXIT_LOOK_OPENGL(int32_t& mode);

}  // namespace qm
