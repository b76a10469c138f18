// The node-load and line-load stores through their routines, as the host fills, renumbers and
// empties them; the index and the sorted search against the walks they replace; positions, nodes and
// lines at and past the ends of the lists.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "components/line_loads.h"
#include "components/node_loads.h"
#include "fixtures/fresh_blocks.h"
#include "model/int_rec_stores.h"

namespace qm {
namespace {

// Serves as a node, a line, a list position, a source and a case. Being the largest int32_t, it
// makes a plain 32-bit "+ 1" or "* 100" on it overflow.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A node load as the host passes it: source, case, a3..a7, node.
void update(int32_t source, int32_t kase, std::array<float, 5> a, int32_t node) {
  UPDATALOADSDATA(source, kase, a[0], a[1], a[2], a[3], a[4], node);
}
// Takes the same arguments as update() but sums into a record already there. With a5 = 7 and then
// 9 at one node and key, update() leaves c0 = 9 and add() leaves 16.
void add(int32_t source, int32_t kase, std::array<float, 5> a, int32_t node) {
  ADDLOADSDATA(source, kase, a[0], a[1], a[2], a[3], a[4], node);
}
// Hands back the routine's answer, which the tests check: the 0-based position of the appended
// record, or 1 when the first two components are zero and the call only removes.
int32_t line_load(int32_t source, int32_t kase, float w1, float w2, float w3, int32_t line) {
  return ADDLINELOADSDATA(source, kase, w1, w2, w3, line);
}

// One record of a list, in storage order.
struct NodeRec {
  // The key is source * 100 + case: source 2, case 1 gives 201, and source 1, case 11 gives 111.
  int32_t node, key;
  std::array<float, 5> c;
  // Compares the floats exactly. That holds because the tests store small whole numbers, whose
  // sums a float keeps without rounding.
  bool operator==(const NodeRec&) const = default;
};
struct LineRec {
  int32_t line, key;
  std::array<float, 3> w;
  bool operator==(const LineRec&) const = default;
};

// Reads the list through the host's own routine, whose positions run from 1 to the count, so a
// wrong order or a leftover record shows as well as a wrong value.
std::vector<NodeRec> node_list() {
  std::vector<NodeRec> out;
  for (int32_t i = 1; i <= NUMBEROFTYPENODELOAD(); ++i) {
    NodeRec r{};
    GETONETYPENODELOAD(i, r.c.data(), r.node, r.key);
    out.push_back(r);
  }
  return out;
}
std::vector<LineRec> line_list() {
  std::vector<LineRec> out;
  for (int32_t i = 1; i <= NUMBEROFTYPELINELOAD(); ++i) {
    LineRec r{};
    GETONETYPELINELOAD(i, r.w.data(), r.line, r.key);
    out.push_back(r);
  }
  return out;
}

// Used in failure messages only. A record prints as "(5, 201: 0.000000 1.000000 ...)", with c0
// first, not a3.
std::string show(const std::vector<NodeRec>& list) {
  std::string s;
  for (const auto& r : list) {
    s += "(" + std::to_string(r.node) + ", " + std::to_string(r.key) + ":";
    for (float v : r.c) s += " " + std::to_string(v);
    s += ") ";
  }
  return s;
}

// The fixture is set up once per test, not once per table row, so the tests that loop over cases
// call reset_module_state() themselves before each one.
class LoadStoreTest : public qmtest::FreshBlocks {};

// Cases worked from the store's rules: the list after the steps, in list order (vectors c0..c4,
// so a3..a7 = (1, 2, 3, 4, 5) is stored as (3, 1, 2, 4, 5)).
TEST_F(LoadStoreTest, NodeLoadsAsTheHostFillsAndEmptiesThem) {
  struct Case {
    const char* what;
    // Kept as a function so that the steps run inside the loop, after the reset. Run while the
    // table is built, they would all fill one list.
    std::function<void()> steps;
    std::vector<NodeRec> expect;
  } cases[] = {
      {"a zero update without a record changes nothing",
       [] {
         // The 1 is a3, which is stored as c1; hence the expected vector {0, 1, 0, 0, 0}. Only a5
         // reaches c0.
         update(2, 1, {1, 0, 0, 0, 0}, 5);
         update(2, 2, {0, 0, 0, 0, 0}, 5);
       },
       {{5, 201, {0, 1, 0, 0, 0}}}},
      {"a zero update deletes the record, an update overwrites it",
       [] {
         update(2, 1, {1, 0, 0, 0, 0}, 5);
         update(2, 2, {0, 0, 7, 0, 0}, 5);
         update(2, 1, {0, 0, 0, 0, 0}, 5);
         update(2, 2, {0, 0, 9, 0, 0}, 5);
       },
       {{5, 202, {9, 0, 0, 0, 0}}}},
      {"adding twice",
       [] {
         // One call stores (3, 1, 2, 4, 5) and the second doubles it component by component to (6,
         // 2, 4, 8, 10).
         add(1, 1, {1, 2, 3, 4, 5}, 3);
         add(1, 1, {1, 2, 3, 4, 5}, 3);
       },
       {{3, 101, {6, 2, 4, 8, 10}}}},
      {"adding zero does nothing, even without a record",
       [] {
         add(1, 2, {0, 0, 0, 0, 0}, 3);
         add(1, 1, {1, 0, 0, 0, 0}, 3);
         add(1, 1, {0, 0, 0, 0, 0}, 3);
       },
       {{3, 101, {0, 1, 0, 0, 0}}}},
      {"sorting puts key 102 before 401 and nodes in order",
       [] {
         update(4, 1, {1, 0, 0, 0, 0}, 8);
         update(1, 2, {2, 0, 0, 0, 0}, 8);
         update(2, 1, {3, 0, 0, 0, 0}, 2);
         SORTLOADDATA();
       },
       {{2, 201, {0, 3, 0, 0, 0}}, {8, 102, {0, 2, 0, 0, 0}}, {8, 401, {0, 1, 0, 0, 0}}}},
      {"deleting one load of a node",
       [] {
         update(2, 1, {1, 0, 0, 0, 0}, 4);
         update(2, 2, {2, 0, 0, 0, 0}, 4);
         int32_t s = 2, k = 1, n = 4;
         DELLOADDATABYNODENUMANDTYPE(s, k, n);
         k = 5;
         DELLOADDATABYNODENUMANDTYPE(s, k, n);  // no such load
       },
       {{4, 202, {0, 2, 0, 0, 0}}}},
      {"deleting a node's loads",
       [] {
         // The loads of node 4 lie on both sides of node 6's record, so a deletion that stopped at
         // the end of the first run would leave key 202 behind.
         update(2, 1, {1, 0, 0, 0, 0}, 4);
         update(2, 1, {2, 0, 0, 0, 0}, 6);
         update(2, 2, {3, 0, 0, 0, 0}, 4);
         int32_t n = 4;
         DELLOADDATABYNODENUM(n);
       },
       {{6, 201, {0, 2, 0, 0, 0}}}},
      {"mode 1 keeps the additional dead and live loads only",
       [] {
         update(1, 1, {1, 0, 0, 0, 0}, 1);
         update(1, 2, {2, 0, 0, 0, 0}, 1);
         update(1, 3, {3, 0, 0, 0, 0}, 1);
         update(4, 1, {4, 0, 0, 0, 0}, 1);
         update(2, 2, {5, 0, 0, 0, 0}, 2);
         int32_t mode = 1;
         DELNODELOADDATA(mode);
       },
       {{1, 101, {0, 1, 0, 0, 0}}, {1, 102, {0, 2, 0, 0, 0}}}},
      {"any other mode deletes every load",
       [] {
         update(1, 1, {1, 0, 0, 0, 0}, 1);
         update(4, 1, {4, 0, 0, 0, 0}, 1);
         int32_t mode = 0;
         DELNODELOADDATA(mode);
       },
       {}},
      {"renumbering keeps the additional dead and live loads whose node the map keeps",
       [] {
         update(1, 1, {1, 0, 0, 0, 0}, 1);  // node 1 -> 7
         update(1, 2, {2, 0, 0, 0, 0}, 2);  // map(2) = 0: deleted
         update(1, 3, {3, 0, 0, 0, 0}, 1);  // key 103: deleted
         update(4, 1, {4, 0, 0, 0, 0}, 1);  // analysis load: deleted
         update(1, 2, {5, 0, 0, 0, 0}, 3);  // node 3 -> 5
         update(1, 1, {6, 0, 0, 0, 0}, 4);  // node beyond n: deleted
         update(1, 1, {7, 0, 0, 0, 0}, 0);  // node below 1: deleted
         update(1, 1, {8, 0, 0, 0, 0}, -2);
         // Entry node - 1 holds the new number, and 0 means the node is gone. Nodes 4, 0 and -2
         // have no entry, so the range check must come before the map is read. The survivors keep
         // their list order, 7 before 5: renumbering does not sort.
         int32_t map[3] = {7, 0, 5}, n = 3;
         EXCHANGEADDNODELOAD(map, n);
       },
       {{7, 101, {0, 1, 0, 0, 0}}, {5, 102, {0, 5, 0, 0, 0}}}},
  };
  for (const auto& c : cases) {
    // Without this the records of the row before would still be in the list, and each expected
    // list is written for an empty start.
    reset_module_state();
    c.steps();
    EXPECT_EQ(node_list(), c.expect) << c.what << ": " << show(node_list());
  }
}

TEST_F(LoadStoreTest, RunsLookupsAndKeysOfNodeLoads) {
  update(2, 1, {1, 0, 0, 0, 0}, 5);
  update(2, 2, {2, 0, 0, 0, 0}, 5);
  update(1, 1, {3, 0, 0, 0, 0}, 9);
  update(2, 5, {4, 0, 0, 0, 0}, 5);  // node 5 again after node 9: a second run

  struct RunCase {
    int32_t node, first, count;
  } runs[] = {{5, 0, 2}, {9, 2, 1}, {6, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {kMax, 0, 0}};
  for (const auto& r : runs) {
    // The -7 shows that both outputs are written even for a node without loads. Such a node
    // answers first = 0, which is also a valid position, so a caller has to test the count.
    int32_t node = r.node, first = -7, count = -7;
    GETLOADNUMBYNODENUM(node, first, count);
    EXPECT_EQ(first, r.first) << "unsorted, node " << r.node;
    EXPECT_EQ(count, r.count) << "unsorted, node " << r.node;
  }
  EXPECT_EQ(IFHAVEAPPNODELOAD(), 1);

  // Sorting brings key 205 from position 3 to the other loads of node 5: the order becomes 201,
  // 202, 205 for node 5, then 101 for node 9. The run is then first = 0, count = 3.
  SORTLOADDATA();
  int32_t node = 5, first = -7, count = -7;
  GETLOADNUMBYNODENUM(node, first, count);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 3) << "sorted, the node's records are one run";

  int32_t key = 205;
  float v[5] = {9, 9, 9, 9, 9};
  GETLOADDATABYNODENUMANDTYPE(node, key, v);
  EXPECT_EQ(v[1], 4.0f);
  // v still holds the values of key 205 here, so the zeros checked next must have been written by
  // the lookup; a lookup that merely returned early would fail.
  key = 203;
  GETLOADDATABYNODENUMANDTYPE(node, key, v);
  for (float x : v) EXPECT_EQ(x, 0.0f) << "a key the node lacks gives zeros";

  int32_t source = 2, kase = 2;
  GETNODELOADBYSOURCEANDCASE(node, source, kase, v);
  EXPECT_EQ(v[1], 2.0f);

  int32_t n = -1, keys[3] = {};
  // The size of this buffer also sets how many keys fit, at 256 bytes a name: three slots for the
  // three loads of node 5.
  char names[3 * 256];
  LISTNODELOADKEYS(node, n, keys, names, static_cast<int32_t>(sizeof names));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(keys[0], 201);
  EXPECT_EQ(keys[2], 205);

  // The key list comes from the node and the line loads; it is what the formulas are chosen from.
  line_load(1, 3, 1, 0, 0, 2);
  // The list is not kept up to date by the stores, so it is rebuilt before it is queried. Node
  // keys 101, 201, 202, 205 and line key 103 merge into five ascending keys, numbered from 1; a
  // number outside 1 to 5 answers 0.
  NodeLoadManager.RebuildLoadKeys();
  EXPECT_EQ(IGETTYPENODELOADGROPNUM(), 5);
  struct KeyCase {
    int32_t i, key;
  } key_cases[] = {{1, 101}, {2, 103}, {3, 201}, {4, 202}, {5, 205}, {0, 0}, {6, 0}, {-1, 0}, {kMax, 0}};
  for (const auto& k : key_cases) {
    int32_t i = k.i;
    EXPECT_EQ(IGETTYPENODELOADGROP(i), k.key) << "key " << k.i;
  }
}

TEST_F(LoadStoreTest, ClearingNodeLoadsClearsTheChosenFlagsItNames) {
  for (int k = 0; k < 3; ++k) {
    NodeLoadManager.formulas.push_back(std::make_unique<CComFormula>());
    NodeLoadManager.formulas.back()->chosen = 1;
  }
  // No load is stored at this point, so the flags are cleared even when there is nothing to
  // delete. Mode 1 spares only the first formula.
  int32_t mode = 1;
  DELNODELOADDATA(mode);
  EXPECT_EQ(NodeLoadManager.formulas[0]->chosen, 1) << "mode 1 keeps the first formula's flag";
  EXPECT_EQ(NodeLoadManager.formulas[1]->chosen, 0);
  EXPECT_EQ(NodeLoadManager.formulas[2]->chosen, 0);
  mode = 2;
  DELNODELOADDATA(mode);
  EXPECT_EQ(NodeLoadManager.formulas[0]->chosen, 0);

  NodeLoadManager.formulas.clear();
  update(2, 1, {1, 0, 0, 0, 0}, 5);
  DELNODELOADDATA(mode);  // no first formula to clear
  EXPECT_EQ(NUMBEROFTYPENODELOAD(), 0);
}

// Positions, nodes and lines at and past the ends: nothing is read outside the lists (the sanitizer
// build runs this too), and what comes back is key 0 and zeros.
TEST_F(LoadStoreTest, PositionsAndNumbersAtAndPastTheEnds) {
  update(2, 1, {1, 2, 3, 4, 5}, 1);
  update(2, 2, {1, 2, 3, 4, 5}, kMax);
  line_load(2, 1, 1, 2, 3, 1);
  line_load(2, 1, 1, 2, 3, kMax);
  const int32_t count = 2;
  // Two numberings are tested with the same p. The BYNUM routines count from 0 and the GETONETYPE
  // ones from 1, so p = 0 is a record for the first and none for the second, while p = 2 is the
  // reverse. The smallest int32_t would overflow if 1 were subtracted before the range check.
  for (int32_t p : {-1, 0, count - 1, count, count + 1, kMax, std::numeric_limits<int32_t>::min()}) {
    const bool inside = p >= 0 && p < count;
    int32_t position = p, key = -7;
    float v[5] = {9, 9, 9, 9, 9};
    GETLOADDATABYNUM(position, key, v);
    EXPECT_EQ(key != 0, inside) << p;
    // c0 is a5 = 3 in both stored loads, so a nonzero v[0] tells a real record from the zeros
    // given outside the list.
    EXPECT_EQ(v[0] != 0.0f, inside) << p;
    key = -7;
    GETLINELOADDATABYNUM(position, key, v);
    EXPECT_EQ(key != 0, inside) << p;

    int32_t i = p, node = -7, line = -7;
    const bool record = p >= 1 && p <= count;
    GETONETYPENODELOAD(i, v, node, key);
    EXPECT_EQ(node != 0, record) << p;
    GETONETYPELINELOAD(i, v, line, key);
    EXPECT_EQ(line != 0, record) << p;
  }
  for (int32_t n : {-1, 0, 1, 2, kMax}) {
    int32_t node = n, first = -7, count_out = -7, key = 201;
    GETLOADNUMBYNODENUM(node, first, count_out);
    // The comparison and the "||" bind tighter than "?:", so this expects 1 for nodes 1 and kMax
    // and 0 for the others.
    EXPECT_EQ(count_out, n == 1 || n == kMax ? 1 : 0) << n;
    GETLINELOADNUMBYMESHNUM(node, first, count_out);
    EXPECT_EQ(count_out, n == 1 || n == kMax ? 1 : 0) << n;
    float v[5];
    GETLOADDATABYNODENUMANDTYPE(node, key, v);
    EXPECT_EQ(IHAVENETLOADAROUNDNODE(node), 0) << "no grid segment is stored";
  }
  // Sources and cases of any size make keys without overflowing.
  update(kMax, kMax, {1, 0, 0, 0, 0}, 3);
  int32_t big = kMax, three = 3;
  // The deletion must build the same key from the same huge source and case as the update did;
  // otherwise the record at node 3 would stay and the count would be 3.
  DELLOADDATABYNODENUMANDTYPE(big, big, three);
  EXPECT_EQ(NUMBEROFTYPENODELOAD(), 2);

  int32_t map[1] = {5}, n = kMax;
  int32_t none = 0;
  // With n = 0 every node lies beyond the map, so all loads go and no map entry is needed.
  EXCHANGEADDNODELOAD(map, none);
  EXPECT_EQ(NUMBEROFTYPENODELOAD(), 0);
  EXCHANGEADDLINELOAD(map, none);
  EXPECT_EQ(NUMBEROFTYPELINELOAD(), 0);
  add(1, 1, {1, 0, 0, 0, 0}, 1);
  // The map has one entry although n claims kMax. The routine may look up only the nodes found in
  // the list, here node 1; a loop from 1 to n would run off the array.
  EXCHANGEADDNODELOAD(map, n);  // only map(1) is read
  // The outer parentheses keep the commas of the braced list from being taken as further macro
  // arguments.
  EXPECT_EQ(node_list(), (std::vector<NodeRec>{{5, 101, {0, 1, 0, 0, 0}}}));
}

TEST_F(LoadStoreTest, LineLoadsAsTheHostFillsAndEmptiesThem) {
  struct Case {
    const char* what;
    // The calls stand in braced lists because their elements are evaluated from left to right. As
    // arguments of an ordinary function call they could run in any order, and the positions
    // answered would change.
    std::function<std::vector<int32_t>()> steps;  // the answers of ADDLINELOADSDATA
    std::vector<int32_t> answers;
    std::vector<LineRec> expect;
  } cases[] = {
      {"a first append answers 0, later ones their position",
       [] { return std::vector<int32_t>{line_load(1, 1, 5, 0, 0, 12), line_load(2, 1, 0, 6, 0, 12),
                                        line_load(2, 2, 7, 0, 1, 3)}; },
       {0, 1, 2},
       {{12, 101, {5, 0, 0}}, {12, 201, {0, 6, 0}}, {3, 202, {7, 0, 1}}}},
      {"a load sets, not adds: the old record goes and the new one is appended",
       [] { return std::vector<int32_t>{line_load(1, 1, 5, 0, 0, 12), line_load(2, 1, 1, 0, 0, 4),
                                        line_load(1, 1, 8, 0, 0, 12)}; },
       {0, 1, 1},
       {{4, 201, {1, 0, 0}}, {12, 101, {8, 0, 0}}}},
      {"(0, 0, 7) over (12, 101) leaves nothing and answers 1",
       [] { return std::vector<int32_t>{line_load(1, 1, 5, 0, 0, 12), line_load(1, 1, 0, 0, 7, 12)}; },
       {0, 1},
       {}},
      {"deleting one load of a line",
       [] {
         std::vector<int32_t> a{line_load(1, 1, 5, 0, 0, 12), line_load(1, 2, 6, 0, 0, 12)};
         int32_t s = 1, k = 1, l = 12;
         DELLINELOADBYWAGNUMANDTYPE(s, k, l);
         return a;
       },
       {0, 1},
       {{12, 102, {6, 0, 0}}}},
      {"mode 1 keeps every additional load, 101 to 111",
       [] {
         // The rule goes by source, not by case: 111 and 103 stay, while 401 goes although it lies
         // on the same line as two kept loads. For nodes, mode 1 keeps just 101 and 102.
         std::vector<int32_t> a{line_load(1, 1, 1, 0, 0, 1), line_load(1, 11, 2, 0, 0, 1),
                                line_load(1, 3, 3, 0, 0, 2), line_load(4, 1, 4, 0, 0, 1)};
         int32_t mode = 1;
         DELLINELOADDATA(mode);
         return a;
       },
       {0, 1, 2, 3},
       {{1, 101, {1, 0, 0}}, {1, 111, {2, 0, 0}}, {2, 103, {3, 0, 0}}}},
      {"any other mode deletes every load",
       [] {
         std::vector<int32_t> a{line_load(1, 1, 1, 0, 0, 1)};
         int32_t mode = 3;
         DELLINELOADDATA(mode);
         return a;
       },
       {0},
       {}},
      {"renumbering keeps the additional dead loads only (unlike the node twin, live ones go)",
       [] {
         std::vector<int32_t> a{line_load(1, 1, 1, 0, 0, 1), line_load(1, 2, 2, 0, 0, 1),
                                line_load(1, 1, 3, 0, 0, 2), line_load(1, 1, 4, 0, 0, 0),
                                line_load(1, 1, 5, 0, 0, 3)};
         int32_t map[2] = {9, 0}, n = 2;
         EXCHANGEADDLINELOAD(map, n);
         return a;
       },
       {0, 1, 2, 3, 4},
       {{9, 101, {1, 0, 0}}}},
      {"sorting by line, then key",
       [] {
         std::vector<int32_t> a{line_load(4, 2, 1, 0, 0, 7), line_load(1, 1, 2, 0, 0, 7),
                                line_load(2, 1, 3, 0, 0, 2)};
         SORTLINELOADDATA();
         return a;
       },
       {0, 1, 2},
       {{2, 201, {3, 0, 0}}, {7, 101, {2, 0, 0}}, {7, 402, {1, 0, 0}}}},
  };
  for (const auto& c : cases) {
    reset_module_state();
    // Runs the steps as well as comparing their answers, so it has to come before line_list() is
    // read.
    EXPECT_EQ(c.steps(), c.answers) << c.what;
    EXPECT_EQ(line_list(), c.expect) << c.what;
  }
}

TEST_F(LoadStoreTest, RunsLookupsAndNodesOfLineLoads) {
  line_load(2, 1, 1, 0, 0, 3);
  line_load(2, 2, 2, 0, 0, 3);
  line_load(1, 1, 3, 0, 0, 1);
  line_load(2, 3, 4, 0, 0, 3);
  int32_t line = 3, first = -7, count = -7;
  GETLINELOADNUMBYMESHNUM(line, first, count);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 2) << "unsorted: the first run only";
  EXPECT_EQ(IFHAVEAPPLINELOAD(), 1);
  SORTLINELOADDATA();
  GETLINELOADNUMBYMESHNUM(line, first, count);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(count, 3);

  int32_t key = 203, source = 2, kase = 2;
  float v[3] = {9, 9, 9};
  GETLINELOADDATA(line, key, v);
  EXPECT_EQ(v[0], 4.0f);
  GETLINELOADBYSOURCEANDCASE(line, source, kase, v);
  EXPECT_EQ(v[0], 2.0f);
  int32_t n = -1, keys[3] = {};
  // Room for two names although keys has three places: the smaller name buffer limits the count,
  // and the third load, 203, is left out.
  char names[2 * 256];
  LISTLINELOADKEYS(line, n, keys, names, static_cast<int32_t>(sizeof names));
  EXPECT_EQ(n, 2) << "two slots, three records";
  EXPECT_EQ(keys[1], 202);

  int32_t mode = 1;
  DELLINELOADDATA(mode);
  EXPECT_EQ(IFHAVEAPPLINELOAD(), 1);
  // A load whose components are zero removes the record of its line and key. This was the only one
  // left after mode 1, so the list is now empty.
  line_load(1, 1, 0, 0, 0, 1);
  EXPECT_EQ(IFHAVEAPPLINELOAD(), 0);
}

TEST_F(LoadStoreTest, ALineLoadLiesAroundTheEndNodesOfItsGridSegment) {
  // A load's line number is the segment's 1-based place in this store. Only segment 2 carries a
  // load, so its ends 7 and 11 answer 1, while node 3, an end of segment 1 alone, answers 0.
  ADDINT3REC({3, 7, 1});   // segment 1
  ADDINT3REC({7, 11, 1});  // segment 2
  line_load(2, 1, 1, 0, 0, 2);
  line_load(2, 1, 1, 0, 0, 9);  // no such segment: skipped
  line_load(2, 1, 1, 0, 0, -1);
  struct Case {
    int32_t node, around;
  } cases[] = {{7, 1}, {11, 1}, {3, 0}, {0, 0}, {-1, 0}, {kMax, 0}};
  for (const auto& c : cases) {
    int32_t node = c.node;
    EXPECT_EQ(IHAVENETLOADAROUNDNODE(node), c.around) << c.node;
  }
}

// The index that finds the first record of (place, key), and the search that finds a place's run
// on a sorted list, answer what the walks from the start of the list answer: on an unsorted list
// mixed with duplicates (which only renumbering makes), deletions and re-appends, then sorted.
TEST_F(LoadStoreTest, TheIndexAndTheSearchAnswerWhatTheWalksAnswer) {
  // The seed fixes the engine's numbers, but how the distribution maps them and in which order the
  // arguments of a call are drawn is left to the library and the compiler. The checks therefore
  // compare two answers on one list and name no drawn value.
  std::mt19937 random(20261219);
  auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
  // There are 4 x 3 x 40 = 480 pairs of node and key for 600 updates, so some pairs must come up
  // again and overwrite a record.
  for (int k = 0; k < 600; ++k) {
    float a5 = static_cast<float>(pick(0, 3));  // some zeros: deletions
    update(pick(1, 4), pick(1, 3), {1, 0, a5, 0, 0}, pick(1, 40));
  }
  // Renumbering onto few nodes makes records of one (node, key) several.
  for (int k = 0; k < 200; ++k) add(1, pick(1, 2), {1, 0, 0, 0, 0}, pick(1, 40));
  std::vector<int32_t> map(40);
  // Forty nodes fall onto 1 to 6, or are deleted by 0. With keys 101 and 102 that leaves room for
  // at most 12 different pairs.
  for (auto& m : map) m = pick(0, 6);
  int32_t n = 40;
  EXCHANGEADDNODELOAD(map.data(), n);
  for (int k = 0; k < 300; ++k) {
    if (pick(0, 2) == 0) {
      int32_t s = 1, c = pick(1, 2), node = pick(1, 6);
      DELLOADDATABYNODENUMANDTYPE(s, c, node);
    } else {
      add(pick(1, 4), pick(1, 3), {1, 0, 0, 0, 0}, pick(1, 8));
    }
  }
  // An ASSERT that fails here leaves only this lambda; the test itself goes on with the next
  // stage.
  auto compare = [&](const char* when, bool with_duplicates) {
    const auto& list = NodeLoadManager.loads;
    int pairs = 0;
    // Goes one node past the filled range 1 to 40 on each side, and the keys take in gaps such as
    // 104 to 200, so misses are compared as well as hits.
    for (int32_t node = 0; node <= 41; ++node) {
      for (int32_t key = 100; key <= 404; ++key) {
        // Compares addresses, not contents: of several records with one pair, the index must give
        // the one that comes first in the list.
        ASSERT_EQ(list.First(node, key), list.FirstByWalk(node, key)) << when << " node " << node << " key " << key;
        pairs += list.First(node, key) != nullptr;
      }
      int32_t f1 = 0, c1 = 0, f2 = 0, c2 = 0;
      list.Run(node, f1, c1);
      list.RunByWalk(node, f2, c2);
      ASSERT_EQ(f1, f2) << when << " node " << node;
      ASSERT_EQ(c1, c2) << when << " node " << node;
    }
    if (with_duplicates) {
      // Each pair counts once however many records share it, so fewer pairs than records proves
      // duplicates. After later deletions this is no longer certain, hence the flag.
      EXPECT_LT(pairs, list.Size()) << when << ": the case holds records of one pair several times";
    }
  };
  // Ensures the first comparison runs without the sort's flag; with it set, the unsorted way of
  // finding a run would go untested.
  ASSERT_FALSE(NodeLoadManager.loads.KnownSorted());
  compare("unsorted", true);
  SORTLOADDATA();
  ASSERT_TRUE(NodeLoadManager.loads.KnownSorted());
  compare("sorted", true);
  for (int k = 0; k < 50; ++k) {
    int32_t s = 1, c = pick(1, 2), node = pick(1, 6);
    DELLOADDATABYNODENUMANDTYPE(s, c, node);
  }
  EXPECT_TRUE(NodeLoadManager.loads.KnownSorted()) << "deleting keeps the order";
  compare("sorted, then deleted from", false);
  update(1, 1, {1, 0, 0, 0, 0}, 1);
  // Appending puts a record at the end whatever its node, so runs can no longer be found by search
  // until the next sort.
  EXPECT_FALSE(NodeLoadManager.loads.KnownSorted()) << "an append may break the order";
  compare("appended to", false);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The flat index against a plain map, through growth and many deletions (each deletion shifts the
// entries that probed past it back, also across the end of the table).
TEST(LoadPairIndexTest, FindsWhatAPlainMapHoldsThroughGrowthAndDeletions) {
  LoadPairIndex index;
  std::map<uint64_t, int32_t> plain;
  std::mt19937_64 random(7);
  for (int round = 0; round < 40; ++round) {
    for (int k = 0; k < 500; ++k) {
      // The remainder is used instead of a distribution, so the sequence is the same with every
      // library. It includes pair 0, which must therefore work as an ordinary pair and not pass
      // for an empty slot.
      const uint64_t pair = random() % 3000;  // few distinct pairs: many collide, many repeat
      // A new entry has to start with count 0 to agree with the map's new element. The reference
      // is used at once, since growth and deletions move entries.
      LoadPairIndex::Entry& e = index.Add(pair);
      ++e.count;
      ++plain[pair];
    }
    for (int k = 0; k < 450; ++k) {
      const uint64_t pair = random() % 3000;
      LoadPairIndex::Entry* e = index.Find(pair);
      // After the first 500 additions at most 500 of the 3000 pairs are present, so many of these
      // draws also test the answer for a missing pair.
      ASSERT_EQ(e != nullptr, plain.count(pair) == 1) << pair;
      if (!e) continue;
      // Removes the pair whole, whatever its count, just as the map does. The pointer must not be
      // used after this, as another entry may have been shifted into its place.
      index.Erase(e);
      plain.erase(pair);
    }
    // Looks up every possible pair after each round: a wrong shift loses some other pair than the
    // one erased, which the erasure itself would not show.
    for (uint64_t pair = 0; pair < 3000; ++pair) {
      const LoadPairIndex::Entry* e = index.Find(pair);
      auto it = plain.find(pair);
      ASSERT_EQ(e != nullptr, it != plain.end()) << "round " << round << " pair " << pair;
      if (e) {
        // Checks that an entry's count moved along with its pair when the table grew or shifted.
        ASSERT_EQ(e->count, it->second);
      }
    }
  }
}

}  // namespace
}  // namespace qm
