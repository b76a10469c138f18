// The net editor's commands on the example raft with bars (tests/fixtures/demo_bars.h): what each
// pick takes or refuses, Esc, the full stack of deleted lines, the store at its limit of 5000 lines,
// and the rows on a main side merged away.
#include "bars/net_edit_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/demo_raft_session.h"
#include "fixtures/step_net.h"
#include "net/net_add_lines.h"
#include "net/net_main_sides.h"
#include "net/net_nodes.h"
#include "platform/host/headless_graphics.h"

namespace {

using namespace qm;

class NetEditCommands : public qmtest::DemoRaftSession {
 protected:
  NetEditCommands() : DemoRaftSession(plain_host_) {}

  static int32_t node_at(float x, float y) {
    for (int32_t n = 1; n <= CNETDATA.node_count; ++n)
      if (net_node_x(n) == x && net_node_y(n) == y) return n;
    return 0;
  }
  static int32_t line_at(float x1, float y1, float x2, float y2) {
    int32_t l = 0;
    ADD_NETLINE(node_at(x1, y1), node_at(x2, y2), l);
    return l;
  }
  void SetUp() override {
    DemoRaftSession::SetUp();
    west_ = line_at(0, 0, 0, 18000);
    first_ = line_at(6000, 0, 6000, 6000);
    across_ = line_at(0, 6000, 6000, 6000);
    ASSERT_NE(west_, 0);
    ASSERT_NE(first_, 0);
    ASSERT_NE(across_, 0);
    ASSERT_EQ(CNETDATA.line(west_).origin, kOriginOutline);
  }
  std::vector<int16_t> kinds() const {
    return {CNETDATA.line(west_).kind, CNETDATA.line(first_).kind, CNETDATA.line(across_).kind};
  }
  std::vector<int16_t> stack() const {
    return {CEDITSTACK.deleted_lines, CEDITSTACK.deleted_lines + CEDITSTACK.deleted_line_count};
  }
  // Every free slot up to 5000 holds a live line between two nodes far off the raft.
  void fill_the_store() {
    const int32_t a = CNETDATA.node_count + 1;
    net_.node(a, 40000, 40000).node(a + 1, 41000, 40000);
    for (int32_t l = 1; l <= kMaxNetLines; ++l) {
      if (l <= CNETDATA.netline_count && CNETDATA.line(l).kind != kNetLineFree) continue;
      NETLINE_RECORD& r = CNETDATA.line(l);
      clear_netline_record(r);
      r.kind = kNetLineOrdinary;
      r.node_i = static_cast<int16_t>(a);
      r.node_j = static_cast<int16_t>(a + 1);
    }
    CNETDATA.netline_count = kMaxNetLines;
  }

  qmp::HeadlessGraphics plain_host_;
  qmtest::StepNet net_;
  int32_t west_ = 0, first_ = 0, across_ = 0;
};

TEST_F(NetEditCommands, WhatEachCommandTakesAndWhatEscLeaves) {
  // The picks: the west edge of the outline, the ordinary line x = 6000 from y 0 to 6000, and the
  // line y = 6000 from x 0 to 6000, made a main side beforehand.
  const std::vector<const char*> picks = {"point 0 3000", "point 6000 3000", "point 3000 6000"};
  struct Case {
    const char* name;
    void (*run)();
    std::vector<int16_t> after;
    size_t stacked;
  } cases[] = {
      {"delete takes every line", DEL_NETLINE, {0, 0, 0}, 3},
      {"main sides refuse the outline", SET_SPANREIN_NETLINE, {11, 11, 11}, 0},
      {"ordinary lines refuse the outline and ordinary lines", DEL_SPANREIN_NETLINE, {11, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    for (bool esc : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (esc ? ", ended by Esc" : ""));
      CNETDATA.line(west_).kind = kNetLineMainSide;
      CNETDATA.line(first_).kind = kNetLineOrdinary;
      CNETDATA.line(across_).kind = kNetLineMainSide;
      CEDITSTACK.deleted_line_count = 0;
      const std::vector<int16_t> before = kinds();
      for (const char* p : picks) script_.answer(p);
      script_.answer(esc ? "esc" : "end");
      c.run();
      EXPECT_EQ(kinds(), esc ? before : c.after);
      EXPECT_EQ(stack().size(), esc ? 0u : c.stacked);
      EXPECT_EQ(CLAYREIN.current_code, 100) << "left as the pick set it";
      if (!esc && c.run == DEL_NETLINE) {
        EXPECT_EQ(stack(), (std::vector<int16_t>{static_cast<int16_t>(west_), static_cast<int16_t>(first_),
                                                 static_cast<int16_t>(across_)}))
            << "in pick order";
      }
    }
  }
}

TEST_F(NetEditCommands, AFullStackFreesNoFurtherLines) {
  CEDITSTACK.deleted_line_count = kEditStackRoom - 1;
  answers({"point 6000 3000", "point 3000 6000", "end"});
  DEL_NETLINE();
  EXPECT_EQ(CNETDATA.line(first_).kind, kNetLineFree);
  EXPECT_EQ(CNETDATA.line(across_).kind, kNetLineOrdinary) << "picked past the room: stays live";
  EXPECT_EQ(CEDITSTACK.deleted_line_count, kEditStackRoom);
  EXPECT_EQ(CEDITSTACK.deleted_lines[kEditStackRoom - 1], first_);
}

TEST_F(NetEditCommands, AtTheLimitANewLineTakesADeletedSlotAndDividingHasNone) {
  fill_the_store();
  answers({"point 6000 3000", "end"});
  DEL_NETLINE();
  ASSERT_EQ(CNETDATA.line(first_).kind, kNetLineFree);
  // The one free slot goes to a new line: the deletion can no longer be taken back.
  const int32_t added = store_new_netline(node_at(0, 0), node_at(6000, 6000), kOriginAxis);
  ASSERT_EQ(added, first_);
  EXPECT_EQ(CEDITSTACK.deleted_line_count, 0);
  RESUME_DEL_NETLINE();
  EXPECT_TRUE(script_.shows("prompt: 提示：没有可恢复的网线。"));
  EXPECT_EQ(CNETDATA.line(added).kind, kNetLineMainSide) << "the new line keeps its kind";

  // No slot for a piece: the message, and the net as it was.
  const auto before = std::make_unique<NETLINE_RECORD[]>(kMaxNetLines);
  std::memcpy(before.get(), CNETDATA.lines, sizeof CNETDATA.lines);
  answers({"point 18000 6000", "end"});
  ADD_SPANREIN_NETLINENODE();
  EXPECT_TRUE(script_.shows("网线太多> 5000 !"));
  EXPECT_EQ(std::memcmp(before.get(), CNETDATA.lines, sizeof CNETDATA.lines), 0);
}

TEST_F(NetEditCommands, RowsOnASideMergedAwayFollowItAndADivisionFindsEveryUsedNodeAfter) {
  const int32_t lower = line_at(0, 6000, 0, 12000), upper = line_at(0, 12000, 0, 18000);
  ASSERT_NE(lower, 0);
  ASSERT_NE(upper, 0);
  ASSERT_LT(lower, upper);
  CNETDATA.line(lower).kind = CNETDATA.line(upper).kind = kNetLineMainSide;
  // Row 3 (the support row of group 3) in use, row 4 deleted by the bar editor and still on its undo
  // list, row 5 a freed slot: all three name the upper side, and so does group 3.
  for (int32_t i : {3, 4, 5}) CREINSITE.bar(i).first_line = CREINSITE.bar(i).second_line = static_cast<int16_t>(upper);
  CREINSITE.bar(4).in_use = 0;
  CREINSITE.bar(5).in_use = 0;
  CEDITSTACK.deleted_bars[0] = 4;
  CEDITSTACK.deleted_bar_count = 1;
  MOTHER_RECORD& group = CMOTHERREIN.group(3);
  group.start_lines[0] = static_cast<int16_t>(upper);
  group.start_line = static_cast<int16_t>(upper);

  answers({"point 0 12000", "end"});
  DEL_SPANREIN_NETLINENODE();
  EXPECT_EQ(CNETDATA.line(upper).kind, kNetLineFree);
  EXPECT_EQ(line_at(0, 6000, 0, 18000), lower);
  for (int32_t i : {3, 4}) {
    EXPECT_EQ(CREINSITE.bar(i).first_line, lower) << "row " << i;
    EXPECT_EQ(CREINSITE.bar(i).second_line, lower) << "row " << i;
  }
  EXPECT_EQ(CREINSITE.bar(5).first_line, upper) << "a freed slot is not touched";
  EXPECT_EQ(group.start_lines[0], lower);
  EXPECT_EQ(group.start_line, lower);

  // On the same visit a node where only an ordinary line ends (y = 6000 on the east edge) divides
  // the east edge: the merge had counted only the ends of main sides as used.
  const int32_t east = line_at(18000, 0, 18000, 18000);
  ASSERT_NE(east, 0);
  answers({"point 18000 6000", "end"});
  ADD_SPANREIN_NETLINENODE();
  EXPECT_EQ(line_at(18000, 0, 18000, 6000), east);
  const int32_t piece = line_at(18000, 6000, 18000, 18000);
  ASSERT_NE(piece, 0);
  EXPECT_EQ(CNETDATA.line(piece).kind, kNetLineMainSide);
  EXPECT_EQ(CNETDATA.line(piece).origin, kOriginOutline);
}

}  // namespace
