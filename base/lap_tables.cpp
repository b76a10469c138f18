// The anchorage defaults, the lap table derived from them, and the anchorage lookup.
#include "base/lap_tables.h"

#include <algorithm>
#include <cmath>

#include "blocks/param_blocks.h"

namespace qm {

namespace {

// Anchorage lengths in bar diameters; rows steel types 1..10, columns concrete classes 1..5 (<=C20,
// C25, C30, C35, >=C40). A fixed table: the seismic classes are not multiples of one another.
using AnchorageRows = int32_t[kSteelTypes][kConcreteClasses];

const AnchorageRows kSeismic01 = {
    {36, 31, 27, 25, 23}, {36, 31, 27, 25, 23}, {44, 38, 34, 31, 29}, {49, 42, 38, 34, 32}, {55, 48, 43, 39, 36},
    {61, 53, 47, 43, 39}, {53, 46, 41, 37, 34}, {58, 51, 45, 41, 38}, {66, 57, 51, 47, 43}, {73, 63, 56, 51, 47},
};
const AnchorageRows kSeismic2 = {
    {33, 28, 25, 23, 21}, {33, 28, 25, 23, 21}, {41, 35, 31, 29, 26}, {45, 39, 34, 31, 29}, {51, 44, 39, 36, 33},
    {56, 48, 43, 39, 36}, {49, 42, 37, 34, 31}, {53, 46, 41, 38, 34}, {61, 53, 47, 43, 39}, {67, 58, 51, 47, 43},
};
const AnchorageRows kSeismic34 = {
    {31, 27, 24, 22, 20}, {31, 27, 24, 22, 20}, {39, 34, 30, 27, 25}, {42, 37, 33, 30, 27}, {48, 42, 37, 34, 31},
    {53, 46, 41, 37, 34}, {46, 40, 36, 33, 30}, {51, 44, 39, 36, 33}, {58, 50, 45, 41, 37}, {63, 55, 49, 45, 41},
};

// The rows of each seismic index 1..5.
const AnchorageRows* const kRowsOfSeismicIndex[kSeismicClasses] = {&kSeismic01, &kSeismic01, &kSeismic2,
                                                                   &kSeismic34, &kSeismic34};

// Fills lap class k from seismic index s with the factor 1.0 + 0.2 (k + 1), worked in 4-byte reals
// and rounded halves away from zero.
void fill_lap_layer(int32_t k, int32_t s) {
  const float factor = 1.0f + 0.2f * static_cast<float>(k + 1);
  for (int32_t j = 0; j < kSteelTypes * kConcreteClasses; ++j) {
    const int32_t t = j % kSteelTypes + 1, c = j / kSteelTypes + 1;
    const float length = static_cast<float>(CREINPARA.anchorage[anchorage_index(s, t, c)]) * factor;
    CLAPPARA.lap[lap_index(t, c, k)] = static_cast<int32_t>(std::lround(length));
  }
}

}  // namespace

int32_t seismic_index_of(int32_t seismic_class) { return std::clamp(seismic_class, 0, kSeismicClasses - 1) + 1; }

int32_t concrete_class_of(int32_t concrete_grade) {
  return std::clamp(concrete_grade / 5 - 3, 1, kConcreteClasses);
}

int32_t steel_type_of(int32_t grade, int32_t diameter, int32_t grade2_coated, int32_t grade3_coated) {
  const int32_t g = std::clamp(grade, 1, 3);
  const int32_t thick = diameter > 25 ? 1 : 0;
  if (g == 1) return 1 + thick;
  const int32_t coated = (g == 2 ? grade2_coated : grade3_coated) != 0 ? 2 : 0;
  return (g == 2 ? 3 : 7) + coated + thick;
}

void INIT_LA_LENGTH() {
  for (int32_t s = 1; s <= kSeismicClasses; ++s)
    for (int32_t t = 1; t <= kSteelTypes; ++t)
      for (int32_t c = 1; c <= kConcreteClasses; ++c)
        CREINPARA.anchorage[anchorage_index(s, t, c)] = (*kRowsOfSeismicIndex[s - 1])[t - 1][c - 1];
}

void INIT_LAP_LENGTH() {
  // Both words come from files and dialogs; a word outside its range must not reach past the tables.
  const int32_t k = std::clamp(CLAPPARA.lap_class, 0, kLapClasses - 1);
  fill_lap_layer(k, seismic_index_of(CREINPARA.seismic_class));
}

void fill_all_lap_layers() {
  const int32_t s = seismic_index_of(CREINPARA.seismic_class);
  for (int32_t k = kLapClasses - 1; k >= 0; --k) fill_lap_layer(k, s);
}

int32_t GET_STEELFIXLEN(const int32_t& grade, const int32_t& concrete_grade, const int32_t& diameter) {
  const int32_t c = concrete_class_of(concrete_grade);
  const int32_t t = steel_type_of(grade, diameter, CREINPARA.grade2_coated, CREINPARA.grade3_coated);
  const int32_t s = seismic_index_of(CREINPARA.seismic_class);
  const int64_t length = static_cast<int64_t>(diameter) * CREINPARA.anchorage[anchorage_index(s, t, c)];
  return static_cast<int32_t>(std::clamp<int64_t>(length, kMinAnchorageLength, INT32_MAX));
}

}  // namespace qm
