// Adding net lines by two nodes or by a node and a net line, and the slot, snap and two-point input
// that the other ways of adding lines and the pickers share. New lines are main sides (kind 11), so
// they serve at once as locating edges of through bars.
#include "net/net_add_lines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "net/net_index.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {
namespace {

// The host's node test counts a node within this of the snap square's sides as inside.
constexpr float kSnapSquareTolerance = 2.0f;
// The point-and-line rules: how far an existing line's direction may turn from the new line's and
// still continue it, and the tolerance of the crossings and of the perpendicular foot.
constexpr float kContinuationDegrees = 10.0f;
constexpr float kCrossingTolerance = 10.0f;
// The host's line-and-arc crossing takes a segment: a line from a point is given as a segment this
// long, far past any slab.
constexpr float kRayLength = 200000.0f;

int32_t line_limit() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }

// The rubber band from (x0, y0) to the cursor, drawn in exclusive-or mode with the current pen: it
// answers Point (the cursor's point in x, y), End or Esc; Tab and cursor moves go on. With
// `segment_tracking` the host's segment tracking sees each input's segment, and the one given.
InputAnswer rubber_band(const int32_t& cursor, const float& x0, const float& y0, float& x, float& y,
                        bool segment_tracking) {
  CFG_XORMODE(1);
  const GhostDrawing ghost = [&](const float& gx, const float& gy) { CFG_LINE(x0, y0, gx, gy); };
  InputAnswer answer;
  for (;;) {
    answer = track_point(cursor, x0, y0, x, y, ghost);
    if (answer == InputAnswer::Esc) break;
    if (segment_tracking) {
      CFG_SEGTRACK(x0, y0, x, y, 0.0f, 0.0f);
      if (answer == InputAnswer::Point) CFG_SEGDONE(x0, y0, x, y, 0.0f, 0.0f);
    }
    if (answer == InputAnswer::Point || answer == InputAnswer::End) break;
  }
  CFG_XORMODE(0);
  return answer;
}

// Where the line from (x1, y1) through (x2, y2) meets the target t, only on it: a straight target
// through the host's segment crossing, an arc through its line-and-arc crossing from (x1, y1).
bool line_meets_target(float x1, float y1, float x2, float y2, bool arc, const float* t, float& ex, float& ey) {
  // t: x1, y1, x2, y2 of the target's ends, then centre x, y, radius and the two angles.
  if (!arc) {
    float xi = 0, yi = 0;
    int32_t f1 = -1, f2 = -1;
    CFG_SEGINTERSECT(x1, y1, x2, y2, t[0], t[1], t[2], t[3], kCrossingTolerance, xi, yi, f1, f2);
    if (f2 <= 0) return false;
    ex = xi;
    ey = yi;
    return true;
  }
  const float d = std::hypot(x2 - x1, y2 - y1);
  if (d <= 0.0f) return false;
  float px = x1, py = y1;
  float qx = x1 + (x2 - x1) / d * kRayLength, qy = y1 + (y2 - y1) / d * kRayLength;
  int32_t found = 0;
  CFG_SEGPROJECT(t[4], t[5], t[6], t[7], t[8], px, py, qx, qy, kCrossingTolerance, found);
  if (found <= 0) return false;
  ex = px;
  ey = py;
  return true;
}

}  // namespace

SavedPenAndStoreMode::SavedPenAndStoreMode() {
  CFG_PEN(layer_, line_type_, width_, colour_, tag_);
  CFG_STOREMODE(store_mode_);
}

SavedPenAndStoreMode::~SavedPenAndStoreMode() {
  // Without a host nothing was read back: nothing to restore.
  if (layer_ != 9999) CFG_PEN(layer_, line_type_, width_, colour_, tag_);
  if (store_mode_ != 9999) CFG_STOREMODE(store_mode_);
}

void set_net_pen(int32_t colour) { CFG_PEN(CLAYREIN.net_layer, 0, 0, colour, 0); }

void name_net_layer() {
  const std::string& name = GBK("新网线");
  CFG_LAYERNAME(CLAYREIN.net_layer, 6, name.c_str(), static_cast<int32_t>(name.size()));
}

void GET_NETDATA_IDLESPACE(int32_t& l, int32_t& ok) {
  ok = 0;
  int32_t slot = 0;
  const int32_t count = line_limit();
  if (count < kMaxNetLines) {
    slot = count + 1;
    CNETDATA.netline_count = slot;
  } else {
    for (int32_t k = 1; k <= kMaxNetLines && slot == 0; ++k)
      if (CNETDATA.line(k).kind == kNetLineFree) slot = k;
  }
  if (slot == 0) {
    CFG_CLEARPROMPT();
    prompt(GBK(" 网线太多> 5000 !\\"));
    return;
  }
  // A freed slot still holds the arc centre, angles, levels and value of the line it had: a new
  // straight line in an old arc's slot would be drawn as that arc.
  clear_netline_record(CNETDATA.line(slot));
  // A deleted line whose slot a new line takes can no longer be restored: restoring it would change
  // the new line.
  forget_undo_entry(UndoList::NetLines, static_cast<int16_t>(slot));
  l = slot;
  ok = 1;
}

int32_t store_new_netline(int32_t n1, int32_t n2, int8_t origin) {
  NetLookups plain(false);
  return store_new_netline(plain, n1, n2, origin);
}

int32_t store_new_netline(NetLookups& net, int32_t n1, int32_t n2, int8_t origin) {
  if (n1 < 1 || n2 < 1 || n1 > kMaxNetNodes || n2 > kMaxNetNodes || n1 == n2) return 0;
  if (net.line_between(n1, n2) != 0) return 0;
  int32_t i = n1, j = n2, swapped = 0;
  GET_NETLINENODENO_I_J(i, j, swapped);
  int32_t l = 0, ok = 0;
  GET_NETDATA_IDLESPACE(l, ok);
  if (ok != 1) return 0;
  NETLINE_RECORD& r = CNETDATA.line(l);
  r.kind = kNetLineMainSide;
  r.node_i = static_cast<int16_t>(i);
  r.node_j = static_cast<int16_t>(j);
  r.radius = 0;
  r.origin = origin;
  net.line_changed(l);
  return l;
}

void GET_XY_NEAR_POINT(float& x, float& y, const float& a, int32_t& node) {
  node = 0;
  const float sx[4] = {x - a, x + a, x + a, x - a};
  const float sy[4] = {y - a, y - a, y + a, y + a};
  const int32_t count = line_limit();
  for (int32_t l = 1; l <= count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    for (int32_t n : {static_cast<int32_t>(r.node_i), static_cast<int32_t>(r.node_j)}) {
      const float nx = net_node_x(n), ny = net_node_y(n);
      int32_t inside = 0;
      CFG_PTINPOLYTOL(4, sx, sy, nx, ny, inside, kSnapSquareTolerance);
      if (inside != 0) {
        node = n;
        x = nx;
        y = ny;
        return;
      }
    }
  }
}

void GET_XY_NEARNETLINE(const int32_t& n, const float& x, const float& y, const float& h, const float* px,
                        const float* py, int32_t& line) {
  line = 0;
  const int32_t count = line_limit();
  for (int32_t l = 1; l <= count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    const float radius = static_cast<float>(r.radius) * 0.1f;
    bool hit = false;
    if (radius < kStraightBelowRadius) {
      int32_t touched = 0;
      CHECK_TOUCHSNAP(n, px, py, net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j),
                      net_node_y(r.node_j), touched);
      hit = touched == 1;
    } else if (r.node_i != r.node_j) {
      const float xc = net_node_x(r.arc_centre), yc = net_node_y(r.arc_centre);
      float d = 0.0f;
      TWOPOINTDISTANCE(xc, yc, x, y, d);
      if (std::fabs(d - radius) <= h) {
        float a = 0.0f;
        CFG_ANGLE(a, xc, yc, x, y);
        const float a1 = static_cast<float>(r.arc_start) * 0.001f, a2 = static_cast<float>(r.arc_end) * 0.001f;
        hit = (a >= a1 && a <= a2) || (a + 360.0f >= a1 && a + 360.0f <= a2);
      }
    }
    if (hit) {
      line = l;
      return;
    }
  }
}

void GET_NODE_NEARPOINT(const int32_t& n, int32_t* lines, int32_t* nodes, float* angles, int32_t& count,
                        const int32_t& room) {
  count = 0;
  const int32_t limit = std::max(room, 0);
  const int32_t total = line_limit();
  for (int32_t l = 1; l <= total && count < limit; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineFree) continue;
    int32_t far = 0;
    if (r.node_i == n) far = r.node_j;
    else if (r.node_j == n) far = r.node_i;
    else continue;
    lines[count] = l;
    nodes[count] = far;
    CFG_ANGLE(angles[count], net_node_x(n), net_node_y(n), net_node_x(far), net_node_y(far));
    ++count;
  }
  // Selection: the smallest angle of the rest, the first of equal angles, into each place.
  for (int32_t k = 0; k + 1 < count; ++k) {
    int32_t least = k;
    for (int32_t m = k + 1; m < count; ++m)
      if (angles[m] < angles[least]) least = m;
    if (least == k) continue;
    std::swap(angles[k], angles[least]);
    std::swap(lines[k], lines[least]);
    std::swap(nodes[k], nodes[least]);
  }
}

void GET_ADDLINE_TWOPOINTCOOR(float* x, float* y, const int32_t& mode, int32_t& status) {
  for (;;) {
    prompt(GBK("请用光标输入: 第一点。[Esc] 中断\\"));
    int32_t cursor = 0;
    float a = 0.0f;
    CFG_GETAPERTURE(cursor, a);
    status = kPointsGiven;
    const InputAnswer first = ask_point(cursor, x[0], y[0]);
    if (first != InputAnswer::Point) {
      status = first == InputAnswer::Tab ? kPointsTabFirst : kPointsEnded;
      return;
    }
    prompt(GBK("请用光标输入: 第二点。[Esc] 中断\\"));
    int32_t first_node = 0;
    if (mode == 0) {
      GET_XY_NEAR_POINT(x[0], y[0], a, first_node);
      if (first_node == 0) continue;
    }
    x[1] = x[0];
    y[1] = y[0];
    for (;;) {
      const InputAnswer second = rubber_band(cursor, x[0], y[0], x[1], y[1], false);
      if (second != InputAnswer::Point) {
        status = kPointsEnded;
        return;
      }
      if (mode != 0) return;
      int32_t second_node = 0;
      GET_XY_NEAR_POINT(x[1], y[1], a, second_node);
      if (second_node != 0 && second_node != first_node) return;
    }
  }
}

void GET_ADDLINE_ONEPOINTONENETLINE(float* x, float* y, int32_t& line, int32_t& status) {
  line = 0;
  for (;;) {
    prompt(GBK("请用光标选取: 第一点。[Esc] 中断\\"));
    int32_t cursor = 0;
    float a = 0.0f;
    CFG_GETAPERTURE(cursor, a);
    status = kPointsGiven;
    if (ask_point(cursor, x[0], y[0]) != InputAnswer::Point) {
      status = kPointsEnded;
      return;
    }
    int32_t node = 0;
    GET_XY_NEAR_POINT(x[0], y[0], a, node);
    if (node == 0) continue;
    prompt(GBK("请用光标选取: 一网线。[Esc] 中断\\"));
    x[1] = x[0];
    y[1] = y[0];
    for (;;) {
      if (rubber_band(cursor, x[0], y[0], x[1], y[1], true) != InputAnswer::Point) {
        status = kPointsEnded;
        return;
      }
      const float sx[4] = {x[1] - a, x[1] + a, x[1] + a, x[1] - a};
      const float sy[4] = {y[1] - a, y[1] - a, y[1] + a, y[1] + a};
      GET_XY_NEARNETLINE(4, x[1], y[1], a, sx, sy, line);
      if (line != 0) return;
    }
  }
}

void ADD_TWOPOINT_NETLINE() {
  SavedPenAndStoreMode saved;
  CFG_STOREMODE(0);
  set_net_pen(CLAYREIN.net_colour);
  name_net_layer();
  for (;;) {
    step_prompt(GBK("请用光标: 点取两点增加一网格线。\\"));
    float x[2] = {}, y[2] = {};
    int32_t status = kPointsEnded;
    GET_ADDLINE_TWOPOINTCOOR(x, y, 0, status);
    if (status != kPointsGiven) break;
    CFG_STOREMODE(1);
    set_net_pen(CLAYREIN.net_colour + kMainSideColourStep);
    CFG_LINE(x[0], y[0], x[1], y[1]);
    int32_t n1 = 0, n2 = 0, is_new = 0;
    ADD_NODENO(x[0], y[0], n1, is_new);
    ADD_NODENO(x[1], y[1], n2, is_new);
    store_new_netline(n1, n2, kOriginAxis);
    CFG_STOREMODE(0);
  }
}

void ADD_POINTLINE_NETLINE() {
  SavedPenAndStoreMode saved;
  CFG_STOREMODE(0);
  set_net_pen(CLAYREIN.net_colour + kMainSideColourStep);
  name_net_layer();
  std::vector<int32_t> at_lines(kMostLinesAtNode), at_nodes(kMostLinesAtNode);
  std::vector<float> at_angles(kMostLinesAtNode);
  for (;;) {
    step_prompt(GBK("请用光标: 点取一点和一网线增加一网格线。\\"));
    float x[2] = {}, y[2] = {};
    int32_t target = 0, status = kPointsEnded;
    GET_ADDLINE_ONEPOINTONENETLINE(x, y, target, status);
    if (status != kPointsGiven) break;

    int32_t n1 = 0, is_new = 0;
    ADD_NODENO(x[0], y[0], n1, is_new);
    int32_t count = 0;
    GET_NODE_NEARPOINT(n1, at_lines.data(), at_nodes.data(), at_angles.data(), count, kMostLinesAtNode);
    float t[9] = {};  // the target's ends, then centre, radius and angles
    GET_NETLINE_REALCOOR(target, t[0], t[1], t[2], t[3], t[6], t[4], t[5], t[7], t[8]);
    // The geometry routine takes a radius of 10 mm or more as an arc, and so does this.
    const bool arc = t[6] >= kStraightBelowRadius;

    // A line at the start node running straight away from the target continues the new line
    // backwards; of several, the last in angle order.
    float back = 0.0f;
    CFG_ANGLE(back, x[1], y[1], x[0], y[0]);
    int32_t far = 0;
    for (int32_t k = 0; k < count; ++k) {
      const float turn = std::fabs(at_angles[k] - back);
      if (turn < kContinuationDegrees || turn > 360.0f - kContinuationDegrees) far = at_nodes[k];
    }

    float ex = 0.0f, ey = 0.0f;
    bool found = far != 0 && line_meets_target(net_node_x(far), net_node_y(far), x[0], y[0], arc, t, ex, ey);
    if (!found && !arc) {
      float fx = 0.0f, fy = 0.0f, d = 0.0f;
      CFG_PTSEGDIST(t[0], t[1], t[2], t[3], x[0], y[0], kCrossingTolerance, fx, fy, d);
      int32_t where = 0;
      MIDPOINT(fx, fy, t[0], t[1], t[2], t[3], kCrossingTolerance, where);
      if (where == 3) {
        ex = fx;
        ey = fy;
        found = true;
      }
    }
    if (!found) found = line_meets_target(x[0], y[0], x[1], y[1], arc, t, ex, ey);
    if (!found) continue;

    int32_t end = 0;
    ADD_NODENO(ex, ey, end, is_new);
    if (end == 0) continue;  // no node number left for it
    CFG_STOREMODE(1);
    set_net_pen(CLAYREIN.net_colour + kMainSideColourStep);
    CFG_LINE(x[0], y[0], ex, ey);
    // A node on a main side is offered when main sides are divided at nodes.
    if (end >= 1 && end <= kMaxNetNodes && CNETDATA.line(target).kind >= 10) CNETDATA.used(end) = 1;
    store_new_netline(n1, end, kOriginAxis);
    CFG_STOREMODE(0);
  }
}

}  // namespace qm
