// The grid-segment store with its file map, and the column-cap store.
#include <gtest/gtest.h>

#include "model/int_rec_stores.h"
#include "platform/host/graphics.h"

namespace {

using qm::Int3Rec;

// Checks the grid-segment store and the column-cap store through their free functions, with a few
// direct calls on the store objects. Both stores are globals shared by all the tests here, so the
// fixture empties them before and after each test; the literal record numbers and positions in the
// tests depend on that. Segment records are numbered from 1, while cap records and cap kinds are
// counted from 0 unless a call passes another base.
class StoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qm::Int3RecStore.clear();
    qm::Int4RecStore.clear();
  }
  void TearDown() override { SetUp(); }
};

// A triple is dropped when its first two numbers are equal or when all three match a stored one.
// Order counts: {6, 5, 3} is stored beside {5, 6, 3}, and {5, 6, 4} differs by its third number
// alone.
TEST_F(StoresTest, AddDropsDegenerateAndEqualTriples) {
  struct Case {
    Int3Rec add;
    int32_t count_after;
  } cases[] = {{{5, 5, 3}, 0}, {{5, 6, 3}, 1}, {{5, 6, 3}, 1}, {{6, 5, 3}, 2}, {{5, 6, 4}, 3}};
  for (const auto& c : cases) {
    qm::ADDINT3REC(c.add);
    EXPECT_EQ(qm::INT3RECNUM(), c.count_after) << c.add[0] << " " << c.add[1] << " " << c.add[2];
  }
}

TEST_F(StoresTest, GetSetFindOutsideTheStore) {
  qm::ADDINT3REC({1, 2, 1});
  qm::ADDINT3REC({2, 3, 1});
  struct Case {
    int32_t s;
    Int3Rec expect;
  } cases[] = {{0, {0, 0, 0}}, {1, {1, 2, 1}}, {2, {2, 3, 1}}, {3, {0, 0, 0}}, {-1, {0, 0, 0}}};
  for (const auto& c : cases) {
    // Filled with nines so that a read outside the store is seen to write zeros, not to leave the
    // caller's triple alone.
    Int3Rec t{9, 9, 9};
    qm::GETINT3REC(c.s, t);
    EXPECT_EQ(t, c.expect) << c.s;
  }
  qm::SETINT3REC(3, {7, 8, 9});  // outside: nothing
  // Overwriting record 2 in place keeps the count at 2, and the old triple {2, 3, 1} can no longer
  // be found.
  qm::SETINT3REC(2, {2, 4, 1});
  Int3Rec t;
  EXPECT_EQ(qm::FINDINT3REC(2, 4, 1, t), 2);
  EXPECT_EQ(t, (Int3Rec{2, 4, 1}));
  EXPECT_EQ(qm::FINDINT3REC(2, 3, 1, t), 0);
  EXPECT_EQ(t, (Int3Rec{0, 0, 0}));
  EXPECT_EQ(qm::INT3RECNUM(), 2);
}

TEST_F(StoresTest, ListKeepsStoreOrderAndTheCallersRoom) {
  for (int i = 1; i <= 5; ++i) qm::ADDINT3REC({i, i + 1, i % 2 ? 7 : 8});
  int32_t list[3] = {};
  int32_t n = -1;
  // Segments 1, 3 and 5 carry 7 as their third number. The count returned is what was written, so
  // a room of 2 gives 2 although three match.
  qm::LISTINT3RECS(7, n, list, 3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[2], 5);
  qm::LISTINT3RECS(7, n, list, 2);
  EXPECT_EQ(n, 2);
  qm::LISTINT3RECS(9, n, list, 3);
  EXPECT_EQ(n, 0);
}

TEST_F(StoresTest, DeleteByNumbersOfTheStoreBeforeTheCall) {
  for (int i = 1; i <= 6; ++i) qm::ADDINT3REC({i, i + 1, 1});
  const int32_t list[] = {5, 2, 5, 99, 0, 1};  // unordered, repeated, outside, ended early by the 0
  // Numbers mean positions before anything is removed: 5 and 2 go, the second 5 and 99 do nothing,
  // and record 1 stays because the 0 ends the list ahead of it.
  qm::DELINT3RECS(6, list);
  ASSERT_EQ(qm::INT3RECNUM(), 4);
  Int3Rec t;
  const int32_t kept[] = {1, 3, 4, 6};
  for (int32_t s = 1; s <= 4; ++s) {
    qm::GETINT3REC(s, t);
    EXPECT_EQ(t[0], kept[s - 1]) << s;
  }
}

// A model file that lists a repeated and a degenerate segment: the store numbers fall behind the
// file's, and the file map gives every file number its segment.
TEST_F(StoresTest, FileMapKeepsTheFilesNumbers) {
  qm::Int3RecStore.begin_file();
  const Int3Rec file[] = {{1, 2, 1}, {2, 3, 1}, {2, 3, 1}, {4, 4, 2}, {4, 5, 2}};
  for (const auto& t : file) qm::ADDINT3RECOFFILE(t);
  EXPECT_EQ(qm::INT3RECNUM(), 3);
  struct Case {
    int32_t file_no, store_no;
    Int3Rec triple;
  } cases[] = {{1, 1, {1, 2, 1}}, {2, 2, {2, 3, 1}}, {3, 2, {2, 3, 1}}, {4, 0, {0, 0, 0}},
               {5, 3, {4, 5, 2}}, {6, 0, {0, 0, 0}}, {0, 0, {0, 0, 0}}};
  for (const auto& c : cases) {
    EXPECT_EQ(qm::INT3RECOFFILENO(c.file_no), c.store_no) << c.file_no;
    Int3Rec t;
    qm::GETINT3RECBYFILENO(c.file_no, t);
    EXPECT_EQ(t, c.triple) << c.file_no;
  }
  // Segments added after the file (pit edges) are numbered on from the file's count.
  qm::ADDINT3REC({10, 11, 3});
  // The file had five entries, so the added segment takes file number 6 although it is only the
  // fourth record in the store.
  EXPECT_EQ(qm::INT3RECOFFILENO(6), 4);
  // Reading the same file again adds nothing and keeps the map.
  qm::Int3RecStore.begin_file();
  for (const auto& t : file) qm::ADDINT3RECOFFILE(t);
  EXPECT_EQ(qm::INT3RECNUM(), 4);
  EXPECT_EQ(qm::INT3RECOFFILENO(5), 3);
}

TEST_F(StoresTest, SetInt4RecKeepsTheColumnOfAnExistingKey) {
  int32_t key = 11;
  qm::ADDINT4RECB(key, 3, 0, 1.0f);
  EXPECT_EQ(key, 0);  // the new position comes back in the first argument
  // Key 11 exists, so its value and kind change but column 3 stays and the 9 is ignored; key 12 is
  // new and takes its column from the call.
  qm::SETINT4REC(11, 9, 2.5f, 1);
  qm::SETINT4REC(12, 4, 3.5f, 2);
  ASSERT_EQ(qm::INT4RECNUM(), 2);
  int32_t k, col, kind;
  float v;
  // The last argument is the number the caller gives the first record: position 1 is the first
  // record with base 1, and the second with base 0.
  qm::GETINT4RECB(1, k, col, kind, v, 1);
  EXPECT_EQ(col, 3);
  EXPECT_EQ(kind, 1);
  EXPECT_FLOAT_EQ(v, 2.5f);
  qm::GETINT4RECB(1, k, col, kind, v, 0);
  EXPECT_EQ(k, 12);
  EXPECT_EQ(col, 4);
  EXPECT_EQ(kind, 2);
  EXPECT_FLOAT_EQ(v, 3.5f);
  qm::GETINT4RECB(5, k, col, kind, v, 0);  // outside the list: zero words
  EXPECT_EQ(k, 0);
  EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(StoresTest, MapInt4RecByColumn) {
  for (int32_t col : {2, 4, 2, 9}) {
    // A fresh variable each time, because the add overwrites its first argument with the new
    // position.
    int32_t key = 100 + col;
    qm::ADDINT4RECB(key, col, 0, 0.0f);
  }
  int32_t p[4];
  // Mode 1 fills one entry per column up to the room of 4, with -1 where a column has no cap.
  // Column 2 has caps at positions 0 and 2 and the later one wins; column 9 lies beyond the room.
  qm::MAPINT4REC(1, 4, p);
  EXPECT_EQ(std::vector<int32_t>(p, p + 4), (std::vector<int32_t>{-1, 2, -1, 1}));
  int32_t q[4] = {7, 7, 7, 7};
  // In mode 2 the second argument is a single column, and its entry takes the first matching
  // record instead of the last.
  qm::MAPINT4REC(2, 2, q);
  EXPECT_EQ(q[1], 0);  // the first record of column 2
  qm::MAPINT4REC(2, 3, q);
  EXPECT_EQ(q[2], -1);
}

// Mode 1 gives the cap's own value 1.5; mode 2 adds the kind's fourth word, 1.5 + 300 = 301.5, and
// mode 3 its third, 1.5 + 200 = 201.5. A position or key that is not stored gives 0.
TEST_F(StoresTest, CapLevelByMode) {
  qm::ADDINT4RECA(600, 500, 200, 300);
  int32_t key = 5;
  qm::ADDINT4RECB(key, 1, 0, 1.5f);
  struct Case {
    int32_t position, mode;
    float v;
  } cases[] = {{0, 1, 1.5f}, {0, 2, 301.5f}, {0, 3, 201.5f}, {-1, 2, 0.0f}, {3, 2, 0.0f}};
  for (const auto& c : cases) {
    float v = -9;
    qm::FINDCOLCAPB(c.position, c.mode, v);
    EXPECT_FLOAT_EQ(v, c.v) << c.position << " " << c.mode;
  }
  float v;
  qm::FINDCOLCAPBYKEYB(5, 2, v);
  EXPECT_FLOAT_EQ(v, 301.5f);
  qm::FINDCOLCAPBYKEYB(6, 2, v);
  EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(StoresTest, CapOutlineFromItsKind) {
  qmp::install_headless_graphics();  // the outline is the host's polygon operation
  qm::ADDINT4RECA(600, 400, 100, 100);
  qm::ADDINT4RECA(0, 400, 100, 100);
  int32_t key = 1;
  qm::ADDINT4RECB(key, 1, 0, 0.0f);
  // Set again because the previous add left the record's position in it.
  key = 2;
  qm::ADDINT4RECB(key, 1, 1, 0.0f);
  float X[5], Y[5];
  int32_t n = -1;
  // The 600 by 400 kind is centred on the origin, so opposite corners lie at (-300, -200) and
  // (300, 200).
  qm::FINDCOLCAPA(0, 1, n, X, Y);
  ASSERT_EQ(n, 4);
  EXPECT_NEAR(X[0], -300.0f, 1e-3);
  EXPECT_NEAR(Y[0], -200.0f, 1e-3);
  EXPECT_NEAR(X[2], 300.0f, 1e-3);
  EXPECT_NEAR(Y[2], 200.0f, 1e-3);
  qm::FINDCOLCAPA(1, 1, n, X, Y);  // a kind without a width: centre and size only
  EXPECT_EQ(n, 1);
  EXPECT_FLOAT_EQ(X[1], 400.0f);
  qm::FINDCOLCAPA(-1, 1, n, X, Y);
  EXPECT_EQ(n, 0);
  qm::FINDCOLCAPBYKEYA(9, 1, n, X, Y);
  EXPECT_EQ(n, 0);
  qmp::uninstall_graphics();
}

TEST_F(StoresTest, KindLookupsAndRemovals) {
  qm::ADDINT4RECA(1, 2, 3, 4);
  qm::ADDINT4RECA(5, 6, 7, 8);
  for (int32_t kind : {0, 1, 1}) {
    // The keys become 20, 21 and 21: adding a cap does not refuse a key already present.
    int32_t key = 20 + kind;
    qm::ADDINT4RECB(key, 1, kind, 0.0f);
  }
  int32_t w1, w2, w3, w4;
  qm::GETINT4RECA(2, w1, w2, w3, w4, 1);  // 1-based callers pass a base of 1
  EXPECT_EQ(std::vector<int32_t>({w1, w2, w3, w4}), (std::vector<int32_t>{5, 6, 7, 8}));
  qm::GETINT4RECA(2, w1, w2, w3, w4, 0);  // outside the list: zero words
  EXPECT_EQ(w1, 0);
  int32_t w;
  qm::GETCOLCAPKINDW3(1, w);
  EXPECT_EQ(w, 7);
  qm::GETCOLCAPKINDW4(-1, w);
  EXPECT_EQ(w, 0);
  int32_t kind;
  qm::GETCOLCAPKIND(21, kind);
  EXPECT_EQ(kind, 1);
  qm::GETCOLCAPKIND(99, kind);
  // An unknown key gives -1, since 0 is a valid kind.
  EXPECT_EQ(kind, -1);

  int32_t pos;
  // The return value tells whether a kind was added; the position comes back either way, here that
  // of the equal kind already stored.
  EXPECT_EQ(qm::Int4RecStore.add_kind_unless_equal({5, 6, 7, 8}, pos), 0);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(qm::Int4RecStore.add_kind_unless_equal({9, 9, 9, 9}, pos), 1);
  EXPECT_EQ(pos, 2);
  // Setting position 4 when three kinds exist lengthens the list to five.
  qm::Int4RecStore.set_kind(4, {1, 1, 1, 1});
  EXPECT_EQ(qm::INT4RECNUMA(), 5);

  qm::Int4RecStore.remove_kind(0);  // the kind-0 cap goes, kind-1 caps become kind 0
  EXPECT_EQ(qm::INT4RECNUMA(), 4);
  ASSERT_EQ(qm::INT4RECNUM(), 2);
  int32_t k, col;
  float v;
  qm::GETINT4RECB(0, k, col, kind, v, 0);
  EXPECT_EQ(k, 21);
  EXPECT_EQ(kind, 0);
  // Two caps still share key 21, and one call removes just one of them.
  qm::DELINT4RECB(21);
  EXPECT_EQ(qm::INT4RECNUM(), 1);
}

TEST_F(StoresTest, FixValuesReplacesOnlyLargeValuesWithinTheArray) {
  const float values[] = {7.0f, 8.0f};
  for (float v : {200000.0f, 5.0f, 300000.0f}) {
    // All three caps share key 1, so the replacements must be matched by position, not by key.
    int32_t key = 1;
    qm::ADDINT4RECB(key, 1, 0, v);
  }
  qm::SETCOLCAPPTR(values, 2);
  qm::FIXCOLCAPVALUES();
  // The first value is large and takes 7; the second is small and keeps 5 although the array holds
  // 8 for it.
  float expect[] = {7.0f, 5.0f, 300000.0f};  // the third has no entry in the array
  for (int32_t j = 0; j < 3; ++j) {
    int32_t k, col, kind;
    float v;
    qm::GETINT4RECB(j, k, col, kind, v, 0);
    EXPECT_FLOAT_EQ(v, expect[j]) << j;
  }
}

}  // namespace
