// Picking laid bars and bar groups: the one pick loop of every command that works on bars already
// laid (on the bar pages and on the working drawing), its prompt, the line through two points that
// the net-line picker shares, the segment a laid bar is picked and highlighted by, the repeat rule,
// the display-filter test and the highlighting of a pick list.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace qm {

// Room of a pick list (numbers, kinds, and points as x, y pairs) and of a pick prompt.
inline constexpr int32_t kPickListRoom = 2000;
inline constexpr int32_t kBarPickPromptRoom = 120;
// Room for the corners of a pick square, window or polygon.
inline constexpr int32_t kBarPickCorners = 100;

// Kinds of a pick list entry.
inline constexpr int16_t kPickedBar = 0;
inline constexpr int16_t kPickedGroup = 1;

// Views: the bar pages pick a row by its representative or first bar, the working drawing by its
// drawing site.
inline constexpr int32_t kViewBarPages = 1;
inline constexpr int32_t kViewWorkingDrawing = 2;

// Runs the pick loop of TARGET in the kept pick mode; only the layer CODE mod 10 (0 any) is offered.
// LIST and KINDS take 2000 entries, POINTS 2000 pairs (x, y): the cursor mode records the clicked
// point beside the item it picked, the other modes leave (0, 0). The pick count of CLAYREIN holds the
// entries on return; a negative number is an item unpicked and not yet removed. STATUS 0 when the
// target's selection rule returned, -1 when the user ended or escaped; the picks stay either way.
// Once the lists are full further items are not taken, though picking an item again still unpicks it.
void SNAP_REIN(const int32_t& target, const int32_t& code, int16_t* list, int16_t* kinds, float* points,
               int32_t& status);

// TEXT (120 characters, blank-filled) := the prompt of a pick in MODE for TARGET; a target without
// a text leaves TEXT as it was.
void GET_SNAPREINPROMPT(const int32_t& mode, const int32_t& target, char* text);

// A line through two points with a rubber band from the first (raw points, no snap to net nodes),
// drawn as temporary drawing. STATUS 0 the points given, 1 end or Esc, 2 Tab at the first point; the
// points change only when given.
void GET_SNAPTWOPOINTCOOR(float& x1, float& y1, float& x2, float& y2, int32_t& status);

// The segment through which a laid bar is picked and highlighted: SOURCE 0 the working bar record,
// else laid bar N; VIEW 1 its representative bar (its first bar when the representative choice is
// 1), 2 its drawing site. A laid bar N outside the store leaves the segment as it was.
void GET_SONREINSITE(const int32_t& source, const int32_t& view, const int32_t& n, float& x1, float& y1, float& x2,
                     float& y2);

// The repeat rule on the newest entry LIST(COUNT): when an earlier entry names the same item it is
// marked unpicked (negated) and the newest entry dropped.
void CHECK_SNAPREIN(int16_t* list, const int16_t* kinds, int32_t& count);

// In: FLAG 0 for laid bar N, 1 for bar group N, CODE its bar code. Out: FLAG 1 when the item passes
// the kind and the direction filter of the bar display, else 0.
void CHECK_REIN_PROPERTY(const int32_t& n, const int32_t& code, int32_t& flag);

// Clears the highlight layer, draws the picked entries highlighted and the unpicked ones (negative
// or 0) in their layer colour, which takes their highlight away, and then removes the unpicked ones
// from LIST and KINDS (the pick count of CLAYREIN follows). With a count of 0 it only clears the layer.
void SHOW_SNAPREIN(int16_t* list, int16_t* kinds, const int32_t& view);

// The first N picks of LIST, KINDS lose their highlight: copied into COPY, COPY_KINDS with every
// number negated and handed to SHOW_SNAPREIN in VIEW, which redraws each in its own colour and empties
// the copy (the pick count of CLAYREIN is then 0). LIST and KINDS are left as they are.
void show_picks_unpicked(const int16_t* list, const int16_t* kinds, int32_t n, int16_t* copy, int16_t* copy_kinds,
                         const int32_t& view);

// Writes the pieces one after the other into TEXT of ROOM characters, blank-filled: a piece is cut
// before the character that would not fit, so a prompt never runs past its buffer.
void compose_pick_prompt(char* text, int32_t room, std::initializer_list<std::string_view> pieces);

}  // namespace qm
