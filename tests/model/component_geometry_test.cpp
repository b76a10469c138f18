// Plan geometry of the component classes: outlines, lengths, label directions, label points of one
// foundation beam and of a run of them. Expected values worked by hand on a 3000 straight span and
// a quarter circle of radius 5000 about the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/component_classes.h"
#include "model/component_interface.h"
#include "platform/host/transcript.h"
#include "tests/model/section_host.h"

namespace qm {
namespace {

constexpr float kTol = 1e-2f;  // the host's directions and offsets are computed in single precision
constexpr float kPiF = 3.14159265f;

// Tests add components to the store, then ask for corners, lengths or label points through the
// module's calls and compare them with hand-worked values. A component is named by its type and
// its order within that type, counted from 1, so the order of the Add calls fixes the indexes used
// in the case tables. SetUp clears the shared stores first, then lays out nodes, grid lines and
// sections that the tests refer to by number.
class GeometryTest : public SectionHostTest {
 protected:
  void SetUp() override {
    SectionHostTest::SetUp();
    // Both are shared by the whole program, so records or gaps left by another test would
    // otherwise reach the walls made here.
    CHzWa::section_records.Clear();
    NodePairMap.Clear();
    const float xy[][2] = {{0, 0}, {3000, 0}, {6000, 0}, {5000, 0}, {0, 5000}, {0, 3000}};
    for (int n = 0; n < 6; ++n) {
      nodes_[2 * n] = xy[n][0];
      nodes_[2 * n + 1] = xy[n][1];
    }
    // Grid line 1 straight through nodes 1, 2, 3; grid line 2 an arc about node 1 through 4 and 5;
    // grid line 3 straight through 1 and 6.
    const int16_t axis[] = {-1, 3, 1, 2, 3, -2, -2, 1, 4, 5, -3, 2, 1, 6};
    std::copy(std::begin(axis), std::end(axis), axis_);
    grid_index_[0] = 2;
    grid_index_[1] = 7;
    grid_index_[2] = 12;
    TRANSJANDATA(axis_, grid_index_, nodes_);
    int32_t one = 1, two = 2, w = 600, h = 800, zero = 0;
    float level = -1.0f;
    SETLBEAMDATA(one, w, h, zero, zero, level);
    // Section 1 has equal widths of 500, so a foundation beam's edges lie 250 either side of its
    // axis in the cases below.
    int32_t b = 500, b2 = 500;
    SETFBEAMDATA(one, b, h, b2, zero, zero, level, zero);
    int32_t wide = 700;
    SETFBEAMDATA(two, wide, h, b2, zero, zero, level, zero);
    float t = 240;
    SETWALSECDATA(one, t);
  }
  // The section comes before the eccentricity here, the reverse of AddHzComponentData.
  int32_t Add(int32_t type, int32_t n1, int32_t n2, int32_t grid, int32_t section, int32_t ecc = 0) {
    int32_t place = 0, count = 0;
    HzComponentStore.AddHzComponentData(type, n1, n2, grid, ecc, section, place, count);
    return place;
  }
  std::vector<float> Corners(int32_t type, int32_t index) {
    // No expected corner is -1, so a value the call fails to write shows up as a mismatch.
    float x[4] = {-1, -1, -1, -1}, y[4] = {-1, -1, -1, -1};
    GETCMPNTQXJD(type, index, x, y);
    return {x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]};
  }
  static void ExpectNear(const std::vector<float>& got, const std::vector<float>& expect, const char* what) {
    // Stops the loop from reading past the shorter list. An ASSERT leaves only this helper, so the
    // calling test goes on to its next case.
    ASSERT_EQ(got.size(), expect.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expect[i], kTol) << what << " value " << i;
  }
  int16_t axis_[32] = {};
  int32_t grid_index_[8] = {};
  float nodes_[16] = {};
};

TEST_F(GeometryTest, StraightOutlines) {
  Add(kTypeTieBeam, 1, 2, 1, 1);
  // The eccentricity of 100 moves the 600 wide band sideways: 300 + 100 = 400 on edge A's side and
  // 300 - 100 = 200 on edge B's.
  Add(kTypeTieBeam, 2, 3, 1, 1, 100);
  Add(kTypeFoundationBeam, 1, 2, 1, 1);
  Add(kTypeWall, 1, 2, 1, 1);
  // A negative section number points to the component whose section is used. As this beam runs
  // from node 2 to node 1, its first corner is at x 3300 and edge B, on the right of its
  // direction, lies at y = +300.
  Add(kTypeTieBeam, 2, 1, 1, -1);  // borrows tie beam 1's section, runs the other way
  struct Case {
    const char* what;
    int32_t type, index;
    std::vector<float> corners;  // P1 P2 (edge B), P3 P4 (edge A)
  } cases[] = {
      {"tie beam 600, ends lengthened by half its width", kTypeTieBeam, 1,
       {-300, -300, 3300, -300, -300, 300, 3300, 300}},
      {"eccentricity 100: 400 on one side, 200 on the other", kTypeTieBeam, 2,
       {2700, -200, 6300, -200, 2700, 400, 6300, 400}},
      {"foundation beam, bottom width 500, no extension", kTypeFoundationBeam, 1, {0, -250, 3000, -250, 0, 250, 3000, 250}},
      {"wall 240", kTypeWall, 1, {0, -120, 3000, -120, 0, 120, 3000, 120}},
      {"a linked beam takes the section it borrows", kTypeTieBeam, 3, {3300, 300, -300, 300, 3300, -300, -300, -300}},
  };
  for (auto& c : cases) ExpectNear(Corners(c.type, c.index), c.corners, c.what);
}

TEST_F(GeometryTest, ComponentWithoutSectionGivesNothing) {
  Add(kTypeTieBeam, 1, 2, 1, 7);  // slot 7 holds no section: width 0, still an outline
  auto obj = HzComponentStore.MakeComponent(kTypeTieBeam, 1);
  // Taking the section away after the object is made reaches the case under test: GetQxjd must
  // leave all 26 values as they were, and the length must be 0.
  obj->ref_.section = 0;
  float points[26];
  std::fill(points, points + 26, -5.0f);
  obj->GetQxjd(points);
  EXPECT_EQ(std::vector<float>(points, points + 26), std::vector<float>(26, -5.0f));
  EXPECT_FLOAT_EQ(obj->GetHcLength(1), 0.0f);
}

TEST_F(GeometryTest, LengthsByKind) {
  Add(kTypeTieBeam, 1, 2, 1, 1);
  Add(kTypeFoundationBeam, 1, 2, 1, 1);
  Add(kTypeSlabBand, 4, 5, 2, 1);
  Add(kTypeStripFooting, 4, 5, 2, 1);
  TjSectionFields f;
  f.kind = 2;
  f.b = 500;
  f.h = 300;
  TjSectionTable.StoreTjSection(1, f);
  // About 7854. On the arc the long-edge length is this value too, the mean of the arcs at radius
  // 4750 and 5250, and not the longer arc of about 8247.
  const float quarter = 5000.0f * kPiF / 2.0f;
  // For the 600 wide tie beam, kind 1 is the 3000 between its nodes, kind 2 adds 300 at both ends,
  // and kind 3 comes to 3300. The foundation beam is not lengthened, so its kinds 2 and 3 stay at
  // 3000.
  struct Case {
    const char* what;
    int32_t type, kind;
    float length;
  } cases[] = {
      {"tie beam: nodes", kTypeTieBeam, 1, 3000},
      {"tie beam: long edges, lengthened", kTypeTieBeam, 2, 3600},
      {"tie beam: eccentric centre line", kTypeTieBeam, 3, 3300},
      {"foundation beam: long edges", kTypeFoundationBeam, 2, 3000},
      {"foundation beam: eccentric centre line", kTypeFoundationBeam, 3, 3000},
      {"slab band on the arc: chord", kTypeSlabBand, 1, 5000.0f * std::sqrt(2.0f)},
      {"slab band on the arc: long edges", kTypeSlabBand, 2, quarter},
      {"slab band on the arc: eccentric centre line", kTypeSlabBand, 3, quarter},
      {"footing on the arc: axis about the centre", kTypeStripFooting, 3, quarter},
      {"an unknown kind", kTypeTieBeam, 4, 0},
  };
  for (auto& c : cases) {
    int32_t type = c.type, index = 1, kind = c.kind;
    // Starting from -1 shows that an unknown kind really writes 0 and does not just leave the
    // variable alone.
    float length = -1.0f;
    GETHCMAXLENGTH(type, index, kind, length);
    EXPECT_NEAR(length, c.length, 0.5f) << c.what;
  }
}

TEST_F(GeometryTest, ArcOutline) {
  // The band runs from node 4 at 0 degrees to node 5 at 90 degrees about node 1. Its edges lie 250
  // either side of radius 5000, with edge B inside.
  Add(kTypeSlabBand, 4, 5, 2, 1);
  float points[26] = {};
  HzComponentStore.MakeComponent(kTypeSlabBand, 1)->GetQxjd(points);
  // X1 X2 edge B's angles, X3 X4 edge A's, Y1 Y2 the radii.
  ExpectNear({points[2], points[4], points[6], points[8], points[3], points[5]}, {0, 90, 0, 90, 4750, 5250}, "band");
}

TEST_F(GeometryTest, LabelDirectionsFold) {
  // All pairs agree with rounding up to a whole degree and then folding by 180 into the range
  // above -90 up to 90. So 179.6 becomes 180 and then 0, -88.6 becomes -88, and -90 itself turns
  // into 90, which keeps one value for an upright label.
  struct Case {
    float in;
    int32_t out;
  } cases[] = {{179.6f, 0}, {135, -45}, {-90, 90}, {-89, -89}, {91, -89}, {-88.6f, -88}, {270, 90}, {0.5f, 1}};
  for (auto& c : cases) EXPECT_EQ(CHzComponent::LabelDirection(c.in), c.out) << c.in;
}

TEST_F(GeometryTest, FoundationBeamLabelPoints) {
  Add(kTypeFoundationBeam, 1, 2, 1, 1);
  Add(kTypeFoundationBeam, 2, 1, 1, 1);  // the same span, drawn from its other end
  Add(kTypeFoundationBeam, 4, 5, 2, 1);
  // Side 1 is edge A, 2 is edge B and 0 the axis; positions 1 to 4 are start, middle, end and a
  // third of the way, counted in the beam's own direction. The reversed beam starts at x 3000, so
  // its third is at 2000, and its edge B lies at y = +250. On the arc the angle is the point's
  // angle less 90: a third of the quarter is 30 degrees, giving -60.
  struct Case {
    const char* what;
    int32_t index, side, position;
    float x, y, angle;
  } cases[] = {
      {"edge A start", 1, 1, 1, 0, 250, 0},
      {"edge A middle", 1, 1, 2, 1500, 250, 0},
      {"edge A end", 1, 1, 3, 3000, 250, 0},
      {"edge A a third of the way", 1, 1, 4, 1000, 250, 0},
      {"side 0 is the axis", 1, 0, 2, 1500, 0, 0},
      {"edge B a third of the way", 1, 2, 4, 1000, -250, 0},
      {"edge B of the reversed beam a third of the way", 2, 2, 4, 2000, 250, 0},
      {"position 5 writes only the angle", 1, 1, 5, -7, -7, 0},
      {"side 3 writes only the angle", 1, 3, 1, -7, -7, 0},
      {"arc edge A start", 3, 1, 1, 5250, 0, -90},
      {"arc edge A a third of the way", 3, 1, 4, 5250 * std::cos(kPiF / 6), 5250 * std::sin(kPiF / 6), -60},
      {"arc edge B end", 3, 2, 3, 0, 4750, 0},
  };
  for (auto& c : cases) {
    // The -7 marks what was not written: for an unknown side or position x and y must keep it,
    // while the angle is still set to 0.
    float x = -7, y = -7, angle = -7;
    int32_t index = c.index, side = c.side, position = c.position;
    GETFBEAMXYANDAW(index, side, position, x, y, angle);
    EXPECT_NEAR(x, c.x, 0.5f) << c.what;
    EXPECT_NEAR(y, c.y, 0.5f) << c.what;
    EXPECT_NEAR(angle, c.angle, kTol) << c.what;
  }
}

TEST_F(GeometryTest, BeamGroups) {
  Add(kTypeFoundationBeam, 1, 2, 1, 1);
  Add(kTypeFoundationBeam, 2, 3, 1, 1);
  Add(kTypeFoundationBeam, 1, 6, 3, 1);
  Add(kTypeFoundationBeam, 4, 5, 2, 1);
  // Beams 1 and 2 form one run from x 0 to 6000, so its middle is at 3000 and its third at 2000,
  // both measured over the run and not over one beam. The pair 2, 2 must answer from beam 2 alone,
  // whose end is at 6000.
  struct Case {
    const char* what;
    int32_t first, last, side, position;
    float x, y, angle;
    bool message;
  } cases[] = {
      {"run of two: middle of edge A", 1, 2, 1, 2, 3000, 250, 0, false},
      {"run of two: a third of the way", 1, 2, 1, 4, 2000, 250, 0, false},
      {"run of two: end of edge B", 1, 2, 2, 3, 6000, -250, 0, false},
      {"straight beams on two grid lines raise no message", 1, 3, 1, 1, 0, 250, 0, false},
      {"a straight beam and an arc beam do", 1, 4, 1, 1, 0, 250, 0, true},
      {"one beam answers as that beam", 2, 2, 1, 3, 6000, 250, 0, false},
      {"position outside 1..4 keeps the point", 1, 2, 1, 7, -7, -7, 0, false},
  };
  for (auto& c : cases) {
    // A fresh capture for each case keeps a message raised by one case from counting in the next.
    qmp::TranscriptCapture transcript;
    float x = -7, y = -7, angle = -7;
    int32_t first = c.first, last = c.last, side = c.side, position = c.position;
    GETFBEAMXYANDAWINGROUP(first, last, side, position, x, y, angle);
    EXPECT_NEAR(x, c.x, 0.5f) << c.what;
    EXPECT_NEAR(y, c.y, 0.5f) << c.what;
    EXPECT_NEAR(angle, c.angle, kTol) << c.what;
    // The text searched for says that the beams are not on the same axis line. Even when it is
    // raised, the point and angle checked above are still given.
    EXPECT_EQ(transcript.contains("不在同一轴线上"), c.message) << c.what << "\n" << transcript.text();
  }
}

TEST_F(GeometryTest, WallGapFromTheNodePairMap) {
  Add(kTypeWall, 1, 2, 1, 1);
  // The gap lies midway in the 3000 span, so 1000 to 2000 reads the same from either node.
  NodePairMap.Insert(2, 1, 1, CNodePairMap::Gap{1000, 2000});  // the key reads either way round
  float points[26] = {};
  HzComponentStore.MakeComponent(kTypeWall, 1)->GetQxjd(points);
  // The gap's four corners follow the wall's own from entry 10 on, in the same order: edge B
  // first, then edge A, at half the 240 thickness.
  ExpectNear(std::vector<float>(points + 10, points + 18), {1000, -120, 2000, -120, 1000, 120, 2000, 120}, "gap");
  int32_t type = kTypeWall, index = 1, kind = 2;
  float length = 0;
  GETHCMAXLENGTH(type, index, kind, length);
  // The opening is not taken off: the long edges still measure the full 3000.
  EXPECT_NEAR(length, 3000, kTol);
}

TEST_F(GeometryTest, EveryMemberMeetsOnlyItself) {
  Add(kTypeWall, 1, 2, 1, 1);
  Add(kTypeWall, 2, 3, 1, 1);
  for (int32_t type : {kTypeWall}) {
    // Wall 1 also ends at node 2, yet the record of wall 2 must hold one member, wall 2 itself,
    // which is then its own next and previous neighbour.
    auto obj = HzComponentStore.MakeComponent(type, 2);
    int32_t record[20] = {};
    obj->GetSectionRecord(record, 2);
    EXPECT_EQ(record[0], 1);
    EXPECT_EQ(record[1], 2);
    int32_t next = 0, prev = 0;
    EXPECT_TRUE(CHzComponent::FindNodeNeighbours(record, 2, 0, next, prev));
    EXPECT_EQ(next, 2);
    EXPECT_EQ(prev, 2);
  }
  // A list is its member count followed by the members, read as a ring: after 9 comes 7 again, and
  // before it 8. With 1 as the third argument the next neighbour is one place further, 8. A member
  // that is not in the list, such as 5, gives false.
  const int32_t list[] = {3, 7, 8, 9};
  int32_t next = 0, prev = 0;
  EXPECT_TRUE(CHzComponent::FindNodeNeighbours(list, 9, 0, next, prev));
  EXPECT_EQ(next, 7);
  EXPECT_EQ(prev, 8);
  EXPECT_TRUE(CHzComponent::FindNodeNeighbours(list, 9, 1, next, prev));
  EXPECT_EQ(next, 8);
  EXPECT_FALSE(CHzComponent::FindNodeNeighbours(list, 5, 0, next, prev));
}

}  // namespace
}  // namespace qm
