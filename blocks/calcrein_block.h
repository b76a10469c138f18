// The computed reinforcement converted onto the net: method and design settings, the computed
// nodes and the stores of regions, supports, column bottoms and bands; and the computed slab units
// of the crack check. The import fills them, the computed-bar page edits them, "RAFTREIN.CAL" keeps
// them, and the slab data file keeps the method word. The slab's one concrete grade is
// CLAYREIN.concrete_grade.
#pragma once
#include <cstdint>

namespace qm {

inline constexpr int32_t kMaxCalcNodes = 5000;
inline constexpr int32_t kMaxCalcRegions = 100;
inline constexpr int32_t kMaxCalcRegionCorners = 200;
inline constexpr int32_t kMaxCalcSupports = 2000;
inline constexpr int32_t kMaxCalcColumnBottoms = 1000;
inline constexpr int32_t kMaxCalcBands = 100;
inline constexpr int32_t kMaxCalcUnits = 1000;
inline constexpr int32_t kMaxCalcUnitEntries = 20000;
inline constexpr int32_t kBandWordsStored = 27;

// A region of uniform top and bottom bars; free when its corner count is 0.
struct REGIONREIN_RECORD {
  int16_t corner_count;
  int16_t corners[kMaxCalcRegionCorners];  // computed nodes of the outline, in order
  int16_t layer_counts[2];                 // top, bottom
  int16_t diameters[2];                    // mm; 0 = no bars on that face
  int16_t spacings[2];
  int16_t grades[2];
  int32_t angle;                           // hundredths of a degree
  float label_line[4];                     // x1, y1, x2, y2 under the region's texts
};

// Support bars across a support line; deleted when diameter or spacing is 0.
struct SIDEREIN_RECORD {
  int16_t layer;  // 1 top, 2 bottom
  int16_t node1, node2;
  int16_t diameter;
  int16_t spacing;
  int16_t grade;
  int32_t left_length, right_length;  // mm, from the support line's midpoint across it
  int32_t support_moment;             // hundredths
};

// Short bars under one column, two directions; not shown when the column flag is 0.
struct COLUBOTREIN_RECORD {
  int16_t column_flag;
  int16_t centre_node;
  int16_t left_lengths[2];
  int16_t right_lengths[2];
  int16_t upper_widths[2];
  int16_t lower_widths[2];
  int32_t angles[2];  // hundredths of a degree
  int16_t diameters[2];
  int16_t spacings[2];
  int16_t grades[2];
};

// One band segment between two computed nodes: 35 words, the first 27 stored in the text file.
struct BANDREIN_RECORD {
  int16_t words[35];
};
static_assert(sizeof(BANDREIN_RECORD) == 70);

struct CalcReinBlock {
  int32_t method;           // 0 none, 1 foundation beams, 2 plate uniform, 3 plate bands
  int32_t foundation_type;
  int32_t steel_grade;
  int32_t top_cover;        // mm; 40 after start-up
  int32_t bottom_cover;     // mm; 40 after start-up

  int32_t node_count;       // computed nodes; items name them by place in this list, never by net node
  float node_x[kMaxCalcNodes];
  float node_y[kMaxCalcNodes];

  // Each count is a high-water mark; records below it can be free (see each record).
  int32_t region_count;
  REGIONREIN_RECORD regions[kMaxCalcRegions];
  REGIONREIN_RECORD working_region;
  int32_t support_count;
  SIDEREIN_RECORD supports[kMaxCalcSupports];
  SIDEREIN_RECORD working_support;
  int32_t column_bottom_count;
  COLUBOTREIN_RECORD column_bottoms[kMaxCalcColumnBottoms];
  COLUBOTREIN_RECORD working_column_bottom;
  int32_t band_count;
  BANDREIN_RECORD bands[kMaxCalcBands];
  BANDREIN_RECORD working_band;
};

// The computed slab units (panels of a beam-slab foundation) on which the crack check works, with
// their outlines as runs of net nodes in one shared list.
struct CalcUnitBlock {
  int32_t unit_count;                          // at most kMaxCalcUnits
  int32_t list_length;                         // entries of unit_list in use, at most kMaxCalcUnitEntries
  int16_t unit_list[kMaxCalcUnitEntries];      // per unit, the net nodes of its outline in walk order
  int16_t first_entry[kMaxCalcUnits];          // place (from 1) of the unit's first entry
  int16_t entry_count[kMaxCalcUnits];
  float x[kMaxCalcUnits];                      // where the unit's crack result is written
  float y[kMaxCalcUnits];
  float direction[kMaxCalcUnits];              // degrees
  float first_moment[kMaxCalcUnits];           // kN m along the direction
  float second_moment[kMaxCalcUnits];          // kN m across it
  int32_t thickness[kMaxCalcUnits];            // mm; the crack check fills it, no file stores it
  float area[kMaxCalcUnits];                   // of the outline
};

extern CalcReinBlock CCALCREIN;
extern CalcUnitBlock CCALCUNIT;

// The library's load-time state: all zero.
void reset_CCALCREIN();
void reset_CCALCUNIT();

}  // namespace qm
