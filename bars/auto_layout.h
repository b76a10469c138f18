// The automatic layout "QM_AUTOREIN": the bars of the top and bottom layers laid from the computed
// reinforcement, each region as through-bar groups over its outline, each support as a support-bar
// group along its line, each column bottom as rows of single bars, each band as column-strip and
// middle-strip groups, through the same group, division and drawing routines as the layout commands.
#pragma once
#include <cstdint>

namespace qm {

// The command: reads "RAFTREIN.CAL", asks for its two options, frees the bars laid earlier between
// net lines on the top and bottom layers, lays the computed items and draws both layers afresh.
void AUTODRAWCALCREIN();

// Through-bar groups from the region records; with EDGES 1 the region outlines first become net
// lines. False when a store filled: the layout stops there (the full-store prompt was shown).
bool DRAW_CALC_SPANREIN(const int32_t& edges);

// Support-bar groups from the support records. False when a store filled.
bool DRAW_CALC_SIDEREIN();

// Rows of single bars from the column-bottom records. False when a store filled.
bool DRAW_CALC_COLUBOTREIN();

// Through-bar groups of the computed bands, after their neighbours were found and equal strips merged
// (net/calc_band_steps.h): the column strip of each band on each face, then the middle strip between
// each band and its upper neighbour. False when a store filled.
bool DRAW_CALC_BANDREIN();

// A region's bar angle (hundredths of a degree) brought into one half-turn as the layout lays it.
int32_t layout_region_angle(int32_t hundredths);

}  // namespace qm
