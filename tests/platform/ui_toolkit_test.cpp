// The dialog toolkit: data exchange both ways, focus and its loss, sheets of pages, the modeless window.
#include <gtest/gtest.h>

#include "platform/host/encoding.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui_script.h"

namespace {

using qmp::DataExchange;
using qmp::Dialog;

// These tests drive dialogs in process and check three things: the members bound to controls, the
// controls' own text and value, and the captured transcript. With exchange(false) members go out
// to the controls, and exchange(true) reads them back and returns false when a control's text is
// refused. Modal runs take their answers from the queue that ScriptedAnswers fills, so answers
// must be queued before run_modal; a run that finds none ends as Esc. The small dialog and page
// classes record what their handlers were told, so the tests can check the calls afterwards.
class NumbersDlg : public Dialog {
 public:
  int count = 0;
  float length = 0;
  std::string name;
  int flag = 0;
  int choice = -1;
  std::vector<std::string> lost;
  NumbersDlg() : Dialog("numbers") {
    add_static("title", "t");
    add_edit_int("count", "n");
    add_edit_real("length", "l");
    add_edit_text("name", "s", 6);
    add_check("flag", "f");
    add_radio("choice", "c", {"a", "b", "c"});
    add_button("ok", "OK");
  }
  // One list of bindings serves both directions, with dx deciding which way values move. Each id
  // must match a control added in the constructor.
  void do_exchange(DataExchange& dx) override {
    dx.integer("count", count);
    dx.real("length", length);
    dx.text("name", name);
    dx.check("flag", flag);
    dx.radio("choice", choice);
  }
  void on_focus_lost(const std::string& id) override { lost.push_back(id); }
};

TEST(DialogToolkit, ShowsRealsWithSixSignificantDigits) {
  // The cases sit on both sides of six digits: 100000 has exactly six and stays plain, while
  // 1234567 has seven and is rounded to 1.23457e+06.
  struct Case {
    float value;
    const char* shown;
  } cases[] = {{12.5f, "12.5"}, {0.1f, "0.1"}, {100000.f, "100000"}, {1234567.f, "1.23457e+06"}, {-0.000125f, "-0.000125"},
               {3.0f, "3"}};
  for (const auto& c : cases) {
    NumbersDlg dlg;
    dlg.length = c.value;
    dlg.exchange(false);
    EXPECT_EQ(dlg.control("length").text, c.shown) << c.value;
  }
}

TEST(DialogToolkit, ReadsBackWhatWasShownAndRefusesWhatIsNoNumber) {
  // Blanks around a number are accepted, but trailing letters and empty text are not. 99999999999
  // is too large for a 32-bit int and 1e60 for a float, so range is checked as well as form.
  struct Case {
    const char* count_text;
    const char* length_text;
    bool accepted;
  } cases[] = {{" 42 ", "2.5", true},     {"-7", "1e3", true},  {"12a", "1", false},         {"", "1", false},
               {"99999999999", "1", false}, {"5", "x", false}, {"5", "1e60", false}};
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;  // the refusal's message box gets Esc
    NumbersDlg dlg;
    dlg.count = 1;
    dlg.length = 1;
    dlg.exchange(false);
    dlg.control("count").text = c.count_text;
    dlg.control("length").text = c.length_text;
    EXPECT_EQ(dlg.exchange(true), c.accepted) << c.count_text << " " << c.length_text;
    if (!c.accepted) {
      EXPECT_TRUE(script.shows("message box")) << c.count_text;
    }
  }
}

TEST(DialogToolkit, RadioOutsideItsButtonsShowsNoneAndTextIsCutWithoutSplittingACharacter) {
  NumbersDlg dlg;
  dlg.choice = 7;
  dlg.name = qmp::utf8_to_gbk("钢筋abcd");  // 4 bytes of GBK, then four letters; the field holds 6
  dlg.exchange(false);
  EXPECT_EQ(dlg.control("choice").value, -1);
  EXPECT_EQ(dlg.control("name").text, qmp::utf8_to_gbk("钢筋ab"));
  dlg.name = qmp::utf8_to_gbk("a钢筋");  // 5 bytes fit
  dlg.exchange(false);
  EXPECT_EQ(dlg.control("name").text.size(), 5u);
  dlg.name = qmp::utf8_to_gbk("abc钢筋");  // the second character would cross the limit
  dlg.exchange(false);
  // Three letters and one two-byte character make 5 bytes. A sixth byte would be half of the next
  // character, so the field stops one short of its limit.
  EXPECT_EQ(dlg.control("name").text, qmp::utf8_to_gbk("abc钢"));
}

TEST(DialogToolkit, FocusSkipsWhatCannotTakeItAndReportsItsLoss) {
  NumbersDlg dlg;
  dlg.begin_run();
  EXPECT_EQ(dlg.focus(), "count");  // the static title takes no focus
  dlg.enable("length", false);
  dlg.show("name", false);
  dlg.focus_next();
  EXPECT_EQ(dlg.focus(), "flag");
  // Three steps lead from flag to choice, to ok and round to count; the radio group is a single
  // stop, whatever its number of buttons.
  dlg.focus_next();
  dlg.focus_next();
  dlg.focus_next();  // past the last control it wraps to the first
  EXPECT_EQ(dlg.focus(), "count");
  // One entry for each of the four moves, naming the control that was left. The disabled and
  // hidden controls never held the focus, so they don't appear.
  std::vector<std::string> expected = {"count", "flag", "choice", "ok"};
  EXPECT_EQ(dlg.lost, expected);
}

class PageA : public qmp::PropertyPage {
 public:
  int value = 0;
  bool applied = false;
  PageA() : PropertyPage("A") {
    add_edit_int("a", "a");
    add_button("pick", "pick");
  }
  void do_exchange(DataExchange& dx) override { dx.integer("a", value); }
  // Ends the whole sheet from inside a page: run_modal then returns 5 instead of one of the
  // standard end codes.
  void on_click(const std::string& id) override {
    if (id == "pick") end_sheet(5);
  }
  bool on_apply() override {
    // Set before the value is judged, so it shows that the page was asked, not that it agreed.
    applied = true;
    return value >= 0;  // a negative value keeps the sheet open
  }
};

class PageB : public qmp::PropertyPage {
 public:
  int value = 0;
  PageB() : PropertyPage("B") { add_edit_int("b", "b"); }
  void do_exchange(DataExchange& dx) override { dx.integer("b", value); }
};

TEST(DialogToolkit, SheetReadsEveryPageOnOkAndEndsWithAPagesOwnCode) {
  // The a and b columns are compared only when the sheet ends with kEndOk; the zeros in the other
  // rows are placeholders. In the third row "b=x" is refused, "msgbox ok" closes the message, and
  // the second ok succeeds with a still at its starting 1. In the fourth, -1 reads as a valid
  // integer but on_apply refuses it, so the sheet stays open and takes the cancel.
  struct Case {
    const char* answers[3];
    int end_code;
    int a, b;
    const char* transcript_shows;
  } cases[] = {
      {{"dialog ok a=3 b=4"}, qmp::kEndOk, 3, 4, " page \"B\""},
      {{"dialog pick a=8"}, 5, 0, 0, "answered pick a=8"},
      {{"dialog ok b=x", "msgbox ok", "dialog ok b=2"}, qmp::kEndOk, 1, 2, "请输入一个整数"},
      {{"dialog ok a=-1", "dialog cancel"}, qmp::kEndCancel, 0, 0, "answered cancel"},
      {{nullptr}, qmp::kEndCancel, 0, 0, "answered Esc"},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    for (const char* a : c.answers)
      if (a) script.answer(a);
    // Declared before the sheet, so both pages outlive it when the scope ends.
    PageA a;
    PageB b;
    a.value = 1;
    b.value = 1;
    qmp::PropertySheet sheet("sheet");
    sheet.add_page(a);
    sheet.add_page(b);
    int code = sheet.run_modal();
    EXPECT_EQ(code, c.end_code) << c.answers[0];
    if (code == qmp::kEndOk) {
      EXPECT_EQ(a.value, c.a);
      EXPECT_EQ(b.value, c.b);
      EXPECT_TRUE(a.applied);
    }
    EXPECT_TRUE(script.shows(c.transcript_shows)) << script.transcript();
    EXPECT_FALSE(script.failed()) << script.failure();
    // Together with the check above, this proves that the run used exactly the queued answers: an
    // extra prompt or an early end would show here or in the end code.
    EXPECT_FALSE(script.left_over());
  }
}

TEST(DialogToolkit, SheetRunAgainKeepsThePagesValues) {
  qmtest::ScriptedAnswers script;
  script.answer("dialog pick a=8");
  // This answer types nothing, so the 8 expected at the end must come from what the first run left
  // in the page.
  script.answer("dialog ok");
  PageA a;
  PageB b;
  qmp::PropertySheet sheet("sheet");
  sheet.add_page(a);
  sheet.add_page(b);
  EXPECT_EQ(sheet.run_modal(), 5);
  a.exchange(true);  // a caller reading the page's control after a pick end, as a pick handler would
  EXPECT_EQ(sheet.run_modal(), qmp::kEndOk);
  EXPECT_EQ(a.value, 8);
}

TEST(DialogToolkit, ModelessWindowTellsEachChangeOnceItExists) {
  qmtest::ScriptedAnswers script;
  {
    qmp::ModelessWindow w("viewer");
    w.show();  // not created yet: nothing happens
    EXPECT_FALSE(w.visible());
    w.create();
    // The second create must add no line: the expected transcript holds "created" once.
    w.create();
    w.show();
    w.hide();
    EXPECT_TRUE(w.exists());
    EXPECT_FALSE(w.visible());
  }  // destroyed with its owner
  // Read after the inner block closes, so that the window's destruction is already in the
  // transcript, while script, declared outside, is still capturing.
  std::string expected =
      "window \"viewer\" created\nwindow \"viewer\" shown\nwindow \"viewer\" hidden\nwindow \"viewer\" destroyed\n";
  EXPECT_EQ(script.transcript(), expected);
}

class PictureDlg : public Dialog {
 public:
  int paints = 0;
  PictureDlg(int w, int h) : Dialog("picture") { add_picture("preview", w, h); }
  void on_paint_picture(const std::string&) override { ++paints; }
};

TEST(DialogToolkit, PicturesHaveTheirOwnDrawingTargetAndTheLastPaintedIsKept) {
  qmtest::ScriptedAnswers script;
  // The sizes differ so that a width of 64 or a height of 100 tells which dialog was painted last.
  PictureDlg first(200, 100), second(64, 48);
  ASSERT_NE(first.surface("preview")->device, 0);
  EXPECT_NE(first.surface("preview")->device, second.surface("preview")->device);
  // No answers are queued, so both runs end by themselves, each having painted its picture once.
  first.run_modal();
  second.run_modal();
  EXPECT_EQ(qmp::last_painted_picture().device, second.surface("preview")->device);
  EXPECT_EQ(qmp::last_painted_picture().width, 64);
  first.repaint("preview");
  EXPECT_EQ(qmp::last_painted_picture().height, 100);
  // One paint from the modal run and one from the explicit repaint, which works after the run has
  // ended.
  EXPECT_EQ(first.paints, 2);
  second.show("preview", false);
  second.repaint("preview");  // a hidden picture is not painted
  EXPECT_EQ(second.paints, 1);
  // The skipped repaint also leaves the record of the last painted picture alone, so it still
  // names the first dialog's.
  EXPECT_EQ(qmp::last_painted_picture().device, first.surface("preview")->device);
}

}  // namespace
