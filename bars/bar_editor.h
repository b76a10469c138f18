// What the bar editor shares with the bar pages: the content of a bar page and the undoing of the
// highlights that the checks leave (the editor's codes are in drawings/bar_editor.h).
#pragma once
#include <cstdint>

namespace qm {

// Draws the content of a bar page: ASK 0 first asks which kinds and directions are shown (nothing
// happens on Cancel) and clears the six bar layers; any other ASK draws LAYER on the fresh figure of
// a page entry or of the closed 3-D view.
void SHOW_REIN_CONTENT(const int32_t& ask, const int32_t& layer);

// Takes away the highlights that the parameter check left: that many first entries of the picked
// list are redrawn unpicked.
void SOLVE_PREREIN_CONTENT();

// The check lists of CEDITSTACK: their first N entries redrawn unpicked (and so taken out of the
// lists), then the highlight layer cleared.
void unpick_check_list(int32_t n);

}  // namespace qm
