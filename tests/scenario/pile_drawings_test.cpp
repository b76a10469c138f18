// The host draws the isolated footings, piles and pile caps of a raft with piles (the fixtures'
// pile_raft_model, the footings and placements written by the host into its blocks) through the
// plug-in's drawing routines: on the plan (reviewed dumps), two items erased, and in 3-D, where a
// pile's top is the level of the beam or raft region above it. The slab file stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fixtures/model_builder.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "fixtures/view_mesh.h"

namespace {

using qmtest::read_file;

// The host's writing of the blocks the drawings read, and the first save.
const char* const kSetUp =
    "load\n"
    "dialog ok\n"
    "cmd BAKUP\n";

const char* const kScript =
    // Plan drawing, pile lengths as labels, labels 3 by 2 at scale 100; the pile layer in solid lines.
    "poke CCMPNTDRAWPARA 0 i4 2\n"
    "poke CCMPNTDRAWPARA 20 i4 1\n"
    "poke CCMPNTDRAWPARA 24 r4 100 3 2\n"
    "poke LTR_WQHVSGT_PARA 8 i4 1\n"
    // Isolated footings: type 1 (stepped, code 2) at node 4 turned 30 degrees, type 2 (sloped, code 0)
    // at node 8, node 12 with node 8's footing.
    "poke CRAFTLOAD 1668 i4 1\n"
    "poke CRAFTLOAD 1672 r4 0 0 30\n"
    "poke CRAFTLOAD 1732 i4 2\n"
    "poke CRAFTLOAD 1796 i4 -8\n"
    "poke CRAFTLOAD 193756 i4 2 2400 1600 0 0 0 2000 1200 0 0 0 500 400 0 0 0 2\n"
    "poke CRAFTLOAD 193828 r4 -1.8\n"
    "poke CRAFTLOAD 193848 i4 0 3000 1000 0 0 0 3000 1000 0 0 0 300 500 0 0 0 2\n"
    "poke CRAFTLOAD 193920 r4 -2.2\n"
    "poke CRAFTLOAD 221356 i4 2\n"
    // Type 1 named, type 2 labelled by the prefix and its number.
    "poke CRAFTLOAD 221360 i4 2\n"
    "poke CRAFTLOAD 221364 text DJ\n"
    "poke CRAFTLOAD 221384 text J-阶形\n"
    // Footing kinds of nodes 4, 8, 13 and 16 (9: no name, so node 16 keeps node 15's).
    "poke CVTDRAW 32012 i4 2\n"
    "poke CVTDRAW 32028 i4 5\n"
    "poke CVTDRAW 32048 i4 100\n"
    "poke CVTDRAW 32060 i4 9\n"
    // Cap placements: the round type at node 13, the block at node 16 moved and turned, a third
    // placement repeating the second; their piles 15, 18 and 20 m long.
    "poke CIDAIS 0 i4 3\n"
    "poke CIDAIS 4 i4 1 13\n"
    "poke CIDAIS 12 r4 0 0 0\n"
    "poke CIDAIS 24 i4 2 16\n"
    "poke CIDAIS 32 r4 -1500 -1000 0.3\n"
    "poke CIDAIS 44 i4 -2 1\n"
    "poke CIDAIS 52 r4 0 0 0\n"
    "poke CIDAIS 20484 r4 15 18 20\n"
    "call DRW_DJ 0\n"
    "call DRW_DJKIND 0\n"
    "call DRW_PILE 0\n"
    "call DRW_DAIS 0\n"
    "call DRAW_PILE 0\n"
    "export piles.png\n"
    "export piles.txt\n"
    // The block cap and the pile outside the raft go, and nothing else.
    "call ERASE_DAIS 2\n"
    "call ERASE_PILE 3\n"
    "export erased.png\n"
    "export erased.txt\n"
    // The 3-D model: the raft region, the beams, the footings, the piles and the caps.
    "poke CCMPNTDRAWPARA 0 i4 3\n"
    "model-3d begin\n"
    "call DRW_RAFT 0\n"
    "call DRW_FBEAM 0\n"
    "call DRW_DJ 0\n"
    "call DRW_PILE 0\n"
    "call DRW_DAIS 0\n"
    "model-3d end\n"
    "export-3d model.png\n"
    "export-3d model.obj\n"
    "cmd BAKUP\n";

class PileDrawingsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::copy_example_project(dir_.path());
    qmtest::pile_raft_model().write(dir_ / "wqdat.wq");
    std::ofstream(dir_ / "Tarvik.ini") << "layer 桩 140 6 1 0\n";
  }
  qmtest::ScratchDir dir_;
};

TEST_F(PileDrawingsScenario, FootingsPilesAndCapsOnThePlanAndInThreeD) {
  auto r = qmtest::run_drawing_reviewed(dir_.path(), kSetUp, std::string(kSetUp) + kScript,
                                        qmtest::reviewed_dir("pile-drawings"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  // The erasing calls take the block cap (its outline, four piles and label) and pile 3 (its circle
  // and label): 77 entities, then 69 (worked from the dumps).
  const std::string& t = r.run.transcript;
  EXPECT_NE(t.find("exported: piles.txt (77 entities)"), std::string::npos) << t;
  EXPECT_NE(t.find("exported: erased.txt (69 entities)"), std::string::npos) << t;

  // The piles in the model (colour 13): pile 1 in the beam of line 2 tops at the beam's level, -1.5 m,
  // and goes 12 m down; pile 2 under the raft tops at the region's level, -2.0 m (its zone's bottom,
  // without its height), 10 m; pile 3 under neither at 0.0, 8 m.
  struct Pile {
    double x, y;
    std::set<double> levels;
  } piles[] = {{6000, 3000, {-1500, -13500}}, {3000, 9000, {-2000, -12000}}, {21000, 9000, {0, -8000}}};
  std::vector<std::set<double>> found(3);
  for (const auto& face : qmtest::read_view_mesh(dir_ / "model.obj").faces) {
    if (face.material != "colour_13") continue;
    for (const auto& q : face.points)
      for (int p = 0; p < 3; ++p)
        if (std::hypot(q[0] - piles[p].x, q[1] - piles[p].y) < 400) found[p].insert(q[2]);
  }
  for (int p = 0; p < 3; ++p) EXPECT_EQ(found[p], piles[p].levels) << "pile " << p + 1;
}

}  // namespace
