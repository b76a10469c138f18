// Deleting and moving stored sections by a pick: what a pick may name, what the store keeps, and a
// moved section drawn again as it was drawn.
#include "drawings/section_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "drawings/section_command.h"
#include "drawings/section_store.h"
#include "drawings/section_net.h"
#include "platform/ui_script.h"

namespace {

using qmtest::kNone;
using qmtest::LineData;

class SectionEdits : public qmtest::SectionNet {
 protected:
  void TearDown() override {
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    SectionNet::TearDown();
  }
  // Slot i holds a dragged section numbered i, cut along y = 0 from x = -1000 to 9000, placed at
  // (0, -20000 i).
  static void store(int32_t n) {
    qm::CSECTION.count = n;
    for (int32_t i = 1; i <= n; ++i) {
      qm::SECTION_RECORD& s = qm::CSECTION.section(i);
      s = {};
      s.cut_start_x = -1000;
      s.cut_end_x = 9000;
      s.placed_y = -20000.0f * i;
      s.placement = 1;
      s.in_use = 1;
      s.number = i;
    }
  }
  // A mark of tag `tag` on the section layer: a line from (x, 0) to (x, 100).
  static void mark(float x, int32_t tag) {
    qm::CFG_PEN(1000, 0, 1, 15, tag);
    qm::CFG_LINE(x, 0.0f, x, 100.0f);
  }
  static int32_t tagged(int32_t tag) {
    return static_cast<int32_t>(std::count_if(drawn().begin(), drawn().end(), [&](const qmp::Entity& e) {
      return e.pen.layer == 1000 && e.pen.tag == tag;
    }));
  }
  void pick(float x, float y) { script_.answer("point " + std::to_string(x) + " " + std::to_string(y)); }

  qmtest::ScriptedAnswers script_;
};

TEST_F(SectionEdits, BothCommandsOnAnEmptyStoreSayThereIsNoneAndEnd) {
  for (auto command : {qm::DELE_SECTIONFIGURE, qm::MOVE_SECTIONFIGURE}) {
    command();
    EXPECT_TRUE(script_.shows("没有剖面图存在!")) << script_.transcript();
    EXPECT_FALSE(script_.shows("要删除的剖面图") || script_.shows("要移动的剖面图"));
  }
}

TEST_F(SectionEdits, PicksThatNameNoStoredSectionChangeNothing) {
  store(3);
  qm::CSECTION.section(2).in_use = 0;
  mark(1000, 5);
  mark(2000, 15);
  mark(3000, 40);  // 10 x (count + 1)
  mark(4000, 20);  // a freed slot's tag
  qm::CFG_PEN(7, 0, 1, 15, 10);
  qm::CFG_LINE(5000.0f, 0.0f, 5000.0f, 100.0f);  // slot 1's tag on another layer
  const qm::SectionBlock before = qm::CSECTION;
  const size_t entities = drawn().size();
  struct Run {
    void (*command)();
    std::vector<float> picks;
  } runs[] = {
      {qm::DELE_SECTIONFIGURE, {1000, 2000, 3000, 5000}},
      {qm::MOVE_SECTIONFIGURE, {1000, 2000, 3000, 4000, 5000}},
  };
  for (const Run& r : runs) {
    for (float x : r.picks) pick(x, 50);
    script_.answer("esc");
    r.command();
    EXPECT_EQ(std::memcmp(&before, &qm::CSECTION, sizeof before), 0) << "no word of the store changed";
    EXPECT_EQ(drawn().size(), entities);
  }
}

TEST_F(SectionEdits, DeletingFreesTheSlotAndErasesEveryEntityOfItsTag) {
  store(3);
  for (int32_t i = 1; i <= 3; ++i) {
    mark(1000.0f * i, 10 * i);
    mark(1000.0f * i + 500, 10 * i);
  }
  pick(2500, 50);
  pick(7000, 50);  // nothing there
  script_.answer("esc");
  qm::DELE_SECTIONFIGURE();
  EXPECT_EQ(qm::CSECTION.section(2).in_use, 0);
  EXPECT_EQ(qm::CSECTION.section(1).in_use + qm::CSECTION.section(3).in_use, 2);
  EXPECT_EQ(qm::CSECTION.count, 3) << "the count stays";
  EXPECT_EQ(tagged(20), 0);
  EXPECT_EQ(tagged(10) + tagged(30), 4);
  int32_t no = 0;
  const float x[2] = {0, 1}, y[2] = {0, 0};
  qm::GET_DRAWSECT_SAVENO(no, x, y);
  EXPECT_EQ(no, 2) << "the next section takes the freed slot";
}

class SectionMoves : public SectionEdits {
 protected:
  void SetUp() override {
    SectionEdits::SetUp();
    qm::CREINPARA.dim_extension = 3.0f;
    qm::CREINPARA.axis_circle_radius = 4.0f;
    upright(0, {.left_top = kNone, .left_bottom = kNone, .label = "1"});
    upright(4000, {.beam_width = 500, .beam_height = 1200, .offset = 150, .label = "2"});
    upright(8000, {.right_top = kNone, .right_bottom = kNone, .label = "3"});
  }
  // The entities of slot 1 as text, those of the figure (below y = -10000) moved by (dx, dy), those
  // of the plan marks as they are.
  static std::vector<std::string> figure(double dx, double dy) {
    std::vector<std::string> out;
    for (const qmp::Entity& e : drawn()) {
      if (e.pen.layer != 1000 || e.pen.tag != 10) continue;
      const bool plan = e.y[0] > -10000;
      const double mx = plan ? 0 : dx, my = plan ? 0 : dy;
      std::string s = std::to_string(static_cast<int>(e.kind)) + " " + e.text;
      for (size_t k = 0; k < e.x.size(); ++k)
        s += " " + std::to_string(std::lround(e.x[k] - mx)) + "," + std::to_string(std::lround(e.y[k] - my));
      out.push_back(s);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SectionMoves, AMovedSectionIsTheFigureItWasAtItsNewPlace) {
  store(1);
  // The section drawn as the section command draws it: at the lines' offset positions.
  qm::CLAYREIN.offset_switch = 1;
  qm::DRAW_OLDSECTIONFIGURE();
  qm::CLAYREIN.offset_switch = 0;
  const std::vector<std::string> before = figure(0, 0);
  ASSERT_FALSE(before.empty());
  // Picked by its plan mark at the cut's end, dragged by (3000, 5000), picked again and dragged back.
  pick(9000, 0);
  script_.answer("move 1000 -19000");
  script_.answer("point 3000 -15000");
  pick(9000, 0);
  script_.answer("point 0 -20000");
  pick(9000, 0);
  script_.answer("point 3000 -15000");
  script_.answer("esc");
  qm::CSECTION.start_number = 9;
  qm::MOVE_SECTIONFIGURE();
  EXPECT_EQ(figure(3000, 5000), before);
  const qm::SECTION_RECORD& s = qm::CSECTION.section(1);
  EXPECT_FLOAT_EQ(s.placed_x, 3000);
  EXPECT_FLOAT_EQ(s.placed_y, -15000);
  EXPECT_EQ(qm::CSECTION.start_number, 9) << "the next number is kept";
  EXPECT_EQ(qm::CLAYREIN.offset_switch, 0);
}

TEST_F(SectionMoves, EscWhileMovingAndACutCrossingNothingLeaveTheSectionStoredAndErased) {
  store(2);
  qm::CSECTION.section(2).cut_start_y = qm::CSECTION.section(2).cut_end_y = 9000;  // above every line
  qm::CSECTION.section(2).placement = 0;
  mark(500, 10);
  mark(1500, 20);
  const qm::SectionBlock before = qm::CSECTION;
  pick(500, 50);
  script_.answer("move 1000 -19000");
  script_.answer("esc");
  pick(1500, 50);
  script_.answer("esc");
  qm::MOVE_SECTIONFIGURE();
  EXPECT_EQ(tagged(10) + tagged(20), 0);
  EXPECT_EQ(std::memcmp(before.sections, qm::CSECTION.sections, sizeof before.sections), 0)
      << "both in the store as they were";
}

TEST_F(SectionMoves, AMovedInPlaceSectionBecomesADraggedOne) {
  store(1);
  qm::CSECTION.section(1).placement = 0;
  mark(500, 10);
  pick(500, 50);
  script_.answer("point 100 -5000");
  script_.answer("esc");
  qm::MOVE_SECTIONFIGURE();
  EXPECT_EQ(qm::CSECTION.section(1).placement, 1);
  EXPECT_FLOAT_EQ(qm::CSECTION.section(1).placed_x, 100);
  EXPECT_GT(tagged(10), 0);
}

}  // namespace
