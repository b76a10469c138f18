// Checking laid bars: every row of one mark on a bar layer, or the bars and groups the engineer
// picks, highlighted over the drawing with their rows of the bar schedule, shown in the viewer or
// placed on the drawing. The schedule of the rows found is the working drawing's, so the checks sit
// with the drawings.
#pragma once
#include <cstdint>

namespace qm {

// Rows of bar layer LAYER carrying MARK (within 0.01) through the display filters: highlighted, their
// drawing number made the mark, listed in LIST (kind 0 in KINDS; at most 2000) with the pick count of
// CLAYREIN, and their schedule shown. Groups are not searched.
void SHOW_INQUIRE_SETTING_REINCODE(const int32_t& layer, float& mark, int16_t* list, int16_t* kinds);

// Picks bars and groups of LAYER for TARGET (7 the bar pages, 21 the working drawing) into LIST and
// KINDS; every row picked, a group standing for its rows (at most 2000), is highlighted and its
// schedule shown. The picked groups are drawn expanded only for that time.
void SNAP_INQUIRE_REINNO(const int32_t& layer, const int32_t& target, int16_t* list, int16_t* kinds);

// The room of the check list and of the pick check's list of rows.
inline constexpr int32_t kInquiryRoom = 2000;

}  // namespace qm
