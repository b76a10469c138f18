// The chair and tie-bar sheet: its two pages, the fields they share (grade and diameter, pieces per
// square metre and the count), the pictures of the three chair shapes and of the tie, and the launcher.
#include "dialogs/chair_sheet.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/cfg.h"
#include "base/gbk.h"
#include "dialogs/dialog_common.h"
#include "dialogs/dialog_preview.h"
#include "dialogs/dialog_text.h"
#include "platform/host/graphics.h"
#include "platform/ui/dialog.h"

namespace qm {
namespace {

using qmp::DataExchange;
using qmp::PropertyPage;

constexpr int kPictureWidth = 200, kPictureHeight = 150;
constexpr const char* kGradeLetters = "ABCD";

std::string grade_diameter_text(int32_t grade, int32_t diameter) {
  const char letter = grade >= 1 && grade <= 4 ? kGradeLetters[grade - 1] : 'D';
  return std::string(1, letter) + FORMAT_GBK("%d", diameter);
}

// The pieces on the area: the whole part of area x density + 0.5, as the count field shows it.
int32_t pieces(float area, float density) {
  const float v = area * density + 0.5f;
  if (!(v > 0.0f)) return 0;
  return v >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(v);
}

// A size field: a whole number above 0 is taken, anything else keeps the size.
void take_size(const std::string& text, int32_t& size) {
  int32_t v = 0;
  if (read_whole_number(text, v) && v > 0) size = v;
}

// A density field: a number above 0 is taken, anything else keeps the density.
void take_density(const std::string& text, float& density) {
  float v = 0.0f;
  if (read_real_number(text, v) && v > 0.0f) density = v;
}

// ---- the pictures ----

// The preview's drawing: temporary, in a window of 1000 x 750 units about the picture's centre.
class Sketch {
 public:
  Sketch(int32_t width, int32_t height) {
    CFG_STOREMODE(saved_);
    CFG_STOREMODE(0);
    int32_t x0 = 0, x1 = width - 1, y0 = 0, y1 = height - 1, mode = 8;
    CFG_SETVIEWPORT(x0, x1, y0, y1, mode);
    int32_t w = width, h = height;
    float ww = 1000.0f, wh = 750.0f, ox = 500.0f, oy = 375.0f;
    CFG_SETWINDOW(w, h, ww, wh, ox, oy);
  }
  ~Sketch() {
    if (saved_ != qmp::kReadBack) CFG_STOREMODE(saved_);
  }
  Sketch(const Sketch&) = delete;
  Sketch& operator=(const Sketch&) = delete;

  // The bar in colour 1, thick; dimension lines and texts in colour 7.
  void bar() const { pen(2, 1); }
  void marks() const { pen(1, 7); }
  void line(float x1, float y1, float x2, float y2) const { CFG_LINE(x1, y1, x2, y2); }
  void text(const char* t, float x, float y) const {
    const int32_t n = static_cast<int32_t>(std::char_traits<char>::length(t));
    CFG_TEXT(n, t, n, x, y, 50.0f, 40.0f, 2, 2, 0.0f);
  }

 private:
  static void pen(int32_t width, int32_t colour) {
    int32_t layer = 1, type = 0, tag = 1;
    CFG_PEN(layer, type, width, colour, tag);
  }
  int32_t saved_ = qmp::kReadBack;
};

// Z type: the top L1 on two legs L2, each standing on a foot L3 turned outwards.
void draw_z_chair(const Sketch& s) {
  s.bar();
  s.line(-450, -200, -250, -200);
  s.line(-250, -200, -250, 150);
  s.line(-250, 150, 250, 150);
  s.line(250, 150, 250, -200);
  s.line(250, -200, 450, -200);
  s.marks();
  s.text("L1", 0, 230);
  s.text("L2", -320, -25);
  s.text("L3", 350, -270);
}

// Three or four legs L2 hanging from the top L1: two at its ends, and behind them one from its
// middle or one more from each end, drawn slanting back.
void draw_legged_chair(const Sketch& s, int legs) {
  s.bar();
  s.line(-300, 150, 300, 150);
  s.line(-300, 150, -300, -200);
  s.line(300, 150, 300, -200);
  if (legs == 3) {
    s.line(0, 150, 60, -80);
  } else {
    s.line(-300, 150, -180, -80);
    s.line(300, 150, 180, -80);
  }
  s.marks();
  s.text("L1", 0, 230);
  s.text("L2", -370, -25);
  s.text(legs == 3 ? "L=L1+3L2" : "L=L1+4L2", 0, -300);
}

// The tie: the straight part L1 with a hook at each end (12.5 d in all).
void draw_tie(const Sketch& s) {
  s.bar();
  s.line(-350, 0, 350, 0);
  s.line(-350, 0, -250, 100);
  s.line(350, 0, 250, -100);
  s.marks();
  s.line(-350, -150, 350, -150);
  s.text("L1", 0, -220);
  s.text("L=L1+12.5D", 0, 200);
}

// ---- the pages ----

// What both pages share: the grade and diameter field and the density with its count.
class AreaPage : public PropertyPage {
 public:
  int32_t grade = 1, diameter = 10;
  float density = 2.0f, area = 0.0f;

  AreaPage(std::string title, std::string prefix) : PropertyPage(std::move(title)), p_(std::move(prefix)) {}

 protected:
  std::string id(const char* name) const { return p_ + name; }

  void add_spec() {
    add_group(id("bar"), GBK("钢筋(级别-直径)"));
    add_edit_text(id("spec"), {}, kChairSpecBuffer);
  }
  void add_density(const char* density_label) {
    add_edit_text(id("density"), GBK(density_label));
    add_edit_text(id("count"), {}).enabled = false;
    add_static(id("note"), GBK("注: 已扣除区域内的梁、墙底面积。"));
  }

  void exchange_spec_and_density(DataExchange& dx) {
    std::string spec = grade_diameter_text(grade, diameter);
    dx.text(id("spec"), spec);
    if (dx.saving()) solve_grade_diameter_text(spec, grade, diameter);
    std::string d = FORMAT_GBK("%.3f", static_cast<double>(density));
    dx.text(id("density"), d);
    if (dx.saving()) take_density(d, density);
    std::string count = FORMAT_GBK("%d", pieces(area, density));
    dx.text(id("count"), count);
  }

  // A shared field left: read through its rule and shown as read. True when ID was one of them.
  bool leave_shared_field(const std::string& field) {
    if (field == id("spec")) {
      solve_grade_diameter_text(control(field).text, grade, diameter);
      set_text(field, grade_diameter_text(grade, diameter));
    } else if (field == id("density")) {
      take_density(control(field).text, density);
      set_text(field, FORMAT_GBK("%.3f", static_cast<double>(density)));
      set_text(id("count"), FORMAT_GBK("%d", pieces(area, density)));
    } else {
      return false;
    }
    return true;
  }

  void size_field(DataExchange& dx, const char* name, int32_t& size) {
    std::string t = FORMAT_GBK("%d", size);
    dx.text(id(name), t);
    if (dx.saving()) take_size(t, size);
  }
  void leave_size_field(const std::string& field, int32_t& size) {
    take_size(control(field).text, size);
    set_text(field, FORMAT_GBK("%d", size));
  }

 private:
  std::string p_;
};

class CQMGetMaDengReinDlg : public AreaPage {
 public:
  int32_t l1 = 100, l2 = 100, l3 = 100, type = 0;

  CQMGetMaDengReinDlg() : AreaPage(GBK("马镫钢筋信息"), "chair_") {
    add_spec();
    add_group("chair_sizes", GBK("钢筋尺寸(mm)"));
    add_edit_text("chair_l1", "L1");
    add_edit_text("chair_l2", "L2");
    add_edit_text("chair_l3", "L3");
    add_static("chair_formula", {});
    add_combo("chair_type", GBK("马镫类型")).items = gbk_list({"Z型", "三肢型", "四肢型"});
    add_density("单位面积上配置的马镫个数(个/m2)");
    add_picture("chair_picture", kPictureWidth, kPictureHeight);
  }

  void do_exchange(DataExchange& dx) override {
    exchange_spec_and_density(dx);
    size_field(dx, "l1", l1);
    size_field(dx, "l2", l2);
    size_field(dx, "l3", l3);
    // A type outside the list selects nothing; it comes back as it was.
    int selected = type >= 0 && type <= 2 ? type : -1;
    dx.selection("chair_type", selected);
    if (dx.saving() && selected >= 0) type = selected;
  }

  void on_init() override {
    PropertyPage::on_init();
    follow_type();
  }

  void on_focus_lost(const std::string& field) override {
    if (leave_shared_field(field)) return;
    if (field == "chair_l1") leave_size_field(field, l1);
    else if (field == "chair_l2") leave_size_field(field, l2);
    else if (field == "chair_l3") leave_size_field(field, l3);
  }

  void on_selection(const std::string& field) override {
    if (field != "chair_type" || !exchange(true)) return;
    follow_type();
    repaint("chair_picture");
  }

  void on_paint_picture(const std::string& picture) override {
    PAINT_DIALOG_PREVIEW(*this, picture, [&](int32_t& w, int32_t& h) {
      const Sketch s(w, h);
      if (type == 1 || type == 2)
        draw_legged_chair(s, type == 1 ? 3 : 4);
      else
        draw_z_chair(s);
    });
  }

 private:
  // The formula of the type, and L3 only for the Z type (its value is kept while it is hidden).
  void follow_type() {
    const char* formula = type == 1 ? "钢筋长度L = L1+3L2" : type == 2 ? "钢筋长度L = L1+4L2" : "钢筋长度L = L1+2(L2+L3)";
    set_text("chair_formula", GBK(formula));
    show("chair_l3", type != 1 && type != 2);
  }
};

class CQMGetLinkReinDlg : public AreaPage {
 public:
  int32_t l1 = 400;

  CQMGetLinkReinDlg() : AreaPage(GBK("上下层间的拉接筋"), "tie_") {
    add_spec();
    add_edit_text("tie_l1", GBK("钢筋尺寸"));
    add_static("tie_formula", GBK("钢筋长度L=L1+12.5D"));
    add_density("单位面积上配置的拉筋个数(个/m2)");
    add_picture("tie_picture", kPictureWidth, kPictureHeight);
  }

  void do_exchange(DataExchange& dx) override {
    exchange_spec_and_density(dx);
    size_field(dx, "l1", l1);
  }

  void on_focus_lost(const std::string& field) override {
    if (leave_shared_field(field)) return;
    if (field == "tie_l1") leave_size_field(field, l1);
  }

  void on_paint_picture(const std::string& picture) override {
    PAINT_DIALOG_PREVIEW(*this, picture, [&](int32_t& w, int32_t& h) {
      const Sketch s(w, h);
      draw_tie(s);
    });
  }
};

}  // namespace

void solve_grade_diameter_text(std::string_view text, int32_t& grade, int32_t& diameter) {
  std::string t(text.substr(0, std::min<size_t>(text.size(), kChairSpecBuffer)));
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t first = t.find_first_not_of(' ');
  if (first != std::string::npos && t[first] >= 'A' && t[first] <= 'D') {
    grade = t[first] - 'A' + 1;
    if (first == 0) {
      // The number after the letter as "%d" reads it: blanks, a sign and digits; none keeps the
      // diameter, and so does one no integer holds.
      const char* begin = t.c_str() + 1;
      char* end = nullptr;
      errno = 0;
      const long v = std::strtol(begin, &end, 10);
      if (end != begin && errno != ERANGE && v >= INT32_MIN && v <= INT32_MAX) diameter = static_cast<int32_t>(v);
    }
  }
  if (grade < 1 || grade > 4) grade = 1;
}

void SHEET_MADENG_LINKREIN(int32_t& chair_grade, int32_t& chair_diameter, float& chair_density, int32_t& l1,
                           int32_t& l2, int32_t& l3, int32_t& chair_type, int32_t& tie_grade, int32_t& tie_diameter,
                           float& tie_density, int32_t& tie_l1, const float& area, int32_t& ok) {
  CQMGetMaDengReinDlg chair;
  CQMGetLinkReinDlg tie;
  chair.grade = chair_grade;
  chair.diameter = chair_diameter;
  chair.density = chair_density;
  chair.l1 = l1;
  chair.l2 = l2;
  chair.l3 = l3;
  chair.type = chair_type;
  chair.area = area;
  tie.grade = tie_grade;
  tie.diameter = tie_diameter;
  tie.density = tie_density;
  tie.l1 = tie_l1;
  tie.area = area;
  ok = 0;

  qmp::PropertySheet sheet(GBK("马镫--拉接筋信息"));
  sheet.add_page(chair);
  sheet.add_page(tie);
  if (sheet.run_modal() != qmp::kEndOk) return;
  chair_grade = chair.grade;
  chair_diameter = chair.diameter;
  chair_density = chair.density;
  l1 = chair.l1;
  l2 = chair.l2;
  l3 = chair.l3;
  chair_type = chair.type;
  tie_grade = tie.grade;
  tie_diameter = tie.diameter;
  tie_density = tie.density;
  tie_l1 = tie.l1;
  ok = 1;
}

}  // namespace qm
