// Two edits of laid rows on the working drawing: the engineer drags the drawn line of a row across its
// bars (about the arc centre for a support row on an arc) to where its bar and labels read best, and
// removes site labels that are not wanted.
#pragma once
#include <cstdint>

namespace qm {

// "QM_TOTALREIN_MOVE": picks one row or bar group at a time over the working drawing's layer scope
// and moves it (a group through its mover), until the pick is ended; the drawing modes come back.
void MOVE_QUILLMAR_WORKINGREINSITE();

// Drags the drawing line of row N: in the arc mode (a support or free row whose first bounding line
// is an arc of radius above 2.0) radially about the arc's centre between the first and last bar, cut
// at the bounding arcs and lengthened by the first end segments, the label point kept at its
// distance from the centre; otherwise parallel, placed between the first and last bar as the cursor
// lies between them. Beyond the bars the line snaps onto the first or the last bar. A click keeps the
// place, Esc puts the line and the label point back; the row is drawn for good either way. A row of
// one bar is refused on the prompt line.
void MOVE_QUILLMAR_SONREINSITE(const int32_t& n);

// "QM_TOTALREIN_DELLABSITE": the rows picked (one pick of many) lose their site label and are drawn
// again without it; groups, rows without a site label and rows placed by points are passed over.
void DEL_LABEL_QUILLMAR_WORKINGREINSITE();

}  // namespace qm
