// Bar groups: creation from the layout state, the representative piece, row marks and the group's
// drawn segment.
#include "bars/bar_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bars/bar_store.h"
#include "bars/end_sizes.h"
#include "bars/slab_steps.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {

namespace {

// Turns the picked net lines, reference node, angle and spacing of the layout state into a stored
// bar group. SAVE_MOTHERDATA takes a slot and fills its record, then has SOLVE_MOTHERREINSITE
// probe bar by bar for the piece that stands for the group, and finally settles the end sizes and
// lengthens the site points by them. GET_MOTHERREINSITE reads those points back and interpolates
// the one bar that represents the group. The steps share CLAYREIN and its current group, so that
// number has to be set before the piece is solved or the rows are marked.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr float kProbeLength = 15000.0f;

// Copies at most 50 picked lines into a group list; a longer pick says so once.
void copy_list(const int16_t* picked, int32_t count, int16_t& group_count, int16_t* group_lines) {
  // A negative count becomes 0 and a count past the room of the pick is cut, so the copy stays
  // inside both arrays. Only the record is shortened to the group's limit; the piece walk reads
  // the full pick from the layout state.
  const int32_t n = std::clamp(count, 0, kPickedNetLineRoom);
  if (n > kMaxGroupNetLines) {
    prompt(GBK("选取的网线数 > 50, 程序只保留50个网线\\"));
  }
  const int32_t kept = std::min(n, kMaxGroupNetLines);
  group_count = static_cast<int16_t>(kept);
  std::copy_n(picked, kept, group_lines);
}

struct Crossing {
  int32_t line = 0;
  float x = 0.0f, y = 0.0f;
};

// The first line of LIST (in list order) that the probe P-Q meets: straight lines where the two
// segments cross, arcs where the probe's line meets the arc (nearer P, or farther for the far side).
bool first_crossing(const int16_t* list, int32_t count, float px, float py, float qx, float qy, bool nearer,
                    Crossing& c) {
  for (int32_t i = 0; i < count; ++i) {
    // Entries outside the store and freed lines are passed over, so a stale number in the pick
    // does no more than miss.
    const int32_t l = list[i];
    if (l < 1 || l > kMaxNetLines || CNETDATA.line(l).kind == kNetLineFree) continue;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
    float x = 0.0f, y = 0.0f;
    bool met = false;
    if (r >= kStraightBelowRadius) {
      const float tol = 0.0f;
      // SELECT works both ways: it goes in as the wanted crossing, 1 nearer or 2 farther, and
      // comes back as 1 when there is one.
      int32_t select = nearer ? 1 : 2;
      GET_LINEARC_INTERPOINT(xc, yc, r, a1, a2, px, py, qx, qy, tol, x, y, select);
      met = select == 1;
    } else {
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(px, py, qx, qy, x1, y1, x2, y2, 1.0f, x, y, f1, f2);
      met = f1 > 0 && f2 > 0;
    }
    if (met) {
      c = {l, x, y};
      return true;
    }
  }
  return false;
}

// A run of neighbouring bars that meet the same start and end line shares one piece number; a run
// of one bar has a single entry, a longer one has two.
struct BarHit {
  int32_t piece;
  Crossing start, end;
};

bool is_arc(int32_t l) { return l >= 1 && l <= kMaxNetLines && CNETDATA.line(l).radius >= 100; }

void arc_of(int32_t l, float& xc, float& yc, float& r, float& a1, float& a2) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
}

}  // namespace

float representative_position(int32_t code, int32_t n, int32_t angle) {
  const bool through = code < 10;
  const bool at_270 = angle == 27000;
  if (n == 0) {
    if (!through) return 0.45f;
    if (code == 1) return at_270 ? 0.55f : 0.6f;
    return at_270 ? 0.6f : 0.55f;
  }
  // One bar sits at the start, and leaving here also keeps n - 1 from dividing by zero below.
  if (n < 2) return 0.0f;
  int32_t k = n / 2;
  if (through) {
    // Of 10 bars at angle 0, code 1 takes bar index 6 (6/9 = 0.67), code 2 index 4 (0.44) and a
    // code of 10 or more the middle index 5 (0.56). At 27000 the first two change places. The
    // limits keep the index within 0 to n - 1 for small counts.
    const bool lower = (code == 1) == at_270;
    k = lower ? std::max(n / 2 - 1, 0) : std::min(n / 2 + 1, n - 1);
  }
  return static_cast<float>(k) / static_cast<float>(n - 1);
}

void SAVE_MOTHERDATA(const int32_t& expanded, const int32_t& userend) {
  int32_t g = 0;
  for (int32_t i = 1, n = bar_group_limit(); i <= n && g == 0; ++i)
    if (CMOTHERREIN.group(i).in_use == 0) g = i;
  // The count grows only when no freed slot was found, so group numbers stay as low as possible.
  if (g == 0 && CMOTHERREIN.count < kMaxBarGroups) g = CMOTHERREIN.count = std::max(CMOTHERREIN.count, 0) + 1;
  if (g == 0) {
    prompt(GBK("警告：存放布置钢筋信息的空间已满 1000 !\\"));
    CLAYREIN.current_group = 0;
    return;
  }
  forget_undo_entry(UndoList::Bars, static_cast<int16_t>(-g));
  LayReinBlock& s = CLAYREIN;
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  // The slot may still hold a deleted group; clearing it means that a field not set below starts
  // at 0.
  std::memset(&m, 0, sizeof m);
  m.expanded = static_cast<int8_t>(expanded);
  m.in_use = 1;
  m.code = static_cast<int8_t>(s.current_code);
  m.display_mode = static_cast<int8_t>(s.new_group_display_mode);
  m.user_end_sizes = static_cast<int8_t>(userend);
  m.grade = static_cast<int8_t>(s.grade);
  m.diameter = static_cast<int16_t>(s.diameter);
  m.spacing = static_cast<int16_t>(s.spacing);
  m.bar_count = static_cast<int16_t>(s.bar_count);
  m.band_grade = static_cast<int16_t>(s.band_grade);
  m.band_spacing = static_cast<int16_t>(s.band_spacing);
  m.band_offset = static_cast<int16_t>(s.band_offset);
  m.band_word = static_cast<int16_t>(s.band_word);
  m.band_diameter = static_cast<int16_t>(s.band_diameter);
  m.band_flag = static_cast<int16_t>(s.band_flag);
  m.band_real = s.band_real;
  m.cover = static_cast<int16_t>(CREINPARA.cover);
  m.mark = s.group_mark;
  m.drawing_word = static_cast<int16_t>(CDRAWPARA.band_switch);
  m.drawing_scale = CDRAWPARA.draw_factor1;
  m.second_drawing_scale = CDRAWPARA.draw_factor2;
  m.drawn = 1;
  m.content_label_style = 1;
  m.size_label_switch = 1;
  m.label_position = 0.5f;
  m.bottom_through = s.current_code == 2 ? 1 : 0;
  m.ref_node = static_cast<int16_t>(s.ref_node);
  m.offset = s.offset;
  // SOLVE_MOTHERREINSITE finds the record to write to through this number, so it is set before
  // that call.
  s.current_group = g;

  copy_list(s.start_lines, s.start_count, m.start_count, m.start_lines);
  copy_list(s.end_lines, s.end_count, m.end_count, m.end_lines);

  const int32_t spacing = s.spacing, offset = s.offset;
  // For these codes the bars stand square to the first picked start line that touches the
  // reference node, and the rows step along that line away from the node. A line pointing to 90
  // degrees gives bars at 0; one pointing to 0 gives -90, stored as 27000.
  if (s.current_code > 10) {
    for (int32_t i = 0; i < m.start_count; ++i) {
      const int32_t l = m.start_lines[i];
      if (l < 1 || l > kMaxNetLines) continue;
      const NETLINE_RECORD& line = CNETDATA.line(l);
      if (line.node_i != s.ref_node && line.node_j != s.ref_node) continue;
      const int32_t other = line.node_i == s.ref_node ? line.node_j : line.node_i;
      float a = 0.0f, x1 = net_node_x(s.ref_node), y1 = net_node_y(s.ref_node), x2 = net_node_x(other),
            y2 = net_node_y(other);
      CFG_ANGLE(a, x1, y1, x2, y2);
      s.angle = a - 90.0f;
      break;
    }
    // The direction along the line is already in the angle, so a negative spacing or offset would
    // step off the wrong way from the node. The signed values are put back after the piece is
    // solved; the new angle stays in the layout state.
    s.spacing = std::abs(spacing);
    s.offset = std::abs(offset);
  }
  int32_t n1 = 0, n2 = 0, found = 0;
  int32_t stored = static_cast<int32_t>(std::lround(s.angle * 100.0));
  if (stored < 0) stored += 36000;
  m.angle = stored;  // the piece walk reads the layout state; the record needs the angle for the end sizes
  SOLVE_MOTHERREINSITE(n1, n2, found);
  s.spacing = spacing;
  s.offset = offset;
  // Both lines must be in the record before GET_MOTHERREINSITE is called below, since it follows
  // arcs by them.
  m.start_line = static_cast<int16_t>(n1);
  m.end_line = static_cast<int16_t>(n2);

  // When no bar meets both sides, or the user entered the sizes, the end sizes already in the
  // layout state go into the record as they are and the cut at the slab outline is skipped.
  const bool automatic = found == 1 && userend == 0;
  if (automatic) {
    std::fill(std::begin(s.end_sizes), std::end(s.end_sizes), 0);
    GET_MOTHERREINENDSIZE(n1, n2);
  }
  for (int end = 0; end < 2; ++end) {
    // Each end has six values, three lengths and then their three angles. In the record the
    // lengths move up by one place, because place 0 holds how many segments the end has: the last
    // length that is not 0 decides, and an end with no lengths counts as 1.
    const int32_t* e = s.end_sizes + 6 * end;
    int16_t* shape = end == 0 ? m.start_end : m.far_end;
    int32_t* angles = end == 0 ? m.start_angles : m.far_angles;
    for (int k = 0; k < 3; ++k) {
      shape[k + 1] = static_cast<int16_t>(e[k]);
      angles[k] = e[3 + k];
    }
    shape[0] = static_cast<int16_t>(e[2] != 0 ? 3 : e[1] != 0 ? 2 : 1);
  }

  float* sp = m.site_points;
  const double a = m.angle * 0.01 * kDegree;
  const float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
  if (automatic) {
    // The cut is tested on the bar the group is drawn by, outwards along that bar.
    float rx1 = 0.0f, ry1 = 0.0f, rx2 = 0.0f, ry2 = 0.0f;
    // The site points do not yet contain the end lengths here, so the tip tested below lies
    // exactly one end length past the net line. Lengthening them first would count that length
    // twice.
    const int32_t code = m.code, from_store = 1, representative = 1;
    GET_MOTHERREINSITE(code, from_store, representative, g, rx1, ry1, rx2, ry2);
    // At an arc the representative bar can be turned away from the group's angle, so the direction
    // is taken from its own two points; the group's angle serves only when they coincide.
    float rux = ux, ruy = uy, length = 0.0f;
    TWOPOINTDISTANCE(rx1, ry1, rx2, ry2, length);
    if (length > 0.0f) {
      rux = (rx2 - rx1) / length;
      ruy = (ry2 - ry1) / length;
    }
    for (int end = 0; end < 2; ++end) {
      int16_t* shape = end == 0 ? m.start_end : m.far_end;
      int32_t* angles = end == 0 ? m.start_angles : m.far_angles;
      // Only a straight end is cut; one that already has a bend keeps its shape.
      if (shape[0] != 1) continue;
      const float sign = end == 0 ? -1.0f : 1.0f;
      const float bx = end == 0 ? rx1 : rx2;
      const float by = end == 0 ? ry1 : ry2;
      const float ox = bx + sign * shape[1] * rux, oy = by + sign * shape[1] * ruy;
      int32_t crosses = 0;
      float ix = 0.0f, iy = 0.0f;
      GET_SLABSIDE_INTERFACE(bx, by, ox, oy, crosses, ix, iy);
      if (crosses != 1) continue;
      float d = 0.0f;
      TWOPOINTDISTANCE(ox, oy, ix, iy, d);
      // The part past the outline plus 40, rounded up to a full 10, is bent over. With the tip 163
      // beyond the outline, 203 becomes 210, and a straight end of 500 turns into 290 and a bend
      // of 210, so the total length is kept.
      int32_t b = static_cast<int32_t>(std::lround(d)) + 40;
      if (b % 10 != 0) b = (b / 10 + 1) * 10;
      shape[1] = static_cast<int16_t>(shape[1] - b);
      shape[2] = static_cast<int16_t>(b);
      shape[0] = 2;
      // The two ends get opposite signs, and every code other than 1 gets the reverse of code 1.
      const bool turns_up = (m.code == 1) == (end == 0);
      angles[1] = turns_up ? 9000 : -9000;
    }
  }
  // Only the first segment of each end lengthens the bar; bends are not part of the site points.
  // This follows the cut, so a shortened end is added at its final length.
  for (int which : {kSiteFirst, kSiteLast}) {
    site_start_x(sp, which) -= m.start_end[1] * ux;
    site_start_y(sp, which) -= m.start_end[1] * uy;
    site_end_x(sp, which) += m.far_end[1] * ux;
    site_end_y(sp, which) += m.far_end[1] * uy;
  }
}

void SOLVE_MOTHERREINSITE(int32_t& n1, int32_t& n2, int32_t& found) {
  found = 0;
  n1 = n2 = 0;
  LayReinBlock& s = CLAYREIN;
  const int32_t g = s.current_group;
  if (g < 1 || g > kMaxBarGroups) return;
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  const double a = s.angle * kDegree, across = a + kPi / 2;
  const float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
  const float nx = static_cast<float>(std::cos(across)), ny = static_cast<float>(std::sin(across));
  const float rx = net_node_x(s.ref_node), ry = net_node_y(s.ref_node);
  const float fx = rx + s.offset * nx, fy = ry + s.offset * ny;
  const float farx = fx + kProbeLength * ux, fary = fy + kProbeLength * uy;
  // The far point is recorded at the fixed probe length, even when the probes below are made
  // longer.
  const float points[6] = {rx, ry, fx, fy, farx, fary};
  std::copy_n(points, 6, s.ref_points);

  const int32_t entry_count = s.bar_count;
  const int32_t spacing = s.spacing, magnitude = std::abs(spacing);
  const int32_t starts = std::clamp(s.start_count, 0, kPickedNetLineRoom);
  const int32_t ends = std::clamp(s.end_count, 0, kPickedNetLineRoom);
  int32_t count = entry_count;
  if (count == 0) {
    // Every end node of a start-side line on the laying side of the first bar counts; the farthest
    // gives the width to fill.
    const double side = (s.direction_sign > 0 ? 90.0 : 270.0) + s.angle;
    // Distances are measured square to the first bar. A node on the bar itself has no side and is
    // passed over.
    float widest = 0.0f;
    for (int32_t i = 0; i < starts; ++i) {
      const int32_t l = s.start_lines[i];
      if (l < 1 || l > kMaxNetLines) continue;
      for (int32_t node : {int32_t{CNETDATA.line(l).node_i}, int32_t{CNETDATA.line(l).node_j}}) {
        float px = net_node_x(node), py = net_node_y(node), d = 0.0f, footx = 0.0f, footy = 0.0f;
        GET_POINTTOLINEDST(fx, fy, farx, fary, px, py, d, footx, footy);
        if (d <= 0.0f) continue;
        float dir = 0.0f;
        CFG_ANGLE(dir, footx, footy, px, py);
        // The remainder folds the difference into -180 to 180, so directions of 359.5 and 0 count
        // as half a degree apart.
        const double off = std::fabs(std::remainder(dir - side, 360.0));
        if (off <= 1.0) widest = std::max(widest, d);
      }
    }
    // A spacing of 0 never divides: the group walks one bar.
    count = magnitude == 0 ? 1 : static_cast<int32_t>(std::lround(widest / magnitude)) + 1;
  } else if (count > 500) {
    // An entry above 500 is a width to fill, not a number of bars, and is rounded up: 3100 at a
    // spacing of 150 gives 21 steps and so 22 bars. The measured width above is rounded to the
    // nearest step instead.
    count = magnitude == 0 ? 1 : (count + magnitude - 1) / magnitude + 1;
  }

  // The far point lies 15000 mm along the bars, and so far each bar is probed; a group reaching
  // farther (a raft of more than 15 m between its start and end lines) would find no bar that meets
  // both sides, get no end sizes and, retracted, vanish from the drawing. The probes reach past
  // every picked line instead.
  float reach = kProbeLength;
  for (const auto& [list, n] : {std::pair{s.start_lines, starts}, std::pair{s.end_lines, ends}}) {
    for (int32_t i = 0; i < n; ++i) {
      const int32_t l = list[i];
      if (l < 1 || l > kMaxNetLines) continue;
      for (int32_t node : {int32_t{CNETDATA.line(l).node_i}, int32_t{CNETDATA.line(l).node_j}}) {
        const float d = std::hypot(net_node_x(node) - fx, net_node_y(node) - fy);
        // A later bar starts at most count x spacing away from the first, so adding that to the
        // node's distance covers it from every bar. A node 18000 away with 21 bars at 150 gives
        // 18000 + 3150 + 1000 = 22150.
        reach = std::max(reach, d + static_cast<float>(count) * magnitude + 1000.0f);
      }
    }
  }

  std::vector<BarHit> hits;  // the first and last bar of every piece
  int32_t piece = 0;
  bool last_met = false;
  Crossing last_start, last_end;
  for (int32_t k = 0; k < count; ++k) {
    const float px = fx + static_cast<float>(k) * spacing * nx, py = fy + static_cast<float>(k) * spacing * ny;
    const float qx = px + reach * ux, qy = py + reach * uy;
    Crossing cs, ce;
    const bool met = first_crossing(s.start_lines, starts, px, py, qx, qy, true, cs) &&
                     first_crossing(s.end_lines, ends, px, py, qx, qy, false, ce);
    if (!met) {
      // A bar that misses ends the run, so the next bar that meets opens a new piece even on the
      // same two lines.
      last_met = false;
      continue;
    }
    if (last_met && cs.line == last_start.line && ce.line == last_end.line) {
      // Once a piece has its first and last entry, the last is overwritten by each further bar:
      // five bars on one pair of lines leave bars 1 and 5.
      if (hits.back().piece == piece && hits.size() >= 2 && hits[hits.size() - 2].piece == piece) {
        hits.back() = {piece, cs, ce};
      } else {
        hits.push_back({piece, cs, ce});
      }
    } else {
      ++piece;
      hits.push_back({piece, cs, ce});
    }
    last_met = true;
    last_start = cs;
    last_end = ce;
  }
  s.bar_count = entry_count;
  if (hits.empty()) return;

  // The piece nearest the middle of the whole row stands for the group. The strict comparison lets
  // the earlier entry win a tie.
  const float mx = 0.5f * (hits.front().start.x + hits.back().start.x);
  const float my = 0.5f * (hits.front().start.y + hits.back().start.y);
  std::size_t nearest = 0;
  float best = 0.0f;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    float d = 0.0f;
    TWOPOINTDISTANCE(mx, my, hits[i].start.x, hits[i].start.y, d);
    if (i == 0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  const int32_t chosen = hits[nearest].piece;
  const BarHit* first = nullptr;
  const BarHit* last = nullptr;
  // A piece with a single entry gives the same bar as first and last, so both sets of site points
  // are always filled.
  for (const BarHit& h : hits) {
    if (h.piece != chosen) continue;
    if (first == nullptr) first = &h;
    last = &h;
  }
  n1 = first->start.line;
  n2 = first->end.line;
  float* sp = m.site_points;
  site_start_x(sp, kSiteFirst) = first->start.x;
  site_start_y(sp, kSiteFirst) = first->start.y;
  site_end_x(sp, kSiteFirst) = first->end.x;
  site_end_y(sp, kSiteFirst) = first->end.y;
  site_start_x(sp, kSiteLast) = last->start.x;
  site_start_y(sp, kSiteLast) = last->start.y;
  site_end_x(sp, kSiteLast) = last->end.x;
  site_end_y(sp, kSiteLast) = last->end.y;
  found = 1;
}

void SOLVE_SONREINCODE() {
  // Only the rows name the group here: a band's strips are marked under group numbers past the
  // store's while they are laid.
  const int32_t g = CLAYREIN.current_group;
  if (g < 1) return;
  // A fraction in the group's mark is dropped before the rows are numbered. With mark 12, three
  // rows get 12, 12.1 and 12.2, and twelve rows get 12.00 to 12.11, which is why the rows are
  // counted first.
  const float mark = std::trunc(CLAYREIN.group_mark);
  int32_t rows = 0;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i)
    if (CREINSITE.bar(i).in_use == 1 && CREINSITE.bar(i).group == g) ++rows;
  // Ten rows or more take hundredths, also past a hundred rows, as the rule stands.
  const double step = rows >= 10 ? 0.01 : 0.1;
  int32_t k = 0;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1 || r.group != g) continue;
    r.mark = static_cast<float>(mark + step * k);
    ++k;
  }
}

void GET_MOTHERREINSITE(const int32_t& code, const int32_t& source, const int32_t& set, const int32_t& group,
                        float& x1, float& y1, float& x2, float& y2) {
  // On a group number out of range the four results are left as the caller set them.
  if (source != 0 && (group < 1 || group > kMaxBarGroups)) return;
  MOTHER_RECORD& m = source == 0 ? CMOTHERREIN.working : CMOTHERREIN.group(group);
  float* sp = m.site_points;
  const int which = set == 2 ? kSiteDrawing : set == 3 ? kSiteLast : kSiteFirst;
  x1 = site_start_x(sp, which);
  y1 = site_start_y(sp, which);
  x2 = site_end_x(sp, which);
  y2 = site_end_y(sp, which);
  // Only the representative bar is interpolated; the other sets, and the first bar when it was
  // chosen to represent the group, are returned as stored.
  if (set != 1 || CLAYREIN.representative_choice == 1) return;

  const float t = representative_position(code, m.bar_count, m.angle);
  const float fsx = site_start_x(sp, kSiteFirst), fsy = site_start_y(sp, kSiteFirst);
  const float fex = site_end_x(sp, kSiteFirst), fey = site_end_y(sp, kSiteFirst);
  const float lsx = site_start_x(sp, kSiteLast), lsy = site_start_y(sp, kSiteLast);
  const float lex = site_end_x(sp, kSiteLast), ley = site_end_y(sp, kSiteLast);
  x1 = fsx + t * (lsx - fsx);
  y1 = fsy + t * (lsy - fsy);
  x2 = fex + t * (lex - fex);
  y2 = fey + t * (ley - fey);
  const bool through = code < 10;
  // Along an arc the bars fan out, so the bar is turned about the centre instead of being moved
  // along the chord. Its end radii are those of the first bar.
  if (!through && is_arc(m.start_line)) {
    float xc = 0, yc = 0, r = 0, a1 = 0, a2 = 0;
    arc_of(m.start_line, xc, yc, r, a1, a2);
    float b1 = 0.0f, b2 = 0.0f, mx1 = 0.5f * (fsx + fex), my1 = 0.5f * (fsy + fey), mx2 = 0.5f * (lsx + lex),
          my2 = 0.5f * (lsy + ley);
    CFG_ANGLE(b1, xc, yc, mx1, my1);
    CFG_ANGLE(b2, xc, yc, mx2, my2);
    // A row that passes the zero direction is unrolled: from 350 to 10 becomes 350 to 370, and
    // half way is 360 and not 180.
    if (b2 < b1 - 180.0f) b2 += 360.0f;
    const double turn = (b1 + t * (b2 - b1)) * kDegree;
    float rs = 0.0f, re = 0.0f;
    TWOPOINTDISTANCE(xc, yc, fsx, fsy, rs);
    TWOPOINTDISTANCE(xc, yc, fex, fey, re);
    x1 = xc + rs * static_cast<float>(std::cos(turn));
    y1 = yc + rs * static_cast<float>(std::sin(turn));
    x2 = xc + re * static_cast<float>(std::cos(turn));
    y2 = yc + re * static_cast<float>(std::sin(turn));
    // For the working record this read also writes: the angle follows the turned bar. A stored
    // group keeps its angle.
    if (source == 0) {
      float dir = 0.0f, sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2;
      CFG_ANGLE(dir, sx1, sy1, sx2, sy2);
      m.angle = static_cast<int32_t>(std::lround(dir * 100.0));
    }
    return;
  }
  if (through) {
    // Points interpolated between two bars lie on the chord and not on the arc, so each end is
    // moved to where the bar's line meets it. The copies keep the second end from being solved
    // with the already moved first one.
    const float sx = x1, sy = y1, ex = x2, ey = y2;
    for (int end = 0; end < 2; ++end) {
      const int32_t l = end == 0 ? m.start_line : m.end_line;
      if (!is_arc(l)) continue;
      float xc = 0, yc = 0, r = 0, a1 = 0, a2 = 0;
      arc_of(l, xc, yc, r, a1, a2);
      const float tol = 0.0f;
      float x = 0.0f, y = 0.0f;
      int32_t select = end == 0 ? 1 : 2;
      GET_LINEARC_INTERPOINT(xc, yc, r, a1, a2, sx, sy, ex, ey, tol, x, y, select);
      if (select != 1) continue;
      (end == 0 ? x1 : x2) = x;
      (end == 0 ? y1 : y2) = y;
    }
  }
}

}  // namespace qm
