// The free-bar dialog driven through the headless driver: its fields as it opens, the corrections
// made as a field is typed or left, what OK and Cancel give back, the note kept to its ten bytes
// without half a character, the sketch painted with the values of the moment, and the move button
// that closes it, hands its values to the caller's move and opens it again with what the move left.
#include "dialogs/free_bar_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "platform/host/graphics.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

// One painted sketch, flattened to the values the tests read. The left array carries the straight
// length in element 0 and its two segments in 1 and 2; of the right array elements 1 and 2 are
// kept, and of each angle array element 1.
struct SketchCall {
  int32_t straight, left1, left2, right1, right2;
  float left_angle, right_angle;
};
std::vector<SketchCall> sketches;
// The values are copied out of the arrays, so a recorded call stays as it was painted even if the
// dialog goes on changing its own. The order in the braces must match the order of the fields of
// SketchCall.
void record_sketch(const int32_t&, const int32_t&, const int32_t* l, const float* la, const int32_t* r, const float* ra) {
  sketches.push_back({l[0], l[1], l[2], r[1], r[2], la[1], ra[1]});
}

// The caller's values, as the free-bar command holds them.
struct Values {
  int32_t grade = 2, diameter = 16, spacing = 200, count = 1, number_enabled = 0;
  float number = 4.0f, angle = 30.0f;
  char note[10];
  // The angles are whole hundredths of a degree here, while the sketch gets degrees as floats:
  // 4500 here is painted as 45.0.
  int32_t shape[3] = {2500, 0, 0}, left_angles[3] = {0, 0, 0}, right_shape[3] = {0, 0, 0}, right_angles[3] = {0, 0, 0};
  // ok starts at -1, which is neither the 0 of Cancel nor the 1 of OK, so a check on it proves
  // that the dialog wrote it.
  int32_t increment = 0, ok = -1;
  // The note is a field of fixed width, filled with blanks and without a closing zero byte. Code
  // that reads it must take its length from sizeof note.
  Values() { std::memset(note, ' ', sizeof note); }

  // Tests that do not press the move button leave out the argument and hand over an empty move.
  void run(const FreeBarMove& move = {}) {
    DLG_ADDREIN_INFO(grade, diameter, spacing, count, number_enabled, number, angle, note, sizeof note, shape,
                     left_angles, right_shape, right_angles, increment, ok, record_sketch, move);
  }
};

class FreeBarDialog : public ::testing::Test {
 protected:
  // The list of sketches is shared by the tests of this file, so it is emptied before each of
  // them; otherwise front() and the counts would include sketches of an earlier test.
  void SetUp() override { sketches.clear(); }
  // A test fails here if its script_ met an error or still holds answers the dialog did not ask
  // for. Scripts made inside a test body are not covered by this check.
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over());
  }
  bool shows(const std::string& fragment) const { return script_.shows(fragment); }
  qmp::ScopedHeadlessGraphics host_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(FreeBarDialog, OpensWithItsValuesInTheirFormats) {
  Values v;
  v.left_angles[1] = 4500;
  v.shape[1] = 300;
  v.right_shape[2] = 150;
  v.right_angles[1] = 3000;  // shown with no segment 1: the angle stays empty
  // Two of the ten blanks are overwritten; the field then shows "AB" without the eight that are
  // left.
  std::memcpy(v.note, "AB", 2);
  script_.answer("dialog cancel");
  v.run();
  // Grade 2, diameter 16 and spacing 200 are joined to "B16-200". The placing angle is written
  // with two decimals, the number 4.0 without any, and the number is greyed because number_enabled
  // is 0.
  for (const char* shown : {"spec: text \"级别直径-间距\" = \"B16-200\"", "count: integer \"根数\" = \"1\"",
                            "number: real \"编号\" = \"4\" (greyed)", "angle: real \"放置角度\" = \"30.00\"",
                            "note: text \"备注\" = \"AB\"", "straight: text \"首根直段长度\" = \"2500\"",
                            "left1: text \"1:\" = \"300\"", "left_angle: text \"弯角\" = \"45.00\"",
                            "left2: text \"2:\" = \"\"", "right1: text \"1:\" = \"\"",
                            "right_angle: text \"弯角\" = \"\"", "right2: text \"2:\" = \"150\"",
                            "increment: integer \"变长增量\" = \"0\"", "move: button \"平移钢筋位置\""}) {
    EXPECT_TRUE(shows(shown)) << shown << "\n" << script_.transcript();
  }
  EXPECT_EQ(v.ok, 0);
  ASSERT_FALSE(sketches.empty()) << "painted as it opens";
  EXPECT_EQ(sketches[0].straight, 2500);
  EXPECT_EQ(sketches[0].left_angle, 45.0f);
}

TEST_F(FreeBarDialog, FieldsAreCorrectedAsTheyAreTypedOrLeft) {
  struct Case {
    const char* answer;
    const char* shown;  // after the answer, in the dialog shown again
  } cases[] = {
      {"dialog look straight=-5", "straight: text \"首根直段长度\" = \"1000\""},
      // The count and the bar spec are taken when the field is left (here for the note).
      {"dialog look count=0 note=X", "count: integer \"根数\" = \"1\""},
      {"dialog look count=-3 note=X", "count: integer \"根数\" = \"1\""},
      {"dialog look count=7 note=X", "count: integer \"根数\" = \"7\""},
      {"dialog look left1=-20", "left1: text \"1:\" = \"\""},
      {"dialog look left2=0", "left2: text \"2:\" = \"\""},
      {"dialog look spec=a12@150 note=X", "spec: text \"级别直径-间距\" = \"A12-150\""},
      {"dialog look angle=12.345", "angle: real \"放置角度\" = \"12.345\""},  // kept as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    qmtest::ScriptedAnswers script;
    script.answer(c.answer);
    script.answer("dialog cancel");
    Values v;
    v.run();
    const std::string t = script.transcript();
    // The search starts after the first answer because the opening dialog already shows some of
    // the expected texts: a count of 1 is there before count=0 is typed, so a search from the
    // start would prove nothing.
    const size_t after = t.find("answered look");
    ASSERT_NE(after, std::string::npos) << t;
    EXPECT_NE(t.find(c.shown, after), std::string::npos) << t;
  }
}

TEST_F(FreeBarDialog, OkGivesBackWhatWasTypedAndCancelNothing) {
  Values v;
  v.number_enabled = 1;
  v.count = 4;
  // The letter gives the grade, so C20-150 becomes grade 3, diameter 20 and spacing 150. A
  // straight length of -5 comes back as 1000, and 89.999 degrees comes back cut to 8999
  // hundredths, not rounded to 9000.
  script_.answer(
      "dialog ok spec=C20-150 count=0 number=12.46 angle=-30 straight=-5 increment=100 left1=300 left_angle=89.999 "
      "left2=50 right1=200 right_angle=-45 right2=150");
  v.run();
  EXPECT_EQ(v.ok, 1);
  EXPECT_EQ(v.grade, 3);
  EXPECT_EQ(v.diameter, 20);
  EXPECT_EQ(v.spacing, 150);
  EXPECT_EQ(v.count, 4) << "a count of 0 keeps the old one";
  EXPECT_EQ(v.number, 12.46f) << "the number comes back as typed, not cut to tenths";
  EXPECT_EQ(v.angle, -30.0f);
  EXPECT_EQ((std::vector<int32_t>(v.shape, v.shape + 3)), (std::vector<int32_t>{1000, 300, 50}));
  EXPECT_EQ(v.left_angles[1], 8999);
  EXPECT_EQ(v.right_shape[1], 200);
  EXPECT_EQ(v.right_shape[2], 150);
  EXPECT_EQ(v.right_angles[1], -4500);
  EXPECT_EQ(v.increment, 100);

  Values kept;
  qmtest::ScriptedAnswers script;
  // The three fields are filled in before Cancel, so this shows typed values being dropped and not
  // just an untouched dialog.
  script.answer("dialog cancel spec=C20-150 count=9 straight=700");
  kept.run();
  EXPECT_EQ(kept.ok, 0);
  EXPECT_EQ(kept.grade, 2);
  EXPECT_EQ(kept.count, 1);
  EXPECT_EQ(kept.shape[0], 2500);
}

TEST_F(FreeBarDialog, ASegmentOneOf0EmptiesItsAngleAndGivesBack0) {
  Values v;
  v.shape[1] = 300;
  v.left_angles[1] = 9000;
  // The look answer leaves the dialog open, so the emptied angle can be read in the second showing
  // before OK gives the values back. At opening the angle showed its 90 degrees.
  script_.answer("dialog look left1=0");
  script_.answer("dialog ok");
  v.run();
  const std::string t = script_.transcript();
  EXPECT_NE(t.find("left_angle: text \"弯角\" = \"\"", t.find("answered look")), std::string::npos) << t;
  EXPECT_EQ(v.shape[1], 0);
  EXPECT_EQ(v.left_angles[1], 0);
}

TEST_F(FreeBarDialog, TheNoteKeepsTenBytesAndNeverHalfACharacter) {
  struct Case {
    const char* typed;      // UTF-8
    std::string kept;       // GBK, as the caller's text holds it (then zero bytes)
  } cases[] = {
      {"ABCDEFGHIJKL", "ABCDEFGHIJ"},
      {"板角附加钢筋", GBK("板角附加钢")},     // six characters, twelve bytes: five of them
      {"A板角附加钢筋", GBK("A板角附加")},     // the fifth character would be cut in half
      {"AB", "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    qmtest::ScriptedAnswers script;
    script.answer(std::string("dialog ok note=") + c.typed);
    Values v;
    v.run();
    // strnlen is needed because a note of ten full bytes has no closing zero. In the third case A
    // and four characters make 1 + 8 = 9 bytes; the fifth character would need bytes 10 and 11, so
    // it is left out whole.
    EXPECT_EQ(std::string(v.note, strnlen(v.note, sizeof v.note)), c.kept);
    // The field came in filled with blanks, so this also proves that OK overwrites the unused
    // rest.
    for (size_t i = c.kept.size(); i < sizeof v.note; ++i) EXPECT_EQ(v.note[i], '\0') << i;
  }
}

TEST_F(FreeBarDialog, EnterMovesOnAndTheSketchFollowsEveryShownSize) {
  Values v;
  // Enter does not close the dialog: the next answer is still taken, and its count of 3 comes
  // back.
  script_.answer("dialog enter straight=4000 right1=250 right_angle=60");
  script_.answer("dialog ok count=3");
  v.run();
  EXPECT_EQ(v.ok, 1);
  EXPECT_EQ(v.count, 3);
  // One sketch as the dialog opens and one for each of the three sketched values typed make at
  // least four.
  ASSERT_GE(sketches.size(), 4u);
  const SketchCall& last = sketches.back();
  EXPECT_EQ(last.straight, 4000);
  EXPECT_EQ(last.right1, 250);
  EXPECT_EQ(last.right_angle, 60.0f);
}

TEST_F(FreeBarDialog, TheMoveButtonHandsItsValuesOverAndReopensWithWhatTheMoveLeft) {
  Values v;
  std::vector<std::string> seen;
  const FreeBarMove move = [&](int32_t& grade, int32_t& diameter, int32_t&, int32_t& count, float&, char* note,
                               int32_t note_size, int32_t& left1, float&, int32_t&, int32_t&, float&, int32_t&,
                               int32_t& straight) {
    // The text is built with note_size because the note arrives padded with blanks to its ten
    // bytes, not ended by a zero.
    seen.push_back(std::to_string(grade) + " " + std::to_string(diameter) + " " + std::to_string(count) + " " +
                   std::to_string(left1) + " " + std::to_string(straight) + " [" + std::string(note, note_size) + "]");
    // The parameters are references, so this new length goes back to the dialog, which shows 3333
    // when it opens again and returns it on OK.
    straight = 3333;
  };
  script_.answer("dialog move count=2 left1=120 note=XY");
  script_.answer("dialog ok");
  v.run(move);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "2 16 2 120 2500 [XY        ]");
  EXPECT_TRUE(shows("straight: text \"首根直段长度\" = \"3333\"")) << script_.transcript();
  EXPECT_EQ(v.ok, 1);
  EXPECT_EQ(v.shape[0], 3333);
  // The count and the left segment were typed before the move and not changed by it; they must
  // survive the closing and reopening.
  EXPECT_EQ(v.count, 2);
  EXPECT_EQ(v.shape[1], 120);
}

}  // namespace
