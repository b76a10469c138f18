// The list of the bars of a laid row that the foundation beams under it take over: the engineer
// gives back a bar the layout left out, or leaves out one it missed.
#pragma once
#include <cstdint>

namespace qm {

// The dialog holds at most this many positions.
inline constexpr int32_t kBeamSiteListRoom = 19;

// COUNT and LIST: the left-out positions (1 the first bar of the row), ascending; only the first
// COUNT of them, and no more than 19, are taken in. LARGEST: the largest position allowed (the
// row's bar count). OK := 0; on OK, COUNT and LIST(1..COUNT) receive the edited list (at most 19)
// and OK := 1; otherwise COUNT and LIST stay as they were.
void DLG_BEAMSITE_DEDUCT(int32_t& count, int32_t* list, const int32_t& largest, int32_t& ok);

}  // namespace qm
