// Chains of net lines point by point and rectangles of net lines, with the sketches of their two
// dialogs. Lines are stored as the other ways of adding them store theirs (net/net_add_lines.h).
#include "net/net_chains.h"

#include <algorithm>
#include <cmath>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "dialogs/input_dialogs.h"
#include "net/net_add_lines.h"
#include "net/net_nodes.h"

namespace qm {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// A chain point closer than this to the last one is no new point.
constexpr float kShortestChainStep = 10.0f;
// The coordinate sketch shows at least this much of the plane either way, with a tenth of it as
// margin; the rectangle sketch a half again as large as the rectangle, a quarter of it as margin.
constexpr float kLeastSketchExtent = 2000.0f;
constexpr int32_t kDisplayModeOfSketches = 7;

void draw_rectangle(const int32_t& length, const int32_t& width, const float& angle, const float& xc,
                    const float& yc) {
  float x[5] = {}, y[5] = {};
  GET_RECTANGLECOOR(length, width, angle, xc, yc, x, y);
  for (int k = 0; k < 4; ++k) CFG_LINE(x[k], y[k], x[k + 1], y[k + 1]);
}

}  // namespace

void GET_NETLINE_FIRSTPOINT(float& x, float& y, int32_t& status) {
  int32_t cursor = 0;
  float a = 0.0f;
  CFG_GETAPERTURE(cursor, a);
  status = kChainPointGiven;
  switch (ask_point(cursor, x, y)) {
    case InputAnswer::Point: {
      int32_t node = 0;
      GET_XY_NEAR_POINT(x, y, a, node);
      return;
    }
    case InputAnswer::Tab: status = kChainTab; return;
    case InputAnswer::Esc: status = kChainEscaped; return;
    default: status = kChainEnded; return;
  }
}

void GET_NETLINE_NEXTPOINT(int32_t& mode, const float& x1, const float& y1, float& x2, float& y2,
                           int32_t& status) {
  status = kChainTab;
  CFG_XORMODE(1);
  x2 = x1;
  y2 = y1;
  int32_t cursor = 0;
  float a = 0.0f;
  CFG_GETAPERTURE(cursor, a);
  const GhostDrawing ghost = [&](const float& gx, const float& gy) { CFG_LINE(x1, y1, gx, gy); };
  for (;;) {
    const InputAnswer answer = track_point(cursor, x1, y1, x2, y2, ghost);
    CFG_GETAPERTURE(cursor, a);
    if (answer == InputAnswer::Esc) {
      CFG_XORMODE(0);
      status = kChainEscaped;
      return;
    }
    if (answer == InputAnswer::Point) status = kChainPointGiven;
    else if (answer == InputAnswer::End) status = kChainEnded;
    else if (answer == InputAnswer::Tab) {
      // The exact point: the dialog opens on the cursor's last place; its Cancel goes back to the band.
      int32_t ok = 0;
      DLG_NODE_COORD(mode, x1, y1, x2, y2, ok, DRAWFIGURELINEDLG);
      if (ok == 1) status = kChainPointGiven;
    }
    if (status == kChainPointGiven || status == kChainEnded) break;
  }
  CFG_XORMODE(0);
  if (status == kChainPointGiven) {
    int32_t node = 0;
    GET_XY_NEAR_POINT(x2, y2, a, node);
  }
}

void ADD_CONTINUE_NETLINE() {
  SavedPenAndStoreMode saved;
  CFG_STOREMODE(0);
  set_net_pen(CLAYREIN.net_colour);
  name_net_layer();
  CFG_CLEARPROMPT();
  // The dialog's input mode lives for this command.
  int32_t mode = 0;
  set_net_pen(CLAYREIN.net_colour);
  step_prompt(GBK("请用光标: 点取增加网线的第一点:\\"));
  float x1 = 0.0f, y1 = 0.0f;
  int32_t status = kChainEnded;
  GET_NETLINE_FIRSTPOINT(x1, y1, status);
  if (status != kChainPointGiven) return;
  for (;;) {
    set_net_pen(CLAYREIN.net_colour);
    step_prompt(GBK("请用光标: 点取增加网线的下一点:\\"));
    float x2 = x1, y2 = y1;
    GET_NETLINE_NEXTPOINT(mode, x1, y1, x2, y2, status);
    if (status != kChainPointGiven) return;
    float d = 0.0f;
    TWOPOINTDISTANCE(x1, y1, x2, y2, d);
    if (d < kShortestChainStep) continue;
    CFG_STOREMODE(1);
    set_net_pen(CLAYREIN.net_colour + kMainSideColourStep);
    CFG_LINE(x1, y1, x2, y2);
    int32_t n1 = 0, n2 = 0, is_new = 0;
    ADD_NODENO(x1, y1, n1, is_new);
    ADD_NODENO(x2, y2, n2, is_new);
    store_new_netline(n1, n2, kOriginAxis);
    CFG_STOREMODE(0);
    x1 = x2;
    y1 = y2;
  }
}

void DRAWFIGURELINEDLG(const int32_t& w, const int32_t& h, const float& x1, const float& y1, const float& x2,
                       const float& y2) {
  SavedDrawingModes saved;
  CFG_XORMODE(0);
  CFG_STOREMODE(0);
  CFG_SETVIEWPORT(0, w - 1, 0, h - 1, 8);
  const float left = std::min(x1, x2), low = std::min(y1, y2);
  const float ax = x1 - left, ay = y1 - low, bx = x2 - left, by = y2 - low;
  const float ex = std::max(std::fabs(x2 - x1), kLeastSketchExtent) * 1.5f;
  const float ey = std::max(std::fabs(y2 - y1), kLeastSketchExtent) * 1.5f;
  CFG_SETWINDOW(w, h, ex, ey, 0.1f * ex, 0.1f * ey);
  CFG_SETDISPMODE(kDisplayModeOfSketches);
  float d = 0.0f;
  TWOPOINTDISTANCE(ax, ay, bx, by, d);
  CFG_CIRCLE(ax, ay, d / 20.0f);
  CFG_LINE(ax, ay, bx, by);
}

void ADD_RECTANGLE_NETLINE(int32_t& length, int32_t& width, float& angle, int32_t& mode) {
  SavedPenAndStoreMode saved;
  set_net_pen(CLAYREIN.net_colour);
  name_net_layer();
  float x = 0.0f, y = 0.0f;
  // The dialog works on copies: only a rectangle confirmed with both sizes is kept for the next
  // use, so that Cancel, and a zero size that counts as Cancel, leave the kept values as they were.
  int32_t l = length, w = width, chosen = mode;
  float a = angle;
  DLG_RECT_SIZE(l, w, a, x, y, chosen, DRAWFIGURERECTDLG);
  if (chosen == 2 || l == 0 || w == 0) return;
  length = l;
  width = w;
  angle = a;
  mode = chosen;
  if (mode == 1) {
    int32_t status = kRectangleCancelled;
    GET_RECTANGLESITE(length, width, angle, x, y, status);
    if (status != kRectanglePlaced) return;
  }
  int32_t cursor = 0, node = 0;
  float half = 0.0f, unused = 0.0f;
  CFG_GETPICKBOX(cursor, half, unused);
  GET_XY_NEAR_POINT(x, y, half, node);
  float cx[5] = {}, cy[5] = {};
  GET_RECTANGLECOOR(length, width, angle, x, y, cx, cy);
  for (int k = 0; k < 4; ++k) {
    float px = cx[k], py = cy[k], qx = cx[k + 1], qy = cy[k + 1];
    int32_t n1 = 0, n2 = 0, is_new = 0;
    ADD_NODENO(px, py, n1, is_new);
    ADD_NODENO(qx, qy, n2, is_new);
    if (store_new_netline(n1, n2, kOriginAxis) == 0) continue;
    set_net_pen(CLAYREIN.net_colour + kMainSideColourStep);
    CFG_LINE(px, py, qx, qy);
  }
  CFG_REDRAW();
}

void GET_RECTANGLESITE(const int32_t& length, const int32_t& width, const float& angle, float& x, float& y,
                       int32_t& status) {
  SavedDrawingModes saved;
  CFG_STOREMODE(0);
  CFG_XORMODE(1);
  status = kRectanglePlaced;
  const GhostDrawing ghost = [&](const float& gx, const float& gy) { draw_rectangle(length, width, angle, gx, gy); };
  for (;;) {
    const InputAnswer answer = track_point(0, 0.0f, 0.0f, x, y, ghost);
    if (answer == InputAnswer::Esc || answer == InputAnswer::End) {
      status = kRectangleCancelled;
      return;
    }
    if (answer != InputAnswer::Move) return;
  }
}

void GET_RECTANGLECOOR(const int32_t& length, const int32_t& width, const float& angle, const float& xc,
                       const float& yc, float* x, float* y) {
  const double a = angle * kDegree, b = (angle + 90.0) * kDegree;
  const double ux = std::cos(a) * length / 2, uy = std::sin(a) * length / 2;
  const double vx = std::cos(b) * width / 2, vy = std::sin(b) * width / 2;
  const double px[4] = {-ux - vx, ux - vx, ux + vx, vx - ux}, py[4] = {-uy - vy, uy - vy, uy + vy, vy - uy};
  for (int k = 0; k < 4; ++k) {
    x[k] = static_cast<float>(xc + px[k]);
    y[k] = static_cast<float>(yc + py[k]);
  }
  x[4] = x[0];
  y[4] = y[0];
}

void DRAWFIGURERECTDLG(const int32_t& w, const int32_t& h, const float& angle, const int32_t& length,
                       const int32_t& width) {
  SavedDrawingModes saved;
  CFG_STOREMODE(0);
  CFG_SETVIEWPORT(0, w - 1, 0, h - 1, 8);
  CFG_SETWINDOW(w, h, 1.5f * length, 1.5f * width, 0.25f * length, 0.25f * width);
  CFG_SETDISPMODE(kDisplayModeOfSketches);
  draw_rectangle(length, width, angle, length / 2.0f, width / 2.0f);
}

}  // namespace qm
