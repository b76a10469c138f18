// The coded prompt and the choice dialogs, driven through the headless driver as a script would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/prompt_dialogs.h"
#include "platform/ui_script.h"

namespace {

// Queues the answers in list order, so the list reads as the user's steps. An empty list queues
// nothing, and the dialog is then answered with Esc.
void queue(qmtest::ScriptedAnswers& script, const std::vector<const char*>& answers) {
  for (const char* a : answers) script.answer(a);
}

TEST(DlgPrompt, ShowsTheCodesTextAndButtonsAndTellsWhetherTheFirstButtonWasPressed) {
  // One call of the prompt: the code and values that go in, the answers given, and what must come
  // back or appear in the transcript.
  struct Case {
    int32_t code;
    // For code 20 the values are tenths: 125 shows as 12.5, 120 as 12 and -5 as -0.5. A long
    // number is cut, so 123456 shows as 12345, and of seven values only the first five appear. For
    // code 40 the first value picks the method named in the text, and with 0 the text says that no
    // calculated result was used.
    std::vector<int32_t> values;
    std::vector<const char*> answers;
    // 1 when the first button was pressed, by click or by Enter, and 0 for the second button or
    // Esc.
    int32_t count_after;
    // Fragments that must each occur in the transcript. They are not compared with the whole of
    // it, so a row lists only what it is about.
    std::vector<const char*> shown;
    // The start of the expected failure message, or nullptr when the script must run through
    // without one.
    const char* failure;
  } cases[] = {
      {10, {3000}, {"dialog ok"}, 1,
       {"text: static \" 板钢筋空间已满(3000)，不能布钢筋 !\"", "ok: button \"返 回\"", "cancel: button \"取消\" (hidden)"}, nullptr},
      {10, {3000}, {}, 0, {"answered Esc"}, nullptr},
      {10, {3000}, {"dialog cancel"}, 0, {}, "script line 1: the button \"cancel\" is hidden"},
      {20, {125, 30}, {"dialog ok"}, 1,
       {"text: static \" 用户给定的同钢筋号、不同值的有：\\n 12.5\\n 3\\n \\n  \\n \\n\""}, nullptr},
      {20, {120, 123456, -5}, {"dialog enter"}, 1, {"\\n 12\\n 12345\\n -0.5\\n"}, nullptr},
      {20, {11, 12, 13, 14, 15, 16, 17}, {"dialog ok"}, 1, {"\\n 1.1\\n 1.2\\n 1.3\\n 1.4 \\n 1.5\\n\""}, nullptr},
      {30, {3, 2}, {"dialog cancel"}, 0,
       {"\" 图形文件:QMREIN32.T 已存在, 存图否 !\"", "ok: button \"存图\"", "cancel: button \"不存\""}, nullptr},
      {40, {0}, {"dialog ok"}, 1, {"dialog \"警告：下列提示仅供参考\"", "\" 本工程布筋时,没有选用计算结果! \""}, nullptr},
      {40, {1, 2, 0, 0, 1}, {"dialog ok"}, 1,
       {"\" 本工程配筋采用: \\n   按弹性地基梁方法计算的结果!\\n   发现板面: 实配钢筋量 < 计算值,\\n \\n \\n"
        "   发现板底: 通长筋<0.15%配筋率,\\n\\n 详见[自动配筋]下的子菜单项。\""},
       nullptr},
      {40, {2, 0, 0, 0, 0}, {"dialog cancel"}, 0,
       {"\" 本工程配筋采用: \\n   按四边元有限元法的配筋结果!\\n \\n \\n \\n \\n\\n \""}, nullptr},
      {50, {}, {"dialog ok"}, 1, {"dialog \"提示\"", "\" 执行此项，将删除原有布筋信息 !\"", "cancel: button \"取消\""}, nullptr},
      {77, {}, {"dialog cancel"}, 0, {"text: static \"\"", "ok: button \"确定\""}, nullptr},
  };
  for (const auto& c : cases) {
    // The script has to exist before the dialog is called, and a new one for each row keeps
    // answers and transcripts apart.
    qmtest::ScriptedAnswers script;
    queue(script, c.answers);
    int32_t code = c.code;
    std::vector<int32_t> values = c.values;
    // data() of an empty vector may be null, so codes without values, such as 50 and 77, still get
    // one zero element to point at.
    values.resize(std::max<size_t>(values.size(), 1));
    // Taken from the table row and not from the resized copy, so that an empty list goes in as 0.
    // The same variable brings back the result: for code 50 it goes in as 0 and returns as 1.
    int32_t count = static_cast<int32_t>(c.values.size());
    qm::DLG_PROMPT(code, values.data(), count);
    EXPECT_EQ(count, c.count_after) << c.code;
    for (const char* s : c.shown) EXPECT_TRUE(script.shows(s)) << s << "\n" << script.transcript();
    EXPECT_EQ(script.failed(), c.failure != nullptr) << script.failure();
    if (c.failure) {
      // rfind with position 0 can match only at the very start, so this is a prefix test, and
      // whatever follows the prefix in the message is left open.
      EXPECT_EQ(script.failure().rfind(c.failure, 0), 0u) << script.failure();
    }
  }
}

TEST(DlgPickMode, ReturnsTheChosenModeAndNeverAGreyedOne) {
  struct Case {
    // The decimal digits of allowed are switches for modes 1 to 4 from left to right: 1011 greys
    // mode 2. Mode 1 greyed is written 111, because a leading zero would make the literal octal
    // and 0111 would be 73.
    int32_t mode, variant, allowed;
    const char* answer;
    int32_t mode_after;
    // True when the answer names a button that is greyed or does not exist. The script then
    // reports a failure and mode keeps the value it came with.
    bool fails;
  } cases[] = {
      {2, 0, 1111, "dialog mode3", 3, false},
      {2, 0, 1111, "dialog enter", 2, false},  // Enter confirms the selected mode
      {4, 0, 111, "dialog mode1", 4, true},    // 0111: mode 1 is greyed
      {4, 0, 111, "dialog mode4", 4, false},
      {2, 0, 1011, "dialog mode2", 2, true},
      {3, 0, 1111, nullptr, 3, false},          // Esc
      {3, 0, 1111, "dialog ok", 3, true},       // the dialog has no OK button
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    // A null answer queues nothing, which stands for Esc.
    if (c.answer) script.answer(c.answer);
    int32_t mode = c.mode, variant = c.variant, allowed = c.allowed;
    qm::DLG_PICK_MODE(mode, variant, allowed);
    EXPECT_EQ(mode, c.mode_after) << c.allowed << " " << (c.answer ? c.answer : "Esc");
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
  }
}

TEST(DlgPickMode, GreysTheModesTheCallerDoesNotAllowAndRenamesTheFirstForVariantOne) {
  qmtest::ScriptedAnswers script;
  script.answer("dialog mode2");
  // Mode 1 is both the preset and the one greyed by 111, so the dialog opens on a selection that
  // cannot be pressed.
  int32_t mode = 1, variant = 1, allowed = 111;
  qm::DLG_PICK_MODE(mode, variant, allowed);
  EXPECT_EQ(mode, 2);
  EXPECT_TRUE(script.shows("mode1: button \"直线相交选取\" (greyed)"));
  EXPECT_TRUE(script.shows("mode4: button \"&4 围区方式选取\""));
  // With the selected mode greyed the focus is on the first mode allowed, which Enter presses.
  qmtest::ScriptedAnswers again;
  again.answer("dialog enter");
  // The first call left mode at 2. Without this reset Enter would merely confirm a selected mode
  // 2, and the move of the focus away from a greyed mode would go untested.
  mode = 1;
  variant = 0;
  qm::DLG_PICK_MODE(mode, variant, allowed);
  EXPECT_EQ(mode, 2);
  EXPECT_TRUE(again.shows("mode1: button \"&1 直线平行选取 \" (greyed)"));
}

TEST(ChoiceDialogs, ChangeTheCallersChoiceOnlyOnOk) {
  using Launcher = void (*)(int32_t&);
  // The three dialogs share one signature, a single choice passed by reference, so one table can
  // drive them through a function pointer.
  struct Case {
    const char* name;
    Launcher launcher;
    // A preset outside the list is treated differently: exit save turns 7 into 0 even on Esc,
    // while calc result shows 3 as no selection (-1) and gives 3 back on OK.
    int32_t before;
    const char* answer;
    int32_t after;
    const char* shown;
    // True where the dialog refuses the answer, as with cancel in exit save or a setting for a
    // greyed control. The choice then stays as it was.
    bool fails;
  } cases[] = {
      {"exit save", qm::DLG_EXIT_SAVE, 7, nullptr, 0, "dialog \"提示:\"", false},  // Esc: save
      {"exit save", qm::DLG_EXIT_SAVE, 0, "dialog ok choice=1", 1, "choice: radio \"请选择: 退出时\" = 0", false},
      {"exit save", qm::DLG_EXIT_SAVE, 0, "dialog esc choice=1", 0, "ok: button \"确 定\"", false},
      {"exit save", qm::DLG_EXIT_SAVE, 0, "dialog cancel", 0, "1 \"不存数据\"", true},
      // After a refused slab data file the preset is not to save, and Esc keeps it; OK can still save.
      {"exit save", qm::DLG_EXIT_SAVE, 1, nullptr, 1, "choice: radio \"请选择: 退出时\" = 1", false},
      {"exit save", qm::DLG_EXIT_SAVE, 1, "dialog ok choice=0", 0, "choice: radio \"请选择: 退出时\" = 1", false},
      {"data file", qm::DLG_DATAFILE_CHOICE, 1, nullptr, 1, "choice: radio \"请选取\" = 1", false},
      {"data file", qm::DLG_DATAFILE_CHOICE, 0, "dialog ok choice=1", 1, "dialog \"提示: \"", false},
      {"data file", qm::DLG_DATAFILE_CHOICE, 1, "dialog esc choice=0", 1, "ok: button \"确  定\"", false},
      {"calc result", qm::DLG_CALCRESULT_USE, 0, "dialog ok choice=2", 2, "2 \"采用四边元有限元法的配筋结果\"", false},
      {"calc result", qm::DLG_CALCRESULT_USE, 1, "dialog cancel choice=2", 1, "dialog \"筏板配筋计算程序\"", false},
      {"calc result", qm::DLG_CALCRESULT_USE, 3, "dialog ok", 3, "choice: radio \"请选择: 筏板的配筋量\" = -1", false},
      {"calc result", qm::DLG_CALCRESULT_USE, 1, "dialog ok support_ratio=3", 1,
       "one_pass: check \"一次布筋, 采用取属下各区域中的最大配筋量布筋。\" = 0 (greyed)", true},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    int32_t choice = c.before;
    c.launcher(choice);
    EXPECT_EQ(choice, c.after) << c.name << " " << (c.answer ? c.answer : "Esc");
    EXPECT_TRUE(script.shows(c.shown)) << c.shown << "\n" << script.transcript();
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
  }
}

// The method counts from one but the radio entries count from zero, so choice=2 comes back as
// method 3.
TEST(DlgCalcreinMethod, OffersOnlyTheAvailableMethodsAndCountsThemFromOne) {
  struct Case {
    int32_t method;
    // One flag for each method in order; 0 hides its entry.
    int32_t has[3];
    const char* answer;
    int32_t after;
    bool fails;
  } cases[] = {
      {2, {1, 1, 1}, "dialog cancel choice=0", 2, false},
      {2, {1, 1, 1}, nullptr, 2, false},
      {2, {1, 1, 1}, "dialog ok choice=2", 3, false},
      {1, {1, 0, 1}, "dialog ok choice=1", 1, true},  // the hidden second method cannot be chosen
      {3, {0, 0, 1}, "dialog ok", 3, false},
      {0, {1, 1, 1}, "dialog ok", 0, false},  // nothing chosen: nothing to give
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    // The third flag is called d because c is already the table row.
    int32_t method = c.method, a = c.has[0], b = c.has[1], d = c.has[2];
    qm::DLG_CALCREIN_METHOD(method, a, b, d);
    EXPECT_EQ(method, c.after) << (c.answer ? c.answer : "Esc");
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
  }
  qmtest::ScriptedAnswers script;
  // No answer is queued, so Esc ends the dialog, but the transcript still describes it. The hidden
  // first entry keeps index 0, so method 3 remains entry 2 and the numbering does not shift.
  int32_t method = 3, a = 0, b = 1, d = 1;
  qm::DLG_CALCREIN_METHOD(method, a, b, d);
  EXPECT_TRUE(script.shows(
      "choice: radio \"请选择：采用\" = 2 [0 \"弹性地基梁法--配筋\" (hidden), 1 \"筏板有限元法--均匀配筋\", 2 \"筏板有限元法--板带配筋\"]"))
      << script.transcript();
}

TEST(DlgAutodrawCalcrein, ReturnsBothSwitchesAndTheFlagOnOk) {
  struct Case {
    const char* answer;
    int32_t edges, expand, ok;
  } cases[] = {{"dialog ok edges=0 expand=1", 0, 1, 1}, {nullptr, 1, 0, 0}, {"dialog cancel expand=1", 1, 0, 0}};
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    // ok starts at 1 so that the 0 expected after Esc or Cancel has to be written by the dialog.
    // The Cancel row also sets expand, which must be dropped.
    int32_t edges = 1, expand = 0, ok = 1;
    qm::DLG_AUTODRAW_CALCREIN(edges, expand, ok);
    EXPECT_EQ(edges, c.edges);
    EXPECT_EQ(expand, c.expand);
    EXPECT_EQ(ok, c.ok);
    EXPECT_TRUE(script.shows("dialog \"用计算配筋画筏板配筋图\""));
    EXPECT_TRUE(script.shows("warning1: static \"警告: 按[确定]键,程序将自动删除此前\""));
  }
}

TEST(DlgRegionreinShow, EnablesTheFacesOnlyWhileRegionsAreShown) {
  struct Case {
    int32_t regions_before;
    // Settings apply from left to right: regions=1 before faces=2 enables the faces in time, while
    // regions=0 before faces=0 greys them and the second setting fails.
    const char* answer;
    // In the order of the call's arguments. After a failed answer all five are as before, even a
    // setting that had already succeeded: regions returns as 1 although the answer had cleared it.
    int32_t values_after[5];
    bool fails;
  } cases[] = {
      {0, "dialog ok faces=2", {0, 1, 0, 1, 0}, true},  // greyed while regions are not shown
      {0, "dialog ok regions=1 faces=2 bands=1", {1, 2, 0, 1, 1}, false},
      {1, "dialog ok regions=0 supports=1", {0, 1, 1, 1, 0}, false},
      {1, "dialog ok regions=0 faces=0", {1, 1, 0, 1, 0}, true},  // greyed by the click before it
      {1, nullptr, {1, 1, 0, 1, 0}, false},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    if (c.answer) script.answer(c.answer);
    // Only the first value varies between the rows; the other four always start as 1, 0, 1, 0.
    int32_t v[5] = {c.regions_before, 1, 0, 1, 0};
    qm::DLG_REGIONREIN_SHOW(v[0], v[1], v[2], v[3], v[4]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], c.values_after[i]) << (c.answer ? c.answer : "Esc") << " value " << i;
    EXPECT_EQ(script.failed(), c.fails) << script.failure();
    EXPECT_TRUE(script.shows("dialog \"设显示内容\""));
  }
}

}  // namespace
