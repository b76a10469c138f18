// Raft regions drawn for the host. A region's outline comes from the raft outline routines; in 3-D a
// region stands from its zone's bottom level to its top, a region inside a region that lies higher
// climbs to its parent's bottom, and the regions inside a region are cut out of it as holes. Every
// outline and ring stays within the raft outline's room.
#include "components/raft_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/cfg.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/drawing_items.h"
#include "model/raft_outline.h"

namespace qm {

namespace {

constexpr int32_t kRoom = kRaftPolyRoom;
// Levels closer than this count as the same.
constexpr float kSameLevel = 0.001f;

int32_t region_count() { return std::clamp(CIRAFT.region_count, 0, kMaxRaftRegions); }
int32_t item_count() { return region_count() + std::clamp(CPLASH.count, 0, kMaxPits); }

// The region record of item i. A pit's item is the record that making the pit into a region fills.
const RAFT_REGION_RECORD* record_of(int32_t i) { return i >= 1 && i <= kMaxRaftRegions ? &CIRAFT.region(i) : nullptr; }

int32_t link_of(int32_t i) {
  const RAFT_REGION_RECORD* r = record_of(i);
  return r ? r->link : 0;
}

// The region item i lies in, 0 for none.
int32_t parent_of(int32_t i) {
  const int32_t link = link_of(i);
  return link < 0 && link >= -kMaxRaftRegions ? -link : 0;
}

// A region whose zone lies outside CRAFT's table stands at level 0.
RAFT_ZONE_RECORD zone_of(int32_t i) {
  const RAFT_REGION_RECORD* r = record_of(i);
  return r && r->zone >= 1 && r->zone <= kMaxRaftZones ? CRAFT.zone(r->zone) : RAFT_ZONE_RECORD{};
}

// The zone's bottom level, mm.
float bottom_of(int32_t i) { return 1000.0f * zone_of(i).bottom_level; }

// An outline with room for the closing points before and after it: point k at x[k], k = 1..n.
struct Ring {
  std::vector<float> x = std::vector<float>(kRoom + 2), y = std::vector<float>(kRoom + 2),
                     a = std::vector<float>(kRoom + 2);
  int32_t n = 0;
  float* px() { return &x[1]; }
  float* py() { return &y[1]; }
  float* pa() { return &a[1]; }
  void close() {
    x[0] = x[n + 1] = x[1];
    y[0] = y[n + 1] = y[1];
  }
};

void top_outline(int32_t i, int32_t post, Ring& r) {
  RAFTPOLY(i, r.n, r.px(), r.py(), r.pa(), post, 1, kRoom);
  r.n = std::clamp(r.n, 0, kRoom);
}

void bottom_outline(int32_t i, int32_t post, Ring& r) {
  RAFTPOLY_B(i, r.n, r.px(), r.py(), r.pa(), post, 1, kRoom);
  r.n = std::clamp(r.n, 0, kRoom);
}

// The work arrays of one call.
struct Work {
  Ring outline, second, other;
  std::vector<int32_t> starts = std::vector<int32_t>(kRoom + 2);
};

// Part k (from 0) of r runs from point starts[k] to starts[k + 1] - 1; false for a part the host
// left outside the ring's room.
bool part_range(const Work& w, int32_t k, int32_t& first, int32_t& last) {
  first = w.starts[static_cast<size_t>(k)];
  last = w.starts[static_cast<size_t>(k) + 1] - 1;
  return first >= 1 && last <= kRoom && last >= first;
}

// After the host combined the children with the outline: the part of largest area (the first of
// equal ones) becomes the outline; none left, an empty one.
void keep_largest_part(Work& w, int32_t parts) {
  Ring& r = w.outline;
  int32_t best_first = 0, best_last = -1;
  float best_area = -1.0f;
  for (int32_t k = 0; k < std::min(parts, kRoom); ++k) {
    int32_t first = 0, last = 0;
    if (!part_range(w, k, first, last)) continue;
    const int32_t n = last - first + 1;
    float area = 0.0f, cx = 0.0f, cy = 0.0f;
    CFG_RAFTDRAWC(n, &r.x[static_cast<size_t>(first)], &r.y[static_cast<size_t>(first)], area, cx, cy);
    if (area > best_area) {
      best_area = area;
      best_first = first;
      best_last = last;
    }
  }
  if (best_last < best_first) {
    r.n = 0;
    return;
  }
  for (auto* v : {&r.x, &r.y, &r.a})
    std::copy(v->begin() + best_first, v->begin() + best_last + 1, v->begin() + 1);
  r.n = best_last - best_first + 1;
}

// The ring clipped by the host to the parent's outline, as one part.
void clip_to(Work& w, Ring& r, Ring& parent) {
  int32_t parts = 1;
  w.starts[0] = 1;
  w.starts[1] = r.n + 1;
  CFG_RAFTSHAPEGEOM(parts, w.starts.data(), r.px(), r.py(), parent.n, parent.px(), parent.py(), 0);
  int32_t first = 0, last = 0;
  r.n = parts >= 1 && part_range(w, 0, first, last) && first == 1 ? last : 0;
}

void draw_plan(int32_t i, bool erase, Work& w) {
  Ring& r = w.outline;
  CFG_RAFTDRAWA(r.n, r.px(), r.py(), r.pa(), 1);
  const int32_t p = parent_of(i);
  if (p == 0 || bottom_of(p) <= bottom_of(i)) return;
  // A region lower than the one it lies in shows its bottom outline as well.
  bottom_outline(i, 0, r);
  CFG_PEN(101, 3, 1, erase ? 0 : 6, i);
  CFG_RAFTDRAWA(r.n, r.px(), r.py(), r.pa(), 1);
}

void draw_solid(int32_t i, bool erase, Work& w) {
  const int32_t items = item_count();
  const int32_t p = parent_of(i);
  auto is_child = [&](int32_t j) { return j != i && link_of(j) == -i; };
  int32_t c = 0;
  for (int32_t j = 1; j <= items && c == 0; ++j)
    if (is_child(j)) c = j;

  Ring& o = w.outline;
  top_outline(i, 1, o);
  if (c != 0) {
    int32_t parts = 1;
    w.starts[0] = 1;
    w.starts[1] = o.n + 1;
    for (int32_t j = 1; j <= items; ++j) {
      if (!is_child(j)) continue;
      top_outline(j, 1, w.other);
      CFG_RAFTDRAWB(parts, w.starts.data(), o.px(), o.py(), w.other.n, w.other.px(), w.other.py(), 0);
    }
    if (parts <= 0) o.n = 0;
    else keep_largest_part(w, parts);
  }
  if (o.n == 0) return;
  o.close();
  const float x1 = o.x[1], y1 = o.y[1];
  const RAFT_ZONE_RECORD zone = zone_of(i);
  const float L = 1000.0f * zone.bottom_level;
  float T = L + zone.thickness;
  const int32_t ring = o.n + 2;

  if (p == 0 && c == 0) {
    if (std::fabs(zone.thickness - zone.height2) <= kSameLevel) {
      CFG_SOLIDDRAWA(ring, o.x.data(), o.y.data(), x1, y1, L, x1, y1, T, 1, 32);
      return;
    }
    // A stepped region: its full outline up to the step, then narrowing to its second outline.
    const float T2 = L + zone.height2;
    CFG_SOLIDDRAWA(ring, o.x.data(), o.y.data(), x1, y1, L, x1, y1, T2, 1, 32);
    Ring& s = w.second;
    RAFTPOLY(i, s.n, s.px(), s.py(), s.pa(), 1, -300, kRoom);
    s.n = std::clamp(s.n, 0, kRoom);
    CFG_SOLIDDRAWB(o.n, o.px(), o.py(), T2, s.n, s.px(), s.py(), T, (o.n + s.n) * 3 / 2, 32);
    return;
  }

  if (p != 0) {
    const float lp = bottom_of(p);
    if (lp > L + kSameLevel) {
      // A region below its parent reaches up to the parent's bottom, widening on the way.
      CFG_PEN(101, 3, 1, erase ? 0 : 6, i);
      if (T < lp) CFG_SOLIDDRAWA(ring, o.x.data(), o.y.data(), x1, y1, T, x1, y1, lp, 1, 2);
      CFG_SOLIDDRAWA(ring, o.x.data(), o.y.data(), x1, y1, L, x1, y1, T, 1, 32);
      T = lp;
      Ring& s = w.second;
      bottom_outline(i, 1, s);
      const RAFT_REGION_RECORD* rec = record_of(i);
      const float factor = rec ? rec->slope : 0.0f;
      if (s.n > 0) CFG_POLYOFFSET(s.n, s.px(), s.py(), kSameLevel, (T - L) * factor);
      top_outline(p, 1, w.other);
      clip_to(w, o, w.other);
      clip_to(w, s, w.other);
      CFG_SOLIDDRAWC(o.n, o.px(), o.py(), L, s.n, s.px(), s.py(), T, 12);
    } else {
      CFG_SOLIDDRAWA(ring, o.x.data(), o.y.data(), x1, y1, L, x1, y1, T, 1, 32);
    }
  }

  // The regions inside this one become its holes, as far as the room allows.
  int32_t holes = 0;
  int32_t next = o.n + 1;
  w.starts[0] = next;
  for (int32_t j = 1; j <= items && holes < kRoom; ++j) {
    if (!is_child(j)) continue;
    Ring& h = w.other;
    top_outline(j, 1, h);
    if (h.n <= 0 || next - 1 + h.n > kRoom) continue;
    float px = 0.0f, py = 0.0f;
    CFG_SOLIDDRAWD(h.n, h.px(), h.py(), px, py);
    int32_t f = 0;
    CFG_PTINPOLY(o.n, o.px(), o.py(), px, py, f);
    if (f == 0) continue;
    std::copy(h.x.begin() + 1, h.x.begin() + 1 + h.n, o.x.begin() + next);
    std::copy(h.y.begin() + 1, h.y.begin() + 1 + h.n, o.y.begin() + next);
    next += h.n;
    w.starts[static_cast<size_t>(++holes)] = next;
  }
  BAR3D_C(holes, w.starts.data(), o.x.data(), o.y.data(), x1, y1, L, x1, y1, T, 1, 32);
}

}  // namespace

void DRW_RAFT(const int32_t& n) {
  const int32_t items = item_count();
  if (n == 0 && items == 0) return;
  Work w;
  draw_items(n, items, [&](int32_t i, bool erase) {
    CFG_PEN(101, 1, 1, erase ? 0 : 14, i);
    top_outline(i, 0, w.outline);
    if (CCMPNTDRAWPARA.state == kDrawStatePlan) draw_plan(i, erase, w);
    else if (CCMPNTDRAWPARA.state == kDrawState3D) draw_solid(i, erase, w);
    return true;
  });
}

void ERASE_RAFT(const int32_t& n) { erase_items(n, [](int32_t i) { DRW_RAFT(i); }); }

void BAR3D_C(const int32_t& nholes, const int32_t* start, const float* x, const float* y, const float& xa,
             const float& ya, const float& za, const float& xb, const float& yb, const float& zb, const int32_t& flag,
             const int32_t& code) {
  if (!start || !x || !y) return;
  const int32_t holes = std::max(nholes, 0);
  const int32_t style = code % 10;
  std::vector<float> rx, ry;
  for (int32_t r = 0; r <= holes; ++r) {
    const int32_t first = r == 0 ? 1 : start[r - 1];
    const int32_t last = start[r] - 1;
    if (first < 1 || last < first) continue;
    const size_t m = static_cast<size_t>(last - first + 1);
    // Each ring closed: its first point before and after it.
    rx.assign(x + first, x + last + 1);
    ry.assign(y + first, y + last + 1);
    rx.insert(rx.begin(), x[first]);
    ry.insert(ry.begin(), y[first]);
    rx.push_back(x[first]);
    ry.push_back(y[first]);
    CFG_SOLIDDRAWA(static_cast<int32_t>(m + 2), rx.data(), ry.data(), xa, ya, za, xb, yb, zb, flag, style);
  }
  const int32_t count = start[holes] - 1;
  if (count < 1) return;
  std::vector<float> fx(static_cast<size_t>(count)), fy(fx.size()), fz(fx.size());
  auto face = [&](float dx, float dy, float z) {
    for (int32_t k = 1; k <= count; ++k) {
      fx[static_cast<size_t>(k - 1)] = x[k] + dx;
      fy[static_cast<size_t>(k - 1)] = y[k] + dy;
      fz[static_cast<size_t>(k - 1)] = z;
    }
    CFG_BAR3D(count, fx.data(), fy.data(), fz.data(), holes, start, style);
  };
  const int32_t faces = code / 10;
  if (faces != 2) face(xa - x[0], ya - y[0], za);
  if (faces != 1) face(xb - x[0], yb - y[0], zb);
}

}  // namespace qm
