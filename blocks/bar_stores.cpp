// The one laid-bar store, bar-group store and layout state of the process.
#include "blocks/bar_stores.h"

#include <cstring>

namespace qm {

// Static storage with empty braces starts all zero, the same state the resets below restore.
ReinSiteBlock CREINSITE{};
MotherReinBlock CMOTHERREIN{};
LayReinBlock CLAYREIN{};

// Clears the count, all slots and the working record together; the fields are plain integers,
// characters and floats, so zero bytes read as 0 and 0.0.
void reset_CREINSITE() { std::memset(&CREINSITE, 0, sizeof CREINSITE); }
void reset_CMOTHERREIN() { std::memset(&CMOTHERREIN, 0, sizeof CMOTHERREIN); }
void reset_CLAYREIN() { std::memset(&CLAYREIN, 0, sizeof CLAYREIN); }

void set_CLAYREIN_defaults() {
  // Only the fields assigned below change: angle, ref_node and drawing_scale, for example, keep
  // their earlier values unless reset_CLAYREIN ran first.
  LayReinBlock& s = CLAYREIN;
  s.merge_switch = 1;
  s.regions_shown = 1;
  s.region_direction = 0;
  s.supports_shown = 1;
  s.column_bottoms_shown = 1;
  s.bands_shown = 1;
  s.grade = 2;
  s.diameter = 16;
  s.band_diameter = 14;
  s.spacing = 200;
  s.bar_count = 0;
  s.offset = 200;
  s.support_values[0] = s.support_values[1] = 0;
  s.band_flag = 0;
  // Zero counts empty both pick lists; old entries stay in the arrays beyond the count.
  s.start_count = 0;
  s.end_count = 0;
  // Pairs of X then Y for top, bottom and middle, so bottom Y is index 3, layer 10021.
  const int32_t layers[6] = {10010, 10011, 10020, 10021, 10030, 10031};
  std::memcpy(s.bar_layers, layers, sizeof layers);
  s.line_type = 0;
  s.computed_layer = 10070;
  s.bar_width = 2;
  s.pen_tag = 1;
  s.kind_filter = 0;
  s.direction_filter = 0;
  s.highlight_layer = 10015;
  std::memset(s.end_sizes, 0, sizeof s.end_sizes);
  s.computed_value = 40;
  s.check_table_mode = 1;
  s.check_colour = 15;
  s.drawing_scope = 0;
  s.net_layer = 10007;
  s.saved_word1 = 0;
  s.net_colour = 4;
  // Agrees with the positive spacing of 200 set above, whose sign also gives the laying direction.
  s.direction_sign = 1;
  s.saved_word2 = 100;
  s.text_factor = 2.0f;
  s.content_word = 15;
  s.group_mark = 0.0f;
  s.saved_word3 = 0;
  s.new_group_display_mode = 1;
  s.picked_bar_count = 0;
  s.slab_depth = 0;
  s.colour_switch = 1;
  s.offset_switch = 0;
  s.display_choice = 1;
  s.computed_value2 = 40;
  s.saved_word4 = 0;
  s.representative_choice = 2;
  s.band_values[0] = s.band_values[1] = 1000;
  s.expand_state = 2;
  s.band_word = 0;
  s.band_spacing = 200;
  s.band_grade = 2;
  s.band_offset = 200;
  s.band_real = 0.0f;
  s.hidden_layer = kHiddenBarLayer;
  s.band_label_colour = 1;
}

}  // namespace qm
