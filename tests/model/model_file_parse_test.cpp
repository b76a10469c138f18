// The model file as the builder writes it and the parser reads it: layout, older files, damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "fixtures/model_builder.h"
#include "fixtures/test_paths.h"
#include "model/model_reader.h"
#include "model/model_reader_image.h"

namespace {

using qmtest::BytesRecordSource;
using qmtest::ModelBuilder;
using qmtest::ModelWriteOptions;

// Lays out models built in memory as file bytes and checks what the parser makes of them; the last
// test goes through files on disk. A file is a run of four-byte records in numbered groups.
// first_record gives a group's first record counted from 1, so the group starts at byte (record -
// 1) * 4. Status 0 means the image was read, 1 that the file was refused. Groups up to 34 must be
// whole, while a file may end at or inside a later one and still give 0, with defaults for what
// was not read.
qm::WqParseResult parse(const std::vector<unsigned char>& bytes, qm::WqModelImage& m) {
  BytesRecordSource src(bytes);
  return qm::parse_wq_model(src, m);
}

TEST(ModelFileParse, SmallRaftReadsBackGroupByGroup) {
  ModelBuilder b = qmtest::small_raft_model();
  qm::WqModelImage m;
  auto r = parse(b.bytes(), m);
  // Has to stop the test on a refused file, because the checks below index into lists that may
  // then be empty.
  ASSERT_EQ(r.status, 0) << r.reason;
  EXPECT_EQ(m.nodes.size(), 18u);
  EXPECT_EQ(m.axis_index_list.size(), 9u);
  EXPECT_EQ(m.axis_node_list.size(), b.m.axis_node_list.size());
  EXPECT_EQ(m.segments.size(), 26u);
  EXPECT_EQ(m.columns.size(), 16u);
  EXPECT_EQ(m.walls.size(), 4u);
  EXPECT_EQ(m.footings.size(), 3u);
  EXPECT_EQ(m.fbeams.size(), 6u);
  EXPECT_EQ(m.raft_zones.size(), 2u);
  ASSERT_EQ(m.raft_regions.size(), 1u);
  EXPECT_EQ(m.raft_regions[0].edges.size(), 12u);
  EXPECT_FLOAT_EQ(m.nodes[17].y, b.m.nodes[17].y);
  EXPECT_EQ(m.walls[3].section, 1);
  EXPECT_EQ(m.walls[3].grid_line, 5);
  EXPECT_EQ(m.wall_beams[0].eccentricity, 20);
  EXPECT_EQ(m.column_bar_rows, b.m.column_bar_rows);
  EXPECT_TRUE(m.has_model_reals);
  // -0.8 and class 3 differ from the defaults -0.6 and 2, so these two checks fail if the parser
  // skips the groups that hold them.
  EXPECT_FLOAT_EQ(m.model_reals[2], -0.8f);
  EXPECT_EQ(m.seismic_class, 3);
  EXPECT_EQ(m.names_read, 7);
  EXPECT_TRUE(m.has_grid_labels);
  EXPECT_EQ(std::string(m.grid_labels[8].data(), 1), "R");
  EXPECT_TRUE(m.has_post_cast_strips);
}

// An odd count of 16-bit words ends with two padding bytes: 3 words take 10 bytes, three records.
TEST(ModelFileParse, OddAxisNodeListIsPaddedToWholeRecords) {
  ModelBuilder b;
  int a = b.node(0, 0), c = b.node(1000, 0);
  b.m.axis_node_list = {-1, 2, static_cast<int16_t>(a)};  // one word short of the grid line, on purpose
  b.m.axis_node_list.push_back(static_cast<int16_t>(c));
  // Drops the node just added, which leaves three words: 4 bytes of count and 6 of data, so the
  // padding starts 10 bytes into the group.
  b.m.axis_node_list.resize(3);
  b.m.axis_index_list = {2};
  b.m.grid_labels = {qm::wq_text<5>("1")};
  int g3 = b.first_record(3), g4 = b.first_record(4);
  EXPECT_EQ(g4, g3 + 3);
  auto bytes = b.bytes();
  std::size_t pad = static_cast<std::size_t>(g3 - 1) * 4 + 10;
  EXPECT_EQ(bytes[pad], 0);
  EXPECT_EQ(bytes[pad + 1], 0);
  qm::WqModelImage m;
  ASSERT_EQ(parse(bytes, m).status, 0);
  // The index list is read after the padded one. It comes back as 2 only if the parser steps over
  // the two padding bytes as well.
  EXPECT_EQ(m.axis_index_list, std::vector<int32_t>{2});
}

// A statement without a field (group 9 with no columns) still takes one record.
TEST(ModelFileParse, EmptyStatementTakesOneRecord) {
  ModelBuilder b;
  EXPECT_EQ(b.first_record(10), b.first_record(9) + 1);
  qm::WqModelImage m;
  // The parser has to step over that one record too, or it would read group 10 and all after it
  // one record early.
  ASSERT_EQ(parse(b.bytes(), m).status, 0);
}

TEST(ModelFileParse, OlderFilesKeepTheDefaults) {
  ModelBuilder b = qmtest::small_raft_model();
  // The small raft has no column cap of its own, so the one kind and one cap added here are the
  // whole expected count once their groups are in the file.
  b.col_cap_kind({600, 600, 300, 200});
  b.col_cap({5, 1, 0, 1.5f});
  struct Case {
    int last_group;
    bool grades, caps, names;
  } cases[] = {{34, false, false, false}, {41, true, true, false}, {51, true, true, true}};
  for (const auto& c : cases) {
    qm::WqModelImage m;
    ModelWriteOptions o;
    // The file ends after this group. With 34 every optional value is a default, with 41 the
    // grades and caps are read, and only 51 brings the names.
    o.last_group = c.last_group;
    auto r = parse(b.bytes(o), m);
    ASSERT_EQ(r.status, 0) << c.last_group << ": " << r.reason;
    EXPECT_EQ(m.has_design_grades, c.grades) << c.last_group;
    EXPECT_EQ(m.seismic_class, c.grades ? 3 : 2);
    EXPECT_FLOAT_EQ(m.concrete_grade, c.grades ? 30.0f : 20.0f);
    EXPECT_FLOAT_EQ(m.model_reals[0], c.grades ? 25.0f : 20.0f);
    EXPECT_FLOAT_EQ(m.model_reals[2], c.grades ? -0.8f : -0.6f);
    EXPECT_EQ(m.col_caps.size(), c.caps ? 1u : 0u);
    EXPECT_EQ(m.col_cap_kinds.size(), c.caps ? 1u : 0u);
    EXPECT_EQ(m.names_read, c.names ? 7 : 0);
  }
}

// A file that ends inside one of groups 35 to 51 keeps what it held before that statement.
TEST(ModelFileParse, OlderFileCutInsideAnOptionalGroup) {
  ModelBuilder b = qmtest::small_raft_model();
  auto whole = b.bytes();
  struct Case {
    int group, offset;
    bool grades, reals;
    int names;
  } cases[] = {{35, 4, false, false, 0}, {39, 8, true, false, 0}, {40, 0, true, true, 0},
               {45, 4, true, true, 2},  {51, 2, true, true, 7}};
  for (const auto& c : cases) {
    // Keeps everything before the group plus the first offset bytes of it; offset 0 ends the file
    // exactly where the group would start.
    std::vector<unsigned char> cut(whole.begin(),
                                   whole.begin() + (b.first_record(c.group) - 1) * 4 + c.offset);
    qm::WqModelImage m;
    auto r = parse(cut, m);
    ASSERT_EQ(r.status, 0) << c.group << ": " << r.reason;
    EXPECT_EQ(m.has_design_grades, c.grades) << c.group;
    EXPECT_EQ(m.has_model_reals, c.reals) << c.group;
    // Model reals are taken all or none: the cut 8 bytes into group 39 still leaves the default
    // -0.6, and only the file that reaches group 40 gives -0.8.
    EXPECT_FLOAT_EQ(m.model_reals[2], c.reals ? -0.8f : -0.6f) << c.group;
    EXPECT_EQ(m.names_read, c.names) << c.group;
    // The latest cut, two bytes into group 51, already loses the strips, so no case may set their
    // flag.
    EXPECT_FALSE(m.has_post_cast_strips);
  }
}

TEST(ModelFileParse, CountsOverTheirLimitOrRoomStopWithStatusOne) {
  struct Case {
    int group;
    int32_t count;
  } cases[] = {{2, 8001},  {3, 32001}, {4, 5001}, {5, 8001}, {6, 301},   {7, 8001},  {8, 201},
               {10, 701},  {12, 201},  {14, 201}, {16, 301}, {17, 8001}, {18, 2001}, {20, 129},
               {22, 1025}, {23, 501}, {24, 10241}, {25, 52}, {26, 101}, {27, 301},  {2, -1},    {11, -1}};
  ModelBuilder b = qmtest::small_raft_model();
  for (const auto& c : cases) {
    ModelWriteOptions o;
    // Replaces only the count word of one group; the model itself stays the valid small raft.
    // Negative counts must be refused like those that are too large.
    o.count_word[c.group] = c.count;
    qm::WqModelImage m;
    auto r = parse(b.bytes(o), m);
    EXPECT_EQ(r.status, 1) << "group " << c.group << " count " << c.count;
    // The group reported must be the one with the changed count: the parser stops there and does
    // not read on from a wrong position.
    EXPECT_EQ(r.failed_group, c.group);
  }
}

// Counterpart of the 8001 nodes refused above: the limit itself is a valid count, so a change from
// "over" to "at or over" in the parser fails here.
TEST(ModelFileParse, ExactlyAtTheLimitIsRead) {
  ModelBuilder b;
  for (int i = 0; i < 8000; ++i) b.node(static_cast<float>(i), 0);
  qm::WqModelImage m;
  ASSERT_EQ(parse(b.bytes(), m).status, 0);
  EXPECT_EQ(m.nodes.size(), 8000u);
}

TEST(ModelFileParse, FileCutBeforeGroup35IsDamaged) {
  ModelBuilder b = qmtest::small_raft_model();
  auto whole = b.bytes();
  // Cut inside a statement, on a record boundary inside a group, and at the start of a group.
  struct Case {
    int group;
    int byte_offset;
  } cases[] = {{1, 3}, {2, 6}, {3, 4}, {5, 16}, {9, 0}, {11, 8}, {20, 0}, {26, 20}, {30, 30}, {34, 0}, {34, 2}};
  for (const auto& c : cases) {
    // Group 2 of this model starts at record 6, so the case {2, 6} keeps (6 - 1) * 4 + 6 = 26
    // bytes: six whole records and half of the seventh.
    std::size_t at = static_cast<std::size_t>(b.first_record(c.group) - 1) * 4 + c.byte_offset;
    std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(at));
    qm::WqModelImage m;
    auto r = parse(cut, m);
    // The case {34, 0} lacks only group 34 and what follows, and is still damaged. A file that
    // ends right after group 34 is accepted as an older one.
    EXPECT_EQ(r.status, 1) << "cut in group " << c.group << " at +" << c.byte_offset;
  }
}

// The outline kind sets the points of each step: none for 0, four for 2 and -2, otherwise the kind
// without its sign. With two steps, kind -5 gives 2 * 5 = 10 points.
TEST(ModelFileParse, PileCapOutlineKindsReadTheirPoints) {
  struct Case {
    int32_t kind;
    int points;
  } cases[] = {{0, 0}, {2, 4}, {-2, 4}, {3, 3}, {-5, 5}, {16, 16}};
  for (const auto& c : cases) {
    ModelBuilder b;
    qm::WqPileCap cap;
    cap.outline_kind = c.kind;
    cap.steps = 2;
    cap.step_ints = {1, 2};
    cap.piles = {{1, 10, 20, 0}, {1, 30, 40, 0}};
    // Kind 0 has one real per step in place of points; the lists must match the kind, or the file
    // would not hold what its own words announce.
    if (c.kind == 0)
      cap.step_reals = {1.5f, 2.5f};
    else
      for (int k = 0; k < 2 * c.points; ++k) cap.step_points.push_back({float(k), float(-k)});
    cap.text1 = qm::wq_text<16>("T1");
    b.pile_cap(cap);
    qm::WqModelImage m;
    auto r = parse(b.bytes(), m);
    ASSERT_EQ(r.status, 0) << c.kind << ": " << r.reason;
    ASSERT_EQ(m.pile_caps.size(), 1u);
    EXPECT_EQ(m.pile_caps[0].step_points.size(), static_cast<std::size_t>(2 * c.points)) << c.kind;
    EXPECT_EQ(m.pile_caps[0].piles.size(), 2u);
    EXPECT_EQ(m.pile_caps[0].text1[1], '1');
    // Group 21 keeps its eight records for every kind, so its length must not depend on the number
    // of outline points.
    EXPECT_EQ(b.first_record(22) - b.first_record(21), 8);
  }
}

TEST(ModelFileParse, PileCapRoomsAreChecked) {
  struct Case {
    int32_t kind, steps, piles;
  } cases[] = {{0, 4, 0}, {0, 1, 47}, {17, 1, 0}};
  for (const auto& c : cases) {
    ModelBuilder b;
    qm::WqPileCap cap;
    cap.outline_kind = c.kind;
    cap.steps = c.steps;
    cap.step_ints.assign(c.steps, 0);
    cap.piles.assign(c.piles, {});
    // Fills the lists to the sizes the cap announces, so that the room exceeded is the only thing
    // wrong. Kind 17 with one step gets 17 points, one more than the 16 accepted above.
    if (c.kind == 0)
      cap.step_reals.assign(c.steps, 0);
    else
      cap.step_points.assign(static_cast<std::size_t>(c.steps) * cap.points_per_step(), {});
    b.pile_cap(cap);
    qm::WqModelImage m;
    EXPECT_EQ(parse(b.bytes(), m).status, 1) << c.kind << " " << c.steps << " " << c.piles;
  }
}

// The step count is a real in the second word and loses its fraction: 5.9 counts as 5 and passes,
// 6 does not. The cap-kind record has five slots for each run of step values, so a sixth would
// land in the next run. NaN needs a check of its own, since truncate_to_i32 would make it a
// harmless-looking 0.
TEST(ModelFileParse, CapKindStepCountWithinItsRoom) {
  struct Case {
    float steps;
    int status;
  } cases[] = {{0, 0}, {5, 0}, {5.9f, 0}, {6, 1}, {-1, 1}, {NAN, 1}};
  for (const auto& c : cases) {
    ModelBuilder b;
    std::array<float, 40> k{};
    k[1] = c.steps;
    b.cap_kind(k);
    qm::WqModelImage m;
    EXPECT_EQ(parse(b.bytes(), m).status, c.status) << c.steps;
  }
}

TEST(ModelFileParse, ExplicitlyAddressedColumnCapGroups) {
  ModelBuilder b;
  b.col_cap_kind({600, 500, 300, 200});
  b.col_cap_kind({800, 800, 400, 400});
  b.col_cap({7, 2, 1, 2.5f});
  ModelWriteOptions o;
  o.last_group = 41;
  int r40 = b.first_record(40, o);
  // Group 40 takes one record for its count and 2 * 4 for the two kinds of four words each.
  EXPECT_EQ(b.first_record(41, o), r40 + 1 + 8);
  qm::WqModelImage m;
  ASSERT_EQ(parse(b.bytes(o), m).status, 0);
  ASSERT_EQ(m.col_cap_kinds.size(), 2u);
  EXPECT_EQ(m.col_cap_kinds[1].w3, 400);
  ASSERT_EQ(m.col_caps.size(), 1u);
  EXPECT_EQ(m.col_caps[0].key, 7);
  EXPECT_FLOAT_EQ(m.col_caps[0].value, 2.5f);
  // A file that ends inside group 40 keeps the kinds read so far.
  auto cut = b.bytes(o);
  // Keeps the count and three of the first kind's four words, so no kind is complete. One record
  // more, in the cut below, completes the first.
  cut.resize(static_cast<std::size_t>(r40 + 3) * 4);
  ASSERT_EQ(parse(cut, m).status, 0);
  // The image still held two kinds from the parse above, so a size of 0 also shows that parsing
  // replaces old contents.
  EXPECT_EQ(m.col_cap_kinds.size(), 0u);
  cut = b.bytes(o);
  cut.resize(static_cast<std::size_t>(r40 + 4) * 4);
  ASSERT_EQ(parse(cut, m).status, 0);
  EXPECT_EQ(m.col_cap_kinds.size(), 1u);
  EXPECT_TRUE(m.col_caps.empty());
}

TEST(ModelFileParse, PolygonSectionsAndTheirRooms) {
  ModelBuilder b;
  qm::WqPolySection s;
  s.id = 10000;
  s.part_ids = {1, 2};
  // The counts share one point list: the first part takes points 0 to 2, the second 3 to 6, and
  // their sum must equal the list's length.
  s.point_counts = {3, 4};
  for (int k = 0; k < 7; ++k) s.points.push_back({float(k), float(k * k)});
  s.name = qm::wq_text<16>("POLY");
  b.poly_section(s);
  qm::WqModelImage m;
  ASSERT_EQ(parse(b.bytes(), m).status, 0);
  ASSERT_EQ(m.poly_sections.size(), 1u);
  EXPECT_EQ(m.poly_sections[0].points.size(), 7u);
  EXPECT_FLOAT_EQ(m.poly_sections[0].points[6].y, 36.0f);
  // The same 7 as for the small raft, although this model has far less to name: names_read does
  // not follow the number of components.
  EXPECT_EQ(m.names_read, 7);

  b.m.poly_sections[0].point_counts = {3, 2998};
  // Grows the list to match 3 + 2998 = 3001, so the file agrees with itself and is refused for the
  // total alone.
  b.m.poly_sections[0].points.resize(3001);
  EXPECT_EQ(parse(b.bytes(), m).status, 1);
}

TEST(ModelFileParse, DumpShowsGroupsCountsAndDamage) {
  ModelBuilder b = qmtest::small_raft_model();
  std::string d = qmtest::dump_model_file(b.bytes());
  EXPECT_NE(d.find("group 2 nodes at record 6: 18"), std::string::npos) << d;
  EXPECT_NE(d.find("group 11 walls at record"), std::string::npos);
  EXPECT_NE(d.find("read whole"), std::string::npos);
  auto cut = b.bytes();
  // There is no "- 1" here: the cut keeps the first record of group 11 whole and two bytes of the
  // next, so the dump must stop in that group and not list group 12.
  cut.resize(static_cast<std::size_t>(b.first_record(11)) * 4 + 2);
  d = qmtest::dump_model_file(cut);
  EXPECT_NE(d.find("damaged: group 11"), std::string::npos) << d;
  EXPECT_EQ(d.find("group 12"), std::string::npos);
}

}  // namespace

namespace {

// The file on disk through the record-file runtime: the current folder first, then the project folder.
TEST(ModelFileRead, CurrentFolderThenProjectFolder) {
  qmtest::ScratchDir dir;
  std::filesystem::create_directories(dir / "project");
  std::filesystem::create_directories(dir / "work");
  ModelBuilder b = qmtest::small_raft_model();
  b.write(dir / "project" / "wqdat.wq");
  qmtest::CurrentDir cd(dir / "work");
  qm::WqModelImage m;
  std::string folder = (dir / "project").string() + "/";
  auto r = qm::read_model_file(folder, m);
  ASSERT_EQ(r.status, 0) << r.reason;
  EXPECT_EQ(m.nodes.size(), 18u);
  auto nowhere = qm::read_model_file("", m);
  EXPECT_EQ(nowhere.status, 1);
  // A missing file and a damaged one both give status 1; this flag marks the first case.
  EXPECT_TRUE(nowhere.missing);

  ModelBuilder small;
  small.node(1, 2);
  small.write(dir / "work" / "WQDAT.WQ");  // the host's file system ignores case
  r = qm::read_model_file(folder, m);
  ASSERT_EQ(r.status, 0) << r.reason;
  // The project folder still holds the file with 18 nodes, so a single node shows that the current
  // folder won.
  EXPECT_EQ(m.nodes.size(), 1u);

  auto cut = b.bytes();
  // Half of the file has to end before group 35; a later cut would pass as an older file.
  cut.resize(cut.size() / 2);
  {
    // The inner block closes the stream, so the bytes are on disk before the read below.
    std::ofstream out(dir / "work" / "WQDAT.WQ", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
  }
  // A damaged file in the current folder is final: the parser's refusal stands, though the project
  // folder holds a whole file.
  EXPECT_EQ(qm::read_model_file(folder, m).status, 1);
}

}  // namespace
