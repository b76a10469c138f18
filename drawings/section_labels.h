// The labels of the bars in a dragged section: placed along the upper and the lower outline, spaced
// and with uncrossed leaders, showing local numbers in circles with a note table beside the section,
// schedule marks in circles, or the bars' grade, diameter and spacing.
#pragma once
#include <cstdint>

#include "blocks/param_blocks.h"

namespace qm {

// Two label points a listed bar (one in direct annotation).
inline constexpr int32_t kMaxSectionLabels = 2 * kMaxCutBars;

// The label points of one section in its frame (before any formwork shift): the point, the side it
// is labelled on and the bar's position in the cut-bar list.
struct SectionLabelPoints {
  float x[kMaxSectionLabels], y[kMaxSectionLabels];
  int32_t side[kMaxSectionLabels];
  int32_t bar[kMaxSectionLabels];
  int32_t n = 0;
  void add(float px, float py, int32_t j) {
    if (n >= kMaxSectionLabels) return;
    x[n] = px;
    y[n] = py;
    side[n] = 0;
    bar[n] = j;
    ++n;
  }
};

// What the labels read of the section's frame.
struct SectionFrame {
  float px, py;
  int32_t b1, tmax, bmin;
  float left, right;
  float shift;  // the formwork shift
};

// Places and draws the labels of both sides with the current pen, then, for local numbers, the note
// table right of the section.
void label_section_bars(const int32_t& no, SectionLabelPoints& points, const SectionFrame& frame,
                        const float* upper_x, const float* upper_y, const int32_t& upper_n, const float* lower_x,
                        const float* lower_y, const int32_t& lower_n);

// The N labels of one side (1 upper, 2 lower) placed along that side's outline: from their starting
// places (LX, LY) onto the outline's row, spaced at least 4.2 drawing scales apart, and exchanged
// where two leaders from the bar points (BX, BY) cross (each pair once).
void ADJUST_LABELCODESITE(const float* outline_x, const float* outline_y, const int32_t& outline_n, const int32_t& n,
                          const float* bx, const float* by, float* lx, float* ly, const int32_t& side);

// Draws the N labels with their leaders, all F higher; J(1..N) holds the bars' list positions.
void LABEL_REINCODE(const int32_t& n, const int32_t* j, const float* bx, const float* by, const float* lx,
                    const float* ly, const int32_t& side, const float& f);

// TEXT (20 characters) := the grade character, the diameter, "@" and the spacing of the bar at
// position J of the cut-bar list, then a zero byte; L := its length.
void GET_REINSTRING(const int32_t& j, char* text, int32_t& l);

// The note table of local numbers: a title, then each distinct number of J(1..N) in a circle beside
// its bar's description, in columns between YTOP and YBOT from X; equal descriptions in a column
// share one cell.
void DRAW_REINCODE_NOTE(const int32_t& n, const int32_t* j, const float& ytop, const float& ybot, const float& x,
                        const float& th, const float& tw);

}  // namespace qm
