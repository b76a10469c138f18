// Arc data of grid lines and parallel grid segments, on models written by the builder.
#include <gtest/gtest.h>

#include "fixtures/model_builder.h"
#include "model/int_rec_stores.h"
#include "model/walls_on_segments.h"

namespace {

using qmtest::ModelBuilder;

struct Loaded {
  ModelBuilder b;
  qm::AxisLists axes;
  void load() {
    qm::Int3RecStore.clear();
    qm::Int3RecStore.begin_file();
    for (auto& s : b.m.segments) qm::ADDINT3RECOFFILE({s.first, s.second, s.grid_line});
    axes.node_list = b.m.axis_node_list.data();
    axes.node_list_count = static_cast<int32_t>(b.m.axis_node_list.size());
    axes.index_list = b.m.axis_index_list.data();
    axes.grid_line_count = static_cast<int32_t>(b.m.axis_index_list.size());
  }
  void width(int32_t a, int32_t s, int32_t& result, float& w) {
    qm::parallel_net_width(a, s, axes, &b.m.nodes[0].x, static_cast<int32_t>(b.m.nodes.size()), result, w);
  }
  ~Loaded() { qm::Int3RecStore.clear(); }
};

TEST(ArcData, StraightAndArcGridLines) {
  Loaded l;
  int a = l.b.node(0, 0), c = l.b.node(0, 1000), e = l.b.node(1000, 1000);
  int g1 = l.b.straight_grid_line({a, c});
  int g2 = l.b.arc_grid_line(c, {a, e});
  l.load();
  struct Case {
    int32_t grid_line, first, centre, arc;
  } cases[] = {{g1, 2, 0, 0}, {g2, -2, c, 1}, {0, 0, 0, 0}, {g2 + 1, 0, 0, 0}};
  for (const auto& k : cases) {
    int32_t first = 9, centre = 9, arc = 9;
    qm::arc_data_of(k.grid_line, l.axes, first, centre, arc);
    EXPECT_EQ(first, k.first) << k.grid_line;
    EXPECT_EQ(centre, k.centre);
    EXPECT_EQ(arc, k.arc);
  }
}

TEST(ParallelNetWidth, StraightSegments) {
  struct Case {
    float bx0, bx1, by;
    int32_t result;
    float width;
  } cases[] = {
      {0, 3000, 240, 1, -240},       // to the left of a's direction
      {0, 3000, -300, 1, 300},       // to the right
      {500, 3500, 240, -1, 0},       // shifted along the length
      {0, 3010, 240, -1, -240},      // lengths differ by more than 0.0005 of their sum: width kept
      {0, 3002, 240, 1, -240},       // 3000 and 3002 count as equal
  };
  for (const auto& c : cases) {
    Loaded l;
    int a0 = l.b.node(0, 0), a1 = l.b.node(3000, 0);
    int b0 = l.b.node(c.bx0, c.by), b1 = l.b.node(c.bx1, c.by);
    l.b.straight_grid_line({a0, a1});
    l.b.straight_grid_line({b0, b1});
    int d0 = l.b.node(0, 500), d1 = l.b.node(0, 3500);  // a crossing segment
    l.b.straight_grid_line({d0, d1});
    l.load();
    int32_t result = 7;
    float w = 7;
    l.width(1, 2, result, w);
    EXPECT_EQ(result, c.result) << c.bx0 << " " << c.bx1 << " " << c.by;
    EXPECT_NEAR(w, c.width, 0.01) << c.bx0 << " " << c.bx1 << " " << c.by;
    l.width(1, 3, result, w);
    EXPECT_EQ(result, 0);
    l.width(2, 2, result, w);
    EXPECT_EQ(result, 2);
  }
}

TEST(ParallelNetWidth, ArcsAndMixedKinds) {
  Loaded l;
  int c = l.b.node(0, 0);
  int a0 = l.b.node(1000, 0), a1 = l.b.node(0, 1000);   // radius 1000, 0 to 90 degrees
  int b0 = l.b.node(1500, 0), b1 = l.b.node(0, 1500);   // radius 1500, same angles
  int e0 = l.b.node(1005, 0), e1 = l.b.node(0, 1005);   // radius 1005: too close
  int s0 = l.b.node(0, -100), s1 = l.b.node(1000, -100);
  l.b.arc_grid_line(c, {a0, a1});
  l.b.arc_grid_line(c, {b0, b1});
  l.b.arc_grid_line(c, {e0, e1});
  l.b.straight_grid_line({s0, s1});
  l.b.straight_grid_line({a0, s1});  // a second straight line through a0 on which segment 1's nodes lie
  l.load();
  struct Case {
    int32_t a, b, result;
    float width;
  } cases[] = {{1, 2, 0, 500}, {1, 3, -1, 0}, {1, 4, 0, 0}};
  for (const auto& k : cases) {
    int32_t result = 7;
    float w = 7;
    l.width(k.a, k.b, result, w);
    EXPECT_EQ(result, k.result) << k.a << " " << k.b;
    EXPECT_NEAR(w, k.width, 0.01) << k.a << " " << k.b;
  }
}

}  // namespace
