// The section store: the slot a new section takes, and a section's drawing taken off the figure.
// Every entity of section i lies on the section layer with the tag 10 x i.
#pragma once
#include <cstdint>

namespace qm {

inline constexpr int32_t kSectionLayer = 1000;
inline int32_t section_tag(int32_t slot) { return 10 * slot; }

// NO := the slot of the new section (the highest free one, else the next after the count) holding
// the cut x(1..2), y(1..2), the placement, the fill colour and the next number. With all slots in use
// nothing is stored, NO := 0 and the prompt line says so.
void GET_DRAWSECT_SAVENO(int32_t& no, const float* x, const float* y);

// Deletes from the current figure every entity drawn with this layer and tag.
void DELE_SINGLESECTIONFIGURE(const int32_t& layer, const int32_t& tag);

}  // namespace qm
