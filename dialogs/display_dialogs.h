// Modal dialogs that set how bars, labels, sections and the 3-D view are drawn, which bars a
// display or summary covers, and the bar-selection library. Arguments in the callers' order, all
// by reference; arrays by their first element.
#pragma once
#include <cstdint>

namespace qm {

constexpr int kReinLibDiameters = 15;     // 8, 10, ... 50
constexpr int kReinLibSpacings = 7;
constexpr int kReinLibCombinations = 99;  // diameter * 10000 + spacing, ascending

// `mode` 1 one bar, 2 all bars; `highlight` 1 the first bar, 2 the middle bar.
void DLG_DRAWREIN_PARA(int32_t& mode, int32_t& highlight, int32_t& ok);
// `mode` 0 one bar of each group, 1 all bars, 2 switch picked bars.
void DLG_REIN_LAYDISPLAY(int32_t& mode, int32_t& ok);
// `mode` 1 checks one bar number, any other value sets the check's colour and table mode; it
// comes back as the flag (1 confirmed, else 0).
void DLG_CHECK_REININFO(float& largest_number, float& number, int32_t& colour, int32_t& table_mode, int32_t& mode);
// `position` 0..3 (in mode 1: all, through, support, free bars; else all, top, bottom, middle
// layer); `direction` 0 all, 1 X, 2 Y; `mode` comes back as the flag.
void DLG_SUMMARY_RANGE(int32_t& position, int32_t& direction, int32_t& mode);
void DLG_REINCONTENT(int32_t& style);        // 0..5
void DLG_REINSIZE_LABEL(int32_t& choice);    // 0 label sizes, 1 delete size labels
void DLG_EXPAND_RETRACT(int32_t& mode, int32_t& flag);
void DLG_TEXT_HEIGHT(float& height);
// `placement` 0 in place, 1 dragged; `colour` 0..15 the fill colour.
void DLG_SECTION_PLACE(int32_t& first_number, int32_t& placement, int32_t& colour);
// `bar_code` bars option * 10 + formwork-only switch; `dim_code` five 0/1 digits.
void DLG_SECTFIGURE_PARA(int32_t& bar_code, int32_t& dim_code, int32_t& ok);
void DLG_OPENGL_CONTENT(int32_t& choice, int32_t& ok);
void DLG_CHOOSEREINLIB(int32_t* diameter_switches, int32_t* spacings, int32_t& count, int32_t* combinations);

}  // namespace qm
