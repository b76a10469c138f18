// Chair and tie-bar areas: the slots, the corners at net nodes and the net area, the corner drag, the
// drawing of an area and the four commands.
#include "bars/chair_areas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/cfg.h"
#include "base/drawing_pen.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/messages.h"
#include "base/plane_geometry.h"
#include "base/sorting.h"
#include "base/text_format.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/chair_sheet.h"
#include "net/net_nodes.h"

namespace qm {
namespace {

constexpr float kNodeTolerance = 2.0f;       // a node this near the picked outline counts as inside it
constexpr float kCornerSearch = 1000000.0f;  // no node farther than this from a picked corner is taken
constexpr float kDragSearch = 100000000.0f;
constexpr float kOutwardPush = 10.0f;        // mm, before a reshaped outline is snapped to nodes again
constexpr int32_t kMessageAreasFull = 4;
constexpr int32_t kFewestCorners = 3;
constexpr int32_t kOutside = 0, kInside = 1, kOnBoundary = 2;
constexpr double kPi = 3.14159265358979323846;

int32_t area_limit() { return std::clamp(CMADENG.count, 0, kMaxChairAreas); }
int32_t corners_of(const MADENG_AREA& a) { return std::clamp<int32_t>(a.corner_count, 0, kMaxChairCorners); }
int32_t line_limit() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }
int32_t node_limit() { return std::clamp(CNETDATA.node_count, 0, kMaxNetNodes); }

int32_t point_in(int32_t n, const float* x, const float* y, float px, float py) {
  int32_t f = kOutside;
  CFG_PTINPOLY(n, x, y, px, py, f);
  return f;
}

int32_t point_near(int32_t n, const float* x, const float* y, float px, float py) {
  int32_t f = kOutside;
  CFG_PTINPOLYTOL(n, x, y, px, py, f, kNodeTolerance);
  return f;
}

// An 80-character text composed as the drawing's texts are: literal parts and Fortran-edited numbers.
class AreaText {
 public:
  AreaText& add(std::string_view s) {
    for (char c : s)
      if (length_ < kRoom) text_[length_++] = c;
    return *this;
  }
  AreaText& number(int32_t n) {
    LINKNUB(n, text_, kRoom, length_);
    return *this;
  }
  AreaText& two_decimals(float r) {
    LINKREAL(r, text_, kRoom, length_, 2);
    return *this;
  }
  AreaText& grade(int32_t g) { return add(g == 1 ? "A" : g == 2 ? "B" : g == 3 ? "C" : "D"); }
  std::string str() const { return std::string(text_, static_cast<size_t>(length_)); }

 private:
  static constexpr int32_t kRoom = 80;
  char text_[kRoom] = {};
  int32_t length_ = 0;
};

void draw_text(const std::string& text, float x, float y, int32_t valign) {
  const float s = CLAYREIN.text_factor * CLAYREIN.drawing_scale;
  const int32_t n = static_cast<int32_t>(text.size());
  CFG_TEXT(n, text.c_str(), n, x, y, 0.8f * s, s, 2, valign, 0.0f);
}

void draw_every_area() {
  for (int32_t k = 1, n = area_limit(); k <= n; ++k)
    if (CMADENG.area(k).in_use != 0) DRAW_SINGLEMADENG_INFORMATION(k, kChairAreaColour);
}

// The highlight layer cleared, the screen regenerated and every area drawn again.
void show_areas_again() {
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  CFG_REDRAW();
  draw_every_area();
}

// One clicked point of the pick loops; false ends the loop (Esc, the end status, Tab).
bool ask_area_point(std::string_view prompt_text, float& px, float& py) {
  for (;;) {
    step_prompt(prompt_text);
    int32_t cursor = 0;
    float h = 0.0f, third = 0.0f;
    CFG_GETPICKBOX(cursor, h, third);
    const InputAnswer answer = ask_point(cursor, px, py);
    if (answer == InputAnswer::Point) return true;
    if (answer != InputAnswer::Move) return false;
  }
}

// The last area in slot order that holds the point inside its outline; 0 for none.
int32_t last_area_holding(float px, float py) {
  int32_t found = 0;
  for (int32_t k = 1, n = area_limit(); k <= n; ++k) {
    const MADENG_AREA& a = CMADENG.area(k);
    if (a.in_use != 0 && point_near(corners_of(a), a.x, a.y, px, py) == kInside) found = k;
  }
  return found;
}

// Opens the sheet on V for an area of AREA square metres; true on OK, V then holds what was entered.
bool edit_values(ChairValues& v, float area) {
  int32_t ok = 0;
  SHEET_MADENG_LINKREIN(v.chair_grade, v.chair_diameter, v.chair_density, v.l1, v.l2, v.l3, v.chair_type,
                        v.tie_grade, v.tie_diameter, v.tie_density, v.tie_l1, area, ok);
  return ok == 1;
}

// The length of a net line in millimetres: an arc by its stored radius and angles.
double line_length(const NETLINE_RECORD& r) {
  if (r.arc_centre != 0) return r.radius * 0.1 * (r.arc_end - r.arc_start) * 0.001 * kPi / 180.0;
  return point_distance(net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j), net_node_y(r.node_j));
}

// The strip that the beam or wall under net line R takes from the area of NC corners, m².
double beam_strip(const NETLINE_RECORD& r, int32_t nc, const float* x, const float* y) {
  const float xi = net_node_x(r.node_i), yi = net_node_y(r.node_i);
  const float xj = net_node_x(r.node_j), yj = net_node_y(r.node_j);
  const int32_t f1 = point_in(nc, x, y, xi, yi), f2 = point_in(nc, x, y, xj, yj);
  if ((f1 == kOutside && f2 != kInside) || (f2 == kOutside && f1 != kInside)) return 0.0;
  const double w = r.width * 0.001;
  if (f1 != kOutside && f2 != kOutside) {
    const double full = w * line_length(r) / 1000.0 - w * w;
    if (f1 != kOnBoundary || f2 != kOnBoundary) return full;
    if (r.arc_centre == 0) {
      // Both ends on the outline: the middle tells a beam across the area from one along its edge.
      const int32_t f3 = point_in(nc, x, y, 0.5f * (xi + xj), 0.5f * (yi + yj));
      return f3 == kInside || f3 == kOnBoundary ? full / f3 : 0.0;
    }
    const double mean = (r.arc_start + r.arc_end) * 0.5 * 0.001 * kPi / 180.0, radius = r.radius * 0.1;
    const float mx = static_cast<float>(net_node_x(r.arc_centre) + radius * std::cos(mean));
    const float my = static_cast<float>(net_node_y(r.arc_centre) + radius * std::sin(mean));
    return point_in(nc, x, y, mx, my) == kInside ? full : 0.0;
  }
  // One end outside: the part from the inside end to where the line crosses the outline.
  const float ex = f1 == kInside ? xi : xj, ey = f1 == kInside ? yi : yj;
  for (int32_t k = 0; k < nc; ++k) {
    const int32_t p = k == 0 ? nc - 1 : k - 1;
    float cx = 0.0f, cy = 0.0f, tol = kNodeTolerance;
    int32_t g1 = 0, g2 = 0;
    CFG_SEGINTERSECT(xi, yi, xj, yj, x[p], y[p], x[k], y[k], tol, cx, cy, g1, g2);
    if (g1 == 3 && g2 == 3) return w * point_distance(ex, ey, cx, cy) / 1000.0 - 0.5 * w * w;
  }
  return 0.0;
}

}  // namespace

ChairValues chair_values_of(const MADENG_AREA& a) {
  ChairValues v;
  v.chair_grade = a.chair_grade;
  v.chair_diameter = a.chair_diameter;
  v.chair_density = a.chair_density;
  v.l1 = a.chair_sizes[0];
  v.l2 = a.chair_sizes[1];
  v.l3 = a.chair_sizes[2];
  v.chair_type = a.chair_type;
  v.tie_grade = a.tie_grade;
  v.tie_diameter = a.tie_diameter;
  v.tie_density = a.tie_density;
  v.tie_l1 = a.tie_length;
  return v;
}

void store_chair_values(const ChairValues& v, MADENG_AREA& a) {
  const auto word = [](int32_t n) { return static_cast<int16_t>(std::clamp<int32_t>(n, INT16_MIN, INT16_MAX)); };
  a.chair_grade = word(v.chair_grade);
  a.chair_diameter = word(v.chair_diameter);
  a.chair_density = v.chair_density;
  a.chair_sizes[0] = word(v.l1);
  a.chair_sizes[1] = word(v.l2);
  a.chair_sizes[2] = word(v.l3);
  a.chair_type = word(v.chair_type);
  a.tie_grade = word(v.tie_grade);
  a.tie_diameter = word(v.tie_diameter);
  a.tie_density = v.tie_density;
  a.tie_length = word(v.tie_l1);
}

ChairValues starting_chair_values() {
  // A slot that a cancelled sheet or an unusable pick gave back was never given values (its grade
  // word is 0, where a stored one holds 1 to 4): the values are those of the last slot below it that
  // was, as a deleted area keeps its own.
  for (int32_t k = area_limit(); k >= 1; --k)
    if (CMADENG.area(k).chair_grade != 0) return chair_values_of(CMADENG.area(k));
  return ChairValues{};
}

void GET_MADENGAREANO(int32_t& slot) {
  const int32_t n = area_limit();
  slot = 0;
  for (int32_t k = 1; k <= n; ++k) {
    if (CMADENG.area(k).in_use == 0) {
      slot = k;
      return;
    }
  }
  if (n < kMaxChairAreas) {
    CMADENG.count = n + 1;
    slot = n + 1;
  }
}

void GET_AREACORNERCOOR(const int32_t& n, float* x, float* y, int32_t& nc, const int32_t& slot) {
  nc = 0;
  const int32_t picked = std::min(n, kChairPickCorners);
  if (slot < 1 || slot > kMaxChairAreas || picked < 1 || !x || !y) return;
  MADENG_AREA& a = CMADENG.area(slot);
  SORT_REGIONCOOR(x, y, picked);

  // 2: each picked corner snaps to the nearest node inside or on the picked outline; the lowest
  // number wins a tie, and a node already taken adds nothing.
  std::vector<int32_t> near;
  for (int32_t node = 1, nodes = node_limit(); node <= nodes; ++node)
    if (point_near(picked, x, y, net_node_x(node), net_node_y(node)) != kOutside) near.push_back(node);
  int32_t taken[kMaxChairCorners] = {};
  int32_t count = 0;
  for (int32_t k = 0; k < picked; ++k) {
    int32_t best = 0;
    float nearest = kCornerSearch;
    for (int32_t node : near) {
      const float d = point_distance(x[k], y[k], net_node_x(node), net_node_y(node));
      if (d < nearest) {
        nearest = d;
        best = node;
      }
    }
    if (best == 0 || std::find(taken, taken + count, best) != taken + count) continue;
    // More distinct nodes than the record holds: the area cannot be stored.
    if (count == kMaxChairCorners) return;
    taken[count] = best;
    a.x[count] = net_node_x(best);
    a.y[count] = net_node_y(best);
    ++count;
  }
  nc = count;
  if (nc < kFewestCorners) return;

  // 3: counter-clockwise, the lowest corner kept first.
  double s = 0.0;
  for (int32_t k = 0; k < nc; ++k) {
    const int32_t p = k == 0 ? nc - 1 : k - 1;
    s += double{a.x[p]} * a.y[k] - double{a.x[k]} * a.y[p];
  }
  if (s < 0.0) {
    std::reverse(a.x + 1, a.x + nc);
    std::reverse(a.y + 1, a.y + nc);
    s = -s;
  }
  const double plan = s * 0.5 / 1000000.0;
  if (plan == 0.0) {
    nc = 0;
    return;
  }
  std::copy(a.x, a.x + nc, x);
  std::copy(a.y, a.y + nc, y);

  // 4, 5: the foundation beams and walls under the net lines.
  double strips = 0.0;
  for (int32_t l = 1, lines = line_limit(); l <= lines; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind != kNetLineFree && r.origin >= kOriginFoundationBeam) strips += beam_strip(r, nc, a.x, a.y);
  }
  a.net_area = static_cast<float>(plan - strips);
  if (a.net_area < 0.0f) nc = 0;
}

void MOVE_AREACORNERCOOR(const int32_t& nc, float* x, float* y, const int32_t&, int32_t& ok) {
  ok = 0;
  if (nc < 1 || !x || !y) return;
  const DragModes modes;
  float px = 0.0f, py = 0.0f;
  int32_t cursor = 0;
  for (;;) {
    step_prompt(GBK("请用光标选取: 要移动的角点,[Esc]结束选取\\"));
    float h = 0.0f, third = 0.0f;
    CFG_GETPICKBOX(cursor, h, third);
    const InputAnswer answer = ask_point(cursor, px, py);
    if (answer == InputAnswer::Point) break;
    if (answer == InputAnswer::Esc || answer == InputAnswer::End) return;
  }
  int32_t k = 0;
  float nearest = kDragSearch;
  for (int32_t i = 0; i < nc; ++i) {
    const float d = point_distance(px, py, x[i], y[i]);
    if (d < nearest) {
      nearest = d;
      k = i;
    }
  }
  const int32_t prev = k == 0 ? nc - 1 : k - 1, next = k == nc - 1 ? 0 : k + 1;
  CFG_XORMODE(1);
  CFG_STOREMODE(0);
  const GhostDrawing edges = [&](const float& gx, const float& gy) {
    CFG_LINE(x[prev], y[prev], gx, gy);
    CFG_LINE(gx, gy, x[next], y[next]);
  };
  float tx = x[k], ty = y[k];
  for (;;) {
    const InputAnswer answer = track_point(cursor, x[k], y[k], tx, ty, edges);
    if (answer == InputAnswer::Point) {
      x[k] = tx;
      y[k] = ty;
      ok = 1;
      return;
    }
    if (answer == InputAnswer::Esc || answer == InputAnswer::End) return;
  }
}

std::string chair_text(const MADENG_AREA& a) {
  AreaText t;
  t.grade(a.chair_grade).number(a.chair_diameter).add("(").two_decimals(a.chair_density).add(")-");
  t.number(a.chair_type).add(":").number(a.chair_sizes[0]);
  if (a.chair_type == 0) t.add("+2(").number(a.chair_sizes[1]).add("+").number(a.chair_sizes[2]).add(")");
  else if (a.chair_type == 1) t.add("+3*").number(a.chair_sizes[1]);
  else if (a.chair_type == 2) t.add("+4*").number(a.chair_sizes[1]);
  return t.str();
}

std::string tie_text(const MADENG_AREA& a) {
  AreaText t;
  t.grade(a.tie_grade).number(a.tie_diameter).add("(").two_decimals(a.tie_density).add(")-");
  t.number(a.tie_length).add("+12.5*").number(a.tie_diameter);
  return t.str();
}

void DRAW_SINGLEMADENG_INFORMATION(const int32_t& slot, const int32_t& colour) {
  if (slot < 1 || slot > kMaxChairAreas) return;
  const MADENG_AREA& a = CMADENG.area(slot);
  const int32_t nc = corners_of(a);
  if (nc < 1) return;
  CLAYREIN.pen_tag = 1;
  const int32_t layer = CLAYREIN.highlight_layer;
  CFG_PEN(layer, 0, 2, colour, CLAYREIN.pen_tag);
  float cx = 0.0f, cy = 0.0f;
  for (int32_t k = 0; k < nc; ++k) {
    const int32_t p = k == 0 ? nc - 1 : k - 1;
    CFG_LINE(a.x[p], a.y[p], a.x[k], a.y[k]);
    cx += a.x[k];
    cy += a.y[k];
  }
  cx /= static_cast<float>(nc);
  cy /= static_cast<float>(nc);
  CFG_PEN(layer, 0, 1, colour, CLAYREIN.pen_tag);
  draw_text(chair_text(a), cx, cy, 1);
  draw_text(tie_text(a), cx, cy, 3);
}

void SET_MADENG_REIN() {
  CFG_CLEARPROMPT();
  CFG_CLEARINPUT();
  ChairValues values = starting_chair_values();
  bool window = true;
  for (;;) {
    float px[kChairPickRoom] = {}, py[kChairPickRoom] = {};
    int32_t n = 0;
    InputAnswer answer = InputAnswer::Esc;
    if (window) {
      prompt(GBK("请用窗口选取: 布置马镫和拉接筋的区域,按[Tab]切换捕捉方式,[Esc]结束选取\\"));
      float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
      answer = ask_window(x1, y1, x2, y2);
      if (answer == InputAnswer::Point) {
        const float wx[4] = {x1, x2, x2, x1}, wy[4] = {y1, y1, y2, y2};
        std::copy(wx, wx + 4, px);
        std::copy(wy, wy + 4, py);
        n = 4;
      }
    } else {
      prompt(GBK("请用围区选取: 布置马镫和拉接筋的区域,按[Tab]切换捕捉方式,[Esc]结束选取\\"));
      answer = ask_polygon(n, px, py, kChairPickCorners);
      if (answer == InputAnswer::Point && n < 1) continue;
    }
    if (answer == InputAnswer::Tab) {
      window = !window;
      continue;
    }
    if (answer != InputAnswer::Point) return;

    int32_t slot = 0;
    GET_MADENGAREANO(slot);
    if (slot == 0) {
      int32_t code = kMessageAreasFull;
      ShowMessageByCode(code);
      return;
    }
    int32_t nc = 0;
    GET_AREACORNERCOOR(n, px, py, nc, slot);
    MADENG_AREA& a = CMADENG.area(slot);
    if (nc < kFewestCorners) {
      a.in_use = 0;
      continue;
    }
    if (!edit_values(values, a.net_area)) {
      a.in_use = 0;
      return;
    }
    a.in_use = 1;
    a.corner_count = static_cast<int16_t>(nc);
    store_chair_values(values, a);
    DRAW_SINGLEMADENG_INFORMATION(slot, kChairAreaColour);
  }
}

void DEL_MADENG_REIN() {
  float px = 0.0f, py = 0.0f;
  while (ask_area_point(GBK("请用光标选取: 要删除的马镫和拉接筋区域,[Esc]结束选取\\"), px, py)) {
    int32_t freed = 0;
    for (int32_t k = 1, n = area_limit(); k <= n; ++k) {
      MADENG_AREA& a = CMADENG.area(k);
      if (a.in_use == 0 || point_near(corners_of(a), a.x, a.y, px, py) != kInside) continue;
      a.in_use = 0;
      ++freed;
    }
    if (freed > 0) show_areas_again();
  }
}

void MODI_MADENG_REIN() {
  float px = 0.0f, py = 0.0f;
  while (ask_area_point(GBK("请用光标选取: 要修改数据的马镫和拉接筋区域,[Esc]结束选取\\"), px, py)) {
    const int32_t k = last_area_holding(px, py);
    if (k == 0) continue;
    DRAW_SINGLEMADENG_INFORMATION(k, kChairEditColour);
    MADENG_AREA& a = CMADENG.area(k);
    ChairValues values = chair_values_of(a);
    if (edit_values(values, a.net_area)) store_chair_values(values, a);
    show_areas_again();
  }
}

void MODI_MADENG_REINAREA() {
  float px = 0.0f, py = 0.0f;
  while (ask_area_point(GBK("请用光标选取: 要修改范围的马镫和拉接筋区域,[Esc]结束选取\\"), px, py)) {
    const int32_t k = last_area_holding(px, py);
    if (k == 0) continue;
    DRAW_SINGLEMADENG_INFORMATION(k, kChairEditColour);
    MADENG_AREA& a = CMADENG.area(k);
    const int32_t nc = corners_of(a);
    float x[kChairPickRoom] = {}, y[kChairPickRoom] = {};
    std::copy(a.x, a.x + nc, x);
    std::copy(a.y, a.y + nc, y);
    int32_t moved = 0;
    MOVE_AREACORNERCOOR(nc, x, y, kChairEditColour, moved);
    if (moved == 0) {
      DRAW_SINGLEMADENG_INFORMATION(k, kChairAreaColour);
      continue;
    }
    // Each corner goes 10 mm out along the bisector of its two edges (its neighbours as they stand,
    // the previous one already pushed), so that the corner nodes lie inside the outline the nodes
    // are searched in. The corners run counter-clockwise: the mean of the two directions, the next
    // one taken past the previous, points out of the area.
    for (int32_t i = 0; i < nc; ++i) {
      const int32_t p = i == 0 ? nc - 1 : i - 1, q = i == nc - 1 ? 0 : i + 1;
      float a1 = 0.0f, a2 = 0.0f;
      CFG_ANGLE(a1, x[i], y[i], x[p], y[p]);
      CFG_ANGLE(a2, x[i], y[i], x[q], y[q]);
      if (a1 > a2) a2 += 360.0f;
      const double b = (a1 + a2) * 0.5 * kPi / 180.0;
      x[i] += static_cast<float>(kOutwardPush * std::cos(b));
      y[i] += static_cast<float>(kOutwardPush * std::sin(b));
    }
    int32_t found = 0;
    GET_AREACORNERCOOR(nc, x, y, found, k);
    if (found < kFewestCorners)
      a.in_use = 0;
    else
      a.corner_count = static_cast<int16_t>(found);
    show_areas_again();
  }
}

}  // namespace qm
