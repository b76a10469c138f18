// Band bars: a slab band between two parallel axes laid as one bar group, as two column strips (one
// along each side of the band) with a middle strip between them, or as one run of bars across the
// band. The command runs in the through-bar command's frame with the band sheet; the modify command
// lays a band group again through the two band routines.
#pragma once
#include <cstdint>

namespace qm {

// "QM_REIN_BAND": band bars of bar code CODE (1 top, 2 bottom, 3 middle) with placement PLACE.
void SET_QUILLMAR_SLABBANDREIN(const int32_t& code, const int32_t& place);

// The band of the layout state with a middle strip: DIST the signed distance of the first bar,
// SPACING and SPACING2 the signed spacings of the column strips and of the middle strip, TAIL the
// distance of the last bar from the band's far side. Every bar ends in the current group; DIST,
// SPACING, SPACING2 and the layout state's count and diameter are as on entry when it returns.
void SOLVE_YESSPANSLABBAND_REIN(const int32_t& code, const int32_t& place, const int32_t& userend, int32_t& dist,
                                int32_t& spacing, const int32_t& tail, int32_t& spacing2);

// The band without a middle strip: one run across it.
void SOLVE_NOSPANSLABBAND_REIN(const int32_t& code, const int32_t& place, const int32_t& userend, int32_t& dist,
                               const int32_t& tail);

// One strip: the layout state's distance := DIST, then the through-bar layout; marked when marks
// are given by the user.
void SOLVE_SLABBAND_REIN(const int32_t& code, const int32_t& place, const int32_t& userend, const int32_t& dist);

// FAR := the end node of the start-side lines farthest from NODE (NODE itself left out; the first
// in list order, node i before node j, on equal distances), 0 when there is none.
void GET_START_NODEE(const int32_t& node, int32_t& far);

}  // namespace qm
