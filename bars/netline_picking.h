// Picking net lines: the one pick loop of the commands that work on net lines (the net editor, the
// band labels, and the layout commands, which pick the lines that bound a bar: its locating edges),
// its prompt, the repeat and validity rules, the drawing of one picked line, and the point routines
// of the layout commands (the reference node, a point on a line, a net node, the order of the
// locating edges).
#pragma once
#include <cstdint>

namespace qm {

// Room of a pick prompt of net lines, of a batch of lines one input takes, and of the corners of a
// pick square, window or polygon.
inline constexpr int32_t kNetPickPromptRoom = 80;
inline constexpr int32_t kNetPickBatchRoom = 2000;
inline constexpr int32_t kNetPickCorners = 50;

// Runs the pick loop of TARGET (0 to 6) in the kept pick mode of the net-line picker, adding to
// LIST (COUNT entries, kept on entry; room for 2000). After each cursor pick taken NODE := the end
// node of that line nearer to the point. Esc in the cursor mode unpicks everything (COUNT 0), in the
// window and polygon modes drops the picks with their highlights left (COUNT 0), in the two-point
// mode ends like the end status, with the picks kept. STATUS is -1 on return.
void SNAP_SITE_NET(const int32_t& target, int32_t& count, int16_t* list, int32_t& node, int32_t& status);

// TEXT (80 characters, blank-filled) := the prompt of a pick of TARGET (0 to 14) in MODE; VARIANT 1
// names the slab-boundary lines for targets 1 and 2. A target without a text leaves TEXT as it was.
void GET_SNAPNETLINEPROMPT(const int32_t& target, const int32_t& mode, const int32_t& variant, char* text);

// FLAG 1 when L stands in LIST already: it is then unpicked (drawn in its normal colour), removed and
// the later entries moved up; else FLAG 0 and nothing changes.
void CHECK_SNAP_REPEAT(const int32_t& l, int32_t& count, int16_t* list, int32_t& flag);

// The rules of TARGET for taking L: FLAG 0 taken (appended and highlighted), 2 refused with a message
// (a third locating edge at a node, or MAX entries already), -1 refused silently (an outline edge for
// targets 4 and 5, a line that is no main side for target 5).
void CHECK_SNAP_VALID(const int32_t& l, int32_t& count, int16_t* list, const int32_t& max, const int32_t& target,
                      int32_t& flag);

// Draws net line L on the highlight layer with WIDTH and COLOUR; L = 0 draws nothing.
void DRAW_NETLINE(const int32_t& l, const int32_t& width, const int32_t& colour);

// A picked line drawn back in its normal colour (width 2 in colour 0, then width 1 in the net
// colour, main sides in their own), and a line drawn as picked.
void draw_netline_unpicked(const int32_t& l);
void draw_netline_picked(const int32_t& l);

// Asks for the reference node among the end nodes of the COUNT lines of LIST and moves the line
// that carries it (the line pointed at, when it is one of them) to the head of LIST; NODE 0 when the
// user ends or escapes.
void GET_REFERENCE_POINT(const int32_t& count, int16_t* list, int32_t& node);

// A point on a net line that may be picked: LINE, and NODE its end node nearer to the point (node i
// on a tie); the line drawn with WIDTH and COLOUR unless COLOUR is 0. STATUS 1 picked, -1 end or Esc,
// 10 Tab.
void SNAP_NEARLINEPOINT(const int32_t& colour, const int32_t& width, int32_t& node, int32_t& line, int32_t& status);

// A point at a net node: NODE the first end node (node i, then j, of the live lines in number order)
// nearer to the point than the pick-box half size. STATUS as for SNAP_NEARLINEPOINT.
void SNAP_NEARPOINT(int32_t& node, int32_t& status);

// Orders the start-side and the end-side lines of CLAYREIN by the distance of their midpoints from
// the start side's reference node, nearest first.
void ARRANGE_START_END_SIDE();

}  // namespace qm
