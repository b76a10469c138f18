// The two parameter sheets: they read and write the parameter blocks themselves (CREINPARA for the
// bar layout and anchorage, CLAPPARA for laps, joints and statistics) instead of the caller's values.
#pragma once
#include <cstdint>

namespace qm {

// "布置钢筋信息": the layout switches, cover, coatings, seismic class and anchorage table.
// `show_number_switch` is the bar-command switch of CDRAWPARA; with 0 the user-number box is hidden.
// A confirmed change of the seismic class derives the lap lengths of the current lap class again;
// any end but OK leaves the anchorage table as it was, its reset button included.
void SHEET_SETREINPARA(int32_t& show_number_switch);

// "钢筋统计参数": per grade the diameter limits, lap methods and stock lengths of the four diameter
// classes; the lap lengths of the lap factor chosen; whether bars not drawn count in the statistics.
// Any end but OK leaves the whole of CLAPPARA as it was when the sheet opened.
void SHEET_CELLPARA();

}  // namespace qm
