// The laid bars in the 3-D view: the walk over the bar store with its filters, levels and pens, the
// line of each bar between its bounding net lines, its end chains, the splitting of long pieces, the
// round section swept along every piece and the hook at each tip.
#include "drawings/bars_3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bars/bar_drawing.h"
#include "bars/bar_store.h"
#include "bars/end_sizes.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr float kTestLength = 5000.0f;   // a straight bar's test line runs this far along the bar
constexpr float kRadialReach = 500.0f;   // a radial test line runs this far inside and outside its arc
constexpr float kCrossingTolerance = 2.0f;
constexpr float kArcTolerance = 0.0f;    // as the plan drawing crosses its bars with arcs
constexpr float kFootTolerance = 0.01f;
constexpr float kLongestPiece = 5000.0f;
constexpr int32_t kMostParts = 1000;  // 5 km of bar
constexpr float kLeftSideTurn = 90.1f;   // a far point square to the line, give or take a little
constexpr int32_t kSectionCorners = 8;
constexpr int32_t kSectionEntries = kSectionCorners + 2;
constexpr int32_t kMostEndSegments = 3;
constexpr int32_t kHookPoints = 6;
constexpr int32_t kLayerNameChars = 7;

// The bar layers as the 3-D figure names them, by bar layer (top, middle, bottom) and direction.
const char* const kLayerNames3D[3][2] = {{"布面筋X", "布面筋Y"}, {"布中筋X", "布中筋Y"}, {"布底筋X", "布底筋Y"}};

int32_t bar_layer_of(int32_t code) {
  const int32_t layer = code % 10;
  return layer == kLayerTop || layer == kLayerBottom ? layer : kLayerMiddle;
}

const std::string& layer_name_3d(int32_t code, int32_t dir) {
  const int32_t layer = bar_layer_of(code);
  const int32_t row = layer == kLayerTop ? 0 : layer == kLayerMiddle ? 1 : 2;
  return GBK(kLayerNames3D[row][dir == 1 ? 0 : 1]);
}

float drawing_scale() {
  const float s = qmp::CPAPERPARA.drawing_scale;
  return s < 1.0f ? 100.0f : s;
}

// Where the test line P-Q crosses a bounding line: a straight line where the two lines cross, within
// the segments or beyond them; an arc at the crossing nearer P (or the farther). False when there is
// none: an arc missed, or a straight line parallel to the test line.
bool crossing(const NetLineGeometry& g, float px, float py, float qx, float qy, bool nearer, float& x, float& y) {
  if (g.arc()) {
    int32_t select = nearer ? 1 : 2;
    GET_LINEARC_INTERPOINT(g.xc, g.yc, g.r, g.a1, g.a2, px, py, qx, qy, kArcTolerance, x, y, select);
    return select == 1;
  }
  int32_t f1 = -1, f2 = -1;
  CFG_SEGINTERSECT(px, py, qx, qy, g.x1, g.y1, g.x2, g.y2, kCrossingTolerance, x, y, f1, f2);
  return f1 >= 0;
}

// Whether a through bar lies on the left of its first bounding line: the direction from the foot of
// the perpendicular that its far point (the end of its first bar) drops onto the line, to that
// point, against the line's own direction from its first node to its second.
bool on_left_side(REIN_RECORD& w, const NETLINE_RECORD& line) {
  const float x1 = net_node_x(line.node_i), y1 = net_node_y(line.node_i);
  const float x2 = net_node_x(line.node_j), y2 = net_node_y(line.node_j);
  const float px = site_end_x(w.site_points, kSiteFirst), py = site_end_y(w.site_points, kSiteFirst);
  float along = 0.0f, across = 0.0f, fx = 0.0f, fy = 0.0f, d = 0.0f;
  CFG_ANGLE(along, x1, y1, x2, y2);
  CFG_PTSEGDIST(x1, y1, x2, y2, px, py, kFootTolerance, fx, fy, d);
  CFG_ANGLE(across, fx, fy, px, py);
  if (along > 270.0f && across < 90.0f) across += 360.0f;
  const float turn = across - along;
  return turn > 0.0f && turn <= kLeftSideTurn;
}

// One face of the slab (its top or its bottom levels on the two sides) at a bar's first bounding
// line: for a through bar the face on its own side, or the other side's where its own has no slab;
// for any other bar the lower of the two. kNoSlabLevel when neither side has slab.
int32_t face_level(bool through, bool left, int16_t on_left, int16_t on_right) {
  if (!through) return std::min(on_left, on_right);
  const int16_t own = left ? on_left : on_right, other = left ? on_right : on_left;
  return own != kNoSlabLevel ? own : other;
}

// The height of the working record's bars: a top bar the cover under the slab's top, a bottom bar
// the cover over its bottom, a middle bar halfway between the two. False when the first bounding
// line has no slab to place the bars in.
bool bar_height(REIN_RECORD& w, float& z) {
  if (w.first_line < 1 || w.first_line > kMaxNetLines) return false;
  const NETLINE_RECORD& line = CNETDATA.line(w.first_line);
  const bool through = w.code < 10;
  const bool left = through && on_left_side(w, line);
  const int32_t top = face_level(through, left, line.left_top, line.right_top);
  const int32_t bottom = face_level(through, left, line.left_bottom, line.right_bottom);
  switch (bar_layer_of(w.code)) {
    case kLayerTop:
      if (top == kNoSlabLevel) return false;
      z = static_cast<float>(top - w.cover);
      return true;
    case kLayerBottom:
      if (bottom == kNoSlabLevel) return false;
      z = static_cast<float>(bottom + w.cover);
      return true;
    default:
      if (top == kNoSlabLevel || bottom == kNoSlabLevel) return false;
      z = 0.5f * static_cast<float>(top + bottom);
      return true;
  }
}

// The bar of a record of N bars shown when it shows one: the first with the first-bar setting, else
// the middle one (of a through bar the one before the middle).
int32_t representative_bar(int32_t code, int32_t n) {
  if (CLAYREIN.representative_choice == 1) return 0;
  return code < 10 ? std::max(n / 2 - 1, 0) : n / 2;
}

struct EndChain {
  int32_t n = 1;
  int32_t sign = 0;
  Point3f pts[kMostEndSegments];
};

void end_chains(double ang, EndChain& start, EndChain& far) {
  const float a = static_cast<float>(ang);
  const int32_t first = 1, second = 2;
  GET_REINEND_COOR3D(a, first, start.n, start.sign, start.pts);
  GET_REINEND_COOR3D(a, second, far.n, far.sign, far.pts);
}

// What the walk keeps from bar to bar: the bar's polyline, and the section of the record's bars.
struct BarWork {
  std::vector<Point3f> polyline;
  int32_t points = 0;
  float section_x[kSectionEntries] = {};
  float section_y[kSectionEntries] = {};
};

void solid_piece(const BarWork& work, const Point3f& a, const Point3f& b) {
  const int32_t n = kSectionEntries, mode = 1;
  const float factor = 1.0f;
  CFG_FACE3D(n, work.section_x, work.section_y, a.x, a.y, a.z, b.x, b.y, b.z, factor, mode);
}

// Whether the tip of an end of N segments gets its hook and on which side; RISES when the end's
// second segment rises.
bool hook_side(bool top, int32_t n, bool rises, int32_t& side) {
  if (!top) {
    side = n > 2 ? -1 : 1;
    return true;
  }
  if (n == 1) {
    side = -1;
    return true;
  }
  if (n == 2) {
    side = 1;
    return rises;
  }
  side = rises ? -1 : 1;
  return true;
}

void hook(const BarWork& work, int32_t grade, int32_t dir, const Point3f& tip, float tilt, float turn, int32_t side) {
  Point3f points[kHookPoints];
  int32_t n = 0;
  if (grade == 1) {
    DRAW_I_RE3D(dir, tip.x, tip.y, tip.z, tilt, turn, side, n, points);
  } else {
    DRAW_II_RE3D(dir, tip.x, tip.y, tip.z, tilt, turn, side, n, points);
  }
  for (int32_t k = 0; k + 1 < n; ++k) solid_piece(work, points[k], points[k + 1]);
}

// One bar at height ZB from its start crossing A to its end crossing B: the start chain from its tip
// inwards, the end chain outwards, long pieces split, every piece a solid, a hook at either tip.
void solid_bar(BarWork& work, const REIN_RECORD& w, float zb, float ax, float ay, float bx, float by,
               const EndChain& start, const EndChain& far) {
  std::vector<Point3f>& p = work.polyline;
  const std::size_t needed = static_cast<std::size_t>(start.n + far.n);
  if (p.size() < needed) p.resize(needed);
  int32_t& n = work.points;
  n = 0;
  for (int32_t k = start.n - 1; k >= 0; --k) p[n++] = {ax + start.pts[k].x, ay + start.pts[k].y, zb + start.pts[k].z};
  for (int32_t k = 0; k < far.n; ++k) p[n++] = {bx + far.pts[k].x, by + far.pts[k].y, zb + far.pts[k].z};
  float turn = 0.0f;
  CFG_ANGLE(turn, ax + start.pts[0].x, ay + start.pts[0].y, bx, by);
  DIVIDE_BAR_SEGMENT(p, n);
  for (int32_t k = 0; k + 1 < n; ++k) solid_piece(work, p[k], p[k + 1]);

  const bool top = bar_layer_of(w.code) == kLayerTop;
  int32_t side = 0;
  if (hook_side(top, start.n, start.sign < 0, side)) {
    hook(work, w.grade, 1, p[0], start.n == 2 ? start.sign * 0.01f : 0.0f, turn, side);
  }
  if (hook_side(top, far.n, far.sign > 0, side)) {
    hook(work, w.grade, -1, p[static_cast<std::size_t>(n - 1)], far.n == 2 ? far.sign * 0.01f : 0.0f, turn, side);
  }
}

// The bars of the working record, its filters passed: each bar's line found between its bounding
// lines, and the bars shown drawn at height ZB with the pen of their layer record.
void solid_record(BarWork& work, float zb, int32_t layer, int32_t colour, const std::string& name) {
  REIN_RECORD& w = CREINSITE.working;
  const bool through = w.code < 10;
  // Laid backwards: the same bars from the other end.
  if (through && w.spacing < 0) {
    const int32_t s = -w.spacing;
    w.spacing = static_cast<int16_t>(s);
    w.offset -= (w.bar_count - 1) * s;
  }
  const NetLineGeometry l1 = netline_geometry(w.first_line);
  // A support bar's two crossings lie on its one support line: its shape comes from its end chains.
  const NetLineGeometry l2 = through ? netline_geometry(w.second_line) : l1;
  const bool radial = !through && l1.arc();
  const float r = 0.5f * static_cast<float>(w.diameter), rot = 0.0f;
  const int32_t corners = kSectionCorners;
  DIVIDE_CIRCLETOPOLY(r, rot, corners, work.section_x, work.section_y);
  const float rx = net_node_x(w.ref_node), ry = net_node_y(w.ref_node);
  double theta = w.angle * 0.01;  // degrees

  for (;;) {
    const int32_t n = w.bar_count;
    const int32_t shown = representative_bar(w.code, n);
    const double a = theta * kDegree;
    EndChain start, far;
    if (!radial) end_chains(a, start, far);
    bool again = false;
    for (int32_t j = 0; j < n; ++j) {
      float px = 0.0f, py = 0.0f, qx = 0.0f, qy = 0.0f;
      if (radial) {
        const double phi = a + static_cast<double>(j) * w.spacing / l1.r;
        const double c = std::cos(phi), s = std::sin(phi);
        px = static_cast<float>(l1.xc + (l1.r - kRadialReach) * c);
        py = static_cast<float>(l1.yc + (l1.r - kRadialReach) * s);
        qx = static_cast<float>(l1.xc + (l1.r + kRadialReach) * c);
        qy = static_cast<float>(l1.yc + (l1.r + kRadialReach) * s);
        end_chains(phi, start, far);
      } else {
        const double off = std::abs(static_cast<double>(w.offset) + static_cast<double>(j) * w.spacing);
        px = rx + static_cast<float>(off * std::cos(a + kPi / 2));
        py = ry + static_cast<float>(off * std::sin(a + kPi / 2));
        qx = px + static_cast<float>(kTestLength * std::cos(a));
        qy = py + static_cast<float>(kTestLength * std::sin(a));
      }
      float ax = px, ay = py, bx = px, by = py;
      if (!crossing(l1, px, py, qx, qy, true, ax, ay)) {
        if (!l1.arc()) continue;  // parallel to its start line: this bar has no start
        // Off the arc: the record loses a bar. Its first bar lost moves the group one spacing on
        // along the arc; a later one ends the record there.
        w.bar_count = static_cast<int16_t>(w.bar_count - 1);
        if (w.bar_count <= 0 || j > 0) return;
        if (radial) {
          theta += w.spacing / l1.r / kDegree;
          w.angle = static_cast<int32_t>(std::lround(theta * 100.0));
        }
        w.offset += w.spacing;
        again = true;
        break;
      }
      if (!crossing(l2, px, py, qx, qy, false, bx, by)) continue;  // no end: this bar is left out
      int32_t left_out = 0;
      const int32_t in_working = 1, position = j + 1;
      CHECK_DELREINNO(in_working, position, left_out);
      if (left_out == 1) continue;
      if (w.display_mode != 2 && j != shown) continue;
      CFG_PEN(layer, CLAYREIN.line_type, CLAYREIN.bar_width, colour, CLAYREIN.pen_tag);
      const int32_t chars = kLayerNameChars;
      CFG_LAYERNAME(layer, chars, name.c_str(), static_cast<int32_t>(name.size()));
      solid_bar(work, w, zb, ax, ay, bx, by, start, far);
    }
    if (!again) return;
  }
}

// Both hooks turned the same way: tilted about the bar's cross axis, then turned about the vertical.
void turn_hook(float tilt, float turn, Point3f* pt, int32_t count) {
  float m[9];
  for (const auto& [axis, degrees] : {std::pair{2, tilt}, std::pair{3, turn}}) {
    if (degrees == 0.0f) continue;
    const float ang = static_cast<float>(degrees * kDegree);
    CHANGE_MATRIX(axis, ang, m);
    for (int32_t k = 0; k < count; ++k) GET_MATRIX_COOR(m, pt[k].x, pt[k].y, pt[k].z);
  }
}

}  // namespace

void draw_bars_3d() {
  BarWork work;
  const SlabBlockIndex blocks;
  REIN_RECORD& w = CREINSITE.working;
  for (int32_t i = 1, rows = bar_slot_limit(); i <= rows; ++i) {
    w = CREINSITE.bar(i);
    if (w.in_use != 1) continue;
    const int32_t current = CNETDATA.current_bar_layer;
    if (current != 0 && current != w.code % 10) continue;
    // Free bars are placed by their two points, and so are the column-bottom bars of the automatic
    // layout, which keep a net node where the others name their first bounding line.
    if (w.placement >= 2) continue;
    if (w.code < 10) {
      CHECK_SETREINVALUE(blocks);
      if (w.in_use != 1) continue;
    }
    if (!kind_filter_keeps(w.code)) continue;
    const int32_t dir = direction_of_angle(w.angle);
    if (!direction_filter_keeps(dir)) continue;
    const int32_t own_layers = 2;
    int32_t colour = 0, layer = 0, label_colour = 0, label_layer = 0;
    GET_DRAWREIN_LAYERNO(w.code, dir, colour, layer, label_colour, label_layer, own_layers);
    float zb = 0.0f;
    if (!bar_height(w, zb)) continue;
    if (w.drawn == 0) continue;
    solid_record(work, zb, layer, colour, layer_name_3d(w.code, dir));
  }
}

void GET_REINEND_COOR3D(const float& ang, const int32_t& end, int32_t& n, int32_t& sign, Point3f* pts) {
  REIN_RECORD& w = CREINSITE.working;
  const bool start = end == 1;
  int16_t* shape = start ? w.start_end : w.far_end;
  const int32_t* angles = start ? w.start_angles : w.far_angles;
  if (shape[0] == 0) shape[0] = 1;
  // A damaged count is never walked past the three segments an end holds.
  n = std::clamp<int32_t>(shape[0], 1, kMostEndSegments);
  sign = angles[1];
  // The start end runs backwards from the bar, so its angles rise the other way.
  const double along = start ? ang + kPi : ang, up = start ? -1.0 : 1.0;
  double x = 0.0, y = 0.0, z = 0.0;
  for (int32_t k = 0; k < n; ++k) {
    const double phi = up * angles[k] * 0.01 * kDegree, length = shape[k + 1];
    z += length * std::sin(phi);
    const double h = length * std::cos(phi);
    x += h * std::cos(along);
    y += h * std::sin(along);
    pts[k] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
}

void DIVIDE_BAR_SEGMENT(std::vector<Point3f>& p, int32_t& n) {
  if (n < 2) return;
  auto parts = [](const Point3f& a, const Point3f& b) {
    const float d = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z)});
    // A piece that no slab holds (the coordinates of a damaged file) is cut no finer than this, and
    // one whose length is no number stays whole.
    if (!(d > kLongestPiece) || !std::isfinite(d)) return 1;
    return static_cast<int32_t>(std::min(d / kLongestPiece + 1.0f, static_cast<float>(kMostParts)));
  };
  int32_t total = n;
  for (int32_t k = 0; k + 1 < n; ++k) total += parts(p[k], p[k + 1]) - 1;
  if (total == n) return;
  if (p.size() < static_cast<std::size_t>(total)) p.resize(static_cast<std::size_t>(total));
  // From the last point back: every point moves only onto room whose own point has moved already.
  int32_t to = total - 1;
  Point3f b = p[n - 1];
  p[to] = b;
  for (int32_t k = n - 2; k >= 0; --k) {
    const Point3f a = p[k];
    const int32_t m = parts(a, b);
    for (int32_t t = m - 1; t >= 1; --t) {
      const float f = static_cast<float>(t) / static_cast<float>(m);
      p[--to] = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
    }
    p[--to] = a;
    b = a;
  }
  n = total;
}

void DIVIDE_CIRCLETOPOLY(const float& r, const float& rot, const int32_t& n, float* x, float* y) {
  if (n < 3) return;
  x[0] = y[0] = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    const double a = rot + k * 2.0 * kPi / n;
    x[k + 1] = static_cast<float>(r * std::cos(a));
    y[k + 1] = static_cast<float>(r * std::sin(a));
  }
  x[n + 1] = x[1];
  y[n + 1] = y[1];
}

void DRAW_I_RE3D(const int32_t& dir, const float& x, const float& y, const float& z, const float& tilt,
                 const float& turn, const int32_t& side, int32_t& n, Point3f* out) {
  const float r = 0.5f * drawing_scale();
  Point3f pt[kHookPoints - 1];
  for (int32_t k = 1; k <= 4; ++k) {
    const double a = (side == 1 ? k * 45.0 - 90.0 : 90.0 - k * 45.0) * kDegree;
    pt[k - 1] = {static_cast<float>(-dir * r * std::cos(a)), 0.0f, static_cast<float>(side * r + r * std::sin(a))};
  }
  pt[4] = {dir * r, 0.0f, pt[3].z};
  turn_hook(tilt, turn, pt, kHookPoints - 1);
  n = kHookPoints;
  out[0] = {x, y, z};
  const int32_t moved = kHookPoints - 1;
  PARALLELISM_MOVE(x, y, z, pt, out + 1, moved);
}

void DRAW_II_RE3D(const int32_t& dir, const float& x, const float& y, const float& z, const float& tilt,
                  const float& turn, const int32_t& side, int32_t& n, Point3f* out) {
  const float l = 0.707f * drawing_scale();
  Point3f pt[1] = {{dir * l, 0.0f, side == 1 ? l : -l}};
  turn_hook(tilt, turn, pt, 1);
  n = 2;
  out[0] = {x, y, z};
  const int32_t moved = 1;
  PARALLELISM_MOVE(x, y, z, pt, out + 1, moved);
}

void GET_MATRIX_COOR(const float* m, float& x, float& y, float& z) {
  const float ox = x, oy = y, oz = z;
  x = m[0] * ox + m[1] * oy + m[2] * oz;
  y = m[3] * ox + m[4] * oy + m[5] * oz;
  z = m[6] * ox + m[7] * oy + m[8] * oz;
}

void CHANGE_MATRIX(const int32_t& axis, const float& ang, float* m) {
  const float c = std::cos(ang), s = std::sin(ang);
  if (axis == 1) {
    const float t[9] = {1.0f, 0.0f, 0.0f, 0.0f, c, -s, 0.0f, s, c};
    std::copy_n(t, 9, m);
  } else if (axis == 2) {
    const float t[9] = {c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c};
    std::copy_n(t, 9, m);
  } else {
    const float t[9] = {c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f};
    std::copy_n(t, 9, m);
  }
}

void PARALLELISM_MOVE(const float& dx, const float& dy, const float& dz, const Point3f* in, Point3f* out,
                      const int32_t& n) {
  for (int32_t k = 0; k < n; ++k) out[k] = {in[k].x + dx, in[k].y + dy, in[k].z + dz};
}

}  // namespace qm
