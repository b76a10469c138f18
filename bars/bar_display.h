// How the bars of a bar page are shown (one representative bar or all bars of each row and group),
// and the check that finds laid bars lying on top of each other.
#pragma once
#include <cstdint>

namespace qm {

// "QM_REIN_SHOW" after its dialog, by the display choice of CLAYREIN: 0 and 1 give every bar and
// group slot (of every layer, free slots too) display mode choice + 1; 2 switches the bars and groups
// picked (2 becomes 1, anything else 2) pick after pick until a pick takes nothing. The two host
// layers of bar layer LAYER (its last digit) are drawn afresh after each change.
void RESHOW_REIN(const int32_t& layer);

// Lists in LIST_A the earlier bar of every pair of coincident rows (LIST_B 0 beside it), at most 2000,
// of the layer FILTER (0 every layer, else the last digit of the bar code), and highlights them with
// the view MODE (1 bar pages, 2 working drawing); the pick count of CLAYREIN holds the entries. Rows
// placed by points coincide by direction (folded below 180 degrees, 0.1 degree) and mid point of their
// first bar (0.1); rows between net lines by both lines, reference node, offset and angle; always of
// the same bar code, cover and placement. Nothing found only clears the prompt line.
void CHECK_REINSITE_SUPERPOSITION(const int32_t& filter, int16_t* list_a, int16_t* list_b, const int32_t& mode);

}  // namespace qm
