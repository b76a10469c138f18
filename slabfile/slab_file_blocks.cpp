// Which field of which block each word of the slab data file is: copied out into the scratch copy
// before a write or a read, and back into the blocks after a complete read.
#include "slabfile/slab_file_blocks.h"

#include <algorithm>
#include <cstring>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "platform/host/host_blocks.h"
#include "platform/recio/recio.h"

namespace qm::slab_file {

static_assert(sizeof(REIN_RECORD) == kBarBytes && sizeof(NETLINE_RECORD) == kNetLineBytes &&
              sizeof(RAFTBLOCK_RECORD) == kBlockBytes && sizeof(MOTHER_RECORD) == kGroupBytes &&
              sizeof(SECTION_RECORD) == kSectionBytes && sizeof(MADENG_AREA) == kChairBytes &&
              sizeof(BANDLABEL_RECORD) == kBandLabelBytes && sizeof(RAFT_ZONE_RECORD) == kZoneBytes);
static_assert(sizeof(CLAPPARA.lap) == kLapTableBytes && sizeof(CLAPPARA.joints) == kJointTableBytes &&
              sizeof(CREINPARA.anchorage) == kAnchorageBytes);

// The file's limits are the stores' own.
static_assert(kMaxBars == qm::kMaxBars && kMaxGroups == qm::kMaxBarGroups && kMaxNetLines == qm::kMaxNetLines &&
              kMaxNodes == qm::kMaxNetNodes && kMaxBlocks == qm::kMaxSlabBlocks &&
              kMaxBlockCorners == qm::kMaxBlockCorners && kMaxGroupLines == qm::kMaxGroupNetLines &&
              kMaxSpacings == qm::kMaxLibrarySpacings && kMaxCombinations == qm::kLibraryCombinationRoom &&
              kMaxSections == qm::kMaxSections && kMaxChairAreas == qm::kMaxChairAreas &&
              kMaxChairCorners == qm::kMaxChairCorners && kMaxBandLabels == qm::kMaxBandLabels &&
              kMaxZones == qm::kMaxRaftZones && kMaxRegions == qm::kMaxRaftRegions &&
              kMaxRegionEdges == qm::kMaxRegionEdges && kStackRoom == qm::kEditStackRoom);

namespace {

// Raw copies between a record of a block and its place in the scratch copy, both ways.
template <class Record, std::size_t N>
void out(const Record& from, std::array<uint8_t, N>& to) {
  static_assert(sizeof(Record) == N);
  std::memcpy(to.data(), &from, N);
}
template <class Record, std::size_t N>
void in(const std::array<uint8_t, N>& from, Record& to) {
  static_assert(sizeof(Record) == N);
  std::memcpy(&to, from.data(), N);
}

// Settings words 7-12: the colour words of these layer records (top X bars and labels, bottom X
// bars and labels, middle X bars and labels), in the order of the records of CREINPARA.
constexpr int kColourLayers[6] = {0, 1, 8, 9, 4, 5};

}  // namespace

std::string slab_data_file_name() {
  const NameField& f = CFILENAMES.slab_data;
  return std::string(qmp::recio::trimmed_name(std::string_view(f.text, sizeof f.text)));
}

void capture(SlabImage& im) {
  int32_t* s = im.settings;
  s[kRegionDirection] = CLAYREIN.region_direction;
  s[kSavedWord1] = CLAYREIN.saved_word1;
  s[kSavedWord2] = CLAYREIN.saved_word2;
  s[kSplitAtLevelChanges] = CREINPARA.split_at_levels;
  s[kLapClass] = CLAPPARA.lap_class;
  s[kSlabStep] = CLAYREIN.slab_depth;
  for (int c = 0; c < 6; ++c) s[kColourTopXBars + c] = CREINPARA.layers[kColourLayers[c]].colour;
  s[kCover] = CREINPARA.cover;
  s[kContentWord] = CLAYREIN.content_word;
  s[kInquiryMode] = CLAYREIN.check_table_mode;
  s[kEndSizesByUser] = CREINPARA.end_sizes_by_user;
  s[kMarksByUser] = CREINPARA.marks_by_user;
  s[kNewGroupDisplayMode] = CLAYREIN.new_group_display_mode;
  s[kLocatingEdges] = CREINPARA.locating_edges;
  s[kSectionStartNumber] = CSECTION.start_number;
  s[kSectionPlacement] = CSECTION.placement;
  s[kSectionFillColour] = CSECTION.fill_colour;
  s[kZero1] = s[kZero2] = 0;
  s[kHighlightedBar] = CLAYREIN.representative_choice;
  for (int k = 0; k < 9; ++k) s[kEnd1Angles + k] = CLAYREIN.end_sizes[3 + k];
  im.group_position_switch = CLAYREIN.direction_sign;

  im.bar_count = std::clamp(CREINSITE.count, 0, kMaxBars);
  for (int32_t i = 0; i < kMaxBars; ++i) out(CREINSITE.bars[i], im.bars[i]);

  im.netline_count = CNETDATA.netline_count;
  for (int32_t i = 0; i < kMaxNetLines; ++i) {
    out(CNETDATA.lines[i], im.lines[i]);
    const NETLINE_SPAN_RECORD& sp = CNETDATA.spans[i];
    im.spans[i][0] = sp.left_span;
    im.spans[i][1] = sp.right_span;
    im.spans[i][2] = sp.left_neighbour;
    im.spans[i][3] = sp.right_neighbour;
  }
  im.node_count = CNETDATA.node_count;
  for (int32_t n = 0; n < kMaxNodes; ++n) {
    im.node_xy[n][0] = qmp::CXY_HV_FDT.xy[n][0];
    im.node_xy[n][1] = qmp::CXY_HV_FDT.xy[n][1];
    im.node_spare[n] = CNETDATA.node_spare[n];
    im.node_used[n] = CNETDATA.node_used[n];
  }
  im.block_count = CNETDATA.block_count;
  for (int32_t b = 0; b < kMaxBlocks; ++b) out(CNETDATA.blocks[b], im.blocks[b]);

  im.group_count = std::clamp(CMOTHERREIN.count, 0, kMaxGroups);
  for (int32_t g = 0; g < kMaxGroups; ++g) out(CMOTHERREIN.groups[g], im.groups[g]);

  im.deduct_at_beam_sites = CREINPARA.deduct_at_beams;
  im.first_drawing_factor = CDRAWPARA.draw_factor1;
  im.drawing_value3 = CDRAWPARA.draw_value3;
  im.drawing_value4 = CDRAWPARA.draw_value4;
  std::copy_n(CREINLIB.diameter_switches, 17, im.diameter_switches);
  im.spacing_count = CREINLIB.spacing_count;
  std::copy_n(CREINLIB.spacings, kMaxSpacings, im.spacings);
  im.combination_count = CREINLIB.combination_count;
  std::copy_n(CREINLIB.combinations, kMaxCombinations, im.combinations);
  im.drawing_value5 = CDRAWPARA.draw_value5;

  im.zone_count = CRAFT.zone_count;
  for (int32_t z = 0; z < kMaxZones; ++z) out(CRAFT.zones[z], im.zones[z]);
  im.region_count = CIRAFT.region_count;
  for (int32_t r = 0; r < kMaxRegions; ++r) {
    const RAFT_REGION_RECORD& rr = CIRAFT.regions[r];
    im.regions[r] = {rr.zone, rr.edge_count, rr.slope, rr.link};
  }

  im.section_count = CSECTION.count;
  for (int32_t i = 0; i < kMaxSections; ++i) out(CSECTION.sections[i], im.sections[i]);
  im.chair_count = CMADENG.count;
  for (int32_t a = 0; a < kMaxChairAreas; ++a) out(CMADENG.areas[a], im.chairs[a]);
  im.section_word = CSECTION.section_word;
  im.section_bar_option = CDRAWPARA.section_bar_option;
  im.formwork_only = CSECTION.formwork_only;
  im.section_dimension_word = CDRAWPARA.section_dim_word;
  std::copy_n(CSECTION.dim_switches, 5, im.dimension_switches);
  im.scope_words[0] = CWORKDRAW.scope_words[0];
  im.scope_words[1] = CWORKDRAW.scope_words[1];
  im.schedule_flag = CWORKDRAW.schedule_flag;
  im.schedule_x = CWORKDRAW.schedule_x;
  im.schedule_y = CWORKDRAW.schedule_y;
  im.calc_method = CCALCREIN.method;
  im.band_label_count = CBANDLABEL.count;
  for (int32_t k = 0; k < kMaxBandLabels; ++k) out(CBANDLABEL.labels[k], im.band_labels[k]);

  im.saved_word4 = CLAYREIN.saved_word4;
  im.second_drawing_factor = CDRAWPARA.draw_factor2;
  im.saved_word3 = CLAYREIN.saved_word3;
  im.region_word = CNETDATA.computed_region_word;
  im.lap_count_switch = CLAPPARA.lap_count_switch;
  std::memcpy(im.lap_table.data(), CLAPPARA.lap, kLapTableBytes);
  std::memcpy(im.joint_table.data(), &CLAPPARA.joints, kJointTableBytes);
  im.seismic_class = CREINPARA.seismic_class;
  im.grade2_coated = CREINPARA.grade2_coated;
  im.grade3_coated = CREINPARA.grade3_coated;
  std::memcpy(im.anchorage.data(), CREINPARA.anchorage, kAnchorageBytes);
  im.concrete_grade = CLAYREIN.concrete_grade;

  im.previous_content_count = CNETDATA.prev_content_count;
  im.deleted_bar_count = CEDITSTACK.deleted_bar_count;
  std::copy_n(CEDITSTACK.deleted_bars, kStackRoom, im.deleted_bars);
  im.picked_count = CLAYREIN.picked_bar_count;
  std::copy_n(CEDITSTACK.picked_first, kStackRoom, im.picked);
  std::copy_n(CEDITSTACK.picked_second, kStackRoom, im.picked_kinds);
}

void commit(const SlabImage& im) {
  const int32_t* s = im.settings;
  CLAYREIN.region_direction = s[kRegionDirection];
  CLAYREIN.saved_word1 = s[kSavedWord1];
  CLAYREIN.saved_word2 = s[kSavedWord2];
  CREINPARA.split_at_levels = s[kSplitAtLevelChanges];
  CLAPPARA.lap_class = s[kLapClass];
  CLAYREIN.slab_depth = s[kSlabStep];
  CREINPARA.cover = s[kCover];
  CLAYREIN.content_word = s[kContentWord];
  CLAYREIN.check_table_mode = s[kInquiryMode];
  CREINPARA.end_sizes_by_user = s[kEndSizesByUser];
  CREINPARA.marks_by_user = s[kMarksByUser];
  CLAYREIN.new_group_display_mode = s[kNewGroupDisplayMode];
  CREINPARA.locating_edges = s[kLocatingEdges];
  CSECTION.start_number = s[kSectionStartNumber];
  CSECTION.placement = s[kSectionPlacement];
  CSECTION.fill_colour = s[kSectionFillColour];
  CLAYREIN.representative_choice = s[kHighlightedBar];
  for (int k = 0; k < 9; ++k) CLAYREIN.end_sizes[3 + k] = s[kEnd1Angles + k];
  CLAYREIN.direction_sign = im.group_position_switch;

  CREINSITE.count = im.bar_count;
  for (int32_t i = 0; i < kMaxBars; ++i) in(im.bars[i], CREINSITE.bars[i]);
  CNETDATA.netline_count = im.netline_count;
  for (int32_t i = 0; i < kMaxNetLines; ++i) {
    in(im.lines[i], CNETDATA.lines[i]);
    NETLINE_SPAN_RECORD& sp = CNETDATA.spans[i];
    sp.left_span = im.spans[i][0];
    sp.right_span = im.spans[i][1];
    sp.left_neighbour = im.spans[i][2];
    sp.right_neighbour = im.spans[i][3];
  }
  CNETDATA.node_count = im.node_count;
  for (int32_t n = 0; n < kMaxNodes; ++n) {
    qmp::CXY_HV_FDT.xy[n][0] = im.node_xy[n][0];
    qmp::CXY_HV_FDT.xy[n][1] = im.node_xy[n][1];
    CNETDATA.node_spare[n] = im.node_spare[n];
    CNETDATA.node_used[n] = im.node_used[n];
  }
  CNETDATA.block_count = im.block_count;
  for (int32_t b = 0; b < kMaxBlocks; ++b) in(im.blocks[b], CNETDATA.blocks[b]);
  CMOTHERREIN.count = im.group_count;
  for (int32_t g = 0; g < kMaxGroups; ++g) in(im.groups[g], CMOTHERREIN.groups[g]);

  CREINPARA.deduct_at_beams = im.deduct_at_beam_sites;
  CDRAWPARA.draw_factor1 = im.first_drawing_factor;
  CDRAWPARA.draw_value3 = im.drawing_value3;
  CDRAWPARA.draw_value4 = im.drawing_value4;
  std::copy_n(im.diameter_switches, 17, CREINLIB.diameter_switches);
  CREINLIB.spacing_count = im.spacing_count;
  std::copy_n(im.spacings, kMaxSpacings, CREINLIB.spacings);
  CREINLIB.combination_count = im.combination_count;
  std::copy_n(im.combinations, kMaxCombinations, CREINLIB.combinations);
  CDRAWPARA.draw_value5 = im.drawing_value5;

  CRAFT.zone_count = im.zone_count;
  for (int32_t z = 0; z < kMaxZones; ++z) in(im.zones[z], CRAFT.zones[z]);
  CIRAFT.region_count = im.region_count;
  for (int32_t r = 0; r < kMaxRegions; ++r) {
    RAFT_REGION_RECORD& rr = CIRAFT.regions[r];
    rr.zone = im.regions[r].zone;
    rr.edge_count = im.regions[r].edge_count;
    rr.slope = im.regions[r].slope;
    rr.link = im.regions[r].link;
  }

  CSECTION.count = im.section_count;
  for (int32_t i = 0; i < kMaxSections; ++i) in(im.sections[i], CSECTION.sections[i]);
  CMADENG.count = im.chair_count;
  for (int32_t a = 0; a < kMaxChairAreas; ++a) in(im.chairs[a], CMADENG.areas[a]);
  CSECTION.section_word = im.section_word;
  CDRAWPARA.section_bar_option = im.section_bar_option;
  CSECTION.formwork_only = im.formwork_only;
  CDRAWPARA.section_dim_word = im.section_dimension_word;
  std::copy_n(im.dimension_switches, 5, CSECTION.dim_switches);
  CWORKDRAW.scope_words[0] = im.scope_words[0];
  CWORKDRAW.scope_words[1] = im.scope_words[1];
  CWORKDRAW.schedule_flag = im.schedule_flag;
  CWORKDRAW.schedule_x = im.schedule_x;
  CWORKDRAW.schedule_y = im.schedule_y;
  CCALCREIN.method = im.calc_method;
  CBANDLABEL.count = im.band_label_count;
  for (int32_t k = 0; k < kMaxBandLabels; ++k) in(im.band_labels[k], CBANDLABEL.labels[k]);

  CLAYREIN.saved_word4 = im.saved_word4;
  CDRAWPARA.draw_factor2 = im.second_drawing_factor;
  CLAYREIN.saved_word3 = im.saved_word3;
  CNETDATA.computed_region_word = im.region_word;
  CLAPPARA.lap_count_switch = im.lap_count_switch;
  std::memcpy(&CLAPPARA.joints, im.joint_table.data(), kJointTableBytes);
  CREINPARA.seismic_class = im.seismic_class;
  CREINPARA.grade2_coated = im.grade2_coated;
  CREINPARA.grade3_coated = im.grade3_coated;
  std::memcpy(CREINPARA.anchorage, im.anchorage.data(), kAnchorageBytes);
  CLAYREIN.concrete_grade = im.concrete_grade;

  CNETDATA.prev_content_count = im.previous_content_count;
  CEDITSTACK.deleted_bar_count = im.deleted_bar_count;
  std::copy_n(im.deleted_bars, kStackRoom, CEDITSTACK.deleted_bars);
  CLAYREIN.picked_bar_count = im.picked_count;
  std::copy_n(im.picked, kStackRoom, CEDITSTACK.picked_first);
  std::copy_n(im.picked_kinds, kStackRoom, CEDITSTACK.picked_second);
}

void commit_written(const SlabImage& im) {
  for (int32_t i = 0; i < kMaxNetLines; ++i) CNETDATA.lines[i].origin = static_cast<int8_t>(im.lines[i][line::kOrigin]);
  for (int32_t g = 0; g < kMaxGroups; ++g) CMOTHERREIN.groups[g].in_use = static_cast<int8_t>(im.groups[g][group::kInUse]);
}

}  // namespace qm::slab_file
