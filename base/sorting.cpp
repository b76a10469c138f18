// Selection sorts and list routines over the module's 1-based lists. The sorts are deliberately not
// stable and each keeps its own tie rule: callers sort a key and read companion arrays afterwards.
#include "base/sorting.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qm {
namespace {

// One selection sort for all: `takes(j, p)` says whether position j replaces the current choice p;
// `exchange(i, p)` swaps the key and every companion at the two positions (0-based).
template <typename Takes, typename Exchange>
void selection_sort(int32_t n, Takes takes, Exchange exchange) {
  for (int32_t i = 0; i + 1 < n; ++i) {
    int32_t p = i;
    for (int32_t j = i + 1; j < n; ++j) {
      if (takes(j, p)) p = j;
    }
    if (p != i) exchange(i, p);
  }
}

}  // namespace

void RANGE_INTEGERMINTOMAX(int16_t* a, const int32_t& n) {
  selection_sort(n, [&](int32_t j, int32_t p) { return a[j] < a[p]; },
                 [&](int32_t i, int32_t p) { std::swap(a[i], a[p]); });
}

void RANGE_INTEGER4MINTOMAX(int32_t* a, const int32_t& n) {
  selection_sort(n, [&](int32_t j, int32_t p) { return a[j] < a[p]; },
                 [&](int32_t i, int32_t p) { std::swap(a[i], a[p]); });
}

void RANGE_INTEGER4MINTOMAX2(int32_t* a, int32_t* b, const int32_t& n) {
  selection_sort(n, [&](int32_t j, int32_t p) { return a[j] < a[p]; },
                 [&](int32_t i, int32_t p) {
                   std::swap(a[i], a[p]);
                   std::swap(b[i], b[p]);
                 });
}

namespace {

// Below this the selection sort's scans cost less than keeping the tree.
constexpr int32_t kTreeFromEntries = 64;

// The selection sort of SOLVE_RANGE, step by step. Its scan from position i keeps i when the key
// there is no number (no key is smaller than that), and otherwise ends on the first of the smallest
// keys that are numbers; the tree holds, for each range of positions, the first of its smallest
// keys that are numbers (-1 for none), and is mended at the two positions each exchange changes.
void solve_range_by_tree(int32_t* a, float* b, float* c, float* key, int32_t n) {
  int32_t leaves = 1;
  while (leaves < n) leaves *= 2;
  std::vector<int32_t> tree(2 * static_cast<size_t>(leaves), -1);
  auto better = [&](int32_t l, int32_t r) {
    if (l < 0) return r;
    if (r < 0) return l;
    return key[r] < key[l] ? r : l;
  };
  auto set = [&](int32_t i) {
    size_t at = static_cast<size_t>(leaves + i);
    tree[at] = std::isnan(key[i]) ? -1 : i;
    for (at /= 2; at >= 1; at /= 2) tree[at] = better(tree[2 * at], tree[2 * at + 1]);
  };
  for (int32_t i = 0; i < n; ++i) tree[static_cast<size_t>(leaves + i)] = std::isnan(key[i]) ? -1 : i;
  for (size_t at = static_cast<size_t>(leaves) - 1; at >= 1; --at) tree[at] = better(tree[2 * at], tree[2 * at + 1]);
  // The first smallest from position i to the end: the ranges are taken left to right.
  auto first_smallest_from = [&](int32_t i) {
    int32_t left = -1, right = -1;
    size_t lo = static_cast<size_t>(leaves + i), hi = static_cast<size_t>(leaves + n);
    int32_t rights[64];
    int32_t count = 0;
    for (; lo < hi; lo /= 2, hi /= 2) {
      if (lo & 1) left = better(left, tree[lo++]);
      if (hi & 1) rights[count++] = tree[--hi];
    }
    while (count > 0) right = better(right, rights[--count]);
    return better(left, right);
  };
  for (int32_t i = 0; i + 1 < n; ++i) {
    if (std::isnan(key[i])) continue;
    const int32_t p = first_smallest_from(i);
    if (p == i) continue;
    std::swap(a[i], a[p]);
    std::swap(b[i], b[p]);
    std::swap(c[i], c[p]);
    std::swap(key[i], key[p]);
    set(i);
    set(p);
  }
}

}  // namespace

void SOLVE_RANGE(int32_t* a, float* b, float* c, float* key, const int32_t& n) {
  if (n < kTreeFromEntries) {
    solve_range_by_plain_scan(a, b, c, key, n);
    return;
  }
  solve_range_by_tree(a, b, c, key, n);
}

void solve_range_by_plain_scan(int32_t* a, float* b, float* c, float* key, const int32_t& n) {
  selection_sort(n, [&](int32_t j, int32_t p) { return key[j] < key[p]; },
                 [&](int32_t i, int32_t p) {
                   std::swap(a[i], a[p]);
                   std::swap(b[i], b[p]);
                   std::swap(c[i], c[p]);
                   std::swap(key[i], key[p]);
                 });
}

void RANGE_COOR_MINTOMAX(const int32_t& kind, const int32_t& n, float* x, float* y, int16_t* index) {
  const float* k = kind == 2 ? y : x;
  selection_sort(n, [&](int32_t j, int32_t p) { return k[j] <= k[p]; },
                 [&](int32_t i, int32_t p) {
                   std::swap(x[i], x[p]);
                   std::swap(y[i], y[p]);
                   std::swap(index[i], index[p]);
                 });
}

void RANGE_COORXY(const int32_t& kind, const int32_t& n, float* x, float* y, int16_t* index) {
  if (kind == 1) {
    selection_sort(n, [&](int32_t j, int32_t p) { return y[j] >= y[p]; },
                   [&](int32_t i, int32_t p) {
                     std::swap(y[i], y[p]);
                     std::swap(index[i], index[p]);
                   });
  } else {
    selection_sort(n, [&](int32_t j, int32_t p) { return x[j] < x[p]; },
                   [&](int32_t i, int32_t p) {
                     std::swap(x[i], x[p]);
                     std::swap(index[i], index[p]);
                   });
  }
}

void SORT_REGIONCOOR(float* x, float* y, const int32_t& n) {
  if (n <= 0) return;
  int32_t k = 0;
  float bx = x[0];
  float by = y[0];
  for (int32_t i = 0; i < n; ++i) {
    const bool better = std::fabs(by - y[i]) < 0.01f ? x[i] < bx : y[i] < by;
    if (better) {
      k = i;
      bx = x[i];
      by = y[i];
    }
  }
  // Rotating in place keeps the corner order without asking the caller for a second copy's room.
  if (k > 0) {
    std::rotate(x, x + k, x + n);
    std::rotate(y, y + k, y + n);
  }
}

void EXCHANGE_INTDATA(int32_t& i, int32_t& j) { std::swap(i, j); }

void ZEROI(int32_t* a, const int32_t& n) {
  for (int32_t i = 0; i < n; ++i) a[i] = 0;
}

void DEL_ZEROI2(int32_t& n, int16_t* a) {
  if (n <= 0) return;
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (a[i] != 0) a[kept++] = a[i];
  }
  n = kept;
}

void QUZHENG(int32_t& length) {
  const int32_t q = length / 10;
  const int32_t d = length - 10 * q;
  if (d < 4) {
    length = 10 * q;
  } else if (d <= 7) {
    length = 10 * q + 5;
  } else {
    length = 10 * q + 10;
  }
}

void GET_REINFIXLEN(const int32_t& grade, const int32_t& concrete, const int32_t& diameter,
                    const int32_t& seismic, const float& lap_factor, int32_t& anchorage,
                    int32_t& lap) {
  // Design tensile strengths ft of C15..C80 (GB 50010-2002), in N/mm2.
  static constexpr float kTensile[14] = {0.91f, 1.10f, 1.27f, 1.43f, 1.57f, 1.71f, 1.80f,
                                         1.89f, 1.96f, 2.04f, 2.09f, 2.14f, 2.18f, 2.22f};
  if (concrete < 10 || concrete > 84) {
    anchorage = 0;
    lap = 0;
    return;
  }
  float fy = 210.0f;
  float alpha = 0.16f;
  if (grade == 2) {
    fy = 300.0f;
    alpha = 0.14f;
  } else if (grade == 3) {
    fy = 360.0f;
    alpha = 0.14f;
  }
  int32_t k = concrete / 5 - 2;
  if (k == 0) k = 2;  // C10 and C14 take the strength of C20
  const float ft = kTensile[k - 1];

  int32_t la = static_cast<int32_t>(alpha * fy * static_cast<float>(diameter) / ft);
  if (diameter > 25) la = static_cast<int32_t>(static_cast<float>(la) * 1.1f);
  if (seismic == 3) {
    la = static_cast<int32_t>(static_cast<float>(la) * 1.05f);
  } else if (seismic < 3 && seismic != 0) {
    la = static_cast<int32_t>(static_cast<float>(la) * 1.15f);
  }
  int32_t ll = static_cast<int32_t>(static_cast<float>(la) * lap_factor);
  if (la < 250) la = 250;
  if (ll < 300) ll = 300;
  QUZHENG(la);
  QUZHENG(ll);
  anchorage = la;
  lap = ll;
}

}  // namespace qm
