// The unlabelled-bar report "Prompt.TXT": bars judged once per rounded mark, groups on their own,
// scopes and hidden bars, the layout of the lines compared byte for byte with golden files laid out by
// hand (tests/drawings/golden/prompt-*.txt), and the report that cannot be written.
#include "drawings/unlabelled_bars.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/param_blocks.h"
#include "fixtures/fresh_blocks.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/program_launcher.h"
#include "platform/ui_script.h"

namespace {

using namespace qm;

constexpr int8_t kNone = 0, kLabelled = 1;

struct Bar {
  int8_t code;
  float mark;
  int8_t sizes = kLabelled, content = kLabelled;
  int8_t drawn = 1, shown = 1;
};
struct Group {
  int8_t code;
  float mark;
  int8_t expanded;
  int8_t sizes = kLabelled, content = kLabelled;
};

class UnlabelledBars : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    in_project_ = std::make_unique<qmtest::CurrentDir>(project_.path());
    qmp::clear_launched_programs();
  }
  void TearDown() override {
    EXPECT_FALSE(script_.failed()) << script_.failure();
    EXPECT_FALSE(script_.left_over()) << "an answer was not asked for";
    in_project_.reset();
    qmp::uninstall_graphics();
    FreshBlocks::TearDown();
  }

  static void lay(const std::vector<Bar>& bars, const std::vector<Group>& groups = {}) {
    for (size_t i = 0; i < bars.size(); ++i) {
      REIN_RECORD& r = CREINSITE.bar(static_cast<int32_t>(i) + 1);
      r = REIN_RECORD{};
      r.in_use = 1;
      r.code = bars[i].code;
      r.drawing_number = bars[i].mark;
      r.size_label_switch = bars[i].sizes;
      r.content_label_style = bars[i].content;
      r.drawn = bars[i].drawn;
      r.shown = bars[i].shown;
    }
    CREINSITE.count = static_cast<int32_t>(bars.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      MOTHER_RECORD& m = CMOTHERREIN.group(static_cast<int32_t>(g) + 1);
      m = MOTHER_RECORD{};
      m.in_use = 1;
      m.drawn = 1;
      m.code = groups[g].code;
      m.mark = groups[g].mark;
      m.expanded = groups[g].expanded;
      m.size_label_switch = groups[g].sizes;
      m.content_label_style = groups[g].content;
    }
    CMOTHERREIN.count = static_cast<int32_t>(groups.size());
  }
  std::vector<unsigned char> report() const {
    std::ifstream in(project_ / "Prompt.TXT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<unsigned char> golden(const std::string& name) { return qmtest::golden_report(name); }

  qmtest::ScratchDir project_;
  std::unique_ptr<qmtest::CurrentDir> in_project_;
  qmtest::ScriptedAnswers script_;
};

TEST_F(UnlabelledBars, TheReportListsEachRoundedMarkOnceAndIsOpenedInNotepad) {
  std::vector<Bar> eleven;
  for (int k = 1; k <= 11; ++k) eleven.push_back({11, static_cast<float>(k), kNone});
  struct Case {
    const char* golden;
    std::vector<Bar> bars;
    std::vector<Group> groups;
    int32_t layer_scope = 0;
  } cases[] = {
      {"prompt-eleven.txt", eleven, {}},
      // Mark 7 is judged over both its bars, the labelled one after the other as well.
      {"prompt-same-mark.txt", {{12, 7.0f, kNone}, {12, 7.0f, kLabelled}, {12, 3.0f, kNone}, {12, 5.0f}, {12, 5.0f, kNone}}, {}},
      // Pieces of one group: rounded, halves away from zero.
      {"prompt-rounded.txt", {{11, 12.5f, kNone}, {11, 12.4f, kNone}}, {}},
      // A group drawn as its rows (expanded 1) is judged by them; 0 and 2 by the group's own switch.
      {"prompt-groups.txt", {}, {{11, 20.0f, 1, kNone}, {11, 21.0f, 0, kNone}, {13, 22.0f, 2, kNone}, {11, 23.0f, 0}}, 0},
      {"prompt-thousand.txt", {{1, 999.0f, kLabelled, kNone}, {2, 1000.0f, kLabelled, kNone}}, {}},
      // The top layer: a bottom bar, a hidden bar and a retracted group's row are not on the drawing.
      {"prompt-both.txt",
       {{11, 2.0f, kNone},
        {1, 5.0f, kLabelled, kNone},
        {11, 6.0f, kNone, kNone},
        {12, 9.0f, kNone, kNone},
        {11, 8.0f, kNone, kNone, 0},
        {11, 4.0f, kNone, kNone, 1, 0},
        {21, 10.0f, kLabelled, kLabelled}},
       {},
       1},
  };
  for (const Case& c : cases) {
    FreshBlocks::SetUp();
    qmp::clear_launched_programs();
    lay(c.bars, c.groups);
    CLAYREIN.drawing_scope = c.layer_scope;
    CHECK_SIDEREIN_LABLESIZE();
    EXPECT_EQ(report(), golden(c.golden)) << c.golden << "\n" << qmp::gbk_to_utf8(qmtest::read_file(project_ / "Prompt.TXT"));
    EXPECT_EQ(qmp::launched_programs(), std::vector<std::string>{"NOTEPAD.EXE .\\Prompt.TXT"}) << c.golden;
  }
  EXPECT_TRUE(script_.shows("launch program \"NOTEPAD.EXE .\\Prompt.TXT\" (show mode 5)"));
}

TEST_F(UnlabelledBars, TheDirectionScopeTakesTheBarsAngle) {
  lay({{11, 1.0f, kNone}, {11, 2.0f, kNone}}, {{11, 3.0f, 0, kNone}, {11, 4.0f, 0, kNone}});
  CREINSITE.bar(2).angle = 9000;
  CMOTHERREIN.group(2).angle = 9000;
  CLAYREIN.direction_filter = 2;
  EXPECT_EQ(unlabelled_marks().sizes, (std::vector<int32_t>{2, 4}));
  CLAYREIN.direction_filter = 1;
  EXPECT_EQ(unlabelled_marks().sizes, (std::vector<int32_t>{1, 3}));
}

// Every bar and every group can be listed at once: 3000 rows and 1000 groups, none labelled.
TEST_F(UnlabelledBars, AListHoldsEveryBarAndEveryGroup) {
  std::vector<Bar> bars;
  std::vector<Group> groups;
  for (int k = 1; k <= kMaxBars; ++k) bars.push_back({11, static_cast<float>(k), kNone, kNone});
  for (int g = 1; g <= kMaxBarGroups; ++g) groups.push_back({11, static_cast<float>(kMaxBars + g), 0, kNone, kNone});
  lay(bars, groups);
  const UnlabelledMarks marks = unlabelled_marks();
  ASSERT_EQ(marks.sizes.size(), 4000u);
  ASSERT_EQ(marks.contents.size(), 4000u);
  EXPECT_EQ(marks.sizes.back(), 4000);
  EXPECT_EQ(marks.contents[2999], 3000);
}

// No unlabelled bar: no report, the old file as it was, no Notepad, no message. A report that cannot
// be written is said, and Notepad is not started on the last run's list.
TEST_F(UnlabelledBars, NothingMissingWritesNothingAndAnUnwritableReportStartsNoViewer) {
  std::ofstream(project_ / "Prompt.TXT") << "old";
  lay({{11, 1.0f}, {1, 2.0f}});
  CHECK_SIDEREIN_LABLESIZE();
  EXPECT_EQ(qmtest::read_file(project_ / "Prompt.TXT"), "old");
  EXPECT_TRUE(qmp::launched_programs().empty());
  EXPECT_FALSE(script_.shows("message box"));

  std::filesystem::remove(project_ / "Prompt.TXT");
  std::filesystem::create_directory(project_ / "Prompt.TXT");
  lay({{11, 1.0f, kNone}});
  script_.answer("msgbox ok");
  CHECK_SIDEREIN_LABLESIZE();
  EXPECT_TRUE(script_.shows("未标注钢筋的提示文件无法写入: Prompt.TXT")) << script_.transcript();
  EXPECT_TRUE(qmp::launched_programs().empty());
}

}  // namespace
