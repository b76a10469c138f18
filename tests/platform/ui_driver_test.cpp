// The headless UI driver: the dialog in the transcript, the script's answers applied as a person's
// clicks, Esc for an empty queue, and failures that name the script line.
#include <gtest/gtest.h>

#include "platform/host/encoding.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui_script.h"

namespace {

using qmp::DataExchange;
using qmp::Dialog;

// Runs dialogs and message boxes without a screen, with script lines standing in for a person.
// SampleDlg offers several kinds of control and notes its handler calls in events, while
// ScriptedAnswers holds the queued answers and the transcript. Answers must be queued before
// run_modal, which lists the dialog, applies the ID=VALUE settings and then presses the named
// button; an empty queue counts as Esc. After an accepted OK the values are in the dialog's
// members, by way of do_exchange. The last test puts another driver in place of the headless one.
class SampleDlg : public Dialog {
 public:
  int size = 10;
  int shape = 0;
  int on = 0;
  int picks = 0;
  // Switches pre_translate_enter between leaving Enter to the driver and using it to move the
  // focus.
  bool enter_moves = false;
  std::vector<std::string> events;
  SampleDlg() : Dialog(qmp::utf8_to_gbk("样本")) {
    add_static("note", qmp::utf8_to_gbk("第一行\n第二行"));
    add_edit_int("size", qmp::utf8_to_gbk("尺寸"));
    add_radio("shape", "shape", {"round", "square", "star"});
    add_check("on", "on");
    add_list("lines", "lines").items = {"x", "y"};
    add_button("pick", "pick >>");
    add_button("greyed", "greyed").enabled = false;
    add_picture("preview", 120, 80);
    add_button("ok", "OK");
    add_button("cancel", "Cancel");
    // Greys only "star", so that a script can name a button that exists but cannot be chosen.
    control("shape").item_enabled[2] = false;
  }
  // One routine serves both directions: the starting 10 reaches the size box through it, and an
  // accepted OK brings the edited text back into size. The ids must be those given in the
  // constructor.
  void do_exchange(DataExchange& dx) override {
    dx.integer("size", size);
    dx.radio("shape", shape);
    dx.check("on", on);
  }
  // Returning true means that Enter has been used up and the dialog stays open. With false, Enter
  // acts as OK, which is how "dialog enter size=7" ends with kEndOk.
  bool pre_translate_enter() override {
    if (!enter_moves) return false;
    focus_next();
    return true;
  }
  // Check boxes report here as well as buttons, so the id decides. Only pick ends the dialog, with
  // a code that differs from both OK and Cancel.
  void on_click(const std::string& id) override {
    events.push_back("click " + id);
    if (id == "pick") {
      ++picks;
      end(qmp::kEndOwn);
    }
  }
  void on_edit_change(const std::string& id) override { events.push_back("change " + id); }
  void on_focus_lost(const std::string& id) override { events.push_back("lost " + id); }
  void on_selection(const std::string& id) override { events.push_back("select " + id); }
  void on_paint_picture(const std::string& id) override { events.push_back("paint " + id); }
};

TEST(HeadlessUiDriver, WritesTheCaptionAndEveryControlWithIdLabelAndValue) {
  qmtest::ScriptedAnswers script;
  SampleDlg dlg;
  dlg.run_modal();
  // Controls appear in the order they were added, with the starting values of the members. The
  // dialog's texts are GBK but the transcript is UTF-8, and a line break within a label is written
  // as \n so that a control keeps to one line. The list shows -1 because nothing is selected.
  std::string expected =
      "dialog \"样本\"\n"
      "  note: static \"第一行\\n第二行\"\n"
      "  size: integer \"尺寸\" = \"10\"\n"
      "  shape: radio \"shape\" = 0 [0 \"round\", 1 \"square\", 2 \"star\" (greyed)]\n"
      "  on: check \"on\" = 0\n"
      "  lines: list \"lines\" = -1 [0 \"x\", 1 \"y\"]\n"
      "  pick: button \"pick >>\"\n"
      "  greyed: button \"greyed\" (greyed)\n"
      "  preview: picture \"\" 120x80\n"
      "  ok: button \"OK\"\n"
      "  cancel: button \"Cancel\"\n"
      "  answered Esc\n";
  EXPECT_EQ(script.transcript(), expected);
  EXPECT_EQ(dlg.events, std::vector<std::string>{"paint preview"});  // painted once as it opened
}

TEST(HeadlessUiDriver, AppliesAnswersAsClicksAndFailsOnWhatAPersonCouldNotDo) {
  struct Case {
    // An answer is its kind, then the button, then any settings as ID=VALUE.
    const char* answer;
    int end_code;
    int size, shape, on;
    // An answer that cannot be carried out is recorded as a failure and the dialog ends with
    // kEndCancel, so the command under test still returns.
    const char* failure;  // nullptr: the run goes on
  } cases[] = {
      {"dialog ok size=25 shape=1 on=1", qmp::kEndOk, 25, 1, 1, nullptr},
      {"dialog cancel size=25", qmp::kEndCancel, 10, 0, 0, nullptr},
      {"dialog esc", qmp::kEndCancel, 10, 0, 0, nullptr},
      {"dialog enter size=7", qmp::kEndOk, 7, 0, 0, nullptr},
      {"dialog pick", qmp::kEndOwn, 10, 0, 0, nullptr},
      {"dialog ok width=3", qmp::kEndCancel, 10, 0, 0, "script line 1: the dialog \"样本\" has no control \"width\""},
      {"dialog ok shape=2", qmp::kEndCancel, 10, 0, 0, "script line 1: button 2 of \"shape\" is greyed"},
      {"dialog ok shape=3", qmp::kEndCancel, 10, 0, 0, "script line 1: the radio group \"shape\" has no button 3"},
      {"dialog ok on=yes", qmp::kEndCancel, 10, 0, 0, "script line 1: the check box \"on\" takes 0 or 1"},
      {"dialog greyed", qmp::kEndCancel, 10, 0, 0, "script line 1: the button \"greyed\" is greyed"},
      {"dialog apply", qmp::kEndCancel, 10, 0, 0, "script line 1: the dialog \"样本\" has no button \"apply\""},
      {"dialog ok note=1", qmp::kEndCancel, 10, 0, 0, "script line 1: the control \"note\" takes no value"},
      {"dialog ok size", qmp::kEndCancel, 10, 0, 0, "script line 1: \"size\" is not ID=VALUE"},
      {"msgbox ok", qmp::kEndCancel, 10, 0, 0, "script line 1: the module asked for a dialog answer"},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    script.answer(c.answer);
    SampleDlg dlg;
    int code = dlg.run_modal();
    EXPECT_EQ(code, c.end_code) << c.answer;
    // The members are compared only after OK. For the other end codes a row checks the code and
    // the failure.
    if (code == qmp::kEndOk) {
      EXPECT_EQ(dlg.size, c.size) << c.answer;
      EXPECT_EQ(dlg.shape, c.shape) << c.answer;
      EXPECT_EQ(dlg.on, c.on) << c.answer;
    }
    EXPECT_EQ(script.failed(), c.failure != nullptr) << c.answer << ": " << script.failure();
    if (c.failure) {
      // rfind with position 0 tests for a beginning, so the message may go on after the expected
      // text.
      EXPECT_EQ(script.failure().rfind(c.failure, 0), 0u) << script.failure();
    }
  }
}

TEST(HeadlessUiDriver, RunsTheHandlersInTheOrderAPersonCausesThem) {
  qmtest::ScriptedAnswers script;
  // pick is written first but pressed last, after the settings have been applied from left to
  // right. Moving to the next control takes the focus from the one before, so "lost size" comes
  // between "change size" and "select lines". The second on=1 changes nothing and adds no event.
  script.answer("dialog pick size=5 lines=1 on=1 on=1");
  SampleDlg dlg;
  dlg.run_modal();
  // Setting the box to what it already shows is no click; pressing a button takes the focus.
  std::vector<std::string> expected = {"paint preview", "change size",  "lost size", "select lines",
                                       "lost lines",    "click on",     "lost on",   "click pick"};
  EXPECT_EQ(dlg.events, expected);
  EXPECT_EQ(dlg.picks, 1);
}

TEST(HeadlessUiDriver, EnterTakenByTheDialogMovesTheFocusAndLeavesItOpen) {
  qmtest::ScriptedAnswers script;
  // This answer sets the size and moves the focus but does not close the dialog, so a second one
  // is needed to press OK.
  script.answer("dialog enter size=30");
  script.answer("dialog ok");
  SampleDlg dlg;
  dlg.enter_moves = true;
  EXPECT_EQ(dlg.run_modal(), qmp::kEndOk);
  EXPECT_EQ(dlg.size, 30);
  // Both searches must stop at the same place, which makes the Enter answer the first one in the
  // transcript.
  EXPECT_EQ(script.transcript().find("answered enter size=30"), script.transcript().find("answered"));
  // Events 0 and 1 are the first painting and the change of size.
  EXPECT_EQ(dlg.events[2], "lost size");  // Enter moved the focus on before OK was pressed
  EXPECT_FALSE(script.failed());
}

TEST(HeadlessUiDriver, ADialogRefusingOkShowsItselfAgainForTheNextAnswer) {
  qmtest::ScriptedAnswers script;
  // abc is no integer, so OK is refused and a message box appears. It takes the second answer, and
  // the dialog, still open, takes the third; the three must be queued in this order.
  script.answer("dialog ok size=abc");
  script.answer("msgbox ok");
  script.answer("dialog ok size=12");
  SampleDlg dlg;
  EXPECT_EQ(dlg.run_modal(), qmp::kEndOk);
  EXPECT_EQ(dlg.size, 12);
  EXPECT_EQ(script.transcript().find("dialog \"样本\""), 0u);
  // The second listing shows the refused text as typed, not the old 10.
  EXPECT_NE(script.transcript().find("size: integer \"尺寸\" = \"abc\""), std::string::npos);
  EXPECT_FALSE(script.failed());
}

// Both ways out are overridden to do nothing, so neither OK nor Esc ends this dialog by itself.
class NoEscapeDlg : public Dialog {
 public:
  NoEscapeDlg() : Dialog("stubborn") { add_button("ok", "OK"); }
  void on_cancel() override {}
  void on_ok() override {}
};

// The only answer is spent on an OK without effect, and the Esc that follows for the empty queue
// is ignored too. The driver must then close the dialog itself, or run_modal would never return.
TEST(HeadlessUiDriver, ADialogThatRefusesEvenEscIsClosedSoTheCommandEnds) {
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok");
  NoEscapeDlg dlg;
  EXPECT_EQ(dlg.run_modal(), qmp::kEndCancel);
}

TEST(HeadlessUiDriver, AnswersMessageBoxesByTheirButtons) {
  using qmp::MsgBoxResult;
  using qmp::MsgBoxStyle;
  // With no answer the box gives its most cautious button: Cancel where there is one, No for
  // YesNo, and Ok when it is alone. An answer that does not suit the box gives that same result
  // but is also recorded as a failure.
  struct Case {
    MsgBoxStyle style;
    const char* answer;  // nullptr: the queue is empty
    MsgBoxResult result;
    bool fails;
  } cases[] = {
      {MsgBoxStyle::Ok, nullptr, MsgBoxResult::Ok, false},
      {MsgBoxStyle::YesNo, nullptr, MsgBoxResult::No, false},
      {MsgBoxStyle::OkCancel, nullptr, MsgBoxResult::Cancel, false},
      {MsgBoxStyle::YesNoCancel, nullptr, MsgBoxResult::Cancel, false},
      {MsgBoxStyle::YesNo, "msgbox yes", MsgBoxResult::Yes, false},
      {MsgBoxStyle::OkCancel, "msgbox ok", MsgBoxResult::Ok, false},
      {MsgBoxStyle::YesNoCancel, "msgbox no", MsgBoxResult::No, false},
      {MsgBoxStyle::YesNo, "msgbox ok", MsgBoxResult::No, true},
      {MsgBoxStyle::Ok, "dialog ok", MsgBoxResult::Ok, true},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    EXPECT_EQ(qmp::MessageBoxGbk(qmp::utf8_to_gbk("要初始化锚固长度 ?"), "", c.style), c.result)
        << (c.answer ? c.answer : "Esc");
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
    // The text is in the transcript even when the answer is wrong, and in UTF-8 although it was
    // passed as GBK.
    EXPECT_TRUE(script.shows("要初始化锚固长度 ?"));
  }
}

// A minimal replacement that counts dialogs and presses OK through the window's own person_press,
// so the dialog still ends by its normal path. Message boxes get Yes without being looked at.
class RecordingDriver : public qmp::UiDriver {
 public:
  int dialogs = 0;
  void run_modal(qmp::ModalWindow& window) override {
    ++dialogs;
    window.person_press("ok");
  }
  qmp::MsgBoxResult message_box(std::string_view, std::string_view, qmp::MsgBoxStyle, qmp::MsgBoxIcon) override {
    return qmp::MsgBoxResult::Yes;
  }
  void modeless_changed(const qmp::ModelessWindow&, std::string_view) override {}
};

TEST(HeadlessUiDriver, AnotherDriverCanTakeItsPlace) {
  RecordingDriver mine;
  // set_ui_driver hands back the driver it replaces. mine is a local object, so the old driver has
  // to be put back before the test returns; the checks in between are EXPECT, which do not leave
  // the function early.
  qmp::UiDriver* before = qmp::set_ui_driver(&mine);
  SampleDlg dlg;
  EXPECT_EQ(dlg.run_modal(), qmp::kEndOk);
  EXPECT_EQ(qmp::MessageBoxGbk("?", "", qmp::MsgBoxStyle::YesNo), qmp::MsgBoxResult::Yes);
  EXPECT_EQ(mine.dialogs, 1);
  qmp::set_ui_driver(before);
  EXPECT_EQ(&qmp::ui_driver(), before);
}

}  // namespace
