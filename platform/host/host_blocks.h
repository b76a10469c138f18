// The host's own data blocks that the plug-in imports: nodes, paper, pile caps, piles, post-cast
// strips, columns and the component-drawing blocks. They live in this shared library so the process
// holds one copy of each, as with the real host. The offsets the module relies on are asserted; for
// the blocks whose host layout the module never depends on beyond a few words, the layout below is
// our own and holds what the module reads from them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qmp {

inline constexpr int32_t kHostMaxNodes = 8000;
inline constexpr int32_t kHostMaxPileCaps = 128;
inline constexpr int32_t kHostMaxCapTypes = 1024;
inline constexpr int32_t kHostMaxPiles = 10240;
inline constexpr int32_t kHostMaxPileTypes = 500;   // our own room
inline constexpr int32_t kHostMaxPostCastStrips = 500;
inline constexpr int32_t kHostMaxColumns = 8000;
inline constexpr int32_t kHostMaxColumnSections = 1300;  // our own room
inline constexpr int32_t kHostMaxBeamNames = 200;
inline constexpr int32_t kCapMaxSteps = 3;
inline constexpr int32_t kCapMaxPiles = 46;
inline constexpr int32_t kCapMaxStepPoints = 16;

// Plan coordinates of the host's nodes; the net's nodes are its first slots. The node words after
// the count are our own place for the per-node word the footing labels read.
struct XyHvFdtBlock {
  float xy[kHostMaxNodes][2];        // node n at xy[n - 1]
  int32_t unused64000[2];
  int32_t node_count;                // 64008
  int32_t node_words[kHostMaxNodes];
};
static_assert(offsetof(XyHvFdtBlock, node_count) == 64008);

struct PaperParaBlock {
  float parameter1;
  float drawing_scale;  // taken as 100 when below 1
  float parameter3;
};
static_assert(sizeof(PaperParaBlock) == 12);

// A pile cap as the model reader fills it. For outline kind 0 the real of step m is step_x[0][m - 1].
struct DAIS_PILE {
  int32_t pile_type;
  float x, y;
  float angle;
};
struct DAIS_RECORD {
  int32_t outline_kind;     // 0: one real per step; else |kind| points per step (2 meaning 4)
  int32_t word2;
  int32_t step_count;       // at most kCapMaxSteps
  float word4;
  int32_t pile_count;       // at most kCapMaxPiles
  int32_t step_integers[kCapMaxSteps];
  DAIS_PILE piles[50];
  float step_x[kCapMaxSteps][kCapMaxStepPoints];
  float step_y[kCapMaxSteps][kCapMaxStepPoints];
  int32_t step_shift_x;     // 1216: each step's vertices moved by this much more than the step's below
  int32_t step_shift_y;     // 1220
};
static_assert(sizeof(DAIS_RECORD) == 1224);
static_assert(offsetof(DAIS_RECORD, step_integers) == 20);
static_assert(offsetof(DAIS_RECORD, piles) == 32);
static_assert(offsetof(DAIS_RECORD, step_x) == 832);
static_assert(offsetof(DAIS_RECORD, step_y) == 1024);
static_assert(offsetof(DAIS_RECORD, step_shift_x) == 1216);

struct DaisBlock {
  int32_t count;
  DAIS_RECORD caps[kHostMaxPileCaps];   // cap i at caps[i - 1]
  char names[kHostMaxPileCaps][20];     // 156676
  char texts[kHostMaxPileCaps][2][16];  // 159236
};
static_assert(offsetof(DaisBlock, caps) == 4);
static_assert(offsetof(DaisBlock, names) == 156676);
static_assert(offsetof(DaisBlock, texts) == 159236);

// Cap types: the model reader writes a 20-character name per type here; the carried component
// drawings read the same 20 bytes as a placement record (DAIS_PLACE_RECORD), and the real after the
// records as the length of the placement's piles (metres).
struct DAIS_PLACE_RECORD {
  int32_t cap_type;  // negative: the placement repeats placement -cap_type
  int32_t node;
  float dx, dy;      // offset from the node, mm
  float rotation;    // radians
};
static_assert(sizeof(DAIS_PLACE_RECORD) == 20);

struct IDaisBlock {
  int32_t count;
  char names[kHostMaxCapTypes][20];
  float values[kHostMaxCapTypes];  // 20484: group 38
};
static_assert(offsetof(IDaisBlock, names) == 4);
static_assert(offsetof(IDaisBlock, values) == 20484);

struct PILETYPE_RECORD {
  int32_t size_a;         // mm
  int32_t size_b;
  float word3;
  int32_t shape_or_code;  // the 4-character code of group 36 when present; shape 1 rectangle, 7 shaped
  int32_t size_c;
  int32_t word6, word7, word8;
};
static_assert(sizeof(PILETYPE_RECORD) == 32);

struct TypePileBlock {
  int32_t count;
  PILETYPE_RECORD types[kHostMaxPileTypes];
};
static_assert(offsetof(TypePileBlock, types) == 4);

struct PILE_RECORD {
  int32_t pile_type;
  float x, y;  // mm
  float angle;
};
static_assert(sizeof(PILE_RECORD) == 16);

struct PileBlock {
  int32_t count;
  PILE_RECORD piles[kHostMaxPiles];           // pile p at piles[p - 1]
  float values[kHostMaxPiles];                // 163844: group 37
  int32_t unused204804[2];
  char type_names[kHostMaxPileTypes][20];     // 204812: group 49
};
static_assert(offsetof(PileBlock, piles) == 4);
static_assert(offsetof(PileBlock, values) == 163844);
static_assert(offsetof(PileBlock, type_names) == 204812);

struct PostCastJointBlock {
  int32_t count;
  int32_t words[kHostMaxPostCastStrips];
  float reals[5][kHostMaxPostCastStrips];  // at 2004, 4004, 6004, 8004, 10004
};
static_assert(offsetof(PostCastJointBlock, reals) == 2004);
static_assert(sizeof(PostCastJointBlock) == 12004);

// Our own layout. A column: node, section number (0 or less: not drawn), offset x and y for the
// outline operation, angle in degrees. The wall count is the word before the column count.
struct COLUMN_PLACE_RECORD {
  int16_t node;
  int16_t section;
  int16_t offset_x;
  int16_t offset_y;
  int16_t angle;
};
static_assert(sizeof(COLUMN_PLACE_RECORD) == 10);

struct HvGjBzBlock {
  COLUMN_PLACE_RECORD columns[kHostMaxColumns];  // column i at columns[i - 1]
  int32_t wall_count;
  int32_t column_count;
  char names[kHostMaxColumns][8];  // NUL-terminated
};
static_assert(offsetof(HvGjBzBlock, wall_count) == 80000);

// Our own layout: the column sections, a pair of real sizes each.
struct HvGjBlock {
  int32_t count;
  float sizes[kHostMaxColumnSections][2];
};

// Our own layouts of the few words the component drawings read.
struct FullWallBlock {
  int32_t word1;
  int32_t fwa_wall_count;  // component type 7
};
struct IdjqlBlock {
  int32_t tie_beam_count;   // component type 4
  int32_t wall_beam_count;  // component type 6
};
struct DlqlBlock {
  int32_t words[2];
  char lbeam_names[kHostMaxBeamNames][20];  // tie-beam section names
  char qbeam_names[kHostMaxBeamNames][20];  // wall-beam section names
};
static_assert(offsetof(DlqlBlock, lbeam_names) == 8);
static_assert(offsetof(DlqlBlock, qbeam_names) == 4008);
struct WqHvSgtParaBlock {
  int32_t words[16];  // words[2] (word 3) = 1: piles on the host's pile layer in solid lines
};

extern "C" {
extern XyHvFdtBlock CXY_HV_FDT;
extern PaperParaBlock CPAPERPARA;
extern DaisBlock CDAIS;
extern IDaisBlock CIDAIS;
extern TypePileBlock CTYPEPILE;
extern PileBlock CPILE;
extern PostCastJointBlock CPOSTCASTJOINT;
extern HvGjBzBlock CHVGJBZ;
extern HvGjBlock CHVGJ;
extern FullWallBlock CFULLWALL;
extern IdjqlBlock CIDJQL;
extern DlqlBlock CDLQL;
extern WqHvSgtParaBlock LTR_WQHVSGT_PARA;
}

// The host's load-time state of every block here: all zero.
void reset_host_blocks();

}  // namespace qmp
