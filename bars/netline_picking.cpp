// Picking net lines: the pick loop with its own kept mode, the eligibility of lines, the hit and
// batch tests, the repeat and validity rules, and the point routines of the layout commands.
#include "bars/netline_picking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "bars/bar_picking.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "blocks/param_blocks.h"
#include "dialogs/prompt_dialogs.h"
#include "net/net_add_lines.h"
#include "net/net_nodes.h"
#include "net/netline_geometry.h"

namespace qm {
namespace {

// The pick mode of the net-line picker, kept from call to call apart from the bar picker's.
int32_t kept_mode = 0;
// The mode outlives the call that set it, so this names the routine that puts it back to 0;
// SNAP_SITE_NET passes the kept value through kept_pick_mode before using it.
const ModuleStatePiece kKeptMode("net-line pick mode", [] { kept_mode = 0; });

constexpr int32_t kCaptionPlain = 0;
constexpr float kInsideTolerance = 10.0f;
constexpr int32_t kTabAnswered = 10;
// Capacity of a pick list: counts are clamped to it before a list is indexed, so a damaged count
// cannot lead past the array.
constexpr int32_t kMostPicks = kPickedNetLineRoom;

// Indexed by target number, so a new text goes at the end: one put in the middle would shift the
// prompts after it. Slots 1 and 2 stay null because target_text answers those targets before it
// reads the table.
const char* const kTargetTexts[] = {
    "选取: 支座钢筋定位边(网线),",
    nullptr,  // targets 1 and 2 by the variant
    nullptr,
    "选取: 要删除的网线,",
    "选取: 是通长筋定位边的网线,",
    "选取: 非通长筋定位边的网线,",
    "选取: 标注板带的网线,",
    "选取: 要修改的板带,",
    "选取: 要修改支座筋的网线,",
    "选取: 新增区域的边界节点,",
    "选取: 要修改的区域钢筋,",
    "选取: 新增板带的两端节点,",
    "选取: 已存在的区域钢筋,",
    "选取: 要修改的柱下短筋,",
    "选取: 连通的相邻支座筋(网线),",
};

const char* target_text(int32_t target, int32_t variant) {
  if (target == 1) return variant == 1 ? "选取: 通长筋起始定位边(板边界黄网线)," : "选取: 通长筋起始定位边(网线),";
  if (target == 2) return variant == 1 ? "选取: 通长筋终止定位边(板边界黄网线)," : "选取: 通长筋终止定位边(网线),";
  if (target < 0 || target >= static_cast<int32_t>(std::size(kTargetTexts))) return nullptr;
  return kTargetTexts[target];
}

// Line numbers start at 1, which leaves 0 free to mean that no line was found.
bool valid_line(int32_t l) { return l >= 1 && l <= kMaxNetLines; }
int32_t line_limit() { return std::clamp(CNETDATA.netline_count, 0, kMaxNetLines); }

bool live(int32_t l) { return valid_line(l) && CNETDATA.line(l).kind != kNetLineFree; }

// While a through bar is laid and only main sides may bound it, ordinary lines cannot be picked.
bool eligible(int32_t l) {
  if (!live(l)) return false;
  // The net editor picks under code 100, which fails the below-10 test, so ordinary lines stay
  // pickable there even while locating_edges is 1.
  const bool main_sides_only = CREINPARA.locating_edges == 1 && CLAYREIN.current_code < 10;
  return !main_sides_only || CNETDATA.line(l).kind != kNetLineOrdinary;
}

// The radius is stored at ten times its drawn length, so 12000 stands for 1200; a line below the
// threshold counts as straight and is drawn and hit by its two end nodes.
bool is_arc(const NETLINE_RECORD& r) { return r.radius * 0.1f >= kStraightBelowRadius; }

int32_t normal_colour(int32_t l) {
  return CNETDATA.line(l).kind == kNetLineOrdinary ? CLAYREIN.net_colour : CLAYREIN.net_colour + kMainSideColourStep;
}

// The colour of picked net lines; the layout state's start value is 15.
int32_t picked_colour() { return CLAYREIN.content_word; }

// The end node of line l nearer to the point; node i on a tie.
int32_t nearer_end(int32_t l, float x, float y) {
  const NETLINE_RECORD& r = CNETDATA.line(l);
  float di = 0.0f, dj = 0.0f;
  TWOPOINTDISTANCE(net_node_x(r.node_i), net_node_y(r.node_i), x, y, di);
  TWOPOINTDISTANCE(net_node_x(r.node_j), net_node_y(r.node_j), x, y, dj);
  return dj < di ? r.node_j : r.node_i;
}

// Whether line l is hit by a click at (x, y) with the pick square of half size h.
bool hit(int32_t l, float x, float y, float h, const float* sx, const float* sy) {
  const NETLINE_RECORD& r = CNETDATA.line(l);
  if (!is_arc(r)) {
    // A straight line is hit when it touches the pick square, so the click need not lie exactly on
    // it.
    int32_t touched = 0;
    const int32_t corners = 4;
    CHECK_TOUCHSNAP(corners, sx, sy, net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j),
                    net_node_y(r.node_j), touched);
    return touched == 1;
  }
  // An arc that starts and ends at the same node is not taken by a click.
  if (r.node_i == r.node_j) return false;
  const float cx = net_node_x(r.arc_centre), cy = net_node_y(r.arc_centre);
  float d = 0.0f;
  TWOPOINTDISTANCE(cx, cy, x, y, d);
  // The click must lie within h of the circle itself: with a drawn radius of 500 and h of 10,
  // distances from 490 to 510 from the centre pass.
  if (std::fabs(d - r.radius * 0.1f) > h) return false;
  float a = 0.0f;
  CFG_ANGLE(a, cx, cy, x, y);
  const float start = r.arc_start * 0.001f, end = r.arc_end * 0.001f;
  // Angles are stored in thousandths of a degree. The second test serves arcs that run past 0
  // degrees: for one from 350 to 380, a click at 10 fails the first test but passes as 370.
  return (start <= a && a <= end) || (start <= a + 360.0f && a + 360.0f <= end);
}

// The first eligible line a click hits, 0 when none.
int32_t line_at(float x, float y, float h) {
  const float sx[4] = {x - h, x + h, x + h, x - h};
  const float sy[4] = {y - h, y - h, y + h, y + h};
  // Lines are tried in number order, so where several pass under the pick square the lowest number
  // wins, not the nearest line.
  for (int32_t l = 1, n = line_limit(); l <= n; ++l)
    if (eligible(l) && hit(l, x, y, h, sx, sy)) return l;
  return 0;
}

float pick_box(int32_t& cursor) {
  float h = 0.0f, third = 0.0f;
  CFG_GETPICKBOX(cursor, h, third);
  return h;
}

// What a window, polygon or line through two points takes of a line: both its end nodes.
struct Region {
  int32_t n = 0;  // corners; 0 for the line through two points
  float x[kNetPickCorners] = {};
  float y[kNetPickCorners] = {};
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, h = 0;

  // The corner count chooses the test: a window or polygon asks for the point inside it within the
  // tolerance, while n left at 0 measures from the segment between the two given points.
  bool holds(float px, float py) const {
    if (n > 0) {
      int32_t f = 0;
      CFG_PTINPOLYTOL(n, x, y, px, py, f, kInsideTolerance);
      return f != 0;
    }
    float d = 0.0f;
    CFG_PTSEGDIST2(d, x1, y1, x2, y2, px, py);
    return d <= h;
  }
  // Only the end nodes are tested: a line that crosses the region with one end outside is left,
  // and an arc with both ends inside is taken even if it bulges out.
  bool takes(int32_t l) const {
    const NETLINE_RECORD& r = CNETDATA.line(l);
    return holds(net_node_x(r.node_i), net_node_y(r.node_i)) && holds(net_node_x(r.node_j), net_node_y(r.node_j));
  }
};

// Works in two passes. The first drops lines already picked and gathers the new ones; the second
// adds those, so the room and the lines per node are judged after the removals. With 4 and 7
// picked and a region taking 7 and 9, 7 goes out, 9 comes in, and the list is 4, 9.
void take_batch(const Region& region, int32_t target, int32_t& count, int16_t* list) {
  std::vector<int32_t> batch;
  batch.reserve(64);
  for (int32_t l = 1, n = line_limit(); l <= n; ++l) {
    if (!eligible(l) || !region.takes(l)) continue;
    int32_t repeat = 0;
    CHECK_SNAP_REPEAT(l, count, list, repeat);
    if (repeat == 0 && static_cast<int32_t>(batch.size()) < kNetPickBatchRoom) batch.push_back(l);
  }
  for (int32_t l : batch) {
    int32_t flag = 0;
    // The flag is not looked at, so a refused line is passed over and the rest of the batch is
    // still tried.
    CHECK_SNAP_VALID(l, count, list, kMostPicks, target, flag);
  }
}

void show_pick_prompt(int32_t target, int32_t mode, bool clear_first) {
  char text[kNetPickPromptRoom];
  // The text goes out at its full fixed length rather than up to a terminator, so the unused part
  // has to be blanks. A target without a text leaves the whole buffer blank.
  std::memset(text, ' ', sizeof text);
  GET_SNAPNETLINEPROMPT(target, mode, CREINPARA.locating_edges, text);
  const std::string_view shown(text, sizeof text);
  if (clear_first) step_prompt(shown, kNetPickPromptRoom);
  else prompt(shown, kNetPickPromptRoom);
}

// A point input with the pick cursor: 1 a point at a line (or node) found, -1 end or Esc, 10 Tab.
template <class Find>
void point_at(int32_t& status, Find&& find) {
  // A click that finds nothing asks again, with the pick box read afresh; the loop ends on a find,
  // End, Esc, Tab or another kind of answer.
  for (;;) {
    status = 0;
    int32_t cursor = 0;
    const float h = pick_box(cursor);
    float x = 0.0f, y = 0.0f;
    const InputAnswer answer = ask_point(cursor, x, y);
    if (answer == InputAnswer::End || answer == InputAnswer::Esc) {
      status = -1;
      return;
    }
    if (answer == InputAnswer::Tab) {
      status = kTabAnswered;
      return;
    }
    // Status stays 0 here, which GET_REFERENCE_POINT takes as an end, like -1.
    if (answer != InputAnswer::Point) return;
    if (find(x, y, h)) {
      status = 1;
      return;
    }
  }
}

bool ends_at(int32_t l, int32_t node) {
  if (!valid_line(l)) return false;
  const NETLINE_RECORD& r = CNETDATA.line(l);
  return r.node_i == node || r.node_j == node;
}

// Selection sort in place, nearest first, by the distance from (rx, ry) to the midpoint between a
// line's end nodes; for an arc that is the middle of its chord, not a point on the curve.
void order_by_distance(int16_t* lines, int32_t count, float rx, float ry) {
  const int32_t n = std::clamp(count, 0, kPickedNetLineRoom);
  std::vector<float> d(static_cast<size_t>(n), 0.0f);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t l = lines[k];
    if (!valid_line(l)) continue;
    const NETLINE_RECORD& r = CNETDATA.line(l);
    const float mx = 0.5f * (net_node_x(r.node_i) + net_node_x(r.node_j));
    const float my = 0.5f * (net_node_y(r.node_i) + net_node_y(r.node_j));
    TWOPOINTDISTANCE(rx, ry, mx, my, d[static_cast<size_t>(k)]);
  }
  for (int32_t i = 0; i + 1 < n; ++i) {
    int32_t best = i;
    for (int32_t k = i + 1; k < n; ++k)
      if (d[static_cast<size_t>(k)] < d[static_cast<size_t>(best)]) best = k;
    if (best == i) continue;
    std::swap(lines[i], lines[best]);
    // The distances must move with their lines, or later rounds would compare the wrong ones: 50,
    // 20, 30 becomes 20, 50, 30 and then 20, 30, 50.
    std::swap(d[static_cast<size_t>(i)], d[static_cast<size_t>(best)]);
  }
}

}  // namespace

void GET_SNAPNETLINEPROMPT(const int32_t& target, const int32_t& mode, const int32_t& variant, char* text) {
  const char* what = target_text(target, variant);
  if (!what) return;
  // A mode other than two points, cursor or window is worded as the polygon.
  const char* word = mode == kPickTwoPoints ? "两点" : mode == kPickCursor ? "光标" : mode == kPickWindow ? "窗口" : "围区";
  compose_pick_prompt(text, kNetPickPromptRoom,
                      {GBK("请用"), GBK(word), GBK(what), GBK("[Tab]键切换捕捉方式,[Esc]结束选取\\")});
}

void DRAW_NETLINE(const int32_t& l, const int32_t& width, const int32_t& colour) {
  if (!valid_line(l)) return;
  const NETLINE_RECORD& r = CNETDATA.line(l);
  const int32_t type = 0, tag = 1;
  CFG_PEN(CLAYREIN.highlight_layer, type, width, colour, tag);
  if (is_arc(r)) {
    CFG_ARC(net_node_x(r.arc_centre), net_node_y(r.arc_centre), r.radius * 0.1f, r.arc_start * 0.001f,
            r.arc_end * 0.001f);
  } else {
    CFG_LINE(net_node_x(r.node_i), net_node_y(r.node_i), net_node_x(r.node_j), net_node_y(r.node_j));
  }
}

void draw_netline_unpicked(const int32_t& l) {
  if (!valid_line(l)) return;
  // The order matters: the wide stroke in colour 0 goes over the wide highlight first, and the
  // thin line in the normal colour is then drawn on top of it.
  DRAW_NETLINE(l, 2, 0);
  DRAW_NETLINE(l, 1, normal_colour(l));
}

void draw_netline_picked(const int32_t& l) { DRAW_NETLINE(l, 2, picked_colour()); }

// Makes a second pick of a line undo the first. Flag 1 tells the caller the line was taken out and
// must not be added again; CHECK_SNAP_VALID does not look for duplicates, so this has to run
// before it.
void CHECK_SNAP_REPEAT(const int32_t& l, int32_t& count, int16_t* list, int32_t& flag) {
  flag = 0;
  const int32_t n = std::clamp(count, 0, kMostPicks);
  for (int32_t k = 0; k < n; ++k) {
    if (list[k] != l) continue;
    flag = 1;
    draw_netline_unpicked(l);
    // Closes the gap and keeps the pick order: taking 8 out of 3, 8, 5 leaves 3, 5. Overlap is
    // allowed because std::copy moves the entries towards the front.
    std::copy(list + k + 1, list + n, list + k);
    count = n - 1;
    return;
  }
}

// Appends the line and highlights it if the target's rules allow. Flag 0 means added, 2 refused
// with a prompt, and -1 refused silently.
void CHECK_SNAP_VALID(const int32_t& l, int32_t& count, int16_t* list, const int32_t& max, const int32_t& target,
                      int32_t& flag) {
  flag = -1;
  if (!valid_line(l)) return;
  const NETLINE_RECORD& r = CNETDATA.line(l);
  const int32_t n = std::clamp(count, 0, kMostPicks);
  if (target == 1 || target == 2) {
    // The counts start at 1 for the new line itself. If two picked lines already end at its node
    // i, at_i reaches 3 and the line is refused, so the start or end side cannot branch at a node.
    int32_t at_i = 1, at_j = 1;
    for (int32_t k = 0; k < n; ++k) {
      at_i += ends_at(list[k], r.node_i) ? 1 : 0;
      at_j += ends_at(list[k], r.node_j) ? 1 : 0;
    }
    if (at_i > 2 || at_j > 2) {
      step_prompt(GBK("提示:每个节点上的定位边不能大于2个!\\"));
      flag = 2;
      return;
    }
  }
  // The caller's limit can lower the number of picks but not raise it above the room of the list.
  if (n >= std::min(max, kMostPicks)) {
    step_prompt(GBK("提示:一次选取的目标太多, 请分多次进行!\\"));
    flag = 2;
    return;
  }
  // Both refusals leave the flag at -1: outline edges keep their kind, and only a line that is a
  // main side now can be picked for clearing.
  if ((target == 4 || target == 5) && r.origin == kOriginOutline) return;
  if (target == 5 && r.kind != kNetLineMainSide) return;
  list[n] = static_cast<int16_t>(l);
  count = n + 1;
  DRAW_NETLINE(l, 2, picked_colour());
  flag = 0;
}

// Runs until End or Esc, and status is -1 either way, so the caller learns the outcome from count:
// End keeps the picks, Esc empties them. Count is not reset on entry, so a caller wanting a fresh
// list sets it to 0 first, as pick_lines does.
void SNAP_SITE_NET(const int32_t& target, int32_t& count, int16_t* list, int32_t& node, int32_t& status) {
  status = 0;
  // Switching with Tab offers the two-point mode for targets 0 to 2 only.
  const int32_t allowed = target >= 0 && target <= 2 ? kAllPickModes : kPickModesButTwoPoints;
  kept_mode = kept_pick_mode(kept_mode);
  // Set when the polygon input comes back without corners: the next rounds then ask for a window
  // while the kept mode remains polygon, until Tab clears it.
  bool polygon_as_window = false;
  for (;;) {
    Region region;
    InputAnswer answer = InputAnswer::Esc;
    if (kept_mode == kPickCursor) {
      show_pick_prompt(target, kept_mode, false);
      int32_t cursor = 0;
      const float h = pick_box(cursor);
      float x = 0.0f, y = 0.0f;
      answer = ask_point(cursor, x, y);
      if (answer == InputAnswer::Esc) {
        // The lines get their normal look back before count goes to 0, since the list is what
        // names them.
        for (int32_t k = 0, n = std::clamp(count, 0, kMostPicks); k < n; ++k) draw_netline_unpicked(list[k]);
        count = 0;
        break;
      }
      if (answer == InputAnswer::Point) {
        const int32_t l = line_at(x, y, h);
        if (l == 0) continue;
        int32_t flag = 0;
        CHECK_SNAP_REPEAT(l, count, list, flag);
        if (flag == 1) continue;
        CHECK_SNAP_VALID(l, count, list, kMostPicks, target, flag);
        // Only a cursor pick that was added sets the node, so it follows the last such click;
        // window, polygon and two-point picks leave it as it was.
        if (flag == 0) node = nearer_end(l, x, y);
        continue;
      }
    } else if (kept_mode == kPickWindow || (kept_mode == kPickPolygon && polygon_as_window)) {
      show_pick_prompt(target, kept_mode, true);
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      answer = ask_window(x1, y1, x2, y2);
      if (answer == InputAnswer::Point) {
        // The two opposite corners are spread into four in order round the rectangle, so the
        // window goes through the same test as a polygon.
        region.n = 4;
        const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
        std::copy(xs, xs + 4, region.x);
        std::copy(ys, ys + 4, region.y);
        take_batch(region, target, count, list);
        continue;
      }
    } else if (kept_mode == kPickPolygon) {
      show_pick_prompt(target, kept_mode, true);
      answer = ask_polygon(region.n, region.x, region.y, kNetPickCorners);
      if (answer == InputAnswer::Point) {
        if (region.n < 1) polygon_as_window = true;
        else take_batch(region, target, count, list);
        continue;
      }
    } else {
      show_pick_prompt(target, kept_mode, false);
      int32_t given = kPointsEnded;
      GET_SNAPTWOPOINTCOOR(region.x1, region.y1, region.x2, region.y2, given);
      if (given == kPointsGiven) {
        int32_t cursor = 0;
        region.h = pick_box(cursor);
        take_batch(region, target, count, list);
        continue;
      }
      // The two-point input reports Esc as the end: the picks stay.
      answer = given == kPointsEnded ? InputAnswer::End : given == kPointsTabFirst ? InputAnswer::Tab : InputAnswer::Move;
    }
    if (answer == InputAnswer::Esc) {
      count = 0;
      break;
    }
    if (answer == InputAnswer::End) break;
    if (answer == InputAnswer::Tab) {
      polygon_as_window = false;
      switch_pick_mode(kept_mode, kCaptionPlain, allowed, DLG_PICK_MODE);
    }
  }
  status = -1;
}

// Colour 0 means find without highlighting. The node is written only on a hit, whereas line is 0
// after a click that missed.
void SNAP_NEARLINEPOINT(const int32_t& colour, const int32_t& width, int32_t& node, int32_t& line, int32_t& status) {
  point_at(status, [&](float x, float y, float h) {
    line = line_at(x, y, h);
    if (line == 0) return false;
    if (colour != 0) DRAW_NETLINE(line, width, colour);
    node = nearer_end(line, x, y);
    return true;
  });
}

void SNAP_NEARPOINT(int32_t& node, int32_t& status) {
  point_at(status, [&](float x, float y, float h) {
    for (int32_t l = 1, n = line_limit(); l <= n; ++l) {
      // Tests live rather than eligible, so nodes of ordinary lines can be picked even when only
      // main sides may bound a bar.
      if (!live(l)) continue;
      const NETLINE_RECORD& r = CNETDATA.line(l);
      for (int32_t end : {static_cast<int32_t>(r.node_i), static_cast<int32_t>(r.node_j)}) {
        float d = 0.0f;
        TWOPOINTDISTANCE(net_node_x(end), net_node_y(end), x, y, d);
        if (d < h) {
          node = end;
          return true;
        }
      }
    }
    return false;
  });
}

// Asks for a node at the end of one of the picked lines and swaps that line to the front of the
// list. If the input ends first, node is 0 and the list is unchanged.
void GET_REFERENCE_POINT(const int32_t& count, int16_t* list, int32_t& node) {
  node = 0;
  const int32_t n = std::clamp(count, 0, kMostPicks);
  const char* asked = "请输入: 起始位参考点(选取目标:网线的节点, 按<Esc>返回)\\";
  prompt(GBK(asked));
  for (;;) {
    int32_t line = 0, status = 0;
    const int32_t no_highlight = 0, width = 1;
    SNAP_NEARLINEPOINT(no_highlight, width, node, line, status);
    if (status == 0 || status == -1) return;
    int32_t first = -1, pointed = -1;
    for (int32_t k = 0; k < n; ++k) {
      // Tab comes back as status 10 and leaves first at -1, so it merely repeats the question.
      if (first < 0 && status == 1 && ends_at(list[k], node)) first = k;
      if (pointed < 0 && list[k] == line) pointed = k;
    }
    if (first < 0) {
      // Clears the node of the rejected click, so that a following Esc does not return it.
      node = 0;
      prompt(GBK(asked));
      continue;
    }
    // The clicked line itself goes first when it is in the list, otherwise the first picked line
    // ending at the node. With 4, 7, 9 picked, a click on 9 near a node it shares with 4 gives 9,
    // 7, 4.
    const int32_t k = pointed >= 0 ? pointed : first;
    std::swap(list[0], list[k]);
    return;
  }
}

// Both lists are ordered from the same reference node, so ref_node has to be set before this runs;
// afterwards entry 0 of each list is its nearest line.
void ARRANGE_START_END_SIDE() {
  const int32_t r = CLAYREIN.ref_node;
  const float rx = net_node_x(r), ry = net_node_y(r);
  order_by_distance(CLAYREIN.start_lines, CLAYREIN.start_count, rx, ry);
  order_by_distance(CLAYREIN.end_lines, CLAYREIN.end_count, rx, ry);
}

}  // namespace qm
