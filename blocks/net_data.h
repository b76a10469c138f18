// The slab's net and the working state around it: the net data block (net lines, slab blocks, spans,
// node flags), the edit stacks with their undo lists, and the file names of the slab. The slab data
// file stores several of these records byte for byte, so their layouts are fixed and asserted here.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace qm {

// Limits every store, reader and command checks before it writes.
inline constexpr int32_t kMaxNetLines = 5000;
inline constexpr int32_t kMaxNetNodes = 6000;
inline constexpr int32_t kMaxSlabBlocks = 100;
inline constexpr int32_t kMaxBlockCorners = 3000;
inline constexpr int32_t kEditStackRoom = 2000;
inline constexpr int32_t kNameFieldLength = 256;
// A level field holding this means there is no slab on that side of the net line.
inline constexpr int16_t kNoSlabLevel = 32000;
// A net line is drawn as an arc only when its radius (tenths of a millimetre) is above this.
inline constexpr int32_t kArcRadiusTenthsAbove = 100;

// Net-line kinds.
inline constexpr int16_t kNetLineFree = 0;
inline constexpr int16_t kNetLineOrdinary = 1;
inline constexpr int16_t kNetLineMainSide = 11;

// Net-line origins.
inline constexpr int8_t kOriginAxis = 0;
inline constexpr int8_t kOriginOutline = 1;
inline constexpr int8_t kOriginFoundationBeam = 2;
inline constexpr int8_t kOriginWall = 4;
inline constexpr int8_t kOriginUnsaved = -2;  // stored as 0 when the slab is saved

// One net line, 64 bytes; bytes 0..60 go to the slab data file as they lie in memory. Left and right
// are seen from node I towards node J.
struct NETLINE_RECORD {
  int16_t kind;            // 0 free slot; any other value is live
  int16_t node_i;
  int16_t node_j;
  int8_t origin;           // kOrigin*
  int8_t beam_kind;        // 0 none, 1 no slab on either side, 2 beam value 3 = width, 3 otherwise
  int16_t width;           // of the beam or wall on the line
  int16_t beam_value2;     // second word of the beam section
  int16_t offset;          // of the beam or wall from the line
  int16_t arc_centre;      // node; 0 for a straight line
  int16_t left_bottom;     // levels: kNoSlabLevel when there is no slab on that side
  int16_t right_bottom;
  int16_t left_top;        // bottom level plus slab thickness
  int16_t right_top;
  int16_t outline_corner;  // slab-outline lines
  int16_t outline_slope;   // times 100, slab-outline lines
  int32_t arc_start;       // thousandths of a degree
  int32_t arc_end;
  int32_t radius;          // tenths of a millimetre; 0 for a straight line
  int32_t support_value;   // times 100
  int32_t unused44;
  int16_t beam_value3;     // third word of the beam section
  int16_t beam_bottom;     // beam value 2 plus the beam's level
  int32_t unused52;
  char axis_label[5];
  char not_stored[3];
};
static_assert(sizeof(NETLINE_RECORD) == 64);
static_assert(offsetof(NETLINE_RECORD, origin) == 6);
static_assert(offsetof(NETLINE_RECORD, beam_kind) == 7);
static_assert(offsetof(NETLINE_RECORD, left_bottom) == 16);
static_assert(offsetof(NETLINE_RECORD, outline_slope) == 26);
static_assert(offsetof(NETLINE_RECORD, arc_start) == 28);
static_assert(offsetof(NETLINE_RECORD, radius) == 36);
static_assert(offsetof(NETLINE_RECORD, support_value) == 40);
static_assert(offsetof(NETLINE_RECORD, beam_value3) == 48);
static_assert(offsetof(NETLINE_RECORD, beam_bottom) == 50);
static_assert(offsetof(NETLINE_RECORD, axis_label) == 56);

// The state of a freshly cleared net line: kind 0, every number 0, the four levels "no slab", the
// label blank.
void clear_netline_record(NETLINE_RECORD& r);

// Spans and neighbours across one net line; same index as the line.
struct NETLINE_SPAN_RECORD {
  int32_t left_span;        // mm
  int32_t right_span;
  int32_t left_neighbour;   // net line; 0 when none
  int32_t right_neighbour;
};
static_assert(sizeof(NETLINE_SPAN_RECORD) == 16);

// One slab block (a region of one slab zone), 48032 bytes, stored whole in the slab data file. The
// attributes of corner j describe the outline edge from corner j to corner j + 1.
struct RAFTBLOCK_RECORD {
  int32_t pit_flag;      // 1 for a block made from a pit, 0 for a raft region
  int32_t zone;          // record of CRAFT giving the level and thickness
  int32_t corner_count;  // at most kMaxBlockCorners
  int32_t region_word;   // copied from the host's region record; negative: inside another region
  int32_t slope;         // times 100 (100 when the region word is not negative)
  int32_t edge_value[kMaxBlockCorners];
  float x[kMaxBlockCorners];
  float y[kMaxBlockCorners];
  float bulge[kMaxBlockCorners];  // an edge whose value exceeds 25 in magnitude is an arc
  float bottom_level;             // metres
  int32_t thickness;              // mm
  int32_t spare;
};
static_assert(sizeof(RAFTBLOCK_RECORD) == 48032);
static_assert(offsetof(RAFTBLOCK_RECORD, edge_value) == 20);
static_assert(offsetof(RAFTBLOCK_RECORD, x) == 12020);
static_assert(offsetof(RAFTBLOCK_RECORD, y) == 24020);
static_assert(offsetof(RAFTBLOCK_RECORD, bulge) == 36020);
static_assert(offsetof(RAFTBLOCK_RECORD, bottom_level) == 48020);
static_assert(offsetof(RAFTBLOCK_RECORD, thickness) == 48024);

// Menu pages as the net data block numbers them.
inline constexpr int32_t kPageNone = 0;
inline constexpr int32_t kPageNet = 1;
inline constexpr int32_t kPageComputedBars = 2;
inline constexpr int32_t kPageTopBars = 3;
inline constexpr int32_t kPageMiddleBars = 4;
inline constexpr int32_t kPageBottomBars = 5;
inline constexpr int32_t kPageWorkingDrawing = 6;

struct NetDataBlock {
  int32_t prev_content_count;   // entries of the first picked-bar list still marked by a content command
  int32_t last_edit_code;       // last code of the bar-edit or working-drawing dispatcher
  int32_t delete_word;          // handed to the bar delete routine
  int32_t current_page;         // kPage*
  int32_t page_enter_flag;      // 1 while the current page is entered
  int32_t computed_region_word;
  int32_t size_label_mode;      // 0 or 1
  int32_t content_label_style;  // 1..5
  int32_t free_bar_increment;   // mm: each next bar of a new free row this much longer; the free-bar dialog edits it
  int32_t host_figure_id;       // the figure current at start-up
  int32_t node_count;           // nodes 1..count of CXY_HV_FDT are the net's; at most kMaxNetNodes
  int32_t netline_count;        // high-water mark, at most kMaxNetLines
  int32_t block_count;          // at most kMaxSlabBlocks
  int32_t current_bar_layer;    // 1 top, 3 middle, 2 bottom; 0 until a bar page is entered

  NETLINE_RECORD lines[kMaxNetLines];
  RAFTBLOCK_RECORD blocks[kMaxSlabBlocks];
  NETLINE_SPAN_RECORD spans[kMaxNetLines];
  int32_t node_used[kMaxNetNodes];   // 1 when the node belongs to the net
  int32_t node_spare[kMaxNetNodes];  // saved in the slab data file, read by nothing else

  // 1-based access; the number must be a slot of the store.
  NETLINE_RECORD& line(int32_t l) {
    assert(l >= 1 && l <= kMaxNetLines);
    return lines[l - 1];
  }
  RAFTBLOCK_RECORD& block(int32_t b) {
    assert(b >= 1 && b <= kMaxSlabBlocks);
    return blocks[b - 1];
  }
  NETLINE_SPAN_RECORD& span(int32_t l) {
    assert(l >= 1 && l <= kMaxNetLines);
    return spans[l - 1];
  }
  int32_t& used(int32_t n) {
    assert(n >= 1 && n <= kMaxNetNodes);
    return node_used[n - 1];
  }
};
static_assert(offsetof(NetDataBlock, current_bar_layer) == 52);
static_assert(offsetof(NetDataBlock, lines) == 56);

struct EditStackBlock {
  int16_t deleted_lines[kEditStackRoom];  // net lines deleted by the net editor, newest last
  int32_t rect_mode;                      // rectangle dialog values
  float rect_angle;                       // degrees
  int32_t rect_length;
  int32_t rect_width;
  int32_t deleted_line_count;
  int32_t net_changed;                    // 1 after a net edit; leaving the net page merges and clears
  float next_mark;                        // first bar mark of the working drawing
  int32_t deleted_bar_count;
  int16_t deleted_bars[kEditStackRoom];   // bar number, or minus a bar-group number
  int16_t picked_first[kEditStackRoom];   // its count is CLAYREIN.picked_bar_count
  int16_t picked_second[kEditStackRoom];
};
static_assert(offsetof(EditStackBlock, rect_mode) == 4000);
static_assert(offsetof(EditStackBlock, deleted_bars) == 4032);
static_assert(sizeof(EditStackBlock) == 4032 + 3 * 4000);

// A name field of the file names block: 256 characters padded with blanks, then the length in use.
struct NameField {
  char text[kNameFieldLength];
  int32_t length;
};
static_assert(sizeof(NameField) == 260);

// The sheet of the drawing frame, as the sheet-size dialog and the save dialog edit it. Sizes are
// paper millimetres; the sheet indexes the table of sheets #1 to #4 and the user's own (0..4), the
// two ratio indexes the factors 1 + i/8 (0..7). Only memory holds them: no file saves the block.
struct FileNamesBlock {
  int32_t sheet_index;
  float sheet_b;                // the short side
  float sheet_l;                // the long side
  int32_t widening_index;
  int32_t lengthening_index;
  float sheet_c;                // the margin
  float sheet_a;                // the binding margin
  NameField project;       // from the host's "WORK.FNM"
  NameField work_folder;
  NameField slab_drawing;  // project, "-RAFT", slab number, ".T"
  NameField host_figure;   // the figure current at start-up
  NameField slab_data;     // project, "-WQRAFT", slab number, ".REI"
  int32_t slab_number;     // always 1
  char frame_text[16];
  int32_t sheet_turned;    // 1: the sheet is turned by 90 degrees
};
static_assert(offsetof(FileNamesBlock, project) == 28);
static_assert(offsetof(FileNamesBlock, sheet_turned) == 28 + 5 * 260 + 4 + 16);
static_assert(sizeof(FileNamesBlock) == 28 + 5 * 260 + 4 + 16 + 4);

extern NetDataBlock CNETDATA;
extern EditStackBlock CEDITSTACK;
extern FileNamesBlock CFILENAMES;

// The library's load-time state: all zero.
void reset_CNETDATA();
void reset_CEDITSTACK();
void reset_CFILENAMES();

}  // namespace qm
