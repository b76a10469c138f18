// The one bar schedule store of the process.
#include "blocks/reintable_block.h"

#include <cstring>

namespace qm {

ReinTableBlock CREINTABLE{};

void reset_CREINTABLE() { std::memset(&CREINTABLE, 0, sizeof CREINTABLE); }

}  // namespace qm
