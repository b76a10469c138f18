// The through-bar command: group after group, the start-side lines, a reference node and the
// end-side lines are picked, a bar direction is proposed and shown as an arrow, the through-bar
// sheet edits the group, and on OK the group is saved, divided into rows and drawn. The routines
// the sheets call back (the re-picks, the arrow, the layout sketch) are here too; the band-bar
// command runs in the same frame with a sheet and a layout of its own.
#pragma once
#include <cstdint>

#include "dialogs/bar_sheets.h"

namespace qm {

// "QM_REIN_SPAN": through bars of bar code CODE (1 top, 2 bottom, 3 middle) with placement PLACE.
void SET_QUILLMAR_SPANREIN(const int32_t& code, const int32_t& place);

// The bar angle and the end node of CLAYREIN proposed from the reference node and the two lists.
void GET_INIT_REINANGLE();

// The start-side (SIDE 1) or the end-side (2) lines picked again; a pick ended or escaped with no
// line left keeps the first line of the old list.
void REGET_REINSIDE(const int32_t& side);

// A new reference node among the start-side lines: the lists ordered again, the angle proposed
// again (ANGLE out) and the arrow drawn with SPACING and DISTANCE (signed); an escaped pick or the
// same node changes nothing.
void REGET_REFERENCE_POINT(float& angle, const int32_t& spacing, const int32_t& distance);

// The bar angle from the drawing: CODE 3 along a picked net line, 4 from one picked node to
// another; the arrow runs from the first bar to the end side. An escaped pick changes nothing.
void REGET_REINANGLE(const int32_t& code, float& angle, const int32_t& spacing, const int32_t& distance);

// The arrow drawn again for the sheet's angle, spacing and distance.
void REDRAW_DIRECTION(const float& angle, const int32_t& spacing, const int32_t& distance);

// The arrow moved across the bars for a new distance.
void REGET_REIN_DISTANCE(const float& angle, const int32_t& distance, const int32_t& spacing);

// The layout sketch in a sheet's picture of WIDTH x HEIGHT: both lists, the reference node and
// the arrow of the first bar.
void DRAWSPANREINSITEPICTURE(const int32_t& width, const int32_t& height, const int32_t& spacing,
                             const int32_t& distance, const float& angle);

// The callbacks of the through-bar and band sheets, pictures included.
const SpanSheetCalls& span_sheet_calls();

// What the frame hands a sheet and gets back from it: the magnitudes of the spacing and the
// distance, the direction sign, the user-sizes switch, the expanded switch, and the OK flag (in:
// the switch of marks given by the user).
struct ThroughSheetValues {
  int32_t spacing = 0, distance = 0, direction = 1;
  int32_t user_sizes = 0, expanded = 1, number_ok = 0;
};

// The layout a frame runs: the through-bar command's or the band command's.
class ThroughLayout {
 public:
  virtual ~ThroughLayout() = default;
  // Once, when the command starts and ends; and at the start of every group.
  virtual void begin() {}
  virtual void end() {}
  virtual void new_group() {}
  // Opens the sheet on the layout state and the values, writes back what the sheet gives, and
  // answers the OK flag in `values.number_ok`.
  virtual void sheet(ThroughSheetValues& values) = 0;
  // A confirmed sheet whose values would lay nothing sound: the message, or null when they stand.
  virtual const char* refusal(const ThroughSheetValues& values) const = 0;
  // After a confirmed sheet, with the signed spacing and distance in the layout state: saves the
  // group and lays its bars.
  virtual void lay(const int32_t& code, const int32_t& place, const ThroughSheetValues& values) = 0;
};

// What the layout commands share. True when a bar slot and a group slot are free; else the
// full-store prompt is shown. The picked lines of both lists drawn unpicked. The rows of the
// current group drawn one by one (EXPANDED 1, their shown byte set) or the group as its one bar.
// The message that refuses a confirmed sheet whose spacing is 0 or whose count is negative (UTF-8),
// or null.
bool room_for_a_group();
void unpick_picked_lists();
void draw_confirmed_group(const int32_t& expanded);
const char* layout_refusal(const int32_t& spacing, const int32_t& count);

// The command's steps for CODE and PLACE around one layout's sheet and laying.
void run_through_layout(const int32_t& code, const int32_t& place, ThroughLayout& layout);

}  // namespace qm
