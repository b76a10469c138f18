// The toolkit's grid control: its cells, merged blocks, widths and selection, how the transcript
// shows it, and a script typing into a cell as a person would.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/encoding.h"
#include "platform/ui/dialog.h"
#include "platform/ui/grid.h"
#include "platform/ui_script.h"

namespace {

using qmp::GridControl;

// The steps build on one another: the grid is widened from 2 to 5 columns before the merges, since
// blocks reaching columns 2 to 4 would not fit the first size. The text set at (1,1) before the
// change must still be there after it.
TEST(GridControl, MergesWidthsLastColumnAndSelectionStayInsideTheGrid) {
  GridControl g;
  g.set_size(4, 2);
  EXPECT_TRUE(g.set_text(1, 1, "b"));
  g.set_column_count(5);
  EXPECT_EQ(g.text(1, 1), "b") << "a wider grid keeps its texts";
  EXPECT_EQ(g.last_column(), 4);
  EXPECT_EQ(g.column_width(3), GridControl::kDefaultColumnWidth);
  EXPECT_TRUE(g.set_column_width(3, 37));
  EXPECT_EQ(g.column_width(3), 37);

  // Corners are inclusive, from (r1,c1) to (r2,c2). The cases run in order on one grid, so the
  // third is refused because the first was taken: both cover cell (0,2).
  struct MergeCase {
    int16_t r1, c1, r2, c2;
    bool taken;
  } merges[] = {
      {0, 0, 0, 2, true},   // a header over three columns
      {1, 0, 3, 0, true},   // a label down three rows
      {0, 2, 1, 2, false},  // overlaps the header block
      {2, 3, 1, 3, false},  // backwards
      {3, 4, 4, 4, false},  // row 4 is outside
      {2, 3, 3, 4, true},
  };
  // Three of the six rows are expected to be taken, which is the number of blocks counted after
  // the loop.
  for (const auto& m : merges) EXPECT_EQ(g.merge(m.r1, m.c1, m.r2, m.c2), m.taken) << m.r1 << "," << m.c1;
  EXPECT_EQ(g.blocks().size(), 3u);

  // Cell (2,0) lies in the block over rows 1 to 3 of column 0, so the selection moves to that
  // block's first cell, (1,0).
  EXPECT_TRUE(g.select(2, 0));
  EXPECT_EQ(g.selected().row, 1) << "a cell inside a block selects the block";
  EXPECT_EQ(g.selected().column, 0);
  // Cell (1,1) belongs to no block, so it is selected as it stands. It is also the selection that
  // the refused calls below must leave alone.
  EXPECT_TRUE(g.select(1, 1));
  EXPECT_EQ(g.selected().row, 1);
  EXPECT_EQ(g.selected().column, 1);

  // The grid is 4 by 5, so rows run 0 to 3 and columns 0 to 4; each pair steps just past one of
  // the four edges. Writing and selecting are refused, and reading answers an empty text.
  struct Outside {
    int16_t row, column;
  } outside[] = {{4, 0}, {0, 5}, {-1, 0}, {0, -1}};
  for (const auto& o : outside) {
    EXPECT_FALSE(g.set_text(o.row, o.column, "x")) << o.row << "," << o.column;
    EXPECT_FALSE(g.select(o.row, o.column));
    EXPECT_EQ(g.text(o.row, o.column), "");
  }
  EXPECT_FALSE(g.set_column_width(5, 10));
  EXPECT_EQ(g.selected().row, 1) << "a refused selection keeps the one there was";

  // With columns 0 to 2 left, the header block over 0-2 just fits and the label in column 0 is
  // untouched; the block over columns 3-4 is dropped whole, not cut down.
  g.set_column_count(3);
  EXPECT_EQ(g.blocks().size(), 2u) << "the block over columns 3 and 4 no longer fits";
  EXPECT_FALSE(g.set_text(0, 3, "x"));
}

// A block is written as a range at its first cell, and the cells it covers are left out: row 2
// therefore begins at [2,1], because [2,0] is part of [1-2,0].
TEST(GridControl, TheTranscriptShowsEachRowAndEachMergedBlockOnce) {
  GridControl g;
  g.set_size(3, 3);
  // Cell texts are held in GBK while the transcript is UTF-8, so the text goes in converted and is
  // expected back as the plain literal.
  g.set_text(0, 0, qmp::utf8_to_gbk("钢筋种类"));
  g.merge(0, 0, 0, 1);
  g.set_text(0, 2, "C25");
  g.set_text(1, 0, "HPB235");
  g.merge(1, 0, 2, 0);
  g.set_text(1, 1, "31");
  g.set_text(2, 1, "27");
  g.set_column_width(0, 90);
  // A covered cell is chosen on purpose: the summary must name the block's first cell, [1,0], not
  // [2,0].
  g.select(2, 0);
  std::vector<std::string> expected = {
      "[0,0-1] \"钢筋种类\" [0,2] \"C25\"",
      "[1-2,0] \"HPB235\" [1,1] \"31\" [1,2] \"\"",
      "[2,1] \"27\" [2,2] \"\"",
  };
  EXPECT_EQ(g.transcript_rows(), expected);
  EXPECT_EQ(g.transcript_summary(), "3x3, widths 90 80 80, selected [1,0]");
}

// Notes each callback in one list, so that a test can check their order as well as their content.
// The edit control is added before the grid and so has the focus first.
class GridDlg : public qmp::Dialog {
 public:
  std::vector<std::string> events;
  GridDlg() : Dialog("grid") {
    add_edit_int("size", "size");
    // The block over rows 1 and 2 of column 0 turns (2,0) into a covered cell, which the typing
    // test below addresses.
    add_grid("table", {}, 3, 3).grid.merge(1, 0, 2, 0);
    add_button("ok", "OK");
  }
  void on_grid_text_changed(const std::string& id, int16_t row, int16_t column, const std::string& text) override {
    // The text arrives in GBK and is turned into UTF-8 to be compared with the literals of the
    // tests.
    events.push_back(id + "[" + std::to_string(row) + "," + std::to_string(column) + "]=" + qmp::gbk_to_utf8(text));
  }
  void on_focus_lost(const std::string& id) override { events.push_back("lost " + id); }
};

// The answer addressed to the covered cell (2,0) is reported for, and stored in, the block's first
// cell (1,0).
TEST(GridControl, ATypedCellChangesItsTextAndTellsTheDialog) {
  qmtest::ScriptedAnswers script;
  script.answer("dialog ok table[0,2]=四十 table[2,0]=x");
  GridDlg dlg;
  EXPECT_EQ(dlg.run_modal(), qmp::kEndOk);
  EXPECT_FALSE(script.failed()) << script.failure();
  // The focus leaves the first control for the grid; a cell inside a block edits the block.
  std::vector<std::string> expected = {"lost size", "table[0,2]=四十", "table[1,0]=x", "lost table"};
  EXPECT_EQ(dlg.events, expected);
  EXPECT_EQ(qmp::gbk_to_utf8(dlg.grid("table").text(0, 2)), "四十");
  EXPECT_EQ(dlg.grid("table").text(2, 0), "") << "a covered cell keeps its own text";
  EXPECT_EQ(dlg.grid("table").selected().row, 1);
  // The texts are still empty in this passage although cells were typed into: it shows the dialog
  // as it stood before the answers were applied.
  EXPECT_NE(script.transcript().find("  table: grid \"\" 3x3, widths 80 80 80\n    [0,0] \"\" [0,1] \"\" [0,2] \"\"\n"
                                     "    [1-2,0] \"\" [1,1] \"\" [1,2] \"\"\n    [2,1] \"\" [2,2] \"\"\n  ok:"),
            std::string::npos)
      << script.transcript();
}

TEST(GridControl, AnAnswerForACellThatIsNotThereFailsTheRun) {
  // In turn: a row past the end, a column past the end, a negative row, a malformed cell, no cell
  // at all, a cell asked of a control without cells, and an unknown control.
  struct Case {
    const char* answer;
    const char* failure;
  } cases[] = {
      {"dialog ok table[3,0]=1", "script line 1: the grid \"table\" has no cell [3,0]"},
      {"dialog ok table[0,3]=1", "script line 1: the grid \"table\" has no cell [0,3]"},
      {"dialog ok table[-1,0]=1", "script line 1: the grid \"table\" has no cell [-1,0]"},
      {"dialog ok table[1;2]=1", "script line 1: the grid \"table\" takes a cell: table[ROW,COLUMN]=VALUE"},
      {"dialog ok table=1", "script line 1: the grid \"table\" takes a cell: table[ROW,COLUMN]=VALUE"},
      {"dialog ok size[0,0]=1", "script line 1: the control \"size\" has no cells"},
      {"dialog ok tables[0,0]=1", "script line 1: the dialog \"grid\" has no control \"tables\""},
  };
  for (const auto& c : cases) {
    qmtest::ScriptedAnswers script;
    script.answer(c.answer);
    GridDlg dlg;
    // The script says ok, yet an answer that cannot be applied ends the dialog as cancelled.
    EXPECT_EQ(dlg.run_modal(), qmp::kEndCancel) << c.answer;
    // Finding the text at position 0 makes this a prefix test, so the message may go on after the
    // expected words.
    EXPECT_EQ(script.failure().rfind(c.failure, 0), 0u) << script.failure();
    // Focus events may have been noted by then; what must be missing is a change to a cell of the
    // grid.
    for (const auto& e : dlg.events) EXPECT_EQ(e.find("table["), std::string::npos) << c.answer << ": " << e;
  }
}

TEST(GridControl, DropDownCellsKeepTheirChoicesAndShowTheOneSelected) {
  GridControl g;
  g.set_size(2, 3);
  // The kind has to be set before choices can be added; the same call succeeds further down once
  // the cell is a drop-down.
  EXPECT_FALSE(g.add_choice(1, 2, "a")) << "a text cell has no list";
  EXPECT_FALSE(g.set_cell_kind(1, 3, GridControl::kDropDownCell));
  EXPECT_FALSE(g.set_cell_kind(1, 2, 7)) << "no such kind";
  EXPECT_TRUE(g.set_cell_kind(1, 2, GridControl::kDropDownCell));
  for (const char* c : {"a", "b", "c"}) EXPECT_TRUE(g.add_choice(1, 2, c));
  // Adding choices selects none of them: -1 stands for no selection. It is an answer, not an
  // argument, as select_choice refuses it along with 3, one past the last index.
  EXPECT_EQ(g.choice(1, 2), -1);
  EXPECT_FALSE(g.select_choice(1, 2, 3));
  EXPECT_FALSE(g.select_choice(1, 2, -1));
  EXPECT_TRUE(g.select_choice(1, 2, 1));
  EXPECT_EQ(g.text(1, 2), "b");
  // The value needs 17 bits, so a style cut to 16 bits would come back changed.
  EXPECT_TRUE(g.set_style(1, 1, 0x1FFFF));
  EXPECT_TRUE(g.flag(1, 0));
  EXPECT_TRUE(g.set_flag(1, 0, false));
  EXPECT_FALSE(g.flag(1, 0));
  EXPECT_EQ(g.style(1, 1), 0x1FFFF);
  // The style is written for the cell that was given one, and the cleared flag of (1,0) leaves no
  // mark. "= 1" is the selected index, followed by the list with its indexes.
  EXPECT_EQ(g.transcript_rows()[1], "[1,0] \"\" [1,1] \"\" (style 0x1FFFF) [1,2] \"b\" = 1 [0 \"a\", 1 \"b\", 2 \"c\"]");
  EXPECT_TRUE(g.set_cell_kind(1, 2, GridControl::kTextCell));
  EXPECT_EQ(g.choice_count(1, 2), 0) << "a cell made plain again loses its list";
}

TEST(GridControl, TreeRowsFollowTheHeaderInTheOrderAdded) {
  GridControl g;
  g.set_size(3, 3);
  g.set_tree_column(1);
  g.set_text(0, 0, "No.");
  // The block and the selection are both placed on rows that start_tree removes, to show that
  // neither outlives its rows.
  g.merge(1, 0, 2, 0);
  g.select(2, 2);
  // The answer is the index of the new row. Of the three rows the header stays and the tree's
  // first row follows it, which makes two.
  EXPECT_EQ(g.start_tree("group", 1), 1) << "the tree starts below the header, the rows there go";
  EXPECT_EQ(g.rows(), 2);
  EXPECT_TRUE(g.blocks().empty());
  EXPECT_EQ(g.selected().row, -1);
  EXPECT_EQ(g.add_tree_row("class", 2), 2);
  EXPECT_EQ(g.text(0, 0), "No.");
  EXPECT_EQ(g.text(1, 1), "group");
  EXPECT_EQ(g.text(2, 1), "class");
  EXPECT_EQ(g.row_level(1), 1);
  EXPECT_EQ(g.row_level(2), 2);
  // The header has level 0 and is written without a level in the transcript.
  EXPECT_EQ(g.row_level(0), 0);
  std::vector<std::string> expected = {"[0,0] \"No.\" [0,1] \"\" [0,2] \"\"",
                                       "level 1: [1,0] \"\" [1,1] \"group\" [1,2] \"\"",
                                       "level 2: [2,0] \"\" [2,1] \"class\" [2,2] \"\""};
  EXPECT_EQ(g.transcript_rows(), expected);

  // One row is there already, so the loop adds rows 1 to 32766 and the count reaches 32767. ASSERT
  // ends the test at the first wrong index instead of reporting thousands.
  GridControl full;
  full.set_size(1, 1);
  for (int i = 1; i < INT16_MAX; ++i) ASSERT_EQ(full.add_tree_row("r", 1), i);
  EXPECT_EQ(full.add_tree_row("one too many", 1), -1) << "rows are addressed by 16 bits";
  EXPECT_EQ(full.rows(), INT16_MAX);
}

// Notes text changes, ended edits and choices in one list, so that a test can tell which callbacks
// a cell's kind brings and in what order.
class ChoiceDlg : public qmp::Dialog {
 public:
  std::vector<std::string> events;
  ChoiceDlg() : Dialog("choices") {
    qmp::GridControl& g = add_grid("table", {}, 2, 3).grid;
    g.set_cell_kind(1, 2, GridControl::kDropDownCell);
    for (const char* c : {"a", "b", "c"}) g.add_choice(1, 2, c);
    add_button("ok", "OK");
  }
  void on_grid_text_changed(const std::string&, int16_t row, int16_t column, const std::string& text) override {
    events.push_back("text [" + std::to_string(row) + "," + std::to_string(column) + "] " + text);
  }
  void on_grid_edit_ended(const std::string&, int16_t row, int16_t column) override {
    events.push_back("ended [" + std::to_string(row) + "," + std::to_string(column) + "]");
  }
  void on_grid_choice(const std::string&, int16_t row, int16_t column, int16_t index, const std::string& text,
                      int32_t value) override {
    events.push_back("choice [" + std::to_string(row) + "," + std::to_string(column) + "] " + std::to_string(index) + " " +
                     text + " " + std::to_string(value));
  }
};

TEST(GridControl, ATypedCellEndsItsEditingAndAChoiceIsAnsweredByItsIndex) {
  {
    qmtest::ScriptedAnswers script;
    // The same form of answer is read by the cell's kind: 12 is text for the plain cell, while 2
    // is an index for the drop-down and picks "c", the third choice.
    script.answer("dialog ok table[1,1]=12 table[1,2]=2");
    ChoiceDlg dlg;
    EXPECT_EQ(dlg.run_modal(), qmp::kEndOk);
    EXPECT_FALSE(script.failed()) << script.failure();
    std::vector<std::string> expected = {"text [1,1] 12", "ended [1,1]", "choice [1,2] 2 c 2"};
    EXPECT_EQ(dlg.events, expected);
    EXPECT_EQ(dlg.grid("table").text(1, 2), "c");
  }
  // Index 3 is one past the last of three choices, and "b" is a choice's text, which is not
  // accepted in place of its index.
  for (const char* answer : {"dialog ok table[1,2]=3", "dialog ok table[1,2]=b"}) {
    qmtest::ScriptedAnswers script;
    script.answer(answer);
    ChoiceDlg dlg;
    EXPECT_EQ(dlg.run_modal(), qmp::kEndCancel);
    EXPECT_EQ(script.failure().rfind("script line 1: the cell [1,2] of the grid \"table\" has no choice ", 0), 0u)
        << script.failure();
    EXPECT_TRUE(dlg.events.empty());
  }
}

}  // namespace
