// Which laid rows a section shows.
#include "drawings/section_bars.h"

#include <algorithm>
#include <cmath>

#include "bars/bar_drawing.h"
#include "bars/bar_end_marks.h"
#include "base/cfg.h"
#include "base/sorting.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "drawings/section_crossings.h"
#include "drawings/section_dimensions.h"
#include "drawings/section_labels.h"
#include "drawings/section_pieces.h"
#include "drawings/section_store.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

constexpr int32_t kLaidBetweenLines = 2;  // placement bytes below this: between net lines
constexpr int32_t kAlongCutDegrees = 2;

// Within two degrees of the cut's direction, or of its reverse.
bool runs_along(float bar_degrees, float cut_degrees) {
  // Rounding to whole degrees lets a difference of up to almost 2.5 pass. Taking it modulo 180
  // folds the reverse direction in: a bar at 179 against a cut at 1 gives 178, which the second
  // test accepts.
  const int32_t n = static_cast<int32_t>(std::lround(std::fmod(std::fabs(bar_degrees - cut_degrees), 180.0f)));
  return n <= kAlongCutDegrees || n >= 180 - kAlongCutDegrees;
}

constexpr float kRadian = 3.14159265f / 180.0f;
constexpr int32_t kWithCutDegrees = 10;
constexpr int32_t kDirectAnnotation = 3;

// One end of a bar as the section draws it: its segment count, lengths and angles (degrees).
struct BarEnd {
  // Segment 0 is the straight run along the bar, whose length reaches past the bounding line;
  // segments 1 and 2 are the bends. With 0 segments the bar stops at the line itself.
  int32_t segments = 0;
  float length[3] = {};
  float angle[3] = {};
};
BarEnd bar_end(const int16_t* words, const int32_t* angles, bool negate) {
  BarEnd e;
  // The count is clamped because it bounds the loop in draw_bends, which indexes the three-entry
  // arrays.
  e.segments = std::clamp<int32_t>(words[0], 0, 3);
  for (int32_t i = 0; i < 3; ++i) {
    e.length[i] = words[1 + i];
    // Angles are stored in hundredths of a degree. The sign flips for a bar read against its own
    // direction: 9000 gives 90, or -90 when negated.
    e.angle[i] = angles[i] * 0.01f * (negate ? -1.0f : 1.0f);
  }
  return e;
}

// The level of a bar of this layer on one side of crossing k (the other side where this one has no
// slab); code 11 top bars lie under the lower of the crossing's two tops.
float bar_level(const CROSSING_RECORD& c, bool right, int32_t layer, int32_t code, int32_t cover, int32_t b1) {
  int32_t top = right ? c.right_top : c.left_top, bottom = right ? c.right_bottom : c.left_bottom;
  // Top and bottom are replaced together even if only one is missing, so that both come from the
  // same slab.
  if (top == kNoSlabLevel || bottom == kNoSlabLevel) {
    top = right ? c.left_top : c.right_top;
    bottom = right ? c.left_bottom : c.right_bottom;
  }
  if (layer == kLayerTop) {
    if (code == bar_code(kKindSupport, kLayerTop)) top = std::min(c.left_top, c.right_top);
    // Levels are returned relative to the reference b1, as the caller adds them to the frame's py:
    // top 3000, cover 15 and b1 2900 give 85.
    return static_cast<float>(top - b1 - cover);
  }
  if (layer == kLayerBottom) return static_cast<float>(bottom - b1 + cover);
  // A bar in neither the top nor the bottom layer lies at mid-depth, and its cover plays no part.
  return (top + bottom) * 0.5f - b1;
}

// Side of the end mark: which way the hook turns at the start end or the finish end.
int32_t mark_side(const BarEnd& e, bool start, int32_t layer) {
  // Only the first bend's angle decides the side. An end without bends falls through to the
  // defaults: 1 at the start and -1 at the finish for top bars, the reverse for the others.
  const float a2 = e.angle[1];
  const bool two = e.segments == 2, three = e.segments == 3;
  if (layer == kLayerTop) {
    if (start) return (two && a2 < 0) || (three && a2 > 0) ? -1 : 1;
    return (two && a2 > 0) || (three && a2 < 0) ? 1 : -1;
  }
  if (start) return three && a2 < 0 ? 1 : -1;
  return three && a2 > 0 ? -1 : 1;
}

// Draws an end's bends from (x, y): the start end backwards, the finish end forwards. (x, y) becomes
// the end's last point, (prev_x, prev_y) the start of its last segment (unchanged without a bend).
void draw_bends(const BarEnd& e, bool start, float& x, float& y, float& prev_x, float& prev_y) {
  // Segment angles are measured in the drawing direction, start to finish, so the start end is
  // walked with the sign reversed: a bend of 100 at 90 degrees goes from (x, y) to (x, y - 100).
  const float s = start ? -1.0f : 1.0f;
  // Starts at 1 because the caller has already drawn segment 0 as part of the straight line.
  for (int32_t i = 1; i < e.segments; ++i) {
    const float nx = x + s * e.length[i] * std::cos(e.angle[i] * kRadian);
    const float ny = y + s * e.length[i] * std::sin(e.angle[i] * kRadian);
    CFG_LINE(x, y, nx, ny);
    prev_x = x;
    prev_y = y;
    x = nx;
    y = ny;
  }
}

}  // namespace

void GET_SECTION_REINNO(const int32_t& no) {
  // Cleared before the range check, so a bad section number leaves an empty list and not the
  // previous section's rows.
  CSECTION.cut_bar_count = 0;
  if (no < 1 || no > kMaxSections) return;
  const SECTION_RECORD& s = CSECTION.section(no);
  float a = 0.0f;
  CFG_ANGLE(a, s.cut_start_x, s.cut_start_y, s.cut_end_x, s.cut_end_y);
  const float xm = (s.cut_start_x + s.cut_end_x) * 0.5f, ym = (s.cut_start_y + s.cut_end_y) * 0.5f;
  for (int32_t i = 1, n = std::clamp(CREINSITE.count, 0, kMaxBars); i <= n; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 0 || r.placement >= kLaidBetweenLines || r.bar_count == 1) continue;
    if (!runs_along(r.angle * 0.01f, a)) continue;
    int32_t found = 0;
    if (r.code < 10) {
      // CHECK_SECTION_SPANREIN takes its area from the working record, so the row must be copied
      // there first; whatever the record held is lost.
      CREINSITE.working = r;
      CHECK_SECTION_SPANREIN(s.cut_start_x, s.cut_start_y, s.cut_end_x, s.cut_end_y, xm, ym, found);
    } else {
      int32_t dist = 0;
      GET_NETNO_ORDER(r.first_line, found, dist);
    }
    if (found == 0) continue;
    // The list is full: further rows are not shown.
    if (CSECTION.cut_bar_count >= kMaxCutBars) break;
    // The list holds 1-based store slots, not copies of the rows, so it goes stale once the
    // store's rows are moved or replaced.
    CSECTION.cut_bars[CSECTION.cut_bar_count++] = i;
  }
}

void CHECK_SECTION_SPANREIN(const float& x1, const float& y1, const float& x2, const float& y2, const float& xm,
                            const float& ym, int32_t& found) {
  found = 0;
  float* p = CREINSITE.working.site_points;
  // Round the area: the first bar's start and end, then the last bar's end and start.
  const float qx[4] = {site_start_x(p, kSiteFirst), site_end_x(p, kSiteFirst), site_end_x(p, kSiteLast),
                       site_start_x(p, kSiteLast)};
  const float qy[4] = {site_start_y(p, kSiteFirst), site_end_y(p, kSiteFirst), site_end_y(p, kSiteLast),
                       site_start_y(p, kSiteLast)};
  const int32_t corners = 4;
  // The two ends catch a short cut lying wholly inside the area, which crosses no side; the side
  // test below catches a long cut whose three points all fall outside.
  const float px[3] = {x1, x2, xm}, py[3] = {y1, y2, ym};
  for (int32_t k = 0; k < 3; ++k) {
    int32_t f = 0;
    CFG_PTINPOLY(corners, qx, qy, px[k], py[k], f);
    if (f == 1) {
      found = 1;
      return;
    }
  }
  const float tol = 1.0f;
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t a = (k + 3) % 4;  // the sides 4-1, 1-2, 2-3, 3-4
    float x = 0.0f, y = 0.0f;
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(x1, y1, x2, y2, qx[a], qy[a], qx[k], qy[k], tol, x, y, f1, f2);
    if (f1 == 3 && f2 == 3) {
      found = 1;
      return;
    }
  }
}

void DRAW_SECTIONREIN(const int32_t& no, const float& px, const float& py, const float* upper_x,
                      const float* upper_y, const int32_t& upper_n, const float* lower_x, const float* lower_y,
                      const int32_t& lower_n) {
  const int32_t mode = CDRAWPARA.section_bar_option;
  // The crossings and the cut-bar list are shared state and must have been filled for this same
  // section beforehand, since the orders found below index the crossings.
  if (mode == 0 || no < 1 || no > kMaxSections || CSECTION.crossing_count <= 0 || upper_n < 1 || lower_n < 1)
    return;
  const SectionLevels levels = section_levels();
  const int32_t b1 = levels.reference;
  // Extents above and below the reference. With tops to 3000, reference 2900 and bottoms to 2500,
  // h1 is 100 and d1 is 400, so a separate formwork drawing shifts the bars by 2500.
  const int32_t h1 = levels.highest_top - b1, d1 = b1 - levels.lowest_bottom;
  const float left = std::min(upper_x[0], lower_x[0]);
  const float right = std::max(upper_x[upper_n - 1], lower_x[lower_n - 1]);
  const float shift = CSECTION.formwork_only != 0 ? static_cast<float>(d1 + h1 + 2000) : 0.0f;
  const SECTION_RECORD& s = CSECTION.section(no);
  float a = 0.0f;
  CFG_ANGLE(a, s.cut_start_x, s.cut_start_y, s.cut_end_x, s.cut_end_y);
  const int32_t tag = section_tag(no);
  const float size = CLAYREIN.drawing_scale * 0.5f;

  SectionLabelPoints points;
  for (int32_t j = 1, n = std::clamp(CSECTION.cut_bar_count, 0, kMaxCutBars); j <= n; ++j) {
    const int32_t slot = CSECTION.cut_bars[j - 1];
    if (slot < 1 || slot > kMaxBars) continue;
    const REIN_RECORD& r = CREINSITE.bar(slot);
    const int32_t layer = r.code % 10, cover = r.cover;
    const float bar_angle = r.angle * 0.01f;
    // Fraction of the drawn length at which a directly annotated bar gets its label point; it
    // varies with kind and layer, which spreads the labels. A top bar with a code up to 10, drawn
    // from 0 to 5000, is labelled at 1000.
    const float f = r.code <= 10 ? (layer == kLayerTop ? 0.2f : layer == kLayerBottom ? 0.3f : 0.7f)
                                 : (layer == kLayerTop ? 0.8f : layer == kLayerBottom ? 0.7f : 0.4f);
    int32_t dir = 1;
    GET_REIN_DIRECTION(bar_angle, dir);
    CFG_PEN(kSectionLayer, 1, 2, CREINPARA.layers[bar_record_of(r.code, dir)].colour, tag);

    const float off = std::fabs(a - bar_angle);
    // The second test handles the wrap at 360: a cut at 359 and a bar at 1 differ by 358 and still
    // run the same way.
    const bool with = off <= kWithCutDegrees || off >= 360 - kWithCutDegrees;
    // The section is drawn from the cut's start to its end, so a bar running the other way swaps
    // its lines and its ends, and its angles change sign.
    const int32_t start_line = with ? r.first_line : r.second_line;
    const int32_t end_line = with ? r.second_line : r.first_line;
    const BarEnd start = with ? bar_end(r.start_end, r.start_angles, false) : bar_end(r.far_end, r.far_angles, true);
    const BarEnd finish = with ? bar_end(r.far_end, r.far_angles, false) : bar_end(r.start_end, r.start_angles, true);
    int32_t o1 = 0, o2 = 0, dist1 = 0, dist2 = 0;
    GET_NETNO_ORDER(start_line, o1, dist1);
    GET_NETNO_ORDER(end_line, o2, dist2);

    float level = 0.0f;
    // A bar extends to the right of its start line and to the left of its end line, so the level
    // is read from that side of the crossing. With neither line on the cut, the section's overall
    // height serves instead.
    if (o1 > 0) {
      level = bar_level(CSECTION.crossing(o1), true, layer, r.code, cover, b1);
    } else if (o2 > 0) {
      level = bar_level(CSECTION.crossing(o2), false, layer, r.code, cover, b1);
    } else {
      level = layer == kLayerTop ? static_cast<float>(h1 - cover)
              : layer == kLayerBottom ? static_cast<float>(cover)
                                      : h1 * 0.5f;
    }
    const float y = py + level;
    float xs = left, xe = right;
    // The straight run passes the line by segment 0 but never the section's end: px 0, distance
    // 1000 and length 300 give 700, or 800 if the section begins at 800.
    if (o1 > 0) xs = std::max(left, px + dist1 - (start.segments > 0 ? start.length[0] : 0.0f));
    if (o2 > 0) xe = std::min(right, px + dist2 + (finish.segments > 0 ? finish.length[0] : 0.0f));
    CFG_LINE(xs, y + shift, xe, y + shift);

    // The ends on the cut: bends, then the end mark at the end's last point.
    float sx = xs, sy = y + shift, ex = xe, ey = y + shift;
    if (o1 > 0) {
      // Preset to the bar's opposite end, so that without a bend the end mark still gets the
      // direction of the straight bar.
      float prev_x = xe, prev_y = y + shift;
      draw_bends(start, true, sx, sy, prev_x, prev_y);
      if (r.grade == 1) DRAW_I_REINEND(prev_x, prev_y, sx, sy, size, mark_side(start, true, layer));
      else DRAW_II_REINEND(prev_x, prev_y, sx, sy, size, mark_side(start, true, layer));
    }
    if (o2 > 0) {
      float prev_x = xs, prev_y = y + shift;
      draw_bends(finish, false, ex, ey, prev_x, prev_y);
      if (r.grade == 1) DRAW_I_REINEND(prev_x, prev_y, ex, ey, size, mark_side(finish, false, layer));
      else DRAW_II_REINEND(prev_x, prev_y, ex, ey, size, mark_side(finish, false, layer));
    }
    if (mode == kDirectAnnotation) {
      // Label points are kept without the formwork shift, because the outlines they are compared
      // with are unshifted; the shift travels separately in the frame. The last argument is the
      // position in the cut-bar list, not the store slot.
      points.add(xs + (xe - xs) * f, y, j);
    } else {
      // An end that is not on the cut gets its point 0.01 inside the section's end, keeping it off
      // the outline's limit.
      points.add(o1 > 0 ? sx : left + 0.01f, o1 > 0 ? sy - shift : y, j);
      points.add(o2 > 0 ? ex : right - 0.01f, o2 > 0 ? ey - shift : y, j);
    }
  }

  CFG_PEN(kSectionLayer, 1, 1, 7, tag);
  // The sides can be settled only once all bars have added their points, and they must be known
  // before the labelling below.
  GET_CODESITEFLAG(points.n, points.x, points.y, upper_x, upper_y, upper_n, lower_x, lower_y, lower_n, points.side);
  const SectionFrame frame{px, py, b1, levels.highest_top, levels.lowest_bottom, left, right, shift};
  label_section_bars(no, points, frame, upper_x, upper_y, upper_n, lower_x, lower_y, lower_n);
}

void GET_CODESITEFLAG(const int32_t& n, const float* x, const float* y, const float* upper_x, const float* upper_y,
                      const int32_t& upper_n, const float* lower_x, const float* lower_y, const int32_t& lower_n,
                      int32_t* side) {
  const int32_t strictly = 0;
  for (int32_t p = 0; p < n; ++p) {
    int32_t i = 0, k = 0;
    XI_SITENO(upper_x, upper_n, x[p], i, strictly);
    XI_SITENO(lower_x, lower_n, x[p], k, strictly);
    // The lookup result counts from 1, with 0 for no segment; the large distance then lets the
    // other outline win.
    const float du = i > 0 ? upper_y[i - 1] - y[p] : 1e6f;
    const float dl = k > 0 ? y[p] - lower_y[k - 1] : 1e6f;
    // A tie goes to the upper side. With the upper outline at 100, the lower at 0 and the point at
    // 85, the distances are 15 and 85, giving 1.
    side[p] = i == 0 && k == 0 ? 0 : std::fabs(du) <= std::fabs(dl) ? 1 : 2;
  }
}

}  // namespace qm
