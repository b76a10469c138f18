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

 private:
  qmp::GridControl* grid_ = nullptr;
};

}  // namespace qm
