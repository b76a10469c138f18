// The support-bar command: group after group, the support lines and a reference node on them are
// picked, the first bar of each line is shown on the plan with its laying arrow, the support-bar
// sheet edits the group, and on OK the group is saved and laid as one row per line. The routines
// the sheet calls back and its layout sketch are here too.
#pragma once
#include <cstdint>

#include "dialogs/bar_sheets.h"

namespace qm {

// "QM_REIN_SIDE": support bars of bar code CODE (11 top, 12 bottom, 13 middle) with placement PLACE.
void SET_QUILLMAR_SIDEREIN(const int32_t& code, const int32_t& place);

// The site of the group on the plan's highlight layer: the picked lines, the reference node and,
// for each line, its first bar from ARM1 on one side to ARM2 on the other (500 where not above 0)
// with the laying arrow at its foot OFFSET along the line (FLAG 1 drawn, 0 in colour 0). SUPPORT,
// OFFSET, SPACING and the arms go into the layout state, and its bar angle follows the last line.
void DRAW_SIDEREIN_SITE(const int32_t& support, const int32_t& offset, const int32_t& spacing, const int32_t& arm1,
                        const int32_t& arm2, const int32_t& flag);

// A new reference node among the picked lines (an escaped pick keeps the old one): the site of the
// layout state's values removed, the site of the values given drawn.
void REGET_SIDE_REFERENCE_POINT(const int32_t& support, const int32_t& offset, const int32_t& spacing,
                                const int32_t& arm1, const int32_t& arm2);

// The site drawn again for the sheet's values.
void REGET_SIDEREIN_DISTANCE(const int32_t& support, const int32_t& offset, const int32_t& spacing,
                             const int32_t& arm1, const int32_t& arm2);

// The layout sketch in the sheet's picture of WIDTH x HEIGHT: the picked lines, the reference node
// and each line's first bar with its arrow.
void DRAWSIDEREINSITEPICTURE(const int32_t& width, const int32_t& height, const int32_t& spacing,
                             const int32_t& offset);

// The callbacks of the support-bar sheet, pictures included.
const SideSheetCalls& side_sheet_calls();

}  // namespace qm
