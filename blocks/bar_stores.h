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
inline constexpr int32_t kMaxLeftOutBars = 100;
inline constexpr int32_t kPickedNetLineRoom = 2000;
// The host layer that bars hidden from the working drawing are drawn on: no bar, label, mark, net or
// computed-bar layer uses it.
inline constexpr int32_t kHiddenBarLayer = 10016;

// Bar code: kind x 10 + layer.
inline constexpr int32_t kLayerTop = 1;
inline constexpr int32_t kLayerBottom = 2;
inline constexpr int32_t kLayerMiddle = 3;
inline constexpr int32_t kKindThrough = 0;
inline constexpr int32_t kKindSupport = 1;
inline constexpr int32_t kKindFree = 2;
inline constexpr int32_t bar_code(int32_t kind, int32_t layer) { return kind * 10 + layer; }

// One row of laid bars, 404 bytes: a count of identical parallel bars one spacing apart, between two
// bounding net lines (one line for support bars) or placed by two points (free bars), at a signed
// offset from a reference node. Bytes 0..249, 252..311, 312..391 and 392..401 go to the slab data
// file as they lie in memory.
//
// The working drawing's rules name the row's fields in their own words; the same fields here:
//   placed (the representative line is placed)    site_formed
//   label data set                                second_site_flag
//   site-label switch                             site_label_flag
//   radial flag (stored lines radiate)            moved_flag
//   layout form (1 between net lines, 2 and 3     placement (0 from old files reads as 1)
//     with stored lines)
//   label side (0 left of the reading direction)  bottom_through
//   mark (the working drawing's number)           drawing_number
//   user number (the number given when laid;      mark
//     a group member's piece number)
//   node used, distance used                      drawing_ref_node, drawing_offset
//   normalised spacing, display angle             drawing_spacing, label_angle
//   distance given (negative: not given)          offset
//   the three bar lines (first, representative,   site_points (kSiteFirst, kSiteDrawing, kSiteLast)
//     last) and their lengths                     drawing_words[0..2]
//   label anchor                                  drawing_label_points
//   shown (0 hidden by the hide command)          drawn
//   shown as a separate bar (any value but 0)     shown
//   note                                          remark
// and of a group (MOTHER_RECORD): shown = drawn, label side = bottom_through, representative member
// = drawing_bar, representative line = the drawing site of site_points, group number = mark.
struct REIN_RECORD {
  int8_t in_use;               // 0 free, 1 in use
  int8_t bottom_through;       // 1 when laid with bar code 2; read by the working drawing's labels
  int8_t site_formed;          // 1 once the working drawing formed the row's site; joins clear it
  int8_t second_site_flag;     // working drawing; cleared with site_formed when a free bar is edited
  int8_t site_label_flag;      // working drawing: 1 once the site label is placed
  int8_t band_byte;            // from the layout state (band and automatic layouts)
  int8_t code;                 // bar code
  int8_t size_label_state;     // 0 at creation; the support bars' size labels use it
  int8_t placement;            // 1 between net lines, 2 free bar by two points, 3 column-bottom bar by
                               // its points
  int8_t moved_flag;           // working drawing
  int8_t grade;                // steel grade 1..4
  int8_t support_variant;      // from the layout state (support-bar layout)
  int16_t diameter;            // mm
  int8_t display_mode;         // 1 one representative bar, 2 all bars; 0 reads as 2
  int8_t spare15;
  int16_t spacing;             // mm; the sign is the laying direction (+: at angle + 90 degrees)
  int16_t drawing_spacing;     // working drawing, always positive
  int16_t bar_count;           // bars in the row
  int16_t first_line;          // bounding net line at the start end
  int16_t second_line;         // at the far end; the first line again for support bars
  int16_t ref_node;            // net node the offset is measured from
  int16_t drawing_ref_node;    // working drawing
  int8_t size_label_switch;    // working drawing: whether the end sizes are labelled
  int8_t content_label_style;  // 0 none, 1..4
  int16_t start_end[4];        // segment count 1..3 (0 reads as 1 when drawn), three lengths in mm
  int16_t far_end[4];
  int16_t left_out_count;      // at most kMaxLeftOutBars
  int16_t left_out[kMaxLeftOutBars];  // positions (1 = first bar) left out at foundation-beam sites
  char not_stored250[2];
  int32_t offset;              // mm from the reference node to the first bar, along the normal
  int16_t drawing_offset;      // working drawing
  int16_t length_step;         // free bars: each next bar this much longer, mm
  int32_t angle;               // hundredths of a degree, 0 to below 36000
  int32_t label_angle;         // working drawing, hundredths of a degree
  int32_t start_angles[3];     // of the start end's segments, relative to the bar, hundredths
  int32_t far_angles[3];
  int32_t drawing_words[3];    // 0 at creation; the working drawing's
  int16_t cover;               // mm, from the design parameters
  int8_t created;              // 1 at creation
  int8_t drawn;                // 1 at creation; the working drawing sets it when it forms the site
  int16_t group;               // bar group that laid the row; 0 free bars and rows without a group
  int8_t shown;                // 1 drawn as bars, 0 its group retracted, 2 expanded for a whole-plan
                               // drawing
  int8_t old_file_flag;        // spare to the bar rules; the slab file marks rows of files before 200507
  float drawing_number;        // the working drawing's number of the row; 0.0 at creation
  float mark;                  // the group's mark with the row's sub-number
  float site_points[12];       // start x, y and end x, y, each as (first bar, drawing site, last bar)
  float drawing_label_points[2];
  float spare376[2];
  float label_position;        // working drawing: content label along the bar, fraction of its length
  float size_label_offset;     // 6.0 for new support bars; under 3.0 reads as 6.0
  char remark[10];             // free bars; blank otherwise
  char not_stored402[2];
};
static_assert(sizeof(REIN_RECORD) == 404);
static_assert(offsetof(REIN_RECORD, placement) == 8);
static_assert(offsetof(REIN_RECORD, grade) == 10);
static_assert(offsetof(REIN_RECORD, diameter) == 12);
static_assert(offsetof(REIN_RECORD, display_mode) == 14);
static_assert(offsetof(REIN_RECORD, spacing) == 16);
static_assert(offsetof(REIN_RECORD, bar_count) == 20);
static_assert(offsetof(REIN_RECORD, first_line) == 22);
static_assert(offsetof(REIN_RECORD, ref_node) == 26);
static_assert(offsetof(REIN_RECORD, size_label_switch) == 30);
static_assert(offsetof(REIN_RECORD, start_end) == 32);
static_assert(offsetof(REIN_RECORD, far_end) == 40);
static_assert(offsetof(REIN_RECORD, left_out_count) == 48);
static_assert(offsetof(REIN_RECORD, left_out) == 50);
static_assert(offsetof(REIN_RECORD, offset) == 252);
static_assert(offsetof(REIN_RECORD, drawing_offset) == 256);
static_assert(offsetof(REIN_RECORD, length_step) == 258);
static_assert(offsetof(REIN_RECORD, angle) == 260);
static_assert(offsetof(REIN_RECORD, start_angles) == 268);
static_assert(offsetof(REIN_RECORD, far_angles) == 280);
static_assert(offsetof(REIN_RECORD, cover) == 304);
static_assert(offsetof(REIN_RECORD, drawn) == 307);
static_assert(offsetof(REIN_RECORD, group) == 308);
static_assert(offsetof(REIN_RECORD, shown) == 310);
static_assert(offsetof(REIN_RECORD, old_file_flag) == 311);
static_assert(offsetof(REIN_RECORD, drawing_number) == 312);
static_assert(offsetof(REIN_RECORD, mark) == 316);
static_assert(offsetof(REIN_RECORD, site_points) == 320);
static_assert(offsetof(REIN_RECORD, drawing_label_points) == 368);
static_assert(offsetof(REIN_RECORD, label_position) == 384);
static_assert(offsetof(REIN_RECORD, size_label_offset) == 388);
static_assert(offsetof(REIN_RECORD, remark) == 392);

// The twelve site points of a row or a group: start x, start y, end x, end y, each as three reals
// (first bar, drawing site, last bar).
inline constexpr int kSiteFirst = 0, kSiteDrawing = 1, kSiteLast = 2;
inline float& site_start_x(float* p, int which) { return p[0 + which]; }
inline float& site_start_y(float* p, int which) { return p[3 + which]; }
inline float& site_end_x(float* p, int which) { return p[6 + which]; }
inline float& site_end_y(float* p, int which) { return p[9 + which]; }

// One bar group, 376 bytes: the values one layout operation was given and the geometry of its
// representative piece. Bytes 0..245, 248..299 and 300..375 go to the slab data file as they lie in
// memory; the spare fields carry nothing of their own.
struct MOTHER_RECORD {
  int8_t expanded;            // 1 drawn as its rows, 0 retracted (one group symbol), 2 expanded for a
                              // whole-plan drawing
  int8_t spare1;
  int8_t in_use;
  int8_t bottom_through;      // 1 when the code is 2
  int8_t code;
  int8_t spare5;
  int8_t display_mode;        // 1 one bar, 2 all; copied into the rows while retracted; 0 reads as 2
  int8_t spare7;
  int8_t user_end_sizes;      // 1 the user entered the end sizes, 0 they were derived
  int8_t spare9;
  int8_t grade;
  int8_t spare11;
  int16_t diameter;
  int16_t spacing;            // the sign is the laying direction
  int16_t bar_count;          // as entered: 0 fill, 1..500 bars, above 500 a width in mm
  int16_t start_count;        // at most kMaxGroupNetLines
  int16_t start_line;         // start-side net line of the representative piece
  int16_t start_lines[kMaxGroupNetLines];
  int16_t end_count;          // at most kMaxGroupNetLines
  int16_t end_line;           // end-side net line of the representative piece
  int16_t end_lines[kMaxGroupNetLines];
  int16_t ref_node;
  int16_t start_end[4];       // segment count 1..3, three lengths in mm
  int16_t far_end[4];
  int16_t drawing_word;       // from CDRAWPARA at creation
  char not_stored246[2];
  int32_t offset;             // mm from the reference node to the first bar
  int32_t angle;              // hundredths of a degree, a negative angle plus 36000
  int32_t start_angles[3];    // hundredths of a degree, relative to the bar
  int32_t far_angles[3];
  int16_t band_grade;         // the second bar set of a band group, from the layout state
  int16_t band_diameter;
  int16_t band_spacing;
  int16_t band_offset;        // 0 in files before 200507
  int8_t spare288;
  int8_t drawn;               // 1 at creation; read by the working drawing
  int8_t content_label_style; // 1 at creation
  int8_t size_label_switch;   // 1 at creation
  int16_t drawing_bar;        // working drawing: the bar at which it draws and labels the group; the
                              // slab file writes it with the bar's new number and every read flips
                              // its sign
  int16_t band_word;          // from the layout state (band groups)
  int16_t cover;
  int16_t band_flag;          // from the layout state (band groups)
  float mark;
  float site_points[12];      // as the rows', of the representative piece's first and last bar
  float drawing_scale;        // from CDRAWPARA at creation
  float spare356[2];
  float label_position;       // 0.5 at creation
  float band_real;            // from the layout state (band groups)
  float second_drawing_scale; // from CDRAWPARA at creation
};
static_assert(sizeof(MOTHER_RECORD) == 376);
static_assert(offsetof(MOTHER_RECORD, in_use) == 2);
static_assert(offsetof(MOTHER_RECORD, code) == 4);
static_assert(offsetof(MOTHER_RECORD, display_mode) == 6);
static_assert(offsetof(MOTHER_RECORD, user_end_sizes) == 8);
static_assert(offsetof(MOTHER_RECORD, grade) == 10);
static_assert(offsetof(MOTHER_RECORD, diameter) == 12);
static_assert(offsetof(MOTHER_RECORD, start_count) == 18);
static_assert(offsetof(MOTHER_RECORD, start_line) == 20);
static_assert(offsetof(MOTHER_RECORD, start_lines) == 22);
static_assert(offsetof(MOTHER_RECORD, end_count) == 122);
static_assert(offsetof(MOTHER_RECORD, end_line) == 124);
static_assert(offsetof(MOTHER_RECORD, end_lines) == 126);
static_assert(offsetof(MOTHER_RECORD, ref_node) == 226);
static_assert(offsetof(MOTHER_RECORD, start_end) == 228);
static_assert(offsetof(MOTHER_RECORD, far_end) == 236);
static_assert(offsetof(MOTHER_RECORD, drawing_word) == 244);
static_assert(offsetof(MOTHER_RECORD, offset) == 248);
static_assert(offsetof(MOTHER_RECORD, angle) == 252);
static_assert(offsetof(MOTHER_RECORD, start_angles) == 256);
static_assert(offsetof(MOTHER_RECORD, far_angles) == 268);
static_assert(offsetof(MOTHER_RECORD, band_grade) == 280);
static_assert(offsetof(MOTHER_RECORD, band_offset) == 286);
static_assert(offsetof(MOTHER_RECORD, drawn) == 289);
static_assert(offsetof(MOTHER_RECORD, drawing_bar) == 292);
static_assert(offsetof(MOTHER_RECORD, cover) == 296);
static_assert(offsetof(MOTHER_RECORD, band_flag) == 298);
static_assert(offsetof(MOTHER_RECORD, mark) == 300);
static_assert(offsetof(MOTHER_RECORD, site_points) == 304);
static_assert(offsetof(MOTHER_RECORD, drawing_scale) == 352);
static_assert(offsetof(MOTHER_RECORD, label_position) == 364);
static_assert(offsetof(MOTHER_RECORD, band_real) == 368);
static_assert(offsetof(MOTHER_RECORD, second_drawing_scale) == 372);

// The laid bars. Slot numbers name rows everywhere (undo list, pick lists, schedule); the count is a
// high-water mark that only a group deletion lowers (bars/bar_store.h has the rules).
struct ReinSiteBlock {
  int32_t count;  // high-water mark
  REIN_RECORD bars[kMaxBars];
  REIN_RECORD working;  // the row a command builds or edits; whole records are copied in and out

  REIN_RECORD& bar(int32_t i) {
    assert(i >= 1 && i <= kMaxBars);
    return bars[i - 1];
  }
};
static_assert(offsetof(ReinSiteBlock, bars) == 4);

// The bar groups. Slots are never compacted, so a row's group number stays valid.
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

// The layout state: the values of the layout in progress, the picked net lines, the drawing settings
// of the bar pages and the display switches the bar commands share. Fields marked "saved" are
// written in the slab data file.
struct LayReinBlock {
  int32_t merge_switch;            // 1; 0 while a band strip that is taken back is laid: no join
  int32_t regions_shown;           // computed-bar page display switches
  int32_t region_direction;        // saved; 0 after every read
  int32_t supports_shown;
  int32_t column_bottoms_shown;
  int32_t bands_shown;
  int32_t grade;                   // of the group in progress
  int32_t diameter;                // mm
  int32_t band_diameter;           // second diameter of band groups
  int32_t spacing;                 // mm; the sign is the laying direction
  int32_t bar_count;               // 0 fill, 1..500 bars, above 500 a width in mm
  float angle;                     // degrees
  int32_t offset;                  // signed, mm from the reference node to the first bar
  int32_t support_values[2];       // two values of the support-bar sheet
  int32_t band_flag;               // copied into the group
  int32_t ref_node;
  int32_t start_count;             // picked start-side (or support) net lines; at most 50 go into a group
  int16_t start_lines[kPickedNetLineRoom];
  int32_t end_node;                // node of an end-side line the first bar aims at
  int32_t end_count;               // picked end-side net lines
  int16_t end_lines[kPickedNetLineRoom];
  float ref_points[6];             // reference point, first foot point, far point (x, y each)
  int32_t bar_layers[6];           // host layers: top X, Y, bottom X, Y, middle X, Y
  int32_t line_type;               // pen line type of bars
  int32_t computed_layer;          // host layer of the computed bars
  int32_t bar_width;               // pen width of bars
  int32_t pen_tag;                 // last pen argument
  int32_t kind_filter;             // bar display: 0 all, 1 through, 2 support, 3 free only
  int32_t direction_filter;        // 0 both, 1 X only, 2 Y only
  int32_t highlight_layer;         // host layer of temporary marks and highlighted bars
  float drawing_scale;             // of texts and symbols
  int32_t support_reference_values[2];  // support-bar layout (500 when not above 0)
  int32_t end_sizes[12];           // start end lengths[3], angles[3], far end the same; last nine saved
  int32_t concrete_grade;          // strength number (20, 25, 30, ...): the one grade of the slab; saved
  int32_t computed_value;
  int32_t check_table_mode;        // mark check dialog; saved
  int32_t check_colour;            // highlight colour of the mark check
  int32_t drawing_scope;
  int32_t net_layer;               // host layer of the net lines
  int32_t saved_word1;             // saved
  int32_t net_colour;
  int32_t direction_sign;          // +1 or -1: laying direction of the group in progress; 1 after every read
  int32_t code3d_switch;
  int32_t saved_word2;             // saved
  float text_factor;
  int32_t content_word;            // saved
  float group_mark;                // mark of the next group
  int32_t saved_word3;             // saved
  int32_t band_byte;               // copied into the rows
  int32_t new_group_display_mode;  // 1 one bar of a new group, 2 all; saved
  int32_t picked_bar_count;        // entries of the last pick (CEDITSTACK.picked_first)
  int32_t slab_depth;              // deepest level step across a net line, mm; saved
  int32_t colour_switch;           // 1 bars in their layer colour, 0 in colour 0 (erasing)
  int32_t current_code;            // bar code of the command in progress
  int32_t result_method;
  int32_t offset_switch;           // 1: net-line geometry moves each line by its stored offset
  int32_t display_choice;          // of the display dialog
  int32_t computed_value2;
  int32_t saved_word4;             // saved
  int32_t current_group;           // group in progress, set when it is saved
  int32_t new_rows_shown;          // shown byte of new rows: 0 while laid, 1 drawn expanded
  int32_t representative_choice;   // 1 first bar of a row, otherwise the staggered middle one; saved
  int32_t band_values[2];
  int32_t result_word;
  int32_t expand_state;
  // The middle strip of a band in progress, copied into the new group with band_diameter and
  // band_flag (see docs/bar-stores.md): the no-middle-strip switch, the middle-strip spacing (signed
  // like the spacing) and grade, the tail distance (mm from the band's far side to its last bar) and
  // the middle-strip mark.
  int32_t band_word;
  int32_t band_spacing;
  int32_t band_grade;
  int32_t band_offset;
  float band_real;
  float lap_factor;                // of the group in progress, set by the through and support sheets
  int32_t hidden_layer;            // host layer of the bars hidden from the working drawing; kept off
  int32_t band_label_colour;       // 1 band labels drawn in colour 7, 0 in colour 0 (erasing them)
};
static_assert(offsetof(LayReinBlock, start_lines) == 72);
static_assert(offsetof(LayReinBlock, end_lines) == 72 + 4000 + 8);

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
