// Size and content labels of laid bars on the working drawing, drawn from the working bar record in
// the label layer of its bar layer and direction, with the row's tag.
#include "bars/bar_labels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "bars/bar_drawing.h"
#include "bars/working_notes.h"
#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"
#include "platform/host/host_blocks.h"

namespace qm {

namespace {

// Draws the two labels of a laid bar from CREINSITE.working, so the row has to be in that record
// before a call; the number passed in only tags what is drawn. Both labels first set the pen and
// layer, then place themselves by the row's drawing line and the drawing scale. The size label
// measures from the line's lower left end through its support, and ADJUST_SIZESITE redraws it as a
// ghost while the cursor sets its side and distance. The content label centres its text and number
// circle at a fraction of the line.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr float kCrossingTolerance = 2.0f;
constexpr float kDragTolerance = 0.1f;
constexpr float kNearestOffset = 3.0f, kFarthestOffset = 10.0f;  // drawing units from the drawing line
constexpr float kArcAbove = 10.0f;                                // a supporting line of larger radius is an arc
// Counts the bytes of the prompt in GBK: ten two-byte characters and three single ones make 23. It
// has to change with the text.
constexpr int32_t kFreeBarPromptRoom = 23;
constexpr int32_t kRemarkRoom = 10;

struct Pt {
  float x = 0.0f, y = 0.0f;
};

struct DrawingLine {
  Pt s1, s2;
};
DrawingLine drawing_line(REIN_RECORD& w) {
  float* p = w.site_points;
  return {{site_start_x(p, kSiteDrawing), site_start_y(p, kSiteDrawing)},
          {site_end_x(p, kSiteDrawing), site_end_y(p, kSiteDrawing)}};
}

float direction(const Pt& a, const Pt& b) {
  float angle = 0.0f;
  CFG_ANGLE(angle, a.x, a.y, b.x, b.y);
  return angle;
}

float distance(const Pt& a, const Pt& b) { return static_cast<float>(std::hypot(b.x - a.x, b.y - a.y)); }

// The label pen of the working record: the label layer of its bar layer and direction (or LAYER when
// given), width 1, the label colour (0 to erase), the row's tag; the label layer keeps its own name.
void label_pen(const REIN_RECORD& w, int32_t n, int32_t mode, bool on_computed_layer) {
  const int32_t dir = direction_of_angle(w.label_angle);
  const int32_t page = 2;
  int32_t bar_colour = 0, bar_layer = 0, label_colour = 0, label_layer = 0;
  GET_DRAWREIN_LAYERNO(w.code, dir, bar_colour, bar_layer, label_colour, label_layer, page);
  const int32_t colour = mode == 0 ? 0 : label_colour;
  const int32_t layer = on_computed_layer ? CLAYREIN.computed_layer : label_layer;
  int32_t type = CLAYREIN.line_type, width = 1, c = colour, tag = bar_entity_tag(n), l = layer;
  CFG_PEN(l, type, width, c, tag);
  // The name comes from the record one past the index of the bar's layer, and goes to the label
  // layer even when the pen draws on the computed one.
  const LAYER_RECORD& record = CREINPARA.layers[bar_record_of(w.code, dir) + 1];
  const int32_t chars = std::clamp(record.name_length, 0, kLayerNameLength);
  CFG_LAYERNAME(label_layer, chars, record.name, kLayerNameLength);
}

// Where the supporting net line of a support row, or the column of a column-bottom row, meets its
// drawing line.
Pt supporting_point(const REIN_RECORD& w, const DrawingLine& l) {
  // The start of the drawing line is the fallback, returned when the column's node number is out
  // of range.
  Pt c = l.s1;
  if (w.placement == 3) {
    const int32_t node = w.first_line;
    if (node < 1 || node > kMaxNetNodes) return c;
    const float nx = qmp::CXY_HV_FDT.xy[node - 1][0], ny = qmp::CXY_HV_FDT.xy[node - 1][1];
    float d = 0.0f;
    CFG_PTSEGDIST(l.s1.x, l.s1.y, l.s2.x, l.s2.y, nx, ny, kCrossingTolerance, c.x, c.y, d);
    return c;
  }
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  // The switch is on just for this one read of the line and is then set to 0, whatever it was
  // before.
  CLAYREIN.offset_switch = 1;
  GET_NETLINE_REALCOOR(w.first_line, x1, y1, x2, y2, r, xc, yc, a1, a2);
  CLAYREIN.offset_switch = 0;
  if (r > kArcAbove) {
    int32_t nearer_first = 1;
    GET_LINEARC_INTERPOINT(xc, yc, r, a1, a2, l.s1.x, l.s1.y, l.s2.x, l.s2.y, kCrossingTolerance, c.x, c.y,
                           nearer_first);
  } else {
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(l.s1.x, l.s1.y, l.s2.x, l.s2.y, x1, y1, x2, y2, kCrossingTolerance, c.x, c.y, f1, f2);
  }
  return c;
}

// The lower left of the three points: the smaller x by 1 or more, on (nearly) equal x the smaller y.
Pt corner_of(const Pt (&p)[3]) {
  Pt f = p[0];
  for (int i = 1; i < 3; ++i) {
    if (f.x - p[i].x >= 1.0f || (std::fabs(p[i].x - f.x) < 1.0f && p[i].y < f.y)) f = p[i];
  }
  return f;
}

}  // namespace

int32_t working_content_text(int32_t style, char* text) {
  const REIN_RECORD& w = CREINSITE.working;
  // The text has no terminating zero: the buffer is filled with blanks and callers go by the
  // returned length.
  std::memset(text, ' ', kContentTextRoom);
  const int32_t n = w.bar_count;
  int32_t at = 0;
  // Each number goes in with its own digits, never past the buffer.
  auto number = [&](int32_t v) {
    char digits[kContentTextRoom];
    int32_t len = 0;
    CHANGE_NUBTOCHAR(v, digits, kContentTextRoom, len);
    // A number that no longer fits loses its last digits, and once the buffer is full nothing more
    // is added.
    len = std::clamp(len, 0, kContentTextRoom - at);
    std::memcpy(text + at, digits, static_cast<size_t>(len));
    at += len;
  };
  auto character = [&](char c) {
    if (at < kContentTextRoom) text[at++] = c;
  };
  // With style 2, 21 bars of which 1 is left out, grade 2, diameter 12 and spacing 150, the text
  // is 20, the character 131, then 12@150: nine characters. A single bar shows neither count nor
  // spacing.
  if (n > 1 && style == 2) number(n - std::clamp<int32_t>(w.left_out_count, 0, kMaxLeftOutBars));
  character(static_cast<char>(129 + w.grade));
  number(w.diameter);
  if (n > 1) {
    character('@');
    number(w.placement < 2 ? w.drawing_spacing : w.spacing);
  }
  return at;
}

LinePlace place_on_line(float x1, float y1, float x2, float y2, float x, float y) {
  LinePlace p;
  CFG_PTSEGDIST(x1, y1, x2, y2, x, y, kCrossingTolerance, p.fx, p.fy, p.d);
  const Pt s1{x1, y1}, s2{x2, y2}, f{p.fx, p.fy};
  const float l = distance(s1, s2), d1 = distance(s1, f), d2 = distance(s2, f);
  // A line of no length has no place along it.
  if (l <= 0.0f) return p;
  p.t = d1 / l;
  // Distances carry no sign, so a foot before the start is recognised by being farther than the
  // line's length from one end and nearer to the start. On a line of 100, a foot 20 before the
  // start gives -0.2 and one 30 past the end gives 1.3.
  if ((d1 > l || d2 > l) && d1 <= d2) p.t = -p.t;
  p.t = std::clamp(p.t, -0.5f, 1.5f);
  return p;
}

void LABEL_SIDEREINSIZE(const int32_t& n, const int32_t& mode) {
  REIN_RECORD& w = CREINSITE.working;
  if (w.placement == 2) {
    prompt(GBK("自由筋，不能标注尺寸 !\\"), kFreeBarPromptRoom);
    return;
  }
  // A row that is not shown puts its size label with the computed bars, which every drawing of the
  // net leaves alone.
  label_pen(w, n, mode, w.drawn == 0);
  const DrawingLine l = drawing_line(w);
  const Pt points[3] = {l.s1, supporting_point(w, l), l.s2};
  const Pt f = corner_of(points);

  int32_t order[3] = {1, 2, 3};
  float xs[3], ys[3], d[3];
  for (int i = 0; i < 3; ++i) {
    xs[i] = points[i].x;
    ys[i] = points[i].y;
    d[i] = distance(f, points[i]);
  }
  const int32_t count = 3;
  // Sorting by distance from the lower left corner puts the support between the two ends wherever
  // it lies on the bar, so the differences below are the parts of the dimension chain.
  SOLVE_RANGE(order, xs, ys, d, count);
  const float a = direction(f, {xs[2], ys[2]});
  const int32_t l1 = static_cast<int32_t>(std::lround(d[1] - d[0]));
  const int32_t l2 = static_cast<int32_t>(std::lround(d[2] - d[1]));
  int32_t lengths[2] = {l1, l2};
  int32_t chain = 2;
  // Distances 0, 1200 and 3000 give parts of 1200 and 1800. A support at an end leaves one part of
  // 0, which is dropped so that a single dimension of the full length remains.
  if (l1 == 0) {
    lengths[0] = l2;
    chain = 1;
  } else if (l2 == 0) {
    chain = 1;
  }
  int32_t values[2] = {lengths[0], lengths[1]};

  const float s = CLAYREIN.drawing_scale;
  // State 0 puts the dimension on the left of the direction away from the corner, any other state
  // on the right. The offset is kept in drawing units and so grows with the scale.
  const int32_t side = w.size_label_state == 0 ? 1 : -1;
  const double normal = (a + 90.0) * kDegree;
  const float reach = static_cast<float>(side) * w.size_label_offset * s;
  const float x0 = f.x + reach * static_cast<float>(std::cos(normal));
  const float y0 = f.y + reach * static_cast<float>(std::sin(normal));
  const TEXT_SIZE& size = CREINPARA.text_sizes[kTextComponentDimension];
  LABSIZE(x0, y0, lengths, values, chain, size.width * s, size.height * s, a, s, side, 4.0f * s);
}

void ADJUST_SIZESITE(const int32_t& n) {
  REIN_RECORD& w = CREINSITE.working;
  // The present mode is read back before exclusive drawing is switched on, so that it can be
  // restored after the loop.
  int32_t exclusive = qmp::kReadBack;
  CFG_XORMODE(exclusive);
  CFG_XORMODE(1);
  const GhostDrawing ghost = [n](const float&, const float&) { LABEL_SIDEREINSIZE(n, 1); };
  const DrawingLine l = drawing_line(w);
  const float s = CLAYREIN.drawing_scale;
  float x = 0.0f, y = 0.0f;
  for (;;) {
    // The ghost draws from the working record, so the side and offset set below show at the next
    // redraw. Esc ends the drag and leaves the values of the last move in the record.
    const InputAnswer answer = track_point(0, 0.0f, 0.0f, x, y, ghost);
    if (answer == InputAnswer::Esc) break;
    if (answer == InputAnswer::Move || answer == InputAnswer::Point) {
      float fx = 0.0f, fy = 0.0f, d = 0.0f;
      CFG_PTSEGDIST(l.s1.x, l.s1.y, l.s2.x, l.s2.y, x, y, kDragTolerance, fx, fy, d);
      if (d > 0.0f) {
        const float a = direction({fx, fy}, {x, y});
        // Directions above 0 and up to 180 mean above a level bar or left of an upright one, the
        // same side that state 0 gives when the label is drawn.
        w.size_label_state = static_cast<int8_t>(a > 0.0f && a <= 180.0f ? 0 : 1);
        // The offset is held between 3 and 10 units: at scale 100, a cursor 400 away gives 4 and
        // one 50 away gives 3.
        w.size_label_offset = s > 0.0f ? std::clamp(d / s, kNearestOffset, kFarthestOffset) : kNearestOffset;
      }
    }
    if (answer != InputAnswer::Move) break;
  }
  // Passed as a constant, the saved mode is handed over as a plain value to set, like the literal
  // 1 above.
  CFG_XORMODE(std::as_const(exclusive));
}

void LABEL_REINCONTEXT_STRING(const int32_t& n, const int32_t& mode) {
  REIN_RECORD& w = CREINSITE.working;
  label_pen(w, n, mode, false);
  const DrawingLine l = drawing_line(w);
  float a = direction(l.s1, l.s2);
  // The fold below leaves out exactly 270, so an upright bar drawn downwards is set to 90 here and
  // its text still reads upwards.
  if (std::lround(w.angle * 0.01) == 270) a = 90.0f;
  const float t_angle = a > 90.0f && a < 270.0f ? a - 180.0f : a;
  const float t = w.label_position;
  const Pt p{l.s1.x + t * (l.s2.x - l.s1.x), l.s1.y + t * (l.s2.y - l.s1.y)};

  char text[kContentTextRoom];
  const int32_t style = w.content_label_style;
  const int32_t chars = working_content_text(style, text);
  const float s = CLAYREIN.drawing_scale;
  const TEXT_SIZE& size = CREINPARA.text_sizes[kTextBarLabel];
  const float first = size.width * s, second = size.height * s, r = CREINPARA.bar_circle_radius;
  // The text stands clear of the bar by the circle's radius plus 40. The side is taken from the
  // reading direction, so turning the text round does not swap the two sides.
  float v = r * s + 40.0f;
  if (w.bottom_through != 0) v = -v;
  const double along = t_angle * kDegree, across = (t_angle + 90.0) * kDegree;
  const float ux = static_cast<float>(std::cos(along)), uy = static_cast<float>(std::sin(along));
  const float vx = static_cast<float>(std::cos(across)), vy = static_cast<float>(std::sin(across));
  const Pt q{p.x + v * vx, p.y + v * vy};
  // Styles 1 and 2 draw circle and text, 3 the text alone and 4 the circle alone.
  if (style == 1 || style == 2 || style == 4) {
    // The circle is set half the text's width plus one character before the centre: eight
    // characters of width 150 put it 600 + 150 = 750 away.
    const float u = static_cast<float>(chars) * first / 2 + first;
    CEDITSTACK.next_mark = w.drawing_number;
    LABELR(q.x - u * ux, q.y - u * uy, r, CEDITSTACK.next_mark, s, t_angle);
  }
  if (style >= 1 && style <= 3) CFG_TEXT(chars, text, kContentTextRoom, q.x, q.y, first, second, 2, 2, t_angle);
  if (w.placement == 2 || w.placement == 3) {
    const int32_t remark = LEN_CHAR(w.remark, kRemarkRoom);
    if (remark > 0) {
      // The remark goes one text height and 1.5 units below the content in its reading direction,
      // and is drawn whatever the style.
      const float g = second + 1.5f * s;
      CFG_TEXT(remark, w.remark, kRemarkRoom, q.x - g * vx, q.y - g * vy, first, second, 2, 2, t_angle);
    }
  }
}

}  // namespace qm
