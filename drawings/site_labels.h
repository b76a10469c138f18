// Site labels: the chain of dimensions that fixes where a bar layout lies, drawn across the layout
// through its label anchor, from the net line the layout is counted from, over the layout, to the far
// end of its bounding net line. Both work on the working bar record after FORM_SINGLE_REINDATA and
// draw with the pen that is current.
#pragma once
#include <cstdint>

namespace qm {

// A straight bounding line LINE (the layout's first bounding line): PHI the direction of the
// representative bar in degrees, H and W the text height and width. The chain runs from the base line
// through the node used to the representative bar, on to the far bar and to the far end of LINE; its
// texts read from the left (a chain that would read backwards is drawn from its other end). The first
// dimension is labelled with the distance used, the others with their lengths; the remainder is left
// off when it exceeds a spacing plus the distance used; a single bar gets the first dimension alone.
void LINENETLINESITELABEL(const int32_t& line, const float& phi, const float& h, const float& w);

// An arc bounding line LINE of a support or free bar layout: the chain as arcs about the line's centre
// at the radius of the label anchor, labelled with the distance used, the layout's width (n - 1)
// spacings and the rest of the arc's length.
void ARCNETLINESITELABEL(const int32_t& line, const float& phi, const float& h, const float& w);

}  // namespace qm
