// Hiding and showing a bar on the working drawing of the example raft with bars: the top X row 1
// (drawn from (40, 12620) to (17960, 12620), tag 100010) and the collapsed group of mark 6 (drawn by
// its representative at x = 3385, tag 100180) hidden, kept hidden through the slab data file and
// still in the schedule, the bar shown again; and the find command on the same drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "fixtures/demo_bars.h"
#include "fixtures/test_paths.h"

namespace {

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The layers the entities of TAG lie on, in drawing order.
std::string layers_of(const std::string& dump, int tag) {
  std::istringstream in(dump);
  std::string out;
  const std::string tagged = " tag=" + std::to_string(tag) + " ";
  for (std::string line; std::getline(in, line);) {
    if (line.find(tagged) == std::string::npos) continue;
    const size_t a = line.find('"'), b = line.find('"', a + 1);
    out += line.substr(a, b - a + 1) + " ";
  }
  return out;
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

class HiddenBarsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_for_the_working_drawing(dir_.path(), error)) << error;
    std::ofstream(dir_ / "Tarvik.ini") << "kind 2004\n";
  }
  std::string dump(const char* name) const { return read_text(dir_ / name); }
  qmtest::ScratchDir dir_;
};

TEST_F(HiddenBarsScenario, ABarHiddenStaysHiddenThroughTheSlabFileAndIsShownAgain) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "export entered.txt\n"
                              "cmd QM_NOSHOWREIN\n"
                              "point 9000 12620\n"
                              "end\n"
                              "point 3385 9000\n"
                              "end\n"
                              "end\n"
                              "export hidden.png\n"
                              "export hidden.txt\n"
                              "cmd BAKUP\n"
                              "close\n"
                              "dialog ok choice=1\n"
                              "unload\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  EXPECT_TRUE(has(layers_of(dump("entered.txt"), 100010), "\"筏板上筋钢筋X\"")) << dump("entered.txt");
  const std::string hidden = layers_of(dump("hidden.txt"), 100010);
  EXPECT_FALSE(hidden.empty());
  EXPECT_FALSE(has(hidden, "\"筏板上筋钢筋X\"")) << hidden;
  // The collapsed group of mark 6 (top Y bars of the west bays, drawn by its representative, tag
  // 100180) goes to the hidden-bar layer with all of its drawing.
  EXPECT_TRUE(has(layers_of(dump("entered.txt"), 100180), "\"筏板上筋钢筋Y\""));
  const std::string group_hidden = layers_of(dump("hidden.txt"), 100180);
  EXPECT_TRUE(has(group_hidden, "\"L10016\"")) << group_hidden;
  EXPECT_FALSE(has(group_hidden, "\"筏板上筋")) << group_hidden;
  const std::string schedule = read_text(dir_ / "Quillmar.TAB");
  ASSERT_FALSE(schedule.empty());

  auto again = qmtest::run_qmhost(dir_.path(),
                                  "load\n"
                                  "dialog ok\n"
                                  "page ID_QUILLMAR_TOTALREIN enter\n"
                                  "export reloaded.txt\n"
                                  "cmd QM_SHOWREIN\n"
                                  "export picking.png\n"
                                  "export picking.txt\n"
                                  "cmd QM_SHOWREIN\n"
                                  "point 9000 12620\n"
                                  "end\n"
                                  "end\n"
                                  "export shown.png\n"
                                  "export shown.txt\n"
                                  "cmd QM_FINDREINNO\n"
                                  "dialog ok number=3\n"
                                  "dialog ok number=0\n"
                                  "dialog ok number=1\n"
                                  "dialog cancel\n"
                                  "cmd QM_FINDREINNO\n"
                                  "dialog cancel\n",
                                  "--trace");
  ASSERT_EQ(again.exit_code, 0) << again.transcript;
  EXPECT_EQ(layers_of(dump("reloaded.txt"), 100010), hidden) << "still hidden after the reload";
  EXPECT_EQ(layers_of(dump("reloaded.txt"), 100180), group_hidden) << "the group too";
  // The schedule written on entering the page again (before anything was hidden the same file)
  // still counts the hidden rows.
  const std::string& t = again.transcript;
  EXPECT_LT(t.find("file renamed: Quillmar.TAB.TMP -> Quillmar.TAB"), t.find("exported: reloaded.txt"));
  EXPECT_EQ(read_text(dir_ / "Quillmar.TAB"), schedule);
  // While the show command picks, the scope's twelve layers are off and the hidden-bar layer on;
  // at the end the twelve are on again and the hidden-bar layer off. The first show command is
  // stopped mid-pick by the export: the layers are given back before the picture is taken.
  constexpr const char* kOnlyHidden = "host CFG_LAYERSONOFF(12, int[], int[])\nhost CFG_LAYERONOFF(10016, 1)";
  constexpr const char* kAllBack = "host CFG_LAYERSONOFF(12, int[], int[])\nhost CFG_LAYERONOFF(10016, 0)";
  const size_t stopped = t.find("command \"QM_SHOWREIN\"");
  ASSERT_NE(stopped, std::string::npos);
  const std::string until_export = t.substr(stopped, t.find("exported: picking.png") - stopped);
  EXPECT_TRUE(has(until_export.substr(0, until_export.find("CFG_GETPOINT")), kOnlyHidden)) << until_export;
  EXPECT_TRUE(has(until_export.substr(until_export.find("CFG_GETPOINT")), kAllBack)) << until_export;
  const size_t show = t.find("command \"QM_SHOWREIN\"", stopped + 1);
  ASSERT_NE(show, std::string::npos);
  const size_t first_pick = t.find("CFG_GETPOINT", show);
  const std::string before_pick = t.substr(show, first_pick - show);
  EXPECT_TRUE(has(before_pick, kOnlyHidden)) << before_pick;
  const size_t exported = t.find("exported: shown.png", show);
  const std::string at_end = t.substr(t.rfind("CFG_GETPOINT", exported), exported - t.rfind("CFG_GETPOINT", exported));
  EXPECT_TRUE(has(at_end, kAllBack)) << at_end;
  EXPECT_TRUE(has(layers_of(dump("shown.txt"), 100010), "\"筏板上筋钢筋X\""));
  // The find (the highlights read from the trace: a picture taken now would end the dialog): 3
  // highlights the three corner bars of mark 3 (from (13000, 14000) up to y = 14400); 0 opens the
  // dialog again without a search; 1 first takes the highlights of 3 away and highlights row 1
  // (y = 12620); Cancel clears the highlight layer.
  const size_t found = t.find("command \"QM_FINDREINNO\"");
  ASSERT_NE(found, std::string::npos);
  const auto answer = [&](const std::string& a) {
    const size_t at = t.find("answered " + a, found);
    return at == std::string::npos ? std::string() : t.substr(at, t.find("dialog \"", at) - at);
  };
  const std::string three = answer("ok number=3"), zero = answer("ok number=0"), one = answer("ok number=1");
  EXPECT_TRUE(has(three, "host CFG_PEN(10015")) << three;
  constexpr const char* kFirstOfThree = "host CFG_ANGLE(0, 16000, 14000, 13000, 14000)";
  EXPECT_TRUE(has(three, kFirstOfThree) && has(three, "host CFG_ANGLE(0, 16600, 14400, 13000, 14400)")) << three;
  EXPECT_FALSE(has(three, "12620")) << three;
  EXPECT_FALSE(has(zero, "CFG_POLYLINE")) << zero;
  EXPECT_FALSE(has(zero, "CFG_CLEARLAYER")) << zero;
  // The previous highlights are drawn back (colour 0) and the layer cleared before the new search.
  constexpr const char* kCleared = "host CFG_CLEARLAYER(10015)\nhost CFG_REDRAW()";
  ASSERT_TRUE(has(one, kCleared)) << one;
  EXPECT_TRUE(has(one.substr(0, one.find(kCleared)), "host CFG_ANGLE(0, 16300, 14200, 13000, 14200)")) << one;
  const std::string one_after_clear = one.substr(one.find(kCleared));
  EXPECT_TRUE(has(one_after_clear, "12620")) << one;
  EXPECT_FALSE(has(one_after_clear, kFirstOfThree)) << one;
  const size_t cancelled = t.find("answered", t.find("answered ok number=1", found) + 1);
  ASSERT_NE(cancelled, std::string::npos);
  EXPECT_TRUE(has(t.substr(cancelled, t.find("command", cancelled) - cancelled), "host CFG_CLEARLAYER(10015)"));
  // The find offers the number typed last when it is opened again.
  const std::string second = again.transcript.substr(again.transcript.rfind("command \"QM_FINDREINNO\""));
  EXPECT_TRUE(has(second, "= \"1\"")) << second;
}


// The find does not end a same-number check: the viewer the check opened stays shown through it.
TEST_F(HiddenBarsScenario, TheFindAfterASameNumberCheckLeavesTheViewerShown) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "cmd QM_TOTALREIN_TABLE\n"
                              "point 200 180\n"
                              "cmd QM_TOTALREIN_SAMECHECK\n"
                              "dialog look\n"
                              "dialog ok number=6\n"
                              "cmd QM_FINDREINNO\n"
                              "dialog ok number=3\n"
                              "dialog cancel\n"
                              "export-preview viewer.txt reintable\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string& t = r.transcript;
  const size_t find = t.find("command \"QM_FINDREINNO\"");
  ASSERT_NE(find, std::string::npos);
  EXPECT_LT(t.find("window \"查看: 钢筋明细表\" shown"), find) << t;
  EXPECT_EQ(t.find("window \"查看: 钢筋明细表\" hidden"), std::string::npos) << t.substr(find);
  // The viewer still holds the checked mark's rows, not the found ones.
  EXPECT_TRUE(has(dump("viewer.txt"), "\"6.04\"")) << dump("viewer.txt");
}

}  // namespace
