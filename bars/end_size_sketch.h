// The end-size sketch that the end-size pages of the bar dialogs paint in their picture: a side view
// of one end of the bar in progress, with the slab's section at the end's net line.
#pragma once
#include <cstdint>

namespace qm {

// Paints the sketch of the bar in progress (CLAYREIN) into a WIDTH x HEIGHT picture: the net line at
// x = 0, the section of the slab on both sides of it, the bar and the end shape L, A (lengths in mm,
// angles in degrees relative to the bar) with their lengths; support and free bars show the other
// end's shape L2, A2 drawn back from the bar. MODE 1 the start end, 2 the far end; S -1 for the
// start end, 1 for the far end; OFFSET moves the whole sketch by -30 x OFFSET vertically. No section
// is drawn for free bars, which have no net line of their own.
void DRAWREINENDSIZE(const int32_t& width, const int32_t& height, const int32_t* l, const float* a, const int32_t* l2,
                     const float* a2, const int32_t& mode, const int32_t& s, const int32_t& offset);

}  // namespace qm
