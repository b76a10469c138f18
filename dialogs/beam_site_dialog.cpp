// The dialog of the bars left out at foundation-beam sites: a sorted list of positions, a field for
// one more, and the buttons that add it or remove the selected one. A position the row cannot have
// is put right in the field without a message.
#include "dialogs/beam_site_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "base/gbk.h"
#include "dialogs/dialog_text.h"
#include "platform/ui/dialog.h"

namespace qm {
namespace {

// The number at the start of a text, as "%d" reads it: blanks, an optional sign, digits; false when
// there are no digits. A number past the 32 bits reads as the nearest end of the range, which no
// position reaches.
bool read_leading_number(const std::string& text, int64_t& out) {
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  const char* digits = s + ((*s == '+' || *s == '-') ? 1 : 0);
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  const long long v = std::strtoll(s, nullptr, 10);
  out = std::clamp<long long>(v, INT32_MIN, INT32_MAX);
  return true;
}

class CQMBeamSiteDeductDlg : public qmp::Dialog {
 public:
  int32_t count = 0;
  int32_t positions[kBeamSiteListRoom] = {};
  int32_t typed = 0;
  int32_t largest = 0;

  CQMBeamSiteDeductDlg() : Dialog(GBK("请编辑: 基础梁位置的筏板钢筋的扣除")) {
    add_list("list", GBK("扣除的钢筋序号表"));
    add_edit_text("number", GBK("扣除号:"));
    add_button("add", GBK("增  加"));
    add_button("remove", GBK("删  除"));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

  void on_init() override {
    Dialog::on_init();
    typed = 0;
    set_text("number", {});
    rebuild_list();
  }

  void on_focus_lost(const std::string& id) override {
    if (id != "number") return;
    int64_t v = 0;
    if (!read_leading_number(control("number").text, v) || !allowed(v)) {
      typed = 0;
      set_text("number", {});
      return;
    }
    typed = static_cast<int32_t>(v);
    set_text("number", std::to_string(typed));
  }

  void on_click(const std::string& id) override {
    if (id == "add") {
      if (count >= kBeamSiteListRoom || !allowed(typed)) return;
      int32_t* end = positions + count;
      int32_t* at = std::lower_bound(positions, end, typed);
      if (at != end && *at == typed) return;
      std::copy_backward(at, end, end + 1);
      *at = typed;
      ++count;
      rebuild_list();
    } else if (id == "remove") {
      const int at = control("list").value;
      if (at < 0 || at >= count) return;
      std::copy(positions + at + 1, positions + count, positions + at);
      --count;
      rebuild_list();
      control("list").value = count == 0 ? -1 : std::min(at, count - 1);
    }
  }

 private:
  bool allowed(int64_t v) const { return v > 0 && v <= largest; }

  // Filled afresh, as a list box is emptied and refilled: nothing is selected after it.
  void rebuild_list() {
    qmp::Control& list = control("list");
    list.items.clear();
    for (int k = 0; k < count; ++k)
      list.items.push_back(FORMAT_GBK(positions[k] < 10 ? " %d" : "%d", static_cast<int>(positions[k])));
    list.value = -1;
  }
};

}  // namespace

void DLG_BEAMSITE_DEDUCT(int32_t& count, int32_t* list, const int32_t& largest, int32_t& ok) {
  CQMBeamSiteDeductDlg dlg;
  dlg.count = std::clamp(count, 0, kBeamSiteListRoom);
  std::copy(list, list + dlg.count, dlg.positions);
  dlg.largest = largest;
  ok = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  count = dlg.count;
  std::copy(dlg.positions, dlg.positions + dlg.count, list);
  ok = 1;
}

}  // namespace qm
