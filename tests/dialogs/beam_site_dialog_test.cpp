// The dialog of the bars left out at foundation-beam sites, driven through the headless driver as a
// person works it: positions added and removed, what the field refuses, the room of the list, and
// what comes back on OK, Cancel and Esc.
#include "dialogs/beam_site_dialog.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "platform/ui_script.h"

namespace {

struct Edited {
  std::vector<int32_t> list;
  int32_t count = 0, ok = -1;
};

// Runs the dialog on LIST for a row of LARGEST bars with the answers; the caller's list has room for
// the 100 positions of a row.
Edited run_dialog(const std::vector<int32_t>& list, int32_t largest, const std::vector<const char*>& answers,
               qmtest::ScriptedAnswers& script) {
  for (const char* a : answers) script.answer(a);
  std::vector<int32_t> room(100, -1);
  std::copy(list.begin(), list.end(), room.begin());
  Edited r;
  r.count = static_cast<int32_t>(list.size());
  r.ok = 7;
  qm::DLG_BEAMSITE_DEDUCT(r.count, room.data(), largest, r.ok);
  const size_t count = static_cast<size_t>(std::clamp(r.count, 0, 100));
  r.list.assign(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(count));
  EXPECT_EQ(room[std::max(count, list.size())], -1) << "nothing written past the list";
  return r;
}

TEST(DlgBeamsiteDeduct, AddsAndRemovesPositionsKeepingTheListAscendingWithoutRepeats) {
  struct Case {
    const char* name;
    std::vector<int32_t> in;
    std::vector<const char*> answers;
    std::vector<int32_t> out;
  } cases[] = {
      {"5 goes between 2 and 7", {2, 7}, {"dialog add number=5", "dialog ok"}, {2, 5, 7}},
      {"7 again changes nothing", {2, 7}, {"dialog add number=7", "dialog ok"}, {2, 7}},
      {"0 is no position", {2, 7}, {"dialog add number=0", "dialog ok"}, {2, 7}},
      {"nor is -3", {2, 7}, {"dialog add number=-3", "dialog ok"}, {2, 7}},
      {"the row has 13 bars", {2, 7}, {"dialog add number=14", "dialog ok"}, {2, 7}},
      {"13 is its last bar", {2, 7}, {"dialog add number=13", "dialog ok"}, {2, 7, 13}},
      {"the number at the start is read", {2, 7}, {"dialog add number=5abc", "dialog ok"}, {2, 5, 7}},
      {"text alone is no number", {2, 7}, {"dialog add number=abc", "dialog ok"}, {2, 7}},
      {"a first position", {}, {"dialog add number=4", "dialog add number=1", "dialog ok"}, {1, 4}},
      {"the middle removed", {2, 5, 7}, {"dialog remove list=1", "dialog ok"}, {2, 7}},
      {"the selection stays at its place", {2, 5, 7}, {"dialog remove list=1", "dialog remove", "dialog ok"}, {2}},
      {"the last removed, then the new last", {2, 5, 7}, {"dialog remove list=2", "dialog remove", "dialog ok"}, {2}},
      {"nothing selected removes nothing", {2, 5, 7}, {"dialog remove", "dialog ok"}, {2, 5, 7}},
      {"an add clears the selection", {2, 7}, {"dialog add list=0 number=5", "dialog remove", "dialog ok"}, {2, 5, 7}},
      {"the only one removed", {4}, {"dialog remove list=0", "dialog remove", "dialog ok"}, {}},
  };
  for (const Case& c : cases) {
    qmtest::ScriptedAnswers script;
    const Edited r = run_dialog(c.in, 13, c.answers, script);
    EXPECT_EQ(r.list, c.out) << c.name;
    EXPECT_EQ(r.ok, 1) << c.name;
    EXPECT_FALSE(script.failed()) << c.name << ": " << script.failure();
    EXPECT_FALSE(script.left_over()) << c.name;
  }
}

TEST(DlgBeamsiteDeduct, ShowsThePositionsAndPutsABadNumberRightWithoutAMessage) {
  qmtest::ScriptedAnswers script;
  const Edited r = run_dialog({2, 12}, 13, {"dialog add number=14", "dialog add number=5abc", "dialog remove list=2",
                                         "dialog ok"},
                           script);
  EXPECT_EQ(r.list, (std::vector<int32_t>{2, 5}));
  const std::string t = script.transcript();
  EXPECT_TRUE(script.shows("dialog \"请编辑: 基础梁位置的筏板钢筋的扣除\"")) << t;
  // Opening: numbers below 10 with a blank before them, the field empty, nothing selected.
  EXPECT_TRUE(script.shows("list: list \"扣除的钢筋序号表\" = -1 [0 \" 2\", 1 \"12\"]")) << t;
  EXPECT_TRUE(script.shows("number: text \"扣除号:\" = \"\"")) << t;
  // 14 emptied the field; 5abc was shown as 5 and added.
  EXPECT_TRUE(script.shows("list: list \"扣除的钢筋序号表\" = -1 [0 \" 2\", 1 \" 5\", 2 \"12\"]")) << t;
  EXPECT_TRUE(script.shows("number: text \"扣除号:\" = \"5\"")) << t;
  // The last removed: the new last is selected.
  EXPECT_TRUE(script.shows("list: list \"扣除的钢筋序号表\" = 1 [0 \" 2\", 1 \" 5\"]")) << t;
  EXPECT_EQ(t.find("msgbox"), std::string::npos) << t;
}

TEST(DlgBeamsiteDeduct, HoldsNineteenPositions) {
  std::vector<int32_t> nineteen(19);
  std::iota(nineteen.begin(), nineteen.end(), 1);
  qmtest::ScriptedAnswers script;
  Edited r = run_dialog(nineteen, 30, {"dialog add number=25", "dialog ok"}, script);
  EXPECT_EQ(r.list, nineteen) << "a twentieth is not added";
  // One removed makes room again.
  r = run_dialog(nineteen, 30, {"dialog remove list=0", "dialog add number=25", "dialog ok"}, script);
  std::vector<int32_t> expected(nineteen.begin() + 1, nineteen.end());
  expected.push_back(25);
  EXPECT_EQ(r.list, expected);
  EXPECT_FALSE(script.failed()) << script.failure();
}

TEST(DlgBeamsiteDeduct, OpensWithTheFirstNineteenOfALongerListAndChangesNothingUnlessConfirmed) {
  std::vector<int32_t> longer(25);
  std::iota(longer.begin(), longer.end(), 2);  // 2 .. 26 of a row of 40 bars
  struct Case {
    const char* name;
    std::vector<const char*> answers;
    int32_t count, ok;
  } cases[] = {
      {"OK gives the 19 shown", {"dialog ok"}, 19, 1},
      {"Cancel keeps all 25", {"dialog add number=30", "dialog cancel"}, 25, 0},
      {"Esc keeps all 25", {}, 25, 0},
  };
  for (const Case& c : cases) {
    qmtest::ScriptedAnswers script;
    const Edited r = run_dialog(longer, 40, c.answers, script);
    EXPECT_EQ(r.count, c.count) << c.name;
    EXPECT_EQ(r.ok, c.ok) << c.name;
    EXPECT_EQ(r.list, std::vector<int32_t>(longer.begin(), longer.begin() + c.count)) << c.name;
    EXPECT_TRUE(script.shows("18 \"20\"]")) << c.name << ": the 19th shown";
    EXPECT_FALSE(script.shows("19 \"21\"")) << c.name << ": the 20th is not";
  }
}

}  // namespace
