// The one copy of each component-drawing block in the process, zero at load.
#include "blocks/component_blocks.h"

#include <cstring>

namespace qm {

extern "C" {
ComponentDrawParaBlock CCMPNTDRAWPARA{};
VtDrawBlock CVTDRAW{};
}

void reset_component_blocks() {
  std::memset(&CCMPNTDRAWPARA, 0, sizeof CCMPNTDRAWPARA);
  std::memset(&CVTDRAW, 0, sizeof CVTDRAW);
}

}  // namespace qm
