// The chair and tie-bar sheet through the headless driver: the grade and diameter field, the sizes
// and densities that only values above 0 change, the count on the area, the chair type with its
// formula, L3 and picture, and what comes back on OK and on Cancel.
#include "dialogs/chair_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/ui/dialog.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

struct Sheet {
  int32_t chair_grade = 1, chair_diameter = 10;
  float chair_density = 2.0f;
  int32_t l1 = 100, l2 = 100, l3 = 100, type = 0;
  int32_t tie_grade = 1, tie_diameter = 10;
  float tie_density = 2.0f;
  int32_t tie_l1 = 400;
  float area = 13.0f;
  int32_t ok = -1;

  void open() {
    SHEET_MADENG_LINKREIN(chair_grade, chair_diameter, chair_density, l1, l2, l3, type, tie_grade, tie_diameter,
                          tie_density, tie_l1, area, ok);
  }
};

class ChairSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over());
    qmp::uninstall_graphics();
  }
  // The texts drawn into the picture of that id as it was painted last.
  static std::string picture_texts(const char* id) {
    std::string out;
    for (const qmp::Entity& e : qmp::headless_graphics().preview(qmp::last_painted_picture(id).device))
      if (e.kind == qmp::EntityKind::Text) out += e.text + " ";
    return out;
  }
  qmtest::ScriptedAnswers script_;
};

TEST(ChairSheetGradeField, ReadsTheLetterAndTheNumberAfterIt) {
  const struct {
    const char* text;
    int32_t grade, diameter;
  } cases[] = {
      {"b16", 2, 16},
      {" c12", 3, 10},                 // the letter after a blank: the diameter stays
      {"D", 4, 10},                    // no number: the diameter stays
      {"x20", 5, 10},                  // no letter: both stay (5 comes in, and becomes 1)
      {"A8           25", 1, 8},       // cut to 11 characters before it is read
      {"C99999999999", 3, 10},         // a number no integer holds: the diameter stays
      {"\xb8\xd6" "A12", 5, 10},       // a GBK character first
  };
  for (const auto& c : cases) {
    int32_t grade = 5, diameter = 10;
    solve_grade_diameter_text(c.text, grade, diameter);
    EXPECT_EQ(grade, c.grade == 5 ? 1 : c.grade) << c.text;
    EXPECT_EQ(diameter, c.diameter) << c.text;
  }
}

TEST_F(ChairSheet, OkHandsBackWhatThePagesHoldAndCancelNothing) {
  Sheet s;
  script_.answer("dialog ok chair_spec=b12 chair_l1=250 chair_l2=0 chair_l3=-5 chair_density=abc "
                 "tie_spec=C8 tie_l1=x tie_density=1.25");
  s.open();
  EXPECT_EQ(s.ok, 1);
  EXPECT_EQ(s.chair_grade, 2);
  EXPECT_EQ(s.chair_diameter, 12);
  EXPECT_EQ(s.l1, 250);
  EXPECT_EQ(s.l2, 100) << "a size of 0 keeps the old one";
  EXPECT_EQ(s.l3, 100);
  EXPECT_EQ(s.chair_density, 2.0f) << "a density that is no number keeps the old one";
  EXPECT_EQ(s.tie_grade, 3);
  EXPECT_EQ(s.tie_diameter, 8);
  EXPECT_EQ(s.tie_l1, 400);
  EXPECT_EQ(s.tie_density, 1.25f);

  Sheet c;
  script_.answer("dialog cancel chair_spec=B20 tie_density=5");
  c.open();
  EXPECT_EQ(c.ok, 0);
  EXPECT_EQ(c.chair_grade, 1);
  EXPECT_EQ(c.chair_diameter, 10);
  EXPECT_EQ(c.tie_density, 2.0f);
}

TEST_F(ChairSheet, FieldsLeftShowWhatWasTakenAndTheCount) {
  Sheet s;
  // A value with a blank inside, as a script quotes it.
  qmp::ScriptQueue::instance().push({"dialog", {"look", "tie_density=-1", "chair_l2=0", "chair_spec= c12", "chair_density=2.5", "chair_l1=120"}, 1});
  script_.answer("dialog ok");
  s.open();
  const std::string t = script_.transcript();
  const std::string again = t.substr(t.find("answered look"));
  EXPECT_NE(again.find("chair_spec: text \"\" = \"C10\""), std::string::npos) << again;
  EXPECT_NE(again.find("chair_density: text \"单位面积上配置的马镫个数(个/m2)\" = \"2.500\""), std::string::npos);
  EXPECT_NE(again.find("chair_count: text \"\" = \"33\" (greyed)"), std::string::npos) << "2.5 on 13.0 m²";
  EXPECT_NE(again.find("chair_l2: text \"L2\" = \"100\""), std::string::npos);
  EXPECT_NE(again.find("tie_count: text \"\" = \"26\" (greyed)"), std::string::npos);
  EXPECT_EQ(s.chair_grade, 3);
  EXPECT_EQ(s.chair_diameter, 10);
  EXPECT_EQ(s.chair_density, 2.5f);
  EXPECT_EQ(s.l1, 120);
  EXPECT_EQ(s.l2, 100);
  EXPECT_EQ(s.tie_density, 2.0f) << "a density below 0 keeps the old one";
}

TEST_F(ChairSheet, TheChairTypeSetsFormulaL3AndPicture) {
  Sheet s;
  s.l3 = 170;
  EXPECT_TRUE(picture_texts("chair_picture").empty());
  script_.answer("dialog look chair_type=1");
  script_.answer("dialog look chair_type=2");
  script_.answer("dialog ok");
  s.open();
  const std::string t = script_.transcript();
  const size_t three = t.find("answered look"), four = t.find("answered look", three + 1);
  EXPECT_NE(t.find("chair_l3: text \"L3\" = \"170\"\n"), std::string::npos) << "shown for the Z type";
  EXPECT_NE(t.find("chair_formula: static \"钢筋长度L = L1+2(L2+L3)\""), std::string::npos);
  EXPECT_NE(t.find("chair_l3: text \"L3\" = \"170\" (hidden)", three), std::string::npos);
  EXPECT_NE(t.find("chair_formula: static \"钢筋长度L = L1+3L2\"", three), std::string::npos);
  EXPECT_NE(t.find("chair_formula: static \"钢筋长度L = L1+4L2\"", four), std::string::npos);
  EXPECT_EQ(s.type, 2);
  EXPECT_EQ(s.l3, 170) << "L3 is kept while hidden and goes back to the caller";
  EXPECT_EQ(picture_texts("chair_picture"), "L1 L2 L=L1+4L2 ");
  EXPECT_EQ(picture_texts("tie_picture"), "L1 L=L1+12.5D ");
}

TEST_F(ChairSheet, TheZTypePictureMarksItsThreeSizes) {
  Sheet s;
  script_.answer("dialog ok");
  s.open();
  EXPECT_EQ(picture_texts("chair_picture"), "L1 L2 L3 ");
}

}  // namespace
