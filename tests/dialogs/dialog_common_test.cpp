// What the launchers share: the bar-specification text, conversions, colour names, the Enter key
// of the bar dialogs and the reopen loop.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "dialogs/dialog_common.h"
#include "platform/host/encoding.h"
#include "platform/ui_script.h"

namespace {

TEST(ReinSpecText, ReadsGradeDiameterAndSpacingAndKeepsWhatTheTextDoesNotGive) {
  struct Case {
    std::string typed;
    int32_t grade_before;
    int32_t grade, diameter, spacing;
    const char* shown;
  } cases[] = {
      {"a12@150", 2, 1, 12, 150, "A12-150"},
      {"B13-200", 2, 2, 16, 200, "B16-200"},         // 13 is no bar diameter: the previous one stays
      {"12-200", 3, 3, 16, 200, "C16-200"},          // no grade letter: the grade the field had stays
      {"12-200", 0, 0, 16, 200, "B16-200"},          // and a grade of 0 shows as B
      {"  c 25 -- 300  ", 2, 3, 25, 300, "C25-300"},  // blanks skipped, the doubled separator collapsed
      {"BB14-0", 1, 2, 14, 0, "B14-0"},              // a spacing of 0 is taken
      {"D20", 2, 4, 20, 100, "D20-100"},             // no separator: the spacing stays
      {"B12-", 2, 2, 12, 100, "B12-100"},
      {"E12?150", 2, 2, 16, 100, "B16-100"},         // E and ? are dropped: "12150" has neither letter nor separator
      {"A99999999999-150", 2, 1, 16, 150, "A16-150"},
      {std::string(43, ' ') + "A12-150", 2, 2, 16, 100, "B16-100"},  // cut at the 43 characters of the field
      {"B12-" + std::string(60, '1'), 2, 2, 12, 100, "B12-100"},
  };
  for (const auto& c : cases) {
    std::string field = c.typed;
    int32_t grade = c.grade_before, diameter = 16, spacing = 100;
    qm::SOLVE_REINSPEC_TEXT(field, grade, diameter, spacing);
    EXPECT_EQ(grade, c.grade) << c.typed;
    EXPECT_EQ(diameter, c.diameter) << c.typed;
    EXPECT_EQ(spacing, c.spacing) << c.typed;
    EXPECT_EQ(field, c.shown) << c.typed;
  }
}

TEST(ReinSpecText, KeepsTheBytesOfChineseCharactersWhileLookingForTheGrade) {
  std::string field = qm::GBK("二级B12-200");
  int32_t grade = 1, diameter = 16, spacing = 100;
  qm::SOLVE_REINSPEC_TEXT(field, grade, diameter, spacing);
  EXPECT_EQ(field, "B12-200");
  EXPECT_EQ(qm::FORM_REINSPEC_TEXT(4, 32, 150), "D32-150");
  EXPECT_EQ(qm::FORM_REINSPEC_TEXT(7, 32, 150), "B32-150");
}

TEST(LauncherConversions, BendAnglesAndBarNumbersCrossTheBoundaryAsTheCallersKeepThem) {
  struct Angle {
    float degrees;
    int32_t hundredths;
  } angles[] = {{-45.0f, -4500}, {89.999f, 8999}, {45.0f, 4500}, {0.004f, 0}, {-0.004f, 0}, {135.5f, 13550}};
  for (const auto& a : angles) EXPECT_EQ(qm::BEND_ANGLE_OUT(a.degrees), a.hundredths) << a.degrees;
  EXPECT_NEAR(qm::BEND_ANGLE_IN(-4500), -45.0f, 1e-5);
  struct Number {
    float typed, returned;
  } numbers[] = {{12.46f, 12.4f}, {12.5f, 12.5f}, {3.0f, 3.0f}, {0.09f, 0.0f}, {7.9989f, 7.9f}, {7.99999f, 8.0f}};
  for (const auto& n : numbers) EXPECT_NEAR(qm::BAR_NUMBER_OUT(n.typed), n.returned, 1e-5) << n.typed;
  EXPECT_EQ(qm::CHOICE_FROM_ONE_IN(3), 2);
  EXPECT_EQ(qm::CHOICE_FROM_ONE_OUT(0), 1);
}

TEST(ColourNames, FollowTheHostsColourNumbers) {
  EXPECT_EQ(qmp::gbk_to_utf8(qm::COLOUR_NAME(0)), " 0不填充");
  EXPECT_EQ(qmp::gbk_to_utf8(qm::COLOUR_NAME(9)), " 9亮蓝");
  EXPECT_EQ(qmp::gbk_to_utf8(qm::COLOUR_NAME(15)), "15亮白");
  EXPECT_TRUE(qm::COLOUR_NAME(16).empty());
  EXPECT_TRUE(qm::COLOUR_NAME(-1).empty());
}

// A dialog with the shape of the bar dialogs: a value, a pick button that hands back to the
// caller, and Enter that moves on.
class PickingDlg : public qmp::Dialog {
 public:
  int32_t spacing = 0;
  int32_t end_code = 0;
  PickingDlg() : Dialog("picking") {
    add_edit_int("spacing", "s");
    add_check("expand", "e");
    add_button("refpoint", "ref >>");
    add_button("ok", "OK");
    add_button("cancel", "Cancel");
  }
  void do_exchange(qmp::DataExchange& dx) override { dx.integer("spacing", spacing); }
  bool pre_translate_enter() override { return qm::ENTER_MOVES_FOCUS(*this); }
  void on_click(const std::string& id) override {
    if (id == "refpoint" && exchange(true)) qm::END_FOR_PICK(*this, end_code, 2);
  }
};

TEST(ReopenLoop, PicksOnTheDrawingBetweenRunsAndEndsWithOkOrCancel) {
  struct Case {
    std::vector<const char*> answers;
    int32_t result;
    int picks;
    int32_t spacing;
  } cases[] = {
      {{"dialog ok spacing=150"}, qm::kReopenOk, 0, 150},
      {{"dialog refpoint spacing=180", "dialog ok"}, qm::kReopenOk, 1, 180},  // reopened as it was left
      {{"dialog refpoint", "dialog refpoint", "dialog cancel"}, qm::kReopenCancel, 2, 100},
      {{"dialog enter spacing=90", "dialog ok"}, qm::kReopenOk, 0, 90},  // Enter did not close it
      {{}, qm::kReopenCancel, 0, 100},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    for (const char* a : c.answers) script.answer(a);
    PickingDlg dlg;
    dlg.spacing = 100;
    int picks = 0;
    int32_t result = qm::RUN_REOPEN_LOOP(dlg, dlg.end_code, [&](int32_t code) {
      EXPECT_EQ(code, 2);
      ++picks;
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(picks, c.picks);
    if (result == qm::kReopenOk) {
      EXPECT_EQ(dlg.spacing, c.spacing);
    }
    EXPECT_FALSE(script.failed()) << script.failure();
    EXPECT_FALSE(script.left_over());
  }
}

}  // namespace
