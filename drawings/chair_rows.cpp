// The chair and tie rows of the bar schedule.
#include "drawings/chair_rows.h"

#include <algorithm>
#include <cmath>

#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "drawings/bar_marks.h"

namespace qm {
namespace {

constexpr int32_t kUserNumbersMode = 1;
constexpr float kNoSecondMark = 0.01f;
constexpr int32_t kZChairShape = 101, kLeggedChairShape = 17, kTieShape = 3;
constexpr int32_t kRowFlag = 1;

// The pieces on the area, rounded to the nearest whole number, halves away from zero (in 4-byte reals,
// as the area and the density are held); 0 for a value that is no number (a damaged file).
int32_t pieces(float area, float density) {
  const float product = area * density;
  const double v = std::round(product);
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::clamp(v, double{INT32_MIN}, double{INT32_MAX}));
}

// The working row cleared and filled with what chair and tie rows have in common.
REINTABLE_ROW& working_row(float mark, int32_t count, int32_t grade, int32_t diameter, int32_t shape) {
  REINTABLE_ROW& w = CREINTABLE.working;
  w = REINTABLE_ROW{};
  w.mark = mark;
  w.bar_count = count;
  w.grade = grade;
  w.diameter = diameter;
  w.spacing = 0;
  w.shape = shape;
  w.code = kRowFlag;
  return w;
}

// The row's mark under MODE, the next free one for a second mark that was never set.
float row_mark(int32_t mode, float mark, float second_mark) {
  if (mode != kUserNumbersMode) return mark;
  if (second_mark >= kNoSecondMark) return second_mark;
  int32_t largest = 0;
  GET_MAXREINCODE(largest);
  return static_cast<float>(int64_t{largest} + 1);
}

// The working row merged into the schedule; the mark it was given.
float merge_working_row() {
  float mark = 0.0f;
  int32_t first = 0;
  MERGE_REINNO(mark, first);
  return mark;
}

}  // namespace

void FORM_MADENG_LINKREIN(const int32_t& mode) {
  for (int32_t k = 1, n = std::clamp(CMADENG.count, 0, kMaxChairAreas); k <= n; ++k) {
    MADENG_AREA& a = CMADENG.area(k);
    if (a.in_use == 0) continue;
    if (a.chair_diameter > 0 && a.chair_density > 0.0f) {
      const int32_t l1 = a.chair_sizes[0], l2 = a.chair_sizes[1], l3 = a.chair_sizes[2];
      const int32_t shape = a.chair_type == 0 ? kZChairShape : kLeggedChairShape;
      REINTABLE_ROW& w = working_row(row_mark(mode, a.chair_mark, a.second_chair_mark),
                                     pieces(a.net_area, a.chair_density), a.chair_grade, a.chair_diameter, shape);
      if (a.chair_type == 0) {
        w.sizes[0] = l1;
        w.sizes[1] = l2;
        w.sizes[2] = l3;
        w.straight_length = l1 + 2 * (l2 + l3);
      } else if (a.chair_type == 1 || a.chair_type == 2) {
        w.sizes[0] = w.straight_length = l1 + (a.chair_type == 1 ? 3 : 4) * l2;
      }
      a.chair_mark = merge_working_row();
    }
    if (a.tie_diameter > 0 && a.tie_density > 0.0f) {
      REINTABLE_ROW& w = working_row(row_mark(mode, a.tie_mark, a.second_tie_mark),
                                     pieces(a.net_area, a.tie_density), a.tie_grade, a.tie_diameter, kTieShape);
      w.sizes[0] = w.straight_length = a.tie_length;
      a.tie_mark = merge_working_row();
    }
  }
}

}  // namespace qm
