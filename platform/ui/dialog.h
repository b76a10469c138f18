// The dialog toolkit of the stand-in host: modal dialogs built from a template of controls with
// stable ids, property sheets of pages, and the steps a dialog class overrides. A person (or the
// headless driver acting for one) works a dialog only through the actions at the end of
// `ModalWindow`, so every handler and check of the module's dialog runs as it would under clicks.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/grid.h"

namespace qmp {

// End codes of a modal run. Codes of 3 and above are the dialog's own (a sheet that closes so that
// its caller can pick on the drawing ends with one of them).
constexpr int kEndOk = 1;
constexpr int kEndCancel = 2;
constexpr int kEndOwn = 3;  // the first code a dialog may give of its own

enum class ControlKind {
  Static, Group, EditInt, EditReal, EditText, Check, Radio, Button, Combo, List, Picture, Grid, ScrollBar
};

// What a person did to a scroll bar: an arrow (a line), the shaft beside the thumb (a page), the
// keys that go to either end, or the thumb dragged to a position.
enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb };

const char* control_kind_name(ControlKind kind);

// One control of a template. Texts are GBK, as the module holds them.
struct Control {
  std::string id;     // stable, ASCII: what a script names
  ControlKind kind = ControlKind::Static;
  std::string label;  // caption of a static, group, check box, button; the prompt beside an edit
  std::string text;   // an edit's contents
  int value = 0;      // check box 0/1; radio group, combo and list: the selected index, -1 none;
                      // scroll bar: the thumb's position
  std::vector<std::string> items;  // radio buttons' labels, combo and list lines
  std::vector<bool> item_enabled;  // radio buttons only
  std::vector<bool> item_visible;  // radio buttons only
  bool enabled = true;
  bool visible = true;
  int max_chars = 0;  // an edit's length limit; 0 = none
  int width = 0;      // picture control: its client size in pixels
  int height = 0;
  int range_min = 0;  // scroll bar: the positions the thumb can take
  int range_max = 0;
  GridControl grid;   // grid control only

  bool takes_focus() const;
  bool usable() const { return enabled && visible; }
};

// A picture control's drawing target: the owner-drawn area a preview is painted into. `device` is
// the handle the dialog passes to the host's operation that directs drawing there; the graphics
// stand-in keeps the picture drawn for it. Handles are never reused within a run, so a picture
// cannot be mistaken for one of an earlier dialog.
struct PictureSurface {
  std::string control_id;
  int width = 0;
  int height = 0;
  int32_t device = 0;
};

// The picture a dialog painted last (device 0: none yet), so the host can export the last preview.
PictureSurface last_painted_picture();
// The picture a picture control of that id painted last, whatever dialog it belongs to.
PictureSurface last_painted_picture(std::string_view control_id);

class Dialog;

// Moves values between a dialog's members and its controls in one direction. A value that cannot
// be read (a letter in a number field) shows the platform's message and stops the exchange.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}
  bool saving() const { return saving_; }
  bool failed() const { return failed_; }

  void integer(std::string_view id, int& value);
  void real(std::string_view id, float& value);  // shown with six significant digits
  void text(std::string_view id, std::string& value);
  void check(std::string_view id, int& value);
  void radio(std::string_view id, int& index);     // -1 = none chosen
  void selection(std::string_view id, int& index);  // combo or list

 private:
  Control& field(std::string_view id);
  Dialog& dialog_;
  bool saving_;
  bool failed_ = false;
};

// What the driver works: a caption, controls to show, and the actions a person has. An action
// returns an empty text, or what a person could not have done (no such control, a greyed button).
class ModalWindow {
 public:
  virtual ~ModalWindow() = default;
  virtual std::string caption_text() const = 0;
  // Controls in template order; for a sheet each page's controls follow its title.
  struct Shown {
    std::string page_title;  // empty in a plain dialog
    const Control* control;
  };
  virtual std::vector<Shown> shown_controls() const = 0;
  virtual const std::vector<PictureSurface>& surfaces() const = 0;

  virtual std::string person_set(std::string_view id, std::string_view value_utf8) = 0;
  virtual std::string person_press(std::string_view id) = 0;  // "ok", "cancel" or a button id
  virtual void person_enter() = 0;
  virtual void person_escape() = 0;
  virtual bool finished() const = 0;
  virtual void force_end(int code) = 0;
};

class Dialog : public ModalWindow {
 public:
  explicit Dialog(std::string caption_gbk = {});
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Shows the dialog and returns when it ends: kEndOk, kEndCancel or a code given to end().
  int run_modal();

  // --- the template (built by the constructor of the module's class) ---
  Control& add_static(std::string id, std::string text_gbk);
  Control& add_group(std::string id, std::string label_gbk);
  Control& add_edit_int(std::string id, std::string label_gbk);
  Control& add_edit_real(std::string id, std::string label_gbk);
  Control& add_edit_text(std::string id, std::string label_gbk, int max_chars = 0);
  Control& add_check(std::string id, std::string label_gbk);
  Control& add_radio(std::string id, std::string label_gbk, std::vector<std::string> buttons_gbk);
  Control& add_button(std::string id, std::string label_gbk);
  Control& add_combo(std::string id, std::string label_gbk);
  Control& add_list(std::string id, std::string label_gbk);
  Control& add_picture(std::string id, int width, int height);
  // A grid of `rows` rows (row 0 the header) and `columns` columns; a script types into a cell as
  // "ID[ROW,COLUMN]=TEXT" and answers a drop-down cell with the index of its choice.
  Control& add_grid(std::string id, std::string label_gbk, int16_t rows, int16_t columns);
  // A scroll bar. A script answers it with what the person does: "line-up", "line-down", "page-up",
  // "page-down", "top", "bottom", or the number the thumb is dragged to (within the range); the thumb
  // moves only where the dialog's handler puts it, as on the platform.
  Control& add_scroll_bar(std::string id);

  Control* find(std::string_view id);
  const Control* find(std::string_view id) const;
  Control& control(std::string_view id);  // the id must exist: a slip in the module's own template
  const std::deque<Control>& controls() const { return controls_; }
  GridControl& grid(std::string_view id);  // the id must name a grid of the template
  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption_gbk) { caption_ = std::move(caption_gbk); }

  // --- helpers for handlers ---
  bool exchange(bool saving);  // runs do_exchange in one direction; false when a value was refused
  void end(int code);
  bool ended() const { return ended_; }
  int end_code() const { return end_code_; }
  void show(std::string_view id, bool visible);
  void enable(std::string_view id, bool enabled);
  void show_item(std::string_view id, int index, bool visible);
  void enable_item(std::string_view id, int index, bool enabled);
  void set_text(std::string_view id, std::string text_gbk);  // an edit's text or a static's label
  // A scroll bar's range and its thumb's position (held within the range).
  void set_scroll_range(std::string_view id, int range_min, int range_max);
  void set_scroll_position(std::string_view id, int position);
  const std::string& focus() const { return focus_; }
  // Moves the focus to the next control that can take it, as Tab does; runs the focus-loss step.
  void focus_next();
  void focus_on(std::string_view id);
  // Paints a picture control again (the owner-draw step); handlers call it when a value it shows changed.
  void repaint(std::string_view id);
  PictureSurface* surface(std::string_view picture_id);

  // --- the steps a dialog class overrides ---
  virtual void do_exchange(DataExchange& dx) {}
  virtual void on_init() { exchange(false); }
  virtual void on_ok() {
    if (exchange(true)) end(kEndOk);
  }
  virtual void on_cancel() { end(kEndCancel); }
  // A key-down of Enter before the platform sees it; true when the dialog took it.
  virtual bool pre_translate_enter() { return false; }
  virtual void on_click(const std::string& id) {}        // button, check box, radio group
  virtual void on_edit_change(const std::string& id) {}  // each change of an edit's text
  virtual void on_focus_lost(const std::string& id) {}
  virtual void on_selection(const std::string& id) {}    // combo or list
  virtual void on_paint_picture(const std::string& id) {}
  // A person worked a scroll bar; THUMB is the position dragged to (for ScrollAction::Thumb).
  virtual void on_scroll(const std::string& id, ScrollAction action, int thumb) {}
  // A person typed into a grid cell (the first cell of a merged block): first the text changed, then
  // the editing of the cell ended. A choice made in a drop-down cell: its index, text and value (the
  // value a choice carries is its index).
  virtual void on_grid_text_changed(const std::string& id, int16_t row, int16_t column, const std::string& text_gbk) {}
  virtual void on_grid_edit_ended(const std::string& id, int16_t row, int16_t column) {}
  virtual void on_grid_choice(const std::string& id, int16_t row, int16_t column, int16_t index,
                              const std::string& text_gbk, int32_t value) {}

  // --- ModalWindow ---
  std::string caption_text() const override { return caption_; }
  std::vector<Shown> shown_controls() const override;
  const std::vector<PictureSurface>& surfaces() const override { return surfaces_; }
  std::string person_set(std::string_view id, std::string_view value_utf8) override;
  std::string person_press(std::string_view id) override;
  void person_enter() override;
  void person_escape() override;
  bool finished() const override { return ended_; }
  void force_end(int code) override { end(code); }

  // Opens the run without a driver: initialisation and first paint (a sheet does this for its pages).
  void begin_run();

 protected:
  virtual void end_requested(int code);  // a page passes it to its sheet

 private:
  Control& add(ControlKind kind, std::string id, std::string label);
  void paint(const Control& picture);
  std::string person_set_cell(const std::string& id, int row, int column, std::string_view value_utf8);
  std::string caption_;
  std::deque<Control> controls_;  // a deque, so a control added later leaves references valid
  std::vector<PictureSurface> surfaces_;
  std::string focus_;
  bool ended_ = false;
  int end_code_ = 0;
};

class PropertySheet;

// One page of a sheet: a dialog template without buttons of its own; the sheet's OK and Cancel
// run the pages' steps. A page may end the whole sheet with a code of its own.
class PropertyPage : public Dialog {
 public:
  explicit PropertyPage(std::string title_gbk) : Dialog(std::move(title_gbk)) {}
  // The sheet's OK: after every page's values were read; false keeps the sheet open.
  virtual bool on_apply() { return true; }
  // The sheet's OK and Cancel end the sheet themselves; a page's own steps only add to them.
  void on_ok() override {}
  void on_cancel() override {}
  void end_sheet(int code);
  PropertySheet* sheet() const { return sheet_; }

 protected:
  void end_requested(int code) override { end_sheet(code); }

 private:
  friend class PropertySheet;
  PropertySheet* sheet_ = nullptr;
};

// Pages in the order added; no Apply button.
class PropertySheet : public ModalWindow {
 public:
  explicit PropertySheet(std::string caption_gbk) : caption_(std::move(caption_gbk)) {}
  PropertySheet(const PropertySheet&) = delete;
  PropertySheet& operator=(const PropertySheet&) = delete;
  void add_page(PropertyPage& page);
  int run_modal();
  void end(int code);
  int end_code() const { return end_code_; }
  const std::vector<PropertyPage*>& pages() const { return pages_; }

  std::string caption_text() const override { return caption_; }
  std::vector<Shown> shown_controls() const override;
  const std::vector<PictureSurface>& surfaces() const override;
  std::string person_set(std::string_view id, std::string_view value_utf8) override;
  std::string person_press(std::string_view id) override;
  void person_enter() override;
  void person_escape() override;
  bool finished() const override { return ended_; }
  void force_end(int code) override { end(code); }

 private:
  PropertyPage* owner_of(std::string_view id);
  std::string caption_;
  std::vector<PropertyPage*> pages_;
  PropertyPage* active_ = nullptr;  // the page the person last worked on
  mutable std::vector<PictureSurface> all_surfaces_;
  bool ended_ = false;
  int end_code_ = 0;
};

// The one modeless window: created once, then shown, hidden and destroyed by its owner; the
// driver only hears of each change.
class ModelessWindow {
 public:
  explicit ModelessWindow(std::string caption_gbk) : caption_(std::move(caption_gbk)) {}
  virtual ~ModelessWindow();
  ModelessWindow(const ModelessWindow&) = delete;
  ModelessWindow& operator=(const ModelessWindow&) = delete;
  void create();
  void show();
  void hide();
  void destroy();
  bool exists() const { return exists_; }
  bool visible() const { return visible_; }
  const std::string& caption() const { return caption_; }

 private:
  std::string caption_;
  bool exists_ = false;
  bool visible_ = false;
};

}  // namespace qmp
