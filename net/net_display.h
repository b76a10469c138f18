// Drawing the net and finding a node or a net line by number.
#pragma once
#include <cstdint>

namespace qm {

void SHOW_CODE(int32_t& flag);
void FIND_NODE_MEMBNO(int32_t& which);
void SET_NODEUSEFLAG();

}  // namespace qm
