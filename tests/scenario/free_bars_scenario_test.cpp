// Free bars on the example project as an engineer lays them: on the top page two points and the
// free-bar dialog per bar, a pick too short for a bar, bars moved with "平移钢筋位置" before they are
// confirmed, one cancelled after its move; saved with the slab and drawn the same after a reload. The
// drawings and the dialog's sketch are compared with their reviewed dumps; the stored rows are read
// back from the slab data file the run wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/gbk.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

std::filesystem::path example_project(const qmtest::ScratchDir& dir) {
  qmtest::copy_example_project(dir.path());
  return dir.path();
}

using qmtest::read_example_slab_file;

using qmtest::between;

TEST(FreeBarsScenario, FreeBarsAreLaidByTwoPointsAndComeBackWithTheSlab) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  const std::string script =
      "load\n"
      "dialog ok\n"  // a new slab data file
      "cmd QM_SHOWPARA\n"
      "dialog ok mode=1\n"  // new bars drawn with all their bars
      "page ID_QUILLMAR_UPREIN enter\n"
      "cmd QM_REIN_FREE\n"
      // In the first bay, picked from right to left: the bar starts at (1000, 3000) and runs east.
      "point 5000 3000\n"
      "point 1000 3000\n"
      "dialog ok spec=B16-200 count=3 increment=100 note=板角附加筋 left1=300 left_angle=90 right1=200 "
      "right_angle=-45 right2=150\n"
      // Two points 40 apart: a bar 1000 long from the start point, with the values of the last bar.
      "point 2000 4500\n"
      "point 2040 4500\n"
      "dialog ok\n"
      "esc\n"
      "export free.txt\n"
      "export free.png\n"
      "export-preview sketch.txt\n"
      "export-preview sketch.png\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_UPREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"  // saved already
      "unload\n"
      "load\n"
      "dialog ok\n"  // the old slab data file
      "page ID_QUILLMAR_UPREIN enter\n"
      "export free-reloaded.txt\n"
      "export free-reloaded.png\n";
  auto r = qmtest::run_qmhost_reviewed(project, script, qmtest::reviewed_dir("free-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  const std::string first = between(t, "command \"QM_REIN_FREE\"", "answered ok");
  for (const char* shown : {"prompt: 请用光标点取两点确定: 自由筋(即补充钢筋)的位置", "point 5000 3000", "point 1000 3000",
                            "dialog \"请编辑：附加钢筋信息(mm.度）\"", "angle: real \"放置角度\" = \"360.00\"",
                            "straight: text \"首根直段长度\" = \"4000\"", "count: integer \"根数\" = \"1\""}) {
    EXPECT_NE(first.find(shown), std::string::npos) << shown << "\n" << first;
  }
  const std::string second = between(t, "point 2040 4500", "answered ok");
  for (const char* shown : {"straight: text \"首根直段长度\" = \"1000\"", "count: integer \"根数\" = \"3\"",
                            "note: text \"备注\" = \"板角附加筋\"", "increment: integer \"变长增量\" = \"100\"",
                            "left1: text \"1:\" = \"300\"", "left_angle: text \"弯角\" = \"90.00\"",
                            "right_angle: text \"弯角\" = \"-45.00\""}) {
    EXPECT_NE(second.find(shown), std::string::npos) << shown << "\n" << second;
  }

  read_example_slab_file(project);
  ASSERT_EQ(CREINSITE.count, 2);
  const float starts[2][2] = {{1000, 3000}, {2000, 4500}};
  const int32_t lengths[2] = {4000, 1000};
  for (int32_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    REIN_RECORD row = CREINSITE.bar(i);
    EXPECT_EQ(row.in_use, 1);
    EXPECT_EQ(row.code, 21);
    EXPECT_EQ(row.placement, 2);
    EXPECT_EQ(row.group, 0);
    EXPECT_EQ(row.bar_count, 3);
    EXPECT_EQ(row.spacing, 200);
    EXPECT_EQ(row.length_step, 100);
    EXPECT_EQ(row.angle, 0);
    EXPECT_EQ(std::string(row.remark, sizeof row.remark), GBK("板角附加筋"));
    float* p = row.site_points;
    EXPECT_NEAR(site_start_x(p, kSiteFirst), starts[i - 1][0], 0.01);
    EXPECT_NEAR(site_start_y(p, kSiteFirst), starts[i - 1][1], 0.01);
    EXPECT_NEAR(site_end_x(p, kSiteFirst), starts[i - 1][0] + lengths[i - 1], 0.01);
  }
  qmtest::reset_module_and_host();
}

TEST(FreeBarsScenario, ABarMovedBeforeItIsConfirmedIsStoredWhereItWasMovedTo) {
  qmtest::ScratchDir dir;
  const auto project = example_project(dir);
  const std::string script =
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_UPREIN enter\n"
      "cmd QM_REIN_FREE\n"
      "point 1000 3000\n"
      "point 5000 3000\n"
      // Moved with the cursor and clicked at (7000, 9000), in the middle bay.
      "dialog move spec=B20-150 count=2 note=MOVED\n"
      "move 3000 5000\n"
      "move 6000 8000\n"
      "point 7000 9000\n"
      "dialog ok\n"
      // The next one is moved, then cancelled: nothing of it stays on the drawing.
      "point 13000 3000\n"
      "point 16000 3000\n"
      "dialog move\n"
      "point 14000 14000\n"
      "dialog cancel\n"
      "export moved.txt\n"
      "export moved.png\n"
      "cmd BAKUP\n";
  auto r = qmtest::run_qmhost_reviewed(project, script, qmtest::reviewed_dir("free-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  EXPECT_NE(r.run.transcript.find("prompt: 请用光标: 指定钢筋的新位置。"), std::string::npos);

  read_example_slab_file(project);
  ASSERT_EQ(CREINSITE.count, 1);
  REIN_RECORD row = CREINSITE.bar(1);
  EXPECT_EQ(row.bar_count, 2);
  EXPECT_EQ(row.diameter, 20);
  float* p = row.site_points;
  EXPECT_NEAR(site_start_x(p, kSiteFirst), 7000, 0.01);
  EXPECT_NEAR(site_start_y(p, kSiteFirst), 9000, 0.01);
  EXPECT_NEAR(site_end_x(p, kSiteFirst), 11000, 0.01);
  EXPECT_NEAR(site_start_y(p, kSiteLast), 9150, 0.01);
  qmtest::reset_module_and_host();
}

}  // namespace
