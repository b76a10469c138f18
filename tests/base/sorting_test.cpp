// Sorting, list and length routines: the tie rules callers read companion arrays by, the polygon
// start corner, list compaction, rounding to 5 mm and the anchorage formula (values worked by hand).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "base/sorting.h"

namespace {

TEST(SelectionSorts, FirstOfEqualKeysComesFirstInSolveRange) {
  struct Case {
    std::vector<float> key;
    std::vector<int32_t> want_a;  // the integer companion tells which entry landed where
  };
  const Case cases[] = {
      {{5, 3, 3, 1}, {4, 2, 3, 1}},        // the first 3 (entry 2) stays before the second
      {{2, 2, 2}, {1, 2, 3}},              // all equal: nothing moves
      {{3, 1, 2, 1}, {2, 4, 3, 1}},        // after the swaps of 1 and 1 the order is 2 4 3 1
      {{7}, {1}},                          // one entry
  };
  for (const auto& c : cases) {
    const int32_t n = static_cast<int32_t>(c.key.size());
    std::vector<int32_t> a(n);
    std::vector<float> b(n), cc(n), key = c.key;
    for (int32_t i = 0; i < n; ++i) {
      a[i] = i + 1;
      b[i] = 10.0f * (i + 1);
      cc[i] = 100.0f * (i + 1);
    }
    qm::SOLVE_RANGE(a.data(), b.data(), cc.data(), key.data(), n);
    EXPECT_EQ(a, c.want_a);
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(key[i], c.key[c.want_a[i] - 1]);
      EXPECT_EQ(b[i], 10.0f * c.want_a[i]);
      EXPECT_EQ(cc[i], 100.0f * c.want_a[i]);
    }
  }
}

// Long lists go through the tree of minima: every entry must land where the selection sort puts it,
// on keys with many ties, zeros of both signs, infinities and keys that are no number (which the
// sort leaves where a step meets them), at lengths about the tree's start and far beyond it.
TEST(SelectionSorts, SolveRangeOfALongListMovesEveryEntryAsTheSelectionSort) {
  uint32_t seed = 8;
  auto next = [&](uint32_t m) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % m;
  };
  const float specials[] = {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (int32_t n : {2, 63, 64, 65, 100, 257, 1000, 5000}) {
    for (int round = 0; round < 4; ++round) {
      std::vector<float> key(static_cast<size_t>(n));
      for (float& k : key) {
        const uint32_t pick = next(100);
        k = pick < 5 ? specials[next(5)] : round == 0 ? static_cast<float>(next(8)) : static_cast<float>(next(100000)) / 7.0f;
      }
      std::vector<int32_t> a1(static_cast<size_t>(n)), a2;
      std::vector<float> b1(static_cast<size_t>(n)), c1(static_cast<size_t>(n)), b2, c2, k1 = key, k2 = key;
      for (int32_t i = 0; i < n; ++i) {
        a1[static_cast<size_t>(i)] = i + 1;
        b1[static_cast<size_t>(i)] = static_cast<float>(i);
        c1[static_cast<size_t>(i)] = static_cast<float>(-i);
      }
      a2 = a1;
      b2 = b1;
      c2 = c1;
      qm::SOLVE_RANGE(a1.data(), b1.data(), c1.data(), k1.data(), n);
      qm::solve_range_by_plain_scan(a2.data(), b2.data(), c2.data(), k2.data(), n);
      EXPECT_EQ(a1, a2) << n << " entries, round " << round;
      EXPECT_EQ(b1, b2);
      EXPECT_EQ(c1, c2);
      EXPECT_EQ(std::memcmp(k1.data(), k2.data(), k1.size() * sizeof(float)), 0);
    }
  }
}

TEST(SelectionSorts, IntegerSortsAscendAndCarryTheCompanion) {
  std::vector<int16_t> a2 = {4, -1, 4, 0, 9, -7};
  qm::RANGE_INTEGERMINTOMAX(a2.data(), 6);
  EXPECT_EQ(a2, (std::vector<int16_t>{-7, -1, 0, 4, 4, 9}));

  std::vector<int32_t> a4 = {300000, 2, -5, 2};
  qm::RANGE_INTEGER4MINTOMAX(a4.data(), 4);
  EXPECT_EQ(a4, (std::vector<int32_t>{-5, 2, 2, 300000}));

  // (3 1 1): the first 1 goes to the front (b 2), then the second 1 (b 3) before the 3.
  std::vector<int32_t> a = {3, 1, 1}, b = {1, 2, 3};
  qm::RANGE_INTEGER4MINTOMAX2(a.data(), b.data(), 3);
  EXPECT_EQ(a, (std::vector<int32_t>{1, 1, 3}));
  EXPECT_EQ(b, (std::vector<int32_t>{2, 3, 1}));

  std::vector<int32_t> untouched = {5, 4};
  qm::RANGE_INTEGER4MINTOMAX(untouched.data(), 1);
  qm::RANGE_INTEGER4MINTOMAX(untouched.data(), 0);
  EXPECT_EQ(untouched, (std::vector<int32_t>{5, 4}));
}

TEST(SelectionSorts, CoordinateSortsTakeTheirOwnTieRule) {
  struct Case {
    const char* what;
    bool coorxy;  // RANGE_COORXY instead of RANGE_COOR_MINTOMAX
    int32_t kind;
    std::vector<float> x, y;
    std::vector<int16_t> want_index;
    std::vector<float> want_x, want_y;
  };
  const Case cases[] = {
      {"by x, the last of equal keys first", false, 1, {2, 1, 1}, {20, 10, 30}, {3, 2, 1},
       {1, 1, 2}, {30, 10, 20}},
      // the second pass takes the later 5 as well, so the two 5s change places
      {"by y when kind is 2", false, 2, {0, 1, 2}, {5, 5, -1}, {3, 1, 2}, {2, 0, 1}, {-1, 5, 5}},
      {"y descending, the last of equal first; x stays", true, 1, {1, 2, 3}, {4, 9, 9},
       {3, 2, 1}, {1, 2, 3}, {9, 9, 4}},
      {"x ascending, the first of equal first; y stays", true, 5, {2, 1, 1}, {7, 8, 9},
       {2, 3, 1}, {1, 1, 2}, {7, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> x = c.x, y = c.y;
    std::vector<int16_t> index = {1, 2, 3};
    if (c.coorxy) {
      qm::RANGE_COORXY(c.kind, 3, x.data(), y.data(), index.data());
    } else {
      qm::RANGE_COOR_MINTOMAX(c.kind, 3, x.data(), y.data(), index.data());
    }
    EXPECT_EQ(index, c.want_index);
    EXPECT_EQ(x, c.want_x);
    EXPECT_EQ(y, c.want_y);
  }
}

TEST(SortRegionCoor, StartsAtTheLowestCornerKeepingTheCyclicOrder) {
  struct Case {
    const char* what;
    std::vector<float> x, y;
    std::vector<float> want_x, want_y;
  };
  const Case cases[] = {
      {"y within 0.01 of the best: lower x wins", {0, 10, 0}, {5, 0.005f, 0}, {0, 0, 10},
       {0, 5, 0.005f}},
      {"lowest y, well apart", {0, 10, 10, 0}, {10, 10, -3, 0}, {10, 0, 0, 10}, {-3, 0, 10, 10}},
      {"already starting at the lowest", {0, 5, 5}, {0, 0, 5}, {0, 5, 5}, {0, 0, 5}},
      {"equal y: the first of equal x stays", {3, 3, 9}, {1, 1, 8}, {3, 3, 9}, {1, 1, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t n = static_cast<int32_t>(c.x.size());
    // Exactly n entries: the routine must not need room for a second copy.
    std::vector<float> x = c.x, y = c.y;
    qm::SORT_REGIONCOOR(x.data(), y.data(), n);
    EXPECT_EQ(x, c.want_x);
    EXPECT_EQ(y, c.want_y);
  }
}

TEST(Lists, DelZeroi2DropsZerosAndZeroiClears) {
  struct Case {
    std::vector<int16_t> a;
    std::vector<int16_t> want;
  };
  const Case cases[] = {
      {{0, 4, 0, 0, 7}, {4, 7}},
      {{0, 0}, {}},
      {{1, 2, 3}, {1, 2, 3}},
      {{5, 0}, {5}},
  };
  for (const auto& c : cases) {
    std::vector<int16_t> a = c.a;
    int32_t n = static_cast<int32_t>(a.size());
    qm::DEL_ZEROI2(n, a.data());
    ASSERT_EQ(n, static_cast<int32_t>(c.want.size()));
    EXPECT_EQ(std::vector<int16_t>(a.begin(), a.begin() + n), c.want);
  }
  std::vector<int32_t> z = {1, 2, 3};
  qm::ZEROI(z.data(), 2);
  EXPECT_EQ(z, (std::vector<int32_t>{0, 0, 3}));

  int32_t i = 4, j = -9;
  qm::EXCHANGE_INTDATA(i, j);
  EXPECT_EQ(i, -9);
  EXPECT_EQ(j, 4);
}

TEST(Quzheng, RoundsByTheLastDigitToFiveMillimetres) {
  struct Case {
    int32_t in, want;
  };
  const Case cases[] = {{1230, 1230}, {1233, 1230}, {1234, 1235}, {1237, 1235}, {1238, 1240},
                        {1239, 1240}, {0, 0},       {8, 10},      {-17, -10},   {-13, -10},
                        {-10, -10},   {-4, 0}};
  for (const auto& c : cases) {
    int32_t v = c.in;
    qm::QUZHENG(v);
    EXPECT_EQ(v, c.want) << "length " << c.in;
  }
}

TEST(GetReinfixlen, AnchorageAndLapByGradeConcreteDiameterAndSeismicClass) {
  struct Case {
    int32_t grade, concrete, diameter, seismic;
    float lap_factor;
    int32_t want_la, want_lap;
  };
  // Worked by hand in 4-byte reals: la = trunc(alpha fy d / ft), adjusted, then raised and rounded.
  const Case cases[] = {
      {2, 30, 20, 0, 1.2f, 585, 705},    // 587 and 704 before rounding
      {1, 40, 8, 0, 1.2f, 250, 300},     // 157 and 188 raised to the minimums
      {3, 25, 28, 0, 1.0f, 1220, 1220},  // 0.14*360*28/1.27 = 1111, over 25 mm *1.1 = 1222
      {2, 30, 20, 3, 1.0f, 615, 615},    // 587 * 1.05 = 616 -> 615
      {2, 30, 20, 1, 1.0f, 675, 675},    // 587 * 1.15 = 675
      {2, 30, 20, -1, 1.0f, 675, 675},   // a negative class counts like 1 and 2
      {2, 30, 20, 4, 1.0f, 585, 585},    // 4 and above leave it
      {2, 10, 20, 0, 1.0f, 760, 760},    // C10 takes the 1.10 of C20: 763
      {2, 84, 20, 0, 1.0f, 380, 380},    // C80's 2.22: 378
      {2, 9, 20, 0, 1.0f, 0, 0},         // no tensile strength below C10
      {2, 85, 20, 0, 1.0f, 0, 0},        // nor above C80
  };
  for (const auto& c : cases) {
    int32_t la = -1, lap = -1;
    qm::GET_REINFIXLEN(c.grade, c.concrete, c.diameter, c.seismic, c.lap_factor, la, lap);
    EXPECT_EQ(la, c.want_la) << c.grade << " C" << c.concrete << " d" << c.diameter << " s"
                             << c.seismic;
    EXPECT_EQ(lap, c.want_lap);
  }
}

}  // namespace
