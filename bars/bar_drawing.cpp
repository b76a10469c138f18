// Bar drawing on the bar pages: rows recomputed from the net and drawn with their end marks and
// labels, retracted groups as one bar, whole layers, highlighting, the layers of a bar.
#include "bars/bar_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "bars/bar_end_marks.h"
#include "bars/bar_groups.h"
#include "bars/bar_store.h"
#include "bars/beam_sites.h"
#include "bars/end_sizes.h"
#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/plane_geometry.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr int32_t kMostSegments = 3;
constexpr int32_t kMostPoints = 2 * kMostSegments;
constexpr float kProbeLength = 5000.0f;
constexpr float kRadialReach = 500.0f;  // the radial probe runs this far inside and outside the arc
constexpr int32_t kLabelRoom = 20;

int32_t whole_degrees(int32_t hundredths) { return static_cast<int32_t>(std::lround(hundredths * 0.01)); }

// Rows turned towards the left half of the drawing take their end shapes turned the other way, so
// that the ends keep their side on the drawing.
bool mirrored(int32_t hundredths) {
  const int32_t d = whole_degrees(hundredths);
  return d >= 91 && d <= 270;
}

int32_t bar_layer_of(int32_t code) {
  const int32_t layer = code % 10;
  return layer == kLayerTop || layer == kLayerBottom ? layer : kLayerMiddle;
}

bool support_code(int32_t code) { return code / 10 == kKindSupport; }

}  // namespace

int32_t bar_record_of(int32_t code, int32_t dir) {
  const int32_t layer = bar_layer_of(code);
  const int32_t first = layer == kLayerTop ? kTopXBars : layer == kLayerMiddle ? kMiddleXBars : kBottomXBars;
  return first + (dir == 1 ? 0 : 2);
}

namespace {

void name_layer(int32_t layer, const LAYER_RECORD& record) {
  int32_t chars = std::clamp(record.name_length, 0, kLayerNameLength);
  CFG_LAYERNAME(layer, chars, record.name, kLayerNameLength);
}

void set_pen(int32_t layer, int32_t width, int32_t colour) {
  int32_t type = CLAYREIN.line_type, tag = CLAYREIN.pen_tag;
  CFG_PEN(layer, type, width, colour, tag);
}

struct EndShape {
  int32_t n = 1;
  int32_t second = 0;
  float x[kMostSegments] = {};
  float y[kMostSegments] = {};
};

void end_shapes(double angle, bool mirror, EndShape& start, EndShape& far) {
  const float a = static_cast<float>(angle);
  const int32_t e1 = mirror ? -1 : 1, e2 = mirror ? -2 : 2;
  GET_REINEND_COOR(a, e1, start.n, start.second, start.x, start.y);
  GET_REINEND_COOR(a, e2, far.n, far.second, far.x, far.y);
}

// One drawn bar: the polyline from the start end's outermost point to the far end's, and the bar's
// own segment between the first points of its two end shapes.
struct BarShape {
  float px[kMostPoints] = {};
  float py[kMostPoints] = {};
  int32_t points = 0;
  EndShape start, far;
  bool mirror = false;
  float sx = 0.0f, sy = 0.0f, ex = 0.0f, ey = 0.0f;
};

void build_polyline(float sx, float sy, float ex, float ey, BarShape& b) {
  const int32_t ns = std::clamp(b.start.n, 1, kMostSegments), nf = std::clamp(b.far.n, 1, kMostSegments);
  b.points = 0;
  for (int32_t k = ns - 1; k >= 0; --k) {
    b.px[b.points] = sx + b.start.x[k];
    b.py[b.points++] = sy + b.start.y[k];
  }
  for (int32_t k = 0; k < nf; ++k) {
    b.px[b.points] = ex + b.far.x[k];
    b.py[b.points++] = ey + b.far.y[k];
  }
  b.sx = sx + b.start.x[0];
  b.sy = sy + b.start.y[0];
  b.ex = ex + b.far.x[0];
  b.ey = ey + b.far.y[0];
}

// The side of an end mark and whether it is drawn: by the row's layer, the end's segment count N
// and its second segment angle.
int32_t start_mark_side(int32_t code, const EndShape& e, bool mirror, bool& drawn) {
  drawn = true;
  int32_t s = 0;
  if (bar_layer_of(code) != kLayerTop) {
    s = e.n >= 3 ? 1 : -1;
  } else if (e.n == 2) {
    drawn = e.second < 0;
    return -1;  // not mirrored, as the rule stands
  } else {
    s = e.n == 3 && e.second > 0 ? -1 : 1;
  }
  return mirror ? -s : s;
}

int32_t far_mark_side(int32_t code, const EndShape& e, bool mirror, bool& drawn) {
  drawn = true;
  int32_t s = 0;
  if (bar_layer_of(code) != kLayerTop) {
    s = e.n < 3 ? 1 : -1;
  } else if (e.n == 2) {
    drawn = e.second > 0;
    s = 1;
  } else {
    s = e.n == 3 && e.second < 0 ? 1 : -1;
  }
  return mirror ? -s : s;
}

void end_mark(int32_t grade, float x1, float y1, float x2, float y2, int32_t side) {
  const float size = CLAYREIN.drawing_scale;
  if (grade == 1) {
    DRAW_I_REINEND(x1, y1, x2, y2, size, side);
  } else {
    DRAW_II_REINEND(x1, y1, x2, y2, size, side);
  }
}

void draw_bar(int32_t code, int32_t grade, const BarShape& b) {
  int32_t n = b.points;
  float px[kMostPoints], py[kMostPoints];
  std::copy_n(b.px, n, px);
  std::copy_n(b.py, n, py);
  CFG_POLYLINE(n, px, py);
  bool drawn = false;
  const int32_t s1 = start_mark_side(code, b.start, b.mirror, drawn);
  if (drawn) end_mark(grade, b.px[1], b.py[1], b.px[0], b.py[0], s1);
  const int32_t s2 = far_mark_side(code, b.far, b.mirror, drawn);
  if (drawn) end_mark(grade, b.px[n - 2], b.py[n - 2], b.px[n - 1], b.py[n - 1], s2);
}

// The representative bar of a row of n bars, index 0 the first: the staggered middle one, so that
// the top and the bottom rows of one place show different bars.
int32_t representative_index(int32_t code, int32_t n, int32_t angle) {
  if (CLAYREIN.representative_choice == 1) return 0;
  if (code >= 10) return n / 2;
  const bool at_270 = whole_degrees(angle) == 270;
  const bool upper = (code == kLayerTop) != at_270;
  return upper ? std::max(std::min(n / 2 + 1, n - 1), 0) : std::max(n / 2 - 1, 0);
}

// The probe P-Q's crossing with a bounding line: an arc's point nearer P (or farther), a straight
// line's crossing with the probe's line. False only when an arc is missed; a straight line parallel
// to the probe leaves the point at P.
bool probe_crossing(const NetLineGeometry& g, float px, float py, float qx, float qy, bool nearer, float& x,
                    float& y) {
  x = px;
  y = py;
  if (g.arc()) {
    const float tol = 0.0f;
    int32_t select = nearer ? 1 : 2;
    GET_LINEARC_INTERPOINT(g.xc, g.yc, g.r, g.a1, g.a2, px, py, qx, qy, tol, x, y, select);
    return select == 1;
  }
  float sx1 = px, sy1 = py, sx2 = qx, sy2 = qy, lx1 = g.x1, ly1 = g.y1, lx2 = g.x2, ly2 = g.y2, tol = 1.0f;
  int32_t f1 = 0, f2 = 0;
  CFG_SEGINTERSECT(sx1, sy1, sx2, sy2, lx1, ly1, lx2, ly2, tol, x, y, f1, f2);
  return true;
}

// The geometry of the working bar record's row, bar by bar: a through row laid with a negative
// spacing is turned positive, each bar is probed against the bounding lines (or placed from the
// first bar's points for rows placed by points), bars whose arc start line is gone are lost one per
// drawing, and the first and last bars of a row between net lines go into its site points. Calls
// each(i, k, bar) for every bar computed, k the representative index; false when the row is free.
// Only rows laid between net lines read their bounding lines as lines: a free bar and a
// column-bottom bar of the automatic layout are placed by their points (which a turned spacing would
// move to the other side of the first bar).
bool laid_between_lines(const REIN_RECORD& w) { return w.placement < 2; }

void turn_negative_spacing(REIN_RECORD& w) {
  if (w.code >= 10 || !laid_between_lines(w) || w.spacing >= 0) return;
  const int32_t s = -w.spacing;
  w.spacing = static_cast<int16_t>(s);
  w.offset -= (w.bar_count - 1) * s;
}

template <class Each>
bool walk_row(REIN_RECORD& w, Each&& each) {
  if (w.in_use != 1) return false;
  const bool laid = laid_between_lines(w);
  turn_negative_spacing(w);
  const NetLineGeometry l1 = laid ? netline_geometry(w.first_line) : NetLineGeometry{};
  const NetLineGeometry l2 = laid ? (support_code(w.code) ? l1 : netline_geometry(w.second_line)) : NetLineGeometry{};
  // Support rows on an arc are laid radially round it, as through rows from an arc are: drawn
  // parallel, their bars left the arc one by one and were lost at every drawing.
  const bool support = support_code(w.code);
  const bool radial = laid && l1.arc();
  const float rx = net_node_x(w.ref_node), ry = net_node_y(w.ref_node);
  float* sp = w.site_points;
  const float first_sx = site_start_x(sp, kSiteFirst), first_sy = site_start_y(sp, kSiteFirst);
  const float first_ex = site_end_x(sp, kSiteFirst), first_ey = site_end_y(sp, kSiteFirst);

  for (;;) {
    const int32_t n = w.bar_count;
    const double a = w.angle * 0.01 * kDegree;
    const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    const bool mirror = mirrored(w.angle);
    EndShape start, far;
    end_shapes(a, mirror, start, far);
    const int32_t k = representative_index(w.code, n, w.angle);
    bool again = false;
    for (int32_t i = 0; i < n; ++i) {
      BarShape b;
      b.start = start;
      b.far = far;
      b.mirror = mirror;
      float sx = 0.0f, sy = 0.0f, ex = 0.0f, ey = 0.0f;
      if (!laid) {
        const double across = static_cast<double>(i) * w.spacing, along = static_cast<double>(i) * w.length_step;
        sx = first_sx + static_cast<float>(across * nx);
        sy = first_sy + static_cast<float>(across * ny);
        ex = first_ex + static_cast<float>(across * nx + along * ux);
        ey = first_ey + static_cast<float>(across * ny + along * uy);
      } else {
        float px = 0.0f, py = 0.0f, qx = 0.0f, qy = 0.0f;
        if (radial) {
          const double theta = a + static_cast<double>(i) * w.spacing / l1.r;
          const float cx = static_cast<float>(std::cos(theta)), cy = static_cast<float>(std::sin(theta));
          px = l1.xc + (l1.r - kRadialReach) * cx;
          py = l1.yc + (l1.r - kRadialReach) * cy;
          qx = l1.xc + (l1.r + kRadialReach) * cx;
          qy = l1.yc + (l1.r + kRadialReach) * cy;
          end_shapes(theta, false, b.start, b.far);
          b.mirror = false;
        } else {
          const double off = std::abs(static_cast<double>(w.offset) + static_cast<double>(i) * w.spacing);
          px = rx + static_cast<float>(off * nx);
          py = ry + static_cast<float>(off * ny);
          qx = px + kProbeLength * static_cast<float>(ux);
          qy = py + kProbeLength * static_cast<float>(uy);
        }
        // A support bar crosses its one line at one point, which both its ends start from (a radial
        // probe meets an arc of more than a half circle twice).
        bool met = probe_crossing(l1, px, py, qx, qy, true, sx, sy);
        if (support && radial) {
          ex = sx;
          ey = sy;
        } else {
          met = met && probe_crossing(l2, px, py, qx, qy, false, ex, ey);
        }
        if (!met) {
          // An arc bounding line that no longer meets this bar: the row loses one bar per drawing.
          w.bar_count = static_cast<int16_t>(w.bar_count - 1);
          if (w.bar_count <= 0) {
            w.in_use = 0;
            return false;
          }
          if (i > 0) break;
          w.offset += w.spacing;
          int32_t turned = w.angle + static_cast<int32_t>(std::lround(w.spacing / l1.r / kDegree * 100.0));
          turned %= 36000;
          if (turned < 0) turned += 36000;
          w.angle = turned;
          again = true;
          break;
        }
      }
      build_polyline(sx, sy, ex, ey, b);
      if (laid) {
        for (int which : {kSiteFirst, kSiteLast}) {
          if (which == kSiteFirst && i != 0) continue;
          site_start_x(sp, which) = b.sx;
          site_start_y(sp, which) = b.sy;
          site_end_x(sp, which) = b.ex;
          site_end_y(sp, which) = b.ey;
        }
      }
      each(i, k, b);
    }
    if (!again) return true;
  }
}

// The label of a row or a group: [count] grade symbol, diameter [@ spacing], no blanks.
int32_t label_text(bool with_count, int32_t count, bool with_spacing, int32_t grade, int32_t diameter,
                   int32_t spacing, char* text) {
  int32_t n = 0;
  if (with_count) LINKNUB(count, text, kLabelRoom, n);
  text[n++] = static_cast<char>(129 + grade);
  LINKNUB(diameter, text, kLabelRoom, n);
  if (with_spacing && n < kLabelRoom) {
    text[n++] = '@';
    LINKNUB(std::abs(spacing), text, kLabelRoom, n);
  }
  return n;
}

// A label's direction: the bar's in whole degrees, kept readable.
float label_angle(float degrees) {
  int32_t d = static_cast<int32_t>(std::lround(degrees)) % 360;
  if (d < 0) d += 360;
  if (d == 270) return 90.0f;
  if (d > 90 && d < 270) d -= 180;
  return static_cast<float>(d);
}

// The label text at the middle of the bar (sx, sy)-(ex, ey), the mark in its circle beside it on the
// text's side and back towards the text's first character, a free bar's remark below.
void draw_label(const char* text, int32_t chars, float angle, float sx, float sy, float ex, float ey, bool mark,
                float mark_value, const char* remark, int32_t remark_chars) {
  const float scale = CLAYREIN.drawing_scale;
  const TEXT_SIZE& size = CREINPARA.text_sizes[kTextBarLabel];
  float x = 0.5f * (sx + ex), y = 0.5f * (sy + ey), h = size.height * scale, wd = size.width * scale, a = angle;
  int32_t nchars = chars, halign = 2, valign = 1;
  CFG_TEXT(nchars, text, kLabelRoom, x, y, h, wd, halign, valign, a);
  const double t = angle * kDegree;
  const float ux = static_cast<float>(std::cos(t)), uy = static_cast<float>(std::sin(t)), vx = -uy, vy = ux;
  if (mark) {
    const float away = 2.0f * scale + 40.0f, back = (0.5f * static_cast<float>(chars) + 1.0f) * h;
    const float mx = x + away * vx - back * ux, my = y + away * vy - back * uy;
    LABELR(mx, my, CREINPARA.bar_circle_radius, mark_value, scale, a);
  }
  if (remark_chars > 0) {
    const float below = wd + 1.5f * scale;
    float rx = x - below * vx, ry = y - below * vy;
    int32_t n = remark_chars;
    CFG_TEXT(n, remark, remark_chars, rx, ry, h, wd, halign, valign, a);
  }
}




// The working row drawn as DRAW_SINGLESLABREIN draws it; a whole layer's walk hands in the slab
// blocks' index for the check that a through row still lies in the slab.
void draw_working_row(int32_t mode, const SlabBlockIndex* blocks) {
  REIN_RECORD& w = CREINSITE.working;
  if (w.in_use != 1) return;
  const bool laid = laid_between_lines(w);
  if (w.code < 10 && laid && w.first_line == w.second_line) {
    w.in_use = 0;
    return;
  }
  turn_negative_spacing(w);
  const int32_t dir = direction_of_angle(w.angle);
  const int32_t page = 1;
  int32_t bar_colour = 0, bar_layer = 0, label_colour = 0, label_layer = 0;
  GET_DRAWREIN_LAYERNO(w.code, dir, bar_colour, bar_layer, label_colour, label_layer, page);
  // Erasing draws every bar and the label in colour 0, the thin bars as well.
  const bool erase = mode == 3 || CLAYREIN.colour_switch == 0;
  if (erase) bar_colour = label_colour = 0;
  if (w.code < 10 && laid) {
    if (blocks != nullptr) {
      CHECK_SETREINVALUE(*blocks);
    } else {
      CHECK_SETREINVALUE();
    }
  }
  if (w.in_use != 1 || !kind_filter_keeps(w.code) || !direction_filter_keeps(dir)) return;

  const LAYER_RECORD& record = CREINPARA.layers[bar_record_of(w.code, dir)];
  const bool draws = mode != 0 && w.shown != 0;
  BarShape representative;
  bool have_representative = false;
  const bool walked = walk_row(w, [&](int32_t i, int32_t k, const BarShape& b) {
    if (i == k) {
      representative = b;
      have_representative = true;
    }
    if (!draws) return;
    if (i != k) {
      int32_t row = 0;
      const int32_t check = 1, position = i + 1;
      if (w.display_mode != 2) return;
      CHECK_DELREINNO(check, position, row);
      if (row == 1) return;
    }
    const bool strong = i == k && w.shown == 1;
    set_pen(bar_layer, strong ? CLAYREIN.bar_width : 1, erase ? 0 : strong ? bar_colour : 8);
    name_layer(bar_layer, record);
    draw_bar(w.code, w.grade, b);
  });
  if (!walked || !draws || !have_representative) return;

  set_pen(label_layer, 1, label_colour);
  name_layer(label_layer, CREINPARA.layers[bar_record_of(w.code, dir) + 1]);
  if (w.shown == 2) return;
  char text[kLabelRoom] = {};
  const bool single = w.bar_count == 1;
  const int32_t bars_laid = w.bar_count - w.left_out_count;
  const int32_t chars = label_text(!single, bars_laid, !single, w.grade, w.diameter, w.spacing, text);
  const float angle = label_angle(host_direction(representative.sx, representative.sy, representative.ex,
                                                    representative.ey));
  const int32_t remark_chars = w.placement == 2 ? LEN_CHAR(w.remark, static_cast<int32_t>(sizeof w.remark)) : 0;
  draw_label(text, chars, angle, representative.sx, representative.sy, representative.ex, representative.ey,
             CREINPARA.marks_by_user == 1, w.mark, w.remark, remark_chars);
}

}  // namespace

int32_t direction_of_angle(int32_t hundredths) {
  const float degrees = hundredths * 0.01f;
  int32_t dir = 1;
  GET_REIN_DIRECTION(degrees, dir);
  return dir;
}

bool direction_filter_keeps(int32_t dir) {
  return CLAYREIN.direction_filter == 0 || CLAYREIN.direction_filter == dir;
}

bool kind_filter_keeps(int32_t code) {
  switch (CLAYREIN.kind_filter) {
    case 1: return code <= 10;
    case 2: return code >= 10 && code <= 20;
    case 3: return code >= 20;
    default: return true;
  }
}

void GET_DRAWREIN_LAYERNO(const int32_t& code, const int32_t& dir, int32_t& bar_colour, int32_t& bar_layer,
                          int32_t& label_colour, int32_t& label_layer, const int32_t& page) {
  const int32_t bars = bar_record_of(code, dir);
  const LAYER_RECORD& bar = CREINPARA.layers[bars];
  const LAYER_RECORD& label = CREINPARA.layers[bars + 1];
  bar_colour = bar.colour;
  label_colour = label.colour;
  if (page == 1) {
    const int32_t layer = bar_layer_of(code);
    const int32_t pair = layer == kLayerTop ? 0 : layer == kLayerBottom ? 2 : 4;
    bar_layer = label_layer = CLAYREIN.bar_layers[pair + (dir == 1 ? 0 : 1)];
  } else {
    bar_layer = bar.number;
    label_layer = label.number;
  }
}

void DRAW_SINGLESLABREIN(const int32_t& mode) { draw_working_row(mode, nullptr); }

void DRAW_SINGLEMOTHERREIN() {
  MOTHER_RECORD& m = CMOTHERREIN.working;
  if (m.in_use != 1) return;
  const int32_t g = CLAYREIN.current_group;
  const int32_t saved_angle = m.angle;
  const int32_t rows = bar_slot_limit();
  if (m.display_mode == 2) {
    for (int32_t i = 1; i <= rows; ++i) {
      REIN_RECORD& r = CREINSITE.bar(i);
      if (r.in_use != 1 || r.group != g || r.display_mode != 2) continue;
      CREINSITE.working = r;
      CREINSITE.working.shown = 2;
      const int32_t draw = 1;
      DRAW_SINGLESLABREIN(draw);
      CREINSITE.working.shown = 0;
      r = CREINSITE.working;
    }
  }
  if (m.code > 10) {
    const REIN_RECORD* chosen = nullptr;
    for (int32_t i = 1; i <= rows && chosen == nullptr; ++i) {
      const REIN_RECORD& r = CREINSITE.bar(i);
      if (r.in_use != 1 || r.group != g) continue;
      if (m.start_line == 0 || r.first_line == m.start_line) chosen = &r;
    }
    if (chosen != nullptr) {
      if (m.start_line == 0) m.start_line = m.end_line = chosen->first_line;
      for (int which : {kSiteFirst, kSiteLast}) {
        const float* from = chosen->site_points;
        site_start_x(m.site_points, which) = from[0 + which];
        site_start_y(m.site_points, which) = from[3 + which];
        site_end_x(m.site_points, which) = from[6 + which];
        site_end_y(m.site_points, which) = from[9 + which];
      }
      m.angle = chosen->angle;
    }
  }
  if (m.start_line == 0) {
    m.angle = saved_angle;
    return;
  }
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  const int32_t code = m.code, working = 0, representative = 1, none = 0;
  GET_MOTHERREINSITE(code, working, representative, none, x1, y1, x2, y2);
  const int32_t dir = direction_of_angle(m.angle);
  if (!kind_filter_keeps(m.code) || !direction_filter_keeps(dir)) {
    m.angle = saved_angle;
    return;
  }
  const int32_t page = 1;
  int32_t bar_colour = 0, bar_layer = 0, label_colour = 0, label_layer = 0;
  GET_DRAWREIN_LAYERNO(code, dir, bar_colour, bar_layer, label_colour, label_layer, page);
  if (CLAYREIN.colour_switch == 0) bar_colour = label_colour = 0;

  REIN_RECORD& w = CREINSITE.working;
  std::copy_n(m.start_end, 4, w.start_end);
  std::copy_n(m.far_end, 4, w.far_end);
  std::copy_n(m.start_angles, 3, w.start_angles);
  std::copy_n(m.far_angles, 3, w.far_angles);
  const double a = m.angle * 0.01 * kDegree;
  BarShape b;
  b.mirror = mirrored(m.angle);
  end_shapes(a, b.mirror, b.start, b.far);
  float length = std::hypot(x2 - x1, y2 - y1);
  float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
  if (length > 0.0f) {
    ux = (x2 - x1) / length;
    uy = (y2 - y1) / length;
  }
  const float in_start = m.start_end[1], in_far = m.far_end[1];
  build_polyline(x1 + in_start * ux, y1 + in_start * uy, x2 - in_far * ux, y2 - in_far * uy, b);
  const LAYER_RECORD& record = CREINPARA.layers[bar_record_of(code, dir)];
  set_pen(bar_layer, CLAYREIN.bar_width, bar_colour);
  name_layer(bar_layer, record);
  draw_bar(code, m.grade, b);

  set_pen(label_layer, 1, label_colour);
  name_layer(label_layer, CREINPARA.layers[bar_record_of(code, dir) + 1]);
  char text[kLabelRoom] = {};
  const bool numbered = m.bar_count > 1;
  const int32_t chars = label_text(numbered, m.bar_count, m.bar_count != 1, m.grade, m.diameter, m.spacing, text);
  int32_t d = whole_degrees(m.angle) % 360;
  if (d < 0) d += 360;
  const float angle = d == 90 || d == 270 ? 90.0f : label_angle(static_cast<float>(d));
  const bool mark = CREINPARA.marks_by_user == 1 &&
                    (CDRAWPARA.bar_command_switch == 1 || (CDRAWPARA.bar_command_switch == 0 && m.drawing_word != 1));
  draw_label(text, chars, angle, b.sx, b.sy, b.ex, b.ey, mark, m.mark, nullptr, 0);
  m.angle = saved_angle;
}

void SHOW_SINGLESLABREIN(const int32_t& layer, const int32_t& colour) {
  REIN_RECORD& w = CREINSITE.working;
  if (w.in_use != 1) return;
  const int32_t dir = direction_of_angle(w.angle);
  const int32_t page = 1;
  int32_t bar_colour = 0, bar_layer = 0, label_colour = 0, label_layer = 0;
  GET_DRAWREIN_LAYERNO(w.code, dir, bar_colour, bar_layer, label_colour, label_layer, page);
  const int32_t pen_colour = colour == 0 ? 0 : colour > 0 ? bar_colour : -colour;
  const LAYER_RECORD& record = CREINPARA.layers[bar_record_of(w.code, dir)];
  walk_row(w, [&](int32_t i, int32_t k, const BarShape& b) {
    if (i != k) {
      int32_t row = 0;
      const int32_t check = 1, position = i + 1;
      if (w.display_mode != 2) return;
      CHECK_DELREINNO(check, position, row);
      if (row == 1) return;
    }
    set_pen(layer, 1, pen_colour);
    name_layer(layer, record);
    draw_bar(w.code, w.grade, b);
  });
}

void SHOW_SINGLEMOTHERREIN(const int32_t& layer, const int32_t& colour) {
  const int32_t g = CLAYREIN.current_group;
  const REIN_RECORD kept = CREINSITE.working;
  for (int32_t i = 1, rows = bar_slot_limit(); i <= rows; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != g) continue;
    CREINSITE.working = r;
    CREINSITE.working.display_mode = static_cast<int8_t>(CLAYREIN.new_group_display_mode);
    SHOW_SINGLESLABREIN(layer, colour);
  }
  CREINSITE.working = kept;
}

void DRAW_QUILLMAR_REIN(const int32_t& layer) {
  const int32_t wanted = layer % 10;
  const int32_t saved_group = CLAYREIN.current_group;
  for (int32_t g = 1, groups = bar_group_limit(); g <= groups; ++g) {
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use != 1 || m.expanded != 0 || m.code % 10 != wanted) continue;
    copy_group_display_mode(g);
    CMOTHERREIN.working = m;
    CLAYREIN.current_group = g;
    DRAW_SINGLEMOTHERREIN();
    m = CMOTHERREIN.working;
  }
  CLAYREIN.current_group = saved_group;
  const SlabBlockIndex blocks;
  for (int32_t i = 1, rows = bar_slot_limit(); i <= rows; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.code % 10 != wanted) continue;
    CREINSITE.working = r;
    const int32_t draw = 1;
    draw_working_row(draw, &blocks);
    r = CREINSITE.working;
  }
}

void clear_bar_layers(const int32_t& code) {
  const int32_t layer = bar_layer_of(code);
  const int32_t pair = layer == kLayerTop ? 0 : layer == kLayerBottom ? 2 : 4;
  CFG_CLEARLAYER(CLAYREIN.bar_layers[pair]);
  CFG_CLEARLAYER(CLAYREIN.bar_layers[pair + 1]);
}

void redraw_bar_layer(const int32_t& code) {
  clear_bar_layers(code);
  DRAW_QUILLMAR_REIN(bar_layer_of(code));
}

void draw_laid_rows(const int32_t& code, bool joined, const std::vector<int32_t>& new_rows) {
  REIN_RECORD& w = CREINSITE.working;
  if (joined) {
    clear_bar_layers(code);
    for (int32_t i = 1, rows = bar_slot_limit(); i <= rows; ++i) {
      REIN_RECORD& r = CREINSITE.bar(i);
      if (r.in_use != 1 || r.group != CLAYREIN.current_group) continue;
      w = r;
      SOLVE_BEAMBOTTOMREIN();
      r = w;
    }
    DRAW_QUILLMAR_REIN(code);
    return;
  }
  const int32_t filter = CLAYREIN.direction_filter;
  CLAYREIN.direction_filter = 0;
  for (int32_t slot : new_rows) {
    if (slot < 1 || slot > kMaxBars) continue;
    w = CREINSITE.bar(slot);
    SOLVE_BEAMBOTTOMREIN();
    const int32_t draw = 1;
    DRAW_SINGLESLABREIN(draw);
    CREINSITE.bar(slot) = w;
  }
  CLAYREIN.direction_filter = filter;
}

}  // namespace qm
