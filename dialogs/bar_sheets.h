// The property sheets of the bar layout commands: through bars ("通长钢筋信息"), support bars
// ("支座钢筋信息") and slab bands ("板带钢筋信息"), each with its own page and the end-size page they
// share. A sheet can close for a pick on the drawing and opens again afterwards with what it held.
// The picks, the arrow on the plan and the pictures are the bar layout's routines, which sit above
// the dialogs: the caller hands them in.
#pragma once
#include <cstdint>

namespace qm {

// The end-size picture: the picture's size, this end's three lengths (mm) and angles (degrees),
// the other end's, the end shown (1 start, 2 far), the mirror sign and the scroll offset.
using EndSizeDrawing = void (*)(const int32_t& width, const int32_t& height, const int32_t* l, const float* a,
                                const int32_t* l2, const float* a2, const int32_t& mode, const int32_t& s,
                                const int32_t& offset);

// What the through-bar and band sheets call while they are open or between two of their runs.
// SPACING and DISTANCE are the sheet's magnitudes times its direction sign.
struct SpanSheetCalls {
  // The laying arrow on the plan for the sheet's values.
  void (*redraw_direction)(const float& angle, const int32_t& spacing, const int32_t& distance);
  // A new reference node; the proposed bar angle comes back in ANGLE.
  void (*reget_reference_point)(float& angle, const int32_t& spacing, const int32_t& distance);
  // The bar angle from the drawing: CODE 3 by a net line, 4 by two nodes; ANGLE out.
  void (*reget_reinangle)(const int32_t& code, float& angle, const int32_t& spacing, const int32_t& distance);
  // SIDE 1 the start-side lines again, 2 the end-side lines.
  void (*reget_reinside)(const int32_t& side);
  // The arrow moved for a new distance (the distance before the spacing).
  void (*reget_rein_distance)(const float& angle, const int32_t& distance, const int32_t& spacing);
  // The layout sketch in the page's picture.
  void (*site_picture)(const int32_t& width, const int32_t& height, const int32_t& spacing, const int32_t& distance,
                       const float& angle);
  EndSizeDrawing end_sizes;
};

// What the support-bar sheet calls: SUPPORT the caller's support context, OFFSET and SPACING signed,
// ARM1 and ARM2 the first lengths of the two ends (0 when the user gives no end sizes).
struct SideSheetCalls {
  void (*reget_side_reference_point)(const int32_t& support, const int32_t& offset, const int32_t& spacing,
                                     const int32_t& arm1, const int32_t& arm2);
  void (*reget_siderein_distance)(const int32_t& support, const int32_t& offset, const int32_t& spacing,
                                  const int32_t& arm1, const int32_t& arm2);
  void (*site_picture)(const int32_t& width, const int32_t& height, const int32_t& spacing, const int32_t& offset);
  EndSizeDrawing end_sizes;
};

// The through-bar sheet. Spacing and distance are magnitudes and, with the direction (+1 or -1),
// come back however the sheet ends; the others only on OK: grade, diameter, count, angle (degrees),
// the mark cut to tenths, the user-sizes switch, the expanded switch, the cover, and, with the
// switch 1, the end sizes (lengths in mm, angles in hundredths of a degree). The two support
// values and the lap class are not used. MODE 1 is the bar editor's form: TEXT_SWITCH 0 names the
// check box "展开(细分-成组)", CHECK_ENABLED 0 greys it. NUMBER_OK comes in as the switch that
// lets the mark be edited and goes out 1 on OK, else 0.
void SHEET_SPANREIN(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count, float& angle,
                    int32_t& distance, const int32_t& support1, const int32_t& support2, float& mark,
                    int32_t& user_sizes, const int32_t& lap_class, int32_t* start_lengths, int32_t* start_angles,
                    int32_t* far_lengths, int32_t* far_angles, int32_t& direction, int32_t& expanded,
                    const int32_t& text_switch, const int32_t& check_enabled, int32_t& cover, const int32_t& mode,
                    int32_t& number_ok, const SpanSheetCalls& calls);

// The support-bar sheet, in the same manner: spacing, distance and direction come back always, the
// rest on OK, the spare word of the end-size page too. SUPPORT goes to the callbacks unchanged.
void SHEET_SIDEREIN(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count, int32_t& distance,
                    const int32_t& support, const int32_t& unused, float& mark, int32_t& user_sizes, int32_t& spare,
                    int32_t* start_lengths, int32_t* start_angles, int32_t* far_lengths, int32_t* far_angles,
                    int32_t& direction, int32_t& expanded, const int32_t& text_switch, const int32_t& check_enabled,
                    int32_t& cover, const int32_t& mode, int32_t& number_ok, const SideSheetCalls& calls);

// The band sheet: the column strips' grade, diameter, spacing and mark, the middle strip's, the
// no-middle-strip switch and the tail distance. The column-strip spacing, the distance and the
// direction come back always; everything else, the middle-strip spacing included, only on OK.
void SHEET_SLABBANDREIN(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count, float& angle,
                        int32_t& distance, const int32_t& support1, const int32_t& support2, float& mark,
                        int32_t& user_sizes, int32_t& spare, int32_t* start_lengths, int32_t* start_angles,
                        int32_t* far_lengths, int32_t* far_angles, int32_t& direction, int32_t& expanded,
                        const int32_t& text_switch, const int32_t& check_enabled, int32_t& cover,
                        const int32_t& mode, int32_t& no_middle, int32_t& tail, int32_t& middle_grade,
                        int32_t& middle_diameter, int32_t& middle_spacing, float& middle_mark, int32_t& number_ok,
                        const SpanSheetCalls& calls);

}  // namespace qm
