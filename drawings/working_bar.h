// One laid bar on the working drawing: the three lines of its layout (first bar, the representative
// bar that is drawn, last bar) and its label anchor, then its schedule row, its mark and its drawing:
// the representative bar with its bent ends and end marks, the content label (the mark in a circle
// and the grade, diameter and spacing), a note, the site label and the size labels. The bar groups of
// drawings/working_groups.h draw their representative member with the same pieces.
#pragma once
#include <cstdint>
#include <vector>

#include "bars/working_notes.h"
#include "blocks/bar_stores.h"

namespace qm {

// The three lines of the working bar record and its label anchor: stored lines (layout form 2 and
// up) are measured and the representative placed between them once; a layout between two net lines
// has its first and last bar recomputed from the net at every call, its representative and label
// anchor only until they are placed, and its node and distance used, normalised spacing and display
// angle set for the site label. Callers copy the stored record in before and back after.
void FORM_SINGLE_REINDATA();

// Bar BAR (its slot) in the working record: forms its schedule row, merges it (MERGE_REINNO) and gives
// it its mark; SET is its label-data-set flag as read before the call (0: the label defaults are set
// from whether it is the first bar of its row). STATE 0 merges only; 1 keys the row by the bar's user
// number and 2 by its current mark, and both draw it. A bar whose length is negative while its length
// step is 0 is dropped (its in-use flag cleared); a bar all of whose bars are deducted gets no mark and
// no drawing. The mark and the label defaults go into the stored record too; the pen is left as found.
void DRAW_WORKING_SINGLEREINSITE(const int32_t& bar, const int32_t& set, const int32_t& state);

// Erases what the figure holds of laid bar SLOT's drawing (or of the group it stands for): the
// entities of its tag from the lower of its bar and label layers up, or on the hidden-bar layer when
// HIDDEN; then the screen is regenerated.
void erase_working_drawing(int32_t slot, bool hidden);

// The same for the laid bars SLOTS (each hidden when its shown byte is 0) in one walk over the figure,
// and one regeneration: what erasing each in turn leaves, at the cost of one erase.
void erase_working_drawings(const std::vector<int32_t>& slots);

// Bar SLOT drawn from its stored record as the drawing pass of the working drawing drew it (SET as for
// DRAW_WORKING_SINGLEREINSITE): under user numbers keyed by the number the engineer gave it, else by
// the mark the drawing gave it, in both cases joining the row of that mark. (Keyed by its user number
// under automatic marks, as a plain redraw of one bar would be, it would join the first row of its
// kind, which can be a group piece's row of another mark, and take that mark.)
void draw_working_bar_as_drawn(int32_t slot, int32_t set);

// The pieces that a group's drawing shares, all on the working bar record.

// Steps a to e of the drawing: the representative line with its end polylines and end marks, on the
// bar layer of the record's code and display direction (HIDDEN: on the hidden-bar layer), with the
// tag of SLOT.
void draw_working_bar_line(int32_t slot, bool hidden);

// What the content label shows: STYLE 0 nothing, 1 grade, diameter and spacing with the mark, 2 the
// count as well, 3 no mark, 4 the mark alone; SIDE 0 on the left of the reading direction, else on the
// right; MARK the number in the circle.
struct ContentLabel {
  int32_t style = 1;
  int32_t side = 0;
  float mark = 0.0f;
  bool with_note = false;  // a bar placed by points writes its note under the label
};

// The label pen (the label layer, HIDDEN: the hidden-bar layer, colour COLOUR, or the label layer's
// own when COLOUR is negative, the tag of SLOT) and the content label along the representative line.
void draw_working_content_label(int32_t slot, bool hidden, const ContentLabel& label, int32_t colour = -1);


}  // namespace qm
