// Bar groups shown expanded or retracted on the example raft as an engineer switches them: on the
// bottom page a free bar is laid, then "QM_REIN_STATUS" switches the groups picked, retracts every
// group of the layer, expands them again and, cancelled, does nothing; "QM_REINSTATUS" retracts the
// through-bar groups of all three layers and expands them again, after which the dialog proposes to
// expand; what was left is saved and read back. The drawings are compared with their reviewed dumps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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

using qmtest::between;

TEST(GroupDisplayScenario, GroupsAreSwitchedOnTheBottomPageAndOnAllLayersAndKeptWithTheSlab) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_with_groups_to_switch(dir.path(), error)) << error;
  const std::string script =
      "load\n"
      "dialog ok\n"  // the old slab data file
      "page ID_QUILLMAR_DOREIN enter\n"
      "export bottom.txt\n"
      "export bottom.png\n"
      // A free bar in the south-east bay.
      "cmd QM_REIN_FREE\n"
      "point 14000 2000\n"
      "point 17000 2000\n"
      "dialog ok\n"
      "esc\n"
      // Picked: both rows of group 1 (their drawn bars) and the free bar; then a pick of nothing.
      "cmd QM_REIN_STATUS\n"
      "dialog ok mode=2\n"
      "point 3000 8800\n"
      "point 3000 14800\n"
      "point 15500 2000\n"
      "end\n"
      "end\n"
      "export picked.txt\n"
      "export picked.png\n"
      // Every group of the layer retracted but group 3 (one line on each side); then all expanded.
      "cmd QM_REIN_STATUS\n"
      "dialog ok mode=1\n"
      "export retracted.txt\n"
      "export retracted.png\n"
      "cmd QM_REIN_STATUS\n"
      "dialog ok mode=0\n"
      "export expanded.txt\n"
      "cmd QM_REIN_STATUS\n"
      "dialog cancel mode=1\n"
      "export cancelled.txt\n"
      // All layers: the through-bar groups retracted, the support group not; then all expanded.
      "cmd QM_REINSTATUS\n"
      "export all-retracted.txt\n"
      "export all-retracted.png\n"
      "cmd QM_REINSTATUS\n"
      "export all-expanded.txt\n"
      "cmd QM_REIN_STATUS\n"
      "dialog cancel\n"
      // Retracted once more, and saved so.
      "cmd QM_REINSTATUS\n"
      "cmd BAKUP\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), script, qmtest::reviewed_dir("group-display"), "--trace");
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;

  // The picks' highlight is taken away and the layer's two host layers drawn afresh after each pick.
  const std::string picking = between(t, "answered ok mode=2", "exported: picked.txt");
  EXPECT_NE(picking.find("prompt: 请用光标选取: 切换(展开-收回)的钢筋"), std::string::npos) << picking;
  EXPECT_NE(picking.find("CFG_CLEARLAYER(10015)"), std::string::npos);
  EXPECT_NE(picking.find("CFG_CLEARLAYER(10020)"), std::string::npos);
  EXPECT_NE(picking.find("CFG_CLEARLAYER(10021)"), std::string::npos);
  // Cancelled: nothing cleared, regenerated or drawn.
  const std::string cancelled = between(t, "answered cancel mode=1", "exported: cancelled.txt");
  ASSERT_FALSE(cancelled.empty());
  for (const char* op : {"CFG_CLEARLAYER", "CFG_REDRAW", "CFG_POLYLINE"}) EXPECT_EQ(cancelled.find(op), std::string::npos);
  // All layers: the six bar layers cleared, the top layer drawn before the bottom one, then the
  // screen regenerated.
  const std::string all = between(t, "command \"QM_REINSTATUS\"", "exported: all-retracted.txt");
  for (const char* layer : {"10010", "10011", "10020", "10021", "10030", "10031"})
    EXPECT_NE(all.find(std::string("CFG_CLEARLAYER(") + layer + ")"), std::string::npos) << layer;
  EXPECT_LT(all.find("CFG_PEN(10010"), all.find("CFG_PEN(10020"));
  EXPECT_GT(all.rfind("CFG_REDRAW"), all.rfind("CFG_POLYLINE"));
  // After "QM_REINSTATUS" expanded, the dialog proposes to expand.
  const std::string proposed = between(t, "exported: all-expanded.txt", "answered cancel");
  EXPECT_NE(proposed.find("mode: radio \"\" = 0"), std::string::npos) << proposed;

  // Saved retracted by "QM_REINSTATUS": the through-bar groups 1, 2 and 5 and their rows; group 3
  // (one line on each side) and the support group 4 as they were.
  read_example_slab_file(dir.path());
  ASSERT_EQ(CMOTHERREIN.count, 5);
  const int8_t expanded_want[5] = {0, 0, 1, 1, 0};
  for (int32_t g = 1; g <= 5; ++g) {
    EXPECT_EQ(CMOTHERREIN.group(g).in_use, 1) << g;
    EXPECT_EQ(CMOTHERREIN.group(g).expanded, expanded_want[g - 1]) << g;
  }
  int32_t free_bars = 0;
  for (int32_t i = 1; i <= CREINSITE.count; ++i) {
    const REIN_RECORD& row = CREINSITE.bar(i);
    ASSERT_EQ(row.in_use, 1) << i;
    if (row.group == 0) {
      ++free_bars;
      EXPECT_EQ(row.shown, 1) << "the free bar is shown";
      continue;
    }
    EXPECT_EQ(row.shown, expanded_want[row.group - 1]) << "row " << i << " of group " << row.group;
  }
  EXPECT_EQ(free_bars, 1);
  qmtest::reset_module_and_host();
}

}  // namespace
