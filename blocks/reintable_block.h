// The bar schedule store: one row per kind of bar of the last formed scope. The working drawing and
// the inquiries fill it; "Quillmar.TAB" and "Inquire.TAB" keep copies of it byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qm {

inline constexpr int32_t kMaxReinTableRows = 1000;

// One schedule row, 120 words of 4 bytes (word k at byte 4(k - 1)); copied raw into the files.
struct REINTABLE_ROW {
  float mark;                  // w1: an integer for separate bars; group number + piece fraction
  int32_t labelled;            // w2: 1 once the row's first bar has been handed out
  int32_t bar_count;           // w3: summed over the merged layouts
  int32_t grade;               // w4
  int32_t diameter;            // w5, mm
  int32_t spacing;             // w6, mm
  int32_t shape;               // w7: bar-shape number
  int32_t sizes[7];            // w8..w14, mm
  int32_t length_step;         // w15: 0 when all bars of the layout are equal
  int32_t straight_length;     // w16, mm
  int32_t code;                // w17: kind x 10 + layer
  int32_t deducted_count;      // w18
  int32_t deducted[100];       // w19..w118: positions of the deducted bars in the layout
  int32_t merged_layouts;      // w119
  int32_t first_layout_count;  // w120
};
static_assert(sizeof(REINTABLE_ROW) == 480);
static_assert(offsetof(REINTABLE_ROW, code) == 4 * 16);
static_assert(offsetof(REINTABLE_ROW, merged_layouts) == 4 * 118);

struct ReinTableBlock {
  int32_t row_count;                      // 0..1000
  REINTABLE_ROW rows[kMaxReinTableRows];  // row i (from 1) is rows[i - 1]
  REINTABLE_ROW working;                  // the row of the bar in hand

  REINTABLE_ROW& row(int32_t i) { return rows[i - 1]; }
};
static_assert(offsetof(ReinTableBlock, rows) == 4);

extern ReinTableBlock CREINTABLE;

// The library's load-time state: all zero.
void reset_CREINTABLE();

}  // namespace qm
