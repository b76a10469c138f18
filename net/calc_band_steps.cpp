// The neighbours of the computed bands across their direction, and the merging of equal strips of
// neighbouring bands, on the working words of the band records.
#include "net/calc_band_steps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/cfg.h"
#include "base/sorting.h"
#include "blocks/calcrein_block.h"
#include "net/calc_display.h"
#include "net/net_nodes.h"

namespace qm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// The cross line through a band's midpoint reaches this far below and above it; distances along it
// are measured from its far end below.
constexpr double kCrossBelow = 19000.0;
constexpr double kCrossAbove = 20000.0;
constexpr double kCrossOrigin = 20000.0;
// Bands of one direction: within this of each other's angle.
constexpr float kSameDirection = 0.01f;
// A band this near across is part of the same strip, not a neighbour.
constexpr float kNotANeighbourWithin = 1000.0f;
constexpr float kCrossTolerance = 1.0f;

int32_t band_limit() { return std::clamp(CCALCREIN.band_count, 0, kMaxCalcBands); }
int16_t* words_of(int32_t i) { return CCALCREIN.bands[i - 1].words; }

float angle_apart(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

int16_t to_i16(double v) {
  return static_cast<int16_t>(std::clamp<double>(std::round(v), INT16_MIN, INT16_MAX));
}

// The bars of a strip of face F: diameter, spacing and grade, from the strip's diameter word on
// (the column strip's words and the middle strip's lie alike).
struct Strip {
  int16_t diameter, spacing, grade;
  bool operator==(const Strip&) const = default;
};
Strip strip_of(const int16_t* w, int32_t diameters, int32_t f) {
  return {band_word(w, diameters + f), band_word(w, diameters + 2 + f), band_word(w, diameters + 4 + f)};
}

struct Candidate {
  int32_t band;
  float x, y;
};

}  // namespace

bool band_on_net(const int16_t* words, BandOnNet& axis) {
  const int32_t c1 = band_word(words, kBandNode1), c2 = band_word(words, kBandNode2);
  if (c1 == 0 || !calc_node_in_list(c1) || !calc_node_in_list(c2)) return false;
  axis.x1 = calc_node_x(c1), axis.y1 = calc_node_y(c1);
  axis.x2 = calc_node_x(c2), axis.y2 = calc_node_y(c2);
  int32_t is_new = 0;
  ADD_NODENO(axis.x1, axis.y1, axis.n1, is_new);
  if (axis.n1 == 0) return false;
  ADD_NODENO(axis.x2, axis.y2, axis.n2, is_new);
  if (axis.n2 == 0) return false;
  CFG_ANGLE(axis.theta, axis.x1, axis.y1, axis.x2, axis.y2);
  axis.length = std::hypot(axis.x2 - axis.x1, axis.y2 - axis.y1);
  return true;
}

bool band_has_column_strip(int32_t i) {
  const int16_t* w = words_of(i);
  return band_word(w, kBandNode1) != 0 &&
         (band_word(w, kBandColumnDiameters) != 0 || band_word(w, kBandColumnDiameters + 1) != 0);
}

void SOLVE_CALC_BANDREIN_NEXTNO() {
  const int32_t n = band_limit();
  for (int32_t i = 1; i <= n; ++i) {
    int16_t* w = words_of(i);
    band_word(w, kBandUpperNeighbour) = band_word(w, kBandLowerNeighbour) = 0;
    band_word(w, kBandUpperDistance) = band_word(w, kBandLowerDistance) = 0;
    for (int32_t f = 0; f < 2; ++f) {
      band_word(w, kBandStripUpperWidths + f) = band_word(w, kBandUpperWidth);
      band_word(w, kBandStripLowerWidths + f) = band_word(w, kBandLowerWidth);
    }
  }
  // Every band with column strips placed on the net once: a band the node store cannot take has no
  // axis and is nobody's neighbour.
  std::vector<BandOnNet> axes(static_cast<std::size_t>(n) + 1);
  std::vector<bool> placed(static_cast<std::size_t>(n) + 1, false);
  for (int32_t i = 1; i <= n; ++i)
    if (band_has_column_strip(i)) placed[static_cast<std::size_t>(i)] = band_on_net(words_of(i), axes[static_cast<std::size_t>(i)]);

  std::vector<Candidate> candidates;
  std::vector<int32_t> order;
  std::vector<float> xs, ys, keys;
  for (int32_t b = 1; b <= n; ++b) {
    if (!placed[static_cast<std::size_t>(b)]) continue;
    const BandOnNet& pb = axes[static_cast<std::size_t>(b)];
    const double t = (pb.theta + 90.0) * kDegree;
    const float wx = static_cast<float>(std::cos(t)), wy = static_cast<float>(std::sin(t));
    const float mx = (pb.x1 + pb.x2) / 2.0f, my = (pb.y1 + pb.y2) / 2.0f;
    const float ax = mx - static_cast<float>(kCrossBelow) * wx, ay = my - static_cast<float>(kCrossBelow) * wy;
    const float bx = mx + static_cast<float>(kCrossAbove) * wx, by = my + static_cast<float>(kCrossAbove) * wy;
    candidates.assign(1, Candidate{b, mx, my});
    for (int32_t c = 1; c <= n; ++c) {
      if (c == b || !placed[static_cast<std::size_t>(c)]) continue;
      const BandOnNet& pc = axes[static_cast<std::size_t>(c)];
      if (angle_apart(pc.theta, pb.theta) > kSameDirection) continue;
      float cx = 0, cy = 0;
      int32_t f1 = 0, f2 = 0;
      CFG_SEGINTERSECT(ax, ay, bx, by, pc.x1, pc.y1, pc.x2, pc.y2, kCrossTolerance, cx, cy, f1, f2);
      if (f1 >= 3 && f2 >= 3) {
        candidates.push_back({c, cx, cy});
        continue;
      }
      // A shorter band beside the middle part of B only: its own cross line finds B.
      if (!(pb.length > pc.length)) continue;
      const float ncx = (pc.x1 + pc.x2) / 2.0f, ncy = (pc.y1 + pc.y2) / 2.0f;
      float dx = 0, dy = 0;
      int32_t g1 = 0, g2 = 0;
      CFG_SEGINTERSECT(ncx - static_cast<float>(kCrossBelow) * wx, ncy - static_cast<float>(kCrossBelow) * wy,
                       ncx + static_cast<float>(kCrossAbove) * wx, ncy + static_cast<float>(kCrossAbove) * wy, pb.x1,
                       pb.y1, pb.x2, pb.y2, kCrossTolerance, dx, dy, g1, g2);
      if (g1 > 2 && g2 > 2) candidates.push_back({c, cx, cy});
    }
    const float ox = mx - static_cast<float>(kCrossOrigin) * wx, oy = my - static_cast<float>(kCrossOrigin) * wy;
    const float own = std::hypot(mx - ox, my - oy);
    order.clear();
    xs.clear();
    ys.clear();
    keys.clear();
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const float d = std::hypot(candidates[k].x - ox, candidates[k].y - oy);
      if (k > 0 && std::fabs(d - own) <= kNotANeighbourWithin) continue;
      order.push_back(candidates[k].band);
      xs.push_back(candidates[k].x);
      ys.push_back(candidates[k].y);
      keys.push_back(d);
    }
    const int32_t count = static_cast<int32_t>(order.size());
    SOLVE_RANGE(order.data(), xs.data(), ys.data(), keys.data(), count);
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), b) - order.begin());
    int16_t* w = words_of(b);
    if (at > 0) {
      band_word(w, kBandLowerNeighbour) = static_cast<int16_t>(order[at - 1]);
      band_word(w, kBandLowerDistance) = to_i16(keys[at] - keys[at - 1]);
    }
    if (at + 1 < order.size()) {
      band_word(w, kBandUpperNeighbour) = static_cast<int16_t>(order[at + 1]);
      band_word(w, kBandUpperDistance) = to_i16(keys[at + 1] - keys[at]);
    }
  }
}

void MERGE_BAND_COLUMN_SPAN() {
  const int32_t n = band_limit();
  for (int32_t b = 1; b <= n; ++b) {
    int16_t* w = words_of(b);
    const int32_t u = band_word(w, kBandUpperNeighbour);
    if (band_word(w, kBandNode1) == 0 || u < 1 || u > n) continue;
    int16_t* v = words_of(u);
    const int16_t distance = band_word(w, kBandUpperDistance);
    for (int32_t f = 0; f < 2; ++f) {
      if (band_word(w, kBandColumnDiameters + f) == 0 || band_word(w, kBandMiddleDiameters + f) == 0) continue;
      int16_t& upper = band_word(w, kBandStripUpperWidths + f);
      int16_t& neighbour_lower = band_word(v, kBandStripLowerWidths + f);
      if (strip_of(w, kBandMiddleDiameters, f) == strip_of(w, kBandColumnDiameters, f)) {
        upper = static_cast<int16_t>(distance - neighbour_lower);
        band_word(w, kBandMiddleDiameters + f) = 0;
        if (strip_of(w, kBandColumnDiameters, f) == strip_of(v, kBandColumnDiameters, f)) {
          upper = distance;
          neighbour_lower = 0;
        }
      } else if (strip_of(w, kBandMiddleDiameters, f) == strip_of(v, kBandColumnDiameters, f)) {
        neighbour_lower = static_cast<int16_t>(distance - upper);
        band_word(w, kBandMiddleDiameters + f) = 0;
      }
    }
  }
}

}  // namespace qm
