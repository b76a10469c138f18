// Link and same size: the pick of support bars, the join of two parallel bars through the end sizes
// of the master and the copy of a master's end sizes, each written into the bar store at once.
#include "bars/support_link.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"

namespace qm {
namespace {

constexpr int32_t kSameSizeTarget = 17;
constexpr int32_t kJoinTarget = 18;
constexpr int32_t kParallelWithin = 20;   // hundredths of a degree, also across 0/360
constexpr float kFarthestWithin = 0.001f;  // mm: which distance is the largest
constexpr int32_t kErase = 3, kDraw = 1;

// The pick lists the commands hold.
struct PickLists {
  std::vector<int16_t> list = std::vector<int16_t>(kPickListRoom);
  std::vector<int16_t> kinds = std::vector<int16_t>(kPickListRoom);
  std::vector<float> points = std::vector<float>(2 * kPickListRoom);
};

int32_t picks_in_use() { return std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom); }

bool laid_bar(const PickLists& p, int32_t k) {
  return p.kinds[k] == kPickedBar && p.list[k] >= 1 && p.list[k] <= kMaxBars;
}

void erase_row(int32_t n) {
  CREINSITE.working = CREINSITE.bar(n);
  DRAW_SINGLESLABREIN(kErase);
}

// A changed row drawn anew and stored as drawn, so that a later pick in the same command finds its
// bar lines where they are now.
void draw_changed_row(int32_t n) {
  REIN_RECORD& r = CREINSITE.bar(n);
  r.site_formed = 0;
  r.second_site_flag = 0;
  r.drawn = 1;
  CREINSITE.working = r;
  DRAW_SINGLESLABREIN(kDraw);
  r = CREINSITE.working;
}

// The first COUNT picks shown unhighlighted again (and so taken out of the lists).
void unhighlight(PickLists& p, int32_t count) {
  for (int32_t k = 0; k < count; ++k) p.list[k] = static_cast<int16_t>(-p.list[k]);
  CLAYREIN.picked_bar_count = count;
  SHOW_SNAPREIN(p.list.data(), p.kinds.data(), kViewBarPages);
}

bool parallel(int32_t a, int32_t b) {
  const int32_t d = std::abs(a - b);
  return d <= kParallelWithin || d >= 36000 - kParallelWithin;
}

int16_t held16(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

struct EndOf {
  int16_t* shape;   // count, three lengths
  int32_t* angles;  // three
};

EndOf end_of(REIN_RECORD& r, int32_t end) {
  return end == 1 ? EndOf{r.start_end, r.start_angles} : EndOf{r.far_end, r.far_angles};
}

// A's end takes B's end type and segments 2 and 3; its own first segment grows by E and keeps its
// angle. In all four cases alike: A's first bar line already holds both first segments, so E alone
// closes the gap to B's far end (taking B's first segment as well would overshoot by it).
void take_end(REIN_RECORD& a, int32_t a_end, REIN_RECORD& b, int32_t b_end, int32_t e) {
  const EndOf to = end_of(a, a_end), from = end_of(b, b_end);
  to.shape[0] = from.shape[0];
  to.shape[1] = held16(to.shape[1] + e);
  for (int k = 2; k <= 3; ++k) {
    to.shape[k] = from.shape[k];
    to.angles[k - 1] = from.angles[k - 1];
  }
}

void join(int32_t a_slot, int32_t b_slot) {
  REIN_RECORD& a = CREINSITE.bar(a_slot);
  REIN_RECORD& b = CREINSITE.bar(b_slot);
  erase_row(a_slot);
  erase_row(b_slot);
  float* pa = a.site_points;
  float* pb = b.site_points;
  const float a1x = site_start_x(pa, kSiteFirst), a1y = site_start_y(pa, kSiteFirst);
  const float a2x = site_end_x(pa, kSiteFirst), a2y = site_end_y(pa, kSiteFirst);
  // B's ends projected onto A's line: two parallel bars some way apart join along the master.
  const float tol = 0.0f;
  float b1x = 0, b1y = 0, b2x = 0, b2y = 0, d = 0;
  CFG_PTSEGDIST(a1x, a1y, a2x, a2y, site_start_x(pb, kSiteFirst), site_start_y(pb, kSiteFirst), tol, b1x, b1y, d);
  CFG_PTSEGDIST(a1x, a1y, a2x, a2y, site_end_x(pb, kSiteFirst), site_end_y(pb, kSiteFirst), tol, b2x, b2y, d);
  float la = 0, d11 = 0, d12 = 0, d21 = 0, d22 = 0;
  TWOPOINTDISTANCE(a1x, a1y, a2x, a2y, la);
  TWOPOINTDISTANCE(a1x, a1y, b1x, b1y, d11);
  TWOPOINTDISTANCE(a1x, a1y, b2x, b2y, d12);
  TWOPOINTDISTANCE(a2x, a2y, b1x, b1y, d21);
  TWOPOINTDISTANCE(a2x, a2y, b2x, b2y, d22);
  const float m = std::max({d11, d12, d21, d22});
  const int32_t e = static_cast<int32_t>(std::lround(static_cast<double>(m) - la));
  // The farthest pair, tried in this order, names the end of A that changes and B's end it takes.
  const struct {
    float distance;
    int32_t a_end, b_end;
  } cases[] = {{d11, 2, 1}, {d12, 2, 2}, {d21, 1, 1}, {d22, 1, 2}};
  for (const auto& c : cases) {
    if (std::fabs(c.distance - m) > kFarthestWithin) continue;
    take_end(a, c.a_end, b, c.b_end, e);
    break;
  }
  b.in_use = 0;
  draw_changed_row(a_slot);
}

void copy_ends(const REIN_RECORD& from, REIN_RECORD& to) {
  std::copy_n(from.start_end, 4, to.start_end);
  std::copy_n(from.far_end, 4, to.far_end);
  std::copy_n(from.start_angles, 3, to.start_angles);
  std::copy_n(from.far_angles, 3, to.far_angles);
}

void after_pick() {
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CLAYREIN.start_count = 0;
  CLAYREIN.end_count = 0;
}

}  // namespace

void SOLVE_SIDEREIN_LINK(int32_t& layer) {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  PickLists p;
  int32_t joins = 0, status = -1;
  do {
    CLAYREIN.colour_switch = 1;
    SNAP_REIN(kJoinTarget, layer, p.list.data(), p.kinds.data(), p.points.data(), status);
    const int32_t count = picks_in_use();
    const bool pair = count == 2 && laid_bar(p, 0) && laid_bar(p, 1);
    const int32_t a = pair ? p.list[0] : 0, b = pair ? p.list[1] : 0;
    unhighlight(p, count);
    if (pair && parallel(CREINSITE.bar(a).angle, CREINSITE.bar(b).angle)) {
      ++joins;
      join(a, b);
      status = 0;
    }
    after_pick();
  } while (status != -1);
  if (joins > 0) {
    redraw_bar_layer(layer);
    CFG_REDRAW();
  }
  CLAYREIN.bar_count = 0;
}

void SOLVE_SIDEREIN_SAMESIZE(int32_t& layer) {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  PickLists p;
  int32_t copies = 0, status = -1;
  do {
    CLAYREIN.colour_switch = 1;
    SNAP_REIN(kSameSizeTarget, layer, p.list.data(), p.kinds.data(), p.points.data(), status);
    const int32_t count = picks_in_use();
    if (count >= 2 && laid_bar(p, 0)) {
      ++copies;
      const REIN_RECORD& master = CREINSITE.bar(p.list[0]);
      for (int32_t k = 1; k < count; ++k)
        if (laid_bar(p, k)) erase_row(p.list[k]);
      for (int32_t k = 1; k < count; ++k) {
        if (!laid_bar(p, k)) continue;
        copy_ends(master, CREINSITE.bar(p.list[k]));
        draw_changed_row(p.list[k]);
      }
      unhighlight(p, 1);
      status = 0;
    }
    after_pick();
  } while (status != -1);
  if (copies > 0) redraw_bar_layer(layer);
  CFG_REDRAW();
  CLAYREIN.bar_count = 0;
}

}  // namespace qm
