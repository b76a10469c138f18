// Drawing of the component classes: on the plan (edges, caps, arcs, name labels) and in 3-D (the
// profile each class sweeps, its pen and base level). Expected values worked by hand on a 3000 span.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/component_blocks.h"
#include "model/component_classes.h"
#include "model/component_interface.h"
#include "platform/host/host_blocks.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

using qmp::EntityKind;

// Each test stores sections and components through the module's own calls, draws them, and
// compares what the host recorded with hand-worked numbers. Plan drawing is read back as the
// entities of the host's current figure, 3-D drawing as host.sweeps. SetUp lays out the nodes and
// grid lines that components refer to by number, so it must run before Add. Figure, sweeps and
// stored components pile up within a test, so tests that draw several cases clear them between
// cases. Sections are stored apart from components and outlast HzComponentStore.Clear().
class DrawingTest : public SectionHostTest {
 protected:
  void SetUp() override {
    SectionHostTest::SetUp();
    // Nodes count from 1 and lie packed as x, y pairs, so node n starts at nodes_[2 * (n - 1)].
    // Nodes 1 to 3 are on the x axis; 4 and 5 both lie 5000 from node 1, at 0 and 90 degrees.
    const float xy[][2] = {{0, 0}, {3000, 0}, {6000, 0}, {5000, 0}, {0, 5000}};
    for (int n = 0; n < 5; ++n) {
      nodes_[2 * n] = xy[n][0];
      nodes_[2 * n + 1] = xy[n][1];
    }
    const int16_t axis[] = {-1, 3, 1, 2, 3, -2, -2, 1, 4, 5};
    std::copy(std::begin(axis), std::end(axis), axis_);
    // One-based positions of the count cells in axis_: the 3 stands second and the second -2
    // seventh. Any change to the list above must move these too.
    grid_index_[0] = 2;
    grid_index_[1] = 7;
    TRANSJANDATA(axis_, grid_index_, nodes_);
    // Blank names make a beam fall back to its number: beam 1 in WallBeamLabels is expected to
    // read "QL-1".
    std::memset(qmp::CDLQL.qbeam_names, ' ', sizeof qmp::CDLQL.qbeam_names);
  }
  // Mind the order: here the section comes before the eccentricity, while AddHzComponentData takes
  // the eccentricity first. The place and count it hands back are dropped, since these tests find
  // a component by its order within its type.
  void Add(int32_t type, int32_t n1, int32_t n2, int32_t grid, int32_t section, int32_t ecc = 0) {
    int32_t place = 0, count = 0;
    HzComponentStore.AddHzComponentData(type, n1, n2, grid, ecc, section, place, count);
  }
  void State(int32_t s) { SET3DSTATE(s); }
  void DrawAll(int32_t type) {
    // Components of a type count from 1, so the last index equals the count.
    for (int32_t i = 1; i <= GetHzComponentTypeCount(type); ++i) {
      int32_t t = type, index = i;
      DRWCMPNT(t, index);
    }
  }
  // Keeps the drawing order, which the tests use to tell edges and labels apart. The pointers lead
  // into the figure's own entities, so fetch them after the drawing is done and not across a
  // host.reset().
  std::vector<const qmp::Entity*> Drawn(EntityKind kind) const {
    std::vector<const qmp::Entity*> out;
    for (const auto& e : host.current_figure().entities)
      if (e.kind == kind) out.push_back(&e);
    return out;
  }
  size_t DrawnCount() const { return host.current_figure().entities.size(); }
  int16_t axis_[32] = {};
  int32_t grid_index_[8] = {};
  float nodes_[16] = {};
};

// No test step sets a 3-D state here, and that is the case under test: tie beams and walls stay
// undrawn while the slab band still appears. The zero count must be taken before the band is
// drawn, because the figure accumulates.
TEST_F(DrawingTest, NothingButSlabBandsWithoutAThreeDState) {
  int32_t one = 1, w = 600, h = 800, zero = 0;
  float level = -1.0f, t = 240;
  SETLBEAMDATA(one, w, h, zero, zero, level);
  SETWALSECDATA(one, t);
  Add(kTypeTieBeam, 1, 2, 1, 1);
  Add(kTypeWall, 1, 2, 1, 1);
  Add(kTypeSlabBand, 2, 3, 1, 1);
  DrawAll(kTypeTieBeam);
  DrawAll(kTypeWall);
  EXPECT_EQ(DrawnCount(), 0u);
  DrawAll(kTypeSlabBand);
  EXPECT_EQ(Drawn(EntityKind::Line).size(), 4u);  // two edges and two caps
}

TEST_F(DrawingTest, PlanOutlines) {
  // The foundation beam gets two different widths, 700 and 500, so each width draws its own
  // outline of two edges and two caps: 8 lines.
  int32_t one = 1, w = 600, h = 800, zero = 0, b = 700, b2 = 500;
  float level = -1.0f;
  SETLBEAMDATA(one, w, h, zero, zero, level);
  SETFBEAMDATA(one, b, h, b2, zero, zero, level, zero);
  State(2);
  struct Case {
    const char* what;
    int32_t type, n1, n2, grid;
    size_t lines, arcs;
  } cases[] = {
      {"tie beam: two edges and two caps", kTypeTieBeam, 1, 2, 1, 4, 0},
      {"slab band on an arc: two arcs and two caps", kTypeSlabBand, 4, 5, 2, 2, 2},
      {"foundation beam of two widths: two outlines", kTypeFoundationBeam, 1, 2, 1, 8, 0},
  };
  for (auto& c : cases) {
    host.reset();
    // Emptying the store makes the next component number 1 of its type again, so DrawAll draws
    // just this case. The sections set before the loop stay in use.
    HzComponentStore.Clear();
    Add(c.type, c.n1, c.n2, c.grid, 1);
    DrawAll(c.type);
    EXPECT_EQ(Drawn(EntityKind::Line).size(), c.lines) << c.what;
    EXPECT_EQ(Drawn(EntityKind::Arc).size(), c.arcs) << c.what;
  }
  // The tie beam's edge A runs from -300 to 3300, 300 to the left of its axis.
  host.reset();
  HzComponentStore.Clear();
  Add(kTypeTieBeam, 1, 2, 1, 1);
  DrawAll(kTypeTieBeam);
  // Edge A is the first line drawn. The section is 600 wide, so the edge lies 300 off the axis and
  // the 3000 span grows by 300 at each end.
  const qmp::Entity& edge_a = *Drawn(EntityKind::Line).front();
  EXPECT_NEAR(edge_a.x[0], -300, 0.01);
  EXPECT_NEAR(edge_a.y[0], 300, 0.01);
  EXPECT_NEAR(edge_a.x[1], 3300, 0.01);
}

TEST_F(DrawingTest, WallWithAGapLeavesItOpen) {
  float t = 240;
  int32_t one = 1;
  SETWALSECDATA(one, t);
  Add(kTypeWall, 1, 2, 1, 1);
  // The gap is keyed by the wall's two nodes and its grid line, and runs from 1000 to 2000 along
  // the 3000 span.
  NodePairMap.Insert(1, 2, 1, CNodePairMap::Gap{1000, 2000});
  auto wall = HzComponentStore.MakeComponent(kTypeWall, 1);
  PlanOutline o;
  // The outline is built and drawn by direct calls on the object, not through DRWCMPNT, so this
  // test needs no State call.
  wall->GetPlanOutline(1, 1000, 2000, 0, 1, 1, nullptr, o);
  wall->DrawPlanComponent(o, 1, 1000);
  // Each edge in two pieces, the gap closed at both ends, and the two caps.
  EXPECT_EQ(Drawn(EntityKind::Line).size(), 8u);
  for (const qmp::Entity* e : Drawn(EntityKind::Line)) {
    // 1500 is the middle of the gap. An uncut edge from 0 to 3000 has ends on both sides of it;
    // the caps and the lines closing the gap run across the wall at one x, so they do not count as
    // crossing.
    bool crosses_gap = std::min(e->x[0], e->x[1]) < 1500 && std::max(e->x[0], e->x[1]) > 1500;
    EXPECT_FALSE(crosses_gap);
  }
}

TEST_F(DrawingTest, WallBeamLabels) {
  int32_t one = 1, two = 2, w = 240, h = 500, zero = 0;
  float low = 2.6f, high = 3.5f;
  SETQBEAMDATA(one, w, h, zero, zero, low);
  SETQBEAMDATA(two, w, h, zero, zero, high);
  // Slot 1 belongs to beam 2. The 7 bytes are the text without its terminating zero, and the rest
  // of the slot keeps the blanks from SetUp. The expected label "QL-A" shows that blanks on both
  // sides are trimmed.
  std::memcpy(qmp::CDLQL.qbeam_names[1], "  QL-A ", 7);
  CCMPNTDRAWPARA.qbeam_names = 1;
  // A label size of 3.0 comes out as a text size of 300 in the figure.
  CCMPNTDRAWPARA.label_size1 = 3.0f;
  CCMPNTDRAWPARA.label_size2 = 2.0f;
  State(2);
  // The two references differ only in their first number, so both beams stand on the same span,
  // one with its top at 2.6 and the other at 3.5. That makes one the lower and one the upper beam
  // for the label placement.
  FindOrAddHzComponent(HzComponentRef{1, 1, 2, 1, 0});
  FindOrAddHzComponent(HzComponentRef{2, 1, 2, 1, 0});
  DrawAll(kTypeWallBeam);
  auto texts = Drawn(EntityKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  struct Case {
    std::string text;
    int32_t halign;
  } cases[] = {{"QL-1", 3}, {"QL-A", 1}};  // the lower beam's label hangs below, the upper's above
  // Texts come in drawing order, so case i belongs to beam i + 1. Both labels sit at x 1500, the
  // middle of the span.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(texts[i]->text, cases[i].text);
    EXPECT_EQ(texts[i]->halign, cases[i].halign) << cases[i].text;
    EXPECT_EQ(texts[i]->valign, 1);
    EXPECT_NEAR(texts[i]->size[0], 300, 0.01);
    EXPECT_NEAR(texts[i]->size[2], 0, 0.01);
    EXPECT_NEAR(texts[i]->x[0], 1500, 0.5);
  }
}

TEST_F(DrawingTest, BeamProfilesInThreeD) {
  int32_t zero = 0;
  // A profile begins with the point (0, 0), then goes round the corners from the right-hand bottom
  // one and repeats that corner to close. For the haunched T, b2 900 gives 450 at the foot,
  // upright up to h3 100, sloping in to b / 2 = 250 at h2 300, then straight up to h 800. With h3
  // at 0 the slope starts at the foot.
  struct Case {
    const char* what;
    int32_t b, h, b2, h2, h3;
    std::vector<float> u, v;
  } cases[] = {
      {"one width: a rectangle", 500, 800, 500, 0, 0, {0, 250, 250, -250, -250, 250}, {0, 0, 800, 800, 0, 0}},
      {"no haunch: an inverted T closed at its first point", 500, 800, 900, 200, 0,
       {0, 450, 250, 250, -250, -250, -450, 450}, {0, 0, 200, 800, 800, 200, 0, 0}},
      {"a haunched T", 500, 800, 900, 300, 100,
       {0, 450, 450, 250, 250, -250, -250, -450, -450, 450}, {0, 0, 100, 300, 800, 800, 300, 100, 0, 0}},
  };
  State(3);
  for (auto& c : cases) {
    host.sweeps.clear();
    HzComponentStore.Clear();
    int32_t one = 1, b = c.b, h = c.h, b2 = c.b2, h2 = c.h2, h3 = c.h3;
    // Beam levels are in metres and sweeps in millimetres: -1.2 becomes a base at -1200.
    float level = -1.2f;
    SETFBEAMDATA(one, b, h, b2, h2, h3, level, zero);
    Add(kTypeFoundationBeam, 1, 2, 1, 1);
    auto beam = HzComponentStore.MakeComponent(kTypeFoundationBeam, 1);
    beam->Draw();
    ASSERT_EQ(host.sweeps.size(), 1u) << c.what;
    const auto& s = host.sweeps[0];
    EXPECT_EQ(s.u, c.u) << c.what;
    EXPECT_EQ(s.v, c.v) << c.what;
    EXPECT_FALSE(s.arc);
    EXPECT_NEAR(s.a[2], -1200, 0.01) << c.what;  // the beam's bottom
    EXPECT_EQ(s.mode, 32);
    EXPECT_EQ(s.pen.layer, 111);
    EXPECT_EQ(s.pen.colour, 11);
  }
  // A tie beam's level is its top.
  host.sweeps.clear();
  int32_t one = 1, w = 300, h = 600;
  // The top at -500 less the height of 600 puts the base at -1100.
  float level = -0.5f;
  SETLBEAMDATA(one, w, h, zero, zero, level);
  Add(kTypeTieBeam, 1, 2, 1, 1);
  HzComponentStore.MakeComponent(kTypeTieBeam, 1)->Draw();
  ASSERT_EQ(host.sweeps.size(), 1u);
  EXPECT_NEAR(host.sweeps[0].a[2], -1100, 0.01);
  EXPECT_EQ(host.sweeps[0].u, (std::vector<float>{0, 150, 150, -150, -150, 150}));
  // A wall beam draws as a tie beam but from its own section: 200 wide, 400 high, top at +2.6.
  host.sweeps.clear();
  // Tie beam section 1 is still stored as 300 by 600. Taking it by mistake would give half a width
  // of 150 and a base at 2000, instead of 100 and 2600 - 400 = 2200.
  int32_t qw = 200, qh = 400;
  float top = 2.6f;
  SETQBEAMDATA(one, qw, qh, zero, zero, top);
  Add(kTypeWallBeam, 1, 2, 1, 1);
  HzComponentStore.MakeComponent(kTypeWallBeam, 1)->Draw();
  ASSERT_EQ(host.sweeps.size(), 1u);
  EXPECT_NEAR(host.sweeps[0].a[2], 2200, 0.01);
  EXPECT_EQ(host.sweeps[0].u, (std::vector<float>{0, 100, 100, -100, -100, 100}));
}

TEST_F(DrawingTest, WallsBetweenTheirBottomAndTheUpperElevation) {
  // The odd 0.6 is deliberate input: the profile must show exactly 120 on each side, where plain
  // halving would give 120.3.
  float t = 240.6f;
  int32_t one = 1;
  SETWALSECDATA(one, t);
  Add(kTypeWall, 1, 2, 1, 1);
  State(3);
  // The upper elevation is 0 here, so a bottom at 500 leaves no height to sweep, and a bottom at
  // -1000 gives a profile 1000 high. Wall bottoms are in millimetres, unlike the beams' levels. A
  // length of 0 puts wall 1 beyond the registered levels even though the pointer is set.
  struct Case {
    const char* what;
    bool registered;
    int32_t length;  // of the registered levels
    float bottom;
    size_t sweeps;
  } cases[] = {
      {"no bottom levels registered", false, 1, 0, 0},
      {"the wall past the registered levels", true, 0, -1000, 0},
      {"top below the bottom", true, 1, 500, 0},
      {"from -1000 up to level 0", true, 1, -1000, 1},
  };
  for (auto& c : cases) {
    host.sweeps.clear();
    float levels[1] = {c.bottom};
    SETWALLELVPTR(c.registered ? levels : nullptr, c.length);
    HzComponentStore.MakeComponent(kTypeWall, 1)->Draw();
    ASSERT_EQ(host.sweeps.size(), c.sweeps) << c.what;
    // No sweep was recorded, so there is no host.sweeps[0] to look at.
    if (c.sweeps == 0) continue;
    EXPECT_EQ(host.sweeps[0].u, (std::vector<float>{0, 120, 120, -120, -120, 120}));
    EXPECT_EQ(host.sweeps[0].v, (std::vector<float>{0, 0, 1000, 1000, 0, 0}));
    EXPECT_NEAR(host.sweeps[0].a[2], -1000, 0.01);
  }
}

TEST_F(DrawingTest, StripFootingProfilesInThreeD) {
  TjSectionFields f;
  f.kind = 2;
  f.b = 1000;
  f.h = 300;
  f.b_wall = 24;
  f.zj_or_b_top4 = 1000;
  f.bottom_value = -2.0f;
  TjSectionTable.StoreTjSection(1, f);
  // Section 2 reuses the same struct, so it keeps the width, height, wall and bottom values of
  // section 1 apart from the fields set here.
  f.kind = 5;
  f.b1_or_wl_b = 200;
  f.h1_or_wl_h = 300;
  f.zj_or_b_top4 = 400;
  TjSectionTable.StoreTjSection(2, f);
  // The counts split the shared x and y arrays: the first three points form the part with id 1,
  // the next three the part with id 5.
  int32_t poly = 0, parts = 2, ids[2] = {1, 5}, counts[2] = {3, 3};
  float x[6] = {-500, 500, 0, -100, 100, 0}, y[6] = {0, 0, 300, 300, 300, 600};
  TjPolySectionMap.SetTjPolySec(poly, parts, ids, counts, x, y, "P");
  Add(kTypeStripFooting, 1, 2, 1, 1);
  Add(kTypeStripFooting, 2, 3, 1, 2);
  Add(kTypeStripFooting, 4, 5, 2, poly);
  State(3);
  // Point counts include the extra first point and the repeated closing one: a pad of 4 corners
  // gives 6, a triangle 5. The brick foot stands on the 300 high pad, so its base is -2000 + 300 =
  // -1700.
  struct Case {
    const char* what;
    int32_t index;
    std::vector<int32_t> colours;
    std::vector<int32_t> counts;
    std::vector<float> base_z;
  } cases[] = {
      {"kind 2: the pad, then the brick foot", 1, {11, 268747361}, {6, 12}, {-2000, -1700}},
      {"kind 5: the rubble body", 2, {14}, {16}, {-2000}},
      {"polygon on an arc: concrete, then part 5", 3, {11, 14}, {5, 5}, {0, 0}},
  };
  for (auto& c : cases) {
    host.sweeps.clear();
    HzComponentStore.MakeComponent(kTypeStripFooting, c.index)->Draw();
    ASSERT_EQ(host.sweeps.size(), c.colours.size()) << c.what;
    for (size_t i = 0; i < c.colours.size(); ++i) {
      const auto& s = host.sweeps[i];
      EXPECT_EQ(s.pen.colour, c.colours[i]) << c.what << " " << i;
      EXPECT_EQ(s.pen.layer, 61) << c.what;
      EXPECT_EQ(static_cast<int32_t>(s.u.size()), c.counts[i]) << c.what << " " << i;
      EXPECT_NEAR(s.arc ? s.a[2] : s.a[2], c.base_z[i], 0.01) << c.what << " " << i;
      // Closing is checked against entry 1, because entry 0 is the extra starting point and not a
      // corner of the outline.
      EXPECT_EQ(s.u[1], s.u.back()) << c.what << " closed";
      EXPECT_EQ(s.v[1], s.v.back()) << c.what << " closed";
    }
  }
  // A straight footing's profile is mirrored across its axis: the pad starts at +B/2.
  host.sweeps.clear();
  HzComponentStore.MakeComponent(kTypeStripFooting, 1)->Draw();
  EXPECT_EQ(host.sweeps[0].u, (std::vector<float>{0, 500, 500, -500, -500, 500}));
  // The arc footing is swept about its grid line's centre, the other way round (-1).
  host.sweeps.clear();
  HzComponentStore.MakeComponent(kTypeStripFooting, 3)->Draw();
  EXPECT_TRUE(host.sweeps[0].arc);
  // The values are the radius, the start and end angles of nodes 4 and 5 about node 1, and the
  // direction of the sweep.
  EXPECT_NEAR(host.sweeps[0].a[3], 5000, 0.01);
  EXPECT_NEAR(host.sweeps[0].a[4], 0, 0.01);
  EXPECT_NEAR(host.sweeps[0].a[5], 90, 0.01);
  EXPECT_FLOAT_EQ(host.sweeps[0].a[6], -1.0f);
}

}  // namespace
}  // namespace qm
