// The grid control of the stand-in toolkit: a table of GBK text cells with column widths, merged
// blocks, a selected cell, drop-down cells and tree rows, as the parameter pages show their tables.
// It is a control kind of the dialog template; a person (or the headless driver) types into a cell
// or makes a choice in one, and the page hears of it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qmp {

struct GridAddress {
  int16_t row = -1;
  int16_t column = -1;
};

// A merged block: its cells show the text of its first (top-left) cell.
struct GridBlock {
  int16_t first_row = 0, first_column = 0, last_row = 0, last_column = 0;
  bool covers(int row, int column) const {
    return row >= first_row && row <= last_row && column >= first_column && column <= last_column;
  }
};

// Cells are addressed by row and column from 0; row 0 is the header the pages write. Every
// operation refuses an address outside the grid (false, or nothing changed) rather than growing it.
class GridControl {
 public:
  static constexpr int32_t kDefaultColumnWidth = 80;

  static constexpr int32_t kTextCell = 0;
  static constexpr int32_t kDropDownCell = 1;

  // The template's initial state: the size, and the column that holds the texts of tree rows.
  void set_size(int16_t rows, int16_t columns);
  void set_tree_column(int16_t column) { tree_column_ = column; }
  int16_t rows() const { return rows_; }
  int16_t columns() const { return columns_; }
  bool contains(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }

  // A new column count keeps the texts of the columns that remain; blocks that no longer fit go.
  void set_column_count(int16_t count);
  bool set_text(int16_t row, int16_t column, std::string text_gbk);
  // The cell's own text; empty outside the grid.
  std::string text(int16_t row, int16_t column) const;
  int16_t last_column() const { return static_cast<int16_t>(columns_ - 1); }
  // Refused when the block leaves the grid, is given backwards or overlaps a block already merged.
  bool merge(int16_t first_row, int16_t first_column, int16_t last_row, int16_t last_column);
  bool set_column_width(int16_t column, int32_t width);
  int32_t column_width(int16_t column) const;
  bool select(int16_t row, int16_t column);
  // Row and column -1 when no cell is selected.
  GridAddress selected() const { return selected_; }
  const std::vector<GridBlock>& blocks() const { return blocks_; }
  // The first cell of the block that covers the cell, else the cell itself: what a click there edits.
  GridAddress anchor_of(int16_t row, int16_t column) const;

  // Drop-down cells: a kind (kTextCell, kDropDownCell), their choices and the one selected, which the
  // cell then shows. A choice is refused on a text cell, and one the list lacks is not selected.
  bool set_cell_kind(int16_t row, int16_t column, int32_t kind);
  bool is_drop_down(int16_t row, int16_t column) const;
  bool add_choice(int16_t row, int16_t column, std::string text_gbk);
  bool select_choice(int16_t row, int16_t column, int16_t index);
  int choice_count(int16_t row, int16_t column) const;
  std::string choice_text(int16_t row, int16_t column, int index) const;
  int choice(int16_t row, int16_t column) const;  // -1 none
  // A cell's style value (the group-row colouring) and its flag; the grid only keeps them.
  bool set_style(int16_t row, int16_t column, int32_t value);
  int32_t style(int16_t row, int16_t column) const;
  bool set_flag(int16_t row, int16_t column, bool flag);
  bool flag(int16_t row, int16_t column) const;

  // Tree rows: starting the tree keeps the header row and drops the rows below it; each tree row is
  // added at the end with its level and its text in the tree column. The row's number, or -1 when
  // the grid is full (rows are 16-bit).
  int16_t start_tree(std::string text_gbk, int16_t level);
  int16_t add_tree_row(std::string text_gbk, int16_t level);
  int16_t row_level(int16_t row) const;  // 0: not a tree row

  // One line per row (UTF-8), each cell at its address and each merged block once, at its first row.
  std::vector<std::string> transcript_rows() const;
  // The header part of the control's transcript line: size, widths and selection.
  std::string transcript_summary() const;

 private:
  struct Cell {
    std::string text;
    bool drop_down = false;
    std::vector<std::string> choices;
    int choice = -1;
    int32_t style = 0;
    bool flag = true;
  };
  Cell* cell(int row, int column);
  const Cell* cell(int row, int column) const;
  const GridBlock* block_at(int row, int column) const;

  int16_t rows_ = 0;
  int16_t columns_ = 0;
  int16_t tree_column_ = 0;
  std::vector<Cell> cells_;  // row after row
  std::vector<int16_t> levels_;  // per row
  std::vector<int32_t> widths_;
  std::vector<GridBlock> blocks_;
  GridAddress selected_;
};

}  // namespace qmp
