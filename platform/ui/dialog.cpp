// Dialogs, pages and sheets of the stand-in toolkit: templates, data exchange, focus, and the
// person's actions that run a dialog's own handlers.
#include "platform/ui/dialog.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/host/encoding.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui_driver.h"

namespace qmp {

const char* control_kind_name(ControlKind kind) {
  switch (kind) {
    case ControlKind::Static: return "static";
    case ControlKind::Group: return "group";
    case ControlKind::EditInt: return "integer";
    case ControlKind::EditReal: return "real";
    case ControlKind::EditText: return "text";
    case ControlKind::Check: return "check";
    case ControlKind::Radio: return "radio";
    case ControlKind::Button: return "button";
    case ControlKind::Combo: return "combo";
    case ControlKind::List: return "list";
    case ControlKind::Picture: return "picture";
    case ControlKind::Grid: return "grid";
    case ControlKind::ScrollBar: return "scrollbar";
  }
  // Reached by a value that none of the cases names. With no default case, compilers can warn when
  // a new kind is left out.
  return "?";
}

// Judges the kind alone. Whether the control can be used at the moment is asked separately through
// usable(), so callers that hand out focus test both.
bool Control::takes_focus() const {
  return kind != ControlKind::Static && kind != ControlKind::Group && kind != ControlKind::Picture &&
         kind != ControlKind::ScrollBar;
}

namespace {

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  // A text of blanks alone becomes empty, which the number parsers refuse.
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Cuts a GBK text to at most n bytes without splitting a double-byte character.
std::string cut_gbk(std::string s, int n) {
  // A limit of zero or less means no limit. The limit counts GBK bytes, so a Chinese character
  // uses two.
  if (n <= 0 || static_cast<int>(s.size()) <= n) return s;
  size_t i = 0;
  while (i < s.size()) {
    size_t step = gbk_lead_at(s, i) ? 2 : 1;
    // With n = 3 and two double-byte characters, the first brings i to 2 and the second would
    // reach 4, so 2 bytes are kept.
    if (i + step > static_cast<size_t>(n)) break;
    i += step;
  }
  s.resize(i);
  return s;
}

// Accepts a decimal whole number with blanks around it and nothing else: " 12 " gives 12, "12a"
// and an empty text fail. On failure `out` keeps its old value.
bool parse_int(const std::string& text, int& out) {
  std::string t = trimmed(text);
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(t.c_str(), &end, 10);
  // Where long is wider than int, strtol accepts numbers that int cannot hold, so the int limits
  // are tested besides ERANGE.
  if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Copies the view into a string because strtol needs a terminating zero, which a view does not
// promise.
bool parse_index(std::string_view text, int& out) { return parse_int(std::string(text), out); }

// A script names a grid cell as "ID[ROW,COLUMN]"; the control is the part before the bracket.
std::string_view control_part(std::string_view id) { return id.substr(0, id.find('[')); }

// The row and column of "ID[ROW,COLUMN]"; false when the address is not two whole numbers.
bool parse_cell_address(std::string_view id, int& row, int& column) {
  // Each search starts where the last one ended, and a search from npos fails too, so one test of
  // all three is enough. For "G[2,3]" they are 1, 3 and 5, and the closing bracket must be the
  // last character.
  size_t open = id.find('['), comma = id.find(',', open), close = id.find(']', comma);
  if (open == std::string_view::npos || comma == std::string_view::npos || close == std::string_view::npos ||
      close + 1 != id.size())
    return false;
  // `row` may already be written when the column fails to parse, so callers must use neither on
  // false. Whether the grid has the cell is checked later, in person_set_cell.
  return parse_index(id.substr(open + 1, comma - open - 1), row) && parse_index(id.substr(comma + 1, close - comma - 1), column);
}

}  // namespace

// --- data exchange ---

Control& DataExchange::field(std::string_view id) { return dialog_.control(id); }

// Works in both directions: loading writes the value into the control's text, saving parses the
// text back. After one refusal the remaining fields of the same exchange are skipped, so the
// person gets one message and the focus stays on the first bad field.
void DataExchange::integer(std::string_view id, int& value) {
  if (failed_) return;
  Control& c = field(id);
  if (!saving_) {
    c.text = std::to_string(value);
    return;
  }
  int v = 0;
  if (!parse_int(c.text, v)) {
    MessageBoxGbk(utf8_to_gbk("请输入一个整数。"), {}, MsgBoxStyle::Ok);
    // Moving the focus can run on_focus_lost for the control that had it, so a handler may run in
    // the middle of an exchange.
    dialog_.focus_on(id);
    failed_ = true;
    return;
  }
  // Assigned after the text has passed, so a refused entry leaves the caller's number as it was.
  value = v;
}

void DataExchange::real(std::string_view id, float& value) {
  if (failed_) return;
  Control& c = field(id);
  if (!saving_) {
    char buf[40];
    // Six significant digits suit a float: 0.1f is shown as 0.1, without the extra digits its
    // double form carries.
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(value));
    c.text = buf;
    return;
  }
  std::string t = trimmed(c.text);
  char* end = nullptr;
  double v = t.empty() ? 0.0 : std::strtod(t.c_str(), &end);
  // The empty test must come first, because `end` is still null in that case. The range is written
  // as a negated "inside" test so that NaN, for which each comparison is false, is refused along
  // with infinity and numbers too large for a float.
  if (t.empty() || *end != '\0' || !(v > -3.4e38 && v < 3.4e38)) {
    MessageBoxGbk(utf8_to_gbk("请输入一个数字。"), {}, MsgBoxStyle::Ok);
    dialog_.focus_on(id);
    failed_ = true;
    return;
  }
  value = static_cast<float>(v);
}

void DataExchange::text(std::string_view id, std::string& value) {
  if (failed_) return;
  Control& c = field(id);
  // The length limit is applied on loading; when saving, the text is taken as it stands, since
  // set_text and person_set have already cut what they stored.
  if (saving_) value = c.text;
  else c.text = cut_gbk(value, c.max_chars);
}

void DataExchange::check(std::string_view id, int& value) {
  if (failed_) return;
  Control& c = field(id);
  if (saving_) value = c.value;
  else c.value = value != 0 ? 1 : 0;
}

void DataExchange::radio(std::string_view id, int& index) {
  if (failed_) return;
  Control& c = field(id);
  // An index without a matching item loads as -1, nothing chosen. The items must therefore be
  // filled before loading: index 2 on a still empty list becomes -1, and saving hands that -1
  // back.
  if (saving_) index = c.value;
  else c.value = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
}

// Combos and lists keep their choice as an index into items just as radio groups do, so the same
// bounds rule serves them.
void DataExchange::selection(std::string_view id, int& index) { radio(id, index); }

// --- dialog ---

Dialog::Dialog(std::string caption_gbk) : caption_(std::move(caption_gbk)) {}

Control& Dialog::add(ControlKind kind, std::string id, std::string label) {
  // Lookups go by id and stop at the first match, so a second control with the same id could not
  // be reached.
  assert(!find(id) && "two controls of one template share an id");
  Control c;
  c.id = std::move(id);
  c.kind = kind;
  c.label = std::move(label);
  // For these kinds 0 names the first item, so "nothing chosen yet" has to be -1.
  if (kind == ControlKind::Radio || kind == ControlKind::Combo || kind == ControlKind::List) c.value = -1;
  controls_.push_back(std::move(c));
  return controls_.back();
}

Control& Dialog::add_static(std::string id, std::string text_gbk) { return add(ControlKind::Static, std::move(id), std::move(text_gbk)); }
Control& Dialog::add_group(std::string id, std::string label_gbk) { return add(ControlKind::Group, std::move(id), std::move(label_gbk)); }
Control& Dialog::add_edit_int(std::string id, std::string label_gbk) { return add(ControlKind::EditInt, std::move(id), std::move(label_gbk)); }
Control& Dialog::add_edit_real(std::string id, std::string label_gbk) { return add(ControlKind::EditReal, std::move(id), std::move(label_gbk)); }
// max_chars is counted in GBK bytes by cut_gbk: 10 leaves room for five Chinese characters, and 0
// sets no limit.
Control& Dialog::add_edit_text(std::string id, std::string label_gbk, int max_chars) {
  Control& c = add(ControlKind::EditText, std::move(id), std::move(label_gbk));
  c.max_chars = max_chars;
  return c;
}
Control& Dialog::add_check(std::string id, std::string label_gbk) { return add(ControlKind::Check, std::move(id), std::move(label_gbk)); }
Control& Dialog::add_radio(std::string id, std::string label_gbk, std::vector<std::string> buttons_gbk) {
  Control& c = add(ControlKind::Radio, std::move(id), std::move(label_gbk));
  // The sizes are taken before the labels are moved away below. The three lists must keep the same
  // length, because person_set checks an index against items and then uses it in the other two.
  c.item_enabled.assign(buttons_gbk.size(), true);
  c.item_visible.assign(buttons_gbk.size(), true);
  c.items = std::move(buttons_gbk);
  return c;
}
Control& Dialog::add_button(std::string id, std::string label_gbk) { return add(ControlKind::Button, std::move(id), std::move(label_gbk)); }
Control& Dialog::add_combo(std::string id, std::string label_gbk) { return add(ControlKind::Combo, std::move(id), std::move(label_gbk)); }
Control& Dialog::add_list(std::string id, std::string label_gbk) { return add(ControlKind::List, std::move(id), std::move(label_gbk)); }
Control& Dialog::add_picture(std::string id, int width, int height) {
  // The id is copied here because the surface below still needs it. The control and its surface
  // are tied together by this id alone.
  Control& c = add(ControlKind::Picture, id, {});
  c.width = width;
  c.height = height;
  static int32_t next_device = 0x5000;  // apart from small numbers, so a stray 0 or 1 is never a picture
  // The counter is shared by all dialogs and is raised before use, so two pictures do not get the
  // same device number and the first is 0x5001.
  surfaces_.push_back({std::move(id), width, height, ++next_device});
  return c;
}

Control& Dialog::add_grid(std::string id, std::string label_gbk, int16_t rows, int16_t columns) {
  Control& c = add(ControlKind::Grid, std::move(id), std::move(label_gbk));
  c.grid.set_size(rows, columns);
  return c;
}

Control& Dialog::add_scroll_bar(std::string id) { return add(ControlKind::ScrollBar, std::move(id), {}); }

// Takes the limits in either order and pulls the position inside them: (10, 0) becomes 0 to 10,
// and a position of 15 becomes 10. The ordering also matters to std::clamp, which needs the lower
// limit first.
void Dialog::set_scroll_range(std::string_view id, int range_min, int range_max) {
  Control& c = control(id);
  c.range_min = std::min(range_min, range_max);
  c.range_max = std::max(range_min, range_max);
  c.value = std::clamp(c.value, c.range_min, c.range_max);
}

// Does not call on_scroll, so a scroll handler can move the bar from here without calling itself
// again.
void Dialog::set_scroll_position(std::string_view id, int position) {
  Control& c = control(id);
  c.value = std::clamp(position, c.range_min, c.range_max);
}

GridControl& Dialog::grid(std::string_view id) {
  Control& c = control(id);
  assert(c.kind == ControlKind::Grid && "the control is not a grid");
  return c.grid;
}

Control* Dialog::find(std::string_view id) {
  for (auto& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

const Control* Dialog::find(std::string_view id) const {
  for (const auto& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

// For ids written in the program, where a missing one is a programming error and ends the process.
// The person_ methods use find() for ids from outside, so a wrong name there gives a message
// instead.
Control& Dialog::control(std::string_view id) {
  Control* c = find(id);
  if (!c) {
    // A string view need not end in a zero, so the length is passed along with the pointer.
    std::fprintf(stderr, "dialog template has no control \"%.*s\"\n", static_cast<int>(id.size()), id.data());
    std::abort();
  }
  return *c;
}

// Runs do_exchange in one direction: true reads the controls into the dialog's values, false fills
// the controls. Returns false when a field was refused; fields handled before that one have
// already been stored. Each run has its own DataExchange, so an earlier refusal does not carry
// over.
bool Dialog::exchange(bool saving) {
  DataExchange dx(*this, saving);
  do_exchange(dx);
  return !dx.failed();
}

void Dialog::end(int code) { end_requested(code); }

// Records the wish to close and the code. The caller goes on running, and run_modal returns the
// code once the driver has come back.
void Dialog::end_requested(int code) {
  ended_ = true;
  end_code_ = code;
}

void Dialog::show(std::string_view id, bool visible) { control(id).visible = visible; }
void Dialog::enable(std::string_view id, bool enabled) { control(id).enabled = enabled; }

void Dialog::show_item(std::string_view id, int index, bool visible) {
  Control& c = control(id);
  // An index outside the group is ignored, unlike an unknown id, which aborts in control().
  // add_radio is what fills these flags.
  if (index >= 0 && index < static_cast<int>(c.item_visible.size())) c.item_visible[index] = visible;
}

void Dialog::enable_item(std::string_view id, int index, bool enabled) {
  Control& c = control(id);
  if (index >= 0 && index < static_cast<int>(c.item_enabled.size())) c.item_enabled[index] = enabled;
}

// An edit control gets new contents, cut to its limit; other kinds get a new label. on_edit_change
// is not called, so a handler may set texts without setting off another change.
void Dialog::set_text(std::string_view id, std::string text_gbk) {
  Control& c = control(id);
  if (c.kind == ControlKind::EditInt || c.kind == ControlKind::EditReal || c.kind == ControlKind::EditText)
    c.text = cut_gbk(std::move(text_gbk), c.max_chars);
  else
    c.label = std::move(text_gbk);
}

// Moves the focus and tells the control that lost it. Asking for the current holder again does
// nothing, so no loss is reported.
void Dialog::focus_on(std::string_view id) {
  if (focus_ == id) return;
  std::string left = focus_;
  // The new focus is stored before the handler runs, so on_focus_lost already sees the new holder
  // and may move the focus itself. The old id is kept in a copy for the call.
  focus_ = std::string(id);
  if (!left.empty()) on_focus_lost(left);
}

// Goes round the controls in template order, starting after the focused one. With four controls
// and the focus on index 2 it tries 3, 0, 1 and then 2 itself. When nothing holds the focus, `at`
// stays n and the search starts at index 0; with no usable control the focus stays as it is.
void Dialog::focus_next() {
  size_t n = controls_.size(), at = n;
  for (size_t i = 0; i < n; ++i)
    if (controls_[i].id == focus_) at = i;
  for (size_t k = 1; k <= n; ++k) {
    const Control& c = controls_[(at == n ? k - 1 : at + k) % n];
    if (c.takes_focus() && c.usable()) {
      focus_on(c.id);
      return;
    }
  }
}

namespace {
PictureSurface& last_painted() {
  static PictureSurface last;
  return last;
}
std::map<std::string, PictureSurface, std::less<>>& last_painted_by_id() {
  // The transparent comparison lets find() take a string view without building a string.
  static std::map<std::string, PictureSurface, std::less<>> last;
  return last;
}
}  // namespace

PictureSurface last_painted_picture() { return last_painted(); }

PictureSurface last_painted_picture(std::string_view control_id) {
  const auto& by_id = last_painted_by_id();
  const auto it = by_id.find(control_id);
  // Returns a copy, or a default surface when no picture with that id has been painted.
  return it == by_id.end() ? PictureSurface{} : it->second;
}

// Records the surface before the handler draws, both as the latest and under its id. The records
// are copies shared by all dialogs, so they can still be read after the dialog is gone; an equal
// id in another dialog replaces the entry.
void Dialog::paint(const Control& picture) {
  if (const PictureSurface* s = surface(picture.id)) {
    last_painted() = *s;
    last_painted_by_id()[picture.id] = *s;
  }
  on_paint_picture(picture.id);
}

// Unknown ids, other kinds and hidden pictures are passed over silently, so a handler can ask for
// a repaint without checking first.
void Dialog::repaint(std::string_view id) {
  const Control* c = find(id);
  if (c && c->kind == ControlKind::Picture && c->visible) paint(*c);
}

PictureSurface* Dialog::surface(std::string_view picture_id) {
  for (auto& s : surfaces_)
    if (s.control_id == picture_id) return &s;
  return nullptr;
}

// Readies the dialog without waiting for the person; run_modal calls it, and a sheet calls it for
// each page. The focus is given before on_init so that the initialisation finds a holder, and is
// checked again after it.
void Dialog::begin_run() {
  ended_ = false;
  end_code_ = 0;
  focus_.clear();
  for (const auto& c : controls_)
    if (c.takes_focus() && c.usable()) {
      // Set directly rather than through focus_on, since no control has lost the focus yet and no
      // handler should hear of it.
      focus_ = c.id;
      break;
    }
  on_init();
  // A control greyed or hidden by the initialisation cannot keep the focus.
  const Control* held = find(focus_);
  // A usable holder is kept, including one that on_init chose itself. When no control is usable,
  // the focus stays empty.
  if (held && !held->usable()) {
    focus_.clear();
    for (const auto& c : controls_)
      if (c.takes_focus() && c.usable()) {
        focus_ = c.id;
        break;
      }
  }
  // Painting comes last so that the handlers draw from the values and visibility on_init has set.
  for (const auto& c : controls_)
    if (c.kind == ControlKind::Picture && c.visible) paint(c);
}

int Dialog::run_modal() {
  begin_run();
  // on_init may already have ended the dialog, and then the driver is not asked at all. If the
  // driver returns without an end, the next line counts that as cancel, so the caller gets a
  // definite code.
  if (!ended_) ui_driver().run_modal(*this);
  if (!ended_) end(kEndCancel);
  return end_code_;
}

std::vector<ModalWindow::Shown> Dialog::shown_controls() const {
  std::vector<Shown> out;
  // The first member is left empty because a plain dialog has no page; a sheet puts the page's
  // caption there. The pointers lead into this dialog's own controls.
  for (const auto& c : controls_) out.push_back({{}, &c});
  return out;
}

// Acts as the person would: checks that the control can be worked, moves the focus, stores the
// value, then runs the handler. Returns an empty string on success, otherwise the reason in UTF-8.
// The refusals come before the focus or a value changes.
std::string Dialog::person_set(std::string_view id, std::string_view value_utf8) {
  const bool names_cell = control_part(id).size() != id.size();
  Control* c = find(control_part(id));
  if (!c) return "the dialog \"" + gbk_to_utf8(caption_) + "\" has no control \"" + std::string(control_part(id)) + "\"";
  if (!c->visible) return "the control \"" + c->id + "\" is hidden";
  if (!c->enabled) return "the control \"" + c->id + "\" is greyed";
  // The id is copied because handlers run below and may alter the controls; the pointer is looked
  // up again by this copy after the focus has moved.
  std::string cid = c->id;
  if (c->kind == ControlKind::Grid) {
    int row = 0, column = 0;
    if (!names_cell || !parse_cell_address(id, row, column))
      return "the grid \"" + cid + "\" takes a cell: " + cid + "[ROW,COLUMN]=VALUE";
    return person_set_cell(cid, row, column, value_utf8);
  }
  if (names_cell) return "the control \"" + cid + "\" has no cells";
  int index = 0;
  switch (c->kind) {
    case ControlKind::EditInt:
    case ControlKind::EditReal:
    case ControlKind::EditText:
      focus_on(cid);
      // focus_on may have run on_focus_lost, so the control is fetched afresh before it is
      // written.
      c = find(cid);
      c->text = cut_gbk(utf8_to_gbk(value_utf8), c->max_chars);
      on_edit_change(cid);
      return {};
    case ControlKind::Check:
      if (value_utf8 != "0" && value_utf8 != "1") return "the check box \"" + cid + "\" takes 0 or 1";
      focus_on(cid);
      c = find(cid);
      // on_click runs when the state really changes; setting a checked box to 1 again moves the
      // focus and nothing more.
      if (c->value != (value_utf8 == "1" ? 1 : 0)) {
        c->value = value_utf8 == "1" ? 1 : 0;
        on_click(cid);
      }
      return {};
    case ControlKind::Radio:
      if (!parse_index(value_utf8, index) || index < 0 || index >= static_cast<int>(c->items.size()))
        return "the radio group \"" + cid + "\" has no button " + std::string(value_utf8);
      // Each button has its own flags besides the group's, which were tested above; the index has
      // just been checked, so it is within these lists.
      if (!c->item_visible[index]) return "button " + std::to_string(index) + " of \"" + cid + "\" is hidden";
      if (!c->item_enabled[index]) return "button " + std::to_string(index) + " of \"" + cid + "\" is greyed";
      focus_on(cid);
      find(cid)->value = index;
      // Unlike the check box, choosing the button that is already set still runs on_click.
      on_click(cid);
      return {};
    case ControlKind::Combo:
    case ControlKind::List:
      if (!parse_index(value_utf8, index) || index < 0 || index >= static_cast<int>(c->items.size()))
        return "the list \"" + cid + "\" has no line " + std::string(value_utf8);
      focus_on(cid);
      find(cid)->value = index;
      on_selection(cid);
      return {};
    case ControlKind::ScrollBar: {
      // Working a scroll bar leaves the focus where it was.
      static const struct {
        const char* word;
        ScrollAction action;
      } kActions[] = {{"line-up", ScrollAction::LineUp},     {"line-down", ScrollAction::LineDown},
                      {"page-up", ScrollAction::PageUp},     {"page-down", ScrollAction::PageDown},
                      {"top", ScrollAction::Top},            {"bottom", ScrollAction::Bottom}};
      for (const auto& a : kActions) {
        if (value_utf8 != a.word) continue;
        // The bar's stored position is not changed here. The handler receives the action with the
        // current position and is the one to call set_scroll_position.
        on_scroll(cid, a.action, c->value);
        return {};
      }
      if (!parse_index(value_utf8, index) || index < c->range_min || index > c->range_max)
        return "the scroll bar \"" + cid + "\" takes line-up, line-down, page-up, page-down, top, bottom or a position from " +
               std::to_string(c->range_min) + " to " + std::to_string(c->range_max);
      // A number is a drag of the thumb: the handler gets the wanted position, already known to be
      // within the range, in place of the current one.
      on_scroll(cid, ScrollAction::Thumb, index);
      return {};
    }
    default:
      return "the control \"" + cid + "\" takes no value";
  }
}

std::string Dialog::person_set_cell(const std::string& id, int row, int column, std::string_view value_utf8) {
  // Tested on the full int values, before they are narrowed to 16 bits below.
  if (!control(id).grid.contains(row, column))
    return "the grid \"" + id + "\" has no cell [" + std::to_string(row) + "," + std::to_string(column) + "]";
  focus_on(id);
  // Fetched after the focus has moved, as on_focus_lost may have changed the grid or the controls.
  GridControl& grid = control(id).grid;
  // A click inside a merged block edits the block, whose text is its first cell's.
  GridAddress at = grid.anchor_of(static_cast<int16_t>(row), static_cast<int16_t>(column));
  // A drop-down cell takes the number of a choice, counted from 0, while other cells take the text
  // itself.
  if (grid.is_drop_down(at.row, at.column)) {
    int index = 0;
    if (!parse_index(value_utf8, index) || index < 0 || index >= grid.choice_count(at.row, at.column))
      return "the cell [" + std::to_string(at.row) + "," + std::to_string(at.column) + "] of the grid \"" + id +
             "\" has no choice " + std::string(value_utf8);
    grid.select(at.row, at.column);
    grid.select_choice(at.row, at.column, static_cast<int16_t>(index));
    on_grid_choice(id, at.row, at.column, static_cast<int16_t>(index), grid.choice_text(at.row, at.column, index), index);
    return {};
  }
  grid.select(at.row, at.column);
  std::string text = utf8_to_gbk(value_utf8);
  grid.set_text(at.row, at.column, text);
  // The handlers run in the order of a finished edit: first the new text, then the end of editing.
  // The cell already holds the text, so both can read it from the grid.
  on_grid_text_changed(id, at.row, at.column, text);
  on_grid_edit_ended(id, at.row, at.column);
  return {};
}

std::string Dialog::person_press(std::string_view id) {
  Control* c = find(id);
  if (!c) return "the dialog \"" + gbk_to_utf8(caption_) + "\" has no button \"" + std::string(id) + "\"";
  if (c->kind != ControlKind::Button) return "the control \"" + c->id + "\" is not a button";
  if (!c->visible) return "the button \"" + c->id + "\" is hidden";
  if (!c->enabled) return "the button \"" + c->id + "\" is greyed";
  std::string cid = c->id;
  // The focus moves before the button acts, so the field being left runs its on_focus_lost first.
  // If that handler ends the dialog, the press is dropped by the next line.
  focus_on(cid);
  if (ended_) return {};
  // The ids "ok" and "cancel" are reserved: they lead to on_ok and on_cancel, and on_click does
  // not see them.
  if (cid == "ok") on_ok();
  else if (cid == "cancel") on_cancel();
  else on_click(cid);
  return {};
}

void Dialog::person_enter() {
  // The dialog gets Enter first; true means it has dealt with the key and no button is pressed.
  if (pre_translate_enter()) return;
  // Enter presses the focused push button, else the default button OK.
  const Control* c = find(focus_);
  // A focused control that has since been hidden or greyed must not be pressed, so Enter falls
  // through to OK. The same happens when an edit control or nothing holds the focus.
  if (c && !c->usable()) c = nullptr;
  if (c && c->kind == ControlKind::Button && c->id != "ok" && c->id != "cancel") on_click(c->id);
  else if (c && c->id == "cancel") on_cancel();
  else on_ok();
}

void Dialog::person_escape() { on_cancel(); }

// --- pages and sheets ---

void PropertyPage::end_sheet(int code) {
  if (sheet_) sheet_->end(code);
  else Dialog::end_requested(code);
}

void PropertySheet::add_page(PropertyPage& page) {
  // The sheet keeps a pointer and the page a pointer back, so both must stay alive while the sheet
  // is in use. Pages are shown, searched and closed in the order they were added.
  page.sheet_ = this;
  pages_.push_back(&page);
}

void PropertySheet::end(int code) {
  ended_ = true;
  end_code_ = code;
}

int PropertySheet::run_modal() {
  // Reset before the pages begin, because a page's on_init may end the sheet through end_sheet and
  // that must not be wiped out.
  ended_ = false;
  end_code_ = 0;
  // Every page is initialised up front, not when first visited, so that OK can read valid controls
  // from pages the person never opened.
  for (auto* p : pages_) p->begin_run();
  active_ = pages_.empty() ? nullptr : pages_.front();
  if (!ended_) ui_driver().run_modal(*this);
  if (!ended_) end(kEndCancel);
  return end_code_;
}

std::vector<ModalWindow::Shown> PropertySheet::shown_controls() const {
  std::vector<Shown> out;
  for (const auto* p : pages_)
    for (const auto& c : p->controls()) out.push_back({p->caption(), &c});
  return out;
}

const std::vector<PictureSurface>& PropertySheet::surfaces() const {
  // The list is rebuilt at each call and held in the sheet, so a reference from an earlier call
  // shows the new contents. The entries are copies of the pages' surfaces.
  all_surfaces_.clear();
  for (const auto* p : pages_)
    for (const auto& s : p->surfaces()) all_surfaces_.push_back(s);
  return all_surfaces_;
}

// The first page with the id wins, so an id used on two pages reaches the earlier one. The cell
// part is cut off first, which lets "ID[ROW,COLUMN]" find its grid.
PropertyPage* PropertySheet::owner_of(std::string_view id) {
  for (auto* p : pages_)
    if (p->find(control_part(id))) return p;
  return nullptr;
}

std::string PropertySheet::person_set(std::string_view id, std::string_view value_utf8) {
  PropertyPage* p = owner_of(id);
  if (!p) return "the sheet \"" + gbk_to_utf8(caption_) + "\" has no control \"" + std::string(control_part(id)) + "\"";
  // Touching a control brings its page to the front, even if the page then refuses the value.
  // person_enter relies on this to know which page gets the key.
  active_ = p;
  return p->person_set(id, value_utf8);
}

std::string PropertySheet::person_press(std::string_view id) {
  // OK runs in three rounds over all the pages: read the values, apply, then on_ok. A page that
  // refuses in the first two stops the press, and the empty result means the press itself was
  // valid although the sheet stays open.
  if (id == "ok") {
    // Every page's values are read first, so that a refused value keeps the whole sheet open.
    for (auto* p : pages_)
      if (!p->exchange(true)) return {};
    // Begins after all pages have been read, so on_apply can count on the other pages' values.
    // When a later page refuses, the earlier ones have already applied theirs.
    for (auto* p : pages_)
      if (!p->on_apply()) return {};
    for (auto* p : pages_) p->on_ok();
    // A page's on_ok may have ended the sheet with a code of its own, which is kept.
    if (!ended_) end(kEndOk);
    return {};
  }
  if (id == "cancel") {
    person_escape();
    return {};
  }
  PropertyPage* p = owner_of(id);
  if (!p) return "the sheet \"" + gbk_to_utf8(caption_) + "\" has no button \"" + std::string(id) + "\"";
  active_ = p;
  return p->person_press(id);
}

void PropertySheet::person_enter() {
  // Only the active page may take Enter for itself. Otherwise the sheet's OK is pressed, whatever
  // control on the page has the focus.
  if (active_ && active_->pre_translate_enter()) return;
  person_press("ok");
}

void PropertySheet::person_escape() {
  // Each page hears of the cancel, even if an earlier one has already ended the sheet; the code
  // set first through end_sheet is not replaced by the line below.
  for (auto* p : pages_) p->on_cancel();
  if (!ended_) end(kEndCancel);
}

// --- the modeless window ---

ModelessWindow::~ModelessWindow() {
  // Lets the driver hear of the end while the object still exists. After an explicit destroy()
  // nothing is reported a second time.
  if (exists_) destroy();
}

// A second create is ignored. Creating does not make the window visible; that takes show(), which
// does nothing until the window exists.
void ModelessWindow::create() {
  if (exists_) return;
  exists_ = true;
  ui_driver().modeless_changed(*this, "created");
}

void ModelessWindow::show() {
  if (!exists_) return;
  visible_ = true;
  ui_driver().modeless_changed(*this, "shown");
}

void ModelessWindow::hide() {
  if (!exists_) return;
  visible_ = false;
  ui_driver().modeless_changed(*this, "hidden");
}

void ModelessWindow::destroy() {
  if (!exists_) return;
  // Both flags are cleared before the driver is told, so it sees the final state, and a repeated
  // destroy from there returns at once. The window may be created again afterwards.
  exists_ = false;
  visible_ = false;
  ui_driver().modeless_changed(*this, "destroyed");
}

}  // namespace qmp
