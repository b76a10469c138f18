// The end of work on a slab, the help command, the host's line types, and the three parameter
// commands that open a dialog and push its values into the data blocks.
#pragma once
#include <cstdint>

namespace qm {

void QUILLMAR_EXIT(int32_t& choice);
void SHOW_HELP();
void TYPE_LINE(float& f1, float& f2, float& f3);
void SOLVE_DRAWREIN_PARA();
void GET_SECTFIGURE_PARA();
void SET_CHOOSEREINLIB();
void RANGEREINVALUEMINTOMAX();
void SINGLEREALDATARANGE(int32_t& n, float* values, int32_t* order);

// The bar area in mm² of a library diameter; 0 for a diameter the table does not have.
float BAR_AREA_OF_DIAMETER(int32_t diameter);

}  // namespace qm
