// Bar-group creation: the slot of a new group, the copied lists, the representative piece, the row
// marks and a group's representative segment. Expected values worked by hand from the fixtures'
// coordinates.
#include "bars/bar_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"

namespace {

using namespace qm;
constexpr int16_t N = kNoSlabLevel;

class BarGroups : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    CREINPARA.cover = 40;
    CLAYREIN.direction_sign = 1;
  }
  qmtest::StepNet net_;
};

TEST_F(BarGroups, RowsTakeTheGroupsMarkWithTenthsOrHundredths) {
  struct Case {
    int32_t rows;
    double step;
  } cases[] = {{15, 0.01}, {9, 0.1}, {120, 0.01}};
  for (const auto& c : cases) {
    qmtest::reset_module_and_host();
    CREINSITE.count = c.rows + 2;
    for (int32_t i = 1; i <= c.rows + 2; ++i) {
      CREINSITE.bar(i).in_use = 1;
      CREINSITE.bar(i).group = static_cast<int16_t>(i == 2 || i == c.rows + 2 ? 9 : 3);
    }
    CLAYREIN.current_group = 3;
    CLAYREIN.group_mark = 4.7f;  // the whole part is the mark
    SOLVE_SONREINCODE();
    int32_t k = 0;
    for (int32_t i = 1; i <= c.rows + 2; ++i) {
      if (CREINSITE.bar(i).group != 3) {
        EXPECT_EQ(CREINSITE.bar(i).mark, 0.0f) << "another group's row";
        continue;
      }
      EXPECT_NEAR(CREINSITE.bar(i).mark, 4.0 + c.step * k, 1e-4) << c.rows << " rows, row " << k;
      ++k;
    }
    EXPECT_EQ(k, c.rows);
  }
}

TEST_F(BarGroups, ANewGroupTakesTheLowestFreedNumberAndAFullStoreChangesNothing) {
  CMOTHERREIN.count = 5;
  for (int32_t g = 1; g <= 5; ++g) CMOTHERREIN.group(g).in_use = 1;
  CMOTHERREIN.group(2).in_use = 0;
  CLAYREIN.current_code = 1;
  const int32_t expanded = 1, userend = 1;
  SAVE_MOTHERDATA(expanded, userend);
  EXPECT_EQ(CLAYREIN.current_group, 2);
  EXPECT_EQ(CMOTHERREIN.group(2).in_use, 1);
  EXPECT_EQ(CMOTHERREIN.count, 5);
  SAVE_MOTHERDATA(expanded, userend);
  EXPECT_EQ(CLAYREIN.current_group, 6) << "then the next number above the count";

  CMOTHERREIN.count = kMaxBarGroups;
  for (int32_t g = 1; g <= kMaxBarGroups; ++g) {
    CMOTHERREIN.group(g).in_use = 1;
    CMOTHERREIN.group(g).diameter = static_cast<int16_t>(g);
  }
  auto before = std::make_unique<MotherReinBlock>(CMOTHERREIN);
  SAVE_MOTHERDATA(expanded, userend);
  EXPECT_EQ(CLAYREIN.current_group, 0);
  EXPECT_EQ(std::memcmp(before.get(), &CMOTHERREIN, sizeof CMOTHERREIN), 0) << "no record changed";
  EXPECT_EQ(qmp::headless_graphics().prompt_line(), GBK("警告：存放布置钢筋信息的空间已满 1000 !"));
}

TEST_F(BarGroups, AListOfMoreThanFiftyLinesKeepsFiftyAndSaysSoOnce) {
  qmp::TranscriptCapture transcript;
  CLAYREIN.current_code = 1;
  CLAYREIN.start_count = 60;
  for (int k = 0; k < 60; ++k) CLAYREIN.start_lines[k] = static_cast<int16_t>(k + 1);
  CLAYREIN.end_count = 3;
  const int32_t expanded = 0, userend = 1;
  SAVE_MOTHERDATA(expanded, userend);
  const MOTHER_RECORD& m = CMOTHERREIN.group(CLAYREIN.current_group);
  EXPECT_EQ(m.start_count, 50);
  EXPECT_EQ(m.start_lines[49], 50);
  EXPECT_EQ(m.end_count, 3);
  std::size_t shown = 0;
  for (const std::string& l : transcript.lines()) shown += l.find("选取的网线数 > 50, 程序只保留50个网线") != std::string::npos;
  EXPECT_EQ(shown, 1u);
}

// Start side: an arc from (0, 0) to (0, 1510) bulging west about (-1000, 755), so that it reaches
// higher than its end nodes; end side: the straight line x = 6000. Bars run east from the reference
// node (0, 0) at spacing 200.
class FillingGroup : public BarGroups {
 protected:
  void SetUp() override {
    BarGroups::SetUp();
    net_.node(1, 0, 0).node(2, 0, 1510).node(3, -1000, 755).node(4, 6000, 0).node(5, 6000, 3000);
    const float r = std::hypot(1000.0f, 755.0f), a = std::atan2(755.0f, 1000.0f) * 57.29578f;
    net_.arc(1, 1, 2, 3, r, a, 360.0f - a, {400, 0, 400, 0});
    net_.line(2, 4, 5, {400, 0, 400, 0});
    CLAYREIN.current_code = 1;
    CLAYREIN.ref_node = 1;
    CLAYREIN.offset = 0;
    CLAYREIN.spacing = 200;
    CLAYREIN.angle = 0.0f;
    CLAYREIN.start_count = 1;
    CLAYREIN.start_lines[0] = 1;
    CLAYREIN.end_count = 1;
    CLAYREIN.end_lines[0] = 2;
  }
};

TEST_F(FillingGroup, CountZeroFillsTheStartSide) {
  // The end nodes reach 1510 across: 1510 / 200 = 7.55, rounded 8, plus 1: nine bars, the last at
  // y = 1600 (which the arc still meets above its end node).
  CLAYREIN.bar_count = 0;
  const int32_t expanded = 1, userend = 1;
  SAVE_MOTHERDATA(expanded, userend);
  const MOTHER_RECORD& m = CMOTHERREIN.group(CLAYREIN.current_group);
  EXPECT_EQ(CLAYREIN.bar_count, 0) << "the layout count is left as it was";
  EXPECT_EQ(m.bar_count, 0);
  EXPECT_EQ(m.start_line, 1);
  EXPECT_EQ(m.end_line, 2);
  float* sp = CMOTHERREIN.group(CLAYREIN.current_group).site_points;
  EXPECT_NEAR(site_start_y(sp, kSiteFirst), 0.0f, 0.01);
  EXPECT_NEAR(site_start_x(sp, kSiteFirst), 0.0f, 0.5);
  EXPECT_NEAR(site_end_x(sp, kSiteFirst), 6000.0f, 0.01);
  EXPECT_NEAR(site_start_y(sp, kSiteLast), 1600.0f, 0.01);
  EXPECT_NEAR(site_end_y(sp, kSiteLast), 1600.0f, 0.01);
  EXPECT_EQ(m.angle, 0);
  EXPECT_EQ(m.drawn, 1);
  EXPECT_FLOAT_EQ(m.label_position, 0.5f);
}

TEST_F(FillingGroup, NoBarMeetingBothSidesLeavesZeroSitesMovedByTheEnds) {
  CLAYREIN.end_count = 0;
  CLAYREIN.bar_count = 3;
  const int32_t sizes[12] = {100, 0, 0, 0, 0, 0, 250, 0, 0, 0, 0, 0};
  std::copy_n(sizes, 12, CLAYREIN.end_sizes);
  const int32_t expanded = 1, userend = 0;
  SAVE_MOTHERDATA(expanded, userend);
  const MOTHER_RECORD& m = CMOTHERREIN.group(CLAYREIN.current_group);
  EXPECT_EQ(m.in_use, 1);
  EXPECT_EQ(m.start_line, 0);
  EXPECT_EQ(m.start_end[1], 100) << "the layout state's sizes, not automatic ones";
  EXPECT_EQ(m.far_end[1], 250);
  const float* sp = m.site_points;
  EXPECT_EQ(sp[0], -100.0f);
  EXPECT_EQ(sp[2], -100.0f);
  EXPECT_EQ(sp[6], 250.0f);
  EXPECT_EQ(sp[3], 0.0f);
}

// A raft from x = 0 to 6000 (outline lines 1 and 4, slab on their inner side only) with inner lines 2
// at x = 500 and 3 at x = 5500 where the slab goes on. A group runs east between lines 2 and 3 from
// node 1 at (0, 0), offset 3000: its automatic ends are straight anchorages of la = 35 d, which
// reach past the outline when la is above 500.
class OutlineCutGroup : public BarGroups {
 protected:
  void SetUp() override {
    BarGroups::SetUp();
    std::fill(std::begin(CREINPARA.anchorage), std::end(CREINPARA.anchorage), 35);
    CLAYREIN.grade = 2;
    CLAYREIN.concrete_grade = 30;
    const int16_t t = 400;
    net_.node(1, 0, 0).node(2, 0, 6000).node(3, 500, 0).node(4, 500, 6000).node(5, 3000, 0);
    net_.node(6, 5500, 0).node(7, 5500, 6000).node(8, 6000, 0).node(9, 6000, 6000);
    net_.line(1, 1, 2, {N, N, t, 0}, 0, 500).origin = kOriginOutline;
    net_.line(2, 3, 4, {t, 0, t, 0}, 500, 5000, 1, 3);
    net_.line(3, 6, 7, {t, 0, t, 0}, 5000, 500, 2, 4);
    net_.line(4, 8, 9, {t, 0, N, N}, 500, 0).origin = kOriginOutline;
    net_.block(1, 1, 400.0f, 0.0f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
    CLAYREIN.ref_node = 1;
    CLAYREIN.offset = 3000;
    CLAYREIN.spacing = 200;
    CLAYREIN.bar_count = 3;
    CLAYREIN.angle = 0.0f;
    CLAYREIN.start_count = 1;
    CLAYREIN.start_lines[0] = 2;
    CLAYREIN.end_count = 1;
    CLAYREIN.end_lines[0] = 3;
  }
};

TEST_F(OutlineCutGroup, AStraightEndPastTheOutlineIsCutBackAndBent) {
  // la reaches la - 500 past the outline: D = la - 500, B = D + 40 up to a multiple of 10, the first
  // length la - B and a bend of B. Code 1 turns its start end up (+90) and its far end down; other
  // codes the other way round. USEREND 1 keeps the entered sizes whatever they reach.
  struct Case {
    const char* what;
    int32_t code, diameter, userend;
    int16_t count, first, second;
    int32_t start_bend;
  } cases[] = {
      {"d 20: la 700, D 200, B 240", 1, 20, 0, 2, 460, 240, 9000},
      {"d 17: la 595, D 95, 135 up to 140", 1, 17, 0, 2, 455, 140, 9000},
      {"bottom bars bend the other way", 2, 20, 0, 2, 460, 240, -9000},
      {"d 12: la 420 stays inside", 1, 12, 0, 1, 420, 0, 0},
      {"sizes entered by the user are not cut", 1, 20, 1, 1, 700, 0, 0},
  };
  for (const auto& c : cases) {
    CLAYREIN.current_code = c.code;
    CLAYREIN.diameter = c.diameter;
    const int32_t sizes[12] = {700, 0, 0, 0, 0, 0, 700, 0, 0, 0, 0, 0};
    std::copy_n(sizes, 12, CLAYREIN.end_sizes);
    CLAYREIN.angle = 0.0f;
    CLAYREIN.offset = 3000;
    const int32_t expanded = 1;
    SAVE_MOTHERDATA(expanded, c.userend);
    MOTHER_RECORD& m = CMOTHERREIN.group(CLAYREIN.current_group);
    EXPECT_EQ(m.start_line, 2) << c.what;
    EXPECT_EQ(m.end_line, 3) << c.what;
    for (int end = 0; end < 2; ++end) {
      const int16_t* shape = end == 0 ? m.start_end : m.far_end;
      const int32_t* angles = end == 0 ? m.start_angles : m.far_angles;
      const char* which = end == 0 ? "start end" : "far end";
      EXPECT_EQ(shape[0], c.count) << c.what << ", " << which;
      EXPECT_EQ(shape[1], c.first) << c.what << ", " << which;
      EXPECT_EQ(shape[2], c.second) << c.what << ", " << which;
      if (c.second != 0) {
        EXPECT_EQ(angles[1], end == 0 ? c.start_bend : -c.start_bend) << c.what << ", " << which;
      }
    }
    // The site points are the crossings moved out by the first lengths.
    float* sp = m.site_points;
    for (int which : {kSiteFirst, kSiteLast}) {
      EXPECT_NEAR(site_start_x(sp, which), 500.0f - c.first, 0.05) << c.what;
      EXPECT_NEAR(site_end_x(sp, which), 5500.0f + c.first, 0.05) << c.what;
    }
    EXPECT_NEAR(site_start_y(sp, kSiteLast), 3400.0f, 0.05) << c.what;
  }
}

TEST_F(BarGroups, AGroupLongerThanTheFarPointStillFindsItsPiece) {
  // Bars east from (0, 0) between x = 0 and x = 20000, 5000 mm past the far point of 15000.
  net_.node(1, 0, 0).node(2, 0, 3000).node(3, 20000, 0).node(4, 20000, 3000);
  net_.line(1, 1, 2, {400, 0, 400, 0});
  net_.line(2, 3, 4, {400, 0, 400, 0});
  CLAYREIN.current_code = 1;
  CLAYREIN.ref_node = 1;
  CLAYREIN.offset = 200;
  CLAYREIN.spacing = 200;
  CLAYREIN.bar_count = 5;
  CLAYREIN.start_count = CLAYREIN.end_count = 1;
  CLAYREIN.start_lines[0] = 1;
  CLAYREIN.end_lines[0] = 2;
  const int32_t expanded = 1, userend = 1;
  SAVE_MOTHERDATA(expanded, userend);
  const MOTHER_RECORD& m = CMOTHERREIN.group(CLAYREIN.current_group);
  EXPECT_EQ(m.start_line, 1);
  EXPECT_EQ(m.end_line, 2);
  EXPECT_NEAR(CMOTHERREIN.group(CLAYREIN.current_group).site_points[6], 20000.0f, 0.05);
  EXPECT_NEAR(CLAYREIN.ref_points[4], 15000.0f, 0.05) << "the far point stays where it is";
}

TEST_F(BarGroups, TheRepresentativeSegmentOfAGroup) {
  // First bar (0, 0)-(0, 6000), last bar (900, 0)-(900, 6000): the representative index k of n bars
  // gives x = 900 k / (n - 1).
  struct Case {
    int8_t code;
    int16_t n;
    int32_t angle;
    float x;
  } cases[] = {
      {1, 10, 0, 600.0f},   {2, 10, 0, 400.0f},    {1, 10, 27000, 400.0f}, {2, 10, 27000, 600.0f},
      {11, 10, 0, 500.0f},  {1, 1, 0, 0.0f},       {2, 1, 0, 0.0f},        {11, 1, 0, 0.0f},
      {1, 2, 0, 900.0f},    {2, 2, 0, 0.0f},       {11, 2, 0, 900.0f},     {1, 0, 0, 540.0f},
      {1, 0, 27000, 495.0f}, {2, 0, 0, 495.0f},    {2, 0, 27000, 540.0f},  {11, 0, 0, 405.0f},
  };
  for (const auto& c : cases) {
    MOTHER_RECORD& g = CMOTHERREIN.group(4);
    g = MOTHER_RECORD{};
    g.code = c.code;
    g.bar_count = c.n;
    g.angle = c.angle;
    const float sp[12] = {0, 0, 900, 0, 0, 0, 0, 0, 900, 6000, 0, 6000};
    std::copy_n(sp, 12, g.site_points);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int32_t code = c.code, source = 1, set = 1, group = 4;
    GET_MOTHERREINSITE(code, source, set, group, x1, y1, x2, y2);
    EXPECT_NEAR(x1, c.x, 0.01) << "code " << int(c.code) << " n " << c.n << " angle " << c.angle;
    EXPECT_NEAR(x2, c.x, 0.01) << "code " << int(c.code) << " n " << c.n << " angle " << c.angle;
    EXPECT_NEAR(y2, 6000.0f, 0.01);
  }
  CLAYREIN.representative_choice = 1;
  float x1 = 5, y1 = 5, x2 = 5, y2 = 5;
  const int32_t code = 1, source = 1, set = 1, group = 4;
  GET_MOTHERREINSITE(code, source, set, group, x1, y1, x2, y2);
  EXPECT_EQ(x1, 0.0f) << "the first bar as stored";
  const int32_t last = 3;
  GET_MOTHERREINSITE(code, source, last, group, x1, y1, x2, y2);
  EXPECT_EQ(x1, 900.0f);
}

TEST_F(BarGroups, ASupportGroupOnAnArcTurnsAboutItsCentre) {
  // Support line: an arc of radius 5000 about (0, 0) from 0 to 90 degrees. Three radial bars from
  // angle 0 to angle 90: the middle one (k = 1, t = 0.5) runs at 45 degrees from r 4000 to r 6000.
  net_.node(1, 5000, 0).node(2, 0, 5000).node(3, 0, 0);
  net_.arc(1, 1, 2, 3, 5000.0f, 0.0f, 90.0f, {400, 0, 400, 0});
  MOTHER_RECORD& w = CMOTHERREIN.working;
  w.code = 11;
  w.bar_count = 3;
  w.start_line = 1;
  w.end_line = 1;
  const float sp[12] = {4000, 0, 0, 0, 0, 4000, 6000, 0, 0, 0, 0, 6000};
  std::copy_n(sp, 12, w.site_points);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const int32_t code = 11, source = 0, set = 1, group = 0;
  GET_MOTHERREINSITE(code, source, set, group, x1, y1, x2, y2);
  EXPECT_NEAR(x1, 2828.43f, 0.05);
  EXPECT_NEAR(y1, 2828.43f, 0.05);
  EXPECT_NEAR(x2, 4242.64f, 0.05);
  EXPECT_NEAR(y2, 4242.64f, 0.05);
  EXPECT_EQ(w.angle, 4500) << "the working group takes the segment's direction";
}

}  // namespace
