// The host model as the module keeps it: the thirteen blocks the module exports under their own names
// (the host and its other modules address them, so their byte offsets are part of the interface), and
// the model reader's own staging storage. The host's blocks are in platform/host/host_blocks.h.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

// Exported blocks keep their plain names and stay visible from the plug-in.
#define QM_EXPORTED_BLOCK __attribute__((visibility("default")))

namespace qm {

// Rooms of the model tables (what the reader may store).
inline constexpr int32_t kMaxModelNodes = 8000;
inline constexpr int32_t kMaxAxisNodeList = 32000;
inline constexpr int32_t kMaxGridLines = 5000;
inline constexpr int32_t kMaxGridSegments = 8000;
inline constexpr int32_t kMaxColumns = 8000;
inline constexpr int32_t kMaxColumnSections = 300;
inline constexpr int32_t kMaxColumnBarTexts = 200;
inline constexpr int32_t kMaxCapKinds = 300;
inline constexpr int32_t kMaxCapPlacements = 8000;
inline constexpr int32_t kMaxRaftZones = 51;
inline constexpr int32_t kMaxRaftRegions = 100;
inline constexpr int32_t kMaxRegionEdges = 3000;
inline constexpr int32_t kMaxStripSectionNames = 2000;
inline constexpr int32_t kMaxFoundationBeamNames = 500;
inline constexpr int32_t kMaxPits = 50;
inline constexpr int32_t kMaxSectionNames = 300;  // cap kinds, tie-beam and wall-beam section names

// The model summary, 416 bytes; the words not named here stay 0.
struct WqDatBlock {
  int32_t unused0[10];
  float concrete_grade;     // 40: default 20.0
  int32_t unused44;
  float model_integer7;     // 48: group 30 word 7, as a real
  int32_t unused52;
  float model_real_a;       // 56
  float model_real_b;       // 60
  int32_t unused64;
  float brick_parameter;    // 68
  int32_t model_integer_c;  // 72
  int32_t wall_foot_switch; // 76
  int32_t unused80[6];
  int32_t raft_integer1;    // 104
  int32_t raft_integer2;    // 108
  float raft_real;          // 112: as read; a 0 stays 0 here
  float paper_parameter1;   // 116
  float drawing_scale;      // 120
  float paper_parameter3;   // 124
  float model_real1;        // 128: group 39, default 20.0
  int32_t seismic_class;    // 132: default 2
  int32_t model_integer_d;  // 136
  int32_t unused140[8];
  float model_real3;        // 172: group 39, default -0.6
  int32_t unused176[60];
};
static_assert(sizeof(WqDatBlock) == 416);
static_assert(offsetof(WqDatBlock, concrete_grade) == 40);
static_assert(offsetof(WqDatBlock, model_integer7) == 48);
static_assert(offsetof(WqDatBlock, model_real_a) == 56);
static_assert(offsetof(WqDatBlock, model_real_b) == 60);
static_assert(offsetof(WqDatBlock, brick_parameter) == 68);
static_assert(offsetof(WqDatBlock, model_integer_c) == 72);
static_assert(offsetof(WqDatBlock, wall_foot_switch) == 76);
static_assert(offsetof(WqDatBlock, raft_integer1) == 104);
static_assert(offsetof(WqDatBlock, raft_real) == 112);
static_assert(offsetof(WqDatBlock, drawing_scale) == 120);
static_assert(offsetof(WqDatBlock, model_real1) == 128);
static_assert(offsetof(WqDatBlock, seismic_class) == 132);
static_assert(offsetof(WqDatBlock, model_integer_d) == 136);
static_assert(offsetof(WqDatBlock, model_real3) == 172);

// Exported for the host's other modules; nothing in this module reads or writes it.
struct IfBeamInRaftBlock {
  int32_t words[8000];
};
static_assert(sizeof(IfBeamInRaftBlock) == 32000);

// The foundation-beam section names (the placed beams are counted in CIFBEAM).
struct FBeamBlock {
  int32_t count;                              // sections, group 27
  char names[kMaxFoundationBeamNames][20];    // section k at names[k - 1], group 47
  int32_t unused10004;
};
static_assert(sizeof(FBeamBlock) == 10008);
static_assert(offsetof(FBeamBlock, names) == 4);

struct SlabBandCountBlock {
  int32_t count;  // the component store's count of type 5 after the last band
  int32_t unused4;
};
static_assert(sizeof(SlabBandCountBlock) == 8);

struct IfBeamBlock {
  int32_t count;  // the component store's count of type 3 after the last beam
  int32_t unused4[7];
};
static_assert(sizeof(IfBeamBlock) == 32);

// Cap word of a node: its cap kind (positive), minus the node that carries its cap (negative) or 0;
// the cap's offset from the column and its rotation in degrees.
struct DJ_NODE_RECORD {
  int32_t kind;
  float dx, dy;
  float angle;
};
static_assert(sizeof(DJ_NODE_RECORD) == 16);

// Cap-kind record (the type of an isolated footing), 23 words, the layout of the reader's cap-kind
// table too. Words beyond the step count keep what they held.
struct CAP_KIND_RECORD {
  int32_t flags;            // word 1, the kind code 0..7 (100 a pile cap); bit 1 (2, 3, 6, 7): stepped,
                            // its step offsets interpolated
  int32_t widths[5];        // words 2..6
  int32_t lengths[5];       // words 7..11
  int32_t step_values[5];   // words 12..16
  int32_t step_count;       // word 17
  float word18;
  float level;              // word 19, metres
  int32_t word20, word21;
  int32_t top_offset_x;     // words 22 and 23: offset of the top step's centre
  int32_t top_offset_y;
};
static_assert(sizeof(CAP_KIND_RECORD) == 92);

// Raft parameter and column texts. The isolated-footing tables (cap words, cap kinds, the kinds' names
// and the label prefix) are read by the cap routines and drawings and filled by no routine of this
// module, so they stay zero until the host writes them. The cap-kind count after the table, the
// names and the prefix are our own places for them.
inline constexpr int32_t kCapLabelPrefixRoom = 20;

struct RaftLoadBlock {
  int32_t unused0[405];
  DJ_NODE_RECORD cap_words[kMaxModelNodes];  // 1620: node n at cap_words[n - 1]
  int32_t unused129620[3];
  int32_t column_head_integer;               // 129632: group 31
  char column_head_text[8];                  // 129636
  char column_texts[kMaxColumns][8];         // 129644: column i at column_texts[i - 1], group 32
  int32_t unused193644[28];
  CAP_KIND_RECORD cap_kinds[kMaxCapKinds];   // 193756
  int32_t cap_kind_count;                    // 221356
  int32_t cap_label_prefix_length;           // 221360: characters of the label prefix in use
  char cap_label_prefix[kCapLabelPrefixRoom];  // 221364: a kind without a name is labelled prefix + number
  char cap_kind_names[kMaxCapKinds][20];     // 221384: kind k at cap_kind_names[k - 1]
  int32_t unused227384[32604];
  float raft_real;                           // 357800: group 30 word 3; 0.0 becomes 4500.0
  int32_t unused357804[5];
};
static_assert(sizeof(RaftLoadBlock) == 357824);
static_assert(offsetof(RaftLoadBlock, cap_words) == 1620);
static_assert(offsetof(RaftLoadBlock, column_head_integer) == 129632);
static_assert(offsetof(RaftLoadBlock, column_head_text) == 129636);
static_assert(offsetof(RaftLoadBlock, column_texts) == 129644);
static_assert(offsetof(RaftLoadBlock, cap_kinds) == 193756);
static_assert(offsetof(RaftLoadBlock, cap_label_prefix_length) == 221360);
static_assert(offsetof(RaftLoadBlock, cap_label_prefix) == 221364);
static_assert(offsetof(RaftLoadBlock, cap_kind_names) == 221384);
static_assert(offsetof(RaftLoadBlock, raft_real) == 357800);

// A raft zone (one slab level).
struct RAFT_ZONE_RECORD {
  float thickness;     // mm; top = 1000 x bottom level + thickness
  float bottom_level;  // m
  int32_t word3;
  float word4;
  float height2;       // differs from the thickness for a stepped region
};
static_assert(sizeof(RAFT_ZONE_RECORD) == 20);

struct RaftBlock {
  int32_t zone_count;                        // group 25
  RAFT_ZONE_RECORD zones[kMaxRaftZones];     // zone z at zones[z - 1]
  char grid_labels[kMaxGridLines][5];        // 1024: grid line g at grid_labels[g - 1], group 50
  char unused26024[25008];
  int32_t raft_integer1;                     // 51032: group 30 word 1
  int32_t raft_integer2;                     // 51036: group 30 word 2

  RAFT_ZONE_RECORD& zone(int32_t z) {
    assert(z >= 1 && z <= kMaxRaftZones);
    return zones[z - 1];
  }
};
static_assert(sizeof(RaftBlock) == 51040);
static_assert(offsetof(RaftBlock, zones) == 4);
static_assert(offsetof(RaftBlock, grid_labels) == 1024);
static_assert(offsetof(RaftBlock, raft_integer1) == 51032);

// A raft region: its edges are grid-segment numbers, with two outline offsets per edge.
struct RAFT_REGION_RECORD {
  int32_t zone;        // record of CRAFT
  int32_t edge_count;  // at most kMaxRegionEdges
  float slope;
  int32_t link;        // negative: the region lies inside region -link
  int32_t edges[kMaxRegionEdges];
  int32_t offsets[kMaxRegionEdges][2];  // top outline, bottom outline
};
static_assert(sizeof(RAFT_REGION_RECORD) == 36016);
static_assert(offsetof(RAFT_REGION_RECORD, edges) == 16);
static_assert(offsetof(RAFT_REGION_RECORD, offsets) == 12016);

struct IRaftBlock {
  int32_t region_count;  // group 26
  RAFT_REGION_RECORD regions[kMaxRaftRegions];
  int32_t unused3601604[7];

  RAFT_REGION_RECORD& region(int32_t r) {
    assert(r >= 1 && r <= kMaxRaftRegions);
    return regions[r - 1];
  }
};
static_assert(sizeof(IRaftBlock) == 3601632);
static_assert(offsetof(IRaftBlock, regions) == 4);

// Axis node lists and grid lines.
struct JanBlock {
  int32_t axis_node_count;                  // at most kMaxAxisNodeList
  int16_t axis_nodes[kMaxAxisNodeList];     // group 3, word k at axis_nodes[k - 1]
  int32_t axis_index[kMaxGridLines];        // 64004: group 4, grid line g at axis_index[g - 1]
  int32_t grid_line_count;                  // 84004
  int32_t unused84008;
  int32_t segment_triple[3];                // 84012: working (first node, second node, grid line)
  int32_t grid_segment_count;               // 84024: as the file gives it; the segments are in Int3RecStore
  int32_t unused84028;
};
static_assert(sizeof(JanBlock) == 84032);
static_assert(offsetof(JanBlock, axis_nodes) == 4);
static_assert(offsetof(JanBlock, axis_index) == 64004);
static_assert(offsetof(JanBlock, grid_line_count) == 84004);
static_assert(offsetof(JanBlock, segment_triple) == 84012);
static_assert(offsetof(JanBlock, grid_segment_count) == 84024);

// Pits: nine words each and the count after the records. No routine of this module fills it. Words
// 1 and 2, 5, 7, 8 and 9 go to the host's polygon operation; 7 and 8 place the pit in a region.
struct PlashBlock {
  int32_t pits[kMaxPits][9];
  int32_t count;
};
static_assert(sizeof(PlashBlock) == 1804);

// Grid-segment attributes, five 16-bit words per segment (group 33).
struct GRIDLINE_ATTR_RECORD {
  int16_t words[5];
};
static_assert(sizeof(GRIDLINE_ATTR_RECORD) == 10);

// Columns on nodes, walls on grid segments and the grid-segment attributes. The column colour words
// are our own place for the per-column word the column drawing reads (no routine writes it).
struct ColWallLinePointBlock {
  int32_t unused0[2];
  int32_t column_on_node[kMaxModelNodes];       // 8: node n at [n - 1]; 0 = none
  int32_t wall_on_segment[kMaxGridSegments];    // 32008: wall index, minus a type-7 wall's, 0 = none
  int32_t column_colour[kMaxColumns];           // 64008: 1 = colour 14
  char unused96008[32014];
  GRIDLINE_ATTR_RECORD attrs[kMaxGridSegments]; // 128022: segment s at attrs[s - 1]
  char unused208022[522];
};
static_assert(sizeof(ColWallLinePointBlock) == 208544);
static_assert(offsetof(ColWallLinePointBlock, column_on_node) == 8);
static_assert(offsetof(ColWallLinePointBlock, wall_on_segment) == 32008);
static_assert(offsetof(ColWallLinePointBlock, attrs) == 128022);

struct ProjectBlock {
  char header[20];    // group 1
  char folder[256];   // written by the host
  int32_t folder_length;
  int32_t unused280[2];
};
static_assert(sizeof(ProjectBlock) == 288);
static_assert(offsetof(ProjectBlock, folder) == 20);
static_assert(offsetof(ProjectBlock, folder_length) == 276);

// Column reinforcement texts (four fields of 4, 12, 12 and 4 characters) and each column's text row.
struct KclStelBlock {
  char bar_texts[kMaxColumnBarTexts][32];  // row r at bar_texts[r - 1], group 8
  int32_t row_count;                       // 6400
  int32_t bar_row[kMaxColumns];            // 6404: column i at bar_row[i - 1], group 9
  int32_t unused38404[3];
};
static_assert(sizeof(KclStelBlock) == 38416);
static_assert(offsetof(KclStelBlock, row_count) == 6400);
static_assert(offsetof(KclStelBlock, bar_row) == 6404);

// The model reader's staging block, in the reader's order.
struct WqModelBlock {
  char strip_section_names[kMaxStripSectionNames][20];  // group 44
  char cap_kind_names[kMaxSectionNames][20];            // group 43
  char tie_beam_section_names[kMaxSectionNames][20];    // group 46
  char wall_beam_section_names[kMaxSectionNames][20];   // group 45
  float model_real_b, model_real_a, brick_parameter;    // group 30 words 9, 8, 10
  int32_t model_integer_c, wall_foot_switch, unused_word, model_integer_d;
  int32_t cap_placements[kMaxCapPlacements][5];         // group 17
  int32_t tie_beam_count;                               // type 4; updated by the component store
  int32_t wall_beam_count;                              // type 6
  int32_t wall_count;                                   // type 2
  int32_t column_count;
  int32_t cap_placement_count;
  int32_t strip_footing_count;                          // type 1
  int16_t columns[kMaxColumns][5];                      // group 7: node, section, offset x, y, angle
  float column_section_sizes[1300][2];                  // group 6
  float cap_kinds[kMaxCapKinds][40];                    // group 16
  int16_t column_section_records[315][10];              // group 34
  int32_t column_section_count, tie_beam_section_count, wall_beam_section_count, wall_section_count,
      cap_kind_count, strip_section_count;
  float strip_word7;                                    // scratch of a strip-footing-section statement
  int32_t seismic_class;
  float concrete_grade;
  int32_t unused_word2;
  float model_real1, model_real2, model_real3;          // group 39
};

// The reader's derived tables, which the component store reads in place (so they never move).
struct COLUMN_TABLE_RECORD {  // from group 7
  int32_t node;
  int32_t section;
  float offset_x, offset_y;
  float angle;
};
static_assert(sizeof(COLUMN_TABLE_RECORD) == 20);

struct CAP_PLACEMENT_RECORD {  // from group 17: two integers, three reals
  int32_t word1, word2;
  float word3, word4, word5;
};
static_assert(sizeof(CAP_PLACEMENT_RECORD) == 20);

struct WqReadBufBlock {
  CAP_KIND_RECORD cap_kinds[500];
  CAP_PLACEMENT_RECORD cap_placements[kMaxCapPlacements];
  int32_t column_section_sizes[kMaxColumnSections][2];  // truncated toward zero
  COLUMN_TABLE_RECORD columns[kMaxColumns];
};

extern "C" {
extern QM_EXPORTED_BLOCK WqDatBlock CWQDAT;
extern QM_EXPORTED_BLOCK IfBeamInRaftBlock CIFBEAMINRAFT;
extern QM_EXPORTED_BLOCK FBeamBlock CFBEAM;
extern QM_EXPORTED_BLOCK SlabBandCountBlock CISLABBAND;
extern QM_EXPORTED_BLOCK RaftLoadBlock CRAFTLOAD;
extern QM_EXPORTED_BLOCK RaftBlock CRAFT;
extern QM_EXPORTED_BLOCK IfBeamBlock CIFBEAM;
extern QM_EXPORTED_BLOCK IRaftBlock CIRAFT;
extern QM_EXPORTED_BLOCK JanBlock CJAN;
extern QM_EXPORTED_BLOCK PlashBlock CPLASH;
extern QM_EXPORTED_BLOCK ColWallLinePointBlock CCOLWALLINEPOINT;
extern QM_EXPORTED_BLOCK ProjectBlock CPROJECT;
extern QM_EXPORTED_BLOCK KclStelBlock CS_KCL_STEL;
}

extern WqModelBlock CWQMODEL;
extern WqReadBufBlock CWQREADBUF;

// The library's load-time state of every model block (exported and staging): all zero.
void reset_model_blocks();

}  // namespace qm
