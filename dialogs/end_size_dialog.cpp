// The end-size dialog of the end-size command: the picked end's sizes corrected as they are typed,
// the bend angle, the conversion of the bent segment to its slant length, and the sketch with its
// scroll bar.
#include "dialogs/end_size_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/gbk.h"
#include "dialogs/dialog_common.h"
#include "dialogs/dialog_preview.h"
#include "dialogs/dialog_text.h"
#include "platform/ui/dialog.h"

namespace qm {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int32_t kRightAngle = 9000;  // hundredths of a degree
const char* const kSizeIds[3] = {"size1", "size2", "size3"};
const char* const kAngleIds[3] = {"angle1", "angle2", "angle3"};

// A size field: a whole number; anything else reads as 0, as the field is corrected in place.
int32_t size_of(const std::string& text) {
  int32_t v = 0;
  return read_whole_number(text, v) ? v : 0;
}

std::string whole_or_empty(int32_t v) { return v != 0 ? FORMAT_GBK("%d", v) : std::string(); }
std::string degrees(float v) { return FORMAT_GBK("%.2f", static_cast<double>(v)); }

class CQMReinEndSizeDlg : public qmp::Dialog {
 public:
  int32_t sizes[3] = {}, other_sizes[3] = {};
  float angles[3] = {}, other_angles[3] = {};
  int32_t end_number = 1;
  int32_t offset = 0;

  explicit CQMReinEndSizeDlg(EndSizeSketchDrawing sketch) : Dialog(GBK("请编辑：钢筋端部尺寸")), sketch_(sketch) {
    add_static("segment", GBK("段号"));
    add_static("size_title", GBK("尺寸(mm)"));
    add_static("angle_title", GBK("弯角(度)"));
    for (int k = 0; k < 3; ++k) {
      add_edit_text(kSizeIds[k], std::to_string(k + 1) + ":");
      add_edit_text(kAngleIds[k], "");
    }
    // The first and third angles are shown only; the template greys them.
    control("angle1").enabled = false;
    control("angle3").enabled = false;
    add_static("note", GBK("注: 角度以逆时针为正."));
    add_button("slant", GBK("转为斜长"));
    add_picture("sketch", 320, 200);
    add_scroll_bar("scroll");
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

  void on_init() override {
    set_scroll_range("scroll", -kOffsetRoom, kOffsetRoom);
    set_scroll_position("scroll", 0);
    offset = 0;
    for (int k = 0; k < 3; ++k) set_text(kSizeIds[k], whole_or_empty(sizes[k]));
    set_text("angle1", degrees(angles[0]));
    show_angle(1);
    show_angle(2);
  }

  void on_edit_change(const std::string& id) override {
    for (int k = 0; k < 3; ++k) {
      if (id != kSizeIds[k]) continue;
      sizes[k] = size_of(control(id).text);
      set_text(id, whole_or_empty(sizes[k]));
      if (k > 0) show_angle(k);
      repaint("sketch");
      return;
    }
    if (id == "angle2") {
      // The number is taken; the field keeps what was typed.
      read_real_number(control(id).text, angles[1]);
      repaint("sketch");
    }
  }

  void on_click(const std::string& id) override {
    if (id != "slant") return;
    read_fields();
    // A bend of a whole multiple of 90 degrees (none at all included) has no slant to convert. The
    // angle is read in hundredths as the launchers round it, 0.01 away from zero: cut after adding
    // 0.01 either way, -180 read as -17999 and its sine, a rounding error, made the length no number.
    if (BEND_ANGLE_OUT(angles[1]) % kRightAngle == 0) return;
    const double slant = std::fabs(sizes[1] / std::sin(angles[1] * kDegree));
    sizes[1] = static_cast<int32_t>(std::min(slant, 2147483647.0));
    set_text("size2", whole_or_empty(sizes[1]));
    repaint("sketch");
  }

  void on_scroll(const std::string&, qmp::ScrollAction action, int thumb) override {
    switch (action) {
      case qmp::ScrollAction::LineUp: offset -= 1; break;
      case qmp::ScrollAction::LineDown: offset += 1; break;
      case qmp::ScrollAction::PageUp: offset -= 10; break;
      case qmp::ScrollAction::PageDown: offset += 10; break;
      case qmp::ScrollAction::Top: offset = -kOffsetRoom; break;
      case qmp::ScrollAction::Bottom: offset = kOffsetRoom; break;
      case qmp::ScrollAction::Thumb: offset = thumb; break;
    }
    offset = std::clamp(offset, -kOffsetRoom, kOffsetRoom);
    set_scroll_position("scroll", offset);
    repaint("sketch");
  }

  void on_ok() override {
    read_fields();
    end(qmp::kEndOk);
  }

  bool pre_translate_enter() override { return ENTER_MOVES_FOCUS(*this); }

  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [this](int32_t& width, int32_t& height) {
      if (!sketch_) return;
      const int32_t sign = end_number == 1 ? -1 : 1;
      sketch_(width, height, sizes, angles, other_sizes, other_angles, end_number, sign, offset);
    });
  }

 private:
  static constexpr int kOffsetRoom = 50;

  // Angle 2 and 3 are shown only where their segment is.
  void show_angle(int k) { set_text(kAngleIds[k], sizes[k] != 0 ? degrees(angles[k]) : std::string()); }

  // What the fields hold now: the sizes as corrected, the bend angle when its field holds a number.
  void read_fields() {
    for (int k = 0; k < 3; ++k) sizes[k] = size_of(control(kSizeIds[k]).text);
    read_real_number(control("angle2").text, angles[1]);
  }

  EndSizeSketchDrawing sketch_;
};

}  // namespace

void DLG_REIN_ENDSIZE(int32_t* l1, int32_t* a1, const int32_t* l2, const int32_t* a2, const int32_t& end, int32_t& ok,
                      EndSizeSketchDrawing sketch) {
  CQMReinEndSizeDlg dlg(sketch);
  for (int k = 0; k < 3; ++k) {
    dlg.sizes[k] = l1[k];
    dlg.other_sizes[k] = l2[k];
  }
  // Only the bend angle crosses; the others are shown as 0.
  dlg.angles[1] = BEND_ANGLE_IN(a1[1]);
  dlg.other_angles[1] = BEND_ANGLE_IN(a2[1]);
  dlg.end_number = end;
  ok = 0;
  if (dlg.run_modal() != qmp::kEndOk) return;
  for (int k = 0; k < 3; ++k) l1[k] = dlg.sizes[k];
  a1[0] = 0;
  a1[1] = BEND_ANGLE_OUT(dlg.angles[1]);
  a1[2] = 0;
  ok = 1;
}

}  // namespace qm
