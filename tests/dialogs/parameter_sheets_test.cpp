// The parameter sheets driven as a script would: what they show, what they store in the parameter
// blocks on OK, and what every other end leaves as it was.
#include "dialogs/parameter_sheets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/lap_tables.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "platform/host/script_queue.h"
#include "platform/ui_script.h"

namespace {

using qm::anchorage_index;
using qm::CLAPPARA;
using qm::CREINPARA;
using qm::lap_index;

// The defaults a slab starts with, as the start-up leaves them for seismic class 0.
class ParameterSheets : public qmtest::FreshBlocks {
 protected:
  // Some tests call this again for each case of a loop, so it has to restore everything they
  // change. The class and the anchorage table are set before the lap layers are filled, since the
  // expected laps are class 0 anchorages times a factor: 36 x 1.2 = 43.2, stored as 43.
  void SetUp() override {
    FreshBlocks::SetUp();
    CREINPARA.seismic_class = 0;
    CREINPARA.cover = 40;
    qm::INIT_LA_LENGTH();
    qm::fill_all_lap_layers();
    CLAPPARA.lap_class = 0;
    CLAPPARA.lap_count_switch = 1;
    // The three lists are the diameter limits, the joint methods and the stock lengths, and equal
    // positions belong together: here bars up to 22 use method 6 and a stock length of 8000. The
    // limits rise from left to right, which the statistics sheet demands on OK.
    CLAPPARA.joints[0] = qm::JOINT_GRADE{{10, 14, 22, 32}, {0, 0, 6, 6}, {12000, 8000, 8000, 8000}};
    CLAPPARA.joints[1] = qm::JOINT_GRADE{{10, 14, 22, 50}, {0, 0, 4, 4}, {12000, 8000, 8000, 8000}};
    CLAPPARA.joints[2] = CLAPPARA.joints[1];
  }
  // The answers are taken in the order they are queued, so a message box's answer must stand
  // directly after the dialog answer that raises it.
  static void queue(qmtest::ScriptedAnswers& script, const std::vector<const char*>& answers) {
    for (const char* a : answers) script.answer(a);
  }
};

// Seismic index 1, HRB335 plain d<=25, C25: 38 diameters by default (the anchorage table).
constexpr int32_t kEdited = anchorage_index(1, 3, 2);

// Fragments may span lines of the transcript.
bool shown(const qmtest::ScriptedAnswers& script, const std::string& fragment) {
  // The whole transcript is searched, so a match may come from any showing of the sheet. Tests
  // that care which showing it is search from the text of an earlier answer instead.
  return script.transcript().find(fragment) != std::string::npos;
}

// The sheet's results are read from CREINPARA afterwards. With the default of 0 the box for
// user-given bar numbers is hidden, and a script must not touch it.
void run_layout_sheet(int32_t show_number_switch = 0) {
  int32_t word = show_number_switch;
  qm::SHEET_SETREINPARA(word);
}

TEST_F(ParameterSheets, LayoutSheetShowsBothPagesAndTheAnchorageGrid) {
  // No answer is queued, because this test reads just the transcript of the sheet as it opened.
  qmtest::ScriptedAnswers script;
  run_layout_sheet();
  // The grid has one heading row and ten steel rows, three label columns and five concrete
  // columns. A value cell [row,column] therefore belongs to steel type row and concrete class
  // column - 2: [3,4] is type 3, class 2. A range such as [1-2,0] is one cell joined over several
  // rows.
  for (const char* fragment : {
           "dialog \"布置钢筋信息\"\n page \"钢筋布置参数\"\n  end_sizes: check \"布置钢筋时由用户输端部尺寸\" = 0",
           "  cover: integer \"钢筋保护层厚度(mm)\" = \"40\"",
           "  edges: radio \"通长筋定位边\" = 0 [0 \"所有的--网线\", 1 \"只能是--黄线\"]",
           " page \"锚固长度\"\n  seismic: list \"抗震等级\" = 0 [0 \"特一级\", 1 \"一\\二级\", 2 \"三级\", 3 \"四级\", 4 \"非抗震\"]",
           "  anchorage: grid \"\" 11x8, widths 90 110 90 80 60 60 60 80\n"
           "    [0,0-2] \"钢筋种类\" [0,3] \"≤C20\" [0,4] \"C25\" [0,5] \"C30\" [0,6] \"C35\" [0,7] \"≥C40\"\n"
           "    [1-2,0] \"HPB235\" [1-2,1] \"普通钢筋\" [1,2] \"d≤25\" [1,3] \"36\" [1,4] \"31\" [1,5] \"27\" [1,6] \"25\" [1,7] \"23\"\n"
           "    [2,2] \"d＞25\" [2,3] \"36\"",
           "    [3-6,0] \"HRB335\" [3-4,1] \"普通钢筋\" [3,2] \"d≤25\" [3,3] \"44\" [3,4] \"38\"",
           "    [5-6,1] \"涂层钢筋\" [5,2] \"d≤25\" [5,3] \"55\"",
           "    [10,2] \"d＞25\" [10,3] \"73\" [10,4] \"63\" [10,5] \"56\" [10,6] \"51\" [10,7] \"47\"\n"
           "  init: button \"初始化锚固长度...\"",
       })
    EXPECT_TRUE(shown(script, fragment)) << fragment << "\n" << script.transcript();
}

TEST_F(ParameterSheets, LayoutPageStoresItsEightValuesOnOkOnly) {
  {
    // The inner block ends the first script before the second one is made, and the Cancel run
    // comes first so that it starts from the defaults.
    qmtest::ScriptedAnswers script;
    script.answer("dialog cancel cover=50 edges=1 grade3=1 deduct=1");
    run_layout_sheet();
    EXPECT_EQ(CREINPARA.cover, 40);
    EXPECT_EQ(CREINPARA.locating_edges, 0);
    EXPECT_EQ(CREINPARA.deduct_at_beams, 0);
  }
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok cover=50 edges=1 grade2=1 grade3=1 deduct=1 split=1 end_sizes=1");
  run_layout_sheet();
  EXPECT_FALSE(script.failed()) << script.failure();
  const int32_t stored[] = {CREINPARA.cover,          CREINPARA.locating_edges,  CREINPARA.grade2_coated,
                            CREINPARA.grade3_coated,  CREINPARA.deduct_at_beams, CREINPARA.split_at_levels,
                            CREINPARA.end_sizes_by_user, CREINPARA.marks_by_user};
  // The values stand in the order of stored. The last is 0 because the box for user-given numbers
  // is hidden in this run and so is not among the answers.
  const int32_t expected[] = {50, 1, 1, 1, 1, 1, 1, 0};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(stored[i], expected[i]) << i;
}

TEST_F(ParameterSheets, TheUserNumberBoxFollowsTheBarCommandSwitch) {
  {
    qmtest::ScriptedAnswers script;
    script.answer("dialog ok user_marks=1");
    run_layout_sheet(1);
    EXPECT_FALSE(script.failed()) << script.failure();
    EXPECT_TRUE(shown(script, "  user_marks: check \"钢筋编号由用户指定\" = 0\n"));
    EXPECT_EQ(CREINPARA.marks_by_user, 1);
  }
  // The first run stored 1, so the word is put back to 0; otherwise the last check could not tell
  // whether the hidden box had stored anything.
  CREINPARA.marks_by_user = 0;
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok user_marks=1");
  run_layout_sheet(0);
  EXPECT_TRUE(shown(script, "  user_marks: check \"钢筋编号由用户指定\" = 0 (hidden)\n"));
  // rfind with position 0 tests whether the message begins with this text, whatever follows it.
  EXPECT_EQ(script.failure().rfind("script line 1: the control \"user_marks\" is hidden", 0), 0u) << script.failure();
  EXPECT_EQ(CREINPARA.marks_by_user, 0);
}

TEST_F(ParameterSheets, AGroupWhoseStoredValueItDoesNotOfferKeepsThatValueOnOk) {
  // Neither 5 nor -3 has a button in its group, so the group opens with nothing chosen, shown as
  // -1. OK must not write that -1 over the stored word.
  CREINPARA.locating_edges = 5;
  CREINPARA.grade2_coated = -3;
  qmtest::ScriptedAnswers script;
  // One other group is changed so that the test also proves OK did store: without it, a sheet that
  // stored nothing would pass.
  script.answer("dialog ok grade3=1");
  run_layout_sheet();
  EXPECT_TRUE(shown(script, "  edges: radio \"通长筋定位边\" = -1 ["));
  EXPECT_EQ(CREINPARA.locating_edges, 5);
  EXPECT_EQ(CREINPARA.grade2_coated, -3);
  EXPECT_EQ(CREINPARA.grade3_coated, 1);
}

TEST_F(ParameterSheets, TheAnchorageResetAsksAndCancelPutsTheEngineersTableBack) {
  struct Case {
    const char* name;
    std::vector<const char*> answers;
    int32_t after;  // the hand-edited value after the sheet
  } cases[] = {
      {"Yes, then OK: the defaults", {"dialog init", "msgbox yes", "dialog ok"}, 38},
      {"No, then OK: nothing", {"dialog init", "msgbox no", "dialog ok"}, 99},
      {"Yes, then Cancel: as before", {"dialog init", "msgbox yes", "dialog cancel"}, 99},
      {"Yes, then Esc: as before", {"dialog init", "msgbox yes", "dialog esc"}, 99},
  };
  for (const auto& c : cases) {
    // Each case starts from the defaults again; without this call the table reset by the first
    // case would be carried into the next ones.
    SetUp();
    CREINPARA.anchorage[kEdited] = 99;
    // This cell belongs to seismic index 5, while the sheet shows index 1. It proves that the
    // reset refills the classes that are not on view too, and that Cancel brings them back.
    CREINPARA.anchorage[anchorage_index(5, 10, 5)] = 7;
    qmtest::ScriptedAnswers script;
    queue(script, c.answers);
    run_layout_sheet();
    EXPECT_FALSE(script.failed()) << c.name << ": " << script.failure();
    EXPECT_TRUE(shown(script, "message box [] 要初始化锚固长度 ? (yes/no, question icon)")) << c.name;
    EXPECT_EQ(CREINPARA.anchorage[kEdited], c.after) << c.name;
    // 41 is the default of the second cell, so it is expected exactly where the reset was kept; in
    // the other cases the 7 written above must still be there.
    EXPECT_EQ(CREINPARA.anchorage[anchorage_index(5, 10, 5)], c.after == 38 ? 41 : 7) << c.name;
    if (c.after == 38) {
      // The sheet opened with the edited 99 in [3,4], so this pair of default values can come just
      // from the grid written after the reset.
      EXPECT_TRUE(shown(script, "[3,3] \"44\" [3,4] \"38\"")) << "the grid is filled again";
    }
  }
}

TEST_F(ParameterSheets, OkWithAnotherSeismicClassDerivesTheCurrentLapLayerOnly) {
  // Lap class 1 is the layer of factor 1.4, the middle one of the three. It is the one that may
  // change when another seismic class is stored.
  CLAPPARA.lap_class = 1;
  int32_t before[qm::kLapTableSize];
  std::memcpy(before, CLAPPARA.lap, sizeof before);
  {
    qmtest::ScriptedAnswers script;
    script.answer("dialog cancel seismic=2");
    run_layout_sheet();
    EXPECT_EQ(CREINPARA.seismic_class, 0);
    // The class was already chosen in the list when Cancel came, so this shows that the laps are
    // not derived before OK.
    EXPECT_EQ(std::memcmp(before, CLAPPARA.lap, sizeof before), 0) << "Cancel changes nothing";
  }
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok seismic=2");
  run_layout_sheet();
  EXPECT_EQ(CREINPARA.seismic_class, 2);
  // HPB235 d<=25 at <=C20: 33 diameters for class 2, times 1.4 is 46.2; it was 36 x 1.4 = 50.4.
  EXPECT_EQ(before[lap_index(1, 1, 1)], 50);
  EXPECT_EQ(CLAPPARA.lap[lap_index(1, 1, 1)], 46);
  for (int32_t t = 1; t <= qm::kSteelTypes; ++t)
    for (int32_t c = 1; c <= qm::kConcreteClasses; ++c)
      for (int32_t k : {0, 2}) EXPECT_EQ(CLAPPARA.lap[lap_index(t, c, k)], before[lap_index(t, c, k)]) << t << c << k;

  // OK with the class it opened with leaves even a hand-edited lap length alone.
  CLAPPARA.lap[lap_index(1, 1, 1)] = 77;
  // The earlier OK stored class 2, so choosing 2 here is no change and the laps are not derived
  // again. The new cover gives OK something else to store.
  qmtest::ScriptedAnswers again;
  again.answer("dialog ok seismic=2 cover=45");
  run_layout_sheet();
  EXPECT_EQ(CLAPPARA.lap[lap_index(1, 1, 1)], 77);
}

// The typed text has to be a whole number from end to end and fit 32 bits: 4x is refused although
// it begins with a digit, and 2147483648 is one more than the largest value. A refused text leaves
// the 38 in place, while a negative number is taken.
TEST_F(ParameterSheets, ATypedCellTakesAWholeNumberAndNothingElse) {
  struct Case {
    const char* cell;
    int32_t value;      // of the edited element afterwards
    const char* shown;  // the cell as the sheet shows it again
  } cases[] = {
      {"anchorage[3,4]=40", 40, "[3,4] \"40\""},
      {"anchorage[3,4]=-3", -3, "[3,4] \"-3\""},
      {"anchorage[3,4]=abc", 38, "[3,4] \"38\""},
      {"anchorage[3,4]=", 38, "[3,4] \"38\""},
      {"anchorage[3,4]=4x", 38, "[3,4] \"38\""},
      {"anchorage[3,4]=99999999999", 38, "[3,4] \"38\""},
      {"anchorage[3,4]=2147483648", 38, "[3,4] \"38\""},
  };
  for (const auto& c : cases) {
    SetUp();
    qmtest::ScriptedAnswers script;
    // The reset button keeps the sheet open, so it is written again with the cell as it now shows.
    script.answer(std::string("dialog init ") + c.cell);
    // No leaves the anchorage table alone, so what the grid shows next is the result of the typed
    // cell and not of a reset.
    script.answer("msgbox no");
    script.answer("dialog ok");
    run_layout_sheet();
    EXPECT_FALSE(script.failed()) << c.cell << ": " << script.failure();
    EXPECT_EQ(CREINPARA.anchorage[kEdited], c.value) << c.cell;
    // The opening grid already shows 38, so the refused cases would match it at once; the search
    // has to begin after the first answer.
    size_t again = script.transcript().find("answered init");
    EXPECT_NE(script.transcript().find(c.shown, again), std::string::npos) << c.cell << "\n" << script.transcript();
  }
}

TEST_F(ParameterSheets, ACellOutsideTheValuesStoresNothing) {
  int32_t before[qm::kAnchorageTableSize];
  std::memcpy(before, CREINPARA.anchorage, sizeof before);
  qmtest::ScriptedAnswers script;
  // These four are a label column, the heading row, a place inside the joined HRB335 cell and the
  // label of the second diameter range. The driver accepts typing there without an error, but none
  // of them stands for a table value.
  script.answer("dialog ok anchorage[3,1]=12 anchorage[0,4]=13 anchorage[4,0]=14 anchorage[2,2]=15");
  run_layout_sheet();
  EXPECT_FALSE(script.failed()) << script.failure();
  // The whole table is compared, so a value written to a wrong place would be noticed as well.
  EXPECT_EQ(std::memcmp(before, CREINPARA.anchorage, sizeof before), 0);
}

TEST_F(ParameterSheets, EditsUnderTwoSeismicClassesAreBothStored) {
  qmtest::ScriptedAnswers script;
  // The parts of an answer act from left to right. The first 40 goes to class 0, index 1; after
  // seismic=2 the same cell means index 3 and takes 41, and [10,7] is type 10, concrete class 5 of
  // that index.
  script.answer("dialog ok anchorage[3,4]=40 seismic=2 anchorage[3,4]=41 anchorage[10,7]=60");
  run_layout_sheet();
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_EQ(CREINPARA.anchorage[anchorage_index(1, 3, 2)], 40);
  EXPECT_EQ(CREINPARA.anchorage[anchorage_index(3, 3, 2)], 41);
  EXPECT_EQ(CREINPARA.anchorage[anchorage_index(3, 10, 5)], 60);
  EXPECT_EQ(CREINPARA.anchorage[anchorage_index(1, 10, 5)], 47) << "the other class's cell was not typed";
  EXPECT_EQ(CREINPARA.seismic_class, 2);
}

TEST_F(ParameterSheets, AStoredSeismicClassOutsideTheListShowsTheValuesItsLookupsUse) {
  // The list offers classes 0 to 4, which use table indexes 1 to 5. A stored 9 matches no entry,
  // so the list shows -1 while the grid reads and writes index 5.
  CREINPARA.seismic_class = 9;  // the lookups take the last class for it
  CREINPARA.anchorage[anchorage_index(5, 3, 2)] = 33;
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok anchorage[3,3]=35");
  run_layout_sheet();
  EXPECT_TRUE(shown(script, "  seismic: list \"抗震等级\" = -1 ["));
  EXPECT_TRUE(shown(script, "[3,4] \"33\""));
  // Column 3 is concrete class 1, so the typed 35 goes to the same index 5 that the grid is
  // showing.
  EXPECT_EQ(CREINPARA.anchorage[anchorage_index(5, 3, 1)], 35);
  EXPECT_EQ(CREINPARA.seismic_class, 9) << "nothing was chosen in the list";
}

// --- the bar-statistics sheet ---

bool lap_block_is(const qm::LapParaBlock& before) { return std::memcmp(&before, &CLAPPARA, sizeof before) == 0; }

// An answer whose value holds a blank, as a script writes it in double quotes.
void answer_words(std::vector<std::string> words) { qmp::ScriptQueue::instance().push({"dialog", std::move(words), 99}); }

TEST_F(ParameterSheets, StatisticsSheetShowsItsThreePagesInOrder) {
  qmtest::ScriptedAnswers script;
  qm::SHEET_CELLPARA();
  // After the heading row each steel grade has a title row and four diameter classes. With grade
  // and class counted from 0, the row is 5 x grade + 2 + class: the last class of the third grade
  // is 5 x 2 + 2 + 3 = 15.
  for (const char* fragment : {
           "dialog \"钢筋统计参数\"\n page \"钢筋搭接方式及定长\"\n  method_grid: grid \"\" 16x4, widths 60 150 150 150\n"
           "    [0,0] \"No.\" [0,1] \"钢筋直径\" [0,2] \"搭接方式\" [0,3] \"定尺长度\"\n"
           "    level 1: [1,0] \"1\" [1,1-3] \"一级钢筋\" (style 0xFFFF)\n"
           "    level 2: [2,0] \"2\" [2,1] \"≤10\" [2,2] \"绑扎\" = 0 [0 \"绑扎\", 1 \"单面焊\", 2 \"双面焊\", 3 \"电渣压力焊\", "
           "4 \"锥螺纹连接\", 5 \"直螺纹连接\", 6 \"对焊\", 7 \"套管挤压\", 8 \"锥螺纹(可调型)\", 9 \"气压焊\"] [2,3] \"12000\"\n",
           "    level 2: [5,0] \"5\" [5,1] \"≤32\" [5,2] \"对焊\" = 6 [",
           "    level 1: [6,0] \"6\" [6,1-3] \"二级钢筋\" (style 0x1FFFF)\n    level 2: [7,0] \"7\" [7,1] \"≤10\"",
           "    level 1: [11,0] \"11\" [11,1-3] \"三级钢筋\" (style 0x1FFFF)\n",
           "    level 2: [15,0] \"15\" [15,1] \"≤50\" [15,2] \"锥螺纹连接\" = 4 [",
           " page \"钢筋搭接长度\"\n  factor: list \"搭接长度修正系数\" = 0 [0 \"1.2(25%)\", 1 \"1.4(50%)\", 2 \"1.6(100%)\"]\n"
           "  lap_grid: grid \"\" 11x8, widths 90 110 90 80 60 60 60 80\n"
           "    [0,0-2] \"钢筋种类\" [0,3] \"≤C20\"",
           // 36 x 1.2 = 43.2 for HPB235 at <=C20; 44 x 1.2 = 52.8 for HRB335 d<=25.
           "    [1-2,0] \"HPB235\" [1-2,1] \"普通钢筋\" [1,2] \"d≤25\" [1,3] \"43\"",
           "    [3-6,0] \"HRB335\" [3-4,1] \"普通钢筋\" [3,2] \"d≤25\" [3,3] \"53\"",
           "  init: button \"初始化搭接长度...\"\n page \"钢筋统计\"\n"
           "  not_drawn: radio \"施工图上不画的钢筋\" = 1 [0 \"不参加统计\", 1 \"参加统计，列入钢筋统计表中\"]",
       })
    EXPECT_TRUE(shown(script, fragment)) << fragment << "\n" << script.transcript();
}

TEST_F(ParameterSheets, AChoiceSetsTheMethodAndTypedCellsTheLimitAndStockLengthOfItsClass) {
  qmtest::ScriptedAnswers script;
  // Row 9 is the third class of the second grade, row 8 its second class and row 14 the third
  // class of the third grade. A method is given as its position in the list; the limit may be
  // typed with other characters around its number, so B16 is read as 16.
  script.answer("dialog ok method_grid[9,2]=3 method_grid[9,3]=9000 method_grid[8,1]=B16 method_grid[14,2]=9 not_drawn=0");
  qm::SHEET_CELLPARA();
  EXPECT_FALSE(script.failed()) << script.failure();
  const qm::JOINT_GRADE& grade2 = CLAPPARA.joints[1];
  EXPECT_EQ(grade2.methods[2], 3);
  EXPECT_EQ(grade2.stock_lengths[2], 9000);
  EXPECT_EQ(grade2.limits[1], 16);
  EXPECT_EQ(CLAPPARA.joints[2].methods[2], 9);
  EXPECT_EQ(CLAPPARA.joints[0].methods[2], 6) << "the other grades stay";
  EXPECT_EQ(CLAPPARA.lap_count_switch, 0);
}

// Anything before the first number is passed over. A limit of 13 is refused where 20 and 25 are
// taken, and a stock length of 900 is refused where 1000 is taken. In "L=9 000" the blank ends the
// number, leaving 9, which is refused like 900. A refusal keeps the old value.
TEST_F(ParameterSheets, ATypedLimitOrStockLengthIsReadAsItsFirstNumberOrRefused) {
  struct Case {
    std::string cell;     // of the class row 9: grade 2, third class (limit 22, stock 8000)
    const char* shown;    // the cell as written again
    int32_t limit, stock;
  } cases[] = {
      {"method_grid[9,1]=≤ 20", "[9,1] \"≤20\"", 20, 8000},
      {"method_grid[9,1]=d25mm", "[9,1] \"≤25\"", 25, 8000},
      {"method_grid[9,1]=13", "[9,1] \"≤22\"", 22, 8000},
      {"method_grid[9,1]=abc", "[9,1] \"≤22\"", 22, 8000},
      {"method_grid[9,1]=1234567890", "[9,1] \"≤22\"", 22, 8000},
      {"method_grid[9,3]=900", "[9,3] \"8000\"", 22, 8000},
      {"method_grid[9,3]=1000", "[9,3] \"1000\"", 22, 1000},
      {"method_grid[9,3]=L=9 000", "[9,3] \"8000\"", 22, 8000},  // the first number is 9
      {"method_grid[9,3]=", "[9,3] \"8000\"", 22, 8000},
  };
  for (const auto& c : cases) {
    SetUp();
    qmtest::ScriptedAnswers script;
    // The lap reset keeps the sheet open, so the grid is written again as it now shows.
    answer_words({"init", c.cell});
    // No keeps the lap tables; the question is raised just to have the sheet written a second
    // time.
    script.answer("msgbox no");
    script.answer("dialog ok");
    qm::SHEET_CELLPARA();
    EXPECT_FALSE(script.failed()) << c.cell << ": " << script.failure();
    EXPECT_EQ(CLAPPARA.joints[1].limits[2], c.limit) << c.cell;
    EXPECT_EQ(CLAPPARA.joints[1].stock_lengths[2], c.stock) << c.cell;
    // The refused cases expect the text the grid opened with, so the search must start behind the
    // first answer to say something about the second showing.
    size_t again = script.transcript().find("  answered init");
    EXPECT_NE(script.transcript().find(c.shown, again), std::string::npos) << c.cell << "\n" << script.transcript();
  }
}

// OK compares neighbouring limits within each grade and reports the last pair out of order. In the
// second case 10, 8, 6 breaks the rule twice and the later pair is named; in the third, grades one
// and three are both wrong and grade three is named. The selected cell is the first of the pair:
// the second class of grade three is row 5 x 2 + 2 + 1 = 13.
TEST_F(ParameterSheets, LimitsOutOfOrderShowTheLastPlaceAndCancelLeavesTheBlockAsItWas) {
  struct Case {
    const char* limits;   // the typed cells
    const char* message;
    const char* selected;
  } cases[] = {
      {"method_grid[7,1]=14 method_grid[8,1]=25 method_grid[9,1]=20 method_grid[10,1]=32",
       "二级钢筋中，第 2 组钢筋直径 > 第 3 组钢筋直径", "selected [8,1]"},
      {"method_grid[8,1]=8 method_grid[9,1]=6", "二级钢筋中，第 2 组钢筋直径 > 第 3 组钢筋直径", "selected [8,1]"},
      {"method_grid[3,1]=8 method_grid[14,1]=12", "三级钢筋中，第 2 组钢筋直径 > 第 3 组钢筋直径", "selected [13,1]"},
      {"method_grid[5,1]=20", "一级钢筋中，第 3 组钢筋直径 > 第 4 组钢筋直径", "selected [4,1]"},
  };
  for (const auto& c : cases) {
    SetUp();
    const qm::LapParaBlock before = CLAPPARA;
    qmtest::ScriptedAnswers script;
    script.answer(std::string("dialog ok ") + c.limits);
    // The message box has to be answered before the sheet is shown again; the Cancel after it is
    // then taken by the sheet that OK did not close.
    script.answer("msgbox ok");
    script.answer("dialog cancel");
    qm::SHEET_CELLPARA();
    EXPECT_FALSE(script.failed()) << c.limits << ": " << script.failure();
    EXPECT_TRUE(shown(script, std::string("message box [] ") + c.message + " (ok)")) << c.limits << "\n" << script.transcript();
    size_t again = script.transcript().find("  answered ok");
    // The selection is looked for after the first OK, since it is the grid shown again that must
    // carry it.
    EXPECT_NE(script.transcript().find(std::string("method_grid: grid \"\" 16x4, widths 60 150 150 150, ") + c.selected, again),
              std::string::npos)
        << c.limits;
    EXPECT_NE(script.transcript().find("  answered cancel", again), std::string::npos) << "the sheet stayed open";
    // The typed limits were held by the sheet while it was open; the refused OK must not have let
    // any of them reach the block.
    EXPECT_TRUE(lap_block_is(before)) << c.limits;
  }
}

TEST_F(ParameterSheets, TheLapResetMakesTheSelectedFactorCurrentAndCancelUndoesIt) {
  // The edit is made in the layer of factor 1.6, while the sheet opens with factor 1.2. It is
  // copied into before, so Cancel has to bring back this 99 and not the default.
  CLAPPARA.lap[lap_index(3, 2, 2)] = 99;  // a hand-edited 1.6 length of HRB335 at C25
  const qm::LapParaBlock before = CLAPPARA;
  {
    qmtest::ScriptedAnswers script;
    // The factor is chosen in the same answer, ahead of the button's effect, so the reset works
    // with position 2 as the current factor.
    script.answer("dialog init factor=2");
    script.answer("msgbox yes");
    script.answer("dialog cancel");
    qm::SHEET_CELLPARA();
    EXPECT_FALSE(script.failed()) << script.failure();
    EXPECT_TRUE(shown(script, "message box [] 要初始化搭接长度 ? (yes/no, question icon)"));
    EXPECT_TRUE(lap_block_is(before)) << "Cancel leaves the tables and the factor as they were";
  }
  qmtest::ScriptedAnswers script;
  script.answer("dialog init factor=2");
  script.answer("msgbox yes");
  script.answer("dialog ok");
  qm::SHEET_CELLPARA();
  EXPECT_EQ(CLAPPARA.lap_class, 2);
  // 38 x 1.6 = 60.8 for HRB335 d<=25 at C25 under seismic class 0.
  EXPECT_EQ(CLAPPARA.lap[lap_index(3, 2, 2)], 61);
  EXPECT_TRUE(shown(script, "[3,4] \"61\""));
}

TEST_F(ParameterSheets, OnlyTheTableOfTheFactorChosenIsStored) {
  qmtest::ScriptedAnswers script;
  // The 99 is typed into the table of factor 1.2; choosing factor 1 brings up the table of 1.4,
  // which takes the 88. Cell [1,1] is a label and takes nothing. Unlike the anchorage edits under
  // two seismic classes, edits under two factors are not both kept.
  script.answer("dialog ok lap_grid[1,3]=99 factor=1 lap_grid[1,3]=88 lap_grid[1,1]=5");
  qm::SHEET_CELLPARA();
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_EQ(CLAPPARA.lap_class, 1);
  EXPECT_EQ(CLAPPARA.lap[lap_index(1, 1, 0)], 43) << "the 1.2 edit is dropped";
  EXPECT_EQ(CLAPPARA.lap[lap_index(1, 1, 1)], 88);
}

TEST_F(ParameterSheets, TheStatisticsSwitchReadsAnyStoredWordButZeroAsCounted) {
  // The group has just the choices 0 and 1, so a stored 5 is shown as 1. Cancel must leave the 5
  // itself and not the 1 it was shown as.
  CLAPPARA.lap_count_switch = 5;
  {
    qmtest::ScriptedAnswers script;
    script.answer("dialog cancel");
    qm::SHEET_CELLPARA();
    EXPECT_TRUE(shown(script, "  not_drawn: radio \"施工图上不画的钢筋\" = 1 ["));
    EXPECT_EQ(CLAPPARA.lap_count_switch, 5);
  }
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok not_drawn=0");
  qm::SHEET_CELLPARA();
  EXPECT_EQ(CLAPPARA.lap_count_switch, 0);
}

TEST_F(ParameterSheets, CancelOrEscLeavesTheWholeLapBlockAsItWas) {
  const qm::LapParaBlock before = CLAPPARA;
  // Both ends run on the same block without a reset between them, which works because the first
  // must already have left it unchanged.
  for (const char* end : {"dialog cancel", "dialog esc"}) {
    qmtest::ScriptedAnswers script;
    // The answer changes something on each of the three pages, so a page that stored its values
    // before OK would show up in the comparison of the whole block.
    script.answer(std::string(end) + " method_grid[9,2]=3 method_grid[9,3]=9000 factor=2 lap_grid[1,3]=1 not_drawn=0");
    qm::SHEET_CELLPARA();
    EXPECT_FALSE(script.failed()) << script.failure();
    EXPECT_TRUE(lap_block_is(before)) << end;
  }
}

}  // namespace
