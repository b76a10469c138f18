// The slab pieces along a section's cut: the crossings of CSECTION walked in order, each run of
// crossings with slab between them collected as a top and a bottom point list, with its beams, steps
// and slopes. The in-place and the dragged section figures both draw from these lists.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "blocks/net_data.h"
#include "blocks/param_blocks.h"

namespace qm {

// A crossing adds at most six top points (three each side of its beam) and four bottom points; an
// open end adds one point to each list, and a fill draws both lists as one polygon.
inline constexpr int32_t kOutlineTopRoom = 6 * kMaxSectionCrossings + 2;
inline constexpr int32_t kOutlineBottomRoom = 4 * kMaxSectionCrossings + 2;
inline constexpr int32_t kOutlineFillRoom = kOutlineTopRoom + kOutlineBottomRoom;

// The levels of the crossing list: the lowest bottom and the highest top (kNoSlabLevel not counted;
// kNoSlabLevel when there is none), and the reference level, the lower of the first crossing's
// bottoms.
struct SectionLevels {
  int32_t lowest_bottom = kNoSlabLevel;
  int32_t highest_top = kNoSlabLevel;
  int32_t reference = kNoSlabLevel;
};
SectionLevels section_levels();

struct SlabPiece {
  float top_x[kOutlineTopRoom], top_y[kOutlineTopRoom];
  int32_t ntop = 0;
  float bot_x[kOutlineBottomRoom], bot_y[kOutlineBottomRoom];
  int32_t nbot = 0;
  bool started_open = false;  // else started at a slab edge
  bool ended_open = false;    // the last crossing with slab on its right
  bool full = false;          // a point found no room and was left out

  void clear() {
    ntop = nbot = 0;
    started_open = ended_open = full = false;
  }
  void add_top(float x, float y) { add(top_x, top_y, ntop, kOutlineTopRoom, x, y); }
  void add_bottom(float x, float y) { add(bot_x, bot_y, nbot, kOutlineBottomRoom, x, y); }

 private:
  void add(float* px, float* py, int32_t& n, int32_t room, float x, float y) {
    if (n >= room) {
      full = true;
      return;
    }
    px[n] = x;
    py[n] = y;
    ++n;
  }
};

// Walks the crossings with crossing 1's net line at x = x0 and level L at y = y0 + L - reference;
// calls ended(piece) when a piece ends (no slab after a crossing, or the last crossing), then
// empties the piece and looks for the next one's start.
template <class Ended>
void walk_slab_pieces(float x0, float y0, int32_t reference, SlabPiece& piece, Ended&& ended) {
  const int32_t n = std::clamp(CSECTION.crossing_count, 0, kMaxSectionCrossings);
  auto y_of = [&](int32_t level) { return y0 + static_cast<float>(level - reference); };
  piece.clear();
  bool looking = true;
  float x = x0;
  for (int32_t k = 1; k <= n; ++k) {
    const CROSSING_RECORD& c = CSECTION.crossing(k);
    int32_t tl = c.left_top, bl = c.left_bottom, tr = c.right_top, br = c.right_bottom;
    int32_t b = c.beam_width, hb = c.beam_height;
    const bool first = looking;
    if (looking) {
      looking = false;
      piece.started_open = tl != kNoSlabLevel;
    }
    // No slab before the crossing: its right side stands for both (the start of a piece at an edge).
    if (tl == kNoSlabLevel) {
      tl = tr;
      bl = br;
    }
    bool ends = false, at_edge = false;
    if (tr == kNoSlabLevel) {
      tr = tl;
      br = bl;
      ends = at_edge = true;
    } else if (k == n) {
      ends = true;
      piece.ended_open = true;
    }
    const int32_t m = std::min(bl, br);
    if (std::min(tl, tr) - m > hb) {
      hb = std::min(tl, tr) - m;
      b = 0;
    }
    const float xl = x - b / 2.0f, xr = x + b / 2.0f;

    // The bottom: from the beam's level out by the step width, then up the slope to a higher side.
    const float l1x = xl - c.left_step;
    float l2x = l1x;
    const bool l2 = bl > m;
    if (l2) {
      const float t = std::tan(c.left_slope);
      l2x = t > 0.0f ? l1x - (bl - m) / t : l1x;
    }
    const float r1x = xr + c.right_step;
    float r2x = r1x;
    const bool r2 = br > m;
    if (r2) {
      const float t = std::tan(c.right_slope);
      r2x = t > 0.0f ? r1x + (br - m) / t : r1x;
    }
    const float outer_left = l2 ? l2x : l1x, outer_right = r2 ? r2x : r1x;

    // The top, left of the beam from the outermost point inwards, then right of it outwards.
    const float beam_top = y_of(m) + hb;
    if (hb == tl - m) {
      piece.add_top(first ? outer_left : xl, beam_top);
    } else {
      if (first && !piece.started_open) piece.add_top(outer_left, y_of(tl));
      piece.add_top(xl, y_of(tl));
      piece.add_top(xl, beam_top);
    }
    if (hb == tr - m) {
      piece.add_top(outer_right, beam_top);
    } else {
      piece.add_top(xr, beam_top);
      piece.add_top(xr, y_of(tr));
      if (at_edge) piece.add_top(outer_right, y_of(tr));
    }
    if (l2) piece.add_bottom(l2x, y_of(bl));
    piece.add_bottom(l1x, y_of(m));
    piece.add_bottom(r1x, y_of(m));
    if (r2) piece.add_bottom(r2x, y_of(br));

    if (ends) {
      ended(piece);
      piece.clear();
      looking = true;
    }
    x += static_cast<float>(c.distance_to_next);
  }
}

}  // namespace qm
