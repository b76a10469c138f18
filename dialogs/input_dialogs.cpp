// The input dialogs: the find-by-number dialogs, which share one template (only the caption says
// what is looked for), the sheet of a drawing frame, the next point of a chain of net lines and the
// rectangle of net lines, each of the last three with its sketch.
#include "dialogs/input_dialogs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "dialogs/dialog_preview.h"
#include "dialogs/dialog_text.h"
#include "platform/host/encoding.h"
#include "platform/recio/recio.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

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

// The sizes of SHEET: sheets #1 to #4 from the table scaled by their factors, the user sheet from its
// column unscaled; the margins from the table.
void sheet_sizes(const SheetRow (&table)[kSheetCount], int32_t sheet, int32_t widening, int32_t lengthening, float& b,
                 float& l, float& c, float& a) {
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
}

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
    sheet_sizes(table, sheet, widening, lengthening, b, l, c, a);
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

// --- the file and title of a saved working drawing ---

// The name and the title as they go into the caller's 256-byte texts: the name leaves room for ".T"
// and the NUL that follow it, the title for nothing more.
constexpr int kSaveNameRoom = kSaveNameLength;
constexpr int kSaveTitleRoom = kSaveTitleLength;

std::string without_outer_blanks(std::string s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  s.erase(0, first);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A text of the caller: at most ROOM bytes of its first LENGTH, up to a NUL, never half a character.
std::string caller_text(const char* text, int32_t length, int room) {
  if (!text) return {};
  const size_t n = static_cast<size_t>(std::clamp(length, 0, room));
  std::string s(text, n);
  s = s.substr(0, std::min(s.find('\0'), s.size()));
  size_t kept = 0;
  while (kept < s.size()) {
    const size_t step = qmp::gbk_lead_at(s, kept) ? 2 : 1;
    if (kept + step > s.size()) break;
    kept += step;
  }
  s.resize(kept);
  return s;
}

// The text into the caller's 256 bytes, blanks after it; its length in bytes.
int32_t put_caller_text(char* out, const std::string& text) {
  std::memset(out, ' ', kNameFieldBytes);
  const size_t n = std::min(text.size(), static_cast<size_t>(kNameFieldBytes));
  std::memcpy(out, text.data(), n);
  return static_cast<int32_t>(n);
}

class CQMSaveFileNameDlg : public qmp::Dialog {
 public:
  int32_t sheet = 0, widening = 0, lengthening = 0, turn = 0, frame = 0;
  float b = 0, l = 0, c = 0, a = 0;
  float user_b = 0, user_l = 0;  // the sheet table's user column
  std::string name, title;

  explicit CQMSaveFileNameDlg(FrameSketchDrawing sketch) : Dialog(GBK("请输入")), sketch_(sketch) {
    add_edit_text("name", GBK("存图文件名称"), kSaveNameRoom);
    add_edit_text("title", GBK("  工程图名称"), kSaveTitleRoom);
    add_check("frame", GBK("要插入图框"));
    add_button("sheet", GBK("设图纸尺寸..."));
    add_button("ok", GBK("确 认"));
    add_button("cancel", GBK("取 消"));
  }

  void do_exchange(qmp::DataExchange& dx) override {
    dx.text("name", name);
    dx.text("title", title);
    dx.check("frame", frame);
  }

  void on_init() override {
    if (sheet != kUserSheet) {
      SheetRow table[kSheetCount];
      std::copy(std::begin(kSheets), std::end(kSheets), table);
      sheet_sizes(table, sheet, widening, lengthening, b, l, c, a);
    }
    Dialog::on_init();
    enable("sheet", frame != 0);
  }

  void on_click(const std::string& id) override {
    if (id == "frame") {
      frame = control("frame").value;
      enable("sheet", frame != 0);
    } else if (id == "sheet") {
      choose_sheet();
    }
  }

  void on_ok() override {
    if (!exchange(true)) return;
    name = without_outer_blanks(name);
    if (!file_name_only(name)) {
      qmp::MessageBoxGbk(GBK("存图文件名称不能为空, 也不能含有 \\ / : * ? \" < > | .. 或控制字符, 请重新输入 !"), {},
                         qmp::MsgBoxStyle::Ok);
      return;
    }
    const std::string file = name + ".T";
    if (qmp::recio::exists(file) &&
        qmp::MessageBoxGbk(FORMAT_GBK("图形文件: %s 已经存在, 要替换?", file.c_str()), {}, qmp::MsgBoxStyle::YesNo,
                           qmp::MsgBoxIcon::Question) != qmp::MsgBoxResult::Yes)
      return;
    end(qmp::kEndOk);
  }

 private:
  // The sheet-size dialog on this dialog's sheet and table; its answer comes back on OK.
  void choose_sheet() {
    int32_t s = sheet, w = widening, g = lengthening, t = turn, ok = 0;
    float nb = user_b, nl = user_l, nc = c, na = a;
    DLG_SHEET_SIZE(s, w, g, nb, nl, nc, na, t, ok, sketch_);
    if (ok != 1) return;
    sheet = s, widening = w, lengthening = g, turn = t;
    b = nb, l = nl, c = nc, a = na;
    if (sheet == kUserSheet) user_b = b, user_l = l;
  }

  // A name the drawing can only be saved under in the project folder: something, and no folder,
  // drive, wildcard or control character in it.
  static bool file_name_only(const std::string& n) {
    if (n.empty() || n.find("..") != std::string::npos) return false;
    for (size_t i = 0; i < n.size(); ++i) {
      if (qmp::gbk_lead_at(n, i)) {
        ++i;
        continue;
      }
      const unsigned char ch = static_cast<unsigned char>(n[i]);
      if (ch < 0x20 || ch == 0x7F || std::strchr("\\/:*?\"<>|", ch) != nullptr) return false;
    }
    return true;
  }

  FrameSketchDrawing sketch_;
};

// --- the next point of a chain ---

constexpr int32_t kAbsolute = 0, kIncrement = 1, kPolar = 2;
constexpr float kDegreeFactor = 0.0174532925f;

// What the conversions work out is kept to thousandths of a millimetre (or of a degree), far below
// anything drawn, so that 1000 at 90 degrees is the increment 0, 1000 and not a cosine's remainder.
float kept_fine(double v) {
  const double kept = std::round(v * 1000.0) / 1000.0;
  return kept == 0.0 ? 0.0f : static_cast<float>(kept);  // no "-0" in a field
}

class CQMNodeCoordDlg : public qmp::Dialog {
 public:
  int32_t mode = kAbsolute;
  float x0 = 0, y0 = 0;  // the previous point
  float x1 = 0, y1 = 0;  // the new point
  float first = 0, second = 0;

  explicit CQMNodeCoordDlg(LineSketchDrawing sketch) : Dialog(GBK("请输入：节点坐标")), sketch_(sketch) {
    add_radio("mode", GBK("坐标输入方式"), gbk_list({"实坐标", "增量", "极坐标"}));
    add_edit_real("first", "");
    add_edit_real("second", "");
    add_static("position", "");
    add_picture("sketch", 200, 150);
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(qmp::DataExchange& dx) override {
    dx.radio("mode", mode);
    dx.real("first", first);
    dx.real("second", second);
  }
  void on_init() override {
    if (mode < kAbsolute || mode > kPolar) mode = kAbsolute;
    shown_mode_ = mode;
    show_point();
    control("position").label = FORMAT_GBK("(x1=%.1f,y1=%.1f)", static_cast<double>(x0), static_cast<double>(y0));
  }
  void on_edit_change(const std::string& id) override {
    if (id != "first" && id != "second") return;
    if (!exchange(true)) return;
    take_fields(shown_mode_);
    show_point();
    repaint("sketch");
  }
  // The fields still hold the point in the mode shown: it is worked out in that mode first, then
  // shown in the new one.
  void on_click(const std::string& id) override {
    if (id != "mode") return;
    if (!exchange(true)) return;
    take_fields(shown_mode_);
    if (mode < kAbsolute || mode > kPolar) mode = shown_mode_;
    shown_mode_ = mode;
    show_point();
    repaint("sketch");
  }
  void on_ok() override {
    if (!exchange(true)) return;
    take_fields(shown_mode_);
    end(qmp::kEndOk);
  }
  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [this](int32_t& w, int32_t& h) {
      if (sketch_) sketch_(w, h, x0, y0, x1, y1);
    });
  }

 private:
  void take_fields(int32_t in_mode) {
    if (in_mode == kAbsolute) {
      x1 = first;
      y1 = second;
    } else if (in_mode == kIncrement) {
      x1 = kept_fine(static_cast<double>(x0) + first);
      y1 = kept_fine(static_cast<double>(y0) + second);
    } else {
      const double a = static_cast<double>(second * kDegreeFactor);
      x1 = kept_fine(x0 + first * std::cos(a));
      y1 = kept_fine(y0 + first * std::sin(a));
    }
  }
  // The fields and their labels in the mode shown.
  void show_point() {
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const char* labels[3][2] = {{"节点坐标X", "节点坐标Y"}, {"坐标X增量", "坐标Y增量"}, {"线段长度", "与X轴夹角"}};
    if (shown_mode_ == kAbsolute) {
      first = x1;
      second = y1;
    } else if (shown_mode_ == kIncrement) {
      first = kept_fine(dx);
      second = kept_fine(dy);
    } else {
      float angle = 0.0f;
      CFG_ANGLE(angle, x0, y0, x1, y1);
      first = kept_fine(std::sqrt(dx * dx + dy * dy));
      second = kept_fine(angle);
    }
    control("first").label = GBK(labels[shown_mode_][0]);
    control("second").label = GBK(labels[shown_mode_][1]);
    exchange(false);
  }
  LineSketchDrawing sketch_;
  int32_t shown_mode_ = kAbsolute;
};

// --- the rectangle ---

class CQMRectSizeDlg : public qmp::Dialog {
 public:
  int32_t length = 0, width = 0, cursor = 0;
  float angle = 0, x0 = 0, y0 = 0;

  explicit CQMRectSizeDlg(RectangleSketchDrawing sketch) : Dialog(GBK("请输入：矩形框的尺寸(mm-度)")), sketch_(sketch) {
    add_edit_int("length", GBK("长度"));
    add_edit_int("width", GBK("宽度"));
    add_edit_real("angle", GBK("转角"));
    add_group("insertion", GBK("插入点坐标"));
    add_check("cursor", GBK("光标选取"));
    add_edit_real("x0", "X0");
    add_edit_real("y0", "Y0");
    add_picture("sketch", 200, 150);
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(qmp::DataExchange& dx) override {
    dx.integer("length", length);
    dx.integer("width", width);
    dx.real("angle", angle);
    dx.check("cursor", cursor);
    dx.real("x0", x0);
    dx.real("y0", y0);
  }
  void on_init() override {
    exchange(false);
    place_by_cursor();
  }
  void on_click(const std::string& id) override {
    if (id == "cursor") place_by_cursor();
  }
  void on_edit_change(const std::string& id) override {
    if (id != "length" && id != "width" && id != "angle") return;
    if (exchange(true)) repaint("sketch");
  }
  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [this](int32_t& w, int32_t& h) {
      if (sketch_) sketch_(w, h, angle, length, width);
    });
  }

 private:
  // A rectangle dragged into place takes no typed insertion point.
  void place_by_cursor() {
    const bool typed = control("cursor").value == 0;
    enable("x0", typed);
    enable("y0", typed);
  }
  RectangleSketchDrawing sketch_;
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

void DLG_SAVE_FILENAME(int32_t& sheet, int32_t& widening, int32_t& lengthening, float& b, float& l, float& c,
                       float& a, int32_t& turn, int32_t& frame, int32_t& name_length, int32_t& ok, char* name,
                       int32_t& title_length, char* title, FrameSketchDrawing sketch) {
  ok = 0;
  CQMSaveFileNameDlg dlg(sketch);
  dlg.sheet = row_index(sheet, kSheetCount);
  dlg.widening = row_index(widening, kRatioCount);
  dlg.lengthening = row_index(lengthening, kRatioCount);
  dlg.b = dlg.user_b = b;
  dlg.l = dlg.user_l = l;
  dlg.c = c;
  dlg.a = a;
  dlg.turn = turn != 0 ? 1 : 0;
  dlg.frame = frame != 0 ? 1 : 0;
  dlg.name = caller_text(name, name_length, kSaveNameRoom);
  dlg.title = caller_text(title, title_length, kSaveTitleRoom);
  if (dlg.run_modal() != qmp::kEndOk) return;
  sheet = dlg.sheet;
  widening = dlg.widening;
  lengthening = dlg.lengthening;
  b = dlg.b;
  l = dlg.l;
  c = dlg.c;
  a = dlg.a;
  turn = dlg.turn;
  frame = dlg.frame;
  name_length = put_caller_text(name, dlg.name);
  title_length = put_caller_text(title, dlg.title);
  ok = 1;
}

void DLG_NODE_COORD(int32_t& mode, const float& x1, const float& y1, float& x2, float& y2, int32_t& ok,
                    LineSketchDrawing sketch) {
  ok = 0;
  CQMNodeCoordDlg dlg(sketch);
  dlg.mode = mode;
  dlg.x0 = x1;
  dlg.y0 = y1;
  dlg.x1 = x2;
  dlg.y1 = y2;
  if (dlg.run_modal() != qmp::kEndOk) return;
  mode = dlg.mode;
  x2 = dlg.x1;
  y2 = dlg.y1;
  ok = 1;
}

void DLG_RECT_SIZE(int32_t& length, int32_t& width, float& angle, float& x0, float& y0, int32_t& mode,
                   RectangleSketchDrawing sketch) {
  CQMRectSizeDlg dlg(sketch);
  dlg.length = length;
  dlg.width = width;
  dlg.angle = angle;
  dlg.x0 = x0;
  dlg.y0 = y0;
  dlg.cursor = mode == 1 ? 1 : 0;
  mode = 2;
  if (dlg.run_modal() != qmp::kEndOk) return;
  length = dlg.length;
  width = dlg.width;
  angle = dlg.angle;
  x0 = dlg.x0;
  y0 = dlg.y0;
  mode = dlg.cursor;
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
