// The edit dialogs of the computed reinforcement, with their live previews and checks.
#include "dialogs/calc_edit_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "dialogs/dialog_common.h"
#include "dialogs/dialog_text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

namespace qm {
namespace {

// Field kinds of the dialogs: a bar text (diameter and spacing), a whole number kept at or above a
// limit (or with no check), an angle in degrees.
constexpr int32_t kNoLimit = INT32_MIN;

// True only for an explicit Yes; whatever else the message box returns counts as a refusal, and
// the callers then keep their dialog open.
bool ask_yes(const char* question) {
  return qmp::MessageBoxGbk(GBK(question), {}, qmp::MsgBoxStyle::YesNo, qmp::MsgBoxIcon::Question) ==
         qmp::MsgBoxResult::Yes;
}

// A dialog whose fields are texts read by the rules of the computed bars, each change shown on the
// plan at once through `changed`, which the dialog sets to its preview.
class CalcEditDialog : public qmp::Dialog {
 public:
  // The values belong to the derived dialog, which binds each one to a control in its constructor
  // through the four helpers below. From then on the handlers here read and write those members
  // through the stored pointers, so a derived class adds only its layout, its visibility rule, its
  // preview call and its checks on OK.
  explicit CalcEditDialog(const char* caption) : Dialog(GBK(caption)) {}

 protected:
  // One text control feeds two values, so the binding holds both addresses. They point into the
  // derived dialog and are not owned.
  struct BarField {
    int32_t* diameter;
    int32_t* spacing;
  };
  // The floor is the smallest value accepted. With kNoLimit, the lowest 32-bit number, the
  // comparison in on_edit_change can never refuse anything.
  struct NumberField {
    int32_t* value;
    int32_t floor;
  };

  // The control id is also the key under which the event handlers find the binding, so an id must
  // be unique within its dialog. The address of the bound value is kept, so the value has to live
  // as long as the dialog.
  void bar_field(const std::string& id, const char* label, int32_t& diameter, int32_t& spacing) {
    add_edit_text(id, GBK(label));
    bars_[id] = {&diameter, &spacing};
  }
  void number_field(const std::string& id, const char* label, int32_t& value, int32_t floor = kNoLimit) {
    add_edit_text(id, GBK(label));
    numbers_[id] = {&value, floor};
  }
  void angle_field(const std::string& id, const char* label, float& value) {
    add_edit_text(id, GBK(label));
    angles_[id] = &value;
  }
  void check_box(const std::string& id, const char* label, int32_t& value) {
    add_check(id, GBK(label));
    checks_[id] = &value;
  }

  // Writes every field from its values: bar texts "%d@%d", numbers "%d", angles "%.2f".
  void show_values() {
    for (auto& [id, f] : bars_) set_text(id, bar_text(*f.diameter, *f.spacing));
    for (auto& [id, f] : numbers_) set_text(id, std::to_string(*f.value));
    for (auto& [id, a] : angles_) set_text(id, FORMAT_GBK("%.2f", static_cast<double>(*a)));
    // A flag that is not 0 is shown as 1, and read_checks later writes the control's value back. A
    // flag passed in as 2 therefore does not keep its 2 once the checks are read.
    for (auto& [id, c] : checks_) control(id).value = *c != 0 ? 1 : 0;
  }
  void read_checks() {
    for (auto& [id, c] : checks_) *c = control(id).value;
  }

  virtual void apply_visibility() = 0;
  virtual void preview() = 0;

  // The order matters: the fields are filled from the members, then the flags decide which can be
  // used, and opened() comes last so that a derived dialog can add its own restrictions on top.
  void on_init() override {
    show_values();
    apply_visibility();
    opened();
  }
  virtual void opened() {}

  // Bar texts are read on leaving the field rather than at each key, because on the way to
  // "16@200" the text "16@2" would already read as a spacing of 2. The field is then rewritten
  // from the values: "16-150" becomes "16@150", and a text that cannot be read is replaced by the
  // previous pair.
  void on_focus_lost(const std::string& id) override {
    auto b = bars_.find(id);
    if (b == bars_.end()) return;
    read_bar_text(control(id).text, *b->second.diameter, *b->second.spacing);
    set_text(id, bar_text(*b->second.diameter, *b->second.spacing));
    preview();
  }
  // Numbers and angles take effect at each change of the text, so the plan follows the typing.
  // Nothing happens for a control that is in neither map, such as a bar text.
  void on_edit_change(const std::string& id) override {
    if (auto n = numbers_.find(id); n != numbers_.end()) {
      int32_t v = *n->second.value;
      if (read_whole_number(control(id).text, v)) {
        // A value below the floor is not stored and the field gets the last accepted one back.
        // With the floor -10, "-1" is stored, and going on to "-15" puts "-1" back. As each
        // keystroke is tested, a floor above 9 would refuse the first digit of any number typed
        // from an empty field; the floors in use are 0 and -10.
        if (v < n->second.floor) set_text(id, std::to_string(*n->second.value));
        else *n->second.value = v;
      }
      preview();
      return;
    }
    if (auto a = angles_.find(id); a != angles_.end()) {
      const std::string& t = control(id).text;
      char* end = nullptr;
      // The leading number is enough, so "45x" gives 45. A text without a number, an infinity or a
      // NaN leaves the angle as it was, and the text itself is not corrected.
      const float v = std::strtof(t.c_str(), &end);
      if (end != t.c_str() && std::isfinite(v)) *a->second = v;
      preview();
    }
  }
  void on_click(const std::string& id) override {
    // Buttons also arrive here and are ignored unless a derived class handles them first. For a
    // check box the flags must be read before apply_visibility, which decides from the members and
    // not from the controls.
    if (checks_.count(id) == 0) return;
    read_checks();
    apply_visibility();
    preview();
  }
  // The values as the fields show them when OK is pressed: a bar text still being typed is read.
  void take_fields() {
    // Numbers and angles are not read again, since on_edit_change has already stored them. Only
    // the bar texts wait for the loss of focus and can be behind what the field shows.
    for (auto& [id, f] : bars_) read_bar_text(control(id).text, *f.diameter, *f.spacing);
    read_checks();
  }

  void show_all(std::initializer_list<const char*> ids, bool visible) {
    for (const char* id : ids) show(id, visible);
  }
  void enable_all(std::initializer_list<const char*> ids, bool enabled) {
    for (const char* id : ids) enable(id, enabled);
  }

 private:
  // The maps hold addresses of members of this same object. A copied dialog would go on writing
  // into the one it was copied from, so these dialogs must not be copied.
  std::map<std::string, BarField> bars_;
  std::map<std::string, NumberField> numbers_;
  std::map<std::string, float*> angles_;
  std::map<std::string, int32_t*> checks_;
};

// Edits the column strip, the middle strip, the strip widths and the overhangs as four groups,
// each under its own flag. A group that is switched off is only hidden: its values stay in the
// members and go back to the caller with the flag, which tells whether they are meant to be
// changed.
class CQMEditBandReinDlg : public CalcEditDialog {
 public:
  int32_t fcolumn = 0, ctd = 0, cts = 0, cbd = 0, cbs = 0, fmiddle = 0, mtd = 0, mts = 0, mbd = 0, mbs = 0;
  // The last value is end_ because a member called end would hide the inherited end() that on_ok
  // calls to close the dialog.
  int32_t fwidths = 0, upper = 0, lower = 0, foverhangs = 0, start = 0, end_ = 0;

  explicit CQMEditBandReinDlg(BandReinPreview p) : CalcEditDialog("编辑板带钢筋"), preview_(p) {
    check_box("change_column", "修改柱上带筋", fcolumn);
    add_group("column_group", GBK("柱上板带钢筋"));
    bar_field("column_top", "板面", ctd, cts);
    bar_field("column_bottom", "板底", cbd, cbs);
    check_box("change_middle", "修改跨中带筋", fmiddle);
    add_group("middle_group", GBK("跨中板带钢筋"));
    bar_field("middle_top", "板面", mtd, mts);
    bar_field("middle_bottom", "板底", mbd, mbs);
    check_box("change_widths", "修改带宽", fwidths);
    add_group("width_group", GBK("柱上板带宽度(mm)"));
    number_field("upper", "上侧宽度", upper, 0);
    number_field("lower", "下侧宽度", lower, 0);
    check_box("change_overhangs", "修改外挑长度(mm)", foverhangs);
    add_group("overhang_group", GBK("板带两端: 搜索边界"));
    number_field("start", "始端外挑长", start, -10);
    number_field("end", "尾端外挑长", end_, -10);
    add_static("note_middle", GBK("跨中板带钢筋：为该柱上板带上侧方向的跨中板带钢筋。"));
    add_static("note_delete", GBK("注：钢筋为0，表示删除该板带筋。"));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

 protected:
  void apply_visibility() override {
    show_all({"column_top", "column_bottom"}, fcolumn != 0);
    show_all({"middle_top", "middle_bottom"}, fmiddle != 0);
    show_all({"upper", "lower"}, fwidths != 0);
    show_all({"start", "end"}, foverhangs != 0);
  }
  void preview() override {
    // The preview may be null. It receives the members by reference, so a value it alters is
    // altered in the dialog too, while the fields are not rewritten here.
    if (preview_)
      preview_(fcolumn, ctd, cts, cbd, cbs, fmiddle, mtd, mts, mbd, mbs, fwidths, upper, lower, foverhangs, start,
               end_);
  }
  void on_ok() override {
    take_fields();
    // The question comes up when both column-strip diameters are 0; a single 0 passes without it.
    // On any answer but Yes the dialog stays open for correction. The spacings are cleared as well
    // because a text such as "0@200" reads as diameter 0 with spacing 200, and a deletion should
    // hand back zeros throughout.
    if (ctd == 0 && cbd == 0) {
      if (!ask_yes("钢筋的直径为0，表示要删除板带配筋 ?")) return;
      cts = cbs = 0;
    }
    end(qmp::kEndOk);
  }

 private:
  BandReinPreview preview_;
};

// Its numbers have no floor, so negative lengths are accepted, and OK closes without any question.
class CQMEditSideReinDlg : public CalcEditDialog {
 public:
  int32_t fbars = 0, diameter = 0, spacing = 0, flengths = 0, left = 0, right = 0;

  explicit CQMEditSideReinDlg(SideReinPreview p) : CalcEditDialog("编辑支座钢筋"), preview_(p) {
    check_box("change_bars", "修改钢筋", fbars);
    bar_field("bars", "直径-间距", diameter, spacing);
    check_box("change_sizes", "修改尺寸", flengths);
    number_field("left", "左段", left);
    number_field("right", "右段", right);
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

 protected:
  void apply_visibility() override {
    show("bars", fbars != 0);
    show_all({"left", "right"}, flengths != 0);
  }
  void preview() override {
    if (preview_) preview_(fbars, diameter, spacing, flengths, left, right);
  }
  void on_ok() override {
    take_fields();
    end(qmp::kEndOk);
  }

 private:
  SideReinPreview preview_;
};

// Holds two bar directions in parallel arrays: index 0 is the first direction, index 1 the second.
class CQMEditColuBotReinDlg : public CalcEditDialog {
 public:
  int32_t fbars = 0, fsizes = 0;
  int32_t d[2] = {}, s[2] = {}, left[2] = {}, right[2] = {}, upper[2] = {}, lower[2] = {};
  float angle[2] = {};

  explicit CQMEditColuBotReinDlg(ColuBotReinPreview p) : CalcEditDialog("编辑柱下短筋"), preview_(p) {
    check_box("change_bars", "修改钢筋", fbars);
    check_box("change_sizes", "修改尺寸", fsizes);
    for (int k = 0; k < 2; ++k) {
      // The ids count from 1 and the arrays from 0, so "bars1" is bound to d[0] and s[0].
      // apply_visibility spells these ids out, and the two must be kept in step.
      const std::string n = std::to_string(k + 1);
      add_group("group" + n, GBK(k == 0 ? "第一方向短筋" : "第二方向短筋"));
      bar_field("bars" + n, "直径-间距", d[k], s[k]);
      number_field("left" + n, "左段长", left[k]);
      number_field("right" + n, "右段长", right[k]);
      number_field("upper" + n, "范围:上侧宽", upper[k]);
      number_field("lower" + n, "下侧宽", lower[k]);
      angle_field("angle" + n, "钢筋角度", angle[k]);
    }
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

 protected:
  void apply_visibility() override {
    show_all({"bars1", "bars2"}, fbars != 0);
    show_all({"left1", "right1", "upper1", "lower1", "angle1", "left2", "right2", "upper2", "lower2", "angle2"},
             fsizes != 0);
  }
  void preview() override {
    if (preview_)
      preview_(fbars, fsizes, d[0], s[0], left[0], right[0], upper[0], lower[0], angle[0], d[1], s[1], left[1],
               right[1], upper[1], lower[1], angle[1]);
  }
  void on_ok() override {
    take_fields();
    // A direction counts only if it has a diameter or spacing, a length on at least one side and a
    // width on at least one side. One that fails any of the three is left out of the angle check,
    // so an empty second direction with angle 0 does not block the first.
    auto present = [this](int k) {
      return (d[k] != 0 || s[k] != 0) && (left[k] != 0 || right[k] != 0) && (upper[k] != 0 || lower[k] != 0);
    };
    // The limit itself is refused: angles of 0 and 10 bring the message and keep the dialog open,
    // 0 and 10.5 pass.
    if (present(0) && present(1) && std::fabs(angle[0] - angle[1]) <= 10.0f) {
      qmp::MessageBoxGbk(GBK("柱下筋两个方向配筋间的角度太小 !"), {}, qmp::MsgBoxStyle::Ok);
      return;
    }
    end(qmp::kEndOk);
  }

 private:
  ColuBotReinPreview preview_;
};

// Works on one region or several picked together. It is the one dialog here that can close for a
// pick on the plan and open again, so what is typed has to be in the members before it closes.
class CQMEditRegionReinDlg : public CalcEditDialog {
 public:
  int32_t ftop = 0, fbottom = 0, fangle = 0, top_layers = 0, top_d = 0, top_s = 0, bottom_layers = 0;
  int32_t bottom_d = 0, bottom_s = 0, picks = 0, faces = 0;
  float angle = 0;
  int32_t end_code = kReopenOk;

  explicit CQMEditRegionReinDlg(RegionReinPreview p) : CalcEditDialog("编辑区域钢筋"), preview_(p) {
    check_box("change_top", "修改板面钢筋", ftop);
    bar_field("top_bars", "直径-间距", top_d, top_s);
    // The layer counts are plain integer controls outside the maps of the base class. They move
    // only through do_exchange, so typing one causes no preview, and the preview does not take
    // them.
    add_edit_int("top_layers", GBK("层数"));
    check_box("change_bottom", "修改板底钢筋", fbottom);
    bar_field("bottom_bars", "直径-间距", bottom_d, bottom_s);
    add_edit_int("bottom_layers", GBK("层数"));
    check_box("change_angle", "修改钢筋角度", fangle);
    angle_field("angle", "钢筋角度", angle);
    add_button("nodes", GBK("改区域节点 >>"));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }
  void do_exchange(qmp::DataExchange& dx) override {
    dx.integer("top_layers", top_layers);
    dx.integer("bottom_layers", bottom_layers);
  }

 protected:
  void opened() override {
    // show_values knows nothing of the layer counts, so they are written to their controls here,
    // at each opening. The checks below then grey the whole group of the face that the picked bars
    // do not have.
    exchange(false);
    if (faces == 1) enable_all({"change_bottom", "bottom_bars", "bottom_layers"}, false);
    if (faces == 2) enable_all({"change_top", "top_bars", "top_layers"}, false);
    enable("nodes", fangle != 0);
  }
  // Fields are greyed here rather than hidden. The face is tested again because this runs after
  // every check box click, and a flag the caller passed in as set would otherwise enable the
  // fields of the absent face.
  void apply_visibility() override {
    enable_all({"top_bars", "top_layers"}, ftop != 0 && faces != 2);
    enable_all({"bottom_bars", "bottom_layers"}, fbottom != 0 && faces != 1);
    enable("angle", fangle != 0);
  }
  void preview() override {
    if (preview_) preview_(ftop, fbottom, fangle, top_d, top_s, bottom_d, bottom_s, angle);
  }
  void on_click(const std::string& id) override {
    if (id == "nodes") {
      // Leaving for the corners goes through the same checks as OK. This also brings the bar texts
      // and layer counts into the members, from which the reopened dialog fills its fields.
      if (confirmed()) END_FOR_PICK(*this, end_code, 2);
      return;
    }
    CalcEditDialog::on_click(id);
  }
  void on_ok() override {
    if (confirmed()) end(qmp::kEndOk);
  }

 private:
  // Shared by OK and the corner button; false means the dialog stays open. The fields are read
  // first, so that the questions are about what is on the screen, and a failed exchange of the
  // layer counts stops before any question is asked.
  bool confirmed() {
    take_fields();
    if (!exchange(true)) return false;
    // Once a deletion is confirmed the angle no longer matters, so this branch returns without
    // reaching the question below.
    if (top_d == 0 && bottom_d == 0) {
      if (!ask_yes("钢筋的直径为0，表示要删除区域配筋 ?")) return false;
      top_s = bottom_s = 0;
      return true;
    }
    // One angle is about to be given to all the picked groups. With 3 picks and the angle flag set
    // the user must confirm it for the 3; a single pick needs no question.
    if (picks > 1 && fangle != 0) {
      const std::string q = FORMAT_GBK("修改的 %d 组钢筋的角度相同 ?", picks);
      return qmp::MessageBoxGbk(q, {}, qmp::MsgBoxStyle::YesNo, qmp::MsgBoxIcon::Question) == qmp::MsgBoxResult::Yes;
    }
    return true;
  }
  RegionReinPreview preview_;
};

}  // namespace

void read_bar_text(const std::string& text, int32_t& diameter, int32_t& spacing) {
  // Starting from the old values is what keeps a number that sscanf does not reach. Over 12@200,
  // "16@" gives 16@200, while "@150" changes nothing because reading stops at the missing first
  // number. A bare "16" has no separator and is ignored too.
  int d = diameter, s = spacing;
  if (text.find('@') != std::string::npos) {
    std::sscanf(text.c_str(), "%d@%d", &d, &s);
  } else if (text.find('-') != std::string::npos) {
    std::sscanf(text.c_str(), "%d-%d", &d, &s);
  } else if (text == "0") {
    d = s = 0;
  }
  diameter = d;
  spacing = s;
}

// Always written with "@", the form read_bar_text tries first, so a text made here reads back as
// the same pair.
std::string bar_text(int32_t diameter, int32_t spacing) { return FORMAT_GBK("%d@%d", diameter, spacing); }

void DLG_EDIT_BANDREIN(int32_t& fcolumn, int32_t& column_top_d, int32_t& column_top_s, int32_t& column_bottom_d,
                       int32_t& column_bottom_s, int32_t& fmiddle, int32_t& middle_top_d, int32_t& middle_top_s,
                       int32_t& middle_bottom_d, int32_t& middle_bottom_s, int32_t& fwidths, int32_t& upper,
                       int32_t& lower, int32_t& foverhangs, int32_t& start, int32_t& end, int32_t& ok,
                       BandReinPreview preview) {
  CQMEditBandReinDlg dlg(preview);
  // The two tables pair the caller's values with the dialog's by position, so an entry added or
  // moved in one needs the same change in the other and in the loop bounds. A slip compiles
  // cleanly, all entries being int32_t pointers.
  int32_t* outside[16] = {&fcolumn, &column_top_d, &column_top_s, &column_bottom_d, &column_bottom_s, &fmiddle,
                          &middle_top_d, &middle_top_s, &middle_bottom_d, &middle_bottom_s, &fwidths, &upper,
                          &lower, &foverhangs, &start, &end};
  int32_t* inside[16] = {&dlg.fcolumn, &dlg.ctd, &dlg.cts, &dlg.cbd, &dlg.cbs, &dlg.fmiddle, &dlg.mtd, &dlg.mts,
                         &dlg.mbd, &dlg.mbs, &dlg.fwidths, &dlg.upper, &dlg.lower, &dlg.foverhangs, &dlg.start,
                         &dlg.end_};
  for (int k = 0; k < 16; ++k) *inside[k] = *outside[k];
  ok = 0;
  // The dialog has worked on its own copies, so returning here leaves the caller's values as they
  // came. The preview is not called again from here, and what it last drew is left to the caller.
  if (dlg.run_modal() != qmp::kEndOk) return;
  for (int k = 0; k < 16; ++k) *outside[k] = *inside[k];
  ok = 1;
}

void DLG_EDIT_SIDEREIN(int32_t& fbars, int32_t& diameter, int32_t& spacing, int32_t& flengths, int32_t& left,
                       int32_t& right, int32_t& ok, SideReinPreview preview) {
  CQMEditSideReinDlg dlg(preview);
  dlg.fbars = fbars;
  dlg.diameter = diameter;
  dlg.spacing = spacing;
  dlg.flengths = flengths;
  dlg.left = left;
  dlg.right = right;
  ok = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  fbars = dlg.fbars;
  diameter = dlg.diameter;
  spacing = dlg.spacing;
  flengths = dlg.flengths;
  left = dlg.left;
  right = dlg.right;
  ok = 1;
}

void DLG_EDIT_COLUBOTREIN(int32_t& fbars, int32_t& fsizes, int32_t& d1, int32_t& s1, int32_t& left1, int32_t& right1,
                          int32_t& upper1, int32_t& lower1, float& angle1, int32_t& d2, int32_t& s2, int32_t& left2,
                          int32_t& right2, int32_t& upper2, int32_t& lower2, float& angle2, int32_t& ok,
                          ColuBotReinPreview preview) {
  CQMEditColuBotReinDlg dlg(preview);
  int32_t* outside[14] = {&fbars, &fsizes, &d1, &s1, &left1, &right1, &upper1, &lower1,
                          &d2,    &s2,     &left2, &right2, &upper2, &lower2};
  int32_t* inside[14] = {&dlg.fbars,    &dlg.fsizes,   &dlg.d[0],     &dlg.s[0],     &dlg.left[0],
                         &dlg.right[0], &dlg.upper[0], &dlg.lower[0], &dlg.d[1],     &dlg.s[1],
                         &dlg.left[1],  &dlg.right[1], &dlg.upper[1], &dlg.lower[1]};
  for (int k = 0; k < 14; ++k) *inside[k] = *outside[k];
  // The angles are floats and cannot go through the integer tables, so they are copied by hand
  // here and again after OK.
  dlg.angle[0] = angle1;
  dlg.angle[1] = angle2;
  ok = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  for (int k = 0; k < 14; ++k) *outside[k] = *inside[k];
  angle1 = dlg.angle[0];
  angle2 = dlg.angle[1];
  ok = 1;
}

void DLG_EDIT_REGIONREIN(int32_t& ftop, int32_t& fbottom, int32_t& fangle, int32_t& top_layers, int32_t& top_d,
                         int32_t& top_s, int32_t& bottom_layers, int32_t& bottom_d, int32_t& bottom_s, float& angle,
                         const int32_t& picks, const int32_t& faces, int32_t& ok, RegionReinPreview preview,
                         RegionCornerPick corners) {
  CQMEditRegionReinDlg dlg(preview);
  int32_t* outside[9] = {&ftop, &fbottom, &fangle, &top_layers, &top_d, &top_s, &bottom_layers, &bottom_d, &bottom_s};
  int32_t* inside[9] = {&dlg.ftop,          &dlg.fbottom,  &dlg.fangle,  &dlg.top_layers, &dlg.top_d,
                        &dlg.top_s,         &dlg.bottom_layers, &dlg.bottom_d, &dlg.bottom_s};
  for (int k = 0; k < 9; ++k) *inside[k] = *outside[k];
  dlg.angle = angle;
  dlg.picks = picks;
  dlg.faces = faces;
  ok = 0;
  // The same dialog object serves every run, which is how the typed values outlast a pick. The
  // code passed to the callback is ignored because the corner pick is the only reason to reopen;
  // without a corner routine the dialog just opens again.
  RUN_REOPEN_LOOP(dlg, dlg.end_code, [&](int32_t) {
    if (corners) corners();
  });
  // Cancelling after a pick drops everything typed, before the pick as well as after it. What the
  // corner routine did has already happened and is not undone here.
  if (dlg.end_code != kReopenOk) return;
  for (int k = 0; k < 9; ++k) *outside[k] = *inside[k];
  angle = dlg.angle;
  ok = 1;
}

}  // namespace qm
