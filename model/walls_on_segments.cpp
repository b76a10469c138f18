// Walls and strip footings on grid segments; see walls_on_segments.h.
#include "model/walls_on_segments.h"

#include <cmath>

#include <algorithm>

#include "blocks/model_blocks.h"
#include "model/component_interface.h"
#include "model/int_rec_stores.h"
#include "platform/host/host_blocks.h"

namespace qm {

// Finds the walls and strip footings that stand on grid segments and measures how segments lie to
// each other. A segment number leads to its two end nodes and its grid line, and the line's entry
// in the axis lists tells whether it is straight or an arc about a centre node. The lower-case
// functions take these lists as arguments; ARCDATA_NOARC_I0 and PARALLELNETWIDTH feed them from
// the shared model blocks. COUNTWIDTHWALLSONNET uses the whole chain: it reads wall and footing,
// seeks the nearest parallel partner and packs both thicknesses and the gap into one number.
void arc_data_of(int32_t grid_line, const AxisLists& axes, int32_t& first_entry, int32_t& centre, int32_t& arc) {
  first_entry = centre = arc = 0;
  if (grid_line < 1 || grid_line > axes.grid_line_count || !axes.index_list || !axes.node_list) return;
  // The index list holds 1-based positions in the node list, so a line with position 5 starts at
  // node_list[4].
  int64_t p = axes.index_list[grid_line - 1];
  if (p < 1 || p > axes.node_list_count) return;
  first_entry = axes.node_list[p - 1];
  // A negative first entry marks an arc, and the entry after it is the centre node. If the list
  // ends there, the line is reported as straight.
  if (first_entry < 0 && p + 1 <= axes.node_list_count) {
    arc = 1;
    centre = axes.node_list[p];
  }
}

namespace {

struct Pt {
  double x = 0, y = 0;
};

// Coordinates lie in pairs from node 1, so node 3 is at 4 and 5. A node number out of range leaves
// p untouched.
bool node_at(int32_t n, const float* node_xy, int32_t node_count, Pt& p) {
  if (n < 1 || n > node_count) return false;
  p = {node_xy[2 * (n - 1)], node_xy[2 * (n - 1) + 1]};
  return true;
}

}  // namespace

// The width is signed and measured from a to b. Result 2 means the same segment, 0 that the two
// cannot be compared, and -1 that they are related but do not match as a pair.
void parallel_net_width(int32_t a, int32_t b, const AxisLists& axes, const float* node_xy, int32_t node_count,
                        int32_t& result, float& width) {
  result = 0;
  width = 0.0f;
  if (a == b) {
    result = 2;
    return;
  }
  Int3Rec sa, sb;
  GETINT3RECBYFILENO(a, sa);
  GETINT3RECBYFILENO(b, sb);
  Pt p1, p2, p3, p4;
  if (!node_at(sa[0], node_xy, node_count, p1) || !node_at(sa[1], node_xy, node_count, p2) ||
      !node_at(sb[0], node_xy, node_count, p3) || !node_at(sb[1], node_xy, node_count, p4))
    return;
  int32_t w, c1, c2, arc1, arc2;
  arc_data_of(sa[2], axes, w, c1, arc1);
  arc_data_of(sb[2], axes, w, c2, arc2);
  // Two segments on one grid line have no distance between them, so the width stays 0.
  if (sa[2] == sb[2]) {
    result = -1;
    return;
  }
  if ((c1 == 0) != (c2 == 0)) return;

  if (c1 == 0) {
    const double t1 = std::atan2(p2.y - p1.y, p2.x - p1.x);
    const double t2 = std::atan2(p4.y - p3.y, p4.x - p3.x);
    const double l1 = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double l2 = std::hypot(p4.x - p3.x, p4.y - p3.y);
    // The absolute value lets segments drawn in opposite directions count as parallel; 0.95 allows
    // about 18 degrees between them.
    if (std::fabs(std::cos(t1 - t2)) < 0.95) return;
    result = 1;
    // Lengths may differ by 0.05 percent of their sum: 6000 and 6005 pass (limit about 6.0), 6000
    // and 6010 do not. The width is still worked out after a mismatch.
    if (std::fabs(l1 - l2) > 0.0005 * (l1 + l2)) result = -1;
    const Pt ma{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2}, mb{(p3.x + p4.x) / 2, (p3.y + p4.y) / 2};
    const double dx = mb.x - ma.x, dy = mb.y - ma.y;
    const double tm = std::atan2(-dy, -dx);
    // The line joining the midpoints must stand square to a, within about 3 degrees; otherwise the
    // segments are shifted along each other and no width is given.
    if (std::fabs(std::cos(tm - t1)) > 0.05) {
      result = -1;
      return;
    }
    // Projects the step between midpoints on the normal to the right of a's direction. For a
    // running along +x, a segment 3000 below gives +3000 and one 3000 above gives -3000.
    const double n = t1 - M_PI / 2;
    width = static_cast<float>(std::sin(n) * dy + std::cos(n) * dx);
    return;
  }

  if (c1 != c2) return;
  Pt c;
  if (!node_at(c1, node_xy, node_count, c)) return;
  const double r1 = std::hypot(p1.x - c.x, p1.y - c.y), r2 = std::hypot(p3.x - c.x, p3.y - c.y);
  // Radii within 10 of each other count as the same circle, the arc's counterpart of sharing a
  // grid line.
  if (std::fabs(r1 - r2) <= 10) {
    result = -1;
    return;
  }
  // Positive when b lies outside a.
  width = static_cast<float>(r2 - r1);
  const double b0 = std::atan2(p1.y - c.y, p1.x - c.x);
  double b1 = std::atan2(p2.y - c.y, p2.x - c.x);
  // atan2 jumps at half a turn, so an end angle below the start gets a full turn: from 3.0 to -3.0
  // becomes 3.0 to about 3.28.
  if (b1 < b0) b1 += 2 * M_PI;
  double e0 = std::atan2(p3.y - c.y, p3.x - c.x), e1 = std::atan2(p4.y - c.y, p4.x - c.x);
  if (e0 < b0) e0 += 2 * M_PI;
  if (e1 < b0) e1 += 2 * M_PI;
  if (e0 > b1 && e1 > b1) result = -1;
  if (std::fabs(b0 - e0) > 0.05 || std::fabs(b1 - e1) > 0.05) result = -1;
}

// The lists point into the model's own arrays and are not copies. The counts are held to the
// arrays' room, so a damaged count cannot lead a lookup past their end.
AxisLists model_axis_lists() {
  AxisLists axes;
  axes.node_list = CJAN.axis_nodes;
  axes.node_list_count = std::clamp(CJAN.axis_node_count, 0, kMaxAxisNodeList);
  axes.index_list = CJAN.axis_index;
  axes.grid_line_count = std::clamp(CJAN.grid_line_count, 0, kMaxGridLines);
  return axes;
}

void ARCDATA_NOARC_I0(const int32_t& grid_line, int32_t& first_entry, int32_t& centre, int32_t& arc) {
  arc_data_of(grid_line, model_axis_lists(), first_entry, centre, arc);
}

void PARALLELNETWIDTH(const int32_t& a, const int32_t& b, int32_t& result, float& width) {
  parallel_net_width(a, b, model_axis_lists(), &qmp::CXY_HV_FDT.xy[0][0],
                     std::clamp(qmp::CXY_HV_FDT.node_count, 0, qmp::kHostMaxNodes), result, width);
}

namespace {

// A positive entry is a type 2 wall, a negative one a type 7 wall, and 0 means no wall, which is
// also the answer for a segment out of range.
int32_t wall_entry_of(int32_t s) {
  return s >= 1 && s <= kMaxGridSegments ? CCOLWALLINEPOINT.wall_on_segment[s - 1] : 0;
}
int32_t model_segment_count() { return std::clamp(CJAN.grid_segment_count, 0, kMaxGridSegments); }
int32_t footing_count() { return std::max(CWQMODEL.strip_footing_count, 0); }

}  // namespace

// The record and thickness are zeroed first, so a missing wall or an index beyond the store's
// count leaves record[0] at 0, which callers read as no wall. Entry -3 fetches the third component
// of type 7.
void GETWALLBYNET(const int32_t& segment, int32_t* record, float& thickness) {
  const int32_t e = wall_entry_of(segment);
  for (int k = 0; k < 5; ++k) record[k] = 0;
  thickness = 0.0f;
  if (e > 0) {
    int32_t type = 2, index = e;
    if (index > GetHzComponentTypeCount(2)) return;
    GETENTITYDATA(type, index, record);
    thickness = WALL(record);
  } else if (e < 0) {
    int32_t type = 7, index = -e;
    if (index > GetHzComponentTypeCount(7)) return;
    GETENTITYDATA(type, index, record);
    thickness = FWA(record);
  }
}

// Searches for a footing with the segment's grid line and both end nodes in the same order; one
// stored the other way round does not match. Without a match, index is one past the model's count
// and the record holds the segment's place with section 0.
void GETTJONWAG(const int32_t& segment, int32_t& index, int32_t* record) {
  Int3Rec t;
  GETINT3RECBYFILENO(segment, t);
  const int32_t count = footing_count();
  // The file's count can exceed the store's when it listed equal footings.
  const int32_t stored = std::min(count, GetHzComponentTypeCount(1));
  int32_t type = 1;
  for (index = 1; index <= stored; ++index) {
    GETENTITYDATA(type, index, record);
    if (record[3] == t[2] && record[1] == t[0] && record[2] == t[1]) return;
  }
  index = count + 1;
  record[0] = 0; record[1] = t[0]; record[2] = t[1]; record[3] = t[2]; record[4] = 0;
}

// Takes the wall from the first segment that starts at the footing's first node on the same grid
// line, and looks no further even if that segment is bare.
void GETTJECPARALLELWALL(const int32_t* record, float& eccentricity, const int32_t& sign) {
  float w = 0.0f;
  const int32_t segments = model_segment_count();
  for (int32_t s = 1; s <= segments; ++s) {
    Int3Rec t;
    GETINT3RECBYFILENO(s, t);
    if (t[0] != record[1] || t[2] != record[3]) continue;
    int32_t wall[5];
    float thickness;
    GETWALLBYNET(s, wall, thickness);
    if (wall[0] != 0) w = static_cast<float>(wall[4]);
    break;
  }
  if (record[0] <= 0) {
    eccentricity = 0.0f;
    return;
  }
  int32_t id = record[0];
  // The sign turns the footing's own offset only: with sign -1, footing offset 50, wall offset 20
  // and section eccentricity 30 the result is -60.
  eccentricity = static_cast<float>(sign) * static_cast<float>(record[4]) + w - static_cast<float>(IGETTJSECEC(id));
}

namespace {

// Thicknesses in centimetres, halves away from zero; the codes stay within the integer range whatever
// a damaged model holds.
int64_t centimetres(float mm) {
  const double cm = static_cast<double>(mm) / 10.0;
  // Written as a negated test so that a value that is not a number also gives 0 and never reaches
  // the rounding.
  if (!(std::fabs(cm) < 1e12)) return 0;
  return std::llround(cm);
}
int64_t truncated(float v) {
  if (!(std::fabs(v) < 1e12f)) return 0;
  return static_cast<int64_t>(v);
}

int32_t clamp_code(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The wall and the footing on a segment as the pairing sees them: the wall's offset from the segment
// (o) and the width that stands on the ground (b), the footing's when there is one.
struct WallFoot {
  int32_t wall[5] = {}, footing[5] = {};
  float thickness = 0, offset = 0, width = 0;
};

// Both offsets are taken with reversed sign: wall offset 20 and footing offset 50 give -70.
// Thickness stays the wall's even when width becomes the footing's.
WallFoot wall_foot_on(int32_t segment) {
  WallFoot f;
  GETWALLBYNET(segment, f.wall, f.thickness);
  int32_t index;
  GETTJONWAG(segment, index, f.footing);
  f.offset = -static_cast<float>(f.wall[4]);
  f.width = f.thickness;
  if (f.footing[0] > 0) {
    int32_t id = f.footing[0];
    f.offset -= static_cast<float>(f.footing[4]);
    f.width = static_cast<float>(IGETTJSECB(id));
  }
  return f;
}

}  // namespace

// The code is 0 without a wall and the thickness in centimetres for a wall that counts alone; a
// pair packs first thickness, gap and second thickness. A wall without a footing is not paired.
void COUNTWIDTHWALLSONNET(const int32_t& segment, int32_t& code, int32_t& first, int32_t& second) {
  code = 0;
  first = segment;
  second = 0;
  WallFoot f1 = wall_foot_on(segment);
  if (f1.wall[0] <= 0) return;
  const int32_t single = clamp_code(centimetres(f1.thickness));
  if (f1.footing[0] == 0) {
    code = single;
    return;
  }
  const int32_t segments = model_segment_count();
  int32_t partner = 0;
  float best = 0.0f;
  for (int32_t k = 1; k <= segments; ++k) {
    if (k == segment || wall_entry_of(k) == 0) continue;
    int32_t result;
    float width;
    PARALLELNETWIDTH(segment, k, result, width);
    if (result != 1) continue;
    // Keeps the nearest partner on either side; at equal distance the lower segment number stays.
    if (partner == 0 || std::fabs(width) < std::fabs(best)) {
      partner = k;
      best = width;
    }
  }
  // A partner whose wall has no section has nothing to measure: the wall counts alone.
  WallFoot f2;
  if (partner != 0) f2 = wall_foot_on(partner);
  if (partner == 0 || f2.wall[0] <= 0) {
    code = single;
    return;
  }
  // Distance between the two centres after their offsets. Widths 1200 and 1000 give a half of
  // 1100, so the pair counts together up to a gap of 1100, where the two just touch, and
  // separately beyond it.
  const float gap = std::fabs(best + f2.offset - f1.offset);
  const float half = (f1.width + f2.width) / 2.0f;
  if (gap > half) {
    code = single;
    return;
  }
  const float g = std::fabs(best) - (WALL(f1.wall) / 2.0f + static_cast<float>(f1.wall[4])) -
                  (WALL(f2.wall) / 2.0f - static_cast<float>(f2.wall[4]));
  const int64_t t1 = centimetres(f1.thickness), t2 = centimetres(f2.thickness);
  // The sign of best sets the order, so segments running the same way that choose each other give
  // the same first and second from either side. Two 240 walls without offsets and 1000 apart leave
  // 760 clear: 2400000 + 7600 + 24 = 2407624.
  if (best > 0) {
    code = clamp_code(100000 * t1 + 100 * truncated(g / 10.0f) + t2);
    first = segment;
    second = partner;
  } else {
    code = clamp_code(100000 * t2 + 100 * truncated(std::fabs(g) / 10.0f) + t1);
    first = partner;
    second = segment;
  }
}

}  // namespace qm
