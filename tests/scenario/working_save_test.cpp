// An engineer saves the working drawing of the example raft as a drawing file of its own: told first
// which bars lack labels, then the name, the title and a sheet frame, and the plan back on the screen.
// The saved drawing, exported by its name, and the plan restored are reviewed dumps; the names the
// dialog or the file system refuse, replacing a drawing, Cancel, and a save during a same-number check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/demo_bars.h"
#include "fixtures/reviewed_dumps.h"
#include "fixtures/test_paths.h"
#include "platform/host/encoding.h"

namespace {

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The lines of a dump drawn on LAYER, or (with keep false) on any other layer.
std::vector<std::string> lines_on(const std::string& dump, const std::string& layer, bool keep = true) {
  std::vector<std::string> out;
  std::istringstream in(qmtest::entities_of(dump));
  for (std::string line; std::getline(in, line);)
    if (has(line, " \"" + layer + "\" ") == keep) out.push_back(line);
  return out;
}

const char* kToTheBottomXDrawing =
    "load\n"
    "dialog ok\n"
    "page ID_QUILLMAR_TOTALREIN enter\n"
    "cmd QM_TOTALREIN_TABLE\n"
    "point 200 180\n"
    "cmd QM_TOTALREIN_CONT\n"
    "dialog ok position=2 direction=1\n";

class WorkingSaveScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(qmtest::write_demo_raft_for_the_save(dir_.path(), error)) << error;
    std::ofstream(dir_ / "Tarvik.ini") << "kind 2004\n";
  }
  qmtest::ScratchDir dir_;
};

TEST_F(WorkingSaveScenario, TheDrawingIsSavedWithTitleFrameAndScheduleAndThePlanComesBack) {
  auto reviewed = qmtest::run_qmhost_reviewed(dir_.path(),
                                              std::string(kToTheBottomXDrawing) +
                                                  "cmd QM_WORKSAVE\n"
                                                  "dialog sheet name=PLAN1 frame=1\n"
                                                  "dialog ok sheet=1\n"
                                                  "dialog ok\n"
                                                  "move 10000 10000\n"
                                                  "move -15000 -12000\n"
                                                  "point -20000 -15000\n"
                                                  "msgbox ok\n"
                                                  "export plan.png\n"
                                                  "export plan.txt\n"
                                                  "export-figure PLAN1.T saved.png\n"
                                                  "export-figure plan1.t saved.txt\n",
                                              qmtest::reviewed_dir("working-save"));
  const auto& run = reviewed.run;
  ASSERT_EQ(run.exit_code, 0) << run.transcript;
  EXPECT_TRUE(reviewed.dumps);
  const std::string t = qmtest::command_part(run.transcript, "QM_WORKSAVE", 1);
  // The report first, Notepad started without waiting, then the dialog on the proposal.
  const size_t report = t.find("file renamed: Prompt.TXT.TMP -> Prompt.TXT");
  const size_t notepad = t.find("launch program \"NOTEPAD.EXE .\\Prompt.TXT\" (show mode 5)");
  const size_t dialog = t.find("dialog \"请输入\"\n  name: text \"存图文件名称\" = \"DEMO板底-X向\"\n"
                               "  title: text \"  工程图名称\" = \"筏板配筋图\"");
  ASSERT_NE(dialog, std::string::npos) << t;
  EXPECT_LT(report, notepad);
  EXPECT_LT(notepad, dialog);
  EXPECT_NE(t.find("dialog \"输入图纸尺寸\"", dialog), std::string::npos);
  // Worked by hand from the fixture's bottom X bars: mark 8 is the support group without size labels,
  // mark 7 the column-bottom bars without their content label.
  EXPECT_EQ(qmtest::read_file(dir_ / "Prompt.TXT"),
            qmp::utf8_to_gbk("  图面上有下列钢筋号(支座钢筋)没有标注尺寸:\r\n    8  \r\n"
                             "  图面上有下列钢筋号没有标注其直径和间距:\r\n    7  \r\n"));
  // The copy, message 19, then the plan from the host's figure.
  const size_t copied = t.find("figure copied: DEMO-RAFT1.T -> PLAN1.T");
  const size_t message = t.find("message box [] 图形已保存在工程目录中 ! (ok)");
  const size_t back = t.find("figure copied: HOSTPLAN.T -> DEMO-RAFT1.T");
  ASSERT_NE(copied, std::string::npos) << t;
  EXPECT_LT(copied, message);
  EXPECT_LT(message, back);
  EXPECT_NE(t.find("figure opened: DEMO-RAFT1.T", back), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "PLAN1.T"));

  // The saved drawing: the title on the frame's layer, the frame, the schedule; the screen the plan alone.
  const std::string saved = qmtest::read_file(dir_ / "saved.txt"), plan = qmtest::read_file(dir_ / "plan.txt");
  // The title centred under the net (x from 0 to 18000), on the frame's layer.
  const std::vector<std::string> on_frame_layer = lines_on(saved, "图框");
  ASSERT_FALSE(on_frame_layer.empty()) << saved;
  EXPECT_TRUE(has(on_frame_layer[0], "text \"图框\"") && has(on_frame_layer[0], " 9000.00,") &&
              has(on_frame_layer[0], "\"筏板配筋图\""))
      << on_frame_layer[0];
  // Sheet #2 at 1:100, worked by hand: the inner frame 100 (594 - 35) by 100 (420 - 20) from the click.
  EXPECT_TRUE(has(saved, "polyline \"L310\" tag=0 colour=14 type=0 width=2 -20000.00,-15000.00 35900.00,-15000.00 "
                         "35900.00,25000.00 -20000.00,25000.00 -20000.00,-15000.00"))
      << saved;
  EXPECT_TRUE(has(saved, "钢筋表")) << saved;
  EXPECT_FALSE(has(plan, "\"筏板配筋图\"") || has(plan, "\"L310\"") || has(plan, "钢筋表")) << plan;
  EXPECT_TRUE(std::filesystem::exists(dir_ / "saved.png"));
}

// What the engineer meets besides: a refused name, a drawing replaced only after Yes, the Chinese
// default name found again, a name the file system refuses, and Cancel.
TEST_F(WorkingSaveScenario, RefusedNamesReplacingTheDefaultNameAndCancel) {
  std::string too_long;  // 252 bytes in GBK, 378 in UTF-8: more than a file name can hold on disk
  for (int k = 0; k < 126; ++k) too_long += "图";
  auto r = qmtest::run_qmhost(dir_.path(),
                              std::string(kToTheBottomXDrawing) +
                                  // 1: a name with a folder, then PLAN1 with a frame.
                                  "cmd QM_WORKSAVE\n"
                                  "dialog ok name=../PLAN\n"
                                  "msgbox ok\n"
                                  "dialog ok name=PLAN1 frame=1\n"
                                  "point 0 0\n"
                                  "msgbox ok\n"
                                  "export-figure PLAN1.T first.dxf\n"
                                  // 2: PLAN1 again without the frame: No, then Yes.
                                  "cmd QM_WORKSAVE\n"
                                  "dialog ok name=PLAN1\n"
                                  "msgbox no\n"
                                  "dialog ok\n"
                                  "msgbox yes\n"
                                  "msgbox ok\n"
                                  "export-figure PLAN1.T second.dxf\n"
                                  // 3, 4: the default name, twice.
                                  "cmd QM_WORKSAVE\n"
                                  "dialog ok\n"
                                  "msgbox ok\n"
                                  "cmd QM_WORKSAVE\n"
                                  "dialog ok\n"
                                  "msgbox yes\n"
                                  "msgbox ok\n"
                                  "export-figure DEMO板底-X向.T default.dxf\n"
                                  // 5: a name too long for the file system.
                                  "cmd QM_WORKSAVE\n"
                                  "dialog ok name=" +
                                  too_long +
                                  "\n"
                                  "msgbox ok\n"
                                  // 6: Cancel.
                                  "cmd QM_WORKSAVE\n"
                                  "dialog cancel\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string first = qmtest::command_part(r.transcript, "QM_WORKSAVE", 1);
  EXPECT_TRUE(has(first, "message box [] 存图文件名称不能为空, 也不能含有")) << first;
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "PLAN.T"));
  const std::string second = qmtest::command_part(r.transcript, "QM_WORKSAVE", 2);
  const size_t asked = second.find("图形文件: PLAN1.T 已经存在, 要替换?");
  ASSERT_NE(asked, std::string::npos) << second;
  EXPECT_NE(second.find("图形文件: PLAN1.T 已经存在, 要替换?", asked + 1), std::string::npos) << "asked again";
  EXPECT_TRUE(has(second, "figure copied: DEMO-RAFT1.T -> PLAN1.T"));
  const std::string first_dxf = qmtest::read_file(dir_ / "first.dxf"), second_dxf = qmtest::read_file(dir_ / "second.dxf");
  EXPECT_TRUE(has(first_dxf, "\nL310\n"));
  EXPECT_FALSE(has(second_dxf, "\nL310\n")) << "Yes replaced the drawing with the frame";
  // The Chinese default name is a file on disk and is found by name again.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "DEMO板底-X向.T"));
  EXPECT_TRUE(has(qmtest::command_part(r.transcript, "QM_WORKSAVE", 4), "图形文件: DEMO板底-X向.T 已经存在, 要替换?"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "default.dxf"));
  // A copy the file system refused: our message and not message 19; the plan is back all the same.
  const std::string fifth = qmtest::command_part(r.transcript, "QM_WORKSAVE", 5);
  EXPECT_TRUE(has(fifth, "figure not copied: DEMO-RAFT1.T -> " + too_long + ".T")) << fifth;
  EXPECT_TRUE(has(fifth, "message box [Quillmar] 图形没有保存, 文件无法写入: " + too_long + ".T")) << fifth;
  EXPECT_FALSE(has(fifth, "图形已保存在工程目录中"));
  EXPECT_TRUE(has(fifth, "figure copied: HOSTPLAN.T -> DEMO-RAFT1.T"));
  // Cancel: the report and nothing else.
  const std::string sixth = qmtest::command_part(r.transcript, "QM_WORKSAVE", 6);
  EXPECT_TRUE(has(sixth, "file renamed: Prompt.TXT.TMP -> Prompt.TXT"));
  EXPECT_FALSE(has(sixth, "figure ") || has(sixth, "Quillmar.TAB") || has(sixth, "message box")) << sixth;
}

// The save goes on to put the plan back by copying the host's figure over the slab drawing: saved
// under the slab drawing's name the drawing would be overwritten at once, under the host figure's
// name the plan would not come back. Either is refused with our message, whatever the case typed,
// and nothing is drawn or copied.
TEST_F(WorkingSaveScenario, TheSlabDrawingAndTheHostFigureAreNoNamesToSaveUnder) {
  auto r = qmtest::run_qmhost(dir_.path(), std::string(kToTheBottomXDrawing) +
                                               "cmd QM_WORKSAVE\n"
                                               "dialog ok name=demo-raft1\n"
                                               "msgbox yes\n"
                                               "msgbox ok\n"
                                               "cmd QM_WORKSAVE\n"
                                               "dialog ok name=HOSTPLAN\n"
                                               "msgbox yes\n"
                                               "msgbox ok\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  for (const char* name : {"demo-raft1.T", "HOSTPLAN.T"}) {
    const std::string t = qmtest::command_part(r.transcript, "QM_WORKSAVE", name[0] == 'd' ? 1 : 2);
    EXPECT_TRUE(has(t, std::string("message box [Quillmar] 图形没有保存, 不能存在正在使用的图形文件上: ") + name)) << t;
    EXPECT_FALSE(has(t, "图形已保存在工程目录中") || has(t, "figure copied") || has(t, "figure saved")) << t;
  }
}

// During a same-number check the marks are the check's forced user numbers; the saved drawing carries
// the engineer's automatic ones, and the check is still on afterwards until a command below 18.
TEST(WorkingSaveDuringACheck, TheSavedDrawingCarriesTheEngineersMarksAndTheCheckStaysOn) {
  qmtest::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(qmtest::write_demo_raft_for_the_working_drawing(dir.path(), error)) << error;
  std::ofstream(dir / "Tarvik.ini") << "kind 2004\n";
  auto r = qmtest::run_qmhost(dir.path(),
                              "load\n"
                              "dialog ok\n"
                              "page ID_QUILLMAR_TOTALREIN enter\n"
                              "cmd QM_TOTALREIN_TABLE\n"
                              "point 200 180\n"
                              "cmd QM_TOTALREIN_SAMECHECK\n"
                              "dialog ok number=6\n"
                              "cmd QM_WORKSAVE\n"
                              "dialog ok name=CHECKED\n"
                              "msgbox ok\n"
                              "export-figure CHECKED.T checked.txt\n"
                              "cmd QM_TOTALREIN_CELL\n"
                              "cmd QM_WORKSAVE\n"
                              "dialog ok name=PLAIN\n"
                              "msgbox ok\n"
                              "export-figure PLAIN.T plain.txt\n");
  ASSERT_EQ(r.exit_code, 0) << r.transcript;
  const std::string hidden = "window \"查看: 钢筋明细表\" hidden";
  const size_t cell = r.transcript.find("command \"QM_TOTALREIN_CELL\"");
  ASSERT_NE(cell, std::string::npos);
  EXPECT_GT(r.transcript.find(hidden), cell) << "the check's viewer stayed through the save";
  // Apart from the check's highlights the two drawings are one: the same marks, the same schedule.
  const std::string checked = qmtest::read_file(dir / "checked.txt"), plain = qmtest::read_file(dir / "plain.txt");
  EXPECT_FALSE(lines_on(checked, "L10015").empty()) << "the check's highlights were on the screen";
  EXPECT_EQ(lines_on(checked, "L10015", false), lines_on(plain, "L10015", false));
}

}  // namespace
