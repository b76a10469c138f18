// Anchorage and lap lengths in bar diameters: the anchorage table by seismic class, steel type and
// concrete class with its fixed defaults, and the lap table derived from it per lap class.
#pragma once
#include <cstdint>

namespace qm {

inline constexpr int32_t kSteelTypes = 10;
inline constexpr int32_t kConcreteClasses = 5;
inline constexpr int32_t kSeismicClasses = 5;
inline constexpr int32_t kLapClasses = 3;
inline constexpr int32_t kMinAnchorageLength = 250;  // mm

// Sets the 250 anchorage values of CREINPARA to the defaults.
void INIT_LA_LENGTH();

// Refills the layer of the current lap class of CLAPPARA's lap table from the anchorage table and the
// current seismic class; the other two layers stay as they are.
void INIT_LAP_LENGTH();

// All three layers of the lap table (1.6, then 1.4, then 1.2) from the anchorage table and the current
// seismic class, as a slab starts.
void fill_all_lap_layers();

// The anchorage length in mm of a bar of this grade and diameter in concrete of this strength number
// (20, 25, 30, ...), under the current seismic class and coating switches; at least 250.
int32_t GET_STEELFIXLEN(const int32_t& grade, const int32_t& concrete_grade, const int32_t& diameter);

// Concrete class 1..5 of a strength number: C div 5 - 3, kept within 1..5.
int32_t concrete_class_of(int32_t concrete_grade);
// Steel type 1..10 of a bar. A grade outside 1..3 has no type of its own; it takes the type of the
// nearest grade (grades above 3 are stronger steels, whose anchorage 3 comes closest to).
int32_t steel_type_of(int32_t grade, int32_t diameter, int32_t grade2_coated, int32_t grade3_coated);
// The anchorage table's seismic index 1..5 of a seismic class word; a word outside 0..4 is held to it.
int32_t seismic_index_of(int32_t seismic_class);

}  // namespace qm
