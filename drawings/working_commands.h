// The commands of the working drawing (menu page 6): one handler with a code per command, the
// content dialog that chooses which bars the drawing shows, and the site labels set on picked bars.
#pragma once
#include <cstdint>

namespace qm {

// Runs working-drawing command CODE: 2 the content dialog and a redraw, 24 a redraw, 7 the site
// labels, 14 nothing, and the commands of the other routines by their codes; 1, 4, 5, 13 and any code
// not listed do nothing. The code is kept as the last working-drawing code in every case.
// Codes 18 and 19 are checks: stepping into one keeps the user-numbers switch and forces it to 1 until
// a code below 18 steps out of it again, which also takes the check's highlights, inquiry schedule and
// viewer away and draws the drawing's own schedule again at its place.
void WORKING_CONTENT(const int32_t& code);

// The largest mark among the bars shown in the drawing's scopes, as the last check found it on
// stepping in: the highest number the same-number check offers.
float check_largest_mark();

// Leaving the page while a check is on: the user-numbers switch as the engineer had it, and no check
// on any more (the page's own leaving takes the highlights and the viewer away).
void give_back_check_switch();

// MODE 0: the content dialog on the layer and direction scopes of the drawing; OK comes back 1 when
// it was confirmed (the scopes then copied into CWORKDRAW), else 0, and Cancel ends here. Then (at
// once for any other MODE) the twelve bar layers and the section layer are cleared.
void SHOW_CONTENT(const int32_t& mode, int32_t& ok);

// "QM_TOTALREIN_SETLABSITE": site labels switched on for picked bars until the pick is ended. A bar
// picked alone is dragged to place its label anchor on its drawn line (Esc keeps the old place);
// several picked bars are labelled where their anchors are. Bar groups and bars placed by points are
// refused with a prompt.
void LABEL_QUILLMAR_WORKINGREINSITE();

}  // namespace qm
