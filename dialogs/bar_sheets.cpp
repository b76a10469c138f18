// The through-bar, support-bar and band sheets: their pages, the end-size page they share, and the
// launchers with their reopen loops.
#include "dialogs/bar_sheets.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/gbk.h"
#include "dialogs/dialog_common.h"
#include "dialogs/dialog_preview.h"
#include "dialogs/dialog_text.h"
#include "platform/ui/dialog.h"

namespace qm {
namespace {

using qmp::DataExchange;
using qmp::PropertyPage;

// A mode of 1 selects the edit variant; the pages treat any other value as the new-layout variant,
// where the check box switches between bar texts and factors.
constexpr int32_t kEditVariant = 1;
// Limit, in both directions, of the picture offset that the end-size page takes from its scroll
// field.
constexpr int32_t kScrollRange = 50;
constexpr int kPictureWidth = 240, kPictureHeight = 180;
constexpr int kEndPictureWidth = 180, kEndPictureHeight = 150;

// A real typed in a field: a number, blanks around it allowed; false for anything else.
bool read_real(const std::string& text, float& out) {
  // The parse must consume the whole text apart from trailing spaces: "12.5 " gives 12.5, while
  // "12.5x" and an empty text fail. On failure out is left untouched, and the callers rely on this
  // to keep their old value.
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end == ' ') ++end;
  if (*end != '\0') return false;
  out = static_cast<float>(v);
  return true;
}

// The angle field shows two decimals; what it holds is read back only when it is a number.
void exchange_angle(DataExchange& dx, std::string_view id, float& angle) {
  // The member takes on the rounding of the field once it is read back: 45.678 is shown as 45.68
  // and becomes 45.68 on the next save. A text that is no number leaves the angle as it was.
  std::string text = FORMAT_GBK("%.2f", angle);
  dx.text(id, text);
  if (dx.saving()) read_real(text, angle);
}

// The bar-specification field: shown from grade, diameter and spacing, read back through its rule.
void exchange_spec(DataExchange& dx, std::string_view id, int32_t& grade, int32_t& diameter, int32_t& spacing) {
  std::string text = FORM_REINSPEC_TEXT(grade, diameter, spacing);
  dx.text(id, text);
  if (dx.saving()) SOLVE_REINSPEC_TEXT(text, grade, diameter, spacing);
}

// A distance field keeps a magnitude: a negative one is turned positive and shown so.
void keep_distance_positive(PropertyPage& page, int32_t& distance, std::string_view id) {
  // The side on which the distance lies is carried by the page's direction, not by this value, so
  // a typed -300 becomes 300 and the field is rewritten to match. Zero passes unchanged.
  if (distance >= 0) return;
  distance = -distance;
  page.set_text(id, FORMAT_GBK("%d", distance));
}

// What every bar page shares: the variant switches that the launcher hands in, the end code of
// the reopen loop and the close for a pick.
class BarPage : public PropertyPage {
 public:
  // These four switches are filled by hand_in and have to be set before on_init, which picks
  // labels, greying and visibility from them.
  int32_t mode = 0, number_enabled = 0, text_switch = 0, check_enabled = 0;
  // A factor of 1 or -1, flipped by the direction button. It is kept apart from spacing and
  // distance so that the fields can show plain magnitudes.
  int32_t direction = 1;
  int32_t choice = 0;
  int32_t grade = 0, diameter = 0, spacing = 0, count = 0, distance = 0, cover = 0;
  float number = 0.0f;

  // The end code is held by reference: the page writes the code for a pick into the launcher's own
  // variable, where the reopen loop looks for it. That variable must therefore outlive the page.
  BarPage(std::string title, int32_t& end_code) : PropertyPage(std::move(title)), end_code_(end_code) {}

  bool pre_translate_enter() override { return ENTER_MOVES_FOCUS(*this); }

  // Callbacks learn the laying direction from the sign. With spacing 200, distance 50 and
  // direction -1 they get -200 and -50. A distance of 0 has no sign, so the spacing is then what
  // still tells the direction.
  int32_t signed_spacing() const { return spacing * direction; }
  int32_t signed_distance() const { return distance * direction; }

 protected:
  // The edit variant's switches: the number field greyed, the check box renamed or greyed.
  void apply_edit_variant(std::initializer_list<const char*> number_ids) {
    // The caller names the controls to grey because the band page has two number fields and a
    // separate label, while the other pages have a single field.
    if (number_enabled == 0)
      for (const char* id : number_ids) enable(id, false);
    if (text_switch == 0) control("choice").label = GBK("展开(细分-成组)");
    if (check_enabled == 0) enable("choice", false);
  }
  void name_new_layout_variant() { control("choice").label = GBK("程序计算选筋"); }

  // A specification field left: what it holds is read through its rule and shown as read.
  void solve_spec_field(const std::string& id, int32_t& g, int32_t& d, int32_t& s) {
    std::string text = control(id).text;
    SOLVE_REINSPEC_TEXT(text, g, d, s);
    set_text(id, text);
  }

  // With the check box on the page takes factors, with it off bar texts.
  void follow_choice() {
    // Exactly one of the two fields is visible afterwards. The hidden one keeps its value, and
    // do_exchange still covers it.
    const bool on = choice != 0;
    show("number", on);
    show("spec", !on);
  }

  // The through and support pages: the edit variant greys the number; in the new-layout variant
  // the number field takes factors and shows by the check box.
  void set_up_single_number_variant() {
    // The edit variant does not call follow_choice, so specification and number stay visible
    // together there; the check box is then just a stored value.
    if (mode == kEditVariant) {
      apply_edit_variant({"number"});
    } else {
      name_new_layout_variant();
      control("number").label = GBK("系数");
      follow_choice();
    }
  }

  // The pick itself does not run here. The code is left for the launcher, whose handler in the
  // reopen loop calls the matching callback with the values held in the page. A page that belongs
  // to no sheet does nothing.
  void end_for_pick(int32_t code) {
    if (sheet()) END_FOR_PICK(*sheet(), end_code_, code);
  }

 private:
  int32_t& end_code_;
};

// ---- the end-size page ----

class CQMGetReinTwoEndSizeDlg : public PropertyPage {
 public:
  // First index is the end, 0 for left or start and 1 for right or far; second index is the row, 0
  // to 2. The field ids count rows from 1, so sizes[1][2] belongs to "right_size3".
  int32_t sizes[2][3] = {};
  float angles[2][3] = {};
  // user_sizes counts as on when it equals 1. offset shifts the pictures and is not handed back to
  // the launcher. spare has no field on this page; the support and band launchers just carry it
  // through.
  int32_t user_sizes = 0, offset = 0, spare = 0;

  explicit CQMGetReinTwoEndSizeDlg(EndSizeDrawing draw) : PropertyPage(GBK("钢筋端部尺寸")), draw_(draw) {
    const char* const rows[3] = {"1:", "2:", "3:"};
    for (int e = 0; e < 2; ++e) {
      add_group(e == 0 ? "left" : "right", GBK(e == 0 ? "左端尺寸(mm,度)" : "右端尺寸(mm,度)"));
      for (int k = 0; k < 3; ++k) {
        add_edit_text(size_id(e, k), GBK(rows[k]));
        // The angles of rows 1 and 3 are shown only: the template greys them for good.
        add_edit_text(angle_id(e, k), {}).enabled = k == 1;
      }
    }
    add_check("user_sizes", GBK("钢筋端部尺寸由用户输入"));
    add_edit_int("scroll", {});
    add_picture("left_picture", kEndPictureWidth, kEndPictureHeight);
    add_picture("right_picture", kEndPictureWidth, kEndPictureHeight);
  }

  // Each array must hold three entries. Lengths are copied as they are, but angles pass through
  // BEND_ANGLE_IN, and give must use the opposite conversion for the values to survive a round
  // trip.
  void take(const int32_t* start_lengths, const int32_t* start_angles, const int32_t* far_lengths,
            const int32_t* far_angles) {
    for (int k = 0; k < 3; ++k) {
      sizes[0][k] = start_lengths[k];
      sizes[1][k] = far_lengths[k];
      angles[0][k] = BEND_ANGLE_IN(start_angles[k]);
      angles[1][k] = BEND_ANGLE_IN(far_angles[k]);
    }
  }
  // The angles of rows 1 and 3 are written back too, although the user cannot change them, so they
  // go through both conversions on the way.
  void give(int32_t* start_lengths, int32_t* start_angles, int32_t* far_lengths, int32_t* far_angles) const {
    for (int k = 0; k < 3; ++k) {
      start_lengths[k] = sizes[0][k];
      far_lengths[k] = sizes[1][k];
      start_angles[k] = BEND_ANGLE_OUT(angles[0][k]);
      far_angles[k] = BEND_ANGLE_OUT(angles[1][k]);
    }
  }
  // The first length of each end as the callbacks of the support sheet get them.
  int32_t first_length(int end) const { return user_sizes == 1 ? sizes[end][0] : 0; }

  void do_exchange(DataExchange& dx) override {
    for (int e = 0; e < 2; ++e) {
      for (int k = 0; k < 3; ++k) {
        // Zero and an empty field stand for each other: a length of 0 is shown blank, and a text
        // that is not read as a whole number is stored as 0.
        std::string text = sizes[e][k] != 0 ? FORMAT_GBK("%d", sizes[e][k]) : std::string();
        dx.text(size_id(e, k), text);
        if (dx.saving() && !read_whole_number(text, sizes[e][k])) sizes[e][k] = 0;
      }
      for (int k = 0; k < 3; ++k) {
        // Row 1 always shows its angle, rows 2 and 3 only with a length; rows 1 and 3 are never read.
        const bool shown = k == 0 || sizes[e][k] != 0;
        std::string text = shown ? FORMAT_GBK("%.2f", angles[e][k]) : std::string();
        dx.text(angle_id(e, k), text);
        // A blank angle fails in read_real and leaves the member alone. If row 2 holds 90 degrees
        // and its length is cleared, the angle field goes blank but 90 is kept, and typing a new
        // length shows 90.00 again.
        if (dx.saving() && k == 1) read_real(text, angles[e][k]);
      }
    }
    dx.check("user_sizes", user_sizes);
    dx.integer("scroll", offset);
  }

  void on_init() override {
    // The pictures start unshifted whenever the page is initialised, whatever offset was scrolled
    // to before.
    offset = 0;
    PropertyPage::on_init();
    follow_switch();
  }

  void on_click(const std::string& id) override {
    if (id != "user_sizes") return;
    // The box is read straight from its control, so toggling it does not read the size fields.
    // Switching it off greys them but keeps their values, which come back into use when it is
    // switched on again.
    user_sizes = control("user_sizes").value;
    follow_switch();
  }

  void on_edit_change(const std::string& id) override {
    if (id == "scroll") {
      int32_t v = offset;
      read_whole_number(control("scroll").text, v);
      // Out-of-range input is pulled to the limit and the field rewritten: 80 becomes 50 and -70
      // becomes -50.
      offset = std::clamp(v, -kScrollRange, kScrollRange);
      set_text("scroll", FORMAT_GBK("%d", offset));
      repaint_both();
      return;
    }
    for (int e = 0; e < 2; ++e) {
      for (int k = 0; k < 3; ++k) {
        if (id == size_id(e, k)) {
          // The page is read and then shown again because a length decides whether the angle of
          // its row is visible: going from blank to 120 in row 2 makes that angle appear. The
          // pictures come last, so they use the new values.
          if (!exchange(true)) return;
          exchange(false);
          repaint_both();
          return;
        }
      }
      // Just the angle of row 2 is checked, as it is the one angle field that can be edited.
      if (id == angle_id(e, 1)) {
        // The typed text stays as it is; the angle is what it reads.
        if (exchange(true)) repaint_both();
        return;
      }
    }
  }

  void on_paint_picture(const std::string& id) override {
    // Any id other than the left picture's counts as the right one.
    const int end = id == "left_picture" ? 0 : 1;
    const int other = 1 - end;
    PAINT_DIALOG_PREVIEW(*this, id, [&](int32_t& w, int32_t& h) {
      if (!draw_) return;
      const int32_t shown = end + 1, sign = end == 0 ? -1 : 1;
      // The end being drawn comes first and the opposite end second, so the two pictures pass the
      // same data in swapped order. The left picture passes 1 and -1 after the sizes and angles,
      // the right one 2 and 1.
      draw_(w, h, sizes[end], angles[end], sizes[other], angles[other], shown, sign, offset);
    });
  }

  bool pre_translate_enter() override { return ENTER_MOVES_FOCUS(*this); }

 private:
  // Builds the ids used by the constructor, the exchange and the change handler alike: size_id(0,
  // 0) is "left_size1" and angle_id(1, 1) is "right_angle2". All three depend on the same
  // spelling.
  static std::string size_id(int e, int k) { return std::string(e == 0 ? "left" : "right") + "_size" + char('1' + k); }
  static std::string angle_id(int e, int k) { return std::string(e == 0 ? "left" : "right") + "_angle" + char('1' + k); }

  // The angles of rows 1 and 3 are left out on purpose: the constructor greyed them and they must
  // stay so even when the user enters sizes.
  void follow_switch() {
    for (int e = 0; e < 2; ++e) {
      for (int k = 0; k < 3; ++k) enable(size_id(e, k), user_sizes == 1);
      enable(angle_id(e, 1), user_sizes == 1);
    }
  }
  void repaint_both() {
    repaint("left_picture");
    repaint("right_picture");
  }

  EndSizeDrawing draw_;
};

// ---- the through-bar page ----

class CQMGetSpanReinParaDlg : public BarPage {
 public:
  // Set by the launcher after hand_in, since SheetArgs has no angle. It goes to each callback of
  // this page together with the signed spacing and distance.
  float angle = 0.0f;

  CQMGetSpanReinParaDlg(const SpanSheetCalls& calls, int32_t& end_code)
      : BarPage(GBK("钢筋信息"), end_code), calls_(calls) {
    add_edit_text("spec", GBK("级别直径-间距"), kReinSpecBuffer);
    add_edit_int("count", GBK("根数"));
    // The rule in this note is not applied by the page: the count is exchanged as a plain integer
    // and goes back to the caller as typed.
    add_static("count_note", GBK("注: 根数=0,自动计算,>500为范围"));
    add_group("angle_group", GBK("钢筋的放置角度(度)"));
    add_edit_text("angle", GBK("输入角度"));
    add_button("angle_line", GBK("选网线:定角度>>"));
    add_button("angle_nodes", GBK("选两点:定角度>>"));
    add_group("distance_group", GBK("参考点至首根钢筋的距离(mm)"));
    add_edit_int("distance", GBK("距离"));
    add_button("ref_point", GBK("改参考点 >>"));
    add_button("direction", GBK("改钢筋铺设方向"));
    add_static("direction_note", GBK("图中箭头--指示钢筋铺设方向."));
    add_edit_real("number", GBK("编号"));
    add_check("choice", GBK("回归(删除-还原)"));
    add_edit_int("cover", GBK("保护层厚度"));
    add_button("start_side", GBK("起始边界 >>"));
    add_button("end_side", GBK("终止边界 >>"));
    add_picture("site", kPictureWidth, kPictureHeight);
  }

  void do_exchange(DataExchange& dx) override {
    exchange_spec(dx, "spec", grade, diameter, spacing);
    dx.integer("count", count);
    exchange_angle(dx, "angle", angle);
    dx.integer("distance", distance);
    dx.real("number", number);
    dx.check("choice", choice);
    dx.integer("cover", cover);
  }

  void on_init() override {
    set_up_single_number_variant();
    PropertyPage::on_init();
    // The direction arrow is drawn outside the page's picture, through a callback, so it has to be
    // requested once for the opening values and again after each change.
    redraw_arrow();
  }

  void on_focus_lost(const std::string& id) override {
    // The specification is rewritten when the field is left and not on each keystroke, so a
    // half-typed text is not replaced under the cursor.
    if (id == "spec") solve_spec_field(id, grade, diameter, spacing);
  }

  void on_edit_change(const std::string& id) override {
    if (id == "angle") {
      if (!exchange(true)) return;
      repaint("site");
      redraw_arrow();
    } else if (id == "distance") {
      if (!exchange(true)) return;
      // The sign has to go before the callbacks run, because signed_distance multiplies by
      // direction: a leftover -250 with direction -1 would reach them as 250, on the wrong side.
      keep_distance_positive(*this, distance, "distance");
      repaint("site");
      // This callback takes distance before spacing, while redraw_direction takes spacing before
      // distance. Both are plain integers, so the compiler will not notice a swap.
      if (calls_.reget_rein_distance) calls_.reget_rein_distance(angle, signed_distance(), signed_spacing());
      redraw_arrow();
    }
  }

  void on_click(const std::string& id) override {
    if (id == "direction") {
      // The sheet stays open and the change is shown at once, unlike on the support and band
      // pages, where the direction button closes the sheet for the reopen loop.
      direction = -direction;
      if (!exchange(true)) return;
      repaint("site");
      redraw_arrow();
    } else if (id == "choice") {
      if (!exchange(true)) return;
      if (mode != kEditVariant) follow_choice();
    } else if (id == "ref_point" || id == "angle_line" || id == "angle_nodes") {
      // The fields are read before closing because the launcher's handler works from the page
      // members; without this the pick would run with the old spacing and distance.
      if (!exchange(true)) return;
      // Codes of this sheet: 2 picks the reference point, 3 an angle from a grid line, 4 an angle
      // from two points. SHEET_SPANREIN switches on the same numbers, so both places must change
      // together.
      end_for_pick(id == "ref_point" ? 2 : id == "angle_line" ? 3 : 4);
    } else if (id == "start_side" || id == "end_side") {
      // The page is not read first: what was typed since it opened is lost.
      end_for_pick(id == "start_side" ? 5 : 6);
    }
  }

  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [&](int32_t& w, int32_t& h) {
      if (calls_.site_picture) calls_.site_picture(w, h, signed_spacing(), signed_distance(), angle);
    });
  }

 private:
  void redraw_arrow() {
    if (calls_.redraw_direction) calls_.redraw_direction(angle, signed_spacing(), signed_distance());
  }

  // The page keeps a reference to the caller's callback set, which must stay alive as long as the
  // page. Each callback may be empty and is tested before use.
  const SpanSheetCalls& calls_;
};

// ---- the support-bar page ----

class CQMGetSideReinParaDlg : public BarPage {
 public:
  // This page has no angle: its callbacks get distance and spacing, and the launcher adds the
  // support and the first bend lengths.
  CQMGetSideReinParaDlg(const SideSheetCalls& calls, int32_t& end_code)
      : BarPage(GBK("钢筋信息"), end_code), calls_(calls) {
    add_edit_text("spec", GBK("级别直径-间距"), kReinSpecBuffer);
    add_group("distance_group", GBK("参考点至第一钢筋的"));
    add_edit_int("distance", GBK("距离(mm)"));
    add_edit_int("count", GBK("根数"));
    add_static("count_note", GBK("注: 根数=0,自动计算,>500为范围"));
    add_edit_real("number", GBK("编号"));
    add_button("direction", GBK("改钢筋铺设方向"));
    add_static("direction_note", GBK("图中箭头--指示钢筋铺设方向. "));
    add_check("choice", GBK("回归(删除-还原)"));
    add_edit_int("cover", GBK("保护层厚度"));
    add_button("ref_point", GBK("修改参考点 >>"));
    add_button("refresh", GBK("刷新.."));
    add_picture("site", kPictureWidth, kPictureHeight);
  }

  void do_exchange(DataExchange& dx) override {
    exchange_spec(dx, "spec", grade, diameter, spacing);
    dx.integer("distance", distance);
    dx.integer("count", count);
    dx.real("number", number);
    dx.check("choice", choice);
    dx.integer("cover", cover);
  }

  void on_init() override {
    set_up_single_number_variant();
    PropertyPage::on_init();
  }

  void on_focus_lost(const std::string& id) override {
    if (id == "spec") {
      solve_spec_field(id, grade, diameter, spacing);
    } else if (id == "distance") {
      // Here the distance is checked when the field is left, and no callback follows. The refresh
      // button is what passes a new distance on, by way of code 6.
      if (exchange(true)) keep_distance_positive(*this, distance, "distance");
    }
  }

  void on_click(const std::string& id) override {
    if (id == "ref_point" || id == "refresh") {
      if (!exchange(true)) return;
      // Refresh and a change of direction share code 6, since both need the distance callback to
      // run again with the current signed values.
      end_for_pick(id == "ref_point" ? 2 : 6);
    } else if (id == "direction") {
      // Reading comes before the flip, so a page that cannot be read keeps its direction and stays
      // open.
      if (!exchange(true)) return;
      direction = -direction;
      end_for_pick(6);
    } else if (id == "choice") {
      if (!exchange(true)) return;
      if (mode != kEditVariant) follow_choice();
    }
  }

  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [&](int32_t& w, int32_t& h) {
      if (calls_.site_picture) calls_.site_picture(w, h, signed_spacing(), signed_distance());
    });
  }

 private:
  const SideSheetCalls& calls_;
};

// ---- the band page ----

class CQMSetSlabBandParaDlg : public BarPage {
 public:
  // The inherited grade, diameter, spacing and number belong to the column strip; the middle_
  // members hold the same for the middle strip. The angle has no field here and is carried for the
  // callbacks.
  int32_t tail = 0;
  int32_t middle_grade = 0, middle_diameter = 0, middle_spacing = 0, no_middle = 0;
  float middle_number = 0.0f, angle = 0.0f;

  CQMSetSlabBandParaDlg(const SpanSheetCalls& calls, int32_t& end_code)
      : BarPage(GBK("布置平行轴线间的板带信息"), end_code), calls_(calls) {
    add_static("spec_label", GBK("级别直径-间距"));
    add_edit_text("spec", GBK("柱上板带"), kReinSpecBuffer);
    add_static("middle_label", GBK("跨中板带"));
    add_edit_text("middle_spec", {}, kReinSpecBuffer);
    add_static("number_label", GBK("编号"));
    add_edit_real("number", {});
    add_edit_real("middle_number", {});
    add_edit_int("count", GBK("根数"));
    add_static("count_note", GBK("注: 根数=0,为满布;>500为布筋范围。"));
    add_group("distance_group", GBK("参考点至首根钢筋的距离(mm)"));
    add_edit_int("distance", GBK("距离"));
    add_edit_int("tail", GBK("尾根边界距离"));
    add_check("no_middle", GBK("无跨中板带"));
    add_check("choice", GBK("回归(删除-还原)"));
    add_edit_int("cover", GBK("保护层厚度"));
    add_button("ref_point", GBK("改参考点 >>"));
    add_button("refresh", GBK("刷新.."));
    add_button("direction", GBK("改钢筋铺设方向"));
    add_picture("site", kPictureWidth, kPictureHeight);
  }

  void do_exchange(DataExchange& dx) override {
    exchange_spec(dx, "spec", grade, diameter, spacing);
    // Both strips are exchanged even when the middle one is hidden, so ticking the box for no
    // middle strip does not clear its values.
    exchange_spec(dx, "middle_spec", middle_grade, middle_diameter, middle_spacing);
    dx.real("number", number);
    dx.real("middle_number", middle_number);
    dx.integer("count", count);
    dx.integer("distance", distance);
    dx.integer("tail", tail);
    dx.check("no_middle", no_middle);
    dx.check("choice", choice);
    dx.integer("cover", cover);
  }

  void on_init() override {
    // The shared helper for a single number does not fit here: this page has a second number field
    // and keeps the label as a control of its own, which is greyed or renamed with them.
    if (mode == kEditVariant) {
      apply_edit_variant({"number", "middle_number", "number_label"});
    } else {
      name_new_layout_variant();
      control("number_label").label = GBK("系数");
    }
    PropertyPage::on_init();
    // Visibility depends on both check boxes, so it is settled once at opening and again after a
    // click on either.
    follow_boxes();
  }

  void on_focus_lost(const std::string& id) override {
    if (id == "spec") {
      solve_spec_field(id, grade, diameter, spacing);
    } else if (id == "middle_spec") {
      solve_spec_field(id, middle_grade, middle_diameter, middle_spacing);
    } else if (id == "distance") {
      if (exchange(true)) keep_distance_positive(*this, distance, "distance");
    }
  }

  void on_click(const std::string& id) override {
    if (id == "ref_point" || id == "refresh") {
      if (!exchange(true)) return;
      end_for_pick(id == "ref_point" ? 2 : 6);
    } else if (id == "direction") {
      direction = -direction;
      if (!exchange(true)) return;
      // Code 5 makes the launcher redraw the arrow alone, whereas refresh with code 6 also has the
      // distance worked out anew.
      end_for_pick(5);
    } else if (id == "choice" || id == "no_middle") {
      if (!exchange(true)) return;
      follow_boxes();
    }
  }

  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [&](int32_t& w, int32_t& h) {
      if (calls_.site_picture) calls_.site_picture(w, h, signed_spacing(), signed_distance(), angle);
    });
  }

 private:
  // The new-layout variant shows either the bar texts or the factors by its check box; the edit
  // variant shows the middle strip's fields; none of the middle strip shows without one.
  void follow_boxes() {
    // Both start as true so that the edit variant shows texts and numbers of the middle strip
    // together. In the new-layout variant they are opposites: with choice 1 and no_middle 0 the
    // two number fields show and both specifications are hidden.
    bool texts = true, numbers = true;
    if (mode != kEditVariant) {
      texts = choice == 0;
      numbers = !texts;
      show("spec_label", texts);
      show("spec", texts);
      show("number_label", numbers);
      show("number", numbers);
    }
    const bool middle = no_middle == 0;
    show("middle_label", middle);
    // The middle strip's fields need two conditions, the strip being present and their kind being
    // selected; with no_middle set they are hidden whatever the other box says.
    show("middle_spec", middle && texts);
    show("middle_number", middle && numbers);
  }

  const SpanSheetCalls& calls_;
};

// The arguments that the three launchers share, held by reference so that one hand-in and one
// hand-back serve them all.
struct SheetArgs {
  // The members are references to the launcher's parameters, so hand_back changes the caller's
  // variables even through a const SheetArgs. An instance must not outlive the launcher call that
  // built it.
  int32_t& grade;
  int32_t& diameter;
  int32_t& spacing;
  int32_t& count;
  int32_t& distance;
  float& mark;
  int32_t& user_sizes;
  int32_t* start_lengths;
  int32_t* start_angles;
  int32_t* far_lengths;
  int32_t* far_angles;
  int32_t& direction;
  int32_t& expanded;
  const int32_t& text_switch;
  const int32_t& check_enabled;
  int32_t& cover;
  const int32_t& mode;
  // Used in both directions: on entry it tells whether the number field may be edited, on return
  // whether the sheet was closed with OK. hand_in has to read it before hand_back overwrites it.
  int32_t& number_ok;
};

void hand_in(const SheetArgs& a, BarPage& page, CQMGetReinTwoEndSizeDlg& ends) {
  page.grade = a.grade;
  page.diameter = a.diameter;
  page.spacing = a.spacing;
  page.count = a.count;
  page.distance = a.distance;
  page.number = a.mark;
  page.direction = a.direction;
  // What the caller calls expanded is the check box of the page, whose label and effect depend on
  // mode.
  page.choice = a.expanded;
  page.text_switch = a.text_switch;
  page.check_enabled = a.check_enabled;
  page.cover = a.cover;
  page.mode = a.mode;
  page.number_enabled = a.number_ok;
  ends.user_sizes = a.user_sizes;
  ends.take(a.start_lengths, a.start_angles, a.far_lengths, a.far_angles);
}

// The direction, spacing and distance come back however the sheet closed, the rest only on OK;
// false when it was cancelled.
bool hand_back(const SheetArgs& a, int32_t result, const BarPage& page, const CQMGetReinTwoEndSizeDlg& ends) {
  // Spacing and distance go back without the sign of the direction: a page with spacing 200 and
  // direction -1 returns 200 and -1 separately.
  a.direction = page.direction;
  a.spacing = page.spacing;
  a.distance = page.distance;
  // Cleared ahead of the result test, so a cancelled sheet reports 0 and does not leave the value
  // that came in.
  a.number_ok = 0;
  if (result != kReopenOk) return false;
  a.number_ok = 1;
  a.grade = page.grade;
  a.diameter = page.diameter;
  a.count = page.count;
  a.cover = page.cover;
  a.mark = BAR_NUMBER_OUT(page.number);
  a.expanded = page.choice;
  a.user_sizes = ends.user_sizes;
  // With the switch off the caller's four arrays stay as they were, and anything changed on the
  // end-size page is dropped.
  if (a.user_sizes == 1) ends.give(a.start_lengths, a.start_angles, a.far_lengths, a.far_angles);
  return true;
}

}  // namespace

void SHEET_SPANREIN(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count, float& angle,
                    int32_t& distance, const int32_t&, const int32_t&, float& mark, int32_t& user_sizes, const int32_t&,
                    int32_t* start_lengths, int32_t* start_angles, int32_t* far_lengths, int32_t* far_angles,
                    int32_t& direction, int32_t& expanded, const int32_t& text_switch, const int32_t& check_enabled,
                    int32_t& cover, const int32_t& mode, int32_t& number_ok, const SpanSheetCalls& calls) {
  // Declared before the page, which stores a reference to it. The page writes a pick code here,
  // the reopen loop passes codes to the handler below, and kReopenOk is the starting value.
  int32_t end_code = kReopenOk;
  CQMGetSpanReinParaDlg page(calls, end_code);
  CQMGetReinTwoEndSizeDlg ends(calls.end_sizes);
  const SheetArgs args{grade, diameter, spacing, count, distance, mark, user_sizes, start_lengths, start_angles,
                       far_lengths, far_angles, direction, expanded, text_switch, check_enabled, cover, mode,
                       number_ok};
  hand_in(args, page, ends);
  page.angle = angle;

  qmp::PropertySheet sheet(GBK("通长钢筋信息"));
  sheet.add_page(page);
  sheet.add_page(ends);
  const int32_t result = RUN_REOPEN_LOOP(sheet, end_code, [&](int32_t code) {
    // Taken afresh on each pass, because the user may have changed the fields or the direction
    // since the sheet was last open.
    const int32_t s = page.signed_spacing(), d = page.signed_distance();
    switch (code) {
      case 2:
        if (calls.redraw_direction) calls.redraw_direction(page.angle, s, d);
        if (calls.reget_reference_point) calls.reget_reference_point(page.angle, s, d);
        break;
      case 3:
      case 4:
        if (calls.redraw_direction) calls.redraw_direction(page.angle, s, d);
        // The code is passed along so that one callback serves both ways of choosing an angle. The
        // redraw after it reads page.angle again and so uses whatever angle the page holds once
        // the pick is done; s and d are the same in both redraws.
        if (calls.reget_reinangle) calls.reget_reinangle(code, page.angle, s, d);
        if (calls.redraw_direction) calls.redraw_direction(page.angle, s, d);
        break;
      case 5:
      case 6:
        // The sides are numbered from 1 for the callback: code 5 becomes 1 for the start side and
        // code 6 becomes 2 for the end side.
        if (calls.reget_reinside) calls.reget_reinside(code == 5 ? 1 : 2);
        break;
      default: break;
    }
  });
  // The angle is not part of SheetArgs, so each launcher that has one copies it back itself, and
  // just after an OK.
  if (hand_back(args, result, page, ends)) angle = page.angle;
}

void SHEET_SIDEREIN(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count, int32_t& distance,
                    const int32_t& support, const int32_t&, float& mark, int32_t& user_sizes, int32_t& spare,
                    int32_t* start_lengths, int32_t* start_angles, int32_t* far_lengths, int32_t* far_angles,
                    int32_t& direction, int32_t& expanded, const int32_t& text_switch, const int32_t& check_enabled,
                    int32_t& cover, const int32_t& mode, int32_t& number_ok, const SideSheetCalls& calls) {
  int32_t end_code = kReopenOk;
  CQMGetSideReinParaDlg page(calls, end_code);
  CQMGetReinTwoEndSizeDlg ends(calls.end_sizes);
  const SheetArgs args{grade, diameter, spacing, count, distance, mark, user_sizes, start_lengths, start_angles,
                       far_lengths, far_angles, direction, expanded, text_switch, check_enabled, cover, mode,
                       number_ok};
  hand_in(args, page, ends);
  ends.spare = spare;

  qmp::PropertySheet sheet(GBK("支座钢筋信息"));
  sheet.add_page(page);
  sheet.add_page(ends);
  const int32_t result = RUN_REOPEN_LOOP(sheet, end_code, [&](int32_t code) {
    const int32_t d = page.signed_distance(), s = page.signed_spacing();
    // The first lengths come from the second page of the sheet and are 0 unless the user has
    // switched on sizes of his own.
    const int32_t arm1 = ends.first_length(0), arm2 = ends.first_length(1);
    if (code == 2) {
      // Both callbacks of this sheet take distance before spacing, the reverse of the order in
      // site_picture.
      if (calls.reget_side_reference_point) calls.reget_side_reference_point(support, d, s, arm1, arm2);
    } else if (code == 6 || code == 7) {
      if (calls.reget_siderein_distance) calls.reget_siderein_distance(support, d, s, arm1, arm2);
    }
  });
  if (hand_back(args, result, page, ends)) spare = ends.spare;
}

void SHEET_SLABBANDREIN(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count, float& angle,
                        int32_t& distance, const int32_t&, const int32_t&, float& mark, int32_t& user_sizes,
                        int32_t& spare, int32_t* start_lengths, int32_t* start_angles, int32_t* far_lengths,
                        int32_t* far_angles, int32_t& direction, int32_t& expanded, const int32_t& text_switch,
                        const int32_t& check_enabled, int32_t& cover, const int32_t& mode, int32_t& no_middle,
                        int32_t& tail, int32_t& middle_grade, int32_t& middle_diameter, int32_t& middle_spacing,
                        float& middle_mark, int32_t& number_ok, const SpanSheetCalls& calls) {
  int32_t end_code = kReopenOk;
  CQMSetSlabBandParaDlg page(calls, end_code);
  CQMGetReinTwoEndSizeDlg ends(calls.end_sizes);
  const SheetArgs args{grade, diameter, spacing, count, distance, mark, user_sizes, start_lengths, start_angles,
                       far_lengths, far_angles, direction, expanded, text_switch, check_enabled, cover, mode,
                       number_ok};
  hand_in(args, page, ends);
  // Whatever SheetArgs does not cover is set here by hand and copied back at the end; a new band
  // field needs both lines as well as its place in do_exchange.
  page.angle = angle;
  page.no_middle = no_middle;
  page.tail = tail;
  page.middle_grade = middle_grade;
  page.middle_diameter = middle_diameter;
  page.middle_spacing = middle_spacing;
  page.middle_number = middle_mark;
  ends.spare = spare;

  qmp::PropertySheet sheet(GBK("板带钢筋信息"));
  sheet.add_page(page);
  sheet.add_page(ends);
  const int32_t result = RUN_REOPEN_LOOP(sheet, end_code, [&](int32_t code) {
    const int32_t s = page.signed_spacing(), d = page.signed_distance();
    // The codes have meaning just within one sheet: 5 is a changed direction here but the start
    // side in the through-bar sheet.
    switch (code) {
      case 2:
        if (calls.redraw_direction) calls.redraw_direction(page.angle, s, d);
        if (calls.reget_reference_point) calls.reget_reference_point(page.angle, s, d);
        break;
      case 5:
        if (calls.redraw_direction) calls.redraw_direction(page.angle, s, d);
        break;
      case 6:
        // The distance is worked out first and the arrow drawn after it. Mind the argument order,
        // which differs between these two calls.
        if (calls.reget_rein_distance) calls.reget_rein_distance(page.angle, d, s);
        if (calls.redraw_direction) calls.redraw_direction(page.angle, s, d);
        break;
      default: break;
    }
  });
  // After a cancel the angle, the tail distance, the middle strip's values and spare keep what the
  // caller passed in; direction, spacing and distance have already been written by hand_back.
  if (!hand_back(args, result, page, ends)) return;
  angle = page.angle;
  tail = page.tail;
  no_middle = page.no_middle;
  middle_grade = page.middle_grade;
  middle_diameter = page.middle_diameter;
  middle_spacing = page.middle_spacing;
  // The middle strip's number needs the same outward conversion that hand_back applies to the
  // column strip's.
  middle_mark = BAR_NUMBER_OUT(page.middle_number);
  spare = ends.spare;
}

}  // namespace qm
