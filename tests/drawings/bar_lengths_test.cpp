// Bar lengths, lap joints and weights: every row of the length table, the joint count, method and lap
// by grade, diameter, coating, concrete and correction index, the method names, the varying size and
// the weight table.
#include "drawings/bar_lengths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/gbk.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"

namespace {

using namespace qm;

// Adds nothing to FreshBlocks; it only names the suite, and LapJoints extends it with a filled lap
// table.
class BarLengths : public qmtest::FreshBlocks {};

// In the worked sums M(k) is the mean of size k and s9, halved as whole numbers, so M(2) = (301 +
// 1100) div 2 = 700 and the half is lost. D(a, b) is the slanted length, the root of a^2 + b^2
// rounded to the nearest millimetre. A new row should be worked with the same two rules, because
// rounding at another step shifts the result by 1.
TEST_F(BarLengths, EveryShapeOfTheLengthTable) {
  // One set of sizes for every shape, s9 unlike every size that varies; d = 10, so two hooks add 125,
  // INT(... + 6.25 d) adds 62 to a whole sum and NINT(6.25 d) adds 63. Worked by hand from the table:
  // M(1) = (1000 + 1100) div 2 = 1050, M(2) = 1401 div 2 = 700, M(3) = 750, M(4) = 850;
  // D(301, 400) = 501 (500.6), D(600, 500) = 781 (781.02), D(500, 1200) = 1300, D(1000, 301) = 1044
  // (1044.3), D(400, 600) = 721 (721.1).
  const int32_t sizes[kShapeSizeCount] = {1000, 301, 400, 600, 500, 1200, 70, 25, 1100};
  struct Case {
    int32_t shape;
    const char* worked;
    int32_t want;
  } cases[] = {
      {1, "1050 + 301 + 400", 1751},
      {17, "as 1", 1751},
      {3, "1050 + 125", 1175},
      {6, "as 3", 1175},
      {7, "M(1)", 1050},
      {12, "s1", 1000},
      {13, "s1", 1000},
      {20, "1000 + 700 + 125", 1825},
      {22, "as 20", 1825},
      {21, "1000 + 700", 1700},
      {23, "INT(1000 + 700 + 62.5)", 1762},
      {27, "2000 + 700 + 125", 2825},
      {36, "1000 + 700 + 400 + 125", 2225},
      {38, "1000 + 602 + 400 + 600 + 125", 2727},
      {49, "1000 + 301 + 750", 2051},
      {51, "1000 + 301 + 400 + 600 + 125", 2426},
      {328, "as 51", 2426},
      {53, "1000 + 301 + 400 + 125", 1826},
      {101, "1000 + 2 x 701", 2402},
      {137, "1050 + 600 + 500 + 501 + 125", 2776},
      {138, "1050 + 600 + 500 + 501", 2651},
      {141, "1050 + 501 + 125", 1676},
      {142, "1050 + 501", 1551},
      {146, "1050 + 600 + 501 + 125", 2276},
      {147, "1050 + 600 + 501", 2151},
      {158, "1000 + 850 + 70 + 501 + 1300", 3721},
      {159, "as 158 + 125", 3846},
      {467, "1000 + 850 + 501 + 1300 + 125 (s7 dropped)", 3776},
      {468, "1000 + 850 + 501 + 1300", 3651},
      {469, "1000 + 850 + 501 + 1300 + 63", 3714},
      {176, "1000 + 850 + 500 + 501 + 63", 2914},
      {187, "1050 + 301 + 400 + 781", 2532},
      {473, "as 187 + 125", 2657},
      {476, "INT(2532 + 62.5)", 2594},
      {232, "INT(1050 + 501 + 62.5)", 1613},
      {256, "1050 + 301 + 721", 2072},
      {448, "as 256 + 63", 2135},
      {270, "1044 + 750 + 781", 2575},
      {452, "as 270 + 125", 2700},
      {464, "INT(240 + 1000 / 301 x sqrt((pi x 410)^2 + 301^2)) = INT(240 + 3.3223 x 1322.75)", 4634},
      {470, "1000 + 301 + 750 + 125", 2176},
      {471, "1000 + 301 + 750 + 600 + 125", 2776},
      {472, "1000 + 301 + 750 + 600", 2651},
      {479, "INT(2651 + 62.5)", 2713},
      {474, "1000 + 301 + 750 + 600 + 500 + 125", 3276},
      {475, "1000 + 301 + 750 + 600 + 500", 3151},
      {477, "1000 + 501 + 850 + 500 + 1200 + 125", 4176},
      {478, "1000 + 501 + 850 + 500 + 1200", 4051},
      {0, "no rule", 0},
      {999, "no rule", 0},
  };
  for (const auto& c : cases) {
    // LEN_STEEL gets a writable array and changes it for some shapes, so each case works on its
    // own copy. With one shared array the zero left by shape 469 would still be there for shape
    // 176, whose check expects 70.
    int32_t s[kShapeSizeCount];
    std::memcpy(s, sizes, sizeof s);
    EXPECT_EQ(LEN_STEEL(c.shape, s, 10), c.want) << "shape " << c.shape << ": " << c.worked;
    // Shapes 467 to 469 leave s7 out of the sum and also clear it in the caller's array; every
    // other shape in the table must leave it at 70.
    EXPECT_EQ(s[6], c.shape >= 467 && c.shape <= 469 ? 0 : 70) << "shape " << c.shape << ": s7 on the copy";
  }
}

// Shape 464 divides s1 by the pitch s2 as a real number, and its circle is s3 + d across: 300 + 10
// = 310 here. A pitch of 0 or less gives length 0 instead of a division. In the row for shape 137,
// s9 equals s1 so that M(1) stays 3000; with s9 = 0 it would be 1500.
TEST_F(BarLengths, SpiralAndTheExampleOfShape137) {
  struct Case {
    const char* what;
    int32_t shape;
    int32_t s[kShapeSizeCount];
    int32_t d, want;
  } cases[] = {
      {"137: 3000 + 200 + 200 + D(300, 400) + 12.5 x 12", 137, {3000, 300, 400, 200, 200, 0, 0, 0, 3000}, 12, 4050},
      // 1500 / 200 = 7.5 turns: 240 + 7.5 x sqrt((pi x 310)^2 + 200^2) = 240 + 7.5 x 994.22 = 7696.6 (a
      // whole-number quotient of 7 turns would give 7199).
      {"spiral of 7.5 turns", 464, {1500, 200, 300, 0, 0, 0, 0, 0, 0}, 10, 7696},
      {"spiral of pitch 0", 464, {1500, 0, 300, 0, 0, 0, 0, 0, 0}, 10, 0},
      {"spiral of negative pitch", 464, {1500, -200, 300, 0, 0, 0, 0, 0, 0}, 10, 0},
  };
  for (const auto& c : cases) {
    int32_t s[kShapeSizeCount];
    std::memcpy(s, c.s, sizeof s);
    EXPECT_EQ(LEN_STEEL(c.shape, s, c.d), c.want) << c.what;
  }
}

// The lap parameters of the cases below: element i of the lap table holds 100 + i, so a lap of
// (100 + i) x d names the element read, i = (t - 1) + 10 (c - 1) + 50 k. Grade 1 bands up to 25, 28,
// 32, 40 mm; grade 2 up to 12, 16, 20, 25 with the methods 0, 1, 2, 5 and stock lengths 9000, 9000,
// 12000, 6000; grade 3 bands with the methods 3, 4, 6, 7 and then 8, 9 below.
class LapJoints : public BarLengths {
 protected:
  void SetUp() override {
    BarLengths::SetUp();
    // The smallest value, 100, gives at least 1000 for a 10 mm bar, well above the shortest tied
    // lap of 300, so that limit cannot hide which element was read.
    for (int32_t i = 0; i < kLapTableSize; ++i) CLAPPARA.lap[i] = 100 + i;
    // Selects the middle of the three layers (k = 1), so that a lookup slipping to either
    // neighbour shows.
    CLAPPARA.lap_class = 1;
    // Records are stored by grade less one, each as upper diameters, methods and stock lengths of
    // four bands. A limit belongs to its own band: in grade 2, d = 14 lies over 12 and within 16,
    // so it takes band 2.
    CLAPPARA.joints[0] = {{25, 28, 32, 40}, {0, 0, 0, 0}, {9000, 9000, 9000, 9000}};
    CLAPPARA.joints[1] = {{12, 16, 20, 25}, {0, 1, 2, 5}, {9000, 9000, 12000, 6000}};
    CLAPPARA.joints[2] = {{12, 16, 20, 25}, {3, 4, 6, 7}, {9000, 9000, 9000, 9000}};
  }
  // No case expects -1, so an output the routine fails to write shows up as a mismatch.
  struct Joints {
    int32_t nj = -1, lap = -1, method = -1;
  };
  static Joints joints(int32_t l, int32_t d, int32_t g, int32_t c) {
    Joints j;
    STEEL_LAPNUB(l, d, g, c, j.nj, j.lap, j.method);
    return j;
  }
  // The tied lap of element (t, c, k) for diameter d.
  static int32_t tied(int32_t t, int32_t c, int32_t k, int32_t d) { return (100 + (t - 1) + 10 * (c - 1) + 50 * k) * d; }
};

// Joints are pieces less one, the pieces rounded up: 18001 over 9000 needs three pieces, hence 2
// joints, while length 0 gives 0 and not -1. The lap does not depend on the length, so it is
// expected even where there are no joints. As an example, tied(1, 3, 1, 20) is (100 + 0 + 20 + 50)
// x 20 = 3400.
TEST_F(LapJoints, JointsMethodAndLapOfOneBar) {
  struct Case {
    const char* what;
    int32_t l, d, g, c;
    int32_t coated2, coated3, lap_class;
    int32_t nj, lap, method;
  } cases[] = {
      {"12000 over stock 9000: 2 pieces, 1 joint", 12000, 20, 1, 30, 0, 0, 1, 1, tied(1, 3, 1, 20), 0},
      {"exactly 9000: no joint", 9000, 20, 1, 30, 0, 0, 1, 0, tied(1, 3, 1, 20), 0},
      {"two stock lengths and 1 mm: 2 joints", 18001, 20, 1, 30, 0, 0, 1, 2, tied(1, 3, 1, 20), 0},
      {"grade 1, d 25: steel type 1", 12000, 25, 1, 30, 0, 0, 1, 1, tied(1, 3, 1, 25), 0},
      {"grade 1, d 26: steel type 2", 12000, 26, 1, 30, 0, 0, 1, 1, tied(2, 3, 1, 26), 0},
      {"grade 2 plain, whatever grade 3's switch: type 3", 100, 10, 2, 30, 0, 1, 1, 0, tied(3, 3, 1, 10), 0},
      {"grade 2 coated, d <= 25: type 5", 100, 10, 2, 30, 1, 0, 1, 0, tied(5, 3, 1, 10), 0},
      {"grade 3, band 1: method 3 has no lap", 100, 10, 3, 30, 0, 0, 1, 0, 0, 3},
      {"grade 3, band 4: method 7 has none either", 100, 25, 3, 30, 0, 0, 1, 0, 0, 7},
      {"C15: concrete class 1", 100, 10, 2, 15, 0, 0, 1, 0, tied(3, 1, 1, 10), 0},
      {"C25: class 2", 100, 10, 2, 25, 0, 0, 1, 0, tied(3, 2, 1, 10), 0},
      {"C60: class 5", 100, 10, 2, 60, 0, 0, 1, 0, tied(3, 5, 1, 10), 0},
      {"correction index 0", 100, 10, 2, 30, 0, 0, 0, 0, tied(3, 3, 0, 10), 0},
      {"correction index 2", 100, 10, 2, 30, 0, 0, 2, 0, tied(3, 3, 2, 10), 0},
      {"a stored index of 7 reads the last layer", 100, 10, 2, 30, 0, 0, 7, 0, tied(3, 3, 2, 10), 0},
      {"a stored index of -1 reads the first", 100, 10, 2, 30, 0, 0, -1, 0, tied(3, 3, 0, 10), 0},
      {"band 2 of grade 2: single weld, 10 d", 100, 14, 2, 30, 0, 0, 1, 0, 140, 1},
      {"band 3 of grade 2: double weld, 5 d; stock 12000", 12000, 18, 2, 30, 0, 0, 1, 0, 90, 2},
      {"above the fourth limit: band 4's method and stock", 12001, 28, 2, 30, 0, 0, 1, 2, 0, 5},
      {"length 0: no joints", 0, 20, 1, 30, 0, 0, 1, 0, tied(1, 3, 1, 20), 0},
      {"grade 4: no record, no joints, no lap", 12000, 20, 4, 30, 0, 0, 1, 0, 0, 0},
      {"grade 0: the same", 12000, 20, 0, 30, 0, 0, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // SetUp runs once for the whole table, so both switches and the correction index are written
    // for every case; otherwise the coated row would alter the rows after it.
    CREINPARA.grade2_coated = c.coated2;
    CREINPARA.grade3_coated = c.coated3;
    CLAPPARA.lap_class = c.lap_class;
    const Joints j = joints(c.l, c.d, c.g, c.c);
    EXPECT_EQ(j.nj, c.nj) << c.what;
    EXPECT_EQ(j.lap, c.lap) << c.what;
    EXPECT_EQ(j.method, c.method) << c.what;
    int32_t method = -1, lap = -1;
    // The two narrower queries must agree with STEEL_LAPNUB for the same bar. The argument order
    // differs: concrete comes first here and last there.
    GET_STEELLALEN(c.c, c.d, c.g, method, lap);
    EXPECT_EQ(method, c.method) << c.what;
    EXPECT_EQ(lap, c.lap) << c.what;
    method = -1;
    GET_STEELLAPMETHOD(c.d, c.g, method);
    EXPECT_EQ(method, c.method) << c.what;
  }
}

// Diameter 10 falls in band 1 and 28, above the last limit, in band 4, so the methods at indices 0
// and 3 are the ones these cases read. Coated bars change type above 25 mm: grade 2 goes from 5 to
// 6, grade 3 from 9 to 10. Type 10 at 28 mm gives (100 + 9 + 20 + 50) x 28 = 5012.
TEST_F(LapJoints, SteelTypesOfCoatedBarsAndTheShortestTiedLap) {
  // Only the tied method gives F x d: every band of grades 2 and 3 is made a tied one.
  CLAPPARA.joints[1].methods[0] = CLAPPARA.joints[1].methods[3] = 0;
  CLAPPARA.joints[2].methods[0] = CLAPPARA.joints[2].methods[3] = 0;
  CREINPARA.grade2_coated = CREINPARA.grade3_coated = 1;
  struct Case {
    int32_t g, d, type;
  } cases[] = {{2, 10, 5}, {2, 28, 6}, {3, 10, 9}, {3, 28, 10}};
  for (const auto& c : cases) {
    int32_t method = -1, lap = -1;
    GET_STEELLALEN(30, c.d, c.g, method, lap);
    EXPECT_EQ(lap, tied(c.type, 3, 1, c.d)) << "grade " << c.g << ", d " << c.d << ": type " << c.type;
  }
  // Overwrites element 70, the one read for steel type 1, concrete class 3 and layer 1, so that
  // factor times diameter drops under the minimum.
  CLAPPARA.lap[(1 - 1) + 10 * (3 - 1) + 50 * 1] = 28;
  int32_t method = -1, lap = -1;
  GET_STEELLALEN(30, 10, 1, method, lap);
  EXPECT_EQ(lap, 300) << "28 x 10 = 280 is below the shortest tied lap";
}

// A 20 mm bar of grade 1 lies in band 1, so only the first stock length matters. Values of 0 and
// -9000 must end in no joints rather than a division; 1 is the smallest length still divided by.
TEST_F(LapJoints, AStockLengthBelowOneGivesNoJoints) {
  CLAPPARA.joints[0].stock_lengths[0] = 0;
  EXPECT_EQ(joints(12000, 20, 1, 30).nj, 0);
  CLAPPARA.joints[0].stock_lengths[0] = -9000;
  EXPECT_EQ(joints(12000, 20, 1, 30).nj, 0);
  CLAPPARA.joints[0].stock_lengths[0] = 1;
  EXPECT_EQ(joints(3, 20, 1, 30).nj, 2) << "three pieces of 1 mm";
}

// Lengths count GBK bytes, two for a Chinese character and one for a bracket: method 8 has five
// characters and two brackets, 12 bytes.
TEST_F(BarLengths, JointMethodNames) {
  struct Case {
    int32_t method;
    const char* name;
    int32_t bytes;
  } cases[] = {{0, "绑扎接头", 8},   {1, "单面焊", 6},   {2, "双面焊", 6},     {3, "电渣压力焊", 10},
               {4, "锥螺纹连接", 10}, {5, "直螺纹连接", 10}, {6, "对焊接头", 8}, {7, "套管挤压", 8},
               {8, "锥螺纹(可调)", 12}, {9, "气压焊", 6},   {10, nullptr, 0}, {-1, nullptr, 0}};
  for (const auto& c : cases) {
    char text[80];
    // The filler tells bytes never written from the blanks that pad a name to 80.
    std::memset(text, 'x', sizeof text);
    int32_t len = 77;
    GET_STEELLAPNAME(c.method, text, len);
    if (c.name == nullptr) {
      // An unknown method must leave both the length and the text as the caller had them.
      EXPECT_EQ(len, 77) << c.method;
      EXPECT_EQ(std::string(text, 80), std::string(80, 'x')) << c.method;
      continue;
    }
    EXPECT_EQ(len, c.bytes) << c.method;
    EXPECT_EQ(std::string(text, static_cast<size_t>(len)), GBK(c.name)) << c.method;
    EXPECT_EQ(std::string(text + len, static_cast<size_t>(80 - len)), std::string(static_cast<size_t>(80 - len), ' '))
        << c.method << ": blank-padded";
  }
}

// The answer is the number of the size, counted from 1, or 0 for none. For shapes 20, 49 and 158
// it is the size averaged with s9 in the length table: M(2), M(3), M(4). Shape 6 reports 0
// although it has a length.
TEST_F(BarLengths, TheSizeThatVariesAlongALayout) {
  struct Case {
    int32_t shape, k;
  } cases[] = {{1, 1},   {101, 1}, {476, 1}, {20, 2}, {33, 2}, {36, 2},  {49, 3},
               {479, 3}, {158, 4}, {478, 4}, {6, 0},  {464, 0}, {0, 0}, {999, 0}};
  for (const auto& c : cases) {
    int32_t k = -1;
    GET_CHENGESEGMENT(c.shape, k);
    EXPECT_EQ(k, c.k) << "shape " << c.shape;
  }
}

// Weights come back in grams for a length in millimetres: 0.617 kg/m over 1000 mm is 617. A
// diameter outside the table falls back on the circle's area times 0.00785 g per cubic millimetre,
// and a diameter of 0 or less weighs nothing.
TEST_F(BarLengths, WeightsByTableAndBySection) {
  struct Case {
    const char* what;
    int32_t d, l;
    float want, tolerance;
  } cases[] = {
      {"d 10 over 1000 mm: 0.617 kg/m", 10, 1000, 617.0f, 1e-3f},
      {"d 50 over 2000 mm: 15.42 kg/m", 50, 2000, 30840.0f, 1e-2f},
      {"d 24 is not in the table: 576 x 0.7853981 x 0.00785 x 1000", 24, 1000, 3551.256f, 0.01f},
      {"d 0", 0, 1000, 0.0f, 0.0f},
      {"d -12", -12, 1000, 0.0f, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(STEELWEIGHT(c.d, c.l), c.want, c.tolerance) << c.what;
}

}  // namespace
