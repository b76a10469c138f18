// The interaction layer in process, against hosts that answer what a script cannot: statuses the
// stand-in never gives, an escape flag set beside a status, more polygon corners than a caller has
// room for. The answers a script gives run through qmhost in interaction_in_qmhost_test.cpp.
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "blocks/net_data.h"
#include "fixtures/module_reset.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/transcript.h"

namespace qm {
// Runs the interaction layer of qm against small hosts that override single operations and are put
// behind m_pCfg by an Installed object. These hosts record what they are handed or give preset
// answers, so a test can compare what reached the host with what came back to the caller. The mode
// dialog is replaced in the same way, by a function that follows a global script. The edit session
// tests look at the counts and lists in CEDITSTACK instead. The names printed here are indexed by
// the enum's value, so their order has to follow InputAnswer.
void PrintTo(InputAnswer a, std::ostream* os) {
  static const char* const kNames[] = {"Point", "End", "Tab", "Esc", "Move"};
  *os << kNames[static_cast<int>(a)];
}
}  // namespace qm

namespace {

using qm::InputAnswer;

// Installs a host for the life of the object, then the previous one back.
class Installed {
 public:
  // The old pointer is stored before the global is overwritten. Declare the host before this
  // object, as the tests do, so that the pointer is put back before the host is destroyed. A null
  // pointer stands for no host.
  explicit Installed(qmp::HostGraphics* host) : previous_(m_pCfg) { m_pCfg = host; }
  ~Installed() { m_pCfg = previous_; }

 private:
  qmp::HostGraphics* previous_;
};

// Keeps the raw buffer of every prompt.
class PromptHost : public qmp::HeadlessGraphics {
 public:
  std::vector<std::string> prompts;
  // Building the string from pointer and size keeps the whole buffer, which need not end in a NUL,
  // and would show bytes left after one.
  void op_PROMPT(const char* text, int32_t text_size) override { prompts.emplace_back(text, text_size); }
};

std::string padded(const std::string& text, size_t room) {
  std::string s = text;
  s.resize(room, ' ');
  return s;
}

TEST(InteractionPrompt, EndsTheTextAtOneBackslashInABlankFilledBuffer) {
  // 79 bytes leave an 80-byte buffer room for the backslash alone. After 78, a two-byte character
  // would take the last two places and push the backslash out, so it is dropped: the backslash
  // stands at 79 and a blank at 80.
  const std::string ascii79(79, 'a');
  const std::string ascii78(78, 'a');
  struct Case {
    const char* name;
    std::string text;
    int32_t room;
    std::string buffer;
  } cases[] = {
      {"a fixed text with its backslash", qm::GBK("正在处理数据,请稍后!\\"), 80, padded(qm::GBK("正在处理数据,请稍后!\\"), 80)},
      {"a text without one gets one", qm::GBK("请选取"), 80, padded(qm::GBK("请选取\\"), 80)},
      {"trailing blanks go before the added backslash", "pick   ", 80, padded("pick\\", 80)},
      {"blanks before a backslash stay", " note \\   ", 80, padded(" note \\", 80)},
      {"the text ends at its first backslash", "a\\b\\", 80, padded("a\\", 80)},
      // The second byte of this character is 0x5C: it is no ending backslash, so one is added.
      {"a GBK trail byte 0x5C", qm::GBK("诚信 誠"), 80, padded(qm::GBK("诚信 誠\\"), 80)},
      {"a character's trail byte is not a first backslash", qm::GBK("誠x\\"), 80, padded(qm::GBK("誠x\\"), 80)},
      {"too long: cut to leave the backslash room", ascii79 + "bc", 80, ascii79 + "\\"},
      {"a character that does not fit whole is left out", ascii78 + qm::GBK("数"), 80, ascii78 + "\\ "},
      {"the bar pickers' 120-character buffer", ascii79 + "bc", 120, padded(ascii79 + "bc\\", 120)},
      {"a NUL ends the text", std::string("ab\0cd", 5), 80, padded("ab\\", 80)},
      {"an empty text", "", 80, padded("\\", 80)},
  };
  for (const Case& c : cases) {
    PromptHost host;
    Installed on(&host);
    qm::prompt(c.text, c.room);
    ASSERT_EQ(host.prompts.size(), 1u) << c.name;
    EXPECT_EQ(host.prompts[0], c.buffer) << c.name;
  }
}

// The result file composes its own 80-character message buffer: the host gets it byte for byte.
TEST(InteractionPrompt, AComposedBufferReachesTheHostAsItWasComposed) {
  // The text already has its backslash and its blanks, so the ending rules tested above must leave
  // these 80 bytes alone.
  std::string buffer = padded(qm::GBK(" 计算结果文件太小, 已删除 !\\"), 80);
  PromptHost host;
  Installed on(&host);
  qm::prompt(buffer);
  ASSERT_EQ(host.prompts.size(), 1u);
  EXPECT_EQ(host.prompts[0], buffer);
}

TEST(InteractionPrompt, AStepClearsThePromptLineAndTheInputEchoFirst) {
  qmp::ScopedHeadlessGraphics graphics;
  qmp::set_trace_host_operations(true);
  qmp::TranscriptCapture capture;
  qm::step_prompt("pick");
  qmp::set_trace_host_operations(false);
  std::vector<std::string> ops;
  // A traced line starts with the word host and the operation's name up to a bracket: for
  // CFG_PROMPT the bracket is at index 15, and 15 - 5 = 10 characters are the name.
  for (const std::string& line : capture.lines())
    if (line.rfind("host ", 0) == 0) ops.push_back(line.substr(5, line.find('(') - 5));
  EXPECT_EQ(ops, (std::vector<std::string>{"CFG_CLEARPROMPT", "CFG_CLEARINPUT", "CFG_PROMPT"}));
  EXPECT_TRUE(capture.contains("prompt: pick"));
}

// Answers the point inputs with a list of statuses in turn, writing (7, 8) each time, and reports
// the escape flag it is told to.
class StatusHost : public qmp::HeadlessGraphics {
 public:
  // Used in turn, one per call; when the list runs out, its last status repeats. It must not be
  // empty, because size() - 1 would wrap round.
  std::vector<int32_t> statuses;
  int32_t escaped = 0;
  int32_t redrawn = 0;
  int calls = 0;
  std::vector<int32_t> asked_with;
  void op_GETPOINT(int32_t& cursor, float& x0, float& y0, float& x, float& y, int32_t& status) override {
    // The status carries a value both ways: the incoming one tells how the host is asked, and has
    // to be kept before the answer overwrites it.
    asked_with.push_back(status);
    status = statuses[std::min<size_t>(static_cast<size_t>(calls), statuses.size() - 1)];
    ++calls;
    // Written whatever the status, so a test can see whether the layer holds these values back
    // when no point was given.
    x = 7;
    y = 8;
  }
  void op_GETWINDOW(float& x1, float& y1, float& x2, float& y2, int32_t& status) override {
    status = statuses[std::min<size_t>(static_cast<size_t>(calls), statuses.size() - 1)];
    ++calls;
    x1 = y1 = x2 = y2 = 7;
  }
  void op_WASREDRAWN(int32_t& flag) override { flag = redrawn; }
  int32_t op_ESCAPED() override { return escaped; }
};

TEST(InteractionInput, ReadsEveryStatusTheHostCanGiveAfterTheEscapeTest) {
  struct Case {
    const char* name;
    std::vector<int32_t> statuses;
    int32_t escaped;
    bool tracking;
    InputAnswer answer;
    // How often the host was asked. Without tracking, {-1, -3, 0} takes 3 calls, as both negatives
    // lead to a new question; with tracking, -1 is a move on the first call.
    int calls;
  } cases[] = {
      {"given", {0}, 0, false, InputAnswer::Point, 1},
      {"end", {1}, 0, false, InputAnswer::End, 1},
      {"tab", {2}, 0, false, InputAnswer::Tab, 1},
      {"any other positive status ends", {5}, 0, false, InputAnswer::End, 1},
      {"a negative status is asked again", {-1, -3, 0}, 0, false, InputAnswer::Point, 3},
      {"escape wins over a point", {0}, 1, false, InputAnswer::Esc, 1},
      {"escape wins over the end", {1}, 1, false, InputAnswer::Esc, 1},
      {"a move while tracking", {-1}, 0, true, InputAnswer::Move, 1},
      {"another negative while tracking is asked again", {-2, 1}, 0, true, InputAnswer::End, 2},
      {"tab while tracking", {2}, 0, true, InputAnswer::Tab, 1},
      {"escape while tracking", {-1}, 1, true, InputAnswer::Esc, 1},
  };
  for (const Case& c : cases) {
    StatusHost host;
    host.statuses = c.statuses;
    host.escaped = c.escaped;
    Installed on(&host);
    float x = 1, y = 2;
    InputAnswer a = c.tracking ? qm::track_point(0, 0.0f, 0.0f, x, y, nullptr) : qm::ask_point(0, x, y);
    EXPECT_EQ(a, c.answer) << c.name;
    EXPECT_EQ(host.calls, c.calls) << c.name;
    // This covers repeated questions too: the status must be set afresh for them, or the host's
    // last negative answer would be passed back in.
    for (int32_t asked : host.asked_with) EXPECT_EQ(asked, c.tracking ? 2 : 0) << c.name;
    // The point is the caller's only when one was given (or the cursor moved).
    const bool taken = a == InputAnswer::Point || a == InputAnswer::Move;
    EXPECT_EQ(x, taken ? 7.0f : 1.0f) << c.name;
    EXPECT_EQ(y, taken ? 8.0f : 2.0f) << c.name;
  }
}

TEST(InteractionInput, AWindowKeepsTheCallersCornersUnlessOneIsGiven) {
  struct Case {
    int32_t status, escaped;
    InputAnswer answer;
  } cases[] = {{0, 0, InputAnswer::Point}, {1, 0, InputAnswer::End}, {2, 0, InputAnswer::Tab}, {0, 1, InputAnswer::Esc}};
  for (const Case& c : cases) {
    StatusHost host;
    host.statuses = {c.status};
    host.escaped = c.escaped;
    Installed on(&host);
    float x1 = 1, y1 = 1, x2 = 1, y2 = 1;
    EXPECT_EQ(qm::ask_window(x1, y1, x2, y2), c.answer);
    EXPECT_EQ(x2, c.answer == InputAnswer::Point ? 7.0f : 1.0f);
  }
}

// The ghost is drawn before the tracked input and once more after it (which erases it) unless the
// host regenerated the screen in between; both times at the place the last input left.
TEST(InteractionInput, TheGhostIsDrawnAndErasedAtTheSamePlace) {
  for (int32_t redrawn : {0, 1}) {
    StatusHost host;
    host.statuses = {-1};
    host.redrawn = redrawn;
    Installed on(&host);
    std::vector<std::pair<float, float>> drawn;
    float x = 3, y = 4;
    // The second drawing has to use (3, 4) and not the host's (7, 8), or it would leave the first
    // ghost standing and add another.
    InputAnswer a = qm::track_point(0, 0.0f, 0.0f, x, y, [&](const float& gx, const float& gy) { drawn.emplace_back(gx, gy); });
    EXPECT_EQ(a, InputAnswer::Move);
    // The parentheses pick the constructor that takes a count: two copies of (3, 4), or one when
    // the screen was redrawn and the ghost is already gone.
    std::vector<std::pair<float, float>> expected(redrawn ? 1 : 2, {3.0f, 4.0f});
    EXPECT_EQ(drawn, expected) << "redrawn " << redrawn;
    EXPECT_EQ(x, 7.0f);
  }
}

TEST(InteractionInput, WithoutAHostEveryInputAnswersEscAndTouchesNothing) {
  Installed none(nullptr);
  float x = 1, y = 2, x2 = 3, y2 = 4, px[3] = {9, 9, 9}, py[3] = {9, 9, 9};
  int32_t n = -1;
  EXPECT_EQ(qm::ask_point(0, x, y), InputAnswer::Esc);
  EXPECT_EQ(qm::track_point(0, 0.0f, 0.0f, x, y, nullptr), InputAnswer::Esc);
  EXPECT_EQ(qm::ask_window(x, y, x2, y2), InputAnswer::Esc);
  EXPECT_EQ(qm::ask_polygon(n, px, py, 3), InputAnswer::Esc);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y2, 4.0f);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(px[0], 9.0f);
  qm::prompt("nobody sees this");  // and nothing breaks
}

// A host that reports more corners than the caller has room for.
class LongFenceHost : public qmp::HeadlessGraphics {
 public:
  int32_t corners = 0;
  void op_GETFENCE(int32_t& n, float* x, float* y, int32_t& status) override {
    // The operation is not told the room, so this writes as many corners as it is set to.
    // ask_polygon therefore has to pass arrays large enough for 100 corners and copy from them:
    // with 60 corners the caller's arrays have just 51 places.
    for (int32_t i = 0; i < corners; ++i) x[i] = y[i] = static_cast<float>(i);
    n = corners;
    status = 0;
  }
  int32_t op_ESCAPED() override { return 0; }
};

TEST(InteractionInput, APolygonNeverComesBackLongerThanTheCallersRoom) {
  struct Case {
    int32_t corners, room, n;
  } cases[] = {{4, 50, 4}, {0, 50, 0}, {60, 50, 50}, {100, 100, 100}};
  for (const Case& c : cases) {
    LongFenceHost host;
    host.corners = c.corners;
    Installed on(&host);
    // One place more than the room, filled with -1, shows a write past the end.
    std::vector<float> x(static_cast<size_t>(c.room) + 1, -1.0f), y(x);
    int32_t n = -1;
    EXPECT_EQ(qm::ask_polygon(n, x.data(), y.data(), c.room), InputAnswer::Point);
    EXPECT_EQ(n, c.n) << c.corners;
    EXPECT_EQ(x[static_cast<size_t>(c.room)], -1.0f) << "written past the room";
    if (n > 0) {
      // Corner i has the value i, so 60 corners cut to 50 must end in 49: the first ones are kept.
      EXPECT_EQ(x[static_cast<size_t>(n) - 1], static_cast<float>(n - 1));
    }
  }
}

// The mode dialog as a script: what it was shown, and the mode it chooses (Cancel: as it came).
struct ChooserScript {
  int32_t choose = 0;  // 0: Cancel
  int32_t shown_mode = 0, shown_variant = -1, shown_allowed = -1;
} chooser_script;

void scripted_chooser(int32_t& mode, const int32_t& variant, const int32_t& allowed) {
  chooser_script.shown_mode = mode;
  chooser_script.shown_variant = variant;
  chooser_script.shown_allowed = allowed;
  if (chooser_script.choose != 0) mode = chooser_script.choose;
}

TEST(InteractionPickMode, TheTabStepKeepsOnlyAModeTheTargetAllows) {
  struct Case {
    const char* name;
    int32_t kept, variant, allowed, choose, after;
  } cases[] = {
      {"window chosen", 2, 0, qm::kAllPickModes, 3, 3},
      {"cancel keeps the mode", 4, 1, qm::kAllPickModes, 0, 4},
      {"two points chosen where allowed", 2, 1, qm::kAllPickModes, 1, 1},
      {"two points where the target greys them", 2, 0, qm::kPickModesButTwoPoints, 1, 2},
      {"a greyed polygon", 3, 0, 1110, 4, 3},
      {"no such mode", 2, 0, qm::kAllPickModes, 5, 2},
      {"a kept two-point mode the target greys, cancelled", 1, 0, qm::kPickModesButTwoPoints, 0, 1},
  };
  for (const Case& c : cases) {
    // A fresh script also wipes what the previous dialog was shown. The chooser is a plain
    // function, so it shares its state with the test through this global.
    chooser_script = ChooserScript{c.choose};
    int32_t mode = c.kept;
    // The dialog is shown the kept mode as it is, and the choice is tested afterwards: a greyed 1
    // or an unknown 5 leaves 2 in place. Cancelling keeps even a mode 1 that the target greys.
    qm::switch_pick_mode(mode, c.variant, c.allowed, scripted_chooser);
    EXPECT_EQ(mode, c.after) << c.name;
    EXPECT_EQ(chooser_script.shown_mode, c.kept) << c.name;
    EXPECT_EQ(chooser_script.shown_variant, c.variant) << c.name;
    EXPECT_EQ(chooser_script.shown_allowed, c.allowed) << c.name;
  }
  int32_t mode = 3;
  qm::switch_pick_mode(mode, 0, qm::kAllPickModes, nullptr);
  EXPECT_EQ(mode, 3);
}

TEST(InteractionPickMode, AKeptModeOutsideOneToFourIsTheCursor) {
  for (int32_t m : {1, 2, 3, 4}) EXPECT_EQ(qm::kept_pick_mode(m), m);
  for (int32_t m : {0, -1, 5, 9999}) EXPECT_EQ(qm::kept_pick_mode(m), qm::kPickCursor);
}

class EditSessions : public ::testing::Test {
 protected:
  // CEDITSTACK is global, so counts left by one test would show up in the next; hence the reset on
  // both sides.
  void SetUp() override { qmtest::reset_module_and_host(); }
  void TearDown() override { qmtest::reset_module_and_host(); }
};

TEST_F(EditSessions, RecordAndTakeBackNewestFirstWithinTheRoom) {
  for (qm::UndoList list : {qm::UndoList::NetLines, qm::UndoList::Bars}) {
    qm::EditSession edit(list);
    EXPECT_TRUE(edit.record(3));
    EXPECT_TRUE(edit.record(-2));  // a bar group on the bar list
    EXPECT_TRUE(edit.record(7));
    int16_t item = 0;
    std::vector<int16_t> back;
    while (edit.take_back(item)) back.push_back(item);
    EXPECT_EQ(back, (std::vector<int16_t>{7, -2, 3}));
    EXPECT_EQ(edit.count(), 0);
    // Filled with 1, 2, 3 and so on, so the top value equals the room. The refused 9 must not
    // replace it: take_back still returns kEditStackRoom, which leaves the count one below the
    // room for the checks after the loop.
    for (int32_t i = 0; i < qm::kEditStackRoom; ++i) ASSERT_TRUE(edit.record(static_cast<int16_t>(i + 1)));
    EXPECT_FALSE(edit.record(9)) << "a full list records nothing";
    EXPECT_EQ(edit.count(), qm::kEditStackRoom);
    ASSERT_TRUE(edit.take_back(item));
    EXPECT_EQ(item, qm::kEditStackRoom);
  }
  EXPECT_EQ(qm::CEDITSTACK.deleted_line_count, qm::kEditStackRoom - 1);
  EXPECT_EQ(qm::CEDITSTACK.deleted_bar_count, qm::kEditStackRoom - 1);
  EXPECT_EQ(qm::CEDITSTACK.deleted_lines[0], 1);
  EXPECT_EQ(qm::CEDITSTACK.deleted_bars[0], 1);
}

// The bar list comes back from the slab data file: a damaged count never takes a write past the list.
TEST_F(EditSessions, ADamagedCountNeverTakesAWritePastTheList) {
  // A count above the room is taken as a full list: record refuses, and take_back counts down from
  // the room and not from 5000, which brings the stored count back into range.
  qm::CEDITSTACK.deleted_bar_count = 5000;
  qm::CEDITSTACK.picked_first[0] = 77;  // the field right after the bar list
  {
    qm::EditSession edit(qm::UndoList::Bars);
    EXPECT_EQ(edit.count(), qm::kEditStackRoom);
    EXPECT_FALSE(edit.record(1));
    int16_t item = 0;
    EXPECT_TRUE(edit.take_back(item));
    EXPECT_EQ(qm::CEDITSTACK.deleted_bar_count, qm::kEditStackRoom - 1);
  }
  EXPECT_EQ(qm::CEDITSTACK.picked_first[0], 77);
  // A negative count is read as empty: take_back finds nothing, and the next record becomes the
  // first entry, so the count is 1 and not -3.
  qm::CEDITSTACK.deleted_line_count = -4;
  qm::EditSession edit(qm::UndoList::NetLines);
  int16_t item = 0;
  EXPECT_FALSE(edit.take_back(item));
  EXPECT_TRUE(edit.record(5));
  EXPECT_EQ(qm::CEDITSTACK.deleted_line_count, 1);
}

TEST_F(EditSessions, ANetEditMarksTheNetChangedHoweverItEnds) {
  { qm::EditSession nothing_done(qm::UndoList::NetLines); }
  EXPECT_EQ(qm::CEDITSTACK.net_changed, 1);
  qm::CEDITSTACK.net_changed = 0;
  try {
    // The session lives inside the try block, so unwinding destroys it before the flag is read.
    // The flag was set to 0 beforehand, or the mark of the first session would hide a missing one.
    qm::EditSession stopped(qm::UndoList::NetLines);
    throw qmp::ScriptLoopStopped("stopped");
  } catch (const qmp::ScriptLoopStopped&) {
  }
  EXPECT_EQ(qm::CEDITSTACK.net_changed, 1);
  qm::CEDITSTACK.net_changed = 0;
  {
    // Even with an item recorded, a session on the bar list leaves the flag at 0.
    qm::EditSession bars(qm::UndoList::Bars);
    bars.record(4);
  }
  EXPECT_EQ(qm::CEDITSTACK.net_changed, 0) << "a bar edit leaves the net as it was";
}

}  // namespace
