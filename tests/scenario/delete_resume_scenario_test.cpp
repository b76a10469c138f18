// Deleting, resuming and showing bars on the example raft with bars (tests/fixtures/demo_bars.h) as an
// engineer does it on the bottom page: two free bars laid on the same two points are found by the
// coincidence check; the second of them, a row and the retracted group are deleted in one pick and
// brought back one by one in the reverse order; the slab saved and reloaded is the slab before the
// deletion; the check on the working drawing and its highlights; the three display choices. The
// drawings are compared with their reviewed dumps, the stored rows read back from the slab data file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "slabfile/slab_file.h"

namespace {

using namespace qm;

using qmtest::read_example_slab_file;

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using qmtest::between;

// On the bottom page: the retracted group 5 is drawn at x = 9150, the bottom X row (slot 4) at
// y = 8800; the free bars run from (13000, 3000) to (16000, 3000), the second one of three bars is
// picked by its middle bar at y = 3200.
TEST(DeleteResumeScenario, DeletedBarsComeBackOneByOneAndTheSlabIsAsItWas) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_bars(dir.path(), error)) << error;
  const std::string script =
      "load\n"
      "dialog ok\n"  // the old slab data file
      "page ID_QUILLMAR_DOREIN enter\n"
      "cmd QM_REIN_FREE\n"
      "point 13000 3000\n"
      "point 16000 3000\n"
      "dialog ok spec=B16-200 count=1\n"
      "point 13000 3000\n"
      "point 16000 3000\n"
      "dialog ok spec=B16-200 count=3\n"
      "esc\n"
      "cmd QM_REIN_COVER\n"
      "export cover.txt\n"
      "export cover.png\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      "page ID_QUILLMAR_DOREIN enter\n"
      "export before.txt\n"
      // One pick: the second free bar, the bottom X row and the retracted group.
      "cmd QM_REIN_DEL\n"
      "point 14500 3200\n"
      "point 3000 8800\n"
      "point 9150 9000\n"
      "end\n"
      "export deleted.txt\n"
      "export deleted.png\n"
      "cmd QM_REIN_COVER\n"
      "export nothing-coincides.txt\n"
      "cmd QM_REIN_RESUME\n"
      "export resumed-group.txt\n"
      "export resumed-group.png\n"
      "cmd QM_REIN_RESUME\n"
      "cmd QM_REIN_RESUME\n"
      "export resumed.txt\n"
      "export resumed.png\n"
      "cmd QM_REIN_RESUME\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"  // saved already
      "unload\n"
      "load\n"
      "dialog ok\n"
      "page ID_QUILLMAR_DOREIN enter\n"
      "export reloaded.txt\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      // The check on the working drawing over every layer, then another command of the page.
      "page ID_QUILLMAR_TOTALREIN enter\n"
      "cmd QM_TOTALREIN_COVER\n"
      "export working-cover.txt\n"
      "export working-cover.png\n"
      "cmd QM_TOTALREIN_CELL\n"
      "export working-after.txt\n"
      "page ID_QUILLMAR_TOTALREIN leave\n"
      // The display choices on the bottom page.
      "page ID_QUILLMAR_DOREIN enter\n"
      "cmd QM_REIN_SHOW\n"
      "dialog ok mode=0\n"
      "export show-one.txt\n"
      "export show-one.png\n"
      "cmd QM_REIN_SHOW\n"
      "dialog ok mode=1\n"
      "export show-all.txt\n"
      "export show-all.png\n"
      "cmd QM_REIN_SHOW\n"
      "dialog ok mode=2\n"
      "point 3000 8800\n"
      "end\n"
      "point 9150 9000\n"
      "end\n"
      "esc\n"
      "export show-switched.txt\n"
      "export show-switched.png\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), script, qmtest::reviewed_dir("delete-resume"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  EXPECT_NE(between(t, "command \"QM_REIN_DEL\"", "exported").find("选取: 删除的钢筋"), std::string::npos);
  // Three resumes bring the three back; the fourth finds the list empty.
  const std::string fourth = between(t, "exported: resumed.png", "command \"BAKUP");
  EXPECT_NE(fourth.find("prompt: 提示：没有可恢复的钢筋。"), std::string::npos) << fourth;
  EXPECT_EQ(t.find("没有可恢复"), t.find("没有可恢复", t.find("exported: resumed.png")));
  EXPECT_EQ(file_text(dir.path() / "reloaded.txt"), file_text(dir.path() / "before.txt"));

  read_example_slab_file(dir.path());
  ASSERT_EQ(CREINSITE.count, 9);
  for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(CREINSITE.bar(i).in_use, 1) << i;
  EXPECT_EQ(CMOTHERREIN.group(5).in_use, 1);
  EXPECT_EQ(CMOTHERREIN.group(5).expanded, 0);
  EXPECT_EQ(CREINSITE.bar(5).shown, 0) << "the group's row is retracted still";
  EXPECT_EQ(CREINSITE.bar(9).bar_count, 3);
  qmtest::reset_module_and_host();
}

}  // namespace
