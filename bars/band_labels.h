// Band dimension labels on the working drawing: a chain of dimensions across a slab band, from the
// parallel net lines the engineer picks and the through-bar rows of the shown layer between them,
// placed by dragging. A label keeps only its lines and place (CBANDLABEL): every drawing measures the
// band again from the current net and bars. It lives with the bars because it picks net lines and
// measures rows.
#pragma once
#include <cstdint>

namespace qm {

// Host layer of the labels; every entity of label S carries the tag 200000 + 10 S.
inline constexpr int32_t kBandLabelLayer = 2000;
inline constexpr int32_t kBandLabelTagBase = 200000;
inline int32_t band_label_tag(int32_t s) { return kBandLabelTagBase + 10 * s; }

// "QM_TOTALREIN_SETLABBAND": draws the stored labels first unless they are drawn already, then picks
// the lines of a band and places its chain, label after label, until a pick takes nothing. A label
// is stored only when it was placed with a click; with all 50 records in use the command says so and
// ends.
void LABEL_SLABBAND_REIN();

// "QM_TOTALREIN_DELLABBAND": a picked entity of a stored label removes that label and the others are
// drawn again; any other pick does nothing; the end status ends.
void DEL_LABEL_SLABBAND_REIN();

// Draws label S when it is in use and belongs to the shown layer and direction (or all are shown),
// measured again from its lines that are still live.
void DRAW_SINGLESLABBAND_SIZE(const int32_t& s);

// Measures the lines of the start-side list of CLAYREIN (rewritten in their order across the band)
// and draws the chain of label S: MODE 0 the user places it and X, Y return its start, MODE 1 it is
// drawn at X, Y. FLAG 0 drawn, 1 nothing to measure, other values the status of the placing input
// that did not place it (nothing drawn).
void LABEL_SLABBAND_SIZE(float& x, float& y, const int32_t& mode, const int32_t& s, int32_t& flag);

// S := the first record not in use, else a new record after the count; 0 when all 50 are in use.
void GET_SLABBAND_SPACE(int32_t& s);

// Keeps in the start-side list of CLAYREIN only the straight lines parallel to the first one, at most
// 100 (a note on the prompt line says when more were picked).
void DELETE_INVALID_SNAPAXIS();

// Lets the user drag the chain (N spans along ANGLE, SIZES: text width, text height and extension)
// across the line from the corner (CX, CY) through the last point (LX, LY): from (X, Y) (the first
// line's midpoint (MX, MY) to start with) to its place, which X, Y return. FLAG 0 placed with a click,
// any other value the status the drag ended with.
void GET_LABEL_LOCAL(const float& cx, const float& cy, const float& lx, const float& ly, float& x, float& y,
                     const float& mx, const float& my, const int32_t* spans, const int32_t& n, const float* sizes,
                     const float& angle, const float& scale, int32_t& flag);

// Removes the entries whose owner ID is 0 from the four parallel lists, keeping the order; N follows.
void DEL_ZEROSPACE(int32_t* id, float* x, float* y, float* d, int32_t& n);

}  // namespace qm
