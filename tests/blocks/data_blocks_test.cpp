// The net, edit-stack, file-name, bar-store and parameter blocks: their records sit at the byte places
// the slab data file copies, fresh records and the layout state start as a slab expects, and the reset
// puts everything back to load time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/calcrein_block.h"
#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/block_bytes.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/module_reset.h"
#include "model/component_store.h"
#include "model/int_rec_stores.h"
#include "model/tj_section.h"
#include "slabfile/slab_file.h"
#include "platform/host/host_blocks.h"

namespace {

using qmtest::expect_fields_at_offsets;

// Adds nothing to the base class and only names the suite. Several tests write into blocks shared
// by the whole process, so they rely on the base for a fresh start; the accessor test, for
// instance, expects the working bar record to be still zero.
class DataBlocks : public qmtest::FreshBlocks {};

TEST_F(DataBlocks, NetLineFieldsLieWhereTheSlabFileCopiesThem) {
  qm::NETLINE_RECORD r{};
  // Each entry below gives a byte offset from the start of the record, the stored type and the
  // field that must lie there. Bytes 44 to 47 and 52 to 55 have no entry but still take up room:
  // closing the first gap would move beam_value3 from 48 to 44 and shift what follows.
  expect_fields_at_offsets(r, {
      QM_AT(0, I2, r.kind), QM_AT(2, I2, r.node_i), QM_AT(4, I2, r.node_j), QM_AT(6, I1, r.origin),
      QM_AT(7, I1, r.beam_kind), QM_AT(8, I2, r.width), QM_AT(10, I2, r.beam_value2), QM_AT(12, I2, r.offset),
      QM_AT(14, I2, r.arc_centre), QM_AT(16, I2, r.left_bottom), QM_AT(18, I2, r.right_bottom),
      QM_AT(20, I2, r.left_top), QM_AT(22, I2, r.right_top), QM_AT(24, I2, r.outline_corner),
      QM_AT(26, I2, r.outline_slope), QM_AT(28, I4, r.arc_start), QM_AT(32, I4, r.arc_end),
      QM_AT(36, I4, r.radius), QM_AT(40, I4, r.support_value), QM_AT(48, I2, r.beam_value3),
      QM_AT(50, I2, r.beam_bottom), QM_AT(56, Text, r.axis_label),
  });
}

TEST_F(DataBlocks, SlabBlockFieldsLieWhereTheSlabFileCopiesThem) {
  // Static because the record takes more than 48,000 bytes, a lot for a stack frame.
  static qm::RAFTBLOCK_RECORD r{};
  // Checking the first and last element of an array pins both its element size and its length:
  // edge_value starts at 20, so entry 2999 lies at 20 + 2999 * 4 = 12016 and x begins right behind
  // it at 12020. The arrays x, y and bulge follow one another 12000 bytes apart, up to
  // bottom_level at 48020.
  expect_fields_at_offsets(r, {
      QM_AT(0, I4, r.pit_flag), QM_AT(4, I4, r.zone), QM_AT(8, I4, r.corner_count), QM_AT(12, I4, r.region_word),
      QM_AT(16, I4, r.slope), QM_AT(20, I4, r.edge_value[0]), QM_AT(12016, I4, r.edge_value[2999]),
      QM_AT(12020, R4, r.x[0]), QM_AT(24020, R4, r.y[0]), QM_AT(36020, R4, r.bulge[0]),
      QM_AT(48016, R4, r.bulge[2999]), QM_AT(48020, R4, r.bottom_level), QM_AT(48024, I4, r.thickness),
  });
}

TEST_F(DataBlocks, BarFieldsLieWhereTheSlabFileCopiesThem) {
  qm::REIN_RECORD r{};
  // One-byte flags and two-byte numbers are mixed at the front, so a change to a flag's type or
  // order can move what follows. left_out holds 100 two-byte entries from 50 to 249; the four-byte
  // offset then starts at 252, the next multiple of four. label_position at 384 leaves eight bytes
  // after drawing_label_points[1], which ends at 375, and these must be kept too.
  expect_fields_at_offsets(r, {
      QM_AT(0, I1, r.in_use), QM_AT(1, I1, r.bottom_through), QM_AT(2, I1, r.site_formed),
      QM_AT(3, I1, r.second_site_flag), QM_AT(4, I1, r.site_label_flag), QM_AT(5, I1, r.band_byte),
      QM_AT(6, I1, r.code), QM_AT(7, I1, r.size_label_state), QM_AT(8, I1, r.placement), QM_AT(9, I1, r.moved_flag),
      QM_AT(10, I1, r.grade), QM_AT(11, I1, r.support_variant), QM_AT(12, I2, r.diameter),
      QM_AT(14, I1, r.display_mode), QM_AT(16, I2, r.spacing), QM_AT(18, I2, r.drawing_spacing),
      QM_AT(20, I2, r.bar_count), QM_AT(22, I2, r.first_line), QM_AT(24, I2, r.second_line),
      QM_AT(26, I2, r.ref_node), QM_AT(28, I2, r.drawing_ref_node), QM_AT(30, I1, r.size_label_switch),
      QM_AT(31, I1, r.content_label_style), QM_AT(32, I2, r.start_end[0]), QM_AT(38, I2, r.start_end[3]),
      QM_AT(40, I2, r.far_end[0]), QM_AT(46, I2, r.far_end[3]), QM_AT(48, I2, r.left_out_count),
      QM_AT(50, I2, r.left_out[0]), QM_AT(248, I2, r.left_out[99]), QM_AT(252, I4, r.offset),
      QM_AT(256, I2, r.drawing_offset), QM_AT(258, I2, r.length_step), QM_AT(260, I4, r.angle),
      QM_AT(264, I4, r.label_angle), QM_AT(268, I4, r.start_angles[0]), QM_AT(276, I4, r.start_angles[2]),
      QM_AT(280, I4, r.far_angles[0]), QM_AT(288, I4, r.far_angles[2]), QM_AT(292, I4, r.drawing_words[0]),
      QM_AT(300, I4, r.drawing_words[2]), QM_AT(304, I2, r.cover), QM_AT(306, I1, r.created),
      QM_AT(307, I1, r.drawn), QM_AT(308, I2, r.group), QM_AT(310, I1, r.shown), QM_AT(311, I1, r.old_file_flag),
      QM_AT(312, R4, r.drawing_number), QM_AT(316, R4, r.mark), QM_AT(320, R4, r.site_points[0]),
      QM_AT(364, R4, r.site_points[11]), QM_AT(368, R4, r.drawing_label_points[0]),
      QM_AT(372, R4, r.drawing_label_points[1]), QM_AT(384, R4, r.label_position),
      QM_AT(388, R4, r.size_label_offset), QM_AT(392, Text, r.remark),
  });
}

TEST_F(DataBlocks, GroupFieldsLieWhereTheSlabFileCopiesThem) {
  qm::MOTHER_RECORD r{};
  // A group shares many field names with a bar, but not the places: diameter is at 12 in both, yet
  // spacing is at 14 here and at 16 in a bar, and offset at 248 here and at 252 there. The two
  // records therefore cannot be copied onto each other byte by byte. start_lines and end_lines
  // have 50 entries each: 22 + 49 * 2 = 120, with end_count next at 122.
  expect_fields_at_offsets(r, {
      QM_AT(0, I1, r.expanded), QM_AT(2, I1, r.in_use), QM_AT(3, I1, r.bottom_through), QM_AT(4, I1, r.code),
      QM_AT(6, I1, r.display_mode), QM_AT(8, I1, r.user_end_sizes), QM_AT(10, I1, r.grade),
      QM_AT(12, I2, r.diameter), QM_AT(14, I2, r.spacing), QM_AT(16, I2, r.bar_count),
      QM_AT(18, I2, r.start_count), QM_AT(20, I2, r.start_line), QM_AT(22, I2, r.start_lines[0]),
      QM_AT(120, I2, r.start_lines[49]), QM_AT(122, I2, r.end_count), QM_AT(124, I2, r.end_line),
      QM_AT(126, I2, r.end_lines[0]), QM_AT(224, I2, r.end_lines[49]), QM_AT(226, I2, r.ref_node),
      QM_AT(228, I2, r.start_end[0]), QM_AT(234, I2, r.start_end[3]), QM_AT(236, I2, r.far_end[0]),
      QM_AT(242, I2, r.far_end[3]), QM_AT(244, I2, r.drawing_word), QM_AT(248, I4, r.offset),
      QM_AT(252, I4, r.angle), QM_AT(256, I4, r.start_angles[0]), QM_AT(264, I4, r.start_angles[2]),
      QM_AT(268, I4, r.far_angles[0]), QM_AT(276, I4, r.far_angles[2]), QM_AT(280, I2, r.band_grade),
      QM_AT(282, I2, r.band_diameter), QM_AT(284, I2, r.band_spacing), QM_AT(286, I2, r.band_offset),
      QM_AT(289, I1, r.drawn), QM_AT(290, I1, r.content_label_style), QM_AT(291, I1, r.size_label_switch),
      QM_AT(292, I2, r.drawing_bar), QM_AT(294, I2, r.band_word), QM_AT(296, I2, r.cover),
      QM_AT(298, I2, r.band_flag), QM_AT(300, R4, r.mark), QM_AT(304, R4, r.site_points[0]),
      QM_AT(348, R4, r.site_points[11]), QM_AT(352, R4, r.drawing_scale), QM_AT(364, R4, r.label_position),
      QM_AT(368, R4, r.band_real), QM_AT(372, R4, r.second_drawing_scale),
  });
}

TEST_F(DataBlocks, StoredSmallRecordsLieWhereTheSlabFileCopiesThem) {
  qm::SECTION_RECORD s{};
  expect_fields_at_offsets(s, {QM_AT(0, R4, s.cut_start_x), QM_AT(16, R4, s.placed_x), QM_AT(24, R4, s.spare),
                               QM_AT(28, I4, s.placement), QM_AT(32, I4, s.in_use), QM_AT(36, I4, s.fill_colour),
                               QM_AT(40, I4, s.number)});
  qm::MADENG_AREA a{};
  // The corner arrays have room for 20 points each: x runs from 32 to 111, y from 112 to 191, and
  // tie_diameter follows at 192. A larger corner limit would shift all the tie fields.
  expect_fields_at_offsets(a, {QM_AT(0, I2, a.in_use), QM_AT(2, I2, a.chair_type), QM_AT(4, I2, a.chair_diameter),
                               QM_AT(6, I2, a.chair_grade), QM_AT(8, I2, a.chair_sizes[0]),
                               QM_AT(14, I2, a.corner_count), QM_AT(16, R4, a.chair_mark),
                               QM_AT(20, R4, a.second_chair_mark), QM_AT(24, R4, a.net_area),
                               QM_AT(28, R4, a.chair_density), QM_AT(32, R4, a.x[0]), QM_AT(112, R4, a.y[0]),
                               QM_AT(192, I2, a.tie_diameter), QM_AT(194, I2, a.tie_grade),
                               QM_AT(196, I2, a.tie_length), QM_AT(200, R4, a.tie_density),
                               QM_AT(204, R4, a.tie_mark), QM_AT(208, R4, a.second_tie_mark)});
  qm::BANDLABEL_RECORD b{};
  // Bytes 1 and 2 have no entry, yet they hold line_count at 3 and so the first two-byte line
  // number at 4.
  expect_fields_at_offsets(b, {QM_AT(0, I1, b.in_use), QM_AT(3, I1, b.line_count), QM_AT(4, I2, b.lines[0])});
}

TEST_F(DataBlocks, AFreshNetLineHasNoSlabOnEitherSideAndABlankLabel) {
  qm::NETLINE_RECORD r;
  // Filling with 0x7F first makes a field that the clearing skips show up: a two-byte one would
  // read 32639 instead of 0.
  std::memset(&r, 0x7F, sizeof r);
  qm::clear_netline_record(r);
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(r.node_i, 0);
  EXPECT_EQ(r.radius, 0);
  EXPECT_EQ(r.beam_bottom, 0);
  // The four levels take the no-slab marker, so code that reads them has to compare with
  // kNoSlabLevel to tell whether there is a slab on that side.
  for (int16_t level : {r.left_bottom, r.right_bottom, r.left_top, r.right_top}) EXPECT_EQ(level, qm::kNoSlabLevel);
  // The label is padded with blanks, and the comparison takes exactly five characters, so it does
  // not depend on a closing NUL.
  EXPECT_EQ(std::string(r.axis_label, 5), "     ");
}

TEST_F(DataBlocks, OneBasedAccessorsReachTheFirstAndLastSlots) {
  // The accessors count from 1 and the arrays from 0, so line(1) is lines[0] and
  // line(kMaxNetLines) is the last element. Writing through the accessor and reading through the
  // array shows an index that is off by one at either end.
  qm::CNETDATA.line(1).kind = 1;
  qm::CNETDATA.line(qm::kMaxNetLines).kind = 11;
  qm::CNETDATA.span(qm::kMaxNetLines).right_span = 7;
  qm::CREINSITE.bar(qm::kMaxBars).in_use = 1;
  qm::CMOTHERREIN.group(1).in_use = 1;
  EXPECT_EQ(qm::CNETDATA.lines[0].kind, 1);
  EXPECT_EQ(qm::CNETDATA.lines[qm::kMaxNetLines - 1].kind, 11);
  EXPECT_EQ(qm::CNETDATA.spans[qm::kMaxNetLines - 1].right_span, 7);
  EXPECT_EQ(qm::CREINSITE.bars[qm::kMaxBars - 1].in_use, 1);
  EXPECT_EQ(qm::CMOTHERREIN.groups[0].in_use, 1);
  // in_use is the first byte of a bar record, so a bar(kMaxBars) that reached one slot too far
  // would set this flag.
  EXPECT_EQ(qm::CREINSITE.working.in_use, 0) << "the working record follows the last slot";
}

TEST_F(DataBlocks, TheLayoutStateStartsWithTheSlabDefaults) {
  // Two values are spoilt first, so the zeros expected below for the start-side count and the last
  // end size prove that the routine writes them and does not lean on a block that was zero
  // already.
  qm::CLAYREIN.start_count = 9;
  qm::CLAYREIN.end_sizes[11] = 5;
  qm::CLAYREIN.concrete_grade = 30;  // has no start value: kept
  qm::set_CLAYREIN_defaults();
  const auto& s = qm::CLAYREIN;
  struct Case {
    const char* field;
    // Fields of different types go through double to share one table. Integers of up to 32 bits
    // and 4-byte reals convert exactly, so EXPECT_EQ needs no tolerance.
    double got, want;
  } cases[] = {
      {"merge switch", double(s.merge_switch), 1}, {"regions shown", double(s.regions_shown), 1},
      {"region direction", double(s.region_direction), 0}, {"bands shown", double(s.bands_shown), 1},
      {"grade", double(s.grade), 2}, {"diameter", double(s.diameter), 16}, {"band diameter", double(s.band_diameter), 14},
      {"spacing", double(s.spacing), 200}, {"offset", double(s.offset), 200},
      {"start-side count", double(s.start_count), 0}, {"bar layer top X", double(s.bar_layers[0]), 10010},
      {"bar layer top Y", double(s.bar_layers[1]), 10011}, {"bar layer bottom X", double(s.bar_layers[2]), 10020},
      {"bar layer middle Y", double(s.bar_layers[5]), 10031}, {"computed layer", double(s.computed_layer), 10070},
      {"bar width", double(s.bar_width), 2}, {"pen tag", double(s.pen_tag), 1},
      {"highlight layer", double(s.highlight_layer), 10015}, {"line type", double(s.line_type), 0},
      {"last end size", double(s.end_sizes[11]), 0}, {"computed value", double(s.computed_value), 40},
      {"check table mode", double(s.check_table_mode), 1}, {"check colour", double(s.check_colour), 15},
      {"net layer", double(s.net_layer), 10007}, {"net colour", double(s.net_colour), 4},
      {"direction sign", double(s.direction_sign), 1}, {"saved word 2", double(s.saved_word2), 100},
      {"text factor", double(s.text_factor), 2.0}, {"content word", double(s.content_word), 15},
      {"new-group display mode", double(s.new_group_display_mode), 1}, {"colour switch", double(s.colour_switch), 1},
      {"display choice", double(s.display_choice), 1}, {"computed value 2", double(s.computed_value2), 40},
      {"representative choice", double(s.representative_choice), 2},
      {"kind filter", double(s.kind_filter), 0}, {"direction filter", double(s.direction_filter), 0}, {"band value 2", double(s.band_values[1]), 1000},
      {"expand state", double(s.expand_state), 2}, {"band word", double(s.band_word), 0},
      {"band spacing", double(s.band_spacing), 200}, {"band grade", double(s.band_grade), 2},
      {"band offset", double(s.band_offset), 200}, {"concrete grade", double(s.concrete_grade), 30},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.field;
}

TEST_F(DataBlocks, ResetPutsEveryBlockBackToLoadTime) {
  // Many of the writes go to far places, such as y[2999] of the last slab block or bar_row[7999],
  // so a reset that clears only the front of a block, or only the entries counted as used, fails.
  qm::CNETDATA.netline_count = 12;
  qm::CNETDATA.block(qm::kMaxSlabBlocks).y[2999] = 1.0f;
  qm::CEDITSTACK.picked_second[1999] = 3;
  qm::CFILENAMES.frame_text[15] = 'x';
  qm::CREINSITE.count = 4;
  qm::CMOTHERREIN.working.mark = 2.0f;
  qm::CLAYREIN.band_real = 1.0f;
  qm::CREINPARA.anchorage[249] = 44;
  qm::CBANDLABEL.count = 1;
  qm::CCALCREIN.method = 2;
  qm::CCALCUNIT.area[999] = 1.0f;
  qm::CIRAFT.region(qm::kMaxRaftRegions).offsets[2999][1] = 5;
  qm::CS_KCL_STEL.bar_row[7999] = 3;
  qmp::CXY_HV_FDT.node_count = 9;
  qmp::LTR_WQHVSGT_PARA.words[2] = 1;
  // Blocks of both the module and the host were changed above, so this is the reset that covers
  // the two; the next test calls the module's own reset alone.
  qmtest::reset_module_and_host();
  // Load time means zero in every byte, for CLAYREIN as well: the reset does not put in the values
  // of set_CLAYREIN_defaults. That routine has to run after a reset before the layout state has
  // its grade 2, diameter 16 and the other start values.
  struct Case {
    const char* block;
    const void* base;
    size_t size;
  } cases[] = {
      {"CNETDATA", &qm::CNETDATA, sizeof qm::CNETDATA},       {"CEDITSTACK", &qm::CEDITSTACK, sizeof qm::CEDITSTACK},
      {"CFILENAMES", &qm::CFILENAMES, sizeof qm::CFILENAMES}, {"CREINSITE", &qm::CREINSITE, sizeof qm::CREINSITE},
      {"CMOTHERREIN", &qm::CMOTHERREIN, sizeof qm::CMOTHERREIN}, {"CLAYREIN", &qm::CLAYREIN, sizeof qm::CLAYREIN},
      {"CREINPARA", &qm::CREINPARA, sizeof qm::CREINPARA},    {"CBANDLABEL", &qm::CBANDLABEL, sizeof qm::CBANDLABEL},
      {"CCALCREIN", &qm::CCALCREIN, sizeof qm::CCALCREIN}, {"CCALCUNIT", &qm::CCALCUNIT, sizeof qm::CCALCUNIT},    {"CIRAFT", &qm::CIRAFT, sizeof qm::CIRAFT},
      {"CS_KCL_STEL", &qm::CS_KCL_STEL, sizeof qm::CS_KCL_STEL}, {"CXY_HV_FDT", &qmp::CXY_HV_FDT, sizeof qmp::CXY_HV_FDT},
      {"LTR_WQHVSGT_PARA", &qmp::LTR_WQHVSGT_PARA, sizeof qmp::LTR_WQHVSGT_PARA},
  };
  for (const auto& c : cases) {
    const auto* p = static_cast<const unsigned char*>(c.base);
    size_t nonzero = 0;
    // Going byte by byte covers the whole block, gaps between fields included, without naming a
    // field, so a field added later is checked too. On a failure the count tells how many bytes
    // were left.
    for (size_t i = 0; i < c.size; ++i) nonzero += p[i] != 0;
    EXPECT_EQ(nonzero, 0u) << c.block;
  }
}

// The stores beside their own code are in the table too: a second start-up in one process must find
// every one of them empty (the component store once kept what an engineer had removed).
TEST_F(DataBlocks, TheResetEmptiesTheStoresBesideTheBlocks) {
  int32_t place = 0, count = 0;
  // One component of type 3 goes in; the count for type 3 is what the checks before and after the
  // reset read.
  qm::HzComponentStore.AddHzComponentData(3, 1, 2, 1, 0, 5, place, count);
  qm::CCMPNTDRAWPARA.state = 3;
  qm::CVTDRAW.upelv = -1.5f;
  qm::ADDINT3REC({1, 2, 3});
  int32_t id = 0;
  // A single part made of three points, the triangle (0, 0), (1, 0), (0, 1).
  const int32_t parts[1] = {1}, points[1] = {3};
  const float x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
  qm::TjPolySectionMap.SetTjPolySec(id, 1, parts, points, x, y, "P");
  qm::set_slab_started(true);
  // ASSERT ends the test here if a store did not take its entry; otherwise the checks for
  // emptiness after the reset would pass without showing anything.
  ASSERT_EQ(qm::HzComponentStore.GetHzComponentTypeCount(3), 1);
  ASSERT_EQ(qm::INT3RECNUM(), 1);
  ASSERT_FALSE(qm::TjPolySectionMap.ListTjPolySecIds().empty());

  qm::reset_module_state();
  EXPECT_EQ(qm::HzComponentStore.GetHzComponentTypeCount(3), 0);
  EXPECT_EQ(qm::CCMPNTDRAWPARA.state, 0);
  EXPECT_EQ(qm::CVTDRAW.upelv, 0.0f);
  EXPECT_EQ(qm::INT3RECNUM(), 0);
  EXPECT_TRUE(qm::TjPolySectionMap.ListTjPolySecIds().empty());
  EXPECT_FALSE(qm::slab_started());
  EXPECT_FALSE(qm::LAST_SLAB_WRITE_OK());

  // The names tell which stores the reset knows of. Each piece must be among them, but neither
  // their order nor their total is fixed, so a further store can be added without touching this
  // test.
  const auto names = qm::module_state_names();
  for (const char* piece : {"CNETDATA", "model blocks", "started flag", "component store", "integer-record stores",
                            "section maps", "last-write flag"})
    EXPECT_NE(std::find(names.begin(), names.end(), piece), names.end()) << piece;
}

}  // namespace
