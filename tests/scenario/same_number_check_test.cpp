// The same-number check on the working drawing of the example raft with bars, as an engineer uses
// it: the mark of a collapsed group of twelve kinds highlighted and its rows in the viewer, scrolled;
// the check ended by the next command below 18 and by leaving the page; the slab data file written
// during a check keeps the engineer's automatic numbering; the inquiry schedule placed on the plan
// and erased again. Group 9 (mark 6) has twelve kinds, so twelve rows: the range 1..140.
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

// The lines of a dump drawn on this layer.
std::vector<std::string> on_layer(const std::string& dump, const std::string& layer) {
  std::vector<std::string> out;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);)
    if (line.find(" \"" + layer + "\" ") != std::string::npos) out.push_back(line);
  return out;
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// On the top bars' page, the bar editor's same-mark check refuses while marks are numbered
// automatically: what the switch is, as the engineer meets it.
const char* kProbeTheSwitch =
    "page ID_QUILLMAR_UPREIN enter\n"
    "cmd QM_REIN_SAMECHECK\n";
const char* kAutomaticMarks = "对不起，钢筋编号没生成，不能做同号校核!";

class SameNumberCheckScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_for_the_working_drawing(dir_.path(), error)) << error;
    std::ofstream(dir_ / "Tarvik.ini") << "kind 2004\n";
  }
  std::string dump(const char* name) const { return read_text(dir_ / name); }
  qmtest::ScratchDir dir_;
};

TEST_F(SameNumberCheckScenario, AMarkIsHighlightedItsRowsShownAndTheNextCommandEndsTheCheck) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              std::string("load\n"
                                          "dialog ok\n"
                                          "page ID_QUILLMAR_TOTALREIN enter\n"
                                          "cmd QM_TOTALREIN_TABLE\n"
                                          "point 200 180\n"
                                          "cmd QM_TOTALREIN_SAMECHECK\n"
                                          "dialog look\n"
                                          "dialog ok number=6\n"
                                          "export checked.png\n"
                                          "export checked.txt\n"
                                          "export-preview viewer.png reintable\n"
                                          "viewer page-down\n"
                                          "viewer line-up\n"
                                          "export-preview scrolled.png reintable\n"
                                          "export-preview scrolled.txt reintable\n"
                                          // A full redraw during the check (a lap factor changed),
                                          // then the find (which does not end it), then a command below 18.
                                          "cmd QM_CELLPARA\n"
                                          "dialog ok factor=1\n"
                                          "export-preview redrawn.txt reintable\n"
                                          "cmd QM_FINDREINNO\n"
                                          "cmd QM_TOTALREIN_CELL\n"
                                          "export ended.txt\n"
                                          "page ID_QUILLMAR_TOTALREIN leave\n") +
                                  kProbeTheSwitch);
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string& t = r.transcript;
  // The proposal 1 and the field's range up to the largest mark in scope.
  EXPECT_TRUE(has(t, "number_label: static \"校核的钢筋号(1-10)\"")) << t;
  EXPECT_TRUE(has(t, "number: real \"\" = \"1\""));
  EXPECT_TRUE(has(t, "file renamed: Inquire.TAB.TMP -> Inquire.TAB"));
  EXPECT_TRUE(has(t, "window \"查看: 钢筋明细表\" shown, scroll 1..140 at 1"));
  EXPECT_TRUE(has(t, "window \"查看: 钢筋明细表\" scrolled to 41"));
  EXPECT_TRUE(has(t, "window \"查看: 钢筋明细表\" scrolled to 40"));
  // The group's middle line on the highlight layer; the picture of the viewer holds the group's
  // rows 6.01 to 6.12 and, scrolled by 40, starts at the fourth.
  EXPECT_EQ(on_layer(dump("checked.txt"), "L10015").size(), 1u);
  const std::string scrolled = dump("scrolled.txt");
  EXPECT_TRUE(has(scrolled, "\"6.04\"")) << scrolled;
  EXPECT_FALSE(has(scrolled, "\"1\"")) << "only the inquired rows";
  // After the redraw (the schedule written again) the viewer still paints the inquired rows, not the
  // whole drawing's.
  const std::string cellpara = t.substr(t.find("command \"QM_CELLPARA\""));
  EXPECT_TRUE(has(cellpara.substr(0, cellpara.find("exported preview: redrawn.txt")), "Quillmar.TAB")) << cellpara;
  const std::string redrawn = dump("redrawn.txt");
  EXPECT_TRUE(has(redrawn, "\"6.04\""));
  EXPECT_FALSE(has(redrawn, "\"4.1\""));
  // The command below 18 hides the viewer, takes the highlights away and redraws the schedule.
  EXPECT_TRUE(has(t, "command \"QM_FINDREINNO\""));
  const size_t cell = t.find("command \"QM_TOTALREIN_CELL\"");
  ASSERT_NE(cell, std::string::npos);
  EXPECT_LT(t.find("window \"查看: 钢筋明细表\" hidden"), t.size());
  EXPECT_GT(t.find("window \"查看: 钢筋明细表\" hidden"), cell);
  const std::string ended = dump("ended.txt");
  EXPECT_TRUE(on_layer(ended, "L10015").empty());
  EXPECT_TRUE(has(ended, "\"筏板钢筋表\"")) << "the whole drawing's schedule stands";
  // The engineer's automatic numbering is back.
  EXPECT_TRUE(has(t.substr(cell), kAutomaticMarks)) << t.substr(cell);
}

TEST_F(SameNumberCheckScenario, LeavingThePageEndsTheCheckAndTheSlabFileKeepsTheEngineersSetting) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              std::string("load\n"
                                          "dialog ok\n"
                                          "page ID_QUILLMAR_TOTALREIN enter\n"
                                          "cmd QM_TOTALREIN_SAMECHECK\n"
                                          "dialog ok number=6\n"
                                          "cmd BAKUP\n"
                                          "page ID_QUILLMAR_TOTALREIN leave\n") +
                                  kProbeTheSwitch + "close\ndialog ok choice=1\nunload\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(has(r.transcript, "window \"查看: 钢筋明细表\" hidden"));
  EXPECT_TRUE(has(r.transcript, kAutomaticMarks)) << r.transcript;

  auto again = qmtest::run_qmhost(dir_.path(), std::string("load\ndialog ok\n") + kProbeTheSwitch);
  ASSERT_EQ(again.exit_code, 0) << again.transcript;
  EXPECT_TRUE(has(again.transcript, kAutomaticMarks)) << "read back: " << again.transcript;
}

TEST_F(SameNumberCheckScenario, TheInquiryScheduleIsPlacedOnThePlanAndTheNextCommandErasesIt) {
  // The schedule mode 2 set as the engineer sets it, in the bar pages' check settings.
  auto r = qmtest::run_qmhost(dir_.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_UPREIN enter\n"
                              "cmd QM_REIN_CHECKPARA\n"
                              "dialog ok table=2\n"
                              "page ID_QUILLMAR_UPREIN leave\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "cmd QM_TOTALREIN_TABLE\n"
                              "point 200 180\n"
                              "export before.txt\n"
                              "cmd QM_TOTALREIN_SAMECHECK\n"
                              "dialog ok number=6\n"
                              "move 250 100\n"
                              "move 260 40\n"
                              "point 260 40\n"
                              "export placed.png\n"
                              "export placed.txt\n"
                              "cmd QM_TOTALREIN_CELL\n"
                              "export ended.txt\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_FALSE(has(r.transcript, "window \"查看: 钢筋明细表\"")) << "mode 2 shows no viewer";
  // Row 6.01 of the inquiry schedule stands at the click (its place takes the schedule layers); the
  // next command below 18 erases it and draws the whole drawing's schedule at its origin again.
  const auto rows_of_group = [](const std::string& dump) {
    std::vector<std::string> out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("text ", 0) == 0 && has(line, "\"6.01\"")) out.push_back(line.substr(line.find(" width=")));
    return out;
  };
  const std::vector<std::string> before = rows_of_group(dump("before.txt"));
  const std::vector<std::string> placed = rows_of_group(dump("placed.txt"));
  const std::vector<std::string> ended = rows_of_group(dump("ended.txt"));
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(placed.size(), 1u) << r.transcript;
  EXPECT_TRUE(has(placed[0], " 26650.00,3650.00 ")) << placed[0];
  EXPECT_EQ(ended, before);
  EXPECT_TRUE(has(dump("ended.txt"), "\"筏板钢筋表\""));
}

}  // namespace
