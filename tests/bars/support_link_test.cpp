// Joining support bars and copying a master's end sizes on the example raft with bars: the four
// cases of the join with unequal first segments, either bar as the master, which angles count as
// parallel, the second bar freed off the undo list, the copy to every bar picked after the first,
// and the layout count left at 0 for the next free bar.
// The rows joined are support rows of the top layer (copies of the fixture's row 3, across the line
// x = 6000) put north of the raft, where nothing else lies, with their bar lines set by hand: the
// master A crosses its line at x = 6000 with first segments of 1000 back and 2000 on, so its bar
// line runs from x = 5000 to 8000 (a support bar's line holds both first segments).
#include "bars/support_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "bars/free_bars.h"
#include "fixtures/demo_raft_session.h"

namespace {

using namespace qm;

constexpr float kY = 30000.0f;
constexpr int32_t kA = 8, kB = 9;

class SupportLink : public qmtest::DemoRaftSession {
 protected:
  SupportLink() : DemoRaftSession(host_store_) {}

  // Row 3 copied into SLOT with its bar lines from X1 to X2 at y = 30000 and ANGLE.
  static REIN_RECORD& support_row(int32_t slot, float x1, float x2, int32_t angle = 0) {
    REIN_RECORD& r = CREINSITE.bar(slot);
    r = CREINSITE.bar(3);
    r.angle = angle;
    for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
      site_start_x(r.site_points, which) = x1;
      site_end_x(r.site_points, which) = x2;
      site_start_y(r.site_points, which) = site_end_y(r.site_points, which) = kY;
    }
    CREINSITE.count = std::max(CREINSITE.count, slot);
    return r;
  }

  static void set_end(int16_t* shape, int32_t* angles, std::vector<int32_t> s, std::vector<int32_t> a) {
    for (int k = 0; k < 4; ++k) shape[k] = static_cast<int16_t>(s[static_cast<size_t>(k)]);
    for (int k = 0; k < 3; ++k) angles[k] = a[static_cast<size_t>(k)];
  }

  static void expect_end(const int16_t* shape, const int32_t* angles, std::vector<int32_t> s, std::vector<int32_t> a) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(shape[k], s[static_cast<size_t>(k)]) << "shape " << k;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(angles[k], a[static_cast<size_t>(k)]) << "angle " << k;
  }

  // The master of the join table and the bar B with its two ends of their own.
  static void lay_pair(float b1, float b2, int32_t b_angle = 0) {
    REIN_RECORD& a = support_row(kA, 5000, 8000);
    set_end(a.start_end, a.start_angles, {2, 1000, 50, 0}, {0, 4500, 0});
    set_end(a.far_end, a.far_angles, {1, 2000, 0, 0}, {0, 0, 0});
    REIN_RECORD& b = support_row(kB, b1, b2, b_angle);
    set_end(b.start_end, b.start_angles, {2, 300, 111, 0}, {0, 3000, 0});
    set_end(b.far_end, b.far_angles, {3, 700, 222, 333}, {0, -9000, 1000});
  }

  static std::string click(float x) { return "point " + std::to_string(static_cast<int>(x)) + " 30000"; }

  qmp::HeadlessGraphics host_store_;
};

TEST_F(SupportLink, TheFarthestPairDecidesWhichEndOfTheMasterReachesTheSecondBar) {
  struct Case {
    const char* name;
    float b1, b2;  // B's bar line; a B running against its angle gives the first and the last case
    int32_t end_changed;
    std::vector<int32_t> shape, angles;  // that end of A afterwards
    float m;
  } cases[] = {
      {"A1-B1: end 2 takes B's end 1", 12000, 10000, 2, {2, 2000 + 4000, 111, 0}, {0, 3000, 0}, 7000},
      {"A1-B2: end 2 takes B's end 2", 10000, 12000, 2, {3, 2000 + 4000, 222, 333}, {0, -9000, 1000}, 7000},
      {"A2-B1: end 1 takes B's end 1", 1000, 3000, 1, {2, 1000 + 4000, 111, 0}, {0, 3000, 0}, 7000},
      // Its first segment grows by e as in the other cases, not to B's first segment plus e (700 +
      // 4000, which would leave the bar 700 - 1000 short of B's far end).
      {"A2-B2: end 1 takes B's end 2", 3000, 1000, 1, {3, 1000 + 4000, 222, 333}, {0, -9000, 1000}, 7000},
      // Not on A's line: B's ends are projected onto it. 8200 to 9500 is 4500 from A1: e = 1500.
      {"B beside A's line", 8200, 9500, 2, {3, 2000 + 1500, 222, 333}, {0, -9000, 1000}, 4500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lay_pair(c.b1, c.b2);
    if (c.b1 == 8200) {
      for (int which : {kSiteFirst, kSiteDrawing, kSiteLast})
        site_start_y(CREINSITE.bar(kB).site_points, which) = site_end_y(CREINSITE.bar(kB).site_points, which) = kY + 150;
    }
    const REIN_RECORD before = CREINSITE.bar(kA);
    const float pick_b = 0.5f * (c.b1 + c.b2);
    const std::string b_click = c.b1 == 8200 ? "point 8850 30150" : click(pick_b);
    answers({"point 6500 30000", b_click.c_str(), "end", "end"});
    int32_t layer = 1;
    SOLVE_SIDEREIN_LINK(layer);
    const REIN_RECORD& a = CREINSITE.bar(kA);
    if (c.end_changed == 2) {
      expect_end(a.far_end, a.far_angles, c.shape, c.angles);
      expect_end(a.start_end, a.start_angles, {2, 1000, 50, 0}, {0, 4500, 0});
    } else {
      expect_end(a.start_end, a.start_angles, c.shape, c.angles);
      expect_end(a.far_end, a.far_angles, {1, 2000, 0, 0}, {0, 0, 0});
    }
    EXPECT_EQ(a.start_end[1] + a.far_end[1], static_cast<int32_t>(c.m)) << "the straight part reaches B's far end";
    EXPECT_EQ(a.in_use, 1);
    EXPECT_EQ(a.bar_count, before.bar_count);
    EXPECT_EQ(a.grade, before.grade);
    EXPECT_EQ(a.drawn, 1);
    EXPECT_EQ(CREINSITE.bar(kB).in_use, 0);
    EXPECT_EQ(CEDITSTACK.deleted_bar_count, 0) << "the second bar does not go on the undo list";
  }
}

TEST_F(SupportLink, EitherBarCanBeTheMaster) {
  // Two collinear bars A from 0 to 1000 and B from 1500 to 2500, the first segments 500 each.
  for (const bool a_first : {true, false}) {
    SCOPED_TRACE(a_first ? "A the master" : "B the master");
    REIN_RECORD& a = support_row(kA, 0, 1000);
    set_end(a.start_end, a.start_angles, {1, 500, 0, 0}, {0, 0, 0});
    set_end(a.far_end, a.far_angles, {2, 500, 90, 0}, {0, 9000, 0});
    REIN_RECORD& b = support_row(kB, 1500, 2500);
    set_end(b.start_end, b.start_angles, {2, 500, 80, 0}, {0, -9000, 0});
    set_end(b.far_end, b.far_angles, {2, 500, 70, 0}, {0, 9000, 0});
    const std::string first = a_first ? "point 600 30000" : "point 2000 30000";
    const std::string second = a_first ? "point 2000 30000" : "point 600 30000";
    answers({first.c_str(), second.c_str(), "end", "end"});
    int32_t layer = 1;
    SOLVE_SIDEREIN_LINK(layer);
    if (a_first) {
      // The farthest pair A1, B2 (2500): A's end 2 takes B's end-2 type and segments 2 and 3 and
      // grows by 1500.
      expect_end(a.far_end, a.far_angles, {2, 2000, 70, 0}, {0, 9000, 0});
      EXPECT_EQ(b.in_use, 0);
    } else {
      // A's ends projected onto B's line lie at 0 and 1000: the farthest pair is B's end and A's
      // start (2500), so B's end 1 takes A's end-1 type and segments and grows by 1500.
      expect_end(b.start_end, b.start_angles, {1, 2000, 0, 0}, {0, 0, 0});
      EXPECT_EQ(a.in_use, 0);
    }
  }
}

TEST_F(SupportLink, OnlyBarsWithinAFifthOfADegreeAreJoined) {
  struct Case {
    int32_t a, b;
    bool joined;
  } cases[] = {{0, 35985, true}, {35990, 5, true}, {100, 120, true}, {0, 25, false}, {0, 18000, false},
               {100, 125, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " and " << c.b);
    lay_pair(10000, 12000, c.b);
    CREINSITE.bar(kA).angle = c.a;
    const int16_t far_before = CREINSITE.bar(kA).far_end[1];
    // After a join the next pair is asked for; two bars not parallel end the command at once.
    if (c.joined) answers({"point 6500 30000", "point 11000 30000", "end", "end"});
    else answers({"point 6500 30000", "point 11000 30000", "end"});
    int32_t layer = 1;
    SOLVE_SIDEREIN_LINK(layer);
    EXPECT_EQ(CREINSITE.bar(kB).in_use, c.joined ? 0 : 1);
    EXPECT_EQ(CREINSITE.bar(kA).far_end[1] != far_before, c.joined);
  }
}

TEST_F(SupportLink, AnythingButAPairEndsTheLinkWithoutAMessage) {
  lay_pair(10000, 12000);
  support_row(10, 15000, 16000);
  const std::string before = script_.transcript();
  answers({"point 6500 30000", "point 11000 30000", "point 15500 30000", "end"});  // three bars
  int32_t layer = 1;
  SOLVE_SIDEREIN_LINK(layer);
  answers({"point 6500 30000", "end"});  // one bar
  SOLVE_SIDEREIN_LINK(layer);
  answers({"esc"});
  SOLVE_SIDEREIN_LINK(layer);
  EXPECT_EQ(CREINSITE.bar(kB).in_use, 1);
  EXPECT_EQ(CREINSITE.bar(kA).far_end[1], 2000);
  EXPECT_EQ(script_.transcript().find("message box", before.size()), std::string::npos);
}

TEST_F(SupportLink, TheSameSizeGivesEveryLaterPickTheEndsOfTheFirst) {
  lay_pair(10000, 12000);
  REIN_RECORD& c = support_row(10, 15000, 16000);
  c.grade = 3;
  c.diameter = 25;
  const REIN_RECORD& a = CREINSITE.bar(kA);
  answers({"point 6500 30000", "point 11000 30000", "point 15500 30000", "end",  // A the master
           "point 11000 30000", "end"});  // one bar: the command ends
  int32_t layer = 1;
  SOLVE_SIDEREIN_SAMESIZE(layer);
  for (const int32_t slot : {kB, 10}) {
    SCOPED_TRACE(slot);
    const REIN_RECORD& r = CREINSITE.bar(slot);
    expect_end(r.start_end, r.start_angles, {2, 1000, 50, 0}, {0, 4500, 0});
    expect_end(r.far_end, r.far_angles, {1, 2000, 0, 0}, {0, 0, 0});
    EXPECT_EQ(r.in_use, 1);
    EXPECT_EQ(r.drawn, 1);
  }
  EXPECT_EQ(CREINSITE.bar(10).grade, 3) << "grade and diameter stay";
  EXPECT_EQ(CREINSITE.bar(10).diameter, 25);
  expect_end(a.start_end, a.start_angles, {2, 1000, 50, 0}, {0, 4500, 0});
}

TEST_F(SupportLink, BothLeaveTheLayoutCountAtZeroSoTheNextFreeBarStartsWithOne) {
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "link" : "same size");
    CLAYREIN.bar_count = 7;
    answers({"esc"});
    int32_t layer = 1;
    if (link) SOLVE_SIDEREIN_LINK(layer);
    else SOLVE_SIDEREIN_SAMESIZE(layer);
    EXPECT_EQ(CLAYREIN.bar_count, 0);
    const std::string before = script_.transcript();
    answers({"point 1000 20000", "point 4000 20000", "dialog ok", "esc"});
    SET_QUILLMAR_ADDREIN(21, 2);
    EXPECT_NE(script_.transcript().find("count: integer \"根数\" = \"1\"", before.size()), std::string::npos);
  }
}

}  // namespace
