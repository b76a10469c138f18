// The one computed-reinforcement block of the process.
#include "blocks/calcrein_block.h"

#include <cstring>

namespace qm {

CalcReinBlock CCALCREIN{};

void reset_CCALCREIN() { std::memset(&CCALCREIN, 0, sizeof CCALCREIN); }

}  // namespace qm
