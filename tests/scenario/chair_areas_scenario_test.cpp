// Chair and tie-bar areas on the example raft with bars on every layer, as an engineer lays them on
// the top-bar page: a window round the bay between grid lines 1-2 and A-B and a polygon round the bay
// east of it (over the arc of line A), the chair density of the first changed, one of its corners
// dragged to the next node north, the polygon deleted; saved, read again unchanged, and counted in the
// bar schedule of the working drawing.
//
// Worked by hand from the example's model (6000 mm bays; foundation beams 400 wide on grid lines 2
// and 3, a wall 240 wide on grid line 1 from B to D):
//   - the window's area: 36 m² less half the strip of the beam along its east edge,
//     (0.4 x 6 - 0.4²) / 2 = 1.12: 34.88 m², 69.76 chairs and ties: 70 each;
//   - reshaped to (0,0) (6000,0) (6000,6000) (0,12000): the trapezoid of 54 m² less 1.12 and half the
//     wall's strip along its west edge from B to C, (0.24 x 6 - 0.24²) / 2 = 0.6912: 52.1888 m²;
//     2.5 chairs a square metre give 130.472, 130 chairs; 2.0 ties 104.3776, 104 ties.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "blocks/param_blocks.h"
#include "fixtures/demo_bars.h"
#include "fixtures/loaded_project.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/schedule_dump.h"
#include "fixtures/test_paths.h"

namespace {

std::vector<unsigned char> bytes_of(const std::filesystem::path& p) {
  const std::string s = qmtest::read_file(p);
  return {s.begin(), s.end()};
}

class ChairAreasScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_for_the_working_drawing(dir_.path(), error)) << error;
  }
  qmtest::ScratchDir dir_;
};

TEST_F(ChairAreasScenario, AreasLaidEditedSavedAndCountedInTheSchedule) {
  auto laid = qmtest::run_qmhost_reviewed(dir_.path(),
                                          "load\n"
                                          "dialog ok\n"
                                          "page ID_QUILLMAR_UPREIN enter\n"
                                          "cmd QM_MADENG_SETAREA\n"
                                          "window -100 -100 6100 6100\n"
                                          "dialog ok\n"
                                          "tab\n"
                                          "fence 5900 -100 9000 -1350 12100 -100 12100 6100 5900 6100\n"
                                          "dialog ok\n"
                                          "esc\n"
                                          "export chairs.png\n"
                                          "export chairs.txt\n"
                                          // The sheet's pictures of the Z-type chair and of the tie.
                                          "export-preview chair-picture.png chair_picture\n"
                                          "export-preview chair-picture.txt chair_picture\n"
                                          "export-preview tie-picture.png tie_picture\n"
                                          "export-preview tie-picture.txt tie_picture\n"
                                          "cmd QM_MADENG_MODIDATA\n"
                                          "point 3000 3000\n"
                                          "dialog ok chair_density=2.5\n"
                                          "esc\n"
                                          // The north-west corner dragged to the node of grid lines 1 and C.
                                          "cmd QM_MADENG_MODIAREA\n"
                                          "point 3000 3000\n"
                                          "point 100 5900\n"
                                          "move 50 9000\n"
                                          "point 0 12000\n"
                                          "esc\n"
                                          "cmd QM_MADENG_DELAREA\n"
                                          "point 9000 2000\n"
                                          "esc\n"
                                          "export chairs-edited.png\n"
                                          "export chairs-edited.txt\n"
                                          "page ID_QUILLMAR_UPREIN leave\n"
                                          "cmd BAKUP\n"
                                          "close\n"
                                          "dialog ok choice=1\n"
                                          "unload\n",
                                          qmtest::reviewed_dir("chair-areas"));
  ASSERT_EQ(laid.run.exit_code, 0) << laid.run.transcript;
  EXPECT_TRUE(laid.dumps);
  const std::string& t = laid.run.transcript;
  // The sheet's counts on the window's area, as it opened.
  EXPECT_NE(t.find("chair_count: text \"\" = \"70\" (greyed)"), std::string::npos) << t;
  EXPECT_NE(t.find("tie_count: text \"\" = \"70\" (greyed)"), std::string::npos);

  const std::filesystem::path slab = dir_ / "DEMO-WQRAFT1.REI";
  const std::vector<unsigned char> saved = bytes_of(slab);
  {
    qmtest::LoadedProject project(dir_.path());
    ASSERT_EQ(qm::CMADENG.count, 1) << "the file keeps the areas in use only";
    const qm::MADENG_AREA& a = qm::CMADENG.area(1);
    EXPECT_EQ(a.in_use, 1);
    ASSERT_EQ(a.corner_count, 4);
    const float x[4] = {0, 6000, 6000, 0}, y[4] = {0, 0, 6000, 12000};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(a.x[k], x[k]) << k;
      EXPECT_EQ(a.y[k], y[k]) << k;
    }
    EXPECT_NEAR(a.net_area, 52.1888f, 1e-4f);
    EXPECT_EQ(a.chair_density, 2.5f);
    EXPECT_EQ(a.tie_density, 2.0f);
  }

  // Read again and saved at once, the slab data file comes out as it went in; then page 6 with the
  // schedule placed.
  auto counted = qmtest::run_qmhost_reviewed(dir_.path(),
                                             "load\n"
                                             "dialog ok\n"
                                             "cmd BAKUP\n"
                                             "page ID_QUILLMAR_TOTALREIN enter\n"
                                             "cmd QM_TOTALREIN_TABLE\n"
                                             "point 250 150\n"
                                             "export chair-schedule.png\n"
                                             "export chair-schedule.txt\n"
                                             "page ID_QUILLMAR_TOTALREIN leave\n"
                                             "close\n"
                                             "dialog ok choice=1\n"
                                             "unload\n",
                                             qmtest::reviewed_dir("chair-areas"));
  ASSERT_EQ(counted.run.exit_code, 0) << counted.run.transcript;
  EXPECT_TRUE(counted.dumps);
  EXPECT_TRUE(bytes_of(slab) == saved) << "the areas came back byte for byte";

  // The 24 bar rows of the fixture (marks up to 11), then the chair row (Z type: 100 + 2 (100 + 100))
  // and the tie row (L1 400), marked next and counted on the area.
  const std::string tab = qmtest::dump_schedule_file(bytes_of(dir_ / "Quillmar.TAB"));
  EXPECT_EQ(tab.substr(0, tab.find('\n')), "rows 26") << tab;
  EXPECT_NE(tab.find("row 25: mark 12  w2..w20: 1 130 1 10 0 101 100 100 100 0 0 0 0 0 500 1 0 0 0"), std::string::npos)
      << tab;
  EXPECT_NE(tab.find("row 26: mark 13  w2..w20: 1 104 1 10 0 3 400 0 0 0 0 0 0 0 400 1 0 0 0"), std::string::npos)
      << tab;
}

}  // namespace
