// RDWQDAT end to end: model files written by the builder, read into the blocks and the stores.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <fstream>
#include <string>

#include "blocks/model_blocks.h"
#include "fixtures/model_builder.h"
#include "fixtures/test_paths.h"
#include "model/component_interface.h"
#include "model/component_store.h"
#include "model/int_rec_stores.h"
#include "model/model_reader.h"
#include "model/tj_section.h"
#include "model/walls_on_segments.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/host_blocks.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

using qmtest::ModelBuilder;
using qmtest::ModelWriteOptions;

class ModelReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() { qmtest::empty_model_layer(); }
  // Writes the file into a fresh project folder and reads it there.
  int32_t read(const std::vector<unsigned char>& bytes) {
    {
      std::ofstream out(dir_ / "wqdat.wq", std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    qmtest::CurrentDir cd(dir_.path());
    int32_t status = -1;
    qm::RDWQDAT(status);
    return status;
  }
  int32_t read(const ModelBuilder& b, const ModelWriteOptions& o = {}) { return read(b.bytes(o)); }

  qmtest::ScratchDir dir_;
};

std::string text(const char* p, std::size_t n) { return std::string(p, n); }

TEST_F(ModelReaderTest, SmallRaftFillsTheBlocks) {
  ModelBuilder b = qmtest::small_raft_model();
  ASSERT_EQ(read(b), 0);
  EXPECT_EQ(text(qm::CPROJECT.header, 19), "QUILLMAR TEST MODEL");
  EXPECT_EQ(qmp::CXY_HV_FDT.node_count, 18);
  EXPECT_FLOAT_EQ(qmp::CXY_HV_FDT.xy[17][1], 3000.0f - 4242.6407f);
  EXPECT_EQ(qm::CJAN.axis_node_count, static_cast<int32_t>(b.m.axis_node_list.size()));
  EXPECT_EQ(qm::CJAN.axis_nodes[0], -1);
  EXPECT_EQ(qm::CJAN.grid_line_count, 9);
  EXPECT_EQ(qm::CJAN.axis_index[8], b.m.axis_index_list[8]);
  EXPECT_EQ(qm::CJAN.grid_segment_count, 26);
  EXPECT_EQ(qm::INT3RECNUM(), 26);
  EXPECT_EQ(qm::CJAN.segment_triple[2], 9);  // the last segment read: on the arc grid line

  EXPECT_EQ(qm::CWQMODEL.column_count, 16);
  EXPECT_EQ(qm::CWQMODEL.column_section_count, 1);
  EXPECT_EQ(qm::CWQREADBUF.column_section_sizes[0][0], 500);
  EXPECT_EQ(qm::CWQREADBUF.columns[5].node, 6);
  // Half of the columns had no bar row: they share the default row after the file's one.
  EXPECT_EQ(qm::CS_KCL_STEL.row_count, 2);
  EXPECT_EQ(qm::CS_KCL_STEL.bar_row[0], 2);
  EXPECT_EQ(qm::CS_KCL_STEL.bar_row[1], 1);
  EXPECT_EQ(text(qm::CS_KCL_STEL.bar_texts[1], 32), "B22 2B22        2B22        A10 ");

  EXPECT_EQ(qm::CRAFT.zone_count, 2);
  EXPECT_FLOAT_EQ(qm::CRAFT.zones[1].thickness, 800.0f);
  EXPECT_FLOAT_EQ(qm::CRAFT.zones[1].bottom_level, -2.2f);
  EXPECT_EQ(qm::CIRAFT.region_count, 1);
  EXPECT_EQ(qm::CIRAFT.regions[0].edge_count, 12);
  EXPECT_EQ(qm::CIRAFT.regions[0].edges[0], b.segment(1, 2));
  EXPECT_EQ(qm::CFBEAM.count, 1);
  EXPECT_EQ(text(qm::CFBEAM.names[0], 3), "JL1");
  EXPECT_EQ(text(qm::CRAFT.grid_labels[8], 5), "R    ");

  EXPECT_EQ(qm::CWQDAT.raft_integer1, 1);
  EXPECT_EQ(qm::CRAFT.raft_integer2, 2);
  EXPECT_FLOAT_EQ(qm::CWQDAT.drawing_scale, 100.0f);
  EXPECT_FLOAT_EQ(qmp::CPAPERPARA.parameter3, 3.0f);
  EXPECT_EQ(qm::CWQDAT.seismic_class, 3);
  EXPECT_FLOAT_EQ(qm::CWQDAT.concrete_grade, 30.0f);
  EXPECT_FLOAT_EQ(qm::CWQDAT.model_real3, -0.8f);
  int32_t wall_foot = -1;
  qm::GETWALLADD(wall_foot);
  EXPECT_EQ(wall_foot, 1);

  // Every grid node carries its column; the arc's centre and its lowest point carry none.
  for (int32_t n = 1; n <= 16; ++n) EXPECT_EQ(qm::CCOLWALLINEPOINT.column_on_node[n - 1], n) << n;
  EXPECT_EQ(qm::CCOLWALLINEPOINT.column_on_node[16], 0);
  EXPECT_EQ(qm::CCOLWALLINEPOINT.column_on_node[17], 0);

  // The stand-in host's column block holds the same columns.
  EXPECT_EQ(qmp::CHVGJBZ.column_count, 16);
  EXPECT_EQ(qmp::CHVGJBZ.columns[15].node, 16);
  EXPECT_STREQ(qmp::CHVGJBZ.names[15], "Z16");
  EXPECT_EQ(qmp::CHVGJ.count, 1);
}

TEST_F(ModelReaderTest, OlderFilesKeepTheDefaults) {
  ModelBuilder b = qmtest::small_raft_model();
  b.col_cap_kind({600, 600, 300, 200});
  b.col_cap({5, 1, 0, 1.5f});
  struct Case {
    int last_group;
    int32_t seismic;
    float grade, real1, real3;
    int32_t caps;
  } cases[] = {{34, 2, 20.0f, 20.0f, -0.6f, 0}, {41, 3, 30.0f, 25.0f, -0.8f, 1}};
  for (const auto& c : cases) {
    SetUp();
    ModelWriteOptions o;
    o.last_group = c.last_group;
    ASSERT_EQ(read(b, o), 0) << c.last_group;
    EXPECT_EQ(qm::CWQDAT.seismic_class, c.seismic);
    EXPECT_FLOAT_EQ(qm::CWQDAT.concrete_grade, c.grade);
    EXPECT_FLOAT_EQ(qm::CWQDAT.model_real1, c.real1);
    EXPECT_FLOAT_EQ(qm::CWQDAT.model_real3, c.real3);
    EXPECT_EQ(qm::INT4RECNUM(), c.caps);
    EXPECT_EQ(qm::INT4RECNUMA(), c.caps);
  }
}

// Status 1 leaves every block the reader fills at zero and the stores as they were, whatever made
// the file unusable.
TEST_F(ModelReaderTest, UnusableFilesLeaveEmptyBlocks) {
  ModelBuilder b = qmtest::small_raft_model();
  ModelBuilder big;
  for (int i = 0; i < 8001; ++i) big.node(static_cast<float>(i), 0);
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"8001 nodes", big.bytes()});
  auto cut = [&](int group, int offset) {
    auto bytes = b.bytes();
    bytes.resize(static_cast<std::size_t>(b.first_record(group) - 1) * 4 + offset);
    return bytes;
  };
  cases.push_back({"cut inside the node statement", cut(2, 10)});
  cases.push_back({"cut inside a wall", cut(11, 9)});
  cases.push_back({"cut before the column texts", cut(32, 0)});
  cases.push_back({"cut inside the grid-segment attributes", cut(33, 6)});
  cases.push_back({"empty file", {}});
  for (auto [group, count] : std::initializer_list<std::pair<int, int32_t>>{{25, 52}, {26, 101}, {7, 8001}, {20, 129}}) {
    ModelWriteOptions o;
    o.count_word[group] = count;
    cases.push_back({"count over its room", b.bytes(o)});
  }
  const char folder[] = "C:\\HOST\\";
  for (const auto& c : cases) {
    reset();
    std::memcpy(qm::CPROJECT.folder, folder, sizeof folder - 1);
    qm::CPROJECT.folder_length = sizeof folder - 1;
    qm::ADDINT3REC({1, 2, 3});  // from an earlier read: kept
    // Something of an earlier model in the blocks.
    qmp::CXY_HV_FDT.node_count = 5;
    qm::CJAN.grid_segment_count = 3;
    qm::CWQDAT.seismic_class = 4;
    ASSERT_EQ(read(c.bytes), 1) << c.what;
    EXPECT_EQ(qmp::CXY_HV_FDT.node_count, 0) << c.what;
    EXPECT_EQ(qm::CJAN.grid_segment_count, 0) << c.what;
    EXPECT_EQ(qm::CWQDAT.seismic_class, 0) << c.what;
    EXPECT_EQ(qm::CWQMODEL.column_count, 0) << c.what;
    EXPECT_EQ(qmp::CHVGJBZ.column_count, 0) << c.what;
    EXPECT_EQ(qm::INT3RECNUM(), 1) << c.what;
    EXPECT_EQ(qm::CPROJECT.folder_length, static_cast<int32_t>(sizeof folder - 1)) << c.what;
  }
}

TEST_F(ModelReaderTest, RaftRealOfZeroBecomes4500AfterTheSummary) {
  ModelBuilder b;
  b.m.params.raft_real = 0.0f;
  ASSERT_EQ(read(b), 0);
  EXPECT_FLOAT_EQ(qm::CRAFTLOAD.raft_real, 4500.0f);
  EXPECT_FLOAT_EQ(qm::CWQDAT.raft_real, 0.0f);
}

TEST_F(ModelReaderTest, DefaultColumnBarRowNeedsAFreeRow) {
  struct Case {
    int rows;
    int32_t row_count, default_row;
  } cases[] = {{7, 8, 8}, {0, 1, 1}, {199, 200, 200}, {200, 200, 0}};
  for (const auto& c : cases) {
    reset();
    ModelBuilder b;
    for (int r = 0; r < c.rows; ++r) b.column_bar_text("B20", "", "", "");
    int s = b.column_section(400, 400);
    for (int i = 0; i < 3; ++i) b.column(b.node(1000.0f * i, 0), s);
    b.column(b.node(5000, 0), s, 0, 0, 0, 1);
    ASSERT_EQ(read(b), 0) << c.rows;
    EXPECT_EQ(qm::CS_KCL_STEL.row_count, c.row_count) << c.rows;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(qm::CS_KCL_STEL.bar_row[i], c.default_row) << c.rows;
    EXPECT_EQ(qm::CS_KCL_STEL.bar_row[3], 1);
  }
}

TEST_F(ModelReaderTest, PileCapsPilesAndTheirOptionalValues) {
  ModelBuilder b;
  qm::WqPileType t;
  t.w1 = 400;
  t.w4 = 1;
  b.pile_type(t, "PHC", "PHC400");
  b.pile(1, 100, 200, 0, 7.5f);
  qm::WqPileCap cap;
  cap.outline_kind = -2;
  cap.steps = 1;
  cap.step_ints = {600};
  cap.piles = {{1, 10, 20, 0}};
  cap.step_points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  cap.text1 = qm::wq_text<16>("CAP TEXT");
  b.pile_cap(cap, "CT1");
  b.cap_type("TYPE A", 2.5f);
  qm::WqPostCastStrip strip;
  strip.word = 4;
  strip.reals = {1, 2, 3, 4, 5};
  b.post_cast_strip(strip);
  ASSERT_EQ(read(b), 0);
  EXPECT_EQ(qmp::CDAIS.count, 1);
  EXPECT_EQ(qmp::CDAIS.caps[0].outline_kind, -2);
  EXPECT_FLOAT_EQ(qmp::CDAIS.caps[0].step_x[0][2], 1.0f);
  EXPECT_FLOAT_EQ(qmp::CDAIS.caps[0].step_y[0][3], 1.0f);
  EXPECT_EQ(text(qmp::CDAIS.texts[0][0], 8), "CAP TEXT");
  EXPECT_EQ(text(qmp::CDAIS.names[0], 3), "CT1");
  EXPECT_EQ(std::memcmp(&qmp::CTYPEPILE.types[0].shape_or_code, "PHC ", 4), 0);
  EXPECT_FLOAT_EQ(qmp::CPILE.values[0], 7.5f);
  EXPECT_EQ(text(qmp::CPILE.type_names[0], 6), "PHC400");
  EXPECT_FLOAT_EQ(qmp::CIDAIS.values[0], 2.5f);
  EXPECT_EQ(qmp::CPOSTCASTJOINT.count, 1);
  EXPECT_FLOAT_EQ(qmp::CPOSTCASTJOINT.reals[4][0], 5.0f);
  // Without groups 35 to 41 the pile-type word keeps the file's integer.
  reset();
  ModelWriteOptions o;
  o.last_group = 34;
  ASSERT_EQ(read(b, o), 0);
  EXPECT_EQ(qmp::CTYPEPILE.types[0].shape_or_code, 1);
  EXPECT_EQ(qmp::CPOSTCASTJOINT.count, 0);
}

}  // namespace

namespace {

// Under the host: the file's unit comes from the host and goes back, and a column section of kind 5
// announces the product family once.
TEST_F(ModelReaderTest, UnderTheHostUnitsAndTheProductTag) {
  qmp::install_headless_graphics();
  qmp::set_trace_host_operations(true);
  struct Case {
    std::vector<int16_t> kinds;
    std::size_t announced;
  } cases[] = {{{1, 2}, 0}, {{5, 1, 5}, 1}, {{}, 0}};
  for (const auto& c : cases) {
    reset();
    ModelBuilder b;
    for (int16_t k : c.kinds) b.column_section(400, 400, k);
    qmp::TranscriptCapture t;
    ASSERT_EQ(read(b), 0);
    EXPECT_EQ(t.count("CFG_SETPRODUCT"), c.announced) << t.text();
    EXPECT_EQ(t.count("CFG_GETUNIT"), 1u);
    EXPECT_TRUE(qmp::headless_graphics().units_in_use().empty());
  }
  qmp::set_trace_host_operations(false);
  qmp::uninstall_graphics();
}

}  // namespace

namespace {

TEST_F(ModelReaderTest, GridLinesOfTheReadModel) {
  ModelBuilder b = qmtest::small_raft_model();
  ASSERT_EQ(read(b), 0);
  int32_t first, centre, arc;
  qm::ARCDATA_NOARC_I0(9, first, centre, arc);
  EXPECT_EQ(arc, 1);
  EXPECT_EQ(centre, 17);
  EXPECT_EQ(first, -3);
  qm::ARCDATA_NOARC_I0(1, first, centre, arc);
  EXPECT_EQ(arc, 0);
  EXPECT_EQ(first, 4);
  int32_t result;
  float width;
  qm::PARALLELNETWIDTH(b.segment(1, 2), b.segment(5, 6), result, width);
  EXPECT_EQ(result, 1);
  EXPECT_NEAR(width, -6000.0f, 0.01);
  qm::PARALLELNETWIDTH(b.segment(1, 2), b.segment(2, 18), result, width);  // the arc's first segment
  EXPECT_EQ(result, 0);
}

}  // namespace

namespace {

TEST_F(ModelReaderTest, AProjectWithoutAModelFileHasAnEmptyModel) {
  qmp::CXY_HV_FDT.node_count = 5;
  qmtest::CurrentDir cd(dir_.path());
  int32_t status = -1;
  qm::RDWQDAT(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qmp::CXY_HV_FDT.node_count, 0);
}

}  // namespace

namespace {

int32_t count_of(int32_t type) { return qm::GetHzComponentTypeCount(type); }

TEST_F(ModelReaderTest, SmallRaftComponentsWallMarksAndWallBeams) {
  ModelBuilder b = qmtest::small_raft_model();
  ASSERT_EQ(read(b), 0);
  EXPECT_EQ(count_of(2), 4);
  EXPECT_EQ(count_of(1), 3);
  EXPECT_EQ(count_of(3), 6);
  EXPECT_EQ(count_of(4), 1);
  EXPECT_EQ(count_of(5), 1);
  EXPECT_EQ(count_of(6), 1);
  EXPECT_EQ(qm::CIFBEAM.count, 6);
  EXPECT_EQ(qm::CISLABBAND.count, 1);
  EXPECT_EQ(qm::CWQMODEL.tie_beam_count, 1);
  EXPECT_EQ(qm::CWQMODEL.wall_count, 4);
  EXPECT_EQ(qmp::CHVGJBZ.wall_count, 4);

  // Every band is stored with eccentricity 0 and section 1.
  int32_t type = 5, index = 1, rec[5];
  qm::GETENTITYDATA(type, index, rec);
  EXPECT_EQ(rec[0], 1);
  EXPECT_EQ(rec[4], 0);

  // Walls mark their segments by file number: each bay of line D its own wall, and the wall over
  // two bays of grid line 1 both of them.
  struct Mark {
    int a, b;
    int32_t wall;
  } marks[] = {{13, 14, 1}, {14, 15, 2}, {15, 16, 3}, {5, 9, 4}, {9, 13, 4}, {1, 5, 0}, {1, 2, 0}};
  for (const auto& k : marks) {
    int s = b.segment(k.a, k.b);
    ASSERT_GT(s, 0) << k.a << "-" << k.b;
    EXPECT_EQ(qm::CCOLWALLINEPOINT.wall_on_segment[s - 1], k.wall) << k.a << "-" << k.b;
  }
  // The wall beam on the first footing of line D puts its section and eccentricity into the
  // attribute words numbered by that footing.
  EXPECT_EQ(qm::CCOLWALLINEPOINT.attrs[0].words[0], 1);
  EXPECT_EQ(qm::CCOLWALLINEPOINT.attrs[0].words[1], 20);
  EXPECT_EQ(qm::CCOLWALLINEPOINT.attrs[1].words[0], 0);

  int32_t record[5];
  float thickness;
  qm::GETWALLBYNET(b.segment(5, 9), record, thickness);
  EXPECT_EQ(record[1], 5);
  EXPECT_EQ(record[2], 13);
  EXPECT_FLOAT_EQ(thickness, 240.0f);
  qm::GETWALLBYNET(b.segment(1, 2), record, thickness);
  EXPECT_EQ(record[0], 0);
  EXPECT_FLOAT_EQ(thickness, 0.0f);
}

// A wall beam whose nodes are a footing's in reverse order does not reach the footing's words.
TEST_F(ModelReaderTest, ReadingAChangedModelLeavesNoComponentOfTheOldOneBehind) {
  ASSERT_EQ(read(qmtest::small_raft_model()), 0);
  ASSERT_EQ(count_of(2), 4);
  ModelBuilder changed = qmtest::small_raft_model();
  changed.m.walls.resize(1);  // the engineer removed three walls in the host
  changed.m.bands.clear();
  ASSERT_EQ(read(changed), 0);
  EXPECT_EQ(count_of(2), 1);
  EXPECT_EQ(count_of(5), 0);
  EXPECT_EQ(qmp::CHVGJBZ.wall_count, 1);
}

TEST_F(ModelReaderTest, WallBeamOnAFootingInReverseOrder) {
  ModelBuilder b;
  int a = b.node(0, 0), c = b.node(3000, 0);
  b.straight_grid_line({a, c});
  int tj = b.strip_section({});
  b.footing(a, c, tj);
  int wb = b.wall_beam_section(240, 500, -0.5f);
  b.m.wall_beams.push_back({wb, c, a, 1, 30});
  ASSERT_EQ(read(b), 0);
  EXPECT_EQ(qm::CCOLWALLINEPOINT.attrs[0].words[0], 0);
}

TEST_F(ModelReaderTest, FootingsUnderWallsAndTheirEccentricity) {
  ModelBuilder b;
  int a = b.node(0, 0), c = b.node(3000, 0), d = b.node(6000, 0);
  b.straight_grid_line({a, c, d});
  int ws = b.wall_section(240);
  qm::WqStripSection sec;
  sec.kind = 3;
  sec.b = 1200;
  sec.h = 400;
  sec.ec = 30;
  int tj = b.strip_section(sec);
  b.wall(a, c, ws, -100);
  b.footing(a, c, tj, 50);
  ASSERT_EQ(read(b), 0);
  int32_t index, record[5];
  qm::GETTJONWAG(b.segment(a, c), index, record);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(record[0], tj);
  qm::GETTJONWAG(b.segment(c, d), index, record);  // no footing there
  EXPECT_EQ(index, 2);
  EXPECT_EQ(std::vector<int32_t>(record, record + 5), (std::vector<int32_t>{0, c, d, 1, 0}));

  int32_t footing[5] = {tj, a, c, 1, 50};
  float ecc = 0;
  qm::GETTJECPARALLELWALL(footing, ecc, 1);
  EXPECT_FLOAT_EQ(ecc, 50.0f - 100.0f - 30.0f);
  footing[0] = 0;
  qm::GETTJECPARALLELWALL(footing, ecc, 1);
  EXPECT_FLOAT_EQ(ecc, 0.0f);
}

TEST_F(ModelReaderTest, WallThicknessCodes) {
  // Walls of 240 on grid line A and 200 on grid line B, 600 apart: a clear gap of 600 - 120 - 100.
  struct Case {
    int32_t footing_width;  // 0: no footings
    bool second_wall;
    int32_t code;
    bool paired;
  } cases[] = {
      {0, false, 24, false},              // a wall alone
      {1200, false, 24, false},           // a footing and no partner
      {0, true, 24, false},               // a partner, but no footing under the wall
      {2000, true, 20 * 100000 + 100 * 38 + 24, true},  // both on footings that meet
      {400, true, 24, false},             // footings too narrow to meet
  };
  for (const auto& c : cases) {
    reset();
    ModelBuilder b;
    int a0 = b.node(0, 0), a1 = b.node(3000, 0), b0 = b.node(0, 600), b1 = b.node(3000, 600);
    b.straight_grid_line({a0, a1});
    b.straight_grid_line({b0, b1});
    int w240 = b.wall_section(240), w200 = b.wall_section(200);
    b.wall(a0, a1, w240);
    if (c.second_wall) b.wall(b0, b1, w200);
    if (c.footing_width > 0) {
      qm::WqStripSection sec;
      sec.kind = 3;
      sec.b = c.footing_width;
      sec.h = 300;
      int tj = b.strip_section(sec);
      b.footing(a0, a1, tj);
      if (c.second_wall) b.footing(b0, b1, tj);
    }
    ASSERT_EQ(read(b), 0);
    const int32_t sa = b.segment(a0, a1), sb = b.segment(b0, b1);
    for (int32_t from : {sa, sb}) {
      if (from == sb && !c.second_wall) continue;
      int32_t code = -1, first = -1, second = -1;
      qm::COUNTWIDTHWALLSONNET(from, code, first, second);
      const int32_t single = from == sa ? 24 : 20;
      EXPECT_EQ(code, c.paired ? c.code : single) << c.footing_width << " from " << from;
      // The wall on the left of the other comes first.
      EXPECT_EQ(first, c.paired ? sb : from);
      EXPECT_EQ(second, c.paired ? sa : 0);
    }
  }
}

}  // namespace

namespace {

TEST_F(ModelReaderTest, PolygonSectionsReachTheMapAndWriteBackInTheSameLayout) {
  ModelBuilder b;
  qm::WqPolySection s;
  s.id = 10003;
  s.part_ids = {1, 4};
  s.point_counts = {3, 4};
  for (int k = 0; k < 7; ++k) s.points.push_back({100.0f * k, -50.0f * k});
  s.name = qm::wq_text<16>("STEP FOOT");
  b.poly_section(s);
  ASSERT_EQ(read(b), 0);
  const qm::CTjPolySection* p = qm::TjPolySectionMap.Find(10003);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->part_count, 2);
  EXPECT_EQ(p->point_counts[1], 4);
  EXPECT_FLOAT_EQ(p->x[6], 600.0f);
  EXPECT_FLOAT_EQ(p->y[6], -300.0f);

  // Mode 2 writes the map from record 5 on; mode 1 reads it back into an empty map.
  qmtest::CurrentDir cd(dir_.path());
  namespace recio = qmp::recio;
  recio::OpenSpec spec;
  spec.status = recio::FileStatus::Replace;
  spec.form = recio::Form::Unformatted;
  spec.access = recio::Access::Direct;
  spec.record_length = 4;
  spec.action = recio::Action::ReadWrite;
  const int32_t unit = 77;
  ASSERT_EQ(recio::open(unit, "POLY.WQ", spec), recio::kOk);
  int32_t next = 5;
  qm::RWTJPOLYSECT(2, unit, next);
  const int32_t written_to = next;
  EXPECT_EQ(written_to, 5 + 1 + 1 + 1 + 2 + 2 + 14 + 4);
  qm::TjPolySectionMap.Clear();
  next = 5;
  qm::RWTJPOLYSECT(1, unit, next);
  EXPECT_EQ(next, written_to);
  recio::close(unit, recio::Disposition::Delete);
  p = qm::TjPolySectionMap.Find(10003);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->part_ids[1], 4);
  EXPECT_FLOAT_EQ(p->x[3], 300.0f);
  EXPECT_EQ(std::string(p->name, 9), "STEP FOOT");
  next = 5;
  qm::RWTJPOLYSECT(3, unit, next);  // any other mode does nothing
  EXPECT_EQ(next, 5);
}

}  // namespace

namespace {

// A negative wall entry names a type-7 wall; the reader itself never makes one, so the entry is set here.
TEST_F(ModelReaderTest, WallByNetForEveryKindOfEntry) {
  ModelBuilder b;
  std::vector<int> n;
  for (int i = 0; i < 5; ++i) n.push_back(b.node(1000.0f * i, 0));
  b.straight_grid_line(n);
  int ws = b.wall_section(300);
  b.wall(n[0], n[1], ws, 15);
  ASSERT_EQ(read(b), 0);
  for (int32_t k = 1; k <= 3; ++k) {
    int32_t type = 7, a = n[static_cast<std::size_t>(k)], c = n[static_cast<std::size_t>(k) + 1], g = 1, ecc = 0,
            section = k, place = 0, count = 0;
    float v = 100.0f * static_cast<float>(k);
    qm::SETFWALSECDATA(section, v);
    qm::ADDHZCOMPONENTDATA(type, a, c, g, ecc, section, place, count);
  }
  struct Case {
    int32_t entry;
    int32_t section;
    float thickness;
  } cases[] = {{1, ws, 300.0f}, {-3, 3, 300.0f}, {-1, 1, 100.0f}, {0, 0, 0.0f}, {2, 0, 0.0f}, {-4, 0, 0.0f}};
  for (const auto& c : cases) {
    qm::CCOLWALLINEPOINT.wall_on_segment[0] = c.entry;
    int32_t record[5] = {9, 9, 9, 9, 9};
    float thickness = -1;
    qm::GETWALLBYNET(1, record, thickness);
    EXPECT_EQ(record[0], c.section) << c.entry;
    EXPECT_FLOAT_EQ(thickness, c.thickness) << c.entry;
  }
}

}  // namespace

namespace {

// Repeated and degenerate segments are not stored, while the count word and the attribute rows keep
// the file's numbering, and so do the wall marks.
TEST_F(ModelReaderTest, RepeatedAndDegenerateSegmentsKeepTheFilesNumbers) {
  ModelBuilder b;
  int a = b.node(0, 0), c = b.node(3000, 0), d = b.node(6000, 0);
  int g = b.straight_grid_line({a, c, d});  // file segments 1 (a-c) and 2 (c-d)
  b.raw_segment(a, c, g);                   // 3: repeats 1
  b.raw_segment(d, d, g);                   // 4: degenerate
  b.raw_segment(c, d, g);                   // 5: repeats 2
  for (int s = 1; s <= 5; ++s) b.attrs(s).w[4] = static_cast<int16_t>(10 * s);
  int ws = b.wall_section(240);
  b.wall(c, d, ws);
  b.m.bands.push_back({7, a, c, g, 9});  // a band's first and fifth words have no effect
  ASSERT_EQ(read(b), 0);
  EXPECT_EQ(qm::CJAN.grid_segment_count, 5);
  EXPECT_EQ(qm::INT3RECNUM(), 2);
  struct Case {
    int32_t file_no, store_no, attr, wall;
  } cases[] = {{1, 1, 10, 0}, {2, 2, 20, 1}, {3, 1, 30, 0}, {4, 0, 40, 0}, {5, 2, 50, 1}};
  for (const auto& k : cases) {
    EXPECT_EQ(qm::INT3RECOFFILENO(k.file_no), k.store_no) << k.file_no;
    EXPECT_EQ(qm::CCOLWALLINEPOINT.attrs[k.file_no - 1].words[4], k.attr) << k.file_no;
    EXPECT_EQ(qm::CCOLWALLINEPOINT.wall_on_segment[k.file_no - 1], k.wall) << k.file_no;
  }
  int32_t type = 5, index = 1, rec[5];
  qm::GETENTITYDATA(type, index, rec);
  EXPECT_EQ(std::vector<int32_t>(rec, rec + 5), (std::vector<int32_t>{1, a, c, g, 0}));
}

// A section word links to another component of its type when negative; one past every component of
// its type in the file names nothing, whatever its size: the component is read as one without a
// section, which the store does not keep.
TEST_F(ModelReaderTest, SectionLinksPastTheirTypesComponentsAreNoSection) {
  struct Case {
    const char* what;
    int32_t type;
    std::function<int32_t&(qm::WqModelImage&)> last;  // the section word of the type's last component
    int32_t a, b;                                      // its nodes
  };
  const ModelBuilder raft = qmtest::small_raft_model();
  const Case cases[] = {
      {"wall", 2, [](qm::WqModelImage& m) -> int32_t& { return m.walls.back().section; },
       raft.m.walls.back().first, raft.m.walls.back().second},
      {"tie beam", 4, [](qm::WqModelImage& m) -> int32_t& { return m.tie_beams.back().section; },
       raft.m.tie_beams.back().first, raft.m.tie_beams.back().second},
      {"wall beam", 6, [](qm::WqModelImage& m) -> int32_t& { return m.wall_beams.back().section; },
       raft.m.wall_beams.back().first, raft.m.wall_beams.back().second},
      {"strip footing", 1, [](qm::WqModelImage& m) -> int32_t& { return m.footings.back().section; },
       raft.m.footings.back().first, raft.m.footings.back().second},
      {"foundation beam", 3, [](qm::WqModelImage& m) -> int32_t& { return m.fbeams.back().section; },
       raft.m.fbeams.back().first, raft.m.fbeams.back().second},
  };
  for (const Case& c : cases) {
    for (int32_t word : {INT32_MIN, -1000, -1}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(word));
      reset();
      ModelBuilder b = raft;
      c.last(b.m) = word;
      ASSERT_EQ(read(b), 0);
      bool found = false;
      int32_t section = 0;
      for (int32_t i = 1; i <= count_of(c.type); ++i) {
        int32_t type = c.type, index = i, rec[5];
        qm::GETENTITYDATA(type, index, rec);
        if (rec[1] == c.a && rec[2] == c.b) found = true, section = rec[0];
      }
      // -1 names the type's first component, which the file has: it stays a link.
      EXPECT_EQ(found, word == -1);
      if (found) {
        EXPECT_LT(section, 0);
      }
    }
  }
}

}  // namespace
