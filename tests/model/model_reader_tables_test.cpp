// The derived tables the component store reads: column rows, section sizes, cap placements, cap kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model/model_reader.h"

namespace {

// Checks the conversions from raw model values to table rows, with no file or shared block
// involved. The cap-kind record keeps integers and reals side by side in int32 words, so real_of
// copies the bits of such a word instead of converting its number.
float real_of(int32_t w) {
  float f;
  std::memcpy(&f, &w, 4);
  return f;
}

// Values outside the range stop at its ends and NaN gives 0; a plain cast is undefined for both.
TEST(ModelReaderTables, TruncationTowardZeroWithinTheIntegerRange) {
  struct Case {
    float v;
    int32_t expect;
  } cases[] = {{2.9f, 2}, {-2.9f, -2}, {0.0f, 0}, {3.0e9f, INT32_MAX}, {-3.0e9f, INT32_MIN}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(qm::truncate_to_i32(c.v), c.expect) << c.v;
}

TEST(ModelReaderTables, ColumnAndPlacementRowsTurnTheirLastWordsIntoReals) {
  qm::ColumnTableRow c = qm::column_table_row({7, 2, -150, 40, 90});
  EXPECT_EQ(c.node, 7);
  EXPECT_EQ(c.section, 2);
  EXPECT_FLOAT_EQ(c.offset_x, -150.0f);
  EXPECT_FLOAT_EQ(c.angle, 90.0f);
  qm::CapPlacementRow p = qm::cap_placement_row({1, 2, 3, -4, 5});
  EXPECT_EQ(p.w2, 2);
  EXPECT_FLOAT_EQ(p.w4, -4.0f);
  auto s = qm::section_size_row({500.7f, -399.9f});
  EXPECT_EQ(s[0], 500);
  EXPECT_EQ(s[1], -399);
  // Five four-byte words without padding, as many as each input row has.
  static_assert(sizeof(qm::ColumnTableRow) == 20 && sizeof(qm::CapPlacementRow) == 20);
}

TEST(ModelReaderTables, CapKindRecordByStepCount) {
  std::array<float, 40> A{};
  A[0] = 2;      // flag word
  A[3] = 1500;   // word 4: divided by 1000
  A[4] = 0.25f;  // word 5: divided by 0.001
  A[6] = 0.3f;   // word 7: times 1000
  A[7] = 0.45f;  // word 8: times 1000
  // Word k holds k * 10 + 0.5, so a result tells which word it came from.
  for (int k = 9; k <= 40; ++k) A[k - 1] = static_cast<float>(k * 10) + 0.5f;
  struct Case {
    float steps;
  } cases[] = {{0}, {2}, {5}};
  for (const auto& c : cases) {
    A[1] = c.steps;
    int s = static_cast<int>(c.steps);
    std::array<int32_t, 23> r;
    r.fill(-7);  // what the record held before
    qm::fill_cap_kind_record(A, r);
    EXPECT_EQ(r[0], 2);
    for (int k = 1; k <= 5; ++k) {
      // The runs are packed by step count: with 2 steps they start at words 9, 11 and 13, giving
      // 90, 110 and 130. Slots past the step count keep their old -7.
      EXPECT_EQ(r[k], k <= s ? (8 + k) * 10 : -7) << "steps " << s << " width " << k;
      EXPECT_EQ(r[5 + k], k <= s ? (8 + s + k) * 10 : -7);
      EXPECT_EQ(r[10 + k], k <= s ? (8 + 2 * s + k) * 10 : -7);
    }
    EXPECT_EQ(r[16], s);
    EXPECT_NEAR(real_of(r[17]), 250.0f, 1e-3);
    EXPECT_NEAR(real_of(r[18]), 1.5f, 1e-6);
    EXPECT_EQ(r[19], 300);
    EXPECT_EQ(r[20], 450);
    // The last two words follow the runs: with 2 steps, word 15 holds 150.5 and gives -150.
    EXPECT_EQ(r[21], -((9 + 3 * s) * 10));  // -(x.5) truncates toward zero
    EXPECT_EQ(r[22], -((10 + 3 * s) * 10));
  }
}

}  // namespace
