// The chair and tie rows of the bar schedule: each chair type's shape and lengths, the tie's, the
// counts rounded on the net area, the areas and values that give no row, the marks kept in the area;
// and on the working drawing of working_net.h, the rows of two areas under automatic marks and under
// user numbers. Expected rows worked by hand from the values below.
#include "drawings/chair_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/cfg.h"
#include "blocks/param_blocks.h"
#include "blocks/reintable_block.h"
#include "drawings/working_drawing.h"
#include "fixtures/test_paths.h"
#include "platform/ui_script.h"
#include "tests/drawings/working_net.h"

namespace {

using namespace qm;

// Area SLOT in use with the defaults: grade 1, diameter 10, 2.0 a square metre, L1 = L2 = L3 = 100,
// Z type; the tie grade 1, diameter 10, L1 400, 2.0 a square metre.
MADENG_AREA& area(int32_t slot, float net_area) {
  MADENG_AREA& a = CMADENG.area(slot);
  a = MADENG_AREA{};
  a.in_use = 1;
  a.corner_count = 3;
  a.chair_grade = 1;
  a.chair_diameter = 10;
  a.chair_density = 2.0f;
  a.chair_sizes[0] = a.chair_sizes[1] = a.chair_sizes[2] = 100;
  a.tie_grade = 1;
  a.tie_diameter = 10;
  a.tie_length = 400;
  a.tie_density = 2.0f;
  a.net_area = net_area;
  CMADENG.count = std::max(CMADENG.count, slot);
  return a;
}

class ChairRows : public qmtest::FreshBlocks {};

TEST_F(ChairRows, EachChairTypeAndTheTieGiveTheirShapeLengthsAndCount) {
  const struct {
    int16_t type;
    int32_t shape, w8, w9, w10, w16;
  } cases[] = {
      {0, 101, 200, 150, 120, 200 + 2 * (150 + 120)},
      {1, 17, 200 + 3 * 150, 0, 0, 200 + 3 * 150},
      {2, 17, 200 + 4 * 150, 0, 0, 200 + 4 * 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CREINTABLE.row_count = 0;
    MADENG_AREA& a = area(1, 12.4f);
    a.chair_type = c.type;
    a.chair_grade = 3;
    a.chair_diameter = 12;
    a.chair_sizes[0] = 200;
    a.chair_sizes[1] = 150;
    a.chair_sizes[2] = 120;
    a.tie_grade = 2;
    a.tie_diameter = 8;
    a.tie_length = 350;
    a.tie_density = 1.25f;
    FORM_MADENG_LINKREIN(0);
    ASSERT_EQ(CREINTABLE.row_count, 2);
    const REINTABLE_ROW& chair = CREINTABLE.row(1);
    EXPECT_FLOAT_EQ(chair.mark, 1.0f);
    EXPECT_EQ(chair.bar_count, 25) << "12.4 m² at 2.0: 24.8";
    EXPECT_EQ(chair.grade, 3);
    EXPECT_EQ(chair.diameter, 12);
    EXPECT_EQ(chair.spacing, 0);
    EXPECT_EQ(chair.shape, c.shape);
    EXPECT_EQ(chair.sizes[0], c.w8);
    EXPECT_EQ(chair.sizes[1], c.w9);
    EXPECT_EQ(chair.sizes[2], c.w10);
    EXPECT_EQ(chair.straight_length, c.w16);
    EXPECT_EQ(chair.code, 1);
    const REINTABLE_ROW& tie = CREINTABLE.row(2);
    EXPECT_FLOAT_EQ(tie.mark, 2.0f);
    EXPECT_EQ(tie.bar_count, 16) << "12.4 x 1.25 = 15.5 in 4-byte reals: halves away from zero";
    EXPECT_EQ(tie.grade, 2);
    EXPECT_EQ(tie.diameter, 8);
    EXPECT_EQ(tie.shape, 3);
    EXPECT_EQ(tie.sizes[0], 350);
    EXPECT_EQ(tie.straight_length, 350);
    EXPECT_EQ(tie.code, 1);
    EXPECT_FLOAT_EQ(a.chair_mark, 1.0f) << "the marks given back are kept in the area";
    EXPECT_FLOAT_EQ(a.tie_mark, 2.0f);
  }
}

TEST_F(ChairRows, OnlyAreasInUseWithADiameterAndADensityGiveRows) {
  area(1, 10.0f).in_use = 0;
  area(2, 10.0f).chair_diameter = 0;
  area(3, 10.0f).tie_density = 0.0f;
  area(4, 10.0f).chair_density = -1.0f;
  FORM_MADENG_LINKREIN(0);
  // Area 2's tie, area 3's chair, area 4's tie: the tie rows are one kind, and so merge.
  ASSERT_EQ(CREINTABLE.row_count, 2);
  EXPECT_EQ(CREINTABLE.row(1).shape, 3);
  EXPECT_EQ(CREINTABLE.row(1).bar_count, 40);
  EXPECT_EQ(CREINTABLE.row(2).shape, 101);
  EXPECT_EQ(CREINTABLE.row(2).bar_count, 20);
  EXPECT_FLOAT_EQ(CMADENG.area(2).tie_mark, 1.0f);
  EXPECT_FLOAT_EQ(CMADENG.area(3).chair_mark, 2.0f);
  EXPECT_FLOAT_EQ(CMADENG.area(4).tie_mark, 1.0f);

  // A net area that is no number (a damaged file) counts no pieces.
  CREINTABLE.row_count = 0;
  area(1, std::nanf(""));
  CMADENG.count = 1;
  FORM_MADENG_LINKREIN(0);
  ASSERT_EQ(CREINTABLE.row_count, 2);
  EXPECT_EQ(CREINTABLE.row(1).bar_count, 0);
}

TEST_F(ChairRows, HalvesRoundAwayFromZero) {
  MADENG_AREA& a = area(1, 2.0f);
  a.chair_density = 1.25f;  // 2.5 chairs
  a.tie_density = 0.75f;    // 1.5 ties
  FORM_MADENG_LINKREIN(0);
  ASSERT_EQ(CREINTABLE.row_count, 2);
  EXPECT_EQ(CREINTABLE.row(1).bar_count, 3);
  EXPECT_EQ(CREINTABLE.row(2).bar_count, 2);
}

TEST_F(ChairRows, UnderUserNumbersTheSecondMarksOrTheNextMarks) {
  CREINPARA.marks_by_user = 1;
  CREINTABLE.row_count = 1;
  CREINTABLE.row(1) = REINTABLE_ROW{};
  CREINTABLE.row(1).mark = 7.0f;
  MADENG_AREA& a = area(1, 10.0f);
  a.second_chair_mark = 3.0f;  // a mark an older file may hold: kept
  a.chair_mark = 5.0f;
  a.tie_mark = 5.0f;
  FORM_MADENG_LINKREIN(1);
  ASSERT_EQ(CREINTABLE.row_count, 3);
  EXPECT_FLOAT_EQ(CREINTABLE.row(1).mark, 3.0f);
  EXPECT_FLOAT_EQ(CREINTABLE.row(3).mark, 8.0f) << "a second mark never set: one above the highest";
  EXPECT_FLOAT_EQ(a.chair_mark, 3.0f);
  EXPECT_FLOAT_EQ(a.tie_mark, 8.0f);
}

// On the working drawing: a top X layout and a bottom Y layout, and two areas of the same chairs and
// ties (10 and 6 m²: 20 and 12 pieces each).
class ChairRowsOnTheWorkingDrawing : public qmtest::WorkingNet {
 protected:
  void SetUp() override {
    WorkingNet::SetUp();
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    CLAPPARA.lap_count_switch = 1;
    CFG_STOREMODE(1);
    between(1, 5, 1000);
    store(1, 4.0f);
    REIN_RECORD& y = between(2, 5, 1000);
    y.diameter = 14;
    y.first_line = 3;
    y.second_line = 4;
    y.ref_node = 3;
    y.angle = 9000;
    store(2, 9.0f);
    area(1, 10.0f);
    area(2, 6.0f);
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    in_project_.reset();
    WorkingNet::TearDown();
  }
  static void store(int32_t slot, float number) {
    CREINSITE.working.mark = number;
    CREINSITE.bar(slot) = CREINSITE.working;
    CREINSITE.count = std::max(CREINSITE.count, slot);
  }
  qmtest::ScratchDir project_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(ChairRowsOnTheWorkingDrawing, AutomaticMarksGiveOneChairRowAndOneTieRowAfterTheBars) {
  CREINPARA.marks_by_user = 0;
  DRAW_QUILLMAR_WORKINGREINSITE(1);
  ASSERT_EQ(CREINTABLE.row_count, 4) << "the areas' rows are formed once";
  EXPECT_EQ(CREINTABLE.row(3).shape, 101);
  EXPECT_FLOAT_EQ(CREINTABLE.row(3).mark, 3.0f);
  EXPECT_EQ(CREINTABLE.row(3).bar_count, 32);
  EXPECT_EQ(CREINTABLE.row(4).shape, 3);
  EXPECT_FLOAT_EQ(CREINTABLE.row(4).mark, 4.0f);
  EXPECT_EQ(CREINTABLE.row(4).bar_count, 32);
  EXPECT_FLOAT_EQ(CMADENG.area(2).chair_mark, 3.0f);
}

TEST_F(ChairRowsOnTheWorkingDrawing, UserNumbersGiveEveryAreaItsOwnRowsAboveEveryBarMark) {
  CREINPARA.marks_by_user = 1;
  DRAW_QUILLMAR_WORKINGREINSITE(1);
  ASSERT_EQ(CREINTABLE.row_count, 6) << "two bar rows and four area rows, none formed twice";
  EXPECT_FLOAT_EQ(CREINTABLE.row(1).mark, 4.0f);
  EXPECT_FLOAT_EQ(CREINTABLE.row(2).mark, 9.0f);
  const struct {
    float mark;
    int32_t shape, count;
  } rows[] = {{10, 101, 20}, {11, 3, 20}, {12, 101, 12}, {13, 3, 12}};
  for (int32_t i = 0; i < 4; ++i) {
    const REINTABLE_ROW& r = CREINTABLE.row(3 + i);
    EXPECT_FLOAT_EQ(r.mark, rows[i].mark) << "row " << 3 + i;
    EXPECT_EQ(r.shape, rows[i].shape) << "row " << 3 + i;
    EXPECT_EQ(r.bar_count, rows[i].count) << "row " << 3 + i;
  }
  EXPECT_FLOAT_EQ(CMADENG.area(1).chair_mark, 10.0f);
  EXPECT_FLOAT_EQ(CMADENG.area(2).tie_mark, 13.0f);
}

}  // namespace
