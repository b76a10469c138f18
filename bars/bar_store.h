// The bar store and the bar-group store as the layout and editing commands use them: the slot of a
// new row, the free-space check, joining a new row onto the row it continues, the left-out test, and
// the group rules (deleting and resuming a group, expanding it, copying its display mode).
#pragma once
#include <cstdint>
#include <span>

namespace qm {

// N := the slot for a new row of the bar store: the next slot above the count while the count is
// below 3000, then the lowest free slot. With no slot free it warns on the prompt line and gives 0;
// a caller then stores nothing (never slot 0 nor a slot in use) and stops laying that group. A freed
// slot handed out again leaves the bar undo list, so that no later resume revives the new row.
void GET_REIN_SITENO(int32_t& n);

// The rows refused a slot so far; a command compares the count before and after it lays.
int32_t bar_slots_refused();

// OK := 1 when both a bar slot and a bar-group slot are free, else 0; shows nothing (the layout
// commands show the full-store prompt).
void CHECK_IDLESPACE(int32_t& ok);

// Joins the working bar record onto the stored row it continues, one spacing beyond its last bar (or,
// for a negative spacing, one spacing before its first). On return the working record's in-use byte
// is 1 when the row must still be stored, 0 when it was joined. With the layout state's merge
// switch 0 nothing is joined.
void MERGE_REINSITE();

// ROW := 1 when bar position K is left out: in the working bar record (MODE 1) or in bar-schedule row
// ROW (any other MODE); else 0.
void CHECK_DELREINNO(const int32_t& mode, const int32_t& k, int32_t& row);

// A list of bar-store slots that a command holds while a group deletion renumbers rows: the
// numbers, the parallel kinds (0 laid bar, 1 bar group; null when every entry is a laid bar) and
// the count of entries in use. A negative number stands for an unpicked entry and keeps its sign.
struct SlotList {
  int16_t* numbers;
  int16_t* kinds;
  int32_t* count;
};

// Deletes bar group G from the stores: its in-use byte becomes 0; its rows that were free already
// leave the bar store (the rows above move down one slot each, the count falls by one per row), and
// its other rows are freed. The bar undo list, the picked and kind lists of the pick check and every
// list in `held` follow the move: an entry above a removed slot drops by one per removed slot below
// it, an entry naming a removed slot leaves its list. Drawing and the undo entry are the command's.
void delete_bar_group(int32_t g, std::span<const SlotList> held = {});

// Brings group G back: its in-use byte and that of every row carrying its number become 1.
void resume_bar_group(int32_t g);

// Sets the expanded byte of group G and the shown byte of its rows (1 expanded, 0 retracted, 2 for
// the moment of a whole-plan drawing).
void set_bar_group_expanded(int32_t g, int8_t expanded);

// Copies group G's display mode into every row carrying its number.
void copy_group_display_mode(int32_t g);

// Slots 1 to this hold rows that can be live: the count word, never past the store.
int32_t bar_slot_limit();
int32_t bar_group_limit();

}  // namespace qm
