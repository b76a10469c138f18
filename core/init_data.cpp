// INITDATA: one slab's defaults, step by step.
#include "core/init_data.h"

#include <cstring>

#include "base/lap_tables.h"
#include "base/text_layers.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"

namespace qm {

namespace {

// Puts the global blocks of a slab into their start state. INITDATA runs the steps in a fixed
// order: plain values first, then the bar library and the joint rows, then the anchorage and lap
// tables. The result is the shared blocks themselves; the start-up then sets the slab's own
// concrete grade and seismic class over them and reads or forms its data.
void set_scalars() {
  NetDataBlock& net = CNETDATA;
  net.last_edit_code = 0;
  net.delete_word = 0;
  net.current_page = kPageNone;
  net.computed_region_word = 0;
  net.size_label_mode = 0;
  net.content_label_style = 0;
  net.free_bar_increment = 0;

  EditStackBlock& edit = CEDITSTACK;
  edit.rect_mode = 1;
  edit.rect_angle = 0.0f;
  edit.rect_length = 1000;
  edit.rect_width = 1000;
  edit.deleted_line_count = 0;
  edit.net_changed = 0;
  edit.next_mark = 1.0f;
  edit.deleted_bar_count = 0;

  CFILENAMES.sheet_index = CFILENAMES.widening_index = CFILENAMES.lengthening_index = 0;
  CCALCREIN.method = 0;
  CCALCREIN.top_cover = 40;
  CCALCREIN.bottom_cover = 40;
  CREINTABLE.row_count = 0;
  CMADENG.count = 0;
  CBANDLABEL.count = 0;
  CSECTION.count = 0;

  // Both initialisers go by position, so reordering or inserting a member in either struct shifts
  // these values silently.
  CDRAWPARA = DrawParaBlock{1.0f, 1.0f, 1, 0, 0.4f, 1.0f, 0, 0, 0};
  CWORKDRAW = WorkDrawBlock{-1, 0.0f, 0.0f, {-1, -1}, 0};

  SectionBlock& sec = CSECTION;
  sec.start_number = 1;
  sec.placement = 1;
  sec.fill_colour = 0;
  sec.shown_flag = 0;
  std::memset(sec.dim_switches, 0, sizeof sec.dim_switches);
  sec.formwork_only = 0;
  sec.section_word = 0;

  ReinParaBlock& p = CREINPARA;
  p.end_sizes_by_user = 0;
  p.marks_by_user = 0;
  p.split_at_levels = 0;
  p.cover = 40;
  p.locating_edges = 0;
  p.deduct_at_beams = 0;
  p.grade2_coated = 0;
  p.grade3_coated = 0;

  CLAPPARA.lap_class = 1;
  CLAPPARA.lap_count_switch = 1;

  set_CLAYREIN_defaults();
}

// Diameters 12 to 50 offered with seven spacings each: 13 x 7 = 91 combinations.
void set_library() {
  ReinLibBlock& lib = CREINLIB;
  for (int32_t i = 0; i < kLibraryDiameters; ++i) lib.diameter_switches[i] = i < 2 ? 0 : 1;
  static const int32_t kSpacings[] = {100, 125, 150, 175, 200, 250, 300};
  lib.spacing_count = 7;
  std::memcpy(lib.spacings, kSpacings, sizeof kSpacings);
  lib.combination_count = 0;
  for (int32_t i = 0; i < kLibraryDiameters; ++i) {
    if (lib.diameter_switches[i] != 1) continue;
    for (int32_t spacing : kSpacings) {
      // Ends the whole fill, not just this diameter, so combination_count stays within the array.
      if (lib.combination_count >= kLibraryCombinationRoom) return;
      // Diameter 12 at spacing 100 becomes 120100. RANGEREINVALUEMINTOMAX splits the code by
      // dividing by 10000, so a spacing must stay below 10000.
      lib.combinations[lib.combination_count++] = kLibraryDiameterOf[i] * 10000 + spacing;
    }
  }
}

void set_joints() {
  CLAPPARA.joints[0] = JOINT_GRADE{{10, 14, 22, 32}, {0, 0, 6, 6}, {12000, 8000, 8000, 8000}};
  CLAPPARA.joints[1] = JOINT_GRADE{{10, 14, 22, 50}, {0, 0, 4, 4}, {12000, 8000, 8000, 8000}};
  // Copied from row 1, which must therefore be set first; a change there reaches both.
  CLAPPARA.joints[2] = CLAPPARA.joints[1];
}

}  // namespace

void INITDATA() {
  set_scalars();
  set_library();
  set_joints();
  INIT_LA_LENGTH();
  fill_all_lap_layers();
  // The two table fills above run while lap_class is still the 1 from set_scalars. Moving this
  // line up would have them run with 0.
  CLAPPARA.lap_class = 0;
  ReadDimTextLayerInfo();
}

}  // namespace qm
