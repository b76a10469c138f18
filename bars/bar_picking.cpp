// Picking laid bars and bar groups: the pick loop in its four modes with the kept mode, the item
// filter of the targets, the pick segments, the repeat rule and the highlighting of a pick list.
#include "bars/bar_picking.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bars/bar_drawing.h"
#include "bars/bar_groups.h"
#include "bars/bar_store.h"
#include "base/cfg.h"
#include "base/gbk.h"
#include "base/interaction.h"
#include "base/plane_geometry.h"
#include "blocks/bar_stores.h"
#include "blocks/data_blocks.h"
#include "blocks/net_data.h"
#include "dialogs/prompt_dialogs.h"
#include "net/net_add_lines.h"
#include "net/net_nodes.h"
#include "platform/host/encoding.h"

namespace qm {
namespace {

// The pick mode of the bar picker, kept from call to call while the module is loaded.
int32_t kept_mode = 0;
const ModuleStatePiece kKeptMode("bar pick mode", [] { kept_mode = 0; });

// Pen colour of a picked row or group. SHOW_SNAPREIN swaps it for the layer colour when an entry
// is unpicked, and for 0 when the colour switch is off.
constexpr int32_t kPickedColour = 15;
constexpr int32_t kTwoPointsCrossing = 1;  // the mode dialog's caption variant of the bar picker
constexpr float kInsideTolerance = 2.0f;
constexpr float kCrossingTolerance = 2.0f;

struct TargetRow {
  int32_t target;
  const char* text;
};

// Targets missing from this table still run the pick loop; they only get a blank prompt, because
// the rules below work from the target number and not from this list.
const TargetRow kTargets[] = {
    {0, "选取: 删除的钢筋"},
    {1, "选取: 删除位置标注的钢筋"},
    {2, "选取: 修改的钢筋"},
    {3, "选取: 复制的钢筋"},
    {4, "选取: 移动的钢筋"},
    {5, "选取: 标注(移)位置的钢筋"},
    {6, "选取: 切换表示的钢筋"},
    {7, "选取: 校核的钢筋"},
    {8, "选取: 移动、标注的钢筋"},
    {9, "选取: 尺寸标注的支座筋"},
    {16, "选取: 切换(展开-收回)的钢筋"},
    {17, "选取: 相同尺寸(1主)的支座钢筋"},
    {18, "选取: 两根(1主)要连通的支座钢筋"},
    {19, "选取: 图面上--不需要画的钢筋"},
    {20, "选取: 图面上--需要画的钢筋"},
    {21, "选取: 校核的钢筋"},
};

const char* target_text(int32_t target) {
  for (const TargetRow& row : kTargets)
    if (row.target == target) return row.text;
  return nullptr;
}

// The view decides two things at once: which segment of a row is tested and highlighted, and
// whether the drawn flag counts. A target not named here falls to the working drawing.
int32_t view_of(int32_t target) {
  switch (target) {
    case 0: case 2: case 3: case 6: case 7: case 16: case 17: case 18: return kViewBarPages;
    default: return kViewWorkingDrawing;
  }
}

// Selection rules by the target's last digit.
bool selects_one(int32_t target) {
  // Two-digit targets follow the same digit: 17 gives 7 and 20 gives 0, so neither stops after one
  // item.
  const int32_t r = target % 10;
  return r == 2 || r == 3 || r == 4;
}
bool ends_at_one(int32_t target) { return target % 10 == 5; }
bool highlights(int32_t target) {
  // Targets ending in 3 or 4 return after the first item, so their entries never pass through the
  // highlighting and its compaction.
  const int32_t r = target % 10;
  return r != 3 && r != 4;
}
bool support_rows_only(int32_t target) { return target == 17 || target == 18; }

// The drawn-flag rule of the working drawing.
bool drawn_flag_passes(int32_t target, int32_t view, int32_t drawn) {
  if (view != kViewWorkingDrawing) return true;
  if (target == 21) return true;
  // Target 20 looks for rows not yet drawn, the reverse of the rule for the remaining targets. A
  // flag that is neither 0 nor 1 passes both tests.
  if (target == 20) return drawn != 1;
  return drawn != 0;
}

bool candidate_bar(int32_t i, int32_t target, int32_t view, int32_t layer) {
  const REIN_RECORD& r = CREINSITE.bar(i);
  // set_bar_group_expanded writes the same value into the group's expanded flag and its rows'
  // shown flag, so a collapsed group is offered as one item and an expanded one row by row.
  if (r.in_use != 1 || r.shown == 0) return false;
  if (support_rows_only(target) && r.code < 10) return false;
  if (!drawn_flag_passes(target, view, r.drawn)) return false;
  // The layer is the last digit of the bar code: with layer 1 the codes 1 and 11 pass and 12 does
  // not.
  if (layer != 0 && r.code % 10 != layer) return false;
  // The flag is input as well as output: 0 here makes CHECK_REIN_PROPERTY look N up among the laid
  // bars, 1 in candidate_group among the groups.
  int32_t flag = 0;
  const int32_t code = r.code;
  CHECK_REIN_PROPERTY(i, code, flag);
  return flag == 1;
}

bool candidate_group(int32_t g, int32_t target, int32_t view, int32_t layer) {
  const MOTHER_RECORD& m = CMOTHERREIN.group(g);
  if (m.in_use != 1 || m.expanded != 0 || support_rows_only(target)) return false;
  if (!drawn_flag_passes(target, view, m.drawn)) return false;
  if (layer != 0 && m.code % 10 != layer) return false;
  int32_t flag = 1;
  const int32_t code = m.code;
  CHECK_REIN_PROPERTY(g, code, flag);
  return flag == 1;
}

struct Segment {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The segment starts as zeros, so a bar number outside the store gives a segment of no length at
// the origin.
Segment segment_of(int16_t kind, int32_t n, int32_t view) {
  Segment s;
  const int32_t stored = 1;
  if (kind == kPickedBar) {
    GET_SONREINSITE(stored, view, n, s.x1, s.y1, s.x2, s.y2);
  } else {
    const int32_t code = CMOTHERREIN.group(n).code;
    GET_MOTHERREINSITE(code, stored, view, n, s.x1, s.y1, s.x2, s.y2);
  }
  return s;
}

// The raw count, for writing. Reading for a loop or an index goes through picks_in_use, which
// holds it within the room of the lists.
int32_t& pick_count() { return CLAYREIN.picked_bar_count; }
int32_t picks_in_use() { return std::clamp(CLAYREIN.picked_bar_count, 0, kPickListRoom); }

// Takes an item into the lists and applies the repeat rule. With the lists full the item is not
// appended; picking an item already in them still unpicks it.
void take(int16_t* list, int16_t* kinds, float* points, int16_t kind, int32_t n, const float* point) {
  int32_t count = picks_in_use();
  if (count < kPickListRoom) {
    list[count] = static_cast<int16_t>(n);
    kinds[count] = kind;
    // Only a click has a point; the place may hold the point of an entry the compaction moved away.
    points[2 * count] = point ? point[0] : 0.0f;
    points[2 * count + 1] = point ? point[1] : 0.0f;
    ++count;
    // The repeat rule needs the new entry in place. With 5, 8 in the list, picking 5 again makes
    // 5, 8, 5, which becomes -5, 8 with a count of 2; the -5 stays until SHOW_SNAPREIN removes it.
    CHECK_SNAPREIN(list, kinds, count);
    pick_count() = count;
    return;
  }
  // A full list has no place for the newest entry that CHECK_SNAPREIN compares, so the match is
  // searched and negated here. The count stays as it is, and a compaction then frees the place.
  for (int32_t k = 0; k < count; ++k) {
    if (list[k] == n && kinds[k] == kind) {
      list[k] = static_cast<int16_t>(-list[k]);
      return;
    }
  }
}

// The points move up with their entries when the highlighting compacts the lists.
void compact_points(const int16_t* list, int32_t count, float* points) {
  int32_t kept = 0;
  for (int32_t k = 0; k < count; ++k) {
    // The same test as in SHOW_SNAPREIN, so points and entries stay paired. For the list 5, -8, 3
    // the point of 3 moves from pair 2 to pair 1.
    if (list[k] <= 0) continue;
    points[2 * kept] = points[2 * k];
    points[2 * kept + 1] = points[2 * k + 1];
    ++kept;
  }
}

void highlight(int16_t* list, int16_t* kinds, float* points, int32_t view) {
  // The points go first: SHOW_SNAPREIN removes the negative entries and lowers the count, after
  // which nothing tells which points to drop.
  compact_points(list, picks_in_use(), points);
  SHOW_SNAPREIN(list, kinds, view);
}

// The candidates whose pick segment meets the square around the point: the first laid bar, else the
// first group. 0 when none.
int32_t cursor_hit(const float* sx, const float* sy, int32_t target, int32_t view, int32_t layer, int16_t& kind) {
  const int32_t corners = 4;
  // The lowest slot number wins when several bars meet the square, and a group is reached only
  // when no bar does. KIND is written only on a hit.
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    if (!candidate_bar(i, target, view, layer)) continue;
    const Segment s = segment_of(kPickedBar, i, view);
    int32_t hit = 0;
    CHECK_TOUCHSNAP(corners, sx, sy, s.x1, s.y1, s.x2, s.y2, hit);
    if (hit == 1) {
      kind = kPickedBar;
      return i;
    }
  }
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) {
    if (!candidate_group(g, target, view, layer)) continue;
    const Segment s = segment_of(kPickedGroup, g, view);
    int32_t hit = 0;
    CHECK_TOUCHSNAP(corners, sx, sy, s.x1, s.y1, s.x2, s.y2, hit);
    if (hit == 1) {
      kind = kPickedGroup;
      return g;
    }
  }
  return 0;
}

bool inside(int32_t n, const float* px, const float* py, float x, float y) {
  int32_t f = 0;
  CFG_PTINPOLYTOL(n, px, py, x, y, f, kInsideTolerance);
  return f != 0;
}

// What a window, polygon or line takes of a segment.
struct Region {
  int32_t n = 0;  // corners; 0 for the line through two points
  float x[kBarPickCorners] = {};
  float y[kBarPickCorners] = {};
  Segment line;

  bool takes(const Segment& s) const {
    // Both ends must lie inside, so a bar that merely passes through the window or polygon is not
    // taken.
    if (n > 0) return inside(n, x, y, s.x1, s.y1) && inside(n, x, y, s.x2, s.y2);
    float cx = 0.0f, cy = 0.0f;
    int32_t f1 = 0, f2 = 0;
    CFG_SEGINTERSECT(s.x1, s.y1, s.x2, s.y2, line.x1, line.y1, line.x2, line.y2, kCrossingTolerance, cx, cy, f1, f2);
    // Both flags must be positive for the line to take the segment; the crossing point itself is
    // not used.
    return f1 > 0 && f2 > 0;
  }
};

void take_region(const Region& region, int16_t* list, int16_t* kinds, float* points, int32_t target, int32_t view,
                 int32_t layer) {
  for (int32_t i = 1, n = bar_slot_limit(); i <= n; ++i) {
    if (!candidate_bar(i, target, view, layer) || !region.takes(segment_of(kPickedBar, i, view))) continue;
    // Each item goes through the repeat rule, so a second window over the same bars unpicks those
    // already in the lists and picks the others.
    take(list, kinds, points, kPickedBar, i, nullptr);
    if (selects_one(target)) break;
  }
  for (int32_t g = 1, n = bar_group_limit(); g <= n; ++g) {
    if (!candidate_group(g, target, view, layer) || !region.takes(segment_of(kPickedGroup, g, view))) continue;
    take(list, kinds, points, kPickedGroup, g, nullptr);
    if (selects_one(target)) break;
  }
}

void window_region(float x1, float y1, float x2, float y2, Region& r) {
  r.n = 4;
  // The corners run round the rectangle, (x1, y1), (x2, y1), (x2, y2), (x1, y2). Any two opposite
  // corners will do, but another order would make the outline cross itself.
  const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
  std::copy(xs, xs + 4, r.x);
  std::copy(ys, ys + 4, r.y);
}

void show_pick_prompt(int32_t mode, int32_t target) {
  char text[kBarPickPromptRoom];
  // Blanked first because a target without a text leaves the buffer untouched. There is no closing
  // zero, hence the explicit length below.
  std::memset(text, ' ', sizeof text);
  GET_SNAPREINPROMPT(mode, target, text);
  prompt(std::string_view(text, sizeof text), kBarPickPromptRoom);
}

// Whether the loop returns after an input, by the target's selection rule.
bool selection_returns(int32_t target) {
  // This holds even when a window, polygon or line caught nothing, so a status of 0 does not
  // promise a pick; the caller has to look at the pick count.
  if (selects_one(target)) return true;
  // One entry or none ends the loop, while an input that leaves two or more keeps it running so
  // that the user can unpick the surplus.
  if (ends_at_one(target)) return picks_in_use() <= 1;
  return false;
}

}  // namespace

void compose_pick_prompt(char* text, int32_t room, std::initializer_list<std::string_view> pieces) {
  if (!text || room <= 0) return;
  std::memset(text, ' ', static_cast<size_t>(room));
  size_t at = 0;
  const size_t end = static_cast<size_t>(room);
  for (std::string_view piece : pieces) {
    for (size_t i = 0; i < piece.size();) {
      // A two-byte character is copied whole or not at all. In a room of 120 with 119 bytes filled
      // it would end at 121, so writing stops, the last place stays blank and the remaining pieces
      // are dropped too.
      const size_t width = qmp::gbk_lead_at(piece, i) ? 2 : 1;
      if (at + width > end) return;
      std::memcpy(text + at, piece.data() + i, width);
      at += width;
      i += width;
    }
  }
}

void GET_SNAPREINPROMPT(const int32_t& mode, const int32_t& target, char* text) {
  const char* what = target_text(target);
  if (!what) return;
  // A mode other than two points, cursor or window is worded as the polygon.
  const char* word = mode == kPickTwoPoints ? "两点" : mode == kPickCursor ? "光标" : mode == kPickWindow ? "窗口" : "围区";
  const bool short_tail = target >= 17 && target <= 20;
  const char* tail = short_tail ? "[Tab]切换捕捉方式, [Esc]结束\\" : "[Tab]切换捕捉方式, [Esc]结束选取\\";
  compose_pick_prompt(text, kBarPickPromptRoom,
                      {GBK("请用"), GBK(word), GBK(what), GBK("(亮色--钢筋线),"), GBK(tail)});
}

void GET_SNAPTWOPOINTCOOR(float& x1, float& y1, float& x2, float& y2, int32_t& status) {
  int32_t kept_store_mode = 9999;
  // The value left in the variable by this call is handed back at the end, so the function has no
  // early return that would skip restoring it.
  CFG_STOREMODE(kept_store_mode);
  CFG_STOREMODE(0);
  CFG_SETDISPMODE(7);
  status = kPointsGiven;
  float x[2] = {x1, x2}, y[2] = {y1, y2};
  // Preset to ended, so the caller's points are overwritten only after an explicit answer that
  // both were given.
  int32_t given = kPointsEnded;
  const int32_t raw_points = 1;
  GET_ADDLINE_TWOPOINTCOOR(x, y, raw_points, given);
  if (given == kPointsGiven) {
    x1 = x[0];
    y1 = y[0];
    x2 = x[1];
    y2 = y[1];
  } else {
    status = given;
  }
  CFG_STOREMODE(kept_store_mode);
  CFG_SETDISPMODE(7);
}

void GET_SONREINSITE(const int32_t& source, const int32_t& view, const int32_t& n, float& x1, float& y1, float& x2,
                     float& y2) {
  if (source != 0 && (n < 1 || n > kMaxBars)) return;
  REIN_RECORD& r = source == 0 ? CREINSITE.working : CREINSITE.bar(n);
  float* sp = r.site_points;
  // These cases read a stored site directly. Only the bar pages with another representative choice
  // work out a position between the first and the last bar.
  if (CLAYREIN.representative_choice == 1 || view != kViewBarPages) {
    const int which = view == kViewWorkingDrawing ? kSiteDrawing : view == 3 ? kSiteLast : kSiteFirst;
    x1 = site_start_x(sp, which);
    y1 = site_start_y(sp, which);
    x2 = site_end_x(sp, which);
    y2 = site_end_y(sp, which);
    return;
  }
  // F is the share of the way from the first bar to the last. On a straight row with start x 1000
  // and 3000, an f of 0.25 gives 1500.
  const float f = representative_position(r.code, r.bar_count, r.angle);
  const float fsx = site_start_x(sp, kSiteFirst), fsy = site_start_y(sp, kSiteFirst);
  const float fex = site_end_x(sp, kSiteFirst), fey = site_end_y(sp, kSiteFirst);
  const float lsx = site_start_x(sp, kSiteLast), lsy = site_start_y(sp, kSiteLast);
  const float lex = site_end_x(sp, kSiteLast), ley = site_end_y(sp, kSiteLast);
  const int32_t l = r.first_line;
  const bool support_between_lines = r.code >= 11 && r.code <= 19 && r.placement == 1;
  // The line number is checked before it is used as an index. A centre of 0 means the row is
  // treated as straight.
  const int32_t centre = support_between_lines && l >= 1 && l <= kMaxNetLines ? CNETDATA.line(l).arc_centre : 0;
  if (centre != 0) {
    // Bars laid along an arc lie on rays from its centre.
    const float cx = net_node_x(centre), cy = net_node_y(centre);
    float a1 = 0.0f, a2 = 0.0f;
    // The angle of a bar is taken at its middle, for the first and for the last bar of the row.
    CFG_ANGLE(a1, cx, cy, 0.5f * (fsx + fex), 0.5f * (fsy + fey));
    CFG_ANGLE(a2, cx, cy, 0.5f * (lsx + lex), 0.5f * (lsy + ley));
    // Keeps the sweep short across the zero direction: from 350 to 20 degrees the second angle
    // becomes 380, so an f of 0.5 gives 365, the direction of 5 degrees, and not 185.
    if (std::fabs(a2 - a1) > 180.0f && a2 < a1) a2 += 360.0f;
    const double a = (a1 + f * (a2 - a1)) * (3.14159265358979323846 / 180.0);
    float r1 = 0.0f, r2 = 0.0f;
    // The radii come from the two ends of the first bar alone, so the segment is that bar turned
    // about the centre.
    TWOPOINTDISTANCE(cx, cy, fsx, fsy, r1);
    TWOPOINTDISTANCE(cx, cy, fex, fey, r2);
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    x1 = cx + r1 * c;
    y1 = cy + r1 * s;
    x2 = cx + r2 * c;
    y2 = cy + r2 * s;
    return;
  }
  x1 = fsx + f * (lsx - fsx);
  y1 = fsy + f * (lsy - fsy);
  x2 = fex + f * (lex - fex);
  y2 = fey + f * (ley - fey);
}

void CHECK_SNAPREIN(int16_t* list, const int16_t* kinds, int32_t& count) {
  if (count < 2 || count > kPickListRoom) return;
  const int32_t newest = count - 1;
  for (int32_t k = 0; k < newest; ++k) {
    // The sign takes part in the comparison: an entry already negated does not match, so picking
    // its item again adds a fresh entry.
    if (list[k] == list[newest] && kinds[k] == kinds[newest]) {
      list[k] = static_cast<int16_t>(-list[k]);
      count -= 1;
      return;
    }
  }
}

void CHECK_REIN_PROPERTY(const int32_t& n, const int32_t& code, int32_t& flag) {
  // Read before the next line clears it, since the same argument carries the item kind in and the
  // answer out.
  const bool group = flag == 1;
  flag = 0;
  if (!kind_filter_keeps(code)) return;
  int32_t angle = 0;
  if (group) {
    if (n < 1 || n > kMaxBarGroups) return;
    angle = CMOTHERREIN.group(n).angle;
  } else {
    if (n < 1 || n > kMaxBars) return;
    angle = CREINSITE.bar(n).angle;
  }
  const int32_t dir = direction_of_angle(angle);
  // A filter value other than 1 or 2 lets every direction pass.
  if (CLAYREIN.direction_filter == 1 && dir != 1) return;
  if (CLAYREIN.direction_filter == 2 && dir != 2) return;
  flag = 1;
}

void SHOW_SNAPREIN(int16_t* list, int16_t* kinds, const int32_t& view) {
  const int32_t layer = CLAYREIN.highlight_layer;
  // Cleared before the count is looked at, so an emptied list also loses its old highlight.
  CFG_CLEARLAYER(layer);
  const int32_t count = picks_in_use();
  if (count == 0 || !list || !kinds) return;
  int32_t pen_colour = -1;
  bool unpicked = false;
  for (int32_t k = 0; k < count; ++k) {
    const bool group = kinds[k] != kPickedBar;
    const int32_t n = std::abs(static_cast<int32_t>(list[k]));
    // A number outside the store is not drawn. If it is 0 or negative it still counts as unpicked
    // and leaves the list; a positive one stays.
    if (n < 1 || n > (group ? kMaxBarGroups : kMaxBars)) {
      unpicked = unpicked || list[k] <= 0;
      continue;
    }
    int32_t colour = kPickedColour;
    if (list[k] <= 0) {
      unpicked = true;
      const int32_t erase = 0;
      int32_t code = 0, angle = 0;
      if (group) {
        // The single-item drawing works from the working record, so its former content is lost
        // here, as is the current group number. The display mode is changed in this copy only, not
        // in the stored group.
        CMOTHERREIN.working = CMOTHERREIN.group(n);
        CMOTHERREIN.working.display_mode = static_cast<int8_t>(CLAYREIN.new_group_display_mode);
        CLAYREIN.current_group = n;
        SHOW_SINGLEMOTHERREIN(layer, erase);
        code = CMOTHERREIN.working.code;
        angle = CMOTHERREIN.working.angle;
      } else {
        CREINSITE.working = CREINSITE.bar(n);
        CREINSITE.working.display_mode = static_cast<int8_t>(CLAYREIN.new_group_display_mode);
        SHOW_SINGLESLABREIN(layer, erase);
        code = CREINSITE.working.code;
        angle = CREINSITE.working.angle;
      }
      const int32_t dir = direction_of_angle(angle), page = 1;
      int32_t bar_layer = 0, label_colour = 0, label_layer = 0;
      // Replaces the highlight colour with the item's own layer colour, chosen by its code and
      // direction.
      GET_DRAWREIN_LAYERNO(code, dir, colour, bar_layer, label_colour, label_layer, page);
    }
    if (CLAYREIN.colour_switch == 0) colour = 0;
    // The pen is set only when the colour changes; the starting value of -1 forces it for the
    // first entry drawn.
    if (colour != pen_colour) {
      const int32_t type = 0, tag = 1;
      CFG_PEN(layer, type, CLAYREIN.bar_width, colour, tag);
      pen_colour = colour;
    }
    const Segment s = segment_of(group ? kPickedGroup : kPickedBar, n, view);
    CFG_LINE(s.x1, s.y1, s.x2, s.y2);
  }
  if (!unpicked) return;
  int32_t kept = 0;
  // Compacts in place: the write position never passes the read position, so the order of the
  // picks is kept.
  for (int32_t k = 0; k < count; ++k) {
    if (list[k] <= 0) continue;
    list[kept] = list[k];
    kinds[kept] = kinds[k];
    ++kept;
  }
  pick_count() = kept;
}

void show_picks_unpicked(const int16_t* list, const int16_t* kinds, int32_t n, int16_t* copy, int16_t* copy_kinds,
                         const int32_t& view) {
  n = std::clamp(n, 0, kPickListRoom);
  for (int32_t k = 0; k < n; ++k) {
    // The absolute value comes first so that an entry already unpicked stays negative: 5, -8
    // becomes -5, -8.
    copy[k] = static_cast<int16_t>(-std::abs(static_cast<int32_t>(list[k])));
    copy_kinds[k] = kinds[k];
  }
  // SHOW_SNAPREIN takes the length of the list from this shared count and not from an argument, so
  // it has to be set before the call.
  pick_count() = n;
  SHOW_SNAPREIN(copy, copy_kinds, view);
}

void SNAP_REIN(const int32_t& target, const int32_t& code, int16_t* list, int16_t* kinds, float* points,
               int32_t& status) {
  status = 0;
  // The lists are not cleared; a count of 0 makes their old entries meaningless, and take
  // overwrites them from the front.
  pick_count() = 0;
  std::fill(points, points + 2 * kPickListRoom, 0.0f);
  kept_mode = kept_pick_mode(kept_mode);
  const int32_t view = view_of(target), layer = code % 10;
  bool polygon_as_window = false;
  auto finish = [&](int32_t s) {
    status = s;
    CFG_CLEARPROMPT();
    CFG_CLEARINPUT();
  };
  auto after_input = [&](bool highlighted) {
    // Highlighting comes before the return test because it removes unpicked entries. With target 5
    // and two picks, unpicking one leaves a count of 1 and ends the loop; tested first, the count
    // would still be 2.
    if (highlighted) highlight(list, kinds, points, view);
    return selection_returns(target);
  };
  for (;;) {
    show_pick_prompt(kept_mode, target);
    InputAnswer answer = InputAnswer::Esc;
    Region region;
    if (kept_mode == kPickCursor) {
      int32_t cursor = 0;
      float h = 0.0f, third = 0.0f;
      CFG_GETPICKBOX(cursor, h, third);
      float p[2] = {0.0f, 0.0f};
      answer = ask_point(cursor, p[0], p[1]);
      if (answer == InputAnswer::Point) {
        // A square of half width h round the click: for (100, 200) and h 5 it spans 95 to 105 and
        // 195 to 205.
        const float sx[4] = {p[0] - h, p[0] + h, p[0] + h, p[0] - h};
        const float sy[4] = {p[1] - h, p[1] - h, p[1] + h, p[1] + h};
        int16_t kind = kPickedBar;
        const int32_t n = cursor_hit(sx, sy, target, view, layer, kind);
        // A miss never ends the loop, not even for targets that take a single item; the user is
        // told and asked again.
        if (n == 0) {
          step_prompt(GBK("提示:您刚才没有选中钢筋.\\"), kBarPickPromptRoom);
          continue;
        }
        take(list, kinds, points, kind, n, p);
        if (after_input(highlights(target))) return finish(0);
        continue;
      }
    } else if (kept_mode == kPickWindow || (kept_mode == kPickPolygon && polygon_as_window)) {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      answer = ask_window(x1, y1, x2, y2);
      if (answer == InputAnswer::Point) {
        window_region(x1, y1, x2, y2, region);
        take_region(region, list, kinds, points, target, view, layer);
        // For targets ending in 5 the plain window mode skips the highlighting, so unpicked
        // entries stay in the lists as negative numbers and still count in the return test.
        const bool lit = highlights(target) && !(ends_at_one(target) && kept_mode == kPickWindow);
        if (after_input(lit)) return finish(0);
        continue;
      }
    } else if (kept_mode == kPickPolygon) {
      answer = ask_polygon(region.n, region.x, region.y, kBarPickCorners);
      if (answer == InputAnswer::Point) {
        // A polygon answered without a corner turns the next rounds into window input, though the
        // kept mode remains polygon. Pressing Tab lifts this again.
        if (region.n < 1) {
          polygon_as_window = true;
          continue;
        }
        take_region(region, list, kinds, points, target, view, layer);
        if (after_input(highlights(target))) return finish(0);
        continue;
      }
    } else {
      int32_t given = kPointsEnded;
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      GET_SNAPTWOPOINTCOOR(x1, y1, x2, y2, given);
      if (given == kPointsGiven) {
        region.n = 0;
        region.line = {x1, y1, x2, y2};
        take_region(region, list, kinds, points, target, view, layer);
        if (after_input(highlights(target))) return finish(0);
        continue;
      }
      // The status of the two points is translated into the answers of the other modes. Any code
      // besides end and Tab becomes Move, which matches neither test below and simply starts
      // another round.
      answer = given == kPointsEnded ? InputAnswer::End : given == kPointsTabFirst ? InputAnswer::Tab : InputAnswer::Move;
    }
    if (answer == InputAnswer::End || answer == InputAnswer::Esc) return finish(-1);
    if (answer == InputAnswer::Tab) {
      polygon_as_window = false;
      switch_pick_mode(kept_mode, kTwoPointsCrossing, kAllPickModes, DLG_PICK_MODE);
    }
  }
}

}  // namespace qm
