// Forming the net of the small raft of the test fixtures, and the outline, span and merge rules on
// small hand-made models. Expected values are worked by hand from the fixture's coordinates.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/largest_slab.h"
#include "fixtures/model_builder.h"
#include "fixtures/module_reset.h"
#include "fixtures/net_models.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "model/model_reader.h"
#include "model/model_reader_image.h"
#include "net/net_forming.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/host/transcript.h"

namespace {

using namespace qm;

class NetForming : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    Int3RecStore.clear();
  }
  void TearDown() override {
    Int3RecStore.clear();
    FreshBlocks::TearDown();
  }
  // The model's blocks and stores as start-up leaves them, then the net formed with its levels,
  // spans and beam kinds.
  static void form(const qmtest::ModelBuilder& b) {
    ASSERT_TRUE(qmtest::load_model_blocks(b));
    FORM_QUILLMAR_USEDATA();
    GET_NETLINE_LEFTRIGHT_ELEVATION();
    SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
    DESIDE_BEAMKIND();
  }
};

// One expected net line: kind, nodes, origin, beam kind, width, offset, arc centre, levels (left
// bottom and top, right bottom and top), radius, angles, axis label, spans and bounding lines.
struct Line {
  int16_t kind, i, j;
  int8_t origin, beam_kind;
  int16_t width, offset, centre;
  int16_t lb, lt, rb, rt;
  int32_t radius, a1, a2;
  const char* label;
  int32_t left, right, left_line, right_line;
};
constexpr int16_t X = kNoSlabLevel;
constexpr Line freed(int16_t i, int16_t j) { return {0, i, j, 0, 0, 0, 0, 0, X, X, X, X, 0, 0, 0, "", 0, 0, 0, 0}; }

void expect_line(int32_t l, const Line& w) {
  const NETLINE_RECORD& r = CNETDATA.line(l);
  const NETLINE_SPAN_RECORD& s = CNETDATA.span(l);
  SCOPED_TRACE("net line " + std::to_string(l));
  EXPECT_EQ(r.kind, w.kind);
  EXPECT_EQ(r.node_i, w.i);
  EXPECT_EQ(r.node_j, w.j);
  EXPECT_EQ(r.origin, w.origin);
  if (w.kind == 0) return;  // a freed line keeps what it held
  EXPECT_EQ(r.beam_kind, w.beam_kind);
  EXPECT_EQ(r.width, w.width);
  EXPECT_EQ(r.offset, w.offset);
  EXPECT_EQ(r.arc_centre, w.centre);
  EXPECT_EQ(r.left_bottom, w.lb);
  EXPECT_EQ(r.left_top, w.lt);
  EXPECT_EQ(r.right_bottom, w.rb);
  EXPECT_EQ(r.right_top, w.rt);
  EXPECT_EQ(r.radius, w.radius);
  EXPECT_EQ(r.arc_start, w.a1);
  EXPECT_EQ(r.arc_end, w.a2);
  EXPECT_EQ(std::string(r.axis_label, 5), std::string(w.label));
  EXPECT_EQ(s.left_span, w.left);
  EXPECT_EQ(s.right_span, w.right);
  EXPECT_EQ(s.left_neighbour, w.left_line);
  EXPECT_EQ(s.right_neighbour, w.right_line);
}

// The small raft: 16 grid nodes 6000 apart (node 1 + i + 4 j at (6000 i, 6000 j)), the arc centre 17
// and its lowest point 18; beams of 400 on grid lines 2 and 3, walls of 240 on line D and on line 1
// from node 5 to 13, columns on every grid node (so nothing merges), zone 1 (600 thick, bottom
// -2.0 m) over the outer ring. Worked by hand: beams first (lines 1 to 6), then the grid segments in
// file order (lines A, B, C, D, 1, 2, 3, 4, R; beam segments are found and shared), walls turn their
// axis lines into wall lines, the ring's axis lines are freed by the outline, and the outline's four
// sides come last, each merged along its whole side. Vertical lines have their left to the west,
// horizontal ones to the north. Spans: axis lines bound nothing; the outline is a bound.
TEST_F(NetForming, TheSmallRaftFormsTheNetWorkedOutByHand) {
  form(qmtest::small_raft_model());
  EXPECT_EQ(CNETDATA.node_count, 18);
  ASSERT_EQ(CNETDATA.netline_count, 30);
  const int16_t B = -2000, T = -1400;
  const Line want[30] = {
      {1, 2, 6, 2, 3, 400, 0, 0, B, T, B, T, 0, 0, 0, "2    ", 6000, 6000, 27, 4},
      {1, 6, 10, 2, 3, 400, 0, 0, B, T, B, T, 0, 0, 0, "2    ", 6000, 6000, 20, 5},
      {1, 10, 14, 2, 3, 400, 0, 0, B, T, B, T, 0, 0, 0, "2    ", 6000, 6000, 21, 6},
      {1, 3, 7, 2, 3, 400, 0, 0, B, T, B, T, 0, 0, 0, "3    ", 6000, 6000, 1, 29},
      {1, 7, 11, 2, 3, 400, 0, 0, B, T, B, T, 0, 0, 0, "3    ", 6000, 6000, 2, 29},
      {1, 11, 15, 2, 3, 400, 0, 0, B, T, B, T, 0, 0, 0, "3    ", 6000, 6000, 3, 29},
      freed(1, 2), freed(2, 3), freed(3, 4),  // line A lies on the outline
      {1, 5, 6, 0, 0, 0, 0, 0, B, T, B, T, 0, 0, 0, "B    ", 12000, 6000, 16, 28},
      {1, 6, 7, 0, 0, 0, 0, 0, B, T, B, T, 0, 0, 0, "B    ", 12000, 6000, 17, 28},
      {1, 7, 8, 0, 0, 0, 0, 0, B, T, B, T, 0, 0, 0, "B    ", 12000, 6000, 18, 28},
      {1, 9, 10, 0, 0, 0, 0, 0, B, T, B, T, 0, 0, 0, "C    ", 6000, 12000, 16, 28},
      {1, 10, 11, 0, 0, 0, 0, 0, B, T, B, T, 0, 0, 0, "C    ", 6000, 12000, 17, 28},
      {1, 11, 12, 0, 0, 0, 0, 0, B, T, B, T, 0, 0, 0, "C    ", 6000, 12000, 18, 28},
      // Walls on line D: the slab is to their right (south); nothing bounds their north.
      {1, 13, 14, 4, 3, 240, 0, 0, X, X, B, T, 0, 0, 0, "D    ", 0, 18000, 0, 28},
      {1, 14, 15, 4, 3, 240, 0, 0, X, X, B, T, 0, 0, 0, "D    ", 0, 18000, 0, 28},
      {1, 15, 16, 4, 3, 240, 0, 0, X, X, B, T, 0, 0, 0, "D    ", 0, 18000, 0, 28},
      freed(1, 5),
      // The wall from node 5 to 13 is divided at node 9 and takes the two axis lines there.
      {1, 5, 9, 4, 3, 240, 0, 0, X, X, B, T, 0, 0, 0, "1    ", 0, 6000, 0, 2},
      {1, 9, 13, 4, 3, 240, 0, 0, X, X, B, T, 0, 0, 0, "1    ", 0, 6000, 0, 3},
      freed(4, 8), freed(8, 12), freed(12, 16),
      // The arc R about node 17, radius 4242.6407, south of the slab; its middle probe looks north.
      {1, 2, 18, 0, 0, 0, 0, 17, X, X, X, X, 42426, 225000, 270000, "R    ", 0, 0, 28, 0},
      {1, 18, 3, 0, 0, 0, 0, 17, X, X, X, X, 42426, 270000, 315000, "R    ", 0, 0, 28, 0},
      // The outline: kind 11, origin 1, slope 100, no label.
      {11, 1, 13, 1, 0, 0, 0, 0, X, X, B, T, 0, 0, 0, "     ", 0, 6000, 0, 2},
      {11, 1, 4, 1, 0, 0, 0, 0, B, T, X, X, 0, 0, 0, "     ", 18000, 0, 17, 0},
      {11, 4, 16, 1, 0, 0, 0, 0, B, T, X, X, 0, 0, 0, "     ", 6000, 0, 5, 0},
      {11, 13, 16, 1, 0, 0, 0, 0, X, X, B, T, 0, 0, 0, "     ", 0, 18000, 0, 28},
  };
  for (int32_t l = 1; l <= 30; ++l) expect_line(l, want[l - 1]);
  for (int32_t l = 1; l <= 6; ++l) {
    EXPECT_EQ(CNETDATA.line(l).beam_value2, 900);
    EXPECT_EQ(CNETDATA.line(l).beam_bottom, 900 - 1500);
  }
  for (int32_t l = 27; l <= 30; ++l) EXPECT_EQ(CNETDATA.line(l).outline_slope, 100);

  ASSERT_EQ(CNETDATA.block_count, 1);
  const RAFTBLOCK_RECORD& b = CNETDATA.block(1);
  EXPECT_EQ(b.zone, 1);
  EXPECT_EQ(b.pit_flag, 0);
  EXPECT_EQ(b.slope, 100);
  EXPECT_EQ(b.thickness, 600);
  EXPECT_FLOAT_EQ(b.bottom_level, -2.0f);
  ASSERT_EQ(b.corner_count, 4);
  const float corners[4][2] = {{0, 0}, {18000, 0}, {18000, 18000}, {0, 18000}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(b.x[k], corners[k][0]) << k;
    EXPECT_FLOAT_EQ(b.y[k], corners[k][1]) << k;
    EXPECT_EQ(b.edge_value[k], 0) << k;
  }
  EXPECT_EQ(CLAYREIN.offset_switch, 0);
  EXPECT_EQ(CLAYREIN.slab_depth, 600);
}

// Nodes 1 (0,0), 2 (6000,0), 3 (12000,0), 4 (12000,6000), 5 (0,6000), 6 (12000,3000), 7 (6000,3000):
// a main region over the whole rectangle and a region inside it (link -1, zone 2) over its south-
// east quarter, whose corners 2 and 6 lie on the main region's edges.
qmtest::ModelBuilder region_in_region() {
  qmtest::ModelBuilder b;
  int n1 = b.node(0, 0), n2 = b.node(6000, 0), n3 = b.node(12000, 0), n4 = b.node(12000, 6000), n5 = b.node(0, 6000),
      n6 = b.node(12000, 3000), n7 = b.node(6000, 3000);
  b.straight_grid_line({n1, n2, n3}, "A");
  b.straight_grid_line({n3, n6, n4}, "3");
  b.straight_grid_line({n5, n4}, "B");
  b.straight_grid_line({n1, n5}, "1");
  b.straight_grid_line({n7, n6}, "C");
  b.straight_grid_line({n2, n7}, "2");
  int z1 = b.raft_zone(600, -2.0f), z2 = b.raft_zone(800, -2.5f);
  b.raft_region(z1, {b.segment(n1, n2), b.segment(n2, n3), b.segment(n3, n6), b.segment(n6, n4), b.segment(n5, n4),
                     b.segment(n1, n5)});
  b.raft_region(z2, {b.segment(n2, n3), b.segment(n3, n6), b.segment(n7, n6), b.segment(n2, n7)}, 0.5f, -1);
  return b;
}

TEST_F(NetForming, CornersOfAnInnerRegionSplitTheOutlineAndItsLinesStayApart) {
  form(region_in_region());
  // The eight axis lines all lie on outline segments and are freed; the outline lines follow.
  ASSERT_EQ(CNETDATA.netline_count, 16);
  for (int32_t l = 1; l <= 8; ++l) EXPECT_EQ(CNETDATA.line(l).kind, kNetLineFree) << l;
  const int16_t B1 = -2000, T1 = -1400, B2 = -2500, T2 = -1700;
  struct Want {
    int16_t i, j, slope, corner;
    int16_t lb, lt, rb, rt;
  } want[8] = {
      {1, 5, 100, 0, X, X, B1, T1},  // the main region's west side
      {1, 2, 100, 0, B1, T1, X, X},  // its south side, split at the inner region's corner 2
      {2, 3, 100, 0, B2, T2, X, X},  // shared with the inner region, which is preferred beside it
      {3, 6, 100, 0, B2, T2, B2, T2},
      {6, 4, 100, 0, B1, T1, X, X},
      {5, 4, 100, 0, X, X, B1, T1},
      {2, 7, 50, 7, B1, T1, B2, T2},  // the inner region's own sides: its slope and corner nodes
      {7, 6, 50, 6, B1, T1, B2, T2},
  };
  want[3] = {3, 6, 100, 0, B2, T2, X, X};
  for (int32_t k = 0; k < 8; ++k) {
    const NETLINE_RECORD& r = CNETDATA.line(9 + k);
    SCOPED_TRACE(9 + k);
    EXPECT_EQ(r.kind, kNetLineMainSide);
    EXPECT_EQ(r.origin, kOriginOutline);
    EXPECT_EQ(r.node_i, want[k].i);
    EXPECT_EQ(r.node_j, want[k].j);
    EXPECT_EQ(r.outline_slope, want[k].slope);
    EXPECT_EQ(r.outline_corner, want[k].corner);
    EXPECT_EQ(r.left_bottom, want[k].lb);
    EXPECT_EQ(r.left_top, want[k].lt);
    EXPECT_EQ(r.right_bottom, want[k].rb);
    EXPECT_EQ(r.right_top, want[k].rt);
  }
  ASSERT_EQ(CNETDATA.block_count, 2);
  const RAFTBLOCK_RECORD& inner = CNETDATA.block(2);
  EXPECT_EQ(inner.region_word, -1);
  EXPECT_EQ(inner.slope, 50);
  EXPECT_EQ(inner.zone, 2);
  ASSERT_EQ(inner.corner_count, 4);
  const int32_t nodes[4] = {2, 3, 6, 7};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(inner.edge_value[k], nodes[k]) << k;
}

// Nodes 1 to 4 a 6000 by 4000 rectangle with its four sides and one region over it; grid line X
// from node 5 (3000, -2000) to node 6 (3000, 2000) crosses the south side at (3000, 0); grid line Y
// from node 7 (4000, -2000) to node 8 (4000, -10) ends 10 short of it.
qmtest::ModelBuilder crossing_outline_model() {
  qmtest::ModelBuilder b;
  int n1 = b.node(0, 0), n2 = b.node(6000, 0), n3 = b.node(6000, 4000), n4 = b.node(0, 4000);
  b.straight_grid_line({n1, n2}, "A");
  b.straight_grid_line({n2, n3}, "2");
  b.straight_grid_line({n4, n3}, "B");
  b.straight_grid_line({n1, n4}, "1");
  int c1 = b.node(3000, -2000), c2 = b.node(3000, 2000);
  b.straight_grid_line({c1, c2}, "X");
  int e1 = b.node(4000, -2000), e2 = b.node(4000, -10);
  b.straight_grid_line({e1, e2}, "Y");
  b.raft_region(b.raft_zone(500, -1.0f), {b.segment(n1, n2), b.segment(n2, n3), b.segment(n4, n3), b.segment(n1, n4)});
  return b;
}

TEST_F(NetForming, AxisLinesCrossingTheOutlineAreSplitUnlessTheCrossingIsAtTheirEnd) {
  const int32_t c1 = 5, c2 = 6, e1 = 7, e2 = 8;
  form(crossing_outline_model());
  // Lines 1 to 4 are the freed sides, 5 the crossing line, 6 the short one, 7 the copy of 5, then
  // the four outline lines.
  ASSERT_EQ(CNETDATA.netline_count, 11);
  const NETLINE_RECORD& first = CNETDATA.line(5);
  const NETLINE_RECORD& copy = CNETDATA.line(7);
  const int32_t crossing = 9;  // the one node added
  EXPECT_EQ(CNETDATA.node_count, 9);
  EXPECT_FLOAT_EQ(net_node_x(crossing), 3000.0f);
  EXPECT_FLOAT_EQ(net_node_y(crossing), 0.0f);
  EXPECT_EQ(first.node_i, c1);
  EXPECT_EQ(first.node_j, crossing);
  EXPECT_EQ(copy.node_i, crossing);
  EXPECT_EQ(copy.node_j, c2);
  EXPECT_EQ(std::string(copy.axis_label, 5), "X    ");
  EXPECT_EQ(copy.kind, kNetLineOrdinary);
  const NETLINE_RECORD& short_line = CNETDATA.line(6);
  EXPECT_EQ(short_line.node_i, e1);
  EXPECT_EQ(short_line.node_j, e2);
  for (int32_t l = 8; l <= 11; ++l) EXPECT_EQ(CNETDATA.line(l).kind, kNetLineMainSide) << l;
}

qmtest::ModelBuilder three_piece_south_side() {
  // Grid line A from (0,0) to (6000,0) through nodes at 2000 and 4000; the middle edge stands 1 mm
  // off, so the outline has corners on both middle nodes and three pieces along the south side.
  qmtest::ModelBuilder b;
  int n1 = b.node(0, 0), m1 = b.node(2000, 0), m2 = b.node(4000, 0), n2 = b.node(6000, 0), n3 = b.node(6000, 4000),
      n4 = b.node(0, 4000);
  b.straight_grid_line({n1, m1, m2, n2}, "A");
  b.straight_grid_line({n2, n3}, "2");
  b.straight_grid_line({n4, n3}, "B");
  b.straight_grid_line({n1, n4}, "1");
  b.raft_region(b.raft_zone(500, -1.0f),
                {b.segment(n1, m1), b.segment(m1, m2), b.segment(m2, n2), b.segment(n2, n3), b.segment(n4, n3),
                 b.segment(n1, n4)});
  b.m.raft_regions[0].edges[1].offset1 = 1;
  return b;
}

TEST_F(NetForming, CollinearOutlinePiecesMergeIntoOneLine) {
  form(three_piece_south_side());
  // The three axis pieces of line A merged into line 1 before the outline: no outline segment holds
  // both its ends, so it stays beside the outline. The outline's three south pieces (lines 8 to 10)
  // become line 8 from node 1 to node 4.
  ASSERT_EQ(CNETDATA.netline_count, 12);
  struct Want {
    int32_t l;
    int16_t kind, i, j;
    int8_t origin;
  } want[] = {
      {1, kNetLineOrdinary, 1, 4, kOriginAxis}, {8, kNetLineMainSide, 1, 4, kOriginOutline},
      {9, kNetLineFree, 2, 3, kOriginOutline},  {10, kNetLineFree, 3, 4, kOriginOutline},
      {7, kNetLineMainSide, 1, 6, kOriginOutline},
  };
  for (const Want& w : want) {
    const NETLINE_RECORD& r = CNETDATA.line(w.l);
    EXPECT_EQ(r.kind, w.kind) << w.l;
    EXPECT_EQ(r.node_i, w.i) << w.l;
    EXPECT_EQ(r.node_j, w.j) << w.l;
    EXPECT_EQ(r.origin, w.origin) << w.l;
  }
  // The corner 1 mm off the grid line stays where the outline put it in the second block pass.
  EXPECT_FLOAT_EQ(CNETDATA.block(1).y[1], 1.0f);
}

TEST_F(NetForming, RepeatedGridSegmentsGiveTheNetByTheFilesNumbers) {
  // File segments: 1 (1,2), 2 (1,2) again, 3 (2,2) degenerate, 4 (2,3), then the other sides; the
  // region lists the sides by file number, after the repeated ones.
  qmtest::ModelBuilder b;
  int n1 = b.node(0, 0), n2 = b.node(6000, 0), n3 = b.node(6000, 4000), n4 = b.node(0, 4000);
  int ga = b.straight_grid_line({n1, n2}, "A");
  b.raw_segment(n1, n2, ga);
  b.raw_segment(n2, n2, ga);
  int g2 = b.straight_grid_line({n2, n3}, "2");
  b.straight_grid_line({n4, n3}, "B");
  b.straight_grid_line({n1, n4}, "1");
  ASSERT_EQ(b.m.segments.size(), 6u);
  b.raft_region(b.raft_zone(500, -1.0f), {1, 4, 5, 6});
  form(b);
  EXPECT_EQ(b.segment(n2, n3), 4);
  EXPECT_EQ(INT3RECOFFILENO(4), 2);
  // One axis line per distinct segment, with its grid line's label; all lie on the outline.
  ASSERT_EQ(CNETDATA.netline_count, 8);
  const struct {
    int i, j;
    const char* label;
  } want[4] = {{n1, n2, "A    "}, {n2, n3, "2    "}, {n4, n3, "B    "}, {n1, n4, "1    "}};
  for (int32_t l = 1; l <= 4; ++l) {
    EXPECT_EQ(CNETDATA.line(l).node_i, want[l - 1].i) << l;
    EXPECT_EQ(CNETDATA.line(l).node_j, want[l - 1].j) << l;
    EXPECT_EQ(std::string(CNETDATA.line(l).axis_label, 5), want[l - 1].label) << l;
  }
  (void)g2;
  const RAFTBLOCK_RECORD& blk = CNETDATA.block(1);
  ASSERT_EQ(blk.corner_count, 4);
  EXPECT_FLOAT_EQ(blk.x[2], 6000.0f);
  EXPECT_FLOAT_EQ(blk.y[2], 4000.0f);
}

TEST_F(NetForming, AModelPastTheLimitsFormsWhatFitsAndSaysWhichLimit) {
  // One straight grid line through n nodes 100 apart: n - 1 grid segments.
  struct Case {
    int nodes;
    int32_t want_nodes;
    bool lines_message, nodes_message;
  } cases[] = {{5001, 5001, false, false}, {5002, 5002, true, false}, {6500, 6000, true, true}};
  for (const Case& c : cases) {
    qmtest::reset_module_and_host();
    qmtest::ModelBuilder b;
    std::vector<int> nodes;
    for (int k = 0; k < c.nodes; ++k) nodes.push_back(b.node(100.0f * k, 0.0f));
    b.straight_grid_line(nodes, "A");
    qmp::TranscriptCapture t;
    form(b);
    SCOPED_TRACE(c.nodes);
    EXPECT_EQ(CNETDATA.node_count, c.want_nodes);
    EXPECT_EQ(CNETDATA.netline_count, std::min(c.nodes - 1, kMaxNetLines));
    EXPECT_EQ(t.contains("网线 5000"), c.lines_message) << t.text();
    EXPECT_EQ(t.contains("节点 6000"), c.nodes_message) << t.text();
    // Without columns the collinear pieces merge into the first line, which ends at the last node
    // the net could take.
    EXPECT_EQ(CNETDATA.line(1).node_i, 1);
    EXPECT_EQ(CNETDATA.line(1).node_j, std::min(c.nodes, kMaxNetLines + 1));
  }
}

TEST_F(NetForming, AWallIsDividedAtTheMarkedNodesOnIt) {
  // The wall runs from node 1 (0, 0) to node 2 (9000, 0).
  struct Node {
    float x, y;
    int32_t mark;
  } nodes[] = {
      {0, 0, 1},     {9000, 0, 1},
      {6000, -9, 1},  // 9 off the wall: a division point
      {3000, 5, 1},   // another, nearer node 1
      {8995, 0, 1},   // within 10 of node 2: not one
      {4500, 11, 1},  // 11 off the wall
      {1500, 0, 0},   // on the wall but not an end of an earlier line
      {5, 0, 1},      // within 10 of node 1
  };
  std::vector<int32_t> marks;
  for (const Node& n : nodes) {
    set_net_node_xy(++CNETDATA.node_count, n.x, n.y);
    marks.push_back(n.mark);
  }
  int32_t count = 0, list[kMaxWallDivision] = {};
  GET_WALL_DIVIDESEGMENT(1, 2, count, list, marks.data());
  ASSERT_EQ(count, 4);
  const int32_t want[4] = {1, 4, 3, 2};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(list[k], want[k]) << k;
}

TEST_F(NetForming, PitsBecomeRegionsNodesAndGridSegmentsAndBlocksFlaggedAsPits) {
  qmtest::ModelBuilder b = qmtest::small_raft_model();
  ASSERT_TRUE(qmtest::load_model_blocks(b));
  const int32_t nodes0 = qmp::CXY_HV_FDT.node_count, lines0 = CJAN.grid_line_count, list0 = CJAN.axis_node_count;
  const int32_t segments0 = Int3RecStore.count();
  CPLASH.count = 1;
  const int32_t pit[9] = {2000, 1000, 0, 0, 100, 0, 3000, 3000, 0};
  std::copy(pit, pit + 9, CPLASH.pits[0]);
  FORM_QUILLMAR_USEDATA();
  EXPECT_EQ(qmp::CXY_HV_FDT.node_count, nodes0 + 4);
  EXPECT_EQ(CJAN.grid_line_count, lines0 + 4);
  EXPECT_EQ(CJAN.axis_node_count, list0 + 16);
  EXPECT_EQ(Int3RecStore.count(), segments0 + 4);
  EXPECT_EQ(CIRAFT.region_count, 2);
  ASSERT_EQ(CNETDATA.block_count, 2);
  EXPECT_EQ(CNETDATA.block(1).pit_flag, 0);
  EXPECT_EQ(CNETDATA.block(2).pit_flag, 1);
  // The pit's corners, 2000 by 1000 about (3000, 3000), are host nodes now; grid line lines0 + 1
  // runs from the first corner to the second.
  EXPECT_NEAR(std::fabs(qmp::CXY_HV_FDT.xy[nodes0][0] - 3000.0f), 1000.0f, 0.01f);
  EXPECT_NEAR(std::fabs(qmp::CXY_HV_FDT.xy[nodes0][1] - 3000.0f), 500.0f, 0.01f);
  Int3Rec last{};
  GETINT3REC(Int3RecStore.count(), last);
  EXPECT_EQ(last[0], nodes0 + 4);
  EXPECT_EQ(last[1], nodes0 + 1);
  EXPECT_EQ(last[2], lines0 + 4);
  EXPECT_EQ(CIRAFT.region(2).offsets[0][1], -100);
}

TEST_F(NetForming, ArcDataOfAGridSegmentRunsCounterClockwisePast360) {
  qmtest::ModelBuilder b;
  const float r = 1000.0f, h = 707.10678f;
  int c = b.node(0, 0), p = b.node(h, -h), q = b.node(h, h), s = b.node(-r, 0);
  int arc = b.arc_grid_line(c, {p, q, s}, "R");
  int line = b.straight_grid_line({p, s}, "S");
  ASSERT_TRUE(qmtest::load_model_blocks(b));
  CNETDATA.node_count = 4;
  struct Case {
    int32_t g, a, b, centre;
    float radius, a1, a2;
  } cases[] = {
      {arc, p, q, c, 1000, 315, 405},  // through 0 degrees: the end angle is raised by 360
      {arc, q, s, c, 1000, 45, 180},
      {line, p, s, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    int32_t centre = -1;
    float radius = -1, a1 = -1, a2 = -1;
    GET_AXIS_ARC(k.g, k.a, k.b, centre, radius, a1, a2);
    EXPECT_EQ(centre, k.centre) << k.a << "-" << k.b;
    EXPECT_NEAR(radius, k.radius, 0.01f) << k.a << "-" << k.b;
    EXPECT_NEAR(a1, k.a1, 1e-3f) << k.a << "-" << k.b;
    EXPECT_NEAR(a2, k.a2, 1e-3f) << k.a << "-" << k.b;
  }
}

TEST_F(NetForming, EdgePointsAreSortedByTheirDistanceFromTheFirst) {
  struct Case {
    std::vector<float> x, want;
  } cases[] = {
      {{0, 3000, 1000, 2000}, {0, 1000, 2000, 3000}},
      // 1000 and -1000 are equally far: the first pass swaps 500 with 1000, and the second pass keeps
      // the first of the two equal ones, now -1000.
      {{0, 1000, -1000, 500}, {0, 500, -1000, 1000}},
      {{7, 1}, {7, 1}},                              // two points stay as they are
  };
  for (const Case& c : cases) {
    std::vector<float> x = c.x, y(c.x.size(), 0.0f);
    const int32_t n = static_cast<int32_t>(x.size());
    TAXIS_NODE(x.data(), y.data(), n);
    EXPECT_EQ(x, c.want);
  }
}


namespace dividing {

// A net of straight lines 3000 apart with two arcs, a free line and a short stub, and outline
// segments that cross lines inside, at their ends, within and just past the tolerance, run along a
// line, pass far from everything, or are arcs themselves.
void mixed_net() {
  int32_t nodes = 0, lines = 0;
  auto node = [&](float x, float y) {
    set_net_node_xy(++nodes, x, y);
    CNETDATA.node_count = nodes;
    return nodes;
  };
  auto line = [&](int32_t i, int32_t j) -> NETLINE_RECORD& {
    NETLINE_RECORD& r = CNETDATA.line(++lines);
    r = NETLINE_RECORD{};
    r.kind = kNetLineOrdinary;
    r.node_i = static_cast<int16_t>(i);
    r.node_j = static_cast<int16_t>(j);
    CNETDATA.netline_count = lines;
    return r;
  };
  int32_t grid[5][5];
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) grid[i][j] = node(3000.0f * i, 3000.0f * j);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j + 1 < 5; ++j) {
      line(grid[i][j], grid[i][j + 1]);
      line(grid[j][i], grid[j + 1][i]);
    }
  }
  line(grid[0][0], grid[4][4]).kind = kNetLineFree;  // never split
  line(node(4500, -20), node(4500, -3000));            // ends 20 below the segment along y = 0
  // Two arcs of radius 6000 round the grid's middle node: a quarter to the north-east, a half
  // circle to the south.
  const int32_t c = grid[2][2];
  NETLINE_RECORD& ne = line(node(12000, 6000), node(6000, 12000));
  ne.arc_centre = static_cast<int16_t>(c);
  ne.radius = 60000;
  ne.arc_start = 0;
  ne.arc_end = 90000;
  NETLINE_RECORD& south = line(node(0, 6000), node(12000, 6000));
  south.arc_centre = static_cast<int16_t>(c);
  south.radius = 60000;
  south.arc_start = 180000;
  south.arc_end = 360000;
}

struct Segments {
  std::vector<float> start, end, bulge;
  void add(float x1, float y1, float x2, float y2, float b = 0.0f) {
    start.insert(start.end(), {x1, y1});
    end.insert(end.end(), {x2, y2});
    bulge.push_back(b);
  }
  int32_t count() const { return static_cast<int32_t>(bulge.size()); }
};

Segments mixed_outline() {
  Segments s;
  s.add(-1000, 1500, 13000, 1500);     // across every vertical line inside, and the south arc
  s.add(1500, -1000, 1500, 13000);     // the same upright
  s.add(-1000, 0, 13000, 0);           // along the bottom row: the lines ends and the stub's end
  s.add(6000, 3010, 9000, 3010);       // 10 off a row: within the tolerance
  s.add(6000, 3030, 9000, 3030);       // 30 off: past it
  s.add(-500, -500, 12500, 12500);     // the diagonal, through the grid nodes
  s.add(20000, 20000, 30000, 20000);   // far from everything
  s.add(12000, 0, 12000, 12000, 7000.0f);   // an arc crossing lines and the north-east arc
  s.add(3000, 12000, 9000, 12000, -4000.0f);  // a negative bulge: crossed as its chord
  s.add(4500, -1500, 4510, -1500);     // short, across the stub
  return s;
}

struct NetState {
  std::vector<NETLINE_RECORD> lines;
  std::vector<float> xy;
  std::vector<int32_t> used;
  int32_t line_count = 0, node_count = 0;
  static NetState take() {
    NetState s;
    s.line_count = CNETDATA.netline_count;
    s.node_count = CNETDATA.node_count;
    for (int32_t l = 1; l <= kMaxNetLines; ++l) s.lines.push_back(CNETDATA.line(l));
    for (int32_t n = 1; n <= kMaxNetNodes; ++n) {
      s.xy.insert(s.xy.end(), {net_node_x(n), net_node_y(n)});
      s.used.push_back(CNETDATA.used(n));
    }
    return s;
  }
  void put() const {
    CNETDATA.netline_count = line_count;
    CNETDATA.node_count = node_count;
    for (int32_t l = 1; l <= kMaxNetLines; ++l) CNETDATA.line(l) = lines[l - 1];
    for (int32_t n = 1; n <= kMaxNetNodes; ++n) {
      set_net_node_xy(n, xy[2 * (n - 1)], xy[2 * (n - 1) + 1]);
      CNETDATA.used(n) = used[n - 1];
    }
  }
};

void expect_same_net(const NetState& fast, const NetState& plain) {
  ASSERT_EQ(fast.line_count, plain.line_count);
  ASSERT_EQ(fast.node_count, plain.node_count);
  for (int32_t l = 0; l < fast.line_count; ++l)
    EXPECT_EQ(std::memcmp(&fast.lines[l], &plain.lines[l], sizeof(NETLINE_RECORD)), 0) << "net line " << l + 1;
  EXPECT_EQ(fast.xy, plain.xy);
  EXPECT_EQ(fast.used, plain.used);
}

}  // namespace dividing

// The boxes that spare most host tests must leave the net exactly as asking every line does, also
// when every node number is taken and new points take over nodes of lines not yet visited.
TEST_F(NetForming, DividingByBoxesGivesTheNetOfThePlainScan) {
  using namespace dividing;
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "every node number taken" : "room for nodes");
    CNETDATA.netline_count = CNETDATA.node_count = 0;
    for (int32_t n = 1; n <= kMaxNetNodes; ++n) set_net_node_xy(n, 1e7f, 1e7f);  // far from every point
    mixed_net();
    if (full) CNETDATA.node_count = kMaxNetNodes;
    for (int32_t n = 1; n <= kMaxNetNodes; ++n) CNETDATA.used(n) = 0;
    const Segments seg = mixed_outline();
    const NetState before = NetState::take();
    divide_points_by_plain_scan(seg.count(), seg.start.data(), seg.end.data(), seg.bulge.data());
    const NetState plain = NetState::take();
    before.put();
    const std::vector<int16_t> words(seg.bulge.size(), 0);
    GET_DIVIDE_POINT(seg.count(), seg.start.data(), seg.end.data(), words.data(), words.data(), seg.bulge.data());
    const NetState fast = NetState::take();
    // The case means something only when lines were split (and, when full, nodes taken over).
    EXPECT_GT(plain.line_count, before.line_count + 15);
    if (full) {
      EXPECT_NE(plain.xy, before.xy);
    }
    expect_same_net(fast, plain);
  }
}

// Freeing the axis lines along the outline by the lines' boxes must free exactly what testing every
// line does: segments along lines, across them, arcs (which test every line) and a negative bulge.
TEST_F(NetForming, OverlapByBoxesFreesTheLinesOfThePlainScan) {
  using namespace dividing;
  CNETDATA.netline_count = CNETDATA.node_count = 0;
  mixed_net();
  Segments seg = mixed_outline();
  seg.add(3000, -10, 3000, 3010);        // along a column, its ends within the tolerance of the line's
  seg.add(0, 3000, 12000, 3000);         // along the whole second row
  seg.add(0, 6000, 12000, 6000, 6000.0f);  // an arc over the south half circle's chord
  const NetState before = NetState::take();
  slab_side_overlap_by_plain_scan(seg.count(), seg.start.data(), seg.end.data(), seg.bulge.data());
  const NetState plain = NetState::take();
  before.put();
  const std::vector<int16_t> words(seg.bulge.size(), 0);
  SOLVE_SLABSIDENETLINE_OVERLAP(seg.count(), seg.start.data(), seg.end.data(), words.data(), words.data(),
                                seg.bulge.data());
  int32_t freed = 0;
  for (int32_t l = 0; l < before.line_count; ++l)
    freed += before.lines[l].kind != kNetLineFree && plain.lines[l].kind == kNetLineFree;
  EXPECT_GE(freed, 6);
  expect_same_net(NetState::take(), plain);
}

// Forming by its indexes (nodes by cells, lines by node pair and by box) must give the net that
// forming by plain scans gives, byte for byte: on small models with arcs, pits and an inner region,
// past the stores' limits, where a new point takes over a node number, and on the largest model at a
// quarter of the reader's limits.
TEST_F(NetForming, FormingByIndexesGivesTheNetOfThePlainScan) {
  auto with_pit = [] {
    CPLASH.count = 1;
    const int32_t pit[9] = {2000, 1000, 0, 0, 100, 0, 3000, 3000, 0};
    std::copy(pit, pit + 9, CPLASH.pits[0]);
  };
  // Host nodes far from everything up to past the net's limit: the crossing's new point has to
  // take over a node number.
  auto every_number_taken = [] {
    for (int32_t k = qmp::CXY_HV_FDT.node_count; k < kMaxNetNodes + 500; ++k) {
      qmp::CXY_HV_FDT.xy[k][0] = 1.0e6f + 100.0f * k;
      qmp::CXY_HV_FDT.xy[k][1] = -1.0e6f;
    }
    qmp::CXY_HV_FDT.node_count = kMaxNetNodes + 500;
  };
  auto one_long_grid_line = [] {
    qmtest::ModelBuilder b;
    std::vector<int> nodes;
    for (int k = 0; k < 6500; ++k) nodes.push_back(b.node(100.0f * k, 0.0f));
    b.straight_grid_line(nodes, "A");
    return b;
  };
  struct Case {
    const char* what;
    std::function<qmtest::ModelBuilder()> model;
    std::function<void()> before_forming;
    int32_t taken_over = 0;  // the node number the crossing (3000, 0) takes over
  } const cases[] = {
      {"the small raft", [] { return qmtest::small_raft_model(); }, [] {}},
      {"the small raft with a pit", [] { return qmtest::small_raft_model(); }, with_pit},
      {"a region inside a region", [] { return region_in_region(); }, [] {}},
      {"an axis line crossing the outline", [] { return crossing_outline_model(); }, [] {}},
      {"the same with every node number taken", [] { return crossing_outline_model(); }, every_number_taken, 9},
      {"past the line and node limits", one_long_grid_line, [] {}},
      {"the largest model at a quarter", [] { return qmtest::largest_model(0.25); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qmtest::ModelBuilder b = c.model();
    std::unique_ptr<NetDataBlock> net[2];
    std::unique_ptr<qmp::XyHvFdtBlock> nodes[2];
    std::string messages[2];
    for (int plain = 0; plain < 2; ++plain) {
      qmtest::reset_module_and_host();
      qmp::install_headless_graphics();
      ASSERT_TRUE(qmtest::load_model_blocks(b));
      c.before_forming();
      qmp::TranscriptCapture t;
      if (plain)
        form_net_by_plain_scan();
      else
        FORM_QUILLMAR_USEDATA();
      net[plain] = std::make_unique<NetDataBlock>(CNETDATA);
      nodes[plain] = std::make_unique<qmp::XyHvFdtBlock>(qmp::CXY_HV_FDT);
      messages[plain] = t.text();
    }
    EXPECT_GT(net[0]->netline_count, 10);
    if (c.taken_over) {
      EXPECT_EQ(net[0]->node_count, kMaxNetNodes);
      EXPECT_EQ(nodes[0]->xy[c.taken_over - 1][0], 3000.0f);
      EXPECT_EQ(nodes[0]->xy[c.taken_over - 1][1], 0.0f);
    }
    EXPECT_EQ(std::memcmp(net[0].get(), net[1].get(), sizeof(NetDataBlock)), 0);
    EXPECT_EQ(std::memcmp(nodes[0].get(), nodes[1].get(), sizeof(qmp::XyHvFdtBlock)), 0);
    EXPECT_EQ(messages[0], messages[1]);
  }
}

}  // namespace
