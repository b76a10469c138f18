// Changing the ends of bars after they are laid: the end picker, which takes the start or the far end
// of laid rows and retracted bar groups, its repeat rule and highlighting, and the command that
// gives every picked end the shape the engineer enters for the first one.
#pragma once
#include <cstdint>

namespace qm {

// Room of the end pick lists and of the end picker's prompt.
inline constexpr int32_t kEndPickRoom = 2000;
inline constexpr int32_t kEndPickPromptRoom = 90;

// The ends of an item: its first bar line's start point and its end point.
inline constexpr int16_t kStartEnd = 1;
inline constexpr int16_t kFarEnd = 2;

// "QM_REIN_SIZE" on bar layer CODE: ends picked, the end-size dialog opened on the first one, its
// shape written into every picked end on OK, the layer redrawn; again until a pick gives no end.
void MODIFY_QUILLMAR_REINSIZE(const int32_t& code);

// The end pick loop on layer CODE mod 10 (MODE is 0, as the command passes it). LIST holds item
// numbers (a bar-store slot or a group number), ENDS the end of each (1 start, 2 far; negative:
// unpicked and not yet removed), KINDS 0 laid bar, 1 bar group; each has room for 2000 entries, and
// the pick count of CLAYREIN says how many are in use on return. STATUS 0 on entry, -1 on return.
// Esc drops the picks (the count comes back 0); the end status keeps them. Once the lists are full
// no further end is taken, though picking an end that stands in them still unpicks it.
void SNAP_REINEND(const int32_t& mode, const int32_t& code, int16_t* list, int16_t* ends, int16_t* kinds,
                  int32_t& status);

// The repeat rule on the newest entry (the pick count of CLAYREIN names it): when an earlier entry
// names the same item, end and kind, that one is unpicked (its end negated) and the newest dropped.
void CHECK_SNAPREINEND(int16_t* list, int16_t* ends, int16_t* kinds);

// Clears the highlight layer, draws the half of each entry's item on the side of its end (from the
// item's start to its middle for end 1, from the middle to its end for end 2), picked ends in the
// check colour and unpicked ones in their bar layer's colour, then removes the unpicked entries.
void SHOW_SNAPREINEND(int16_t* list, int16_t* ends, int16_t* kinds);

}  // namespace qm
