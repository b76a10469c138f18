// The laid bars, the bar groups ("mother bars") that the layout operations made, and the state of the
// layout command in progress. The slab data file copies byte ranges of the two records as they lie in
// memory, so their layouts are fixed and asserted here.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace qm {

inline constexpr int32_t kMaxBars = 3000;
inline constexpr int32_t kMaxBarGroups = 1000;
inline constexpr int32_t kMaxGroupNetLines = 50;  // per net-line list of a group
inline constexpr int32_t kMaxDeductedBeams = 100;
inline constexpr int32_t kPickedNetLineRoom = 2000;

// Bar code: kind x 10 + layer.
inline constexpr int32_t kLayerTop = 1;
inline constexpr int32_t kLayerBottom = 2;
inline constexpr int32_t kLayerMiddle = 3;
inline constexpr int32_t kKindThrough = 0;
inline constexpr int32_t kKindSupport = 1;
inline constexpr int32_t kKindFree = 2;
inline constexpr int32_t bar_code(int32_t kind, int32_t layer) { return kind * 10 + layer; }

// One laid bar, 404 bytes. Bytes 0..249, 252..311, 312..391 and 392..401 go to the slab data file as
// they lie in memory.
struct REIN_RECORD {
  int8_t in_use;               // 0 free, 1 in use
  int8_t layout_flag;          // set by the layout routines, read by the working drawing
  int8_t schedule_flag;        // set and tested by the schedule-row builder
  int8_t size_modified;        // set by the size-modifying commands
  int8_t site_label_shown;
  int8_t band_marker;          // from the layout state
  int8_t code;                 // bar code
  int8_t size_label_marker;
  int8_t layout_value;         // tested for 1, 2 and 3 by the size labels
  int8_t schedule_value;
  int8_t grade;                // 1, 2, 3, ...
  int8_t support_flag;         // set by the support-bar layout
  int16_t diameter;            // mm
  int8_t display_mode;         // 1 one bar of the group, 2 all; 0 reads as 2
  int8_t spare15;
  int16_t spacing;             // mm
  int16_t netline_value;       // used by the net-line site labels and the schedule
  int16_t bar_count;           // bars the record stands for
  int16_t start_line;          // bounding net line at the start side
  int16_t end_line;            // bounding net line at the end side
  int16_t ref_node;
  int16_t label_value;         // used by the net-line site labels and the schedule
  int8_t size_label_shown;
  int8_t content_label_style;  // 0 none, 1..4
  int16_t end1[4];             // shape type, then three segment lengths (mm)
  int16_t end2[4];
  int16_t deducted_count;      // at most kMaxDeductedBeams
  int16_t deducted[kMaxDeductedBeams];  // deducted foundation beams
  char not_stored250[2];
  int32_t ref_distance;        // reference node to the bar's line, mm, rounded
  int32_t layout_word;
  int32_t angle;               // hundredths of a degree, a negative angle plus 36000
  int32_t schedule_word;
  int32_t end_angles[6];       // three for end 1, three for end 2
  int32_t layout_values[3];
  int16_t cover;               // mm
  int8_t laid_flag;            // set to 1 by the layout routines
  int8_t drawn;                // 1 after the bar was drawn
  int16_t group;               // bar-group number; 0 none
  int8_t expanded;             // 0, 1 or 2
  int8_t old_file_flag;        // 1 when read from a file older than 200507
  float drawn_site;
  float mark;                  // a piece of a group: the group's mark plus a fraction
  float points[12];            // four points of three reals: the bar's geometry
  float site_label[2];         // x, y
  float spare376[2];
  float content_label_pos;     // along the bar, 0.5 = middle
  float size_label_offset;     // under 3.0 reads as 6.0
  char free_text[10];
  char not_stored402[2];
};
static_assert(sizeof(REIN_RECORD) == 404);
static_assert(offsetof(REIN_RECORD, grade) == 10);
static_assert(offsetof(REIN_RECORD, diameter) == 12);
static_assert(offsetof(REIN_RECORD, display_mode) == 14);
static_assert(offsetof(REIN_RECORD, spacing) == 16);
static_assert(offsetof(REIN_RECORD, start_line) == 22);
static_assert(offsetof(REIN_RECORD, ref_node) == 26);
static_assert(offsetof(REIN_RECORD, size_label_shown) == 30);
static_assert(offsetof(REIN_RECORD, end1) == 32);
static_assert(offsetof(REIN_RECORD, deducted_count) == 48);
static_assert(offsetof(REIN_RECORD, deducted) == 50);
static_assert(offsetof(REIN_RECORD, ref_distance) == 252);
static_assert(offsetof(REIN_RECORD, angle) == 260);
static_assert(offsetof(REIN_RECORD, end_angles) == 268);
static_assert(offsetof(REIN_RECORD, cover) == 304);
static_assert(offsetof(REIN_RECORD, drawn) == 307);
static_assert(offsetof(REIN_RECORD, group) == 308);
static_assert(offsetof(REIN_RECORD, expanded) == 310);
static_assert(offsetof(REIN_RECORD, old_file_flag) == 311);
static_assert(offsetof(REIN_RECORD, drawn_site) == 312);
static_assert(offsetof(REIN_RECORD, mark) == 316);
static_assert(offsetof(REIN_RECORD, points) == 320);
static_assert(offsetof(REIN_RECORD, site_label) == 368);
static_assert(offsetof(REIN_RECORD, content_label_pos) == 384);
static_assert(offsetof(REIN_RECORD, size_label_offset) == 388);
static_assert(offsetof(REIN_RECORD, free_text) == 392);

// One bar group, 376 bytes. Bytes 0..245, 248..299 and 300..375 go to the slab data file as they lie
// in memory; the spare fields carry nothing of their own.
struct MOTHER_RECORD {
  int8_t state;               // passed by the creating command
  int8_t spare1;
  int8_t in_use;
  int8_t bottom_through;      // 1 when the code is 2
  int8_t code;
  int8_t spare5;
  int8_t display_mode;        // 1 one bar, 2 all; 0 reads as 2
  int8_t spare7;
  int8_t create_value;        // passed by the creating command
  int8_t spare9;
  int8_t grade;
  int8_t spare11;
  int16_t diameter;
  int16_t spacing;
  int16_t bar_count;
  int16_t first_count;        // at most kMaxGroupNetLines
  int16_t first_lines[kMaxGroupNetLines];   // start side
  int16_t spare120;
  int16_t second_count;
  int16_t second_lines[kMaxGroupNetLines];  // end side
  int16_t spare224;
  int16_t ref_node;
  int16_t end1_type;          // number of segments 1..3
  int16_t end1_lengths[3];
  int16_t end2_type;
  int16_t end2_lengths[3];
  int16_t draw_value;         // from CDRAWPARA
  char not_stored246[2];
  int32_t distance;           // mm
  int32_t angle;              // hundredths of a degree
  int32_t end1_angles[3];
  int32_t end2_angles[3];
  int16_t band_value1;        // default 2
  int16_t band_diameter2;     // default 14
  int16_t band_value3;        // default 200
  int16_t band_value4;        // default 200
  int8_t spare288;
  int8_t created;             // 1 when the group is created
  int8_t content_label_style; // 0 none, 1..4
  int8_t size_label_shown;
  int16_t representative_bar; // its sign flips at every read of the slab data file
  int16_t layout_copy1;       // from the layout state
  int16_t cover;
  int16_t layout_copy2;       // from the layout state
  float mark;
  float points[12];           // representative points: four points of three reals
  float draw_factor1;         // from CDRAWPARA
  float spare356[2];
  float content_label_pos;    // 0.5 = middle
  float layout_real;          // from the layout state
  float draw_factor2;
};
static_assert(sizeof(MOTHER_RECORD) == 376);
static_assert(offsetof(MOTHER_RECORD, in_use) == 2);
static_assert(offsetof(MOTHER_RECORD, code) == 4);
static_assert(offsetof(MOTHER_RECORD, display_mode) == 6);
static_assert(offsetof(MOTHER_RECORD, grade) == 10);
static_assert(offsetof(MOTHER_RECORD, diameter) == 12);
static_assert(offsetof(MOTHER_RECORD, first_count) == 18);
static_assert(offsetof(MOTHER_RECORD, first_lines) == 20);
static_assert(offsetof(MOTHER_RECORD, second_count) == 122);
static_assert(offsetof(MOTHER_RECORD, second_lines) == 124);
static_assert(offsetof(MOTHER_RECORD, ref_node) == 226);
static_assert(offsetof(MOTHER_RECORD, end1_type) == 228);
static_assert(offsetof(MOTHER_RECORD, end2_type) == 236);
static_assert(offsetof(MOTHER_RECORD, draw_value) == 244);
static_assert(offsetof(MOTHER_RECORD, distance) == 248);
static_assert(offsetof(MOTHER_RECORD, angle) == 252);
static_assert(offsetof(MOTHER_RECORD, end1_angles) == 256);
static_assert(offsetof(MOTHER_RECORD, end2_angles) == 268);
static_assert(offsetof(MOTHER_RECORD, band_value1) == 280);
static_assert(offsetof(MOTHER_RECORD, band_value4) == 286);
static_assert(offsetof(MOTHER_RECORD, created) == 289);
static_assert(offsetof(MOTHER_RECORD, representative_bar) == 292);
static_assert(offsetof(MOTHER_RECORD, cover) == 296);
static_assert(offsetof(MOTHER_RECORD, layout_copy2) == 298);
static_assert(offsetof(MOTHER_RECORD, mark) == 300);
static_assert(offsetof(MOTHER_RECORD, points) == 304);
static_assert(offsetof(MOTHER_RECORD, draw_factor1) == 352);
static_assert(offsetof(MOTHER_RECORD, content_label_pos) == 364);
static_assert(offsetof(MOTHER_RECORD, layout_real) == 368);
static_assert(offsetof(MOTHER_RECORD, draw_factor2) == 372);

// The laid bars. New bars take slot count + 1 while the count is below the limit, else the first
// free slot; the count never goes down while a slab is open.
struct ReinSiteBlock {
  int32_t count;  // high-water mark
  REIN_RECORD bars[kMaxBars];
  REIN_RECORD working;  // scratch record of the routines that build or copy a bar

  REIN_RECORD& bar(int32_t i) {
    assert(i >= 1 && i <= kMaxBars);
    return bars[i - 1];
  }
};
static_assert(offsetof(ReinSiteBlock, bars) == 4);

// The bar groups. Slots are never compacted, so a bar's group number stays valid.
struct MotherReinBlock {
  int32_t count;  // high-water mark
  MOTHER_RECORD groups[kMaxBarGroups];
  MOTHER_RECORD working;

  MOTHER_RECORD& group(int32_t g) {
    assert(g >= 1 && g <= kMaxBarGroups);
    return groups[g - 1];
  }
};
static_assert(offsetof(MotherReinBlock, groups) == 4);

// The state of the layout command in progress and the display and drawing switches the bar commands
// share. Fields marked "saved" are written in the slab data file.
struct LayReinBlock {
  int32_t merge_switch;            // the bar merging works only when non-zero
  int32_t regions_shown;           // computed-bar page display switches
  int32_t region_direction;        // saved; 0 after every read
  int32_t supports_shown;
  int32_t column_bottoms_shown;
  int32_t bands_shown;
  int32_t grade;                   // of the bars being laid
  int32_t diameter;                // mm
  int32_t diameter2;               // second diameter of band bars
  int32_t spacing;                 // mm
  int32_t bar_count;
  float angle;                     // degrees
  int32_t distance;                // support-bar and band layouts, mm
  int32_t support_words[2];
  int32_t group_value;             // copied into the new group
  int32_t ref_node;
  int32_t first_count;             // net lines picked on the start side; at most 50 go into a group
  int16_t first_lines[kPickedNetLineRoom];
  int32_t layout_word;
  int32_t second_count;            // net lines picked on the end side
  int16_t second_lines[kPickedNetLineRoom];
  float ref_points[6];             // reference point and two direction points
  int32_t bar_layers[6];           // host layers by bar layer 1, 2, 3 and direction X, Y
  int32_t working_layer;
  int32_t computed_layer;          // host layer of the computed bars
  int32_t highlight_value;
  int32_t label_value;
  int32_t kind_laid;               // 1, 2 or 3 while a layout command runs
  int32_t scope_word;
  int32_t mark_layer;              // host layer of temporary marks
  float drawing_scale;             // of texts and symbols
  int32_t support_values[2];
  int32_t end_sizes[12];           // end 1 lengths[3], angles[3], end 2 lengths[3], angles[3]; last nine saved
  int32_t concrete_grade;          // strength number (20, 25, 30, ...); saved
  int32_t computed_value;
  int32_t inquiry_mode;            // saved
  int32_t pick_limit;
  int32_t drawing_scope;
  int32_t net_layer;               // host layer of the net lines
  int32_t saved_word1;             // saved
  int32_t net_colour;
  int32_t group_position_switch;   // 1 after every read
  int32_t code3d_switch;
  int32_t saved_word2;             // saved
  float text_factor;
  int32_t content_word;            // saved
  float group_mark;                // mark of the group being laid
  int32_t saved_word3;             // saved
  int32_t band_marker;             // copied into bar byte 5
  int32_t new_group_display_mode;  // 1 one bar of a new group, 2 all; saved
  int32_t picked_bar_count;        // entries of CEDITSTACK.picked_first
  int32_t slab_step;               // largest level step across a net line; saved
  int32_t redraw_switch;
  int32_t current_code;            // bar code of the command in progress
  int32_t result_method;
  int32_t offset_switch;           // 1 while spans are computed: line geometry includes the offsets
  int32_t show_one_switch;
  int32_t computed_value2;
  int32_t saved_word4;             // saved
  int32_t current_group;           // bar group being laid
  int32_t group_state;             // copied into bar byte 310
  int32_t highlighted_bar;         // 1 the first, 2 the middle one; saved
  int32_t band_values[2];
  int32_t result_word;
  int32_t expand_state;
  int32_t band_group_values[4];    // copied into the new group
  float band_real;                 // copied into the new group
};
static_assert(offsetof(LayReinBlock, first_lines) == 72);
static_assert(offsetof(LayReinBlock, second_lines) == 72 + 4000 + 8);

extern ReinSiteBlock CREINSITE;
extern MotherReinBlock CMOTHERREIN;
extern LayReinBlock CLAYREIN;

// The library's load-time state: all zero.
void reset_CREINSITE();
void reset_CMOTHERREIN();
void reset_CLAYREIN();

// The layout state's start values of a slab, the first step of INITDATA; fields without a start
// value keep what they hold.
void set_CLAYREIN_defaults();

}  // namespace qm
