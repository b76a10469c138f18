// The outline clean-up of the sections: the collected line as a planar graph (coincident points
// merged, crossing segments split), walked along its outer boundary from the leftmost point, turning
// always to the upper or the lower side.
#include "drawings/outline_cleanup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"

namespace qm {
namespace {

constexpr float kSamePoint = 1.0f;  // coincident points, crossings, a point lying on a segment
constexpr float kEqualX = 0.01f;    // two x equal in the choice of the start and the end
constexpr float kBackStep = 0.1f;   // a step of a bottom line back to the left
// A margin around a segment's box outside which nothing lies within kSamePoint of it: the host's
// crossing and the point test are asked only inside it, which changes no answer.
constexpr float kBoxMargin = 2.0f;

constexpr int32_t kUpper = 1;

// The working tables, 1-based: point p is x[p], y[p]; segment s joins a[s] to b[s], (0, 0) deleted.
struct Graph {
  int32_t np = 0;
  float x[kCleanupPointRoom + 1];
  float y[kCleanupPointRoom + 1];
  int32_t ns = 0;
  int32_t a[kCleanupSegmentRoom + 1];
  int32_t b[kCleanupSegmentRoom + 1];
  int32_t degree[kCleanupPointRoom + 1];
  int32_t next[kCleanupPointRoom + 1][kCleanupNeighbours];     // neighbours
  int32_t via[kCleanupPointRoom + 1][kCleanupNeighbours];      // the segment to each
  bool full = false;  // a table would have overflowed

  bool live(int32_t s) const { return a[s] != 0 || b[s] != 0; }

  bool add_segment(int32_t p, int32_t q) {
    if (ns >= kCleanupSegmentRoom) {
      full = true;
      return false;
    }
    ++ns;
    a[ns] = p;
    b[ns] = q;
    return true;
  }

  // Segment s cut at point p: its second end becomes p, the rest a new segment from p.
  void cut(int32_t s, int32_t p) {
    if (p == a[s] || p == b[s]) return;
    if (add_segment(p, b[s])) b[s] = p;
  }

  bool box_apart(int32_t s, float px, float py) const {
    const float x1 = x[a[s]], x2 = x[b[s]], y1 = y[a[s]], y2 = y[b[s]];
    return px < std::min(x1, x2) - kBoxMargin || px > std::max(x1, x2) + kBoxMargin ||
           py < std::min(y1, y2) - kBoxMargin || py > std::max(y1, y2) + kBoxMargin;
  }
  bool boxes_apart(int32_t s, int32_t t) const {
    return std::max(x[a[s]], x[b[s]]) + kBoxMargin < std::min(x[a[t]], x[b[t]]) ||
           std::max(x[a[t]], x[b[t]]) + kBoxMargin < std::min(x[a[s]], x[b[s]]) ||
           std::max(y[a[s]], y[b[s]]) + kBoxMargin < std::min(y[a[t]], y[b[t]]) ||
           std::max(y[a[t]], y[b[t]]) + kBoxMargin < std::min(y[a[s]], y[b[s]]);
  }
};

float distance(const Graph& g, int32_t p, int32_t q) {
  float d = 0.0f;
  TWOPOINTDISTANCE(g.x[p], g.y[p], g.x[q], g.y[q], d);
  return d;
}

float angle_to(const Graph& g, int32_t p, int32_t q) {
  float a = 0.0f;
  CFG_ANGLE(a, g.x[p], g.y[p], g.x[q], g.y[q]);
  return a;
}

// Step 2.6: every point's neighbours in segment order, sorted by direction where more than two.
void find_neighbours(Graph& g) {
  std::fill(g.degree, g.degree + g.np + 1, 0);
  for (int32_t s = 1; s <= g.ns; ++s) {
    if (!g.live(s)) continue;
    for (int32_t end = 0; end < 2; ++end) {
      const int32_t p = end == 0 ? g.a[s] : g.b[s];
      const int32_t q = end == 0 ? g.b[s] : g.a[s];
      if (g.degree[p] >= kCleanupNeighbours) {
        g.full = true;
        return;
      }
      g.next[p][g.degree[p]] = q;
      g.via[p][g.degree[p]] = s;
      ++g.degree[p];
    }
  }
  for (int32_t p = 1; p <= g.np; ++p) {
    const int32_t d = g.degree[p];
    if (d <= 2) continue;
    float angle[kCleanupNeighbours];
    for (int32_t k = 0; k < d; ++k) angle[k] = angle_to(g, p, g.next[p][k]);
    // Insertion sort: equal directions keep their segment order.
    for (int32_t k = 1; k < d; ++k)
      for (int32_t m = k; m > 0 && angle[m] < angle[m - 1]; --m) {
        std::swap(angle[m], angle[m - 1]);
        std::swap(g.next[p][m], g.next[p][m - 1]);
        std::swap(g.via[p][m], g.via[p][m - 1]);
      }
  }
}

// Step 2: the graph of the polyline x(1..n), y(1..n).
void build(Graph& g, const float* x, const float* y, int32_t n) {
  g.np = n;
  g.ns = 0;
  std::copy(x, x + n, g.x + 1);
  std::copy(y, y + n, g.y + 1);
  for (int32_t i = 1; i < n; ++i) g.add_segment(i, i + 1);
  if (g.full) return;

  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i + 1; j <= n; ++j) {
      if (distance(g, i, j) >= kSamePoint) continue;
      g.x[j] = g.x[i];
      g.y[j] = g.y[i];
      for (int32_t s = 1; s <= g.ns; ++s) {
        if (g.a[s] == j) g.a[s] = i;
        if (g.b[s] == j) g.b[s] = i;
      }
    }

  for (int32_t s = 1; s <= g.ns && !g.full; ++s)
    for (int32_t t = s + 1; t <= g.ns && !g.full; ++t) {
      if (!g.live(s) || !g.live(t) || g.boxes_apart(s, t)) continue;
      float cx = 0.0f, cy = 0.0f;
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(g.x[g.a[s]], g.y[g.a[s]], g.x[g.b[s]], g.y[g.b[s]], g.x[g.a[t]], g.y[g.a[t]], g.x[g.b[t]],
                       g.y[g.b[t]], kSamePoint, cx, cy, f1, f2);
      if (f1 <= 0 || f2 <= 0 || (f1 != 3 && f2 != 3)) continue;
      int32_t p = 0;
      GET_TEMPNODENO(g.x + 1, g.y + 1, g.np, kSamePoint, cx, cy, p, kCleanupPointRoom);
      if (p == 0) {
        g.full = true;
        break;
      }
      if (f1 == 3) g.cut(s, p);
      if (f2 == 3) g.cut(t, p);
    }

  for (int32_t p = 1; p <= g.np && !g.full; ++p)
    for (int32_t s = 1; s <= g.ns && !g.full; ++s) {
      if (!g.live(s) || g.a[s] == p || g.b[s] == p || g.box_apart(s, g.x[p], g.y[p])) continue;
      int32_t on = 0;
      MIDPOINT(g.x[p], g.y[p], g.x[g.a[s]], g.y[g.a[s]], g.x[g.b[s]], g.y[g.b[s]], kSamePoint, on);
      if (on == 3) g.cut(s, p);
    }

  for (int32_t s = 1; s <= g.ns; ++s) {
    if (!g.live(s)) continue;
    if (g.a[s] == g.b[s]) {
      g.a[s] = g.b[s] = 0;
      continue;
    }
    for (int32_t t = s + 1; t <= g.ns; ++t)
      if ((g.a[t] == g.a[s] && g.b[t] == g.b[s]) || (g.a[t] == g.b[s] && g.b[t] == g.a[s])) g.a[t] = g.b[t] = 0;
  }
  if (!g.full) find_neighbours(g);
}

// Steps 3 and 4: the leftmost (or rightmost) point. Points that the merging left without a segment
// stand where the point they were merged into stands, and are passed over.
int32_t choose_end_point(const Graph& g, int32_t mode, bool rightmost) {
  int32_t best = 0;
  for (int32_t p = 1; p <= g.np; ++p) {
    if (g.degree[p] == 0 && g.np > 1) continue;
    if (best == 0) {
      best = p;
      continue;
    }
    const float dx = g.x[p] - g.x[best];
    if (std::fabs(dx) < kEqualX) {
      if (g.degree[best] == 1) continue;
      if (rightmost && g.degree[p] == 1 && g.degree[best] > 1) {
        best = p;
      } else if (mode == kUpper ? g.y[p] < g.y[best] : g.y[p] > g.y[best]) {
        best = p;
      }
    } else if (rightmost ? dx > 0.0f : dx < 0.0f) {
      best = p;
    }
  }
  return best == 0 ? 1 : best;
}

// The neighbour the walk enters first from a start point with several neighbours, as if it arrived
// from the left: the direction just before 180 degrees in the ascending order (upper line) or just
// after it (lower line).
int32_t first_step_from_left(const Graph& g, int32_t p, int32_t mode) {
  int32_t pick = -1;
  float pick_angle = 0.0f;
  for (int32_t k = 0; k < g.degree[p]; ++k) {
    const float a = angle_to(g, p, g.next[p][k]);
    const bool better = mode == kUpper ? (a < 180.0f && (pick < 0 || a > pick_angle))
                                       : (a > 180.0f && (pick < 0 || a < pick_angle));
    if (better) {
      pick = k;
      pick_angle = a;
    }
  }
  if (pick >= 0) return pick;
  // Every direction on the other side: wrap round to the last (upper) or the first (lower) of them.
  for (int32_t k = 0; k < g.degree[p]; ++k) {
    const float a = angle_to(g, p, g.next[p][k]);
    if (pick < 0 || (mode == kUpper ? a > pick_angle : a < pick_angle)) {
      pick = k;
      pick_angle = a;
    }
  }
  return pick;
}

// Step 5: a dead end hanging off a point of more than two neighbours, not at the start or the end,
// loses its segment; false when there is none.
bool remove_one_spur(Graph& g, int32_t start, int32_t end) {
  for (int32_t p = 1; p <= g.np; ++p) {
    if (g.degree[p] <= 2) continue;
    for (int32_t k = 0; k < g.degree[p]; ++k) {
      const int32_t q = g.next[p][k];
      if (g.degree[q] <= 1 && q != start && q != end) {
        const int32_t s = g.via[p][k];
        g.a[s] = g.b[s] = 0;
        return true;
      }
    }
  }
  return false;
}

void say_left_as_collected() {
  prompt(GBK("剖面轮廓线太复杂, 未加整理, 按原样画出 !\\"));
}

}  // namespace

void GET_TEMPNODENO(float* x, float* y, int32_t& n, const float& tol, const float& xp, const float& yp,
                    int32_t& node, const int32_t& room) {
  for (int32_t i = 0; i < n; ++i) {
    float d = 0.0f;
    TWOPOINTDISTANCE(x[i], y[i], xp, yp, d);
    if (d < tol) {
      node = i + 1;
      return;
    }
  }
  if (n >= room) {
    node = 0;
    return;
  }
  x[n] = xp;
  y[n] = yp;
  ++n;
  node = n;
}

void DEL_UPDORECOVERLINE(float* x, float* y, int32_t& n, const int32_t& mode, const int32_t& room) {
  if (n <= 1) return;
  const int32_t kept_room = std::min(room, kCleanupPointRoom);
  if (n > kept_room) {
    say_left_as_collected();
    return;
  }
  float given_x[kCleanupPointRoom], given_y[kCleanupPointRoom];
  const int32_t given_n = n;
  std::copy(x, x + n, given_x);
  std::copy(y, y + n, given_y);
  auto give_up = [&] {
    std::copy(given_x, given_x + given_n, x);
    std::copy(given_y, given_y + given_n, y);
    n = given_n;
    say_left_as_collected();
  };

  // Step 1: of two consecutive points closer than 1.0 the first goes.
  for (int32_t i = 0; i + 1 < n;) {
    float d = 0.0f;
    TWOPOINTDISTANCE(x[i], y[i], x[i + 1], y[i + 1], d);
    if (d < kSamePoint) {
      std::memmove(x + i, x + i + 1, sizeof(float) * (n - i - 1));
      std::memmove(y + i, y + i + 1, sizeof(float) * (n - i - 1));
      --n;
    } else {
      ++i;
    }
  }

  Graph g;
  int32_t start = 1, end = 1;
  // Steps 2 to 5. Each rebuild drops at least one point and each spur pass one segment, so both end.
  for (bool rebuilt = true; rebuilt;) {
    rebuilt = false;
    build(g, x, y, n);
    if (g.full) return give_up();
    for (;;) {
      start = choose_end_point(g, mode, false);
      if (start > 1 && start <= n) {
        std::memmove(x, x + start - 1, sizeof(float) * (n - start + 1));
        std::memmove(y, y + start - 1, sizeof(float) * (n - start + 1));
        n -= start - 1;
        rebuilt = true;
        break;
      }
      end = choose_end_point(g, mode, true);
      if (!remove_one_spur(g, start, end)) break;
      find_neighbours(g);
      if (g.full) return give_up();
    }
  }

  // Step 6: the walk. A segment taken a second time the same way would repeat the walk for ever, so
  // the walk ends there; it has then used every segment it can reach each way at most once.
  bool used[kCleanupSegmentRoom + 1][2] = {};
  float out_x[kCleanupPointRoom], out_y[kCleanupPointRoom];
  int32_t k_out = 0;
  out_x[k_out] = g.x[start];
  out_y[k_out] = g.y[start];
  ++k_out;
  int32_t previous = 0, current = start;
  for (;;) {
    const int32_t d = g.degree[current];
    if (d == 0 || current == end || (d == 1 && current != start)) break;
    int32_t k = 0;
    if (previous == 0) {
      k = d == 1 ? 0 : first_step_from_left(g, current, mode);
    } else {
      int32_t p = 0;
      while (p < d && g.next[current][p] != previous) ++p;
      if (p == d) p = 0;
      k = mode == kUpper ? (p == 0 ? d - 1 : p - 1) : (p == d - 1 ? 0 : p + 1);
    }
    const int32_t s = g.via[current][k];
    const int32_t way = g.a[s] == current ? 0 : 1;
    if (used[s][way]) break;
    used[s][way] = true;
    previous = current;
    current = g.next[current][k];
    if (k_out >= kept_room) return give_up();
    out_x[k_out] = g.x[current];
    out_y[k_out] = g.y[current];
    ++k_out;
  }

  // Step 7.
  n = k_out;
  std::copy(out_x, out_x + n, x);
  std::copy(out_y, out_y + n, y);

  // Step 8: a bottom line stepping back to the left is made upright at one of the two x. Each fix
  // makes one segment upright; the scans are held to a few times the points, enough for any line
  // whose fixes do not undo each other.
  if (mode == kUpper) return;
  for (int32_t scans = 0; scans < 4 * n + 4; ++scans) {
    bool fixed = false;
    for (int32_t i = 1; i + 1 < n; ++i) {
      if (x[i] - x[i + 1] < kBackStep) continue;
      float before = 0.0f;
      CFG_ANGLE(before, x[i - 1], y[i - 1], x[i], y[i]);
      if (before > 0.0f && before <= 180.0f) x[i + 1] = x[i];
      else x[i] = x[i + 1];
      fixed = true;
      break;
    }
    if (!fixed) break;
  }
}

}  // namespace qm
