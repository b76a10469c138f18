// Band dimension labels: the two commands, the line filter, the measurement of a band along a line
// across it, the placing drag and the drawing of stored labels.
#include "bars/band_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bars/netline_picking.h"
#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/drawing_pen.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/sorting.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {
namespace {

constexpr int32_t kBandLinesTarget = 6;    // "选取: 标注板带的网线,"
constexpr float kCrossLength = 10000.0f;   // of the line across the band, from the first line's middle
constexpr float kCrossingTolerance = 1.0f;
constexpr float kSameLine = 0.01f;         // lines closer than this along the cross line are one
constexpr float kDistinctLines = 0.1f;     // neighbouring lines closer than this bound no bars
constexpr float kSamePlace = 2.0f;         // points closer than this are one
constexpr int32_t kNearNetLine = 500;      // mm: no dimension this short beside a net line
constexpr int32_t kNearRowEnd = 400;       // mm: none this short beside a row's end bar
constexpr int32_t kNetLinePoint = -1, kRemoved = 0;
constexpr int32_t kPlacedByClick = 0, kNothingToMeasure = 1, kPlacingEscaped = 2, kPlacingEnded = 3;
constexpr int32_t kDeletePromptRoom = 120;
constexpr float kVertical = 1.0e-4f;       // a cross direction with less x than this is vertical

bool live_line(int32_t l) { return l >= 1 && l <= std::min(CNETDATA.netline_count, kMaxNetLines) && CNETDATA.line(l).kind != 0; }

struct Point {
  float x = 0, y = 0;
};
Point node_i_of(int32_t l) {
  const int32_t n = CNETDATA.line(l).node_i;
  return {net_node_x(n), net_node_y(n)};
}
Point node_j_of(int32_t l) {
  const int32_t n = CNETDATA.line(l).node_j;
  return {net_node_x(n), net_node_y(n)};
}

float direction(const Point& a, const Point& b) {
  float angle = 0.0f;
  float x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
  CFG_ANGLE(angle, x1, y1, x2, y2);
  return angle;
}

// The crossing of the lines through A-B and P-Q (beyond either segment too); false when parallel.
bool crossing(const Point& a, const Point& b, const Point& p, const Point& q, Point& at, int32_t& f1, int32_t& f2) {
  float x = 0, y = 0;
  CFG_SEGINTERSECT(a.x, a.y, b.x, b.y, p.x, p.y, q.x, q.y, kCrossingTolerance, x, y, f1, f2);
  if (f1 < 0 || f2 < 0) return false;
  at = {x, y};
  return true;
}

// The line across the band: from the first line's midpoint M along the first line's direction plus
// 90 degrees. Distances D are measured along it from the corner C, the crossing lowest along the
// direction U (the cross direction turned to positive x, positive y when it is vertical), so that they
// grow along the line whatever way it runs.
struct CrossLine {
  Point m, end, c;
  float ux = 0, uy = 0;
  float alpha = 0;  // degrees, of the first line
  float along(const Point& p) const { return (p.x - c.x) * ux + (p.y - c.y) * uy; }
};

// The points of a measurement in four parallel lists, as DEL_ZEROSPACE and SOLVE_RANGE take them:
// owner (a row, kNetLinePoint for a net line, kRemoved), x, y and D.
struct Points {
  std::vector<int32_t> id;
  std::vector<float> x, y, d;
  int32_t size() const { return static_cast<int32_t>(id.size()); }
  void add(int32_t owner, const Point& p, float along) {
    id.push_back(owner);
    x.push_back(p.x);
    y.push_back(p.y);
    d.push_back(along);
  }
  void sort() {
    const int32_t n = size();
    SOLVE_RANGE(id.data(), x.data(), y.data(), d.data(), n);
  }
  void close_up() {
    int32_t n = size();
    DEL_ZEROSPACE(id.data(), x.data(), y.data(), d.data(), n);
    id.resize(static_cast<size_t>(n));
    x.resize(static_cast<size_t>(n));
    y.resize(static_cast<size_t>(n));
    d.resize(static_cast<size_t>(n));
  }
  // A gap in whole millimetres, truncated toward zero.
  int32_t gap(int32_t a, int32_t b) const { return static_cast<int32_t>(d[static_cast<size_t>(b)] - d[static_cast<size_t>(a)]); }
};

// Steps 1 to 3: the cross line and the lines in order along it, each with its crossing point; the
// start-side list rewritten in that order. False when no line is left.
bool order_lines(CrossLine& cross, Points& lines) {
  LayReinBlock& s = CLAYREIN;
  const int32_t first = s.start_lines[0];
  const Point i = node_i_of(first), j = node_j_of(first);
  cross.alpha = direction(i, j);
  cross.m = {(i.x + j.x) * 0.5f, (i.y + j.y) * 0.5f};
  const double a = (cross.alpha + 90.0) * 3.14159265358979323846 / 180.0;
  cross.ux = static_cast<float>(std::cos(a));
  cross.uy = static_cast<float>(std::sin(a));
  cross.end = {cross.m.x + kCrossLength * cross.ux, cross.m.y + kCrossLength * cross.uy};
  if (cross.ux < -kVertical || (std::fabs(cross.ux) <= kVertical && cross.uy < 0.0f)) {
    cross.ux = -cross.ux;
    cross.uy = -cross.uy;
  }
  for (int32_t k = 0; k < std::clamp(s.start_count, 0, kPickedNetLineRoom); ++k) {
    const int32_t l = s.start_lines[k];
    Point p;
    int32_t f1 = 0, f2 = 0;
    if (!live_line(l) || !crossing(cross.m, cross.end, node_i_of(l), node_j_of(l), p, f1, f2)) continue;
    lines.add(l, p, 0.0f);
  }
  if (lines.size() == 0) return false;
  size_t lowest = 0;
  for (size_t k = 1; k < lines.id.size(); ++k)
    if (lines.x[k] * cross.ux + lines.y[k] * cross.uy < lines.x[lowest] * cross.ux + lines.y[lowest] * cross.uy) lowest = k;
  cross.c = {lines.x[lowest], lines.y[lowest]};
  for (size_t k = 0; k < lines.id.size(); ++k) lines.d[k] = cross.along({lines.x[k], lines.y[k]});
  lines.sort();
  float kept_d = 0.0f;
  for (int32_t k = 0; k < lines.size(); ++k) {
    if (k > 0 && lines.d[static_cast<size_t>(k)] - kept_d < kSameLine) {
      lines.id[static_cast<size_t>(k)] = kRemoved;
      continue;
    }
    kept_d = lines.d[static_cast<size_t>(k)];
  }
  lines.close_up();
  s.start_count = lines.size();
  for (int32_t k = 0; k < lines.size(); ++k) s.start_lines[k] = static_cast<int16_t>(lines.id[static_cast<size_t>(k)]);
  return true;
}

// Whether row R is one of the through-bar rows the label measures.
bool measured_row(const REIN_RECORD& r, int32_t reference) {
  const int32_t layer = CLAYREIN.drawing_scope, shown_direction = CLAYREIN.direction_filter;
  if (r.in_use != 1 || r.placement >= 2 || r.code >= 10 || r.band_byte == 1) return false;
  if (r.code != (layer == 0 ? 1 : layer)) return false;
  if (shown_direction != 0) {
    int32_t dir = 0;
    const float degrees = static_cast<float>(r.angle) * 0.01f;
    GET_REIN_DIRECTION(degrees, dir);
    if (dir != shown_direction) return false;
  }
  return (r.angle - reference) % 18000 == 0;
}

// Step 5: the first and last bars of the measured rows that lie between two neighbouring lines.
void add_bar_points(const CrossLine& cross, const Points& lines, Points& bars) {
  const int32_t reference = static_cast<int32_t>(std::lround(cross.alpha * 100.0f));
  const int32_t rows = std::clamp(CREINSITE.count, 0, kMaxBars);
  std::vector<int32_t> measured;
  for (int32_t r = 1; r <= rows; ++r)
    if (measured_row(CREINSITE.bar(r), reference)) measured.push_back(r);
  for (int32_t k = 0; k + 1 < lines.size(); ++k) {
    if (lines.d[static_cast<size_t>(k + 1)] - lines.d[static_cast<size_t>(k)] < kDistinctLines) continue;
    const int32_t a = lines.id[static_cast<size_t>(k)], b = lines.id[static_cast<size_t>(k + 1)];
    const Point ai = node_i_of(a), aj = node_j_of(a), bi = node_i_of(b), bj = node_j_of(b);
    const float qx[4] = {ai.x, aj.x, bj.x, bi.x}, qy[4] = {ai.y, aj.y, bj.y, bi.y};
    for (const int32_t r : measured) {
      float* sp = CREINSITE.bar(r).site_points;
      for (const int which : {kSiteFirst, kSiteLast}) {
        const Point p{site_start_x(sp, which), site_start_y(sp, which)}, q{site_end_x(sp, which), site_end_y(sp, which)};
        int32_t inside = 0;
        const int32_t corners = 4;
        float mx = (p.x + q.x) * 0.5f, my = (p.y + q.y) * 0.5f;
        CFG_PTINPOLY(corners, qx, qy, mx, my, inside);
        bool counted = inside != 0;
        for (const auto& [s1, s2] : {std::pair{ai, bi}, std::pair{aj, bj}}) {
          Point at;
          int32_t f1 = 0, f2 = 0;
          if (!counted && crossing(p, q, s1, s2, at, f1, f2)) counted = f1 == 3 && f2 > 0;
        }
        Point at;
        int32_t f1 = 0, f2 = 0;
        if (counted && crossing(p, q, cross.m, cross.end, at, f1, f2)) bars.add(r, at, cross.along(at));
      }
    }
  }
}

int32_t spacing_of(int32_t row) { return std::abs(static_cast<int32_t>(CREINSITE.bar(row).spacing)); }

// Steps 6 and 7 on the bar points sorted by D: what lies between the two bars of one row goes, and two
// rows of one diameter and spacing that meet within two spacings give no dimension there.
void drop_inner_and_meeting_bars(Points& bars) {
  bars.sort();
  const int32_t n = bars.size();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t row = bars.id[static_cast<size_t>(i)];
    if (row == kRemoved) continue;
    for (int32_t j = i + 1; j < n; ++j) {
      if (bars.id[static_cast<size_t>(j)] != row) continue;
      for (int32_t k = i + 1; k < j; ++k) bars.id[static_cast<size_t>(k)] = kRemoved;
      break;
    }
  }
  bars.close_up();
  const int32_t m = bars.size();
  for (int32_t i = 0; i < m; ++i) {
    const int32_t row = bars.id[static_cast<size_t>(i)];
    if (row == kRemoved) continue;
    const int32_t twice = 2 * spacing_of(row);
    for (int32_t j = i + 1; j < m; ++j) {
      if (bars.d[static_cast<size_t>(j)] - bars.d[static_cast<size_t>(i)] >= static_cast<float>(twice)) break;
      const int32_t other = bars.id[static_cast<size_t>(j)];
      if (other == kRemoved) continue;
      if (spacing_of(other) == spacing_of(row) && CREINSITE.bar(other).diameter == CREINSITE.bar(row).diameter) {
        bars.id[static_cast<size_t>(i)] = kRemoved;
        bars.id[static_cast<size_t>(j)] = kRemoved;
      }
    }
  }
  bars.close_up();
}

// Step 9: of two points closer than 2.0, a net line's point stays, else the earlier one.
void drop_same_places(Points& all) {
  const int32_t n = all.size();
  for (int32_t i = 0; i < n; ++i) {
    if (all.id[static_cast<size_t>(i)] == kRemoved) continue;
    for (int32_t j = i + 1; j < n; ++j) {
      if (all.d[static_cast<size_t>(j)] - all.d[static_cast<size_t>(i)] >= kSamePlace) break;
      if (all.id[static_cast<size_t>(j)] == kRemoved) continue;
      if (all.id[static_cast<size_t>(j)] == kNetLinePoint) {
        all.id[static_cast<size_t>(i)] = kRemoved;
      } else {
        all.id[static_cast<size_t>(j)] = kRemoved;
      }
    }
  }
  all.close_up();
}

// Steps 11 and 12: no dimension under 500 beside a net line, none under 400 beside a row's end bar.
void drop_short_dimensions(Points& all) {
  const int32_t n = all.size();
  auto id = [&](int32_t k) -> int32_t& { return all.id[static_cast<size_t>(k)]; };
  for (int32_t k = 0; k < n; ++k) {
    if (id(k) != kNetLinePoint) continue;
    if (k > 0 && all.gap(k - 1, k) < kNearNetLine) id(k - 1) = kRemoved;
    if (k + 1 < n && all.gap(k, k + 1) < kNearNetLine) id(k + 1) = kRemoved;
  }
  for (int32_t k = 0; k + 1 < n; ++k) {
    if (id(k) <= 0 || id(k + 1) != id(k)) continue;
    if (k > 0 && id(k - 1) != kRemoved && all.gap(k - 1, k) < kNearRowEnd) id(k) = kRemoved;
    if (k + 2 < n && id(k + 2) != kRemoved && all.gap(k + 1, k + 2) < kNearRowEnd) id(k + 1) = kRemoved;
  }
  all.close_up();
}

// The pen of label S: layer 2000, the bar pens' line type, colour 7 or, with the colour switch off,
// colour 0 (erasing).
void set_label_pen(int32_t s) {
  int32_t layer = kBandLabelLayer, type = CLAYREIN.line_type, width = 0;
  int32_t colour = CLAYREIN.band_label_colour == 1 ? 7 : 0, tag = band_label_tag(s);
  CFG_PEN(layer, type, width, colour, tag);
}

// The chain from (X, Y) along ANGLE on the side DIR; LABSIZE takes its lists to work on.
void draw_chain(float x, float y, const std::vector<int32_t>& spans, const float* sizes, float angle, float scale,
                int32_t dir) {
  std::vector<int32_t> lengths = spans, values = spans;
  const int32_t n = static_cast<int32_t>(spans.size());
  LABSIZE(x, y, lengths.data(), values.data(), n, sizes[0], sizes[1], angle, scale, dir, sizes[2]);
}

// The side of the chain's extension lines, from where it lies against the first line's midpoint.
int32_t side_of(float x, float y, const Point& m) {
  if (std::fabs(x - m.x) >= 0.01f) return x <= m.x ? 1 : -1;
  return y >= m.y ? 1 : -1;
}

int32_t label_count() { return std::clamp(CBANDLABEL.count, 0, kMaxBandLabels); }

}  // namespace

void DEL_ZEROSPACE(int32_t* id, float* x, float* y, float* d, int32_t& n) {
  int32_t kept = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (id[k] == kRemoved) continue;
    id[kept] = id[k];
    x[kept] = x[k];
    y[kept] = y[k];
    d[kept] = d[k];
    ++kept;
  }
  n = std::max(kept, 0);
}

void GET_SLABBAND_SPACE(int32_t& s) {
  const int32_t n = label_count();
  for (int32_t k = 1; k <= n; ++k) {
    if (CBANDLABEL.labels[k - 1].in_use != 1) {
      s = k;
      return;
    }
  }
  // The block has room for 50 labels: past them there is no record to give.
  if (n >= kMaxBandLabels) {
    s = 0;
    return;
  }
  CBANDLABEL.count = n + 1;
  s = CBANDLABEL.count;
  CBANDLABEL.labels[s - 1].in_use = 0;
}

void DELETE_INVALID_SNAPAXIS() {
  LayReinBlock& st = CLAYREIN;
  const int32_t n = std::clamp(st.start_count, 0, kPickedNetLineRoom);
  int32_t kept = 0;
  int32_t reference = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t l = st.start_lines[k];
    if (!live_line(l) || CNETDATA.line(l).arc_centre != 0) continue;
    const int32_t angle = static_cast<int32_t>(std::lround(direction(node_i_of(l), node_j_of(l))));
    if (kept == 0) {
      reference = angle;
    } else if ((angle - reference) % 180 != 0) {
      continue;
    }
    st.start_lines[kept++] = static_cast<int16_t>(l);
  }
  if (kept > kMaxBandLabelLines) {
    kept = kMaxBandLabelLines;
    prompt(GBK("提示：一个板带标注最多取100根网线，其余的网线未标注。\\"));
  }
  st.start_count = kept;
}

void LABEL_SLABBAND_SIZE(float& x, float& y, const int32_t& mode, const int32_t& s, int32_t& flag) {
  flag = kNothingToMeasure;
  if (CLAYREIN.start_count < 1) return;
  CrossLine cross;
  Points lines;
  if (!order_lines(cross, lines)) return;
  Points all;
  add_bar_points(cross, lines, all);
  drop_inner_and_meeting_bars(all);
  for (int32_t k = 0; k < lines.size(); ++k)
    all.add(kNetLinePoint, {lines.x[static_cast<size_t>(k)], lines.y[static_cast<size_t>(k)]}, lines.d[static_cast<size_t>(k)]);
  all.sort();
  drop_same_places(all);
  if (all.size() < 2) return;
  drop_short_dimensions(all);
  if (all.size() < 2) return;

  const int32_t n = all.size();
  std::vector<int32_t> spans(static_cast<size_t>(n - 1));
  for (int32_t k = 0; k + 1 < n; ++k)
    spans[static_cast<size_t>(k)] =
        static_cast<int32_t>(std::lround(all.d[static_cast<size_t>(k + 1)] - all.d[static_cast<size_t>(k)]));
  const float scale = CLAYREIN.drawing_scale, h = 2.5f * scale;
  const float sizes[3] = {0.8f * h, h, 4.0f * scale};
  const Point last{all.x.back(), all.y.back()};
  const float angle = direction(cross.c, last);

  flag = kPlacedByClick;
  const SavedPen pen;
  set_label_pen(s);
  if (mode == 0) {
    x = cross.m.x;
    y = cross.m.y;
    const int32_t count = n - 1;
    GET_LABEL_LOCAL(cross.c.x, cross.c.y, last.x, last.y, x, y, cross.m.x, cross.m.y, spans.data(), count, sizes, angle,
                    scale, flag);
  }
  // A chain the user did not place with a click is stored by no record: it is not drawn either.
  if (flag != kPlacedByClick) return;
  draw_chain(x, y, spans, sizes, angle, scale, side_of(x, y, cross.m));
}

void GET_LABEL_LOCAL(const float& cx, const float& cy, const float& lx, const float& ly, float& x, float& y,
                     const float& mx, const float& my, const int32_t* spans, const int32_t& n, const float* sizes,
                     const float& angle, const float& scale, int32_t& flag) {
  const DragModes modes;
  const SavedPen pen;
  CFG_XORMODE(1);
  CFG_STOREMODE(0);
  const std::vector<int32_t> chain(spans, spans + std::max(n, 0));
  const Point m{mx, my};
  // The chain's start for a cursor at P: the corner moved off the measured line as far as P lies off it.
  auto start_for = [&](float px, float py, float& sx, float& sy) {
    float fx = 0, fy = 0, d = 0;
    const float tolerance = 1.0f;
    CFG_PTSEGDIST(cx, cy, lx, ly, px, py, tolerance, fx, fy, d);
    const float b = direction({fx, fy}, {px, py}) * 3.14159265358979323846f / 180.0f;
    sx = cx + d * std::cos(b);
    sy = cy + d * std::sin(b);
  };
  const GhostDrawing ghost = [&](const float& px, const float& py) {
    float sx = 0, sy = 0;
    start_for(px, py, sx, sy);
    draw_chain(sx, sy, chain, sizes, angle, scale, side_of(px, py, m));
  };
  int32_t cursor = 0;
  float h = 0.0f, third = 0.0f;
  CFG_GETPICKBOX(cursor, h, third);
  float px = x, py = y;
  flag = kPlacingEscaped;
  for (;;) {
    const InputAnswer answer = track_point(cursor, 0.0f, 0.0f, px, py, ghost);
    if (answer == InputAnswer::Esc) {
      flag = kPlacingEscaped;
      break;
    }
    if (answer == InputAnswer::Point || answer == InputAnswer::End) {
      start_for(px, py, x, y);
      flag = answer == InputAnswer::Point ? kPlacedByClick : kPlacingEnded;
      break;
    }
  }
}

void DRAW_SINGLESLABBAND_SIZE(const int32_t& s) {
  if (s < 1 || s > label_count()) return;
  const BANDLABEL_RECORD& r = CBANDLABEL.labels[s - 1];
  if (r.in_use != 1) return;
  if (CLAYREIN.drawing_scope != 0 && r.layer != CLAYREIN.drawing_scope) return;
  if (CLAYREIN.direction_filter != 0 && r.direction != CLAYREIN.direction_filter) return;
  // A line deleted on the net page, or merged away, since the label was made is left out.
  int32_t n = 0;
  for (int32_t k = 0; k < std::clamp<int32_t>(r.line_count, 0, kMaxBandLabelLines); ++k)
    if (live_line(r.lines[k])) CLAYREIN.start_lines[n++] = r.lines[k];
  CLAYREIN.start_count = n;
  float x = r.x, y = r.y;
  const int32_t stored = 1;
  int32_t flag = 0;
  LABEL_SLABBAND_SIZE(x, y, stored, s, flag);
}

void LABEL_SLABBAND_REIN() {
  if (CWORKDRAW.band_label_mode != 1)
    for (int32_t s = 1; s <= label_count(); ++s) DRAW_SINGLESLABBAND_SIZE(s);
  const int32_t kept_edges = CREINPARA.locating_edges;
  CREINPARA.locating_edges = 0;
  LayReinBlock& st = CLAYREIN;
  for (;;) {
    st.start_count = 0;
    int32_t node = 0, status = 0;
    SNAP_SITE_NET(kBandLinesTarget, st.start_count, st.start_lines, node, status);
    const int32_t picked = std::clamp(st.start_count, 0, kPickedNetLineRoom);
    if (picked == 0) break;
    for (int32_t k = 0; k < picked; ++k) draw_netline_unpicked(st.start_lines[k]);
    CFG_CLEARLAYER(st.highlight_layer);
    DELETE_INVALID_SNAPAXIS();
    if (st.start_count < 2) continue;
    int32_t s = 0;
    GET_SLABBAND_SPACE(s);
    if (s == 0) {
      prompt(GBK("已超界，不能增加 !\\"));
      break;
    }
    float x = 0, y = 0;
    int32_t flag = 0;
    const int32_t placed_by_user = 0;
    LABEL_SLABBAND_SIZE(x, y, placed_by_user, s, flag);
    if (flag != kPlacedByClick) continue;
    BANDLABEL_RECORD& r = CBANDLABEL.labels[s - 1];
    r.in_use = 1;
    r.layer = static_cast<int8_t>(st.drawing_scope);
    r.direction = static_cast<int8_t>(st.direction_filter);
    const int32_t n = std::clamp(st.start_count, 0, kMaxBandLabelLines);
    r.line_count = static_cast<int8_t>(n);
    for (int32_t k = 0; k < n; ++k) r.lines[k] = st.start_lines[k];
    r.x = x;
    r.y = y;
  }
  CWORKDRAW.band_label_mode = 1;
  CREINPARA.locating_edges = kept_edges;
}

void DEL_LABEL_SLABBAND_REIN() {
  for (;;) {
    prompt(GBK("请选取: 要删除的板带标注尺寸(图素),[Tab]切换捕捉方式, [Esc]结束选取\\"), kDeletePromptRoom);
    // Without a host nothing answers the pick: the status stays at the end.
    int32_t first = 0, layer = 0, type = 0, width = 0, colour = 0, tag = 0, status = 1;
    CFG_GETBOXDRAG(first, layer, type, width, colour, tag, status);
    if (status == 1) break;
    if (layer != kBandLabelLayer || tag <= kBandLabelTagBase) continue;
    // Only a tag that names a stored label leads back to one: any other pick does nothing.
    const int32_t s = (tag - kBandLabelTagBase) / 10;
    if (s < 1 || s > label_count() || CBANDLABEL.labels[s - 1].in_use != 1) continue;
    CLAYREIN.band_label_colour = 0;
    DRAW_SINGLESLABBAND_SIZE(s);
    CBANDLABEL.labels[s - 1].in_use = 0;
    CFG_CLEARLAYER(kBandLabelLayer);
    CLAYREIN.band_label_colour = 1;
    for (int32_t k = 1; k <= label_count(); ++k) DRAW_SINGLESLABBAND_SIZE(k);
  }
  CFG_REDRAW();
}

}  // namespace qm
