// Steel statistics: the reinforcement of the working drawing summed by steel grade and diameter (joints,
// length, weight) from the schedule rows, and the report "Quillmar.Txt" of them, layer by layer,
// opened in the viewer.
#pragma once
#include <cstdint>

namespace qm {

// Rebuilds CSTEELSTAT from the schedule rows now in CREINTABLE: LAYER 0 all rows, 1 top, 2 bottom,
// 3 middle only the rows of that layer. A row of equal bars counts its bars that are not deducted
// as one; a row whose bars change length counts each bar that is not deducted at its own length;
// every sum is taken once more for each layout merged into the row. A row whose grade lies outside
// 1..4 or whose diameter outside 1..50 mm has no slot: it is left out and the prompt line says so.
void STAT_REIN_VALUE(const int32_t& layer);

// Writes "Quillmar.Txt" from "Quillmar.TAB" for the layer scope SCOPE (0 all layers, 1 top, 2 bottom,
// 3 middle): a section per layer of the scope (top, middle, bottom), the total, and the lap joints of
// all layers; then starts the viewer on it. Without schedule rows only a warning; a report that
// cannot be written whole is said in a message, the old one stays and no viewer starts.
void WRITEQUILLMARSTEELTXTFILE(const int32_t& scope);

}  // namespace qm
