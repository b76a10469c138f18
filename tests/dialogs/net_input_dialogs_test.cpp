// The coordinate dialog of a chain of net lines and the rectangle dialog, driven through the
// headless driver: the three input modes and their conversions, the mode switch that keeps the
// point, the rectangle's placing switch, Cancel, and the sketches painted with the current values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/input_dialogs.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/ui_script.h"

namespace {

struct LineSketch {
  float x1, y1, x2, y2;
};
std::vector<LineSketch> line_sketches;
void record_line_sketch(const int32_t&, const int32_t&, const float& x1, const float& y1, const float& x2,
                        const float& y2) {
  line_sketches.push_back({x1, y1, x2, y2});
}
struct RectangleSketch {
  float angle;
  int32_t length, width;
};
std::vector<RectangleSketch> rectangle_sketches;
void record_rectangle_sketch(const int32_t&, const int32_t&, const float& angle, const int32_t& length,
                             const int32_t& width) {
  rectangle_sketches.push_back({angle, length, width});
}

class NetInputDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    line_sketches.clear();
    rectangle_sketches.clear();
    // The dialog's angle comes from the host's direction operation.
    qmp::headless_graphics().reset();
    qmp::install_headless_graphics();
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over());
    qmp::uninstall_graphics();
  }
  qmtest::ScriptedAnswers script_;
};

TEST_F(NetInputDialogs, APolarPointIsShownAgainAsIncrementsAndAsAPoint) {
  // Worked by hand: 1000 at 90 degrees from (0, 0) is (0, 1000), increments 0 and 1000.
  script_.answer("dialog look mode=2 first=1000 second=90");
  script_.answer("dialog look mode=1");
  script_.answer("dialog look mode=0");
  script_.answer("dialog ok mode=1");
  int32_t mode = 0, ok = -1;
  float x2 = 250, y2 = -40;
  qm::DLG_NODE_COORD(mode, 0.0f, 0.0f, x2, y2, ok, record_line_sketch);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(mode, 1);
  EXPECT_NEAR(x2, 0.0f, 1e-3);
  EXPECT_NEAR(y2, 1000.0f, 1e-3);
  const std::string t = script_.transcript();
  for (const char* shown : {
           // As opened: the point the dialog came with, in the absolute mode.
           "  first: real \"节点坐标X\" = \"250\"\n  second: real \"节点坐标Y\" = \"-40\"\n  position: static \"(x1=0.0,y1=0.0)\"",
           "  answered look mode=2 first=1000 second=90",
           "  first: real \"线段长度\" = \"1000\"\n  second: real \"与X轴夹角\" = \"90\"",
           "  answered look mode=1", "  first: real \"坐标X增量\" = \"0\"\n  second: real \"坐标Y增量\" = \"1000\"",
           "  answered look mode=0", "  first: real \"节点坐标X\" = \"0\"\n  second: real \"节点坐标Y\" = \"1000\""}) {
    EXPECT_NE(t.find(shown), std::string::npos) << shown << "\n" << t;
  }
  // Painted on opening and again on each change, with the point of that moment.
  ASSERT_GE(line_sketches.size(), 2u);
  EXPECT_EQ(line_sketches.front().x2, 250.0f);
  EXPECT_NEAR(line_sketches.back().y2, 1000.0f, 1e-3);
}

TEST_F(NetInputDialogs, EachModeTakesItsOwnFields) {
  struct Case {
    const char* answer;
    float x2, y2;
    int32_t mode;
  } cases[] = {
      {"dialog ok first=700 second=-300", 700, -300, 0},
      {"dialog ok mode=1 first=700 second=-300", 1700, 1700, 1},
      // 500 at 30 degrees: (433.013, 250.000).
      {"dialog ok mode=2 first=500 second=30", 1433.013f, 2250, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    script_.answer(c.answer);
    int32_t mode = 0, ok = 0;
    float x2 = 1000, y2 = 2000;
    qm::DLG_NODE_COORD(mode, 1000.0f, 2000.0f, x2, y2, ok, record_line_sketch);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(mode, c.mode);
    EXPECT_NEAR(x2, c.x2, 1e-2);
    EXPECT_NEAR(y2, c.y2, 1e-2);
  }
}

TEST_F(NetInputDialogs, TheCoordinateDialogCancelledChangesNothing) {
  script_.answer("dialog cancel mode=2 first=3 second=4");
  int32_t mode = 1, ok = 7;
  float x2 = 5, y2 = 6;
  qm::DLG_NODE_COORD(mode, 1.0f, 2.0f, x2, y2, ok, record_line_sketch);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(x2, 5.0f);
  EXPECT_EQ(y2, 6.0f);
}

TEST_F(NetInputDialogs, TheRectangleDialogCancelledReturns2AndChangesNothingElse) {
  for (int32_t kept : {0, 1}) {
    SCOPED_TRACE(kept);
    qmtest::ScriptedAnswers script;
    script.answer("dialog cancel length=9 width=8 angle=7");
    int32_t length = 4000, width = 2000, mode = kept;
    float angle = 30, x0 = 1, y0 = 2;
    qm::DLG_RECT_SIZE(length, width, angle, x0, y0, mode, record_rectangle_sketch);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(length, 4000);
    EXPECT_EQ(width, 2000);
    EXPECT_EQ(angle, 30.0f);
    EXPECT_EQ(x0, 1.0f);
    EXPECT_EQ(y0, 2.0f);
    // The placing switch comes preset from the kept mode, and greys the insertion point.
    const std::string shown = kept ? "  cursor: check \"光标选取\" = 1\n  x0: real \"X0\" = \"1\" (greyed)"
                                   : "  cursor: check \"光标选取\" = 0\n  x0: real \"X0\" = \"1\"\n";
    EXPECT_NE(script.transcript().find(shown), std::string::npos) << script.transcript();
    EXPECT_FALSE(script.failed()) << script.failure();
  }
}

TEST_F(NetInputDialogs, TheRectangleDialogGivesItsValuesAndTheCursorSwitchOnOk) {
  // Cleared, the switch lets the insertion point be typed; set again, it greys it.
  script_.answer("dialog look cursor=0 x0=15000 y0=-2500.5");
  script_.answer("dialog look cursor=1");
  script_.answer("dialog ok cursor=0 length=3000 width=1500 angle=-45");
  int32_t length = 1000, width = 1000, mode = 1;
  float angle = 0, x0 = 0, y0 = 0;
  qm::DLG_RECT_SIZE(length, width, angle, x0, y0, mode, record_rectangle_sketch);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(length, 3000);
  EXPECT_EQ(width, 1500);
  EXPECT_EQ(angle, -45.0f);
  EXPECT_EQ(x0, 15000.0f);
  EXPECT_EQ(y0, -2500.5f);
  const std::string t = script_.transcript();
  const size_t set_again = t.find("  answered look cursor=1\n");
  ASSERT_NE(set_again, std::string::npos) << t;
  EXPECT_NE(t.find("  x0: real \"X0\" = \"15000\" (greyed)", set_again), std::string::npos) << t;
  EXPECT_NE(t.find("  x0: real \"X0\" = \"15000\"\n"), std::string::npos) << "typed while the switch was clear\n" << t;
  // Painted on opening and after each change of a size or the rotation, not of the place.
  ASSERT_EQ(rectangle_sketches.size(), 4u);
  EXPECT_EQ(rectangle_sketches[0].length, 1000);
  EXPECT_EQ(rectangle_sketches[1].length, 3000);
  EXPECT_EQ(rectangle_sketches[2].width, 1500);
  EXPECT_EQ(rectangle_sketches[3].angle, -45.0f);
}

}  // namespace
