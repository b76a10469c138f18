// The shape number of a laid bar and its sizes, as three tables: the shape by end-type pair and
// right-angle flags, its mirror for top bars, and the sizes each shape carries.
#include "drawings/bar_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "blocks/bar_stores.h"
#include "blocks/reintable_block.h"

namespace qm {

namespace {

constexpr int32_t kRightAngle = 9000;  // hundredths of a degree
constexpr double kPi = 3.14159265358979323846;

int32_t to_i32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Rounds to the nearest whole millimetre, halves away from zero; a length beyond the 4-byte range
// (a damaged record) stops at its edge instead of overflowing.
int64_t nint(double v) {
  if (!(v == v)) return 0;
  return std::llround(std::clamp(v, -2.0e9, 2.0e9));
}

// One end of the working bar record as the shape rules read it.
struct End {
  int32_t type, a, b, c;
  int32_t theta;  // |bend angle|, hundredths of a degree
  bool right() const { return theta == kRightAngle; }
  // A leg's projections are truncated toward zero. A leg whose projection is whole (200 at 30
  // degrees: 100) must not lose a millimetre to the rounding of the sine, so a value within a
  // millionth of a millimetre below a whole number counts as that number.
  int32_t projection(double f) const {
    const double v = b * f;
    return static_cast<int32_t>(std::trunc(v + (v < 0 ? -1e-6 : 1e-6)));
  }
  int32_t cos_part() const { return projection(std::cos(theta * 0.01 * kPi / 180.0)); }
  int32_t sin_part() const { return projection(std::sin(theta * 0.01 * kPi / 180.0)); }
};

End end_of(const REIN_RECORD& r, int e) {
  const int16_t* s = e == 1 ? r.start_end : r.far_end;
  const int32_t* angles = e == 1 ? r.start_angles : r.far_angles;
  return End{s[0], s[1], s[2], s[3], std::abs(angles[1])};
}

// An end without a bent leg has no bend; an end without a bend is straight and carries its legs in
// its first segment.
void normalise_end(int16_t* s, int32_t* angles) {
  if (s[2] == 0) angles[1] = 0;
  if (angles[1] == 0) {
    s[1] = static_cast<int16_t>(std::clamp<int32_t>(s[1] + s[2] + s[3], INT16_MIN, INT16_MAX));
    s[2] = 0;
    s[3] = 0;
    s[0] = 1;
  }
}

// The shape of a bar by the pair of end types (the lower type first, whichever end has it) and by
// the right-angle flags, indexed R(lower-type end) + 2 x R(higher-type end); for two ends of one type,
// R(end 1) + 2 x R(end 2), so entries 1 and 2 are the "exactly one" shape.
struct ShapeCell {
  int32_t low_type, high_type;
  int32_t grade1[4];
  int32_t grades23[4];
};
constexpr ShapeCell kShapeCells[] = {
    {1, 1, {3, 3, 3, 3}, {17, 17, 17, 17}},
    {1, 2, {141, 141, 22, 22}, {142, 142, 21, 21}},
    {1, 3, {146, 146, 470, 470}, {147, 147, 49, 49}},
    {2, 2, {452, 448, 448, 36}, {270, 256, 256, 1}},
    {2, 3, {467, 137, 473, 471}, {468, 138, 187, 472}},
    {3, 3, {159, 477, 477, 474}, {158, 478, 478, 475}},
};

// Top bars are drawn from the other side: these shapes take their mirror image.
struct Mirror {
  int32_t shape, top;
};
constexpr Mirror kTopMirror[] = {{22, 23},   {36, 1},    {137, 176}, {141, 232}, {448, 256},
                                 {452, 270}, {467, 469}, {471, 479}, {473, 476}};

// The sizes of a shape. Each size is a quantity of one end: end 1 or 2; the bent end (end 1 unless
// b1 = 0); the three-segment end X (end 1 unless c1 = 0) and the other end Y; Z (end 2 when the bend
// of end 1 is a right angle, else end 1) and the other end W; P (end 1 when its bend is a multiple of
// a right angle, else end 2) and the other end Q.
enum class Of { None, End1, End2, Bent, X, Y, Z, W, P, Q };
enum class Size { None, S, B, C, Cos, Sin, MinB, MaxB };
struct Term {
  Of of;
  Size size;
};
constexpr Term kS{Of::None, Size::S};
constexpr Term b(Of of) { return {of, Size::B}; }
constexpr Term c(Of of) { return {of, Size::C}; }
constexpr Term cos_of(Of of) { return {of, Size::Cos}; }
constexpr Term sin_of(Of of) { return {of, Size::Sin}; }

struct SizeRow {
  int32_t shapes[3];  // 0 ends the list
  Term sizes[7];      // w8..w14
};
constexpr SizeRow kSizeRows[] = {
    {{3, 17}, {kS}},
    {{1}, {kS, {Of::None, Size::MinB}, {Of::None, Size::MaxB}}},
    {{21, 22, 23}, {b(Of::Bent), kS}},
    {{36}, {b(Of::End1), kS, b(Of::End2)}},
    {{49, 470}, {c(Of::Bent), b(Of::Bent), kS}},
    {{137, 138}, {kS, cos_of(Of::X), sin_of(Of::X), c(Of::X), b(Of::Y)}},
    {{141, 142}, {kS, cos_of(Of::Bent), sin_of(Of::Bent)}},
    {{146, 147}, {kS, cos_of(Of::Bent), sin_of(Of::Bent), c(Of::Bent)}},
    {{158, 159},
     {c(Of::End1), sin_of(Of::End1), cos_of(Of::End1), kS, cos_of(Of::End2), sin_of(Of::End2), c(Of::End2)}},
    {{176}, {c(Of::X), cos_of(Of::X), sin_of(Of::X), kS, b(Of::Y)}},
    {{187, 473, 476}, {kS, b(Of::X), c(Of::X), sin_of(Of::Y), cos_of(Of::Y)}},
    {{232}, {kS, sin_of(Of::Bent), cos_of(Of::Bent)}},
    {{256, 448}, {kS, b(Of::P), sin_of(Of::Q), cos_of(Of::Q)}},
    {{270, 452}, {sin_of(Of::End1), cos_of(Of::End1), kS, cos_of(Of::End2), sin_of(Of::End2)}},
    {{467, 468, 469}, {c(Of::X), sin_of(Of::X), cos_of(Of::X), kS, cos_of(Of::Y), sin_of(Of::Y)}},
    {{471, 472, 479}, {c(Of::X), b(Of::X), kS, b(Of::Y)}},
    {{474, 475}, {c(Of::End1), b(Of::End1), kS, b(Of::End2), c(Of::End2)}},
    {{477, 478}, {c(Of::Z), sin_of(Of::Z), cos_of(Of::Z), kS, b(Of::W), c(Of::W)}},
};

const SizeRow* size_row_of(int32_t shape) {
  for (const SizeRow& row : kSizeRows)
    for (int32_t s : row.shapes)
      if (s != 0 && s == shape) return &row;
  return nullptr;
}

// Which end (1 or 2) each end name stands for on this bar.
int32_t end_number(Of of, const End& e1, const End& e2) {
  switch (of) {
    case Of::End1: return 1;
    case Of::End2: return 2;
    case Of::Bent: return e1.b != 0 ? 1 : 2;
    case Of::X: return e1.c != 0 ? 1 : 2;
    case Of::Y: return e1.c != 0 ? 2 : 1;
    case Of::Z: return e1.theta == kRightAngle ? 2 : 1;
    case Of::W: return e1.theta == kRightAngle ? 1 : 2;
    case Of::P: return e1.theta % kRightAngle == 0 ? 1 : 2;
    case Of::Q: return e1.theta % kRightAngle == 0 ? 2 : 1;
    case Of::None: break;
  }
  return 1;
}

int32_t size_value(const Term& t, const End& e1, const End& e2, int32_t s) {
  const End& e = end_number(t.of, e1, e2) == 1 ? e1 : e2;
  switch (t.size) {
    case Size::S: return s;
    case Size::B: return e.b;
    case Size::C: return e.c;
    case Size::Cos: return e.cos_part();
    case Size::Sin: return e.sin_part();
    case Size::MinB: return std::min(e1.b, e2.b);
    case Size::MaxB: return std::max(e1.b, e2.b);
    case Size::None: break;
  }
  return 0;
}

}  // namespace

void GET_REINSHAPENO(const int32_t& code, const int32_t& grade, int32_t& shape) {
  REIN_RECORD& w = CREINSITE.working;
  normalise_end(w.start_end, w.start_angles);
  normalise_end(w.far_end, w.far_angles);
  const End e1 = end_of(w, 1), e2 = end_of(w, 2);

  shape = 0;
  if (grade < 1 || grade > 3) return;
  const bool first_low = e1.type <= e2.type;
  const End& low = first_low ? e1 : e2;
  const End& high = first_low ? e2 : e1;
  for (const ShapeCell& cell : kShapeCells) {
    if (cell.low_type != low.type || cell.high_type != high.type) continue;
    const int k = (low.right() ? 1 : 0) + (high.right() ? 2 : 0);
    shape = grade == 1 ? cell.grade1[k] : cell.grades23[k];
    break;
  }
  if (code % 10 == kLayerTop)
    for (const Mirror& m : kTopMirror)
      if (m.shape == shape) {
        shape = m.top;
        break;
      }
}

void GET_REINSIZE(int32_t& shape, const float& da, const float& db, const int32_t& step, int32_t& length) {
  const REIN_RECORD& w = CREINSITE.working;
  REINTABLE_ROW& row = CREINTABLE.working;
  const End e1 = end_of(w, 1), e2 = end_of(w, 2);
  length = 0;
  row.length_step = step;
  row.straight_length = to_i32(int64_t{e1.a} + nint(db) + e2.a);

  const int32_t s = to_i32(nint(da) + e1.a + e2.a);
  const SizeRow* sizes = size_row_of(shape);
  for (int k = 0; k < 7; ++k) row.sizes[k] = sizes ? size_value(sizes->sizes[k], e1, e2, s) : 0;
  if (sizes == nullptr) return;
  length = s;
  if (shape == 36 && row.sizes[0] == row.sizes[2]) {  // equal hooks
    shape = 27;
    row.shape = 27;
  }
}

int32_t layout_length_step(float da, float db, int32_t n) {
  if (n == 1) return 0;
  return to_i32(nint((static_cast<double>(db) - da) / (n - 1)));
}

}  // namespace qm
