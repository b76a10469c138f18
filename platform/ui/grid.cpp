// The grid control's cells, blocks and selection, and how the transcript shows them.
#include "platform/ui/grid.h"

#include <cstdint>
#include <cstdio>

#include "platform/host/encoding.h"

namespace qmp {

// Keeps the grid as one flat vector of cells, row after row, beside a level per row, a width per
// column, a list of merged blocks and one selected cell. Addresses are checked in the two cell
// lookups, whose null pointer the setters turn into false and the getters into an empty or neutral
// value. Setting the size comes first, since it clears cells, blocks and selection; later column
// changes and tree rows rebuild or extend the vectors and drop blocks or a selection that no
// longer fit. The transcript functions only read this state.
void GridControl::set_size(int16_t rows, int16_t columns) {
  rows_ = rows < 0 ? 0 : rows;
  columns_ = columns < 0 ? 0 : columns;
  cells_.assign(static_cast<size_t>(rows_) * columns_, Cell{});
  levels_.assign(rows_, 0);
  widths_.assign(columns_, kDefaultColumnWidth);
  blocks_.clear();
  selected_ = {};
}

// The index is row times column count plus column: with 4 columns, row 2 column 1 is element 9.
// The pointer holds only until the cell vector is resized or replaced, so callers use it at once
// and do not store it.
GridControl::Cell* GridControl::cell(int row, int column) {
  return contains(row, column) ? &cells_[static_cast<size_t>(row) * columns_ + column] : nullptr;
}

const GridControl::Cell* GridControl::cell(int row, int column) const {
  return contains(row, column) ? &cells_[static_cast<size_t>(row) * columns_ + column] : nullptr;
}

// A negative count changes nothing. A block is kept only if its last column still fits; one that
// is partly cut off goes as a whole and is not shortened.
void GridControl::set_column_count(int16_t count) {
  if (count < 0) return;
  // The column count is the stride of the flat vector, so a plain resize would shift each row
  // after the first. The cells are moved one by one into a new vector instead: going from 3
  // columns to 2, row 1 column 0 moves from element 3 to element 2.
  std::vector<Cell> cells(static_cast<size_t>(rows_) * count);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < count && c < columns_; ++c) cells[static_cast<size_t>(r) * count + c] = std::move(*cell(r, c));
  cells_ = std::move(cells);
  widths_.resize(count, kDefaultColumnWidth);
  // Set only after the move, because the lookup in the loop above still finds the old cells by the
  // old count. The block and selection checks below need the new one.
  columns_ = count;
  std::vector<GridBlock> kept;
  for (const auto& b : blocks_)
    if (b.last_column < count) kept.push_back(b);
  blocks_ = std::move(kept);
  if (!contains(selected_.row, selected_.column)) selected_ = {};
}

bool GridControl::set_text(int16_t row, int16_t column, std::string text_gbk) {
  Cell* c = cell(row, column);
  if (!c) return false;
  c->text = std::move(text_gbk);
  return true;
}

std::string GridControl::text(int16_t row, int16_t column) const {
  const Cell* c = cell(row, column);
  return c ? c->text : std::string();
}

// Both corners must lie in the grid, which with the order check puts the whole block inside it.
// Merging leaves the covered cells' own texts and the current selection as they are.
bool GridControl::merge(int16_t first_row, int16_t first_column, int16_t last_row, int16_t last_column) {
  if (!contains(first_row, first_column) || !contains(last_row, last_column)) return false;
  if (first_row > last_row || first_column > last_column) return false;
  GridBlock block{first_row, first_column, last_row, last_column};
  // Two blocks overlap when both their row spans and their column spans meet. With rows 1-2,
  // columns 0-1 merged, a block of rows 2-3, columns 1-2 is refused because both share cell 2,1.
  // Blocks thus stay disjoint, and a search for the block over a cell has at most one match.
  for (const auto& b : blocks_)
    if (b.first_row <= block.last_row && block.first_row <= b.last_row && b.first_column <= block.last_column &&
        block.first_column <= b.last_column)
      return false;
  blocks_.push_back(block);
  return true;
}

bool GridControl::set_column_width(int16_t column, int32_t width) {
  if (column < 0 || column >= columns_ || width < 0) return false;
  widths_[column] = width;
  return true;
}

int32_t GridControl::column_width(int16_t column) const {
  return column >= 0 && column < columns_ ? widths_[column] : 0;
}

// Stores the first cell of a covering block, so a click anywhere in a block selects the same
// address. A refused address leaves the earlier selection in place.
bool GridControl::select(int16_t row, int16_t column) {
  if (!contains(row, column)) return false;
  selected_ = anchor_of(row, column);
  return true;
}

const GridBlock* GridControl::block_at(int row, int column) const {
  for (const auto& b : blocks_)
    if (b.covers(row, column)) return &b;
  return nullptr;
}

GridAddress GridControl::anchor_of(int16_t row, int16_t column) const {
  if (const GridBlock* b = block_at(row, column)) return {b->first_row, b->first_column};
  return {row, column};
}

// Turning a cell back into a text cell discards its choices and selected index but keeps the text
// it shows. Setting the drop-down kind again on a drop-down cell keeps its list.
bool GridControl::set_cell_kind(int16_t row, int16_t column, int32_t kind) {
  Cell* c = cell(row, column);
  if (!c || (kind != kTextCell && kind != kDropDownCell)) return false;
  c->drop_down = kind == kDropDownCell;
  if (!c->drop_down) {
    c->choices.clear();
    c->choice = -1;
  }
  return true;
}

bool GridControl::is_drop_down(int16_t row, int16_t column) const {
  const Cell* c = cell(row, column);
  return c && c->drop_down;
}

bool GridControl::add_choice(int16_t row, int16_t column, std::string text_gbk) {
  Cell* c = cell(row, column);
  if (!c || !c->drop_down) return false;
  c->choices.push_back(std::move(text_gbk));
  return true;
}

// Copies the choice's text into the cell, so text readers need not know about drop-downs. A later
// change of the text alone leaves the selected index as it was.
bool GridControl::select_choice(int16_t row, int16_t column, int16_t index) {
  Cell* c = cell(row, column);
  if (!c || !c->drop_down || index < 0 || index >= static_cast<int>(c->choices.size())) return false;
  c->choice = index;
  c->text = c->choices[index];
  return true;
}

int GridControl::choice_count(int16_t row, int16_t column) const {
  const Cell* c = cell(row, column);
  return c ? static_cast<int>(c->choices.size()) : 0;
}

std::string GridControl::choice_text(int16_t row, int16_t column, int index) const {
  const Cell* c = cell(row, column);
  return c && index >= 0 && index < static_cast<int>(c->choices.size()) ? c->choices[index] : std::string();
}

int GridControl::choice(int16_t row, int16_t column) const {
  const Cell* c = cell(row, column);
  return c ? c->choice : -1;
}

bool GridControl::set_style(int16_t row, int16_t column, int32_t value) {
  Cell* c = cell(row, column);
  if (!c) return false;
  c->style = value;
  return true;
}

int32_t GridControl::style(int16_t row, int16_t column) const {
  const Cell* c = cell(row, column);
  return c ? c->style : 0;
}

bool GridControl::set_flag(int16_t row, int16_t column, bool flag) {
  Cell* c = cell(row, column);
  if (!c) return false;
  c->flag = flag;
  return true;
}

bool GridControl::flag(int16_t row, int16_t column) const {
  const Cell* c = cell(row, column);
  return c && c->flag;
}

// An empty grid has no header to keep, so its first tree row becomes row 0; otherwise it becomes
// row 1.
int16_t GridControl::start_tree(std::string text_gbk, int16_t level) {
  const int16_t kept = rows_ > 0 ? 1 : 0;
  rows_ = kept;
  cells_.resize(static_cast<size_t>(rows_) * columns_);
  levels_.resize(rows_);
  // A block that reaches from the header into the dropped rows goes too, as its last row is no
  // longer in the grid.
  std::vector<GridBlock> blocks;
  for (const auto& b : blocks_)
    if (b.last_row < rows_) blocks.push_back(b);
  blocks_ = std::move(blocks);
  if (!contains(selected_.row, selected_.column)) selected_ = {};
  return add_tree_row(std::move(text_gbk), level);
}

// New cells go at the end of the flat vector, which is where the last row lies, so existing cells
// keep their index. If the tree column is outside the grid the text is dropped, but the row is
// still added and its number returned.
int16_t GridControl::add_tree_row(std::string text_gbk, int16_t level) {
  if (rows_ == INT16_MAX) return -1;
  // The count grows before the text is set, since the address check would refuse the new row
  // otherwise.
  const int16_t row = rows_++;
  cells_.resize(static_cast<size_t>(rows_) * columns_);
  levels_.push_back(level);
  set_text(row, tree_column_, std::move(text_gbk));
  return row;
}

int16_t GridControl::row_level(int16_t row) const { return row >= 0 && row < rows_ ? levels_[row] : int16_t{0}; }

namespace {

std::string span_text(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

std::string quoted(const std::string& gbk) { return "\"" + gbk_to_utf8(gbk) + "\""; }

}  // namespace

std::vector<std::string> GridControl::transcript_rows() const {
  std::vector<std::string> lines;
  for (int r = 0; r < rows_; ++r) {
    std::string line;
    for (int c = 0; c < columns_; ++c) {
      const GridBlock* b = block_at(r, c);
      if (b && (b->first_row != r || b->first_column != c)) continue;  // shown at its first cell
      // A block shows its spans, with a span of one written as a single number: rows 1-2 in column
      // 0 give [1-2,0].
      std::string address = b ? "[" + span_text(b->first_row, b->last_row) + "," + span_text(b->first_column, b->last_column) + "]"
                              : "[" + std::to_string(r) + "," + std::to_string(c) + "]";
      const Cell& shown = *cell(r, c);
      if (!line.empty()) line += " ";
      line += address + " " + quoted(shown.text);
      if (shown.drop_down) {
        line += " = " + std::to_string(shown.choice) + " [";
        for (size_t i = 0; i < shown.choices.size(); ++i)
          line += (i ? ", " : "") + std::to_string(i) + " " + quoted(shown.choices[i]);
        line += "]";
      }
      if (shown.style != 0) {
        char hex[16];
        // The cast prints a negative style as its 32-bit pattern, so -1 appears as 0xFFFFFFFF;
        // that needs 11 characters with the terminator and fits the buffer.
        std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(shown.style));
        line += std::string(" (style ") + hex + ")";
      }
    }
    // A row wholly covered by blocks that begin above it has nothing of its own to show and gets
    // no line, so a line's position in the result may differ from its row number.
    if (line.empty()) continue;
    if (levels_[r] != 0) line = "level " + std::to_string(levels_[r]) + ": " + line;
    lines.push_back(line);
  }
  return lines;
}

std::string GridControl::transcript_summary() const {
  std::string out = std::to_string(rows_) + "x" + std::to_string(columns_) + ", widths";
  for (int32_t w : widths_) out += " " + std::to_string(w);
  if (selected_.row >= 0) out += ", selected [" + std::to_string(selected_.row) + "," + std::to_string(selected_.column) + "]";
  return out;
}

}  // namespace qmp
