// What the slab data file carries, gathered from the global blocks into one scratch copy. A read
// fills the copy and reaches the blocks only when the whole file has been read and checked; a write
// serialises a copy taken from the blocks. The copy holds the blocks' own typed records, so that a
// conversion names the field it changes; where each field lies in the file is slabfile/slab_layout.*.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "blocks/bar_stores.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"

namespace qm::slab_file {

inline constexpr int32_t kNewestFormat = 200805;
inline constexpr int32_t kOldestFormat = 200311;

// The file's limits are the stores' own.
inline constexpr int32_t kMaxBars = qm::kMaxBars;
inline constexpr int32_t kMaxNetLines = qm::kMaxNetLines;
inline constexpr int32_t kMaxNodes = qm::kMaxNetNodes;
inline constexpr int32_t kMaxBlocks = qm::kMaxSlabBlocks;
inline constexpr int32_t kMaxBlockCorners = qm::kMaxBlockCorners;
inline constexpr int32_t kMaxGroups = qm::kMaxBarGroups;
inline constexpr int32_t kMaxGroupLines = qm::kMaxGroupNetLines;
inline constexpr int32_t kMaxSpacings = qm::kMaxLibrarySpacings;
inline constexpr int32_t kMaxCombinations = qm::kLibraryCombinationRoom;
inline constexpr int32_t kMaxSections = qm::kMaxSections;
inline constexpr int32_t kMaxChairAreas = qm::kMaxChairAreas;
inline constexpr int32_t kMaxChairCorners = qm::kMaxChairCorners;
inline constexpr int32_t kMaxBandLabels = qm::kMaxBandLabels;
inline constexpr int32_t kMaxBandLabelLines = static_cast<int32_t>(std::extent_v<decltype(BANDLABEL_RECORD::lines)>);
inline constexpr int32_t kMaxZones = qm::kMaxRaftZones;
inline constexpr int32_t kMaxRegions = qm::kMaxRaftRegions;
inline constexpr int32_t kMaxRegionEdges = qm::kMaxRegionEdges;
inline constexpr int32_t kStackRoom = qm::kEditStackRoom;

// The 34 words of the settings record, by place.
enum Setting : int {
  kRegionDirection = 0,
  kSavedWord1,
  kSavedWord2,
  kSplitAtLevelChanges,
  kLapClass,
  kSlabStep,
  kColourTopXBars,  // 6..11: colour words of six layer records, written, dropped on reading
  kColourTopXLabels,
  kColourBottomXBars,
  kColourBottomXLabels,
  kColourMiddleXBars,
  kColourMiddleXLabels,
  kCover,
  kContentWord,
  kInquiryMode,
  kEndSizesByUser,
  kMarksByUser,
  kNewGroupDisplayMode,
  kLocatingEdges,
  kSectionStartNumber,
  kSectionPlacement,
  kSectionFillColour,
  kZero1,
  kZero2,
  kHighlightedBar,
  kEnd1Angles,       // 25..27
  kEnd2Lengths = 28, // 28..30
  kEnd2Angles = 31,  // 31..33
  kSettingCount = 34,
};

// A node as the file keeps it: its place from the host's node block and the net's spare word.
struct NodeRecord {
  float x, y;
  int32_t spare;
};

// The first four words of a host raft region, which older files replace.
struct RegionHead {
  int32_t zone;
  int32_t edge_count;
  float slope;
  int32_t link;
};
static_assert(offsetof(RegionHead, edge_count) == offsetof(RAFT_REGION_RECORD, edge_count) &&
              offsetof(RegionHead, slope) == offsetof(RAFT_REGION_RECORD, slope) &&
              offsetof(RegionHead, link) == offsetof(RAFT_REGION_RECORD, link) &&
              sizeof(RegionHead) == offsetof(RAFT_REGION_RECORD, edges));

struct SlabImage {
  int32_t settings[kSettingCount];
  int32_t group_position_switch;

  int32_t bar_count;
  REIN_RECORD bars[kMaxBars];  // slot s at bars[s - 1]

  int32_t netline_count;
  NETLINE_RECORD lines[kMaxNetLines];
  NETLINE_SPAN_RECORD spans[kMaxNetLines];

  int32_t node_count;
  NodeRecord nodes[kMaxNodes];
  int32_t node_used[kMaxNodes];

  int32_t block_count;
  RAFTBLOCK_RECORD blocks[kMaxBlocks];

  int32_t group_count;
  MOTHER_RECORD groups[kMaxGroups];

  int32_t deduct_at_beam_sites;
  float first_drawing_factor;
  float drawing_value3;
  float drawing_value4;
  int32_t diameter_switches[kDiameterSwitches];
  int32_t spacing_count;
  int32_t spacings[kMaxSpacings];
  int32_t combination_count;
  int32_t combinations[kMaxCombinations];
  int32_t drawing_value5;

  int32_t zone_count;  // the host's raft zones and region heads, replaced by older files only
  RAFT_ZONE_RECORD zones[kMaxZones];
  int32_t region_count;
  RegionHead regions[kMaxRegions];

  int32_t section_count;
  SECTION_RECORD sections[kMaxSections];

  int32_t chair_count;
  MADENG_AREA chairs[kMaxChairAreas];

  int32_t section_word;
  int32_t section_bar_option;
  int32_t formwork_only;
  int32_t section_dimension_word;
  int32_t dimension_switches[5];
  int32_t scope_words[2];
  int32_t schedule_flag;
  float schedule_x, schedule_y;
  int32_t calc_method;

  int32_t band_label_count;
  BANDLABEL_RECORD band_labels[kMaxBandLabels];

  int32_t saved_word4;
  float second_drawing_factor;
  int32_t saved_word3;
  int32_t region_word;
  int32_t lap_count_switch;
  // The tables go to the file as the bytes they are.
  std::array<uint8_t, sizeof(LapParaBlock::lap)> lap_table;
  std::array<uint8_t, sizeof(LapParaBlock::joints)> joint_table;
  int32_t seismic_class;
  int32_t grade2_coated;
  int32_t grade3_coated;
  std::array<uint8_t, sizeof(ReinParaBlock::anchorage)> anchorage;
  int32_t concrete_grade;

  // Live references to bar numbers, not stored in the file; a read maps them to the new numbers.
  int32_t previous_content_count;
  int32_t deleted_bar_count;
  int16_t deleted_bars[kStackRoom];
  int32_t picked_count;
  int16_t picked[kStackRoom];
  int16_t picked_kinds[kStackRoom];
};

}  // namespace qm::slab_file
