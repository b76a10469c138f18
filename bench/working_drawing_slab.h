// The working drawing of the largest slab, as the benchmarks of its edits start from it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qmbench {

// The slab at FRACTION with every group expanded and every row shown, the first LABELLED rows with a
// site label (the others without), and its working drawing drawn.
void draw_working_drawing_of(double fraction, int32_t labelled = 0);

// The entities of the figure on the screen.
size_t figure_entities();

// One walk over the figure's entities that finds nothing to delete: what erasing one row's drawing
// costs at the least.
double entity_walk_floor();

}  // namespace qmbench
