// What the slab data file carries, gathered from the global blocks into one scratch copy. A read
// fills the copy and reaches the blocks only when the whole file has been read and checked; a write
// serialises a copy taken from the blocks. Records are kept as raw bytes, as the file stores them.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace qm::slab_file {

inline constexpr int32_t kNewestFormat = 200805;
inline constexpr int32_t kOldestFormat = 200311;

inline constexpr int32_t kMaxBars = 3000;
inline constexpr int32_t kMaxNetLines = 5000;
inline constexpr int32_t kMaxNodes = 6000;
inline constexpr int32_t kMaxBlocks = 100;
inline constexpr int32_t kMaxBlockCorners = 3000;
inline constexpr int32_t kMaxGroups = 1000;
inline constexpr int32_t kMaxGroupLines = 50;
inline constexpr int32_t kMaxSpacings = 10;
inline constexpr int32_t kMaxCombinations = 100;
inline constexpr int32_t kMaxSections = 100;
inline constexpr int32_t kMaxChairAreas = 20;
inline constexpr int32_t kMaxChairCorners = 20;
inline constexpr int32_t kMaxBandLabels = 50;
inline constexpr int32_t kMaxBandLabelLines = (212 - 4) / 2;
inline constexpr int32_t kMaxZones = 51;
inline constexpr int32_t kMaxRegions = 100;
inline constexpr int32_t kMaxRegionEdges = 3000;
inline constexpr int32_t kStackRoom = 2000;

inline constexpr std::size_t kBarBytes = 404;
inline constexpr std::size_t kNetLineBytes = 64;
inline constexpr std::size_t kBlockBytes = 48032;
inline constexpr std::size_t kGroupBytes = 376;
inline constexpr std::size_t kSectionBytes = 44;
inline constexpr std::size_t kChairBytes = 212;
inline constexpr std::size_t kBandLabelBytes = 212;
inline constexpr std::size_t kZoneBytes = 20;
inline constexpr std::size_t kLapTableBytes = 600;
inline constexpr std::size_t kJointTableBytes = 144;
inline constexpr std::size_t kAnchorageBytes = 1000;

// Byte places inside the records that the file's conversions and checks touch.
namespace bar {
inline constexpr std::size_t kInUse = 0, kDisplayMode = 14, kStartLine = 22, kEndLine = 24,
                             kRefNode = 26, kDeductedCount = 48, kGroup = 308, kExpanded = 310,
                             kOldFileMark = 311, kContentLabelPos = 384, kSizeLabelOffset = 388;
}
namespace line {
inline constexpr std::size_t kKind = 0, kOrigin = 6, kBeamKind = 7, kWidth = 8, kBeamValue2 = 10,
                             kLeftBottom = 16, kRightBottom = 18, kBeamValue3 = 48, kBeamBottom = 50;
}
namespace block {
inline constexpr std::size_t kPitFlag = 0, kCornerCount = 8, kEdgeValues = 20, kCornerX = 12020,
                             kCornerY = 24020, kBulges = 36020, kZoneBottom = 48020,
                             kZoneThickness = 48024, kLastWord = 48028;
}
namespace group {
inline constexpr std::size_t kInUse = 2, kDisplayMode = 6, kFirstListCount = 18,
                             kSecondListCount = 122, kBandValue4 = 286, kRepresentativeBar = 292,
                             kLayoutValue = 298, kFirstFactor = 352, kContentLabelPos = 364,
                             kLayoutReal = 368, kSecondFactor = 372;
}
namespace chair {
inline constexpr std::size_t kInUse = 0, kCornerCount = 14;
}
namespace band_label {
inline constexpr std::size_t kLineCount = 3;
}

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

struct RegionHead {  // the first four words of a host raft region
  int32_t zone;
  int32_t edge_count;
  float slope;
  int32_t link;
};

struct SlabImage {
  int32_t settings[kSettingCount];
  int32_t group_position_switch;

  int32_t bar_count;
  std::array<uint8_t, kBarBytes> bars[kMaxBars];  // slot s at bars[s - 1]

  int32_t netline_count;
  std::array<uint8_t, kNetLineBytes> lines[kMaxNetLines];
  int32_t spans[kMaxNetLines][4];  // left span, right span, left neighbour, right neighbour

  int32_t node_count;
  float node_xy[kMaxNodes][2];
  int32_t node_spare[kMaxNodes];
  int32_t node_used[kMaxNodes];

  int32_t block_count;
  std::array<uint8_t, kBlockBytes> blocks[kMaxBlocks];

  int32_t group_count;
  std::array<uint8_t, kGroupBytes> groups[kMaxGroups];

  int32_t deduct_at_beam_sites;
  float first_drawing_factor;
  float drawing_value3;
  float drawing_value4;
  int32_t diameter_switches[17];
  int32_t spacing_count;
  int32_t spacings[kMaxSpacings];
  int32_t combination_count;
  int32_t combinations[kMaxCombinations];
  int32_t drawing_value5;

  int32_t zone_count;  // the host's raft zones and region heads, replaced by older files only
  std::array<uint8_t, kZoneBytes> zones[kMaxZones];
  int32_t region_count;
  RegionHead regions[kMaxRegions];

  int32_t section_count;
  std::array<uint8_t, kSectionBytes> sections[kMaxSections];

  int32_t chair_count;
  std::array<uint8_t, kChairBytes> chairs[kMaxChairAreas];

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
  std::array<uint8_t, kBandLabelBytes> band_labels[kMaxBandLabels];

  int32_t saved_word4;
  float second_drawing_factor;
  int32_t saved_word3;
  int32_t region_word;
  int32_t lap_count_switch;
  std::array<uint8_t, kLapTableBytes> lap_table;
  std::array<uint8_t, kJointTableBytes> joint_table;
  int32_t seismic_class;
  int32_t grade2_coated;
  int32_t grade3_coated;
  std::array<uint8_t, kAnchorageBytes> anchorage;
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
