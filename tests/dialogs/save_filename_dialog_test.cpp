// The save dialog of the working drawing driven through the headless driver: the names it refuses and
// the ones it takes, the question before an existing drawing is replaced, the room of the caller's
// texts, and the sheet it hands to the nested sheet-size dialog and takes back.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "dialogs/input_dialogs.h"
#include "fixtures/test_paths.h"
#include "platform/host/script_queue.h"
#include "platform/ui_script.h"

namespace {

void no_sketch(const int32_t&, const int32_t&, const int32_t&, const float&, const float&, const float&,
               const float&) {}

// The dialog's arguments as the save command passes them: 256-byte texts, blank after their lengths.
struct Save {
  int32_t sheet = 1, widening = 0, lengthening = 0, turn = 0, frame = 0;
  float b = 420, l = 594, c = 10, a = 25;
  int32_t name_length = 0, title_length = 0, ok = -1;
  char name[256], title[256];
  explicit Save(const std::string& proposed = "DEMO", const std::string& drawing_title = qm::GBK("筏板配筋图")) {
    std::memset(name, ' ', sizeof name);
    std::memset(title, ' ', sizeof title);
    std::memcpy(name, proposed.data(), proposed.size());
    name[proposed.size()] = '\0';
    name_length = static_cast<int32_t>(proposed.size());
    std::memcpy(title, drawing_title.data(), drawing_title.size());
    title_length = static_cast<int32_t>(drawing_title.size());
  }
  void run() {
    qm::DLG_SAVE_FILENAME(sheet, widening, lengthening, b, l, c, a, turn, frame, name_length, ok, name, title_length,
                          title, no_sketch);
  }
  std::string name_given() const { return std::string(name, static_cast<size_t>(name_length)); }
  std::string title_given() const { return std::string(title, static_cast<size_t>(title_length)); }
};

// One answer whose value may hold blanks, which a script line's words cannot.
void answer_with(const std::string& button, const std::string& setting) {
  qmp::ScriptAnswer a;
  a.verb = "dialog";
  a.args = {button, setting};
  a.line = 99;
  qmp::ScriptQueue::instance().push(a);
}

class SaveFileNameDialog : public ::testing::Test {
 protected:
  qmtest::ScratchDir project_;
  qmtest::CurrentDir in_{project_.path()};
  qmtest::ScriptedAnswers script_;
};

TEST_F(SaveFileNameDialog, OpensOnTheProposalWithTheSheetButtonGreyedUntilTheFrameIsWanted) {
  script_.answer("dialog look");
  script_.answer("dialog look frame=1");
  script_.answer("dialog look frame=0");
  script_.answer("dialog cancel");
  Save s(qm::GBK("DEMO板底-X向"));
  s.run();
  EXPECT_EQ(s.ok, 0);
  EXPECT_EQ(s.name_given(), qm::GBK("DEMO板底-X向")) << "Cancel changes nothing";
  const std::string t = script_.transcript();
  EXPECT_NE(t.find("dialog \"请输入\"\n"
                   "  name: text \"存图文件名称\" = \"DEMO板底-X向\"\n"
                   "  title: text \"  工程图名称\" = \"筏板配筋图\"\n"
                   "  frame: check \"要插入图框\" = 0\n"
                   "  sheet: button \"设图纸尺寸...\" (greyed)\n"
                   "  ok: button \"确 认\"\n"
                   "  cancel: button \"取 消\"\n"),
            std::string::npos)
      << t;
  const size_t on = t.find("answered look frame=1"), off = t.find("answered look frame=0");
  ASSERT_NE(off, std::string::npos) << t;
  EXPECT_NE(t.substr(on, off - on).find("  sheet: button \"设图纸尺寸...\"\n"), std::string::npos) << t;
  EXPECT_NE(t.substr(off).find("  sheet: button \"设图纸尺寸...\" (greyed)\n"), std::string::npos) << t;
}

// A name is a file name in the project folder only: each of these shows the message, and the
// dialog stays open with what was typed until the engineer gives up.
TEST_F(SaveFileNameDialog, ANameThatLeavesTheProjectFolderOrIsEmptyIsRefused) {
  const std::string refused[] = {"../PLAN", "a/b", "a\\b", "C:x", "P*", "P?", "a<b", "a>b", "a|b", "a\"b",
                                 "a..b", "", "   ", std::string("a\tb"), std::string("a\x7f" "b")};
  for (const std::string& name : refused) {
    qmtest::ScriptedAnswers script;
    answer_with("ok", "name=" + name);
    script.answer("msgbox ok");
    script.answer("dialog cancel");
    Save s;
    s.run();
    EXPECT_EQ(s.ok, 0) << "[" << name << "]";
    EXPECT_TRUE(script.shows("message box [] 存图文件名称不能为空, 也不能含有")) << "[" << name << "]\n"
                                                                              << script.transcript();
    EXPECT_EQ(s.name_given(), "DEMO");
    EXPECT_FALSE(script.failed()) << script.failure();
    EXPECT_FALSE(script.left_over()) << "[" << name << "]: the dialog closed";
  }
}

// GBK characters whose second byte is the backslash or the bar are characters, not separators; the
// blanks round a name are not part of it, those inside are.
TEST_F(SaveFileNameDialog, ANameIsTakenWithoutItsOuterBlanksAndGbkCharactersAreNotSeparators) {
  struct Case {
    std::string typed, taken;
  } cases[] = {{"  PLAN1  ", "PLAN1"}, {"PLAN 2", "PLAN 2"}, {"乗億", qm::GBK("乗億")}, {"x.T", "x.T"}};
  for (const Case& c : cases) {
    qmtest::ScriptedAnswers script;
    answer_with("ok", "name=" + c.typed);
    Save s;
    s.run();
    EXPECT_EQ(s.ok, 1) << c.typed << script.transcript();
    EXPECT_EQ(s.name_given(), c.taken) << c.typed;
    EXPECT_EQ(s.name[s.name_length], ' ') << "blanks after the name, as the caller's text had";
    EXPECT_EQ(s.title_given(), qm::GBK("筏板配筋图"));
    EXPECT_FALSE(script.shows("message box")) << c.typed;
  }
}

TEST_F(SaveFileNameDialog, AnExistingDrawingIsReplacedOnlyAfterYes) {
  std::ofstream(project_ / "PLAN1.T") << "0\nEOF\n";
  script_.answer("dialog ok name=plan1");
  script_.answer("msgbox no");
  script_.answer("dialog look");
  script_.answer("dialog ok");
  script_.answer("msgbox yes");
  Save s;
  s.run();
  EXPECT_EQ(s.ok, 1);
  EXPECT_EQ(s.name_given(), "plan1");
  const std::string t = script_.transcript();
  // Found whatever the case of its name, as on the host's file system; No kept the dialog with the name.
  EXPECT_NE(t.find("message box [] 图形文件: plan1.T 已经存在, 要替换? (yes/no, question icon)\n  answered no"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("  answered look\n"), std::string::npos);
  EXPECT_NE(t.substr(t.find("  answered look\n")).find("name: text \"存图文件名称\" = \"plan1\""), std::string::npos) << t;
  EXPECT_FALSE(script_.left_over());
}

// The caller's texts hold 256 bytes: the name field takes 253, so ".T" and the NUL still fit, the title
// 255; both are cut at a whole character.
TEST_F(SaveFileNameDialog, TheNameAndTheTitleAreCutToTheCallersTextsAtAWholeCharacter) {
  std::string wide;
  for (int k = 0; k < 130; ++k) wide += "图";  // 260 bytes in GBK
  script_.answer("dialog ok name=" + std::string(300, 'n') + " title=" + std::string(300, 't'));
  Save s;
  s.run();
  EXPECT_EQ(s.name_length, 253);
  EXPECT_EQ(s.title_length, 255);
  EXPECT_EQ(s.name_given(), std::string(253, 'n'));

  qmtest::ScriptedAnswers script;
  script.answer("dialog ok name=" + wide + " title=" + wide);
  Save t;
  t.run();
  EXPECT_EQ(t.name_length, 252) << "126 characters: the 127th would not leave room for \".T\"";
  EXPECT_EQ(t.title_length, 254);
  EXPECT_EQ(t.name_given().substr(0, 2), qm::GBK("图"));
}

// The nested dialog opens on this dialog's sheet, with the user column of the caller's sizes, and its
// answer comes back on OK; sheets #1 to #4 are worked out from the table as the dialog opens.
TEST_F(SaveFileNameDialog, TheSheetButtonOpensTheSheetDialogOnTheDialogsSheetAndTakesItsAnswer) {
  script_.answer("dialog sheet frame=1");
  script_.answer("dialog look");
  script_.answer("dialog ok sheet=1 lengthening=2");
  script_.answer("dialog ok");
  Save s;
  s.sheet = 3, s.widening = 4, s.b = 480, s.l = 960, s.c = 1, s.a = 2;
  s.run();
  ASSERT_EQ(s.ok, 1);
  EXPECT_EQ(s.frame, 1);
  EXPECT_EQ(s.sheet, 1);
  EXPECT_EQ(s.lengthening, 2);
  EXPECT_FLOAT_EQ(s.l, 742.5f) << "594 x (1 + 2/8), worked by hand";
  EXPECT_FLOAT_EQ(s.b, 630.0f) << "420 x (1 + 4/8): the widening came along";
  EXPECT_FLOAT_EQ(s.c, 10.0f);
  EXPECT_FLOAT_EQ(s.a, 25.0f);
  const std::string t = script_.transcript();
  const size_t nested = t.find("dialog \"输入图纸尺寸\"");
  ASSERT_NE(nested, std::string::npos) << t;
  EXPECT_NE(t.find("sheet: combo \"图纸号\" = 3", nested), std::string::npos) << t;
  EXPECT_NE(t.find("widening: combo \"图纸加宽比例\" = 4", nested), std::string::npos) << t;

  // Cancel in the nested dialog keeps this one's sheet; #4 widened by 4/8 was worked out on opening.
  qmtest::ScriptedAnswers script;
  script.answer("dialog sheet frame=1");
  script.answer("dialog cancel sheet=4");
  script.answer("dialog ok");
  Save u;
  u.sheet = 3, u.widening = 4, u.b = 480, u.l = 960, u.c = 1, u.a = 2;
  u.run();
  ASSERT_EQ(u.ok, 1);
  EXPECT_EQ(u.sheet, 3);
  EXPECT_FLOAT_EQ(u.b, 315.0f) << "210 x 1.5";
  EXPECT_FLOAT_EQ(u.l, 297.0f);
  EXPECT_FLOAT_EQ(u.c, 5.0f);
  EXPECT_FLOAT_EQ(u.a, 25.0f);

  // The user's own sheet keeps the caller's sizes and margins, and offers them to the nested dialog.
  qmtest::ScriptedAnswers own;
  own.answer("dialog sheet frame=1");
  own.answer("dialog ok");
  own.answer("dialog ok");
  Save v;
  v.sheet = 4, v.b = 480, v.l = 960, v.c = 12, v.a = 30;
  v.run();
  ASSERT_EQ(v.ok, 1);
  EXPECT_TRUE(own.shows("b: real \"B\" = \"480.0\"")) << own.transcript();
  EXPECT_FLOAT_EQ(v.b, 480.0f);
  EXPECT_FLOAT_EQ(v.l, 960.0f);
  EXPECT_FLOAT_EQ(v.c, 5.0f) << "the sheet dialog's margin of the user sheet";
}

}  // namespace
