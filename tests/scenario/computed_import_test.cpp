// The engineer imports the plate finite-element results of the example raft: the method dialog, the
// success prompt, and a "RAFTREIN.CAL" whose regions sit on the net's nodes, with one column-bottom
// record per column of the host model, that reads back to the same blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "blocks/bar_stores.h"
#include "blocks/calcrein_block.h"
#include "fixtures/module_reset.h"
#include "fixtures/plate_results.h"
#include "fixtures/test_paths.h"
#include "net/calc_rein_file.h"

namespace {

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ComputedImport, PlateResultsOfTwoBaysBecomeThreeRegionsOnTheNetAndAColumnRecordPerColumn) {
  qmtest::ScratchDir dir;
  std::filesystem::copy(qmtest::source_dir() / "examples" / "demo-raft", dir.path(),
                        std::filesystem::copy_options::recursive);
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

}  // namespace
