// The sheet-size dialog driven through the headless driver: the sheet table and its factors, which
// fields a sheet lets the user edit, the user's own sheet, and the sketch repainted on every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/input_dialogs.h"
#include "platform/ui_script.h"

namespace {

// What the dialog asked its sketch to draw, call by call.
struct SketchCall {
  int32_t turn;
  // Inner sizes of the frame, with the margins already taken off: sheet 0 on opening gives length
  // 841 - 10 - 25 = 806 and width 594 - 2 x 10 = 574.
  float length, width, margin, binding;
};
// Shared by the whole file because the sketch callback is a plain function with no context
// argument to carry a recorder. Calls pile up across dialogs within one test, so a test that
// counts them may run only one dialog.
std::vector<SketchCall> sketches;
void record_sketch(const int32_t&, const int32_t&, const int32_t& turn, const float& length, const float& width,
                   const float& margin, const float& binding) {
  sketches.push_back({turn, length, width, margin, binding});
}

// The dialog's arguments, which go in as its starting state and are read back after run(). ok
// starts at -1 so that an untouched result differs from both OK (1) and Cancel (0).
struct Sheet {
  int32_t sheet = 0, widening = 0, lengthening = 0;
  float b = 0, l = 0, c = 0, a = 0;
  int32_t turn = 0, ok = -1;
  void run() { qm::DLG_SHEET_SIZE(sheet, widening, lengthening, b, l, c, a, turn, ok, record_sketch); }
};

class SheetSizeDialog : public ::testing::Test {
 protected:
  // Without this, sketches left by an earlier test would break the exact count and the indexes
  // used below.
  void SetUp() override { sketches.clear(); }
  qmtest::ScriptedAnswers script_;
};

// Sizes worked by hand from the sheet table: table size x (1 + index / 8).
TEST_F(SheetSizeDialog, SheetsOneToFourScaleTheTableByTheirFactors) {
  // Sheet indexes count from 0, so sheet=1 is the 420 x 594 sheet. In the third case B is 297 x (1
  // + 7/8) = 556.875, which the field shows rounded as 556.9, while L is 420 x (1 + 1/8) = 472.5.
  struct Case {
    const char* answer;
    float b, l, c, a;
    const char* shown;
  } cases[] = {
      {"dialog look", 594, 841, 10, 25, "l: real \"L\" = \"841.0\" (greyed)"},
      {"dialog look sheet=1 lengthening=2", 420, 742.5f, 10, 25, "l: real \"L\" = \"742.5\" (greyed)"},
      {"dialog look sheet=2 widening=7 lengthening=1", 297 * 1.875f, 420 * 1.125f, 10, 25, "b: real \"B\" = \"556.9\""},
      {"dialog look sheet=3 widening=4", 315, 297, 5, 25, "c: real \"C\" = \"5.0\" (greyed)"},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    script.answer(c.answer);
    script.answer("dialog ok");
    Sheet s;
    // Values found in no table row, so the checks below pass only if OK overwrote all four.
    s.b = 100, s.l = 200, s.c = 1, s.a = 2;
    s.run();
    EXPECT_EQ(s.ok, 1) << c.answer;
    EXPECT_NEAR(s.b, c.b, 1e-3) << c.answer;
    EXPECT_NEAR(s.l, c.l, 1e-3) << c.answer;
    EXPECT_FLOAT_EQ(s.c, c.c) << c.answer;
    EXPECT_FLOAT_EQ(s.a, c.a) << c.answer;
    EXPECT_TRUE(script.shows(c.shown)) << c.shown << "\n" << script.transcript();
    EXPECT_TRUE(script.shows("dialog \"输入图纸尺寸\"")) << script.transcript();
    EXPECT_FALSE(script.failed()) << script.failure();
  }
}

TEST_F(SheetSizeDialog, OnlyTheUserSheetTakesSizesAndOnlySheetsOneToFourTakeFactors) {
  script_.answer("dialog look sheet=4");
  script_.answer("dialog look sheet=1");
  script_.answer("dialog cancel");
  Sheet s;
  s.b = 500, s.l = 700;
  s.run();
  const std::string t = script_.transcript();
  size_t user = t.find("  answered look sheet=4");
  size_t back = t.find("  answered look sheet=1");
  ASSERT_NE(user, std::string::npos) << t;
  ASSERT_NE(back, std::string::npos) << t;
  // Each slice starts at an answer and so holds the dialog as printed after that answer took
  // effect.
  std::string on_user = t.substr(user, back - user), on_two = t.substr(back);
  // The patterns that end in a newline right after the value prove the field is open, since a
  // greyed one has "(greyed)" there. The last pattern looks for a greyed control on the line just
  // above the widening list.
  for (const char* field : {"b: real \"B\" = \"500.0\"\n", "l: real \"L\" = \"700.0\"\n", "c: real \"C\" = \"5.0\"\n",
                            "a: real \"A\" = \"25.0\"\n", "(greyed)\n  widening"})
    EXPECT_NE(on_user.find(field), std::string::npos) << field << "\n" << on_user;
  EXPECT_NE(on_user.find("lengthening: combo \"图纸加长比例\" = 0 [0 \"0\""), std::string::npos);
  EXPECT_NE(on_two.find("b: real \"B\" = \"420.0\" (greyed)"), std::string::npos) << on_two;
  EXPECT_EQ(on_two.find("(greyed)\n  widening"), std::string::npos) << "the factor lists are open again";
  EXPECT_EQ(s.ok, 0);
  EXPECT_FLOAT_EQ(s.b, 500) << "a cancelled dialog changes nothing";
  // A greyed field cannot be typed into.
  qmtest::ScriptedAnswers greyed;
  // sheet=0 keeps a table sheet chosen, so B stays greyed and the driver fails the script instead
  // of typing 700.
  greyed.answer("dialog ok sheet=0 b=700");
  Sheet t2;
  t2.run();
  EXPECT_TRUE(greyed.failed());
  EXPECT_NE(greyed.failure().find("the control \"b\" is greyed"), std::string::npos) << greyed.failure();
}

TEST_F(SheetSizeDialog, AUserSheetReopensWithTheCallersSizesAndTheTablesMargins) {
  script_.answer("dialog ok");
  Sheet s;
  // The margins 12 and 30 differ from the 5 and 25 expected back, so a margin passed straight
  // through would be noticed.
  s.sheet = 4, s.b = 480, s.l = 960, s.c = 12, s.a = 30;
  s.run();
  EXPECT_EQ(s.ok, 1);
  EXPECT_FLOAT_EQ(s.b, 480);
  EXPECT_FLOAT_EQ(s.l, 960);
  EXPECT_FLOAT_EQ(s.c, 5) << "whatever came in";
  EXPECT_FLOAT_EQ(s.a, 25);
  EXPECT_NE(script_.transcript().find("a: real \"A\" = \"25.0\"\n"), std::string::npos) << script_.transcript();
}

TEST_F(SheetSizeDialog, AnEditedSizeIsTheUserSheetsAndComesBackWhenTheSheetIsChosenAgain) {
  // Sheet 2 fills the same fields with its own sizes in between, so L and C can return only if the
  // edits were kept apart from what the fields show.
  script_.answer("dialog look sheet=4 l=1000 c=8");
  script_.answer("dialog look sheet=2");
  script_.answer("dialog look sheet=4");
  // Edits and closes in one answer: B must be taken before OK reads the sizes.
  script_.answer("dialog ok b=600");
  Sheet s;
  s.b = 420, s.l = 594;
  s.run();
  EXPECT_EQ(s.ok, 1);
  EXPECT_EQ(s.sheet, 4);
  EXPECT_FLOAT_EQ(s.l, 1000);
  EXPECT_FLOAT_EQ(s.b, 600);
  EXPECT_FLOAT_EQ(s.c, 8);
  EXPECT_FLOAT_EQ(s.a, 25);
  EXPECT_TRUE(script_.shows("l: real \"L\" = \"1000.0\"")) << "sheet #3 in between kept the user's L";
  ASSERT_FALSE(sketches.empty());
  // The sketch follows every edit: inner length L - C - A, inner width B - 2C.
  EXPECT_FLOAT_EQ(sketches.back().length, 1000 - 8 - 25);
  // C comes off both sides of the width, 600 - 2 x 8 = 584, whereas the length loses C at one end
  // and A at the other.
  EXPECT_FLOAT_EQ(sketches.back().width, 600 - 16);
}

TEST_F(SheetSizeDialog, TheSketchIsPaintedOnOpeningAndAgainOnEveryChange) {
  script_.answer("dialog look turn=1");
  script_.answer("dialog ok sheet=1");
  Sheet s;
  s.run();
  // The exact count also shows that closing with OK adds no painting of its own.
  ASSERT_EQ(sketches.size(), 3u);  // opening, the turn box, the sheet list
  EXPECT_EQ(sketches[0].turn, 0);
  EXPECT_FLOAT_EQ(sketches[0].length, 841 - 10 - 25);
  EXPECT_FLOAT_EQ(sketches[0].width, 594 - 20);
  EXPECT_EQ(sketches[1].turn, 1);
  EXPECT_FLOAT_EQ(sketches[2].length, 594 - 10 - 25);
  EXPECT_FLOAT_EQ(sketches[2].margin, 10);
  EXPECT_FLOAT_EQ(sketches[2].binding, 25);
  EXPECT_EQ(s.turn, 1);
}

TEST_F(SheetSizeDialog, IndexesOutsideTheirTablesReadAsTheFirstLine) {
  script_.answer("dialog ok");
  Sheet s;
  // 9 lies beyond the user sheet at 4, -1 below the first factor, and 8 just past 7, the highest
  // factor index used above. All three are written back as 0, and the sizes follow as the plain
  // 594 x 841.
  s.sheet = 9, s.widening = -1, s.lengthening = 8;
  s.run();
  EXPECT_EQ(s.sheet, 0);
  EXPECT_EQ(s.widening, 0);
  EXPECT_EQ(s.lengthening, 0);
  EXPECT_FLOAT_EQ(s.l, 841);
  EXPECT_FLOAT_EQ(s.b, 594);
}

TEST_F(SheetSizeDialog, AUserSizeThatIsNoNumberKeepsTheDialogOpen) {
  script_.answer("dialog ok sheet=4 l=abc");
  // The message box takes its answer from the same queue, so this must stand between the two
  // dialog answers.
  script_.answer("msgbox ok");
  // Names no sheet: sheet 4 must have survived the refusal, or L would be greyed and the script
  // would fail.
  script_.answer("dialog ok l=650");
  Sheet s;
  s.l = 600, s.b = 400;
  s.run();
  EXPECT_EQ(s.ok, 1);
  EXPECT_FLOAT_EQ(s.l, 650);
  EXPECT_TRUE(script_.shows("请输入一个数字。"));
  EXPECT_FALSE(script_.failed()) << script_.failure();
}

}  // namespace
