// Through-bar division: the bars of a group, their runs between the side lines, the pieces of bars
// split at slab steps and beam sites, and the storing and drawing of what was laid.
#include "bars/through_division.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bars/bar_drawing.h"
#include "bars/bar_store.h"
#include "bars/beam_sites.h"
#include "bars/end_sizes.h"
#include "bars/slab_steps.h"
#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr float kTolerance = 2.0f;
constexpr float kProbeLength = 15000.0f;
// A crossing this close to an end of a bar is where the bar ends, not where it is split.
constexpr float kEndClearance = 1.0f;
// Counts above this are widths in millimetres.
constexpr int32_t kMostBarsByNumber = 500;
// Two straight lines this close in direction (degrees) are taken as one direction.
constexpr float kParallelDegrees = 2.0f;
constexpr float kStraightRadius = 2.0f;
constexpr int16_t kFirstMainSideKind = 10;

int32_t nearest(double x) { return static_cast<int32_t>(std::lround(x)); }

struct Point {
  float x = 0.0f, y = 0.0f;
};

bool live_line(int32_t l) { return l >= 1 && l <= kMaxNetLines && CNETDATA.line(l).kind != kNetLineFree; }

float distance(const Point& a, const Point& b) {
  float d = 0.0f;
  TWOPOINTDISTANCE(a.x, a.y, b.x, b.y, d);
  return d;
}

// The rounded distance of node N from the straight line through A and B.
int32_t offset_from(int32_t node, const Point& a, const Point& b) {
  float d = 0.0f, fx = 0.0f, fy = 0.0f;
  GET_POINTTOLINEDST(a.x, a.y, b.x, b.y, net_node_x(node), net_node_y(node), d, fx, fy);
  return nearest(d);
}

// Moves P onto line G along the line P-Q: an arc's crossing nearer to P (or the farther one), a
// straight line's crossing with the line P-Q. P stays where it is when there is none.
void move_onto(const NetLineGeometry& g, const Point& p, const Point& q, bool nearer, Point& moved) {
  float x = moved.x, y = moved.y;
  if (g.arc()) {
    int32_t select = nearer ? 1 : 2;
    GET_LINEARC_INTERPOINT(g.xc, g.yc, g.r, g.a1, g.a2, p.x, p.y, q.x, q.y, kTolerance, x, y, select);
    if (select != 1) return;
  } else {
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(p.x, p.y, q.x, q.y, g.x1, g.y1, g.x2, g.y2, kTolerance, x, y, f1, f2);
    if (f1 < 0 || f2 < 0) return;
  }
  moved = {x, y};
}

// The crossing of the probe's whole line with one side: start side (the arc's crossing nearer P1,
// the crossing kept farthest from P2) or end side (farther from P1, kept farthest from P1).
void side_crossing(bool start, const float& x1, const float& y1, const float& x2, const float& y2, float& x,
                   float& y, int32_t& line, const int32_t& prev) {
  line = 0;
  const LayReinBlock& s = CLAYREIN;
  const int32_t n = std::clamp(start ? s.start_count : s.end_count, 0, kPickedNetLineRoom);
  const int16_t* list = start ? s.start_lines : s.end_lines;
  const Point kept_from = start ? Point{x2, y2} : Point{x1, y1};
  float farthest = -1.0f;
  Point best;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t l = list[i];
    if (!live_line(l)) continue;
    const NetLineGeometry g = netline_geometry(l);
    Point c;
    if (g.arc()) {
      int32_t select = start ? 1 : 2;
      GET_LINEARC_INTERPOINT(g.xc, g.yc, g.r, g.a1, g.a2, x1, y1, x2, y2, kTolerance, c.x, c.y, select);
      if (select != 1) continue;
    } else {
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(x1, y1, x2, y2, g.x1, g.y1, g.x2, g.y2, kTolerance, c.x, c.y, f1, f2);
      // The crossing must lie on the side line, wherever it lies along the probe's line.
      if (f2 <= 0) continue;
    }
    const float d = distance(c, kept_from);
    if (d > farthest) {
      farthest = d;
      best = c;
      line = l;
    }
  }
  if (line == 0) return;
  x = best.x;
  y = best.y;
  if (prev != 0) return;
  float* sp = CREINSITE.working.site_points;
  if (start) {
    site_start_x(sp, kSiteFirst) = x;
    site_start_y(sp, kSiteFirst) = y;
  } else {
    site_end_x(sp, kSiteFirst) = x;
    site_end_y(sp, kSiteFirst) = y;
  }
}

// The working bar record as every row of the group starts: the values of the group, all else 0.
void start_working_record(int32_t code, int32_t place) {
  const LayReinBlock& s = CLAYREIN;
  REIN_RECORD& w = CREINSITE.working;
  char remark[sizeof w.remark];
  std::memcpy(remark, w.remark, sizeof remark);
  std::memset(&w, 0, sizeof w);
  std::memcpy(w.remark, remark, sizeof remark);
  w.in_use = 1;
  w.bottom_through = code == 2 ? 1 : 0;
  w.band_byte = static_cast<int8_t>(s.band_byte);
  w.code = static_cast<int8_t>(code);
  w.placement = static_cast<int8_t>(place);
  w.grade = static_cast<int8_t>(s.grade);
  w.diameter = static_cast<int16_t>(s.diameter);
  w.display_mode = static_cast<int8_t>(s.new_group_display_mode);
  w.spacing = static_cast<int16_t>(s.spacing);
  const double hundredths = s.angle * 100.0;
  int32_t angle = static_cast<int32_t>(std::trunc(s.angle > 0.0f ? hundredths + 0.2 : hundredths - 0.2));
  // Rows hold their angle from 0 to below 36000, a negative angle plus a whole turn.
  if (angle < 0) angle += 36000;
  w.angle = angle;
  w.cover = static_cast<int16_t>(CREINPARA.cover);
  w.created = 1;
  w.drawn = 1;
  w.group = static_cast<int16_t>(s.current_group);
  w.shown = static_cast<int8_t>(s.new_rows_shown);
  w.mark = s.group_mark;
}

// Sizes the ends of the row in the working bar record and stores it, unless it was joined or is
// invalid (MERGED := 1 then) or the drawing found it no longer in the slab. False when no slot was
// free: the row is dropped.
bool finish_row(int32_t userend, int32_t& merged, std::vector<int32_t>& new_rows) {
  REIN_RECORD& w = CREINSITE.working;
  if (w.in_use != 1) {
    merged = 1;
    return true;
  }
  if (userend == 0) AUTOFORM_REINENDSIZE();
  SET_REINTWOENDSIZE();
  if (userend == 0) CHECK_REINEND_OUT();
  const int32_t recompute = 0;
  DRAW_SINGLESLABREIN(recompute);
  if (w.in_use != 1) return true;
  int32_t slot = 0;
  GET_REIN_SITENO(slot);
  if (slot == 0) return false;
  CREINSITE.bar(slot) = w;
  new_rows.push_back(slot);
  return true;
}

void set_row_line(REIN_RECORD& w, const Point& start, const Point& end) {
  float* sp = w.site_points;
  site_start_x(sp, kSiteFirst) = start.x;
  site_start_y(sp, kSiteFirst) = start.y;
  site_end_x(sp, kSiteFirst) = end.x;
  site_end_y(sp, kSiteFirst) = end.y;
}

bool sides_differ(const NETLINE_RECORD& l, int32_t code) {
  if (code % 10 == kLayerTop) return l.left_top != l.right_top;
  return l.left_bottom != l.right_bottom;
}

// The crossing list of one bar: net lines with the points where the bar crosses them.
struct Crossings {
  std::vector<int32_t> lines;
  std::vector<float> xs, ys, keys;
  int32_t n = 0;
  explicit Crossings(std::size_t room) : lines(room), xs(room), ys(room), keys(room) {}
  int32_t room() const { return static_cast<int32_t>(lines.size()); }
  void add(int32_t l, const Point& p) {
    if (n >= room()) return;
    lines[static_cast<std::size_t>(n)] = l;
    xs[static_cast<std::size_t>(n)] = p.x;
    ys[static_cast<std::size_t>(n)] = p.y;
    ++n;
  }
};

// The main sides between two slab levels that the bar A-B crosses within itself, away from its ends.
void level_crossings(int32_t code, int32_t l1, int32_t l2, const Point& a, const Point& b, Crossings& c) {
  for (int32_t l = 1, lines = std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); l <= lines; ++l) {
    if (l == l1 || l == l2) continue;
    const NETLINE_RECORD& line = CNETDATA.line(l);
    if (line.kind < kFirstMainSideKind) continue;
    const NetLineGeometry g = netline_geometry(l);
    Point x;
    if (g.arc()) {
      int32_t select = 1;
      GET_LINEARC_INTERSECT(g.xc, g.yc, g.r, g.a1, g.a2, a.x, a.y, b.x, b.y, kTolerance, x.x, x.y, select);
      if (select <= 0) continue;
    } else {
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(a.x, a.y, b.x, b.y, g.x1, g.y1, g.x2, g.y2, kTolerance, x.x, x.y, f1, f2);
      if (f1 != 3 || f2 <= 0) continue;
    }
    if (!sides_differ(line, code)) continue;
    if (distance(x, a) < kEndClearance || distance(x, b) < kEndClearance) continue;
    c.add(l, {x.x, x.y});
  }
}

}  // namespace

int32_t through_group_bar_count() {
  const LayReinBlock& s = CLAYREIN;
  const int32_t count = s.bar_count;
  const int32_t magnitude = std::abs(s.spacing);
  // The count rules divide by the spacing, which the bar-spec text lets be 0: such a group lays
  // nothing, as a negative count does (the commands refuse both before).
  if (count < 0 || magnitude == 0) return 0;
  if (count > kMostBarsByNumber) {
    int32_t n = count / magnitude;
    if (n * magnitude < count) ++n;
    return n + 1;
  }
  if (count > 0) return count;
  const float p1x = s.ref_points[2], p1y = s.ref_points[3], p2x = s.ref_points[4], p2y = s.ref_points[5];
  double ahead = (s.direction_sign > 0 ? 90.0 : 270.0) + s.angle;
  ahead = std::fmod(ahead, 360.0);
  if (ahead < 0.0) ahead += 360.0;
  // With nothing of the start side ahead of the first bar the extent is 0: one bar.
  float extent = 0.0f;
  for (int32_t i = 0, n = std::clamp(s.start_count, 0, kPickedNetLineRoom); i < n; ++i) {
    const int32_t l = s.start_lines[i];
    if (!live_line(l)) continue;
    const NetLineGeometry g = netline_geometry(l);
    for (const Point& p : {Point{g.x1, g.y1}, Point{g.x2, g.y2}}) {
      float fx = 0.0f, fy = 0.0f, d = 0.0f;
      CFG_PTSEGDIST(p1x, p1y, p2x, p2y, p.x, p.y, kTolerance, fx, fy, d);
      float dir = 0.0f;
      CFG_ANGLE(dir, fx, fy, p.x, p.y);
      const double off = std::fabs(dir - ahead);
      if (off < 1.0 || (off > 359.0 && off < 361.0)) extent = std::max(extent, d);
    }
  }
  return nearest(extent / magnitude) + 1;
}

void GET_START_NETNO(const float& x1, const float& y1, const float& x2, const float& y2, float& x, float& y,
                     int32_t& line, const int32_t& prev) {
  side_crossing(true, x1, y1, x2, y2, x, y, line, prev);
}

void GET_END_NETNO(const float& x1, const float& y1, const float& x2, const float& y2, float& x, float& y,
                   int32_t& line, const int32_t& prev) {
  side_crossing(false, x1, y1, x2, y2, x, y, line, prev);
}

void GET_NEWREFERANCEPOINT(const float& x1, const float& y1, const float& x2, const float& y2, const int32_t& line,
                           int32_t& node) {
  if (line < 1 || line > kMaxNetLines) return;
  const NETLINE_RECORD& l = CNETDATA.line(line);
  float a = 0.0f;
  CFG_ANGLE(a, x1, y1, x2, y2);
  const float mx = 0.5f * (x1 + x2), my = 0.5f * (y1 + y2);
  float ai = 0.0f, aj = 0.0f;
  CFG_ANGLE(ai, mx, my, net_node_x(l.node_i), net_node_y(l.node_i));
  CFG_ANGLE(aj, mx, my, net_node_x(l.node_j), net_node_y(l.node_j));
  const bool i_lower = ai <= aj;
  const float lo = i_lower ? ai : aj, hi = i_lower ? aj : ai;
  const int32_t lo_node = i_lower ? l.node_i : l.node_j, hi_node = i_lower ? l.node_j : l.node_i;
  node = a < lo || a > hi ? hi_node : lo_node;
}

void CHECK_SETREIN_VALID(int32_t& valid) {
  const REIN_RECORD& w = CREINSITE.working;
  const int32_t l1 = w.first_line, l2 = w.second_line;
  valid = 0;
  if (l1 == l2) return;
  valid = 1;
  const NetLineGeometry g1 = netline_geometry(l1), g2 = netline_geometry(l2);
  if (g1.r > kStraightRadius || std::fabs(g1.r - g2.r) > kStraightRadius) return;
  float d1 = 0.0f, d2 = 0.0f;
  CFG_ANGLE(d1, g1.x1, g1.y1, g1.x2, g1.y2);
  CFG_ANGLE(d2, g2.x1, g2.y1, g2.x2, g2.y2);
  const float turn = std::fmod(std::fabs(d1 - d2), 180.0f);
  // Two lines along one another may run either way: a turn of nearly 180 degrees is no turn either.
  if (turn > kParallelDegrees && turn < 180.0f - kParallelDegrees) return;
  float fx = 0.0f, fy = 0.0f, d = 0.0f;
  CFG_PTSEGDIST(g1.x1, g1.y1, g1.x2, g1.y2, g2.x1, g2.y1, kTolerance, fx, fy, d);
  if (d < kTolerance) valid = 0;
}

bool DIVIDE_SLABREIN(const int32_t& code, const int32_t& userend, int32_t& merged, std::vector<int32_t>& new_rows) {
  merged = 0;
  REIN_RECORD& w = CREINSITE.working;
  const int32_t l1 = w.first_line, l2 = w.second_line, node = w.ref_node, n = w.bar_count;
  const int32_t s = w.spacing, angle = w.angle;
  const double normal = (w.angle * 0.01 + 90.0) * kDegree;
  const float nx = static_cast<float>(std::cos(normal)), ny = static_cast<float>(std::sin(normal));
  const float* sp = w.site_points;
  const Point s0{sp[0], sp[3]}, e0{sp[6], sp[9]};
  const NetLineGeometry g1 = netline_geometry(l1), g2 = netline_geometry(l2);
  const bool split_at_levels = CREINPARA.split_at_levels == 1;
  const bool split_at_beams = split_at_levels && CREINPARA.deduct_at_beams == 1;
  // One entry a net line, and one for the bar's end: no bar can cross more.
  const std::size_t room = static_cast<std::size_t>(std::clamp(CNETDATA.netline_count, 0, kMaxNetLines)) + 1;

  // The whole run open: its bars, and the first one's ends and offset.
  int32_t run = 0, run_offset = 0;
  Point run_a, run_b;
  auto store_run = [&]() {
    if (run == 0) return true;
    w.bar_count = static_cast<int16_t>(run);
    w.ref_node = static_cast<int16_t>(node);
    w.first_line = static_cast<int16_t>(l1);
    w.second_line = static_cast<int16_t>(l2);
    w.spacing = static_cast<int16_t>(s);
    w.angle = angle;
    set_row_line(w, run_a, run_b);
    w.offset = run_offset;
    run = 0;
    MERGE_REINSITE();
    return finish_row(userend, merged, new_rows);
  };

  for (int32_t j = 0; j < n; ++j) {
    const float o = static_cast<float>(j) * static_cast<float>(s);
    const Point a0{s0.x + o * nx, s0.y + o * ny}, b0{e0.x + o * nx, e0.y + o * ny};
    Point a = a0, b = b0;
    move_onto(g1, a0, b0, true, a);
    move_onto(g2, a, b0, false, b);

    Crossings c(room);
    if (split_at_levels) level_crossings(code, l1, l2, a, b, c);
    if (split_at_beams) {
      const int32_t beam_room = c.room() - 1;
      DIVIDE_BEAMBOTTOMREIN(a.x, a.y, b.x, b.y, c.n, c.lines.data(), c.xs.data(), c.ys.data(), beam_room);
    }

    if (c.n == 0) {
      if (run == 0) {
        run_a = a;
        run_b = b;
        run_offset = offset_from(node, a, b);
      }
      ++run;
      continue;
    }
    if (!store_run()) return false;

    for (int32_t k = 0; k < c.n; ++k) c.keys[static_cast<std::size_t>(k)] = distance({c.xs[k], c.ys[k]}, a);
    SOLVE_RANGE(c.lines.data(), c.xs.data(), c.ys.data(), c.keys.data(), c.n);
    // The list has room for every net line and the end: the end always fits.
    c.n = std::min(c.n, c.room() - 1);
    c.add(l2, b);
    Point from = a;
    int32_t from_line = l1;
    for (int32_t k = 0; k < c.n; ++k) {
      const Point to{c.xs[static_cast<std::size_t>(k)], c.ys[static_cast<std::size_t>(k)]};
      const int32_t to_line = c.lines[static_cast<std::size_t>(k)];
      w.bar_count = 1;
      w.first_line = static_cast<int16_t>(from_line);
      w.second_line = static_cast<int16_t>(to_line);
      set_row_line(w, from, to);
      int32_t piece_node = node;
      GET_NEWREFERANCEPOINT(from.x, from.y, to.x, to.y, from_line, piece_node);
      w.ref_node = static_cast<int16_t>(piece_node);
      // The piece lies on the bar's line; measured along the whole bar, a piece shorter than the
      // 2 mm at which the host snaps a line upright still gives its true offset.
      w.offset = offset_from(piece_node, a, b);
      w.spacing = static_cast<int16_t>(s);
      w.angle = angle;
      int32_t valid = 0;
      CHECK_SETREIN_VALID(valid);
      if (valid == 1) {
        MERGE_REINSITE();
      } else {
        w.in_use = 0;
      }
      if (!finish_row(userend, merged, new_rows)) return false;
      from = to;
      from_line = to_line;
    }
  }
  return store_run();
}

void SOLVE_SPANREIN_INFORMATION(const int32_t& code, const int32_t& place, const int32_t& userend) {
  LayReinBlock& s = CLAYREIN;
  start_working_record(code, place);

  // The layout state changes under the rows (the automatic end sizes leave each row's angle,
  // reference node and offset in it), so the group's values are taken once here.
  const float a = s.angle;
  const int32_t spacing = s.spacing, ref = s.ref_node, given_count = s.bar_count;
  const double along = a * kDegree, across = along + 0.5 * 3.14159265358979323846;
  const float ux = static_cast<float>(std::cos(along)), uy = static_cast<float>(std::sin(along));
  const float nx = static_cast<float>(std::cos(across)), ny = static_cast<float>(std::sin(across));
  const float d = static_cast<float>(s.offset);
  const float p1x = net_node_x(ref) + d * nx, p1y = net_node_y(ref) + d * ny;
  const float p2x = p1x + kProbeLength * ux, p2y = p1y + kProbeLength * uy;
  s.ref_points[2] = p1x;
  s.ref_points[3] = p1y;
  s.ref_points[4] = p2x;
  s.ref_points[5] = p2y;
  const int32_t count = through_group_bar_count();
  s.bar_count = count;

  REIN_RECORD& w = CREINSITE.working;
  // Drawing a row can turn it (a radial row losing a bar): every run starts from the group's angle.
  const int32_t row_angle = w.angle;
  std::vector<int32_t> new_rows;
  int32_t merged_total = 0;
  int32_t run_start = 0, run_end = 0, run = 0;
  bool room_left = true;
  auto store_run = [&]() {
    if (run == 0) return;
    w.bar_count = static_cast<int16_t>(run);
    w.spacing = static_cast<int16_t>(spacing);
    int32_t merged = 0;
    room_left = DIVIDE_SLABREIN(code, userend, merged, new_rows);
    merged_total += merged;
    run = 0;
  };
  for (int32_t k = 0; k < count && room_left; ++k) {
    const float o = static_cast<float>(k) * static_cast<float>(spacing);
    const float qx1 = p1x + o * nx, qy1 = p1y + o * ny, qx2 = p2x + o * nx, qy2 = p2y + o * ny;
    float sx = 0.0f, sy = 0.0f, ex = 0.0f, ey = 0.0f;
    int32_t start_line = 0, end_line = 0;
    GET_START_NETNO(qx1, qy1, qx2, qy2, sx, sy, start_line, run_start);
    GET_END_NETNO(qx1, qy1, qx2, qy2, ex, ey, end_line, run_end);
    const bool met = start_line != 0 && end_line != 0;
    if (met && run > 0 && start_line == run_start && end_line == run_end) {
      ++run;
      continue;
    }
    store_run();
    run_start = run_end = 0;
    if (!met || !room_left) continue;
    run_start = start_line;
    run_end = end_line;
    int32_t node = ref;
    GET_NEWREFERANCEPOINT(sx, sy, ex, ey, start_line, node);
    w.ref_node = static_cast<int16_t>(node);
    w.offset = offset_from(node, {sx, sy}, {ex, ey});
    set_row_line(w, {sx, sy}, {ex, ey});
    w.first_line = static_cast<int16_t>(start_line);
    w.second_line = static_cast<int16_t>(end_line);
    w.diameter = static_cast<int16_t>(s.diameter);
    w.angle = row_angle;
    run = 1;
  }
  if (room_left) store_run();

  draw_laid_rows(code, merged_total >= 1, new_rows);
  s.bar_count = given_count;
}

}  // namespace qm
