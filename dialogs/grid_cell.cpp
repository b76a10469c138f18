// CVxCell: each method hands its call to the grid control it is bound to. An unbound wrapper does
// nothing and answers false, as a method call on a control that failed to be created would.
#include "dialogs/grid_cell.h"

namespace qm {

// Keeps a bare pointer to the page's grid and owns nothing, so that grid must outlive every later
// call. Binding comes first: the parameter pages do it in on_init, before they set columns, texts
// or tree rows, and an earlier call is dropped without a message.
void CVxCell::Attach(qmp::Dialog& page, std::string_view id) { grid_ = &page.grid(id); }

void CVxCell::SetColumnCount(int16_t count) {
  if (grid_) grid_->set_column_count(count);
}

bool CVxCell::SetCellText(int16_t row, int16_t column, const std::string& text_gbk) {
  return grid_ && grid_->set_text(row, column, text_gbk);
}

// Column 0 is a real column, so -1 marks the unbound wrapper.
int16_t CVxCell::GetLastColumn() const { return grid_ ? grid_->last_column() : int16_t{-1}; }

bool CVxCell::MergeCells(int16_t first_row, int16_t first_column, int16_t last_row, int16_t last_column) {
  return grid_ && grid_->merge(first_row, first_column, last_row, last_column);
}

bool CVxCell::SetColumnWidth(int16_t column, int32_t width) { return grid_ && grid_->set_column_width(column, width); }

// An empty result may mean an unbound wrapper as well as an empty cell.
std::string CVxCell::GetCellText(int16_t row, int16_t column) const {
  return grid_ ? grid_->text(row, column) : std::string();
}

bool CVxCell::SelectCell(int16_t row, int16_t column) { return grid_ && grid_->select(row, column); }

bool CVxCell::SetCellKind(int16_t row, int16_t column, int32_t kind) { return grid_ && grid_->set_cell_kind(row, column, kind); }

bool CVxCell::AddCellChoice(int16_t row, int16_t column, const std::string& text_gbk) {
  return grid_ && grid_->add_choice(row, column, text_gbk);
}

// The index counts from 0 in the order of the AddCellChoice calls, so the lap-method page passes
// its stored method, 0 to 9, unchanged.
bool CVxCell::SelectCellChoice(int16_t row, int16_t column, int16_t index) {
  return grid_ && grid_->select_choice(row, column, index);
}

bool CVxCell::SetCellStyle(int16_t row, int16_t column, int32_t value) { return grid_ && grid_->set_style(row, column, value); }

bool CVxCell::SetCellFlag(int16_t row, int16_t column, bool flag) { return grid_ && grid_->set_flag(row, column, flag); }

// The lap-method page starts its tree at row 1 and adds four classes under each grade, which puts
// the later group rows at 6 and 11.
int32_t CVxCell::StartTree(const std::string& text_gbk, int16_t level) {
  return grid_ ? grid_->start_tree(text_gbk, level) : -1;
}

int32_t CVxCell::AddTreeRow(const std::string& text_gbk, int16_t level) {
  return grid_ ? grid_->add_tree_row(text_gbk, level) : -1;
}

}  // namespace qm
