// The shape number and sizes of a laid bar: every cell of the shape table for both grade classes, the
// top-layer mirrors, every row of the size table, the end normalisation and the length step.
#include "drawings/bar_shapes.h"

#include <gtest/gtest.h>

#include <array>

#include "blocks/bar_stores.h"
#include "blocks/reintable_block.h"
#include "fixtures/fresh_blocks.h"

namespace {

using namespace qm;

struct EndSpec {
  int16_t type, a, b, c;
  int32_t theta;  // bend angle, hundredths of a degree
};

void put_end(int16_t* shape, int32_t* angles, const EndSpec& e) {
  shape[0] = e.type;
  shape[1] = e.a;
  shape[2] = e.b;
  shape[3] = e.c;
  angles[0] = 0;
  angles[1] = e.theta;
  angles[2] = 0;
}

// The ends used below. Start ends have a first segment of 100, far ends of 120, so that S = 3000 + 220
// for the reference bar A of 3000.4 mm. Projections worked by hand, truncated toward zero:
//   S2a 200 at 60 degrees: cos 100, sin 173 (173.2)     S2b 300 at 30 degrees: cos 259 (259.8), sin 150
//   S3a 250 at 60 degrees: cos 125, sin 216 (216.5)     S3b 350 at 30 degrees: cos 303 (303.1), sin 175
// (150 and 175 are whole: the sine of 30 degrees must not cost them a millimetre.)
constexpr EndSpec St1{1, 100, 0, 0, 0}, St2{1, 120, 0, 0, 0};
constexpr EndSpec R2a{2, 100, 200, 0, 9000}, R2b{2, 120, 300, 0, 9000};
constexpr EndSpec S2a{2, 100, 200, 0, 6000}, S2b{2, 120, 300, 0, 3000};
constexpr EndSpec R3a{3, 100, 250, 400, 9000}, R3b{3, 120, 350, 500, 9000};
constexpr EndSpec S3a{3, 100, 250, 400, 6000}, S3b{3, 120, 350, 500, 3000};

constexpr int32_t kBottom = 2, kTop = 1;
constexpr float kDA = 3000.4f, kDB = 3499.6f;
constexpr int32_t kS = 3220;

class BarShapes : public qmtest::FreshBlocks {};

TEST_F(BarShapes, ShapeAndSizesByGradeEndsAndLayer) {
  struct Case {
    const char* what;
    int32_t code, grade;
    EndSpec e1, e2;
    int32_t shape;                  // after GET_REINSIZE (36 may become 27)
    std::array<int32_t, 7> sizes;   // w8..w14
    int32_t s = kS;                 // the straight run, which is LENGTH for every shape with sizes
  } cases[] = {
      // Two straight ends.
      {"1-1 grade 1", kBottom, 1, St1, St2, 3, {kS}},
      {"1-1 grade 2", kBottom, 2, St1, St2, 17, {kS}},
      {"1-1 grade 3", kBottom, 3, St1, St2, 17, {kS}},
      // A straight end and one bend: the bent end is end 2 when b1 = 0.
      {"1-2 right, grade 1", kBottom, 1, St1, R2b, 22, {300, kS}},
      {"1-2 right, grade 2", kBottom, 2, St1, R2b, 21, {300, kS}},
      {"2-1 right, grade 1: the bent end is end 1", kBottom, 1, R2a, St2, 22, {200, kS}},
      {"1-2 right, grade 1 top: 22 mirrors to 23", kTop, 1, St1, R2b, 23, {300, kS}},
      {"1-2 right hook of 200, grade 2 top: 21 has no mirror", kTop, 2, St1, {2, 120, 200, 0, 9000}, 21, {200, kS}},
      {"1-2 sloped, grade 1", kBottom, 1, St1, S2b, 141, {kS, 259, 150}},
      {"1-2 sloped, grade 2", kBottom, 2, St1, S2b, 142, {kS, 259, 150}},
      {"1-2 sloped, grade 1 top: 141 mirrors to 232", kTop, 1, St1, S2b, 232, {kS, 150, 259}},
      {"1-2 sloped, grade 1 free top bar mirrors too", 21, 1, St1, S2b, 232, {kS, 150, 259}},
      {"1-2 hook of 100 at 135 degrees: -70.7 and 70.7 truncate", kBottom, 2, St1, {2, 120, 100, 0, 13500}, 142,
       {kS, -70, 70}},
      // A straight end and two bends.
      {"1-3 right, grade 1", kBottom, 1, St1, R3b, 470, {500, 350, kS}},
      {"1-3 right, grade 2", kBottom, 2, St1, R3b, 49, {500, 350, kS}},
      {"3-1 sloped, grade 1", kBottom, 1, S3a, St2, 146, {kS, 125, 216, 400}},
      {"3-1 sloped, grade 2", kBottom, 2, S3a, St2, 147, {kS, 125, 216, 400}},
      // One bend at each end.
      {"2-2 both right, grade 1", kBottom, 1, R2a, R2b, 36, {200, kS, 300}},
      {"2-2 both right, grade 2", kBottom, 2, R2a, R2b, 1, {kS, 200, 300}},
      {"2-2 both right, grade 1 top: 36 mirrors to 1", kTop, 1, R2a, R2b, 1, {kS, 200, 300}},
      {"2-2 a bend of -90 degrees is a right angle", kBottom, 2, {2, 100, 200, 0, -9000}, R2b, 1, {kS, 200, 300}},
      {"2-2 equal hooks 150/150, grade 1 bottom: 36 becomes 27", kBottom, 1, {2, 100, 150, 0, 9000},
       {2, 120, 150, 0, 9000}, 27, {150, kS, 150}},
      {"2-2 equal hooks 150/150, grade 1 top: shape 1", kTop, 1, {2, 100, 150, 0, 9000}, {2, 120, 150, 0, 9000}, 1,
       {kS, 150, 150}},
      {"2-2 end 1 right, grade 1: b1, then end 2's sin and cos", kBottom, 1, R2a, S2b, 448, {kS, 200, 150, 259}},
      {"2-2 end 1 right, grade 2", kBottom, 2, R2a, S2b, 256, {kS, 200, 150, 259}},
      {"2-2 end 1 right, grade 1 top: 448 mirrors to 256", kTop, 1, R2a, S2b, 256, {kS, 200, 150, 259}},
      {"2-2 end 2 right, grade 1: b2, then end 1's sin and cos", kBottom, 1, S2a, R2b, 448, {kS, 300, 173, 100}},
      {"2-2 none right, grade 1", kBottom, 1, S2a, S2b, 452, {173, 100, kS, 259, 150}},
      {"2-2 none right, grade 2", kBottom, 2, S2a, S2b, 270, {173, 100, kS, 259, 150}},
      {"2-2 none right, grade 1 top: 452 mirrors to 270", kTop, 1, S2a, S2b, 270, {173, 100, kS, 259, 150}},
      // One bend and two bends: X is the three-segment end, Y the other.
      {"2-3 both right, grade 1", kBottom, 1, R2a, R3b, 471, {500, 350, kS, 200}},
      {"2-3 both right, grade 2", kBottom, 2, R2a, R3b, 472, {500, 350, kS, 200}},
      {"2-3 both right, grade 1 top: 471 mirrors to 479", kTop, 1, R2a, R3b, 479, {500, 350, kS, 200}},
      {"3-2 both right, grade 1: X is end 1", kBottom, 1, R3a, R2b, 471, {400, 250, kS, 300}},
      {"2-3 only the 3-segment end right, grade 1", kBottom, 1, S2a, R3b, 473, {kS, 350, 500, 173, 100}},
      {"2-3 only the 3-segment end right, grade 2", kBottom, 2, S2a, R3b, 187, {kS, 350, 500, 173, 100}},
      {"2-3 only the 3-segment end right, grade 1 top: 473 mirrors to 476", kTop, 1, S2a, R3b, 476,
       {kS, 350, 500, 173, 100}},
      {"2-3 only the 2-segment end right, grade 1", kBottom, 1, R2a, S3b, 137, {kS, 303, 175, 500, 200}},
      {"2-3 only the 2-segment end right, grade 2", kBottom, 2, R2a, S3b, 138, {kS, 303, 175, 500, 200}},
      {"2-3 only the 2-segment end right, grade 1 top: 137 mirrors to 176", kTop, 1, R2a, S3b, 176,
       {500, 303, 175, kS, 200}},
      {"2-3 neither right, grade 1", kBottom, 1, S2a, S3b, 467, {500, 175, 303, kS, 100, 173}},
      {"2-3 neither right, grade 2", kBottom, 2, S2a, S3b, 468, {500, 175, 303, kS, 100, 173}},
      {"2-3 neither right, grade 1 top: 467 mirrors to 469", kTop, 1, S2a, S3b, 469, {500, 175, 303, kS, 100, 173}},
      // Two bends at each end.
      {"3-3 both right, grade 1", kBottom, 1, R3a, R3b, 474, {400, 250, kS, 350, 500}},
      {"3-3 both right, grade 2", kBottom, 2, R3a, R3b, 475, {400, 250, kS, 350, 500}},
      {"3-3 end 1 right, grade 1: Z is end 2", kBottom, 1, R3a, S3b, 477, {500, 175, 303, kS, 250, 400}},
      {"3-3 end 1 right, grade 2", kBottom, 2, R3a, S3b, 478, {500, 175, 303, kS, 250, 400}},
      {"3-3 end 2 right, grade 1: Z is end 1", kBottom, 1, S3a, R3b, 477, {400, 216, 125, kS, 350, 500}},
      {"3-3 none right, grade 1", kBottom, 1, S3a, S3b, 159, {400, 216, 125, kS, 303, 175, 500}},
      {"3-3 none right, grade 2", kBottom, 2, S3a, S3b, 158, {400, 216, 125, kS, 303, 175, 500}},
      // Normalisation: no leg, no bend.
      {"an end of type 2 with leg 0 is straight", kBottom, 2, {2, 100, 0, 0, 9000}, St2, 17, {kS}},
      {"an unbent end carries its leg in its first segment", kBottom, 2, {2, 100, 200, 0, 0}, St2, 17, {3420}, 3420},
      {"an unbent end of three segments too", kBottom, 1, {3, 100, 200, 300, 0}, St2, 3, {3720}, 3720},
      // No shape for other grades.
      {"grade 4", kBottom, 4, R2a, R2b, 0, {}},
      {"grade 0", kBottom, 0, St1, St2, 0, {}},
  };
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    REIN_RECORD& w = CREINSITE.working;
    put_end(w.start_end, w.start_angles, c.e1);
    put_end(w.far_end, w.far_angles, c.e2);
    int32_t shape = -1;
    GET_REINSHAPENO(c.code, c.grade, shape);
    CREINTABLE.working.shape = shape;
    int32_t length = -1;
    GET_REINSIZE(shape, kDA, kDB, 25, length);
    const REINTABLE_ROW& row = CREINTABLE.working;
    EXPECT_EQ(shape, c.shape) << c.what;
    EXPECT_EQ(row.shape, c.shape) << c.what;
    for (int k = 0; k < 7; ++k) EXPECT_EQ(row.sizes[k], c.sizes[k]) << c.what << ": w" << k + 8;
    EXPECT_EQ(length, c.shape != 0 ? c.s : 0) << c.what;
    EXPECT_EQ(row.length_step, 25) << c.what;
    EXPECT_EQ(row.straight_length, c.s - 3000 + 3500) << c.what << ": w16 is the run of bar B";
  }
}

TEST_F(BarShapes, NormalisationRewritesTheEndsOfTheWorkingRecord) {
  REIN_RECORD& w = CREINSITE.working;
  put_end(w.start_end, w.start_angles, {3, 100, 200, 300, 0});
  put_end(w.far_end, w.far_angles, {2, 120, 0, 0, 9000});
  int32_t shape = 0;
  GET_REINSHAPENO(kBottom, 2, shape);
  EXPECT_EQ(w.start_end[0], 1);
  EXPECT_EQ(w.start_end[1], 600) << "100 + 200 + 300";
  EXPECT_EQ(w.start_end[2], 0);
  EXPECT_EQ(w.start_end[3], 0);
  EXPECT_EQ(w.far_end[0], 1);
  EXPECT_EQ(w.far_end[1], 120);
  EXPECT_EQ(w.far_angles[1], 0) << "no leg, no bend";
}

TEST_F(BarShapes, LengthStepOfALayout) {
  struct Case {
    const char* what;
    float da, db;
    int32_t n, want;
  } cases[] = {
      {"5 bars from 1000 to 1400", 1000.0f, 1400.0f, 5, 100},
      {"5 bars from 1400 to 1000", 1400.0f, 1000.0f, 5, -100},
      {"one bar", 1000.0f, 1400.0f, 1, 0},
      {"3 bars, half a millimetre each: away from zero", 1000.0f, 1001.0f, 3, 1},
      {"3 bars, minus half a millimetre each", 1001.0f, 1000.0f, 3, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(layout_length_step(c.da, c.db, c.n), c.want) << c.what;
}

}  // namespace
