// The host computes the base elevations of the raft with piles (the fixtures' pile_raft_model, with
// the footings and cap placements the host writes into its blocks, as the pile drawings scenario has
// them) with column caps under columns 6 and 9, asks for the bases of five columns, sets the upper
// elevation, and draws the columns, the column caps and the walls on the plan (reviewed dumps) and in
// 3-D, where every column and wall stands from its base up to the upper elevation. The slab file
// stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixtures/model_builder.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "fixtures/view_mesh.h"

namespace {

using qmtest::read_file;

const char* const kSetUp =
    "load\n"
    "dialog ok\n"
    "cmd BAKUP\n";

const char* const kScript =
    // The footings and placements of the pile drawings scenario: isolated footings at node 4 (type 1,
    // -1.8 m) and node 8 (type 2, -2.2 m), node 12 with node 8's; the round cap at node 13 (-2.5 m),
    // the block cap at node 16 moved and turned (-2.4 m), a third placement repeating the second.
    "poke CRAFTLOAD 1668 i4 1\n"
    "poke CRAFTLOAD 1672 r4 0 0 30\n"
    "poke CRAFTLOAD 1732 i4 2\n"
    "poke CRAFTLOAD 1796 i4 -8\n"
    "poke CRAFTLOAD 193756 i4 2 2400 1600 0 0 0 2000 1200 0 0 0 500 400 0 0 0 2\n"
    "poke CRAFTLOAD 193828 r4 -1.8\n"
    "poke CRAFTLOAD 193848 i4 0 3000 1000 0 0 0 3000 1000 0 0 0 300 500 0 0 0 2\n"
    "poke CRAFTLOAD 193920 r4 -2.2\n"
    "poke CRAFTLOAD 221356 i4 2\n"
    "poke CIDAIS 0 i4 3\n"
    "poke CIDAIS 4 i4 1 13\n"
    "poke CIDAIS 12 r4 0 0 0\n"
    "poke CIDAIS 24 i4 2 16\n"
    "poke CIDAIS 32 r4 -1500 -1000 0.3\n"
    "poke CIDAIS 44 i4 -2 1\n"
    "poke CIDAIS 52 r4 0 0 0\n"
    "poke CIDAIS 20484 r4 15 18 20\n"
    "call CBELV 1\n"
    "call GETCOLUMNBASEQ 4\n"
    "call GETCOLUMNBASEQ 13\n"
    "call GETCOLUMNBASEQ 7\n"
    "call GETCOLUMNBASEQ 5\n"
    "call GETCOLUMNBASEQ 9\n"
    // The upper elevation, 3 m; labels 3 by 2 at scale 100.
    "poke CVTDRAW 192024 r4 3000\n"
    "poke CCMPNTDRAWPARA 0 i4 2\n"
    "poke CCMPNTDRAWPARA 24 r4 100 3 2\n"
    "call DRW_WA 0\n"
    "call DRW_COLCAP 0\n"
    "call DRW_CL 0\n"
    "export columns.png\n"
    "export columns.txt\n"
    // Column 6 and its cap go (the cap by its column's node), and nothing else.
    "call ERASE_CL 6\n"
    "call ERASE_COLCAP 6\n"
    "export erased.png\n"
    "export erased.txt\n"
    // The 3-D model: the raft region, the footings and caps, the walls, the column caps, the columns.
    "poke CCMPNTDRAWPARA 0 i4 3\n"
    "model-3d begin\n"
    "call DRW_RAFT 0\n"
    "call DRW_DJ 0\n"
    "call DRW_DAIS 0\n"
    "call DRW_WA 0\n"
    "call DRW_COLCAP 0\n"
    "call DRW_CL 0\n"
    "model-3d end\n"
    "export-3d model.png\n"
    "export-3d model.obj\n"
    "cmd BAKUP\n";

class ColumnDrawingsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    qmtest::copy_example_project(dir_.path());
    qmtest::ModelBuilder b = qmtest::pile_raft_model();
    // Column 9 on a cap 1200 square and 800 high whose lower 400 are a block, then tapering to the
    // column; column 6 on one 1000 square and 500 high in one piece. Neither has an elevation yet.
    b.col_cap_kind({1200, 1200, 800, 400});
    b.col_cap_kind({1000, 1000, 500, 500});
    b.col_cap({9, 9, 0, 10000000.0f});
    b.col_cap({6, 6, 1, 10000000.0f});
    b.write(dir_ / "wqdat.wq");
    std::ofstream(dir_ / "Tarvik.ini") << "layer 桩 140 6 1 0\n";
  }
  qmtest::ScratchDir dir_;
};

TEST_F(ColumnDrawingsScenario, BasesOfColumnsAndWallsThenTheirDrawings) {
  auto r = qmtest::run_drawing_reviewed(dir_.path(), kSetUp, std::string(kSetUp) + kScript,
                                        qmtest::reviewed_dir("column-drawings"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);

  // Worked by hand: column 4 on its footing (-1.8 m); 13 on the round cap (-2.5 m); 7 on the
  // foundation beams of line 3 (900 deep from -1.5 m: 1000 x (0.001 x 900 - 1.5) in 4-byte reals, as
  // the host's level is); 5 on the raft region's edge (zone 1, 600 from -2.0 m); 9 on its column cap,
  // which stands on that edge: -1400 + 800.
  const std::string& t = r.run.transcript;
  struct Base {
    int column;
    const char* level;
  } bases[] = {{4, "-1800"}, {13, "-2500"}, {7, "-599.99994"}, {5, "-1400"}, {9, "-600"}};
  for (const Base& b : bases)
    EXPECT_NE(t.find("call GETCOLUMNBASEQ(" + std::to_string(b.column) + ")\n  -> result=" + b.level + "\n"),
              std::string::npos)
        << "column " << b.column << "\n" << t;

  // In the model, each column (colour 6, a 500 square at its node) stands from its base up to 3000.
  std::map<int, double> expected_base = {{1, -1400}, {4, -1800}, {5, -1400}, {6, -100}, {7, -600},
                                         {8, -2200}, {9, -600},  {12, -2200}, {13, -2500}, {16, -2400}};
  std::map<int, std::set<double>> levels;
  std::set<double> wall_levels;
  for (const auto& face : qmtest::read_view_mesh(dir_ / "model.obj").faces) {
    if (face.material == "colour_2") {
      for (const auto& q : face.points) wall_levels.insert(q[2]);
    } else if (face.material == "colour_6") {
      for (const auto& q : face.points) {
        const int node = 1 + static_cast<int>(std::lround(q[0] / 6000)) + 4 * static_cast<int>(std::lround(q[1] / 6000));
        if (std::fabs(q[0] - 6000 * std::lround(q[0] / 6000)) <= 250.01 &&
            std::fabs(q[1] - 6000 * std::lround(q[1] / 6000)) <= 250.01)
          levels[node].insert(q[2]);
      }
    }
  }
  for (const auto& [column, base] : expected_base)
    EXPECT_EQ(levels[column], (std::set<double>{base, 3000})) << "column " << column;
  // The walls (colour 2) up to 3000 as well: the three of line D on their strip footings' top (the
  // section's bottom at 0.0 m, its 400 and the brick foot's two courses of 60 above it: 520), the one
  // of line 1 on the raft region's edge at both its ends (-1400).
  EXPECT_EQ(wall_levels, (std::set<double>{520, -1400, 3000}));
}

}  // namespace
