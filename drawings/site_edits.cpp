// Moving a row's drawing line on the working drawing, and removing site labels. The drag works out
// the row's geometry once (its bar lines, bounding arcs, width or angular range) and then only the
// new site for each cursor place.
#include "drawings/site_edits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "base/drawing_pen.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "drawings/working_bar.h"
#include "drawings/working_groups.h"
#include "net/netline_geometry.h"

namespace qm {
namespace {

constexpr int32_t kMoveTarget = 4;       // "选取: 移动的钢筋", one item, no highlight
constexpr int32_t kLabelTarget = 1;      // "选取: 删除位置标注的钢筋", many items
constexpr int32_t kPickEnded = -1;
constexpr int32_t kLastBetweenLines = 1; // layout forms above this are placed by points
constexpr float kArcRadius = 2.0f;       // a bounding line of a larger radius is an arc to turn about
constexpr float kCrossingTolerance = 2.0f;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct Segment {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Segment site_line(float* sp, int which) {
  return {site_start_x(sp, which), site_start_y(sp, which), site_end_x(sp, which), site_end_y(sp, which)};
}

void set_drawing_line(float* sp, const Segment& s) {
  site_start_x(sp, kSiteDrawing) = s.x1;
  site_start_y(sp, kSiteDrawing) = s.y1;
  site_end_x(sp, kSiteDrawing) = s.x2;
  site_end_y(sp, kSiteDrawing) = s.y2;
}

struct Arc {
  float r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
};

// A straight line gives radius 0, as a row placed by points, which has no bounding line.
Arc arc_of(int32_t line) {
  Arc a;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_NETLINE_REALCOOR(line, x1, y1, x2, y2, a.r, a.xc, a.yc, a.a1, a.a2);
  return a;
}

float line_distance(const Segment& l, float px, float py) {
  float d = 0.0f, fx = 0.0f, fy = 0.0f;
  GET_POINTTOLINEDST(l.x1, l.y1, l.x2, l.y2, px, py, d, fx, fy);
  return d;
}

// What the drag of one row works from.
struct RowDrag {
  Segment first_bar, last_bar;
  Arc first, second;  // the bounding lines' arcs (radius 0: straight, or no line)
  bool arc_mode = false;
  int32_t orientation = 1;  // +1 when the drawing reference node is the reference node
  float start_angle = 0, end_angle = 0;  // of the first and the last bar about the centre, degrees
  float width = 0;  // the parallel mode's distance from the first bar to the last
  float start_segment = 0, far_segment = 0;  // the first segments of the two end shapes
  float label_radius = 0;  // the label point's distance from the centre
};

RowDrag drag_of(REIN_RECORD& r) {
  RowDrag d;
  d.first_bar = site_line(r.site_points, kSiteFirst);
  d.last_bar = site_line(r.site_points, kSiteLast);
  if (r.placement <= kLastBetweenLines) {
    d.first = arc_of(r.first_line);
    d.second = arc_of(r.second_line);
  }
  d.start_segment = r.start_end[1];
  d.far_segment = r.far_end[1];
  d.label_radius = point_distance(d.first.xc, d.first.yc, r.drawing_label_points[0], r.drawing_label_points[1]);
  d.arc_mode = r.code > 10 && d.first.r > kArcRadius;
  if (d.arc_mode) {
    d.orientation = r.drawing_ref_node == r.ref_node ? 1 : -1;
    d.start_angle = host_direction(d.first.xc, d.first.yc, d.first_bar.x2, d.first_bar.y2);
    d.end_angle = host_direction(d.first.xc, d.first.yc, d.last_bar.x2, d.last_bar.y2);
    if (d.start_angle > d.end_angle) d.end_angle += 360.0f;
  } else {
    d.width = line_distance(d.first_bar, d.last_bar.x1, d.last_bar.y1);
  }
  return d;
}

float angular_distance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

// The site for the cursor at P, and whether it was worked out from P (inside the range, or placed
// between the bars) rather than snapped onto the first or the last bar.
Segment site_at(const RowDrag& d, float px, float py, float& cursor_angle, bool& worked_out) {
  worked_out = false;
  if (d.arc_mode) {
    const Arc& c = d.first;
    const float ac = host_direction(c.xc, c.yc, px, py);
    cursor_angle = ac;
    const float turned = ac < d.start_angle && d.end_angle > 360.0f ? ac + 360.0f : ac;
    const auto inside = [&](float a) { return d.start_angle <= a && a <= d.end_angle; };
    if (inside(ac) || inside(turned)) {
      worked_out = true;
      const double a = ac * kDegree;
      return {c.xc, c.yc, c.xc + static_cast<float>(c.r * std::cos(a)), c.yc + static_cast<float>(c.r * std::sin(a))};
    }
    // Beyond the range the nearer bar by angle; the last bar wins a tie.
    return angular_distance(ac, d.end_angle) <= angular_distance(ac, d.start_angle) ? d.last_bar : d.first_bar;
  }
  // The first and last bar on one line leave no width to place the site in: it stays on them.
  if (d.width <= 0.0f) return d.first_bar;
  const float d1 = line_distance(d.first_bar, px, py), d2 = line_distance(d.last_bar, px, py);
  if (d1 <= d.width && d2 <= d.width) {
    worked_out = true;
    const float t = d1 / d.width;
    const Segment &a = d.first_bar, &b = d.last_bar;
    return {a.x1 + (b.x1 - a.x1) * t, a.y1 + (b.y1 - a.y1) * t, a.x2 + (b.x2 - a.x2) * t, a.y2 + (b.y2 - a.y2) * t};
  }
  if (d1 <= d.width) return d.first_bar;
  return d1 <= d2 ? d.first_bar : d.last_bar;
}

// A worked-out site is cut at the bounding arcs: its start at the crossing with the first arc nearer
// it, its end at the farther crossing with the second arc.
void clip_at_arcs(const RowDrag& d, Segment& s) {
  const Segment line = s;
  if (d.first.r >= kArcRadius) {
    const Arc& a = d.first;
    float x = 0, y = 0;
    int32_t select = 1;
    GET_LINEARC_INTERPOINT(a.xc, a.yc, a.r, a.a1, a.a2, line.x1, line.y1, line.x2, line.y2, kCrossingTolerance, x, y,
                           select);
    if (select == 1) {
      s.x1 = x;
      s.y1 = y;
    }
  }
  if (d.second.r >= kArcRadius) {
    const Arc& a = d.second;
    float x = 0, y = 0;
    int32_t select = 2;
    GET_LINEARC_INTERPOINT(a.xc, a.yc, a.r, a.a1, a.a2, line.x1, line.y1, line.x2, line.y2, kCrossingTolerance, x, y,
                           select);
    if (select == 1) {
      s.x2 = x;
      s.y2 = y;
    }
  }
}

// A radial site reaches past the arc as the bars' first end segments do.
void lengthen_on_arc(const RowDrag& d, float cursor_angle, Segment& s) {
  const double a = cursor_angle * kDegree;
  const float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
  const float o = static_cast<float>(d.orientation);
  s.x1 -= o * d.start_segment * ux;
  s.y1 -= o * d.start_segment * uy;
  s.x2 += o * d.far_segment * ux;
  s.y2 += o * d.far_segment * uy;
}

// The label point onto the site at its old distance from the centre.
void keep_label_radius(const RowDrag& d, const Segment& s, float* label) {
  const float ds = point_distance(d.first.xc, d.first.yc, s.x1, s.y1);
  const float de = point_distance(d.first.xc, d.first.yc, s.x2, s.y2);
  // A site whose two ends lie at one distance from the centre gives no place by distance: the label
  // point stays where it is.
  if (ds == de) return;
  if (ds < de) {
    const float t = (d.label_radius - ds) / (de - ds);
    label[0] = s.x1 + t * (s.x2 - s.x1);
    label[1] = s.y1 + t * (s.y2 - s.y1);
  } else {
    const float t = (d.label_radius - de) / (ds - de);
    label[0] = s.x2 + t * (s.x1 - s.x2);
    label[1] = s.y2 + t * (s.y1 - s.y2);
  }
}

void move_site_to(REIN_RECORD& r, const RowDrag& d, float px, float py) {
  float cursor_angle = 0.0f;
  bool worked_out = false;
  Segment s = site_at(d, px, py, cursor_angle, worked_out);
  if (worked_out) {
    clip_at_arcs(d, s);
    if (d.arc_mode) lengthen_on_arc(d, cursor_angle, s);
  }
  set_drawing_line(r.site_points, s);
  if (d.arc_mode) keep_label_radius(d, s, r.drawing_label_points);
}

void draw_moved_row(int32_t n) { draw_working_bar_as_drawn(n, CREINSITE.bar(n).site_formed); }

}  // namespace

void MOVE_QUILLMAR_WORKINGREINSITE() {
  const DragModes modes;
  CLAYREIN.kind_filter = 0;
  std::vector<int16_t> list(kPickListRoom), kinds(kPickListRoom);
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  for (;;) {
    int32_t status = 0;
    const int32_t scope = CLAYREIN.drawing_scope;
    SNAP_REIN(kMoveTarget, scope, list.data(), kinds.data(), points.data(), status);
    if (CLAYREIN.picked_bar_count <= 0) {
      if (status == kPickEnded) return;
      continue;
    }
    const int32_t item = list[0];
    if (item <= 0) continue;
    if (kinds[0] == kPickedBar) {
      if (item <= kMaxBars) MOVE_QUILLMAR_SONREINSITE(item);
    } else if (item <= kMaxBarGroups) {
      if (CMOTHERREIN.group(item).code > 10) {
        MOVE_QUILLMAR_SIDEMOTHERREINSITE(item);
      } else {
        MOVE_QUILLMAR_SPANMOTHERREINSITE(item);
      }
    }
  }
}

void MOVE_QUILLMAR_SONREINSITE(const int32_t& n) {
  if (n < 1 || n > kMaxBars) return;
  REIN_RECORD& r = CREINSITE.bar(n);
  if (r.bar_count == 1) {
    prompt(GBK("对不起，单根钢筋无移动空间 !\\"), 29);
    return;
  }
  CLAYREIN.ref_node = r.ref_node;
  const Segment kept_site = site_line(r.site_points, kSiteDrawing);
  const float kept_label[2] = {r.drawing_label_points[0], r.drawing_label_points[1]};
  const RowDrag d = drag_of(r);
  CLAYREIN.pen_tag = bar_entity_tag(n);
  erase_working_drawing(n, r.drawn == 0);

  CFG_STOREMODE(0);
  CFG_XORMODE(1);
  const GhostDrawing ghost = [n](const float&, const float&) { draw_moved_row(n); };
  int32_t cursor = 0;
  float h = 0.0f, third = 0.0f;
  CFG_GETPICKBOX(cursor, h, third);
  float x = 0.0f, y = 0.0f;
  bool escaped = false;
  for (;;) {
    const InputAnswer answer = track_point(cursor, 0.0f, 0.0f, x, y, ghost);
    if (answer == InputAnswer::Esc) {
      escaped = true;
      break;
    }
    if (answer == InputAnswer::Move || answer == InputAnswer::Point) move_site_to(r, d, x, y);
    // An end of input keeps the last place, as a click does.
    if (answer == InputAnswer::Point || answer == InputAnswer::End) break;
  }
  if (escaped) {
    set_drawing_line(r.site_points, kept_site);
    r.drawing_label_points[0] = kept_label[0];
    r.drawing_label_points[1] = kept_label[1];
  }
  CFG_XORMODE(0);
  CFG_STOREMODE(1);
  draw_moved_row(n);
}

void DEL_LABEL_QUILLMAR_WORKINGREINSITE() {
  CLAYREIN.kind_filter = 0;
  std::vector<int16_t> list(kPickListRoom), kinds(kPickListRoom);
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  for (;;) {
    int32_t status = 0;
    const int32_t scope = CLAYREIN.drawing_scope;
    SNAP_REIN(kLabelTarget, scope, list.data(), kinds.data(), points.data(), status);
    const int32_t picked = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
    std::vector<int32_t> rows;
    for (int32_t k = 0; k < picked; ++k) {
      const int32_t item = list[static_cast<size_t>(k)];
      if (item <= 0 || item > kMaxBars || kinds[static_cast<size_t>(k)] != kPickedBar) continue;
      REIN_RECORD& r = CREINSITE.bar(item);
      if (r.site_label_flag == 0 || r.placement > kLastBetweenLines) continue;
      r.site_label_flag = 0;
      CLAYREIN.pen_tag = bar_entity_tag(item);
      rows.push_back(item);
    }
    // The rows' figures go in one walk over the figure, as erasing each in turn would leave it, and each
    // is drawn again without its label.
    erase_working_drawings(rows);
    for (const int32_t item : rows) draw_working_bar_as_drawn(item, CREINSITE.bar(item).second_site_flag);
    if (picked > 0) {
      CFG_CLEARLAYER(CLAYREIN.highlight_layer);
      CFG_REDRAW();
    }
    if (status == kPickEnded) return;
  }
}

}  // namespace qm
