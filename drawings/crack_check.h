// The crack-width check of the raft slab with the bars that are laid: the beam supports and the
// computed slab elements of a beam-slab analysis checked by the bending-crack formula of GB 50010,
// the report "CRACK.PRT", the widths written on the plan, and the command that opens the report.
#pragma once
#include <cstdint>

namespace qm {

// "QM_CRACK": only for results of the beam-slab method (message 7) that are not the band method of a
// flat slab (message 6, after "RAFTREIN.CAL" is read again); the plan is shown afresh, the bar groups
// expanded and every bar numbered, the check run, the groups folded back, and the sections counted as
// no longer drawn.
void CALC_SLAB_CRACK();

// Checks every support net line (a foundation-beam line carrying a support moment) with its bottom
// bars and every computed element in its X and Y directions with its top bars, writes "CRACK.PRT"
// from its first line and draws each width on the temporary layer, in colour 12 above 0.3 mm and 14
// otherwise. A report that cannot be written whole is removed and said so; the widths are drawn all
// the same.
void CALC_SLAB_CRACKVALUE();

// W := the maximum crack width (mm) of a section B wide and H deep with steel area AS (mm^2), bars of
// equivalent diameter DEQ (mm) whose centre lies A from the tension face, under moment M (kN m), for
// Es and ftk (N/mm^2). The stress, the cover A - DEQ / 2 (held within 20..65), the steel ratio of the
// tension zone (at least 0.01) and the strain factor (held within 0.2..1.0) as GB 50010 has them. No
// effective depth (H <= A) or no steel gives 9.99, never a division by 0.
void CRACKWIDE(const float& h, const float& b, const float& deq, const float& as, const float& es,
               const float& ftk, const float& m, const float& a, float& w);

// The thickness of every computed element: the zone thickness of the one slab block, or of the block
// that holds the element's centre, truncated to whole millimetres. A centre in no block takes the
// block whose outline lies nearest.
void GET_UNITSLABHIGHT_GWP();

// "QM_SHOWCRACKFILE": the report in Notepad, or message 18 when there is none.
void SHOW_CRACKFILE();
// Starts "NOTEPAD.EXE .\" followed by NAME (LENGTH characters, trailing blanks dropped), shown
// normally, without waiting.
void SHOW_CRACKFILETXT(const char* name, const int32_t& length);

// Design values of a steel grade (1 HPB235, 2 HRB335, any other HRB400): fy, fyk and Es in N/mm^2.
void STEEL_MATE(const int32_t& grade, float& fy, float& fyk, float& es);
// Design values of a concrete grade (the number of its name, C15 to C80; below C15 as C15, above C80
// as C80): Ec, fck, fc, ftk and ft in N/mm^2, as GB 50010-2002 tables them.
void CONCRETE_MATE(const int32_t& grade, float& ec, float& fck, float& fc, float& ftk, float& ft);

// The constants the check takes: ftk of the slab's concrete grade (the C15 value below C15, the C80
// value above C80) and Es of the computed steel grade (2.1e5 for grade 1, else 2.0e5).
float crack_check_ftk(int32_t concrete_grade);
float crack_check_es(int32_t steel_grade);

}  // namespace qm
