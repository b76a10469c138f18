// Method 1 of the import: the elastic-foundation-beam analysis's results, read name by name from the
// keyed result file "EF_DATA.EF" and from its companion "dqwj.ef", turned into computed nodes,
// supports with their reduced moments, column bottoms, regions and the slab units of the crack check.
#pragma once
#include <cstdint>
#include <string>

namespace qm {

// The limits of the analysis's results that the stores and tables can take.
inline constexpr int32_t kMaxBeamNodes = 1000;      // one column-bottom record per analysis node
inline constexpr int32_t kMaxBeamElements = 2000;   // one support record per beam element
inline constexpr int32_t kMaxBeamRegions = 20;
inline constexpr int32_t kMaxBeamSectionRows = 201;
inline constexpr int32_t kMaxBeamBarRows = 200;     // support-bar table "JGJ"
inline constexpr int32_t kBeamUnitElementRoom = 20000;  // element list "IRO" of the units

// The reduction factor of a support moment from its section's widths B2, B4 and B5 (millimetres):
// with r = B4 / ((B4 + B5) / 2 + B2), 0.5 from r = 1.0 on, 1 - 0.78125 (r - 0.2)^2 between 0.2 and
// 1.0, else 1.0; a denominator of 0 or below gives 1.0.
double support_moment_factor(double b2, double b4, double b5);

// The stored support moment (hundredths): the nearest integer of MOMENT x 100, times FACTOR, cut
// toward zero; held at the edges of 32 bits.
int32_t stored_support_moment(float moment, double factor);

// A unit's direction in degrees from its code c: h = c div 10000, l = c - 10000 h; for h = 0 the
// direction angle of element l (ELEMENT_ANGLE, tenths), otherwise l (lowered by 1800 above 900) in
// tenths; reduced modulo 180 keeping the sign.
float unit_direction(int32_t code, int32_t element_angle);

// The import of method 1. Answers true when it finished (also after message 3, or when the store did
// not open: then nothing was converted and "RAFTREIN.CAL" is not written); false, with a message,
// when the results are damaged or do not fit the stores: the net is then as it was, and the import
// command puts the computed blocks back.
bool CONVERTCALCRESULTDATA_GWP();
// The same import with every lookup of the net and of the computed nodes a plain scan of its store:
// the reference the import, which looks them up in cells and by node, is held to byte for byte.
bool import_beam_results_by_plain_scan();

// LIST holds N net-line numbers. Duplicates go, then (pass after pass) lines with a loose end; from
// the lowest, leftmost node the outline is walked, first towards the neighbour of the smaller
// direction angle, then along the lines in list order, until it holds as many nodes as lines are
// left or a full scan adds none. On return LIST holds the N nodes of the walk (N = 0 when every
// line dropped).
void GET_ROOMSIDENODENO(int32_t* list, int32_t& n);
// The same walk with every step a scan of the whole list (the drop of a loose line, the search of
// the walk, the pass over the lines): the reference GET_ROOMSIDENODENO, which goes by the lines at
// each node, is held to.
void room_side_nodes_by_plain_scan(int32_t* list, int32_t& n);

// Appends V to LIST (N entries) and makes it CURRENT unless it is there already.
void CHECK_EXIST(int32_t* list, int32_t& n, int32_t& current, const int32_t& v);

// AREA := the area of the outline of net nodes LIST(1..N) with LIST(N + 1) = LIST(1), in mm².
void CALC_SINGLEREGIONAREA(const int32_t* list, const int32_t& n, float& area);

}  // namespace qm
