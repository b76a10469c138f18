// Slab steps at net lines: the three layer tables that describe how a bar meets the two sides of a
// line, the outline cut of straight bar ends, and the outline crossing of a segment.
#include "bars/slab_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

// Works out what a bar meets on either side of a net line and shortens straight ends that would
// pass the slab outline. GET_NETLINE_INFORMAT collects the levels of both sides into StepLevels,
// gives the sides their start values, lets the first fitting row of the layer's table change them,
// and then turns left and right into the order in which the bar crosses the line.
// CHECK_REINEND_OUT works on the bar in CREINSITE.working: cut_end finds its crossing with the
// end's net line, then asks GET_SLABSIDE_INTERFACE whether the outline lies within the end's
// length. Levels come from CNETDATA and are only read.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr int32_t kVertical = 9000;  // a bend or face angle of 90 degrees, hundredths
constexpr int32_t kNoSlab = kNoSlabLevel;

// The levels of a line and what a layer table row tests.
struct StepLevels {
  int32_t tL, bL, tR, bR, mL, mR;
  // For a code below 11 this is 1 or 2, never 0; when both sides have the bar's level it is 1.
  int32_t match;  // 1 the bar lies on the left side's slab, 2 on the right's, 0 a support bar
  int32_t c;      // cover
};

// One row of a layer table: the case it covers and what it sets on the left and the right side.
// Rows are tried in order; the first that applies is taken. Values a row does not set keep their
// start values.
struct StepRow {
  // A row may lean on the failure of those above it, so rows cannot be moved freely: the plain
  // comparison that closes a case is right only after the narrower ones.
  bool (*applies)(const StepLevels&);
  void (*apply)(const StepLevels&, NetLineSide& left, NetLineSide& right);
};

// Span 0 means the bar does not run on into this side. Height and width are left to the row that
// calls it.
void stop(NetLineSide& s, int32_t step_kind, int32_t bend) {
  s.span = 0;
  s.step_kind = step_kind;
  s.bend = bend;
}

// Top bars: before the table, width and bend of both sides are 0.
constexpr StepRow kTopRows[] = {
    {[](const StepLevels& v) { return v.tL == v.tR; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       // Two sides without a slab are equal as well and are taken here, before the rows that look
       // for kNoSlab on one side.
       L.height = v.tL - v.bL;
       R.height = v.tR - v.bR;
     }},
    {[](const StepLevels& v) { return v.tL == kNoSlab; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tR - v.bR;
       stop(L, 0, kVertical);
       R.height = v.tR - v.bR;
     }},
    {[](const StepLevels& v) { return v.tR == kNoSlab; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bL;
       R.height = v.tL - v.bL;
       stop(R, 0, kVertical);
     }},
    {[](const StepLevels& v) { return v.tR < v.tL && v.match == 1; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bL;
       // The bend has to reach through the deeper slab: with tL 0 and bL -500, a bR of -700 gives
       // 700, while a bR of -400 gives 500.
       R.height = v.bR < v.bL ? v.tL - v.bR : v.tL - v.bL;
       stop(R, 1, kVertical);
     }},
    {[](const StepLevels& v) { return v.tR < v.tL && v.tR - v.c < v.bL + v.c; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       // Here the bar at the lower right level would pass beneath the left slab once both covers
       // are taken off. With cover 50, bL -500 and tR -450, -500 is below -450, so the left side
       // stops and takes the slope's width and angle.
       L.height = v.tR - v.bR;
       L.width = L.raw_width;
       stop(L, -1, L.face_angle);
       R.height = v.tR - v.bR;
       R.bend = 0;
     }},
    {[](const StepLevels& v) { return v.tR < v.tL; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       // The bar at the right level still fits inside the left slab: with tL 0, bL -500 and tR
       // -200 the height left below it is 300. The negated span keeps its length and tells this
       // case from a plain run.
       L.height = v.tR - v.bL;
       L.span = -L.span;
       L.bend = 0;
       R.height = v.tR - v.bR;
       R.bend = 0;
     }},
    {[](const StepLevels& v) { return v.tL < v.tR && v.match == 2; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.bR < v.bL ? v.tR - v.bR : v.tR - v.bL;
       stop(L, 1, kVertical);
       R.height = v.tR - v.bR;
       R.bend = 0;
     }},
    {[](const StepLevels& v) { return v.tL < v.tR && v.tL - 2 * v.c < v.bR; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       // The mirror of the stop on the left: tL - 2c < bR is the same test as tL - c < bR + c.
       L.height = v.tL - v.bL;
       R.height = v.tL - v.bL;
       R.width = R.raw_width;
       stop(R, -1, R.face_angle);
     }},
    {[](const StepLevels& v) { return v.tL < v.tR; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bL;
       // Mirrors the left case: the bar keeps the level tL, so the height on the right is counted
       // from there down to bR.
       R.height = v.tL - v.bR;
       R.span = -R.span;
       R.bend = 0;
     }},
};

constexpr StepRow kBottomRows[] = {
    {[](const StepLevels& v) { return v.bL == v.bR; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       // Width and bend are not cleared before this table, so a row that does not set them keeps
       // the outline slope's figures.
       L.height = v.tL - v.bL;
       R.height = v.tR - v.bR;
     }},
    {[](const StepLevels& v) { return v.bL == kNoSlab; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tR - v.bR;
       stop(L, 0, kVertical);
       R.height = v.tR - v.bR;
     }},
    {[](const StepLevels& v) { return v.bR == kNoSlab; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bL;
       R.height = v.tL - v.bL;
       stop(R, 0, kVertical);
     }},
    {[](const StepLevels& v) { return v.bR < v.bL && v.match == 1 && v.bL + v.c < v.tR - v.c; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bL;
       // The bar goes on at bL inside the right slab, which the test allows only if bL plus cover
       // stays below tR less cover; the height is what lies above it.
       R.height = v.tR - v.bL;
       R.span = -R.span;
     }},
    {[](const StepLevels& v) { return v.bR < v.bL && v.match == 1; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bL;
       R.height = v.tL - v.bL;
       stop(R, -1, kVertical);
     }},
    {[](const StepLevels& v) { return v.bR < v.bL; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bR;
       // No call of stop here, because the bend must stay as it was: bR < bL is the very case in
       // which the left side was given the slope's angle and width.
       L.span = 0;
       L.step_kind = 1;
       R.height = v.tR - v.bR;
     }},
    {[](const StepLevels& v) { return v.bL < v.bR && v.match == 2 && v.bR + v.c < v.tL - v.c; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bR;
       L.span = -L.span;
       R.height = v.tR - v.bR;
     }},
    {[](const StepLevels& v) { return v.bL < v.bR && v.match == 2; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tR - v.bR;
       stop(L, -1, kVertical);
       R.height = v.tR - v.bR;
     }},
    {[](const StepLevels& v) { return v.bL < v.bR; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.bL;
       R.height = v.tR - v.bL;
       // As on the left, the bend keeps the start value, which bL < bR has filled for the right
       // side.
       R.span = 0;
       R.step_kind = 1;
     }},
};

constexpr StepRow kMiddleRows[] = {
    // Kept as the rule stands: the right side's height is negative here.
    {[](const StepLevels& v) { return v.mL == v.mR; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.mL;
       R.height = v.bR - v.mR;
     }},
    {[](const StepLevels& v) { return v.bL == kNoSlab; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tR - v.mR;
       stop(L, 0, kVertical);
       R.height = v.tR - v.mR;
     }},
    {[](const StepLevels& v) { return v.bR == kNoSlab; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.mL;
       R.height = v.tL - v.mL;
       stop(R, 0, kVertical);
     }},
    {[](const StepLevels& v) { return v.mR < v.mL && v.match == 1 && v.bL + v.c < v.mR; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.mL - v.bL;
       R.height = v.tR - v.mL;
       R.span = -R.span;
     }},
    {[](const StepLevels& v) { return v.mR < v.mL && v.match == 1; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.mL - v.bL;
       R.height = v.tL - v.mL;
       // The bend is negative here, unlike the stops of the top and bottom tables.
       stop(R, -1, -kVertical);
     }},
    {[](const StepLevels& v) { return v.mR < v.mL && v.mR < v.bL + v.c; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.mR;
       // The bar's level mR lies less than the cover above the left underside, or below it, so it
       // cannot run on there; width and bend keep their start values.
       L.span = 0;
       L.step_kind = 1;
       R.height = v.tR - v.mR;
     }},
    {[](const StepLevels& v) { return v.mR < v.mL; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.mR;
       L.span = -L.span;
       R.height = v.tR - v.mR;
     }},
    {[](const StepLevels& v) { return v.mL < v.mR && v.match == 2 && v.mR < v.tL - v.c; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tL - v.mR;
       L.span = -L.span;
       R.height = v.tR - v.mR;
     }},
    {[](const StepLevels& v) { return v.mL < v.mR && v.match == 2; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.tR - v.mR;
       stop(L, -1, -kVertical);
       R.height = v.tR - v.mR;
     }},
    {[](const StepLevels& v) { return v.mL < v.mR && v.mL < v.bR + v.c; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.mL - v.bL;
       R.height = v.tR - v.mL;
       R.span = 0;
       R.step_kind = 1;
     }},
    {[](const StepLevels& v) { return v.mL < v.mR; },
     [](const StepLevels& v, NetLineSide& L, NetLineSide& R) {
       L.height = v.mL - v.bL;
       R.height = v.tR - v.mL;
       R.span = -R.span;
     }},
};

// The row count is taken from the array, so a table can grow without a constant to change. Each
// table starts with equality and ends its two unequal cases with a plain comparison, so some row
// fits.
template <std::size_t N>
void apply_table(const StepRow (&rows)[N], const StepLevels& v, NetLineSide& left, NetLineSide& right) {
  for (const StepRow& row : rows) {
    if (row.applies(v)) {
      row.apply(v, left, right);
      return;
    }
  }
}

bool line_in_store(int32_t l) { return l >= 1 && l <= kMaxNetLines; }

// The outline-neighbour test: N is tested with its own levels on the side given.
void test_neighbour(NetLineSide& s, bool top_bar, bool left_levels) {
  const int32_t n = s.neighbour;
  if (!line_in_store(n) || CNETDATA.line(n).origin != kOriginOutline) {
    s.neighbour = 0;
    return;
  }
  const NETLINE_RECORD& nl = CNETDATA.line(n);
  const int32_t n_top = left_levels ? nl.left_top : nl.right_top;
  const int32_t n_bottom = left_levels ? nl.left_bottom : nl.right_bottom;
  bool keep = false;
  if (top_bar) {
    // A neighbour counts only if it has a step in this face and the bar's level is not strictly
    // inside its slab. With n_top 0 and n_bottom -500, a level of -200 drops it, while 0 and -600
    // keep it.
    keep = nl.left_top != nl.right_top && (n_top <= s.top || s.top <= n_bottom);
  } else {
    keep = nl.left_bottom != nl.right_bottom && (n_top <= s.bottom || s.bottom <= n_bottom);
  }
  if (!keep) s.neighbour = 0;
}

// Cuts one straight end (start end when `start`), as the outline rule says.
void cut_end(REIN_RECORD& w, bool start, float px, float py, float ux, float uy) {
  int16_t* shape = start ? w.start_end : w.far_end;
  int32_t* angles = start ? w.start_angles : w.far_angles;
  const int32_t length = shape[1];
  // Only a plain straight end with a length is cut, so an end that has been given its bend here is
  // not cut a second time.
  if (shape[0] != 1 || length <= 0) return;
  // A second point far along the bar, needed just to give the crossing routine a line.
  const float qx = px + 10000.0f * ux, qy = py + 10000.0f * uy;
  float x = 0.0f, y = 0.0f;
  bool arc = false;
  if (!crossing_with_net_line(start ? w.first_line : w.second_line, px, py, qx, qy, start, x, y, arc)) return;
  const float sign = start ? -1.0f : 1.0f;
  // The length is counted from the crossing outwards: backwards along the bar for the start end,
  // forwards for the far end.
  const float ex = x + sign * length * ux, ey = y + sign * length * uy;
  int32_t found = 0;
  float ix = 0.0f, iy = 0.0f;
  GET_SLABSIDE_INTERFACE(ex, ey, x, y, found, ix, iy);
  if (found != 1) return;
  float beyond = 0.0f;
  TWOPOINTDISTANCE(ex, ey, ix, iy, beyond);
  int32_t n = static_cast<int32_t>(std::lround(beyond)) + 40;
  // Rounded up to a full ten, so the end never comes nearer the outline than the 40 added: 123
  // beyond gives 163 and then 170, while 120 gives 160 and stays. A length of 600 with 170 off
  // leaves 430.
  if (n % 10 != 0) n = (n / 10 + 1) * 10;
  int32_t b = -1;
  GET_XY_BLOCKNO(x, y, b);
  // With no slab block at the crossing the thickness is unknown: the bend of a slab up to 500 mm.
  const int32_t thickness = slab_block_thickness(b);
  // A bar of diameter 20 gets a bend leg of 400 in a slab of 600, and of 240 in one of 500.
  const int32_t bend = w.diameter * (thickness > 500 ? 20 : 12);
  shape[0] = 2;
  shape[1] = static_cast<int16_t>(length - n);
  shape[2] = static_cast<int16_t>(bend);
  // The sign depends on both the face and the end: code 1 gets plus at its start and minus at its
  // far end, other codes the reverse.
  const bool turns_up = (w.code == 1) == start;
  angles[1] = turns_up ? kVertical : -kVertical;
}

}  // namespace

bool crossing_with_net_line(int32_t l, float px, float py, float qx, float qy, bool nearer, float& x, float& y,
                            bool& arc) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
  const float none = 0.0f;
  arc = r >= kStraightBelowRadius;
  if (arc) {
    // The variable goes in as the choice of crossing, 1 or 2, and comes back as the result, where
    // 1 means found. For a straight line NEARER has no effect.
    int32_t select = nearer ? 1 : 2;
    GET_LINEARC_INTERPOINT(xc, yc, r, a1, a2, px, py, qx, qy, none, x, y, select);
    return select == 1;
  }
  int32_t f1 = 0, f2 = 0;
  CFG_SEGINTERSECT(px, py, qx, qy, x1, y1, x2, y2, none, x, y, f1, f2);
  return f1 >= 0 && f2 >= 0;  // negative: parallel lines, no crossing
}

int32_t slab_block_thickness(int32_t b) {
  // Both numbers are checked before they index a store; -1 stands for an unknown thickness.
  if (b < 1 || b > kMaxSlabBlocks) return -1;
  const int32_t zone = CNETDATA.block(b).zone;
  if (zone < 1 || zone > kMaxRaftZones) return -1;
  return static_cast<int32_t>(std::lround(CRAFT.zone(zone).thickness));
}

void GET_NETLINE_INFORMAT(const int32_t& code, const int32_t& l, const float& angle, const int32_t& top,
                          const int32_t& bottom, NetLineSide& side1, NetLineSide& side2) {
  // Both sides are left exactly as the caller had them when the number is out of range.
  if (!line_in_store(l)) return;
  const NETLINE_RECORD& line = CNETDATA.line(l);
  float la = 0.0f, x1 = net_node_x(line.node_i), y1 = net_node_y(line.node_i), x2 = net_node_x(line.node_j),
        y2 = net_node_y(line.node_j);
  CFG_ANGLE(la, x1, y1, x2, y2);
  const float a = angle;
  // Left is the half turn counter-clockwise from the line. With a = 90 and la = 0 the first test
  // holds; with a = 10 and la = 300 the difference of 290 exceeds 180, so the bar points left too.
  const bool points_left = a >= la ? a - la <= 180.0f : la - a > 180.0f;

  StepLevels v{};
  v.tL = line.left_top;
  v.bL = line.left_bottom;
  v.tR = line.right_top;
  v.bR = line.right_bottom;
  // Whole-number division drops the half towards zero: levels 0 and -501 give -250.
  v.mL = (v.tL + v.bL) / 2;
  v.mR = (v.tR + v.bR) / 2;
  if (code < 11) v.match = (code == 1 ? v.tL == top : v.bL == bottom) ? 1 : 2;
  v.c = CREINPARA.cover;

  const double d = std::fmod(std::fabs(static_cast<double>(a) - la), 180.0);
  double s = std::fabs(std::sin(d * kDegree));
  // From about 82 degrees on the bar counts as square to the line, so widths and slopes are not
  // stretched.
  if (s > 0.99) s = 1.0;

  int32_t face = kVertical;
  if (line.outline_slope != 0) {
    double t = line.outline_slope * 0.01;
    if (s > 0.0) t /= s;
    // The slope is flattened by the skew of the bar: 100 gives t = 1 and 4500 when square, but
    // with s = 0.5 t is 2 and the angle 2656. The small addition stops a value just under a whole
    // number from being cut down by one.
    face = static_cast<int32_t>(std::atan(1.0 / t) * 100.0 / kDegree + 0.01);
  }

  NetLineSide left{}, right{};
  const NETLINE_SPAN_RECORD& spans = CNETDATA.span(l);
  left.span = spans.left_span;
  left.neighbour = spans.left_neighbour;
  right.span = spans.right_span;
  right.neighbour = spans.right_neighbour;
  // The slope belongs to the side with the higher underside; the other side keeps zeros, and so do
  // both when the undersides are level.
  if (v.bR < v.bL) {
    left.raw_width = std::abs(line.outline_corner);
    left.face_angle = face;
  } else if (v.bL < v.bR) {
    right.raw_width = std::abs(line.outline_corner);
    right.face_angle = face;
  }
  for (NetLineSide* side : {&left, &right}) {
    side->width = side->raw_width;
    side->bend = side->face_angle;
  }

  const int32_t layer = code % 10;
  if (layer == kLayerTop) {
    // Top bars start without the slope, so the rows that need it take it again from raw_width and
    // face_angle.
    left.width = right.width = 0;
    left.bend = right.bend = 0;
    apply_table(kTopRows, v, left, right);
  } else if (layer == kLayerBottom) {
    apply_table(kBottomRows, v, left, right);
  } else {
    apply_table(kMiddleRows, v, left, right);
  }
  for (NetLineSide* side : {&left, &right}) {
    // Height 0 means there is nothing to run into, so whatever the row chose is replaced by a stop
    // with a vertical bend.
    if (side->height == 0) {
      side->bend = kVertical;
      side->span = 0;
    }
  }

  int32_t tL = v.tL, tR = v.tR, bL = v.bL, bR = v.bR;
  // Only now are the kNoSlab marks replaced, since the table rows had to see them. Both sides take
  // the lower figure, so this face shows no step at the line.
  if (tL == kNoSlab || tR == kNoSlab) tL = tR = std::min(tL, tR);
  if (bL == kNoSlab || bR == kNoSlab) bL = bR = std::min(bL, bR);
  left.top = tL;
  left.bottom = bL;
  right.top = tR;
  right.bottom = bR;
  // side1 is the side the bar comes from and side2 the one it runs into: a bar that points left
  // comes from the right.
  side1 = points_left ? right : left;
  side2 = points_left ? left : right;
  // Widths are stored square to the line and are wanted along the bar: 300 crossed at 30 degrees
  // becomes 600. A bar parallel to the line has s = 0 and is left out, which also avoids the
  // division by zero.
  if (s > 0.0) {
    for (NetLineSide* side : {&side1, &side2}) {
      side->raw_width = static_cast<int32_t>(std::lround(side->raw_width / s));
      side->width = static_cast<int32_t>(std::lround(side->width / s));
    }
  }

  const bool top_bar = layer == kLayerTop;
  // Has to follow the setting of top and bottom, which the neighbour test compares.
  test_neighbour(side1, top_bar, true);
  test_neighbour(side2, top_bar, false);
}

void CHECK_REINEND_OUT() {
  REIN_RECORD& w = CREINSITE.working;
  // Support bars, whose codes start at 11, keep their ends.
  if (w.code >= 11) return;
  const double a = w.angle * 0.01 * kDegree;
  const float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
  const double n = a + 90.0 * kDegree;
  // The bar's axis passes beside the reference node, OFFSET to its left: at angle 0 with offset
  // 300 the point lies 300 above the node.
  const float px = net_node_x(w.ref_node) + static_cast<float>(w.offset * std::cos(n));
  const float py = net_node_y(w.ref_node) + static_cast<float>(w.offset * std::sin(n));
  cut_end(w, true, px, py, ux, uy);
  cut_end(w, false, px, py, ux, uy);
}

void GET_SLABSIDE_INTERFACE(const float& x1, const float& y1, const float& x2, const float& y2, int32_t& found,
                            float& x, float& y) {
  found = 0;
  float d = 0.0f;
  TWOPOINTDISTANCE(x1, y1, x2, y2, d);
  const int32_t lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines);
  // The first outline line that counts ends the search, in number order and not by distance.
  // Without one, found is 0 and x and y keep the caller's values.
  for (int32_t l = 1; l <= lines; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind == kNetLineFree || line.origin != kOriginOutline) continue;
    // A line with a slab on both sides is no outer edge and cannot end a bar.
    if (line.left_top != kNoSlab && line.right_top != kNoSlab) continue;
    float lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, lx1, ly1, lx2, ly2, r, xc, yc, a1, a2);
    float cx = 0.0f, cy = 0.0f;
    bool counts = false;
    if (r >= kStraightBelowRadius) {
      const float tol = 1.0f;
      int32_t select = 1;
      GET_LINEARC_INTERPOINT(xc, yc, r, a1, a2, x1, y1, x2, y2, tol, cx, cy, select);
      if (select == 1) {
        float d1 = 0.0f, d2 = 0.0f;
        TWOPOINTDISTANCE(cx, cy, x1, y1, d1);
        TWOPOINTDISTANCE(cx, cy, x2, y2, d2);
        // The crossing lies within the segment if its two distances add up to the length. On a
        // length of 600, 200 and 400 pass, while a point 100 past the end gives 700 + 100 and
        // fails.
        counts = std::fabs(d1 + d2 - d) <= 1.0f;
      }
    } else {
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(x1, y1, x2, y2, lx1, ly1, lx2, ly2, 1.0f, cx, cy, f1, f2);
      // Stricter than crossing_with_net_line, which also accepts 0 for these two results.
      counts = f1 > 0 && f2 > 0;
    }
    if (counts) {
      found = 1;
      x = cx;
      y = cy;
      return;
    }
  }
}

}  // namespace qm
