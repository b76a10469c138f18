// The modify command on the example raft with bars (tests/fixtures/demo_bars.h), driven through the
// stand-in's input queue: what the layout state takes from a group and from a row, the column-bottom
// row edited in the free-bar dialog with its node kept, a deleted row still in the undo list after a
// modify, and a store too full to lay the item again left byte for byte as it was. Row 4 (group 4,
// bottom X bars of the west bay) is picked at y = 8800, group 5 (retracted) at x = 9150.
#include "bars/modify_bars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bars/bar_picking.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/demo_raft_session.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"

namespace {

using namespace qm;

// Each test queues its answers, calls run and then reads the global stores, so an answer list has
// to cover the whole command, the closing esc included.
class ModifyBars : public qmtest::DemoRaftSession {
 protected:
  // Bases are constructed before members, so host_here_ does not exist yet at this point. The base
  // constructor may bind to it but must not call into it.
  ModifyBars() : DemoRaftSession(host_here_) {}

  void run() {
    // The command writes the placement of the picked item back through this argument. It starts at
    // 0, so a nonzero place_ afterwards comes from the command.
    int32_t place = 0;
    MODIFY_QUILLMAR_REIN(kLayerBottom, place);
    place_ = place;
  }
  // The middle of the segment a row is picked by on the bar pages.
  static std::string pick_of_row(int32_t n) {
    // The midpoint is rounded to whole units because the script takes points as text. That shifts
    // the pick by at most half a unit each way.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GET_SONREINSITE(1, kViewBarPages, n, x1, y1, x2, y2);
    return "point " + std::to_string(std::lround(0.5 * (x1 + x2))) + " " + std::to_string(std::lround(0.5 * (y1 + y2)));
  }
  // Gives the first row in use with this placement. Row numbers start at 1, so 0 means there is
  // none, and callers assert on that before indexing the store.
  static int32_t row_of_placement(int32_t placement) {
    for (int32_t i = 1; i <= CREINSITE.count; ++i)
      if (CREINSITE.bar(i).in_use == 1 && CREINSITE.bar(i).placement == placement) return i;
    return 0;
  }

  int32_t place_ = 0;
  qmp::HeadlessGraphics host_here_;
};

TEST_F(ModifyBars, TheLayoutStateTakesTheGroupOrTheRowPicked) {
  // The group flag decides which store n indexes: CMOTHERREIN when true, CREINSITE when false.
  struct Case {
    const char* what;
    const char* pick;
    bool group;
    int32_t n;
    const char* check_box;
  } cases[] = {
      {"group 5, retracted", "point 9150 15000", true, 5, "choice: check \"展开(细分-成组)\" = 0"},
      {"row 4 of group 4", "point 3000 8800", false, 4, "choice: check \"回归(删除-还原)\" = 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Marker values set again for each case. The cover must be overwritten by the picked record's
    // own, while the factors of 7 must be replaced by a group and survive a row.
    CREINPARA.cover = 99;
    CDRAWPARA.draw_factor1 = CDRAWPARA.draw_factor2 = 7.0f;
    // The pick opens the item's dialog, cancel closes it without laying anything, and esc ends the
    // command. The stored record is therefore still there to compare with the layout state.
    answers({c.pick, "dialog cancel", "esc"});
    run();
    const LayReinBlock& s = CLAYREIN;
    EXPECT_TRUE(script_.shows(c.check_box));
    EXPECT_EQ(s.start_count, 0) << "both lists empty after the pick";
    EXPECT_EQ(s.bar_count, 0) << "the count after the command";
    if (c.group) {
      const MOTHER_RECORD& m = CMOTHERREIN.group(c.n);
      EXPECT_EQ(s.grade, m.grade);
      EXPECT_EQ(s.diameter, m.diameter);
      EXPECT_EQ(s.spacing, m.spacing);
      // Records store hundredths of a degree and the layout state holds degrees, so 9000 in the
      // store is 90.0 here.
      EXPECT_FLOAT_EQ(s.angle, m.angle * 0.01f);
      EXPECT_EQ(s.offset, m.offset);
      EXPECT_EQ(s.ref_node, m.ref_node);
      EXPECT_EQ(s.current_group, c.n);
      EXPECT_EQ(s.support_values[1], 1);
      // The indices are shifted by one: the record's element 0 is not an end size, so sizes start
      // at its element 1. The start end goes to the state from slot 0 and the far end from slot 6.
      EXPECT_EQ(s.end_sizes[0], m.start_end[1]);
      EXPECT_EQ(s.end_sizes[6], m.far_end[1]);
      EXPECT_FLOAT_EQ(s.group_mark, m.mark);
      EXPECT_EQ(CREINPARA.cover, m.cover) << "the group's cover stays";
      EXPECT_FLOAT_EQ(CDRAWPARA.draw_factor1, m.drawing_scale) << "and its drawing scales";
      EXPECT_FLOAT_EQ(CDRAWPARA.draw_factor2, m.second_drawing_scale);
      EXPECT_EQ(place_, 1);
    } else {
      const REIN_RECORD& r = CREINSITE.bar(c.n);
      EXPECT_EQ(s.grade, r.grade);
      EXPECT_EQ(s.diameter, r.diameter);
      EXPECT_EQ(s.spacing, r.spacing);
      EXPECT_FLOAT_EQ(s.angle, r.angle * 0.01f);
      EXPECT_EQ(s.offset, r.offset);
      EXPECT_EQ(s.ref_node, r.ref_node);
      EXPECT_EQ(s.current_group, r.group);
      EXPECT_EQ(s.support_values[1], 0);
      EXPECT_EQ(s.end_sizes[0], r.start_end[1]);
      EXPECT_FLOAT_EQ(s.group_mark, r.mark);
      EXPECT_EQ(CREINPARA.cover, r.cover);
      EXPECT_FLOAT_EQ(CDRAWPARA.draw_factor1, 7.0f) << "a row leaves the drawing scales";
      EXPECT_EQ(place_, r.placement);
    }
    EXPECT_EQ(s.band_flag, 0);
  }
}

TEST_F(ModifyBars, AGroupComesBackUnderTheLowestFreeNumberAndItsOldRowsAreFree) {
  // A free number below the group's own: group 2 gone with its rows.
  CMOTHERREIN.group(2).in_use = 0;
  // The rows are freed along with the group, otherwise the count at the end would take them for
  // rows of the new group 2.
  for (int32_t i = 1; i <= CREINSITE.count; ++i)
    if (CREINSITE.bar(i).group == 2) CREINSITE.bar(i).in_use = 0;
  // The slot numbers are collected before the command runs, because afterwards these rows no
  // longer count as in use and could not be found this way.
  std::vector<int32_t> old_rows;
  for (int32_t i = 1; i <= CREINSITE.count; ++i)
    if (CREINSITE.bar(i).in_use == 1 && CREINSITE.bar(i).group == 5) old_rows.push_back(i);
  ASSERT_FALSE(old_rows.empty());
  // A copy, not a reference: the command frees this group, and the new one is compared with the
  // values it had before.
  const MOTHER_RECORD old = CMOTHERREIN.group(5);
  answers({"point 9150 15000", "dialog ok spec=B16-150", "esc"});
  run();
  EXPECT_EQ(CMOTHERREIN.group(5).in_use, 0);
  const MOTHER_RECORD& m = CMOTHERREIN.group(2);
  EXPECT_EQ(m.in_use, 1);
  EXPECT_EQ(m.spacing, 150);
  EXPECT_EQ(m.start_count, old.start_count) << "the same lines";
  EXPECT_EQ(m.end_count, old.end_count);
  for (int32_t i : old_rows) {
    EXPECT_EQ(CREINSITE.bar(i).in_use, 0) << i;
    EXPECT_EQ(CREINSITE.bar(i).group, 5) << "left in its slot";
  }
  // A group's bars can be spread over several rows, so the total is summed over the rows and
  // compared with the old group's count.
  int32_t rows = 0, bars = 0;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != 2) continue;
    ++rows;
    bars += r.bar_count;
    EXPECT_EQ(r.spacing, 150);
    EXPECT_EQ(r.shown, 0) << "retracted as before: the sheet's box unticked";
  }
  EXPECT_GT(rows, 0);
  EXPECT_EQ(bars, old.bar_count) << "the number of bars it was given, now 150 apart";
}

TEST_F(ModifyBars, ARowTakesANewDiameterBetweenItsLinesAndStaysInItsGroup) {
  const REIN_RECORD before = CREINSITE.bar(4);
  answers({"point 3000 8800", "dialog ok spec=B20-200", "esc"});
  run();
  EXPECT_EQ(CREINSITE.bar(4).in_use, 0) << "the old row's slot freed";
  // The new row is looked for by its group, since the old slot is free and the row now sits in
  // another one. Finding exactly one shows that it was neither lost nor laid twice.
  int32_t found = 0;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != before.group) continue;
    ++found;
    EXPECT_EQ(r.diameter, 20);
    EXPECT_EQ(r.first_line, before.first_line);
    EXPECT_EQ(r.second_line, before.second_line);
    EXPECT_EQ(r.ref_node, before.ref_node);
    EXPECT_EQ(r.offset, before.offset);
    EXPECT_EQ(r.shown, 1);
  }
  EXPECT_EQ(found, 1);
}

TEST_F(ModifyBars, ARowSentBackLeavesItselfAsItWasAndRetractsItsGroup) {
  const REIN_RECORD before = CREINSITE.bar(4);
  // The new spec is given together with choice=1 on purpose: sending the row back must ignore it,
  // which the byte comparison below confirms.
  answers({"point 3000 8800", "dialog ok choice=1 spec=B20-100", "esc"});
  run();
  REIN_RECORD after = CREINSITE.bar(4);
  EXPECT_EQ(after.shown, 0);
  // Only the copy is changed. With the one expected difference levelled out, the whole record can
  // be compared at once.
  after.shown = before.shown;
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << "nothing else of the row changes";
  EXPECT_EQ(CMOTHERREIN.group(before.group).expanded, 0);
}

TEST_F(ModifyBars, AColumnBottomRowIsEditedInTheFreeBarDialogAndKeepsItsNodeAndLine) {
  const int32_t n = row_of_placement(3);
  ASSERT_GT(n, 0);
  const REIN_RECORD before = CREINSITE.bar(n);
  ASSERT_NE(before.first_line, 0) << "the column's node";
  answers({pick_of_row(n).c_str(), "dialog ok count=2 increment=50", "esc"});
  run();
  EXPECT_TRUE(script_.shows("dialog \"请编辑：附加钢筋信息(mm.度）\""));
  // This row is edited in its own slot, unlike a row of a group, whose slot is freed and which is
  // laid again elsewhere.
  const REIN_RECORD& r = CREINSITE.bar(n);
  EXPECT_EQ(r.in_use, 1);
  EXPECT_EQ(r.placement, 3);
  EXPECT_EQ(r.code, before.code);
  EXPECT_EQ(r.ref_node, before.ref_node);
  EXPECT_EQ(r.first_line, before.first_line);
  EXPECT_EQ(r.bar_count, 2);
  EXPECT_EQ(r.length_step, 50);
  // With the flag at 0 the working drawing forms the row's site again, now for the new count and
  // increment.
  EXPECT_EQ(r.site_formed, 0);
  EXPECT_EQ(place_, 3);
}

TEST_F(ModifyBars, ADeletedRowStaysInTheUndoListAfterAModify) {
  // The free bar deleted as the delete command leaves it: its slot freed, its number on the list.
  const int32_t free_bar = row_of_placement(2);
  ASSERT_GT(free_bar, 0);
  CREINSITE.bar(free_bar).in_use = 0;
  CEDITSTACK.deleted_bar_count = 1;
  CEDITSTACK.deleted_bars[0] = static_cast<int16_t>(free_bar);
  // Laying group 5 again needs free slots, and the deleted bar's slot looks free. It must still be
  // passed over, because the undo list refers to the bar by that number.
  answers({"point 9150 15000", "dialog ok spec=B16-150", "esc"});
  run();
  EXPECT_EQ(CMOTHERREIN.group(5).spacing, 150);
  EXPECT_EQ(CEDITSTACK.deleted_bar_count, 1);
  EXPECT_EQ(CEDITSTACK.deleted_bars[0], free_bar);
  EXPECT_EQ(CREINSITE.bar(free_bar).in_use, 0) << "still there to resume";
  EXPECT_EQ(CREINSITE.bar(free_bar).placement, 2);
}

TEST_F(ModifyBars, AStoreTooFullToLayTheItemAgainIsPutBackByteForByte) {
  // The store filled to its 3000 rows with middle-layer copies; the row of group 4 is sent to two
  // start and two end lines in its sheet, so it needs one slot more than it frees.
  const REIN_RECORD filler = [] {
    REIN_RECORD r = CREINSITE.bar(1);
    r.code = bar_code(kKindThrough, kLayerMiddle);
    r.group = 0;
    return r;
  }();
  for (int32_t i = CREINSITE.count + 1; i <= kMaxBars; ++i) CREINSITE.bar(i) = filler;
  CREINSITE.count = kMaxBars;
  // The copies are taken after the filling, so they hold the full store the command starts from.
  // They live on the heap because a block of 3000 rows is large for the stack.
  const auto bars = std::make_unique<ReinSiteBlock>(CREINSITE);
  const auto groups = std::make_unique<MotherReinBlock>(CMOTHERREIN);
  // Two lines are picked for each side, each list closed by its own end. The dialog ok with
  // count=0 then tries to lay the item, the next ok answers the warning, and esc leaves the
  // command.
  answers({"point 3000 8800", "dialog start_side", "point 0 15000", "end", "dialog end_side", "point 6000 15000", "end",
           "dialog ok count=0", "dialog ok", "esc"});
  run();
  EXPECT_TRUE(script_.shows("prompt: 警告：存放布置钢筋信息的空间已满 3000 !"));
  EXPECT_TRUE(script_.shows("dialog \"提示\""));
  EXPECT_EQ(std::memcmp(bars->bars, CREINSITE.bars, sizeof CREINSITE.bars), 0);
  EXPECT_EQ(CREINSITE.count, bars->count);
  EXPECT_EQ(std::memcmp(groups->groups, CMOTHERREIN.groups, sizeof CMOTHERREIN.groups), 0);
  EXPECT_EQ(CMOTHERREIN.count, groups->count);
}

// The same session on the stand-in behind the tracing dispatch, so that the host operations show.
class ModifyBarsTraced : public qmtest::DemoRaftSession {
 protected:
  ModifyBarsTraced() : DemoRaftSession(qmp::headless_graphics()) {}
};

TEST_F(ModifyBarsTraced, ASupportRowOnAnArcShowsItsArrowWithTheAngleTurnedIntoTheArc) {
  // A support row on the raft's south arc, its angle stored half a turn out of the arc's range: the
  // arrow stands at the offset along the turned angle + 90 degrees from the reference node.
  int32_t arc = 0;
  for (int32_t l = 1; l <= CNETDATA.netline_count && arc == 0; ++l)
    if (CNETDATA.line(l).kind != kNetLineFree && CNETDATA.line(l).arc_centre != 0) arc = l;
  ASSERT_GT(arc, 0);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  GET_NETLINE_REALCOOR(arc, x1, y1, x2, y2, r, xc, yc, a1, a2);
  // The middle of the arc's range and the angle opposite to it. For an arc from 200 to 340
  // degrees, inside is 270 and outside is (270 + 180) mod 360 = 90.
  const double inside = 0.5 * (a1 + a2), outside = std::fmod(inside + 180.0, 360.0);
  const int32_t n = ++CREINSITE.count;
  REIN_RECORD& row = CREINSITE.bar(n);
  row = CREINSITE.bar(3);  // the support row of the top layer, as a start
  row.code = static_cast<int8_t>(bar_code(kKindSupport, kLayerBottom));
  row.group = 0;
  row.first_line = row.second_line = static_cast<int16_t>(arc);
  row.ref_node = CNETDATA.line(arc).node_i;
  row.offset = 500;
  row.angle = static_cast<int32_t>(std::lround(outside * 100.0));
  const double m = inside * 3.14159265358979323846 / 180.0;
  const float mx = static_cast<float>(xc + r * std::cos(m)), my = static_cast<float>(yc + r * std::sin(m));
  // Four runs of three values: x and y of one end, then x and y of the other, for the row's three
  // sites. All three are the same upright segment 1000 long, centred on the arc's middle, where
  // the pick goes.
  const float pts[12] = {mx, mx, mx, my - 500.0f, my - 500.0f, my - 500.0f, mx, mx, mx, my + 500.0f, my + 500.0f,
                         my + 500.0f};
  std::copy(std::begin(pts), std::end(pts), row.site_points);
  const std::string pick = "point " + std::to_string(std::lround(mx)) + " " + std::to_string(std::lround(my));
  answers({pick.c_str(), "dialog cancel", "esc"});
  qmp::install_headless_graphics();
  // Tracing is on only around the command, so the transcript holds no host calls from the setup.
  qmp::set_trace_host_operations(true);
  int32_t place = 0;
  MODIFY_QUILLMAR_REIN(kLayerBottom, place);
  qmp::set_trace_host_operations(false);

  // Half a turn back into the arc's range, keeping the result from going negative: 90 - 180 is
  // below 0, so 90 becomes 270, while 270 becomes 90.
  const double turned = outside - 180.0 < 0.0 ? outside + 180.0 : outside - 180.0;
  const float rx = net_node_x(row.ref_node), ry = net_node_y(row.ref_node);
  // The two feet lie 500 on opposite sides of the reference node, 1000 apart, so the tolerance of
  // 1 below cannot confuse them.
  auto foot = [&](double a) {
    const double b = (a + 90.0) * 3.14159265358979323846 / 180.0;
    return std::pair<double, double>{rx + 500.0 * std::cos(b), ry + 500.0 * std::sin(b)};
  };
  const auto [tx, ty] = foot(turned);
  const auto [ox, oy] = foot(outside);
  const std::string t = script_.transcript();
  // Only what is drawn between the pick and the opening of the dialog counts. If the pick is not
  // found, the second search also gives npos, so the one assertion covers both.
  const size_t from = t.find("  " + pick), to = t.find("dialog \"支座钢筋信息\"", from);
  ASSERT_NE(to, std::string::npos);
  bool at_turned = false, at_outside = false;
  // When no further call is found, npos is larger than to and ends the loop.
  for (size_t at = t.find("host CFG_LINE(", from); at < to; at = t.find("host CFG_LINE(", at + 1)) {
    double lx = 0, ly = 0;
    // Only the first two numbers are read, which are the point the line starts from.
    if (std::sscanf(t.c_str() + at, "host CFG_LINE(%lf, %lf", &lx, &ly) != 2) continue;
    at_turned |= std::hypot(lx - tx, ly - ty) < 1.0;
    at_outside |= std::hypot(lx - ox, ly - oy) < 1.0;
  }
  EXPECT_TRUE(at_turned) << t.substr(from, to - from);
  EXPECT_FALSE(at_outside);
}

// A side marked kNoSlabLevel must drop out of both the highest top and the lowest bottom. With
// only the right side present, -300 less -800 gives 500, and with neither side the depth is 0.
TEST(SlabDepthOfANetLine, TheHigherTopLessTheLowerBottom) {
  struct Case {
    int16_t left_bottom, right_bottom, left_top, right_top;
    int32_t depth;
  } cases[] = {
      {-1500, -1000, -1000, -500, 1000},      // a step: -500 less -1500
      {-1500, kNoSlabLevel, -1000, kNoSlabLevel, 500},  // one side only
      {kNoSlabLevel, -800, kNoSlabLevel, -300, 500},
      {kNoSlabLevel, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel, 0},
  };
  for (const Case& c : cases) {
    NETLINE_RECORD r{};
    r.left_bottom = c.left_bottom;
    r.right_bottom = c.right_bottom;
    r.left_top = c.left_top;
    r.right_top = c.right_top;
    EXPECT_EQ(netline_slab_depth(r), c.depth) << c.left_bottom << " " << c.right_bottom;
  }
}

}  // namespace
