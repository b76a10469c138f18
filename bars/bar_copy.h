// Copying a laid bar or bar group into a new layout: the values of the item picked become the layout
// state, from which the layout command of its kind then starts on the current layer.
#pragma once
#include <cstdint>

namespace qm {

// Kinds of the item a copy picked.
inline constexpr int32_t kCopiedNothing = 0;
inline constexpr int32_t kCopiedThrough = 1;
inline constexpr int32_t kCopiedSupport = 2;
inline constexpr int32_t kCopiedFree = 3;

// Picks one bar or group of any layer (the display filters apply) and loads its grade, diameter,
// spacing, count, offset, mark, end sizes and angle into CLAYREIN, with the support values and the
// current group 0. CODE := its bar code, KIND := its kind above (kCopiedNothing when nothing was
// picked, and then CODE is left as it was).
void COPY_QUILLMAR_REIN(int32_t& code, int32_t& kind);

}  // namespace qm
