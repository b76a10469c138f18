// The input dialogs: the find-by-number dialogs, which share one template (only the caption says
// what is looked for), and the sheet of a drawing frame with its sketch.
#include "dialogs/input_dialogs.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/gbk.h"
#include "dialogs/dialog_preview.h"
#include "dialogs/dialog_text.h"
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

// --- the sheet of a drawing frame ---

constexpr int32_t kUserSheet = 4;  // the last line of the sheet list: sizes of the user's own
constexpr int32_t kSheetCount = 5;
constexpr int32_t kRatioCount = 8;  // factors 1 + i/8, i = 0..7

// The sheets #1 to #4 by their long side L, short side B, margin C and binding margin A (mm); the
// user's own sheet takes the margins of its row and the sizes its caller gives.
struct SheetRow {
  float l, b, c, a;
};
constexpr SheetRow kSheets[kSheetCount] = {
    {841, 594, 10, 25}, {594, 420, 10, 25}, {420, 297, 10, 25}, {297, 210, 5, 25}, {0, 0, 5, 25}};

// Only memory holds the indexes, but a table is never read outside its rows.
int32_t row_index(int32_t value, int32_t count) { return value >= 0 && value < count ? value : 0; }

bool read_size(const std::string& text, float& out) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  while (end && *end == ' ') ++end;
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 3.4e38) return false;
  out = static_cast<float>(v);
  return true;
}

class CQMSheetSizeDlg : public qmp::Dialog {
 public:
  int32_t sheet = 0, widening = 0, lengthening = 0, turn = 0;
  float b = 0, l = 0, c = 0, a = 0;
  SheetRow table[kSheetCount];  // the user column is the caller's, and follows the user's edits

  explicit CQMSheetSizeDlg(FrameSketchDrawing sketch) : Dialog(GBK("输入图纸尺寸")), sketch_(sketch) {
    for (int32_t i = 0; i < kSheetCount; ++i) table[i] = kSheets[i];
    add_combo("sheet", GBK("图纸号")).items = gbk_list({"#1", "#2", "#3", "#4", "自定义"});
    const auto ratios = gbk_list({"0", "0.125(1/8)", "0.250(2/8)", "0.375(3/8)", "0.500(4/8)", "0.625(5/8)",
                                  "0.750(6/8)", "0.875(7/8)"});
    add_combo("lengthening", GBK("图纸加长比例")).items = ratios;
    add_combo("widening", GBK("图纸加宽比例")).items = ratios;
    add_group("sizes", GBK("图纸尺寸(mm)"));
    add_edit_real("b", "B");
    add_edit_real("l", "L");
    add_edit_real("c", "C");
    add_edit_real("a", "A");
    add_check("turn", GBK("是否转90度"));
    add_picture("sketch", 240, 170);
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

  // The sizes are shown by the recompute with one decimal; only the user sheet's are read back.
  void do_exchange(qmp::DataExchange& dx) override {
    dx.selection("sheet", sheet);
    dx.selection("lengthening", lengthening);
    dx.selection("widening", widening);
    dx.check("turn", turn);
    if (dx.saving() && sheet == kUserSheet) {
      dx.real("b", b);
      dx.real("l", l);
      dx.real("c", c);
      dx.real("a", a);
    }
  }

  void on_init() override {
    Dialog::on_init();
    recompute();
  }

  void on_selection(const std::string& id) override {
    int32_t value = control(id).value;
    if (id == "sheet") sheet = row_index(value, kSheetCount);
    else if (id == "lengthening") lengthening = row_index(value, kRatioCount);
    else if (id == "widening") widening = row_index(value, kRatioCount);
    recompute();
    repaint("sketch");
  }

  void on_edit_change(const std::string& id) override {
    float value = 0;
    if (!read_size(control(id).text, value)) return;
    SheetRow& user = table[kUserSheet];
    if (id == "b") b = user.b = value;
    else if (id == "l") l = user.l = value;
    else if (id == "c") c = user.c = value;
    else if (id == "a") a = user.a = value;
    else return;
    repaint("sketch");
  }

  void on_click(const std::string& id) override {
    if (id != "turn") return;
    turn = control("turn").value;
    repaint("sketch");
  }

  // The sketch draws the members as they stand; the controls are not read first.
  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [this](int32_t& width, int32_t& height) {
      if (!sketch_) return;
      float length = l - c - a, inner = b - 2 * c;
      sketch_(width, height, turn, length, inner, c, a);
    });
  }

 private:
  void recompute() {
    const SheetRow& row = table[sheet];
    if (sheet == kUserSheet) {
      b = row.b;
      l = row.l;
    } else {
      b = static_cast<float>(row.b * (1.0 + widening / 8.0));
      l = static_cast<float>(row.l * (1.0 + lengthening / 8.0));
    }
    c = row.c;
    a = row.a;
    const char* const ids[] = {"b", "l", "c", "a"};
    const float values[] = {b, l, c, a};
    for (int i = 0; i < 4; ++i) {
      set_text(ids[i], FORMAT_GBK("%.1f", static_cast<double>(values[i])));
      enable(ids[i], sheet == kUserSheet);
    }
    enable("lengthening", sheet != kUserSheet);
    enable("widening", sheet != kUserSheet);
  }

  FrameSketchDrawing sketch_;
};

}  // namespace

void DLG_SHEET_SIZE(int32_t& sheet, int32_t& widening, int32_t& lengthening, float& b, float& l, float& c, float& a,
                    int32_t& turn, int32_t& ok, FrameSketchDrawing sketch) {
  ok = 0;
  CQMSheetSizeDlg dlg(sketch);
  dlg.sheet = row_index(sheet, kSheetCount);
  dlg.widening = row_index(widening, kRatioCount);
  dlg.lengthening = row_index(lengthening, kRatioCount);
  dlg.table[kUserSheet].b = b;
  dlg.table[kUserSheet].l = l;
  dlg.turn = turn != 0 ? 1 : 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  sheet = dlg.sheet;
  widening = dlg.widening;
  lengthening = dlg.lengthening;
  b = dlg.b;
  l = dlg.l;
  c = dlg.c;
  a = dlg.a;
  turn = dlg.turn;
  ok = 1;
}

void DLG_FIND_NODE_MEMB(int32_t& number, int32_t& kind, int32_t& ok) {
  ok = 0;
  if (run_find(number, GBK(kind == 2 ? "请输入: 查找的杆件号" : "请输入: 查找的节点号"))) ok = 1;
}

void DLG_FIND_REINNO(int32_t& number, int32_t& ok) {
  ok = 0;
  if (run_find(number, GBK("请输入: 查找的节点号"))) ok = 1;
}

}  // namespace qm
