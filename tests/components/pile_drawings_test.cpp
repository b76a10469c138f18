// Piles drawn for the host on the fixtures' raft with piles: their outlines, labels and crosses on the
// plan, their solids in 3-D from the top that the beam or raft region above them gives. Expected
// values worked by hand from the fixture (beams 400 wide at -1.5 m on lines 2 and 3, the raft region
// over the 18 m square at -2.0 m).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/pile_drawings.h"
#include "model/component_interface.h"
#include "platform/host/host_blocks.h"
#include "tests/components/drawing_host.h"

namespace qm {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The arc grid line R runs about (9000, 3000) with radius 3000 sqrt 2, from node 2 (6000, 0) at 225
// degrees through node 18 at 270 degrees; a beam on its first segment.
qmtest::ModelBuilder piles_with_an_arc_beam_and_two_regions() {
  qmtest::ModelBuilder b = qmtest::pile_raft_model();
  b.fbeam(2, 18, 1, 0);
  // A second region over the middle bay, lower: a pile inside both takes the first region's level.
  const int z = b.raft_zone(400, -2.6f);
  b.raft_region(z, {b.segment(6, 7), b.segment(7, 11), b.segment(10, 11), b.segment(6, 10)}, 0.0f, -1);
  return b;
}

class PileDrawings : public qmtest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Load(piles_with_an_arc_beam_and_two_regions());
    CCMPNTDRAWPARA.label_scale = 100.0f;
    CCMPNTDRAWPARA.label_size1 = 3.0f;
    CCMPNTDRAWPARA.label_size2 = 2.0f;
  }
  void Pile(int32_t p, int32_t type, float x, float y, float length = 10.0f) {
    qmp::CPILE.piles[p - 1] = {type, x, y, 0.0f};
    qmp::CPILE.values[p - 1] = length;
    qmp::CPILE.count = std::max(qmp::CPILE.count, p);
  }
  std::vector<std::string> Calls(void (*draw)(const int32_t&), int32_t n) {
    host.calls.clear();
    draw(n);
    return host.calls;
  }
};

TEST_F(PileDrawings, OutlinesOfTheTypes) {
  float x[kPileOutlineRoom], y[kPileOutlineRoom], b[kPileOutlineRoom];
  int32_t n = -1;
  GETPILEPOLYARC(100, 200, 0.0f, 1, n, x, y, b, 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(x[0], 100);
  EXPECT_EQ(y[0], 200);
  EXPECT_EQ(x[1], 600) << "the diameter";
  // The rectangle 400 by 500 turned a quarter: its first corner (-200, -250) goes to (250, -200).
  GETPILEPOLYARC(0, 0, static_cast<float>(kPi / 2), 2, n, x, y, b, 0);
  ASSERT_EQ(n, 5);
  EXPECT_NEAR(x[0], 250, 1e-3);
  EXPECT_NEAR(y[0], -200, 1e-3);
  EXPECT_EQ(x[4], x[0]);
  EXPECT_EQ(y[4], y[0]);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(b[k], 0.0f);
  // A shaped section is the host's; a type outside the table gives no outline.
  qmp::CTYPEPILE.types[1].shape_or_code = 7;
  GETPILEPOLYARC(0, 0, 0.0f, 2, n, x, y, b, 72);
  EXPECT_EQ(n, 5);
  for (int32_t t : {0, 3, -1}) {
    GETPILEPOLYARC(0, 0, 0.0f, t, n, x, y, b, 0);
    EXPECT_EQ(n, 0) << t;
  }
}

TEST_F(PileDrawings, BeamOutlinesStraightAndOnAnArc) {
  float x[kBeamOutlineRoom], y[kBeamOutlineRoom];
  int32_t n = 0;
  // Beam 1 runs up line 2 from (6000, 0) to (6000, 6000); given an offset of 100 its band lies 300 to
  // its left (west) and 100 to its right, lengthened by 200 at both ends.
  qmtest::ModelBuilder b = piles_with_an_arc_beam_and_two_regions();
  b.m.fbeams[0].eccentricity = 100;
  Load(b);
  FBEAMPOLY(1, n, x, y, 200.0f);
  ASSERT_EQ(n, 4);
  const float want[4][2] = {{5700, -200}, {6100, -200}, {6100, 6200}, {5700, 6200}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(x[k], want[k][0], 1e-2) << k;
    EXPECT_NEAR(y[k], want[k][1], 1e-2) << k;
  }
  // The arc beam (7): out along its outer edge and back along its inner, 200 either side of the
  // radius 4242.64 at its ends' directions moved out by 200 / R; M = nint(x 12 / pi + 0.499) + 1
  // points a side, with x the angle swept.
  const int32_t arc = GetHzComponentTypeCount(kTypeFoundationBeam);
  FBEAMPOLY(arc, n, x, y, 200.0f);
  const double r = 3000 * std::sqrt(2.0), a1 = 225 * kPi / 180 - 200 / r, a2 = 270 * kPi / 180 + 200 / r;
  const int m = static_cast<int>(std::lround((a2 - a1) * 12 / kPi + 0.499)) + 1;
  ASSERT_EQ(n, 2 * m);
  EXPECT_NEAR(x[0], 9000 + (r + 200) * std::cos(a1), 0.05);
  EXPECT_NEAR(y[0], 3000 + (r + 200) * std::sin(a1), 0.05);
  EXPECT_NEAR(x[m], 9000 + (r - 200) * std::cos(a2), 0.05);
  EXPECT_NEAR(y[m - 1], 3000 + (r + 200) * std::sin(a2), 0.05);
  FBEAMPOLY(99, n, x, y, 200.0f);
  EXPECT_EQ(n, 0);
}

TEST_F(PileDrawings, APilesTopIsTheFirstBeamOrElseTheFirstRegionAboveIt) {
  const double r = 3000 * std::sqrt(2.0), mid = 247.5 * kPi / 180;
  struct Case {
    const char* what;
    float x, y, top;
  } cases[] = {
      {"in a beam and the region: the beam", 6000, 3000, -1500},
      {"on a beam's lengthened end", 6000, -150, -1500},
      {"in the region only", 3000, 9000, -2000},
      {"in both regions: the first", 9000, 9000, -2000},
      {"under neither", 21000, 9000, 0},
      {"under the arc beam, outside the region", static_cast<float>(9000 + r * std::cos(mid)),
       static_cast<float>(3000 + r * std::sin(mid)), -1500},
  };
  int32_t p = 0;
  for (const auto& c : cases) {
    Pile(++p, 1, c.x, c.y);
    EXPECT_EQ(GETPILETOPQ(p), c.top) << c.what;
  }
  EXPECT_EQ(GETPILETOPQ(0), 0.0f);
  EXPECT_EQ(GETPILETOPQ(9999), 0.0f);
}

// The tops of many piles from one look at the outlines, their boxes tried first, are those of the
// plain scan: piles every 750 mm over the raft, its beams and the arc beam and round them.
TEST_F(PileDrawings, TheBoxFirstScanFindsThePlainScansTops) {
  int32_t p = 0;
  for (float x = -3000; x <= 21000; x += 750)
    for (float y = -6000; y <= 21000; y += 750) Pile(++p, 1, x, y);
  const PileTops tops;
  int32_t beams = 0, regions = 0;
  for (int32_t i = 1; i <= p; ++i) {
    const float plain = GETPILETOPQ(i);
    ASSERT_EQ(tops.TopAt(qmp::CPILE.piles[i - 1].x, qmp::CPILE.piles[i - 1].y), plain) << i;
    beams += plain == -1500;
    regions += plain == -2000;
  }
  EXPECT_GT(beams, 20);
  EXPECT_GT(regions, 500);
}

TEST_F(PileDrawings, OnThePlanSectionsAndLengthsAndInThreeDSolidsWithoutLabels) {
  CCMPNTDRAWPARA.state = kDrawStatePlan;
  // Without the pile-length switch a single pile gets no end tag.
  EXPECT_EQ(Calls(DRW_PILE, 1), (std::vector<std::string>{"PEN 141 1 1 13 1", "PILEGEOM 1 : 6000,3000 d600"}));
  CCMPNTDRAWPARA.pile_lengths = 1;
  EXPECT_EQ(Calls(DRW_PILE, -1), (std::vector<std::string>{"PEN 141 1 1 0 1", "PILEGEOM 1 : 6000,3000 d600",
                                                           "PEN 141 1 1 0 1", "TEXT \" 12.0\" 6000,3000 600x400 3,1 0",
                                                           "ENDTAG"}));
  // The pile of no type is not drawn; the rectangular one from its five corners.
  EXPECT_TRUE(Calls(DRW_PILE, 4).empty());
  Calls(DRW_PILE, 0);
  EXPECT_EQ(host.only("PILEGEOM").size(), 3u);
  EXPECT_EQ(host.only("PILEGEOM")[1].substr(0, 10), "PILEGEOM 5");
  EXPECT_EQ(host.only("TEXT").size(), 3u);

  // In 3-D (and in any state but the plan's) the solids, from the top down the length, no label.
  for (int32_t state : {kDrawState3D, 0}) {
    CCMPNTDRAWPARA.state = state;
    host.faces_with_points = true;
    EXPECT_EQ(Calls(DRW_PILE, 1), (std::vector<std::string>{
                                      "PEN 141 1 1 13 1", "ELLIPARC 6000,3000 z-1500 r300 0..360 h-12000 r300 2",
                                      "ELLIPARC 6000,3000 z-13500 r300 0..360 h0 r0 2", "ENDTAG"}))
        << state;
    const auto calls = Calls(DRW_PILE, 2);
    ASSERT_EQ(calls.size(), 3u);
    // The rectangle's closed outline with the centre in front and its first corner once more.
    EXPECT_EQ(calls[1].substr(0, 9), "FACE3D 7 ");
    EXPECT_NE(calls[1].find(" : 3000,9000 "), std::string::npos) << calls[1];
    EXPECT_NE(calls[1].find(" 3000,9000,-2000..3000,9000,-12000 32"), std::string::npos) << calls[1];
    Calls(DRW_PILE, 0);
    EXPECT_TRUE(host.only("TEXT").empty());
  }
}

TEST_F(PileDrawings, OnThePileLayerEveryPileCrossed) {
  qmp::LTR_WQHVSGT_PARA.words[2] = 1;
  host.lines_with_points = true;
  Calls(DRAW_PILE, 0);
  // One pen for all: the host's pile layer ("桩": not in the host's settings, so layer 0, colour 7),
  // read back and set again with solid lines.
  EXPECT_EQ(host.only("PEN"), (std::vector<std::string>{"PEN 0 1 1 7 0", "PEN 0 1 1 7 0"}));
  EXPECT_EQ(host.only("LINE").size(), 8u) << "the pile of no type is crossed too";
  EXPECT_EQ(host.only("LINE")[6], "LINE 23850,9000 24150,9000");
  EXPECT_EQ(host.only("PILEGEOM").back(), "PILEGEOM 0 :");
  EXPECT_TRUE(host.only("ENDTAG").empty());
  qmp::LTR_WQHVSGT_PARA.words[2] = 0;
  Calls(DRAW_PILE, 2);
  EXPECT_EQ(host.only("PEN").back(), "PEN 0 3 1 7 0") << "dashed";
  EXPECT_EQ(host.only("LINE").size(), 2u);
  EXPECT_EQ(host.only("ENDTAG").size(), 1u);
  EXPECT_TRUE(Calls(DRAW_PILE, 5).empty());
  EXPECT_EQ(Calls(ERASE_PILE, 0), std::vector<std::string>{"REDRAW"});
}

}  // namespace
}  // namespace qm
