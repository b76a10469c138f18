// The drawing and display dialogs and the bar-selection library, driven through the headless driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/display_dialogs.h"
#include "platform/ui_script.h"

namespace {

// Answers are used up in the order they are queued, so a case lists them as the dialogs and
// message boxes will ask for them.
void queue(qmtest::ScriptedAnswers& script, const std::vector<const char*>& answers) {
  for (const char* a : answers) script.answer(a);
}

// Names a case in a failure message by its first answer; a case without answers is one that ends
// with Esc.
const char* said(const std::vector<const char*>& answers) { return answers.empty() ? "Esc" : answers[0]; }

// The radio buttons count from 0 and the caller from 1: answering mode=1 gives 2, and a highlight
// of 2 is shown as button 1.
TEST(DlgDrawreinPara, CountsBothChoicesFromOneAndSetsTheFlagOnOk) {
  struct Case {
    const char* answer;
    int32_t mode, highlight, ok;
  } cases[] = {{"dialog ok mode=1 highlight=0", 2, 1, 1}, {nullptr, 1, 2, 0}, {"dialog cancel mode=1", 1, 2, 0}};
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    // The flag starts at 1, so the 0 expected after Esc and Cancel can only come from the launcher
    // clearing it.
    int32_t mode = 1, highlight = 2, ok = 1;
    qm::DLG_DRAWREIN_PARA(mode, highlight, ok);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(highlight, c.highlight);
    EXPECT_EQ(ok, c.ok);
    EXPECT_TRUE(script.shows("mode: radio \"\" = 0 [0 \"铺设钢筋--画一根\", 1 \"铺设钢筋--画全部\"]"));
    EXPECT_TRUE(script.shows("highlight: radio \"\" = 1"));
  }
}

// These launchers share one signature, so one table drives them. The choice passes through
// unshifted, button 0 being 0. The flag is overwritten, not merely kept: it comes in as 7 in one
// case and goes out as 1.
TEST(FlaggedChoiceDialogs, GiveTheChoiceAndFlagOnOkAndClearTheFlagOtherwise) {
  using Launcher = void (*)(int32_t&, int32_t&);
  struct Case {
    const char* name;
    Launcher launcher;
    const char* answer;
    int32_t choice_before, flag_before, choice_after, flag_after;
    const char* shown;
  } cases[] = {
      {"lay display", qm::DLG_REIN_LAYDISPLAY, "dialog ok mode=0", 2, 0, 0, 1, "dialog \"钢筋铺设表示\""},
      {"lay display", qm::DLG_REIN_LAYDISPLAY, "dialog cancel mode=0", 2, 1, 2, 0, "2 \"指定切换\""},
      {"expand", qm::DLG_EXPAND_RETRACT, "dialog ok mode=2", 0, 7, 2, 1,
       "2 \"选取切换(未展开->展开；展开->收回)\""},
      {"expand", qm::DLG_EXPAND_RETRACT, nullptr, 1, 1, 1, 0,
       "note: static \"注：该操作只改变钢筋的图示，不会改变钢筋的\\n   内容，它与菜单项‘修改钢筋’不同。\""},
      {"3-D view", qm::DLG_OPENGL_CONTENT, "dialog ok choice=0", 1, 0, 0, 1, "dialog \"三维视图内容\""},
      {"3-D view", qm::DLG_OPENGL_CONTENT, nullptr, 1, 1, 1, 0, "1 \"显示地基梁\""},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    int32_t choice = c.choice_before, flag = c.flag_before;
    c.launcher(choice, flag);
    EXPECT_EQ(choice, c.choice_after) << c.name;
    EXPECT_EQ(flag, c.flag_after) << c.name;
    EXPECT_TRUE(script.shows(c.shown)) << c.shown << "\n" << script.transcript();
    EXPECT_FALSE(script.failed()) << script.failure();
  }
}

// Without a flag the caller sees only the choice, which has to be the old one after Esc or Cancel.
// Answering with a button the dialog does not have marks the script as failed, and the choice is
// still kept.
TEST(UnflaggedChoiceDialogs, KeepTheChoiceUnlessConfirmed) {
  using Launcher = void (*)(int32_t&);
  struct Case {
    const char* name;
    Launcher launcher;
    const char* answer;
    int32_t before, after;
    bool fails;
  } cases[] = {
      {"content", qm::DLG_REINCONTENT, "dialog ok style=5", 3, 5, false},
      {"content", qm::DLG_REINCONTENT, nullptr, 3, 3, false},
      {"content", qm::DLG_REINCONTENT, "dialog cancel", 3, 3, true},  // only "确 定"; Esc is the way out
      {"size label", qm::DLG_REINSIZE_LABEL, "dialog ok choice=1", 0, 1, false},
      {"size label", qm::DLG_REINSIZE_LABEL, "dialog cancel choice=1", 0, 0, false},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    int32_t v = c.before;
    c.launcher(v);
    EXPECT_EQ(v, c.after) << c.name << " " << (c.answer ? c.answer : "Esc");
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
  }
  // The queue is empty, so the dialog ends with Esc, yet its controls are in the transcript, which
  // is enough to check the last labels.
  qmtest::ScriptedAnswers script;
  int32_t style = 0;
  qm::DLG_REINCONTENT(style);
  EXPECT_TRUE(script.shows("3 \"标直径-间距(无编号)\", 4 \"只标注编号\", 5 \"不标注\"]"));
}

// The mode goes in as the kind of check and comes back as the flag, 1 for OK and 0 otherwise, so a
// caller that needs the mode again must keep its own copy. Mode 1 shows the number and hides the
// colour; mode 2 does the reverse. Answering a hidden control fails the script and nothing is
// taken over.
TEST(DlgCheckReininfo, ChecksOneNumberOrSetsTheCheckAndReusesTheModeAsTheFlag) {
  struct Case {
    int32_t mode;
    float largest;
    std::vector<const char*> answers;
    // The number expected afterwards. 12.46 comes back as 12.4, cut to one decimal and not
    // rounded. A number out of range or no number at all leaves 7, although the flag still says
    // OK.
    float number;
    // Colours are counted from 1 by the caller and from 0 by the list: 5 is shown as entry 4, and
    // choosing entry 0 gives back 1.
    int32_t colour, table, mode_after;
    std::vector<const char*> shown;
    bool fails;
  } cases[] = {
      {1, 12.0f, {}, 7.0f, 5, 1, 0, {"dialog \"校核: 同钢筋编号的信息\"", "number_label: static \"校核的钢筋号(1-12)\""}, false},
      {1, 12.5f, {"dialog ok"}, 7.0f, 5, 1, 1, {"\"校核的钢筋号(1-12.5)\"", "colour: combo \"\" = -1 [] (hidden)"}, false},
      {1, 20.0f, {"dialog ok number=12.46"}, 12.4f, 5, 1, 1, {"number: real \"\" = \"7\""}, false},
      {1, 20.0f, {"dialog ok number=25"}, 7.0f, 5, 1, 1, {}, false},  // above the largest: the old value comes back
      {1, 20.0f, {"dialog ok number=-1"}, 7.0f, 5, 1, 1, {}, false},
      {1, 20.0f, {"dialog ok number=abc"}, 7.0f, 5, 1, 1, {}, false},
      {1, 20.0f, {"dialog ok table=2"}, 7.0f, 5, 1, 0, {}, true},  // hidden in the check of one number
      {2, 20.0f, {"dialog ok colour=0 table=2"}, 7.0f, 1, 2, 1,
       {"dialog \"设置：校核要求\"", "colour: combo \"\" = 4 [0 \" 1蓝\"", "14 \"15亮白\"]", "number: real \"\" = \"7\" (hidden)"},
       false},
      {2, 20.0f, {"dialog ok number=3"}, 7.0f, 5, 1, 0, {}, true},
      {0, 20.0f, {"dialog cancel colour=2"}, 7.0f, 5, 1, 0, {}, false},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    queue(script, c.answers);
    float largest = c.largest, number = 7.0f;
    // Colour and table start with values that differ from those answered in the table, so a change
    // that should not happen is noticed.
    int32_t colour = 5, table = 1, mode = c.mode;
    qm::DLG_CHECK_REININFO(largest, number, colour, table, mode);
    EXPECT_NEAR(number, c.number, 1e-5) << said(c.answers);
    EXPECT_EQ(colour, c.colour) << said(c.answers);
    EXPECT_EQ(table, c.table) << said(c.answers);
    EXPECT_EQ(mode, c.mode_after) << said(c.answers);
    for (const char* s : c.shown) EXPECT_TRUE(script.shows(s)) << s << "\n" << script.transcript();
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
  }
}

// The mode decides how the position buttons are labelled, by layer for 2 and by kind of bar for 1;
// on return the same variable holds the OK flag. The position is the button's index as it stands,
// so position=2 is the bottom bars in one mode and the support bars in the other.
TEST(DlgSummaryRange, LabelsTheButtonsSoThatTheIndexIsTheLayerOrTheKind) {
  struct Case {
    int32_t mode;
    const char* answer;
    int32_t position, direction, mode_after;
    const char* shown;
  } cases[] = {
      {2, "dialog ok position=2 direction=1", 2, 1, 1,
       "position: radio \"\" = 0 [0 \"全部\", 1 \"只选板面筋\", 2 \"只选板底筋\", 3 \"只选板中筋\"]"},
      {1, "dialog ok position=3", 3, 2, 1, "[0 \"全部\", 1 \"只选通长筋\", 2 \"只选支座筋\", 3 \"只选自由筋\"]"},
      {1, nullptr, 0, 2, 0, "dialog \"请选择: 显示内容\""},
      {0, "dialog cancel position=1", 0, 2, 0, "dialog \"请选择: 汇总钢筋的范围\""},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    // The direction starts at 2, so a case that does not answer it shows that OK hands back the
    // old value.
    int32_t position = 0, direction = 2, mode = c.mode;
    qm::DLG_SUMMARY_RANGE(position, direction, mode);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(mode, c.mode_after);
    EXPECT_TRUE(script.shows(c.shown)) << c.shown << "\n" << script.transcript();
  }
}

// The upper limit itself is allowed, 0 is not. A refused height brings up a message box and leaves
// the dialog open, so such a case queues an answer for the box and then another one for the
// dialog. Text that is no number also needs the box answered, but without the range message, so
// its refused is false.
TEST(DlgTextHeight, TakesAHeightAboveZeroUpTo100AndRefusesAnyOtherOrWhatIsNoNumber) {
  struct Case {
    std::vector<const char*> answers;
    float after;
    bool refused;  // the dialog answered a height out of range and stayed open
  } cases[] = {
      {{"dialog ok height=25"}, 25.0f, false},
      {{"dialog ok height=100"}, 100.0f, false},
      {{"dialog ok height=x", "msgbox ok", "dialog ok height=4.25"}, 4.25f, false},
      {{"dialog ok height=0", "msgbox ok", "dialog cancel"}, 3.5f, true},
      {{"dialog ok height=-2", "msgbox ok", "dialog ok height=2"}, 2.0f, true},
      {{"dialog ok height=250", "msgbox ok", "dialog esc"}, 3.5f, true},
      {{"dialog ok height=1e30", "msgbox ok", "dialog cancel"}, 3.5f, true},
      {{}, 3.5f, false},
      {{"dialog cancel height=9"}, 3.5f, false},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    queue(script, c.answers);
    // The height each case starts from; it is what has to come back when the dialog ends with
    // Cancel or Esc.
    float height = 3.5f;
    qm::DLG_TEXT_HEIGHT(height);
    EXPECT_NEAR(height, c.after, 1e-6) << said(c.answers);
    EXPECT_TRUE(script.shows("height: real \"编号字高\" = \"3.5\""));
    EXPECT_EQ(script.shows("编号字高应大于 0, 且不超过 100 !"), c.refused) << said(c.answers);
    EXPECT_FALSE(script.failed()) << script.failure();
  }
}

// Placement 1 shows the first number and hides the fill colour, placement 0 the other way round. A
// single answer may switch the placement and then fill the field this reveals, because its
// settings are applied from left to right. Filling the hidden field without switching fails the
// script and leaves all three values alone.
TEST(DlgSectionPlace, ShowsTheFirstNumberForDraggedSectionsAndTheFillColourForSectionsInPlace) {
  struct Case {
    int32_t placement, colour;
    const char* answer;
    int32_t first_after, placement_after, colour_after;
    const char* shown;
    bool fails;
  } cases[] = {
      {0, 3, "dialog ok placement=1 first=9", 9, 1, 3, "first: integer \"\" = \"5\" (hidden)", false},
      {0, 3, "dialog ok first=9", 5, 0, 3, "colour: combo \"\" = 3 [0 \" 0不填充\"", true},
      {1, 3, "dialog ok placement=0 colour=0", 5, 0, 0, "colour_label: static \"剖面填充色\" (hidden)", false},
      {1, 3, "dialog ok colour=0", 5, 1, 3, "first_note: static \"   注: 如剖面号=0, 则表示不标注剖面号。\"", true},
      {0, 20, "dialog ok", 5, 0, 20, "colour: combo \"\" = -1", false},  // no such colour: the caller's stays
      {1, 3, nullptr, 5, 1, 3, "colour_note: static \"   注：如填充颜色号=0，则表示不填充。\" (hidden)", false},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    // The colour goes through unshifted, 3 being entry 3, because this list begins with the entry
    // for no fill. 20 matches no entry, so the list shows -1 and OK returns 20 untouched.
    int32_t first = 5, placement = c.placement, colour = c.colour;
    qm::DLG_SECTION_PLACE(first, placement, colour);
    EXPECT_EQ(first, c.first_after) << (c.answer ? c.answer : "Esc");
    EXPECT_EQ(placement, c.placement_after) << (c.answer ? c.answer : "Esc");
    EXPECT_EQ(colour, c.colour_after) << (c.answer ? c.answer : "Esc");
    EXPECT_TRUE(script.shows(c.shown)) << c.shown << "\n" << script.transcript();
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
  }
}

// Both codes pack several controls into decimal digits. In the bar code the tens are the choice of
// bars and the units the formwork-only box, so 31 is choice 3 with the box ticked. In the
// dimension code the units are dim_level, the tens dim_top and the ten-thousands dim_width: 1 with
// width and top added becomes 10011. Formwork-only survives OK only when both the bars and the
// dimension code are above 0.
TEST(DlgSectfigurePara, OffersFormworkOnlyWithBarsAndADimensionAndClearsItOtherwise) {
  struct Case {
    int32_t bar_code, dim_code, ok;
    const char* answer;
    int32_t bar_after, dim_after, ok_after;
    bool fails;
  } cases[] = {
      {21, 10100, 0, "dialog ok", 21, 10100, 1, false},
      {21, 10100, 0, "dialog ok bars=0", 0, 10100, 1, false},   // bars 0: formwork-only goes back 0
      {31, 0, 0, "dialog ok", 30, 0, 1, false},                 // no dimension: formwork-only goes back 0
      {10, 1, 0, "dialog ok formwork=1", 11, 1, 1, false},
      {10, 0, 0, "dialog ok formwork=1", 10, 0, 0, true},       // greyed without a dimension
      {11, 10001, 0, "dialog ok dim_level=0 dim_width=0", 10, 0, 1, false},
      {11, 1, 0, "dialog ok dim_width=1 dim_top=1", 11, 10011, 1, false},
      {11, 1, 1, nullptr, 11, 1, 1, false},                     // the flag is never cleared
      {11, 1, 0, "dialog cancel", 11, 1, 0, false},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    // The flag is set to 1 on OK and otherwise left as it came, so a caller has to clear it before
    // the call.
    int32_t bar_code = c.bar_code, dim_code = c.dim_code, ok = c.ok;
    qm::DLG_SECTFIGURE_PARA(bar_code, dim_code, ok);
    EXPECT_EQ(bar_code, c.bar_after) << c.bar_code << " " << (c.answer ? c.answer : "Esc");
    EXPECT_EQ(dim_code, c.dim_after) << c.bar_code << " " << (c.answer ? c.answer : "Esc");
    EXPECT_EQ(ok, c.ok_after);
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
  }
  // A code of 31 without a dimension still opens with the box ticked, but greyed. The digit is
  // dropped only on OK, as the table shows with 31 becoming 30.
  qmtest::ScriptedAnswers script;
  int32_t bar_code = 31, dim_code = 0, ok = 0;
  qm::DLG_SECTFIGURE_PARA(bar_code, dim_code, ok);
  EXPECT_TRUE(script.shows("formwork: check \"单画模板图\" = 1 (greyed)")) << script.transcript();
  EXPECT_TRUE(script.shows("bars: radio \"\" = 3 [0 \"不画\", 1 \"画,标局部钢筋序号\""));
}

// The bar-selection library: the caller's arrays, filled with a few known combinations.
struct Library {
  // Entries not listed in these arrays are 0.
  int32_t switches[qm::kReinLibDiameters] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // A spacing of 0 is an unused field and is shown empty; clearing a field gives 0 back.
  int32_t spacings[qm::kReinLibSpacings] = {100, 150, 0, 0, 0, 0, 0};
  int32_t count = 3;
  // Each combination is the diameter times 10000 plus the spacing, so 80150 is 8 mm at 150. Only
  // the first count entries mean anything.
  int32_t combinations[qm::kReinLibCombinations] = {80100, 80150, 80200};
  // The launcher edits the members in place, so a case needs a fresh Library.
  void run() { qm::DLG_CHOOSEREINLIB(switches, spacings, count, combinations); }
  // Copies the first count entries; count must not exceed the array, so call it after run() or
  // with a count known to fit.
  std::vector<int32_t> list() const { return {combinations, combinations + count}; }
};

// A spacing is taken if it lies above 50 and below 2000, or if the field is emptied; otherwise the
// old one stays. Adding the same combination twice enters it once. add_many pairs each ticked
// diameter with each spacing: 10 and 12 mm with 100, 150 and 200 give six new entries. The index
// in a remove answer counts from 0, so combinations=1 takes out 80150. OK on an emptied list
// brings a message instead of closing, and Cancel then leaves the caller's list whole.
TEST(DlgChoosereinlib, EditsTheCombinationsAndRefusesWhatTheLibraryCannotHold) {
  struct Case {
    std::vector<const char*> answers;
    std::vector<int32_t> combinations;
    int32_t spacing1;
    bool fails;
  } cases[] = {
      {{"dialog ok s1=50"}, {80100, 80150, 80200}, 100, false},  // 50 is not above 50
      {{"dialog ok s1=51"}, {80100, 80150, 80200}, 51, false},
      {{"dialog ok s1="}, {80100, 80150, 80200}, 0, false},
      {{"dialog ok s1=2000"}, {80100, 80150, 80200}, 100, false},
      {{"dialog ok s1=abc"}, {80100, 80150, 80200}, 100, false},
      {{"dialog add combination=16-150", "dialog add", "dialog ok"}, {80100, 80150, 80200, 160150}, 100, false},
      {{"dialog add combination=12-150", "dialog ok"}, {80100, 80150, 80200, 120150}, 100, false},
      {{"dialog add combination=13-150", "dialog ok"}, {80100, 80150, 80200}, 100, false},  // 13 mm: no bar
      {{"dialog add combination=16-2500", "dialog ok"}, {80100, 80150, 80200}, 100, false},
      {{"dialog add combination=16-50", "dialog ok"}, {80100, 80150, 80200}, 100, false},
      {{"dialog add_many d10=1 d12=1 s3=200", "dialog ok"},
       {80100, 80150, 80200, 100100, 100150, 100200, 120100, 120150, 120200}, 100, false},
      {{"dialog remove combinations=1", "dialog ok"}, {80100, 80200}, 100, false},
      {{"dialog remove", "dialog ok"}, {80100, 80150, 80200}, 100, false},  // nothing selected
      {{"dialog remove_all", "dialog ok", "msgbox ok", "dialog cancel"}, {80100, 80150, 80200}, 100, false},
      {{"dialog ok d8=0"}, {80100, 80150, 80200}, 100, true},  // the 8 mm box is greyed
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    queue(script, c.answers);
    Library lib;
    lib.run();
    EXPECT_EQ(lib.list(), c.combinations) << said(c.answers);
    EXPECT_EQ(lib.spacings[0], c.spacing1) << said(c.answers);
    EXPECT_EQ(lib.switches[0], 1) << said(c.answers);  // goes back as it came
    // Only the greyed box is an answer the driver rejects. A refused value is an ordinary answer,
    // so those cases must not fail the script.
    EXPECT_EQ(script.failed(), c.fails) << said(c.answers) << ": " << script.failure();
    // An answer left in the queue would mean that the dialog closed earlier than the case expects.
    EXPECT_FALSE(script.left_over()) << said(c.answers);
  }
}

// List lines are numbered from 1 while the driver's index counts from 0, and both numbers and
// diameters are padded to two places so that the columns line up.
TEST(DlgChoosereinlib, WritesTheListLinesAndTheFieldsAsTheEngineerSeesThem) {
  qmtest::ScriptedAnswers script;
  script.answer("dialog remove combinations=2");
  script.answer("dialog ok");
  Library lib;
  // The codes run from 120103 to 120111; entry 10 is therefore 12-109, as checked below.
  for (int k = 3; k < 12; ++k) lib.combinations[k] = 120100 + k;  // entries 4..12 of 12 mm
  lib.count = 12;
  lib.run();
  EXPECT_TRUE(script.shows("combination: text \"\" = \"8-100\""));
  EXPECT_TRUE(script.shows("s1: text \"\" = \"100\""));
  EXPECT_TRUE(script.shows("s3: text \"\" = \"\""));
  EXPECT_TRUE(script.shows("[0 \" 1:φ 8-100\", 1 \" 2:φ 8-150\", 2 \" 3:φ 8-200\", 3 \" 4:φ12-103\""));
  EXPECT_TRUE(script.shows("9 \"10:φ12-109\""));
  // After the third entry is removed the selection stays at its place.
  EXPECT_TRUE(script.shows("combinations: list \"可选用组合\" = 2 [0 \" 1:φ 8-100\", 1 \" 2:φ 8-150\", 2 \" 3:φ12-103\""));
  EXPECT_EQ(lib.count, 11);
}

// The index 98 used for the removal is the last of 99 entries. A final count of 98 thus shows both
// that the count passed in was cut down and that neither way of adding put anything in.
TEST(DlgChoosereinlib, AFullLibraryTakesNoMore) {
  qmtest::ScriptedAnswers script;
  script.answer("dialog add combination=50-1900");
  // Answers the message that a single add brings up when the list is full. None is queued for
  // add_many, which has to go through without one.
  script.answer("msgbox ok");
  script.answer("dialog add_many d50=1 s7=1950");
  script.answer("dialog remove combinations=98");
  script.answer("dialog ok");
  Library lib;
  lib.count = 150;  // more than the library holds: taken as its 99
  // Fills the array to its end and not to count, which is larger than the array here.
  for (int k = 0; k < qm::kReinLibCombinations; ++k) lib.combinations[k] = 100100 + k;
  lib.run();
  EXPECT_TRUE(script.shows("对不起，已满界，不能增加班!"));
  EXPECT_EQ(lib.count, 98);
  // The last entry left keeps its own code, 100197, so the removal took only the one behind it.
  EXPECT_EQ(lib.combinations[97], 100100 + 97);
  EXPECT_FALSE(script.failed()) << script.failure();
}

}  // namespace
