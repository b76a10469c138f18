// The size-label and content-label commands on the working drawing of the example raft with bars,
// as an engineer uses them: a support row's sizes dragged to the other side, a window over several
// rows, the size labels deleted; a row's content restyled and dragged along it, a group warned, a
// window pick, "不标注"; every change kept through the slab data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/demo_bars.h"
#include "fixtures/test_paths.h"

namespace {

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a dump with this kind and tag.
std::vector<std::string> entities(const std::string& dump, const std::string& kind, int tag) {
  std::vector<std::string> out;
  std::istringstream in(dump);
  const std::string tagged = "tag=" + std::to_string(tag) + " ";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(kind + " ", 0) == 0 && line.find(tagged) != std::string::npos) out.push_back(line);
  return out;
}

class LabelCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_for_the_working_drawing(dir_.path(), error)) << error;
  }
  qmtest::ScratchDir dir_;
};

// Support row 3 (code 11, drawn from (4500, 9840) to (7500, 9840) across the line x = 6000): its
// sizes 1500 and 1500 6 units of 100 above it as the drawing first draws them; dragged to a click
// 540 below the row, 5.4 units on the other side.
TEST_F(LabelCommands, SizeLabelsOfSupportRows) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "export entered.txt\n"
                              "cmd QM_TOTALREIN_TABLE\n"
                              "point 200 180\n"
                              "cmd QM_TOTALREIN_SIDESIZE\n"
                              "dialog ok choice=1\n"
                              "point 6500 9840\n"
                              "end\n"
                              "export deleted.txt\n"
                              "cmd QM_TOTALREIN_SIDESIZE\n"
                              "dialog ok choice=0\n"
                              "point 6500 9840\n"
                              "end\n"
                              "move 6500 10500\n"
                              "move 6500 12000\n"
                              "point 6500 9300\n"
                              "export dragged.png\n"
                              "export dragged.txt\n"
                              // A window over the support row and the bottom X row 4 (a through row):
                              // only the support row is labelled, where its drag left it, without a drag.
                              "cmd QM_TOTALREIN_SIDESIZE\n"
                              "dialog ok choice=1\n"
                              "point 6500 9840\n"
                              "end\n"
                              "cmd QM_TOTALREIN_SIDESIZE\n"
                              "dialog ok choice=0\n"
                              "tab\n"
                              "dialog mode3\n"
                              "window -100 9500 7600 10500\n"
                              "end\n"
                              "export window.txt\n"
                              "cmd BAKUP\n"
                              "close\n"
                              "dialog ok choice=1\n"
                              "unload\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const auto dims = [this](const char* dump, int tag) { return entities(read_text(dir_ / dump), "dimension", tag); };
  const std::vector<std::string> entered = dims("entered.txt", 100030);
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_NE(entered[0].find("4500.00,10440.00 6000.00,10440.00"), std::string::npos) << entered[0];
  EXPECT_NE(entered[1].find("\"1500\""), std::string::npos);
  EXPECT_TRUE(dims("deleted.txt", 100030).empty());
  // The command ends with the drawing and its schedule drawn again.
  EXPECT_NE(read_text(dir_ / "deleted.txt").find("\"筏板钢筋表\""), std::string::npos) << r.transcript;
  EXPECT_NE(r.transcript.find("command \"QM_TOTALREIN_SIDESIZE\""), std::string::npos);
  const std::vector<std::string> dragged = dims("dragged.txt", 100030);
  ASSERT_EQ(dragged.size(), 2u);
  EXPECT_NE(dragged[0].find("4500.00,9300.00 6000.00,9300.00"), std::string::npos) << dragged[0];
  EXPECT_NE(dragged[1].find("6000.00,9300.00 7500.00,9300.00"), std::string::npos) << dragged[1];
  const std::vector<std::string> windowed = dims("window.txt", 100030);
  ASSERT_EQ(windowed.size(), 2u);
  EXPECT_NE(windowed[0].find("4500.00,9300.00"), std::string::npos) << "the side and distance kept";
  EXPECT_TRUE(dims("window.txt", 100040).empty()) << "a through row has no size label";

  // Read back from the slab data file: the label where the drag left it.
  auto again = qmtest::run_qmhost(dir_.path(),
                                  "load\n"
                                  "dialog ok\n"
                                  "page ID_QUILLMAR_TOTALREIN enter\n"
                                  "export reloaded.txt\n");
  ASSERT_EQ(again.exit_code, 0) << again.transcript;
  EXPECT_EQ(dims("reloaded.txt", 100030), windowed);
}

// The top X row 1 (group 1's bars, drawn from (40, 12620) to (17960, 12620)) and the free row 6 with
// its remark "板角附加筋"; group 5, retracted, drawn as one bar at x = 5535.
TEST_F(LabelCommands, ContentLabelsOfRowsAndGroups) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "export entered.txt\n"
                              "cmd QM_TOTALREIN_CHANGECONT\n"
                              "dialog ok style=2\n"
                              "point 9000 12620\n"
                              "end\n"
                              "move 12000 13000\n"
                              "point 14000 12900\n"
                              "export restyled.png\n"
                              "export restyled.txt\n"
                              "cmd QM_TOTALREIN_CHANGECONT\n"
                              "dialog ok style=0\n"
                              "point 5535 3000\n"
                              "end\n"
                              "move 5535 9000\n"
                              "point 5535 12000\n"
                              "export group.txt\n"
                              "cmd QM_TOTALREIN_CHANGECONT\n"
                              "dialog ok style=5\n"
                              "tab\n"
                              "dialog mode3\n"
                              "window 12900 14000 16700 14500\n"
                              "end\n"
                              "export unlabelled.png\n"
                              "export unlabelled.txt\n"
                              // A click on the line x = 0, just before row 1's start, is a cursor pick.
                              "cmd QM_TOTALREIN_CHANGECONT\n"
                              "dialog ok style=0\n"
                              "tab\n"
                              "dialog mode2\n"
                              "point 0 12620\n"
                              "end\n"
                              "point 0 12620\n"
                              "export at-zero.txt\n"
                              "cmd BAKUP\n"
                              "close\n"
                              "dialog ok choice=1\n"
                              "unload\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const auto texts = [this](const char* dump, int tag) { return entities(read_text(dir_ / dump), "text", tag); };
  // Style 2 (the count first), moved to the click: (14000 - 40) / 17920 along the row.
  const std::vector<std::string> restyled = texts("restyled.txt", 100010);
  ASSERT_EQ(restyled.size(), 2u);
  EXPECT_NE(restyled[1].find("14000.00,12960.00"), std::string::npos) << restyled[1];
  EXPECT_NE(restyled[1].find("\"89Ｂ16@200\""), std::string::npos) << restyled[1];
  // The group: warned, its content kept, its label where the drag left it (x = 5535, y = 12000).
  EXPECT_NE(r.transcript.find("prompt: 警告: 布该钢筋时没有扩展,标注内容不一定正确!"), std::string::npos);
  const std::vector<std::string> group = texts("group.txt", 100050);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_NE(group[1].find("5875.00,12000.00"), std::string::npos) << group[1];
  EXPECT_NE(group[1].find("\"Ｃ20@150\""), std::string::npos);
  // "不标注" by a window: the free row keeps only its remark, in its place; row 1 is where it was.
  const std::vector<std::string> free_row = texts("unlabelled.txt", 100060);
  ASSERT_EQ(free_row.size(), 1u);
  EXPECT_NE(free_row[0].find("14770.00,14250.00"), std::string::npos) << free_row[0];
  EXPECT_TRUE(entities(read_text(dir_ / "unlabelled.txt"), "circle", 100060).empty());
  EXPECT_EQ(texts("unlabelled.txt", 100010), restyled);
  // The click at x = 0 moved row 1's label to the start of the row.
  const std::vector<std::string> at_zero = texts("at-zero.txt", 100010);
  ASSERT_EQ(at_zero.size(), 2u);
  EXPECT_NE(at_zero[1].find(" 0.00,12960.00"), std::string::npos) << at_zero[1];

  // Read back from the slab data file: styles, sides and positions as they were left.
  auto again = qmtest::run_qmhost(dir_.path(),
                                  "load\n"
                                  "dialog ok\n"
                                  "page ID_QUILLMAR_TOTALREIN enter\n"
                                  "export reloaded.txt\n");
  ASSERT_EQ(again.exit_code, 0) << again.transcript;
  for (int tag : {100010, 100050, 100060}) EXPECT_EQ(texts("reloaded.txt", tag), texts("at-zero.txt", tag)) << tag;
}

}  // namespace
