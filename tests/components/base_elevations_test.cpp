// Base elevations on a raft built for their order of precedence: a lattice of 5 by 4 nodes 6000 mm
// apart (node 1 + i + 5j at (6000 i, 6000 j), a column on each), an outer raft region over the whole
// lattice (zone 1: 600 thick from -2.0 m, top -1400) with an inner one over its south-west bay (zone
// 2: 800 from -2.5 m, top -1700); an isolated footing at node 13 (-1.8 m) that node 16 refers to, and
// node 17 referring to node 16; two pile caps on row 3 (y 12000), placement 1 at node 15 reaching
// x 5000..43000 (-2.4 m) and placement 2 at node 14 reaching x 5000..31000 (-2.6 m), both 1000 deep;
// a foundation beam from node 4 to node 9 (900 deep from -1.5 m: top -600); column caps 700 high
// under columns 9 (on the beam) and 3 (a stored elevation of 250). East of the raft, outside every
// region: a strip footing from node 21 to 22 (500 high, 800 in all, bottom -1.6 m: top -800, columns
// on it at -1100), walls and FWA walls on it, over it and beside it, and a footing level of -3.0 m at
// node 23. Every expected level is worked by hand from these numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "blocks/component_blocks.h"
#include "blocks/model_blocks.h"
#include "components/base_elevations.h"
#include "model/component_interface.h"
#include "model/component_store.h"
#include "model/int_rec_stores.h"
#include "platform/host/host_blocks.h"
#include "tests/components/drawing_host.h"

namespace qm {
namespace {

constexpr float kNear = 0.01f;

int lattice(int i, int j) { return 1 + i + 5 * j; }

// A four-corner cap type of one step, width x 1000 about its reference point.
void cap_type(int32_t t, float width, float level) {
  qmp::DAIS_RECORD& r = qmp::CDAIS.caps[t - 1];
  r = qmp::DAIS_RECORD{};
  r.outline_kind = 4;
  r.step_count = 1;
  r.word4 = level;
  r.step_integers[0] = 1000;
  const float x[] = {-width / 2, width / 2, width / 2, -width / 2}, y[] = {-500, -500, 500, 500};
  std::copy(x, x + 4, r.step_x[0]);
  std::copy(y, y + 4, r.step_y[0]);
  qmp::CDAIS.count = std::max(qmp::CDAIS.count, t);
}

void place(int32_t c, int32_t type, int32_t node) {
  const qmp::DAIS_PLACE_RECORD r{type, node, 0, 0, 0};
  std::memcpy(qmp::CIDAIS.names[c - 1], &r, sizeof r);
  qmp::CIDAIS.count = std::max(qmp::CIDAIS.count, c);
}

void footing_type(int32_t t, float level) {
  CRAFTLOAD.cap_kinds[t - 1] = CAP_KIND_RECORD{};
  CRAFTLOAD.cap_kinds[t - 1].level = level;
}

class BaseElevations : public qmtest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    qmtest::ModelBuilder b;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 5; ++i) b.node(6000.0f * i, 6000.0f * j);
    const int east[] = {b.node(30000, 0), b.node(36000, 0), b.node(42000, 0), b.node(30000, 6000), b.node(36000, 6000)};
    for (int j = 0; j < 4; ++j) b.straight_grid_line({lattice(0, j), lattice(1, j), lattice(2, j), lattice(3, j), lattice(4, j)});
    for (int i = 0; i < 5; ++i) b.straight_grid_line({lattice(i, 0), lattice(i, 1), lattice(i, 2), lattice(i, 3)});
    b.straight_grid_line({east[0], east[1], east[2]});
    b.straight_grid_line({east[0], east[3]});
    b.straight_grid_line({east[3], east[4]});
    const int cs = b.column_section(500, 500);
    for (int n = 1; n <= 20; ++n) b.column(n, cs);
    b.column(east[0], cs);  // column 21

    qm::WqStripSection s;
    s.kind = 4;
    s.h = 500;
    s.h1_or_wlh = 800;
    s.bottom_value = -1.6f;
    b.footing(east[0], east[1], b.strip_section(s));
    const int ws = b.wall_section(240);
    b.wall(east[0], east[3], ws);  // 1: one end on the strip footing
    b.wall(east[3], east[4], ws);  // 2: on nothing
    b.wall(east[0], east[1], ws);  // 3: on the strip footing
    b.wall(east[0], east[2], ws);  // 4: over the strip footing and beyond it
    b.wall(east[1], east[2], ws);  // 5: beside it, from its end to the footing level of node 23
    b.fbeam(lattice(3, 0), lattice(3, 1), b.fbeam_section(400, 900, -1.5f));

    const int outer = b.raft_zone(600, -2.0f), inner = b.raft_zone(800, -2.5f);
    std::vector<int> ring;
    for (int i = 0; i < 4; ++i) ring.push_back(b.segment(lattice(i, 0), lattice(i + 1, 0)));
    for (int j = 0; j < 3; ++j) ring.push_back(b.segment(lattice(4, j), lattice(4, j + 1)));
    for (int i = 4; i > 0; --i) ring.push_back(b.segment(lattice(i - 1, 3), lattice(i, 3)));
    for (int j = 3; j > 0; --j) ring.push_back(b.segment(lattice(0, j - 1), lattice(0, j)));
    b.raft_region(outer, ring);
    b.raft_region(inner, {b.segment(lattice(0, 0), lattice(1, 0)), b.segment(lattice(1, 0), lattice(1, 1)),
                          b.segment(lattice(0, 1), lattice(1, 1)), b.segment(lattice(0, 0), lattice(0, 1))},
                  0, -1);

    b.col_cap_kind({1200, 1200, 700, 700});
    b.col_cap({lattice(3, 1), 9, 0, kUnsetElevation});
    b.col_cap({lattice(2, 0), 3, 0, 250.0f});
    Load(b);

    CRAFTLOAD.cap_words[13 - 1].kind = 1;
    CRAFTLOAD.cap_words[16 - 1].kind = -13;
    CRAFTLOAD.cap_words[17 - 1].kind = -16;
    CRAFTLOAD.cap_words[23 - 1].kind = 2;
    footing_type(1, -1.8f);
    footing_type(2, -3.0f);
    cap_type(1, 38000, -2.4f);
    cap_type(2, 26000, -2.6f);
    place(1, 1, 15);
    place(2, 2, 14);
    // FWA walls as walls 3 and 4 (on grid line 10, the one east along y 0).
    for (int32_t second : {22, 23}) {
      int32_t type = kTypeFwaWall, first = 21, line = 10, ecc = 0, section = 1, at = 0, count = 0;
      ADDHZCOMPONENTDATA(type, first, second, line, ecc, section, at, count);
    }
  }
  static float Wall(int32_t w) {
    return CVTDRAW.vtelv[CVTDRAW.wall_start + w - 1];
  }
};

TEST_F(BaseElevations, EachComponentStartsOnWhatCarriesItFirst) {
  const int32_t compute = 1;
  EXPECT_EQ(GETCOLUMNBASEQ(1), 0.0f) << "before any computation";
  CBELV(compute);
  struct Case {
    const char* what;
    int32_t column;
    float level;
  } cases[] = {
      {"an isolated footing inside both caps and the outer region keeps the footing's level", 13, -1800},
      {"a node naming node 13's footing", 16, -1800},
      {"a node naming a node that names another: no footing, the outer region's edge", 17, -1400},
      {"covered by both caps: the first", 12, -2400},
      {"its own cap, after the first cap covered it", 14, -2600},
      {"its own cap, then covered by the second", 15, -2400},
      {"not reached by either cap: the outer region's edge", 11, -1400},
      {"on the foundation beam", 4, -600},
      {"inside the inner region only", 7, -1700},
      {"on both regions' straight edges: the outer region's level", 1, -1400},
      {"on the outer edge and the inner region's corner", 2, -1400},
      {"inside the outer region", 8, -1400},
      {"on its column cap over the beam: -600 + 700", 9, 100},
      {"on its column cap of stored elevation 250: 250 + 700", 3, 950},
      {"at the end of the strip footing: its bottom and section height", 21, -1100},
  };
  for (const Case& c : cases) EXPECT_NEAR(GETCOLUMNBASEQ(c.column), c.level, kNear) << c.what;
  for (int32_t bad : {0, -1, 22}) EXPECT_EQ(GETCOLUMNBASEQ(bad), 0.0f) << "column " << bad;

  struct WallCase {
    const char* what;
    int32_t wall;
    float level;
  } walls[] = {
      {"one end on the strip footing's top", 1, -800},
      {"neither end set", 2, 0},
      {"on the strip footing", 3, -800},
      {"spanning the strip footing, after wall 3 did: the scan goes on", 4, -800},
      {"beside it: the mean of its end's -800 and node 23's -3000", 5, -1900},
  };
  ASSERT_EQ(CVTDRAW.wall_start, 22);
  for (const WallCase& w : walls) EXPECT_NEAR(Wall(w.wall), w.level, kNear) << w.what;
  // The FWA walls as walls 3 and 4: the scan stops at the first, the second stands on its nodes.
  ASSERT_EQ(CVTDRAW.fwa_start, 27);
  EXPECT_NEAR(CVTDRAW.vtelv[27], -800, kNear);
  EXPECT_NEAR(CVTDRAW.vtelv[28], -1900, kNear);

  // The column caps' sections, and their elevations handed back to the store.
  ASSERT_EQ(CVTDRAW.cap_start, 29);
  EXPECT_EQ(CVTDRAW.total, 31);
  EXPECT_NEAR(CVTDRAW.vtelv[29], -600, kNear);
  EXPECT_NEAR(CVTDRAW.vtelv[30], 250, kNear);
  float stored = 0;
  FINDCOLCAPB(0, 1, stored);
  EXPECT_NEAR(stored, -600, kNear);

  // A pile cap placed at the footing's own node gives its level; a stored cap elevation stays what
  // the first computation found though the beam under it moves.
  place(3, 2, 13);
  int32_t section = 1, b = 400, h = 900, b2 = 400, h2 = 0, h3 = 0, seventh = 0;
  float level = -1.0f;
  SETFBEAMDATA(section, b, h, b2, h2, h3, level, seventh);
  CBELV(compute);
  EXPECT_NEAR(GETCOLUMNBASEQ(13), -2600, kNear);
  EXPECT_NEAR(GETCOLUMNBASEQ(4), -100, kNear);
  EXPECT_NEAR(GETCOLUMNBASEQ(9), 100, kNear);
}

TEST_F(BaseElevations, TheModesAndTheRegisteredSections) {
  const int32_t clear = 0, compute = 1, ready = 2;
  CBELV(compute);
  EXPECT_EQ(CVTDRAW.column_start, 1);
  // The walls stand in 3-D on their section of the table, within its length.
  float level = 0;
  EXPECT_TRUE(CHzComponent::GetWallBottomLevel(5, level));
  EXPECT_NEAR(level, -1900, kNear);
  EXPECT_FALSE(CHzComponent::GetWallBottomLevel(6, level));
  EXPECT_TRUE(CHzComponent::GetFwaBottomLevel(2, level));
  EXPECT_NEAR(level, -1900, kNear);
  EXPECT_FALSE(CHzComponent::GetFwaBottomLevel(3, level));
  CBELV(clear);
  EXPECT_EQ(CVTDRAW.vtelv[0], -1.0f);
  EXPECT_EQ(CVTDRAW.total, 0);
  EXPECT_NEAR(GETCOLUMNBASEQ(13), -1800, kNear) << "a clear keeps the entries";
  CBELV(ready);
  EXPECT_EQ(CVTDRAW.vtelv[0], 0.0f);
  EXPECT_EQ(CVTDRAW.total, 31);
  // The upper elevation is the host's: no mode stores into it.
  CVTDRAW.upelv = 3200.0f;
  CBELV(compute);
  EXPECT_EQ(GETUPELV(), 3200.0f);
  CVTDRAW.upelv = -20000000.0f;
  EXPECT_EQ(GETUPELV(), 0.0f);
}

TEST_F(BaseElevations, SectionsStayWithinTheTablesRoom) {
  // A wall count from the host beyond every limit: the walls take what the room leaves after the
  // columns, the FWA walls and caps nothing, and no entry is written past the table.
  qmp::CHVGJBZ.wall_count = 1 << 30;
  CBELV(1);
  EXPECT_EQ(CVTDRAW.wall_start, 22);
  EXPECT_EQ(CVTDRAW.cap_start, kElevationTableRoom);
  EXPECT_EQ(CVTDRAW.total, kElevationTableRoom);
  EXPECT_NEAR(Wall(1), -800, kNear);
  EXPECT_EQ(Wall(6), 0.0f) << "a wall the store does not hold stands on nothing";
  // The caps still set their columns though the table has no room for their own entries.
  EXPECT_NEAR(GETCOLUMNBASEQ(9), 100, kNear);
}

TEST_F(BaseElevations, ANodeWithoutAPlaceLiesInNoOutline) {
  // A damaged node table: node 12, under both caps and inside the outer region, has no finite place.
  qmp::CXY_HV_FDT.xy[11][0] = std::numeric_limits<float>::quiet_NaN();
  CBELV(1);
  EXPECT_EQ(GETCOLUMNBASEQ(12), 0.0f);
  EXPECT_NEAR(GETCOLUMNBASEQ(13), -1800, kNear);
  EXPECT_NEAR(GETCOLUMNBASEQ(14), -2600, kNear);
}

TEST_F(BaseElevations, RegionLevelsAndABrokenChainOfParents) {
  struct Case {
    const char* what;
    std::vector<int32_t> links;
    std::vector<int32_t> levels;
    int32_t deepest;
  } cases[] = {
      {"two top-level regions and a chain of three", {0, -1, 5, -2, -4}, {1, 2, 1, 3, 4}, 4},
      {"a loop and a region inside itself are never reached", {0, -3, -2, -4, -1}, {1, 0, 0, 0, 2}, 2},
      {"a parent outside the table", {-7, 0}, {0, 1}, 1},
  };
  for (const Case& c : cases) {
    CIRAFT.region_count = static_cast<int32_t>(c.links.size());
    for (size_t i = 0; i < c.links.size(); ++i) CIRAFT.regions[i].link = c.links[i];
    std::vector<int32_t> levels(c.links.size(), -9);
    int32_t deepest = 0;
    RAFTLEVEL(deepest, levels.data());
    EXPECT_EQ(levels, c.levels) << c.what;
    EXPECT_EQ(deepest, c.deepest) << c.what;
  }
  // The computation ends with such regions in the model, and passes over them.
  CIRAFT.region_count = 2;
  CIRAFT.regions[0].link = -2;
  CIRAFT.regions[1].link = -1;
  CBELV(1);
  EXPECT_NEAR(GETCOLUMNBASEQ(8), 0, kNear) << "no region reaches it";
}

}  // namespace
}  // namespace qm
