// Free bars: the command that lays them by two points and the free-bar dialog, the dialog's sketch,
// and the drag of the working bar that the dialog's move button asks for.
#include "bars/free_bars.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "bars/bar_drawing.h"
#include "bars/bar_end_marks.h"
#include "bars/bar_store.h"
#include "bars/end_sizes.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/free_bar_dialog.h"
#include "dialogs/prompt_dialogs.h"
#include "net/net_add_lines.h"

namespace qm {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int32_t kStoreFullCode = 10;
constexpr int32_t kShortestStraight = 100;   // a shorter pick gives the default length below
constexpr int32_t kDefaultStraight = 1000;
constexpr int32_t kDefaultSpacing = 100;     // for a negative spacing left in the layout state
constexpr int32_t kRawPoints = 1;            // two free points, no snap to net nodes

// The end-size arrays of the layout state: the start end's three lengths and three angles, then the
// far end's.
int32_t* start_lengths() { return CLAYREIN.end_sizes; }
int32_t* start_angles() { return CLAYREIN.end_sizes + 3; }
int32_t* far_lengths() { return CLAYREIN.end_sizes + 6; }
int32_t* far_angles() { return CLAYREIN.end_sizes + 9; }

// The sketch: the straight part is drawn at most this long, and the world window has this margin
// around the bar; the lengths are written 150 high, 187.5 wide, from a 10-character buffer.
constexpr int32_t kSketchedStraight = 3000;
constexpr double kSketchMargin = 1000.0;
constexpr float kSketchTextHeight = 150.0f, kSketchTextWidth = 187.5f;
constexpr int32_t kSketchTextRoom = 10;

// One segment of the sketch in the bar's pen and its length along it in the text's pen.
void sketch_segment(float x1, float y1, float x2, float y2, int32_t length) {
  CFG_PEN(1, 1, 2, 12, 1);
  CFG_LINE(x1, y1, x2, y2);
  char text[kSketchTextRoom] = {};
  int32_t n = 0;
  CFG_NUMTEXT(n, text, kSketchTextRoom, length);
  CFG_PEN(1, 1, 1, 15, 1);
  DRAWZFBYLINE(n, text, kSketchTextRoom, kSketchTextHeight, kSketchTextWidth, x1, y1, x2, y2);
}

// What the command changes in the layout state only for its own time: the two display filters (so
// that every new bar is drawn) and the straight length of both end-size arrays.
class FreeBarCommandState {
 public:
  FreeBarCommandState()
      : kind_(CLAYREIN.kind_filter),
        direction_(CLAYREIN.direction_filter),
        start_(start_lengths()[0]),
        far_(far_lengths()[0]) {
    CLAYREIN.kind_filter = 0;
    CLAYREIN.direction_filter = 0;
    far_lengths()[0] = 0;
  }
  ~FreeBarCommandState() {
    CLAYREIN.kind_filter = kind_;
    CLAYREIN.direction_filter = direction_;
    start_lengths()[0] = start_;
    far_lengths()[0] = far_;
  }
  FreeBarCommandState(const FreeBarCommandState&) = delete;
  FreeBarCommandState& operator=(const FreeBarCommandState&) = delete;

 private:
  int32_t kind_, direction_, start_, far_;
};

int32_t rounded(double v) { return static_cast<int32_t>(std::lround(v)); }

// An angle in degrees as the store keeps it: hundredths, rounded with halves away from zero, within
// 0 to below 36000 (the dialog takes any number).
int32_t stored_angle(float degrees) {
  int32_t a = rounded(static_cast<double>(degrees) * 100.0) % 36000;
  return a < 0 ? a + 36000 : a;
}

// The working bar record of a free bar starting at (x, y), from the layout state as it stands: the
// first bar along the current angle with the straight length, the last bar (count - 1) spacings
// across it and that many length steps longer, the drawing site on the first bar until the working
// drawing forms it; the end sizes of the bends only. With `keep_layout` the layout state's end sizes
// stay as they are (the record built before the dialog opens, for its move button).
void build_free_bar(int32_t code, int32_t place, float x, float y, const char* remark, bool keep_layout) {
  REIN_RECORD& w = CREINSITE.working;
  w = REIN_RECORD{};
  w.in_use = 1;
  w.created = 1;
  w.drawn = 1;
  w.shown = 1;
  w.code = static_cast<int8_t>(code);
  w.placement = static_cast<int8_t>(place);
  w.grade = static_cast<int8_t>(CLAYREIN.grade);
  w.diameter = static_cast<int16_t>(CLAYREIN.diameter);
  w.spacing = static_cast<int16_t>(std::clamp(CLAYREIN.spacing, -32768, 32767));
  w.bar_count = static_cast<int16_t>(std::clamp(CLAYREIN.bar_count, 0, 32767));
  w.display_mode = static_cast<int8_t>(CLAYREIN.new_group_display_mode);
  w.length_step = static_cast<int16_t>(std::clamp(CNETDATA.free_bar_increment, -32768, 32767));
  w.angle = stored_angle(CLAYREIN.angle);
  w.group = 0;
  w.mark = CLAYREIN.group_mark;
  w.cover = static_cast<int16_t>(std::clamp(CREINPARA.cover, 0, 32767));
  // The remark as the dialog leaves it, ended by a zero byte when shorter: blanks from there on.
  const size_t chars = strnlen(remark, sizeof w.remark);
  std::memset(w.remark, ' ', sizeof w.remark);
  std::memcpy(w.remark, remark, chars);

  const double a = CLAYREIN.angle * kDegree;
  const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
  const double length = start_lengths()[0];
  const double across = static_cast<double>(w.bar_count - 1) * w.spacing;
  const double longer = static_cast<double>(w.bar_count - 1) * w.length_step;
  float* sp = w.site_points;
  for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
    const double off = which == kSiteLast ? across : 0.0, more = which == kSiteLast ? longer : 0.0;
    site_start_x(sp, which) = static_cast<float>(x + off * nx);
    site_start_y(sp, which) = static_cast<float>(y + off * ny);
    site_end_x(sp, which) = static_cast<float>(x + off * nx + (length + more) * ux);
    site_end_y(sp, which) = static_cast<float>(y + off * ny + (length + more) * uy);
  }

  int32_t kept[12];
  std::copy_n(CLAYREIN.end_sizes, 12, kept);
  start_lengths()[0] = 0;
  far_lengths()[0] = 0;
  SET_REINTWOENDSIZE();
  if (keep_layout) std::copy_n(kept, 12, CLAYREIN.end_sizes);
}

// The drawings the move button left on the plan for good while a bar is being added: no store holds
// that bar yet, so each is erased again before the bar moves on, and before the command draws the
// bar it stores (or ends without one).
class MovedDrawing {
 public:
  void keep(const REIN_RECORD& drawn) {
    drawn_ = drawn;
    held_ = true;
  }
  void erase() {
    if (!held_) return;
    held_ = false;
    const REIN_RECORD kept = CREINSITE.working;
    int32_t store = 9999;
    CFG_STOREMODE(store);
    CFG_STOREMODE(1);
    CREINSITE.working = drawn_;
    DRAW_SINGLESLABREIN(3);
    CREINSITE.working = kept;
    CFG_STOREMODE(std::as_const(store));
  }

 private:
  REIN_RECORD drawn_{};
  bool held_ = false;
};

// The drag of the working record: true when the user clicked the new place (the bar is then drawn
// there for good), false on Esc or the end of the input (the bar goes back where the drag began).
bool drag_working_bar() {
  SavedDrawingModes modes;
  CFG_STOREMODE(0);
  CFG_XORMODE(1);
  REIN_RECORD& w = CREINSITE.working;
  float* sp = w.site_points;
  const REIN_RECORD before = w;
  const auto ghost = [](const float&, const float&) { DRAW_SINGLESLABREIN(1); };
  float x = site_start_x(sp, kSiteFirst), y = site_start_y(sp, kSiteFirst);
  for (;;) {
    prompt(GBK("请用光标: 指定钢筋的新位置。\\"));
    const float x0 = x, y0 = y;
    const InputAnswer answer = track_point(0, x0, y0, x, y, ghost);
    if (answer != InputAnswer::Move && answer != InputAnswer::Point) {
      // Esc abandons the move: the bar stays where it was, not where the cursor last went.
      w = before;
      return false;
    }
    const float dx = x - site_start_x(sp, kSiteFirst), dy = y - site_start_y(sp, kSiteFirst);
    for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
      site_start_x(sp, which) += dx;
      site_end_x(sp, which) += dx;
      site_start_y(sp, which) += dy;
      site_end_y(sp, which) += dy;
    }
    if (answer == InputAnswer::Point) break;
  }
  CFG_XORMODE(0);
  CFG_STOREMODE(1);
  DRAW_SINGLESLABREIN(1);
  return true;
}

}  // namespace

void SET_QUILLMAR_ADDREIN(const int32_t& code, const int32_t& place) {
  const FreeBarCommandState kept;
  char remark[kFreeBarNoteRoom];
  std::memset(remark, ' ', sizeof remark);
  MovedDrawing moved;
  const FreeBarMove move = [&moved](int32_t&, int32_t&, int32_t&, int32_t&, float&, char*, int32_t, int32_t&, float&,
                                    int32_t&, int32_t&, float&, int32_t&, int32_t&) {
    moved.erase();
    if (drag_working_bar()) moved.keep(CREINSITE.working);
  };
  for (;;) {
    // Every bar stores a row, so the store can fill while the command runs: the check comes before
    // each bar, not only before the first.
    int32_t free_space = 0;
    CHECK_IDLESPACE(free_space);
    if (free_space != 1) {
      int32_t prompt_code = kStoreFullCode, values[1] = {kMaxBars}, count = 1;
      DLG_PROMPT(prompt_code, values, count);
      return;
    }
    step_prompt(GBK("请用光标点取两点确定: 自由筋(即补充钢筋)的位置\\"));
    float px[2] = {}, py[2] = {};
    int32_t status = kPointsEnded;
    GET_ADDLINE_TWOPOINTCOOR(px, py, kRawPoints, status);
    if (status != kPointsGiven) return;

    // The bar points to the right half-plane: picked from right to left it is the same bar.
    float a = 0.0f;
    CFG_ANGLE(a, px[0], py[0], px[1], py[1]);
    int start = 0;
    if (a > 90.0f && a <= 270.0f) {
      a += 180.0f;
      if (a > 360.0f) a -= 360.0f;
      start = 1;
    }
    float d = 0.0f;
    TWOPOINTDISTANCE(px[0], py[0], px[1], py[1], d);
    CLAYREIN.angle = a;
    int32_t length = rounded(d);
    if (length < kShortestStraight) length = kDefaultStraight;
    start_lengths()[0] = length;
    far_lengths()[0] = 0;
    if (CLAYREIN.bar_count <= 0) CLAYREIN.bar_count = 1;
    if (CLAYREIN.spacing < 0) CLAYREIN.spacing = kDefaultSpacing;

    // The bar being added is in the working record while the dialog is open, so that its move button
    // drags this bar; OK takes the start point from there, moved or not.
    const bool keep_layout = true;
    build_free_bar(code, place, px[start], py[start], remark, keep_layout);
    int32_t ok = 0;
    DLG_ADDREIN_INFO(CLAYREIN.grade, CLAYREIN.diameter, CLAYREIN.spacing, CLAYREIN.bar_count, CREINPARA.marks_by_user,
                     CLAYREIN.group_mark, CLAYREIN.angle, remark, kFreeBarNoteRoom, start_lengths(), start_angles(),
                     far_lengths(), far_angles(), CNETDATA.free_bar_increment, ok, DRAWREINFIGURE, move);
    moved.erase();
    if (ok != 1) return;

    float* sp = CREINSITE.working.site_points;
    const float sx = site_start_x(sp, kSiteFirst), sy = site_start_y(sp, kSiteFirst);
    build_free_bar(code, place, sx, sy, remark, !keep_layout);
    int32_t n = 0;
    GET_REIN_SITENO(n);
    if (n < 1) return;
    DRAW_SINGLESLABREIN(1);
    CREINSITE.bar(n) = CREINSITE.working;
    if (CREINPARA.marks_by_user == 1) CLAYREIN.group_mark += 1.0f;
  }
}

void MODI_FREEREIN(const int32_t& n, const int32_t& code, const int32_t& place) {
  if (n < 1 || n > kMaxBars) return;
  REIN_RECORD& w = CREINSITE.working;
  w = CREINSITE.bar(n);
  char remark[kFreeBarNoteRoom];
  std::memcpy(remark, w.remark, sizeof remark);
  float* sp = w.site_points;
  auto length_of = [sp](int which) {
    float d = 0.0f;
    TWOPOINTDISTANCE(site_start_x(sp, which), site_start_y(sp, which), site_end_x(sp, which), site_end_y(sp, which), d);
    return rounded(d);
  };
  const int32_t straight = length_of(kSiteFirst);
  start_lengths()[0] = straight;
  int32_t increment = w.bar_count < 2 ? 0 : (length_of(kSiteLast) - straight) / (w.bar_count - 1);

  MovedDrawing moved;
  const FreeBarMove move = [&moved](int32_t&, int32_t&, int32_t&, int32_t&, float&, char*, int32_t, int32_t&, float&,
                                    int32_t&, int32_t&, float&, int32_t&, int32_t&) {
    moved.erase();
    if (drag_working_bar()) moved.keep(CREINSITE.working);
  };
  int32_t ok = 0;
  DLG_ADDREIN_INFO(CLAYREIN.grade, CLAYREIN.diameter, CLAYREIN.spacing, CLAYREIN.bar_count, CREINPARA.marks_by_user,
                   CLAYREIN.group_mark, CLAYREIN.angle, remark, kFreeBarNoteRoom, start_lengths(), start_angles(),
                   far_lengths(), far_angles(), increment, ok, DRAWREINFIGURE, move);
  const int32_t layer = CREINSITE.bar(n).code;
  if (ok != 1) {
    // A move leaves its drawing on the plan; the layer drawn afresh shows the row where it stays.
    moved.erase();
    CREINSITE.working = CREINSITE.bar(n);
    clear_bar_layers(layer);
    DRAW_QUILLMAR_REIN(layer);
    return;
  }

  const REIN_RECORD moved_row = w;
  CREINSITE.working = CREINSITE.bar(n);
  CLAYREIN.colour_switch = 0;
  DRAW_SINGLESLABREIN(1);
  CLAYREIN.colour_switch = 1;
  w = moved_row;
  moved.erase();
  const size_t chars = strnlen(remark, sizeof w.remark);
  std::memset(w.remark, ' ', sizeof w.remark);
  std::memcpy(w.remark, remark, chars);
  w.code = static_cast<int8_t>(code);
  w.placement = static_cast<int8_t>(place);
  w.grade = static_cast<int8_t>(CLAYREIN.grade);
  w.in_use = 1;
  w.spacing = static_cast<int16_t>(std::clamp(CLAYREIN.spacing, -32768, 32767));
  w.diameter = static_cast<int16_t>(CLAYREIN.diameter);
  w.bar_count = static_cast<int16_t>(std::clamp(CLAYREIN.bar_count, 0, 32767));
  w.mark = CLAYREIN.group_mark;
  w.angle = stored_angle(CLAYREIN.angle);
  w.length_step = static_cast<int16_t>(std::clamp(increment, -32768, 32767));

  // Every site line from the first bar's start: the first bar, the middle one and the last as long
  // as their bars are; the bar drawing lays the others across from the first.
  const double a = CLAYREIN.angle * kDegree, ux = std::cos(a), uy = std::sin(a);
  const double length = start_lengths()[0], more = static_cast<double>(w.bar_count - 1) * increment;
  const float sx = site_start_x(sp, kSiteFirst), sy = site_start_y(sp, kSiteFirst);
  const double reach[3] = {length, length + more / 2.0, length + more};
  for (int which : {kSiteFirst, kSiteDrawing, kSiteLast}) {
    site_start_x(sp, which) = sx;
    site_start_y(sp, which) = sy;
    site_end_x(sp, which) = static_cast<float>(sx + reach[which] * ux);
    site_end_y(sp, which) = static_cast<float>(sy + reach[which] * uy);
  }
  start_lengths()[0] = 0;
  far_lengths()[0] = 0;
  SET_REINTWOENDSIZE();
  w.site_formed = 0;
  w.second_site_flag = 0;

  CREINSITE.bar(n) = w;
  DRAW_SINGLESLABREIN(1);
  clear_bar_layers(layer);
  DRAW_QUILLMAR_REIN(layer);
}

void DRAWREINFIGURE(const int32_t& w, const int32_t& h, const int32_t* l, const float* la, const int32_t* r,
                    const float* ra) {
  const float s = static_cast<float>(std::min(l[0], kSketchedStraight));
  const float al = la[1], ar = ra[1];
  const double cl = std::cos(al * kDegree), sl = std::sin(al * kDegree);
  const double cr = std::cos(ar * kDegree), sr = std::sin(ar * kDegree);
  const double wx = l[2] + s + l[1] * cl + r[1] * cr + r[2];
  const double yl = -l[1] * sl, yr = r[1] * sr;
  const double hy = std::max(yl, yr) - std::min(yl, yr);
  const float ww = static_cast<float>(wx + kSketchMargin);
  const float hw = std::max(static_cast<float>(hy + kSketchMargin), ww / 2.0f);
  float f = 0.5f;
  if (std::fabs(al) < 1.0f && std::fabs(ar) < 1.0f) f = 0.4f;
  else if (al > 1.0f && ar <= 0.0f) f = 0.7f;
  else if (al <= 0.0f && ar >= 0.0f) f = 0.3f;

  int32_t store = 9999;
  CFG_STOREMODE(store);
  CFG_STOREMODE(0);
  CFG_SETVIEWPORT(0, w - 1, 0, h - 1, 8);
  CFG_SETWINDOW(w, h, ww, hw, ww / 2.0f, f * hw);

  // The bends' ends are worked out also for a segment of 0, so that a tail without a bend starts at
  // the end of the straight part.
  const float lx = -s / 2.0f - static_cast<float>(l[1] * cl), ly = static_cast<float>(yl);
  const float rx = s / 2.0f + static_cast<float>(r[1] * cr), ry = static_cast<float>(yr);
  sketch_segment(-s / 2.0f, 0.0f, s / 2.0f, 0.0f, l[0]);
  if (l[1] > 0) sketch_segment(-s / 2.0f, 0.0f, lx, ly, l[1]);
  if (l[2] > 0) sketch_segment(lx - static_cast<float>(l[2]), ly, lx, ly, l[2]);
  if (r[1] > 0) sketch_segment(s / 2.0f, 0.0f, rx, ry, r[1]);
  if (r[2] > 0) sketch_segment(rx, ry, rx + static_cast<float>(r[2]), ry, r[2]);
  CFG_STOREMODE(std::as_const(store));
}

void GET_NEWADDREINSITE(int32_t&, int32_t&, int32_t&, int32_t&, float&, char*, int32_t, int32_t&, float&, int32_t&,
                        int32_t&, float&, int32_t&, int32_t&) {
  drag_working_bar();
}

}  // namespace qm
