// The one computed-reinforcement block and computed-unit block of the process.
#include "blocks/calcrein_block.h"

#include <cstring>

namespace qm {

CalcReinBlock CCALCREIN{};
CalcUnitBlock CCALCUNIT{};

void reset_CCALCREIN() { std::memset(&CCALCREIN, 0, sizeof CCALCREIN); }
void reset_CCALCUNIT() { std::memset(&CCALCUNIT, 0, sizeof CCALCUNIT); }

}  // namespace qm
