// Support bars on the example raft as an engineer lays them: on the bottom-bar page "QM_REIN_SIDE"
// picks two pieces of the grid line x = 6000 and the node between them, the sheet is confirmed and
// one group of two rows is laid; the next group is refreshed and cancelled; "BAKUP" saves; a second
// run reads the old slab data file and shows the same rows. And the sheet's picture as it stands
// when it closes. Each drawing is compared with its reviewed dump; the pictures beside the dumps
// are what a person looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

using qmtest::entities_of;

TEST(SupportBars, AGroupOfTwoRowsOnTheExampleRaftIsLaidSavedAndReadBack) {
  qmtest::ScratchDir dir;
  qmtest::copy_demo_raft(dir.path());
  const std::string laying =
      "load\n"
      "dialog ok\n"  // a new slab data file
      "page ID_QUILLMAR_DOREIN enter\n"
      "cmd QM_REIN_SIDE\n"
      "point 6000 3000\n"
      "point 6000 9000\n"
      "end\n"
      "point 6000 6000\n"
      "dialog ok count=8 distance=300\n"
      // The next group on the line x = 12000 from the south edge: refreshed, then cancelled.
      "point 12000 3000\n"
      "end\n"
      "point 12000 0\n"
      "dialog refresh distance=400\n"
      "dialog cancel\n"
      "export bottom.png\n"
      "export bottom.txt\n"
      "cmd BAKUP\n"
      "page ID_QUILLMAR_DOREIN leave\n"
      "close\n"
      "dialog ok choice=1\n"
      "unload\n";
  auto r = qmtest::run_qmhost_reviewed(dir.path(), laying, qmtest::reviewed_dir("support-bars"), "--trace");
  ASSERT_EQ(r.run.exit_code, 0) << r.run.transcript;
  EXPECT_TRUE(r.dumps);
  const std::string& t = r.run.transcript;
  // The site between the reference node and the sheet: the two lines, the node's mark and one first
  // bar with its arrow per line, on the highlight layer.
  // (The sheet paints its picture before it is shown: the site ends where drawing goes to it.)
  const size_t picked = t.find("  point 6000 6000"), sheet = t.find("CFG_DRAWTODC", picked);
  ASSERT_NE(picked, std::string::npos) << t;
  ASSERT_NE(sheet, std::string::npos);
  const std::string site = t.substr(picked, sheet - picked);
  EXPECT_NE(site.find("CFG_CLEARLAYER(10015)"), std::string::npos) << site;
  EXPECT_NE(site.find("CFG_MARKPOINT(6000, 6000)"), std::string::npos) << site;
  size_t arrows = 0;
  for (size_t at = site.find("CFG_PEN(10015, 0, 2, 2, 1)"); at != std::string::npos;
       at = site.find("CFG_PEN(10015, 0, 2, 2, 1)", at + 1))
    ++arrows;
  EXPECT_EQ(arrows, 2u) << "one first bar and arrow per line";
  for (const char* shown : {
           "prompt: 请用光标选取: 支座钢筋定位边(网线),[Tab]键切换捕捉方式,[Esc]结束选取",
           "prompt: 请输入: 起始位参考点(选取目标:网线的节点, 按<Esc>返回)",
           "dialog \"支座钢筋信息\"\n page \"钢筋信息\"\n  spec: text \"级别直径-间距\" = \"B16-200\"",
           "  distance: integer \"距离(mm)\" = \"200\"",
           "  answered ok count=8 distance=300",
           "  answered refresh distance=400",
           "  distance: integer \"距离(mm)\" = \"400\"",
           "  answered cancel",
           "file renamed: DEMO-WQRAFT1.REI.TMP -> DEMO-WQRAFT1.REI",
       }) {
    EXPECT_NE(t.find(shown), std::string::npos) << shown;
  }

  EXPECT_TRUE(qmtest::page_drawn_again(dir.path(), "ID_QUILLMAR_DOREIN", "bottom", qmtest::reviewed_dir("support-bars")));

  // The file's rows: one group, a row of 8 bottom support bars on each piece of the line.
  const qmtest::LoadedProject loaded(dir.path());
  EXPECT_EQ(qm::CMOTHERREIN.count, 1);
  int32_t rows = 0;
  for (int32_t i = 1; i <= qm::CREINSITE.count; ++i) {
    const qm::REIN_RECORD& row = qm::CREINSITE.bar(i);
    if (row.in_use != 1) continue;
    ++rows;
    EXPECT_EQ(row.group, 1);
    EXPECT_EQ(row.code, 12);
    EXPECT_EQ(row.bar_count, 8);
    EXPECT_EQ(row.offset, 300);
    EXPECT_EQ(row.first_line, row.second_line);
  }
  EXPECT_EQ(rows, 2);
}

class SupportBarPictures : public qmtest::DemoRaftSession {
 protected:
  SupportBarPictures() : DemoRaftSession(host_) {}
  qmp::HeadlessGraphics host_;
};

TEST_F(SupportBarPictures, TheSiteAndBothEndsAsTheSheetShowsThem) {
  // Top support bars across the two lower pieces of x = 12000, from the node between them, laid
  // the other way, with arms of 1200 and 900 given by the engineer.
  qm::CNETDATA.current_bar_layer = 1;
  qm::CREINPARA.end_sizes_by_user = 1;
  answers({"point 12000 3000", "point 12000 9000", "end", "point 12000 6000", "dialog direction",
           "dialog ok distance=500 left_size1=1200 right_size1=900", "esc"});
  qmtest::ScratchDir pictures;
  qmtest::PictureKeeper keeper(host_, pictures.path(), "support");
  const int32_t support = 4;
  qm::EDIT_QUILLMAR_REING(support);
  EXPECT_TRUE(qmtest::dumps_match_reviewed(keeper.exported, pictures.path(), qmtest::reviewed_dir("support-bars")));
  ASSERT_EQ(qm::CMOTHERREIN.count, 6);
  EXPECT_EQ(qm::CMOTHERREIN.group(6).spacing, -200);
  EXPECT_EQ(qm::CMOTHERREIN.group(6).start_end[1], 1200);
}

}  // namespace
