// The sheet of one chair and tie-bar area ("马镫--拉接筋信息"): the chair page and the tie page, each
// with its picture, the pieces per square metre and the count they give on the area.
#pragma once
#include <cstdint>
#include <string_view>

namespace qm {

// The grade and diameter field ("A10"): the working buffer holds 11 characters.
inline constexpr int kChairSpecBuffer = 11;

// Chair grade (1..4), diameter, chairs per m², L1, L2, L3, chair type (0 Z, 1 three legs, 2 four
// legs), tie grade, diameter, ties per m², tie L1, the area in m² (shown only), and OK: 0 before,
// 1 on OK, when the first eleven come back; on Cancel nothing changes.
void SHEET_MADENG_LINKREIN(int32_t& chair_grade, int32_t& chair_diameter, float& chair_density, int32_t& l1,
                           int32_t& l2, int32_t& l3, int32_t& chair_type, int32_t& tie_grade, int32_t& tie_diameter,
                           float& tie_density, int32_t& tie_l1, const float& area, int32_t& ok);

// What a grade and diameter field holds, read over the previous grade and diameter: the first
// letter that is not a blank, A to D, gives the grade; the number after it the diameter, but only
// when the letter begins the text. A grade outside 1..4 becomes 1.
void solve_grade_diameter_text(std::string_view text, int32_t& grade, int32_t& diameter);

}  // namespace qm
