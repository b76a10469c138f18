// One laid bar on the working drawing: its three lines from the net or from its stored points, its
// schedule row and mark, and its drawing with end marks, content label, note, site and size labels.
#include "drawings/working_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "bars/bar_drawing.h"
#include "bars/bar_end_marks.h"
#include "bars/bar_labels.h"
#include "bars/working_notes.h"
#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/plane_geometry.h"
#include "base/text_format.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "drawings/bar_marks.h"
#include "drawings/bar_shapes.h"
#include "base/drawing_pen.h"
#include "drawings/site_labels.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr float kRayLength = 2000.0f;       // the probe of a bar's ends, along the bar
constexpr float kCrossingTolerance = 2.0f;  // of the probes' crossings with the net lines
constexpr float kArcAbove = 2.0f;           // a net line of a larger radius is an arc
constexpr int32_t kTextRoom = 20;           // the content text's buffer
constexpr int32_t kNoteRoom = 10;
constexpr int32_t kMostSegments = 3;
constexpr int32_t kMostPoints = 2 * kMostSegments;

int32_t nint(double v) {
  if (!(v == v)) return 0;
  return static_cast<int32_t>(std::llround(std::clamp(v, -2.0e9, 2.0e9)));
}

// The record's two-byte words hold what fits of a value computed wider.
int16_t to_i16(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

double reduced_degrees(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0.0) a += 360.0;
  return a;
}

bool between_net_lines(const REIN_RECORD& w) { return w.placement < 2; }

// A bar line of the record: 0 the first bar, 1 the representative, 2 the last.
struct Line {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Line line_of(REIN_RECORD& w, int which) {
  float* sp = w.site_points;
  return {site_start_x(sp, which), site_start_y(sp, which), site_end_x(sp, which), site_end_y(sp, which)};
}

void store_line(REIN_RECORD& w, int which, const Line& l) {
  float* sp = w.site_points;
  site_start_x(sp, which) = l.x1;
  site_start_y(sp, which) = l.y1;
  site_end_x(sp, which) = l.x2;
  site_end_y(sp, which) = l.y2;
}

struct NetLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  bool arc() const { return r > kArcAbove; }
};

NetLine net_line(int32_t l) {
  NetLine g;
  GET_NETLINE_REALCOOR(l, g.x1, g.y1, g.x2, g.y2, g.r, g.xc, g.yc, g.a1, g.a2);
  return g;
}

// The end node of net line L other than NODE.
int32_t other_end(int32_t l, int32_t node) {
  if (l < 1 || l > kMaxNetLines) return node;
  const NETLINE_RECORD& line = CNETDATA.line(l);
  return line.node_i == node ? line.node_j : line.node_i;
}

// The crossing of the ray from P at DIR (radians) with a bounding net line: an arc's nearer or farther
// crossing, a straight line's crossing with the ray's line. False when there is none (an arc missed,
// or a straight line parallel to the ray).
bool ray_crossing(const NetLine& g, float px, float py, double dir, bool nearer, float& x, float& y) {
  const float qx = px + kRayLength * static_cast<float>(std::cos(dir));
  const float qy = py + kRayLength * static_cast<float>(std::sin(dir));
  if (g.arc()) {
    int32_t select = nearer ? 1 : 2;
    GET_LINEARC_INTERPOINT(g.xc, g.yc, g.r, g.a1, g.a2, px, py, qx, qy, kCrossingTolerance, x, y, select);
    return select > 0;
  }
  int32_t f1 = 0, f2 = 0;
  CFG_SEGINTERSECT(px, py, qx, qy, g.x1, g.y1, g.x2, g.y2, kCrossingTolerance, x, y, f1, f2);
  return f1 >= 0;
}

// The fraction of the way from the first to the last bar at which the representative is drawn.
float representative_fraction(int32_t code) {
  if (code <= 9) return 0.7f;
  return code % 10 == kLayerTop ? 0.65f : 0.3f;
}

// Stored lines: measured, and the representative placed between the first and the last bar once.
void form_stored_lines(REIN_RECORD& w) {
  for (int k = 0; k < 3; ++k) {
    const Line l = line_of(w, k);
    w.drawing_words[k] = nint(point_distance(l.x1, l.y1, l.x2, l.y2));
  }
  if (w.site_formed != 0) return;
  const float f = (w.angle >= -4500 && w.angle < 4500) ? 0.9f : 0.1f;
  const Line first = line_of(w, kSiteFirst), last = line_of(w, kSiteLast);
  Line rep;
  if (w.moved_flag == 0) {
    rep = {(1 - f) * first.x1 + f * last.x1, (1 - f) * first.y1 + f * last.y1, (1 - f) * first.x2 + f * last.x2,
           (1 - f) * first.y2 + f * last.y2};
  } else {
    double a1 = host_direction(first.x1, first.y1, first.x2, first.y2);
    double a3 = host_direction(last.x1, last.y1, last.x2, last.y2);
    if (a3 < a1) a3 += 360.0;
    const double a = (a1 + f * (a3 - a1)) * kDegree;
    const float length = point_distance(first.x1, first.y1, first.x2, first.y2);
    rep = {first.x1, first.y1, first.x1 + length * static_cast<float>(std::cos(a)),
           first.y1 + length * static_cast<float>(std::sin(a))};
  }
  store_line(w, kSiteDrawing, rep);
  w.site_formed = 1;
}

// Where one of the three bars of a layout between net lines starts, and its direction (radians).
struct BarPlace {
  float x = 0, y = 0;
  double dir = 0;
};

// A layout between net lines L1 and L2: the node and distance used, the normalised spacing and the
// display angle; the first, representative and last bar recomputed; the anchor while not placed.
void form_between_lines(REIN_RECORD& w) {
  const NetLine l1 = net_line(w.first_line), l2 = net_line(w.second_line);
  const int32_t n = w.bar_count, code = w.code;
  const bool through = code <= 9;
  const bool straight = through || !l1.arc();

  // 1 to 3: what the site label counts from. The distance from the node at the far end of a straight
  // line is measured to the bars as step 7 places them (this drawing's, not the last one's).
  w.drawing_ref_node = w.ref_node;
  w.drawing_spacing = w.spacing;
  w.label_angle = w.angle;
  const bool from_far_node = w.offset < 0;
  if (from_far_node) w.drawing_ref_node = to_i16(other_end(w.first_line, w.ref_node));
  if (w.spacing < 0) w.drawing_spacing = to_i16(-static_cast<int32_t>(w.spacing));
  auto distance_used = [&]() {
    int64_t used = w.offset;
    if (from_far_node) {
      if (straight) {
        const float nx = net_node_x(w.drawing_ref_node), ny = net_node_y(w.drawing_ref_node);
        float d1 = 0, d3 = 0, fx = 0, fy = 0;
        const Line first = line_of(w, kSiteFirst), last = line_of(w, kSiteLast);
        GET_POINTTOLINEDST(first.x1, first.y1, first.x2, first.y2, nx, ny, d1, fx, fy);
        GET_POINTTOLINEDST(last.x1, last.y1, last.x2, last.y2, nx, ny, d3, fx, fy);
        used = nint(w.spacing >= 1 ? std::min(d1, d3) : std::max(d1, d3));
      } else {
        const double arc_length = l1.r * std::fabs(l1.a2 - l1.a1) * kDegree;
        used = static_cast<int64_t>(w.offset) + static_cast<int64_t>(arc_length + 0.01);
      }
    }
    if (w.spacing < 0) used += static_cast<int64_t>(w.spacing) * (n - 1);
    w.drawing_offset = to_i16(used);
    if (!straight) {
      const int32_t node = w.drawing_ref_node;
      const double a0 = host_direction(l1.xc, l1.yc, net_node_x(node), net_node_y(node));
      double a = reduced_degrees(a0 + static_cast<double>(w.drawing_offset) / l1.r / kDegree);
      if (a > 90.0 && a < 270.0) a = reduced_degrees(a + 180.0);
      w.label_angle = static_cast<int32_t>(a * 100.0 + 0.01);
    }
  };

  // 4 to 6: the three bars' places.
  const float f = representative_fraction(code);
  const double s = w.drawing_spacing;
  double across = 0.0;
  if (through) {
    const bool at_270 = nint(w.angle * 0.01) == 270;
    across = (code == kLayerTop) != at_270 ? s / 2 : -s / 2;
    if (n == 1) across = 0.0;
    if (n == 2) across /= 4;
  }
  const double alpha = w.angle * 0.01 * kDegree;
  const double spread = static_cast<double>(n - 1) * s;
  BarPlace places[3];
  const float rx = net_node_x(w.ref_node), ry = net_node_y(w.ref_node);
  if (straight) {
    const double d = std::fabs(static_cast<double>(w.offset));
    const double at[3] = {d, d + spread * f + across, d + spread};
    const double nx = std::cos(alpha + kPi / 2), ny = std::sin(alpha + kPi / 2);
    for (int k = 0; k < 3; ++k)
      places[k] = {rx + static_cast<float>(at[k] * nx), ry + static_cast<float>(at[k] * ny), alpha};
  } else {
    const double a0 = host_direction(l1.xc, l1.yc, rx, ry) * kDegree;
    const double theta = a0 + static_cast<double>(w.offset) / l1.r;
    const double delta = spread * f / l1.r, delta3 = spread / l1.r;
    const bool forward = w.drawing_ref_node == w.ref_node;
    const double turn[3] = {forward ? 0.0 : -delta3, forward ? delta : -delta, forward ? delta3 : 0.0};
    for (int k = 0; k < 3; ++k) {
      const double t = theta + turn[k];
      places[k] = {l1.xc + l1.r * static_cast<float>(std::cos(t)), l1.yc + l1.r * static_cast<float>(std::sin(t)),
                   alpha + turn[k]};
    }
  }

  // 7: each bar cut with its bounding lines; support and free bars reach past the line by their
  // first end segments.
  for (int k = 0; k < 3; ++k) {
    if (k == kSiteDrawing && w.site_formed != 0) continue;
    const BarPlace& p = places[k];
    Line l;
    if (!ray_crossing(l1, p.x, p.y, p.dir, true, l.x1, l.y1)) continue;
    if (!ray_crossing(l2, p.x, p.y, p.dir, false, l.x2, l.y2)) {
      distance_used();
      return;
    }
    w.drawing_words[k] = nint(point_distance(l.x1, l.y1, l.x2, l.y2));
    if (code >= 11) {
      const float ux = static_cast<float>(std::cos(p.dir)), uy = static_cast<float>(std::sin(p.dir));
      const float a1 = w.start_end[1], a2 = w.far_end[1];
      l = {l.x1 - a1 * ux, l.y1 - a1 * uy, l.x2 + a2 * ux, l.y2 + a2 * uy};
    }
    store_line(w, k, l);
    if (k == kSiteDrawing) {
      w.drawing_label_points[0] = l.x1 + f * (l.x2 - l.x1);
      w.drawing_label_points[1] = l.y1 + f * (l.y2 - l.y1);
      w.site_formed = 1;
    }
  }
  distance_used();
  // 8
  w.drawing_words[kSiteDrawing] = (w.drawing_words[kSiteFirst] + w.drawing_words[kSiteLast]) / 2;
}

int32_t bar_layer_digit(int32_t code) {
  const int32_t layer = code % 10;
  return layer == kLayerTop || layer == kLayerBottom ? layer : kLayerMiddle;
}

// The layer records' pair (bars, labels) of a code and direction class, 0-based.
int32_t layer_record_of(int32_t code, int32_t dir) {
  const int32_t layer = bar_layer_digit(code);
  const int32_t first = layer == kLayerTop ? kTopXBars : layer == kLayerMiddle ? kMiddleXBars : kBottomXBars;
  return first + (dir == 1 ? 0 : 2);
}

int32_t display_direction(const REIN_RECORD& w) {
  int32_t dir = 1;
  GET_REIN_DIRECTION(static_cast<float>(w.label_angle) / 100.0f, dir);
  return dir;
}

struct Layers {
  int32_t bar_colour = 0, bar_layer = 0, label_colour = 0, label_layer = 0;
};

Layers layers_of(const REIN_RECORD& w) {
  Layers l;
  const int32_t page = 2, dir = display_direction(w);
  GET_DRAWREIN_LAYERNO(w.code, dir, l.bar_colour, l.bar_layer, l.label_colour, l.label_layer, page);
  return l;
}

void name_layer(const LAYER_RECORD& record) {
  const int32_t chars = std::clamp(record.name_length, 0, kLayerNameLength);
  CFG_LAYERNAME(record.number, chars, record.name, kLayerNameLength);
}

struct EndPoints {
  int32_t n = 0;
  int32_t second = 0;
  float x[kMostSegments] = {};
  float y[kMostSegments] = {};
};

// The side of the end mark at the start (END 1) or the far end (END 2) of a bar of CODE, or 0 when the
// end gets none; in range the bar points to the left half of the drawing.
int32_t end_mark_side(int32_t code, int end, const EndPoints& e, bool in_range) {
  const bool top = bar_layer_digit(code) == kLayerTop;
  int32_t s = 0;
  if (!top) {
    s = end == 1 ? (e.n >= 3 ? 1 : -1) : (e.n >= 3 ? -1 : 1);
  } else if (e.n == 2) {
    if (end == 1) return e.second < 0 ? (in_range ? 1 : -1) : 0;
    return e.second > 0 ? (in_range ? -1 : 1) : 0;
  } else if (end == 1) {
    s = e.n == 3 && e.second > 0 ? -1 : 1;
  } else {
    s = e.n == 3 && e.second < 0 ? 1 : -1;
  }
  return in_range ? -s : s;
}

void end_mark(int32_t grade, float x1, float y1, float x2, float y2, int32_t side) {
  const float size = CLAYREIN.drawing_scale;
  if (grade == 1)
    DRAW_I_REINEND(x1, y1, x2, y2, size, side);
  else
    DRAW_II_REINEND(x1, y1, x2, y2, size, side);
}

void set_pen(int32_t layer, int32_t width, int32_t colour, int32_t slot) {
  CFG_PEN(layer, CLAYREIN.line_type, width, colour, bar_entity_tag(slot));
}

// The reading direction of the representative line: turned so that its texts read from the left.
float reading_direction(float phi) {
  if (nint(phi) == 270) return 90.0f;
  if (phi > 90.0f && phi < 270.0f) return phi - 180.0f;
  return phi;
}

}  // namespace

void FORM_SINGLE_REINDATA() {
  REIN_RECORD& w = CREINSITE.working;
  if (between_net_lines(w))
    form_between_lines(w);
  else
    form_stored_lines(w);
}

namespace {

// The lowest layer a bar's drawing lies on: the lower of its bar and label layers, or the hidden-bar
// layer for a hidden bar.
int32_t lowest_drawing_layer(int32_t slot, bool hidden) {
  const Layers layers = layers_of(CREINSITE.bar(slot));
  return hidden ? CLAYREIN.hidden_layer : std::min(layers.bar_layer, layers.label_layer);
}

}  // namespace

void erase_working_drawing(int32_t slot, bool hidden) {
  if (slot < 1 || slot > kMaxBars) return;
  const int32_t layer = lowest_drawing_layer(slot, hidden);
  int32_t first = 0;
  DEL_OLDSITE_REINFIGURE(first, layer, layer, bar_entity_tag(slot));
  CFG_REDRAW();
}

void erase_working_drawings(const std::vector<int32_t>& slots) {
  std::unordered_map<int32_t, int32_t> from_layer;
  for (const int32_t slot : slots) {
    if (slot < 1 || slot > kMaxBars) continue;
    from_layer[bar_entity_tag(slot)] = lowest_drawing_layer(slot, CREINSITE.bar(slot).drawn == 0);
  }
  delete_tagged_drawings(from_layer);
  CFG_REDRAW();
}

void draw_working_bar_as_drawn(int32_t slot, int32_t set) {
  if (slot < 1 || slot > kMaxBars) return;
  const int32_t engineer = CREINPARA.marks_by_user;
  const int32_t state = engineer == 1 ? 1 : 2;
  CREINPARA.marks_by_user = 1;
  CREINSITE.working = CREINSITE.bar(slot);
  DRAW_WORKING_SINGLEREINSITE(slot, set, state);
  CREINPARA.marks_by_user = engineer;
}

void draw_working_bar_line(int32_t slot, bool hidden) {
  REIN_RECORD& w = CREINSITE.working;
  const Line l2 = line_of(w, kSiteDrawing);
  float px = l2.x1, py = l2.y1, qx = l2.x2, qy = l2.y2;
  const float phi = host_direction(px, py, qx, qy);
  const double a = phi * kDegree;
  if (w.code > 10) {
    const float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
    px += w.start_end[1] * ux;
    py += w.start_end[1] * uy;
    qx -= w.far_end[1] * ux;
    qy -= w.far_end[1] * uy;
  }
  const int32_t beta = nint(w.angle * 0.01);
  const bool in_range = beta >= 91 && beta <= 270;
  const float phi_radians = static_cast<float>(a);
  EndPoints e1, e2;
  const int32_t start_end = in_range ? -1 : 1, far_end = in_range ? -2 : 2;
  GET_REINEND_COOR(phi_radians, start_end, e1.n, e1.second, e1.x, e1.y);
  GET_REINEND_COOR(phi_radians, far_end, e2.n, e2.second, e2.x, e2.y);
  const int32_t k1 = std::clamp(e1.n, 0, kMostSegments), k2 = std::clamp(e2.n, 0, kMostSegments);
  float x[kMostPoints], y[kMostPoints];
  int32_t points = 0;
  if (k1 == 0) {
    x[points] = px;
    y[points++] = py;
  }
  for (int32_t k = k1 - 1; k >= 0; --k) {
    x[points] = px + e1.x[k];
    y[points++] = py + e1.y[k];
  }
  for (int32_t k = 0; k < k2; ++k) {
    x[points] = qx + e2.x[k];
    y[points++] = qy + e2.y[k];
  }
  if (k2 == 0) {
    x[points] = qx;
    y[points++] = qy;
  }

  const Layers layers = layers_of(w);
  set_pen(hidden ? CLAYREIN.hidden_layer : layers.bar_layer, CLAYREIN.bar_width, layers.bar_colour, slot);
  name_layer(CREINPARA.layers[layer_record_of(w.code, display_direction(w))]);
  CFG_POLYLINE(points, x, y);

  const int32_t s1 = end_mark_side(w.code, 1, e1, in_range), s2 = end_mark_side(w.code, 2, e2, in_range);
  if (s1 != 0) end_mark(w.grade, x[1], y[1], x[0], y[0], s1);
  if (s2 != 0) end_mark(w.grade, x[points - 2], y[points - 2], x[points - 1], y[points - 1], s2);
}

void draw_working_content_label(int32_t slot, bool hidden, const ContentLabel& label, int32_t colour) {
  REIN_RECORD& w = CREINSITE.working;
  const Layers layers = layers_of(w);
  set_pen(hidden ? CLAYREIN.hidden_layer : layers.label_layer, 1, colour < 0 ? layers.label_colour : colour, slot);
  name_layer(CREINPARA.layers[layer_record_of(w.code, display_direction(w)) + 1]);

  const float scale = CLAYREIN.drawing_scale;
  const TEXT_SIZE& size = CREINPARA.text_sizes[kTextBarLabel];
  const float r = CREINPARA.bar_circle_radius;
  const Line l2 = line_of(w, kSiteDrawing);
  const float phi = host_direction(l2.x1, l2.y1, l2.x2, l2.y2);
  const float psi = reading_direction(phi);
  const float t = w.label_position;
  const float mx = l2.x1 + t * (l2.x2 - l2.x1), my = l2.y1 + t * (l2.y2 - l2.y1);
  char text[kTextRoom];
  const int32_t chars = working_content_text(label.style, text);
  const bool with_mark = label.style > 0 && label.style != 3;
  float e = r * scale + 40.0f;
  if (label.side != 0) e = -e;
  float d = 0.5f * static_cast<float>(chars) * size.width * scale;
  if (with_mark) d += 1.2f * r * scale;
  const double p = psi * kDegree;
  const float ux = static_cast<float>(std::cos(p)), uy = static_cast<float>(std::sin(p)), vx = -uy, vy = ux;
  const float cx = mx + e * vx, cy = my + e * vy;
  if (with_mark) {
    const float circle_x = cx - d * ux, circle_y = cy - d * uy;
    LABELR(circle_x, circle_y, r, label.mark, scale, psi);
  }
  if (label.style >= 1 && label.style <= 3)
    CFG_TEXT(chars, text, kTextRoom, cx, cy, size.width * scale, size.height * scale, 2, 2, psi);

  if (label.with_note && !between_net_lines(w)) {
    const int32_t note = LEN_CHAR(w.remark, kNoteRoom);
    if (note > 0) {
      const float g = 1.5f * scale + size.height * scale;
      CFG_TEXT(note, w.remark, kNoteRoom, cx - g * vx, cy - g * vy, size.width * scale, size.height * scale, 2, 2,
               psi);
    }
  }
}

void DRAW_WORKING_SINGLEREINSITE(const int32_t& bar, const int32_t& set, const int32_t& state) {
  if (bar < 1 || bar > kMaxBars) return;
  const SavedPen pen;
  REIN_RECORD& w = CREINSITE.working;
  REIN_RECORD& stored = CREINSITE.bar(bar);

  // 2: the reference bars, the length step and the shape.
  const int32_t n = w.bar_count;
  const int which_a = w.spacing > 0 ? kSiteFirst : kSiteLast, which_b = which_a == kSiteFirst ? kSiteLast : kSiteFirst;
  float da = static_cast<float>(w.drawing_words[which_a]), db = static_cast<float>(w.drawing_words[which_b]);
  if (w.code > 10 && between_net_lines(w)) da = db = 0.0f;
  const int32_t step = layout_length_step(da, db, n);
  int32_t shape = 0;
  const int32_t code = w.code, grade = w.grade;
  GET_REINSHAPENO(code, grade, shape);

  // 3: the working schedule row.
  REINTABLE_ROW& row = CREINTABLE.working;
  row = REINTABLE_ROW{};
  row.mark = state == 1 ? w.mark : w.drawing_number;
  row.bar_count = n;
  row.grade = w.grade;
  row.diameter = w.diameter;
  row.spacing = between_net_lines(w) ? w.drawing_spacing : w.spacing;
  row.shape = shape;
  row.code = w.code;
  const int32_t deducted = std::clamp<int32_t>(w.left_out_count, 0, kMaxLeftOutBars);
  row.deducted_count = deducted;
  for (int32_t k = 0; k < deducted; ++k) row.deducted[k] = w.left_out[k];
  int32_t length = 0;
  GET_REINSIZE(shape, da, db, step, length);

  // 4, 5
  if (step == 0 && length < 0) {
    w.in_use = 0;
    stored.in_use = 0;
    return;
  }
  if (n == deducted) return;

  // 6, 7: the mark, and the label defaults the first time the bar is numbered.
  float mark = 0.0f;
  int32_t first = 0;
  MERGE_REINNO(mark, first);
  w.drawing_number = stored.drawing_number = mark;
  if (set == 0) {
    for (REIN_RECORD* r : {&stored, &w}) {
      r->second_site_flag = 1;
      r->size_label_switch = static_cast<int8_t>(first);
      r->content_label_style = static_cast<int8_t>(first == 1 ? 1 : 4);
      r->label_position = 0.5f;
    }
  }
  if (state == 0) return;

  // 8
  const bool hidden = w.drawn == 0;
  draw_working_bar_line(bar, hidden);
  ContentLabel label;
  label.style = w.content_label_style;
  label.side = w.bottom_through;
  label.mark = w.drawing_number;
  label.with_note = true;
  draw_working_content_label(bar, hidden, label);
  if (w.site_label_flag == 1 && between_net_lines(w)) {
    const Line l2 = line_of(w, kSiteDrawing);
    const int32_t l1 = w.first_line;
    const float phi = host_direction(l2.x1, l2.y1, l2.x2, l2.y2);
    const float scale = CLAYREIN.drawing_scale;
    const TEXT_SIZE& size = CREINPARA.text_sizes[kTextComponentDimension];
    const float h = size.height * scale, wd = size.width * scale;
    const bool arc = w.code > 10 && l1 >= 1 && l1 <= kMaxNetLines && CNETDATA.line(l1).radius > 100;
    if (arc)
      ARCNETLINESITELABEL(l1, phi, h, wd);
    else
      LINENETLINESITELABEL(l1, phi, h, wd);
  }
  if (w.code >= 10 && w.code < 30 && w.size_label_switch == 1) {
    const int32_t draw = 1;
    LABEL_SIDEREINSIZE(bar, draw);
  }
}

}  // namespace qm
