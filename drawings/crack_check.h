// The crack-width check of the raft slab with the laid bars (GB 50010, members in bending): the
// supports at foundation beams with the bottom bars there, the computed slab elements with the top
// bars over them; the report "CRACK.PRT" and the widths written on the plan.
#pragma once
#include <cstdint>
#include <string_view>

namespace qm {

// The temporary layer the widths are drawn on.
inline constexpr int32_t kCrackLayer = 10015;

// The command "QM_CRACK".
void CALC_SLAB_CRACK();
// Checks every support and element, writes "CRACK.PRT" and draws the widths.
void CALC_SLAB_CRACKVALUE();
// W := the maximum crack width (mm) of a section of depth H and width B with bars of equivalent
// diameter DEQ and area AS, steel modulus ES, concrete tensile strength FTK, moment M (kN m) and A the
// distance from the tension face to the bars' centre.
void CRACKWIDE(const float& h, const float& b, const float& deq, const float& as, const float& es, const float& ftk,
               const float& m, const float& a, float& w);
// Every computed element's slab thickness (whole millimetres) from the slab block under its centre.
void GET_UNITSLABHIGHT_GWP();
// The command "QM_SHOWCRACKFILE".
void SHOW_CRACKFILE();
// Starts Notepad on the report NAME of the current folder and returns at once.
void SHOW_CRACKFILETXT(std::string_view name);

// Design values of the steel grades (1 HPB235, 2 HRB335, else HRB400), N/mm^2.
void STEEL_MATE(const int32_t& grade, float& fy, float& fyk, float& es);
// Design values of the concrete grade (its number: 15 for C15 ... 80 for C80), N/mm^2.
void CONCRETE_MATE(const int32_t& grade, float& ec, float& fck, float& fc, float& ftk, float& ft);

// The crack check's ftk of concrete grade GRADE: C15's below C20, C80's above C80.
float crack_ftk(int32_t grade);
// The colour a width is drawn in: 12 above the limit of 0.3 mm, else 14.
int32_t crack_colour(float w);

}  // namespace qm
