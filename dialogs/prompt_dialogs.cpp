// The coded prompt and the choice dialogs. Each dialog's values are members of its object; the
// launcher copies the caller's values in, runs it, and copies back only where it confirms.
#include "dialogs/prompt_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/gbk.h"
#include "dialogs/dialog_common.h"
#include "dialogs/dialog_text.h"

namespace qm {
namespace {

using qmp::Dialog;
using qmp::DataExchange;

// --- the coded prompt ---

class CQMPromptDlg : public Dialog {
 public:
  // Bounds `values`: DLG_PROMPT clamps the count to it, and code 20 reads slots 0 to 4 while
  // summary() reads `values[0]` to `values[4]`, so a smaller number would put those reads past the
  // array.
  static constexpr int kMostValues = 5;
  int32_t code = 0;
  // Starts as zeros, so a text that reads more values than the caller gave sees 0 there; code 40
  // with no values, for example, takes the "no computed results" branch of summary().
  int32_t values[kMostValues] = {};
  int32_t count = 0;

  CQMPromptDlg() : Dialog(GBK("提示")) {
    add_static("text", {});
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

  // Chooses text, caption and buttons from `code`, which must therefore be set before the dialog
  // runs. An unknown code leaves the text empty and both buttons in place.
  void on_init() override {
    set_caption(GBK("提示"));
    switch (code) {
      case 10:
        set_text("text", FORMAT_GBK(" 板钢筋空间已满(%d)，不能布钢筋 !", values[0]));
        single_button();
        break;
      case 20:
        set_text("text", FORMAT_GBK(" 用户给定的同钢筋号、不同值的有：\n %s\n %s\n %s\n %s \n %s\n", number(0).c_str(),
                                    number(1).c_str(), number(2).c_str(), number(3).c_str(), number(4).c_str()));
        single_button();
        break;
      case 30:
        set_text("text", FORMAT_GBK(" 图形文件:QMREIN%d%d.T 已存在, 存图否 !", values[0], values[1]));
        set_text("ok", GBK("存图"));
        set_text("cancel", GBK("不存"));
        break;
      case 40:
        set_caption(GBK("警告：下列提示仅供参考"));
        set_text("text", summary());
        break;
      case 50: set_text("text", GBK(" 执行此项，将删除原有布筋信息 !")); break;
      default: break;
    }
  }

 private:
  // For prompts that only inform. With the second button hidden, an OK end still gives the caller
  // 1 and any other end 0.
  void single_button() {
    show("cancel", false);
    set_text("ok", GBK("返 回"));
  }

  // A bar number held in tenths, with one decimal unless that decimal is 0; each slot has room
  // for five characters, and a slot past the values given stays empty.
  std::string number(int slot) const {
    // Tests against the count, not the value, so a slot not given prints as nothing while a given
    // 0 prints as "0".
    if (slot >= count) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", values[slot] * 0.1);
    std::string s = buf;
    // 125 gives "12.5" and 120 gives "12.0", then "12". The ".0" has to go before the cut to five
    // characters: 10000 gives "1000.0" and then "1000", whereas cutting first would leave "1000."
    // behind.
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s.size() > 5) s.resize(5);
    return s;
  }

  // `values[0]` tells which computed results were used, 0 meaning none, and then the other values
  // are ignored. Each of `values[1]` to `values[4]` switches on its own finding line when above 0.
  std::string summary() const {
    if (values[0] == 0) return GBK(" 本工程布筋时,没有选用计算结果! ");
    // A finding that does not apply stays a single blank, so the message keeps the same number of
    // lines whichever findings are present.
    std::string lines[5] = {" ", " ", " ", " ", " "};
    if (values[1] > 0) lines[0] = GBK("   发现板面: 实配钢筋量 < 计算值,");
    if (values[2] > 0) lines[1] = GBK("   发现板底: 实配钢筋量 < 计算值,");
    if (values[3] > 0) lines[2] = GBK("   发现板底: 通长筋与支坐筋不合要求,");
    if (values[4] > 0) lines[3] = GBK("   发现板底: 通长筋<0.15%配筋率,");
    // Summed in 64 bits, because four large 32-bit values could overflow an `int32_t` sum.
    if (int64_t{values[1]} + values[2] + values[3] + values[4] > 0) lines[4] = GBK(" 详见[自动配筋]下的子菜单项。");
    // Only 1 selects the beam wording; 2, or any other nonzero value, gets the finite-element one.
    const std::string& method =
        values[0] == 1 ? GBK("   按弹性地基梁方法计算的结果!") : GBK("   按四边元有限元法的配筋结果!");
    return FORMAT_GBK(" %s\n%s\n%s\n%s\n%s\n%s\n\n%s", GBK("本工程配筋采用: ").c_str(), method.c_str(),
                      lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), lines[3].c_str(), lines[4].c_str());
  }
};

// --- the pick mode ---

class CQMPickModeDlg : public Dialog {
 public:
  int32_t mode = 0;  // 1..4
  int32_t variant = 0;
  int32_t allowed = 1111;

  CQMPickModeDlg() {
    add_button("mode1", GBK("&1 直线平行选取 "));
    add_button("mode2", GBK("&2 直接方式点取"));
    add_button("mode3", GBK("&3 窗口方式选取"));
    add_button("mode4", GBK("&4 围区方式选取"));
  }

  void on_init() override {
    if (variant == 1) set_text("mode1", GBK("直线相交选取"));
    // Digits come off from the right, hence the loop from mode 4 down to 1. With 1011 the digits
    // read 1, 1, 0, 1 for modes 4, 3, 2, 1, so only mode 2 is greyed.
    int32_t digits = allowed;
    for (int m = 4; m >= 1; --m) {
      enable(id(m), digits % 10 != 0);
      digits /= 10;
    }
    // Comes after the loop, since whether the preset button is usable depends on the enabling just
    // done. A preset outside 1 to 4 gets no focus.
    if (mode >= 1 && mode <= 4 && control(id(mode)).usable()) focus_on(id(mode));
  }

  void on_click(const std::string& button) override {
    // The last character of the button's name is the mode, "mode3" giving 3, so names must keep
    // ending in a single digit. One click both chooses and confirms.
    mode = button.back() - '0';
    end(qmp::kEndOk);
  }

  // Enter confirms the selected mode, and only while its button can be pressed.
  void on_ok() override {
    if (mode >= 1 && mode <= 4 && control(id(mode)).usable()) end(qmp::kEndOk);
  }

 private:
  static std::string id(int m) { return "mode" + std::to_string(m); }
};

// --- one choice out of a radio group, with OK ---

class CQMChoiceDlg : public Dialog {
 public:
  // -1 stands for no button selected; otherwise this is the zero-based position in the group, so
  // the order of the labels fixes the codes callers receive.
  int32_t choice = -1;
  CQMChoiceDlg(const char* caption, const char* group, std::vector<std::string> buttons, const char* ok_label,
               bool with_cancel)
      : Dialog(GBK(caption)) {
    add_radio("choice", GBK(group), std::move(buttons));
    add_button("ok", GBK(ok_label));
    if (with_cancel) add_button("cancel", GBK("取消"));
  }
  void do_exchange(DataExchange& dx) override { dx.radio("choice", choice); }
};

class CQMCalcResultUseDlg : public CQMChoiceDlg {
 public:
  CQMCalcResultUseDlg()
      : CQMChoiceDlg("筏板配筋计算程序", "请选择: 筏板的配筋量",
                     gbk_list({"不采用计算配筋结果", "采用弹性地基梁法的配筋结果", "采用四边元有限元法的配筋结果"}),
                     "确定", true) {
    // Kept in the template for the automatic layout's ratios, greyed; this dialog neither fills nor reads them.
    add_edit_real("support_ratio", {}).enabled = false;
    add_edit_real("area_ratio", {}).enabled = false;
    add_check("one_pass", GBK("一次布筋, 采用取属下各区域中的最大配筋量布筋。")).enabled = false;
  }
};

// Only collects the two options and the confirmation; the deletion its warning announces is not
// done here but left to the caller, who learns of the confirmation through `ok`.
class CQMAutoDrawCalcReinDlg : public Dialog {
 public:
  int32_t edges = 0;
  int32_t expand = 0;
  CQMAutoDrawCalcReinDlg() : Dialog(GBK("用计算配筋画筏板配筋图")) {
    add_check("edges", GBK("计算配筋中的区域边线转变为网线"));
    add_check("expand", GBK("各区域的通长筋展开表示"));
    add_static("warning1", GBK("警告: 按[确定]键,程序将自动删除此前"));
    add_static("warning2", GBK("已存在的筏板钢筋."));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(DataExchange& dx) override {
    dx.check("edges", edges);
    dx.check("expand", expand);
  }
};

class CQMRegionReinShowDlg : public Dialog {
 public:
  int32_t regions = 0, faces = 0, supports = 0, column_bottoms = 0, bands = 0;
  CQMRegionReinShowDlg() : Dialog(GBK("设显示内容")) {
    add_check("regions", GBK("显示区域钢筋"));
    add_check("supports", GBK("显示支座钢筋"));
    add_check("column_bottoms", GBK("显示柱下短筋"));
    add_check("bands", GBK("显示板带钢筋"));
    add_radio("faces", GBK("区域内容"), gbk_list({"全部(板面、板底)", "板面钢筋区域", "板底钢筋区域"}));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(DataExchange& dx) override {
    dx.check("regions", regions);
    dx.radio("faces", faces);
    dx.check("supports", supports);
    dx.check("column_bottoms", column_bottoms);
    dx.check("bands", bands);
  }
  // follow_regions_box() reads the control's value, not the member `regions`, so the base class's
  // start-up goes first.
  void on_init() override {
    Dialog::on_init();
    follow_regions_box();
  }
  void on_click(const std::string& id) override {
    if (id == "regions") follow_regions_box();
  }

 private:
  // Greys the face choice while the regions box is off. `faces` is still exchanged and handed back
  // on OK.
  void follow_regions_box() { enable("faces", control("regions").value != 0); }
};

}  // namespace

// `count` is both input and answer, so a caller must set it again before each call.
void DLG_PROMPT(int32_t& code, int32_t* values, int32_t& count) {
  CQMPromptDlg dlg;
  dlg.code = code;
  // A count of 9 becomes 5 and a negative one 0. With a null `values` the copy is skipped and the
  // slots keep their zeros.
  dlg.count = std::clamp(count, 0, CQMPromptDlg::kMostValues);
  for (int i = 0; i < dlg.count && values; ++i) dlg.values[i] = values[i];
  count = dlg.run_modal() == qmp::kEndOk ? 1 : 0;
}

void DLG_PICK_MODE(int32_t& mode, const int32_t& variant, const int32_t& allowed) {
  CQMPickModeDlg dlg;
  dlg.mode = mode;
  dlg.variant = variant;
  dlg.allowed = allowed;
  if (dlg.run_modal() == qmp::kEndOk) mode = dlg.mode;
}

void DLG_EXIT_SAVE(int32_t& choice) {
  CQMChoiceDlg dlg("提示:", "请选择: 退出时", gbk_list({"保存数据", "不存数据"}), "确 定", false);
  // The caller's choice is the preset, and what Cancel and Esc keep: 0 save unless it asks otherwise.
  if (choice != 1) choice = 0;
  dlg.choice = choice;
  if (dlg.run_modal() == qmp::kEndOk) choice = dlg.choice;
}

void DLG_DATAFILE_CHOICE(int32_t& choice) {
  CQMChoiceDlg dlg("提示: ", "请选取", gbk_list({"读取旧数据文件", "建立新数据文件"}), "确  定", false);
  dlg.choice = choice;
  if (dlg.run_modal() == qmp::kEndOk) choice = dlg.choice;
}

void DLG_CALCREIN_METHOD(int32_t& method, int32_t& has_beam, int32_t& has_uniform, int32_t& has_band) {
  CQMChoiceDlg dlg("筏板计算配筋", "请选择：采用",
                   gbk_list({"弹性地基梁法--配筋", "筏板有限元法--均匀配筋", "筏板有限元法--板带配筋"}), "确定", true);
  // Hiding a method does not renumber the others: the third button stays index 2, and so method 3,
  // even when the first is hidden.
  dlg.show_item("choice", 0, has_beam != 0);
  dlg.show_item("choice", 1, has_uniform != 0);
  dlg.show_item("choice", 2, has_band != 0);
  // `method` counts from 1 and the radio group from 0, so method 2 is button 1; the reverse step
  // follows on OK.
  dlg.choice = CHOICE_FROM_ONE_IN(method);
  // With no method chosen (the caller's method out of range and no click) OK has nothing to give.
  if (dlg.run_modal() == qmp::kEndOk && dlg.choice >= 0) method = CHOICE_FROM_ONE_OUT(dlg.choice);
}

void DLG_CALCRESULT_USE(int32_t& choice) {
  CQMCalcResultUseDlg dlg;
  dlg.choice = choice;
  // A word outside the three choices selects none; OK without a click then keeps the word.
  if (dlg.run_modal() == qmp::kEndOk && dlg.choice >= 0) choice = dlg.choice;
}

// `ok` is cleared before the dialog runs, so leaving by any other end reports 0 with both options
// untouched.
void DLG_AUTODRAW_CALCREIN(int32_t& edges_to_net, int32_t& expand, int32_t& ok) {
  CQMAutoDrawCalcReinDlg dlg;
  dlg.edges = edges_to_net;
  dlg.expand = expand;
  ok = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  edges_to_net = dlg.edges;
  expand = dlg.expand;
  ok = 1;
}

// There is no confirmation flag here: a caller cannot tell Cancel from an OK that changed nothing.
void DLG_REGIONREIN_SHOW(int32_t& show_regions, int32_t& faces, int32_t& show_supports, int32_t& show_column_bottoms,
                         int32_t& show_bands) {
  CQMRegionReinShowDlg dlg;
  dlg.regions = show_regions;
  dlg.faces = faces;
  dlg.supports = show_supports;
  dlg.column_bottoms = show_column_bottoms;
  dlg.bands = show_bands;
  if (dlg.run_modal() != qmp::kEndOk) return;
  show_regions = dlg.regions;
  faces = dlg.faces;
  show_supports = dlg.supports;
  show_column_bottoms = dlg.column_bottoms;
  show_bands = dlg.bands;
}

}  // namespace qm
