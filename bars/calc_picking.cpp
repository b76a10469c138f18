// Picking on the computed-bar page: the item pickers with their kept modes and candidates.
#include "bars/calc_picking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <string_view>

#include "bars/bar_picking.h"
#include "bars/netline_picking.h"
#include "base/cfg.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/data_blocks.h"
#include "base/gbk.h"
#include "dialogs/prompt_dialogs.h"
#include "net/calc_display.h"
#include "net/calc_import.h"
#include "net/net_add_lines.h"
#include "net/net_chains.h"

namespace qm {
namespace {

// The kept pick mode of each item picker, 0 until it first picks.
int32_t region_mode = 0, side_mode = 0, column_mode = 0, band_mode = 0;
// A mode of 0 is no pick mode: run_picker turns it into the cursor mode, so after this reset the
// next call of each picker starts with the cursor.
const ModuleStatePiece kPickerModes("computed-item pick modes",
                                    [] { region_mode = side_mode = column_mode = band_mode = 0; });

constexpr int32_t kLineAndCursor = 1100;
constexpr int32_t kCursorAndWindow = 110;
constexpr float kTouchTolerance = 10.0f;
// A crossing counts when it lies strictly inside both segments: the flags are 3 and 3.
constexpr int32_t kInsideBoth = 6;
constexpr int32_t kCaptionPlain = 0;

// The picker's own kind list: all 0, so that the repeat rule compares item numbers only.
const int16_t kNoKinds[kPickListRoom] = {};

using MarkRoutine = void (*)(int16_t*, const int16_t*, int32_t&, const int32_t&);

// What run_picker needs to know of one kind of item. The pickers at the end of the file build one
// for each call, so whatever must outlive the call is held by reference.
struct ItemPicker {
  // Refers to one of the four kept modes above, so a switch made during a call still holds at the
  // next one.
  int32_t& mode;
  int32_t allowed;
  int32_t (*store_count)();
  // Item numbers run from 1 here and in the pick list, and record i lies at index i - 1. It is
  // asked before segment, and an item failing either is passed over.
  bool (*candidate)(int32_t i);
  // The segment an item is picked by; false when it has none to pick.
  bool (*segment)(int32_t i, float& x1, float& y1, float& x2, float& y2);
  MarkRoutine mark;
  bool by_centre;  // column bottoms: the centre node inside the pick square
};

// Both nodes are checked before anything is written, so on false the outputs are as they were and
// the caller skips the item.
bool node_pair(int32_t n1, int32_t n2, float& x1, float& y1, float& x2, float& y2) {
  if (!calc_node_in_list(n1) || !calc_node_in_list(n2)) return false;
  x1 = calc_node_x(n1);
  y1 = calc_node_y(n1);
  x2 = calc_node_x(n2);
  y2 = calc_node_y(n2);
  return true;
}

// The four counts are clamped to their limits because run_picker loops from 1 to this value and
// indexes the records with it: a stored count below 0 or over the limit must not lead outside
// them.
int32_t regions() { return std::clamp(CCALCREIN.region_count, 0, kMaxCalcRegions); }
int32_t supports() { return std::clamp(CCALCREIN.support_count, 0, kMaxCalcSupports); }
int32_t column_bottoms() { return std::clamp(CCALCREIN.column_bottom_count, 0, kMaxCalcColumnBottoms); }
int32_t bands() { return std::clamp(CCALCREIN.band_count, 0, kMaxCalcBands); }

// Which diameter counts depends on the page's direction: 1 wants the first, 2 the second, any
// other value either. Diameters 12 and 0 make a region pickable under direction 1 but not under 2.
bool region_candidate(int32_t i) {
  const REGIONREIN_RECORD& r = CCALCREIN.regions[i - 1];
  if (r.corner_count == 0 || (r.diameters[0] == 0 && r.diameters[1] == 0)) return false;
  if (CLAYREIN.region_direction == 1) return r.diameters[0] != 0;
  if (CLAYREIN.region_direction == 2) return r.diameters[1] != 0;
  return true;
}
bool region_segment(int32_t i, float& x1, float& y1, float& x2, float& y2) {
  const float* p = CCALCREIN.regions[i - 1].label_line;
  x1 = p[0];
  y1 = p[1];
  x2 = p[2];
  y2 = p[3];
  return true;
}

bool every_item(int32_t) { return true; }
bool side_segment(int32_t i, float& x1, float& y1, float& x2, float& y2) {
  const SIDEREIN_RECORD& r = CCALCREIN.supports[i - 1];
  return node_pair(r.node1, r.node2, x1, y1, x2, y2);
}

// Passing one node twice gives a segment of no length, whose first end is the point that the
// by_centre test looks at.
bool column_centre(int32_t i, float& x1, float& y1, float& x2, float& y2) {
  const int32_t c = CCALCREIN.column_bottoms[i - 1].centre_node;
  return node_pair(c, c, x1, y1, x2, y2);
}

bool band_candidate(int32_t i) {
  const int16_t* w = CCALCREIN.bands[i - 1].words;
  return band_word(w, kBandNode1) != 0 &&
         (band_word(w, kBandColumnDiameters) != 0 || band_word(w, kBandColumnDiameters + 1) != 0);
}
bool band_segment(int32_t i, float& x1, float& y1, float& x2, float& y2) {
  const int16_t* w = CCALCREIN.bands[i - 1].words;
  return node_pair(band_word(w, kBandNode1), band_word(w, kBandNode2), x1, y1, x2, y2);
}

// The text is filled with blanks and passed with its full length, so it needs no terminating zero.
void show_prompt(int32_t code, int32_t mode) {
  char text[kNetPickPromptRoom];
  std::memset(text, ' ', sizeof text);
  GET_SNAPNETLINEPROMPT(code, mode, kCaptionPlain, text);
  prompt(std::string_view(text, sizeof text), kNetPickPromptRoom);
}

// Appends item i while the list has room, then applies the repeat rule.
void take(int32_t i, int32_t& count, int16_t* list) {
  // With the list full the pick is dropped before the repeat rule runs, so the list stays exactly
  // as it is.
  if (count >= kPickListRoom) return;
  list[count] = static_cast<int16_t>(i);
  count += 1;
  // The rule must see the new item already counted as the last entry. It may lower COUNT, so the
  // caller has to read COUNT again afterwards.
  CHECK_SNAPREIN(list, kNoKinds, count);
}

// Each pass of the loop handles one input in the mode that p.mode holds at that moment, so a
// switch takes effect on the next pass and the picks made so far carry over between the line and
// the cursor.
void run_picker(const ItemPicker& p, const int32_t& code, int32_t& count, int16_t* list, int32_t& status) {
  status = 0;
  count = 0;
  // Catches the 0 of a picker not yet used and also a window mode that an earlier call left behind
  // when it returned on the switch.
  if (p.mode != kPickTwoPoints && p.mode != kPickCursor) p.mode = kPickCursor;
  for (;;) {
    if (p.mode == kPickTwoPoints) {
      if (p.by_centre) return;
      show_prompt(code, p.mode);
      float ax = 0, ay = 0, bx = 0, by = 0;
      // Starts as 1, the code that ends the picking. Code 2 asks for another mode, 0 means both
      // points are there, and any other value asks again.
      int32_t given = 1;
      GET_SNAPTWOPOINTCOOR(ax, ay, bx, by, given);
      if (given == 1) {
        status = -1;
        return;
      }
      if (given == 2) {
        switch_pick_mode(p.mode, kCaptionPlain, p.allowed, DLG_PICK_MODE);
        continue;
      }
      if (given != 0) continue;
      // Each crossed item goes through the repeat rule, so one line can add and remove at once:
      // with 3 and 5 picked, a line across 5 and 8 leaves 3 and 8.
      for (int32_t i = 1, n = p.store_count(); i <= n; ++i) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!p.candidate(i) || !p.segment(i, x1, y1, x2, y2)) continue;
        float x = 0, y = 0;
        int32_t f1 = 0, f2 = 0;
        CFG_SEGINTERSECT(ax, ay, bx, by, x1, y1, x2, y2, kTouchTolerance, x, y, f1, f2);
        if (f1 + f2 == kInsideBoth) take(i, count, list);
      }
      p.mark(list, kNoKinds, count, kCalcHighlightColour);
      continue;
    }
    show_prompt(code, p.mode);
    int32_t cursor = 0;
    float h = 0, third = 0;
    CFG_GETPICKBOX(cursor, h, third);
    float x = 0, y = 0;
    const InputAnswer answer = ask_point(cursor, x, y);
    if (answer == InputAnswer::Esc) {
      CFG_CLEARLAYER(CLAYREIN.highlight_layer);
      CFG_REDRAW();
      count = 0;
      status = -1;
      return;
    }
    if (answer == InputAnswer::End) {
      status = -1;
      return;
    }
    if (answer == InputAnswer::Tab) {
      switch_pick_mode(p.mode, kCaptionPlain, p.allowed, DLG_PICK_MODE);
      // Neither branch of this loop can serve another mode, so the call ends without picks. The
      // mode itself stays stored until the next call replaces it.
      if (p.mode != kPickTwoPoints && p.mode != kPickCursor) {
        count = 0;
        status = 0;
        return;
      }
      continue;
    }
    if (answer != InputAnswer::Point) continue;
    // h is half the side of the square: a click at x = 100 with h = 5 covers 95 to 105. The
    // corners are listed going round, as a polygon test needs them.
    const float sx[4] = {x - h, x + h, x + h, x - h};
    const float sy[4] = {y - h, y - h, y + h, y + h};
    for (int32_t i = 1, n = p.store_count(); i <= n; ++i) {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (!p.candidate(i) || !p.segment(i, x1, y1, x2, y2)) continue;
      int32_t hit = 0;
      if (p.by_centre) CFG_PTINPOLY(4, sx, sy, x1, y1, hit);
      else CHECK_TOUCHSNAP(4, sx, sy, x1, y1, x2, y2, hit);
      if (hit == 0) continue;
      take(i, count, list);
      p.mark(list, kNoKinds, count, kCalcHighlightColour);
      // One click takes one item, the lowest number the square meets. Where items 2 and 6 overlap,
      // a second click there unpicks 2 and does not move on to 6.
      break;
    }
  }
}

// Points of the point pickers closer than this to the last one are ignored.
constexpr float kShortestStep = 10.0f;

void show_step_prompt(int32_t code) {
  char text[kNetPickPromptRoom];
  std::memset(text, ' ', sizeof text);
  GET_SNAPNETLINEPROMPT(code, kPickCursor, kCaptionPlain, text);
  step_prompt(std::string_view(text, sizeof text), kNetPickPromptRoom);
}

// Half the side of the pick square, the only one of the three values that the point pickers use.
float pick_box() {
  int32_t cursor = 0;
  float h = 0, third = 0;
  CFG_GETPICKBOX(cursor, h, third);
  return h;
}

// The points as computed nodes in LIST; false, with no node added, when the list cannot take them.
bool as_computed_nodes(const std::vector<float>& x, const std::vector<float>& y, int32_t& count, int16_t* list) {
  // Nodes added for earlier points lie beyond this count, so putting it back drops them all if a
  // later point finds no room.
  const int32_t before = CCALCREIN.node_count;
  count = 0;
  for (size_t k = 0; k < x.size(); ++k) {
    int32_t node = 0;
    GET_TMPNODENO(CCALCREIN.node_count, CCALCREIN.node_x, CCALCREIN.node_y, x[k], y[k], node);
    if (node == 0) {
      CCALCREIN.node_count = before;
      count = 0;
      prompt(GBK("已超界，不能增加 !"));
      return false;
    }
    // LIST has no bound check here: the caller must give it room for every point, which for a full
    // region is 200 corners and the closing one, 201 entries.
    list[count++] = static_cast<int16_t>(node);
  }
  return true;
}

// The first point of a point picker: the chain's first point, then the net node in the pick box.
int32_t first_point(float& x, float& y) {
  int32_t status = kChainEnded;
  GET_NETLINE_FIRSTPOINT(x, y, status);
  if (status == kChainPointGiven) {
    int32_t node = 0;
    // Only the coordinates matter here, and the node number is dropped: the points get their
    // computed nodes later, in as_computed_nodes.
    GET_XY_NEAR_POINT(x, y, pick_box(), node);
  }
  return status;
}

}  // namespace

void SNAP_REGIONNODE(int32_t& code, int32_t& count, int16_t* list, int32_t& status) {
  std::vector<float> x, y;
  {
    // Lives only in this inner block, so the pen and store mode are handed back on every way out
    // of the loop, before the points are turned into nodes.
    const SavedPenAndStoreMode saved;
    CFG_STOREMODE(0);
    CFG_PEN(CLAYREIN.highlight_layer, 0, 1, kCalcHighlightColour, CLAYREIN.pen_tag);
    code = 9;
    count = 0;
    int32_t mode = 0;  // the coordinate dialog's input mode
    for (;;) {
      show_step_prompt(code);
      float px = 0, py = 0;
      int32_t given = kChainEnded;
      if (x.empty()) {
        given = first_point(px, py);
      } else {
        px = x.back();
        py = y.back();
        GET_NETLINE_NEXTPOINT(mode, x.back(), y.back(), px, py, given);
      }
      // Esc adds no closing point, but the points are kept: if the last one was set near the
      // first, the test below still accepts the region.
      if (given == kChainEscaped) break;
      if (given == kChainEnded) {
        if (x.size() > 2) {
          x.push_back(x.front());
          y.push_back(y.front());
        }
        break;
      }
      if (given != kChainPointGiven) continue;
      if (!x.empty()) {
        float d = 0;
        TWOPOINTDISTANCE(x.back(), y.back(), px, py, d);
        // The distance is taken from the last accepted point, so small steps add up: after a point
        // at 0, one at 6 is ignored and one at 12 is taken.
        if (d < kShortestStep) continue;
        // A region holds 200 corners: a further one is refused and the picking goes on.
        if (static_cast<int32_t>(x.size()) >= kMaxCalcRegionCorners) {
          prompt(GBK("已超界，不能增加 !"));
          continue;
        }
        CFG_LINE(x.back(), y.back(), px, py);
      }
      x.push_back(px);
      y.push_back(py);
    }
  }
  const float h = pick_box();
  // Compared by axis, not by distance: with h = 50, a last point 40 off in both x and y closes the
  // region, while one 60 off in x alone does not. The size test comes first because an empty list
  // has no last point and a single point would match itself.
  const bool closed = x.size() > 1 && std::fabs(x.back() - x.front()) <= h && std::fabs(y.back() - y.front()) <= h;
  status = -1;
  count = 0;
  if (!closed || !as_computed_nodes(x, y, count, list)) return;
  status = 0;
}

void SNAP_BANDNODE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status) {
  std::vector<float> x, y;
  {
    const SavedPenAndStoreMode saved;
    CFG_STOREMODE(0);
    CFG_PEN(CLAYREIN.highlight_layer, 0, 1, kCalcHighlightColour, CLAYREIN.pen_tag);
    count = 0;
    show_step_prompt(code);
    float px = 0, py = 0;
    if (first_point(px, py) == kChainPointGiven) {
      x.push_back(px);
      y.push_back(py);
      int32_t mode = 0;
      for (;;) {
        // Starts on the first point, so an answer that leaves it there has length 0 and is
        // rejected by the step test below.
        float qx = px, qy = py;
        int32_t given = kChainEnded;
        GET_NETLINE_NEXTPOINT(mode, px, py, qx, qy, given);
        // Leaves only one point in the list, which the size test after the block turns into STATUS
        // -1.
        if (given == kChainEnded || given == kChainEscaped) break;
        if (given != kChainPointGiven) continue;
        float d = 0;
        TWOPOINTDISTANCE(px, py, qx, qy, d);
        if (d < kShortestStep) continue;
        x.push_back(qx);
        y.push_back(qy);
        CFG_LINE(px, py, qx, qy);
        break;
      }
    }
  }
  status = -1;
  count = 0;
  if (x.size() < 2 || !as_computed_nodes(x, y, count, list)) return;
  status = 0;
}

void SNAP_REGIONSITE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status) {
  run_picker({region_mode, kLineAndCursor, regions, region_candidate, region_segment, SHOW_SNAPREGION, false}, code,
             count, list, status);
}

void SNAP_SIDESITE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status) {
  run_picker({side_mode, kLineAndCursor, supports, every_item, side_segment, SHOW_SNAPSIDE, false}, code, count, list,
             status);
}

void SNAP_COLUBOTSITE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status) {
  run_picker({column_mode, kCursorAndWindow, column_bottoms, every_item, column_centre, SHOW_SNAPCOLUBOT, true}, code,
             count, list, status);
}

void SNAP_BANDSITE(const int32_t& code, int32_t& count, int16_t* list, int32_t& status) {
  run_picker({band_mode, kLineAndCursor, bands, band_candidate, band_segment, SHOW_SNAPBAND, false}, code, count, list,
             status);
}

}  // namespace qm
