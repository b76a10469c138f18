// Free bars: bars, or rows of parallel bars, that the engineer places anywhere on the slab by two
// points instead of hanging them between net lines. Each is one row of the bar store with no group:
// the command that lays them one after the other, the sketch its dialog paints, and the drag of the
// working bar to a new place.
#pragma once
#include <cstdint>

namespace qm {

// "QM_REIN_FREE" on the current bar layer: two points, the free-bar dialog, one row of CODE (20 +
// layer) and PLACE (2, by points) per OK, until the points are escaped, the dialog cancelled or the
// store is full. The display filters and the straight lengths of the layout state's end sizes come
// back as they were, however it ends.
void SET_QUILLMAR_ADDREIN(const int32_t& code, const int32_t& place);

// Free bar N (a row placed by its points: placement 2, or 3 for a column-bottom bar) edited in the
// free-bar dialog on the layout state the modify command loaded from it: OK lays it again from its
// first bar's start point with the dialog's values, bar code CODE and placement PLACE, its net node
// and lines kept; Cancel leaves it as it was. The row's layer is drawn again either way.
void MODI_FREEREIN(const int32_t& n, const int32_t& code, const int32_t& place);

// The sketch of a free bar in a W x H picture: the straight part (drawn at most 3000 long, labelled
// with its whole length L(1)), the left bend L(2) at LA(2) degrees and its tail L(3), the right bend
// R(2) at RA(2) degrees and its tail R(3), each with its length. Only those elements are read.
void DRAWREINFIGURE(const int32_t& w, const int32_t& h, const int32_t* l, const float* la, const int32_t* r,
                    const float* ra);

// Drags the working bar record to where the user clicks, as a ghost, and draws it there for good;
// Esc leaves it at the last place the cursor took it to, drawn nowhere. The dialog's values it is
// handed are not read.
void GET_NEWADDREINSITE(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count, float& mark, char* note,
                        int32_t note_size, int32_t& left1, float& left_angle, int32_t& left2, int32_t& right1,
                        float& right_angle, int32_t& right2, int32_t& straight);

}  // namespace qm
