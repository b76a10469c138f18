// The one copy of each parameter block in the process.
#include "blocks/param_blocks.h"

#include <cstring>

namespace qm {

ReinParaBlock CREINPARA{};
LapParaBlock CLAPPARA{};
ReinLibBlock CREINLIB{};
DrawParaBlock CDRAWPARA{};
WorkDrawBlock CWORKDRAW{};
SectionBlock CSECTION{};
MadengBlock CMADENG{};
BandLabelBlock CBANDLABEL{};

namespace {
template <class Block>
void zero(Block& b) {
  std::memset(&b, 0, sizeof b);
}
}  // namespace

void reset_param_blocks() {
  zero(CREINPARA);
  zero(CLAPPARA);
  zero(CREINLIB);
  zero(CDRAWPARA);
  zero(CWORKDRAW);
  zero(CSECTION);
  zero(CMADENG);
  zero(CBANDLABEL);
}

}  // namespace qm
