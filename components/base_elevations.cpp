// The upper elevation of the component drawings. No routine of this module computes elevations, so
// the cell keeps its value at load and walls are drawn up to level 0.
#include "blocks/data_blocks.h"
#include "components/base_elevations.h"

namespace qm {

namespace {
// Levels below this mark count as never computed.
constexpr float kNotComputed = -10000000.0f;
float UPELV = 0.0f;
const ModuleStatePiece kUpperElevationPiece("upper elevation", [] { UPELV = 0.0f; });
}  // namespace

float GETUPELV() { return UPELV >= kNotComputed ? UPELV : 0.0f; }

}  // namespace qm
