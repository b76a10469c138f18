// The upper elevation of the component drawings. No routine of this module computes elevations, so
// the cell of the drawing work block keeps what the host wrote there (0 at load), and walls are drawn
// up to that level.
#include "components/base_elevations.h"

#include "blocks/component_blocks.h"

namespace qm {

namespace {
// Levels below this mark count as never computed.
constexpr float kNotComputed = -10000000.0f;
}  // namespace

float GETUPELV() { return CVTDRAW.upelv >= kNotComputed ? CVTDRAW.upelv : 0.0f; }

}  // namespace qm
