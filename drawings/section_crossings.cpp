// The crossings of a section's cut with the net, in CSECTION's crossing list.
#include "drawings/section_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {
namespace {

// One tolerance serves both crossing tests, for straight lines and arcs, and the merging of
// crossing points that nearly coincide.
constexpr float kCutTolerance = 1.0f;
constexpr double kDegreeD = 3.14159265358979323846 / 180.0;
// The cut's midpoint closer than this to the line to square to gives no direction to square along.
constexpr float kMidpointOnLine = 1.0f;

// lround takes halves away from zero, so opposite values round alike: 2.5 gives 3 and -2.5 gives
// -3.
int32_t nearest(double v) { return static_cast<int32_t>(std::lround(v)); }

struct Found {
  int32_t line;
  float x, y;
};

// Step 2: the eligible lines the cut crosses, one point each, in line order.
int32_t find_crossed_lines(float x1, float y1, float x2, float y2, Found* found) {
  int32_t n = 0;
  // The stored count is clamped before it bounds the loop, so a bad count cannot run past the
  // net's line records, which are numbered from 1.
  const int32_t count = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  for (int32_t l = 1; l <= count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    // Axis lines (and the lines added by hand, which take the axis origin) and wall lines are not
    // cut; origin 3 is written by no forming and is passed over as well.
    if (r.kind == kNetLineFree || r.origin == kOriginAxis || r.origin == 3 || r.origin == kOriginWall) continue;
    float lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, rad = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, lx1, ly1, lx2, ly2, rad, xc, yc, a1, a2);
    float px = 0.0f, py = 0.0f;
    if (rad < kStraightBelowRadius) {
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(lx1, ly1, lx2, ly2, x1, y1, x2, y2, kCutTolerance, px, py, f1, f2);
      if (f1 <= 0 || f2 < 3) continue;
    } else {
      // The crossing point is read back from sx, sy, so the call works on copies and the cut's own
      // ends stay as they are for the next lines.
      float sx = x1, sy = y1, ex = x2, ey = y2;
      int32_t flag = 0;
      CFG_SEGPROJECT(xc, yc, rad, a1, a2, sx, sy, ex, ey, kCutTolerance, flag);
      if (flag <= 0) continue;
      px = sx;
      py = sy;
    }
    // A cut through a node where lines meet must count once. With (1000, 500) already found,
    // (1000.6, 500.4) is dropped and (1000, 502) is kept; of coinciding points the lowest line
    // number wins.
    bool taken = false;
    for (int32_t k = 0; k < n && !taken; ++k)
      taken = std::fabs(found[k].x - px) <= kCutTolerance && std::fabs(found[k].y - py) <= kCutTolerance;
    if (taken) continue;
    found[n++] = {l, px, py};
  }
  return n;
}

// The foot of (px, py) on the line through P1 and P2, as the host finds it.
void foot(float x1, float y1, float x2, float y2, float px, float py, float& fx, float& fy, float& d) {
  CFG_PTSEGDIST(x1, y1, x2, y2, px, py, 2.0f, fx, fy, d);
}

}  // namespace

// The bounds are uneven on purpose for upright cuts: direction 90 stays and 270 is swapped to 90,
// so both run the same way afterwards.
void DECIDE_START_END_NODE(float& x1, float& y1, float& x2, float& y2) {
  float a = 0.0f;
  CFG_ANGLE(a, x1, y1, x2, y2);
  if (a > 90.0f && a <= 270.0f) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
}

// The foot of the cut's midpoint on the net line gives the square direction, and both ends are
// then projected onto the line through midpoint and foot. The cut (0, 0)-(1000, 20) with an
// upright line at x = 800 has midpoint (500, 10) and foot (800, 10), and becomes (0, 10)-(1000,
// 10). The first line that passes the tests settles it; otherwise the cut is left alone and flag
// stays 0.
void MODI_SECTIONSITE(const float& a, float& x1, float& y1, float& x2, float& y2, const int32_t& first_line,
                      const int32_t& last_line, int32_t& flag) {
  flag = 0;
  const float mx = (x1 + x2) / 2.0f, my = (y1 + y2) / 2.0f;
  for (const int32_t l : {first_line, last_line}) {
    float lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, rad = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, lx1, ly1, lx2, ly2, rad, xc, yc, a1, a2);
    if (l <= 0 || rad >= kStraightBelowRadius) continue;
    float b = 0.0f;
    CFG_ANGLE(b, lx1, ly1, lx2, ly2);
    // The remainder keeps the sign of a - b, hence the absolute values below. For a net line at 0
    // degrees, a cut at 92 leaves 2 and one at 88 leaves 88, so both pass; one at 45 fails.
    const float r = std::fmod(a - b, 90.0f);
    if (!(std::fabs(r) < 5.0f || std::fabs(r) > 85.0f)) continue;
    float fx = 0, fy = 0, d = 0;
    foot(lx1, ly1, lx2, ly2, mx, my, fx, fy, d);
    if (d < kMidpointOnLine) continue;
    float sx = x1, sy = y1, ex = x2, ey = y2;
    foot(mx, my, fx, fy, x1, y1, sx, sy, d);
    foot(mx, my, sx, sy, x2, y2, ex, ey, d);
    x1 = sx;
    y1 = sy;
    x2 = ex;
    y2 = ey;
    flag = 1;
    return;
  }
}

void GET_NETLINEDATA(const int32_t& line, const float& a, int32_t& beam_width, int32_t& beam_height, const float&,
                     const float&, int32_t& left_top, int32_t& left_bottom, float& left_slope, int32_t& left_step,
                     int32_t& right_top, int32_t& right_bottom, float& right_slope, int32_t& right_step,
                     int32_t& offset) {
  const NETLINE_RECORD& r = CNETDATA.line(line);
  beam_width = beam_height = 0;
  if (r.origin == kOriginFoundationBeam) {
    beam_width = r.width;
    beam_height = r.beam_value2;
  } else if (r.origin == kOriginWall) {
    beam_width = r.width;
  }

  float b = 0.0f;
  CFG_ANGLE(b, net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j), net_node_y(r.node_j));
  const float d = std::fabs(a - b);
  // s is 1 when the net line heads to the left of the cut, so that its own left side faces the
  // cut's start; otherwise the sides are exchanged. The second case handles the wrap at 360: a =
  // 10, b = 100 gives 1, a = 10, b = 280 gives -1, and a = 350, b = 80 gives 1 again.
  const int32_t s = ((d < 180.0f && a < b) || (d > 180.0f && a > b)) ? 1 : -1;
  // The step's slope word v gives the face's angle atan(100 / v); 0 is an upright face.
  const double slope = r.outline_slope == 0 ? 90.0 * kDegreeD : std::atan(100.0 / r.outline_slope);
  double ls = slope, rs = slope;
  double lw = r.outline_corner, rw = r.outline_corner;
  if (s == 1) {
    left_top = r.left_top;
    left_bottom = r.left_bottom;
    right_top = r.right_top;
    right_bottom = r.right_bottom;
  } else {
    left_top = r.right_top;
    left_bottom = r.right_bottom;
    right_top = r.left_top;
    right_bottom = r.left_bottom;
  }
  double off = s * r.offset;

  // Only the side with the higher bottom keeps the step and slope. With bottoms -3000 left and
  // -2500 right, the left ones become 0; with equal bottoms or a side without slab, both do.
  if (left_bottom == kNoSlabLevel || right_bottom == kNoSlabLevel || left_bottom == right_bottom) {
    ls = rs = 0.0;
    lw = rw = 0.0;
  } else if (left_bottom < right_bottom) {
    ls = 0.0;
    lw = 0.0;
  } else {
    rs = 0.0;
    rw = 0.0;
  }

  // Rounding to a thousandth of a degree removes float noise. The smallest angle left, 0.001
  // degrees, has a sine of about 1.7e-5, so the test below catches just the lines that round to
  // parallel.
  const double dr = std::round(static_cast<double>(d) * 1000.0) / 1000.0 * kDegreeD;
  const double sin_d = std::sin(dr);
  // A line along the cut has no width across it: it is left out as a line without slab.
  if (std::fabs(sin_d) < 1.0e-6) {
    left_top = right_top = left_bottom = right_bottom = kNoSlabLevel;
    left_slope = right_slope = 0.0f;
    left_step = right_step = 0;
    offset = 0;
    beam_width = 0;
    return;
  }
  // An oblique cut sees widths stretched by 1 / sin: a beam 400 wide met at 30 degrees shows as
  // 800.
  beam_width = nearest(beam_width / std::fabs(sin_d));
  offset = nearest(off / sin_d);
  left_step = nearest(lw / sin_d);
  right_step = nearest(rw / sin_d);
  // Slopes flatten by the same sine: 45 degrees met at 30 becomes atan(0.5), about 26.6. An
  // upright face stays upright, since tan of 90 degrees is a huge finite number in double.
  left_slope = static_cast<float>(std::atan(std::tan(ls) * std::fabs(sin_d)));
  right_slope = static_cast<float>(std::atan(std::tan(rs) * std::fabs(sin_d)));
}

void GET_INTERFACENETLINEINFORMATION(float& x1, float& y1, float& x2, float& y2) {
  static_assert(kMaxSectionCrossings <= kMaxNetLines);
  // Every eligible line can be crossed; the list keeps the first kMaxSectionCrossings of them.
  std::vector<Found> found(kMaxNetLines);
  std::vector<int32_t> lines(kMaxNetLines);
  std::vector<float> dist(kMaxNetLines), px(kMaxNetLines), py(kMaxNetLines);
  int32_t n = 0;
  float a = 0.0f;
  // At most two passes are made. The first finds and orders the crossings so that the cut can be
  // squared to one of them; if it moved, points, distances and angle are stale and are found
  // again, without a second squaring.
  for (bool squared = false;;) {
    DECIDE_START_END_NODE(x1, y1, x2, y2);
    CFG_ANGLE(a, x1, y1, x2, y2);
    n = find_crossed_lines(x1, y1, x2, y2, found.data());
    for (int32_t k = 0; k < n; ++k) {
      lines[k] = found[k].line;
      px[k] = found[k].x;
      py[k] = found[k].y;
      TWOPOINTDISTANCE(x1, y1, px[k], py[k], dist[k]);
    }
    // Everything after this relies on the four arrays being in order of distance from the start:
    // the first and last line for squaring, and the differences for the spacing.
    SOLVE_RANGE(lines.data(), px.data(), py.data(), dist.data(), n);
    // An empty list must leave here, because lines[0] and lines[n - 1] are read below.
    if (squared || n == 0) break;
    squared = true;
    int32_t moved = 0;
    MODI_SECTIONSITE(a, x1, y1, x2, y2, lines[0], lines[n - 1], moved);
    if (moved == 0) break;
  }
  // Only the count is reset and the old records stay in place, so readers must go by
  // crossing_count.
  if (n == 0) {
    CSECTION.crossing_count = 0;
    return;
  }

  std::vector<CROSSING_RECORD> made(n);
  for (int32_t k = 0; k < n; ++k) {
    CROSSING_RECORD& c = made[k];
    c = CROSSING_RECORD{};
    c.netline = lines[k];
    c.distance_to_next = k + 1 < n ? nearest(static_cast<double>(dist[k + 1]) - dist[k]) : 0;
    GET_NETLINEDATA(c.netline, a, c.beam_width, c.beam_height, px[k], py[k], c.left_top, c.left_bottom, c.left_slope,
                    c.left_step, c.right_top, c.right_bottom, c.right_slope, c.right_step, c.beam_offset);
    // The steps were divided by a signed sine, which is negative when the directions differ by
    // more than 180 degrees; only their size is wanted.
    c.left_step = std::abs(c.left_step);
    c.right_step = std::abs(c.right_step);
    std::memcpy(c.label, CNETDATA.line(c.netline).axis_label, sizeof c.label);
  }

  // Step 6: crossings without slab on either side go; the one before takes over their distance.
  int32_t kept = 0;
  // The list is compacted in place, which works because kept never passes k. With distances 3000,
  // 2000, 0 and the middle crossing dropped, the first gets 5000. Crossings dropped before the
  // first kept one pass their distance to nobody, and the list simply starts later.
  for (int32_t k = 0; k < n; ++k) {
    const CROSSING_RECORD& c = made[k];
    if (c.left_top == kNoSlabLevel && c.right_top == kNoSlabLevel) {
      if (kept > 0) made[kept - 1].distance_to_next += c.distance_to_next;
      continue;
    }
    made[kept++] = c;
  }
  // The limit is applied after the removal, so crossings without slab take up no room.
  if (kept > kMaxSectionCrossings) {
    prompt(GBK("剖切线穿过的网线超过 ") + std::to_string(kMaxSectionCrossings) + GBK(" 根, 只画前 ") +
           std::to_string(kMaxSectionCrossings) + GBK(" 根 !\\"));
    kept = kMaxSectionCrossings;
  }
  std::copy(made.begin(), made.begin() + kept, CSECTION.crossings);
  CSECTION.crossing_count = kept;
}

// An exact match of the line number is preferred over a line that merely lies on it. DIST sums the
// distances before the match: 3000 and 2000 give 5000 for position 3. It is 0 for the first
// crossing and also when nothing matches, so callers must tell these apart by ORD.
void GET_NETNO_ORDER(const int32_t& line, int32_t& ord, int32_t& dist) {
  ord = 0;
  dist = 0;
  const int32_t n = std::clamp(CSECTION.crossing_count, 0, kMaxSectionCrossings);
  for (int32_t k = 1; k <= n && ord == 0; ++k)
    if (CSECTION.crossing(k).netline == line) ord = k;
  // The number is checked before the record is read, as the first search accepts any value. Arcs
  // are left out on both sides, because the test below compares straight lines.
  if (ord == 0 && line >= 1 && line <= kMaxNetLines && CNETDATA.line(line).arc_centre == 0) {
    const NETLINE_RECORD& r = CNETDATA.line(line);
    const float x1 = net_node_x(r.node_i), y1 = net_node_y(r.node_i);
    const float x2 = net_node_x(r.node_j), y2 = net_node_y(r.node_j);
    for (int32_t k = 1; k <= n && ord == 0; ++k) {
      const int32_t l = CSECTION.crossing(k).netline;
      if (l < 1 || l > kMaxNetLines) continue;
      const NETLINE_RECORD& c = CNETDATA.line(l);
      if (c.arc_centre != 0) continue;
      float d1 = 0, d2 = 0, fx = 0, fy = 0;
      GET_POINTTOLINEDST(x1, y1, x2, y2, net_node_x(c.node_i), net_node_y(c.node_i), d1, fx, fy);
      GET_POINTTOLINEDST(x1, y1, x2, y2, net_node_x(c.node_j), net_node_y(c.node_j), d2, fx, fy);
      // Both ends must be near: a line that only meets this one at a node has one end on it and
      // must not match.
      if (d1 <= 2.0f && d2 <= 2.0f) ord = k;
    }
  }
  for (int32_t k = 1; k < ord; ++k) dist += CSECTION.crossing(k).distance_to_next;
}

}  // namespace qm
