// Editing computed items on the hand-written stores of tests/fixtures/computed_bars.h: the
// write-back rules and their deletions, the bar texts, the band dialog's question and overhang
// limit, the corner moves (snap, repeats, Esc while dragging, a full outline, an outline that would
// keep two corners) and the empty stores.
#include "bars/calc_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "dialogs/calc_edit_dialogs.h"
#include "fixtures/computed_bars.h"
#include "fixtures/demo_raft_session.h"
#include "net/calc_display.h"
#include "net/calc_edit.h"
#include "net/calc_import.h"

namespace {

using namespace qm;

// Tests either run a whole command from scripted answers, or fill the pick list and call the
// write-back and dialog functions directly. Both ways work on the same global stores, which SetUp
// reads in anew for each test.
class CalcEdit : public qmtest::DemoRaftSession {
 protected:
  CalcEdit() : DemoRaftSession(plain_host_) {}
  void SetUp() override {
    DemoRaftSession::SetUp();
    qmtest::CurrentDir in(project_.path());
    qmtest::read_computed_bars(project_.path());
    SHOW_CALCREINDATA();
  }
  // Stands in for a pick on the plan: one item, by its number counted from 1.
  void pick_only(int16_t i) {
    CLAYREIN.picked_bar_count = 1;
    CEDITSTACK.picked_first[0] = i;
  }
  qmp::HeadlessGraphics plain_host_;
};

TEST(CalcBarText, IsReadWithAnAtSignADashOrAsZero) {
  struct Case {
    const char* text;
    int32_t d, s;
  } cases[] = {{"16@150", 16, 150}, {"16-150", 16, 150}, {"0", 0, 0}, {"16", 20, 200}, {"16@", 16, 200},
               {"abc", 20, 200},    {"0@0", 0, 0},      {"00", 20, 200}};
  for (const Case& c : cases) {
    // The old values are set before each reading because text that cannot be read leaves them
    // alone. "16" has no separator and changes neither, "16@" changes the diameter only, and a
    // single "0" sets both to 0 where "00" does not.
    int32_t d = 20, s = 200;
    read_bar_text(c.text, d, s);
    EXPECT_EQ(d, c.d) << c.text;
    EXPECT_EQ(s, c.s) << c.text;
  }
  EXPECT_EQ(bar_text(16, 150), "16@150");
}

// A face has no bars when either its diameter or its spacing is 0. The last case uses one of each,
// 16@0 on top and 0@200 below, and the region is deleted by setting its corner count to 0.
TEST_F(CalcEdit, RegionWriteBackFollowsTheRegionContentAndDeletesARegionWithoutBars) {
  struct Case {
    const char* what;
    int32_t content, top_d, top_s, bottom_d, bottom_s;
    int16_t diameters[2], spacings[2], corners;
  } cases[] = {
      {"both faces", 0, 16, 150, 14, 100, {16, 14}, {150, 100}, 4},
      {"bottom only: the top values stay", 2, 16, 150, 14, 100, {12, 14}, {200, 100}, 4},
      {"top only: the bottom values stay", 1, 16, 150, 14, 100, {16, 12}, {150, 200}, 4},
      {"a top spacing of 0 and a bottom diameter of 0 delete it", 0, 16, 0, 0, 200, {16, 0}, {0, 200}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes into region 1, and the last one deletes it, so the region is put back to
    // four corners and 12@200 on both faces first.
    CCALCREIN.regions[0].corner_count = 4;
    CCALCREIN.regions[0].diameters[0] = CCALCREIN.regions[0].diameters[1] = 12;
    CCALCREIN.regions[0].spacings[0] = CCALCREIN.regions[0].spacings[1] = 200;
    CLAYREIN.region_direction = c.content;
    write_region_values(1, 1, 1, 1, 1, c.top_d, c.top_s, 1, c.bottom_d, c.bottom_s, 12.345f);
    const REGIONREIN_RECORD& r = CCALCREIN.regions[0];
    EXPECT_EQ(r.diameters[0], c.diameters[0]);
    EXPECT_EQ(r.diameters[1], c.diameters[1]);
    EXPECT_EQ(r.spacings[0], c.spacings[0]);
    EXPECT_EQ(r.spacings[1], c.spacings[1]);
    EXPECT_EQ(r.corner_count, c.corners);
    // 12.345 x 100 = 1234.5, which goes up to 1235.
    EXPECT_EQ(r.angle, 1235) << "degrees x 100, rounded";
  }
}

TEST_F(CalcEdit, ADeletedRegionLeavesThePlanAndTheNextFile) {
  answers({"point 4000 9000", "end", "dialog ok top_bars=16@0 bottom_bars=0@200", "end"});
  MODIFY_CALC_REGIONREIN();
  EXPECT_EQ(CCALCREIN.regions[0].corner_count, 0);
  EXPECT_FALSE(script_.shows("表示要删除区域配筋")) << "the bottom diameter alone is 0: no question";
  // This is the label the region's top bars would carry if it were still drawn with the new
  // values.
  for (const qmp::Entity& e : host_.current_figure().entities) EXPECT_NE(e.text, "1-T:16@0");
}

TEST_F(CalcEdit, TheBandDialogAsksBeforeDeletingAndKeepsOverhangsAtMinus10OrMore) {
  pick_only(1);
  // The dialog takes these by reference and changes them in place. ok starts at 9 so that the 1
  // checked below must come from the call.
  int32_t fc = 1, ctd = 20, cts = 100, cbd = 18, cbs = 150, fm = 1, mtd = 16, mts = 200, mbd = 14, mbs = 200;
  int32_t fw = 1, up = 1000, lo = 800, fo = 1, st = 500, en = 300, ok = 9;
  // The first OK finds both column diameters at 0 and asks. No returns to the dialog with the
  // values kept, so the second OK asks again, and Yes accepts the deletion.
  answers({"dialog look start=-10 end=-11 column_top=16", "dialog ok column_top=0 column_bottom=0", "msgbox no",
           "dialog ok", "msgbox yes"});
  DLG_EDIT_BANDREIN(fc, ctd, cts, cbd, cbs, fm, mtd, mts, mbd, mbs, fw, up, lo, fo, st, en, ok,
                    SHOW_MODIFY_CALCBANDREIN);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(st, -10);
  EXPECT_EQ(en, 300) << "-11 puts the old value back";
  EXPECT_EQ(ctd, 0);
  EXPECT_EQ(cts, 0) << "Yes sets both spacings to 0";
  EXPECT_EQ(cbs, 0);
  EXPECT_TRUE(script_.shows("钢筋的直径为0，表示要删除板带配筋 ?"));
  EXPECT_TRUE(script_.shows("column_top: text \"板面\" = \"20@100\"")) << "\"16\" changes nothing";
  EXPECT_TRUE(script_.shows("end: text \"尾端外挑长\" = \"300\""));
  // The dialog has only changed the local values; this call puts them into band 1.
  write_band_values(1, fc, ctd, cts, cbd, cbs, fm, mtd, mts, mbd, mbs, fw, up, lo, fo, st, en, 5);
  EXPECT_EQ(CCALCREIN.bands[0].words[kBandNode1 - 1], 0) << "deleted";
  // The overhang goes into all five start entries, even though the same call deletes the band.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(CCALCREIN.bands[0].words[kBandStartOverhangs - 1 + k], -10) << k;
}

TEST_F(CalcEdit, ACornerMovedAwayFromFlaggedNodesStaysWhereItIsDroppedEscapesAndAFullOutline) {
  // With no node flagged there is nothing to snap to, so the dropped corner must keep the exact
  // coordinates of the click.
  std::fill(std::begin(CNETDATA.node_used), std::end(CNETDATA.node_used), 0);
  struct Case {
    const char* what;
    std::vector<const char*> script;
    int32_t n;      // corners after the move
    int32_t moved;
    float x, y;     // corner K afterwards
    int32_t k;
  } cases[] = {
      {"to a point where no flagged node lies", {"point 18000 18000", "point 16000 17000"}, 4, 1, 16000, 17000, 2},
      {"Esc while dragging a new corner removes it", {"point 9000 0", "esc"}, 4, 0, 18000, 0, 1},
      {"Esc while dragging an existing corner puts it back", {"point 18000 0", "move 1 1", "esc"}, 4, 0, 18000, 0, 1},
      {"a click on an edge inserts a corner", {"point 9000 0", "point 9000 -500"}, 5, 1, 9000, -500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The outline is a square of 18000 in arrays with room for the 200 corners an outline may
    // have. A click at (9000, 0) is on the edge from corner 0 to corner 1, so the new corner goes
    // in at index 1 and the old corner 1 moves up to index 2.
    float x[200] = {0, 18000, 18000, 0}, y[200] = {0, 0, 18000, 18000};
    int32_t n = 4, moved = 9;
    for (const char* a : c.script) script_.answer(a);
    MOVE_REGIONCORNERCOOR(n, x, y, moved);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(x[c.k], c.x);
    EXPECT_EQ(y[c.k], c.y);
    // All answers must be used up. The scripts that end on a drop have no Esc after it, so one
    // call makes one move and returns.
    EXPECT_FALSE(script_.left_over());
  }
  // A full outline takes no 201st corner: the edge click is asked again.
  std::vector<float> x(200), y(200);
  // Corners 0 to 99 run along y = 0 and 100 to 199 back along y = 18000, 180 apart. The click at
  // (90, 0) is therefore halfway along the first edge, away from both its corners.
  for (int k = 0; k < 200; ++k) {
    x[static_cast<size_t>(k)] = k < 100 ? 180.0f * k : 18000.0f - 180.0f * (k - 100);
    y[static_cast<size_t>(k)] = k < 100 ? 0.0f : 18000.0f;
  }
  int32_t n = 200, moved = 9;
  answers({"point 90 0", "esc"});
  MOVE_REGIONCORNERCOOR(n, x.data(), y.data(), moved);
  EXPECT_EQ(n, 200);
  EXPECT_EQ(moved, 0);
}

TEST_F(CalcEdit, WriteBackSnapsToFlaggedNodesDropsRepeatsAndUndoesAnOutlineOfTwoCorners) {
  // Region 3 (corners 5 7 14 13: (6000,0) (12000,0) (12000,6000) (6000,6000)).
  flag_live_net_nodes(CNETDATA.node_used);
  // The flags set above are what makes a dropped corner snap: the drop at (6050, 5950) is about 71
  // mm from the node at (6000, 6000) and takes it.
  pick_only(3);
  // Corner 3 onto corner 4's node: the repeat goes, three corners stay.
  answers({"point 12000 6000", "point 6050 5950", "esc"});
  // Unlike MOVE_REGIONCORNERCOOR, this goes on asking after a move, so its scripts end with Esc.
  MODI_REGIONREIN_NODE();
  EXPECT_EQ(CCALCREIN.regions[2].corner_count, 3);
  // The move gives 5 7 13 13, and the repeated 13 is dropped.
  EXPECT_EQ(std::vector<int16_t>(CCALCREIN.regions[2].corners, CCALCREIN.regions[2].corners + 3),
            (std::vector<int16_t>{5, 7, 13}));
  // The triangle: a corner moved onto its neighbour would leave two corners, so the move is undone.
  answers({"point 12000 0", "point 6000 0", "esc"});
  MODI_REGIONREIN_NODE();
  EXPECT_EQ(CCALCREIN.regions[2].corner_count, 3);
  // The move would give 5 5 13, which is two corners once the repeat is gone, so node 7 comes
  // back.
  EXPECT_EQ(CCALCREIN.regions[2].corners[1], 7);
}

TEST_F(CalcEdit, EmptyStoresShowTheirMessagesAndLeaveTheNetNodeFlags) {
  // 7 is used so that flags cleared to 0 or set to 1 by a command would show up. The first and
  // last entries are checked at the end.
  std::fill(std::begin(CNETDATA.node_used), std::end(CNETDATA.node_used), 7);
  CCALCREIN.region_count = CCALCREIN.support_count = CCALCREIN.column_bottom_count = CCALCREIN.band_count = 0;
  // One answer for each of the four commands, which show their message in a box and wait for it.
  answers({"msgbox ok", "msgbox ok", "msgbox ok", "msgbox ok"});
  MODIFY_CALC_REGIONREIN();
  MODIFY_CALC_SIDEREIN();
  MODIFY_CALC_COLUBOTREIN();
  MODIFY_CALC_BANDREIN();
  for (const char* m : {"本工程没有区域钢筋信息存在", "本工程没有支座短筋信息存在", "本工程没有柱下短筋信息存在",
                        "本工程没有板带信息存在"})
    EXPECT_TRUE(script_.shows(m)) << m;
  EXPECT_EQ(CNETDATA.node_used[0], 7);
  EXPECT_EQ(CNETDATA.node_used[kMaxNetNodes - 1], 7);
}

TEST_F(CalcEdit, TheRegionCommandPutsTheNetNodeFlagsBackAndCancelPutsTheCornersBack) {
  std::fill(std::begin(CNETDATA.node_used), std::end(CNETDATA.node_used), 7);
  // Picks region 1, opens the corner move from its dialog, drags corner 3 from (18000, 18000) to
  // (12000, 12000) and returns with Esc. The Cancel that follows must also undo this finished
  // move.
  answers({"point 4000 9000", "end", "dialog nodes", "point 18000 18000", "point 12000 12000", "esc",
           "dialog cancel", "end"});
  MODIFY_CALC_REGIONREIN();
  EXPECT_EQ(CCALCREIN.regions[0].corners[2], 3) << "corner 3 is node 3 again";
  // The command may use the flags for snapping while it runs, but has to leave them as it found
  // them.
  EXPECT_EQ(CNETDATA.node_used[0], 7);
}

}  // namespace
