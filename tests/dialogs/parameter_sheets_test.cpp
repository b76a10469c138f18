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
#include "platform/ui_script.h"

namespace {

using qm::anchorage_index;
using qm::CLAPPARA;
using qm::CREINPARA;
using qm::lap_index;

// The defaults a slab starts with, as the start-up leaves them for seismic class 0.
class ParameterSheets : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    CREINPARA.seismic_class = 0;
    CREINPARA.cover = 40;
    qm::INIT_LA_LENGTH();
    qm::fill_all_lap_layers();
    CLAPPARA.lap_class = 0;
  }
  static void queue(qmtest::ScriptedAnswers& script, const std::vector<const char*>& answers) {
    for (const char* a : answers) script.answer(a);
  }
};

// Seismic index 1, HRB335 plain d<=25, C25: 38 diameters by default (the anchorage table).
constexpr int32_t kEdited = anchorage_index(1, 3, 2);

// Fragments may span lines of the transcript.
bool shown(const qmtest::ScriptedAnswers& script, const std::string& fragment) {
  return script.transcript().find(fragment) != std::string::npos;
}

void run_layout_sheet(int32_t show_number_switch = 0) {
  int32_t word = show_number_switch;
  qm::SHEET_SETREINPARA(word);
}

TEST_F(ParameterSheets, LayoutSheetShowsBothPagesAndTheAnchorageGrid) {
  qmtest::ScriptedAnswers script;
  run_layout_sheet();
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
  CREINPARA.marks_by_user = 0;
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok user_marks=1");
  run_layout_sheet(0);
  EXPECT_TRUE(shown(script, "  user_marks: check \"钢筋编号由用户指定\" = 0 (hidden)\n"));
  EXPECT_EQ(script.failure().rfind("script line 1: the control \"user_marks\" is hidden", 0), 0u) << script.failure();
  EXPECT_EQ(CREINPARA.marks_by_user, 0);
}

TEST_F(ParameterSheets, AGroupWhoseStoredValueItDoesNotOfferKeepsThatValueOnOk) {
  CREINPARA.locating_edges = 5;
  CREINPARA.grade2_coated = -3;
  qmtest::ScriptedAnswers script;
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
    SetUp();
    CREINPARA.anchorage[kEdited] = 99;
    CREINPARA.anchorage[anchorage_index(5, 10, 5)] = 7;
    qmtest::ScriptedAnswers script;
    queue(script, c.answers);
    run_layout_sheet();
    EXPECT_FALSE(script.failed()) << c.name << ": " << script.failure();
    EXPECT_TRUE(shown(script, "message box [] 要初始化锚固长度 ? (yes/no, question icon)")) << c.name;
    EXPECT_EQ(CREINPARA.anchorage[kEdited], c.after) << c.name;
    EXPECT_EQ(CREINPARA.anchorage[anchorage_index(5, 10, 5)], c.after == 38 ? 41 : 7) << c.name;
    if (c.after == 38) {
      EXPECT_TRUE(shown(script, "[3,3] \"44\" [3,4] \"38\"")) << "the grid is filled again";
    }
  }
}

TEST_F(ParameterSheets, OkWithAnotherSeismicClassDerivesTheCurrentLapLayerOnly) {
  CLAPPARA.lap_class = 1;
  int32_t before[qm::kLapTableSize];
  std::memcpy(before, CLAPPARA.lap, sizeof before);
  {
    qmtest::ScriptedAnswers script;
    script.answer("dialog cancel seismic=2");
    run_layout_sheet();
    EXPECT_EQ(CREINPARA.seismic_class, 0);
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
  qmtest::ScriptedAnswers again;
  again.answer("dialog ok seismic=2 cover=45");
  run_layout_sheet();
  EXPECT_EQ(CLAPPARA.lap[lap_index(1, 1, 1)], 77);
}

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
    script.answer("msgbox no");
    script.answer("dialog ok");
    run_layout_sheet();
    EXPECT_FALSE(script.failed()) << c.cell << ": " << script.failure();
    EXPECT_EQ(CREINPARA.anchorage[kEdited], c.value) << c.cell;
    size_t again = script.transcript().find("answered init");
    EXPECT_NE(script.transcript().find(c.shown, again), std::string::npos) << c.cell << "\n" << script.transcript();
  }
}

TEST_F(ParameterSheets, ACellOutsideTheValuesStoresNothing) {
  int32_t before[qm::kAnchorageTableSize];
  std::memcpy(before, CREINPARA.anchorage, sizeof before);
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok anchorage[3,1]=12 anchorage[0,4]=13 anchorage[4,0]=14 anchorage[2,2]=15");
  run_layout_sheet();
  EXPECT_FALSE(script.failed()) << script.failure();
  EXPECT_EQ(std::memcmp(before, CREINPARA.anchorage, sizeof before), 0);
}

TEST_F(ParameterSheets, EditsUnderTwoSeismicClassesAreBothStored) {
  qmtest::ScriptedAnswers script;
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
  CREINPARA.seismic_class = 9;  // the lookups take the last class for it
  CREINPARA.anchorage[anchorage_index(5, 3, 2)] = 33;
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok anchorage[3,3]=35");
  run_layout_sheet();
  EXPECT_TRUE(shown(script, "  seismic: list \"抗震等级\" = -1 ["));
  EXPECT_TRUE(shown(script, "[3,4] \"33\""));
  EXPECT_EQ(CREINPARA.anchorage[anchorage_index(5, 3, 1)], 35);
  EXPECT_EQ(CREINPARA.seismic_class, 9) << "nothing was chosen in the list";
}

}  // namespace
