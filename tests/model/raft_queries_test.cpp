// Raft queries on one model written by the builder: region 1, a 12000 square whose top and bottom
// outlines stand 500 and 600 outside its grid lines; region 2, a 6000 square inside it (linked to
// it) on its grid lines; region 3, a 6000 square of its own further east. Beams lie on two edges of
// region 1 and two of region 3, a slab band on a third edge of region 3. Zone 1: 800 thick, bottom
// -2.0 m; zone 2: 1500 thick, bottom -3.0 m.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/raft_queries.h"
#include "platform/host/transcript.h"
#include "tests/model/model_on_host.h"

namespace {

using qmtest::ModelBuilder;

// Absolute tolerance in millimetres, for coordinates and edge offsets. Levels are compared with
// tighter limits of their own.
constexpr float kTol = 0.01f;

// SetUp only fills the builder b; nothing reaches the model blocks until a test calls load(b).
// That gap lets a test add piles to b first.
class RaftQueriesTest : public qmtest::ModelOnHost {
 protected:
  // Tests that loop over cases call this again for each case, so b and n must start empty.
  // Otherwise the node numbers from the last round would shift those of the next.
  void SetUp() override {
    ModelOnHost::SetUp();
    b = ModelBuilder();
    n.clear();
    // Points 1 to 8 run counter-clockwise round the outer square, corners and midpoints in turn,
    // and 9 to 12 round the inner one. Point 13 is the common centre, on no grid line. Point 14
    // lies in no region, and 15 to 18 are the corners of the east square.
    const float xy[][2] = {{0, 0},       {6000, 0},    {12000, 0},    {12000, 6000}, {12000, 12000},
                           {6000, 12000}, {0, 12000},  {0, 6000},     {3000, 3000},  {9000, 3000},
                           {9000, 9000},  {3000, 9000}, {6000, 6000}, {20000, 0},    {30000, 0},
                           {36000, 0},    {36000, 6000}, {30000, 6000}};
    for (auto& p : xy) n.push_back(b.node(p[0], p[1]));
    auto N = [&](int i) { return n[i - 1]; };
    b.straight_grid_line({N(1), N(2), N(3)});
    b.straight_grid_line({N(3), N(4), N(5)});
    b.straight_grid_line({N(5), N(6), N(7)});
    b.straight_grid_line({N(7), N(8), N(1)});
    b.straight_grid_line({N(9), N(10)});
    b.straight_grid_line({N(10), N(11)});
    b.straight_grid_line({N(11), N(12)});
    b.straight_grid_line({N(12), N(9)});
    b.straight_grid_line({N(15), N(16)});
    b.straight_grid_line({N(16), N(17)});
    b.straight_grid_line({N(17), N(18)});
    b.straight_grid_line({N(18), N(15)});
    // A slab top is the bottom plus the thickness: -2.0 + 0.8 = -1.2 m for zone 1 and -3.0 + 1.5 =
    // -1.5 m for zone 2. The level tests expect these values.
    int z1 = b.raft_zone(800, -2.0f), z2 = b.raft_zone(1500, -3.0f);
    std::vector<int> outer, inner, east;
    // The remainder closes the ring: i = 8 gives 8 % 8 + 1 = 1, the edge from point 8 back to
    // point 1.
    for (int i = 1; i <= 8; ++i) outer.push_back(b.segment(N(i), N(i % 8 + 1)));
    for (int i = 9; i <= 12; ++i) inner.push_back(b.segment(N(i), N(i == 12 ? 9 : i + 1)));
    for (int i = 15; i <= 18; ++i) east.push_back(b.segment(N(i), N(i == 18 ? 15 : i + 1)));
    b.raft_region(z1, outer);
    for (auto& e : b.m.raft_regions.back().edges) {
      e.offset1 = -500;  // a counter-clockwise region: outward is to the right
      e.offset2 = -600;
    }
    // The 0.5 is the slope used when the outline is widened up to the parent's bottom, and the
    // link -1 marks a region that lies inside another.
    b.raft_region(z2, inner, 0.5f, -1);
    b.raft_region(z1, east);
    int s = b.fbeam_section(400, 800, -1.5f);
    // Beams are numbered in the order they are added, so these four are beams 1 to 4. The tests
    // expect those numbers, so a new beam belongs after them.
    b.fbeam(N(1), N(2), s);
    b.fbeam(N(2), N(3), s);
    b.fbeam(N(15), N(16), s);
    b.fbeam(N(16), N(17), s);
    b.band(N(17), N(18));
    b.pile_type({});
  }
  int N(int i) const { return n[i - 1]; }
  ModelBuilder b;
  std::vector<int> n;
};

TEST_F(RaftQueriesTest, PilesInARegion) {
  struct Case {
    std::vector<std::pair<float, float>> piles;
    int32_t in1, in2, in3;
  } cases[] = {
      {{}, 0, 0, 0},
      {{{6000, 6000}}, 1, 1, 0},
      {{{12400, 100}}, 1, 0, 0},        // within the top outline's 500 outside the grid line
      {{{12600, 100}}, 0, 0, 0},
      {{{50000, 0}, {36000, 3000}}, 0, 0, 1},  // on region 3's outline
  };
  // The framework has already run SetUp once and will run TearDown once more after the loop, so
  // both must tolerate an extra call.
  for (const auto& c : cases) {
    SetUp();
    for (auto [x, y] : c.piles) b.pile(1, x, y);
    load(b);
    EXPECT_EQ(qm::IRAFTWITHPILE(1), c.in1) << c.piles.size();
    EXPECT_EQ(qm::IRAFTWITHPILE(2), c.in2) << c.piles.size();
    EXPECT_EQ(qm::IRAFTWITHPILE(3), c.in3) << c.piles.size();
    TearDown();
  }
}

// The list names the beam on each edge found and has -1 for a slab band. Status is 1 for beams
// with bottom offsets and also when nothing is found, 2 for a mix with bands, and 0 when a beam's
// edge has no bottom offset.
TEST_F(RaftQueriesTest, BeamsAndBandsOnTheOutline) {
  load(b);
  struct Case {
    int32_t region;
    std::vector<int32_t> list;
    std::vector<float> offsets;
    int32_t status;
  } cases[] = {
      {1, {1, 2}, {-600, -600}, 1},
      {3, {3, 4, -1}, {}, 2},  // beams and a slab band mixed
      {2, {}, {}, 1},
      {9, {}, {}, 1},
  };
  for (const auto& c : cases) {
    int32_t list[10] = {}, count = -1, status = -1;
    float offsets[10] = {};
    qm::RAFTSIDEFBEAM(c.region, list, offsets, count, status, 10);
    // The max keeps the range valid if the call leaves count at its starting -1.
    EXPECT_EQ(std::vector<int32_t>(list, list + std::max(count, 0)), c.list) << c.region;
    EXPECT_EQ(status, c.status) << c.region;
    for (size_t k = 0; k < c.offsets.size(); ++k) EXPECT_NEAR(offsets[k], c.offsets[k], kTol) << c.region;
  }
  // An edge under a beam without a bottom offset.
  qm::CIRAFT.region(1).offsets[1][1] = 0;
  int32_t list[10], count, status;
  float offsets[10];
  qm::RAFTSIDEFBEAM(1, list, offsets, count, status, 10);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(status, 0);
  // The zeroed entry belongs to the second edge, so beam 2 stays in the list with offset 0 and
  // only the status tells of it.
  EXPECT_NEAR(offsets[1], 0.0f, kTol);
  // The list never grows past its room.
  qm::RAFTSIDEFBEAM(3, list, offsets, count, status, 2);
  // Region 3 has three entries, but the count gives the number stored, not the number found.
  EXPECT_EQ(count, 2);
}

TEST_F(RaftQueriesTest, RegionOfEachNodeAndBeamOfEachSegment) {
  load(b);
  // Filled with -1 because 0 is a real answer, meaning no region or no beam. An entry the routine
  // skipped would therefore show.
  std::vector<int32_t> nodes(qm::kMaxModelNodes, -1), segments(qm::kMaxGridSegments, -1);
  qm::HAVERAFTNJWG(nodes.data(), segments.data());
  struct NodeCase {
    int node, region;
  } node_cases[] = {{N(13), 2}, {N(2), 1}, {N(9), 2}, {N(14), 0}, {N(15), 3}};
  // Both arrays are indexed by number less one. Points 13 and 9 lie in regions 1 and 2 alike, and
  // the inner region wins.
  for (const auto& c : node_cases) EXPECT_EQ(nodes[c.node - 1], c.region) << c.node;
  struct SegmentCase {
    int a, b, beam;
  } segment_cases[] = {{1, 2, 1}, {2, 3, 2}, {15, 16, 3}, {16, 17, 4}, {3, 4, 0}, {17, 18, 0}};
  for (const auto& c : segment_cases)
    EXPECT_EQ(segments[b.segment(N(c.a), N(c.b)) - 1], c.beam) << c.a << "-" << c.b;
  // The lookup works from the segment array filled above. Where two beams meet, the lower number
  // is returned: point 2 gives beam 1, not 2, and point 16 gives beam 3.
  struct BeamAtNode {
    int node, beam;
  } beam_cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 0}, {16, 3}, {17, 4}, {18, 0}};
  for (const auto& c : beam_cases) EXPECT_EQ(qm::JHAVEFBEAM(N(c.node), segments.data()), c.beam) << c.node;
}

TEST_F(RaftQueriesTest, SlabTopAtANode) {
  load(b);
  struct Case {
    int node;
    float level;
  } cases[] = {
      {13, -1.5f},  // inside the inner region and the main one: the inner region's top
      {2, -1.2f},
      {16, -1.2f},
      {14, 0.0f},
      {0, 0.0f},
  };
  for (const auto& c : cases) {
    float level = -9;
    // Node 0 is passed straight through, since N(0) would index before the start of n. Like a node
    // outside the regions, it must set the level to 0 and not leave the -9.
    qm::RAFTUPELEVATBYNODE(c.node ? N(c.node) : 0, level);
    EXPECT_NEAR(level, c.level, 1e-5) << c.node;
  }
}

// Pits: 2000 x 1000, 300 from the parent's top to the pit's top (word 3), 1000 thick (word 4),
// slope word 0.5.
class PitToRegionTest : public RaftQueriesTest {
 protected:
  // Fills the nine words of pit i, numbered from 1. The slope is a real kept in an integer word,
  // so its bits are copied; a plain conversion would turn 0.5 into 0. The pit count only ever
  // grows here.
  void pit(int i, int32_t x, int32_t y) {
    int32_t* w = qm::CPLASH.pits[i - 1];
    float slope = 0.5f;
    int32_t bits;
    std::memcpy(&bits, &slope, 4);
    const int32_t words[9] = {2000, 1000, 300, 1000, 100, bits, x, y, 0};
    std::copy(words, words + 9, w);
    qm::CPLASH.count = std::max(qm::CPLASH.count, i);
  }
};

// The pit's zone goes into the record after the last one in use, so 2 zones give zone 3 and 50
// give 51. In region 1 its bottom is the parent's top less 300 and less 1000: -1.2 - 0.3 - 1.0 =
// -2.5 m. Without a parent the bottom is 0.
TEST_F(PitToRegionTest, PitBecomesARegion) {
  struct Case {
    const char* what;
    int32_t zone_count;
    int32_t x, y, region;
    int32_t zone, link, parent_link;
    float bottom;
  } cases[] = {
      {"in region 1", 2, 1500, 1500, 4, 3, -1, 4, -2.5f},
      {"in no region", 2, 50000, 0, 4, 3, 0, 0, 0.0f},
      {"the last zone record", 50, 1500, 1500, 4, 51, -1, 4, -2.5f},
      {"made over region 1 itself: not its own parent", 2, 1500, 1500, 1, 3, 0, 0, 0.0f},
  };
  for (const auto& c : cases) {
    SetUp();
    load(b);
    qm::CRAFT.zone_count = c.zone_count;
    pit(1, c.x, c.y);
    qm::PLASHTORAFT(1, c.region);
    SCOPED_TRACE(c.what);
    const qm::RAFT_REGION_RECORD& r = qm::CIRAFT.region(c.region);
    EXPECT_EQ(r.zone, c.zone);
    EXPECT_EQ(r.edge_count, 4);
    EXPECT_EQ(r.slope, 0.5f);
    EXPECT_EQ(r.link, c.link);
    // When the pit is made over region 1, that record is the result itself and its link was
    // checked just above.
    if (c.region != 1) {
      EXPECT_EQ(qm::CIRAFT.region(1).link, c.parent_link);
    }
    EXPECT_EQ(qm::CRAFT.zone(c.zone).thickness, 1000.0f);
    EXPECT_NEAR(qm::CRAFT.zone(c.zone).bottom_level, c.bottom, 1e-5);
    // The new zone record is filled but not counted, so the caller still sees the old number of
    // zones.
    EXPECT_EQ(qm::CRAFT.zone_count, c.zone_count);
    TearDown();
  }
}

// Both pits lie in region 1 and outside region 2. Each gets link -1, but the parent goes on
// pointing at region 4, the first one made.
TEST_F(PitToRegionTest, ParentKeepsItsFirstLink) {
  load(b);
  pit(1, 1500, 1500);
  pit(2, 10500, 1500);
  qm::PLASHTORAFT(1, 4);
  qm::PLASHTORAFT(2, 5);
  EXPECT_EQ(qm::CIRAFT.region(5).link, -1);
  EXPECT_EQ(qm::CIRAFT.region(1).link, 4);
}

TEST_F(PitToRegionTest, NoZoneRecordPastTheRoom) {
  load(b);
  pit(1, 1500, 1500);
  struct Case {
    int32_t zone_count, pit, region;
    bool told;
  } cases[] = {{51, 1, 4, true}, {50, 2, 4, false}, {2, 0, 4, false}, {2, 1, 0, false}, {2, 1, 101, false}};
  for (const auto& c : cases) {
    qm::CRAFT.zone_count = c.zone_count;
    // Copied after the zone count is set, so that the byte comparison below finds only what the
    // call itself changed.
    const qm::RaftBlock zones_before = qm::CRAFT;
    const qm::RAFT_REGION_RECORD region_before = qm::CIRAFT.region(4);
    const int32_t link_before = qm::CIRAFT.region(1).link;
    qmp::TranscriptCapture t;
    qm::PLASHTORAFT(c.pit, c.region);
    EXPECT_EQ(std::memcmp(&zones_before, &qm::CRAFT, sizeof zones_before), 0) << c.zone_count << " " << c.pit;
    EXPECT_EQ(std::memcmp(&region_before, &qm::CIRAFT.region(4), sizeof region_before), 0) << c.zone_count;
    EXPECT_EQ(qm::CIRAFT.region(1).link, link_before);
    // Only a full zone table is reported. A pit number outside 1 to the count, or a region number
    // of 0 or 101, is ignored in silence.
    EXPECT_EQ(t.contains("筏板分区超过 51 个"), c.told) << c.zone_count << " " << c.pit;
  }
}

// Mode 1 gives the top outline and top level, mode 2 the bottom ones, and mode 3 the outline
// widened by the slope at the parent's bottom. For region 2 that is 3000 - 500 = 2500. Levels come
// back in millimetres here, not metres. Region 1 has eight edges but four corners, as midpoints on
// a straight run are dropped.
TEST_F(RaftQueriesTest, OutlineAndLevelOfARegionInsideAnother) {
  load(b);
  struct Case {
    int32_t region, mode, room, n;
    float xmin, xmax, level;
  } cases[] = {
      {3, 2, 100, 4, 30000, 36000, -2000},  // no parent: the bottom outline, the bottom level
      {3, 1, 100, 4, 30000, 36000, -1200},
      {3, 3, 100, 4, 30000, 36000, -1200},
      {1, 2, 100, 4, -600, 12600, -2000},
      {2, 2, 100, 4, 3000, 9000, -3000},
      {2, 1, 100, 4, 3000, 9000, -1500},
      {2, 3, 100, 4, 2500, 9500, -2000},  // widened by 1000 x 0.5 up to the parent's bottom
      {2, 2, 2, 2, 3000, 9000, -3000},    // no more corners than the room
      {9, 1, 100, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<float> X(100, 0), Y(100, 0);
    int32_t count = -1;
    float level = -9;
    qm::SUBRAFTSHAPE(c.region, c.mode, count, X.data(), Y.data(), level, c.room);
    SCOPED_TRACE(testing::Message() << "region " << c.region << " mode " << c.mode);
    ASSERT_EQ(count, c.n);
    EXPECT_NEAR(level, c.level, 1e-3);
    // With room for two corners the outline is cut short and need not span its full width, so only
    // the count and the level are checked then.
    if (count == 4) {
      EXPECT_NEAR(*std::min_element(X.begin(), X.begin() + count), c.xmin, kTol);
      EXPECT_NEAR(*std::max_element(X.begin(), X.begin() + count), c.xmax, kTol);
    }
  }
}

}  // namespace
