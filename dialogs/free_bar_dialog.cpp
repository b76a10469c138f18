// The free-bar dialog: its fields with their corrections as they are typed, the sketch repainted on
// every change of a shown size, and the move button that closes it for a pick on the plan.
#include "dialogs/free_bar_dialog.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/gbk.h"
#include "dialogs/dialog_common.h"
#include "dialogs/dialog_preview.h"
#include "dialogs/dialog_text.h"
#include "platform/host/encoding.h"
#include "platform/ui/dialog.h"

namespace qm {
namespace {

// The end code of the move button; it has to differ from kReopenOk, the one code after which the
// caller's values are written back.
constexpr int32_t kMoveCode = 2;
constexpr int32_t kEmptiedStraightLength = 1000;  // what a negative straight length becomes

// A size field: a whole number, anything else reads as 0, as the field is corrected in place.
int32_t size_of(const std::string& text) {
  // Feeds both the in-place correction and read_fields, so the same text gives the same length
  // while typing and on closing. The sign is kept here; each caller deals with negatives itself.
  int32_t v = 0;
  return read_whole_number(text, v) ? v : 0;
}

std::string whole(int32_t v) { return FORMAT_GBK("%d", v); }
std::string degrees(float v) { return FORMAT_GBK("%.2f", static_cast<double>(v)); }
std::string whole_or_empty(int32_t v) { return v != 0 ? whole(v) : std::string(); }

// The first characters of a note, at most `room` bytes, ending before a zero byte and never inside a
// GBK character; trailing blanks dropped.
std::string note_of(const char* text, int32_t size, int32_t room) {
  std::string s;
  if (!text || size <= 0) return s;
  // The text needs no terminating zero: strnlen looks at n bytes at most.
  const size_t n = static_cast<size_t>(std::min(size, room));
  s.assign(text, strnlen(text, n));
  size_t kept = 0;
  // The walk starts at the front because a GBK second byte can itself lie in the lead-byte range,
  // so the last byte alone doesn't tell whether a character is cut. With room 4, one ASCII letter
  // and two double-byte characters: kept goes 0, 1, 3, then the lone lead byte at index 3 ends the
  // loop and 3 bytes stay.
  while (kept < s.size()) {
    // A lead byte whose second byte lies beyond the room is half a character: it goes.
    if (kept + 1 == s.size() && static_cast<unsigned char>(s[kept]) >= 0x81) break;
    kept += qmp::gbk_lead_at(s, kept) ? 2 : 1;
  }
  // Cut before the blanks are stripped, so blanks left in front of a dropped half character go
  // too. A space is never a GBK second byte, so stripping can't split a character.
  s.resize(kept);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Writes the note into a caller's text of `size` characters: its bytes, then zero bytes to the end.
void put_note(const std::string& note, char* text, int32_t size) {
  if (!text || size <= 0) return;
  // A note of 3 bytes in a text of 8 is followed by 5 zero bytes; one that fills the text has no
  // zero after it, so readers must go by the size.
  const size_t n = std::min(note.size(), static_cast<size_t>(size));
  std::memcpy(text, note.data(), n);
  std::memset(text + n, 0, static_cast<size_t>(size) - n);
}

// The public members are the working copy of the caller's values: DLG_ADDREIN_INFO fills them,
// on_init shows them, the edit handlers and read_fields update them, and they outlive a closing
// for a pick.
class CQMAddReinInfoDlg : public qmp::Dialog {
 public:
  int32_t grade = 0, diameter = 0, spacing = 0, count = 0, number_enabled = 0;
  float number = 0.0f, angle = 0.0f;
  std::string note;
  int32_t straight = 0, increment = 0;
  int32_t left1 = 0, left2 = 0, right1 = 0, right2 = 0;
  float left_angle = 0.0f, right_angle = 0.0f;
  // Shared by the move button, which hands it to END_FOR_PICK, and the reopen loop in
  // DLG_ADDREIN_INFO.
  int32_t end_code = kReopenOk;

  explicit CQMAddReinInfoDlg(FreeBarSketchDrawing sketch) : Dialog(GBK("请编辑：附加钢筋信息(mm.度）")), sketch_(sketch) {
    add_edit_text("spec", GBK("级别直径-间距"));
    add_edit_int("count", GBK("根数"));
    add_edit_real("number", GBK("编号"));
    add_edit_real("angle", GBK("放置角度"));
    add_edit_text("note", GBK("备注"), kFreeBarNoteRoom);
    add_edit_text("straight", GBK("首根直段长度"));
    add_edit_int("increment", GBK("变长增量"));
    add_group("left", GBK("左端部弯起信息"));
    add_edit_text("left1", "1:");
    add_edit_text("left_angle", GBK("弯角"));
    add_edit_text("left2", "2:");
    add_group("right", GBK("右端部弯起信息"));
    add_edit_text("right1", "1:");
    add_edit_text("right_angle", GBK("弯角"));
    add_edit_text("right2", "2:");
    add_picture("sketch", 300, 160);
    add_button("move", GBK("平移钢筋位置"));
    add_button("ok", GBK("确定"));
    add_button("cancel", GBK("取消"));
  }

  void on_init() override {
    enable("number", number_enabled != 0);
    set_text("spec", FORM_REINSPEC_TEXT(grade, diameter, spacing));
    set_text("straight", straight > 0 ? whole(straight) : std::string());
    set_text("count", whole(count));
    // Six significant digits without trailing zeros: 12 shows as 12, 12.5 as 12.5. read_fields
    // takes the number back from this text, even when the field is disabled.
    set_text("number", FORMAT_GBK("%.6g", static_cast<double>(number)));
    set_text("angle", degrees(angle));
    set_text("note", note);
    show_first_segment("left1", "left_angle", left1, left_angle);
    set_text("left2", whole_or_empty(left2));
    show_first_segment("right1", "right_angle", right1, right_angle);
    set_text("right2", whole_or_empty(right2));
    set_text("increment", whole(increment));
  }

  void on_edit_change(const std::string& id) override {
    // A reference to the control's own text, so each branch takes its value before calling
    // set_text on the field.
    const std::string& text = control(id).text;
    if (id == "count" || id == "spec") return;  // taken when the field is left
    if (id == "straight") {
      straight = size_of(text);
      // Typing -250 gives 1000, while text that is no whole number gives 0 and is shown as 0, not
      // as an empty field.
      if (straight < 0) straight = kEmptiedStraightLength;
      set_text(id, whole(straight));
    } else if (id == "left1") {
      left1 = std::max(size_of(text), 0);
      // A first segment of no length has no bend, so its angle is cleared with it and a length
      // typed later starts from 0.00 degrees.
      if (left1 == 0) left_angle = 0.0f;
      show_first_segment("left1", "left_angle", left1, left_angle);
    } else if (id == "right1") {
      right1 = std::max(size_of(text), 0);
      if (right1 == 0) right_angle = 0.0f;
      show_first_segment("right1", "right_angle", right1, right_angle);
    } else if (id == "left2" || id == "right2") {
      int32_t& v = id == "left2" ? left2 : right2;
      // The second segments carry no angle, so clamping negatives to 0 is enough; 0 empties the
      // field.
      v = std::max(size_of(text), 0);
      set_text(id, whole_or_empty(v));
    } else if (id == "left_angle" || id == "right_angle" || id == "angle") {
      // The number is taken; the field keeps what was typed.
      float& v = id == "left_angle" ? left_angle : id == "right_angle" ? right_angle : angle;
      read_real_number(text, v);
    } else if (id == "increment") {
      increment = size_of(text);
      set_text(id, whole(increment));
    } else if (id == "note") {
      note = text;
    }
    // The bar number has no branch above: it is taken in read_fields when the dialog closes.
    repaint("sketch");
  }

  void on_focus_lost(const std::string& id) override {
    if (id == "count") {
      int32_t v = 0;
      // Zero, a negative or unreadable text leaves count as it was, and the next line puts the old
      // value back in the field.
      if (read_whole_number(control(id).text, v) && v > 0) count = v;
      set_text(id, whole(count));
    } else if (id == "spec") {
      // A copy, since the solver gets the text together with the three values and the field is
      // then rewritten from it.
      std::string text = control(id).text;
      SOLVE_REINSPEC_TEXT(text, grade, diameter, spacing);
      set_text(id, text);
    }
  }

  void on_click(const std::string& id) override {
    if (id != "move") return;
    // Must come before the closing, so that the move callback gets what the fields hold now.
    read_fields();
    END_FOR_PICK(*this, end_code, kMoveCode);
  }

  void on_ok() override {
    read_fields();
    end(qmp::kEndOk);
  }

  bool pre_translate_enter() override { return ENTER_MOVES_FOCUS(*this); }

  void on_paint_picture(const std::string& id) override {
    PAINT_DIALOG_PREVIEW(*this, id, [this](int32_t& width, int32_t& height) {
      if (!sketch_) return;
      // Same layout as the caller's arrays: index 0 is the straight length, passed for the left
      // side only, 1 and 2 are the bent segments, and the angle sits at index 1.
      const int32_t shape[3] = {straight, left1, left2}, right_shape[3] = {0, right1, right2};
      const float left_angles[3] = {0.0f, left_angle, 0.0f}, right_angles[3] = {0.0f, right_angle, 0.0f};
      sketch_(width, height, shape, left_angles, right_shape, right_angles);
    });
  }

 private:
  void show_first_segment(const char* segment, const char* segment_angle, int32_t length, float a) {
    // Both fields are rewritten together, so editing a length also reformats its angle: 30 becomes
    // 30.00, and length 0 empties both.
    set_text(segment, whole_or_empty(length));
    set_text(segment_angle, length != 0 ? degrees(a) : std::string());
  }

  // The confirmation: what the fields hold now. A field the handlers have corrected reads as shown;
  // a number field that holds no number keeps the value it had, without a message.
  void read_fields() {
    // Grade, diameter and spacing are not read here; they change only in on_focus_lost, when the
    // spec field is left.
    read_real_number(control("number").text, number);
    read_real_number(control("angle").text, angle);
    note = control("note").text;
    straight = size_of(control("straight").text);
    if (straight < 0) straight = kEmptiedStraightLength;
    left1 = std::max(size_of(control("left1").text), 0);
    left2 = std::max(size_of(control("left2").text), 0);
    right1 = std::max(size_of(control("right1").text), 0);
    right2 = std::max(size_of(control("right2").text), 0);
    // With no segment the angle field is empty, and reading it would keep the old angle, so 0 is
    // set outright.
    if (left1 == 0) left_angle = 0.0f;
    else read_real_number(control("left_angle").text, left_angle);
    if (right1 == 0) right_angle = 0.0f;
    else read_real_number(control("right_angle").text, right_angle);
    int32_t v = 0;
    // Unlike on_edit_change, unreadable text here keeps the increment instead of making it 0.
    if (read_whole_number(control("increment").text, v)) increment = v;
    if (read_whole_number(control("count").text, v) && v > 0) count = v;
  }

  FreeBarSketchDrawing sketch_;
};

}  // namespace

void DLG_ADDREIN_INFO(int32_t& grade, int32_t& diameter, int32_t& spacing, int32_t& count,
                      const int32_t& number_enabled, float& number, float& angle, char* note, int32_t note_size,
                      int32_t* shape, int32_t* left_angles, int32_t* right_shape, int32_t* right_angles,
                      int32_t& increment, int32_t& ok, FreeBarSketchDrawing sketch, const FreeBarMove& move) {
  CQMAddReinInfoDlg dlg(sketch);
  dlg.grade = grade;
  dlg.diameter = diameter;
  dlg.spacing = spacing;
  dlg.count = count;
  dlg.number_enabled = number_enabled;
  dlg.number = number;
  dlg.angle = angle;
  dlg.note = note_of(note, note_size, kFreeBarNoteRoom);
  dlg.straight = shape[0];
  // Elements 1 and 2 are the bent segments. Elements 0 and 2 of the angle arrays and element 0 of
  // right_shape are neither read nor written.
  dlg.left1 = shape[1];
  dlg.left2 = shape[2];
  dlg.left_angle = BEND_ANGLE_IN(left_angles[1]);
  dlg.right1 = right_shape[1];
  dlg.right2 = right_shape[2];
  dlg.right_angle = BEND_ANGLE_IN(right_angles[1]);
  dlg.increment = increment;
  // Set before the dialog runs, so every return short of a confirmation reports 0.
  ok = 0;
  // The callback works on the dialog's members, not the caller's variables, so cancelling after a
  // move still leaves the caller's values as they were.
  const int32_t code = RUN_REOPEN_LOOP(dlg, dlg.end_code, [&](int32_t) {
    if (!move) return;
    char text[kFreeBarNoteRoom];
    // The note goes out as a fixed-width text padded with blanks and without a terminating zero;
    // note_of strips the padding when it comes back.
    std::memset(text, ' ', sizeof text);
    std::memcpy(text, dlg.note.data(), std::min(dlg.note.size(), sizeof text));
    move(dlg.grade, dlg.diameter, dlg.spacing, dlg.count, dlg.number, text, kFreeBarNoteRoom, dlg.left1,
         dlg.left_angle, dlg.left2, dlg.right1, dlg.right_angle, dlg.right2, dlg.straight);
    dlg.note = note_of(text, kFreeBarNoteRoom, kFreeBarNoteRoom);
  });
  if (code != kReopenOk) return;
  grade = dlg.grade;
  diameter = dlg.diameter;
  spacing = dlg.spacing;
  count = dlg.count;
  number = dlg.number;
  angle = dlg.angle;
  // Cut again to the caller's size at a whole character: with note_size 4, a letter and two
  // double-byte characters are stored as 3 bytes and one zero.
  put_note(note_of(dlg.note.data(), static_cast<int32_t>(dlg.note.size()), std::min(note_size, kFreeBarNoteRoom)), note,
           note_size);
  shape[0] = dlg.straight;
  shape[1] = dlg.left1;
  shape[2] = dlg.left2;
  left_angles[1] = BEND_ANGLE_OUT(dlg.left_angle);
  right_shape[1] = dlg.right1;
  right_shape[2] = dlg.right2;
  right_angles[1] = BEND_ANGLE_OUT(dlg.right_angle);
  increment = dlg.increment;
  ok = 1;
}

}  // namespace qm
