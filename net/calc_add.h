// Adding computed regions and bands by hand, as far as no picking is needed: the region over the
// whole raft outline, the defaults and the dialog round of a new region or band; and the checks on
// pairs of computed records: items entered twice, and whether two supports can be joined.
#pragma once
#include <cstdint>

namespace qm {

// The grade new regions and bands take: the header's steel grade, or 2 when it is no grade (1 to 4).
int32_t new_record_grade();

// The raft outline's corners, as computed nodes, in the pick list in walk order (the first not
// repeated). The outline lines are the live net lines of origin 1 with slab on exactly one side. An
// outline that does not close, no outline, fewer than 3 corners or more than 200, or a computed-node
// list that cannot take them leave the pick list empty, with the reason on the prompt line.
void AUTOFIND_SLABSIDENO();

// Command "QM_ADDREGIONREINALL": one region over the raft outline, through the region dialog.
void ADD_CALC_REGIONREINALL();

// Region I (a slot just handed out) with the COUNT corners of CORNERS and the defaults of a new
// region: 20@200 on each face the region content shows, one layer each, the new-record grade, angle 0.
void set_new_region(int32_t i, int32_t count, const int16_t* corners);
// The dialog round of a new region I, the only pick: highlighted, the region dialog with FTOP and
// FBOTTOM as the caller keeps them and the angle, the confirmed values written back. Cancel deletes
// the region.
void edit_new_region(int32_t i, int32_t& ftop, int32_t& fbottom);
// Band I (a slot just handed out) between computed nodes N1 and N2 with the defaults of a new band.
void set_new_band(int32_t i, int32_t n1, int32_t n2);
// The dialog round of a new band I: highlighted, the band dialog with FCOLUMN and FMIDDLE as the
// caller keeps them, the values written back with the overhangs in the first three entries. Cancel
// deletes the band.
void edit_new_band(int32_t i, int32_t& fcolumn, int32_t& fmiddle);

// Command "QM_CALCREINREPEAT": regions (equal angle, label lines within 1.0) and bands (the same
// nodes in order) entered twice are marked, each but the last of equals; message 16 when any are.
void CHECK_CALCREIN_REPEAT();

// For supports A (the first pick) and B (the second): SIDE 0 when they cannot be joined (not
// parallel within 5 degrees, or overlapping by less than 100 mm along A), else +1 when B lies on the
// side of A towards which the page draws A's right length, -1 on the other; DIST the distance of B's
// first node from A's support line.
void CHECK_TWOSIDEREIN_PARALLEL(int32_t& side, float& dist);

}  // namespace qm
