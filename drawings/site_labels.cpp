// The site labels of a bar layout: a chain of linear dimensions across a layout on a straight net
// line, a chain of arc dimensions along an arc net line.
#include "drawings/site_labels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr int32_t kChain = 3;

int32_t nint(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::llround(std::clamp(v, -2.0e9, 2.0e9)));
}

int32_t whole(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::trunc(std::clamp(v, -2.0e9, 2.0e9)));
}

int32_t other_end(int32_t l, int32_t node) {
  if (l < 1 || l > kMaxNetLines) return node;
  const NETLINE_RECORD& line = CNETDATA.line(l);
  return line.node_i == node ? line.node_j : line.node_i;
}

struct Point {
  float x = 0, y = 0;
};

float distance(Point a, Point b) {
  float d = 0.0f;
  TWOPOINTDISTANCE(a.x, a.y, b.x, b.y, d);
  return d;
}

// Where the perpendicular (kind, slope, intercept) meets the line through a bar's two ends; the
// perpendicular's own point when the two do not meet.
Point crossing(int32_t kind, float slope, float intercept, float* p, int which, Point fallback) {
  int32_t k = 0, flag = 0;
  float s = 0.0f, i = 0.0f;
  PXLINE(site_start_x(p, which), site_start_y(p, which), site_end_x(p, which), site_end_y(p, which), 0.0f, k, s, i);
  Point at = fallback;
  SOLVECOO(at.x, at.y, kind, slope, intercept, k, s, i, flag);
  return at;
}

// The direction from the centre to a point, in the arc's own range: rounded to thousandths of a
// degree and raised by a turn when it lies outside a1..a2 by more than 0.002.
double arc_direction(float xc, float yc, Point p, float a1, float a2) {
  double a = std::round(host_direction(xc, yc, p.x, p.y) * 1000.0) / 1000.0;
  if (a < a1 - 0.002 || a > a2 + 0.002) a += 360.0;
  return a;
}

}  // namespace

void LINENETLINESITELABEL(const int32_t& line, const float& phi, const float& h, const float& w) {
  REIN_RECORD& r = CREINSITE.working;
  float* p = r.site_points;
  const int32_t node = r.drawing_ref_node;
  const Point n{net_node_x(node), net_node_y(node)};
  const int32_t far_node = other_end(line, node);
  const Point f{net_node_x(far_node), net_node_y(far_node)};
  const bool from_reference = node == r.ref_node;
  const double psi = from_reference ? phi : phi - 180.0;
  const int far_bar = from_reference ? kSiteLast : kSiteFirst;
  float d = 0.0f, fx = 0.0f, fy = 0.0f;
  GET_POINTTOLINEDST(site_start_x(p, far_bar), site_start_y(p, far_bar), site_end_x(p, far_bar),
                     site_end_y(p, far_bar), f.x, f.y, d, fx, fy);
  const int32_t rest = nint(d);

  // The base line through the node used at the bar angle, and the perpendicular through the anchor.
  double folded = std::fmod(r.angle * 0.01, 180.0);
  if (folded < 0.0) folded += 180.0;
  int32_t base_kind = 0, cross_kind = 0, flag = 0;
  float base_slope = 0.0f, base_intercept = 0.0f, cross_slope = 0.0f, cross_intercept = 0.0f;
  POINT_ALF_LINE(n.x, n.y, static_cast<float>(folded * kDegree), base_kind, base_slope, base_intercept);
  const Point anchor{r.drawing_label_points[0], r.drawing_label_points[1]};
  CZLINE(anchor.x, anchor.y, base_kind, base_slope, cross_kind, cross_slope, cross_intercept);
  Point d0 = anchor;
  SOLVECOO(d0.x, d0.y, cross_kind, cross_slope, cross_intercept, base_kind, base_slope, base_intercept, flag);
  const Point d1 = crossing(cross_kind, cross_slope, cross_intercept, p, kSiteDrawing, anchor);
  const Point d2 = crossing(cross_kind, cross_slope, cross_intercept, p, far_bar, d1);
  const int32_t e1 = whole(distance(d0, d1) + 0.01), e2 = nint(distance(d1, d2));

  // The text reads along tau; a chain whose text would read backwards is drawn from its far end.
  // (Straight up the page, 180 degrees, is such a chain too: taken as 0 as it stands, the chain would
  // run away from the bars.)
  double tau = psi + 90.0;
  if (std::fabs(tau - 180.0) < 0.01) tau = 180.0;
  int32_t style = r.bar_count == 1 ? 1 : 3;
  const Point start{site_start_x(p, kSiteDrawing), site_start_y(p, kSiteDrawing)};
  int32_t side = 0;
  if (std::fabs(d1.x - start.x) >= 0.01f)
    side = start.x < d1.x ? 1 : -1;
  else
    side = start.y < d1.y ? 1 : -1;
  int32_t lengths[kChain] = {e1, e2, rest};
  int32_t values[kChain] = {r.drawing_offset, e2, rest};
  Point from = d0;
  if (tau > 90.0 && tau <= 270.001) {
    side = -side;
    const double total = static_cast<double>(e1) + e2 + rest;
    from = {d0.x + static_cast<float>(total * std::cos(tau * kDegree)),
            d0.y + static_cast<float>(total * std::sin(tau * kDegree))};
    tau += 180.0;
    if (tau >= 360.0) tau -= 360.0;
    std::swap(lengths[0], lengths[2]);
    std::swap(values[0], values[2]);
  }
  if (values[kChain - 1] > r.drawing_spacing + r.drawing_offset) style = 2;
  const float scale = CLAYREIN.drawing_scale, angle = static_cast<float>(tau), extension = 6.0f * scale;
  LABSIZE(from.x, from.y, lengths, values, style, w, h, angle, scale, side, extension);
}

void ARCNETLINESITELABEL(const int32_t& line, const float& phi, const float& h, const float& w) {
  REIN_RECORD& r = CREINSITE.working;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  GET_NETLINE_REALCOOR(line, x1, y1, x2, y2, radius, xc, yc, a1, a2);
  const Point anchor{r.drawing_label_points[0], r.drawing_label_points[1]};
  const Point centre{xc, yc};
  const float rho = distance(centre, anchor);
  if (radius <= 0.0f || rho < 1.0f) return;  // no circle to measure along

  const int32_t node = r.drawing_ref_node;
  const double at_node = arc_direction(xc, yc, {net_node_x(node), net_node_y(node)}, a1, a2);
  const bool forward = std::fabs(at_node - a1) <= 0.2;
  const int32_t arc_length = whole(std::fabs(a2 - a1) * kDegree * radius + 0.1);
  const int32_t used = r.drawing_offset;
  const int32_t width = (r.bar_count - 1) * r.drawing_spacing;
  int32_t values[kChain] = {used, width, arc_length - used - width};

  // The same three spans at the anchor's radius: from the node to the representative bar (the
  // anchor), to the far bar, to the far end of the arc.
  float* p = r.site_points;
  const int far_bar = node == r.ref_node ? kSiteLast : kSiteFirst;
  const double at_anchor = arc_direction(xc, yc, anchor, a1, a2);
  const double at_far_bar =
      arc_direction(xc, yc, {site_start_x(p, far_bar), site_start_y(p, far_bar)}, a1, a2);
  const double at_far_end = forward ? a2 : a1;
  auto span = [&](double from, double to) { return whole(std::fabs(to - from) * kDegree * rho + 0.1); };
  int32_t lengths[kChain] = {span(at_node, at_anchor), span(at_anchor, at_far_bar), span(at_far_bar, at_far_end)};
  if (!forward) {
    std::swap(lengths[0], lengths[2]);
    std::swap(values[0], values[2]);
  }
  const int32_t style = r.bar_count == 1 ? 1 : 3;

  // The extension lines reach to the side of the anchor on which more of the bar lies.
  const Point start{site_start_x(p, kSiteDrawing), site_start_y(p, kSiteDrawing)};
  const Point end{site_end_x(p, kSiteDrawing), site_end_y(p, kSiteDrawing)};
  const float inner = rho - std::min(distance(centre, start), distance(centre, end));
  const float outer = std::max(distance(centre, start), distance(centre, end)) - rho;
  const int32_t side = inner > outer ? 1 : -1;
  const float scale = CLAYREIN.drawing_scale, extension = 6.0f * scale;
  const float start_angle = a1;
  LABARCSIZE(lengths, values, style, rho, start_angle, xc, yc, w, h, scale, side, extension);
}

}  // namespace qm
