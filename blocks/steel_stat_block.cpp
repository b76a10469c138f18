// The one steel statistics store of the process.
#include "blocks/steel_stat_block.h"

#include <cstring>

namespace qm {

SteelStatBlock CSTEELSTAT{};

void reset_CSTEELSTAT() { std::memset(&CSTEELSTAT, 0, sizeof CSTEELSTAT); }

}  // namespace qm
