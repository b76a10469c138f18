// The one copy of each model block in the process, zero at load.
#include "blocks/model_blocks.h"

#include <cstring>

namespace qm {

extern "C" {
WqDatBlock CWQDAT{};
IfBeamInRaftBlock CIFBEAMINRAFT{};
FBeamBlock CFBEAM{};
SlabBandCountBlock CISLABBAND{};
RaftLoadBlock CRAFTLOAD{};
RaftBlock CRAFT{};
IfBeamBlock CIFBEAM{};
IRaftBlock CIRAFT{};
JanBlock CJAN{};
PlashBlock CPLASH{};
ColWallLinePointBlock CCOLWALLINEPOINT{};
ProjectBlock CPROJECT{};
KclStelBlock CS_KCL_STEL{};
}

WqModelBlock CWQMODEL{};
WqReadBufBlock CWQREADBUF{};

namespace {
// The reference parameter keeps the block's full type, so sizeof gives the whole block, 3601632
// bytes for CIRAFT; through a pointer argument it would give only the pointer's size.
template <class Block>
void zero(Block& b) {
  std::memset(&b, 0, sizeof b);
}
}  // namespace

// Reached through the "model blocks" entry of kBlocks. A block missing from this list would keep
// its old values across a reset; the order is free, since each call touches one block.
void reset_model_blocks() {
  zero(CWQDAT);
  zero(CIFBEAMINRAFT);
  zero(CFBEAM);
  zero(CISLABBAND);
  zero(CRAFTLOAD);
  zero(CRAFT);
  zero(CIFBEAM);
  zero(CIRAFT);
  zero(CJAN);
  zero(CPLASH);
  zero(CCOLWALLINEPOINT);
  zero(CPROJECT);
  zero(CS_KCL_STEL);
  zero(CWQMODEL);
  zero(CWQREADBUF);
}

}  // namespace qm
