// Bar groups on the working drawing: expanding and collapsing them for a whole-plan routine, drawing
// a collapsed one as its representative member, its content label alone, and dragging the
// representative across the group.
#include "drawings/working_groups.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_store.h"
#include "bars/bar_labels.h"
#include "bars/working_notes.h"
#include "base/cfg.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "base/drawing_pen.h"
#include "drawings/working_bar.h"
#include "net/netline_geometry.h"
#include "platform/host/graphics.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr float kSameLine = 0.1f;           // a member's middle line on the group's stored line
constexpr float kArcFrom = 2.0f;            // a bounding net line of this radius or more is an arc
constexpr float kCrossingTolerance = 2.0f;

bool group_in_range(int32_t g) { return g >= 1 && g <= kMaxBarGroups; }

bool member_of(int32_t slot, int32_t g) {
  if (slot < 1 || slot > bar_slot_limit()) return false;
  const REIN_RECORD& r = CREINSITE.bar(slot);
  return r.in_use == 1 && r.group == g;
}

std::vector<int32_t> members(int32_t g) {
  std::vector<int32_t> out;
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i)
    if (member_of(i, g)) out.push_back(i);
  return out;
}

struct Line {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Line line_of(float* sp, int which) {
  return {site_start_x(sp, which), site_start_y(sp, which), site_end_x(sp, which), site_end_y(sp, which)};
}

void store_line(float* sp, int which, const Line& l) {
  site_start_x(sp, which) = l.x1;
  site_start_y(sp, which) = l.y1;
  site_end_x(sp, which) = l.x2;
  site_end_y(sp, which) = l.y2;
}

// The distance of P from the straight line through L (not the segment).
float line_distance(const Line& l, float px, float py) {
  float fx = 0, fy = 0, d = 0;
  CFG_PTSEGDIST(l.x1, l.y1, l.x2, l.y2, px, py, kCrossingTolerance, fx, fy, d);
  return d;
}

// The distance of P from the segment L.
float segment_distance(const Line& l, float px, float py) {
  float d = 0;
  CFG_PTSEGDIST2(d, l.x1, l.y1, l.x2, l.y2, px, py);
  return d;
}

struct NetLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
  bool arc() const { return r >= kArcFrom; }
};

NetLine net_line(int32_t l) {
  NetLine g;
  GET_NETLINE_REALCOOR(l, g.x1, g.y1, g.x2, g.y2, g.r, g.xc, g.yc, g.a1, g.a2);
  return g;
}

// The representative member of group G: the field as it stands when it names a member in use; a
// negative field (a reread slab data file) finds the member whose middle line has its midpoint on
// the group's stored line; failing both, the member nearest the centre of the members' first and
// last bars (the earlier slot on a tie). 0 when the group has no member in use.
int32_t representative_of(int32_t g) {
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  const std::vector<int32_t> list = members(g);
  if (list.empty()) return 0;
  int32_t rep = m.drawing_bar;
  if (rep < 0) {
    const Line stored = line_of(m.site_points, kSiteDrawing);
    const float mx = (stored.x1 + stored.x2) / 2, my = (stored.y1 + stored.y2) / 2;
    for (int32_t slot : list) {
      const Line l = line_of(CREINSITE.bar(slot).site_points, kSiteDrawing);
      if (std::fabs((l.x1 + l.x2) / 2 - mx) <= kSameLine && std::fabs((l.y1 + l.y2) / 2 - my) <= kSameLine) {
        rep = slot;
        break;
      }
    }
  }
  if (rep >= 1 && member_of(rep, g)) return rep;
  double cx = 0, cy = 0;
  for (int32_t slot : list) {
    float* sp = CREINSITE.bar(slot).site_points;
    cx += (site_start_x(sp, kSiteFirst) + site_start_x(sp, kSiteLast)) / 2.0;
    cy += (site_start_y(sp, kSiteFirst) + site_start_y(sp, kSiteLast)) / 2.0;
  }
  const float px = static_cast<float>(cx / static_cast<double>(list.size()));
  const float py = static_cast<float>(cy / static_cast<double>(list.size()));
  float best = 0.0f;
  rep = 0;
  for (int32_t slot : list) {
    float* sp = CREINSITE.bar(slot).site_points;
    const float d = std::min(line_distance(line_of(sp, kSiteFirst), px, py), line_distance(line_of(sp, kSiteLast), px, py));
    if (rep == 0 || d < best) {
      rep = slot;
      best = d;
    }
  }
  return rep;
}

// The member of G whose first or last bar line is nearest to P.
int32_t nearest_member(const std::vector<int32_t>& list, float px, float py) {
  int32_t best_slot = 0;
  float best = 0.0f;
  for (int32_t slot : list) {
    float* sp = CREINSITE.bar(slot).site_points;
    const float d = std::min(segment_distance(line_of(sp, kSiteFirst), px, py),
                             segment_distance(line_of(sp, kSiteLast), px, py));
    if (best_slot == 0 || d < best) {
      best_slot = slot;
      best = d;
    }
  }
  return best_slot;
}

// The middle line between the member's first and last bars at P: the nearer outer bar beyond them,
// else the share of the way across that P lies. SNAPPED tells which.
Line across_the_band(REIN_RECORD& r, float px, float py, bool& snapped) {
  const Line first = line_of(r.site_points, kSiteFirst), last = line_of(r.site_points, kSiteLast);
  const float d13 = line_distance(first, last.x1, last.y1);
  const float d1 = line_distance(first, px, py), d3 = line_distance(last, px, py);
  snapped = d13 <= 0.0f || d13 < d1 || d13 < d3;
  if (snapped) return d1 <= d3 ? first : last;
  const float t = d1 / d13;
  return {first.x1 + (last.x1 - first.x1) * t, first.y1 + (last.y1 - first.y1) * t, first.x2 + (last.x2 - first.x2) * t,
          first.y2 + (last.y2 - first.y2) * t};
}

// A through group's representative follows P.
void place_span(int32_t g, float px, float py) {
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  const int32_t slot = nearest_member(members(g), px, py);
  if (slot == 0) return;
  m.drawing_bar = static_cast<int16_t>(slot);
  REIN_RECORD& r = CREINSITE.bar(slot);
  bool snapped = false;
  Line mid = across_the_band(r, px, py, snapped);
  if (!snapped && r.placement < 2) {
    const NetLine l1 = net_line(r.first_line), l2 = net_line(r.second_line);
    if (l1.arc()) {
      int32_t select = 1;
      float x = mid.x1, y = mid.y1;
      GET_LINEARC_INTERPOINT(l1.xc, l1.yc, l1.r, l1.a1, l1.a2, mid.x1, mid.y1, mid.x2, mid.y2, kCrossingTolerance, x, y,
                             select);
      if (select > 0) {
        mid.x1 = x;
        mid.y1 = y;
      }
    }
    if (l2.arc()) {
      int32_t select = 2;
      float x = mid.x2, y = mid.y2;
      GET_LINEARC_INTERPOINT(l2.xc, l2.yc, l2.r, l2.a1, l2.a2, mid.x1, mid.y1, mid.x2, mid.y2, kCrossingTolerance, x, y,
                             select);
      if (select > 0) {
        mid.x2 = x;
        mid.y2 = y;
      }
    }
  }
  store_line(r.site_points, kSiteDrawing, mid);
}

// The distance of P from a support net line: from its segment, or for an arc from the arc.
float support_distance(const NetLine& l, float px, float py) {
  if (!l.arc()) return segment_distance({l.x1, l.y1, l.x2, l.y2}, px, py);
  double a = host_direction(l.xc, l.yc, px, py);
  if (a < l.a1) a += 360.0;
  if (a <= l.a2) return std::fabs(std::hypot(px - l.xc, py - l.yc) - l.r);
  return std::min(std::hypot(px - l.x1, py - l.y1), std::hypot(px - l.x2, py - l.y2));
}

// The middle line of a support bar crossing its line at X in direction U (radians), reaching its
// first end segments to either side.
Line reaching(const REIN_RECORD& r, float x, float y, double u) {
  const float ux = static_cast<float>(std::cos(u)), uy = static_cast<float>(std::sin(u));
  const float a1 = r.start_end[1], a2 = r.far_end[1];
  return {x - a1 * ux, y - a1 * uy, x + a2 * ux, y + a2 * uy};
}

// A support group's representative follows P: the member on the support line nearest to P, its
// middle line across the band on a straight line, along the radius on an arc.
void place_side(int32_t g, float px, float py) {
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  const int32_t lines = std::clamp<int32_t>(m.start_count, 0, kMaxGroupNetLines);
  const std::vector<int32_t> list = members(g);
  int32_t slot = 0;
  float best = 0.0f;
  for (int32_t k = 0; k < lines; ++k) {
    const int32_t line = m.start_lines[k];
    int32_t on = 0;
    for (int32_t s : list)
      if (CREINSITE.bar(s).first_line == line) {
        on = s;
        break;
      }
    if (on == 0) continue;
    const float d = support_distance(net_line(line), px, py);
    if (slot == 0 || d < best) {
      slot = on;
      best = d;
    }
  }
  if (slot == 0) return;
  m.drawing_bar = static_cast<int16_t>(slot);
  REIN_RECORD& r = CREINSITE.bar(slot);
  const NetLine l = net_line(r.first_line);
  const Line first = line_of(r.site_points, kSiteFirst), last = line_of(r.site_points, kSiteLast);
  Line mid;
  if (!l.arc()) {
    bool snapped = false;
    mid = across_the_band(r, px, py, snapped);
    float x = 0, y = 0;
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(mid.x1, mid.y1, mid.x2, mid.y2, l.x1, l.y1, l.x2, l.y2, kCrossingTolerance, x, y, f1, f2);
    if (f1 >= 0) mid = reaching(r, x, y, host_direction(mid.x1, mid.y1, mid.x2, mid.y2) * kDegree);
  } else {
    // The radius through P, kept within the angles of the first and last bars (the nearer of the two
    // beyond them), the short way round.
    double as = host_direction(l.xc, l.yc, first.x1, first.y1), ae = host_direction(l.xc, l.yc, last.x1, last.y1);
    if (as > ae) std::swap(as, ae);
    if (ae - as > 180.0) {
      std::swap(as, ae);
      ae += 360.0;
    }
    double a = host_direction(l.xc, l.yc, px, py);
    if (a < as) a += 360.0;
    if (a > ae) {
      const double to_start = std::min(std::fabs(a - as), 360.0 - std::fabs(a - as));
      const double to_end = std::min(std::fabs(a - ae), 360.0 - std::fabs(a - ae));
      a = to_end <= to_start ? ae : as;
    }
    const double t = a * kDegree;
    const float x = l.xc + l.r * static_cast<float>(std::cos(t)), y = l.yc + l.r * static_cast<float>(std::sin(t));
    const bool outwards = std::hypot(first.x1 - l.xc, first.y1 - l.yc) <= std::hypot(first.x2 - l.xc, first.y2 - l.yc);
    mid = reaching(r, x, y, outwards ? t : t + kPi);
  }
  store_line(r.site_points, kSiteDrawing, mid);
}

// The drag of a group's representative: PLACE moves it to a point; Esc puts back the group and the
// middle lines of its members.
template <class Place>
void drag_group(int32_t g, Place&& place) {
  if (!group_in_range(g) || CMOTHERREIN.group(g).in_use != 1) return;
  const int32_t rep = representative_of(g);
  if (rep == 0) return;
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  const MOTHER_RECORD kept = m;
  struct KeptLine {
    int32_t slot;
    Line line;
  };
  std::vector<KeptLine> lines;
  for (int32_t slot : members(g)) lines.push_back({slot, line_of(CREINSITE.bar(slot).site_points, kSiteDrawing)});

  const DragModes modes;
  erase_working_drawing(rep, m.drawn == 0);
  CFG_STOREMODE(0);
  CFG_XORMODE(1);
  const GhostDrawing ghost = [g](const float&, const float&) { DRAW_WORKING_SINGLEMOTHERREINSITE(g); };
  float x = 0.0f, y = 0.0f;
  for (;;) {
    const InputAnswer answer = track_point(0, 0.0f, 0.0f, x, y, ghost);
    if (answer == InputAnswer::Esc) {
      m = kept;
      for (const KeptLine& k : lines) store_line(CREINSITE.bar(k.slot).site_points, kSiteDrawing, k.line);
      break;
    }
    if (answer == InputAnswer::Move || answer == InputAnswer::Point) place(g, x, y);
    if (answer == InputAnswer::Point || answer == InputAnswer::End) break;
  }
  CFG_XORMODE(0);
  CFG_STOREMODE(1);
  DRAW_WORKING_SINGLEMOTHERREINSITE(g);
}

}  // namespace

void OPEN_MATHERREIN() {
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) {
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use != 1 || m.expanded != 0) continue;
    m.expanded = 2;
    for (int32_t slot : members(g)) CREINSITE.bar(slot).shown = 2;
  }
}

void CLOSE_MATHERREIN() {
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) {
    MOTHER_RECORD& m = CMOTHERREIN.group(g);
    if (m.in_use != 1 || m.expanded != 2) continue;
    m.expanded = 0;
    for (int32_t slot : members(g)) CREINSITE.bar(slot).shown = 0;
  }
}

void DRAW_WORKING_SINGLEMOTHERREINSITE(const int32_t& g) {
  if (!group_in_range(g)) return;
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  if (m.in_use != 1) return;
  const SavedPen pen;
  const int32_t rep = representative_of(g);
  if (rep == 0) return;
  m.drawing_bar = static_cast<int16_t>(rep);
  REIN_RECORD& w = CREINSITE.working;
  w = CREINSITE.bar(rep);
  store_line(m.site_points, kSiteDrawing, line_of(w.site_points, kSiteDrawing));

  const bool hidden = m.drawn == 0;
  draw_working_bar_line(rep, hidden);
  int32_t exclusive = qmp::kReadBack;
  CFG_XORMODE(exclusive);
  ContentLabel label;
  label.style = m.content_label_style;
  label.side = m.bottom_through;
  label.mark = exclusive == 1 ? w.drawing_number : m.mark;
  draw_working_content_label(rep, hidden, label);
  if (m.code >= 10 && m.code < 20 && m.size_label_switch == 1) {
    w.size_label_switch = 1;
    CREINSITE.bar(rep).size_label_switch = 1;
    const int32_t draw = 1;
    LABEL_SIDEREINSIZE(rep, draw);
  }
}

void LABEL_MOTHERREINCONTEXT_STRING(const int32_t& g, const int32_t& mode) {
  if (!group_in_range(g)) return;
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  if (m.in_use != 1) return;
  const SavedPen pen;
  const int32_t rep = representative_of(g);
  if (rep == 0) return;
  CREINSITE.working = CREINSITE.bar(rep);
  ContentLabel label;
  label.style = m.content_label_style;
  label.side = m.bottom_through;
  label.mark = m.mark;
  const bool hidden = false;
  draw_working_content_label(rep, hidden, label, mode == 0 ? 0 : -1);
}

void MOVE_QUILLMAR_SPANMOTHERREINSITE(const int32_t& g) { drag_group(g, place_span); }

void MOVE_QUILLMAR_SIDEMOTHERREINSITE(const int32_t& g) { drag_group(g, place_side); }

std::vector<int32_t> group_members(int32_t g) { return members(g); }
int32_t group_representative(int32_t g) { return representative_of(g); }

}  // namespace qm
