// Levels, spans and beam kinds of net lines on small hand-made nets, and the span pass against a
// plain test of every pair of lines on a mixed net. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/net_models.h"
#include "net/net_levels.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"

namespace {

using namespace qm;

// Fixture for nets built by hand in the shared CNETDATA store. A test adds blocks and lines first,
// then runs the passes, which write levels and beam kinds into the line records and spans into the
// span records, and reads these back by line number.
class NetLevels : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    // Zone 1 gives the thickness in millimetres and the bottom level in metres, while line levels
    // come out in millimetres: bottom -1.5 m is -1500, and 800 above it puts the top at -700.
    CRAFT.zone(1) = {800.0f, -1.5f, 0, 0, 0};
  }
  // Numbers start at 1 and nothing is snapped or shared, so two calls with the same coordinates
  // make two nodes. Lines may therefore lie on top of each other without having a node in common.
  static int32_t node(float x, float y) {
    const int32_t n = ++CNETDATA.node_count;
    set_net_node_xy(n, x, y);
    return n;
  }
  static int32_t line(int32_t i, int32_t j, int8_t origin, int16_t width = 0, int16_t beam_value3 = 0) {
    const int32_t l = ++CNETDATA.netline_count;
    NETLINE_RECORD& r = CNETDATA.line(l);
    clear_netline_record(r);
    r.kind = kNetLineOrdinary;
    r.node_i = static_cast<int16_t>(i);
    r.node_j = static_cast<int16_t>(j);
    r.origin = origin;
    r.width = width;
    r.beam_value3 = beam_value3;
    return l;
  }
  static void block(std::initializer_list<std::pair<float, float>> corners, int32_t zone = 1) {
    RAFTBLOCK_RECORD& b = CNETDATA.block(++CNETDATA.block_count);
    b.corner_count = 0;
    for (auto [x, y] : corners) {
      b.x[b.corner_count] = x;
      b.y[b.corner_count] = y;
      ++b.corner_count;
    }
    b.zone = zone;
  }
  // The order matters. The span rule reads the levels to decide whether an outline line bounds a
  // span, and the beam kinds depend on the levels too, so the levels must be there first.
  static void all_three() {
    GET_NETLINE_LEFTRIGHT_ELEVATION();
    SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
    DESIDE_BEAMKIND();
  }
};

// The edge line runs from x = 0 to x = 12000, so its left is the side of growing y, where the slab
// is. Its right side has no block and must hold kNoSlabLevel in both bottom and top.
TEST_F(NetLevels, LevelsBesideALineFromTheBlocksZone) {
  block({{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}});
  const int32_t inner = line(node(6000, 0), node(6000, 6000), kOriginFoundationBeam, 400, 400);
  const int32_t edge = line(node(0, 0), node(12000, 0), kOriginOutline);  // the block lies to its left
  // 20 mm above the block's top edge: the 10 mm right probe is outside, though the block is near.
  const int32_t above = line(node(0, 6020), node(12000, 6020), kOriginAxis);
  all_three();
  struct Case {
    int32_t l;
    int16_t lb, lt, rb, rt;
  } cases[] = {
      {inner, -1500, -700, -1500, -700},
      {edge, -1500, -700, kNoSlabLevel, kNoSlabLevel},
      {above, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel, kNoSlabLevel},
  };
  for (const Case& c : cases) {
    const NETLINE_RECORD& r = CNETDATA.line(c.l);
    EXPECT_EQ(r.left_bottom, c.lb) << c.l;
    EXPECT_EQ(r.left_top, c.lt) << c.l;
    EXPECT_EQ(r.right_bottom, c.rb) << c.l;
    EXPECT_EQ(r.right_top, c.rt) << c.l;
  }
  EXPECT_EQ(CNETDATA.line(edge).beam_kind, 0);
  EXPECT_EQ(CLAYREIN.slab_depth, 800);
}

// The thickness has to count as 400, giving -1500 + 400 = -1100. Cutting it down to 399 would give
// -1101.
TEST_F(NetLevels, ThicknessJustBelowAWholeMillimetreCountsAsIt) {
  CRAFT.zone(1).thickness = 399.9996f;
  block({{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}});
  const int32_t l = line(node(6000, 0), node(6000, 6000), kOriginAxis);
  GET_NETLINE_LEFTRIGHT_ELEVATION();
  EXPECT_EQ(CNETDATA.line(l).left_top, -1100);
}

TEST_F(NetLevels, SpansToTheNearestBoundingLineOnEachSide) {
  // Beams at x = 0 and x = 6000 with the slab between; an axis line at x = 3000 bounds nothing; a
  // short beam 49 from the left beam is too near to count.
  block({{0, 0}, {6000, 0}, {6000, 8000}, {0, 8000}});
  const int32_t west = line(node(0, 0), node(0, 8000), kOriginFoundationBeam, 400, 400);
  const int32_t east = line(node(6000, 0), node(6000, 8000), kOriginFoundationBeam, 400, 300);
  const int32_t axis = line(node(3000, 0), node(3000, 8000), kOriginAxis);
  // The wall covers only y = 3000 to 5000, but spans are measured from the middle of a line, here
  // y = 4000, so the other lines' perpendiculars do meet it. Seen from x = 6000 it is 6000 - 49 =
  // 5951 away.
  const int32_t near = line(node(49, 3000), node(49, 5000), kOriginWall, 240);
  all_three();
  struct Case {
    int32_t l, left, right, left_line, right_line;
  } cases[] = {
      // Vertical lines run upwards: their left is the west.
      {west, 0, 6000, 0, east},     // nothing to the west (and no slab there)
      {east, 5951, 0, near, 0},     // the short wall at x = 49 is nearer than the west beam
      {axis, 2951, 3000, near, east},
      {near, 0, 5951, 0, east},     // the west beam is 49 away: ignored
  };
  for (const Case& c : cases) {
    const NETLINE_SPAN_RECORD& s = CNETDATA.span(c.l);
    EXPECT_EQ(s.left_span, c.left) << c.l;
    EXPECT_EQ(s.right_span, c.right) << c.l;
    EXPECT_EQ(s.left_neighbour, c.left_line) << c.l;
    EXPECT_EQ(s.right_neighbour, c.right_line) << c.l;
  }
  // The span pass has to leave the switch at 0, because GET_NETLINE_REALCOOR shifts a line by its
  // offset when the switch is 1 and later callers would get shifted coordinates.
  EXPECT_EQ(CLAYREIN.offset_switch, 0);
}

// A span of 0 does not mean that no line was found: the neighbour is kept even where the slab is
// missing. Line b is 3000 east of a, yet only the neighbour field shows it.
TEST_F(NetLevels, NoSlabOnASideGivesNoSpanButKeepsTheBoundingLine) {
  block({{0, 0}, {6000, 0}, {6000, 8000}, {0, 8000}});
  const int32_t a = line(node(6000, 0), node(6000, 8000), kOriginFoundationBeam, 400, 400);
  const int32_t b = line(node(9000, 0), node(9000, 8000), kOriginFoundationBeam, 400, 400);
  all_three();
  EXPECT_EQ(CNETDATA.span(a).right_span, 0);  // east of the block: no slab
  EXPECT_EQ(CNETDATA.span(a).right_neighbour, b);
}

TEST_F(NetLevels, BeamKindsFromWidthAndLevels) {
  block({{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}});
  struct Case {
    int8_t origin;
    int16_t width, beam_value3;
    float x;  // the vertical line's position; beyond 6000 no slab on either side
    int8_t want;
  } cases[] = {
      {kOriginWall, 240, 0, 6000, 3},
      {kOriginFoundationBeam, 400, 400, 3000, 2},
      {kOriginFoundationBeam, 400, 300, 3000, 3},
      {kOriginAxis, 0, 0, 3000, 0},
      {kOriginFoundationBeam, 400, 400, 9000, 1},
  };
  int32_t lines[5];
  int k = 0;
  // All five lines stand in one net, three of them on top of each other at x = 3000, so each kind
  // must come from the line's own width, third beam value and levels. The two beams there differ
  // only in beam_value3, 400 against 300, and that alone moves the kind from 2 to 3.
  for (const Case& c : cases) lines[k++] = line(node(c.x, 0), node(c.x, 6000), c.origin, c.width, c.beam_value3);
  all_three();
  for (k = 0; k < 5; ++k) EXPECT_EQ(CNETDATA.line(lines[k]).beam_kind, cases[k].want) << k;
}

// The span rule tested on every pair, as plainly as it reads: the reference for the grid search.
void reference_spans(NETLINE_SPAN_RECORD* out) {
  CLAYREIN.offset_switch = 1;
  const int32_t count = CNETDATA.netline_count;
  const double deg = 3.14159265358979323846 / 180.0;
  auto geo = [](int32_t l, float* g) { GET_NETLINE_REALCOOR(l, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8]); };
  for (int32_t l = 1; l <= count; ++l) {
    NETLINE_SPAN_RECORD& s = out[l];
    // Copying the stored record first keeps the fields this rule does not set. A freed line leaves
    // the loop just below with zero spans and its stored neighbours.
    s = CNETDATA.span(l);
    s.left_span = s.right_span = 0;
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == 0) continue;
    float g[9] = {};
    geo(l, g);
    float a = 0, xi = net_node_x(r.node_i), yi = net_node_y(r.node_i), xj = net_node_x(r.node_j), yj = net_node_y(r.node_j);
    CFG_ANGLE(a, xi, yi, xj, yj);
    float px, py;
    // A radius above 10 mm means an arc, measured from the point at its middle angle; any other
    // line is measured from its midpoint. For centre (13500, 13500), radius 6000 and 0 to 90
    // degrees, that is 45 degrees, about (17743, 17743).
    if (g[4] > 10.0f) {
      const double m = (g[7] + g[8]) / 2.0 * deg;
      px = static_cast<float>(g[5] + g[4] * std::cos(m));
      py = static_cast<float>(g[6] + g[4] * std::sin(m));
    } else {
      px = (g[0] + g[2]) / 2.0f;
      py = (g[1] + g[3]) / 2.0f;
    }
    float t = a + 90.0f;
    if (t >= 360.0f) t -= 360.0f;
    float t2 = a - 90.0f;
    if (t2 < 0.0f) t2 += 360.0f;
    // One straight probe runs 100000 to each side of the base point. The starting distances of
    // 1000000 are far beyond its reach, so the first line accepted on a side replaces them.
    const float flx = static_cast<float>(px + 100000.0f * std::cos(t * deg));
    const float fly = static_cast<float>(py + 100000.0f * std::sin(t * deg));
    const float frx = static_cast<float>(px + 100000.0f * std::cos(t2 * deg));
    const float fry = static_cast<float>(py + 100000.0f * std::sin(t2 * deg));
    float bl = 1000000.0f, br = 1000000.0f;
    int32_t ll = 0, rl = 0;
    for (int32_t m = 1; m <= count; ++m) {
      const NETLINE_RECORD& q = CNETDATA.line(m);
      // Axis lines, origin 0, bound nothing. An outline line bounds a span only while at least one
      // of its sides has no slab.
      if (m == l || q.kind == 0 || q.origin == 0) continue;
      if (q.origin == 1 && q.left_top != kNoSlabLevel && q.right_top != kNoSlabLevel) continue;
      float h[9] = {};
      geo(m, h);
      float qx[2], qy[2], tol = 10.0f;
      int32_t points = 0;
      if (h[4] <= 10.0f) {
        float ax = flx, ay = fly, bx = frx, by = fry, x = 0, y = 0;
        int32_t f1 = 0, f2 = 0;
        CFG_SEGINTERSECT(ax, ay, bx, by, h[0], h[1], h[2], h[3], tol, x, y, f1, f2);
        if (f2 > 0) qx[0] = x, qy[0] = y, points = 1;
      } else {
        // The probe's ends are copied because CFG_SEGPROJECT writes the meeting points over them.
        // An arc can be met twice, and the count is held to 0 to 2, the size of qx and qy.
        float x = flx, y = fly, x2 = frx, y2 = fry;
        int32_t n = 1;
        CFG_SEGPROJECT(h[5], h[6], h[4], h[7], h[8], x, y, x2, y2, tol, n);
        qx[0] = x, qy[0] = y, qx[1] = x2, qy[1] = y2, points = std::max(0, std::min(n, 2));
      }
      for (int32_t k = 0; k < points; ++k) {
        float dist = 0, dir = 0;
        if (g[4] > 10.0f) {
          TWOPOINTDISTANCE(px, py, qx[k], qy[k], dist);
          float ppx = px, ppy = py;
          CFG_ANGLE(dir, ppx, ppy, qx[k], qy[k]);
        } else {
          // Between a straight line and line m the distance is not taken at the meeting point but
          // from m's two ends, and the farther one counts. With ends 2000 and 5000 away the
          // distance is 5000; on a tie the first end gives the direction.
          float f1x, f1y, d1, f2x, f2y, d2;
          CFG_PTSEGDIST(g[0], g[1], g[2], g[3], h[0], h[1], tol, f1x, f1y, d1);
          CFG_PTSEGDIST(g[0], g[1], g[2], g[3], h[2], h[3], tol, f2x, f2y, d2);
          if (d1 < d2)
            dist = d2, CFG_ANGLE(dir, f2x, f2y, h[2], h[3]);
          else
            dist = d1, CFG_ANGLE(dir, f1x, f1y, h[0], h[1]);
        }
        if (dist < 50.0f) continue;
        // Whatever is not within 0.1 degree of the left direction counts as right. The strict
        // comparison keeps the lower line number when two distances are equal.
        if (std::fabs(t - dir) < 0.1f) {
          if (dist < bl) bl = dist, ll = m;
        } else if (dist < br) {
          br = dist, rl = m;
        }
      }
    }
    auto slab = [&](float ang) {
      const float x = static_cast<float>(px + 100.0 * std::cos(ang * deg)), y = static_cast<float>(py + 100.0 * std::sin(ang * deg));
      int32_t b = 0;
      GET_XY_BLOCKNO(x, y, b);
      return b > 0;
    };
    // The slab is probed 100 from the base point on each side. Without a slab, or without a
    // bounding line, the span becomes 0, which also clears the starting 1000000; the neighbour is
    // left as found.
    if (ll == 0 || !slab(t)) bl = 0;
    if (rl == 0 || !slab(t2)) br = 0;
    s.left_span = static_cast<int32_t>(std::lround(bl));
    s.right_span = static_cast<int32_t>(std::lround(br));
    s.left_neighbour = ll;
    s.right_neighbour = rl;
  }
  CLAYREIN.offset_switch = 0;
}

TEST_F(NetLevels, GridSearchGivesTheSpansOfTestingEveryPair) {
  // A 6 by 6 grid of 4500 bays of beam lines, with offsets, a diagonal wall, arc beams, axis lines and
  // an outline line, some lines freed.
  qmtest::beam_grid_net(6, 4500.0f);
  for (int32_t l = 1; l <= CNETDATA.netline_count; l += 5) CNETDATA.line(l).offset = static_cast<int16_t>(l % 3 * 100 - 100);
  CNETDATA.line(7).kind = 0;
  CNETDATA.line(20).origin = kOriginAxis;
  const int32_t c = node(13500, 13500);
  const int32_t p = node(13500 + 6000, 13500), q = node(13500, 13500 + 6000), s = node(13500 - 6000, 13500);
  int32_t arc1 = line(p, q, kOriginFoundationBeam, 300);
  CNETDATA.line(arc1).arc_centre = static_cast<int16_t>(c);
  // The radius is stored in tenths of a millimetre and the angles in thousandths of a degree, so
  // 60000 is the 6000 between the centre and the end nodes, and 90000 is 90 degrees.
  CNETDATA.line(arc1).radius = 60000;
  CNETDATA.line(arc1).arc_start = 0;
  CNETDATA.line(arc1).arc_end = 90000;
  int32_t arc2 = line(q, s, kOriginWall, 240);
  CNETDATA.line(arc2).arc_centre = static_cast<int16_t>(c);
  CNETDATA.line(arc2).radius = 60000;
  CNETDATA.line(arc2).arc_start = 90000;
  CNETDATA.line(arc2).arc_end = 180000;
  line(node(1000, 700), node(26000, 21000), kOriginWall, 240);
  line(node(-3000, 2000), node(-3000, 20000), kOriginOutline);
  line(node(2250, 0), node(2250, 27000), kOriginAxis);
  // A second line on the nodes of line 3: every distance to it ties with line 3, which comes first.
  const NETLINE_RECORD third = CNETDATA.line(3);
  line(third.node_i, third.node_j, third.origin, third.width);
  GET_NETLINE_LEFTRIGHT_ELEVATION();
  static NETLINE_SPAN_RECORD want[kMaxNetLines + 1];
  reference_spans(want);
  SOLVE_NETLINE_LEFTRIGHT_SPANLEN();
  int32_t bounded = 0;
  for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
    const NETLINE_SPAN_RECORD& got = CNETDATA.span(l);
    EXPECT_EQ(got.left_span, want[l].left_span) << l;
    EXPECT_EQ(got.right_span, want[l].right_span) << l;
    EXPECT_EQ(got.left_neighbour, want[l].left_neighbour) << l;
    EXPECT_EQ(got.right_neighbour, want[l].right_neighbour) << l;
    if (got.left_neighbour && got.right_neighbour) ++bounded;
  }
  EXPECT_GT(bounded, 40);  // the comparison is over spans that exist
}

}  // namespace
