// Picking caps and components by cursor, and the point-on-grid-segment test, on models written by
// the builder; the stand-in host's snap aperture (300) is the component pick's tolerance.
#include <gtest/gtest.h>

#include "model/model_picks.h"
#include "tests/model/model_on_host.h"

namespace {

using qmtest::ModelBuilder;

class PicksTest : public qmtest::ModelOnHost {};

TEST_F(PicksTest, CapUnderTheCursor) {
  ModelBuilder b;
  const float xy[][2] = {{0, 0}, {10500, 3000}, {20000, 0}, {30000, 0}, {10000, 0}, {31000, 0}, {32000, 0}};
  for (auto& p : xy) b.node(p[0], p[1]);
  load(b);
  set_cap_kind(1, {{2000, 1000}});
  cap_word(1) = {1, 0, 0, 0};
  cap_word(2) = {-5, 0, 0, 0};  // belongs to node 5's cap and comes before it
  cap_word(3) = {1, 0, 0, 90};
  cap_word(4) = {-6, 0, 0, 0};  // a chain that loops without coming back to node 4
  cap_word(6) = {-7, 0, 0, 0};
  cap_word(7) = {-6, 0, 0, 0};
  cap_word(5) = {1, 0, 0, 0};
  struct Case {
    float x, y;
    int32_t node;
  } cases[] = {
      {500, 400, 1},   {500, 600, 0},   {1000, 0, 1},      // on the edge counts as inside
      {10500, 0, 2},   {20000, 900, 3}, {20900, 0, 0},     // the turned cap is 1000 wide across x
      {30000, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t node = -1;
    qm::GETDJBYCURSOR(c.x, c.y, node);
    EXPECT_EQ(node, c.node) << c.x << " " << c.y;
  }
}

// Beam 1 on a straight grid line, beam 2 on a quarter arc of radius 3000 about node c, beam 3 on
// the radius from c to the arc's first node.
class ComponentPickTest : public qmtest::ModelOnHost {
 protected:
  void SetUp() override {
    ModelOnHost::SetUp();
    ModelBuilder mb;
    c = mb.node(0, 0);
    int a = mb.node(3000, 0), bn = mb.node(0, 3000), p = mb.node(5000, 0), q = mb.node(9000, 0);
    mb.straight_grid_line({p, q});
    mb.arc_grid_line(c, {a, bn});
    mb.straight_grid_line({c, a});
    int s = mb.fbeam_section(400, 800, -1.5f);
    mb.fbeam(p, q, s);
    mb.fbeam(a, bn, s);
    mb.fbeam(c, a, s);
    load(mb);
    ASSERT_EQ(qm::GetHzComponentTypeCount(3), 3);
  }
  int c = 0;
};

TEST_F(ComponentPickTest, ComponentUnderTheCursor) {
  struct Case {
    float x, y;
    int32_t count, index;
  } cases[] = {
      {7000, 100, 3, 1},
      {7000, 400, 3, 0},       // beyond the aperture
      {2121.32f, 2121.32f, 3, 2},
      {2262.74f, 2262.74f, 3, 2},  // radius 3200: within the aperture of the arc
      {-2121.32f, 2121.32f, 3, 0}, // on the circle but outside the arc's sweep
      {1500, 100, 3, 3},
      {0, 0, 3, 3},            // the arc's centre is not on the arc: the radius there is picked
      {2121.32f, 2121.32f, 1, 0},  // only the first component is looked at
      {7000, 100, 0, 0},
  };
  for (const auto& k : cases) {
    int32_t type = 3, index = -1;
    qm::GETHZCOMPONETBYCURSOR(type, k.x, k.y, index, k.count);
    EXPECT_EQ(index, k.index) << k.x << " " << k.y << " of " << k.count;
  }
  host.set_aperture(50);
  int32_t index = -1;
  qm::GETHZCOMPONETBYCURSOR(3, 2262.74f, 2262.74f, index, 3);
  EXPECT_EQ(index, 0);
}

TEST_F(PicksTest, PointOnSegmentOrArc) {
  ModelBuilder b;
  int c = b.node(0, 0), a = b.node(1000, 0), bn = b.node(0, 1000), d = b.node(0, -1000);
  int e = b.node(10, 0), f = b.node(0, 10), p = b.node(5000, 0), q = b.node(9000, 0);
  load(b);
  struct Case {
    const char* what;
    float x, y;
    int32_t a, b, centre;
    float tolerance;
    int32_t on;
  } cases[] = {
      {"on the arc", 707.1f, 707.1f, a, bn, c, 50, 1},
      {"off the arc's radius", 777.8f, 777.8f, a, bn, c, 50, 0},
      {"outside the sweep", -707.1f, 707.1f, a, bn, c, 50, 0},
      {"at the centre of a large arc", 0, 0, a, bn, c, 50, 0},
      {"at the centre of an arc within the tolerance", 0, 0, e, f, c, 50, 1},
      {"a sweep across 0 degrees", 707.1f, -707.1f, d, bn, c, 50, 1},
      {"before such a sweep", -707.1f, -707.1f, d, bn, c, 50, 0},
      {"a sweep across 180 degrees", -1000, 0, bn, d, c, 50, 1},
      {"outside it", 1000, 0, bn, d, c, 50, 0},
      {"near the segment", 7000, 49, p, q, 0, 50, 1},
      {"at the tolerance", 7000, 50, p, q, 0, 50, 0},
      {"past the segment's end", 9040, 0, p, q, 0, 50, 1},
      {"further past it", 9100, 0, p, q, 0, 50, 0},
      {"a node outside the table", 7000, 0, 0, q, 0, 50, 0},
      {"a centre outside the table", 707.1f, 707.1f, a, bn, 9999, 50, 0},
  };
  for (const auto& k : cases) EXPECT_EQ(qm::IFLAGP_IN_GRID(k.x, k.y, k.a, k.b, k.centre, k.tolerance), k.on) << k.what;
}

}  // namespace
