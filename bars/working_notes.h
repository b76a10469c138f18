// The routines of the bar layout that the working drawing calls for a bar's drawing there: erasing
// what the figure holds of one bar (or of the group it stands for) before it is drawn again.
#pragma once
#include <cstdint>
#include <unordered_map>

namespace qm {

// Every entity drawn for laid bar SLOT on the working drawing (or for the group whose representative
// it is) carries this tag, by which the working drawing finds, erases and moves it.
inline constexpr int32_t kBarTagBase = 100000;
inline int32_t bar_entity_tag(int32_t slot) { return kBarTagBase + 10 * slot; }

// Deletes from the current figure every entity carrying TAG on layer LAYER or above (a bar's
// 100000 + 10 x slot: its bar, labels and site chain), walking the figure from the entity after E
// (0: from the first); E is 0 on return. Nothing is deleted when LAYER2 is negative; the figure is
// purged all the same. Callers pass LAYER2 = LAYER.
void DEL_OLDSITE_REINFIGURE(int32_t& e, const int32_t& layer, const int32_t& layer2, const int32_t& tag);

// The same for many drawings in one walk over the figure: every entity whose tag is a key of
// FROM_LAYER and whose layer is that key's value or above; then the figure is purged.
void delete_tagged_drawings(const std::unordered_map<int32_t, int32_t>& from_layer);

}  // namespace qm
