// The end-size dialog driven through the headless driver: its fields as it opens, the sizes
// corrected as they are typed, the bend angle shown where its segment is, what OK and Cancel give
// back (only the bend angle crosses), the slant length, the scroll bar, and the sketch painted with
// the end's values, its mirror sign and the offset of the moment.
#include "dialogs/end_size_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/graphics.h"
#include "platform/host/script_queue.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

struct SketchCall {
  int32_t l[3], l2[3];
  float a[3], a2[3];
  int32_t end, sign, offset;
};
std::vector<SketchCall> sketches;
void record_sketch(const int32_t&, const int32_t&, const int32_t* l, const float* a, const int32_t* l2,
                   const float* a2, const int32_t& end, const int32_t& sign, const int32_t& offset) {
  sketches.push_back({{l[0], l[1], l[2]}, {l2[0], l2[1], l2[2]}, {a[0], a[1], a[2]}, {a2[0], a2[1], a2[2]}, end,
                      sign, offset});
}

// The caller's arrays, as the end-size command holds them.
struct Ends {
  int32_t l1[3] = {300, 150, 0}, a1[3] = {700, 9000, 1200};
  int32_t l2[3] = {1500, 0, 0}, a2[3] = {0, 4500, 0};
  int32_t end = 2, ok = -1;
  void run() { DLG_REIN_ENDSIZE(l1, a1, l2, a2, end, ok, record_sketch); }
};

class EndSizeDialog : public ::testing::Test {
 protected:
  void SetUp() override { sketches.clear(); }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over());
  }
  bool shows(const std::string& fragment) const { return script_.shows(fragment); }
  qmp::ScopedHeadlessGraphics host_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(EndSizeDialog, OpensWithThePickedEndAndOnlyItsBendAngle) {
  Ends e;
  script_.answer("dialog cancel");
  e.run();
  for (const char* shown : {"dialog \"请编辑：钢筋端部尺寸\"", "segment: static \"段号\"", "size_title: static \"尺寸(mm)\"",
                            "angle_title: static \"弯角(度)\"", "size1: text \"1:\" = \"300\"",
                            "angle1: text \"\" = \"0.00\" (greyed)", "size2: text \"2:\" = \"150\"",
                            "angle2: text \"\" = \"90.00\"", "size3: text \"3:\" = \"\"",
                            "angle3: text \"\" = \"\" (greyed)", "note: static \"注: 角度以逆时针为正.\"",
                            "slant: button \"转为斜长\"", "scroll: scrollbar \"\" = 0 [-50..50]"}) {
    EXPECT_TRUE(shows(shown)) << shown << "\n" << script_.transcript();
  }
  EXPECT_EQ(e.ok, 0);
  const int32_t l1[3] = {300, 150, 0}, a1[3] = {700, 9000, 1200};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(e.l1[k], l1[k]) << "Cancel changes nothing";
    EXPECT_EQ(e.a1[k], a1[k]);
  }
  ASSERT_FALSE(sketches.empty()) << "painted as it opens";
  const SketchCall& s = sketches.front();
  // Only the bend angles came in (hundredths to degrees); the far end is mirrored by +1.
  EXPECT_FLOAT_EQ(s.a[0], 0.0f);
  EXPECT_FLOAT_EQ(s.a[1], 90.0f);
  EXPECT_FLOAT_EQ(s.a[2], 0.0f);
  EXPECT_FLOAT_EQ(s.a2[1], 45.0f);
  EXPECT_EQ(s.l2[0], 1500);
  EXPECT_EQ(s.end, 2);
  EXPECT_EQ(s.sign, 1);
  EXPECT_EQ(s.offset, 0);
}

TEST_F(EndSizeDialog, OkGivesTheSizesAndTheBendAngleAndZeroForTheOtherAngles) {
  struct Case {
    const char* answer;
    int32_t l1[3], a1[3];
  } cases[] = {
      {"dialog ok size1=500 size2=200 angle2=-45", {500, 200, 0}, {0, -4500, 0}},
      // 89.999 degrees is cut, after 0.01 is added, to 8999 hundredths.
      {"dialog ok angle2=89.999", {300, 150, 0}, {0, 8999, 0}},
      // A size that is no number reads as 0; an angle that is no number keeps the one it had.
      {"dialog ok size2=abc angle2=x size3=60", {300, 0, 60}, {0, 9000, 0}},
      {"dialog ok size1= size2=0", {0, 0, 0}, {0, 9000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Ends e;
    script_.answer(c.answer);
    e.run();
    EXPECT_EQ(e.ok, 1);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(e.l1[k], c.l1[k]) << k;
      EXPECT_EQ(e.a1[k], c.a1[k]) << k;
    }
    EXPECT_EQ(e.l2[0], 1500) << "the other end is only shown";
    EXPECT_EQ(e.a2[1], 4500);
  }
}

TEST_F(EndSizeDialog, SizesAreCorrectedAsTheyAreTypedAndShowTheirAngles) {
  struct Case {
    const char* answer;
    std::vector<const char*> shown;  // in the dialog shown again
  } cases[] = {
      {"dialog look size2=0", {"size2: text \"2:\" = \"\"", "angle2: text \"\" = \"\""}},
      {"dialog look size2=40", {"size2: text \"2:\" = \"40\"", "angle2: text \"\" = \"90.00\""}},
      {"dialog look size3=x1", {"size3: text \"3:\" = \"\"", "angle3: text \"\" = \"\" (greyed)"}},
      {"dialog look size3=25", {"size3: text \"3:\" = \"25\"", "angle3: text \"\" = \"0.00\" (greyed)"}},
      // The typed angle stays as typed.
      {"dialog look angle2=30.5", {"angle2: text \"\" = \"30.5\""}},
  };
  Ends e;
  for (const Case& c : cases) script_.answer(c.answer);
  script_.answer("dialog cancel");
  e.run();
  const std::string t = script_.transcript();
  size_t at = t.find("dialog \"");  // the first showing, as it opens
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    at = t.find("dialog \"", at + 1);
    ASSERT_NE(at, std::string::npos);
    const std::string shown = t.substr(at, t.find("dialog \"", at + 1) - at);
    for (const char* s : c.shown) EXPECT_NE(shown.find(s), std::string::npos) << s << "\n" << shown;
  }
  EXPECT_EQ(sketches.back().l[2], 25) << "each size change repaints";
  EXPECT_FLOAT_EQ(sketches.back().a[1], 30.5f);
}

TEST_F(EndSizeDialog, TheSlantLengthOfTheBentSegment) {
  struct Case {
    const char* answer;
    int32_t size2;
  } cases[] = {
      {"dialog look size2=100 angle2=30", 200},  // 100 / sin 30
      {"dialog look size2=100 angle2=-30", 200},
      {"dialog look size2=100 angle2=45", 141},  // cut: 141.42
      {"dialog look size2=100 angle2=90", 100},  // a right angle: nothing changes
      {"dialog look size2=100 angle2=270", 100},
      {"dialog look size2=100 angle2=0", 100},
      // The sine of -180 degrees is a rounding error: read 0.01 away from zero it is the multiple of
      // 90 degrees it is, and nothing changes.
      {"dialog look size2=100 angle2=-180", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Ends e;
    script_.answer(c.answer);
    script_.answer("dialog slant");
    script_.answer("dialog ok");
    e.run();
    EXPECT_EQ(e.l1[1], c.size2);
  }
}

TEST_F(EndSizeDialog, TheScrollBarMovesTheSketchWithinFiftyEachWay) {
  struct Case {
    const char* action;
    int32_t offset;
  } cases[] = {
      {"line-down", 1}, {"line-down", 2}, {"page-down", 12}, {"line-up", 11}, {"page-up", 1},
      {"page-up", -9},  {"top", -50},     {"line-up", -50},  {"bottom", 50}, {"page-down", 50},
      {"-7", -7},       {"50", 50},
  };
  Ends e;
  e.end = 1;
  for (const Case& c : cases) script_.answer((std::string("dialog look scroll=") + c.action).c_str());
  script_.answer("dialog ok");
  e.run();
  // The first sketch as it opens, then one repaint per move.
  ASSERT_EQ(sketches.size(), 1 + std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].action);
    EXPECT_EQ(sketches[k + 1].offset, cases[k].offset);
    EXPECT_EQ(sketches[k + 1].sign, -1) << "the start end is mirrored by -1";
  }
  EXPECT_TRUE(shows("scroll: scrollbar \"\" = 50 [-50..50]"));
}

TEST_F(EndSizeDialog, TheThumbCannotBeDraggedPastTheRange) {
  Ends e;
  script_.answer("dialog look scroll=51");
  e.run();
  EXPECT_TRUE(script_.failed());
  EXPECT_EQ(e.ok, 0) << "the dialog gets Esc";
  qmp::ScriptQueue::instance().clear_failure();
}

}  // namespace
