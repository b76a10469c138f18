// Columns and column caps drawn for the host on a row of nine nodes 10 m apart (node k at
// (10000 (k - 1), 0)), one column on each: 1 a 500 square turned 135 degrees, 2 one turned -90 with
// row 12, 3 round (600 across) whose name fills its 8 characters, with row 3; 4 to 6 squares of 500,
// 500.1875 and 500.25 on caps (A: 1200 square, 700 high in one piece; B: 500 square, 800 high, its
// lower part 300, tapering to the column), 7 round on a round cap (C: 1500 across, 900 high, its
// lower part 400), 8 a square whose name fills its characters, without a row; 9 without a cap. The
// caps stand at elevation 0; a column given no row has the reader's default row 1. Label places and
// levels worked by hand from these sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/base_elevations.h"
#include "components/column_drawings.h"
#include "model/int_rec_stores.h"
#include "platform/host/host_blocks.h"
#include "tests/components/drawing_host.h"

namespace qm {
namespace {

class ColumnDrawings : public qmtest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qmtest::ModelBuilder b;
    std::vector<int> row;
    for (int k = 0; k < 9; ++k) row.push_back(b.node(10000.0f * k, 0));
    b.straight_grid_line(row);
    const int square = b.column_section(500, 500), round = b.column_section(600, 0);
    const int wider = b.column_section(500.1875f, 500.1875f), widest = b.column_section(500.25f, 500.25f);
    b.column(1, square, 0, 0, 135);
    b.column(2, square, 0, 0, -90, 12);
    b.column(3, round, 0, 0, 0, 3);
    b.column(4, square);
    b.column(5, wider);
    b.column(6, widest);
    b.column(7, round);
    b.column(8, square);
    b.column(9, square);
    b.col_cap_kind({1200, 1200, 700, 700});
    b.col_cap_kind({500, 500, 800, 300});
    b.col_cap_kind({0, 1500, 900, 400});
    b.col_cap({4, 4, 0, 0.0f});
    b.col_cap({5, 5, 1, 0.0f});
    b.col_cap({6, 6, 1, 0.0f});
    b.col_cap({7, 7, 2, 0.0f});
    Load(b);
    std::memcpy(qmp::CHVGJBZ.names[2], "ABCDEFGH", 8);
    std::memcpy(qmp::CHVGJBZ.names[7], "ABCDEFGH", 8);
    CCOLWALLINEPOINT.column_colour[1] = 1;
    CS_KCL_STEL.bar_row[7] = 0;
    CCMPNTDRAWPARA.label_scale = 100.0f;
    CCMPNTDRAWPARA.label_size1 = 3.0f;
    CCMPNTDRAWPARA.label_size2 = 2.0f;
  }
  std::vector<std::string> Calls(void (*draw)(const int32_t&), int32_t n, const std::string& only = "") {
    host.calls.clear();
    draw(n);
    return only.empty() ? host.calls : host.only(only);
  }
  static std::vector<std::string> Count(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(ColumnDrawings, OnThePlanOutlinesAndLabels) {
  CCMPNTDRAWPARA.state = kDrawStatePlan;
  host.lines_with_points = true;
  // 135 degrees: the square's box is 707.1 wide, half its diagonal 500, the label turned to -45 and
  // placed 500 along -135 degrees from the centre. -90: the box 500 wide, 353.55 along 0 degrees at 90.
  struct Case {
    int32_t column;
    std::vector<std::string> calls;
  } cases[] = {
      {2,
       {"PEN 31 1 1 14 2", "LINE 9750,250 9750,-250", "LINE 9750,-250 10250,-250", "LINE 10250,-250 10250,250",
        "LINE 10250,250 9750,250", "PEN 32 1 1 6 2", "TEXT \"Z2S12\" 10353.6,0 300x200 2,3 90", "ENDTAG"}},
      // Round: a filled circle, the label 0.35 of the section's size left of the centre.
      {3, {"PEN 31 1 1 6 3", "FILLCIRCLE 20000,0 300 2", "PEN 32 1 1 6 3", "TEXT \"S3\" 19790,0 300x200 2,3 0", "ENDTAG"}},
      // A name without its NUL and no row: no label.
      {8,
       {"PEN 31 1 1 6 8", "LINE 69750,-250 70250,-250", "LINE 70250,-250 70250,250", "LINE 70250,250 69750,250",
        "LINE 69750,250 69750,-250", "PEN 32 1 1 6 8", "ENDTAG"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Calls(DRW_CL, c.column), c.calls) << "column " << c.column;
  // Turned 135 degrees: its four edges, and its label (its default row 1) turned to -45.
  const auto turned = Calls(DRW_CL, 1);
  EXPECT_EQ(Count(turned, "LINE").size(), 4u);
  EXPECT_EQ(Count(turned, "TEXT"), (std::vector<std::string>{"TEXT \"Z1S1\" -353.553,-353.553 300x200 2,3 -45"}));
  // Erasing: the same in colour 0.
  EXPECT_EQ(Calls(ERASE_CL, 3), (std::vector<std::string>{"PEN 31 1 1 0 3", "FILLCIRCLE 20000,0 300 2", "PEN 32 1 1 0 3",
                                                          "TEXT \"S3\" 19790,0 300x200 2,3 0", "ENDTAG"}));
  // The whole plan: every column, no end tags; a column outside the table draws nothing.
  const auto all = Calls(DRW_CL, 0);
  EXPECT_EQ(Count(all, "PEN 31").size(), 9u);
  EXPECT_TRUE(Count(all, "ENDTAG").empty());
  EXPECT_TRUE(Calls(DRW_CL, 10).empty());
  EXPECT_EQ(Calls(ERASE_CL, 0), (std::vector<std::string>{"REDRAW"}));
}

TEST_F(ColumnDrawings, InThreeDFromTheBaseOrTheCapsTopUpToTheUpperElevation) {
  CBELV(1);
  CVTDRAW.upelv = 750.0f;
  CCMPNTDRAWPARA.state = kDrawState3D;
  host.faces_with_points = true;
  // The section: the centre, the corners, the first corner again.
  EXPECT_EQ(Calls(DRW_CL, 9),
            (std::vector<std::string>{"PEN 31 1 1 6 9",
                                      "FACE3D 6 : 80000,0 79750,-250 80250,-250 80250,250 79750,250 79750,-250 "
                                      "80000,0,0..80000,0,750 32",
                                      "ENDTAG"}));
  // Column 4 starts on its cap's top: 700 by the table, 200 once the cap stands at -500.
  SETINT4REC(4, 4, -500.0f, 0);
  EXPECT_NEAR(GETCOLUMNBASEQ(4), 700, 0.01);
  const auto on_cap = Calls(DRW_CL, 4, "FACE3D");
  ASSERT_EQ(on_cap.size(), 1u);
  EXPECT_NE(on_cap[0].find(" 30000,0,200..30000,0,750 "), std::string::npos) << on_cap[0];
  // Based above the upper elevation (800 on their caps, 900 the round one): nothing, no end tag.
  for (int32_t c : {5, 6, 7}) EXPECT_EQ(Calls(DRW_CL, c), (std::vector<std::string>{"PEN 31 1 1 6 " + std::to_string(c)}));
  // A round column: its cylinder and its top face.
  CVTDRAW.upelv = 3000.0f;
  EXPECT_EQ(Calls(DRW_CL, 7, "ELLIPARC"), (std::vector<std::string>{"ELLIPARC 60000,0 z900 r300 0..360 h2100 r300 2",
                                                                    "ELLIPARC 60000,0 z3000 r300 0..360 h0 r0 2"}));
  // With the upper elevation 0.0 only columns that start at or below it: the five without caps.
  CVTDRAW.upelv = 0.0f;
  const auto all = Calls(DRW_CL, 0);
  EXPECT_EQ(Count(all, "FACE3D").size() + Count(all, "ELLIPARC").size() / 2, 5u);
}

TEST_F(ColumnDrawings, CapsInOneOrTwoOutlinesAndPieces) {
  CCMPNTDRAWPARA.state = kDrawStatePlan;
  // Cap B's top is its column's box: 0.09375 wider than its bottom under column 5, 0.125 under 6.
  float x1[5], y1[5], x3[5], y3[5];
  int32_t n1 = 0, n3 = 0;
  FINDCOLCAPA(1, 1, n1, x1, y1);
  FINDCOLCAPA(1, 3, n3, x3, y3);
  EXPECT_NEAR(x3[1] - x1[1], 0.09375, 1e-4);
  FINDCOLCAPA(2, 1, n1, x1, y1);
  FINDCOLCAPA(2, 3, n3, x3, y3);
  EXPECT_NEAR(x3[1] - x1[1], 0.125, 1e-4);
  struct Case {
    int32_t node;
    size_t plan_lines, plan_arcs, solid_faces, solid_arcs;
  } cases[] = {
      {4, 4, 0, 6, 0},    // one piece
      {5, 4, 0, 6, 0},    // just under 0.1: one outline, one piece
      {6, 12, 0, 12, 0},  // just over: two outlines joined at the corners, two pieces
      {7, 0, 2, 0, 3},    // round: two circles; two pieces and the top face
  };
  for (const Case& c : cases) {
    CCMPNTDRAWPARA.state = kDrawStatePlan;
    const auto plan = Calls(DRW_COLCAP, c.node);
    EXPECT_EQ(Count(plan, "LINE").size(), c.plan_lines) << "node " << c.node;
    EXPECT_EQ(Count(plan, "ARC").size(), c.plan_arcs) << "node " << c.node;
    EXPECT_EQ(plan.front(), "PEN 31 1 1 6 " + std::to_string(c.node - 4)) << "tagged by its place in the store";
    EXPECT_EQ(plan.back(), "ENDTAG");
    CCMPNTDRAWPARA.state = kDrawState3D;
    const auto solid = Calls(DRW_COLCAP, c.node);
    EXPECT_EQ(Count(solid, "CAPSOLIDA").size(), c.solid_faces) << "node " << c.node;
    EXPECT_EQ(Count(solid, "ELLIPARC").size(), c.solid_arcs) << "node " << c.node;
  }
  // The round cap's pieces: 1500 across from 0 to 400, narrowing to 600 at 900, its top face there.
  EXPECT_EQ(Calls(DRW_COLCAP, 7, "ELLIPARC"),
            (std::vector<std::string>{"ELLIPARC 60000,0 z0 r750 0..360 h400 r750 2",
                                      "ELLIPARC 60000,0 z400 r750 0..360 h500 r300 2",
                                      "ELLIPARC 60000,0 z900 r300 0..360 h0 r0 2"}));
  CCMPNTDRAWPARA.state = kDrawStatePlan;
  EXPECT_EQ(Calls(DRW_COLCAP, 7, "ARC"), (std::vector<std::string>{"ARC 60000,0 750 0..360", "ARC 60000,0 300 0..360"}));
  // A node whose column has no cap, and a node without a column: nothing at all.
  EXPECT_TRUE(Calls(DRW_COLCAP, 9).empty());
  EXPECT_TRUE(Calls(DRW_COLCAP, 10).empty());
  // Erasing one in colour 0; every cap at once untagged by end tags.
  EXPECT_EQ(Calls(ERASE_COLCAP, 4).front(), "PEN 31 1 1 0 0");
  const auto all = Calls(DRW_COLCAP, 0);
  EXPECT_EQ(Count(all, "PEN").size(), 4u);
  EXPECT_TRUE(Count(all, "ENDTAG").empty());
  EXPECT_EQ(Calls(ERASE_COLCAP, 0), (std::vector<std::string>{"REDRAW"}));
}

}  // namespace
}  // namespace qm
