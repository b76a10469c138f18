// The component store: order by type, replace and remove, the ordered insert of wall beams, links
// and their renumbering, removal by section number and the object factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "model/component_classes.h"
#include "model/component_interface.h"
#include "model/component_store.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

class StoreTest : public SectionHostTest {
 protected:
  void SetUp() override {
    SectionHostTest::SetUp();
    // Grid lines 1..3 run through nodes 1-3, 4-6 and 7-9: each grid line's number (negative), the
    // count of its nodes, the nodes; the index list points at the count.
    const int16_t axis[] = {-1, 3, 1, 2, 3, -2, 3, 4, 5, 6, -3, 3, 7, 8, 9};
    std::copy(std::begin(axis), std::end(axis), axis_);
    grid_index_[0] = 2;
    grid_index_[1] = 7;
    grid_index_[2] = 12;
    TRANSJANDATA(axis_, grid_index_, nodes_);
    // Wall-beam sections: 1 top 3.0 m and 240 deep; 2 top 2.9; 3 top 3.5; 4 top 2.7.
    const float tops[] = {3.0f, 2.9f, 3.5f, 2.7f};
    for (int i = 0; i < 4; ++i) TjSectionTable.qbeams.Set(i + 1, CBeamSection{240, 240, 0, 0, tops[i]});
  }
  int32_t Add(int32_t type, int32_t n1, int32_t n2, int32_t grid, int32_t section, int32_t ecc = 0) {
    int32_t place = -1, count = -1;
    HzComponentStore.AddHzComponentData(type, n1, n2, grid, ecc, section, place, count);
    return place;
  }
  int32_t AddWallBeam(int32_t n1, int32_t n2, int32_t grid, int32_t section) {
    return FindOrAddHzComponent(HzComponentRef{section, n1, n2, grid, 0});
  }
  std::vector<int32_t> Sections(int32_t type) {
    std::vector<int32_t> s;
    for (int32_t i = 1; i <= GetHzComponentTypeCount(type); ++i) s.push_back(HzComponentStore.Member(type, i)->section);
    return s;
  }
  std::vector<int32_t> Grids(int32_t type) {
    std::vector<int32_t> g;
    for (int32_t i = 1; i <= GetHzComponentTypeCount(type); ++i) g.push_back(HzComponentStore.Member(type, i)->grid);
    return g;
  }
  int16_t axis_[16] = {};
  int32_t grid_index_[8] = {};
  float nodes_[40] = {};
};

TEST_F(StoreTest, SequenceIsGroupedByType) {
  EXPECT_EQ(Add(kTypeWall, 1, 2, 1, 1), 1);
  EXPECT_EQ(Add(kTypeWall, 2, 3, 1, 1), 2);
  EXPECT_EQ(Add(kTypeWall, 4, 5, 2, 1), 3);
  EXPECT_EQ(Add(kTypeStripFooting, 1, 2, 1, 7), 1);
  EXPECT_EQ(Add(kTypeWall, 5, 6, 2, 1), 4);
  EXPECT_EQ(Add(kTypeSlabBand, 7, 8, 3, 1), 1);
  EXPECT_EQ(Add(kTypeFoundationBeam, 1, 2, 1, 1), 1);
  EXPECT_EQ(HzComponentStore.SequenceLength(), 7u);
  struct Run {
    int32_t type, start, count;
  } runs[] = {{1, 0, 1}, {2, 1, 4}, {3, 5, 1}, {4, 6, 0}, {5, 6, 1}, {6, 7, 0}, {7, 7, 0}};
  for (auto& r : runs) {
    int32_t start, end, count;
    HzComponentStore.TypeRun(r.type, start, end, count);
    EXPECT_EQ(start, r.start) << r.type;
    EXPECT_EQ(count, r.count) << r.type;
    EXPECT_EQ(end, r.start + r.count) << r.type;
  }
  EXPECT_EQ(HzComponentStore.Member(kTypeWall, 4)->node1, 5);
  EXPECT_EQ(HzComponentStore.Member(kTypeStripFooting, 1)->section, 7);
}

TEST_F(StoreTest, ReplaceAndRemoveByNodesAndGridLine) {
  Add(kTypeWall, 1, 2, 1, 1);
  Add(kTypeWall, 2, 3, 1, 2);
  Add(kTypeWall, 4, 5, 2, 3);
  struct Case {
    int32_t n1, n2, grid, section;
    int32_t place, count;
    std::vector<int32_t> sections;
  } cases[] = {
      {2, 3, 1, 9, 2, 3, {1, 9, 3}},    // same nodes and grid line: replaced in place
      {2, 3, 2, 8, 4, 4, {1, 9, 3, 8}},  // another grid line: a new wall
      {1, 2, 1, 0, 1, 3, {9, 3, 8}},     // section 0: removed, the others move down
      {7, 8, 3, 0, 0, 3, {9, 3, 8}},     // section 0 for a wall not stored: nothing
  };
  for (auto& c : cases) {
    int32_t place = -1, count = -1;
    HzComponentStore.AddHzComponentData(kTypeWall, c.n1, c.n2, c.grid, 0, c.section, place, count);
    EXPECT_EQ(place, c.place) << c.section;
    EXPECT_EQ(count, c.count) << c.section;
    EXPECT_EQ(Sections(kTypeWall), c.sections) << c.section;
  }
}

TEST_F(StoreTest, WallBeamsAreOrderedByGridLineAndPosition) {
  EXPECT_EQ(AddWallBeam(7, 8, 3, 1), 1);
  EXPECT_EQ(AddWallBeam(1, 2, 1, 1), 1);
  EXPECT_EQ(AddWallBeam(5, 6, 2, 1), 2);
  EXPECT_EQ(AddWallBeam(4, 5, 2, 1), 2);  // before node 5 along grid line 2
  EXPECT_EQ(Grids(kTypeWallBeam), (std::vector<int32_t>{1, 2, 2, 3}));
  EXPECT_EQ(HzComponentStore.Member(kTypeWallBeam, 2)->node1, 4);
  EXPECT_EQ(HzComponentStore.Member(kTypeWallBeam, 3)->node1, 5);
}

TEST_F(StoreTest, WallBeamOnAStoredSpanByLevel) {
  struct Case {
    const char* what;
    int32_t section;
    int32_t place;
    std::vector<int32_t> sections;
  } cases[] = {
      {"top 2.9 within the stored beam's depth replaces it", 2, 1, {2}},
      {"top 3.5 above it stays beside it", 3, 2, {1, 3}},
      {"top 2.7 below its bottom stays beside it", 4, 2, {1, 4}},
      {"the identical record again changes nothing", 1, 0, {1}},
  };
  for (auto& c : cases) {
    HzComponentStore.Clear();
    ASSERT_EQ(AddWallBeam(1, 2, 1, 1), 1);
    EXPECT_EQ(AddWallBeam(1, 2, 1, c.section), c.place) << c.what;
    EXPECT_EQ(Sections(kTypeWallBeam), c.sections) << c.what;
  }
}

TEST_F(StoreTest, WallBeamRemovalRequests) {
  EXPECT_EQ(AddWallBeam(1, 2, 1, 0), 0);
  EXPECT_EQ(GetHzComponentTypeCount(kTypeWallBeam), 0);
  AddWallBeam(1, 2, 1, 1);
  AddWallBeam(4, 5, 2, 1);
  EXPECT_EQ(AddWallBeam(7, 8, 3, 0), 0);
  EXPECT_EQ(AddWallBeam(1, 2, 1, 0), 1);
  EXPECT_EQ(Grids(kTypeWallBeam), (std::vector<int32_t>{2}));
  EXPECT_EQ(HzComponentStore.CountRefs(4, 5, 2), 1);
}

TEST_F(StoreTest, LinksFollowTheirComponentsWhenOneIsRemoved) {
  // Links name components by their index within the type, for every type; a footing first so
  // that the walls' sequence positions differ from their indices.
  for (int32_t type : {kTypeStripFooting, kTypeWall}) {
    HzComponentStore.Clear();
    if (type == kTypeWall) Add(kTypeStripFooting, 7, 8, 3, 1);
    Add(type, 1, 2, 1, 5);   // 1
    Add(type, 2, 3, 1, -1);  // 2 -> 1
    Add(type, 4, 5, 2, 6);   // 3
    Add(type, 5, 6, 2, -3);  // 4 -> 3
    EXPECT_EQ(HzComponentStore.SectionOwner(type, 4)->section, 6) << type;
    Add(type, 1, 2, 1, 0);  // remove component 1
    // The link to the removed one is left with no section; the other still finds its own.
    EXPECT_EQ(Sections(type), (std::vector<int32_t>{0, 6, -2})) << type;
    EXPECT_EQ(HzComponentStore.SectionOwner(type, 3)->section, 6) << type;
  }
}

TEST_F(StoreTest, LinksFollowAWallBeamInsertedBeforeThem) {
  AddWallBeam(4, 5, 2, 1);   // 1
  AddWallBeam(7, 8, 3, -1);  // 2 -> 1
  AddWallBeam(1, 2, 1, 3);   // new 1: the others move up
  EXPECT_EQ(Sections(kTypeWallBeam), (std::vector<int32_t>{3, 1, -2}));
  EXPECT_EQ(HzComponentStore.SectionOwner(kTypeWallBeam, 3)->section, 1);
}

TEST_F(StoreTest, RemovalBySectionNumber) {
  struct Case {
    const char* what;
    int32_t section;
    int32_t removed;
    std::vector<int32_t> left;
  } cases[] = {
      {"a parametric section takes its links along", 12, 2, {10050, -1, 10050, -2}},
      {"a polygon section leaves its links, which lose their target", 10050, 2, {12, -1, 0, -3}},
      {"a section no footing uses", 77, 0, {10050, 12, -2, -1, 10050, -4}},
  };
  for (auto& c : cases) {
    HzComponentStore.Clear();
    Add(kTypeStripFooting, 1, 2, 1, 10050);  // 1
    Add(kTypeStripFooting, 2, 3, 1, 12);     // 2
    Add(kTypeStripFooting, 4, 5, 2, -2);     // 3 -> 2
    Add(kTypeStripFooting, 5, 6, 2, -1);     // 4 -> 1
    Add(kTypeStripFooting, 7, 8, 3, 10050);  // 5
    Add(kTypeStripFooting, 8, 9, 3, -4);     // 6 -> 4
    EXPECT_EQ(HzComponentStore.DelHzComponentDataByLx(kTypeStripFooting, c.section), c.removed) << c.what;
    EXPECT_EQ(Sections(kTypeStripFooting), c.left) << c.what;
  }
}

TEST_F(StoreTest, FactoryMakesTheTypesClass) {
  for (int32_t type = 1; type <= 7; ++type) Add(type, 1, 2, 1, 1);
  FindOrAddHzComponent(HzComponentRef{1, 1, 2, 1, 0});
  EXPECT_NE(dynamic_cast<CHzTj*>(HzComponentStore.MakeComponent(1, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CHzWa*>(HzComponentStore.MakeComponent(2, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CHzFBeam*>(HzComponentStore.MakeComponent(3, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CHzDl*>(HzComponentStore.MakeComponent(4, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CHzSlabBand*>(HzComponentStore.MakeComponent(5, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CHzQl*>(HzComponentStore.MakeComponent(6, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<CHzFwa*>(HzComponentStore.MakeComponent(7, 1).get()), nullptr);
  EXPECT_EQ(HzComponentStore.MakeComponent(2, 2), nullptr);
  EXPECT_EQ(HzComponentStore.MakeComponent(8, 1), nullptr);
  auto beam = HzComponentStore.MakeComponent(3, 1, 1);
  EXPECT_EQ(beam->second_object_, 1);
  EXPECT_EQ(beam->index_, 1);
  EXPECT_EQ(beam->type_, 3);
  int32_t record[20] = {};
  beam->GetSectionRecord(record, 1);
  EXPECT_EQ(record[0], 1);
  EXPECT_EQ(record[1], 1);
}

// The store looks a key up along a type's run only when some record holds it; every answer must be
// the plain scan's. A long mixed run over few keys (so that most requests hit a stored key) of
// adds, overwrites, removals, ordered wall-beam inserts, removals by section and emptyings, each add
// checked against the first match the scan finds just before it.
TEST_F(StoreTest, AddFindsWhatThePlainScanFinds) {
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int32_t>((seed >> 8) % n);
  };
  int32_t hits = 0, removals = 0;
  for (int step = 0; step < 3000; ++step) {
    const int32_t op = next(100);
    const int32_t type = next(9);  // 0 and 8 are no type
    const int32_t n1 = 1 + next(4), n2 = 1 + next(4), grid = 1 + next(3), section = 1 + next(4);
    if (op < 8) {
      AddWallBeam(n1, n2, grid, op < 2 ? 0 : section);
    } else if (op < 10) {
      HzComponentStore.DelHzComponentDataByLx(type, section);
    } else if (op == 10 && step % 7 == 0) {
      HzComponentStore.Clear();
    } else {
      const int32_t sent = op < 30 ? 0 : section;
      const int32_t first = HzComponentStore.GetHzComponentNum(type, n1, n2, grid);
      const int32_t before = GetHzComponentTypeCount(type);
      int32_t place = -1, count = -1;
      HzComponentStore.AddHzComponentData(type, n1, n2, grid, step, sent, place, count);
      SCOPED_TRACE("step " + std::to_string(step));
      ASSERT_EQ(count, GetHzComponentTypeCount(type));
      if (type < 1 || type > 7) {
        ASSERT_EQ(place, 0);
      } else if (first > 0) {
        ASSERT_EQ(place, first);
        ++hits;
        if (sent == 0) {
          ++removals;
          ASSERT_EQ(count, before - 1);
        } else {
          ASSERT_EQ(*HzComponentStore.Member(type, place), (HzComponentRef{sent, n1, n2, grid, step}));
        }
      } else {
        ASSERT_EQ(place, sent == 0 ? 0 : before + 1);
        ASSERT_EQ(count, sent == 0 ? before : before + 1);
      }
    }
  }
  EXPECT_GT(hits, 500);
  EXPECT_GT(removals, 100);
}

}  // namespace
}  // namespace qm
