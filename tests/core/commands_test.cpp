// The command table, the callback's name handling and RAFTCMD's matching.
#include "core/commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "platform/host/command_manager.h"
#include "platform/host/graphics.h"
#include "platform/host/program_launcher.h"
#include "platform/host/transcript.h"

namespace {

// One row of the expected table. The net-changed flag has no column here; the table test derives
// it from the row's position instead.
struct ExpectedRow {
  const char* name;
  const char* routine;
  int32_t argument;
};

// Written out from the command list the host's menus use, independently of the table in the code.
const ExpectedRow kExpected[] = {
    {"CALCULAT", "calculator", 0}, {"EDIT_STRINGH", "znSetText", 0}, {"SET_QMLAYER", "znSetLayer", 0},
    {"QM_CELLPARA", "SHEET_CELLPARA", 0}, {"QM_SHOWPARA", "SOLVE_DRAWREIN_PARA", 0},
    {"QM_SETREINPARA", "SHEET_SETREINPARA", 0}, {"QM_REINLIB", "SET_CHOOSEREINLIB", 0},
    {"QM_SECTFIGPARA", "GET_SECTFIGURE_PARA", 0}, {"QM_CALCRESULT", "DLG_CALCRESULT_USE", 0},
    {"QM_NET_PP_LINE", "ADD_TWOPOINT_NETLINE", 0}, {"QM_NET_PL_LINE", "ADD_POINTLINE_NETLINE", 0},
    {"QM_NET_POLY_LINE", "ADD_CONTINUE_NETLINE", 0}, {"QM_NET_RECT_LINE", "ADD_RECTANGLE_NETLINE", 0},
    {"QM_NET_DEL", "DEL_NETLINE", 0}, {"QM_NET_RESUME", "RESUME_DEL_NETLINE", 0},
    {"QM_NET_ZH", "DLG_TEXT_HEIGHT", 1}, {"QM_NET_SHOWCODE", "SHOW_CODE", 1},
    {"QM_NET_SETMAINSIDE", "SET_SPANREIN_NETLINE", 0}, {"QM_NET_DELMAINSIDE", "DEL_SPANREIN_NETLINE", 0},
    {"QM_NET_MERGESIDE", "DEL_SPANREIN_NETLINENODE", 0}, {"QM_NET_DIVIDESIDE", "ADD_SPANREIN_NETLINENODE", 0},
    {"QM_NET_NODECODE", "FIND_NODE_MEMBNO", 1}, {"QM_NET_MEMBCODE", "FIND_NODE_MEMBNO", 2},
    {"QM_CALCDATA", "CONVERTCALCRESULTDATA", 0}, {"QM_MODIREGIONREIN", "MODIFY_CALC_REGIONREIN", 0},
    {"QM_MODISIDEREIN", "MODIFY_CALC_SIDEREIN", 0}, {"QM_MODICOLUBOTREIN", "MODIFY_CALC_COLUBOTREIN", 0},
    {"QM_MODIBANDREIN", "MODIFY_CALC_BANDREIN", 0}, {"QM_ADDREGIONREINALL", "ADD_CALC_REGIONREINALL", 0},
    {"QM_ADDREGIONREIN", "ADD_CALC_REGIONREIN", 0}, {"QM_LINKSIDEREIN", "LINK_CALCSIDEREIN", 0},
    {"QM_ADDREGIONREINOLD", "ADD_CALC_REGIONREINOLD", 0}, {"QM_ADDBANDREIN", "ADD_CALC_BANDREIN", 0},
    {"QM_REGIONREINSHOW", "SET_CALC_REGIONREINSTATUS", 0}, {"QM_CALCREINREPEAT", "CHECK_CALCREIN_REPEAT", 0},
    {"QM_REINSTATUS", "SHOW_QUILLMAR_REIN", 0}, {"QM_AUTOREIN", "AUTODRAWCALCREIN", 0},
    {"QM_REIN_CONT", "EDIT_QUILLMAR_REING", 2}, {"QM_REIN_SPAN", "EDIT_QUILLMAR_REING", 3},
    {"QM_REIN_SIDE", "EDIT_QUILLMAR_REING", 4}, {"QM_REIN_FREE", "EDIT_QUILLMAR_REING", 5},
    {"QM_REIN_BAND", "EDIT_QUILLMAR_REING", 6}, {"QM_REIN_MODI", "EDIT_QUILLMAR_REING", 7},
    {"QM_REIN_SIZE", "EDIT_QUILLMAR_REING", 8}, {"QM_REIN_STATUS", "EDIT_QUILLMAR_REING", 9},
    {"QM_REIN_SHOW", "EDIT_QUILLMAR_REING", 10}, {"QM_REIN_COPY", "EDIT_QUILLMAR_REING", 11},
    {"QM_REIN_DEL", "EDIT_QUILLMAR_REING", 12}, {"QM_REIN_RESUME", "EDIT_QUILLMAR_REING", 13},
    {"QM_REIN_COVER", "EDIT_QUILLMAR_REING", 14}, {"QM_REIN_BEAMSITE", "EDIT_QUILLMAR_REING", 15},
    {"QM_REIN_CHECKPARA", "EDIT_QUILLMAR_REING", 16}, {"QM_REIN_SAMECHECK", "EDIT_QUILLMAR_REING", 17},
    {"QM_REIN_CHOOSECHECK", "EDIT_QUILLMAR_REING", 18}, {"QM_REIN_LINK", "EDIT_QUILLMAR_REING", 19},
    {"QM_REIN_SAME", "EDIT_QUILLMAR_REING", 20}, {"QM_MADENG_SETAREA", "SET_MADENG_REIN", 0},
    {"QM_MADENG_DELAREA", "DEL_MADENG_REIN", 0}, {"QM_MADENG_MODIDATA", "MODI_MADENG_REIN", 0},
    {"QM_MADENG_MODIAREA", "MODI_MADENG_REINAREA", 0}, {"QM_CRACK", "CALC_SLAB_CRACK", 0},
    {"QM_SHOWCRACKFILE", "SHOW_CRACKFILE", 0}, {"QM_TOTALREIN_CONT", "WORKING_CONTENT", 2},
    {"QM_TOTALREIN_COVER", "WORKING_CONTENT", 3}, {"QM_TOTALREIN_SAMECHECK", "WORKING_CONTENT", 18},
    {"QM_TOTALREIN_CHOOSECHECK", "WORKING_CONTENT", 19}, {"QM_TOTALREIN_MOVE", "WORKING_CONTENT", 6},
    {"QM_TOTALREIN_SETLABSITE", "WORKING_CONTENT", 7}, {"QM_TOTALREIN_DELLABSITE", "WORKING_CONTENT", 8},
    {"QM_TOTALREIN_CHANGECONT", "WORKING_CONTENT", 9}, {"QM_TOTALREIN_SIDESIZE", "WORKING_CONTENT", 10},
    {"QM_TOTALREIN_SETLABBAND", "WORKING_CONTENT", 11}, {"QM_TOTALREIN_DELLABBAND", "WORKING_CONTENT", 12},
    {"QM_TOTALREIN_CELL", "WORKING_CONTENT", 14}, {"QM_TOTALREIN_TEXT", "WORKING_CONTENT", 15},
    {"QM_TOTALREIN_TABLE", "WORKING_CONTENT", 16}, {"QM_TOTALREIN_DELTABLE", "WORKING_CONTENT", 17},
    {"QM_NOSHOWREIN", "WORKING_CONTENT", 20}, {"QM_SHOWREIN", "WORKING_CONTENT", 21},
    {"QM_FINDREINNO", "WORKING_CONTENT", 22}, {"QM_WORKSAVE", "WORKING_CONTENT", 23},
    {"QM_FRAME", "INSERT_WORKINGFRAME", 0}, {"QM_DRAWSECTION", "DRAW_QUILLMAR_SECTIONFIGURE", 0},
    {"QM_DELSECTION", "DELE_SECTIONFIGURE", 0}, {"QM_MOVESECTION", "MOVE_SECTIONFIGURE", 0},
    {"QM_HELP", "SHOW_HELP", 0}, {"BAKUP", "WRITE_QUILLMARREIN_DATA", 0}, {"UNBAKUP", "READ_QUILLMARREIN_DATA", 0},
    {"OPEN_OPENGL", "LOOK_OPENGL", 0}, {"EXIT_OPENGL", "EXIT_LOOK_OPENGL", 1}, {"EXIT", "none", 0},
};

// Rows reported by the observer, in the order they ran. It sits at namespace scope because record
// is a free function with no object to write to. It holds pointers to the rows themselves, so a
// test can tell exactly which row ran.
std::vector<const qm::CommandRow*> dispatched;
void record(const qm::CommandRow& row) { dispatched.push_back(&row); }

// Puts record in as the dispatch observer for the length of one test. Each test starts with an
// empty list; a test that runs several commands clears the list itself between them.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    dispatched.clear();
    // The observer outlives the test, so the earlier one is kept here and put back in TearDown.
    // Otherwise record would go on collecting rows during later tests.
    previous_ = qm::set_dispatch_observer(record);
  }
  void TearDown() override { qm::set_dispatch_observer(previous_); }
  // RAFTCMD with the text's own length.
  static void run(const char* name) {
    // The length leaves out the NUL, so "BAKUP" is passed with 5. Tests that need a count
    // differing from the text call RAFTCMD directly.
    int32_t n = static_cast<int32_t>(std::strlen(name));
    qm::RAFTCMD(name, n);
  }
  qm::DispatchObserver previous_ = nullptr;
  // Captures the transcript from the fixture's construction on, before SetUp runs. The callback
  // test reads the text-style and layer messages from it.
  qmp::TranscriptCapture transcript_;
};

TEST(CommandTable, HoldsTheNinetyOneRowsInRegistrationOrder) {
  auto table = qm::command_table();
  // Must stop the test on a mismatch, since the loop below indexes kExpected by the table's own
  // positions.
  ASSERT_EQ(table.size(), std::size(kExpected));
  std::set<std::string> names;
  size_t longest = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(kExpected[i].name);
    EXPECT_STREQ(table[i].name, kExpected[i].name);
    EXPECT_STREQ(table[i].routine, kExpected[i].routine);
    EXPECT_EQ(table[i].argument, kExpected[i].argument);
    // The index counts from 0, so 9 to 14 are the rows QM_NET_PP_LINE to QM_NET_RESUME. Inserting
    // a row ahead of them shifts this range and the two numbers have to follow.
    EXPECT_EQ(table[i].sets_net_changed, i >= 9 && i <= 14) << "rows 10 to 15 set the net-changed flag";
    names.insert(table[i].name);
    longest = std::max(longest, std::strlen(table[i].name));
  }
  // A repeated name would collapse in the set and make it smaller than the table.
  EXPECT_EQ(names.size(), table.size());
  // The longest name is QM_TOTALREIN_CHOOSECHECK: 3 characters for QM_, 10 for TOTALREIN_ and 11
  // for CHOOSECHECK.
  EXPECT_EQ(longest, 24u);
}

// The dispatcher's order is a list of indices into the table and differs from the registration
// order in two places. QM_LINKSIDEREIN moves up ahead of the two region rows that precede it in
// the table, and EXIT moves from the very end to just after QM_HELP.
TEST(CommandTable, DispatcherTestsLinkSideAfterBandAndExitAfterHelp) {
  auto order = qm::dispatch_order();
  auto table = qm::command_table();
  // 91 rows less the three that the callback serves itself: CALCULAT, EDIT_STRINGH and
  // SET_QMLAYER. These are the first three of the table, which is why QM_CELLPARA comes first
  // here.
  ASSERT_EQ(order.size(), 88u);
  std::vector<std::string> names;
  for (int i : order) names.push_back(table[i].name);
  EXPECT_EQ(names.front(), "QM_CELLPARA");
  // Position of a name in the dispatcher's order; a name that is absent gives 88, one past the
  // last.
  auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_EQ(at("QM_LINKSIDEREIN"), at("QM_MODIBANDREIN") + 1);
  EXPECT_EQ(at("QM_ADDREGIONREINALL"), at("QM_LINKSIDEREIN") + 1);
  EXPECT_EQ(at("EXIT"), at("QM_HELP") + 1);
  EXPECT_EQ(names.back(), "EXIT_OPENGL");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 88u);
}

TEST(CommandRegistration, RegistersEveryNameUnderOneGroupWithOneCallback) {
  qmp::TranscriptCapture capture;
  qm::RegisterPluginCommands();
  auto& registered = qmp::registered_commands();
  ASSERT_EQ(registered.size(), 91u);
  for (size_t i = 0; i < registered.size(); ++i) {
    EXPECT_EQ(registered[i].group, "PLG-QM");
    EXPECT_EQ(registered[i].name, kExpected[i].name);
    // All names share one callback, so the name it is handed is all that tells the commands apart.
    EXPECT_EQ(registered[i].callback, &qm::PluginCommandCallback);
  }
  // The registry is global and would carry the rows into later tests. An empty list afterwards
  // also shows that the one group held them all.
  qmp::UnRegisterCmdGroup("PLG-QM");
  EXPECT_TRUE(qmp::registered_commands().empty());
}

TEST_F(Dispatch, EveryDispatcherRowRunsItsRoutineWithItsArgument) {
  for (const auto& row : qm::command_table()) {
    // These rows are not in the dispatcher's order, so running them would leave the list empty and
    // fail the count below.
    if (row.server == qm::CommandServer::Callback) continue;
    dispatched.clear();
    run(row.name);
    ASSERT_EQ(dispatched.size(), 1u) << row.name;
    // Compares addresses, not contents, so the row must be the very element of the table. That
    // distinguishes the many rows that share EDIT_QUILLMAR_REING or WORKING_CONTENT and differ
    // only in the argument.
    EXPECT_EQ(dispatched[0], &row) << row.name;
  }
}

TEST_F(Dispatch, ComparesBlankPaddedAndCaseSensitive) {
  struct Case {
    const char* text;
    int32_t n;
    const char* found;  // null: nothing runs
  } cases[] = {
      {"BAKUP  ", 7, "BAKUP"},          // trailing blanks do not matter
      {"BAKUPX", 5, "BAKUP"},           // only the first n characters count
      {"bakup", 5, nullptr},            // the dispatcher does not fold case
      {"BAKU", 4, nullptr},             // a prefix is not the name
      {"UNBAKUP", -3, nullptr},         // a negative count is an empty name
      {"QM_REIN_SPAN", 12, "QM_REIN_SPAN"},
      {"QM_REIN_SPAN ", 12, "QM_REIN_SPAN"},
  };
  for (const auto& c : cases) {
    dispatched.clear();
    int32_t n = c.n;
    qm::RAFTCMD(c.text, n);
    if (c.found) {
      // Guards the access to the first element below, and also fails if one name runs two rows.
      ASSERT_EQ(dispatched.size(), 1u) << c.text;
      EXPECT_STREQ(dispatched[0]->name, c.found);
    } else {
      EXPECT_TRUE(dispatched.empty()) << c.text;
    }
  }
}

// RAFTCMD finds nothing for "bakup", so a lower-case name can reach its row only because the
// callback folds it before passing it on.
TEST_F(Dispatch, CallbackFoldsCaseOfAsciiLettersOnly) {
  qm::PluginCommandCallback("qm_rein_span");
  ASSERT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(dispatched[0]->argument, 3);
}

// A lead byte takes the next byte with it, whatever that byte is: in 0x81 'a' 'b' 'c' the 'a'
// belongs to the character and stays, while 'b' and 'c' become capitals. The literals are split
// after the hex escapes because an escape swallows every hex digit that follows, and 'a', 'b' and
// 'c' are hex digits.
TEST(CommandNameCase, FoldsAsciiLettersAndLeavesGbkCharactersWhole) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"qm_rein_span", "QM_REIN_SPAN"},
      {"Qm_Net_Del1", "QM_NET_DEL1"},
      {"\x81" "abc", "\x81" "aBC"},              // 'a' is the trail byte of a GBK character
      {"x\xB8\xD6y", "X\xB8\xD6Y"},            // a GBK character between two letters
      {"\xFE" "z", "\xFE" "z"},                 // 'z' as trail byte too
      {"\x80" "a", "\x80" "A"},                 // 0x80 leads nothing
      {"ab\x81", "AB\x81"},                     // a lead byte at the end has no trail
  };
  for (auto c : cases) {
    std::string text = c.in;
    // Folds in place and keeps the length. The size is passed explicitly, and the case ending in
    // 0x81 checks the end of the text, where a lead byte has no partner.
    qm::FoldCommandNameCase(text.data(), text.size());
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST_F(Dispatch, NamesWithThePrefixCloseTheThreeDViewFirstEvenWhenUnknown) {
  qmp::install_headless_graphics();
  // Brings the view to the open state before each part of the test. The assertion inside returns
  // from the lambda only, so after a failure the test body still goes on.
  auto open_view = [] {
    int32_t figure = 1;
    qm::CFG_3DFIGURE(figure);
    qm::CFG_3DBEGIN();
    if (qm::CFG_IS3DOPEN() == 0) qm::CFG_CLOSE3D();  // on a built model this opens the view
    ASSERT_EQ(qm::CFG_IS3DOPEN(), 1);
  };
  open_view();
  // No row has this name, yet the view closes, so the closing depends on the prefix and not on
  // finding a command.
  run("QM_NOPE");
  EXPECT_TRUE(dispatched.empty());
  EXPECT_EQ(qm::CFG_IS3DOPEN(), 0);
  open_view();
  run("BAKUP");
  EXPECT_EQ(qm::CFG_IS3DOPEN(), 1) << "a name without the prefix leaves the view alone";
  // This name starts with EXIT and not with QM_, like BAKUP lacking the prefix, so here the
  // closing has to come from its own row.
  run("EXIT_OPENGL");
  EXPECT_EQ(qm::CFG_IS3DOPEN(), 0);
  qmp::uninstall_graphics();
}

TEST_F(Dispatch, NetEditingRowsSetTheNetChangedFlagWhateverTheUserDid) {
  qm::CEDITSTACK.net_changed = 0;
  run("QM_NET_DEL");  // no answers queued: the command ends on Esc before any pick
  EXPECT_EQ(qm::CEDITSTACK.net_changed, 1);
  // The flag stays set once raised, so it is cleared before checking the rows that must leave it
  // alone. Both names below begin with QM_NET_ as well, but stand at indices 16 and 17, outside
  // the range that sets it.
  qm::CEDITSTACK.net_changed = 0;
  run("QM_NET_SHOWCODE");
  run("QM_NET_SETMAINSIDE");
  EXPECT_EQ(qm::CEDITSTACK.net_changed, 0);
}

// The two cases differ. EXIT has a row in the dispatcher, so the observer sees it, marked Ignored;
// CALCULAT and EDIT_STRINGH have none there, so nothing is reported.
TEST_F(Dispatch, ExitAndCalculatorReachingTheDispatcherDoNothing) {
  run("EXIT");
  ASSERT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(dispatched[0]->server, qm::CommandServer::Ignored);
  dispatched.clear();
  run("CALCULAT");
  run("EDIT_STRINGH");
  EXPECT_TRUE(dispatched.empty()) << "the callback's own names are not in the dispatcher's rows";
}

TEST_F(Dispatch, CallbackServesItsThreeNamesItself) {
  qmp::clear_launched_programs();
  // The launch result stays in force until it is set again; 33 stands for a start that worked and
  // is put back after the failing case.
  qmp::set_launch_result(33);
  qm::PluginCommandCallback("calculat");
  ASSERT_EQ(qmp::launched_programs().size(), 1u);
  EXPECT_EQ(qmp::launched_programs()[0], "CALC.EXE");
  qmp::set_launch_result(2);  // a failed start goes on to the dispatcher, which ignores it
  qm::PluginCommandCallback("CALCULAT");
  // A failed start is recorded too, so the count rises to 2.
  EXPECT_EQ(qmp::launched_programs().size(), 2u);
  EXPECT_TRUE(dispatched.empty());
  qmp::set_launch_result(33);

  // Zeroed first, so that a height above zero can only come from the command reading the styles
  // again.
  qm::CREINPARA.text_sizes[0] = {0.0f, 0.0f};
  qm::PluginCommandCallback("EDIT_STRINGH");
  EXPECT_TRUE(transcript_.contains("host text-style settings"));
  EXPECT_GT(qm::CREINPARA.text_sizes[0].height, 0.0f) << "the text styles are read again";

  transcript_.clear();
  // Index 11 is the last of the twelve layers, so a number there shows that the reading got to the
  // end of the list.
  qm::CREINPARA.layers[11].number = 0;
  // The mixed case shows that folding comes before the callback compares its own three names.
  qm::PluginCommandCallback("Set_QmLayer");
  EXPECT_NE(qm::CREINPARA.layers[11].number, 0) << "the layers are read again";
  EXPECT_TRUE(transcript_.contains("12 layers"));
  EXPECT_TRUE(transcript_.contains("筏板上筋钢筋X"));
  EXPECT_TRUE(transcript_.contains("筏板下筋标注Y"));
  // The layers go to the host in this order: bars then labels, X then Y, top, middle, bottom.
  const std::vector<std::string> order = {"筏板上筋钢筋X", "筏板上筋标注X", "筏板上筋钢筋Y", "筏板上筋标注Y",
                                          "筏板中筋钢筋X", "筏板中筋标注X", "筏板中筋钢筋Y", "筏板中筋标注Y",
                                          "筏板下筋钢筋X", "筏板下筋标注X", "筏板下筋钢筋Y", "筏板下筋标注Y"};
  // Collects the layer lines, those starting with two blanks and 筏板, and drops the blanks.
  // Comparing the whole list catches a missing, extra or misplaced layer, which the single
  // searches above would not.
  std::vector<std::string> shown;
  for (const auto& line : transcript_.lines())
    if (line.rfind("  筏板", 0) == 0) shown.push_back(line.substr(2));
  EXPECT_EQ(shown, order);
  EXPECT_TRUE(dispatched.empty());
}

TEST_F(Dispatch, CallbackNeverOverrunsItsBufferWhateverTheHostPasses) {
  // BAKUP replaces five of the 79 blanks, so the length stays 79 and the trailing blanks do not
  // matter to the match.
  std::string longest(79, ' ');
  longest.replace(0, 5, "BAKUP");
  qm::PluginCommandCallback(longest.c_str());  // 79 characters still fit with the NUL
  EXPECT_EQ(dispatched.size(), 1u);
  dispatched.clear();
  // One blank more makes 80 characters, which with the NUL no longer fit. The name must be dropped
  // whole: cut to 79 characters it would still read as BAKUP and run.
  std::string too_long = longest + " ";
  qm::PluginCommandCallback(too_long.c_str());
  std::string huge(100000, 'Q');
  qm::PluginCommandCallback(huge.c_str());
  qm::PluginCommandCallback(nullptr);
  // Covers the three calls above together: the name one character too long, the huge one and the
  // null pointer.
  EXPECT_TRUE(dispatched.empty());
}

}  // namespace
