// The drawing and display dialogs and the bar-selection library.
#include "dialogs/display_dialogs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "dialogs/dialog_common.h"
#include "dialogs/dialog_text.h"
#include "platform/ui/message_box.h"

namespace qm {
namespace {

using qmp::DataExchange;
using qmp::Dialog;

// A dialog of one or two radio groups and OK (and Cancel); the groups' values are 0-based indexes.
class CQMRadioChoiceDlg : public Dialog {
 public:
  // Both stay -1 until a launcher copies the caller's choice in; a dialog with one group never
  // exchanges second.
  int32_t first = -1;
  int32_t second = -1;
  // An empty second_buttons leaves the second group out. The ids can be given because a derived
  // class may look its group up again, as the summary dialog does with "position".
  CQMRadioChoiceDlg(const char* caption, std::vector<std::string> first_buttons, std::vector<std::string> second_buttons,
                    const char* ok_label, bool with_cancel, const char* first_id = "choice",
                    const char* second_id = "second")
      : Dialog(GBK(caption)), first_id_(first_id), second_id_(second_id) {
    add_radio(first_id_, {}, std::move(first_buttons));
    if (!second_buttons.empty()) add_radio(second_id_, {}, std::move(second_buttons));
    add_button("ok", GBK(ok_label));
    if (with_cancel) add_button("cancel", GBK("取消"));
  }
  void do_exchange(DataExchange& dx) override {
    dx.radio(first_id_, first);
    // The second group may not have been built, so it is looked up before it is exchanged.
    if (find(second_id_)) dx.radio(second_id_, second);
  }

 private:
  std::string first_id_, second_id_;
};

// strtod stops at the first character it cannot use, and anything but blanks left there refuses
// the text: "12.5 " gives 12.5, while "12a" is false and leaves out as it was.
bool read_real(const std::string& text, float& out) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  while (end && *end == ' ') ++end;
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

// --- check of bar information ---

class CQMCheckReinInfoDlg : public Dialog {
 public:
  // largest is the upper limit for number and also appears in the label; the launcher sets both
  // before the window runs.
  float largest = 0, number = 0;
  // colour_index counts from the list's first entry, which is colour 1. A mode of 1 asks for one
  // bar number, any other value shows the colour and table settings.
  int32_t colour_index = -1, table_mode = -1, mode = 0;

  // Builds the controls of both modes; on_init hides those the current mode does not use.
  CQMCheckReinInfoDlg() : Dialog(GBK("校核钢筋信息")) {
    add_static("number_label", {});
    add_edit_real("number", {});
    add_static("colour_label", GBK("显示校核钢筋的颜色"));
    add_combo("colour", {});
    add_radio("table", {},
              gbk_list({"不画钢筋明细表，只加亮选中钢筋", "在对话框中----显示钢筋明细表", "在平面图上----画钢筋明细表"}));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

  void do_exchange(DataExchange& dx) override {
    dx.real("number", number);
    dx.selection("colour", colour_index);
    dx.radio("table", table_mode);
  }

  void on_init() override {
    if (mode == 1) {
      set_caption(GBK("校核: 同钢筋编号的信息"));
      // A fraction of 0.01 or less counts as rounding noise: 12.5 gives the label "1-12.5", while
      // 12.0 gives "1-12" without a decimal.
      float whole = std::trunc(largest);
      set_text("number_label", largest - whole > 0.01f ? FORMAT_GBK("校核的钢筋号(1-%.1f)", static_cast<double>(largest))
                                                        : FORMAT_GBK("校核的钢筋号(1-%d)", static_cast<int>(whole)));
      show("colour_label", false);
      show("colour", false);
      show("table", false);
    } else {
      set_caption(GBK("设置：校核要求"));
      show("number_label", false);
      show("number", false);
      // The list starts at colour 1, leaving out the "no fill" entry 0, so index 0 means colour 1.
      // DLG_CHECK_REININFO shifts by one in both directions to match.
      for (int c = 1; c < kColourCount; ++c) control("colour").items.push_back(COLOUR_NAME(c));
    }
    Dialog::on_init();
  }

  // Keeps number at the last accepted value: with largest at 12, typing 15 puts the previous
  // number back into the box, while 0 and 12 themselves are taken.
  void on_edit_change(const std::string& id) override {
    if (id != "number") return;
    float old = number, typed = 0;
    // Text that is not a number is refused like a number out of range: the old value comes back.
    if (read_real(control("number").text, typed) && typed >= 0 && typed <= largest) {
      number = typed;
      return;
    }
    number = old;
    char buf[40];
    // "%.6g" drops trailing zeros, so 12 is put back as "12" and 12.5 as "12.5".
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(old));
    set_text("number", buf);
  }
};

// --- range of a summary ---

class CQMSummaryRangeDlg : public CQMRadioChoiceDlg {
 public:
  int32_t mode = 0;
  CQMSummaryRangeDlg()
      : CQMRadioChoiceDlg("请选择: 汇总钢筋的范围", gbk_list({"全部", "只选板面筋", "只选板中筋", "只选板底筋"}),
                          gbk_list({"全部", "只选X方向筋", "只选Y方向筋"}), "确定", true, "position", "direction") {}
  // The labels depend on mode, so the launcher has to set it before running the window; the
  // direction group is the same in both modes.
  void on_init() override {
    // The third and fourth buttons are relabelled so that a button's index is the bar layer (or kind).
    auto& items = control("position").items;
    // Mode 1 uses the same four buttons to ask for the kind of bar (through, support or free)
    // instead of its position in the slab.
    if (mode == 1) {
      set_caption(GBK("请选择: 显示内容"));
      items = gbk_list({"全部", "只选通长筋", "只选支座筋", "只选自由筋"});
    } else {
      // Compared with the constructor's list the last two are swapped: index 2 is now the bottom
      // bars and index 3 the middle ones.
      items = gbk_list({"全部", "只选板面筋", "只选板底筋", "只选板中筋"});
    }
    Dialog::on_init();
  }
};

// --- expand and retract ---

class CQMExpandRetractDlg : public CQMRadioChoiceDlg {
 public:
  int32_t flag_in = 0;
  CQMExpandRetractDlg()
      : CQMRadioChoiceDlg("钢筋的展开与收回",
                          gbk_list({"未展开钢筋--自动展开", "已展开钢筋--自动收回", "选取切换(未展开->展开；展开->收回)"}),
                          {}, "确定", true, "mode") {
    add_static("note", GBK("注：该操作只改变钢筋的图示，不会改变钢筋的\n   内容，它与菜单项‘修改钢筋’不同。"));
  }
};

// --- text height ---

class CQMTextHeightDlg : public Dialog {
 public:
  float height = 0;
  CQMTextHeightDlg() : Dialog(GBK("请输入：")) {
    add_edit_real("height", GBK("编号字高"));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(DataExchange& dx) override { dx.real("height", height); }
  // The numbers' height on the sheet (mm): none is drawn at 0 or below, and past 100 mm the numbers
  // cover the net. A height outside is answered, and the dialog stays open with the height it had.
  void on_ok() override {
    // The exchange overwrites height with what was typed, so the old value is saved first. For
    // example 100 is accepted, but 0 and 100.5 bring the saved height back.
    const float before = height;
    if (!exchange(true)) return;
    if (height > 0.0f && height <= kMostNumberHeight) {
      end(qmp::kEndOk);
      return;
    }
    height = before;
    qmp::MessageBoxGbk(GBK("编号字高应大于 0, 且不超过 100 !"), {}, qmp::MsgBoxStyle::Ok);
    focus_on("height");
  }
  static constexpr float kMostNumberHeight = 100.0f;
};

// --- section placement ---

class CQMSectionPlaceDlg : public Dialog {
 public:
  // A placement of 0 draws in place and 1 lets the user drag. A first number of 0 means that no
  // section number is drawn, as the note in the dialog says.
  int32_t first = 0, placement = -1, colour = -1;
  CQMSectionPlaceDlg() : Dialog(GBK("请输入：")) {
    add_static("first_label", GBK("起始剖面号"));
    add_edit_int("first", {});
    add_static("first_note", GBK("   注: 如剖面号=0, 则表示不标注剖面号。"));
    add_radio("placement", {}, gbk_list({"原地放置", "用户拖动放置"}));
    add_static("colour_label", GBK("剖面填充色"));
    add_combo("colour", {});
    add_static("colour_note", GBK("   注：如填充颜色号=0，则表示不填充。"));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(DataExchange& dx) override {
    dx.integer("first", first);
    dx.radio("placement", placement);
    dx.selection("colour", colour);
  }
  void on_init() override {
    // This list starts at colour 0, so an index is the colour number itself and the launcher
    // passes it through unshifted.
    for (int c = 0; c < kColourCount; ++c) control("colour").items.push_back(COLOUR_NAME(c));
    Dialog::on_init();
    // Comes after the base class's on_init because it reads the placement control rather than the
    // member.
    follow_placement();
  }
  void on_click(const std::string& id) override {
    if (id == "placement") follow_placement();
  }

 private:
  // Dragging shows the section number fields, any other state the fill colour. Hiding does not
  // drop a value, since do_exchange still covers all three fields.
  void follow_placement() {
    bool dragged = control("placement").value == 1;
    for (const char* id : {"first_label", "first", "first_note"}) show(id, dragged);
    for (const char* id : {"colour_label", "colour", "colour_note"}) show(id, !dragged);
  }
};

// --- section figure parameters ---

constexpr const char* kSectionDimensionIds[5] = {"dim_width", "dim_height", "dim_bottom", "dim_top", "dim_level"};

// Edits two packed decimal codes that DLG_SECTFIGURE_PARA splits into these fields and joins again
// after OK. The formwork box depends on the other choices, so every click rechecks it.
class CQMSectFigureParaDlg : public Dialog {
 public:
  int32_t bars = -1, formwork = 0;
  // The order is shared by kSectionDimensionIds, the labels in the constructor and the digits of
  // the caller's code from left to right; changing one means changing all.
  int32_t dims[5] = {};
  CQMSectFigureParaDlg() : Dialog(GBK("剖面图参数")) {
    add_radio("bars", {}, gbk_list({"不画", "画,标局部钢筋序号", "画,标钢筋表编号", "画,直接注释", "画,不标"}));
    add_check("formwork", GBK("单画模板图"));
    const char* labels[5] = {"标梁宽尺寸", "标梁高尺寸", "标板底变化尺寸", "标板面变化尺寸", "标注板标高"};
    for (int i = 0; i < 5; ++i) add_check(kSectionDimensionIds[i], GBK(labels[i]));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(DataExchange& dx) override {
    dx.radio("bars", bars);
    dx.check("formwork", formwork);
    for (int i = 0; i < 5; ++i) dx.check(kSectionDimensionIds[i], dims[i]);
  }
  void on_init() override {
    Dialog::on_init();
    follow_choices();
  }
  void on_click(const std::string&) override { follow_choices(); }

 private:
  // Formwork can be ticked only when bars are drawn (index above 0) and at least one dimension is
  // on. A tick already in the greyed box is not cleared here; the launcher returns 0 for it when
  // bars are off or no dimension is set.
  void follow_choices() {
    bool any_dimension = false;
    for (const char* id : kSectionDimensionIds) any_dimension = any_dimension || control(id).value != 0;
    enable("formwork", control("bars").value > 0 && any_dimension);
  }
};

// --- the bar-selection library ---

constexpr int kLibDiameters[kReinLibDiameters] = {8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40, 50};

// Edits a store of diameter and spacing pairs, each packed as diameter * 10000 + spacing, so 12 mm
// at 150 is 120150. The first count entries are in use, and rebuild_list copies them to the list
// box in the same order, so a row's index is also its place in the store.
class CQMChooseReinLibDlg : public Dialog {
 public:
  // Parallel to kLibDiameters: switches[i] belongs to kLibDiameters[i].
  int32_t switches[kReinLibDiameters] = {};
  // A spacing of 0 stands for an empty box and is skipped when several combinations are added.
  int32_t spacings[kReinLibSpacings] = {};
  int32_t count = 0;
  int32_t combinations[kReinLibCombinations] = {};
  // The pair in the edit field, taken over when that field loses the focus; the "add" button reads
  // these two, not the text.
  int32_t combo_diameter = 0, combo_spacing = 0;

  CQMChooseReinLibDlg() : Dialog(GBK("筏板选筋库")) {
    add_group("diameters", GBK("可用直径"));
    for (int i = 0; i < kReinLibDiameters; ++i) add_check(diameter_id(i), std::to_string(kLibDiameters[i]));
    // The 8 mm box is greyed in the template and never enabled: that switch goes back as it came.
    control(diameter_id(0)).enabled = false;
    add_group("spacing_group", GBK("可用间距"));
    for (int i = 0; i < kReinLibSpacings; ++i) add_edit_text(spacing_id(i), {}, 8);
    add_list("combinations", GBK("可选用组合"));
    add_static("note", GBK("注:[可选用组合]--最多可设99组。"));
    add_edit_text("combination", {}, 16);
    add_button("add", GBK("加入组合"));
    add_button("add_many", GBK("多组增加->"));
    add_button("remove", GBK("删除一组"));
    add_button("remove_all", GBK("删除全部"));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

  // Only the check boxes are exchanged. Spacings and the typed pair are taken over in
  // on_focus_lost, and the list box is written by rebuild_list.
  void do_exchange(DataExchange& dx) override {
    for (int i = 0; i < kReinLibDiameters; ++i) dx.check(diameter_id(i), switches[i]);
  }

  void on_init() override {
    Dialog::on_init();
    // The edit field starts with the first stored pair: 120150 splits into 12 and 150. With an
    // empty store it shows "0-0".
    if (count > 0) {
      combo_diameter = combinations[0] / 10000;
      combo_spacing = combinations[0] % 10000;
    }
    show_combination();
    for (int i = 0; i < kReinLibSpacings; ++i) show_spacing(i);
    rebuild_list();
  }

  void on_focus_lost(const std::string& id) override {
    for (int i = 0; i < kReinLibSpacings; ++i)
      if (id == spacing_id(i)) {
        int32_t v = 0;
        // Takes 51 to 1999, or 0 for an unused box. Anything else, such as 50 or 2000, leaves the
        // stored spacing, and show_spacing then writes that value back over the typed text.
        if (read_whole(control(id).text, v, true) && ((v > 50 && v < 2000) || v == 0)) spacings[i] = v;
        show_spacing(i);
        return;
      }
    if (id == "combination") {
      // Both start at 0 because sscanf leaves a number it does not find untouched: "12" alone
      // becomes 12-0.
      int d = 0, s = 0;
      std::sscanf(control(id).text.c_str(), "%d-%d", &d, &s);
      // A diameter outside the allowed list turns into 0, which "add" refuses: "13-150" is shown
      // as "0-150".
      combo_diameter = IS_ALLOWED_DIAMETER(d) ? d : 0;
      combo_spacing = s < 0 || s > 2000 ? 0 : s;
      show_combination();
    }
  }

  void on_click(const std::string& id) override {
    if (id == "add") {
      // A pair that fails these limits is not inserted, and the list is only redrawn.
      if (combo_diameter != 0 && combo_spacing > 50 && combo_spacing < 2000)
        insert(combo_diameter * 10000 + combo_spacing, true);
      rebuild_list();
    } else if (id == "add_many") {
      // Brings the current ticks into switches, which the loop below reads.
      exchange(true);
      for (int i = 0; i < kReinLibDiameters; ++i) {
        if (!switches[i]) continue;
        // Pairs each ticked diameter with each spacing in use, so two diameters and three spacings
        // give up to six entries. The loop itself stops at a full store, and insert is told to
        // stay quiet.
        for (int k = 0; k < kReinLibSpacings && count < kReinLibCombinations; ++k)
          if (spacings[k] != 0) insert(kLibDiameters[i] * 10000 + spacings[k], false);
      }
      rebuild_list();
    } else if (id == "remove") {
      int at = control("combinations").value;
      if (at < 0 || at >= count) return;
      // Closes the gap by moving the later entries one place down; a forward copy is right here
      // because the target lies before the source.
      std::copy(combinations + at + 1, combinations + count, combinations + at);
      --count;
      rebuild_list();
      // The selection stays at the same row, or moves to the new last one: removing row index 2 of
      // three selects index 1. An empty list selects nothing.
      control("combinations").value = count == 0 ? -1 : std::min(at, count - 1);
    } else if (id == "remove_all") {
      count = 0;
      rebuild_list();
    }
  }

  // An empty store cannot be confirmed; the dialog stays open until a combination is added or the
  // user cancels.
  void on_ok() override {
    if (count == 0) {
      qmp::MessageBoxGbk(GBK("没有设定可选用的钢筋组合,不能退出 !"), {}, qmp::MsgBoxStyle::Ok);
      return;
    }
    if (exchange(true)) end(qmp::kEndOk);
  }

 private:
  static std::string diameter_id(int i) { return "d" + std::to_string(kLibDiameters[i]); }
  static std::string spacing_id(int i) { return "s" + std::to_string(i + 1); }

  // Blank text sets out to 0, and empty_is_zero decides whether that counts as a valid answer.
  // Otherwise the text must be one whole number with blanks allowed around it, and a refused one
  // leaves out alone.
  static bool read_whole(const std::string& text, int32_t& out, bool empty_is_zero) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) {
      out = 0;
      return empty_is_zero;
    }
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str() + a, &end, 10);
    while (*end == ' ') ++end;
    // The limits lie inside 32 bits, so the cast below cannot overflow even where long is wider.
    if (*end != '\0' || errno == ERANGE || v < -2000000000L || v > 2000000000L) return false;
    out = static_cast<int32_t>(v);
    return true;
  }

  // An unused spacing is shown as an empty box, which read_whole turns into 0 again.
  void show_spacing(int i) { set_text(spacing_id(i), spacings[i] == 0 ? std::string() : std::to_string(spacings[i])); }

  void show_combination() { set_text("combination", std::to_string(combo_diameter) + "-" + std::to_string(combo_spacing)); }

  // Keeps the list ascending and without repeats; the store's limit is checked before writing.
  void insert(int32_t value, bool tell_when_full) {
    int32_t* end = combinations + count;
    // The binary search relies on ascending entries. Since a spacing stays below 10000, packed
    // values sort by diameter first and then by spacing.
    int32_t* at = std::lower_bound(combinations, end, value);
    // A repeat returns before the limit is checked, so adding an existing pair to a full store
    // brings no message.
    if (at != end && *at == value) return;
    if (count >= kReinLibCombinations) {
      if (tell_when_full) qmp::MessageBoxGbk(GBK("对不起，已满界，不能增加班!"), {}, qmp::MsgBoxStyle::Ok);
      return;
    }
    // The entries move up by one into overlapping space, so the copy has to run from the end:
    // inserting 120200 into 120150, 140200 first moves 140200.
    std::copy_backward(at, end, end + 1);
    *at = value;
    ++count;
  }

  void rebuild_list() {
    auto& list = control("combinations");
    list.items.clear();
    for (int k = 1; k <= count; ++k) {
      int d = combinations[k - 1] / 10000, s = combinations[k - 1] % 10000;
      // A blank pads row numbers and diameters below 10 so that the columns line up: row 3 with 8
      // at 150 is " 3:φ 8-150", row 12 with 16 at 150 is "12:φ16-150".
      const char* format = k < 10 ? (d < 10 ? " %d:φ %d-%d" : " %d:φ%d-%d") : (d < 10 ? "%d:φ %d-%d" : "%d:φ%d-%d");
      list.items.push_back(FORMAT_GBK(format, k, d, s));
    }
    // Pulls a selection past the end back to the last row; with no rows left that gives -1.
    if (list.value >= count) list.value = count - 1;
  }
};

}  // namespace

// The caller counts both choices from 1, the radio groups from 0, so 1 selects the first button.
// Both values are written back only on OK, when ok becomes 1.
void DLG_DRAWREIN_PARA(int32_t& mode, int32_t& highlight, int32_t& ok) {
  CQMRadioChoiceDlg dlg("钢筋图参数", gbk_list({"铺设钢筋--画一根", "铺设钢筋--画全部"}),
                        gbk_list({"第一根钢筋加亮显示", "中间根钢筋加亮显示"}), "确定", true, "mode", "highlight");
  dlg.first = CHOICE_FROM_ONE_IN(mode);
  dlg.second = CHOICE_FROM_ONE_IN(highlight);
  ok = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  mode = CHOICE_FROM_ONE_OUT(dlg.first);
  highlight = CHOICE_FROM_ONE_OUT(dlg.second);
  ok = 1;
}

// Here mode is already a 0-based index and passes through without a shift.
void DLG_REIN_LAYDISPLAY(int32_t& mode, int32_t& ok) {
  CQMRadioChoiceDlg dlg("钢筋铺设表示", gbk_list({"只画一根", "画全部", "指定切换"}), {}, "确定", true, "mode");
  dlg.first = mode;
  ok = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  mode = dlg.first;
  ok = 1;
}

// mode works in both directions: it chooses the view on entry and reports 1 for OK or 0 otherwise
// on return. It must therefore be copied into the dialog before it is cleared.
void DLG_CHECK_REININFO(float& largest_number, float& number, int32_t& colour, int32_t& table_mode, int32_t& mode) {
  CQMCheckReinInfoDlg dlg;
  dlg.largest = largest_number;
  dlg.number = number;
  dlg.colour_index = CHOICE_FROM_ONE_IN(colour);
  dlg.table_mode = table_mode;
  dlg.mode = mode;
  mode = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  // The number is cut, not rounded, to one decimal: 12.57 comes back as 12.5.
  number = BAR_NUMBER_OUT(dlg.number);
  // The colour list is empty when one bar number is checked: the caller's colour then stays.
  if (dlg.colour_index >= 0) colour = CHOICE_FROM_ONE_OUT(dlg.colour_index);
  table_mode = dlg.table_mode;
  mode = 1;
}

// As in DLG_CHECK_REININFO, mode picks the labels on entry and tells on return whether OK was
// pressed.
void DLG_SUMMARY_RANGE(int32_t& position, int32_t& direction, int32_t& mode) {
  CQMSummaryRangeDlg dlg;
  dlg.first = position;
  dlg.second = direction;
  dlg.mode = mode;
  mode = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  position = dlg.first;
  direction = dlg.second;
  mode = 1;
}

// There is no Cancel button and no result flag; ending in any way but OK leaves style as it was.
void DLG_REINCONTENT(int32_t& style) {
  CQMRadioChoiceDlg dlg("移动、标注内容",
                        gbk_list({"原标注内容不变", "标注直径-间距", "标注根数-直径-间距", "标直径-间距(无编号)",
                                  "只标注编号", "不标注"}),
                        {}, "确 定", false, "style");
  dlg.first = style;
  if (dlg.run_modal() == qmp::kEndOk) style = dlg.first;
}

void DLG_REINSIZE_LABEL(int32_t& choice) {
  CQMRadioChoiceDlg dlg("标注：支座筋尺寸", gbk_list({"标注尺寸", "删除尺寸标注"}), {}, "确定", true);
  dlg.first = choice;
  if (dlg.run_modal() == qmp::kEndOk) choice = dlg.first;
}

void DLG_EXPAND_RETRACT(int32_t& mode, int32_t& flag) {
  CQMExpandRetractDlg dlg;
  dlg.first = mode;
  dlg.flag_in = flag;
  flag = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  mode = dlg.first;
  flag = 1;
}

void DLG_TEXT_HEIGHT(float& height) {
  CQMTextHeightDlg dlg;
  dlg.height = height;
  if (dlg.run_modal() == qmp::kEndOk) height = dlg.height;
}

// Unless the dialog ends with OK, all three values stay as they were, and no flag tells the caller
// which happened.
void DLG_SECTION_PLACE(int32_t& first_number, int32_t& placement, int32_t& colour) {
  CQMSectionPlaceDlg dlg;
  dlg.first = first_number;
  dlg.placement = placement;
  dlg.colour = colour;
  if (dlg.run_modal() != qmp::kEndOk) return;
  first_number = dlg.first;
  placement = dlg.placement;
  // A colour out of the list's range selects nothing; the caller's colour then stays.
  if (dlg.colour >= 0) colour = dlg.colour;
}

void DLG_SECTFIGURE_PARA(int32_t& bar_code, int32_t& dim_code, int32_t& ok) {
  CQMSectFigureParaDlg dlg;
  // The tens hold the bar choice and the last digit the formwork flag: 21 is choice 2 with
  // formwork on.
  dlg.bars = bar_code / 10;
  dlg.formwork = bar_code % 10;
  // Reads the five digits from the left, any nonzero one as a tick: 10110 ticks beam width, slab
  // bottom and slab top.
  for (int i = 0, scale = 10000; i < 5; ++i, scale /= 10) dlg.dims[i] = (dim_code / scale) % 10 != 0 ? 1 : 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  int32_t dims = 0;
  for (int i = 0; i < 5; ++i) dims = dims * 10 + (dlg.dims[i] ? 1 : 0);
  // With no button selected the caller's bar choice is kept.
  int32_t bars = dlg.bars >= 0 ? dlg.bars : bar_code / 10;
  // Formwork is dropped when no dimension is ticked or bars are not drawn, matching when
  // follow_choices greys its box.
  int32_t formwork = dims == 0 || bars == 0 ? 0 : dlg.formwork;
  dim_code = dims;
  bar_code = bars * 10 + formwork;
  ok = 1;
}

void DLG_OPENGL_CONTENT(int32_t& choice, int32_t& ok) {
  CQMRadioChoiceDlg dlg("三维视图内容", gbk_list({"不显地基梁", "显示地基梁"}), {}, "确定", true);
  dlg.first = choice;
  ok = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  choice = dlg.first;
  ok = 1;
}

// The dialog works on copies, so Cancel leaves the caller's arrays untouched. combinations needs
// room for kReinLibCombinations entries, because the list may come back longer than it went in.
void DLG_CHOOSEREINLIB(int32_t* diameter_switches, int32_t* spacings, int32_t& count, int32_t* combinations) {
  CQMChooseReinLibDlg dlg;
  std::copy(diameter_switches, diameter_switches + kReinLibDiameters, dlg.switches);
  std::copy(spacings, spacings + kReinLibSpacings, dlg.spacings);
  // The clamp keeps the copy below inside the dialog's array whatever count the caller passes.
  dlg.count = std::clamp(count, 0, kReinLibCombinations);
  std::copy(combinations, combinations + dlg.count, dlg.combinations);
  if (dlg.run_modal() != qmp::kEndOk) return;
  std::copy(dlg.switches, dlg.switches + kReinLibDiameters, diameter_switches);
  std::copy(dlg.spacings, dlg.spacings + kReinLibSpacings, spacings);
  count = dlg.count;
  // Only the first count entries are written; what lies behind them in the caller's array is left
  // over and not part of the list.
  std::copy(dlg.combinations, dlg.combinations + dlg.count, combinations);
}

}  // namespace qm
