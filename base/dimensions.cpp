// Dimension chains, circled labels, arrows, break lines and the erasing of marks by position. All of
// it goes through the host's graphics wrappers; the pen is the caller's except for DRAW_DIRECTION.
#include "base/dimensions.h"

#include <cmath>
#include <cstring>

#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "base/text_format.h"
#include "blocks/param_blocks.h"
#include "platform/host/graphics.h"

namespace qm {
namespace {

// Turns lengths, labels and positions into host drawing calls, and finds drawn marks again by
// working out where they lie. The two chain routines first close up the caller's lists, then place
// the dimensions from a running sum and pass the host a ten-value block of character sizes and
// extension-line reaches. The label routines choose the text size from the character count.
// Erasing by position is one walk of the current figure in DELXBLKS, which the point and direction
// erasers call with the geometry they expect. Nothing is kept here between calls, but results
// depend on the host's pen, figure and aperture and on the overshoot in CREINPARA.
constexpr float kDegree = 3.14159265f / 180.0f;

// A chain's point list holds 100 points: at most 99 dimensions.
constexpr int32_t kChainPoints = 100;

// The extension-line overshoot: the host's dimension setting read into the parameter block at start-up.
float extension_overshoot() { return CREINPARA.dim_extension; }

// Removes the items of value 0 from both lists in place; answers the count left.
int32_t drop_zero_values(int32_t* length, int32_t* value, int32_t n) {
  // The write index never passes the read index, so closing up in place loses no unread item. The
  // test is on the value alone: lengths 3000, 500, 2000 with values 3000, 0, 2000 leave 3000,
  // 2000, and the chain ends 500 shorter. Items beyond the returned count keep their old contents.
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (value[i] == 0) continue;
    length[kept] = length[i];
    value[kept] = value[i];
    ++kept;
  }
  return kept;
}

// The digits of a dimension's value in its 10-character text, cleared to blanks first.
struct DimensionText {
  char text[10];
  int32_t length = 0;
  explicit DimensionText(int32_t value) {
    std::memset(text, ' ', sizeof text);
    LINKNUB(value, text, 10, length);
  }
};

// Centred across and up.
void text(int32_t n, const char* t, int32_t size, float x, float y, float first, float second,
          float angle) {
  CFG_TEXT(n, t, size, x, y, first, second, 2, 2, angle);
}

// Room for the points of an entity read back: only the first two are looked at.
constexpr int32_t kEntityPoints = 2;

// Does an entity of this kind, with first points (ex, ey), lie at the given points?
bool lies_at(int32_t kind, int32_t count, const float* ex, const float* ey, int32_t n, const float* x,
             const float* y, float tolerance) {
  if (count < 1) return false;
  if (kind == 1) {
    // A point mark: only the first given point counts.
    return std::fabs(ex[0] - x[0]) < tolerance && std::fabs(ey[0] - y[0]) < tolerance;
  }
  if (kind == 2 || kind == 3) {
    if (n < 2 || count < 2) return false;
    // Tests given point i against end e of the entity, by true distance rather than per axis as
    // for a point mark.
    auto near = [&](int32_t i, int32_t e) {
      float d = 0.0f;
      TWOPOINTDISTANCE(x[i], y[i], ex[e], ey[e], d);
      return d <= tolerance;
    };
    // Either order of the two given points matches the entity's two ends.
    for (int32_t i = 0; i + 1 < n; ++i) {
      if ((near(i, 0) || near(i + 1, 0)) && (near(i, 1) || near(i + 1, 1))) return true;
    }
    return false;
  }
  if (kind >= 5 && kind <= 11) {
    for (int32_t i = 0; i < n; ++i) {
      // Starting at the tolerance makes the strict test below fail if the wrapper leaves the
      // distance unset, as it does without a host graphics object.
      float d = tolerance;
      CFG_PTSEGDIST2(d, x[i], y[i], x[i], y[i], ex[0], ey[0]);
      if (d < tolerance) return true;
    }
  }
  return false;  // polylines (4) and the rest are never erased by position
}

}  // namespace

void LABSIZE(const float& x0, const float& y0, int32_t* length, int32_t* value, const int32_t& n,
             const float& char_width, const float& char_height, const float& angle,
             const float& scale, const int32_t& side, const float& extension) {
  if (n <= 0) return;
  // This rewrites the caller's two lists, so they can't be reused as they were. If no item is
  // left, the loops below draw nothing.
  int32_t m = drop_zero_values(length, value, n);
  if (m > kChainPoints - 1) m = kChainPoints - 1;
  const float a = angle * kDegree;
  const float c = std::cos(a), s = std::sin(a);
  float px[kChainPoints], py[kChainPoints];
  px[0] = x0;
  py[0] = y0;
  float sum = 0.0f;
  for (int32_t i = 0; i < m; ++i) {
    // Points are measured from the chain's origin by the running sum: at 90 degrees, lengths 3000
    // and 2000 put them 3000 and 5000 above the start.
    sum += static_cast<float>(length[i]);
    px[i + 1] = x0 + sum * c;
    py[i + 1] = y0 + sum * s;
  }
  const float ov = extension_overshoot() * scale;
  // The side decides which end of the extension line gets the caller's reach and which the scaled
  // overshoot; with -1 the caller's reach goes to the negated entries. Only the overshoot is
  // multiplied by the scale.
  const float first = side == -1 ? extension : ov;
  const float second = side == -1 ? ov : extension;
  float block[10] = {char_width, char_height, 0.5f * ov, 0.0f, -first, second, 0.0f, -first, second, 0.0f};
  for (int32_t i = 0; i < m; ++i) {
    DimensionText t(value[i]);
    // Half the space left beside the text, from the drawn length but the digits of the value: 600
    // long with three characters 250 wide gives (600 - 750) / 2 = -75, so the first of two
    // dimensions takes code 1600.
    const float room = (static_cast<float>(length[i]) - static_cast<float>(t.length) * char_width) / 2.0f;
    // Of a chain of two, a first text wider than its dimension goes beside it.
    const int32_t code = (m == 2 && i == 0 && room < 0.0f) ? 1600 : 1000;
    CFG_DIMLINE(t.length, t.text, 10, block, px[i], py[i], px[i + 1], py[i + 1], 0, 0.0f, 0.0f, code);
  }
}

void LABARCSIZE(int32_t* length, int32_t* value, const int32_t& n, const float& radius,
                const float& start_angle, const float& xc, const float& yc, const float& char_width,
                const float& char_height, const float& scale, const int32_t& side,
                const float& extension) {
  if (n <= 0) return;
  int32_t m = drop_zero_values(length, value, n);
  if (m > kChainPoints - 1) m = kChainPoints - 1;
  const float ov = extension_overshoot() * scale;
  // The choice by side is the reverse of the one in LABSIZE, and here the first reach is added to
  // the radius instead of negated.
  const float first = side == -1 ? ov : extension;
  const float second = side == -1 ? extension : ov;
  float block[10] = {char_width, char_height, ov,     radius + first, radius,
                     second,     0.0f,        radius, second,         0.0f};
  float run = start_angle * kDegree;
  for (int32_t i = 0; i < m; ++i) {
    DimensionText t(value[i]);
    // Lengths are measured along the arc at the given radius, which must not be 0: 3000 at radius
    // 6000 adds 0.5 radian, about 28.6 degrees. The sum stays in radians and is turned into
    // degrees only for the host.
    const float next = run + static_cast<float>(length[i]) / radius;
    CFG_DIMLINE(t.length, t.text, 10, block, xc, yc, run / kDegree, next / kDegree, 0, 0.0f, 0.0f, 1023);
    run = next;
  }
}

void LABELR(const float& x, const float& y, const float& size, const float& value,
            const float& factor, const float& angle) {
  char t[7];
  std::memset(t, ' ', sizeof t);
  int32_t c = 0;
  const float whole = std::trunc(value);
  if (std::fabs(whole - value) < 0.001f) {
    LINKNUB(static_cast<int32_t>(whole), t, 7, c);
  } else {
    // One decimal is enough when nothing remains after the tenths: 2.5 leaves 0 and gets one, 2.75
    // leaves 0.05 and gets two. The 0.001 inside the truncation keeps a tenth stored slightly low
    // from dropping to the one below.
    const int32_t decimals =
        value - 0.1f * std::trunc(10.0f * value + 0.001f) < 0.001f ? 1 : 2;
    LINKREAL(value, t, 7, c, decimals);
    // With one decimal a closing 0 goes together with the point before it; with two, only the 0
    // goes and the tenths stay.
    if (c > 0 && t[c - 1] == '0') c -= decimals == 1 ? 2 : 1;
    if (c < 0) c = 0;
  }
  const float r = size * factor;
  CFG_CIRCLE(x, y, r);
  // More characters get smaller text so that the label suits the circle: with r = 200, two
  // characters give s = 220, passed as sizes 154 and 220.
  const float s = c == 1 ? 1.2f * r : c == 2 ? 1.1f * r : c == 3 ? 0.8f * r : c == 4 ? 0.7f * r : 0.55f * r;
  if (c == 1 && whole == 0.0f) return;  // a 0 is shown by the circle alone
  text(c, t, 7, x, y, 0.7f * s, s, angle);
}

void LABELAC(const float& x, const float& y, const float& radius, const char* label, const float& p,
             const float& d1, const float& d2) {
  // The centre starts at the given point and stays there when neither distance lies strictly
  // between 0 and the diameter, or when there is no host to move it.
  float xc = x, yc = y;
  if (d1 > 0.0f && d1 < 2.0f * radius) CFG_LABELCIRCLEPOS(x, y, p, radius - d1 / 2.0f, xc, yc);
  // The offset has the opposite sign to the one for d1: with radius 400, a distance of 300 gives
  // 250 for d1 and -250 for d2. Both calls start from the given point, so d2 decides when both are
  // in range.
  if (d2 > 0.0f && d2 < 2.0f * radius) CFG_LABELCIRCLEPOS(x, y, p, d2 / 2.0f - radius, xc, yc);
  CFG_CIRCLE(xc, yc, radius);
  const int32_t c = LEN_CHAR(label, 5);
  const float s = c == 1 ? 1.2f * radius : c == 2 ? 1.1f * radius : c == 3 ? 0.9f * radius : 0.8f * radius;
  text(c, label, 5, xc, yc, 0.7f * s, s, 0.0f);
}

void DRAW_DIRECTION(const int32_t& layer, const int32_t& width, const int32_t& colour, const float& x1,
                    const float& y1, const float& x2, const float& y2, const float& x0,
                    const float& y0, const int32_t& side, const float& angle) {
  CFG_PEN(layer, 0, width, colour, 1);
  CFG_LINE(x1, y1, x2, y2);
  float length = 0.0f;
  TWOPOINTDISTANCE(x1, y1, x2, y2, length);
  // The arrow grows with the line but not below a base size of 1000: a line of 8000 gives h =
  // 2000, a shaft of 3000, and head strokes starting 1800 along it and 600 to either side.
  float h = length / 4.0f;
  if (h < 1000.0f) h = 1000.0f;
  const float a = (side >= 0 ? angle + 90.0f : angle - 90.0f) * kDegree;
  const float tx = x0 + 1.5f * h * std::cos(a), ty = y0 + 1.5f * h * std::sin(a);
  CFG_LINE(x0, y0, tx, ty);
  const float mx = x0 + 0.9f * h * std::cos(a), my = y0 + 0.9f * h * std::sin(a);
  const float q = 90.0f * kDegree;
  CFG_LINE(mx + 0.3f * h * std::cos(a + q), my + 0.3f * h * std::sin(a + q), tx, ty);
  CFG_LINE(mx + 0.3f * h * std::cos(a - q), my + 0.3f * h * std::sin(a - q), tx, ty);
}

void DRAW_ARROW(const float& x, const float& y, const float& angle) {
  // The angle is in radians here, not in degrees as in DRAW_DIRECTION. The head is a closed
  // triangle with its tip at the point, 1 unit long and 1/3 wide: at angle 0 and tip (10, 5) its
  // base runs from (9, 4.833) to (9, 5.167).
  const float c = std::cos(angle), s = std::sin(angle);
  const float q1x = x - c + s / 6.0f, q1y = y - s - c / 6.0f;
  const float q2x = x - c - s / 6.0f, q2y = y - s + c / 6.0f;
  CFG_LINE(q1x, q1y, x, y);
  CFG_LINE(x, y, q2x, q2y);
  CFG_LINE(q1x, q1y, q2x, q2y);
}

void BREAK_L(const float& x0, const float& y0, const float& angle, const float& length,
             const float& xs, const float& ys, const int32_t& kind) {
  const float h = length / 2.0f;
  // The zigzag is 187.5 long whatever the line's length, centred on its middle: for 1000 it runs
  // from 406.25 to 593.75, with its peaks at 453.125 and 546.875.
  const float lo = h - 93.75f, hi = h + 93.75f;
  float px[6], py[6];
  if (kind == 1) {
    const float x[6] = {xs, xs + lo, xs + lo + 46.875f, xs + hi - 46.875f, xs + hi, xs + length};
    const float y[6] = {ys, ys, ys + 175.0f, ys - 175.0f, ys, ys};
    std::memcpy(px, x, sizeof px);
    std::memcpy(py, y, sizeof py);
  } else if (kind == 2) {
    const float x[6] = {xs, xs, xs + 175.0f, xs - 175.0f, xs, xs};
    // The upright form reaches 200 past both ends of the given length, while the level form stops
    // exactly at them.
    const float y[6] = {ys - 200.0f, ys + lo, ys + lo + 46.875f, ys + hi - 46.875f, ys + hi,
                        ys + length + 200.0f};
    std::memcpy(px, x, sizeof px);
    std::memcpy(py, y, sizeof py);
  } else {
    return;  // no caller passes another kind: nothing to draw
  }
  COORDINATE_CONVERSION(x0, y0, angle, px, py, 6);
  for (int i = 0; i < 5; ++i) CFG_LINE(px[i], py[i], px[i + 1], py[i + 1]);
}

void DELXBLKS(const int32_t& low_layer, const int32_t& high_layer, const int32_t& entity_code,
              const int32_t& n, const float* x, const float* y) {
  if (n <= 0) return;
  int32_t cursor = 0;
  float aperture = 0.0f;
  CFG_GETAPERTURE(cursor, aperture);
  // The matching distance follows the host's aperture. Without a host it is 0, but the entity
  // found below also stays 0 and the walk never starts.
  const float tolerance = 0.3f * aperture;
  int32_t figure = qmp::kReadBack;
  CFG_CURFIGURE(figure);

  int32_t entity = 0;
  CFG_NEXTENTITY(figure, entity);
  while (entity != 0) {
    // The next entity is found before this one may go, so erasing never loses the walk's place.
    int32_t next = entity;
    CFG_NEXTENTITY(figure, next);

    // Status starts as failed, so an entity that could not be read is passed over before its unset
    // points are looked at.
    int32_t kind = 0, count = 0, text_length = 0, status = 1;
    float ex[kEntityPoints], ey[kEntityPoints], ez[kEntityPoints], sizes[4];
    char text_buf[80];
    int32_t attrs[8] = {};
    CFG_GETENTITY(entity, kind, kEntityPoints, count, ex, ey, ez, text_buf, 80, text_length, sizes, attrs,
                  status);
    const int32_t layer = attrs[0];
    if (status == 0 && kind == entity_code && layer >= low_layer && layer <= high_layer &&
        lies_at(kind, count, ex, ey, n, x, y, tolerance)) {
      CFG_DELENTITY(entity);
    }
    entity = next;
  }
}

void DELETE_POINT(const int32_t& layer, const float& x, const float& y) {
  // The two references serve as lists of one point, and the equal layer bounds limit the erasing
  // to that single layer.
  DELXBLKS(layer, layer, 1, 1, &x, &y);
}

void DELETE_DIRECTION(const int32_t& layer, const float& x1, const float& y1, const float& x2,
                      const float& y2, const float& angle) {
  // Each call walks the whole figure once and looks only at entities of kind 2 on this layer.
  auto erase_segment = [&](float ax, float ay, float bx, float by) {
    const float sx[2] = {ax, bx}, sy[2] = {ay, by};
    DELXBLKS(layer, layer, 2, 2, sx, sy);
  };
  erase_segment(x1, y1, x2, y2);
  float h = 0.0f;
  TWOPOINTDISTANCE(x1, y1, x2, y2, h);
  // The head's half width is the stem's length, but at most 200: a stem of 150 gives 150, one of
  // 8000 gives 200. Its base crosses the stem at nine tenths of the way to the tip, and the base
  // and both slanting sides are erased as separate segments.
  if (h > 200.0f) h = 200.0f;
  const float mx = x1 + 0.9f * (x2 - x1), my = y1 + 0.9f * (y2 - y1);
  const float up = (angle + 90.0f) * kDegree, down = (angle - 90.0f) * kDegree;
  const float pux = mx + h * std::cos(up), puy = my + h * std::sin(up);
  const float pdx = mx + h * std::cos(down), pdy = my + h * std::sin(down);
  erase_segment(pux, puy, pdx, pdy);
  erase_segment(pux, puy, x2, y2);
  erase_segment(pdx, pdy, x2, y2);
}

}  // namespace qm
