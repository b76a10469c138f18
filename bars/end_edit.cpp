// Editing bar ends after laying: the end picker in its three modes with its repeat rule and half-bar
// highlight, and "QM_REIN_SIZE", which writes the shape entered for the first picked end into every
// picked end of laid rows, free bars and retracted groups.
#include "bars/end_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "bars/bar_drawing.h"
#include "bars/bar_groups.h"
#include "bars/bar_picking.h"
#include "bars/bar_store.h"
#include "bars/end_size_sketch.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "dialogs/end_size_dialog.h"
#include "dialogs/prompt_dialogs.h"

namespace qm {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr float kInsideTolerance = 2.0f;
constexpr int32_t kModeDialogVariant = 0;
constexpr int32_t kFreeBarPlacement = 2;

int32_t& pick_count() { return CLAYREIN.picked_bar_count; }
int32_t picks_in_use() { return std::clamp(CLAYREIN.picked_bar_count, 0, kEndPickRoom); }

bool valid_item(int16_t kind, int32_t n) { return n >= 1 && n <= (kind == kPickedBar ? kMaxBars : kMaxBarGroups); }

bool candidate_bar(int32_t i, int32_t layer) {
  const REIN_RECORD& r = CREINSITE.bar(i);
  if (r.in_use != 1 || r.shown == 0 || r.code % 10 != layer) return false;
  int32_t flag = 0;
  const int32_t code = r.code;
  CHECK_REIN_PROPERTY(i, code, flag);
  return flag == 1;
}

bool candidate_group(int32_t g, int32_t layer) {
  const MOTHER_RECORD& m = CMOTHERREIN.group(g);
  if (m.in_use != 1 || m.expanded != 0 || m.code % 10 != layer) return false;
  int32_t flag = 1;
  const int32_t code = m.code;
  CHECK_REIN_PROPERTY(g, code, flag);
  return flag == 1;
}

struct Segment {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The segment an item is picked and highlighted by: a row's representative bar, a group's.
Segment segment_of(int16_t kind, int32_t n) {
  Segment s;
  const int32_t stored = 1, representative = 1;
  if (kind == kPickedBar) {
    GET_SONREINSITE(stored, kViewBarPages, n, s.x1, s.y1, s.x2, s.y2);
  } else {
    const int32_t code = CMOTHERREIN.group(n).code;
    GET_MOTHERREINSITE(code, stored, representative, n, s.x1, s.y1, s.x2, s.y2);
  }
  return s;
}

// Appends an end and applies the repeat rule. With the lists full the end is not appended; picking
// an end already in them still unpicks it.
void take(int16_t* list, int16_t* ends, int16_t* kinds, int32_t n, int16_t end, int16_t kind) {
  const int32_t count = picks_in_use();
  if (count < kEndPickRoom) {
    list[count] = static_cast<int16_t>(n);
    ends[count] = end;
    kinds[count] = kind;
    pick_count() = count + 1;
    CHECK_SNAPREINEND(list, ends, kinds);
    return;
  }
  for (int32_t k = 0; k < count; ++k) {
    if (list[k] == n && ends[k] == end && kinds[k] == kind) {
      ends[k] = static_cast<int16_t>(-ends[k]);
      return;
    }
  }
}

// The first candidate, laid bars before groups, whose segment meets the pick square.
bool cursor_hit(const float* sx, const float* sy, int32_t layer, int32_t& n, int16_t& kind, Segment& seg) {
  const int32_t corners = 4;
  for (int16_t k : {kPickedBar, kPickedGroup}) {
    const int32_t last = k == kPickedBar ? bar_slot_limit() : bar_group_limit();
    for (int32_t i = 1; i <= last; ++i) {
      if (k == kPickedBar ? !candidate_bar(i, layer) : !candidate_group(i, layer)) continue;
      const Segment s = segment_of(k, i);
      int32_t hit = 0;
      CHECK_TOUCHSNAP(corners, sx, sy, s.x1, s.y1, s.x2, s.y2, hit);
      if (hit == 1) {
        n = i;
        kind = k;
        seg = s;
        return true;
      }
    }
  }
  return false;
}

bool inside(int32_t n, const float* px, const float* py, float x, float y) {
  int32_t f = 0;
  CFG_PTINPOLYTOL(n, px, py, x, y, f, kInsideTolerance);
  return f != 0;
}

// Every end of every candidate that lies inside the polygon, each its own entry.
void take_inside(int32_t corners, const float* px, const float* py, int32_t layer, int16_t* list, int16_t* ends,
                 int16_t* kinds) {
  for (int16_t k : {kPickedBar, kPickedGroup}) {
    const int32_t last = k == kPickedBar ? bar_slot_limit() : bar_group_limit();
    for (int32_t i = 1; i <= last; ++i) {
      if (k == kPickedBar ? !candidate_bar(i, layer) : !candidate_group(i, layer)) continue;
      const Segment s = segment_of(k, i);
      if (inside(corners, px, py, s.x1, s.y1)) take(list, ends, kinds, i, kStartEnd, k);
      if (inside(corners, px, py, s.x2, s.y2)) take(list, ends, kinds, i, kFarEnd, k);
    }
  }
}

void show_pick_prompt(int32_t mode) {
  const char* how = mode == kPickWindow ? "请用窗口选取: " : mode == kPickPolygon ? "请用围区选取: " : "请用光标选取: ";
  char text[kEndPickPromptRoom];
  compose_pick_prompt(text, kEndPickPromptRoom,
                      {GBK(how), GBK("修改尺寸的钢筋端"), GBK("(亮色--钢筋线),"), GBK("按[Tab]切换捕捉方式, [Esc]结束选取\\")});
  step_prompt(std::string_view(text, sizeof text), kEndPickPromptRoom);
}

// ---- the command ----

// The end shape of one end of an item: segment count, three lengths and three angles.
struct EndShape {
  int16_t* shape;   // count, then the three lengths
  int32_t* angles;  // three, hundredths of a degree
};

EndShape end_of(int16_t kind, int32_t n, int32_t end) {
  if (kind == kPickedBar) {
    REIN_RECORD& r = CREINSITE.bar(n);
    return end == kStartEnd ? EndShape{r.start_end, r.start_angles} : EndShape{r.far_end, r.far_angles};
  }
  MOTHER_RECORD& m = CMOTHERREIN.group(n);
  return end == kStartEnd ? EndShape{m.start_end, m.start_angles} : EndShape{m.far_end, m.far_angles};
}

int16_t held16(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// An angle turned by the sign of the end it is given to.
int32_t signed_angle(int32_t a, int32_t s) {
  const int64_t v = static_cast<int64_t>(a) * s;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The unit vector of an angle in hundredths of a degree.
void direction_of(int32_t hundredths, double& ux, double& uy) {
  const double a = hundredths * 0.01 * kDegree;
  ux = std::cos(a);
  uy = std::sin(a);
}

// The slab depth at a net line: its larger top level less its smaller bottom level, a side without
// slab (32000) left out. False when the number names no line or neither side has slab.
bool depth_at_line(int32_t l, int32_t& depth) {
  if (l < 1 || l > kMaxNetLines) return false;
  const NETLINE_RECORD& line = CNETDATA.line(l);
  const bool left = line.left_top != kNoSlabLevel && line.left_bottom != kNoSlabLevel;
  const bool right = line.right_top != kNoSlabLevel && line.right_bottom != kNoSlabLevel;
  if (!left && !right) return false;
  const int32_t top = !left ? line.right_top : !right ? line.left_top : std::max(line.left_top, line.right_top);
  const int32_t bottom =
      !left ? line.right_bottom : !right ? line.left_bottom : std::min(line.left_bottom, line.right_bottom);
  depth = top - bottom;
  return true;
}

// The dialog's two ends in the layout state's end sizes: the picked end first, the other after it.
int32_t* picked_lengths() { return CLAYREIN.end_sizes; }
int32_t* picked_angles() { return CLAYREIN.end_sizes + 3; }
int32_t* other_lengths() { return CLAYREIN.end_sizes + 6; }
int32_t* other_angles() { return CLAYREIN.end_sizes + 9; }

void copy_end_in(const EndShape& e, int32_t* lengths, int32_t* angles) {
  for (int k = 0; k < 3; ++k) {
    lengths[k] = e.shape[k + 1];
    angles[k] = e.angles[k];
  }
}

// Step 3: the layout state set up from the first picked end for the dialog and its sketch. Answers
// the net line at that end (0 for a row placed by points) and the length 1 the dialog opens with.
int32_t set_up_dialog(int32_t n, int32_t e1, int16_t kind, int32_t& opened_length) {
  int32_t line = 0;
  bool free_bar = false;
  if (kind == kPickedBar) {
    const REIN_RECORD& r = CREINSITE.bar(n);
    CLAYREIN.current_code = r.code;
    CLAYREIN.ref_node = r.ref_node;
    CLAYREIN.angle = r.angle * 0.01f;
    // Only rows laid between net lines hold lines there: a column-bottom row keeps a node.
    if (r.placement < kFreeBarPlacement) line = e1 == kStartEnd ? r.first_line : r.second_line;
    free_bar = r.placement == kFreeBarPlacement;
  } else {
    const MOTHER_RECORD& m = CMOTHERREIN.group(n);
    CLAYREIN.current_code = m.code;
    CLAYREIN.ref_node = m.ref_node;
    CLAYREIN.angle = m.angle * 0.01f;
    line = e1 == kStartEnd ? m.start_line : m.end_line;
  }
  CLAYREIN.start_count = CLAYREIN.end_count = line > 0 ? 1 : 0;
  CLAYREIN.start_lines[0] = CLAYREIN.end_lines[0] = static_cast<int16_t>(line);
  copy_end_in(end_of(kind, n, e1), picked_lengths(), picked_angles());
  copy_end_in(end_of(kind, n, e1 == kStartEnd ? kFarEnd : kStartEnd), other_lengths(), other_angles());
  if (free_bar) {
    // A free bar keeps its straight part in its points: the dialog shows the half of it, from the
    // bar's middle to its end.
    float* sp = CREINSITE.bar(n).site_points;
    float d = 0.0f;
    TWOPOINTDISTANCE(site_start_x(sp, kSiteFirst), site_start_y(sp, kSiteFirst), site_end_x(sp, kSiteFirst),
                     site_end_y(sp, kSiteFirst), d);
    picked_lengths()[0] = static_cast<int32_t>(std::lround(d)) / 2;
  }
  opened_length = picked_lengths()[0];
  return line;
}

// Step 6.1: the item drawn in colour 0 before it changes.
void erase_item(int32_t n, int16_t kind) {
  CLAYREIN.colour_switch = 0;
  if (kind == kPickedBar) {
    REIN_RECORD& r = CREINSITE.bar(n);
    r.site_formed = 0;
    r.second_site_flag = 0;
    CREINSITE.working = r;
    const int32_t draw = 1;
    DRAW_SINGLESLABREIN(draw);
  } else {
    CLAYREIN.current_group = n;
    CMOTHERREIN.working = CMOTHERREIN.group(n);
    DRAW_SINGLEMOTHERREIN();
  }
  CLAYREIN.colour_switch = 1;
}

void give_shape(const EndShape& e, int32_t k, int32_t s) {
  e.shape[0] = static_cast<int16_t>(k);
  for (int j = 0; j < 3; ++j) {
    e.shape[j + 1] = held16(picked_lengths()[j]);
    e.angles[j] = signed_angle(picked_angles()[j], s);
  }
}

// Moves end E of the site line WHICH by D along the unit vector (ux, uy).
void move_site_end(float* sp, int which, int32_t end, double d, double ux, double uy) {
  float& x = end == kStartEnd ? site_start_x(sp, which) : site_end_x(sp, which);
  float& y = end == kStartEnd ? site_start_y(sp, which) : site_end_y(sp, which);
  x = static_cast<float>(x + d * ux);
  y = static_cast<float>(y + d * uy);
}

// Step 6.3 for a free bar: the end point moves H towards the middle, then out by the picked length
// 1, which the end itself then drops, so the straight part ends L from the bar's middle.
void move_free_bar_end(REIN_RECORD& r, int32_t e, int32_t h, int32_t l) {
  double ux = 0, uy = 0;
  direction_of(r.angle, ux, uy);
  const double out = e == kStartEnd ? -1.0 : 1.0;
  float* sp = r.site_points;
  const float x0 = e == kStartEnd ? site_start_x(sp, kSiteFirst) : site_end_x(sp, kSiteFirst);
  const float y0 = e == kStartEnd ? site_start_y(sp, kSiteFirst) : site_end_y(sp, kSiteFirst);
  move_site_end(sp, kSiteFirst, e, -out * h, ux, uy);
  move_site_end(sp, kSiteFirst, e, out * l, ux, uy);
  const float x = e == kStartEnd ? site_start_x(sp, kSiteFirst) : site_end_x(sp, kSiteFirst);
  const float y = e == kStartEnd ? site_start_y(sp, kSiteFirst) : site_end_y(sp, kSiteFirst);
  (e == kStartEnd ? site_start_x(sp, kSiteDrawing) : site_end_x(sp, kSiteDrawing)) = x;
  (e == kStartEnd ? site_start_y(sp, kSiteDrawing) : site_end_y(sp, kSiteDrawing)) = y;
  // The last bar lies across the first one and longer by the length steps: its end moves with the
  // first bar's, so that it keeps its place beside it.
  float& lx = e == kStartEnd ? site_start_x(sp, kSiteLast) : site_end_x(sp, kSiteLast);
  float& ly = e == kStartEnd ? site_start_y(sp, kSiteLast) : site_end_y(sp, kSiteLast);
  lx += x - x0;
  ly += y - y0;
}

void apply_to_bar(int32_t n, int32_t e, int32_t k, int32_t s, int32_t h) {
  REIN_RECORD& r = CREINSITE.bar(n);
  const EndShape shape = end_of(kPickedBar, n, e);
  give_shape(shape, k, s);
  if (r.placement != kFreeBarPlacement) return;
  shape.shape[1] = 0;
  move_free_bar_end(r, e, h, picked_lengths()[0]);
}

// Step 6.4: a retracted group's end, its representative piece's site points moved by the change of
// length 1, and the same end of every row it laid.
void apply_to_group(int32_t g, int32_t e, int32_t k, int32_t s) {
  MOTHER_RECORD& m = CMOTHERREIN.group(g);
  const EndShape shape = end_of(kPickedGroup, g, e);
  const int32_t old_length = shape.shape[1];
  give_shape(shape, k, s);
  const int32_t change = shape.shape[1] - old_length;
  double ux = 0, uy = 0;
  direction_of(m.angle, ux, uy);
  const double d = e == kStartEnd ? -change : change;
  for (int which : {kSiteFirst, kSiteLast}) move_site_end(m.site_points, which, e, d, ux, uy);
  for (int32_t i = 1, rows = bar_slot_limit(); i <= rows; ++i) {
    if (CREINSITE.bar(i).group != g) continue;
    give_shape(end_of(kPickedBar, i, e), k, s);
  }
}

int32_t segment_count() {
  const int32_t* l = picked_lengths();
  return l[2] != 0 ? 3 : l[1] != 0 ? 2 : l[0] != 0 ? 1 : 0;
}

// Every entry redrawn unpicked and removed, the highlight layer cleared, the screen regenerated.
void drop_picks(int16_t* list, int16_t* ends, int16_t* kinds) {
  const int32_t count = picks_in_use();
  for (int32_t k = 0; k < count; ++k)
    if (ends[k] > 0) ends[k] = static_cast<int16_t>(-ends[k]);
  SHOW_SNAPREINEND(list, ends, kinds);
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
}

}  // namespace

void CHECK_SNAPREINEND(int16_t* list, int16_t* ends, int16_t* kinds) {
  const int32_t count = CLAYREIN.picked_bar_count;
  if (count < 2 || count > kEndPickRoom) return;
  const int32_t newest = count - 1;
  for (int32_t k = 0; k < newest; ++k) {
    if (list[k] == list[newest] && ends[k] == ends[newest] && kinds[k] == kinds[newest]) {
      ends[k] = static_cast<int16_t>(-ends[k]);
      pick_count() = count - 1;
      return;
    }
  }
}

void SHOW_SNAPREINEND(int16_t* list, int16_t* ends, int16_t* kinds) {
  const int32_t layer = CLAYREIN.highlight_layer;
  CFG_CLEARLAYER(layer);
  const int32_t count = picks_in_use();
  if (count == 0 || !list || !ends || !kinds) return;
  int32_t pen_colour = -1;
  bool unpicked = false;
  for (int32_t k = 0; k < count; ++k) {
    const bool picked = ends[k] > 0;
    unpicked = unpicked || !picked;
    const int16_t kind = kinds[k] == kPickedBar ? kPickedBar : kPickedGroup;
    const int32_t n = list[k];
    if (!valid_item(kind, n)) continue;
    int32_t colour = CLAYREIN.check_colour;
    if (!picked) {
      const int32_t code = kind == kPickedBar ? CREINSITE.bar(n).code : CMOTHERREIN.group(n).code;
      const int32_t angle = kind == kPickedBar ? CREINSITE.bar(n).angle : CMOTHERREIN.group(n).angle;
      const int32_t dir = direction_of_angle(angle), page = 1;
      int32_t bar_layer = 0, label_colour = 0, label_layer = 0;
      GET_DRAWREIN_LAYERNO(code, dir, colour, bar_layer, label_colour, label_layer, page);
    }
    if (colour != pen_colour) {
      const int32_t type = 0, tag = 1;
      CFG_PEN(layer, type, CLAYREIN.bar_width, colour, tag);
      pen_colour = colour;
    }
    const Segment s = segment_of(kind, n);
    const float mx = 0.5f * (s.x1 + s.x2), my = 0.5f * (s.y1 + s.y2);
    if (std::abs(ends[k]) == kStartEnd) CFG_LINE(s.x1, s.y1, mx, my);
    else CFG_LINE(mx, my, s.x2, s.y2);
  }
  if (!unpicked) return;
  int32_t kept = 0;
  for (int32_t k = 0; k < count; ++k) {
    if (ends[k] <= 0) continue;
    list[kept] = list[k];
    ends[kept] = ends[k];
    kinds[kept] = kinds[k];
    ++kept;
  }
  pick_count() = kept;
}

void SNAP_REINEND(const int32_t&, const int32_t& code, int16_t* list, int16_t* ends, int16_t* kinds,
                  int32_t& status) {
  status = 0;
  pick_count() = 0;
  int32_t mode = kPickCursor;
  const int32_t layer = code % 10;
  int32_t cursor = 0;
  float h = 0.0f, third = 0.0f;
  CFG_GETPICKBOX(cursor, h, third);
  for (;;) {
    show_pick_prompt(mode);
    InputAnswer answer = InputAnswer::Esc;
    if (mode == kPickWindow || mode == kPickPolygon) {
      int32_t corners = 0;
      float px[kBarPickCorners] = {}, py[kBarPickCorners] = {};
      if (mode == kPickWindow) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        answer = ask_window(x1, y1, x2, y2);
        const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
        corners = 4;
        std::copy(xs, xs + 4, px);
        std::copy(ys, ys + 4, py);
      } else {
        answer = ask_polygon(corners, px, py, kBarPickCorners);
        if (answer == InputAnswer::Point && corners < 1) continue;
      }
      if (answer == InputAnswer::Point) {
        take_inside(corners, px, py, layer, list, ends, kinds);
        SHOW_SNAPREINEND(list, ends, kinds);
        continue;
      }
    } else {
      float x = 0.0f, y = 0.0f;
      answer = ask_point(cursor, x, y);
      if (answer == InputAnswer::Point) {
        const float sx[4] = {x - h, x + h, x + h, x - h}, sy[4] = {y - h, y - h, y + h, y + h};
        int32_t n = 0;
        int16_t kind = kPickedBar;
        Segment s;
        if (!cursor_hit(sx, sy, layer, n, kind, s)) {
          step_prompt(GBK("提示:您刚才没有选中钢筋.\\"), kEndPickPromptRoom);
          continue;
        }
        float to_start = 0.0f, to_end = 0.0f;
        TWOPOINTDISTANCE(x, y, s.x1, s.y1, to_start);
        TWOPOINTDISTANCE(x, y, s.x2, s.y2, to_end);
        take(list, ends, kinds, n, to_start <= to_end ? kStartEnd : kFarEnd, kind);
        SHOW_SNAPREINEND(list, ends, kinds);
        continue;
      }
    }
    if (answer == InputAnswer::Tab) {
      switch_pick_mode(mode, kModeDialogVariant, kPickModesButTwoPoints, DLG_PICK_MODE);
      continue;
    }
    if (answer == InputAnswer::Esc) {
      if (picks_in_use() > 0) drop_picks(list, ends, kinds);
      CFG_CLEARLAYER(CLAYREIN.highlight_layer);
      pick_count() = 0;
    }
    status = -1;
    CFG_CLEARPROMPT();
    CFG_CLEARINPUT();
    return;
  }
}

void MODIFY_QUILLMAR_REINSIZE(const int32_t& code) {
  int16_t list[kEndPickRoom] = {}, ends[kEndPickRoom] = {}, kinds[kEndPickRoom] = {};
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  const int32_t mode = 0;
  int32_t status = 0;
  SNAP_REINEND(mode, code, list, ends, kinds, status);
  while (picks_in_use() > 0) {
    const int32_t n1 = list[0], e1 = std::abs(ends[0]);
    const int16_t kind1 = kinds[0] == kPickedBar ? kPickedBar : kPickedGroup;
    if (valid_item(kind1, n1)) {
      int32_t opened = 0;
      const int32_t line = set_up_dialog(n1, e1, kind1, opened);
      const int32_t kept_depth = CLAYREIN.slab_depth;
      int32_t depth = 0;
      if (depth_at_line(line, depth)) CLAYREIN.slab_depth = depth;
      int32_t ok = 0;
      DLG_REIN_ENDSIZE(picked_lengths(), picked_angles(), other_lengths(), other_angles(), e1, ok, DRAWREINENDSIZE);
      CLAYREIN.slab_depth = kept_depth;
      if (ok == 1) {
        const int32_t k = segment_count();
        for (int32_t j = 0, count = picks_in_use(); j < count; ++j) {
          const int16_t kind = kinds[j] == kPickedBar ? kPickedBar : kPickedGroup;
          const int32_t n = list[j], e = ends[j];
          if (e <= 0 || !valid_item(kind, n)) continue;
          erase_item(n, kind);
          const int32_t s = e == e1 ? 1 : -1;
          if (kind == kPickedBar) apply_to_bar(n, e, k, s, opened);
          else apply_to_group(n, e, k, s);
        }
        redraw_bar_layer(code);
      }
    }
    drop_picks(list, ends, kinds);
    CFG_REDRAW();
    SNAP_REINEND(mode, code, list, ends, kinds, status);
  }
}

}  // namespace qm
