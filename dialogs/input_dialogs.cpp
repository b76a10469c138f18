// The find-by-number dialogs share one template; only the caption says what is looked for.
#include "dialogs/input_dialogs.h"

#include <string>

#include "base/gbk.h"
#include "platform/ui/dialog.h"

namespace qm {
namespace {

class CQMFindNumberDlg : public qmp::Dialog {
 public:
  int32_t number = 0;
  explicit CQMFindNumberDlg(const std::string& caption) : Dialog(caption) {
    add_edit_int("number", GBK("查找号"));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(qmp::DataExchange& dx) override { dx.integer("number", number); }
};

bool run_find(int32_t& number, const std::string& caption) {
  CQMFindNumberDlg dlg(caption);
  dlg.number = number;
  if (dlg.run_modal() != qmp::kEndOk) return false;
  number = dlg.number;
  return true;
}

}  // namespace

void DLG_FIND_NODE_MEMB(int32_t& number, int32_t& kind, int32_t& ok) {
  ok = 0;
  if (run_find(number, GBK(kind == 2 ? "请输入: 查找的杆件号" : "请输入: 查找的节点号"))) ok = 1;
}

void DLG_FIND_REINNO(int32_t& number, int32_t& ok) {
  ok = 0;
  if (run_find(number, GBK("请输入: 查找的节点号"))) ok = 1;
}

}  // namespace qm
