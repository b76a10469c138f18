// The free-bar dialog: the data of one free (additional) bar, with its live sketch and the button that
// lets the engineer move the bar on the plan before confirming it. The sketch and the move belong to
// the bar layout, so the caller hands both in.
#pragma once
#include <cstdint>
#include <functional>

namespace qm {

// The sketch of the free bar, drawn by the bar layout's routine into the picture: its width and
// height in pixels, then the shape (straight length, left segment 1, left segment 2), the left
// angles (element 2 the left bend, degrees), the right shape (elements 2 and 3 the right segments)
// and the right angles (element 2). Only the elements named are set.
using FreeBarSketchDrawing = void (*)(const int32_t& width, const int32_t& height, const int32_t* shape,
                                      const float* left_angles, const int32_t* right_shape, const float* right_angles);

// The move of "平移钢筋位置", called between two runs of the dialog with the dialog's own values (the
// note as a text of `note_size` characters); it may change them, and the dialog reopens with what it
// leaves.
using FreeBarMove = std::function<void(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count,
                                       float& number, char* note, int32_t note_size, int32_t& left1,
                                       float& left_angle, int32_t& left2, int32_t& right1, float& right_angle,
                                       int32_t& right2, int32_t& straight)>;

// The room of a free bar's note, in characters (GBK bytes).
inline constexpr int32_t kFreeBarNoteRoom = 10;

// The free-bar dialog "请编辑：附加钢筋信息(mm.度）". GRADE, DIAMETER, SPACING, COUNT; NUMBER_ENABLED 0
// greys the number field; NUMBER (the mark, real) and ANGLE (degrees); NOTE of NOTE_SIZE characters;
// SHAPE (straight length, left segment 1, left segment 2), LEFT_ANGLES (element 2, hundredths of a
// degree), RIGHT_SHAPE (elements 2 and 3), RIGHT_ANGLES (element 2); INCREMENT (mm). ok := 0, and on
// OK every value is written back (the number as typed, the angles in hundredths, the note into the
// caller's text, the rest of it zero bytes, never more than 10 characters nor half a GBK character)
// and ok := 1; Cancel changes nothing. The move button runs `move` and opens the dialog again.
void DLG_ADDREIN_INFO(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count,
                      const int32_t& number_enabled, float& number, float& angle, char* note, int32_t note_size,
                      int32_t* shape, int32_t* left_angles, int32_t* right_shape, int32_t* right_angles,
                      int32_t& increment, int32_t& ok, FreeBarSketchDrawing sketch, const FreeBarMove& move);

}  // namespace qm
