// Bar marks and schedule rows: merging the working row into the schedule, the largest mark, and the
// check for user numbers given to bars of different kinds.
#include "drawings/bar_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "base/gbk.h"
#include "base/interaction.h"
#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr int32_t kSizeTolerance = 4;      // mm: bars cut this close alike share a row
constexpr int32_t kComparedDeducted = 19;  // deducted positions compared for bars of changing length
constexpr float kSameMark = 0.005f;        // marks are whole numbers or tenths and hundredths
constexpr float kNoMark = 0.01f;           // a row whose mark is below this was never numbered
constexpr float kSameUserNumber = 0.001f;  // user numbers this close are one number
constexpr float kUserNumberOfBar = 0.01f;  // a bar carries a number when within this of it

int32_t rows_in_use() { return std::clamp(CREINTABLE.row_count, 0, kMaxReinTableRows); }

// The whole part of a mark, truncated; a mark beyond the 4-byte range (a damaged file) stops at its
// edge.
int32_t whole_part(float v) {
  if (!(v == v)) return 0;
  const double t = std::trunc(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(t);
}

bool near(int32_t a, int32_t b) { return std::abs(int64_t{a} - b) <= kSizeTolerance; }

// Equal in kind: cut and bent alike, within 4 mm, its ends either way round. A single bar never
// shares a row with a layout of several bars.
bool same_kind(const REINTABLE_ROW& row, const REINTABLE_ROW& r) {
  if (row.grade != r.grade || row.diameter != r.diameter || row.spacing != r.spacing || row.shape != r.shape ||
      row.code != r.code)
    return false;
  for (int k = 1; k < 7; ++k)
    if (!near(row.sizes[k], r.sizes[k])) return false;
  if (!near(std::abs(row.length_step), std::abs(r.length_step))) return false;
  // The two straight runs pair up as they are or reversed; taking the two nearest values apart would
  // let a row whose runs are equal take bars whose far run is anything at all.
  const bool as_is = near(row.sizes[0], r.sizes[0]) && near(row.straight_length, r.straight_length);
  const bool reversed = near(row.sizes[0], r.straight_length) && near(row.straight_length, r.sizes[0]);
  if (!as_is && !reversed) return false;
  if ((r.length_step != 0 || row.length_step != 0) &&
      !std::equal(row.deducted, row.deducted + kComparedDeducted, r.deducted))
    return false;
  if (row.first_layout_count != r.first_layout_count && (row.first_layout_count == 1 || r.first_layout_count == 1))
    return false;
  return true;
}

// Bars of equal length add their count; a layout whose bars change length is listed once more.
void accumulate(REINTABLE_ROW& row, const REINTABLE_ROW& r) {
  if (r.length_step == 0) {
    row.bar_count += r.bar_count;
    row.deducted_count += r.deducted_count;
  } else {
    row.merged_layouts += 1;
  }
}

// The row the bar keeps its own mark in: found, or inserted in ascending mark order; 0 when full.
int32_t keep_mark_row(REINTABLE_ROW& r, float& mark) {
  const int32_t n = rows_in_use();
  mark = r.mark;
  for (int32_t i = 1; i <= n; ++i)
    if (std::fabs(CREINTABLE.row(i).mark - r.mark) < kSameMark) {
      accumulate(CREINTABLE.row(i), r);
      return i;
    }
  if (n == kMaxReinTableRows) {
    prompt(GBK("警告: 钢筋种类太多(>1000),超界 !\\"));
    return 0;
  }
  int32_t j = 1;
  while (j <= n && CREINTABLE.row(j).mark < mark) ++j;
  std::copy_backward(CREINTABLE.rows + (j - 1), CREINTABLE.rows + n, CREINTABLE.rows + n + 1);
  CREINTABLE.row(j) = r;
  CREINTABLE.row(j).merged_layouts = 1;
  CREINTABLE.row_count = n + 1;
  return j;
}

// The first numbered row of the bar's kind, or a new row with the next mark; 0 when full.
int32_t automatic_row(REINTABLE_ROW& r, float& mark) {
  const int32_t n = rows_in_use();
  for (int32_t i = 1; i <= n; ++i) {
    REINTABLE_ROW& row = CREINTABLE.row(i);
    if (row.mark < kNoMark || !same_kind(row, r)) continue;
    mark = row.mark;
    accumulate(row, r);
    return i;
  }
  int32_t largest = 0;
  GET_MAXREINCODE(largest);
  mark = static_cast<float>(int64_t{largest} + 1);
  if (n == kMaxReinTableRows) {
    prompt(GBK("警告: 钢筋类型数超界, 部分内容丢失!\\"));
    return 0;
  }
  r.mark = mark;
  CREINTABLE.row(n + 1) = r;
  CREINTABLE.row(n + 1).merged_layouts = 1;
  CREINTABLE.row_count = n + 1;
  return n + 1;
}

bool in_drawing_scope(const REIN_RECORD& bar) {
  const int32_t layer = CLAYREIN.drawing_scope;
  if (layer != 0 && bar.code % 10 != layer) return false;
  const int32_t direction = CLAYREIN.direction_filter;
  if (direction == 0) return true;
  int32_t dir = 0;
  GET_REIN_DIRECTION(static_cast<float>(bar.label_angle) / 100.0f, dir);
  return dir == direction;
}

}  // namespace

void MERGE_REINNO(float& mark, int32_t& first) {
  REINTABLE_ROW& r = CREINTABLE.working;
  r.first_layout_count = r.bar_count;
  mark = 0.0f;
  const int32_t used = CREINPARA.marks_by_user == 1 ? keep_mark_row(r, mark) : automatic_row(r, mark);
  first = 1;
  if (used == 0) return;
  REINTABLE_ROW& row = CREINTABLE.row(used);
  if (row.labelled == 1)
    first = 0;
  else
    row.labelled = 1;
}

void GET_MAXREINCODE(int32_t& m) {
  const int32_t n = rows_in_use();
  m = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t v = whole_part(CREINTABLE.row(i).mark);
    m = i == 1 ? v : std::max(m, v);
  }
}

void CHECK_SAMECODE_NOTSIZE(int32_t& n, int32_t (&numbers)[kMaxSameNumberConflicts],
                            int16_t (&pairs)[kMaxSameNumberConflicts][2]) {
  std::vector<int32_t> bars;
  const int32_t last = std::clamp(CREINSITE.count, 0, kMaxBars);
  for (int32_t i = 1; i <= last; ++i) {
    const REIN_RECORD& bar = CREINSITE.bar(i);
    if (bar.in_use != 0 && bar.shown != 0 && in_drawing_scope(bar)) bars.push_back(i);
  }
  std::vector<float> user_numbers;
  for (int32_t i : bars) {
    const float v = CREINSITE.bar(i).mark;
    const bool known = std::any_of(user_numbers.begin(), user_numbers.end(),
                                   [v](float u) { return std::fabs(u - v) < kSameUserNumber; });
    if (!known) user_numbers.push_back(v);
  }

  n = 0;
  for (float v : user_numbers) {
    if (n == kMaxSameNumberConflicts) break;
    int32_t first_bar = 0, m0 = 0;
    for (int32_t i : bars) {
      const REIN_RECORD& bar = CREINSITE.bar(i);
      if (std::fabs(bar.mark - v) >= kUserNumberOfBar) continue;
      const int32_t m = whole_part(bar.drawing_number);
      if (first_bar == 0) {
        first_bar = i;
        m0 = m;
      } else if (m != m0) {
        numbers[n] = whole_part(v * 10.0f + 0.01f);
        pairs[n][0] = static_cast<int16_t>(first_bar);
        pairs[n][1] = static_cast<int16_t>(i);
        ++n;
        break;
      }
    }
  }
}

}  // namespace qm
