// Bar groups on the working drawing, on the entities the stand-in host records: finding the
// representative member, drawing a collapsed group with its label and number, expanding and
// collapsing groups around a routine, and dragging the representative of a through group and of
// support groups on a straight line and on an arc with scripted moves, clicks and Esc. Worked by hand
// on the net of working_net.h.
#include "drawings/working_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/interaction.h"
#include "drawings/working_bar.h"
#include "platform/host/script_queue.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;
using qmp::Entity;
using qmp::EntityKind;

class WorkingGroups : public qmtest::WorkingNet {
 protected:
  void TearDown() override {
    qmp::ScriptQueue::instance().clear();
    WorkingNet::TearDown();
  }

  // Group G of CODE, collapsed, in use, shown, labelled with style 1 and numbered MARK.
  static MOTHER_RECORD& group(int32_t g, int8_t code, float mark) {
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    m = MOTHER_RECORD{};
    m.in_use = 1;
    m.code = code;
    m.drawn = 1;
    m.content_label_style = 1;
    m.size_label_switch = 0;
    m.mark = mark;
    CMOTHERREIN.count = std::max(CMOTHERREIN.count, g);
    return m;
  }

  // The working record made member SLOT of group G, formed and numbered (STATE 0: nothing drawn).
  static void member(int32_t slot, int32_t g) {
    CREINSITE.working.group = static_cast<int16_t>(g);
    CREINSITE.working.shown = 0;
    form(slot);
    DRAW_WORKING_SINGLEREINSITE(slot, 0, 0);
    CREINSITE.bar(slot) = CREINSITE.working;
  }

  // Group 1: three top X members between lines 1 and 2, bars at 1000-1800, 2000-2800, 3000-3800.
  static void through_group() {
    group(1, 1, 7.0f);
    between(1, 5, 1000);
    member(1, 1);
    between(1, 5, 2000);
    member(2, 1);
    between(1, 5, 3000);
    member(3, 1);
  }

  // Group 2: bottom support bars on lines 1 (from node 1) and 2 (from node 3), 5 bars at 300 from 500,
  // reaching 600 back and 900 on; members in slots 4 and 5.
  static void straight_support_group() {
    MOTHER_RECORD& m = group(2, 12, 8.0f);
    m.start_count = 2;
    m.start_lines[0] = 1;
    m.start_lines[1] = 2;
    for (int32_t k = 0; k < 2; ++k) {
      REIN_RECORD& w = between(12, 5, 500);
      w.spacing = 300;
      w.first_line = w.second_line = static_cast<int16_t>(k + 1);
      w.ref_node = k == 0 ? 1 : 3;
      w.start_end[1] = 600;
      w.far_end[1] = 900;
      member(4 + k, 2);
    }
  }

  // Group 3: the support bars along the arc (line 5) in slot 6, at 9.55, 15.28 and 21.0 degrees.
  static void arc_support_group() {
    MOTHER_RECORD& m = group(3, 12, 9.0f);
    m.start_count = 1;
    m.start_lines[0] = 5;
    on_arc(3, 500, 300);
    member(6, 3);
  }

  static float mid_y(int32_t slot) {
    const float* sp = CREINSITE.bar(slot).site_points;
    return sp[3 + kSiteDrawing];
  }

  // How many bar polylines the figure holds with the tag of any slot from FIRST to LAST.
  static size_t drawings_tagged(int32_t first, int32_t last) {
    size_t n = 0;
    for (const Entity& e : of(EntityKind::Polyline))
      for (int32_t s = first; s <= last; ++s) n += e.pen.tag == bar_entity_tag(s);
    return n;
  }

  static void answer(const char* verb, float x = 0, float y = 0) {
    qmp::ScriptAnswer a;
    a.verb = verb;
    if (std::string(verb) == "move" || std::string(verb) == "point") a.args = {std::to_string(x), std::to_string(y)};
    qmp::ScriptQueue::instance().push(a);
  }

  // The group drawn for good once, as the working drawing leaves it before a drag.
  static void draw_group(int32_t g) {
    CFG_STOREMODE(1);
    DRAW_WORKING_SINGLEMOTHERREINSITE(g);
  }
};

TEST_F(WorkingGroups, TheRepresentativeIsFoundByItsStoredLineElseNearestTheMembersCentre) {
  // The members' first and last bars start at y = 1000, 1800 / 2000, 2800 / 3000, 3800, all at x = 0:
  // the centre of their midpoints is (0, 2400).
  struct Case {
    int16_t field;
    float stored_y;    // the group's stored line, y of a horizontal line from 0 to 6000
    int32_t deleted;   // a member no longer in use, or 0
    int32_t expected;
  } cases[] = {
      {-1, 2660, 0, 2},  // member 2's middle line (2000 + 560 + 100)
      {-1, 3660, 0, 3},
      {-1, 2660, 2, 1},  // member 2 gone: 1 and 3 are 600 from the centre, the earlier slot wins
      {-1, 9999, 0, 2},  // no line matches: member 2's bars are 400 from the centre
      {0, 0, 0, 2},      // never drawn
      {3, 0, 0, 3},      // kept as it stands
      {2, 0, 2, 1},      // a field naming a deleted member is found again
  };
  for (const auto& c : cases) {
    through_group();
    MOTHER_RECORD& m = CMOTHERREIN.group(1);
    m.drawing_bar = c.field;
    float* sp = m.site_points;
    site_start_x(sp, kSiteDrawing) = 0.05f;
    site_start_y(sp, kSiteDrawing) = c.stored_y + 0.05f;
    site_end_x(sp, kSiteDrawing) = 6000.0f;
    site_end_y(sp, kSiteDrawing) = c.stored_y;
    if (c.deleted != 0) CREINSITE.bar(c.deleted).in_use = 0;
    qmp::headless_graphics().reset();
    DRAW_WORKING_SINGLEMOTHERREINSITE(1);
    EXPECT_EQ(m.drawing_bar, c.expected) << "field " << c.field << " line " << c.stored_y;
    ASSERT_EQ(of(EntityKind::Polyline).size(), 1u);
    EXPECT_EQ(of(EntityKind::Polyline)[0].pen.tag, bar_entity_tag(c.expected));
    EXPECT_NEAR(site_start_y(sp, kSiteDrawing), mid_y(c.expected), 0.01) << "the member's line becomes the group's";
  }
}

TEST_F(WorkingGroups, ACollapsedGroupIsItsRepresentativeWithTheGroupsLabelAndNumber) {
  through_group();
  MOTHER_RECORD& m = CMOTHERREIN.group(1);
  m.bottom_through = 1;  // its label on the other side
  m.content_label_style = 2;
  draw_group(1);
  ASSERT_EQ(of(EntityKind::Polyline).size(), 1u);
  EXPECT_NEAR(of(EntityKind::Polyline)[0].y[0], 2660.0, 0.05) << "member 2's representative";
  std::vector<std::string> texts;
  for (const Entity& e : of(EntityKind::Text)) texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"7", "5\x83" "16@200"})) << "the group's number and style";
  for (const Entity& e : of(EntityKind::Text)) EXPECT_LT(e.y[0], 2660.0) << "below the bar";

  // While exclusive-or drawing is on (a drag), the member's own mark.
  qmp::headless_graphics().reset();
  CFG_XORMODE(1);
  DRAW_WORKING_SINGLEMOTHERREINSITE(1);
  CFG_XORMODE(0);
  ASSERT_FALSE(of(EntityKind::Text).empty());
  EXPECT_EQ(of(EntityKind::Text)[0].text, "1");
}

TEST_F(WorkingGroups, AGroupWithoutMembersDrawsNothingAndAHiddenOneGoesOnTheHiddenLayer) {
  through_group();
  for (int32_t s = 1; s <= 3; ++s) CREINSITE.bar(s).in_use = 0;
  draw_group(1);
  EXPECT_TRUE(drawn().empty());

  through_group();
  CMOTHERREIN.group(1).drawn = 0;
  draw_group(1);
  ASSERT_FALSE(drawn().empty());
  for (const Entity& e : drawn()) EXPECT_EQ(e.pen.layer, CLAYREIN.hidden_layer);
}

TEST_F(WorkingGroups, TheContentLabelAloneIsDrawnAndErasedByItsMode) {
  through_group();
  LABEL_MOTHERREINCONTEXT_STRING(1, 1);
  EXPECT_TRUE(of(EntityKind::Polyline).empty());
  ASSERT_EQ(of(EntityKind::Circle).size(), 1u);
  ASSERT_EQ(of(EntityKind::Text).size(), 2u);
  EXPECT_EQ(of(EntityKind::Text)[0].text, "7");
  EXPECT_EQ(of(EntityKind::Text)[0].pen.colour, qmtest::kLabelColour);
  LABEL_MOTHERREINCONTEXT_STRING(1, 0);
  EXPECT_TRUE(drawn().empty()) << "drawn again in colour 0";
}

TEST_F(WorkingGroups, OpeningAndClosingLeavesEveryFlagAsItWasHoweverTheRoutineEnds) {
  through_group();                           // collapsed: members shown 0
  straight_support_group();
  CMOTHERREIN.group(2).expanded = 1;         // expanded by the user
  for (int32_t s : {4, 5}) CREINSITE.bar(s).shown = 1;
  MOTHER_RECORD& unused = group(4, 2, 0.0f);  // a freed group keeps its member as it is
  unused.in_use = 0;
  between(2, 3);
  member(7, 4);
  auto snapshot = [] {
    std::vector<int> v;
    for (int32_t g = 1; g <= 4; ++g) v.push_back(CMOTHERREIN.group(g).expanded);
    for (int32_t s = 1; s <= 7; ++s) v.push_back(CREINSITE.bar(s).shown);
    return v;
  };
  const std::vector<int> before = snapshot();

  {
    const ExpandedGroups open;
    EXPECT_EQ(CMOTHERREIN.group(1).expanded, 2);
    for (int32_t s : {1, 2, 3}) EXPECT_EQ(CREINSITE.bar(s).shown, 2) << "shown for the moment";
    EXPECT_EQ(CMOTHERREIN.group(2).expanded, 1) << "the user's group is left alone";
    EXPECT_EQ(CREINSITE.bar(4).shown, 1);
    EXPECT_EQ(CMOTHERREIN.group(4).expanded, 0);
    EXPECT_EQ(CREINSITE.bar(7).shown, 0);
  }
  EXPECT_EQ(snapshot(), before) << "ended normally";

  // A routine that the user ends with Esc at its first input.
  auto routine = [] {
    const ExpandedGroups open;
    float x = 0, y = 0;
    if (ask_point(0, x, y) == InputAnswer::Esc) return false;
    return true;
  };
  answer("esc");
  EXPECT_FALSE(routine());
  EXPECT_EQ(snapshot(), before) << "ended by Esc";

  // One that stops on a failure.
  try {
    const ExpandedGroups open;
    throw std::runtime_error("stopped");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(snapshot(), before) << "ended by a failure";
}

TEST_F(WorkingGroups, DraggingAThroughGroupSnapsBeyondItsBarsAndInterpolatesBetweenThem) {
  through_group();
  draw_group(1);
  ASSERT_EQ(drawings_tagged(1, 3), 1u);
  // Beyond member 3's last bar (3800): its line; then between its bars at y = 3300: 3000 + 800 x 300 /
  // 800; the click keeps it.
  answer("move", 3000, 5000);
  answer("move", 3000, 3300);
  answer("point", 3000, 3300);
  MOVE_QUILLMAR_SPANMOTHERREINSITE(1);
  EXPECT_EQ(CMOTHERREIN.group(1).drawing_bar, 3);
  EXPECT_NEAR(mid_y(3), 3300.0, 0.05);
  EXPECT_NEAR(CREINSITE.bar(3).site_points[kSiteDrawing], 0.0, 0.05);
  EXPECT_NEAR(CREINSITE.bar(3).site_points[6 + kSiteDrawing], 6000.0, 0.05);
  EXPECT_EQ(drawings_tagged(1, 3), 1u) << "one drawing of the group";
  EXPECT_EQ(drawings_tagged(3, 3), 1u) << "now at member 3";
  EXPECT_TRUE(qmp::headless_graphics().transient().empty()) << "no ghost left";
  EXPECT_EQ(qmp::headless_graphics().xor_mode(), 0);
  EXPECT_EQ(qmp::headless_graphics().store_mode(), 1);

  // A move beyond the last bar and a click there.
  answer("move", 3000, 5000);
  answer("point", 3000, 5000);
  MOVE_QUILLMAR_SPANMOTHERREINSITE(1);
  EXPECT_NEAR(mid_y(3), 3800.0, 0.05) << "the last bar's line";
  EXPECT_EQ(drawings_tagged(1, 3), 1u);
}

TEST_F(WorkingGroups, EscPutsTheGroupAndItsLinesBackByteForByte) {
  through_group();
  draw_group(1);
  const MOTHER_RECORD group_before = CMOTHERREIN.group(1);
  REIN_RECORD bars_before[3];
  for (int32_t s = 1; s <= 3; ++s) bars_before[s - 1] = CREINSITE.bar(s);
  answer("move", 3000, 5000);
  answer("move", 3000, 1200);
  answer("esc");
  MOVE_QUILLMAR_SPANMOTHERREINSITE(1);
  EXPECT_EQ(std::memcmp(&CMOTHERREIN.group(1), &group_before, sizeof group_before), 0);
  for (int32_t s = 1; s <= 3; ++s)
    EXPECT_EQ(std::memcmp(&CREINSITE.bar(s), &bars_before[s - 1], sizeof(REIN_RECORD)), 0) << "member " << s;
  EXPECT_EQ(drawings_tagged(1, 3), 1u);
  EXPECT_EQ(drawings_tagged(2, 2), 1u) << "drawn again where it was";
}

TEST_F(WorkingGroups, DraggingAStraightSupportGroupTakesTheMemberOnTheNearestLine) {
  straight_support_group();
  draw_group(2);
  ASSERT_EQ(drawings_tagged(4, 5), 1u);
  // Near line 2 (x = 6000) beyond its last bar (1700): that line, from 5400 to 6900.
  answer("move", 5800, 5000);
  answer("point", 5800, 5000);
  MOVE_QUILLMAR_SIDEMOTHERREINSITE(2);
  EXPECT_EQ(CMOTHERREIN.group(2).drawing_bar, 5);
  float* sp = CREINSITE.bar(5).site_points;
  EXPECT_NEAR(site_start_y(sp, kSiteDrawing), 1700.0, 0.05);
  EXPECT_NEAR(sp[kSiteDrawing], 5400.0, 0.05);
  EXPECT_NEAR(sp[6 + kSiteDrawing], 6900.0, 0.05);
  // Between its bars: 500 + 1200 x 500 / 1200.
  answer("move", 5800, 1000);
  answer("point", 5800, 1000);
  MOVE_QUILLMAR_SIDEMOTHERREINSITE(2);
  EXPECT_NEAR(mid_y(5), 1000.0, 0.05);
  EXPECT_NEAR(sp[kSiteDrawing], 5400.0, 0.05);
  EXPECT_EQ(drawings_tagged(4, 5), 1u);
  // Near line 1: the other member.
  answer("move", 300, 800);
  answer("point", 300, 800);
  MOVE_QUILLMAR_SIDEMOTHERREINSITE(2);
  EXPECT_EQ(CMOTHERREIN.group(2).drawing_bar, 4);
  EXPECT_NEAR(mid_y(4), 800.0, 0.05);
  EXPECT_EQ(drawings_tagged(4, 5), 1u);
  // Moves to the other line and Esc: as it was.
  const MOTHER_RECORD group_before = CMOTHERREIN.group(2);
  const REIN_RECORD bar4 = CREINSITE.bar(4), bar5 = CREINSITE.bar(5);
  answer("move", 5800, 1500);
  answer("move", 5900, 9000);
  answer("esc");
  MOVE_QUILLMAR_SIDEMOTHERREINSITE(2);
  EXPECT_EQ(std::memcmp(&CMOTHERREIN.group(2), &group_before, sizeof group_before), 0);
  EXPECT_EQ(std::memcmp(&CREINSITE.bar(4), &bar4, sizeof bar4), 0);
  EXPECT_EQ(std::memcmp(&CREINSITE.bar(5), &bar5, sizeof bar5), 0);
  EXPECT_EQ(drawings_tagged(4, 5), 1u);
  EXPECT_EQ(drawings_tagged(4, 4), 1u);
}

TEST_F(WorkingGroups, DraggingAnArcSupportGroupTurnsItsRepresentativeAboutTheCentre) {
  arc_support_group();
  draw_group(3);
  const double deg = 3.14159265358979 / 180.0;
  struct Case {
    float at;      // the cursor's angle about node 1, at radius 3000
    double angle;  // the radius the representative runs along
  } cases[] = {{15.0f, 15.0}, {60.0f, 21.0085}, {2.0f, 9.5493}};
  for (const auto& c : cases) {
    const float x = 3000 * static_cast<float>(std::cos(c.at * deg)), y = 3000 * static_cast<float>(std::sin(c.at * deg));
    answer("move", x, y);
    answer("point", x, y);
    MOVE_QUILLMAR_SIDEMOTHERREINSITE(3);
    float* sp = CREINSITE.bar(6).site_points;
    const double a = c.angle * deg;
    EXPECT_NEAR(site_start_x(sp, kSiteDrawing), 2400 * std::cos(a), 1.0) << c.at;
    EXPECT_NEAR(site_start_y(sp, kSiteDrawing), 2400 * std::sin(a), 1.0) << c.at;
    EXPECT_NEAR(site_end_x(sp, kSiteDrawing), 3900 * std::cos(a), 1.0) << c.at;
    EXPECT_NEAR(site_end_y(sp, kSiteDrawing), 3900 * std::sin(a), 1.0) << c.at;
    EXPECT_EQ(drawings_tagged(6, 6), 1u);
  }
  // Esc after a move: the line as it was.
  const MOTHER_RECORD group_before = CMOTHERREIN.group(3);
  const REIN_RECORD bar_before = CREINSITE.bar(6);
  answer("move", 0, 3000);
  answer("esc");
  MOVE_QUILLMAR_SIDEMOTHERREINSITE(3);
  EXPECT_EQ(std::memcmp(&CMOTHERREIN.group(3), &group_before, sizeof group_before), 0);
  EXPECT_EQ(std::memcmp(&CREINSITE.bar(6), &bar_before, sizeof bar_before), 0);
  EXPECT_EQ(drawings_tagged(6, 6), 1u);
}

}  // namespace
