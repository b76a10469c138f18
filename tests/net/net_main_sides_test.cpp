// Main sides divided at the nodes inside them and merged where two meet in line, with the node
// picker's answers, on small nets built by hand; a deleted line restored. Every expected angle is
// worked by hand from the coordinates of its case.
#include "net/net_main_sides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/step_net.h"
#include "net/net_display.h"
#include "net/net_index.h"
#include "net/net_nodes.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

constexpr qmtest::SideLevels kNoSlab{kNoSlabLevel, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel};
constexpr double kDegree = 3.14159265358979323846 / 180.0;

class NetMainSides : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    set_CLAYREIN_defaults();
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }
  void answers(std::initializer_list<const char*> lines) {
    for (const char* l : lines) script_.answer(l);
  }
  static NETLINE_RECORD& line(int32_t l, int32_t i, int32_t j, int16_t kind) {
    NETLINE_RECORD& r = net_.line(l, i, j, kNoSlab);
    r.kind = kind;
    return r;
  }
  // Node n on the circle about (xc, yc) of radius r at angle a (degrees).
  static void node_on_circle(int32_t n, float xc, float yc, double r, double a) {
    net_.node(n, static_cast<float>(xc + r * std::cos(a * kDegree)), static_cast<float>(yc + r * std::sin(a * kDegree)));
  }
  static std::vector<int32_t> candidates(std::vector<int32_t>* lineof = nullptr) {
    std::vector<int32_t> of(kMaxNetNodes), flags(kMaxNetNodes), out;
    GET_CUTNETLINENODE(of.data(), flags.data());
    for (int32_t n = 1; n <= CNETDATA.node_count; ++n) {
      if (flags[n - 1] != 2) continue;
      out.push_back(n);
      if (lineof) lineof->push_back(of[n - 1]);
    }
    return out;
  }
  static std::pair<int32_t, int32_t> ends(int32_t l) { return {CNETDATA.line(l).node_i, CNETDATA.line(l).node_j}; }

  static inline qmtest::StepNet net_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(NetMainSides, CandidatesOfDividingLieInsideAMainSideAndTheFirstSideKeepsThem) {
  // A straight main side from (0, 0) to (10000, 0), and an arc main side about (0, 20000) of
  // radius 5000 from 0 to 90 degrees; every node but 9 is used by an ordinary line to node 20.
  net_.node(1, 0, 0).node(2, 10000, 0).node(20, 20000, 20000);
  net_.node(3, 5000, 0);     // inside: a candidate
  net_.node(4, 9995, 0);     // within 10 of the end
  net_.node(5, 3000, 9);     // 9 mm off the side: a candidate
  net_.node(6, 4000, 11);    // 11 mm off
  net_.node(7, 6000, 0);     // used by no line
  net_.node(8, 5000, -5000); // the far end of a later main side through node 3
  net_.node(10, 0, 20000);   // the arc's centre
  node_on_circle(11, 0, 20000, 5000, 0);
  node_on_circle(12, 0, 20000, 5000, 90);
  node_on_circle(13, 0, 20000, 5000, 45);     // a candidate
  node_on_circle(14, 0, 20000, 5000, 0.05);   // within 0.1 degree of the start
  node_on_circle(15, 0, 20000, 5000, 0.2);    // a candidate
  node_on_circle(16, 0, 20000, 5012, 30);     // 12 mm off the circle
  node_on_circle(17, 0, 20000, 4992, 60);     // 8 mm off: a candidate
  line(1, 1, 2, kNetLineMainSide);
  net_.arc(2, 11, 12, 10, 5000, 0, 90, kNoSlab).kind = kNetLineMainSide;
  line(3, 3, 20, kNetLineOrdinary);
  line(4, 8, 3, kNetLineMainSide).node_j = 20;  // from (5000, -5000) through node 3 on to node 20
  int32_t l = 5;
  for (int32_t n : {4, 5, 6, 13, 14, 15, 16, 17}) line(l++, n, 20, kNetLineOrdinary);
  SET_NODEUSEFLAG();

  std::vector<int32_t> lineof;
  EXPECT_EQ(candidates(&lineof), (std::vector<int32_t>{3, 5, 13, 15, 17}));
  EXPECT_EQ(lineof, (std::vector<int32_t>{1, 1, 2, 2, 2})) << "node 3 lies on line 4 too; line 1 keeps it";

  // The index of the nodes answers what a plain scan of them answers.
  std::vector<int32_t> of_index(kMaxNetNodes), flags_index(kMaxNetNodes), of_plain(kMaxNetNodes), flags_plain(kMaxNetNodes);
  NetLookups indexed(true), plain(false);
  find_cut_nodes(indexed, of_index.data(), flags_index.data());
  find_cut_nodes(plain, of_plain.data(), flags_plain.data());
  EXPECT_EQ(of_index, of_plain);
  EXPECT_EQ(flags_index, flags_plain);
}

TEST_F(NetMainSides, PickingTwoNodesOfOneSideDividesItIntoThreeInEveryMode) {
  struct Case {
    const char* name;
    std::vector<const char*> picks;
  } cases[] = {
      {"cursor, the far node first", {"point 6000 40", "point 3000 0", "end"}},
      {"window", {"tab", "dialog mode3", "window 2000 -100 7000 100", "end"}},
      {"polygon", {"tab", "dialog mode4", "fence 2000 -100 7000 -100 7000 100 2000 100", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_CNETDATA();
    net_.node(1, 0, 0).node(2, 9000, 0).node(3, 3000, 0).node(4, 6000, 0).node(5, 3000, 5000).node(6, 6000, 5000);
    line(1, 1, 2, kNetLineMainSide).origin = kOriginOutline;
    line(2, 3, 5, kNetLineOrdinary);
    line(3, 4, 6, kNetLineOrdinary);
    SET_NODEUSEFLAG();
    for (const char* a : c.picks) script_.answer(a);
    ADD_SPANREIN_NETLINENODE();
    ASSERT_EQ(CNETDATA.netline_count, 5);
    // Line 1 keeps the piece before the nearer node whichever is picked first: a later pick on its
    // piece divides that piece.
    EXPECT_EQ(ends(1), (std::pair<int32_t, int32_t>{1, 3}));
    std::vector<std::pair<int32_t, int32_t>> pieces;
    for (int32_t l : {1, 4, 5}) {
      EXPECT_EQ(CNETDATA.line(l).kind, kNetLineMainSide);
      EXPECT_EQ(CNETDATA.line(l).origin, kOriginOutline);
      pieces.push_back(ends(l));
    }
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {3, 4}, {4, 2}}));
    EXPECT_TRUE(candidates().empty()) << "the nodes are ends of the pieces now";
    EXPECT_TRUE(std::none_of(qmp::headless_graphics().current_figure().entities.begin(),
                             qmp::headless_graphics().current_figure().entities.end(),
                             [](const qmp::Entity& e) { return e.kind == qmp::EntityKind::PointMark; }))
        << "the purple marks are gone";
  }
}

TEST_F(NetMainSides, NothingToDivideOrEscChangesNothing) {
  net_.node(1, 0, 0).node(2, 9000, 0).node(3, 3000, 0).node(4, 3000, 5000);
  line(1, 1, 2, kNetLineMainSide);
  line(2, 3, 4, kNetLineOrdinary);
  SET_NODEUSEFLAG();
  answers({"point 3000 0", "esc"});
  ADD_SPANREIN_NETLINENODE();
  EXPECT_EQ(CNETDATA.netline_count, 2);
  EXPECT_EQ(ends(1), (std::pair<int32_t, int32_t>{1, 2}));

  CNETDATA.line(2).kind = kNetLineFree;  // no line ends inside the side any more
  SET_NODEUSEFLAG();
  ADD_SPANREIN_NETLINENODE();
  EXPECT_TRUE(script_.shows("prompt: 没有可分断的板边界 !"));
  EXPECT_EQ(CNETDATA.netline_count, 2);
}

TEST_F(NetMainSides, AnArcSideDividedAndMergedBackWithItsAngles) {
  // About node 1 at (0, 0), radius 5000 from node 2 at 10 degrees to node 3 at 80 degrees; node 4 at
  // 45 degrees is the end of an ordinary line.
  net_.node(1, 0, 0).node(5, 10000, 10000);
  node_on_circle(2, 0, 0, 5000, 10);
  node_on_circle(3, 0, 0, 5000, 80);
  node_on_circle(4, 0, 0, 5000, 45);
  net_.arc(1, 3, 2, 1, 5000, 10, 80, kNoSlab).kind = kNetLineMainSide;  // node 3 has the smaller x
  line(2, 4, 5, kNetLineOrdinary);
  SET_NODEUSEFLAG();
  answers({"point 3535.5 3535.5", "end"});
  ADD_SPANREIN_NETLINENODE();
  ASSERT_EQ(CNETDATA.netline_count, 3);
  // Line 1 from node 3 (80) to node 4 (45): the angles exchanged, 45 to 80; the copy from node 4 to
  // node 2 (10), 10 to 45.
  EXPECT_EQ(ends(1), (std::pair<int32_t, int32_t>{3, 4}));
  EXPECT_EQ(CNETDATA.line(1).arc_start, 45000);
  EXPECT_EQ(CNETDATA.line(1).arc_end, 80000);
  EXPECT_EQ(ends(3), (std::pair<int32_t, int32_t>{4, 2}));
  EXPECT_EQ(CNETDATA.line(3).arc_start, 10000);
  EXPECT_EQ(CNETDATA.line(3).arc_end, 45000);
  EXPECT_EQ(CNETDATA.line(3).radius, 50000);
  EXPECT_EQ(CNETDATA.line(3).arc_centre, 1);

  // Merged at node 4: line 1 (its first side in number order) runs from node 3 to node 2 again, its
  // angles the least and the greatest of both pieces'.
  answers({"point 3535.5 3535.5", "end"});
  std::vector<NetLineMerge> merged;
  merge_main_sides_at_picked_nodes(merged);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].kept, 1);
  EXPECT_EQ(merged[0].gone, 3);
  EXPECT_EQ(CNETDATA.line(3).kind, kNetLineFree);
  EXPECT_EQ(ends(1), (std::pair<int32_t, int32_t>{3, 2}));
  EXPECT_EQ(CNETDATA.line(1).arc_start, 10000);
  EXPECT_EQ(CNETDATA.line(1).arc_end, 80000);
  EXPECT_EQ(CNETDATA.used(5), 0) << "the merge leaves used flags on the ends of main sides only";
  EXPECT_EQ(CNETDATA.used(2), 1);
}

TEST_F(NetMainSides, CandidatesOfMergingAreNodesOfExactlyTwoSidesInLine) {
  // The node picked is node 1 at (0, 0); the first side runs to node 2 at (-5000, 0).
  struct Case {
    const char* name;
    bool merges;
    void (*build)();
  } cases[] = {
      {"two straight sides in line", true, [] { line(2, 1, 3, kNetLineMainSide); }},
      {"0.05 degree apart", true,
       [] {
         node_on_circle(3, 0, 0, 5000, 0.05);
         line(2, 1, 3, kNetLineMainSide);
       }},
      {"0.2 degree apart", false,
       [] {
         node_on_circle(3, 0, 0, 5000, 0.2);
         line(2, 1, 3, kNetLineMainSide);
       }},
      {"an ordinary line at the node does not count", true,
       [] {
         line(2, 1, 3, kNetLineMainSide);
         line(3, 1, 4, kNetLineOrdinary);
       }},
      {"three main sides", false,
       [] {
         line(2, 1, 3, kNetLineMainSide);
         line(3, 1, 4, kNetLineMainSide);
       }},
      {"a straight side meets an arc", false,
       [] {
         // About (2500, -2500) from node 3 at 45 degrees to node 1 at 135 degrees.
         net_.node(9, 2500, -2500);
         net_.arc(2, 1, 3, 9, 3535.53f, 45, 135, kNoSlab).kind = kNetLineMainSide;
       }},
      {"seven main sides: counted, six far ends kept", false,
       [] {
         line(2, 1, 3, kNetLineMainSide);
         for (int32_t k = 0; k < 5; ++k) {
           node_on_circle(10 + k, 0, 0, 3000, 100 + 30 * k);
           line(3 + k, 1, 10 + k, kNetLineMainSide);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_CNETDATA();
    qmp::headless_graphics().reset();
    net_.node(1, 0, 0).node(2, -5000, 0).node(3, 5000, 0).node(4, 0, 5000);
    line(1, 2, 1, kNetLineMainSide);
    c.build();
    if (c.merges) answers({"point 0 0", "end"});
    std::vector<NetLineMerge> merged;
    merge_main_sides_at_picked_nodes(merged);
    EXPECT_EQ(merged.size(), c.merges ? 1u : 0u);
    if (c.merges) {
      EXPECT_EQ(ends(1).first, 2);
    }
  }
  EXPECT_TRUE(script_.shows("prompt: 没有可合并的板边界 !"));
}

TEST_F(NetMainSides, TwoArcsMergeOnlyAboutOneCentre) {
  for (float shift : {0.0f, 20.0f}) {
    SCOPED_TRACE(shift);
    reset_CNETDATA();
    // Node 1 at 90 degrees on the circle about node 4 at (0, -5000); node 2 at 135 and node 3 at 45
    // degrees; the second arc about node 5, `shift` mm from node 4.
    net_.node(4, 0, -5000).node(5, shift, -5000).node(1, 0, 0);
    node_on_circle(2, 0, -5000, 5000, 135);
    node_on_circle(3, 0, -5000, 5000, 45);
    net_.arc(1, 2, 1, 4, 5000, 90, 135, kNoSlab).kind = kNetLineMainSide;
    net_.arc(2, 1, 3, 5, 5000, 45, 90, kNoSlab).kind = kNetLineMainSide;
    if (shift == 0.0f) answers({"point 0 0", "end"});
    std::vector<NetLineMerge> merged;
    merge_main_sides_at_picked_nodes(merged);
    ASSERT_EQ(merged.size(), shift == 0.0f ? 1u : 0u);
    if (shift != 0.0f) continue;
    EXPECT_EQ(ends(1), (std::pair<int32_t, int32_t>{2, 3}));
    EXPECT_EQ(CNETDATA.line(1).arc_start, 45000);
    EXPECT_EQ(CNETDATA.line(1).arc_end, 135000);
  }
}

TEST_F(NetMainSides, AChainOfThreeSidesMergedAtBothInnerNodesLeavesOneLine) {
  net_.node(1, 0, 0).node(2, 3000, 0).node(3, 6000, 0).node(4, 9000, 0);
  // Numbered against their order, so that the line the second merge finds was made by the first.
  line(1, 3, 4, kNetLineMainSide);
  line(2, 2, 3, kNetLineMainSide);
  line(3, 1, 2, kNetLineMainSide);
  answers({"tab", "dialog mode3", "window 1000 -100 8000 100", "end"});
  std::vector<NetLineMerge> merged;
  merge_main_sides_at_picked_nodes(merged);
  ASSERT_EQ(merged.size(), 2u);
  int32_t live = 0;
  for (int32_t l = 1; l <= 3; ++l) {
    if (CNETDATA.line(l).kind == kNetLineFree) continue;
    ++live;
    EXPECT_EQ(ends(l), (std::pair<int32_t, int32_t>{1, 4}));
  }
  EXPECT_EQ(live, 1);
}

TEST_F(NetMainSides, RestoringTakesTheNewestDeletedLineBackInItsKind) {
  net_.node(1, 0, 0).node(2, 6000, 0).node(3, 6000, 6000);
  line(1, 1, 2, kNetLineFree).origin = kOriginOutline;
  line(2, 2, 3, kNetLineFree);  // a main side the user had added
  line(3, 1, 3, kNetLineOrdinary);
  CEDITSTACK.deleted_lines[0] = 1;
  CEDITSTACK.deleted_lines[1] = 3;  // no longer a deletion: its slot holds a live line
  CEDITSTACK.deleted_lines[2] = 2;
  CEDITSTACK.deleted_line_count = 3;
  RESUME_DEL_NETLINE();
  EXPECT_EQ(CNETDATA.line(2).kind, kNetLineOrdinary);
  EXPECT_EQ(CEDITSTACK.deleted_line_count, 2);
  RESUME_DEL_NETLINE();
  EXPECT_EQ(CNETDATA.line(1).kind, kNetLineMainSide) << "an outline edge comes back as a main side";
  EXPECT_EQ(CNETDATA.line(3).kind, kNetLineOrdinary) << "a live line is not touched";
  EXPECT_EQ(CEDITSTACK.deleted_line_count, 0);
  RESUME_DEL_NETLINE();
  EXPECT_TRUE(script_.shows("prompt: 提示：没有可恢复的网线。"));
  // Drawn at once on the net layer: the ordinary line in the net colour, the edge in the main-side
  // colour.
  std::vector<int32_t> colours;
  for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities)
    if (e.pen.layer == CLAYREIN.net_layer && e.kind == qmp::EntityKind::Line) colours.push_back(e.pen.colour);
  EXPECT_EQ(colours, (std::vector<int32_t>{CLAYREIN.net_colour, CLAYREIN.net_colour + 10}));
}

}  // namespace
