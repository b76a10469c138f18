// Placing and drawing the labels of a section's bars, and the note table of their local numbers.
#include "drawings/section_labels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/gbk.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
#include "drawings/section_dimensions.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

constexpr float kRadian = 3.14159265f / 180.0f;
constexpr int32_t kLocalNumbers = 1, kScheduleMarks = 2, kDirectAnnotation = 3, kNoLabels = 4;
// Buffers for a description are one longer than this, for the zero byte.
constexpr int32_t kDescriptionRoom = 20;

float distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// Texts are handed to the host with their style's two sizes in the order the style stores them
// (width, height), as the other drawings hand theirs.
struct LabelSizes {
  float tw, th, rc;
};
// Turns the label style's paper sizes into drawing units with the current scale, so each caller
// gets sizes that follow the scale in force.
LabelSizes label_sizes() {
  const float s = CLAYREIN.drawing_scale;
  const TEXT_SIZE& t = CREINPARA.text_sizes[kTextBarLabel];
  return {t.width * s, t.height * s, CREINPARA.bar_circle_radius * s};
}

}  // namespace

// Takes the upper side, then the lower: its points are gathered, sorted by x, given label places
// and drawn. A point's side must have been set to 1 or 2 beforehand, since add() leaves it at 0
// and such a point joins neither pass.
void label_section_bars(const int32_t& no, SectionLabelPoints& points, const SectionFrame& frame,
                        const float* upper_x, const float* upper_y, const int32_t& upper_n, const float* lower_x,
                        const float* lower_y, const int32_t& lower_n) {
  (void)no;
  const int32_t mode = CDRAWPARA.section_bar_option;
  const LabelSizes z = label_sizes();
  for (int32_t side = 1; side <= 2; ++side) {
    float bx[kMaxSectionLabels], by[kMaxSectionLabels], lx[kMaxSectionLabels], ly[kMaxSectionLabels];
    int16_t index[kMaxSectionLabels];
    int32_t j[kMaxSectionLabels];
    int32_t n = 0;
    for (int32_t p = 0; p < points.n; ++p) {
      if (points.side[p] != side) continue;
      bx[n] = points.x[p];
      by[n] = points.y[p];
      // The position in the point list travels through the sort with its coordinates, so the bar
      // can be looked up afterwards although the point list itself is not reordered.
      index[n] = static_cast<int16_t>(p);
      ++n;
    }
    if (n == 0) continue;
    const int32_t by_x = 1;
    RANGE_COOR_MINTOMAX(by_x, n, bx, by, index);
    // Starting row two text heights outside the section. With py = 0, b1 = 3000, tmax = 3600, bmin
    // = 2500 and a text height of 250, the upper row is at 600 + 500 = 1100 and the lower at -500
    // - 500 = -1000.
    const float start_y = side == 1 ? frame.py + static_cast<float>(frame.tmax - frame.b1) + 2.0f * z.th
                                    : frame.py + static_cast<float>(frame.bmin - frame.b1) - 2.0f * z.th;
    for (int32_t k = 0; k < n; ++k) {
      j[k] = points.bar[index[k]];
      lx[k] = bx[k];
      ly[k] = start_y;
    }
    if (side == 1) ADJUST_LABELCODESITE(upper_x, upper_y, upper_n, n, bx, by, lx, ly, side);
    else ADJUST_LABELCODESITE(lower_x, lower_y, lower_n, n, bx, by, lx, ly, side);
    // Placing works in the unshifted frame, the one the outlines are in; the formwork shift comes
    // in when the labels are drawn.
    LABEL_REINCODE(n, j, bx, by, lx, ly, side, frame.shift);
  }
  if (mode != kLocalNumbers) return;
  const int32_t h1 = frame.tmax - frame.b1, d1 = frame.b1 - frame.bmin;
  const float s = CLAYREIN.drawing_scale;
  const float ytop = frame.py + static_cast<float>(h1 + 1000) + frame.shift;
  const float ybot = frame.py - static_cast<float>(d1 + 1700) - 9.0f * s;
  float x = frame.right + 1000.0f;
  // With the level dimensions switched on the table starts further right. For a text height of 250
  // and width of 175 that adds 1000 + 1575 - 500 = 2075.
  if (CSECTION.dim_switches[4] == 1) x += 4.0f * z.th + 9.0f * z.tw - 500.0f;
  DRAW_REINCODE_NOTE(points.n, points.bar, ytop, ybot, x, z.th, z.tw);
}

void ADJUST_LABELCODESITE(const float* outline_x, const float* outline_y, const int32_t& outline_n, const int32_t& n,
                          const float* bx, const float* by, float* lx, float* ly, const int32_t& side) {
  // At scale 100, d is 250, the least spacing w is 420 and the pull back 210.
  const float d = 2.5f * CLAYREIN.drawing_scale;
  const float w = 1.68f * d, pull_back = 0.84f * d;
  bool moved[kMaxSectionLabels] = {};
  const int32_t count = std::clamp(n, 0, kMaxSectionLabels);
  for (int32_t k = 0; k < count; ++k) {
    int32_t i = 0;
    XI_SITENO(outline_x, outline_n, lx[k], i, 0);
    // The row follows the outline point found for the label's x, at 2d from it. Where none is
    // found the label keeps its starting height.
    if (i > 0) ly[k] = outline_y[i - 1] + (side == 1 ? 2.0f * d : -2.0f * d);
  }
  auto gap = [&](int32_t a, int32_t b) { return distance(lx[a], ly[a], lx[b], ly[b]); };
  if (count >= 2) {
    for (int32_t k = 0; k < count; ++k) {
      if (moved[k]) continue;
      if (k == 0) {
        const float g = gap(0, 1);
        // The first two labels share the missing space: 300 apart with w = 420, each moves 60.
        // Both are marked as moved, so the loop passes over the second.
        if (g < w || lx[1] <= lx[0]) {
          lx[0] -= (w - g) / 2.0f;
          lx[1] += (w - g) / 2.0f;
          moved[0] = moved[1] = true;
        }
        continue;
      }
      // Earlier labels already stand at their new places, so the gap to the left is the current
      // one; this is why the labels must come sorted by x.
      const float d1 = gap(k, k - 1);
      bool move = d1 < w || lx[k] <= lx[k - 1];
      if (k + 1 < count) move = move || gap(k, k + 1) < w || lx[k + 1] <= lx[k];
      if (!move) continue;
      // A label left of its neighbour is set w to the right of it, and one too close is pushed out
      // to w. Otherwise the crowding is on the right and it gives way to the left, keeping w: with
      // w = 420, a gap of 500 moves it 80 and a gap of 900 moves it 210.
      if (lx[k] < lx[k - 1]) lx[k] = lx[k - 1] + w;
      else if (d1 <= w) lx[k] += w - d1;
      else lx[k] -= std::min(d1 - w, pull_back);
      moved[k] = true;
    }
  }
  // Leaders that cross inside both are exchanged; a pair is exchanged once, so that two labels
  // whose leaders cross either way do not change places for ever.
  std::vector<uint8_t> exchanged(static_cast<size_t>(count) * static_cast<size_t>(count), 0);
  const float tol = 1.0f;
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t k = i + 1; k < count; ++k) {
      uint8_t& done = exchanged[static_cast<size_t>(i) * count + k];
      if (done != 0) continue;
      float x = 0, y = 0;
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(bx[i], by[i], lx[i], ly[i], bx[k], by[k], lx[k], ly[k], tol, x, y, f1, f2);
      if (f1 != 3 || f2 != 3) continue;
      // Just the label places change hands; bar points and their numbers keep their order, so the
      // caller's list J still fits.
      std::swap(lx[i], lx[k]);
      std::swap(ly[i], ly[k]);
      done = 1;
      // Label i has a new leader, which may cross one already tested. The restarts come to an end
      // because each marks another pair as done.
      k = i;  // label i is tested again from its next label on
    }
  }
}

void LABEL_REINCODE(const int32_t& n, const int32_t* j, const float* bx, const float* by, const float* lx,
                    const float* ly, const int32_t& side, const float& f) {
  (void)side;
  const int32_t mode = CDRAWPARA.section_bar_option;
  if (mode == kNoLabels || mode == 0) return;
  const LabelSizes z = label_sizes();
  bool previous_moved = false;
  float prev_x = 0, prev_y = 0;
  int32_t prev_l = 0;
  for (int32_t k = 0; k < n; ++k) {
    float x = lx[k], y = ly[k] + f;
    const float px = bx[k], py = by[k] + f;
    float a = 0.0f;
    // The angle runs from the label towards the bar, so the leader can stop at the circle's edge:
    // a label 1000 above its bar with a radius of 300 ends its leader 700 above the bar.
    CFG_ANGLE(a, x, y, px, py);
    const float c = std::cos(a * kRadian), s = std::sin(a * kRadian);
    if (mode == kDirectAnnotation) {
      char text[kDescriptionRoom + 1];
      int32_t l = 0;
      GET_REINSTRING(j[k], text, l);
      bool moved = false;
      // Centred texts overlap when their centres are closer than half their joint width: 8 and 6
      // characters of width 175 need 1225. The label then backs away from its bar along the
      // leader. One following a moved label stays put, which staggers a crowded row.
      if (k > 0 && !previous_moved && distance(x, y, prev_x, prev_y) < (l + prev_l) / 2.0f * z.tw) {
        x -= 1.8f * z.rc * c;
        y -= 1.8f * z.rc * s;
        moved = true;
      }
      previous_moved = moved;
      CFG_LINE(px, py, x + 0.9f * z.rc * c, y + 0.9f * z.rc * s);
      CFG_TEXT(l, text, kDescriptionRoom, x, y, z.tw, z.th, 2, 2, 0.0f);
      prev_x = x;
      prev_y = y;
      prev_l = l;
      continue;
    }
    CFG_LINE(px, py, x + z.rc * c, y + z.rc * s);
    float value = static_cast<float>(j[k]);
    if (mode == kScheduleMarks) {
      // Both list positions and bar slots count from 1. A position or slot out of range shows as 0
      // instead of reading beyond the stores.
      const int32_t slot = j[k] >= 1 && j[k] <= kMaxCutBars ? CSECTION.cut_bars[j[k] - 1] : 0;
      value = slot >= 1 && slot <= kMaxBars ? CREINSITE.bar(slot).drawing_number : 0.0f;
    }
    LABELR(x, y, z.rc, value, 1.0f, 0.0f);
  }
}

void GET_REINSTRING(const int32_t& j, char* text, int32_t& l) {
  // The whole field is cleared because the note table compares all 20 bytes, and leftovers after
  // the text would make equal descriptions differ.
  std::memset(text, 0, kDescriptionRoom);
  l = 0;
  const int32_t slot = j >= 1 && j <= kMaxCutBars ? CSECTION.cut_bars[j - 1] : 0;
  if (slot < 1 || slot > kMaxBars) return;
  const REIN_RECORD& r = CREINSITE.bar(slot);
  // The host's drawing fonts show bytes 130..133 as the grade symbols.
  text[0] = static_cast<char>(129 + r.grade);
  l = 1;
  int32_t k = 0;
  CHANGE_NUBTOCHAR(r.diameter, text + l, kDescriptionRoom - 1 - l, k);
  l += k;
  text[l++] = '@';
  // The sign of the spacing is dropped. Grade 2, diameter 12 and spacing 200 give byte 131
  // followed by "12@200", length 7.
  CHANGE_NUBTOCHAR(std::abs(static_cast<int32_t>(r.spacing)), text + l, kDescriptionRoom - 1 - l, k);
  l += k;
  text[l] = '\0';
}

void DRAW_REINCODE_NOTE(const int32_t& n, const int32_t* j, const float& ytop, const float& ybot, const float& x,
                        const float& th, const float& tw) {
  // Works on a copy, leaving the caller's list in its order. Sorting has to come first, as unique
  // removes just neighbouring repeats: 3, 1, 3, 2 becomes 1, 2, 3.
  std::vector<int32_t> v(j, j + std::clamp(n, 0, kMaxSectionLabels));
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  const int32_t count = static_cast<int32_t>(v.size());
  if (count == 0) return;
  const float s = CLAYREIN.drawing_scale;
  const float yt = ytop - 3.0f * th;

  // "n-n钢筋:", written whole for numbers of any length.
  char title[40] = {};
  int32_t tl = 0;
  LINKNUB(CSECTION.start_number, title, sizeof title, tl);
  title[tl++] = '-';
  LINKNUB(CSECTION.start_number, title, sizeof title, tl);
  const std::string tail = GBK("钢筋:");
  std::memcpy(title + tl, tail.data(), tail.size());
  tl += static_cast<int32_t>(tail.size());
  const TEXT_SIZE& t = CREINPARA.text_sizes[kTextDetailTitle];
  CFG_TEXT(tl, title, sizeof title, x, yt, t.width * s, t.height * s, 3, 1, 0.0f);

  int32_t rows = static_cast<int32_t>(std::lround((yt - ybot) / (2.0f * th)));
  // At least one row, since the counts below are divided by it.
  rows = std::max(rows, 1);
  const int32_t columns = (count + rows - 1) / rows;
  // Spreads the empty cells over the columns: 23 numbers in 10 rows need 3 columns with 7 cells
  // empty, so rows drops by 7 / 3 = 2 to 8 and the columns hold 8, 8 and 7. No more cells go than
  // were empty, so the column count still holds. A single column shrinks to its numbers.
  if (count % rows != 0 && rows - count % rows >= columns - 1) rows -= (rows - count % rows) / columns;
  const float cw = static_cast<float>(static_cast<int32_t>(13.0f * th));
  for (int32_t c = 1; c <= columns; ++c) {
    const float x0 = x + 1.5f * th + (c - 1) * cw;
    int32_t in_column = rows;
    if (columns > 1 && c == columns && count % rows != 0) in_column = count % rows;
    const float yb = yt - in_column * 2.0f * th - 0.5f * th, yu = yt - 0.5f * th;
    const float xr = x0 + cw - 0.2f * th;
    CFG_LINE(x0, yb, xr, yb);
    for (const float xv : {x0, x0 + 4.0f * th, xr}) CFG_LINE(xv, yb, xv, yu);
  }
  char previous[kDescriptionRoom + 1] = {};
  for (int32_t k = 1; k <= count; ++k) {
    // With 8 rows, number 8 falls in row 8 of column 1 and number 9 in row 1 of column 2.
    const int32_t r = k % rows == 0 ? rows : k % rows;
    const int32_t c = (k + rows - 1) / rows;
    const float x0 = x + 1.5f * th + (c - 1) * cw;
    // This is the middle of the number cell, which is 4 text heights wide and 2 high.
    const float ex = x + (c - 1) * cw + 3.5f * th, ey = yt - r * 2.0f * th + 0.5f * th;
    char number[8];
    std::fill(number, number + sizeof number, ' ');
    int32_t nl = 0;
    LINKNUB(v[k - 1], number, sizeof number, nl);
    number[nl] = ' ';
    LABELAC(ex, ey, label_sizes().rc, number, 0.0f, 0.0f, 0.0f);
    char text[kDescriptionRoom + 1] = {};
    int32_t l = 0;
    GET_REINSTRING(v[k - 1], text, l);
    const bool same = std::memcmp(text, previous, kDescriptionRoom) == 0;
    std::memcpy(previous, text, kDescriptionRoom);
    // Leaving out the text also leaves out the line above it, which joins the row to the cell
    // before. The first row of a column is written even when it repeats the last one of the column
    // before.
    if (same && r != 1) continue;
    CFG_TEXT(l, text, kDescriptionRoom, ex + 3.0f * th, ey - 0.7f * th, tw, th, 3, 1, 0.0f);
    CFG_LINE(x0, ey + th, x0 + cw - 0.2f * th, ey + th);
  }
}

}  // namespace qm
