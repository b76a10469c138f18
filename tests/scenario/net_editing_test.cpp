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
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/step_net.h"
#include "fixtures/test_paths.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

using qmtest::read_file;

std::filesystem::path example_project(const qmtest::ScratchDir& dir) {
  qmtest::copy_example_project(dir.path());
  return dir.path();
}

// Reads the example's slab data file into the blocks of this process.
using qmtest::read_example_slab_file;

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

// A row of the example slab as a layout leaves it: one bar of 16 every 1000 mm, laid from node
// `ref` at angle 0 (X bars), each end a straight bar of `end` mm past its line (0: none).
REIN_RECORD laid_row(int32_t code, int32_t first, int32_t second, int32_t ref, int32_t offset, int32_t count,
                     int16_t end) {
  REIN_RECORD row{};
  row.in_use = 1;
  row.created = 1;
  row.drawn = 1;
  row.code = static_cast<int8_t>(code);
  row.placement = 1;
  row.grade = 2;
  row.diameter = 16;
  row.spacing = 1000;
  row.bar_count = static_cast<int16_t>(count);
  row.first_line = static_cast<int16_t>(first);
  row.second_line = static_cast<int16_t>(second);
  row.ref_node = static_cast<int16_t>(ref);
  row.offset = offset;
  row.angle = 0;
  row.start_end[0] = row.far_end[0] = 1;
  row.start_end[1] = row.far_end[1] = end;
  row.display_mode = 2;
  row.shown = 1;
  row.size_label_offset = 6.0f;
  std::memset(row.remark, ' ', sizeof row.remark);
  return row;
}

// The node at the point, 0 when there is none.
int32_t node_at(float x, float y) {
  for (int32_t n = 1; n <= CNETDATA.node_count; ++n)
    if (std::fabs(net_node_x(n) - x) < 0.01f && std::fabs(net_node_y(n) - y) < 0.01f) return n;
  return 0;
}

// The dump's entity lines, without its heading.
std::string entities_of(const std::filesystem::path& dump) {
  const std::string text = read_file(dump);
  const size_t body = text.find('\n');
  return body == std::string::npos ? std::string() : text.substr(body + 1);
}

// An engineer edits the lines of the example raft's net on the net page, over rows laid the day
// before: a through row of the top layer across the middle bay between the lines x = 6000 and
// x = 12000 (from y 6000 to 12000), a free bar along the line x = 6000 there, and a support row of
// the top layer with its group across the line x = 0 from y 12000 to 18000.
TEST(NetEditingScenario, DeletingRestoringChoosingDividingAndMergingMainSides) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  int32_t west_middle = 0;  // the line x = 0 from y 6000 to 12000, whose number the merged line keeps
  ASSERT_TRUE(qmtest::write_example_slab(project, [&] {
    const int32_t x6000 = line_between(6000, 6000, 6000, 12000), x12000 = line_between(12000, 6000, 12000, 12000);
    const int32_t west_top = line_between(0, 12000, 0, 18000);
    west_middle = line_between(0, 6000, 0, 12000);
    ASSERT_NE(x6000, 0);
    ASSERT_NE(x12000, 0);
    ASSERT_NE(west_top, 0);
    ASSERT_NE(west_middle, 0);
    ASSERT_LT(west_middle, west_top) << "the lower of the two keeps the merged line";
    CREINSITE.count = 3;
    CREINSITE.bar(1) = laid_row(1, x6000, x12000, node_at(6000, 6000), 1000, 5, 0);
    REIN_RECORD& free = CREINSITE.bar(2);
    free = laid_row(21, x6000, x6000, 0, 0, 1, 0);
    free.placement = 2;
    free.diameter = 12;
    for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
      site_start_x(free.site_points, which) = 6000.0f;
      site_start_y(free.site_points, which) = 6500.0f;
      site_end_x(free.site_points, which) = 6000.0f;
      site_end_y(free.site_points, which) = 11500.0f;
    }
    free.angle = 9000;
    CREINSITE.bar(3) = laid_row(11, west_top, west_top, node_at(0, 12000), 1000, 5, 1500);
    CREINSITE.bar(3).group = 1;
    CMOTHERREIN.count = 1;
    MOTHER_RECORD& group = CMOTHERREIN.group(1);
    group = {};
    group.in_use = 1;
    group.expanded = 1;
    group.code = 11;
    group.grade = 2, group.diameter = 16, group.spacing = 1000, group.bar_count = 5, group.display_mode = 2;
    group.start_count = 1;
    group.start_lines[0] = static_cast<int16_t>(west_top);
    group.start_line = static_cast<int16_t>(west_top);
  }));

  const std::string script =
      "load\n"
      "dialog ok\n"  // the old slab data file
      "page ID_QUILLMAR_NET enter\n"
      // Three lines deleted by the cursor: x = 6000 in the middle bay, y = 12000 in the middle bay,
      // and the east edge of the outline.
      "cmd QM_NET_DEL\n"
      "point 6000 9000\n"
      "point 9000 12000\n"
      "point 18000 3000\n"
      "end\n"
      "export net-edit-deleted.png\n"
      "export net-edit-deleted.txt\n"
      // The east edge comes back as a main side, then the line y = 12000 as an ordinary line.
      "cmd QM_NET_RESUME\n"
      "cmd QM_NET_RESUME\n"
      "export net-edit-restored.png\n"
      "export net-edit-restored.txt\n"
      // A window over the west edge of the outline and the two ordinary lines along it.
      "cmd QM_NET_SETMAINSIDE\n"
      "tab\n"
      "dialog mode3\n"
      "window -100 -100 100 18100\n"
      "end\n"
      // From node (0, 6000) onto the south edge: a new main side ending at (3000, 0).
      "cmd QM_NET_PL_LINE\n"
      "point 0 6000\n"
      "point 3000 0\n"
      "esc\n"
      // The south edge divided at the new node and at (6000, 0).
      "cmd QM_NET_DIVIDESIDE\n"
      "point 3000 0\n"
      "point 6000 0\n"
      "end\n"
      // The new line made an ordinary line again, so that only the two pieces end at its node.
      "cmd QM_NET_DELMAINSIDE\n"
      "tab\n"
      "dialog mode2\n"
      "point 1500 3000\n"
      "end\n"
      "export net-edit-sides.png\n"
      "export net-edit-sides.txt\n"
      // The three pieces of the south edge merged back, and the two main sides along x = 0 above
      // y = 6000 merged into one.
      "cmd QM_NET_MERGESIDE\n"
      "point 3000 0\n"
      "point 6000 0\n"
      "point 0 12000\n"
      "end\n"
      "export net-edit-merged.png\n"
      "export net-edit-merged.txt\n"
      "page ID_QUILLMAR_NET leave\n"
      "export net-edit-left.png\n"
      "export net-edit-left.txt\n"
      "page ID_QUILLMAR_NET enter\n"
      "cmd QM_NET_RESUME\n"
      "export net-edit-back.png\n"
      "export net-edit-back.txt\n"
      "page ID_QUILLMAR_NET leave\n"
      "cmd BAKUP\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n"
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_NET enter\n"
      "export net-edit-reloaded.png\n"
      "export net-edit-reloaded.txt\n"
      "page ID_QUILLMAR_NET leave\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n";
  auto r = qmtest::run_qmhost_reviewed(project, script, qmtest::reviewed_dir("net-edit"), "--trace");
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  size_t at = 0;
  for (const char* shown : {
           "command \"QM_NET_DEL\"", "prompt: 请用光标选取: 要删除的网线,[Tab]键切换捕捉方式,[Esc]结束选取",
           "  point 6000 9000", "  point 9000 12000", "  point 18000 3000", "exported: net-edit-deleted.txt",
           "command \"QM_NET_SETMAINSIDE\"", "prompt: 请用窗口选取: 是通长筋定位边的网线,",
           "command \"QM_NET_DIVIDESIDE\"",
           // The purple mark of the node the new line made, among the marks of the other candidates.
           "host CFG_PEN(10015, 0, 6, 5, 0)", "host CFG_MARKPOINT(3000, 0)",
           "prompt: 请用光标选取: 分断边界需增加的紫色节点[Tab]切换捕捉方式, [Esc]结束选取", "  point 3000 0",
           "  point 6000 0", "command \"QM_NET_DELMAINSIDE\"", "prompt: 请用光标选取: 非通长筋定位边的网线,",
           "  point 1500 3000", "command \"QM_NET_MERGESIDE\"", "host CFG_MARKPOINT(3000, 0)",
           "prompt: 请用光标选取: 合并边界需删除的紫色节点[Tab]切换捕捉方式, [Esc]结束选取", "  point 3000 0",
           "  point 6000 0", "  point 0 12000", "exported: net-edit-merged.txt", "exported: net-edit-left.txt",
           "command \"QM_NET_RESUME\"", "prompt: 提示：没有可恢复的网线。", "exported: net-edit-back.txt",
           "exported: net-edit-reloaded.txt"}) {
    const size_t found = t.find(shown, at);
    ASSERT_NE(found, std::string::npos) << shown << "\n" << t.substr(at);
    at = found;
  }
  EXPECT_EQ(entities_of(project / "net-edit-reloaded.txt"), entities_of(project / "net-edit-back.txt"))
      << "the net after the reload is the net that was saved";

  read_example_slab_file(project);
  EXPECT_EQ(line_between(6000, 6000, 6000, 12000), 0) << "the first line deleted stays deleted";
  const int32_t east = line_between(18000, 0, 18000, 18000), middle = line_between(6000, 12000, 12000, 12000);
  ASSERT_NE(east, 0);
  ASSERT_NE(middle, 0);
  EXPECT_EQ(CNETDATA.line(east).kind, kNetLineMainSide) << "an outline edge comes back as a main side";
  EXPECT_EQ(CNETDATA.line(middle).kind, kNetLineOrdinary);
  const int32_t west_edge = line_between(0, 0, 0, 18000);
  ASSERT_NE(west_edge, 0);
  EXPECT_EQ(CNETDATA.line(west_edge).kind, kNetLineMainSide);
  const int32_t south = line_between(0, 0, 18000, 0);
  ASSERT_NE(south, 0) << "the south edge is one line again";
  EXPECT_EQ(CNETDATA.line(south).kind, kNetLineMainSide);
  EXPECT_TRUE(lines_between(3000, 0, 6000, 0).empty());
  const int32_t added = line_between(0, 6000, 3000, 0);
  ASSERT_NE(added, 0);
  EXPECT_EQ(CNETDATA.line(added).kind, kNetLineOrdinary);
  const int32_t merged = line_between(0, 6000, 0, 18000);
  ASSERT_NE(merged, 0) << "the two main sides along x = 0 are one";
  EXPECT_EQ(merged, west_middle);
  EXPECT_EQ(CNETDATA.line(merged).kind, kNetLineMainSide);

  ASSERT_EQ(CREINSITE.count, 2) << "the through row on the deleted line is gone";
  const REIN_RECORD& free = CREINSITE.bar(1);
  EXPECT_EQ(free.code, 21) << "the free bar stays";
  EXPECT_EQ(free.in_use, 1);
  const REIN_RECORD& support = CREINSITE.bar(2);
  EXPECT_EQ(support.code, 11);
  EXPECT_EQ(support.in_use, 1);
  EXPECT_EQ(support.first_line, merged);
  EXPECT_EQ(support.second_line, merged);
  const MOTHER_RECORD& group = CMOTHERREIN.group(support.group);
  EXPECT_EQ(group.start_count, 1);
  EXPECT_EQ(group.start_lines[0], merged);
  EXPECT_EQ(group.start_line, merged);
  qmtest::reset_module_and_host();
}

}  // namespace
