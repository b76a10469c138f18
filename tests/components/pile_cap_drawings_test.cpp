// Pile caps drawn for the host on the fixtures' raft with piles: the placements written into the
// host's block as the host writes them, the cap types of the model (1 round, two sloped steps; 2 four
// corners, two steps) and two more written here (3 a rectangle, shape 2; 4 a hexagon, shape -6).
// Corners and levels worked by hand from the records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/component_blocks.h"
#include "components/pile_cap_drawings.h"
#include "platform/host/host_blocks.h"
#include "tests/components/drawing_host.h"

namespace qm {
namespace {

void place(int32_t c, int32_t type, int32_t node, float dx = 0, float dy = 0, float rotation = 0, float length = 0) {
  const qmp::DAIS_PLACE_RECORD r{type, node, dx, dy, rotation};
  std::memcpy(qmp::CIDAIS.names[c - 1], &r, sizeof r);
  qmp::CIDAIS.values[c - 1] = length;
  qmp::CIDAIS.count = std::max(qmp::CIDAIS.count, c);
}

class PileCapDrawings : public qmtest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Load(qmtest::pile_raft_model());
    qmp::DAIS_RECORD& rect = qmp::CDAIS.caps[2];
    rect = qmp::DAIS_RECORD{};
    rect.outline_kind = 2;
    rect.step_count = 1;
    rect.step_integers[0] = 500;
    const float rx[] = {-500, 500, 500, -500}, ry[] = {-400, -400, 400, 400};
    std::copy(rx, rx + 4, rect.step_x[0]);
    std::copy(ry, ry + 4, rect.step_y[0]);
    qmp::DAIS_RECORD& hex = qmp::CDAIS.caps[3];
    hex = qmp::DAIS_RECORD{};
    hex.outline_kind = -6;
    hex.step_count = 2;
    for (int k = 0; k < 6; ++k) {
      hex.step_x[0][k] = static_cast<float>(1000 * std::cos(k * 3.14159265358979 / 3));
      hex.step_y[0][k] = static_cast<float>(1000 * std::sin(k * 3.14159265358979 / 3));
      hex.step_x[1][k] = hex.step_x[0][k] / 2;
      hex.step_y[1][k] = hex.step_y[0][k] / 2;
    }
    hex.step_shift_x = 100;
    qmp::CDAIS.count = 4;
    // Node 13 stands at (0, 18000), node 16 at (18000, 18000), node 1 at the origin.
    place(1, 1, 13, 0, 0, 0, 15);
    place(2, 2, 16, -1500, -1000, 0.3f, 18);
    place(3, -2, 1);   // repeats 2
    place(4, -5, 1);   // 4 and 5 repeat each other
    place(5, -4, 1);
    place(6, 3, 1);
    place(7, 4, 1);
    place(8, -99, 1);  // names a placement the table does not hold
    CCMPNTDRAWPARA.label_scale = 100.0f;
    CCMPNTDRAWPARA.label_size1 = 3.0f;
    CCMPNTDRAWPARA.label_size2 = 2.0f;
  }
  std::vector<std::string> Calls(int32_t n) {
    host.calls.clear();
    DRW_DAIS(n);
    return host.calls;
  }
};

TEST_F(PileCapDrawings, OutlinesOfTheSteps) {
  float x[kCapOutlineRoom], y[kCapOutlineRoom];
  int32_t n = -1;
  DAISPOLY(1, 2, n, x, y);
  ASSERT_EQ(n, 1) << "round";
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(y[0], 18000);
  EXPECT_EQ(x[1], 1600) << "the second step's diameter";
  // Placement 2: its reference point (16500, 17000), turned 0.3; vertex 1 of step 1 is (-1500, -1000).
  DAISPOLY(2, 1, n, x, y);
  ASSERT_EQ(n, 4);
  const double c = std::cos(0.3), s = std::sin(0.3);
  EXPECT_NEAR(x[0], 16500 - 1500 * c + 1000 * s, 0.01);
  EXPECT_NEAR(y[0], 17000 - 1500 * s - 1000 * c, 0.01);
  EXPECT_EQ(x[4], x[0]);
  EXPECT_EQ(y[4], y[0]);
  // A repeating placement has the outline of the one it names, where that one is.
  float x3[kCapOutlineRoom], y3[kCapOutlineRoom];
  DAISPOLY(3, 1, n, x3, y3);
  ASSERT_EQ(n, 4);
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(x3[k], x[k]);
  // Shapes 2 and -6: four and six vertices, each outline closed; the hexagon's second step moved by
  // the shift of 100 in x.
  DAISPOLY(6, 1, n, x, y);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(x[4], -500);
  DAISPOLY(7, 2, n, x, y);
  ASSERT_EQ(n, 6);
  EXPECT_NEAR(x[0], 600, 1e-3);
  EXPECT_NEAR(x[6], 600, 1e-3);
  // Nothing: a step beyond the count or below 1, a looping chain, a chain out of the table, no
  // placement.
  struct None {
    int32_t placement, step;
  } none[] = {{2, 3}, {2, 0}, {4, 1}, {5, 1}, {8, 1}, {0, 1}, {9, 1}};
  for (const auto& c2 : none) {
    DAISPOLY(c2.placement, c2.step, n, x, y);
    EXPECT_EQ(n, 0) << c2.placement << " step " << c2.step;
  }
  // More vertices than a step holds: no outline.
  qmp::CDAIS.caps[3].outline_kind = 17;
  DAISPOLY(7, 1, n, x, y);
  EXPECT_EQ(n, 0);
}

TEST_F(PileCapDrawings, RingsOfAStepAndTheStripBetweenThem) {
  float x[2 * kCapStepVertices], y[2 * kCapStepVertices];
  int32_t n = 0;
  // Sloped: the lower ring is the step below's outline; otherwise the step's own.
  DAISPOLYNUM(7, 2, 1, n, x, y);
  ASSERT_EQ(n, 6);
  EXPECT_NEAR(x[0], 1000, 1e-3);
  EXPECT_NEAR(x[6], 600, 1e-3);
  DAISPOLYNUM(7, 2, 2, n, x, y);
  EXPECT_NEAR(x[0], 600, 1e-3) << "any other digit counts as stepped";
  DAISPOLYNUM(3, 1, 0, n, x, y);
  EXPECT_EQ(n, 0) << "a repeating placement is not followed";
  DAISPOLYNUM(1, 1, 0, n, x, y);
  EXPECT_EQ(n, 0) << "a round cap has no rings";

  const float rx[] = {1, 2, 3, 4, 11, 12, 13, 14}, rz[8] = {};
  float ox[8], oy[8], oz[8];
  int32_t four = 4;
  TAIPTTOPLANLINKPT(four, rx, rx, rz, ox, oy, oz);
  EXPECT_EQ(std::vector<float>(ox, ox + 8), (std::vector<float>{1, 11, 12, 2, 3, 13, 14, 4}));
  int32_t three = 3;
  const float tx[] = {1, 2, 3, 11, 12, 13};
  TAIPTTOPLANLINKPT(three, tx, tx, rz, ox, oy, oz);
  EXPECT_EQ(std::vector<float>(ox, ox + 6), (std::vector<float>{1, 11, 12, 2, 3, 13}));
}

TEST_F(PileCapDrawings, PilesOfAPlacement) {
  int32_t type = -1;
  float x = 0, y = 0, a = 0;
  // Pile 1 of the block cap (-1000, -500) at placement 2.
  DAISPILECOORD(2, 1, type, x, y, a);
  EXPECT_EQ(type, 2);
  const double c = std::cos(0.3), s = std::sin(0.3);
  EXPECT_NEAR(x, 16500 - 1000 * c + 500 * s, 0.01);
  EXPECT_NEAR(y, 17000 - 1000 * s - 500 * c, 0.01);
  EXPECT_NEAR(a, 0.3f, 1e-6);
  DAISPILECOORD(0, 2, type, x, y, a);
  EXPECT_EQ(type, 2) << "placement 0: the free piles";
  EXPECT_EQ(x, 3000);
  EXPECT_EQ(a, 0.5f);
  for (auto [c2, k] : {std::pair{2, 5}, std::pair{3, 1}, std::pair{0, 9}, std::pair{9, 1}}) {
    DAISPILECOORD(c2, k, type, x, y, a);
    EXPECT_EQ(type, 0) << c2 << " " << k;
  }
}

TEST_F(PileCapDrawings, OnThePlan) {
  CCMPNTDRAWPARA.state = kDrawStatePlan;
  // The round cap: its circle, its three piles, its name at its centre; a single call's end tag.
  EXPECT_EQ(Calls(1), (std::vector<std::string>{"PEN 131 1 1 14 1", "CIRCLE 0,18000 1200", "PILEGEOM 1 : -600,17700 d600",
                                                "PILEGEOM 1 : 600,17700 d600", "PILEGEOM 1 : 0,18600 d600",
                                                "PEN 131 1 1 15 1", "TEXT \"CT-ROUND\" 0,18000 600x400 2,2 0", "ENDTAG"}));
  // The pile length instead of the name; the text at 0.7 of the largest and 0.3 of the smallest x.
  CCMPNTDRAWPARA.pile_lengths = 1;
  const auto calls = Calls(-2);
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[0], "PEN 131 1 1 0 2");
  EXPECT_EQ(calls[1].substr(0, 11), "POLYLINE 5 ");
  EXPECT_EQ(calls[6], "PEN 131 1 1 0 2");
  const double c = std::cos(0.3), s = std::sin(0.3);
  const double x_max = 16500 + 1500 * c + 1000 * s, x_min = 16500 - 1500 * c - 1000 * s;
  float xt = 0, yt = 0;
  ASSERT_EQ(std::sscanf(calls[7].c_str(), "TEXT \" 18.0\" %f,%f 600x400 2,2 0", &xt, &yt), 2) << calls[7];
  EXPECT_NEAR(xt, 0.7 * x_max + 0.3 * x_min, 0.05);
  EXPECT_EQ(calls[8], "ENDTAG");
  // A repeating placement is drawn only through the one it names: its own call sets the pen only.
  EXPECT_EQ(Calls(3), (std::vector<std::string>{"PEN 131 1 1 14 3", "ENDTAG"}));
  // Every placement: the round cap (7 calls), the block (8), the three repeating ones and the one out
  // of the table (a pen each), the rectangle and the hexagon without piles (4 each); no end tags.
  EXPECT_EQ(Calls(0).size(), 27u);
  EXPECT_TRUE(host.only("ENDTAG").empty());
}

// In 3-D a round cap whose code ends in 1 is sloped: its second step a cone piece from the first
// step's radius to its own; a polygon cap whose code ends in 2 is stepped: prisms.
TEST_F(PileCapDrawings, InThreeDStepsPiecesAndPiles) {
  CCMPNTDRAWPARA.state = kDrawState3D;
  auto calls = Calls(1);
  const std::vector<std::string> want = {
      "PEN 131 1 1 14 1",
      "ELLIPARC 0,18000 z-2500 r1200 0..360 h600 r1200 32",
      "ELLIPARC 0,18000 z-2500 r1200 0..360 h0 r0 32",
      "ELLIPARC 0,18000 z-1900 r1200 0..360 h400 r800 32",
      "ELLIPARC 0,18000 z-1900 r1200 0..360 h0 r0 32",
      "ELLIPARC -600,17700 z-2500 r300 0..360 h-15000 r300 2",
      "ELLIPARC -600,17700 z-17500 r300 0..360 h0 r0 2",
  };
  ASSERT_GE(calls.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(want.size())), want);
  EXPECT_TRUE(host.only("TEXT").empty());
  qmp::CDAIS.caps[0].word2 = 10;
  EXPECT_EQ(Calls(1)[3], "ELLIPARC 0,18000 z-1900 r800 0..360 h400 r800 32") << "stepped: a cylinder";

  // The block (code 10, stepped): the first step's strip from -2400 to -1900, the second's on its own
  // outline from -1900 to -1600; with code 12 the same, with 11 the second from the first's outline.
  for (int32_t code : {10, 12, 11}) {
    qmp::CDAIS.caps[1].word2 = code;
    Calls(2);
    const auto strips = host.only("CAPSOLIDB");
    ASSERT_EQ(strips.size(), 2u) << code;
    float x1, y1, z1, x2, y2, z2;
    ASSERT_EQ(std::sscanf(strips[1].c_str(), "CAPSOLIDB 8 : %f,%f,%f %f,%f,%f", &x1, &y1, &z1, &x2, &y2, &z2), 6);
    EXPECT_EQ(z1, -1900) << code;
    EXPECT_EQ(z2, -1600) << code;
    const double c = std::cos(0.3), s = std::sin(0.3);
    const double lower = code == 11 ? -1500 : -1000, lower_y = code == 11 ? -1000 : -600;
    EXPECT_NEAR(x1, 16500 + lower * c - lower_y * s, 0.05) << code;
    EXPECT_NEAR(x2, 16500 - 1000 * c + 600 * s, 0.05) << code;
  }
  // Its rectangular piles swept from the cap's level down their 18 m.
  const auto piles = host.only("FACE3D");
  EXPECT_EQ(piles.size(), 4u);
}

}  // namespace
}  // namespace qm
