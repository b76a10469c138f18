// Editing computed items: the live previews, the corner moves of a region, and the write-back of the
// edit dialogs.
#include "net/calc_edit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "net/calc_display.h"
#include "net/calc_import.h"
#include "net/net_nodes.h"

namespace qm {
namespace {

// The count is held to 0..kEditStackRoom so that loops over the list stay inside it. Callers still
// have to check each entry, because an item number in the list can be zero or negative.
int32_t pick_count() { return std::clamp(CLAYREIN.picked_bar_count, 0, kEditStackRoom); }
int16_t* pick_list() { return CEDITSTACK.picked_first; }

// Record words are 16 bits wide, so a dialog value outside their range is held at the nearest
// limit instead of wrapping: 40000 is stored as 32767, not as a negative number.
int16_t two_bytes(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }
// Angles are stored as whole hundredths of a degree. The product is rounded, not cut, so a float
// slightly under its decimal value still lands on the right number: 22.5 gives 2250.
int32_t hundredths(float degrees) { return static_cast<int32_t>(std::lround(static_cast<double>(degrees) * 100.0)); }

// The preview's frame: the highlight layer cleared, its pen set, each valid pick handed to DRAW.
template <class Draw>
void preview_picks(int32_t room, Draw&& draw) {
  // The layer is emptied before the picks are drawn, so each call replaces the previous preview
  // and repeated calls while the dialog changes do not pile up. Entries outside 1..ROOM are passed
  // over, as DRAW uses the number as an index into the store.
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
  CFG_PEN(CLAYREIN.highlight_layer, 0, 1, kCalcHighlightColour, CLAYREIN.pen_tag);
  for (int32_t k = 0, n = pick_count(); k < n; ++k) {
    const int32_t i = pick_list()[k];
    if (i >= 1 && i <= room) draw(i);
  }
}

// With FIRST 6, three entries write words 6 to 8 and five write 6 to 10. The remaining overhang
// words keep their values.
void set_overhangs(int16_t* w, int32_t first, int32_t value, int32_t entries) {
  for (int32_t k = 0; k < entries; ++k) band_word(w, first + k) = two_bytes(value);
}

// The parts of a band's words that an edit chose: the column and middle strips' bars, the widths and
// the overhangs.
void set_band_words(int16_t* w, int32_t fcolumn, int32_t column_top_d, int32_t column_top_s, int32_t column_bottom_d,
                    int32_t column_bottom_s, int32_t fmiddle, int32_t middle_top_d, int32_t middle_top_s,
                    int32_t middle_bottom_d, int32_t middle_bottom_s, int32_t fwidths, int32_t upper, int32_t lower,
                    int32_t foverhangs, int32_t start, int32_t end, int32_t overhang_entries) {
  // Each group is written only when its flag is exactly 1; the other words keep what the record
  // held. The source, the nodes and the grades are never touched here. The arguments come as
  // diameter and spacing per face, while the record keeps both diameters together and then both
  // spacings, the top value first in each pair.
  if (fcolumn == 1) {
    band_word(w, kBandColumnDiameters) = two_bytes(column_top_d);
    band_word(w, kBandColumnDiameters + 1) = two_bytes(column_bottom_d);
    band_word(w, kBandColumnSpacings) = two_bytes(column_top_s);
    band_word(w, kBandColumnSpacings + 1) = two_bytes(column_bottom_s);
  }
  if (fmiddle == 1) {
    band_word(w, kBandMiddleDiameters) = two_bytes(middle_top_d);
    band_word(w, kBandMiddleDiameters + 1) = two_bytes(middle_bottom_d);
    band_word(w, kBandMiddleSpacings) = two_bytes(middle_top_s);
    band_word(w, kBandMiddleSpacings + 1) = two_bytes(middle_bottom_s);
  }
  if (fwidths == 1) {
    band_word(w, kBandUpperWidth) = two_bytes(upper);
    band_word(w, kBandLowerWidth) = two_bytes(lower);
  }
  if (foverhangs == 1) {
    set_overhangs(w, kBandStartOverhangs, start, overhang_entries);
    set_overhangs(w, kBandEndOverhangs, end, overhang_entries);
  }
}

constexpr const char* kCornerPrompt = "请用光标选取: 要移动的角点,[Esc]结束选取\\";

// The host's exclusive-or and store modes as a corner move found them, put back when it ends.
class SavedModes {
 public:
  // Both members go in as 9999. One that still holds 9999 afterwards counts as not reported, and
  // the destructor then leaves that mode alone.
  SavedModes() {
    CFG_XORMODE(xor_);
    CFG_STOREMODE(store_);
  }
  ~SavedModes() {
    if (xor_ != 9999) CFG_XORMODE(xor_);
    if (store_ != 9999) CFG_STOREMODE(store_);
  }
  // A copy would put the modes back a second time, at the end of its own life, so copying is ruled
  // out.
  SavedModes(const SavedModes&) = delete;
  SavedModes& operator=(const SavedModes&) = delete;

 private:
  int32_t xor_ = 9999, store_ = 9999;
};

// H is half the side of the square and its border counts as inside. A coordinate that is not a
// number is never inside.
bool in_square(float px, float py, float x, float y, float h) { return std::fabs(px - x) <= h && std::fabs(py - y) <= h; }

// The first flagged net node in the square about (x, y), in node order; 0 when none.
int32_t flagged_node_at(float x, float y, float h) {
  // The whole table is scanned and the used flags decide, not the node count. With several nodes
  // in the square the lowest number wins, not the nearest one.
  for (int32_t n = 1; n <= kMaxNetNodes; ++n)
    if (CNETDATA.node_used[n - 1] != 0 && in_square(net_node_x(n), net_node_y(n), x, y, h)) return n;
  return 0;
}

}  // namespace

void SHOW_MODIFY_CALCREGIONREIN(int32_t& ftop, int32_t& fbottom, int32_t& fangle, int32_t& top_d, int32_t& top_s,
                                int32_t& bottom_d, int32_t& bottom_s, float& angle) {
  // The number of picks is passed on as the CORNERS argument, which draws a numbered outline only
  // at exactly 1. It therefore has to be set before the picks are drawn.
  CNETDATA.computed_region_word = pick_count();
  preview_picks(kMaxCalcRegions, [&](int32_t i) {
    REGIONREIN_RECORD& r = CCALCREIN.working_region;
    // A fresh copy of the stored region is taken for each pick, so the dialog's values go into the
    // working record alone and nothing from one pick carries over to the next.
    r = CCALCREIN.regions[i - 1];
    if (ftop == 1) {
      r.diameters[0] = two_bytes(top_d);
      r.spacings[0] = two_bytes(top_s);
    }
    if (fbottom == 1) {
      r.diameters[1] = two_bytes(bottom_d);
      r.spacings[1] = two_bytes(bottom_s);
    }
    if (fangle == 1) r.angle = hundredths(angle);
    SHOW_SINGLEREGIONDATA(i, CNETDATA.computed_region_word, kCalcHighlightColour);
  });
}

void SHOW_MODIFY_CALCSIDEREIN(int32_t& fbars, int32_t& diameter, int32_t& spacing, int32_t& flengths, int32_t& left,
                              int32_t& right) {
  preview_picks(kMaxCalcSupports, [&](int32_t i) {
    SIDEREIN_RECORD& r = CCALCREIN.working_support;
    r = CCALCREIN.supports[i - 1];
    if (fbars == 1) {
      r.diameter = two_bytes(diameter);
      r.spacing = two_bytes(spacing);
    }
    // The two lengths are assigned as given, without the 16-bit limit that the bar values go
    // through.
    if (flengths == 1) {
      r.left_length = left;
      r.right_length = right;
    }
    SHOW_SINGLESIDEDATA(0, kCalcHighlightColour);
  });
}

void SHOW_MODIFY_CALCCOLUBOTREIN(int32_t& fbars, int32_t& fsizes, int32_t& d1, int32_t& s1, int32_t& left1,
                                 int32_t& right1, int32_t& upper1, int32_t& lower1, float& angle1, int32_t& d2,
                                 int32_t& s2, int32_t& left2, int32_t& right2, int32_t& upper2, int32_t& lower2,
                                 float& angle2) {
  preview_picks(kMaxCalcColumnBottoms, [&](int32_t i) {
    COLUBOTREIN_RECORD& r = CCALCREIN.working_column_bottom;
    r = CCALCREIN.column_bottoms[i - 1];
    if (fbars == 1) {
      r.diameters[0] = two_bytes(d1);
      r.spacings[0] = two_bytes(s1);
      r.diameters[1] = two_bytes(d2);
      r.spacings[1] = two_bytes(s2);
    }
    if (fsizes == 1) {
      // Row 0 holds the first set of sizes and row 1 the second, matching index K of the record's
      // arrays. Lengths and widths are limited to 16 bits and the angles become hundredths of a
      // degree.
      const int32_t sizes[2][4] = {{left1, right1, upper1, lower1}, {left2, right2, upper2, lower2}};
      const float angles[2] = {angle1, angle2};
      for (int k = 0; k < 2; ++k) {
        r.left_lengths[k] = two_bytes(sizes[k][0]);
        r.right_lengths[k] = two_bytes(sizes[k][1]);
        r.upper_widths[k] = two_bytes(sizes[k][2]);
        r.lower_widths[k] = two_bytes(sizes[k][3]);
        r.angles[k] = hundredths(angles[k]);
      }
    }
    SHOW_SINGLECOLUBOTDATA(0, kCalcHighlightColour);
  });
}

void SHOW_MODIFY_CALCBANDREIN(int32_t& fcolumn, int32_t& column_top_d, int32_t& column_top_s,
                              int32_t& column_bottom_d, int32_t& column_bottom_s, int32_t& fmiddle,
                              int32_t& middle_top_d, int32_t& middle_top_s, int32_t& middle_bottom_d,
                              int32_t& middle_bottom_s, int32_t& fwidths, int32_t& upper, int32_t& lower,
                              int32_t& foverhangs, int32_t& start, int32_t& end) {
  preview_picks(kMaxCalcBands, [&](int32_t i) {
    CCALCREIN.working_band = CCALCREIN.bands[i - 1];
    int16_t* w = CCALCREIN.working_band.words;
    // Three overhang entries are enough for the picture, since band_overhang looks at the first
    // three only.
    set_band_words(w, fcolumn, column_top_d, column_top_s, column_bottom_d, column_bottom_s, fmiddle, middle_top_d,
                   middle_top_s, middle_bottom_d, middle_bottom_s, fwidths, upper, lower, foverhangs, start, end, 3);
    SHOW_SINGLEBANDDATA(1, kCalcHighlightColour);
  });
}

void MOVE_REGIONCORNERCOOR(int32_t& n, float* x, float* y, int32_t& moved) {
  // Cleared before anything can return, so leaving by Esc at any stage reports no move.
  moved = 0;
  // The destructor puts the drawing modes back on every return below, including a cancelled drag.
  const SavedModes saved;
  for (;;) {
    step_prompt(GBK(kCornerPrompt));
    int32_t cursor = 0;
    float h = 0.0f, third = 0.0f;
    CFG_GETPICKBOX(cursor, h, third);
    float px = 0.0f, py = 0.0f;
    const InputAnswer answer = ask_point(cursor, px, py);
    if (answer == InputAnswer::Esc || answer == InputAnswer::End) return;
    if (answer != InputAnswer::Point) continue;
    const int32_t count = std::clamp(n, 0, kMaxCalcRegionCorners);
    int32_t k = -1;
    // Corners are tried before edges. A click on a corner also touches the two edges meeting
    // there, and testing edges first would insert a new point instead of picking up the corner.
    for (int32_t c = 0; c < count && k < 0; ++c)
      if (in_square(x[c], y[c], px, py, h)) k = c;
    bool inserted = false;
    if (k < 0 && count >= 2) {
      const float sx[4] = {px - h, px + h, px + h, px - h};
      const float sy[4] = {py - h, py - h, py + h, py + h};
      int32_t edge = -1;  // the corner after which the point goes
      for (int32_t e = 0; e < count && edge < 0; ++e) {
        // Edge E runs from the corner before E to E, so E = 0 is the closing edge from the last
        // corner to the first.
        const int32_t a = e == 0 ? count - 1 : e - 1, b = e;
        int32_t hit = 0;
        CHECK_TOUCHSNAP(4, sx, sy, x[a], y[a], x[b], y[b], hit);
        if (hit == 1) edge = a;
      }
      // A full outline takes no further corner: the click is asked again.
      if (edge < 0 || count >= kMaxCalcRegionCorners) continue;
      k = edge + 1;
      // The tail moves up one place from its end, because source and target overlap. With 4
      // corners and a hit between indices 1 and 2, K is 2 and entries 2 and 3 go to 3 and 4. On
      // the closing edge K is 4 and nothing moves.
      std::copy_backward(x + k, x + count, x + count + 1);
      std::copy_backward(y + k, y + count, y + count + 1);
      x[k] = px;
      y[k] = py;
      n = count + 1;
      inserted = true;
    }
    if (k < 0) continue;
    // N may just have grown by the inserted corner, so the neighbours are worked out from the new
    // total. With 5 corners and K = 4 they are 3 and 0.
    const int32_t total = std::clamp(n, 0, kMaxCalcRegionCorners);
    const int32_t before = k == 0 ? total - 1 : k - 1, after = k + 1 == total ? 0 : k + 1;
    const float old_x = x[k], old_y = y[k];
    // In exclusive-or mode, drawing the same lines again wipes them out, which lets the two edges
    // follow the cursor without a redraw.
    CFG_XORMODE(1);
    CFG_STOREMODE(0);
    const GhostDrawing ghost = [&](const float& gx, const float& gy) {
      CFG_LINE(x[before], y[before], gx, gy);
      CFG_LINE(gx, gy, x[after], y[after]);
    };
    float cx = old_x, cy = old_y;
    InputAnswer drag = InputAnswer::Move;
    // Moves and Tab keep the drag going; any other answer ends it. X[K] and Y[K] are not written
    // during the drag, so a cancelled move has no old position to restore.
    while (drag == InputAnswer::Move || drag == InputAnswer::Tab)
      drag = track_point(cursor, old_x, old_y, cx, cy, ghost);
    if (drag != InputAnswer::Point) {
      // Only the corner this pick put in comes out again; an existing one stays where it was.
      if (inserted) {
        std::copy(x + k + 1, x + total, x + k);
        std::copy(y + k + 1, y + total, y + k);
        n = total - 1;
      }
      return;
    }
    // The pick box is read again after the drag, so the search for a net node uses the size valid
    // at the drop.
    CFG_GETPICKBOX(cursor, h, third);
    if (const int32_t node = flagged_node_at(cx, cy, h); node != 0) {
      cx = net_node_x(node);
      cy = net_node_y(node);
    }
    x[k] = cx;
    y[k] = cy;
    moved = 1;
    return;
  }
}

void MODI_REGIONREIN_NODE() {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  if (pick_count() < 1) return;
  const int32_t i = pick_list()[0];
  if (i < 1 || i > kMaxCalcRegions) return;
  REGIONREIN_RECORD& r = CCALCREIN.regions[i - 1];
  int32_t moved = 1;
  while (moved == 1) {
    // The lists are filled from the record on every round, so the next drag starts from what was
    // really stored, after merged corners or a refused move.
    float x[kMaxCalcRegionCorners] = {}, y[kMaxCalcRegionCorners] = {};
    int32_t n = std::clamp<int32_t>(r.corner_count, 0, kMaxCalcRegionCorners);
    for (int32_t k = 0; k < n; ++k) {
      // A corner without a place in the node list has no coordinates to drag, so the command ends
      // with the record as it stands.
      if (!calc_node_in_list(r.corners[k])) return;
      x[k] = calc_node_x(r.corners[k]);
      y[k] = calc_node_y(r.corners[k]);
    }
    MOVE_REGIONCORNERCOOR(n, x, y, moved);
    // Written back as computed nodes, each node at its first place only. A node the full list cannot
    // take, or an outline left with fewer than three corners, undoes the move.
    std::vector<int16_t> corners;
    bool refused = false;
    for (int32_t k = 0; k < std::clamp(n, 0, kMaxCalcRegionCorners); ++k) {
      int32_t node = 0;
      // A node within the merge distance is reused, otherwise the point is added to the list. A
      // corner dropped onto its neighbour thus gets the neighbour's number and falls out below:
      // four corners become three, while a triangle would be left with two and keeps its stored
      // outline.
      GET_TMPNODENO(CCALCREIN.node_count, CCALCREIN.node_x, CCALCREIN.node_y, x[k], y[k], node);
      if (node == 0) {
        refused = true;
        break;
      }
      if (std::find(corners.begin(), corners.end(), node) == corners.end()) corners.push_back(static_cast<int16_t>(node));
    }
    if (refused) prompt(GBK("已超界，不能增加 !"));
    if (!refused && corners.size() >= 3) {
      r.corner_count = static_cast<int16_t>(corners.size());
      std::copy(corners.begin(), corners.end(), r.corners);
    }
    // The repaint follows a refused or cancelled move too, so the screen shows the stored outline
    // again and not the attempted one.
    CFG_CLEARLAYER(CLAYREIN.highlight_layer);
    CFG_REDRAW();
    CFG_PEN(CLAYREIN.highlight_layer, 0, 1, kCalcHighlightColour, CLAYREIN.pen_tag);
    CNETDATA.computed_region_word = 1;
    CCALCREIN.working_region = r;
    SHOW_SINGLEREGIONDATA(i, CNETDATA.computed_region_word, kCalcHighlightColour);
    // Drawing puts the label line into the working record only, so it is copied back to the stored
    // region.
    std::copy(CCALCREIN.working_region.label_line, CCALCREIN.working_region.label_line + 4, r.label_line);
  }
}

void write_region_values(int32_t i, int32_t ftop, int32_t fbottom, int32_t fangle, int32_t top_layers, int32_t top_d,
                         int32_t top_s, int32_t bottom_layers, int32_t bottom_d, int32_t bottom_s, float angle) {
  if (i < 1 || i > kMaxCalcRegions) return;
  REGIONREIN_RECORD& r = CCALCREIN.regions[i - 1];
  const int32_t content = CLAYREIN.region_direction;
  if (ftop == 1 && content != 2) {
    r.layer_counts[0] = two_bytes(top_layers);
    r.diameters[0] = two_bytes(top_d);
    r.spacings[0] = two_bytes(top_s);
  }
  if (fbottom == 1 && content != 1) {
    r.layer_counts[1] = two_bytes(bottom_layers);
    r.diameters[1] = two_bytes(bottom_d);
    r.spacings[1] = two_bytes(bottom_s);
  }
  if (fangle == 1) r.angle = hundredths(angle);
  // A face counts as having bars only when diameter and spacing are both nonzero: 12 at 0 is no
  // bars, 12 at 200 is. The test reads the record after the writes, so a face the content setting
  // kept from being changed still keeps the region alive.
  if (r.diameters[0] * r.spacings[0] == 0 && r.diameters[1] * r.spacings[1] == 0) r.corner_count = 0;
}

void write_band_values(int32_t i, int32_t fcolumn, int32_t column_top_d, int32_t column_top_s, int32_t column_bottom_d,
                       int32_t column_bottom_s, int32_t fmiddle, int32_t middle_top_d, int32_t middle_top_s,
                       int32_t middle_bottom_d, int32_t middle_bottom_s, int32_t fwidths, int32_t upper, int32_t lower,
                       int32_t foverhangs, int32_t start, int32_t end, int32_t overhang_entries) {
  if (i < 1 || i > kMaxCalcBands) return;
  int16_t* w = CCALCREIN.bands[i - 1].words;
  set_band_words(w, fcolumn, column_top_d, column_top_s, column_bottom_d, column_bottom_s, fmiddle, middle_top_d,
                 middle_top_s, middle_bottom_d, middle_bottom_s, fwidths, upper, lower, foverhangs, start, end,
                 overhang_entries);
  // Only the column strip decides, so a band whose middle strip alone has bars is deleted. The
  // 16-bit words are multiplied as 32-bit integers, where even the largest product fits.
  const int32_t top = band_word(w, kBandColumnDiameters) * band_word(w, kBandColumnSpacings);
  const int32_t bottom = band_word(w, kBandColumnDiameters + 1) * band_word(w, kBandColumnSpacings + 1);
  if (top == 0 && bottom == 0) band_word(w, kBandNode1) = 0;
}

}  // namespace qm
