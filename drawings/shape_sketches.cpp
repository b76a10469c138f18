// Bar-shape sketches as data: each family's outline as corners in fractions of the cell, its members'
// hooks as a segment and a side, its size texts as a size (or the two projections of a sloped leg), a
// segment and a shift; the parts drawn at absolute offsets (small arcs, strokes, the fixed-size
// stirrup and spiral figures) by hand.
#include "drawings/shape_sketches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bars/bar_end_marks.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "drawings/bar_lengths.h"

namespace qm {

namespace {

// Size in characters of each text buffer in these sketches. size_text limits its count to it and
// the callers pass it on as the buffer's length, so buffer and limit must change together.
constexpr int32_t kTextRoom = 80;
// Passed for each hook mark as an absolute size in layout units, so hooks do not shrink or grow
// with the cell as the outline does.
constexpr float kHookSize = 1.0f;

// A point of the cell as fractions of its width and height from its centre.
struct Pt {
  // Fractions of -0.5 and 0.5 would lie on the cell's edges. The tables stay within -0.4 to 0.4,
  // which keeps a tenth of the cell free on each side.
  float a, b;
};
// The order of the two points matters: a hook sits at q, and a size text hands p and q on in this
// order as the direction of its line.
struct Seg {
  Pt p, q;
};

// The outline of a family: a chain of corners, or separate segments (point pairs).
struct Outline {
  // Rows with fewer than three shape numbers are padded with 0, which row_of skips.
  int32_t shapes[3];
  // When false, the points are taken two by two, so n must be even and a corner shared by two
  // strokes is written twice. Shape 20 has 4 points, giving two lines that both start at (-0.4,
  // -0.2).
  bool chained;
  // Must not exceed 12, the size of the array below and of the buffers in draw_outline.
  int32_t n;  // points
  Pt points[12];
};
// A shape number belongs in one row only, since the search stops at the first match. Moving a
// corner here also means moving the matching segments in kHooks and kTexts and, for 38, 51, 53 and
// 328, the offsets in draw_extras, because these repeat the coordinates.
constexpr Outline kOutlines[] = {
    {{3, 17}, true, 2, {{-0.4f, -0.3f}, {0.4f, -0.3f}}},
    {{7}, true, 2, {{-0.2f, -0.2f}, {0.2f, -0.2f}}},
    {{20}, false, 4, {{-0.4f, -0.2f}, {0.4f, -0.2f}, {-0.4f, -0.2f}, {-0.4f, 0.2f}}},
    {{21, 22, 23}, false, 4, {{-0.4f, -0.4f}, {0.4f, -0.4f}, {-0.4f, -0.4f}, {-0.4f, 0.2f}}},
    {{27, 36}, false, 6, {{-0.4f, -0.3f}, {0.4f, -0.3f}, {-0.4f, -0.3f}, {-0.4f, 0.3f}, {0.4f, -0.3f}, {0.4f, 0.3f}}},
    {{33}, false, 6, {{-0.4f, 0.0f}, {0.4f, 0.0f}, {-0.4f, 0.0f}, {-0.4f, 0.3f}, {0.4f, 0.0f}, {0.4f, -0.3f}}},
    {{38},
     false,
     10,
     {{-0.4f, -0.2f},
      {0.4f, -0.2f},
      {-0.4f, -0.2f},
      {-0.4f, 0.3f},
      {0.4f, -0.2f},
      {0.4f, 0.3f},
      {-0.4f, 0.3f},
      {-0.1f, 0.3f},
      {0.4f, 0.3f},
      {0.1f, 0.3f}}},
    {{49, 470}, true, 4, {{-0.4f, 0.2f}, {-0.2f, 0.2f}, {-0.2f, -0.3f}, {0.4f, -0.3f}}},
    {{51}, false, 6, {{-0.4f, 0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}, {-0.4f, -0.4f}, {-0.4f, -0.4f}, {-0.2f, -0.4f}}},
    {{53}, false, 6, {{-0.4f, 0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}, {-0.4f, -0.4f}, {-0.4f, -0.4f}, {-0.2f, -0.4f}}},
    {{328},
     false,
     8,
     {{-0.4f, 0.0f}, {0.4f, 0.0f}, {-0.4f, 0.0f}, {-0.4f, -0.4f}, {-0.4f, -0.4f}, {-0.2f, -0.4f}, {0.4f, 0.0f}, {0.4f, 0.4f}}},
    {{101, 474, 475},
     true,
     6,
     {{-0.4f, -0.3f}, {-0.25f, -0.3f}, {-0.25f, 0.2f}, {0.25f, 0.2f}, {0.25f, -0.3f}, {0.4f, -0.3f}}},
    {{137, 138, 176}, true, 5, {{-0.4f, -0.3f}, {-0.2f, -0.3f}, {0.0f, 0.2f}, {0.4f, 0.2f}, {0.4f, -0.3f}}},
    {{141, 142, 232}, true, 3, {{-0.4f, -0.3f}, {0.2f, -0.3f}, {0.4f, 0.2f}}},
    {{146, 147}, true, 4, {{-0.4f, -0.3f}, {0.15f, -0.3f}, {0.3f, 0.2f}, {0.4f, 0.2f}}},
    {{158, 159}, true, 6, {{-0.4f, 0.2f}, {-0.3f, 0.2f}, {-0.15f, -0.3f}, {0.15f, -0.3f}, {0.3f, 0.2f}, {0.4f, 0.2f}}},
    {{187, 473, 476}, true, 5, {{-0.4f, -0.3f}, {-0.15f, -0.3f}, {-0.15f, 0.2f}, {0.15f, 0.2f}, {0.4f, -0.3f}}},
    {{256, 448}, true, 4, {{-0.4f, -0.3f}, {-0.4f, 0.2f}, {0.2f, 0.2f}, {0.4f, -0.3f}}},
    {{270, 452}, false, 6, {{-0.25f, -0.3f}, {0.25f, -0.3f}, {-0.25f, -0.3f}, {-0.4f, 0.2f}, {0.25f, -0.3f}, {0.4f, 0.2f}}},
    // The spiral: up and down between 0.4 H below the centre and 0.05 H below it, 0.1 W a stroke.
    {{464},
     true,
     11,
     {{-0.4f, -0.05f},
      {-0.4f, -0.4f},
      {-0.3f, -0.05f},
      {-0.2f, -0.4f},
      {-0.1f, -0.05f},
      {0.0f, -0.4f},
      {0.1f, -0.05f},
      {0.2f, -0.4f},
      {0.3f, -0.05f},
      {0.4f, -0.4f},
      {0.4f, -0.05f}}},
    {{467, 468, 469}, true, 5, {{-0.4f, 0.2f}, {-0.2f, 0.2f}, {-0.1f, -0.3f}, {0.25f, -0.3f}, {0.4f, 0.2f}}},
    {{471, 472, 479}, true, 5, {{-0.4f, -0.3f}, {-0.15f, -0.3f}, {-0.15f, 0.2f}, {0.4f, 0.2f}, {0.4f, -0.3f}}},
    {{477, 478}, true, 6, {{-0.4f, -0.3f}, {-0.2f, -0.3f}, {0.0f, 0.2f}, {0.2f, 0.2f}, {0.2f, -0.3f}, {0.4f, -0.3f}}},
};

// The hook marks of one shape: at Q arriving from P, on the left of the segment for side 1.
struct Hooks {
  int32_t shape;
  int32_t n;
  Seg on[2];
  // The side is relative to the direction of travel, not to the sheet. Shape 3 runs its bottom
  // leftwards with side -1 and then rightwards with side 1, and both hooks come out above the bar.
  int32_t side[2];
};
// Shapes sharing an outline are told apart here: 3 has two hooks while 17, with the same line, has
// no row and so none; 22 has two, 23 one and 21 none.
constexpr Hooks kHooks[] = {
    {3, 2, {{{0.4f, -0.3f}, {-0.4f, -0.3f}}, {{-0.4f, -0.3f}, {0.4f, -0.3f}}}, {-1, 1}},
    {7, 2, {{{0.2f, -0.2f}, {-0.2f, -0.2f}}, {{-0.2f, -0.2f}, {0.2f, -0.2f}}}, {-1, 1}},
    {20, 2, {{{-0.4f, -0.2f}, {-0.4f, 0.2f}}, {{-0.4f, -0.2f}, {0.4f, -0.2f}}}, {-1, -1}},
    {22, 2, {{{-0.4f, -0.4f}, {-0.4f, 0.2f}}, {{-0.4f, -0.4f}, {0.4f, -0.4f}}}, {-1, 1}},
    {23, 1, {{{-0.4f, -0.4f}, {0.4f, -0.4f}}}, {-1}},
    {27, 2, {{{-0.4f, -0.3f}, {-0.4f, 0.3f}}, {{0.4f, -0.3f}, {0.4f, 0.3f}}}, {-1, 1}},
    {36, 2, {{{-0.4f, -0.3f}, {-0.4f, 0.3f}}, {{0.4f, -0.3f}, {0.4f, 0.3f}}}, {-1, 1}},
    {33, 2, {{{-0.4f, 0.0f}, {-0.4f, 0.3f}}, {{0.4f, 0.0f}, {0.4f, -0.3f}}}, {-1, -1}},
    {470, 2, {{{-0.2f, 0.2f}, {-0.4f, 0.2f}}, {{-0.2f, -0.3f}, {0.4f, -0.3f}}}, {1, 1}},
    {137, 2, {{{-0.2f, -0.3f}, {-0.4f, -0.3f}}, {{0.4f, 0.2f}, {0.4f, -0.3f}}}, {-1, -1}},
    {176, 1, {{{-0.2f, -0.3f}, {-0.4f, -0.3f}}}, {-1}},
    {141, 2, {{{0.2f, -0.3f}, {-0.4f, -0.3f}}, {{0.2f, -0.3f}, {0.4f, 0.2f}}}, {-1, 1}},
    {232, 1, {{{0.2f, -0.3f}, {-0.4f, -0.3f}}}, {-1}},
    {146, 2, {{{0.15f, -0.3f}, {-0.4f, -0.3f}}, {{0.3f, 0.2f}, {0.4f, 0.2f}}}, {-1, -1}},
    {159, 2, {{{-0.3f, 0.2f}, {-0.4f, 0.2f}}, {{0.3f, 0.2f}, {0.4f, 0.2f}}}, {1, -1}},
    {473, 2, {{{-0.15f, -0.3f}, {-0.4f, -0.3f}}, {{0.15f, 0.2f}, {0.4f, -0.3f}}}, {-1, -1}},
    {476, 1, {{{-0.15f, -0.3f}, {-0.4f, -0.3f}}}, {-1}},
    {448, 2, {{{-0.4f, 0.2f}, {-0.4f, -0.3f}}, {{0.2f, 0.2f}, {0.4f, -0.3f}}}, {1, -1}},
    {452, 2, {{{-0.25f, -0.3f}, {-0.4f, 0.2f}}, {{0.25f, -0.3f}, {0.4f, 0.2f}}}, {-1, 1}},
    {467, 2, {{{-0.2f, 0.2f}, {-0.4f, 0.2f}}, {{0.25f, -0.3f}, {0.4f, 0.2f}}}, {1, 1}},
    {469, 1, {{{-0.2f, 0.2f}, {-0.4f, 0.2f}}}, {1}},
    {471, 2, {{{-0.15f, -0.3f}, {-0.4f, -0.3f}}, {{0.4f, 0.2f}, {0.4f, -0.3f}}}, {-1, -1}},
    {479, 1, {{{-0.15f, -0.3f}, {-0.4f, -0.3f}}}, {-1}},
    {474, 2, {{{-0.25f, -0.3f}, {-0.4f, -0.3f}}, {{0.25f, -0.3f}, {0.4f, -0.3f}}}, {-1, 1}},
    {477, 2, {{{-0.2f, -0.3f}, {-0.4f, -0.3f}}, {{0.2f, -0.3f}, {0.4f, -0.3f}}}, {-1, 1}},
};

// A size text: size K (1..9) alone, or with K2 the true length of a sloped leg of projections sK and
// sK2; on a segment moved along x by its shift.
enum Shift : int8_t { kNoShift, kLeft1, kRight1, kRight3, kRightT2, kLeftT2 };
struct SizeText {
  // Counted from 1, so size k is read from s[k - 1]. A k2 of 0 means the size is written as it
  // stands.
  int8_t k, k2;
  Seg on;
  // An absolute distance in layout units, added to both ends of the segment after the fractions
  // have been converted.
  Shift shift;
};
struct Texts {
  int32_t shapes[3];
  int32_t n;
  SizeText items[7];
};
constexpr Seg kBottom3{{-0.4f, -0.3f}, {0.4f, -0.3f}};
// Rows are grouped differently from kOutlines: 27 and 36 share an outline, but 36 also writes its
// third size. A segment here need not lie on a drawn stroke: size 1 of shape 137 is written at the
// bottom level -0.3, under the upper stroke at 0.2. Shape 464 uses a segment of no length, so its
// text is placed at a point.
constexpr Texts kTexts[] = {
    {{3, 17}, 1, {{1, 0, kBottom3, kNoShift}}},
    {{7}, 1, {{1, 0, {{-0.2f, -0.2f}, {0.2f, -0.2f}}, kNoShift}}},
    {{20},
     2,
     {{2, 0, {{-0.4f, -0.2f}, {0.4f, -0.2f}}, kNoShift}, {1, 0, {{-0.4f, -0.2f}, {-0.4f, 0.2f}}, kNoShift}}},
    {{21, 22, 23},
     2,
     {{2, 0, {{-0.4f, -0.4f}, {0.4f, -0.4f}}, kNoShift}, {1, 0, {{-0.4f, -0.4f}, {-0.4f, 0.2f}}, kNoShift}}},
    {{27}, 2, {{1, 0, {{-0.4f, -0.3f}, {-0.4f, 0.3f}}, kNoShift}, {2, 0, kBottom3, kNoShift}}},
    {{36},
     3,
     {{1, 0, {{-0.4f, -0.3f}, {-0.4f, 0.3f}}, kNoShift},
      {2, 0, kBottom3, kNoShift},
      {3, 0, {{0.4f, -0.3f}, {0.4f, 0.3f}}, kNoShift}}},
    {{33},
     3,
     {{1, 0, {{-0.4f, 0.0f}, {-0.4f, 0.3f}}, kNoShift},
      {2, 0, {{-0.4f, 0.0f}, {0.4f, 0.0f}}, kNoShift},
      {3, 0, {{0.4f, 0.0f}, {0.4f, -0.3f}}, kNoShift}}},
    {{38},
     4,
     {{1, 0, {{-0.4f, 0.3f}, {-0.1f, 0.3f}}, kNoShift},
      {2, 0, {{-0.4f, -0.2f}, {-0.4f, 0.3f}}, kNoShift},
      {3, 0, {{-0.4f, -0.2f}, {0.4f, -0.2f}}, kNoShift},
      {4, 0, {{0.4f, 0.3f}, {0.1f, 0.3f}}, kNoShift}}},
    {{49, 470},
     3,
     {{3, 0, {{-0.2f, -0.3f}, {0.4f, -0.3f}}, kNoShift},
      {2, 0, {{-0.2f, 0.2f}, {-0.2f, -0.3f}}, kRightT2},
      {1, 0, {{-0.4f, -0.3f}, {-0.2f, -0.3f}}, kNoShift}}},
    {{51},
     4,
     {{4, 0, {{0.4f, 0.4f}, {0.4f, -0.4f}}, kNoShift},
      {1, 0, {{0.4f, 0.4f}, {-0.4f, 0.4f}}, kNoShift},
      {2, 0, {{-0.4f, 0.4f}, {-0.4f, -0.4f}}, kNoShift},
      {3, 0, {{-0.4f, -0.4f}, {-0.2f, -0.4f}}, kNoShift}}},
    {{53},
     3,
     {{1, 0, {{0.4f, 0.4f}, {-0.4f, 0.4f}}, kNoShift},
      {2, 0, {{-0.4f, 0.4f}, {-0.4f, -0.4f}}, kNoShift},
      {3, 0, {{-0.4f, -0.4f}, {-0.2f, -0.4f}}, kNoShift}}},
    {{328},
     4,
     {{4, 0, {{0.4f, 0.0f}, {0.4f, 0.4f}}, kNoShift},
      {1, 0, {{0.4f, 0.0f}, {-0.4f, 0.0f}}, kNoShift},
      {2, 0, {{-0.4f, 0.0f}, {-0.4f, -0.4f}}, kNoShift},
      {3, 0, {{-0.4f, -0.4f}, {-0.2f, -0.4f}}, kNoShift}}},
    {{101},
     3,
     {{3, 0, {{-0.4f, -0.3f}, {-0.25f, -0.3f}}, kLeft1},
      {2, 0, {{-0.25f, -0.3f}, {-0.25f, 0.2f}}, kRight3},
      {1, 0, {{-0.25f, -0.3f}, {0.25f, -0.3f}}, kNoShift}}},
    {{137, 138},
     4,
     {{1, 0, {{0.0f, -0.3f}, {0.4f, -0.3f}}, kNoShift},
      {2, 3, {{-0.2f, -0.3f}, {0.0f, 0.2f}}, kNoShift},
      {4, 0, {{-0.4f, -0.3f}, {-0.2f, -0.3f}}, kNoShift},
      {5, 0, {{0.4f, 0.2f}, {0.4f, -0.3f}}, kRightT2}}},
    {{176},
     4,
     {{1, 0, {{-0.4f, -0.3f}, {-0.2f, -0.3f}}, kNoShift},
      {2, 3, {{-0.2f, -0.3f}, {0.0f, 0.2f}}, kNoShift},
      {4, 0, {{0.0f, -0.3f}, {0.4f, -0.3f}}, kNoShift},
      {5, 0, {{0.4f, 0.2f}, {0.4f, -0.3f}}, kRightT2}}},
    {{141, 142, 232},
     2,
     {{1, 0, {{-0.4f, -0.3f}, {0.2f, -0.3f}}, kNoShift}, {2, 3, {{0.4f, 0.2f}, {0.2f, -0.3f}}, kNoShift}}},
    {{146, 147},
     3,
     {{1, 0, {{-0.4f, -0.3f}, {0.15f, -0.3f}}, kNoShift},
      {2, 3, {{0.3f, 0.2f}, {0.15f, -0.3f}}, kNoShift},
      {4, 0, {{0.3f, -0.3f}, {0.4f, -0.3f}}, kNoShift}}},
    {{158, 159},
     5,
     {{1, 0, {{-0.4f, -0.3f}, {-0.3f, -0.3f}}, kNoShift},
      {2, 3, {{-0.3f, 0.2f}, {-0.15f, -0.3f}}, kNoShift},
      {4, 0, {{-0.15f, -0.3f}, {0.15f, -0.3f}}, kNoShift},
      {5, 6, {{0.15f, -0.3f}, {0.3f, 0.2f}}, kNoShift},
      {7, 0, {{0.3f, -0.3f}, {0.4f, -0.3f}}, kNoShift}}},
    {{187, 473, 476},
     4,
     {{3, 0, {{-0.4f, -0.3f}, {-0.15f, -0.3f}}, kLeft1},
      {2, 0, {{-0.15f, -0.3f}, {-0.15f, 0.2f}}, kRight3},
      {1, 0, {{-0.15f, -0.3f}, {0.15f, -0.3f}}, kNoShift},
      {4, 5, {{0.15f, 0.2f}, {0.4f, -0.3f}}, kNoShift}}},
    {{256, 448},
     3,
     {{1, 0, {{-0.4f, -0.3f}, {0.2f, -0.3f}}, kNoShift},
      {3, 4, {{0.2f, 0.2f}, {0.4f, -0.3f}}, kNoShift},
      {2, 0, {{-0.4f, -0.3f}, {-0.4f, 0.2f}}, kNoShift}}},
    {{270, 452},
     3,
     {{1, 2, {{-0.4f, 0.2f}, {-0.25f, -0.3f}}, kNoShift},
      {3, 0, {{-0.25f, -0.3f}, {0.25f, -0.3f}}, kNoShift},
      {4, 5, {{0.4f, 0.2f}, {0.25f, -0.3f}}, kNoShift}}},
    {{464}, 1, {{1, 0, {{0.0f, -0.05f}, {0.0f, -0.05f}}, kNoShift}}},
    {{467, 468, 469},
     4,
     {{1, 0, {{-0.4f, -0.3f}, {-0.2f, -0.3f}}, kNoShift},
      {2, 3, {{-0.2f, 0.2f}, {-0.1f, -0.3f}}, kNoShift},
      {4, 0, {{-0.1f, -0.3f}, {0.25f, -0.3f}}, kNoShift},
      {5, 6, {{0.25f, -0.3f}, {0.4f, 0.2f}}, kNoShift}}},
    {{471, 472, 479},
     4,
     {{1, 0, {{-0.4f, -0.3f}, {-0.15f, -0.3f}}, kLeft1},
      {2, 0, {{-0.15f, -0.3f}, {-0.15f, 0.2f}}, kRight3},
      {3, 0, {{-0.15f, -0.3f}, {0.4f, -0.3f}}, kNoShift},
      {4, 0, {{0.4f, 0.2f}, {0.4f, -0.3f}}, kRight3}}},
    {{474, 475},
     5,
     {{1, 0, {{-0.4f, -0.3f}, {-0.25f, -0.3f}}, kLeft1},
      {2, 0, {{-0.25f, -0.3f}, {-0.25f, 0.2f}}, kRight3},
      {3, 0, {{-0.25f, -0.3f}, {0.25f, -0.3f}}, kNoShift},
      {4, 0, {{0.25f, -0.3f}, {0.25f, 0.2f}}, kNoShift},
      {5, 0, {{0.25f, -0.3f}, {0.4f, -0.3f}}, kRight1}}},
    {{477, 478},
     5,
     {{1, 0, {{-0.4f, -0.3f}, {-0.2f, -0.3f}}, kNoShift},
      {2, 3, {{-0.2f, -0.3f}, {0.0f, 0.2f}}, kNoShift},
      {4, 0, {{0.0f, -0.3f}, {0.2f, -0.3f}}, kNoShift},
      {5, 0, {{0.2f, 0.2f}, {0.2f, -0.3f}}, kLeftT2},
      {6, 0, {{0.2f, -0.3f}, {0.4f, -0.3f}}, kNoShift}}},
};

// The shapes whose sketch writes no size as a range, though the length rules give some a varying one.
constexpr int32_t kNoRange[] = {4, 5, 6, 12, 13, 38, 51, 53, 101, 328, 464};

// Shapes drawn wholly or partly by hand.
constexpr int32_t kByHand[] = {1, 4, 5, 6, 12, 13};

// Finds the row listing the shape, for any table whose rows have a shapes array. The test against
// 0 keeps a shape number of 0 from matching the padding of short rows.
template <class Row, size_t N>
const Row* row_of(const Row (&rows)[N], int32_t shape) {
  for (const Row& r : rows)
    for (int32_t s : r.shapes)
      if (s != 0 && s == shape) return &r;
  return nullptr;
}

// A null result is an ordinary answer here: the shape is drawn without hook marks.
const Hooks* hooks_of(int32_t shape) {
  for (const Hooks& h : kHooks)
    if (h.shape == shape) return &h;
  return nullptr;
}

bool listed(const int32_t* first, const int32_t* last, int32_t shape) { return std::find(first, last, shape) != last; }

// The cell: fractions to layout units, and the text sizes.
struct Cell {
  // The centre and the cell's dimensions are in layout units. With xc = 100 and w = 40, the
  // fraction -0.4 gives x = 84.
  float xc, yc, w, h, t1, t2;
  float x(float a) const { return xc + a * w; }
  float y(float b) const { return yc + b * h; }
};

void line(float x1, float y1, float x2, float y2) { CFG_LINE(x1, y1, x2, y2); }
void arc(float xc, float yc, float r, float a1, float a2) { CFG_ARC(xc, yc, r, a1, a2); }

// Converts the corners to layout units, then draws either one polyline through them or a separate
// line for each pair.
void draw_outline(const Cell& c, const Outline& o) {
  float x[12], y[12];
  for (int32_t i = 0; i < o.n; ++i) {
    x[i] = c.x(o.points[i].a);
    y[i] = c.y(o.points[i].b);
  }
  if (o.chained) {
    CFG_POLYLINE(o.n, x, y);
    return;
  }
  // The test on i + 1 leaves out a last point without a partner, so an odd count does not read
  // past the converted points.
  for (int32_t i = 0; i + 1 < o.n; i += 2) line(x[i], y[i], x[i + 1], y[i + 1]);
}

// A U-shaped hook of radius 1 opening to the left at (x, y0 + 1): its upper stroke 2 long and its
// half circle on the right.
void u_hook(float x, float y0) {
  line(x, y0 + 2, x - 2, y0 + 2);
  // The arc runs from (x, y0), where the outline's lower stroke ends, round to (x, y0 + 2), where
  // the upper stroke begins.
  arc(x, y0 + 1, 1.0f, -90.0f, 90.0f);
}

// The parts at absolute offsets that go with a family's outline.
void draw_extras(const Cell& c, int32_t shape) {
  // The same fractions as the lowest and highest corners of 51, 53 and 328 in kOutlines, so the
  // parts below meet the outline's ends.
  const float bottom = c.y(-0.4f), top = c.y(0.4f);
  switch (shape) {
    case 38:
      // The upper stroke on the left ends at -0.1 W. With the centre one unit to the left of that
      // end, the half circle of radius 1 starts exactly there and curls back over the stroke; the
      // next arc mirrors it.
      arc(c.xc - 0.1f * c.w - 1, c.y(0.3f), 1.0f, 0.0f, 180.0f);
      arc(c.xc + 0.1f * c.w + 1, c.y(0.3f), 1.0f, 0.0f, 180.0f);
      return;
    case 51:
      u_hook(c.x(-0.2f), bottom);
      // The right leg is drawn here and not in the outline: it stops one unit above the bottom,
      // where the lower half circle takes over and turns inwards to 2 units left of the leg.
      line(c.x(0.4f), top, c.x(0.4f), bottom + 1);
      arc(c.x(0.4f) - 1, bottom + 1, 1.0f, -180.0f, 0.0f);
      return;
    case 53:
      u_hook(c.x(-0.2f), bottom);
      // The half circle joins the right end of the top stroke to this short return stroke 2 units
      // below it.
      line(c.x(0.4f), top - 2, c.x(0.4f) - 2, top - 2);
      arc(c.x(0.4f), top - 1, 1.0f, -90.0f, 90.0f);
      return;
    case 328:
      u_hook(c.x(-0.2f), bottom);
      // The outline already brings the right leg up to the top; the arc starts at its end and
      // curls inwards.
      arc(c.x(0.4f) - 1, top, 1.0f, 0.0f, 180.0f);
      return;
    default:
      return;
  }
}

// The digits of V into TEXT, and "-" and the digits of the far end when the layout's bars change.
int32_t size_text(int32_t v, bool varies, const int32_t* s, char* text) {
  std::memset(text, ' ', kTextRoom);
  int32_t n = 0;
  CFG_NUMTEXT(n, text, kTextRoom, v);
  // The count comes back from the host call, so it is held within the buffer before it is used as
  // an index and returned.
  n = std::clamp(n, 0, kTextRoom);
  // A range needs both the varying size and a nonzero length step. For v = 1200 and a far end of
  // 2000 the text becomes "1200-2000"; with a step of 0 it stays "1200".
  if (varies && s[7] != 0 && n < kTextRoom) {
    text[n++] = '-';
    int32_t more = 0;
    CFG_NUMTEXT(more, text + n, kTextRoom - n, s[8]);
    n += std::clamp(more, 0, kTextRoom - n);
  }
  return n;
}

// The true length of a sloped leg from its two projections.
int32_t sloped(int32_t a, int32_t b) {
  // The projections are widened to double before squaring, as the squares of large sizes would
  // overflow 32 bits. Adding 0.5 makes the later truncation round to nearest: 100 and 200 give
  // 223.6, then 224.1, then 224.
  const double d = std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b) + 0.5;
  // The limit is applied before the cast because converting a double beyond the range of int32_t
  // is undefined.
  return static_cast<int32_t>(std::min(d, 2147483647.0));
}

// Writes v along the line from (x1, y1) to (x2, y2). The array s is needed only for the step and
// far end of a range; the value itself must already be chosen.
void write_on(const Cell& c, int32_t v, bool varies, const int32_t* s, float x1, float y1, float x2, float y2) {
  char text[kTextRoom];
  const int32_t n = size_text(v, varies, s, text);
  DRAWZFBYLINE(n, text, kTextRoom, c.t1, c.t2, x1, y1, x2, y2);
}

void draw_texts(const Cell& c, const Texts& t, int32_t varying, const int32_t* s) {
  for (int32_t i = 0; i < t.n; ++i) {
    const SizeText& item = t.items[i];
    float d = 0.0f;
    switch (item.shift) {
      case kLeft1: d = -1.0f; break;
      case kRight1: d = 1.0f; break;
      case kRight3: d = 3.0f; break;
      // Grows with the text size: with t2 = 3 the text line moves 4 units to the right.
      case kRightT2: d = c.t2 + 1.0f; break;
      case kLeftT2: d = -(c.t2 + 1.0f); break;
      case kNoShift: break;
    }
    // An item with k = 2 and k2 = 3 writes the length made from s[1] and s[2]; with sizes 300 and
    // 400 it writes 500.
    const int32_t v = item.k2 != 0 ? sloped(s[item.k - 1], s[item.k2 - 1]) : s[item.k - 1];
    // A sloped leg is written as one number even if one of its projections varies, because the far
    // end in s[8] belongs to a single size and not to the computed length.
    const bool varies = item.k2 == 0 && item.k == varying;
    write_on(c, v, varies, s, c.x(item.on.p.a) + d, c.y(item.on.p.b), c.x(item.on.q.a) + d, c.y(item.on.q.b));
  }
}

// The layer is host state that holds for whatever is drawn next, so this must come before the
// bar's strokes and size_layer before the texts. The length passed is the name's count of GBK
// bytes, not of characters.
void bar_layer() { CFG_SETLAYER(GBK("钢筋线").c_str(), static_cast<int32_t>(GBK("钢筋线").size())); }
void size_layer() { CFG_SETLAYER(GBK("标注钢筋").c_str(), static_cast<int32_t>(GBK("标注钢筋").size())); }

// Shape 1: a bottom with an upstand at each end that has a size.
void shape_1(const Cell& c, int32_t varying, const int32_t* s) {
  bar_layer();
  line(c.x(-0.4f), c.y(-0.3f), c.x(0.4f), c.y(-0.3f));
  // s[1] belongs to the left upstand and s[2] to the right one; a size of 0 or less leaves that
  // upstand out.
  if (s[1] > 0) line(c.x(-0.4f), c.y(-0.3f), c.x(-0.4f), c.y(0.3f));
  if (s[2] > 0) line(c.x(0.4f), c.y(-0.3f), c.x(0.4f), c.y(0.3f));
  size_layer();
  // Only the bottom can be written as a range here; the upstands pass false whatever size varies.
  write_on(c, s[0], varying == 1, s, c.x(-0.4f), c.y(-0.3f), c.x(0.4f), c.y(-0.3f));
  if (s[1] > 0) write_on(c, s[1], false, s, c.x(-0.4f), c.y(-0.3f), c.x(-0.4f), c.y(0.3f));
  // Equal upstands are labelled once, on the left. With sizes 3000, 200, 200 the right one gets no
  // text; with 3000, 200, 150 both are labelled.
  if (s[2] > 0 && s[2] != s[1]) write_on(c, s[2], false, s, c.x(0.4f), c.y(-0.3f), c.x(0.4f), c.y(0.3f));
}

// Shape 4: a closed stirrup 20 wide with its two hook strokes inside the upper right corner.
void shape_4(const Cell& c, const int32_t* s) {
  bar_layer();
  // The width is fixed at 20 units while the height follows the cell, so a cell narrower than 20
  // would be overrun.
  const float x1 = c.xc - 10, x2 = c.xc + 10, y1 = c.y(-0.4f), y2 = c.y(0.4f);
  // The first corner is repeated as the fifth point to close the polyline.
  const float x[5] = {x1, x2, x2, x1, x1}, y[5] = {y1, y1, y2, y2, y1};
  CFG_POLYLINE(5, x, y);
  line(x2 - 1, y2, x2 - 3, y2 - 2);
  line(x2, y2 - 1, x2 - 2, y2 - 3);
  size_layer();
  char text[kTextRoom];
  // Size 3 is written at the middle of the bottom edge and size 2, turned by 90 degrees, at the
  // middle of the left edge. The first size is not used.
  int32_t n = size_text(s[2], false, s, text);
  CFG_TEXT(n, text, kTextRoom, c.xc, y1, c.t1, c.t2, 2, 1, 0.0f);
  n = size_text(s[1], false, s, text);
  CFG_TEXT(n, text, kTextRoom, x1, c.yc, c.t1, c.t2, 2, 1, 90.0f);
}

// Shape 5: a closed octagon 16 x 6 with two hook strokes of 2 downwards at its third corner.
void shape_5(const Cell& c) {
  bar_layer();
  float x[9], y[9];
  for (int32_t k = 0; k < 9; ++k) {
    // The corners lie on an ellipse with half axes 8 and 3, every 45 degrees from 22.5. The ninth
    // angle, 382.5, falls on the first again and closes the figure.
    const double a = (22.5 + 45.0 * k) * 3.14159265358979323846 / 180.0;
    x[k] = c.xc + 8.0f * static_cast<float>(std::cos(a));
    y[k] = c.yc + 3.0f * static_cast<float>(std::sin(a));
  }
  CFG_POLYLINE(9, x, y);
  // Indices 2 and 3 are the corners at 112.5 and 157.5 degrees: the left end of the flat top and
  // the next corner down the left side.
  const float p3x = x[2], p3y = y[2], p4x = x[3], p4y = y[3];
  line(p3x + 1, p3y, p3x + 1, p3y - 2);
  const float d = std::hypot(p4x - p3x, p4y - p3y);
  // Moves one unit from the third corner towards the fourth by dividing the side by its length;
  // the test on d avoids a division by zero. The two strokes thus start on either side of the
  // corner.
  const float qx = d > 0 ? p3x + (p4x - p3x) / d : p3x, qy = d > 0 ? p3y + (p4y - p3y) / d : p3y;
  line(qx, qy, qx, qy - 2);
}

// Shape 6: a bar with a half-circle hook of radius 1 at each end.
void shape_6(const Cell& c, const int32_t* s) {
  bar_layer();
  const float y = c.y(-0.4f), left = c.x(-0.4f), right = c.x(0.4f);
  // The bar rises by 2 units, the diameter of the hooks, so it starts at the lower end of the left
  // half circle and finishes at the upper end of the right one. The two short strokes leave from
  // the opposite ends.
  line(left, y, right, y + 2);
  line(left, y + 2, left + 2, y + 2);
  arc(left, y + 1, 1.0f, 90.0f, 270.0f);
  line(right, y, right - 2, y);
  arc(right, y + 1, 1.0f, -90.0f, 90.0f);
  size_layer();
  // The text line is level, halfway up the sloping bar.
  write_on(c, s[0], false, s, left, y + 1, right, y + 1);
}

}  // namespace

void STEELTABLESTEELSHAPE(const float& t2, const float& t1, const int32_t& shape, const int32_t* s, const float& xc,
                          const float& yc, const float& w, const float& h) {
  if (s == nullptr) return;
  const Cell c{xc, yc, w, h, t1, t2};
  // Stays 0 for the shapes in kNoRange. Sizes are counted from 1, so 0 matches none of them and no
  // range is written.
  int32_t varying = 0;
  if (!listed(std::begin(kNoRange), std::end(kNoRange), shape)) GET_CHENGESEGMENT(shape, varying);
  // These shapes have no row in kOutlines, so they must be handled before the lookup below, which
  // would return without drawing them.
  if (listed(std::begin(kByHand), std::end(kByHand), shape)) {
    switch (shape) {
      case 1: shape_1(c, varying, s); return;
      case 4: shape_4(c, s); return;
      case 5: shape_5(c); return;
      case 6: shape_6(c, s); return;
      // A number added to kByHand without a case of its own would also end up here and be drawn as
      // a ring.
      default:  // 12, 13: a ring
        bar_layer();
        CFG_CIRCLE(c.xc, c.yc, 3.0f);
        return;
    }
  }
  const Outline* outline = row_of(kOutlines, shape);
  const Texts* texts = row_of(kTexts, shape);
  // Comes before the first layer call, which is what leaves the current layer untouched for a
  // shape without a sketch.
  if (outline == nullptr) return;
  bar_layer();
  draw_outline(c, *outline);
  // Belongs before size_layer, since these arcs and strokes are part of the bar and take the
  // current layer.
  draw_extras(c, shape);
  if (const Hooks* hooks = hooks_of(shape)) {
    for (int32_t i = 0; i < hooks->n; ++i) {
      const Seg& on = hooks->on[i];
      // The first point only gives the direction of arrival; swapping the two would put the mark
      // at the other end of the segment and on the opposite side.
      DRAW_I_REINEND(c.x(on.p.a), c.y(on.p.b), c.x(on.q.a), c.y(on.q.b), kHookSize, hooks->side[i]);
    }
  }
  // The layer is not put back afterwards: a shape drawn from the tables leaves the size layer
  // current for the caller.
  size_layer();
  if (texts != nullptr) draw_texts(c, *texts, varying, s);
}

}  // namespace qm
