// The two label commands of the working drawing: the size labels of support bars
// ("QM_TOTALREIN_SIDESIZE") and the content labels of rows and groups ("QM_TOTALREIN_CHANGECONT"),
// with the drag of a content label along its row or group.
#pragma once
#include <cstdint>

namespace qm {

// Command "QM_TOTALREIN_SIDESIZE": switches the size labels of the picked support rows (and groups)
// on or off, a single pick dragged to its side and distance; then the working drawing and its
// schedule are drawn again.
void ADD_DEL_REINSIZE();

// Command "QM_TOTALREIN_CHANGECONT": sets the content-label style of the picked rows and groups and,
// for a cursor pick, the label's place along the line (a single pick dragged); then the working
// drawing and its schedule are drawn again.
void ADD_DEL_REINCONTENT();

// The content label of group (MODE 1) or row N placed from the point (X, Y): its side of the drawing
// line and its position along it; then drawn.
void TEMP_LABLE_CONTENT(const int32_t& mode, const int32_t& n, const float& x, const float& y);

// Drags the content label of group (MODE 1) or row N from (X, Y); X, Y come back as the last point
// (on Esc the last point tracked). Nothing happens to a label of style 0.
void ADJUST_NOTESITE(const int32_t& mode, const int32_t& n, float& x, float& y);

}  // namespace qm
