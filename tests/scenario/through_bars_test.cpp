// Through bars on the example raft as an engineer lays them: on the top-bar page "QM_REIN_SPAN"
// picks the west edge, the corner node and the east edge, the sheet is confirmed and the group laid;
// the next group is reversed in the sheet and cancelled; "BAKUP" saves; a second run reads the old
// slab data file and shows the same rows. And the sheet's three pictures as they stand when it
// closes. Each drawing is compared with its reviewed dump; the pictures beside the dumps are what a
// person looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/entry.h"
#include "drawings/bar_editor.h"
#include "fixtures/demo_raft_session.h"
#include "fixtures/loaded_project.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/sheet_pictures.h"
#include "fixtures/test_paths.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"
#include "platform/recio/recio.h"

namespace {

using qmtest::read_file;

// The entity lines of a dump, without its heading.
using qmtest::entities_of;

TEST(ThroughBars, AGroupOnTheExampleRaftIsLaidSavedAndReadBack) {
  qmtest::ScratchDir dir;
  qmtest::copy_demo_raft(dir.path());
  // The west and east outline edges are picked where no grid line lies along them (y = 3000).
  const std::string laying =
      "load\n"
      "dialog ok\n"  // a new slab data file
      "page ID_QUILLMAR_UPREIN enter\n"
      "cmd QM_REIN_SPAN\n"
      "point 0 3000\n"
      "end\n"
      "point 0 0\n"
      "point 18000 3000\n"
      "end\n"
      "dialog ok count=12 distance=300\n"
      // The next group: from the south edge to the north edge, Y bars, reversed so that they lie
      // east of node (0, 0); then cancelled.
      "point 3000 0\n"
      "end\n"
      "point 0 0\n"
      "point 3000 18000\n"
      "end\n"
      "dialog direction\n"
      "dialog look distance=500\n"
      "dialog cancel\n"
      "export-preview site.png\n"
      "export-preview site.txt\n"
      "export top.png\n"
      "export top.txt\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_UPREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"  // BAKUP has saved
      "unload\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), laying, qmtest::reviewed_dir("through-bars"));
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  for (const char* shown : {
           "prompt: 请用光标选取: 通长筋起始定位边(网线),[Tab]键切换捕捉方式,[Esc]结束选取",
           "prompt: 请输入: 起始位参考点(选取目标:网线的节点, 按<Esc>返回)",
           "prompt: 请用光标选取: 通长筋终止定位边(网线),[Tab]键切换捕捉方式,[Esc]结束选取",
           "dialog \"通长钢筋信息\"\n page \"钢筋信息\"\n  spec: text \"级别直径-间距\" = \"B16-200\"",
           "  distance: integer \"距离\" = \"200\"",
           "  answered ok count=12 distance=300",
           "  answered direction",
           "  answered cancel",
           "file renamed: DEMO-WQRAFT1.REI.TMP -> DEMO-WQRAFT1.REI",
       }) {
    EXPECT_NE(t.find(shown), std::string::npos) << shown << "\n" << t;
  }

  // The next day: the old slab data file, the same rows on the top-bar page.
  EXPECT_TRUE(qmtest::page_drawn_again(dir.path(), "ID_QUILLMAR_UPREIN", "top", qmtest::reviewed_dir("through-bars")));

  // The rows as the file holds them: one group of 12 bars 200 apart, 300 north of node (0, 0).
  const qmtest::LoadedProject loaded(dir.path());
  EXPECT_EQ(qm::CMOTHERREIN.count, 1);
  int32_t rows = 0;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& row = qm::CREINSITE.bar(i);
    if (row.in_use != 1) continue;
    ++rows;
    EXPECT_EQ(row.group, 1);
    EXPECT_EQ(row.code, 1);
    EXPECT_EQ(row.bar_count, 12);
    EXPECT_EQ(row.spacing, 200);
    EXPECT_EQ(row.offset, 300);
    EXPECT_EQ(row.angle, 0);
  }
  EXPECT_EQ(rows, 1);
}

class ThroughBarPictures : public qmtest::DemoRaftSession {
 protected:
  ThroughBarPictures() : DemoRaftSession(host_) {}
  qmp::HeadlessGraphics host_;
};

TEST_F(ThroughBarPictures, TheSiteAndBothEndsAsTheSheetShowsThem) {
  // Bottom Y bars from the south edge to the north edge of the west bay, the end sizes given by the
  // engineer: the start end bent up 300 at 90 degrees, the far end straight 500 past its line.
  qm::CNETDATA.current_bar_layer = 2;
  qm::CREINPARA.end_sizes_by_user = 1;
  answers({"point 3000 0", "end", "point 0 0", "point 3000 18000", "end", "dialog direction",
           "dialog ok distance=400 count=5 left_size1=350 left_size2=300 left_angle2=90 right_size1=500", "esc"});
  qmtest::ScratchDir pictures;
  qmtest::PictureKeeper keeper(host_, pictures.path(), "through");
  const int32_t through = 3;
  qm::EDIT_QUILLMAR_REING(through);
  EXPECT_TRUE(qmtest::dumps_match_reviewed(keeper.exported, pictures.path(), qmtest::reviewed_dir("through-bars")));
  // The group was laid with the sizes of the sheet.
  ASSERT_EQ(qm::CMOTHERREIN.count, 6);
  EXPECT_EQ(qm::CMOTHERREIN.group(6).start_end[1], 350);
  EXPECT_EQ(qm::CMOTHERREIN.group(6).far_end[1], 500);
}

}  // namespace
