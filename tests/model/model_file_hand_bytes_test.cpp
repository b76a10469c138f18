// Model files laid out byte by byte in the test itself, record by record from the file's own tables,
// and read by the module's parser and RDWQDAT. The fixture writer is not used here: a fault that the
// writer and the reader shared would pass every test built on the writer, but not these.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "blocks/model_blocks.h"
#include "fixtures/model_builder.h"
#include "fixtures/test_paths.h"
#include "model/component_interface.h"
#include "model/component_store.h"
#include "model/int_rec_stores.h"
#include "model/model_reader.h"
#include "model/model_reader_image.h"
#include "model/tj_section.h"
#include "platform/host/host_blocks.h"

namespace {

// Little-endian words appended by hand; end() pads the statement to whole records with zeros and
// returns the record the next statement starts at.
class HandFile {
 public:
  HandFile& i32(int32_t v) { return raw(&v, 4); }
  HandFile& i16(int16_t v) { return raw(&v, 2); }
  HandFile& f32(float v) { return raw(&v, 4); }
  HandFile& text(const std::string& s, std::size_t n) {
    std::string t = s;
    t.resize(n, ' ');
    return raw(t.data(), n);
  }
  int end() {
    if (bytes.size() == statement_start_) bytes.resize(bytes.size() + 4, 0);  // an empty statement
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    statement_start_ = bytes.size();
    return record();
  }
  int record() const { return static_cast<int>(bytes.size() / 4) + 1; }
  std::vector<unsigned char> bytes;

 private:
  HandFile& raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
  }
  std::size_t statement_start_ = 0;
};

// A small model whose every group is written here, ending after group 41 as older host files do.
// The record each group starts at is checked against the count worked out by hand in the comments.
HandFile hand_model_through_41() {
  HandFile f;
  EXPECT_EQ(f.text("HAND MODEL", 20).end(), 6);  // 1: records 1-5
  f.i32(4).f32(0).f32(0).f32(6000).f32(0).f32(6000).f32(6000).f32(0).f32(6000);
  EXPECT_EQ(f.end(), 15);  // 2: 4 + 32 bytes, records 6-14
  // 3: grid line 1 straight through nodes 1, 2; grid line 2 an arc about node 4 through nodes 2, 3.
  // Nine 2-byte words: 22 bytes, padded to 6 records.
  f.i32(9);
  for (int16_t w : {-1, 2, 1, 2, -2, -2, 4, 2, 3}) f.i16(w);
  EXPECT_EQ(f.end(), 21);  // records 15-20
  EXPECT_EQ(f.i32(2).i32(2).i32(6).end(), 24);  // 4: records 21-23
  f.i32(2).end();                                // 5: count at record 24
  f.i32(1).i32(2).i32(1).end();                  // segment 1, records 25-27
  EXPECT_EQ(f.i32(2).i32(3).i32(2).end(), 31);   // segment 2, records 28-30
  EXPECT_EQ(f.i32(1).f32(400.7f).f32(-600.9f).end(), 34);  // 6: records 31-33
  // 7: one column of five 2-byte words: 14 bytes, 4 records.
  EXPECT_EQ(f.i32(1).i16(1).i16(1).i16(-50).i16(25).i16(30).end(), 38);
  EXPECT_EQ(f.i32(0).end(), 39);  // 8: no bar texts
  EXPECT_EQ(f.i32(0).end(), 40);  // 9: column 1 has no bar row
  f.i32(1).end();                 // 10: one wall section
  EXPECT_EQ(f.f32(240).end(), 42);
  f.i32(1).end();  // 11: wall: first, second, grid line, eccentricity, section
  EXPECT_EQ(f.i32(1).i32(2).i32(1).i32(10).i32(1).end(), 48);
  EXPECT_EQ(f.i32(0).end(), 49);  // 12: no tie-beam sections
  EXPECT_EQ(f.i32(0).end(), 50);  // 13: no tie beams
  f.i32(1).end();                 // 14: width, height, two words, level
  EXPECT_EQ(f.i32(300).i32(600).i32(7).i32(8).f32(-1.5f).end(), 56);
  f.i32(1).end();  // 15: section, first, second, grid line, eccentricity
  EXPECT_EQ(f.i32(1).i32(1).i32(2).i32(1).i32(-20).end(), 62);
  // 16: one cap kind of 40 reals, two steps.
  f.i32(1);
  const float a[16] = {3, 2, 0, 1500, 0.25f, 0, 0.4f, 0.5f, 1200, 1000, 1300, 1100, 500, 400, 35, -45};
  for (int k = 0; k < 40; ++k) f.f32(k < 16 ? a[k] : 99.0f);
  EXPECT_EQ(f.end(), 103);  // records 62-102
  f.i32(1);
  for (int32_t w : {7, 1, 100, -200, 45}) f.i32(w);
  EXPECT_EQ(f.end(), 109);  // 17: records 103-108
  f.i32(1).end();           // 18: sixteen words, the 7th and the 13th reals
  f.i32(1).i32(2).i32(1000).i32(500).i32(300).i32(200).f32(-2.25f).i32(15).i32(16).i32(17).i32(18).i32(19);
  EXPECT_EQ(f.f32(9.5f).i32(21).i32(22).i32(23).end(), 126);
  f.i32(1).end();  // 19: first, second, section id, eccentricity, grid line
  EXPECT_EQ(f.i32(1).i32(2).i32(1).i32(5).i32(1).end(), 132);
  f.i32(1).end();  // 20: one cap
  EXPECT_EQ(f.i32(-2).i32(77).i32(1).f32(2.5f).i32(1).end(), 138);  // A
  EXPECT_EQ(f.i32(900).end(), 139);                                   // B
  EXPECT_EQ(f.i32(1).f32(10).f32(20).f32(90).end(), 143);             // one pile
  f.f32(-1).f32(-1).f32(1).f32(-1).f32(1).f32(1).f32(-1).f32(1);      // D: a two-point outline as four
  EXPECT_EQ(f.end(), 151);
  f.text("CAP TEXT ONE", 16).end();  // 21: eight records per cap
  EXPECT_EQ(f.text("CAP TEXT TWO", 16).end(), 159);
  EXPECT_EQ(f.i32(1).text("CT1", 20).end(), 165);  // 22
  EXPECT_EQ(f.i32(1).i32(1).i32(2).f32(3.5f).i32(4).i32(5).i32(6).i32(7).i32(8).end(), 174);  // 23
  EXPECT_EQ(f.i32(1).i32(1).f32(10.5f).f32(20.5f).f32(45).end(), 179);                        // 24
  EXPECT_EQ(f.i32(1).f32(800).f32(-3.2f).i32(9).f32(1.25f).f32(2.5f).end(), 185);             // 25
  f.i32(1).end();  // 26: zone, edge count, link word, slope; then the edges
  EXPECT_EQ(f.i32(1).i32(2).i32(-3).f32(0.02f).end(), 190);
  f.i32(1).i32(100).i32(200).end();
  EXPECT_EQ(f.i32(2).i32(-50).i32(60).end(), 196);
  EXPECT_EQ(f.i32(0).end(), 197);  // 27
  EXPECT_EQ(f.i32(0).end(), 198);  // 28
  f.i32(1).end();                  // 29: words 1 and 5 dropped
  EXPECT_EQ(f.i32(99).i32(1).i32(2).i32(1).i32(88).end(), 204);
  // 30: i32 i32 f32 f32 f32 f32 i32 f32 f32 f32 i32 i32 i32; the raft real 0 becomes 4500 later.
  f.i32(11).i32(12).f32(0).f32(1.5f).f32(100).f32(3.5f).i32(7).f32(8.5f).f32(9.5f).f32(10.5f);
  EXPECT_EQ(f.i32(13).i32(1).i32(14).end(), 217);
  EXPECT_EQ(f.i32(42).text("HEAD", 8).end(), 220);  // 31
  EXPECT_EQ(f.text("KZ1", 8).end(), 222);           // 32
  for (int16_t w = 1; w <= 10; ++w) f.i16(w);       // 33: two segments of five 2-byte words
  EXPECT_EQ(f.end(), 227);
  for (int k = 0; k < 9; ++k) f.i16(0);  // 34: one column section, word 10 = 5
  EXPECT_EQ(f.i16(5).end(), 232);
  EXPECT_EQ(f.i32(3).f32(30).end(), 234);  // 35
  EXPECT_EQ(f.text("PHC", 4).end(), 235);  // 36: replaces word 4 of pile type 1
  EXPECT_EQ(f.f32(1.75f).end(), 236);      // 37
  EXPECT_EQ(f.f32(2.75f).end(), 237);      // 38
  EXPECT_EQ(f.f32(25).f32(26).f32(-0.8f).end(), 240);  // 39
  f.i32(1).end();  // 40 at record 240: kind 1 in records 241-244, one word each
  for (int32_t w : {5, 6, 7, 8}) f.i32(w).end();
  EXPECT_EQ(f.record(), 245);
  f.i32(1).end();  // 41 at record 245: cap 1 from record 246
  EXPECT_EQ(f.i32(3).i32(1).i32(0).f32(1.25f).end(), 250);
  return f;
}

std::vector<unsigned char> hand_model() { return hand_model_through_41().bytes; }

// The same model with groups 42 to 51 after group 41.
std::vector<unsigned char> hand_model_to_the_end() {
  HandFile f = hand_model_through_41();
  f.i32(0).end();                                   // 42: no polygon sections, record 250
  EXPECT_EQ(f.end(), 252);                          // an empty id list takes record 251
  EXPECT_EQ(f.text("KIND ONE", 20).end(), 257);     // 43: one cap kind
  EXPECT_EQ(f.text("STRIP ONE", 20).end(), 262);    // 44: one strip-footing section
  EXPECT_EQ(f.text("WALL BEAM", 20).end(), 267);    // 45: one wall-beam section
  EXPECT_EQ(f.end(), 268);                          // 46: no tie-beam sections
  EXPECT_EQ(f.end(), 269);                          // 47: no foundation-beam sections
  EXPECT_EQ(f.text("PC1", 20).end(), 274);          // 48: one pile cap
  EXPECT_EQ(f.text("PT1", 20).end(), 279);          // 49: one pile type
  EXPECT_EQ(f.text("A1", 5).text("B2", 5).end(), 282);  // 50: two labels, 10 bytes
  f.i32(2).end();                                   // 51: two strips, stored column by column
  f.i32(5).i32(6).end();
  for (int col = 1; col <= 5; ++col) f.f32(10.0f * col + 1).f32(10.0f * col + 2).end();
  EXPECT_EQ(f.record(), 295);
  return f.bytes;
}

template <class T, class Block>
T at(const Block& b, std::size_t offset) {
  static_assert(sizeof(T) == 4 || sizeof(T) == 2);
  T v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(&b) + offset, sizeof v);
  return v;
}

std::string text_at(const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); }

TEST(ModelFileHandBytes, ParserReadsEveryGroupWhereTheLayoutPutsIt) {
  qmtest::BytesRecordSource src(hand_model());
  qm::WqModelImage m;
  qm::WqParseResult r = qm::parse_wq_model(src, m);
  ASSERT_EQ(r.status, 0) << r.reason;
  for (auto [group, record] : std::vector<std::pair<int, int>>{
           {2, 6}, {3, 15}, {4, 21}, {5, 24}, {7, 34}, {8, 38}, {16, 62}, {20, 132}, {21, 151},
           {22, 159}, {26, 185}, {30, 204}, {33, 222}, {35, 232}, {39, 237}, {40, 240}, {41, 245}})
    EXPECT_EQ(r.group_record[group], record) << "group " << group;
  // Group 42 would start right after group 41's last record; the file ends there.
  EXPECT_EQ(r.group_record[42], 250);
  EXPECT_FALSE(m.has_poly_sections);

  EXPECT_EQ(text_at(m.header.data(), 20), "HAND MODEL          ");
  ASSERT_EQ(m.nodes.size(), 4u);
  EXPECT_EQ(m.nodes[2].x, 6000.0f);
  EXPECT_EQ(m.nodes[3].y, 6000.0f);
  EXPECT_EQ(m.axis_node_list, (std::vector<int16_t>{-1, 2, 1, 2, -2, -2, 4, 2, 3}));
  EXPECT_EQ(m.axis_index_list, (std::vector<int32_t>{2, 6}));
  ASSERT_EQ(m.segments.size(), 2u);
  EXPECT_EQ(m.segments[1].first, 2);
  EXPECT_EQ(m.segments[1].second, 3);
  EXPECT_EQ(m.segments[1].grid_line, 2);
  ASSERT_EQ(m.columns.size(), 1u);
  EXPECT_EQ(m.columns[0].offset_x, -50);
  EXPECT_EQ(m.columns[0].offset_y, 25);
  EXPECT_EQ(m.columns[0].angle, 30);
  ASSERT_EQ(m.walls.size(), 1u);
  EXPECT_EQ(m.walls[0].eccentricity, 10);
  EXPECT_EQ(m.walls[0].section, 1);
  ASSERT_EQ(m.wall_beam_sections.size(), 1u);
  EXPECT_EQ(m.wall_beam_sections[0].word4, 8);
  EXPECT_EQ(m.wall_beam_sections[0].level, -1.5f);
  ASSERT_EQ(m.wall_beams.size(), 1u);
  EXPECT_EQ(m.wall_beams[0].section, 1);
  EXPECT_EQ(m.wall_beams[0].eccentricity, -20);
  ASSERT_EQ(m.strip_sections.size(), 1u);
  const qm::WqStripSection& s = m.strip_sections[0];
  EXPECT_EQ(s.b1_or_wlb, 200);
  EXPECT_EQ(s.bottom_value, -2.25f);
  EXPECT_EQ(s.ec, 15);
  EXPECT_EQ(s.wlgj_or_btop6, 19);
  EXPECT_EQ(s.unused, 9.5f);
  EXPECT_EQ(s.hend_l, 21);
  EXPECT_EQ(s.extra_data, 23);
  ASSERT_EQ(m.footings.size(), 1u);
  EXPECT_EQ(m.footings[0].section, 1);
  EXPECT_EQ(m.footings[0].eccentricity, 5);
  EXPECT_EQ(m.footings[0].grid_line, 1);
  ASSERT_EQ(m.pile_caps.size(), 1u);
  const qm::WqPileCap& c = m.pile_caps[0];
  EXPECT_EQ(c.outline_kind, -2);
  EXPECT_EQ(c.stored_int, 77);
  EXPECT_EQ(c.stored_real, 2.5f);
  EXPECT_EQ(c.step_ints, (std::vector<int32_t>{900}));
  ASSERT_EQ(c.piles.size(), 1u);
  EXPECT_EQ(c.piles[0].angle, 90.0f);
  ASSERT_EQ(c.step_points.size(), 4u);
  EXPECT_EQ(c.step_points[2].x, 1.0f);
  EXPECT_EQ(c.step_points[3].x, -1.0f);
  EXPECT_EQ(text_at(c.text2.data(), 16), "CAP TEXT TWO    ");
  ASSERT_EQ(m.pile_types.size(), 1u);
  EXPECT_EQ(m.pile_types[0].w3, 3.5f);
  EXPECT_EQ(m.pile_types[0].w8, 8);
  ASSERT_EQ(m.raft_zones.size(), 1u);
  EXPECT_EQ(m.raft_zones[0].word3, 9);
  EXPECT_EQ(m.raft_zones[0].word5, 2.5f);
  ASSERT_EQ(m.raft_regions.size(), 1u);
  EXPECT_EQ(m.raft_regions[0].link, -3);
  EXPECT_EQ(m.raft_regions[0].slope, 0.02f);
  ASSERT_EQ(m.raft_regions[0].edges.size(), 2u);
  EXPECT_EQ(m.raft_regions[0].edges[1].offset1, -50);
  EXPECT_EQ(m.raft_regions[0].edges[1].offset2, 60);
  ASSERT_EQ(m.bands.size(), 1u);
  EXPECT_EQ(m.bands[0].first, 1);
  EXPECT_EQ(m.bands[0].grid_line, 1);
  EXPECT_EQ(m.params.model_int, 7);
  EXPECT_EQ(m.params.brick, 10.5f);
  EXPECT_EQ(m.params.int_d, 14);
  EXPECT_EQ(m.column_text_head_int, 42);
  EXPECT_EQ(m.segment_attrs[1].w[0], 6);
  EXPECT_EQ(m.segment_attrs[1].w[4], 10);
  EXPECT_EQ(m.column_section_records[0].w[9], 5);
  EXPECT_EQ(m.seismic_class, 3);
  EXPECT_EQ(m.model_reals[2], -0.8f);
  ASSERT_EQ(m.col_cap_kinds.size(), 1u);
  EXPECT_EQ(m.col_cap_kinds[0].w4, 8);
  ASSERT_EQ(m.col_caps.size(), 1u);
  EXPECT_EQ(m.col_caps[0].key, 3);
  EXPECT_EQ(m.col_caps[0].value, 1.25f);
}

// The hand-laid file cut after a given record: before group 35 the file is damaged; from there on it
// is an older file that keeps the defaults for what it does not hold.
TEST(ModelFileHandBytes, CutFilesAsTheLayoutNumbersThem) {
  struct Case {
    int records;  // records kept
    int status, failed_group;
    bool grades;
    int32_t seismic_class;
    float model_real1, model_real3;
    std::size_t cap_kinds;
  };
  for (const Case& c : std::vector<Case>{
           {137, 1, 20, false, 2, 20.0f, -0.6f, 0},    // a pile cap's statement A, nothing after it
           {230, 1, 34, false, 2, 20.0f, -0.6f, 0},    // inside the column-section records
           {231, 0, 0, false, 2, 20.0f, -0.6f, 0},    // right after group 34
           {233, 0, 0, true, 3, 20.0f, -0.6f, 0},     // after the design grades
           {242, 0, 0, true, 3, 25.0f, -0.8f, 0},     // inside column-cap kind 1
           {244, 0, 0, true, 3, 25.0f, -0.8f, 1}}) {  // the kind whole, group 41 missing
    std::vector<unsigned char> bytes = hand_model();
    bytes.resize(4 * static_cast<std::size_t>(c.records));
    qmtest::BytesRecordSource src(bytes);
    qm::WqModelImage m;
    qm::WqParseResult r = qm::parse_wq_model(src, m);
    SCOPED_TRACE("cut after record " + std::to_string(c.records));
    EXPECT_EQ(r.status, c.status) << r.reason;
    EXPECT_EQ(r.failed_group, c.failed_group);
    if (c.status != 0) continue;
    EXPECT_EQ(m.has_design_grades, c.grades);
    EXPECT_EQ(m.seismic_class, c.seismic_class);
    EXPECT_EQ(m.concrete_grade, c.grades ? 30.0f : 20.0f);
    EXPECT_EQ(m.model_reals[0], c.model_real1);
    EXPECT_EQ(m.model_reals[2], c.model_real3);
    EXPECT_EQ(m.col_cap_kinds.size(), c.cap_kinds);
    EXPECT_TRUE(m.col_caps.empty());
    EXPECT_EQ(m.segment_attrs.size(), 2u);
  }
}

// A pile cap's outline kind is a count of points per step taken from the file as it stands: a damaged
// word, the most negative one included, ends the reading with status 1 at group 20.
TEST(ModelFileHandBytes, DamagedOutlineKindOfAPileCap) {
  for (int32_t kind : {std::numeric_limits<int32_t>::min(), -17, 17, std::numeric_limits<int32_t>::max()}) {
    std::vector<unsigned char> bytes = hand_model();
    std::memcpy(bytes.data() + 4 * (133 - 1), &kind, 4);  // word 1 of statement A, record 133
    qmtest::BytesRecordSource src(bytes);
    qm::WqModelImage m;
    qm::WqParseResult r = qm::parse_wq_model(src, m);
    EXPECT_EQ(r.status, 1) << kind;
    EXPECT_EQ(r.failed_group, 20) << kind;
  }
}

class ModelHandBytesReadTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() { qmtest::empty_model_layer(); }
  qmtest::ScratchDir dir_;
};

// The same bytes through RDWQDAT, checked at the byte offsets the blocks are shared by.
TEST_F(ModelHandBytesReadTest, BlocksHoldTheHandWrittenValuesAtTheirOffsets) {
  const std::vector<unsigned char> bytes = hand_model();
  {
    std::ofstream out(dir_ / "wqdat.wq", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  qmtest::CurrentDir cd(dir_.path());
  int32_t status = -1;
  qm::RDWQDAT(status);
  ASSERT_EQ(status, 0);

  EXPECT_EQ(text_at(&qm::CPROJECT, 10), "HAND MODEL");
  EXPECT_EQ((at<float>(qmp::CXY_HV_FDT, 8 * 2 + 4)), 6000.0f);  // y of node 3
  EXPECT_EQ((at<int32_t>(qmp::CXY_HV_FDT, 64008)), 4);
  EXPECT_EQ((at<int32_t>(qm::CJAN, 0)), 9);
  EXPECT_EQ((at<int16_t>(qm::CJAN, 4 + 2 * 6)), 4);  // the arc's centre node
  EXPECT_EQ((at<int32_t>(qm::CJAN, 64004 + 4)), 6);
  EXPECT_EQ((at<int32_t>(qm::CJAN, 84004)), 2);
  EXPECT_EQ((at<int32_t>(qm::CJAN, 84024)), 2);

  // The derived tables: column words 3 to 5 as reals, section sizes truncated toward zero.
  EXPECT_EQ((at<int32_t>(qm::CWQREADBUF.columns[0], 4)), 1);
  EXPECT_EQ((at<float>(qm::CWQREADBUF.columns[0], 8)), -50.0f);
  EXPECT_EQ((at<float>(qm::CWQREADBUF.columns[0], 16)), 30.0f);
  EXPECT_EQ(qm::CWQREADBUF.column_section_sizes[0][0], 400);
  EXPECT_EQ(qm::CWQREADBUF.column_section_sizes[0][1], -600);
  EXPECT_EQ((at<int32_t>(qm::CWQREADBUF.cap_placements[0], 4)), 1);
  EXPECT_EQ((at<float>(qm::CWQREADBUF.cap_placements[0], 12)), -200.0f);
  // The cap-kind record of two steps.
  const auto& k = qm::CWQREADBUF.cap_kinds[0];
  auto word = [&](int n) { return at<int32_t>(k, 4 * (static_cast<std::size_t>(n) - 1)); };
  auto real = [&](int n) { return at<float>(k, 4 * (static_cast<std::size_t>(n) - 1)); };
  EXPECT_EQ(word(1), 3);
  EXPECT_EQ(word(2), 1200);
  EXPECT_EQ(word(3), 1000);
  EXPECT_EQ(word(4), 0);
  EXPECT_EQ(word(7), 1300);
  EXPECT_EQ(word(8), 1100);
  EXPECT_EQ(word(12), 500);
  EXPECT_EQ(word(13), 400);
  EXPECT_EQ(word(17), 2);
  EXPECT_NEAR(real(18), 250.0f, 1e-3);
  EXPECT_NEAR(real(19), 1.5f, 1e-6);
  EXPECT_EQ(word(20), 400);
  EXPECT_EQ(word(21), 500);
  EXPECT_EQ(word(22), -35);
  EXPECT_EQ(word(23), 45);

  // Pile cap 1: the four points of step 1, the texts, the pile.
  const auto& d = qmp::CDAIS;
  EXPECT_EQ((at<int32_t>(d, 4 + 0)), -2);
  EXPECT_EQ((at<int32_t>(d, 4 + 8)), 1);
  EXPECT_EQ((at<int32_t>(d, 4 + 16)), 1);
  EXPECT_EQ((at<int32_t>(d, 4 + 20)), 900);
  EXPECT_EQ((at<float>(d, 4 + 32 + 12)), 90.0f);
  EXPECT_EQ((at<float>(d, 4 + 832 + 4 * 2)), 1.0f);   // x of point 3
  EXPECT_EQ((at<float>(d, 4 + 1024 + 4 * 3)), 1.0f);  // y of point 4
  EXPECT_EQ(text_at(reinterpret_cast<const char*>(&d) + 159236 + 16, 16), "CAP TEXT TWO    ");
  EXPECT_EQ(text_at(reinterpret_cast<const char*>(&qmp::CTYPEPILE) + 4 + 12, 4), "PHC ");
  EXPECT_EQ((at<float>(qmp::CTYPEPILE, 4 + 8)), 3.5f);
  EXPECT_EQ((at<float>(qmp::CPILE, 4 + 4)), 10.5f);
  EXPECT_EQ((at<float>(qmp::CPILE, 163844)), 1.75f);
  EXPECT_EQ((at<float>(qmp::CIDAIS, 20484)), 2.75f);

  // Raft zone and region: the region record keeps the slope before the link word.
  EXPECT_EQ((at<float>(qm::CRAFT, 4)), 800.0f);
  EXPECT_EQ((at<int32_t>(qm::CRAFT, 4 + 8)), 9);
  EXPECT_EQ((at<int32_t>(qm::CIRAFT, 0)), 1);
  EXPECT_EQ((at<int32_t>(qm::CIRAFT, 4 + 4)), 2);
  EXPECT_EQ((at<float>(qm::CIRAFT, 4 + 8)), 0.02f);
  EXPECT_EQ((at<int32_t>(qm::CIRAFT, 4 + 12)), -3);
  EXPECT_EQ((at<int32_t>(qm::CIRAFT, 4 + 16 + 4)), 2);
  EXPECT_EQ((at<int32_t>(qm::CIRAFT, 4 + 12016 + 8)), -50);
  EXPECT_EQ((at<int32_t>(qm::CIRAFT, 4 + 12016 + 12)), 60);

  // Parameters and the summary; the raft real 0 is 4500 in CRAFTLOAD only.
  EXPECT_EQ((at<int32_t>(qm::CRAFT, 51032)), 11);
  EXPECT_EQ((at<int32_t>(qm::CRAFT, 51036)), 12);
  EXPECT_EQ((at<float>(qm::CRAFTLOAD, 357800)), 4500.0f);
  EXPECT_EQ((at<int32_t>(qm::CRAFTLOAD, 129632)), 42);
  EXPECT_EQ(text_at(reinterpret_cast<const char*>(&qm::CRAFTLOAD) + 129644, 8), "KZ1     ");
  EXPECT_EQ((at<float>(qmp::CPAPERPARA, 4)), 100.0f);
  for (auto [offset, value] : std::vector<std::pair<std::size_t, float>>{
           {40, 30.0f}, {48, 7.0f}, {56, 8.5f}, {60, 9.5f}, {68, 10.5f}, {112, 0.0f}, {116, 1.5f},
           {124, 3.5f}, {128, 25.0f}, {172, -0.8f}})
    EXPECT_EQ((at<float>(qm::CWQDAT, offset)), value) << "CWQDAT offset " << offset;
  for (auto [offset, value] : std::vector<std::pair<std::size_t, int32_t>>{
           {72, 13}, {76, 1}, {104, 11}, {108, 12}, {132, 3}, {136, 14}})
    EXPECT_EQ((at<int32_t>(qm::CWQDAT, offset)), value) << "CWQDAT offset " << offset;
  int32_t wall_foot = 0;
  qm::GETWALLADD(wall_foot);
  EXPECT_EQ(wall_foot, 1);

  // Grid-segment attributes: the wall beam on footing 1 (same nodes, same order) takes words 1 and 2.
  EXPECT_EQ((at<int16_t>(qm::CCOLWALLINEPOINT, 128022)), 1);
  EXPECT_EQ((at<int16_t>(qm::CCOLWALLINEPOINT, 128022 + 2)), -20);
  EXPECT_EQ((at<int16_t>(qm::CCOLWALLINEPOINT, 128022 + 4)), 3);
  EXPECT_EQ((at<int16_t>(qm::CCOLWALLINEPOINT, 128022 + 10 + 8)), 10);

  // Column 1 had no bar row: it gets the default row 1.
  EXPECT_EQ((at<int32_t>(qm::CS_KCL_STEL, 6400)), 1);
  EXPECT_EQ((at<int32_t>(qm::CS_KCL_STEL, 6404)), 1);
  EXPECT_EQ(text_at(&qm::CS_KCL_STEL, 32), "B22 2B22        2B22        A10 ");

  // The components: one each of wall, wall beam, strip footing and band; the band's words 1 and 5 dropped.
  EXPECT_EQ(qm::GetHzComponentTypeCount(2), 1);
  EXPECT_EQ(qm::GetHzComponentTypeCount(6), 1);
  EXPECT_EQ(qm::GetHzComponentTypeCount(1), 1);
  EXPECT_EQ(qm::GetHzComponentTypeCount(5), 1);
  int32_t type = 5, index = 1, band[5] = {};
  qm::GETENTITYDATA(type, index, band);
  EXPECT_EQ(band[0], 1);  // section 1
  EXPECT_EQ(band[1], 1);
  EXPECT_EQ(band[2], 2);
  EXPECT_EQ(band[3], 1);
  EXPECT_EQ(band[4], 0);  // eccentricity 0
  type = 1;
  int32_t footing[5] = {};
  qm::GETENTITYDATA(type, index, footing);
  EXPECT_EQ(footing[0], 1);  // section id
  EXPECT_EQ(footing[3], 1);  // grid line
  EXPECT_EQ(footing[4], 5);  // eccentricity
}

// Group 42 alone, as RWTJPOLYSECT reads it: count, ids, then per id parts, point counts, points, name.
TEST(ModelFileHandBytes, PolygonSectionStatements) {
  HandFile f;
  f.i32(2).end();
  f.i32(17).i32(4).end();
  f.i32(1).end();  // section 17: one part of three points
  f.i32(1).end();
  f.i32(3).end();
  f.f32(0).f32(0).f32(1000).f32(0).f32(0).f32(500).end();
  f.text("TRIANGLE", 16).end();
  f.i32(2).end();  // section 4: two parts, one and two points
  f.i32(8).i32(9).end();
  f.i32(1).i32(2).end();
  f.f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).end();
  const int after = f.text("PAIR", 16).end();
  f.i32(12345).end();  // what follows group 42

  qmtest::BytesRecordSource src(f.bytes);
  int32_t next = 1;
  std::vector<qm::WqPolySection> sections;
  ASSERT_EQ(qm::parse_wq_poly_sections(src, next, sections), 0);
  EXPECT_EQ(next, after);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].id, 17);
  ASSERT_EQ(sections[0].points.size(), 3u);
  EXPECT_EQ(sections[0].points[2].y, 500.0f);
  EXPECT_EQ(text_at(sections[0].name.data(), 16), "TRIANGLE        ");
  EXPECT_EQ(sections[1].id, 4);
  EXPECT_EQ(sections[1].part_ids, (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(sections[1].point_counts, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(sections[1].points.size(), 3u);
  EXPECT_EQ(sections[1].points[1].x, 3.0f);
  EXPECT_EQ(sections[1].points[2].y, 6.0f);
}

// Groups 42 to 51 laid out by hand, through RDWQDAT into the name tables, the labels and the strips.
TEST_F(ModelHandBytesReadTest, NamesLabelsAndPostCastStripsAfterGroup41) {
  const std::vector<unsigned char> bytes = hand_model_to_the_end();
  {
    qmtest::BytesRecordSource src(bytes);
    qm::WqModelImage m;
    qm::WqParseResult r = qm::parse_wq_model(src, m);
    ASSERT_EQ(r.status, 0) << r.reason;
    EXPECT_TRUE(m.has_poly_sections);
    EXPECT_EQ(m.names_read, 7);
    EXPECT_EQ(r.group_record[43], 252);
    EXPECT_EQ(r.group_record[50], 279);
    EXPECT_EQ(r.group_record[51], 282);
    EXPECT_TRUE(m.has_post_cast_strips);
  }
  {
    std::ofstream out(dir_ / "wqdat.wq", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  qmtest::CurrentDir cd(dir_.path());
  int32_t status = -1;
  qm::RDWQDAT(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(text_at(qm::CWQMODEL.cap_kind_names[0], 20), "KIND ONE            ");
  EXPECT_EQ(text_at(qm::CWQMODEL.strip_section_names[0], 20), "STRIP ONE           ");
  EXPECT_EQ(text_at(qm::CWQMODEL.wall_beam_section_names[0], 20), "WALL BEAM           ");
  EXPECT_EQ(text_at(reinterpret_cast<const char*>(&qmp::CDAIS) + 156676, 20), "PC1                 ");
  EXPECT_EQ(text_at(reinterpret_cast<const char*>(&qmp::CPILE) + 204812, 20), "PT1                 ");
  EXPECT_EQ(text_at(reinterpret_cast<const char*>(&qm::CRAFT) + 1024, 10), "A1   B2   ");
  const auto& pc = qmp::CPOSTCASTJOINT;
  EXPECT_EQ((at<int32_t>(pc, 0)), 2);
  EXPECT_EQ((at<int32_t>(pc, 4)), 5);
  EXPECT_EQ((at<int32_t>(pc, 8)), 6);
  for (int col = 1; col <= 5; ++col)
    for (int j = 1; j <= 2; ++j)
      EXPECT_EQ((at<float>(pc, 4 + 2000 * static_cast<std::size_t>(col) + 4 * (static_cast<std::size_t>(j) - 1))),
                10.0f * col + j)
          << "real " << col << " of strip " << j;
}

}  // namespace
