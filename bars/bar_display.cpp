// The display modes of a bar page and the coincident-bar check. The check works out each row's own
// values once and compares a row only with the later rows of its bucket, so that the largest slab
// costs one pass of host calls and about n log n besides the pairs it lists.
#include "bars/bar_display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "bars/bar_drawing.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "base/cfg.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"

namespace qm {
namespace {

constexpr int32_t kSwitchTarget = 6;  // "选取: 切换表示的钢筋"
constexpr int32_t kShowAll = 1;
constexpr int32_t kPickToSwitch = 2;
constexpr int8_t kOneBar = 1;
constexpr int8_t kAllBars = 2;
constexpr int32_t kByPoints = 2;        // placements from 2 on are placed by points
constexpr float kSameDirection = 0.1f;  // degrees
constexpr float kSamePlace = 0.1f;      // mm between the mid points of the first bars

int8_t switched(int8_t mode) { return mode == kAllBars ? kOneBar : kAllBars; }

void set_every_display_mode(int8_t mode) {
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) CREINSITE.bar(i).display_mode = mode;
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) CMOTHERREIN.group(g).display_mode = mode;
}

// One pick of bars and groups to switch; the number of items switched.
int32_t switch_picked(int32_t layer) {
  std::vector<int16_t> list(kPickListRoom), kinds(kPickListRoom);
  std::vector<float> points(2 * static_cast<size_t>(kPickListRoom));
  CLAYREIN.picked_bar_count = 0;
  int32_t status = 0;
  SNAP_REIN(kSwitchTarget, layer, list.data(), kinds.data(), points.data(), status);
  const int32_t n = std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom);
  int32_t switched_items = 0;
  for (int32_t k = 0; k < n; ++k) switched_items += list[static_cast<size_t>(k)] > 0 ? 1 : 0;
  if (switched_items == 0) return 0;
  show_picks_unpicked(list.data(), kinds.data(), n, CEDITSTACK.picked_first, CEDITSTACK.picked_second, kViewBarPages);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t item = list[static_cast<size_t>(k)];
    if (item <= 0) continue;
    if (kinds[static_cast<size_t>(k)] == kPickedBar) {
      if (item <= kMaxBars) CREINSITE.bar(item).display_mode = switched(CREINSITE.bar(item).display_mode);
    } else if (item <= kMaxBarGroups) {
      CMOTHERREIN.group(item).display_mode = switched(CMOTHERREIN.group(item).display_mode);
    }
  }
  return switched_items;
}

// What the check compares of a row.
struct RowPlace {
  bool checked = false;  // in use, with bars
  bool by_points = false;
  float direction = 0.0f;  // of the first bar, folded below 180 degrees
  float mid_x = 0.0f, mid_y = 0.0f;
};

RowPlace place_of(REIN_RECORD& r) {
  RowPlace p;
  p.checked = r.in_use == 1 && r.bar_count != 0;
  p.by_points = r.placement >= kByPoints;
  if (!p.checked || !p.by_points) return p;
  float* sp = r.site_points;
  const float x1 = site_start_x(sp, kSiteFirst), y1 = site_start_y(sp, kSiteFirst);
  const float x2 = site_end_x(sp, kSiteFirst), y2 = site_end_y(sp, kSiteFirst);
  CFG_ANGLE(p.direction, x1, y1, x2, y2);
  if (p.direction >= 180.0f) p.direction -= 180.0f;
  p.mid_x = (x1 + x2) * 0.5f;
  p.mid_y = (y1 + y2) * 0.5f;
  return p;
}

bool coincide(const REIN_RECORD& a, const RowPlace& pa, const REIN_RECORD& b, const RowPlace& pb) {
  if (a.code != b.code || a.cover != b.cover || a.placement != b.placement) return false;
  if (pa.by_points) {
    if (std::fabs(pa.direction - pb.direction) > kSameDirection) return false;
    float d = 0.0f;
    TWOPOINTDISTANCE(pa.mid_x, pa.mid_y, pb.mid_x, pb.mid_y, d);
    return d <= kSamePlace;
  }
  return a.first_line == b.first_line && a.second_line == b.second_line && a.ref_node == b.ref_node &&
         a.offset == b.offset && a.angle == b.angle;
}

// Rows that can coincide share a bucket: rows between net lines by every value they are compared by,
// rows placed by points by code, cover, placement and the square of 1 mm their mid point lies in (a
// partner within 0.1 lies in that square or a neighbour). Each bucket lists its slots ascending, so
// that every pair is found from its earlier row without comparing every pair of the store.
using BucketKey = std::array<int64_t, 8>;

int64_t square_of(float v) {
  return static_cast<int64_t>(std::floor(std::clamp(static_cast<double>(v), -1.0e15, 1.0e15)));
}

BucketKey laid_key(const REIN_RECORD& r) {
  return {r.code, r.cover, r.placement, r.first_line, r.second_line, r.ref_node, r.offset, r.angle};
}

BucketKey point_key(const REIN_RECORD& r, int64_t sx, int64_t sy) { return {r.code, r.cover, r.placement, sx, sy, 0, 0, 0}; }

}  // namespace

void RESHOW_REIN(const int32_t& layer) {
  for (;;) {
    const int32_t choice = CLAYREIN.display_choice;
    int32_t changed = 0;
    if (choice == kPickToSwitch) {
      changed = switch_picked(layer);
    } else {
      set_every_display_mode(choice == kShowAll ? kAllBars : kOneBar);
      changed = 1;
    }
    if (changed > 0) {
      clear_bar_layers(layer);
      DRAW_QUILLMAR_REIN(layer);
      CFG_REDRAW();
    }
    if (choice != kPickToSwitch || changed == 0) return;
  }
}

void CHECK_REINSITE_SUPERPOSITION(const int32_t& filter, int16_t* list_a, int16_t* list_b, const int32_t& mode) {
  int32_t& count = CLAYREIN.picked_bar_count;
  count = 0;
  const int32_t rows = bar_slot_limit();
  std::vector<RowPlace> places(static_cast<size_t>(rows) + 1);
  std::map<BucketKey, std::vector<int32_t>> buckets;
  for (int32_t i = 1; i <= rows; ++i) {
    REIN_RECORD& r = CREINSITE.bar(i);
    RowPlace& p = places[static_cast<size_t>(i)];
    p = place_of(r);
    if (!p.checked) continue;
    // A mid point that is no number meets no other.
    if (p.by_points && (!std::isfinite(p.mid_x) || !std::isfinite(p.mid_y))) continue;
    buckets[p.by_points ? point_key(r, square_of(p.mid_x), square_of(p.mid_y)) : laid_key(r)].push_back(i);
  }
  std::vector<int32_t> later;
  for (int32_t i = 1; i < rows && count < kPickListRoom; ++i) {
    REIN_RECORD& a = CREINSITE.bar(i);
    const RowPlace& pa = places[static_cast<size_t>(i)];
    if (!pa.checked || (filter != 0 && a.code % 10 != filter % 10)) continue;
    if (pa.by_points && (!std::isfinite(pa.mid_x) || !std::isfinite(pa.mid_y))) continue;
    later.clear();
    auto take_later = [&](const BucketKey& key) {
      const auto bucket = buckets.find(key);
      if (bucket == buckets.end()) return;
      const std::vector<int32_t>& slots = bucket->second;
      for (auto j = std::upper_bound(slots.begin(), slots.end(), i); j != slots.end(); ++j)
        if (coincide(a, pa, CREINSITE.bar(*j), places[static_cast<size_t>(*j)])) later.push_back(*j);
    };
    if (pa.by_points) {
      const int64_t sx = square_of(pa.mid_x), sy = square_of(pa.mid_y);
      for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) take_later(point_key(a, sx + dx, sy + dy));
      std::sort(later.begin(), later.end());
    } else {
      take_later(laid_key(a));
    }
    // The lists hold 2000 entries: the pairs past them are not listed.
    for (size_t k = 0; k < later.size() && count < kPickListRoom; ++k) {
      list_a[count] = static_cast<int16_t>(i);
      list_b[count] = kPickedBar;
      ++count;
    }
  }
  if (count == 0) {
    CFG_CLEARPROMPT();
    return;
  }
  SHOW_SNAPREIN(list_a, list_b, mode);
}

}  // namespace qm
