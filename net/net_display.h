// Drawing the net, finding a node or a net line by number, and tidying the net when its page is left.
#pragma once
#include <cstdint>

namespace qm {

void SHOW_CODE(int32_t& flag);
void FIND_NODE_MEMBNO(int32_t& which);
void REFORM_NETLINE_INFORMATION();
void SET_NODEUSEFLAG();

}  // namespace qm
