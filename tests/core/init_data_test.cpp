// INITDATA's defaults, the lap table derived from the anchorage defaults, and the anchorage lookup.
#include <gtest/gtest.h>

#include "base/lap_tables.h"
#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "core/init_data.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"

namespace {

// The tests run the module's set-up routines on shared global blocks and read the result back from
// those blocks. INITDATA leaves the seismic class as it finds it, and the lap table is worked from
// that class, so a test chooses it before the call that fills the table. INIT_LAP_LENGTH refills
// the cells of one lap class, and INIT_LA_LENGTH sets the anchorage factors that are multiplied by
// a bar's diameter.
class InitData : public qmtest::FreshBlocks {
 protected:
  // A project folder without host settings: the host's defaults answer.
  qmtest::ScratchDir dir_;
  // Declared after dir_ because members are built in order of declaration and this one needs the
  // folder's path.
  qmtest::CurrentDir here_{dir_.path()};
};

TEST_F(InitData, SetsEveryDefaultAndLeavesTheSlabsOwnWords) {
  qm::CNETDATA.current_page = 6;
  qm::CNETDATA.netline_count = 40;
  qm::CEDITSTACK.net_changed = 1;
  qm::CREINSITE.count = 7;
  qm::CREINPARA.seismic_class = 3;
  qm::CREINLIB.diameter_switches[15] = 1;
  qm::CLAYREIN.concrete_grade = 35;
  qm::CCALCREIN.method = 2;
  qm::CREINTABLE.row_count = 5;
  qm::CSECTION.count = 4;
  qm::INITDATA();

  const auto& lib = qm::CREINLIB;
  struct Case {
    const char* what;
    // Doubles hold both integer and float words. The comparison is exact, so a float default is
    // written double(0.4f); a plain 0.4 would differ.
    double got, want;
  } cases[] = {
      {"current page", double(qm::CNETDATA.current_page), 0},
      {"net-line count kept", double(qm::CNETDATA.netline_count), 40},
      {"rectangle mode", double(qm::CEDITSTACK.rect_mode), 1},
      {"rectangle length", double(qm::CEDITSTACK.rect_length), 1000},
      {"rectangle width", double(qm::CEDITSTACK.rect_width), 1000},
      {"net-changed flag", double(qm::CEDITSTACK.net_changed), 0},
      {"next bar mark", double(qm::CEDITSTACK.next_mark), 1.0},
      {"bar count kept", double(qm::CREINSITE.count), 7},
      {"computed method", double(qm::CCALCREIN.method), 0},
      {"computed top cover", double(qm::CCALCREIN.top_cover), 40},
      {"computed bottom cover", double(qm::CCALCREIN.bottom_cover), 40},
      {"schedule rows", double(qm::CREINTABLE.row_count), 0},
      {"section count", double(qm::CSECTION.count), 0},
      {"section start number", double(qm::CSECTION.start_number), 1},
      {"section placement", double(qm::CSECTION.placement), 1},
      {"section word", double(qm::CSECTION.section_word), 0},
      {"first drawing factor", double(qm::CDRAWPARA.draw_factor1), 1.0},
      {"band switch", double(qm::CDRAWPARA.band_switch), 1},
      {"drawing value 3", double(qm::CDRAWPARA.draw_value3), double(0.4f)},
      {"drawing value 4", double(qm::CDRAWPARA.draw_value4), 1.0},
      {"schedule flag", double(qm::CWORKDRAW.schedule_flag), -1},
      {"second scope word", double(qm::CWORKDRAW.scope_words[1]), -1},
      {"cover", double(qm::CREINPARA.cover), 40},
      {"seismic class kept", double(qm::CREINPARA.seismic_class), 3},
      {"lap class", double(qm::CLAPPARA.lap_class), 0},
      {"lap-count switch", double(qm::CLAPPARA.lap_count_switch), 1},
      {"layout grade", double(qm::CLAYREIN.grade), 2},
      {"concrete grade kept", double(qm::CLAYREIN.concrete_grade), 35},
      {"8 mm offered", double(lib.diameter_switches[0]), 0},
      {"10 mm offered", double(lib.diameter_switches[1]), 0},
      {"12 mm offered", double(lib.diameter_switches[2]), 1},
      {"50 mm offered", double(lib.diameter_switches[14]), 1},
      {"switch 16 kept", double(lib.diameter_switches[15]), 1},
      {"spacing count", double(lib.spacing_count), 7},
      {"last spacing", double(lib.spacings[6]), 300},
      {"combination count", double(lib.combination_count), 91},
      {"first combination", double(lib.combinations[0]), 120100},
      {"eighth combination", double(lib.combinations[7]), 140100},
      {"last combination", double(lib.combinations[90]), 500300},
      {"grade 1 top limit", double(qm::CLAPPARA.joints[0].limits[3]), 32},
      {"grade 1 third method", double(qm::CLAPPARA.joints[0].methods[2]), 6},
      {"grade 3 top limit", double(qm::CLAPPARA.joints[2].limits[3]), 50},
      {"grade 2 fourth method", double(qm::CLAPPARA.joints[1].methods[3]), 4},
      {"first stock length", double(qm::CLAPPARA.joints[1].stock_lengths[0]), 12000},
      {"text sizes read", double(qm::CREINPARA.text_sizes[qm::kTextBarLabel].height > 0), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // A combination is diameter x 10000 + spacing, so 120100 is 12 mm at 100. Seven spacings for
  // each of 13 diameters make the 91 entries, and index 7 starts the second diameter, 14 mm.
  for (int i = 0; i < lib.combination_count; ++i) EXPECT_GE(lib.combinations[i] / 10000, 12) << "no 8 or 10 mm";
}

TEST_F(InitData, FillsAllThreeLapClassesFromTheAnchorageDefaults) {
  qm::CREINPARA.seismic_class = 0;
  qm::INITDATA();
  // Worked from the anchorage defaults of seismic classes 0 and 1 at <=C20, times 1.2, 1.4 and 1.6.
  const int32_t want[3][10] = {{43, 43, 53, 59, 66, 73, 64, 70, 79, 88},
                               {50, 50, 62, 69, 77, 85, 74, 81, 92, 102},
                               {58, 58, 70, 78, 88, 98, 85, 93, 106, 117}};
  // Types count from 1, lap classes from 0. Cells are rounded to the nearest whole number: 36 x
  // 1.2 = 43.2 gives 43, while 36 x 1.6 = 57.6 gives 58.
  for (int k = 0; k < 3; ++k)
    for (int t = 1; t <= 10; ++t) EXPECT_EQ(qm::CLAPPARA.lap[qm::lap_index(t, 1, k)], want[k][t - 1]) << k << " " << t;
  // The last cell of the table: type 10 at >=C40, lap class 2: 47 x 1.6 = 75.2.
  EXPECT_EQ(qm::CLAPPARA.lap[149], 75);
}

TEST_F(InitData, RefillsOnlyTheCurrentLapClass) {
  qm::CREINPARA.seismic_class = 0;
  qm::INITDATA();
  const auto before = qm::CLAPPARA;
  // Class 2 has other factors than class 0 (33 against 36 for type 1 at <=C20), so a refilled cell
  // shows a new value.
  qm::CREINPARA.seismic_class = 2;
  qm::CLAPPARA.lap_class = 1;
  qm::INIT_LAP_LENGTH();
  for (int j = 0; j < 150; ++j) {
    // Ten types by five concrete columns make 50 cells per lap class, so class 1 owns cells 50 to
    // 99.
    if (j >= 50 && j < 100) continue;
    EXPECT_EQ(qm::CLAPPARA.lap[j], before.lap[j]) << j;
  }
  EXPECT_EQ(qm::CLAPPARA.lap[qm::lap_index(1, 1, 1)], 46);  // 33 x 1.4 = 46.2
  EXPECT_EQ(qm::CLAPPARA.lap[qm::lap_index(10, 5, 1)], 60);  // 43 x 1.4 = 60.2
}

TEST_F(InitData, AnchorageDefaultsFollowTheirThreeTables) {
  qm::INIT_LA_LENGTH();
  // s is one above the seismic class word, so class 2 reads s = 3. t is the bar type, 1 to 10, and
  // c the concrete column, from 1 (<=C20) to 5 (>=C40).
  struct Case {
    int s, t, c, want;
  } cases[] = {
      {1, 1, 1, 36}, {2, 3, 2, 38}, {1, 10, 5, 47}, {3, 1, 1, 33}, {3, 6, 3, 43},
      {3, 10, 5, 43}, {4, 1, 1, 31}, {5, 9, 4, 41}, {5, 10, 5, 41}, {4, 4, 2, 37},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qm::CREINPARA.anchorage[qm::anchorage_index(c.s, c.t, c.c)], c.want) << c.s << " " << c.t << " " << c.c;
}

TEST_F(InitData, AnchorageLengthIsTheTableTimesTheDiameterAndAtLeast250) {
  qm::INIT_LA_LENGTH();
  // Grades 1, 2 and 3 start at types 1, 3 and 7. Coating adds 2 for grades 2 and 3, and a diameter
  // above 25 adds 1, so a coated 26 mm bar of grade 3 is 7 + 2 + 1 = 10.
  struct Case {
    int seismic, grade, concrete, d, coated2, coated3, want;
  } cases[] = {
      {0, 2, 30, 25, 0, 0, 25 * 34},   // type 3, C30
      {0, 2, 30, 26, 0, 0, 26 * 38},   // d > 25: type 4
      {0, 2, 30, 25, 1, 0, 25 * 43},   // coated: type 5
      {0, 3, 30, 26, 0, 1, 26 * 56},   // grade 3 coated, d > 25: type 10
      {0, 1, 20, 25, 1, 1, 25 * 36},   // grade 1 ignores the coating switches
      {0, 1, 40, 26, 0, 0, 26 * 23},   // type 2, >=C40
      {2, 3, 25, 20, 0, 0, 20 * 42},   // seismic class 2, type 7, C25
      {4, 2, 35, 16, 0, 0, 16 * 27},   // seismic class 4, type 3, C35
      {0, 2, 15, 12, 0, 0, 12 * 44},   // C15 counts as <=C20
      {0, 2, 45, 12, 0, 0, 12 * 29},   // C45 counts as >=C40
      {3, 1, 40, 8, 0, 0, 250},        // 8 x 20 = 160, under the floor
      {0, 4, 30, 20, 0, 0, 20 * 41},   // a grade above 3 takes grade 3's type
      {0, 0, 30, 20, 0, 0, 20 * 27},   // a grade below 1 takes grade 1's type
      {7, 2, 30, 20, 0, 0, 20 * 30},   // a seismic word past 4 is held to 4
      {-1, 2, 30, 20, 0, 0, 20 * 34},  // and one below 0 to 0
  };
  for (const auto& c : cases) {
    // These words stay in the block, so each case writes all three or it would inherit those of
    // the case before.
    qm::CREINPARA.seismic_class = c.seismic;
    qm::CREINPARA.grade2_coated = c.coated2;
    qm::CREINPARA.grade3_coated = c.coated3;
    EXPECT_EQ(qm::GET_STEELFIXLEN(c.grade, c.concrete, c.d), c.want)
        << "seismic " << c.seismic << " grade " << c.grade << " C" << c.concrete << " d " << c.d;
  }
}

TEST_F(InitData, LapClassOutsideItsRangeStaysInsideTheTable) {
  qm::INITDATA();
  // Set after INITDATA, which puts the lap class back to 0. Not held to 2, class 9 would start at
  // cell 9 x 50 = 450 of a table of 150.
  qm::CLAPPARA.lap_class = 9;
  qm::CREINPARA.seismic_class = 0;
  // INITDATA has already filled this cell; with it emptied, 58 can only come from the call below.
  qm::CLAPPARA.lap[qm::lap_index(1, 1, 2)] = 0;
  qm::INIT_LAP_LENGTH();
  EXPECT_EQ(qm::CLAPPARA.lap[qm::lap_index(1, 1, 2)], 58) << "held to lap class 2";
}

}  // namespace
