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

}  // namespace qm
