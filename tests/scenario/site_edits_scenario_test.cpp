// Moving rows' drawing lines and removing site labels on page 6 of the example raft with bars
// (tests/fixtures/demo_bars.h), as an engineer does it: a support row laid on the arc line in the south
// with "QM_REIN_SIDE" and a free bar of one bar are added on the bottom page; on the working drawing
// "QM_TOTALREIN_MOVE" places the bottom X row halfway between its first and last bar, leaves it on
// Esc, refuses the bar of one bar, turns the arc row about the arc's centre and then past its last bar,
// and moves the collapsed group through its mover; site labels set on three rows are removed with a
// window over everything; the slab saved and read again draws the lines where they were left. The
// drawings are compared with their reviewed dumps, the rows read back from the slab data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

constexpr int32_t kBottomX = 4, kArcRow = 8;
constexpr float kArcX = 9000, kArcY = 3000;  // the centre of the arc line in the south, radius 4243

using qmtest::read_example_slab_file;

// The sorted entity lines of a dump, or those of one tag.
std::vector<std::string> entity_lines(const std::filesystem::path& dump, const std::string& tag = "") {
  std::ifstream in(dump);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("#") && (tag.empty() || line.find("tag=" + tag + " ") != std::string::npos)) out.push_back(line);
  std::sort(out.begin(), out.end());
  return out;
}

float label_radius(const REIN_RECORD& r) {
  return std::hypot(r.drawing_label_points[0] - kArcX, r.drawing_label_points[1] - kArcY);
}

std::vector<float> drawing_line(REIN_RECORD& r) {
  float* sp = r.site_points;
  return {site_start_x(sp, kSiteDrawing), site_start_y(sp, kSiteDrawing), site_end_x(sp, kSiteDrawing),
          site_end_y(sp, kSiteDrawing)};
}

TEST(SiteEditsScenario, RowsAreMovedAndSiteLabelsRemovedOnTheWorkingDrawingAndKeptWithTheSlab) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_bars(dir.path(), error)) << error;
  const std::string laying =
      "load\n"
      "dialog ok\n"  // the old slab data file
      "page ID_QUILLMAR_DOREIN enter\n"
      // Support bars on the arc from its west end (6000, 0), 600 inside and 900 outside it.
      "cmd QM_REIN_SIDE\n"
      "point 9000 -1243\n"
      "end\n"
      "point 6000 0\n"
      "dialog ok count=8 distance=300 user_sizes=1 left_size1=600 right_size1=900\n"
      "esc\n"
      "cmd QM_REIN_FREE\n"
      "point 13000 3000\n"
      "point 16000 3000\n"
      "dialog ok spec=B16-200 count=1\n"
      "esc\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      "page ID_QUILLMAR_TOTALREIN enter\n"
      "cmd BAKUP\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n";
  auto laid = qmtest::run_qmhost(dir.path(), laying);
  ASSERT_EQ(laid.exit_code, 0) << laid.transcript;
  read_example_slab_file(dir.path());
  ASSERT_EQ(CREINSITE.count, 9);
  const REIN_RECORD arc_row = CREINSITE.bar(kArcRow);
  ASSERT_EQ(arc_row.code, 12);
  ASSERT_EQ(arc_row.bar_count, 8);
  const float radius_before = label_radius(arc_row);
  REIN_RECORD bottom_x = CREINSITE.bar(kBottomX);
  const std::vector<float> bottom_x_before = drawing_line(bottom_x);
  qmtest::reset_module_and_host();

  const std::string editing =
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_TOTALREIN enter\n"
      "cmd QM_TOTALREIN_MOVE\n"
      // The bottom X row (bars at y = 6200 to 11800, drawn at 10020): halfway, at 9000.
      "point 3000 10020\n"
      "move 3000 7000\n"
      "move 3000 8000\n"
      "point 3000 9000\n"
      // Picked again, moved and escaped: it stays at 9000.
      "point 3000 9000\n"
      "move 3000 7000\n"
      "esc\n"
      // The free bar of one bar.
      "point 14500 3000\n"
      // The arc row, drawn at 234.7 degrees about the centre: to 240 degrees.
      "point 6463 -586\n"
      "move 6878.5 -674.5\n"
      "point 6878.5 -674.5\n"
      "end\n"
      "export moved.txt\n"
      "export moved.png\n"
      // Past its last bar (248 degrees): at 260 degrees it jumps onto the last bar.
      "cmd QM_TOTALREIN_MOVE\n"
      "point 6804 -805\n"
      "move 8263.2 -1178.5\n"
      "point 8263.2 -1178.5\n"
      // The collapsed group (bottom Y bars, drawn at x = 5535) to x = 4000.
      "point 5535 15000\n"
      "move 5000 15000\n"
      "point 4000 15000\n"
      "end\n"
      "export jumped.txt\n"
      "export jumped.png\n"
      // Site labels on the top X row, the top Y row and the bottom X row, each placed with a click.
      "cmd QM_TOTALREIN_SETLABSITE\n"
      "point 9000 12620\n"
      "point 4000 12620\n"
      "point 10980 4000\n"
      "point 10980 3000\n"
      "point 1500 9000\n"
      "point 2000 9000\n"
      "end\n"
      "export labelled.txt\n"
      "export labelled.png\n"
      // A window over everything: the three rows, the group, the free bars and the arc row.
      "cmd QM_TOTALREIN_DELLABSITE\n"
      "tab\n"
      "dialog mode3\n"
      "window -1000 -3000 19000 19000\n"
      "end\n"
      "export unlabelled.txt\n"
      "export unlabelled.png\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_TOTALREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n"
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_TOTALREIN enter\n"
      "export reloaded.txt\n"
      "export reloaded.png\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), editing, qmtest::reviewed_dir("site-edits"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  EXPECT_NE(t.find("prompt: 请用光标选取: 移动的钢筋"), std::string::npos);
  EXPECT_NE(t.find("prompt: 对不起，单根钢筋无移动空间 !"), std::string::npos);
  EXPECT_NE(t.find("prompt: 请用窗口选取: 删除位置标注的钢筋"), std::string::npos);
  const auto d = dir.path();
  // A drawing of a row or a group stands once in the figure, from the page's own drawing on.
  for (const char* dump : {"moved.txt", "jumped.txt", "labelled.txt", "unlabelled.txt", "reloaded.txt"}) {
    const std::vector<std::string> lines = entity_lines(d / dump);
    const auto twice = std::adjacent_find(lines.begin(), lines.end());
    EXPECT_EQ(twice, lines.end()) << dump << " holds twice: " << (twice == lines.end() ? "" : *twice);
  }
  EXPECT_EQ(entity_lines(d / "unlabelled.txt"), entity_lines(d / "jumped.txt")) << "only the site labels went";
  EXPECT_NE(entity_lines(d / "labelled.txt"), entity_lines(d / "jumped.txt"));
  for (const char* tag : {"100040", "100080"})
    EXPECT_EQ(entity_lines(d / "reloaded.txt", tag), entity_lines(d / "unlabelled.txt", tag)) << tag;

  read_example_slab_file(d);
  REIN_RECORD& x = CREINSITE.bar(kBottomX);
  const std::vector<float> line = drawing_line(x);
  EXPECT_NEAR(line[0], bottom_x_before[0], 0.5);
  EXPECT_NEAR(line[1], 9000, 0.5);
  EXPECT_NEAR(line[2], bottom_x_before[2], 0.5);
  EXPECT_NEAR(line[3], 9000, 0.5);
  REIN_RECORD& a = CREINSITE.bar(kArcRow);
  float* sp = a.site_points;
  for (int k : {0, 3, 6, 9}) EXPECT_FLOAT_EQ(sp[k + kSiteDrawing], sp[k + kSiteLast]) << "on the last bar";
  EXPECT_NEAR(label_radius(a), radius_before, 0.5) << "the label keeps its distance from the centre";
  for (int32_t slot : {1, 2, kBottomX}) EXPECT_EQ(CREINSITE.bar(slot).site_label_flag, 0) << slot;
  qmtest::reset_module_and_host();
}

}  // namespace
