// Strip-footing sections, the polygon-section map and the section table's arrays. Expected values
// worked by hand from the derivation rules, with a brick module of 60 and 60.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/tj_section.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

class SectionTest : public SectionHostTest {};

TjSectionFields Fields(int kind, int b, int h) {
  // The values mostly differ from each other, so a word filled from the wrong field shows up in
  // the checks. Tests that want equal steps on both sides set the eccentricity of 33 to 0.
  TjSectionFields f;
  f.kind = kind;
  f.b = b;
  f.h = h;
  f.b_wall = 24;
  f.h1_or_wl_h = 11;
  f.b1_or_wl_b = 22;
  f.bottom_value = -1.5f;
  f.ec = 33;
  f.zj_or_b_top4 = 1000;
  f.gj = 55;
  f.wl_zj_or_h_all = 66;
  f.wl_gj_or_b_top6 = 77;
  f.h_end_l = 88;
  f.h_end_r = 99;
  return f;
}

TEST_F(SectionTest, ParameterBlockByKind) {
  // Words 6..11 by kind; 0 where a kind names no value.
  struct Case {
    int kind, h;
    float w5, w6, w7, w8, w9, w10, w11;
  } cases[] = {
      {1, 300, 300, 22, 1.0f, 0, 0, 0, 0},
      {2, 300, 300, 22, 1.0f, 0, 0, 0, 0},
      {3, 300, 300, 1000, 55, 22, 0, 0, 0},
      {4, 300, 300, 1000, 55, 11, 66, 77, 22},
      {5, 300, 300, 22, 11, 1000, 0, 0, 0},
      {6, 200, 150, 22, 1000, 0, 0, 0, 0},
      {6, 199, 199, 22, 1000, 0, 0, 0, 0},
      {7, 300, 300, 1000, 55, 11, 66, 77, 22},
      {8, 300, 300, 0, 0, 0, 0, 0, 0},
  };
  for (auto& c : cases) {
    TjSectionTable.Clear();
    const CTjSection& s = TjSectionTable.StoreTjSection(1, Fields(c.kind, 1000, c.h));
    const TjParamBlock& wa = *s.GetWa();
    EXPECT_FLOAT_EQ(wa(1), 24);
    EXPECT_FLOAT_EQ(wa(2), 1000);
    EXPECT_FLOAT_EQ(wa(3), -1.5f);
    EXPECT_FLOAT_EQ(wa(4), static_cast<float>(c.kind));
    EXPECT_FLOAT_EQ(wa(5), c.w5) << "kind " << c.kind << " H " << c.h;
    EXPECT_FLOAT_EQ(wa(6), c.w6) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(wa(7), c.w7) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(wa(8), c.w8) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(wa(9), c.w9) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(wa(10), c.w10) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(wa(11), c.w11) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(wa(12), 33);
    EXPECT_FLOAT_EQ(wa(13), 88);
    EXPECT_FLOAT_EQ(wa(14), 99);
    EXPECT_FLOAT_EQ(wa(15), 1);
  }
}

TEST_F(SectionTest, StepHeightsAndTotalHeight) {
  // Brick rises are added to H: 300 + 120 + 60 = 480 for kind 2, and 150 + 120 + 60 + 120 = 450
  // for the thin pad. Kind 5 counts its three rubble steps without H, and kind 4 compares H, 300,
  // with h1_or_wl_h, 11.
  struct Case {
    const char* what;
    TjSectionFields f;
    std::vector<float> steps;
    float total;
  } cases[] = {
      {"kind 2: two steps over the pad", [] { auto f = Fields(2, 1000, 300); f.ec = 0; f.zj_or_b_top4 = 1000; return f; }(),
       {120, 60}, 480},
      {"kind 1 thin pad: three steps from the bottom", [] { auto f = Fields(1, 600, 150); f.ec = 0; return f; }(),
       {120, 60, 120}, 450},
      {"kind 3: one step over the base", [] { auto f = Fields(3, 1000, 300); f.ec = 0; return f; }(), {120}, 420},
      {"kind 4: the larger of the two heights", Fields(4, 1000, 300), {}, 300},
      {"kind 5: the rubble steps alone",
       [] { auto f = Fields(5, 1000, 300); f.ec = 0; f.b1_or_wl_b = 200; f.h1_or_wl_h = 300; f.zj_or_b_top4 = 400; return f; }(),
       {300, 300, 300}, 900},
      {"kind 8: no outline, the pad alone", Fields(8, 1000, 300), {}, 300},
  };
  for (auto& c : cases) {
    TjSectionTable.Clear();
    const CTjSection& s = TjSectionTable.StoreTjSection(1, c.f);
    EXPECT_EQ(s.StepHeights(), c.steps) << c.what;
    EXPECT_FLOAT_EQ(s.GetTotalHeight(), c.total) << c.what;
  }
}

TEST_F(SectionTest, RestoringAnIdWithAnotherKindDropsTheOldSteps) {
  auto f = Fields(2, 1000, 300);
  f.ec = 0;
  TjSectionTable.StoreTjSection(1, f);
  // Storing under the same id must derive the steps anew: kind 8 has none, and steps left from
  // kind 2 would keep the total at 480.
  f.kind = 8;
  const CTjSection& s = TjSectionTable.StoreTjSection(1, f);
  EXPECT_TRUE(s.StepHeights().empty());
  EXPECT_FLOAT_EQ(s.GetTotalHeight(), 300);
}

TEST_F(SectionTest, ExtraDataChangesTheNextOutlineNotTheHeight) {
  auto f = Fields(3, 1000, 300);
  f.ec = 0;
  CTjSection& s = TjSectionTable.StoreTjSection(1, f);
  // Word 15 sets the brick steps a side for kind 3. Changing it does not redo the stored heights,
  // so the total stays 300 + 120 = 420, while the outline, worked out at the call, has 2 * (2 * 3
  // + 1) = 14 points. SetH brings the heights up to date.
  s.SetExtraData(3);
  EXPECT_FLOAT_EQ(s.GetWa()->w[15], 3.0f);
  EXPECT_FLOAT_EQ(s.GetTotalHeight(), 420);
  OutlinePoints out;
  s.GetBrickOutline(1, out);
  EXPECT_EQ(out.n, 14);  // three steps a side now
  s.SetH(400);
  EXPECT_FLOAT_EQ(s.GetTotalHeight(), 400 + 120 + 60 + 120);
}

TEST_F(SectionTest, IdsBelowTenThousandAreParametric) {
  struct Case {
    int32_t id;
    bool parametric;
  } cases[] = {{1, true}, {999, true}, {1000, true}, {1999, true}, {9999, true}, {10000, false}, {10001, false}};
  for (auto& c : cases) {
    TjSectionTable.Clear();
    TjPolySectionMap.Clear();
    // The same id goes into both stores, and the kind of the section found tells which one
    // answered: 2 for the parametric section, -1 for the polygon one.
    TjSectionTable.StoreTjSection(c.id, Fields(2, 1000, 300));
    int32_t id = c.id, one = 1, part = 2, count = 3;
    float x[3] = {0, 800, 0}, y[3] = {0, 0, 500};
    TjPolySectionMap.SetTjPolySec(id, one, &part, &count, x, y, "P");
    const CTjSectionBase* s = TjSectionTable.FindTjSection(c.id);
    ASSERT_NE(s, nullptr) << c.id;
    EXPECT_EQ(s->GetKind(), c.parametric ? 2 : -1) << c.id;
  }
}

TEST_F(SectionTest, PolygonIdCounter) {
  int32_t part = 1, count = 3, one = 1;
  float x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
  // A zero or negative id asks for the next number and is overwritten with it. A given id is kept
  // and raises the counter if it is higher, so after 12000 the next new id is 12001; the lower
  // 10500 leaves the counter alone.
  struct Step {
    int32_t id_in, id_out, counter;
  } steps[] = {{0, 10001, 10001}, {12000, 12000, 12000}, {-5, 12001, 12001}, {10500, 10500, 12001}};
  for (auto& s : steps) {
    int32_t id = s.id_in;
    TjPolySectionMap.SetTjPolySec(id, one, &part, &count, x, y, "A");
    EXPECT_EQ(id, s.id_out) << s.id_in;
    EXPECT_EQ(TjPolySectionMap.Counter(), s.counter) << s.id_in;
  }
  // By hash slot ((id >> 4) mod 17), the newest first within a slot.
  std::vector<int32_t> expect = {12001, 12000, 10500, 10001};
  // Worked slots: 12000 and 12001 share 750 mod 17 = 2, 10500 has 656 mod 17 = 10 and 10001 has
  // 625 mod 17 = 13.
  std::vector<int32_t> ids = TjPolySectionMap.ListTjPolySecIds();
  std::sort(expect.begin(), expect.end(), [](int32_t a, int32_t b) {
    return ((static_cast<uint32_t>(a) >> 4) % 17) < ((static_cast<uint32_t>(b) >> 4) % 17);
  });
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids, expect);
}

TEST_F(SectionTest, PolygonSectionParts) {
  // Part 1 a 1000 x 200 base from y = -1500, part 2 a 600 x 300 beam on it, part 4 a brick strip.
  int32_t id = 0, parts = 3;
  int32_t part_ids[3] = {1, 2, 4};
  // The parts' points lie one after another in x and y, so part 4 starts at index 4 + 4 = 8.
  int32_t counts[3] = {4, 4, 3};
  float x[11] = {-500, 500, 500, -500, -300, 300, 300, -300, -100, 100, 0};
  float y[11] = {-1500, -1500, -1300, -1300, -1300, -1300, -1000, -1000, -1000, -1000, -800};
  TjPolySectionMap.SetTjPolySec(id, parts, part_ids, counts, x, y, "POLY-SECTION-NAME-TOO-LONG");
  CTjSectionBase* s = TjSectionTable.FindTjSection(id);
  ASSERT_NE(s, nullptr);
  // These come from the points: x from -500 to 500 gives 1000, y from -1500 to -800 gives 700, and
  // the lowest y divided by 1000 gives the level -1.5.
  EXPECT_EQ(s->GetB(), 1000);
  EXPECT_FLOAT_EQ(s->GetTotalHeight(), 700);
  EXPECT_FLOAT_EQ(s->GetBottomValue(), -1.5f);
  EXPECT_EQ(s->GetH(), 0);
  OutlinePoints rc, brick, rubble;
  s->GetConcreteOutline(1, rc);
  s->GetBrickOutline(1, brick);
  s->GetRubbleOutline(rubble);
  EXPECT_EQ(rc.n, 4);
  EXPECT_FLOAT_EQ(rc.X(1), -300);  // part 2 before part 1
  EXPECT_EQ(brick.n, 3);
  EXPECT_FLOAT_EQ(brick.Y(3), -800);
  EXPECT_EQ(rubble.n, 0);
  char name[20];
  // The fill shows that all 20 characters are written: the name cut to 16, then blanks and no
  // closing null, hence the explicit length in the comparison.
  std::memset(name, '#', sizeof name);
  TjPolySectionMap.GetTjPolySecName(id, name, 20);
  EXPECT_EQ(std::string(name, 20), "POLY-SECTION-NAM    ");

  // With part 1 alone the concrete outline is part 1.
  int32_t one = 1;
  // The id now holds the number given by the first call, so this replaces that section. Reading
  // through s afterwards needs the record to stay where it was.
  TjPolySectionMap.SetTjPolySec(id, one, part_ids, counts, x, y, "B");
  s->GetConcreteOutline(1, rc);
  EXPECT_FLOAT_EQ(rc.X(1), -500);
}

TEST_F(SectionTest, PolygonSectionKeepsToItsRoom) {
  // Ten of the twelve parts are kept. Later a first part of 2000 points leaves the section with no
  // parts, although those after it are small; the arrays hold just 1200 points.
  int32_t id = 0, parts = 12;
  std::vector<int32_t> part_ids(12, 1), counts(12, 100);
  std::vector<float> x(1200, 1.0f), y(1200, 2.0f);
  TjPolySectionMap.SetTjPolySec(id, parts, part_ids.data(), counts.data(), x.data(), y.data(), "");
  const CTjPolySection* s = TjPolySectionMap.Find(id);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->part_count, 10);
  EXPECT_EQ(s->TotalPoints(), 1000);
  counts[0] = 2000;
  TjPolySectionMap.SetTjPolySec(id, parts, part_ids.data(), counts.data(), x.data(), y.data(), "");
  EXPECT_EQ(s->part_count, 0);
}

TEST_F(SectionTest, EqualityAndCopy) {
  TjSectionTable.StoreTjSection(1, Fields(2, 1000, 300));
  TjSectionTable.StoreTjSection(2, Fields(2, 1000, 300));
  auto other = Fields(2, 1000, 300);
  other.bottom_value = -1.6f;
  TjSectionTable.StoreTjSection(3, other);
  EXPECT_EQ(TjSectionTable.TjSectionEquals(1, 2), 1);
  EXPECT_EQ(TjSectionTable.TjSectionEquals(1, 3), 0);
  EXPECT_EQ(TjSectionTable.TjSectionEquals(1, 77), 0);
  // Equality takes in the extra data too, so sections stored from the same fields now differ.
  TjSectionTable.FindParametric(2)->SetExtraData(5);
  EXPECT_EQ(TjSectionTable.TjSectionEquals(1, 2), 0);
  // The target id comes first and need not exist yet.
  TjSectionTable.CopyTjSection(9, 3);
  EXPECT_EQ(TjSectionTable.TjSectionEquals(9, 3), 1);
  EXPECT_FLOAT_EQ(TjSectionTable.FindParametric(9)->GetWa()->w[3], -1.6f);
}

TEST_F(SectionTest, HeightWidthAndTopLevelByType) {
  auto f = Fields(2, 1000, 300);
  f.ec = 0;
  f.bottom_value = -2.0f;
  TjSectionTable.StoreTjSection(1, f);
  TjSectionTable.walls.Set(1, 240.7f);
  TjSectionTable.fwa_walls.Set(1, 300.2f);
  TjSectionTable.fbeams.Set(1, CFBeamSection{500, 800, 900, 200, 100, -1.2f, 0});
  TjSectionTable.lbeams.Set(1, CBeamSection{300, 600, 0, 0, -0.5f});
  TjSectionTable.qbeams.Set(1, CBeamSection{240, 400, 0, 0, 2.6f});
  // The footing's height is its H, 300, but its top uses the total: -2.0 + 480 / 1000. Types 3 and
  // 6 add their height to the stored level, -1.2 + 0.8 and 2.6 + 0.4, while type 4 gives its
  // stored level as it is. Wall widths lose their fraction, 240.7 giving 240.
  struct Case {
    int32_t type;
    int32_t height, width;
    float top;
  } cases[] = {
      {1, 300, 1000, -2.0f + 0.48f}, {2, 0, 240, 0.0f},         {3, 800, 900, -0.4f}, {4, 600, 300, -0.5f},
      {5, 500, 500, 0.0f},          {6, 400, 240, 3.0f},       {7, 0, 300, 0.0f},    {8, 0, 0, 0.0f},
  };
  for (auto& c : cases) {
    EXPECT_EQ(TjSectionTable.GetSectionHeight(c.type, 1), c.height) << c.type;
    EXPECT_EQ(TjSectionTable.GetSectionWidth(c.type, 1), c.width) << c.type;
    EXPECT_NEAR(TjSectionTable.GetSectionTopLevel(c.type, 1), c.top, 1e-5) << c.type;
    // Nothing is stored under id 2, so the height is 0, except for type 5, which gives 500 without
    // a stored section.
    EXPECT_EQ(TjSectionTable.GetSectionHeight(c.type, 2), c.type == 5 ? 500 : 0) << c.type;
  }
}

}  // namespace
}  // namespace qm
