// What the crack check counts at each place it checks: the top bars over a computed slab element,
// weighted by the share of the element they cover, and the bottom bars at a foundation-beam support,
// weighted by the share of the support they cover and their angle to it; with the plane routines
// these need (a bar's covered region, the overlap of two polygons, a net line inside a polygon).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "blocks/bar_stores.h"

namespace qm {

// Every entry a place can gather: at most two per laid bar (its region and its widened region).
inline constexpr int32_t kMaxCountedBars = 2 * kMaxBars;
// An element polygon keeps its corners and a closing copy of the first in this many places.
inline constexpr int32_t kMaxElementCorners = 99;

// The quadrilateral a laid bar covers: P1 the first bar's start, P2 its end, P3 the last bar's end,
// P4 its start (P1-P2 and P4-P3 the long edges). Through bars (code 10 or less) are stretched or cut
// to their bounding net lines (P1, P4 on the first, P2, P3 on the second); a corner whose line does
// not meet the net line keeps its place. Other codes keep the points as they lie.
void GET_REALREGIONCOOR(const int32_t& bar, float& x1, float& y1, float& x2, float& y2, float& x3, float& y3,
                        float& x4, float& y4);

// Appends (XP, YP) to the M points of X, Y unless a listed point lies within 0.1 in x and in y:
// FOUND := 1 and nothing added, else FOUND := 0 and M grows by 1. The caller's lists have the room.
void ADD_TMP_NODECOOR(int32_t& m, float* x, float* y, const float& xp, const float& yp, int32_t& found);

// AREA := the overlap of polygon A (NA corners, the first repeated after the last by the caller) with
// polygon B (NB corners, closed here on a copy). B's edges are walked, collecting its corners inside A
// and its crossings with A's edges; each corner of A inside B goes where the overlap's outline passes
// it, between the crossing where B's outline leaves A and the one where it comes back. Points within
// 0.1 of a listed one, crossings within 2.0 of the inside corner that follows them and corners of A
// within 2.0 of their neighbours in the outline are dropped, so slivers of that size do not count.
void GET_OVERLAP_REGION(const float* ax, const float* ay, const int32_t& na, const float* bx, const float* by,
                        const int32_t& nb, float& area);

// For net line L (its nodes i and j) and a polygon of NP corners, closed by the caller: ANGLE := the
// direction from i to j (degrees), LENGTH := the distance i-j, INSIDE := the length of i-j inside the
// polygon, OK := 1; OK := 0 for a free line, a line of origin 0 or below, or a line that runs inside
// over less than 0.01.
void GET_BEAMSIDEREINAG(const int32_t& np, const float* x, const float* y, const int32_t& netline, float& angle,
                        float& length, float& inside, int32_t& ok);

// The top bars over computed element ELEMENT (of CCALCUNIT): per bar whose region overlaps the
// element by more than 0.5 mm^2 an entry, and a second for its region widened by a spacing on each
// side: D the diameter, N := 0.5 x overlap / element area x 1000 / |spacing| bars per metre, NU 0.7
// for grade 1 else 1.0, ANGLE the bar angle (degrees), COVER the bar's cover. The lists take as many
// entries as the shortest of them holds (kMaxCountedBars takes every entry); a full list stops the
// count with a message. An element of more than 99 corners is skipped with a message; an element
// of area 0 and a bar of spacing 0 count nothing.
void GET_SLABINREIN(const int32_t& element, int32_t& count, std::span<int32_t> d, std::span<float> n,
                    std::span<float> nu, std::span<float> angle, std::span<float> cover);

// The top bars each computed element may count, looked up once for a check that counts every
// element while the bars and the elements stay as they are. Each bar's region and widened region
// are boxed once, and the bar is listed, in store order, for every element whose box its box reaches
// within the walk's tolerances (found through a grid of cells over the elements' boxes); a bar or an
// element without a finite box is listed for every element or takes every bar. So every bar the
// walk over the whole store would measure over an element is listed for it, in the walk's order.
// Build it after the bars and the elements last changed.
class ElementBarIndex {
 public:
  ElementBarIndex();
  // The bars listed for ELEMENT, in store order; none for an element outside CCALCUNIT.
  std::span<const int32_t> of(int32_t element) const;

 private:
  std::vector<std::vector<int32_t>> bars_;  // element k at k - 1
};

// The same count with the bars of INDEX in place of the walk over the whole store: the same entries
// in the same order, and the same message when a list fills.
void GET_SLABINREIN(const int32_t& element, int32_t& count, std::span<int32_t> d, std::span<float> n,
                    std::span<float> nu, std::span<float> angle, std::span<float> cover,
                    const ElementBarIndex& index);

// The bottom bars at support net line NETLINE: support bars laid on it (share of its length, not
// limited) or on a parallel line across which their first bar reaches (share at most 1.0), n := share
// x 1000 / |spacing|; other bottom bars crossing it at more than 1 degree, n := 1000 / |spacing| x
// 0.5 x inside share x cos^2 of their angle to its normal, for the region and the widened region.
// COVER := the smallest cover of the counted bars, 100000.0 when there is none. The lists as above;
// a line of length 0 counts nothing.
void GET_BEAMSIDEREIN(const int32_t& netline, int32_t& count, std::span<int32_t> d, std::span<float> n,
                      std::span<float> nu, float& cover);

// The bottom bars each support may count, for a check that counts every support while the bars stay
// as they are: each bottom bar's region and widened region are boxed once (through bars stretched
// to their bounding lines), and a support takes, in store order, the support bars laid on it and
// every bar whose box reaches the line's box within the walk's tolerances (a bar or a line without
// a finite box takes them all). So every bar the walk over the whole store would count at a support
// is listed for it, in the walk's order. Build it after the bars last changed.
class SupportBarIndex {
 public:
  SupportBarIndex();
  // The bars listed for support line NETLINE, in store order; none for a line outside the store.
  std::vector<int32_t> of(int32_t netline) const;

 private:
  struct Bar {
    int32_t slot = 0;
    int32_t first_line = 0;
    bool support = false;  // a bottom support bar, counted on its first bounding line whatever its box
    bool boxed = false;
    float box[4] = {};
  };
  std::vector<Bar> bars_;
};

// The same count with the bars of INDEX in place of the walk over the whole store: the same entries
// in the same order, and the same message when a list fills.
void GET_BEAMSIDEREIN(const int32_t& netline, int32_t& count, std::span<int32_t> d, std::span<float> n,
                      std::span<float> nu, float& cover, const SupportBarIndex& index);

}  // namespace qm
