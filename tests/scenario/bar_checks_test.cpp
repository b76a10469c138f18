// Checking laid bars on the example raft as an engineer does, from the raft with bars of
// tests/fixtures/demo_bars.h with marks given by the user: on the top page the top X row marked 4.0,
// the top Y row 4.1, the free bar 4.02; on the bottom page the bottom X row 4.0 and the retracted
// group 5 of five rows. The mark check of 4.0 on the top page, the pick check of the retracted
// group on the bottom page in the three table modes, the copy of the top support group into a new
// support layout on the bottom layer, and the pick check of the working drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "fixtures/demo_bars.h"
#include "fixtures/module_reset.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "slabfile/slab_file.h"

namespace {

class BarChecksScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_with_bars(dir_.path(), error)) << error;
    qmtest::read_example_slab_file(dir_.path());
    using qm::CREINSITE;
    // Rows 1 top X, 2 top Y, 3 top support, 4 bottom X, 5 the retracted group 5, 6 the free bar.
    ASSERT_EQ(CREINSITE.bar(3).code, 11);
    ASSERT_EQ(CREINSITE.bar(5).shown, 0);
    ASSERT_EQ(qm::CREINPARA.marks_by_user, 1);
    end_sizes_by_user_ = qm::CREINPARA.end_sizes_by_user;
    CREINSITE.bar(1).mark = 4.0f;
    CREINSITE.bar(2).mark = 4.1f;
    CREINSITE.bar(6).mark = 4.02f;
    CREINSITE.bar(4).mark = 4.0f;
    const int32_t first = CREINSITE.count + 1;
    for (int32_t i = first; i < first + 4; ++i) CREINSITE.bar(i) = CREINSITE.bar(5);
    CREINSITE.count = first + 3;
    group_rows_ = "5 " + std::to_string(first) + " " + std::to_string(first + 1) + " " + std::to_string(first + 2) +
                  " " + std::to_string(first + 3);
    {
      qmtest::CurrentDir in(dir_.path());
      qm::WRITE_QUILLMARREIN_DATA();
      ASSERT_TRUE(qm::LAST_SLAB_WRITE_OK());
    }
    qmtest::reset_module_and_host();
  }
  qmtest::ScratchDir dir_;
  std::string group_rows_;
  int32_t end_sizes_by_user_ = 0;
};

TEST_F(BarChecksScenario, TheChecksHighlightTheirRowsAndTheCopyStartsALayoutOnTheCurrentLayer) {
  auto reviewed = qmtest::run_qmhost_reviewed(dir_.path(),
                                              "load\n"
                                              "dialog ok\n"
                                              "page ID_QUILLMAR_UPREIN enter\n"
                                              "cmd QM_REIN_SAMECHECK\n"
                                              "dialog ok number=4\n"
                                              "export same-mark.png\n"
                                              "export same-mark.txt\n"
                                              // The next bar command ends the check.
                                              "cmd QM_REIN_CONT\n"
                                              "dialog cancel\n"
                                              "page ID_QUILLMAR_UPREIN leave\n"
                                              "page ID_QUILLMAR_DOREIN enter\n"
                                              "cmd QM_REIN_CHOOSECHECK\n"
                                              "point 9150 15000\n"
                                              "end\n"
                                              "export picked.png\n"
                                              "export picked.txt\n"
                                              "cmd QM_REIN_CONT\n"
                                              "dialog cancel\n"
                                              "export after-pick.txt\n"
                                              // Highlights only.
                                              "cmd QM_REIN_CHECKPARA\n"
                                              "dialog ok table=0\n"
                                              "cmd QM_REIN_CHOOSECHECK\n"
                                              "point 9150 15000\n"
                                              "end\n"
                                              // The schedule placed on the drawing.
                                              "cmd QM_REIN_CHECKPARA\n"
                                              "dialog ok table=2\n"
                                              "cmd QM_REIN_CHOOSECHECK\n"
                                              "point 9150 15000\n"
                                              "end\n"
                                              // The top support group copied into the bottom layer.
                                              "cmd QM_REIN_COPY\n"
                                              "point 6000 9000\n"
                                              "point 12000 3000\n"
                                              "end\n"
                                              "point 12000 0\n"
                                              "dialog ok\n"
                                              "esc\n"
                                              "export copied.png\n"
                                              "export copied.txt\n"
                                              // The free bar copied: the free-bar command asks for
                                              // its two points.
                                              "cmd QM_REIN_COPY\n"
                                              "point 14500 14200\n"
                                              "esc\n"
                                              // Nothing picked: no layout.
                                              "cmd QM_REIN_COPY\n"
                                              "end\n"
                                              "cmd BAKUP\n"
                                              "page ID_QUILLMAR_DOREIN leave\n"
                                              "close\n"
                                              "dialog ok choice=1\n"
                                              "unload\n",
                                              qmtest::reviewed_dir("bar-checks"));
  const auto& run = reviewed.run;
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_TRUE(reviewed.dumps);
  const std::string& t = run.transcript;

  // The mark check: the top row of 4.0 only (not 4.1, 4.02 or the bottom row), handed to the
  // schedule and the viewer; the next bar command hides the viewer.
  const std::string same = qmtest::command_part(t, "QM_REIN_SAMECHECK", 1);
  EXPECT_NE(same.find("file renamed: Inquire.TAB.TMP -> Inquire.TAB"), std::string::npos) << same;
  EXPECT_NE(same.find("window \"查看: 钢筋明细表\" shown, scroll"), std::string::npos) << same;
  EXPECT_NE(qmtest::command_part(t, "QM_REIN_CONT", 1).find("window \"查看: 钢筋明细表\" hidden"), std::string::npos);

  // The pick check of the retracted group: its five rows, then drawn retracted again.
  const std::string picked = qmtest::command_part(t, "QM_REIN_CHOOSECHECK", 1);
  EXPECT_NE(picked.find("file renamed: Inquire.TAB.TMP -> Inquire.TAB"), std::string::npos) << picked;
  const std::string table0 = qmtest::command_part(t, "QM_REIN_CHOOSECHECK", 2);
  EXPECT_EQ(table0.find("Inquire.TAB"), std::string::npos) << table0;
  EXPECT_EQ(table0.find("shown, scroll"), std::string::npos) << table0;
  const std::string table2 = qmtest::command_part(t, "QM_REIN_CHOOSECHECK", 3);
  EXPECT_NE(table2.find("file renamed: Inquire.TAB.TMP -> Inquire.TAB"), std::string::npos) << table2;
  EXPECT_EQ(table2.find("shown, scroll"), std::string::npos) << table2;

  // The copy: the support sheet on the bottom layer shows the top group's values.
  const std::string copy = qmtest::command_part(t, "QM_REIN_COPY", 1);
  EXPECT_NE(copy.find("选取: 复制的钢筋"), std::string::npos) << copy;
  EXPECT_NE(copy.find("dialog \"支座钢筋信息\""), std::string::npos) << copy;
  for (const char* field : {"spec: text \"级别直径-间距\" = \"C12-200\"", "count: integer \"根数\" = \"29\"",
                            "number: real \"编号\" = \"3\"", "left_size1: text \"1:\" = \"1500\"",
                            "right_size1: text \"1:\" = \"1500\"", "user_sizes: check \"钢筋端部尺寸由用户输入\" = 1"})
    EXPECT_NE(copy.find(field), std::string::npos) << field << "\n" << copy;
  EXPECT_NE(qmtest::command_part(t, "QM_REIN_COPY", 2).find("自由筋"), std::string::npos) << "the free-bar command";
  const std::string nothing = qmtest::command_part(t, "QM_REIN_COPY", 3);
  EXPECT_EQ(nothing.find("dialog"), std::string::npos) << nothing;
  EXPECT_EQ(nothing.find("支座钢筋定位边"), std::string::npos) << nothing;

  // Saved: a bottom support group (code 12) of the copied values beside the top one; the switch of
  // end sizes given by the user as it was.
  qmtest::read_example_slab_file(dir_.path());
  const qm::MOTHER_RECORD& top = qm::CMOTHERREIN.group(3);
  int32_t copies = 0;
  for (int32_t g = 1; g <= qm::CMOTHERREIN.count; ++g) {
    const qm::MOTHER_RECORD& m = qm::CMOTHERREIN.group(g);
    if (m.in_use != 1 || m.code != 12) continue;
    ++copies;
    EXPECT_EQ(m.grade, top.grade);
    EXPECT_EQ(m.diameter, top.diameter);
    EXPECT_EQ(m.spacing, top.spacing);
    EXPECT_EQ(m.bar_count, top.bar_count);
    EXPECT_EQ(m.start_end[1], top.start_end[1]);
  }
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(qm::CREINPARA.end_sizes_by_user, end_sizes_by_user_);
  qmtest::reset_module_and_host();
}

// The working drawing's pick check under automatic marks: the top X row and the bottom X row picked
// by their drawing sites are highlighted and listed; the content dialog (a code below 18) takes the
// highlights away, hides the viewer and gives the automatic marks back, which the save keeps.
TEST_F(BarChecksScenario, TheWorkingDrawingsPickCheckEndsWithTheNextCommandBelow18) {
  qmtest::read_example_slab_file(dir_.path());
  qm::CREINPARA.marks_by_user = 0;
  {
    qmtest::CurrentDir in(dir_.path());
    qm::WRITE_QUILLMARREIN_DATA();
    ASSERT_TRUE(qm::LAST_SLAB_WRITE_OK());
  }
  qmtest::reset_module_and_host();
  auto reviewed = qmtest::run_qmhost_reviewed(dir_.path(),
                                              "load\n"
                                              "dialog ok\n"
                                              "page ID_QUILLMAR_TOTALREIN enter\n"
                                              "export working.txt\n"
                                              // The plan is kept in millimetres: row 1 is drawn at
                                              // y = 12620, row 4 at y = 10020.
                                              "cmd QM_TOTALREIN_CHOOSECHECK\n"
                                              "point 9000 12620\n"
                                              "point 3000 10020\n"
                                              "end\n"
                                              "export working-picked.png\n"
                                              "export working-picked.txt\n"
                                              "cmd QM_TOTALREIN_CONT\n"
                                              "dialog cancel\n"
                                              "export working-after.txt\n"
                                              "cmd BAKUP\n"
                                              "page ID_QUILLMAR_TOTALREIN leave\n"
                                              "close\n"
                                              "dialog ok choice=1\n"
                                              "unload\n",
                                              qmtest::reviewed_dir("bar-checks"));
  const auto& run = reviewed.run;
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_TRUE(reviewed.dumps);
  const std::string check = qmtest::command_part(run.transcript, "QM_TOTALREIN_CHOOSECHECK", 1);
  EXPECT_NE(check.find("file renamed: Inquire.TAB.TMP -> Inquire.TAB"), std::string::npos) << check;
  EXPECT_NE(check.find("window \"查看: 钢筋明细表\" shown, scroll"), std::string::npos) << check;
  EXPECT_NE(qmtest::command_part(run.transcript, "QM_TOTALREIN_CONT", 1).find("window \"查看: 钢筋明细表\" hidden"), std::string::npos);
  qmtest::read_example_slab_file(dir_.path());
  EXPECT_EQ(qm::CREINPARA.marks_by_user, 0) << "the automatic marks given back";
  qmtest::reset_module_and_host();

  // Leaving the page with the check on gives them back as well, before the save on another page.
  auto left = qmtest::run_qmhost(dir_.path(),
                                 "load\n"
                                 "dialog ok\n"
                                 "page ID_QUILLMAR_TOTALREIN enter\n"
                                 "cmd QM_TOTALREIN_CHOOSECHECK\n"
                                 "point 9000 12620\n"
                                 "end\n"
                                 "page ID_QUILLMAR_TOTALREIN leave\n"
                                 "page ID_QUILLMAR_UPREIN enter\n"
                                 "cmd BAKUP\n"
                                 "page ID_QUILLMAR_UPREIN leave\n"
                                 "close\n"
                                 "dialog ok choice=1\n"
                                 "unload\n");
  ASSERT_EQ(left.exit_code, 0) << left.transcript;
  EXPECT_NE(left.transcript.find("file renamed: Inquire.TAB.TMP -> Inquire.TAB"), std::string::npos) << left.transcript;
  qmtest::read_example_slab_file(dir_.path());
  EXPECT_EQ(qm::CREINPARA.marks_by_user, 0) << "not the check's forced user numbers";
  qmtest::reset_module_and_host();
}

}  // namespace
