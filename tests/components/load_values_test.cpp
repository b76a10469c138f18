// The load values, the footing-parameter map and the load-case names of the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "base/gbk.h"
#include "components/djcs_map.h"
#include "components/load_keys.h"
#include "components/load_vectors.h"
#include "fixtures/fresh_blocks.h"
#include "model/int_rec_stores.h"

namespace qm {
namespace {

TEST(LoadVectors, TheZeroTestIsExactAndTheLineVectorLooksAtXAndYOnly) {
  // The comparison is by value, so -0.0 equals 0.0 although its sign bit differs; a bytewise
  // comparison would fail the rows that use it. The 0.0001f rows show that no tolerance is
  // applied.
  const float kNegativeZero = std::copysign(0.0f, -1.0f);
  struct Case {
    const char* what;
    CLoadVector5 v;
    bool zero;
  } fives[] = {
      {"all zero", {}, true},
      {"one component -0.0", {{0, 0, kNegativeZero, 0, 0}}, true},
      {"one component 0.0001", {{0, 0, 0, 0.0001f, 0}}, false},
      {"the last component alone", {{0, 0, 0, 0, 5}}, false},
  };
  for (const auto& c : fives) EXPECT_EQ(c.v.Equals(0.0f), c.zero) << c.what;

  struct Case3 {
    const char* what;
    CLoadVector3 v;
    bool zero;
  } threes[] = {
      {"(0, 0, 5) counts as zero", {0, 0, 5}, true},
      {"(-0.0, 0, 0)", {kNegativeZero, 0, 0}, true},
      {"y alone", {0, 0.0001f, 0}, false},
  };
  for (const auto& c : threes) EXPECT_EQ(c.v.Equals(0.0f), c.zero) << c.what;

  CLoadVector5 ones;
  ones.Fill(1.0f);
  EXPECT_TRUE(ones.Equals(1.0f));
  EXPECT_FALSE(ones.Equals(0.0f));
}

// One component is enough to make two vectors differ, and the sign of the gap does not count:
// against 2.0, a gap of 0.0009 is ignored, while 2.0015 (+0.0015) and 1.998 (-0.002) both differ.
TEST(LoadVectors, DiffersNeedsMoreThanAThousandth) {
  CLoadVector5 a;
  a.Fill(2.0f);
  struct Case {
    float other;
    bool differs;
  } cases[] = {{2.0f, false}, {2.0009f, false}, {2.0015f, true}, {1.998f, true}};
  for (const auto& c : cases) {
    CLoadVector5 b = a;
    b.c[3] = c.other;
    EXPECT_EQ(a.Differs(b), c.differs) << c.other;
  }
}

TEST(LoadVectors, CombinationsOfLineVectorsGiveZAsZero) {
  const CLoadVector3 u{1, 2, 3}, v{10, 20, 30};
  const CLoadVector3 s = CLoadVector3::Sum(u, v), f = CLoadVector3::Scaled(2.0f, v);
  EXPECT_FLOAT_EQ(s.x, 11);
  EXPECT_FLOAT_EQ(s.y, 22);
  EXPECT_EQ(s.z, 0.0f);
  EXPECT_FLOAT_EQ(f.x, 20);
  EXPECT_FLOAT_EQ(f.y, 40);
  EXPECT_EQ(f.z, 0.0f);
  CLoadVector3 w = u;
  w.AddInPlace(v);  // adding in place keeps z
  EXPECT_FLOAT_EQ(w.z, 33);

  // q is ten times p, so component k must give k + 10k = 11k as a sum and 0.5 * 10k = 5k when
  // scaled. All five components are combined here, unlike the line vector's z.
  CLoadVector5 p, q;
  for (int k = 0; k < 5; ++k) p.c[k] = static_cast<float>(k), q.c[k] = 10.0f * static_cast<float>(k);
  const CLoadVector5 sum = CLoadVector5::Sum(p, q), scaled = CLoadVector5::Scaled(0.5f, q);
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(sum.c[k], 11.0f * static_cast<float>(k));
    EXPECT_FLOAT_EQ(scaled.c[k], 5.0f * static_cast<float>(k));
  }
}

// A key is source * 100 + case, so 4 and 1 give 401. With both numbers at 2147483647 the result is
// taken modulo 2^32, which is 2147483547; the expected value is computed unsigned because signed
// overflow is undefined.
TEST(LoadKeys, KeysOfAnyTwoNumbersWrapInsteadOfOverflowing) {
  EXPECT_EQ(LoadKey(4, 1), 401);
  EXPECT_EQ(LoadKey(1, 11), 111);
  EXPECT_EQ(LoadKey(0, 7), 7);
  const int32_t big = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(LoadKey(big, big), static_cast<int32_t>(static_cast<uint32_t>(big) * 101u));
  EXPECT_EQ(SourceOfKey(511), 5);
  EXPECT_EQ(CaseOfKey(511), 11);
}

// Which case numbers have a name depends on the source: 8 is named under source 5 (508) but not
// under 4 (408). Any other key gives an empty string, and -101 must not be taken for 101.
TEST(LoadKeys, LoadCaseNames) {
  struct Case {
    int32_t key;
    const char* name;
  } cases[] = {
      {101, "  附加恒标准荷载"}, {102, "  附加活标准荷载"},   {202, "  HV活标准荷载"},
      {301, "  砖混恒标准荷载"}, {403, "  ZUT风X标准荷载"},   {407, "  ZUT竖向地震标准荷载"},
      {503, "  KQ左风标准荷载"}, {506, "  KQ右地标准荷载"},   {508, "  KQ吊车标准荷载1"},
      {511, "  KQ吊车标准荷载4"}, {605, "  MIRTA地X标准荷载"}, {806, "  KELDA地Y标准荷载"},
      {103, ""},                 {408, ""},                  {701, ""},
      {0, ""},                   {-101, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadCaseName(c.key), GBK(c.name)) << c.key;
}

// The number of slots is the text length divided by the slot size, rounded down, and no more than
// the keys found: 255 bytes hold none, 256 hold one, 600 hold two, and 1024 have room for four but
// only three keys exist.
TEST(LoadKeys, AListingFillsNoMoreSlotsThanTheTextHolds) {
  const std::vector<int32_t> found = {101, 402, 999};
  struct Case {
    int32_t length;
    int32_t n;
  } cases[] = {{0, 0}, {255, 0}, {256, 1}, {600, 2}, {1024, 3}};
  for (const auto& c : cases) {
    std::vector<char> names(static_cast<size_t>(c.length) + 8, 'x');  // 8 guard bytes past the text
    // The -1 values show which keys were written, and that n is set even when nothing fits.
    int32_t keys[4] = {-1, -1, -1, -1}, n = -1;
    ListKeysWithNames(found, n, keys, names.data(), c.length);
    EXPECT_EQ(n, c.n) << c.length;
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(keys[i], i < c.n ? found[static_cast<size_t>(i)] : -1);
    // A partly fitting slot must stay untouched too: with 600 bytes, everything from byte 512 on
    // keeps its 'x'.
    for (size_t b = static_cast<size_t>(c.n) * kLoadCaseNameSlot; b < names.size(); ++b)
      ASSERT_EQ(names[b], 'x') << "byte " << b << " of a " << c.length << "-byte text";
    if (c.n >= 2) {
      EXPECT_STREQ(names.data(), GBK("  附加恒标准荷载").c_str());
      EXPECT_STREQ(names.data() + kLoadCaseNameSlot, GBK("  ZUT活标准荷载").c_str());
      // The buffer began as 'x', so a zero in the slot's last byte shows that the slot is padded
      // to its end.
      EXPECT_EQ(names[kLoadCaseNameSlot - 1], '\0');
    }
    if (c.n == 3) {
      EXPECT_EQ(names[2 * kLoadCaseNameSlot], '\0') << "a key without a name gives an empty slot";
    }
  }
}

class DjcsMapTest : public qmtest::FreshBlocks {};

TEST_F(DjcsMapTest, WordsAreKeptBitForBitAndASecondSetReplacesTheFirst) {
  // The words are built as integers and moved with memcpy, since loading a signalling NaN as a
  // float may change its bits. The check uses memcmp because a NaN never compares equal to itself.
  uint32_t words[9];
  for (uint32_t k = 0; k < 9; ++k) words[k] = 0x3F800000u + k;  // reals near 1.0
  words[1] = 7;                                                   // word 2: an integer's bits
  words[8] = 0x7FA00001u;                                         // a signalling NaN pattern
  float rec[9];
  std::memcpy(rec, words, sizeof rec);
  int32_t id = 42;
  SETDJCS(id, rec);
  words[0] = 0x40490FDBu;
  std::memcpy(rec, words, sizeof rec);
  SETDJCS(id, rec);
  EXPECT_EQ(DjcsMap.Count(), 1u);

  float back[9];
  std::memset(back, 0xAB, sizeof back);
  GETDJCS(id, back);
  EXPECT_EQ(std::memcmp(back, words, sizeof words), 0);

  // back still holds the record of 42, so the zeros must be written by the call for an unknown id.
  int32_t unknown = 43;
  GETDJCS(unknown, back);
  for (float w : back) EXPECT_EQ(w, 0.0f);

  reset_module_state();
  GETDJCS(id, back);
  EXPECT_EQ(back[1], 0.0f) << "the map is emptied with the rest of the module's state";
}

TEST_F(DjcsMapTest, TheColumnCapMapIsForwarded) {
  // The store is shared, and records left in it would shift the positions expected below; hence
  // the clearing at both ends.
  Int4RecStore.clear();
  int32_t key = 0;
  ADDINT4RECB(key, 3, 0, 0.0f);
  ADDINT4RECB(key, 5, 0, 0.0f);
  int32_t map[6] = {9, 9, 9, 9, 9, 9};
  int32_t mode = 1, n = 6;
  COUNTCOLCAPIPBYCOL(mode, n, map);
  // Entry k stands for column k + 1 and holds the zero-based position of its record, or -1 without
  // one: column 3 was added first (0), column 5 second (1).
  const int32_t expect[6] = {-1, -1, 0, -1, 1, -1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(map[k], expect[k]) << k;
  mode = 2;
  n = 5;
  // Overwriting the entry makes sure the 1 comes from the mode 2 call and not from the earlier
  // one.
  map[4] = 9;
  COUNTCOLCAPIPBYCOL(mode, n, map);
  EXPECT_EQ(map[4], 1);
  Int4RecStore.clear();
}

}  // namespace
}  // namespace qm
