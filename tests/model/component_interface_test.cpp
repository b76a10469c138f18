// The component interface routines at their edges: untouched outputs, counts of the section arrays,
// rooms that are never written past, and the values handed back in the routine convention.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/component_interface.h"
#include "model/component_store.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

// Drives the by-reference component and section routines, then checks their results through the
// matching getters or the counts in TjSectionTable. Components refer to sections by number, so a
// test that reads a size or level stores the section as well as the component. Outputs are often
// preset to values such as -1 or -7, so that one left alone can be told from one written as 0. The
// expected counts and indices hold only if each test starts with an empty store and table.
class InterfaceTest : public SectionHostTest {
 protected:
  void AddComponent(int32_t type, int32_t n1, int32_t n2, int32_t grid, int32_t section) {
    int32_t ecc = 0, place = 0, count = 0;
    ADDHZCOMPONENTDATA(type, n1, n2, grid, ecc, section, place, count);
  }
  // The fixed values are relied on by the tests below: 24, 300, 1000 and -1.5 are read back or
  // enter a height. The 5 in unused has no counterpart among the outputs of GETTJSECDATA.
  void StoreFooting(int32_t id, int32_t width) {
    int32_t b_wall = 24, kind = 2, h = 300, h1 = 0, b1 = 0, ec = 0, zj = 1000, gj = 0, wlzj = 0, wlgj = 0, unused = 5,
            hl = 0, hr = 0;
    float bottom = -1.5f;
    SETTJSECDATA(id, b_wall, kind, width, h, h1, b1, bottom, ec, zj, gj, wlzj, wlgj, unused, hl, hr);
  }
};

TEST_F(InterfaceTest, EntityDataOutsideTheStoreLeavesTheRecord) {
  AddComponent(2, 1, 2, 1, 3);
  struct Case {
    int32_t type, index;
    // With a single wall stored, indices 0 and 2 lie just either side of the valid one, and types
    // 0 and 8 just outside the range 1 to 7.
    bool copied;
  } cases[] = {{0, 1, false}, {8, 1, false}, {2, 0, false}, {2, 2, false}, {2, 1, true}};
  for (auto& c : cases) {
    int32_t record[5] = {-7, -7, -7, -7, -7};
    GETENTITYDATA(c.type, c.index, record);
    std::vector<int32_t> got(record, record + 5);
    // A copied record holds section, first node, second node, grid line and eccentricity, in that
    // order.
    const std::vector<int32_t> expect = c.copied ? std::vector<int32_t>{3, 1, 2, 1, 0} : std::vector<int32_t>(5, -7);
    EXPECT_EQ(got, expect) << c.type << c.index;
  }
}

TEST_F(InterfaceTest, RemovalOfAnAbsentComponentChangesNothing) {
  AddComponent(2, 1, 2, 1, 3);
  int32_t type = 2, n1 = 5, n2 = 6, grid = 2, ecc = 0, section = 0, place = -1, count = -1;
  ADDHZCOMPONENTDATA(type, n1, n2, grid, ecc, section, place, count);
  EXPECT_EQ(place, 0);
  EXPECT_EQ(count, 1);
  for (int32_t t = 0; t <= 8; ++t) {
    int32_t index = -1;
    GETHZCOMPONENTNUM(t, n1, n2, grid, index);
    EXPECT_EQ(index, 0) << t;
  }
  int32_t one = 1, two = 2, index = -1;
  GETHZCOMPONENTNUM(type, one, two, one, index);
  EXPECT_EQ(index, 1);
}

TEST_F(InterfaceTest, BeamSectionCountsGrowByOne) {
  struct Step {
    const char* what;
    int32_t n;
    bool zero;
    // The count is not the highest number in use: storing 5 after 3 gives 4, and zeroing 1 then
    // gives 3.
    int32_t count;
  } steps[] = {
      {"1", 1, false, 1}, {"2", 2, false, 2}, {"3", 3, false, 3}, {"5 after 3", 5, false, 4},
      {"zero 1", 1, true, 3}, {"zero 9 above the count", 9, true, 3}, {"301 beyond the room", 301, false, 3},
  };
  for (auto& s : steps) {
    // Widths follow the number, so slot 2 can be recognised later by its 200.
    int32_t n = s.n, b = 100 * s.n, h = 500, b2 = 100 * s.n, h2 = 0, h3 = 0, seventh = 0;
    float level = -1.0f;
    if (s.zero) {
      SETFBEAMSECDATAZERO(n);
    } else {
      SETFBEAMDATA(n, b, h, b2, h2, h3, level, seventh);
    }
    EXPECT_EQ(TjSectionTable.fbeams.count, s.count) << s.what;
  }
  int32_t n = 2, b = 0, h = 0, b2 = 0, h2 = 0, h3 = 0, seventh = 0;
  float level = 0;
  GETFBEAMDATA(n, b, h, b2, h2, h3, level, seventh);
  EXPECT_EQ(b, 200);  // slots 2 and 3 kept their values
  // The read of slot 2 left b at 200, so the 0 expected here must have been written by this call.
  n = 1;
  GETFBEAMDATA(n, b, h, b2, h2, h3, level, seventh);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(h, 0);
  // A number past the room leaves the outputs alone, whereas the zeroed slot 1 gave zeros.
  n = 301;
  b = -3;
  GETFBEAMDATA(n, b, h, b2, h2, h3, level, seventh);
  EXPECT_EQ(b, -3);
}

TEST_F(InterfaceTest, SectionArraysKeepToTheirRooms) {
  struct Case {
    const char* what;
    int32_t room;
    std::function<void(int32_t)> set;
    std::function<int32_t()> count;
  } cases[] = {
      {"walls", 700, [](int32_t n) { float t = 240; SETWALSECDATA(n, t); }, [] { return TjSectionTable.walls.count; }},
      {"FWA walls", 700, [](int32_t n) { float t = 300; SETFWALSECDATA(n, t); }, [] { return TjSectionTable.fwa_walls.count; }},
      {"tie beams", 200, [](int32_t n) { int32_t w = 1, h = 2, a = 3, b = 4; float l = 5; SETLBEAMDATA(n, w, h, a, b, l); },
       [] { return TjSectionTable.lbeams.count; }},
      {"wall beams", 200, [](int32_t n) { int32_t w = 1, h = 2, a = 3, b = 4; float l = 5; SETQBEAMDATA(n, w, h, a, b, l); },
       [] { return TjSectionTable.qbeams.count; }},
  };
  for (auto& c : cases) {
    // Only the first number, the last slot of the room, is accepted. It makes the count 1, not
    // 700, and the four bad numbers after it must not change that.
    for (int32_t n : {c.room, c.room + 1, 0, -1, 100000}) c.set(n);
    EXPECT_EQ(c.count(), 1) << c.what;
  }
  // The first element is the section number. 701 is one past the room and reads as 0.
  int32_t record[5] = {701, 0, 0, 0, 0};
  EXPECT_FLOAT_EQ(WALL(record), 0.0f);
  record[0] = 700;
  EXPECT_FLOAT_EQ(WALL(record), 240.0f);
  EXPECT_FLOAT_EQ(FWA(record), 300.0f);
  float v = 0;
  GETFWALSECDATA(record, v);
  EXPECT_FLOAT_EQ(v, 300.0f);
  int32_t a = 3, b = 700;
  // The destination comes first: slot 3 receives the 300 of slot 700, and the count goes from 1 to
  // 2.
  SETFWALLSECDATAEQUAL(a, b);
  EXPECT_EQ(TjSectionTable.fwa_walls.count, 2);
  record[0] = 3;
  EXPECT_FLOAT_EQ(FWA(record), 300.0f);
}

TEST_F(InterfaceTest, BeamFamiliesCopyCompareAndReset) {
  int32_t one = 1, two = 2, three = 3, w = 300, h = 600, x = 0, y = 0, eq = -1;
  float level = -0.5f;
  SETLBEAMDATA(one, w, h, x, y, level);
  SETLBEAMSECDATAEQUAL(two, one);
  LBEAMSECDATAEQUALORNOT(one, two, eq);
  EXPECT_EQ(eq, 1);
  LBEAMSECDATAEQUALORNOT(one, three, eq);
  EXPECT_EQ(eq, 0);
  SETQBEAMDATA(one, w, h, x, y, level);
  // Only the level differs, by 0.1. Cut to whole numbers, -0.5 and -0.6 would both be 0 and the
  // sections would wrongly compare equal.
  level = -0.6f;
  SETQBEAMDATA(two, w, h, x, y, level);
  QBEAMSECDATAEQUALORNOT(one, two, eq);
  EXPECT_EQ(eq, 0);  // the level compared as a real
  int32_t b = 500, b2 = 900, h2 = 0, h3 = 0, seventh = 0;
  SETFBEAMDATA(one, b, h, b2, h2, h3, level, seventh);
  SETFBEAMSECDATAEQUAL(three, one);
  FBEAMSECDATAEQUALORNOT(three, one, eq);
  EXPECT_EQ(eq, 1);
  EXPECT_EQ(TjSectionTable.fbeams.count, 2);
  SETHZCMPNTSECZERO();
  EXPECT_EQ(TjSectionTable.fbeams.count, 0);
  EXPECT_EQ(TjSectionTable.lbeams.count, 0);
  EXPECT_EQ(TjSectionTable.qbeams.count, 0);
}

TEST_F(InterfaceTest, StripFootingSectionRoutines) {
  StoreFooting(7, 600);
  int32_t id = 7;
  int32_t b_wall, kind, b, h, h1, b1, ec, zj, gj, wlzj, wlgj, hl, hr;
  float bottom;
  GETTJSECDATA(id, b_wall, kind, b, h, h1, b1, bottom, ec, zj, gj, wlzj, wlgj, hl, hr);
  EXPECT_EQ(std::vector<int32_t>({b_wall, kind, b, h, ec, zj}), std::vector<int32_t>({24, 2, 600, 300, 0, 1000}));
  EXPECT_FLOAT_EQ(bottom, -1.5f);
  EXPECT_EQ(IGETTJSECB(id), 600);
  EXPECT_EQ(IGETTJSECKIND(id), 2);
  EXPECT_EQ(IGETTJSECBWALL(id), 24);
  int32_t v = 450;
  SETTJSECH(id, v);
  EXPECT_EQ(IGETTJSECH(id), 450);
  v = 40;
  SETTJSECEC(id, v);
  EXPECT_EQ(IGETTJSECEC(id), 40);
  // The height and ec set just above are expected at zero-based places 4 and 11 of this array.
  float wa[15] = {};
  GETTJSECWA(id, wa);
  EXPECT_FLOAT_EQ(wa[4], 450.0f);
  EXPECT_FLOAT_EQ(wa[11], 40.0f);

  int32_t missing = 8, eq = -1;
  EXPECT_EQ(IGETTJSECB(missing), 0);
  TJSECDATAEQUALORNOT(id, missing, eq);
  EXPECT_EQ(eq, 0);
  // Copying to a number not yet stored creates its record, which the FindParametric(8) dereference
  // below depends on.
  SETTJSECDATAEQUAL(missing, id);
  TJSECDATAEQUALORNOT(id, missing, eq);
  EXPECT_EQ(eq, 1);
  SetTjSecExtraData(8, 4);
  EXPECT_EQ(TjSectionTable.FindParametric(8)->GetExtraData(), 4);
  // The assignment yields missing itself, now 99, which can bind to a reference. An unknown
  // footing number overwrites kind and b with 0, unlike a beam number past its room.
  GETTJSECDATA(missing = 99, b_wall, kind, b, h, h1, b1, bottom, ec, zj, gj, wlzj, wlgj, hl, hr);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(InterfaceTest, WidthsHeightsAndLevelsOfComponents) {
  StoreFooting(7, 600);
  float t = 240;
  int32_t one = 1;
  SETWALSECDATA(one, t);
  AddComponent(1, 1, 2, 1, 7);
  AddComponent(1, 2, 3, 1, -1);  // borrows footing 1's section
  AddComponent(2, 1, 2, 1, 1);
  int32_t w = 300, h = 600, x = 0, y = 0;
  float level = 2.6f;
  SETQBEAMDATA(one, w, h, x, y, level);
  FindOrAddHzComponent(HzComponentRef{1, 1, 2, 1, 0});
  struct Case {
    int32_t type, index, size;
  } cases[] = {{1, 1, 600}, {1, 2, 600}, {2, 1, 240}, {6, 1, 600}, {0, 1, 0}, {9, 1, 0}};
  for (auto& c : cases) {
    int32_t size = -1, type = c.type, index = c.index;
    GETENTITYWORH(type, index, size);
    EXPECT_EQ(size, c.size) << c.type << " " << c.index;
  }
  int32_t two = 2;
  // The argument is the component's index, not its section number: footing 1 uses section 7.
  EXPECT_FLOAT_EQ(TJWIDTH(one), 600.0f);
  EXPECT_FLOAT_EQ(TJWIDTH(two), 600.0f);
  int32_t record[5] = {7, 1, 2, 1, 0};
  EXPECT_FLOAT_EQ(GetTjSecBottomValue(record), -1.5f);
  // A 600 footing under a 240 wall: one 120 step above the 300 pad.
  EXPECT_NEAR(GetHzCmpntSecHeight(1, record), -1.5f + 0.42f, 1e-5);
  record[0] = 1;
  // Sizes are in millimetres and levels in metres: 2.6 + 600 / 1000 = 3.2.
  EXPECT_NEAR(GetHzCmpntSecHeight(6, record), 3.2f, 1e-5);
  EXPECT_EQ(GetHzComponentTypeCount(1), 2);
  EXPECT_EQ(GetHzComponentTypeCount(0), 0);
  EXPECT_EQ(GetHzComponentTypeCount(8), 0);
}

TEST_F(InterfaceTest, RemovalBySectionThroughTheRoutine) {
  AddComponent(1, 1, 2, 1, 12);
  // Section -1 links to footing 1, so removing section 12 takes this one too: two go, and the
  // footing with section 13 stays.
  AddComponent(1, 2, 3, 1, -1);
  AddComponent(1, 4, 5, 2, 13);
  int32_t type = 1, section = 12, removed = -1;
  DELHZCOMPONENTDATABYLX(type, section, removed);
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(GetHzComponentTypeCount(1), 1);
}

}  // namespace
}  // namespace qm
