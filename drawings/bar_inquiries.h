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

// Bar SLOT highlighted as the checks highlight it: its segment of VIEW in the check colour on the
// highlight layer, then a copy of it with every bar drawn.
void highlight_checked_row(int32_t slot, int32_t view);
// The schedule of the N bars of SLOTS as the check's table mode asks: none (0), placed on the drawing
// by the engineer (2), else in the viewer.
void show_inquiry_schedule(int16_t* slots, int32_t n);

}  // namespace qm
