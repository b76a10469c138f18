// The one copy of each host data block in the process, zero at load.
#include "platform/host/host_blocks.h"

#include <cstring>

namespace qmp {

extern "C" {
XyHvFdtBlock CXY_HV_FDT{};
PaperParaBlock CPAPERPARA{};
DaisBlock CDAIS{};
IDaisBlock CIDAIS{};
TypePileBlock CTYPEPILE{};
PileBlock CPILE{};
PostCastJointBlock CPOSTCASTJOINT{};
HvGjBzBlock CHVGJBZ{};
HvGjBlock CHVGJ{};
FullWallBlock CFULLWALL{};
IdjqlBlock CIDJQL{};
DlqlBlock CDLQL{};
WqHvSgtParaBlock LTR_WQHVSGT_PARA{};
}

namespace {
template <class Block>
void zero(Block& b) {
  std::memset(&b, 0, sizeof b);
}
}  // namespace

void reset_host_blocks() {
  zero(CXY_HV_FDT);
  zero(CPAPERPARA);
  zero(CDAIS);
  zero(CIDAIS);
  zero(CTYPEPILE);
  zero(CPILE);
  zero(CPOSTCASTJOINT);
  zero(CHVGJBZ);
  zero(CHVGJ);
  zero(CFULLWALL);
  zero(CIDJQL);
  zero(CDLQL);
  zero(LTR_WQHVSGT_PARA);
}

}  // namespace qmp
