// The engineer imports the analysis results of the example raft. The plate finite-element results:
// the method dialog, the success prompt, and a "RAFTREIN.CAL" whose regions sit on the net's nodes,
// with one column-bottom record per column of the host model, that reads back to the same blocks.
// The elastic-foundation-beam results: supports with their reduced moments, the region, a column
// bottom per analysis node and the crack check's units, whose missing net lines are added to the
// net, saved with the slab and found again the next day; the automatic layout lays the supports with
// their moments in their lines' value words, and the crack check reports each unit; reading again
// answered No keeps it all but the crack report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "blocks/net_data.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/beam_results.h"
#include "fixtures/layout_raft.h"
#include "fixtures/module_reset.h"
#include "fixtures/plate_results.h"
#include "fixtures/test_paths.h"
#include "net/calc_rein_file.h"
#include "net/net_nodes.h"
#include "platform/host/encoding.h"
#include "slabfile/slab_file.h"

namespace {

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The slab-unit rows of a crack report (as UTF-8): the unit's number and the moments of its X row
// and of the Y row under it.
struct UnitRow {
  int number = 0;
  float x_moment = 0.0f, y_moment = 0.0f;
};

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<UnitRow> crack_unit_rows(const std::string& report) {
  std::vector<UnitRow> rows;
  const size_t at = report.find("板单元的裂缝:");
  if (at == std::string::npos) return rows;
  std::istringstream in(report.substr(at));
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = words_of(line);
    if (w.size() == 8 && w[2] == "X") {
      rows.push_back({std::stoi(w[0]), std::stof(w[4]), 0.0f});
    } else if (w.size() == 6 && w[0] == "Y" && !rows.empty()) {
      rows.back().y_moment = std::stof(w[2]);
    }
  }
  return rows;
}

std::string support_section(const std::string& report) {
  const size_t from = report.find("梁支座的裂缝:"), to = report.find("板单元的裂缝:");
  if (from == std::string::npos || to == std::string::npos || to < from) return report;
  return report.substr(from, to - from);
}

TEST(ComputedImport, PlateResultsOfTwoBaysBecomeThreeRegionsOnTheNetAndAColumnRecordPerColumn) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  ASSERT_TRUE(qmtest::write_plate_results(dir / "TOSGT1.ZF", qmtest::two_bay_plate_results()));
  auto run = qmtest::run_qmhost(dir.path(),
                                "load\n"
                                "dialog ok\n"  // a new slab data file
                                "cmd QM_CALCDATA\n"
                                "dialog ok\n"  // the plate method, the only one offered, preselected
                                "close\n"
                                "dialog ok choice=1\n"
                                "unload\n");
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  const std::string& t = run.transcript;
  EXPECT_NE(t.find("dialog \"筏板计算配筋\""), std::string::npos) << t;
  EXPECT_NE(t.find("= 1 [0 \"弹性地基梁法--配筋\" (hidden), 1 \"筏板有限元法--均匀配筋\", 2 \"筏板有限元法--板带配筋\" "
                   "(hidden)]"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("prompt: 计算配筋结果已成功读取!"), std::string::npos) << t;
  ASSERT_TRUE(std::filesystem::exists(dir / "RAFTREIN.CAL"));
  const std::string written = file_text(dir / "RAFTREIN.CAL");

  qmtest::reset_module_and_host();
  {
    qmtest::CurrentDir here(dir.path());
    qm::READ_CALCREIN();
  }
  const qm::CalcReinBlock& r = qm::CCALCREIN;
  EXPECT_EQ(r.method, 2);
  EXPECT_EQ(r.top_cover, 45);
  EXPECT_EQ(r.bottom_cover, 50);
  EXPECT_EQ(qm::CLAYREIN.concrete_grade, 35);
  ASSERT_EQ(r.region_count, 3);
  EXPECT_EQ(r.regions[0].angle, 0);
  EXPECT_EQ(r.regions[1].angle, 0);
  EXPECT_EQ(r.regions[2].angle, 9000);
  EXPECT_EQ(std::memcmp(r.regions[1].corners, r.regions[2].corners, sizeof r.regions[1].corners), 0);
  // Every corner on a grid node of the small raft: 18 mm and 1.9 mm off in the file, exact here.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(r.regions[i].corner_count, 4);
    for (int k = 0; k < 4; ++k) {
      const int32_t n = r.regions[i].corners[k];
      ASSERT_TRUE(n >= 1 && n <= r.node_count);
      EXPECT_EQ(std::fmod(r.node_x[n - 1], 6000.0f), 0.0f) << i << " corner " << k;
      EXPECT_EQ(std::fmod(r.node_y[n - 1], 6000.0f), 0.0f) << i << " corner " << k;
    }
  }
  EXPECT_EQ(r.regions[0].corners[0], 1);
  EXPECT_EQ(r.node_x[0], 0.0f);
  EXPECT_EQ(r.node_y[0], 0.0f);
  // 16 columns on the 4 by 4 grid: the 6 corner nodes and 10 further column positions.
  ASSERT_EQ(r.column_bottom_count, 16);
  EXPECT_EQ(r.node_count, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(r.column_bottoms[i].column_flag, 1) << i;
    EXPECT_EQ(r.column_bottoms[i].grades[0], 3) << i;
    const int32_t n = r.column_bottoms[i].centre_node;
    ASSERT_TRUE(n >= 1 && n <= r.node_count);
    EXPECT_EQ(r.node_x[n - 1], 6000.0f * static_cast<float>(i % 4)) << i;
    EXPECT_EQ(r.node_y[n - 1], 6000.0f * static_cast<float>(i / 4)) << i;
  }

  // Read back and written again, the file is the same to the byte.
  {
    qmtest::CurrentDir here(dir.path());
    ASSERT_TRUE(qm::WRITE_CALCREIN());
  }
  EXPECT_EQ(file_text(dir / "RAFTREIN.CAL"), written);
  qmtest::reset_module_and_host();
}

// The live lines of the net between two points, either way round.
int32_t lines_between(float x1, float y1, float x2, float y2) {
  int32_t found = 0;
  for (int32_t l = 1; l <= qm::CNETDATA.netline_count; ++l) {
    const qm::NETLINE_RECORD& r = qm::CNETDATA.line(l);
    if (r.kind == qm::kNetLineFree) continue;
    auto at = [](int32_t n, float x, float y) {
      return std::fabs(qm::net_node_x(n) - x) < 0.01f && std::fabs(qm::net_node_y(n) - y) < 0.01f;
    };
    if ((at(r.node_i, x1, y1) && at(r.node_j, x2, y2)) || (at(r.node_i, x2, y2) && at(r.node_j, x1, y1))) ++found;
  }
  return found;
}

TEST(ComputedImport, BeamResultsGiveSupportsColumnBottomsAndUnitsWhoseNetLinesAreSavedWithTheSlab) {
  qmtest::ScratchDir dir;
  qmtest::copy_example_project(dir.path());
  // The beam method's folder: the example's plate results are not there.
  std::filesystem::remove(dir / "TOSGT1.ZF");
  ASSERT_TRUE(qmtest::write_beam_results(dir.path(), qmtest::example_beam_slab_results()));
  auto reviewed = qmtest::run_qmhost_reviewed(dir.path(),
                                "load\n"
                                "dialog ok\n"  // a new slab data file
                                "cmd QM_CALCDATA\n"
                                "dialog ok\n"  // the beam method, preselected
                                "page ID_QUILLMAR_MODIREIN enter\n"
                                "export computed.png\n"
                                "export computed.txt\n"
                                "page ID_QUILLMAR_MODIREIN leave\n"
                                "cmd BAKUP\n"
                                "close\n"
                                "dialog ok choice=1\n"
                                "unload\n",
                                qmtest::reviewed_dir("computed-import-beam"));
  const auto& run = reviewed.run;
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_TRUE(reviewed.dumps) << "page 2 shows the imported supports, region and column bottoms";
  const std::string& t = run.transcript;
  EXPECT_NE(t.find("= 0 [0 \"弹性地基梁法--配筋\", 1 \"筏板有限元法--均匀配筋\" (hidden), 2 \"筏板有限元法--板带配筋\" "
                   "(hidden)]"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("prompt: 计算配筋结果已成功读取!"), std::string::npos) << t;
  EXPECT_EQ(t.find("没有找到数据索引"), std::string::npos) << t;
  EXPECT_EQ(t.find("reached SHOW_CALCREINDATA"), std::string::npos) << t;
  // Entering page 2 reads the file and draws it: the supports on the computed-bar layer.
  {
    std::ifstream page(dir / "computed.txt");
    std::stringstream drawn;
    drawn << page.rdbuf();
    EXPECT_NE(drawn.str().find("\"L10070\" tag=1 colour=11"), std::string::npos) << drawn.str();
  }
  ASSERT_TRUE(std::filesystem::exists(dir / "RAFTREIN.CAL"));

  qmtest::reset_module_and_host();
  {
    qmtest::CurrentDir here(dir.path());
    qm::READ_CALCREIN();
  }
  const qm::CalcReinBlock& r = qm::CCALCREIN;
  EXPECT_EQ(r.method, 1);
  EXPECT_EQ(r.foundation_type, 1);
  ASSERT_EQ(r.support_count, 27);
  EXPECT_EQ(r.supports[4].support_moment, 1079) << "12.34 kN m reduced by 0.875";
  EXPECT_EQ(r.supports[4].diameter, 20);
  EXPECT_EQ(r.supports[0].diameter, 0) << "an edge beam without support bars";
  ASSERT_EQ(r.region_count, 1);
  EXPECT_EQ(r.regions[0].corner_count, 4);
  EXPECT_EQ(r.column_bottom_count, 18);
  ASSERT_EQ(qm::CCALCUNIT.unit_count, 4);
  EXPECT_FLOAT_EQ(qm::CCALCUNIT.area[3], 1.8e7f);
  EXPECT_FLOAT_EQ(qm::CCALCUNIT.direction[2], -80.0f);

  // The next day: the half bay's east side and the pieces of lines C and D are in the saved slab.
  qmtest::reset_module_and_host();
  {
    qmtest::CurrentDir here(dir.path());
    const char* name = "DEMO-WQRAFT1.REI";
    std::memset(qm::CFILENAMES.slab_data.text, ' ', sizeof qm::CFILENAMES.slab_data.text);
    std::memcpy(qm::CFILENAMES.slab_data.text, name, std::strlen(name));
    qm::CFILENAMES.slab_data.length = static_cast<int32_t>(std::strlen(name));
    ASSERT_GT(qm::read_slab_data_file(), 0);
  }
  EXPECT_EQ(lines_between(15000, 12000, 15000, 18000), 1);
  EXPECT_EQ(lines_between(12000, 12000, 15000, 12000), 1);
  EXPECT_EQ(lines_between(15000, 18000, 18000, 18000), 1);
  EXPECT_EQ(lines_between(12000, 12000, 18000, 12000), 0) << "line C was cut at x = 15000";
  qmtest::reset_module_and_host();

  // The bars laid from the imported results: the support of the inner beam from (6000, 6000) to
  // (12000, 6000) is laid along its line, one row of 6000 / 200 = 30 bars, and the line carries its
  // reduced moment 1079 in its value word, kept through a save.
  auto laid = qmtest::run_qmhost(dir.path(),
                                 "load\n"
                                 "dialog ok\n"  // the old slab data file
                                 "cmd QM_AUTOREIN\n"
                                 "dialog ok expand=1\n"
                                 "cmd QM_CRACK\n"
                                 "cmd BAKUP\n"
                                 "close\n"
                                 "dialog ok choice=1\n"
                                 "unload\n");
  ASSERT_EQ(laid.exit_code, 0) << laid.transcript;
  EXPECT_NE(laid.transcript.find("dialog \"用计算配筋画筏板配筋图\""), std::string::npos) << laid.transcript;
  {
    qmtest::CurrentDir here(dir.path());
    const char* name = "DEMO-WQRAFT1.REI";
    std::memset(qm::CFILENAMES.slab_data.text, ' ', sizeof qm::CFILENAMES.slab_data.text);
    std::memcpy(qm::CFILENAMES.slab_data.text, name, std::strlen(name));
    qm::CFILENAMES.slab_data.length = static_cast<int32_t>(std::strlen(name));
    ASSERT_GT(qm::read_slab_data_file(), 0);
  }
  const int32_t inner = qmtest::net_line_between(6000, 6000, 12000, 6000);
  ASSERT_NE(inner, 0);
  EXPECT_EQ(qm::CNETDATA.line(inner).support_value, 1079);
  int32_t rows_on_inner = 0;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& r = qm::CREINSITE.bar(i);
    if (r.in_use != 1 || r.first_line != inner || r.code < 11 || r.code > 12) continue;
    ++rows_on_inner;
    EXPECT_EQ(r.bar_count, 30);
    EXPECT_EQ(r.diameter, 20);
  }
  EXPECT_EQ(rows_on_inner, 1);
  qmtest::reset_module_and_host();

  // The crack check over the laid bars: a row for each of the four units, X and Y with the moments
  // the results gave them. The inner line's support is on an axis line, not a foundation beam's,
  // so the support section holds no row of its 10.79 kN m.
  const std::vector<UnitRow> units = crack_unit_rows(qmp::gbk_to_utf8(file_text(dir / "CRACK.PRT")));
  ASSERT_EQ(units.size(), 4u) << qmp::gbk_to_utf8(file_text(dir / "CRACK.PRT"));
  const float moments[4][2] = {{25.5f, 18.25f}, {21.0f, 14.5f}, {30.0f, 22.0f}, {12.0f, 8.0f}};
  for (int k = 0; k < 4; ++k) {
    const auto at = static_cast<std::size_t>(k);
    EXPECT_EQ(units[at].number, k + 1);
    EXPECT_NEAR(units[at].x_moment, moments[k][0], 0.051f) << k + 1;
    EXPECT_NEAR(units[at].y_moment, moments[k][1], 0.051f) << k + 1;
  }
  EXPECT_EQ(support_section(qmp::gbk_to_utf8(file_text(dir / "CRACK.PRT"))).find("10.8"), std::string::npos);

  // Reading again, answered No: only the crack report goes, since its widths were worked from the
  // results the engineer is about to replace.
  ASSERT_TRUE(std::filesystem::exists(dir / "CRACK.PRT"));
  // The rows the layout laid with a size-label offset of 0 read back as 6.0, so the first save after
  // a reading differs from the layout's own save; the slab is settled by one before it is compared.
  auto settled = qmtest::run_qmhost(dir.path(),
                                    "load\n"
                                    "dialog ok\n"
                                    "cmd BAKUP\n"
                                    "close\n"
                                    "dialog ok choice=1\n"
                                    "unload\n");
  ASSERT_EQ(settled.exit_code, 0) << settled.transcript;
  ASSERT_TRUE(std::filesystem::exists(dir / "CRACK.PRT")) << "only the import takes the report away";
  const std::string computed = file_text(dir / "RAFTREIN.CAL"), slab = file_text(dir / "DEMO-WQRAFT1.REI");
  auto again = qmtest::run_qmhost(dir.path(),
                                  "load\n"
                                  "dialog ok\n"  // the old slab data file
                                  "cmd QM_CALCDATA\n"
                                  "msgbox no\n"
                                  "cmd BAKUP\n"
                                  "close\n"
                                  "dialog ok choice=1\n"
                                  "unload\n");
  ASSERT_EQ(again.exit_code, 0) << again.transcript;
  EXPECT_NE(again.transcript.find("要重新读取[计算选筋结果] ?"), std::string::npos) << again.transcript;
  EXPECT_EQ(again.transcript.find("筏板计算配筋"), std::string::npos) << again.transcript;
  EXPECT_FALSE(std::filesystem::exists(dir / "CRACK.PRT"));
  // Compared as truths: the files are binary.
  EXPECT_TRUE(file_text(dir / "RAFTREIN.CAL") == computed);
  EXPECT_TRUE(file_text(dir / "DEMO-WQRAFT1.REI") == slab);
  qmtest::reset_module_and_host();
}

}  // namespace
