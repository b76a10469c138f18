// Pile-cap steps, the columns on a cap and their common box, and equal cap kinds, on models written
// by the builder with the cap words and kinds filled into CRAFTLOAD. Expected corners are worked by
// hand from the cap's centre, offsets and angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "model/pile_caps.h"
#include "tests/model/model_on_host.h"

namespace {

using qmtest::ModelBuilder;

constexpr float kPi = 3.14159265f;
constexpr float kTol = 0.01f;       // mm, after single-precision rotations
constexpr float kAngleTol = 1e-4f;  // radians

class PileCapsTest : public qmtest::ModelOnHost {};

TEST(Rectangle, CornersCounterClockwiseFromTheLowerLeft) {
  struct Case {
    float xc, yc, width, length, angle_deg;
    float x[5], y[5];
  } cases[] = {
      {0, 0, 2000, 1000, 0, {-1000, 1000, 1000, -1000, -1000}, {-500, -500, 500, 500, -500}},
      {10, 20, 2000, 1000, 90, {510, 510, -490, -490, 510}, {-980, 1020, 1020, -980, -980}},
      {0, 0, 0, 0, 30, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    float x[5], y[5], a = c.angle_deg * kPi / 180;
    qm::GETRCTGL_P(c.xc, c.yc, c.width, c.length, a, x, y);
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(x[k], c.x[k], kTol) << c.angle_deg << " corner " << k;
      EXPECT_NEAR(y[k], c.y[k], kTol) << c.angle_deg << " corner " << k;
    }
  }
}

// Nodes: 1 a plain two-step cap; 2 a cap on a turned column with an offset; 3 an interpolated
// three-step cap turned by 90 degrees; 4 belongs to node 1's cap; 5 a column but no cap; 6-8 a chain
// that loops without coming back to 6; 9-10 a chain back to its start; 11 a chain out of the node
// table; 12 a kind outside the table; 13 a kind without steps.
TEST_F(PileCapsTest, StepRectanglesThroughTheCapChain) {
  ModelBuilder b;
  const float xy[][2] = {{1000, 2000}, {5000, 0}, {9000, 0}, {1500, 2000}, {12000, 0}, {20000, 0}, {21000, 0},
                         {22000, 0},   {30000, 0}, {31000, 0}, {40000, 0}, {50000, 0}, {60000, 0}};
  for (auto& p : xy) b.node(p[0], p[1]);
  int s = b.column_section(600, 400);
  b.column(2, s, 100, 0, 90);
  b.column(5, s, 0, 200, 90);
  load(b);
  set_cap_kind(1, {{2000, 1000}, {1200, 800}}, 200, 100);
  set_cap_kind(2, {{3000, 2400}, {2000, 1600}, {1000, 800}}, 300, 0, 2);
  set_cap_kind(3, {});
  cap_word(1) = {1, 0, 0, 0};
  cap_word(2) = {1, 50, 0, 0};
  cap_word(3) = {2, 0, 0, 90};
  cap_word(4) = {-1, 0, 0, 0};
  cap_word(6) = {-7, 0, 0, 0};
  cap_word(7) = {-8, 0, 0, 0};
  cap_word(8) = {-7, 0, 0, 0};
  cap_word(9) = {-10, 0, 0, 0};
  cap_word(10) = {-9, 0, 0, 0};
  cap_word(11) = {-9000, 0, 0, 0};
  cap_word(12) = {301, 0, 0, 0};
  cap_word(13) = {3, 0, 0, 0};

  struct Case {
    int node, step, found;
    float xc, yc, angle_deg;
    float x1, y1, x3, y3;  // first and third corners
  } cases[] = {
      {1, 1, 1, 1000, 2000, 0, 0, 1500, 2000, 2500},
      {1, 2, 1, 1200, 2100, 0, 600, 1700, 1800, 2500},   // a full step adds the top offset
      {1, 4, 1, 1200, 2100, 0, 600, 1700, 1800, 2500},   // step 4 of a two-step cap is step 2
      {1, 0, 1, 1000, 2000, 0, 0, 1500, 2000, 2500},     // below the first step: the first
      {2, 1, 1, 5000, 150, 90, 5500, -850, 4500, 1150},  // column offset and cap offset turned by 90
      {3, 2, 1, 9000, 100, 90, 9800, -900, 8200, 1100},  // a third of the top offset
      {3, 3, 1, 9000, 200, 90, 9400, -300, 8600, 700},
      {4, 1, 1, 1000, 2000, 0, 0, 1500, 2000, 2500},     // the cap of node 1
      {5, 1, 0, 11800, 0, 90, 0, 0, 0, 0},               // no cap: the column's centre and angle
      {6, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {9, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {11, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {12, 1, 0, 40000 + 10000, 0, 0, 0, 0, 0, 0},
      {13, 1, 0, 60000, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    float x[5], y[5];
    std::fill(x, x + 5, -7.0f);
    std::fill(y, y + 5, -7.0f);
    float xc = -7, yc = -7, angle = -7;
    int32_t found = -7;
    qm::JOINTTODJPOLY(c.node, x, y, xc, yc, angle, found, c.step);
    SCOPED_TRACE(testing::Message() << "node " << c.node << " step " << c.step);
    EXPECT_EQ(found, c.found);
    const bool chain_given_up = c.node == 6 || c.node == 9 || c.node == 11;
    if (!chain_given_up) {
      EXPECT_NEAR(xc, c.xc, kTol);
      EXPECT_NEAR(yc, c.yc, kTol);
    }
    EXPECT_NEAR(angle, c.angle_deg * kPi / 180, kAngleTol);
    if (c.found == 1) {
      EXPECT_NEAR(x[0], c.x1, kTol);
      EXPECT_NEAR(y[0], c.y1, kTol);
      EXPECT_NEAR(x[2], c.x3, kTol);
      EXPECT_NEAR(y[2], c.y3, kTol);
      EXPECT_EQ(x[4], x[0]);
      EXPECT_EQ(y[4], y[0]);
    } else {
      EXPECT_EQ(x[0], -7.0f);  // the rectangle is left untouched
    }
  }
}

// One model per case: the columns (node position, angle) of a group, all of one 400 x 400 section.
struct Col {
  float x, y;
  int16_t angle;
};

class ColumnGroupTest : public qmtest::ModelOnHost {
 protected:
  // Loads the columns, each on a node of its own, and answers the list 1..n.
  // Section 0: columns without a section, which have no outline.
  std::vector<int32_t> columns(const std::vector<Col>& cols, float b = 400, float h = 400, bool sectioned = true) {
    ModelBuilder mb;
    int s = sectioned ? mb.column_section(b, h) : 0;
    for (const Col& c : cols) mb.column(mb.node(c.x, c.y), s, 0, 0, c.angle);
    load(mb);
    std::vector<int32_t> list;
    for (size_t i = 1; i <= cols.size(); ++i) list.push_back(static_cast<int32_t>(i));
    return list;
  }
};

TEST_F(ColumnGroupTest, AngleOfTheBox) {
  struct Case {
    const char* what;
    std::vector<Col> cols;
    int32_t mode;
    float angle_in, angle_deg;
  } cases[] = {
      {"square to each other: the first column's angle", {{0, 0, 90}, {3000, 1000, 0}}, 0, 0, 90},
      {"0 and 30 degrees: along the joining line", {{0, 0, 0}, {3000, 1000, 30}}, 0, 0, 18.43495f},
      {"parallel: the first column's angle", {{0, 0, 45}, {3000, 1000, 45}}, 0, 0, 45},
      {"1 degree apart counts as parallel", {{0, 0, 0}, {3000, 1000, 1}}, 0, 0, 0},
      {"3 degrees apart does not", {{0, 0, 0}, {3000, 1000, 3}}, 0, 0, 18.43495f},
      {"88 degrees apart is not square", {{0, 0, 0}, {3000, 1000, 88}}, 0, 0, 18.43495f},
      {"89 degrees apart counts as square", {{0, 0, 0}, {3000, 1000, 89}}, 0, 0, 0},
      {"three of one angle", {{0, 0, 20}, {3000, 1000, 20}, {6000, 0, 20}}, 0, 0, 20},
      {"three of different angles in a row at 30 degrees",
       {{0, 0, 0}, {2598.076f, 1500, 10}, {5196.152f, 3000, 20}}, 0, 0, 30},
      {"mode 1 keeps the angle it is given", {{0, 0, 0}, {3000, 1000, 30}}, 1, 0.5f, 0.5f * 180 / kPi},
  };
  for (const auto& c : cases) {
    SetUp();
    std::vector<int32_t> list = columns(c.cols);
    float x, y, w, l, angle = c.angle_in;
    qm::MANYCOLDATA(1, static_cast<int32_t>(list.size()), list.data(), c.mode, x, y, w, l, angle);
    EXPECT_NEAR(angle, c.angle_deg * kPi / 180, kAngleTol) << c.what;
    TearDown();
  }
}

TEST_F(ColumnGroupTest, BoxAndOrderInsideIt) {
  struct Case {
    const char* what;
    std::vector<Col> cols;
    float b, h;
    std::vector<int32_t> given, ordered;
    float x, y, width, length, angle_deg;
  } cases[] = {
      {"a row along x", {{0, 0, 0}, {3000, 0, 0}}, 400, 400, {2, 1}, {1, 2}, 1500, 0, 3400, 400, 0},
      {"a row along y, columns turned by 90", {{0, 3000, 90}, {0, 0, 90}}, 400, 400, {1, 2}, {2, 1}, 0, 1500,
       3400, 400, 90},
      {"side by side across the box: by the second coordinate", {{0, 0, 0}, {0.04f, -1000, 0}, {2000, 500, 0}},
       400, 400, {1, 2, 3}, {2, 1, 3}, 1000, -250, 2400, 1900, 0},
      {"round columns: eight points on each circle", {{0, 0, 0}, {2000, 0, 0}}, 500, 0, {1, 2}, {1, 2}, 1000, 0,
       2500, 500, 0},
      {"one column: its own section box", {{1000, 1000, 90}}, 600, 400, {1}, {1}, 1000, 1000, 600, 400, 90},
  };
  for (const auto& c : cases) {
    SetUp();
    columns(c.cols, c.b, c.h);
    std::vector<int32_t> list = c.given;
    float x, y, w, l, angle = 0;
    qm::MANYCOLDATA(1, static_cast<int32_t>(list.size()), list.data(), 0, x, y, w, l, angle);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(list, c.ordered);
    EXPECT_NEAR(x, c.x, kTol);
    EXPECT_NEAR(y, c.y, kTol);
    EXPECT_NEAR(w, c.width, kTol);
    EXPECT_NEAR(l, c.length, kTol);
    EXPECT_NEAR(angle, c.angle_deg * kPi / 180, kAngleTol);
    TearDown();
  }
}

TEST_F(ColumnGroupTest, NoColumnsOrNoOutlinesGiveTheNodeItself) {
  columns({{700, 800, 0}, {3000, 800, 0}}, 400, 400, false);
  struct Case {
    int32_t n;
  } cases[] = {{0}, {2}};
  for (const auto& c : cases) {
    int32_t list[2] = {1, 2};
    float x = -1, y = -1, w = -1, l = -1, angle = 0.3f;
    qm::MANYCOLDATA(1, c.n, list, 0, x, y, w, l, angle);
    EXPECT_NEAR(x, 700, kTol) << c.n;
    EXPECT_NEAR(y, 800, kTol) << c.n;
    EXPECT_EQ(w, 0.0f) << c.n;
    EXPECT_EQ(l, 0.0f) << c.n;
  }
}

// Three columns so nearly side by side that the tolerance of the order makes it go round in a
// circle: the ordering still ends, with the same three columns.
TEST_F(ColumnGroupTest, OrderThatGoesRoundEnds) {
  std::vector<int32_t> list = columns({{0, 2, 0}, {0.04f, 1, 0}, {0.08f, 0, 0}});
  float x, y, w, l, angle = 0;
  qm::MANYCOLDATA(1, 3, list.data(), 0, x, y, w, l, angle);
  std::vector<int32_t> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3}));
}

// A cap on node A with node B belonging to it; column 1 stands on B, column 2 on A, column 3 on a
// node C of no cap.
class CapColumnsTest : public qmtest::ModelOnHost {
 protected:
  void SetUp() override {
    ModelOnHost::SetUp();
    ModelBuilder mb;
    a = mb.node(0, 0);
    bnode = mb.node(3000, 0);
    c = mb.node(9000, 0);
    d = mb.node(15000, 0);
    int s = mb.column_section(400, 400);
    mb.column(bnode, s, 0, 0, 0, 1);
    mb.column(a, s, 0, 0, 0, 1);
    mb.column(c, s, 0, 0, 0, 1);
    load(mb);
    set_cap_kind(1, {{4000, 1000}});
    cap_word(a) = {1, 0, 0, 0};
    cap_word(bnode) = {-a, 0, 0, 0};
  }
  int a = 0, bnode = 0, c = 0, d = 0;
};

TEST_F(CapColumnsTest, ColumnsOfACapInTheCapsFrame) {
  struct Case {
    float rotation;
    int32_t room;
    std::vector<int32_t> list;
    float width, length, angle_deg;
  } cases[] = {
      {0, 10, {2, 1}, 3400, 400, 0},
      {90, 10, {1, 2}, 400, 3400, 90},  // the cap's angle is kept: the row lies across its box
      {0, 1, {1}, 400, 400, 0},         // only as many as the list holds, in column order
  };
  for (const auto& k : cases) {
    cap_word(a).angle = k.rotation;
    int32_t list[10] = {}, n = -1;
    float x, y, w, l, angle;
    qm::COLUMNLIST(a, list, n, x, y, w, l, angle, k.room);
    SCOPED_TRACE(testing::Message() << "rotation " << k.rotation << " room " << k.room);
    EXPECT_EQ(std::vector<int32_t>(list, list + std::max(n, 0)), k.list);
    EXPECT_NEAR(w, k.width, kTol);
    EXPECT_NEAR(l, k.length, kTol);
    EXPECT_NEAR(angle, k.angle_deg * kPi / 180, kAngleTol);
  }
}

TEST_F(CapColumnsTest, KindToColumnsAndColumnOnNode) {
  struct KindCase {
    int32_t kind, node, n;
  } kinds[] = {{1, a, 2}, {7, 0, 0}, {0, 0, 0}};
  for (const auto& k : kinds) {
    int32_t node = -1, n = -1, list[10];
    qm::DJKINDTOCOLLIST(k.kind, node, n, list, 10);
    EXPECT_EQ(node, k.node) << k.kind;
    EXPECT_EQ(n, k.n) << k.kind;
  }
  struct NodeCase {
    int32_t node, column;
  } nodes[] = {{a, 2}, {bnode, 1}, {c, 3}, {d, 0}, {0, 0}};
  for (const auto& k : nodes) EXPECT_EQ(qm::NO_COLONNODE(k.node), k.column) << k.node;
}

// Kinds 1 and 2 are copies of each other, each the cap of a node with one column; each case changes
// one thing of kind 2 or of its column.
TEST_F(PileCapsTest, EqualCapKinds) {
  ModelBuilder mb;
  int n1 = mb.node(0, 0), n2 = mb.node(5000, 0);
  int s1 = mb.column_section(400, 400);
  int s2 = mb.column_section(500, 500);
  int r1 = mb.column_bar_text("B22", "4B22", "4B22", "A10");
  int r2 = mb.column_bar_text("B25", "4B25", "4B25", "A10");
  mb.column(n1, s1, 0, 0, 0, r1);
  mb.column(n2, s1, 0, 0, 0, r1);
  load(mb);
  auto fill = [&] {
    for (int k : {1, 2}) {
      set_cap_kind(k, {{2000, 2000}, {1000, 1000}}, 100, 50, 2);
      cap_kind(k).step_values[1] = 300;
      cap_kind(k).word20 = 4;
      cap_kind(k).word21 = 5;
      cap_kind(k).level = -1.5f;
    }
    cap_word(n1) = {1, 0, 0, 0};
    cap_word(n2) = {2, 0, 0, 0};
    qmp::CHVGJBZ.columns[1].section = static_cast<int16_t>(s1);
    qmp::CHVGJBZ.columns[1].angle = 0;
    qm::CS_KCL_STEL.bar_row[1] = r1;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    int32_t same;
  } cases[] = {
      {"copies", [] {}, 1},
      {"flags", [] { cap_kind(2).flags = 0; }, 0},
      {"number of steps", [] { cap_kind(2).step_count = 1; }, 0},
      {"width of step 2", [] { cap_kind(2).widths[1] = 1100; }, 0},
      {"length of step 1", [] { cap_kind(2).lengths[0] = 2100; }, 0},
      {"value of step 2", [] { cap_kind(2).step_values[1] = 350; }, 0},
      {"a place past the steps", [] { cap_kind(2).widths[4] = 99; }, 1},
      {"top offset", [] { cap_kind(2).top_offset_y = 60; }, 0},
      {"word 20", [] { cap_kind(2).word20 = 0; }, 0},
      {"the real of word 19", [] { cap_kind(2).level = -1.6f; }, 0},
      {"column section", [&] { qmp::CHVGJBZ.columns[1].section = static_cast<int16_t>(s2); }, 0},
      {"column angle", [] { qmp::CHVGJBZ.columns[1].angle = 90; }, 0},
      {"column bar row", [&] { qm::CS_KCL_STEL.bar_row[1] = r2; }, 0},
      {"no node carries kind 2", [&] { cap_word(n2) = {0, 0, 0, 0}; }, 0},
  };
  for (const auto& c : cases) {
    fill();
    c.change();
    int32_t same = -1;
    qm::EQUALITYDJ(1, 2, same);
    EXPECT_EQ(same, c.same) << c.what;
  }
  fill();
  int32_t same = -1;
  qm::EQUALITYDJ(1, 301, same);
  EXPECT_EQ(same, 0);
}

// Column caps of the model file (groups 40 and 41): the outline lies about the box of the cap's
// column, turned by the column's angle.
TEST_F(PileCapsTest, ColumnCapOutlineAboutItsColumn) {
  ModelBuilder mb;
  int n = mb.node(1000, 2000);
  mb.column(n, mb.column_section(600, 400), 0, 0, 90);
  mb.col_cap_kind({800, 600, 100, 200});
  mb.col_cap({n, 1, 0, 0.0f});
  mb.col_cap({n, 0, 0, 0.0f});  // a cap without its column: about the node, unturned
  load(mb);
  struct Case {
    int32_t position, mode;
    float x1, y1, x3, y3;
  } cases[] = {
      {0, 1, 1300, 1600, 700, 2400},  // the kind's 800 x 600 about the column, turned by 90
      {0, 3, 1200, 1700, 800, 2300},  // heights differ: the column's own 600 x 400 box
      {1, 1, 600, 1700, 1400, 2300},
  };
  for (const auto& c : cases) {
    float X[5], Y[5];
    int32_t count = -1;
    qm::FINDCOLCAPA(c.position, c.mode, count, X, Y);
    SCOPED_TRACE(testing::Message() << "position " << c.position << " mode " << c.mode);
    ASSERT_EQ(count, 4);
    EXPECT_NEAR(X[0], c.x1, kTol);
    EXPECT_NEAR(Y[0], c.y1, kTol);
    EXPECT_NEAR(X[2], c.x3, kTol);
    EXPECT_NEAR(Y[2], c.y3, kTol);
  }
}

}  // namespace
