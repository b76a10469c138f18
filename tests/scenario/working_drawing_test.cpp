// The working drawing of the example raft with bars on every layer, as an engineer meets it: entering
// page 6 numbers every bar, draws the whole plan and writes the schedule "Quillmar.TAB"; then the
// content dialog cancelled and confirmed, and site labels set on two bars, one placed by a drag and
// one whose drag was escaped. The drawings are compared with reviewed dumps, the schedule with a
// listing worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/demo_bars.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/schedule_dump.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"

namespace {

std::vector<unsigned char> read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int32_t word_at(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// "Quillmar.TAB" of the fixture (tests/fixtures/demo_bars.h), worked out by hand from its bar rows.
// The marks follow the passes: top X (slot 1 the group-1 row, slot 3 the support row across x = 6000,
// slot 6 the free bar: 1, 2, 3; then the collapsed group 8 takes 4 and its three kinds, in slot order,
// the pieces 4.1, 4.2, 4.3), top Y (slot 2: 5; group 9 takes 6 and its twelve kinds 6.01 to 6.12),
// middle X (slot 8: 7), middle Y (slot 9: 8), bottom X (slot 4: 9, the column-bottom row: 10), bottom
// Y (group 5, one kind: the plain 11). Under automatic marks the drawing pass keeps them, so the rows
// stand in ascending mark order, each the first of its kind (w2 = 1) and one layout (w119 = 1).
// Per row: w3 the layout's count, w4..w6 grade, diameter and spacing; the shape and sizes by the
// shape rules from the row's ends and its reference bars, whose lengths are the distances between
// the bounding net lines (the net-line offsets are off):
//   1: top X across the raft, 18000 between the west and east edges, both ends cut back 40 and bent
//      at 90 degrees by 320 (the automatic ends): grade 2, two bent right-angled ends: shape 1
//      (top: stays 1); w8 = S = 18000 - 40 - 40 = 17920, w9 = w10 = 320; w16 = -40 + 18000 - 40.
//   2: support bars (code 11) between net lines: no reference lengths; straight ends of 1500: grade 3
//      shape 17, S = 0 + 1500 + 1500 = 3000, w16 = 3000; the normalised spacing 200.
//   3: the free bar by points, lines of 3000 (first) and 3600 (last), 3 bars: step (3600 - 3000) / 2 =
//      300; straight ends of 0: shape 17, w8 = 3000, w15 = 300, w16 = 3600; its spacing 200.
//   4.1, 4.2, 4.3: from the west edge to x = 6000, 12000 and to the east edge, straight ends of 0:
//      shape 17, w8 = w16 = 6000, 12000, 18000; 4 bars at 400.
//   5: top Y across the raft, 18000 between the south and north edges, ends cut back 40 and bent by
//      280: shape 1, w8 = 17920, w9 = w10 = 280, w16 = 17920.
//   6.01 to 6.12: south to north edge, 18000, the far end's straight part 0, 100, ... 1100: shape 17,
//      w8 = w16 = 18000 + 100 (k - 1); 2 bars at 200.
//   7: middle X of the middle bay, 6000 between x = 6000 and 12000, straight ends of 360: shape 17,
//      w8 = w16 = 6720; 19 bars at 300, code 3.
//   8: middle Y of the middle bay, 6000 between y = 6000 and 12000, straight ends of 420: shape 17,
//      w8 = w16 = 6840; 22 bars at 250.
//   9: bottom X of the west bay, 6000 between x = 0 and 6000, start end cut back 40 and bent at -90
//      degrees by 360, far end straight 648 into the next bay: grade 3, a straight and a right-angled
//      end: shape 21 (bottom, no mirror); w8 = the leg 360, w9 = S = 6000 - 40 + 648 = 6608,
//      w16 = 6608; bars 10 and 11 left out: w18 = 2, w19 = 10, w20 = 11.
//   10: the column-bottom row by points, five bars of 2000: shape 17, w8 = w16 = 2000, step 0.
//   11: bottom Y across the raft, 18000, ends cut back 40 and bent by 400: grade 3 shape 1,
//      w8 = 17920, w9 = w10 = 400; 119 bars at 150.
std::string expected_schedule() {
  std::ostringstream s;
  auto row = [&s](int n, const char* mark, const char* words, int first_count) {
    s << "row " << n << ": mark " << mark << "  w2..w20: " << words << "  w119: 1  w120: " << first_count << "\n";
  };
  s << "rows 24\n";
  row(1, "1", "1 89 2 16 200 1 17920 320 320 0 0 0 0 0 17920 1 0 0 0", 89);
  row(2, "2", "1 29 3 12 200 17 3000 0 0 0 0 0 0 0 3000 11 0 0 0", 29);
  row(3, "3", "1 3 2 12 200 17 3000 0 0 0 0 0 0 300 3600 21 0 0 0", 3);
  row(4, "4.1", "1 4 2 12 400 17 6000 0 0 0 0 0 0 0 6000 1 0 0 0", 4);
  row(5, "4.2", "1 4 2 12 400 17 12000 0 0 0 0 0 0 0 12000 1 0 0 0", 4);
  row(6, "4.3", "1 4 2 12 400 17 18000 0 0 0 0 0 0 0 18000 1 0 0 0", 4);
  row(7, "5", "1 49 2 14 200 1 17920 280 280 0 0 0 0 0 17920 1 0 0 0", 49);
  const char* pieces[12] = {"6.01", "6.02", "6.03", "6.04", "6.05", "6.06",
                            "6.07", "6.08", "6.09", "6.1",  "6.11", "6.12"};
  for (int k = 0; k < 12; ++k) {
    const std::string length = std::to_string(18000 + 100 * k);
    row(8 + k, pieces[k], ("1 2 2 10 200 17 " + length + " 0 0 0 0 0 0 0 " + length + " 1 0 0 0").c_str(), 2);
  }
  row(20, "7", "1 19 2 12 300 17 6720 0 0 0 0 0 0 0 6720 3 0 0 0", 19);
  row(21, "8", "1 22 2 14 250 17 6840 0 0 0 0 0 0 0 6840 3 0 0 0", 22);
  row(22, "9", "1 29 3 18 200 21 360 6608 0 0 0 0 0 0 6608 2 2 10 11", 29);
  row(23, "10", "1 5 3 14 200 17 2000 0 0 0 0 0 0 0 2000 2 0 0 0", 5);
  row(24, "11", "1 119 3 20 150 1 17920 400 400 0 0 0 0 0 17920 2 0 0 0", 119);
  return s.str();
}

class WorkingDrawingScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_for_the_working_drawing(dir_.path(), error)) << error;
  }
  qmtest::ScratchDir dir_;
};

TEST_F(WorkingDrawingScenario, EnteringThePageNumbersDrawsEveryBarAndWritesTheSchedule) {
  auto r = qmtest::run_qmhost_reviewed(dir_.path(),
                                       "load\n"
                                       "dialog ok\n"
                                       "page ID_QUILLMAR_TOTALREIN enter\n"
                                       "export working.png\n"
                                       "export working.txt\n",
                                       qmtest::reviewed_dir("working-drawing"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  EXPECT_NE(r.run.transcript.find("file renamed: Quillmar.TAB.TMP -> Quillmar.TAB"), std::string::npos);

  const std::vector<unsigned char> tab = read_bytes(dir_ / "Quillmar.TAB");
  EXPECT_EQ(qmtest::dump_schedule_file(tab), expected_schedule());
  // A count record, then one record of 480 bytes per row, each framed by its length before and after.
  ASSERT_EQ(tab.size(), 12u + 24u * 488u);
  EXPECT_EQ(word_at(tab, 0), 4);
  EXPECT_EQ(word_at(tab, 4), 24);
  EXPECT_EQ(word_at(tab, 8), 4);
  for (size_t k = 0; k < 24; ++k) {
    EXPECT_EQ(word_at(tab, 12 + 488 * k), 480) << "row " << k + 1;
    EXPECT_EQ(word_at(tab, 12 + 488 * k + 484), 480) << "row " << k + 1;
  }

  // Every entity lies in the figure once: no bar is drawn twice.
  std::map<std::string, int> seen;
  std::istringstream lines(read_text(dir_ / "working.txt"));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("#", 0) != 0) {
      EXPECT_EQ(++seen[line], 1) << line;
    }
}

TEST_F(WorkingDrawingScenario, TheContentDialogAndSiteLabels) {
  auto r = qmtest::run_qmhost_reviewed(dir_.path(),
                                       "load\n"
                                       "dialog ok\n"
                                       "page ID_QUILLMAR_TOTALREIN enter\n"
                                       "export entered.txt\n"
                                       "cmd QM_TOTALREIN_CONT\n"
                                       "dialog cancel position=1\n"
                                       "export cancelled.txt\n"
                                       // The top X bars of group 1: picked alone, their label anchor dragged
                                       // along their drawn line (y = 12620) to x = 8000.
                                       "cmd QM_TOTALREIN_SETLABSITE\n"
                                       "point 15000 12620\n"
                                       "move 12000 13000\n"
                                       "move 10000 12000\n"
                                       "point 8000 12000\n"
                                       // The top Y bars of group 2, drawn at x = 10980: the drag escaped, the
                                       // anchor stays where it was (y = 12600), the label is on.
                                       "point 10980 3000\n"
                                       "move 9000 5000\n"
                                       "esc\n"
                                       "esc\n"
                                       "export labelled.png\n"
                                       "export labelled.txt\n"
                                       // Only the top Y bars.
                                       "cmd QM_TOTALREIN_CONT\n"
                                       "dialog ok position=1 direction=2\n"
                                       "export top-y.png\n"
                                       "export top-y.txt\n",
                                       qmtest::reviewed_dir("working-drawing"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  EXPECT_EQ(read_text(dir_ / "cancelled.txt"), read_text(dir_ / "entered.txt")) << "Cancel changes nothing";
  // The top Y scope's schedule: the row of the group-2 bars and the twelve pieces of group 9.
  const std::string tab = qmtest::dump_schedule_file(read_bytes(dir_ / "Quillmar.TAB"));
  EXPECT_EQ(tab.substr(0, tab.find('\n')), "rows 13");
  EXPECT_NE(tab.find("row 1: mark 5 "), std::string::npos) << tab;
  EXPECT_NE(tab.find("row 13: mark 6.12 "), std::string::npos) << tab;
}

// The statistics report of the drawing just made: "Quillmar.Txt" from the schedule the page entry
// wrote, with a section for each layer, opened in the viewer, which the stand-in only records.
TEST_F(WorkingDrawingScenario, TheStatisticsReportIsWrittenAndShown) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "cmd QM_TOTALREIN_TEXT\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string& t = r.transcript;
  const size_t command = t.find("command \"QM_TOTALREIN_TEXT\"");
  ASSERT_NE(command, std::string::npos) << t;
  const size_t written = t.find("file renamed: Quillmar.Txt.TMP -> Quillmar.Txt", command);
  EXPECT_NE(written, std::string::npos) << t.substr(command);
  EXPECT_NE(t.find("launch program \"NOTEPAD.EXE .\\Quillmar.Txt\" (show mode 5)", written), std::string::npos);

  const std::vector<unsigned char> bytes = read_bytes(dir_ / "Quillmar.Txt");
  const std::string text(bytes.begin(), bytes.end());
  size_t sections = 0;
  for (const char* title : {"板面钢筋:", "板中钢筋:", "板底钢筋:"})
    sections += text.find(" " + qmp::utf8_to_gbk(title)) != std::string::npos;
  EXPECT_EQ(sections, 3u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

}  // namespace

namespace {

// The texts of an exported dump (UTF-8) on a layer, with their places.
std::vector<std::string> schedule_texts(const std::string& dump, const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("text \"钢筋表\"", 0) == 0 && line.find("\"" + text + "\"") != std::string::npos) out.push_back(line);
  return out;
}

// The bar schedule on the working drawing, placed, redrawn with the drawing, deleted and placed
// again. The host keeps its plan in millimetres, so the schedule, drawn in sheet millimetres times
// the drawing scale 100, stands at sheet size beside the plan: placed at (200, 180) its origin is at
// (20000, 18000), the top right corner of the raft's 18 m square plus 2 m.
TEST_F(WorkingDrawingScenario, TheScheduleIsPlacedRedrawnDeletedAndPlacedAgain) {
  auto r = qmtest::run_qmhost(dir_.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "cmd QM_TOTALREIN_TABLE\n"
                              "move 100 100\n"
                              "move 150 50\n"
                              "point 200 180\n"
                              "export placed.png\n"
                              "export placed.txt\n"
                              "cmd QM_TOTALREIN_CONT\n"
                              "dialog ok position=2 direction=1\n"
                              "export bottom-x.png\n"
                              "export bottom-x.txt\n"
                              "cmd QM_TOTALREIN_DELTABLE\n"
                              "cmd QM_TOTALREIN_CONT\n"
                              "dialog ok position=0 direction=0\n"
                              "export deleted.txt\n"
                              "cmd QM_TOTALREIN_TABLE\n"
                              "point 300 0\n"
                              "cmd QM_TOTALREIN_CONT\n"
                              "dialog ok\n"
                              "export again.txt\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string placed = read_text(dir_ / "placed.txt"), bottom = read_text(dir_ / "bottom-x.txt");
  // The title 80 right of the origin and 15 above it; the header's first text 6.5 right and 5 above.
  EXPECT_EQ(schedule_texts(placed, "筏板钢筋表").size(), 1u) << placed;
  EXPECT_NE(placed.find("28000.00,19500.00"), std::string::npos) << "the title's place";
  EXPECT_NE(placed.find("20650.00,18500.00"), std::string::npos) << "the first header text's place";
  EXPECT_NE(placed.find("\"钢筋接头表\""), std::string::npos) << "the joints of the 18 m bars";
  // Redrawn with the bottom X scope at the kept place, under its own title.
  EXPECT_EQ(schedule_texts(bottom, "筏板板底纵向钢筋表").size(), 1u) << bottom;
  EXPECT_NE(bottom.find("28000.00,19500.00"), std::string::npos);
  EXPECT_TRUE(schedule_texts(bottom, "筏板钢筋表").empty()) << "the old schedule erased";
  // Deleted, the redraw draws none; placed again, every redraw repeats it at its new place.
  const std::string deleted = read_text(dir_ / "deleted.txt"), again = read_text(dir_ / "again.txt");
  EXPECT_EQ(deleted.find("\"钢筋表\""), std::string::npos) << deleted;
  EXPECT_EQ(schedule_texts(again, "筏板钢筋表").size(), 1u) << again;
  EXPECT_NE(again.find("38000.00,1500.00"), std::string::npos) << "the title of the schedule placed at (300, 0)";
  // The outline followed the cursor in exclusive-or drawing and left nothing behind.
  EXPECT_EQ(placed.find("\"钢筋表\" tag=0 colour=0"), std::string::npos);
}

}  // namespace
