// Hiding and showing a bar on the working drawing of the example raft with bars: the top X row 1
// (drawn from (40, 12620) to (17960, 12620), tag 100010) hidden, kept hidden through the slab data
// file, shown again; and the find command on the same drawing.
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

  auto again = qmtest::run_qmhost(dir_.path(),
                                  "load\n"
                                  "dialog ok\n"
                                  "page ID_QUILLMAR_TOTALREIN enter\n"
                                  "export reloaded.txt\n"
                                  "cmd QM_SHOWREIN\n"
                                  "point 9000 12620\n"
                                  "end\n"
                                  "end\n"
                                  "export shown.png\n"
                                  "export shown.txt\n"
                                  "cmd QM_FINDREINNO\n"
                                  "dialog ok number=1\n"
                                  "dialog cancel\n"
                                  "cmd QM_FINDREINNO\n"
                                  "dialog cancel\n");
  ASSERT_EQ(again.exit_code, 0) << again.transcript;
  EXPECT_EQ(layers_of(dump("reloaded.txt"), 100010), hidden) << "still hidden after the reload";
  EXPECT_TRUE(has(layers_of(dump("shown.txt"), 100010), "\"筏板上筋钢筋X\""));
  // The find offers the number typed last when it is opened again.
  const std::string second = again.transcript.substr(again.transcript.rfind("command \"QM_FINDREINNO\""));
  EXPECT_TRUE(has(second, "= \"1\"")) << second;
}

}  // namespace
