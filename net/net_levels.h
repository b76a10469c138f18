// Levels, spans and beam kinds of the net lines: the slab levels on each side of a line, the span to
// the nearest bounding line on each side, and what kind of beam a line carries. The bar layout, the
// sections and the crack check read them; they are recomputed over the whole net after forming,
// after net edits and after an older slab file is read.
#pragma once
#include <cstdint>

#include "blocks/net_data.h"

namespace qm {

// The four level fields of every net line (32000 where no slab block lies beside it) and the largest
// depth of slab beside one line.
void GET_NETLINE_LEFTRIGHT_ELEVATION();

// The depth of slab beside line R: the higher of its two tops (the one side's where the other has no
// slab) less the lower of its two bottoms; 0 with no slab on either side.
int32_t netline_slab_depth(const NETLINE_RECORD& r);

// The span record of every net line: the distance to the nearest bounding line on each side along
// the line's normal through its probe point, and that line. Each line is tested only against the
// lines that a grid of cells finds near its normal, in number order, so the result is the one a test
// of every pair gives.
void SOLVE_NETLINE_LEFTRIGHT_SPANLEN();

// The beam kind of every net line from its width, its beam value 3 and its top levels.
void DESIDE_BEAMKIND();

}  // namespace qm
