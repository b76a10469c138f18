// The commands of the working drawing (menu page 6): one handler with a code per command, the
// content dialog that chooses which bars the drawing shows, and the site labels set on picked bars.
#pragma once
#include <cstdint>

namespace qm {

// Runs working-drawing command CODE: 2 the content dialog and a redraw, 24 a redraw, 7 the site
// labels, 14 nothing, and the commands of the other routines by their codes; 1, 4, 5, 13 and any code
// not listed do nothing. The code is kept as the last working-drawing code in every case.
void WORKING_CONTENT(const int32_t& code);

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
