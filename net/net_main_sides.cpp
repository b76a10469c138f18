// Restoring a deleted net line, dividing main sides at nodes and merging them there, and the node
// picker of the purple marks.
#include "net/net_main_sides.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "base/cfg.h"
#include "base/dimensions.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/net_data.h"
#include "dialogs/prompt_dialogs.h"
#include "net/net_add_lines.h"
#include "net/net_display.h"
#include "net/netline_geometry.h"

namespace qm {
namespace {

// The nearness of a node to a main side it divides, and its angular inset from an arc's ends.
constexpr float kOnSideTolerance = 10.0f;
constexpr float kArcInsetDegrees = 0.1f;
// The merge's limits: radii and centres within this (mm), directions within this (degrees).
constexpr float kMergeTolerance = 10.0f;
constexpr float kMergeDegrees = 0.1f;
// The host's node test: a node within this of the pick square's or polygon's sides is inside.
constexpr float kNodePickTolerance = 2.0f;
constexpr int32_t kPickCorners = 50;
// The purple marks of the candidates.
constexpr int32_t kMarkWidth = 6;
constexpr int32_t kMarkColour = 5;
constexpr int32_t kCaptionPlain = 0;
constexpr int32_t kMergeWhich = 1;
constexpr int32_t kDivideWhich = 2;

int32_t line_limit() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }
int32_t node_limit() { return std::clamp(CNETDATA.node_count, 0, kMaxNetNodes); }
bool is_line(int32_t l) { return l >= 1 && l <= kMaxNetLines; }
bool is_node(int32_t n) { return n >= 1 && n <= kMaxNetNodes; }

// An arc by the net-line geometry's rule: a stored radius of 10 mm or more.
bool is_arc(const NETLINE_RECORD& r) { return static_cast<float>(r.radius) * 0.1f >= kStraightBelowRadius; }

int32_t thousandths(double degrees) { return static_cast<int32_t>(std::lround(degrees * 1000.0)); }

float angle_from(float xc, float yc, int32_t n) {
  float a = 0.0f;
  CFG_ANGLE(a, xc, yc, net_node_x(n), net_node_y(n));
  return a;
}

void draw_line_shape(const NETLINE_RECORD& r) {
  if (is_arc(r) && is_node(r.arc_centre)) {
    CFG_ARC(net_node_x(r.arc_centre), net_node_y(r.arc_centre), static_cast<float>(r.radius) * 0.1f,
            static_cast<float>(r.arc_start) * 0.001f, static_cast<float>(r.arc_end) * 0.001f);
  } else {
    CFG_LINE(net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j), net_node_y(r.node_j));
  }
}

// Purple marks at the nodes whose entry is 2; whether there was one.
bool mark_candidates(const std::vector<int32_t>& flags) {
  bool any = false;
  for (int32_t n = 1, count = node_limit(); n <= count; ++n) {
    if (flags[static_cast<size_t>(n - 1)] != 2) continue;
    if (!any) CFG_PEN(CLAYREIN.highlight_layer, 0, kMarkWidth, kMarkColour, 0);
    any = true;
    CFG_MARKPOINT(net_node_x(n), net_node_y(n));
  }
  return any;
}

void show_message(const char* text) {
  CFG_CLEARPROMPT();
  prompt(GBK(text));
}

// ---- dividing ----

// Whether node n lies inside the main side l whose geometry is given.
bool inside_side(int32_t n, float x1, float y1, float x2, float y2, float r, float xc, float yc, float a1, float a2) {
  const float nx = net_node_x(n), ny = net_node_y(n);
  if (r >= kStraightBelowRadius) {
    float d = 0.0f;
    TWOPOINTDISTANCE(xc, yc, nx, ny, d);
    if (std::fabs(d - r) > kOnSideTolerance) return false;
    float a = 0.0f;
    CFG_ANGLE(a, xc, yc, nx, ny);
    if (a < a1) a += 360.0f;
    return a1 + kArcInsetDegrees <= a && a <= a2 - kArcInsetDegrees;
  }
  int32_t where = 0;
  MIDPOINT(nx, ny, x1, y1, x2, y2, kOnSideTolerance, where);
  return where == 3;
}

// The angles of an arc piece from its own end nodes, in thousandths of a degree.
void arc_angles_from_ends(NETLINE_RECORD& r) {
  const float xc = net_node_x(r.arc_centre), yc = net_node_y(r.arc_centre);
  const double ai = angle_from(xc, yc, r.node_i), aj = angle_from(xc, yc, r.node_j);
  const double d = ai - aj;
  double start = ai, end = aj;
  if (d < -180.0) {
    start = aj;
    end = ai + 360.0;
  } else if (d > 180.0) {
    end = aj + 360.0;
  } else if (end < start) {
    std::swap(start, end);
  }
  r.arc_start = thousandths(start);
  r.arc_end = thousandths(end);
}

// Divides main side l at node n: l keeps the piece to n, a copy in a slot of its own the piece from
// n. With no slot left the slot routine says so and l stays whole.
void divide_at(int32_t n, int32_t l) {
  if (!is_line(l)) return;
  int32_t m = 0, ok = 0;
  GET_NETDATA_IDLESPACE(m, ok);
  if (ok != 1) return;
  NETLINE_RECORD& piece = CNETDATA.line(l);
  NETLINE_RECORD& rest = CNETDATA.line(m);
  rest = piece;
  int32_t i = piece.node_i, j = n, swapped = 0;
  GET_NETLINENODENO_I_J(i, j, swapped);
  piece.node_i = static_cast<int16_t>(i);
  piece.node_j = static_cast<int16_t>(j);
  i = n;
  j = rest.node_j;
  GET_NETLINENODENO_I_J(i, j, swapped);
  rest.node_i = static_cast<int16_t>(i);
  rest.node_j = static_cast<int16_t>(j);
  if (is_arc(piece)) {
    arc_angles_from_ends(piece);
    arc_angles_from_ends(rest);
  }
}

// ---- merging ----

struct MergeNodes {
  std::vector<int32_t> count;                                     // main sides ending at the node
  std::vector<std::array<int32_t, kMergeNeighbourRoom>> far_end;  // their far ends, the first six
  std::vector<std::array<int32_t, 2>> side;                       // the two sides of a candidate
};

// The first live main side stored as the ordered pair of nodes p and q, 0 when none.
int32_t main_side_between(int32_t p, int32_t q) {
  int32_t i = p, j = q, swapped = 0;
  GET_NETLINENODENO_I_J(i, j, swapped);
  for (int32_t l = 1, count = line_limit(); l <= count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind == kNetLineMainSide && r.node_i == i && r.node_j == j) return l;
  }
  return 0;
}

// The smaller difference of two directions in degrees, across 0 and 360 as well.
float direction_difference(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

bool sides_continue(int32_t l1, int32_t l2) {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r1 = 0, xc1 = 0, yc1 = 0, a1 = 0, a2 = 0;
  float u1 = 0, v1 = 0, u2 = 0, v2 = 0, r2 = 0, xc2 = 0, yc2 = 0, b1 = 0, b2 = 0;
  GET_NETLINE_REALCOOR(l1, x1, y1, x2, y2, r1, xc1, yc1, a1, a2);
  GET_NETLINE_REALCOOR(l2, u1, v1, u2, v2, r2, xc2, yc2, b1, b2);
  if (!(r1 + r2 <= kMergeTolerance || r1 * r2 >= kMergeTolerance)) return false;
  if (std::fabs(r1 - r2) > kMergeTolerance) return false;
  if (r1 <= kMergeTolerance) {
    float d1 = 0.0f, d2 = 0.0f;
    CFG_ANGLE(d1, x1, y1, x2, y2);
    CFG_ANGLE(d2, u1, v1, u2, v2);
    return direction_difference(d1, d2) <= kMergeDegrees;
  }
  float d = 0.0f;
  TWOPOINTDISTANCE(xc1, yc1, xc2, yc2, d);
  return d <= kMergeTolerance;
}

// Steps 1 and 2 of the merge: the used flags of the ends of main sides, the sides and far ends at
// each node, and count 2 left only at the candidates.
void find_merge_nodes(MergeNodes& m) {
  const size_t nodes = static_cast<size_t>(kMaxNetNodes);
  m.count.assign(nodes, 0);
  m.far_end.assign(nodes, {});
  m.side.assign(nodes, {});
  std::fill(std::begin(CNETDATA.node_used), std::end(CNETDATA.node_used), 0);
  for (int32_t l = 1, count = line_limit(); l <= count; ++l) {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    if (r.kind != kNetLineMainSide || !is_node(r.node_i) || !is_node(r.node_j)) continue;
    for (const auto& [end, far] : {std::pair<int32_t, int32_t>{r.node_i, r.node_j}, {r.node_j, r.node_i}}) {
      CNETDATA.used(end) = 1;
      const size_t e = static_cast<size_t>(end - 1);
      const int32_t k = m.count[e]++;
      if (k < kMergeNeighbourRoom) m.far_end[e][static_cast<size_t>(k)] = far;
      if (k < 2) m.side[e][static_cast<size_t>(k)] = l;
    }
  }
  for (size_t e = 0; e < nodes; ++e) {
    if (m.count[e] != 2) {
      m.count[e] = 0;
      continue;
    }
    // Two sides between the same two nodes close no line through the node.
    if (m.far_end[e][0] == m.far_end[e][1] || !sides_continue(m.side[e][0], m.side[e][1])) m.count[e] = 0;
  }
}

// Step 5.2: the angles of the merged arc L1, whose old angles and L2's are given.
void merged_arc_angles(NETLINE_RECORD& r, const NETLINE_RECORD& gone) {
  const float xc = net_node_x(r.arc_centre), yc = net_node_y(r.arc_centre);
  const double ai = angle_from(xc, yc, r.node_i), aj = angle_from(xc, yc, r.node_j);
  const double d = std::round(ai - aj);
  if (d < -180.0) {
    r.arc_start = thousandths(aj);
    r.arc_end = thousandths(ai + 360.0);
  } else if (d > 180.0) {
    r.arc_start = thousandths(ai);
    r.arc_end = thousandths(aj + 360.0);
  } else {
    const int32_t start = std::min({r.arc_start, r.arc_end, gone.arc_start, gone.arc_end});
    const int32_t end = std::max({r.arc_start, r.arc_end, gone.arc_start, gone.arc_end});
    r.arc_start = start;
    r.arc_end = end;
  }
}

void replace_far_end(MergeNodes& m, int32_t at, int32_t from, int32_t to) {
  if (!is_node(at)) return;
  auto& far = m.far_end[static_cast<size_t>(at - 1)];
  std::replace(far.begin(), far.end(), from, to);
}

// Step 5 at node n: the sides are found again from n's far ends as they are now, since an earlier
// merge may have freed a side found when the candidates were listed.
void merge_at(MergeNodes& m, int32_t n, std::vector<NetLineMerge>& merged) {
  const size_t e = static_cast<size_t>(n - 1);
  const int32_t a = m.far_end[e][0], b = m.far_end[e][1];
  if (!is_node(a) || !is_node(b) || a == b) return;
  const int32_t l1 = main_side_between(n, a), l2 = main_side_between(n, b);
  if (l1 == 0 || l2 == 0 || l1 == l2) return;
  NETLINE_RECORD& kept = CNETDATA.line(l1);
  const NETLINE_RECORD& gone = CNETDATA.line(l2);
  CNETDATA.line(l2).kind = kNetLineFree;
  int32_t i = a, j = b, swapped = 0;
  GET_NETLINENODENO_I_J(i, j, swapped);
  kept.node_i = static_cast<int16_t>(i);
  kept.node_j = static_cast<int16_t>(j);
  if (is_arc(kept)) merged_arc_angles(kept, gone);
  replace_far_end(m, a, n, b);
  replace_far_end(m, b, n, a);
  m.count[e] = 0;
  merged.push_back({l1, l2});
}

// ---- node picking ----

const char* node_prompt(int32_t mode, int32_t which) {
  if (which == kMergeWhich) {
    if (mode == kPickWindow) return "请用窗口选取: 合并边界需删除的紫色节点[Tab]切换捕捉方式, [Esc]结束选取\\";
    if (mode == kPickPolygon) return "请用围区选取: 合并边界需删除的紫色节点[Tab]切换捕捉方式, [Esc]结束选取\\";
    return "请用光标选取: 合并边界需删除的紫色节点[Tab]切换捕捉方式, [Esc]结束选取\\";
  }
  if (mode == kPickWindow) return "请用窗口选取: 分断边界需增加的紫色节点[Tab]切换捕捉方式, [Esc]结束选取\\";
  if (mode == kPickPolygon) return "请用围区选取: 分断边界需增加的紫色节点[Tab]切换捕捉方式, [Esc]结束选取\\";
  return "请用光标选取: 分断边界需增加的紫色节点[Tab]切换捕捉方式, [Esc]结束选取\\";
}

bool node_inside(int32_t corners, const float* x, const float* y, int32_t node) {
  int32_t f = 0;
  CFG_PTINPOLYTOL(corners, x, y, net_node_x(node), net_node_y(node), f, kNodePickTolerance);
  return f != 0;
}

}  // namespace

void RESUME_DEL_NETLINE() {
  EditSession stack(UndoList::NetLines);
  int16_t entry = 0;
  for (;;) {
    if (!stack.take_back(entry)) {
      show_message("提示：没有可恢复的网线。\\");
      return;
    }
    if (is_line(entry) && CNETDATA.line(entry).kind == kNetLineFree) break;
  }
  NETLINE_RECORD& r = CNETDATA.line(entry);
  const bool main_side = r.origin == kOriginOutline;
  r.kind = main_side ? kNetLineMainSide : kNetLineOrdinary;
  SavedPenAndStoreMode saved;
  CFG_STOREMODE(1);
  set_net_pen(CLAYREIN.net_colour + (main_side ? kMainSideColourStep : 0));
  draw_line_shape(r);
}

void find_cut_nodes(NetLookups& lookups, int32_t* lineof, int32_t* flags) {
  std::fill(lineof, lineof + kMaxNetNodes, 0);
  std::fill(flags, flags + kMaxNetNodes, 0);
  std::vector<int32_t> near;
  for (int32_t l = 1, count = line_limit(); l <= count; ++l) {
    if (CNETDATA.line(l).kind != kNetLineMainSide) continue;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, xc = 0, yc = 0, a1 = 0, a2 = 0;
    GET_NETLINE_REALCOOR(l, x1, y1, x2, y2, r, xc, yc, a1, a2);
    // The box the node must lie in, a little wider than the tolerance; the test below decides.
    const float reach = kOnSideTolerance + 1.0f;
    if (r >= kStraightBelowRadius) {
      lookups.nodes_in_box(xc - r - reach, yc - r - reach, xc + r + reach, yc + r + reach, near);
    } else {
      lookups.nodes_in_box(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                           std::max(y1, y2) + reach, near);
    }
    for (int32_t n : near) {
      const size_t at = static_cast<size_t>(n - 1);
      if (CNETDATA.used(n) == 0 || flags[at] == 2) continue;
      if (!inside_side(n, x1, y1, x2, y2, r, xc, yc, a1, a2)) continue;
      flags[at] = 2;
      lineof[at] = l;
    }
  }
}

void GET_CUTNETLINENODE(int32_t* lineof, int32_t* flags) {
  NetLookups lookups(true);
  find_cut_nodes(lookups, lineof, flags);
}

void SNAP_NODE(const int32_t& which, int32_t* flags, int16_t* list, int32_t& n, int32_t& status) {
  status = 0;
  CFG_CLEARPROMPT();
  int32_t mode = kPickCursor;
  const int32_t nodes = node_limit();
  auto take = [&](int32_t node) {
    if (n >= kPickedNodeRoom) return;
    list[n++] = static_cast<int16_t>(node);
    flags[node - 1] = -2;
    DELETE_POINT(CLAYREIN.highlight_layer, net_node_x(node), net_node_y(node));
  };
  auto candidate = [&](int32_t node) { return flags[node - 1] == 2; };
  n = std::clamp(n, 0, kPickedNodeRoom);
  for (;;) {
    prompt(GBK(node_prompt(mode, which)));
    InputAnswer answer = InputAnswer::Esc;
    if (mode == kPickWindow) {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      answer = ask_window(x1, y1, x2, y2);
      if (answer == InputAnswer::Point) {
        const float x[4] = {x1, x2, x2, x1}, y[4] = {y1, y1, y2, y2};
        for (int32_t node = 1; node <= nodes; ++node)
          if (candidate(node) && node_inside(4, x, y, node)) take(node);
        continue;
      }
    } else if (mode == kPickPolygon) {
      int32_t corners = 0;
      float x[kPickCorners] = {}, y[kPickCorners] = {};
      answer = ask_polygon(corners, x, y, kPickCorners);
      if (answer == InputAnswer::Point) {
        for (int32_t node = 1; node <= nodes && corners > 0; ++node)
          if (candidate(node) && node_inside(corners, x, y, node)) take(node);
        continue;
      }
    } else {
      int32_t cursor = 0;
      float h = 0.0f, third = 0.0f;
      CFG_GETPICKBOX(cursor, h, third);
      float px = 0.0f, py = 0.0f;
      answer = ask_point(cursor, px, py);
      if (answer == InputAnswer::Point) {
        const float x[4] = {px - h, px + h, px + h, px - h}, y[4] = {py - h, py - h, py + h, py + h};
        for (int32_t node = 1; node <= nodes; ++node) {
          if (candidate(node) && node_inside(4, x, y, node)) {
            take(node);
            break;
          }
        }
        continue;
      }
    }
    if (answer == InputAnswer::Esc) {
      n = 0;
      break;
    }
    if (answer == InputAnswer::End) break;
    if (answer == InputAnswer::Tab) switch_pick_mode(mode, kCaptionPlain, kPickModesButTwoPoints, DLG_PICK_MODE);
  }
  status = -1;
}

void ADD_SPANREIN_NETLINENODE() {
  std::vector<int32_t> lineof(static_cast<size_t>(kMaxNetNodes)), flags(static_cast<size_t>(kMaxNetNodes));
  // The nodes stay where they are while main sides are divided: one index serves every search.
  NetLookups lookups(true);
  find_cut_nodes(lookups, lineof.data(), flags.data());
  const bool any = mark_candidates(flags);
  if (!any) {
    show_message("没有可分断的板边界 !\\");
  } else {
    CLAYREIN.start_count = 0;
    int32_t status = 0;
    SNAP_NODE(kDivideWhich, flags.data(), CLAYREIN.start_lines, CLAYREIN.start_count, status);
    const int32_t picked = std::clamp(CLAYREIN.start_count, 0, kPickedNodeRoom);
    for (int32_t k = 0; k < picked; ++k) {
      const int32_t n = CLAYREIN.start_lines[k];
      // A node that an earlier split made an end of both pieces is no longer inside a side.
      if (!is_node(n) || flags[static_cast<size_t>(n - 1)] == 0) continue;
      divide_at(n, lineof[static_cast<size_t>(n - 1)]);
      find_cut_nodes(lookups, lineof.data(), flags.data());
    }
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  if (any) CFG_REDRAW();
}

void merge_main_sides_at_picked_nodes(std::vector<NetLineMerge>& merged) {
  MergeNodes m;
  find_merge_nodes(m);
  std::vector<int32_t>& count = m.count;
  const bool any = mark_candidates(count);
  if (!any) {
    show_message("没有可合并的板边界 !\\");
  } else {
    CLAYREIN.start_count = 0;
    int32_t status = 0;
    SNAP_NODE(kMergeWhich, count.data(), CLAYREIN.start_lines, CLAYREIN.start_count, status);
    const int32_t picked = std::clamp(CLAYREIN.start_count, 0, kPickedNodeRoom);
    for (int32_t k = 0; k < picked; ++k) {
      const int32_t n = CLAYREIN.start_lines[k];
      if (is_node(n)) merge_at(m, n, merged);
    }
  }
  CFG_CLEARLAYER(CLAYREIN.highlight_layer);
  int32_t no_numbers = 0;
  SHOW_CODE(no_numbers);
  if (any) CFG_REDRAW();
}

}  // namespace qm
