// Editing computed items without picking them: the live previews the edit dialogs call, the moves of
// a region's corners on the plan, and the write-back of a confirmed dialog into a record, which the
// edit and the add commands share.
#pragma once
#include <cstdint>

namespace qm {

// The previews: every pick of the pick list drawn in the highlight colour on the highlight layer with
// the flagged groups of values replaced by the dialog's (a band's overhangs into its first three
// entries), through the store's working record; the store is not changed. The region preview numbers
// the corners of a single pick.
void SHOW_MODIFY_CALCREGIONREIN(int32_t& ftop, int32_t& fbottom, int32_t& fangle, int32_t& top_d, int32_t& top_s,
                                int32_t& bottom_d, int32_t& bottom_s, float& angle);
void SHOW_MODIFY_CALCSIDEREIN(int32_t& fbars, int32_t& diameter, int32_t& spacing, int32_t& flengths, int32_t& left,
                              int32_t& right);
void SHOW_MODIFY_CALCCOLUBOTREIN(int32_t& fbars, int32_t& fsizes, int32_t& d1, int32_t& s1, int32_t& left1,
                                 int32_t& right1, int32_t& upper1, int32_t& lower1, float& angle1, int32_t& d2,
                                 int32_t& s2, int32_t& left2, int32_t& right2, int32_t& upper2, int32_t& lower2,
                                 float& angle2);
void SHOW_MODIFY_CALCBANDREIN(int32_t& fcolumn, int32_t& column_top_d, int32_t& column_top_s,
                              int32_t& column_bottom_d, int32_t& column_bottom_s, int32_t& fmiddle,
                              int32_t& middle_top_d, int32_t& middle_top_s, int32_t& middle_bottom_d,
                              int32_t& middle_bottom_s, int32_t& fwidths, int32_t& upper, int32_t& lower,
                              int32_t& foverhangs, int32_t& start, int32_t& end);

// The corner moves of the first picked region, run between two openings of the region dialog: a
// corner (or a new one on an edge) dragged to a point, snapped to the first flagged net node there;
// written back as computed nodes, repeated ones dropped; again while a corner moved.
void MODI_REGIONREIN_NODE();
// One move on the corner lists X, Y (room for 200): MOVED 1 when a corner took a new point. A click
// on an edge inserts a corner there (not when the lists are full); Esc or the end while dragging
// takes an inserted corner out again and puts an existing one back, MOVED 0.
void MOVE_REGIONCORNERCOOR(int32_t& n, float* x, float* y, int32_t& moved);

// The confirmed values of the region dialog written into region I: the top values (not under region
// content 2), the bottom values (not under 1), the angle (degrees x 100, rounded); a region left
// without bars on both faces is deleted (corner count 0).
void write_region_values(int32_t i, int32_t ftop, int32_t fbottom, int32_t fangle, int32_t top_layers, int32_t top_d,
                         int32_t top_s, int32_t bottom_layers, int32_t bottom_d, int32_t bottom_s, float angle);
// The confirmed values of the band dialog written into band I, the overhangs into the first
// OVERHANG_ENTRIES start and end entries (5 for an edit, 3 for a new band); a band left without
// column-strip bars is deleted (first node 0).
void write_band_values(int32_t i, int32_t fcolumn, int32_t column_top_d, int32_t column_top_s, int32_t column_bottom_d,
                       int32_t column_bottom_s, int32_t fmiddle, int32_t middle_top_d, int32_t middle_top_s,
                       int32_t middle_bottom_d, int32_t middle_bottom_s, int32_t fwidths, int32_t upper, int32_t lower,
                       int32_t foverhangs, int32_t start, int32_t end, int32_t overhang_entries);

}  // namespace qm
