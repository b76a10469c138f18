// The CFG_ wrappers: the null rule, the read-back of 9999, and the three wrappers whose arguments
// differ from what the host receives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/cfg.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace {

using namespace qm;

class NoHost : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = m_pCfg;
    m_pCfg = nullptr;
  }
  void TearDown() override { m_pCfg = saved_; }
  qmp::HostGraphics* saved_ = nullptr;
};

TEST_F(NoHost, ResultsAreZeroAndOutArgumentsKeepTheirValues) {
  EXPECT_EQ(CFG_ESCAPED(), 0);
  EXPECT_EQ(CFG_IS3DOPEN(), 0);
  float a = 1, b = 2, c = 3, d = 4;
  EXPECT_EQ(CFG_DIST(a, b, c, d), 0.0f);
  EXPECT_EQ(CFG_LENTRIM("abc  ", 5), 0);
  int32_t n = 2;
  float v[2] = {5, 7};
  EXPECT_EQ(CFG_REALPAIRA(n, v), 0.0f);

  // Input operations leave every out-argument as the caller set it, so loops on a status end.
  int32_t cursor = 0, status = 1;
  float x0 = 0, y0 = 0, x = 11, y = 12;
  CFG_GETPOINT(cursor, x0, y0, x, y, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 12);
  int32_t unit = -5;
  CFG_GETUNIT(unit);
  EXPECT_EQ(unit, -5);
  int32_t layer = 9999, lt = -1, w = -1, col = -1, tag = -1;
  CFG_PEN(layer, lt, w, col, tag);
  EXPECT_EQ(layer, 9999);
  EXPECT_EQ(tag, -1);
  char text[10];
  std::memset(text, '#', sizeof text);
  int32_t count = -3, value = 123;
  CFG_NUMTEXT(count, text, 10, value);
  EXPECT_EQ(count, -3);
  EXPECT_EQ(text[0], '#');
  int32_t dc = 5, on = 1;
  EXPECT_EQ(CFG_DRAWTODC(dc, 0, 0, 10, 10, on), 0);
}

// A host that records what its NUMTEXT receives and writes more digits than any caller has room
// for, as a host that knows no length may.
class GreedyNumberHost : public qmp::HeadlessGraphics {
 public:
  void op_NUMTEXT(int32_t& n, char* text, int32_t& value) override {
    std::memcpy(text, "12345678901234", 14);
    n = 14;
  }
};

TEST(CfgNumText, TheHostGetsNoLengthAndTheCallersBufferIsNeverOverrun) {
  GreedyNumberHost host;
  qmp::HostGraphics* saved = m_pCfg;
  m_pCfg = &host;
  char buffer[12];
  std::memset(buffer, '#', sizeof buffer);
  int32_t n = 0, value = 7;
  CFG_NUMTEXT(n, buffer, 10, value);
  m_pCfg = saved;
  EXPECT_EQ(n, 10);
  EXPECT_EQ(std::string(buffer, 10), "1234567890");
  EXPECT_EQ(buffer[10], '#');
}

TEST(CfgNumText, WritesTheDigitsAndTheirCount) {
  qmp::ScopedHeadlessGraphics graphics;
  struct Case {
    int32_t value;
    const char* digits;
  } cases[] = {{0, "0"}, {7, "7"}, {-45, "-45"}, {2147483647, "2147483647"}};
  for (const Case& c : cases) {
    char buffer[80];
    std::memset(buffer, ' ', sizeof buffer);
    int32_t n = 0, value = c.value;
    CFG_NUMTEXT(n, buffer, 80, value);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), c.digits);
  }
}

// A host that writes into what it should only read, as a faulty host might.
class ScribblingHost : public qmp::HeadlessGraphics {
 public:
  void op_LINE(float& x1, float& y1, float& x2, float& y2) override {
    HeadlessGraphics::op_LINE(x1, y1, x2, y2);
    x1 = y1 = -1.0f;
  }
};

// What the host only reads goes by const&: callers pass constants and expressions as they stand,
// and the host is handed a copy, so the caller's variable is the same after the call.
TEST(CfgConstants, TheHostGetsACopyOfWhatItOnlyReads) {
  ScribblingHost host;
  qmp::HostGraphics* saved = m_pCfg;
  m_pCfg = &host;
  float x1 = 10.0f;
  CFG_LINE(x1, 2.0f * 10.0f, 30.0f, 40);
  m_pCfg = saved;
  EXPECT_EQ(x1, 10.0f);
  ASSERT_EQ(host.current_figure().entities.size(), 1u);
  EXPECT_EQ(host.current_figure().entities[0].y[0], 20.0);
}

// The pen and the modes have a setting form for constants beside the form that can read back: a
// call with variables must still reach the read-back one.
TEST(CfgConstants, VariablesReadBackWhereConstantsSet) {
  qmp::ScopedHeadlessGraphics graphics;
  CFG_STOREMODE(0);
  CFG_XORMODE(1);
  CFG_PEN(10015, 0, 2, 15, 1);
  CFG_STOREMODE(qmp::kReadBack);  // a constant 9999: answered into a copy, nothing changes
  int32_t mode = qmp::kReadBack, xor_on = qmp::kReadBack;
  CFG_STOREMODE(mode);
  CFG_XORMODE(xor_on);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(xor_on, 1);
  int32_t pen[5] = {qmp::kReadBack, 0, 0, 0, 0};
  CFG_PEN(pen[0], pen[1], pen[2], pen[3], pen[4]);
  EXPECT_EQ(pen[0], 10015);
  EXPECT_EQ(pen[2], 2);
  EXPECT_EQ(pen[3], 15);
  int32_t figure = qmp::kReadBack;
  CFG_CURFIGURE(figure);
  EXPECT_EQ(figure, 1);
  CFG_STOREMODE(1);
  CFG_XORMODE(0);
}

class HeadlessHost : public ::testing::Test {
 protected:
  void SetUp() override {
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
  }
  void TearDown() override {
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
  }
  qmp::ScopedHeadlessGraphics graphics_;
};

TEST_F(HeadlessHost, PenReadBackThenSetBackLeavesThePenAsItWas) {
  int32_t layer = 10015, lt = 2, w = 3, col = 12, tag = 100070;
  CFG_PEN(layer, lt, w, col, tag);
  int32_t s[5] = {9999, 0, 0, 0, 0};
  CFG_PEN(s[0], s[1], s[2], s[3], s[4]);
  EXPECT_EQ(s[0], 10015);
  EXPECT_EQ(s[4], 100070);
  int32_t other[5] = {1, 0, 1, 7, 0};
  CFG_PEN(other[0], other[1], other[2], other[3], other[4]);
  CFG_PEN(s[0], s[1], s[2], s[3], s[4]);
  int32_t r[5] = {9999, 0, 0, 0, 0};
  CFG_PEN(r[0], r[1], r[2], r[3], r[4]);
  EXPECT_EQ(r[0], 10015);
  EXPECT_EQ(r[1], 2);
  EXPECT_EQ(r[2], 3);
  EXPECT_EQ(r[3], 12);
  EXPECT_EQ(r[4], 100070);
}

TEST_F(HeadlessHost, ModesFigureAndTransformAnswerTheReadBackValue) {
  int32_t m = 0;
  CFG_STOREMODE(m);
  int32_t x = 1;
  CFG_XORMODE(x);
  int32_t rs = 9999, rx = 9999, fig = 9999;
  CFG_STOREMODE(rs);
  CFG_XORMODE(rx);
  CFG_CURFIGURE(fig);
  EXPECT_EQ(rs, 0);
  EXPECT_EQ(rx, 1);
  EXPECT_EQ(fig, 1);
  float t[9] = {10, 20, 0, 0.01f, 0.01f, 0.01f, 0, 0, 30};
  CFG_SETXFORM(t);
  float back[9] = {9999.0f, 0, 0, 0, 0, 0, 0, 0, 0};
  CFG_SETXFORM(back);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(back[i], t[i]) << i;
  CFG_RESETXFORM();
  float reset[9] = {9999.0f};
  CFG_SETXFORM(reset);
  EXPECT_EQ(reset[0], 0.0f);
  EXPECT_EQ(reset[3], 1.0f);
}

// The callers' save-and-restore: a read-back changes nothing, and setting the answered values back
// after other settings brings the store mode, the exclusive-or mode, the figure and the transform back.
TEST_F(HeadlessHost, ReadBackChangesNothingAndTheAnsweredValuesRestore) {
  int32_t fig = 2, len = 5;
  CFG_OPENFIG(fig, "B.FIG", 5, len);
  int32_t other_fig = 1;
  CFG_CURFIGURE(other_fig);
  int32_t store = 0, exclusive = 1;
  CFG_STOREMODE(store);
  CFG_XORMODE(exclusive);
  float t[9] = {5, 6, 0, 2, 2, 1, 0, 0, 45};
  CFG_SETXFORM(t);

  int32_t saved_store = 9999, saved_xor = 9999, saved_fig = 9999;
  float saved_t[9] = {9999.0f};
  for (int pass = 0; pass < 2; ++pass) {  // the second read-back finds what the first did
    saved_store = saved_xor = saved_fig = 9999;
    saved_t[0] = 9999.0f;
    CFG_STOREMODE(saved_store);
    CFG_XORMODE(saved_xor);
    CFG_CURFIGURE(saved_fig);
    CFG_SETXFORM(saved_t);
    EXPECT_EQ(saved_store, 0) << pass;
    EXPECT_EQ(saved_xor, 1) << pass;
    EXPECT_EQ(saved_fig, 1) << pass;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(saved_t[i], t[i]) << pass << " " << i;
  }

  int32_t one = 1, zero = 0, two = 2;
  CFG_STOREMODE(one);
  CFG_XORMODE(zero);
  CFG_CURFIGURE(two);
  CFG_RESETXFORM();
  CFG_STOREMODE(saved_store);
  CFG_XORMODE(saved_xor);
  CFG_CURFIGURE(saved_fig);
  CFG_SETXFORM(saved_t);
  const qmp::HeadlessGraphics& host = qmp::headless_graphics();
  EXPECT_EQ(host.store_mode(), 0);
  EXPECT_EQ(host.xor_mode(), 1);
  EXPECT_EQ(host.current_figure_id(), 1);
  float back[9] = {9999.0f};
  CFG_SETXFORM(back);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(back[i], t[i]) << i;
}

TEST_F(HeadlessHost, SortListOrdersTheNumbersBeforeTheFirstZero) {
  int32_t list[6] = {9, 3, 7, 0, 2, 1};
  int32_t n = 6;
  CFG_SORTLIST(n, list);
  const int32_t want[6] = {3, 7, 9, 0, 2, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list[i], want[i]) << i;
}

TEST_F(HeadlessHost, DrawToDcAnswersThePreviousTargetAndSwitchesBack) {
  int32_t dc = 42, on = 1;
  int32_t previous = CFG_DRAWTODC(dc, 0, 0, 199, 99, on);
  EXPECT_EQ(previous, 0);
  float a = 0, b = 0, c = 100, d = 100;
  CFG_LINE(a, b, c, d);
  int32_t off = 0;
  CFG_DRAWTODC(previous, 0, 0, 199, 99, off);
  CFG_LINE(a, b, c, d);
  EXPECT_EQ(qmp::headless_graphics().preview(42).size(), 1u);
  EXPECT_EQ(qmp::headless_graphics().current_figure().entities.size(), 1u);
}

TEST_F(HeadlessHost, TraceWritesOneLinePerOperationWithItsArguments) {
  qmp::TranscriptCapture capture;
  qmp::set_trace_host_operations(true);
  float a = 1, b = 2, c = 3.5f, d = 4;
  CFG_LINE(a, b, c, d);
  CFG_PROMPT("请选取\\   ", 10);
  qmp::set_trace_host_operations(false);
  CFG_LINE(a, b, c, d);
  EXPECT_EQ(capture.count("host CFG_LINE(1, 2, 3.5, 4)"), 1u);
  EXPECT_TRUE(capture.contains("host CFG_PROMPT("));
}

}  // namespace
