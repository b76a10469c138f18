// The site labels of bar layouts, drawn as the working drawing draws a bar whose site-label switch is
// on, checked on the dimension entities the stand-in host records. Worked by hand on the net of
// working_net.h.
#include "drawings/site_labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "drawings/working_bar.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

class SiteLabels : public qmtest::WorkingNet {
 protected:
  // Draws the working record from slot 1 with its site label on and no content label.
  static std::vector<Entity> chain() {
    CREINSITE.working.site_label_flag = 1;
    CREINSITE.working.second_site_flag = 1;
    CREINSITE.working.content_label_style = 0;
    form(1);
    DRAW_WORKING_SINGLEREINSITE(1, 1, 2);
    return of(EntityKind::Dimension);
  }

  struct Dim {
    double x1, y1, x2, y2;
    const char* text;
  };
  static void expect_chain(const std::vector<Entity>& dims, std::initializer_list<Dim> want) {
    ASSERT_EQ(dims.size(), want.size());
    size_t k = 0;
    for (const Dim& d : want) {
      const Entity& e = dims[k++];
      EXPECT_NEAR(e.x[0], d.x1, 0.5) << "dimension " << k;
      EXPECT_NEAR(e.y[0], d.y1, 0.5) << "dimension " << k;
      EXPECT_NEAR(e.x[1], d.x2, 0.5) << "dimension " << k;
      EXPECT_NEAR(e.y[1], d.y2, 0.5) << "dimension " << k;
      EXPECT_EQ(e.text, d.text) << "dimension " << k;
      EXPECT_NEAR(e.size[0], 300.0, 0.01) << "the dimension text's height times the scale";
      EXPECT_EQ(e.pen.tag, 100010) << "part of the bar's drawing";
    }
  }
};

TEST_F(SiteLabels, AStraightLayoutIsFixedFromTheNodeOverTheLayoutToTheFarEnd) {
  // 29 top bars at 200 from 200 north of node 1 fill line 1 up to 5800: the representative at
  // 200 + 28 x 200 x 0.7 + 100 = 4220, its anchor at x = 4200. The chain runs north from D0 (4200, 0):
  // e1 = 4220 to the representative (labelled with the distance used, 200), e2 = 1580 to the last bar,
  // R = 200 to node 2.
  between(1, 29, 200);
  expect_chain(chain(), {{4200, 0, 4200, 4220, "200"}, {4200, 4220, 4200, 5800, "1580"}, {4200, 5800, 4200, 6000, "200"}});
}

TEST_F(SiteLabels, ARemainderBeyondASpacingPlusTheDistanceIsLeftOff) {
  // 5 bars from 1000 reach 1800: R = 4200 exceeds 200 + 1000, so the chain stops at the last bar.
  between(1, 5);
  expect_chain(chain(), {{4200, 0, 4200, 1660, "1000"}, {4200, 1660, 4200, 1800, "140"}});
}

TEST_F(SiteLabels, ASingleBarIsFixedByItsDistanceAlone) {
  between(1, 1, 2500);
  expect_chain(chain(), {{4200, 0, 4200, 2500, "2500"}});
}

TEST_F(SiteLabels, ALayoutRunningWestIsDimensionedFromItsFarEndAndReadsUpwards) {
  // Bars at 180 degrees from line 2 (x = 6000) to line 1, node 4 (6000, 6000), 1000 to 1800 south of
  // it: the representative at y = 4340, its anchor at x = 1800. tau = 270 reads backwards: the chain
  // starts at the far end (1800, 0) and runs north, R, e2, e1, its texts at 90 degrees.
  REIN_RECORD& w = between(1, 5);
  w.angle = 18000;
  w.first_line = 2;
  w.second_line = 1;
  w.ref_node = 4;
  const std::vector<Entity> dims = chain();
  expect_chain(dims, {{1800, 0, 1800, 4200, "4200"}, {1800, 4200, 1800, 4340, "140"}, {1800, 4340, 1800, 6000, "1000"}});
}

TEST_F(SiteLabels, ALayoutRunningNorthIsDimensionedAcrossTheBarsNotAwayFromThem) {
  // Bars at 90 degrees from line 3 (y = 0) to line 4, from node 3 (6000, 0), laid westwards 1000 to
  // 1800: the representative at x = 4340, its anchor at y = 4200. The chain's direction is 180; as
  // any chain that would read backwards it is drawn from its far end, (0, 4200), eastwards.
  REIN_RECORD& w = between(1, 5);
  w.angle = 9000;
  w.first_line = 3;
  w.second_line = 4;
  w.ref_node = 3;
  expect_chain(chain(), {{0, 4200, 4200, 4200, "4200"}, {4200, 4200, 4340, 4200, "140"}, {4340, 4200, 6000, 4200, "1000"}});
}

TEST_F(SiteLabels, AnArcChainCountsTheDistanceTheWidthAndTheRestOfTheArc) {
  // Three support bars at 300 from 500 along the quarter arc of radius 3000: 500, 600 and
  // INT(4712.39 + 0.1) - 1100 = 3612, which add up to the arc's length. The chain is drawn at the
  // anchor's radius, 2850, from the arc's start.
  on_arc(3);
  const std::vector<Entity> dims = chain();
  ASSERT_EQ(dims.size(), 3u);
  const std::vector<std::string> texts = {dims[0].text, dims[1].text, dims[2].text};
  EXPECT_EQ(texts, (std::vector<std::string>{"500", "600", "3612"}));
  int32_t sum = 0;
  for (const std::string& t : texts) sum += std::stoi(t);
  EXPECT_EQ(sum, 4712);
  for (const Entity& d : dims) {
    EXPECT_EQ(d.number, 1023) << "an arc dimension";
    EXPECT_NEAR(d.radius, 2850.0, 0.5) << "at the anchor's radius";
    EXPECT_NEAR(d.x[0], 0.0, 0.01);
    EXPECT_NEAR(d.y[0], 0.0, 0.01);
  }
  // From 0 degrees: to the anchor (theta + 0.06 rad, 13.0 degrees), to the last bar (20.99), to 90.
  EXPECT_NEAR(dims[0].size[2], 0.0, 0.01);
  EXPECT_NEAR(dims[0].size[3], (1.0 / 6 + 0.06) * 180 / 3.14159265358979, 0.05);
  EXPECT_NEAR(dims[1].size[3], (1.0 / 6 + 0.2) * 180 / 3.14159265358979, 0.05);
  EXPECT_NEAR(dims[2].size[3], 90.0, 0.05);
}

}  // namespace
