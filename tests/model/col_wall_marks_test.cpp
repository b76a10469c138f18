// Column claims per node and wall marks per grid segment, on models written by the builder.
#include <gtest/gtest.h>

#include "fixtures/model_builder.h"
#include "model/col_wall_marks.h"
#include "model/int_rec_stores.h"

namespace {

using qmtest::ModelBuilder;

qm::AxisLists axes_of(const qm::WqModelImage& m) {
  qm::AxisLists a;
  a.node_list = m.axis_node_list.data();
  a.node_list_count = static_cast<int32_t>(m.axis_node_list.size());
  a.index_list = m.axis_index_list.data();
  a.grid_line_count = static_cast<int32_t>(m.axis_index_list.size());
  return a;
}

TEST(GridLinePlace, StraightAndArcLines) {
  ModelBuilder b;
  int n1 = b.node(0, 0), n2 = b.node(1000, 0), n3 = b.node(2000, 0), c = b.node(1000, 1000), n5 = b.node(7, 7);
  int g1 = b.straight_grid_line({n1, n2, n3});
  int g2 = b.arc_grid_line(c, {n3, n1});
  qm::AxisLists a = axes_of(b.m);
  struct Case {
    int32_t node, grid_line, place;
  } cases[] = {{n1, g1, 1}, {n3, g1, 3}, {n5, g1, 0}, {n3, g2, 1}, {n1, g2, 2},
               {c, g2, 0},  {n1, 3, 0},  {n1, 0, 0}};
  for (const auto& k : cases)
    EXPECT_EQ(qm::grid_line_place(k.node, k.grid_line, a), k.place) << k.node << " on " << k.grid_line;
  // An index that points past the list finds nothing instead of reading beyond it.
  std::vector<int32_t> bad = {1000};
  a.index_list = bad.data();
  a.grid_line_count = 1;
  EXPECT_EQ(qm::grid_line_place(n1, 1, a), 0);
}

struct ColumnModel {
  std::vector<std::array<int16_t, 5>> columns;
  std::vector<std::array<int32_t, 2>> sizes;
  std::vector<float> xy;
  std::vector<int32_t> run() {
    std::vector<int32_t> entry(xy.size() / 2, -1);
    qm::mark_column_nodes(static_cast<int32_t>(columns.size()),
                          reinterpret_cast<const int16_t(*)[5]>(columns.data()),
                          reinterpret_cast<const int32_t(*)[2]>(sizes.data()), static_cast<int32_t>(sizes.size()),
                          xy.data(), static_cast<int32_t>(entry.size()), entry.data());
    return entry;
  }
};

TEST(ColumnClaims, OwnNodeFirstThenOutlinesInColumnOrder) {
  ColumnModel m;
  // Nodes: 1 (0,0), 2 (100,0) inside column 1's 600 x 400 outline, 3 (2000,0), 4 (2100,50),
  // 5 (5000,0) and 6 (3000, 300) outside every outline.
  m.xy = {0, 0, 100, 0, 2000, 0, 2100, 50, 5000, 0, 3000, 300};
  m.sizes = {{600, 400}, {300, 300}};
  m.columns = {{1, 1, 0, 0, 0},   // column 1 on node 1
               {2, 2, 0, 0, 0},   // column 2 on node 2: its own node, although inside column 1
               {3, 1, 0, 1000, 90},  // column 3 on node 3, moved 1000 along y turned by 90 degrees
               {3, 2, 0, 0, 0},   // column 4 also on node 3: the later one keeps the node
               {4, 9, 0, 0, 0}};  // column 5 with a section that does not exist: its node only
  std::vector<int32_t> e = m.run();
  EXPECT_EQ(e, (std::vector<int32_t>{1, 2, 4, 5, 0, 0}));
  // Column 3's centre lies at (2000 - 1000, 0); a node there is claimed by its outline.
  m.xy.insert(m.xy.end(), {1000, 100});
  e = m.run();
  EXPECT_EQ(e[6], 3);
}

TEST(WallMarks, SegmentsWithinTheWallsEnds) {
  ModelBuilder b;
  std::vector<int> n;
  for (int i = 0; i < 5; ++i) n.push_back(b.node(1000.0f * i, 0));
  int g = b.straight_grid_line({n[0], n[1], n[2], n[3], n[4]});
  b.raw_segment(n[1], n[2], g);  // listed twice in the file: both file numbers carry the wall
  qm::Int3RecStore.clear();
  qm::Int3RecStore.begin_file();
  for (auto& s : b.m.segments) qm::ADDINT3RECOFFILE({s.first, s.second, s.grid_line});
  const int32_t count = static_cast<int32_t>(b.m.segments.size());
  struct Case {
    std::vector<qm::WallToMark> walls;
    std::vector<int32_t> entry;
  } cases[] = {
      {{{n[1], n[3], g, 1}}, {0, 1, 1, 0, 1}},              // two segments, and the repeated one
      {{{n[3], n[1], g, 1}}, {0, 0, 0, 0, 0}},              // ends in reverse order: nothing
      {{{n[0], n[1], g, 1}, {n[0], n[2], g, 2}}, {2, 2, 0, 0, 2}},  // a later wall overwrites
      {{{n[2], n[4], g, -3}}, {0, 0, -3, -3, 0}},           // a type-7 wall marks minus its index
      {{{n[0], n[4], g + 1, 1}}, {0, 0, 0, 0, 0}},          // another grid line
  };
  for (const auto& c : cases) {
    std::vector<int32_t> e(count, 99);
    qm::mark_wall_segments(c.walls, axes_of(b.m), count, e.data());
    EXPECT_EQ(e, c.entry);
  }
  qm::Int3RecStore.clear();
}

}  // namespace
