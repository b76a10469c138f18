// The end-size dialog of a laid bar: the three segment lengths and the bend angle of the end the
// engineer picked, the other end for reference, and the end-size sketch of the whole bar, which the
// bar layout draws and the caller hands in.
#pragma once
#include <cstdint>

namespace qm {

// The end-size sketch into the picture: its width and height in pixels, the shown end's three
// lengths (mm) and angles (degrees), the other end's, the end shown (1 start, 2 far), the mirror sign
// (-1 for the start end, 1 for the far end) and the scroll offset (-50 to 50).
using EndSizeSketchDrawing = void (*)(const int32_t& width, const int32_t& height, const int32_t* lengths,
                                      const float* angles, const int32_t* other_lengths, const float* other_angles,
                                      const int32_t& end, const int32_t& sign, const int32_t& offset);

// The dialog "请编辑：钢筋端部尺寸". L1, A1: the picked end's three lengths and three angles (hundredths of
// a degree; only the second is read); L2, A2 the other end's, shown in the sketch only; END 1 or 2,
// the end picked. OK := 0; on OK L1 takes the three lengths entered, A1(2) the bend angle entered in
// hundredths (the launchers' rounding), A1(1) and A1(3) := 0, and OK := 1. L2 and A2 never change.
void DLG_REIN_ENDSIZE(int32_t* l1, int32_t* a1, const int32_t* l2, const int32_t* a2, const int32_t& end, int32_t& ok,
                      EndSizeSketchDrawing sketch);

}  // namespace qm
