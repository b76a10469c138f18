// The automatic layout on the example raft as an engineer runs it from a hand-written "RAFTREIN.CAL"
// (tests/fixtures/auto-layout/RAFTREIN.CAL, the beam method: the middle column of bays with top and
// bottom bars along x, supports on the axes x = 6000 and x = 12000 with their moments, column bottoms
// under (6000, 6000) and (12000, 12000), no units). The first day lays everything expanded, looks at
// the top bars in the 3-D view, and saves;
// the next day the slab data file is read back with the same rows, and the layout run again with the
// groups retracted.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/test_paths.h"
#include "fixtures/view_mesh.h"
#include "net/net_nodes.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

using qmtest::read_example_slab_file;

// A row in use as the slab data file keeps it: code, placement, count, group and shown byte.
struct Row {
  int32_t code, placement, count, group, shown;
  bool operator==(const Row&) const = default;
};

std::vector<Row> rows_in_use() {
  std::vector<Row> out;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use == 1) out.push_back({r.code, r.placement, r.bar_count, r.group, r.shown});
  }
  return out;
}

const char* kFirstDay =
    "load\n"
    "dialog ok\n"  // a new slab data file
    "cmd QM_AUTOREIN\n"
    "dialog ok expand=1\n"
    "page ID_QUILLMAR_UPREIN enter\n"
    "export top.png\n"
    "cmd OPEN_OPENGL\n"
    "dialog ok choice=0\n"
    "export-3d top.obj\n"
    "cmd QM_REIN_CONT\n"
    "dialog ok position=2\n"  // support bars only
    "cmd OPEN_OPENGL\n"
    "dialog ok choice=0\n"
    "export-3d supports.obj\n"
    "cmd QM_REIN_CONT\n"
    "dialog ok position=0\n"
    "page ID_QUILLMAR_UPREIN leave\n"
    "page ID_QUILLMAR_DOREIN enter\n"
    "export bottom.png\n"
    "page ID_QUILLMAR_DOREIN leave\n"
    "cmd BAKUP\n"
    "close\n"
    "dialog ok choice=1\n"
    "unload\n";

const char* kNextDay =
    "load\n"
    "dialog ok\n"  // the old slab data file
    "cmd QM_AUTOREIN\n"
    "dialog ok\n"  // both options off: the through groups retracted
    "page ID_QUILLMAR_UPREIN enter\n"
    "export top-retracted.png\n"
    "page ID_QUILLMAR_UPREIN leave\n"
    "cmd BAKUP\n"
    "close\n"
    "dialog ok choice=1\n"
    "unload\n";

TEST(AutoLayoutScenario, AHandWrittenFileLaysSupportsWithTheirMomentsAndColumnBottomsThatASaveKeeps) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  std::filesystem::copy_file(qmtest::source_dir() / "tests" / "fixtures" / "auto-layout" / "RAFTREIN.CAL",
                             dir / "RAFTREIN.CAL", std::filesystem::copy_options::overwrite_existing);
  auto first = qmtest::run_qmhost(dir.path(), kFirstDay);
  ASSERT_EQ(first.exit_code, 0) << first.transcript;
  EXPECT_NE(first.transcript.find("dialog \"用计算配筋画筏板配筋图\""), std::string::npos) << first.transcript;
  EXPECT_EQ(first.transcript.find("没有计算程序生成的配筋结果"), std::string::npos) << first.transcript;

  // In the 3-D view the top page shows the region's top bars and both supports; showing support bars
  // only it leaves the through bars out. Each row's representative bar is drawn: the region's X rows
  // from x = 6000 to 12000, over 5000 long and so in two pieces meeting at x = 9000; the supports'
  // bars across x = 6000 from 4500 to 7200, and across x = 12000 from 10800 to 13800.
  auto piece_ends_x = [](const qmtest::ViewMesh& m) {
    std::set<long> xs;
    for (const auto& p : m.pieces)
      if (p.group == "布面筋X") xs.insert({std::lround(p.a[0]), std::lround(p.b[0])});
    return xs;
  };
  const auto with_through = piece_ends_x(qmtest::read_view_mesh(dir / "top.obj"));
  const auto supports_only = piece_ends_x(qmtest::read_view_mesh(dir / "supports.obj"));
  EXPECT_EQ(with_through.count(9000), 1u);
  EXPECT_EQ(supports_only.count(9000), 0u) << "the through bars are left out";
  for (long x : {4500L, 7200L, 10800L, 13800L}) {
    EXPECT_EQ(with_through.count(x), 1u) << x;
    EXPECT_EQ(supports_only.count(x), 1u) << x;
  }
  for (long x : supports_only) EXPECT_TRUE((x >= 4500 && x <= 7200) || (x >= 10800 && x <= 13800)) << x;

  read_example_slab_file(dir.path());
  // Worked by hand from the file on the grid of 6000: the region's top and bottom groups hold a row
  // between each pair of the three bay lines x = 6000 and x = 12000, 6000 / 150 = 40 and
  // 6000 / 200 = 30 bars; each support a row on each of its axis's three lines, 6000 / 200 = 30 and
  // 6000 / 150 = 40 bars; the column bottoms ceil(1200 / 150) + 1 = 9 and ceil(1000 / 200) + 1 = 6
  // bars under (6000, 6000), and 6 and 6 under (12000, 12000).
  const std::vector<Row> expanded = {
      {1, 1, 40, 1, 1},  {1, 1, 40, 1, 1},  {1, 1, 40, 1, 1},  {2, 1, 30, 2, 1},  {2, 1, 30, 2, 1},
      {2, 1, 30, 2, 1},  {11, 1, 30, 3, 1}, {11, 1, 30, 3, 1}, {11, 1, 30, 3, 1}, {11, 1, 40, 4, 1},
      {11, 1, 40, 4, 1}, {11, 1, 40, 4, 1}, {22, 3, 9, 0, 1},  {22, 3, 6, 0, 1},  {22, 3, 6, 0, 1},
      {22, 3, 6, 0, 1}};
  ASSERT_EQ(rows_in_use(), expanded);
  std::map<float, int32_t> moments;  // the x of a support row's line, and the moment in its value word
  std::vector<std::pair<float, float>> column_nodes;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& r = CREINSITE.bar(i);
    if (r.in_use != 1) continue;
    if (r.code == 11) {
      const NETLINE_RECORD& line = CNETDATA.line(r.first_line);
      EXPECT_FLOAT_EQ(net_node_x(line.node_i), net_node_x(line.node_j)) << i << ": on an axis along y";
      const float x = net_node_x(line.node_i);
      EXPECT_TRUE(moments.emplace(x, line.support_value).second || moments[x] == line.support_value) << i;
      EXPECT_EQ(r.start_end[1], x == 6000.0f ? 1500 : 1200) << i << ": the left length";
      EXPECT_EQ(r.far_end[1], x == 6000.0f ? 1200 : 1800) << i << ": the right length";
    }
    if (r.code == 22) column_nodes.emplace_back(net_node_x(r.first_line), net_node_y(r.first_line));
  }
  EXPECT_EQ(moments, (std::map<float, int32_t>{{6000.0f, 1250}, {12000.0f, 980}}));
  EXPECT_EQ(column_nodes, (std::vector<std::pair<float, float>>{{6000, 6000}, {6000, 6000}, {12000, 12000}, {12000, 12000}}))
      << "each column-bottom row keeps the net node it stands at";
  for (int32_t g = 1; g <= 4; ++g) EXPECT_EQ(CMOTHERREIN.group(g).expanded, 1) << g;
  qmtest::reset_module_and_host();

  // The next day: the old file read back, the layout run again with both options off.
  auto next = qmtest::run_qmhost(dir.path(), kNextDay);
  ASSERT_EQ(next.exit_code, 0) << next.transcript;
  EXPECT_NE(next.transcript.find("= 0 [0 \"读取旧数据文件\""), std::string::npos) << next.transcript;
  read_example_slab_file(dir.path());
  // The earlier rows went and the same were laid again; the through groups, between three lines on
  // either side, are retracted with their rows; supports and column bottoms stay as they were.
  std::vector<Row> retracted = expanded;
  for (Row& r : retracted)
    if (r.code <= 10) r.shown = 0;
  std::vector<Row> again = rows_in_use();
  EXPECT_EQ(again, retracted);
  EXPECT_EQ(CMOTHERREIN.group(1).expanded, 0);
  EXPECT_EQ(CMOTHERREIN.group(2).expanded, 0);
  EXPECT_EQ(CMOTHERREIN.group(3).expanded, 1);
  EXPECT_EQ(CMOTHERREIN.group(4).expanded, 1);
  qmtest::reset_module_and_host();
}

}  // namespace
