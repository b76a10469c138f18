// The size label of a support row (its lengths on either side of the supporting net line, dimensioned
// along its drawing line) and the content label of a row (its mark in a circle and its count, grade,
// diameter and spacing), drawn from the working bar record, and the size label's drag.
#pragma once
#include <cstdint>

namespace qm {

// The content text's room: [count] grade symbol, diameter [@ spacing].
inline constexpr int32_t kContentTextRoom = 20;

// The content text of the working record into TEXT (room 20): the count of bars laid (style 2 only),
// the grade symbol (the byte 129 + grade), the diameter, then "@" and the spacing unless the row has
// one bar; answers its length.
int32_t working_content_text(int32_t style, char* text);

// Where the point (X, Y) stands along the line (X1, Y1)-(X2, Y2): T the label position (0 at the
// start, 1 at the end, negative before the start; within -0.5..1.5; 0 on a line of no length), D the
// distance from the line and (FX, FY) the foot of the perpendicular.
struct LinePlace {
  float t = 0.0f, d = 0.0f, fx = 0.0f, fy = 0.0f;
};
LinePlace place_on_line(float x1, float y1, float x2, float y2, float x, float y);

// Draws (MODE not 0) or erases (MODE 0: colour 0) the size label of the working record, row N for
// the tag. A free row draws nothing and says so on the prompt line.
void LABEL_SIDEREINSIZE(const int32_t& n, const int32_t& mode);

// Drags the size label of the working record (row N): its side and its distance from the drawing line
// (3 to 10 drawing units) follow the cursor; Esc keeps the last place tracked.
void ADJUST_SIZESITE(const int32_t& n);

// Draws (MODE not 0) or erases (MODE 0) the content label of the working record, row N for the tag,
// as the content-label command places it.
void LABEL_REINCONTEXT_STRING(const int32_t& n, const int32_t& mode);

}  // namespace qm
