// Cut lengths of bars by shape, lap joints by grade and diameter, joint-method names, the size that
// varies along a layout, and bar weights: pure rules over a schedule row's sizes and the lap
// parameters, for the schedule and the steel statistics.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace qm {

inline constexpr int32_t kShapeSizeCount = 9;  // s1..s9: words w8..w16 of a schedule row

// A length, count or sum of the rules held at the edge of what a 4-byte integer holds: the rows can
// come from a damaged file, and a wrapped length would turn a long bar into a negative one.
inline int32_t clamp_i32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The cut length (mm) of one bar of shape SHAPE with sizes S(1..9) and diameter D; 0 for a shape
// without a length rule. Shapes 467, 468 and 469 set S(7) to 0: callers pass a working copy.
int32_t LEN_STEEL(const int32_t& shape, int32_t (&s)[kShapeSizeCount], const int32_t& d);

// For a bar of length L, diameter D, grade G in concrete of strength number C: NJ joints, LAP the lap
// of one joint, METHOD its joint-method code.
void STEEL_LAPNUB(const int32_t& l, const int32_t& d, const int32_t& g, const int32_t& c, int32_t& nj, int32_t& lap,
                  int32_t& method);

// METHOD := the joint-method code of diameter D in grade G, LAP := the lap of one joint in concrete of
// strength number C.
void GET_STEELLALEN(const int32_t& c, const int32_t& d, const int32_t& g, int32_t& method, int32_t& lap);

// METHOD := the joint-method code of diameter D in grade G.
void GET_STEELLAPMETHOD(const int32_t& d, const int32_t& g, int32_t& method);

// The name of joint method METHOD into TEXT (80 characters, blank-padded) and its length in bytes into
// LEN; any other code leaves both as they were.
void GET_STEELLAPNAME(const int32_t& method, char* text, int32_t& len);

// K := the number (1..4) of the size of SHAPE that varies along a layout whose bars change length, 0
// when it has none.
void GET_CHENGESEGMENT(const int32_t& shape, int32_t& k);

// The weight of L mm of bar of diameter D, in kilograms per metre times millimetres (callers divide by
// 1000); 0 for D <= 0.
float STEELWEIGHT(const int32_t& d, const int32_t& l);

}  // namespace qm
