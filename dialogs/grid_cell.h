// The module's thin wrapper over the toolkit's grid control, which the parameter pages bind to the
// grid of their template. Each method is one operation of the grid; docs/dialogs.md maps them to the
// dispatch ids of the outside tree-grid control.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

namespace qm {

class CVxCell {
 public:
  // Binds the wrapper to the grid `id` of the page's template; the page calls it as it opens.
  void Attach(qmp::Dialog& page, std::string_view id);
  bool IsAttached() const { return grid_ != nullptr; }

  void SetColumnCount(int16_t count);
  bool SetCellText(int16_t row, int16_t column, const std::string& text_gbk);
  int16_t GetLastColumn() const;
  bool MergeCells(int16_t first_row, int16_t first_column, int16_t last_row, int16_t last_column);
  bool SetColumnWidth(int16_t column, int32_t width);
  std::string GetCellText(int16_t row, int16_t column) const;
  bool SelectCell(int16_t row, int16_t column);

  // Drop-down cells (kind 1), their choices and the selected one; the group-row style and the flag.
  bool SetCellKind(int16_t row, int16_t column, int32_t kind);
  bool AddCellChoice(int16_t row, int16_t column, const std::string& text_gbk);
  bool SelectCellChoice(int16_t row, int16_t column, int16_t index);
  bool SetCellStyle(int16_t row, int16_t column, int32_t value);
  bool SetCellFlag(int16_t row, int16_t column, bool flag);

  // Tree rows, added at the end in the order of the calls; the row's number, or -1.
  int32_t StartTree(const std::string& text_gbk, int16_t level);
  int32_t AddTreeRow(const std::string& text_gbk, int16_t level);

 private:
  qmp::GridControl* grid_ = nullptr;
};

}  // namespace qm
