// The slab's design and drawing parameters and the small stores that belong with them: text sizes and
// bar layers from the host, layout switches, the anchorage and lap tables, the bar-selection library,
// drawing values, the schedule's place, section figures, chair-bar areas and band labels. INITDATA
// gives them their start values; the slab data file keeps most of them.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace qm {

inline constexpr int32_t kBarLayerCount = 12;
inline constexpr int32_t kLayerNameLength = 32;
inline constexpr int32_t kAnchorageTableSize = 250;  // 5 seismic x 10 steel types x 5 concrete classes
inline constexpr int32_t kLapTableSize = 150;        // 10 steel types x 5 concrete classes x 3 lap classes
inline constexpr int32_t kDiameterSwitches = 17;
inline constexpr int32_t kLibraryDiameters = 15;     // switches 1..15 stand for real diameters
inline constexpr int32_t kMaxLibrarySpacings = 10;
inline constexpr int32_t kLibraryCombinationRoom = 100;
inline constexpr int32_t kMaxLibraryCombinations = 99;  // the library dialog's limit
inline constexpr int32_t kMaxSections = 100;
inline constexpr int32_t kMaxSectionCrossings = 100;
inline constexpr int32_t kMaxCutBars = 100;
inline constexpr int32_t kMaxChairAreas = 20;
inline constexpr int32_t kMaxChairCorners = 20;
inline constexpr int32_t kMaxBandLabels = 50;

// The diameters behind the library's switches 1..15.
inline constexpr int32_t kLibraryDiameterOf[kLibraryDiameters] = {8, 10, 12, 14, 16, 18, 20, 22,
                                                                   25, 28, 30, 32, 36, 40, 50};

// One drawing layer as the host's layer settings give it.
struct LAYER_RECORD {
  int32_t number;  // host layer number
  char name[kLayerNameLength];
  int32_t name_length;
  int32_t colour;
};
static_assert(sizeof(LAYER_RECORD) == 44);

// The bar layers in CREINPARA order.
enum BarLayerSlot : int32_t {
  kTopXBars = 0, kTopXLabels, kTopYBars, kTopYLabels,
  kMiddleXBars, kMiddleXLabels, kMiddleYBars, kMiddleYLabels,
  kBottomXBars, kBottomXLabels, kBottomYBars, kBottomYLabels,
};

// Width and height of one kind of text.
struct TEXT_SIZE {
  float width;
  float height;
};

// The kinds of text in CREINPARA order.
enum TextKind : int32_t {
  kTextAxisDimension = 0, kTextAxisNumber, kTextComponentDimension, kTextDrawingTitle,
  kTextComponentName, kTextBarLabel, kTextLevelLabel, kTextSectionNumber, kTextDetailTitle,
  kTextOtherLabel, kTextKindCount
};

struct ReinParaBlock {
  float dim_tick;                 // from the host's dimension style
  float dim_extension;
  float dim_line_distance;        // between dimension lines
  float dim_axis_circle_distance; // from axis circle to dimension line
  float axis_circle_radius;       // half the axis-circle diameter
  float bar_circle_radius;        // half the bar-circle diameter
  TEXT_SIZE text_sizes[kTextKindCount];
  LAYER_RECORD layers[kBarLayerCount];
  int32_t end_sizes_by_user;      // 1: the user enters end sizes when laying bars
  int32_t marks_by_user;          // 1: bar marks given by the user
  int32_t split_at_levels;        // 1: through bars split where slab levels change
  int32_t cover;                  // mm
  int32_t locating_edges;         // 1: only main-side lines bound through bars
  int32_t deduct_at_beams;        // 1: slab bars cut at foundation-beam sites
  int32_t seismic_class;          // 0..4, index of the anchorage table
  int32_t grade2_coated;          // 1 epoxy-coated
  int32_t grade3_coated;
  int32_t anchorage[kAnchorageTableSize];  // see anchorage_index
};
static_assert(offsetof(ReinParaBlock, text_sizes) == 24);
static_assert(offsetof(ReinParaBlock, layers) == 104);
static_assert(offsetof(ReinParaBlock, end_sizes_by_user) == 104 + 12 * 44);

// Element (seismic index s 1..5, steel type t 1..10, concrete class c 1..5) of the anchorage table.
constexpr int32_t anchorage_index(int32_t s, int32_t t, int32_t c) { return (s - 1) + 5 * (t - 1) + 50 * (c - 1); }
// Element (steel type t, concrete class c, lap class k 0..2) of the lap table.
constexpr int32_t lap_index(int32_t t, int32_t c, int32_t k) { return (t - 1) + 10 * (c - 1) + 50 * k; }

// Joint methods and stock lengths of one grade: group k covers diameters up to limits[k].
struct JOINT_GRADE {
  int32_t limits[4];
  int32_t methods[4];
  int32_t stock_lengths[4];  // mm
};
static_assert(sizeof(JOINT_GRADE) == 48);

struct LapParaBlock {
  int32_t lap_class;             // 0..2: factor 1.2, 1.4, 1.6
  int32_t lap[kLapTableSize];    // see lap_index
  int32_t lap_count_switch;      // 0 or 1
  JOINT_GRADE joints[3];         // grades 1..3
};
static_assert(sizeof(LapParaBlock) == 4 + 600 + 4 + 144);

struct ReinLibBlock {
  int32_t diameter_switches[kDiameterSwitches];  // 1..15 as kLibraryDiameterOf; 1 = offered
  int32_t spacing_count;
  int32_t spacings[kMaxLibrarySpacings];
  int32_t combination_count;
  int32_t combinations[kLibraryCombinationRoom];  // diameter x 10000 + spacing
  int32_t work_lists[2][kLibraryCombinationRoom];
};

struct DrawParaBlock {
  float draw_factor1;         // copied into each new bar group
  float draw_factor2;         // copied into each new bar group; used by the section bars
  int32_t band_switch;        // the automatic bar-choice switch ("程序计算选筋"), 1 at start-up;
                              // copied into each new bar group
  int32_t bar_command_switch;
  float draw_value3;
  float draw_value4;
  int32_t draw_value5;
  int32_t section_bar_option; // 0 none, 1 local numbers, 2 schedule marks, 3 direct notes, 4 no labels
  int32_t section_dim_word;   // five 0/1 switches as decimal digits
};

struct WorkDrawBlock {
  int32_t schedule_flag;      // -1 no schedule on the working drawing
  float schedule_x, schedule_y;
  int32_t scope_words[2];     // -1 until the working drawing was drawn once
  int32_t band_label_mode;    // the labels-drawn flag: 1 once the band labels are drawn on this drawing
};

// One stored section, 44 bytes, stored raw. The cut runs as the crossing search left it: swapped to
// run left to right (or upwards) and squared to a net line.
struct SECTION_RECORD {
  float cut_start_x, cut_start_y;
  float cut_end_x, cut_end_y;
  float placed_x, placed_y;   // where a dragged section was released; an in-place one repeats the last
  float spare;                // always 0.0
  int32_t placement;          // 0 drawn in place over the plan, 1 dragged to its place
  int32_t in_use;             // 0 free slot
  int32_t fill_colour;        // of an in-place section; 0 outline only
  int32_t number;             // the section's number when it was stored; 0 unnumbered
};
static_assert(sizeof(SECTION_RECORD) == 44);
static_assert(offsetof(SECTION_RECORD, placement) == 28);
static_assert(offsetof(SECTION_RECORD, number) == 40);

// Where the cut being drawn crosses one net line, 60 bytes. Left is the side towards the cut's start;
// levels are whole millimetres (kNoSlabLevel: no slab on that side), lengths as seen along the cut.
struct CROSSING_RECORD {
  int32_t netline;
  int32_t distance_to_next;   // along the cut to the next crossing, mm, rounded; unused on the last
  int32_t left_top, left_bottom;
  float left_slope;           // radians: the slope of the bottom's step on that side, seen along the cut
  int32_t left_step;          // width of that step along the cut, >= 0
  int32_t right_top, right_bottom;
  float right_slope;
  int32_t right_step;
  int32_t beam_width;         // along the cut; 0 without a beam
  int32_t beam_height;
  int32_t beam_offset;        // signed, along the cut, from the crossing to the axis drawn for the line
  char label[5];              // the net line's axis label
  char unused57[3];
};
static_assert(sizeof(CROSSING_RECORD) == 60);

struct SectionBlock {
  int32_t crossing_count;
  CROSSING_RECORD crossings[kMaxSectionCrossings];  // of the cut being drawn, in order along it
  int32_t count;                                // high-water mark
  SECTION_RECORD sections[kMaxSections];
  int32_t start_number;                         // next section number; 0 = not numbered
  int32_t placement;                            // 0 in place, 1 dragged
  int32_t fill_colour;                          // 0 = no fill
  int32_t shown_flag;                           // 1 while the stored sections are drawn on this drawing
  int32_t cut_bar_count;
  int32_t cut_bars[kMaxCutBars];
  int32_t dim_switches[5];                      // digits of the section dimension word, most significant first
  int32_t formwork_only;                        // units digit of the section word
  int32_t section_word;                         // 10 x section bar option + formwork-only switch

  CROSSING_RECORD& crossing(int32_t k) {
    assert(k >= 1 && k <= kMaxSectionCrossings);
    return crossings[k - 1];
  }
  SECTION_RECORD& section(int32_t i) {
    assert(i >= 1 && i <= kMaxSections);
    return sections[i - 1];
  }
};

// One chair and tie-bar area, 212 bytes, stored raw (the slab data file copies it byte for byte).
struct MADENG_AREA {
  int16_t in_use;            // 1 in use, 0 free
  int16_t chair_type;        // 0: L = L1 + 2(L2 + L3); 1: L = L1 + 3 L2; 2: L = L1 + 4 L2
  int16_t chair_diameter;    // mm
  int16_t chair_grade;       // 1..4, shown as A..D
  int16_t chair_sizes[3];    // L1, L2, L3, mm
  int16_t corner_count;      // 3..kMaxChairCorners in a stored area
  float chair_mark;          // the mark the bar schedule gave the chair row
  float second_chair_mark;   // the chair row's mark under user numbers
  float net_area;            // m²: the plan area less the foundation-beam strips inside
  float chair_density;       // chairs per m²
  float x[kMaxChairCorners];  // corners counter-clockwise, at net nodes
  float y[kMaxChairCorners];
  int16_t tie_diameter;      // mm
  int16_t tie_grade;         // 1..4
  int16_t tie_length;        // L1, mm: the tie is L1 + 12.5 d long
  char reserved198[2];
  float tie_density;         // ties per m²
  float tie_mark;            // the mark the bar schedule gave the tie row
  float second_tie_mark;     // the tie row's mark under user numbers
};
static_assert(sizeof(MADENG_AREA) == 212);
static_assert(offsetof(MADENG_AREA, chair_mark) == 16);
static_assert(offsetof(MADENG_AREA, second_chair_mark) == 20);
static_assert(offsetof(MADENG_AREA, net_area) == 24);
static_assert(offsetof(MADENG_AREA, x) == 32);
static_assert(offsetof(MADENG_AREA, y) == 112);
static_assert(offsetof(MADENG_AREA, tie_diameter) == 192);
static_assert(offsetof(MADENG_AREA, tie_length) == 196);
static_assert(offsetof(MADENG_AREA, tie_density) == 200);
static_assert(offsetof(MADENG_AREA, tie_mark) == 204);
static_assert(offsetof(MADENG_AREA, second_tie_mark) == 208);

struct MadengBlock {
  int32_t count;  // high-water mark of the slots used
  MADENG_AREA areas[kMaxChairAreas];

  MADENG_AREA& area(int32_t k) {
    assert(k >= 1 && k <= kMaxChairAreas);
    return areas[k - 1];
  }
};

// One band dimension label, 212 bytes, stored raw. It holds no measured values: every drawing measures
// the band again from the current net and bars.
inline constexpr int32_t kMaxBandLabelLines = 100;
struct BANDLABEL_RECORD {
  int8_t in_use;      // 1 stored, any other value free
  int8_t layer;       // the bar layer shown when it was made: 0 all, 1 top, 2 bottom, 3 middle
  int8_t direction;   // the bar direction shown when it was made: 0 both, 1 X, 2 Y
  int8_t line_count;  // 2 to 100
  int16_t lines[kMaxBandLabelLines];  // the net lines, in order across the band
  float x, y;         // the label's place
};
static_assert(sizeof(BANDLABEL_RECORD) == 212);
static_assert(offsetof(BANDLABEL_RECORD, lines) == 4);
static_assert(offsetof(BANDLABEL_RECORD, x) == 204);
static_assert(offsetof(BANDLABEL_RECORD, y) == 208);

struct BandLabelBlock {
  int32_t count;  // high-water mark
  BANDLABEL_RECORD labels[kMaxBandLabels];
};

extern ReinParaBlock CREINPARA;
extern LapParaBlock CLAPPARA;
extern ReinLibBlock CREINLIB;
extern DrawParaBlock CDRAWPARA;
extern WorkDrawBlock CWORKDRAW;
extern SectionBlock CSECTION;
extern MadengBlock CMADENG;
extern BandLabelBlock CBANDLABEL;

// The library's load-time state of the parameter blocks: all zero.
void reset_param_blocks();

}  // namespace qm
