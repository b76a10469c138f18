// The host's columns and the column caps (pedestals) under them, drawn for the host: on the plan a
// column's section outline (a filled circle for a round one) with its label and a cap's bottom and
// top outlines, in 3-D a column as a solid from its base (or its cap's top) up to the upper elevation
// and a cap as one solid, or two where its lower and upper parts differ. The convention of
// components/drawing_items.h.
#pragma once
#include <cstdint>

namespace qm {

// Items are columns 1..the column count; a column without a section is not drawn.
void DRW_CL(const int32_t& i);
void ERASE_CL(const int32_t& i);

// i = 0 draws every placed column cap (positions 0..count - 1, the pen's tag the position); i != 0
// draws the cap of the column at node |i|, if it has one (i < 0 in the background colour).
void DRW_COLCAP(const int32_t& i);
void ERASE_COLCAP(const int32_t& i);

}  // namespace qm
