// The steel statistics: the working drawing's reinforcement summed by steel grade and diameter, one
// fixed slot for each pair, rebuilt from the schedule rows whenever it is needed; nothing saves it.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace qm {

inline constexpr int32_t kSteelStatGrades = 4;
inline constexpr int32_t kSteelStatDiameters = 50;  // mm
inline constexpr int32_t kSteelStatSlots = kSteelStatGrades * kSteelStatDiameters;

// One slot, 20 bytes; in use when its grade is not 0.
struct STEELSTAT_ROW {
  int32_t grade;
  int32_t diameter;  // mm
  int32_t joints;
  float length;      // m
  float weight;      // kg
};
static_assert(sizeof(STEELSTAT_ROW) == 20);

// Slot i (from 1) belongs to grade g and diameter d with i = 50 (g - 1) + d.
inline constexpr int32_t steel_stat_slot(int32_t grade, int32_t diameter) {
  return kSteelStatDiameters * (grade - 1) + diameter;
}

struct SteelStatBlock {
  STEELSTAT_ROW slots[kSteelStatSlots];

  STEELSTAT_ROW& slot(int32_t i) {
    assert(i >= 1 && i <= kSteelStatSlots);
    return slots[i - 1];
  }
};
static_assert(sizeof(SteelStatBlock) == kSteelStatSlots * 20);

extern SteelStatBlock CSTEELSTAT;

// The library's load-time state: all zero.
void reset_CSTEELSTAT();

}  // namespace qm
