// The edit dialogs of the computed reinforcement: bands, supports, column bottoms and regions. Each has
// check boxes for the groups of values to change, and calls its live preview (handed in by the
// caller, who draws on the plan) after every change, so that the plan shows the edited values while
// the dialog is open. The region dialog can close for a new pick of the region's corners and opens
// again with what was typed.
#pragma once
#include <cstdint>
#include <string>

namespace qm {

// The live previews, called with the dialog's current values in the launcher's order.
using BandReinPreview = void (*)(int32_t& fcolumn, int32_t& column_top_d, int32_t& column_top_s,
                                 int32_t& column_bottom_d, int32_t& column_bottom_s, int32_t& fmiddle,
                                 int32_t& middle_top_d, int32_t& middle_top_s, int32_t& middle_bottom_d,
                                 int32_t& middle_bottom_s, int32_t& fwidths, int32_t& upper, int32_t& lower,
                                 int32_t& foverhangs, int32_t& start, int32_t& end);
using SideReinPreview = void (*)(int32_t& fbars, int32_t& diameter, int32_t& spacing, int32_t& flengths,
                                 int32_t& left, int32_t& right);
using ColuBotReinPreview = void (*)(int32_t& fbars, int32_t& fsizes, int32_t& d1, int32_t& s1, int32_t& left1,
                                    int32_t& right1, int32_t& upper1, int32_t& lower1, float& angle1, int32_t& d2,
                                    int32_t& s2, int32_t& left2, int32_t& right2, int32_t& upper2, int32_t& lower2,
                                    float& angle2);
using RegionReinPreview = void (*)(int32_t& ftop, int32_t& fbottom, int32_t& fangle, int32_t& top_d, int32_t& top_s,
                                   int32_t& bottom_d, int32_t& bottom_s, float& angle);
// The new pick of the region's corners on the plan, between two runs of the region dialog.
using RegionCornerPick = void (*)();

// A bar text ("直径-间距") read over DIAMETER and SPACING: with "@" as "%d@%d", else with "-" as
// "%d-%d", else "0" gives 0 and 0; a number that is not read keeps its value.
void read_bar_text(const std::string& text, int32_t& diameter, int32_t& spacing);
std::string bar_text(int32_t diameter, int32_t spacing);

// "编辑板带钢筋": on OK the sixteen values come back and OK := 1, otherwise OK := 0.
void DLG_EDIT_BANDREIN(int32_t& fcolumn, int32_t& column_top_d, int32_t& column_top_s, int32_t& column_bottom_d,
                       int32_t& column_bottom_s, int32_t& fmiddle, int32_t& middle_top_d, int32_t& middle_top_s,
                       int32_t& middle_bottom_d, int32_t& middle_bottom_s, int32_t& fwidths, int32_t& upper,
                       int32_t& lower, int32_t& foverhangs, int32_t& start, int32_t& end, int32_t& ok,
                       BandReinPreview preview);
// "编辑支座钢筋": the six values come back on OK and are left on Cancel; OK tells which (1 OK).
void DLG_EDIT_SIDEREIN(int32_t& fbars, int32_t& diameter, int32_t& spacing, int32_t& flengths, int32_t& left,
                       int32_t& right, int32_t& ok, SideReinPreview preview);
// "编辑柱下短筋": the sixteen values come back on OK and are left on Cancel; OK tells which.
void DLG_EDIT_COLUBOTREIN(int32_t& fbars, int32_t& fsizes, int32_t& d1, int32_t& s1, int32_t& left1, int32_t& right1,
                          int32_t& upper1, int32_t& lower1, float& angle1, int32_t& d2, int32_t& s2, int32_t& left2,
                          int32_t& right2, int32_t& upper2, int32_t& lower2, float& angle2, int32_t& ok,
                          ColuBotReinPreview preview);
// "编辑区域钢筋": PICKS and FACES (1 top only, 2 bottom only, other both) are only read. "改区域节点 >>"
// runs CORNERS and opens the dialog again; on OK the first ten values come back and OK := 1,
// otherwise they are left and OK := 0.
void DLG_EDIT_REGIONREIN(int32_t& ftop, int32_t& fbottom, int32_t& fangle, int32_t& top_layers, int32_t& top_d,
                         int32_t& top_s, int32_t& bottom_layers, int32_t& bottom_d, int32_t& bottom_s, float& angle,
                         const int32_t& picks, const int32_t& faces, int32_t& ok, RegionReinPreview preview,
                         RegionCornerPick corners);

}  // namespace qm
