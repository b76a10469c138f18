// The bar schedule (钢筋表) beside the working drawing: a row per kind of bar of the schedule store with
// its mark, shape sketch, specification, length, laps, joints, count and weight, the total, and the
// lap-joint table (钢筋接头表) under it; placed by a dragged outline, kept in place by CWORKDRAW,
// erased and redrawn with the drawing, and painted into the schedule viewer.
#pragma once
#include <cstdint>

#include "drawings/bar_lengths.h"

namespace qm {

// Column boundaries from the schedule's origin, in paper millimetres; a block of rows is 178 wide and
// the next block stands 5 further on.
inline constexpr float kScheduleColumns[9] = {0, 13, 50, 73, 96, 119, 142, 155, 178};
inline constexpr float kScheduleBlockStep = 183.0f;
inline constexpr float kScheduleRowHeight = 7.0f;        // on the drawing
inline constexpr float kScheduleViewerRowHeight = 10.0f;  // in the viewer

// K = 1 the whole drawing's schedule ("Quillmar.TAB", with its title; the table flag set), K = 0 the
// picked bars' ("Inquire.TAB", no title). INTERACTIVE = 1: the user drags the outline from (X, Y) and
// clicks its place; Esc draws nothing. 0: drawn at (X, Y). X, Y come back as the origin used.
void FORM_REINTABLE(const int32_t& k, const int32_t& interactive, float& x, float& y);

// The schedule of the rows of CREINTABLE at origin (X, Y) with rows H high, in blocks of ANINT(500 / H)
// rows side by side; NJ rows of the lap-joint table under the last block (0: none). HEADER is 0 from
// every caller (header drawn).
void DRAW_QM_STEELTABLEDATA0(const int32_t& nj, const float& x, const float& y, const int32_t& header,
                             const float& h);

// The placement outline of N schedules of NROWS rows at (X, Y), one rectangle per block; XOUT := its
// right edge plus 10.
void DRAWSTEELTABLE(const int32_t& n, const float& x, const float& y, float& xout, const int32_t* nrows,
                    const float& h);

// For schedule row R: L the length of one bar, LAPLEN the row's lap length and LAPCOUNT its joints (of
// one layout), mm.
void GET_STEELDATA(const int32_t& r, int32_t& l, int32_t& laplen, int32_t& lapcount);

// The sketch sizes S of schedule row R, whose bars change length by STEP, moved to the first and last
// bars laid when bars at the ends of its layout are deducted.
void ADJUST_STEELSIZE(const int32_t& shape, int32_t (&s)[kShapeSizeCount], const int32_t& step, const int32_t& r);

// Erases the drawn schedule: its three layers are cleared whole.
void DEL_OLDREINTABLE();

// Erases the drawn schedule; K = 1 also marks the drawing as having none.
void DEL_REINTABLE(const int32_t& k);

// Draws the whole drawing's schedule again at its kept place (K as FORM_REINTABLE's INTERACTIVE).
void REDRAW_REINTABLE(const int32_t& k);

// The schedule viewer's painter: the current rows into its control of WIDTH x HEIGHT pixels, with the
// origin at (X, Y), Y the viewer's scroll position; rows 10 high, no joint table.
void DLG_DRAWREINTABLE(const int32_t& width, const int32_t& height, const float& x, const float& y);

}  // namespace qm
