// The crack check's inputs: which laid bars act over a computed slab element and at a beam support,
// and how much of each. The overlap of a bar's region with an element is walked along the element's
// outline, as the check has always measured it, with each corner of the bar's region put where the
// overlap's outline really passes it, so that a region over the element's first corner no longer
// makes the outline cross itself.
#include "drawings/crack_inputs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"
#include "platform/ui/message_box.h"

namespace qm {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Two listed points this close in x and in y are one.
constexpr float kSamePoint = 0.1f;
// Crossings and corners this close to their neighbour in the outline are slivers, not counted.
constexpr float kNearPoint = 2.0f;
// Overlaps of this area or less count nothing.
constexpr float kLeastOverlap = 0.5f;
// A pair of points on a support closer than this is no length of it.
constexpr float kLeastInside = 0.01f;
constexpr float kNoCover = 100000.0f;

float distance(float x1, float y1, float x2, float y2) {
  float d = 0.0f;
  TWOPOINTDISTANCE(x1, y1, x2, y2, d);
  return d;
}

// The host's point test: 0 outside, 1 inside, 2 on the outline. It only reads the corners.
int32_t point_in(int32_t n, float* x, float* y, float px, float py) {
  int32_t f = 0;
  CFG_PTINPOLY(n, x, y, px, py, f);
  return f;
}

struct Crossing {
  bool met = false;  // both flags above 0: the point lies on both segments
  int32_t flag_sum = 0;
  float x = 0.0f, y = 0.0f;
};

Crossing cross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float tol) {
  Crossing c;
  int32_t f1 = -1, f2 = -1;
  CFG_SEGINTERSECT(x1, y1, x2, y2, x3, y3, x4, y4, tol, c.x, c.y, f1, f2);
  c.met = f1 > 0 && f2 > 0;
  c.flag_sum = f1 + f2;
  return c;
}

// The first listed point within the same-point distance of (xp, yp) in x and in y, or -1.
int32_t listed_point(int32_t m, const float* x, const float* y, float xp, float yp) {
  for (int32_t k = 0; k < m; ++k)
    if (std::abs(x[k] - xp) < kSamePoint && std::abs(y[k] - yp) < kSamePoint) return k;
  return -1;
}

double signed_area(const std::vector<float>& x, const std::vector<float>& y, size_t n) {
  double s = 0.0;
  for (size_t k = 0; k < n; ++k) {
    const size_t j = (k + 1) % n;
    s += static_cast<double>(x[k]) * y[j] - static_cast<double>(x[j]) * y[k];
  }
  return 0.5 * s;
}

// The outline of an overlap as it is collected: each point with its part in the outline. Where B's
// outline leaves A (an exit) the overlap follows A's outline until B comes back (an entry); `along`
// is the place of such a crossing on A's outline, edge e at e plus the fraction of that edge.
class OverlapOutline {
 public:
  enum Role { kOnB, kEntry, kExit };

  explicit OverlapOutline(size_t room) : x_(room), y_(room), role_(room), along_(room) {}
  int32_t size() const { return m_; }
  bool holds(float xp, float yp) const { return listed_point(m_, x_.data(), y_.data(), xp, yp) >= 0; }
  float x(int32_t k) const { return x_[static_cast<size_t>(k)]; }
  float y(int32_t k) const { return y_[static_cast<size_t>(k)]; }
  Role role(int32_t k) const { return role_[static_cast<size_t>(k)]; }
  double along(int32_t k) const { return along_[static_cast<size_t>(k)]; }

  // Adds the point unless one is listed there; a crossing gives its part to the point already listed
  // when that one has none (a corner of B on A's outline is where B leaves or enters A).
  void add(float xp, float yp, Role role = kOnB, double along = 0.0) {
    int32_t k = listed_point(m_, x_.data(), y_.data(), xp, yp);
    if (k < 0) {
      int32_t found = 0;
      k = m_;
      ADD_TMP_NODECOOR(m_, x_.data(), y_.data(), xp, yp, found);
      role_[static_cast<size_t>(k)] = kOnB;
    }
    if (role != kOnB && role_[static_cast<size_t>(k)] == kOnB) {
      role_[static_cast<size_t>(k)] = role;
      along_[static_cast<size_t>(k)] = along;
    }
  }
  // Inserts a point at place k (0 = the front), unless one is listed there; false when it was.
  bool insert(int32_t k, float xp, float yp) {
    if (listed_point(m_, x_.data(), y_.data(), xp, yp) >= 0) return false;
    int32_t found = 0;
    ADD_TMP_NODECOOR(m_, x_.data(), y_.data(), xp, yp, found);
    role_[static_cast<size_t>(m_ - 1)] = kOnB;
    for (auto* v : {&x_, &y_})
      std::rotate(v->begin() + k, v->begin() + (m_ - 1), v->begin() + m_);
    std::rotate(role_.begin() + k, role_.begin() + (m_ - 1), role_.begin() + m_);
    std::rotate(along_.begin() + k, along_.begin() + (m_ - 1), along_.begin() + m_);
    return true;
  }
  double area() const {
    if (m_ <= 2) return 0.0;
    return std::abs(signed_area(x_, y_, static_cast<size_t>(m_)));
  }

 private:
  std::vector<float> x_, y_;
  std::vector<Role> role_;
  std::vector<double> along_;
  int32_t m_ = 0;
};

// The place on A's outline (na corners, closed) nearest to the point.
double place_on_outline(const std::vector<float>& ax, const std::vector<float>& ay, int32_t na, float px, float py) {
  double best = std::numeric_limits<double>::max(), at = 0.0;
  for (int32_t e = 0; e < na; ++e) {
    const double x1 = ax[static_cast<size_t>(e)], y1 = ay[static_cast<size_t>(e)];
    const double dx = ax[static_cast<size_t>(e) + 1] - x1, dy = ay[static_cast<size_t>(e) + 1] - y1;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0.0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / l2, 0.0, 1.0) : 0.0;
    const double d = std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
    if (d < best) {
      best = d;
      at = e + t;
    }
  }
  return at;
}

double fraction_along(float x1, float y1, float x2, float y2, float px, float py) {
  const double l = distance(x1, y1, x2, y2);
  return l > 0.0 ? std::clamp(static_cast<double>(distance(x1, y1, px, py)) / l, 0.0, 1.0) : 0.0;
}

// The bar's covered region, its corners begun at the lowest and closed: five places.
struct Region {
  float x[5], y[5];
};

Region covered_region(int32_t bar) {
  Region r{};
  GET_REALREGIONCOOR(bar, r.x[0], r.y[0], r.x[1], r.y[1], r.x[2], r.y[2], r.x[3], r.y[3]);
  return r;
}

void sort_and_close(Region& r) {
  const int32_t four = 4;
  SORT_REGIONCOOR(r.x, r.y, four);
  r.x[4] = r.x[0];
  r.y[4] = r.y[0];
}

// The region widened by one spacing beyond each long edge. The first bar's edge P1-P2 lies on the
// side opposite the laying direction (the spacing's sign), so it moves that way and P3-P4 the other;
// a group laid towards angle - 90 is thus widened too, instead of being shifted by a spacing.
Region widened(Region r, const REIN_RECORD& bar) {
  const double s = std::abs(bar.spacing);
  const double a = bar.angle / 100.0 * kPi / 180.0;
  const double side = bar.spacing < 0 ? -1.0 : 1.0;
  const float ox = static_cast<float>(s * std::sin(a) * side), oy = static_cast<float>(-s * std::cos(a) * side);
  for (int k : {0, 1}) {
    r.x[k] += ox;
    r.y[k] += oy;
  }
  for (int k : {2, 3}) {
    r.x[k] -= ox;
    r.y[k] -= oy;
  }
  return r;
}

// The counted-bar lists of one place and their room.
class CountedBars {
 public:
  CountedBars(int32_t& count, std::span<int32_t> d, std::span<float> n, std::span<float> nu, std::span<float> angle,
              std::span<float> cover, const std::string& place)
      : count_(count), d_(d), n_(n), nu_(nu), angle_(angle), cover_(cover), place_(place) {
    count_ = 0;
    size_t room = std::min({d.size(), n.size(), nu.size()});
    if (!angle.empty() || !cover.empty()) room = std::min({room, angle.size(), cover.size()});
    room_ = static_cast<int32_t>(std::min<size_t>(room, static_cast<size_t>(std::numeric_limits<int32_t>::max())));
  }
  // False, with a message, when the lists are full: the count stops there.
  bool add(const REIN_RECORD& bar, float n) {
    if (count_ >= room_) {
      qmp::MessageBoxGbk(GBK("裂缝验算: ") + place_ + GBK("计入的钢筋超过 ") + std::to_string(room_) +
                             GBK(" 项, 其余钢筋没有计入!"),
                         GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
      return false;
    }
    const size_t k = static_cast<size_t>(count_++);
    d_[k] = bar.diameter;
    n_[k] = n;
    nu_[k] = bar.grade == 1 ? 0.7f : 1.0f;
    if (k < angle_.size()) angle_[k] = static_cast<float>(bar.angle) / 100.0f;
    if (k < cover_.size()) cover_[k] = static_cast<float>(bar.cover);
    return true;
  }

 private:
  int32_t& count_;
  std::span<int32_t> d_;
  std::span<float> n_, nu_, angle_, cover_;
  std::string place_;
  int32_t room_ = 0;
};

int32_t bar_limit() { return std::clamp(CREINSITE.count, 0, kMaxBars); }
bool line_in_store(int32_t l) { return l >= 1 && l <= kMaxNetLines; }

// Where the line through A and B meets net line l (of an arc, the point nearer A); false when they
// do not meet.
bool meet(int32_t l, float ax, float ay, float bx, float by, float& x, float& y) {
  if (!line_in_store(l)) return false;
  const NetLineGeometry g = netline_geometry(l);
  if (g.arc()) {
    int32_t select = 1;
    const float tol = 1.0f;
    GET_LINEARC_INTERPOINT(g.xc, g.yc, g.r, g.a1, g.a2, ax, ay, bx, by, tol, x, y, select);
    return select > 0;
  }
  float cx = g.x1, cy = g.y1, dx = g.x2, dy = g.y2, tol = 1.0f;
  int32_t f1 = -1, f2 = -1;
  CFG_SEGINTERSECT(ax, ay, bx, by, cx, cy, dx, dy, tol, x, y, f1, f2);
  return f2 >= 0;
}

// How far apart two boxes (x min, x max, y min, y max) may lie and still share what the walk's
// tolerances take: nothing of one lying further than this from the other counts as lying in it.
constexpr float kBoxReach = 2.0f * kNearPoint + 1.0f;

bool boxes_apart(const float a[4], const float b[4]) {
  return a[0] > b[1] + kBoxReach || b[0] > a[1] + kBoxReach || a[2] > b[3] + kBoxReach || b[2] > a[3] + kBoxReach;
}

void box_of(const float* x, const float* y, int32_t n, float box[4]);

// Whether a bar that keeps its points (code above 10) lies, widened too, apart from the box.
bool far_from(REIN_RECORD& bar, const float element_box[4]) {
  float* p = bar.site_points;
  const float x[4] = {site_start_x(p, kSiteFirst), site_end_x(p, kSiteFirst), site_end_x(p, kSiteLast),
                      site_start_x(p, kSiteLast)};
  const float y[4] = {site_start_y(p, kSiteFirst), site_end_y(p, kSiteFirst), site_end_y(p, kSiteLast),
                      site_start_y(p, kSiteLast)};
  float box[4];
  box_of(x, y, 4, box);
  const float s = static_cast<float>(std::abs(bar.spacing));
  const float wide[4] = {box[0] - s, box[1] + s, box[2] - s, box[3] + s};
  return boxes_apart(wide, element_box);
}

void box_of(const float* x, const float* y, int32_t n, float box[4]) {
  box[0] = box[1] = x[0];
  box[2] = box[3] = y[0];
  for (int32_t k = 1; k < n; ++k) {
    box[0] = std::min(box[0], x[k]);
    box[1] = std::max(box[1], x[k]);
    box[2] = std::min(box[2], y[k]);
    box[3] = std::max(box[3], y[k]);
  }
}

// An element as the count takes it: its corners (room for the closing copy), box and area.
struct ElementOutline {
  float x[kMaxElementCorners + 1] = {}, y[kMaxElementCorners + 1] = {};
  int32_t corners = 0;
  float area = 0.0f;
  float box[4] = {};
};

enum class ElementUse { kCounts, kTooManyCorners, kCountsNothing };

ElementUse element_outline(int32_t element, ElementOutline& e) {
  const CalcUnitBlock& u = CCALCUNIT;
  if (element < 1 || element > std::clamp(u.unit_count, 0, kMaxCalcUnits)) return ElementUse::kCountsNothing;
  const int32_t first = u.first_entry[element - 1], corners = u.entry_count[element - 1];
  if (corners > kMaxElementCorners) return ElementUse::kTooManyCorners;
  if (corners < 3 || first < 1 || first + corners - 1 > std::clamp(u.list_length, 0, kMaxCalcUnitEntries))
    return ElementUse::kCountsNothing;
  e.area = u.area[element - 1];
  if (!(e.area > 0.0f)) return ElementUse::kCountsNothing;
  e.corners = corners;
  for (int32_t k = 0; k < corners; ++k) {
    const int32_t node = u.unit_list[first - 1 + k];
    e.x[k] = net_node_x(node);
    e.y[k] = net_node_y(node);
  }
  box_of(e.x, e.y, corners, e.box);
  return ElementUse::kCounts;
}

bool counts_over_elements(const REIN_RECORD& bar) {
  return bar.in_use != 0 && bar.code % 10 == kLayerTop && bar.spacing != 0;
}

// Bar B over the element: its region and its widened region, each counted where it overlaps the
// element. False when the lists are full: the count stops.
bool count_bar_over(int32_t b, const ElementOutline& e, CountedBars& counted) {
  REIN_RECORD& bar = CREINSITE.bar(b);
  if (!counts_over_elements(bar)) return true;
  const float per_metre = 1000.0f / static_cast<float>(std::abs(bar.spacing));
  if (bar.code > 10 && far_from(bar, e.box)) return true;
  Region r = covered_region(b);
  Region w = widened(r, bar);
  for (Region* g : {&r, &w}) {
    sort_and_close(*g);
    float box[4];
    box_of(g->x, g->y, 4, box);
    if (boxes_apart(box, e.box)) continue;
    float a = 0.0f;
    const int32_t four = 4;
    GET_OVERLAP_REGION(g->x, g->y, four, e.x, e.y, e.corners, a);
    if (a > kLeastOverlap && !counted.add(bar, 0.5f * a / e.area * per_metre)) return false;
  }
  return true;
}

// The count over an element with the bars BARS hands over in store order: BARS(each) calls
// each(b) for every bar that may count, and stops when it answers false.
template <class Bars>
void count_over_element(const int32_t& element, int32_t& count, std::span<int32_t> d, std::span<float> n,
                        std::span<float> nu, std::span<float> angle, std::span<float> cover, Bars&& bars) {
  CountedBars counted(count, d, n, nu, angle, cover, GBK("单元 ") + std::to_string(element) + GBK(" 上"));
  ElementOutline e;
  const ElementUse use = element_outline(element, e);
  if (use == ElementUse::kTooManyCorners) {
    qmp::MessageBoxGbk(GBK("裂缝验算: 单元 ") + std::to_string(element) + GBK(" 的角点超过 ") +
                           std::to_string(kMaxElementCorners) + GBK(" 个, 不计入钢筋!"),
                       GBK("Quillmar"), qmp::MsgBoxStyle::Ok);
    return;
  }
  if (use != ElementUse::kCounts) return;
  bars([&](int32_t b) { return count_bar_over(b, e, counted); });
}

// The box of all a bar can count over any element: its region and its widened region. False when a
// corner is not a finite number; such a bar is looked at over every element, as the walk does.
bool reach_box(int32_t b, float box[4]) {
  Region r = covered_region(b);
  Region w = widened(r, CREINSITE.bar(b));
  float x[8], y[8];
  for (int k = 0; k < 4; ++k) {
    x[k] = r.x[k];
    y[k] = r.y[k];
    x[k + 4] = w.x[k];
    y[k + 4] = w.y[k];
  }
  for (int k = 0; k < 8; ++k)
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) return false;
  box_of(x, y, 8, box);
  return true;
}

bool finite_box(const float box[4]) {
  return std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) && std::isfinite(box[3]);
}


}  // namespace

void GET_REALREGIONCOOR(const int32_t& bar, float& x1, float& y1, float& x2, float& y2, float& x3, float& y3,
                        float& x4, float& y4) {
  if (bar < 1 || bar > kMaxBars) return;
  REIN_RECORD& r = CREINSITE.bar(bar);
  float* p = r.site_points;
  x1 = site_start_x(p, kSiteFirst);
  y1 = site_start_y(p, kSiteFirst);
  x2 = site_end_x(p, kSiteFirst);
  y2 = site_end_y(p, kSiteFirst);
  x3 = site_end_x(p, kSiteLast);
  y3 = site_end_y(p, kSiteLast);
  x4 = site_start_x(p, kSiteLast);
  y4 = site_start_y(p, kSiteLast);
  if (r.code > 10) return;
  // Both long edges keep their lines: each corner moves along its own edge.
  const float p1x = x1, p1y = y1, p2x = x2, p2y = y2, p3x = x3, p3y = y3, p4x = x4, p4y = y4;
  float x = 0.0f, y = 0.0f;
  if (meet(r.first_line, p1x, p1y, p2x, p2y, x, y)) x1 = x, y1 = y;
  if (meet(r.first_line, p4x, p4y, p3x, p3y, x, y)) x4 = x, y4 = y;
  if (meet(r.second_line, p1x, p1y, p2x, p2y, x, y)) x2 = x, y2 = y;
  if (meet(r.second_line, p4x, p4y, p3x, p3y, x, y)) x3 = x, y3 = y;
}

void ADD_TMP_NODECOOR(int32_t& m, float* x, float* y, const float& xp, const float& yp, int32_t& found) {
  found = listed_point(m, x, y, xp, yp) >= 0 ? 1 : 0;
  if (found) return;
  x[m] = xp;
  y[m] = yp;
  ++m;
}

void GET_OVERLAP_REGION(const float* ax, const float* ay, const int32_t& na, const float* bx, const float* by,
                        const int32_t& nb, float& area) {
  area = 0.0f;
  if (na < 3 || nb < 3) return;
  std::vector<float> axv(ax, ax + na + 1), ayv(ay, ay + na + 1);
  std::vector<float> bxv(bx, bx + nb), byv(by, by + nb);
  bxv.push_back(bx[0]);
  byv.push_back(by[0]);
  // B's corners, a crossing per pair of edges, and A's corners: the most the outline can hold.
  OverlapOutline outline(static_cast<size_t>(nb) + static_cast<size_t>(na) * static_cast<size_t>(nb) +
                         static_cast<size_t>(na) + 1);
  auto in_a = [&](float px, float py) { return point_in(na, axv.data(), ayv.data(), px, py) != 0; };

  bool p_inside = in_a(bxv[0], byv[0]);
  if (p_inside) outline.add(bxv[0], byv[0]);
  std::vector<int32_t> edge(static_cast<size_t>(na));
  std::vector<float> cx(static_cast<size_t>(na)), cy(static_cast<size_t>(na)), key(static_cast<size_t>(na));
  for (int32_t k = 0; k < nb; ++k) {
    const float px = bxv[static_cast<size_t>(k)], py = byv[static_cast<size_t>(k)];
    const float qx = bxv[static_cast<size_t>(k) + 1], qy = byv[static_cast<size_t>(k) + 1];
    const bool q_inside = in_a(qx, qy);
    if (q_inside) {
      if (!p_inside) {
        for (int32_t e = 0; e < na; ++e) {
          const float ex1 = axv[static_cast<size_t>(e)], ey1 = ayv[static_cast<size_t>(e)];
          const float ex2 = axv[static_cast<size_t>(e) + 1], ey2 = ayv[static_cast<size_t>(e) + 1];
          const Crossing c = cross(px, py, qx, qy, ex1, ey1, ex2, ey2, kNearPoint);
          if (!c.met || distance(c.x, c.y, qx, qy) <= kNearPoint) continue;
          outline.add(c.x, c.y, OverlapOutline::kEntry, e + fraction_along(ex1, ey1, ex2, ey2, c.x, c.y));
          break;
        }
      }
      outline.add(qx, qy);
    } else {
      int32_t found = 0;
      for (int32_t e = 0; e < na; ++e) {
        const Crossing c = cross(px, py, qx, qy, axv[static_cast<size_t>(e)], ayv[static_cast<size_t>(e)],
                                 axv[static_cast<size_t>(e) + 1], ayv[static_cast<size_t>(e) + 1], kNearPoint);
        if (!c.met) continue;
        const size_t i = static_cast<size_t>(found++);
        edge[i] = e;
        cx[i] = c.x;
        cy[i] = c.y;
        key[i] = distance(px, py, c.x, c.y);
      }
      SOLVE_RANGE(edge.data(), cx.data(), cy.data(), key.data(), found);
      // Whether the walk leaves or enters A at a crossing shows on either side of it.
      for (int32_t i = 0; i < found; ++i) {
        const size_t s = static_cast<size_t>(i);
        const float bx0 = i == 0 ? px : cx[s - 1], by0 = i == 0 ? py : cy[s - 1];
        const float bx1 = i + 1 == found ? qx : cx[s + 1], by1 = i + 1 == found ? qy : cy[s + 1];
        const bool before = in_a(0.5f * (bx0 + cx[s]), 0.5f * (by0 + cy[s]));
        const bool after = in_a(0.5f * (cx[s] + bx1), 0.5f * (cy[s] + by1));
        const OverlapOutline::Role role = before && !after   ? OverlapOutline::kExit
                                          : !before && after ? OverlapOutline::kEntry
                                                             : OverlapOutline::kOnB;
        const size_t e = static_cast<size_t>(edge[s]);
        outline.add(cx[s], cy[s], role,
                    static_cast<double>(edge[s]) +
                        fraction_along(axv[e], ayv[e], axv[e + 1], ayv[e + 1], cx[s], cy[s]));
      }
    }
    p_inside = q_inside;
  }

  // A's corners inside B. The overlap runs along A's outline from an exit to the next point, in A's
  // order when both outlines turn the same way, else against it.
  const bool same_turn = (signed_area(axv, ayv, static_cast<size_t>(na)) >= 0.0) ==
                         (signed_area(bxv, byv, static_cast<size_t>(nb)) >= 0.0);
  auto ahead = [&](double from, double to) {
    const double d = same_turn ? to - from : from - to;
    return std::fmod(std::fmod(d, na) + na, static_cast<double>(na));
  };
  struct Placed {
    int32_t corner;
    double ahead;
  };
  std::vector<std::vector<Placed>> gaps(static_cast<size_t>(outline.size()));
  std::vector<int32_t> unplaced;
  for (int32_t i = 0; i < na; ++i) {
    const float vx = axv[static_cast<size_t>(i)], vy = ayv[static_cast<size_t>(i)];
    if (point_in(nb, bxv.data(), byv.data(), vx, vy) == 0) continue;
    if (outline.holds(vx, vy)) continue;
    bool placed = false;
    for (int32_t k = 0; k < outline.size() && !placed; ++k) {
      if (outline.role(k) != OverlapOutline::kExit) continue;
      const int32_t next = (k + 1) % outline.size();
      const double end = outline.role(next) == OverlapOutline::kEntry
                             ? outline.along(next)
                             : place_on_outline(axv, ayv, na, outline.x(next), outline.y(next));
      const double span = ahead(outline.along(k), end), at = ahead(outline.along(k), i);
      // A corner at the exit itself belongs here too; the near-point rule then drops it.
      if (at <= span) {
        gaps[static_cast<size_t>(k)].push_back({i, at});
        placed = true;
      }
    }
    if (!placed) unplaced.push_back(i);
  }
  // From the last gap back, so the places of the earlier ones stay where they were.
  for (int32_t k = outline.size() - 1; k >= 0; --k) {
    std::vector<Placed>& g = gaps[static_cast<size_t>(k)];
    std::stable_sort(g.begin(), g.end(), [](const Placed& a, const Placed& b) { return a.ahead < b.ahead; });
    int32_t after = k;
    for (const Placed& p : g) {
      const float vx = axv[static_cast<size_t>(p.corner)], vy = ayv[static_cast<size_t>(p.corner)];
      const int32_t next = (after + 1) % outline.size();
      const float closest = std::min(distance(vx, vy, outline.x(after), outline.y(after)),
                                     distance(vx, vy, outline.x(next), outline.y(next)));
      if (closest < kNearPoint) continue;
      if (outline.insert(after + 1, vx, vy)) ++after;
    }
  }
  // A corner no exit leads to goes beside the nearer end of the list.
  for (int32_t i : unplaced) {
    const float vx = axv[static_cast<size_t>(i)], vy = ayv[static_cast<size_t>(i)];
    const int32_t m = outline.size();
    if (m == 0) {
      outline.add(vx, vy);
      continue;
    }
    const float to_first = distance(vx, vy, outline.x(0), outline.y(0));
    const float to_last = distance(vx, vy, outline.x(m - 1), outline.y(m - 1));
    const bool first = m > 1 && to_first <= to_last;
    if ((first ? to_first : to_last) < kNearPoint) continue;
    if (first) outline.insert(0, vx, vy);
    else outline.add(vx, vy);
  }
  area = static_cast<float>(outline.area());
}

void GET_BEAMSIDEREINAG(const int32_t& np, const float* x, const float* y, const int32_t& netline, float& angle,
                        float& length, float& inside, int32_t& ok) {
  ok = 0;
  if (!line_in_store(netline) || np < 1) return;
  const NETLINE_RECORD& l = CNETDATA.line(netline);
  if (l.kind == kNetLineFree || l.origin <= 0) return;
  std::vector<float> px(x, x + np + 1), py(y, y + np + 1);
  const float xi = net_node_x(l.node_i), yi = net_node_y(l.node_i);
  const float xj = net_node_x(l.node_j), yj = net_node_y(l.node_j);
  const int32_t ri = point_in(np, px.data(), py.data(), xi, yi), rj = point_in(np, px.data(), py.data(), xj, yj);
  length = distance(xi, yi, xj, yj);
  float sx = xi, sy = yi, ex = xj, ey = yj;
  if (ri == 0 || rj == 0) {
    bool have_start = ri == 1, have_end = false;
    for (int32_t e = 0; e < np && !have_end; ++e) {
      const Crossing c = cross(x[e], y[e], x[e + 1], y[e + 1], xi, yi, xj, yj, kNearPoint);
      if (!c.met) continue;
      if (!have_start) {
        sx = c.x;
        sy = c.y;
        have_start = true;
      } else if (distance(sx, sy, c.x, c.y) >= kLeastInside) {
        // A crossing at a corner of the polygon is met on both its edges: only another one ends it.
        ex = c.x;
        ey = c.y;
        have_end = true;
      }
    }
    if (have_start && !have_end) {
      if (rj == 1) {
        have_end = true;
      } else if (rj == 2) {
        have_end = point_in(np, px.data(), py.data(), 0.5f * (sx + xj), 0.5f * (sy + yj)) == 1;
      }
      ex = xj;
      ey = yj;
    }
    if (!have_start || !have_end) return;
  }
  inside = distance(sx, sy, ex, ey);
  angle = host_direction(xi, yi, xj, yj);
  ok = inside < kLeastInside ? 0 : 1;
}

void GET_SLABINREIN(const int32_t& element, int32_t& count, std::span<int32_t> d, std::span<float> n,
                    std::span<float> nu, std::span<float> angle, std::span<float> cover) {
  count_over_element(element, count, d, n, nu, angle, cover, [](auto&& each) {
    for (int32_t b = 1; b <= bar_limit(); ++b)
      if (!each(b)) return;
  });
}

void GET_SLABINREIN(const int32_t& element, int32_t& count, std::span<int32_t> d, std::span<float> n,
                    std::span<float> nu, std::span<float> angle, std::span<float> cover,
                    const ElementBarIndex& index) {
  count_over_element(element, count, d, n, nu, angle, cover, [&](auto&& each) {
    for (int32_t b : index.of(element))
      if (!each(b)) return;
  });
}

ElementBarIndex::ElementBarIndex() {
  const int32_t elements = std::clamp(CCALCUNIT.unit_count, 0, kMaxCalcUnits);
  bars_.resize(static_cast<size_t>(elements));
  // The elements that count bars: those with a finite box go into a grid of cells over the boxes,
  // the others take every bar.
  std::vector<std::array<float, 4>> boxes(static_cast<size_t>(elements));
  std::vector<int32_t> counting, boxed, without_box;
  float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
  for (int32_t k = 0; k < elements; ++k) {
    ElementOutline e;
    if (element_outline(k + 1, e) != ElementUse::kCounts) continue;
    counting.push_back(k);
    if (!finite_box(e.box)) {
      without_box.push_back(k);
      continue;
    }
    std::copy(e.box, e.box + 4, boxes[static_cast<size_t>(k)].begin());
    x0 = boxed.empty() ? e.box[0] : std::min(x0, e.box[0]);
    x1 = boxed.empty() ? e.box[1] : std::max(x1, e.box[1]);
    y0 = boxed.empty() ? e.box[2] : std::min(y0, e.box[2]);
    y1 = boxed.empty() ? e.box[3] : std::max(y1, e.box[3]);
    boxed.push_back(k);
  }
  const int32_t across =
      std::clamp(2 * static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(boxed.size())))), 1, 64);
  const float cell = std::max({(x1 - x0) / static_cast<float>(across), (y1 - y0) / static_cast<float>(across), 1.0f});
  const int32_t nx = std::clamp(static_cast<int32_t>((x1 - x0) / cell) + 1, 1, across + 1);
  const int32_t ny = std::clamp(static_cast<int32_t>((y1 - y0) / cell) + 1, 1, across + 1);
  // The cell of a coordinate, held inside the grid before it becomes an integer.
  auto place = [cell](float v, float origin, int32_t count) {
    return static_cast<int32_t>(std::clamp(std::floor((v - origin) / cell), 0.0f, static_cast<float>(count - 1)));
  };
  std::vector<std::vector<int32_t>> cells(static_cast<size_t>(nx) * static_cast<size_t>(ny));
  for (int32_t k : boxed) {
    const auto& b = boxes[static_cast<size_t>(k)];
    for (int32_t j = place(b[2], y0, ny); j <= place(b[3], y0, ny); ++j)
      for (int32_t i = place(b[0], x0, nx); i <= place(b[1], x0, nx); ++i)
        cells[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)].push_back(k);
  }

  // The bars in store order, each handed to the elements its box reaches, so each element's list is
  // in store order too. The cells are looked at a millimetre beyond the reach, which no rounding of
  // the box test crosses; the box test itself is the walk's.
  const float margin = kBoxReach + 1.0f;
  std::vector<int32_t> seen(static_cast<size_t>(elements), 0);
  for (int32_t b = 1; b <= bar_limit(); ++b) {
    if (!counts_over_elements(CREINSITE.bar(b))) continue;
    float box[4];
    if (!reach_box(b, box)) {
      for (int32_t k : counting) bars_[static_cast<size_t>(k)].push_back(b);
      continue;
    }
    for (int32_t k : without_box) bars_[static_cast<size_t>(k)].push_back(b);
    if (boxed.empty() || box[0] - margin > x1 || box[1] + margin < x0 || box[2] - margin > y1 ||
        box[3] + margin < y0)
      continue;
    for (int32_t j = place(box[2] - margin, y0, ny); j <= place(box[3] + margin, y0, ny); ++j)
      for (int32_t i = place(box[0] - margin, x0, nx); i <= place(box[1] + margin, x0, nx); ++i)
        for (int32_t k : cells[static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i)]) {
          if (seen[static_cast<size_t>(k)] == b) continue;
          seen[static_cast<size_t>(k)] = b;
          if (!boxes_apart(box, boxes[static_cast<size_t>(k)].data())) bars_[static_cast<size_t>(k)].push_back(b);
        }
  }
}

std::span<const int32_t> ElementBarIndex::of(int32_t element) const {
  if (element < 1 || element > static_cast<int32_t>(bars_.size())) return {};
  return bars_[static_cast<size_t>(element) - 1];
}

namespace {

bool counts_at_supports(const REIN_RECORD& bar) {
  return bar.in_use != 0 && bar.code % 10 == kLayerBottom && bar.spacing != 0;
}

// Support line L as the count at it takes it: its geometry, its length and its direction.
struct SupportLine {
  int32_t number = 0;
  NetLineGeometry g;
  float length = 0.0f, theta = 0.0f;
};

// Bottom bar B at the support: a support bar by its share of the line, any other by the share of
// the line inside its region and its widened region and its angle to the line. False when the
// lists are full: the count stops.
bool count_bar_at(int32_t b, const SupportLine& l, CountedBars& counted, float& cover) {
  REIN_RECORD& bar = CREINSITE.bar(b);
  if (!counts_at_supports(bar)) return true;
  const float spacing = static_cast<float>(std::abs(bar.spacing));
  if (bar.code == bar_code(kKindSupport, kLayerBottom)) {
    float share = (static_cast<float>(bar.bar_count) - 0.5f) * spacing / l.length;
    if (bar.first_line != l.number) {
      if (!line_in_store(bar.first_line)) return true;
      const NetLineGeometry m = netline_geometry(bar.first_line);
      const float turn = std::abs(std::fmod(host_direction(m.x1, m.y1, m.x2, m.y2) - l.theta, 180.0f));
      if (turn > 1.0f && turn < 179.0f) return true;
      float* p = bar.site_points;
      const Crossing c = cross(site_start_x(p, kSiteFirst), site_start_y(p, kSiteFirst), site_end_x(p, kSiteFirst),
                               site_end_y(p, kSiteFirst), l.g.x1, l.g.y1, l.g.x2, l.g.y2, kNearPoint);
      if (c.flag_sum < 6) return true;
      share = std::min(share, 1.0f);
    }
    if (!counted.add(bar, share * 1000.0f / spacing)) return false;
    cover = std::min(cover, static_cast<float>(bar.cover));
    return true;
  }
  const float bar_angle = static_cast<float>(bar.angle) / 100.0f;
  const float delta = std::fmod(std::abs(bar_angle - l.theta), 180.0f);
  if (delta < 1.0f || delta > 179.0f) return true;  // it runs along the support
  const float normal = std::fmod(l.theta + 90.0f, 360.0f);
  const double c = std::cos((bar_angle - normal) * kPi / 180.0);
  Region r = covered_region(b);
  Region w = widened(r, bar);
  for (Region* g : {&r, &w}) {
    sort_and_close(*g);
    float along = 0.0f, chord = 0.0f, inside = 0.0f;
    int32_t ok = 0;
    const int32_t four = 4;
    GET_BEAMSIDEREINAG(four, g->x, g->y, l.number, along, chord, inside, ok);
    if (ok == 0) continue;
    const float share = 0.5f * inside / chord;
    if (!counted.add(bar, static_cast<float>(1000.0 / spacing * share * c * c))) return false;
    cover = std::min(cover, static_cast<float>(bar.cover));
  }
  return true;
}

// The count at support NETLINE with the bars BARS hands over in store order, as count_over_element.
template <class Bars>
void count_at_support(const int32_t& netline, int32_t& count, std::span<int32_t> d, std::span<float> n,
                      std::span<float> nu, float& cover, Bars&& bars) {
  CountedBars counted(count, d, n, nu, {}, {}, GBK("支座 ") + std::to_string(netline) + GBK(" 处"));
  cover = kNoCover;
  if (!line_in_store(netline)) return;
  SupportLine l;
  l.number = netline;
  l.g = netline_geometry(netline);
  l.length = l.g.arc() ? static_cast<float>((l.g.a2 - l.g.a1) * kPi / 180.0 * l.g.r)
                       : distance(l.g.x1, l.g.y1, l.g.x2, l.g.y2);
  if (!(l.length > 0.0f)) return;
  l.theta = l.g.arc() ? 0.5f * (l.g.a1 + l.g.a2) + 90.0f : host_direction(l.g.x1, l.g.y1, l.g.x2, l.g.y2);
  bars([&](int32_t b) { return count_bar_at(b, l, counted, cover); });
}

}  // namespace

void GET_BEAMSIDEREIN(const int32_t& netline, int32_t& count, std::span<int32_t> d, std::span<float> n,
                      std::span<float> nu, float& cover) {
  count_at_support(netline, count, d, n, nu, cover, [](auto&& each) {
    for (int32_t b = 1; b <= bar_limit(); ++b)
      if (!each(b)) return;
  });
}

void GET_BEAMSIDEREIN(const int32_t& netline, int32_t& count, std::span<int32_t> d, std::span<float> n,
                      std::span<float> nu, float& cover, const SupportBarIndex& index) {
  const std::vector<int32_t> bars = index.of(netline);
  count_at_support(netline, count, d, n, nu, cover, [&](auto&& each) {
    for (int32_t b : bars)
      if (!each(b)) return;
  });
}

SupportBarIndex::SupportBarIndex() {
  for (int32_t b = 1; b <= bar_limit(); ++b) {
    const REIN_RECORD& bar = CREINSITE.bar(b);
    if (!counts_at_supports(bar)) continue;
    Bar entry;
    entry.slot = b;
    entry.first_line = bar.first_line;
    entry.support = bar.code == bar_code(kKindSupport, kLayerBottom);
    entry.boxed = reach_box(b, entry.box);
    bars_.push_back(entry);
  }
}

std::vector<int32_t> SupportBarIndex::of(int32_t netline) const {
  std::vector<int32_t> out;
  if (!line_in_store(netline)) return out;
  // The line as the count meets it: its nodes (the measure inside a region) and its ends (the
  // support bars along it, moved by the line's offset when that is on).
  const NETLINE_RECORD& r = CNETDATA.line(netline);
  const NetLineGeometry g = netline_geometry(netline);
  const float x[4] = {net_node_x(r.node_i), net_node_x(r.node_j), g.x1, g.x2};
  const float y[4] = {net_node_y(r.node_i), net_node_y(r.node_j), g.y1, g.y2};
  float box[4];
  box_of(x, y, 4, box);
  const bool boxed = finite_box(box);
  for (const Bar& bar : bars_) {
    const bool laid_on_it = bar.support && bar.first_line == netline;
    if (laid_on_it || !bar.boxed || !boxed || !boxes_apart(bar.box, box)) out.push_back(bar.slot);
  }
  return out;
}

}  // namespace qm
