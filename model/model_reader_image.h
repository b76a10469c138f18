// The host foundation model file "wqdat.wq" as it lies on disk, group by group, in plain containers.
// The reader parses the whole file into this image before it touches a block or a store, so a damaged
// file leaves nothing half read; the test builder writes files from the same description.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/model_blocks.h"
#include "model/tj_section.h"
#include "platform/host/host_blocks.h"

namespace qm {

// Blank-padded text field of n bytes, no terminator (GBK bytes as the host writes them).
template <std::size_t N>
using WqText = std::array<char, N>;

template <std::size_t N>
WqText<N> wq_text(const std::string& bytes) {
  WqText<N> t;
  t.fill(' ');
  for (std::size_t i = 0; i < N && i < bytes.size(); ++i) t[i] = bytes[i];
  return t;
}

struct WqXY {
  float x = 0, y = 0;
};
struct WqSegment {
  int32_t first = 0, second = 0, grid_line = 0;
};
struct WqColumn {
  int16_t node = 0, section = 0, offset_x = 0, offset_y = 0, angle = 0;
};
struct WqWall {  // group 11, file order
  int32_t first = 0, second = 0, grid_line = 0, eccentricity = 0, section = 0;
};
struct WqBeamSection {  // groups 12 and 14
  int32_t width = 0, height = 0, word3 = 0, word4 = 0;
  float level = 0;
};
struct WqBeam {  // groups 13, 15 and 28, file order
  int32_t section = 0, first = 0, second = 0, grid_line = 0, eccentricity = 0;
};
struct WqStripSection {  // group 18: sixteen words, the 7th and 13th reals
  int32_t bwall = 0, kind = 0, b = 0, h = 0, h1_or_wlh = 0, b1_or_wlb = 0;
  float bottom_value = 0;
  int32_t ec = 0, zj_or_btop4 = 0, gj = 0, wlzj_or_hall = 0, wlgj_or_btop6 = 0;
  float unused = 0;
  int32_t hend_l = 0, hend_r = 0, extra_data = 0;
};
struct WqFooting {  // group 19, file order
  int32_t first = 0, second = 0, section = 0, eccentricity = 0, grid_line = 0;
};
struct WqPile {  // groups 24 and 20 C
  int32_t type = 0;
  float x = 0, y = 0, angle = 0;
};
struct WqPileCap {  // groups 20 and 21
  int32_t outline_kind = 0, stored_int = 0, steps = 0;
  float stored_real = 0;
  std::vector<int32_t> step_ints;    // B: one per step
  std::vector<WqPile> piles;         // C
  std::vector<float> step_reals;     // D when outline_kind = 0: one per step
  std::vector<WqXY> step_points;     // D otherwise: points_per_step() per step, step after step
  WqText<16> text1{}, text2{};       // group 21
  int points_per_step() const;       // |k0|, two-point outlines read as four
};
struct WqPileType {  // group 23; word 4 is replaced by the code of group 36 when present
  int32_t w1 = 0, w2 = 0;
  float w3 = 0;
  int32_t w4 = 0, w5 = 0, w6 = 0, w7 = 0, w8 = 0;
};
struct WqRaftZone {  // group 25
  float thickness = 0, bottom = 0;
  int32_t word3 = 0;
  float word4 = 0, word5 = 0;
};
struct WqRegionEdge {
  int32_t segment = 0, offset1 = 0, offset2 = 0;
};
struct WqRegion {  // group 26: the file gives zone, edge count, link, slope
  int32_t zone = 0, link = 0;
  float slope = 0;
  std::vector<WqRegionEdge> edges;
};
struct WqFBeamSection {  // group 27
  int32_t b = 0, h = 0, b2 = 0, h2 = 0, h3 = 0;
  float level = 0;
  int32_t word7 = 0;
};
struct WqBand {  // group 29: words 1 and 5 are dropped by the reader
  int32_t word1 = 0, first = 0, second = 0, grid_line = 0, word5 = 0;
};
struct WqParameters {  // group 30
  int32_t raft_int1 = 0, raft_int2 = 0;
  float raft_real = 0, paper1 = 0, scale = 0, paper3 = 0;
  int32_t model_int = 0;
  float real_a = 0, real_b = 0, brick = 0;
  int32_t int_c = 0, wall_foot = 0, int_d = 0;
};
struct WqGridAttr {  // group 33, one per grid segment
  std::array<int16_t, 5> w{};
};
struct WqColumnSectionRec {  // group 34
  std::array<int16_t, 10> w{};
};
struct WqColCapKind {  // group 40
  int32_t w1 = 0, w2 = 0, w3 = 0, w4 = 0;
};
struct WqColCap {  // group 41
  int32_t key = 0, column = 0, kind = 0;
  float value = 0;
};
struct WqPolySection {  // group 42, one id
  int32_t id = 0;
  std::vector<int32_t> part_ids, point_counts;
  std::vector<WqXY> points;  // the sum of the point counts
  WqText<16> name{};
};
struct WqPostCastStrip {  // group 51, stored column by column in the file
  int32_t word = 0;
  std::array<float, 5> reals{};
};

// The rooms of the tables the groups land in: the tightest place each group is kept (the model and
// host blocks, the section table), and the reader's working room for polygon sections.
namespace wq_room {
inline constexpr int kNodes = kMaxModelNodes, kAxisNodeList = kMaxAxisNodeList, kGridLines = kMaxGridLines;
inline constexpr int kGridSegments = kMaxGridSegments;
inline constexpr int kColumns = kMaxColumns, kColumnSections = kMaxColumnSections;
inline constexpr int kColumnBarTexts = kMaxColumnBarTexts;
inline constexpr int kWallSections = kWallSectionRoom, kTieBeamSections = kLBeamSectionRoom;
inline constexpr int kWallBeamSections = kQBeamSectionRoom, kFBeamSections = kFBeamSectionRoom;
inline constexpr int kStripSections = kMaxStripSectionNames;
inline constexpr int kCapKinds = kMaxCapKinds, kCapPlacements = kMaxCapPlacements;
inline constexpr int kPileCaps = qmp::kHostMaxPileCaps, kCapSteps = qmp::kCapMaxSteps;
inline constexpr int kCapPiles = qmp::kCapMaxPiles, kCapPointsPerStep = qmp::kCapMaxStepPoints;
inline constexpr int kCapTypes = qmp::kHostMaxCapTypes, kPileTypes = qmp::kHostMaxPileTypes;
inline constexpr int kPiles = qmp::kHostMaxPiles;
inline constexpr int kRaftZones = kMaxRaftZones, kRaftRegions = kMaxRaftRegions, kRegionEdges = kMaxRegionEdges;
inline constexpr int kCapKindSteps = 5;  // the three step lists of CAP_KIND_RECORD
inline constexpr int kPolySectionIds = 1000, kPolyParts = 100, kPolyPoints = 3000;
inline constexpr int kPostCastStrips = qmp::kHostMaxPostCastStrips;
}  // namespace wq_room

struct WqModelImage {
  WqText<20> header{};                          // 1
  std::vector<WqXY> nodes;                      // 2
  std::vector<int16_t> axis_node_list;          // 3
  std::vector<int32_t> axis_index_list;         // 4
  std::vector<WqSegment> segments;              // 5
  std::vector<WqXY> column_section_sizes;       // 6
  std::vector<WqColumn> columns;                // 7
  std::vector<WqText<32>> column_bar_texts;     // 8
  std::vector<int32_t> column_bar_rows;         // 9, one per column
  std::vector<float> wall_sections;             // 10
  std::vector<WqWall> walls;                    // 11
  std::vector<WqBeamSection> tie_beam_sections; // 12
  std::vector<WqBeam> tie_beams;                // 13
  std::vector<WqBeamSection> wall_beam_sections;// 14
  std::vector<WqBeam> wall_beams;               // 15
  std::vector<std::array<float, 40>> cap_kinds; // 16
  std::vector<std::array<int32_t, 5>> cap_placements;  // 17
  std::vector<WqStripSection> strip_sections;   // 18
  std::vector<WqFooting> footings;              // 19
  std::vector<WqPileCap> pile_caps;             // 20, 21
  std::vector<WqText<20>> cap_type_names;       // 22
  std::vector<WqPileType> pile_types;           // 23
  std::vector<WqPile> piles;                    // 24
  std::vector<WqRaftZone> raft_zones;           // 25
  std::vector<WqRegion> raft_regions;           // 26
  std::vector<WqFBeamSection> fbeam_sections;   // 27
  std::vector<WqBeam> fbeams;                   // 28
  std::vector<WqBand> bands;                    // 29
  WqParameters params;                          // 30
  int32_t column_text_head_int = 0;             // 31
  WqText<8> column_text_head{};
  std::vector<WqText<8>> column_texts;          // 32, one per column
  std::vector<WqGridAttr> segment_attrs;        // 33, one per grid segment of the file
  std::vector<WqColumnSectionRec> column_section_records;  // 34, one per column section

  // Optional groups 35 to 41: each is present when the file reached it (an older file stops early).
  bool has_design_grades = false;  // 35
  int32_t seismic_class = 2;
  float concrete_grade = 20.0f;
  bool has_pile_type_codes = false;  // 36
  std::vector<WqText<4>> pile_type_codes;
  bool has_pile_values = false;  // 37
  std::vector<float> pile_values;
  bool has_cap_type_values = false;  // 38
  std::vector<float> cap_type_values;
  bool has_model_reals = false;  // 39
  std::array<float, 3> model_reals{20.0f, 20.0f, -0.6f};
  std::vector<WqColCapKind> col_cap_kinds;  // 40, as far as the file held them
  std::vector<WqColCap> col_caps;           // 41

  // Groups 42 to 51 follow group 41; each is taken only when read whole.
  bool has_poly_sections = false;  // 42
  std::vector<WqPolySection> poly_sections;
  int names_read = 0;  // how many of groups 43 to 49 the file held, in order
  std::vector<WqText<20>> cap_kind_names, strip_section_names, wall_beam_section_names,
      tie_beam_section_names, fbeam_section_names, pile_cap_names, pile_type_names;
  bool has_grid_labels = false;  // 50
  std::vector<WqText<5>> grid_labels;
  bool has_post_cast_strips = false;  // 51
  std::vector<WqPostCastStrip> post_cast_strips;
};

// Where the records of one statement come from: the reader's runtime file, or a test's bytes.
class WqRecordSource {
 public:
  virtual ~WqRecordSource() = default;
  // Reads `bytes` bytes starting at record `record` (counted from 1, 4 bytes each) into dst.
  // False when the file does not hold all the records the statement touches.
  virtual bool read_records(int32_t record, void* dst, std::size_t bytes) = 0;
};

// What stopped a read, for the engineer's message.
enum class WqFault { None, Missing, NotOpened, CutShort, NegativeCount, OverRoom, BadCapKind, NegativePoints };

struct WqParseResult {
  int status = 0;         // 0 read; 1 a count over its limit or room, or a file cut before group 35
  int failed_group = 0;   // the group where reading stopped with status 1
  std::string reason;     // for tests and the dump tool
  WqFault fault = WqFault::None;
  int64_t value = 0, room = 0;  // the count (or cap-kind steps) that stopped the read, and its room
  bool missing = false;   // there was no model file to read
  std::array<int32_t, 52> group_record{};  // first record of each group read, 0 for those not reached
};

// Parses the whole file. Statements start at record 1; the next statement begins at the record after
// the last one a statement touched, and a statement without a field takes one record (as a
// direct-access transfer with an empty list does).
WqParseResult parse_wq_model(WqRecordSource& source, WqModelImage& image);

// Group 42 alone, from next_record on; next_record is left at the record after what was read.
// 0 read whole, -1 the file ended inside it (the sections read whole are kept), 1 a count over its room.
int parse_wq_poly_sections(WqRecordSource& source, int32_t& next_record, std::vector<WqPolySection>& sections);

}  // namespace qm
