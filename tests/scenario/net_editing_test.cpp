// The net editor on the example project as an engineer uses it: lines added on the net page, drawn
// at once in the main-side colour, saved with the slab and found again when it is loaded the next
// day. The drawings are compared with their reviewed dumps; the stored lines are read back from the
// slab data file the run wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/example_slab.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/step_net.h"
#include "fixtures/test_paths.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path example_project(const qmtest::ScratchDir& dir) {
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
  return dir.path();
}

// Reads the example's slab data file into the blocks of this process.
void read_example_slab_file(const std::filesystem::path& project) {
  qmtest::reset_module_and_host();
  qmtest::CurrentDir in(project);
  const char* name = "DEMO-WQRAFT1.REI";
  std::memset(CFILENAMES.slab_data.text, ' ', sizeof CFILENAMES.slab_data.text);
  std::memcpy(CFILENAMES.slab_data.text, name, std::strlen(name));
  CFILENAMES.slab_data.length = static_cast<int32_t>(std::strlen(name));
  ASSERT_GT(read_slab_data_file(), 0);
}

// The live lines between the two points (either way round), by number.
std::vector<int32_t> lines_between(float x1, float y1, float x2, float y2) {
  std::vector<int32_t> out;
  for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    auto at = [](int32_t n, float x, float y) {
      return std::fabs(net_node_x(n) - x) < 0.01f && std::fabs(net_node_y(n) - y) < 0.01f;
    };
    if ((at(r.node_i, x1, y1) && at(r.node_j, x2, y2)) || (at(r.node_i, x2, y2) && at(r.node_j, x1, y1)))
      out.push_back(l);
  }
  return out;
}

TEST(NetEditingScenario, LinesAddedByTwoNodesAndByANodeAndALineAreKeptWithTheSlab) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  auto r = qmtest::run_qmhost_reviewed(project, read_file(project / "net-lines.qms"),
                                       qmtest::reviewed_dir("net-lines"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  // The prompts of each step and the points taken, in the order the engineer met them.
  size_t at = 0;
  for (const char* shown : {
           "command \"QM_NET_PP_LINE\"", "prompt: 请用光标: 点取两点增加一网格线。",
           "prompt: 请用光标输入: 第一点。[Esc] 中断", "  point 6000 6000", "prompt: 请用光标输入: 第二点。[Esc] 中断",
           "  point 12000 12010", "  point 3000 3000", "prompt: 请用光标输入: 第一点。[Esc] 中断", "  point 0 6000",
           "command \"QM_NET_PL_LINE\"", "prompt: 请用光标: 点取一点和一网线增加一网格线。",
           "prompt: 请用光标选取: 第一点。[Esc] 中断", "  point 12000 12000", "prompt: 请用光标选取: 一网线。[Esc] 中断",
           "  point 18000 14000", "  point 6000 18000", "  point 8000 10000", "exported: net-lines.txt",
           "= 0 [0 \"读取旧数据文件\"", "exported: net-lines-reloaded.txt"}) {
    size_t found = t.find(shown, at);
    ASSERT_NE(found, std::string::npos) << shown << "\n" << t.substr(at);
    at = found;
  }

  read_example_slab_file(project);
  struct Added {
    const char* name;
    float x1, y1, x2, y2;  // the first end in the net's order
  } added[] = {
      {"two nodes", 6000, 6000, 12000, 12000},
      {"two nodes, the second asked again", 0, 6000, 12000, 12000},
      {"the continuation onto the outline", 12000, 12000, 18000, 15000},
      {"the perpendicular foot", 6000, 18000, 9600, 10800},
  };
  for (const Added& a : added) {
    SCOPED_TRACE(a.name);
    const auto found = lines_between(a.x1, a.y1, a.x2, a.y2);
    ASSERT_EQ(found.size(), 1u);
    const NETLINE_RECORD& line = CNETDATA.line(found[0]);
    EXPECT_EQ(line.kind, kNetLineMainSide);
    EXPECT_EQ(line.origin, kOriginAxis);
    EXPECT_EQ(line.radius, 0);
    EXPECT_NEAR(net_node_x(line.node_i), a.x1, 0.01f);
    EXPECT_NEAR(net_node_y(line.node_i), a.y1, 0.01f);
  }
  EXPECT_EQ(lines_between(6000, 6000, 12000, 6000).size(), 1u) << "the joined nodes got no second line";
  qmtest::reset_module_and_host();
}

TEST(NetEditingScenario, AChainWithTypedPointsAndRectanglesAreKeptWithTheSlab) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  auto r = qmtest::run_qmhost_reviewed(project, read_file(project / "net-chains.qms"),
                                       qmtest::reviewed_dir("net-chains"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  size_t at = 0;
  for (const char* shown : {
           "command \"QM_NET_POLY_LINE\"", "prompt: 请用光标: 点取增加网线的第一点:", "  point 12000 100",
           "prompt: 请用光标: 点取增加网线的下一点:", "  point 15000 3000", "dialog \"请输入：节点坐标\"",
           "  mode: radio \"坐标输入方式\" = 0 [0 \"实坐标\", 1 \"增量\", 2 \"极坐标\"]",
           "  first: real \"节点坐标X\" = \"15000\"", "  second: real \"节点坐标Y\" = \"4000\"",
           "  position: static \"(x1=15000.0,y1=3000.0)\"", "  answered ok mode=2 first=3000 second=90",
           // Reopened in the command's polar mode, on the segment from (15000, 6000) to the cursor.
           "dialog \"请输入：节点坐标\"", "  mode: radio \"坐标输入方式\" = 2", "  first: real \"线段长度\" = \"1414.21\"",
           "  second: real \"与X轴夹角\" = \"45\"", "  position: static \"(x1=15000.0,y1=6000.0)\"", "  answered cancel",
           "  point 15005 6000", "prompt: 请用光标: 点取增加网线的下一点:", "  point 15000 6015",
           "prompt: 请用光标: 点取增加网线的下一点:", "exported preview: net-chains-coordinates.txt",
           "dialog \"请输入：矩形框的尺寸(mm-度)\"", "  cursor: check \"光标选取\" = 1", "  x0: real \"X0\" = \"0\" (greyed)",
           "  answered ok length=4000 width=2000 angle=30 cursor=1", "  point 3000 15000",
           "dialog \"请输入：矩形框的尺寸(mm-度)\"", "  length: integer \"长度\" = \"4000\"",
           "  width: integer \"宽度\" = \"2000\"", "  angle: real \"转角\" = \"30\"", "  cursor: check \"光标选取\" = 1",
           "  answered cancel", "dialog \"请输入：矩形框的尺寸(mm-度)\"", "  cursor: check \"光标选取\" = 1",
           "exported: net-chains.txt", "= 0 [0 \"读取旧数据文件\"", "exported: net-chains-reloaded.txt"}) {
    size_t found = t.find(shown, at);
    ASSERT_NE(found, std::string::npos) << shown << "\n" << t.substr(at);
    at = found;
  }

  read_example_slab_file(project);
  struct Added {
    const char* name;
    float x1, y1, x2, y2;  // the first end in the net's order
  } added[] = {
      {"the chain's first segment", 12000, 0, 15000, 3000},
      {"the typed polar point", 15000, 3000, 15000, 6000},
      // Worked by hand: centre (3000, 15000), half length along 30 degrees (1732.05, 1000), half
      // width across (-500, 866.03).
      {"dragged rectangle, side 1", 1767.95f, 13133.97f, 5232.05f, 15133.97f},
      {"dragged rectangle, side 2", 4232.05f, 16866.03f, 5232.05f, 15133.97f},
      {"dragged rectangle, side 3", 767.95f, 14866.03f, 4232.05f, 16866.03f},
      {"dragged rectangle, side 4", 767.95f, 14866.03f, 1767.95f, 13133.97f},
      {"typed rectangle, side 1", 13500, 14000, 16500, 14000},
      {"typed rectangle, side 2", 16500, 14000, 16500, 16000},
      {"typed rectangle, side 3", 13500, 16000, 16500, 16000},
      {"typed rectangle, side 4", 13500, 14000, 13500, 16000},
  };
  for (const Added& a : added) {
    SCOPED_TRACE(a.name);
    const auto found = lines_between(a.x1, a.y1, a.x2, a.y2);
    ASSERT_EQ(found.size(), 1u);
    const NETLINE_RECORD& line = CNETDATA.line(found[0]);
    EXPECT_EQ(line.kind, kNetLineMainSide);
    EXPECT_EQ(line.origin, kOriginAxis);
    EXPECT_EQ(line.radius, 0);
    EXPECT_NEAR(net_node_x(line.node_i), a.x1, 0.01f);
    EXPECT_NEAR(net_node_y(line.node_i), a.y1, 0.01f);
  }
  for (int32_t l = 1; l <= CNETDATA.netline_count; ++l) {
    const NETLINE_RECORD& line = CNETDATA.line(l);
    EXPECT_FALSE(line.kind != kNetLineFree && line.node_i == line.node_j) << "line " << l << " from a node to itself";
  }
  qmtest::reset_module_and_host();
}

// The live line between the two points, 0 when there is none.
int32_t line_between(float x1, float y1, float x2, float y2) {
  const auto found = lines_between(x1, y1, x2, y2);
  return found.empty() ? 0 : found.front();
}

TEST(NetEditingScenario, RowsAndGroupsOnALineMergedAwayFollowTheMergedLine) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  // The slab as saved the day before: the ordinary line from (6000, 6000) to (12000, 6000) in two
  // pieces at a node of its own (every grid node of the example has a column, where lines are not
  // merged), a support row and its group on the second piece, and a through row on the ordinary
  // line from (6000, 12000) to (12000, 12000), which was deleted.
  ASSERT_TRUE(qmtest::write_example_slab(project, [] {
    const int32_t whole = line_between(6000, 6000, 12000, 6000), deleted = line_between(6000, 12000, 12000, 12000);
    ASSERT_NE(whole, 0);
    ASSERT_NE(deleted, 0);
    ASSERT_EQ(CNETDATA.line(whole).kind, kNetLineOrdinary);
    const int32_t middle = CNETDATA.node_count + 1;
    qmtest::StepNet().node(middle, 9000, 6000);
    const int32_t second = CNETDATA.netline_count + 1;
    CNETDATA.line(second) = CNETDATA.line(whole);
    CNETDATA.line(second).node_i = static_cast<int16_t>(middle);
    CNETDATA.line(whole).node_j = static_cast<int16_t>(middle);
    CNETDATA.netline_count = second;
    CNETDATA.line(deleted).kind = kNetLineFree;

    CREINSITE.count = 2;
    REIN_RECORD& support = CREINSITE.bar(1);
    support = {};
    support.in_use = 1;
    support.code = 11;  // a support bar of the top layer
    support.placement = 1;
    support.first_line = support.second_line = static_cast<int16_t>(second);
    // Two bars across the second piece at x 9500 and 10500, laid down from the node (6000, 12000),
    // 1500 mm to each side of the line.
    const int32_t above = line_between(6000, 6000, 6000, 12000);
    ASSERT_NE(above, 0);
    support.ref_node = CNETDATA.line(above).node_j;
    support.angle = 27000, support.offset = 3500, support.spacing = 1000, support.bar_count = 2;
    support.grade = 2, support.diameter = 16;
    support.start_end[0] = support.far_end[0] = 1;
    support.start_end[1] = support.far_end[1] = 1500;
    support.display_mode = 2, support.shown = 1;
    support.group = 1;
    REIN_RECORD& through = CREINSITE.bar(2);
    through = support;
    through.code = 1;
    through.first_line = static_cast<int16_t>(deleted);
    through.second_line = static_cast<int16_t>(whole);
    through.group = 0;
    CMOTHERREIN.count = 1;
    MOTHER_RECORD& group = CMOTHERREIN.group(1);
    group = {};
    group.in_use = 1;
    group.expanded = 1;  // drawn as its rows
    group.code = 11;
    group.grade = 2, group.diameter = 16, group.spacing = 1000, group.bar_count = 2, group.display_mode = 2;
    group.start_count = 2;
    group.start_lines[0] = static_cast<int16_t>(second);
    group.start_lines[1] = static_cast<int16_t>(whole);
    group.start_line = static_cast<int16_t>(second);
  }));

  auto r = qmtest::run_qmhost_reviewed(project,
                                       "load\n"
                                       "dialog ok\n"  // the old slab data file
                                       "page ID_QUILLMAR_NET enter\n"
                                       "cmd QM_NET_PP_LINE\n"
                                       "point 12000 12000\n"
                                       "point 18000 18000\n"
                                       "esc\n"
                                       // Leaving the page drops the row on the deleted line and draws
                                       // the top layer again, with the support row on the merged line.
                                       "page ID_QUILLMAR_NET leave\n"
                                       "export net-merge.png\n"
                                       "export net-merge.txt\n"
                                       "cmd BAKUP\n"
                                       "close\n"
                                       "dialog ok choice=1\n"
                                       "unload\n"
                                       // The next day: the saved file, read back.
                                       "load\n"
                                       "dialog ok\n"
                                       "page ID_QUILLMAR_NET enter\n"
                                       "export net-merge-reloaded.png\n"
                                       "export net-merge-reloaded.txt\n"
                                       "page ID_QUILLMAR_NET leave\n"
                                       "close\n"
                                       "dialog ok choice=1\n"
                                       "unload\n",
                                       qmtest::reviewed_dir("net-merge"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);

  read_example_slab_file(project);
  const int32_t merged = line_between(6000, 6000, 12000, 6000);
  ASSERT_NE(merged, 0) << "the two pieces are one line again";
  EXPECT_TRUE(lines_between(9000, 6000, 12000, 6000).empty());
  ASSERT_EQ(CREINSITE.count, 1) << "only the support row is left";
  const REIN_RECORD& support = CREINSITE.bar(1);
  EXPECT_EQ(support.in_use, 1);
  EXPECT_EQ(support.code, 11);
  EXPECT_EQ(support.first_line, merged);
  EXPECT_EQ(support.second_line, merged);
  const MOTHER_RECORD& group = CMOTHERREIN.group(support.group);
  EXPECT_EQ(group.in_use, 1);
  EXPECT_EQ(group.start_count, 1) << "the merged line named once";
  EXPECT_EQ(group.start_lines[0], merged);
  EXPECT_EQ(group.start_line, merged);
  qmtest::reset_module_and_host();
}

}  // namespace
