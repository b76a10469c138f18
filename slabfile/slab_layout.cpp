// The slab data file's layout as data. Each piece of a record is placed by offsetof in the block's
// own typed record, so a field that moves in its record moves in the file with it; the hand-written
// layouts in tests/fixtures/old_slab_files.cpp check these tables byte for byte.
#include "slabfile/slab_layout.h"

#include <algorithm>
#include <cstring>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "platform/host/host_blocks.h"

namespace qm::slab_file {

// Fetches a count, flag or bar number from raw record bytes by offset and width, so that code
// working from the tables needs no knowledge of the record's type. The copies go through memcpy
// because a byte pointer promises neither the alignment nor the type of the number behind it.
int32_t number_at(const uint8_t* record, FieldAt field) {
  switch (field.width) {
    case Width::Byte: return record[field.at];
    // A byte comes back unsigned, 0 to 255, while a short keeps its sign: the bytes FF FF read as
    // -1 here, but a byte FF reads as 255.
    case Width::Short: {
      int16_t v;
      std::memcpy(&v, record + field.at, sizeof v);
      return v;
    }
    case Width::Word: break;
  }
  int32_t v;
  std::memcpy(&v, record + field.at, sizeof v);
  return v;
}

// The counterpart of number_at. The value is cut to the field's width without a check, so the
// caller must keep it in range: 70000 put into a Short is stored as 4464.
void set_number_at(uint8_t* record, FieldAt field, int32_t value) {
  switch (field.width) {
    case Width::Byte: record[field.at] = static_cast<uint8_t>(value); return;
    case Width::Short: {
      const int16_t v = static_cast<int16_t>(value);
      std::memcpy(record + field.at, &v, sizeof v);
      return;
    }
    case Width::Word: break;
  }
  std::memcpy(record + field.at, &value, sizeof value);
}

// Takes the first form whose dates, both ends included, hold V. With the bar forms, 200412 gives
// the single record, 200501 the four records with 19 places, and 200805 the newest layout.
const SlotForm& SlotKind::form(int32_t v) const {
  for (const SlotForm& f : forms)
    if (v >= f.first && v <= f.last) return f;
  return forms.back();  // unreachable for a known date: every kind's forms cover them all
}

namespace {

// kAll is the oldest date and not a wildcard, so {kAll, 200412} means 200311 to 200412. Dates are
// year and month in one number, which lets plain integer comparison order them; 200412 and 200501
// are neighbours.
constexpr int32_t kAll = kOldestFormat, kNow = kNewestFormat;

// A field of the scratch copy and the block field it stands for; both must be the same size.
template <std::size_t ImageSize, class T>
constexpr Binding binding(Role role, std::size_t at, T& block) {
  // Equal size is all that is checked here. An int32_t bound to a float of the same width would
  // compile and carry its bits over unchanged, so the types have to be matched by eye when a
  // binding is added.
  static_assert(ImageSize == sizeof(T), "a field of the scratch copy and its block field differ in size");
  // The address of the live block field is stored, not its value, so the tables can be constants
  // while the blocks change. The members not named here keep their defaults; bindings that step
  // through an array of records, such as those of the nodes, spell them out.
  return {at, sizeof(T), &block, role};
}
// The image field is used both for its size and for its offset, so an array element such as
// settings[kCover] can be given as well as a whole member.
#define QM_BIND(role, image_field, block_field) \
  binding<sizeof(SlabImage::image_field)>(Role::role, offsetof(SlabImage, image_field), block_field)

template <class T>
constexpr Piece whole(int record = 1) {
  // Ends are exclusive throughout the pieces: a piece runs from its first offset up to the offset
  // of the first byte it leaves out. A whole record therefore ends at sizeof(T), and padding
  // inside it belongs to the piece.
  return {record, 0, sizeof(T)};
}

// ---- the slots' records, by format date ----

// Bars: before 200501 one record; then four, the first with the head and the first places left out
// at beam sites, from 200805 with all of them.
constexpr std::size_t kLeftOutBefore200805 = 19;
// All four pieces carry record number 1, so they lie one behind the other in a single record of
// the file. The gap between the first two, from left_out_count up to offset, is not in these
// files, which is why nothing_left_out has to set the count.
constexpr Piece kBarBefore200501[] = {
    {1, offsetof(REIN_RECORD, in_use), offsetof(REIN_RECORD, left_out_count)},
    {1, offsetof(REIN_RECORD, offset), offsetof(REIN_RECORD, drawing_number)},
    {1, offsetof(REIN_RECORD, drawing_number), offsetof(REIN_RECORD, remark)},
    {1, offsetof(REIN_RECORD, remark), offsetof(REIN_RECORD, not_stored402)},
};
// The end at left_out[19] takes in places 0 to 18. The pieces now have the numbers 1 to 4, so each
// is a record of its own.
constexpr Piece kBarBefore200805[] = {
    {1, offsetof(REIN_RECORD, in_use), offsetof(REIN_RECORD, left_out[kLeftOutBefore200805])},
    {2, offsetof(REIN_RECORD, offset), offsetof(REIN_RECORD, drawing_number)},
    {3, offsetof(REIN_RECORD, drawing_number), offsetof(REIN_RECORD, remark)},
    {4, offsetof(REIN_RECORD, remark), offsetof(REIN_RECORD, not_stored402)},
};
// The first piece reaches up to not_stored250, which brings in the whole of the left-out places.
// The not_stored fields mark where the stored stretches stop; a new field that has to be saved
// must lie inside a piece, and that changes the layout.
constexpr Piece kBarNow[] = {
    {1, offsetof(REIN_RECORD, in_use), offsetof(REIN_RECORD, not_stored250)},
    {2, offsetof(REIN_RECORD, offset), offsetof(REIN_RECORD, drawing_number)},
    {3, offsetof(REIN_RECORD, drawing_number), offsetof(REIN_RECORD, remark)},
    {4, offsetof(REIN_RECORD, remark), offsetof(REIN_RECORD, not_stored402)},
};
constexpr SlotForm kBarForms[] = {
    {kAll, 200412, kBarBefore200501}, {200501, 200804, kBarBefore200805}, {200805, kNow, kBarNow}};
constexpr FieldAt kBarInUse{offsetof(REIN_RECORD, in_use), Width::Byte};
// No room counts are listed for a bar. Its count of left-out places is brought into range by
// tidy_bars instead.
constexpr SlotKind kBarKind{sizeof(REIN_RECORD), kBarForms, {}};

// Net lines: the 14 shorts, the 7 words and the axis label; before 200501 in one record.
constexpr Piece kLineBefore200501[] = {{1, offsetof(NETLINE_RECORD, kind), offsetof(NETLINE_RECORD, not_stored)}};
constexpr Piece kLineNow[] = {
    {1, offsetof(NETLINE_RECORD, kind), offsetof(NETLINE_RECORD, arc_start)},
    {2, offsetof(NETLINE_RECORD, arc_start), offsetof(NETLINE_RECORD, axis_label)},
    {3, offsetof(NETLINE_RECORD, axis_label), offsetof(NETLINE_RECORD, not_stored)},
};
constexpr SlotForm kLineForms[] = {{kAll, 200412, kLineBefore200501}, {200501, kNow, kLineNow}};
constexpr SlotKind kLineKind{sizeof(NETLINE_RECORD), kLineForms, {}};

// Spans: the neighbours from 200505.
constexpr Piece kSpanBefore200505[] = {
    {1, offsetof(NETLINE_SPAN_RECORD, left_span), offsetof(NETLINE_SPAN_RECORD, left_neighbour)}};
// In files up to 200504 the neighbours are in no piece and no conversion fills them, so they stay
// as the scratch copy had them before the read.
constexpr Piece kSpanNow[] = {
    {1, offsetof(NETLINE_SPAN_RECORD, left_span), offsetof(NETLINE_SPAN_RECORD, left_neighbour)},
    {2, offsetof(NETLINE_SPAN_RECORD, left_neighbour), sizeof(NETLINE_SPAN_RECORD)},
};
constexpr SlotForm kSpanForms[] = {{kAll, 200504, kSpanBefore200505}, {200505, kNow, kSpanNow}};
constexpr SlotKind kSpanKind{sizeof(NETLINE_SPAN_RECORD), kSpanForms, {}};

// Nodes: the spare word from 200805.
constexpr Piece kNodeBefore200805[] = {{1, offsetof(NodeRecord, x), offsetof(NodeRecord, spare)}};
constexpr Piece kNodeNow[] = {whole<NodeRecord>()};
constexpr SlotForm kNodeFormsNow[] = {{kAll, 200804, kNodeBefore200805}, {200805, kNow, kNodeNow}};
constexpr SlotKind kNodeKind{sizeof(NodeRecord), kNodeFormsNow, {}};

constexpr Piece kWord[] = {whole<int32_t>()};
constexpr SlotForm kWordForms[] = {{kAll, kNow, kWord}};
// The used flags are plain words with one layout for all dates, one word for a node.
constexpr SlotKind kUsedFlagKind{sizeof(int32_t), kWordForms, {}};

// Slab blocks: the first two layouts had no pit flag and 1024 or 3000 corners, the zone values and
// the last word came in 200805.
constexpr std::size_t kCornersIn200311 = 1024;
// Five pieces of one record, because the old arrays were shorter than those in memory. Cutting
// each array at 1024 places puts the first x behind the last edge value in the file while it still
// lands at the start of its own array here; one straight copy would shift everything after the
// first array.
constexpr Piece kBlock200311[] = {
    {1, offsetof(RAFTBLOCK_RECORD, zone), offsetof(RAFTBLOCK_RECORD, edge_value)},
    {1, offsetof(RAFTBLOCK_RECORD, edge_value), offsetof(RAFTBLOCK_RECORD, edge_value[kCornersIn200311])},
    {1, offsetof(RAFTBLOCK_RECORD, x), offsetof(RAFTBLOCK_RECORD, x[kCornersIn200311])},
    {1, offsetof(RAFTBLOCK_RECORD, y), offsetof(RAFTBLOCK_RECORD, y[kCornersIn200311])},
    {1, offsetof(RAFTBLOCK_RECORD, bulge), offsetof(RAFTBLOCK_RECORD, bulge[kCornersIn200311])},
};
// It starts at zone, past the pit flag, and takes the corner arrays at their full room, so one
// piece is enough. The missing flag is set by blocks_without_pits.
constexpr Piece kBlock200410[] = {{1, offsetof(RAFTBLOCK_RECORD, zone), offsetof(RAFTBLOCK_RECORD, bottom_level)}};
constexpr Piece kBlockBefore200805[] = {
    {1, offsetof(RAFTBLOCK_RECORD, pit_flag), offsetof(RAFTBLOCK_RECORD, bottom_level)}};
constexpr Piece kBlockNow[] = {whole<RAFTBLOCK_RECORD>()};
// Only the files of exactly 200311 and 200410 have the first two layouts; the dates around them read
// by the third.
constexpr SlotForm kBlockForms[] = {{200311, 200311, kBlock200311},      {200312, 200409, kBlockBefore200805},
                                    {200410, 200410, kBlock200410},      {200411, 200804, kBlockBefore200805},
                                    {200805, kNow, kBlockNow}};
// The count comes from the file and later serves as a bound for the corner arrays, so it is held
// against the room those arrays have in the record.
constexpr RoomCount kBlockRooms[] = {
    {{offsetof(RAFTBLOCK_RECORD, corner_count), Width::Word}, kMaxBlockCorners, "板块角点数"}};
constexpr SlotKind kBlockKind{sizeof(RAFTBLOCK_RECORD), kBlockForms, kBlockRooms};

// Bar groups: before 200504 each list's count, representative line and first listed lines, and ten
// reals, in one record before 200501; then the shorts, the words and the reals apart, the ten reals
// of 200501 to 200503 in an order of their own.
constexpr std::size_t kListedLinesBefore200504 = 20;
// Each list contributes its first 20 lines, and the places from there to the next piece are
// skipped. The last piece runs from mark through site_points[8], the end at [9] being exclusive.
constexpr Piece kGroupBefore200501[] = {
    {1, offsetof(MOTHER_RECORD, expanded), offsetof(MOTHER_RECORD, start_lines[kListedLinesBefore200504])},
    {1, offsetof(MOTHER_RECORD, end_count), offsetof(MOTHER_RECORD, end_lines[kListedLinesBefore200504])},
    {1, offsetof(MOTHER_RECORD, ref_node), offsetof(MOTHER_RECORD, not_stored246)},
    {1, offsetof(MOTHER_RECORD, offset), offsetof(MOTHER_RECORD, mark)},
    {1, offsetof(MOTHER_RECORD, mark), offsetof(MOTHER_RECORD, site_points[9])},
};
// A piece of one float, for layouts whose reals do not lie in the order of the record.
constexpr Piece real_at(int record, std::size_t at) { return {record, at, at + sizeof(float)}; }
// The third record lists its reals one by one because their order in the file differs from that in
// memory: mark, site points 0, 3, 6, 9, then 2, 5, 8, 11, then the drawing scale. The order of
// these lines is the order in the file; points 1, 4, 7 and 10 are not carried.
constexpr Piece kGroupBefore200504[] = {
    {1, offsetof(MOTHER_RECORD, expanded), offsetof(MOTHER_RECORD, start_lines[kListedLinesBefore200504])},
    {1, offsetof(MOTHER_RECORD, end_count), offsetof(MOTHER_RECORD, end_lines[kListedLinesBefore200504])},
    {1, offsetof(MOTHER_RECORD, ref_node), offsetof(MOTHER_RECORD, not_stored246)},
    {2, offsetof(MOTHER_RECORD, offset), offsetof(MOTHER_RECORD, mark)},
    real_at(3, offsetof(MOTHER_RECORD, mark)),
    real_at(3, offsetof(MOTHER_RECORD, site_points[0])),
    real_at(3, offsetof(MOTHER_RECORD, site_points[3])),
    real_at(3, offsetof(MOTHER_RECORD, site_points[6])),
    real_at(3, offsetof(MOTHER_RECORD, site_points[9])),
    real_at(3, offsetof(MOTHER_RECORD, site_points[2])),
    real_at(3, offsetof(MOTHER_RECORD, site_points[5])),
    real_at(3, offsetof(MOTHER_RECORD, site_points[8])),
    real_at(3, offsetof(MOTHER_RECORD, site_points[11])),
    real_at(3, offsetof(MOTHER_RECORD, drawing_scale)),
};
// The reals stop before band_real, which came with 200507. What is missing from there on is
// supplied by groups_of_old_files, whose dates end at 200506 to match.
constexpr Piece kGroupBefore200507[] = {
    {1, offsetof(MOTHER_RECORD, expanded), offsetof(MOTHER_RECORD, not_stored246)},
    {2, offsetof(MOTHER_RECORD, offset), offsetof(MOTHER_RECORD, mark)},
    {3, offsetof(MOTHER_RECORD, mark), offsetof(MOTHER_RECORD, band_real)},
};
constexpr Piece kGroupNow[] = {
    {1, offsetof(MOTHER_RECORD, expanded), offsetof(MOTHER_RECORD, not_stored246)},
    {2, offsetof(MOTHER_RECORD, offset), offsetof(MOTHER_RECORD, mark)},
    {3, offsetof(MOTHER_RECORD, mark), sizeof(MOTHER_RECORD)},
};
constexpr SlotForm kGroupForms[] = {{kAll, 200412, kGroupBefore200501},
                                    {200501, 200503, kGroupBefore200504},
                                    {200504, 200506, kGroupBefore200507},
                                    {200507, kNow, kGroupNow}};
// Both lists have a count of their own and are checked apart; the limit is the same for the two.
constexpr RoomCount kGroupRooms[] = {
    {{offsetof(MOTHER_RECORD, start_count), Width::Short}, kMaxGroupLines, "钢筋组网格线数"},
    {{offsetof(MOTHER_RECORD, end_count), Width::Short}, kMaxGroupLines, "钢筋组网格线数"},
};
constexpr SlotKind kGroupKind{sizeof(MOTHER_RECORD), kGroupForms, kGroupRooms};
// The field is described separately because a write has to change it: bars get new numbers when
// the unused slots are dropped, and a group must name its bar by the new one.
constexpr FieldAt kRepresentativeBar{offsetof(MOTHER_RECORD, drawing_bar), Width::Short};

// Gives a record type a single form, one piece for all dates. The arrays are static members so
// that the tables, which refer to them, have storage that lasts as long as the program.
template <class T>
struct WholeRecord {
  static constexpr Piece pieces[] = {whole<T>()};
  static constexpr SlotForm forms[] = {{kAll, kNow, pieces}};
};

constexpr SlotKind kZoneKind{sizeof(RAFT_ZONE_RECORD), WholeRecord<RAFT_ZONE_RECORD>::forms, {}};

// Host raft regions: the head, then the edges and their offsets, which are dropped.
constexpr RoomCount kRegionRooms[] = {
    {{offsetof(RegionHead, edge_count), Width::Word}, kMaxRegionEdges, "筏板区域边数"}};
// The last value is the size of one edge and its offset together. An edge count of 4 means four
// times that many bytes follow the head, and they must be passed over to reach the next region, so
// the count has to be right even though the edges are dropped.
constexpr SlotKind kRegionKind{sizeof(RegionHead), WholeRecord<RegionHead>::forms, kRegionRooms,
                               sizeof(RAFT_REGION_RECORD::edges[0]) + sizeof(RAFT_REGION_RECORD::offsets[0])};

constexpr SlotKind kSectionKind{sizeof(SECTION_RECORD), WholeRecord<SECTION_RECORD>::forms, {}};

constexpr RoomCount kChairRooms[] = {
    {{offsetof(MADENG_AREA, corner_count), Width::Short}, kMaxChairCorners, "马镫区域角点数"}};
constexpr SlotKind kChairKind{sizeof(MADENG_AREA), WholeRecord<MADENG_AREA>::forms, kChairRooms};
constexpr FieldAt kChairInUse{offsetof(MADENG_AREA, in_use), Width::Short};

// The count is a byte and so cannot read as negative; a damaged one shows up as a number up to 255
// and is caught by the upper limit alone.
constexpr RoomCount kBandLabelRooms[] = {
    {{offsetof(BANDLABEL_RECORD, line_count), Width::Byte}, kMaxBandLabelLines, "板带标注网格线数"}};
constexpr SlotKind kBandLabelKind{sizeof(BANDLABEL_RECORD), WholeRecord<BANDLABEL_RECORD>::forms, kBandLabelRooms};

// ---- conversions ----

void tidy_settings(SlabImage& im) {
  // The direction and the position switch are set to fixed values whatever the file or the session
  // held. The rest are repaired: a marks word of 7 becomes 1, a highlighted bar of 0 or less
  // becomes 1, a display mode of 0 or less becomes 2.
  im.settings[kRegionDirection] = 0;
  im.group_position_switch = 1;
  if (im.settings[kMarksByUser] != 0) im.settings[kMarksByUser] = 1;
  if (im.settings[kHighlightedBar] <= 0) im.settings[kHighlightedBar] = 1;
  if (im.settings[kNewGroupDisplayMode] <= 0) im.settings[kNewGroupDisplayMode] = 2;
}
void split_at_level_changes(SlabImage& im) { im.settings[kSplitAtLevelChanges] = 1; }

// These files carry neither the count nor the places, so the scratch copy still holds those of the
// earlier state. Setting the count to 0 is enough, as the places mean nothing without it.
void nothing_left_out(SlabImage& im) {
  for (int32_t k = 0; k < im.bar_count; ++k) im.bars[k].left_out_count = 0;
}
// Runs for files of all dates, the newest included, so the values it sets must also suit a bar
// that was just saved.
void tidy_bars(SlabImage& im) {
  for (int32_t k = 0; k < im.bar_count; ++k) {
    REIN_RECORD& b = im.bars[k];
    if (b.display_mode == 0) b.display_mode = 2;
    // Above 100 the count would run past the 100 places; a negative one is damage as well.
    b.left_out_count = static_cast<int16_t>(std::clamp<int32_t>(b.left_out_count, 0, kMaxLeftOutBars));
    // The test is written as a negation so that a NaN from a damaged file fails it too: 2.5 and
    // NaN both become 6, while 3 stays.
    if (!(b.size_label_offset >= 3.0f)) b.size_label_offset = 6.0f;
  }
}
// For the layout without groups. A group number left in a bar would name a slot that does not
// exist once no_groups has run, so the bar is detached and made visible in its own right.
void bars_without_groups(SlabImage& im) {
  for (int32_t k = 0; k < im.bar_count; ++k) {
    im.bars[k].group = 0;
    im.bars[k].shown = 1;
  }
}
void bar_content_labels_centred(SlabImage& im) {
  for (int32_t k = 0; k < im.bar_count; ++k) im.bars[k].label_position = 0.5f;
}
// The flag marks the bar as coming from a file of 200506 or earlier. Any value of shown other than
// 0 or 1 is taken as shown.
void bars_of_old_files(SlabImage& im) {
  for (int32_t k = 0; k < im.bar_count; ++k) {
    REIN_RECORD& b = im.bars[k];
    b.old_file_flag = 1;
    if (b.shown < 0 || b.shown > 1) b.shown = 1;
  }
}

// Replaces the beam values of files up to 200610 by ones worked out from the line's width, its
// second beam value and the slab bottoms at its sides. With a second value of -100 and bottoms of
// -500 and -300, the lower one counts and the beam bottom becomes -600.
void beams_worked_out_again(SlabImage& im) {
  for (int32_t i = 0; i < im.netline_count; ++i) {
    NETLINE_RECORD& l = im.lines[i];
    l.beam_value3 = l.width;
    const int32_t left = l.left_bottom, right = l.right_bottom;
    // A side marked kNoSlabLevel must not enter the minimum, since it is a mark and not a level.
    // With one such side the other decides; with both, e is the mark itself and the clamp below
    // takes care of the sum.
    const int32_t e = left == kNoSlabLevel ? right : right == kNoSlabLevel ? left : std::min(left, right);
    // With no slab on either side the sum would leave 16 bits; it is held at the edge instead.
    l.beam_bottom = static_cast<int16_t>(std::clamp<int32_t>(l.beam_value2 + e, INT16_MIN, INT16_MAX));
  }
}

void no_spare_words(SlabImage& im) {
  for (int32_t i = 0; i < im.node_count; ++i) im.nodes[i].spare = 0;
}
// A bar that names a node or a line the file does not have would reach outside the net; negative
// numbers would reach before the stores and are taken as damage of the same kind. A column-bottom row
// of the automatic layout (placement 3) keeps the net node it stands at in its first bounding line.
void free_bars_outside_the_net(SlabImage& im) {
  constexpr int8_t kColumnBottomRow = 3;
  for (int32_t k = 0; k < im.bar_count; ++k) {
    REIN_RECORD& b = im.bars[k];
    // With 200 nodes and 150 lines, a first line of 180 is accepted for a bar of placement 3,
    // where it means a node, and frees a bar of any other placement.
    const int32_t first_limit = b.placement == kColumnBottomRow ? im.node_count : im.netline_count;
    // Numbers count from 1, so a number equal to the count is the last valid one. Zero passes.
    if (b.ref_node > im.node_count || b.first_line > first_limit || b.second_line > im.netline_count ||
        b.ref_node < 0 || b.first_line < 0 || b.second_line < 0)
      b.in_use = 0;
  }
}
void no_flags_past_the_nodes(SlabImage& im) {
  // The flags are in the file for node_count nodes; the rest would keep the state of the previous
  // model. With 40 nodes, entries 0 to 39 stay and those from 40 on are cleared. The clamp keeps
  // the start inside the array even for a count out of range.
  std::fill(im.node_used + std::clamp(im.node_count, 0, kMaxNodes), std::end(im.node_used), 0);
}

// Belongs to the two layouts that begin at zone, so its dates in kBlockConversions must stay the
// same as theirs in kBlockForms.
void blocks_without_pits(SlabImage& im) {
  for (int32_t i = 0; i < im.block_count; ++i) im.blocks[i].pit_flag = 0;
}
void blocks_without_zone_values(SlabImage& im) {
  for (int32_t i = 0; i < im.block_count; ++i) {
    im.blocks[i].bottom_level = 0.0f;
    im.blocks[i].thickness = 0;
    im.blocks[i].spare = 0;
  }
}

// A count of 0 also turns the other group conversions into empty loops, so their date ranges may
// include 200311 without harm.
void no_groups(SlabImage& im) { im.group_count = 0; }
void tidy_groups(SlabImage& im) {
  for (int32_t g = 0; g < im.group_count; ++g) {
    MOTHER_RECORD& r = im.groups[g];
    if (r.display_mode == 0) r.display_mode = 2;
    // The sign of the representative bar is turned on every read of a file that has groups: a
    // stored 12 becomes -12. Running this twice would undo it, so it must be applied once per
    // read.
    r.drawing_bar = static_cast<int16_t>(-r.drawing_bar);
  }
}
void group_content_labels_centred(SlabImage& im) {
  for (int32_t g = 0; g < im.group_count; ++g) im.groups[g].label_position = 0.5f;
}
// Fills the fields that follow the stored part of an old group. The second scale is copied from
// drawing_scale, so the group's own reals have to be in place first.
void groups_of_old_files(SlabImage& im) {
  for (int32_t g = 0; g < im.group_count; ++g) {
    MOTHER_RECORD& r = im.groups[g];
    r.band_flag = 0;
    r.band_offset = 0;
    r.band_real = 0.0f;
    r.second_drawing_scale = r.drawing_scale;
  }
}

// Older files coded a combination as diameter x 2000 + spacing. A damaged word whose recoding would
// leave 32 bits is held at the edge.
void combinations_recoded(SlabImage& im) {
  // Diameter 12 at spacing 150 was 12 x 2000 + 150 = 24150 and becomes 12 x 10000 + 150 = 120150.
  // The arithmetic is in 64 bits because the result can be about five times the input. Recoding a
  // word already in the new form would spoil it, hence the end date in the table.
  for (int32_t i = 0; i < im.combination_count; ++i) {
    const int64_t c = im.combinations[i];
    im.combinations[i] = static_cast<int32_t>(std::clamp<int64_t>((c / 2000) * 10000 + c % 2000, INT32_MIN, INT32_MAX));
  }
}

// The file packs two settings in one decimal number: 21 gives a bar option of 2 and a formwork
// word of 1.
void section_word_split(SlabImage& im) {
  im.section_bar_option = im.section_word / 10;
  im.formwork_only = im.section_word % 10;
}
// Takes five decimal digits from the left: 10110 gives 1, 0, 1, 1, 0. Leading zeros count, so 110
// gives 0, 0, 1, 1, 0, and a digit above the fifth is dropped by the remainder.
void dimension_switches_split(SlabImage& im) {
  for (int d = 0, p = 10000; d < 5; ++d, p /= 10) im.dimension_switches[d] = (im.section_dimension_word / p) % 10;
}
// The word still has to be read, as it takes up a place in the file, but its value is not used
// after a load.
void region_word_cleared(SlabImage& im) { im.region_word = 0; }
void lap_count_switch_tidied(SlabImage& im) {
  if (im.lap_count_switch != 0 && im.lap_count_switch != 1) im.lap_count_switch = 1;
}
void grade2_plain(SlabImage& im) { im.grade2_coated = 0; }
void grade3_plain(SlabImage& im) { im.grade3_coated = 0; }

// ---- the items ----

// The settings record. Words 7-12 are the colour words of the layer records top X bars and labels,
// bottom X bars and labels, middle X bars and labels.
constexpr Binding kSettings[] = {
    QM_BIND(Stored, settings[kRegionDirection], CLAYREIN.region_direction),
    QM_BIND(Stored, settings[kSavedWord1], CLAYREIN.saved_word1),
    QM_BIND(Stored, settings[kSavedWord2], CLAYREIN.saved_word2),
    QM_BIND(Stored, settings[kSplitAtLevelChanges], CREINPARA.split_at_levels),
    QM_BIND(Stored, settings[kLapClass], CLAPPARA.lap_class),
    QM_BIND(Stored, settings[kSlabStep], CLAYREIN.slab_depth),
    QM_BIND(WrittenOnly, settings[kColourTopXBars], CREINPARA.layers[kTopXBars].colour),
    QM_BIND(WrittenOnly, settings[kColourTopXLabels], CREINPARA.layers[kTopXLabels].colour),
    QM_BIND(WrittenOnly, settings[kColourBottomXBars], CREINPARA.layers[kBottomXBars].colour),
    QM_BIND(WrittenOnly, settings[kColourBottomXLabels], CREINPARA.layers[kBottomXLabels].colour),
    QM_BIND(WrittenOnly, settings[kColourMiddleXBars], CREINPARA.layers[kMiddleXBars].colour),
    QM_BIND(WrittenOnly, settings[kColourMiddleXLabels], CREINPARA.layers[kMiddleXLabels].colour),
    QM_BIND(Stored, settings[kCover], CREINPARA.cover),
    QM_BIND(Stored, settings[kContentWord], CLAYREIN.content_word),
    QM_BIND(Stored, settings[kInquiryMode], CLAYREIN.check_table_mode),
    QM_BIND(Stored, settings[kEndSizesByUser], CREINPARA.end_sizes_by_user),
    QM_BIND(Stored, settings[kMarksByUser], CREINPARA.marks_by_user),
    QM_BIND(Stored, settings[kNewGroupDisplayMode], CLAYREIN.new_group_display_mode),
    QM_BIND(Stored, settings[kLocatingEdges], CREINPARA.locating_edges),
    QM_BIND(Stored, settings[kSectionStartNumber], CSECTION.start_number),
    QM_BIND(Stored, settings[kSectionPlacement], CSECTION.placement),
    QM_BIND(Stored, settings[kSectionFillColour], CSECTION.fill_colour),
    {offsetof(SlabImage, settings[kZero1]), sizeof(int32_t), nullptr, Role::Zero},
    {offsetof(SlabImage, settings[kZero2]), sizeof(int32_t), nullptr, Role::Zero},
    QM_BIND(Stored, settings[kHighlightedBar], CLAYREIN.representative_choice),
    // The last nine of the layout state's end sizes: end 1 angles, end 2 lengths, end 2 angles.
    QM_BIND(Stored, settings[kEnd1Angles + 0], CLAYREIN.end_sizes[3]),
    QM_BIND(Stored, settings[kEnd1Angles + 1], CLAYREIN.end_sizes[4]),
    QM_BIND(Stored, settings[kEnd1Angles + 2], CLAYREIN.end_sizes[5]),
    QM_BIND(Stored, settings[kEnd2Lengths + 0], CLAYREIN.end_sizes[6]),
    QM_BIND(Stored, settings[kEnd2Lengths + 1], CLAYREIN.end_sizes[7]),
    QM_BIND(Stored, settings[kEnd2Lengths + 2], CLAYREIN.end_sizes[8]),
    QM_BIND(Stored, settings[kEnd2Angles + 0], CLAYREIN.end_sizes[9]),
    QM_BIND(Stored, settings[kEnd2Angles + 1], CLAYREIN.end_sizes[10]),
    QM_BIND(Stored, settings[kEnd2Angles + 2], CLAYREIN.end_sizes[11]),
    QM_BIND(Kept, group_position_switch, CLAYREIN.direction_sign),
};
// The dates of a conversion are those of the file being read and are independent of each other, so
// one file may get several: 200609 gets both of these, 200610 only the first.
constexpr Conversion kSettingsConversions[] = {{kAll, kNow, tidy_settings}, {kAll, 200609, split_at_level_changes}};

// The Kept bindings have no place in the file. They travel with the bars because they hold bar
// numbers, which have to be brought into line with the new numbering when the bars are replaced.
constexpr Binding kBars[] = {
    QM_BIND(Stored, bar_count, CREINSITE.count),
    QM_BIND(Stored, bars, CREINSITE.bars),
    QM_BIND(Kept, previous_content_count, CNETDATA.prev_content_count),
    QM_BIND(Kept, deleted_bar_count, CEDITSTACK.deleted_bar_count),
    QM_BIND(Kept, deleted_bars, CEDITSTACK.deleted_bars),
    QM_BIND(Kept, picked_count, CLAYREIN.picked_bar_count),
    QM_BIND(Kept, picked, CEDITSTACK.picked_first),
    QM_BIND(Kept, picked_kinds, CEDITSTACK.picked_second),
};
// Unused slots are left out on writing, and bars change their numbers: with slots 1 and 3 in use,
// slot 3 becomes bar 2. Anything that stores a bar number must be mapped along with them.
constexpr Store kBarStore{offsetof(SlabImage, bar_count), offsetof(SlabImage, bars), kMaxBars, "钢筋数",
                          &kBarKind, Written::InUseRenumbered, kBarInUse};
// A file of 200311 falls within all five ranges, one of 200412 within four, and one of 200805 gets
// tidy_bars alone.
constexpr Conversion kBarConversions[] = {
    {kAll, 200412, nothing_left_out},         {kAll, kNow, tidy_bars}, {200311, 200311, bars_without_groups},
    {kAll, 200502, bar_content_labels_centred}, {kAll, 200506, bars_of_old_files},
};

constexpr Binding kLines[] = {QM_BIND(Stored, netline_count, CNETDATA.netline_count),
                              QM_BIND(Stored, lines, CNETDATA.lines)};
constexpr Store kLineStore{offsetof(SlabImage, netline_count), offsetof(SlabImage, lines), kMaxNetLines, "网格线数",
                           &kLineKind};
constexpr Conversion kLineConversions[] = {{kAll, 200610, beams_worked_out_again}};

constexpr Binding kSpans[] = {QM_BIND(Stored, spans, CNETDATA.spans)};
// The spans have no count of their own in the file but share that of the net lines, so their item
// has to come after the lines in kItems.
constexpr Store kSpanStore{offsetof(SlabImage, netline_count), offsetof(SlabImage, spans), kMaxNetLines, "",
                           &kSpanKind};

// A node's place lies in the host's node block, its spare word in the net's.
constexpr Binding kNodes[] = {
    QM_BIND(Stored, node_count, CNETDATA.node_count),
    {offsetof(SlabImage, nodes[0].x), sizeof(qmp::CXY_HV_FDT.xy[0]), &qmp::CXY_HV_FDT.xy[0], Role::Stored, kMaxNodes,
     sizeof(NodeRecord), sizeof(qmp::CXY_HV_FDT.xy[0])},
    {offsetof(SlabImage, nodes[0].spare), sizeof(CNETDATA.node_spare[0]), &CNETDATA.node_spare[0], Role::Stored,
     kMaxNodes, sizeof(NodeRecord), sizeof(CNETDATA.node_spare[0])},
};
// Place and spare word sit side by side here but in separate blocks in memory, which is why kNodes
// gives the step between entries for each side.
constexpr Store kNodeStore{offsetof(SlabImage, node_count), offsetof(SlabImage, nodes), kMaxNodes, "节点数",
                           &kNodeKind};
constexpr Conversion kNodeConversions[] = {{kAll, 200804, no_spare_words}, {kAll, kNow, free_bars_outside_the_net}};

constexpr Binding kUsedFlags[] = {QM_BIND(Stored, node_used, CNETDATA.node_used)};
constexpr Store kUsedFlagStore{offsetof(SlabImage, node_count), offsetof(SlabImage, node_used), kMaxNodes, "",
                               &kUsedFlagKind};
constexpr Conversion kUsedFlagConversions[] = {{kAll, kNow, no_flags_past_the_nodes}};

constexpr Binding kBlocks[] = {QM_BIND(Stored, block_count, CNETDATA.block_count),
                               QM_BIND(Stored, blocks, CNETDATA.blocks)};
constexpr Store kBlockStore{offsetof(SlabImage, block_count), offsetof(SlabImage, blocks), kMaxBlocks, "板块数",
                            &kBlockKind};
// 200311 and 200410 need both conversions. The dates between them, 200312 to 200409, have the pit
// flag and need just the zone values.
constexpr Conversion kBlockConversions[] = {{200311, 200311, blocks_without_pits},
                                            {200410, 200410, blocks_without_pits},
                                            {kAll, 200804, blocks_without_zone_values}};

constexpr Binding kGroups[] = {QM_BIND(Stored, group_count, CMOTHERREIN.count),
                               QM_BIND(Stored, groups, CMOTHERREIN.groups)};
// Groups are written slot by slot with no renumbering, because bars refer to them by number in
// their group field and that reference is stored as it is.
constexpr Store kGroupStore{offsetof(SlabImage, group_count), offsetof(SlabImage, groups), kMaxGroups, "钢筋组数",
                            &kGroupKind, Written::EverySlot, {}, &kRepresentativeBar};
// The first layout has no groups: their count goes to 0 before the others see it.
constexpr Conversion kGroupConversions[] = {{kAll, 200311, no_groups},
                                            {200312, kNow, tidy_groups},
                                            {kAll, 200503, group_content_labels_centred},
                                            {kAll, 200506, groups_of_old_files}};

constexpr Binding kDeduct[] = {QM_BIND(Stored, deduct_at_beam_sites, CREINPARA.deduct_at_beams)};
constexpr Binding kFirstFactor[] = {QM_BIND(Stored, first_drawing_factor, CDRAWPARA.draw_factor1)};
constexpr Binding kDrawingValue3[] = {QM_BIND(Stored, drawing_value3, CDRAWPARA.draw_value3)};
constexpr Binding kDrawingValue4[] = {QM_BIND(Stored, drawing_value4, CDRAWPARA.draw_value4)};
constexpr Binding kDiameterSwitches[] = {QM_BIND(Stored, diameter_switches, CREINLIB.diameter_switches)};
constexpr Binding kSpacings[] = {QM_BIND(Stored, spacing_count, CREINLIB.spacing_count),
                                 QM_BIND(Stored, spacings, CREINLIB.spacings)};
// There is no slot kind because the entries are bare 32-bit words with nothing to lay out; code
// that walks the stores must allow for the null.
constexpr Store kSpacingList{offsetof(SlabImage, spacing_count), offsetof(SlabImage, spacings), kMaxSpacings, "间距数",
                             nullptr};
constexpr Binding kCombinations[] = {QM_BIND(Stored, combination_count, CREINLIB.combination_count),
                                     QM_BIND(Stored, combinations, CREINLIB.combinations)};
constexpr Store kCombinationList{offsetof(SlabImage, combination_count), offsetof(SlabImage, combinations),
                                 kMaxCombinations, "钢筋组合数", nullptr};
// The range begins where combinations first appear in the file and ends with the last date of the
// old coding.
constexpr Conversion kCombinationConversions[] = {{200501, 200610, combinations_recoded}};
constexpr Binding kDrawingValue5[] = {QM_BIND(Stored, drawing_value5, CDRAWPARA.draw_value5)};

// The host's zones and region heads: these copies replace what the model reader loaded.
constexpr Binding kZones[] = {QM_BIND(Stored, zone_count, CRAFT.zone_count), QM_BIND(Stored, zones, CRAFT.zones)};
constexpr Store kZoneStore{offsetof(SlabImage, zone_count), offsetof(SlabImage, zones), kMaxZones, "筏板分区数",
                           &kZoneKind};
// The two steps differ: entries lie RegionHead apart in the copy but a full RAFT_REGION_RECORD
// apart in the host's block. Just the head of a host region is replaced, and its edges stay as the
// model reader left them.
constexpr Binding kRegions[] = {
    QM_BIND(Stored, region_count, CIRAFT.region_count),
    {offsetof(SlabImage, regions), sizeof(RegionHead), &CIRAFT.regions[0], Role::Stored, kMaxRegions,
     sizeof(RegionHead), sizeof(RAFT_REGION_RECORD)},
};
constexpr Store kRegionStore{offsetof(SlabImage, region_count), offsetof(SlabImage, regions), kMaxRegions,
                             "筏板区域数", &kRegionKind};

constexpr Binding kSections[] = {QM_BIND(Stored, section_count, CSECTION.count),
                                 QM_BIND(Stored, sections, CSECTION.sections)};
constexpr Store kSectionStore{offsetof(SlabImage, section_count), offsetof(SlabImage, sections), kMaxSections,
                              "剖面数", &kSectionKind};

constexpr Binding kChairs[] = {QM_BIND(Stored, chair_count, CMADENG.count), QM_BIND(Stored, chairs, CMADENG.areas)};
constexpr Store kChairStore{offsetof(SlabImage, chair_count), offsetof(SlabImage, chairs), kMaxChairAreas,
                            "马镫区域数", &kChairKind, Written::InUse, kChairInUse};

constexpr Binding kSectionWord[] = {QM_BIND(Stored, section_word, CSECTION.section_word),
                                    QM_BIND(Kept, section_bar_option, CDRAWPARA.section_bar_option),
                                    QM_BIND(Kept, formwork_only, CSECTION.formwork_only)};
// The split starts with the first date that has the word. For older files the two parts, which are
// Kept, stay as they were.
constexpr Conversion kSectionWordConversions[] = {{200502, kNow, section_word_split}};
constexpr Binding kDimensionWord[] = {QM_BIND(Stored, section_dimension_word, CDRAWPARA.section_dim_word),
                                      QM_BIND(Kept, dimension_switches, CSECTION.dim_switches)};
constexpr Conversion kDimensionWordConversions[] = {{200502, kNow, dimension_switches_split}};
constexpr Binding kScopeWord1[] = {QM_BIND(Stored, scope_words[0], CWORKDRAW.scope_words[0])};
constexpr Binding kScopeWord2[] = {QM_BIND(Stored, scope_words[1], CWORKDRAW.scope_words[1])};
constexpr Binding kSchedule[] = {QM_BIND(Stored, schedule_flag, CWORKDRAW.schedule_flag),
                                 QM_BIND(Stored, schedule_x, CWORKDRAW.schedule_x),
                                 QM_BIND(Stored, schedule_y, CWORKDRAW.schedule_y)};
constexpr Binding kCalcMethod[] = {QM_BIND(Stored, calc_method, CCALCREIN.method)};

constexpr Binding kBandLabels[] = {QM_BIND(Stored, band_label_count, CBANDLABEL.count),
                                   QM_BIND(Stored, band_labels, CBANDLABEL.labels)};
constexpr Store kBandLabelStore{offsetof(SlabImage, band_label_count), offsetof(SlabImage, band_labels),
                                kMaxBandLabels, "板带标注数", &kBandLabelKind};

constexpr Binding kSavedWord4[] = {QM_BIND(Stored, saved_word4, CLAYREIN.saved_word4)};
constexpr Binding kSecondFactor[] = {QM_BIND(Stored, second_drawing_factor, CDRAWPARA.draw_factor2)};
constexpr Binding kSavedWord3[] = {QM_BIND(Stored, saved_word3, CLAYREIN.saved_word3)};
constexpr Binding kRegionWord[] = {QM_BIND(Stored, region_word, CNETDATA.computed_region_word)};
constexpr Conversion kRegionWordConversions[] = {{kAll, kNow, region_word_cleared}};
constexpr Binding kLapCountSwitch[] = {QM_BIND(Stored, lap_count_switch, CLAPPARA.lap_count_switch)};
constexpr Conversion kLapCountSwitchConversions[] = {{200603, kNow, lap_count_switch_tidied}};
// The lap table is derived from the anchorage table; the stored copy is not taken back.
constexpr Binding kLapTable[] = {QM_BIND(WrittenOnly, lap_table, CLAPPARA.lap)};
constexpr Binding kJointTable[] = {QM_BIND(Stored, joint_table, CLAPPARA.joints)};
constexpr Binding kSeismicClass[] = {QM_BIND(Stored, seismic_class, CREINPARA.seismic_class)};
constexpr Binding kGrade2Coated[] = {QM_BIND(Stored, grade2_coated, CREINPARA.grade2_coated)};
// The range ends at 200606, just before the item first appears in the file, so it sets the value
// for files that have no such word.
constexpr Conversion kGrade2Conversions[] = {{kAll, 200606, grade2_plain}};
constexpr Binding kGrade3Coated[] = {QM_BIND(Stored, grade3_coated, CREINPARA.grade3_coated)};
constexpr Conversion kGrade3Conversions[] = {{kAll, 200606, grade3_plain}};
constexpr Binding kAnchorage[] = {QM_BIND(Stored, anchorage, CREINPARA.anchorage)};
constexpr Binding kConcreteGrade[] = {QM_BIND(Stored, concrete_grade, CLAYREIN.concrete_grade)};

using K = ItemKind;
// The order of the lines is the order in the file, and the dates say which files have the item:
// 200510 has both zones and regions, 200511 only zones, 200805 neither. Moving a line or widening
// its dates shifts everything read after it in existing files; something new needs a new date.
constexpr Item kItems[] = {
    {kAll, kNow, K::Table, kSettings, nullptr, kSettingsConversions},
    {kAll, kNow, K::Records, kBars, &kBarStore, kBarConversions},
    {kAll, kNow, K::Records, kLines, &kLineStore, kLineConversions},
    {kAll, kNow, K::Slots, kSpans, &kSpanStore},
    {kAll, kNow, K::Records, kNodes, &kNodeStore, kNodeConversions},
    {kAll, kNow, K::Slots, kUsedFlags, &kUsedFlagStore, kUsedFlagConversions},
    {kAll, kNow, K::Records, kBlocks, &kBlockStore, kBlockConversions},
    {200312, kNow, K::Records, kGroups, &kGroupStore, kGroupConversions},
    {200501, kNow, K::Integer, kDeduct},
    {200501, kNow, K::Real, kFirstFactor},
    {200501, kNow, K::Real, kDrawingValue3},
    {200501, kNow, K::Real, kDrawingValue4},
    {200501, kNow, K::Table, kDiameterSwitches},
    {200501, kNow, K::List, kSpacings, &kSpacingList},
    {200501, kNow, K::List, kCombinations, &kCombinationList, kCombinationConversions},
    {200501, kNow, K::Integer, kDrawingValue5},
    {200501, 200804, K::Records, kZones, &kZoneStore},
    {200501, 200510, K::Records, kRegions, &kRegionStore},
    {200501, kNow, K::Records, kSections, &kSectionStore},
    {200502, kNow, K::Records, kChairs, &kChairStore},
    {200502, kNow, K::Integer, kSectionWord, nullptr, kSectionWordConversions},
    {200502, kNow, K::Integer, kDimensionWord, nullptr, kDimensionWordConversions},
    {200502, kNow, K::Integer, kScopeWord1},
    {200502, kNow, K::Integer, kScopeWord2},
    {200502, kNow, K::Table, kSchedule},
    {200502, kNow, K::Integer, kCalcMethod},
    {200506, kNow, K::Records, kBandLabels, &kBandLabelStore},
    {200507, kNow, K::Integer, kSavedWord4},
    {200507, kNow, K::Real, kSecondFactor},
    {200507, kNow, K::Integer, kSavedWord3},
    {200507, kNow, K::Integer, kRegionWord, nullptr, kRegionWordConversions},
    {200603, kNow, K::Integer, kLapCountSwitch, nullptr, kLapCountSwitchConversions},
    {200607, kNow, K::Table, kLapTable},
    {200607, kNow, K::Table, kJointTable},
    {200607, kNow, K::Integer, kSeismicClass},
    {200607, kNow, K::Integer, kGrade2Coated, nullptr, kGrade2Conversions},
    {200607, kNow, K::Integer, kGrade3Coated, nullptr, kGrade3Conversions},
    {200607, kNow, K::Table, kAnchorage},
    {200804, kNow, K::Integer, kConcreteGrade},
};

#undef QM_BIND

// Looks for the longest run of neighbouring pieces with the same record number. In
// kGroupBefore200504 the run goes 1, 2, 3 for the first record, 1 for the second and 1 to 10 for
// the third, so ten must fit.
constexpr bool records_fit_the_gathering() {
  for (const Item& item : kItems) {
    // Single values and tables have no store, and the two lists have a store without a kind;
    // neither has pieces to count.
    if (!item.store || !item.store->kind) continue;
    for (const SlotForm& form : item.store->kind->forms) {
      std::size_t run = 0;
      for (std::size_t i = 0; i < form.pieces.size(); ++i) {
        run = i > 0 && form.pieces[i].record == form.pieces[i - 1].record ? run + 1 : 1;
        if (run > kMostPiecesInARecord) return false;
      }
    }
  }
  return true;
}
// Being checked at compile time, a layout with too many pieces stops the build instead of
// overrunning when such a file is read or written.
static_assert(records_fit_the_gathering(), "a record of the table has more pieces than the codec gathers");

}  // namespace

// The span looks at a constant array with static storage, so callers may keep it. Its elements
// still point to the live blocks, whose contents can change between two uses.
std::span<const Item> slab_file_items() { return kItems; }

}  // namespace qm::slab_file
