// The parameter commands that push a dialog's values into the blocks, the library's ordering by
// steel area, and the help path.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "core/commands.h"
#include "core/shutdown.h"
#include "base/cfg.h"
#include "fixtures/fresh_blocks.h"
#include "net/net_nodes.h"
#include "platform/host/graphics.h"
#include "platform/host/headless_graphics.h"
#include "platform/host/script_queue.h"
#include "platform/host/transcript.h"

namespace {

// A command test sets the blocks, queues the dialog's answer where the command opens one, runs the
// command by name and then checks the blocks, the transcript or the headless figure. The answer
// has to be queued before the command, which takes it while it runs. The other tests call the area
// table, the sort and the line-type routine directly.
class ParameterCommands : public qmtest::FreshBlocks {
 protected:
  void SetUp() override {
    FreshBlocks::SetUp();
    qmp::ScriptQueue::instance().clear();
    qmp::ScriptQueue::instance().clear_failure();
  }
  void TearDown() override {
    // Checked before the queue is cleared, so that a script failure during the test is reported.
    EXPECT_FALSE(qmp::ScriptQueue::instance().failed()) << qmp::ScriptQueue::instance().failure();
    qmp::ScriptQueue::instance().clear();
    FreshBlocks::TearDown();
  }
  // The first word is the button that ends the dialog; the words after it set controls by name.
  void answer(std::vector<std::string> words) { qmp::ScriptQueue::instance().push({"dialog", std::move(words), 1}); }
  void run(const char* name) {
    int32_t n = static_cast<int32_t>(std::strlen(name));
    qm::RAFTCMD(name, n);
  }
  qmp::TranscriptCapture transcript_;
};

TEST_F(ParameterCommands, ShowParaSetsTheDisplayModeOfEveryBarAndGroupFreeSlotsIncluded) {
  qm::CREINSITE.count = 3;
  qm::CREINSITE.bar(1).in_use = 1;
  qm::CREINSITE.bar(3).in_use = 1;  // slot 2 is free
  qm::CMOTHERREIN.count = 2;
  qm::CLAYREIN.new_group_display_mode = 1;
  qm::CLAYREIN.representative_choice = 2;
  // The buttons count from 0 and the display modes from 1, so mode=1 stores 2.
  answer({"ok", "mode=1"});  // the second button: all bars
  run("QM_SHOWPARA");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(qm::CREINSITE.bar(i).display_mode, 2) << i;
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(qm::CMOTHERREIN.group(i).display_mode, 2) << i;
  EXPECT_EQ(qm::CREINSITE.bar(4).display_mode, 0) << "slots above the count are not touched";

  // Had this answer been accepted, mode=0 would have stored 1 in place of the 2 checked below.
  answer({"cancel", "mode=0"});
  run("QM_SHOWPARA");
  EXPECT_EQ(qm::CREINSITE.bar(1).display_mode, 2) << "Cancel changes nothing";
}

TEST_F(ParameterCommands, SetReinParaHandsTheBarCommandSwitchToTheSheet) {
  // With the switch 1 the user-number box is there to be ticked; with 0 it is hidden.
  qm::CDRAWPARA.bar_command_switch = 1;
  answer({"ok", "user_marks=1"});
  run("QM_SETREINPARA");
  EXPECT_EQ(qm::CREINPARA.marks_by_user, 1);
  // The transcript shows the box as the sheet opened, still 0, before the answer ticked it.
  EXPECT_TRUE(transcript_.contains("  user_marks: check \"钢筋编号由用户指定\" = 0"));
  EXPECT_FALSE(transcript_.contains("(hidden)"));
}

TEST_F(ParameterCommands, CellParaRedrawsTheWorkingDrawingWhenOnItAndTheLapParametersChanged) {
  struct Case {
    int32_t page;
    std::vector<std::string> answer;
    int32_t sections_shown;
    // A redraw needs the working drawing page, an accepted dialog and a changed value. The
    // sections are redrawn only when they are also shown, so the first case redraws but keeps the
    // stale line.
    bool redrawn, sections_redrawn;
  } cases[] = {
      {qm::kPageWorkingDrawing, {"ok", "method_grid[9,2]=3"}, 0, true, false},
      {qm::kPageWorkingDrawing, {"ok", "not_drawn=0"}, 1, true, true},
      {qm::kPageWorkingDrawing, {"ok"}, 1, false, false},
      {qm::kPageWorkingDrawing, {"cancel", "method_grid[9,2]=3"}, 0, false, false},
      {qm::kPageTopBars, {"ok", "method_grid[9,2]=3"}, 1, false, false},
      {qm::kPageNone, {"ok", "factor=2"}, 0, false, false},
  };
  for (const auto& c : cases) {
    // Run again for each case, so that no blocks or queued answers carry over from the one before.
    SetUp();
    // One in-place section across net line 1, and a stale line of its drawing left on the figure:
    // redrawing the sections takes the stale line off and draws the section's outline.
    qmp::install_headless_graphics();
    qmp::headless_graphics().reset();
    qm::set_net_node_xy(1, 0, 0);
    qm::set_net_node_xy(2, 0, 6000);
    qm::CNETDATA.node_count = 2;
    qm::CNETDATA.netline_count = 1;
    qm::NETLINE_RECORD& l = qm::CNETDATA.line(1);
    qm::clear_netline_record(l);
    l.kind = 1;
    l.node_i = 1;
    l.node_j = 2;
    l.origin = qm::kOriginOutline;
    l.left_top = l.right_top = 600;
    l.left_bottom = l.right_bottom = 0;
    qm::CSECTION.count = 1;
    qm::CSECTION.section(1) = qm::SECTION_RECORD{-1000, 3000, 1000, 3000, 0, 0, 0, 0, 1, 0, 0};
    qm::CFG_STOREMODE(1);
    qm::CFG_PEN(1000, 0, 1, 7, 10);
    // It shares layer 1000 and tag 10 with the section's drawing; its start at x = -5 tells it
    // apart in the count below.
    qm::CFG_LINE(-5.0f, -5.0f, -6.0f, -6.0f);
    qm::CLAPPARA.lap_count_switch = 1;
    qm::CNETDATA.current_page = c.page;
    qm::CSECTION.shown_flag = c.sections_shown;
    // Cleared so that a 24 found afterwards can only come from this command.
    qm::CNETDATA.last_edit_code = 0;
    answer(c.answer);
    run("QM_CELLPARA");
    // The redraw is the working drawing's code 24, which every working-drawing command leaves behind.
    EXPECT_EQ(qm::CNETDATA.last_edit_code == 24, c.redrawn) << c.page << " " << c.answer.back();
    int32_t stale = 0, drawn = 0;
    for (const qmp::Entity& e : qmp::headless_graphics().current_figure().entities) {
      if (e.pen.layer != 1000 || e.pen.tag != 10) continue;
      if (e.x[0] == -5.0) ++stale;
      else ++drawn;
    }
    EXPECT_EQ(stale, c.sections_redrawn ? 0 : 1) << c.page;
    EXPECT_EQ(drawn > 0, c.sections_redrawn) << c.page;
    transcript_.clear();
  }
}

TEST_F(ParameterCommands, SectionParametersUnpackTheirTwoWords) {
  // Both words are packed as decimal digits. 31 splits into bar option 3 and formwork switch 1,
  // and 10110 gives the five switches from its leading digit on.
  qm::CSECTION.section_word = 31;
  qm::CDRAWPARA.section_dim_word = 10110;
  answer({"ok"});
  run("QM_SECTFIGPARA");
  EXPECT_EQ(qm::CDRAWPARA.section_bar_option, 3);
  EXPECT_EQ(qm::CSECTION.formwork_only, 1);
  const int32_t expected[5] = {1, 0, 1, 1, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(qm::CSECTION.dim_switches[i], expected[i]) << i;
}

TEST_F(ParameterCommands, LibraryCombinationsAreOrderedBySteelAreaPerMetre) {
  qm::CREINLIB.combination_count = 5;
  const int32_t codes[5] = {200150, 120100, 100000, 250200, 120100};  // 10 mm at spacing 0 is damaged
  std::memcpy(qm::CREINLIB.combinations, codes, sizeof codes);
  qm::RANGEREINVALUEMINTOMAX();
  float areas[5];
  // The work lists are integer arrays, and the first one holds the bits of floats, so the areas
  // are copied out bytewise. The second holds places in the combination list, counted from 1.
  std::memcpy(areas, qm::CREINLIB.work_lists[0], sizeof areas);
  const int32_t* order = qm::CREINLIB.work_lists[1];
  // 0 (no spacing), 1131 twice (the first of equal ones stays first), 2094.7, 2454.5 mm²/m
  const int32_t expected_order[5] = {3, 2, 5, 1, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(order[i], expected_order[i]) << i;
  EXPECT_NEAR(areas[3], 314.2f * 1000.0f / 150.0f, 0.05f);
  EXPECT_NEAR(areas[3], 2094.7f, 0.05f);
  EXPECT_FLOAT_EQ(areas[0], 0.0f);
}

TEST(BarAreas, TheTableKeepsTheEngineersValuesForSevenAndNine) {
  // The circle formula would give 38.5 and 63.6 for 7 and 9 mm, so it cannot replace the table.
  EXPECT_FLOAT_EQ(qm::BAR_AREA_OF_DIAMETER(7), 33.2f);
  EXPECT_FLOAT_EQ(qm::BAR_AREA_OF_DIAMETER(9), 52.8f);
  EXPECT_FLOAT_EQ(qm::BAR_AREA_OF_DIAMETER(25), 490.9f);
  EXPECT_FLOAT_EQ(qm::BAR_AREA_OF_DIAMETER(50), 1964.0f);
  // A diameter that the table lacks gives an area of 0.
  EXPECT_FLOAT_EQ(qm::BAR_AREA_OF_DIAMETER(11), 0.0f);
}

TEST(SelectionSort, AppliesEveryExchangeToTheOrderList) {
  float values[6] = {5, 1, 4, 1, 3, 0};
  int32_t order[6] = {1, 2, 3, 4, 5, 6};
  int32_t n = 6;
  // The smallest remaining value is exchanged into place each time: 0 with 5, then the second 1
  // with 4, then 3 with 4. The order list makes the same exchanges, so each entry tells where its
  // value stood at first.
  qm::SINGLEREALDATARANGE(n, values, order);
  const float sorted[6] = {0, 1, 1, 3, 4, 5};
  const int32_t expected[6] = {6, 2, 4, 5, 3, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(values[i], sorted[i]);
    EXPECT_EQ(order[i], expected[i]);
  }
}

TEST_F(ParameterCommands, HelpComposesTheTopicFromTheStatFolder) {
  qmp::install_headless_graphics();
  qmp::headless_graphics().set_setting("STAT", "D:\\TARVIK\\");
  run("QM_HELP");
  EXPECT_TRUE(transcript_.contains("help topic: D:\\TARVIK\\Quillmar.chm::./Quillmar.htm"));
  qmp::uninstall_graphics();
}

// Records the line types the module sets; everything else as the headless host does it.
class LineTypeHost : public qmp::HeadlessGraphics {
 public:
  void op_SETLINETYPE(int32_t& type, int32_t& n, const float* pattern) override {
    // Copies the pattern and does not pass it on, so the headless host's own patterns stay
    // unscaled.
    set[type].assign(pattern, pattern + n);
  }
  std::map<int32_t, std::vector<float>> set;
};

TEST(LineTypes, ScaleTheHostsDashDotAndDashedPatternsByThreeFactors) {
  LineTypeHost host;
  qmp::HostGraphics* previous = m_pCfg;
  m_pCfg = &host;
  float f1 = 1.0f, f2 = 2.0f, f3 = 0.5f;
  qm::TYPE_LINE(f1, f2, f3);
  // Put back before the checks, because host is a local object and a failed ASSERT returns at
  // once.
  m_pCfg = previous;
  // The headless host's dash-dot is 12, -3, 1, -3 and its dashed 6, -3.
  struct Case {
    int32_t type;
    std::vector<float> pattern;
  } cases[] = {
      {2, {12.0f, -3.0f, 1.0f, -3.0f}}, {4, {24.0f, -6.0f, 2.0f, -6.0f}}, {6, {6.0f, -1.5f, 0.5f, -1.5f}},
      {3, {6.0f, -3.0f}},               {5, {12.0f, -6.0f}},               {7, {3.0f, -1.5f}},
  };
  EXPECT_EQ(host.set.size(), 6u);
  for (const auto& c : cases) {
    // Looked up first, since operator[] would add an empty pattern for a missing type.
    ASSERT_TRUE(host.set.count(c.type)) << c.type;
    EXPECT_EQ(host.set[c.type], c.pattern) << c.type;
  }
}

}  // namespace
